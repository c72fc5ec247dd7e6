/*
 * Drives the main-colours dialog through its buttons with simulated clicks. BtnCalculate fills the
 * other colour pickers from the main colour, using the same calculation tested on its own.
 * colours() reads the pickers back. Accept and Skip close the dialog as accepted or rejected.
 */
#include "skin-editor/settings/ui/main_props_dialog.h"

#include <QTest>

#include <gtest/gtest.h>

namespace skin_editor::settings::ui {
namespace {

TEST(MainPropsDialog, StartsWithTheInitialColoursAndCalculatesFromTheMainColour) {
    TFormMainProps dialog;
    EXPECT_EQ(dialog.windowTitle(), "Choosing of main skin colors");
    // Before any input, the pickers hold the values of a default MainColours.
    EXPECT_EQ(dialog.colours(), MainColours{});
    dialog.open();
    dialog.ColorDefault->setColour(0xFFFFFF);
    QTest::mouseClick(dialog.BtnCalculate, Qt::LeftButton);
    const MainColours c = dialog.colours();
    EXPECT_EQ(c.ColorDefault, 0xFFFFFF);
    // These match what calculateOtherColours gives for white.
    EXPECT_EQ(c.BorderColorDefault, 0x9A9A9A);
    EXPECT_EQ(c.FontColorDefault, 0x7E7E7E);
    EXPECT_EQ(c.FontColorEdit, 0x7E7E7E);
    EXPECT_EQ(c.ActiveColorEdit, 0x7E7E7E);
    QTest::mouseClick(dialog.BtnAccept, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Accepting keeps the calculated colours rather than resetting them.
    EXPECT_EQ(dialog.colours(), c);
}

TEST(MainPropsDialog, SkipItClosesWithCancel) {
    TFormMainProps dialog;
    dialog.open();
    QTest::mouseClick(dialog.BtnSkip, Qt::LeftButton);
    // Skip hides the dialog with the rejected result.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.BtnSkip->text(), "Skip it");
    EXPECT_EQ(dialog.BtnAccept->text(), "Accept");
}

} // namespace
} // namespace skin_editor::settings::ui
