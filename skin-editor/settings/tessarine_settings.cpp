/*
 * Reads and writes the editor's INI settings file and decides where it and the default skins
 * folder live. Every read parses the whole file into an IniDocument. Every write goes through
 * update, which reads the existing file, applies one change function and writes the result back
 * atomically. SettingsFile's single-key writes and the two save passes of TessarineSettings all
 * share that path. Keys are matched ignoring case. The section lists are stored in [Editor] as a
 * count followed by numbered items.
 */
#include "skin-editor/settings/tessarine_settings.h"

#include <cstdlib>
#include <functional>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

#include "common/file_io.h"
#include "common/ini_document.h"
#include "skin-format/skin_values.h"

namespace skin_editor::settings {
namespace fs = std::filesystem;
namespace {

// Written by Windows INI functions, which match names without regard to case.
constexpr auto kMatch = common::NameMatch::IgnoreCase;
// The section that holds the section lists.
constexpr std::string_view kEditor = "Editor";

// An unset variable gives an empty string, which the location rules treat as unset.
std::string envValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// For example, "/data/cfg" is kept, while "cfg" or "" falls back.
fs::path absoluteOr(const std::string& xdg, const fs::path& fallback) {
    // The base directory rules say relative values are to be ignored.
    if (!xdg.empty() && xdg.front() == '/')
        return xdg;
    return fallback;
}

// With no home known, the fallbacks become relative to the working folder, for example
// "./.config/Tessarine".
fs::path homeOf(const Environment& env) { return env.home.empty() ? fs::path(".") : fs::path(env.home); }

// Any read failure, including a missing file, returns false and leaves `doc` untouched.
bool readDocument(const fs::path& file, common::IniDocument& doc) {
    std::string bytes;
    if (!common::readFile(file, bytes).empty())
        return false;
    doc = common::IniDocument::parse(bytes);
    return true;
}

// One pass: read the file (when there is one), change it, write it back atomically.
std::string update(const fs::path& file, const std::function<void(common::IniDocument&)>& change) {
    common::IniDocument doc;
    std::error_code ec;
    // An error while checking for the file counts as no file.
    if (fs::exists(file, ec)) {
        std::string bytes;
        // Never write over a file whose keys could not be read.
        if (auto error = common::readFile(file, bytes); !error.empty())
            return error;
        doc = common::IniDocument::parse(bytes);
    } else if (const fs::path folder = file.parent_path(); !folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec)
            return "Cannot create the folder \"" + folder.string() + "\": " + ec.message();
    }
    change(doc);
    // The whole document is written back, so keys the change does not touch are kept.
    return common::writeFileAtomically(file, doc.toText());
}

// Missing or empty values give `fallback`, but text that does not parse gives -1 whatever the
// fallback is: "" gives the fallback, and "abc" gives -1.
int integerOf(const common::IniDocument& doc, std::string_view section, std::string_view key, int fallback) {
    const auto text = doc.value(section, key, kMatch);
    if (!text || text->empty())
        return fallback;
    const auto value = skin_format::parseInteger(*text);
    return value ? *value : -1;
}

// Unlike integerOf, a value that does not parse gives no value rather than -1.
std::optional<int> optionalIntegerOf(const common::IniDocument& doc, std::string_view section, std::string_view key) {
    const auto text = doc.value(section, key, kMatch);
    if (!text)
        return std::nullopt;
    const auto value = skin_format::parseInteger(*text);
    return value ? std::optional<int>(*value) : std::nullopt;
}

std::vector<std::string> listOf(const common::IniDocument& doc, std::string_view key,
                                const std::vector<std::string>& fallback) {
    const std::string name(key);
    // For the key "OptionGlow", this reads "OptionGlowCount" and then "OptionGlowItem0",
    // "OptionGlowItem1", and so on. A missing item becomes an empty string, so the list keeps its
    // counted length.
    const int count = integerOf(doc, kEditor, name + "Count", 0);
    if (count <= 0)
        return fallback;
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i)
        list.push_back(doc.value(kEditor, name + "Item" + std::to_string(i), kMatch).value_or(""));
    return list;
}

