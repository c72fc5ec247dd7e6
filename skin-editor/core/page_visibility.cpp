#include "skin-editor/core/page_visibility.h"

#include <algorithm>
#include <charconv>

namespace skin_editor::core {

SectionLists SectionLists::defaults() {
    SectionLists lists;
    lists.glyph = {"COMBOBOX",      "SCROLLBAR1H",   "SCROLLBAR1V",  "SCROLLBAR2H",
                   "SCROLLBAR2V",   "SCROLLSLIDERV", "SCROLLSLIDERH", "SCROLLBTNLEFT",
                   "SCROLLBTNTOP",  "SCROLLBTNRIGHT", "SCROLLBTNBOTTOM"};
    lists.outer = {"ALPHACOMBOBOX", "ALPHAEDIT",   "BAR",              "BARPANEL",         "BARTITLE",
                   "BUTTON",        "BUTTON_BIG",  "BUTTON_HUGE",      "CHECKBOX",         "COMBOBOX",
                   "DRAGBAR",       "EDIT",        "GAUGE",            "HINT",             "PAGECONTROL",
                   "RIBBONPAGE",    "PAGECONTROLLEFT", "PAGECONTROLRIGHT", "PAGECONTROLBOTTOM", "PANEL",
                   "PANEL_LOW",     "SPEEDBUTTON", "SPEEDBUTTON_SMALL", "STATUSBAR",        "TOOLBAR",
                   "SLIDER_OFF",    "SLIDER_ON",   "COMBONOEDIT"};
    lists.glow = {"SPEEDBUTTON", "BUTTON",   "BUTTON_BIG",    "BUTTON_HUGE", "TOOLBUTTON",
                  "EDIT",        "COMBOBOX", "ALPHACOMBOBOX", "ALPHAEDIT"};
    lists.textEffects = {"FORMTITLE", "BARTITLE",   "SPEEDBUTTON", "BUTTON",  "BUTTON_BIG", "BUTTON_HUGE",
                         "TOOLBUTTON", "CHECKBOX",  "RADIOBUTTON", "GROUPBOX", "DRAGBAR"};
    lists.form = {"FORM"};
    lists.cornerImg = {"FORM", "DIALOG", "MAINMENU", "MENULINE", "EDIT",     "PANEL",
                       "PANEL_LOW", "TOOLBAR", "BAR", "BARTITLE", "BARPANEL", "MDIAREA"};
    lists.trackBar = {"TRACKBAR"};
    return lists;
}

int statesCounterPosition(std::string_view statesText) {
    int value = 1;
    const char* end = statesText.data() + statesText.size();
    if (std::from_chars(statesText.data(), end, value).ptr != end)
        value = 1;
    return std::clamp(value, 1, 4);
}

namespace {
bool listed(const std::vector<std::string>& list, std::string_view section) {
    return std::find(list.begin(), list.end(), section) != list.end();
}
} // namespace

SectionPageVisibility sectionPageVisibility(std::string_view section, std::string_view statesText,
                                            const SectionLists& lists) {
    SectionPageVisibility v;
    v.borders = v.bgContent = v.normalState = v.manualEdit = v.clearCommand = true;
    v.activeHot = statesText != "1";
    v.active2Pressed = statesCounterPosition(statesText) > 2;
    v.outerEffect = listed(lists.outer, section);
    v.glyphs = listed(lists.glyph, section);
    v.cornersImages = listed(lists.cornerImg, section);
    v.trackBarData = listed(lists.trackBar, section);
    v.glowCountEnabled = listed(lists.glow, section);
    v.textGlowing = listed(lists.textEffects, section);
    v.gradientTexture = section != "SLIDER_OFF" && section != "SLIDER_ON" && section != "THUMB_OFF" &&
                        section != "THUMB_ON";
    return v;
}

} // namespace skin_editor::core
