/*
 * Paints skin pieces into 32-bit pixel bitmaps: nine-slice borders, corner glyphs, textures,
 * gradients, whole section backgrounds and window shadows. drawPiece does the pixel work for masks
 * and shadows. It maps a source rectangle onto a target rectangle, tiled or stretched, clips it,
 * and combines each pixel by one PieceMode. Where a piece is transparent it can show a Background
 * holding the parent's pixels. paintBorder, fillTexture and paintShadowTemplate only choose
 * rectangles and modes for it. paintSection snapshots the target as the parent when no parent
 * bitmap is given, then paints the background, the corner glyphs and a mask or calculated border,
 * in that order.
 */
#include "skin-format/mask_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace skin_format {
namespace {

// Full alpha; drawPiece and the section painters OR it into what they write, so the target's
// pixels stay opaque whatever alpha a blend produced.
constexpr std::uint32_t kOpaque = 0xFF000000u;

// The whole bitmap as a rectangle, used to keep drawing inside the target or the source.
MaskRect boundsOf(const Bitmap32& bitmap) { return {0, 0, bitmap.width, bitmap.height}; }

// One 8-bit channel of a packed pixel; the shifts used are 0, 8, 16 and 24, with 24 the alpha
// byte.
int channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

// a + (b - a) * num / den per channel, alpha included, rounded. Inlined where `den` is a
// constant, so that the compiler turns the division into a multiplication: painting mixes
// every pixel, and a division per channel dominated.
[[gnu::always_inline]] inline std::uint32_t mixChannels(std::uint32_t a, std::uint32_t b, int num, int den) {
    // Worked case: a channel 0, b channel 255, num 1, den 3 gives (0*2 + 255*1 + 1) / 3 = 85;
    // adding den / 2 before dividing rounds to nearest. With 0 <= num <= den each channel stays
    // within 0..255 and cannot spill into the next byte.
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int v = (channel(a, shift) * (den - num) + channel(b, shift) * num + den / 2) / den;
        out |= static_cast<std::uint32_t>(v) << shift;
    }
    return out;
}

// The two end cases return an input untouched, so colour and alpha pass through exactly; den 255
// (alpha weights) and 100 (percentages) go to copies of mixChannels with a constant divisor.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, int num, int den) {
    if (num == 0)
        return a;
    if (num == den)
        return b;
    if (den == 255)
        return mixChannels(a, b, num, 255);
    if (den == 100)
        return mixChannels(a, b, num, 100);
    return mixChannels(a, b, num, den);
}

// `top` over `bottom` by top's alpha; the result is opaque.
std::uint32_t over(std::uint32_t top, std::uint32_t bottom) {
    // Top's alpha is the weight toward top: alpha 0 returns bottom, 255 returns top, 128 gives
    // about half of each.
    return mix(bottom, top, static_cast<int>(top >> 24), 255) | kOpaque;
}

// Parent pixels seen in target coordinates: target (x, y) is bitmap (x - dx, y - dy).
struct Background {
    const Bitmap32* bitmap = nullptr;
    int dx = 0;
    int dy = 0;

    bool at(int x, int y, std::uint32_t& p) const {
        // Without a bitmap, or outside it, there is no parent pixel and `p` is left as it was.
        if (!bitmap)
            return false;
        x -= dx;
        y -= dy;
        if (x < 0 || y < 0 || x >= bitmap->width || y >= bitmap->height)
            return false;
        p = bitmap->pixel(x, y);
        return true;
    }

    // The bitmap's row under target row y (index it by x - dx), nullptr where it has none.
    const std::uint32_t* rowAt(int y) const {
        if (!bitmap || y - dy < 0 || y - dy >= bitmap->height)
            return nullptr;
        return bitmap->row(y - dy);
    }
    // Dereferences the bitmap, so call it only after rowAt returned a row, as paintBackground
    // does.
    bool covers(int x) const { return x - dx >= 0 && x - dx < bitmap->width; }
};

// A transparent pixel of a piece shows the parent's pixel `behind`; false where there is no
// parent, and the target stays as it is.
bool showBehind(const std::uint32_t* behind, std::uint32_t& out) {
    if (behind)
        out = *behind;
    return behind != nullptr;
}

// The ways drawPiece combines a source pixel with the target pixel; every result is then
// optionally faded by the style's opacity and made opaque.
enum class PieceMode {
    Copy,               // pixels copied unchanged
    MagentaTransparent, // magenta pixels leave the target (or show the parent)
    MaskBlend,          // MaskType 1: the lower part says how much of the target stays
    OwnAlpha,           // blended by the pixels' own alpha
};

struct PieceStyle {
    const Bitmap32* source = nullptr;
    PieceMode mode = PieceMode::Copy;
    int maskOffset = 0;                // MaskBlend: rows from an image pixel down to its mask pixel
    const Background* parent = nullptr; // shown where the piece is transparent
    // Below 255 the blended pixel is mixed back toward the target's old pixel by opacity / 255;
    // paintGlyphMask uses 127 for disabled glyphs.
    int opacity = 255;
};

