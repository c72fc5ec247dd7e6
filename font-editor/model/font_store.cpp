/*
 * Converts glyph records to and from their 1262-byte little-endian form and between their packed
 * bits and a canvas, and holds the store's few glyph operations. packGlyph and unpackGlyph share
 * one layout: pixel k = row * width + column sits in bit 7 - k % 8 of byte k / 8, and both bound
 * their loops by the canvas and the bits array whatever sizes a record carries.
 */
#include "font-editor/model/font_store.h"

#include <algorithm>
#include <cstring>

namespace font_editor::model {
namespace {

// Least significant byte first, two's complement: -7 becomes F9 FF FF FF.
void putInt32(std::uint8_t* out, std::int32_t value) {
    auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

std::int32_t getInt32(const unsigned char* in) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

// Glyph sizes are kept at most 100 x 100, but records come from files and the
// clipboard: never walk past the canvas or the bits whatever they say.
int clampedSide(int side) { return std::min(side, Canvas::kSide); }

} // namespace

std::array<std::uint8_t, kGlyphRecordSize> GlyphRecord::toBytes() const {
    std::array<std::uint8_t, kGlyphRecordSize> out{};
    // Width, height and xAdvance fill bytes 0..2, xOffset 3..6, yOffset 7..10, and the 1251 bitmap
    // bytes 11..1261.
    out[0] = width;
    out[1] = height;
    out[2] = xAdvance;
    putInt32(&out[3], xOffset);
    putInt32(&out[7], yOffset);
    std::memcpy(&out[11], bits.data(), bits.size());
    return out;
}

std::optional<GlyphRecord> GlyphRecord::fromBytes(std::string_view bytes) {
    if (bytes.size() != kGlyphRecordSize)
        return std::nullopt;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    GlyphRecord g;
    g.width = in[0];
    g.height = in[1];
    g.xAdvance = in[2];
    g.xOffset = getInt32(in + 3);
    g.yOffset = getInt32(in + 7);
    std::memcpy(g.bits.data(), in + 11, g.bits.size());
    return g;
}

void FontStore::unpackInto(std::uint8_t code, Canvas& canvas) const { unpackGlyph(glyphs[code], canvas); }
void FontStore::packFrom(std::uint8_t code, const Canvas& canvas) { packGlyph(glyphs[code], canvas); }

void unpackGlyph(const GlyphRecord& g, Canvas& canvas) {
    const int w = clampedSide(g.width);
    const int h = clampedSide(g.height);
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            // The stride is the record's own width, not the clamped one, so rows stay aligned with
            // the packed bits; for width 5, pixel (2, 1) is k = 7, the lowest bit of byte 0.
            const int k = r * g.width + c;
            // Bits past the array read as paper.
            const bool ink = k / 8 < kGlyphBitsSize &&
                             ((g.bits[static_cast<std::size_t>(k / 8)] >> (7 - k % 8)) & 1);
            canvas.setPixel(c, r, ink ? kInk : kPaper);
        }
    }
}

void packGlyph(GlyphRecord& g, const Canvas& canvas) {
    // A 5 x 8 glyph packs into 5 bytes; bytes after count keep their old values.
    const int count = std::min(byteCount(g.width, g.height), kGlyphBitsSize);
    const int pixels = g.width * g.height;
    for (int b = 0; b < count; ++b) {
        std::uint8_t byte = 0;
        for (int i = 0; i < 8; ++i) {
            const int k = 8 * b + i;
            bool ink = false;
            // Bits past the last pixel fill the final byte with 0, and pixels beyond the canvas
            // count as paper.
            if (k < pixels) {
                const int r = k / g.width;
                const int c = k % g.width;
                ink = r < Canvas::kSide && c < Canvas::kSide && canvas.isInk(c, r);
            }
            byte = static_cast<std::uint8_t>((byte << 1) | (ink ? 1 : 0));
        }
        g.bits[static_cast<std::size_t>(b)] = byte;
    }
}

void FontStore::blankFromCurrent(std::uint8_t code) {
    // When code is the current glyph, from and to are one record, so its metrics stay and only its
    // bits are cleared.
    const GlyphRecord& from = glyphs[currentGlyph];
    GlyphRecord& to = glyphs[code];
    to.width = from.width;
    to.height = from.height;
    to.xAdvance = from.xAdvance;
    to.xOffset = from.xOffset;
    to.yOffset = from.yOffset;
    to.bits.fill(0);
}

int FontStore::bitmapBytes() const {
    int total = 0;
    // An int loop so that last = 255 still ends; when last < first the sum is 0. Glyphs of 5 x 8
    // over 32..255 give 224 * 5 = 1120.
    for (int c = font.first; c <= font.last; ++c)
        total += byteCount(glyphs[static_cast<std::size_t>(c)].width, glyphs[static_cast<std::size_t>(c)].height);
    return total;
}

} // namespace font_editor::model
