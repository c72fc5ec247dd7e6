/*
 * Checks PreviewThrottle, which decides whether a preview change is sent at once or held back.
 * Section-only changes are spaced 20 ms apart and full refreshes 50 ms, counted from the last
 * send. A held change is reported by dueAt and released by takeDue, which gives whether it is
 * section-only. In the case tried, a later section edit does not narrow a held full refresh. reset
 * lets the next request go and makes a held change due at once; dropPending forgets the held
 * change. The clock is passed in as a function, so the fixture moves time by hand.
 */
#include <gtest/gtest.h>

#include "preview-link/preview_throttle.h"

using namespace preview_link;

namespace {

struct ThrottleTest : ::testing::Test {
    std::int64_t now = 1000;
    PreviewThrottle throttle{[this] { return now; }};
};

} // namespace

TEST_F(ThrottleTest, ChangesWithinTheSpacingWaitAndTheLatestIsSentOnceItPassed) {
    EXPECT_TRUE(throttle.request(true)); // the first goes at once
    now += 5;
    EXPECT_FALSE(throttle.request(true)); // two changes within 20 ms: the second waits
    now += 5;
    EXPECT_FALSE(throttle.request(true));
    // The last send was at 1000 and the section-only spacing is 20 ms, so the held change falls
    // due at 1000 + 20 + 1.
    ASSERT_EQ(throttle.dueAt(), 1021);
    now = 1020;
    EXPECT_FALSE(throttle.takeDue()) << "not before the spacing has passed";
    now = 1021;
    EXPECT_EQ(throttle.takeDue(), true) << "the final state of the series is sent";
    EXPECT_FALSE(throttle.dueAt()) << "and only once";
    EXPECT_FALSE(throttle.takeDue());
    now += 5;
    // 1026 is within 20 ms of the send at 1021, so this change is held.
    EXPECT_FALSE(throttle.request(true)) << "the delayed send counts as a send";
}

TEST_F(ThrottleTest, EachClassKeepsItsSpacing) {
    struct Case {
        bool sectionOnly;
        std::int64_t after;
        bool goes;
    };
    // A send needs strictly more than the spacing: 20 and 50 ms wait, 21 and 51 ms go.
    const Case cases[] = {{true, 20, false}, {true, 21, true}, {false, 50, false}, {false, 51, true}};
    for (const Case& c : cases) {
        PreviewThrottle fresh([this] { return now; });
        now = 1000;
        ASSERT_TRUE(fresh.request(c.sectionOnly));
        now += c.after;
        EXPECT_EQ(fresh.request(c.sectionOnly), c.goes) << c.sectionOnly << " after " << c.after;
    }
}

TEST_F(ThrottleTest, AHeldFullRefreshIsNotNarrowedByALaterSectionEdit) {
    ASSERT_TRUE(throttle.request(true));
    now += 1;
    EXPECT_FALSE(throttle.request(false));
    now += 1;
    EXPECT_FALSE(throttle.request(true));
    // A held full refresh waits out the full spacing: 1000 + 50 + 1.
    EXPECT_EQ(throttle.dueAt(), 1051);
    now = 1051;
    EXPECT_EQ(throttle.takeDue(), false);
}

TEST_F(ThrottleTest, ResetLetsTheNextGoAndDropForgetsTheHeldOne) {
    ASSERT_TRUE(throttle.request(false));
    now += 1;
    EXPECT_FALSE(throttle.request(false));
    throttle.dropPending();
    EXPECT_FALSE(throttle.dueAt());
    throttle.reset();
    EXPECT_TRUE(throttle.request(false)) << "a slider's release is always sent";
    EXPECT_TRUE(PreviewThrottle([] { return std::int64_t{0}; }).request(true)) << "a clock at zero still sends";
}

TEST_F(ThrottleTest, AfterAReleaseTheHeldChangeIsDueAtOnceAndSpacesTheNext) {
    ASSERT_TRUE(throttle.request(true));
    now += 1;
    EXPECT_FALSE(throttle.request(false));
    throttle.reset();
    // Due at time zero, so the takeDue below releases it without moving the clock.
    EXPECT_EQ(throttle.dueAt(), 0);
    EXPECT_EQ(throttle.takeDue(), false) << "the held full refresh goes on release, not 50 ms later";
    now += 1;
    EXPECT_FALSE(throttle.request(true)) << "spaced from the send made on release";
}
