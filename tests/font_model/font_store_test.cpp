/*
 * Checks how FontStore keeps glyphs. Packing turns the work canvas into a glyph's bits, row by row
 * and most significant bit first, with zeros filling the last byte; unpacking draws those bits
 * back onto the canvas. Further tests cover byteCount, the starting font record, empty and
 * oversized glyphs that must stay inside their bits, blankFromCurrent, and GlyphRecord's fixed
 * byte layout. Most tests draw a glyph with drawGlyph from test_support, pack or unpack it, and
 * read it back with glyphRows.
 */
#include "font-editor/model/font_store.h"

#include <gtest/gtest.h>
#include <memory>

#include "test_support.h"

using namespace font_editor::model;
using test_support::drawGlyph;
using test_support::glyphRows;

namespace {

TEST(FontStoreTest, ByteCountIsTheCeilingOfPixelsOverEight) {
    struct Case { int w, h, bytes; };
    // For example, 3 x 3 = 9 bits needs 2 bytes, and 100 x 100 = 10000 bits needs 1250; any side
    // of 0 needs none.
    for (auto c : {Case{5, 8, 5}, Case{3, 3, 2}, Case{0, 7, 0}, Case{7, 0, 0}, Case{1, 1, 1},
                   Case{100, 100, 1250}, Case{4, 2, 1}, Case{9, 1, 2}})
        EXPECT_EQ(byteCount(c.w, c.h), c.bytes) << c.w << " x " << c.h;
}

TEST(FontStoreTest, StartsEmptyWithTheNewFontRecord) {
    auto store = std::make_unique<FontStore>();
    EXPECT_EQ(store->font, (TGFXfont{"New", 32, 255, 5, 8, 10}));
    EXPECT_EQ(store->kind, FontKind::None);
    EXPECT_EQ(store->glyph(65), GlyphRecord{});
    EXPECT_EQ(store->workCanvas.pixel(99, 99), kPaper);
}

TEST(FontStoreTest, PacksRowMajorMostSignificantBitFirstWithZeroTail) {
    auto store = std::make_unique<FontStore>();
    store->glyph(1).bits.fill(0xFF); // stale bytes past the tail must not leak into it
    drawGlyph(*store, 1, {"#.#", ".##", "###"});
    // pixels: 101 011 111 -> 1010 1111 | 1000 0000
    EXPECT_EQ(store->glyph(1).bits[0], 0xAF);
    EXPECT_EQ(store->glyph(1).bits[1], 0x80);
    EXPECT_EQ(store->glyph(1).bits[2], 0xFF) << "bytes past the byte count are left alone";
    EXPECT_EQ(glyphRows(*store, 1), (std::vector<std::string>{"#.#", ".##", "###"}));
}

TEST(FontStoreTest, PackTreatsEveryValueButZeroAsPaper) {
    auto store = std::make_unique<FontStore>();
    auto& g = store->glyph(7);
    g.width = 8;
    g.height = 1;
    for (int x = 0; x < 8; ++x)
        store->workCanvas.setPixel(x, 0, static_cast<std::uint8_t>(x * 30)); // only x = 0 is ink
    store->pack(7);
    // Of the eight pixels only x = 0 holds zero, so only the top bit is set.
    EXPECT_EQ(g.bits[0], 0x80);
}

TEST(FontStoreTest, UnpackWritesOnlyTheGlyphBlock) {
    auto store = std::make_unique<FontStore>();
    drawGlyph(*store, 2, {"####", "#..#", "#..#", "####"});
    store->workCanvas.fillWithPaper();
    // Pixel (6, 1) lies outside the 4 x 4 glyph block, so unpacking must leave this ink in place.
    store->workCanvas.setPixel(6, 1, kInk);
    store->unpack(2);
    EXPECT_TRUE(store->workCanvas.isInk(6, 1));
    EXPECT_TRUE(store->workCanvas.isInk(0, 0));
    EXPECT_FALSE(store->workCanvas.isInk(1, 1));
}

TEST(FontStoreTest, EmptyGlyphsPackAndUnpackNothing) {
    auto store = std::make_unique<FontStore>();
    store->glyph(3).bits.fill(0x55);
    store->glyph(3).width = 0;
    store->glyph(3).height = 9;
    store->workCanvas.setPixel(0, 0, kInk);
    // A width of 0 gives byteCount 0, so pack leaves the bits as filled and unpack leaves the
    // canvas as drawn.
    store->pack(3);
    EXPECT_EQ(store->glyph(3).bits[0], 0x55);
    store->unpack(3);
    EXPECT_TRUE(store->workCanvas.isInk(0, 0));
}

TEST(FontStoreTest, ALargestGlyphNeverTouchesTheLastByte) {
    auto store = std::make_unique<FontStore>();
    auto& g = store->glyph(4);
    g.width = g.height = 100;
    // 100 x 100 needs bytes 0 to 1249, and the bits array reaches one further, to index 1250,
    // which must keep this marker.
    g.bits[kGlyphBitsSize - 1] = 0x42;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            store->workCanvas.setPixel(x, y, kInk);
    store->pack(4);
    EXPECT_EQ(g.bits[1249], 0xFF);
    EXPECT_EQ(g.bits[1250], 0x42);
}

TEST(FontStoreTest, ResizingKeepsPixelsAnchoredTopLeft) {
    auto store = std::make_unique<FontStore>();
    drawGlyph(*store, 5, {"#..", ".#.", "..#"});
    store->glyph(5).width = 2; // the editor writes the size first, then packs
    store->glyph(5).height = 2;
    store->pack(5);
    EXPECT_EQ(glyphRows(*store, 5), (std::vector<std::string>{"#.", ".#"}));
}

TEST(FontStoreTest, BlankFromCurrentCopiesMetricsAndClearsAllBits) {
    auto store = std::make_unique<FontStore>();
    // The trailing arguments give xAdvance 3, xOffset -1 and yOffset -2, the metrics later
    // expected on glyph 66.
    drawGlyph(*store, 65, {"##", "##"}, 3, -1, -2);
    store->glyph(66).bits.fill(0xFF);
    store->currentGlyph = 65;
    store->blankFromCurrent(66);
    const auto& b = store->glyph(66);
    EXPECT_EQ((std::tuple{b.width, b.height, b.xAdvance, b.xOffset, b.yOffset}),
              (std::tuple{std::uint8_t{2}, std::uint8_t{2}, std::uint8_t{3}, -1, -2}));
    EXPECT_EQ(b.bits, decltype(b.bits){});

    // Blanking the current glyph onto itself keeps its size but clears its pixels.
    store->blankFromCurrent(65);
    EXPECT_EQ(store->glyph(65).width, 2);
    EXPECT_EQ(store->glyph(65).bits[0], 0);
}

TEST(FontStoreTest, GlyphRecordBytesAreTheFixedLittleEndianLayout) {
    GlyphRecord g;
    g.width = 3;
    g.height = 4;
    g.xAdvance = 5;
    g.xOffset = -2;
    g.yOffset = 0x01020304;
    g.bits[0] = 0xAB;
    g.bits[1250] = 0xCD;
    // The layout is width, height and xAdvance as one byte each, then xOffset and yOffset as four
    // little-endian bytes each, then the bits: 3 + 8 + 1251 = 1262 bytes. For example, -2 becomes
    // FE FF FF FF.
    const auto bytes = g.toBytes();
    ASSERT_EQ(bytes.size(), 1262u);
    EXPECT_EQ((std::vector<int>(bytes.begin(), bytes.begin() + 12)),
              (std::vector<int>{3, 4, 5, 0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1, 0xAB}));
    EXPECT_EQ(bytes[1261], 0xCD);
    const std::string raw(bytes.begin(), bytes.end());
    EXPECT_EQ(GlyphRecord::fromBytes(raw), g);
    // Input one byte short of the fixed size is refused rather than partly read.
    EXPECT_EQ(GlyphRecord::fromBytes(raw.substr(1)), std::nullopt);
}

TEST(FontStoreTest, OversizedRecordsFromOutsideStayInsideTheirBits) {
    // A record from the clipboard may claim any size; nothing may be read or written past its bits.
    auto store = std::make_unique<FontStore>();
    auto& g = store->glyph(9);
    g.width = 255;
    g.height = 255;
    g.bits.fill(0xFF);
    store->unpack(9);
    store->pack(9);
    EXPECT_TRUE(store->workCanvas.isInk(0, 0));
    // At a width of 255, pixel (99, 99) is number 99 * 255 + 99 = 25344, beyond the 1251 * 8 =
    // 10008 pixels the bits can hold, so it unpacks as paper.
    EXPECT_FALSE(store->workCanvas.isInk(99, 99)) << "pixel 25344 lies past the bits: paper";
}

} // namespace
