/*
 * Manages the skins folder and the one skin open in the editor. It lists skins, opens a skin's
 * Options.dat into a SkinDocument, saves it, packs skins into .asz archives, extracts archives,
 * creates new skins from a coloured template and deletes skin folders. Questions and errors go
 * through SkinQuestions, and display updates go through SkinWorkspaceView. An edit history is
 * attached to the open document; its clean state drives the changed flag through followHistory,
 * and setChanged(false) marks the history saved instead. Every switch of skin first closes the
 * current one, which may ask to save and can cancel the switch.
 */
#include "skin-editor/files/skin_workspace.h"

#include <algorithm>

#include "common/file_io.h"
#include "common/printable.h"
#include "skin-editor/core/run_values.h"
#include "skin-editor/core/section_catalogue.h"
#include "skin-editor/files/template_picture.h"
#include "skin-format/global_info.h"
#include "skin-format/inheritance.h"
#include "skin-format/packed_skin.h"
#include "skin-format/skin_files.h"
#include "skin-format/skin_values.h"
#include "skin-format/text_encoding.h"

namespace skin_editor::files {
namespace {

using skin_format::Bitmap32;
using skin_format::kGlobalInfoSection;
using skin_format::SkinDocument;

constexpr const char* kSelectSkinsFolder = "Select a folder where skins sources will be stored:";

// Sections that got their outer effect before OUTERMODE existed, and the mode they had.
constexpr std::string_view kOuterModeOne[] = {"EDIT",      "ALPHAEDIT", "COMBOBOX", "ALPHACOMBOBOX",
                                              "PANEL_LOW", "BAR",       "GAUGE",    "SPEEDBUTTON"};
// When a skin is opened, these sections get OUTERMODE=0 unless they already have a value, either
// their own or an inherited one.
constexpr std::string_view kOuterModeZero[] = {"SPEEDBUTTON_SMALL", "SPLITTER", "MENUITEM",
                                               "TOOLBUTTON",        "STATUSBAR", "GROUPBOX",
                                               "TRACKBAR",          "CHECKBOX",  "WEBBUTTON"};

// The mask values of a new skin that name regions of the coloured template.
struct TemplateKey {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};
// Written by fillCatalogueSections only when main colours were chosen, after the per-section loop,
// so these values replace any equal key that the loop set.
constexpr TemplateKey kTemplateKeys[] = {
    {"TRACKBAR", "SLIDERCHANNEL", "^0006^0000^0009^0003^0001^0001^0001^0001^1^0^1^1"},
    {"TRACKBAR", "SLIDERMASK", "@0000@0003@0007@0015@1@0"},
    {"TRACKBAR", "SLIDERVMASK", "@0007@0003@0018@0010@1@0"},
    {"TRACKBAR", "TICKHORZ", "@0003@0012@0005@0014@1@0"},
    {"TRACKBAR", "TICKVERT", "@0003@0012@0005@0014@1@0"},
    {"SCROLLBTNTOP", "GLYPHMASK", "@0000@0003@0007@0007@1@0"},
    {"SCROLLBTNBOTTOM", "GLYPHMASK", "@0000@0010@0007@0014@1@0"},
    {"SCROLLBTNLEFT", "GLYPHMASK", "@0007@0003@0011@0010@1@0"},
    {"SCROLLBTNRIGHT", "GLYPHMASK", "@0014@0003@0018@0010@1@0"},
    {"COMBOBOX", "GLYPHMASK", "@0000@0010@0007@0014@1@0"},
    {"GLOBALINFO", "BOXCHECKED", "@0029@0000@0040@0011@1@0"},
    {"GLOBALINFO", "SMALLCHECKED", "@0029@0000@0040@0011@1@0"},
    {"GLOBALINFO", "BOXUNCHECKED", "@0018@0000@0029@0011@1@0"},
    {"GLOBALINFO", "SMALLUNCHECKED", "@0018@0000@0029@0011@1@0"},
    {"GLOBALINFO", "BOXGRAYED", "@0040@0000@0051@0011@1@0"},
    {"GLOBALINFO", "SMALLGRAYED", "@0040@0000@0051@0011@1@0"},
    {"GLOBALINFO", "RADIOCHECKED", "@0040@0011@0051@0022@1@0"},
    {"GLOBALINFO", "RADIOUNCHECKED", "@0029@0011@0040@0022@1@0"},
    {"GLOBALINFO", "CHECK", "@0000@0015@0014@0022@2@0"},
    {"GLOBALINFO", "BICONHELP", "@0021@0029@0039@0036@3@0"},
    {"GLOBALINFO", "SICONHELP", "@0021@0029@0039@0036@3@0"},
    {"GLOBALINFO", "BICONMIN", "@0000@0029@0021@0036@3@0"},
    {"GLOBALINFO", "SICONMIN", "@0000@0029@0021@0036@3@0"},
    {"GLOBALINFO", "BICONCLOSE", "@0000@0015@0021@0022@3@0"},
    {"GLOBALINFO", "BICLOSEALONE", "@0000@0015@0021@0022@3@0"},
    {"GLOBALINFO", "SICONCLOSE", "@0000@0015@0021@0022@3@0"},
    {"GLOBALINFO", "SICLOSEALONE", "@0000@0015@0021@0022@3@0"},
    {"GLOBALINFO", "BICONNORM", "@0000@0022@0021@0029@3@0"},
    {"GLOBALINFO", "BICONMAX", "@0000@0022@0021@0029@3@0"},
    {"GLOBALINFO", "SICONNORM", "@0000@0022@0021@0029@3@0"},
    {"GLOBALINFO", "SICONMAX", "@0000@0022@0021@0029@3@0"},
    {"GLOBALINFO", "TITLEBUTTON", "@0018@0000@0029@0011@1@0"},
    {"GLOBALINFO", "GRIPIMAGE", "@0039@0026@0050@0037@1@0"},
    {"GLOBALINFO", "BISPACE", "5"},
    {"GLOBALINFO", "BIRIGHT", "5"},
};

// The border images of BORDERMODE 4, 5 and 6.
constexpr std::string_view kBorderMasks[] = {
    "^0000^0000^0009^0003^0001^0001^0001^0001^3^0^1^1",
    "^0000^0000^0009^0003^0001^0001^0001^0001^3^0^3^1",
    "^0000^0000^0003^0003^0001^0001^0001^0001^1^0^3^1",
};

// Colours are stored as signed decimal text.
std::string colourText(std::int32_t colour) { return std::to_string(colour); }

bool lessIgnoringCase(const std::string& a, const std::string& b) {
    const std::string ua = skin_format::upperAscii(a);
    const std::string ub = skin_format::upperAscii(b);
    // Compares by uppercase first and falls back to exact bytes on a tie, so "ABC" and "abc" both
    // have a fixed place, with "ABC" first.
    return ua != ub ? ua < ub : a < b;
}

// Without a trailing separator, so that folder / name and comparisons behave.
fs::path withoutTrailingSeparator(const fs::path& folder) {
    fs::path p = folder.lexically_normal();
    // For example, "skins/" normalises to a path with an empty filename and becomes "skins", while
    // "/" has no relative part and stays as it is.
    if (!p.has_filename() && p.has_relative_path())
        p = p.parent_path();
    return p;
}

bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // When both paths exist, equivalence compares the files the paths resolve to; otherwise the
    // normalised absolute paths are compared as text.
    if (fs::exists(a, ec) && fs::exists(b, ec))
        return fs::equivalent(a, b, ec);
    return withoutTrailingSeparator(fs::absolute(a, ec)) == withoutTrailingSeparator(fs::absolute(b, ec));
}

bool isFolder(const fs::path& path) {
    std::error_code ec;
    // An empty path is rejected without asking the file system.
    return !path.empty() && fs::is_directory(path, ec);
}

// Read-only folders would stop remove_all; read-only files do not on this platform, but
// their folders must be writable. Links are never followed.
void makeRemovable(const fs::path& folder) {
    std::error_code ec;
    // Adds owner read, write and execute to this folder. Errors are ignored, and the recursion
    // below skips linked folders, so nothing outside the tree is changed.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, ec);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec))
            makeRemovable(it->path());
}

// The entries an extraction wrote under other names, or could not write, one a line.
std::string unpackNotice(const fs::path& packedFile, const skin_format::UnpackResult& result) {
    using common::printable;
    // Every name goes through printable, since the stored names come from the archive.
    std::string text = "The skin " + printable(packedFile.string()) + " was extracted, but not every file under its own name.";
    if (!result.renamed.empty())
        text += "\n\nWritten under another name:";
    for (const auto& [stored, written] : result.renamed)
        text += "\n" + printable(stored) + " -> " + printable(written);
    if (!result.refused.empty())
        text += "\n\nNot written (no file name can be made of it):";
    for (const std::string& name : result.refused)
        text += "\n\"" + printable(name) + "\"";
    return text;
}

} // namespace

