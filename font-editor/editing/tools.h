#pragma once
// The nine drawing tools, built by composition: how a stroke collects cells, which
// shape joins them, and the pixels that shape writes through a small canvas interface.

#include <cstdint>

#include "font-editor/editing/canvas_geometry.h"
#include "font-editor/model/font_store.h"

namespace font_editor::editing {

// What a tool writes into: the work canvas, the preview canvas, or a fake in tests.
class ToolCanvas {
public:
    static constexpr int kSide = model::Canvas::kSide;
    virtual ~ToolCanvas() = default;
    // Only called for 0 <= x, y < kSide: shapes drop cells outside the canvas themselves.
    virtual std::uint8_t pixel(int x, int y) const = 0;
    virtual void setPixel(int x, int y, std::uint8_t value) = 0;
};

// The adapter over a model canvas.
class CanvasTarget final : public ToolCanvas {
public:
    explicit CanvasTarget(model::Canvas& canvas) : m_canvas(canvas) {}
    std::uint8_t pixel(int x, int y) const override { return m_canvas.pixel(x, y); }
    void setPixel(int x, int y, std::uint8_t value) override { m_canvas.setPixel(x, y, value); }

private:
    model::Canvas& m_canvas;
};

enum class ToolId { None = 0, Select, Dot, Line, Rectangle, FilledRectangle, Ellipse, FilledEllipse, Fill, Erase };

// How a stroke turns mouse input into cells.
enum class Stroke {
    None,     // tool 0: nothing happens
    Area,     // select: a box of cells becomes a floating selection
    Freehand, // dot, erase: the cell under the mouse at the press and at each handled move
    Drag,     // line, rectangles, ellipses: a preview while dragging, the shape at release
    Seed,     // fill: from the start cell at release
};

// Which shape joins the start and end cells.
enum class Shape { None, Line, Rectangle, FilledRectangle, Ellipse, FilledEllipse, Fill };

struct ToolTraits {
    ToolId id;
    Stroke stroke;
    Shape shape;
    bool erases; // always writes the second colour
};

const ToolTraits& toolTraits(ToolId id);

// The box of two cells with exclusive far corners: on each axis the larger
// coordinate + 1, so the box covers both cells and all between.
struct CellBox {
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const CellBox&) const = default;
};
CellBox boxOf(Cell start, Cell end);

// Shapes on a canvas; cells outside 0..99 are dropped.
void plotLine(ToolCanvas& canvas, Cell from, Cell to, std::uint8_t value);      // both ends included
void plotRectangle(ToolCanvas& canvas, CellBox box, std::uint8_t value, bool filled);
void plotEllipse(ToolCanvas& canvas, CellBox box, std::uint8_t value, bool filled); // inscribed, symmetric
// 4-neighbour fill over the whole canvas of every cell not of `value` reachable from
// `seed`; nothing when the seed already has `value` or lies outside.
void floodFill(ToolCanvas& canvas, Cell seed, std::uint8_t value);

// The shape of a tool between two cells (a line also sets its end cell).
void drawShape(ToolCanvas& canvas, Shape shape, Cell start, Cell end, std::uint8_t value);

} // namespace font_editor::editing
