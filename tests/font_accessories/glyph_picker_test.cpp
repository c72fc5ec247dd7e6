/*
 * Tests the modal glyph picker, a 16-column grid of codes with cells 19 pixels wide and 24 high.
 * Session.pickerMode chooses the title and which codes are pickable: in mode 0 codes above the
 * last bound are refused, and in mode 2 only codes from first to last are pickable. pick() runs
 * the modal loop and returns true only when a pickable code is left-clicked; that code is then
 * stored in session.pickedCode, and hovering also updates it. The fixture drives the open picker
 * through pickWith, using a zero-delay timer.
 */
#include "font-editor/accessories/glyph_picker.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "font-editor/model/classic_font_table.h"

using font_editor::accessories::TfrmSelect;
using font_editor::import::ImportSession;
using font_editor::model::LanguageTexts;

namespace {

// Keys 19 to 21 are the titles for modes 0 to 2.
const LanguageTexts kTexts = LanguageTexts::fromText("[Component]\n"
                                                     "19=Choose the first code\n"
                                                     "20=Choose the last code\n"
                                                     "21=Choose a glyph\n");

// The middle of a code's cell in client pixels.
QPoint cellCentre(int code) { return QPoint((code % 16) * 19 + 14, (code / 16) * 24 + 20); }

class GlyphPickerTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so session already exists when the picker is
    // given it.
    GlyphPickerTest() : picker(kTexts, font_editor::model::builtinClassicFontTable(), session) {}

    // Runs `act` once the modal picker is up; `act` must close it (or let the test fail).
    bool pickWith(std::function<void()> act) {
        // Fires once pick() has entered its modal loop; if act leaves the picker open, it is
        // closed and flagged so that pick() returns and the test can report it instead of hanging.
        QTimer::singleShot(0, &picker, [this, act] {
            if (!picker.isVisible())
                return;
            act();
            if (picker.isVisible()) {
                stayedOpen = true;
                picker.close();
            }
        });
        return picker.pick();
    }
    // For code 0x41 the click lands at column 1, row 4: (1 * 19 + 14, 4 * 24 + 20) = (33, 116).
    void click(int code, Qt::MouseButton button = Qt::LeftButton) { QTest::mouseClick(&picker, button, {}, cellCentre(code)); }

    ImportSession session;
    TfrmSelect picker;
    bool stayedOpen = false;
};

TEST_F(GlyphPickerTest, HasAFixedClientAreaAndATitleByMode) {
    EXPECT_EQ(picker.size(), QSize(312, 395));
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(picker.minimumSize(), picker.maximumSize());
    const char* titles[] = {"Choose the first code", "Choose the last code", "Choose a glyph"};
    for (int mode = 0; mode <= 2; ++mode) {
        session.pickerMode = mode;
        QString title;
        pickWith([&] {
            title = picker.windowTitle();
            picker.close();
        });
        EXPECT_EQ(title, titles[mode]);
    }
}

TEST_F(GlyphPickerTest, ClickOnAPickableCodeClosesWithItAndOthersDoNothing) {
    session.pickerMode = 0;
    session.dialogFont.last = 0x7E;
    bool openAfterRefusedClicks = false;
    const bool picked = pickWith([&] {
        // With last at 0x7E, codes 0x7F and 0xFF are refused in mode 0, as are a right click and a
        // click outside the grid.
        click(0x7F);
        click(0xFF);
        click(0x41, Qt::RightButton);
        QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(2, 2)); // outside the grid
        openAfterRefusedClicks = picker.isVisible();
        click(0x41);
    });
    EXPECT_TRUE(openAfterRefusedClicks);
    EXPECT_FALSE(stayedOpen);
    EXPECT_TRUE(picked);
    EXPECT_EQ(session.pickedCode, 0x41);
    // The picker never changes the bounds.
    EXPECT_EQ(session.dialogFont.first, 32);
    EXPECT_EQ(session.dialogFont.last, 0x7E);
}

TEST_F(GlyphPickerTest, ModeTwoKeepsToTheRange) {
    session.pickerMode = 2;
    session.dialogFont.first = 32;
    session.dialogFont.last = 126;
    const bool picked = pickWith([&] {
        // 31 and 127 lie just outside 32..126, while 126 is the inclusive top of the range.
        click(31);
        click(127);
        click(126);
    });
    EXPECT_TRUE(picked);
    EXPECT_EQ(session.pickedCode, 126);
}

