#include "font-editor/editing/tools.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <utility>
#include <vector>

#include "common/line_points.h"

namespace font_editor::editing {

namespace {

constexpr int kSide = ToolCanvas::kSide;

// Cells further out than any screen can place them. Clamping keeps the shapes' loops
// short and the ellipse's 64-bit terms (up to the fourth power of a side) from overflow.
constexpr int kReach = 1 << 14;

int clampReach(int v) {
    return std::clamp(v, -kReach, kReach);
}
Cell clampReach(Cell c) {
    return {clampReach(c.x), clampReach(c.y)};
}
CellBox clampReach(CellBox b) {
    return {clampReach(b.left), clampReach(b.top), clampReach(b.right), clampReach(b.bottom)};
}

bool onCanvas(long long x, long long y) {
    return x >= 0 && x < kSide && y >= 0 && y < kSide;
}

void plot(ToolCanvas& canvas, long long x, long long y, std::uint8_t value) {
    if (onCanvas(x, y))
        canvas.setPixel(static_cast<int>(x), static_cast<int>(y), value);
}

// The box clipped to the canvas; empty when they do not meet.
CellBox clipped(CellBox box) {
    return {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, kSide),
            std::min(box.bottom, kSide)};
}

// The midpoint ellipse inscribed in a box of (a + 1) x (b + 1) cells: the curve through
// the centres of the cells on the box's edges. Computed for the top-left quarter, walking
// from the top middle to the left middle, and mirrored into the other three, so boxes of
// even width or height stay mirror-symmetric. `dot` gets every outline cell relative to
// the box's top-left, some more than once.
template <class Dot> void ellipseOutline(long long a, long long b, Dot dot) {
    // Doubled coordinates about the centre (X = 2x - a, Y = 2y - b) keep the half-cell
    // centres of even sizes and the midpoints between cells integral.
    const auto outside = [&](long long X, long long Y) {
        return b * b * X * X + a * a * Y * Y - a * a * b * b;
    };
    const auto mirrored = [&](long long X, long long Y) {
        const long long x = (X + a) / 2, y = (Y + b) / 2;
        dot(x, y);
        dot(a - x, y);
        dot(x, b - y);
        dot(a - x, b - y);
    };
    const long long middleY = (b & 1) ? -1 : 0; // the upper middle row
    long long X = (a & 1) ? -1 : 0, Y = -b;
    mirrored(X, Y);
    // Flat part: a column each step, a row down when the curve passes below the midpoint.
    while (X > -a && b * b * -X <= a * a * -Y) {
        X -= 2;
        if (Y < middleY && outside(X, Y + 1) > 0)
            Y += 2;
        mirrored(X, Y);
    }
    // Steep part: a row each step, a column left when the curve passes left of the midpoint.
    while (Y < middleY) {
        Y += 2;
        if (X > -a && outside(X - 1, Y) < 0)
            X -= 2;
        mirrored(X, Y);
    }
    // Keeps a very flat quarter joined to the side of the box.
    while (X > -a) {
        X -= 2;
        mirrored(X, Y);
    }
}

constexpr std::array<ToolTraits, 10> kTraits{{
    {ToolId::None, Stroke::None, Shape::None, false},
    {ToolId::Select, Stroke::Area, Shape::None, false},
    {ToolId::Dot, Stroke::Freehand, Shape::None, false},
    {ToolId::Line, Stroke::Drag, Shape::Line, false},
    {ToolId::Rectangle, Stroke::Drag, Shape::Rectangle, false},
    {ToolId::FilledRectangle, Stroke::Drag, Shape::FilledRectangle, false},
    {ToolId::Ellipse, Stroke::Drag, Shape::Ellipse, false},
    {ToolId::FilledEllipse, Stroke::Drag, Shape::FilledEllipse, false},
    {ToolId::Fill, Stroke::Seed, Shape::Fill, false},
    {ToolId::Erase, Stroke::Freehand, Shape::None, true},
}};

} // namespace

const ToolTraits& toolTraits(ToolId id) {
    const auto index = static_cast<std::size_t>(id);
    return index < kTraits.size() ? kTraits[index] : kTraits[0];
}

