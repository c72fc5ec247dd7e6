/*
 * Reads and writes the editor's INI settings: window bounds and state, theme and its two colours,
 * cell size, margin, last folders and up to kMaxRecentFiles recent files. load starts from
 * defaults centred on the screen and replaces each value whose key is present and parses, so a bad
 * entry falls back only for itself. save rereads any existing file and changes only its own keys
 * before writing the whole text back atomically. settingsFile picks the program folder when it is
 * writable, otherwise a per-user configuration folder. Section and key names are matched without
 * regard to case.
 */
#include "font-editor/editing/ferrow_settings.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

#include "common/file_io.h"
#include "common/ini_document.h"
#include "font-editor/editing/canvas_geometry.h"

namespace font_editor::editing {
namespace {

constexpr auto kMatch = common::NameMatch::IgnoreCase;

// Decimal with an optional sign, or "$" / "0x" hexadecimal, the integer forms the
// settings file has always accepted.
std::optional<int> parseInteger(std::string_view text) {
    // One leading sign is allowed before the prefix, so "-$1F" gives -31 and "+0x10" gives 16.
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // A second sign would be accepted by from_chars on a signed type, so it is rejected here;
    // "--5" and "-$-5" both fail.
    if (text.empty() || text.front() == '-')
        return std::nullopt;
    long long value = 0;
    // Parsed into long long so values beyond int are rejected below instead of wrapping; any
    // trailing character also fails.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    if (negative)
        value = -value;
    // The range check comes after the sign, so "-$80000000" still fits as the lowest int.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

int readInteger(const common::IniDocument& doc, std::string_view section, std::string_view key, int fallback) {
    const auto text = doc.value(section, key, kMatch);
    if (!text)
        return fallback;
    // A key that is present but malformed gives the fallback, just like a missing key.
    return parseInteger(*text).value_or(fallback);
}

std::uint32_t readColour(const common::IniDocument& doc, std::string_view key, std::uint32_t fallback) {
    const auto text = doc.value("Color", key, kMatch);
    std::uint32_t colour = 0;
    if (!text || !parseColourSetting(*text, colour))
        return fallback;
    return colour;
}

std::filesystem::path homeFolder() {
    // HOME is taken only when set and non-empty, then the user's password entry, and as a last
    // resort the current folder.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return ".";
}

} // namespace

FerrowSettings FerrowSettings::load(const std::filesystem::path& file, int screenWidth, int screenHeight,
                                    const std::string& programFolder) {
    FerrowSettings s;
    // On a 1920 x 1080 screen the defaults are top 280 and left 700.
    s.top = screenHeight / 2 - 260;
    s.left = screenWidth / 2 - 260;
    s.lastDirOpen = programFolder;
    s.lastDirSave = programFolder;

    std::string bytes;
    if (!common::readFile(file, bytes).empty())
        return s; // a missing or unreadable file gives the defaults, reported nowhere
    const auto doc = common::IniDocument::parse(bytes);

    s.top = readInteger(doc, "Form", "Top", s.top);
    s.left = readInteger(doc, "Form", "Left", s.left);
    s.width = readInteger(doc, "Form", "Width", s.width);
    s.height = readInteger(doc, "Form", "Height", s.height);
    s.state = readInteger(doc, "Form", "State", s.state);
    // A missing Theme key compares unequal, so only a value of exactly "Dark" gives the dark
    // theme; any other value, in any case, means light.
    s.dark = doc.value("Color", "Theme", kMatch) == "Dark";
    s.colorLight = readColour(doc, "ColorLight", s.colorLight);
    s.colorDark = readColour(doc, "ColorDark", s.colorDark);
    // The cell size is forced into 2..20; the margin is taken as read, without a range check.
    s.cellSize = validCellSize(readInteger(doc, "Settings", "Cell size", s.cellSize));
    s.margin = readInteger(doc, "Settings", "Margin gliph", s.margin);
    s.lastDirOpen = doc.value("Settings", "LastDirOpen", kMatch).value_or(s.lastDirOpen);
    s.lastDirSave = doc.value("Settings", "LastDirSave", kMatch).value_or(s.lastDirSave);
    // Keys File1 to FileN are read in order; missing or empty entries are skipped, so the list
    // closes up over gaps.
    for (int k = 1; k <= kMaxRecentFiles; ++k)
        if (auto file = doc.value("Recent", "File" + std::to_string(k), kMatch); file && !file->empty())
            s.recentFiles.push_back(*file);
    return s;
}

void FerrowSettings::addRecentFile(const std::string& file) {
    // An existing entry is moved rather than duplicated: adding B to [A, B, C] gives [B, A, C];
    // the oldest entries beyond the limit are dropped.
    std::erase(recentFiles, file);
    recentFiles.insert(recentFiles.begin(), file);
    if (recentFiles.size() > static_cast<std::size_t>(kMaxRecentFiles))
        recentFiles.resize(kMaxRecentFiles);
}

std::string FerrowSettings::save(const std::filesystem::path& file) const {
    common::IniDocument doc;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        // Keys of other versions live in the same file: never overwrite what was not read.
        std::string bytes;
        if (auto error = common::readFile(file, bytes); !error.empty())
            return error;
        doc = common::IniDocument::parse(bytes);
    } else if (const auto folder = file.parent_path(); !folder.empty()) {
        // A new file's folder is created first, so a first save under the configuration folder
        // does not fail for a missing parent.
        std::filesystem::create_directories(folder, ec);
        if (ec)
            return "Cannot create the folder \"" + folder.string() + "\": " + ec.message();
    }

