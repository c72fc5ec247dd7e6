#pragma once
// The skin-wide keys of section GLOBALINFO: a table describing each key, and the values
// of one document read into a struct with their defaults applied.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "skin-format/skin_document.h"

namespace skin_format {

inline constexpr std::string_view kGlobalInfoSection = "GLOBALINFO";

enum class ValueKind {
    Integer,
    Colour,
    AlphaColour, // opacity in the top byte
    Boolean,
    Version, // number with fraction
    Text,
    FileName,
    Mask,
    Gradient, // gradient string (section state keys)
};

// How a pixel measure follows the target pixel density (applied by the loader).
enum class Scaling {
    None,
    Scaled,             // rescaled from 96 pixels per inch
    ScaledWithExBorder, // rescaled with the scale variant chosen for EXBORDER
    ScaledWhenSet,      // rescaled unless it is -1
};

// One key of GLOBALINFO as the format defines it.
struct GlobalInfoKey {
    std::string_view key;
    ValueKind kind;
    std::int64_t defaultValue = 0; // numeric keys; for derived keys the "not set" value -1
    Scaling scaling = Scaling::None;
    bool derived = false;    // default computed from other values (see GlobalInfo)
    bool editorOnly = false; // kept by the skin editor, not read by the loader
};

// Every fixed-name key (FontFile<i>, FontName<i> and <button>GLOW<n> are patterns, not listed).
std::span<const GlobalInfoKey> globalInfoKeys();
const GlobalInfoKey* findGlobalInfoKey(std::string_view key);

// One key of the table read with the table's default: integers and colours as readInteger,
// alpha colours as readAlphaColour, text and file names as written, VERSION as a number
// with fraction. A key the table lacks is a programming error (std::logic_error).
std::int32_t readGlobalInfoInteger(const SkinDocument& doc, std::string_view key);
std::uint32_t readGlobalInfoAlphaColour(const SkinDocument& doc, std::string_view key);
std::string readGlobalInfoText(const SkinDocument& doc, std::string_view key);
double readGlobalInfoVersion(const SkinDocument& doc);

// One embedded font of the skin.
struct EmbeddedFont {
    std::string file;
    std::string name;
};

// The values of GLOBALINFO. Colours are as written (system colours stay negative) except
// the derived defaults, which are computed from RGB values.
struct GlobalInfo {
    double version = 0;
    std::string author;
    std::string description;
    std::string masterBitmap;
    std::string preview;
    std::string mainFont;
    std::vector<EmbeddedFont> fonts; // FontCount entries of FontFile<i> / FontName<i>

    std::int32_t color = 0;
    std::int32_t fontColor = 0;
    std::int32_t tcBottom = 0;
    std::int32_t tcTop = 0;
    std::int32_t borderColor = 0;

    std::int32_t editTextOk = 0, editTextWarn = 0, editTextAlert = 0;
    std::int32_t editBgOk = 0, editBgWarn = 0, editBgAlert = 0;
    std::int32_t editTextH1 = 0, editTextH2 = 0, editTextH3 = 0;
    std::int32_t editTextInv = 0, editBgInv = 0;
    std::int32_t editBgOdd = 0, editBgEven = 0;
    std::int32_t gridLine = 0;

    std::uint32_t btnColor1Active = 0, btnColor2Active = 0;
    std::uint32_t btnColor1Normal = 0, btnColor2Normal = 0;
    std::uint32_t btnColor1Pressed = 0, btnColor2Pressed = 0;
    std::int32_t btnBorderActive = 0, btnBorderNormal = 0, btnBorderPressed = 0;
    std::int32_t btnFontActive = 0, btnFontNormal = 0, btnFontPressed = 0;

    std::int32_t colorToneRed = 0, colorToneGreen = 0, colorToneBlue = 0, colorToneYellow = 0;
    std::int32_t colorToneRedActive = 0, colorToneGreenActive = 0;
    std::int32_t colorToneBlueActive = 0, colorToneYellowActive = 0;
    std::int32_t colorToneRedText = 0, colorToneGreenText = 0;
    std::int32_t colorToneBlueText = 0, colorToneYellowText = 0;
    std::int32_t colorToneRedTextActive = 0, colorToneGreenTextActive = 0;
    std::int32_t colorToneBlueTextActive = 0, colorToneYellowTextActive = 0;

