/*
 * Paints the sections of a SkinModel into a Bitmap32 as the skin's keys describe them, for
 * previews and contact sheets. Keys are looked up in a section and then along its PARENTCLASS
 * chain, at most eight levels deep: value() finds text keys and maskKey() finds keys that point at
 * a picture in the master image. section() paints a background and then a border. background picks
 * a state and fills with a gradient, a tiled pattern or a plain colour, while border and glyph cut
 * pieces from the master at the painter's scale through piece() and put().
 */
#include "tools/skin_generator/mock_painter.h"

#include <algorithm>

#include "skin-format/gradients.h"

namespace skin_generator {

using skin_format::Bitmap32;
using skin_format::CanonicalMask;

namespace {

// Bits of a mask's DrawMode, tested by border and glyph.
constexpr int kStretch = 1;
constexpr int kActiveOnly = 2;
constexpr int kFillCentre = 4;
constexpr int kOwnAlpha = 16;

// Points outside dst are dropped. With ownAlpha the source is blended over what is there; without
// it, a pixel with a nonzero alpha byte replaces the target whole and a pixel with zero alpha is
// skipped.
void put(Bitmap32& dst, int x, int y, std::uint32_t src, bool ownAlpha) {
    if (x < 0 || y < 0 || x >= dst.width || y >= dst.height)
        return;
    if (ownAlpha)
        dst.setPixel(x, y, blendOver(dst.pixel(x, y), fromPixel(src)));
    else if ((src >> 24) != 0)
        dst.setPixel(x, y, src);
}

// One piece of a nine-piece border: stretched, or repeated from its start and cut.
void piece(const Bitmap32& src, int sx, int sy, int sw, int sh, Bitmap32& dst, int dx, int dy,
           int dw, int dh, bool stretch, bool ownAlpha) {
    // An empty source or target draws nothing, which also keeps the division and modulo below off
    // zero.
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
        return;
    for (int y = 0; y < dh; ++y) {
        // Stretching maps rows proportionally and tiling wraps them: with sh = 4 and dh = 10, row
        // 5 reads source row 2 when stretched and row 1 when tiled.
        const int py = stretch ? y * sh / dh : y % sh;
        for (int x = 0; x < dw; ++x) {
            const int px = stretch ? x * sw / dw : x % sw;
            put(dst, dx + x, dy + y, src.pixel(sx + px, sy + py), ownAlpha);
        }
    }
}

// A missing, empty or unparsable value gives the fallback; std::stoi reads a leading number, so
// "12px" gives 12, and an out-of-range value falls back too.
int toInt(const std::optional<std::string>& text, int fallback) {
    if (!text || text->empty())
        return fallback;
    try {
        return std::stoi(*text);
    } catch (...) {
        return fallback;
    }
}

// State 0 picks the normal key, 1 the hot key, and any other value the pressed key.
const char* stateKey(int state, const char* normal, const char* hot, const char* pressed) {
    return state == 0 ? normal : state == 1 ? hot : pressed;
}

} // namespace

MockPainter::MockPainter(const SkinModel& model, int scale) : m_model(model), m_scale(scale) {}

// A key set in the section itself wins, because the parent is followed only after the whole
// section has been searched. Only text keys (picture < 0) match. A missing section, a section
// without a parent, or more than eight levels give nullopt, so a cycle of parents cannot loop
// forever.
std::optional<std::string> MockPainter::value(const std::string& name,
                                              const std::string& key) const {
    std::string current = name;
    for (int depth = 0; depth < 8; ++depth) {
        const SkinSection* s = m_model.findSection(current);
        if (!s)
            return std::nullopt;
        std::string parent;
        for (const SkinKey& k : s->keys) {
            if (k.key == key && k.picture < 0)
                return k.value;
            if (k.key == "PARENTCLASS")
                parent = k.value;
        }
        if (parent.empty())
            return std::nullopt;
        current = parent;
    }
    return std::nullopt;
}

// The same walk as value, but for keys that point at a picture; the pointer refers into the
// model's own keys.
const SkinKey* MockPainter::maskKey(const std::string& name, const std::string& key) const {
    std::string current = name;
    for (int depth = 0; depth < 8; ++depth) {
        const SkinSection* s = m_model.findSection(current);
        if (!s)
            return nullptr;
        std::string parent;
        for (const SkinKey& k : s->keys) {
            if (k.key == key && k.picture >= 0)
                return &k;
            if (k.key == "PARENTCLASS")
                parent = k.value;
        }
        if (parent.empty())
            return nullptr;
        current = parent;
    }
    return nullptr;
}

// The number stores its low byte as red, so its bytes are swapped: 0x123456 becomes rgb(0x563412).
// A missing or negative value gives the fallback.
Rgba MockPainter::colour(const std::string& name, const std::string& key, Rgba fallback) const {
    const int v = toInt(value(name, key), -1);
    if (v < 0)
        return fallback;
    return rgb((std::uint32_t(v & 0xFF) << 16) | (std::uint32_t(v) & 0xFF00) |
               ((std::uint32_t(v) >> 16) & 0xFF));
}

// The width of one state frame and the mask's height: a mask 90 wide with 3 images gives 30. {0,
// 0} when there is no such mask.
std::pair<int, int> MockPainter::stateSize(const std::string& name, const std::string& key) const {
    const SkinKey* k = maskKey(name, key);
    if (!k)
        return {0, 0};
    const CanonicalMask m = m_model.canonical(*k, m_scale);
    return {(m.Right - m.Left) / std::max(m.ImageCount, 1), m.Bottom - m.Top};
}

void MockPainter::background(Bitmap32& dst, int x, int y, int w, int h, const std::string& name,
                             int state) const {
    // STATES defaults to 3 and is clamped to 1..3; the requested state is capped to it, and the
    // pressed state is used only when USESTATE2 is 1, otherwise the hot state stands in.
    const int states = std::clamp(toInt(value(name, "STATES"), 3), 1, 3);
    int s = std::min(state, states - 1);
    if (s == 2 && toInt(value(name, "USESTATE2"), 0) != 1)
        s = 1;
    // A transparency of 100 or more leaves the area untouched.
    if (toInt(value(name, stateKey(s, "TRANSPARENCY", "HOTTRANSPARENCY", "TRANSPARENCY2")), 0) >=
        100)
        return;
    Canvas canvas(dst, x, y, 1.0f, float(w), float(h));
    const auto grad = value(name, stateKey(s, "GRADIENTDATA", "HOTGRADIENTDATA", "GRADIENTDATA2"));
    const int gradPercent = toInt(
        value(name, stateKey(s, "GRADIENTPERCENT", "HOTGRADIENTPERCENT", "GRADIENTPERCENT2")), 0);
    // A gradient is drawn only at GRADIENTPERCENT 100 or more and with at least two points;
    // otherwise the pattern, then the plain colour, is tried.
    if (grad && gradPercent >= 100) {
        const skin_format::TsGradArray points = skin_format::ParseGradientString(*grad);
        if (points.size() >= 2) {
            // Gradient colours have the same byte order as colour() reads, so they get the same
            // swap.
            const auto colourOf = [](std::uint32_t c) {
                return rgb(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
            };
            canvas.fill(box(0, 0, float(w), float(h)), [&](float, float py) {
                // Each row's height within the area, as a percent, selects the first segment that
                // ends at or after it; past the last point, the last segment is used and its blend
                // clamped to its end colour.
                const float percent = py / float(h) * 100.0f;
                for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                    if (percent <= points[i + 1].Percent || i + 2 == points.size()) {
                        // At least 1, so two points at the same percent do not divide by zero.
                        const float span =
                            std::max(1.0f, float(points[i + 1].Percent - points[i].Percent));
                        return mix(colourOf(points[i].Color), colourOf(points[i + 1].Color),
                                   std::clamp((percent - points[i].Percent) / span, 0.0f, 1.0f));
                    }
                }
                return colourOf(points.back().Color);
            });
            return;
        }
    }
    const int imagePercent =
        toInt(value(name, stateKey(s, "IMAGEPERCENT", "HOTIMAGEPERCENT", "IMAGEPERCENT2")), 0);
    // A pattern is tiled from the area's top-left corner without stretching, and copied rather
    // than blended.
    if (const SkinKey* pattern = maskKey(name, stateKey(s, "PATTERN", "HOTPATTERN", "PATTERN2"));
        pattern && imagePercent >= 100) {
        const CanonicalMask m = m_model.canonical(*pattern, m_scale);
        piece(m_model.master(m_scale), m.Left, m.Top, m.Right - m.Left, m.Bottom - m.Top, dst, x, y, w, h,
              false, false);
        return;
    }
    // The last resort is a plain colour, white when none is set.
    canvas.fill(box(0, 0, float(w), float(h)),
                colour(name, stateKey(s, "COLOR", "HOTCOLOR", "COLOR2"), rgb(0xFFFFFF)));
}

// A nine-piece border drawn from the mask's frame for the given state.
void MockPainter::border(Bitmap32& dst, int x, int y, int w, int h, const std::string& name,
                         const std::string& key, int state) const {
    const SkinKey* k = maskKey(name, key);
    if (!k)
        return;
    const CanonicalMask m = m_model.canonical(*k, m_scale);
    // Active-only masks skip state 0, and areas under 2 pixels on a side get no border.
    if ((state == 0 && (m.DrawMode & kActiveOnly)) || w < 2 || h < 2)
        return;
    const int count = std::max(m.ImageCount, 1);
    const int W = (m.Right - m.Left) / count;
    const int H = m.Bottom - m.Top;
    int wl = m.WL, wr = m.WR, wt = m.WT, wb = m.WB;
    // When the area is narrower than both edges, the overlap is taken off them, the odd pixel from
    // the right: wl = wr = 5 and w = 7 give g = 3, wl = 4 and wr = 3.
    if (w < wl + wr) {
        const int g = wl + wr - w;
        wl = std::max(0, wl - g / 2);
        wr = std::max(0, wr - g / 2 - g % 2);
    }
    if (h < wt + wb) {
        const int g = wt + wb - h;
        wt = std::max(0, wt - g / 2);
        wb = std::max(0, wb - g / 2 - g % 2);
    }
    // The state's frame within the mask, capped at the last frame.
    const int sx = m.Left + std::min(state, count - 1) * W;
    const int sy = m.Top;
    const int mw = W - wl - wr;
    const int mh = H - wt - wb;
    // Edges wider than the frame leave no middle, and nothing is drawn.
    if (mw < 0 || mh < 0)
        return;
    const bool stretch = (m.DrawMode & kStretch) != 0;
    const bool alpha = (m.DrawMode & kOwnAlpha) != 0;
    const Bitmap32& src = m_model.master(m_scale);
    const int dw = w - wl - wr;
    const int dh = h - wt - wb;
    // The four corners are copied at their size; the four edges are stretched or tiled along their
    // length, and the centre is drawn only with kFillCentre.
    piece(src, sx, sy, wl, wt, dst, x, y, wl, wt, false, alpha);
    piece(src, sx + W - wr, sy, wr, wt, dst, x + w - wr, y, wr, wt, false, alpha);
    piece(src, sx, sy + H - wb, wl, wb, dst, x, y + h - wb, wl, wb, false, alpha);
    piece(src, sx + W - wr, sy + H - wb, wr, wb, dst, x + w - wr, y + h - wb, wr, wb, false, alpha);
    piece(src, sx + wl, sy, mw, wt, dst, x + wl, y, dw, wt, stretch, alpha);
    piece(src, sx + wl, sy + H - wb, mw, wb, dst, x + wl, y + h - wb, dw, wb, stretch, alpha);
    piece(src, sx, sy + wt, wl, mh, dst, x, y + wt, wl, dh, stretch, alpha);
    piece(src, sx + W - wr, sy + wt, wr, mh, dst, x + w - wr, y + wt, wr, dh, stretch, alpha);
    if (m.DrawMode & kFillCentre)
        piece(src, sx + wl, sy + wt, mw, mh, dst, x + wl, y + wt, dw, dh, stretch, alpha);
}

// Copies one state's frame at its own size with its top-left corner at (x, y); false when no such
// mask exists, so the caller can draw something else.
bool MockPainter::glyph(Bitmap32& dst, int x, int y, const std::string& name,
                        const std::string& key, int state) const {
    const SkinKey* k = maskKey(name, key);
    if (!k)
        return false;
    const CanonicalMask m = m_model.canonical(*k, m_scale);
    const int count = std::max(m.ImageCount, 1);
    const int W = (m.Right - m.Left) / count;
    piece(m_model.master(m_scale), m.Left + std::min(state, count - 1) * W, m.Top, W, m.Bottom - m.Top,
          dst, x, y, W, m.Bottom - m.Top, false, (m.DrawMode & kOwnAlpha) != 0);
    return true;
}

// The background first, then the border over it.
void MockPainter::section(Bitmap32& dst, int x, int y, int w, int h, const std::string& name,
                          int state) const {
    background(dst, x, y, w, h, name, state);
    border(dst, x, y, w, h, name, "BORDERSMASK", state);
}

} // namespace skin_generator
