/*
 * Turns a loaded skin's palette into the opaque pixel colours of a toolkit palette. Each palette
 * entry is resolved and converted by pixel. The button text comes from the first state of the
 * BUTTON section. The bevel shades, placeholder text and disabled text are mixes of white, black,
 * the border or the text with the window colour, and they shift when the window's luminance falls
 * below 0.2.
 */
#include "skin-controls/core/skin_colours.h"

#include <algorithm>
#include <cmath>

#include "skin-format/imaging.h"
#include "skin-format/system_colours.h"

namespace skin_controls {
namespace sf = skin_format;

namespace {

std::uint32_t pixel(std::int32_t colour) {
    // Only the low 24 bits of the resolved colour are kept, so any high byte is dropped before the
    // conversion.
    return sf::pixelFromColour(static_cast<std::uint32_t>(sf::resolveColour(colour)) & 0xFFFFFFu);
}

double luminance(std::uint32_t p) {
    auto channel = [](std::uint32_t v) {
        const double c = v / 255.0;
        // Linearises an sRGB channel: values up to 0.03928 scale linearly, brighter ones follow
        // the 2.4 power curve.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(p >> 16 & 0xFF) + 0.7152 * channel(p >> 8 & 0xFF) + 0.0722 * channel(p & 0xFF);
}

} // namespace

std::uint32_t mixPixels(std::uint32_t a, std::uint32_t b, int k) {
    std::uint32_t out = 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        const int ca = static_cast<int>(a >> shift & 0xFF), cb = static_cast<int>(b >> shift & 0xFF);
        // Adding 127 rounds to the nearest value, and alpha is always forced to 0xFF. Example: ca
        // 200, cb 100, k 120 gives (24000 + 13500 + 127) / 255 = 147; k 255 returns a's channel
        // and k 0 returns b's.
        out |= static_cast<std::uint32_t>((ca * k + cb * (255 - k) + 127) / 255) << shift;
    }
    return out;
}

double contrastRatio(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    // The 0.05 offset keeps the ratio finite for black: black against white gives 1.05 / 0.05 =
    // 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::uint32_t sectionTextColour(const sf::TkvSkinData& skin, int section, int state, std::uint32_t fallback) {
    if (section < 0 || section >= static_cast<int>(skin.gd.size()))
        return fallback;
    const sf::TsGeneralData& gd = skin.gd[static_cast<std::size_t>(section)];
    // The state is clamped to the states the section has, and at most three of them are used.
    // Example: States 2 and state 5 read entry 1. A section with no states still reads entry 0.
    const int s = std::clamp(state, 0, std::max(0, std::min(gd.States, 3) - 1));
    const std::int32_t colour = gd.Props[static_cast<std::size_t>(s)].FontColor.Color;
    // -1 means the section sets no colour of its own.
    return colour == -1 ? fallback : pixel(colour);
}

SkinColours skinColours(const sf::TkvSkinData& skin) {
    const sf::TkvPalette& p = skin.Palette;
    SkinColours c;
    c.window = pixel(p[sf::pcMainColor]);
    c.windowText = pixel(p[sf::pcLabelText]);
    c.base = pixel(p[sf::pcEditBG]);
    c.text = pixel(p[sf::pcEditText]);
    c.alternateBase = pixel(p[sf::pcEditBGEvenRow]);
    c.placeholderText = mixPixels(c.text, c.base, 120);
    // An index outside the section list makes the button text fall back to the window text.
    const int button = sf::FindSection(skin.gd, "BUTTON");
    c.button = c.window;
    c.buttonText = sectionTextColour(skin, button, 0, c.windowText);
    c.highlight = pixel(p[sf::pcSelectionBGFocused]);
    c.highlightedText = pixel(p[sf::pcSelectionTextFocused]);
    c.inactiveHighlight = pixel(p[sf::pcSelectionBG]);
    c.inactiveHighlightedText = pixel(p[sf::pcSelectionText]);
    c.toolTipBase = pixel(p[sf::pcHintBG]);
    c.toolTipText = pixel(p[sf::pcHintText]);
    c.link = pixel(p[sf::pcWebText]);
    c.linkVisited = pixel(p[sf::pcWebTextHot]);
    c.border = pixel(p[sf::pcBorder]);
    // A dark window gets gentler white highlights and stronger black shades, so the bevels stay
    // distinct from it.
    const bool dark = luminance(c.window) < 0.2;
    c.light = mixPixels(0xFFFFFFFFu, c.window, dark ? 60 : 200);
    c.midlight = mixPixels(0xFFFFFFFFu, c.window, dark ? 30 : 100);
    c.mid = mixPixels(c.border, c.window, 160);
    c.dark = mixPixels(0xFF000000u, c.window, dark ? 120 : 80);
    c.shadow = mixPixels(0xFF000000u, c.window, dark ? 200 : 140);
    // Dimmed but still readable against the window.
    c.disabledText = mixPixels(c.windowText, c.window, 130);
    c.disabledBase = c.window;
    return c;
}

} // namespace skin_controls
