/*
 * Tests loading a picture file into PictureImport and turning it into a one-glyph font, checked
 * through the class's public getters. The picture is decoded from a PNG, JPEG, BMP or ICO built in
 * memory by picture_support and written to a per-process temporary folder. A load is followed by
 * reads of the scroll window, the thresholded result pixels and, in the first test, the FontStore
 * that buildFont fills. Threshold, inversion and weight changes are made after a load and read
 * back straight away, with no reload. The last tests drive the grey weighting by itself: half-even
 * rounding, the grey level, and how the three sliders and the weights rescale each other.
 */
#include "font-editor/import/picture_import.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "picture_support.h"

namespace font_editor::import {
namespace {

namespace fs = std::filesystem;
using namespace picture_support;

// Each test starts with an empty folder of its own, named with the process id so that test
// processes running side by side do not share files; TearDown deletes it again.
class PictureImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("picture_import_test_" + std::to_string(::getpid()));
        // A folder left behind by an earlier run with the same process id is emptied first, so no
        // stale picture can be loaded by mistake.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Writes the bytes under the given name in the test folder and returns the full path, which
    // the load errors are expected to quote.
    fs::path file(const std::string& name, const std::string& bytes) {
        const fs::path path = m_dir / name;
        writeBytes(path, bytes);
        return path;
    }

