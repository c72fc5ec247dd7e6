#pragma once
// Painting masks, gradients and whole sections into 32-bit bitmaps.
//
// Choices of ours (the format leaves them open; docs/formats/masks.md says the same):
// - Targets are opaque surfaces: every pixel a painter writes gets alpha 255.
// - A cached parent background is a bitmap in the target's coordinates (same origin);
//   pixels outside it count as absent.
// - MaskType 1 counts a mask value of 255 as 256, so white keeps the destination exactly
//   (128 still gives the mean).
// - Pieces are stretched nearest-neighbour (rescaling with a smooth filter happens at
//   load time, never while painting).
// - Textures: a tile is one state (Width x Height). 0 tiled from the top-left; 1 stretched
//   over the area; 2/6 one row of tiles along the top/bottom; 3/7 one column along the
//   left/right; 4/8 one tile stretched to the width along the top/bottom; 5/9 one tile
//   stretched to the height along the left/right; 10 whole tiles only, round(w / tile w)
//   by round(h / tile h) (at least 1), each stretched to its cell; 11 stretched to the width
//   and repeated downwards; 12 stretched to the height and repeated rightwards; 13 tiled
//   with rows aligned to the bottom edge. Strips are cut, not squeezed, when the area is
//   smaller than a tile; what a strip leaves free keeps the pixels below. Other numbers
//   tile as 0. Texture pixels are copied opaque; a texture bitmap with an alpha channel is
//   blended by it, a MaskType 1 texture through its mask part.
// - Background: Color, gradient and texture are mixed by their shares: with G =
//   GradientPercent and I = ImagePercent (both scaled down to a sum of 100 when they
//   exceed it) the fill is Color x (100 - G - I) % + gradient x G % + texture x I %, where
//   the gradient is first laid over Color with its own opacity and the texture over the
//   colour-and-gradient fill (so areas a texture leaves free show that fill). The fill is
//   then mixed with the parent background: Transparency % of the parent shows through.
//   A negative Color (not resolved) counts as fully transparent.
// - Gradients: direction 0 top to bottom, 1 left to right, each band between two points
//   spanning their Percent positions, the first and last rows of a band holding the two
//   points' colours exactly. Diagonal (2): points 0-3 are the top-left, top-right,
//   bottom-right and bottom-left corners and point 4 the centre; the area is cut into four
//   triangles meeting at the centre and each is shaded between its three points.
// - Calculated border: BorderWidth pixels inside the rectangle in BorderColor, its corners
//   rounded with radius BorderRadius; outside a rounded corner the parent background is
//   restored. A negative colour or 16711935 draws none.
// - Colour tone, hue and saturation adjustments belong to the controls and are not done
//   here.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "skin-format/imaging.h"
#include "skin-format/gradients.h"
#include "skin-format/masks.h"

namespace skin_format {

// Texture filling types (DrawMode of an itisaTexture mask).
enum TextureFill : int {
    tfTiled = 0,
    tfStretched,
    tfTiledHorzTop,
    tfTiledVertLeft,
    tfStretchHorzTop,
    tfStretchVertLeft,
    tfTiledHorzBottom,
    tfTiledVertRight,
    tfStretchHorzBottom,
    tfStretchVertRight,
    tfDiscreteTiled,
    tfStretchHorizontal,
    tfStretchVertical,
    tfTiledBottomToTop,
};

// A border mask in nine pieces over `area`, for `state`. Transparent corner pixels take
// `parentBackground`'s pixel when given and the mask's Cfg bit 0 is set. Nothing for a
// null mask (index -1), state 0 of an active-only mask, an area under 2 pixels or a mask
// without manager.
void paintBorderMask(Bitmap32& target, const MaskRect& area, const TsMaskData* mask, int state,
                     const Bitmap32* parentBackground = nullptr);

// A glyph or corner picture with its top-left at (x, y); disabled glyphs at opacity 127.
void paintGlyphMask(Bitmap32& target, int x, int y, const TsMaskData* mask, int state, bool enabled = true);

// A texture filling `area` by its DrawMode filling type.
void paintTexture(Bitmap32& target, const MaskRect& area, const TsMaskData* mask, int state = 0);

// A gradient over `area`, blended where its points ask for opacity.
void paintGradient(Bitmap32& target, const MaskRect& area, std::span<const TsGradPoint> points);

// A gradient as the editor previews it: over white with grey (204) 5 x 5 squares every
// 10 pixels, rows of squares every 5 pixels, shifted by 5 pixels on every other row, so
// that its opacity shows. An empty gradient gives the checkerboard alone.
Bitmap32 gradientPreview(int width, int height, std::span<const TsGradPoint> points);

// One visual state of a section, as the painter needs it. Colours are 0x00BBGGRR with
// system colours already resolved.
struct SectionPaintState {
    std::int32_t Color = 0xFFFFFF;
    std::int32_t ImagePercent = 0;
    std::int32_t GradientPercent = 0;
    std::int32_t Transparency = 0; // percent of the parent background showing through
    std::int32_t BorderColor = 0xFF00FF;
    std::int32_t TextureIndex = -1;
    std::span<const TsGradPoint> GradientArray; // refers to the section's gradient
};

// The values of a section that painting it uses (mask indexes into the skin's masks).
struct SectionPaintData {
    std::int32_t States = 3;
    std::array<SectionPaintState, 3> Props{};
    std::int32_t BorderIndex = -1;
    std::int32_t ImgTL = -1;
    std::int32_t ImgTR = -1;
    std::int32_t ImgBL = -1;
    std::int32_t ImgBR = -1;
    std::int32_t BorderWidth = 1;
    std::int32_t BorderRadius = 0;
};

// The element of a section in `state` over `area`: background, corner pictures, border.
// The parent background is `parentBackground` when given, else what the target holds.
void paintSection(Bitmap32& target, const MaskRect& area, const SectionPaintData& section,
                  const std::vector<TsMaskData>& masks, int state, const Bitmap32* parentBackground = nullptr);

// The shadow of a window: a picture with alpha laid around the window in nine pieces.
struct TkvShadowTemplate {
    Bitmap32 Bmp; // pixels with straight alpha; empty when there is no shadow
    // Nine-piece borders: corners kept, edges and centre stretched.
    int WL = 0, WT = 0, WR = 0, WB = 0;
    // From each edge of the picture to the same edge of the window it surrounds.
    int OffsL = 0, OffsT = 0, OffsR = 0, OffsB = 0;
    bool Calculated = false; // drawn from the window shadow keys, not taken from an image

    bool empty() const { return Bmp.empty(); }
};

// The calculated window shadow: the window's rectangle moved down by `offset`, blurred
// over `radius` pixels (a Gaussian of radius / 3) and cut `size` pixels outside it, in
// `alphaColour` (0xAABBGGRR; the top byte is the opacity under the window). Corners
// hold the whole fall-off, so stretching the one-pixel middle keeps it for any window.
TkvShadowTemplate calculatedWindowShadow(int size, int offset, int radius, std::uint32_t alphaColour);

// A shadow cut from state `state` of an image (the extended form border): magenta and
// MaskType 1 masks become alpha; the window lies the given distances inside the picture.
TkvShadowTemplate shadowTemplateFromMask(const TsMaskData& mask, int state, int offsL, int offsT, int offsR,
                                         int offsB);

// Blends `shadow` over the target around the window rectangle `window`.
void paintShadowTemplate(Bitmap32& target, const MaskRect& window, const TkvShadowTemplate& shadow);

} // namespace skin_format
