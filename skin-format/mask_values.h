#pragma once
// Mask values: the text form of a section image, its earlier forms and its
// fixed-position canonical form beginning with "&".

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace skin_format {

// What a mask image is used for; stored as one digit.
enum class TkvImgType : std::uint8_t {
    itisaBorder = 0,
    itisaTexture = 1,
    itisaGlyph = 2,
    itisaGlow = 3,
    itisaPngGlyph = 4,
};

// Characters before the file name of a canonical value.
inline constexpr std::size_t kCanonicalMaskLength = 44;

// Converts any accepted mask value to the canonical form; "&" values are returned
// unchanged. Numeric fields of the earlier forms that are missing, not unsigned
// decimal numbers, or too large for their width are written as zeros, so the
// result always has its fixed positions. Letter case is kept.
std::string NormalizeMaskValue(std::string_view value);

// The upper-cased value starts with "!", "&", "@", "^" or "~", or contains ".JPG"
// or ".BMP".
bool IsMaskValue(std::string_view value);

// A key holds a mask when its value is one and the key is no scale variant.
bool isMaskKey(std::string_view key, std::string_view value);

// One mask value read from its canonical positions.
struct CanonicalMask {
    int Left = 0;
    int Top = 0;
    int Right = 0; // exclusive
    int Bottom = 0; // exclusive
    int WL = 0;
    int WT = 0;
    int WR = 0;
    int WB = 0;
    int ImageCount = 0; // 0: one state with borders computed automatically
    int MaskType = 0;
    TkvImgType ImgType = TkvImgType::itisaBorder;
    int DrawMode = 0;
    std::string FileName; // empty: the master image

    bool operator==(const CanonicalMask&) const = default;
};

// As the loader reads a value: upper-cased, normalized, then read by position.
CanonicalMask parseMaskValue(std::string_view value);

// Reads the positions of a canonical value as they stand. A field that is cut
// short keeps its present digits; a field that is missing or holds anything but
// digits reads as 0; an ImgType digit above 4 reads as itisaPngGlyph.
CanonicalMask readCanonicalMask(std::string_view canonical);

// The canonical text, numbers left-padded with "0". Nothing when a number is
// negative or too wide for its field (a border above 9999, more than 9 states,
// a draw mode above 99) or the file name holds a control character.
std::optional<std::string> writeCanonicalMask(const CanonicalMask& mask);

} // namespace skin_format
