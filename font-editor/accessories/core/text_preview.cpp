/*
 * Turns text into one-byte codes and draws it in a font at a whole-number magnification.
 * textPreviewLayout walks the codes once to measure the inked and line boxes and size the picture
 * with margins. drawTextPreview walks them again to set each glyph pixel as a size x size block.
 * Both walks share walkText, so the measured pen positions and the drawn ones agree.
 */
#include "font-editor/accessories/core/text_preview.h"

#include <algorithm>
#include <array>

#include "font-editor/accessories/core/font_preview_layout.h"
#include "font-editor/model/windows_1252.h"

namespace font_editor::accessories {
namespace {

using model::kWindows1252High;

// The first add sets the box outright, so its initial zeros never pull the origin into it.
struct Box {
    std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool set = false;
    void add(std::int64_t ax0, std::int64_t ay0, std::int64_t ax1, std::int64_t ay1) {
        if (!set) {
            *this = {ax0, ay0, ax1, ay1, true};
            return;
        }
        x0 = std::min(x0, ax0);
        y0 = std::min(y0, ay0);
        x1 = std::max(x1, ax1);
        y1 = std::max(y1, ay1);
    }
};

bool inkAt(const model::GlyphRecord& glyph, int bit) {
    // A record's bits hold at most 10008 pixels, whatever its sizes claim.
    return bit / 8 < model::kGlyphBitsSize && (glyph.bits[static_cast<std::size_t>(bit / 8)] & (0x80u >> (bit % 8)));
}

// Walks the text as the library writes it: `glyph(code, penX, penY)` for each code in the
// font's range, `line(penEnd, baseline)` at each line's end.
template <typename Glyph, typename Line>
void walkText(const model::FontStore& store, const std::vector<std::uint8_t>& codes, int size, Glyph&& glyph,
              Line&& line) {
    std::int64_t x = 0;
    std::int64_t y = 0;
    for (std::uint8_t code : codes) {
        // A line break is tested before the range check, so it works even when its code is outside
        // the font's range.
        if (code == kLineBreak) {
            line(x, y);
            x = 0;
            y += std::int64_t{size} * store.font.yAdvance;
            continue;
        }
        // Codes outside the range are skipped without moving the pen.
        if (!store.inRange(code))
            continue;
        glyph(code, x, y);
        x += std::int64_t{size} * store.glyph(code).xAdvance;
    }
    // This call closes the last line even when the text has no trailing break.
    line(x, y);
}

} // namespace

std::vector<std::uint8_t> textCodes(const std::u32string& text) {
    std::vector<std::uint8_t> codes;
    codes.reserve(text.size());
    for (char32_t c : text) {
        // Carriage returns are dropped, so CR LF gives a single break.
        if (c == U'\r')
            continue;
        // Example: U+00E9 keeps 0xE9, and U+0416 in the 0x0410..0x044F block gives 192 + 6 = 198.
        // Other characters take their position in kWindows1252High plus 0x80, or '?' when absent.
        if (c <= 0xFF) {
            codes.push_back(static_cast<std::uint8_t>(c));
        } else if (c >= 0x0410 && c <= 0x044F) {
            codes.push_back(static_cast<std::uint8_t>(192 + (c - 0x0410)));
        } else {
            const auto at = std::find(kWindows1252High.begin(), kWindows1252High.end(), c);
            codes.push_back(at != kWindows1252High.end()
                                ? static_cast<std::uint8_t>(0x80 + (at - kWindows1252High.begin()))
                                : std::uint8_t{'?'});
        }
    }
    return codes;
}

TextPreviewLayout textPreviewLayout(const model::FontStore& store, const std::vector<std::uint8_t>& codes,
                                    int size) {
    TextPreviewLayout layout;
    size = std::clamp(size, kMinTextSize, kMaxTextSize);
    if (codes.empty())
        return layout;
    Box box;
    walkText(
        store, codes, size,
        [&](std::uint8_t code, std::int64_t x, std::int64_t y) {
            const model::GlyphRecord& g = store.glyph(code);
            // A glyph with no width or height adds nothing to the box, though it still advances
            // the pen.
            if (g.width > 0 && g.height > 0)
                box.add(x + std::int64_t{g.xOffset} * size, y + std::int64_t{g.yOffset} * size,
                        x + (std::int64_t{g.xOffset} + g.width) * size,
                        y + (std::int64_t{g.yOffset} + g.height) * size);
        },
        [&](std::int64_t penEnd, std::int64_t y) {
            // Each line adds its full band from ascent to descent, at least one pixel wide and one
            // descent unit deep. This lets an empty line or blank text still take up room.
            box.add(0, y - std::int64_t{store.ascent} * size, std::max<std::int64_t>(penEnd, 1),
                    y + std::max<std::int64_t>(store.descent, 1) * size);
        });
    const std::int64_t width = box.x1 - box.x0 + 2 * kTextMargin;
    const std::int64_t height = box.y1 - box.y0 + 2 * kTextMargin;
    if (width <= 0 || height <= 0 || width > kMaxPreviewSide || height > kMaxPreviewSide ||
        width * height > kMaxPreviewPixels)
        return layout;
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    // The origin shifts the box's top-left to (margin, margin). Example: box.y0 = -21 gives
    // originY = margin + 21, so the first baseline falls on that row.
    layout.originX = static_cast<int>(kTextMargin - box.x0);
    layout.originY = static_cast<int>(kTextMargin - box.y0);
    return layout;
}

model::PlainImage drawTextPreview(const model::FontStore& store, const std::vector<std::uint8_t>& codes, int size,
                                  DisplayColours colours) {
    size = std::clamp(size, kMinTextSize, kMaxTextSize);
    const TextPreviewLayout layout = textPreviewLayout(store, codes, size);
    if (!layout.drawable())
        return {};
    model::PlainImage image(layout.width, layout.height, colours.paper);
    walkText(
        store, codes, size,
        [&](std::uint8_t code, std::int64_t penX, std::int64_t penY) {
            const model::GlyphRecord& g = store.glyph(code);
            // Every glyph rectangle went into the measured box, so these pixels fall inside the
            // picture.
            const std::int64_t left = layout.originX + penX + std::int64_t{g.xOffset} * size;
            const std::int64_t top = layout.originY + penY + std::int64_t{g.yOffset} * size;
            for (int i = 0; i < g.height; ++i)
                for (int j = 0; j < g.width; ++j)
                    if (inkAt(g, i * g.width + j))
                        for (int dy = 0; dy < size; ++dy)
                            for (int dx = 0; dx < size; ++dx)
                                image.setPixel(static_cast<int>(left + j * size + dx),
                                               static_cast<int>(top + i * size + dy), colours.ink);
        },
        [](std::int64_t, std::int64_t) {});
    return image;
}

} // namespace font_editor::accessories
