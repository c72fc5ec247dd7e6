/*
 * Turns a skin document into its section records. LoadAllGeneralData reads every section through
 * the key table along its PARENTCLASS chain. AddMissingSections appends TRANSPARENT and MAINCOLOR,
 * then ApplyStandardFallbacks appends copies for absent standard sections and returns the index of
 * each. LoadSections runs the three in that order and adds the two TABSCOVERING values. The
 * returned indexes point into the vector, so later steps may only append to it. ScaleGeneralData
 * then brings a record's pixel measures from 96 ppi to the target.
 */
#include "skin-format/section_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "skin-format/global_info.h"
#include "skin-format/inheritance.h"
#include "skin-format/section_keys.h"
#include "skin-format/skin_values.h"

namespace skin_format {

namespace {

using F = SectionField;

// Reads the keys of one section along its PARENTCLASS chain with the table's names,
// defaults and limits, each key found while compiling: a load reads some sixty keys for
// each of hundreds of sections.
template <class Chain> struct SectionReader {
    const Chain& chain;
    std::int32_t defLight; // GLOBALINFO's DEFLIGHT, read once per document

    // The key is found at compile time, so a Field and State with no table row fails to build.
    // Absent keys take the table default, except a key with a GLOBALINFO default: LIGHT1 absent
    // along the whole chain reads defLight.
    template <SectionField Field, int State = kGeneralKey> std::int32_t number() const {
        static constexpr const SectionKey& key = *sectionKeyOf(Field, State);
        const std::int32_t fallback = key.globalDefault.empty() ? key.defaultValue : defLight;
        return chain.readInteger(key.key, fallback, key.raw, key.limit);
    }

    // Only Boolean rows are accepted; the default is true just when the table's default is
    // nonzero.
    template <SectionField Field> bool flag() const {
        static constexpr const SectionKey& key = *sectionKeyOf(Field);
        static_assert(key.kind == ValueKind::Boolean);
        return chain.readBoolean(key.key, key.defaultValue != 0);
    }
};

// Fills the fourteen keys of state State; TextureIndex is left at -1 here.
template <int State, class Reader> TsGenState readState(const Reader& r) {
    TsGenState s;
    s.Color = r.template number<F::Color, State>();
    s.FontColor.Color = r.template number<F::FontColor, State>();
    s.FontColor.Left = r.template number<F::FontColorLeft, State>();
    s.FontColor.Top = r.template number<F::FontColorTop, State>();
    s.FontColor.Right = r.template number<F::FontColorRight, State>();
    s.FontColor.Bottom = r.template number<F::FontColorBottom, State>();
    s.GlowColor = r.template number<F::GlowColor, State>();
    s.GlowSize = r.template number<F::GlowSize, State>();
    s.GradientPercent = r.template number<F::GradientPercent, State>();
    // GRADIENTDATA is read as text and parsed only when it has at least four characters; a shorter
    // or absent value leaves the default array.
    const std::string gradient = r.chain.readString(sectionKeyOf(F::GradientData, State)->key);
    if (gradient.size() >= 4)
        s.GradientArray = ParseGradientString(gradient);
    s.ImagePercent = r.template number<F::ImagePercent, State>();
    s.Transparency = r.template number<F::Transparency, State>();
    s.LightColor = r.template number<F::LightColor, State>();
    s.BorderColor = r.template number<F::BorderColor, State>();
    return s;
}

// One state of the sections the loader adds: the other fields 0, no texture.
TsGenState addedState(std::int32_t transparency, std::int32_t colour, std::int32_t text) {
    TsGenState s;
    s.Transparency = transparency;
    s.Color = colour;
    s.FontColor = {text, -1, -1, -1, -1};
    return s;
}

// All three states are the same and States is 1, so every visual state shows the same colours.
TsGeneralData addedSection(std::string_view name, std::int32_t transparency, std::int32_t colour,
                           std::int32_t text) {
    TsGeneralData d;
    d.ClassName = name;
    d.States = 1;
    d.Props.fill(addedState(transparency, colour, text));
    return d;
}

// Nearest integer, held within 32 bits for any value and density.
std::int32_t clampToInt32(double value) {
    // std::round takes halves away from zero, so 12.5 gives 13; the clamp keeps the cast defined
    // when a large value times a high density passes 32 bits.
    return std::int32_t(std::clamp(std::round(value), double(INT32_MIN), double(INT32_MAX)));
}

std::int32_t scaleByPpi(std::int32_t value, int ppi) {
    // For example 10 at 144 ppi is 15, and 10 at 120 ppi is 12.5, rounded to 13.
    return clampToInt32(double(value) * ppi / 96.0);
}

// -1 is "not set" for a GLOBALINFO colour: the key's default applies.
std::int32_t globalColour(const SkinDocument& doc, std::string_view key) {
    // The key must be in the GLOBALINFO table, since findGlobalInfoKey's result is dereferenced.
    const std::int32_t value = readGlobalInfoInteger(doc, key);
    return value == kColourNotSet ? std::int32_t(findGlobalInfoKey(key)->defaultValue) : value;
}

std::int32_t defaultLight(const SkinDocument& doc) {
    return readGlobalInfoInteger(doc, "DEFLIGHT");
}

// Reads `section` along its PARENTCLASS chain: `chain` gives the inherited reads.
template <class Chain>
TsGeneralData loadSection(const SkinDocument& doc, std::string_view section, const Chain& chain,
                          std::int32_t defLight) {
    const SectionReader<Chain> r{chain, defLight};
    TsGeneralData d;
    // When matching ignores case the file's own spelling is kept; a section the document lacks
    // keeps the requested name and reads every default.
    const common::IniSection* own = doc.ini().findSection(section, doc.match());
    d.ClassName = own ? own->name : std::string(section); // as written
    // The section's own parent, not an inherited one.
    d.ParentClass = readText(doc, section, sectionKeyOf(F::ParentClass)->key);

    d.ReservedBoolean = r.template flag<F::ReservedBoolean>();
    d.GiveOwnFont = r.template flag<F::GiveOwnFont>();
    d.ShiftOnClick = r.template flag<F::ShiftOnClick>();
    d.GlowCount = r.template number<F::GlowCount>();
    d.GlowMargin = r.template number<F::GlowMargin>();
    d.BorderRadius = r.template number<F::BorderRadius>();

    d.States = r.template number<F::States>();
    d.OuterOffset = {r.template number<F::OuterOffsetL>(), r.template number<F::OuterOffsetT>(),
                     r.template number<F::OuterOffsetR>(), r.template number<F::OuterOffsetB>()};
    d.OuterOpacity = r.template number<F::OuterOpacity>();
    d.OuterMode = r.template number<F::OuterMode>();
    d.OuterBlur = r.template number<F::OuterBlur>();
    d.OuterRadius = r.template number<F::OuterRadius>();
    d.OuterColorL = r.template number<F::OuterColorL>();
    d.OuterColorT = r.template number<F::OuterColorT>();
    d.OuterColorR = r.template number<F::OuterColorR>();
    d.OuterColorB = r.template number<F::OuterColorB>();
    d.BorderWidth = r.template number<F::BorderWidth>();

    d.Props[0] = readState<0>(r);
    // Each state's absent keys take the table's defaults, never the previous state's values.
    d.Props[1] = d.States >= 2 ? readState<1>(r) : d.Props[0];
    // Only the number 1 switches the third state on; "TRUE" does not.
    d.UseState2 = r.template number<F::UseState2>() == 1;
    // With States 1 and USESTATE2 not 1, all three states are copies of the normal state.
    d.Props[2] = d.UseState2 ? readState<2>(r) : d.Props[1];
    return d;
}

} // namespace

TsGeneralData LoadGeneralData(const SkinDocument& doc, std::string_view section) {
    // Builds a chain for this one section and reads DEFLIGHT for it; LoadAllGeneralData shares
    // both across sections.
    return loadSection(doc, section, InheritanceChain(doc, section), defaultLight(doc));
}

std::vector<TsGeneralData> LoadAllGeneralData(const SkinDocument& doc) {
    std::vector<TsGeneralData> sections;
    sections.reserve(doc.ini().sections().size());
    const std::int32_t light = defaultLight(doc);
    // One index for all: chains shared by many sections are walked once per key.
    const InheritanceIndex index(doc);
    for (const auto& section : doc.ini().sections())
        sections.push_back(loadSection(doc, section.name, index.section(section.name), light));
    return sections;
}

// Compares exactly, case included, and returns the first match, so a later record of the same name
// is never found.
int FindSection(std::span<const TsGeneralData> sections, std::string_view name) {
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (sections[i].ClassName == name)
            return int(i);
    return -1;
}

void AddMissingSections(std::vector<TsGeneralData>& sections, std::int32_t mainColour,
                        std::int32_t labelTextColour) {
    // TRANSPARENT is white at transparency 100; MAINCOLOR below is opaque in the main colour.
    if (FindSection(sections, kTransparentSection) < 0)
        sections.push_back(addedSection(kTransparentSection, 100, kColourWhite, labelTextColour));
    if (FindSection(sections, kMainColorSection) < 0)
        sections.push_back(addedSection(kMainColorSection, 0, mainColour, labelTextColour));
}

TkvIntSections ApplyStandardFallbacks(std::vector<TsGeneralData>& sections) {
    TkvIntSections indexes;
    indexes.fill(-1);
    // Only the first record with a standard name counts; a later duplicate is ignored.
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (const auto standard = findStandardSection(sections[i].ClassName);
            standard && indexes[*standard] < 0)
            indexes[*standard] = int(i);

    // In index order, so COLHEADERA/L/R see what COLHEADER already resolved to.
    for (int i = 0; i < kStandardSectionCount; ++i) {
        const auto& standard = standardSections()[std::size_t(i)];
        // Present sections and those without a fallback keep their own index or -1.
        if (indexes[std::size_t(i)] >= 0 || !standard.fallback)
            continue;
        const int resolved = indexes[*standard.fallback];
        // The index is the fallback's own record, not the copy appended below, so lookups by index
        // reach the fallback's data.
        indexes[std::size_t(i)] = resolved;
        // An unresolved fallback leaves -1 and appends nothing.
        if (resolved < 0)
            continue;
        // A copy, not a reference: push_back may move the vector.
        TsGeneralData copy = sections[std::size_t(resolved)];
        copy.ClassName = standard.name;
        copy.ParentClass = standardSectionName(*standard.fallback);
        sections.push_back(std::move(copy));
    }
    return indexes;
}

LoadedSections LoadSections(const SkinDocument& doc) {
    LoadedSections result;
    result.gd = LoadAllGeneralData(doc);
    AddMissingSections(result.gd, globalColour(doc, "COLOR"), globalColour(doc, "FONTCOLOR"));
    result.Sections = ApplyStandardFallbacks(result.gd);
    const SectionKey& covering = *sectionKeyOf(F::TabsCovering);
    // Only the low eight bits are kept: 300 gives 44.
    result.TabsCovering = ReadInheritedInteger(doc, "TABTOP", covering.key, covering.defaultValue) & 0xFF;
    result.RibbonCovering = ReadInheritedInteger(doc, "RIBBONTAB", covering.key, covering.defaultValue) & 0xFF;
    return result;
}

std::int32_t ScaleSectionMeasure(std::int32_t value, const SectionScale& scale) {
    // Zero and the raw -1 and -2 markers pass through unscaled.
    if (value <= 0)
        return value;
    if (scale.CustomPPI)
        return scaleByPpi(value, scale.PPI);
    switch (scale.ScaleValue) {
    case 1:
        // value / 4 is integer division, so 10 gives 12, not 12.5, and 7 gives 8.
        return clampToInt32(double(value) + value / 4);
    case 2:
        // 10 gives 15; 7 gives 10 since 7 / 2 is 3.
        return clampToInt32(double(value) + value / 2);
    case 3:
        // The clamp holds a doubled value above INT32_MAX at INT32_MAX.
        return clampToInt32(2.0 * value);
    default:
        return value;
    }
}

void ScaleGeneralData(TsGeneralData& data, const SectionScale& scale, bool skinHasImages) {
    // GlowMargin is handled apart because it follows PPI rather than the step.
    for (std::int32_t* measure :
         {&data.BorderRadius, &data.OuterOffset.Left, &data.OuterOffset.Top,
          &data.OuterOffset.Right, &data.OuterOffset.Bottom, &data.OuterBlur, &data.OuterRadius})
        *measure = ScaleSectionMeasure(*measure, scale);
    // With the default PPI of 96 the margin stays as read, even when ScaleValue names a higher
    // step.
    if (skinHasImages && data.GlowMargin > 0)
        data.GlowMargin = scaleByPpi(data.GlowMargin, scale.PPI);
}

} // namespace skin_format
