#pragma once
// The property table's rows as data: one line per editable key with its editor kind,
// default, range, clear button, scaling, page, group, caption and control name. The pages
// are built from these rows and the load/store/clear rules read them.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "skin-format/mask_values.h"
#include "skin-format/scale_variants.h"

namespace skin_editor::core {

enum TEditorType {
    etComboEdit,
    etColorBox,
    etSpinEdit,
    etCheckBox,
    etEdit,
    etRadioGroupBox,
    etGlyph,
    etTrackBar,
    etPanel,
    etGlowEdit,
    etSpin,
    etGroupBox,
    etComboBox,
};
inline constexpr int kEditorTypeCount = 13;

// What the "..." button or a click on the editor opens.
enum class Chooser : std::uint8_t {
    None,
    BorderImage,   // the region selector with itisaBorder
    GlyphImage,    // itisaGlyph
    Texture,       // itisaTexture, only while the panel is enabled
    ExtBorder,     // itisaGlow: the extended form border
    Gradient,      // the gradient builder
    GlowList,      // the glow image list, itisaGlow
    TitleGlowList, // the glow image list of a title button, itisaPngGlyph
    FileName,      // a file dialog; the field keeps the file's name alone
};

// Where a row's default comes from.
enum class DefaultOrigin : std::uint8_t {
    Written,   // the text in the row: equal to the library's default, or a "not set" marker
    KeyTable,  // the library's default from the section key table (skin_format::kSectionKeys)
    Proposal,  // the editor's own proposal where the library has none (raw keys)
};

struct RowDefault {
    constexpr RowDefault() = default;
    constexpr RowDefault(const char* written) : text(written) {}
    constexpr RowDefault(std::string_view t, DefaultOrigin o) : text(t), origin(o) {}
    std::string_view text;
    DefaultOrigin origin = DefaultOrigin::Written;
};
inline constexpr RowDefault kKeyTableDefault{{}, DefaultOrigin::KeyTable};
constexpr RowDefault proposal(const char* text) { return {text, DefaultOrigin::Proposal}; }

// The editor's limits; both 0: none.
struct ValueRange {
    int min = 0;
    int max = 0;
    constexpr bool any() const { return min != 0 || max != 0; }
};

struct RowExtras {
    std::string_view partner = {}; // the other percent slider of the same state (control name)
    Chooser chooser = Chooser::None;
    int gradientState = -1;       // gradient panels: the state whose gradient array they edit
    bool alpha = false;           // colour box with opacity
    bool label = false;           // a value label beside the editor
    bool greyState = false;       // check box with a third state meaning "absent"
    bool decimal = false;         // spinner of a number with fraction
    std::string_view items = {};  // radio group and drop-down items, "|"-separated
    bool memo = false;            // a text of several lines
    bool storeOnLeave = false;    // stored when the user leaves the editor, not on each change
    std::string_view fileFilter = {}; // file name fields: the dialog's filter ("Name|*.a;*.b")
    std::string_view hint = {};
    // A cell of a grid group: line and column from 1 (the group's headers take line and
    // column 0); 0: a line of its own.
    int cellLine = 0;
    int cellColumn = 0;
};

struct PropertyRow {
    std::string_view key;
    TEditorType kind;
    RowDefault def;
    ValueRange range;
    bool clear;
    bool scaled;
    std::string_view page;
    std::string_view group;   // group box inside the page; empty: the page itself
    std::string_view caption; // label before the editor (the group box's own title for etGroupBox)
    std::string_view control; // the editor's objectName
    RowExtras extras = {};
    bool isGlobal = false;
};

// Pages of the section rows (tab captions; sub-pages of "Outer effect" by their own).
namespace pages {
inline constexpr std::string_view Borders = "Borders";
inline constexpr std::string_view Normal = "Normal state";
inline constexpr std::string_view Active = "Active/Hot";
inline constexpr std::string_view Pressed = "Active 2/Pressed";
inline constexpr std::string_view Outer = "Outer effect";
inline constexpr std::string_view OuterImage = "Predefined image";
inline constexpr std::string_view OuterPainting = "Painting data";
inline constexpr std::string_view Glyphs = "Glyphs";
inline constexpr std::string_view TrackBar = "TrackBar data";
inline constexpr std::string_view Corners = "Corners Images";
inline constexpr std::string_view SectionList = "Sections"; // below the section tree
} // namespace pages

// The skin-wide pages: the eight vertical tabs and the sub-pages the rows are on.
namespace global_pages {
inline constexpr std::string_view GeneralInfo = "General info";
inline constexpr std::string_view CommonColors = "Common colors";
inline constexpr std::string_view EditColors = "Special edit colors";
inline constexpr std::string_view ButtonColors = "Common buttons colors";
inline constexpr std::string_view MainIcons = "Main icons ";
inline constexpr std::string_view TitleOptions = "Title options";
inline constexpr std::string_view SmallIcons = "Small icons";
inline constexpr std::string_view SkinGlyphs = "Skin glyphs"; // the tab "Glyphs"
inline constexpr std::string_view ExtBorders = "Ext. borders";
inline constexpr std::string_view ExtImage = "Ext. borders: Predefined image";
inline constexpr std::string_view ExtShadow = "Calculated form shadow";
inline constexpr std::string_view Shadow = "Common Shadow effect";
inline constexpr std::string_view ShadowImage = "Shadow: Predefined image";
inline constexpr std::string_view ShadowCalculated = "Shadow: Calculated shadow";
inline constexpr std::string_view Low = "Common Low effect";
inline constexpr std::string_view LowImage = "Low: Predefined image";
inline constexpr std::string_view LowCalculated = "Low: Calculated shadow";
inline constexpr std::string_view Additional = "Additional";
} // namespace global_pages

// The skin-wide rows (keys of GLOBALINFO), in table order.
std::span<const PropertyRow> globalRows();
// The skin-wide rows followed by the section rows: the whole table of the window.
std::span<const PropertyRow> allRows();

// The rows of the selected section, in table order; the three state blocks are
// consecutive, fourteen rows each, in the same order.
std::span<const PropertyRow> sectionRows();
// The first row of each state block within sectionRows().
inline constexpr std::array<std::string_view, 3> kStateBlockFirstKeys = {"COLOR", "HOTCOLOR", "COLOR2"};
inline constexpr std::size_t kStateBlockSize = 14;

// The editors whose keys take the scale suffix, in the editor's order (skin-wide ones too).
std::span<const std::string_view> ScaledControls();
bool isScaledControl(std::string_view control);

// "" "*125" "*150" "*200" for ScaleMode 0..3; empty outside.
std::string_view scaleSuffix(int scaleMode);
// The density (pixels per inch) of ScaleMode 0..3.
int scaleModePpi(int scaleMode);

// The row's DefValue: the written text, or the library's default for KeyTable rows.
std::string rowDefault(const PropertyRow& row);

// The image kind a chooser hands to the region selector.
skin_format::TkvImgType chooserImageKind(Chooser chooser);

using skin_format::GlowKeyName;

// The sections "Set for all buttons sections" writes SHIFTCLICK into, when present.
std::span<const std::string_view> shiftClickSections();

} // namespace skin_editor::core
