#pragma once
// The property table: one entry per editable key, bound to its editor by index, and the
// four moves of a value between the skin document and its editor (load, store, clear,
// show). The editors and the window are reached through PropertyView, so the rules run
// without a screen.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "skin-editor/core/property_rows.h"
#include "skin-format/gradients.h"
#include "skin-format/skin_document.h"

namespace skin_editor::core {

// ReadInherited: the key, else the same key up the PARENTCLASS chain (a chain that comes
// back to a section already visited ends there); a value "?" counts as absent.
std::string ReadInherited(const skin_format::SkinDocument& doc, std::string_view section, std::string_view key,
                          std::string_view fallback);
// ReadIntInherited: the same with integers; a value -1 or one that is not a number counts as
// absent.
int ReadIntInherited(const skin_format::SkinDocument& doc, std::string_view section, std::string_view key,
                     int fallback);

// The section along the PARENTCLASS chain whose own value ReadInherited takes; empty when
// no section has it.
std::string sectionHoldingKey(const skin_format::SkinDocument& doc, std::string_view section, std::string_view key);

// What a texture panel shows instead of its image: "Click for choosing" without a value, the
// file's path followed by " doesn`t found" for a named file missing from `skinDir`; nothing
// when the image can be drawn.
std::optional<std::string> texturePanelText(std::string_view value, const std::filesystem::path& skinDir);

// One entry of the property table.
struct TssProperty {
    std::string Name;  // the key, with the scale suffix on scaled rows while ScaleMode > 0
    std::string Value; // as last loaded, stored or chosen
    std::string DefValue;
    bool Reserved1 = false; // the editor has a value label
    int Reserved2 = 0;      // the partner slider's entry, 0 none
    bool IsGlobal = false;
    bool Changed = false;
    int ID = 0;
    std::string_view Editor; // the editor's control name
    bool ClearBtn = false;
    TEditorType EditorType = etEdit;
    skin_format::TsGradArray* Data = nullptr; // gradient rows: their state's gradient
    const PropertyRow* Row = nullptr;          // null for entry 0
};

// What an editor holds, in the form its kind uses.
struct EditorContent {
    std::string text;            // text fields, spinners
    int number = 0;              // sliders, counters, radio and drop-down indexes
    std::optional<bool> checked; // check boxes (none: grey), group boxes
    std::uint32_t colour = 0;    // colour boxes: 0xAABBGGRR with alpha, else 0x00BBGGRR
};

// Value rules, as plain functions of text.
// The number in `text`, or `fallback`'s when it is not one.
int numberOr(std::string_view text, std::string_view fallback);
// A spinner's text: clamped into its range when it has one; "." as decimal separator.
// Nothing for a lone "-" being typed.
std::optional<std::string> spinnerValue(std::string_view text, ValueRange range, bool decimal);
// The colour a box selects for `text` (system colours resolved, -1 and text that is no
// colour reading as `fallback`), and the Value it gives.
struct ColourReading {
    std::uint32_t selected = 0;
    std::string value;
};
ColourReading readColourValue(std::string_view text, bool alpha, std::string_view fallback);
std::string colourValueText(std::uint32_t selected, bool alpha);
// "" for grey, else "0" or "1".
std::string checkText(std::optional<bool> checked);
// A percent slider released between 46 and 54 sits at 50.
int snapPercent(int position, int maximum);
// The partner's new position when the two would sum over 100; nothing otherwise.
std::optional<int> partnerPosition(int position, int partner);
// The value label's text: percent sliders show "%".
std::string labelText(const TssProperty& p);

// The outer effect controls for an OUTERMODE value.
struct OuterModeControls {
    int radio = 2;            // "None", "Common lowered", "Common shadow", "Custom"
    bool fourColours = false; // "4 Colors" (else "1 Color")
    bool predefinedPage = false; // "Predefined image" shown, else "Painting data"
    bool subPagesEnabled = false;
    bool opacityEnabled = false; // "Opacity" and the four sizes
    bool sideColoursEnabled = false; // the top, right and bottom colours
};
OuterModeControls outerModeControls(int mode);
// The OUTERMODE written for a choice of the four radio buttons and "1 Color"/"4 Colors".
int outerModeValue(int radio, bool fourColours);

// "Set for all buttons sections": SHIFTCLICK into each listed section the document has;
// returns how many were written.
int setShiftClickForButtons(skin_format::SkinDocument& doc, bool on);

// What the table needs from the window and its editors.
class PropertyView {
public:
    virtual ~PropertyView() = default;
    virtual skin_format::SkinDocument* document() = 0;
    virtual std::string currentSection() = 0;
    virtual int& state() = 0; // bit 0: editors are being filled
    virtual void setSkinChanged() = 0;
    virtual void updateSection(bool checkErrors, bool touchPreviewManager) = 0;

