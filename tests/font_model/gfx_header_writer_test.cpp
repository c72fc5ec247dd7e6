#include "font-editor/model/gfx_header_writer.h"

#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

#include "common/file_io.h"
#include "font-editor/model/gfx_header_reader.h"
#include "common/ini_document.h"
#include "test_support.h"

using namespace font_editor::model;
using test_support::drawGlyph;

namespace {

// When readFile returns a non-empty string, the EXPECT records a failure without ending the test,
// and the bytes read so far are still returned.
std::string readAll(const std::string& path) {
    std::string bytes;
    EXPECT_EQ(common::readFile(path, bytes), "");
    return bytes;
}

// Tests index this vector by position, so any change in the header's line layout shifts every
// expected index.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (auto line : common::splitLines(text))
        lines.emplace_back(line);
    return lines;
}

class GfxHeaderWriterTest : public ::testing::Test {
protected:
    // A new store per test keeps glyphs set by one test from leaking into the next.
    void SetUp() override { store = std::make_unique<FontStore>(); }

    // A range of glyphs of one size each; `sizes` are width x height pairs from `first`.
    void makeFont(std::string name, std::uint8_t first, std::vector<std::pair<int, int>> sizes) {
        store->font.name = std::move(name);
        store->font.first = first;
        // Last is first plus count minus one, e.g. first 0x30 with twelve sizes gives 0x3B.
        store->font.last = static_cast<std::uint8_t>(first + sizes.size() - 1);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            auto& g = store->glyph(static_cast<std::uint8_t>(first + i));
            g.width = static_cast<std::uint8_t>(sizes[i].first);
            g.height = static_cast<std::uint8_t>(sizes[i].second);
            // Every byte is 0xA5 so that data lines can be matched literally; only the bytes a
            // glyph's area needs are emitted, e.g. 8×12 gives 12.
            g.bits.fill(0xA5);
        }
    }

    std::unique_ptr<FontStore> store;
};

TEST_F(GfxHeaderWriterTest, WritesTheTinyExampleByteForByte) {
    store->font = {"Tiny", 0x41, 0x42, 5, 8, 10};
    // Rows pack one after another, most significant bit first, with no row padding: 010 111 11
    // gives 0x5F, and the ninth pixel leads the next byte as 0x80.
    drawGlyph(*store, 0x41, {".#.", "###", "###"}, 4, 0, -3);
    drawGlyph(*store, 0x42, {"##", "##"}, 3, 0, -2);
    ASSERT_EQ(store->glyph(0x41).bits[0], 0x5F);
    ASSERT_EQ(store->glyph(0x41).bits[1], 0x80);
    EXPECT_EQ(gfxHeaderText(*store), readAll(TEST_DATA_DIR "/headers/tiny.h"));
}

TEST_F(GfxHeaderWriterTest, NamesThatAreNoCIdentifiersGiveValidArrayNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"Tiny", "Tiny"},
        {"DejaVu Sans 8pt", "DejaVu_Sans_8pt"},
        {"9x15-bold", "_9x15_bold"},
        {"under_score", "under_score"},
    };
    // Spaces and hyphens become underscores and a leading digit gets an underscore prefix; the
    // same identifier must name the Bitmaps array, the font and its Glyphs pointer.
    for (const auto& [name, id] : cases) {
        makeFont(name, 0x41, {{2, 2}});
        const std::string text = gfxHeaderText(*store);
        EXPECT_NE(text.find(std::string("const uint8_t ") + id + "Bitmaps[] PROGMEM"), std::string::npos) << name;
        EXPECT_NE(text.find(std::string("const GFXfont ") + id + " PROGMEM = {(uint8_t *)" + id + "Bitmaps,"),
                  std::string::npos)
            << name;
        EXPECT_NE(text.find(std::string("(GFXglyph *)") + id + "Glyphs, 0x41"), std::string::npos) << name;
    }
}

TEST_F(GfxHeaderWriterTest, BitmapLinesHoldTwelveBytesAndCloseTheArray) {
    makeFont("F", 0x20, {{8, 12}}); // 12 bytes: one full line that closes the array
    auto lines = linesOf(gfxHeaderText(*store));
    EXPECT_EQ(lines[1], "    0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5};");
    EXPECT_EQ(lines[2], "");

    makeFont("F", 0x20, {{8, 13}}); // 13 bytes: a full line and one byte
    lines = linesOf(gfxHeaderText(*store));
    EXPECT_EQ(lines[1], "    0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5,");
    EXPECT_EQ(lines[2], "    0xA5};");
}

TEST_F(GfxHeaderWriterTest, GlyphEntriesAlignTheirCommentsOnTheWidestEntryAtOffsetZero) {
    // Byte sizes 8, 0 and 16 give offsets 0, 8 and 8.
    makeFont("F", 0x26, {{8, 8}, {0, 0}, {8, 16}});
    store->glyph(0x26).xOffset = -1;
    store->glyph(0x26).yOffset = -3;
    store->glyph(0x26).xAdvance = 9;
    const auto lines = linesOf(gfxHeaderText(*store));
    ASSERT_EQ(lines[4], "const GFXglyph FGlyphs[] PROGMEM = {");
    // All three comments start at column 28: this offset-zero entry is 25 characters wide plus a
    // three-space gap, and shorter entries pad further.
    EXPECT_EQ(lines[5], "    {0, 8, 8, 9, -1, -3},   // 0x26 '&'");
    EXPECT_EQ(lines[6], "    {8, 0, 0, 0, 0, 0},     // 0x27 '''") << "an empty glyph shares the next offset";
    EXPECT_EQ(lines[7], "    {8, 8, 16, 0, 0, 0}};   // 0x28 '('");
}

