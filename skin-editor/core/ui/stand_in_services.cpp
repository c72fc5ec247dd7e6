/*
 * Implements a settings store backed by one INI file, plus a small skin file service. Every
 * settings call re-reads and re-parses the whole file, and every write reads the file, changes one
 * key and writes the whole text back atomically, so nothing is cached between calls.
 * MinimalSkinFiles lists the folders that hold an Options.dat, opens one into a SkinDocument and
 * saves it back to the file it was read from. It reports changes of its flag, its list and the
 * open skin to the attached view.
 */
#include "skin-editor/core/ui/stand_in_services.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "common/file_io.h"
#include "skin-editor/core/run_values.h"
#include "skin-format/skin_files.h"

namespace skin_editor::ui {

namespace fs = std::filesystem;

common::IniDocument IniEditorSettings::read() const {
    std::string bytes;
    // A missing or unreadable file yields an empty document, so every lookup then falls back to
    // its default.
    if (!common::readFile(m_file, bytes).empty())
        return {};
    return common::IniDocument::parse(bytes);
}

bool IniEditorSettings::exists() const {
    std::error_code error;
    return fs::is_regular_file(m_file, error);
}

std::string IniEditorSettings::readText(std::string_view section, std::string_view key) const {
    // Section and key match without regard to case; a missing key reads as "".
    return read().value(section, key, common::NameMatch::IgnoreCase).value_or("");
}

int IniEditorSettings::readInteger(std::string_view section, std::string_view key, int fallback) const {
    const std::string text = readText(section, key);
    if (text.empty())
        return fallback;
    int value = 0;
    const char* end = text.data() + text.size();
    // A missing or empty value gives the fallback, while text that is not wholly an integer gives
    // -1: "12" → 12, "12x" → -1, "" → fallback.
    return std::from_chars(text.data(), end, value).ptr == end ? value : -1;
}

void IniEditorSettings::writeText(std::string_view section, std::string_view key, std::string_view value) {
    common::IniDocument doc = read();
    // Only the one key changes; every other line of the re-read document is written back as it
    // was.
    doc.setValue(section, key, value, common::NameMatch::IgnoreCase);
    (void)common::writeFileAtomically(m_file, doc.toText());
}

core::SectionLists IniEditorSettings::sectionLists() const {
    core::SectionLists lists = core::SectionLists::defaults();
    const common::IniDocument doc = read();
    // Reads "<key>Count" from [Editor], then "<key>Item0" up to "<key>Item<count-1>". For example,
    // OptionGlyphCount=2 reads OptionGlyphItem0 and OptionGlyphItem1, and an item that is missing
    // becomes "".
    auto readList = [&](const char* key, std::vector<std::string>& list) {
        const std::string countText =
            doc.value("Editor", std::string(key) + "Count", common::NameMatch::IgnoreCase).value_or("");
        int count = 0;
        const char* end = countText.data() + countText.size();
        if (std::from_chars(countText.data(), end, count).ptr != end || count <= 0)
            return; // the default content stays
        // The defaults are dropped only after a valid positive count has been read.
        list.clear();
        for (int i = 0; i < count; ++i)
            list.push_back(doc.value("Editor", std::string(key) + "Item" + std::to_string(i),
                                     common::NameMatch::IgnoreCase)
                               .value_or(""));
    };
    readList("OptionGlyph", lists.glyph);
    readList("OptionOuter", lists.outer);
    readList("OptionGlow", lists.glow);
    readList("OptionTextEffects", lists.textEffects);
    readList("OptionForm", lists.form);
    readList("OptionCornerImg", lists.cornerImg);
    readList("OptionTrackBar", lists.trackBar);
    return lists;
}

void MinimalSkinFiles::setChanged(bool changed) {
    m_changed = changed;
    // Clearing the flag never clears the pack-needed mark; only choosing or opening a skin does
    // that.
    if (changed)
        m_packNeeded = true;
    // The view is told on every call, even when the value did not change.
    m_view->changedFlagChanged(changed);
}

void MinimalSkinFiles::updateSkinDir() {
    m_names.clear();
    std::error_code error;
    // The error_code overload makes a missing or unreadable folder yield no entries rather than
    // throw.
    for (const fs::directory_entry& entry : fs::directory_iterator(m_skinsFolder, error)) {
        const std::string name = entry.path().filename().string();
        // Dot-named entries and anything that is not a folder are skipped.
        if (name.empty() || name[0] == '.' || !entry.is_directory(error))
            continue;
        if (skin_format::findSkinFile(entry.path(), "Options.dat"))
            m_names.push_back(name);
    }
    // Plain byte order, so "Zeta" sorts before "alpha".
    std::sort(m_names.begin(), m_names.end());
    m_view->skinListChanged();
}

void MinimalSkinFiles::chooseSkin(std::string_view name) {
    // If closing is refused, for example when the user cancels the save question, the current skin
    // and its name stay as they were.
    if (!closeCurrentSkin())
        return;
    m_skinName = std::string(name);
    // The flags are cleared before the open, so a failed open still leaves a clean state.
    m_changed = m_packNeeded = false;
    m_view->changedFlagChanged(false);
    openSkin();
}

bool MinimalSkinFiles::openSkin() {
    if (m_skinName.empty())
        return false;
    const fs::path folder = m_skinsFolder / m_skinName;
    const std::optional<fs::path> file = skin_format::findSkinFile(folder, "Options.dat");
    std::string bytes;
    // A missing file and a read error give the same message. The remembered skin name is cleared
    // so that it is not reopened later.
    if (!file || !common::readFile(*file, bytes).empty()) {
        m_showError("Can't find the " + (folder / "Options.dat").string() + " file. \r\nPlease check the path.");
        m_view->writeSetting("CurrentWork", "SkinName", "");
        return false;
    }
    // The scope object holds the Opening run flag for the rest of this call, while pending edits
    // are stored and the document is replaced.
    core::FlagScope opening(core::runFlags().Opening);
    // Edits still held by the view are flushed before the old document is replaced.
    m_view->storePendingEdits();
    m_document = skin_format::SkinDocument::fromBytes(bytes, common::NameMatch::Exact);
    m_documentFile = *file;
    m_view->writeSetting("CurrentWork", "SkinName", m_skinName);
    m_changed = m_packNeeded = false;
    m_view->changedFlagChanged(false);
    m_view->skinOpened();
    return true;
}

bool MinimalSkinFiles::writeDocument() {
    if (!m_document)
        return false;
    // On failure the error is shown, the changed flag stays set and false is returned.
    const std::string error = common::writeFileAtomically(m_documentFile, m_document->toBytes());
    if (!error.empty()) {
        m_showError(error);
        return false;
    }
    setChanged(false);
    return true;
}

bool MinimalSkinFiles::saveAllChanges() { return writeDocument(); }

bool MinimalSkinFiles::saveCurrentSkin() {
    if (!m_changed || !m_document)
        return true;
    // Mode 0 asks the user first; any other value saves without asking.
    if (m_autoSave == 0) {
        switch (m_askSave()) {
        case SaveAnswer::Cancel:
            return false;
        case SaveAnswer::No:
            // No lets the close go ahead and drops the changes.
            return true;
        case SaveAnswer::Yes:
            break;
        }
    }
    return writeDocument();
}

bool MinimalSkinFiles::closeCurrentSkin() {
    core::FlagScope closing(core::runFlags().Closing);
    if (m_document) {
        m_view->storePendingEdits();
        if (!saveCurrentSkin())
            return false;
    }
    // This runs even when no document was open, so the view hears skinClosed on every successful
    // call.
    m_document.reset();
    m_view->skinClosed();
    return true;
}

void MinimalSkinFiles::cancelChanges() {
    const int mode = m_autoSave;
    m_autoSave = 0;
    m_changed = false; // the reopen below drops the changes without asking
    // Reopening re-reads the file over the edited document. If the file can't be read, openSkin
    // returns early and the edited document stays, now flagged as unchanged.
    openSkin();
    m_autoSave = mode;
}

// Writes on every call whatever the auto-save mode is; a successful write clears the changed flag
// through setChanged.
void MinimalSkinFiles::autosaveAfterChange() { writeDocument(); }

} // namespace skin_editor::ui
