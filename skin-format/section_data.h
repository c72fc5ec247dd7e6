#pragma once
// The loaded record of every section of a skin (TsGeneralData): colours and effects in three
// visual states, outer effect, image indexes, the sections the loader adds and the
// standard-section fallbacks.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "skin-format/gradients.h"
#include "skin-format/skin_document.h"
#include "skin-format/standard_sections.h"

namespace skin_format {

// Text colour of one state and its contour colour on each side (-1: no contour).
struct TsFontColor {
    std::int32_t Color = 0;
    std::int32_t Left = -1;
    std::int32_t Top = -1;
    std::int32_t Right = -1;
    std::int32_t Bottom = -1;

    bool operator==(const TsFontColor&) const = default;
};

// One visual state of a section; colours as written (system colours stay negative).
struct TsGenState {
    std::int32_t GlowSize = 0;
    std::int32_t ImagePercent = 0;
    std::int32_t TextureIndex = -1; // index of the state's texture image, -1 none
    std::int32_t Transparency = 0;
    std::int32_t GradientPercent = 0;
    std::int32_t Color = 0;
    std::int32_t GlowColor = 0;
    std::int32_t LightColor = 0;
    std::int32_t BorderColor = 0;
    TsFontColor FontColor;
    TsGradArray GradientArray;

    bool operator==(const TsGenState&) const = default;
};

// Normal, active (hot) and second active (pressed) state.
using TsProps = std::array<TsGenState, 3>;

// A rectangle as left, top, right and bottom.
struct TsRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    bool operator==(const TsRect&) const = default;
};

// One loaded section. Scaled pixel measures (BorderRadius, OuterOffset, OuterBlur,
// OuterRadius, GlowMargin) are held at 96 pixels per inch until ScaleGeneralData.
struct TsGeneralData {
    std::string ParentClass; // the section's own PARENTCLASS, as written
    std::string ClassName;
    TsProps Props;
    bool UseState2 = false;
    bool GiveOwnFont = false;
    bool ShiftOnClick = false;
    bool ReservedBoolean = false;
    std::int32_t States = 0;
    std::int32_t ScrollBorderOffset = 0; // set with the image indexes
    std::int32_t GlowCount = 0;
    std::int32_t GlowMargin = 0;
    std::int32_t GlowSize = 0;
    std::int32_t HotGlowSize = 0;
    std::int32_t BorderWidth = 0;
    std::int32_t BorderRadius = 0;
    // Image indexes, -1 none; filled once the images are loaded.
    std::int32_t BorderIndex = -1;
    std::int32_t ImgTL = -1;
    std::int32_t ImgTR = -1;
    std::int32_t ImgBL = -1;
    std::int32_t ImgBR = -1;
    std::int32_t HotGlowColor = 0;
    std::int32_t GlowColor = 0;
    std::int32_t OuterMode = 0;
    std::int32_t OuterMask = -1;
    std::int32_t OuterOpacity = 0;
    TsRect OuterOffset; // raw reads: -1 when the parent chain lacks a side, -2 with no parent
    std::int32_t OuterBlur = 0;
    std::int32_t OuterRadius = 0;
    std::int32_t OuterColorL = 0;
    std::int32_t OuterColorT = 0;
    std::int32_t OuterColorR = 0;
    std::int32_t OuterColorB = 0;

    bool operator==(const TsGeneralData&) const = default;
};

// The names under which the loader adds sections a skin lacks.
inline constexpr std::string_view kTransparentSection = "TRANSPARENT";
inline constexpr std::string_view kMainColorSection = "MAINCOLOR";

// Reads one section with PARENTCLASS inheritance, its keys' defaults and limits (GLOBALINFO's
// DEFLIGHT is the default light colour). A section the document lacks gives every default.
TsGeneralData LoadGeneralData(const SkinDocument& doc, std::string_view section);

// Every section of the document in file order, GLOBALINFO included: a section's index here
// is its position among all sections.
std::vector<TsGeneralData> LoadAllGeneralData(const SkinDocument& doc);

// The first section named exactly `name`; -1 when none.
int FindSection(std::span<const TsGeneralData> sections, std::string_view name);

// Appends TRANSPARENT (background fully transparent) and MAINCOLOR (background
// `mainColour`) when absent, one state each, text colour `labelTextColour`.
void AddMissingSections(std::vector<TsGeneralData>& sections, std::int32_t mainColour,
                        std::int32_t labelTextColour);

// The index of each standard section. An absent section with a fallback takes the index its
// fallback resolved to, and a copy of that data is appended under the absent name with
// ParentClass set to the fallback's name, so name and image lookups through it work.
TkvIntSections ApplyStandardFallbacks(std::vector<TsGeneralData>& sections);

// The sections of a document as the loader builds them before the images.
struct LoadedSections {
    std::vector<TsGeneralData> gd;
    TkvIntSections Sections{};
    std::int32_t TabsCovering = 0;   // TABSCOVERING of TABTOP, low 8 bits
    std::int32_t RibbonCovering = 0; // TABSCOVERING of RIBBONTAB, low 8 bits
};

// All sections, then TRANSPARENT and MAINCOLOR (from GLOBALINFO COLOR and FONTCOLOR), then
// the fallbacks. A caller merging common sections runs the three steps itself, merging
// after LoadAllGeneralData.
LoadedSections LoadSections(const SkinDocument& doc);

// The density that section pixel measures are scaled to.
struct SectionScale {
    int PPI = 96;
    int ScaleValue = 0;     // density step 0-3 (96, 120, 144, 192)
    bool CustomPPI = false; // scale by PPI / 96 instead of the step
};

// A measure at 96 pixels per inch at the target: 125 % v + v/4, 150 % v + v/2, 200 % 2v,
// custom the nearest of v * PPI / 96. Negative values mark absent keys and stay.
std::int32_t ScaleSectionMeasure(std::int32_t value, const SectionScale& scale);

// Scales the section's pixel measures; GlowMargin follows PPI / 96 and only in a skin
// with at least one image.
void ScaleGeneralData(TsGeneralData& data, const SectionScale& scale, bool skinHasImages);

} // namespace skin_format
