// The sheet of tessarine-cli's render command.

#include "skin-editor/app/skin_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "skin-format/builtin_skins.h"
#include "skin-format/imaging.h"
#include "skin-format/system_colours.h"
#include "skin-format/mask_values.h"
#include "skin-format/standard_sections.h"
#include "tests/skin_format/skin_folder_support.h"
#include "tests/skin_format/composite_skin_support.h"

namespace skin_editor::app {
namespace {

using namespace composite_skin_support;

using SkinSheetTest = CompositeSkinTest;

TEST_F(SkinSheetTest, TheSheetHasARowPerSectionAndGlyphRowsOnPlates) {
    // Wraps the skin data loaded by the fixture.
    const SkinPicture skin{*data};
    std::vector<std::string> rows;
    // rows receives the label of each row in the order it is drawn.
    const Bitmap32 sheet = drawSkinSheet(skin, manager.SkinCommonInfo().OptionsDat, rows);
    // Standard sections in their order; no glyph rows, since the skin has no small boxes or title
    // buttons.
    EXPECT_EQ(rows, (std::vector<std::string>{"CHECKBOX", "SCROLLBTNLEFT", "SCROLLBAR1H",
                                              "SCROLLSLIDERH"}));
    EXPECT_GT(count(sheet, {0, 0, sheet.width, sheet.height}, kPlate), 0)
        << "cells sit on the skin's main colour";
    // Each of the three checked states leaves exactly 64 pixels of its own colour on the sheet.
    for (int state = 0; state < 3; ++state)
        EXPECT_EQ(count(sheet, {0, 0, sheet.width, sheet.height}, kChecked[state]), 64);

    // Switched off before the file is rewritten, so the next activation reads the new text.
    manager.setActive(false);
    std::string withGlyphs = fileBytes(root_ / "S" / "Options.dat");
    // Inserting the key just before BOXCHECKED puts it in the same section.
    withGlyphs.insert(withGlyphs.find("BOXCHECKED"),
                      "SMALLCHECKED=" + glyphValue(0, 0, 8, 8, 3) + "\n");
    write("S/Options.dat", withGlyphs);
    manager.setActive(true);
    rows.clear();
    (void)drawSkinSheet(SkinPicture{*manager.skinData(96)}, manager.SkinCommonInfo().OptionsDat,
                        rows);
    ASSERT_FALSE(rows.empty());
    // One small check glyph is enough to add a glyph row, and it comes last.
    EXPECT_EQ(rows.back(), "SMALL* CHECK GRIP");
}

// Text is judged on the sheet: each element of a control with text shows a sample in its
// state's font colour, and tabs appear on every side.
TEST(SkinSheet, ElementsWithTextShowASampleInTheirFontColourAndTabsOnEverySide) {
    TsSkinManager builtin;
    builtin.internalSkins = builtinSkins();
    // With external skins disallowed, the names resolve only among the built-in skins.
    builtin.allowExternal = false;
    for (const char* name : {"Daylight", "Nightfall"})
        for (int ppi : {96, 144}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(ppi));
            builtin.setSkinName(name);
            builtin.setActive(true);
            const TkvSkinData& data = *builtin.skinData(ppi);
            std::vector<std::string> rows;
            std::vector<SheetCell> cells;
            // cells receives the row, state and area of each cell drawn, and textPixels searches
            // them below.
            const Bitmap32 sheet = drawSkinSheet(SkinPicture{data}, builtin.SkinCommonInfo().OptionsDat, rows, &cells);
            for (const char* side : {"TABS TOP", "TABS BOTTOM", "TABS LEFT", "TABS RIGHT"})
                EXPECT_NE(std::find(rows.begin(), rows.end(), side), rows.end()) << side;
            auto fontPixelOf = [&](const std::string& section, int state) {
                // The state's font colour goes through the system colour table, and the top byte
                // is masked off before it becomes a sheet pixel.
                const TsGeneralData& gd = data.gd[static_cast<std::size_t>(FindSection(data.gd, section))];
                return pixelFromColour(static_cast<std::uint32_t>(resolveColour(gd.Props[state].FontColor.Color)) &
                                       0xFFFFFF);
            };
            // Counts matching pixels in the first cell of that row and state, or gives -1 when no
            // such cell exists, which fails the checks that follow.
            auto textPixels = [&](const std::string& row, int state, std::uint32_t pixel) {
                for (const SheetCell& cell : cells)
                    if (cell.row == row && cell.state == state)
                        return count(sheet, cell.area, pixel);
                return -1;
            };
            for (const char* section : {"BUTTON", "EDIT", "FORMTITLE", "STATUSBAR", "DRAGBAR", "FORMHEADER"})
                for (int state = 0; state < 3; ++state) {
                    SCOPED_TRACE(std::string(section) + " state " + std::to_string(state));
                    EXPECT_GT(textPixels(section, state, fontPixelOf(section, state)), 20);
                }
            // Each tab of a side row carries the sample: three tabs, three times the pixels of one.
            const int oneTab = textPixels("TABTOP", 0, fontPixelOf("TABTOPFIRST", 0));
            EXPECT_GT(oneTab, 20);
            for (const char* side : {"TABS TOP", "TABS BOTTOM", "TABS LEFT", "TABS RIGHT"})
                EXPECT_GE(textPixels(side, 0, fontPixelOf("TABTOPFIRST", 0)), 3 * oneTab) << side;
            // Elements without text stay clean of it.
            EXPECT_EQ(textPixels("SCROLLBAR1H", 0, fontPixelOf("BUTTON", 0)), 0);
        }
}

} // namespace
} // namespace skin_editor::app
