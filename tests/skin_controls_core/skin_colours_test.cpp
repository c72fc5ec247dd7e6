/*
 * Checks skinColours, which derives a palette of window, text, base, highlight, tooltip and
 * disabled colours from a skin's sections, and sectionTextColour for text drawn on bars and tabs.
 * Most checks measure contrastRatio between text and background in each built-in skin. The last
 * test pins contrastRatio and mixPixels themselves.
 */
#include "skin-controls/core/skin_colours.h"

#include <gtest/gtest.h>

#include "builtin_skin_data.h"
#include "skin-format/imaging.h"
#include "skin-format/section_data.h"
#include "skin-format/system_colours.h"

namespace skin_controls {
namespace {

using testing::builtinSkin;
using testing::kBuiltinSkinNames;

// Expected values are the Daylight skin's own keys put through pixelFromColour, so a change to
// those keys must change these figures.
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
        // Every text and background pair must reach a contrast of at least 4.5.
        EXPECT_GE(contrastRatio(c.windowText, c.window), 4.5);
        EXPECT_GE(contrastRatio(c.text, c.base), 4.5);
        EXPECT_GE(contrastRatio(c.highlightedText, c.highlight), 4.5);
        EXPECT_GE(contrastRatio(c.toolTipText, c.toolTipBase), 4.5);
        // Dimmed, but told apart from the window.
        EXPECT_GE(contrastRatio(c.disabledText, c.window), 2.0);
        EXPECT_LT(contrastRatio(c.disabledText, c.window), contrastRatio(c.windowText, c.window));
    }
}

// The bars and tabs paint their text on their own colour; the title bar stands apart from the form.
TEST(SkinColours, BarsTextIsReadableAndTheTitleBarStandsOut) {
    for (const char* name : kBuiltinSkinNames) {
        const skin_format::TkvSkinData& skin = builtinSkin(name);
        // colourOf reads a section's Color for one state, resolves it, keeps the low 24 bits and
        // turns that into a pixel, the same way the face under the text is drawn.
        auto colourOf = [&](const char* section, int state) {
            const int index = skin_format::FindSection(skin.gd, section);
            const auto colour = skin.gd[static_cast<std::size_t>(index)].Props[state].Color;
            return skin_format::pixelFromColour(static_cast<std::uint32_t>(skin_format::resolveColour(colour)) & 0xFFFFFF);
        };
        for (const char* bar : {"FORMTITLE", "TOOLBAR", "STATUSBAR", "HINT", "COLHEADER", "CAPTION", "DRAGBAR",
                                "FORMHEADER", "TABTOP", "TABTOPFIRST", "TABTOPMIDDLE", "TABTOPLAST", "TABBOTTOMFIRST",
                                "TABLEFTMIDDLE", "TABRIGHTLAST"})
            for (int state = 0; state < 3; ++state) {
                SCOPED_TRACE(std::string(name) + " " + bar + " state " + std::to_string(state));
                const int index = skin_format::FindSection(skin.gd, bar);
                ASSERT_GE(index, 0);
                // States 0 to 2 of every bar and tab section must give text that reaches 4.5
                // against that state's own face colour.
                EXPECT_GE(contrastRatio(sectionTextColour(skin, index, state, 0), colourOf(bar, state)), 4.5);
            }
        SCOPED_TRACE(name);
        // At state 1 the title bar and the form must differ by a contrast of at least 1.15.
        EXPECT_GE(contrastRatio(colourOf("FORMTITLE", 1), colourOf("FORM", 1)), 1.15);
    }
}

// Black on white is 21, the top of the scale, and 0x777777 on white lands just under 4.5 at 4.48.
// mixPixels at weight 255 gives its first pixel and at weight 0 its second.
TEST(SkinColours, ContrastRatioMatchesWcagsFigures) {
    EXPECT_NEAR(contrastRatio(0xFF000000u, 0xFFFFFFFFu), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(0xFF777777u, 0xFFFFFFFFu), 4.48, 0.01);
    EXPECT_EQ(mixPixels(0xFFFFFFFFu, 0xFF000000u, 255), 0xFFFFFFFFu);
    EXPECT_EQ(mixPixels(0xFF00FF00u, 0xFF0000FFu, 0), 0xFF0000FFu);
}

} // namespace
} // namespace skin_controls
