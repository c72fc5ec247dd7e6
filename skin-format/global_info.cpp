/*
 * Holds the table of GLOBALINFO keys with their kinds, defaults and scaling, and the functions
 * that read those keys from a SkinDocument. Every read passes through keyOf, so a key name outside
 * the table raises std::logic_error instead of quietly reading a default. readGlobalInfo reads all
 * keys as written into a GlobalInfo and computes each derived default from values it has already
 * read. readScaledGlobalInfo instead reads one numeric key at a target density: it picks a scale
 * variant with densityStepOf or suffixOf, reads it through readVariant and rescales it with
 * mulDivRound.
 */
#include "skin-format/global_info.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <stdexcept>

#include "skin-format/inheritance.h"
#include "skin-format/scale_variants.h"
#include "skin-format/skin_values.h"
#include "skin-format/standard_sections.h"
#include "skin-format/system_colours.h"

namespace skin_format {

namespace {

using K = ValueKind;
using S = Scaling;

// The frame width of a sizeable window at 96 pixels per inch, the system's usual value.
constexpr std::int32_t kSystemFrameWidth = 4;

// A derived key's -1 default only marks "not set". Readers substitute a value computed from other
// keys, and readScaledGlobalInfo does not shield this -1 from scaling.
constexpr GlobalInfoKey derivedKey(std::string_view key, ValueKind kind,
                                   Scaling scaling = Scaling::None) {
    return {key, kind, -1, scaling, true, false};
}
// The 0 default goes unused by readGlobalInfo, which reads mask keys through readGlobalInfoText,
// and that reader ignores defaults.
constexpr GlobalInfoKey maskKey(std::string_view key) {
    return {key, K::Mask, 0};
}
// These keys are listed so that lookups find them, but readGlobalInfo reads none of them.
constexpr GlobalInfoKey editorOnlyKey(std::string_view key) {
    return {key, K::Integer, 0, Scaling::None, false, true};
}

// clang-format off
constexpr auto kKeys = std::to_array<GlobalInfoKey>({
    {"VERSION", K::Version, 0},
    {"AUTHOR", K::Text},
    {"DESCRIPTION", K::Text},
    {"MASTERBITMAP", K::FileName},
    {"PREVIEW", K::FileName},
    {"MainFont", K::Text},
    {"FontCount", K::Integer, 0},
    {"COLOR", K::Colour, systemColourValue(scButtonFace)},
    {"FONTCOLOR", K::Colour, 0},
    {"TCBOTTOM", K::Colour, 16711680},
    {"TCTOP", K::Colour, 255},
    {"BORDERCOLOR", K::Colour, 0},
    {"EDITTEXT_OK", K::Colour, 4210688},
    {"EDITTEXT_WARN", K::Colour, 19532},
    {"EDITTEXT_ALERT", K::Colour, 108},
    {"EDITBG_OK", K::Colour, 13238226},
    {"EDITBG_WARN", K::Colour, 12255231},
    {"EDITBG_ALERT", K::Colour, 14408703},
    {"EDITTEXT_H1", K::Colour, 0},
    {"EDITTEXT_H2", K::Colour, 0},
    {"EDITTEXT_H3", K::Colour, 0},
    derivedKey("EDITTEXT_INV", K::Colour),
    derivedKey("EDITBG_INV", K::Colour),
    derivedKey("EDITBG_ODD", K::Colour),
    derivedKey("EDITBG_EVEN", K::Colour),
    derivedKey("GRIDLINE", K::Colour),
    derivedKey("BTNCOLOR1ACTIVE", K::AlphaColour),
    derivedKey("BTNCOLOR2ACTIVE", K::AlphaColour),
    derivedKey("BTNCOLOR1NORMAL", K::AlphaColour),
    derivedKey("BTNCOLOR2NORMAL", K::AlphaColour),
    derivedKey("BTNCOLOR1PRESSED", K::AlphaColour),
    derivedKey("BTNCOLOR2PRESSED", K::AlphaColour),
    derivedKey("BTNBORDERACTIVE", K::Colour),
    derivedKey("BTNBORDERNORMAL", K::Colour),
    derivedKey("BTNBORDERPRESSED", K::Colour),
    derivedKey("BTNFONTACTIVE", K::Colour),
    derivedKey("BTNFONTNORMAL", K::Colour),
    derivedKey("BTNFONTPRESSED", K::Colour),
    {"COLORTONERED", K::Colour, 10395391},
    {"COLORTONEGREEN", K::Colour, 8114328},
    {"COLORTONEBLUE", K::Colour, 16772553},
    {"COLORTONEYELLOW", K::Colour, 13300735},
    derivedKey("COLORTONEREDACTIVE", K::Colour),
    derivedKey("COLORTONEGREENACTIVE", K::Colour),
    derivedKey("COLORTONEBLUEACTIVE", K::Colour),
    derivedKey("COLORTONEYELLOWACTIVE", K::Colour),
    {"COLORTONEREDTEXT", K::Colour, 180},
    {"COLORTONEGREENTEXT", K::Colour, 2655514},
    {"COLORTONEBLUETEXT", K::Colour, 11432960},
    {"COLORTONEYELLOWTEXT", K::Colour, 31157},
    derivedKey("COLORTONEREDTEXTACTIVE", K::Colour),
    derivedKey("COLORTONEGREENTEXTACTIVE", K::Colour),
    derivedKey("COLORTONEBLUETEXTActive", K::Colour),
    derivedKey("COLORTONEYELLOWTEXTActive", K::Colour),
    {"DEFLIGHT", K::Colour, -1},
    {"SHADOW1COLOR", K::Colour, 0},
    {"SHADOW1OFFSET", K::Integer, 0, S::Scaled},
    {"SHADOW1BLUR", K::Integer, -1, S::Scaled},
    {"SHADOW1TRANSPARENCY", K::Integer, 0},
    {"AEROBLUR", K::Integer, 0},
    {"BRIGHTMIN", K::Integer, -50},
    {"BRIGHTMAX", K::Integer, 50},
    {"BIKEEPHUE", K::Integer, 0},
    {"BIVALIGN", K::Integer, 0},
    {"ARROWSTYLE", K::Integer, 0},
    {"BORDERMODE", K::Integer, 0},
    {"FORMOFFSET", K::Integer, kSystemFrameWidth, S::ScaledWithExBorder},
    {"BORDERWIDTH", K::Integer, 4, S::ScaledWithExBorder},
    {"TITLEHEIGHT", K::Integer, 30, S::ScaledWithExBorder},
    {"MAXHEIGHT", K::Integer, 0, S::ScaledWithExBorder},
    {"CENTEROFFSET", K::Integer, 0, S::ScaledWithExBorder},
    {"ALIGNOFFSET", K::Integer, 0, S::Scaled},
    derivedKey("ALIGNOFFSETR", K::Integer, S::Scaled),
    derivedKey("ALIGNOFFSETT", K::Integer, S::Scaled),
    derivedKey("ALIGNOFFSETB", K::Integer, S::Scaled),
    {"WSHRAD", K::Integer, 17, S::Scaled},
    {"WSHSIZE", K::Integer, 13, S::Scaled},
    {"WSHOFFS", K::Integer, 2, S::Scaled},
    {"WSHCOLN", K::AlphaColour, 1140850688},
    {"WSHCOLA", K::AlphaColour, 2566914048},
    {"BISPACE", K::Integer, 0, S::Scaled},
    {"BILEFT", K::Integer, 0, S::Scaled},
    {"BIRIGHT", K::Integer, 0, S::Scaled},
    {"BITOP", K::Integer, 0, S::Scaled},
    {"BICLOSEALONEGLOWMARGIN", K::Integer, 0, S::Scaled},
    {"BICONCLOSEGLOWMARGIN", K::Integer, 0, S::Scaled},
    {"BICONMAXGLOWMARGIN", K::Integer, 0, S::Scaled},
    {"BICONMINGLOWMARGIN", K::Integer, 0, S::Scaled},
    {"BICONNORMGLOWMARGIN", K::Integer, 0, S::Scaled},
    {"BICONCLOSEGLOW", K::Integer, 0},
    editorOnlyKey("BICLOSEALONEGLOW"),
    editorOnlyKey("BICONMAXGLOW"),
    editorOnlyKey("BICONMINGLOW"),
    editorOnlyKey("BICONNORMGLOW"),
    {"THUMBWIDTH", K::Integer, 0, S::Scaled},
    {"SCROLLSARROWS", K::Integer, -1},
    {"SCROLLSWIDTH", K::Integer, -1, S::ScaledWhenSet},
    {"COMBOMARGIN", K::Integer, 2},
    {"SLIDERMARGIN", K::Integer, 1},
    {"SH_SOURCE", K::Integer, 2},
    {"LO_SOURCE", K::Integer, 2},
    maskKey("SH_MASK"),
    maskKey("LO_MASK"),
    {"SH_COLORL", K::Colour, 0},
    {"SH_OPACITY", K::Integer, 60},
    {"LO_OPACITY", K::Integer, 200},
    {"SH_OFFSETL", K::Integer, 3, S::Scaled},
    {"SH_OFFSETT", K::Integer, 2, S::Scaled},
    {"SH_OFFSETR", K::Integer, 3, S::Scaled},
    {"SH_OFFSETB", K::Integer, 5, S::Scaled},
    {"SH_WIDTHL", K::Integer, -1, S::Scaled},
    {"SH_WIDTHT", K::Integer, -1, S::Scaled},
    {"SH_WIDTHR", K::Integer, -1, S::Scaled},
    {"SH_WIDTHB", K::Integer, -1, S::Scaled},
    {"SH_RADIUS_OE", K::Integer, 9, S::Scaled},
    {"SH_BLUR_OE", K::Integer, 5, S::Scaled},
    {"LO_COLORL", K::Colour, 16777215},
    {"LO_COLORT", K::Colour, 0},
    {"LO_COLORR", K::Colour, 16777215},
    {"LO_COLORB", K::Colour, 16777215},
    {"LO_OFFSETL", K::Integer, 2, S::Scaled},
    {"LO_OFFSETT", K::Integer, 2, S::Scaled},
    {"LO_OFFSETR", K::Integer, 2, S::Scaled},
    {"LO_OFFSETB", K::Integer, 4, S::Scaled},
    {"LO_WIDTHL", K::Integer, -1, S::Scaled},
    {"LO_WIDTHT", K::Integer, -1, S::Scaled},
    {"LO_WIDTHR", K::Integer, -1, S::Scaled},
    {"LO_WIDTHB", K::Integer, -1, S::Scaled},
    {"LO_RADIUS_OE", K::Integer, 9, S::Scaled},
    {"LO_BLUR_OE", K::Integer, 5, S::Scaled},
    maskKey("EXBORDER"),
    maskKey("BOXUNCHECKED"),
    maskKey("BOXCHECKED"),
    maskKey("BOXGRAYED"),
    maskKey("SMALLUNCHECKED"),
    maskKey("SMALLCHECKED"),
    maskKey("SMALLGRAYED"),
    maskKey("RADIOUNCHECKED"),
    maskKey("RADIOCHECKED"),
    maskKey("GRIPIMAGE"),
    maskKey("GRIPHORZ"),
    maskKey("GRIPVERT"),
    maskKey("CHECK"),
    maskKey("BICLOSEALONE"),
    maskKey("BICONCLOSE"),
    maskKey("BICONMAX"),
    maskKey("BICONMIN"),
    maskKey("BICONNORM"),
    maskKey("BICONHELP"),
    maskKey("SICONCLOSE"),
    maskKey("SICONMAX"),
    maskKey("SICONMIN"),
    maskKey("SICONNORM"),
    maskKey("SICONHELP"),
    maskKey("TITLEBUTTON"),
});
// clang-format on

const GlobalInfoKey& keyOf(std::string_view key) {
    // Every table-driven read calls this, so a key name missing from kKeys throws the first time
    // it is used instead of reading 0.
    const GlobalInfoKey* found = findGlobalInfoKey(key);
    if (!found)
        throw std::logic_error("GLOBALINFO key missing from the table: " + std::string(key));
    return *found;
}

// Reads GLOBALINFO keys with the defaults of the table.
class GlobalInfoReader {
public:
    explicit GlobalInfoReader(const SkinDocument& doc) : m_doc(doc) {}

