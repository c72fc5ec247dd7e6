#pragma once
// The skin editor's operations on the skins of one skins folder: listing, opening,
// saving, packing, creating, extracting and deleting skins. The window owns one
// SkinWorkspace and answers its questions through SkinQuestions, so every path runs
// without a screen. The operations set the editor-wide flags Opening, Closing and
// CreatingSkin of core::runFlags() while they run.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skin-editor/core/edit_history.h"
#include "skin-editor/settings/main_colours.h"
#include "skin-editor/settings/options_dialog_state.h"
#include "skin-format/imaging.h"
#include "skin-format/skin_document.h"

namespace skin_editor::files {

namespace fs = std::filesystem;

// The version a new skin is stamped with: that of the control library it targets.
inline constexpr std::string_view kLibraryVersion = "16.21";
inline constexpr int kSkinsPerMenuColumn = 20;

enum class Answer { Yes, No, Cancel };

// Autosaving mode of the options dialog, by its item index.
using settings::AutoSaveMode;

// The main colours dialog's colours, one type for the dialog and the new skin.
using settings::MainColours;

// A packed skin picked in the skin selection dialog: the file is folder/name.asz.
struct PackedSkinChoice {
    fs::path folder;
    std::string name;
};

// What the operations ask the user or tell them. Texts are the editor's own.
class SkinQuestions {
public:
    virtual ~SkinQuestions() = default;
    // "Save current work?" with Yes, No and Cancel.
    virtual Answer askSaveChanges() = 0;
    virtual bool askYesNo(const std::string& text) = 0;
    // An input prompt; nothing when cancelled.
    virtual std::optional<std::string> askText(const std::string& caption, const std::string& prompt,
                                               const std::string& initial) = 0;
    virtual std::optional<fs::path> chooseFolder(const std::string& caption, const fs::path& start) = 0;
    // The save dialog of "Save as packed skin (asz)".
    virtual std::optional<fs::path> chooseSaveFile(const std::string& filter, const fs::path& folder,
                                                   const std::string& fileName) = 0;
    // The skin selection dialog, packed skins only.
    virtual std::optional<PackedSkinChoice> chooseSkinFromPacked(const fs::path& startFolder) = 0;
    // The main colours dialog: the colours on "Accept", nothing on "Skip it".
    virtual std::optional<MainColours> chooseMainColours() = 0;
    virtual void showError(const std::string& text) = 0;
    // A report of something done that the user should know of; as an error unless
    // the window shows it otherwise.
    virtual void showNotice(const std::string& text) { showError(text); }
};

// The window's side of the operations: views to rebuild and state to keep in step.
// Every method does nothing by default.
class SkinWorkspaceView {
public:
    virtual ~SkinWorkspaceView() = default;
    // Pending manual edits go into the document before it is read or saved.
    virtual void storePendingEdits() {}
    // A skin was opened or re-read: rebuild the tree, the skin-wide values, the section
    // view and the missing-section list, and select the remembered section.
    virtual void skinOpened() {}
    // The document is gone.
    virtual void skinClosed() {}
    // The list of skins changed (skinMenu() has the new one).
    virtual void skinListChanged() {}
    // The changed flag was set or cleared.
    virtual void changedFlagChanged(bool /*changed*/) {}
    // The undo history changed: a step recorded, joined, undone or redone, the saved state
    // moved, the history emptied.
    virtual void historyChanged() {}
    // A value of Tessarine.ini changes: Options/SkinsPath, Options/OutputPath,
    // Options/AutoPackSkins, CurrentWork/SkinName.
    virtual void writeSetting(std::string_view /*section*/, std::string_view /*key*/, std::string_view /*value*/) {}
};

// The settings the operations read; the caller fills them from Tessarine.ini and the
// options dialog, and keeps them current (options()).
struct WorkspaceOptions {
    fs::path outputPath;               // Options/OutputPath
    bool autoPack = false;             // Options/AutoPackSkins
    AutoSaveMode autoSave = AutoSaveMode::asNone;
    std::string defKVVersion = "10";   // Options/DefKVVersion, "10" when empty
    std::string defAuthor;             // Options/DefAuthor
    bool setVersionInOpenedSkins = false;
};

// One item of the skins menu.
struct SkinMenuItem {
    std::string name;
    bool checked = false;
    bool columnBreak = false; // a new menu column starts with this item
};

// Where the skin's outer effects come from: the radio buttons "Image", "Calculated", "Do not use".
enum class OuterSource { DoNotUse = 0, Image = 1, Calculated = 2 };

// A skin name is one plain folder name inside the skins folder; the reason when it is not.
std::optional<std::string> refuseSkinName(std::string_view name);

// The skins menu for sorted names: checked item and column breaks before items 20, 40, ...
std::vector<SkinMenuItem> buildSkinMenu(const std::vector<std::string>& names, std::string_view current);

// The names of the skin folders inside `skinsFolder`: sub-folders not starting with "."
// holding an Options.dat (letter case ignored), sorted ignoring case.
std::vector<std::string> listSkinNames(const fs::path& skinsFolder);

class SkinWorkspace {
public:
    // `catalogueFile` is Sections.ini (empty when none was found).
    SkinWorkspace(SkinQuestions& questions, SkinWorkspaceView& view, fs::path catalogueFile);

