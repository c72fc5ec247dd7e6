/*
 * Checks the region editor's picture and image-choice helpers without any window. It covers
 * loading a skin's master or an external picture from a temporary skin folder, zoomed rendering,
 * routing a property value to a way of choosing an image, and reading and writing glow lists.
 * loadRegionPicture is always called with the fixture's Skin subfolder, then the external file
 * name, then the master name. Glow-list tests work on an in-memory SkinDocument built from text,
 * so each expected result is the document's whole text after writing.
 */
#include "skin-editor/regions/glow_list.h"
#include "skin-editor/regions/image_choice.h"
#include "skin-editor/regions/region_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace skin_editor::regions {
namespace {
namespace fs = std::filesystem;
using skin_format::TkvImgType;

// Each test gets a fresh folder under the system temp directory, with a Skin subfolder that
// TearDown removes again.
class PictureFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name keeps different tests from sharing a folder.
        m_dir = fs::temp_directory_path() /
                ("tessarine-regions-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Removing first clears anything left by a run that stopped before TearDown.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "Skin");
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path skin() const { return m_dir / "Skin"; }
    fs::path m_dir;
};

TEST_F(PictureFolder, LoadsByKindAndTestsAlpha) {
    // Both 4 x 3 bitmaps start opaque; the translucent one gets two half-alpha red pixels at (3,
    // 2) and (2, 0), which the alpha checks below look for.
    Bitmap32 opaque(4, 3, 0xFF102030u);
    Bitmap32 translucent(4, 3, 0xFF102030u);
    translucent.setPixel(3, 2, 0x80FF0000u);
    translucent.setPixel(2, 0, 0x80FF0000u);
    ASSERT_EQ(skin_format::writeBmp24File(skin() / "Master.bmp", opaque), "");
    ASSERT_EQ(skin_format::writePngFile(skin() / "Glow.png", translucent), "");
    ASSERT_EQ(skin_format::writePngFile(skin() / "Flat.png", opaque), "");

    // The master is found whatever the letter case of its stored name; never external.
    PictureLoad m = loadRegionPicture(skin(), "", "MASTER.BMP");
    ASSERT_TRUE(m.picture) << m.error;
    EXPECT_FALSE(m.picture->IsExternal);
    EXPECT_FALSE(m.picture->IsAlpha);
    // For an opaque picture view() hands back the picture member itself, checked by address, so no
    // blended copy stands between them.
    EXPECT_EQ(&m.picture->view(), &m.picture->picture);

    PictureLoad g = loadRegionPicture(skin(), "GLOW.PNG", "MASTER.BMP");
    ASSERT_TRUE(g.picture) << g.error;
    EXPECT_TRUE(g.picture->IsExternal);
    EXPECT_TRUE(g.picture->IsAlpha);
    // Rectangles are left, top, right, bottom with right and bottom excluded: {2, 1, 4, 3} covers
    // x 2..3 and y 1..2 and so holds (3, 2), while {0, 1, 3, 3} covers x 0..2 and y 1..2 and
    // misses both translucent pixels.
    EXPECT_TRUE(g.picture->translucentIn({2, 1, 4, 3}));
    EXPECT_FALSE(g.picture->translucentIn({0, 1, 3, 3}));
    EXPECT_FALSE(g.picture->translucentIn({-9, -9, 0, 0})) << "outside the picture counts as nothing";
    // Half red over the 2 x 2 checkerboard: a white cell at (3, 2), a silver one at (2, 0).
    EXPECT_EQ(g.picture->view().pixel(3, 2), 0xFFFF7F7Fu);
    EXPECT_EQ(g.picture->view().pixel(2, 0), 0xFFE06060u);
    // An opaque pixel passes through the blend unchanged.
    EXPECT_EQ(g.picture->view().pixel(0, 0), 0xFF102030u);

    // A PNG with no translucent pixel is external but not alpha, and it loads with no master name
    // at all.
    PictureLoad flat = loadRegionPicture(skin(), "FLAT.PNG", "");
    ASSERT_TRUE(flat.picture);
    EXPECT_TRUE(flat.picture->IsExternal);
    EXPECT_FALSE(flat.picture->IsAlpha);
}

// Every case must give no picture and an error that contains the expected text; only a fragment is
// matched, with find.
TEST_F(PictureFolder, MissingDamagedOrOutsideFilesAreReported) {
    // One file holds text that is no picture; the other sits beside the Skin folder, outside it.
    std::ofstream(skin() / "BAD.BMP") << "not a picture";
    std::ofstream(m_dir / "SECRET.BMP") << "outside";
    struct Case {
        const char* file;
        const char* master;
        std::string expected;
    };
    // An empty file name falls back to the master, so a missing master is reported with its full
    // path under the skin folder. Parent-directory, absolute and drive-letter names are all
    // refused.
    const Case cases[] = {
        {"", "MASTER.BMP", (skin() / "MASTER.BMP").string() + " file doesn`t found"},
        {"NONE.PNG", "", (skin() / "NONE.PNG").string() + " file doesn`t found"},
        {"BAD.BMP", "", "BAD.BMP"},
        {"../SECRET.BMP", "", "is not a file of the skin folder"},
        {"/etc/passwd", "", "is not a file of the skin folder"},
        {"C:\\SKINS\\X.BMP", "", "is not a file of the skin folder"},
    };
    for (const Case& c : cases) {
        PictureLoad load = loadRegionPicture(skin(), c.file, c.master);
        EXPECT_FALSE(load.picture) << c.file;
        EXPECT_NE(load.error.find(c.expected), std::string::npos) << c.file << ": " << load.error;
    }
    // A subfolder name with a backslash is kept exactly as given.
    EXPECT_EQ(fileNameInsideSkin("SUB\\A.BMP"), "SUB\\A.BMP");
}

TEST(RenderZoomed, AnyStripEqualsTheSameStripOfTheWholeView) {
    Bitmap32 view(7, 5);
    // The low byte of each pixel is y * 16 + x, so every output pixel shows which source pixel it
    // came from.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            view.setPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(y * 16 + x));
    const int scale = 3;
    // This is the 21 x 15 zoomed picture plus 6 and 4 spare pixels. Drawn from zoomed (-2, -1),
    // the picture starts at canvas column 2, row 1 and leaves green background on every side.
    const int w = 7 * scale + 6, h = 5 * scale + 4;
    std::vector<std::uint32_t> whole(static_cast<std::size_t>(w * h));
    renderZoomed(view, scale, -2, -1, w, h, whole.data(), w, 0xFF00FF00u);
    // Canvas (0, 0) lies left of and above the picture, so it takes the background colour.
    EXPECT_EQ(whole[0], 0xFF00FF00u);
    EXPECT_EQ(whole[static_cast<std::size_t>(1 * w + 2)], 0xFF000000u) << "image pixel (0, 0)";
    // Canvas row 10, column 19 is zoomed (17, 9), that is image pixel (17 / 3, 9 / 3) = (5, 3),
    // whose value is 3 * 16 + 5 = 0x35.
    EXPECT_EQ(whole[static_cast<std::size_t>((1 + 3 * scale) * w + 2 + 5 * scale + 2)], 0xFF000035u);
    // The 6 x 3 strips start before the picture, inside it, and at 19 and 13, where they run past
    // its right and bottom edges. Each must match the whole render shifted by the same (2, 1)
    // origin.
    for (int top : {-1, 0, 4, 13})
        for (int left : {-2, 1, 5, 19}) {
            std::vector<std::uint32_t> strip(6 * 3);
            renderZoomed(view, scale, left, top, 6, 3, strip.data(), 6, 0xFF00FF00u);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 6; ++x)
                    ASSERT_EQ(strip[static_cast<std::size_t>(y * 6 + x)],
                              whole[static_cast<std::size_t>((top + 1 + y) * w + left + 2 + x)])
                        << left << "," << top << " at " << x << "," << y;
        }
}

