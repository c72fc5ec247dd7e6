#pragma once
// The skin every Qt program wears through the style plugin: a small INI file in the
// user's configuration folder naming the skin (a built-in skin's name, a skin folder or a
// packed file) and the density its pieces are painted at.

#include <filesystem>
#include <string>

#include "skin-format/skin_manager.h"

namespace skin_controls {

// The density the pieces are painted at: the painter's own (each screen's), or one fixed
// density step for every window.
enum class StyleDensity { Auto, Ppi96, Ppi120, Ppi144, Ppi192 };

struct StyleConfig {
    std::string skin; // empty: the built-in skin
    StyleDensity density = StyleDensity::Auto;

    bool operator==(const StyleConfig&) const = default;
};

// The fixed pixels per inch of a density, 0 for Auto.
int densityPpiOf(StyleDensity density);
// "auto", "96", "120", "144", "192".
const char* densityName(StyleDensity density);
// The density of such a name (case ignored, "100%".."200%" accepted too); false when unknown.
bool parseDensity(const std::string& text, StyleDensity& density);

// $XDG_CONFIG_HOME/Kelvane/style.ini; ~/.config when the value is empty or relative.
std::filesystem::path styleConfigPath(const std::string& xdgConfigHome, const std::string& home);
// The same from the process's environment.
std::filesystem::path styleConfigPath();

struct StyleConfigRead {
    StyleConfig config;  // the defaults when the file is missing or damaged
    std::string error;   // names the file and what is wrong; empty when read or missing
};

// A missing file is no error: nothing set. A failed read leaves the defaults.
StyleConfigRead readStyleConfig(const std::filesystem::path& file);
StyleConfigRead parseStyleConfig(const std::string& text, const std::filesystem::path& file);

// Writes the file atomically (keeping other lines of an existing one), creating its folder;
// an empty skin removes the setting. Returns an error naming the file, or empty.
std::string writeStyleConfig(const std::filesystem::path& file, const StyleConfig& config);

// Where the skin manager finds a skin: its skins folder and name.
struct SkinChoice {
    std::string directory; // ends with a separator
    std::string name;
    std::string error;     // names the skin and what is wrong
    bool builtIn = false;
    bool packed = false;   // the packed file, even beside a folder of the same name
};

// A built-in skin's name (empty: the first built-in skin), else a folder holding
// Options.dat, else an .asz file.
SkinChoice chooseSkin(const std::string& skin, const skin_format::InternalSkins& builtIn);

// The text stored for a skin named on a command line: a built-in skin by its name, a
// folder or packed file by its absolute path; `error` set when it is none of those.
std::string storedSkinName(const std::string& skin, const skin_format::InternalSkins& builtIn, std::string& error);

} // namespace skin_controls