    fs::path m_dir;
};

// A 16 by 16 icon fits the window whole, so nothing scrolls and buildFont turns the full icon into
// the single code 48. Its only ink is at the two corners (0,0) and (15,15).
TEST_F(PictureImportTest, SixteenPixelIconGivesTheWholeIconAsGlyph48) {
    Bitmap32 icon(16, 16, kWhite);
    icon.setPixel(0, 0, kBlack);
    icon.setPixel(1, 0, rgb(0, 0, 0, 0));   // fully transparent black: white paper
    icon.setPixel(2, 0, rgb(0, 0, 0, 128)); // half transparent: grey 127, at the threshold
    icon.setPixel(15, 15, kBlack);

    PictureImport picture;
    ASSERT_EQ(picture.load(file("icon.ico", ico32(icon))), "");
    EXPECT_EQ(picture.sourceWidth(), 16);
    EXPECT_EQ(picture.windowWidth(), 16);
    EXPECT_EQ(picture.windowHeight(), 16);
    EXPECT_FALSE(picture.horizontalScrollEnabled());
    EXPECT_FALSE(picture.verticalScrollEnabled());
    EXPECT_EQ(picture.sourcePixel(1, 0), kWhite);
    // Alpha 128 over white paper gives 255 * (255 - 128) / 255 = 127, which is the grey the test
    // expects from the half transparent pixel.
    EXPECT_EQ(picture.sourcePixel(2, 0), rgb(127, 127, 127));

    auto store = std::make_unique<model::FontStore>();
    // This pixel lies outside the 16 by 16 glyph, and the 32-byte bitmap checked below shows it is
    // not carried into the glyph.
    store->workCanvas.setPixel(50, 50, model::kInk); // outside the glyph: not part of it
    picture.buildFont(*store);
    EXPECT_EQ(store->font.name, "icon");
    EXPECT_EQ(store->font.first, 48);
    EXPECT_EQ(store->font.last, 48);
    EXPECT_EQ(store->currentGlyph, 48);
    EXPECT_EQ(store->kind, model::FontKind::PictureGlyph);
    EXPECT_EQ(store->font.yAdvance, 16);
    // The glyph stands on its bottom row, so 15 rows lie above the baseline, one row is counted as
    // descent, and yOffset is 1 - 16 = -15.
    EXPECT_EQ(store->ascent, 15);
    EXPECT_EQ(store->descent, 1);
    const model::GlyphRecord& glyph = store->glyph(48);
    EXPECT_EQ(glyph.width, 16);
    EXPECT_EQ(glyph.height, 16);
    EXPECT_EQ(glyph.xAdvance, 16);
    EXPECT_EQ(glyph.xOffset, 0);
    EXPECT_EQ(glyph.yOffset, -15);
    // Each row of 16 pixels takes two bytes, and the leftmost pixel is the high bit. So (0,0) is
    // bit 7 of byte 0 and (15,15) is bit 0 of byte 31. The grey 127 at (2,0) sits at the threshold
    // and stays light, which leaves byte 0 at 0x80 alone.
    EXPECT_EQ(glyph.bits[0], 0x80);
    for (int b = 1; b < 31; ++b)
        EXPECT_EQ(glyph.bits[b], 0) << b;
    EXPECT_EQ(glyph.bits[31], 0x01);
    EXPECT_EQ(store->bitmapBytes(), 32);
}

TEST_F(PictureImportTest, WidePictureScrollsHorizontallyOnly) {
    Bitmap32 wide(300, 50, kWhite);
    for (int y = 0; y < 50; ++y) {
        wide.setPixel(200, y, kBlack);
        wide.setPixel(299, y, kBlack);
    }
    PictureImport picture;
    ASSERT_EQ(picture.load(file("wide.png", png(wide))), "");
    // The window is at most 100 pixels wide, and the scroll range is the rest: 300 - 100 = 200.
    EXPECT_EQ(picture.windowWidth(), 100);
    EXPECT_EQ(picture.windowHeight(), 50);
    EXPECT_TRUE(picture.horizontalScrollEnabled());
    EXPECT_FALSE(picture.verticalScrollEnabled());
    EXPECT_EQ(picture.horizontalScrollMax(), 200);
    EXPECT_EQ(picture.verticalScrollMax(), 0);
    EXPECT_EQ(picture.resultPixel(0, 0), 255);

    // With windowX at 200, window column 0 shows picture column 200 and window column 99 shows
    // column 299. Both of those columns are black.
    picture.setWindowX(200);
    EXPECT_EQ(picture.windowX(), 200);
    for (int row : {0, 49}) {
        EXPECT_EQ(picture.resultPixel(0, row), 0);   // column 200
        EXPECT_EQ(picture.resultPixel(1, row), 255);
        EXPECT_EQ(picture.resultPixel(99, row), 0);  // column 299, the rightmost
    }
    EXPECT_EQ(picture.windowImage().pixel(99, 0), kBlack);

    picture.setWindowX(500); // beyond the range: held at its end
    EXPECT_EQ(picture.windowX(), 200);
    picture.setWindowY(30); // no vertical range
    EXPECT_EQ(picture.windowY(), 0);
}

TEST_F(PictureImportTest, TallPictureScrollsVertically) {
    Bitmap32 tall(40, 130, kWhite);
    tall.setPixel(39, 129, kBlack);
    PictureImport picture;
    ASSERT_EQ(picture.load(file("tall.bmp", bmp32(tall))), "");
    EXPECT_FALSE(picture.horizontalScrollEnabled());
    EXPECT_TRUE(picture.verticalScrollEnabled());
    // The picture is 130 rows tall and the window shows 100 of them, so the range is 30. At
    // windowY 30, window row 99 is the bottom picture row 129.
    EXPECT_EQ(picture.verticalScrollMax(), 30);
    picture.setWindowY(30);
    EXPECT_EQ(picture.resultPixel(39, 99), 0);
}

TEST_F(PictureImportTest, GreyAtTheThresholdIsLightAndInvertSwapsTheResults) {
    struct Case {
        int threshold;
        bool invert;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {100, false, 255}, // equal: light
        {101, false, 0},   // below: dark
        {100, true, 0},    // light result is black when inverted
        {101, true, 255},
        {0, false, 255},   // nothing is below 0
        {255, false, 0},
    };
    Bitmap32 grey(1, 1, rgb(100, 100, 100));
    PictureImport picture;
    ASSERT_EQ(picture.load(file("grey.png", png(grey))), "");
    // The same loaded picture is reused for every case. The threshold and inversion are changed in
    // place, and resultPixel reflects them without a reload.
    for (const Case& c : cases) {
        picture.setThreshold(c.threshold);
        picture.setInverted(c.invert);
        EXPECT_EQ(picture.resultPixel(0, 0), c.expected) << c.threshold << (c.invert ? " inverted" : "");
        EXPECT_EQ(picture.inverted(), c.invert);
    }
}

// The same two pixels, opaque black and transparent black, are written in each of the three
// formats. Only the transparent pixel's result depends on the format.
TEST_F(PictureImportTest, TransparencyCountsAsWhiteExceptInBitmaps) {
    // Transparent black: icons and PNG pictures show the white under it, a bitmap drops
    // its alpha and keeps the black.
    Bitmap32 image(2, 1, kBlack);
    image.setPixel(1, 0, rgb(0, 0, 0, 0));
    struct Case {
        const char* name;
        std::string bytes;
        std::uint8_t transparentPixel;
    };
    const Case cases[] = {
        {"a.png", png(image), 255},
        {"a.ico", ico32(image), 255},
        {"a.bmp", bmp32(image), 0},
    };
    for (const Case& c : cases) {
        PictureImport picture;
        ASSERT_EQ(picture.load(file(c.name, c.bytes)), "") << c.name;
        EXPECT_EQ(picture.resultPixel(0, 0), 0) << c.name;
        EXPECT_EQ(picture.resultPixel(1, 0), c.transparentPixel) << c.name;
    }
}

TEST_F(PictureImportTest, JpegPictureLoadsAndNamesTheFont) {
    Bitmap32 photo(8, 8, kWhite);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            photo.setPixel(x, y, kBlack);
    PictureImport picture;
    // The left four columns are black and the rest white, so pixel (0,0) must come out dark and
    // (7,7) light after JPEG coding.
    ASSERT_EQ(picture.load(file("photo.jpeg", jpeg(photo))), "");
    EXPECT_EQ(picture.fontName(), "photo");
    EXPECT_EQ(picture.resultPixel(0, 0), 0);
    EXPECT_EQ(picture.resultPixel(7, 7), 255);
}

// The class comes from the last extension, read without regard to case, and a dot in a folder name
// is ignored. The font name is the file name without its folder and without that last extension.
// An unknown extension, or none at all, gives no class.
TEST(PictureNames, ClassByExtensionAndNameWithoutFolderOrExtension) {
    struct Case {
        const char* path;
        std::optional<PictureClass> kind;
        const char* name;
    };
    const Case cases[] = {
        {"logo.png", PictureClass::Png, "logo"},
        {"/pictures/photo.jpeg", PictureClass::Jpeg, "photo"},
        {"dir.v2/Photo.JPG", PictureClass::Jpeg, "Photo"},
        {"a.b.bmp", PictureClass::Bitmap, "a.b"},
        {"app.Ico", PictureClass::Icon, "app"},
        {"anim.gif", std::nullopt, "anim"},
        {"README", std::nullopt, "README"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pictureClassFor(c.path), c.kind) << c.path;
        EXPECT_EQ(pictureFontName(c.path), c.name) << c.path;
    }
}

// The PNG with another size in its header (and the header's check value made good).
std::string withPngSize(std::string png, std::uint32_t width, std::uint32_t height) {
    // Writes a 32-bit value big-endian at the given offset, as PNG stores its numbers.
    auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            png[at + std::size_t(i)] = char(value >> (24 - 8 * i));
    };
    // In a PNG, the 8-byte signature, the 4-byte chunk length and the 4-byte type IHDR are
    // followed by the header data. Width is at offset 16 and height at 20.
    put(16, width);
    put(20, height);
    // The IHDR CRC covers the type and the 13 data bytes, 17 bytes from offset 12, and is stored
    // right after them at 29.
    put(29, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17)));
    return png;
}