// Returns the reason a name is refused, or nothing if it is accepted. The checks run in order:
// empty, "." or "..", a separator, a control character, then a leading dot, so "." gets the second
// message and never the last. The control-character message does not quote the name.
std::optional<std::string> refuseSkinName(std::string_view name) {
    const std::string quoted = "\"" + std::string(name) + "\"";
    if (name.empty())
        return std::string("A skin name can't be empty.");
    if (name == "." || name == "..")
        return "The skin name " + quoted + " names no folder of its own.";
    for (const char c : name) {
        if (c == '/' || c == '\\')
            return "The skin name " + quoted + " holds a path separator; it must be a plain folder name.";
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return std::string("The skin name holds a control character; it must be a plain folder name.");
    }
    if (name.front() == '.')
        return "The skin name " + quoted + " begins with \".\": such folders are not listed as skins.";
    return std::nullopt;
}

std::vector<SkinMenuItem> buildSkinMenu(const std::vector<std::string>& names, std::string_view current) {
    std::vector<SkinMenuItem> menu;
    menu.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        menu.push_back({names[i], names[i] == current, i > 0 && i % kSkinsPerMenuColumn == 0});
    return menu;
}

std::vector<std::string> listSkinNames(const fs::path& skinsFolder) {
    std::vector<std::string> names;
    std::error_code ec;
    // The listing stops at the first iteration error; an unreadable folder gives an empty list.
    for (fs::directory_iterator it(skinsFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        const std::string name = it->path().filename().string();
        // is_directory follows links, so a link to a folder is listed like a folder.
        if (name.starts_with(".") || !it->is_directory(entryError))
            continue;
        const auto options = skin_format::findSkinFile(it->path(), "Options.dat");
        // The options file must exist as a regular file, not merely be found by name.
        if (options && fs::is_regular_file(*options, entryError))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

SkinWorkspace::SkinWorkspace(SkinQuestions& questions, SkinWorkspaceView& view, fs::path catalogueFile)
    : m_questions(questions), m_view(view), m_catalogueFile(std::move(catalogueFile)) {
    // Every change of the history comes back through followHistory.
    m_history.setListener([this] { followHistory(); });
}

// Stored normalised, so that joins and sameFolder comparisons do not depend on a trailing
// separator.
void SkinWorkspace::setSkinsFolder(const fs::path& folder) { m_skinsFolder = withoutTrailingSeparator(folder); }

void SkinWorkspace::setChanged(bool changed) {
    // The document now is what the file holds: the history's saved state, which the flag
    // follows (followHistory tells the view).
    if (!changed && m_history.document()) {
        // While a document is attached, a clean flag comes only from the history's saved mark;
        // followHistory then updates m_changed and the view.
        m_history.markSaved();
        return;
    }
    m_changed = changed;
    if (changed)
        m_packNeeded = true;
    m_view.changedFlagChanged(changed);
}

void SkinWorkspace::followHistory() {
    // Without a document attached the history says nothing about the flag (open, re-read).
    if (m_history.document()) {
        // Any unsaved step marks the skin as needing a pack, even when the flag was already set.
        const bool changed = !m_history.isClean();
        if (changed)
            m_packNeeded = true;
        // The view hears changedFlagChanged only when the flag flips, but historyChanged on every
        // notification.
        if (changed != m_changed) {
            m_changed = changed;
            m_view.changedFlagChanged(changed);
        }
    }
    m_view.historyChanged();
}

void SkinWorkspace::updateSkinDir() {
    // A missing skins folder gives an empty menu.
    m_menu = buildSkinMenu(isFolder(m_skinsFolder) ? listSkinNames(m_skinsFolder) : std::vector<std::string>{},
                           m_currentSkinName);
    m_view.skinListChanged();
}

bool SkinWorkspace::selectSkinsFolder() {
    // Starts the chooser in the current folder when there is none yet.
    const fs::path start = isFolder(m_skinsFolder) ? m_skinsFolder : fs::path(".");
    const std::optional<fs::path> chosen = m_questions.chooseFolder(kSelectSkinsFolder, start);
    if (!chosen)
        return false;
    setSkinsFolder(*chosen);
    // The stored setting is the normalised folder.
    m_view.writeSetting("Options", "SkinsPath", m_skinsFolder.string());
    updateSkinDir();
    return true;
}

void SkinWorkspace::chooseSkin(std::string_view caption) {
    if (!closeCurrentSkin())
        return;
    std::string name(caption);
    // Menu captions may hold '&' accelerator marks: "My&Skin" becomes "MySkin".
    std::erase(name, '&');
    m_currentSkinName = name;
    // The menu check moves to the new name before the open, even if the open then fails.
    for (SkinMenuItem& item : m_menu)
        item.checked = item.name == name;
    // After the close the history has no document, so this clears the flag directly.
    setChanged(false);
    m_packNeeded = false;
    openSkin();
}

bool SkinWorkspace::openSkin() {
    if (m_currentSkinName.empty())
        return false;
    // Checked before the name is joined to the skins folder, so the path stays one plain folder
    // below it.
    if (std::optional<std::string> refused = refuseSkinName(m_currentSkinName)) {
        m_questions.showError(*refused);
        m_view.writeSetting("CurrentWork", "SkinName", "");
        return false;
    }
    const fs::path dir = skinDir();
    const auto file = skin_format::findSkinFile(dir, "Options.dat");
    std::error_code ec;
    if (!file || !fs::is_regular_file(*file, ec)) {
        // Only a missing file clears the remembered skin name; a read error below leaves the name
        // in place.
        m_questions.showError("Can't find the " + (dir / "Options.dat").string() + " file. \r\nPlease check the path.");
        m_view.writeSetting("CurrentWork", "SkinName", "");
        return false;
    }
    std::string bytes;
    if (std::string error = common::readFile(*file, bytes); !error.empty()) {
        m_questions.showError(error);
        return false;
    }

    core::FlagScope opening(core::runFlags().Opening);
    m_view.storePendingEdits();
    // What opening writes is no step: the history starts with the opened document.
    m_history.attach(nullptr);
    m_document = SkinDocument::fromBytes(bytes, common::NameMatch::Exact);
    m_documentFile = *file;
    m_view.writeSetting("CurrentWork", "SkinName", m_currentSkinName);
    // Zeroes the flag, runs loadGlobalData and reads the flag back to see whether OUTERMODE values
    // were written, then restores the earlier value.
    const bool outerModesWritten = [&] {
        const bool before = m_changed;
        m_changed = false;
        loadGlobalData();
        const bool written = m_changed;
        m_changed = before;
        return written;
    }();
    setChanged(false);
    m_packNeeded = false;
    // The OUTERMODE writes are real changes of the file, unlike what is re-read from it.
    if (outerModesWritten)
        setChanged(true);

    SkinDocument& doc = *m_document;
    // When no default version is configured, "10" is used.
    const std::string wantedVersion = m_options.defKVVersion.empty() ? "10" : m_options.defKVVersion;
    // VERSION is rewritten only when that option is on and the stored value differs.
    if (m_options.setVersionInOpenedSkins && doc.value(kGlobalInfoSection, "VERSION").value_or("") != wantedVersion) {
        doc.setValue(kGlobalInfoSection, "VERSION", wantedVersion);
        setChanged(true);
    }
    // An author is filled in only where none is set and a default exists.
    if (doc.value(kGlobalInfoSection, "AUTHOR").value_or("").empty() && !m_options.defAuthor.empty()) {
        doc.setValue(kGlobalInfoSection, "AUTHOR", m_options.defAuthor);
        setChanged(true);
    }
    // Opened with writes of its own, the document is no state the file holds.
    m_history.attach(&doc, !m_changed);
    m_view.skinOpened();
    return true;
}

void SkinWorkspace::loadGlobalData() {
    SkinDocument& doc = *m_document;
    // Both names are read through inheritance.
    m_masterImageName = skin_format::ReadInheritedString(doc, kGlobalInfoSection, "MASTERBITMAP");
    m_previewName = skin_format::ReadInheritedString(doc, kGlobalInfoSection, "PREVIEW");
    auto setOuterMode = [&](std::string_view section, std::string_view mode) {
        // Any OUTERMODE already present, whether own or inherited, is kept.
        if (!skin_format::ReadInheritedString(doc, section, "OUTERMODE").empty())
            return;
        doc.setValue(section, "OUTERMODE", mode);
        setChanged(true);
    };
    for (std::string_view section : kOuterModeOne)
        setOuterMode(section, "1");
    for (std::string_view section : kOuterModeZero)
        setOuterMode(section, "0");
    // The master image loads after the OUTERMODE writes and before the outer sources are read.
    loadMasterImage();
    auto source = [&](std::string_view key) {
        // A missing key reads as 2, Calculated. Any value other than 1 or 2 gives DoNotUse; for
        // example, SH_SOURCE=0 gives DoNotUse.
        switch (skin_format::readInteger(doc, kGlobalInfoSection, key, 2)) {
        case 1: return OuterSource::Image;
        case 2: return OuterSource::Calculated;
        default: return OuterSource::DoNotUse;
        }
    };
    m_shadowSource = source("SH_SOURCE");
    m_loweredSource = source("LO_SOURCE");
}

void SkinWorkspace::loadMasterImage() {
    // Cleared first, so a failed load leaves no image of the previous skin.
    m_masterImage = Bitmap32();
    m_masterImageFile.clear();
    m_masterImageBytes.clear();
    if (m_masterImageName.empty())
        return; // a skin may keep every image in files of its own
    const auto file = skin_format::findSkinFile(skinDir(), m_masterImageName);
    std::error_code ec;
    if (!file || !fs::is_regular_file(*file, ec)) {
        m_questions.showError("Can't find the main bitmap");
        return;
    }
    std::string bytes;
    // The read is capped at kMaxBinaryFileSize.
    if (std::string error = common::readFile(*file, bytes, common::kMaxBinaryFileSize); !error.empty()) {
        m_questions.showError(error);
        return;
    }
    skin_format::ImageResult image = skin_format::decodeImage(bytes, file->string());
    if (!image.ok()) {
        m_questions.showError(image.error);
        return;
    }
    m_masterImage = std::move(image.bitmap);
    m_masterImageFile = *file;
    // The file's bytes are kept beside the decoded bitmap until writeMainColours recolours it.
    m_masterImageBytes = std::move(bytes);
}

bool SkinWorkspace::reopenFromMemory() {
    // Detached first, so what loadGlobalData writes is not recorded as a step.
    m_history.attach(nullptr);
    // A document already in memory is reused; the file is read only when none is open.
    if (!m_document) {
        const auto file = skin_format::findSkinFile(skinDir(), "Options.dat");
        std::string bytes;
        const std::string error = file ? common::readFile(*file, bytes) : "Can't find the " +
                                                                             (skinDir() / "Options.dat").string() +
                                                                             " file. \r\nPlease check the path.";
        if (!error.empty()) {
            m_questions.showError(error);
            return false;
        }
        m_document = SkinDocument::fromBytes(bytes, common::NameMatch::Exact);
        // Reached only when the file was found, since otherwise the error text is set.
        m_documentFile = *file;
    }
    core::FlagScope opening(core::runFlags().Opening);
    loadGlobalData();
    // m_changed is not reset here: earlier unsaved changes and any new OUTERMODE writes keep the
    // flag set.
    m_history.attach(&*m_document, !m_changed);
    m_view.skinOpened();
    return true;
}

bool SkinWorkspace::writeDocument() {
    // Without a recorded file, the skin folder's Options.dat is used. It is recorded only after a
    // successful write, and callers check that a document is open.
    const fs::path file = m_documentFile.empty() ? skinDir() / "Options.dat" : m_documentFile;
    if (std::string error = common::writeFileAtomically(file, m_document->toBytes()); !error.empty()) {
        m_questions.showError(error);
        return false;
    }
    m_documentFile = file;
    return true;
}

bool SkinWorkspace::saveAllChanges() {
    if (!m_document || !writeDocument())
        return false;
    // Packing comes after the write; a failed pack still clears the changed flag.
    compressCurrentSkin();
    setChanged(false);
    return true;
}

void SkinWorkspace::writeOuterSources() {
    // The two writes are made inside one EditStep.
    skin_format::EditStep step(*m_document, "Outer effect sources");
    // Each source is written as its enum's integer value.
    m_document->setValue(kGlobalInfoSection, "SH_SOURCE", std::to_string(int(m_shadowSource)));
    m_document->setValue(kGlobalInfoSection, "LO_SOURCE", std::to_string(int(m_loweredSource)));
}

bool SkinWorkspace::saveCurrentSkin() {
    if (!m_changed || !m_document)
        return true;
    // Only asNone asks; every other mode saves without a question.
    if (m_options.autoSave == AutoSaveMode::asNone) {
        switch (m_questions.askSaveChanges()) {
        case Answer::Cancel: return false;
        case Answer::No: return true;
        case Answer::Yes: break;
        }
    }
    // The outer effect sources go into the file with the save, not before: a skin that is
    // not saved keeps its document (and history) as the user left it.
    writeOuterSources();
    // A file that could not be written is no save: the changes stay, and so does the skin.
    if (!writeDocument())
        return false;
    setChanged(false);
    return true;
}

bool SkinWorkspace::closeCurrentSkin() {
    core::FlagScope closing(core::runFlags().Closing);
    if (m_document) {
        m_view.storePendingEdits();
        // Taken before saving, because a successful save clears the flag.
        const bool noted = m_changed || m_packNeeded;
        if (!saveCurrentSkin())
            return false;
        // Packs only after a real save. If the user answered No, m_changed stays true and nothing
        // is packed.
        if (noted && !m_changed)
            compressCurrentSkin();
        // The history is detached before the document it points to is destroyed.
        m_history.attach(nullptr);
        m_document.reset();
        m_documentFile.clear();
        m_masterImage = Bitmap32();
        m_masterImageFile.clear();
        m_masterImageBytes.clear();
        // With the history detached, this sets the flag directly and tells the view.
        setChanged(false);
        m_view.skinClosed();
    }
    return true;
}

void SkinWorkspace::cancelChanges() {
    const AutoSaveMode mode = m_options.autoSave;
    // Held at asNone while openSkin re-reads Options.dat over the edited document, and restored
    // afterwards.
    m_options.autoSave = AutoSaveMode::asNone;
    openSkin();
    m_options.autoSave = mode;
}

std::optional<fs::path> SkinWorkspace::compressCurrentSkin() {
    // With auto-pack off or no document, nothing is packed and no path is returned.
    if (!m_options.autoPack || !m_document)
        return std::nullopt;
    if (m_options.outputPath.empty()) {
        // Asked at most once: a chosen folder is stored in the options and in the settings.
        const auto chosen = m_questions.chooseFolder(
            "Please, choose a directory for automatic output of packed skins:", m_skinsFolder);
        if (chosen && isFolder(*chosen)) {
            m_options.outputPath = *chosen;
            m_view.writeSetting("Options", "OutputPath", chosen->string());
        } else {
            // Asking again at every save would be worse than packing nothing.
            m_options.autoPack = false;
            m_view.writeSetting("Options", "AutoPackSkins", "0");
            return std::nullopt;
        }
    }
    fs::path target;
    // A separate, existing output folder gets "<name>.asz". Otherwise the archive goes beside the
    // skin folders; for example, skin "Blue" gives "<skins>/Blue_packed.asz".
    if (!sameFolder(m_options.outputPath, m_skinsFolder) && isFolder(m_options.outputPath))
        target = m_options.outputPath / (m_currentSkinName + ".asz");
    else
        target = m_skinsFolder / (m_currentSkinName + "_packed.asz");
    // Packs the skin folder together with the in-memory document.
    if (std::string error = skin_format::kvPackDir(skinDir(), *m_document, target); !error.empty()) {
        m_questions.showError(error);
        return std::nullopt;
    }
    return target;
}

void SkinWorkspace::autosaveAfterChange() {
    // Does nothing while a skin is being created, and does nothing in any mode other than saving
    // after each change.
    if (!m_document || !m_changed || core::runFlags().CreatingSkin || m_options.autoSave != AutoSaveMode::asAfterEachChange)
        return;
    if (!writeDocument())
        return;
    compressCurrentSkin();
    setChanged(false);
}

bool SkinWorkspace::saveAsPacked() {
    if (!m_document)
        return false;
    // The save dialog starts in the output folder when that exists, else in the skins folder.
    const fs::path folder = isFolder(m_options.outputPath) ? m_options.outputPath : m_skinsFolder;
    const auto chosen = m_questions.chooseSaveFile("Vorins files|*.asz|All files|*.*", folder, m_currentSkinName + ".asz");
    // A cancelled dialog writes nothing; otherwise Options.dat is written before the pack is made.
    if (!chosen || !writeDocument())
        return false;
    if (std::string error = skin_format::kvPackDir(skinDir(), *m_document, *chosen); !error.empty()) {
        m_questions.showError(error);
        return false;
    }
    return true;
}

bool SkinWorkspace::extractAndOpen() {
    const fs::path start = isFolder(m_options.outputPath) ? m_options.outputPath : m_skinsFolder;
    const std::optional<PackedSkinChoice> choice = m_questions.chooseSkinFromPacked(start);
    if (!choice)
        return false;
    return unpackChosen(*choice);
}

bool SkinWorkspace::extractAndOpenFile(const fs::path& packedFile) {
    // The skin takes the file's stem as its name: "Blue.asz" gives "Blue".
    return unpackFile(packedFile, packedFile.stem().string());
}

bool SkinWorkspace::unpackChosen(const PackedSkinChoice& choice) {
    return unpackFile(choice.folder / (choice.name + ".asz"), choice.name);
}

bool SkinWorkspace::unpackFile(const fs::path& packedFile, const std::string& name) {
    // The name becomes a folder under the skins folder, so it is checked before anything is read.
    if (std::optional<std::string> refused = refuseSkinName(name)) {
        m_questions.showError(*refused);
        return false;
    }
    std::string bytes;
    // The read is capped at kMaxInflatedTotal.
    if (std::string error = common::readFile(packedFile, bytes, skin_format::kMaxInflatedTotal); !error.empty()) {
        m_questions.showError(error);
        return false;
    }
    if (!isFolder(m_skinsFolder)) {
        if (!selectSkinsFolder())
            return false;
        // Checked again, since selectSkinsFolder returns true for any chosen path, whether or not
        // it is a folder.
        if (!isFolder(m_skinsFolder)) {
            m_questions.showError("Can't extract the skin: the folder " + m_skinsFolder.string() + " does not exist.");
            return false;
        }
    }
    const fs::path dest = m_skinsFolder / name;
    std::error_code ec;
    // symlink_status does not follow a link, so a link is refused here rather than extracted
    // through. A destination that does not exist is allowed.
    const fs::file_status status = fs::symlink_status(dest, ec);
    if (fs::is_symlink(status) || (fs::exists(status) && !fs::is_directory(status))) {
        m_questions.showError("Can't extract the skin into " + dest.string() +
                              ": it is not a folder inside the skins folder.");
        return false;
    }
    // Every entry is inflated once, beside the skins; closing before the files replace
    // the old ones keeps the open skin's changes (and, when it is the same skin, saves
    // them first). A damaged file is refused before the open skin is closed.
    const skin_format::UnpackResult result =
        skin_format::unpackSkin(bytes, packedFile.string(), dest, [&] { return closeCurrentSkin(); });
    if (result.abandoned)
        return false;
    if (!result.ok()) {
        m_questions.showError(result.error);
        updateSkinDir();
        return false;
    }
    // The result of the open is not checked; the extraction still reports success.
    m_currentSkinName = name;
    setChanged(false);
    m_packNeeded = false;
    openSkin();
    updateSkinDir();
    if (!result.renamed.empty() || !result.refused.empty())
        m_questions.showNotice(unpackNotice(packedFile, result));
    return true;
}

std::optional<std::string> SkinWorkspace::askNewSkinName() {
    std::string prompt = "Enter the name of new skin:";
    for (;;) {
        // Loops until a valid name with no existing folder is given, or the user cancels; after a
        // clash the prompt names the existing folder.
        std::optional<std::string> name = m_questions.askText("Name of skin", prompt, "");
        if (!name)
            return std::nullopt;
        if (std::optional<std::string> refused = refuseSkinName(*name)) {
            m_questions.showError(*refused);
            continue;
        }
        const fs::path folder = m_skinsFolder / *name;
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(folder, ec))) // a dangling link is taken too
            return name;
        prompt = "Please, enter another name for skin ('" + folder.string() + "' directory exists already):";
    }
}

bool SkinWorkspace::makeSkinFolder(const std::string& name) {
    std::error_code ec;
    // The direct attempt comes first. On failure, for example when there is no skins folder, the
    // user is asked for a folder and the checks are made against it.
    if (fs::create_directory(m_skinsFolder / name, ec))
        return true;
    selectSkinsFolder();
    if (!isFolder(m_skinsFolder)) {
        m_questions.showError("Can't create a skin because directory with skins is undefined.");
        return false;
    }
    const fs::path folder = m_skinsFolder / name;
    // Checked again, because the name was tested against the earlier skins folder.
    if (fs::exists(fs::symlink_status(folder, ec))) {
        m_questions.showError("Can't create the skin: " + folder.string() + " exists already.");
        return false;
    }
    if (!fs::create_directory(folder, ec)) {
        m_questions.showError("Can't create the folder " + folder.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool SkinWorkspace::createSkin() {
    const std::optional<std::string> name = askNewSkinName();
    // The name is asked before closing, so cancelling the prompt leaves the open skin untouched.
    if (!name || !closeCurrentSkin() || !makeSkinFolder(*name))
        return false;
    const fs::path folder = m_skinsFolder / *name;

    // autosaveAfterChange checks this flag and does not write while it is held.
    core::FlagScope creating(core::runFlags().CreatingSkin);
    // The new options file holds only MASTERBITMAP and VERSION.
    const std::string options = "[GLOBALINFO]\nMASTERBITMAP=MASTER.BMP\nVERSION=" + std::string(kLibraryVersion) + "\n";
    std::string error = common::writeFileAtomically(folder / "Options.dat", options);
    // A blank 400 by 200 master image is written only when the folder has none.
    if (error.empty() && !skin_format::findSkinFile(folder, "Master.bmp"))
        error = skin_format::writeBmp24File(folder / "Master.bmp", Bitmap32(400, 200, skin_format::kMagentaPixel));
    // A skin is made whole or not at all: a half-written folder would block its name.
    auto abandon = [&] {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        updateSkinDir();
        return false;
    };
    if (!error.empty()) {
        m_questions.showError(error);
        return abandon();
    }
    m_currentSkinName = *name;
    setChanged(false);
    // If opening fails, the new folder is kept and only the list is refreshed.
    if (!openSkin()) {
        updateSkinDir();
        return false;
    }

    // Cancelling the colour choice still fills STATES from the catalogue.
    const std::optional<MainColours> colours = m_questions.chooseMainColours();
    {
        // The colour and catalogue writes are made inside one EditStep.
        skin_format::EditStep step(*m_document, "New skin colours");
        if (colours)
            writeMainColours(*colours);
        fillCatalogueSections(colours);
    }
    // Written even without the catalogue: the colours of GLOBALINFO are in the document.
    if (!writeDocument()) {
        // The flags are cleared so the close below does not ask to save; then the name is cleared
        // and the folder removed.
        setChanged(false);
        m_packNeeded = false;
        closeCurrentSkin();
        m_currentSkinName.clear();
        return abandon();
    }
    setChanged(false);

    // Reopened from the written file, so the history starts from the saved document.
    openSkin();
    updateSkinDir();
    return true;
}

void SkinWorkspace::writeMainColours(const MainColours& c) {
    using skin_format::mix;
    SkinDocument& doc = *m_document;
    doc.setValue(kGlobalInfoSection, "COLOR", colourText(c.ColorDefault));
    doc.setValue(kGlobalInfoSection, "HOTCOLOR", colourText(c.ColorDefaultHot));
    doc.setValue(kGlobalInfoSection, "FONTCOLOR", colourText(c.FontColorDefault));
    doc.setValue(kGlobalInfoSection, "BORDERCOLOR", colourText(c.BorderColorDefault));
    doc.setValue(kGlobalInfoSection, "SHADOW1OFFSET", "1");
    doc.setValue(kGlobalInfoSection, "SHADOW1BLUR", "3");
    // TCLEFT mixes white with the font colour, and SHADOW1COLOR mixes black with the border
    // colour, both through mix with weight 127.
    doc.setValue(kGlobalInfoSection, "TCLEFT", colourText(mix(0xFFFFFF, c.FontColorDefault, 127)));
    doc.setValue(kGlobalInfoSection, "SHADOW1COLOR", colourText(mix(0, c.BorderColorDefault, 127)));
    setChanged(true);

    // With no master image loaded, a blank 400 by 200 magenta one is coloured instead.
    if (m_masterImage.empty())
        m_masterImage = Bitmap32(400, 200, skin_format::kMagentaPixel);
    colourFromTemplate(m_masterImage, c);
    m_masterImageBytes.clear(); // no longer what the file held
    // Written back to the image's own file, else to Master.bmp. An error is shown but does not
    // stop the caller.
    const fs::path file = m_masterImageFile.empty() ? skinDir() / "Master.bmp" : m_masterImageFile;
    if (std::string error = skin_format::writeBmp24File(file, m_masterImage); !error.empty())
        m_questions.showError(error);
}

void SkinWorkspace::fillCatalogueSections(const std::optional<MainColours>& colours) {
    std::string error;
    // An empty catalogue path counts as missing; the message then names Sections.ini.
    const auto catalogue = m_catalogueFile.empty() ? std::nullopt : core::SectionCatalogue::load(m_catalogueFile, error);
    if (!catalogue) {
        const std::string path = m_catalogueFile.empty() ? std::string("Sections.ini") : m_catalogueFile.string();
        m_questions.showError("File " + path + " does not exists. \r\nSections list can't be generated automatically");
        return;
    }
    SkinDocument& doc = *m_document;
    for (const core::CatalogueEntry& e : catalogue->entries()) {
        // Only entries marked mustExist are added to a new skin.
        if (!e.mustExist)
            continue;
        const std::string& s = e.name;
        doc.setValue(s, "STATES", std::to_string(e.stateCount));
        if (!colours)
            continue;
        const MainColours& c = *colours;
        // Editor entries take the hot colour as their base colour and the edit font colour.
        if (e.editor != 0) {
            doc.setValue(s, "COLOR", colourText(c.ColorDefaultHot));
            doc.setValue(s, "FONTCOLOR", colourText(c.FontColorEdit));
            if (e.stateCount > 1) {
                doc.setValue(s, "HOTCOLOR", colourText(c.ColorDefaultHot));
                doc.setValue(s, "HOTFONTCOLOR", colourText(c.FontColorEdit));
            }
        } else {
            doc.setValue(s, "COLOR", colourText(e.inverted != 0 ? c.ActiveColorEdit : c.ColorDefault));
            doc.setValue(s, "FONTCOLOR", colourText(e.inverted != 0 ? c.ActiveFontColorEdit : c.FontColorDefault));
            // With more than one state and transparent below 2, both hot colours are written; with
            // transparent 2 or more, only HOTFONTCOLOR is written, as the default font colour.
            if (e.stateCount > 1 && e.transparent < 2) {
                doc.setValue(s, "HOTCOLOR", colourText(c.ActiveColorEdit));
                doc.setValue(s, "HOTFONTCOLOR", colourText(c.ActiveFontColorEdit));
            } else if (e.stateCount > 1) {
                doc.setValue(s, "HOTFONTCOLOR", colourText(c.FontColorDefault));
            }
        }
        // Reached only with colours; for example, stateCount 2 with transparent 2 gives
        // TRANSPARENCY=100 and HOTTRANSPARENCY=100.
        if (e.transparent > 0) {
            doc.setValue(s, "TRANSPARENCY", "100");
            if (e.stateCount > 1 && e.transparent > 1)
                doc.setValue(s, "HOTTRANSPARENCY", "100");
        }
        // Modes 1 to 3 get a width of 1 and three border colours. Modes 4 to 6 take
        // kBorderMasks[mode-4], so mode 5 takes the second mask. Any other mode writes nothing.
        if (e.borderMode >= 1 && e.borderMode <= 3) {
            doc.setValue(s, "BORDERWIDTH", "1");
            for (const char* key : {"BORDERCOLOR0", "BORDERCOLOR1", "BORDERCOLOR2"})
                doc.setValue(s, key, colourText(c.BorderColorDefault));
        } else if (e.borderMode >= 4 && e.borderMode <= 6) {
            doc.setValue(s, "BORDERSMASK", kBorderMasks[e.borderMode - 4]);
        }
    }
    if (colours) {
        doc.setValue("MENULINE", "HOTFONTCOLOR", colourText(colours->ActiveFontColorEdit));
        for (const TemplateKey& k : kTemplateKeys)
            doc.setValue(k.section, k.key, k.value);
    }
    // Always marks the document changed, even when only STATES was written.
    setChanged(true);
}

bool SkinWorkspace::deleteCurrentSkin() {
    const std::string name = m_currentSkinName;
    // The user confirms before any check or close is made.
    if (name.empty() || !m_questions.askYesNo("Are you really want to delete the \"" + name + "\" skin?"))
        return false;
    if (std::optional<std::string> refused = refuseSkinName(name)) {
        m_questions.showError(*refused);
        return false;
    }
    if (!closeCurrentSkin())
        return false;
    // The remembered skin is cleared once the skin is closed, before the deletion is tried.
    m_view.writeSetting("CurrentWork", "SkinName", "");
    const fs::path folder = m_skinsFolder / name;
    std::error_code ec;
    // symlink_status does not follow a link, so the link itself is judged here.
    const fs::file_status status = fs::symlink_status(folder, ec);
    if (!fs::exists(status)) {
        m_questions.showError("Can't remove, because " + folder.string() + " directory does not exists.");
        updateSkinDir();
        return false;
    }
    // A link would lead the deletion out of the skins folder.
    if (fs::is_symlink(status) || !fs::is_directory(status)) {
        m_questions.showError("Can't remove " + folder.string() + ": it is not a skin folder but a link or a file.");
        return false;
    }
    // Owner rights are added to every folder first, so read-only folders do not stop remove_all.
    makeRemovable(folder);
    fs::remove_all(folder, ec);
    if (ec) {
        m_questions.showError("Can't remove " + folder.string() + ": " + ec.message());
        updateSkinDir();
        return false;
    }
    // The name is cleared only after the folder is gone.
    m_currentSkinName.clear();
    updateSkinDir();
    return true;
}

} // namespace skin_editor::files
