#pragma once
// Which section of a loaded skin paints each part of a standard control, in which of the
// section's states, at which density: the rules of the skinned style, free of any toolkit.

#include <cstdint>
#include <string_view>

#include "skin-format/constant_indexes.h"
#include "skin-format/element_painter.h"
#include "skin-format/imaging.h"
#include "skin-format/masks.h"

namespace skin_controls {

// The parts of standard controls the style paints from sections.
enum class Piece : std::uint8_t {
    Button,
    ToolButton,
    CheckRow,     // the row behind a check box or radio button's glyph and text
    Edit,         // line edits and spin box fields
    Field,        // the frame of text edits and item views
    ComboBox,     // an editable combo box, its button and arrow included
    ComboNoEdit,  // a combo box without an edit field, its arrow included
    SpinUp,
    SpinDown,
    ScrollTrackH,
    ScrollTrackV,
    ScrollThumbH,
    ScrollThumbV,
    ScrollLeft,
    ScrollUp,
    ScrollRight,
    ScrollDown,
    SliderChannelH,
    SliderChannelV,
    SliderProgressH,
    SliderProgressV,
    ProgressTrack,
    ProgressFillH,
    ProgressFillV,
    Tab, // side and place in its row from the piece's variant (tabVariant)
    TabPage,
    Menu,
    MenuItem,
    MenuSeparator,
    MenuBar,
    MenuBarItem,
    ToolBar,
    GroupBox,
    Header,
    Selection,
    StatusBar,
    ToolTip,
    Splitter,
    Panel,
    DialogBody, // the fill of a dialog, without its border
    WindowBody, // the fill of a main window, without its border
    // A window's whole frame where no window manager draws one: its shadow, border, title
    // bar and title buttons around its client area (variant 0 a form, 1 a dialog).
    FormFrame,
};
inline constexpr int kPieceCount = static_cast<int>(Piece::FormFrame) + 1;

// Glyphs drawn at their own size.
enum class Glyph : std::uint8_t {
    CheckUnchecked,
    CheckChecked,
    CheckGrayed,
    RadioUnchecked,
    RadioChecked,
    MenuCheck,
    SliderThumbH,
    SliderThumbV,
    TickH,
    TickV,
    SizeGrip,
};

// What the toolkit tells about a control or one of its parts.
struct ControlState {
    bool enabled = true;
    bool hot = false;      // under the mouse
    bool pressed = false;  // held down (sunken)
    bool focused = false;  // has the keyboard focus
    bool checked = false;  // toggled on
    bool selected = false; // the current tab, the chosen item
    bool active = true;    // its window is the active one
};

// The section and the section state a piece paints with; section -1 when the skin has none.
struct PieceChoice {
    int section = -1;
    int state = 0;
};

// A tab's variant: its side (skin_format::TkvSide) and place in its row (TkvTabPosition).
constexpr int tabVariant(skin_format::TkvSide side, skin_format::TkvTabPosition place) {
    return static_cast<int>(side) * 4 + static_cast<int>(place);
}
// The place of tab `index` of `count` in its row.
skin_format::TkvTabPosition tabPlace(int index, int count);

// The section and state of `piece` in `skin` (variant: tabVariant for tabs, else 0).
PieceChoice choosePiece(const skin_format::TkvSkinData& skin, Piece piece, int variant, const ControlState& state);

// The parts of a skinned frame (Piece::FormFrame), in device pixels at the skin's density:
// the shadow beyond the window on each side, the border and the title bar's height.
struct FrameMetrics {
    int shadowLeft = 0, shadowTop = 0, shadowRight = 0, shadowBottom = 0;
    int border = 0;
    int title = 0;

    // From each edge of the frame's whole area to its client area.
    int left() const { return shadowLeft + border; }
    int top() const { return shadowTop + border + title; }
    int right() const { return shadowRight + border; }
    int bottom() const { return shadowBottom + border; }
};
FrameMetrics frameMetrics(const skin_format::TkvSkinData& skin);

// The state a piece takes by how its kind of control shows hover, press, focus and choice
// (0 normal, 1 hot, 2 pressed), before limiting to the section's states.
int pieceState(Piece piece, const ControlState& state);

// Whether hovering changes how a piece of `skin` looks (the short fade is worth running).
bool hasHotState(const skin_format::TkvSkinData& skin, Piece piece, int variant);

// The hover fade: how far (0 to 255) a fade that started `elapsedMs` ago has come; 255
// once `durationMs` have passed.
inline constexpr int kHotFadeMs = 120;
int fadeLevel(long long elapsedMs, int durationMs = kHotFadeMs);

// The glyph's image, nullptr when the skin has none.
const skin_format::TsMaskData* glyphMask(const skin_format::TkvSkinData& skin, Glyph glyph);

// The density step, in pixels per inch, a window of `devicePixelRatio` paints with:
// 96, 120, 144 or 192.
int densityPpi(double devicePixelRatio);

// Paints `piece` over `area` of `target` (the skin's painters write opaque pixels, so the
// target holds what lies behind).
void paintPiece(skin_format::Bitmap32& target, const skin_format::MaskRect& area, const skin_format::TkvSkinData& skin,
                Piece piece, int variant, const ControlState& state);

// `paint` run over black and over white to recover what it covers: a premultiplied
// 0xAARRGGBB picture of `width` x `height` that can be laid over any background.
template <typename Paint>
skin_format::Bitmap32 mattedPicture(int width, int height, Paint&& paint);

skin_format::Bitmap32 mattedFrom(const skin_format::Bitmap32& overBlack, const skin_format::Bitmap32& overWhite);

template <typename Paint>
skin_format::Bitmap32 mattedPicture(int width, int height, Paint&& paint) {
    skin_format::Bitmap32 black(width, height, 0xFF000000u), white(width, height, 0xFFFFFFFFu);
    paint(black);
    paint(white);
    return mattedFrom(black, white);
}

} // namespace skin_controls
