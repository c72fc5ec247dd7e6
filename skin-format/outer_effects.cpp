/*
 * Builds the pictures of calculated outer effects and registers them as masks.
 * calculatedOuterImage gives each pixel a signed distance from a rounded rectangle inset by the
 * clamped offsets, turns it into coverage (a Gaussian edge, or a one-pixel ramp without blur) and
 * colours it. AddCalculatedOuterImages walks the sections, draws one picture per distinct set of
 * effect parameters, and appends one mask per section. A shared-image entry is appended only for
 * the first section with each set of parameters.
 */
#include "skin-format/outer_effects.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace skin_format {
namespace {

// How far a point lies outside a rounded rectangle (negative inside).
double distanceOutside(double x, double y, double left, double top, double right, double bottom, double radius) {
    // Signed distance to a rounded box: box 0..10 on each axis, radius 2, point (12,5) gives qx=4,
    // qy=-3, so 4+0-2 = 2, two pixels beyond the right edge.
    const double qx = std::abs(x - (left + right) / 2) - ((right - left) / 2 - radius);
    const double qy = std::abs(y - (top + bottom) / 2) - ((bottom - top) / 2 - radius);
    const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - radius;
}

// Interpolates each of the three low bytes linearly and leaves the top byte 0. For example, with
// channels 0 and 200 and weight 0.25 the result is 50.
std::uint32_t mixColours(std::int32_t a, std::int32_t b, double weightOfB) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const double ca = (static_cast<std::uint32_t>(a) >> shift) & 0xFF;
        const double cb = (static_cast<std::uint32_t>(b) >> shift) & 0xFF;
        out |= static_cast<std::uint32_t>(std::lround(ca + (cb - ca) * weightOfB)) << shift;
    }
    return out;
}

using EffectKey = std::tuple<int, int, int, int, int, int, int, int, int, int, int, int>;

// Holds every field the picture depends on, so sections whose fields are all equal share one
// bitmap.
EffectKey keyOf(const TsGeneralData& s) {
    return {s.OuterMode, s.OuterOffset.Left, s.OuterOffset.Top, s.OuterOffset.Right, s.OuterOffset.Bottom,
            s.OuterBlur, s.OuterRadius, s.OuterOpacity, s.OuterColorL, s.OuterColorT, s.OuterColorR, s.OuterColorB};
}

} // namespace

Bitmap32 calculatedOuterImage(const TsGeneralData& section, std::array<int, 4>& border) {
    const int l = std::clamp(section.OuterOffset.Left, 0, 255);
    const int t = std::clamp(section.OuterOffset.Top, 0, 255);
    const int r = std::clamp(section.OuterOffset.Right, 0, 255);
    const int b = std::clamp(section.OuterOffset.Bottom, 0, 255);
    const double sigma = std::max(0, section.OuterBlur) / 3.0;
    const int radius = std::clamp(section.OuterRadius, 0, 255);
    // The corners hold the rounding and the fall-off inside the element's edge.
    const int depth = std::max(radius, static_cast<int>(std::ceil(3 * sigma))) + 1;
    const int core = 2 * depth + 1;
    Bitmap32 image(l + core + r, t + core + b);
    image.hasAlpha = true;
    // Each width ends just before the middle pixel: l+depth, then one pixel, then depth+r, which
    // together make up the full width.
    border = {l + depth, t + depth, r + depth, b + depth};

    // The element's own edge in picture coordinates. The rounding is applied inside it.
    const double left = l, top = t, right = l + core, bottom = t + core;
    const double opacity = std::clamp(section.OuterOpacity, 0, 255);
    const bool fourColours = section.OuterMode == 4;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double d = distanceOutside(px, py, left, top, right, bottom, radius);
            // A blurred edge, or an anti-aliased one without blur.
            const double coverage = sigma > 0 ? 0.5 * std::erfc(d / (sigma * std::sqrt(2.0)))
                                              : std::clamp(0.5 - d, 0.0, 1.0);
            std::uint32_t colour = static_cast<std::uint32_t>(section.OuterColorL);
            if (fourColours) {
                // The side the pixel lies beyond; between two sides, mixed by how far beyond each.
                const double beyondX = std::max(left - px, px - right);
                const double beyondY = std::max(top - py, py - bottom);
                const std::int32_t horizontal = px < (left + right) / 2 ? section.OuterColorL : section.OuterColorR;
                const std::int32_t vertical = py < (top + bottom) / 2 ? section.OuterColorT : section.OuterColorB;
                const double wx = std::max(0.0, beyondX), wy = std::max(0.0, beyondY);
                colour = wx + wy > 0 ? mixColours(horizontal, vertical, wy / (wx + wy))
                                     : static_cast<std::uint32_t>(beyondX > beyondY ? horizontal : vertical);
            }
            // Fully transparent pixels are written as 0, dropping their colour.
            const auto alpha = static_cast<std::uint8_t>(std::clamp<long>(std::lround(opacity * coverage), 0, 255));
            image.setPixel(x, y, alpha == 0 ? 0 : pixelFromColour(colour & 0xFFFFFFu, alpha));
        }
    return image;
}

