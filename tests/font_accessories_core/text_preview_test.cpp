/*
 * Checks the text preview against `referenceDrawing`, an independent copy of the device library's
 * glyph loop. It uses a made-up font with offsets on both sides of the pen, an empty glyph, a
 * missing code, and a pixel-size multiplier. `textCodes` turns Unicode into single-byte codes, and
 * `textPreviewLayout` sizes the picture and places the pen origin. `drawTextPreview` must match
 * the reference pixel for pixel, keeping paper in the margin rows.
 */
#include "font-editor/accessories/core/text_preview.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace font_editor::accessories {
namespace {

constexpr DisplayColours kColours{0x00FF00, 0x202020};

// A font 0x20..0xFF of made-up glyphs: varied sizes and offsets (some left of the pen,
// some below the line), bits from a fixed pattern; 0x21 is empty, 0x7F is left out.
std::unique_ptr<model::FontStore> madeUpFont() {
    auto store = std::make_unique<model::FontStore>();
    store->font.first = 0x20;
    store->font.last = 0xFF;
    store->font.yAdvance = 13;
    store->ascent = 9;
    store->descent = 3;
    // A fixed seed with the linear congruential step below makes the bit pattern the same on every
    // run.
    std::uint32_t seed = 12345;
    for (int c = 0x22; c <= 0xFF; ++c) {
        if (c == 0x7F)
            continue;
        model::GlyphRecord& g = store->glyph(static_cast<std::uint8_t>(c));
        g.width = static_cast<std::uint8_t>(2 + c % 6);
        g.height = static_cast<std::uint8_t>(3 + c % 7);
        g.xAdvance = static_cast<std::uint8_t>(g.width + (c % 3));
        g.xOffset = (c % 5) - 1;
        // Codes divisible by 4 move down 2 rows, so their bottom rows sit below the baseline. For
        // example, 0x24 has height 3 + 36%7 = 4 and yOffset 1 - 4 + 2 = -1.
        g.yOffset = 1 - g.height + (c % 4 == 0 ? 2 : 0);
        // Only `byteCount(width, height)` bytes are filled: the packed size of width*height bits.
        for (int k = 0; k < model::byteCount(g.width, g.height); ++k) {
            seed = seed * 1103515245u + 12345u;
            g.bits[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(seed >> 16);
        }
    }
    // The space has no ink but advances the pen by 4, which the layout test counts on.
    store->glyph(0x20).xAdvance = 4;
    return store;
}

// The device library's text loop written down once more: the cursor on the baseline, a
// line feed back to the left and down by yAdvance, each set bit a size x size square.
model::PlainImage referenceDrawing(const model::FontStore& font, const std::vector<std::uint8_t>& text, int size,
                                   int width, int height, int startX, int startY) {
    model::PlainImage image(width, height, kColours.paper);
    int cursorX = startX, cursorY = startY;
    for (std::uint8_t c : text) {
        if (c == '\n') {
            cursorX = startX;
            cursorY += size * font.font.yAdvance;
            continue;
        }
        // Codes outside first..last draw nothing and do not move the pen.
        if (c < font.font.first || c > font.font.last)
            continue;
        const model::GlyphRecord& g = font.glyph(c);
        int bo = 0, bit = 0;
        std::uint8_t bits = 0;
        for (int yy = 0; yy < g.height; ++yy)
            for (int xx = 0; xx < g.width; ++xx) {
                // Bits are packed most significant first and run on across rows. A new byte is
                // fetched every 8 pixels, not at the start of each row.
                if (!(bit++ & 7))
                    bits = g.bits[static_cast<std::size_t>(bo++)];
                if (bits & 0x80)
                    for (int dy = 0; dy < size; ++dy)
                        for (int dx = 0; dx < size; ++dx) {
                            const int x = cursorX + (g.xOffset + xx) * size + dx;
                            const int y = cursorY + (g.yOffset + yy) * size + dy;
                            // Any ink outside the picture means the layout was made too small.
                            EXPECT_TRUE(x >= 0 && y >= 0 && x < width && y < height) << "ink off the picture";
                            image.setPixel(x, y, kColours.ink);
                        }
                bits = static_cast<std::uint8_t>(bits << 1);
            }
        cursorX += g.xAdvance * size;
    }
    return image;
}

TEST(TextPreview, DrawsTheTextAsTheDeviceLibraryDoes) {
    const auto font = madeUpFont();
    struct Case {
        std::u32string text;
        int size;
    };
    const Case cases[] = {
        {U"25\u00B0C Gr\u00FC\u00DFe", 1}, {U"25\u00B0C Gr\u00FC\u00DFe", 3}, {U"Ab\ncd\n\nxyz", 2},
        {U"\u20AC 9,99", 4},                {U"!!\x7F\x10 \u0416", 1},        {U"line\r\n", 2},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> codes = textCodes(c.text);
        const TextPreviewLayout layout = textPreviewLayout(*font, codes, c.size);
        ASSERT_TRUE(layout.drawable());
        const model::PlainImage drawn = drawTextPreview(*font, codes, c.size, kColours);
        const model::PlainImage reference =
            referenceDrawing(*font, codes, c.size, layout.width, layout.height, layout.originX, layout.originY);
        ASSERT_EQ(drawn.width, reference.width);
        ASSERT_EQ(drawn.height, reference.height);
        int differences = 0;
        for (std::size_t k = 0; k < drawn.pixels.size(); ++k)
            differences += drawn.pixels[k] != reference.pixels[k];
        EXPECT_EQ(differences, 0) << "size " << c.size << " codes " << codes.size();
        // The margin stays paper: nothing of the text is cut off.
        for (int x = 0; x < drawn.width; ++x)
            for (int y : {0, kTextMargin - 1, drawn.height - 1})
                EXPECT_EQ(drawn.pixel(x, y), kColours.paper) << x << "," << y;
    }
}

TEST(TextPreview, PictureHoldsEveryLineBoxAtTheTextSize) {
    const auto font = madeUpFont();
    // Three spaces: no ink, only the pen's way and the font's lines.
    const TextPreviewLayout one = textPreviewLayout(*font, textCodes(U"   "), 1);
    // Three spaces at advance 4 plus both margins give the width. The height is ascent 9 plus
    // descent 3 plus margins.
    EXPECT_EQ(one.width, 3 * 4 + 2 * kTextMargin);
    EXPECT_EQ(one.height, 9 + 3 + 2 * kTextMargin);
    EXPECT_EQ(one.originX, kTextMargin);
    EXPECT_EQ(one.originY, kTextMargin + 9);
    const TextPreviewLayout two = textPreviewLayout(*font, textCodes(U"   \n "), 2);
    EXPECT_EQ(two.width, 2 * 3 * 4 + 2 * kTextMargin);
    // At size 2 the first line adds yAdvance 13, and the last adds ascent 9 plus descent 3, so the
    // height is 2 × 25 = 50 plus margins.
    EXPECT_EQ(two.height, 2 * (13 + 9 + 3) + 2 * kTextMargin);
    EXPECT_FALSE(textPreviewLayout(*font, {}, 1).drawable());
    EXPECT_TRUE(drawTextPreview(*font, {}, 1, kColours).pixels.empty());
}

TEST(TextPreview, TextBecomesTheCodesTheDeviceIsSent) {
    // Codes up to 0xFF stay as they are. The euro and trademark signs become 0x80 and 0x99, and
    // Cyrillic А..я become 0xC0..0xFF. Other characters turn into '?', and CR is dropped before
    // LF.
    EXPECT_EQ(textCodes(U"A\u00B0\u00FC\u20AC\u2122\u0410\u044F\u4E2D\r\n"),
              (std::vector<std::uint8_t>{'A', 0xB0, 0xFC, 0x80, 0x99, 0xC0, 0xFF, '?', '\n'}));
}

} // namespace
} // namespace font_editor::accessories
