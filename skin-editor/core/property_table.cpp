/*
 * Keeps one TssProperty per table row and moves values between the skin document, those entries
 * and the editors shown by the PropertyView. GeneratePropArray builds the entries from PropertyRow
 * spans, with entry 0 left empty so that index 0 means "no property". LoadProperty reads a key
 * through the section's inheritance chain, normalises it by editor kind into Value and shows it.
 * StoreProperty reads the editor back, writes the key inside an EditStep and then refreshes the
 * section. The runFlags Opening and Updating flags and bit 0 of the view's state (set by
 * FillingScope while editors are filled) decide when stores are skipped and when the refresh after
 * a store is held back.
 */
#include "skin-editor/core/property_table.h"

#include <algorithm>
#include <set>

#include "skin-editor/core/global_options.h"
#include "skin-editor/core/edit_history.h"
#include "skin-editor/core/run_values.h"
#include "skin-format/inheritance.h"
#include "skin-format/mask_values.h"
#include "skin-format/skin_files.h"
#include "skin-format/skin_values.h"
#include "skin-format/system_colours.h"

namespace skin_editor::core {

namespace {

// Marker for "no image": it is the fallback for image, glow and panel keys, and ClearProperty
// writes it for panels so they stop inheriting.
constexpr std::string_view kNoImage = "N/A";

// Only the exact texts "1" and "TRUE" count as true; "true" or "yes" read as false.
bool isTrue(std::string_view text) { return text == "1" || text == "TRUE"; }

// The signed parse is tried first; only alpha colours may fall back to the unsigned 32-bit
// reading.
std::optional<std::int64_t> colourNumber(std::string_view text, bool alpha) {
    if (auto n = skin_format::parseInteger(text))
        return *n;
    // Alpha colours are written unsigned, above the signed range.
    if (alpha)
        if (auto u = skin_format::parseIntegerLow32(text))
            return std::int64_t(*u);
    return std::nullopt;
}

// A range of {0,0} lets the value through unchanged; with {0,100}, 130 becomes 100 and -5 becomes
// 0.
int clampTo(int value, ValueRange range) { return range.any() ? std::clamp(value, range.min, range.max) : value; }

// Scoped State bit 0.
class FillingScope {
public:
    // Remembers whether bit 0 was already set, so a nested scope leaves the bit set for the outer
    // scope when it ends.
    explicit FillingScope(int& state) : m_state(state), m_was(state & 1) { m_state |= 1; }
    ~FillingScope() {
        if (!m_was)
            m_state &= ~1;
    }
    FillingScope(const FillingScope&) = delete;
    FillingScope& operator=(const FillingScope&) = delete;

private:
    int& m_state;
    int m_was;
};

} // namespace

// ---------------------------------------------------------------------------- reading

std::string ReadInherited(const skin_format::SkinDocument& doc, std::string_view section, std::string_view key,
                          std::string_view fallback) {
    // The library's reading: "?" counts as absent and looping chains stop.
    return skin_format::ReadInheritedString(doc, section, key, fallback);
}

// Climbs the parent chain until a section holds an integer other than -1; text that is not a
// number also counts as absent. The visited set ends looping chains, and fallback is returned when
// no section in the chain has a value.
int ReadIntInherited(const skin_format::SkinDocument& doc, std::string_view section, std::string_view key,
                     int fallback) {
    std::set<std::string, std::less<>> visited;
    std::string current(section);
    while (visited.insert(current).second) {
        if (const std::optional<std::string> text = doc.value(current, key))
            if (const std::optional<std::int32_t> n = skin_format::parseInteger(*text); n && *n != -1)
                return *n;
        const std::optional<std::string> parent = skin_format::parentClassOf(doc, current);
        if (!parent)
            break;
        current = *parent;
    }
    return fallback;
}

// Gives the first section in the chain whose value is present and not "?", or an empty string when
// no section has one or the chain loops back on itself.
std::string sectionHoldingKey(const skin_format::SkinDocument& doc, std::string_view section, std::string_view key) {
    std::set<std::string, std::less<>> visited;
    std::string current(section);
    while (visited.insert(current).second) {
        if (const std::optional<std::string> text = doc.value(current, key); text && *text != "?")
            return current;
        const std::optional<std::string> parent = skin_format::parentClassOf(doc, current);
        if (!parent)
            break;
        current = *parent;
    }
    return {};
}

// Returns the caption for the texture panel, or nullopt when the panel can show the image because
// the named file is found in the skin folder.
std::optional<std::string> texturePanelText(std::string_view value, const std::filesystem::path& skinDir) {
    if (value.empty() || value == kNoImage)
        return "Click for choosing";
    const std::string file = skin_format::parseMaskValue(value).FileName;
    if (!file.empty() && !skin_format::findSkinFile(skinDir, file))
        return (skinDir / file).string() + " doesn`t found";
    return std::nullopt;
}

// ---------------------------------------------------------------------------- value rules

int numberOr(std::string_view text, std::string_view fallback) {
    if (auto n = skin_format::parseInteger(text))
        return *n;
    return skin_format::parseInteger(fallback).value_or(0);
}

// Normalises spinner text. For example, with range 0..5 the decimal text "7,5" becomes "5" and
// "1,5" becomes "1.5"; with range 0..100 the integer text "130" becomes "100". Text that is not a
// number is returned as it stands.
std::optional<std::string> spinnerValue(std::string_view text, ValueRange range, bool decimal) {
    // A lone minus sign is the start of a negative number, so nothing is stored yet.
    if (text == "-")
        return std::nullopt;
    std::string value(text);
    if (decimal) {
        std::replace(value.begin(), value.end(), ',', '.');
        if (auto n = skin_format::parseVersionNumber(value); n && range.any() && (*n > range.max || *n < range.min))
            return std::to_string(std::clamp(int(*n), range.min, range.max));
        return value;
    }
    if (auto n = skin_format::parseInteger(value); n && range.any())
        return std::to_string(clampTo(*n, range));
    return value;
}

// Returns the colour to select and the text to keep. If the text is missing, unreadable or not
// set, the fallback is used; if the fallback fails too, the colour is transparent.
ColourReading readColourValue(std::string_view text, bool alpha, std::string_view fallback) {
    std::optional<std::int64_t> v = colourNumber(text, alpha);
    // Not set and text that is no colour show the row's default.
    if (!v || *v == skin_format::kColourNotSet) {
        text = fallback;
        v = colourNumber(fallback, alpha);
        if (!v || *v == skin_format::kColourNotSet)
            v = skin_format::kColourTransparent;
    }
    ColourReading r;
    // Negative numbers are system colour constants.
    if (*v < 0) {
        // A system colour constant becomes its RGB, without opacity.
        r.selected = std::uint32_t(skin_format::resolveColour(std::int32_t(*v))) & 0xFFFFFFu;
        r.value = std::to_string(r.selected);
    } else if (alpha && *v > 0xFFFFFF) {
        r.selected = std::uint32_t(*v);
        r.value = std::string(text);
    } else {
        r.selected = std::uint32_t(*v) & (alpha ? 0xFFFFFFFFu : 0xFFFFFFu);
        r.value = std::to_string(r.selected);
    }
    return r;
}

// Without alpha the top byte is dropped: 0x80FF0000 is written as 16711680.
std::string colourValueText(std::uint32_t selected, bool alpha) {
    return std::to_string(alpha ? selected : (selected & 0xFFFFFFu));
}

// The grey state gives an empty text, which writeKey turns into removing the key.
std::string checkText(std::optional<bool> checked) {
    if (!checked)
        return {};
    return *checked ? "1" : "0";
}

// Only sliders with maximum 100 snap: any position from 46 to 54 becomes 50, and 55 stays 55.
int snapPercent(int position, int maximum) {
    return maximum == 100 && position >= 46 && position <= 54 ? 50 : position;
}

// The two partner sliders may add up to at most 100. At 70 with the partner at 40, the partner
// moves to 30; with the partner at 20, it stays (nullopt).
std::optional<int> partnerPosition(int position, int partner) {
    if (100 - position < partner)
        return 100 - position;
    return std::nullopt;
}

// Sliders with maximum 100 show a percent sign, e.g. "35%".
std::string labelText(const TssProperty& p) {
    if (p.EditorType == etTrackBar && p.Row && p.Row->range.max == 100)
        return p.Value + "%";
    return p.Value;
}

// Modes 0..2 select their own radio button, and every other mode, negative ones included, selects
// radio 3. Mode 4 gives radio 3 with four colours, the predefined page and enabled sub-pages; mode
// -1 gives radio 3 with sub-pages and opacity disabled.
OuterModeControls outerModeControls(int mode) {
    OuterModeControls c;
    c.radio = mode >= 0 && mode <= 2 ? mode : 3;
    c.fourColours = mode == 4;
    c.predefinedPage = c.radio == 3;
    c.subPagesEnabled = mode > 2;
    c.opacityEnabled = mode > 0;
    c.sideColoursEnabled = c.fourColours;
    return c;
}

// Reverses outerModeControls: radio 3 gives 4 with four colours, otherwise 3.
int outerModeValue(int radio, bool fourColours) {
    if (radio >= 0 && radio <= 2)
        return radio;
    return fourColours ? 4 : 3;
}

// Writes all sections in one undo step, skips the sections the skin lacks and returns how many
// were written.
int setShiftClickForButtons(skin_format::SkinDocument& doc, bool on) {
    EditStep step(doc, "Shift on click for all buttons sections");
    int written = 0;
    for (std::string_view section : shiftClickSections())
        if (doc.hasSection(section)) {
            doc.setValue(section, "SHIFTCLICK", on ? "1" : "0");
            ++written;
        }
    return written;
}

// ---------------------------------------------------------------------------- the table

PropertyTable::PropertyTable(PropertyView& view)
    : m_view(view), m_gradients(std::make_unique<std::array<skin_format::TsGradArray, 3>>()) {
    // Starts with only the empty entry 0; rows are added by a later GeneratePropArray.
    GeneratePropArray({});
}

// Each entry keeps a pointer to its row, so the storage behind rows must outlive the table.
void PropertyTable::GeneratePropArray(std::span<const PropertyRow> rows) {
    m_props.clear();
    m_props.emplace_back(); // entry 0: no property
    PropsNdx0 = PropsNdx1 = PropsNdx2 = 0;
    for (const PropertyRow& row : rows) {
        const int i = AddProperty(row);
        // PropsNdx0..2 hold the index of the first row of each state block; section rows only.
        for (std::size_t s = 0; s < kStateBlockFirstKeys.size(); ++s)
            if (!row.isGlobal && row.key == kStateBlockFirstKeys[s])
                (s == 0 ? PropsNdx0 : s == 1 ? PropsNdx1 : PropsNdx2) = i;
    }
    // Partners are looked up after every row is added, because a partner may come later in the
    // table; an unknown name leaves 0.
    for (TssProperty& p : m_props)
        if (p.Row && !p.Row->extras.partner.empty())
            p.Reserved2 = indexOf(p.Row->extras.partner);
}

// Adds one entry and returns its index, which equals its ID. With ScaleMode 2 a scaled control's
// key gets "*150" appended, so it reads and writes the scaled key.
int PropertyTable::AddProperty(const PropertyRow& row) {
    TssProperty p;
    p.Name = std::string(row.key);
    if (ScaleMode > 0 && isScaledControl(row.control))
        p.Name += scaleSuffix(ScaleMode);
    p.DefValue = rowDefault(row);
    p.Reserved1 = row.extras.label;
    p.IsGlobal = row.isGlobal;
    p.ID = size();
    p.Editor = row.control;
    p.ClearBtn = row.clear;
    p.EditorType = row.kind;
    // Gradient panels of states 0..2 point into the shared array of that state; CopyState2 copies
    // the contents between these arrays.
    if (row.extras.gradientState >= 0 && row.extras.gradientState < 3)
        p.Data = &(*m_gradients)[std::size_t(row.extras.gradientState)];
    p.Row = &row;
    m_props.push_back(std::move(p));
    return size() - 1;
}

// Linear search by control name; 0 when no editor matches.
int PropertyTable::indexOf(std::string_view control) const {
    for (int i = 1; i < size(); ++i)
        if (m_props[std::size_t(i)].Editor == control)
            return i;
    return 0;
}

std::string PropertyTable::sectionOf(const TssProperty& p) const {
    // Sliders and panels belong to the selected section whatever their row says.
    if (p.IsGlobal && p.EditorType != etTrackBar && p.EditorType != etPanel)
        return "GLOBALINFO";
    return m_view.currentSection();
}

// Turns Value into what the editor displays. An empty check box shows grey only when the row
// allows a third state, and numeric editors fall back to the default when Value is not a number.
EditorContent PropertyTable::contentOf(const TssProperty& p) const {
    EditorContent c;
    c.text = p.Value;
    const RowExtras extras = p.Row ? p.Row->extras : RowExtras{};
    switch (p.EditorType) {
    case etColorBox: c.colour = readColourValue(p.Value, extras.alpha, p.DefValue).selected; break;
    case etCheckBox:
        if (p.Value.empty())
            c.checked = extras.greyState ? std::nullopt : std::optional<bool>(false);
        else
            c.checked = isTrue(p.Value);
        break;
    case etGroupBox: c.checked = isTrue(p.Value); break;
    case etGlyph: c.checked = !p.Value.empty() && p.Value != kNoImage; break; // drawn sunken while set
    default: c.number = numberOr(p.Value, p.DefValue); break;
    }
    return c;
}

// "N/A" empties the array; any other text is parsed as a gradient.
void PropertyTable::parseGradient(TssProperty& p) {
    if (!p.Data)
        return;
    *p.Data = p.Value == kNoImage ? skin_format::TsGradArray{} : skin_format::ParseGradientString(p.Value);
}

// Enabled when there is no array, it is empty, or its first point's mode has no
// kGradAnyBlendsOpacity bit.
bool PropertyTable::gradientGroupEnabled(const TssProperty& p) const {
    return !p.Data || p.Data->empty() || !(p.Data->front().Mode & skin_format::kGradAnyBlendsOpacity);
}

// An empty value removes the key, so the section inherits it again.
void PropertyTable::writeKey(const std::string& section, const TssProperty& p) {
    skin_format::SkinDocument* doc = m_view.document();
    if (p.Value.empty())
        doc->removeKey(section, p.Name);
    else
        doc->setValue(section, p.Name, p.Value);
}

// Reads with inheritance, normalises the value by editor kind, then updates the editor, its label
// and its clear button.
void PropertyTable::LoadProperty(int i) {
    const skin_format::SkinDocument* doc = m_view.document();
    if (!valid(i) || !doc)
        return;
    TssProperty& p = (*this)[i];
    const RowExtras extras = p.Row->extras;
    const std::string section = sectionOf(p);
    auto read = [&](std::string_view fallback) { return ReadInherited(*doc, section, p.Name, fallback); };
    switch (p.EditorType) {
    case etComboEdit:
    case etGlowEdit:
    case etGlyph: p.Value = read(kNoImage); break;
    case etColorBox: p.Value = readColourValue(read(p.DefValue), extras.alpha, p.DefValue).value; break;
    case etSpinEdit: {
        const std::string v = read(p.DefValue);
        const bool number = extras.decimal ? skin_format::parseVersionNumber(v).has_value()
                                           : skin_format::parseInteger(v).has_value();
        // Text that does not parse as a number shows the row's default instead.
        p.Value = number ? *spinnerValue(v, {}, extras.decimal) : p.DefValue;
        break;
    }
    case etCheckBox: {
        // With the third state the fallback stays empty, so an absent key is told apart from an
        // unchecked one.
        const std::string v = read(extras.greyState ? "" : "0");
        p.Value = v.empty() ? (extras.greyState ? "" : "0") : (isTrue(v) ? "1" : "0");
        break;
    }
    case etEdit: p.Value = read(""); break;
    case etRadioGroupBox: p.Value = std::to_string(numberOr(read("0"), "0")); break;
    case etGroupBox: p.Value = isTrue(read("0")) ? "1" : "0"; break;
    case etTrackBar:
    case etSpin:
        // Sliders fall back to "0" when the whole chain lacks the key, spinners to the default;
        // both are then clamped to the row's range.
        p.Value = std::to_string(clampTo(numberOr(read(p.EditorType == etTrackBar ? "0" : p.DefValue), p.DefValue),
                                         p.Row->range));
        break;
    case etPanel:
        p.Value = read(kNoImage);
        parseGradient(p);
        break;
    case etComboBox: p.Value = std::to_string(numberOr(read(p.DefValue), p.DefValue)); break;
    }
    m_view.show(p, contentOf(p));
    if (p.EditorType == etPanel)
        m_view.panelChanged(p, gradientGroupEnabled(p));
    if (p.Reserved1)
        m_view.showLabel(p, labelText(p));
    // An empty panel counts as unchanged, so its clear button stays off.
    m_view.enableClear(p, p.Value != p.DefValue && !(p.EditorType == etPanel && p.Value.empty()));
}

// Does nothing while the skin is opening or another store or clear is running. With OnlyIfChanged
// the editors are still updated, but the key is written only when Value differs from the value
// before.
void PropertyTable::StoreProperty(int i, bool OnlyIfChanged) {
    RunFlags& flags = runFlags();
    skin_format::SkinDocument* doc = m_view.document();
    if (flags.Opening || flags.Updating || !doc || !valid(i))
        return;
    TssProperty& p = (*this)[i];
    const std::string section = sectionOf(p);
    if (section.empty())
        return;
    // Keeps Updating set for the rest of the store; stores, clears and shows started from the
    // view's calls below return early.
    FlagScope updating(flags.Updating);
    // The partner slider's write and this one are one step; a run of stores of the key, one.
    // It ends before the refresh, which may save the skin.
    std::optional<EditStep> step(std::in_place, *doc, keyStepName(section, p.Name),
                                 skin_format::keyMergeId(section, p.Name));
    const std::string old = p.Value;
    const RowExtras extras = p.Row->extras;
    const EditorContent c = m_view.content(p);
    bool refresh = true;
    switch (p.EditorType) {
    case etComboEdit: p.Value = c.text; break;
    case etEdit:
        // A memo's lines share one INI line; file name fields keep the name alone.
        p.Value = extras.memo                          ? oneLine(c.text)
                  : extras.chooser == Chooser::FileName ? imageFileName(c.text)
                                                        : c.text;
        if (p.Value != c.text)
            m_view.show(p, contentOf(p));
        break;
    case etColorBox: p.Value = colourValueText(c.colour, extras.alpha); break;
    case etSpinEdit: {
        const std::optional<std::string> v = spinnerValue(c.text, p.Row->range, extras.decimal);
        if (!v)
            return; // a minus sign being typed
        p.Value = *v;
        // A spinner whose text was cleared while its number stays non-zero is written without
        // refreshing the section.
        if (c.text.empty() && c.number != 0)
            refresh = false;
        if (*v != c.text)
            m_view.show(p, contentOf(p));
        break;
    }
    case etCheckBox: p.Value = checkText(c.checked); break;
    case etRadioGroupBox:
    case etComboBox: p.Value = std::to_string(c.number); break;
    case etGroupBox: p.Value = c.checked.value_or(false) ? "1" : "0"; break;
    case etSpin:
        p.Value = std::to_string(c.number);
        m_view.statesStored(c.number);
        break;
    // Glyph and glow values are set by the caller before the store; here the editor is only
    // redrawn.
    case etGlyph: m_view.show(p, contentOf(p)); break; // Value was set by the caller
    case etTrackBar: {
        const int position = snapPercent(c.number, p.Row->range.max);
        p.Value = std::to_string(position);
        if (position != c.number)
            m_view.show(p, contentOf(p));
        // The partner's key is written inside this store's step, so undo restores both sliders
        // together.
        if (valid(p.Reserved2)) {
            TssProperty& partner = (*this)[p.Reserved2];
            if (const std::optional<int> moved = partnerPosition(position, m_view.content(partner).number)) {
                partner.Value = std::to_string(*moved);
                m_view.show(partner, contentOf(partner));
                if (partner.Reserved1)
                    m_view.showLabel(partner, labelText(partner));
                m_view.enableClear(partner, partner.Value != partner.DefValue);
                writeKey(section, partner);
            }
        }
        break;
    }
    case etPanel:
        parseGradient(p);
        m_view.panelChanged(p, gradientGroupEnabled(p));
        break;
    case etGlowEdit: break; // Value was set by the caller
    }
    if (p.Reserved1)
        m_view.showLabel(p, labelText(p));
    m_view.enableClear(p, p.Value != p.DefValue);
    if (OnlyIfChanged && p.Value == old)
        return;
    writeKey(section, p);
    step.reset();
    m_view.setSkinChanged();
    // The refresh is held back while editors are being filled (view state bit 0); CopyState2
    // relies on this to refresh only once.
    if (refresh && !(m_view.state() & 1))
        // Glyph buttons and texture panels draw from the preview skin: it is reloaded for them.
        m_view.updateSection(true, p.EditorType == etGlyph || p.Row->extras.chooser == Chooser::Texture);
}

// Resets Value to the default in one undo step, then refreshes the section and reloads the
// preview.
void PropertyTable::ClearProperty(int i) {
    RunFlags& flags = runFlags();
    skin_format::SkinDocument* doc = m_view.document();
    if (flags.Updating || !doc || !valid(i))
        return;
    TssProperty& p = (*this)[i];
    const std::string section = sectionOf(p);
    if (section.empty())
        return;
    p.Value = p.DefValue;
    {
        FlagScope updating(flags.Updating);
        // A glow list goes with its images and margin: one step.
        EditStep step(*doc, clearStepName(section, p.Name));
        switch (p.EditorType) {
        case etPanel:
            if (p.Data)
                p.Data->clear();
            m_view.panelChanged(p, true);
            break;
        case etGlowEdit: {
            // The indexed images and the margin of this glow list go with it.
            const int n = skin_format::parseInteger(doc->value(section, p.Name).value_or("")).value_or(0);
            if (n > 0) {
                for (int k = 0; k < n; ++k)
                    doc->removeKey(section, GlowKeyName(p.Name, std::to_string(k)));
                doc->removeKey(section, GlowKeyName(p.Name, "MARGIN"));
            }
            m_view.show(p, contentOf(p));
            break;
        }
        case etSpin: break;
        default: m_view.show(p, contentOf(p)); break;
        }
        if (p.Reserved1)
            m_view.showLabel(p, labelText(p));
        m_view.enableClear(p, false);
        // Sliders and panels are written so they no longer inherit; the rest inherit again.
        if (p.EditorType == etTrackBar)
            doc->setValue(section, p.Name, "0");
        else if (p.EditorType == etPanel)
            doc->setValue(section, p.Name, kNoImage);
        else
            doc->removeKey(section, p.Name);
    }
    m_view.setSkinChanged();
    m_view.updateSection(true, true);
}

// Redraws an editor from Value alone without reading the document, reparsing a panel's gradient
// first.
void PropertyTable::ShowProperty(int i) {
    const RunFlags& flags = runFlags();
    if (flags.Opening || flags.Updating || !valid(i))
        return;
    TssProperty& p = (*this)[i];
    if (p.EditorType == etPanel) {
        parseGradient(p);
        m_view.panelChanged(p, gradientGroupEnabled(p));
    }
    m_view.show(p, contentOf(p));
    if (p.Reserved1)
        m_view.showLabel(p, labelText(p));
    m_view.enableClear(p, p.Value != p.DefValue);
}

// Writes each colour tried during a pick and refreshes without reloading the preview. The skin
// counts as changed only when the colour differs from the one the pick started with.
void PropertyTable::StoreColorProperty(int i, std::uint32_t colour, std::uint32_t startColour) {
    skin_format::SkinDocument* doc = m_view.document();
    if ((m_view.state() & 1) || !doc || !valid(i))
        return;
    TssProperty& p = (*this)[i];
    const std::string section = sectionOf(p);
    if (section.empty())
        return;
    const bool alpha = p.Row->extras.alpha;
    p.Value = colourValueText(colour, alpha);
    {
        // The colours tried in one pick join one step with the store that ends it.
        EditStep step(*doc, keyStepName(section, p.Name), skin_format::keyMergeId(section, p.Name));
        doc->setValue(section, p.Name, p.Value);
    }
    m_view.updateSection(false, false);
    if (colourValueText(colour, alpha) != colourValueText(startColour, alpha))
        m_view.setSkinChanged();
}

// Puts back the key's text from before the pick, or removes the key if it had none, and resets
// Value to the start colour's text.
void PropertyTable::RestoreColorProperty(int i, const std::optional<std::string>& before, std::uint32_t startColour) {
    skin_format::SkinDocument* doc = m_view.document();
    if (!doc || !valid(i))
        return;
    TssProperty& p = (*this)[i];
    const std::string section = sectionOf(p);
    if (section.empty())
        return;
    {
        // Joins the tried colours' step, which thereby changes nothing and is dropped.
        EditStep step(*doc, keyStepName(section, p.Name), skin_format::keyMergeId(section, p.Name));
        if (before)
            doc->setValue(section, p.Name, *before);
        else
            doc->removeKey(section, p.Name);
    }
    p.Value = colourValueText(startColour, p.Row->extras.alpha);
    m_view.updateSection(false, false);
}

// Bit 0 stays set while loading, so stores set off by filling the editors skip their refresh.
void PropertyTable::loadSectionRows() {
    FillingScope filling(m_view.state());
    for (int i = 1; i < size(); ++i)
        if (!(*this)[i].IsGlobal)
            LoadProperty(i);
}

void PropertyTable::loadGlobalRows() {
    FillingScope filling(m_view.state());
    for (int i = 1; i < size(); ++i)
        if ((*this)[i].IsGlobal)
            LoadProperty(i);
}

// Regenerates every name with the new suffix, then reloads only the scaled rows. Their clear
// buttons also stay off for "N/A" and empty values.
void PropertyTable::rebuildForScale(int scaleMode, std::span<const PropertyRow> rows) {
    ScaleMode = scaleMode;
    GeneratePropArray(rows);
    FillingScope filling(m_view.state());
    for (int i = 1; i < size(); ++i) {
        TssProperty& p = (*this)[i];
        if (!isScaledControl(p.Editor))
            continue;
        LoadProperty(i);
        m_view.enableClear(p, p.Value != p.DefValue && p.Value != kNoImage && !p.Value.empty());
    }
}

// Copies the fourteen Active/Hot rows onto the Pressed rows by position, which works only while
// both blocks keep the same order. Only rows that differ from their default are written.
void PropertyTable::CopyState2() {
    if (!valid(PropsNdx1) || !valid(PropsNdx2))
        return;
    bool stored = false;
    {
        skin_format::SkinDocument* doc = m_view.document();
        EditStep step(doc, "Copy to the pressed state of " + m_view.currentSection());
        FillingScope filling(m_view.state());
        for (int k = 0; k < int(kStateBlockSize); ++k) {
            const TssProperty& from = (*this)[PropsNdx1 + k];
            TssProperty& to = (*this)[PropsNdx2 + k];
            to.Value = from.Value;
            // The pressed row keeps its own gradient array and takes a copy of the points.
            if (from.Data && to.Data)
                *to.Data = *from.Data;
            to.Changed = false;
            ShowProperty(PropsNdx2 + k);
            if (to.Value != to.DefValue) {
                StoreProperty(PropsNdx2 + k, false);
                stored = true;
            }
        }
    }
    // The stores above ran while editors were being filled: one refresh for all of them.
    if (stored)
        m_view.updateSection(true, true);
}

// Enables the pressed page and, when it becomes active, fills it from the Active/Hot state.
void PropertyTable::UpdateState2(bool aActive) {
    m_view.enablePressedPage(aActive);
    if (aActive)
        CopyState2();
}

// Returns false, storing nothing, for a cancelled, empty or "ESC" result or an unchanged value. A
// combo edit gets the result through its editor, because StoreProperty reads combo text from the
// editor; other kinds get it in Value.
bool PropertyTable::applyChosenImage(int i, const std::optional<std::string>& result, const std::string& editorText) {
    if (!valid(i) || !result || result->empty() || *result == "ESC")
        return false;
    TssProperty& p = (*this)[i];
    if (p.EditorType == etComboEdit) {
        if (*result == editorText)
            return false;
        EditorContent c = contentOf(p);
        c.text = *result;
        m_view.show(p, c);
        StoreProperty(i, false);
        return true;
    }
    if (*result == p.Value)
        return false;
    p.Value = *result;
    StoreProperty(i, false);
    return true;
}

// Result 1 stores the gradient text, 0 clears the key, and any other result changes nothing.
void PropertyTable::applyGradientResult(int i, int result, const std::string& text) {
    if (!valid(i))
        return;
    if (result == 1) {
        (*this)[i].Value = text;
        StoreProperty(i, false);
    } else if (result == 0) {
        ClearProperty(i);
    }
}

// Stores the glow list's new image count; without a count nothing changes.
void PropertyTable::applyGlowCount(int i, std::optional<int> count) {
    if (!valid(i) || !count)
        return;
    TssProperty& p = (*this)[i];
    p.Value = std::to_string(*count);
    m_view.show(p, contentOf(p));
    StoreProperty(i, false);
}

} // namespace skin_editor::core
