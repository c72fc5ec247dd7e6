/*
 * Tests reading and writing BDF fonts. The fixture gives each test a fresh temporary folder and
 * runs the command-line tool with its output streams captured. The round-trip helper chains
 * `convert` calls through that folder and compares file texts. Other tests build a store in memory
 * with random field values and read it back from BDF text. They also read a hand-written BDF from
 * another tool, and feed damaged texts that must fail with a message and leave the target store as
 * it was.
 */
#include "font-editor/model/bdf_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "font-editor/app/cli.h"
#include "font-editor/model/gfx_header_reader.h"
#include "font-editor/model/gfx_header_writer.h"
#include "tests/support/cli_capture.h"
#include "tests/support/shared_fixtures.h"
#include "tests/support/file_text.h"

namespace font_editor::model {
namespace {

namespace fs = std::filesystem;

class BdfFont : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // The random number in the folder name keeps runs that happen at the same time from
        // sharing or deleting each other's files.
        dir_ = fs::temp_directory_path() / ("bdf-font-test-" + std::to_string(random()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload makes a failed removal be ignored instead of throwing from
        // TearDown.
        fs::remove_all(dir_, ignored);
    }
    // Returns only the exit code, but any text written to stderr fails the calling test, so a
    // conversion that warns does not count as a clean round trip.
    int cli(const std::vector<std::string>& args) const {
        const test_support::CliRun run = test_support::captureCli(
            [&](std::ostream& out, std::ostream& err) { return app::runCli(args, LanguageTexts(), out, err); });
        EXPECT_EQ(run.err, "");
        return run.code;
    }
    // Header -> BDF -> header gives the same header text, and BDF -> header -> BDF the same BDF.
    void expectRoundTrips(const fs::path& header) const {
        const std::string bdf = (dir_ / "a.bdf").string(), back = (dir_ / "b.h").string();
        const std::string again = (dir_ / "c.bdf").string(), first = (dir_ / "a.h").string();
        // The fixture is first converted into a.h so that both header comparisons are between
        // texts the tool wrote itself; the fixture's own formatting never has to match.
        ASSERT_EQ(cli({"convert", header.string(), first}), app::kExitOk);
        ASSERT_EQ(cli({"convert", first, bdf}), app::kExitOk);
        ASSERT_EQ(cli({"convert", bdf, back}), app::kExitOk);
        // Header -> BDF -> header must reproduce the first header byte for byte.
        EXPECT_EQ(fileText(first), fileText(back));
        ASSERT_EQ(cli({"convert", back, again}), app::kExitOk);
        // c.bdf is made from b.h, so BDF -> header -> BDF must also give identical text.
        EXPECT_EQ(fileText(bdf), fileText(again));
    }
    fs::path dir_;
};

TEST_F(BdfFont, HeadersRoundTripThroughBdf) {
    // Each file in the headers folder is a separate case, and SCOPED_TRACE puts its name on any
    // failure.
    for (const auto& item : fs::directory_iterator(TEST_DATA_DIR "/headers")) {
        SCOPED_TRACE(item.path().filename().string());
        expectRoundTrips(item.path());
    }
}

TEST_F(BdfFont, LibraryHeaderRoundTripsThroughBdf) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    expectRoundTrips(shared_fixtures::gfx("Fonts/FreeSans9pt7b.h"));
}

TEST_F(BdfFont, MadeUpGlyphsKeepEveryValue) {
    // Empty glyphs with and without width, offsets either side, a glyph 100 x 100.
    auto store = std::make_unique<FontStore>();
    // Codes 0x1F to 0x25 are exactly seven, one for each row of `sizes` below.
    store->font = {"Odd", 0x1F, 0x25, 5, 8, 17};
    // A fixed seed keeps the random field values the same on every run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    // Width and height pairs: {0, 0}, {6, 0} and {0, 3} make empty bitmaps, {100, 100} is the
    // largest box the reader accepts.
    const int sizes[][2] = {{0, 0}, {6, 0}, {0, 3}, {1, 1}, {9, 13}, {100, 100}, {17, 2}};
    for (int k = 0; k < 7; ++k) {
        GlyphRecord& g = store->glyph(static_cast<std::uint8_t>(0x1F + k));
        g.width = static_cast<std::uint8_t>(sizes[k][0]);
        g.height = static_cast<std::uint8_t>(sizes[k][1]);
        // Ranges from the modulo: xAdvance 0..255, xOffset -10..10 (0..20 minus 10), yOffset
        // -30..10 (0..40 minus 30).
        g.xAdvance = static_cast<std::uint8_t>(random() % 256);
        g.xOffset = static_cast<int>(random() % 21) - 10;
        g.yOffset = static_cast<int>(random() % 41) - 30;
        // Only the byteCount(width, height) bytes the glyph uses get random values; the rest of
        // `bits` keeps its contents.
        for (int b = 0; b < byteCount(g.width, g.height); ++b)
            g.bits[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(random());
        // Unpacking into a Canvas and packing back leaves only the bits that the rows carry, so
        // the stored glyph is one that a reader can rebuild exactly from BDF rows.
        packGlyph(g, [&] { Canvas c; unpackGlyph(g, c); return c; }()); // unused tail bits 0
    }
    auto read = std::make_unique<FontStore>();
    // The text is read into a separate, fresh store so that nothing can carry over from `store`
    // except through the BDF text.
    const ReadResult result = readBdf(*read, bdfText(*store));
    ASSERT_TRUE(result.ok) << result.errorText;
    EXPECT_EQ(read->font, store->font);
    // Every code in the range is compared, including the empty glyphs.
    for (int c = 0x1F; c <= 0x25; ++c)
        EXPECT_EQ(read->glyph(static_cast<std::uint8_t>(c)), store->glyph(static_cast<std::uint8_t>(c))) << c;
}

TEST_F(BdfFont, ReadsAFontOfAnotherToolWithItsNameLineAndGaps) {
    // CRLF line ends, a COMMENT, an XLFD FONT line, properties, SWIDTH lines and an ENCODING of
    // 9786 (beyond 0..255) all have to be accepted.
    const std::string text = "STARTFONT 2.1\r\n"
                             "COMMENT made by hand\r\n"
                             "FONT -Misc-Fixed-Medium-R-Normal--7-70-75-75-C-50-ISO10646-1\r\n"
                             "SIZE 7 75 75\r\n"
                             "FONTBOUNDINGBOX 5 7 0 -1\r\n"
                             "STARTPROPERTIES 2\r\n"
                             "FONT_ASCENT 6\r\n"
                             "FONT_DESCENT 1\r\n"
                             "ENDPROPERTIES\r\n"
                             "CHARS 3\r\n"
                             "STARTCHAR A\r\nENCODING 65\r\nSWIDTH 714 0\r\nDWIDTH 5 0\r\nBBX 3 4 1 0\r\nBITMAP\r\n"
                             "40\r\nA0\r\nE0\r\nA0\r\nENDCHAR\r\n"
                             "STARTCHAR smiley\r\nENCODING 9786\r\nDWIDTH 5 0\r\nBBX 5 5 0 0\r\nBITMAP\r\n"
                             "00\r\n00\r\n00\r\n00\r\n00\r\nENDCHAR\r\n"
                             "STARTCHAR j\r\nENCODING 106\r\nDWIDTH 4 0\r\nBBX 2 5 1 -1\r\nBITMAP\r\n"
                             "40\r\n00\r\n40\r\n40\r\n80\r\nENDCHAR\r\n"
                             "ENDFONT\r\n";
    auto store = std::make_unique<FontStore>();
    const ReadResult result = readBdf(*store, text);
    ASSERT_TRUE(result.ok) << result.errorText;
    // The expected name joins the family field "Fixed" from the FONT line with the size 7.
    EXPECT_EQ(store->font.name, "Fixed7");
    // The smiley's code 9786 does not fit, so the range runs from 'A' (65) to 'j' (106).
    EXPECT_EQ(store->font.first, 65);
    EXPECT_EQ(store->font.last, 106);
    EXPECT_EQ(store->font.yAdvance, 7);
    // 'B' lies in the gap between the glyphs in the file and stays a default record.
    EXPECT_EQ(store->glyph('B'), GlyphRecord{});
    const GlyphRecord& a = store->glyph('A');
    EXPECT_EQ(a.width, 3);
    EXPECT_EQ(a.height, 4);
    EXPECT_EQ(a.xAdvance, 5);
    EXPECT_EQ(a.xOffset, 1);
    // BDF measures the box from the bottom, the record from the top: yOffset = -(height + BBX y
    // offset), here -(4 + 0) = -4, and for 'j' -(5 + -1) = -4.
    EXPECT_EQ(a.yOffset, -4); // bottom row just above the baseline
    // .X. / X.X / XXX / X.X row after row: 010 101 111 101
    EXPECT_EQ(a.bits[0], 0b01010111);
    EXPECT_EQ(a.bits[1], 0b11010000);
    EXPECT_EQ(store->glyph('j').yOffset, -4);
    // Ascent 4 and descent 1 follow the glyphs that were kept ('A' reaches 4 rows up, 'j' goes 1
    // below), not FONT_ASCENT 6.
    EXPECT_EQ(store->ascent, 4);
    EXPECT_EQ(store->descent, 1);
    EXPECT_EQ(store->kind, FontKind::Header);
}

TEST_F(BdfFont, DamagedFilesFailWithTheLineAndChangeNothing) {
    const std::string head = "STARTFONT 2.1\nFONT x\nCHARS 1\nSTARTCHAR A\nENCODING 65\n";
    struct Case {
        std::string text;
        std::string reason;
    };
    // Each reason is a substring that the error text must contain; the empty input gives no line
    // number at all.
    const Case cases[] = {
        {"", "not a BDF font"},
        {"P4\n1 1\n", "line 1: not a BDF font"},
        {head + "DWIDTH 5 0\nBBX 101 2 0 0\nBITMAP\n", "line 8: character \"A\": 101 x 2 pixels is larger"},
        {head + "DWIDTH 300 0\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\nENDFONT\n", "DWIDTH 300 is outside 0..255"},
        {head + "BBX 8 2 0 0\nBITMAP\nFF\nENDCHAR\nENDFONT\n", "line 9: character \"A\": the bitmap ends after 1 of 2"},
        {head + "BBX 8 1 0 0\nBITMAP\nFF\nFF\nENDCHAR\n", "more bitmap rows"},
        {head + "BBX 16 1 0 0\nBITMAP\nFF\nENDCHAR\n", "shorter than the box"},
        {head + "BBX 8 1 0 0\nBITMAP\nGG\nENDCHAR\n", "\"GG\" is not hexadecimal"},
        {head + "BBX 8 x 0 0\n", "line 6: character \"A\": BBX needs four whole numbers"},
        {"STARTFONT 2.1\nSTARTCHAR A\nBBX 1 1 0 0\nBITMAP\n", "no ENCODING before BITMAP"},
        {head + "BBX 8 1 0 0\n", "ends inside character \"A\""},
        {"STARTFONT 2.1\nSTARTCHAR A\nENCODING 300\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\nENDFONT\n",
         "no character with a code 0..255"},
    };
    // The store gets a non-default name and glyph so that any partial write by a failing read
    // would show up in the comparison.
    auto store = std::make_unique<FontStore>();
    store->font.name = "Kept";
    store->glyph('A').width = 3;
    const auto before = std::make_unique<FontStore>(*store);
    for (const Case& c : cases) {
        const ReadResult result = readBdf(*store, c.text);
        EXPECT_FALSE(result.ok) << c.reason;
        EXPECT_NE(result.errorText.find(c.reason), std::string::npos) << result.errorText;
        // Only the font fields and glyphs are compared after each damaged read.
        EXPECT_TRUE(store->font == before->font && store->glyphs == before->glyphs) << c.reason;
    }
    // A path that does not exist must also fail through the file-reading entry point.
    EXPECT_FALSE(readBdfFile(*store, dir_ / "missing.bdf").ok);
}

} // namespace
} // namespace font_editor::model