void setList(common::IniDocument& doc, std::string_view key, const std::vector<std::string>& list) {
    // Writes the count and Item0..Item(n-1), then deletes Item(n), Item(n+1) and onward until the
    // first absent key. Shrinking a list from 5 to 3 items therefore removes Item3 and Item4.
    const std::string name(key);
    doc.setValue(kEditor, name + "Count", std::to_string(list.size()), kMatch);
    for (std::size_t i = 0; i < list.size(); ++i)
        doc.setValue(kEditor, name + "Item" + std::to_string(i), list[i], kMatch);
    // Items of a longer list from before would otherwise linger in the file.
    for (std::size_t i = list.size(); doc.removeKey(kEditor, name + "Item" + std::to_string(i), kMatch); ++i) {
    }
}

// Upper case, to match load's exact test for "TRUE".
const char* boolText(bool value) { return value ? "TRUE" : "FALSE"; }

} // namespace

Environment Environment::current() {
    Environment env{envValue("XDG_CONFIG_HOME"), envValue("XDG_DATA_HOME"), envValue("HOME")};
    // With HOME unset or empty, the home folder comes from the user's password entry; if that also
    // fails, it stays empty.
    if (env.home.empty())
        if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
            env.home = entry->pw_dir;
    return env;
}

bool folderWritable(const fs::path& folder) {
    std::error_code ec;
    // An empty path or a non-directory is false. access() tests write permission for the process's
    // real user.
    return !folder.empty() && fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) == 0;
}

fs::path settingsFolder(const fs::path& programFolder, bool programFolderWritable, const Environment& env) {
    // When the program folder is not writable and XDG_CONFIG_HOME is unset, a home of /home/u
    // gives /home/u/.config/Tessarine.
    if (programFolderWritable)
        return programFolder;
    return absoluteOr(env.xdgConfigHome, homeOf(env) / ".config") / "Tessarine";
}

fs::path settingsFolder(const fs::path& programFolder, const Environment& env) {
    // This overload asks the file system on each call; the other lets callers pass a known answer.
    return settingsFolder(programFolder, folderWritable(programFolder), env);
}

fs::path defaultSkinsFolder(const fs::path& programFolder, bool programFolderWritable, const Environment& env) {
    if (programFolderWritable)
        return programFolder / "Skins";
    return absoluteOr(env.xdgDataHome, homeOf(env) / ".local" / "share") / "Tessarine" / "Skins";
}

fs::path defaultSkinsFolder(const fs::path& programFolder, const Environment& env) {
    return defaultSkinsFolder(programFolder, folderWritable(programFolder), env);
}

fs::path defaultPreviewProgram(const fs::path& programFolder) { return programFolder / "quirrel"; }

const std::array<SectionListInfo, kSectionListCount>& sectionListInfos() {
    // Built once, on the first call. The order must match the SectionList enumerators, because the
    // lists are indexed by them.
    static const std::array<SectionListInfo, kSectionListCount> infos = {{
        {"OptionGlyph", "Glyph",
         {"COMBOBOX", "SCROLLBAR1H", "SCROLLBAR1V", "SCROLLBAR2H", "SCROLLBAR2V", "SCROLLSLIDERV", "SCROLLSLIDERH",
          "SCROLLBTNLEFT", "SCROLLBTNTOP", "SCROLLBTNRIGHT", "SCROLLBTNBOTTOM"}},
        {"OptionOuter", "Outer effects",
         {"ALPHACOMBOBOX", "ALPHAEDIT", "BAR", "BARPANEL", "BARTITLE", "BUTTON", "BUTTON_BIG", "BUTTON_HUGE",
          "CHECKBOX", "COMBOBOX", "DRAGBAR", "EDIT", "GAUGE", "HINT", "PAGECONTROL", "RIBBONPAGE", "PAGECONTROLLEFT",
          "PAGECONTROLRIGHT", "PAGECONTROLBOTTOM", "PANEL", "PANEL_LOW", "SPEEDBUTTON", "SPEEDBUTTON_SMALL",
          "STATUSBAR", "TOOLBAR", "SLIDER_OFF", "SLIDER_ON", "COMBONOEDIT"}},
        {"OptionGlow", "Glow",
         {"SPEEDBUTTON", "BUTTON", "BUTTON_BIG", "BUTTON_HUGE", "TOOLBUTTON", "EDIT", "COMBOBOX", "ALPHACOMBOBOX",
          "ALPHAEDIT"}},
        {"OptionTextEffects", "Text effects",
         {"FORMTITLE", "BARTITLE", "SPEEDBUTTON", "BUTTON", "BUTTON_BIG", "BUTTON_HUGE", "TOOLBUTTON", "CHECKBOX",
          "RADIOBUTTON", "GROUPBOX", "DRAGBAR"}},
        {"OptionForm", "Form Data", {"FORM"}},
        {"OptionCornerImg", "Corner images",
         {"FORM", "DIALOG", "MAINMENU", "MENULINE", "EDIT", "PANEL", "PANEL_LOW", "TOOLBAR", "BAR", "BARTITLE",
          "BARPANEL", "MDIAREA"}},
        {"OptionTrackBar", "TrackBar Data", {"TRACKBAR"}},
    }};
    return infos;
}

