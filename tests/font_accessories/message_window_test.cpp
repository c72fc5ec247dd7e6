/*
 * Tests the modal message window: showError shows a text under the "Error" title with OK focused,
 * showMessage shows it again, and askClose asks whether to save, adding a No button. Each test
 * queues its check with whenShown before making the blocking call, so the check runs inside the
 * modal loop and must close the window. Seen records what was visible at that moment. It also
 * checks the fixed sizes and the centring on a parent.
 */
#include "font-editor/accessories/message_window.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using font_editor::accessories::TfrmMsg;
using font_editor::model::LanguageTexts;

namespace {

// Key 0 is the title, 9 the close question and 10 the label of the No button.
const LanguageTexts kTexts = LanguageTexts::fromText("[Error]\n"
                                                     "0=Error\n"
                                                     "9=Save the font before closing?\n"
                                                     "10=No\n");

// Runs `act` once the modal window is up; `act` must close it.
void whenShown(TfrmMsg& window, std::function<void()> act) {
    // The zero-delay timer fires inside the modal loop of the call that follows; act is captured
    // by value because whenShown returns before it runs.
    QTimer::singleShot(0, &window, [&window, act] {
        ASSERT_TRUE(window.isVisible());
        act();
    });
}

struct Seen {
    QString title, text;
    bool noVisible = true;
    // Filled while the window is up, because once closed its buttons are hidden and focus is gone.
    bool okHasFocus = false;
};

Seen look(const TfrmMsg& window) {
    return {window.windowTitle(), window.lbErr->text(), window.sbNo->isVisible(),
            window.focusWidget() == window.sbOK};
}

TEST(MessageWindow, ShowsTheErrorTextUnderItsTitleWithOkFocused) {
    TfrmMsg window(kTexts);
    EXPECT_EQ(window.size(), QSize(232, 113));
    EXPECT_EQ(window.lbErr->size(), QSize(217, 73));
    EXPECT_TRUE(window.lbErr->wordWrap());

    Seen seen;
    whenShown(window, [&] {
        seen = look(window);
        QTest::mouseClick(window.sbOK, Qt::LeftButton);
    });
    window.showError("Cannot open tiny.h");
    EXPECT_EQ(seen.title, "Error");
    EXPECT_EQ(seen.text, "Cannot open tiny.h");
    EXPECT_FALSE(seen.noVisible);
    EXPECT_TRUE(seen.okHasFocus);
    EXPECT_FALSE(window.isVisible());
}

TEST(MessageWindow, KeepsTheLastTextUntilANewOneIsSet) {
    TfrmMsg window(kTexts);
    QStringList shown;
    auto showAndRecord = [&](const std::function<void()>& show) {
        whenShown(window, [&] {
            shown << window.lbErr->text();
            QTest::keyClick(window.sbOK, Qt::Key_Return);
        });
        show();
    };
    showAndRecord([&] { window.showError("first"); });
    showAndRecord([&] { window.showError("second"); });
    // Without an argument the window shows the last text again.
    showAndRecord([&] { window.showMessage(); });
    EXPECT_EQ(shown, (QStringList{"first", "second", "second"}));
}

TEST(MessageWindow, WithoutTheLanguageTextsTheTitleIsOneSpace) {
    TfrmMsg window{LanguageTexts{}};
    QString title;
    whenShown(window, [&] {
        title = window.windowTitle();
        window.sbOK->click();
    });
    window.showError("x");
    // Empty texts leave no title, and a single space is used in its place.
    EXPECT_EQ(title, " ");
}

TEST(MessageWindow, CloseQuestionAnswers) {
    struct Case {
        const char* how;
        std::function<void(TfrmMsg&)> answer;
        TfrmMsg::Answer expected;
    };
    const Case cases[] = {
        {"click No", [](TfrmMsg& w) { QTest::mouseClick(w.sbNo, Qt::LeftButton); }, TfrmMsg::No},
        {"click OK", [](TfrmMsg& w) { QTest::mouseClick(w.sbOK, Qt::LeftButton); }, TfrmMsg::OK},
        {"Enter", [](TfrmMsg& w) { QTest::keyClick(w.focusWidget(), Qt::Key_Return); }, TfrmMsg::OK},
        // Dismissing the question must not lose the font: it counts as OK (Save As).
        {"Escape", [](TfrmMsg& w) { QTest::keyClick(&w, Qt::Key_Escape); }, TfrmMsg::OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TfrmMsg window(kTexts);
        Seen seen;
        int okLeft = -1;
        whenShown(window, [&] {
            seen = look(window);
            // With No shown, OK sits at x = 120, clear of No.
            okLeft = window.sbOK->x();
            c.answer(window);
        });
        EXPECT_EQ(window.askClose(), c.expected);
        EXPECT_EQ(seen.text, "Save the font before closing?");
        EXPECT_TRUE(seen.noVisible);
        EXPECT_TRUE(seen.okHasFocus);
        EXPECT_EQ(okLeft, 120);
        EXPECT_EQ(window.sbNo->text(), "No");
        EXPECT_FALSE(window.sbOK->geometry().intersects(window.sbNo->geometry()));
    }
}

TEST(MessageWindow, OpensCentredOnTheGivenWindow) {
    QWidget main;
    main.setGeometry(300, 200, 525, 515);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    TfrmMsg window(kTexts, &main);
    QPoint centre, mainCentre;
    whenShown(window, [&] {
        centre = window.geometry().center();
        mainCentre = main.frameGeometry().center();
        window.sbOK->click();
    });
    window.showError("x", &main);
    // The window frame may shift the client area by its margins, a few pixels.
    EXPECT_LE((centre - mainCentre).manhattanLength(), 6);
}

} // namespace
