/*
 * Checks calculateOtherColours, which derives the hot, border, font and edit colours of a
 * MainColours from its ColorDefault by mixing each colour channel with fixed weights. It also
 * checks the starting values of a default MainColours. The colours are packed with red in the low
 * byte, green in the middle byte and blue in the next byte.
 */
#include "skin-editor/settings/main_colours.h"

#include <gtest/gtest.h>

namespace skin_editor::settings {
namespace {

// Puts the same value into all three channel bytes, so grey(154) is 0x9A9A9A.
std::int32_t grey(int v) { return v | v << 8 | v << 16; }

TEST(MainColours, CalculatingFromWhiteGivesTheDocumentedGreys) {
    MainColours c;
    c.ColorDefault = 0xFFFFFF;
    const MainColours out = calculateOtherColours(c);
    // The main colour passes through the calculation unchanged.
    EXPECT_EQ(out.ColorDefault, 0xFFFFFF);
    EXPECT_EQ(out.ColorDefaultHot, grey(254)); // (255*100 + 255*155) div 256
    EXPECT_EQ(out.BorderColorDefault, grey(154));
    EXPECT_EQ(out.FontColorDefault, grey(126));
    EXPECT_EQ(out.FontColorEdit, grey(126));
    EXPECT_EQ(out.ActiveColorEdit, grey(126));
    // This last step mixes with ActiveColorEdit's own channels. That value is only known once the
    // earlier steps are done, so the order of the steps matters.
    EXPECT_EQ(out.ActiveFontColorEdit, grey(253)); // (255*127 + 254*128) div 256
}

TEST(MainColours, EachChannelIsMixedOnItsOwnAndTheLastStepUsesTheNewEditColour) {
    MainColours c;
    c.ColorDefault = 0x0000FF; // pure red
    const MainColours out = calculateOtherColours(c);
    // red: (255*100 + 255*155) div 256 = 254; green/blue: 255*155 div 256 = 154
    EXPECT_EQ(out.ColorDefaultHot, 0x9A9AFE);
    // Green and blue are zero, so only the red byte is non-zero; 154 is 0x9A.
    EXPECT_EQ(out.BorderColorDefault, 0x00009A);
    EXPECT_EQ(out.FontColorDefault, 0x00007E);
    // red (255*127 + 254*128) div 256 = 253; green/blue 154*128 div 256 = 77
    EXPECT_EQ(out.ActiveFontColorEdit, 0x4D4DFD);
}

TEST(MainColours, InitialColoursAreTheDialogsStartingValues) {
    const MainColours c;
    EXPECT_EQ(c.ColorDefault, 0x8ADDFF);       // red 255, green 221, blue 138
    EXPECT_EQ(c.BorderColorDefault, 0x2D82A6); // red 166, green 130, blue 45
    // The two edit colours start out copied from the font colour and the main colour.
    EXPECT_EQ(c.ActiveColorEdit, c.FontColorDefault);
    EXPECT_EQ(c.ActiveFontColorEdit, c.ColorDefault);
}

} // namespace
} // namespace skin_editor::settings