// Draws `src` of the style's bitmap into `dst`, tiled from dst's top-left or stretched
// (nearest pixel), limited to `clip`. Source pixels outside the bitmap are skipped.
void drawPiece(Bitmap32& target, const MaskRect& dst, const MaskRect& clip, const MaskRect& src, bool stretch,
               const PieceStyle& style) {
    // An empty destination or source draws nothing; the tile and stretch arithmetic below divides
    // by their sizes.
    if (dst.empty() || src.empty() || !style.source)
        return;
    const Bitmap32& source = *style.source;
    // Only pixels inside dst, the caller's clip and the target are touched; source positions are
    // still measured from dst's own corner, so clipping never shifts the pattern.
    const MaskRect area = dst.intersected(clip).intersected(boundsOf(target));
    if (area.empty())
        return;
    const int sw = src.width();
    const int sh = src.height();
    const int dw = dst.width();
    const int dh = dst.height();
    // The source column of each target column, -1 outside the bitmap: worked out once, not
    // per pixel, as large pieces repeat them on every row.
    std::vector<int> columns(static_cast<std::size_t>(area.width()));
    for (int x = area.Left; x < area.Right; ++x) {
        const int rx = x - dst.Left;
        // Example: a 4-pixel-wide source in a 10-pixel-wide destination, column rx 9 reads source
        // column 36 / 10 = 3 when stretched and 9 % 4 = 1 when tiled; the 64-bit product keeps rx
        // * sw from overflowing.
        const int sx = src.Left + (stretch ? static_cast<int>(std::int64_t{rx} * sw / dw) : rx % sw);
        // -1 marks columns falling outside the source bitmap; the pixel loop skips them and leaves
        // the target as it was.
        columns[static_cast<std::size_t>(x - area.Left)] = sx >= 0 && sx < source.width ? sx : -1;
    }
    // A Background without a bitmap counts as no parent at all.
    const Background* parent = style.parent && style.parent->bitmap ? style.parent : nullptr;
    // One loop for each mode, so that the pixel loop carries no branch on the mode.
    auto paintRows = [&](auto blend) {
        for (int y = area.Top; y < area.Bottom; ++y) {
            const int ry = y - dst.Top;
            // Rows map like the columns above; a row outside the source bitmap is skipped whole.
            const int sy = src.Top + (stretch ? static_cast<int>(std::int64_t{ry} * sh / dh) : ry % sh);
            if (sy < 0 || sy >= source.height)
                continue;
            // MaskBlend reads its weights from the same column maskOffset rows lower; a row whose
            // mask row lies outside the bitmap is skipped like an unreadable source row.
            const int my = sy + style.maskOffset;
            if (style.mode == PieceMode::MaskBlend && (my < 0 || my >= source.height))
                continue;
            const std::uint32_t* srcRow = source.row(sy);
            const std::uint32_t* maskRow = style.mode == PieceMode::MaskBlend ? source.row(my) : nullptr;
            std::uint32_t* dstRow = target.row(y);
            // The parent's row and the target columns it covers.
            const std::uint32_t* parentRow = parent ? parent->rowAt(y) : nullptr;
            // The parent covers target columns [dx, dx + width) of this row; outside them `behind`
            // is null and transparent pixels leave the target alone.
            const int parentLeft = parentRow ? parent->dx : 0;
            const int parentRight = parentRow ? parent->dx + parent->bitmap->width : 0;
            for (int x = area.Left; x < area.Right; ++x) {
                const int sx = columns[static_cast<std::size_t>(x - area.Left)];
                if (sx < 0)
                    continue;
                const std::uint32_t under = dstRow[x];
                const std::uint32_t* behind = parentRow && x >= parentLeft && x < parentRight ? parentRow + (x - parentLeft) : nullptr;
                std::uint32_t out = 0;
                // A blend returning false leaves the target pixel untouched, so magenta with no
                // parent behind shows whatever was already painted there.
                if (!blend(srcRow[sx], under, behind, maskRow ? maskRow[sx] : 0, out))
                    continue;
                // Opacity fades against `under`, the target pixel before this piece, not against
                // the parent.
                if (style.opacity < 255)
                    out = mix(under, out | kOpaque, style.opacity, 255);
                dstRow[x] = out | kOpaque;
            }
        }
    };
    switch (style.mode) {
    case PieceMode::Copy:
        paintRows([](std::uint32_t img, std::uint32_t, const std::uint32_t*, std::uint32_t, std::uint32_t& out) {
            out = img;
            return true;
        });
        break;
    case PieceMode::MagentaTransparent:
        paintRows([](std::uint32_t img, std::uint32_t, const std::uint32_t* behind, std::uint32_t, std::uint32_t& out) {
            if (isMagenta(img))
                return showBehind(behind, out);
            out = img;
            return true;
        });
        break;
    case PieceMode::MaskBlend:
        paintRows([](std::uint32_t img, std::uint32_t under, const std::uint32_t* behind, std::uint32_t m,
                     std::uint32_t& out) {
            if (isMagenta(img))
                return showBehind(behind, out);
            // Colour channels only: alpha stays 0 here and becomes 255 when the pixel is written.
            out = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const int i = channel(img, shift);
                // 255 counts as 256 so that white keeps the destination exactly.
                const int weight = channel(m, shift) + (channel(m, shift) >> 7);
                // Weight 0 keeps the image channel and 256 gives the target's; mask 128 gives
                // weight 129, so image 200 over target 100 becomes 200 + (-100 * 129) / 256 = 200
                // - 50 = 150.
                const int v = i + (channel(under, shift) - i) * weight / 256;
                out |= static_cast<std::uint32_t>(v) << shift;
            }
            return true;
        });
        break;
    case PieceMode::OwnAlpha:
        paintRows([](std::uint32_t img, std::uint32_t under, const std::uint32_t* behind, std::uint32_t,
                     std::uint32_t& out) {
            // Most of a picture is opaque or clear: no blending for those.
            const std::uint32_t alpha = img >> 24;
            // A translucent pixel blends over the parent's pixel when there is one, otherwise over
            // the target's current pixel.
            const std::uint32_t bottom = behind ? *behind : under;
            out = alpha == 255 ? img : alpha == 0 ? bottom : over(img, bottom);
            return true;
        });
        break;
    }
}

// The cell of one state in a mask strip, and how far below it its mask half starts.
struct StateColumn {
    MaskRect rect; // the image part of the state
    int maskOffset = 0;
};

