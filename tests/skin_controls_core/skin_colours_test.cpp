#include "skin-controls/core/skin_colours.h"

#include <gtest/gtest.h>

#include "builtin_skin_data.h"
#include "skin-format/imaging.h"

namespace skin_controls {
namespace {

using testing::builtinSkin;
using testing::kBuiltinSkinNames;

TEST(SkinColours, TakeTheMainColourLabelTextFieldsAndSelectionFromTheSkin) {
    const skin_format::TkvSkinData& skin = builtinSkin("Daylight");
    const SkinColours c = skinColours(skin);
    // GLOBALINFO COLOR=16184563 and FONTCOLOR=2564638, EDIT's COLOR=16777215.
    EXPECT_EQ(c.window, skin_format::pixelFromColour(16184563));
    EXPECT_EQ(c.windowText, skin_format::pixelFromColour(2564638));
    EXPECT_EQ(c.base, 0xFFFFFFFFu);
    // SELECTION's focused state.
    EXPECT_EQ(c.highlight, skin_format::pixelFromColour(14053167));
    EXPECT_EQ(c.highlightedText, 0xFFFFFFFFu);
}

TEST(SkinColours, TextIsReadableOnItsBackgroundInEveryBuiltInSkin) {
    for (const char* name : kBuiltinSkinNames) {
        SCOPED_TRACE(name);
        const SkinColours c = skinColours(builtinSkin(name));
        EXPECT_GE(contrastRatio(c.windowText, c.window), 4.5);
        EXPECT_GE(contrastRatio(c.text, c.base), 4.5);
        EXPECT_GE(contrastRatio(c.highlightedText, c.highlight), 4.5);
        EXPECT_GE(contrastRatio(c.toolTipText, c.toolTipBase), 4.5);
        // Dimmed, but told apart from the window.
        EXPECT_GE(contrastRatio(c.disabledText, c.window), 2.0);
        EXPECT_LT(contrastRatio(c.disabledText, c.window), contrastRatio(c.windowText, c.window));
    }
}

TEST(SkinColours, ContrastRatioMatchesWcagsFigures) {
    EXPECT_NEAR(contrastRatio(0xFF000000u, 0xFFFFFFFFu), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(0xFF777777u, 0xFFFFFFFFu), 4.48, 0.01);
    EXPECT_EQ(mixPixels(0xFFFFFFFFu, 0xFF000000u, 255), 0xFFFFFFFFu);
    EXPECT_EQ(mixPixels(0xFF00FF00u, 0xFF0000FFu, 0), 0xFF0000FFu);
}

} // namespace
} // namespace skin_controls
