/*
 * Tests the drawing tools on FakeCanvas, a kSide-square pixel grid that records a failure whenever
 * a tool reads or writes outside it. drawn runs drawShape on a fresh canvas. Tests compare the
 * result with pictures of '#' and '.', or check properties over many inputs. Those cover the tool
 * traits, boxOf, plotLine in every octant, rectangles and ellipses from any drag direction, flood
 * fill's four-neighbour borders, and shapes over or far beyond the edge. eightConnected is the
 * connectivity check shared by the line and ellipse tests.
 */
#include "font-editor/editing/tools.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

using namespace font_editor::editing;
using font_editor::model::kInk;
using font_editor::model::kPaper;

namespace {

using Rows = std::vector<std::string>;
// Taken from ToolCanvas, so the fake has the same side as the canvas the tools are written
// against.
constexpr int kSide = ToolCanvas::kSide;

// A 100 x 100 canvas that fails the test when a tool reaches outside it.
class FakeCanvas final : public ToolCanvas {
public:
    // Every pixel starts as background, so one fake serves as a blank page (paper) or as a solid
    // block (ink) for paper shapes to be drawn into.
    explicit FakeCanvas(std::uint8_t background = kPaper) { m_pixels.fill(background); }

    // Rows of '#' (ink) and '.' (paper) at the top-left; the rest stays paper.
    static FakeCanvas from(const Rows& rows) {
        // Any character other than '#' sets paper, and rows may differ in length.
        FakeCanvas canvas;
        for (int y = 0; y < int(rows.size()); ++y)
            for (int x = 0; x < int(rows[y].size()); ++x)
                canvas.setPixel(x, y, rows[y][x] == '#' ? kInk : kPaper);
        return canvas;
    }

    // pixel and setPixel are the only access the tools get, and both go through index, so any
    // out-of-range cell a tool touches fails the test.
    std::uint8_t pixel(int x, int y) const override { return m_pixels[index(x, y)]; }
    void setPixel(int x, int y, std::uint8_t value) override { m_pixels[index(x, y)] = value; }