StateColumn stateColumn(const TsMaskData& mask, int state) {
    // A zero or negative ImageCount counts as one state and the state is clamped into range, so
    // any state number picks a cell.
    const int count = std::max<int>(1, mask.ImageCount);
    const int s = std::clamp(state, 0, count - 1);
    const int x0 = mask.R.Left + s * mask.Width;
    // Cells sit side by side from R.Left, each Width wide; the mask half lies half of R's height
    // lower. Example: R 40 high at the origin, Width 20, state 2 of 3: cell columns 40..60, mask
    // rows from 20.
    return {MaskRect::ofSize(x0, mask.R.Top, mask.Width, mask.Height), mask.R.height() / 2};
}

void paintBorder(Bitmap32& target, const MaskRect& area, const TsMaskData* mask, int state,
                 const Background* parent) {
    // A mask without a Manager draws nothing.
    if (!mask || !mask->Manager)
        return;
    // State 0 is skipped for masks flagged to draw only when active.
    if (state == 0 && (mask->DrawMode & kDrawActiveOnly))
        return;
    // Areas smaller than 2 by 2 get no border.
    if (area.width() < 2 || area.height() < 2)
        return;
    const Bitmap32* source = mask->source();
    if (!source || source->empty())
        return;

    int wl = mask->WL, wr = mask->WR, wt = mask->WT, wb = mask->WB;
    // Shrinks two corner sizes that do not fit in `length`, half the excess from each and the odd
    // pixel from b. Example: a 5, b 4, length 6: excess 3, a becomes 4, b becomes 2, together 6.
    auto fit = [](int& a, int& b, int length) {
        if (length >= a + b)
            return;
        const int g = a + b - length;
        const int h = g / 2;
        a = std::max(0, a - h);
        b = std::max(0, b - h - (g % 2));
    };
    fit(wl, wr, area.width());
    fit(wt, wb, area.height());

    const StateColumn column = stateColumn(*mask, state);
    const int x0 = column.rect.Left;
    const int y0 = column.rect.Top;
    const int w = mask->Width;
    const int h = mask->Height;
    // The source middle between the fitted corners; fitted corners are cut from the cell's outer
    // edges, so the middle widens by what they lost. Negative means the corners exceed the cell,
    // and nothing is drawn.
    const int mw = w - wl - wr;
    const int mh = h - wt - wb;
    if (mw < 0 || mh < 0)
        return;

    PieceStyle edge{source, PieceMode::Copy, column.maskOffset, nullptr, 255};
    PieceStyle corner = edge;
    // MaskType 1 blends every piece through its mask and shows the parent under magenta;
    // kDrawOwnAlpha blends by source alpha; otherwise edges are copied and only corners treat
    // magenta as transparent.
    if (mask->MaskType == 1) {
        edge.mode = corner.mode = PieceMode::MaskBlend;
        edge.parent = corner.parent = parent;
    } else if (mask->DrawMode & kDrawOwnAlpha) {
        edge.mode = corner.mode = PieceMode::OwnAlpha;
    } else {
        corner.mode = PieceMode::MagentaTransparent;
    }
    // With kCfgTransparentCorners the corners show the parent where they are transparent,
    // whichever mode they got.
    if (parent && (mask->Cfg & kCfgTransparentCorners))
        corner.parent = parent;

    const MaskRect clip = area.intersected(boundsOf(target));
    const int l = area.Left, t = area.Top, r = area.Right, b = area.Bottom;
    const int fw = area.width() - wl - wr;
    const int fh = area.height() - wt - wb;
    using R = MaskRect;
    // Corners are drawn at their own size, never tiled or stretched.
    drawPiece(target, R::ofSize(l, t, wl, wt), clip, R::ofSize(x0, y0, wl, wt), false, corner);
    drawPiece(target, R::ofSize(r - wr, t, wr, wt), clip, R::ofSize(x0 + w - wr, y0, wr, wt), false, corner);
    drawPiece(target, R::ofSize(l, b - wb, wl, wb), clip, R::ofSize(x0, y0 + h - wb, wl, wb), false, corner);
    drawPiece(target, R::ofSize(r - wr, b - wb, wr, wb), clip, R::ofSize(x0 + w - wr, y0 + h - wb, wr, wb), false,
              corner);

    // kDrawStretch stretches the edges and centre along their length; otherwise they are tiled
    // from the area's corner. Each edge keeps the thickness of its corners.
    const bool stretch = (mask->DrawMode & kDrawStretch) != 0;
    drawPiece(target, R::ofSize(l + wl, t, fw, wt), clip, R::ofSize(x0 + wl, y0, mw, wt), stretch, edge);
    drawPiece(target, R::ofSize(l + wl, b - wb, fw, wb), clip, R::ofSize(x0 + wl, y0 + h - wb, mw, wb), stretch,
              edge);
    drawPiece(target, R::ofSize(l, t + wt, wl, fh), clip, R::ofSize(x0, y0 + wt, wl, mh), stretch, edge);
    drawPiece(target, R::ofSize(r - wr, t + wt, wr, fh), clip, R::ofSize(x0 + w - wr, y0 + wt, wr, mh), stretch,
              edge);
    // The centre is painted only with kDrawFillCentre; otherwise what lies under it stays.
    if (mask->DrawMode & kDrawFillCentre)
        drawPiece(target, R::ofSize(l + wl, t + wt, fw, fh), clip, R::ofSize(x0 + wl, y0 + wt, mw, mh), stretch,
                  edge);
}

// ARGB of a gradient point: colour 0x00BBGGRR with its opacity byte.
std::uint32_t pointPixel(const TsGradPoint& p, bool withOpacity) {
    // Without opacity the point's colour is fully opaque.
    return pixelFromColour(p.Color & 0xFFFFFFu, withOpacity ? static_cast<std::uint8_t>(p.Color >> 24) : 255);
}

