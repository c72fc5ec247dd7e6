#pragma once
// Code symbols for the characters that codes 128..255 stand for in a character set:
// the Latin-1 letters and signs and the Western code page's extra ones.

#include <array>
#include <cstdint>
#include <optional>

#include "font-editor/model/classic_font_table.h"

namespace font_editor::model {

using SymbolColumns = std::array<std::uint8_t, 5>;

// The 5 columns (bit 0 the top row) of U+00A0..U+00FF and of the characters of codes
// 0x80..0x9F of Windows-1252; nullopt for any other character.
std::optional<SymbolColumns> latinSymbol(char32_t character);

// The code symbol table when code c stands for `characters[c]`: codes 0..127 keep
// `table`'s symbols; above them the Cyrillic letters U+0410..U+044F take `table`'s codes
// 192..255, Latin ones their `latinSymbol`, and any other character a hollow box.
ClassicTable characterSymbolTable(const ClassicTable& table, const std::array<char32_t, 256>& characters);

} // namespace font_editor::model
