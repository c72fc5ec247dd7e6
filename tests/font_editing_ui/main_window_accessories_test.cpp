/*
 * Tests the accessory windows the main window builds once and keeps: the glyph picker, the font
 * preview and the new-font dialog used by both New and Font options. Modal dialogs are driven by
 * whileModal, which queues the action before the click that opens them and closes the dialog
 * afterwards so the test cannot hang. Preview checks redraw the expected picture from the store
 * with drawFontPreview and compare every pixel's RGB. Further tests cover redraw counting, theme
 * colours, help-file errors reported through an injected opener, and the shift applied by font
 * options.
 */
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
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

#include "font-editor/accessories/font_preview_window.h"
#include "font-editor/accessories/glyph_picker.h"
#include "font-editor/accessories/theme.h"
#include "font-editor/dialogs/font_new_dialog.h"
#include "font-editor/accessories/core/font_preview_layout.h"
#include "font-editor/editing/ui/grid_panel.h"

using namespace font_editor;
using editing::TfrmMain;
namespace fs = std::filesystem;

namespace {

const QString kFont = editing::kSpecimenFont;

// Maps a code to a point in the picker's 16-column grid. For code 65 ('A'): column 65%16=1 and row
// 65/16=4, so the point is (1*19+14, 4*24+20) = (33, 116).
QPoint cellCentre(int code) { return QPoint((code % 16) * 19 + 14, (code / 16) * 24 + 20); }

// The picker, preview and new font dialog as the main window starts them.
class MainWindowAccessoriesTest : public editing::MainWindowTestBase {
protected:
    void SetUp() override {
        editing::MainWindowTestBase::SetUp();
    }
    // Runs `act` inside the modal dialog the click opens; closes it if `act` did not.
    void whileModal(QDialog* dialog, int tag, std::function<void()> act) {
        // With the dialog as context, the callback runs inside the modal loop the click starts. If
        // the dialog never became visible, it does nothing.
        QTimer::singleShot(0, dialog, [dialog, act] {
            if (!dialog->isVisible())
                return;
            act();
            // Closing a dialog still left open ends its modal loop, so sbClick returns.
            if (dialog->isVisible())
                dialog->close();
        });
        // The click comes last, so the queued callback is already waiting when the dialog starts.
        window->sbClick(tag);
    }

};

TEST_F(MainWindowAccessoriesTest, WindowsAreCreatedOnceWithTheMainWindow) {
    ASSERT_NE(window->frmSelect, nullptr);
    ASSERT_NE(window->frmView, nullptr);
    ASSERT_NE(window->frmFontNew, nullptr);
    // Both windows belong to the main window, and the preview stays hidden until asked for.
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
    // The values are read while the dialog is open, so they are the defaults it offers, not the
    // results.
    EXPECT_EQ(shownName, "New");
    EXPECT_EQ(shownFirst, "0x20");
    EXPECT_EQ(shownLast, "0xFF");
    EXPECT_EQ(window->store().font.name, "Mine");
    EXPECT_EQ(window->store().glyph(255).width, 5);
    EXPECT_EQ(window->store().glyph(255).yOffset, -7);
    EXPECT_EQ(window->windowTitle(), " Ferrow  Mine");
    EXPECT_TRUE(window->sbDot->isEnabled());
    // A new font has no file yet, so Save stays off until Save As.
    EXPECT_FALSE(window->sbSave->isEnabled());
    EXPECT_FALSE(window->editor().fileKnown());

    // Cancel changes nothing.
    whileModal(window->frmFontNew, button::New, [&] { window->frmFontNew->sbCancel->click(); });
    EXPECT_EQ(window->store().font.name, "Mine");
}

TEST_F(MainWindowAccessoriesTest, NewFontRunsWithoutItsDialogForTests) {
    // applyNewFont reads session().dialogFont directly, so the dialog is skipped. The last field,
    // 0 in the request, comes back as 12 in the store.
    window->session().dialogFont = {"Quick", 48, 57, 6, 10, 0};
    window->applyNewFont();
    EXPECT_EQ(window->store().font, (model::TGFXfont{"Quick", 48, 57, 6, 10, 12}));
    EXPECT_EQ(window->store().currentGlyph, 48);
    // The current glyph becomes the first code of the range, 48, shown in hex.
    EXPECT_EQ(window->lbHex->text(), "0x30");
}

TEST_F(MainWindowAccessoriesTest, PickButtonJumpsToThePickedGlyphWithinTheRange) {
    ASSERT_TRUE(window->openFile(kFont));
    bool refusedStayedOpen = false;
    int mode = -1;
    whileModal(window->frmSelect, button::ChooseGlyph, [&] {
        mode = window->session().pickerMode;
        // 0x10 and 0x80 lie outside the specimen's range 0x20..0x7E. The picker refuses both and
        // stays open.
        QTest::mouseClick(window->frmSelect, Qt::LeftButton, {}, cellCentre(0x10)); // below first
        QTest::mouseClick(window->frmSelect, Qt::LeftButton, {}, cellCentre(0x80)); // above last
        refusedStayedOpen = window->frmSelect->isVisible();
        // A click on 'A', inside the range, closes the picker and makes 'A' current.
        QTest::mouseClick(window->frmSelect, Qt::LeftButton, {}, cellCentre('A'));
    });
    EXPECT_EQ(mode, 2);
    EXPECT_TRUE(refusedStayedOpen);
    EXPECT_EQ(window->store().currentGlyph, 'A');
    EXPECT_EQ(window->lbHex->text(), "0x41");
    // The picker leaves the open font's first and last codes in dialogFont.
    EXPECT_EQ(window->session().dialogFont.first, 0x20);
    EXPECT_EQ(window->session().dialogFont.last, 0x7E);

    // Closing the picker keeps the glyph and its undo history.
    window->buttonByTag(button::Invert)->click(); // invert: one undo step
    ASSERT_TRUE(window->sbRestore->isEnabled());
    // Closing the picker without a pick changes neither the glyph nor its undo history.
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
    // The alpha byte is masked off on both sides, so only RGB is compared.
    const model::PlainImage expected = accessories::drawFontPreview(
        window->store(), layout, accessories::symbolInk(false).rgb() & 0xFFFFFFu,
        accessories::symbolPaper(false).rgb() & 0xFFFFFFu);
    // The loops stop at the first pixel that differs.
    bool same = true;
    for (int y = 0; y < shown.height() && same; ++y)
        for (int x = 0; x < shown.width() && same; ++x)
            same = (shown.pixel(x, y) & 0xFFFFFFu) == expected.pixel(x, y);
    EXPECT_TRUE(same);

    // A second click on an open preview opens no second window.
    window->sbClick(button::Preview); // already open: only brought to the front
    EXPECT_TRUE(window->frmView->isVisible());
}

// Whether the open preview shows the store as it is now, in the theme's colours.
bool previewShowsTheStore(TfrmMain& window, bool dark) {
    const accessories::FontPreviewLayout layout = accessories::fontPreviewLayout(window.store());
    const QImage shown = window.frmView->iFontView->pixmap().toImage();
    // A hidden or wrongly sized picture counts as not matching, so qWaitFor keeps polling until
    // the redraw has landed.
    if (window.frmView->iFontView->isHidden() || shown.size() != QSize(int(layout.imageWidth), int(layout.imageHeight)))
        return false;
    const model::PlainImage expected =
        accessories::drawFontPreview(window.store(), layout, accessories::symbolInk(dark).rgb() & 0xFFFFFFu,
                                     accessories::symbolPaper(dark).rgb() & 0xFFFFFFu);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if ((shown.pixel(x, y) & 0xFFFFFFu) != expected.pixel(x, y))
                return false;
    return true;
}

// The preview stays open while the font changes under it and shows each change.
TEST_F(MainWindowAccessoriesTest, AnOpenPreviewFollowsEditsOpenedFontsAndNewFonts) {
    ASSERT_TRUE(window->openFile(kFont));
    window->sbClick(button::NextGlyph); // '!', a glyph with pixels
    window->sbClick(button::Preview);
    ASSERT_TRUE(previewShowsTheStore(*window, false));
    const QImage opened = window->frmView->iFontView->pixmap().toImage();

    // A stroke with the pencil where '!' has paper: on the canvas until the preview packs it.
    window->buttonByTag(button::Dot)->click();
    const auto& g = window->editor().geometry();
    const model::GlyphRecord& shown = window->store().current();
    // The centre of the cell in the last column and second-to-last row, which the test relies on
    // being paper in '!'.
    const QPoint cell(g.originX + (shown.width - 1) * g.cellSize + g.cellSize / 2,
                      g.originY + (shown.height - 2) * g.cellSize + g.cellSize / 2);
    QTest::mousePress(window->pnMainImg, Qt::LeftButton, {}, cell);
    QTest::mouseRelease(window->pnMainImg, Qt::LeftButton, {}, cell);
    // The preview changes only after the stroke, so the test waits for the picture to change
    // before comparing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->frmView->iFontView->pixmap().toImage() != opened; }));
    EXPECT_TRUE(previewShowsTheStore(*window, false));

    const QImage drawn = window->frmView->iFontView->pixmap().toImage();
    window->sbClick(button::Invert); // an operation on the whole glyph
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->frmView->iFontView->pixmap().toImage() != drawn; }));
    EXPECT_TRUE(previewShowsTheStore(*window, false));

    // Clearing the modified flag lets openFile go ahead without asking about unsaved changes.
    window->editor().setModified(false); // no question before the next font
    const QString tiny = QString(TEST_DATA_DIR) + "/headers/tiny.h";
    ASSERT_TRUE(window->openFile(tiny));
    ASSERT_TRUE(QTest::qWaitFor([&] { return previewShowsTheStore(*window, false); }));
    EXPECT_EQ(window->frmView->iFontView->width(), int(accessories::fontPreviewLayout(window->store()).imageWidth));

    // The fields are set as the new-font dialog leaves them after OK.
    window->session().dialogFont = {"Fresh", 0x30, 0x39, 5, 8, 0}; // New, as after OK
    window->applyNewFont();
    ASSERT_TRUE(QTest::qWaitFor([&] { return previewShowsTheStore(*window, false); }));
    EXPECT_TRUE(window->frmView->isVisible()) << "never closed and opened again";
}

