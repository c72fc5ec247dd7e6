/*
 * Checks how ComputePalette fills palette entries from skin text, using a fixed system colour
 * table so that each fallback shows which system colour it took. paletteOf parses the text
 * case-insensitively, loads its sections and computes the palette, so each case is a fresh
 * document. The first test is a table of single-entry checks: absent keys, -1 values, encoded
 * system colours, inheritance through PARENTCLASS, and the fallbacks among the SELECTION and
 * MENUITEM sections. The second test puts encoded system colours under many keys and checks that
 * every entry except the alpha ones ends up resolved.
 */
#include "skin-format/palette.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "skin-format/skin_values.h"

using namespace skin_format;

namespace {

// Distinct colours, so a test sees which system colour an entry took.
SystemColourTable testSystemColours() {
    // Entry i gets 0x010101 * (i + 1), so entry 0 is 0x010101 and entry 2 is 0x030303; the values
    // stay distinct and none is negative.
    SystemColourTable table;
    for (int i = 0; i < kSystemColourCount; ++i)
        table[std::size_t(i)] = 0x010101 * (i + 1);
    return table;
}

// Rebuilds the whole table on each call and returns the colour the palette should hold when it
// falls back to system colour number.
std::int32_t sys(int number) {
    return testSystemColours()[std::size_t(number)];
}

// The same test table is passed to ComputePalette, so an encoded system colour in the text
// resolves to sys() of that colour.
TkvPalette paletteOf(std::string_view text) {
    const auto doc = SkinDocument::fromText(text, common::NameMatch::IgnoreCase);
    return ComputePalette(doc, LoadSections(doc).gd, testSystemColours());
}

struct PaletteCase {
    const char* what;
    const char* text;
    TkvPaletteColors entry;
    std::int32_t expected;
};

// An absent key and a value of -1 both fall back to the entry's default, so several cases check
// the two forms side by side.
TEST(PaletteTest, DerivesEntriesWithAndWithoutTheirKeys) {
    const std::int32_t buttonFaceSystem = systemColourValue(scButtonFace);
    // COLOR holds the encoded value of the button face system colour, which must resolve through
    // the test table rather than stay as the raw number.
    const std::string systemFace = "[GLOBALINFO]\nCOLOR=" + std::to_string(buttonFaceSystem) + "\n";
    // clang-format off
    const PaletteCase cases[] = {
        {"main colour absent", "", pcMainColor, sys(scButtonFace)},
        {"main colour -1", "[GLOBALINFO]\nCOLOR=-1\n", pcMainColor, sys(scButtonFace)},
        {"main colour set", "[GLOBALINFO]\nCOLOR=255\n", pcMainColor, 255},
        {"main colour system", systemFace.c_str(), pcMainColor, sys(scButtonFace)},
        {"label text absent", "", pcLabelText, 0},
        {"web text absent", "", pcWebText, 16711680},
        {"web text hot set", "[GLOBALINFO]\nTCTOP=$00FF00\n", pcWebTextHot, 0x00FF00},
        {"edit text from EDIT", "[EDIT]\nFONTCOLOR=17\nCOLOR=18\n", pcEditText, 17},
        {"edit background from EDIT", "[EDIT]\nFONTCOLOR=17\nCOLOR=18\n", pcEditBG, 18},
        {"edit text inherited", "[A]\nFONTCOLOR=19\n[EDIT]\nPARENTCLASS=A\n", pcEditText, 19},
        {"edit absent", "", pcEditText, sys(scWindowText)},
        {"edit background -1", "[EDIT]\nCOLOR=-1\n", pcEditBG, sys(scWindow)},
        {"hint absent", "", pcHintBG, sys(scInfoBackground)},
        {"hint text from HINT", "[HINT]\nFONTCOLOR=21\n", pcHintText, 21},
        {"caution is alert", "[GLOBALINFO]\nEDITTEXT_ALERT=5\n", pcEditTextCaution, 5},
        {"bypassed background is alert", "", pcEditBGBypassed, 14408703},
        {"inverted text is edit background", "[EDIT]\nCOLOR=18\n", pcEditTextInverted, 18},
        {"grid derived", "[EDIT]\nFONTCOLOR=0\nCOLOR=16777215\n", pcGrid, 0xE0E0E0},
        {"grid -1 derived", "[GLOBALINFO]\nGRIDLINE=-1\n[EDIT]\nFONTCOLOR=0\nCOLOR=16777215\n", pcGrid, 0xE0E0E0},
        {"grid set", "[GLOBALINFO]\nGRIDLINE=7\n", pcGrid, 7},
        {"even row derived", "[EDIT]\nFONTCOLOR=0\nCOLOR=16777215\n", pcEditBGEvenRow, 0xF1F1F1},
        {"button font is label text", "[GLOBALINFO]\nFONTCOLOR=44\n", pcBtnFontPressed, 44},
        {"button border is border", "[GLOBALINFO]\nBORDERCOLOR=45\n", pcBtnBorderNormal, 45},
        {"button colour from main", "[GLOBALINFO]\nCOLOR=255\n", pcBtnColor1Normal, std::int32_t(0xFF0000FF)},
        {"button colour -1 is opaque white", "[GLOBALINFO]\nBTNCOLOR1NORMAL=-1\n", pcBtnColor1Normal, -1},
        {"button colour above 2^31", "[GLOBALINFO]\nBTNCOLOR2PRESSED=4278190335\n", pcBtnColor2Pressed, std::int32_t(0xFF0000FF)},
        {"tone active is tone", "[GLOBALINFO]\nCOLORTONEGREEN=3\n", pcBtnColorToneGreenActive, 3},
        {"tone text active mixed-case key", "[GLOBALINFO]\nCOLORTONEBLUETEXTActive=4\n", pcBtnColorToneBlueTextActive, 4},
        {"yellow tone text", "", pcBtnColorToneYellowText, 31157},
        // Selection.
        {"selection state 0", "[SELECTION]\nCOLOR=1\nFONTCOLOR=2\nHOTCOLOR=3\nHOTFONTCOLOR=4\n", pcSelectionBG, 1},
        {"selection text", "[SELECTION]\nCOLOR=1\nFONTCOLOR=2\nHOTCOLOR=3\nHOTFONTCOLOR=4\n", pcSelectionText, 2},
        {"focused selection state 1", "[SELECTION]\nCOLOR=1\nFONTCOLOR=2\nHOTCOLOR=3\nHOTFONTCOLOR=4\n", pcSelectionBGFocused, 3},
        {"focused selection, one state", "[SELECTION]\nSTATES=1\nFONTCOLOR=2\nHOTFONTCOLOR=4\n", pcSelectionTextFocused, 2},
        {"selection text magenta: MENUITEM", "[SELECTION]\nFONTCOLOR=16711935\n[MENUITEM]\nHOTCOLOR=8\nHOTFONTCOLOR=9\n", pcSelectionBG, 8},
        {"no SELECTION: MENUITEM text", "[MENUITEM]\nHOTCOLOR=8\nHOTFONTCOLOR=9\n", pcSelectionTextFocused, 9},
        {"MENUITEM text -1", "[MENUITEM]\nHOTCOLOR=8\nHOTFONTCOLOR=-1\n", pcSelectionText, sys(scHighlightText)},
        {"neither section", "", pcSelectionBGFocused, sys(scHighlight)},
        {"neither section, text", "", pcSelectionText, sys(scHighlightText)},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(paletteOf(c.text)[c.entry], c.expected) << c.what;
}

// Every GLOBALINFO key listed here gets the encoded menu colour, EDIT's background gets gray text
// and SELECTION's background gets the menu bar colour, so that derived entries also inherit
// encoded values.
TEST(PaletteTest, ResolvesEverySystemColour) {
    std::string text = "[GLOBALINFO]\n";
    for (const char* key : {"COLOR", "FONTCOLOR", "BORDERCOLOR", "EDITTEXT_OK", "GRIDLINE",
                            "BTNFONTACTIVE", "COLORTONERED", "COLORTONEREDTEXTACTIVE"})
        text += std::string(key) + "=" + std::to_string(systemColourValue(scMenu)) + "\n";
    text += "[EDIT]\nCOLOR=" + std::to_string(systemColourValue(scGrayText)) + "\n";
    text +=
        "[SELECTION]\nCOLOR=" + std::to_string(systemColourValue(scMenuBar)) + "\nFONTCOLOR=1\n";
    const TkvPalette palette = paletteOf(text);
    // Alpha entries are skipped because they carry opacity in their top byte: 255 with full
    // opacity reads as 0xFF0000FF, which is negative as int32, and -1 is valid. Any other negative
    // entry would be an encoded system colour left unresolved.
    for (int i = 0; i < kPaletteColourCount; ++i) {
        if (!isAlphaPaletteColour(TkvPaletteColors(i)))
            EXPECT_GE(palette[std::size_t(i)], 0) << "entry " << i;
    }
    // BORDERCOLOR held the encoded menu colour, so the border entry must hold the test table's
    // menu value.
    EXPECT_EQ(palette[pcBorder], sys(scMenu));
    EXPECT_EQ(palette[pcEditBG], sys(scGrayText));
    EXPECT_EQ(palette[pcSelectionBG], sys(scMenuBar));
    // Button colours derive from the resolved main colour.
    EXPECT_EQ(palette[pcBtnColor2Active], std::int32_t(withOpacity(sys(scMenu), 255)));
}

} // namespace
