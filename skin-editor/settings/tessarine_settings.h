#pragma once
// The skin editor's settings file Tessarine.ini, its favourite fonts file and where both live.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skin_editor::settings {

inline constexpr const char* kSettingsFileName = "Tessarine.ini";
inline constexpr const char* kAllowedFontsFileName = "AllowedFonts.lst";

// --- where the files live -------------------------------------------------------------

// The environment values the location rule reads; `current()` takes them from the process.
struct Environment {
    std::string xdgConfigHome;
    std::string xdgDataHome;
    std::string home;
    static Environment current();
};

// The program folder when it is writable, else $XDG_CONFIG_HOME/Tessarine (a relative or
// empty XDG value counts as unset: ~/.config).
std::filesystem::path settingsFolder(const std::filesystem::path& programFolder, bool programFolderWritable,
                                     const Environment& env);
// The same, asking the file system whether the program folder is writable.
std::filesystem::path settingsFolder(const std::filesystem::path& programFolder, const Environment& env);

// The program folder's "Skins" when the program folder is writable, else
// $XDG_DATA_HOME/Tessarine/Skins (~/.local/share when unset).
std::filesystem::path defaultSkinsFolder(const std::filesystem::path& programFolder, bool programFolderWritable,
                                         const Environment& env);
std::filesystem::path defaultSkinsFolder(const std::filesystem::path& programFolder, const Environment& env);

bool folderWritable(const std::filesystem::path& folder);

// --- the seven section lists ------------------------------------------------------------

enum SectionList {
    slGlyph,
    slOuter,
    slGlow,
    slTextEffects,
    slForm,
    slCornerImg,
    slTrackBar,
};
inline constexpr int kSectionListCount = 7;

struct SectionListInfo {
    const char* key;     // stored as key + "Count" and key + "Item" + i in [Editor]
    const char* caption; // the list's caption in the options dialog
    std::vector<std::string> defaults;
};
const std::array<SectionListInfo, kSectionListCount>& sectionListInfos();

using SectionLists = std::array<std::vector<std::string>, kSectionListCount>;
SectionLists defaultSectionLists();

// Exact, case-sensitive membership, as the section pages compare names.
bool listContains(const std::vector<std::string>& list, std::string_view section);

// A list as typed in the dialog: one name per line, trimmed, upper case, blank lines dropped.
std::vector<std::string> sectionListFromText(std::string_view text);
std::string sectionListToText(const std::vector<std::string>& list);

// --- the settings file --------------------------------------------------------------------

// Key by key access to the file; every write reads the file, changes it and writes it back
// at once (atomically), keeping every other key and the order of the lines.
class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path file) : m_file(std::move(file)) {}

    const std::filesystem::path& path() const { return m_file; }
    bool exists() const;

    // Empty when the file or key is missing.
    std::string readText(std::string_view section, std::string_view key) const;
    // `fallback` when missing or empty, -1 when not a number.
    int readInteger(std::string_view section, std::string_view key, int fallback) const;
    // A list of section [Editor]: `fallback` when its count is missing or not above 0.
    std::vector<std::string> readList(std::string_view key, const std::vector<std::string>& fallback) const;

    // Returns an error text, empty on success.
    std::string writeText(std::string_view section, std::string_view key, std::string_view value) const;
    std::string writeInteger(std::string_view section, std::string_view key, int value) const {
        return writeText(section, key, std::to_string(value));
    }

private:
    std::filesystem::path m_file;
};

// Every key of Tessarine.ini, typed, with its default.
struct TessarineSettings {
    // The editor's own scaling: 0..3 for 100/125/150/200 %, or the platform's own.
    static constexpr int kPlatformScaling = 6; // written for the platform's scaling
    static bool isPlatformScaling(int appScale) { return appScale > 3; }

    // [Options]
    std::string skinsPath;     // default: the default skins folder
    std::string outputPath;
    bool autoPackSkins = false; // exactly "TRUE"
    bool masterOnly = false;    // exactly "TRUE"
    int autoSaveChanges = 0;    // 0 none, 1 before closing, 2 after each change; -1 not a number
    int hints = 1;              // 0 none, 1 tooltips, 2 status bar; -1 not a number
    std::string demoFileName;   // default: the preview program beside the editor
    bool preview = false;       // exactly "1"
    std::optional<int> appScale; // missing: leave the scaling unchanged
    std::string appSkin;         // empty: the built-in default
    std::optional<int> mainFormTop, mainFormLeft; // missing: as designed
    std::string defAuthor;
    std::string defKVVersion = "10"; // "10" when empty
    // [CurrentWork]
    std::string skinName;
    std::string lastSection;
    int lastSectPageNdx = -1; // -1 also for a non-number
    int pageNumber = 0;       // -1 for a non-number
    // [Editor]
    SectionLists lists = defaultSectionLists();
    // [Selection]
    int selectionScale = 4;

    // The file's values over the defaults; `programFolder` gives the default skins
    // folder and preview program. A missing file gives the defaults and `exists` false.
    static TessarineSettings load(const std::filesystem::path& file, const std::filesystem::path& programFolder,
                                  const Environment& env, bool* exists = nullptr);

    // The pass of the options dialog's closing: OutputPath, MasterOnly, AutoPackSkins,
    // AutoSaveChanges, Hints, SkinsPath, DemoFileName and the seven lists.
    std::string saveOptions(const std::filesystem::path& file) const;
    // The pass at the end of the run: AppScale, AppSkin, MainFormTop, MainFormLeft,
    // DemoFileName, LastSection, LastSectPageNdx, PageNumber.
    std::string saveEndOfRun(const std::filesystem::path& file) const;
};

// The preview program's default: "quirrel" in the program folder.
std::filesystem::path defaultPreviewProgram(const std::filesystem::path& programFolder);

// --- favourite fonts ---------------------------------------------------------------------

// One family per line; blank lines are skipped. A missing file gives an empty list.
std::vector<std::string> readAllowedFonts(const std::filesystem::path& file);
std::string writeAllowedFonts(const std::filesystem::path& file, const std::vector<std::string>& families);

} // namespace skin_editor::settings
