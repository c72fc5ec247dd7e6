/*
 * Tests `SplashTicks`, the timer-free state behind the splash. `start()` resets it, and each
 * `tick()` returns a Frame saying whether to draw, at what alpha, and whether to close.
 * `requestFadeOut` takes a hold length and a close-at-end flag. The phases run as fade-in by the
 * fade step up to the maximum alpha, a hold at the alpha reached, a fade-out to 0, and then one
 * closing frame.
 */
#include "font-editor/accessories/core/splash_ticks.h"

#include <gtest/gtest.h>

namespace font_editor::accessories {
namespace {

// Ticks until the splash has reached full alpha; returns how many ticks that took.
int fadeIn(SplashTicks& ticks) {
    int count = 0;
    // The cap of 1000 ends the loop if alpha never reaches the maximum, so the test fails on the
    // count instead of hanging.
    while (ticks.alpha() < ticks.maximumAlpha() && count < 1000) {
        EXPECT_TRUE(ticks.tick().draw);
        ++count;
    }
    return count;
}

TEST(SplashTicks, ProgramSettingsFadeInHoldFadeOutAndClose) {
    SplashTicks ticks;
    ticks.setFadeStep(5);
    ticks.start();

    const SplashTicks::Frame first = ticks.tick();
    EXPECT_TRUE(first.draw);
    EXPECT_EQ(first.alpha, 5);
    // With step 5, alpha runs 5..255 in 51 ticks: the first tick plus the 50 counted by `fadeIn`.
    EXPECT_EQ(fadeIn(ticks) + 1, 51);
    EXPECT_FALSE(ticks.fadedIn());
    // Full alpha is noticed one tick later, and the frame is still drawn.
    SplashTicks::Frame frame = ticks.tick();
    EXPECT_TRUE(ticks.fadedIn());
    EXPECT_TRUE(frame.draw);
    EXPECT_EQ(frame.alpha, 255);
    EXPECT_EQ(ticks.tickCount(), 52);

    // A hold of 20 yields 21 ticks at full alpha, one more than the number passed.
    ticks.requestFadeOut(20, true);
    for (int i = 0; i < 21; ++i) {
        frame = ticks.tick();
        ASSERT_TRUE(frame.draw) << "hold tick " << i;
        EXPECT_EQ(frame.alpha, 255) << "hold tick " << i;
    }
    for (int i = 0; i < 51; ++i) {
        frame = ticks.tick();
        ASSERT_TRUE(frame.draw) << "fade-out tick " << i;
        // The fade-out drops 5 per tick from 255, reaching 250 down to 0 in 51 ticks.
        EXPECT_EQ(frame.alpha, 250 - 5 * i) << "fade-out tick " << i;
    }
    EXPECT_FALSE(ticks.done());
    // Only the tick after alpha reaches 0 reports close, and it draws nothing.
    frame = ticks.tick();
    EXPECT_FALSE(frame.draw);
    EXPECT_TRUE(frame.close);
    EXPECT_TRUE(ticks.done());
    EXPECT_EQ(ticks.tickCount(), 52 + 21 + 51);

    // A timer tick that still arrives after the end changes nothing and closes nothing again.
    frame = ticks.tick();
    EXPECT_FALSE(frame.draw);
    EXPECT_FALSE(frame.close);
}

TEST(SplashTicks, FadeOutRequestedWhileFadingInStartsFromTheCurrentAlphaAfterTheHold) {
    SplashTicks ticks;
    ticks.setFadeStep(5);
    ticks.start();
    for (int i = 0; i < 10; ++i)
        ticks.tick();
    ASSERT_EQ(ticks.alpha(), 50);

    ticks.requestFadeOut(3, true);
    // A hold of 3 gives 4 ticks at the alpha reached so far, 50. The fade-out then starts from
    // there, not from the maximum.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ticks.tick().alpha, 50);
    for (int alpha = 45; alpha >= 0; alpha -= 5)
        EXPECT_EQ(ticks.tick().alpha, alpha);
    EXPECT_TRUE(ticks.tick().close);
    // `fadedIn` stays false because full alpha was never reached.
    EXPECT_FALSE(ticks.fadedIn());
}

TEST(SplashTicks, StartClearsAnEarlierRequest) {
    SplashTicks ticks;
    ticks.requestFadeOut(0, true);
    ticks.start();
    // `start()` drops the earlier request, so the first tick is a plain fade-in tick at the
    // default step.
    EXPECT_EQ(ticks.tick().alpha, SplashTicks::kInitialFadeStep);
    EXPECT_FALSE(ticks.fadeOutRequested());
}

TEST(SplashTicks, WithoutCloseWhenFadedOutItStaysInvisibleAndOpen) {
    SplashTicks ticks;
    ticks.setFadeStep(255);
    ticks.start();
    EXPECT_EQ(ticks.tick().alpha, 255);
    // With close false, after fading to 0 the frames neither draw nor close, and `done` stays
    // false.
    ticks.requestFadeOut(-1, false);
    EXPECT_EQ(ticks.tick().alpha, 0);
    for (int i = 0; i < 3; ++i) {
        const SplashTicks::Frame frame = ticks.tick();
        EXPECT_FALSE(frame.draw);
        EXPECT_FALSE(frame.close);
    }
    EXPECT_FALSE(ticks.done());
}

TEST(SplashTicks, FadeStepIsClampedAndTheLastStepStopsAtTheMaximum) {
    struct Case {
        int requested;
        int stored;
        int fadeInTicks;
    };
    const Case cases[] = {
        {-3, 1, 255}, {0, 1, 255}, {1, 1, 255},   {5, 5, 51},
        {7, 7, 37},   {200, 200, 2}, {255, 255, 1}, {256, 255, 1}, {100000, 255, 1},
    };
    for (const Case& c : cases) {
        SplashTicks ticks;
        ticks.setFadeStep(c.requested);
        EXPECT_EQ(ticks.fadeStep(), c.stored) << c.requested;
        ticks.start();
        EXPECT_EQ(fadeIn(ticks), c.fadeInTicks) << c.requested;
        EXPECT_EQ(ticks.alpha(), 255) << c.requested;
    }

    SplashTicks lower;
    lower.setMaximumAlpha(100);
    lower.setFadeStep(30);
    lower.start();
    // With a maximum of 100 and step 30, the fourth tick is capped at 100 and later ticks stay
    // there.
    for (int expected : {30, 60, 90, 100, 100})
        EXPECT_EQ(lower.tick().alpha, expected);
    EXPECT_FALSE(lower.fadedIn());
}

} // namespace
} // namespace font_editor::accessories
