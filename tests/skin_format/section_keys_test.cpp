/*
 * Checks the key table in section_keys against the loader. Each per-state field must have one key
 * per state with the expected name, the default and limit recorded for every key in kSectionKeys
 * must be what LoadGeneralData produces, and findSectionKey must find each name regardless of
 * case. loadedValue turns a SectionKey's field and state into the number the loaded record holds,
 * so table entries can be compared with loaded records without code written per key.
 */
#include "skin-format/section_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "skin-format/section_data.h"

using namespace skin_format;

namespace {

using F = SectionField;

// The loaded value a key fills, written from the record's side; nullopt for keys that are
// not numbers of the record.
std::optional<std::int32_t> loadedValue(const TsGeneralData& d, const SectionKey& key) {
    // A state below 0 is clamped to 0 so the index stays inside Props; the cases for general keys
    // never read s.
    const TsGenState& s = d.Props[std::size_t(std::max(key.state, 0))];
    switch (key.field) {
    case F::States:
        return d.States;
    case F::UseState2:
        return d.UseState2;
    case F::GiveOwnFont:
        return d.GiveOwnFont;
    case F::ShiftOnClick:
        return d.ShiftOnClick;
    case F::ReservedBoolean:
        return d.ReservedBoolean;
    case F::GlowCount:
        return d.GlowCount;
    case F::GlowMargin:
        return d.GlowMargin;
    case F::BorderWidth:
        return d.BorderWidth;
    case F::BorderRadius:
        return d.BorderRadius;
    case F::OuterMode:
        return d.OuterMode;
    case F::OuterOpacity:
        return d.OuterOpacity;
    case F::OuterOffsetL:
        return d.OuterOffset.Left;
    case F::OuterOffsetT:
        return d.OuterOffset.Top;
    case F::OuterOffsetR:
        return d.OuterOffset.Right;
    case F::OuterOffsetB:
        return d.OuterOffset.Bottom;
    case F::OuterBlur:
        return d.OuterBlur;
    case F::OuterRadius:
        return d.OuterRadius;
    case F::OuterColorL:
        return d.OuterColorL;
    case F::OuterColorT:
        return d.OuterColorT;
    case F::OuterColorR:
        return d.OuterColorR;
    case F::OuterColorB:
        return d.OuterColorB;
    case F::Color:
        return s.Color;
    case F::FontColor:
        return s.FontColor.Color;
    case F::FontColorLeft:
        return s.FontColor.Left;
    case F::FontColorTop:
        return s.FontColor.Top;
    case F::FontColorRight:
        return s.FontColor.Right;
    case F::FontColorBottom:
        return s.FontColor.Bottom;
    case F::GlowColor:
        return s.GlowColor;
    case F::GlowSize:
        return s.GlowSize;
    case F::GradientPercent:
        return s.GradientPercent;
    case F::ImagePercent:
        return s.ImagePercent;
    case F::Transparency:
        return s.Transparency;
    case F::LightColor:
        return s.LightColor;
    case F::BorderColor:
        return s.BorderColor;
    // None of these is a single number in a state record: the parent name, the gradient list, and
    // TabsCovering, which lives on LoadedSections. Returning nullopt makes the comparison loop
    // skip them.
    case F::ParentClass:
    case F::GradientData:
    case F::TabsCovering:
        return std::nullopt;
    }
    // Reached only for a field value outside the listed cases.
    return std::nullopt;
}

TsGeneralData load(const std::string& text) {
    return LoadGeneralData(SkinDocument::fromText(text, common::NameMatch::IgnoreCase), "S");
}

// For every state, sectionKeyOf must return the key with the expected name and state. The
// static_assert ties the row count to kKeysPerState, so adding a per-state field without a row
// here fails to compile.
TEST(SectionKeysTest, NamesEveryStateKeyPerState) {
    // clang-format off
    const struct { SectionField field; const char* names[kStateCount]; } cases[] = {
        {F::Color, {"COLOR", "HOTCOLOR", "COLOR2"}},
        {F::FontColor, {"FONTCOLOR", "HOTFONTCOLOR", "FONTCOLOR2"}},
        {F::FontColorLeft, {"TCLEFT", "HOTTCLEFT", "TCLEFT2"}},
        {F::FontColorTop, {"TCTOP", "HOTTCTOP", "TCTOP2"}},
        {F::FontColorRight, {"TCRIGHT", "HOTTCRIGHT", "TCRIGHT2"}},
        {F::FontColorBottom, {"TCBOTTOM", "HOTTCBOTTOM", "TCBOTTOM2"}},
        {F::GlowColor, {"GCOL", "HGCOL", "GCOL2"}},
        {F::GlowSize, {"GSIZE", "HGSIZE", "GSIZE2"}},
        {F::GradientPercent, {"GRADIENTPERCENT", "HOTGRADIENTPERCENT", "GRADIENTPERCENT2"}},
        {F::GradientData, {"GRADIENTDATA", "HOTGRADIENTDATA", "GRADIENTDATA2"}},
        {F::ImagePercent, {"IMAGEPERCENT", "HOTIMAGEPERCENT", "IMAGEPERCENT2"}},
        {F::Transparency, {"TRANSPARENCY", "HOTTRANSPARENCY", "TRANSPARENCY2"}},
        {F::LightColor, {"LIGHT0", "LIGHT1", "LIGHT2"}},
        {F::BorderColor, {"BORDERCOLOR0", "BORDERCOLOR1", "BORDERCOLOR2"}},
    };
    // clang-format on
    static_assert(std::size(cases) == kKeysPerState);
    for (int state = 0; state < kStateCount; ++state) {
        for (const auto& c : cases) {
            const SectionKey* key = sectionKeyOf(c.field, state);
            ASSERT_NE(key, nullptr) << c.names[state];
            EXPECT_EQ(key->key, c.names[state]);
            EXPECT_EQ(key->state, state) << c.names[state];
        }
        for (const SectionKey& key : stateSectionKeys(state))
            EXPECT_EQ(key.state, state) << key.key;
    }
    // The LIGHT keys take their default from GLOBALINFO's DEFLIGHT, not from a fixed number.
    EXPECT_EQ(sectionKeyOf(F::LightColor, 1)->globalDefault, "DEFLIGHT");
    EXPECT_EQ(sectionKeyOf(F::GradientData, 2)->kind, ValueKind::Gradient);
}

// Compares two loads. The empty one must give each key's default: -2 for raw keys, 4321 for keys
// with a global default, defaultValue otherwise, each capped at the key's limit. The full one must
// give 1 for booleans and USESTATE2, and otherwise 300 + i capped at the limit, so a key at index
// 5 is written 305 and reads 255 under a 255 limit.
TEST(SectionKeysTest, DefaultsAndLimitsAreWhatTheLoaderGives) {
    const TsGeneralData empty = load("[GLOBALINFO]\nDEFLIGHT=4321\n[S]\n");
    // Distinct values above every limit, so a key landing in another field shows.
    std::string written = "[S]\n";
    for (std::size_t i = 0; i < kSectionKeys.size(); ++i) {
        const SectionKey& key = kSectionKeys[i];
        // USESTATE2 must be exactly 1 to switch state 2 on, and without it the state-2 keys would
        // read state 1's values.
        if (key.field == F::UseState2)
            written += "USESTATE2=1\n";
        else if (key.kind == ValueKind::Boolean)
            written += std::string(key.key) + "=TRUE\n";
        else
            written += std::string(key.key) + "=" + std::to_string(300 + i) + "\n";
    }
    const TsGeneralData full = load(written);

    int checked = 0;
    for (std::size_t i = 0; i < kSectionKeys.size(); ++i) {
        const SectionKey& key = kSectionKeys[i];
        const auto fromEmpty = loadedValue(empty, key);
        if (!fromEmpty)
            continue;
        ++checked;
        // The limit applies to the default too, so a default above the limit reads as the limit.
        const std::int32_t byDefault = key.raw                     ? -2
                                       : key.globalDefault.empty() ? key.defaultValue
                                                                   : 4321;
        EXPECT_EQ(*fromEmpty, std::min(byDefault, key.limit))
            << key.key << " in state " << key.state;
        const std::int32_t set = key.field == F::UseState2 || key.kind == ValueKind::Boolean
                                     ? 1
                                     : std::min(std::int32_t(300 + i), key.limit);
        EXPECT_EQ(loadedValue(full, key), set) << key.key << " in state " << key.state;
    }
    // Every key is checked except PARENTCLASS, TABSCOVERING and the one GRADIENTDATA key per
    // state.
    EXPECT_EQ(checked,
              int(kSectionKeys.size()) - 2 - kStateCount); // PARENTCLASS, TABSCOVERING, gradients
}

// Lookup ignores case, returns the same entry as sectionKeyOf, and rejects near misses, the empty
// name and names not in the table.
TEST(SectionKeysTest, FindsKeysByNameWithoutRegardToCase) {
    const struct {
        const char* name;
        SectionField field;
        int state;
    } found[] = {
        {"hotcolor", F::Color, 1},
        {"COLOR", F::Color, 0},
        {"Light2", F::LightColor, 2},
        {"outoffsB", F::OuterOffsetB, kGeneralKey},
        {"parentclass", F::ParentClass, kGeneralKey},
    };
    // Each name must resolve to the very entry for its field and state, not to an equal copy.
    for (const auto& c : found) {
        const SectionKey* key = findSectionKey(c.name);
        ASSERT_NE(key, nullptr) << c.name;
        EXPECT_EQ(key, sectionKeyOf(c.field, c.state)) << c.name;
    }
    for (const char* name : {"HOTCOLOUR", "", "COLOR*150", "BORDERSMASK"})
        EXPECT_EQ(findSectionKey(name), nullptr) << name;
    // Each name once: the lookup finds every key itself.
    for (const SectionKey& key : kSectionKeys)
        EXPECT_EQ(findSectionKey(key.key), &key) << key.key;
}

} // namespace
