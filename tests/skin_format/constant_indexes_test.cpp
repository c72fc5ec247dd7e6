// The constant indexes of composite controls, found once per density.

#include "skin-format/constant_indexes.h"

#include <gtest/gtest.h>

#include "skin-format/imaging.h"
#include "skin-format/mask_values.h"
#include "skin-format/section_data.h"
#include "skin-format/skin_manager.h"
#include "tests/skin_format/skin_folder_support.h"

namespace skin_format {
namespace {

using namespace skin_folder_support;

// An 8 x 8 glyph (or a texture) of the master image.
std::string image(TkvImgType type = TkvImgType::itisaGlyph, int left = 0) {
    CanonicalMask mask;
    mask.Left = left;
    // The rectangle is 8 pixels wide from left and 8 high, holding one image of the given type.
    // Top is left at its default.
    mask.Right = left + 8;
    mask.Bottom = 8;
    mask.ImageCount = 1;
    mask.ImgType = type;
    return writeCanonicalMask(mask).value();
}

class ConstantIndexesTest : public TempFolderTest {
protected:
    // Loads a skin of `sections` (after GLOBALINFO) at `ppi`.
    const TkvSkinData& load(const std::string& sections, int ppi = 96, const std::string& globalInfo = "") {
        // The manager is switched off before S is rewritten and activated again below, so one test
        // can call load several times with different skins.
        manager.setActive(false);
        std::string png;
        // A flat grey master: only the names and rectangles of images matter here, not their
        // pixels.
        EXPECT_EQ(encodePng(Bitmap32(64, 64, 0xFF808080u), png), "");
        write("S/MASTER.PNG", png);
        write("S/Options.dat",
              "[GLOBALINFO]\nMASTERBITMAP=MASTER.PNG\nVERSION=16.00\n" + globalInfo + sections);
        // Custom PPI mode with customPPI set lets skinData(ppi) return data for the requested
        // density.
        manager.scaleMode = smCustomPPI;
        manager.customPPI = ppi;
        activateSkin(manager, root_, "S");
        const TkvSkinData* data = manager.skinData(ppi);
        EXPECT_NE(data, nullptr);
        // Every image written lies inside the 64 x 64 master, so none may be reported missing.
        EXPECT_TRUE(data->MissingImages.empty());
        return *data;
    }
    // "SECTION.KEY" of the image at `index`, "" for -1.
    static std::string imageName(const TkvSkinData& data, int index) {
        // An index of -1 yields no mask and so an empty name.
        const TsMaskData* mask = maskAt(data.ma, index);
        return mask ? mask->ClassName + "." + mask->PropertyName : "";
    }
    static std::string sectionName(const TkvSkinData& data, int index) {
        // Negative indexes mean no section. Others are taken as positions in gd.
        return index < 0 ? "" : data.gd[static_cast<std::size_t>(index)].ClassName;
    }