    std::int32_t integer(std::string_view key) const { return readGlobalInfoInteger(m_doc, key); }
    std::uint32_t alphaColour(std::string_view key) const { return readGlobalInfoAlphaColour(m_doc, key); }
    std::string text(std::string_view key) const { return readGlobalInfoText(m_doc, key); }

    // A derived colour: absent, not a number or -1 (not set) takes `derived`.
    std::int32_t colourOr(std::string_view key, std::int32_t derived) const {
        const auto value = readIntegerIfValid(m_doc, kGlobalInfoSection, key);
        return value && *value != kColourNotSet ? *value : derived;
    }
    // A derived alpha colour: only absent or not a number takes `derived`, since -1 is
    // opaque white here.
    std::uint32_t alphaColourOr(std::string_view key, std::uint32_t derived) const {
        const auto value = readIntegerIfValid(m_doc, kGlobalInfoSection, key);
        return value ? std::uint32_t(*value) : derived;
    }
    std::int32_t integerOr(std::string_view key, std::int32_t derived) const {
        // Unlike colourOr, this keeps a written -1. It serves the ALIGNOFFSET sides, where -1 is
        // an ordinary offset.
        return readIntegerIfValid(m_doc, kGlobalInfoSection, key).value_or(derived);
    }

private:
    const SkinDocument& m_doc;
};

// RGB of a colour for mixing: system colours resolved, "not set" replaced by a system colour.
std::int32_t rgbOr(std::int32_t colour, int systemNumber) {
    // kColourNotSet is swapped for the system colour numbered systemNumber before any resolution;
    // every other value goes through resolveColour, so mix always receives RGB.
    return colour == kColourNotSet ? systemColourRgb(systemNumber) : resolveColour(colour);
}

std::vector<EmbeddedFont> readFonts(const SkinDocument& doc, std::int32_t count) {
    std::vector<EmbeddedFont> fonts;
    // A font takes lines of GLOBALINFO, so a count above the line count is not believed:
    // it would only add empty entries, and a huge count would loop for minutes.
    const auto* section = doc.ini().findSection(kGlobalInfoSection, doc.match());
    const std::size_t lines = section ? section->lines.size() : 0;
    // A negative count gives no fonts, and a missing section caps the count at 0. For example,
    // FontCount 3 in a 20-line section reads FontFile0/FontName0 through FontFile2/FontName2.
    const std::size_t n = std::min<std::size_t>(std::size_t(std::max(count, 0)), lines);
    fonts.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string index = std::to_string(i);
        // An entry is pushed even when both of its keys are absent, so fonts.size() always equals
        // the capped count.
        fonts.push_back({readFileName(doc, kGlobalInfoSection, "FontFile" + index),
                         readText(doc, kGlobalInfoSection, "FontName" + index)});
    }
    return fonts;
}

} // namespace

