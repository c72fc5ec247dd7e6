#pragma once
// The colours of a toolkit palette taken from a loaded skin: its palette entries and the
// text colours of the sections the roles belong to.

#include <cstdint>

#include "skin-format/skin_manager.h"

namespace skin_controls {

// Colours as pixels 0xAARRGGBB (opaque).
struct SkinColours {
    std::uint32_t window = 0, windowText = 0;
    std::uint32_t base = 0, alternateBase = 0, text = 0, placeholderText = 0;
    std::uint32_t button = 0, buttonText = 0;
    std::uint32_t highlight = 0, highlightedText = 0;                 // focused views
    std::uint32_t inactiveHighlight = 0, inactiveHighlightedText = 0; // other views
    std::uint32_t toolTipBase = 0, toolTipText = 0;
    std::uint32_t link = 0, linkVisited = 0;
    std::uint32_t light = 0, midlight = 0, mid = 0, dark = 0, shadow = 0;
    std::uint32_t border = 0;
    std::uint32_t disabledText = 0, disabledBase = 0;
};

SkinColours skinColours(const skin_format::TkvSkinData& skin);

// The text colour of `section` in `state` as a pixel, or `fallback` when there is no such section.
std::uint32_t sectionTextColour(const skin_format::TkvSkinData& skin, int section, int state, std::uint32_t fallback);

// The mean of two pixels, `k` of 255 parts from `a`.
std::uint32_t mixPixels(std::uint32_t a, std::uint32_t b, int k);

// WCAG's contrast ratio of two opaque pixels (1 to 21).
double contrastRatio(std::uint32_t a, std::uint32_t b);

} // namespace skin_controls
