/*
 * Maps toolkit-free pieces and control states onto a loaded skin. sectionOf chooses a section,
 * either by trying names in order of preference or from the skin's part tables. pieceState turns
 * the state flags into 0 normal, 1 hot or 2 pressed, and choosePiece clamps that to the states the
 * section has. paintPiece sends each piece to the matching element-painter call: a fill, a border
 * mask, a composite element, or a section with a glyph drawn over it. The file also derives frame
 * metrics from the shadow templates, the hover fade, density steps, and mattedFrom, which recovers
 * alpha from two paintings.
 */
#include "skin-controls/core/control_parts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "skin-format/mask_painter.h"
#include "skin-format/skin_manager.h"

namespace skin_controls {
namespace sf = skin_format;

namespace {

// The first name found wins, so order is preference: ToolButton tries TOOLBUTTON, then
// SPEEDBUTTON, then BUTTON. Returns -1 when none exists.
int firstSection(const sf::TkvSkinData& skin, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
        if (const int index = sf::FindSection(skin.gd, name); index >= 0)
            return index;
    return -1;
}

// These undo tabVariant (side * 4 + place): variant 6 gives side 1 and place 2. Clamping keeps any
// variant inside the four entries of each table.
sf::TkvSide tabSide(int variant) { return static_cast<sf::TkvSide>(std::clamp(variant / 4, 0, 3)); }
sf::TkvTabPosition tabPosition(int variant) { return static_cast<sf::TkvTabPosition>(std::clamp(variant % 4, 0, 3)); }

// Falls back from the tab's own place, to that side's single tab, to the top side's single tab;
// the result can still be -1.
int tabSection(const sf::TkvSkinData& skin, int variant) {
    const auto& side = skin.Tabs[tabSide(variant)];
    if (const int own = side[tabPosition(variant)].SkinIndex; own >= 0)
        return own;
    if (side[sf::tpSingle].SkinIndex >= 0)
        return side[sf::tpSingle].SkinIndex;
    return skin.Tabs[sf::sdTop][sf::tpSingle].SkinIndex;
}

// The section of a piece that is a section of its own, -1 for the channel pieces.
int sectionOf(const sf::TkvSkinData& skin, Piece piece, int variant) {
    switch (piece) {
    case Piece::Button: return firstSection(skin, {"BUTTON"});
    case Piece::ToolButton: return firstSection(skin, {"TOOLBUTTON", "SPEEDBUTTON", "BUTTON"});
    case Piece::CheckRow: return firstSection(skin, {"CHECKBOX"});
    case Piece::Edit:
    case Piece::Field: return firstSection(skin, {"EDIT"});
    case Piece::ComboBox: return firstSection(skin, {"COMBOBOX", "EDIT"});
    case Piece::ComboNoEdit: return firstSection(skin, {"COMBONOEDIT", "COMBOBOX", "BUTTON"});
    case Piece::SpinUp: return skin.UpDownBtns[sf::sdTop].SkinIndex;
    case Piece::SpinDown: return skin.UpDownBtns[sf::sdBottom].SkinIndex;
    case Piece::ScrollTrackH: return skin.Scrolls[sf::spBar1H].SkinIndex;
    case Piece::ScrollTrackV: return skin.Scrolls[sf::spBar1V].SkinIndex;
    case Piece::ScrollThumbH: return skin.Scrolls[sf::spSliderH].SkinIndex;
    case Piece::ScrollThumbV: return skin.Scrolls[sf::spSliderV].SkinIndex;
    case Piece::ScrollLeft: return skin.ScrollBtns[sf::sdLeft].SkinIndex;
    case Piece::ScrollUp: return skin.ScrollBtns[sf::sdTop].SkinIndex;
    case Piece::ScrollRight: return skin.ScrollBtns[sf::sdRight].SkinIndex;
    case Piece::ScrollDown: return skin.ScrollBtns[sf::sdBottom].SkinIndex;
    case Piece::SliderChannelH:
    case Piece::SliderChannelV:
    case Piece::SliderProgressH:
    // The slider channels have no section; paintPiece paints them from TrackBar masks.
    case Piece::SliderProgressV: return -1;
    case Piece::ProgressTrack: return firstSection(skin, {"GAUGE"});
    case Piece::ProgressFillH: return firstSection(skin, {"PROGRESSH"});
    case Piece::ProgressFillV: return firstSection(skin, {"PROGRESSV", "PROGRESSH"});
    case Piece::Tab: return tabSection(skin, variant);
    case Piece::TabPage: return firstSection(skin, {"PAGECONTROL", "TABSHEET", "PANEL"});
    case Piece::Menu:
    case Piece::MenuItem: return firstSection(skin, {"MENUITEM"});
    case Piece::MenuSeparator: return firstSection(skin, {"MENULINE", "DIVIDER"});
    case Piece::MenuBar: return firstSection(skin, {"MAINMENU", "TOOLBAR"});
    case Piece::MenuBarItem: return firstSection(skin, {"MENUBTN", "TOOLBUTTON"});
    case Piece::ToolBar: return firstSection(skin, {"TOOLBAR"});
    case Piece::GroupBox: return firstSection(skin, {"GROUPBOX"});
    case Piece::Header: return firstSection(skin, {"COLHEADER", "BUTTON"});
    case Piece::Selection: return firstSection(skin, {"SELECTION"});
    case Piece::StatusBar: return firstSection(skin, {"STATUSBAR"});
    case Piece::ToolTip: return firstSection(skin, {"HINT"});
    case Piece::Splitter: return firstSection(skin, {"SPLITTER"});
    case Piece::Panel: return firstSection(skin, {"PANEL"});
    case Piece::DialogBody: return firstSection(skin, {"DIALOG", "FORM", "MAINCOLOR"});
    case Piece::WindowBody: return firstSection(skin, {"FORM", "MAINCOLOR"});
    // Variant 1 (a dialog) prefers DIALOG then FORM; any other variant uses FORM only.
    case Piece::FormFrame: return variant == 1 ? firstSection(skin, {"DIALOG", "FORM"}) : firstSection(skin, {"FORM"});
    }
    // Reached only for a value outside the enumerators.
    return -1;
}

} // namespace

// With 3 tabs, index 0 is first, 1 middle and 2 last. A count of 0 or 1 is always single. Indexes
// below or beyond the row clamp to first or last.
sf::TkvTabPosition tabPlace(int index, int count) {
    if (count <= 1)
        return sf::tpSingle;
    if (index <= 0)
        return sf::tpFirst;
    if (index >= count - 1)
        return sf::tpLast;
    return sf::tpMiddle;
}

int pieceState(Piece piece, const ControlState& state) {
    // A disabled piece is state 0 whatever its other flags, so disabled and normal share a look.
    if (!state.enabled)
        return 0;
    switch (piece) {
    // Fields light up under the mouse and glow while typed into.
    case Piece::Edit:
    case Piece::Field:
    case Piece::ComboBox: return state.focused ? 2 : state.hot ? 1 : 0;
    // The current tab joins its page in the pressed state.
    case Piece::Tab: return state.selected ? 2 : state.hot ? 1 : 0;
    // A selection shows 1 only while focused in the active window, so an unfocused selection
    // paints as normal.
    case Piece::Selection: return state.pressed ? 2 : state.active && state.focused ? 1 : 0;
    case Piece::MenuItem: return state.pressed ? 2 : state.selected || state.hot ? 1 : 0;
    case Piece::MenuBarItem: return state.pressed ? 2 : state.selected || state.hot ? 1 : 0;
    case Piece::CheckRow:
    case Piece::Header:
    case Piece::Splitter: return state.pressed ? 2 : state.hot ? 1 : 0;
    // A window's frame shows whether it is the active one (its title and shadow).
    case Piece::FormFrame: return state.active ? 1 : 0;
    case Piece::Button:
    case Piece::ToolButton:
    case Piece::ComboNoEdit:
    case Piece::SpinUp:
    case Piece::SpinDown:
    case Piece::ScrollThumbH:
    case Piece::ScrollThumbV:
    case Piece::ScrollLeft:
    case Piece::ScrollUp:
    case Piece::ScrollRight:
    // Checked counts as pressed, so toggled buttons and tool buttons stay sunken.
    case Piece::ScrollDown: return state.pressed || state.checked ? 2 : state.hot ? 1 : 0;
    case Piece::ScrollTrackH:
    case Piece::ScrollTrackV:
    case Piece::SliderChannelH:
    case Piece::SliderChannelV:
    case Piece::SliderProgressH:
    case Piece::SliderProgressV: return state.hot ? 1 : 0;
    // Pieces without their own rule (panels, bars, bodies, separators) always paint state 0.
    default: return 0;
    }
}

// Clamps to the section's last state: a pressed piece (2) in a two-state section paints state 1.
// With 0 states the limit is max(0, -1) = 0. Without a section (-1) the unclamped state is kept.
PieceChoice choosePiece(const sf::TkvSkinData& skin, Piece piece, int variant, const ControlState& state) {
    PieceChoice choice;
    choice.section = sectionOf(skin, piece, variant);
    choice.state = pieceState(piece, state);
    if (choice.section >= 0) {
        const int states = skin.gd[static_cast<std::size_t>(choice.section)].States;
        choice.state = std::clamp(choice.state, 0, std::max(0, states - 1));
    }
    return choice;
}

// Hover matters only when the section has at least two states and state 1 differs from state 0,
// either in its properties or through a border image with more than one frame.
bool hasHotState(const sf::TkvSkinData& skin, Piece piece, int variant) {
    const int section = sectionOf(skin, piece, variant);
    if (section < 0)
        return false;
    const sf::TsGeneralData& data = skin.gd[static_cast<std::size_t>(section)];
    if (data.States < 2)
        return false;
    if (data.Props[0] != data.Props[1])
        return true;
    // Equal colours may still carry a border image that changes.
    const sf::TsMaskData* border = sf::maskAt(skin.ma, data.BorderIndex);
    return border && border->ImageCount > 1;
}

const sf::TsMaskData* glyphMask(const sf::TkvSkinData& skin, Glyph glyph) {
    const auto& track = skin.TrackBar;
    switch (glyph) {
    case Glyph::CheckUnchecked: return sf::maskAt(skin.ma, skin.CheckBox[sf::cgUnchecked]);
    case Glyph::CheckChecked: return sf::maskAt(skin.ma, skin.CheckBox[sf::cgChecked]);
    case Glyph::CheckGrayed: return sf::maskAt(skin.ma, skin.CheckBox[sf::cgGrayed]);
    case Glyph::RadioUnchecked: return sf::maskAt(skin.ma, skin.RadioButton[0]);
    case Glyph::RadioChecked: return sf::maskAt(skin.ma, skin.RadioButton[1]);
    case Glyph::MenuCheck: {
        const int globalInfo = sf::FindSection(skin.gd, "GLOBALINFO");
        return globalInfo < 0 ? nullptr
                              : sf::maskAt(skin.ma, sf::findMaskIndex(skin.ma, skin.gd, globalInfo, "CHECK"));
    }
    case Glyph::SliderThumbH: return sf::maskAt(skin.ma, track[sf::orHorizontal].SliderIndex);
    case Glyph::SliderThumbV: return sf::maskAt(skin.ma, track[sf::orVertical].SliderIndex);
    case Glyph::TickH: return sf::maskAt(skin.ma, track[sf::orHorizontal].TickIndex);
    case Glyph::TickV: return sf::maskAt(skin.ma, track[sf::orVertical].TickIndex);
    case Glyph::SizeGrip: return sf::maskAt(skin.ma, skin.GripRightBottom);
    }
    return nullptr;
}

// Takes, for each side, the largest offset over all non-empty shadow templates. A negative border
// width or title height counts as 0.
FrameMetrics frameMetrics(const sf::TkvSkinData& skin) {
    FrameMetrics m;
    // Both states' shadows fit, so a window keeps its place when it becomes active.
    for (const sf::TkvShadowTemplate& shadow : skin.ShadowTemplates) {
        if (shadow.empty())
            continue;
        m.shadowLeft = std::max(m.shadowLeft, shadow.OffsL);
        m.shadowTop = std::max(m.shadowTop, shadow.OffsT);
        m.shadowRight = std::max(m.shadowRight, shadow.OffsR);
        m.shadowBottom = std::max(m.shadowBottom, shadow.OffsB);
    }
    m.border = std::max(0, skin.ExBorderWidth);
    m.title = std::max(0, skin.ExTitleHeight);
    return m;
}

// Linear from 0 to 255: 60 ms into a 120 ms fade gives 60 * 255 / 120 = 127. A duration of 0 or
// less jumps straight to 255.
int fadeLevel(long long elapsedMs, int durationMs) {
    if (durationMs <= 0 || elapsedMs >= durationMs)
        return 255;
    if (elapsedMs <= 0)
        return 0;
    return static_cast<int>(elapsedMs * 255 / durationMs);
}

int densityPpi(double devicePixelRatio) {
    static constexpr std::array<int, 4> kStepPpi = {96, 120, 144, 192};
    const double ratio = std::isfinite(devicePixelRatio) ? std::clamp(devicePixelRatio, 0.5, 8.0) : 1.0;
    return kStepPpi[static_cast<std::size_t>(sf::densityStep(static_cast<int>(std::lround(96.0 * ratio))))];
}

// The picture and painter are built anew on every call from `skin`.
void paintPiece(sf::Bitmap32& target, const sf::MaskRect& area, const sf::TkvSkinData& skin, Piece piece,
                int variant, const ControlState& state) {
    const sf::SkinPicture picture{skin};
    const sf::ElementPainter p(picture);
    const PieceChoice choice = choosePiece(skin, piece, variant, state);
    switch (piece) {
    case Piece::SliderChannelH:
    case Piece::SliderChannelV:
    case Piece::SliderProgressH:
    case Piece::SliderProgressV: {
        // H pieces take the horizontal TrackBar part and V pieces the vertical one. Progress
        // pieces paint its ProgressIndex mask, channels its ChannelIndex mask, at the piece's
        // unclamped state.
        const auto& part = skin.TrackBar[piece == Piece::SliderChannelH || piece == Piece::SliderProgressH
                                             ? sf::orHorizontal
                                             : sf::orVertical];
        const bool progress = piece == Piece::SliderProgressH || piece == Piece::SliderProgressV;
        sf::paintBorderMask(target, area, p.mask(progress ? part.ProgressIndex : part.ChannelIndex), choice.state);
        return;
    }
    case Piece::ComboBox:
    case Piece::ComboNoEdit:
        // The composite control with its button and arrow.
        sf::paintElement(target, area, picture, choice.section, choice.state);
        return;
    case Piece::SpinUp:
    case Piece::SpinDown:
    case Piece::ScrollLeft:
    case Piece::ScrollUp:
    case Piece::ScrollRight:
    case Piece::ScrollDown: {
        // The button's section is painted first. Its glyph is then drawn over it in the same
        // state, taken from UpDownBtns for spin buttons or ScrollBtns otherwise, on the side
        // matching the piece.
        p.paint(target, area, choice.section, choice.state);
        const sf::TkvSide side = piece == Piece::SpinUp     ? sf::sdTop
                                 : piece == Piece::SpinDown ? sf::sdBottom
                                 : piece == Piece::ScrollLeft ? sf::sdLeft
                                 : piece == Piece::ScrollUp   ? sf::sdTop
                                 : piece == Piece::ScrollRight ? sf::sdRight
                                                               : sf::sdBottom;
        const bool spin = piece == Piece::SpinUp || piece == Piece::SpinDown;
        const sf::TkvControlPart& part = spin ? skin.UpDownBtns[side] : skin.ScrollBtns[side];
        p.glyphIn(target, area, p.mask(part.GlyphIndex), choice.state);
        return;
    }
    case Piece::FormFrame: {
        // The window inside its shadow; the element painter adds border, title and buttons.
        const FrameMetrics m = frameMetrics(skin);
        // The area is inset by the shadow margins. If the shadows leave no room, nothing is
        // painted.
        const sf::MaskRect window{area.Left + m.shadowLeft, area.Top + m.shadowTop, area.Right - m.shadowRight,
                                  area.Bottom - m.shadowBottom};
        if (!window.empty())
            sf::paintElement(target, window, picture, choice.section, choice.state);
        return;
    }
    case Piece::DialogBody:
    case Piece::WindowBody:
    // Window bodies and menus take only the section's fill, without its border.
    case Piece::Menu: p.paintFill(target, area, choice.section, choice.state); return;
    default: p.paint(target, area, choice.section, choice.state); return;
    }
}

// Expects both bitmaps to have the same size; the output takes the size of `overBlack`.
sf::Bitmap32 mattedFrom(const sf::Bitmap32& overBlack, const sf::Bitmap32& overWhite) {
    sf::Bitmap32 out(overBlack.width, overBlack.height);
    out.hasAlpha = true;
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        const std::uint32_t b = overBlack.pixels[i], w = overWhite.pixels[i];
        // Most of a piece covers its background whole: the same colour over both.
        if (((b ^ w) & 0xFFFFFFu) == 0) {
            out.pixels[i] = b | 0xFF000000u;
            continue;
        }
        // Over black a pixel is its premultiplied colour; white shows through by 1 - alpha.
        int alpha = 255;
        // A channel seen with coverage a reads c over black and c + (255 - a) over white. So alpha
        // is 255 minus the largest channel difference: 0x40 over black and 0xC0 over white give
        // 255 - 128 = 127.
        for (int shift : {0, 8, 16})
            alpha = std::min(alpha, 255 - (static_cast<int>((w >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
        alpha = std::clamp(alpha, 0, 255);
        std::uint32_t pixel = static_cast<std::uint32_t>(alpha) << 24;
        for (int shift : {0, 8, 16})
            pixel |= static_cast<std::uint32_t>(std::min(alpha, static_cast<int>((b >> shift) & 0xFF))) << shift;
        out.pixels[i] = pixel;
    }
    return out;
}

} // namespace skin_controls
