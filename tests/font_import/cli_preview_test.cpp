/*
 * Runs the command line's preview command on small header fonts and checks the picture it writes.
 * Each test builds an argument list for run, which puts "preview" in front and captures the error
 * text, then decodes the output file with written to compare its size and pixels. A fresh folder
 * named after the process id is made before each test and removed after it. Expected colours are
 * the light theme's ink and paper, and text previews are checked against drawTextPreview itself,
 * so the command and that accessory must agree pixel for pixel.
 */
#include "font-editor/app/cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "font-editor/accessories/core/text_preview.h"
#include "font-editor/model/font_file_kind.h"
#include "font-editor/model/symbol_colours.h"
#include "imaging/image_codecs.h"

namespace font_editor::app {
namespace {

namespace fs = std::filesystem;

// Ink and paper with the top byte set, so they compare equal to the 32-bit pixels that the decoded
// file returns.
constexpr std::uint32_t kInk = 0xFF000000u | model::symbolInkRgb(false);
constexpr std::uint32_t kPaper = 0xFF000000u | model::symbolPaperRgb(false);
const fs::path kTiny = fs::path(TEST_DATA_DIR) / "headers/tiny.h";
const fs::path kSpecimen = fs::path(TEST_DATA_DIR) / "headers/library_layout.h";

class CliPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running at once from sharing a folder,
        // and remove_all first clears anything an earlier run with the same id left behind.
        m_dir = fs::temp_directory_path() / ("cli_preview_test_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Each test passes only the preview arguments. err is emptied first so a message search sees
    // only this run's output, while standard output is discarded.
    int run(std::vector<std::string> args) {
        args.insert(args.begin(), "preview");
        err.str({});
        std::ostringstream out;
        return runCli(args, model::LanguageTexts(), out, err);
    }
    // A decoding failure is reported, but the bitmap is still returned, so the caller's size
    // checks that follow also report.
    imaging::Bitmap32 written() {
        imaging::ImageResult image = imaging::decodeImageFile(png());
        EXPECT_TRUE(image.ok()) << image.error;
        return image.bitmap;
    }
    std::string png() const { return (m_dir / "out.png").string(); }

    fs::path m_dir;
    std::ostringstream err;
};

TEST_F(CliPreviewTest, DrawsTheFontInTheLightThemeColours) {
    // Two glyphs 'A' (3 x 3) and 'B' (2 x 2), ascent 3, descent 0: cells 5 x 5, one row.
    ASSERT_EQ(run({kTiny.string(), "-o", png()}), kExitOk) << err.str();
    const imaging::Bitmap32 image = written();
    ASSERT_EQ(image.width, 10);
    ASSERT_EQ(image.height, 5);
    // 'A' is .X. / XXX / XXX from column 1, its last row on the bottom edge.
    EXPECT_EQ(image.pixel(1, 2), kPaper);
    EXPECT_EQ(image.pixel(2, 2), kInk);
    // Row 4 is A's bottom row XXX starting at column 1, so column 0 beside it stays paper.
    EXPECT_EQ(image.pixel(1, 4), kInk);
    EXPECT_EQ(image.pixel(0, 4), kPaper);
    EXPECT_EQ(image.pixel(0, 0), kPaper);
}

TEST_F(CliPreviewTest, DrawsATextAsTheDeviceWouldInTheChosenColours) {
    // 'A' (.X. / XXX / XXX) and 'B' (2 x 2), ascent 3, descent 0; "BA\nA" at text size 2,
    // every pixel doubled again.
    ASSERT_EQ(run({kTiny.string(), "--text", "BA\\nA", "--text-size", "2", "--colours", "oled", "--scale", "2",
                   "-o", png()}),
              kExitOk)
        << err.str();
    // Renders the same text directly with the accessory, so the expected picture follows its
    // layout rules rather than hand-worked numbers. The escaped \n in the argument matches the
    // '\n' code here.
    auto store = std::make_unique<model::FontStore>();
    ASSERT_TRUE(model::readFontFile(*store, kTiny, model::LanguageTexts()).ok);
    const std::vector<std::uint8_t> codes = {'B', 'A', '\n', 'A'};
    const model::PlainImage expected = accessories::drawTextPreview(*store, codes, 2, accessories::kOledColours);
    const imaging::Bitmap32 image = written();
    ASSERT_EQ(image.width, expected.width * 2);
    ASSERT_EQ(image.height, expected.height * 2);
    int ink = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Scale 2 maps each output pixel (x, y) to expected pixel (x/2, y/2); for example (5,
            // 3) reads (2, 1).
            ASSERT_EQ(image.pixel(x, y), 0xFF000000u | expected.pixel(x / 2, y / 2)) << x << "," << y;
            // Pure white pixels are counted as ink for the oled colours.
            ink += image.pixel(x, y) == 0xFFFFFFFFu;
        }
    // A has 1 + 3 + 3 = 7 ink pixels and B, a full 2 x 2, has 4. Text size 2 and scale 2 each
    // multiply a pixel's area by 4.
    EXPECT_EQ(ink, (7 + 7 + 4) * 4 * 4); // two A's and a B, each pixel 2 x 2 twice over

    // Each bad value must give the usage exit code and name the problem in err.
    for (const auto& [args, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{kTiny.string(), "--text", "", "-o", png()}, "--text needs some text"},
             {{kTiny.string(), "--text", "A", "--text-size", "5", "-o", png()}, "--text-size takes 1 to 4"},
             {{kTiny.string(), "--text", "A", "--colours", "red", "-o", png()}, "--colours takes oled or epaper"}}) {
        EXPECT_EQ(run(args), kExitUsage);
        EXPECT_NE(err.str().find(message), std::string::npos) << err.str();
    }
}

TEST_F(CliPreviewTest, ScalesWithNearestNeighbour) {
    ASSERT_EQ(run({kTiny.string(), "--scale", "3", "-o", png()}), kExitOk) << err.str();
    const imaging::Bitmap32 image = written();
    // The 10 x 5 picture at scale 3.
    ASSERT_EQ(image.width, 30);
    ASSERT_EQ(image.height, 15);
    for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx) {
            // Source pixel (2, 2) is ink and (1, 2) is paper, so at scale 3 they fill the 3 x 3
            // blocks starting at (6, 6) and (3, 6).
            EXPECT_EQ(image.pixel(2 * 3 + dx, 2 * 3 + dy), kInk);
            EXPECT_EQ(image.pixel(1 * 3 + dx, 2 * 3 + dy), kPaper);
        }
}