TEST_F(PictureImportTest, UnreadablePicturesAreRefusedNamingTheFile) {
    const std::string good = png(Bitmap32(4, 4, kBlack));
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    };
    // Each case gives a reason that the error must contain, next to the file's path: a truncated
    // PNG, an empty file, content that does not match the extension, an unsupported extension, an
    // icon whose directory is cut short, and a header that declares too many pixels.
    const Case cases[] = {
        {"cut.png", good.substr(0, good.size() / 2), "Cannot read image"},
        {"empty.png", "", "the file is empty"},
        {"png-named.jpg", good, "it is not a JPEG picture"},
        {"text.bmp", "just text", "it is not a BMP picture"},
        {"anim.gif", "GIF89a", "its extension is not"},
        {"broken.ico", std::string("\0\0\1\0\1\0", 6), "Cannot read image"},
        // Refused from its header, far below what the decoders take for skins.
        {"bomb.png", withPngSize(good, 8192, 8192), "8192 x 8192 pixels, more than 64 MiB of pixels"},
    };
    for (const Case& c : cases) {
        PictureImport picture;
        const fs::path path = file(c.name, c.bytes);
        const std::string error = picture.load(path);
        EXPECT_NE(error.find(path.string()), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
        EXPECT_FALSE(picture.loaded()) << c.name;
        // After a refused load nothing counts as loaded, and the window keeps its 100-pixel
        // default width.
        EXPECT_EQ(picture.windowWidth(), 100) << c.name;
    }
    PictureImport picture;
    const fs::path missing = m_dir / "missing.png";
    EXPECT_NE(picture.load(missing).find(missing.string()), std::string::npos);
}

