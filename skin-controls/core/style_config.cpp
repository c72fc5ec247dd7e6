/*
 * Reads, writes and interprets the style settings file, whose Style section holds the skin and the
 * density. The path comes from XDG_CONFIG_HOME or the home folder. Reading treats a missing file
 * as defaults, and writing edits the parsed document so the other contents of an existing file
 * survive. chooseSkin turns the stored skin text into the folder and name the skin manager loads.
 * It tries built-in names first, then folders holding Options.dat, then .asz files. storedSkinName
 * runs the same checks and then normalises what a command line names into the text that is stored.
 */
#include "skin-controls/core/style_config.h"

#include <algorithm>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include "common/file_io.h"
#include "common/ini_document.h"
#include "skin-format/skin_files.h"

namespace skin_controls {
namespace fs = std::filesystem;

namespace {

constexpr const char* kSection = "Style";
constexpr const char* kSkinKey = "Skin";
constexpr const char* kDensityKey = "Density";
// Section and key names are matched ignoring case, so a hand-edited "style" or "skin" is found,
// and writing updates that same key instead of adding a second one.
constexpr auto kMatch = common::NameMatch::IgnoreCase;

// A folder that can never hold a skin: the manager then falls back to its built-in skins.
constexpr const char* kNoFolder = "/proc/kelvane-built-in-skins/";

// Example: "/skins/Blue" gives "/skins/"; the separator is added only when it is missing.
std::string folderOf(const fs::path& path) {
    std::string folder = path.parent_path().string();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

std::string lower(std::string text) {
    // Each byte passes through unsigned char, because tolower is undefined for negative values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Names are compared exactly, case included.
bool isBuiltIn(const std::string& skin, const skin_format::InternalSkins& builtIn) {
    return std::any_of(builtIn.skins.begin(), builtIn.skins.end(),
                       [&](const skin_format::InternalSkin& s) { return s.name == skin; });
}

} // namespace

int densityPpiOf(StyleDensity density) {
    switch (density) {
    case StyleDensity::Ppi96: return 96;
    case StyleDensity::Ppi120: return 120;
    case StyleDensity::Ppi144: return 144;
    case StyleDensity::Ppi192: return 192;
    // Auto, and any value outside the enumerators, has no fixed density.
    default: return 0;
    }
}

const char* densityName(StyleDensity density) {
    switch (density) {
    case StyleDensity::Ppi96: return "96";
    case StyleDensity::Ppi120: return "120";
    case StyleDensity::Ppi144: return "144";
    case StyleDensity::Ppi192: return "192";
    default: return "auto";
    }
}

bool parseDensity(const std::string& text, StyleDensity& density) {
    // The text is trimmed and lowered first, so " 125% " and "AUTO" both match. An empty value
    // means Auto, so a missing Density key is no error.
    const std::string name = lower(std::string(common::trimBlanks(text)));
    static const std::pair<const char*, StyleDensity> names[] = {
        {"", StyleDensity::Auto},        {"auto", StyleDensity::Auto},    {"96", StyleDensity::Ppi96},
        {"100%", StyleDensity::Ppi96},   {"120", StyleDensity::Ppi120},   {"125%", StyleDensity::Ppi120},
        {"144", StyleDensity::Ppi144},   {"150%", StyleDensity::Ppi144},  {"192", StyleDensity::Ppi192},
        {"200%", StyleDensity::Ppi192},
    };
    for (const auto& [n, d] : names)
        if (name == n) {
            density = d;
            return true;
        }
    return false;
}

fs::path styleConfigPath(const std::string& xdgConfigHome, const std::string& home) {
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules require.
    const fs::path config = !xdgConfigHome.empty() && xdgConfigHome.front() == '/' ? fs::path(xdgConfigHome)
                                                                                    : fs::path(home) / ".config";
    return config / "Kelvane" / "style.ini";
}

fs::path styleConfigPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string home;
    // When HOME is unset or empty, the password database entry of the real user id supplies the
    // home folder; if both fail, home stays empty.
    if (const char* h = std::getenv("HOME"); h && *h)
        home = h;
    else if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        home = entry->pw_dir;
    return styleConfigPath(xdg ? xdg : "", home);
}

StyleConfigRead parseStyleConfig(const std::string& text, const fs::path& file) {
    StyleConfigRead read;
    const common::IniDocument doc = common::IniDocument::parse(text);
    StyleConfig config;
    // A missing Skin key reads as empty, which chooseSkin takes to mean the first built-in skin.
    config.skin = std::string(common::trimBlanks(doc.value(kSection, kSkinKey, kMatch).value_or("")));
    const std::string density = doc.value(kSection, kDensityKey, kMatch).value_or("");
    // An unknown density rejects the whole file: read.config stays at its defaults even when the
    // skin value was fine.
    if (!parseDensity(density, config.density)) {
        read.error = "\"" + file.string() + "\": unknown density \"" + density + "\" (auto, 96, 120, 144 or 192)";
        return read;
    }
    read.config = config;
    return read;
}

StyleConfigRead readStyleConfig(const fs::path& file) {
    std::error_code ec;
    // symlink_status counts a dangling link as existing, so its read failure is reported rather
    // than treated as a missing file. If the status itself fails, the file is treated as missing.
    if (!fs::exists(fs::symlink_status(file, ec)))
        return {};
    std::string bytes;
    if (std::string error = common::readFile(file, bytes); !error.empty()) {
        StyleConfigRead read;
        read.error = std::move(error);
        return read;
    }
    return parseStyleConfig(bytes, file);
}

std::string writeStyleConfig(const fs::path& file, const StyleConfig& config) {
    std::string bytes;
    std::error_code ec;
    // When an existing file cannot be read, nothing is written, so its other contents are not
    // lost.
    if (fs::exists(fs::symlink_status(file, ec)))
        if (std::string error = common::readFile(file, bytes); !error.empty())
            return error;
    common::IniDocument doc = common::IniDocument::parse(bytes);
    if (config.skin.empty())
        doc.removeKey(kSection, kSkinKey, kMatch);
    else
        doc.setValue(kSection, kSkinKey, config.skin, kMatch);
    // The density is always written, and Auto is stored as "auto".
    doc.setValue(kSection, kDensityKey, densityName(config.density), kMatch);
    fs::create_directories(file.parent_path(), ec);
    if (ec)
        return "cannot create the folder \"" + file.parent_path().string() + "\": " + ec.message();
    return common::writeFileAtomically(file, doc.toText());
}

SkinChoice chooseSkin(const std::string& skin, const skin_format::InternalSkins& builtIn) {
    SkinChoice choice;
    // An empty name picks the first built-in skin; with no built-in skins the name stays empty.
    // Built-in skins point the manager at the folder that can hold no skin.
    if (skin.empty() || isBuiltIn(skin, builtIn)) {
        choice.directory = kNoFolder;
        choice.name = skin.empty() && !builtIn.skins.empty() ? builtIn.skins.front().name : skin;
        choice.builtIn = true;
        return choice;
    }
    std::error_code ec;
    fs::path path = fs::absolute(skin, ec);
    // Example: "/skins/Blue/" has an empty filename, so this strips it to "/skins/Blue". The loop
    // stops at the root.
    while (path.has_filename() == false && path.has_parent_path() && path != path.root_path())
        path = path.parent_path(); // "folder/" names the folder
    if (fs::is_directory(path, ec)) {
        if (!skin_format::findSkinFile(path.string() + "/", "Options.dat")) {
            choice.error = "\"" + skin + "\" is no skin folder: it holds no Options.dat";
            return choice;
        }
        choice.directory = folderOf(path);
        choice.name = path.filename().string();
        return choice;
    }
    if (fs::is_regular_file(path, ec)) {
        // The extension is lowered before comparing, so "Blue.ASZ" is accepted and its stem "Blue"
        // becomes the name.
        if (lower(path.extension().string()) != ".asz") {
            choice.error = "\"" + skin + "\" is no packed skin: its name does not end in .asz";
            return choice;
        }
        choice.directory = folderOf(path);
        choice.name = path.stem().string();
        choice.packed = true;
        return choice;
    }
    // Also reached when the path does not exist or its status cannot be read.
    choice.error = "\"" + skin + "\" is neither a built-in skin, a skin folder nor a packed skin file";
    return choice;
}

std::string storedSkinName(const std::string& skin, const skin_format::InternalSkins& builtIn, std::string& error) {
    const SkinChoice choice = chooseSkin(skin, builtIn);
    error = choice.error;
    if (!error.empty())
        return {};
    if (choice.builtIn)
        return choice.name;
    std::error_code ec;
    // lexically_normal folds "." and ".." without touching the disk. Example: "./a/../Blue/" run
    // from "/home/u" becomes "/home/u/Blue/", and the loop below trims it to "/home/u/Blue". The
    // size check keeps a lone "/" intact.
    fs::path path = fs::absolute(skin, ec).lexically_normal();
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

} // namespace skin_controls
