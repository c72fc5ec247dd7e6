#include "font-editor/editing/ui/main_window.h"
#include "tests/font_editing_ui/main_window_test_base.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

#include "font-editor/accessories/font_preview_window.h"
#include "font-editor/accessories/glyph_picker.h"
#include "font-editor/accessories/theme.h"
#include "font-editor/dialogs/font_new_dialog.h"
#include "font-editor/accessories/core/font_preview_layout.h"

using namespace font_editor;
using editing::TfrmMain;
namespace fs = std::filesystem;

namespace {

const QString kFont = editing::kSpecimenFont;

QPoint cellCentre(int code) { return QPoint((code % 16) * 19 + 14, (code / 16) * 24 + 20); }

// The picker, preview and new font dialog as the main window starts them.
class MainWindowAccessoriesTest : public editing::MainWindowTestBase {
protected:
    void SetUp() override {
        editing::MainWindowTestBase::SetUp();
    }
    // Runs `act` inside the modal dialog the click opens; closes it if `act` did not.
    void whileModal(QDialog* dialog, int tag, std::function<void()> act) {
        QTimer::singleShot(0, dialog, [dialog, act] {
            if (!dialog->isVisible())
                return;
            act();
            if (dialog->isVisible())
                dialog->close();
        });
        window->sbClick(tag);
    }

};

TEST_F(MainWindowAccessoriesTest, WindowsAreCreatedOnceWithTheMainWindow) {
    ASSERT_NE(window->frmSelect, nullptr);
    ASSERT_NE(window->frmView, nullptr);
    ASSERT_NE(window->frmFontNew, nullptr);
    EXPECT_EQ(window->frmSelect->parent(), window.get());
    EXPECT_EQ(window->frmView->parentWidget(), window.get());
    EXPECT_FALSE(window->frmView->isVisible());
}

TEST_F(MainWindowAccessoriesTest, NewShowsTheDialogFirstAndMakesTheFontOnOk) {
    QString shownName, shownFirst, shownLast;
    whileModal(window->frmFontNew, button::New, [&] {
        shownName = window->frmFontNew->edN->text();
        shownFirst = window->frmFontNew->ceHexF->text();
        shownLast = window->frmFontNew->ceHexL->text();
        window->frmFontNew->edN->setText("Mine");
        QTest::mouseClick(window->frmFontNew->sbOK, Qt::LeftButton);
    });
    EXPECT_EQ(shownName, "New");
    EXPECT_EQ(shownFirst, "0x20");
    EXPECT_EQ(shownLast, "0xFF");
    EXPECT_EQ(window->store().font.name, "Mine");
    EXPECT_EQ(window->store().glyph(255).width, 5);
    EXPECT_EQ(window->store().glyph(255).yOffset, -7);
    EXPECT_EQ(window->windowTitle(), " Ferrow  Mine");
    EXPECT_TRUE(window->sbDot->isEnabled());
    EXPECT_FALSE(window->sbSave->isEnabled());
    EXPECT_FALSE(window->editor().fileKnown());

    // Cancel changes nothing.
    whileModal(window->frmFontNew, button::New, [&] { window->frmFontNew->sbCancel->click(); });
    EXPECT_EQ(window->store().font.name, "Mine");
}

TEST_F(MainWindowAccessoriesTest, NewFontRunsWithoutItsDialogForTests) {
    window->session().dialogFont = {"Quick", 48, 57, 6, 10, 0};
    window->applyNewFont();
    EXPECT_EQ(window->store().font, (model::TGFXfont{"Quick", 48, 57, 6, 10, 12}));
    EXPECT_EQ(window->store().currentGlyph, 48);
    EXPECT_EQ(window->lbHex->text(), "0x30");
}

TEST_F(MainWindowAccessoriesTest, PickButtonJumpsToThePickedGlyphWithinTheRange) {
    ASSERT_TRUE(window->openFile(kFont));
    bool refusedStayedOpen = false;
    int mode = -1;
    whileModal(window->frmSelect, button::ChooseGlyph, [&] {
        mode = window->session().pickerMode;
        QTest::mouseClick(window->frmSelect, Qt::LeftButton, {}, cellCentre(0x10)); // below first
        QTest::mouseClick(window->frmSelect, Qt::LeftButton, {}, cellCentre(0x80)); // above last
        refusedStayedOpen = window->frmSelect->isVisible();
        QTest::mouseClick(window->frmSelect, Qt::LeftButton, {}, cellCentre('A'));
    });
    EXPECT_EQ(mode, 2);
    EXPECT_TRUE(refusedStayedOpen);
    EXPECT_EQ(window->store().currentGlyph, 'A');
    EXPECT_EQ(window->lbHex->text(), "0x41");
    EXPECT_EQ(window->session().dialogFont.first, 0x20);
    EXPECT_EQ(window->session().dialogFont.last, 0x7E);

    // Closing the picker keeps the glyph and its undo history.
    window->buttonByTag(button::Invert)->click(); // invert: one undo step
    ASSERT_TRUE(window->sbRestore->isEnabled());
    whileModal(window->frmSelect, button::ChooseGlyph, [&] { window->frmSelect->close(); });
    EXPECT_EQ(window->store().currentGlyph, 'A');
    EXPECT_TRUE(window->sbRestore->isEnabled());
}

TEST_F(MainWindowAccessoriesTest, PreviewButtonPacksTheGlyphAndShowsTheWholeFont) {
    ASSERT_TRUE(window->openFile(kFont));
    window->buttonByTag(button::Invert)->click(); // an edit of the current glyph
    window->sbClick(button::Preview);
    ASSERT_TRUE(window->frmView->isVisible());
    EXPECT_FALSE(window->frmView->isModal());
    const accessories::FontPreviewLayout layout = accessories::fontPreviewLayout(window->store());
    EXPECT_EQ(window->frmView->iFontView->size(), QSize(int(layout.imageWidth), int(layout.imageHeight)));
    const QImage shown = window->frmView->iFontView->pixmap().toImage();
    const model::PlainImage expected = accessories::drawFontPreview(
        window->store(), layout, accessories::symbolInk(false).rgb() & 0xFFFFFFu,
        accessories::symbolPaper(false).rgb() & 0xFFFFFFu);
    bool same = true;
    for (int y = 0; y < shown.height() && same; ++y)
        for (int x = 0; x < shown.width() && same; ++x)
            same = (shown.pixel(x, y) & 0xFFFFFFu) == expected.pixel(x, y);
    EXPECT_TRUE(same);

    window->sbClick(button::Preview); // already open: only brought to the front
    EXPECT_TRUE(window->frmView->isVisible());
}

TEST_F(MainWindowAccessoriesTest, FontOptionsShiftTheFontAndKeepItsGlyphs) {
    ASSERT_TRUE(window->openFile(kFont));
    const int ascent = window->store().ascent;
    const int yOffsetA = window->store().glyph('A').yOffset;
    QString ascentShown;
    whileModal(window->frmFontNew, button::FontOptions, [&] {
        ascentShown = window->frmFontNew->edW->text();
        window->frmFontNew->edN->setText("Shifted");
        window->frmFontNew->edH->setValue(2);
        QTest::mouseClick(window->frmFontNew->sbOK, Qt::LeftButton);
    });
    EXPECT_EQ(ascentShown, QString::number(ascent));
    EXPECT_EQ(window->store().ascent, ascent - 2);
    EXPECT_EQ(window->store().glyph('A').yOffset, yOffsetA + 2);
    EXPECT_EQ(window->store().font.name, "Shifted");
    EXPECT_EQ(window->windowTitle(), " Ferrow  Shifted");
    EXPECT_TRUE(window->editor().modified());
}

} // namespace
