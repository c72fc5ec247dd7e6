// The calculated outer image of OUTERMODE 3 and 4 without OUTERMASK.

#include "skin-format/outer_effects.h"

#include <gtest/gtest.h>

#include "skin-format/imaging.h"
#include "skin-format/mask_painter.h"
#include "skin-format/mask_values.h"
#include "skin-format/skin_manager.h"
#include "tests/skin_format/skin_folder_support.h"

namespace skin_format {
namespace {

using namespace skin_folder_support;

// The low byte holds the value named red and the third byte the one named blue, so each side of
// mode 4 gets a colour whose bytes differ from the other three.
constexpr std::uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kYellow = 0x00FFFF;

// Builds one section body with the given OUTERMODE, equal offsets of 6 on every side, blur 3,
// radius 2, opacity 200 and a separate colour per side; the tests expect mode 3 to use only
// OUTCOLL and mode 4 all four.
std::string effect(int mode) {
    return "OUTERMODE=" + std::to_string(mode) +
           "\nOUTOFFSL=6\nOUTOFFST=6\nOUTOFFSR=6\nOUTOFFSB=6\nOUTBLUR=3\nOUTRADIUS=2\nOUTOPACITY=200\n"
           "OUTCOLL=" + std::to_string(kRed) + "\nOUTCOLT=" + std::to_string(kGreen) +
           "\nOUTCOLR=" + std::to_string(kBlue) + "\nOUTCOLB=" + std::to_string(kYellow) + "\n";
}

class OuterEffectsTest : public TempFolderTest {
protected:
    // Writes a 32 by 32 opaque grey master image and a description in which ONE and SAME carry
    // identical mode 3 effects, FOUR carries mode 4, IMAGE carries mode 3 plus an explicit
    // OUTERMASK, and TWO carries mode 2, then loads the skin; a fatal assertion here keeps the
    // test bodies from running.
    void SetUp() override {
        TempFolderTest::SetUp();
        std::string png;
        ASSERT_EQ(encodePng(Bitmap32(32, 32, 0xFF808080u), png), "");
        write("S/MASTER.PNG", png);
        CanonicalMask outer;
        // Right and Bottom of 24 with 8-pixel borders keep the cut inside the 32 by 32 master.
        outer.Right = outer.Bottom = 24;
        outer.WL = outer.WT = outer.WR = outer.WB = 8;
        outer.ImageCount = 1;
        write("S/Options.dat", "[GLOBALINFO]\nMASTERBITMAP=MASTER.PNG\nVERSION=16.00\n[ONE]\n" + effect(3) +
                                   "[FOUR]\n" + effect(4) + "[SAME]\n" + effect(3) + "[IMAGE]\n" + effect(3) +
                                   "OUTERMASK=" + writeCanonicalMask(outer).value() + "\n[TWO]\n" + effect(2));
        activateSkin(manager, root_, "S");
        data = manager.skinData(96);
        ASSERT_NE(data, nullptr);
    }
    const TsMaskData* outerOf(const char* name) const {
        // Looks the section up by name in gd and follows its OuterMask index into ma; a section
        // without an outer image gives null, as TWO shows below.
        return maskAt(data->ma, data->gd[static_cast<std::size_t>(FindSection(data->gd, name))].OuterMask);
    }
    // The picture's pixel just outside the element's edge, midway along `side` (0 left, 1 top,
    // 2 right, 3 bottom).
    static std::uint32_t besideEdge(const TsMaskData& mask, int side) {
        const Bitmap32& bmp = *mask.Bmp;
        const int midX = bmp.width / 2, midY = bmp.height / 2;
        switch (side) {
        // Index 5 from the near edge, and width - 6 or height - 6 from the far edge, are each the
        // sixth pixel in, matching the offsets of 6 that effect() sets.
        case 0: return bmp.pixel(5, midY);
        case 1: return bmp.pixel(midX, 5);
        case 2: return bmp.pixel(bmp.width - 6, midY);
        default: return bmp.pixel(midX, bmp.height - 6);
        }
    }

