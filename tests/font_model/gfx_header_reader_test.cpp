/*
 * Tests readGfxHeader and readGfxHeaderFile against small texts built by header(), against the
 * test data headers, and against the library's font headers when the shared fixtures are present.
 * The error pieces E0 to E6 make visible how messages are joined, and a failing read must leave a
 * Snapshot of the store unchanged. The layout tests compare each glyph with the numbers in its own
 * entry line, found by a regular expression keyed on the code comment. They also round-trip every
 * file through the writer in a temporary directory.
 */
#include "font-editor/model/gfx_header_reader.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <unistd.h>
#include <regex>

#include "common/file_io.h"
#include "font-editor/model/gfx_header_writer.h"
#include "test_support.h"
#include "tests/support/shared_fixtures.h"

using namespace font_editor::model;
namespace fs = std::filesystem;

namespace {

// Error pieces spelled out so the tests see how messages are glued.
const LanguageTexts kTexts = LanguageTexts::fromText("[Error]\n0=E0\n1=E1\n2=E2\n3=E3\n4=E4\n5=E5\n6=E6\n");

std::string readAll(const fs::path& path) {
    std::string bytes;
    // A successful common::readFile is expected to return an empty message.
    EXPECT_EQ(common::readFile(path, bytes), "");
    return bytes;
}

struct Snapshot {
    TGFXfont font;
    std::array<GlyphRecord, kGlyphCount> glyphs;
    int ascent, descent, current;
    // The defaulted comparison lets one EXPECT_EQ compare font, all glyphs, ascent, descent and
    // current glyph.
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const FontStore& s) {
    return {s.font, s.glyphs, s.ascent, s.descent, s.currentGlyph};
}

// A well-formed header around the given glyph lines and bitmap lines.
std::string header(const std::string& glyphLines, const std::string& bitmapLines = "  0xAA, 0x55};\n",
                   const std::string& fontLine = "const GFXfont T PROGMEM = {(uint8_t *)TBitmaps,\n"
                                                 "\t\t(GFXglyph *)TGlyphs, 0x41, 0x42, 10};\n") {
    return "const uint8_t TBitmaps[] PROGMEM = {\n" + bitmapLines + "\nconst GFXglyph TGlyphs[] PROGMEM = {\n" +
           glyphLines + "\n" + fontLine + "\n// end\n";
}

class GfxHeaderReaderTest : public ::testing::Test {
protected:
    void SetUp() override { store = std::make_unique<FontStore>(); }
    std::unique_ptr<FontStore> store;
};

TEST_F(GfxHeaderReaderTest, ReadsEntriesMetricsAndDerivesAscentAndDescent) {
    const auto result = readGfxHeader(*store,
                                      header("    {0, 3, 3, 4, 1, -3},    // 0x41 'A'\n"
                                             "    {1, 2, 2, 3, 0, 1}};   // 0x42 'B'"),
                                      kTexts);
    ASSERT_TRUE(result.ok) << result.errorText;
    EXPECT_EQ(store->font.name, "T");
    EXPECT_EQ(store->font.first, 0x41);
    EXPECT_EQ(store->font.last, 0x42);
    EXPECT_EQ(store->font.yAdvance, 10);
    EXPECT_EQ(store->font.width, 5) << "width and height of the font record are left alone";
    const auto& a = store->glyph(0x41);
    EXPECT_EQ((std::tuple{a.width, a.height, a.xAdvance, a.xOffset, a.yOffset, a.bits[0], a.bits[1]}),
              (std::tuple{std::uint8_t{3}, std::uint8_t{3}, std::uint8_t{4}, 1, -3, std::uint8_t{0xAA},
                          std::uint8_t{0x55}}));
    // 'B' has bitmap offset 1, so its first byte is the second byte of the array.
    EXPECT_EQ(store->glyph(0x42).bits[0], 0x55);
    // 'A' rises 3 above the baseline (yOffset -3, height 3), and 'B' reaches 1 + 2 = 3 below it
    // (yOffset 1, height 2), which gives ascent 3 and descent 3.
    EXPECT_EQ(store->ascent, 3);
    EXPECT_EQ(store->descent, 3);
    EXPECT_EQ(store->currentGlyph, 0x41);
    EXPECT_EQ(store->kind, FontKind::None) << "the caller sets the kind";
}

TEST_F(GfxHeaderReaderTest, StatementsMayComeInAnyOrderAndTheFontStatementMaySpanLines) {
    const std::string text = "const GFXfont Sans PROGMEM = {\n"
                             "  (uint8_t *)SansBitmaps,\n"
                             "  (GFXglyph *)SansGlyphs,\n"
                             "  0x20, 0x7E, 18};\n"
                             "const GFXglyph SansGlyphs[] PROGMEM = {\n"
                             "  {0, 5, 7, 6, 0, -6}};   // 0x20 ' '\n"
                             "const uint8_t SansBitmaps[] PROGMEM = {\n"
                             "  0x01, 0x02, 0x03, 0x04, 0x05}; // row 1\n"
                             "\n";
    ASSERT_TRUE(readGfxHeader(*store, text, kTexts).ok);
    EXPECT_EQ(store->font.name, "Sans");
    EXPECT_EQ(store->font.first, 32);
    EXPECT_EQ(store->font.last, 126);
    EXPECT_EQ(store->font.yAdvance, 18);
    EXPECT_EQ(store->glyph(32).xAdvance, 6);
    EXPECT_EQ(store->glyph(32).yOffset, -6);
    EXPECT_EQ(store->glyph(32).bits[4], 0x05);
    EXPECT_EQ(store->glyph(33).width, 0) << "codes without an entry line are empty glyphs";
}

TEST_F(GfxHeaderReaderTest, BitmapLinesFollowTheirTokenRules) {
    struct Case { const char* line; std::vector<int> bytes; };
    const Case cases[] = {
        {"  0xAA, 0x55, // row 1", {0xAA, 0x55}},
        {"  // 0xAA", {}},
        {"0x01,0xFF", {0x01}},          // the rest "0xFF" is too short to be looked at
        {"0x01, 0xFF", {0x01, 0xFF}},
        {"0x1FF, 0x02", {0x1F, 0x02}},  // three digits: the third counts as the separator
        {"  0xAA, /* 0x55 */ 0x33", {0xAA}},
    };
    for (const auto& c : cases) {
        store = std::make_unique<FontStore>();
        const std::string bitmap = std::string(c.line) + "\n  0x77};\n";
        // A width of 8 and a height of one more than the expected count makes the glyph cover
        // exactly the listed bytes plus the 0x77 on the next line.
        const std::string glyph = "  {0, 8, " + std::to_string(c.bytes.size() + 1) + ", 9, 0, 0}};";
        const auto result = readGfxHeader(*store, header(glyph, bitmap, "const GFXfont T PROGMEM = "
                                                                         "{0, 0, 0x41, 0x41, 10};\n"),
                                          kTexts);
        ASSERT_TRUE(result.ok) << c.line << ": " << result.errorText;
        std::vector<int> expected = c.bytes;
        expected.push_back(0x77);
        const auto& bits = store->glyph(0x41).bits;
        EXPECT_EQ(std::vector<int>(bits.begin(), bits.begin() + long(expected.size())), expected) << c.line;
    }
}

TEST_F(GfxHeaderReaderTest, ReadsWhatToolsThatPadTheirColumnsWrite) {
    ASSERT_TRUE(readGfxHeaderFile(*store, TEST_DATA_DIR "/headers/fontconvert_style.h", kTexts).ok);
    EXPECT_EQ(store->font.name, "Pad");
    EXPECT_EQ(store->font.yAdvance, 27);
    EXPECT_EQ(store->glyph(0x23).xOffset, -1);
    EXPECT_EQ(store->glyph(0x23).bits[0], 0x07);
    EXPECT_EQ(store->glyph(0x23).bits[1], 0xC0);
}

TEST_F(GfxHeaderReaderTest, FailuresGiveTheirMessagesAndChangeNothing) {
    test_support::drawGlyph(*store, 0x41, {"#.", ".#"}, 3, 0, -2);
    store->font = {"Kept", 0x41, 0x41, 5, 8, 12};
    store->ascent = 2;
    const Snapshot before = snapshot(*store);

    const std::string ok = "    {0, 3, 3, 4, 0, -3},\n    {1, 2, 2, 3, 0, -2}};";
    struct Case { std::string text; std::string message; };
    // Each message is compared whole, so the order of pieces, the line number and the quoted rest
    // of the line must all match.
    const Case cases[] = {
        {"no statements here\n", "E2 GFXfont E3"},
        {"const GFXfont T PROGMEM = {", "E2 GFXfont E3"}, // on the last line
        {header(ok, "  0xAA, 0x55};\n", "const GFXfont T PROGMEM = {0, 0, 0x41, 0x42, 1 0};\n"),
         "E4 E1 7\n\r\" 1 0\""},
        {header(ok, "  0xAA, 0x55};\n", "const GFXfont T PROGMEM = {0, 0, 0xZZ, 0x42, 10};\n"),
         "E4 E1 7\n\r\"0xZZ\""},
        {header("    {0, 3, 3, 4, 0, -3 x},"), "E4 E1 5\n\r\" -3 x\""},
        {header("    {0, 3, 3, 4, 0},"), "E4 E1 5\n\r\"\""},
        {"const GFXfont T PROGMEM = {0, 0, 0x41, 0x42, 10};\nconst uint8_t TBitmaps[] PROGMEM = {\n"
         "  0xAA};\nconst GFXglyph TGlyphs[] PROGMEM = {\n    {0, 3, 3, 4, 0, -3},\n",
         "E4 E5"}, // the glyph array never ends
        {header(ok, "  0xAA, 0xQ5};\n"), "E0 E1 2\n\r\" 0xQ5};\""},
        {"const GFXfont T PROGMEM = {0, 0, 0x41, 0x42, 10};\nconst GFXglyph TGlyphs[] PROGMEM = {\n" + ok +
             "\nconst uint8_t TBitmaps[] PROGMEM = {\n  0xAA, 0x55,\n  0x00,\n",
         "E4 E6"}, // the bitmap array never ends
        {"const GFXfont T PROGMEM = {0, 0, 0x41, 0x42, 10};\nconst GFXglyph TGlyphs[] PROGMEM = {\n" + ok +
             "\nconst uint8_t TBitmaps[] PROGMEM = {\n  0xAA, 0x55};",
         "E4 E6"}, // all bytes read, but the array closes on the last line
    };
    for (const auto& c : cases) {
        const auto result = readGfxHeader(*store, c.text, kTexts);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.errorText, c.message) << c.text;
        // The store was given a drawn glyph and a custom font record first, so any partial write
        // by a failed read shows in the snapshot.
        EXPECT_EQ(snapshot(*store), before) << c.text;
    }
}

