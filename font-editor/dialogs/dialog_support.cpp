/*
 * Builds and fills the range controls that the font dialogs share: a read-only hex edit with a
 * trailing button, and a code preview box. The range itself lives in the session's dialogFont, not
 * in the widgets. showRangeCodes copies first and last from that record into the edits, and draws
 * preview symbols only when the context has a classic table. pickRangeCode sets the session's
 * pickerMode, runs the context's pickGlyph, and stores session.pickedCode into first or last.
 * Callers then call showRangeCodes again so that the controls follow the record.
 */
#include "font-editor/dialogs/dialog_support.h"

#include <QAction>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

#include "font-editor/accessories/code_preview_box.h"
#include "font-editor/import/char_sets.h"
#include "font-editor/import/name_check.h"

namespace font_editor::dialogs {
namespace {

// The range edits' button: three dots in the text colour.
QIcon ellipsisIcon(const QColor& colour) {
    // A new pixmap's contents are undefined, so it is cleared first; only three 2x2 dots, at x 3,
    // 7 and 11 on row 10, are painted over it.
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
    // The icon takes the ButtonText colour at creation time, so refreshRangeEditButton must
    // repaint it when the palette changes.
    QAction* button =
        edit->addAction(ellipsisIcon(edit->palette().color(QPalette::ButtonText)), QLineEdit::TrailingPosition);
    // With the edit as the connection's context object, the pick callback is dropped when the edit
    // is destroyed.
    QObject::connect(button, &QAction::triggered, edit, std::move(pick));
    return edit;
}

void refreshRangeEditButton(QLineEdit* edit) {
    // Relies on the button being the edit's first action, which is where makeRangeEdit puts it.
    edit->actions().first()->setIcon(ellipsisIcon(edit->palette().color(QPalette::ButtonText)));
}

accessories::CodePreviewBox* makeCodePreviewBox(QWidget* parent, const char* name) {
    auto* box = new accessories::CodePreviewBox(parent);
    box->setObjectName(name);
    return box;
}

void showRangeCodes(const DialogContext& context, QLineEdit* firstEdit, accessories::CodePreviewBox* firstBox,
                    QLineEdit* lastEdit, accessories::CodePreviewBox* lastBox) {
    const model::TGFXfont& record = context.session->dialogFont;
    firstEdit->setText(QString::fromStdString(import::hexCodeText(record.first)));
    lastEdit->setText(QString::fromStdString(import::hexCodeText(record.last)));
    // Without a classic table only the hex texts change, and the preview boxes keep whatever they
    // showed before.
    if (context.classicTable) {
        const import::ImportSettings& settings = context.session->settings;
        // The symbol table is rebuilt on every call from the session's charset and upper setting,
        // so changing either and calling again redraws both previews.
        const model::ClassicTable table =
            import::codeSymbolTable(*context.classicTable, settings.charset, settings.upper);
        firstBox->showCode(record.first, table, context.symbolInk, context.symbolPaper);
        lastBox->showCode(record.last, table, context.symbolInk, context.symbolPaper);
    }
}

bool pickRangeCode(const DialogContext& context, bool last) {
    import::ImportSession& session = *context.session;
    // This must be set before pickGlyph runs, because the picker opens in the session's mode: 0
    // for first, 1 for last.
    session.pickerMode = last ? 1 : 0;
    // An unset pickGlyph counts as nothing picked, and the record is left unchanged.
    if (!context.pickGlyph || !context.pickGlyph())
        return false;
    (last ? session.dialogFont.last : session.dialogFont.first) = session.pickedCode;
    return true;
}

} // namespace font_editor::dialogs
