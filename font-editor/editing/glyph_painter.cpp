/*
 * Renders the editor's pictures into Image32 buffers of packed 32-bit pixels: the grey editing
 * area with its grid, the magnified glyph box with its ink squares, the small glyph view, the drag
 * preview drawn over the box, and selection frames and images. Cell (c, r) maps to pixels starting
 * at (c * cellSize, r * cellSize), with grid lines on those multiples and each square's inside
 * starting one pixel past them. paintGlyph sizes and fills the box, and paintPreviewOverlay then
 * writes over that same box. Painters that do not resize an image rely on setPixel and fillRect
 * clipping to its bounds.
 */
#include "font-editor/editing/glyph_painter.h"

#include <algorithm>
#include <cstring>

namespace font_editor::editing {
namespace {

// The glyph view is always this square of pixels, one pixel per glyph cell, with the glyph centred
// in it.
constexpr int kViewSide = 100;

// No bounds check: callers keep y in [0, height). The size_t products keep y * width from
// overflowing int on large images.
std::uint32_t* row(Image32& image, int y) {
    return image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
}

// Sizes the image without clearing it, for painters that write every pixel anyway.
void ensureSize(Image32& image, int width, int height) {
    // Negative sizes become 0, so the resize below gets a product of zero instead of a negative
    // count converted to a huge size_t.
    image.width = std::max(width, 0);
    image.height = std::max(height, 0);
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
}

// Glyph records allow up to 255 columns and rows; the canvas holds 100, the rest is paper.
bool inkAt(const model::Canvas& canvas, int x, int y) {
    // The side checks run first, so isInk is only asked about cells inside the canvas; callers
    // pass loop indices from 0, so no lower bound is tested here.
    return x < model::Canvas::kSide && y < model::Canvas::kSide && canvas.isInk(x, y);
}

// Fills the half-open span [from, to) of one pixel row, clamped to [0, width); an empty or
// inverted span writes nothing. For example from -3, to 5 with width 4 fills pixels 0 to 3.
void fillSpan(std::uint32_t* line, int width, int from, int to, std::uint32_t colour) {
    from = std::max(from, 0);
    to = std::min(to, width);
    if (from < to)
        std::fill(line + from, line + to, colour);
}

} // namespace

// Unlike ensureSize, assign overwrites every pixel with `fill`, so nothing of the previous picture
// survives.
void Image32::resize(int w, int h, std::uint32_t fill) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

void Image32::fillRect(int x, int y, int w, int h, std::uint32_t c) {
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    // The far edges are summed in long long, so x + w cannot overflow int before clamping. A
    // negative w or h, or a rectangle wholly off the image, gives right <= left or bottom <= top
    // and draws nothing.
    const int right = static_cast<int>(std::min<long long>(static_cast<long long>(x) + w, width));
    const int bottom = static_cast<int>(std::min<long long>(static_cast<long long>(y) + h, height));
    if (left >= right)
        return;
    for (int yy = top; yy < bottom; ++yy) {
        std::uint32_t* line = row(*this, yy);
        std::fill(line + left, line + right, c);
    }
}

// Lines sit at every multiple of cellSize up to and including columns * cellSize, clipped to the
// image. For columns 3 and cellSize 4, xEnd is 13 and vertical lines fall at x = 0, 4, 8 and 12.
// Rows on a horizontal line get one full span; every other row gets a single pixel per vertical
// line.
void drawGridLines(Image32& image, int columns, int rows, int cellSize) {
    if (cellSize <= 0 || columns < 0 || rows < 0)
        return;
    const int xEnd = std::min(columns * cellSize + 1, image.width);  // one past the last line
    const int yEnd = std::min(rows * cellSize + 1, image.height); // one past the last line
    for (int y = 0; y < yEnd; ++y) {
        std::uint32_t* line = row(image, y);
        if (y % cellSize == 0) {
            fillSpan(line, image.width, 0, xEnd, colours::kGridLine);
            continue;
        }
        for (int x = 0; x < xEnd; x += cellSize)
            line[x] = colours::kGridLine;
    }
}

void paintEditingArea(Image32& area, const CanvasGeometry& geometry) {
    // resize clears the whole area to kArea before the grid goes on top, so stale pixels of an
    // earlier, larger area never remain.
    area.resize(geometry.areaWidth, geometry.areaHeight, colours::kArea);
    drawGridLines(area, geometry.workColumns, geometry.workRows, geometry.cellSize);
}

void paintGlyph(Image32& box, Image32& view, const model::Canvas& work, const model::GlyphRecord& glyph,
                int cellSize, bool grid) {
    // The view is cleared on every call, before the early returns, so an empty or unscaled glyph
    // still leaves a blank view.
    view.resize(kViewSide, kViewSide, colours::kViewPaper);
    if (cellSize <= 0) {
        ensureSize(box, 0, 0);
        return;
    }
    const int columns = glyph.width;
    const int rows = glyph.height;
    const int width = columns * cellSize;
    const int height = rows * cellSize;
    // The box is only sized, not cleared: the loop below writes every pixel row of it. It is
    // columns * cellSize wide, with no extra line at the far right or bottom.
    ensureSize(box, width, height);
    if (width == 0 || height == 0)
        return;

    // Centres the glyph in the view: a 10-column glyph starts at x = 45. A glyph wider than the
    // view gets a negative origin, and setPixel drops the cells that fall outside.
    const int viewX = (kViewSide - columns) / 2;
    const int viewY = (kViewSide - rows) / 2;
    // Columns -xOffset through xAdvance - xOffset - 1 lie inside the advance. With xOffset 1 and
    // xAdvance 6 that is columns -1 to 4, so ink in column 5 or beyond takes kInkOutsideAdvance.
    // long long keeps the subtraction from overflowing.
    const long long firstInside = -static_cast<long long>(glyph.xOffset);
    const long long lastInside = static_cast<long long>(glyph.xAdvance) - glyph.xOffset - 1;
    // With the grid on, the line at the far side of each square takes one pixel from it.
    const int g = grid ? 1 : 0;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);

