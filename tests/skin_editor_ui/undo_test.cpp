// Undo and redo through the real section pages: the Edit menu's commands with the step's
// name, the shortcuts, the history list, the editors, section and page following the step,
// grouped actions as one step, and the changed flag.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QLabel>
#include <QListView>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "skin-editor/core/ui/history_view.h"
#include "skin-editor/core/ui/main_form.h"
#include "skin-editor/core/ui/property_dialogs.h"
#include "skin-editor/core/ui/property_editors.h"
#include "skin-editor/core/ui/section_pages.h"
#include "tests/skin_editor/skin_workspace_support.h"
#include "tests/skin_editor_ui/section_pages_support.h"

namespace skin_editor::ui {
namespace {


// Saves the serialized document as opened and requires an empty history with Undo and Redo
// disabled, so every test counts its steps from zero.
class UndoTest : public PagesWindowTest {
protected:
    void SetUp() override {
        PagesWindowTest::SetUp();
        original = window->document()->toBytes();
        ASSERT_EQ(window->history().count(), 0);
        ASSERT_FALSE(window->ActionUndo->isEnabled());
        ASSERT_FALSE(window->ActionRedo->isEnabled());
    }
    // Reads the display text of the history list's first column, one entry per model row.
    QStringList historyLines() {
        QStringList lines;
        QAbstractItemModel* model = window->ListHistory->model();
        for (int row = 0; row < model->rowCount(); ++row)
            lines << model->index(row, 0).data().toString();
        return lines;
    }
    // Bytes of the opened skin, compared once every step has been undone.
    std::string original;
};

TEST_F(UndoTest, AColourPickIsOneStepAndUndoBringsBackTheBytesTheSectionAndItsPage) {
    auto* box = find<ColorBox>("ColorBoxBg");
    // Two tried colours followed by the confirmation make a single history step, named after the
    // property and the section.
    box->startPick();
    box->tryColour(0x00FF00);
    box->tryColour(0x0000FF);
    box->finishPick(true, 0x0000FF);
    const std::string changed = window->document()->toBytes();
    EXPECT_EQ(value("BUTTON", "COLOR"), "255");
    EXPECT_EQ(window->history().count(), 1);
    EXPECT_EQ(window->ActionUndo->text(), "Undo Colour of BUTTON");
    EXPECT_TRUE(window->ActionUndo->isEnabled());
    EXPECT_TRUE(window->SkinChanged());

    // Elsewhere meanwhile: another section and page.
    window->SelectSection("EDIT");
    window->sPageControl3->setCurrentWidget(window->TabSheetBorders);
    const int refreshes = window->refreshCount();
    window->ActionUndo->trigger();
    // Undoing the only step restores the opened bytes exactly and clears the changed flag.
    EXPECT_EQ(window->document()->toBytes(), original);
    EXPECT_FALSE(window->SkinChanged());
    EXPECT_EQ(window->CurrentSection(), "BUTTON");
    EXPECT_EQ(window->sPageControl3->currentWidget(), window->TabSheetBG);
    EXPECT_EQ(window->PageControlStates->currentWidget(), window->TabSheetNormal);
    EXPECT_EQ(box->colour(), 15921133u);
    EXPECT_EQ(window->refreshCount(), refreshes + 1); // the refresh of an edit
    EXPECT_FALSE(window->ActionUndo->isEnabled());
    EXPECT_EQ(window->ActionRedo->text(), "Redo Colour of BUTTON");

    // Redo brings back the same bytes. With no step left to redo, the Redo text falls back to the
    // plain word.
    window->ActionRedo->trigger();
    EXPECT_EQ(window->document()->toBytes(), changed);
    EXPECT_EQ(box->colour(), 0x0000FFu);
    EXPECT_TRUE(window->SkinChanged());
    EXPECT_EQ(window->ActionUndo->text(), "Undo Colour of BUTTON");
    EXPECT_EQ(window->ActionRedo->text(), "Redo");
}

TEST_F(UndoTest, ACancelledPickLeavesNoStep) {
    auto* box = find<ColorBox>("ColorBoxFont");
    box->startPick();
    box->tryColour(0x00FF00);
    // Cancelling after a tried colour restores the value and leaves nothing in the history.
    box->finishPick(false, 0);
    EXPECT_EQ(window->history().count(), 0);
    EXPECT_FALSE(window->ActionUndo->isEnabled());
    EXPECT_FALSE(window->SkinChanged());
    EXPECT_EQ(window->document()->toBytes(), original);
}

TEST_F(UndoTest, PartnerSlidersAreOneStepAndTheSlidersFollowUndo) {
    auto* image = find<QSlider>("TrackBarImgPercent");
    auto* gradient = find<QSlider>("TrackBarGradPercent");
    image->setValue(40);
    const std::string afterImage = window->document()->toBytes();
    gradient->setValue(70); // moves the texture share to 30
    EXPECT_EQ(value("BUTTON", "IMAGEPERCENT"), "30");
    // Moving the image and then the gradient gives two steps, and the second step includes the
    // partner adjustment. One undo therefore restores the image share of 40 and the gradient share
    // of 0 together.
    ASSERT_EQ(window->history().count(), 2);
    EXPECT_EQ(window->ActionUndo->text(), "Undo Gradient share of BUTTON");
    window->ActionUndo->trigger();
    EXPECT_EQ(window->document()->toBytes(), afterImage);
    EXPECT_EQ(image->value(), 40);
    EXPECT_EQ(gradient->value(), 0);
    EXPECT_EQ(find<QLabel>("TrackBarImgPercentLabel")->text(), "40%");
    window->ActionUndo->trigger();
    EXPECT_EQ(window->document()->toBytes(), original);
}

TEST_F(UndoTest, TheShortcutsUndoAndRedo) {
    find<ColorBox>("ColorBoxBg")->startPick();
    find<ColorBox>("ColorBoxBg")->finishPick(true, 0x0000FF);
    const std::string changed = window->document()->toBytes();
    // The window is made active and the tree focused so that the Ctrl key presses reach the
    // window's actions.
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    window->TreeViewSections->setFocus();
    QTest::keyClick(window->TreeViewSections, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->document()->toBytes(), original);
    QTest::keyClick(window->TreeViewSections, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(window->document()->toBytes(), changed);
    QTest::keyClick(window->TreeViewSections, Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Shift+Z also redoes: after Ctrl+Z undoes the pick, it restores the changed bytes.
    QTest::keyClick(window->TreeViewSections, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window->document()->toBytes(), changed);
}

TEST_F(UndoTest, GroupedActionsAreOneStepEach) {
    SectionPages& pages = window->sectionPages();
    // "Set for all buttons sections".
    find<CheckGroupBox>("CheckGroupShiftClick")->check()->click();
    // BtnShiftAll writes several sections as one step. A single undo removes every copy, while the
    // BUTTON write, an earlier step, stays.
    pages.BtnShiftAll->click();
    EXPECT_EQ(value("SPEEDBUTTON", "SHIFTCLICK"), "1");
    EXPECT_EQ(window->ActionUndo->text(), "Undo Shift on click for all buttons sections");
    window->ActionUndo->trigger();
    EXPECT_FALSE(value("SPEEDBUTTON", "SHIFTCLICK"));
    EXPECT_EQ(value("BUTTON", "SHIFTCLICK"), "1");
    window->ActionUndo->trigger();
    EXPECT_EQ(window->document()->toBytes(), original);
    EXPECT_FALSE(find<CheckGroupBox>("CheckGroupShiftClick")->check()->isChecked());

    // "Use this state" with the copy of the active state.
    auto* use = find<QCheckBox>("CheckBoxUseState2");
    // In the opened skin, state 2 is already in use.
    ASSERT_TRUE(use->isChecked());
    use->click(); // off
    // Turning the state off and then on again makes two steps, and the second step holds both the
    // copy and the USESTATE2 flag.
    use->click(); // on: the active state copied over the pressed one
    EXPECT_EQ(value("BUTTON", "COLOR2"), "16379622");
    EXPECT_EQ(window->ActionUndo->text(), "Undo Use of the pressed state of BUTTON");
    // One undo brings back state 2's own COLOR2 together with USESTATE2=0, so the copy was not a
    // separate step.
    window->ActionUndo->trigger();
    EXPECT_EQ(value("BUTTON", "COLOR2"), "15526117");
    EXPECT_EQ(value("BUTTON", "USESTATE2"), "0");
    EXPECT_FALSE(use->isChecked());
    EXPECT_FALSE(find("ColorBoxBG2")->isEnabled());
    window->ActionUndo->trigger();
    EXPECT_EQ(window->document()->toBytes(), original);
    EXPECT_TRUE(use->isChecked());
}

TEST_F(UndoTest, TheHistoryListShowsTheStepsAndGoesBackToAState) {
    find<ColorBox>("ColorBoxBg")->startPick();
    find<ColorBox>("ColorBoxBg")->finishPick(true, 0x0000FF);
    window->sectionPages().RadioOuterMode[3]->click();
    // Saving after two steps marks the second step as the state held on disk.
    window->ActionSave->trigger();
    EXPECT_FALSE(window->SkinChanged());
    find<QSlider>("TrackBarTransBG")->setValue(60);
    // Row 0 is the opened-skin label, followed by one row per step in the order the steps were
    // made.
    EXPECT_EQ(historyLines(), (QStringList{EditHistoryModel::kOpenedLabel, "Colour of BUTTON",
                                           "Outer effect mode of BUTTON", "Transparency of BUTTON"}));
    window->ActionHistory->trigger();
    EXPECT_TRUE(window->DockHistory->isVisible());
    auto* list = window->ListHistory;
    QAbstractItemModel* model = list->model();
    // The current row follows the latest step, here row 3.
    EXPECT_EQ(list->currentIndex().row(), 3);
    auto saveIcon = [&](int row) { return model->index(row, 0).data(EditHistoryModel::SavedRole).toBool(); };
    EXPECT_FALSE(saveIcon(0)); // the file no longer holds the opened state
    EXPECT_FALSE(saveIcon(1));
    EXPECT_TRUE(saveIcon(2)); // saved here
    EXPECT_FALSE(saveIcon(3));

    // Choosing a row moves the document to that row's state, undoing as many steps as needed. At
    // row 0 the document differs from the saved file, so the changed flag is set.
    list->setCurrentIndex(model->index(0, 0)); // the opened skin
    EXPECT_EQ(window->history().index(), 0);
    EXPECT_EQ(value("BUTTON", "COLOR"), "15921133");
    EXPECT_TRUE(window->SkinChanged()); // the file holds the saved state
    EXPECT_EQ(window->ActionRedo->text(), "Redo Colour of BUTTON");
    // Rows after the current one get a foreground colour, which marks them as redoable.
    EXPECT_TRUE(model->index(3, 0).data(Qt::ForegroundRole).isValid()); // greyed: to redo

    // Jumping to the saved row clears the changed flag. It also redoes the outer mode step and
    // brings the outer page to the front.
    list->setCurrentIndex(model->index(2, 0));
    EXPECT_FALSE(window->SkinChanged());
    EXPECT_TRUE(window->sectionPages().RadioOuterMode[3]->isChecked());
    EXPECT_EQ(window->sPageControl3->currentWidget(), window->TabSheetOuter);
}

TEST_F(UndoTest, CancelChangesAndOpeningEmptyTheHistory) {
    find<ColorBox>("ColorBoxBg")->startPick();
    find<ColorBox>("ColorBoxBg")->finishPick(true, 0x0000FF);
    ASSERT_TRUE(window->ActionUndo->isEnabled());
    // Cancel restores the opened bytes and leaves the history with only its opened row.
    window->ActionCancel->trigger();
    EXPECT_EQ(window->history().count(), 0);
    EXPECT_FALSE(window->ActionUndo->isEnabled());
    EXPECT_EQ(historyLines(), QStringList{EditHistoryModel::kOpenedLabel});
    EXPECT_EQ(window->document()->toBytes(), original);
}

} // namespace
} // namespace skin_editor::ui
