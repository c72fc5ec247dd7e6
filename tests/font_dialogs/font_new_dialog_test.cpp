/*
 * Tests TfrmFontNew in its two roles: "New font" after import::prepareNewFont and "Font options"
 * after import::prepareFontOptions. One dialog object per test is reused across those
 * preparations, just as the main window reuses it. Captions, spin box limits and start values
 * depend on which preparation ran last. OK writes the name, range and sizes into
 * session.dialogFont and, in options mode, the ascent into the store and a vertical shift into the
 * session. A refused name or a close writes nothing.
 */
#include "font-editor/dialogs/font_new_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

#include "font-editor/accessories/code_preview_box.h"
#include "font-editor/import/new_font.h"
#include "font-editor/model/classic_font_table.h"
#include "tests/font_dialogs/dialog_test_base.h"

namespace font_editor::dialogs {
namespace {

namespace fs = std::filesystem;

class FontNewDialogTest : public DialogTestBase {
protected:
    void SetUp() override {
        DialogTestBase::SetUp();
        store = std::make_unique<model::FontStore>();
        // The dialog is built once per test, so a test can show it in both modes one after the
        // other and see that each preparation resets it.
        dialog = std::make_unique<TfrmFontNew>(m_context, *store);
    }

    // The main window's preparation, then the dialog on screen (not modal, so the test
    // can go on).
    void showNewFont() {
        import::prepareNewFont(session, *store);
        // The preparation fills the session and store before show(), because the dialog takes its
        // start values from them when it appears.
        dialog->show();
    }
    void showFontOptions() {
        import::prepareFontOptions(session, *store);
        dialog->show();
    }
    void type(QSpinBox* box, const char* text) {
        // A QSpinBox types through its inner line edit. Selecting everything first makes the
        // keystrokes replace the value.
        QLineEdit* edit = box->findChild<QLineEdit*>();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void setName(const QString& name) {
        dialog->edN->selectAll();
        dialog->edN->del();
        QTest::keyClicks(dialog->edN, name);
    }

    std::unique_ptr<model::FontStore> store;
    std::unique_ptr<TfrmFontNew> dialog;
};

TEST_F(FontNewDialogTest, NewFontShowsTheStartValuesWithTheCaretAfterTheThirdCharacter) {
    // The session holds one name and the store another. The name field is expected to show the
    // store's name, "Sample".
    session.dialogFont.name = "Something";
    store->font.name = "Sample";
    showNewFont();
    EXPECT_EQ(dialog->objectName(), "frmFontNew");
    EXPECT_EQ(dialog->windowTitle(), "New font");
    EXPECT_EQ(dialog->lbN->text(), "Font name");
    EXPECT_EQ(dialog->lbW->text(), "Width");
    EXPECT_EQ(dialog->lbH->text(), "Height");
    EXPECT_EQ(dialog->sbCancel->text(), "Cancel");
    EXPECT_EQ(dialog->edN->text(), "Sample");
    EXPECT_EQ(dialog->ceHexF->text(), "0x20");
    EXPECT_EQ(dialog->ceHexL->text(), "0xFF");
    EXPECT_TRUE(dialog->ceHexF->isReadOnly());
    EXPECT_EQ(dialog->iSF->code(), 0x20);
    EXPECT_EQ(dialog->iSL->code(), 0xFF);
    EXPECT_EQ(dialog->edW->value(), 5);
    EXPECT_EQ(dialog->edH->value(), 8);
    EXPECT_EQ(dialog->edH->minimum(), 3);
    EXPECT_EQ(dialog->edN->maxLength(), 20);
    EXPECT_EQ(dialog->focusWidget(), dialog->edN);
    // The caret sits after the third character with nothing selected, so the user's typing inserts
    // instead of replacing the name.
    EXPECT_EQ(dialog->edN->cursorPosition(), 3);
    EXPECT_FALSE(dialog->edN->hasSelectedText());
}

TEST_F(FontNewDialogTest, TypingAboveTheUpperLimitLeavesTheLimitInBothModes) {
    for (bool options : {false, true}) {
        // Both roles clamp the width and height boxes the same way. reject() closes the dialog so
        // the next mode starts from a closed window.
        options ? showFontOptions() : showNewFont();
        for (LimitedSpinBox* box : {dialog->edW, dialog->edH}) {
            type(box, "250");
            // Typing 250 leaves the upper limit, 100, both as text and as value, while a value
            // inside the range, 42, is taken as typed.
            EXPECT_EQ(box->text(), "100") << box->objectName().toStdString() << " options " << options;
            EXPECT_EQ(box->value(), 100);
            type(box, "42");
            EXPECT_EQ(box->value(), 42);
        }
        dialog->reject();
    }
}

TEST_F(FontNewDialogTest, RefusedNameKeepsTheDialogOpenAndChangesNothing) {
    store->ascent = 9;
    showFontOptions();
    const import::ImportSession before = session;
    setName("Bad|Name");
    type(dialog->edW, "12");
    // The -4 is accepted in options mode, whose height box minimum is -100.
    type(dialog->edH, "-4");
    QTest::mouseClick(dialog->sbOK, Qt::LeftButton);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], "The font name must not contain the character:\"|\"");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(session.dialogFont, before.dialogFont);
    EXPECT_EQ(session.verticalShift, before.verticalShift);
    // The refused OK leaves the session and the store ascent at their earlier values, even though
    // the width and height were changed.
    EXPECT_EQ(store->ascent, 9);