CellBox boxOf(Cell start, Cell end) {
    start = clampReach(start);
    end = clampReach(end);
    return {std::min(start.x, end.x), std::min(start.y, end.y), std::max(start.x, end.x) + 1,
            std::max(start.y, end.y) + 1};
}

void plotLine(ToolCanvas& canvas, Cell from, Cell to, std::uint8_t value) {
    from = clampReach(from);
    to = clampReach(to);
    common::forEachLinePoint(from.x, from.y, to.x, to.y, [&](int x, int y) { plot(canvas, x, y, value); });
}

void plotRectangle(ToolCanvas& canvas, CellBox box, std::uint8_t value, bool filled) {
    box = clampReach(box);
    const CellBox visible = clipped(box);
    for (int y = visible.top; y < visible.bottom; ++y)
        for (int x = visible.left; x < visible.right; ++x)
            if (filled || x == box.left || x == box.right - 1 || y == box.top ||
                y == box.bottom - 1)
                canvas.setPixel(x, y, value);
}

void plotEllipse(ToolCanvas& canvas, CellBox box, std::uint8_t value, bool filled) {
    box = clampReach(box);
    const CellBox visible = clipped(box);
    if (box.width() <= 0 || box.height() <= 0 || visible.width() <= 0 || visible.height() <= 0)
        return;
    const long long left = box.left, top = box.top;
    if (!filled) {
        ellipseOutline(box.width() - 1, box.height() - 1,
                       [&](long long x, long long y) { plot(canvas, left + x, top + y, value); });
        return;
    }
    // Each row of the outline spans from its leftmost to its rightmost cell; the inside
    // is everything between.
    std::vector<std::pair<long long, long long>> spans(static_cast<std::size_t>(box.height()),
                                                       {box.width(), -1});
    ellipseOutline(box.width() - 1, box.height() - 1, [&](long long x, long long y) {
        auto& [low, high] = spans[static_cast<std::size_t>(y)];
        low = std::min(low, x);
        high = std::max(high, x);
    });
    for (int y = visible.top; y < visible.bottom; ++y) {
        const auto [low, high] = spans[static_cast<std::size_t>(y - box.top)];
        for (long long x = std::max<long long>(left + low, 0);
             x <= std::min<long long>(left + high, kSide - 1); ++x)
            canvas.setPixel(static_cast<int>(x), y, value);
    }
}

void floodFill(ToolCanvas& canvas, Cell seed, std::uint8_t value) {
    if (!onCanvas(seed.x, seed.y) || canvas.pixel(seed.x, seed.y) == value)
        return;
    // An explicit stack: a blank canvas is 10,000 cells deep for a recursive fill.
    std::vector<Cell> pending;
    pending.reserve(static_cast<std::size_t>(kSide) * 4);
    canvas.setPixel(seed.x, seed.y, value);
    pending.push_back(seed);
    while (!pending.empty()) {
        const Cell c = pending.back();
        pending.pop_back();
        for (const Cell n :
             {Cell{c.x + 1, c.y}, Cell{c.x - 1, c.y}, Cell{c.x, c.y + 1}, Cell{c.x, c.y - 1}}) {
            // Coloured when pushed, so no cell enters the stack twice.
            if (onCanvas(n.x, n.y) && canvas.pixel(n.x, n.y) != value) {
                canvas.setPixel(n.x, n.y, value);
                pending.push_back(n);
            }
        }
    }
}

void drawShape(ToolCanvas& canvas, Shape shape, Cell start, Cell end, std::uint8_t value) {
    switch (shape) {
    case Shape::None:
        return;
    case Shape::Line:
        plotLine(canvas, start, end, value);
        plot(canvas, end.x, end.y, value);
        return;
    case Shape::Rectangle:
    case Shape::FilledRectangle:
        plotRectangle(canvas, boxOf(start, end), value, shape == Shape::FilledRectangle);
        return;
    case Shape::Ellipse:
    case Shape::FilledEllipse:
        plotEllipse(canvas, boxOf(start, end), value, shape == Shape::FilledEllipse);
        return;
    case Shape::Fill:
        floodFill(canvas, start, value);
        return;
    }
}

} // namespace font_editor::editing
