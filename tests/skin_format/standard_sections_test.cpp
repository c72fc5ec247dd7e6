/*
 * Tests the fixed table of standard skin sections: each TkvSection value maps to one exact
 * upper-case name and back, ten sections name a fallback section, and standardSectionIndexes turns
 * a parsed SkinDocument into one index per standard section. Documents are built from lists of
 * section names, so indexes count every section in document order, with GLOBALINFO at index 0. A
 * section that is absent takes its fallback's index, or -1 when the fallback is absent too.
 * Lookups compare names exactly, even though the documents are parsed ignoring case.
 */
#include "skin-format/standard_sections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace skin_format;

namespace {

// Builds a document whose sections appear in the given order, each holding the single key COLOR=0;
// repeated names are kept, which lets a test check that the first occurrence wins.
SkinDocument docOfSections(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names)
        text += "[" + name + "]\nCOLOR=0\n";
    // The document is read with IgnoreCase matching, yet the lower-case cases below still expect
    // -1, so the section lookups compare names exactly whatever matching the document was parsed
    // with.
    return SkinDocument::fromText(text, common::NameMatch::IgnoreCase);
}

TEST(StandardSectionsTest, NamesEverySectionInItsPlace) {
    // The table holds 67 names in enum order, not alphabetical order, so the values run from 0 to
    // 66 with UPDOWNBTN last.
    const char* names[kStandardSectionCount] = {
        "MENUITEM",      "CHECKBOX",      "SPEEDBUTTON",    "SPEEDBUTTON_SMALL",
        "TOOLBUTTON",    "TRANSPARENT",   "GROUPBOX",       "DIVIDER",
        "WEBBUTTON",     "BUTTON",        "COMBONOEDIT",    "BUTTON_HUGE",
        "TOOLBAR",       "EDIT",          "GAUGE",          "SELECTION",
        "STATUSBAR",     "PANEL",         "PANEL_LOW",      "TRACKBAR",
        "PROGRESSV",     "DRAGBAR",       "GRIPH",          "GRIPV",
        "PROGRESSH",     "TABSHEET",      "COMBOBOX",       "CAPTION",
        "MAINMENU",      "SPLITTER",      "COMBOBTN",       "FORMTITLE",
        "HINT",          "DIVIDERV",      "PAGECONTROL",    "TABTOP",
        "BARPANEL",      "BARTITLE",      "DIALOG",         "FORM",
        "SCROLLBTNLEFT", "SCROLLBTNTOP",  "SCROLLBTNRIGHT", "SCROLLBTNBOTTOM",
        "SCROLLBAR1H",   "SCROLLBAR1V",   "SCROLLBAR2H",    "SCROLLBAR2V",
        "SCROLLSLIDERH", "SCROLLSLIDERV", "SLIDER_OFF",     "SLIDER_ON",
        "THUMB_ON",      "THUMB_OFF",     "MENUCAPTION",    "DIALOGTITLE",
        "MENUBTN",       "MENULINE",      "FORMHEADER",     "TB_BTN",
        "TB_MENUBTN",    "TB_TAB",        "COLHEADER",      "COLHEADERA",
        "COLHEADERL",    "COLHEADERR",    "UPDOWNBTN",
    };
    for (int i = 0; i < kStandardSectionCount; ++i) {
        // Checks both directions, value to name and name back to value, so an entry that is
        // renamed or moved fails on at least one side.
        EXPECT_EQ(standardSectionName(TkvSection(i)), names[i]) << i;
        EXPECT_EQ(findStandardSection(names[i]), TkvSection(i)) << names[i];
    }
    // Pins a few absolute values; for example, ssHint is 32 because HINT is the 33rd name in the
    // table above.
    EXPECT_EQ(ssMenuItem, 0);
    EXPECT_EQ(ssButton, 9);
    EXPECT_EQ(ssEdit, 13);
    EXPECT_EQ(ssHint, 32);
    EXPECT_EQ(ssMenuCaption, 54);
    EXPECT_EQ(ssUpDown, 66);
    // A lower-case spelling, GLOBALINFO and a name that only starts with a standard name all give
    // nullopt, so there is no case folding and no prefix matching.
    EXPECT_EQ(findStandardSection("button"), std::nullopt); // exact names only
    EXPECT_EQ(findStandardSection("GLOBALINFO"), std::nullopt);
    EXPECT_EQ(findStandardSection("UPDOWNBTN_LEFT"), std::nullopt);
}

