/*
 * Derives the six dependent skin colours from the main colour by blending it with white, with
 * black, or with the derived hot colour, and leaves the main colour unchanged.
 */
#include "skin-editor/settings/main_colours.h"

#include "skin-format/skin_values.h"

namespace skin_editor::settings {

MainColours calculateOtherColours(const MainColours& colours) {
    constexpr std::int32_t white = 0xFFFFFF;
    constexpr std::int32_t black = 0;
    using skin_format::mix;
    MainColours out = colours;
    // The mask drops the top byte, so only the 0x00BBGGRR colour is blended.
    const std::int32_t a = colours.ColorDefault & 0xFFFFFF;
    out.ColorDefaultHot = mix(a, white, 100);
    out.BorderColorDefault = mix(a, black, 155);
    out.FontColorDefault = out.FontColorEdit = out.ActiveColorEdit = mix(a, black, 127);
    // This blend uses out.ColorDefaultHot, so that colour has to be computed first.
    out.ActiveFontColorEdit = mix(a, out.ColorDefaultHot, 127);
    return out;
}

} // namespace skin_editor::settings