    WorkspaceOptions& options() { return m_options; }
    const WorkspaceOptions& options() const { return m_options; }

    // FSkinPath. Setting it does not write the settings.
    const fs::path& skinsFolder() const { return m_skinsFolder; }
    void setSkinsFolder(const fs::path& folder);
    const std::string& currentSkinName() const { return m_currentSkinName; }
    void setCurrentSkinName(std::string name) { m_currentSkinName = std::move(name); }
    // SkinDir: skins folder / current skin name.
    fs::path skinDir() const { return m_skinsFolder / m_currentSkinName; }

    bool isOpen() const { return m_document.has_value(); }
    skin_format::SkinDocument* document() { return m_document ? &*m_document : nullptr; }
    const skin_format::SkinDocument* document() const { return m_document ? &*m_document : nullptr; }

    // SkinChanged: setting it true also sets PackNeeded. It follows the history: a change
    // recorded sets it, undoing back to the saved state clears it; clearing it (after the
    // file was written) marks the saved state in the history.
    bool changed() const { return m_changed; }
    void setChanged(bool changed);
    bool packNeeded() const { return m_packNeeded; }

    // The undo history of the open skin's document: every write to document() is recorded
    // there. Opening, re-reading, "Cancel changes" and closing empty it.
    core::EditHistory& history() { return m_history; }
    const core::EditHistory& history() const { return m_history; }

    // The master image (empty when it is missing) and the file it came from.
    const skin_format::Bitmap32& masterImage() const { return m_masterImage; }
    const fs::path& masterImageFile() const { return m_masterImageFile; }
    // The file bytes masterImage() was decoded from; empty once the image was changed here.
    // The window hands both to its preview manager so the image is decoded once.
    const std::string& masterImageBytes() const { return m_masterImageBytes; }
    const std::string& masterImageName() const { return m_masterImageName; }
    const std::string& previewName() const { return m_previewName; }

    // The radio buttons of the common shadow (SH_SOURCE) and lowered effect (LO_SOURCE).
    OuterSource shadowSource() const { return m_shadowSource; }
    OuterSource loweredSource() const { return m_loweredSource; }
    void setShadowSource(OuterSource source) { m_shadowSource = source; }
    void setLoweredSource(OuterSource source) { m_loweredSource = source; }

    // UpdateSkinDir.
    void updateSkinDir();
    const std::vector<SkinMenuItem>& skinMenu() const { return m_menu; }

    // ActionSelectDirExecute: false when the dialog was cancelled.
    bool selectSkinsFolder();
    // SkinOnClick.
    void chooseSkin(std::string_view caption);

    // OpenSkin: false when nothing was opened.
    bool openSkin();
    // OpenIntSkin.
    bool reopenFromMemory();

    // "Save all changes in the current skin".
    bool saveAllChanges();
    // SaveCurrentSkin: false when the user cancels or the file cannot be written.
    bool saveCurrentSkin();
    // CloseCurrentSkin: false when closing is refused.
    bool closeCurrentSkin();
    // "Cancel changes".
    void cancelChanges();
    // CompressCurrentSkin; the packed file written, if any.
    std::optional<fs::path> compressCurrentSkin();
    // The refresh's save in "Save after each changing" mode.
    void autosaveAfterChange();

    // "Save as packed skin (asz)".
    bool saveAsPacked();
    // Extracting and opening a packed skin.
    bool extractAndOpen();
    // The same for a packed file named on the command line (a file manager's "open with");
    // the skin takes the file's name without its extension.
    bool extractAndOpenFile(const fs::path& packedFile);
    // Creating a new skin; true when one was created.
    bool createSkin();
    // "Delete current skin"; true when the folder was removed.
    bool deleteCurrentSkin();

private:
    bool writeDocument();
    void loadGlobalData();
    void loadMasterImage();
    void followHistory();
    void writeOuterSources();
    void writeMainColours(const MainColours& colours);
    void fillCatalogueSections(const std::optional<MainColours>& colours);
    bool makeSkinFolder(const std::string& name);
    std::optional<std::string> askNewSkinName();
    bool unpackChosen(const PackedSkinChoice& choice);
    bool unpackFile(const fs::path& packedFile, const std::string& name);

    SkinQuestions& m_questions;
    SkinWorkspaceView& m_view;
    fs::path m_catalogueFile;
    WorkspaceOptions m_options;

    fs::path m_skinsFolder;
    std::string m_currentSkinName;
    std::optional<skin_format::SkinDocument> m_document;
    // After the document: it is destroyed first, while the document it records is alive.
    core::EditHistory m_history;
    fs::path m_documentFile; // where Options.dat was found, letter case as on disk
    bool m_changed = false;
    bool m_packNeeded = false;
    std::vector<SkinMenuItem> m_menu;

    skin_format::Bitmap32 m_masterImage;
    fs::path m_masterImageFile;
    std::string m_masterImageBytes;
    std::string m_masterImageName;
    std::string m_previewName;
    OuterSource m_shadowSource = OuterSource::Calculated;
    OuterSource m_loweredSource = OuterSource::Calculated;
};

} // namespace skin_editor::files
