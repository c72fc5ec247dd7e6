// The form border metrics, outer effects and window shadow templates of a loaded skin.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/file_io.h"
#include "skin-format/global_info.h"
#include "skin-format/imaging.h"
#include "skin-format/mask_painter.h"
#include "skin-format/mask_values.h"
#include "skin-format/skin_manager.h"

using namespace skin_format;
namespace fs = std::filesystem;

namespace {

// Returns the top eight bits of a pixel, which the shadow tests below read as its alpha.
int alphaOf(std::uint32_t pixel) {
    return static_cast<int>(pixel >> 24);
}

// A glow mask over a whole file, `states` states side by side, borders of 8.
std::string fileMask(const std::string& file, int states) {
    // All four borders are 8, so a template built from this mask reports WL of 8; the states lie
    // side by side across the file, and the returned text is what the EXBORDER keys below are set
    // to.
    CanonicalMask mask;
    mask.WL = mask.WT = mask.WR = mask.WB = 8;
    mask.ImageCount = states;
    mask.ImgType = TkvImgType::itisaGlow;
    mask.DrawMode = 16;
    mask.FileName = file;
    return writeCanonicalMask(mask).value();
}

// encodePng reports a problem as a non-empty string; the check marks the test failed but the bytes
// written so far are still returned.
std::string pngOf(const Bitmap32& bitmap) {
    std::string bytes;
    EXPECT_EQ(encodePng(bitmap, bytes), "");
    return bytes;
}

// Loads a folder skin "S" whose GLOBALINFO holds `globalInfo`; files are written beside it.
class FormBorderTest : public ::testing::Test {
protected:
    // The folder name carries the process id so separate runs do not share files, and any leftover
    // folder is removed first; the program folder and the skin directory both point at it, and the
    // options override is cleared before each test.
    void SetUp() override {
        root = fs::temp_directory_path() / ("form_border_test_" + std::to_string(::getpid()));
        fs::remove_all(root);
        manager.programFolder = root;
        manager.setSkinDirectory(root.string());
        setOptionsOverride(std::nullopt);
        // Two states of a 24 x 24 frame: inactive grey, active blue, both half opaque.
        Bitmap32 frame(48, 24, 0x80808080u);
        // Only columns 24 to 47, the second state, are painted blue; columns 0 to 23 keep the grey
        // fill, so each shadow state can be told apart by its colour.
        for (int y = 0; y < 24; ++y)
            for (int x = 24; x < 48; ++x)
                frame.setPixel(x, y, 0x800000FFu);
        frame.hasAlpha = true;
        // The same picture is written under three names so that each EXBORDER variant finds its
        // file; which variant was loaded is told by the mask's DivPPI, not by the pixels.
        write("FRAME.PNG", pngOf(frame));
        write("FRAME150.PNG", pngOf(frame));
        write("FRAME200.PNG", pngOf(frame));
    }
    void TearDown() override { fs::remove_all(root); }

    // The S folder is created on every call; a failed write ends only this helper, as an ASSERT
    // does inside a void function, and the test then goes on.
    void write(const std::string& name, const std::string& bytes) {
        fs::create_directories(root / "S");
        ASSERT_EQ(common::writeFileAtomically(root / "S" / name, bytes), "");
    }
    // Options.dat is rewritten in full each time, so keys from an earlier case never remain;
    // switching the manager off, naming the skin and switching it on again makes it load the new
    // file before skinData is asked for the given density.
    const TkvSkinData& load(const std::string& globalInfo, int ppi) {
        write("Options.dat",
              "[GLOBALINFO]\nVERSION=16.00\n" + globalInfo + "[BUTTON]\nCOLOR=255\n");
        manager.setActive(false);
        manager.setSkinName("S");
        manager.setActive(true);
        const TkvSkinData* data = manager.skinData(ppi);
        EXPECT_NE(data, nullptr);
        return *data;
    }