TEST(ImageChoice, RoutesByValueMasterAndKind) {
    using R = ImageRoute;
    const TkvImgType border = TkvImgType::itisaBorder, glow = TkvImgType::itisaGlow;
    struct Case {
        const char* value;
        bool master, oneBitmap;
        TkvImgType type;
        R expected;
    };
    // With a master, values starting with ^, @, ~ or # go to a rectangle on the master, and an &
    // value goes to ValueFile. Empty or N/A asks about the master unless the one-bitmap option
    // selects on it directly. Glows never use the master: N/A opens the file dialog and even a ^
    // value goes to ValueFile.
    const Case cases[] = {
        {"&0000000000100010000000000000000010000000000", true, false, border, R::ValueFile},
        {"^0001^0002", true, false, border, R::MasterRect},
        {"@0001", true, false, TkvImgType::itisaGlyph, R::MasterRect},
        {"~0001", true, false, TkvImgType::itisaTexture, R::MasterRect},
        {"#1", true, false, border, R::MasterRect},
        {"", true, false, border, R::AskMaster},
        {"N/A", true, false, border, R::AskMaster},
        {"N/A", true, true, border, R::MasterRect},
        {"N/A", false, true, border, R::FileDialog},
        {"N/A", true, true, glow, R::FileDialog},
        {"^0001^0002", true, true, glow, R::ValueFile},
        {"&0000000000100010000000000000000010300000000G.PNG", false, false, glow, R::ValueFile},
        {"", false, false, TkvImgType::itisaTexture, R::FileDialog},
    };
    for (const Case& c : cases)
        EXPECT_EQ(routeImageChoice(c.value, c.master, c.oneBitmap, c.type), c.expected)
            << c.value << " master " << c.master << " type " << int(c.type);
}

