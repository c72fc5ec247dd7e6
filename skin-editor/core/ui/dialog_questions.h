#pragma once
// The skin file operations' questions as the user sees them: message boxes, input
// prompts, file dialogs, the skin selection and the main colours dialog.

#include "skin-editor/files/skin_workspace.h"

class QString;
class QWidget;

namespace skin_editor::ui {

class DialogQuestions : public files::SkinQuestions {
public:
    explicit DialogQuestions(QWidget& parent) : m_parent(parent) {}
    files::Answer askSaveChanges() override;
    bool askYesNo(const std::string& text) override;
    std::optional<std::string> askText(const std::string& caption, const std::string& prompt,
                                       const std::string& initial) override;
    std::optional<files::fs::path> chooseFolder(const std::string& caption, const files::fs::path& start) override;
    std::optional<files::fs::path> chooseSaveFile(const std::string& filter, const files::fs::path& folder,
                                                  const std::string& fileName) override;
    std::optional<files::PackedSkinChoice> chooseSkinFromPacked(const files::fs::path& startFolder) override;
    std::optional<files::MainColours> chooseMainColours() override;
    void showError(const std::string& text) override;
    void showNotice(const std::string& text) override;

private:
    QWidget& m_parent;
};

// "Name|*.ext|Other|*.*" as a Qt filter list, same entries in the same order; "*.*"
// becomes "*" so files without a dot are listed too.
QString qtFileFilter(const std::string& filter);

} // namespace skin_editor::ui
