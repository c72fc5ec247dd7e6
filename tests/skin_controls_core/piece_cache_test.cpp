/*
 * Exercises PieceCache, which keeps painted pieces under a byte budget keyed by PieceKey. get
 * calls the paint callback only on a miss, and the least recently used pieces are dropped once
 * bytes() would pass budget(). Each piece here is width × 10 pixels at 4 bytes each, so bytes
 * reduce to counting columns.
 */
#include "skin-controls/core/piece_cache.h"

#include <gtest/gtest.h>

namespace skin_controls {
namespace {

// Only width and state vary between keys; height is fixed at 10 to match the painted bitmaps.
PieceKey keyOf(int width, int state = 0) {
    PieceKey key;
    key.width = static_cast<std::uint16_t>(width);
    key.height = 10;
    key.state = static_cast<std::uint8_t>(state);
    return key;
}

class PieceCacheTest : public ::testing::Test {
protected:
    // Pieces of width x 10 pixels, 40 bytes a column.
    const skin_format::Bitmap32& get(int width, int state = 0) {
        // painted counts misses, and the fill value equals the width so a returned picture shows
        // which piece it is.
        return cache.get(keyOf(width, state), [&] {
            ++painted;
            return skin_format::Bitmap32(width, 10, static_cast<std::uint32_t>(width));
        });
    }
    PieceCache cache{4000}; // 100 columns
    int painted = 0;
};

// Two widths of 20 and one of state 1 give two paints and two entries, 2 × 20 × 10 × 4 = 1600
// bytes, because state alone tells keys apart.
TEST_F(PieceCacheTest, PaintsEachPieceOnceAndTellsStatesApart) {
    EXPECT_EQ(get(20).pixel(0, 0), 20u);
    EXPECT_EQ(get(20).pixel(0, 0), 20u);
    get(20, 1);
    EXPECT_EQ(painted, 2);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.bytes(), 2u * 20 * 10 * 4);
}

// Widths 40 and 30 fill 70 columns, the repeated 40 is a hit that refreshes it, and 50 brings the
// total past 100. The 30 is least recent, so 40 and 50 remain at 90 columns, which the repaint
// counts then confirm.
TEST_F(PieceCacheTest, DropsTheLeastRecentlyUsedPiecesPastTheBudget) {
    get(40);
    get(30);
    get(40); // now the most recent
    get(50); // 120 columns: the 30 goes
    EXPECT_LE(cache.bytes(), cache.budget());
    EXPECT_EQ(cache.size(), 2u);
    const int before = painted;
    get(40);
    EXPECT_EQ(painted, before);
    get(30);
    EXPECT_EQ(painted, before + 1);
}

// A 150-column piece is over the whole budget, yet it is still painted, returned and kept alone
// after the 10 is dropped. The next get then pushes it out, and clear empties the byte count.
TEST_F(PieceCacheTest, KeepsAPieceLargerThanTheWholeBudgetUntilTheNextOne) {
    get(10);
    EXPECT_EQ(get(150).width, 150);
    EXPECT_EQ(cache.size(), 1u);
    get(10);
    EXPECT_EQ(cache.size(), 1u);
    cache.clear();
    EXPECT_EQ(cache.bytes(), 0u);
}

} // namespace
} // namespace skin_controls
