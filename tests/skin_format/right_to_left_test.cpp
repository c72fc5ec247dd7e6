// Title glyphs mirrored for right-to-left layouts.

#include "skin-format/right_to_left.h"

#include <gtest/gtest.h>

#include "skin-format/imaging.h"
#include "skin-format/mask_values.h"
#include "skin-format/skin_manager.h"
#include "tests/skin_format/skin_folder_support.h"

namespace skin_format {
namespace {

using namespace skin_folder_support;

// Eight different opaque pixels: columns 0-3 of state 0, then of state 1.
std::uint32_t columnPixel(int column) { return 0xFF000000u | static_cast<std::uint32_t>(column * 0x1F2F3F + 0x10); }

class RightToLeftTest : public TempFolderTest {
protected:
    // Loads a skin whose title glyphs all cut the same two-state 4 x 2 picture.
    const TkvSkinData& load(bool rightToLeft) {
        manager.setActive(false);
        Bitmap32 master(16, 16, kMagentaPixel);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 8; ++x)
                master.setPixel(x, y, columnPixel(x));
        std::string png;
        EXPECT_EQ(encodePng(master, png), "");
        write("S/MASTER.PNG", png);
        CanonicalMask glyph;
        glyph.Right = 8;
        glyph.Bottom = 2;
        glyph.ImageCount = 2;
        glyph.ImgType = TkvImgType::itisaGlyph;
        const std::string value = writeCanonicalMask(glyph).value();
        std::string options = "[GLOBALINFO]\nMASTERBITMAP=MASTER.PNG\nVERSION=16.00\nBICONCLOSEGLOW=2\n";
        for (const char* key : {"BICONCLOSE", "BICONMAX", "BICONMIN", "BICONNORM", "BICLOSEALONE", "SICONCLOSE",
                                "BICONMAXGLOW0", "BICONMAXGLOW1"})
            options += std::string(key) + "=" + value + "\n";
        write("S/Options.dat", options);
        manager.rightToLeft = rightToLeft;
        activateSkin(manager, root_, "S");
        return *manager.skinData(96);
    }
    // The columns of a glyph's state as the indexes of columnPixel.
    static std::vector<int> columns(const TkvSkinData& data, int index, int state) {
        const TsMaskData* mask = maskAt(data.ma, index);
        EXPECT_NE(mask, nullptr);
        std::vector<int> out;
        if (!mask)
            return out;
        for (int x = 0; x < mask->Width; ++x) {
            const std::uint32_t pixel = mask->source()->pixel(mask->R.Left + state * mask->Width + x, mask->R.Top + 1);
            for (int c = 0; c < 8; ++c)
                if (pixel == columnPixel(c))
                    out.push_back(c);
        }
        return out;
    }

    TsSkinManager manager;
};

TEST_F(RightToLeftTest, MirrorsEachStateOfTheFourButtonsAndTheirFirstGlow) {
    const std::vector<int> asDrawn[2] = {{0, 1, 2, 3}, {4, 5, 6, 7}};
    const std::vector<int> mirrored[2] = {{3, 2, 1, 0}, {7, 6, 5, 4}};
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft);
        const TkvSkinData& data = load(rightToLeft);
        for (int state = 0; state < 2; ++state) {
            const std::vector<int>& expected = rightToLeft ? mirrored[state] : asDrawn[state];
            for (const TkvTitleButton button : {tbClose, tbMax, tbMin, tbNorm})
                EXPECT_EQ(columns(data, data.TitleGlyphs[button], state), expected) << kTitleButtonKeys[button];
            EXPECT_EQ(columns(data, data.TitleGlows[tbMax][0], state), expected) << "the first glow";
            // The second glow, the lone close button and the small buttons keep their direction,
            // although they cut the same pixels of the master image.
            EXPECT_EQ(columns(data, data.TitleGlows[tbMax][1], state), asDrawn[state]);
            EXPECT_EQ(columns(data, data.TitleGlyphs[tbCloseAlone], state), asDrawn[state]);
            EXPECT_EQ(columns(data, data.TitleGlyphs[tbSmallClose], state), asDrawn[state]);
        }
    }
}

} // namespace
} // namespace skin_format
