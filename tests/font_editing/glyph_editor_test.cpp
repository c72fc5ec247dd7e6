/*
 * Tests GlyphEditor, which edits the current glyph of a FontStore through its work canvas, drawn
 * as a grid of kCell-pixel cells. Covered are navigation, metric steps and typed metrics, shifting
 * and inverting, drawing tools driven by press, move and release at pixel positions, a floating
 * selection, undo and redo, and clipboard copy and paste. Glyphs are built from rows of '#' and
 * '.' written straight into their records, and results are read back from the record through a
 * scratch canvas, so a test sees what was packed rather than only what the canvas shows. The
 * fixture counts every onChanged report, and separately those asking for a new layout.
 */
#include "font-editor/editing/glyph_editor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace font_editor::editing;
using font_editor::model::Canvas;
using font_editor::model::FontKind;
using font_editor::model::FontStore;
using font_editor::model::GlyphRecord;
using font_editor::model::kInk;
using font_editor::model::kPaper;

namespace {

using Rows = std::vector<std::string>;
// Pixel positions in the tests are worked from this cell size: cell 2 is pixels 20 to 29, and a
// rectangle three cells wide is 3 * 10 + 1 = 31 pixels including its closing line.
constexpr int kCell = 10;
constexpr int kMargin = 9;

// Rows of '#' and '.' for the top-left block of a canvas.
Rows canvasRows(const Canvas& canvas, int width, int height) {
    // Only the top-left width by height block is read; ink elsewhere on the canvas is ignored.
    Rows out(height, std::string(width, '.'));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (canvas.isInk(x, y))
                out[y][x] = '#';
    return out;
}

// A glyph record's own pixels, read without touching the work canvas.
Rows recordRows(const FontStore& store, std::uint8_t code) {
    // Unpacking into a scratch canvas leaves the work canvas as it was, and the record's own width
    // and height decide how much is read.
    Canvas scratch;
    store.unpackInto(code, scratch);
    return canvasRows(scratch, store.glyph(code).width, store.glyph(code).height);
}

// A header font of codes 32..126 with ascent 7 and descent 1, edited at cell size 10.
class GlyphEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        store->font.first = 32;
        store->font.last = 126;
        store->kind = FontKind::Header;
        // A header font, so metrics may change; a classic font keeps them, as a later test shows.
        store->ascent = 7;
        store->descent = 1;
        editor.setCellSize(kCell);
        editor.setMargin(kMargin);
        // Every change bumps changes, and those asking for a new layout also bump layouts.
        editor.onChanged = [this](bool layout) {
            ++changes;
            layouts += layout ? 1 : 0;
        };
    }

    // Writes a glyph from ASCII art into its record ('#' ink), canvas untouched.
    void setGlyph(std::uint8_t code, const Rows& rows, int xAdvance = -1, int xOffset = 0, int yOffset = -7) {
        GlyphRecord& g = store->glyph(code);
        // The record is cleared first so no bits or metrics of an earlier case remain; the default
        // advance is width + 1 and the default yOffset of -7 matches the ascent set up above.
        g = GlyphRecord{};
        g.height = static_cast<std::uint8_t>(rows.size());
        g.width = static_cast<std::uint8_t>(rows.empty() ? 0 : rows[0].size());
        g.xAdvance = static_cast<std::uint8_t>(xAdvance < 0 ? g.width + 1 : xAdvance);
        g.xOffset = xOffset;
        g.yOffset = yOffset;
        Canvas art;
        for (std::size_t y = 0; y < rows.size(); ++y)
            for (std::size_t x = 0; x < rows[y].size(); ++x)
                art.setPixel(int(x), int(y), rows[y][x] == '#' ? kInk : kPaper);
        store->packFrom(code, art);
    }

    // Makes `code` current as moving to it does: a fresh history, nothing modified.
    void show(std::uint8_t code, const Rows& rows, int xAdvance = -1, int xOffset = 0, int yOffset = -7) {
        setGlyph(code, rows, xAdvance, xOffset, yOffset);
        store->currentGlyph = code;
        // History and modified are cleared before showGlyph, so each test starts on a glyph with
        // nothing to restore.
        editor.clearUndo();
        editor.setModified(false);
        editor.showGlyph();
    }

    // What the grid shows: the current glyph's block of the work canvas.
    Rows shown() const {
        const GlyphRecord& g = store->glyph(store->currentGlyph);
        return canvasRows(store->workCanvas, g.width, g.height);
    }

    // Middle pixel of a cell: centre(2) = 2 * 10 + 5 = 25.
    static int centre(int cell) { return cell * kCell + kCell / 2; }

    void press(int c, int r, MouseButton button = MouseButton::Left) { editor.pressBox(centre(c), centre(r), button); }
    void move(int c, int r) { editor.moveBox(centre(c), centre(r)); }
    void release(int c, int r) { editor.releaseBox(centre(c), centre(r)); }
    void click(int c, int r, MouseButton button = MouseButton::Left) {
        press(c, r, button);
        release(c, r);
    }
    // A press, one handled move unless both cells are the same, and the release.
    void drag(Cell from, Cell to) {
        press(from.x, from.y);
        // Equal cells give a press and a release only, which is how a single click is made with
        // the drag tools.
        if (!(from == to))
            move(to.x, to.y);
        release(to.x, to.y);
    }

    // store is declared before editor, so *store is valid when the editor is built on it.
    std::unique_ptr<FontStore> store = std::make_unique<FontStore>();
    GlyphEditor editor{*store};
    int changes = 0;
    int layouts = 0;
};

