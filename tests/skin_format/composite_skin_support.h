#pragma once
// A small skin of flat colours whose master image holds a three-state check glyph and an
// arrow, for the element painter and the sheet of tessarine-cli.

#include <gtest/gtest.h>

#include <algorithm>

#include "skin-format/element_painter.h"
#include "skin-format/imaging.h"
#include "skin-format/mask_values.h"
#include "skin-format/skin_manager.h"
#include "tests/skin_format/skin_folder_support.h"

namespace composite_skin_support {

using namespace skin_format;
using namespace skin_folder_support;

// Pixels 0xAARRGGBB; skin colours 0x00BBGGRR.
constexpr std::uint32_t kChecked[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}; // glyph states
constexpr std::uint32_t kArrow = 0xFF00FFFFu;
constexpr std::uint32_t kTrack = 0xFF808080u;
constexpr std::uint32_t kThumb = 0xFFFFFF00u;
constexpr std::uint32_t kPlate = 0xFF405060u;

inline std::string glyphValue(int left, int top, int width, int height, int states) {
    CanonicalMask mask;
    mask.Left = left;
    mask.Top = top;
    mask.Right = left + width * states;
    mask.Bottom = top + height;
    mask.ImageCount = states;
    mask.ImgType = TkvImgType::itisaGlyph;
    return writeCanonicalMask(mask).value();
}

inline std::string colourText(std::uint32_t pixel) {
    return std::to_string(colourFromPixel(pixel));
}

inline int count(const Bitmap32& image, const MaskRect& area, std::uint32_t pixel) {
    int n = 0;
    for (int y = std::max(0, area.Top); y < std::min(image.height, area.Bottom); ++y)
        for (int x = std::max(0, area.Left); x < std::min(image.width, area.Right); ++x)
            n += image.pixel(x, y) == pixel;
    return n;
}

// A skin whose master image holds a three-state check glyph and an arrow, with a check box,
// a scroll bar and its parts painted in flat colours.
class CompositeSkinTest : public TempFolderTest {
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
        activateSkin(manager, root_, "S");
        data = manager.skinData(96);
        ASSERT_NE(data, nullptr);
        ASSERT_TRUE(data->MissingImages.empty());
    }
    int section(const char* name) const { return FindSection(data->gd, name); }

    TsSkinManager manager;
    const TkvSkinData* data = nullptr;
};

} // namespace composite_skin_support