SectionLists defaultSectionLists() {
    SectionLists lists;
    for (int i = 0; i < kSectionListCount; ++i)
        lists[static_cast<std::size_t>(i)] = sectionListInfos()[static_cast<std::size_t>(i)].defaults;
    return lists;
}

bool listContains(const std::vector<std::string>& list, std::string_view section) {
    for (const std::string& name : list)
        if (name == section)
            return true;
    return false;
}

std::vector<std::string> sectionListFromText(std::string_view text) {
    std::vector<std::string> list;
    // Lines are trimmed first, so a line holding only blanks is dropped.
    for (std::string_view line : common::splitLines(text)) {
        std::string name(common::trimBlanks(line));
        if (name.empty())
            continue;
        // Only ASCII a-z are raised, so "scrollbar1h" becomes "SCROLLBAR1H" and other bytes pass
        // unchanged.
        for (char& c : name)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        list.push_back(std::move(name));
    }
    return list;
}

std::string sectionListToText(const std::vector<std::string>& list) {
    std::string text;
    for (const std::string& name : list)
        text += (text.empty() ? "" : "\n") + name;
    return text;
}

bool SettingsFile::exists() const {
    std::error_code ec;
    // A directory at the path counts as not existing, and so does an error while checking.
    return fs::is_regular_file(m_file, ec);
}

std::string SettingsFile::readText(std::string_view section, std::string_view key) const {
    common::IniDocument doc;
    // Each read parses the whole file again, so it always sees the latest writes.
    if (!readDocument(m_file, doc))
        return {};
    return doc.value(section, key, kMatch).value_or("");
}

int SettingsFile::readInteger(std::string_view section, std::string_view key, int fallback) const {
    common::IniDocument doc;
    if (!readDocument(m_file, doc))
        return fallback;
    return integerOf(doc, section, key, fallback);
}

std::vector<std::string> SettingsFile::readList(std::string_view key, const std::vector<std::string>& fallback) const {
    common::IniDocument doc;
    if (!readDocument(m_file, doc))
        return fallback;
    return listOf(doc, key, fallback);
}

std::string SettingsFile::writeText(std::string_view section, std::string_view key, std::string_view value) const {
    return update(m_file, [&](common::IniDocument& doc) { doc.setValue(section, key, value, kMatch); });
}

