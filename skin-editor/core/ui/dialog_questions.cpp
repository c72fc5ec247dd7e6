/*
 * Asks the user questions through Qt dialogs parented to m_parent and turns each answer into the
 * plain types the file commands use. A cancelled dialog becomes nullopt or Answer::Cancel.
 * qtFileFilter converts a filter string of description and pattern pairs into the form Qt's save
 * dialog takes.
 */
#include "skin-editor/core/ui/dialog_questions.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

#include "skin-editor/settings/ui/main_props_dialog.h"
#include "skin-editor/settings/ui/skin_select_dialog.h"

namespace skin_editor::ui {

namespace {
QString qs(const std::string& text) { return QString::fromStdString(text); }
files::fs::path pathOf(const QString& text) { return files::fs::path(text.toStdString()); }
} // namespace

QString qtFileFilter(const std::string& filter) {
    // The filter alternates descriptions and patterns, separated by '|', and a trailing
    // description without patterns is dropped.
    const QStringList parts = qs(filter).split('|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        // Patterns are separated by spaces in Qt's form, and "*.*" becomes "*". For example,
        // "Skins|*.skn;*.zip|All|*.*" gives "Skins (*.skn *.zip);;All (*)".
        patterns.replace(';', ' ');
        if (patterns == "*.*")
            patterns = "*";
        entries << parts[i] + " (" + patterns + ")";
    }
    return entries.join(";;");
}

files::Answer DialogQuestions::askSaveChanges() {
    // Yes is the default button, and closing the box or any other result counts as Cancel.
    switch (QMessageBox::question(&m_parent, "Confirm", "Save current work?",
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes: return files::Answer::Yes;
    case QMessageBox::No: return files::Answer::No;
    default: return files::Answer::Cancel;
    }
}

bool DialogQuestions::askYesNo(const std::string& text) {
    // No is the default button, so pressing Enter declines.
    return QMessageBox::question(&m_parent, "Confirm", qs(text), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

std::optional<std::string> DialogQuestions::askText(const std::string& caption, const std::string& prompt,
                                                    const std::string& initial) {
    bool ok = false;
    const QString text = QInputDialog::getText(&m_parent, qs(caption), qs(prompt), QLineEdit::Normal, qs(initial), &ok);
    // Only cancelling gives nothing; an empty text accepted with OK is returned as an empty
    // string.
    if (!ok)
        return std::nullopt;
    return text.toStdString();
}

std::optional<files::fs::path> DialogQuestions::chooseFolder(const std::string& caption,
                                                             const files::fs::path& start) {
    const QString folder = QFileDialog::getExistingDirectory(&m_parent, qs(caption), qs(start.string()));
    // The dialog returns an empty string when it is cancelled.
    if (folder.isEmpty())
        return std::nullopt;
    return pathOf(folder);
}

std::optional<files::fs::path> DialogQuestions::chooseSaveFile(const std::string& filter,
                                                               const files::fs::path& folder,
                                                               const std::string& fileName) {
    const QString file =
        QFileDialog::getSaveFileName(&m_parent, QString(), qs((folder / fileName).string()), qtFileFilter(filter));
    if (file.isEmpty())
        return std::nullopt;
    return pathOf(file);
}

std::optional<files::PackedSkinChoice> DialogQuestions::chooseSkinFromPacked(const files::fs::path& startFolder) {
    QString name;
    QString folder = qs(startFolder.string());
    // SelectSkin updates name and folder in place, and a confirmed dialog with no name is treated
    // like a cancel.
    if (!settings::ui::SelectSkin(name, folder, skin_format::stPacked, &m_parent) || name.isEmpty())
        return std::nullopt;
    return files::PackedSkinChoice{pathOf(folder), name.toStdString()};
}

std::optional<files::MainColours> DialogQuestions::chooseMainColours() {
    return settings::ui::chooseMainColours(&m_parent);
}

void DialogQuestions::showError(const std::string& text) { QMessageBox::critical(&m_parent, "Error", qs(text)); }

void DialogQuestions::showNotice(const std::string& text) {
    QMessageBox::information(&m_parent, "Information", qs(text));
}

} // namespace skin_editor::ui
