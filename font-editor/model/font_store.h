#pragma once
// The one in-memory font of the editor: font record, 256 glyph records, canvases.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "font-editor/model/classic_font_table.h"

namespace font_editor::model {

// The font-level record; the store holds one and the dialogs edit a second one.
struct TGFXfont {
    std::string name = "New";
    std::uint8_t first = 32;
    std::uint8_t last = 255;
    std::uint8_t width = 5;
    std::uint8_t height = 8;
    std::uint8_t yAdvance = 10;

    bool operator==(const TGFXfont&) const = default;
};

inline constexpr int kGlyphBitsSize = 1251;
inline constexpr int kGlyphRecordSize = 1262;
inline constexpr int kMaxGlyphSide = 100;
inline constexpr int kGlyphCount = 256;

// One glyph: metrics and pixels packed row-major, most significant bit first.
struct GlyphRecord {
    std::uint8_t width = 0;
    std::uint8_t height = 0;
    std::uint8_t xAdvance = 0;
    std::int32_t xOffset = 0;
    std::int32_t yOffset = 0;
    std::array<std::uint8_t, kGlyphBitsSize> bits{};

    bool operator==(const GlyphRecord&) const = default;

    // The 1262-byte little-endian layout, also the clipboard payload.
    std::array<std::uint8_t, kGlyphRecordSize> toBytes() const;
    // Nullopt unless exactly 1262 bytes are given.
    static std::optional<GlyphRecord> fromBytes(std::string_view bytes);
};

// Bitmap bytes a glyph of that size uses: ceiling(width * height / 8).
constexpr int byteCount(int width, int height) {
    if (width <= 0 || height <= 0)
        return 0;
    return (width * height) / 8 + ((width * height) % 8 != 0 ? 1 : 0);
}

inline constexpr std::uint8_t kInk = 0;
inline constexpr std::uint8_t kPaper = 255;

// A 100 x 100 image with one byte a pixel: 0 ink, 255 paper.
class Canvas {
public:
    static constexpr int kSide = 100;

    constexpr Canvas() { fillWithPaper(); }
    constexpr void fillWithPaper() { m_pixels.fill(kPaper); }

    std::uint8_t pixel(int x, int y) const { return m_pixels[index(x, y)]; }
    void setPixel(int x, int y, std::uint8_t value) { m_pixels[index(x, y)] = value; }
    bool isInk(int x, int y) const { return pixel(x, y) == kInk; }

    bool operator==(const Canvas&) const = default;

private:
    static constexpr std::size_t index(int x, int y) {
        return static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x);
    }
    std::array<std::uint8_t, kSide * kSide> m_pixels{};
};

// Writes a record's pixels into the top-left width x height block of a canvas: ink as 0,
// no ink as 255; the rest of the canvas is left as it is.
void unpackGlyph(const GlyphRecord& glyph, Canvas& canvas);
// Reads the top-left width x height block of a canvas into the record's bits, using the
// record's current size; trailing bits of the last byte become 0.
void packGlyph(GlyphRecord& glyph, const Canvas& canvas);

enum class FontKind { None = 0, Header = 1, Classic = 2, PictureGlyph = 3 };

// The font store with the canvases the tools draw on. Opening, importing or
// creating a font overwrites it in place.
class FontStore {
public:
    // Constant: a store in static storage needs no code at start (see ferrow-cli's imports).
    constexpr FontStore() = default;

    TGFXfont font;
    std::array<GlyphRecord, kGlyphCount> glyphs{};
    std::uint8_t currentGlyph = 0;
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    FontKind kind = FontKind::None;

    Canvas workCanvas;
    Canvas previewCanvas;
    Canvas selectionCanvas;

    // The table of the classic font file last read, or converted for the last save.
    ClassicTable classicFileTable{};

    GlyphRecord& glyph(std::uint8_t code) { return glyphs[code]; }
    const GlyphRecord& glyph(std::uint8_t code) const { return glyphs[code]; }
    GlyphRecord& current() { return glyphs[currentGlyph]; }

    // True when `code` lies in first..last.
    bool inRange(int code) const { return code >= font.first && code <= font.last; }

    // Writes the glyph's pixels into the top-left block of the work canvas; the
    // rest of the canvas is left as it is.
    void unpack(std::uint8_t code) { unpackInto(code, workCanvas); }
    void unpackInto(std::uint8_t code, Canvas& canvas) const;
    // Reads the top-left block of the work canvas into the glyph's bits using the
    // record's current size; trailing bits of the last byte become 0.
    void pack(std::uint8_t code) { packFrom(code, workCanvas); }
    void packFrom(std::uint8_t code, const Canvas& canvas);
    // Copies the current glyph's metrics to `code` and clears all its bits.
    void blankFromCurrent(std::uint8_t code);

    // Sum of the byte counts of first..last: the bitmap bytes a header holds.
    int bitmapBytes() const;
    // Number of codes in first..last (0 when last < first).
    int glyphCount() const { return font.last >= font.first ? font.last - font.first + 1 : 0; }
};

} // namespace font_editor::model
