/*
 * Exercises turning a skin document's mask entries into TsMaskData. createMasks reads entries in
 * section and key order through a MaskLoadContext, takes images from a packed convertor, the skin
 * folder or the owner's master bitmap, and records entries it cannot place as failures. indexMasks
 * then derives state sizes, automatic borders and the transparent-corner flag. Masks made for
 * another density are rescaled, and decoded files and rescaled images are shared through
 * SkinMasks.BmpArray. The lookup tests cover findMaskIndex, findTextureIndex, maskAt and
 * MaskFinder following each section's ParentClass.
 */
#include "skin-format/masks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin-format/imaging.h"
#include "tests/skin_format/skin_folder_support.h"

namespace skin_format {
namespace {

// A canonical mask value; the file name follows the fixed positions.
std::string value(MaskRect r, int wl, int wt, int wr, int wb, int count, int maskType, int imgType, int drawMode,
                  const std::string& file = "") {
    // The aggregate follows CanonicalMask's field order. value() on the optional throws when a
    // field does not fit, so a bad helper argument fails the test at once.
    CanonicalMask c{r.Left, r.Top, r.Right, r.Bottom, wl, wt, wr, wb, count, maskType,
                    static_cast<TkvImgType>(imgType), drawMode, file};
    return writeCanonicalMask(c).value();
}

// Each pixel names where it was: 0xFF, x, y, and a tag.
Bitmap32 labelled(int w, int h, std::uint32_t tag = 0) {
    // Alpha is opaque, x sits in bits 16..23 and y in bits 8..15, so a copied pixel shows where it
    // came from; this holds for coordinates up to 255.
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, 0xFF000000u | (std::uint32_t(x) << 16) | (std::uint32_t(y) << 8) | tag);
    return b;
}

std::string bmpBytes(const Bitmap32& image) {
    std::string bytes;
    // encodeBmp24 reports an error as text, and empty text means success.
    EXPECT_EQ(encodeBmp24(image, bytes), "");
    return bytes;
}

// Formats each mask as section-key@SkinIndex/DivPPI, so a whole load result compares as one
// vector.
std::vector<std::string> names(const std::vector<TsMaskData>& masks) {
    std::vector<std::string> out;
    for (const TsMaskData& m : masks)
        out.push_back(m.ClassName + "-" + m.PropertyName + "@" + std::to_string(m.SkinIndex) + "/" +
                      std::to_string(m.DivPPI));
    return out;
}

class MaskCreation : public skin_folder_support::TempFolderTest {
protected:
    // The 64x32 master holds every master region used below. decode is wrapped to count calls for
    // the sharing tests.
    void SetUp() override {
        TempFolderTest::SetUp();
        owner.MasterBitmap = labelled(64, 32);
        ctx.Manager = &owner;
        ctx.SkinFolder = root_;
        ctx.decode = [this](std::string_view bytes, std::string_view name) {
            ++decodes;
            return decodeImage(bytes, name);
        };
    }

    // TargetPpi selects the density, with 96 as the base in these tests. Sections match ignoring
    // case. indexMasks runs after createMasks to fill Width, Height and automatic borders.
    SkinMasks load(const std::string& text, int ppi) {
        ctx.TargetPpi = ppi;
        SkinMasks masks;
        createMasks(SkinDocument::fromText(text, common::NameMatch::IgnoreCase), ctx, masks);
        indexMasks(masks.ma);
        return masks;
    }