// A failed second load leaves the first picture in place: its name, its 3-pixel width and its
// black pixels.
TEST_F(PictureImportTest, FailedLoadKeepsThePicture) {
    PictureImport picture;
    ASSERT_EQ(picture.load(file("one.png", png(Bitmap32(3, 2, kBlack)))), "");
    EXPECT_NE(picture.load(file("two.png", "not a picture")), "");
    EXPECT_EQ(picture.fontName(), "one");
    EXPECT_EQ(picture.windowWidth(), 3);
    EXPECT_EQ(picture.resultPixel(2, 1), 0);
}

// Exact halves go to the even neighbour, and anything off the half goes to the nearer integer. The
// values 76.245 and 149.685 are 0.299 * 255 and 0.587 * 255, the products behind the slider
// positions 76 and 150 checked below.
TEST(PictureRounding, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, long long> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {127.5, 128}, {254.5, 254},
        {2.4999, 2}, {2.5001, 3}, {0.0, 0}, {76.245, 76}, {149.685, 150},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(roundHalfEven(value), expected) << value;
}

TEST(PictureRounding, GreyLevelRoundsHalfToEvenAndStaysWithin255) {
    // Equal weights on red and green make the grey exactly half their sum, so each case lands on
    // or near a half.
    const Weights half{0.5, 0.5, 0.0};
    const std::tuple<int, int, int, int> cases[] = {
        {1, 0, 0, 0},     // 0.5
        {3, 0, 0, 2},     // 1.5
        {5, 0, 0, 2},     // 2.5
        {255, 0, 0, 128}, // 127.5
        {255, 254, 0, 254}, // 254.5
        {255, 255, 255, 255},
    };
    for (const auto& [r, g, b, expected] : cases)
        EXPECT_EQ(greyLevel(half, r, g, b), expected) << r << "," << g << "," << b;
    // 0.6 * 3 * 255 = 459 lies above the range, and the grey level is held at 255.
    EXPECT_EQ(greyLevel({0.6, 0.6, 0.6}, 255, 255, 255), 255);
}

TEST(PictureWeights, SlidersFollowTheWeightsWithTheCascadingRescale) {
    PictureImport picture;
    // At creation: mode 1's weights, rescaled as each slider moves from 0.
    EXPECT_EQ(picture.sliders(), (SliderPositions{76, 150, 29}));
    EXPECT_NEAR(picture.weights()[0], 0.298217616145266, 1e-12);
    EXPECT_NEAR(picture.weights()[1], 0.588021894745257, 1e-12);
    EXPECT_NEAR(picture.weights()[2], 0.113760489109477, 1e-12);
    EXPECT_FALSE(picture.slidersEnabled());

    struct Case {
        WeightMode mode;
        SliderPositions sliders;
        Weights weights;
    };
    // Choosing a mode sets the sliders from its weights. A slider that changes position sets its
    // weight, and the weights are then rescaled to sum to one before the next slider is handled.
    // When the positions already match, as with the first mode after creation, the table's weights
    // stay exact.
    const Case cases[] = {
        // No slider moves: the table's weights stay as they are.
        {WeightMode::Luma601, {76, 150, 29}, {0.299, 0.587, 0.114}},
        // Each moved slider rescales before the next is set: green lands on 183, not 182.
        {WeightMode::Luma709, {54, 183, 18}, {0.211944737687, 0.717369907754, 0.070685354559}},
        {WeightMode::Average, {85, 85, 85}, {0.333469191152, 0.333246878358, 0.333283930490}},
    };
    for (const Case& c : cases) {
        PictureImport fresh;
        fresh.chooseMode(c.mode);
        EXPECT_EQ(fresh.sliders(), c.sliders) << int(c.mode);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(fresh.weights()[i], c.weights[i], 1e-11) << int(c.mode) << " weight " << i;
        // Mode 4 right after keeps the weights and the sliders.
        fresh.chooseMode(WeightMode::Custom);
        EXPECT_TRUE(fresh.slidersEnabled());
        EXPECT_EQ(fresh.sliders(), c.sliders) << int(c.mode);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(fresh.weights()[i], c.weights[i], 1e-11) << int(c.mode) << " weight " << i;
    }
}