    std::int32_t defLight = 0;
    std::int32_t shadow1Color = 0;
    std::int32_t shadow1Offset = 0;
    std::int32_t shadow1Blur = 0;
    std::int32_t shadow1Transparency = 0;
    std::int32_t aeroBlur = 0;
    std::int32_t brightMin = 0, brightMax = 0;
    std::int32_t biKeepHue = 0;
    std::int32_t biVAlign = 0;
    std::int32_t arrowStyle = 0;
    std::int32_t borderMode = 0;

    std::int32_t formOffset = 0;
    std::int32_t borderWidth = 0;
    std::int32_t titleHeight = 0;
    std::int32_t maxHeight = 0;
    std::int32_t centerOffset = 0;
    std::int32_t alignOffset = 0, alignOffsetR = 0, alignOffsetT = 0, alignOffsetB = 0;

    std::int32_t wshRad = 0, wshSize = 0, wshOffs = 0;
    std::uint32_t wshColN = 0, wshColA = 0;

    std::int32_t biSpace = 0, biLeft = 0, biRight = 0, biTop = 0;
    std::int32_t biCloseAloneGlowMargin = 0, biconCloseGlowMargin = 0, biconMaxGlowMargin = 0;
    std::int32_t biconMinGlowMargin = 0, biconNormGlowMargin = 0;
    std::int32_t biconCloseGlow = 0;

    std::int32_t thumbWidth = 0;
    std::int32_t scrollsArrows = 0;
    std::int32_t scrollsWidth = 0;
    std::int32_t comboMargin = 0;
    std::int32_t sliderMargin = 0;

    std::int32_t shSource = 0, loSource = 0;
    std::string shMask, loMask;
    std::int32_t shColorL = 0;
    std::int32_t shOpacity = 0, loOpacity = 0;
    std::int32_t shOffsetL = 0, shOffsetT = 0, shOffsetR = 0, shOffsetB = 0;
    std::int32_t shWidthL = 0, shWidthT = 0, shWidthR = 0, shWidthB = 0;
    std::int32_t shRadiusOE = 0, shBlurOE = 0;
    std::int32_t loColorL = 0, loColorT = 0, loColorR = 0, loColorB = 0;
    std::int32_t loOffsetL = 0, loOffsetT = 0, loOffsetR = 0, loOffsetB = 0;
    std::int32_t loWidthL = 0, loWidthT = 0, loWidthR = 0, loWidthB = 0;
    std::int32_t loRadiusOE = 0, loBlurOE = 0;
};

// The edit text and background the derived edit colours start from, as RGB: state 0
// FONTCOLOR and COLOR of section EDIT (inherited), or the system window text and window
// colours when EDIT is absent or the value is not set (-1).
struct EditColours {
    std::int32_t text;
    std::int32_t background;
};
EditColours editColours(const SkinDocument& doc);

// Reads GLOBALINFO; an empty document gives every default. Scaled keys are read as written.
GlobalInfo readGlobalInfo(const SkinDocument& doc);

// The density that GLOBALINFO pixel measures are brought to.
struct GlobalInfoScale {
    int PPI = 96;
    bool CustomPPI = false; // the manager's smCustomPPI mode
    int ExBorderPPI = 0;    // DivPPI of the loaded EXBORDER mask; 0 without one
};

// v * num / den to the nearest integer (halves away from zero), kept in 32 bits.
std::int32_t mulDivRound(std::int64_t value, std::int64_t num, std::int64_t den);

// A numeric key of the table at the target density, following its Scaling:
// - ScaledWithExBorder: the variant of the EXBORDER mask's DivPPI, times PPI / DivPPI; else
//   plain (or `fallback`) times PPI / 96.
// - Scaled: the variant of the target's density step as written (times PPI / 96 below
//   96 ppi in custom mode); absent at step 0 plain or `fallback`; absent above, plain or
//   `fallback` times PPI / 96.
// - ScaledWhenSet: plain times PPI / 96 unless it is -1. None: as read.
// A key whose default is -1 ("none" or "default") keeps a -1 unscaled. Values that are
// not numbers count as absent. `fallback` replaces the table's default (derived keys).
// `written`, when given, receives the chosen value before scaling.
std::int32_t readScaledGlobalInfo(const SkinDocument& doc, std::string_view key,
                                  const GlobalInfoScale& scale, std::int32_t* written = nullptr);
std::int32_t readScaledGlobalInfo(const SkinDocument& doc, std::string_view key,
                                  std::int32_t fallback, const GlobalInfoScale& scale,
                                  std::int32_t* written = nullptr);
// Whether the key or any of its scale variants holds a number.
bool hasGlobalInfoNumber(const SkinDocument& doc, std::string_view key);

} // namespace skin_format