std::uint32_t lerpPixel(std::uint32_t a, std::uint32_t b, double f) {
    // Linear per channel with rounding, alpha included; f 0 gives a and f 1 gives b.
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double v = channel(a, shift) + (channel(b, shift) - channel(a, shift)) * f;
        out |= static_cast<std::uint32_t>(std::lround(v)) << shift;
    }
    return out;
}

// The colours along a linear gradient of `length` pixels.
std::vector<std::uint32_t> gradientLine(std::span<const TsGradPoint> points, int length) {
    auto usesOpacity = [](const TsGradPoint& p) { return (p.Mode & kGradBlendOpacity) != 0; };
    // A point's position as a pixel index, Percent capped at 100: with length 200, Percent 30
    // lands at (30*200 + 50) / 100 = 60.
    auto position = [length](const TsGradPoint& p) {
        return (std::min<int>(p.Percent, 100) * length + 50) / 100;
    };
    // Every pixel starts as the first point's colour, so pixels before the first position take it;
    // callers must pass at least one point.
    std::vector<std::uint32_t> line(static_cast<std::size_t>(length),
                                    pointPixel(points.front(), usesOpacity(points.front())));
    int end = 0;
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        // A segment uses opacity if either end asks for it, so both ends are built the same way.
        const bool opacity = usesOpacity(points[k]) || usesOpacity(points[k + 1]);
        const std::uint32_t a = pointPixel(points[k], opacity);
        const std::uint32_t b = pointPixel(points[k + 1], opacity);
        // A segment never starts before the previous one ended, so points out of order or at one
        // place give empty segments instead of overwriting.
        const int from = std::max(end, position(points[k]));
        const int to = std::max(from, position(points[k + 1]));
        for (int i = from; i < to && i < length; ++i)
            line[static_cast<std::size_t>(i)] = lerpPixel(a, b, to - from > 1 ? double(i - from) / (to - from - 1) : 0.0);
        end = to;
    }
    const std::uint32_t last = pointPixel(points.back(), usesOpacity(points.back()));
    // Pixels after the last segment take the last point's colour.
    for (int i = end; i < length; ++i)
        line[static_cast<std::size_t>(i)] = last;
    return line;
}

// Four triangles meeting at the centre: corners TL, TR, BR, BL are points 0-3, the centre 4.
std::uint32_t diagonalPixel(const std::array<std::uint32_t, 5>& c, double u, double v) {
    enum { TL, TR, BR, BL, C };
    double w[5] = {0, 0, 0, 0, 0};
    // Each branch gives weights summing to 1 for the triangle holding (u, v): at (0.5, 0.5) only C
    // counts, at (0, 0) only TL, and midway along the top edge TL and TR get half each.
    if (v <= u && v <= 1 - u) { // top
        w[C] = 2 * v, w[TR] = u - v, w[TL] = 1 - u - v;
    } else if (u >= v && u >= 1 - v) { // right
        w[C] = 2 * (1 - u), w[BR] = v - (1 - u), w[TR] = u - v;
    } else if (v >= u && v >= 1 - u) { // bottom
        w[C] = 2 * (1 - v), w[BR] = u - (1 - v), w[BL] = v - u;
    } else { // left
        w[C] = 2 * u, w[BL] = v - u, w[TL] = 1 - v - u;
    }
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        double sum = 0;
        for (int k = 0; k < 5; ++k)
            sum += w[k] * channel(c[static_cast<std::size_t>(k)], shift);
        // Rounded and clamped per channel, alpha included.
        out |= static_cast<std::uint32_t>(std::clamp<long>(std::lround(sum), 0, 255)) << shift;
    }
    return out;
}