// --- throttle ---

TEST(ThrottleTest, PassesOncePerFiftyMillisecondsCountedFromTheLastHandledEvent) {
    using namespace std::chrono;
    steady_clock::time_point now{};
    // The clock is a lambda over now, so each step sets the time by hand.
    Throttle throttle([&] { return now; });
    struct Step { int atMs; bool passes; };
    // 30 is ignored, so 50 counts from 0, and 90 (40 after 50) is ignored too.
    for (auto step : {Step{0, true}, Step{30, false}, Step{50, true}, Step{90, false}, Step{100, true}}) {
        now = steady_clock::time_point{} + milliseconds(1000 + step.atMs);
        EXPECT_EQ(throttle.pass(), step.passes) << "at " << step.atMs << " ms";
    }
}

// --- navigation ---

TEST_F(GlyphEditorTest, NavigationWrapsWithinTheRange) {
    struct Case { int first, last, from; bool next; int to; };
    // Ranges at both ends, the full 0..255 range and a range of one code, which stays put in both
    // directions.
    const Case cases[] = {
        {32, 126, 65, true, 66},    {32, 126, 65, false, 64},  {32, 126, 126, true, 32},
        {32, 126, 32, false, 126},  {0, 255, 255, true, 0},    {0, 255, 0, false, 255},
        {10, 10, 10, true, 10},     {10, 10, 10, false, 10},
    };
    for (const Case& c : cases) {
        store->font.first = static_cast<std::uint8_t>(c.first);
        store->font.last = static_cast<std::uint8_t>(c.last);
        show(static_cast<std::uint8_t>(c.from), {"#."});
        c.next ? editor.nextGlyph() : editor.previousGlyph();
        EXPECT_EQ(store->currentGlyph, c.to) << c.first << ".." << c.last << " from " << c.from
                                             << (c.next ? " next" : " previous");
    }
}

TEST_F(GlyphEditorTest, LeavingAGlyphKeepsItsDrawingButNotItsHistory) {
    // 66 is set up blank, so any ink seen after going back to it came from 65's canvas.
    setGlyph(66, {"..", ".."});
    show(65, {"..", ".."});
    editor.setTool(ToolId::Dot);
    // The dot is packed into 65's record when the editor leaves it, so it is still there on
    // return, though each move clears the history.
    click(1, 1);
    ASSERT_TRUE(editor.canRestore());
    editor.nextGlyph();
    EXPECT_EQ(store->currentGlyph, 66);
    EXPECT_FALSE(editor.canRestore());
    editor.previousGlyph();
    EXPECT_EQ(shown(), (Rows{"..", ".#"}));
    EXPECT_FALSE(editor.canRestore());
    editor.goToGlyph(66);
    EXPECT_EQ(store->currentGlyph, 66);
    EXPECT_EQ(shown(), (Rows{"..", ".."})) << "the canvas is filled with paper before unpacking";
}

// --- metrics ---

TEST_F(GlyphEditorTest, MetricStepsStopAtTheirLimits) {
    struct Case { Metric metric; int start; int delta; int expected; };
    // Rows, Columns and Advance stay within 0..100, XOffset within -50..50 and YOffset within
    // -100..100; a value already past a limit, like XOffset 70, is pulled back to it.
    const Case cases[] = {
        {Metric::Rows, 1, -1, 0},       {Metric::Rows, 0, -1, 0},       {Metric::Rows, 100, 1, 100},
        {Metric::Columns, 0, -1, 0},    {Metric::Columns, 99, 1, 100},  {Metric::Columns, 100, 1, 100},
        {Metric::XOffset, 49, 1, 50},   {Metric::XOffset, 50, 1, 50},   {Metric::XOffset, -49, -1, -50},
        {Metric::XOffset, -50, -1, -50}, {Metric::YOffset, 99, 1, 100}, {Metric::YOffset, 100, 1, 100},
        {Metric::YOffset, -99, -1, -100}, {Metric::YOffset, -100, -1, -100},
        {Metric::Advance, 0, -1, 0},    {Metric::Advance, 100, 1, 100}, {Metric::XOffset, 70, 1, 50},
    };
    for (const Case& c : cases) {
        setGlyph(65, {"#"});
        GlyphRecord& g = store->glyph(65);
        switch (c.metric) {
        case Metric::Rows: g.height = static_cast<std::uint8_t>(c.start); break;
        case Metric::Columns: g.width = static_cast<std::uint8_t>(c.start); break;
        case Metric::XOffset: g.xOffset = c.start; break;
        case Metric::YOffset: g.yOffset = c.start; break;
        case Metric::Advance: g.xAdvance = static_cast<std::uint8_t>(c.start); break;
        }
        // The record is edited directly and shown with a fresh history, so canRestore before the
        // step is false.
        store->currentGlyph = 65;
        editor.clearUndo();
        editor.showGlyph();
        editor.metricStep(c.metric, c.delta);
        EXPECT_EQ(editor.metricValue(c.metric), c.expected) << "metric " << int(c.metric) << " from " << c.start;
        // A step held at a limit is no edit.
        EXPECT_EQ(editor.canRestore(), c.expected != c.start) << "metric " << int(c.metric) << " from " << c.start;
    }
}