std::span<const GlobalInfoKey> globalInfoKeys() {
    // The span views the static table, so it stays valid for the program's lifetime.
    return kKeys;
}

const GlobalInfoKey* findGlobalInfoKey(std::string_view key) {
    // The comparison is exact and case-sensitive and returns the first match, so mixed-case names
    // such as "COLORTONEBLUETEXTActive" have to be passed spelt as in the table. An unknown key
    // gives nullptr, which keyOf turns into an exception.
    for (const auto& entry : kKeys)
        if (entry.key == key)
            return &entry;
    return nullptr;
}

std::int32_t readGlobalInfoInteger(const SkinDocument& doc, std::string_view key) {
    // The 64-bit table default is narrowed to 32 bits here. Alpha colours, whose defaults can
    // exceed INT32_MAX (WSHCOLA), therefore have their own reader with a uint32 default.
    return readInteger(doc, kGlobalInfoSection, key, std::int32_t(keyOf(key).defaultValue));
}

std::uint32_t readGlobalInfoAlphaColour(const SkinDocument& doc, std::string_view key) {
    return readAlphaColour(doc, kGlobalInfoSection, key, std::uint32_t(keyOf(key).defaultValue));
}

std::string readGlobalInfoText(const SkinDocument& doc, std::string_view key) {
    (void)keyOf(key);
    return readText(doc, kGlobalInfoSection, key);
}

