/*
 * Answers the main window's questions with real dialogs parented to the window: a Yes/No/Cancel
 * message box for unsaved changes, Qt file dialogs for save and open paths, and one lazily created
 * message window for errors. An empty path from the file dialogs means the user cancelled.
 */
#include "font-editor/editing/ui/main_window_questions.h"

#include <QFileDialog>
#include <QMessageBox>

#include "font-editor/accessories/message_window.h"

namespace font_editor::editing {

namespace {

constexpr const char* kFilterHeader = "AdafruitGFXFont files (*.h)";
constexpr const char* kFilterClassic = "glcdfont (*.c)";
constexpr const char* kFilterAll = "All files (*)";

} // namespace

accessories::TfrmMsg& DialogQuestions::messageWindow() {
    // The message window is built on first use and parented to the window, so the window owns it
    // and later errors reuse it.
    if (!m_message)
        m_message = new accessories::TfrmMsg(m_texts, &m_window);
    return *m_message;
}

SaveChanges DialogQuestions::askSaveChanges(const QString& fontName) {
    QMessageBox box(QMessageBox::Question, "Ferrow",
                    QString("Save the changes to the font \"%1\"?").arg(fontName),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, &m_window);
    box.setDefaultButton(QMessageBox::Yes);
    // Closing the box or pressing Escape returns neither Yes nor No, so it falls to Cancel and the
    // font is kept.
    switch (box.exec()) {
    case QMessageBox::Yes: return SaveChanges::Save;
    case QMessageBox::No: return SaveChanges::Discard;
    default: return SaveChanges::Cancel;
    }
}

QString DialogQuestions::saveAsPath(const SaveAsQuestion& question) {
    QFileDialog dialog(&m_window);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(question.folder);
    dialog.setNameFilters({kFilterHeader, kFilterClassic, kFilterAll});
    // A classic font starts on the glcdfont filter; any other font starts on the header filter.
    dialog.selectNameFilter(question.classic ? kFilterClassic : kFilterHeader);
    dialog.setDefaultSuffix("h");
    dialog.selectFile(question.fontName);
    // Empty when the dialog is rejected or returns no file, which callers read as a cancelled
    // save.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString DialogQuestions::openPath(const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(&m_window, QString(), folder, filter);
}

void DialogQuestions::showError(const QString& text) {
    messageWindow().showError(text, &m_window);
}

} // namespace font_editor::editing