TEST_F(GlyphEditorTest, RowsDownOnHeightOneLeavesNoBitmapBytes) {
    show(65, {"###"});
    // One row down from height 1 leaves 0 rows, so no bitmap bytes and an empty box image; a
    // second step stays at 0.
    editor.metricStep(Metric::Rows, -1);
    EXPECT_EQ(store->glyph(65).height, 0);
    EXPECT_EQ(font_editor::model::byteCount(store->glyph(65).width, store->glyph(65).height), 0);
    EXPECT_EQ(editor.boxImage().height, 0);
    editor.metricStep(Metric::Rows, -1);
    EXPECT_EQ(store->glyph(65).height, 0);
}

TEST_F(GlyphEditorTest, AMetricChangeAnchorsThePixelsTopLeftAndLaysOutAgain) {
    show(65, {"#.#", ".#.", "#.#"});
    const int columnsBefore = editor.geometry().workColumns;
    layouts = 0;
    // The dropped column stays on the work canvas, so a step back up restores it; a new row comes
    // in as paper, and an advance of 3 more widens the grid by 3 columns. Each of the four steps
    // is its own undo step.
    editor.metricStep(Metric::Columns, -1);
    EXPECT_EQ(recordRows(*store, 65), (Rows{"#.", ".#", "#."}));
    editor.metricStep(Metric::Columns, 1);
    EXPECT_EQ(recordRows(*store, 65), (Rows{"#.#", ".#.", "#.#"})) << "the canvas still holds the dropped column";
    editor.metricStep(Metric::Rows, 1);
    EXPECT_EQ(recordRows(*store, 65), (Rows{"#.#", ".#.", "#.#", "..."}));
    editor.metricStep(Metric::Advance, 3);
    EXPECT_EQ(editor.geometry().workColumns, columnsBefore + 3);
    EXPECT_GT(layouts, 0);
    EXPECT_TRUE(editor.modified());
    EXPECT_EQ(editor.undo().count(), 4);
}

TEST_F(GlyphEditorTest, MetricStepsEnableSaveOnlyForAKnownFileAndDisableNever) {
    struct Case { bool fileKnown; bool disable; bool saveEnabled; };
    // A metric step enables save only when the file is known; disableGlyph marks the glyph
    // modified but never enables save.
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
        editor.setSaveEnabled(false);
        editor.setModified(false);
        editor.setFileKnown(c.fileKnown);
        show(65, {"##", "##"});
        c.disable ? editor.disableGlyph() : editor.metricStep(Metric::Advance, 1);
        EXPECT_TRUE(editor.modified());
        EXPECT_EQ(editor.saveEnabled(), c.saveEnabled) << "file known " << c.fileKnown << " disable " << c.disable;
    }
}

TEST_F(GlyphEditorTest, DisableThenFiveUpStepsBringsBackTheOldPixels) {
    const Rows art{"#...#", ".#.#.", "..#..", ".#.#.", "#...#"};
    show(65, art, 6, 1, -5);
    // Disable zeroes all five metrics but keeps the canvas, so five steps up of rows and columns
    // regrow the 5 x 5 block with its old pixels.
    editor.disableGlyph();
    const GlyphRecord& g = store->glyph(65);
    EXPECT_EQ((std::vector<int>{g.width, g.height, g.xAdvance, g.xOffset, g.yOffset}), (std::vector<int>(5, 0)));
    for (int i = 0; i < 5; ++i) {
        editor.metricStep(Metric::Rows, 1);
        editor.metricStep(Metric::Columns, 1);
    }
    EXPECT_EQ(recordRows(*store, 65), art);
}

TEST_F(GlyphEditorTest, ClassicFontsKeepTheirMetrics) {
    store->kind = FontKind::Classic;
    show(65, {"#####", ".....", ".....", ".....", ".....", ".....", ".....", "....."}, 6, 0, 0);
    // In a classic font neither a metric step nor disable changes the 5 x 8 size, and no undo step
    // is recorded.
    editor.metricStep(Metric::Rows, -1);
    editor.disableGlyph();
    EXPECT_EQ(store->glyph(65).height, 8);
    EXPECT_EQ(store->glyph(65).width, 5);
    EXPECT_FALSE(editor.canRestore());
}

// --- shift and invert ---

TEST_F(GlyphEditorTest, ShiftingOutOfTheCanvasLosesInkButOutOfTheGlyphDoesNot) {
    struct Case { ShiftDirection there, back; Rows art, expected; };
    // Ink moved outside the glyph block but inside the canvas survives and comes back; ink moved
    // left of column 0 or above row 0 is lost, as is ink moved right from the canvas's last
    // column.
    const Case cases[] = {
        {ShiftDirection::Left, ShiftDirection::Right, {"#..", "#.#"}, {"...", "..#"}},
        {ShiftDirection::Right, ShiftDirection::Left, {"..#", "#.#"}, {"..#", "#.#"}},
        {ShiftDirection::Up, ShiftDirection::Down, {"##.", "..#"}, {"...", "..#"}},
        {ShiftDirection::Down, ShiftDirection::Up, {"#..", ".##"}, {"#..", ".##"}},
        // The canvas's last column has nowhere to go.
        {ShiftDirection::Right, ShiftDirection::Left, {std::string(99, '.') + "#", std::string(100, '.')},
         {std::string(100, '.'), std::string(100, '.')}},
    };
    for (const Case& c : cases) {
        show(65, c.art);
        editor.shift(c.there);
        editor.shift(c.back);
        EXPECT_EQ(recordRows(*store, 65), c.expected) << c.art[0] << "/" << c.art[1];
    }
}