    // ink checks the bounds before reading. Tests can therefore probe cells off the canvas, as the
    // mirror and neighbour checks do, and get false without a failure.
    bool ink(int x, int y) const {
        return x >= 0 && x < kSide && y >= 0 && y < kSide && pixel(x, y) == kInk;
    }
    // The top-left block as rows of '#' and '.'.
    Rows rows(int width, int height) const {
        Rows out(height, std::string(width, '.'));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (ink(x, y))
                    out[y][x] = '#';
        return out;
    }
    // Scans row by row, left to right, so the list is in reading order and its first cell is the
    // topmost, leftmost ink. Tests compare it directly with an expected vector.
    std::vector<Cell> inkCells() const {
        std::vector<Cell> cells;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (ink(x, y))
                    cells.push_back({x, y});
        return cells;
    }
    int inkCount() const { return int(inkCells().size()); }
    // Compares every raw pixel value, not just ink against non-ink.
    bool operator==(const FakeCanvas& other) const { return m_pixels == other.m_pixels; }

private:
    static std::size_t index(int x, int y) {
        // On a bad coordinate it records a non-fatal failure and returns 0. The access then lands
        // on cell (0, 0) instead of outside the array, and the test carries on to report more.
        if (x < 0 || x >= kSide || y < 0 || y >= kSide) {
            ADD_FAILURE() << "canvas reached at " << x << ", " << y;
            return 0;
        }
        return std::size_t(y) * kSide + std::size_t(x);
    }
    std::array<std::uint8_t, kSide * kSide> m_pixels{};
};

FakeCanvas drawn(Shape shape, Cell start, Cell end, std::uint8_t value = kInk,
                 std::uint8_t background = kPaper) {
    // The background lets the paper-on-ink test draw kPaper into an all-ink canvas.
    FakeCanvas canvas(background);
    drawShape(canvas, shape, start, end, value);
    return canvas;
}

// All ink cells reachable from the first one by steps to the eight neighbours.
bool eightConnected(const FakeCanvas& canvas) {
    const auto cells = canvas.inkCells();
    // No ink means nothing to be disconnected.
    if (cells.empty())
        return true;
    // seen is a second canvas used as a visited mask. A cell is marked when pushed, so each ink
    // cell is pushed and counted once, and the search stops when the stack runs out.
    FakeCanvas seen;
    std::vector<Cell> pending{cells.front()};
    seen.setPixel(cells.front().x, cells.front().y, kInk);
    int reached = 0;
    while (!pending.empty()) {
        const Cell c = pending.back();
        pending.pop_back();
        ++reached;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (canvas.ink(c.x + dx, c.y + dy) && !seen.ink(c.x + dx, c.y + dy)) {
                    seen.setPixel(c.x + dx, c.y + dy, kInk);
                    pending.push_back({c.x + dx, c.y + dy});
                }
    }
    // Connected exactly when the search from the first cell reached every ink cell.
    return reached == int(cells.size());
}

// The five shapes a drag draws between two corner cells. Fill spreads from one cell instead and is
// tested on its own.
const Shape kDragShapes[] = {Shape::Line, Shape::Rectangle, Shape::FilledRectangle, Shape::Ellipse,
                             Shape::FilledEllipse};

TEST(ToolsTest, DragToolsDrawTheirShapeBetweenTheCells) {
    struct Case { ToolId tool; Rows expected; };
    const Case cases[] = {
        {ToolId::Line,            {"#......",
                                   ".##....",
                                   "...##..",
                                   ".....##"}},
        {ToolId::Rectangle,       {"#######",
                                   "#.....#",
                                   "#.....#",
                                   "#######"}},
        {ToolId::FilledRectangle, {"#######",
                                   "#######",
                                   "#######",
                                   "#######"}},
        {ToolId::Ellipse,         {".#####.",
                                   "#.....#",
                                   "#.....#",
                                   ".#####."}},
        {ToolId::FilledEllipse,   {".#####.",
                                   "#######",
                                   "#######",
                                   ".#####."}},
    };
    for (const auto& c : cases) {
        const auto& traits = toolTraits(c.tool);
        EXPECT_EQ(traits.stroke, Stroke::Drag);
        // Corners (0, 0) and (6, 3) span 7 x 4 cells. The line takes one cell in each of the 7
        // columns, stepping down a row about every two columns.
        EXPECT_EQ(drawn(traits.shape, {0, 0}, {6, 3}).rows(7, 4), c.expected) << int(c.tool);
    }
}

TEST(ToolsTest, OnlyTheEraseToolErases) {
    // Dot and Erase share the freehand stroke, and the erases flag alone tells them apart.
    for (auto tool : {ToolId::Dot, ToolId::Erase}) {
        EXPECT_EQ(toolTraits(tool).stroke, Stroke::Freehand);
        EXPECT_EQ(toolTraits(tool).erases, tool == ToolId::Erase);
    }
    EXPECT_EQ(toolTraits(ToolId::Fill).shape, Shape::Fill);
    EXPECT_EQ(toolTraits(ToolId::Select).stroke, Stroke::Area);
    EXPECT_EQ(toolTraits(ToolId::None).stroke, Stroke::None);
}

TEST(ToolsTest, BoxOfTwoCellsCoversBothWhicheverWayDragged) {
    struct Case { Cell start, end; CellBox box; };
    // The box is left, top, then one past right and bottom. Corners (5, 2) and (1, 4) give {1, 2,
    // 6, 5} in all four drag directions. A single cell (7, 7) gives the 1 x 1 box {7, 7, 8, 8},
    // and negative cells are kept as they are.
    const Case cases[] = {
        {{5, 2}, {1, 4}, {1, 2, 6, 5}},   {{1, 4}, {5, 2}, {1, 2, 6, 5}},
        {{1, 2}, {5, 4}, {1, 2, 6, 5}},   {{5, 4}, {1, 2}, {1, 2, 6, 5}},
        {{7, 7}, {7, 7}, {7, 7, 8, 8}},   {{-3, 2}, {0, -1}, {-3, -1, 1, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(boxOf(c.start, c.end), c.box) << c.start.x << "," << c.start.y;
}

TEST(ToolsTest, AClickWithADragToolSetsExactlyThatCell) {
    for (Shape shape : kDragShapes)
        for (Cell cell : {Cell{0, 0}, Cell{99, 99}, Cell{50, 7}, Cell{0, 99}}) {
            const auto canvas = drawn(shape, cell, cell);
            EXPECT_EQ(canvas.inkCells(), std::vector<Cell>{cell})
                << int(shape) << " at " << cell.x << "," << cell.y;
        }
}

TEST(ToolsTest, LinesInEveryOctantJoinBothEndsOneCellPerStep) {
    const Cell from{50, 50};
    // The ends reach from (50, 50) into all eight octants, along both axes and the four diagonals,
    // plus a long shallow line to (99, 1). Each line is drawn in both directions.
    const Cell ends[] = {{57, 52}, {52, 57}, {48, 57}, {43, 52}, {43, 48}, {48, 43},
                         {52, 43}, {57, 48}, {60, 50}, {50, 60}, {40, 50}, {50, 40},
                         {56, 56}, {44, 56}, {44, 44}, {56, 44}, {99, 1}};
    for (Cell to : ends)
        for (auto [a, b] : {std::pair{from, to}, std::pair{to, from}}) {
            SCOPED_TRACE(testing::Message() << a.x << "," << a.y << " -> " << b.x << "," << b.y);
            FakeCanvas canvas;
            plotLine(canvas, a, b, kInk);
            EXPECT_TRUE(canvas.ink(a.x, a.y) && canvas.ink(b.x, b.y));
            const int dx = b.x - a.x, dy = b.y - a.y;
            // One cell per step along the major axis: (50, 50) to (57, 52) is max(7, 2) + 1 = 8
            // cells, one per column.
            const int steps = std::max(std::abs(dx), std::abs(dy));
            EXPECT_EQ(canvas.inkCount(), steps + 1);
            EXPECT_TRUE(eightConnected(canvas));
            // Every cell lies within half a cell of the ideal line, across its major axis.
            for (Cell c : canvas.inkCells()) {
                // t is the cell's place along the major axis as a fraction of the line, and off is
                // its distance from the ideal line across that axis. For the line to (57, 52),
                // column 53 has t = 3/7 and ideal y = 50 + 6/7, about 50.86, so only y = 51
                // passes.
                const bool flat = std::abs(dx) >= std::abs(dy);
                const double t = flat ? double(c.x - a.x) / dx : double(c.y - a.y) / dy;
                const double off = flat ? c.y - (a.y + t * dy) : c.x - (a.x + t * dx);
                // t within 0..1 keeps every cell between the two ends.
                EXPECT_GE(t, 0.0);
                EXPECT_LE(t, 1.0);
                EXPECT_LE(std::abs(off), 0.5) << "cell " << c.x << "," << c.y;
            }
        }
}

TEST(ToolsTest, RectanglesCoverTheBoxWhicheverCornerTheDragStarts) {
    const Rows outline{".......",
                       ".......",
                       ".#####.",
                       ".#...#.",
                       ".#####.",
                       "......."};
    const Rows filled{".......",
                      ".......",
                      ".#####.",
                      ".#####.",
                      ".#####.",
                      "......."};
    // The four drags are the four ways to pick opposite corners of the box (1, 2)-(5, 4), and each
    // must give the same outline and the same filled block.
    const std::pair<Cell, Cell> drags[] = {
        {{5, 2}, {1, 4}}, {{1, 4}, {5, 2}}, {{1, 2}, {5, 4}}, {{5, 4}, {1, 2}}};
    for (auto [start, end] : drags) {
        EXPECT_EQ(drawn(Shape::Rectangle, start, end).rows(7, 6), outline) << start.x;
        EXPECT_EQ(drawn(Shape::FilledRectangle, start, end).rows(7, 6), filled) << start.x;
    }
}

TEST(ToolsTest, PaperShapesOnInkAreTheInkShapesInverted) {
    for (Shape shape : kDragShapes) {
        // Drawing paper into an all-ink canvas must clear exactly the cells the ink version sets.
        // Which cells a shape covers thus depends only on its corners, not on the value or on what
        // lies underneath.
        const auto ink = drawn(shape, {3, 70}, {60, 9});
        const auto paper = drawn(shape, {3, 70}, {60, 9}, kPaper, kInk);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                ASSERT_NE(ink.ink(x, y), paper.ink(x, y)) << int(shape) << " at " << x << "," << y;
    }
}

// Ellipses of every size up to 16 x 16 and a few large ones, placed off the corner so
// that a fill from outside can test that the outline closes.
TEST(ToolsTest, EllipsesTouchTheirBoxSymmetricallyWithoutGaps) {
    std::vector<std::pair<int, int>> sizes;
    for (int w = 1; w <= 16; ++w)
        for (int h = 1; h <= 16; ++h)
            sizes.push_back({w, h});
    for (auto size : {std::pair{90, 90}, {95, 41}, {2, 95}, {61, 3}, {96, 96}, {37, 80}})
        sizes.push_back(size);
    // Starting at (2, 1) leaves column 0 and row 0 free for every size, so a fill from (0, 0) can
    // get all the way round. Even the largest, 96 x 96, ends at (97, 96).
    const int left = 2, top = 1;
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        const Cell start{left, top}, end{left + w - 1, top + h - 1};
        const auto outline = drawn(Shape::Ellipse, start, end);
        const auto filled = drawn(Shape::FilledEllipse, start, end);
        for (const auto* canvas : {&outline, &filled}) {
            int minX = kSide, maxX = -1, minY = kSide, maxY = -1;
            for (Cell c : canvas->inkCells()) {
                minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
                minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
                // 2 * left + w - 1 - x mirrors a column across the box's centre. With left 2 and w
                // 5, column 2 maps to 6 and column 4 to itself.
                EXPECT_TRUE(canvas->ink(2 * left + w - 1 - c.x, c.y))
                    << "mirror of " << c.x << "," << c.y;
                EXPECT_TRUE(canvas->ink(c.x, 2 * top + h - 1 - c.y))
                    << "mirror of " << c.x << "," << c.y;
            }
            // The ink must reach all four sides of the box and go no further.
            EXPECT_EQ(minX, start.x);
            EXPECT_EQ(maxX, end.x);
            EXPECT_EQ(minY, start.y);
            EXPECT_EQ(maxY, end.y);
        }
        EXPECT_TRUE(eightConnected(outline));
        // One cell wide: no 2 x 2 block, except where a side of 1 or 2 cells, or a very
        // narrow even side, makes the nearest cells pair up.
        if (std::min(w, h) >= 3 && std::max(w, h) <= 2 * std::min(w, h)) {
            for (int y = top; y < top + h - 1; ++y)
                for (int x = left; x < left + w - 1; ++x)
                    ASSERT_FALSE(outline.ink(x, y) && outline.ink(x + 1, y) &&
                                 outline.ink(x, y + 1) && outline.ink(x + 1, y + 1))
                        << "block at " << x << "," << y;
        }
        // A box one cell wide or high must come out as a plain line filling it: 1 x 5 gives 5
        // cells.
        if (w == 1 || h == 1) {
            EXPECT_EQ(outline.inkCount(), w * h) << "a line";
        }
        // The filled ellipse is the outline and exactly what the outline encloses.
        auto outside = outline;
        // Filling paper from (0, 0), outside the box, marks all that the outline does not enclose.
        // The fill moves only to four neighbours, so an outline joined only at corners still holds
        // it in. A cell off the outline must then be in the filled ellipse exactly when this fill
        // did not reach it.
        floodFill(outside, {0, 0}, kInk);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                if (outline.ink(x, y))
                    ASSERT_TRUE(filled.ink(x, y)) << x << "," << y;
                else
                    ASSERT_EQ(filled.ink(x, y), !outside.ink(x, y)) << x << "," << y;
            }
    }
}

// Exact pictures for an odd-sized ellipse, a tall one with even sides and a filled even circle,
// each drawn from (0, 0).
TEST(ToolsTest, EllipsesAsDrawn) {
    struct Case { Shape shape; int w, h; Rows expected; };
    const Case cases[] = {
        {Shape::Ellipse, 7, 5, {"..###..",
                                ".#...#.",
                                "#.....#",
                                ".#...#.",
                                "..###.."}},
        {Shape::Ellipse, 4, 7, {".##.",
                                "#..#",
                                "#..#",
                                "#..#",
                                "#..#",
                                "#..#",
                                ".##."}},
        {Shape::FilledEllipse, 10, 10, {"...####...",
                                        "..######..",
                                        ".########.",
                                        "##########",
                                        "##########",
                                        "##########",
                                        "##########",
                                        ".########.",
                                        "..######..",
                                        "...####..."}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drawn(c.shape, {0, 0}, {c.w - 1, c.h - 1}).rows(c.w, c.h), c.expected)
            << c.w << " x " << c.h;
}

TEST(ToolsTest, FillStaysWithinFourNeighbourBorders) {
    struct Case { const char* what; Cell seed; Rows canvas, expected; int inkOnCanvas; };
    // The fill moves only between cells sharing an edge. In the diagonal ring, corner-touching
    // cells seal in the seed (3, 2): 8 ring cells plus 5 inside make 13. The square ring holds 12
    // plus 4 for 16. Through the gap in the third ring, the fill escapes and inks the whole
    // canvas.
    const Case cases[] = {
        {"inside a closed ring", {2, 2},
         {"......",
          ".####.",
          ".#..#.",
          ".#..#.",
          ".####.",
          "......"},
         {"......",
          ".####.",
          ".####.",
          ".####.",
          ".####.",
          "......"}, 16},
        {"inside a diagonal ring, not through its corners", {3, 2},
         {"...#...",
          "..#.#..",
          ".#...#.",
          "..#.#..",
          "...#..."},
         {"...#...",
          "..###..",
          ".#####.",
          "..###..",
          "...#..."}, 13},
        {"out through a gap in the ring, over the whole canvas", {2, 2},
         {"......",
          ".####.",
          ".#....",
          ".#..#.",
          ".####.",
          "......"},
         {"######",
          "######",
          "######",
          "######",
          "######",
          "######"}, kSide * kSide},
    };
    for (const auto& c : cases) {
        auto canvas = FakeCanvas::from(c.canvas);
        floodFill(canvas, c.seed, kInk);
        EXPECT_EQ(canvas.rows(int(c.expected[0].size()), int(c.expected.size())), c.expected)
            << c.what;
        // The ink count also covers the canvas beyond the pictured block, where nothing else may
        // change.
        EXPECT_EQ(canvas.inkCount(), c.inkOnCanvas) << c.what;
    }
}

TEST(ToolsTest, FillOnABlankCanvasCoversAllOfIt) {
    // A blank canvas is one region, so a fill from any seed, corner or middle, covers all of it.
    for (Cell seed : {Cell{0, 0}, Cell{99, 99}, Cell{4, 6}}) {
        auto canvas = drawn(Shape::Fill, seed, seed);
        EXPECT_EQ(canvas.inkCount(), kSide * kSide);
        floodFill(canvas, seed, kPaper); // and back, also over all of it
        EXPECT_EQ(canvas.inkCount(), 0);
    }
}

TEST(ToolsTest, FillOnTheDrawColourOrOffTheCanvasChangesNothing) {
    const auto before = FakeCanvas::from({"##..", "#..#", "...."});
    // Seeds (0, 0) and (3, 1) are already ink, the draw colour, and the others lie off the canvas,
    // one at INT_MIN. Each must leave the canvas as it was, and FakeCanvas fails the test if any
    // out-of-range cell is touched.
    for (Cell seed : {Cell{0, 0}, Cell{3, 1}, Cell{-1, 2}, Cell{100, 0}, Cell{2, INT_MIN}}) {
        auto canvas = before;
        floodFill(canvas, seed, kInk);
        EXPECT_TRUE(canvas == before) << seed.x << "," << seed.y;
    }
}

// A shape hanging over the canvas's edge keeps the cells it has on the canvas: the same
// as drawing it fully on the canvas, shifted.
TEST(ToolsTest, ShapesPartlyOffTheCanvasKeepTheirVisibleCells) {
    struct Case { Cell start, end, shift; };
    // Each case hangs over one or two edges, and the shift brings the whole shape onto the canvas:
    // (-3, -2)-(4, 5) becomes (7, 8)-(14, 15).
    const Case cases[] = {{{-3, -2}, {4, 5}, {10, 10}},     {{4, -2}, {-3, 6}, {10, 10}},
                          {{96, 97}, {104, 103}, {-10, -10}}, {{-6, 40}, {8, 47}, {7, 0}},
                          {{90, -5}, {104, 12}, {-8, 8}}};
    for (Shape shape : kDragShapes)
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << int(shape) << " from " << c.start.x << ","
                                            << c.start.y << " to " << c.end.x << "," << c.end.y);
            const Cell s = c.shift;
            const auto clipped = drawn(shape, c.start, c.end);
            const auto whole =
                drawn(shape, {c.start.x + s.x, c.start.y + s.y}, {c.end.x + s.x, c.end.y + s.y});
            // Something must show, so the comparison below is not between two empty canvases.
            EXPECT_GT(clipped.inkCount(), 0);
            // whole.ink is false off the canvas. A clipped cell whose shifted place lies beyond
            // the edge must therefore be paper too.
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x)
                    ASSERT_EQ(clipped.ink(x, y), whole.ink(x + s.x, y + s.y)) << x << "," << y;
        }
}