    fs::path root;
    TsSkinManager manager;
};

// Without an EXBORDER image, or with one that has no density variant, the keys are scaled from 96
// ppi: at 144 the factor is 1.5, so 4 becomes 6, 28 becomes 42, 2 becomes 3 and 10 becomes 15.
TEST_F(FormBorderTest, FormBorderKeysFollowTheVariantOfTheExtendedBorderImage) {
    const std::string keys = "BORDERWIDTH=4\nBORDERWIDTH*150=5\nBORDERWIDTH*200=10\n"
                             "TITLEHEIGHT=28\nTITLEHEIGHT*150=40\nMAXHEIGHT=0\nCENTEROFFSET=2\n"
                             "FORMOFFSET=10\nFORMOFFSET*150=14\n";
    const std::string plain = "EXBORDER=" + fileMask("FRAME.PNG", 2) + "\n";
    const std::string at150 = "EXBORDER*150=" + fileMask("FRAME150.PNG", 2) + "\n";
    const std::string at200 = "EXBORDER*200=" + fileMask("FRAME200.PNG", 2) + "\n";
    struct Case {
        const char* name;
        std::string exBorder;
        int ppi;
        // DivPPI shows which mask was chosen: the plain image keeps 96 even at 144, the *150 image
        // gives 144 and the *200 image gives 192.
        int divPpi; // the EXBORDER mask's density, 0 without one
        int border, title, maxTitle, centre, content;
    };
    const Case cases[] = {
        {"no image, 96", "", 96, 0, 4, 28, 28, 2, 10},
        // Without the image the variants of the keys are not consulted.
        {"no image, 144", "", 144, 0, 6, 42, 42, 3, 15},
        {"plain image, 144", plain, 144, 96, 6, 42, 42, 3, 15},
        {"image with a *150 variant, 96", plain + at150, 96, 96, 4, 28, 28, 2, 10},
        // *150 values as written; CENTEROFFSET has none: plain 2 x 1.5.
        {"image with a *150 variant, 144", plain + at150, 144, 144, 5, 40, 40, 3, 14},
        // The *200 image: BORDERWIDTH*200 10 x 144 / 192 = 7.5, rounded; the others plain x 1.5.
        {"image with a *200 variant, 144", plain + at200, 144, 192, 8, 42, 42, 3, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TkvSkinData& data = load(keys + c.exBorder, c.ppi);
        if (c.divPpi == 0) {
            // An index of -1 marks a skin with no extended border image.
            EXPECT_EQ(data.ExBorder, -1);
        } else {
            ASSERT_GE(data.ExBorder, 0);
            EXPECT_EQ(data.ma[static_cast<std::size_t>(data.ExBorder)].DivPPI,
                      static_cast<std::uint32_t>(c.divPpi));
        }
        EXPECT_EQ(data.ExBorderWidth, c.border);
        EXPECT_EQ(data.ExTitleHeight, c.title);
        // MAXHEIGHT is 0 in every case, and the expected maximum title height is then always the
        // title height.
        EXPECT_EQ(data.ExMaxHeight, c.maxTitle);
        EXPECT_EQ(data.ExCenterOffs, c.centre);
        EXPECT_EQ(data.ExContentOffs, c.content);
    }
}

// In shadow mode the border is a fixed 4 at any density, and TITLEHEIGHT=50, MAXHEIGHT=40 and
// CENTEROFFSET=7 are ignored: both heights are the default 30 x 1.5 = 45 and the centre offset is
// 0.
TEST_F(FormBorderTest, ShadowModeTakesFixedValuesAndOddKeysTheirReplacements) {
    const std::string keys =
        "BORDERWIDTH=9\nTITLEHEIGHT=50\nMAXHEIGHT=40\nCENTEROFFSET=7\nFORMOFFSET=10\n";
    // The mode must be set before load, because the values are taken when the skin is loaded; it
    // is set back to ebmSkin before the cases below.
    manager.extBordersMode = ebmShadow;
    const TkvSkinData& shadow = load(keys, 144);
    EXPECT_EQ(shadow.ExBorderWidth, 4) << "the fixed border is not scaled";
    EXPECT_EQ(shadow.ExTitleHeight, 45);
    EXPECT_EQ(shadow.ExMaxHeight, 45);
    EXPECT_EQ(shadow.ExCenterOffs, 0);
    EXPECT_EQ(shadow.ExContentOffs, 15) << "FORMOFFSET is read in every mode";
    manager.extBordersMode = ebmSkin;

    struct Case {
        const char* keys;
        int ppi;
        int border, title, maxTitle;
    };
    // In skin mode, a title height of 0 or below is replaced by 30 scaled (45 at 144, 60 at 192),
    // while MAXHEIGHT=36 is scaled to 54; a border width of 1 or less becomes 1 unscaled, and 2 is
    // scaled to 3.
    const Case cases[] = {
        {"TITLEHEIGHT=0\n", 96, 4, 30, 30},
        {"TITLEHEIGHT=0\n", 144, 6, 45, 45},
        {"TITLEHEIGHT=-5\nMAXHEIGHT=36\n", 144, 6, 45, 54},
        {"BORDERWIDTH=1\n", 144, 1, 45, 45},
        {"BORDERWIDTH=0\n", 192, 1, 60, 60},
        {"BORDERWIDTH=-3\n", 96, 1, 30, 30},
        {"BORDERWIDTH=2\n", 144, 3, 45, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " at " + std::to_string(c.ppi));
        const TkvSkinData& data = load(c.keys, c.ppi);
        EXPECT_EQ(data.ExBorderWidth, c.border);
        EXPECT_EQ(data.ExTitleHeight, c.title);
        EXPECT_EQ(data.ExMaxHeight, c.maxTitle);
    }
}

// With ALIGNOFFSET=3 at 144 ppi the left offset is 4.5, rounded to 5; the right and top sides have
// no key and follow the left, and ALIGNOFFSETB=6 gives 9.
TEST_F(FormBorderTest, ShadowOffsetsFollowTheLeftOneOrTheContentOffset) {
    const TkvSkinData& aligned = load("ALIGNOFFSET=3\nALIGNOFFSETB=6\n", 144);
    EXPECT_EQ(aligned.ExShadowOffs, 5); // 4.5 rounded
    EXPECT_EQ(aligned.ExShadowOffsR, 5);
    EXPECT_EQ(aligned.ExShadowOffsT, 5);
    EXPECT_EQ(aligned.ExShadowOffsB, 9);

    // A side given only for 144 ppi: at 96 it is the plain left value, at 144 as written.
    const TkvSkinData& partial96 = load("ALIGNOFFSET=3\nALIGNOFFSETT*150=7\n", 96);
    EXPECT_EQ(partial96.ExShadowOffsT, 3);
    const TkvSkinData& partial144 = load("ALIGNOFFSET=3\nALIGNOFFSETT*150=7\n", 144);
    EXPECT_EQ(partial144.ExShadowOffsT, 7);
    // The bottom side has no key of its own, so it follows the left value scaled: 3 x 1.5 = 4.5,
    // rounded to 5.
    EXPECT_EQ(partial144.ExShadowOffsB, 5);

    // With BORDERMODE=1 every side takes FORMOFFSET scaled, 8 x 1.5 = 12, and ALIGNOFFSET is not
    // used.
    const TkvSkinData& replacing = load("ALIGNOFFSET=3\nBORDERMODE=1\nFORMOFFSET=8\n", 144);
    EXPECT_EQ(replacing.ExDrawMode, 1);
    for (int offset : {replacing.ExShadowOffs, replacing.ExShadowOffsR, replacing.ExShadowOffsT,
                       replacing.ExShadowOffsB})
        EXPECT_EQ(offset, 12);
}

// At 96 ppi the *150 variant is not used and WSHSIZE keeps its default of 13; at 144 the other
// values are defaults or written keys times 1.5, with halves rounded up, for example WSHRAD 17 to
// 26, BIRIGHT 4 to 6 and SCROLLSWIDTH 16 to 24.
TEST_F(FormBorderTest, OtherMetricsAndOuterEffectsAreScaledByTheDensityStep) {
    const std::string keys =
        "WSHSIZE*150=20\nBIRIGHT=4\nBISPACE=2\nCOMBOMARGIN=1\nSCROLLSWIDTH=16\n"
        "SH_COLORL=255\nLO_COLORT=65280\nSH_WIDTHL=6\n";
    const TkvSkinData& at96 = load(keys, 96);
    EXPECT_EQ(at96.WndShadowSize, 13);
    EXPECT_EQ(at96.ComboBoxMargin, 1);
    EXPECT_EQ(at96.ScrollsWidth, 16);

    const TkvSkinData& data = load(keys, 144);
    EXPECT_EQ(data.WndShadowSize, 20) << "a variant of the density is taken as written";
    EXPECT_EQ(data.WndShadowRadius, 26);
    EXPECT_EQ(data.WndShadowOffset, 3);
    // The active shadow colour is the WSHCOLA default, 0x99000000, and is not scaled.
    EXPECT_EQ(data.WndShadowColorA, 0x99000000u);
    EXPECT_EQ(data.BIRightMargin, 6);
    EXPECT_EQ(data.BISpacing, 3);
    EXPECT_EQ(data.ComboBoxMargin, 2) << "1 becomes 2 at 144 ppi";
    EXPECT_EQ(data.ScrollsWidth, 24);
    EXPECT_EQ(data.Shadow1Blur, -1) << "'none' stays none";
    EXPECT_EQ(data.ScrollArrows, -1);

    const TkvOutEffData& shadow = data.oe[kOuterEffectShadow];
    EXPECT_EQ(shadow.Source, 2);
    EXPECT_EQ(shadow.Opacity, 60);
    EXPECT_EQ(shadow.Mask, -1);
    // Only SH_COLORL is written; the top, right and bottom colours follow it.
    EXPECT_EQ((std::vector<int>{shadow.ColorL, shadow.ColorT, shadow.ColorR, shadow.ColorB}),
              (std::vector<int>{255, 255, 255, 255}));
    // The default offsets 3, 2, 3 and 5 times 1.5 give 4.5, 3, 4.5 and 7.5, rounded to 5, 3, 5 and
    // 8.
    EXPECT_EQ((std::vector<int>{shadow.OffsetL, shadow.OffsetT, shadow.OffsetR, shadow.OffsetB}),
              (std::vector<int>{5, 3, 5, 8}));
    // SH_WIDTHL=6 is scaled to 9, while an unset width stays -1 at every density.
    EXPECT_EQ((std::vector<int>{shadow.WidthL, shadow.WidthT}), (std::vector<int>{9, -1}));
    // The radius 9 x 1.5 = 13.5 becomes 14 and the blur 5 x 1.5 = 7.5 becomes 8.
    EXPECT_EQ(shadow.Radius, 14);
    EXPECT_EQ(shadow.Blur, 8);
    const TkvOutEffData& low = data.oe[kOuterEffectLow];
    // LO_COLORT=65280 is used only for the top side; the other three sides keep the default
    // 16777215.
    EXPECT_EQ((std::vector<int>{low.ColorL, low.ColorT, low.ColorR, low.ColorB}),
              (std::vector<int>{16777215, 65280, 16777215, 16777215}));
    EXPECT_EQ(low.Opacity, 200);
    EXPECT_EQ(low.OffsetB, 6);
}

// A custom density below 96 scales down as well: 8 x 72 / 96 = 6 for both keys.
TEST_F(FormBorderTest, CustomDensitiesBelow96ScaleAWrittenValue) {
    manager.scaleMode = smCustomPPI;
    manager.customPPI = 72;
    const TkvSkinData& data = load("BISPACE=8\nBORDERWIDTH=8\n", 72);
    EXPECT_EQ(data.BISpacing, 6);
    EXPECT_EQ(data.ExBorderWidth, 6);
}

// Alpha along a line from the window's edge outward, one value per pixel.
std::vector<int> alphaOutward(const TkvShadowTemplate& shadow, int x0, int y0, int dx, int dy,
                              int count) {
    // Steps count times from (x0, y0) by (dx, dy) and collects each pixel's alpha, so the caller
    // must keep the whole walk inside the bitmap.
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(alphaOf(shadow.Bmp.pixel(x0 + i * dx, y0 + i * dy)));
    return values;
}

// With an empty GLOBALINFO at 96 ppi the shadow reaches WSHSIZE, 13, on the left and right, and
// the WSHOFFS of 2 moves it down: 13 - 2 = 11 on top and 13 + 2 = 15 at the bottom.
TEST_F(FormBorderTest, TheCalculatedShadowFallsOffOutwardAndLeansDown) {
    const TkvSkinData& at96 = load("", 96);
    const TkvShadowTemplate& active = at96.ShadowTemplates[kShadowActive];
    ASSERT_FALSE(active.empty());
    EXPECT_TRUE(active.Calculated);
    // The shadow reaches WSHSIZE beyond the window and is moved down by WSHOFFS.
    EXPECT_EQ(active.OffsL, 13);
    EXPECT_EQ(active.OffsR, 13);
    EXPECT_EQ(active.OffsT, 11);
    EXPECT_EQ(active.OffsB, 15);
    const int w = active.Bmp.width, h = active.Bmp.height;
    ASSERT_GT(w, active.WL + active.WR);
    ASSERT_GT(h, active.WT + active.WB);

    // Under the middle of the window: the active colour's opacity.
    EXPECT_NEAR(alphaOf(active.Bmp.pixel(w / 2, h / 2)), 0x99, 2);
    // The inactive state takes the opacity of the WSHCOLN default, 0x44000000, in place of the
    // active 0x99.
    EXPECT_NEAR(alphaOf(at96.ShadowTemplates[kShadowInactive].Bmp.pixel(w / 2, h / 2)), 0x44, 2);

    // From the window's left edge to the picture's edge the alpha never grows and fades out.
    const std::vector<int> left =
        alphaOutward(active, active.OffsL - 1, h / 2, -1, 0, active.OffsL);
    for (std::size_t i = 1; i < left.size(); ++i)
        EXPECT_LE(left[i], left[i - 1]) << "at " << i;
    EXPECT_GT(left.front(), 0x99 / 3);
    EXPECT_LT(left.back(), 0x99 / 20);
    // Below the window the shadow is darker than at the same distance above it.
    const int top = active.OffsT, bottom = h - active.OffsB;
    for (int d = 1; d <= 8; ++d)
        EXPECT_GT(alphaOf(active.Bmp.pixel(w / 2, bottom - 1 + d)),
                  alphaOf(active.Bmp.pixel(w / 2, top - d)))
            << "at distance " << d;

    // At 144 ppi the sizes are scaled: 13 -> 20 (19.5 rounded).
    const TkvSkinData& at144 = load("", 144);
    EXPECT_EQ(at144.ShadowTemplates[kShadowActive].OffsL, 20);
    EXPECT_GT(at144.ShadowTemplates[kShadowActive].Bmp.width, w);
}

// Each state of the 48-pixel-wide image becomes one 24-pixel template: the grey first state for
// inactive and the blue second one for active; ALIGNOFFSET=5 is used for the right and bottom
// sides, and ALIGNOFFSETT=3 for the top.
TEST_F(FormBorderTest, TheExtendedBorderImageGivesBothShadowStates) {
    const TkvSkinData& data =
        load("EXBORDER=" + fileMask("FRAME.PNG", 2) + "\nALIGNOFFSET=5\nALIGNOFFSETT=3\n", 96);
    const TkvShadowTemplate& inactive = data.ShadowTemplates[kShadowInactive];
    const TkvShadowTemplate& active = data.ShadowTemplates[kShadowActive];
    ASSERT_FALSE(inactive.empty());
    EXPECT_FALSE(inactive.Calculated);
    EXPECT_EQ(inactive.Bmp.width, 24) << "one state of the image";
    EXPECT_EQ(inactive.Bmp.pixel(12, 12), 0x80808080u);
    EXPECT_EQ(active.Bmp.pixel(12, 12), 0x800000FFu);
    EXPECT_EQ(active.WL, 8);
    EXPECT_EQ((std::vector<int>{active.OffsL, active.OffsT, active.OffsR, active.OffsB}),
              (std::vector<int>{5, 3, 5, 5}));
}

// The window covers columns and rows 20 to 39 of a white target; column 5 lies beyond the shadow,
// column 19 touches the window and row 41 lies below it.
TEST(ShadowTemplatePainting, BlendsAroundTheWindowOnly) {
    const TkvShadowTemplate shadow = calculatedWindowShadow(6, 1, 6, 0xFF000000u);
    Bitmap32 target(60, 60, 0xFFFFFFFFu);
    const MaskRect window = MaskRect::ofSize(20, 20, 20, 20);
    paintShadowTemplate(target, window, shadow);
    EXPECT_EQ(target.pixel(5, 30), 0xFFFFFFFFu) << "outside the shadow's reach";
    const auto grey = [&](int x, int y) { return static_cast<int>(target.pixel(x, y) & 0xFF); };
    EXPECT_LT(grey(19, 30), grey(16, 30));
    EXPECT_LT(grey(16, 30), 255);
    EXPECT_LT(grey(30, 41), grey(30, 18)) << "darker below than above";
    // Painting blends the shadow into the opaque target, so the alpha of the target pixels stays
    // 0xFF.
    EXPECT_EQ(target.pixel(19, 30) >> 24, 0xFFu) << "the target stays opaque";
}

} // namespace
