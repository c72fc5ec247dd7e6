#pragma once
// The one strict integer conversion used for every number in font files.

#include <cstdint>
#include <optional>
#include <string_view>

namespace font_editor::model {

// Optional leading spaces, an optional sign, then decimal digits or a hexadecimal
// prefix ("0x", "0X", "$", "x", "X") and hex digits; nothing may follow. Decimal
// values must fit a signed 32-bit integer, hexadecimal ones 32 bits.
std::optional<std::int32_t> strictToInt(std::string_view text);

// strictToInt after dropping spaces and tabs on both sides: tools that pad their
// columns ("{     0,   1 }") write numbers with blanks before a closing brace.
std::optional<std::int32_t> paddedToInt(std::string_view text);

} // namespace font_editor::model