TEST(ImageChoice, FileNamesFiltersAndCaption) {
    // The file name is whatever follows the fixed-width & fields, and it is empty when nothing
    // follows them.
    EXPECT_EQ(fileNameOfValue("&0000000000100010000000000000000010300000000GLOW1.PNG"), "GLOW1.PNG");
    EXPECT_EQ(fileNameOfValue("&0000000000100010000000000000000010000000000"), "");
    // In a ! value the file name is the first field.
    EXPECT_EQ(fileNameOfValue("!TEX.BMP!1!0!1"), "TEX.BMP");
    EXPECT_EQ(fileNameOfValue("WOOD.BMP"), "WOOD.BMP") << "a bare file name keeps its file";
    // A ^ value points into the master and carries no file.
    EXPECT_EQ(fileNameOfValue("^0001^0002^0003^0004"), "");
    // Filters use the description|patterns form: glows and PNG glyphs allow only PNG, and textures
    // allow BMP and JPG.
    EXPECT_EQ(pictureFilter(TkvImgType::itisaBorder), "Images (*.bmp, *.png)|*.bmp;*.png");
    EXPECT_EQ(pictureFilter(TkvImgType::itisaGlyph), "Images (*.bmp, *.png)|*.bmp;*.png");
    EXPECT_EQ(pictureFilter(TkvImgType::itisaGlow), "PNG Images (*.png)|*.png");
    EXPECT_EQ(pictureFilter(TkvImgType::itisaPngGlyph), "PNG Images (*.png)|*.png");
    EXPECT_EQ(pictureFilter(TkvImgType::itisaTexture), "Images (*.bmp, *.jpg)|*.bmp;*.jpg");
    // Only the leaf name is kept, in upper case.
    EXPECT_EQ(chosenFileName("/home/u/pics/Button.png"), "BUTTON.PNG");
    EXPECT_EQ(selectorCaption("BUTTON:BORDERSMASK"), "Image selection for the <BUTTON:BORDERSMASK> property");
}

TEST(GlowList, KeyNamesPutTheSuffixBeforeTheScale) {
    // The index or MARGIN suffix goes before the *scale part, or at the end when the key has no
    // scale.
    EXPECT_EQ(GlowKeyName("GLOW", 0), "GLOW0");
    EXPECT_EQ(GlowKeyName("GLOW*125", 0), "GLOW0*125");
    EXPECT_EQ(GlowKeyName("GLOW*150", "MARGIN"), "GLOWMARGIN*150");
    EXPECT_EQ(GlowKeyName("BICONCLOSEGLOW", "MARGIN"), "BICONCLOSEGLOWMARGIN");
}

TEST(GlowList, WritingFewerImagesRemovesTheRestAndKeepsOtherLines) {
    // The section holds a count key, five numbered images and a margin key, with unrelated COLOR
    // and Z lines around them.
    auto doc = skin_format::SkinDocument::fromText("[BUTTON]\nCOLOR=1\nGLOW*150=5\nGLOW0*150=a\nGLOW1*150=b\n"
                                                   "GLOW2*150=c\nGLOW3*150=d\nGLOW4*150=e\nGLOWMARGIN*150=4\nZ=2\n",
                                                   common::NameMatch::Exact);
    GlowList list = readGlowList(doc, "BUTTON", "GLOW*150");
    EXPECT_EQ(list.images, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(list.margin, 4);
    list.images = {"x", "y", "z"};
    list.margin = 2;
    // Writing three images updates the count, rewrites GLOW0..GLOW2 in place and deletes GLOW3 and
    // GLOW4, while COLOR and Z stay where they were.
    writeGlowList(doc, "BUTTON", "GLOW*150", list);
    EXPECT_EQ(doc.toText(), "[BUTTON]\nCOLOR=1\nGLOW*150=3\nGLOW0*150=x\nGLOW1*150=y\nGLOW2*150=z\n"
                            "GLOWMARGIN*150=2\nZ=2\n");

    // A default GlowList writes a count of 0 with no image keys and a margin of 1.
    writeGlowList(doc, "BUTTON", "GLOW*150", GlowList{});
    EXPECT_EQ(doc.toText(), "[BUTTON]\nCOLOR=1\nGLOW*150=0\nGLOWMARGIN*150=1\nZ=2\n");
}

TEST(GlowList, MissingAndDamagedCountsAreBounded) {
    // The count is the largest 32-bit int while only GLOW0 exists, and the section has no margin
    // key.
    auto doc = skin_format::SkinDocument::fromText("[S]\nGLOW=2147483647\nGLOW0=a\nBAD=x\n", common::NameMatch::Exact);
    const GlowList huge = readGlowList(doc, "S", "GLOW");
    // The count is clamped to kMaxGlowImages, and the list still has that many entries although
    // only one image key exists.
    EXPECT_EQ(huge.images.size(), static_cast<std::size_t>(kMaxGlowImages));
    // A missing margin key reads as 1.
    EXPECT_EQ(huge.margin, 1);
    // A count that is no number, or a section that does not exist, gives an empty list.
    EXPECT_TRUE(readGlowList(doc, "S", "BAD").images.empty());
    EXPECT_TRUE(readGlowList(doc, "NONE", "GLOW").images.empty());
}

} // namespace
} // namespace skin_editor::regions