TEST(PictureWeights, MovedSliderSetsItsWeightAndRescalesToOne) {
    PictureImport picture;
    picture.chooseMode(WeightMode::Luma601);
    picture.chooseMode(WeightMode::Custom);
    // Blue goes to 0, so red and green are divided by their sum 0.299 + 0.587 = 0.886.
    picture.moveSlider(3, 0);
    EXPECT_NEAR(picture.weights()[0], 0.299 / 0.886, 1e-12);
    EXPECT_NEAR(picture.weights()[1], 0.587 / 0.886, 1e-12);
    EXPECT_EQ(picture.weights()[2], 0.0);
    // Red becomes 1, and the sum is 1 + 0.587 / 0.886 = 1.473 / 0.886. That leaves red at 0.886 /
    // 1.473 and green at 0.587 / 1.473, while the slider positions stay where they were set.
    picture.moveSlider(1, 255); // weight 1, then divided by 1 + 0.587 / 0.886
    EXPECT_NEAR(picture.weights()[0], 0.886 / 1.473, 1e-12);
    EXPECT_NEAR(picture.weights()[1], 0.587 / 1.473, 1e-12);
    EXPECT_EQ(picture.sliders(), (SliderPositions{255, 150, 0})); // rescaling moves no slider

    // Choosing mode 4 again sets the sliders from the rescaled weights, cascading.
    picture.chooseMode(WeightMode::Custom);
    // The red weight 0.886 / 1.473 = 0.60149 times 255 is 153.38, and it rounds to 153.
    EXPECT_EQ(picture.sliders()[0], 153); // 0.60149 * 255 = 153.38
}

TEST(PictureWeights, AllSlidersAtZeroKeepThePreviousWeights) {
    Bitmap32 red(1, 1, rgb(200, 0, 0));
    PictureImport picture;
    // Loads from bytes in memory with an explicit class and file name, with no file on disk.
    ASSERT_EQ(picture.load(std::string_view(png(red)), PictureClass::Png, "red.png"), "");
    picture.chooseMode(WeightMode::Custom);
    picture.moveSlider(2, 0);
    picture.moveSlider(3, 0);
    EXPECT_EQ(picture.weights(), (Weights{1.0, 0.0, 0.0}));
    picture.setThreshold(200);
    // With weights {1, 0, 0}, the grey of red 200 is exactly 200. That equals the threshold, which
    // counts as light.
    EXPECT_EQ(picture.resultPixel(0, 0), 255);

    // Moving the last non-zero slider to 0 would make the sum 0. The slider still shows 0, but the
    // weights are not rescaled, so the result is unchanged.
    picture.moveSlider(1, 0); // the sum would be 0
    EXPECT_EQ(picture.sliders(), (SliderPositions{0, 0, 0}));
    EXPECT_EQ(picture.weights(), (Weights{1.0, 0.0, 0.0}));
    EXPECT_EQ(picture.resultPixel(0, 0), 255);

    // 51 / 255 = 0.2 for green, next to the kept red weight 1, gives a sum of 1.2. The grey of red
    // 200 becomes 200 / 1.2 = 166.7, which rounds to 167 and falls below 200.
    picture.moveSlider(2, 51); // green alone now: 0.2 + 1 rescaled
    EXPECT_NEAR(picture.weights()[0], 1.0 / 1.2, 1e-12);
    EXPECT_NEAR(picture.weights()[1], 0.2 / 1.2, 1e-12);
    EXPECT_EQ(picture.resultPixel(0, 0), 0); // grey 167 < 200
}

} // namespace
} // namespace font_editor::import
