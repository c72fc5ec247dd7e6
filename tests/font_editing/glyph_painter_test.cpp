/*
 * Checks the glyph painter's images pixel by pixel. paintGlyph fills a magnified box of the
 * glyph's cells and a 100 x 100 view of the glyph at actual size. paintEditingArea,
 * paintPreviewOverlay and the two selection painters draw the grid, a tool's pending cells and the
 * dotted selection frames. Each result goes through symbol and picture into rows with one
 * character per pixel, so an expected image is written out as text and compared whole. canvasOf
 * and glyph build the canvas and glyph record the painters take.
 */
#include "font-editor/editing/glyph_painter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace font_editor::editing;
using font_editor::model::Canvas;
using font_editor::model::GlyphRecord;
using font_editor::model::kInk;

namespace {

using Picture = std::vector<std::string>;

// One character a pixel, so expected images can be drawn in the test.
char symbol(std::uint32_t colour) {
    // A colour not listed shows as '?', so a stray pixel stands out in the failing picture. Value
    // 0 shows as a space, which the selection test reads as its transparent pixels.
    switch (colour) {
    case colours::kPaper: return '.';
    case colours::kGridLine: return '+';
    case colours::kInk: return '#';
    case colours::kInkOutsideAdvance: return 'o'; // also the solid frame
    case colours::kArea: return 'a';
    case colours::kPreviewOutline: return 'p';
    case colours::kPreviewOnInk: return 'k';
    case colours::kPreviewOnPaper: return 'e'; // also the glyph view's paper
    case colours::kSelectFrame: return 'f';
    case colours::kSelectionFrame: return 'c';
    case colours::kSelectionInk: return 'b';
    case 0: return ' ';
    default: return '?';
    }
}

// Rows run top to bottom and each string left to right, so picture(image)[y][x] is the pixel at
// (x, y).
Picture picture(const Image32& image) {
    Picture rows;
    for (int y = 0; y < image.height; ++y) {
        std::string line;
        for (int x = 0; x < image.width; ++x)
            line += symbol(image.pixel(x, y));
        rows.push_back(line);
    }
    return rows;
}

// A canvas with "#" cells as ink.
Canvas canvasOf(const Picture& art) {
    Canvas canvas;
    // Any character other than '#' leaves the cell untouched, and rows may differ in length.
    for (int y = 0; y < static_cast<int>(art.size()); ++y)
        for (int x = 0; x < static_cast<int>(art[y].size()); ++x)
            if (art[y][x] == '#')
                canvas.setPixel(x, y, kInk);
    return canvas;
}

// An xAdvance of 0 means the same as width, so glyph(3, 1) advances 3. Sizes are narrowed to
// std::uint8_t on the way in.
GlyphRecord glyph(int width, int height, int xAdvance = 0, int xOffset = 0) {
    GlyphRecord g;
    g.width = static_cast<std::uint8_t>(width);
    g.height = static_cast<std::uint8_t>(height);
    g.xAdvance = static_cast<std::uint8_t>(xAdvance ? xAdvance : width);
    g.xOffset = xOffset;
    return g;
}

// With cell size 3 and the grid on, each cell's top row and left column are grid line, leaving a 2
// x 2 ink square. With the grid off, the ink square grows one pixel right and down into the next
// cell's line position. Ink cell (0, 0) then covers pixels 1..3 and meets cell (1, 1), at pixels
// 4..5, corner to corner. Row 0 and column 0 stay paper either way.
TEST(GlyphPainterTest, GridOnSeparatesInkSquaresAndGridOffLetsThemTouch) {
    const Canvas work = canvasOf({"#.", ".#"});
    Image32 box, view;
    paintGlyph(box, view, work, glyph(2, 2), 3, true);
    EXPECT_EQ(picture(box), (Picture{
                                "++++++",
                                "+##+..",
                                "+##+..",
                                "++++++",
                                "+..+##",
                                "+..+##",
                            }));
    paintGlyph(box, view, work, glyph(2, 2), 3, false);
    EXPECT_EQ(picture(box), (Picture{
                                "......",
                                ".###..",
                                ".###..",
                                ".###..",
                                "....##",
                                "....##",
                            }));
}

// At cell size 4 with the grid on, row 1 shows each cell as one line pixel then 3 ink. With the
// grid off, the first cell's ink runs over pixel 4 where the line was, joining the second cell's
// pixels 5..7 into one run.
TEST(GlyphPainterTest, NeighbouringInkCellsTouchOnlyWithTheGridOff) {
    const Canvas work = canvasOf({"##"});
    Image32 box, view;
    paintGlyph(box, view, work, glyph(2, 1), 4, true);
    EXPECT_EQ(picture(box)[1], "+###+###");
    paintGlyph(box, view, work, glyph(2, 1), 4, false);
    EXPECT_EQ(picture(box)[1], ".#######");
}

// A column is inside the advance when -xOffset <= column < xAdvance - xOffset. For width 3,
// advance 1 and offset -1 that range is just column 1, giving "o#o". For width 4, advance 5 and
// offset -2 it starts at column 2, so columns 0 and 1 are 'o'.
TEST(GlyphPainterTest, InkOutsideTheAdvanceIsDarkRed) {
    struct Case { int width, xAdvance, xOffset; const char* columns; };
    const Case cases[] = {
        {4, 5, -2, "oo##"},    // left of the pen
        {4, 2, 0, "##oo"},     // at xAdvance - xOffset and beyond
        {5, 3, 1, "##ooo"},    // an offset glyph: the advance ends at column 3 - 1 - 1
        {3, 3, 0, "###"},
        {3, 1, -1, "o#o"},
    };
    // Each cell is sampled at its centre pixel (col * 5 + 2, 2), clear of the grid line at its top
    // and left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns);
        const Canvas work = canvasOf({std::string(static_cast<std::size_t>(c.width), '#')});
        Image32 box, view;
        const int cell = 5;
        paintGlyph(box, view, work, glyph(c.width, 1, c.xAdvance, c.xOffset), cell, true);
        std::string seen;
        for (int col = 0; col < c.width; ++col)
            seen += symbol(box.pixel(col * cell + cell / 2, cell / 2));
        // The view check that follows reads row (100 - 1) / 2 = 49, where a one-pixel-high glyph
        // is centred, starting at column (100 - width) / 2.
        EXPECT_EQ(seen, c.columns);
        // The glyph view shows all ink alike.
        for (int col = 0; col < c.width; ++col)
            EXPECT_EQ(view.pixel((100 - c.width) / 2 + col, 49), colours::kInk);
    }
}

