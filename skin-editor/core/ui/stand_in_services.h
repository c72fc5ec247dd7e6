/*
 * Declares the two service classes the main window reaches through the EditorSettings and
 * SkinFileOperations interfaces. IniEditorSettings holds only a file path. MinimalSkinFiles holds
 * the open document and its file, the changed and pack-needed flags and the auto-save mode, and
 * reports to a SkinFilesView. Save questions and error messages go through two callbacks given to
 * the constructor, so the class opens no dialog of its own.
 */
#pragma once
// Minimal settings and file operations for the main window until the full ones are
// wired in: the settings read and write Tessarine.ini key by key; the files list, open,
// save and close skin folders and leave the other commands without effect.

#include <functional>
#include <optional>

#include "common/ini_document.h"
#include "skin-editor/core/ui/main_form_services.h"

namespace skin_editor::ui {

class IniEditorSettings : public EditorSettings {
public:
    explicit IniEditorSettings(std::filesystem::path file) : m_file(std::move(file)) {}
    bool exists() const override;
    std::string readText(std::string_view section, std::string_view key) const override;
    int readInteger(std::string_view section, std::string_view key, int fallback) const override;
    void writeText(std::string_view section, std::string_view key, std::string_view value) override;
    // 0 when the key is missing. A value that is not an integer reads as -1, which is non-zero, so
    // saves then happen without asking.
    int autoSaveMode() const override { return readInteger("Options", "AutoSaveChanges", 0); }
    core::SectionLists sectionLists() const override;
    void showOptions(QWidget*) override {} // the options dialog is not here yet

private:
    common::IniDocument read() const;
    std::filesystem::path m_file;
};

enum class SaveAnswer { Yes, No, Cancel };

class MinimalSkinFiles : public SkinFileOperations {
public:
    // `askSave` answers "Save current work?"; `showError` shows a message.
    MinimalSkinFiles(std::function<SaveAnswer()> askSave, std::function<void(const std::string&)> showError)
        : m_askSave(std::move(askSave)), m_showError(std::move(showError)) {}

    // A null view is replaced by the internal default view, so m_view is never null.
    void setView(SkinFilesView* view) override { m_view = view ? view : &m_noView; }
    const std::filesystem::path& skinsFolder() const override { return m_skinsFolder; }
    void setSkinsFolder(const std::filesystem::path& folder) override { m_skinsFolder = folder; }
    const std::string& currentSkinName() const override { return m_skinName; }
    void setCurrentSkinName(std::string name) override { m_skinName = std::move(name); }
    // Points into the optional; it stops being valid once the document is reset or replaced by
    // another open.
    skin_format::SkinDocument* document() override { return m_document ? &*m_document : nullptr; }
    bool changed() const override { return m_changed; }
    void setChanged(bool changed) override;
    bool packNeeded() const override { return m_packNeeded; }
    void setAutoSaveMode(int mode) override { m_autoSave = mode; }

    void updateSkinDir() override;
    // Returns a copy of the list built by the last updateSkinDir.
    std::vector<std::string> skinNames() const override { return m_names; }
    void chooseSkin(std::string_view name) override;
    // These commands do nothing and report failure.
    bool selectSkinsFolder() override { return false; }
    bool openSkin() override;
    bool saveAllChanges() override;
    bool closeCurrentSkin() override;
    void cancelChanges() override;
    void autosaveAfterChange() override;
    bool saveAsPacked() override { return false; }
    bool extractAndOpen() override { return false; }
    bool createSkin() override { return false; }
    bool deleteCurrentSkin() override { return false; }

private:
    bool saveCurrentSkin();
    bool writeDocument();

    std::function<SaveAnswer()> m_askSave;
    std::function<void(const std::string&)> m_showError;
    // The default target of m_view until setView supplies another one.
    SkinFilesView m_noView;
    SkinFilesView* m_view = &m_noView;
    std::filesystem::path m_skinsFolder;
    std::string m_skinName;
    std::optional<skin_format::SkinDocument> m_document;
    std::filesystem::path m_documentFile;
    std::vector<std::string> m_names;
    bool m_changed = false;
    // Set by every change and cleared only when a skin is chosen or opened; nothing in this class
    // packs.
    bool m_packNeeded = false;
    // 0 means ask before saving a changed skin.
    int m_autoSave = 0;
};

} // namespace skin_editor::ui
