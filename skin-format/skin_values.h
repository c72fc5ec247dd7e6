#pragma once
// Reading the values of a skin description file as integers, colours, booleans,
// version numbers and text, and the colour conventions they follow.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "skin-format/skin_document.h"

namespace skin_format {

// Colours are 0x00BBGGRR (red in the low byte); alpha colours add the opacity in the top byte.
inline constexpr std::int32_t kColourNotSet = -1; // the inherited or derived value applies
inline constexpr std::int32_t kColourTransparent = 16711935; // magenta; "no colour" in borders
inline constexpr std::int32_t kColourBlack = 0x000000;
inline constexpr std::int32_t kColourWhite = 0xFFFFFF;

constexpr std::int32_t rgbColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return std::int32_t(red) | (std::int32_t(green) << 8) | (std::int32_t(blue) << 16);
}

// A system colour is any negative value but -1: top byte 0xFF, its number in the low byte.
constexpr bool isSystemColour(std::int32_t colour) {
    return colour < 0 && colour != kColourNotSet;
}
constexpr int systemColourNumber(std::int32_t colour) {
    return colour & 0xFF;
}
constexpr std::int32_t systemColourValue(int number) {
    return std::int32_t(0xFF000000u | std::uint32_t(number & 0xFF));
}

// The colour bytes of `colour` with `opacity` in the top byte.
constexpr std::uint32_t withOpacity(std::int32_t colour, std::uint8_t opacity) {
    return (std::uint32_t(colour) & 0x00FFFFFFu) | (std::uint32_t(opacity) << 24);
}

// Per colour byte (a*k + b*(255-k)) div 256; the top byte of `a` is kept. `k` is clamped to 0..255.
std::int32_t mix(std::int32_t a, std::int32_t b, int k);

// Optional "-", then decimal digits, or hexadecimal digits after "$" or "0x". Decimal values
// outside the signed 32-bit range fail; hexadecimal up to 8 digits gives the bit pattern.
std::optional<std::int32_t> parseInteger(std::string_view text);
// The same syntax parsed as a 64-bit number of which the low 32 bits are kept.
std::optional<std::uint32_t> parseIntegerLow32(std::string_view text);
// Optional "-", digits, optional "." and digits; "." whatever the locale.
std::optional<double> parseVersionNumber(std::string_view text);
// "TRUE" and "1" exactly.
bool parseBoolean(std::string_view text);

// The six button-colour keys of GLOBALINFO, which hold opaque alpha colours above 2^31.
bool isButtonColourKey(std::string_view section, std::string_view key);

// The value of `key` of `section` read as readInteger reads it; nullopt when not a number.
std::optional<std::int32_t> parseIntegerValue(std::string_view section, std::string_view key,
                                              std::string_view text);

// Integer or colour. Absent, empty or not a number gives `fallback`. The button-colour keys are
// parsed as 64-bit and their low 32 bits returned as a signed value.
std::int32_t readInteger(const SkinDocument& doc, std::string_view section, std::string_view key,
                         std::int32_t fallback);
// Like readInteger, but nullopt where readInteger gives its fallback.
std::optional<std::int32_t> readIntegerIfValid(const SkinDocument& doc, std::string_view section,
                                               std::string_view key);
inline std::int32_t readColour(const SkinDocument& doc, std::string_view section,
                               std::string_view key, std::int32_t fallback) {
    return readInteger(doc, section, key, fallback);
}
// An alpha colour (0xAABBGGRR), read as readInteger reads it.
std::uint32_t readAlphaColour(const SkinDocument& doc, std::string_view section,
                              std::string_view key, std::uint32_t fallback);
// Absent gives `fallback`; present, only "TRUE" and "1" are true.
bool readBoolean(const SkinDocument& doc, std::string_view section, std::string_view key,
                 bool fallback);
// A number with fraction (only VERSION); absent or unreadable gives `fallback`.
double readVersionNumber(const SkinDocument& doc, std::string_view section, std::string_view key,
                         double fallback);
// Text and file names as written; absent gives `fallback`.
std::string readText(const SkinDocument& doc, std::string_view section, std::string_view key,
                     std::string_view fallback = {});
inline std::string readFileName(const SkinDocument& doc, std::string_view section,
                                std::string_view key, std::string_view fallback = {}) {
    return readText(doc, section, key, fallback);
}

} // namespace skin_format