void fillTexture(Bitmap32& target, const MaskRect& area, const TsMaskData& mask, int state) {
    // Nothing is drawn without a source or with an empty cell, which also keeps tw and th positive
    // below.
    const Bitmap32* source = mask.source();
    if (!source || source->empty() || mask.Width <= 0 || mask.Height <= 0)
        return;
    const StateColumn column = stateColumn(mask, state);
    PieceStyle style{source, PieceMode::Copy, column.maskOffset, nullptr, 255};
    // Textures never treat magenta as transparent: MaskType 1 blends through the mask, a source
    // with alpha blends by it, anything else is copied.
    if (mask.MaskType == 1)
        style.mode = PieceMode::MaskBlend;
    else if (source->hasAlpha)
        style.mode = PieceMode::OwnAlpha;

    const MaskRect clip = area.intersected(boundsOf(target));
    const MaskRect& tile = column.rect;
    const int x = area.Left, y = area.Top, w = area.width(), h = area.height();
    const int tw = tile.width(), th = tile.height();
    auto piece = [&](const MaskRect& dst, bool stretch) { drawPiece(target, dst, clip, tile, stretch, style); };
    // Strips repeated across the area: stretched to one side, tiled along the other.
    auto repeatRows = [&] {
        // Each strip is one cell high and stretched to the full width; the last strip may reach
        // past the area and is cut by the clip rather than squeezed.
        for (int ry = y; ry < y + h; ry += th)
            piece(MaskRect::ofSize(x, ry, w, th), true);
    };
    auto repeatColumns = [&] {
        for (int rx = x; rx < x + w; rx += tw)
            piece(MaskRect::ofSize(rx, y, tw, h), true);
    };
    using R = MaskRect;
    // DrawMode here picks a fill layout, not the border flags paintBorder tests.
    switch (mask.DrawMode) {
    case tfStretched: piece(area, true); break;
    // The edge layouts fill one cell-thick strip along the named side and leave the rest of the
    // area alone.
    case tfTiledHorzTop: piece(R::ofSize(x, y, w, th), false); break;
    case tfTiledVertLeft: piece(R::ofSize(x, y, tw, h), false); break;
    case tfStretchHorzTop: piece(R::ofSize(x, y, w, th), true); break;
    case tfStretchVertLeft: piece(R::ofSize(x, y, tw, h), true); break;
    case tfTiledHorzBottom: piece(R::ofSize(x, y + h - th, w, th), false); break;
    case tfTiledVertRight: piece(R::ofSize(x + w - tw, y, tw, h), false); break;
    case tfStretchHorzBottom: piece(R::ofSize(x, y + h - th, w, th), true); break;
    case tfStretchVertRight: piece(R::ofSize(x + w - tw, y, tw, h), true); break;
    case tfDiscreteTiled: {
        // Cells are counted by rounding, at least one, and each cell's edges come from x + i * w /
        // columns, so cells cover the area exactly and differ by at most a pixel. Example: w 100,
        // tile 30 gives 3 columns at 0, 33, 66, 100.
        const int columns = std::max(1, static_cast<int>(std::lround(double(w) / tw)));
        const int rows = std::max(1, static_cast<int>(std::lround(double(h) / th)));
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i) {
                const int left = x + i * w / columns, top = y + j * h / rows;
                piece(R{left, top, x + (i + 1) * w / columns, y + (j + 1) * h / rows}, true);
            }
        break;
    }
    case tfStretchHorizontal: repeatRows(); break;
    case tfStretchVertical: repeatColumns(); break;
    case tfTiledBottomToTop: {
        // Example: h 50, tile 20 gives 3 rows, so tiling starts 10 pixels above the area and a
        // whole tile ends at the bottom; the overhang is clipped.
        const int rows = (h + th - 1) / th;
        piece(R{x, y + h - rows * th, x + w, y + h}, false);
        break;
    }
    // Any other mode tiles the whole area from its top-left.
    default: piece(area, false); break;
    }
}

void paintCalculatedBorder(Bitmap32& target, const MaskRect& area, const MaskRect& clip,
                           const SectionPaintData& section, std::int32_t colour, const Background& parent) {
    // A negative colour, magenta 0xFF00FF or no width paints no border.
    if (colour < 0 || colour == 0xFF00FF || section.BorderWidth <= 0)
        return;
    const std::uint32_t pixel = pixelFromColour(static_cast<std::uint32_t>(colour));
    const int w = area.width(), h = area.height();
    const int width = section.BorderWidth;
    // The corner radius is held to half the smaller side so opposite corners do not overlap.
    const int radius = std::clamp(section.BorderRadius, 0, std::min(w, h) / 2);
    for (int y = clip.Top; y < clip.Bottom; ++y)
        for (int x = clip.Left; x < clip.Right; ++x) {
            const int lx = x - area.Left, ly = y - area.Top;
            const int dl = lx, dr = w - 1 - lx, dt = ly, db = h - 1 - ly;
            // Pixels in a corner square go by the distance from their centre to the corner
            // circle's centre: outside it they show the parent or stay, within `width` inside it
            // they take the colour. Example: w 20, radius 4: left circles centre at x 4, so pixel
            // 0 lies 3.5 away horizontally.
            if (radius > 0 && std::min(dl, dr) < radius && std::min(dt, db) < radius) {
                const double cx = dl < dr ? radius : w - radius;
                const double cy = dt < db ? radius : h - radius;
                const double d = std::hypot(lx + 0.5 - cx, ly + 0.5 - cy);
                std::uint32_t p = 0;
                if (d > radius) {
                    if (parent.at(x, y, p))
                        target.setPixel(x, y, p | kOpaque);
                } else if (d > radius - width) {
                    target.setPixel(x, y, pixel);
                }
            } else if (std::min({dl, dr, dt, db}) < width) {
                target.setPixel(x, y, pixel);
            }
        }
}

