#pragma once
// What the main window asks its user: the close question, file paths, error messages.
// The window shows dialogs; programs without a user and tests pass other answers.

#include <QString>

class QWidget;

namespace font_editor::model {
class LanguageTexts;
}
namespace font_editor::accessories {
class TfrmMsg;
}

namespace font_editor::editing {

// The answer to "save the changes to the font?" before they would be lost.
enum class SaveChanges { Save, Discard, Cancel };

// What the Save As dialog starts from.
struct SaveAsQuestion {
    QString folder;
    QString fontName;
    bool classic = false; // a classic font: the classic filter is chosen first
};

class MainWindowQuestions {
public:
    virtual ~MainWindowQuestions() = default;
    // Unsaved changes to `fontName` would be lost (closing, or another font replacing it).
    // Cancel keeps the window and the changes as they are.
    virtual SaveChanges askSaveChanges(const QString& fontName) = 0;
    // The path to save under, or empty when the user cancels.
    virtual QString saveAsPath(const SaveAsQuestion& question) = 0;
    // The file to open or import from `folder` with a file dialog filter, or empty.
    virtual QString openPath(const QString& folder, const QString& filter) = 0;
    // An error or warning the user confirms.
    virtual void showError(const QString& text) = 0;
};

// The questions as dialogs over the window: the message window and the file dialogs.
class DialogQuestions : public MainWindowQuestions {
public:
    DialogQuestions(QWidget& window, const model::LanguageTexts& texts)
        : m_window(window), m_texts(texts) {}
    SaveChanges askSaveChanges(const QString& fontName) override;
    QString saveAsPath(const SaveAsQuestion& question) override;
    QString openPath(const QString& folder, const QString& filter) override;
    void showError(const QString& text) override;

private:
    accessories::TfrmMsg& messageWindow();

    QWidget& m_window;
    const model::LanguageTexts& m_texts;
    accessories::TfrmMsg* m_message = nullptr; // made on first use, owned by the window
};

// No one to ask: changes are dropped, nothing is opened, errors are only kept by the
// window (programs that draw the window without a user).
class NoQuestions : public MainWindowQuestions {
public:
    SaveChanges askSaveChanges(const QString&) override { return SaveChanges::Discard; }
    QString saveAsPath(const SaveAsQuestion&) override { return {}; }
    QString openPath(const QString&, const QString&) override { return {}; }
    void showError(const QString&) override {}
};

} // namespace font_editor::editing
