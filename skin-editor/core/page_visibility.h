#pragma once
// Which section pages and groups the editor shows for the selected section.

#include <string>
#include <string_view>
#include <vector>

#include "skin-editor/settings/tessarine_settings.h"

namespace skin_editor::core {

// The options dialog's seven section lists (settings section Editor).
using settings::SectionLists;

struct SectionPageVisibility {
    // Always shown for a section: "Borders", "BG/Content" with "Normal state",
    // "Manual edit", and the "Clear" command enabled.
    bool borders = false;
    bool bgContent = false;
    bool normalState = false;
    bool manualEdit = false;
    bool clearCommand = false;
    bool activeHot = false;       // "Active/Hot"
    bool active2Pressed = false;  // "Active 2/Pressed"
    bool outerEffect = false;
    bool glyphs = false;
    bool cornersImages = false;
    bool trackBarData = false;
    bool glowCountEnabled = false;
    bool textGlowing = false;     // the three "Text glowing:" groups
    bool gradientTexture = false; // "Gradient:" and "Texture:" of all three states
};

// The states counter (1..4) for the text of STATES as the section reads it; a text that
// is not a number leaves the counter at its lowest position.
int statesCounterPosition(std::string_view statesText);

// Lists are compared with the section name exactly, letter case included.
SectionPageVisibility sectionPageVisibility(std::string_view section, std::string_view statesText,
                                            const SectionLists& lists);

} // namespace skin_editor::core
