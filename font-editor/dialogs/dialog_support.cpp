#include "font-editor/dialogs/dialog_support.h"

#include <QAction>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

namespace font_editor::dialogs {
namespace {

// The range edits' button: three dots in the text colour.
QIcon ellipsisIcon(const QColor& colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    for (int x : {3, 7, 11})
        painter.fillRect(x, 10, 2, 2, colour);
    return QIcon(pixmap);
}

} // namespace

QLineEdit* makeRangeEdit(QWidget* parent, const char* name, std::function<void()> pick) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFixedWidth(80);
    QAction* button =
        edit->addAction(ellipsisIcon(edit->palette().color(QPalette::ButtonText)), QLineEdit::TrailingPosition);
    QObject::connect(button, &QAction::triggered, edit, std::move(pick));
    return edit;
}

void refreshRangeEditButton(QLineEdit* edit) {
    edit->actions().first()->setIcon(ellipsisIcon(edit->palette().color(QPalette::ButtonText)));
}

} // namespace font_editor::dialogs
