/*
 * Decides which pages and groups the editor shows for a section, from its name, its STATES text
 * and the options' section lists.
 */
#include "skin-editor/core/page_visibility.h"

#include <algorithm>
#include <charconv>

namespace skin_editor::core {

int statesCounterPosition(std::string_view statesText) {
    int value = 1;
    const char* end = statesText.data() + statesText.size();
    // The whole text must parse: "3" gives 3, "3x" gives 1, "-2" and "9" are clamped to 1 and 4.
    if (std::from_chars(statesText.data(), end, value).ptr != end)
        value = 1;
    return std::clamp(value, 1, 4);
}


SectionPageVisibility sectionPageVisibility(std::string_view section, std::string_view statesText,
                                            const SectionLists& lists) {
    SectionPageVisibility v;
    v.borders = v.bgContent = v.normalState = v.manualEdit = v.clearCommand = true;
    // Only the exact text "1" hides it; "01" shows it although the counter reads 1.
    v.activeHot = statesText != "1";
    // Needs a counter of 3 or 4, so a text that is not a number hides this page.
    v.active2Pressed = statesCounterPosition(statesText) > 2;
    v.outerEffect = settings::listContains(lists[settings::slOuter], section);
    v.glyphs = settings::listContains(lists[settings::slGlyph], section);
    v.cornersImages = settings::listContains(lists[settings::slCornerImg], section);
    v.trackBarData = settings::listContains(lists[settings::slTrackBar], section);
    v.glowCountEnabled = settings::listContains(lists[settings::slGlow], section);
    v.textGlowing = settings::listContains(lists[settings::slTextEffects], section);
    v.gradientTexture = section != "SLIDER_OFF" && section != "SLIDER_ON" && section != "THUMB_OFF" &&
                        section != "THUMB_ON";
    return v;
}

} // namespace skin_editor::core