TEST_F(MainWindowAccessoriesTest, ThePreviewDrawsOnlyWhatChangesAndOnlyWhileOpen) {
    ASSERT_TRUE(window->openFile(kFont));
    window->sbClick(button::NextGlyph); // '!', a glyph with pixels
    window->sbClick(button::Preview);
    // pictureChanges counts redraws. The later checks count from this value.
    const int first = window->frmView->pictureChanges();

    // Changes within one turn of the event loop are drawn once.
    for (int i = 0; i < 9; ++i)
        window->sbClick(button::Invert);
    // Nine inversions leave the glyph inverted, so the picture must change.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->frmView->pictureChanges() > first; }));
    // Waiting three redraw intervals gives any extra redraw time to show up before the count is
    // checked.
    QTest::qWait(3 * accessories::TfrmView::kRedrawIntervalMs);
    EXPECT_EQ(window->frmView->pictureChanges(), first + 1);
    EXPECT_TRUE(previewShowsTheStore(*window, false));

    // Moving to another glyph changes nothing the preview shows.
    window->sbClick(button::NextGlyph);
    // Next then Previous only moves between glyphs, which changes nothing in the picture.
    window->sbClick(button::PreviousGlyph);
    QTest::qWait(3 * accessories::TfrmView::kRedrawIntervalMs);
    EXPECT_EQ(window->frmView->pictureChanges(), first + 1);

    // A closed preview draws nothing until it is opened again, and then the font as it is.
    window->frmView->close();
    // An edit made while the preview is closed must not be drawn.
    window->sbClick(button::Invert);
    QTest::qWait(3 * accessories::TfrmView::kRedrawIntervalMs);
    EXPECT_EQ(window->frmView->pictureChanges(), first + 1);
    window->sbClick(button::Preview);
    // Reopening redraws at once, so the check needs no wait.
    EXPECT_TRUE(previewShowsTheStore(*window, false));
}

