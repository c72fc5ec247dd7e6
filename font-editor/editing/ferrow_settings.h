#pragma once
// The font editor's settings file Ferrow.ini: window bounds, theme, grid and folders.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace font_editor::editing {

struct FerrowSettings {
    int top = 0;
    int left = 0;
    int width = 525;
    int height = 515;
    int state = 0;              // 0 normal, 1 minimised, 2 maximised
    bool dark = false;          // Color/Theme is exactly "Dark"
    std::uint32_t colorLight = 0xB9BCBF; // 0x00BBGGRR
    std::uint32_t colorDark = 0x565859;
    int cellSize = 9;           // validated on load: outside 2..20 becomes 10
    int margin = 9;             // read and written back only
    std::string lastDirOpen;    // default: the program folder
    std::string lastDirSave;
    // The fonts opened or saved last, newest first, at most kMaxRecentFiles ([Recent]
    // File1..File8).
    std::vector<std::string> recentFiles;
    static constexpr int kMaxRecentFiles = 8;

    // `file` becomes the newest recent file; an older entry of it goes.
    void addRecentFile(const std::string& file);

    // Missing file or keys give the defaults; the window's default place is 260 pixels
    // left of and above the screen centre.
    static FerrowSettings load(const std::filesystem::path& file, int screenWidth, int screenHeight,
                               const std::string& programFolder);
    // Writes every key (Top/Left/Width/Height only when `state` is 0, keeping the file's
    // old bounds otherwise), keeping other keys of the file. Returns an error text or "".
    std::string save(const std::filesystem::path& file) const;
};

// "$" and eight hex digits of 0x00BBGGRR; reading takes "$" with up to eight digits.
std::string colourSetting(std::uint32_t colour);
bool parseColourSetting(const std::string& text, std::uint32_t& colour);

// Beside the program when that folder is writable, else $XDG_CONFIG_HOME/Ferrow/.
std::filesystem::path settingsFile(const std::filesystem::path& programFolder);

} // namespace font_editor::editing
