/*
 * Layout arithmetic for the magnified glyph grid, with no state kept. computeGeometry turns a
 * glyph's size, offsets and advance, plus the font's ascent and descent, into cell counts and
 * pixel positions: the panel, the glyph box, the two pen markers and the baseline. cellAt,
 * fitCellSize and zoomedScroll build on the cell size and margin for hit testing, the fit zoom and
 * zooming about the mouse.
 */
#include "font-editor/editing/canvas_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace font_editor::editing {

int validCellSize(int cellSize) {
    // For example 1 and 25 both become 10, while 2 and 20 are kept.
    return (cellSize < kMinCellSize || cellSize > kMaxCellSize) ? kDefaultCellSize : cellSize;
}

namespace {

// Offsets come from files and the clipboard, so the layout is worked out in 64 bits
// and kept within int rather than overflowing.
int clampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

} // namespace

CanvasGeometry computeGeometry(const model::GlyphRecord& glyph, int ascent, int descent,
                               model::FontKind kind, int cellSize, int margin, bool classicBaseline) {
    const long long width = glyph.width;
    const long long height = glyph.height;
    const long long advance = glyph.xAdvance;
    const long long xOffset = glyph.xOffset;
    const long long yOffset = glyph.yOffset;
    const long long cell = cellSize;
    const long long edge = margin;

    // A negative offset widens the grid to the left: with xOffset -2 and advance 6 there are 8
    // columns. Otherwise the box end or the advance, whichever is further; xOffset 1 with width 7
    // and advance 6 gives 8.
    long long columns = xOffset < 0 ? advance - xOffset : std::max(xOffset + width, advance);
    if (width > columns)
        columns = width;
    // Picture glyphs ignore offset and advance and use exactly the bitmap width.
    if (kind == model::FontKind::PictureGlyph)
        columns = width;
    // Below the baseline the larger of descent and height + yOffset, above it the larger of ascent
    // and -yOffset; ascent 7, descent 2, height 10 and yOffset -8 give 2 + 8 = 10 rows.
    const long long rows = std::max<long long>(descent, height + yOffset) + std::max<long long>(ascent, -yOffset);

    // With a negative xOffset the pen position moves right by that many cells, so the glyph box
    // can start at the margin.
    const long long leftMarker = xOffset < 0 ? edge - xOffset * cell : edge;
    long long baseline = edge + (ascent + 1LL) * cell;
    if (kind == model::FontKind::Classic && classicBaseline)
        baseline = edge;
    else if (1 - yOffset > ascent + 1LL) // the glyph's top lies above the font box
        baseline = edge + (1 - yOffset) * cell;

    CanvasGeometry g;
    g.cellSize = cellSize;
    g.margin = margin;
    g.workColumns = clampToInt(columns);
    g.workRows = clampToInt(rows);
    g.areaWidth = clampToInt(columns * cell + 1);
    g.areaHeight = clampToInt(rows * cell + 1);
    g.panelWidth = clampToInt(columns * cell + 2 * edge + 1);
    g.panelHeight = clampToInt(rows * cell + 2 * edge + 1);
    g.originX = clampToInt(xOffset < 0 ? edge : edge + xOffset * cell);
    // A glyph above the font box would give a top above the margin, so the box is held at the
    // margin at least.
    g.originY = clampToInt(std::max(edge, edge + (yOffset + ascent) * cell));
    g.boxWidth = clampToInt(width * cell);
    g.boxHeight = clampToInt(height * cell);
    g.leftMarkerX = clampToInt(leftMarker);
    g.rightMarkerX = clampToInt(leftMarker + advance * cell);
    g.baselineY = clampToInt(baseline);
    return g;
}

Cell cellAt(int x, int y, int cellSize) {
    return {x / cellSize, y / cellSize};
}

std::string coordinatesText(Cell cell) {
    auto part = [](int value) {
        return (value < 10 ? " " : "") + std::to_string(value);
    };
    return part(cell.x + 1) + "," + part(cell.y + 1);
}

int centredOffset(int boxExtent, int panelExtent) {
    return boxExtent > panelExtent ? (boxExtent - panelExtent) / 2 : 0;
}

int fitCellSize(const model::GlyphRecord& glyph, int ascent, int descent, model::FontKind kind, int margin,
                int boxWidth, int boxHeight) {
    // Cell sizes are tried from the largest down; the baseline option does not affect panel size,
    // so its default is used.
    for (int cell = kMaxCellSize; cell > kMinCellSize; --cell) {
        const CanvasGeometry g = computeGeometry(glyph, ascent, descent, kind, cell, margin);
        if (g.panelWidth <= boxWidth && g.panelHeight <= boxHeight)
            return cell;
    }
    return kMinCellSize;
}

int zoomedScroll(int scroll, int mouse, int margin, int oldCell, int newCell) {
    // The grid position under the mouse, in cells (a fraction), is kept.
    const double cells = static_cast<double>(scroll + mouse - margin) / oldCell;
    // Scroll 0, mouse 59, margin 9, zooming from 10 to 20: cells = 5.0, giving 100 + 9 - 59 = 50;
    // negative results become 0.
    return std::max(0, static_cast<int>(std::lround(cells * newCell + margin - mouse)));
}

} // namespace font_editor::editing
