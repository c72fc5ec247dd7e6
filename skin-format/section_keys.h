#pragma once
// The keys of a section other than GLOBALINFO: its general keys and the fourteen keys of
// each of its three visual states, with kind, default, upper limit and how they are read.
// The section loader reads through this table; the skin editor's property table uses it too.

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

#include "skin-format/global_info.h"

namespace skin_format {

// What a key fills in the loaded section record (TsGeneralData, or TsGenState for state keys).
enum class SectionField : std::uint8_t {
    ParentClass,
    States,
    UseState2,
    GiveOwnFont,
    ShiftOnClick,
    ReservedBoolean,
    GlowCount,
    GlowMargin,
    BorderWidth,
    BorderRadius,
    OuterMode,
    OuterOpacity,
    OuterOffsetL,
    OuterOffsetT,
    OuterOffsetR,
    OuterOffsetB,
    OuterBlur,
    OuterRadius,
    OuterColorL,
    OuterColorT,
    OuterColorR,
    OuterColorB,
    TabsCovering, // not in the record: read only from TABTOP and RIBBONTAB
    // State keys.
    Color,
    FontColor,
    FontColorLeft,
    FontColorTop,
    FontColorRight,
    FontColorBottom,
    GlowColor,
    GlowSize,
    GradientPercent,
    GradientData,
    ImagePercent,
    Transparency,
    LightColor,
    BorderColor,
};

inline constexpr int kGeneralKey = -1; // the state of a key of the whole section
inline constexpr int kStateCount = 3;  // normal, active (hot), pressed
inline constexpr std::size_t kKeysPerState = 14;
inline constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();

struct SectionKey {
    std::string_view key;
    SectionField field;
    int state = kGeneralKey; // 0 normal, 1 active, 2 pressed
    ValueKind kind = ValueKind::Integer;
    std::int32_t defaultValue = 0;
    std::int32_t limit = kNoLimit;       // upper bound, applied after inheritance and default
    bool raw = false;                    // no default: absent reads -1 with a parent, -2 without
    bool scaled = false;                 // a pixel measure brought to the target density
    std::string_view globalDefault = {}; // the GLOBALINFO key whose value is the default
};

namespace section_keys_detail {

// The fields of one state in table order, with what they share in every state.
struct StateField {
    SectionField field;
    ValueKind kind;
    std::int32_t defaultValue;
    std::string_view globalDefault = {};
};

// clang-format off
inline constexpr std::array<StateField, kKeysPerState> kStateFields = {{
    {SectionField::Color, ValueKind::Colour, 16777215},
    {SectionField::FontColor, ValueKind::Colour, 0},
    {SectionField::FontColorLeft, ValueKind::Colour, -1},
    {SectionField::FontColorTop, ValueKind::Colour, -1},
    {SectionField::FontColorRight, ValueKind::Colour, -1},
    {SectionField::FontColorBottom, ValueKind::Colour, -1},
    {SectionField::GlowColor, ValueKind::Colour, 16777215},
    {SectionField::GlowSize, ValueKind::Integer, 0},
    {SectionField::GradientPercent, ValueKind::Integer, 0},
    {SectionField::GradientData, ValueKind::Gradient, 0},
    {SectionField::ImagePercent, ValueKind::Integer, 0},
    {SectionField::Transparency, ValueKind::Integer, 0},
    {SectionField::LightColor, ValueKind::Colour, -1, "DEFLIGHT"},
    {SectionField::BorderColor, ValueKind::Colour, 16711935},
}};

inline constexpr std::array<std::array<std::string_view, kKeysPerState>, kStateCount> kStateKeyNames = {{
    {"COLOR", "FONTCOLOR", "TCLEFT", "TCTOP", "TCRIGHT", "TCBOTTOM", "GCOL", "GSIZE",
     "GRADIENTPERCENT", "GRADIENTDATA", "IMAGEPERCENT", "TRANSPARENCY", "LIGHT0", "BORDERCOLOR0"},
    {"HOTCOLOR", "HOTFONTCOLOR", "HOTTCLEFT", "HOTTCTOP", "HOTTCRIGHT", "HOTTCBOTTOM", "HGCOL", "HGSIZE",
     "HOTGRADIENTPERCENT", "HOTGRADIENTDATA", "HOTIMAGEPERCENT", "HOTTRANSPARENCY", "LIGHT1", "BORDERCOLOR1"},
    {"COLOR2", "FONTCOLOR2", "TCLEFT2", "TCTOP2", "TCRIGHT2", "TCBOTTOM2", "GCOL2", "GSIZE2",
     "GRADIENTPERCENT2", "GRADIENTDATA2", "IMAGEPERCENT2", "TRANSPARENCY2", "LIGHT2", "BORDERCOLOR2"},
}};

using F = SectionField;
using K = ValueKind;
inline constexpr auto kGeneralKeys = std::to_array<SectionKey>({
    // key, field, state, kind, default, limit, raw, scaled
    {"PARENTCLASS", F::ParentClass, kGeneralKey, K::Text},
    {"STATES", F::States, kGeneralKey, K::Integer, 3, 255},
    {"USESTATE2", F::UseState2, kGeneralKey, K::Integer, 0},
    {"GIVEOWNFONT", F::GiveOwnFont, kGeneralKey, K::Boolean},
    {"SHIFTCLICK", F::ShiftOnClick, kGeneralKey, K::Boolean},
    {"RESERVEDBOOLEAN", F::ReservedBoolean, kGeneralKey, K::Boolean},
    {"GLOW", F::GlowCount, kGeneralKey, K::Integer, 0, 255},
    {"GLOWMARGIN", F::GlowMargin, kGeneralKey, K::Integer, 0, 255, false, true},
    {"BORDERWIDTH", F::BorderWidth, kGeneralKey, K::Integer, 1},
    {"BORDERRADIUS", F::BorderRadius, kGeneralKey, K::Integer, 0, 255, false, true},
    {"OUTERMODE", F::OuterMode, kGeneralKey, K::Integer, 2},
    {"OUTOPACITY", F::OuterOpacity, kGeneralKey, K::Integer, 200, 255},
    {"OUTOFFSL", F::OuterOffsetL, kGeneralKey, K::Integer, 0, 255, true, true},
    {"OUTOFFST", F::OuterOffsetT, kGeneralKey, K::Integer, 0, 255, true, true},
    {"OUTOFFSR", F::OuterOffsetR, kGeneralKey, K::Integer, 0, 255, true, true},
    {"OUTOFFSB", F::OuterOffsetB, kGeneralKey, K::Integer, 0, 255, true, true},
    {"OUTBLUR", F::OuterBlur, kGeneralKey, K::Integer, 9, 30, false, true},
    {"OUTRADIUS", F::OuterRadius, kGeneralKey, K::Integer, 9, 60, false, true},
    {"OUTCOLL", F::OuterColorL, kGeneralKey, K::Colour, 0},
    {"OUTCOLT", F::OuterColorT, kGeneralKey, K::Colour, 0},
    {"OUTCOLR", F::OuterColorR, kGeneralKey, K::Colour, 0},
    {"OUTCOLB", F::OuterColorB, kGeneralKey, K::Colour, 0},
    {"TABSCOVERING", F::TabsCovering, kGeneralKey, K::Integer, 0},
});
// clang-format on

constexpr auto makeSectionKeys() {
    std::array<SectionKey, kGeneralKeys.size() + kStateCount * kKeysPerState> keys{};
    std::size_t n = 0;
    for (const SectionKey& key : kGeneralKeys)
        keys[n++] = key;
    for (int state = 0; state < kStateCount; ++state)
        for (std::size_t i = 0; i < kKeysPerState; ++i) {
            const StateField& f = kStateFields[i];
            keys[n++] = {kStateKeyNames[std::size_t(state)][i],
                         f.field,
                         state,
                         f.kind,
                         f.defaultValue,
                         kNoLimit,
                         false,
                         false,
                         f.globalDefault};
        }
    return keys;
}

} // namespace section_keys_detail

// The general keys first, then the keys of state 0, 1 and 2, each state in the same order.
inline constexpr auto kSectionKeys = section_keys_detail::makeSectionKeys();

constexpr std::span<const SectionKey> generalSectionKeys() {
    return std::span<const SectionKey>(kSectionKeys)
        .first(section_keys_detail::kGeneralKeys.size());
}

constexpr std::span<const SectionKey, kKeysPerState> stateSectionKeys(int state) {
    return std::span<const SectionKey>(kSectionKeys)
        .subspan(section_keys_detail::kGeneralKeys.size() + std::size_t(state) * kKeysPerState)
        .first<kKeysPerState>();
}

// The key that fills `field` (in `state` for state keys); nullptr when there is none.
constexpr const SectionKey* sectionKeyOf(SectionField field, int state = kGeneralKey) {
    for (const SectionKey& key : kSectionKeys)
        if (key.field == field && key.state == state)
            return &key;
    return nullptr;
}

// The key named `name`, compared without regard to case; nullptr when the table lacks it.
const SectionKey* findSectionKey(std::string_view name);

} // namespace skin_format
