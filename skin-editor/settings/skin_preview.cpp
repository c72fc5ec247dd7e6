/*
 * Builds the preview of a skin as a bitmap and a list of captions. The FORM section is painted
 * over the whole size, and sample controls are then laid out inward from it. The client area is
 * the window less its border and title, and the edit field sits at the client's top. The status
 * bar and bottom panel stack up from the client's bottom, and the lowered panel fills the space
 * left between them, holding the group box and the check rows. Captions are not drawn. They are
 * collected as PreviewText entries with their section's resolved colour, for the caller to draw.
 * Pixel sizes pass through p.s() before use.
 */
#include "skin-editor/settings/skin_preview.h"

#include <algorithm>

#include "skin-format/system_colours.h"

namespace skin_editor::settings {
namespace sf = skin_format;
namespace {

// Returns the font colour of a section in one of three states. A section the painter does not find
// gives 0 (black). States are clamped to 0..2, so state 5 reads Props[2]. The resolved colour is
// masked to its low 24 bits.
std::int32_t textColour(const sf::ElementPainter& p, int section, int state) {
    const sf::TsGeneralData* gd = p.at(section);
    if (!gd)
        return 0;
    const int s = std::clamp(state, 0, 2);
    return sf::resolveColour(gd->Props[static_cast<std::size_t>(s)].FontColor.Color) & 0xFFFFFF;
}

// Shrinks a rectangle by a separate amount on each side; with rr = 6, a Right of 100 becomes 94.
sf::MaskRect inset(const sf::MaskRect& r, int l, int t, int rr, int b) {
    return {r.Left + l, r.Top + t, r.Right - rr, r.Bottom - b};
}

} // namespace

SkinPreviewPicture drawSkinPreview(const sf::SkinPicture& skin, int width, int height) {
    SkinPreviewPicture out;
    // A zero or negative size gives an empty picture with no texts, and nothing is painted.
    if (width <= 0 || height <= 0)
        return out;
    const sf::ElementPainter p(skin);
    const sf::TkvSkinData& data = skin.data;
    const int form = p.section("FORM");
    // Under the window: the main colour, in case the window's image leaves holes.
    out.image = sf::Bitmap32(width, height, sf::pixelFromColour(sf::resolveColour(data.Palette[sf::pcMainColor]) & 0xFFFFFF));
    const sf::MaskRect window{0, 0, width, height};
    // The window is painted in state 1, and its title text below reads state 1 as well.
    sf::paintElement(out.image, window, skin, form, 1);

    auto text = [&](const sf::MaskRect& area, const char* caption, int section, int state, bool centred) {
        out.texts.push_back({area, caption, textColour(p, section, state), centred});
    };
    // A negative border width or title height from the skin counts as 0, so the client area never
    // reaches past the window.
    const int border = std::max(0, data.ExBorderWidth);
    const int titleHeight = std::max(0, data.ExTitleHeight);
    // The title starts p.s(8) after the border and stops p.s(90) short of the right border, and it
    // spans exactly the title bar's height.
    text(sf::MaskRect{border + p.s(8), border, width - border - p.s(90), border + titleHeight}, "Skin preview",
         p.section("FORMTITLE"), 1, false);

    const sf::MaskRect client = inset(window, border, border + titleHeight, border, border);
    const int gap = p.s(8);
    // Areas that a small picture squeezes to nothing are skipped rather than painted.
    auto paint = [&](const sf::MaskRect& area, const char* name, int state) {
        if (!area.empty())
            sf::paintElement(out.image, area, skin, p.section(name), state);
    };

    const sf::MaskRect edit = sf::MaskRect::ofSize(client.Left + gap, client.Top + gap, client.width() - 2 * gap, p.s(24));
    paint(edit, "EDIT", 0);
    text(inset(edit, p.s(6), 0, p.s(6), 0), "Text", p.section("EDIT"), 0, false);

    // The status bar is p.s(20) tall along the client's bottom edge, and the bottom panel sits
    // p.s(38) above it; both span the full client width.
    const sf::MaskRect status{client.Left, client.Bottom - p.s(20), client.Right, client.Bottom};
    paint(status, "STATUSBAR", 0);

    const sf::MaskRect bottom{client.Left, status.Top - p.s(38), client.Right, status.Top};
    paint(bottom, "PANEL", 0);
    const int buttonW = p.s(84), buttonH = p.s(26);
    // Centres the buttons vertically in the panel: with a panel height of 38 and a button height
    // of 26, the buttons start 6 below the panel's top.
    const int buttonTop = bottom.Top + (bottom.height() - buttonH) / 2;
    // Button 2 is right-aligned one gap inside the panel, and Button 1 sits one gap to its left,
    // so both depend only on the right edge.
    const sf::MaskRect button2 = sf::MaskRect::ofSize(bottom.Right - gap - buttonW, buttonTop, buttonW, buttonH);
    const sf::MaskRect button1 = sf::MaskRect::ofSize(button2.Left - gap - buttonW, buttonTop, buttonW, buttonH);
    paint(button1, "BUTTON", 0);
    paint(button2, "BUTTON", 0);
    text(button1, "Button 1", p.section("BUTTON"), 0, true);
    text(button2, "Button 2", p.section("BUTTON"), 0, true);

    // The lowered panel fills what remains between the edit field and the bottom panel, one gap
    // from each, and the group box sits one further gap inside it.
    const sf::MaskRect low{client.Left + gap, edit.Bottom + gap, client.Right - gap, bottom.Top - gap};
    paint(low, "PANEL_LOW", 0);
    const sf::MaskRect group = inset(low, gap, gap, gap, gap);
    paint(group, "GROUPBOX", 0);
    text(sf::MaskRect::ofSize(group.Left + gap, group.Top, p.s(120), p.s(20)), "GroupBox", p.section("GROUPBOX"), 0,
         false);

    const int checkbox = p.section("CHECKBOX");
    const std::vector<const sf::TsMaskData*> glyphs = p.checkGlyphs(); // unchecked, checked, ...
    // Row i starts p.s(20) below the group's top plus i steps of p.s(24), so the rows are p.s(22)
    // tall with p.s(2) between them.
    for (int i = 0; i < 2; ++i) {
        const sf::MaskRect row =
            sf::MaskRect::ofSize(group.Left + gap, group.Top + p.s(20) + i * p.s(24), p.s(140), p.s(22));
        // A row that would cross the group's bottom or right edge ends the loop, so a small
        // preview loses CheckBox 2 first and then CheckBox 1.
        if (row.Bottom > group.Bottom || row.Right > group.Right)
            break;
        p.paint(out.image, row, checkbox, 0);
        // Glyph 1 (checked) goes to the first row and glyph 0 to the second, so CheckBox 1 is
        // shown checked.
        const sf::TsMaskData* glyph = glyphs[i == 0 ? 1 : 0];
        int textLeft = row.Left + p.s(4);
        if (glyph) {
            // The glyph is centred vertically in the row, and the caption then starts after the
            // glyph's width plus p.s(6); with no glyph it starts p.s(4) in.
            p.glyphAt(out.image, row.Left + p.s(4), row.Top + (row.height() - glyph->Height) / 2, glyph, 0);
            textLeft += glyph->Width + p.s(6);
        }
        text(sf::MaskRect{textLeft, row.Top, row.Right, row.Bottom}, i == 0 ? "CheckBox 1" : "CheckBox 2", checkbox,
             0, false);
    }
    return out;
}

} // namespace skin_editor::settings