void paintBackground(Bitmap32& target, const MaskRect& area, const MaskRect& clip, const SectionPaintState& st,
                     const std::vector<TsMaskData>& masks, int state, const Background& parent) {
    // The parent's pixel where the parent covers (x, y), otherwise the target's own.
    auto parentOr = [&](int x, int y) {
        std::uint32_t p = 0;
        return parent.at(x, y, p) ? p : target.pixel(x, y);
    };
    const int transparency = std::clamp(st.Transparency, 0, 100);
    // Fully transparent: the parent shows through and none of the section's own fill is drawn.
    if (transparency == 100) {
        for (int y = clip.Top; y < clip.Bottom; ++y) {
            std::uint32_t* row = target.row(y);
            const std::uint32_t* behind = parent.rowAt(y);
            for (int x = clip.Left; x < clip.Right; ++x)
                row[x] = (behind && parent.covers(x) ? behind[x - parent.dx] : row[x]) | kOpaque;
        }
        return;
    }
    int g = std::max(0, st.GradientPercent);
    int i = std::max(0, st.ImagePercent);
    // Gradient and image shares are scaled to total 100 when they exceed it: 80 and 40 become 66
    // and 34.
    if (g + i > 100) {
        const int sum = g + i;
        g = g * 100 / sum;
        i = 100 - g;
    }
    // c is the plain colour's share: the gradient first takes g / (c + g) of the
    // colour-and-gradient fill, then the texture takes i of 100, so the three end weighted c, g
    // and i percent.
    const int c = 100 - g - i;
    const TsMaskData* texture = maskAt(masks, st.TextureIndex);
    // With no texture its share is dropped, leaving colour and gradient in the ratio c : g.
    if (!texture)
        i = 0;

    // The fill in the clip's own coordinates.
    const MaskRect local{area.Left - clip.Left, area.Top - clip.Top, area.Right - clip.Left, area.Bottom - clip.Top};
    // A negative colour starts the fill from the parent's, or the target's, pixels instead of a
    // solid colour.
    Bitmap32 fill(clip.width(), clip.height(), st.Color >= 0 ? pixelFromColour(static_cast<std::uint32_t>(st.Color)) : 0);
    if (st.Color < 0)
        for (int y = 0; y < fill.height; ++y)
            for (int x = 0; x < fill.width; ++x)
                fill.setPixel(x, y, parentOr(clip.Left + x, clip.Top + y) | kOpaque);
    // c + g > 0 keeps the mix's divisor above zero.
    if (g > 0 && c + g > 0 && !st.GradientArray.empty()) {
        Bitmap32 gradient = fill;
        // The gradient is laid over a copy of the fill, so its point opacity blends with the base
        // before the share is applied.
        paintGradient(gradient, local, st.GradientArray);
        for (std::size_t k = 0; k < fill.pixels.size(); ++k)
            fill.pixels[k] = mix(fill.pixels[k], gradient.pixels[k], g, c + g);
    }
    if (i > 0) {
        Bitmap32 textured = fill;
        // Drawn over a copy, so pixels the texture leaves untouched keep the base fill.
        fillTexture(textured, local, *texture, state);
        for (std::size_t k = 0; k < fill.pixels.size(); ++k)
            fill.pixels[k] = mix(fill.pixels[k], textured.pixels[k], i, 100);
    }
    for (int y = clip.Top; y < clip.Bottom; ++y) {
        // Offset so the row can be indexed by target x directly.
        const std::uint32_t* own = fill.row(y - clip.Top) - clip.Left;
        std::uint32_t* out = target.row(y);
        if (transparency == 0) {
            for (int x = clip.Left; x < clip.Right; ++x)
                out[x] = own[x] | kOpaque;
            continue;
        }
        // Transparency is the parent's share: 30 keeps 70 percent of the fill.
        for (int x = clip.Left; x < clip.Right; ++x)
            out[x] = mix(own[x], parentOr(x, y), transparency, 100) | kOpaque;
    }
}

} // namespace

void paintBorderMask(Bitmap32& target, const MaskRect& area, const TsMaskData* mask, int state,
                     const Bitmap32* parentBackground) {
    // The parent bitmap lines up with the target's origin.
    const Background parent{parentBackground, 0, 0};
    paintBorder(target, area, mask, state, parentBackground ? &parent : nullptr);
}

void paintGlyphMask(Bitmap32& target, int x, int y, const TsMaskData* mask, int state, bool enabled) {
    if (!mask)
        return;
    const Bitmap32* source = mask->source();
    if (!source || source->empty())
        return;
    const StateColumn column = stateColumn(*mask, state);
    // Disabled glyphs are drawn at about half opacity; glyphs treat magenta as transparent unless
    // a mask or own-alpha mode applies.
    PieceStyle style{source, PieceMode::MagentaTransparent, column.maskOffset, nullptr, enabled ? 255 : 127};
    if (mask->MaskType == 1)
        style.mode = PieceMode::MaskBlend;
    else if (mask->DrawMode & kDrawOwnAlpha)
        style.mode = PieceMode::OwnAlpha;
    // Drawn at the cell's size with its top-left at (x, y), clipped only to the target.
    drawPiece(target, MaskRect::ofSize(x, y, mask->Width, mask->Height), boundsOf(target), column.rect, false, style);
}

void paintTexture(Bitmap32& target, const MaskRect& area, const TsMaskData* mask, int state) {
    if (mask)
        fillTexture(target, area, *mask, state);
}

void paintGradient(Bitmap32& target, const MaskRect& area, std::span<const TsGradPoint> points) {
    const MaskRect clip = area.intersected(boundsOf(target));
    if (points.empty() || clip.empty())
        return;
    // The first point's mode sets the direction for the whole gradient.
    const std::uint32_t direction = points.front().Mode & kGradDirectionMask;
    if (direction == kGradDiagonal) {
        // Diagonal gradients use opacity if any point asks for it; the five colours come from the
        // first five points, repeating the last when there are fewer.
        bool opacity = false;
        for (const TsGradPoint& p : points)
            opacity = opacity || (p.Mode & kGradBlendOpacity);
        std::array<std::uint32_t, 5> corners{};
        for (std::size_t k = 0; k < corners.size(); ++k)
            corners[k] = pointPixel(points[std::min(k, points.size() - 1)], opacity);
        for (int y = clip.Top; y < clip.Bottom; ++y)
            for (int x = clip.Left; x < clip.Right; ++x) {
                // u and v are taken at pixel centres relative to the whole area, so a clipped area
                // shows the same part of the gradient.
                const double u = (x - area.Left + 0.5) / area.width();
                const double v = (y - area.Top + 0.5) / area.height();
                target.setPixel(x, y, over(diagonalPixel(corners, u, v), target.pixel(x, y)));
            }
        return;
    }
    // Direction 0 runs top to bottom over the area's height; any other non-diagonal direction runs
    // left to right.
    const bool vertical = direction == 0;
    const std::vector<std::uint32_t> line = gradientLine(points, vertical ? area.height() : area.width());
    for (int y = clip.Top; y < clip.Bottom; ++y)
        for (int x = clip.Left; x < clip.Right; ++x) {
            const std::uint32_t p = line[static_cast<std::size_t>(vertical ? y - area.Top : x - area.Left)];
            // Each gradient pixel is laid over the existing pixel by its alpha.
            target.setPixel(x, y, over(p, target.pixel(x, y)));
        }
}

