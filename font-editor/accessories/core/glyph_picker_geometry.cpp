/*
 * Lays out the glyph picker as 16 x 16 cells of 19 x 24 pixels, with code = row x 16 + column, and
 * draws it. The hit test, the line list, the symbol origins and the cell rectangles all derive
 * from the same grid constants, so changing one moves them all. drawGlyphPicker paints the lines,
 * then for each code either the font's own fitted glyph or the table symbol, coloured by mayPick.
 */
#include "font-editor/accessories/core/glyph_picker_geometry.h"

#include <algorithm>

namespace font_editor::accessories {

namespace {

constexpr int kGridLeft = 4;  // x of the first vertical line
constexpr int kGridTop = 8;   // y of the first horizontal line
constexpr int kGridRight = kGridLeft + 16 * kPickerCellWidth;  // 308
constexpr int kGridBottom = kGridTop + 16 * kPickerCellHeight; // 392
constexpr std::uint32_t kOpaque = 0xFF000000u;

} // namespace

bool mayPick(int mode, int code, int first, int last) {
    switch (mode) {
    case 0: return code <= last;
    case 1: return code >= first;
    case 2: return code >= first && code <= last;
    default: return true;
    }
}

std::optional<std::uint8_t> pickerHitCode(int x, int y) {
    // Example: for (24, 33), row (33 - 8) / 24 = 1 and column (24 - 5) / 19 = 1, giving code 17.
    // The line at x = 23 gives (23 - 5) / 19 = 0, the cell on its left. The line at y = 32 gives
    // row 1, the cell below. The strict tests leave out the outer lines.
    if (!(y > kGridTop && y < kGridBottom && x > kGridLeft && x < kGridRight))
        return std::nullopt;
    const int row = (y - kGridTop) / kPickerCellHeight;
    const int column = (x - kGridLeft - 1) / kPickerCellWidth;
    return static_cast<std::uint8_t>(row * 16 + column);
}

std::vector<PickerLine> pickerGridLines() {
    std::vector<PickerLine> lines;
    lines.reserve(34);
    for (int j = 0; j <= 16; ++j) {
        const int x = j * kPickerCellWidth + kGridLeft;
        lines.push_back({x, kGridTop, x, kGridBottom});
    }
    for (int i = 0; i <= 16; ++i) {
        const int y = i * kPickerCellHeight + kGridTop;
        // Horizontal lines stop a pixel short of both outer verticals, which already cover those
        // corners.
        lines.push_back({kGridLeft + 1, y, kGridRight - 1, y});
    }
    return lines;
}

PickerPoint pickerSymbolOrigin(std::uint8_t code) {
    const int row = code / 16;
    const int column = code % 16;
    // The symbol's top-left dot lies 4 pixels right of and below the cell's inside corner.
    return {column * kPickerCellWidth + 9, row * kPickerCellHeight + 13};
}

PickerCell pickerCell(std::uint8_t code) {
    const int left = (code % 16) * kPickerCellWidth + kGridLeft + 1;
    const int top = (code / 16) * kPickerCellHeight + kGridTop + 1;
    // Right and bottom land on the next grid lines.
    return {left, top, left + kPickerCellWidth - 1, top + kPickerCellHeight - 1};
}

namespace {

bool glyphInkAt(const model::GlyphRecord& glyph, int x, int y) {
    const int bit = y * glyph.width + x;
    return bit / 8 < model::kGlyphBitsSize && (glyph.bits[static_cast<std::size_t>(bit / 8)] & (0x80u >> (bit % 8))) != 0;
}

bool hasInk(const model::GlyphRecord& glyph) {
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            if (glyphInkAt(glyph, x, y))
                return true;
    return false;
}

// The room inside a cell, a pixel clear of its lines.
constexpr int kRoomWidth = kPickerCellWidth - 3;
// A room of 16 x 21 starts one pixel inside the cell and ends one pixel before its far lines.
constexpr int kRoomHeight = kPickerCellHeight - 3;

} // namespace

PickerScale pickerGlyphScale(const model::FontStore& font) {
    int w = 0, h = 0;
    for (int code = font.font.first; code <= font.font.last; ++code) {
        const model::GlyphRecord& g = font.glyph(static_cast<std::uint8_t>(code));
        // Glyphs without ink are skipped, so an empty but wide glyph cannot block doubling.
        if (hasInk(g)) {
            w = std::max<int>(w, g.width);
            h = std::max<int>(h, g.height);
        }
    }
    PickerScale scale;
    // Example: a largest inked glyph of 8 x 10 doubles to 16 x 20, which fits 16 x 21, so the
    // whole font is doubled. A glyph 9 wide keeps every glyph at 1.
    if (2 * w <= kRoomWidth && 2 * h <= kRoomHeight)
        scale.up = 2;
    return scale;
}

bool drawPickerGlyph(model::PlainImage& image, const model::GlyphRecord& glyph, std::uint8_t code,
                     std::uint32_t rgb, PickerScale scale) {
    if (!hasInk(glyph))
        return false;
    const int w = glyph.width, h = glyph.height, up = scale.up;
    int down = std::max(1, scale.down);
    // Example: a 40 x 30 glyph at up 1 gives 20 x 15 at down 2, still wider than 16. At down 3 it
    // gives 14 x 10 and fits.
    while ((w + down - 1) / down * up > kRoomWidth || (h + down - 1) / down * up > kRoomHeight)
        ++down;
    const PickerCell cell = pickerCell(code);
    const int outW = std::min(kRoomWidth, (w + down - 1) / down * up);
    const int outH = std::min(kRoomHeight, (h + down - 1) / down * up);
    // For 14 x 10, x0 is cell.left + 2 and y0 is cell.top + 6, which centres the glyph with the
    // odd pixel left below.
    const int x0 = cell.left + 1 + (kRoomWidth - outW) / 2, y0 = cell.top + 1 + (kRoomHeight - outH) / 2;
    for (int y = 0; y < outH; ++y)
        for (int x = 0; x < outW; ++x) {
            bool ink = false;
            // Each output pixel stands for one down x down block of the glyph; the min cuts the
            // last, partial block at the glyph's edge.
            for (int sy = (y / up) * down; sy < std::min(h, (y / up + 1) * down) && !ink; ++sy)
                for (int sx = (x / up) * down; sx < std::min(w, (x / up + 1) * down) && !ink; ++sx)
                    ink = glyphInkAt(glyph, sx, sy);
            if (ink)
                image.setPixel(x0 + x, y0 + y, kOpaque | (rgb & 0xFFFFFFu));
        }
    return true;
}

void drawGlyphPicker(model::PlainImage& image, const model::ClassicTable& table, int mode, int first, int last,
                     std::uint32_t inkRgb, const model::FontStore* font) {
    for (const PickerLine& line : pickerGridLines())
        for (int y = line.y1; y <= line.y2; ++y)
            for (int x = line.x1; x <= line.x2; ++x)
                image.setPixel(x, y, kOpaque | kPickerGridRgb);
    const PickerScale scale = font ? pickerGlyphScale(*font) : PickerScale{};
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<std::uint8_t>(code);
        const PickerPoint at = pickerSymbolOrigin(c);
        const std::uint32_t colour = mayPick(mode, code, first, last) ? inkRgb : kPickerRefusedRgb;
        // Codes outside the font's range, and glyphs with no ink, fall through to the table
        // symbol.
        if (font && font->inRange(code) && drawPickerGlyph(image, font->glyph(c), c, colour, scale))
            continue;
        model::drawCodeSymbol(image, table, c, at.x, at.y, kOpaque | (colour & 0xFFFFFFu));
    }
}

} // namespace font_editor::accessories
