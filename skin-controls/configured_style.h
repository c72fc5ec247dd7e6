#pragma once
// The skinned style as the style plugin hands it to any Qt program: the skin and density of
// the user's style configuration, the built-in skin when nothing is set or the skin cannot
// be loaded.

#include <filesystem>
#include <string>

#include "skin-controls/core/style_config.h"

namespace skin_controls {

class SkinStyle;

// The skin worn when the configuration names none or names one that cannot be loaded.
inline constexpr const char* kFallbackSkin = "Daylight";

// Dresses `style` in the configured skin. Returns empty, or the one warning line for the
// user naming the file and the reason when the built-in skin was worn instead.
std::string wearConfiguredSkin(SkinStyle& style, const StyleConfigRead& read, const std::filesystem::path& file);

// A new skinned style wearing the skin of the configuration file (by default the user's);
// a warning goes to standard error once.
SkinStyle* createConfiguredStyle(const std::filesystem::path& file = styleConfigPath());

} // namespace skin_controls