Bitmap32 gradientPreview(int width, int height, std::span<const TsGradPoint> points) {
    constexpr std::uint32_t kWhite = 0xFFFFFFFF;
    constexpr std::uint32_t kSquare = 0xFFCCCCCC;
    constexpr int kCell = 5;
    // Negative sizes give an empty bitmap; white with grey squares makes a gradient's opacity
    // visible.
    Bitmap32 bitmap(std::max(width, 0), std::max(height, 0), kWhite);
    for (int y = 0; y < bitmap.height; ++y) {
        // Rows of squares start at x = 5 when their top is even (0, 10, 20, ...).
        const int rowTop = y - y % kCell;
        const int firstX = rowTop % 2 == 0 ? kCell : 0;
        for (int x = firstX; x < bitmap.width; x += 2 * kCell)
            for (int dx = 0; dx < kCell && x + dx < bitmap.width; ++dx)
                bitmap.setPixel(x + dx, y, kSquare);
    }
    paintGradient(bitmap, MaskRect::ofSize(0, 0, bitmap.width, bitmap.height), points);
    return bitmap;
}

void paintSection(Bitmap32& target, const MaskRect& area, const SectionPaintData& section,
                  const std::vector<TsMaskData>& masks, int state, const Bitmap32* parentBackground) {
    const MaskRect clip = area.intersected(boundsOf(target));
    if (clip.empty())
        return;
    const int states = std::max(1, section.States);
    // States are clamped to the section's count, and those past 2 share Props[2]: with States 5,
    // state 4 reads Props[2].
    const int s = std::clamp(state, 0, states - 1);
    const SectionPaintState& st = section.Props[static_cast<std::size_t>(std::min(s, 2))];

    // Without a cached parent background the target's pixels under the area are the parent's.
    Bitmap32 snapshot;
    Background parent{parentBackground, 0, 0};
    if (!parentBackground) {
        // The snapshot copies the target under the clip before anything is painted and sits at the
        // clip's corner, so Background maps target coordinates onto it; it lives to the end, as
        // the border reads it too.
        snapshot = Bitmap32(clip.width(), clip.height());
        for (int y = 0; y < clip.height(); ++y)
            std::copy_n(target.row(clip.Top + y) + clip.Left, clip.width(), snapshot.row(y));
        parent = {&snapshot, clip.Left, clip.Top};
    }

    paintBackground(target, area, clip, st, masks, s, parent);

    // Corner glyphs are aligned to their corner by the cell size and drawn after the background,
    // before the border.
    if (const TsMaskData* m = maskAt(masks, section.ImgTL))
        paintGlyphMask(target, area.Left, area.Top, m, s);
    if (const TsMaskData* m = maskAt(masks, section.ImgTR))
        paintGlyphMask(target, area.Right - m->Width, area.Top, m, s);
    if (const TsMaskData* m = maskAt(masks, section.ImgBL))
        paintGlyphMask(target, area.Left, area.Bottom - m->Height, m, s);
    if (const TsMaskData* m = maskAt(masks, section.ImgBR))
        paintGlyphMask(target, area.Right - m->Width, area.Bottom - m->Height, m, s);

    // A border mask wins; without one the state's BorderColor draws the calculated border.
    if (const TsMaskData* border = maskAt(masks, section.BorderIndex))
        paintBorder(target, area, border, s, &parent);
    else
        paintCalculatedBorder(target, area, clip, section, st.BorderColor, parent);
}

TkvShadowTemplate calculatedWindowShadow(int size, int offset, int radius, std::uint32_t alphaColour) {
    TkvShadowTemplate shadow;
    shadow.Calculated = true;
    // Size is held to 0..1000, offset within plus or minus size, radius to 1..1000.
    const int s = std::clamp(size, 0, 1000);
    const int o = std::clamp(offset, -s, s);
    const int r = std::clamp(radius, 1, 1000);
    const double sigma = std::max(0.5, r / 3.0);
    const int depth = std::max(2, r); // 3 sigma: the fall-off inside the shadow's edge
    // The solid core is 2 * depth + 1 wide with s pixels of margin on each side.
    const int core = 2 * depth + 1;
    const int length = 2 * s + core;
    // Coverage of the shadow's interval [s, s + core) at pixel centre t.
    auto cdf = [sigma](double z) { return 0.5 * std::erfc(-z / (sigma * std::sqrt(2.0))); };
    std::vector<double> profile(static_cast<std::size_t>(length));
    // Example: s 10, radius 6 gives sigma 2, depth 6, core 13, length 33; pixel 16 sees the core
    // 6.5 pixels each way, over three sigma, so near 1, while pixel 0 starts 9.5 pixels off and is
    // near 0.
    for (int t = 0; t < length; ++t)
        profile[static_cast<std::size_t>(t)] = cdf(s + core - (t + 0.5)) - cdf(s - (t + 0.5));
    const double opacity = static_cast<double>(alphaColour >> 24);
    shadow.Bmp = Bitmap32(length, length);
    shadow.Bmp.hasAlpha = true;
    for (int y = 0; y < length; ++y)
        for (int x = 0; x < length; ++x) {
            // Separable: a pixel's alpha is the colour's alpha times its column and row coverage.
            const double a = opacity * profile[static_cast<std::size_t>(x)] * profile[static_cast<std::size_t>(y)];
            const auto alpha = static_cast<std::uint8_t>(std::clamp<long>(std::lround(a), 0, 255));
            shadow.Bmp.setPixel(x, y, pixelFromColour(alphaColour & 0xFFFFFFu, alpha));
        }
    // Each slice runs to the end of the fall-off, leaving a one-pixel middle for stretching.
    shadow.WL = shadow.WT = shadow.WR = shadow.WB = s + depth;
    shadow.OffsL = shadow.OffsR = s;
    // The shadow reaches s past the window sideways; a positive offset moves it down: offset 3
    // with size 10 reaches 7 above and 13 below.
    shadow.OffsT = s - o;
    shadow.OffsB = s + o;
    return shadow;
}