// After a theme switch the picture and the box around it take the theme's paper, and the
// picture sits inside the box.
TEST_F(MainWindowAccessoriesTest, AnOpenPreviewFollowsTheTheme) {
    ASSERT_TRUE(window->openFile(kFont));
    window->sbClick(button::Preview);
    // Each click on the theme button switches the theme, first to dark and then back to light. The
    // checked state must follow.
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        window->sbTheme->click();
        ASSERT_EQ(window->sbTheme->isChecked(), dark);
        ASSERT_TRUE(QTest::qWaitFor([&] { return previewShowsTheStore(*window, dark); }));
        EXPECT_EQ(window->frmView->stbBox->viewport()->palette().color(QPalette::Window),
                  accessories::symbolPaper(dark));
        const QRect picture = window->frmView->iFontView->geometry();
        const QRect box(QPoint(0, 0), window->frmView->stbBox->viewport()->size());
        // A picture wider than the box may scroll. Otherwise it must lie wholly inside the box.
        EXPECT_TRUE(picture.width() > box.width() || box.contains(picture))
            << "picture " << picture.x() << "," << picture.y() << " " << picture.width() << "x" << picture.height();
    }
}

// F1 when no browser takes the help file: the message window says so and names the file.
TEST_F(MainWindowAccessoriesTest, HelpThatCannotBeOpenedIsReportedInTheMessageWindow) {
    // A real help file exists under the test directory, so only the opener's answer decides the
    // outcome.
    const std::filesystem::path help = m_dir / "help" / "Ferrow.html";
    std::filesystem::create_directories(help.parent_path());
    std::ofstream(help) << "<html></html>\n";
    window->setHelpFile(help);
    const QString file = QString::fromStdString(help.string());

    struct Case {
        const char* name;
        bool opens;
        bool later; // the opener answers from the event loop, as a launcher that ends does
    };
    for (const Case& c : {Case{"fails at once", false, false}, Case{"fails later", false, true},
                          Case{"opens", true, false}, Case{"opens later", true, true}}) {
        SCOPED_TRACE(c.name);
        QString asked;
        // The fake opener records the file it was asked for and answers either at once or from the
        // event loop.
        window->setHelpOpener([&](const QString& f, std::function<void(bool)> done) {
            asked = f;
            if (c.later)
                QTimer::singleShot(0, window.get(), [done, c] { done(c.opens); });
            else
                done(c.opens);
        });
        // The message text from before F1 lets the cases that open show that no new message was
        // written.
        const QString before = window->lastErrorText();
        QTest::keyClick(window.get(), Qt::Key_F1);
        // One turn of the event loop delivers a deferred answer before the checks.
        QCoreApplication::processEvents(); // an answer from the event loop
        EXPECT_EQ(asked, file);
        if (c.opens) {
            EXPECT_EQ(window->lastErrorText(), before);
        } else {
            EXPECT_TRUE(window->lastErrorText().contains(file)) << window->lastErrorText().toStdString();
            EXPECT_TRUE(window->lastErrorText().contains("No browser")) << window->lastErrorText().toStdString();
        }
    }

    // Without the help file the opener is not asked and the message names the missing page.
    bool askedAtAll = false;
    window->setHelpOpener([&](const QString&, std::function<void(bool)> done) {
        askedAtAll = true;
        done(true);
    });
    // With no help file set, the opener is never called, and the message names the page it looked
    // for.
    window->setHelpFile(std::nullopt);
    window->sbClick(button::Help);
    EXPECT_FALSE(askedAtAll);
    EXPECT_TRUE(window->lastErrorText().contains("help/Ferrow.html")) << window->lastErrorText().toStdString();
}