TEST_F(GlyphEditorTest, ShiftCountersFollowTheShiftsAndComeBackWithRestore) {
    editor.setFileKnown(true);
    show(65, {"#.", ".#"});
    // Two right shifts and one up make shiftX 2 and shiftY -1; shifts mark the glyph modified but
    // do not enable save even for a known file.
    editor.shift(ShiftDirection::Right);
    editor.shift(ShiftDirection::Right);
    editor.shift(ShiftDirection::Up);
    EXPECT_EQ(editor.shiftX(), 2);
    EXPECT_EQ(editor.shiftY(), -1);
    EXPECT_TRUE(editor.modified());
    EXPECT_FALSE(editor.saveEnabled());
    // Each restore undoes one shift and its count: the first undoes the up shift only, two more
    // bring both counters and the pixels back.
    editor.restore();
    EXPECT_EQ(editor.shiftX(), 2);
    EXPECT_EQ(editor.shiftY(), 0);
    editor.restore();
    editor.restore();
    EXPECT_EQ(editor.shiftX(), 0);
    EXPECT_EQ(recordRows(*store, 65), (Rows{"#.", ".#"}));
    editor.nextGlyph();
    editor.shift(ShiftDirection::Left);
    EXPECT_EQ(editor.shiftX(), -1) << "the counters keep counting across glyphs";
}

TEST_F(GlyphEditorTest, InvertTouchesOnlyTheGlyphBlock) {
    show(65, {"#.", ".."});
    // Ink just right of the 2 x 2 block; invert must leave it as it is.
    store->workCanvas.setPixel(2, 0, kInk);
    editor.invert();
    EXPECT_EQ(recordRows(*store, 65), (Rows{".#", "##"}));
    EXPECT_TRUE(store->workCanvas.isInk(2, 0));
    EXPECT_TRUE(editor.canRestore());
}

TEST_F(GlyphEditorTest, InvertOfAnEmptyGlyphStillRecordsAnUndoStep) {
    // An empty glyph has no pixels to flip, yet invert still counts as an edit.
    show(65, {});
    editor.invert();
    EXPECT_EQ(editor.undo().count(), 1);
    EXPECT_TRUE(editor.modified());
}

// --- tools ---

TEST_F(GlyphEditorTest, StrokesOfTheDrawingTools) {
    struct Case { const char* name; ToolId tool; Cell from, to; Rows art, expected; };
    const Rows blank{".......", ".......", ".......", ".......", ".......", "......."};
    // The rectangle gives the same outline whichever corner the drag starts from, a line click
    // marks one cell, and the fill stops at the ring.
    const Case cases[] = {
        {"dot", ToolId::Dot, {2, 3}, {2, 3}, blank,
         {".......", ".......", ".......", "..#....", ".......", "......."}},
        {"line click", ToolId::Line, {4, 1}, {4, 1}, blank,
         {".......", "....#..", ".......", ".......", ".......", "......."}},
        {"line", ToolId::Line, {0, 0}, {3, 0}, blank,
         {"####...", ".......", ".......", ".......", ".......", "......."}},
        {"rectangle up-left", ToolId::Rectangle, {5, 2}, {1, 4}, blank,
         {".......", ".......", ".#####.", ".#...#.", ".#####.", "......."}},
        {"rectangle down-right", ToolId::Rectangle, {1, 2}, {5, 4}, blank,
         {".......", ".......", ".#####.", ".#...#.", ".#####.", "......."}},
        {"filled rectangle", ToolId::FilledRectangle, {1, 1}, {2, 2}, blank,
         {".......", ".##....", ".##....", ".......", ".......", "......."}},
        {"fill inside a ring", ToolId::Fill, {2, 2}, {2, 2},
         {"#####..", "#...#..", "#...#..", "#####..", ".......", "......."},
         {"#####..", "#####..", "#####..", "#####..", ".......", "......."}},
        {"erase", ToolId::Erase, {1, 0}, {1, 0}, {"###....", ".......", ".......", ".......", ".......", "......."},
         {"#.#....", ".......", ".......", ".......", ".......", "......."}},
    };
    for (const Case& c : cases) {
        show(65, c.art);
        editor.setTool(c.tool);
        drag(c.from, c.to);
        EXPECT_EQ(recordRows(*store, 65), c.expected) << c.name;
        // Every stroke, whatever its length, is one undo step and leaves no button held.
        EXPECT_EQ(editor.undo().count(), 1) << c.name;
        EXPECT_TRUE(editor.modified()) << c.name;
        EXPECT_FALSE(editor.buttonDown()) << c.name;
    }
}

TEST_F(GlyphEditorTest, FillStartedOnTheDrawColourStillRecordsAnUndoStep) {
    show(65, {"#."});
    editor.setTool(ToolId::Fill);
    // Filling from a cell already in the draw colour changes nothing but still records an undo
    // step.
    click(0, 0);
    EXPECT_EQ(recordRows(*store, 65), (Rows{"#."}));
    EXPECT_EQ(editor.undo().count(), 1);
}

