#include "font-editor/editing/ui/main_window_questions.h"

#include <QFileDialog>

#include "font-editor/accessories/message_window.h"

namespace font_editor::editing {

namespace {

constexpr const char* kFilterHeader = "AdafruitGFXFont files (*.h)";
constexpr const char* kFilterClassic = "glcdfont (*.c)";
constexpr const char* kFilterAll = "All files (*)";

} // namespace

accessories::TfrmMsg& DialogQuestions::messageWindow() {
    if (!m_message)
        m_message = new accessories::TfrmMsg(m_texts, &m_window);
    return *m_message;
}

bool DialogQuestions::saveChangesOnClose() {
    return messageWindow().askClose(&m_window) == accessories::TfrmMsg::OK;
}

QString DialogQuestions::saveAsPath(const SaveAsQuestion& question) {
    QFileDialog dialog(&m_window);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(question.folder);
    dialog.setNameFilters({kFilterHeader, kFilterClassic, kFilterAll});
    dialog.selectNameFilter(question.classic ? kFilterClassic : kFilterHeader);
    dialog.setDefaultSuffix("h");
    dialog.selectFile(question.fontName);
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
