#include "skin-editor/app/skin_sheet.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

#include "skin-format/mask_painter.h"
#include "skin-format/section_data.h"
#include "skin-format/standard_sections.h"
#include "skin-format/system_colours.h"

namespace skin_editor::app {
namespace {

using namespace skin_format;

// --- A 5 x 7 font for the labels ---------------------------------------------------------

// One letter of the label font: seven rows of five pixels.
struct LabelGlyph {
    char c;
    const char* rows[7];
};

// clang-format off
constexpr LabelGlyph kLabelFont[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'_', {".....", ".....", ".....", ".....", ".....", ".....", "#####"}},
    {'*', {".....", "..#..", "#.#.#", ".###.", "#.#.#", "..#..", "....."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
    {':', {".....", "..#..", "..#..", ".....", "..#..", "..#..", "....."}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
};
// clang-format on

constexpr int kGlyphAdvance = 6;
constexpr int kGlyphHeight = 7;

int textWidth(std::string_view text, int scale) {
    return text.empty() ? 0 : (static_cast<int>(text.size()) * kGlyphAdvance - 1) * scale;
}

// Letters outside the font (lower case is drawn as upper case) leave a gap.
void drawText(Bitmap32& target, int x, int y, std::string_view text, int scale,
              std::uint32_t pixel) {
    for (char c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        const auto* glyph = std::find_if(std::begin(kLabelFont), std::end(kLabelFont),
                                         [c](const LabelGlyph& g) { return g.c == c; });
        if (glyph != std::end(kLabelFont))
            for (int row = 0; row < kGlyphHeight; ++row)
                for (int col = 0; col < 5; ++col)
                    if (glyph->rows[row][col] == '#')
                        for (int dy = 0; dy < scale; ++dy)
                            for (int dx = 0; dx < scale; ++dx) {
                                const int px = x + col * scale + dx, py = y + row * scale + dy;
                                if (px >= 0 && py >= 0 && px < target.width && py < target.height)
                                    target.setPixel(px, py, pixel);
                            }
        x += kGlyphAdvance * scale;
    }
}

// --- Small helpers -----------------------------------------------------------------------

int scaled(const TkvSkinData& data, int value) {
    return (value * data.PPI + 48) / 96;
}

void fillRect(Bitmap32& target, const MaskRect& rect, std::uint32_t pixel) {
    const MaskRect clip = rect.intersected({0, 0, target.width, target.height});
    for (int y = clip.Top; y < clip.Bottom; ++y)
        std::fill_n(target.row(y) + clip.Left, clip.width(), pixel);
}

void frameRect(Bitmap32& target, const MaskRect& rect, std::uint32_t pixel) {
    fillRect(target, {rect.Left, rect.Top, rect.Right, rect.Top + 1}, pixel);
    fillRect(target, {rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom}, pixel);
    fillRect(target, {rect.Left, rect.Top, rect.Left + 1, rect.Bottom}, pixel);
    fillRect(target, {rect.Right - 1, rect.Top, rect.Right, rect.Bottom}, pixel);
}

// p and q mixed per channel, k of 255 parts q.
std::uint32_t blend(std::uint32_t p, std::uint32_t q, int k) {
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((p >> shift) & 0xFF),
                  b = static_cast<int>((q >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>(a + (b - a) * k / 255) << shift;
    }
    return out;
}

bool isDark(std::uint32_t pixel) {
    const int r = static_cast<int>((pixel >> 16) & 0xFF), g = static_cast<int>((pixel >> 8) & 0xFF),
              b = static_cast<int>(pixel & 0xFF);
    return r * 299 + g * 587 + b * 114 < 128 * 1000;
}

SectionPaintData paintDataOf(const TsGeneralData& section) {
    SectionPaintData paint;
    paint.States = section.States;
    for (std::size_t s = 0; s < 3; ++s) {
        const TsGenState& state = section.Props[s];
        paint.Props[s].Color = resolveColour(state.Color);
        paint.Props[s].ImagePercent = state.ImagePercent;
        paint.Props[s].GradientPercent = state.GradientPercent;
        paint.Props[s].Transparency = state.Transparency;
        paint.Props[s].BorderColor = resolveColour(state.BorderColor);
        paint.Props[s].TextureIndex = state.TextureIndex;
        paint.Props[s].GradientArray = state.GradientArray;
    }
    paint.BorderIndex = section.BorderIndex;
    paint.ImgTL = section.ImgTL;
    paint.ImgTR = section.ImgTR;
    paint.ImgBL = section.ImgBL;
    paint.ImgBR = section.ImgBR;
    paint.BorderWidth = section.BorderWidth;
    paint.BorderRadius = section.BorderRadius;
    return paint;
}

// The parts of composite controls, looked up by name in one loaded skin.
class Painter {
public:
    explicit Painter(const SkinPicture& skin) : m_skin(skin), m_data(skin.data) {}

    int section(std::string_view name) const { return FindSection(m_data.gd, name); }
    int globalInfo() const { return section("GLOBALINFO"); }
    const TsGeneralData* at(int index) const {
        return index >= 0 && index < static_cast<int>(m_data.gd.size())
                   ? &m_data.gd[static_cast<std::size_t>(index)]
                   : nullptr;
    }
    int s(int value) const { return scaled(m_data, value); }

    // An image of a section, with PARENTCLASS inheritance.
    const TsMaskData* image(int index, std::string_view key) const {
        return index < 0 ? nullptr
                         : maskAt(m_data.ma, findMaskIndex(m_data.ma, m_data.gd, index, key));
    }
    // An image of the section itself only.
    const TsMaskData* ownImage(int index, std::string_view key) const {
        for (const TsMaskData& mask : m_data.ma)
            if (mask.SkinIndex == index && mask.PropertyName == key)
                return &mask;
        return nullptr;
    }
    const TsMaskData* glyph(std::string_view key) const { return image(globalInfo(), key); }

    void paint(Bitmap32& target, const MaskRect& area, int index, int state) const {
        if (const TsGeneralData* data = at(index))
            paintSection(target, area, paintDataOf(*data), m_data.ma,
                         std::clamp(state, 0, std::max(0, data->States - 1)));
    }
    void paint(Bitmap32& target, const MaskRect& area, std::string_view name, int state) const {
        paint(target, area, section(name), state);
    }
    void glyphAt(Bitmap32& target, int x, int y, const TsMaskData* mask, int state) const {
        if (mask)
            paintGlyphMask(target, x, y, mask, state);
    }
    // A glyph centred in `area`.
    void glyphIn(Bitmap32& target, const MaskRect& area, const TsMaskData* mask, int state) const {
        if (mask)
            paintGlyphMask(target, area.Left + (area.width() - mask->Width) / 2,
                           area.Top + (area.height() - mask->Height) / 2, mask, state);
    }
    // Glyphs side by side from `x`, centred on the area's height; returns the x after them.
    int glyphRow(Bitmap32& target, int x, const MaskRect& area,
                 const std::vector<const TsMaskData*>& glyphs, int state) const {
        for (const TsMaskData* mask : glyphs) {
            if (!mask)
                continue;
            glyphAt(target, x, area.Top + (area.height() - mask->Height) / 2, mask, state);
            x += mask->Width + s(6);
        }
        return x;
    }
    int glyphRowWidth(const std::vector<const TsMaskData*>& glyphs) const {
        int w = 0;
        for (const TsMaskData* mask : glyphs)
            if (mask)
                w += (w ? s(6) : 0) + mask->Width;
        return w;
    }
    int glyphRowHeight(const std::vector<const TsMaskData*>& glyphs) const {
        int h = 0;
        for (const TsMaskData* mask : glyphs)
            if (mask)
                h = std::max(h, mask->Height);
        return h;
    }

    int scrollWidth() const { return m_data.ScrollsWidth > 0 ? m_data.ScrollsWidth : s(16); }
    bool scrollArrows() const { return m_data.ScrollArrows != 0; }

    // The title buttons of a form from the right edge of `title`, in `state`.
    void titleButtons(Bitmap32& target, const MaskRect& title,
                      const std::vector<const TsMaskData*>& buttons, int state) const {
        int x = title.Right - m_data.BIRightMargin;
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
            const TsMaskData* mask = *it;
            if (!mask)
                continue;
            x -= mask->Width;
            const int y = m_skin.biVAlign ? title.Top + m_data.BITopMargin
                                          : title.Top + (title.height() - mask->Height) / 2 +
                                                m_data.BITopMargin;
            glyphAt(target, x, y, mask, state);
            x -= m_data.BISpacing;
        }
    }
    std::vector<const TsMaskData*> formButtons() const {
        return {glyph("BICONMIN"), glyph("BICONMAX"), glyph("BICONCLOSE")};
    }

    const TkvSkinData& data() const { return m_data; }

private:
    const SkinPicture& m_skin;
    const TkvSkinData& m_data;
};

bool nameIs(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The parts of a horizontal (or vertical) scroll bar over `area`.
void paintScrollBar(Bitmap32& target, const MaskRect& area, const Painter& p, int bar,
                    bool horizontal, int state) {
    p.paint(target, area, bar, state);
    const int length = horizontal ? area.width() : area.height();
    const int button =
        p.scrollArrows() ? std::min(horizontal ? area.height() : area.width(), length / 3) : 0;
    MaskRect track = area;
    if (button > 0) {
        const std::array<std::string_view, 2> names =
            horizontal ? std::array<std::string_view, 2>{"SCROLLBTNLEFT", "SCROLLBTNRIGHT"}
                       : std::array<std::string_view, 2>{"SCROLLBTNTOP", "SCROLLBTNBOTTOM"};
        const MaskRect first = horizontal
                                   ? MaskRect{area.Left, area.Top, area.Left + button, area.Bottom}
                                   : MaskRect{area.Left, area.Top, area.Right, area.Top + button};
        const MaskRect last =
            horizontal ? MaskRect{area.Right - button, area.Top, area.Right, area.Bottom}
                       : MaskRect{area.Left, area.Bottom - button, area.Right, area.Bottom};
        for (std::size_t k = 0; k < 2; ++k) {
            const int index = p.section(names[k]);
            const MaskRect& r = k == 0 ? first : last;
            p.paint(target, r, index, state);
            p.glyphIn(target, r, p.image(index, "GLYPHMASK"), state);
        }
        track = horizontal ? MaskRect{first.Right, area.Top, last.Left, area.Bottom}
                           : MaskRect{area.Left, first.Bottom, area.Right, last.Top};
    }
    // The thumb over a third of the track, a quarter of the way along.
    const int trackLength = horizontal ? track.width() : track.height();
    const int from = trackLength / 4, size = std::max(trackLength / 3, p.s(12));
    const MaskRect thumb =
        horizontal ? MaskRect{track.Left + from, track.Top, track.Left + from + size, track.Bottom}
                   : MaskRect{track.Left, track.Top + from, track.Right, track.Top + from + size};
    p.paint(target, thumb, horizontal ? "SCROLLSLIDERH" : "SCROLLSLIDERV", state);
}

// A switch: the track of `on` or off with its knob at the matching end; the part named
// `varied` takes `state`, the other state 0.
void paintSwitch(Bitmap32& target, const MaskRect& area, const Painter& p, bool on,
                 bool trackVaried, int state) {
    const int trackState = trackVaried ? state : 0;
    const int knobState = trackVaried ? 0 : state;
    p.paint(target, area, on ? "SLIDER_ON" : "SLIDER_OFF", trackState);
    const int side = area.height();
    const int margin = std::max(0, p.data().SliderMargin - 1);
    const MaskRect knob =
        on ? MaskRect{area.Right - side - margin, area.Top, area.Right - margin, area.Bottom}
           : MaskRect{area.Left + margin, area.Top, area.Left + margin + side, area.Bottom};
    p.paint(target, knob, on ? "THUMB_ON" : "THUMB_OFF", knobState);
}

void switchSize(const Painter& p, int& w, int& h) {
    w = p.s(34);
    h = p.s(18);
    if (const TsGeneralData* track = p.at(p.section("SLIDER_ON")))
        if (const TsMaskData* border = maskAt(p.data().ma, track->BorderIndex)) {
            w = border->Width;
            h = border->Height;
        }
}

void titleSize(const Painter& p, int& w, int& h) {
    w = p.s(240);
    h = p.data().ExTitleHeight;
}

} // namespace

void checkerboard(Bitmap32& image, int square) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.setPixel(x, y, ((x / square + y / square) % 2) ? 0xFFCCCCCCu : 0xFFFFFFFFu);
}

void elementSize(const SkinPicture& skin, int section, int& w, int& h) {
    const Painter p(skin);
    const TkvSkinData& data = skin.data;
    const TsGeneralData* gd = p.at(section);
    w = p.s(120);
    h = p.s(32);
    if (!gd)
        return;
    const std::string& name = gd->ClassName;
    const int bar = p.scrollWidth();
    if (name == "CHECKBOX") {
        const std::vector<const TsMaskData*> glyphs = {
            p.glyph("BOXUNCHECKED"), p.glyph("BOXCHECKED"), p.glyph("BOXGRAYED"),
            p.glyph("RADIOUNCHECKED"), p.glyph("RADIOCHECKED")};
        w = std::max(w, p.glyphRowWidth(glyphs) + p.s(16));
        h = std::max(p.s(24), p.glyphRowHeight(glyphs) + p.s(8));
    } else if (name.starts_with("SCROLLBTN")) {
        w = h = bar;
    } else if (nameIs(name, {"SCROLLBAR1H", "SCROLLBAR2H"})) {
        w = p.s(160);
        h = bar;
    } else if (nameIs(name, {"SCROLLBAR1V", "SCROLLBAR2V"})) {
        w = bar;
        h = p.s(96);
    } else if (name == "SCROLLSLIDERH") {
        w = p.s(64);
        h = bar;
    } else if (name == "SCROLLSLIDERV") {
        w = bar;
        h = p.s(64);
    } else if (name == "UPDOWNBTN") {
        w = p.s(56);
        h = p.s(24);
    } else if (name == "COMBOBTN") {
        w = p.s(18);
        h = p.s(24);
    } else if (name == "TRACKBAR") {
        w = p.s(160);
        h = p.s(28);
    } else if (nameIs(name, {"GAUGE", "PROGRESSH"})) {
        w = p.s(160);
        h = p.s(14);
    } else if (name == "PROGRESSV") {
        w = p.s(14);
        h = p.s(80);
    } else if (nameIs(name, {"SLIDER_OFF", "SLIDER_ON"})) {
        switchSize(p, w, h);
    } else if (nameIs(name, {"THUMB_OFF", "THUMB_ON"})) {
        switchSize(p, w, h);
    } else if (nameIs(name, {"FORMTITLE", "DIALOGTITLE"})) {
        titleSize(p, w, h);
    } else if (nameIs(name, {"FORM", "DIALOG"})) {
        w = p.s(240);
        h = 2 * data.ExBorderWidth + data.ExTitleHeight + p.s(64);
    } else if (nameIs(name, {"DIVIDER", "MENULINE", "SPLITTER"})) {
        // Lines keep the thickness they were drawn with.
        const TsMaskData* border = maskAt(data.ma, gd->BorderIndex);
        h = border ? border->Height : p.s(6);
    } else if (name == "DIVIDERV") {
        const TsMaskData* border = maskAt(data.ma, gd->BorderIndex);
        w = border ? border->Width : p.s(6);
        h = p.s(48);
    } else if (nameIs(name, {"MENUITEM", "EDIT", "COMBOBOX"})) {
        h = p.s(24);
    } else if (const TsMaskData* border = maskAt(data.ma, gd->BorderIndex)) {
        // Other elements widened to their border image.
        w = std::clamp(border->Width, w, 480 * data.PPI / 96);
        h = std::clamp(border->Height, h, 240 * data.PPI / 96);
    }
}

int elementMargin(const SkinPicture& skin, int section, int minimum) {
    int margin = minimum;
    const TsGeneralData* gd = Painter(skin).at(section);
    if (gd && (gd->ClassName == "FORM" || gd->ClassName == "DIALOG"))
        for (const TkvShadowTemplate& shadow : skin.data.ShadowTemplates)
            margin = std::max({margin, shadow.OffsL, shadow.OffsT, shadow.OffsR, shadow.OffsB});
    return margin;
}

void paintElement(Bitmap32& target, const MaskRect& area, const SkinPicture& skin, int section,
                  int state) {
    const Painter p(skin);
    const TsGeneralData* gd = p.at(section);
    if (!gd)
        return;
    const std::string& name = gd->ClassName;
    if (name == "CHECKBOX") {
        p.paint(target, area, section, state);
        p.glyphRow(target, area.Left + p.s(8), area,
                   {p.glyph("BOXUNCHECKED"), p.glyph("BOXCHECKED"), p.glyph("BOXGRAYED"),
                    p.glyph("RADIOUNCHECKED"), p.glyph("RADIOCHECKED")},
                   state);
    } else if (name == "MENUITEM") {
        p.paint(target, area, section, state);
        if (const TsMaskData* check = p.glyph("CHECK"))
            p.glyphAt(target, area.Left + p.s(6), area.Top + (area.height() - check->Height) / 2,
                      check, state);
    } else if (name.starts_with("SCROLLBTN")) {
        p.paint(target, area, section, state);
        p.glyphIn(target, area, p.image(section, "GLYPHMASK"), state);
    } else if (nameIs(name, {"SCROLLBAR1H", "SCROLLBAR2H", "SCROLLBAR1V", "SCROLLBAR2V"})) {
        paintScrollBar(target, area, p, section, name.back() == 'H', state);
    } else if (nameIs(name, {"SCROLLSLIDERH", "SCROLLSLIDERV"})) {
        p.paint(target, area, name.back() == 'H' ? "SCROLLBAR1H" : "SCROLLBAR1V", 0);
        p.paint(target, area, section, state);
    } else if (name == "COMBOBOX") {
        p.paint(target, area, section, state);
        const int margin = p.data().ComboBoxMargin;
        const int width = std::min(p.s(18), area.width() / 2);
        const MaskRect button{area.Right - width - margin, area.Top + margin, area.Right - margin,
                              area.Bottom - margin};
        p.paint(target, button, "COMBOBTN", state);
        // The combo button's glyph is the combo box's own, never inherited.
        p.glyphIn(target, button, p.ownImage(section, "GLYPHMASK"), state);
    } else if (name == "COMBONOEDIT" || name == "COMBOBTN") {
        p.paint(target, area, section, state);
        const int combo = p.section("COMBOBOX");
        const int width = std::min(p.s(18), area.width());
        p.glyphIn(target, {area.Right - width, area.Top, area.Right, area.Bottom},
                  p.ownImage(combo, "GLYPHMASK"), state);
    } else if (name == "UPDOWNBTN") {
        // A vertical pair and, beside it, a horizontal one; missing directions take UPDOWNBTN.
        auto part = [&](std::string_view direction, const MaskRect& r) {
            int index = p.section(direction);
            if (index < 0)
                index = section;
            p.paint(target, r, index, state);
            p.glyphIn(target, r, p.image(index, "GLYPHMASK"), state);
        };
        const int w = p.s(16), h = area.height() / 2;
        part("UPDOWNBTN_TOP", {area.Left, area.Top, area.Left + w, area.Top + h});
        part("UPDOWNBTN_BOTTOM", {area.Left, area.Top + h, area.Left + w, area.Top + 2 * h});
        const int x = area.Left + w + p.s(8), y = area.Top + (area.height() - h) / 2;
        part("UPDOWNBTN_LEFT", {x, y, x + w, y + h});
        part("UPDOWNBTNRIGHT", {x + w, y, x + 2 * w, y + h});
    } else if (name == "TRACKBAR") {
        p.paint(target, area, section, state);
        const TsMaskData* thumb = p.image(section, "SLIDERMASK");
        const int thumbW = thumb ? thumb->Width : p.s(12);
        const TsMaskData* channel = p.image(section, "SLIDERCHANNEL");
        const int channelH = channel ? std::max(channel->Height, 2) : p.s(4);
        const int mid = area.Top + (thumb ? thumb->Height : area.height()) / 2 + p.s(2);
        const MaskRect line{area.Left + thumbW / 2, mid - channelH / 2, area.Right - thumbW / 2,
                            mid - channelH / 2 + channelH};
        paintBorderMask(target, line, channel, state);
        const int position = line.Left + line.width() * 2 / 5;
        paintBorderMask(target, {line.Left, line.Top, position, line.Bottom},
                        p.image(section, "PROGHORZ"), state);
        if (const TsMaskData* tick = p.image(section, "TICKHORZ"))
            for (int k = 0; k <= 10; ++k)
                p.glyphAt(target, line.Left + line.width() * k / 10 - tick->Width / 2,
                          area.Bottom - tick->Height, tick, 0);
        if (thumb)
            p.glyphAt(target, position - thumb->Width / 2, mid - thumb->Height / 2, thumb, state);
    } else if (name == "GAUGE") {
        p.paint(target, area, section, state);
        p.paint(target, {area.Left, area.Top, area.Left + area.width() * 3 / 5, area.Bottom},
                "PROGRESSH", state);
    } else if (nameIs(name, {"SLIDER_OFF", "SLIDER_ON", "THUMB_OFF", "THUMB_ON"})) {
        paintSwitch(target, area, p, name.ends_with("_ON"), name.starts_with("SLIDER"), state);
    } else if (nameIs(name, {"FORMTITLE", "DIALOGTITLE"})) {
        p.paint(target, area, section, state);
        p.titleButtons(target, area,
                       name == "FORMTITLE"
                           ? p.formButtons()
                           : std::vector<const TsMaskData*>{p.glyph("BICLOSEALONE")},
                       0);
    } else if (nameIs(name, {"FORM", "DIALOG"})) {
        const TkvSkinData& data = p.data();
        paintShadowTemplate(target, area,
                            data.ShadowTemplates[state == 0 ? kShadowInactive : kShadowActive]);
        p.paint(target, area, section, state);
        const int border = data.ExBorderWidth;
        const MaskRect title{area.Left + border, area.Top + border, area.Right - border,
                             area.Top + border + data.ExTitleHeight};
        const int titleSection = p.section(name == "FORM" ? "FORMTITLE" : "DIALOGTITLE");
        p.paint(target, title, titleSection, state == 0 ? 0 : 1);
        p.titleButtons(target, title,
                       name == "FORM" ? p.formButtons()
                                      : std::vector<const TsMaskData*>{p.glyph("BICLOSEALONE")},
                       0);
    } else {
        p.paint(target, area, section, state);
    }
}

namespace {

// A row of the sheet: its label, how many states it shows, its element size and painter.
struct SheetRow {
    std::string label;
    int states = 1;
    int w = 0, h = 0;
    int pad = 0; // room around the element on its plate
    std::function<void(Bitmap32&, const MaskRect&, int)> paint;
};

// Rows of the skin-wide glyphs that the skin has: each glyph in the row's state, on the
// background of `backdrop` (a section name, state 1) when the skin has it.
void addGlyphRows(std::vector<SheetRow>& rows, const SkinPicture& skin, const Painter& p) {
    struct GlyphRow {
        const char* label;
        std::vector<const char*> keys;
        const char* backdrop;
    };
    const GlyphRow table[] = {
        {"SMALL* CHECK GRIP",
         {"SMALLUNCHECKED", "SMALLCHECKED", "SMALLGRAYED", "CHECK", "GRIPIMAGE"},
         nullptr},
        {"BICON* BUTTONS",
         {"BICONMIN", "BICONMAX", "BICONNORM", "BICONHELP", "BICONCLOSE", "BICLOSEALONE"},
         "FORMTITLE"},
        {"SICON* BUTTONS",
         {"SICONMIN", "SICONMAX", "SICONNORM", "SICONHELP", "SICONCLOSE"},
         "FORMTITLE"},
    };
    for (const GlyphRow& row : table) {
        std::vector<const TsMaskData*> glyphs;
        for (const char* key : row.keys)
            glyphs.push_back(p.glyph(key));
        if (p.glyphRowWidth(glyphs) == 0)
            continue;
        SheetRow sheetRow;
        sheetRow.label = row.label;
        int states = 1;
        for (const TsMaskData* mask : glyphs)
            if (mask)
                states = std::max<int>(states, mask->ImageCount);
        sheetRow.states = std::min(states, 3);
        sheetRow.w = p.glyphRowWidth(glyphs) + p.s(16);
        sheetRow.h =
            std::max(p.glyphRowHeight(glyphs) + p.s(8), row.backdrop ? skin.data.ExTitleHeight : 0);
        const int backdrop = row.backdrop ? p.section(row.backdrop) : -1;
        sheetRow.paint = [&p, glyphs, backdrop](Bitmap32& target, const MaskRect& area, int state) {
            if (backdrop >= 0)
                p.paint(target, area, backdrop, 1);
            p.glyphRow(target, area.Left + p.s(8), area, glyphs, state);
        };
        rows.push_back(std::move(sheetRow));
    }
}

} // namespace

Bitmap32 drawSkinSheet(const SkinPicture& skin, const SkinDocument& doc,
                       std::vector<std::string>& rowNames) {
    const TkvSkinData& data = skin.data;
    const Painter p(skin);
    std::vector<SheetRow> rows;
    const int pad = p.s(8);
    for (const StandardSection& standard : standardSections()) {
        if (findSectionIndex(doc, standard.name) < 0)
            continue;
        const int index = FindSection(data.gd, standard.name);
        if (index < 0)
            continue;
        SheetRow row;
        row.label = std::string(standard.name);
        row.states = std::clamp(data.gd[static_cast<std::size_t>(index)].States, 1, 3);
        elementSize(skin, index, row.w, row.h);
        row.pad = elementMargin(skin, index, pad);
        row.paint = [&skin, index](Bitmap32& target, const MaskRect& area, int state) {
            paintElement(target, area, skin, index, state);
        };
        rows.push_back(std::move(row));
    }
    const std::size_t standardRows = rows.size();
    addGlyphRows(rows, skin, p);
    for (std::size_t k = standardRows; k < rows.size(); ++k)
        rows[k].pad = pad;
    if (rows.empty())
        return {};

    // The states of a row follow each other closely, so each row reads at a glance.
    const int textScale = data.PPI >= 144 ? 2 : 1;
    const int gap = p.s(10);
    int labelWidth = 0, rowsWidth = 0;
    for (const SheetRow& row : rows) {
        labelWidth = std::max(labelWidth, textWidth(row.label, textScale));
        rowsWidth = std::max(rowsWidth, row.states * (row.w + 2 * row.pad + gap));
    }
    labelWidth += 2 * gap;
    const int headerHeight = kGlyphHeight * textScale + 2 * gap;
    int height = headerHeight;
    for (const SheetRow& row : rows)
        height += row.h + 2 * row.pad + gap;
    const int width = labelWidth + rowsWidth;
    Bitmap32 image(width, height + gap);
    checkerboard(image, std::max(4, p.s(8)));

    // The plates are the skin's main colour, framed a little apart from it.
    const std::uint32_t plate =
        pixelFromColour(static_cast<std::uint32_t>(resolveColour(data.Palette[pcMainColor])));
    const bool dark = isDark(plate);
    const std::uint32_t frame = blend(plate, dark ? 0xFFFFFFFFu : 0xFF000000u, dark ? 70 : 60);
    const std::uint32_t marks = blend(plate, dark ? 0xFFFFFFFFu : 0xFF000000u, dark ? 110 : 90);
    const std::uint32_t labelBack = 0xFFF4F4F5u, ink = 0xFF202225u;

    fillRect(image, {0, 0, labelWidth, image.height}, labelBack);
    fillRect(image, {0, 0, image.width, headerHeight}, labelBack);
    drawText(image, gap, gap, "SECTION", textScale, ink);
    drawText(image, labelWidth, gap, "STATES: NORMAL, HOT, PRESSED", textScale, ink);

    int y = headerHeight;
    for (const SheetRow& row : rows) {
        rowNames.push_back(row.label);
        const int rowHeight = row.h + 2 * row.pad;
        drawText(image, gap, y + (rowHeight - kGlyphHeight * textScale) / 2, row.label, textScale,
                 ink);
        for (int s = 0; s < row.states; ++s) {
            const MaskRect plateRect = MaskRect::ofSize(
                labelWidth + s * (row.w + 2 * row.pad + gap), y, row.w + 2 * row.pad, rowHeight);
            fillRect(image, plateRect, plate);
            frameRect(image, plateRect, frame);
            const MaskRect area =
                MaskRect::ofSize(plateRect.Left + row.pad, plateRect.Top + row.pad, row.w, row.h);
            // Corner marks outside the element show its extent where it melts into the plate.
            const int m = std::max(2, p.s(3)), o = std::max(1, p.s(2));
            for (const auto& [cx, cy, dx, dy] :
                 {std::array<int, 4>{area.Left, area.Top, -1, -1},
                  std::array<int, 4>{area.Right - 1, area.Top, 1, -1},
                  std::array<int, 4>{area.Left, area.Bottom - 1, -1, 1},
                  std::array<int, 4>{area.Right - 1, area.Bottom - 1, 1, 1}}) {
                const int hx = cx + dx * o, vy = cy + dy * o;
                fillRect(image,
                         dx < 0 ? MaskRect{hx - m + 1, cy, hx + 1, cy + 1}
                                : MaskRect{hx, cy, hx + m, cy + 1},
                         marks);
                fillRect(image,
                         dy < 0 ? MaskRect{cx, vy - m + 1, cx + 1, vy + 1}
                                : MaskRect{cx, vy, cx + 1, vy + m},
                         marks);
            }
            row.paint(image, area, s);
        }
        y += rowHeight + gap;
    }
    return image;
}

} // namespace skin_editor::app
