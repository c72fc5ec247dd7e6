/*
 * Turns signed-distance shapes into anti-aliased pixels. Colours are float Rgba with straight
 * alpha, packed into and out of 0xAARRGGBB pixels by toPixel and fromPixel. Shapes and paints are
 * std::function closures that capture their geometry by value, and the combinators join them with
 * min and max of distances. Canvas::fill walks every device pixel of its box and maps the pixel
 * centre through the orientation into logical space. It then turns the shape's distance there into
 * coverage and blends the paint's colour over the bitmap with blendOver.
 */
#include "tools/skin_generator/raster.h"

#include <cmath>
#include <utility>

namespace skin_generator {

using skin_format::Bitmap32;

// Linear per channel, alpha included; t is not clamped, so values outside 0..1 go past the ends.
Rgba mix(Rgba from, Rgba to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Rgba withAlpha(Rgba colour, float alpha) {
    colour.a = alpha;
    return colour;
}

namespace {

std::uint32_t channel(float value) {
    // Clamps to 0..255, then rounds to the nearest integer with halves away from zero, so 127.5
    // becomes 128.
    return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Distance from p to the segment a-b.
float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax;
    const float dy = by - ay;
    const float lengthSq = dx * dx + dy * dy;
    // t is the projection of p onto the segment, clamped to its ends; a zero-length segment gives
    // t = 0, the distance to a.
    const float t = lengthSq > 0 ? clamp01(((px - ax) * dx + (py - ay) * dy) / lengthSq) : 0.0f;
    return length(px - ax - dx * t, py - ay - dy * t);
}

} // namespace

std::uint32_t toPixel(Rgba c) {
    // Alpha goes into the top byte, scaled to 0..255 (0.5 becomes 128), followed by red, green and
    // blue.
    return (channel(c.a * 255.0f) << 24) | (channel(c.r) << 16) | (channel(c.g) << 8) |
           channel(c.b);
}

Rgba fromPixel(std::uint32_t p) {
    return {float((p >> 16) & 0xFF), float((p >> 8) & 0xFF), float(p & 0xFF),
            float(p >> 24) / 255.0f};
}

std::uint32_t skinColour(Rgba c) {
    // Red lands in the low byte: pure red gives 255 and pure blue gives 0xFF0000.
    return channel(c.r) | (channel(c.g) << 8) | (channel(c.b) << 16);
}

std::uint32_t blendOver(std::uint32_t dstPixel, Rgba src) {
    if (src.a <= 0)
        return dstPixel;
    const Rgba dst = fromPixel(dstPixel);
    // With src alpha 0.5 over an opaque pixel, outA = 1 and keep = 0.5, so each channel becomes
    // the plain average of the two; dividing by outA keeps the result straight rather than
    // premultiplied.
    const float outA = src.a + dst.a * (1 - src.a);
    if (outA <= 0)
        return 0;
    const float keep = dst.a * (1 - src.a);
    return toPixel({(src.r * src.a + dst.r * keep) / outA, (src.g * src.a + dst.g * keep) / outA,
                    (src.b * src.a + dst.b * keep) / outA, outA});
}

Shape roundRect(float x, float y, float w, float h, float radius) {
    return roundRect(x, y, w, h, radius, radius, radius, radius);
}

Shape roundRect(float x, float y, float w, float h, float tl, float tr, float br, float bl) {
    const float cx = x + w / 2;
    const float cy = y + h / 2;
    return [=](float px, float py) {
        const float qx0 = px - cx;
        const float qy0 = py - cy;
        // The corner radius is picked by the quadrant of the point around the centre, so each
        // corner can differ.
        const float r = qx0 < 0 ? (qy0 < 0 ? tl : bl) : (qy0 < 0 ? tr : br);
        // Rounded-box distance: shrink the box by r, take the distance to that box, then subtract
        // r.
        const float qx = std::abs(qx0) - w / 2 + r;
        const float qy = std::abs(qy0) - h / 2 + r;
        return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
               r;
    };
}

Shape circle(float cx, float cy, float radius) {
    return [=](float px, float py) { return length(px - cx, py - cy) - radius; };
}

Shape capsule(float ax, float ay, float bx, float by, float width) {
    return [=](float px, float py) { return segmentDistance(px, py, ax, ay, bx, by) - width / 2; };
}

Shape polyline(std::vector<float> points, float width) {
    return [points = std::move(points), width](float px, float py) {
        float best = 1e9f;
        // Consecutive point pairs form the segments; with fewer than two points the loop does
        // nothing and best stays 1e9, so nothing is covered.
        for (std::size_t i = 0; i + 3 < points.size(); i += 2)
            best = std::min(best, segmentDistance(px, py, points[i], points[i + 1], points[i + 2],
                                                  points[i + 3]));
        return best - width / 2;
    };
}

Shape polygon(std::vector<float> points) {
    return [points = std::move(points)](float px, float py) {
        const std::size_t n = points.size() / 2;
        float best = 1e9f;
        bool inside = false;
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const float xi = points[2 * i], yi = points[2 * i + 1];
            const float xj = points[2 * j], yj = points[2 * j + 1];
            best = std::min(best, segmentDistance(px, py, xj, yj, xi, yi));
            // An even-odd crossing test gives the sign; the division runs only when the edge
            // straddles py, so yj differs from yi.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                inside = !inside;
        }
        return inside ? -best : best;
    };
}

Shape innerStroke(Shape shape, float width) {
    return [shape = std::move(shape), width](float px, float py) {
        const float d = shape(px, py);
        // Negative only where -width < d < 0, the band just inside the edge.
        return std::max(d, -(d + width));
    };
}

Shape unite(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float px, float py) {
        return std::min(a(px, py), b(px, py));
    };
}

