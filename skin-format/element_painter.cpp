/*
 * Paints one skin element and decides the size and margin it is shown with, branching on the class
 * name of its section. paintDataOf turns a loaded section into SectionPaintData.
 * ElementPainter::paint and paintFill pass that data to paintSection with the state clamped to the
 * section's states. elementSize, elementMargin and paintElement each build a temporary
 * ElementPainter over the skin. Composite classes add parts reached through the constant indexes
 * (scroll buttons, up-down buttons, combo button, track bar images, switch parts, title glyphs) to
 * their own section, and any other class paints its section alone. Lengths go through s(), so they
 * follow data.PPI.
 */
#include "skin-format/element_painter.h"

#include <array>

#include "skin-format/system_colours.h"

namespace skin_format {

// Copies the three state property sets and resolves system colours in Color and BorderColor; only
// the fields painting uses are carried over.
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

// A missing section paints nothing. The state is clamped to 0..States-1: with States = 2, state 5
// paints as 1; with States = 0, every state paints as 0.
void ElementPainter::paint(Bitmap32& target, const MaskRect& area, int index, int state) const {
    if (const TsGeneralData* data = at(index))
        paintSection(target, area, paintDataOf(*data), m_data.ma, std::clamp(state, 0, std::max(0, data->States - 1)));
}

void ElementPainter::paintFill(Bitmap32& target, const MaskRect& area, int index, int state) const {
    const TsGeneralData* data = at(index);
    if (!data)
        return;
    SectionPaintData fill = paintDataOf(*data);
    // Clearing the border image, the four corner images, the border width and the border colours
    // leaves only the fill for paintSection to draw.
    fill.BorderIndex = fill.ImgTL = fill.ImgTR = fill.ImgBL = fill.ImgBR = -1;
    fill.BorderWidth = 0;
    for (SectionPaintState& props : fill.Props)
        props.BorderColor = -1;
    paintSection(target, area, fill, m_data.ma, std::clamp(state, 0, std::max(0, data->States - 1)));
}

namespace {

bool nameIs(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The parts of a horizontal (or vertical) scroll bar over `area`.
void paintScrollBar(Bitmap32& target, const MaskRect& area, const ElementPainter& p, int bar,
                    bool horizontal, int state) {
    // The whole bar is painted first, so the buttons and thumb land on top of it.
    p.paint(target, area, bar, state);
    const int length = horizontal ? area.width() : area.height();
    // A button is a square of the bar's thickness, capped at a third of its length. A 160×16
    // horizontal bar gets min(16, 53) = 16. When arrows are off the size is 0, and the track keeps
    // the whole area.
    const int button =
        p.scrollArrows() ? std::min(horizontal ? area.height() : area.width(), length / 3) : 0;
    MaskRect track = area;
    if (button > 0) {
        const std::array<TkvSide, 2> sides = horizontal ? std::array<TkvSide, 2>{sdLeft, sdRight}
                                                        : std::array<TkvSide, 2>{sdTop, sdBottom};
        const MaskRect first = horizontal
                                   ? MaskRect{area.Left, area.Top, area.Left + button, area.Bottom}
                                   : MaskRect{area.Left, area.Top, area.Right, area.Top + button};
        const MaskRect last =
            horizontal ? MaskRect{area.Right - button, area.Top, area.Right, area.Bottom}
                       : MaskRect{area.Left, area.Bottom - button, area.Right, area.Bottom};
        // k = 0 draws the left or top scroll button at the start, and k = 1 the right or bottom
        // one at the end.
        for (std::size_t k = 0; k < 2; ++k) {
            const TkvControlPart& part = p.data().ScrollBtns[sides[k]];
            const MaskRect& r = k == 0 ? first : last;
            p.paint(target, r, part.SkinIndex, state);
            p.glyphIn(target, r, p.mask(part.GlyphIndex), state);
        }
        // The track is the span between the two buttons.
        track = horizontal ? MaskRect{first.Right, area.Top, last.Left, area.Bottom}
                           : MaskRect{area.Left, first.Bottom, area.Right, last.Top};
    }
    // The thumb over a third of the track, a quarter of the way along.
    const int trackLength = horizontal ? track.width() : track.height();
    // For a 128-pixel track, the thumb starts 32 in and is max(42, s(12)) long; at 96 PPI that is
    // 42.
    const int from = trackLength / 4, size = std::max(trackLength / 3, p.s(12));
    const MaskRect thumb =
        horizontal ? MaskRect{track.Left + from, track.Top, track.Left + from + size, track.Bottom}
                   : MaskRect{track.Left, track.Top + from, track.Right, track.Top + from + size};
    // The thumb is drawn with the scroll slider section of the bar's orientation.
    p.paint(target, thumb, p.data().Scrolls[horizontal ? spSliderH : spSliderV].SkinIndex, state);
}

// A switch: the track of `on` or off with its knob at the matching end; the part named
// `varied` takes `state`, the other state 0.
void paintSwitch(Bitmap32& target, const MaskRect& area, const ElementPainter& p, bool on,
                 bool trackVaried, int state) {
    // For SLIDER_ON, trackVaried is true, so the track takes `state` and the knob state 0; for
    // THUMB_ON it is the reverse.
    const int trackState = trackVaried ? state : 0;
    const int knobState = trackVaried ? 0 : state;
    p.paint(target, area, p.data().Sliders[on ? slOn : slOff].SkinIndex, trackState);
    // The knob is a square as wide as the area is high.
    const int side = area.height();
    // The knob sits SliderMargin minus one pixels from its end, never less than 0: SliderMargin 3
    // gives 2.
    const int margin = std::max(0, p.data().SliderMargin - 1);
    const MaskRect knob =
        on ? MaskRect{area.Right - side - margin, area.Top, area.Right - margin, area.Bottom}
           : MaskRect{area.Left + margin, area.Top, area.Left + margin + side, area.Bottom};
    p.paint(target, knob, p.data().Sliders[on ? slThumbOn : slThumbOff].SkinIndex, knobState);
}

void switchSize(const ElementPainter& p, int& w, int& h) {
    w = p.s(34);
    h = p.s(18);
    // The default is 34×18 at 96 PPI. When SLIDER_ON's section has a border image, its size
    // replaces the default, so both SLIDER and THUMB elements take it.
    if (const TsGeneralData* track = p.at(p.data().Sliders[slOn].SkinIndex))
        if (const TsMaskData* border = maskAt(p.data().ma, track->BorderIndex)) {
            w = border->Width;
            h = border->Height;
        }
}

void titleSize(const ElementPainter& p, int& w, int& h) {
    w = p.s(240);
    // The height is ExTitleHeight as stored; it is not passed through s().
    h = p.data().ExTitleHeight;
}

} // namespace

void elementSize(const SkinPicture& skin, int section, int& w, int& h) {
    const ElementPainter p(skin);
    const TkvSkinData& data = skin.data;
    const TsGeneralData* gd = p.at(section);
    // The defaults are 120×32 at 96 PPI; a missing section or an unlisted class without a border
    // image keeps them.
    w = p.s(120);
    h = p.s(32);
    if (!gd)
        return;
    const std::string& name = gd->ClassName;
    const int bar = p.scrollWidth();
    if (name == "CHECKBOX") {
        const std::vector<const TsMaskData*> glyphs = p.checkGlyphs();
        // The row of check and radio glyphs plus 16 scaled pixels, never narrower than the
        // default; the height is the tallest glyph plus 8, and at least 24.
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
        // Room for a border on each side, the title and a 64-pixel body.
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
    const TsGeneralData* gd = ElementPainter(skin).at(section);
    // Only FORM and DIALOG grow: the margin becomes the largest offset on any side of any shadow
    // template, so the shadow fits.
    if (gd && (gd->ClassName == "FORM" || gd->ClassName == "DIALOG"))
        for (const TkvShadowTemplate& shadow : skin.data.ShadowTemplates)
            margin = std::max({margin, shadow.OffsL, shadow.OffsT, shadow.OffsR, shadow.OffsB});
    return margin;
}

void paintElement(Bitmap32& target, const MaskRect& area, const SkinPicture& skin, int section,
                  int state) {
    const ElementPainter p(skin);
    const TsGeneralData* gd = p.at(section);
    if (!gd)
        return;
    const std::string& name = gd->ClassName;
    if (name == "CHECKBOX") {
        p.paint(target, area, section, state);
        // The glyph row starts 8 scaled pixels in, each glyph centred on the area's height.
        p.glyphRow(target, area.Left + p.s(8), area,
                   p.checkGlyphs(),
                   state);
    } else if (name == "MENUITEM") {
        p.paint(target, area, section, state);
        // MENUITEM's CHECK glyph comes from GLOBALINFO; it is placed 6 scaled pixels in and
        // centred vertically.
        if (const TsMaskData* check = p.glyph("CHECK"))
            p.glyphAt(target, area.Left + p.s(6), area.Top + (area.height() - check->Height) / 2,
                      check, state);
    } else if (name.starts_with("SCROLLBTN")) {
        p.paint(target, area, section, state);
        p.glyphIn(target, area, p.image(section, "GLYPHMASK"), state);
    } else if (nameIs(name, {"SCROLLBAR1H", "SCROLLBAR2H", "SCROLLBAR1V", "SCROLLBAR2V"})) {
        // The last letter of the class name ('H' or 'V') picks the orientation.
        paintScrollBar(target, area, p, section, name.back() == 'H', state);
    } else if (nameIs(name, {"SCROLLSLIDERH", "SCROLLSLIDERV"})) {
        // A lone slider is shown over the first bar of its orientation, painted in state 0.
        p.paint(target, area, p.data().Scrolls[name.back() == 'H' ? spBar1H : spBar1V].SkinIndex, 0);
        p.paint(target, area, section, state);
    } else if (name == "COMBOBOX") {
        p.paint(target, area, section, state);
        // The button is inset by ComboBoxMargin at the right, top and bottom, and is s(18) wide
        // but never more than half the area.
        const int margin = p.data().ComboBoxMargin;
        const int width = std::min(p.s(18), area.width() / 2);
        const MaskRect button{area.Right - width - margin, area.Top + margin, area.Right - margin,
                              area.Bottom - margin};
        p.paint(target, button, p.data().ComboBtn.SkinIndex, state);
        p.glyphIn(target, button, p.mask(p.data().ComboBtn.GlyphIndex), state);
    } else if (name == "COMBONOEDIT" || name == "COMBOBTN") {
        p.paint(target, area, section, state);
        // Only the glyph is added here, centred in the right-hand strip; no separate button
        // section is painted.
        const int width = std::min(p.s(18), area.width());
        p.glyphIn(target, {area.Right - width, area.Top, area.Right, area.Bottom},
                  p.mask(p.data().ComboBtn.GlyphIndex), state);
    } else if (name == "UPDOWNBTN") {
        // A vertical pair and, beside it, a horizontal one.
        auto part = [&](TkvSide side, const MaskRect& r) {
            const TkvControlPart& button = p.data().UpDownBtns[side];
            p.paint(target, r, button.SkinIndex, state);
            p.glyphIn(target, r, p.mask(button.GlyphIndex), state);
        };
        // Each button is s(16) wide and half the area high; a 24-pixel area gives 12. The
        // horizontal pair starts 8 scaled pixels right of the vertical one and is centred
        // vertically.
        const int w = p.s(16), h = area.height() / 2;
        part(sdTop, {area.Left, area.Top, area.Left + w, area.Top + h});
        part(sdBottom, {area.Left, area.Top + h, area.Left + w, area.Top + 2 * h});
        const int x = area.Left + w + p.s(8), y = area.Top + (area.height() - h) / 2;
        part(sdLeft, {x, y, x + w, y + h});
        part(sdRight, {x + w, y, x + 2 * w, y + h});
    } else if (name == "TRACKBAR") {
        p.paint(target, area, section, state);
        // Only the horizontal track bar parts are painted.
        const TkvTrackBarPart& parts = p.data().TrackBar[orHorizontal];
        const TsMaskData* thumb = p.mask(parts.SliderIndex);
        const int thumbW = thumb ? thumb->Width : p.s(12);
        const TsMaskData* channel = p.mask(parts.ChannelIndex);
        // The channel image is at least 2 high; without a channel image the line is s(4) high.
        const int channelH = channel ? std::max(channel->Height, 2) : p.s(4);
        // The line's centre lies half the thumb's height (or half the area's, without a thumb)
        // below the top, plus s(2).
        const int mid = area.Top + (thumb ? thumb->Height : area.height()) / 2 + p.s(2);
        const MaskRect line{area.Left + thumbW / 2, mid - channelH / 2, area.Right - thumbW / 2,
                            mid - channelH / 2 + channelH};
        paintBorderMask(target, line, channel, state);
        // The position is 2/5 along the line: progress fills up to it and the thumb is centred on
        // it.
        const int position = line.Left + line.width() * 2 / 5;
        paintBorderMask(target, {line.Left, line.Top, position, line.Bottom},
                        p.mask(parts.ProgressIndex), state);
        // Eleven ticks at each tenth of the line, ends included, aligned to the area's bottom and
        // always in state 0.
        if (const TsMaskData* tick = p.mask(parts.TickIndex))
            for (int k = 0; k <= 10; ++k)
                p.glyphAt(target, line.Left + line.width() * k / 10 - tick->Width / 2,
                          area.Bottom - tick->Height, tick, 0);
        if (thumb)
            p.glyphAt(target, position - thumb->Width / 2, mid - thumb->Height / 2, thumb, state);
    } else if (name == "GAUGE") {
        p.paint(target, area, section, state);
        // The gauge is filled over 3/5 of its width with the PROGRESSH section, looked up by name.
        p.paint(target, {area.Left, area.Top, area.Left + area.width() * 3 / 5, area.Bottom},
                "PROGRESSH", state);
    } else if (nameIs(name, {"SLIDER_OFF", "SLIDER_ON", "THUMB_OFF", "THUMB_ON"})) {
        // A name ending in "_ON" shows the on position; SLIDER names vary the track's state, THUMB
        // names the knob's.
        paintSwitch(target, area, p, name.ends_with("_ON"), name.starts_with("SLIDER"), state);
    } else if (nameIs(name, {"FORMTITLE", "DIALOGTITLE"})) {
        p.paint(target, area, section, state);
        // A form title shows minimize, maximize and close; a dialog title shows only the lone
        // close glyph; all are drawn in state 0.
        p.titleButtons(target, area,
                       name == "FORMTITLE"
                           ? p.formButtons()
                           : std::vector<const TsMaskData*>{p.titleGlyph(tbCloseAlone)},
                       0);
    } else if (nameIs(name, {"FORM", "DIALOG"})) {
        const TkvSkinData& data = p.data();
        // State 0 takes the inactive shadow, any other state the active one; the shadow is drawn
        // before the window so the window covers it.
        paintShadowTemplate(target, area,
                            data.ShadowTemplates[state == 0 ? kShadowInactive : kShadowActive]);
        p.paint(target, area, section, state);
        const int border = data.ExBorderWidth;
        const MaskRect title{area.Left + border, area.Top + border, area.Right - border,
                             area.Top + border + data.ExTitleHeight};
        const int titleSection = p.section(name == "FORM" ? "FORMTITLE" : "DIALOGTITLE");
        // The title gets only states 0 or 1, whatever the window's state is.
        p.paint(target, title, titleSection, state == 0 ? 0 : 1);
        p.titleButtons(target, title,
                       name == "FORM" ? p.formButtons()
                                      : std::vector<const TsMaskData*>{p.titleGlyph(tbCloseAlone)},
                       0);
    } else {
        // Any other class paints its section alone.
        p.paint(target, area, section, state);
    }
}

} // namespace skin_format