TEST_F(MainWindowAccessoriesTest, FontOptionsShiftTheFontAndKeepItsGlyphs) {
    ASSERT_TRUE(window->openFile(kFont));
    const int ascent = window->store().ascent;
    const int yOffsetA = window->store().glyph('A').yOffset;
    QString ascentShown;
    whileModal(window->frmFontNew, button::FontOptions, [&] {
        // Font options fill edW with the font's ascent.
        ascentShown = window->frmFontNew->edW->text();
        window->frmFontNew->edN->setText("Shifted");
        window->frmFontNew->edH->setValue(2);
        QTest::mouseClick(window->frmFontNew->sbOK, Qt::LeftButton);
    });
    EXPECT_EQ(ascentShown, QString::number(ascent));
    // A value of 2 in edH lowers the ascent by 2 and raises each glyph's yOffset by 2, as 'A'
    // shows. The glyphs themselves are kept.
    EXPECT_EQ(window->store().ascent, ascent - 2);
    EXPECT_EQ(window->store().glyph('A').yOffset, yOffsetA + 2);
    EXPECT_EQ(window->store().font.name, "Shifted");
    EXPECT_EQ(window->windowTitle(), " Ferrow  Shifted");
    // The shift marks the font as modified.
    EXPECT_TRUE(window->editor().modified());
}

} // namespace
