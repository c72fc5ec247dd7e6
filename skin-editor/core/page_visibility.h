#pragma once
// Which section pages and groups the editor shows for the selected section.

#include <string>
#include <string_view>
#include <vector>

namespace skin_editor::core {

// The seven section lists of the options dialog (settings section Editor), with the
// content they have until the user changes them.
struct SectionLists {
    std::vector<std::string> glyph;       // OptionGlyph: the "Glyphs" page
    std::vector<std::string> outer;       // OptionOuter: the "Outer effect" page
    std::vector<std::string> glow;        // OptionGlow: the glow image count editor
    std::vector<std::string> textEffects; // OptionTextEffects: the "Text glowing:" groups
    std::vector<std::string> form;        // OptionForm: kept, selects nothing
    std::vector<std::string> cornerImg;   // OptionCornerImg: the "Corners Images" page
    std::vector<std::string> trackBar;    // OptionTrackBar: the "TrackBar data" page

    static SectionLists defaults();
};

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