    // These persist across calls to load within one test, so tests that loop reset what they need.
    MaskOwner owner;
    MaskLoadContext ctx;
    int decodes = 0;
};

TEST_F(MaskCreation, FollowsLoadOrderChoosesVariantsAndDropsWhatCannotBeFound) {
    // The folder file has a mixed-case name, while the entries below call it tile.bmp or TILE.BMP.
    write("Tile.bmp", bmpBytes(labelled(4, 4)));
    TkvSkinConvertor packed;
    // Glyph.bmp exists only in this packed set, which is wired in only for the case that sets
    // usePacked.
    packed.Files.push_back({"Glyph.bmp", ftBmp, bmpBytes(labelled(6, 3))});
    // The same three-state border at base, 150% and 200% sizes: 30 wide at 96 ppi, 45 at 144 and
    // 60 at 192.
    const std::string border = value({0, 0, 30, 10}, 3, 3, 3, 3, 3, 0, 0, 4);
    const std::string border150 = value({0, 10, 45, 25}, 4, 4, 4, 4, 3, 0, 0, 4);
    const std::string border200 = value({0, 0, 60, 20}, 6, 6, 6, 6, 3, 0, 0, 4);

    struct Case {
        const char* name;
        std::string text;
        int ppi;
        bool usePacked;
        std::vector<std::string> masks;    // section-key@index/DivPPI in order
        std::vector<std::string> failures; // section-key
    };
    // Sections are numbered in document order, repeats included, so the second GLOBALINFO is index
    // 3. The plain MASTER.BMP entry gives neither a mask nor a failure, and COLOR is no mask. At
    // 144 ppi a *150 variant serves as made for 144; with only *200 it is taken with DivPPI 192.
    // An empty base key suppresses its variants. A rectangle beyond its 4x4 file fails.
    const Case cases[] = {
        {"load order, GLOBALINFO's MASTERBITMAP and variants skipped",
         "[GLOBALINFO]\nMASTERBITMAP=MASTER.BMP\nCHECK=" + value({0, 0, 8, 8}, 0, 0, 0, 0, 1, 0, 2, 0) +
             "\n[BUTTON]\nCOLOR=255\nBORDERSMASK=" + border + "\nBORDERSMASK*150=" + border150 +
             "\nGLYPHMASK=" + value({30, 0, 40, 10}, 0, 0, 0, 0, 1, 0, 2, 0) +
             "\n[PANEL]\nPATTERN=tile.bmp\nIMGTOPLEFT=" + value({}, 0, 0, 0, 0, 1, 0, 2, 0, "MISSING.BMP") +
             "\n[GLOBALINFO]\nMASTERBITMAP=" + value({0, 0, 4, 4}, 0, 0, 0, 0, 1, 0, 2, 0) + "\n",
         96,
         false,
         {"GLOBALINFO-CHECK@0/96", "BUTTON-BORDERSMASK@1/96", "BUTTON-GLYPHMASK@1/96", "PANEL-PATTERN@2/96",
          "GLOBALINFO-MASTERBITMAP@3/96"},
         {"PANEL-IMGTOPLEFT"}},
        {"a variant for the density itself",
         "[BUTTON]\nBORDERSMASK=" + border + "\nBORDERSMASK*150=" + border150 + "\n",
         144,
         false,
         {"BUTTON-BORDERSMASK@0/144"},
         {}},
        {"at 144 ppi the upward search finds *200 first",
         "[BUTTON]\nBORDERSMASK=" + border + "\nBORDERSMASK*200=" + border200 + "\n",
         144,
         false,
         {"BUTTON-BORDERSMASK@0/192"},
         {}},
        {"a base key that is no mask value is not a mask, whatever its variants",
         "[BUTTON]\nBORDERSMASK=\nBORDERSMASK*150=" + border150 + "\nCOLOR=255\n",
         144,
         false,
         {},
         {}},
        {"packed entries by upper-cased name, then the folder",
         "[EDIT]\nGLYPHMASK=" + value({}, 0, 0, 0, 0, 2, 0, 2, 0, "GLYPH.BMP") + "\nPATTERN=TILE.BMP\n" +
             "LRGN=" + value({}, 0, 0, 0, 0, 1, 0, 2, 0, "NONE.BMP") + "\n",
         96,
         true,
         {"EDIT-GLYPHMASK@0/96", "EDIT-PATTERN@0/96"},
         {"EDIT-LRGN"}},
        {"a rectangle outside its file is dropped",
         "[EDIT]\nGLYPHMASK=" + value({10, 10, 20, 20}, 0, 0, 0, 0, 1, 0, 2, 0, "TILE.BMP") + "\n",
         96,
         false,
         {},
         {"EDIT-GLYPHMASK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.Packed = c.usePacked ? &packed : nullptr;
        // ctx is shared by all cases, so clearing failures and decoded files keeps one case's
        // results out of the next.
        ctx.failures.clear();
        ctx.decodedFiles.clear();
        SkinMasks masks = load(c.text, c.ppi);
        // DivPPI records the density the chosen entry was made for, not the target.
        EXPECT_EQ(names(masks.ma), c.masks);
        std::vector<std::string> failures;
        for (const MaskFailure& f : ctx.failures)
            failures.push_back(f.ClassName + "-" + f.PropertyName);
        EXPECT_EQ(failures, c.failures);
    }
}

TEST_F(MaskCreation, ReadsTheFieldsAndPixelsOfEachKind) {
    write("Tile.bmp", bmpBytes(labelled(4, 4, 7)));
    // The master region is 30x20 with count 3 and mask type 1, so each state is 10 wide and 10
    // high.
    SkinMasks masks = load("[BUTTON]\nBORDERSMASK=" + value({2, 4, 32, 24}, 3, 2, 3, 2, 3, 1, 0, 21) +
                               "\nPATTERN=TILE.BMP\n",
                           96);
    ASSERT_EQ(masks.ma.size(), 2u);
    const TsMaskData& border = masks.ma[0];
    EXPECT_EQ(border.Bmp, nullptr); // cut from the master image
    EXPECT_EQ(border.source(), &owner.MasterBitmap);
    EXPECT_EQ(border.R, (MaskRect{2, 4, 32, 24}));
    EXPECT_EQ(border.Width, 10);
    EXPECT_EQ(border.Height, 10);
    EXPECT_EQ(border.MaskType, 1);
    EXPECT_EQ(border.DrawMode, 21);
    // Packs the four borders into one number, one decimal digit each: WL 3, WT 2, WR 3, WB 2.
    EXPECT_EQ(border.WL + border.WT * 10 + border.WR * 100 + border.WB * 1000, 3 + 20 + 300 + 2000);
    EXPECT_EQ(border.Manager, &owner);

    const TsMaskData& texture = masks.ma[1];
    EXPECT_EQ(texture.ImgType, TkvImgType::itisaTexture);
    ASSERT_NE(texture.Bmp, nullptr);
    EXPECT_EQ(texture.R, (MaskRect{0, 0, 4, 4}));
    // Tag 7 in the low byte shows the texture pixels came from Tile.bmp rather than the master.
    EXPECT_EQ(texture.Bmp->pixel(3, 2), labelled(4, 4, 7).pixel(3, 2));
}

TEST_F(MaskCreation, DecodesAFileOnceAndSharesIt) {
    write("SHARED.BMP", bmpBytes(labelled(12, 6)));
    // Four entries in two sections name one file. The GLYPHMASK has count 2 over a 12-wide file,
    // and the LRGN takes a region of it.
    SkinMasks masks = load("[A]\nPATTERN=SHARED.BMP\n[B]\nPATTERN=shared.bmp\nGLYPHMASK=" +
                               value({}, 0, 0, 0, 0, 2, 0, 2, 0, "SHARED.BMP") + "\nLRGN=" +
                               value({4, 0, 8, 6}, 0, 0, 0, 0, 1, 0, 2, 0, "SHARED.BMP") + "\n",
                           96);
    ASSERT_EQ(masks.ma.size(), 4u);
    // A single decode for all four shows the decoded file is reused by name across sections and
    // letter case.
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(masks.ma[0].Bmp, masks.ma[1].Bmp);
    EXPECT_EQ(masks.ma[0].Bmp, masks.ma[2].Bmp);
    EXPECT_EQ(masks.ma[3].Bmp, masks.ma[0].Bmp); // a region of the same decoded file
    EXPECT_EQ(masks.ma[2].Width, 6);
    EXPECT_EQ(masks.ma[3].R, (MaskRect{4, 0, 8, 6}));
    ASSERT_EQ(masks.BmpArray.size(), 2u); // whole file, and the region
    // The first entry records the file, the section-key that first used it as Path, and Ext set.
    EXPECT_EQ(masks.BmpArray[0].FileName, "SHARED.BMP");
    EXPECT_EQ(masks.BmpArray[0].Path, "A-PATTERN");
    EXPECT_TRUE(masks.BmpArray[0].Ext);
}

TEST_F(MaskCreation, RescalesAt200PercentDoublingBordersAndSharesTheResult) {
    // FRAME.BMP matches the master region's 30x10 size, so both give the same rescaled geometry.
    write("FRAME.BMP", bmpBytes(labelled(30, 10)));
    const std::string fromFile = value({}, 3, 3, 3, 3, 3, 0, 0, 4, "FRAME.BMP");
    // A magenta pixel with alpha 0 in the master's top-left corner still counts as magenta and
    // lies in a border corner.
    owner.MasterBitmap.setPixel(0, 0, kMagentaPixel & 0x00FFFFFFu);
    SkinMasks masks = load("[A]\nBORDERSMASK=" + value({0, 0, 30, 10}, 3, 3, 3, 3, 3, 0, 0, 4) +
                               "\nFRAME=" + fromFile + "\n[B]\nFRAME=" + fromFile + "\nTHIN=" +
                               value({0, 0, 30, 10}, 1, 3, 1, 3, 3, 0, 0, 4) + "\nFIXED=" +
                               value({0, 0, 30, 10}, 3, 3, 3, 3, 3, 0, 0, 12) + "\n",
                           192);
    ASSERT_EQ(masks.ma.size(), 5u);
    struct Expect {
        MaskRect r;
        int width, height, wl, wr;
        bool ownBitmap;
    };
    // THIN has left and right borders of 1 and stays at base size. FIXED's draw mode of 12 also
    // keeps it unscaled.
    const Expect expected[] = {
        {{0, 0, 60, 20}, 20, 20, 6, 6, true},  // master region
        {{0, 0, 60, 20}, 20, 20, 6, 6, true},  // file
        {{0, 0, 60, 20}, 20, 20, 6, 6, true},  // the same file, shared
        {{0, 0, 30, 10}, 10, 10, 1, 1, false}, // one-pixel frame: kept
        {{0, 0, 30, 10}, 10, 10, 3, 3, false}, // draw mode 8: never rescaled
    };
    for (std::size_t i = 0; i < masks.ma.size(); ++i) {
        SCOPED_TRACE(masks.ma[i].ClassName + "-" + masks.ma[i].PropertyName);
        const TsMaskData& m = masks.ma[i];
        EXPECT_EQ(m.R, expected[i].r);
        EXPECT_EQ(m.Width, expected[i].width);
        EXPECT_EQ(m.Height, expected[i].height);
        EXPECT_EQ(m.WL, expected[i].wl);
        EXPECT_EQ(m.WR, expected[i].wr);
        // WT equals WL except for THIN, whose top border stays 3.
        EXPECT_EQ(m.WT, expected[i].wl == 1 ? 3 : expected[i].wl);
        EXPECT_EQ(m.Bmp != nullptr, expected[i].ownBitmap);
    }
    // The two FRAME entries share one rescaled bitmap made from one decode.
    EXPECT_EQ(masks.ma[1].Bmp, masks.ma[2].Bmp);
    EXPECT_EQ(decodes, 1);
    // BmpArray holds the rescaled master region, with no file name and its base-size source
    // rectangle, and the rescaled file marked with its target density.
    ASSERT_EQ(masks.BmpArray.size(), 2u);
    EXPECT_EQ(masks.BmpArray[0].FileName, "");
    EXPECT_EQ(masks.BmpArray[0].SrcRect, (MaskRect{0, 0, 30, 10}));
    EXPECT_EQ(masks.BmpArray[1].MulPPI, 192);
    // Magenta stays magenta through the resampling; the rest stays opaque.
    const Bitmap32& scaled = *masks.ma[0].Bmp;
    EXPECT_TRUE(isMagenta(scaled.pixel(0, 0)));
    EXPECT_EQ(scaled.pixel(10, 10) >> 24, 0xFFu);
    // The magenta corner sets the transparent-corners flag on the rescaled border.
    EXPECT_EQ(masks.ma[0].Cfg & kCfgTransparentCorners, kCfgTransparentCorners);
}

TEST(MaskRescale, KeepsTheAlphaOfASourceThatHasIt) {
    // A frame of light grey around a hole: transparent black in a PNG with alpha, opaque black
    // in an image without.
    for (const bool withAlpha : {true, false}) {
        SCOPED_TRACE(withAlpha);
        // A light grey frame 3 pixels wide surrounds a 6x6 hole.
        Bitmap32 source(12, 12, 0xFFD9DDE2u);
        source.hasAlpha = withAlpha;
        for (int y = 3; y < 9; ++y)
            for (int x = 3; x < 9; ++x)
                source.setPixel(x, y, withAlpha ? 0x00000000u : 0xFF000000u);
        TsMaskData mask;
        mask.R = {0, 0, 12, 12};
        mask.ImageCount = 1;
        mask.WL = mask.WT = mask.WR = mask.WB = 3;
        // Made for 192 and drawn at 144 ppi: 12 x 144 / 192 = 9 pixels wide.
        mask.DivPPI = 192;
        mask.MulPPi = 144;
        ASSERT_TRUE(rescaleMask(mask, source, true));
        const Bitmap32& scaled = *mask.Bmp;
        ASSERT_EQ(scaled.width, 9);
        int dark = 0;
        for (std::uint32_t pixel : scaled.pixels)
            dark += !isMagenta(pixel) && (pixel & 0xFF) < 0xC0;
        // With alpha, transparent hole pixels become magenta and do not blend into the frame.
        // Without alpha, black is a colour that the resampling blends.
        if (withAlpha) {
            EXPECT_EQ(dark, 0) << "no black bleeds into the frame";
            EXPECT_TRUE(isMagenta(scaled.pixel(4, 4))) << "the hole stays transparent";
        } else {
            EXPECT_GT(dark, 0);
            EXPECT_EQ(scaled.pixel(4, 4), 0xFF000000u);
        }
        // The outer corner keeps the exact frame colour in both cases.
        EXPECT_EQ(scaled.pixel(0, 0), 0xFFD9DDE2u);
    }
}

TEST(MaskIndex, ComputesStatesAndAutomaticBorders) {
    struct Case {
        MaskRect r;
        int count, maskType, wl, wt, wr, wb;
        int width, height, expectWl, expectWt, expectWr, expectWb;
    };
    // Width is the rectangle width over the count, with 0 counted as 1, and Height is the height
    // over MaskType + 1. A zero WT or WB becomes (Height - 1) / ((MaskType + 1) * 2), so 41 gives
    // 20 with mask type 0 and 10 with mask type 1. WL and WR are not filled in, and a given border
    // is kept.
    const Case cases[] = {
        {{0, 0, 90, 20}, 3, 0, 5, 5, 5, 5, 30, 20, 5, 5, 5, 5},  // three states of 30
        {{0, 0, 10, 41}, 0, 0, 0, 0, 0, 0, 10, 41, 0, 20, 0, 20}, // automatic: (41 - 1) / 2
        {{0, 0, 10, 41}, 0, 0, 0, 7, 0, 0, 10, 41, 0, 7, 0, 20},  // a given border stays
        {{0, 0, 10, 82}, 0, 1, 0, 0, 0, 0, 10, 41, 0, 10, 0, 10}, // (41 - 1) / ((1 + 1) * 2)
        {{}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                 // empty: one state, nothing
    };
    for (const Case& c : cases) {
        TsMaskData m;
        m.R = c.r;
        m.ImageCount = std::int16_t(c.count);
        m.MaskType = std::int16_t(c.maskType);
        m.WL = std::int16_t(c.wl), m.WT = std::int16_t(c.wt), m.WR = std::int16_t(c.wr), m.WB = std::int16_t(c.wb);
        indexMask(m);
        SCOPED_TRACE(::testing::Message() << c.r.width() << "x" << c.r.height() << " count " << c.count);
        EXPECT_EQ(m.ImageCount, c.count == 0 ? 1 : c.count);
        EXPECT_EQ(m.Width, c.width);
        EXPECT_EQ(m.Height, c.height);
        EXPECT_EQ(m.WL, c.expectWl);
        EXPECT_EQ(m.WT, c.expectWt);
        EXPECT_EQ(m.WR, c.expectWr);
        EXPECT_EQ(m.WB, c.expectWb);
    }
}

TEST(MaskIndex, MarksTransparentCornersOfBorders) {
    MaskOwner owner;
    // The master is uniform grey, and each case changes one pixel in its own copy.
    owner.MasterBitmap = Bitmap32(20, 10, 0xFF808080u);
    struct Case {
        const char* name;
        int x, y;
        std::uint32_t pixel;
        int drawMode;
        TkvImgType type;
        bool marked;
    };
    // There are two states 10 wide with borders of 2. (19, 9) is the second state's bottom-right
    // corner, (10, 0) its top-left corner, and (5, 5) is interior. Draw mode 16 treats alpha 0 as
    // transparent and opaque magenta as a colour.
    const Case cases[] = {
        {"magenta in a corner of state 2", 19, 9, kMagentaPixel, 0, TkvImgType::itisaBorder, true},
        {"magenta in the centre", 5, 5, kMagentaPixel, 0, TkvImgType::itisaBorder, false},
        {"alpha 0 with own alpha", 10, 0, 0x00808080u, 16, TkvImgType::itisaBorder, true},
        {"magenta with own alpha is a colour", 0, 0, 0xFFFF00FFu, 16, TkvImgType::itisaBorder, false},
        {"glyphs are never marked", 0, 0, kMagentaPixel, 0, TkvImgType::itisaGlyph, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy per case keeps one case's pixel from staying in the next.
        MaskOwner local = owner;
        local.MasterBitmap.setPixel(c.x, c.y, c.pixel);
        TsMaskData m;
        m.Manager = &local;
        m.R = {0, 0, 20, 10};
        m.ImageCount = 2;
        m.WL = m.WT = m.WR = m.WB = 2;
        m.DrawMode = std::int16_t(c.drawMode);
        m.ImgType = c.type;
        indexMask(m);
        EXPECT_EQ((m.Cfg & kCfgTransparentCorners) != 0, c.marked);
    }
}

TEST(MaskLookup, FollowsParentClassAndStopsAtLoops) {
    struct Section {
        std::string ClassName, ParentClass;
    };
    // A, B and C form a loop. D and F name absent parents, E names itself, and G leads into the
    // loop at C.
    const std::vector<Section> sections = {
        {"GLOBALINFO", ""}, {"A", "B"}, {"B", "C"}, {"C", "A"}, {"D", "?"}, {"E", "E"}, {"F", "NOWHERE"}, {"G", "C"},
    };
    auto mask = [](int section, const char* key, TkvImgType type) {
        TsMaskData m;
        m.SkinIndex = section;
        m.PropertyName = key;
        m.ImgType = type;
        return m;
    };
    // SkinIndex points into sections, and masks 3 and 4 share both section and key.
    const std::vector<TsMaskData> masks = {
        mask(3, "GLYPHMASK", TkvImgType::itisaGlyph),   // 0
        mask(2, "PATTERN", TkvImgType::itisaBorder),    // 1: not a texture
        mask(3, "PATTERN", TkvImgType::itisaTexture),   // 2
        mask(1, "BORDERSMASK", TkvImgType::itisaBorder), // 3
        mask(1, "BORDERSMASK", TkvImgType::itisaBorder), // 4: the first one wins
    };
    struct Case {
        int section;
        const char* key;
        MaskKind kind;
        int expected;
    };
    // A lookup checks the section itself, then its parents in turn. From A, GLYPHMASK is reached
    // in C through B, and a Texture lookup passes over B's border PATTERN to reach C's. Lookups
    // end on the A-B-C loop, an absent parent or a self-parent. A negative section finds nothing,
    // and keys match case-sensitively.
    const Case cases[] = {
        {1, "BORDERSMASK", MaskKind::Any, 3}, {1, "GLYPHMASK", MaskKind::Any, 0},  {2, "PATTERN", MaskKind::Any, 1},
        {1, "PATTERN", MaskKind::Texture, 2}, {1, "NONE", MaskKind::Any, -1},      {2, "BORDERSMASK", MaskKind::Any, 3},
        {4, "GLYPHMASK", MaskKind::Any, -1},  {5, "GLYPHMASK", MaskKind::Any, -1}, {6, "GLYPHMASK", MaskKind::Any, -1},
        {7, "GLYPHMASK", MaskKind::Any, 0},   {-1, "GLYPHMASK", MaskKind::Any, -1}, {1, "glyphmask", MaskKind::Any, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findMaskIndex(masks, sections, c.section, c.key, c.kind), c.expected)
            << sections[std::size_t(std::max(0, c.section))].ClassName << " " << c.key;
    // findTextureIndex goes from G to C to find the texture PATTERN.
    EXPECT_EQ(findTextureIndex(masks, sections, 7, "PATTERN"), 2);
    // maskAt returns null for an index outside the vector.
    EXPECT_EQ(maskAt(masks, -1), nullptr);
    EXPECT_EQ(maskAt(masks, 5), nullptr);
    EXPECT_EQ(maskAt(masks, 4), &masks[4]);
}

TEST(MaskLookup, ParentsAreTheFirstSectionOfTheirNameAndStrayMasksAreSkipped) {
    struct Section {
        std::string ClassName, ParentClass;
    };
    // Two sections named C: a PARENTCLASS of C means the first one.
    const std::vector<Section> sections = {{"A", "C"}, {"C", ""}, {"C", ""}, {"B", "A"}};
    auto mask = [](int section, const char* key) {
        TsMaskData m;
        m.SkinIndex = section;
        m.PropertyName = key;
        return m;
    };
    // Masks with SkinIndex -1 and 9 point at no section and must be skipped.
    const std::vector<TsMaskData> masks = {mask(2, "SECOND"), mask(-1, "FIRST"), mask(9, "FIRST"),
                                           mask(1, "FIRST"), mask(3, "OWN"), mask(0, "OWN")};
    const MaskFinder finder(masks, sections);
    struct Case {
        int section;
        const char* key;
        int expected;
    };
    // From B the chain runs B, A, then the first C (index 1), which holds FIRST as mask 3. The
    // second C's SECOND is found only when asked from section 2 directly. Sections 9 and 4 are out
    // of range and find nothing, although one mask claims index 9.
    const Case cases[] = {{3, "FIRST", 3}, {3, "SECOND", -1}, {2, "SECOND", 0}, {3, "OWN", 4},
                          {0, "OWN", 5},   {9, "FIRST", -1},  {4, "FIRST", -1}};
    for (const Case& c : cases) {
        // MaskFinder and findMaskIndex must agree on every case.
        EXPECT_EQ(finder.find(c.section, c.key), c.expected) << c.section << " " << c.key;
        EXPECT_EQ(findMaskIndex(masks, sections, c.section, c.key), c.expected) << c.section << " " << c.key;
    }
}

} // namespace
} // namespace skin_format
