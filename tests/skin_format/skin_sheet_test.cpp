// The sheet of tessarine-cli's render command.

#include "skin-editor/app/skin_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "skin-format/imaging.h"
#include "skin-format/mask_values.h"
#include "skin-format/standard_sections.h"
#include "tests/skin_format/skin_folder_support.h"
#include "tests/skin_format/composite_skin_support.h"

namespace skin_editor::app {
namespace {

using namespace composite_skin_support;

using SkinSheetTest = CompositeSkinTest;

TEST_F(SkinSheetTest, TheSheetHasARowPerSectionAndGlyphRowsOnPlates) {
    const SkinPicture skin{*data};
    std::vector<std::string> rows;
    const Bitmap32 sheet = drawSkinSheet(skin, manager.SkinCommonInfo().OptionsDat, rows);
    // Standard sections in their order; no glyph rows, since the skin has no small boxes or title
    // buttons.
    EXPECT_EQ(rows, (std::vector<std::string>{"CHECKBOX", "SCROLLBTNLEFT", "SCROLLBAR1H",
                                              "SCROLLSLIDERH"}));
    EXPECT_GT(count(sheet, {0, 0, sheet.width, sheet.height}, kPlate), 0)
        << "cells sit on the skin's main colour";
    for (int state = 0; state < 3; ++state)
        EXPECT_EQ(count(sheet, {0, 0, sheet.width, sheet.height}, kChecked[state]), 64);

    manager.setActive(false);
    std::string withGlyphs = fileBytes(root_ / "S" / "Options.dat");
    withGlyphs.insert(withGlyphs.find("BOXCHECKED"),
                      "SMALLCHECKED=" + glyphValue(0, 0, 8, 8, 3) + "\n");
    write("S/Options.dat", withGlyphs);
    manager.setActive(true);
    rows.clear();
    (void)drawSkinSheet(SkinPicture{*manager.skinData(96)}, manager.SkinCommonInfo().OptionsDat,
                        rows);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), "SMALL* CHECK GRIP");
}

} // namespace
} // namespace skin_editor::app
