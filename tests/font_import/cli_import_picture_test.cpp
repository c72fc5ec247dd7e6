/*
 * Runs runCli's import-picture command on a picture built in SetUp: 150 by 20 pixels with black,
 * grey and white bands and one black pixel in the bottom-right corner, saved as a PNG whose name
 * holds a space. run puts the command name in front of the arguments; header reads out.h back, and
 * ink unpacks glyph 48 into a Canvas to test single pixels. The tests check the default one-glyph
 * font, how threshold, inversion, weights and the window offset change which pixels are ink, and
 * that unreadable files fail while bad options get the usage status with a short hint.
 */
#include "font-editor/app/cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "font-editor/model/font_store.h"
#include "font-editor/model/gfx_header_reader.h"
#include "picture_support.h"

namespace font_editor::app {
namespace {

namespace fs = std::filesystem;
using namespace picture_support;

class CliImportPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("cli_import_picture_test_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // 150 x 20: columns 0..39 black, 40..79 grey 128, 80..149 white; one black
        // pixel at (149, 19).
        Bitmap32 bands(150, 20, kWhite);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 80; ++x)
                bands.setPixel(x, y, x < 40 ? kBlack : rgb(128, 128, 128));
        // The lone corner pixel lies outside the default 100-column window; only --x 50 brings it
        // in, at column 99, row 19.
        bands.setPixel(149, 19, kBlack);
        // The space in the file name shows up as an underscore in the font name.
        m_picture = m_dir / "my bands.png";
        writeBytes(m_picture, png(bands));
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // args is taken by value so the command name can be put in front.
    int run(std::vector<std::string> args) {
        args.insert(args.begin(), "import-picture");
        out.str({});
        err.str({});
        return runCli(args, model::LanguageTexts(), out, err);
    }
    // The written header read back.
    std::unique_ptr<model::FontStore> header() {
        auto store = std::make_unique<model::FontStore>();
        const model::ReadResult read = model::readGfxHeaderFile(*store, m_dir / "out.h", model::LanguageTexts());
        EXPECT_TRUE(read.ok) << read.errorText;
        return store;
    }
    // Unpacks glyph 48, the only glyph, into a fresh canvas on each call.
    bool ink(const model::FontStore& store, int column, int row) {
        model::Canvas canvas;
        store.unpackInto(48, canvas);
        return canvas.isInk(column, row);
    }

    fs::path m_dir;
    fs::path m_picture;
    std::ostringstream out, err;
};

TEST_F(CliImportPictureTest, WritesTheOneGlyphFont) {
    const std::string output = (m_dir / "out.h").string();
    ASSERT_EQ(run({m_picture.string(), "-o", output}), kExitOk) << err.str();
    auto store = header();
    EXPECT_EQ(store->font.name, "my_bands"); // the file name made an identifier
    EXPECT_EQ(store->font.first, 48);
    EXPECT_EQ(store->font.last, 48);
    EXPECT_EQ(store->font.yAdvance, 20);
    const model::GlyphRecord& glyph = store->glyph(48);
    // Only 100 of the 150 columns are taken, while all 20 rows are; yOffset -19 makes the bottom
    // row the baseline row.
    EXPECT_EQ(glyph.width, 100);
    EXPECT_EQ(glyph.height, 20);
    EXPECT_EQ(glyph.xAdvance, 100);
    EXPECT_EQ(glyph.yOffset, -19);
    EXPECT_TRUE(ink(*store, 0, 0));
    EXPECT_FALSE(ink(*store, 50, 0)); // grey 128 at threshold 127: paper
}

TEST_F(CliImportPictureTest, OptionsChangeThresholdInversionAndWindow) {
    struct Case {
        std::vector<std::string> options;
        bool ink0, ink50, ink99;
    };
    // A pixel is ink when its level is below the threshold: grey 128 is paper at 127 and ink at
    // 129; --invert then turns black to paper and white to ink.
    const Case cases[] = {
        {{}, true, false, false},
        {{"--threshold", "0x81"}, true, true, false},  // 129: the grey turns to ink
        {{"--threshold", "129", "--invert"}, false, false, true},
        {{"--weights", "2", "--threshold", "128"}, true, false, false},
        {{"--x", "50", "--y", "0x0"}, false, false, true}, // columns 50..149; (149, 19) is ink
    };
    const std::string output = (m_dir / "out.h").string();
    for (const Case& c : cases) {
        std::vector<std::string> args = {m_picture.string(), "-o", output};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(run(args), kExitOk) << err.str();
        auto store = header();
        // Only the --x case looks at row 19, where the moved window holds the corner pixel.
        const int lastRow = c.options.size() >= 2 && c.options[0] == "--x" ? 19 : 0;
        std::string label;
        for (const std::string& option : c.options)
            label += option + " ";
        EXPECT_EQ(ink(*store, 0, 0), c.ink0) << label;
        EXPECT_EQ(ink(*store, 50, 0), c.ink50) << label;
        EXPECT_EQ(ink(*store, 99, lastRow), c.ink99) << label;
    }
}

TEST_F(CliImportPictureTest, UnreadableFilesFailAndBadUsageIsRefused) {
    const std::string output = (m_dir / "out.h").string();
    const fs::path damaged = m_dir / "damaged.png";
    // A real PNG signature followed by junk, so the file is recognised but cannot be read.
    writeBytes(damaged, "\x89PNG\r\n\x1a\n broken");
    for (const fs::path& file : {damaged, m_dir / "missing.ico"}) {
        EXPECT_EQ(run({file.string(), "-o", output}), kExitFailure) << file;
        EXPECT_NE(err.str().find(file.string()), std::string::npos) << err.str();
        EXPECT_FALSE(fs::exists(output));
    }

    // Each of these must give the usage status, the one-line hint rather than the full usage text,
    // and no output file; the last case has -o with no value.
    const std::vector<std::vector<std::string>> refused = {
        {m_picture.string()},                                      // no -o
        {"-o", output},                                            // no FILE
        {m_picture.string(), "-o", output, "--threshold", "256"},
        {m_picture.string(), "-o", output, "--threshold", "-1"},
        {m_picture.string(), "-o", output, "--weights", "4"},
        {m_picture.string(), "-o", output, "--x", "0xZ"},
        {m_picture.string(), "-o", output, "--x", "51"},           // beyond 150 - 100
        {m_picture.string(), "-o", output, "--y", "1"},            // 20 rows: no vertical room
        {m_picture.string(), "-o", output, "--scale", "2"},
        {m_picture.string(), "-o"},
    };
    for (const auto& args : refused) {
        EXPECT_EQ(run(args), kExitUsage) << args.back();
        EXPECT_NE(err.str().find("Try 'ferrow-cli --help'"), std::string::npos) << err.str();
        EXPECT_EQ(err.str().find("Usage:"), std::string::npos) << err.str();
        EXPECT_FALSE(fs::exists(output)) << args.back();
    }
}

} // namespace
} // namespace font_editor::app