TkvShadowTemplate shadowTemplateFromMask(const TsMaskData& mask, int state, int offsL, int offsT, int offsR,
                                         int offsB) {
    TkvShadowTemplate shadow;
    const Bitmap32* source = mask.source();
    // Without a source or cell the default template, with no bitmap, is returned.
    if (!source || source->empty() || mask.Width <= 0 || mask.Height <= 0)
        return shadow;
    const StateColumn column = stateColumn(mask, state);
    // The state's cell, cut to the source bitmap.
    const MaskRect part = column.rect.intersected(boundsOf(*source));
    if (part.empty())
        return shadow;
    shadow.Bmp = Bitmap32(part.width(), part.height());
    shadow.Bmp.hasAlpha = true;
    for (int y = part.Top; y < part.Bottom; ++y)
        for (int x = part.Left; x < part.Right; ++x) {
            std::uint32_t p = source->pixel(x, y);
            if (mask.MaskType == 1) {
                // Black in the mask keeps the image, white lets everything through.
                const int my = y + column.maskOffset;
                // Mask rows past the bitmap count as white, so those pixels become fully clear;
                // the mask value comes from channel 0 only.
                const int m = my < source->height ? channel(source->pixel(x, my), 0) : 255;
                p = (p & 0xFFFFFFu) | (static_cast<std::uint32_t>(isMagenta(p) ? 0 : 255 - m) << 24);
            } else if (isMagenta(p) && !(mask.DrawMode & kDrawOwnAlpha)) {
                p = 0;
            }
            shadow.Bmp.setPixel(x - part.Left, y - part.Top, p);
        }
    // Slice widths are clamped so left plus right fits the bitmap's width, and top plus bottom its
    // height.
    shadow.WL = std::clamp<int>(mask.WL, 0, shadow.Bmp.width);
    shadow.WR = std::clamp<int>(mask.WR, 0, shadow.Bmp.width - shadow.WL);
    shadow.WT = std::clamp<int>(mask.WT, 0, shadow.Bmp.height);
    shadow.WB = std::clamp<int>(mask.WB, 0, shadow.Bmp.height - shadow.WT);
    shadow.OffsL = offsL;
    shadow.OffsT = offsT;
    shadow.OffsR = offsR;
    shadow.OffsB = offsB;
    return shadow;
}

void paintShadowTemplate(Bitmap32& target, const MaskRect& window, const TkvShadowTemplate& shadow) {
    if (shadow.empty())
        return;
    // The window grown by the template's offsets.
    const MaskRect area{window.Left - shadow.OffsL, window.Top - shadow.OffsT, window.Right + shadow.OffsR,
                        window.Bottom + shadow.OffsB};
    if (area.width() < 1 || area.height() < 1)
        return;
    int wl = shadow.WL, wr = shadow.WR, wt = shadow.WT, wb = shadow.WB;
    auto fit = [](int& a, int& b, int length) {
        if (length >= a + b)
            return;
        const int g = a + b - length;
        a = std::max(0, a - g / 2);
        b = std::max(0, b - g / 2 - (g % 2));
    };
    fit(wl, wr, area.width());
    fit(wt, wb, area.height());
    const int w = shadow.Bmp.width, h = shadow.Bmp.height;
    // Unlike paintBorder, the source middle stays between the template's own slice widths; fitted
    // corners are cut from the picture's outer edges.
    const int mw = w - shadow.WL - shadow.WR, mh = h - shadow.WT - shadow.WB;
    const int fw = area.width() - wl - wr, fh = area.height() - wt - wb;
    // Blended by the template's own alpha over the target, never over a parent.
    const PieceStyle style{&shadow.Bmp, PieceMode::OwnAlpha, 0, nullptr, 255};
    const MaskRect clip = area.intersected(boundsOf(target));
    const int l = area.Left, t = area.Top, r = area.Right, b = area.Bottom;
    using R = MaskRect;
    // Corners keep the outer parts of the picture's corners when they had to be cut.
    drawPiece(target, R::ofSize(l, t, wl, wt), clip, R::ofSize(0, 0, wl, wt), false, style);
    drawPiece(target, R::ofSize(r - wr, t, wr, wt), clip, R::ofSize(w - wr, 0, wr, wt), false, style);
    drawPiece(target, R::ofSize(l, b - wb, wl, wb), clip, R::ofSize(0, h - wb, wl, wb), false, style);
    drawPiece(target, R::ofSize(r - wr, b - wb, wr, wb), clip, R::ofSize(w - wr, h - wb, wr, wb), false, style);
    // Edges and centre are stretched, and skipped when the template has no middle in that
    // direction.
    if (mw > 0) {
        drawPiece(target, R::ofSize(l + wl, t, fw, wt), clip, R::ofSize(shadow.WL, 0, mw, wt), true, style);
        drawPiece(target, R::ofSize(l + wl, b - wb, fw, wb), clip, R::ofSize(shadow.WL, h - wb, mw, wb), true, style);
    }
    if (mh > 0) {
        drawPiece(target, R::ofSize(l, t + wt, wl, fh), clip, R::ofSize(0, shadow.WT, wl, mh), true, style);
        drawPiece(target, R::ofSize(r - wr, t + wt, wr, fh), clip, R::ofSize(w - wr, shadow.WT, wr, mh), true, style);
    }
    if (mw > 0 && mh > 0)
        drawPiece(target, R::ofSize(l + wl, t + wt, fw, fh), clip, R::ofSize(shadow.WL, shadow.WT, mw, mh), true,
                  style);
}

} // namespace skin_format
