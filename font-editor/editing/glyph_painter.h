#pragma once
// Paints the glyph box, editing area, glyph view, shape preview and selection frames
// into plain 32-bit images (0xFFRRGGBB, the layout of a 32-bit screen image).

#include <cstdint>
#include <vector>

#include "font-editor/editing/canvas_geometry.h"
#include "font-editor/model/font_store.h"

namespace font_editor::editing {

inline constexpr std::uint32_t rgb(std::uint32_t hex) { return 0xFF000000u | hex; }

namespace colours {
inline constexpr std::uint32_t kPaper = rgb(0xFFFFFF);
inline constexpr std::uint32_t kArea = rgb(0xDDDDDD);
inline constexpr std::uint32_t kGridLine = rgb(0xC7C7C7);
inline constexpr std::uint32_t kInk = rgb(0x403F3E);
inline constexpr std::uint32_t kInkOutsideAdvance = rgb(0x800000);
inline constexpr std::uint32_t kViewPaper = rgb(0xEFECE9);
inline constexpr std::uint32_t kMarkerPen = rgb(0xFF0000);
inline constexpr std::uint32_t kMarkerBaseline = rgb(0x00D000);
inline constexpr std::uint32_t kPreviewOutline = rgb(0xC88880);
inline constexpr std::uint32_t kPreviewOnPaper = rgb(0xEFECE9);
inline constexpr std::uint32_t kPreviewOnInk = rgb(0x565A5A);
inline constexpr std::uint32_t kFrameSolid = rgb(0x800000);
inline constexpr std::uint32_t kSelectFrame = rgb(0xFFAAAA);
inline constexpr std::uint32_t kSelectionFrame = rgb(0x00FFFF);
inline constexpr std::uint32_t kSelectionInk = rgb(0x000000);
} // namespace colours

struct Image32 {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Image32() = default;
    Image32(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}
    void resize(int w, int h, std::uint32_t fill);
    std::uint32_t pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    void setPixel(int x, int y, std::uint32_t c) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[static_cast<std::size_t>(y) * width + x] = c;
    }
    void fillRect(int x, int y, int w, int h, std::uint32_t c); // clipped
};

// Grid lines of a block of `columns` x `rows` cells (lines at k * cellSize, inclusive ends).
void drawGridLines(Image32& image, int columns, int rows, int cellSize);

// Editing area: #DDDDDD with grid lines, workColumns*cell+1 by workRows*cell+1.
void paintEditingArea(Image32& area, const CanvasGeometry& geometry);

// Draw glyph: the glyph box (white, grid when on, ink squares, #800000 outside the
// advance) and the 100 x 100 glyph view, from the work canvas. Resizes `box`.
void paintGlyph(Image32& box, Image32& view, const model::Canvas& work, const model::GlyphRecord& glyph,
                int cellSize, bool grid);

// The drag preview over the glyph box: outlined squares where the preview canvas has ink.
void paintPreviewOverlay(Image32& box, const model::Canvas& preview, const model::Canvas& work,
                         const model::GlyphRecord& glyph, int cellSize);

// The frame around cells (x1,y1)-(x2,y2): solid #800000 then dotted in `colour`.
void paintSelectionFrame(Image32& image, int x1, int y1, int x2, int y2, int cellSize, std::uint32_t colour);

// The floating selection's own image: cleared (transparent 0), grid when on, black
// squares for ink, the cyan frame along its border. Resizes `image` to size*cell+1.
void paintSelectionImage(Image32& image, const model::Canvas& selection, int columns, int rows,
                         int cellSize, bool grid);

} // namespace font_editor::editing
