/*
 * Table-driven checks of the canvas geometry that computeGeometry derives from a glyph record, the
 * font's ascent and descent, the font kind, a cell size and a margin. The editing area covers the
 * glyph box, the pen-to-advance span and the font box. The panel is the area plus a margin on each
 * side: 6 columns at cell 10 give 61 + 2 * 9 = 79. The helpers cover cell size validation,
 * mouse-to-cell mapping, the coordinate text, centring, the largest cell that fits and a zoom that
 * keeps the point under the mouse.
 */
#include "font-editor/editing/canvas_geometry.h"

#include <gtest/gtest.h>

using namespace font_editor::editing;
using font_editor::model::FontKind;
using font_editor::model::GlyphRecord;

namespace {

// Width, height and advance are stored as 8-bit values, while the offsets stay full ints so
// extreme values can be tested.
GlyphRecord glyph(int width, int height, int xAdvance, int xOffset, int yOffset) {
    GlyphRecord g;
    g.width = static_cast<std::uint8_t>(width);
    g.height = static_cast<std::uint8_t>(height);
    g.xAdvance = static_cast<std::uint8_t>(xAdvance);
    g.xOffset = xOffset;
    g.yOffset = yOffset;
    return g;
}

struct GeometryCase {
    const char* name;
    GlyphRecord glyph;
    int ascent, descent;
    FontKind kind;
    int cellSize, margin;
    bool classicBaseline;
    // expected
    int columns, rows, panelWidth, panelHeight, originX, originY, leftMarker, rightMarker, baseline;
};

TEST(CanvasGeometryTest, LaysOutTheEditingAreaGlyphBoxAndMarkers) {
    // The first case: advance 6 against width 5 gives 6 columns, ascent 7 plus descent 1 gives 8
    // rows, the pen is at the margin 9, and the right marker is 9 + 6 * 10 = 69.
    const GeometryCase cases[] = {
        {"5x8 glyph in a font of ascent 7, descent 1", glyph(5, 8, 6, 0, -7), 7, 1, FontKind::Header, 10, 9,
         true, 6, 8, 79, 99, 9, 9, 9, 9 + 6 * 10, 9 + 8 * 10},
        {"starts two columns left of the pen", glyph(4, 8, 5, -2, -7), 7, 1, FontKind::Header, 10, 9, true,
         7, 8, 89, 99, 9, 9, 9 + 2 * 10, 9 + 7 * 10, 89},
        {"starts right of the pen", glyph(3, 8, 4, 2, -7), 7, 1, FontKind::Header, 10, 9, true,
         5, 8, 69, 99, 9 + 2 * 10, 9, 9, 9 + 4 * 10, 89},
        {"wider than offset and advance", glyph(5, 8, 2, -1, -7), 7, 1, FontKind::Header, 10, 9, true,
         5, 8, 69, 99, 9, 9, 19, 39, 89},
        {"3 rows above and 2 below the font box", glyph(5, 13, 6, 0, -10), 7, 1, FontKind::Header, 10, 9,
         true, 6, 7 + 1 + 5, 79, 149, 9, 9, 9, 69, 9 + 11 * 10},
        {"sits low in the font box", glyph(3, 2, 4, 0, -1), 7, 1, FontKind::Header, 4, 9, true,
         4, 8, 35, 51, 9, 9 + 6 * 4, 9, 9 + 16, 9 + 8 * 4},
        {"picture glyph takes its width only", glyph(10, 8, 12, 0, -7), 7, 1, FontKind::PictureGlyph, 10, 9,
         true, 10, 8, 119, 99, 9, 9, 9, 129, 89},
        {"1 x 1 area at cell size 10 and margin 9", glyph(1, 1, 1, 0, 0), 0, 1, FontKind::Header, 10, 9, true,
         1, 1, 29, 29, 9, 9, 9, 19, 19},
        {"classic font: baseline at the margin", glyph(5, 8, 6, 0, -7), 7, 1, FontKind::Classic, 10, 9, true,
         6, 8, 79, 99, 9, 9, 9, 69, 9},
        {"classic font after a metric change", glyph(5, 8, 6, 0, -7), 7, 1, FontKind::Classic, 10, 9, false,
         6, 8, 79, 99, 9, 9, 9, 69, 89},
    };
    // SCOPED_TRACE attaches the case name to every failure inside the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto g = computeGeometry(c.glyph, c.ascent, c.descent, c.kind, c.cellSize, c.margin,
                                       c.classicBaseline);
        EXPECT_EQ(g.workColumns, c.columns);
        EXPECT_EQ(g.workRows, c.rows);
        // The area adds one pixel to the grid so that the closing grid line falls inside it.
        EXPECT_EQ(g.areaWidth, c.columns * c.cellSize + 1);
        EXPECT_EQ(g.areaHeight, c.rows * c.cellSize + 1);
        EXPECT_EQ(g.panelWidth, c.panelWidth);
        EXPECT_EQ(g.panelHeight, c.panelHeight);
        EXPECT_EQ(g.originX, c.originX);
        EXPECT_EQ(g.originY, c.originY);
        EXPECT_EQ(g.boxWidth, c.glyph.width * c.cellSize);
        EXPECT_EQ(g.boxHeight, c.glyph.height * c.cellSize);
        EXPECT_EQ(g.leftMarkerX, c.leftMarker);
        EXPECT_EQ(g.rightMarkerX, c.rightMarker);
        EXPECT_EQ(g.baselineY, c.baseline);
        // Picture glyphs are left out of the containment checks. In the table their right marker,
        // 129, lies past the right edge of the area.
        if (c.kind != FontKind::PictureGlyph) {
            EXPECT_GE(g.originX, c.margin);
            EXPECT_GE(g.originY, c.margin);
            EXPECT_LE(g.originX + g.boxWidth, c.margin + g.areaWidth - 1) << "the glyph box leaves the area";
            EXPECT_LE(g.originY + g.boxHeight, c.margin + g.areaHeight - 1) << "the glyph box leaves the area";
        }
    }
}

