/*
 * Tests which editor pages a section shows, decided from its exact name, its STATES text and the
 * section lists, plus the caption strip text. The last test checks that nested FlagScope guards on
 * one shared run flag restore the value each found on entry.
 */
#include "skin-editor/core/page_visibility.h"

#include <gtest/gtest.h>

#include "skin-editor/core/run_values.h"

namespace skin_editor::core {
namespace {

TEST(PageVisibility, StatePagesFollowTheStatesText) {
    const SectionLists lists = settings::defaultSectionLists();
    struct Case {
        const char* states;
        bool activeHot;
        bool active2;
    };
    // "1" hides both extra state pages, "2" shows only the active/hot page, and "3" and above show
    // both. "0", the non-number "x" and "01" all behave like "2".
    for (const Case c : {Case{"1", false, false}, Case{"2", true, false}, Case{"3", true, true},
                         Case{"4", true, true}, Case{"9", true, true}, Case{"0", true, false},
                         Case{"x", true, false}, Case{"01", true, false}}) {
        const SectionPageVisibility v = sectionPageVisibility("BUTTON", c.states, lists);
        EXPECT_EQ(v.activeHot, c.activeHot) << c.states;
        EXPECT_EQ(v.active2Pressed, c.active2) << c.states;
        // The border, background, normal-state, manual-edit and clear pages show for every states
        // text.
        EXPECT_TRUE(v.borders && v.bgContent && v.normalState && v.manualEdit && v.clearCommand);
    }
    // A large count such as "9" puts the counter at position 4, and empty text puts it at 1.
    EXPECT_EQ(statesCounterPosition("9"), 4);
    EXPECT_EQ(statesCounterPosition(""), 1);
}

TEST(PageVisibility, ListsDecideTheExtraPagesByExactName) {
    const SectionLists lists = settings::defaultSectionLists();
    // In the default lists BUTTON appears among the outer-effect, glow and text-glow names but not
    // among the glyph, corner or track-bar names.
    const SectionPageVisibility button = sectionPageVisibility("BUTTON", "3", lists);
    EXPECT_TRUE(button.outerEffect);
    EXPECT_TRUE(button.glowCountEnabled);
    EXPECT_TRUE(button.textGlowing);
    EXPECT_FALSE(button.glyphs);
    EXPECT_FALSE(button.cornersImages);
    EXPECT_FALSE(button.trackBarData);

    const SectionPageVisibility combo = sectionPageVisibility("COMBOBOX", "3", lists);
    EXPECT_TRUE(combo.glyphs && combo.outerEffect && combo.glowCountEnabled);
    EXPECT_TRUE(sectionPageVisibility("TRACKBAR", "3", lists).trackBarData);
    EXPECT_TRUE(sectionPageVisibility("MDIAREA", "3", lists).cornersImages);

    // Lower case is another name.
    const SectionPageVisibility lower = sectionPageVisibility("button", "3", lists);
    EXPECT_FALSE(lower.outerEffect || lower.glowCountEnabled || lower.textGlowing);

    // A supplied list set replaces the defaults entirely: only MYSLIDER counts as a track bar, and
    // TRACKBAR no longer does.
    SectionLists mine;
    mine[settings::slTrackBar] = {"MYSLIDER"};
    EXPECT_TRUE(sectionPageVisibility("MYSLIDER", "3", mine).trackBarData);
    EXPECT_FALSE(sectionPageVisibility("TRACKBAR", "3", mine).trackBarData);
}

TEST(PageVisibility, SlidersAndThumbsHaveNoGradientOrTexture) {
    // The four upper-case slider and thumb state names hide the gradient/texture page.
    const SectionLists lists = settings::defaultSectionLists();
    for (const char* name : {"SLIDER_OFF", "SLIDER_ON", "THUMB_OFF", "THUMB_ON"})
        EXPECT_FALSE(sectionPageVisibility(name, "3", lists).gradientTexture) << name;
    // Plain SLIDER and lower-case "thumb_on" keep the page, since the match is exact and
    // case-sensitive.
    EXPECT_TRUE(sectionPageVisibility("SLIDER", "3", lists).gradientTexture);
    EXPECT_TRUE(sectionPageVisibility("thumb_on", "3", lists).gradientTexture);
}

TEST(RunValues, CaptionStripNamesSkinAndSection) {
    // Each part is preceded by " / ", and an empty section name drops its part altogether.
    EXPECT_EQ(captionStripText("Daylight", "BUTTON"), " / Daylight / BUTTON");
    EXPECT_EQ(captionStripText("Daylight", ""), " / Daylight");
}

TEST(RunValues, FlagScopePutsBackThePreviousValue) {
    // runFlags returns one shared object, so Updating must already be false when this test starts.
    RunFlags& flags = runFlags();
    EXPECT_FALSE(flags.Updating);
    {
        // Both scopes set the same flag, and each restores the value it found on entry. Only
        // leaving the outer scope clears the flag again.
        FlagScope outer(flags.Updating);
        {
            FlagScope inner(flags.Updating);
        }
        EXPECT_TRUE(flags.Updating); // the inner scope must not clear the outer one's flag
    }
    EXPECT_FALSE(flags.Updating);
}

} // namespace
} // namespace skin_editor::core