double readGlobalInfoVersion(const SkinDocument& doc) {
    // VERSION's integer default is passed as a double fallback for when the key is absent.
    return readVersionNumber(doc, kGlobalInfoSection, "VERSION", double(keyOf("VERSION").defaultValue));
}

EditColours editColours(const SkinDocument& doc) {
    // Found the way the loader finds standard sections: by exact name.
    if (findSectionIndex(doc, "EDIT") < 0)
        return {systemColourRgb(scWindowText), systemColourRgb(scWindow)};
    // FONTCOLOR and COLOR are read through inheritance with defaults 0 and 16777215. Either may
    // still come back as kColourNotSet, which rgbOr replaces with the matching system colour.
    return {rgbOr(ReadInheritedInteger(doc, "EDIT", "FONTCOLOR", 0), scWindowText),
            rgbOr(ReadInheritedInteger(doc, "EDIT", "COLOR", 16777215), scWindow)};
}

GlobalInfo readGlobalInfo(const SkinDocument& doc) {
    const GlobalInfoReader r(doc);
    GlobalInfo g;

    g.version = readGlobalInfoVersion(doc);
    g.author = r.text("AUTHOR");
    g.description = r.text("DESCRIPTION");
    g.masterBitmap = r.text("MASTERBITMAP");
    g.preview = r.text("PREVIEW");
    g.mainFont = r.text("MainFont");
    g.fonts = readFonts(doc, r.integer("FontCount"));

    g.color = r.integer("COLOR");
    g.fontColor = r.integer("FONTCOLOR");
    g.tcBottom = r.integer("TCBOTTOM");
    g.tcTop = r.integer("TCTOP");
    g.borderColor = r.integer("BORDERCOLOR");

    g.editTextOk = r.integer("EDITTEXT_OK");
    g.editTextWarn = r.integer("EDITTEXT_WARN");
    g.editTextAlert = r.integer("EDITTEXT_ALERT");
    g.editBgOk = r.integer("EDITBG_OK");
    g.editBgWarn = r.integer("EDITBG_WARN");
    g.editBgAlert = r.integer("EDITBG_ALERT");
    g.editTextH1 = r.integer("EDITTEXT_H1");
    g.editTextH2 = r.integer("EDITTEXT_H2");
    g.editTextH3 = r.integer("EDITTEXT_H3");

    const EditColours edit = editColours(doc);
    // Inverted text takes the EDIT background and the inverted background takes the EDIT text. Odd
    // rows take the background, while even rows and grid lines take mixes of text and background
    // with weights 13 and 30.
    g.editTextInv = r.colourOr("EDITTEXT_INV", edit.background);
    g.editBgInv = r.colourOr("EDITBG_INV", edit.text);
    g.editBgOdd = r.colourOr("EDITBG_ODD", edit.background);
    g.editBgEven = r.colourOr("EDITBG_EVEN", mix(edit.text, edit.background, 13));
    g.gridLine = r.colourOr("GRIDLINE", mix(edit.text, edit.background, 30));

    // Button colours derive from the main colour as RGB, made opaque.
    const std::int32_t main = rgbOr(g.color, scButtonFace);
    // g.color has already been read, and rgbOr turns even a not-set COLOR into a real base colour
    // before mixing.
    g.btnColor1Active =
        r.alphaColourOr("BTNCOLOR1ACTIVE", withOpacity(mix(main, kColourWhite, 177), 255));
    g.btnColor2Active = r.alphaColourOr("BTNCOLOR2ACTIVE", withOpacity(main, 255));
    g.btnColor1Normal = r.alphaColourOr("BTNCOLOR1NORMAL", withOpacity(main, 255));
    g.btnColor2Normal =
        r.alphaColourOr("BTNCOLOR2NORMAL", withOpacity(mix(main, kColourBlack, 244), 255));
    // Both pressed gradient stops default to the same darkened colour, so it is computed once.
    const std::uint32_t pressed = withOpacity(mix(main, kColourBlack, 233), 255);
    g.btnColor1Pressed = r.alphaColourOr("BTNCOLOR1PRESSED", pressed);
    g.btnColor2Pressed = r.alphaColourOr("BTNCOLOR2PRESSED", pressed);
    // Borders and fonts fall back to BORDERCOLOR and FONTCOLOR as written, so a system colour
    // stays negative here rather than being resolved like the button fills.
    g.btnBorderActive = r.colourOr("BTNBORDERACTIVE", g.borderColor);
    g.btnBorderNormal = r.colourOr("BTNBORDERNORMAL", g.borderColor);
    g.btnBorderPressed = r.colourOr("BTNBORDERPRESSED", g.borderColor);
    g.btnFontActive = r.colourOr("BTNFONTACTIVE", g.fontColor);
    g.btnFontNormal = r.colourOr("BTNFONTNORMAL", g.fontColor);
    g.btnFontPressed = r.colourOr("BTNFONTPRESSED", g.fontColor);

    g.colorToneRed = r.integer("COLORTONERED");
    g.colorToneGreen = r.integer("COLORTONEGREEN");
    g.colorToneBlue = r.integer("COLORTONEBLUE");
    g.colorToneYellow = r.integer("COLORTONEYELLOW");
    // Each active tone defaults to its base tone, which is read just above; that order is what
    // gives the fallback a value.
    g.colorToneRedActive = r.colourOr("COLORTONEREDACTIVE", g.colorToneRed);
    g.colorToneGreenActive = r.colourOr("COLORTONEGREENACTIVE", g.colorToneGreen);
    g.colorToneBlueActive = r.colourOr("COLORTONEBLUEACTIVE", g.colorToneBlue);
    g.colorToneYellowActive = r.colourOr("COLORTONEYELLOWACTIVE", g.colorToneYellow);
    g.colorToneRedText = r.integer("COLORTONEREDTEXT");
    g.colorToneGreenText = r.integer("COLORTONEGREENTEXT");
    g.colorToneBlueText = r.integer("COLORTONEBLUETEXT");
    g.colorToneYellowText = r.integer("COLORTONEYELLOWTEXT");
    g.colorToneRedTextActive = r.colourOr("COLORTONEREDTEXTACTIVE", g.colorToneRedText);
    g.colorToneGreenTextActive = r.colourOr("COLORTONEGREENTEXTACTIVE", g.colorToneGreenText);
    // These two keys are looked up with the table's mixed-case spelling, which the exact match in
    // findGlobalInfoKey requires.
    g.colorToneBlueTextActive = r.colourOr("COLORTONEBLUETEXTActive", g.colorToneBlueText);
    g.colorToneYellowTextActive = r.colourOr("COLORTONEYELLOWTEXTActive", g.colorToneYellowText);

    g.defLight = r.integer("DEFLIGHT");
    g.shadow1Color = r.integer("SHADOW1COLOR");
    g.shadow1Offset = r.integer("SHADOW1OFFSET");
    g.shadow1Blur = r.integer("SHADOW1BLUR");
    g.shadow1Transparency = r.integer("SHADOW1TRANSPARENCY");
    g.aeroBlur = r.integer("AEROBLUR");
    g.brightMin = r.integer("BRIGHTMIN");
    g.brightMax = r.integer("BRIGHTMAX");
    g.biKeepHue = r.integer("BIKEEPHUE");
    g.biVAlign = r.integer("BIVALIGN");
    g.arrowStyle = r.integer("ARROWSTYLE");
    g.borderMode = r.integer("BORDERMODE");

    // The border keys and the align offsets are read as written here. Scaling to a density happens
    // only in readScaledGlobalInfo.
    g.formOffset = r.integer("FORMOFFSET");
    g.borderWidth = r.integer("BORDERWIDTH");
    g.titleHeight = r.integer("TITLEHEIGHT");
    g.maxHeight = r.integer("MAXHEIGHT");
    g.centerOffset = r.integer("CENTEROFFSET");
    g.alignOffset = r.integer("ALIGNOFFSET");
    // The right, top and bottom offsets fall back to the unscaled ALIGNOFFSET, including an
    // explicit -1.
    g.alignOffsetR = r.integerOr("ALIGNOFFSETR", g.alignOffset);
    g.alignOffsetT = r.integerOr("ALIGNOFFSETT", g.alignOffset);
    g.alignOffsetB = r.integerOr("ALIGNOFFSETB", g.alignOffset);

    g.wshRad = r.integer("WSHRAD");
    g.wshSize = r.integer("WSHSIZE");
    g.wshOffs = r.integer("WSHOFFS");
    g.wshColN = r.alphaColour("WSHCOLN");
    g.wshColA = r.alphaColour("WSHCOLA");

    g.biSpace = r.integer("BISPACE");
    g.biLeft = r.integer("BILEFT");
    g.biRight = r.integer("BIRIGHT");
    g.biTop = r.integer("BITOP");
    g.biCloseAloneGlowMargin = r.integer("BICLOSEALONEGLOWMARGIN");
    g.biconCloseGlowMargin = r.integer("BICONCLOSEGLOWMARGIN");
    g.biconMaxGlowMargin = r.integer("BICONMAXGLOWMARGIN");
    g.biconMinGlowMargin = r.integer("BICONMINGLOWMARGIN");
    g.biconNormGlowMargin = r.integer("BICONNORMGLOWMARGIN");
    g.biconCloseGlow = r.integer("BICONCLOSEGLOW");

    g.thumbWidth = r.integer("THUMBWIDTH");
    g.scrollsArrows = r.integer("SCROLLSARROWS");
    g.scrollsWidth = r.integer("SCROLLSWIDTH");
    g.comboMargin = r.integer("COMBOMARGIN");
    g.sliderMargin = r.integer("SLIDERMARGIN");

    g.shSource = r.integer("SH_SOURCE");
    g.loSource = r.integer("LO_SOURCE");
    // Mask keys keep the text as written and are not resolved to a mask here.
    g.shMask = r.text("SH_MASK");
    g.loMask = r.text("LO_MASK");
    g.shColorL = r.integer("SH_COLORL");
    g.shOpacity = r.integer("SH_OPACITY");
    g.loOpacity = r.integer("LO_OPACITY");
    g.shOffsetL = r.integer("SH_OFFSETL");
    g.shOffsetT = r.integer("SH_OFFSETT");
    g.shOffsetR = r.integer("SH_OFFSETR");
    g.shOffsetB = r.integer("SH_OFFSETB");
    g.shWidthL = r.integer("SH_WIDTHL");
    g.shWidthT = r.integer("SH_WIDTHT");
    g.shWidthR = r.integer("SH_WIDTHR");
    g.shWidthB = r.integer("SH_WIDTHB");
    g.shRadiusOE = r.integer("SH_RADIUS_OE");
    g.shBlurOE = r.integer("SH_BLUR_OE");
    g.loColorL = r.integer("LO_COLORL");
    g.loColorT = r.integer("LO_COLORT");
    g.loColorR = r.integer("LO_COLORR");
    g.loColorB = r.integer("LO_COLORB");
    g.loOffsetL = r.integer("LO_OFFSETL");
    g.loOffsetT = r.integer("LO_OFFSETT");
    g.loOffsetR = r.integer("LO_OFFSETR");
    g.loOffsetB = r.integer("LO_OFFSETB");
    g.loWidthL = r.integer("LO_WIDTHL");
    g.loWidthT = r.integer("LO_WIDTHT");
    g.loWidthR = r.integer("LO_WIDTHR");
    g.loWidthB = r.integer("LO_WIDTHB");
    g.loRadiusOE = r.integer("LO_RADIUS_OE");
    g.loBlurOE = r.integer("LO_BLUR_OE");
    return g;
}