    // Every pixel row of one cell row looks the same apart from the grid line: build it
    // once and copy it, so each pixel of the box is written about once.
    std::vector<std::uint32_t> pattern(static_cast<std::size_t>(width));
    // Without a grid, row 0 is never copied below, because each cell row's copies start at top +
    // 1.
    if (!grid)
        std::fill(row(box, 0), row(box, 0) + width, colours::kPaper); // squares start one pixel down

    for (int r = 0; r < rows; ++r) {
        // Rebuilt for each cell row: paper everywhere, then a grid pixel at the left edge of each
        // column when the grid is on.
        std::fill(pattern.begin(), pattern.end(), colours::kPaper);
        if (grid) {
            for (int x = 0; x < width; x += cellSize)
                pattern[static_cast<std::size_t>(x)] = colours::kGridLine;
        }
        for (int c = 0; c < columns; ++c) {
            if (!inkAt(work, c, r))
                continue;
            view.setPixel(viewX + c, viewY + r, colours::kInk);
            const bool outside = c < firstInside || c > lastInside;
            // A square starts one pixel past its cell's left edge and ends at the next cell's
            // edge, minus the grid pixel. With cellSize 6 and c = 2 it covers pixels 13 to 17 with
            // the grid on, or 13 to 18 with it off.
            fillSpan(pattern.data(), width, c * cellSize + 1, (c + 1) * cellSize + 1 - g,
                     outside ? colours::kInkOutsideAdvance : colours::kInk);
        }

        const int top = r * cellSize;
        if (grid)
            std::fill(row(box, top), row(box, top) + width, colours::kGridLine);
        // Without a grid the last cell row would copy one row past the box; the min keeps it
        // inside. With rows 3 and cellSize 6, height is 18 and r = 2 gives top 12, bottom min(19,
        // 18) = 18.
        const int bottom = std::min(top + cellSize + 1 - g, height); // exclusive
        for (int y = top + 1; y < bottom; ++y)
            std::memcpy(row(box, y), pattern.data(), rowBytes);
    }
}

