// Composite elements and the sheet of tessarine-cli's render command.

#include "skin-editor/app/skin_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "skin-format/imaging.h"
#include "skin-format/mask_values.h"
#include "skin-format/standard_sections.h"
#include "tests/skin_format/skin_folder_support.h"

namespace skin_editor::app {
namespace {

using namespace skin_format;
using namespace skin_folder_support;

// Pixels 0xAARRGGBB; skin colours 0x00BBGGRR.
constexpr std::uint32_t kChecked[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}; // glyph states
constexpr std::uint32_t kArrow = 0xFF00FFFFu;
constexpr std::uint32_t kTrack = 0xFF808080u;
constexpr std::uint32_t kThumb = 0xFFFFFF00u;
constexpr std::uint32_t kPlate = 0xFF405060u;

std::string glyphValue(int left, int top, int width, int height, int states) {
    CanonicalMask mask;
    mask.Left = left;
    mask.Top = top;
    mask.Right = left + width * states;
    mask.Bottom = top + height;
    mask.ImageCount = states;
    mask.ImgType = TkvImgType::itisaGlyph;
    return writeCanonicalMask(mask).value();
}

std::string colourText(std::uint32_t pixel) {
    return std::to_string(colourFromPixel(pixel));
}

int count(const Bitmap32& image, const MaskRect& area, std::uint32_t pixel) {
    int n = 0;
    for (int y = std::max(0, area.Top); y < std::min(image.height, area.Bottom); ++y)
        for (int x = std::max(0, area.Left); x < std::min(image.width, area.Right); ++x)
            n += image.pixel(x, y) == pixel;
    return n;
}

// A skin whose master image holds a three-state check glyph and an arrow, with a check box,
// a scroll bar and its parts painted in flat colours.
class SkinSheetTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        Bitmap32 master(64, 32, kMagentaPixel);
        for (int s = 0; s < 3; ++s)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    master.setPixel(s * 8 + x, y, kChecked[s]);
        for (int y = 8; y < 14; ++y)
            for (int x = 0; x < 6; ++x)
                master.setPixel(x, y, kArrow);
        std::string png;
        ASSERT_EQ(encodePng(master, png), "");
        write("S/MASTER.PNG", png);
        write("S/Options.dat",
              "[GLOBALINFO]\nMASTERBITMAP=MASTER.PNG\nVERSION=16.00\nCOLOR=" + colourText(kPlate) +
                  "\nSCROLLSWIDTH=16\nBOXCHECKED=" + glyphValue(0, 0, 8, 8, 3) +
                  "\n[CHECKBOX]\nTRANSPARENCY=100\nHOTTRANSPARENCY=100\nTRANSPARENCY2=100\n"
                  "[SCROLLBAR1H]\nCOLOR=" +
                  colourText(kTrack) + "\nHOTCOLOR=" + colourText(kTrack) + "\nCOLOR2=" +
                  colourText(kTrack) + "\n[SCROLLSLIDERH]\nCOLOR=" + colourText(kThumb) +
                  "\nHOTCOLOR=" + colourText(kThumb) + "\nCOLOR2=" + colourText(kThumb) +
                  "\n[SCROLLBTNLEFT]\nCOLOR=" + colourText(kTrack) +
                  "\nGLYPHMASK=" + glyphValue(0, 8, 6, 6, 1) + "\n");
        manager.programFolder = root_;
        manager.setSkinDirectory(root_.string());
        manager.setSkinName("S");
        manager.setActive(true);
        data = manager.skinData(96);
        ASSERT_NE(data, nullptr);
        ASSERT_TRUE(data->MissingImages.empty());
    }
    int section(const char* name) const { return FindSection(data->gd, name); }

    TsSkinManager manager;
    const TkvSkinData* data = nullptr;
};

TEST_F(SkinSheetTest, CompositeElementsShowTheGlyphsOfTheirState) {
    const SkinPicture skin{*data};
    for (int state = 0; state < 3; ++state) {
        SCOPED_TRACE(state);
        int w = 0, h = 0;
        elementSize(skin, section("CHECKBOX"), w, h);
        Bitmap32 box(w, h, 0xFFFFFFFFu);
        paintElement(box, {0, 0, w, h}, skin, section("CHECKBOX"), state);
        EXPECT_EQ(count(box, {0, 0, w, h}, kChecked[state]), 64) << "the whole glyph of this state";
        EXPECT_EQ(count(box, {0, 0, w, h}, kChecked[(state + 1) % 3]), 0);
    }

    // A scroll bar: arrow buttons at both ends (the right one has no section or glyph here),
    // the thumb inside the track.
    int w = 0, h = 0;
    elementSize(skin, section("SCROLLBAR1H"), w, h);
    EXPECT_EQ(h, 16);
    Bitmap32 bar(w, h, 0xFFFFFFFFu);
    paintElement(bar, {0, 0, w, h}, skin, section("SCROLLBAR1H"), 0);
    EXPECT_EQ(count(bar, {0, 0, 16, 16}, kArrow), 36) << "the left arrow in the first button";
    EXPECT_EQ(count(bar, {16, 0, w, h}, kArrow), 0);
    EXPECT_GT(count(bar, {16, 0, w - 16, h}, kThumb), 0);
    EXPECT_EQ(count(bar, {0, 0, 16, 16}, kThumb), 0) << "the thumb stays off the buttons";
}

TEST_F(SkinSheetTest, TheSheetHasARowPerSectionAndGlyphRowsOnPlates) {
    const SkinPicture skin{*data};
    std::vector<std::string> rows;
    const Bitmap32 sheet = drawSkinSheet(skin, manager.SkinCommonInfo().OptionsDat, rows);
    // Standard sections in their order; no glyph rows, since the skin has no small boxes or title
    // buttons.
    EXPECT_EQ(rows, (std::vector<std::string>{"CHECKBOX", "SCROLLBTNLEFT", "SCROLLBAR1H",
                                              "SCROLLSLIDERH"}));
    EXPECT_GT(count(sheet, {0, 0, sheet.width, sheet.height}, kPlate), 0)
        << "cells sit on the skin's main colour";
    for (int state = 0; state < 3; ++state)
        EXPECT_EQ(count(sheet, {0, 0, sheet.width, sheet.height}, kChecked[state]), 64);

    manager.setActive(false);
    std::string withGlyphs = fileBytes(root_ / "S" / "Options.dat");
    withGlyphs.insert(withGlyphs.find("BOXCHECKED"),
                      "SMALLCHECKED=" + glyphValue(0, 0, 8, 8, 3) + "\n");
    write("S/Options.dat", withGlyphs);
    manager.setActive(true);
    rows.clear();
    (void)drawSkinSheet(SkinPicture{*manager.skinData(96)}, manager.SkinCommonInfo().OptionsDat,
                        rows);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), "SMALL* CHECK GRIP");
}

} // namespace
} // namespace skin_editor::app
