/*
 * Tests the classic font table file: five column bytes per code (code c starts at index 5 * c),
 * bit 0 in the top row. The tests check the exact text the writer produces, and that the reader
 * takes hex values from both its own output and the library's file. They check that table entries
 * the file does not reach keep their old values, and that a failed read reports an error and
 * changes nothing. Further tests open a table as a font of 256 glyphs and convert it back, choose
 * the table used at start, and draw one code's dots into an image.
 */
#include "font-editor/model/classic_font_file.h"

#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

#include "common/file_io.h"
#include "common/ini_document.h"
#include "test_support.h"
#include "tests/support/shared_fixtures.h"

using namespace font_editor::model;

namespace {

// Short error texts make error messages comparable as exact strings: E0 to E3 stand in wherever
// the reader quotes one of these entries.
const LanguageTexts kTexts = LanguageTexts::fromText("[Error]\n0=E0\n1=E1\n2=E2\n3=E3\n");

// Index i holds (i * 37 + 11) mod 256, for example 11 at index 0 and 14 at index 7, so a shifted,
// lost or repeated byte changes the result.
ClassicTable numberedTable() {
    ClassicTable t{};
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return t;
}

TEST(ClassicFontFileTest, WritesTheExactLines) {
    ClassicTable t{};
    // Indexes 5 and 6 are columns 0 and 1 of code 1.
    t[5] = 0x3E;
    t[6] = 0x5B;
    const std::string text = classicFileText(t);
    const auto lines = common::splitLines(text);
    // 15 lines before the array, 128 data lines of 10 values (1280 = 256 codes x 5 columns), and 3
    // closing lines.
    ASSERT_EQ(lines.size(), 15u + 128u + 3u);
    const std::vector<std::string> head = {
        "#ifndef FONT5X7_H", "#define FONT5X7_H", "", "#ifdef __AVR__", " #include <avr/io.h>",
        " #include <avr/pgmspace.h>", "#elif defined(ESP8266)", " #include <pgmspace.h>", "#else",
        " #define PROGMEM", "#endif", "", "// Standard ASCII 5x7 font", "",
        "static const unsigned char font[] PROGMEM = {"};
    for (std::size_t i = 0; i < head.size(); ++i)
        EXPECT_EQ(lines[i], head[i]) << i;
    // The first data line holds indexes 0 to 9, so the two set bytes appear in sixth and seventh
    // place.
    EXPECT_EQ(lines[15], " 0x00, 0x00, 0x00, 0x00, 0x00, 0x3E, 0x5B, 0x00, 0x00, 0x00,");
    // The last data line has no trailing comma.
    EXPECT_EQ(lines[142], " 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00");
    EXPECT_EQ(lines[143], "};");
    EXPECT_EQ(lines[144], "");
    EXPECT_EQ(lines[145], "#endif // FONT5X7_H");
    // The text ends with a newline and uses LF line ends only.
    EXPECT_EQ(classicFileText(t).back(), '\n');
    EXPECT_EQ(classicFileText(t).find('\r'), std::string::npos);
}

// Our classic file and what it holds: codes 0 to 4, five columns each.
const std::string kOwnClassic = test_support::testData("classic/font5x7.c");
// 25 values are codes 0 to 4 at five columns each.
const std::vector<int> kOwnClassicValues = {0x00, 0x00, 0x00, 0x00, 0x00, 0x7F, 0x41, 0x41, 0x41,
                                            0x7F, 0x7F, 0x40, 0x40, 0x40, 0x00, 0x7F, 0x09, 0x09,
                                            0x01, 0x00, 0x08, 0x1C, 0x3E, 0x1C, 0x08};

TEST(ClassicFontFileTest, ReadsTheClassicLayoutAndItsOwnOutput) {
    ClassicTable fromFile;
    // The 0xEE fill marks the entries the read does not write.
    fromFile.fill(0xEE);
    ASSERT_TRUE(readClassicFile(kOwnClassic, fromFile, kTexts).ok);
    EXPECT_EQ(std::vector<int>(fromFile.begin(), fromFile.begin() + 25), kOwnClassicValues);
    EXPECT_EQ(fromFile[25], 0xEE) << "codes the file leaves out keep their values";

    ClassicTable back{};
    // The writer's own output of the numbered table must read back to the same 1280 values.
    ASSERT_TRUE(readClassicTable(classicFileText(numberedTable()), back, kTexts).ok);
    EXPECT_EQ(back, numberedTable());
}

TEST(ClassicFontFileTest, ReadsTheLibraryFile) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    ClassicTable fromFixture{};
    ASSERT_TRUE(readClassicFile(shared_fixtures::gfx("glcdfont.c"), fromFixture, kTexts).ok);
    // The first 0xC0 codes (960 bytes) of the library file match the built-in table.
    EXPECT_TRUE(std::equal(fromFixture.begin(), fromFixture.begin() + 0xC0 * 5,
                           builtinClassicFontTable().begin()));
    // Index 0x41 * 5 = 325 is column 0 of 'A'.
    EXPECT_EQ(fromFixture[0x41 * 5], 0x7C);
}