TEST_F(GlyphEditorTest, AFillFlowsIntoTheCanvasBeyondTheGlyph) {
    show(65, {"..", ".."});
    editor.setTool(ToolId::Fill);
    // The fill from (0, 0) spreads over canvas paper past the 2-cell width, so widening the glyph
    // by one column shows ink there too.
    click(0, 0);
    editor.metricStep(Metric::Columns, 1);
    EXPECT_EQ(recordRows(*store, 65), (Rows{"###", "###"}));
}

TEST_F(GlyphEditorTest, SwappedColoursDrawPaper) {
    show(65, {"###", "###"});
    editor.setColoursSwapped(true);
    // With colours swapped, the left button draws paper, cutting column 1 out of the solid block.
    editor.setTool(ToolId::FilledEllipse);
    drag({1, 0}, {1, 1});
    EXPECT_EQ(recordRows(*store, 65), (Rows{"#.#", "#.#"}));
}

TEST_F(GlyphEditorTest, RightButtonSetsTheSecondColourWithoutUndoOrSave) {
    struct Case { ToolId tool; Rows expected; };
    // The right button draws the second colour (paper) with Dot and Erase, marking the glyph
    // modified; with Line it leaves the glyph as it was. None of the three records an undo step or
    // enables save.
    for (const Case& c : {Case{ToolId::Dot, {"#.#"}}, Case{ToolId::Erase, {"#.#"}}, Case{ToolId::Line, {"###"}}}) {
        editor.setFileKnown(true);
        editor.setSaveEnabled(false);
        editor.setModified(false);
        show(65, {"###"});
        editor.setTool(c.tool);
        click(1, 0, MouseButton::Right);
        EXPECT_EQ(shown(), c.expected) << int(c.tool);
        EXPECT_EQ(editor.modified(), c.tool != ToolId::Line) << int(c.tool);
        EXPECT_FALSE(editor.canRestore()) << int(c.tool);
        EXPECT_FALSE(editor.saveEnabled()) << int(c.tool);
        EXPECT_FALSE(editor.buttonDown()) << int(c.tool);
    }
}

TEST_F(GlyphEditorTest, LeftStrokesEnableSaveForAKnownFile) {
    editor.setFileKnown(true);
    show(65, {"..."});
    editor.setTool(ToolId::Dot);
    // A left stroke on a known file is what enables save.
    click(0, 0);
    EXPECT_TRUE(editor.saveEnabled());
}

TEST_F(GlyphEditorTest, ADragPreviewsTheShapeWithoutDrawingIt) {
    show(65, {"....", "....", "....", "...."});
    // The coordinates text shows " 0, 0" both before any mouse event and after leaveBox.
    EXPECT_EQ(editor.coordinatesText(), " 0, 0") << "the same form before the mouse ever came";
    editor.setTool(ToolId::Rectangle);
    press(0, 0);
    // During the drag the outline is drawn only on the box image at the grid line x = 20, cells
    // inside and outside stay paper, and the glyph is untouched until release.
    move(2, 2);
    EXPECT_EQ(shown(), (Rows{"....", "....", "....", "...."}));
    EXPECT_EQ(editor.boxImage().pixel(2 * kCell, 0), colours::kPreviewOutline);
    EXPECT_EQ(editor.boxImage().pixel(kCell + kCell / 2, kCell + kCell / 2), colours::kPaper) << "inside untouched";
    EXPECT_EQ(editor.boxImage().pixel(3 * kCell + kCell / 2, kCell / 2), colours::kPaper);
    EXPECT_EQ(editor.coordinatesText(), " 3, 3");
    release(2, 2);
    EXPECT_EQ(shown(), (Rows{"###.", "#.#.", "###.", "...."}));
    EXPECT_EQ(editor.boxImage().pixel(2 * kCell, 0), colours::kGridLine);
    editor.leaveBox();
    EXPECT_EQ(editor.coordinatesText(), " 0, 0");
}

TEST_F(GlyphEditorTest, DotStrokesSetACellAtEachHandledMove) {
    show(65, {"....", "...."});
    editor.setTool(ToolId::Dot);
    press(0, 0);
    // Each handled move sets the cell under it, so cells (0, 0), (2, 0) and (3, 1) get ink; the
    // move to (-5, -5) falls outside and is dropped, and the whole stroke is one undo step.
    move(2, 0);
    move(3, 1);
    move(-5, -5); // outside the canvas: dropped
    release(3, 1);
    EXPECT_EQ(recordRows(*store, 65), (Rows{"#.#.", "...#"})) << "cells between moves are not joined";
    EXPECT_EQ(editor.undo().count(), 1);
}

// --- floating selection ---

