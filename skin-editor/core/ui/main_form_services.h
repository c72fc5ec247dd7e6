#pragma once
// What the skin editor's main window is given: the skin file operations, the settings
// and the questions it asks. Tests pass fakes; the program passes the real ones.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "skin-editor/core/page_visibility.h"
#include "skin-format/skin_document.h"

class QWidget;

namespace skin_editor::ui {

// The window's side of the file operations: views to rebuild and the changed flag.
class SkinFilesView {
public:
    virtual ~SkinFilesView() = default;
    virtual void storePendingEdits() {}
    // A skin was opened or re-read: rebuild the tree and select the remembered section.
    virtual void skinOpened() {}
    virtual void skinClosed() {}
    virtual void skinListChanged() {}
    virtual void changedFlagChanged(bool /*changed*/) {}
    virtual void writeSetting(std::string_view /*section*/, std::string_view /*key*/, std::string_view /*value*/) {}
};

// The skin file operations on the skins of one skins folder, as the window calls them.
class SkinFileOperations {
public:
    virtual ~SkinFileOperations() = default;
    virtual void setView(SkinFilesView* view) = 0;

    virtual const std::filesystem::path& skinsFolder() const = 0;
    virtual void setSkinsFolder(const std::filesystem::path& folder) = 0;
    virtual const std::string& currentSkinName() const = 0;
    virtual void setCurrentSkinName(std::string name) = 0;
    // The open skin's document; null while no skin is open.
    virtual skin_format::SkinDocument* document() = 0;

    virtual bool changed() const = 0;
    virtual void setChanged(bool changed) = 0; // true also sets PackNeeded
    virtual bool packNeeded() const = 0;
    virtual void setAutoSaveMode(int mode) = 0; // 0 none, 1 before closing, 2 after each change

    virtual void updateSkinDir() = 0;
    virtual std::vector<std::string> skinNames() const = 0; // sorted, for the skins menu
    virtual void chooseSkin(std::string_view name) = 0;     // SkinOnClick
    virtual bool selectSkinsFolder() = 0;
    virtual bool openSkin() = 0;
    virtual bool saveAllChanges() = 0;
    virtual bool closeCurrentSkin() = 0; // false: the user kept the skin open
    virtual void cancelChanges() = 0;
    virtual void autosaveAfterChange() = 0; // the refresh's save in mode 2
    virtual bool saveAsPacked() = 0;
    virtual bool extractAndOpen() = 0;
    virtual bool createSkin() = 0;
    virtual bool deleteCurrentSkin() = 0;
};

// Tessarine.ini and the options dialog's values, as the window reads and writes them.
class EditorSettings {
public:
    virtual ~EditorSettings() = default;
    virtual bool exists() const = 0;
    virtual std::string readText(std::string_view section, std::string_view key) const = 0;
    // `fallback` when missing or empty, -1 when not a number.
    virtual int readInteger(std::string_view section, std::string_view key, int fallback) const = 0;
    // Written to the file at once.
    virtual void writeText(std::string_view section, std::string_view key, std::string_view value) = 0;
    // The autosaving mode and the seven section lists of the options dialog.
    virtual int autoSaveMode() const = 0;
    virtual core::SectionLists sectionLists() const = 0;
    // The options dialog, modal.
    virtual void showOptions(QWidget* parent) = 0;
};

// The messages the window shows itself.
class MainFormQuestions {
public:
    virtual ~MainFormQuestions() = default;
    virtual void showError(const std::string& text) = 0;
};

struct MainFormServices {
    std::filesystem::path programDir;     // empty: the program's folder
    std::filesystem::path catalogueFile;  // empty: Sections.ini found beside the program
    std::unique_ptr<EditorSettings> settings;     // null: Tessarine.ini in programDir
    std::unique_ptr<MainFormQuestions> questions; // null: message boxes
    std::unique_ptr<SkinFileOperations> files;    // null: the minimal operations
    std::vector<std::string> arguments;  // the command line without the program
};

} // namespace skin_editor::ui