TEST(GlyphPainterTest, TheGlyphViewShowsTheGlyphCentredOnePixelPerPixel) {
    struct Case { int width, height, left, top; };
    // The top-left corner is ((100 - width) / 2, (100 - height) / 2), rounded down. Both 5 x 8 and
    // 6 x 7 give (47, 46), and 100 x 99 starts at (0, 0).
    for (auto c : {Case{5, 8, 47, 46}, Case{1, 1, 49, 49}, Case{100, 99, 0, 0}, Case{6, 7, 47, 46}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Canvas work;
        // Ink sits only at the glyph's first and last cell, so the two checks below fix both
        // position and the one-to-one scale. For a 1 x 1 glyph both calls hit the same cell, hence
        // the expected count of 1.
        work.setPixel(0, 0, kInk);
        work.setPixel(c.width - 1, c.height - 1, kInk);
        Image32 box, view;
        paintGlyph(box, view, work, glyph(c.width, c.height), 2, false);
        ASSERT_EQ(view.width, 100);
        ASSERT_EQ(view.height, 100);
        EXPECT_EQ(view.pixel(c.left, c.top), colours::kInk);
        EXPECT_EQ(view.pixel(c.left + c.width - 1, c.top + c.height - 1), colours::kInk);
        int inked = 0;
        // Every other pixel must be view paper: neither the box's grid nor the advance colouring
        // appears in the view.
        for (auto p : view.pixels) {
            EXPECT_TRUE(p == colours::kInk || p == colours::kViewPaper);
            inked += p == colours::kInk;
        }
        EXPECT_EQ(inked, c.width * c.height == 1 ? 1 : 2);
    }
}

TEST(GlyphPainterTest, TheBoxTakesTheGlyphSizeInCells) {
    // The box starts as a 3 x 3 ink image, so the test can see that painting replaces its size and
    // every old pixel. The new size is 4 x 7 cells of 9 pixels, giving 36 x 63.
    Image32 box(3, 3, colours::kInk), view;
    paintGlyph(box, view, Canvas{}, glyph(4, 7), 9, true);
    EXPECT_EQ(box.width, 36);
    EXPECT_EQ(box.height, 63);
    for (auto p : box.pixels)
        ASSERT_TRUE(p == colours::kPaper || p == colours::kGridLine) << "old pixels survived";

    // A glyph of zero size leaves an empty box image.
    paintGlyph(box, view, Canvas{}, glyph(0, 0), 9, true);
    EXPECT_EQ(box.width, 0);
    EXPECT_TRUE(box.pixels.empty());
}

TEST(GlyphPainterTest, ColumnsBeyondTheCanvasArePaper) {
    // The loop inks the whole top canvas row. The glyph is 120 cells wide, so column 99 shows ink
    // at pixel 2 * 99 + 1, while column 110, past Canvas::kSide, paints as paper.
    Canvas work;
    for (int x = 0; x < Canvas::kSide; ++x)
        work.setPixel(x, 0, kInk);
    Image32 box, view;
    paintGlyph(box, view, work, glyph(120, 1, 120), 2, false);
    EXPECT_EQ(box.width, 240);
    EXPECT_EQ(box.pixel(2 * 99 + 1, 1), colours::kInk);
    EXPECT_EQ(box.pixel(2 * 110 + 1, 1), colours::kPaper);
}

TEST(GlyphPainterTest, TheEditingAreaIsGreyWithGridLinesOnEveryEdge) {
    // Two columns by one row of 3-pixel cells put grid lines at x = 0, 3, 6 and y = 0, 3. The
    // closing right and bottom edges are drawn too, and the 7 x 4 area holds exactly that.
    CanvasGeometry g;
    g.cellSize = 3;
    g.workColumns = 2;
    g.workRows = 1;
    g.areaWidth = 7;
    g.areaHeight = 4;
    Image32 area;
    paintEditingArea(area, g);
    EXPECT_EQ(picture(area), (Picture{
                                 "+++++++",
                                 "+aa+aa+",
                                 "+aa+aa+",
                                 "+++++++",
                             }));
}

// Preview cells 0 and 1 get an outline from pixel col * 4 to col * 4 + 4, drawn over the grid
// lines. Cell 1's right edge therefore takes cell 2's line at column 8, and the bottom edge at row
// 4 falls outside the 4-row box. The inside shows 'k' over work ink (cell 0) and 'e' over paper
// (cell 1). Cell 3 lies past the glyph's width of 3 and is not drawn.
TEST(GlyphPainterTest, ThePreviewOverlayOutlinesCellsOverTheirGridLines) {
    const Canvas work = canvasOf({"#.."});
    const Canvas preview = canvasOf({"##.#"}); // the fourth cell lies outside the glyph
    Image32 box, view;
    paintGlyph(box, view, work, glyph(3, 1), 4, true);
    paintPreviewOverlay(box, preview, work, glyph(3, 1), 4);
    EXPECT_EQ(picture(box), (Picture{
                                "ppppppppp+++",
                                "pkkkpeeep...",
                                "pkkkpeeep...",
                                "pkkkpeeep...",
                            }));
}

TEST(GlyphPainterTest, TheSelectionFrameIsSolidDarkRedDottedInItsColour) {
    Image32 image(9, 9, colours::kPaper);
    // The arguments are two cell corners and the cell size, so the frame runs from pixel 0 to 2 *
    // 4 = 8 on each axis. The given colour falls where x + y is even and the solid colour where it
    // is odd: (8, 1) is 'o' and (8, 2) is 'f'.
    paintSelectionFrame(image, 0, 0, 2, 2, 4, colours::kSelectFrame);
    const Picture expected{
        "fofofofof",
        "o.......o",
        "f.......f",
        "o.......o",
        "f.......f",
        "o.......o",
        "f.......f",
        "o.......o",
        "fofofofof",
    };
    EXPECT_EQ(picture(image), expected);

    Image32 reversed(9, 9, colours::kPaper);
    // Swapping the corners, as a drag the other way would, must give the same frame.
    paintSelectionFrame(reversed, 2, 2, 0, 0, 4, colours::kSelectFrame);
    EXPECT_EQ(picture(reversed), expected);
}

TEST(GlyphPainterTest, TheSelectionFrameIsClippedByTheImage) {
    Image32 image(6, 3, colours::kPaper);
    // Corners (1, 0) and (3, 2) at cell size 2 put the frame at x 2..6 and y 0..4. Only x 2..5 and
    // y 0..2 fit the 6 x 3 image, so the right and bottom edges are cut off. The dots keep their
    // place: (2, 0) is 'f', (3, 0) is 'o' and (2, 1) is 'o'.
    paintSelectionFrame(image, 1, 0, 3, 2, 2, colours::kSelectFrame);
    EXPECT_EQ(picture(image), (Picture{
                                  "..fofo",
                                  "..o...",
                                  "..f...",
                              }));
}

TEST(GlyphPainterTest, TheSelectionImageIsTransparentWithInkGridAndCyanFrame) {
    const Canvas selection = canvasOf({"#."});
    Image32 image;
    // A 2 x 1 selection at cell size 4 gives a 9 x 5 image, 4 pixels per cell plus one for the
    // closing edge, ringed by the dotted frame. Inside, cell 0 is selection ink at x 1..3 with a
    // grid line at x 4. Cell 1, paper, stays transparent.
    paintSelectionImage(image, selection, 2, 1, 4, true);
    EXPECT_EQ(picture(image), (Picture{
                                  "cococococ",
                                  "obbb+   o",
                                  "cbbb+   c",
                                  "obbb+   o",
                                  "cococococ",
                              }));
    // With the grid off the ink spreads over the line at x = 4, as in paintGlyph, while the frame
    // is unchanged.
    paintSelectionImage(image, selection, 2, 1, 4, false);
    EXPECT_EQ(picture(image), (Picture{
                                  "cococococ",
                                  "obbbb   o",
                                  "cbbbb   c",
                                  "obbbb   o",
                                  "cococococ",
                              }));
}

} // namespace
