#include "skin-format/section_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "skin-format/global_info.h"
#include "skin-format/inheritance.h"
#include "skin-format/skin_values.h"
#include "skin-format/system_colours.h"

namespace skin_format {

namespace {

constexpr std::int32_t kLimit255 = 255;

// The fourteen keys of one state; LIGHT<n> takes GLOBALINFO's DEFLIGHT as its default.
struct StateKeys {
    std::string_view color, fontColor, tcLeft, tcTop, tcRight, tcBottom, glowColor, glowSize,
        gradientPercent, gradientData, imagePercent, transparency, light, borderColor;
};

// clang-format off
constexpr std::array<StateKeys, 3> kStateKeys = {{
    {"COLOR", "FONTCOLOR", "TCLEFT", "TCTOP", "TCRIGHT", "TCBOTTOM", "GCOL", "GSIZE",
     "GRADIENTPERCENT", "GRADIENTDATA", "IMAGEPERCENT", "TRANSPARENCY", "LIGHT0", "BORDERCOLOR0"},
    {"HOTCOLOR", "HOTFONTCOLOR", "HOTTCLEFT", "HOTTCTOP", "HOTTCRIGHT", "HOTTCBOTTOM", "HGCOL", "HGSIZE",
     "HOTGRADIENTPERCENT", "HOTGRADIENTDATA", "HOTIMAGEPERCENT", "HOTTRANSPARENCY", "LIGHT1", "BORDERCOLOR1"},
    {"COLOR2", "FONTCOLOR2", "TCLEFT2", "TCTOP2", "TCRIGHT2", "TCBOTTOM2", "GCOL2", "GSIZE2",
     "GRADIENTPERCENT2", "GRADIENTDATA2", "IMAGEPERCENT2", "TRANSPARENCY2", "LIGHT2", "BORDERCOLOR2"},
}};
// clang-format on

constexpr std::int32_t kDefaultStateColour = 16777215;
constexpr std::int32_t kDefaultGlowColour = 16777215;
constexpr std::int32_t kDefaultBorderColour = 16711935;

TsGenState readState(const InheritanceChain& chain, const StateKeys& keys, std::int32_t defLight) {
    auto integer = [&](std::string_view key, std::int32_t fallback) { return chain.readInteger(key, fallback); };
    TsGenState s;
    s.Color = integer(keys.color, kDefaultStateColour);
    s.FontColor.Color = integer(keys.fontColor, 0);
    s.FontColor.Left = integer(keys.tcLeft, -1);
    s.FontColor.Top = integer(keys.tcTop, -1);
    s.FontColor.Right = integer(keys.tcRight, -1);
    s.FontColor.Bottom = integer(keys.tcBottom, -1);
    s.GlowColor = integer(keys.glowColor, kDefaultGlowColour);
    s.GlowSize = integer(keys.glowSize, 0);
    s.GradientPercent = integer(keys.gradientPercent, 0);
    const std::string gradient = chain.readString(keys.gradientData);
    if (gradient.size() >= 4)
        s.GradientArray = ParseGradientString(gradient);
    s.ImagePercent = integer(keys.imagePercent, 0);
    s.Transparency = integer(keys.transparency, 0);
    s.LightColor = integer(keys.light, defLight);
    s.BorderColor = integer(keys.borderColor, kDefaultBorderColour);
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
    return std::int32_t(std::clamp(std::round(value), double(INT32_MIN), double(INT32_MAX)));
}

std::int32_t scaleByPpi(std::int32_t value, int ppi) {
    return clampToInt32(double(value) * ppi / 96.0);
}

// -1 is "not set" for a GLOBALINFO colour: the key's default applies.
std::int32_t globalColour(const SkinDocument& doc, std::string_view key) {
    const std::int32_t value = readGlobalInfoInteger(doc, key);
    return value == kColourNotSet ? std::int32_t(findGlobalInfoKey(key)->defaultValue) : value;
}

std::int32_t defaultLight(const SkinDocument& doc) {
    return readGlobalInfoInteger(doc, "DEFLIGHT");
}

// Reads `section` along its PARENTCLASS chain, found once for all its keys.
TsGeneralData loadSection(const SkinDocument& doc, std::string_view section, std::int32_t defLight) {
    const InheritanceChain chain(doc, section);
    auto integer = [&](std::string_view key, std::int32_t fallback,
                       std::optional<std::int32_t> limit = std::nullopt) {
        return chain.readInteger(key, fallback, false, limit);
    };
    auto raw = [&](std::string_view key) { return chain.readInteger(key, 0, true, kLimit255); };
    auto boolean = [&](std::string_view key) { return chain.readBoolean(key, false); };

    TsGeneralData d;
    const common::IniSection* own = doc.ini().findSection(section, doc.match());
    d.ClassName = own ? own->name : std::string(section); // as written
    d.ParentClass = readText(doc, section, "PARENTCLASS");

    d.ReservedBoolean = boolean("RESERVEDBOOLEAN");
    d.GiveOwnFont = boolean("GIVEOWNFONT");
    d.ShiftOnClick = boolean("SHIFTCLICK");
    d.GlowCount = integer("GLOW", 0, kLimit255);
    d.GlowMargin = integer("GLOWMARGIN", 0, kLimit255);
    d.BorderRadius = integer("BORDERRADIUS", 0, kLimit255);

    d.States = integer("STATES", 3, kLimit255);
    d.OuterOffset = {raw("OUTOFFSL"), raw("OUTOFFST"), raw("OUTOFFSR"), raw("OUTOFFSB")};
    d.OuterOpacity = integer("OUTOPACITY", 200, kLimit255);
    d.OuterMode = integer("OUTERMODE", 2);
    d.OuterBlur = integer("OUTBLUR", 9, 30);
    d.OuterRadius = integer("OUTRADIUS", 9, 60);
    d.OuterColorL = integer("OUTCOLL", 0);
    d.OuterColorT = integer("OUTCOLT", 0);
    d.OuterColorR = integer("OUTCOLR", 0);
    d.OuterColorB = integer("OUTCOLB", 0);
    d.BorderWidth = integer("BORDERWIDTH", 1);

    d.Props[0] = readState(chain, kStateKeys[0], defLight);
    // Each state's absent keys take the table's defaults, never the previous state's values.
    d.Props[1] = d.States >= 2 ? readState(chain, kStateKeys[1], defLight) : d.Props[0];
    // Only the number 1 switches the third state on; "TRUE" does not.
    d.UseState2 = integer("USESTATE2", 0) == 1;
    d.Props[2] = d.UseState2 ? readState(chain, kStateKeys[2], defLight) : d.Props[1];
    return d;
}

} // namespace

TsGeneralData LoadGeneralData(const SkinDocument& doc, std::string_view section) {
    return loadSection(doc, section, defaultLight(doc));
}

std::vector<TsGeneralData> LoadAllGeneralData(const SkinDocument& doc) {
    std::vector<TsGeneralData> sections;
    sections.reserve(doc.ini().sections().size());
    const std::int32_t light = defaultLight(doc);
    for (const auto& section : doc.ini().sections())
        sections.push_back(loadSection(doc, section.name, light));
    return sections;
}

int FindSection(std::span<const TsGeneralData> sections, std::string_view name) {
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (sections[i].ClassName == name)
            return int(i);
    return -1;
}

void AddMissingSections(std::vector<TsGeneralData>& sections, std::int32_t mainColour,
                        std::int32_t labelTextColour) {
    if (FindSection(sections, kTransparentSection) < 0)
        sections.push_back(addedSection(kTransparentSection, 100, kColourWhite, labelTextColour));
    if (FindSection(sections, kMainColorSection) < 0)
        sections.push_back(addedSection(kMainColorSection, 0, mainColour, labelTextColour));
}

TkvIntSections ApplyStandardFallbacks(std::vector<TsGeneralData>& sections) {
    TkvIntSections indexes;
    indexes.fill(-1);
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (const auto standard = findStandardSection(sections[i].ClassName);
            standard && indexes[*standard] < 0)
            indexes[*standard] = int(i);

    // In index order, so COLHEADERA/L/R see what COLHEADER already resolved to.
    for (int i = 0; i < kStandardSectionCount; ++i) {
        const auto& standard = standardSections()[std::size_t(i)];
        if (indexes[std::size_t(i)] >= 0 || !standard.fallback)
            continue;
        const int resolved = indexes[*standard.fallback];
        indexes[std::size_t(i)] = resolved;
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
    result.TabsCovering = ReadInheritedInteger(doc, "TABTOP", "TABSCOVERING", 0) & 0xFF;
    result.RibbonCovering = ReadInheritedInteger(doc, "RIBBONTAB", "TABSCOVERING", 0) & 0xFF;
    return result;
}

std::int32_t ScaleSectionMeasure(std::int32_t value, const SectionScale& scale) {
    if (value <= 0)
        return value;
    if (scale.CustomPPI)
        return scaleByPpi(value, scale.PPI);
    switch (scale.ScaleValue) {
    case 1:
        return clampToInt32(double(value) + value / 4);
    case 2:
        return clampToInt32(double(value) + value / 2);
    case 3:
        return clampToInt32(2.0 * value);
    default:
        return value;
    }
}

void ScaleGeneralData(TsGeneralData& data, const SectionScale& scale, bool skinHasImages) {
    for (std::int32_t* measure :
         {&data.BorderRadius, &data.OuterOffset.Left, &data.OuterOffset.Top,
          &data.OuterOffset.Right, &data.OuterOffset.Bottom, &data.OuterBlur, &data.OuterRadius})
        *measure = ScaleSectionMeasure(*measure, scale);
    if (skinHasImages && data.GlowMargin > 0)
        data.GlowMargin = scaleByPpi(data.GlowMargin, scale.PPI);
}

} // namespace skin_format
