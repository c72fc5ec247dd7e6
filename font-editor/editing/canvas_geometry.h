#pragma once
// Where the editing area, glyph box and markers of the magnified grid lie.

#include <string>

#include "font-editor/model/font_store.h"

namespace font_editor::editing {

inline constexpr int kDefaultCellSize = 10; // replaces a cell size outside 2..20
inline constexpr int kMinCellSize = 2;
inline constexpr int kMaxCellSize = 20;

// A cell size read from the settings: outside 2..20 it becomes 10.
int validCellSize(int cellSize);

struct CanvasGeometry {
    int cellSize = kDefaultCellSize;
    int margin = 9;
    int workColumns = 0;  // editing area in cells
    int workRows = 0;
    int panelWidth = 0;   // grid panel: area + 2 margins + 1
    int panelHeight = 0;
    int areaWidth = 0;    // editing area in pixels: cells * cell size + 1, at (margin, margin)
    int areaHeight = 0;
    int originX = 0;      // glyph box top-left inside the grid panel
    int originY = 0;
    int boxWidth = 0;     // glyph box: width * cell size by height * cell size
    int boxHeight = 0;
    int leftMarkerX = 0;  // pen position
    int rightMarkerX = 0; // pen position + xAdvance
    int baselineY = 0;    // under the baseline row
};

// `classicBaseline`: a classic font puts the baseline marker at the margin; a metric
// change places it by the general rule (pass false then).
CanvasGeometry computeGeometry(const model::GlyphRecord& glyph, int ascent, int descent,
                               model::FontKind kind, int cellSize, int margin,
                               bool classicBaseline = true);

// The cell under a point of the glyph box: each coordinate divided by the cell size,
// truncating toward zero (so -cellSize+1..-1 still gives 0).
struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell&) const = default;
};
Cell cellAt(int x, int y, int cellSize);

// " 3, 5" style text of the coordinates field for a cell (shown 1-based).
std::string coordinatesText(Cell cell);

// The "fit" zoom: the largest cell size (2..20) whose whole grid panel fits a box of
// `boxWidth` x `boxHeight` pixels, 2 when even that does not fit.
int fitCellSize(const model::GlyphRecord& glyph, int ascent, int descent, model::FontKind kind, int margin,
                int boxWidth, int boxHeight);

// The zoom about a point: the scroll position that keeps the grid point under the mouse
// (`mouse`, in the box, with the panel at `scroll`) under it when the cell size goes from
// `oldCell` to `newCell`; the margin stays the margin.
int zoomedScroll(int scroll, int mouse, int margin, int oldCell, int newCell);

// Centring a panel in a box: (box - panel) div 2, or 0 when the panel is larger.
int centredOffset(int boxExtent, int panelExtent);

} // namespace font_editor::editing