TEST(CanvasGeometryTest, ExtremeOffsetsDoNotOverflow) {
    // Offsets near the int limit are passed without the last argument, and the result must still
    // be positive instead of wrapping.
    const auto g = computeGeometry(glyph(5, 8, 6, -2000000000, -2000000000), 7, 1, FontKind::Header, 20, 9);
    EXPECT_GT(g.workColumns, 0);
    EXPECT_GT(g.panelWidth, 0);
    EXPECT_GT(g.leftMarkerX, 0);
}

TEST(CanvasGeometryTest, CellSizeOutsideTwoToTwentyBecomesTen) {
    struct Case { int read, used; };
    // Any value outside 2..20 becomes 10, and both ends, 2 and 20, are kept as read.
    for (auto c : {Case{25, 10}, Case{1, 10}, Case{0, 10}, Case{-4, 10}, Case{21, 10}, Case{2, 2},
                   Case{9, 9}, Case{18, 18}, Case{19, 19}, Case{20, 20}})
        EXPECT_EQ(validCellSize(c.read), c.used) << c.read;
}

TEST(CanvasGeometryTest, CellUnderAPointTruncatesTowardZero) {
    struct Case { int x, y, cell; Cell expected; };
    // Division truncates toward zero, so -9 maps to cell 0 and -10 to cell -1, not floor values.
    for (auto c : {Case{0, 0, 10, {0, 0}}, Case{25, 39, 10, {2, 3}}, Case{-9, -1, 10, {0, 0}},
                   Case{-10, 5, 10, {-1, 0}}, Case{-25, -30, 10, {-2, -3}}, Case{17, 18, 9, {1, 2}}})
        EXPECT_EQ(cellAt(c.x, c.y, c.cell), c.expected) << c.x << ", " << c.y;
}

TEST(CanvasGeometryTest, CoordinatesTextPadsNumbersBelowTen) {
    struct Case { Cell cell; const char* text; };
    // The text is one-based, so cell {2, 4} reads " 3, 5". Any number below ten, negative ones
    // included, gets one leading space, as in " -2, 1".
    for (auto c : {Case{{2, 4}, " 3, 5"}, Case{{11, 9}, "12,10"}, Case{{8, 9}, " 9,10"},
                   Case{{9, 8}, "10, 9"}, Case{{99, 99}, "100,100"}, Case{{-1, -1}, " 0, 0"},
                   Case{{-3, 0}, " -2, 1"}})
        EXPECT_EQ(coordinatesText(c.cell), c.text);
}

TEST(CanvasGeometryTest, CentringGivesHalfTheSpareRoomOrZero) {
    struct Case { int box, panel, offset; };
    // Half of the box size minus the panel size, rounded down: (101 - 40) / 2 = 30. When the box
    // is not larger than the panel, the result is 0.
    for (auto c : {Case{100, 40, 30}, Case{101, 40, 30}, Case{40, 40, 0}, Case{40, 100, 0}, Case{0, 29, 0}})
        EXPECT_EQ(centredOffset(c.box, c.panel), c.offset) << c.box << " / " << c.panel;
}

TEST(CanvasGeometryTest, FitIsTheLargestCellWhosePanelFitsTheBox) {
    struct Case {
        int width, height, boxWidth, boxHeight;
    };
    const Case cases[] = {{5, 8, 400, 300}, {20, 30, 400, 300}, {60, 90, 400, 300}, {3, 3, 1000, 1000}, {100, 100, 50, 50}};
    for (const Case& c : cases) {
        const GlyphRecord g = glyph(c.width, c.height, c.width + 1, 0, -c.height);
        // The fit is found for a Header glyph whose font box equals its height, with descent 2 and
        // margin 9.
        const int cell = fitCellSize(g, c.height, 2, FontKind::Header, 9, c.boxWidth, c.boxHeight);
        ASSERT_GE(cell, kMinCellSize);
        ASSERT_LE(cell, kMaxCellSize);
        const CanvasGeometry fits = computeGeometry(g, c.height, 2, FontKind::Header, cell, 9);
        // At the smallest cell the panel may not fit at all, as with 100 by 100 in 50 by 50, so
        // only larger results must fit.
        if (cell > kMinCellSize)
            EXPECT_TRUE(fits.panelWidth <= c.boxWidth && fits.panelHeight <= c.boxHeight) << c.width;
        // Maximality: unless the cell is already the largest, one size up must overflow the box in
        // width or height.
        if (cell < kMaxCellSize) {
            const CanvasGeometry bigger = computeGeometry(g, c.height, 2, FontKind::Header, cell + 1, 9);
            EXPECT_TRUE(bigger.panelWidth > c.boxWidth || bigger.panelHeight > c.boxHeight) << c.width;
        }
    }
}

TEST(CanvasGeometryTest, ZoomKeepsTheGridPointUnderTheMouse) {
    struct Case {
        int scroll, mouse, oldCell, newCell, expected;
    };
    // Cell 10 at scroll 0, mouse at 59: 5 cells in from the margin of 9.
    const Case cases[] = {{0, 59, 10, 12, 10}, {0, 59, 10, 8, 0}, {100, 9, 10, 20, 200}, {0, 0, 4, 5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(zoomedScroll(c.scroll, c.mouse, 9, c.oldCell, c.newCell), c.expected)
            << c.scroll << " " << c.mouse << " " << c.oldCell << "->" << c.newCell;
}

} // namespace
