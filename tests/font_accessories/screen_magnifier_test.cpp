/*
 * Tests the screen magnifier: a frameless window that stays on top, with a zoom of 2, 3 or 4
 * chosen from its context menu. showAt places it, and refresh() grabs the screen and repaints;
 * both must work even on a platform with no real screen. Close in the menu hides the window and
 * emits closed once.
 */
#include "font-editor/accessories/screen_magnifier.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

#include <gtest/gtest.h>

using font_editor::accessories::ScreenMagnifier;

namespace {

// Finds a context-menu action by its text, or returns nullptr if there is none.
QAction* action(const ScreenMagnifier& magnifier, const QString& text) {
    for (QAction* a : magnifier.menu()->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

TEST(ScreenMagnifier, IsASmallTopmostWindowWithoutFrame) {
    ScreenMagnifier magnifier;
    EXPECT_EQ(magnifier.size(), QSize(261, 264));
    EXPECT_TRUE(magnifier.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(magnifier.windowFlags() & Qt::FramelessWindowHint);
}

// The offscreen platform has no real screen contents; the window must keep working.
TEST(ScreenMagnifier, ShowsGrabsAndPaintsAtEveryZoomWithoutARealScreen) {
    ScreenMagnifier magnifier;
    magnifier.showAt({100, 50});
    EXPECT_TRUE(magnifier.isVisible());
    EXPECT_EQ(magnifier.pos(), QPoint(100, 50));
    for (int zoom : {2, 3, 4}) {
        magnifier.setZoom(zoom);
        magnifier.refresh();
        EXPECT_FALSE(magnifier.grab().isNull());
    }
    magnifier.hide();
    // refresh() is also called while the window is hidden.
    magnifier.refresh();
}

TEST(ScreenMagnifier, ContextMenuChoosesTheZoomAndCloses) {
    ScreenMagnifier magnifier;
    ASSERT_NE(action(magnifier, "x2"), nullptr);
    ASSERT_NE(action(magnifier, "x3"), nullptr);
    ASSERT_NE(action(magnifier, "x4"), nullptr);
    ASSERT_NE(action(magnifier, "&Close"), nullptr);
    EXPECT_EQ(magnifier.zoom(), 2);
    EXPECT_TRUE(action(magnifier, "x2")->isChecked());

    action(magnifier, "x4")->trigger();
    EXPECT_EQ(magnifier.zoom(), 4);
    EXPECT_TRUE(action(magnifier, "x4")->isChecked());
    EXPECT_FALSE(action(magnifier, "x2")->isChecked());
    // Only 2, 3 and 4 are zooms, so 5 is ignored and 4 stays in effect.
    magnifier.setZoom(5);
    EXPECT_EQ(magnifier.zoom(), 4);

    magnifier.showAt({0, 0});
    // Counts emissions of closed from this point on.
    QSignalSpy closed(&magnifier, &ScreenMagnifier::closed);
    action(magnifier, "&Close")->trigger();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(magnifier.isVisible());
}

} // namespace
