#pragma once
// How the font preview sets every glyph of the font in rows on a common baseline, and
// the drawing of that picture, without widgets (the preview window and the command line).

#include <cstdint>

#include "font-editor/model/classic_font_file.h"
#include "font-editor/model/font_store.h"

namespace font_editor::accessories {

// Larger pictures are not drawn (only a damaged font's metrics can ask for them).
inline constexpr std::int64_t kMaxPreviewSide = 16384;
inline constexpr std::int64_t kMaxPreviewPixels = 64ll * 1024 * 1024;

struct FontPreviewLayout {
    int count = 0;            // glyphs first..last
    std::int64_t cellWidth = 0;   // widest glyph + 2
    std::int64_t rowHeight = 0;   // ascent + descent + 2
    int rows = 0;
    std::int64_t columns = 0;
    std::int64_t imageWidth = 0;  // cellWidth x columns
    std::int64_t imageHeight = 0; // rowHeight x rows + descent

    // False for an empty range or a picture beyond the limits above.
    bool drawable() const;
};

// Rows grow from 1 until the picture is at most twice as wide as high, up to 16; a single
// glyph takes one row.
FontPreviewLayout fontPreviewLayout(const model::FontStore& store);

// The baseline point of glyph number k (code first + k): the left edge of its cell plus
// one, and the row's baseline, placed so the deepest descent of the last row ends on the
// picture's bottom edge.
struct PreviewPlace {
    std::int64_t x, y;
    bool operator==(const PreviewPlace&) const = default;
};
PreviewPlace previewPlace(const FontPreviewLayout& layout, int k);

// The picture of the font: paper everywhere, each ink pixel of glyph k at
// (x + column, y + yOffset + row) of its place; xOffset and xAdvance play no part.
// Colours are written as given (0x00RRGGBB for the window, for instance). An
// undrawable layout gives an empty image.
model::PlainImage drawFontPreview(const model::FontStore& store, const FontPreviewLayout& layout, std::uint32_t ink,
                                  std::uint32_t paper);

} // namespace font_editor::accessories