// First and last are read whole: more digits or another base must not give another range.
TEST_F(GfxHeaderReaderTest, FirstAndLastAreReadWholeAndMustBeCodesOfAFont) {
    const std::string entries = "    {0, 3, 3, 4, 0, -3},\n    {1, 2, 2, 3, 0, -2}};";
    struct Case { const char* codes; int first; int last; std::string message; };
    const Case cases[] = {
        {"0x41, 0x42", 0x41, 0x42, ""},
        {"0x0041, 0x0042", 0x41, 0x42, ""},
        {"65, 66", 0x41, 0x42, ""},
        {"0X41,0x42", 0x41, 0x42, ""},
        {"0x41, 0x142", 0, 0, "Line 7: the last code 0x142 is outside 0x00 to 0xFF, the codes a font can hold"},
        {"0x41, 322", 0, 0, "Line 7: the last code 322 is outside 0x00 to 0xFF, the codes a font can hold"},
        {"0x100, 0x142", 0, 0, "Line 7: the first code 0x100 is outside 0x00 to 0xFF, the codes a font can hold"},
        {"-1, 0x42", 0, 0, "Line 7: the first code -1 is outside 0x00 to 0xFF, the codes a font can hold"},
        {"0x41", 0, 0, "E4 E1 7\n\r\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes);
        store = std::make_unique<FontStore>();
        const auto result = readGfxHeader(
            *store, header(entries, "  0xAA, 0x55};\n", std::string("const GFXfont T PROGMEM = {0, 0, ") + c.codes + ", 10};\n"),
            kTexts);
        EXPECT_EQ(result.ok, c.message.empty());
        EXPECT_EQ(result.errorText, c.message);
        if (result.ok) {
            EXPECT_EQ(store->font.first, c.first);
            EXPECT_EQ(store->font.last, c.last);
            EXPECT_EQ(store->glyph(0x42).width, 2);
        }
    }
}

TEST_F(GfxHeaderReaderTest, AMissingLanguageFileLeavesSpacesAroundTheFixedParts) {
    const auto result = readGfxHeader(*store, "nothing\n", LanguageTexts{});
    // With no language texts the pieces are empty, but the fixed word and the spaces joining the
    // pieces stay.
    EXPECT_EQ(result.errorText, "  GFXfont  ");
}

TEST_F(GfxHeaderReaderTest, RefusesGlyphsThatAGlyphRecordOrTheBitmapCannotHold) {
    struct Case { std::string entry; std::string expected; };
    const Case cases[] = {
        {"    {0, 101, 1, 4, 0, -3}};", "Line 5, glyph 0x41: the size 101 x 1"},
        {"    {0, 3, -1, 4, 0, -3}};", "Line 5, glyph 0x41: the size 3 x -1"},
        {"    {1, 4, 4, 4, 0, -3}};", "Line 5, glyph 0x41: its bitmap offset 1 and 2 bytes reach past"},
        {"    {-1, 1, 1, 4, 0, -3}};", "Line 5, glyph 0x41: its bitmap offset -1"},
    };
    for (const auto& c : cases) {
        const auto result = readGfxHeader(
            *store, header(c.entry, "  0xAA, 0x55};\n", "const GFXfont T PROGMEM = {0, 0, 0x41, 0x41, 10};\n"),
            kTexts);
        EXPECT_FALSE(result.ok);
        // rfind at position 0 checks only that the message starts with the expected text.
        EXPECT_EQ(result.errorText.rfind(c.expected, 0), 0u) << result.errorText;
    }
}

// Glyph metrics as the header itself states them, found by each entry's code comment.
std::map<int, std::array<int, 6>> entriesByComment(const std::string& text) {
    static const std::regex entry(
        R"(\{\s*(-?\d+),\s*(-?\d+),\s*(-?\d+),\s*(-?\d+),\s*(-?\d+),\s*(-?\d+)\s*\}.*0x([0-9A-Fa-f]{2,4}))");
    std::map<int, std::array<int, 6>> found;
    for (auto line : common::splitLines(text)) {
        if (!found.empty() && line.find("#if") != std::string_view::npos)
            break; // the switched-off tail of extended codes
        const std::string l(line);
        std::smatch sm;
        if (std::regex_search(l, sm, entry)) {
            std::array<int, 6> v{};
            for (int i = 0; i < 6; ++i)
                v[static_cast<std::size_t>(i)] = std::stoi(sm[i + 1]);
            // Keyed by the commented code, so each entry is checked at the code its comment names,
            // not by its position.
            found[std::stoi(sm[7], nullptr, 16)] = v;
        }
    }
    return found;
}

// Reads the header and compares every glyph with the metrics its entry states.
void expectEachGlyphAtItsOwnCode(const fs::path& file, const FontStore& store) {
    const auto expected = entriesByComment(readAll(file));
    // Every code from first to last must have exactly one commented entry.
    ASSERT_EQ(int(expected.size()), store.font.last - store.font.first + 1) << file;
    for (const auto& [code, v] : expected) {
        const auto& g = store.glyph(static_cast<std::uint8_t>(code));
        // All fields but the bitmap offset are compared.
        EXPECT_EQ((std::array<int, 5>{g.width, g.height, g.xAdvance, g.xOffset, g.yOffset}),
                  (std::array<int, 5>{v[1], v[2], v[3], v[4], v[5]}))
            << file.filename() << " code " << code;
    }
}

// Writes what was read, reads that back and expects the same font and the same text again.
void expectRoundTripThroughTheWriter(const fs::path& file) {
    const auto dir =
        fs::temp_directory_path() / ("reader_round_trip_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto first = std::make_unique<FontStore>();
    ASSERT_TRUE(readGfxHeaderFile(*first, file, kTexts).ok) << file;
    const fs::path once = dir / "once.h";
    ASSERT_TRUE(writeGfxHeaderFile(*first, once).ok());

    auto second = std::make_unique<FontStore>();
    ASSERT_TRUE(readGfxHeaderFile(*second, once, kTexts).ok) << file;
    EXPECT_EQ(second->font, first->font);
    EXPECT_EQ(second->ascent, first->ascent);
    EXPECT_EQ(second->descent, first->descent);
    for (int c = first->font.first; c <= first->font.last; ++c) {
        const auto& a = first->glyph(static_cast<std::uint8_t>(c));
        const auto& b = second->glyph(static_cast<std::uint8_t>(c));
        const int n = byteCount(a.width, a.height);
        EXPECT_TRUE(a.width == b.width && a.height == b.height && a.xAdvance == b.xAdvance &&
                    a.xOffset == b.xOffset && a.yOffset == b.yOffset &&
                    std::equal(a.bits.begin(), a.bits.begin() + n, b.bits.begin()))
            << file.filename() << " code " << c;
    }
    // Writing the second read must give back the first file's text, so the writer's output reads
    // and writes back to itself.
    EXPECT_EQ(gfxHeaderText(*second), readAll(once)) << file.filename();
    fs::remove_all(dir);
}

std::vector<fs::path> ownHeaders() {
    std::vector<fs::path> files;
    for (const auto& item : fs::directory_iterator(test_support::testData("headers")))
        files.push_back(item.path());
    return files;
}

// Our own headers in each layout: the library's formatted one, the converter's padded
// columns, a switched-off tail of extended codes and the writer's own.
TEST(GfxHeaderLayoutsTest, EveryOwnHeaderOpensWithEachGlyphAtItsOwnCode) {
    const auto files = ownHeaders();
    // At least one header for each of the four layouts named above.
    ASSERT_GE(files.size(), 4u);
    for (const auto& file : files) {
        auto store = std::make_unique<FontStore>();
        const auto result = readGfxHeaderFile(*store, file, kTexts);
        ASSERT_TRUE(result.ok) << file << ": " << result.errorText;
        expectEachGlyphAtItsOwnCode(file, *store);
    }
}

TEST(GfxHeaderLayoutsTest, EveryOwnHeaderRoundTripsThroughTheWriter) {
    for (const auto& file : ownHeaders())
        expectRoundTripThroughTheWriter(file);
}

TEST(GfxHeaderLayoutsTest, PixelsAreWhereTheEntriesSay) {
    struct Case { const char* file; int code; std::vector<std::string> rows; };
    const Case cases[] = {
        // the first byte stands on the Bitmaps[] opening line
        {"headers/library_layout.h", '!', {"#", "#", "#", ".", "#"}},
        {"headers/library_layout.h", 'A', {".##.", "#..#", "####", "#..#", "#..#"}},
        {"headers/library_layout.h", '~', {".#.#", "#.#."}},
        {"headers/switched_off_tail.h", 0x7C, {"#", "#", "#", "#", "#"}},
        {"headers/switched_off_tail.h", 0x7D, {"#..", ".#.", "..#", ".#.", "#.."}},
        {"headers/switched_off_tail.h", 0x7E, {".#.", "#.#"}},
    };
    for (const auto& c : cases) {
        auto store = std::make_unique<FontStore>();
        ASSERT_TRUE(readGfxHeaderFile(*store, test_support::testData(c.file), kTexts).ok) << c.file;
        EXPECT_EQ(test_support::glyphRows(*store, static_cast<std::uint8_t>(c.code)), c.rows)
            << c.file << " code " << c.code;
    }
}

TEST(GfxHeaderLayoutsTest, EntriesInASwitchedOffTailReachNoCode) {
    auto store = std::make_unique<FontStore>();
    const auto file = test_support::testData("headers/switched_off_tail.h");
    ASSERT_TRUE(readGfxHeaderFile(*store, file, kTexts).ok);
    EXPECT_EQ(store->font,
              (TGFXfont{"Tail", 0x7C, 0x7E, store->font.width, store->font.height, 6}));
    // Codes past the last one stay empty, even though the file holds further entries in its
    // switched-off tail.
    for (int c = 0x7F; c < kGlyphCount; ++c)
        EXPECT_EQ(store->glyph(static_cast<std::uint8_t>(c)).width, 0) << c;
}

TEST(GfxHeaderFixturesTest, EveryLibraryHeaderOpensWithEachGlyphAtItsOwnCode) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    int files = 0;
    for (const auto& item : fs::directory_iterator(shared_fixtures::gfx("Fonts"))) {
        ++files;
        auto store = std::make_unique<FontStore>();
        const auto result = readGfxHeaderFile(*store, item.path(), kTexts);
        ASSERT_TRUE(result.ok) << item.path() << ": " << result.errorText;
        EXPECT_EQ(store->font.first, 0x20) << item.path();
        EXPECT_EQ(store->font.last, 0x7E) << item.path();
        expectEachGlyphAtItsOwnCode(item.path(), *store);
    }
    // Exactly 52 library font headers are expected in the directory.
    EXPECT_EQ(files, 52);
}

TEST(GfxHeaderFixturesTest, EveryLibraryHeaderRoundTripsThroughTheWriter) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    for (const auto& item : fs::directory_iterator(shared_fixtures::gfx("Fonts")))
        expectRoundTripThroughTheWriter(item.path());
}

