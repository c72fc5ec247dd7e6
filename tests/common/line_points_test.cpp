/*
 * Checks that common::forEachLinePoint hands its callback every grid point from the first end to
 * the second, both ends included, in order.
 */
#include "common/line_points.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<int, int>>;

Points linePoints(int x0, int y0, int x1, int y1) {
    Points points;
    common::forEachLinePoint(x0, y0, x1, y1, [&](int x, int y) { points.emplace_back(x, y); });
    return points;
}

TEST(LinePoints, RunsFromTheFirstEndToTheSecondBothIncluded) {
    EXPECT_EQ(linePoints(2, 3, 2, 3), (Points{{2, 3}}));
    EXPECT_EQ(linePoints(0, 0, 3, 0), (Points{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(linePoints(0, 2, 0, 0), (Points{{0, 2}, {0, 1}, {0, 0}}));
    EXPECT_EQ(linePoints(0, 0, 2, 2), (Points{{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_EQ(linePoints(0, 0, 4, 2), (Points{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}));
    // Run from (4,2) back to (0,0), the path is not the forward one reversed: it passes (3,1) and
    // (1,0) instead of (3,2) and (1,1).
    EXPECT_EQ(linePoints(4, 2, 0, 0), (Points{{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}));
}

} // namespace
