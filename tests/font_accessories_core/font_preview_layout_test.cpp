#include "font-editor/accessories/core/font_preview_layout.h"

#include <gtest/gtest.h>

#include <memory>

namespace font_editor::accessories {
namespace {

constexpr std::uint32_t kInk = 0x111111;
constexpr std::uint32_t kPaper = 0xEEEEEE;

// A glyph whose every pixel is ink.
model::GlyphRecord solidGlyph(int width, int height, int yOffset) {
    model::GlyphRecord g;
    g.width = static_cast<std::uint8_t>(width);
    g.height = static_cast<std::uint8_t>(height);
    g.xAdvance = static_cast<std::uint8_t>(width + 1);
    g.yOffset = yOffset;
    const int bits = width * height;
    for (int k = 0; k < bits; ++k)
        g.bits[static_cast<std::size_t>(k / 8)] |= static_cast<std::uint8_t>(0x80u >> (k % 8));
    return g;
}

// A font first..last of solid width x height glyphs sitting on the baseline.
std::unique_ptr<model::FontStore> solidFont(int first, int last, int width, int height, int ascent, int descent) {
    auto store = std::make_unique<model::FontStore>();
    store->font.first = static_cast<std::uint8_t>(first);
    store->font.last = static_cast<std::uint8_t>(last);
    store->ascent = ascent;
    store->descent = descent;
    for (int c = first; c <= last; ++c)
        store->glyph(static_cast<std::uint8_t>(c)) = solidGlyph(width, height, 1 - height);
    return store;
}

int inkCount(const model::PlainImage& image) {
    int count = 0;
    for (std::uint32_t p : image.pixels)
        count += p == kInk;
    return count;
}

TEST(FontPreviewLayout, SingleGlyphTakesOneRowAndOneColumn) {
    auto store = solidFont(65, 65, 6, 9, 9, 3);
    const FontPreviewLayout layout = fontPreviewLayout(*store);
    EXPECT_EQ(layout.count, 1);
    EXPECT_EQ(layout.rows, 1);
    EXPECT_EQ(layout.columns, 1);
    EXPECT_EQ(layout.imageWidth, 6 + 2);
    EXPECT_EQ(layout.imageHeight, 9 + 2 * 3 + 2);
}

TEST(FontPreviewLayout, RowsGrowUntilThePictureIsAtMostTwiceAsWideAsHigh) {
    // 224 glyphs of 5 x 8 with ascent 8 and descent 2: cells of 7 x 12.
    auto store = solidFont(32, 255, 5, 8, 8, 2);
    const FontPreviewLayout layout = fontPreviewLayout(*store);
    EXPECT_EQ(layout.count, 224);
    EXPECT_EQ(layout.cellWidth, 7);
    EXPECT_EQ(layout.rowHeight, 12);
    // 7 rows give 224 x 86 (ratio 2.6); 8 rows give 196 x 98, exactly 2.
    EXPECT_EQ(layout.rows, 8);
    EXPECT_EQ(layout.columns, 28);
    EXPECT_EQ(layout.imageWidth, 196);
    EXPECT_EQ(layout.imageHeight, 98);

    // A very wide font stops at 16 rows.
    auto wide = solidFont(0, 255, 100, 1, 1, 0);
    EXPECT_EQ(fontPreviewLayout(*wide).rows, 16);
}

TEST(FontPreviewLayout, AWiderGlyphWidensEveryCell) {
    auto store = solidFont(32, 41, 4, 6, 6, 1);
    store->glyph(36) = solidGlyph(11, 6, -5);
    const FontPreviewLayout layout = fontPreviewLayout(*store);
    EXPECT_EQ(layout.cellWidth, 13);
    EXPECT_EQ(layout.imageWidth, 13 * layout.columns);
    // Every glyph starts one pixel into its cell.
    for (int k = 0; k < layout.count; ++k)
        EXPECT_EQ(previewPlace(layout, k).x, (k % layout.columns) * 13 + 1);
}

TEST(FontPreviewLayout, LastRowShowsOnlyTheRemainingGlyphs) {
    // 11 glyphs of 3 x 3: 3 rows of 4 columns, the last row holds three glyphs. The
    // record after last holds ink that must not show.
    auto store = solidFont(48, 58, 3, 3, 3, 1);
    store->glyph(59) = solidGlyph(3, 3, -2);
    const FontPreviewLayout layout = fontPreviewLayout(*store);
    ASSERT_EQ(layout.rows, 3);
    ASSERT_EQ(layout.columns, 4);
    const model::PlainImage image = drawFontPreview(*store, layout, kInk, kPaper);
    ASSERT_EQ(image.width, layout.imageWidth);
    ASSERT_EQ(image.height, layout.imageHeight);
    EXPECT_EQ(inkCount(image), 11 * 9);
    // The empty cell at the end of the last row stays paper.
    const PreviewPlace empty = previewPlace(layout, 11);
    for (std::int64_t y = empty.y - 3; y < layout.imageHeight; ++y)
        for (std::int64_t x = empty.x - 1; x < layout.imageWidth; ++x)
            EXPECT_EQ(image.pixel(int(x), int(y)), kPaper) << x << "," << y;
}

TEST(FontPreviewLayout, GlyphsSitOnTheirRowsBaselineAndTheLastDescentEndsAtTheBottom) {
    // Ascent 4, descent 2: 'A' fills the ascent, 'B' hangs 2 rows below the baseline row.
    auto store = std::make_unique<model::FontStore>();
    store->font.first = 'A';
    store->font.last = 'B';
    store->ascent = 4;
    store->descent = 2;
    store->glyph('A') = solidGlyph(2, 4, -4);
    store->glyph('B') = solidGlyph(2, 6, -4);
    const FontPreviewLayout layout = fontPreviewLayout(*store);
    ASSERT_EQ(layout.rows, 1);
    ASSERT_EQ(layout.imageHeight, 4 + 2 * 2 + 2);
    const model::PlainImage image = drawFontPreview(*store, layout, kInk, kPaper);
    EXPECT_EQ(inkCount(image), 2 * 4 + 2 * 6); // nothing cut off
    // 'A' starts at column 1, its top row after descent + 2 blank rows.
    EXPECT_EQ(image.pixel(1, 3), kPaper);
    EXPECT_EQ(image.pixel(1, 4), kInk);
    EXPECT_EQ(image.pixel(0, 4), kPaper);
    // 'B' (cell 2, from x = 5) reaches the bottom row.
    EXPECT_EQ(image.pixel(5, image.height - 1), kInk);
    EXPECT_EQ(image.pixel(1, image.height - 1), kPaper);
}

TEST(FontPreviewLayout, EmptyRangesAndDamagedMetricsGiveNoPicture) {
    auto empty = solidFont(60, 50, 3, 3, 3, 1);
    EXPECT_FALSE(fontPreviewLayout(*empty).drawable());
    EXPECT_EQ(drawFontPreview(*empty, fontPreviewLayout(*empty), kInk, kPaper).width, 0);

    auto tall = solidFont(32, 126, 3, 3, 2'000'000'000, 2'000'000'000);
    const FontPreviewLayout layout = fontPreviewLayout(*tall);
    EXPECT_FALSE(layout.drawable());
    EXPECT_EQ(drawFontPreview(*tall, layout, kInk, kPaper).width, 0);
}

} // namespace
} // namespace font_editor::accessories
