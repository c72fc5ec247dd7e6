#include "font-editor/editing/undo_ring.h"

#include <gtest/gtest.h>
#include <memory>

using font_editor::editing::UndoRing;
using font_editor::model::GlyphRecord;

namespace {

// A glyph record told apart by its number; `dots` ink pixels in the first row.
GlyphRecord state(int number, int dots = 0) {
    GlyphRecord r;
    r.width = 8;
    r.height = 8;
    r.xAdvance = 9;
    r.xOffset = number;
    r.bits[0] = static_cast<std::uint8_t>(0xFF00u >> dots);
    return r;
}

class UndoRingTest : public ::testing::Test {
protected:
    // 256 whole glyph records: too large for the stack of a sanitizer build.
    std::unique_ptr<UndoRing> ring = std::make_unique<UndoRing>();
};

TEST_F(UndoRingTest, StartsWithNothingToRestore) {
    EXPECT_FALSE(ring->canRestore());
    EXPECT_EQ(ring->count(), 0);
    EXPECT_EQ(ring->top(), 0);
}

TEST_F(UndoRingTest, OneDotThenRestoreGivesTheGlyphAsShown) {
    ring->recordBase(state(0, 0));
    ring->step(state(0, 1), 0, 0);
    EXPECT_TRUE(ring->canRestore());
    EXPECT_EQ(ring->restore().record, state(0, 0));
    EXPECT_FALSE(ring->canRestore());
}

TEST_F(UndoRingTest, ThreeStrokesTakeThreeRestoresBackToTheShownGlyph) {
    ring->recordBase(state(0));
    for (int k = 1; k <= 3; ++k)
        ring->step(state(k), 0, 0);
    for (int k = 2; k >= 0; --k) {
        ASSERT_TRUE(ring->canRestore());
        const GlyphRecord restored = ring->restore().record;
        EXPECT_EQ(restored, state(k));
        ring->recordBase(restored); // show glyph runs after each restore
    }
    EXPECT_FALSE(ring->canRestore());
    EXPECT_EQ(ring->top(), 0);
}

TEST_F(UndoRingTest, ThreeHundredEditsAllowExactly255RestoresEndingAfterThe45th) {
    ring->recordBase(state(0));
    for (int k = 1; k <= 300; ++k)
        ring->step(state(k), k, -k);
    EXPECT_EQ(ring->count(), 255);
    EXPECT_EQ(ring->top(), 300 % 256);

    UndoRing::Slot last;
    int restores = 0;
    while (ring->canRestore()) {
        last = ring->restore();
        ring->recordBase(last.record);
        ++restores;
    }
    EXPECT_EQ(restores, 255);
    EXPECT_EQ(last.record, state(45));
    EXPECT_EQ(last.shiftX, 45);
    EXPECT_EQ(last.shiftY, -45);
}

TEST_F(UndoRingTest, RestoreGivesBackTheShiftCountersOfTheStateBefore) {
    ring->recordBase(state(0));
    ring->step(state(1), -1, 0); // shift left
    ring->step(state(2), -1, 1); // shift down
    const auto afterFirst = ring->restore();
    EXPECT_EQ(afterFirst.shiftX, -1);
    EXPECT_EQ(afterFirst.shiftY, 0);
    const auto afterSecond = ring->restore();
    EXPECT_EQ(afterSecond.shiftX, 0);
    EXPECT_EQ(afterSecond.shiftY, 0);
}

TEST_F(UndoRingTest, ClearEndsTheHistoryButKeepsTheTop) {
    ring->recordBase(state(0));
    ring->step(state(1), 0, 0);
    ring->step(state(2), 0, 0);
    ring->clear();
    EXPECT_FALSE(ring->canRestore());
    EXPECT_EQ(ring->top(), 2);

    // The next glyph's base goes into the same top slot and its first edit is one step.
    ring->recordBase(state(10));
    ring->step(state(11), 0, 0);
    EXPECT_EQ(ring->count(), 1);
    EXPECT_EQ(ring->restore().record, state(10));
}

TEST_F(UndoRingTest, RestoreWithoutHistoryLeavesTheRingAsItIs) {
    ring->recordBase(state(7));
    EXPECT_EQ(ring->restore().record, state(7));
    EXPECT_EQ(ring->top(), 0);
    EXPECT_EQ(ring->count(), 0);
}

} // namespace

namespace {

TEST_F(UndoRingTest, RedoTakesBackWhatWasUndoneUntilANewEdit) {
    ring->recordBase(state(0));
    for (int k = 1; k <= 300; ++k)
        ring->step(state(k), k, -k);
    EXPECT_FALSE(ring->canRedo());
    // All the way back and all the way forward again, each state in its turn.
    for (int k = 299; k >= 45; --k) {
        const GlyphRecord restored = ring->restore().record;
        ASSERT_EQ(restored, state(k));
        ring->recordBase(restored);
    }
    EXPECT_FALSE(ring->canRestore());
    for (int k = 46; k <= 300; ++k) {
        ASSERT_TRUE(ring->canRedo());
        const UndoRing::Slot& slot = ring->redo();
        ASSERT_EQ(slot.record, state(k));
        EXPECT_EQ(slot.shiftX, k);
        ring->recordBase(slot.record);
    }
    EXPECT_FALSE(ring->canRedo());
    EXPECT_EQ(ring->count(), 255);

    // A new edit after an undo drops what could have been redone.
    ring->restore();
    ring->restore();
    EXPECT_TRUE(ring->canRedo());
    ring->step(state(1000), 0, 0);
    EXPECT_FALSE(ring->canRedo());
    EXPECT_EQ(ring->restore().record, state(298));
    ring->clear();
    EXPECT_FALSE(ring->canRedo());
}

} // namespace