TEST_F(GlyphEditorTest, ASelectionStampedInPlaceLeavesTheGlyphUnchanged) {
    const Rows art{"#.#.", ".#..", "...."};
    show(65, art);
    editor.setTool(ToolId::Select);
    // The select drag draws its frame on the box image; the loop counts frame pixels along the top
    // row up to x = 30.
    press(0, 0);
    move(2, 0);
    int framed = 0;
    for (int x = 0; x <= 3 * kCell; ++x)
        framed += editor.boxImage().pixel(x, 0) == colours::kSelectFrame ? 1 : 0;
    EXPECT_GT(framed, 0) << "the drag shows its frame";
    release(2, 0);
    ASSERT_TRUE(editor.selectionMode());
    const auto& geo = editor.geometry();
    // The selection covers three cells, so it is 3 * 10 + 1 pixels wide and one cell plus one
    // pixel high, placed at the grid origin.
    EXPECT_EQ(editor.selectionRect(), (PixelRect{geo.originX, geo.originY, 3 * kCell + 1, kCell + 1}));
    EXPECT_EQ(editor.selectionImage().width, 3 * kCell + 1);
    EXPECT_EQ(editor.selectionImage().pixel(kCell + kCell / 2, kCell / 2), 0u) << "paper stays see-through";
    EXPECT_EQ(editor.selectionImage().pixel(kCell / 2, kCell / 2), colours::kSelectionInk);
    EXPECT_FALSE(editor.canRestore()) << "making a selection is no edit";
    // Stamping in place writes back the same pixels, so the glyph is unchanged, yet the stamp is
    // one undo step.
    editor.stamp();
    EXPECT_FALSE(editor.selectionMode());
    EXPECT_EQ(editor.selectionRect(), PixelRect{});
    EXPECT_EQ(recordRows(*store, 65), art);
    EXPECT_EQ(editor.undo().count(), 1);
    EXPECT_TRUE(editor.modified());
}

TEST_F(GlyphEditorTest, ASelectionMovesByWholeCellsAndStampsInkAndPaper) {
    show(65, {"#.##", "....", "####", "####"});
    editor.setTool(ToolId::Select);
    drag({0, 0}, {1, 0});
    const PixelRect made = editor.selectionRect();
    // Selection positions are in box pixels: a 9-pixel move, less than one cell, does nothing, and
    // a move of 23 by 20 pixels snaps to two cells each way.
    editor.pressSelection(5, 5);
    editor.moveSelection(5 + kCell - 1, 5); // less than a cell: nothing
    EXPECT_EQ(editor.selectionRect(), made);
    editor.moveSelection(5 + 2 * kCell + 3, 5 + 2 * kCell);
    editor.releaseSelection();
    EXPECT_EQ(editor.selectionRect().x, made.x + 2 * kCell);
    EXPECT_EQ(editor.selectionRect().y, made.y + 2 * kCell);
    // A left release on the box stamps, whatever the tool.
    editor.setTool(ToolId::Dot);
    // The "#." selection lands on cells (2, 2) and (3, 2), turning "####" into "###.", because
    // paper is stamped as well as ink; the source cells keep their ink and no dot is drawn at (3,
    // 0).
    click(3, 0);
    EXPECT_EQ(recordRows(*store, 65), (Rows{"#.##", "....", "###.", "####"}));
    EXPECT_EQ(editor.undo().count(), 1);
}

TEST_F(GlyphEditorTest, AStampPastTheCanvasEdgeDropsWhatFallsOutside) {
    show(65, {"##", "##"});
    editor.setTool(ToolId::Select);
    drag({0, 0}, {1, 1});
    // Moved five cells left, the selection lies wholly outside the canvas, so the stamp writes
    // nothing while the lifted source pixels stay as they were.
    editor.pressSelection(0, 0);
    editor.moveSelection(-5 * kCell, 0);
    editor.stamp();
    EXPECT_EQ(recordRows(*store, 65), (Rows{"##", "##"}));
    EXPECT_EQ(editor.undo().count(), 1);
}

TEST_F(GlyphEditorTest, DeleteDiscardsTheSelectionAndAClickThenStampsNothing) {
    show(65, {"##..", "...."});
    editor.setTool(ToolId::Select);
    drag({0, 0}, {1, 0});
    editor.pressSelection(0, 0);
    editor.moveSelection(2 * kCell, kCell);
    editor.setTool(ToolId::Dot);
    editor.discard(); // only with the select tool
    // With the Dot tool, discard leaves the selection floating; with Select it is dropped, and
    // that discard is the one undo step.
    EXPECT_TRUE(editor.selectionMode());
    editor.setTool(ToolId::Select);
    editor.discard();
    EXPECT_FALSE(editor.selectionMode());
    EXPECT_EQ(editor.undo().count(), 1);
    editor.setTool(ToolId::Dot);
    // After the discard, a click with the Dot tool draws at (0, 1) instead of stamping.
    click(0, 1);
    EXPECT_EQ(recordRows(*store, 65), (Rows{"##..", "#..."}));
}

TEST_F(GlyphEditorTest, ANewSelectDragEndsTheFloatingSelection) {
    show(65, {"#...", "...."});
    editor.setTool(ToolId::Select);
    drag({0, 0}, {0, 0});
    ASSERT_TRUE(editor.selectionMode());
    press(2, 0);
    move(3, 1);
    // The first move of a new select drag ends the old selection; the new one spans two cells each
    // way, 2 * 10 + 1 pixels.
    EXPECT_FALSE(editor.selectionMode());
    release(3, 1);
    EXPECT_EQ(editor.selectionRect().width, 2 * kCell + 1);
    EXPECT_EQ(editor.selectionRect().height, 2 * kCell + 1);
}

TEST_F(GlyphEditorTest, ShowingAGlyphHidesTheSelection) {
    show(65, {"#."});
    editor.setTool(ToolId::Select);
    drag({0, 0}, {1, 0});
    // showGlyph drops the floating selection and its image.
    editor.showGlyph();
    EXPECT_FALSE(editor.selectionMode());
    EXPECT_EQ(editor.selectionImage().width, 0);
}

// --- restore ---

