/*
 * Holds the editor's two constant tables of property rows, one for the keys of a selected section
 * and one for the skin-wide keys; each row ties a key to its control kind, default, range, clear
 * and scaled flags, page, group, caption, control name and extras. The global rows are flagged
 * isGlobal at compile time, and both tables are joined, global rows first, into the table allRows
 * returns. The lookups are plain: a linear search of the scaled control names, index checks into
 * the scale density table, and a row's default taken from its own text or from the section key
 * table.
 */
#include "skin-editor/core/property_rows.h"

#include <algorithm>

#include "skin-format/scale_variants.h"
#include "skin-format/section_keys.h"

namespace skin_editor::core {

namespace {

namespace p = pages;
// Named values for the clear and scaled columns, so that every row reads column by column instead
// of as a run of bare true and false.
constexpr bool kClear = true;
constexpr bool kNoClear = false;
// kScaled marks the rows whose control is also listed in kScaledControls below; kPlain marks all
// others.
constexpr bool kScaled = true;
constexpr bool kPlain = false;
// The default column holds text, so this colour is kept as its decimal number; colour rows of both
// tables with no colour of their own start from it.
constexpr const char* kNotSet = "16711935"; // magenta: the editor's "not set" colour
// The default of the mask, region, glow, gradient and texture rows and of the skin glyph rows,
// while the glyph information, corner image and track bar image rows and the title icons start
// from an empty text instead.
constexpr const char* kNoImage = "N/A";
// The range of rows that set no bounds of their own; kPercent bounds the transparency, gradient
// and texture percentage bars, and kGlowSize bounds the text glowing size bars of all three
// states.
constexpr ValueRange kNone{};
constexpr ValueRange kPercent{0, 100};
constexpr ValueRange kGlowSize{0, 10};

// Shared extras, each setting one RowExtras field by designated initialiser and leaving the rest
// at their defaults. label is used by the transparency and glow size bars of the three states,
// alpha by the lighting colours and by the global light and window shadow colours.
constexpr RowExtras label{.label = true};
constexpr RowExtras alpha{.alpha = true};
// Pick the image chooser a row opens; chooserImageKind below turns each chooser into the image
// kind. border serves the masks, the effects region and the channel and progress images, glyph the
// glyph information, corner, slider and tick images, texture the three pattern panels.
constexpr RowExtras border{.chooser = Chooser::BorderImage};
constexpr RowExtras glyph{.chooser = Chooser::GlyphImage};
constexpr RowExtras texture{.chooser = Chooser::Texture};
// The gradient and texture percentage bars of one state name each other as partner, for example
// TrackBarGradPercent with TrackBarImgPercent, and also set label. The initialiser lists partner
// before label, as designated initialisers must follow the order in which the fields are declared.
constexpr RowExtras percent(std::string_view partner) { return {.partner = partner, .label = true}; }
// The gradient panels of the normal, active and pressed blocks pass 0, 1 and 2, the same order as
// the three state blocks of the table.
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

namespace g = global_pages;
// The default of the eight button colour rows whose cell also sets alpha (the Color1 and Color2
// rows of each state).
constexpr const char* kNoneAlpha = "4294902015"; // 0xFFFF00FF: "not set" with opacity
// The same extras as glyph, under the name used by the skin glyph rows of the global table.
constexpr RowExtras glyphButton{.chooser = Chooser::GlyphImage};
// storeOnLeave alone; AUTHOR uses it, while DESCRIPTION and VERSION set storeOnLeave together with
// their other fields.
constexpr RowExtras leave{.storeOnLeave = true};
constexpr RowExtras cell(int line, int column, bool withAlpha = false) {
    return {.alpha = withAlpha, .cellLine = line, .cellColumn = column};
}
// Title buttons two to a line.
constexpr RowExtras glyphCell(int k) {
    return {.chooser = Chooser::GlyphImage, .cellLine = k / 2 + 1, .cellColumn = k % 2 + 1};
}

// Takes the array by value, sets isGlobal on each row of that copy and returns it, so every global
// row carries the flag at compile time without a column of its own.
template <std::size_t N>
constexpr std::array<PropertyRow, N> markGlobal(std::array<PropertyRow, N> rows) {
    for (PropertyRow& row : rows)
        row.isGlobal = true;
    return rows;
}

// clang-format off
constexpr auto kGlobalRows = markGlobal(std::to_array<PropertyRow>({
    // key                       kind             default       range       clear     scaled   page                group                                 caption                 control                      extras
    {"DESCRIPTION",              etEdit,          "",           kNone,      kNoClear, kPlain,  g::GeneralInfo,     "",                                   "Description",          "MemoDesc",                  {.memo = true, .storeOnLeave = true}},
    {"VERSION",                  etSpinEdit,      "0",          kNone,      kNoClear, kPlain,  g::GeneralInfo,     "",                                   "KV version",           "EditVersion",               {.decimal = true, .storeOnLeave = true, .hint = "Supported version of the Kelvane package.\r\nUsed for a compatibility checking."}},
    {"AUTHOR",                   etEdit,          "",           kNone,      kNoClear, kPlain,  g::GeneralInfo,     "",                                   "Author",               "EditAuthor",                leave},
    {"PREVIEW",                  etEdit,          "",           kNone,      kNoClear, kPlain,  g::GeneralInfo,     "",                                   "Preview image",        "FilenamePreview",           {.chooser = Chooser::FileName, .fileFilter = "Portable network graphics|*.png"}},
    // Palette.
    {"COLOR",                    etColorBox,      kNotSet,      kNone,      kClear,   kPlain,  g::CommonColors,    "",                                   "Main color",           "ColorDefault"},
    {"BORDERCOLOR",              etColorBox,      kNotSet,      kNone,      kClear,   kPlain,  g::CommonColors,    "",                                   "Borders",              "BorderColorDefault"},
    {"TCLEFT",                   etColorBox,      kNotSet,      kNone,      kClear,   kPlain,  g::CommonColors,    "",                                   "FX labels",            "FXColorDefault"},
    {"FONTCOLOR",                etColorBox,      kNotSet,      kNone,      kClear,   kPlain,  g::CommonColors,    "",                                   "Labels",               "FontColorDefault"},
    {"TCBOTTOM",                 etColorBox,      kNotSet,      kNone,      kClear,   kPlain,  g::CommonColors,    "",                                   "WebLabel norm",        "ColorWebNormal"},
    {"TCTOP",                    etColorBox,      kNotSet,      kNone,      kClear,   kPlain,  g::CommonColors,    "",                                   "WebLabel active",      "ColorWebActive"},
    {"DEFLIGHT",                 etColorBox,      kNotSet,      kNone,      kClear,   kPlain,  g::CommonColors,    "",                                   "Common light",         "ColorDefLight",             alpha},
    {"COLORTONERED",             etColorBox,      "10395391",   kNone,      kClear,   kPlain,  g::CommonColors,    "Color tones for buttons",            "",                     "ColorToneRed",              cell(1, 1)},
    {"COLORTONEREDACTIVE",       etColorBox,      kNotSet,      kNone,      kClear,   kPlain,  g::CommonColors,    "Color tones for buttons",            "",                     "ColorToneRedActive",        cell(1, 2)},
    {"COLORTONEREDTEXT",         etColorBox,      "180",        kNone,      kClear,   kPlain,  g::CommonColors,    "Color tones for buttons",            "",                     "ColorToneRedText",          cell(1, 3)},
    {"COLORTONEREDTEXTACTIVE",   etColorBox,      kNotSet,      kNone,      kClear,   kPlain,  g::CommonColors,    "Color tones for buttons",            "",                     "ColorToneRedTextActive",    cell(1, 4)},
    {"COLORTONEGREEN",           etColorBox,      "8114328",    kNone,      kClear,   kPlain,  g::CommonColors,    "Color tones for buttons",            "",                     "ColorToneGreen",            cell(2, 1)},
    {"COLORTONEGREENACTIVE",     etColorBox,      kNotSet,      kNone,      kClear,   kPlain,  g::CommonColors,    "Color tones for buttons",            "",                     "ColorToneGreenActive",      cell(2, 2)},
    {"COLORTONEGREENTEXT",       etColorBox,      "2655514",    kNone,      kClear,   kPlain,  g::CommonColors,    "Color tones for buttons",            "",                     "ColorToneGreenText",        cell(2, 3)},
    {"COLORTONEGREENTEXTACTIVE", etColorBox,      kNotSet,      kNone,      kClear,   kPlain,  g::CommonColors,    "Color tones for buttons",            "",                     "ColorToneGreenTextActive",  cell(2, 4)},
    {"COLORTONEBLUE",            etColorBox,      "16772553",   kNone,      kClear,   kPlain,  g::CommonColors,    "Color tones for buttons",            "",                     "ColorToneBlue",             cell(3, 1)},
    {"COLORTONEBLUEACTIVE",      etColorBox,      kNotSet,      kNone,      kClear,   kPlain,  g::CommonColors,    "Color tones for buttons",            "",                     "ColorToneBlueActive",       cell(3, 2)},
    {"COLORTONEBLUETEXT",        etColorBox,      "11432960",   kNone,      kClear,   kPlain,  g::CommonColors,    "Color tones for buttons",            "",                     "ColorToneBlueText",         cell(3, 3)},
    {"COLORTONEBLUETEXTActive",  etColorBox,      kNotSet,      kNone,      kClear,   kPlain,  g::CommonColors,    "Color tones for buttons",            "",                     "ColorToneBlueTextActive",   cell(3, 4)},
    {"EDITTEXT_ALERT",           etColorBox,      "108",        kNone,      kClear,   kPlain,  g::EditColors,      "Special edit colors",                "Alert",                "ColorEditAlert",            cell(1, 1)},
    {"EDITTEXT_WARN",            etColorBox,      "19532",      kNone,      kClear,   kPlain,  g::EditColors,      "Special edit colors",                "Warning",              "ColorEditWarning",          cell(1, 2)},
    {"EDITTEXT_OK",              etColorBox,      "4210688",    kNone,      kClear,   kPlain,  g::EditColors,      "Special edit colors",                "OK",                   "ColorEditOk",               cell(1, 3)},
    {"EDITBG_ALERT",             etColorBox,      "14211327",   kNone,      kClear,   kPlain,  g::EditColors,      "Special edit colors",                "Alert",                "ColorEditBGAlert",          cell(2, 1)},
    {"EDITBG_WARN",              etColorBox,      "9568251",    kNone,      kClear,   kPlain,  g::EditColors,      "Special edit colors",                "Warning",              "ColorEditBGWarning",        cell(2, 2)},
    {"EDITBG_OK",                etColorBox,      "11468760",   kNone,      kClear,   kPlain,  g::EditColors,      "Special edit colors",                "OK",                   "ColorEditBGOk",             cell(2, 3)},
    {"EDITBG_EVEN",              etColorBox,      kNotSet,      kNone,      kClear,   kPlain,  g::EditColors,      "Special edit colors",                "Even row",             "ColorEditBGEven",           cell(3, 1)},
    {"EDITBG_ODD",               etColorBox,      kNotSet,      kNone,      kClear,   kPlain,  g::EditColors,      "Special edit colors",                "Odd row",              "ColorEditBGOdd",            cell(3, 2)},
    {"GRIDLINE",                 etColorBox,      kNotSet,      kNone,      kClear,   kPlain,  g::EditColors,      "Special edit colors",                "Line color",           "ColorEditGridLine",         cell(3, 3)},
    {"BTNCOLOR1NORMAL",          etColorBox,      kNoneAlpha,   kNone,      kClear,   kPlain,  g::ButtonColors,    "Common buttons colors",              "",                     "ColorEditColor1Normal",     cell(1, 1, true)},
    {"BTNCOLOR2NORMAL",          etColorBox,      kNoneAlpha,   kNone,      kClear,   kPlain,  g::ButtonColors,    "Common buttons colors",              "",                     "ColorEditColor2Normal",     cell(1, 2, true)},
    {"BTNBORDERNORMAL",          etColorBox,      kNotSet,      kNone,      kClear,   kPlain,  g::ButtonColors,    "Common buttons colors",              "",                     "ColorEditBorderNormal",     cell(1, 3)},
    {"BTNFONTNORMAL",            etColorBox,      kNotSet,      kNone,      kClear,   kPlain,  g::ButtonColors,    "Common buttons colors",              "",                     "ColorEditFontNormal",       cell(1, 4)},
    {"BTNCOLOR1ACTIVE",          etColorBox,      kNoneAlpha,   kNone,      kClear,   kPlain,  g::ButtonColors,    "Common buttons colors",              "",                     "ColorEditColor1Active",     cell(2, 1, true)},
    {"BTNCOLOR2ACTIVE",          etColorBox,      kNoneAlpha,   kNone,      kClear,   kPlain,  g::ButtonColors,    "Common buttons colors",              "",                     "ColorEditColor2Active",     cell(2, 2, true)},
    {"BTNBORDERACTIVE",          etColorBox,      kNotSet,      kNone,      kClear,   kPlain,  g::ButtonColors,    "Common buttons colors",              "",                     "ColorEditBorderActive",     cell(2, 3)},
    {"BTNFONTACTIVE",            etColorBox,      kNotSet,      kNone,      kClear,   kPlain,  g::ButtonColors,    "Common buttons colors",              "",                     "ColorEditFontActive",       cell(2, 4)},
    {"BTNCOLOR1PRESSED",         etColorBox,      kNoneAlpha,   kNone,      kClear,   kPlain,  g::ButtonColors,    "Common buttons colors",              "",                     "ColorEditColor1Pressed",    cell(3, 1, true)},
    {"BTNCOLOR2PRESSED",         etColorBox,      kNoneAlpha,   kNone,      kClear,   kPlain,  g::ButtonColors,    "Common buttons colors",              "",                     "ColorEditColor2Pressed",    cell(3, 2, true)},
    {"BTNBORDERPRESSED",         etColorBox,      kNotSet,      kNone,      kClear,   kPlain,  g::ButtonColors,    "Common buttons colors",              "",                     "ColorEditBorderPressed",    cell(3, 3)},
    {"BTNFONTPRESSED",           etColorBox,      kNotSet,      kNone,      kClear,   kPlain,  g::ButtonColors,    "Common buttons colors",              "",                     "ColorEditFontPressed",      cell(3, 4)},
    // Form title bar. The title icons' default is empty while an absent key loads as "N/A".
    {"BICONHELP",                etGlyph,         "",           kNone,      kClear,   kScaled, g::MainIcons,       "Title buttons",                      "Help",                 "BtnHelpEdit",               glyphCell(0)},
    {"BICONMIN",                 etGlyph,         "",           kNone,      kClear,   kScaled, g::MainIcons,       "Title buttons",                      "Min",                  "BtnMinEdit",                glyphCell(1)},
    {"BICONNORM",                etGlyph,         "",           kNone,      kClear,   kScaled, g::MainIcons,       "Title buttons",                      "Normal",               "BtnNormEdit",               glyphCell(2)},
    {"BICONMAX",                 etGlyph,         "",           kNone,      kClear,   kScaled, g::MainIcons,       "Title buttons",                      "Max",                  "BtnMaxEdit",                glyphCell(3)},
    {"BICONCLOSE",               etGlyph,         "",           kNone,      kClear,   kScaled, g::MainIcons,       "Title buttons",                      "Close",                "BtnCloseEdit",              glyphCell(4)},
    {"BICLOSEALONE",             etGlyph,         "",           kNone,      kClear,   kScaled, g::MainIcons,       "Title buttons",                      "Close alone",          "BtnCloseAloneEdit",         glyphCell(5)},
    {"TITLEBUTTON",              etGlyph,         "",           kNone,      kClear,   kScaled, g::MainIcons,       "Title buttons",                      "User",                 "BtnUserEdit",               glyphCell(6)},
    {"BISPACE",                  etSpinEdit,      "0",          kNone,      kNoClear, kPlain,  g::MainIcons,       "",                                   "Space between buttons","SpinBISpacing"},
    {"BIVALIGN",                 etCheckBox,      "",           kNone,      kNoClear, kPlain,  g::MainIcons,       "",                                   "Buttons are aligned to top", "CheckBoxBIAlign"},
    {"BICONCLOSEGLOW",           etGlowEdit,      kNoImage,     kNone,      kClear,   kScaled, g::MainIcons,       "Icons with glowing effect (PNG):",   "Close button: ",       "ComboCloseGlowing",         {.chooser = Chooser::TitleGlowList}},
    {"BICONMAXGLOW",             etGlowEdit,      kNoImage,     kNone,      kClear,   kScaled, g::MainIcons,       "Icons with glowing effect (PNG):",   "Maximize: ",           "ComboMaxGlowing",           {.chooser = Chooser::TitleGlowList}},
    {"BICONMINGLOW",             etGlowEdit,      kNoImage,     kNone,      kClear,   kScaled, g::MainIcons,       "Icons with glowing effect (PNG):",   "Minimize: ",           "ComboMinGlowing",           {.chooser = Chooser::TitleGlowList}},
    {"BICONNORMGLOW",            etGlowEdit,      kNoImage,     kNone,      kClear,   kScaled, g::MainIcons,       "Icons with glowing effect (PNG):",   "Normalize: ",          "ComboNormGlowing",          {.chooser = Chooser::TitleGlowList}},
    {"BICLOSEALONEGLOW",         etGlowEdit,      kNoImage,     kNone,      kClear,   kScaled, g::MainIcons,       "Icons with glowing effect (PNG):",   "Close alone: ",        "ComboCloseAloneGlowing",    {.chooser = Chooser::TitleGlowList}},
    {"BIKEEPHUE",                etRadioGroupBox, "",           kNone,      kNoClear, kPlain,  g::TitleOptions,    "",                                   "HUE is unchanged for:","RadioUnchangedHUE",         {.items = "None|All title icons|\"Close\" button only"}},
    {"BILEFT",                   etSpinEdit,      "0",          kNone,      kNoClear, kPlain,  g::TitleOptions,    "Title content offset",               "Left",                 "SpinBILeft"},
    {"BIRIGHT",                  etSpinEdit,      "0",          kNone,      kNoClear, kPlain,  g::TitleOptions,    "Title content offset",               "Right",                "SpinBIRight"},
    {"BITOP",                    etSpinEdit,      "0",          kNone,      kNoClear, kPlain,  g::TitleOptions,    "Title content offset",               "Top",                  "SpinBITop"},
    {"SICONHELP",                etGlyph,         "",           kNone,      kClear,   kScaled, g::SmallIcons,      "Small title buttons",                "Help",                 "BtnSIconHelp",              glyphCell(0)},
    {"SICONMIN",                 etGlyph,         "",           kNone,      kClear,   kScaled, g::SmallIcons,      "Small title buttons",                "Min",                  "BtnSIconMin",               glyphCell(1)},
    {"SICONNORM",                etGlyph,         "",           kNone,      kClear,   kScaled, g::SmallIcons,      "Small title buttons",                "Normal",               "BtnSIconNorm",              glyphCell(2)},
    {"SICONMAX",                 etGlyph,         "",           kNone,      kClear,   kScaled, g::SmallIcons,      "Small title buttons",                "Max",                  "BtnSIconMax",               glyphCell(3)},
    {"SICONCLOSE",               etGlyph,         "",           kNone,      kClear,   kScaled, g::SmallIcons,      "Small title buttons",                "Close",                "BtnSIconClose",             glyphCell(4)},
    // Glyphs.
    {"BOXCHECKED",               etGlyph,         kNoImage,     kNone,      kClear,   kScaled, g::SkinGlyphs,      "CheckBox",                           "Checked",              "ComboBoxChecked",           glyphButton},
    {"BOXUNCHECKED",             etGlyph,         kNoImage,     kNone,      kClear,   kScaled, g::SkinGlyphs,      "CheckBox",                           "Unchecked",            "ComboBoxUnChecked",         glyphButton},
    {"BOXGRAYED",                etGlyph,         kNoImage,     kNone,      kClear,   kScaled, g::SkinGlyphs,      "CheckBox",                           "Grayed",               "ComboBoxGrayed",            glyphButton},
    {"RADIOCHECKED",             etGlyph,         kNoImage,     kNone,      kClear,   kScaled, g::SkinGlyphs,      "RadioButton",                        "Checked",              "ComboRadioChecked",         glyphButton},
    {"RADIOUNCHECKED",           etGlyph,         kNoImage,     kNone,      kClear,   kScaled, g::SkinGlyphs,      "RadioButton",                        "Unchecked",            "ComboRadioUnChecked",       glyphButton},
    {"SMALLCHECKED",             etGlyph,         kNoImage,     kNone,      kClear,   kScaled, g::SkinGlyphs,      "Small checkbox",                     "Checked",              "ComboSmallChecked",         glyphButton},
    {"SMALLUNCHECKED",           etGlyph,         kNoImage,     kNone,      kClear,   kScaled, g::SkinGlyphs,      "Small checkbox",                     "Unchecked",            "ComboSmallUnChecked",       glyphButton},
    {"SMALLGRAYED",              etGlyph,         kNoImage,     kNone,      kClear,   kScaled, g::SkinGlyphs,      "Small checkbox",                     "Grayed",               "ComboSmallGrayed",          glyphButton},
    {"CHECK",                    etGlyph,         kNoImage,     kNone,      kClear,   kScaled, g::SkinGlyphs,      "Miscellaneous",                      "Checked menu",         "ComboCheck",                glyphButton},
    {"GRIPIMAGE",                etGlyph,         kNoImage,     kNone,      kClear,   kScaled, g::SkinGlyphs,      "Miscellaneous",                      "Grip",                 "ComboGripEdit",             glyphButton},
    {"GRIPHORZ",                 etGlyph,         kNoImage,     kNone,      kClear,   kPlain,  g::SkinGlyphs,      "Miscellaneous",                      "Grip horz",            "ComboGripHorzEdit",         glyphButton},
    {"GRIPVERT",                 etGlyph,         kNoImage,     kNone,      kClear,   kPlain,  g::SkinGlyphs,      "Miscellaneous",                      "Grip vert",            "ComboGripVertEdit",         glyphButton},
    // Extended borders and the calculated window shadow.
    {"EXBORDER",                 etComboEdit,     kNoImage,     kNone,      kClear,   kScaled, g::ExtImage,        "",                                   "Image (Png): ",        "ComboSectionExBorder",      {.chooser = Chooser::ExtBorder}},
    {"ALIGNOFFSET",              etSpinEdit,      "0",          kNone,      kNoClear, kPlain,  g::ExtImage,        "Form aligning offset",               "Left:",                "EditShadowOffsetLeft"},
    {"ALIGNOFFSETT",             etSpinEdit,      "0",          kNone,      kNoClear, kPlain,  g::ExtImage,        "Form aligning offset",               "Top:",                 "EditShadowOffsetTop"},
    {"ALIGNOFFSETR",             etSpinEdit,      "0",          kNone,      kNoClear, kPlain,  g::ExtImage,        "Form aligning offset",               "Right:",               "EditShadowOffsetRight"},
    {"ALIGNOFFSETB",             etSpinEdit,      "0",          kNone,      kNoClear, kPlain,  g::ExtImage,        "Form aligning offset",               "Bottom:",              "EditShadowOffsetBottom"},
    {"BORDERWIDTH",              etSpinEdit,      "4",          {0, 9999},  kClear,   kScaled, g::ExtImage,        "",                                   "Border width:",        "EditBorderWidth"},
    {"FORMOFFSET",               etSpinEdit,      "10",         {0, 9999},  kClear,   kScaled, g::ExtImage,        "",                                   "Content offset:",      "EditFormOffset"},
    {"CENTEROFFSET",             etSpinEdit,      "0",          kNone,      kClear,   kScaled, g::ExtImage,        "",                                   "Title center offset:", "EditCenterOffset"},
    {"AEROBLUR",                 etCheckBox,      "",           kNone,      kNoClear, kPlain,  g::ExtImage,        "",                                   "Allow Aero bluring\r\n (black pixels of borders are not blured)", "CheckBoxBlurred"},
    {"BORDERMODE",               etRadioGroupBox, "",           kNone,      kNoClear, kPlain,  g::ExtImage,        "",                                   "Border mode",          "RadioBorderMode",           {.items = "Add to existing (like a shadow)|Replace existing borders"}},
    {"WSHRAD",                   etSpinEdit,      "17",         {4, 60},    kNoClear, kPlain,  g::ExtShadow,       "",                                   "Radius:",              "EditWndShadowRadius"},
    {"WSHSIZE",                  etSpinEdit,      "13",         {4, 60},    kNoClear, kPlain,  g::ExtShadow,       "",                                   "Size:",                "EditWndShadowSize"},
    {"WSHOFFS",                  etSpinEdit,      "2",          {0, 10},    kNoClear, kPlain,  g::ExtShadow,       "",                                   "Vertical offset:",     "EditWndShadowOffset"},
    {"WSHCOLN",                  etColorBox,      "1140850688", kNone,      kClear,   kPlain,  g::ExtShadow,       "Colors",                             "Normal:",              "ColorWndShadowColorN",      alpha},
    {"WSHCOLA",                  etColorBox,      "2566914048", kNone,      kClear,   kPlain,  g::ExtShadow,       "Colors",                             "Active:",              "ColorWndShadowColorA",      alpha},
    {"TITLEHEIGHT",              etSpinEdit,      "30",         {0, 9999},  kClear,   kScaled, g::ExtBorders,      "Title height",                       "Normal:",              "EditCaptionHeight"},
    {"MAXHEIGHT",                etSpinEdit,      "0",          {0, 9999},  kClear,   kScaled, g::ExtBorders,      "Title height",                       "Maximized:",           "EditMaxHeight"},
    // The common outer effects.
    {"SH_OPACITY",               etSpinEdit,      "60",         {0, 255},   kNoClear, kPlain,  g::Shadow,          "",                                   "Opacity:",             "SpinShadowOpacity"},
    {"SH_OFFSETL",               etSpinEdit,      "3",          {0, 20},    kNoClear, kPlain,  g::Shadow,          "Shadow size",                        "Left:",                "SpinShadowOffsetLeft"},
    {"SH_OFFSETT",               etSpinEdit,      "2",          {0, 20},    kNoClear, kPlain,  g::Shadow,          "Shadow size",                        "Top:",                 "SpinShadowOffsetTop"},
    {"SH_OFFSETR",               etSpinEdit,      "3",          {0, 20},    kNoClear, kPlain,  g::Shadow,          "Shadow size",                        "Right:",               "SpinShadowOffsetRight"},
    {"SH_OFFSETB",               etSpinEdit,      "5",          {0, 20},    kNoClear, kPlain,  g::Shadow,          "Shadow size",                        "Bottom:",              "SpinShadowOffsetBottom"},
    {"SH_MASK",                  etComboEdit,     kNoImage,     kNone,      kClear,   kPlain,  g::ShadowImage,     "",                                   "Shadow mask: ",        "ComboShadowMask",           border},
    {"SH_COLORL",                etColorBox,      "0",          kNone,      kClear,   kPlain,  g::ShadowCalculated,"",                                   "Color:",               "ColorShadowOE"},
    {"SH_RADIUS_OE",             etSpinEdit,      "9",          {1, 40},    kNoClear, kPlain,  g::ShadowCalculated,"",                                   "Radius:",              "SpinShadowRadiusOE"},
    {"SH_BLUR_OE",               etSpinEdit,      "5",          {1, 40},    kNoClear, kPlain,  g::ShadowCalculated,"",                                   "Blur size:",           "SpinShadowBlurOE"},
    {"LO_OPACITY",               etSpinEdit,      "200",        {0, 255},   kNoClear, kPlain,  g::Low,             "",                                   "Opacity:",             "SpinLoweredOpacity"},
    {"LO_OFFSETL",               etSpinEdit,      "2",          {0, 20},    kNoClear, kPlain,  g::Low,             "Shadow size",                        "Left:",                "SpinLoweredOffsetLeft"},
    {"LO_OFFSETT",               etSpinEdit,      "2",          {0, 20},    kNoClear, kPlain,  g::Low,             "Shadow size",                        "Top:",                 "SpinLoweredOffsetTop"},
    {"LO_OFFSETR",               etSpinEdit,      "2",          {0, 20},    kNoClear, kPlain,  g::Low,             "Shadow size",                        "Right:",               "SpinLoweredOffsetRight"},
    {"LO_OFFSETB",               etSpinEdit,      "4",          {0, 20},    kNoClear, kPlain,  g::Low,             "Shadow size",                        "Bottom:",              "SpinLoweredOffsetBottom"},
    {"LO_MASK",                  etComboEdit,     kNoImage,     kNone,      kClear,   kPlain,  g::LowImage,        "",                                   "Shadow mask: ",        "ComboLoweredMask",          border},
    {"LO_COLORL",                etColorBox,      "16777215",   kNone,      kClear,   kPlain,  g::LowCalculated,   "",                                   "Left:",                "ColorLoweredLeft"},
    {"LO_COLORT",                etColorBox,      "0",          kNone,      kClear,   kPlain,  g::LowCalculated,   "",                                   "Top:",                 "ColorLoweredTop"},
    {"LO_COLORR",                etColorBox,      "16777215",   kNone,      kClear,   kPlain,  g::LowCalculated,   "",                                   "Right:",               "ColorLoweredRight"},
    {"LO_COLORB",                etColorBox,      "16777215",   kNone,      kClear,   kPlain,  g::LowCalculated,   "",                                   "Bottom:",              "ColorLoweredBottom"},
    {"LO_RADIUS_OE",             etSpinEdit,      "9",          {1, 40},    kNoClear, kPlain,  g::LowCalculated,   "",                                   "Radius:",              "SpinLoweredRadiusOE"},
    {"LO_BLUR_OE",               etSpinEdit,      "5",          {1, 40},    kNoClear, kPlain,  g::LowCalculated,   "",                                   "Blur size:",           "SpinLoweredBlurOE"},
    // Additional.
    {"SHADOW1COLOR",             etColorBox,      kNotSet,      kNone,      kClear,   kPlain,  g::Additional,      "LabelFX shadow",                     "Color:",               "ColorShadow1"},
    {"SHADOW1OFFSET",            etSpinEdit,      "0",          {-10, 10},  kNoClear, kPlain,  g::Additional,      "LabelFX shadow",                     "Offset:",              "SpinShadow1Offset"},
    {"SHADOW1BLUR",              etSpinEdit,      "-1",         {0, 10},    kNoClear, kPlain,  g::Additional,      "LabelFX shadow",                     "Blur count:",          "SpinShadow1Blur"},
    {"BRIGHTMIN",                etSpinEdit,      "-50",        {-255, 0},  kNoClear, kPlain,  g::Additional,      "Brightness of skin",                 "Min: ",                "EditBrightMin"},
    {"BRIGHTMAX",                etSpinEdit,      "50",         {0, 255},   kNoClear, kPlain,  g::Additional,      "Brightness of skin",                 "Max: ",                "EditBrightMax"},
    {"COMBOMARGIN",              etSpinEdit,      "2",          {0, 4},     kClear,   kPlain,  g::Additional,      "Margins",                            "ComboBox button:",     "EditComboMargin"},
    {"SLIDERMARGIN",             etSpinEdit,      "1",          {0, 4},     kClear,   kPlain,  g::Additional,      "Margins",                            "TsSlider thumb:",      "EditSliderMargin"},
    {"ARROWSTYLE",               etComboBox,      "0",          kNone,      kNoClear, kPlain,  g::Additional,      "",                                   "Arrows style:",        "ComboArrowStyle",           {.items = "0|1|2|3|4"}},
    {"SCROLLSWIDTH",             etSpinEdit,      "-1",         {-1, 64},   kNoClear, kPlain,  g::Additional,      "Scrolls",                            "Bar width:",           "SpinScrollsWidth"},
    {"THUMBWIDTH",               etSpinEdit,      "0",          {0, 16},    kNoClear, kPlain,  g::Additional,      "Scrolls",                            "Thumb width:",         "SpinThumbWidth"},
    {"SCROLLSARROWS",            etCheckBox,      "",           kNone,      kNoClear, kPlain,  g::Additional,      "Scrolls",                            "Show arrows",          "CheckBoxArrows",            {.greyState = true}},
}));
// clang-format on

template <std::size_t A, std::size_t B>
constexpr std::array<PropertyRow, A + B> joined(const std::array<PropertyRow, A>& a, const std::array<PropertyRow, B>& b) {
    // The rows of a keep places 0 to A - 1 and those of b follow from A on; out is
    // value-initialised first, so every element holds a value before the loops overwrite it in a
    // constant expression.
    std::array<PropertyRow, A + B> out{};
    // The next free slot; after both loops it equals A + B.
    std::size_t at = 0;
    for (const PropertyRow& row : a)
        out[at++] = row;
    for (const PropertyRow& row : b)
        out[at++] = row;
    return out;
}

// The control names isScaledControl looks up. The list names the control of each row marked
// kScaled in the two tables, 13 section rows and 33 global ones, and no other control; table and
// list are kept in step only by hand, and the static_assert below checks just the count. GRIPHORZ
// and GRIPVERT, for example, are kPlain and absent here.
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
// Fails the build when a name is added or removed without this count changing with it; a name
// swapped for another passes.
static_assert(kScaledControls.size() == 46);

// Section names, in the upper case the tables use, that shiftClickSections returns as they stand;
// nothing here looks a name up in this list.
constexpr auto kShiftClickSections = std::to_array<std::string_view>({
    "MENUITEM", "SCROLLSLIDERV", "SCROLLSLIDERH", "SCROLLBTNLEFT", "SCROLLBTNTOP", "SCROLLBTNRIGHT",
    "SCROLLBTNBOTTOM", "COLHEADER", "TOOLBUTTON", "COMBOBTN", "COMBONOEDIT", "UPDOWNBTN", "BUTTON", "BUTTON_BIG",
    "BUTTON_HUGE", "SPEEDBUTTON", "SPEEDBUTTON_SMALL", "WEBBUTTON", "MENUBTN", "TB_BTN", "TB_MENUBTN", "BARTITLE",
    "TABTOP", "RIBBONTAB", "TABBOTTOM", "TABLEFT", "TABRIGHT", "TABLEFTFIRST", "TABTOPFIRST", "TABRIGHTFIRST",
    "TABBOTTOMFIRST", "TABLEFTLAST", "TABTOPLAST", "TABRIGHTLAST", "TABBOTTOMLAST", "TABLEFTMIDDLE",
    "TABTOPMIDDLE", "TABRIGHTMIDDLE", "TABBOTTOMMIDDLE", "COLHEADERA", "COLHEADERL", "COLHEADERR",
});

// Global rows first, then section rows. Keys such as COLOR, FONTCOLOR, TCLEFT and BORDERWIDTH
// appear in both tables, so a search of allRows by key alone meets the global row first; the
// isGlobal flag or the page tells the two apart.
constexpr auto kAllRows = joined(kGlobalRows, kSectionRows);

} // namespace

// Each span views a namespace-scope constant array, so it stays valid for the whole run of the
// program.
std::span<const PropertyRow> sectionRows() { return kSectionRows; }
std::span<const PropertyRow> globalRows() { return kGlobalRows; }
std::span<const PropertyRow> allRows() { return kAllRows; }

// The same 46 names that isScaledControl searches, in their listed order.
std::span<const std::string_view> ScaledControls() { return kScaledControls; }

// A linear search matching the control name exactly, letter case included: "PanelImgEdit" is
// found, "panelimgedit" is not.
bool isScaledControl(std::string_view control) {
    return std::find(kScaledControls.begin(), kScaledControls.end(), control) != kScaledControls.end();
}

// A mode outside the density table, such as -1 or the table's size, gives an empty view; otherwise
// the suffix stored at that index.
std::string_view scaleSuffix(int scaleMode) {
    if (scaleMode < 0 || scaleMode >= int(skin_format::kScaleDensities.size()))
        return {};
    return skin_format::kScaleDensities[std::size_t(scaleMode)].suffix;
}

// Out-of-range modes fall back to 96; a valid mode returns the ppi stored at its index of the same
// table scaleSuffix reads.
int scaleModePpi(int scaleMode) {
    if (scaleMode < 0 || scaleMode >= int(skin_format::kScaleDensities.size()))
        return 96;
    return skin_format::kScaleDensities[std::size_t(scaleMode)].ppi;
}

// A default whose origin is not the key table is returned as its own text, such as "0" for
// TRANSPARENCY. A key-table default looks row.key up among the section keys and prints its number
// with std::to_string; a key not found there gives an empty text.
std::string rowDefault(const PropertyRow& row) {
    if (row.def.origin != DefaultOrigin::KeyTable)
        return std::string(row.def.text);
    const skin_format::SectionKey* key = skin_format::findSectionKey(row.key);
    return key ? std::to_string(key->defaultValue) : std::string();
}

// ExtBorder shares itisaGlow with GlowList, and TitleGlowList alone gives itisaPngGlyph.
// BorderImage and every chooser not listed, FileName and Gradient among them, fall through to
// itisaBorder.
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

// The section names of kShiftClickSections, in their listed order.
std::span<const std::string_view> shiftClickSections() { return kShiftClickSections; }

} // namespace skin_editor::core
