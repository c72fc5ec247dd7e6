/*
 * Holds the standard section names, indexed by TkvSection, each with an optional section that
 * stands in when the skin lacks it. standardSectionIndexes maps those names to positions in a
 * document and then fills the gaps from the fallbacks in index order. A compile-time check keeps
 * that order valid, and every lookup compares whole names with ==.
 */
#include "skin-format/standard_sections.h"

namespace skin_format {

namespace {

// clang-format off
constexpr std::array<StandardSection, kStandardSectionCount> kSections = {{
    {"MENUITEM", std::nullopt},
    {"CHECKBOX", std::nullopt},
    {"SPEEDBUTTON", std::nullopt},
    {"SPEEDBUTTON_SMALL", std::nullopt},
    {"TOOLBUTTON", std::nullopt},
    {"TRANSPARENT", std::nullopt},
    {"GROUPBOX", std::nullopt},
    {"DIVIDER", std::nullopt},
    {"WEBBUTTON", std::nullopt},
    {"BUTTON", std::nullopt},
    {"COMBONOEDIT", std::nullopt},
    {"BUTTON_HUGE", std::nullopt},
    {"TOOLBAR", std::nullopt},
    {"EDIT", std::nullopt},
    {"GAUGE", std::nullopt},
    {"SELECTION", std::nullopt},
    {"STATUSBAR", std::nullopt},
    {"PANEL", std::nullopt},
    {"PANEL_LOW", std::nullopt},
    {"TRACKBAR", std::nullopt},
    {"PROGRESSV", std::nullopt},
    {"DRAGBAR", std::nullopt},
    {"GRIPH", std::nullopt},
    {"GRIPV", std::nullopt},
    {"PROGRESSH", std::nullopt},
    {"TABSHEET", std::nullopt},
    {"COMBOBOX", std::nullopt},
    {"CAPTION", std::nullopt},
    {"MAINMENU", std::nullopt},
    {"SPLITTER", std::nullopt},
    {"COMBOBTN", std::nullopt},
    {"FORMTITLE", std::nullopt},
    {"HINT", std::nullopt},
    {"DIVIDERV", std::nullopt},
    {"PAGECONTROL", std::nullopt},
    {"TABTOP", std::nullopt},
    {"BARPANEL", std::nullopt},
    {"BARTITLE", std::nullopt},
    {"DIALOG", std::nullopt},
    {"FORM", std::nullopt},
    {"SCROLLBTNLEFT", std::nullopt},
    {"SCROLLBTNTOP", std::nullopt},
    {"SCROLLBTNRIGHT", std::nullopt},
    {"SCROLLBTNBOTTOM", std::nullopt},
    {"SCROLLBAR1H", std::nullopt},
    {"SCROLLBAR1V", std::nullopt},
    {"SCROLLBAR2H", std::nullopt},
    {"SCROLLBAR2V", std::nullopt},
    {"SCROLLSLIDERH", std::nullopt},
    {"SCROLLSLIDERV", std::nullopt},
    {"SLIDER_OFF", std::nullopt},
    {"SLIDER_ON", std::nullopt},
    {"THUMB_ON", std::nullopt},
    {"THUMB_OFF", std::nullopt},
    {"MENUCAPTION", ssToolBar},
    {"DIALOGTITLE", ssFormTitle},
    {"MENUBTN", ssSpeedButton},
    {"MENULINE", std::nullopt},
    {"FORMHEADER", std::nullopt},
    {"TB_BTN", ssToolButton},
    {"TB_MENUBTN", std::nullopt},
    {"TB_TAB", ssTabTop},
    {"COLHEADER", ssButton},
    {"COLHEADERA", ssColHeader},
    {"COLHEADERL", ssColHeader},
    {"COLHEADERR", ssColHeader},
    {"UPDOWNBTN", ssButton},
}};
// clang-format on

// Resolving in index order needs every fallback to come before the section it stands in for.
constexpr bool fallbacksPrecede() {
    // A fallback whose index is not below its own section's index would be read before it is
    // resolved.
    for (int i = 0; i < kStandardSectionCount; ++i)
        if (kSections[i].fallback && *kSections[i].fallback >= i)
            return false;
    return true;
}
// Fails the build if any table edit puts a fallback after the section it stands in for.
static_assert(fallbacksPrecede());

} // namespace

const std::array<StandardSection, kStandardSectionCount>& standardSections() {
    return kSections;
}

// at() throws for a value outside the table.
std::string_view standardSectionName(TkvSection section) {
    return kSections.at(section).name;
}

// Linear search. The first equal name wins, and a name not in the table gives nullopt.
std::optional<TkvSection> findStandardSection(std::string_view name) {
    for (int i = 0; i < kStandardSectionCount; ++i)
        if (kSections[i].name == name)
            return TkvSection(i);
    return std::nullopt;
}

// The position of the first section named `name` in the document, or -1 when there is none.
int findSectionIndex(const SkinDocument& doc, std::string_view name) {
    const auto& sections = doc.ini().sections();
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (sections[i].name == name)
            return int(i);
    return -1;
}

// Every entry starts at -1, meaning no section.
TkvIntSections standardSectionIndexes(const SkinDocument& doc) {
    TkvIntSections indexes;
    indexes.fill(-1);
    // One pass over the document: the first section of each standard name wins.
    const auto& sections = doc.ini().sections();
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (const auto standard = findStandardSection(sections[i].name);
            standard && indexes[*standard] < 0)
            indexes[*standard] = int(i);
    // Chains resolve because fallbacks come first: with no COLHEADERL or COLHEADER but BUTTON at
    // position 5, COLHEADER takes 5 and then COLHEADERL takes COLHEADER's 5. When the whole chain
    // is missing, the entry stays -1.
    for (int i = 0; i < kStandardSectionCount; ++i)
        if (indexes[i] < 0 && kSections[i].fallback)
            indexes[i] = indexes[*kSections[i].fallback];
    return indexes;
}

} // namespace skin_format