std::int32_t mulDivRound(std::int64_t value, std::int64_t num, std::int64_t den) {
    // A zero divisor returns the value unscaled, clamped to 32 bits, instead of dividing.
    if (den == 0)
        return std::int32_t(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    // Moving the sign onto num keeps den positive, which the rounding below relies on since it
    // adds den / 2.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const std::int64_t product = value * num;
    // Halves are rounded away from zero by rounding the magnitude: 5 * 144 / 96 = 7.5 gives (720 +
    // 48) / 96 = 8, and -5 gives -8.
    const std::int64_t rounded = product >= 0 ? (product + den / 2) / den : -((-product + den / 2) / den);
    // Results beyond the int32 range come back as INT32_MIN or INT32_MAX.
    return std::int32_t(std::clamp<std::int64_t>(rounded, INT32_MIN, INT32_MAX));
}

namespace {

std::optional<std::int32_t> readVariant(const SkinDocument& doc, std::string_view key, std::string_view suffix) {
    // A value that is not a number counts as absent, so callers move on to their next choice.
    return readIntegerIfValid(doc, kGlobalInfoSection, std::string(key) + std::string(suffix));
}

// The density step of the table row whose variant applies at `ppi` (the loader's steps).
int densityStepOf(int ppi) {
    // Maps a density to row 0–3 of kScaleDensities: 96 gives 0, 120 gives 1, 144 gives 2 and 192
    // gives 3. The caller indexes the table directly with the result.
    return ppi <= 110 ? 0 : ppi <= 134 ? 1 : ppi <= 170 ? 2 : 3;
}

std::string_view suffixOf(int ppi) {
    // Only an exact match with a row's ppi yields that row's suffix; otherwise the result is
    // empty.
    for (const ScaleDensity& density : kScaleDensities)
        if (density.ppi == ppi)
            return density.suffix;
    return {};
}

} // namespace

std::int32_t readScaledGlobalInfo(const SkinDocument& doc, std::string_view key, const GlobalInfoScale& scale,
                                  std::int32_t* written) {
    return readScaledGlobalInfo(doc, key, std::int32_t(keyOf(key).defaultValue), scale, written);
}

std::int32_t readScaledGlobalInfo(const SkinDocument& doc, std::string_view key, std::int32_t fallback,
                                  const GlobalInfoScale& scale, std::int32_t* written) {
    const GlobalInfoKey& entry = keyOf(key);
    // -1 marks "none" or "use the default" in such keys; scaling would turn it into a size.
    const bool keepsMinusOne = entry.defaultValue == -1 && !entry.derived;
    auto scaled = [&](std::int32_t value, int num, int den) {
        // `written` is set on every path, including a kept -1, before scaling, so callers can test
        // the value as the skin gave it.
        if (written)
            *written = value;
        return keepsMinusOne && value == -1 ? value : mulDivRound(value, num, den);
    };
    auto asWritten = [&](std::int32_t value) { return scaled(value, 1, 1); };
    const int ppi = scale.PPI;
    // The plain key is read once, up front, because every case may fall back to it. An absent or
    // non-numeric plain key takes `fallback`.
    const std::int32_t plain = readVariant(doc, key, "").value_or(fallback);
    switch (entry.scaling) {
    case Scaling::None:
        return asWritten(plain);
    case Scaling::ScaledWhenSet:
        // For example, SCROLLSWIDTH 17 at 144 ppi gives mulDivRound(17, 144, 96) = 26 (25.5
        // rounded up), while -1 stays -1.
        return plain == -1 ? asWritten(plain) : scaled(plain, ppi, 96);
    case Scaling::ScaledWithExBorder:
        // A variant written for the EXBORDER mask's own density is rescaled from that density:
        // TITLEHEIGHT 45 written for a 144 ppi mask becomes 60 at 192 ppi. Without such a variant,
        // a plain 30 scales from 96 and also gives 60.
        if (scale.ExBorderPPI > 0)
            if (auto value = readVariant(doc, key, suffixOf(scale.ExBorderPPI)))
                return scaled(*value, ppi, scale.ExBorderPPI);
        return scaled(plain, ppi, 96);
    case Scaling::Scaled:
        break;
    }
    // The row follows the target's density step, and its variant was written for that step, so at
    // 144 ppi the row-2 variant is returned unchanged.
    const ScaleDensity& step = kScaleDensities[std::size_t(densityStepOf(ppi))];
    if (auto value = readVariant(doc, key, step.suffix)) {
        // In custom mode below 96 ppi, a step-0 variant is still shrunk: 10 at 72 ppi gives
        // mulDivRound(10, 72, 96) = 8.
        if (scale.CustomPPI && ppi < 96)
            return scaled(*value, ppi, 96);
        return asWritten(*value);
    }
    // With no variant, the plain value is kept at step 0, including below 96 ppi outside custom
    // mode. At higher steps it scales from 96: WSHSIZE 13 at 120 ppi gives 16.
    if (step.index == 0)
        return asWritten(plain);
    return scaled(plain, ppi, 96);
}

bool hasGlobalInfoNumber(const SkinDocument& doc, std::string_view key) {
    // Returns true when any row's suffixed key holds a number; text that does not parse as a
    // number does not count.
    for (const ScaleDensity& density : kScaleDensities)
        if (readVariant(doc, key, density.suffix))
            return true;
    return false;
}

} // namespace skin_format