TEST_F(CliPreviewTest, SizesAFixtureFontByItsWidestGlyphAndItsAscentAndDescent) {
    // 95 glyphs, widest 4, ascent 5, descent 2: cells 6 x 9, 6 rows of 16 (at most twice
    // as wide as high).
    ASSERT_EQ(run({kSpecimen.string(), "-o", png()}), kExitOk) << err.str();
    const imaging::Bitmap32 image = written();
    // 95 glyphs fill 6 rows of 16 cells (96 places), so 16 cells of width 6 give 96 pixels.
    EXPECT_EQ(image.width, 6 * 16);
    EXPECT_EQ(image.height, 9 * 6 + 2);
}

// The output kind follows the suffix whatever its case. Each written file must start with its
// format's magic bytes and decode to the same pixels as the PNG.
TEST_F(CliPreviewTest, WritesThePictureKindTheSuffixNames) {
    ASSERT_EQ(run({kTiny.string(), "-o", png()}), kExitOk) << err.str();
    const imaging::Bitmap32 expected = written();
    struct Case {
        const char* name;
        std::string magic;
    };
    const Case cases[] = {{"out.bmp", "BM"}, {"OUT.BMP", "BM"}, {"Out.PNG", "\x89PNG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = m_dir / c.name;
        ASSERT_EQ(run({kTiny.string(), "-o", file.string()}), kExitOk) << err.str();
        std::ifstream in(file, std::ios::binary);
        // Reads only as many bytes as the expected magic holds.
        std::string start(c.magic.size(), '\0');
        in.read(start.data(), static_cast<std::streamsize>(start.size()));
        EXPECT_EQ(start, c.magic);
        const imaging::ImageResult image = imaging::decodeImageFile(file);
        ASSERT_TRUE(image.ok()) << image.error;
        ASSERT_EQ(image.bitmap.width, expected.width);
        ASSERT_EQ(image.bitmap.height, expected.height);
        for (int y = 0; y < expected.height; ++y)
            for (int x = 0; x < expected.width; ++x)
                EXPECT_EQ(image.bitmap.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
    }
    // Any other suffix, or none, is refused with the usage code, and the file is not created.
    for (const char* name : {"out.jpg", "out", "out.png.txt"}) {
        const fs::path file = m_dir / name;
        EXPECT_EQ(run({kTiny.string(), "-o", file.string()}), kExitUsage) << name;
        EXPECT_NE(err.str().find("PNG (.png) or BMP (.bmp)"), std::string::npos) << err.str();
        EXPECT_FALSE(fs::exists(file)) << name;
    }
}

// A missing -o, a missing font and bad --scale values (zero, trailing letters, no value) are usage
// errors, as is --frame with no value. An unreadable font or an output folder that does not exist
// is a failure, and the message names the option or file at fault.
TEST_F(CliPreviewTest, RefusesBadUsageAndUnreadableFonts) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    const std::string missing = (m_dir / "missing.h").string();
    const Case cases[] = {
        {{kTiny.string()}, kExitUsage, "-o"},
        {{"-o", "x.png"}, kExitUsage, "FONT"},
        {{kTiny.string(), "-o", "x.png", "--scale", "0"}, kExitUsage, "--scale"},
        {{kTiny.string(), "-o", "x.png", "--scale", "2x"}, kExitUsage, "--scale"},
        {{kTiny.string(), "-o", "x.png", "--scale"}, kExitUsage, "--scale"},
        {{kTiny.string(), "-o", "x.png", "--frame"}, kExitUsage, "--frame"},
        {{missing, "-o", "x.png"}, kExitFailure, "missing.h"},
        {{kTiny.string(), "-o", (m_dir / "no/such/folder/out.png").string()}, kExitFailure, "out.png"},
    };
    for (const Case& c : cases) {
        // The last argument is printed to tell the cases apart.
        EXPECT_EQ(run(c.args), c.code) << c.args.back();
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
    // None of the refused runs may leave x.png in the working folder, which is where the relative
    // path points.
    EXPECT_FALSE(fs::exists("x.png"));
}

} // namespace
} // namespace font_editor::app
