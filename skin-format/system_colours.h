#pragma once
// The table of system colours (the classic 31 indexes) that negative colour values refer to;
// light-theme defaults that a GUI may overwrite from its palette.

#include <cstdint>

namespace skin_format {

enum SystemColourNumber : int {
    scScrollBar = 0,
    scBackground = 1,
    scActiveCaption = 2,
    scInactiveCaption = 3,
    scMenu = 4,
    scWindow = 5,
    scWindowFrame = 6,
    scMenuText = 7,
    scWindowText = 8,
    scCaptionText = 9,
    scActiveBorder = 10,
    scInactiveBorder = 11,
    scAppWorkspace = 12,
    scHighlight = 13,
    scHighlightText = 14,
    scButtonFace = 15,
    scButtonShadow = 16,
    scGrayText = 17,
    scButtonText = 18,
    scInactiveCaptionText = 19,
    scButtonHighlight = 20,
    scDarkShadow3D = 21,
    scLight3D = 22,
    scInfoText = 23,
    scInfoBackground = 24,
    scUnused25 = 25,
    scHotLight = 26,
    scGradientActiveCaption = 27,
    scGradientInactiveCaption = 28,
    scMenuHighlight = 29,
    scMenuBar = 30,
};

inline constexpr int kSystemColourCount = 31;

// The RGB (0x00BBGGRR) of a system colour number; 0 for a number outside the table.
std::int32_t systemColourRgb(int number);
// Lets a GUI take its palette's colours; numbers outside the table are ignored.
void setSystemColourRgb(int number, std::int32_t rgb);
// Back to the light-theme defaults.
void resetSystemColours();
// A system colour value becomes its current RGB; -1 and non-negative values are unchanged.
std::int32_t resolveColour(std::int32_t colour);

} // namespace skin_format