TEST(GfxHeaderFixturesTest, TheTomThumbPixelsAreWhereItsCommentsSay) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    auto store = std::make_unique<FontStore>();
    ASSERT_TRUE(readGfxHeaderFile(*store, shared_fixtures::gfx("Fonts/TomThumb.h"), kTexts).ok);
    // 0x24 dollar: offset 5, 3 x 5, bytes 0x79 0xE4
    EXPECT_EQ(store->glyph(0x24).bits[0], 0x79);
    EXPECT_EQ(store->glyph(0x24).bits[1], 0xE4);
    EXPECT_EQ(test_support::glyphRows(*store, 0x21), (std::vector<std::string>{"#", "#", "#", ".", "#"}));
}

TEST(GfxHeaderFixturesTest, AFullSizeFontReadsBack) {
    auto store = std::make_unique<FontStore>();
    store->font = {"Full", 0, 255, 100, 100, 120};
    // Each of the 256 codes gets a full 100 x 100 glyph with its own byte pattern, filling all
    // 1250 bytes of every glyph.
    for (int c = 0; c < 256; ++c) {
        auto& g = store->glyph(static_cast<std::uint8_t>(c));
        g.width = g.height = 100;
        g.xAdvance = 101;
        g.yOffset = -100;
        for (int b = 0; b < 1250; ++b)
            g.bits[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(b * 7 + c);
    }
    auto back = std::make_unique<FontStore>();
    const auto result = readGfxHeader(*back, gfxHeaderText(*store), kTexts);
    ASSERT_TRUE(result.ok) << result.errorText;
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(back->glyph(static_cast<std::uint8_t>(c)), store->glyph(static_cast<std::uint8_t>(c))) << c;
}

} // namespace
