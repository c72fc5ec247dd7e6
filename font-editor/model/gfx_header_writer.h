#pragma once
// Writes the store as a C header in the GFX font layout, fixed to the character.

#include <filesystem>
#include <string>

#include "font-editor/model/font_store.h"
#include "font-editor/model/read_result.h"

namespace font_editor::model {

// The device's glyph table keeps bitmap offsets in 16 bits.
inline constexpr int kMaxDeviceBitmapBytes = 65535;

// The whole header text, every line ended by one line feed.
std::string gfxHeaderText(const FontStore& store);

// Writes the header atomically. A font whose bitmap data exceeds what the device
// can address is still written, with a warning.
WriteResult writeGfxHeaderFile(const FontStore& store, const std::filesystem::path& file);

} // namespace font_editor::model
