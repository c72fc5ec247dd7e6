/*
 * A line edit with a "..." button that opens a folder chooser or a file chooser, depending on
 * kind. The line edit's textChanged is passed on as the field's own signal. A chosen path is
 * written back with native separators, which emits that signal too.
 */
#include "skin-editor/settings/ui/path_field.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QStandardPaths>

namespace skin_editor::settings::ui {

PathField::PathField(Kind kind, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_edit(new QLineEdit(this)), m_browse(new QToolButton(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(m_edit, 1);
    row->addWidget(m_browse);
    m_browse->setText("...");
    m_edit->setObjectName("edit");
    m_browse->setObjectName("browse");
    connect(m_edit, &QLineEdit::textChanged, this, &PathField::textChanged);
    connect(m_browse, &QToolButton::clicked, this, &PathField::browse);
}

void PathField::browse() {
    QString start = m_edit->text();
    if (start.isEmpty())
        // Folder fields browse from the desktop.
        start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString chosen = m_kind == Folder ? QFileDialog::getExistingDirectory(this, QString(), start)
                                            : QFileDialog::getOpenFileName(this, QString(), start);
    // An empty result means the chooser was cancelled, and the field keeps its text.
    if (!chosen.isEmpty())
        m_edit->setText(QDir::toNativeSeparators(chosen));
}

} // namespace skin_editor::settings::ui
