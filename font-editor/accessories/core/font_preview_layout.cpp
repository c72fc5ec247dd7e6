/*
 * Sets every glyph first..last of a font in a grid and draws it. fontPreviewLayout takes the cell
 * size from the widest glyph and the font's ascent and descent, then tries row counts.
 * previewPlace turns a glyph number into its baseline point, and drawFontPreview checks drawable()
 * before allocating anything.
 */
#include "font-editor/accessories/core/font_preview_layout.h"

#include <algorithm>

namespace font_editor::accessories {

bool FontPreviewLayout::drawable() const {
    return count > 0 && imageWidth > 0 && imageHeight > 0 && imageWidth <= kMaxPreviewSide &&
           imageHeight <= kMaxPreviewSide && imageWidth * imageHeight <= kMaxPreviewPixels;
}

FontPreviewLayout fontPreviewLayout(const model::FontStore& store) {
    FontPreviewLayout layout;
    layout.count = store.glyphCount();
    int widest = 0;
    for (int code = store.font.first; code <= store.font.last; ++code)
        widest = std::max<int>(widest, store.glyph(static_cast<std::uint8_t>(code)).width);
    layout.cellWidth = widest + 2;
    // 64 bits: a damaged header can give an ascent or descent near the 32-bit limit.
    const std::int64_t descent = store.descent;
    layout.rowHeight = std::int64_t{store.ascent} + descent + 2;
    // An empty range leaves rows, columns and both image sizes at 0, so drawable() rejects it.
    if (layout.count == 0)
        return layout;

    // Example: 10 glyphs 8 wide (cell 10), ascent 7, descent 2 (row 11). One row gives 100 x 13
    // and two rows give 50 x 24, both wider than twice the height. Three rows give 4 columns, 40 x
    // 35, and are kept. If no count fits, the 16-row layout stays.
    for (int rows = 1; rows <= 16; ++rows) {
        layout.rows = rows;
        layout.columns = (layout.count + rows - 1) / rows;
        layout.imageWidth = layout.cellWidth * layout.columns;
        layout.imageHeight = layout.rowHeight * rows + descent;
        if (layout.count == 1)
            break;
        // A zero or negative height from damaged metrics is never accepted, so the loop goes on to
        // more rows.
        if (layout.imageHeight > 0 &&
            static_cast<double>(layout.imageWidth) / static_cast<double>(layout.imageHeight) <= 2.0)
            break;
    }
    return layout;
}

PreviewPlace previewPlace(const FontPreviewLayout& layout, int k) {
    // This divides by columns, so the layout must hold at least one glyph. Row r's baseline is at
    // (r + 1) x rowHeight, so the last baseline plus the descent equals imageHeight.
    const std::int64_t row = k / layout.columns;
    const std::int64_t column = k % layout.columns;
    return {column * layout.cellWidth + 1, (row + 1) * layout.rowHeight};
}

model::PlainImage drawFontPreview(const model::FontStore& store, const FontPreviewLayout& layout, std::uint32_t ink,
                                  std::uint32_t paper) {
    if (!layout.drawable())
        return {};
    model::PlainImage image(static_cast<int>(layout.imageWidth), static_cast<int>(layout.imageHeight), paper);
    for (int k = 0; k < layout.count; ++k) {
        const model::GlyphRecord& glyph = store.glyph(static_cast<std::uint8_t>(store.font.first + k));
        const PreviewPlace at = previewPlace(layout, k);
        for (int i = 0; i < glyph.height; ++i) {
            for (int j = 0; j < glyph.width; ++j) {
                const int bit = i * glyph.width + j;
                // A record's bits hold at most 10008 pixels, whatever its sizes claim.
                if (bit / 8 >= model::kGlyphBitsSize)
                    break;
                // Bits run row by row from the glyph's top, most significant bit first, with no
                // padding at row ends.
                if (!(glyph.bits[static_cast<std::size_t>(bit / 8)] & (0x80u >> (bit % 8))))
                    continue;
                const std::int64_t x = at.x + j;
                const std::int64_t y = at.y + glyph.yOffset + i;
                // Ink outside the font box (a glyph beyond the ascent or descent) is cut off.
                if (x >= 0 && y >= 0 && x < layout.imageWidth && y < layout.imageHeight)
                    image.setPixel(static_cast<int>(x), static_cast<int>(y), ink);
            }
        }
    }
    return image;
}

} // namespace font_editor::accessories