    // A maximised or minimised window keeps its normal bounds from before in the file.
    if (state == 0) {
        doc.setValue("Form", "Top", std::to_string(top), kMatch);
        doc.setValue("Form", "Left", std::to_string(left), kMatch);
        doc.setValue("Form", "Width", std::to_string(width), kMatch);
        doc.setValue("Form", "Height", std::to_string(height), kMatch);
    }
    doc.setValue("Form", "State", std::to_string(state), kMatch);
    doc.setValue("Color", "Theme", dark ? "Dark" : "Light", kMatch);
    doc.setValue("Color", "ColorLight", colourSetting(colorLight), kMatch);
    doc.setValue("Color", "ColorDark", colourSetting(colorDark), kMatch);
    doc.setValue("Settings", "Cell size", std::to_string(cellSize), kMatch);
    doc.setValue("Settings", "Margin gliph", std::to_string(margin), kMatch);
    doc.setValue("Settings", "LastDirOpen", lastDirOpen, kMatch);
    doc.setValue("Settings", "LastDirSave", lastDirSave, kMatch);
    // Keys past the list's length are removed, so entries from an older, longer list do not come
    // back on the next load.
    for (int k = 1; k <= kMaxRecentFiles; ++k) {
        const std::string key = "File" + std::to_string(k);
        if (k <= static_cast<int>(recentFiles.size()))
            doc.setValue("Recent", key, recentFiles[static_cast<std::size_t>(k - 1)], kMatch);
        else
            doc.removeKey("Recent", key, kMatch);
    }
    // The result is the write's error text, empty on success, the same convention this file
    // applies to readFile.
    return common::writeFileAtomically(file, doc.toText());
}

std::string colourSetting(std::uint32_t colour) {
    char text[16];
    // Always "$" and eight upper-case hex digits: 0xFF8000 is written as "$00FF8000".
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(colour));
    return text;
}

bool parseColourSetting(const std::string& text, std::uint32_t& colour) {
    // "$" followed by one to eight hex digits, which always fits 32 bits; "$" alone, longer texts
    // and texts without the "$" are refused.
    if (text.size() < 2 || text.size() > 9 || text.front() != '$')
        return false;
    std::uint32_t value = 0;
    const char* first = text.data() + 1;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value, 16);
    if (error != std::errc{} || end != last)
        return false;
    // colour is written only on success, so on failure the caller's variable keeps its value.
    colour = value;
    return true;
}

std::filesystem::path settingsFile(const std::filesystem::path& programFolder) {
    std::error_code ec;
    // The program folder is used only if it exists as a directory and this process may write to
    // it; otherwise the file goes to the configuration folder.
    if (!programFolder.empty() && std::filesystem::is_directory(programFolder, ec) &&
        ::access(programFolder.c_str(), W_OK) == 0)
        return programFolder / "Ferrow.ini";

    // Relative values of XDG_CONFIG_HOME are to be ignored.
    std::filesystem::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        config = xdg;
    else
        config = homeFolder() / ".config";
    return config / "Ferrow" / "Ferrow.ini";
}

} // namespace font_editor::editing