// Draws over a box that paintGlyph has already filled. Each preview cell gets an outline over its
// surrounding grid lines and an inside tint chosen by whether the work canvas has ink in the same
// cell.
void paintPreviewOverlay(Image32& box, const model::Canvas& preview, const model::Canvas& work,
                         const model::GlyphRecord& glyph, int cellSize) {
    if (cellSize <= 0)
        return;
    for (int r = 0; r < glyph.height; ++r) {
        for (int c = 0; c < glyph.width; ++c) {
            if (!inkAt(preview, c, r))
                continue;
            const int x = c * cellSize;
            const int y = r * cellSize;
            // The outline covers the cell's grid lines: cell size + 1 pixels a side.
            box.fillRect(x, y, cellSize + 1, cellSize + 1, colours::kPreviewOutline);
            // The inset leaves a one-pixel outline on every side. With cellSize 1 the inner
            // rectangle is empty and only the outline shows.
            box.fillRect(x + 1, y + 1, cellSize - 1, cellSize - 1,
                         inkAt(work, c, r) ? colours::kPreviewOnInk : colours::kPreviewOnPaper);
        }
    }
}

// The corners are cells in either order, scaled to pixels, and the frame runs along the grid lines
// through them with both ends included. The solid frame goes down first, and then every other
// pixel along it is overwritten in `colour`, giving a two-tone dashed line.
void paintSelectionFrame(Image32& image, int x1, int y1, int x2, int y2, int cellSize, std::uint32_t colour) {
    const int left = std::min(x1, x2) * cellSize;
    const int right = std::max(x1, x2) * cellSize; // inclusive
    const int top = std::min(y1, y2) * cellSize;
    const int bottom = std::max(y1, y2) * cellSize;

    image.fillRect(left, top, right - left + 1, 1, colours::kFrameSolid);
    image.fillRect(left, bottom, right - left + 1, 1, colours::kFrameSolid);
    image.fillRect(left, top, 1, bottom - top + 1, colours::kFrameSolid);
    image.fillRect(right, top, 1, bottom - top + 1, colours::kFrameSolid);

    // Dots on every other pixel of the way round: one step along the outline changes
    // (x - left) + (y - top) by one, so its parity alternates.
    auto dot = [&](int x, int y) {
        // The top-left corner has sum 0 and is always dotted. Walking right along the top, (left +
        // 1, top) is skipped and (left + 2, top) is dotted, and so on.
        if (((x - left) + (y - top)) % 2 == 0)
            image.setPixel(x, y, colour);
    };
    for (int x = left; x <= right; ++x) {
        dot(x, top);
        dot(x, bottom);
    }
    for (int y = top; y <= bottom; ++y) {
        dot(left, y);
        dot(right, y);
    }
}

void paintSelectionImage(Image32& image, const model::Canvas& selection, int columns, int rows,
                         int cellSize, bool grid) {
    // Negative sizes become 0, so the smallest image is the single pixel of the frame's corner.
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
    if (cellSize <= 0) {
        image.resize(0, 0, 0);
        return;
    }
    // One pixel more than the cells on each axis, so the frame's right and bottom lines at columns
    // * cellSize and rows * cellSize fall inside. Clearing to 0 leaves the unpainted pixels fully
    // transparent in ARGB32.
    image.resize(columns * cellSize + 1, rows * cellSize + 1, 0);
    const int g = grid ? 1 : 0;
    if (grid)
        drawGridLines(image, columns, rows, cellSize);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (inkAt(selection, c, r))
                image.fillRect(c * cellSize + 1, r * cellSize + 1, cellSize - g, cellSize - g,
                               colours::kSelectionInk);
        }
    }
    // The frame goes last, so it covers the outer grid lines and any square's edge pixels on the
    // border.
    paintSelectionFrame(image, 0, 0, columns, rows, cellSize, colours::kSelectionFrame);
}

} // namespace font_editor::editing