TEST_F(GlyphEditorTest, DrawThenRestoreRemovesTheDotAndDisablesRestore) {
    show(65, {"...", "..."});
    editor.setTool(ToolId::Dot);
    click(1, 1);
    EXPECT_EQ(recordRows(*store, 65), (Rows{"...", ".#."}));
    editor.restore();
    EXPECT_EQ(recordRows(*store, 65), (Rows{"...", "..."}));
    EXPECT_EQ(shown(), (Rows{"...", "..."}));
    EXPECT_FALSE(editor.canRestore());
    // With the history empty, a further restore changes nothing.
    editor.restore(); // nothing left: no effect
    EXPECT_EQ(recordRows(*store, 65), (Rows{"...", "..."}));
}

TEST_F(GlyphEditorTest, RestoreAfterAMetricChangeBringsBackSizeAndLayout) {
    show(65, {"##", "#."});
    const CanvasGeometry before = editor.geometry();
    editor.metricStep(Metric::Columns, -1);
    // Restore brings back the width and the grid geometry computed for it.
    editor.restore();
    EXPECT_EQ(recordRows(*store, 65), (Rows{"##", "#."}));
    EXPECT_EQ(editor.geometry().workColumns, before.workColumns);
    EXPECT_EQ(editor.geometry().boxWidth, before.boxWidth);
}

TEST_F(GlyphEditorTest, ATypedMetricIsOneUndoStepAndRedoBringsItBack) {
    show(65, {"##", "#."});
    // A typed value is set in one step; 400 is held at the XOffset limit of 50.
    editor.setMetric(Metric::Columns, 7);
    EXPECT_EQ(store->glyph(65).width, 7);
    editor.setMetric(Metric::XOffset, 400); // held at the limit
    EXPECT_EQ(store->glyph(65).xOffset, 50);
    editor.restore();
    EXPECT_EQ(store->glyph(65).xOffset, 0);
    EXPECT_EQ(store->glyph(65).width, 7);
    editor.restore();
    EXPECT_EQ(recordRows(*store, 65), (Rows{"##", "#."}));
    EXPECT_FALSE(editor.canRestore());
    ASSERT_TRUE(editor.canRedo());
    // Both undone steps come back in order with redo, and the grid width follows the typed 7
    // columns.
    editor.redo();
    EXPECT_EQ(store->glyph(65).width, 7);
    EXPECT_EQ(editor.geometry().workColumns, 7);
    editor.redo();
    EXPECT_EQ(store->glyph(65).xOffset, 50);
    EXPECT_FALSE(editor.canRedo());
    // The same value again is no edit.
    editor.setMetric(Metric::XOffset, 50);
    EXPECT_FALSE(editor.canRedo());
    editor.restore();
    editor.restore();
    EXPECT_FALSE(editor.canRestore());
}

// --- copy and paste ---

std::string payload(const GlyphEditor::ClipboardCopy& copy) {
    // The copied bytes as a string, the form the paste functions take.
    return std::string(reinterpret_cast<const char*>(copy.bytes.data()), copy.bytes.size());
}

TEST_F(GlyphEditorTest, AGlyphPastedOntoAnotherCodeBringsItsMetrics) {
    setGlyph(66, {"....", "....", "...."}, 5, 0, -3);
    show(65, {"#.", ".#", "##"}, 4, 1, -2);
    const auto copied = editor.copy();
    EXPECT_FALSE(copied.selection);
    // goToGlyph clears the history, so the paste below is the only undo step.
    editor.goToGlyph(66);
    ASSERT_TRUE(editor.pasteGlyph(payload(copied)));
    const GlyphRecord& g = store->glyph(66);
    // Pasting a whole glyph brings all five metrics of the copied glyph; one restore puts back
    // 66's blank 4 x 3 record with its advance of 5.
    EXPECT_EQ((std::vector<int>{g.width, g.height, g.xAdvance, g.xOffset, g.yOffset}),
              (std::vector<int>{2, 3, 4, 1, -2}));
    EXPECT_EQ(recordRows(*store, 66), (Rows{"#.", ".#", "##"}));
    EXPECT_EQ(shown(), (Rows{"#.", ".#", "##"}));
    EXPECT_TRUE(editor.modified());
    editor.restore();
    EXPECT_EQ(recordRows(*store, 66), (Rows{"....", "....", "...."}));
    EXPECT_EQ(store->glyph(66).xAdvance, 5);
    EXPECT_FALSE(editor.canRestore());
}

TEST_F(GlyphEditorTest, APastedGlyphIsAChangeWorthSaving) {
    for (bool known : {false, true}) {
        editor.setFileKnown(known);
        editor.setSaveEnabled(false);
        show(65, {"#"});
        const auto copied = editor.copy();
        show(66, {"."});
        editor.pasteGlyph(payload(copied));
        // A paste enables save only when the file is known.
        EXPECT_EQ(editor.saveEnabled(), known);
    }
}