    setName("");
    QTest::mouseClick(dialog->sbOK, Qt::LeftButton);
    EXPECT_EQ(errors.value(1), "Please enter a font name.");
    EXPECT_TRUE(dialog->isVisible());

    setName("Good");
    QTest::mouseClick(dialog->sbOK, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(session.dialogFont.name, "Good");
    // In options mode the width box is the ascent and the height box the vertical shift, so OK
    // stores 12 and -4 there.
    EXPECT_EQ(store->ascent, 12);
    EXPECT_EQ(session.verticalShift, -4);
}

TEST_F(FontNewDialogTest, FontOptionsShowTheAscentAndAShiftOfZero) {
    store->ascent = 13;
    // The store's font record is set directly, and its last code 126 shows as 0x7E.
    store->font = {"Sans", 32, 126, 5, 8, 20};
    showFontOptions();
    EXPECT_EQ(dialog->windowTitle(), "Font options");
    EXPECT_EQ(dialog->lbW->text(), "Ascent");
    EXPECT_EQ(dialog->lbH->text(), "Vertical shift");
    EXPECT_EQ(dialog->edW->value(), 13);
    EXPECT_EQ(dialog->edH->value(), 0);
    EXPECT_EQ(dialog->edH->minimum(), -100);
    EXPECT_EQ(dialog->ceHexL->text(), "0x7E");
    // OK keeps the record's own glyph size.
    QTest::mouseClick(dialog->sbOK, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // OK in options mode copies the record unchanged, with the glyph size 5 by 8 still in place
    // rather than the ascent and shift from the boxes.
    EXPECT_EQ(session.dialogFont, (model::TGFXfont{"Sans", 32, 126, 5, 8, 20}));

    // The next new font sets the lower limit back.
    showNewFont();
    // Showing the dialog as a new font again brings the minimum back to 3 and the title back to
    // "New font".
    EXPECT_EQ(dialog->edH->minimum(), 3);
    EXPECT_EQ(dialog->windowTitle(), "New font");
}

TEST_F(FontNewDialogTest, RangeButtonsPickFirstInModeZeroAndLastInModeOne) {
    showNewFont();
    nextPick = 0x41;
    dialog->ceHexF->actions().first()->trigger();
    nextPick = 0x5A;
    dialog->ceHexL->actions().first()->trigger();
    // With no pick queued, the picker acts as cancelled. The mode is still recorded, but the last
    // code stays 0x5A.
    nextPick.reset();
    dialog->ceHexL->actions().first()->trigger(); // cancelled: stays 0x5A
    EXPECT_EQ(pickerModes, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(dialog->ceHexF->text(), "0x41");
    EXPECT_EQ(dialog->ceHexL->text(), "0x5A");
    EXPECT_EQ(dialog->iSF->code(), 0x41);
    EXPECT_EQ(dialog->iSL->code(), 0x5A);
    EXPECT_EQ(session.dialogFont.first, 0x41);
    EXPECT_EQ(session.dialogFont.last, 0x5A);
}

TEST_F(FontNewDialogTest, TypingStopsAtTwentyCharactersButALongerNameStaysWhole) {
    showNewFont();
    setName("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // maxLength stops typing after the twentieth of the 26 letters.
    EXPECT_EQ(dialog->edN->text(), "ABCDEFGHIJKLMNOPQRST");
    dialog->reject();

    store->font.name = "FreeMonoBoldOblique24pt7b";
    showFontOptions();
    // maxLength limits only typing: a longer name put in by the options preparation is shown whole
    // and taken over by OK.
    EXPECT_EQ(dialog->edN->text(), "FreeMonoBoldOblique24pt7b");
    QTest::mouseClick(dialog->sbOK, Qt::LeftButton);
    EXPECT_EQ(session.dialogFont.name, "FreeMonoBoldOblique24pt7b");
}

TEST_F(FontNewDialogTest, CloseButtonCancelsWithoutTakingAnythingOver) {
    showNewFont();
    setName("Other");
    type(dialog->edW, "9");
    // Closing counts as a rejection, so the session keeps the new-font start values "New" and
    // width 5 instead of the typed ones.
    dialog->close();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(session.dialogFont.name, "New");
    EXPECT_EQ(session.dialogFont.width, 5);
}

} // namespace
} // namespace font_editor::dialogs