TessarineSettings TessarineSettings::load(const fs::path& file, const fs::path& programFolder,
                                          const Environment& env, bool* exists) {
    TessarineSettings s;
    // The location defaults are set before reading, so a missing file still yields usable paths.
    s.skinsPath = defaultSkinsFolder(programFolder, env).string();
    s.demoFileName = defaultPreviewProgram(programFolder).string();
    common::IniDocument doc;
    const bool found = readDocument(file, doc);
    if (exists)
        *exists = found;
    if (!found)
        return s;

    auto text = [&](std::string_view section, std::string_view key, const std::string& fallback) {
        const auto value = doc.value(section, key, kMatch);
        // An empty value counts as missing and keeps the fallback.
        return value && !value->empty() ? *value : fallback;
    };
    s.skinsPath = text("Options", "SkinsPath", s.skinsPath);
    s.outputPath = text("Options", "OutputPath", "");
    // A missing key compares unequal, and the test is case-sensitive, so "true" reads as false.
    s.autoPackSkins = doc.value("Options", "AutoPackSkins", kMatch) == "TRUE";
    s.masterOnly = doc.value("Options", "MasterOnly", kMatch) == "TRUE";
    s.autoSaveChanges = integerOf(doc, "Options", "AutoSaveChanges", s.autoSaveChanges);
    s.hints = integerOf(doc, "Options", "Hints", s.hints);
    s.demoFileName = text("Options", "DemoFileName", s.demoFileName);
    s.preview = doc.value("Options", "Preview", kMatch) == "1";
    s.appScale = optionalIntegerOf(doc, "Options", "AppScale");
    // A negative AppScale is dropped, which leaves the scaling unchanged.
    if (s.appScale && *s.appScale < 0)
        s.appScale.reset();
    s.appSkin = text("Options", "AppSkin", "");
    s.mainFormTop = optionalIntegerOf(doc, "Options", "MainFormTop");
    s.mainFormLeft = optionalIntegerOf(doc, "Options", "MainFormLeft");
    s.defAuthor = text("Options", "DefAuthor", "");
    s.defKVVersion = text("Options", "DefKVVersion", s.defKVVersion);

    s.skinName = text("CurrentWork", "SkinName", "");
    s.lastSection = text("CurrentWork", "LastSection", "");
    s.lastSectPageNdx = integerOf(doc, "CurrentWork", "LastSectPageNdx", s.lastSectPageNdx);
    s.pageNumber = integerOf(doc, "CurrentWork", "PageNumber", s.pageNumber);

    for (int i = 0; i < kSectionListCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Each list keeps its default unless its count in the file is above 0.
        s.lists[index] = listOf(doc, sectionListInfos()[index].key, s.lists[index]);
    }
    s.selectionScale = integerOf(doc, "Selection", "Scale", s.selectionScale);
    return s;
}

std::string TessarineSettings::saveOptions(const fs::path& file) const {
    // Only these keys are set; every other key in the file is kept as it was.
    return update(file, [&](common::IniDocument& doc) {
        doc.setValue("Options", "OutputPath", outputPath, kMatch);
        doc.setValue("Options", "MasterOnly", boolText(masterOnly), kMatch);
        doc.setValue("Options", "AutoPackSkins", boolText(autoPackSkins), kMatch);
        doc.setValue("Options", "AutoSaveChanges", std::to_string(autoSaveChanges), kMatch);
        doc.setValue("Options", "Hints", std::to_string(hints), kMatch);
        doc.setValue("Options", "SkinsPath", skinsPath, kMatch);
        doc.setValue("Options", "DemoFileName", demoFileName, kMatch);
        for (int i = 0; i < kSectionListCount; ++i) {
            const auto index = static_cast<std::size_t>(i);
            setList(doc, sectionListInfos()[index].key, lists[index]);
        }
    });
}

std::string TessarineSettings::saveEndOfRun(const fs::path& file) const {
    return update(file, [&](common::IniDocument& doc) {
        // Any value above 3 is stored as kPlatformScaling, so 5 is written as 6. Optional values
        // that are missing leave their keys in the file untouched.
        if (appScale)
            doc.setValue("Options", "AppScale",
                         std::to_string(isPlatformScaling(*appScale) ? kPlatformScaling : *appScale), kMatch);
        // AppSkin is written even when empty, which stands for the built-in default.
        doc.setValue("Options", "AppSkin", appSkin, kMatch);
        if (mainFormTop)
            doc.setValue("Options", "MainFormTop", std::to_string(*mainFormTop), kMatch);
        if (mainFormLeft)
            doc.setValue("Options", "MainFormLeft", std::to_string(*mainFormLeft), kMatch);
        doc.setValue("Options", "DemoFileName", demoFileName, kMatch);
        doc.setValue("CurrentWork", "LastSection", lastSection, kMatch);
        doc.setValue("CurrentWork", "LastSectPageNdx", std::to_string(lastSectPageNdx), kMatch);
        doc.setValue("CurrentWork", "PageNumber", std::to_string(pageNumber), kMatch);
    });
}

std::vector<std::string> readAllowedFonts(const fs::path& file) {
    std::string bytes;
    std::vector<std::string> families;
    // A read failure, including a missing file, gives an empty list.
    if (!common::readFile(file, bytes).empty())
        return families;
    for (std::string_view line : common::splitLines(bytes))
        if (const auto name = common::trimBlanks(line); !name.empty())
            families.emplace_back(name);
    return families;
}

std::string writeAllowedFonts(const fs::path& file, const std::vector<std::string>& families) {
    std::string text;
    for (const std::string& family : families)
        text += family + "\n";
    return common::writeFileAtomically(file, text);
}

} // namespace skin_editor::settings