    TsSkinManager manager;
    const TkvSkinData* data = nullptr;
};

TEST_F(OuterEffectsTest, ModeThreeIsOneColourAndModeFourOnePerSide) {
    const TsMaskData* one = outerOf("ONE");
    const TsMaskData* four = outerOf("FOUR");
    ASSERT_TRUE(one && four);
    EXPECT_EQ(one->ClassName, "ONE");
    const std::array<std::uint32_t, 4> sides = {kRed, kGreen, kBlue, kYellow};
    for (int side = 0; side < 4; ++side) {
        SCOPED_TRACE(side);
        // Mode 3 paints every side in OUTCOLL, so single is red on all four sides; sides lists
        // mode 4's colours in left, top, right, bottom order.
        const std::uint32_t single = besideEdge(*one, side), perSide = besideEdge(*four, side);
        EXPECT_EQ(colourFromPixel(single), kRed);
        EXPECT_EQ(colourFromPixel(perSide), sides[static_cast<std::size_t>(side)]);
        // Blurred: partly covered beside the edge, never above OUTOPACITY.
        EXPECT_GT(single >> 24, 60u);
        EXPECT_LT(single >> 24, 200u);
    }
    // The top byte of each pixel is its alpha, and the strongest value over the whole picture must
    // reach OUTOPACITY exactly, 200.
    std::uint32_t strongest = 0;
    for (std::uint32_t pixel : one->Bmp->pixels)
        strongest = std::max(strongest, pixel >> 24);
    EXPECT_EQ(strongest, 200u) << "full opacity under the element";
    EXPECT_LT(one->Bmp->pixel(0, 0) >> 24, 5u) << "faded out at the picture's corner";

    // Laid around an element it tints the room the offsets give, on every side.
    Bitmap32 target(60, 40, 0xFFFFFFFFu);
    // The rectangle spans 4..56 by 4..36, and the element starts 6 inside it at 10, so the test
    // expects tint at x 9 and y 9 and none at (30, 20).
    paintBorderMask(target, {4, 4, 56, 36}, one, 0);
    EXPECT_LT(target.pixel(9, 20) & 0xFF, 0xF0u) << "blue channel lowered left of the element";
    EXPECT_LT(target.pixel(30, 9) & 0xFF, 0xF0u);
    EXPECT_EQ(target.pixel(30, 20), 0xFFFFFFFFu) << "the element's own area is left alone";
}

TEST_F(OuterEffectsTest, AnOuterMaskWinsAndEqualEffectsShareOneRegisteredPicture) {
    // IMAGE names an OUTERMASK, so that mask takes precedence over its mode 3 effect and carries
    // no calculated bitmap.
    const TsMaskData* image = outerOf("IMAGE");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Bmp, nullptr) << "cut from the master image, not calculated";
    EXPECT_EQ(outerOf("TWO"), nullptr) << "mode 2 has no calculated image";

    const TsMaskData* one = outerOf("ONE");
    const TsMaskData* same = outerOf("SAME");
    ASSERT_TRUE(one && same);
    // Two sections get two mask entries, yet identical effect settings must yield one shared
    // bitmap.
    EXPECT_NE(one, same);
    EXPECT_EQ(one->Bmp, same->Bmp);
    int registered = 0;
    // Calculated pictures are the BmpArray entries marked Ext with no file name; each must belong
    // to ONE or FOUR, and exactly two must exist.
    for (const TkvBmpData& entry : data->BmpArray)
        if (entry.Ext && entry.FileName.empty()) {
            ++registered;
            EXPECT_TRUE(entry.Bmp == outerOf("ONE")->Bmp || entry.Bmp == outerOf("FOUR")->Bmp);
        }
    EXPECT_EQ(registered, 2) << "ONE and SAME share one picture, FOUR has its own";
}

} // namespace
} // namespace skin_format