Shape intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float px, float py) {
        return std::max(a(px, py), b(px, py));
    };
}

Shape box(float x, float y, float w, float h) {
    const float cx = x + w / 2;
    const float cy = y + h / 2;
    return [=](float px, float py) {
        return std::max(std::abs(px - cx) - w / 2, std::abs(py - cy) - h / 2);
    };
}

Shape subtract(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float px, float py) {
        // Negating b's distance turns its outside into an inside, leaving the part of a outside b.
        return std::max(a(px, py), -b(px, py));
    };
}

Paint solid(Rgba colour) {
    return [colour](float, float) { return colour; };
}

Paint vertical(float y0, Rgba top, float y1, Rgba bottom) {
    return [=](float, float py) {
        // When y1 is not below y0, the top colour is returned everywhere.
        return mix(top, bottom, y1 > y0 ? clamp01((py - y0) / (y1 - y0)) : 0.0f);
    };
}

Canvas::Canvas(Bitmap32& target, int left, int top, float scale, float logicalW, float logicalH,
               Orientation orientation)
    : m_target(target), m_left(left), m_top(top), m_scale(scale), m_logicalW(logicalW),
      m_logicalH(logicalH), m_orientation(orientation) {
    const bool transposed =
        orientation == Orientation::Transpose || orientation == Orientation::TransposeFlip;
    // Transposed orientations swap the device width and height; at scale 2, a 200 x 140 logical
    // box gives 400 x 280 device pixels.
    m_deviceW = static_cast<int>(std::lround((transposed ? logicalH : logicalW) * scale));
    m_deviceH = static_cast<int>(std::lround((transposed ? logicalW : logicalH) * scale));
}

void Canvas::fill(const Shape& shape, const Paint& paint, float opacity) {
    for (int v = 0; v < m_deviceH; ++v) {
        const int ty = m_top + v;
        // Device pixels outside the target bitmap are skipped, so a box hanging off an edge is
        // clipped.
        if (ty < 0 || ty >= m_target.height)
            continue;
        for (int u = 0; u < m_deviceW; ++u) {
            const int tx = m_left + u;
            if (tx < 0 || tx >= m_target.width)
                continue;
            // The sample point is the centre of the device pixel, in logical units.
            const float du = (float(u) + 0.5f) / m_scale;
            const float dv = (float(v) + 0.5f) / m_scale;
            float x = du;
            float y = dv;
            switch (m_orientation) {
            case Orientation::Normal:
                break;
            case Orientation::FlipVertical:
                y = m_logicalH - dv;
                break;
            case Orientation::Transpose:
                x = dv;
                y = du;
                break;
            case Orientation::TransposeFlip:
                x = dv;
                y = m_logicalH - du;
                break;
            }
            // Distances are logical; the edge is smoothed over one device pixel.
            const float coverage = clamp01(0.5f - shape(x, y) * m_scale);
            if (coverage <= 0)
                continue;
            Rgba colour = paint(x, y);
            colour.a *= coverage * opacity;
            m_target.setPixel(tx, ty, blendOver(m_target.pixel(tx, ty), colour));
        }
    }
}

void Canvas::fillRect(float x, float y, float w, float h, Rgba colour) {
    // Edges snap to the device grid: at scale 2, x 1.3 becomes round(2.6) / 2 = 1.5.
    const float x0 = std::round(x * m_scale) / m_scale;
    const float y0 = std::round(y * m_scale) / m_scale;
    const float x1 = std::round((x + w) * m_scale) / m_scale;
    const float y1 = std::round((y + h) * m_scale) / m_scale;
    const float halfPixel = 0.5f / m_scale;
    // Shrunk by half a device pixel so that the smoothing lands exactly on the edges.
    const float cx = (x0 + x1) / 2;
    const float cy = (y0 + y1) / 2;
    const float hw = (x1 - x0) / 2 - halfPixel;
    const float hh = (y1 - y0) / 2 - halfPixel;
    // A rectangle that snaps to zero width or height paints nothing, as with x 0 and w 0.2 at
    // scale 1.
    if (hw < 0 || hh < 0)
        return;
    fill(
        [=](float px, float py) {
            // Subtracting halfPixel from the shrunk box puts distance 0 on the snapped edges.
            // Pixel centres half a device pixel inside then get coverage 1, and those just outside
            // get 0, so the edges come out hard.
            return std::max(std::abs(px - cx) - hw, std::abs(py - cy) - hh) - halfPixel;
        },
        solid(colour));
}

Bitmap32 magnify(const Bitmap32& src, int factor) {
    Bitmap32 out(src.width * factor, src.height * factor);
    out.hasAlpha = src.hasAlpha;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.setPixel(x, y, src.pixel(x / factor, y / factor));
    return out;
}

} // namespace skin_generator