TEST(ToolsTest, ShapesFarOffTheCanvasDrawOnlyWhatCrossesIt) {
    struct Case { Shape shape; Cell start, end; int ink; };
    // Shapes wholly beyond an edge ink nothing, including a filled rectangle starting at column
    // 100. Spans from INT_MIN to INT_MAX, whose difference does not fit in an int, must give the
    // listed counts. The outline rectangle and the million-cell ellipse have no edge on the canvas
    // and ink nothing. The filled shapes cover every cell, and both lines ink kSide cells.
    const Case cases[] = {
        {Shape::Line, {-5, -9}, {-1, -1}, 0},
        {Shape::FilledRectangle, {100, 0}, {140, 50}, 0},
        {Shape::FilledEllipse, {-40, -40}, {-2, -2}, 0},
        {Shape::Rectangle, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, 0},
        {Shape::Line, {-1000000, 50}, {1000000, 50}, kSide},
        {Shape::Line, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, kSide},
        {Shape::FilledRectangle, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, kSide * kSide},
        {Shape::Ellipse, {-1000000, -1000000}, {1000000, 1000000}, 0},
        {Shape::FilledEllipse, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, kSide * kSide},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drawn(c.shape, c.start, c.end).inkCount(), c.ink)
            << int(c.shape) << " from " << c.start.x << "," << c.start.y;
}

} // namespace