void AddCalculatedOuterImages(std::vector<TsGeneralData>& sections, std::vector<TsMaskData>& masks,
                              std::vector<TkvBmpData>& images, const MaskOwner* owner, int ppi) {
    struct Made {
        std::shared_ptr<const Bitmap32> bitmap;
        std::array<int, 4> border{};
    };
    std::map<EffectKey, Made> made;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        TsGeneralData& section = sections[i];
        // Skipped: other modes, sections that already have an OUTERMASK, and GLOBALINFO.
        if ((section.OuterMode != 3 && section.OuterMode != 4) || section.OuterMask >= 0 ||
            section.ClassName == "GLOBALINFO")
            continue;
        // fresh is true only for the first section with this key, which is the only time the
        // picture is drawn.
        auto [it, fresh] = made.try_emplace(keyOf(section));
        if (fresh)
            it->second.bitmap = std::make_shared<const Bitmap32>(calculatedOuterImage(section, it->second.border));
        const Made& picture = it->second;

        TsMaskData mask;
        mask.Bmp = picture.bitmap;
        mask.ClassName = section.ClassName;
        mask.PropertyName = std::string(kCalculatedOuterKey);
        mask.R = {0, 0, picture.bitmap->width, picture.bitmap->height};
        mask.ImageCount = 1;
        mask.DrawMode = kDrawOwnAlpha | kDrawStretch;
        mask.ImgType = TkvImgType::itisaBorder;
        mask.Manager = owner;
        mask.WL = static_cast<std::int16_t>(picture.border[0]);
        mask.WT = static_cast<std::int16_t>(picture.border[1]);
        mask.WR = static_cast<std::int16_t>(picture.border[2]);
        mask.WB = static_cast<std::int16_t>(picture.border[3]);
        // Equal densities make rescaleMask do nothing for this mask.
        mask.MulPPi = mask.DivPPI = static_cast<std::uint32_t>(ppi); // drawn at the target density
        mask.SkinIndex = static_cast<std::int32_t>(i);
        indexMask(mask);

        // Later sections reuse the bitmap without adding another shared-image entry.
        if (fresh) {
            TkvBmpData entry;
            entry.MulPPI = entry.DivPPI = ppi;
            entry.Path = mask.ClassName + "-" + mask.PropertyName;
            entry.Bmp = picture.bitmap;
            entry.R = mask.R;
            entry.Ext = true;
            images.push_back(std::move(entry));
        }
        // The mask's position in `masks`, taken before it is appended.
        section.OuterMask = static_cast<std::int32_t>(masks.size());
        masks.push_back(std::move(mask));
    }
}

} // namespace skin_format
