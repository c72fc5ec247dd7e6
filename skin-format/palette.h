#pragma once
// The palette of a loaded skin: 59 colours derived from GLOBALINFO and from the sections
// EDIT, HINT, SELECTION and MENUITEM, with system colours resolved.

#include <array>
#include <cstdint>
#include <span>

#include "skin-format/section_data.h"
#include "skin-format/skin_document.h"
#include "skin-format/system_colours.h"

namespace skin_format {

// Each entry and where it comes from. "Key" entries are GLOBALINFO keys: absent, unreadable
// or -1 gives the default. "edit text/background" are pcEditText/pcEditBG.
//
// | Entry                        | Source                          | Default / derivation |
// |------------------------------|---------------------------------|-----------------------------------------|
// | pcMainColor                  | COLOR                           | system button face | |
// pcLabelText                  | FONTCOLOR                       | 0 | | pcWebText | TCBOTTOM |
// 16711680                                | | pcWebTextHot                 | TCTOP | 255 | |
// pcBorder                     | BORDERCOLOR                     | 0 | | pcEditText | EDIT state 0
// FONTCOLOR          | system window text                      | | pcEditBG                     |
// EDIT state 0 COLOR              | system window                           | | pcSelectionBG |
// SELECTION state 0 COLOR         | see below                               | | pcSelectionText |
// SELECTION state 0 FONTCOLOR     | see below                               | |
// pcSelectionBGFocused         | SELECTION state 1 COLOR         | see below | |
// pcSelectionTextFocused       | SELECTION state 1 FONTCOLOR     | see below | |
// pcEditTextOk/Warning/Alert   | EDITTEXT_OK/_WARN/_ALERT        | 4210688, 19532, 108 | |
// pcEditTextCaution/Bypassed   | EDITTEXT_ALERT                  | 108 | | pcEditBGOk/Warning/Alert
// | EDITBG_OK/_WARN/_ALERT          | 13238226, 12255231, 14408703            | |
// pcEditBGCaution/Bypassed     | EDITBG_ALERT                    | 14408703 | |
// pcEditTextHighlight1..3      | EDITTEXT_H1.._H3                | 0 | | pcEditTextInverted |
// EDITTEXT_INV                    | edit background                         | | pcEditBGInverted |
// EDITBG_INV                      | edit text                               | | pcEditBGOddRow |
// EDITBG_ODD                      | edit background                         | | pcEditBGEvenRow |
// EDITBG_EVEN                     | mix(edit text, edit background, 13)     | | pcGrid | GRIDLINE
// | mix(edit text, edit background, 30)     | | pcBtnColor1Active            | BTNCOLOR1ACTIVE
// (alpha)         | mix(main, white, 177), opaque           | | pcBtnColor2Active            |
// BTNCOLOR2ACTIVE (alpha)         | main, opaque                            | | pcBtnBorderActive
// | BTNBORDERACTIVE                 | pcBorder                                | | pcBtnFontActive
// | BTNFONTACTIVE                   | pcLabelText                             | | pcBtnColor1Normal
// | BTNCOLOR1NORMAL (alpha)         | main, opaque                            | | pcBtnColor2Normal
// | BTNCOLOR2NORMAL (alpha)         | mix(main, black, 244), opaque           | | pcBtnBorderNormal
// | BTNBORDERNORMAL                 | pcBorder                                | | pcBtnFontNormal
// | BTNFONTNORMAL                   | pcLabelText                             | |
// pcBtnColor1/2Pressed         | BTNCOLOR1/2PRESSED (alpha)      | mix(main, black, 233), opaque |
// | pcBtnBorderPressed           | BTNBORDERPRESSED                | pcBorder | | pcBtnFontPressed
// | BTNFONTPRESSED                  | pcLabelText                             | | pcBtnColorTone<T>
// | COLORTONE<T>                    | red 10395391, green 8114328,            | | | | blue
// 16772553, yellow 13300735          | | pcBtnColorTone<T>Active      | COLORTONE<T>ACTIVE |
// pcBtnColorTone<T>                       | | pcBtnColorTone<T>Text        | COLORTONE<T>TEXT |
// 180, 2655514, 11432960, 31157           | | pcBtnColorTone<T>TextActive  | COLORTONE<T>TEXTACTIVE
// (*)      | pcBtnColorTone<T>Text                   | | pcHintBG                     | HINT state
// 0 COLOR              | system info background                  | | pcHintText                   |
// HINT state 0 FONTCOLOR          | system info text                        |
//
// (*) written "COLORTONEBLUETEXTActive" and "COLORTONEYELLOWTEXTActive" for blue and yellow.
// A section value of -1 counts as absent. Selection: with SELECTION its two states; when the
// selection text is then -1 or 16711935 (or SELECTION is absent) all four come from MENUITEM
// state 1 (text and focused text, background and focused background), and without MENUITEM
// from the system highlight and highlight text colours. A selection colour still -1 takes
// the system highlight colours too.
//
// Every entry is RGB (0x00BBGGRR) except the six button colours, alpha colours whose
// opacity is in the top byte (held as the signed bit pattern, as readInteger gives it).
enum TkvPaletteColors : int {
    pcMainColor,
    pcLabelText,
    pcWebText,
    pcWebTextHot,
    pcBorder,
    pcEditText,
    pcEditBG,
    pcSelectionBG,
    pcSelectionText,
    pcSelectionBGFocused,
    pcSelectionTextFocused,
    pcEditTextOk,
    pcEditTextWarning,
    pcEditTextAlert,
    pcEditTextCaution,
    pcEditTextBypassed,
    pcEditBGOk,
    pcEditBGWarning,
    pcEditBGAlert,
    pcEditBGCaution,
    pcEditBGBypassed,
    pcEditTextHighlight1,
    pcEditTextHighlight2,
    pcEditTextHighlight3,
    pcEditTextInverted,
    pcEditBGInverted,
    pcEditBGOddRow,
    pcEditBGEvenRow,
    pcGrid,
    pcBtnColor1Active,
    pcBtnColor2Active,
    pcBtnBorderActive,
    pcBtnFontActive,
    pcBtnColor1Normal,
    pcBtnColor2Normal,
    pcBtnBorderNormal,
    pcBtnFontNormal,
    pcBtnColor1Pressed,
    pcBtnColor2Pressed,
    pcBtnBorderPressed,
    pcBtnFontPressed,
    pcBtnColorToneRed,
    pcBtnColorToneGreen,
    pcBtnColorToneBlue,
    pcBtnColorToneYellow,
    pcBtnColorToneRedActive,
    pcBtnColorToneGreenActive,
    pcBtnColorToneBlueActive,
    pcBtnColorToneYellowActive,
    pcBtnColorToneRedText,
    pcBtnColorToneGreenText,
    pcBtnColorToneBlueText,
    pcBtnColorToneYellowText,
    pcBtnColorToneRedTextActive,
    pcBtnColorToneGreenTextActive,
    pcBtnColorToneBlueTextActive,
    pcBtnColorToneYellowTextActive,
    pcHintBG,
    pcHintText,
};

inline constexpr int kPaletteColourCount = pcHintText + 1;
static_assert(kPaletteColourCount == 59);

using TkvPalette = std::array<std::int32_t, kPaletteColourCount>;

// RGB of each system colour number, the table negative colour values refer to.
using SystemColourTable = std::array<std::int32_t, kSystemColourCount>;
SystemColourTable currentSystemColours();

// The alpha-colour entries (the six button colours).
bool isAlphaPaletteColour(TkvPaletteColors entry);

// Derives the palette of a document from its GLOBALINFO keys and its loaded `sections`
// (found by exact name, as LoadSections gives them).
TkvPalette ComputePalette(const SkinDocument& doc, std::span<const TsGeneralData> sections,
                          const SystemColourTable& system);

} // namespace skin_format
