#pragma once
// Anti-aliased drawing of simple shapes onto a Bitmap32, for the sample skins' pictures.
//
// Shapes are signed distance functions in logical pixels (negative inside); a Canvas maps
// them onto device pixels with a scale (1 for 96 ppi, 2 for the "*200" variants) and an
// orientation, so one drawing serves both densities and its rotated forms.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "skin-format/imaging.h"

namespace skin_generator {

// A colour with straight alpha: channels 0-255, alpha 0-1.
struct Rgba {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

// 0xRRGGBB, the way designers write colours.
constexpr Rgba rgb(std::uint32_t hex, float alpha = 1.0f) {
    return {float((hex >> 16) & 0xFF), float((hex >> 8) & 0xFF), float(hex & 0xFF), alpha};
}
Rgba mix(Rgba from, Rgba to, float t);
Rgba withAlpha(Rgba colour, float alpha);
inline constexpr Rgba kTransparent{};

std::uint32_t toPixel(Rgba colour);
Rgba fromPixel(std::uint32_t pixel);
// The colour of a skin key: 0x00BBGGRR as decimal text.
std::uint32_t skinColour(Rgba colour);

// Straight-alpha "over" compositing of one pixel.
std::uint32_t blendOver(std::uint32_t dst, Rgba src);

using Shape = std::function<float(float x, float y)>;
using Paint = std::function<Rgba(float x, float y)>;

Shape roundRect(float x, float y, float w, float h, float radius);
// Radii per corner: top-left, top-right, bottom-right, bottom-left.
Shape roundRect(float x, float y, float w, float h, float tl, float tr, float br, float bl);
Shape circle(float cx, float cy, float radius);
// A line of the given width with round ends.
Shape capsule(float ax, float ay, float bx, float by, float width);
// Joined round-ended segments through the points (x0, y0, x1, y1, ...).
Shape polyline(std::vector<float> points, float width);
// A convex or concave polygon through the points (x0, y0, x1, y1, ...).
Shape polygon(std::vector<float> points);
// The band of the given width just inside the shape's edge.
Shape innerStroke(Shape shape, float width);
Shape unite(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
// A sharp-cornered rectangle.
Shape box(float x, float y, float w, float h);
Shape subtract(Shape a, Shape b);

Paint solid(Rgba colour);
// Top colour at y0, bottom colour at y1, clamped outside.
Paint vertical(float y0, Rgba top, float y1, Rgba bottom);

// How a drawing in a w x h logical box lands on the device box.
enum class Orientation {
    Normal,
    FlipVertical,  // top edge to the bottom
    Transpose,     // top edge to the left, left edge to the top
    TransposeFlip, // top edge to the right
};

// Draws into one box of a bitmap; logical coordinates run over the unrotated box.
class Canvas {
public:
    Canvas(skin_format::Bitmap32& target, int left, int top, float scale, float logicalW,
           float logicalH, Orientation orientation = Orientation::Normal);

    int deviceWidth() const { return m_deviceW; }
    int deviceHeight() const { return m_deviceH; }
    float scale() const { return m_scale; }

    void fill(const Shape& shape, const Paint& paint, float opacity = 1.0f);
    void fill(const Shape& shape, Rgba colour) { fill(shape, solid(colour)); }
    // Rounded to device pixels, so one logical pixel stays a crisp line at any scale.
    void fillRect(float x, float y, float w, float h, Rgba colour);

private:
    skin_format::Bitmap32& m_target;
    int m_left;
    int m_top;
    float m_scale;
    float m_logicalW;
    float m_logicalH;
    Orientation m_orientation;
    int m_deviceW;
    int m_deviceH;
};

// Nearest-neighbour magnification, to look at small pictures.
skin_format::Bitmap32 magnify(const skin_format::Bitmap32& src, int factor);

} // namespace skin_generator