TEST_F(GfxHeaderWriterTest, ALongOffsetEatsItsGapAndThenTouchesTheComment) {
    // Each 100×100 glyph is 10000 bits, or 1250 bytes, so the twelfth glyph, 0x3B, starts at
    // 11×1250 = 13750.
    makeFont("F", 0x30, std::vector<std::pair<int, int>>(12, {100, 100}));
    const auto lines = linesOf(gfxHeaderText(*store));
    // Widest entry at offset 0 is "    {0, 100, 100, 0, 0, 0}}," (27); the last offset has 5 digits.
    const auto& last = lines[lines.size() - 6];
    // Four extra offset digits outrun the three-space gap, so the comment follows the brace with
    // no space.
    EXPECT_EQ(last, "    {13750, 100, 100, 0, 0, 0}};// 0x3B ';'");
}

TEST_F(GfxHeaderWriterTest, OneGlyphFontAndFooter) {
    makeFont("One", 0x7E, {{1, 1}});
    const auto lines = linesOf(gfxHeaderText(*store));
    EXPECT_EQ(lines[4], "    {0, 1, 1, 0, 0, 0}};   // 0x7E '~'");
    EXPECT_EQ(lines[6], "const GFXfont One PROGMEM = {(uint8_t *)OneBitmaps,");
    EXPECT_EQ(lines[7], "\t\t(GFXglyph *)OneGlyphs, 0x7E, 0x7E, 10};");
    // One bitmap byte, 7 for the one glyph and a fixed 7 give 15.
    EXPECT_EQ(lines.back(), "// Approx. 15 bytes");
}

TEST_F(GfxHeaderWriterTest, ApproxCountsSevenBytesPerGlyphPlusSevenPlusTheBitmap) {
    std::vector<std::pair<int, int>> sizes(95, {0, 0});
    sizes[0] = {100, 80}; // 1000 bytes
    makeFont("F", 0x20, sizes);
    // 95 glyphs × 7 = 665, plus 7, plus the 1000 bitmap bytes gives 1672.
    EXPECT_EQ(linesOf(gfxHeaderText(*store)).back(), "// Approx. 1672 bytes");
}

TEST_F(GfxHeaderWriterTest, ControlCodesGetACommentThatKeepsTheLineWhole) {
    makeFont("C", 0x00, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1},
                         {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    const std::string text = gfxHeaderText(*store);
    const auto lines = linesOf(text);
    // A raw NUL, LF or CR inside a comment would break the header, so each control code is shown
    // in caret notation.
    EXPECT_EQ(text.find('\0'), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_NE(text.find("// 0x00 '^@'\n"), std::string::npos);
    EXPECT_NE(text.find("// 0x0A '^J'\n"), std::string::npos);
    EXPECT_NE(text.find("// 0x0D '^M'\n"), std::string::npos);
    // 24 lines means every entry stayed on one line: the header, two data lines, a blank, the
    // glyph header, 14 entries and 5 closing lines.
    EXPECT_EQ(lines.size(), 24u);
}

TEST_F(GfxHeaderWriterTest, AFontWithoutPixelsStillClosesItsBitmapArray) {
    // Neither glyph has area, yet a lone 0x00 still fills the array; the estimate counts 2×7 + 7 =
    // 21 and not that byte.
    makeFont("E", 0x20, {{0, 0}, {0, 5}});
    const auto lines = linesOf(gfxHeaderText(*store));
    EXPECT_EQ(lines[1], "    0x00};");
    EXPECT_EQ(lines.back(), "// Approx. 21 bytes");
}

TEST_F(GfxHeaderWriterTest, AnEmptyRangeStillClosesItsGlyphArray) {
    makeFont("E", 0x20, {{1, 1}});
    // Moving first past last leaves no glyph in range, so the glyph array is only its closing
    // brace, and reading it back must succeed with zero glyphs.
    store->font.first = 0x30;
    const auto lines = linesOf(gfxHeaderText(*store));
    EXPECT_EQ(lines[4], "};");
    auto back = std::make_unique<FontStore>();
    const auto result = readGfxHeader(*back, gfxHeaderText(*store), LanguageTexts{});
    EXPECT_TRUE(result.ok) << result.errorText;
    EXPECT_EQ(back->glyphCount(), 0);
}

TEST_F(GfxHeaderWriterTest, WarnsWhenTheBitmapOutgrowsSixteenBitOffsets) {
    // The process id keeps concurrent runs out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("writer_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    makeFont("Big", 0x00, std::vector<std::pair<int, int>>(52, {100, 100})); // 65000 bytes
    auto written = writeGfxHeaderFile(*store, dir / "big.h");
    EXPECT_TRUE(written.ok());
    EXPECT_EQ(written.warning, "");

    makeFont("Big", 0x00, std::vector<std::pair<int, int>>(53, {100, 100})); // 66250 bytes
    written = writeGfxHeaderFile(*store, dir / "big.h");
    EXPECT_TRUE(written.ok());
    // 53×1250 = 66250 bytes passes 65535, so the write still succeeds but warns, and the file
    // holds the same text gfxHeaderText returns.
    EXPECT_NE(written.warning.find("65535"), std::string::npos);
    EXPECT_EQ(readAll((dir / "big.h").string()), gfxHeaderText(*store));
    // Only EXPECTs precede this line, so cleanup runs even when a check fails.
    std::filesystem::remove_all(dir);
}

} // namespace
