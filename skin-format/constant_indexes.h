#pragma once
// The constant indexes of a loaded skin: the sections and images of the parts of composite
// controls (tabs, scroll bars, up-down buttons, combo button, track bar, switches) and the
// skin-wide glyphs (check boxes, radio buttons, title buttons and their glows, grips),
// found once per density so that painters never look them up by name.

#include <array>
#include <cstdint>
#include <vector>

#include "skin-format/skin_document.h"

namespace skin_format {

struct TkvSkinData;

// One part of a composite control: its section (an index into TkvSkinData::gd) and, through
// PARENTCLASS, its images (indexes into TkvSkinData::ma); -1 where there is none.
struct TkvControlPart {
    std::int32_t SkinIndex = -1;
    std::int32_t BorderIndex = -1;   // BORDERSMASK
    std::int32_t GlyphIndex = -1;    // GLYPHMASK
    std::int32_t TextureNormal = -1; // PATTERN (textures only)
    std::int32_t TextureHot = -1;    // HOTPATTERN (textures only)

    bool operator==(const TkvControlPart&) const = default;
};

// The track bar's parts for one orientation.
struct TkvTrackBarPart {
    std::int32_t SkinIndex = -1;
    std::int32_t BorderIndex = -1;   // BORDERSMASK
    std::int32_t ProgressIndex = -1; // PROGHORZ or PROGVERT
    std::int32_t TickIndex = -1;     // TICKHORZ or TICKVERT
    std::int32_t ChannelIndex = -1;  // SLIDERCHANNEL
    std::int32_t SliderIndex = -1;   // the thumb: SLIDERVMASK (vertical, when present) or SLIDERMASK
    std::int32_t TextureNormal = -1;
    std::int32_t TextureHot = -1;

    bool operator==(const TkvTrackBarPart&) const = default;
};

// Sides of tabs, scroll buttons and up-down buttons.
enum TkvSide { sdLeft, sdTop, sdRight, sdBottom };
// Positions of a tab in its row.
enum TkvTabPosition { tpFirst, tpLast, tpMiddle, tpSingle };
enum TkvScrollPart { spBar1H, spBar1V, spBar2H, spBar2V, spSliderH, spSliderV };
enum TkvSliderPart { slOff, slOn, slThumbOff, slThumbOn };
enum TkvOrientation { orHorizontal, orVertical };
enum TkvCheckGlyph { cgUnchecked, cgChecked, cgGrayed };
// The title buttons, in the order of their GLOBALINFO keys; the first five have glows.
enum TkvTitleButton {
    tbCloseAlone, tbClose, tbMax, tbMin, tbNorm, tbHelp,
    tbSmallClose, tbSmallMax, tbSmallMin, tbSmallNorm, tbSmallHelp, tbUser,
};
inline constexpr std::size_t kTitleButtonCount = 12;
inline constexpr std::size_t kGlowingTitleButtons = 5;

// The GLOBALINFO key of each title button's glyph.
extern const std::array<const char*, kTitleButtonCount> kTitleButtonKeys;

// The constant indexes of one density (a base of TkvSkinData, so they read as its fields).
struct TkvConstantIndexes {
    std::array<std::array<TkvControlPart, 4>, 4> Tabs{}; // [TkvSide][TkvTabPosition]
    std::array<TkvControlPart, 6> Scrolls{};             // [TkvScrollPart]
    std::array<TkvControlPart, 4> ScrollBtns{};          // [TkvSide]
    // [TkvSide]: UPDOWNBTN_<side> ("UPDOWNBTNRIGHT" without the underscore), else UPDOWNBTN,
    // else BUTTON.
    std::array<TkvControlPart, 4> UpDownBtns{};
    std::array<TkvControlPart, 4> Sliders{}; // [TkvSliderPart]
    TkvControlPart MenuItem;
    // COMBOBTN; its GlyphIndex is COMBOBOX's own GLYPHMASK, never inherited.
    TkvControlPart ComboBtn;
    std::array<TkvTrackBarPart, 2> TrackBar{}; // [TkvOrientation]
    // GLOBALINFO images, indexes into ma.
    std::array<std::int32_t, 3> CheckBox{-1, -1, -1};      // [TkvCheckGlyph] BOX*
    std::array<std::int32_t, 3> SmallCheckBox{-1, -1, -1}; // SMALL*
    std::array<std::int32_t, 2> RadioButton{-1, -1};       // RADIOUNCHECKED, RADIOCHECKED
    std::array<std::int32_t, kTitleButtonCount> TitleGlyphs{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // <button>GLOW0 .. GLOW<n-1> of the first five buttons, n = BICONCLOSEGLOW; -1 where
    // one is missing.
    std::array<std::vector<std::int32_t>, kGlowingTitleButtons> TitleGlows{};
    std::array<std::int32_t, kGlowingTitleButtons> GlowMargins{}; // <button>GLOWMARGIN, scaled
    std::int32_t GripVertical = -1;    // GRIPVERT
    std::int32_t GripHorizontal = -1; // GRIPHORZ
    std::int32_t GripRightBottom = -1; // GRIPIMAGE
};

// Fills the constant indexes of `data` from its loaded masks and sections (image indexes
// step done); `doc` is the description the density was loaded from.
void LoadConstantIndexes(TkvSkinData& data, const SkinDocument& doc, bool customPPI);

} // namespace skin_format