TEST_F(GlyphEditorTest, ASelectionPastedIntoAnotherGlyphKeepsOnlyItsPixels) {
    show(65, {"....", ".##.", ".#..", "...."}, 9, 2, -4);
    editor.setTool(ToolId::Select);
    drag({1, 1}, {2, 2});
    const auto copied = editor.copy();
    EXPECT_TRUE(copied.selection);
    auto record = GlyphRecord::fromBytes(payload(copied));
    ASSERT_TRUE(record);
    // A selection copy has the selection's 2 x 2 size but the glyph's advance and offsets.
    EXPECT_EQ((std::vector<int>{record->width, record->height, record->xAdvance, record->xOffset, record->yOffset}),
              (std::vector<int>{2, 2, 9, 2, -4}));
    editor.stamp();

    show(66, {".....", ".....", "....."}, 6, 0, -7);
    ASSERT_TRUE(editor.pasteSelection(payload(copied)));
    EXPECT_TRUE(editor.selectionMode());
    // A pasted selection floats at the grid origin (kMargin, kMargin) with its own size, and the
    // paste is an undo step.
    EXPECT_EQ(editor.selectionRect(), (PixelRect{kMargin, kMargin, 2 * kCell + 1, 2 * kCell + 1}));
    EXPECT_EQ(editor.undo().count(), 1) << "the paste is a step of its own";
    editor.pressSelection(0, 0);
    editor.moveSelection(kCell, 0);
    editor.stamp();
    const GlyphRecord& g = store->glyph(66);
    // Stamping a pasted selection changes only pixels: 66 keeps its own 5 x 3 size and metrics,
    // and the block moved one cell right lands at columns 1 and 2.
    EXPECT_EQ((std::vector<int>{g.width, g.height, g.xAdvance, g.xOffset, g.yOffset}),
              (std::vector<int>{5, 3, 6, 0, -7}));
    EXPECT_EQ(recordRows(*store, 66), (Rows{".##..", ".#...", "....."}));
    EXPECT_EQ(editor.undo().count(), 2);
    editor.restore();
    editor.restore();
    EXPECT_EQ(recordRows(*store, 66), (Rows{".....", ".....", "....."}));
}

TEST_F(GlyphEditorTest, CopyWithoutSelectionTakesTheGlyphBlock) {
    show(65, {"#.#", "###"}, 4, 0, -2);
    store->workCanvas.setPixel(3, 0, kInk); // beside the glyph: not part of it
    auto record = GlyphRecord::fromBytes(payload(editor.copy()));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->width, 3);
    EXPECT_EQ(record->height, 2);
    // Rows "#.#" and "###" are packed back to back, high bit first: bits 1 0 1 1 1 1 and two
    // padding zeros make 0b10111100.
    EXPECT_EQ(record->bits[0], 0b10111100);
}

TEST_F(GlyphEditorTest, PasteRefusesShortPayloadsAndReadsOnlyOneRecord) {
    show(65, {"##"});
    const std::string copied = payload(editor.copy());
    show(66, {".."});
    // An empty payload, 11 bytes, and one byte short of a full record are all refused, by both
    // paste functions, with nothing recorded.
    for (std::size_t size : {std::size_t{0}, std::size_t{11}, copied.size() - 1}) {
        EXPECT_FALSE(editor.pasteGlyph(copied.substr(0, size))) << size;
        EXPECT_FALSE(editor.pasteSelection(copied.substr(0, size))) << size;
    }
    EXPECT_FALSE(editor.canRestore());
    EXPECT_EQ(recordRows(*store, 66), (Rows{".."}));
    // Extra bytes after a full record are ignored.
    EXPECT_TRUE(editor.pasteGlyph(copied + std::string(40, '\xff')));
    EXPECT_EQ(recordRows(*store, 66), (Rows{"##"}));
}

TEST_F(GlyphEditorTest, PayloadsClaimingMoreThanTheCanvasAreKeptWithinIt) {
    show(65, {"#"});
    GlyphRecord huge;
    huge.width = 255;
    huge.height = 200;
    huge.bits.fill(0xFF);
    // A record claiming 255 x 200 pixels is cut to the 100-cell canvas: the selection is 100 * 10
    // + 1 pixels wide and the pasted glyph 100 x 100.
    const auto bytes = huge.toBytes();
    const std::string data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    ASSERT_TRUE(editor.pasteSelection(data));
    EXPECT_EQ(editor.selectionRect().width, 100 * kCell + 1);
    editor.stamp();
    ASSERT_TRUE(editor.pasteGlyph(data));
    EXPECT_EQ(store->glyph(65).width, 100);
    EXPECT_EQ(store->glyph(65).height, 100);
}

TEST_F(GlyphEditorTest, AGlyphPastedIntoAClassicFontStaysFiveByEight) {
    show(65, {"###", "#.#", "###"}, 4, 0, -3);
    const auto copied = editor.copy();
    store->kind = FontKind::Classic;
    show(66, {".....", ".....", ".....", ".....", ".....", ".....", ".....", "....."}, 6, 0, 0);
    // In a classic font the paste keeps the 5 x 8 size and the advance of 6, putting the 3 x 3
    // pixels into the top-left corner.
    ASSERT_TRUE(editor.pasteGlyph(payload(copied)));
    EXPECT_EQ(store->glyph(66).width, 5);
    EXPECT_EQ(store->glyph(66).height, 8);
    EXPECT_EQ(store->glyph(66).xAdvance, 6);
    EXPECT_EQ(recordRows(*store, 66)[1], "#.#..");
}

TEST_F(GlyphEditorTest, EveryChangeIsReported) {
    show(65, {"#."});
    EXPECT_GT(layouts, 0) << "showing a glyph lays out anew";
    const int before = changes;
    editor.setTool(ToolId::Dot);
    // A click, a shift, an invert and a grid toggle each report at least one change.
    click(1, 0);
    editor.shift(ShiftDirection::Down);
    editor.invert();
    editor.setGrid(false);
    EXPECT_GE(changes, before + 4);
}

} // namespace
