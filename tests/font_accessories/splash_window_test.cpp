/*
 * Tests the splash window by driving it as the program does. `programSplash` builds it with the
 * program's settings. Each test then calls `start()` and `tick()` by hand, or lets the widget's
 * own timer run. It checks visibility, window flags, the alpha of the painted picture, the
 * `requestSplashFadeOut` helper and self-deletion. Tests that never let the splash end delete it
 * through the `QPointer`. Deferred deletions are flushed with `deletePending`, so the pointer
 * reads null afterwards.
 */
#include "font-editor/accessories/splash_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using font_editor::accessories::requestSplashFadeOut;
using font_editor::accessories::splashLogo;
using font_editor::accessories::TAnimationSplashForm;

namespace {

void deletePending() {
    // Delivers only the `DeferredDelete` events already posted, so an object queued with
    // `deleteLater` is destroyed now without running a full event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The splash as the program starts it.
QPointer<TAnimationSplashForm> programSplash() {
    auto* splash = new TAnimationSplashForm();
    splash->setStayOnTop(true);
    splash->setShowInTaskbar(false);
    // With a fade step of 5, the first tick gives frame alpha 5, which the visibility test checks.
    splash->setFadeStep(5);
    splash->setTickInterval(15);
    return splash;
}

TEST(SplashWindow, LogoIsCompiledInWithTransparency) {
    const QImage logo = splashLogo();
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(230, 125));
    EXPECT_TRUE(logo.hasAlphaChannel());
    // Both corners must be fully transparent and the centre nearly opaque, so the alpha channel
    // must survive and not be flattened onto a background.
    EXPECT_EQ(qAlpha(logo.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(logo.pixel(229, 124)), 0);
    EXPECT_GT(qAlpha(logo.pixel(115, 60)), 200);
}

TEST(SplashWindow, ShowsAfterTheFirstTickCentredTopmostAndWithoutTaskbarButton) {
    QPointer<TAnimationSplashForm> splash = programSplash();
    splash->start();
    // `start()` alone shows nothing; the window appears only on the first tick.
    EXPECT_FALSE(splash->isVisible());

    splash->tick();
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->frameAlpha(), 5);
    EXPECT_EQ(splash->windowType(), Qt::SplashScreen);
    EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(splash->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(splash->size(), QSize(230, 125));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Centring uses integer halves, 230/2 = 115 and 125/2 = 62. On an area of 1920x1080 at (0,0)
    // the splash sits at (845, 478).
    EXPECT_EQ(splash->pos(), QPoint(area.x() + area.width() / 2 - 115, area.y() + area.height() / 2 - 62));
    // The `QPointer` does not own the widget, so it is deleted explicitly through `data()`.
    delete splash.data();
}

TEST(SplashWindow, ShowInTaskbarMakesAnOrdinaryFramelessWindow) {
    TAnimationSplashForm splash;
    // The splash lives on the stack here, so delete-on-close is switched off to keep a close from
    // deleting it.
    splash.setAttribute(Qt::WA_DeleteOnClose, false);
    splash.setShowInTaskbar(true);
    splash.start();
    EXPECT_EQ(splash.windowType(), Qt::Window);
    EXPECT_FALSE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
}

// The picture is painted with the frame's alpha over a transparent window.
TEST(SplashWindow, PaintsThePictureWithTheFrameAlpha) {
    const QImage logo = splashLogo().convertToFormat(QImage::Format_ARGB32);
    const int logoAlpha = qAlpha(logo.pixel(115, 60));
    for (int step : {5, 255}) {
        SCOPED_TRACE(step);
        QPointer<TAnimationSplashForm> splash = programSplash();
        splash->setFadeStep(step);
        splash->start();
        splash->tick();
        const QImage frame = splash->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(qAlpha(frame.pixel(0, 0)), 0);
        // The expected centre alpha is the logo's alpha scaled by frameAlpha/255. For example,
        // logo alpha 240 at frame alpha 5 gives 1200/255 = 4 in integer division. The tolerance of
        // 2 covers rounding while painting.
        EXPECT_NEAR(qAlpha(frame.pixel(115, 60)), logoAlpha * splash->frameAlpha() / 255, 2);
        delete splash.data();
    }
}

TEST(SplashWindow, DeletesItselfAfterTheFadeOutAndActivatesTheMainWindow) {
    QWidget main, other;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QPointer<TAnimationSplashForm> splash = programSplash();
    splash->setFadeStep(100);
    // Step 100 reaches full alpha in three ticks (100, 200, then the capped 255), and the 1 ms
    // interval keeps the run short.
    splash->setTickInterval(1);
    splash->setMainWindow(&main);
    splash->start();
    // The pointer is tested first because the widget may delete itself while the loop waits.
    while (splash && !splash->ticks().fadedIn())
        QTest::qWait(1);
    ASSERT_TRUE(splash && splash->isVisible());
    // The helper answers true only while the splash is alive and not ended. It refuses once the
    // splash is gone.
    EXPECT_TRUE(requestSplashFadeOut(splash, 2, true));

    // Waits for the end of the animation, however slow the machine; not a speed check.
    QElapsedTimer waited;
    waited.start();
    while (splash && waited.elapsed() < 30000)
        QTest::qWait(5);
    EXPECT_TRUE(splash.isNull());
    // After deleting itself, the splash must leave the main window active, even though another
    // window held focus before.
    EXPECT_TRUE(main.isActiveWindow());
    EXPECT_FALSE(requestSplashFadeOut(splash, 20, true));
}

// After Alt+F4 the splash is gone at once; the program's later fade-out request and any
// timer tick still on its way leave it alone.
TEST(SplashWindow, CloseCommandEndsItAndALaterRequestIsHarmless) {
    QPointer<TAnimationSplashForm> splash = programSplash();
    splash->start();
    splash->tick();
    QTest::keyClick(splash.data(), Qt::Key_F4, Qt::AltModifier);
    // Alt+F4 ends and hides the splash at once, but its deletion is deferred, so the pointer is
    // still set.
    ASSERT_FALSE(splash.isNull()); // deleted later, by the event loop
    EXPECT_TRUE(splash->hasEnded());
    EXPECT_FALSE(splash->isVisible());
    EXPECT_FALSE(requestSplashFadeOut(splash, 20, true));
    // The refused request leaves no pending fade-out behind in the tick state.
    EXPECT_FALSE(splash->ticks().fadeOutRequested());
    splash->tick();
    // A tick after the end is ignored: the count stays at the single tick made before Alt+F4.
    EXPECT_EQ(splash->ticks().tickCount(), 1);

    deletePending();
    EXPECT_TRUE(splash.isNull());
    EXPECT_FALSE(requestSplashFadeOut(splash, 20, true));
}

TEST(SplashWindow, OtherKeysDoNotCloseIt) {
    QPointer<TAnimationSplashForm> splash = programSplash();
    splash->start();
    splash->tick();
    QTest::keyClick(splash.data(), Qt::Key_F4);
    QTest::keyClick(splash.data(), Qt::Key_Escape);
    EXPECT_FALSE(splash->hasEnded());
    delete splash.data();
}

TEST(SplashWindow, WithoutAPictureItEndsAtOnceShowingNothing) {
    // An empty `QImage` as the picture makes `start()` end the splash at once without showing it.
    // Deletion still waits for the deferred-delete events.
    QPointer<TAnimationSplashForm> splash = new TAnimationSplashForm(QImage());
    splash->start();
    EXPECT_TRUE(splash->hasEnded());
    EXPECT_FALSE(splash->isVisible());
    deletePending();
    EXPECT_TRUE(splash.isNull());
}

} // namespace