TEST_F(GlyphPickerTest, CloseButtonCancelsAndTheCallersValueStays) {
    session.pickerMode = 1;
    session.dialogFont.first = 0x30;
    const bool picked = pickWith([&] {
        // Hovering in mode 1 changes neither bound, and closing without a click makes pick()
        // return false.
        QTest::mouseMove(&picker, cellCentre(0x55));
        picker.close();
    });
    EXPECT_FALSE(picked);
    EXPECT_EQ(session.dialogFont.first, 0x30);
}

TEST_F(GlyphPickerTest, MovingShowsTheHandOverPickableCodesAndFollowsThePickedCode) {
    session.pickerMode = 0;
    session.dialogFont.last = 0x7E;
    Qt::CursorShape overPickable{}, overRefused{}, outside{};
    std::uint8_t followed = 0;
    pickWith([&] {
        QTest::mouseMove(&picker, cellCentre(0x41));
        overPickable = picker.cursor().shape();
        followed = session.pickedCode;
        // 0x90 is above last, so it gets the ordinary arrow; the point (310, 2) lies outside the
        // grid.
        QTest::mouseMove(&picker, cellCentre(0x90));
        overRefused = picker.cursor().shape();
        QTest::mouseMove(&picker, QPoint(310, 2));
        outside = picker.cursor().shape();
        picker.close();
    });
    EXPECT_EQ(overPickable, Qt::PointingHandCursor);
    EXPECT_EQ(followed, 0x41);
    EXPECT_EQ(overRefused, Qt::ArrowCursor);
    EXPECT_EQ(outside, Qt::ArrowCursor);
}

TEST_F(GlyphPickerTest, PaintsRefusedSymbolsInMutedRedAndLinesInGrey) {
    session.pickerMode = 0;
    session.dialogFont.last = 0x7E;
    picker.setSymbolInk(QColor(0x10, 0x20, 0x30));
    const QImage grid = picker.gridImage();
    // Collects the visible colours in a 10 x 16 area inside a code's cell, where its symbol is
    // drawn, ignoring transparent pixels.
    auto coloursIn = [&](int code) {
        QSet<QRgb> seen;
        for (int y = (code / 16) * 24 + 13; y < (code / 16) * 24 + 29; ++y)
            for (int x = (code % 16) * 19 + 9; x < (code % 16) * 19 + 19; ++x)
                if (qAlpha(grid.pixel(x, y)) != 0)
                    seen.insert(grid.pixel(x, y) & 0xFFFFFFu);
        return seen;
    };
    EXPECT_EQ(coloursIn(0x41), QSet<QRgb>{0x102030u});
    // 0xC4 is above last, so it is refused and drawn in muted red rather than the ink.
    EXPECT_EQ(coloursIn(0xC4), QSet<QRgb>{0xCC7777u});
    // (4, 200) lies on a grid line; (200, 2) above the grid stays transparent.
    EXPECT_EQ(grid.pixel(4, 200) & 0xFFFFFFu, 0x808080u);
    EXPECT_EQ(qAlpha(grid.pixel(200, 2)), 0);
}

} // namespace

namespace {

TEST_F(GlyphPickerTest, WithAFontItFramesTheCodeUnderTheMouseAndNamesIt) {
    auto font = std::make_unique<font_editor::model::FontStore>();
    font->font.first = 0x41;
    font->font.last = 0x5A;
    session.pickerMode = 2;
    session.dialogFont = font->font;
    picker.setFont(font.get());
    // Giving the picker a font adds an 18-pixel strip below the grid for the code line.
    EXPECT_EQ(picker.size(), QSize(312, 395 + 18));
    int hovered = -2;
    QImage framed, plain;
    pickWith([&] {
        plain = picker.grab().toImage();
        QTest::mouseMove(&picker, cellCentre(0x42));
        hovered = picker.hoveredCode();
        framed = picker.grab().toImage();
        picker.close();
    });
    EXPECT_EQ(hovered, 0x42);
    // The frame runs along the inside of the cell's grid lines; the code line fills in.
    const int left = 2 * 19 + 5, top = 4 * 24 + 9;
    EXPECT_NE(framed.pixel(left + 9, top), plain.pixel(left + 9, top));
    int changedBelow = 0;
    for (int y = 395; y < 395 + 18; ++y)
        for (int x = 0; x < 312; ++x)
            changedBelow += framed.pixel(x, y) != plain.pixel(x, y);
    // More than 20 pixels change in the bottom strip, showing that the hovered code was written
    // there.
    EXPECT_GT(changedBelow, 20);
    picker.setFont(nullptr);
    EXPECT_EQ(picker.size(), QSize(312, 395)) << "the dialogs' picker keeps its size";
}

} // namespace
