#include "skin-editor/core/property_rows.h"

#include <algorithm>

#include "skin-format/scale_variants.h"
#include "skin-format/section_keys.h"

namespace skin_editor::core {

namespace {

namespace p = pages;
constexpr bool kClear = true;
constexpr bool kNoClear = false;
constexpr bool kScaled = true;
constexpr bool kPlain = false;
constexpr const char* kNotSet = "16711935"; // magenta: the editor's "not set" colour
constexpr const char* kNoImage = "N/A";
constexpr ValueRange kNone{};
constexpr ValueRange kPercent{0, 100};
constexpr ValueRange kGlowSize{0, 10};

constexpr RowExtras label{.label = true};
constexpr RowExtras alpha{.alpha = true};
constexpr RowExtras border{.chooser = Chooser::BorderImage};
constexpr RowExtras glyph{.chooser = Chooser::GlyphImage};
constexpr RowExtras texture{.chooser = Chooser::Texture};
constexpr RowExtras percent(std::string_view partner) { return {.partner = partner, .label = true}; }
constexpr RowExtras gradient(int state) { return {.chooser = Chooser::Gradient, .gradientState = state}; }

// clang-format off
constexpr auto kSectionRows = std::to_array<PropertyRow>({
    // key                  kind          default            range     clear     scaled   page              group                        caption                 control                   extras
    {"OUTERMASK",           etComboEdit,  kNoImage,          kNone,    kClear,   kScaled, p::OuterImage,    "",                          "Bevel mask:",          "ComboOuterMask",         border},
    {"BORDERSMASK",         etComboEdit,  kNoImage,          kNone,    kClear,   kScaled, p::Borders,       "",                          "Predefined image:",    "ComboMask",              border},
    {"LRGN",                etComboEdit,  kNoImage,          kNone,    kClear,   kPlain,  p::Borders,       "",                          "Effects region:",      "ComboRgn",               border},
    {"GLOW",                etGlowEdit,   kNoImage,          kNone,    kClear,   kPlain,  p::Borders,       "",                          "Glow effect images count (Png): ", "ComboSectionGlowing", {.chooser = Chooser::GlowList}},
    // The normal state block (PropsNdx0).
    {"COLOR",               etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Normal,        "",                          "Color:",               "ColorBoxBg"},
    {"GCOL",                etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Normal,        "Text glowing:",             "Color:",               "ColorBoxG"},
    {"FONTCOLOR",           etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Normal,        "",                          "Text color:",          "ColorBoxFont"},
    {"TCLEFT",              etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Normal,        "Text contour:",             "L:",                   "ColorBoxTCLeft"},
    {"TCTOP",               etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Normal,        "Text contour:",             "T:",                   "ColorBoxTCTop"},
    {"TCRIGHT",             etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Normal,        "Text contour:",             "R:",                   "ColorBoxTCRight"},
    {"TCBOTTOM",            etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Normal,        "Text contour:",             "B:",                   "ColorBoxTCBottom"},
    {"TRANSPARENCY",        etTrackBar,   "0",               kPercent, kClear,   kPlain,  p::Normal,        "",                          "Transparency:",        "TrackBarTransBG",        label},
    {"GSIZE",               etTrackBar,   "0",               kGlowSize,kClear,   kPlain,  p::Normal,        "Text glowing:",             "Size:",                "TrackBarGSize",          label},
    {"GRADIENTPERCENT",     etTrackBar,   "0",               kPercent, kClear,   kPlain,  p::Normal,        "Gradient:",                 "",                     "TrackBarGradPercent",    percent("TrackBarImgPercent")},
    {"IMAGEPERCENT",        etTrackBar,   "0",               kPercent, kClear,   kPlain,  p::Normal,        "Texture:",                  "",                     "TrackBarImgPercent",     percent("TrackBarGradPercent")},
    {"GRADIENTDATA",        etPanel,      kNoImage,          kNone,    kClear,   kPlain,  p::Normal,        "Gradient:",                 "",                     "PanelGradEdit",          gradient(0)},
    {"PATTERN",             etPanel,      kNoImage,          kNone,    kClear,   kScaled, p::Normal,        "Texture:",                  "",                     "PanelImgEdit",           texture},
    {"LIGHT0",              etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Normal,        "",                          "Lighting color:",      "ColorBoxLight0",         alpha},
    // The active state block (PropsNdx1).
    {"HOTCOLOR",            etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Active,        "",                          "Color:",               "ColorBoxHotBG"},
    {"HGCOL",               etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Active,        "Text glowing:",             "Color:",               "ColorBoxHG"},
    {"HOTFONTCOLOR",        etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Active,        "",                          "Text color:",          "ColorBoxHotFont"},
    {"HOTTCLEFT",           etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Active,        "Text contour:",             "L:",                   "ColorBoxHotTCLeft"},
    {"HOTTCTOP",            etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Active,        "Text contour:",             "T:",                   "ColorBoxHotTCTop"},
    {"HOTTCRIGHT",          etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Active,        "Text contour:",             "R:",                   "ColorBoxHotTCRight"},
    {"HOTTCBOTTOM",         etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Active,        "Text contour:",             "B:",                   "ColorBoxHotTCBottom"},
    {"HOTTRANSPARENCY",     etTrackBar,   "0",               kPercent, kClear,   kPlain,  p::Active,        "",                          "Transparency:",        "TrackBarHotTransBG",     label},
    {"HGSIZE",              etTrackBar,   "0",               kGlowSize,kClear,   kPlain,  p::Active,        "Text glowing:",             "Size:",                "TrackBarHGSize",         label},
    {"HOTGRADIENTPERCENT",  etTrackBar,   "0",               kPercent, kClear,   kPlain,  p::Active,        "Gradient:",                 "",                     "TrackBarHotGradPercent", percent("TrackBarHotImgPercent")},
    {"HOTIMAGEPERCENT",     etTrackBar,   "0",               kPercent, kClear,   kPlain,  p::Active,        "Texture:",                  "",                     "TrackBarHotImgPercent",  percent("TrackBarHotGradPercent")},
    {"HOTGRADIENTDATA",     etPanel,      kNoImage,          kNone,    kClear,   kPlain,  p::Active,        "Gradient:",                 "",                     "PanelHotGradEdit",       gradient(1)},
    {"HOTPATTERN",          etPanel,      kNoImage,          kNone,    kClear,   kScaled, p::Active,        "Texture:",                  "",                     "PanelHotImgEdit",        texture},
    {"LIGHT1",              etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Active,        "",                          "Lighting color:",      "ColorBoxLight1",         alpha},
    // The pressed state block (PropsNdx2).
    {"COLOR2",              etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Pressed,       "",                          "Color:",               "ColorBoxBG2"},
    {"GCOL2",               etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Pressed,       "Text glowing:",             "Color:",               "ColorBoxG2"},
    {"FONTCOLOR2",          etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Pressed,       "",                          "Text color:",          "ColorBoxFont2"},
    {"TCLEFT2",             etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Pressed,       "Text contour:",             "L:",                   "ColorBoxTCLeft2"},
    {"TCTOP2",              etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Pressed,       "Text contour:",             "T:",                   "ColorBoxTCTop2"},
    {"TCRIGHT2",            etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Pressed,       "Text contour:",             "R:",                   "ColorBoxTCRight2"},
    {"TCBOTTOM2",           etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Pressed,       "Text contour:",             "B:",                   "ColorBoxTCBottom2"},
    {"TRANSPARENCY2",       etTrackBar,   "0",               kPercent, kClear,   kPlain,  p::Pressed,       "",                          "Transparency:",        "TrackBarTransBG2",       label},
    {"GSIZE2",              etTrackBar,   "0",               kGlowSize,kClear,   kPlain,  p::Pressed,       "Text glowing:",             "Size:",                "TrackBarGSize2",         label},
    {"GRADIENTPERCENT2",    etTrackBar,   "0",               kPercent, kClear,   kPlain,  p::Pressed,       "Gradient:",                 "",                     "TrackBarGradPercent2",   percent("TrackBarImgPercent2")},
    {"IMAGEPERCENT2",       etTrackBar,   "0",               kPercent, kClear,   kPlain,  p::Pressed,       "Texture:",                  "",                     "TrackBarImgPercent2",    percent("TrackBarGradPercent2")},
    {"GRADIENTDATA2",       etPanel,      kNoImage,          kNone,    kClear,   kPlain,  p::Pressed,       "Gradient:",                 "",                     "PanelGradEdit2",         gradient(2)},
    {"PATTERN2",            etPanel,      kNoImage,          kNone,    kClear,   kScaled, p::Pressed,       "Texture:",                  "",                     "PanelImgEdit2",          texture},
    {"LIGHT2",              etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Pressed,       "",                          "Lighting color:",      "ColorBoxLight2",         alpha},
    // Images of the other pages.
    {"GLYPHMASK",           etComboEdit,  "",                kNone,    kClear,   kScaled, p::Glyphs,        "",                          "Glyph information:",   "ComboGlyphEdit",         glyph},
    {"IMGTOPLEFT",          etComboEdit,  "",                kNone,    kClear,   kPlain,  p::Corners,       "",                          "Top left image:",      "ComboImgTopLeft",        glyph},
    {"IMGTOPRIGHT",         etComboEdit,  "",                kNone,    kClear,   kPlain,  p::Corners,       "",                          "Top right image:",     "ComboImgTopRight",       glyph},
    {"IMGBTMLEFT",          etComboEdit,  "",                kNone,    kClear,   kPlain,  p::Corners,       "",                          "Bottom left image:",   "ComboImgBtmLeft",        glyph},
    {"IMGBTMRIGHT",         etComboEdit,  "",                kNone,    kClear,   kPlain,  p::Corners,       "",                          "Bottom right image:",  "ComboImgBtmRight",       glyph},
    {"SLIDERCHANNEL",       etComboEdit,  "",                kNone,    kClear,   kScaled, p::TrackBar,      "",                          "Slider channel mask:", "ComboChannelEdit",       border},
    {"SLIDERMASK",          etComboEdit,  "",                kNone,    kClear,   kScaled, p::TrackBar,      "",                          "Horizontal slider mask:", "ComboHorSliderEdit",  glyph},
    {"SLIDERVMASK",         etComboEdit,  "",                kNone,    kClear,   kScaled, p::TrackBar,      "",                          "Vertical slider mask:", "ComboVertSliderEdit",   glyph},
    {"TICKHORZ",            etComboEdit,  "",                kNone,    kClear,   kScaled, p::TrackBar,      "",                          "Tick horizontal:",     "ComboTickHorzEdit",      glyph},
    {"TICKVERT",            etComboEdit,  "",                kNone,    kClear,   kScaled, p::TrackBar,      "",                          "Tick vertical:",       "ComboTickVertEdit",      glyph},
    {"PROGHORZ",            etComboEdit,  "",                kNone,    kClear,   kScaled, p::TrackBar,      "",                          "Progress horizontal:", "ComboProgHorzEdit",      border},
    {"PROGVERT",            etComboEdit,  "",                kNone,    kClear,   kScaled, p::TrackBar,      "",                          "Progress vertical:",   "ComboProgVertEdit",      border},
    // The outer effect. The library reads OUTOFFS* raw; the sizes below are the editor's proposals.
    {"OUTOPACITY",          etSpinEdit,   kKeyTableDefault,  {0, 255}, kNoClear, kPlain,  p::Outer,         "",                          "Opacity",              "SpinOuterOpacity"},
    {"OUTOFFSL",            etSpinEdit,   proposal("2"),     {0, 30},  kNoClear, kPlain,  p::Outer,         "Size:",                     "Left:",                "SpinOutOffsL"},
    {"OUTOFFST",            etSpinEdit,   proposal("2"),     {0, 30},  kNoClear, kPlain,  p::Outer,         "Size:",                     "Top:",                 "SpinOutOffsT"},
    {"OUTOFFSR",            etSpinEdit,   proposal("2"),     {0, 30},  kNoClear, kPlain,  p::Outer,         "Size:",                     "Right:",               "SpinOutOffsR"},
    {"OUTOFFSB",            etSpinEdit,   proposal("4"),     {0, 30},  kNoClear, kPlain,  p::Outer,         "Size:",                     "Bottom:",              "SpinOutOffsB"},
    {"OUTCOLL",             etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::OuterPainting, "Colors",                    "Left:",                "ColorOutL"},
    {"OUTCOLR",             etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::OuterPainting, "Colors",                    "Right:",               "ColorOutR"},
    {"OUTCOLT",             etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::OuterPainting, "Colors",                    "Top:",                 "ColorOutT"},
    {"OUTCOLB",             etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::OuterPainting, "Colors",                    "Bottom:",              "ColorOutB"},
    {"OUTRADIUS",           etSpinEdit,   kKeyTableDefault,  {1, 100}, kNoClear, kPlain,  p::OuterPainting, "",                          "Radius:",              "SpinOutRadius"},
    {"OUTBLUR",             etSpinEdit,   kKeyTableDefault,  {1, 40},  kNoClear, kPlain,  p::OuterPainting, "",                          "Blur size:",           "SpinOutBlur"},
    // The section as a whole.
    {"STATES",              etSpin,       kKeyTableDefault,  {1, 4},   kNoClear, kPlain,  p::SectionList,   "",                          "States count: ",       "UpDownStates"},
    {"BORDERWIDTH",         etSpinEdit,   kKeyTableDefault,  {0, 10},  kNoClear, kPlain,  p::Borders,       "Custom border paint data:", "Width:",               "SpinEditBorderWidth"},
    {"BORDERCOLOR0",        etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Borders,       "Custom border paint data:", "Normal:",              "ColorBorder0"},
    {"BORDERCOLOR1",        etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Borders,       "Custom border paint data:", "Active:",              "ColorBorder1"},
    {"BORDERCOLOR2",        etColorBox,   kNotSet,           kNone,    kClear,   kPlain,  p::Borders,       "Custom border paint data:", "Pressed:",             "ColorBorder2"},
    {"BORDERRADIUS",        etSpinEdit,   kKeyTableDefault,  {0, 9999},kNoClear, kPlain,  p::Borders,       "Custom border paint data:", "Radius:",              "SpinEditBorderRadius"},
    {"USESTATE2",           etCheckBox,   "",                kNone,    kNoClear, kPlain,  p::Pressed,       "",                          "Use this state",       "CheckBoxUseState2"},
    {"SHIFTCLICK",          etGroupBox,   "",                kNone,    kNoClear, kPlain,  p::Borders,       "",                          "Do shift on click",    "CheckGroupShiftClick"},
});
// clang-format on

constexpr auto kScaledControls = std::to_array<std::string_view>({
    "ComboBoxChecked", "ComboBoxUnChecked", "ComboBoxGrayed", "ComboRadioChecked", "ComboRadioUnChecked",
    "ComboGripEdit", "ComboSmallChecked", "ComboSmallUnChecked", "ComboSmallGrayed", "ComboHorSliderEdit",
    "ComboVertSliderEdit", "ComboTickHorzEdit", "ComboTickVertEdit", "ComboCheck", "BtnHelpEdit", "BtnMinEdit",
    "BtnMaxEdit", "BtnCloseEdit", "BtnCloseAloneEdit", "BtnNormEdit", "BtnUserEdit", "ComboGlyphEdit",
    "BtnSIconHelp", "BtnSIconClose", "BtnSIconMin", "BtnSIconMax", "BtnSIconNorm", "ComboCloseAloneGlowing",
    "ComboCloseGlowing", "ComboNormGlowing", "ComboMinGlowing", "ComboMaxGlowing", "ComboSectionExBorder",
    "EditCaptionHeight", "EditMaxHeight", "EditCenterOffset", "EditFormOffset", "EditBorderWidth", "PanelImgEdit",
    "PanelHotImgEdit", "PanelImgEdit2", "ComboMask", "ComboOuterMask", "ComboChannelEdit", "ComboProgHorzEdit",
    "ComboProgVertEdit",
});
static_assert(kScaledControls.size() == 46);

constexpr auto kShiftClickSections = std::to_array<std::string_view>({
    "MENUITEM", "SCROLLSLIDERV", "SCROLLSLIDERH", "SCROLLBTNLEFT", "SCROLLBTNTOP", "SCROLLBTNRIGHT",
    "SCROLLBTNBOTTOM", "COLHEADER", "TOOLBUTTON", "COMBOBTN", "COMBONOEDIT", "UPDOWNBTN", "BUTTON", "BUTTON_BIG",
    "BUTTON_HUGE", "SPEEDBUTTON", "SPEEDBUTTON_SMALL", "WEBBUTTON", "MENUBTN", "TB_BTN", "TB_MENUBTN", "BARTITLE",
    "TABTOP", "RIBBONTAB", "TABBOTTOM", "TABLEFT", "TABRIGHT", "TABLEFTFIRST", "TABTOPFIRST", "TABRIGHTFIRST",
    "TABBOTTOMFIRST", "TABLEFTLAST", "TABTOPLAST", "TABRIGHTLAST", "TABBOTTOMLAST", "TABLEFTMIDDLE",
    "TABTOPMIDDLE", "TABRIGHTMIDDLE", "TABBOTTOMMIDDLE", "COLHEADERA", "COLHEADERL", "COLHEADERR",
});

} // namespace

std::span<const PropertyRow> sectionRows() { return kSectionRows; }

std::span<const std::string_view> ScaledControls() { return kScaledControls; }

bool isScaledControl(std::string_view control) {
    return std::find(kScaledControls.begin(), kScaledControls.end(), control) != kScaledControls.end();
}

std::string_view scaleSuffix(int scaleMode) {
    if (scaleMode < 0 || scaleMode >= int(skin_format::kScaleDensities.size()))
        return {};
    return skin_format::kScaleDensities[std::size_t(scaleMode)].suffix;
}

int scaleModePpi(int scaleMode) {
    if (scaleMode < 0 || scaleMode >= int(skin_format::kScaleDensities.size()))
        return 96;
    return skin_format::kScaleDensities[std::size_t(scaleMode)].ppi;
}

std::string rowDefault(const PropertyRow& row) {
    if (row.def.origin != DefaultOrigin::KeyTable)
        return std::string(row.def.text);
    const skin_format::SectionKey* key = skin_format::findSectionKey(row.key);
    return key ? std::to_string(key->defaultValue) : std::string();
}

skin_format::TkvImgType chooserImageKind(Chooser chooser) {
    using skin_format::TkvImgType;
    switch (chooser) {
    case Chooser::Texture: return TkvImgType::itisaTexture;
    case Chooser::GlyphImage: return TkvImgType::itisaGlyph;
    case Chooser::ExtBorder:
    case Chooser::GlowList: return TkvImgType::itisaGlow;
    case Chooser::TitleGlowList: return TkvImgType::itisaPngGlyph;
    default: return TkvImgType::itisaBorder;
    }
}

std::span<const std::string_view> shiftClickSections() { return kShiftClickSections; }

} // namespace skin_editor::core
