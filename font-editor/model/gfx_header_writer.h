#pragma once
// Writes the store as a C header in the GFX font layout, fixed to the character.

#include <filesystem>
#include <string>

#include "common/file_io.h"
#include "font-editor/model/font_store.h"
#include "font-editor/model/read_result.h"

namespace font_editor::model {

// The device's glyph table keeps bitmap offsets in 16 bits.
inline constexpr int kMaxDeviceBitmapBytes = 65535;

// The name as it stands in the three C identifiers of a header: characters C does not
// allow become '_', and a leading digit (or an empty name) gets a '_' before it. A
// valid identifier is returned unchanged.
std::string cIdentifier(const std::string& name);

// The whole header text, every line ended by one line feed.
std::string gfxHeaderText(const FontStore& store);

// Writes the header atomically. A font whose bitmap data exceeds what the device
// can address is still written, with a warning.
WriteResult writeGfxHeaderFile(const FontStore& store, const std::filesystem::path& file,
                               common::FileSync sync = common::FileSync::ToDisk);

} // namespace font_editor::model