TEST(ClassicFontFileTest, CountsEveryHexTokenItMeets) {
    struct Case { const char* body; std::vector<int> values; };
    // Each body gives the values expected from index 0 onward; the last case shows that a hex pair
    // inside a // comment counts like any other.
    const Case cases[] = {
        {"0x01,0xFF\n", {0x01}},
        {"0x01, 0xFF\n", {0x01, 0xFF}},
        {"0xFF\n", {}},
        {"0x01, // 0x41 shifts\n 0x02, 0x03,\n", {0x01, 0x41, 0x02, 0x03}},
    };
    for (const auto& c : cases) {
        ClassicTable t;
        t.fill(0xEE);
        const std::string text = std::string("static const unsigned char font[] PROGMEM = {\n") + c.body + "};\n";
        ASSERT_TRUE(readClassicTable(text, t, kTexts).ok) << c.body;
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(t[i], c.values[i]) << c.body;
        // The entry just after the last expected value keeps its 0xEE fill.
        EXPECT_EQ(t[c.values.size()], 0xEE) << "values past the file's are kept";
    }
}

TEST(ClassicFontFileTest, IgnoresValuesPastTheTable) {
    // 1300 values are 20 more than the table holds: the first 1280 are 0x11, the extra ones 0x22.
    std::string text = "font[] PROGMEM = {\n";
    for (int i = 0; i < 1300; ++i)
        text += " 0x" + std::string(i < 1280 ? "11" : "22") + ",";
    text += "\n};\n";
    ClassicTable t{};
    ASSERT_TRUE(readClassicTable(text, t, kTexts).ok);
    // The read still succeeds, and the last entry keeps 0x11 because the extra values are dropped.
    EXPECT_EQ(t[1279], 0x11);
}

TEST(ClassicFontFileTest, FailuresReportAndLeaveTheTable) {
    struct Case { std::string text; std::string message; };
    const Case cases[] = {
        {"no array\n", "E2 PROGMEM E3"},
        {"font[] PROGMEM = {", "E2 PROGMEM E3"},
        {"font[] PROGMEM = {\n 0x01, 0x02,\n 0x03, 0xG4, 0x05\n};\n", "E0 E1 3\n\r\" 0xG4, 0x05\""},
    };
    for (const auto& c : cases) {
        ClassicTable t = numberedTable();
        const auto result = readClassicTable(c.text, t, kTexts);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.errorText, c.message);
        // The table is unchanged even though 0x01 and 0x02 were read before the bad token.
        EXPECT_EQ(t, numberedTable());
    }
}

TEST(ClassicFontFileTest, OpensAsAFontOf256FiveByEightGlyphs) {
    auto store = std::make_unique<FontStore>();
    // A width set before opening is kept: the 9 appears in the expected font below.
    store->font.width = 9;
    ASSERT_TRUE(readClassicFile(kOwnClassic, store->classicFileTable, kTexts).ok);
    openClassicFont(*store, "glcdfont.c");
    EXPECT_EQ(store->font, (TGFXfont{"glcdfont.c", 0, 255, 9, 8, 10}));
    // Ascent 7 plus descent 1 make up the 8-row cell.
    EXPECT_EQ(store->ascent, 7);
    EXPECT_EQ(store->descent, 1);
    EXPECT_EQ(store->currentGlyph, 1);
    EXPECT_EQ(store->kind, FontKind::Classic);
    const auto& g = store->glyph('g');
    // Each glyph is 5 x 8 with advance 5, and yOffset -7 puts its top row 7 rows above the
    // baseline.
    EXPECT_EQ((std::tuple{g.width, g.height, g.xAdvance, g.xOffset, g.yOffset}),
              (std::tuple{std::uint8_t{5}, std::uint8_t{8}, std::uint8_t{5}, 0, -7}));
    // code 3 = 7F 09 09 01 00, an F: bit 0 is the top row
    EXPECT_EQ(test_support::glyphRows(*store, 3),
              (std::vector<std::string>{"####.", "#....", "#....", "###..", "#....", "#....",
                                        "#....", "....."}));
}

