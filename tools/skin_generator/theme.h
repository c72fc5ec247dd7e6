#pragma once
// The colours of one sample skin: every picture and section takes its colours from here.

#include <string>

#include "tools/skin_generator/raster.h"

namespace skin_generator {

struct Theme {
    std::string name;
    std::string description;
    bool dark = false;

    // Surfaces.
    Rgba window, panel, page, menu;
    // Text.
    Rgba text, textDim, textOff;
    // Raised faces (buttons) per state, top and bottom of their shading.
    Rgba faceTop, faceBottom, hotTop, hotBottom, pressedTop, pressedBottom;
    Rgba borderTop, borderBottom, borderHotTop, borderHotBottom, borderPressed;
    Rgba highlight; // the inner top line of raised faces
    // Text fields.
    Rgba field, fieldBorder, fieldBorderBottom, fieldBorderHot;
    // The one accent and its soft tint (menu highlight, unfocused selection).
    Rgba accent, accentHot, accentPressed, accentText, accentSoft, accentSoftHot, selectionSoft;
    // Flat buttons: an overlay of the text colour (light) or white (dark).
    Rgba tintHot, tintPressed;
    // Scroll bars, progress troughs.
    Rgba track, trackHot, trackPressed, trackLine, thumb, thumbHot, thumbPressed;
    // Glyphs.
    Rgba glyph, glyphHot, glyphPressed, knobOff, knobOn; // knobOn: dark skins only
    // Bars.
    Rgba titleTop, titleBottom, titleText, titleTextInactive, frameActive, frameInactive;
    Rgba toolTop, toolBottom, statusTop, statusBottom, captionTop, captionBottom, headerTop,
        headerBottom;
    Rgba hintTop, hintBottom, hintBorder, separator;
    Rgba headerBand; // a form's header band, under its title
    Rgba closeHot, closePressed;
    // Text of edit states and tinted buttons.
    Rgba editOkText, editOkBg, editWarnText, editWarnBg, editAlertText, editAlertBg;
    Rgba toneRed, toneGreen, toneBlue, toneYellow, toneRedText, toneGreenText, toneBlueText,
        toneYellowText;
    // A faint grain for the dialog texture, as an amplitude in colour levels.
    float grain = 2;
};

Theme daylightTheme();
Theme nightfallTheme();

} // namespace skin_generator
