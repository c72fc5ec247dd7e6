#pragma once
#include <array>
#include <cstdint>
namespace font_editor::model {
// One 5-column character per code; bit 0 of a column is the top row.
using ClassicTable = std::array<std::uint8_t, 1280>;
// The table built into the program, used until a glcdfont.c beside the program replaces it.
const ClassicTable& builtinClassicFontTable();
} // namespace font_editor::model