    virtual EditorContent content(const TssProperty& p) = 0;
    // Puts `c` into the editor (without change events).
    virtual void show(const TssProperty& p, const EditorContent& c) = 0;
    virtual void showLabel(const TssProperty& p, const std::string& text) = 0;
    virtual void enableClear(const TssProperty& p, bool enabled) = 0;
    // A panel's value changed: repaint it; `groupEnabled` for the sliders of its group.
    virtual void panelChanged(const TssProperty& p, bool groupEnabled) = 0;
    // The states counter was stored: the state pages follow `position`.
    virtual void statesStored(int /*position*/) {}
    // The controls of the pressed state page, but "Use this state" and the clear buttons.
    virtual void enablePressedPage(bool /*enabled*/) {}
};

// The table and its operations; entry 0 is empty so that index 0 means no property.
class PropertyTable {
public:
    explicit PropertyTable(PropertyView& view);
    PropertyTable(const PropertyTable&) = delete;
    PropertyTable& operator=(const PropertyTable&) = delete;

    int ScaleMode = 0;
    int PropsNdx0 = 0, PropsNdx1 = 0, PropsNdx2 = 0;

    // Empties the table, adds entry 0, then `rows` (the section rows by default).
    void GeneratePropArray(std::span<const PropertyRow> rows = sectionRows());
    int AddProperty(const PropertyRow& row);

    int size() const { return int(m_props.size()); }
    bool valid(int i) const { return i >= 1 && i < size(); }
    TssProperty& operator[](int i) { return m_props[std::size_t(i)]; }
    const TssProperty& operator[](int i) const { return m_props[std::size_t(i)]; }
    // The entry of a control, 0 when none.
    int indexOf(std::string_view control) const;
    const skin_format::TsGradArray& gradient(int state) const { return (*m_gradients)[std::size_t(state)]; }

    void LoadProperty(int i);
    void StoreProperty(int i, bool OnlyIfChanged);
    void ClearProperty(int i);
    void ShowProperty(int i);
    // A colour tried in a box's picker, written at once; the changed flag only when it
    // differs from the colour the picker started with.
    void StoreColorProperty(int i, std::uint32_t colour, std::uint32_t startColour);
    // The picker was cancelled: the key is put back as it was before the first try.
    void RestoreColorProperty(int i, const std::optional<std::string>& before, std::uint32_t startColour);

    // Loads every row that is not skin-wide, with State bit 0 set.
    void loadSectionRows();
    // Loads every skin-wide row, in table order, with State bit 0 set.
    void loadGlobalRows();
    // After a change of ScaleMode: the table rebuilt and its scaled rows loaded again.
    void rebuildForScale(int scaleMode, std::span<const PropertyRow> rows = sectionRows());

    // The pressed state.
    void CopyState2();
    void UpdateState2(bool aActive);

    // Results of the choosers, applied as their rows need.
    // True when the value was taken (the caller re-reads the section for BORDERSMASK).
    bool applyChosenImage(int i, const std::optional<std::string>& result, const std::string& editorText);
    // 1 OK with `text`, 0 Clear, 2 Cancel.
    void applyGradientResult(int i, int result, const std::string& text);
    void applyGlowCount(int i, std::optional<int> count);

    // The section the row's key is in.
    std::string sectionOf(const TssProperty& p) const;

private:
    EditorContent contentOf(const TssProperty& p) const;
    void parseGradient(TssProperty& p);
    bool gradientGroupEnabled(const TssProperty& p) const;
    void writeKey(const std::string& section, const TssProperty& p);

    PropertyView& m_view;
    std::vector<TssProperty> m_props;
    std::unique_ptr<std::array<skin_format::TsGradArray, 3>> m_gradients;
};

} // namespace skin_editor::core