TEST(StandardSectionsTest, HasTheFallbacksOfTheFormat) {
    // Each pair is a section and the section it falls back to.
    const std::pair<TkvSection, TkvSection> expected[] = {
        {ssMenuCaption, ssToolBar},  {ssDialogTitle, ssFormTitle}, {ssMenuBtn, ssSpeedButton},
        {ssTbBtn, ssToolButton},     {ssTbTab, ssTabTop},          {ssColHeader, ssButton},
        {ssColHeaderA, ssColHeader}, {ssColHeaderL, ssColHeader},  {ssColHeaderR, ssColHeader},
        {ssUpDown, ssButton},
    };
    // The count of all sections with a fallback is compared with the list's length, so a fallback
    // added to any other section fails the test.
    int withFallback = 0;
    for (int i = 0; i < kStandardSectionCount; ++i)
        if (standardSections()[i].fallback)
            ++withFallback;
    EXPECT_EQ(withFallback, int(std::size(expected)));
    for (const auto& [section, fallback] : expected)
        EXPECT_EQ(standardSections()[section].fallback, fallback) << standardSectionName(section);
}

TEST(StandardSectionsTest, IndexesCountEverySectionFromGlobalInfo) {
    // Indexes run GLOBALINFO 0, BUTTON 1, MYSECTION 2, EDIT 3, MENUITEM 4, EDIT 5, so EDIT
    // resolves to 3, its first occurrence.
    const auto doc =
        docOfSections({"GLOBALINFO", "BUTTON", "MYSECTION", "EDIT", "MENUITEM", "EDIT"});
    const TkvIntSections indexes = standardSectionIndexes(doc);
    EXPECT_EQ(indexes[ssButton], 1);
    EXPECT_EQ(indexes[ssEdit], 3); // the first of two
    EXPECT_EQ(indexes[ssMenuItem], 4);
    // HINT is absent and has no fallback, so it stays -1.
    EXPECT_EQ(indexes[ssHint], -1);
    EXPECT_EQ(indexes[ssMenuLine], -1); // no fallback
    // COLHEADER is absent and takes BUTTON's 1; COLHEADERA then falls back to COLHEADER's resolved
    // 1, so fallbacks chain.
    EXPECT_EQ(indexes[ssColHeader], 1);
    EXPECT_EQ(indexes[ssColHeaderA], 1);
    EXPECT_EQ(indexes[ssUpDown], 1);
    // findSectionIndex also finds non-standard sections, and it compares names exactly as well.
    EXPECT_EQ(findSectionIndex(doc, "MYSECTION"), 2);
    EXPECT_EQ(findSectionIndex(doc, "mysection"), -1);
}

// One row: the document's section names, the standard section looked up, and the index it should
// resolve to.
struct FallbackCase {
    std::vector<std::string> sections;
    TkvSection section;
    int expected;
};

TEST(StandardSectionsTest, AbsentSectionsTakeTheirFallbacksIndex) {
    // clang-format off
    const FallbackCase cases[] = {
        {{"GLOBALINFO", "TOOLBAR"}, ssMenuCaption, 1},
        {{"GLOBALINFO", "TOOLBAR", "MENUCAPTION"}, ssMenuCaption, 2},
        {{"GLOBALINFO", "FORMTITLE"}, ssDialogTitle, 1},
        {{"GLOBALINFO", "SPEEDBUTTON"}, ssMenuBtn, 1},
        {{"GLOBALINFO", "TOOLBUTTON"}, ssTbBtn, 1},
        {{"GLOBALINFO", "TABTOP"}, ssTbTab, 1},
        {{"GLOBALINFO", "BUTTON"}, ssUpDown, 1},
        {{"GLOBALINFO", "BUTTON", "UPDOWNBTN"}, ssUpDown, 2},
        {{"GLOBALINFO"}, ssMenuCaption, -1}, // fallback absent too
        {{"GLOBALINFO", "TOOLBAR"}, ssMenuLine, -1},
        // COLHEADERA/L/R take whatever COLHEADER resolved to.
        {{"GLOBALINFO", "BUTTON"}, ssColHeaderA, 1},
        {{"GLOBALINFO", "BUTTON", "COLHEADER"}, ssColHeaderL, 2},
        {{"GLOBALINFO", "BUTTON", "COLHEADER", "COLHEADERR"}, ssColHeaderR, 3},
        {{"GLOBALINFO", "COLHEADER"}, ssColHeaderA, 1},
        {{"GLOBALINFO"}, ssColHeaderR, -1},
        // Names are compared exactly.
        {{"GLOBALINFO", "toolbar"}, ssMenuCaption, -1},
        {{"GLOBALINFO", "Button"}, ssButton, -1},
    };
    // clang-format on
    for (const auto& c : cases) {
        // The space-separated list of names is built only for the failure message.
        std::string names;
        for (const auto& name : c.sections)
            names += name + " ";
        // Example: {GLOBALINFO, BUTTON, COLHEADER, COLHEADERR} gives ssColHeaderR the index 3,
        // because it is present itself and so never consults COLHEADER's 2.
        EXPECT_EQ(standardSectionIndexes(docOfSections(c.sections))[c.section], c.expected)
            << standardSectionName(c.section) << " in " << names;
    }
}

// A default-built document has no sections, so every entry of the result, fallbacks included, is
// -1.
TEST(StandardSectionsTest, AnEmptyDocumentHasNoStandardSection) {
    for (int index : standardSectionIndexes(SkinDocument()))
        EXPECT_EQ(index, -1);
}

} // namespace