    TsSkinManager manager;
};

TEST_F(ConstantIndexesTest, UpDownButtonsFallBackToUpDownThenButton) {
    struct Case {
        std::string skin;
        // Section and glyph of left, top, right, bottom.
        std::array<const char*, 4> sections;
        std::array<const char*, 4> glyphs;
    };
    const std::string glyph = "GLYPHMASK=" + image() + "\n";
    // In the second case the bottom side takes its own empty UPDOWNBTN_BOTTOM and gets no glyph.
    // The other sides take UPDOWNBTN with BUTTON's glyph. A skin with neither section leaves all
    // four sides at -1, which prints as empty.
    const Case cases[] = {
        // The right button is written without the underscore; "UPDOWNBTN_RIGHT" means nothing.
        {"[UPDOWNBTN_LEFT]\nPARENTCLASS=UPDOWNBTN\n[UPDOWNBTN_RIGHT]\n" + glyph + "[UPDOWNBTNRIGHT]\n" + glyph +
             "[UPDOWNBTN]\n" + glyph + "[BUTTON]\nCOLOR=255\n",
         {"UPDOWNBTN_LEFT", "UPDOWNBTN", "UPDOWNBTNRIGHT", "UPDOWNBTN"},
         {"UPDOWNBTN.GLYPHMASK", "UPDOWNBTN.GLYPHMASK", "UPDOWNBTNRIGHT.GLYPHMASK", "UPDOWNBTN.GLYPHMASK"}},
        // Without UPDOWNBTN the loader's copy of BUTTON stands in, its images BUTTON's.
        {"[UPDOWNBTN_BOTTOM]\n[BUTTON]\n" + glyph,
         {"UPDOWNBTN", "UPDOWNBTN", "UPDOWNBTN", "UPDOWNBTN_BOTTOM"},
         {"BUTTON.GLYPHMASK", "BUTTON.GLYPHMASK", "BUTTON.GLYPHMASK", ""}},
        {"[EDIT]\n", {"", "", "", ""}, {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        const TkvSkinData& data = load(c.skin);
        for (std::size_t side = 0; side < 4; ++side) {
            // SkinIndex is the section each side uses and GlyphIndex its glyph mask. Sides run
            // left, top, right, bottom.
            EXPECT_EQ(sectionName(data, data.UpDownBtns[side].SkinIndex), c.sections[side]) << side;
            EXPECT_EQ(imageName(data, data.UpDownBtns[side].GlyphIndex), c.glyphs[side]) << side;
        }
    }
}

TEST_F(ConstantIndexesTest, TheComboButtonGlyphIsTheComboBoxsOwnOnly) {
    const std::string glyph = "GLYPHMASK=" + image() + "\n";
    // Neither COMBOBTN's own glyph nor one COMBOBOX inherits counts.
    const TkvSkinData& inherited =
        load("[EDIT]\n" + glyph + "[COMBOBOX]\nPARENTCLASS=EDIT\n[COMBOBTN]\n" + glyph);
    // COMBOBTN is still found as the button's section, although neither glyph of this skin counts.
    EXPECT_EQ(sectionName(inherited, inherited.ComboBtn.SkinIndex), "COMBOBTN");
    // COMBOBOX has no GLYPHMASK of its own, so the glyph EDIT passes down and COMBOBTN's glyph are
    // both ignored.
    EXPECT_EQ(inherited.ComboBtn.GlyphIndex, -1);

    // With GLYPHMASK written in COMBOBOX itself, that mask is taken even though COMBOBTN has none.
    const TkvSkinData& own = load("[EDIT]\n" + glyph + "[COMBOBOX]\nPARENTCLASS=EDIT\n" + glyph + "[COMBOBTN]\n");
    EXPECT_EQ(imageName(own, own.ComboBtn.GlyphIndex), "COMBOBOX.GLYPHMASK");
}

TEST_F(ConstantIndexesTest, TheVerticalTrackBarTakesSliderVMaskWhenPresent) {
    const TkvSkinData& verticalOnly =
        load("[TRACKBAR]\nSLIDERVMASK=" + image() + "\nPROGVERT=" + image() + "\nPROGHORZ=" + image() +
             "\nTICKHORZ=" + image() + "\nPATTERN=" + image(TkvImgType::itisaTexture) + "\n");
    // TrackBar is indexed by orientation, each part holding slider, progress, tick and texture
    // indexes.
    const TkvTrackBarPart& vertical = verticalOnly.TrackBar[orVertical];
    const TkvTrackBarPart& horizontal = verticalOnly.TrackBar[orHorizontal];
    EXPECT_EQ(imageName(verticalOnly, vertical.SliderIndex), "TRACKBAR.SLIDERVMASK");
    // SLIDERVMASK serves only the vertical thumb, and no horizontal slider mask is written.
    EXPECT_EQ(horizontal.SliderIndex, -1) << "the horizontal thumb has no image";
    EXPECT_EQ(imageName(verticalOnly, vertical.ProgressIndex), "TRACKBAR.PROGVERT");
    EXPECT_EQ(imageName(verticalOnly, horizontal.ProgressIndex), "TRACKBAR.PROGHORZ");
    // TICKHORZ feeds only the horizontal part, so the vertical tick stays -1.
    EXPECT_EQ(vertical.TickIndex, -1);
    EXPECT_EQ(imageName(verticalOnly, horizontal.TickIndex), "TRACKBAR.TICKHORZ");
    EXPECT_EQ(imageName(verticalOnly, vertical.TextureNormal), "TRACKBAR.PATTERN");

    // Inherited thumbs count as present.
    const TkvSkinData& both = load("[BASE]\nSLIDERVMASK=" + image() + "\n[TRACKBAR]\nPARENTCLASS=BASE\nSLIDERMASK=" +
                                   image() + "\n");
    // BASE supplies the vertical thumb through PARENTCLASS, while TRACKBAR's own SLIDERMASK serves
    // the horizontal one.
    EXPECT_EQ(imageName(both, both.TrackBar[orVertical].SliderIndex), "BASE.SLIDERVMASK");
    EXPECT_EQ(imageName(both, both.TrackBar[orHorizontal].SliderIndex), "TRACKBAR.SLIDERMASK");
}

TEST_F(ConstantIndexesTest, ATabSideMissingItsFirstSectionKeepsTheOtherPositions) {
    const TkvSkinData& data =
        load("[TABLEFT]\nBORDERSMASK=" + image(TkvImgType::itisaBorder) + "\nHOTPATTERN=" +
             image(TkvImgType::itisaTexture) + "\n[TABLEFTLAST]\nCOLOR=255\n[TABLEFTMIDDLE]\nPARENTCLASS=TABLEFT\n"
             "[TABBOTTOMFIRST]\n");
    // Tabs is indexed by side and then by position.
    const auto& left = data.Tabs[sdLeft];
    // There is no TABLEFTFIRST, so that position is the default, empty part, yet the other
    // positions are still filled.
    EXPECT_EQ(left[tpFirst], TkvControlPart{});
    EXPECT_EQ(sectionName(data, left[tpLast].SkinIndex), "TABLEFTLAST");
    // TABLEFTLAST has its own section but no border and does not inherit from TABLEFT, unlike
    // TABLEFTMIDDLE, which names it as parent.
    EXPECT_EQ(left[tpLast].BorderIndex, -1);
    EXPECT_EQ(sectionName(data, left[tpMiddle].SkinIndex), "TABLEFTMIDDLE");
    EXPECT_EQ(imageName(data, left[tpMiddle].BorderIndex), "TABLEFT.BORDERSMASK");
    EXPECT_EQ(imageName(data, left[tpMiddle].TextureHot), "TABLEFT.HOTPATTERN");
    // The single position uses TABLEFT itself.
    EXPECT_EQ(sectionName(data, left[tpSingle].SkinIndex), "TABLEFT");
    EXPECT_EQ(sectionName(data, data.Tabs[sdBottom][tpFirst].SkinIndex), "TABBOTTOMFIRST");
    // The bottom side has only TABBOTTOMFIRST and no TABBOTTOM, so its single position stays -1.
    // The top side has no section at all.
    EXPECT_EQ(data.Tabs[sdBottom][tpSingle].SkinIndex, -1);
    EXPECT_EQ(data.Tabs[sdTop][tpFirst].SkinIndex, -1);
}

TEST_F(ConstantIndexesTest, SkinWideGlyphsAreFoundAtEachDensity) {
    const std::string globalInfo = "BOXCHECKED=" + image() + "\nRADIOUNCHECKED=" + image() + "\nSMALLGRAYED=" +
                                   image() + "\nBICONMAX=" + image() + "\nSICONHELP=" + image() +
                                   "\nBICONCLOSEGLOW=2\nBICONMAXGLOW0=" + image(TkvImgType::itisaGlow) +
                                   "\nBICONMAXGLOWMARGIN=4\nGRIPIMAGE=" + image() + "\nGRIPVERT=" +
                                   image(TkvImgType::itisaTexture) + "\n";
    // Loaded at 96 and at 144 ppi so the indexes are checked against each density's data.
    for (const int ppi : {96, 144}) {
        SCOPED_TRACE(ppi);
        const TkvSkinData& data = load("[BUTTON]\n", ppi, globalInfo);
        EXPECT_EQ(imageName(data, data.CheckBox[cgChecked]), "GLOBALINFO.BOXCHECKED");
        EXPECT_EQ(data.CheckBox[cgUnchecked], -1);
        EXPECT_EQ(imageName(data, data.SmallCheckBox[cgGrayed]), "GLOBALINFO.SMALLGRAYED");
        EXPECT_EQ(imageName(data, data.RadioButton[0]), "GLOBALINFO.RADIOUNCHECKED");
        EXPECT_EQ(imageName(data, data.TitleGlyphs[tbMax]), "GLOBALINFO.BICONMAX");
        EXPECT_EQ(imageName(data, data.TitleGlyphs[tbSmallHelp]), "GLOBALINFO.SICONHELP");
        // BICONCLOSE is never written, so its glyph is -1.
        EXPECT_EQ(data.TitleGlyphs[tbClose], -1);
        // One glow count for all five buttons, missing glows kept as -1.
        ASSERT_EQ(data.TitleGlows[tbMax].size(), 2u);
        EXPECT_EQ(imageName(data, data.TitleGlows[tbMax][0]), "GLOBALINFO.BICONMAXGLOW0");
        EXPECT_EQ(data.TitleGlows[tbMax][1], -1);
        EXPECT_EQ(data.TitleGlows[tbCloseAlone], (std::vector<std::int32_t>{-1, -1}));
        // The margin scales with density: 4 at 96 ppi and 4 * 144 / 96 = 6 at 144 ppi.
        EXPECT_EQ(data.GlowMargins[tbMax], 4 * ppi / 96);
        EXPECT_EQ(imageName(data, data.GripRightBottom), "GLOBALINFO.GRIPIMAGE");
        EXPECT_EQ(imageName(data, data.GripVertical), "GLOBALINFO.GRIPVERT");
        EXPECT_EQ(data.GripHorizontal, -1);
        // The indexes point into this density's masks.
        EXPECT_EQ(maskAt(data.ma, data.CheckBox[cgChecked])->Width, 8 * ppi / 96);
    }
}

} // namespace
} // namespace skin_format