TEST(ClassicFontFileTest, ConvertingBackGivesTheTableAndReadsOnlyTheFiveByEightBlock) {
    auto store = std::make_unique<FontStore>();
    store->classicFileTable = numberedTable();
    // The table is cleared after opening, so converting must rebuild every byte from the glyphs
    // alone.
    openClassicFont(*store, "x.c");
    store->classicFileTable.fill(0);
    convertClassicFont(*store);
    EXPECT_EQ(store->classicFileTable, numberedTable());

    // A pasted 3 x 3 glyph: its dots, paper elsewhere in the block.
    test_support::drawGlyph(*store, 'Z', {"#.#", ".#.", "#.#"});
    // A 7 x 10 all-ink glyph: only its 5 x 8 top-left block is read, so each column becomes 0xFF,
    // and columns 5 to 6 and rows 8 to 9 are dropped.
    test_support::drawGlyph(*store, 'W', std::vector<std::string>(10, "#######"));
    convertClassicFont(*store);
    const auto at = [&](int c) { return std::vector<int>(&store->classicFileTable[c * 5], &store->classicFileTable[c * 5 + 5]); };
    EXPECT_EQ(at('Z'), (std::vector<int>{0x05, 0x02, 0x05, 0x00, 0x00}));
    EXPECT_EQ(at('W'), (std::vector<int>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(ClassicFontFileTest, ClassicFileRoundTripsThroughFile) {
    // The process id in the folder name keeps concurrent test processes apart.
    const auto dir = std::filesystem::temp_directory_path() / ("classic_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(writeClassicFile(numberedTable(), dir / "f.c").ok());
    ClassicTable back{};
    ASSERT_TRUE(readClassicFile(dir / "f.c", back, kTexts).ok);
    EXPECT_EQ(back, numberedTable());
    std::filesystem::remove_all(dir);
}

TEST(ClassicFontFileTest, AGlcdfontBesideTheProgramReplacesTheBuiltInTableOnlyWhenItReads) {
    const auto dir = std::filesystem::temp_directory_path() / ("classic_start_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // With no file given, the built-in table is used.
    EXPECT_EQ(classicFontTableAtStart(std::nullopt), builtinClassicFontTable());

    ASSERT_TRUE(writeClassicFile(numberedTable(), dir / "glcdfont.c").ok());
    EXPECT_EQ(classicFontTableAtStart(dir / "glcdfont.c"), numberedTable());

    // Writes an unreadable value (0xZZ); the empty string is what the write returns when it
    // succeeds.
    ASSERT_EQ(common::writeFileAtomically(dir / "glcdfont.c", "font[] PROGMEM = {\n 0x01, 0xZZ, 0x03\n};\n"), "");
    // A file that fails to read leaves the built-in table in use.
    EXPECT_EQ(classicFontTableAtStart(dir / "glcdfont.c"), builtinClassicFontTable());
    std::filesystem::remove_all(dir);
}

TEST(CodeSymbolTest, DrawsDotsAtDoubleSizeInsidePaper) {
    // 0xDEAD is neither ink nor paper, so any pixel the drawing misses shows up as '?'.
    constexpr std::uint32_t ink = 0x000000FF, paper = 0x00FFFFFF;
    PlainImage box(16, 22, 0xDEAD);
    // 0x5F sets bits 0 to 4 and 6. Each dot is a 2 x 2 square with the origin at (3, 3), so column
    // 2 lands at x 3 + 2 * 2 = 7 and row 6 at y 3 + 2 * 6 = 15.
    drawCodeSymbolBox(box, builtinClassicFontTable(), '!', ink, paper); // 00 00 5F 00 00
    std::vector<std::string> rows;
    for (int y = 0; y < 22; ++y) {
        std::string row;
        for (int x = 0; x < 16; ++x)
            row += box.pixel(x, y) == ink ? '#' : box.pixel(x, y) == paper ? '.' : '?';
        rows.push_back(row);
    }
    // Column 2 of '!' lights rows 0-4 and 6: squares at x 7-8, y 3-12 and 15-16.
    for (int y = 0; y < 22; ++y) {
        const bool lit = (y >= 3 && y <= 12) || y == 15 || y == 16;
        // Every other pixel of the 16 x 22 box must be paper, so the whole box is painted.
        EXPECT_EQ(rows[static_cast<std::size_t>(y)], lit ? ".......##......." : "................") << y;
    }
}

TEST(CodeSymbolTest, ClipsAtTheImageEdge) {
    ClassicTable block{};
    // Code 1 gets all five columns 0xFF, a full block of dots.
    std::fill_n(block.begin() + 5, 5, 0xFF);
    PlainImage small(4, 4, 0);
    // With 2-pixel dots from (-8, -14), column 4 starts at x -8 + 8 = 0 and row 7 at y -14 + 14 =
    // 0, so a single dot covers pixels 0..1 in each direction.
    drawCodeSymbol(small, block, 1, -8, -14, 1); // only the bottom-right dot lands inside
    EXPECT_EQ(std::count(small.pixels.begin(), small.pixels.end(), 1u), 4);
    EXPECT_EQ(small.pixel(0, 0), 1u);
    EXPECT_EQ(small.pixel(2, 2), 0u);
}

} // namespace
