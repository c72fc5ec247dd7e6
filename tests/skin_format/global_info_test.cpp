/*
 * Checks how readGlobalInfo fills a GlobalInfo from the GLOBALINFO section of a skin document, and
 * the key table that describes those keys. A table links each key spelling to a GlobalInfo member
 * pointer and its default under the light theme; valueOf and expectedText turn both sides into
 * text, so one comparison serves integer, alpha-colour and text fields. The tests cover the
 * defaults, exact key spellings, the kind, scaling and uniqueness of each key, colours derived
 * from the EDIT section, from the main colour and from system colours, written values that replace
 * derived ones, and the embedded font list. Some tests change system colours, so the fixture
 * resets them after each test.
 */
#include "skin-format/global_info.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <variant>

#include "skin-format/skin_values.h"
#include "skin-format/system_colours.h"

using namespace skin_format;

namespace {

using IntField = std::int32_t GlobalInfo::*;
using AlphaField = std::uint32_t GlobalInfo::*;
using TextField = std::string GlobalInfo::*;

// One key, the field it fills, and its default in an empty document under the light theme.
struct Field {
    // The key is spelled as the format writes it; with exact matching, the mixed case of keys such
    // as MainFont matters.
    const char* key;
    std::variant<IntField, AlphaField, TextField> field;
    // The alternative held must print as the field does: an int field whose top bit is set is
    // written as std::int32_t(...), so both sides print as the same negative number.
    std::variant<std::int32_t, std::uint32_t, const char*> expected;
};

const std::vector<Field>& fields() {
    // The order of the entries matters: ReadsEveryKeyByItsExactSpelling gives the entry at index i
    // the value 1000 + i.
    static const std::vector<Field> table = {
        {"AUTHOR", &GlobalInfo::author, ""},
        {"DESCRIPTION", &GlobalInfo::description, ""},
        {"MASTERBITMAP", &GlobalInfo::masterBitmap, ""},
        {"PREVIEW", &GlobalInfo::preview, ""},
        {"MainFont", &GlobalInfo::mainFont, ""},
        {"COLOR", &GlobalInfo::color, std::int32_t(0xFF00000F)}, // system button face
        {"FONTCOLOR", &GlobalInfo::fontColor, 0},
        {"TCBOTTOM", &GlobalInfo::tcBottom, 16711680},
        {"TCTOP", &GlobalInfo::tcTop, 255},
        {"BORDERCOLOR", &GlobalInfo::borderColor, 0},
        {"EDITTEXT_OK", &GlobalInfo::editTextOk, 4210688},
        {"EDITTEXT_WARN", &GlobalInfo::editTextWarn, 19532},
        {"EDITTEXT_ALERT", &GlobalInfo::editTextAlert, 108},
        {"EDITBG_OK", &GlobalInfo::editBgOk, 13238226},
        {"EDITBG_WARN", &GlobalInfo::editBgWarn, 12255231},
        {"EDITBG_ALERT", &GlobalInfo::editBgAlert, 14408703},
        {"EDITTEXT_H1", &GlobalInfo::editTextH1, 0},
        {"EDITTEXT_H2", &GlobalInfo::editTextH2, 0},
        {"EDITTEXT_H3", &GlobalInfo::editTextH3, 0},
        // Edit text black and background white (system window colours, no EDIT section).
        {"EDITTEXT_INV", &GlobalInfo::editTextInv, 0xFFFFFF},
        {"EDITBG_INV", &GlobalInfo::editBgInv, 0},
        {"EDITBG_ODD", &GlobalInfo::editBgOdd, 0xFFFFFF},
        {"EDITBG_EVEN", &GlobalInfo::editBgEven, 0xF1F1F1}, // 255*242 div 256 = 241
        {"GRIDLINE", &GlobalInfo::gridLine, 0xE0E0E0},      // 255*225 div 256 = 224
        // Button face 240: 240*177+255*78 -> 243, 240*244 -> 228, 240*233 -> 218.
        {"BTNCOLOR1ACTIVE", &GlobalInfo::btnColor1Active, 0xFFF3F3F3u},
        {"BTNCOLOR2ACTIVE", &GlobalInfo::btnColor2Active, 0xFFF0F0F0u},
        {"BTNCOLOR1NORMAL", &GlobalInfo::btnColor1Normal, 0xFFF0F0F0u},
        {"BTNCOLOR2NORMAL", &GlobalInfo::btnColor2Normal, 0xFFE4E4E4u},
        {"BTNCOLOR1PRESSED", &GlobalInfo::btnColor1Pressed, 0xFFDADADAu},
        {"BTNCOLOR2PRESSED", &GlobalInfo::btnColor2Pressed, 0xFFDADADAu},
        {"BTNBORDERACTIVE", &GlobalInfo::btnBorderActive, 0},
        {"BTNBORDERNORMAL", &GlobalInfo::btnBorderNormal, 0},
        {"BTNBORDERPRESSED", &GlobalInfo::btnBorderPressed, 0},
        {"BTNFONTACTIVE", &GlobalInfo::btnFontActive, 0},
        {"BTNFONTNORMAL", &GlobalInfo::btnFontNormal, 0},
        {"BTNFONTPRESSED", &GlobalInfo::btnFontPressed, 0},
        {"COLORTONERED", &GlobalInfo::colorToneRed, 10395391},
        {"COLORTONEGREEN", &GlobalInfo::colorToneGreen, 8114328},
        {"COLORTONEBLUE", &GlobalInfo::colorToneBlue, 16772553},
        {"COLORTONEYELLOW", &GlobalInfo::colorToneYellow, 13300735},
        {"COLORTONEREDACTIVE", &GlobalInfo::colorToneRedActive, 10395391},
        {"COLORTONEGREENACTIVE", &GlobalInfo::colorToneGreenActive, 8114328},
        {"COLORTONEBLUEACTIVE", &GlobalInfo::colorToneBlueActive, 16772553},
        {"COLORTONEYELLOWACTIVE", &GlobalInfo::colorToneYellowActive, 13300735},
        {"COLORTONEREDTEXT", &GlobalInfo::colorToneRedText, 180},
        {"COLORTONEGREENTEXT", &GlobalInfo::colorToneGreenText, 2655514},
        {"COLORTONEBLUETEXT", &GlobalInfo::colorToneBlueText, 11432960},
        {"COLORTONEYELLOWTEXT", &GlobalInfo::colorToneYellowText, 31157},
        {"COLORTONEREDTEXTACTIVE", &GlobalInfo::colorToneRedTextActive, 180},
        {"COLORTONEGREENTEXTACTIVE", &GlobalInfo::colorToneGreenTextActive, 2655514},
        {"COLORTONEBLUETEXTActive", &GlobalInfo::colorToneBlueTextActive, 11432960},
        {"COLORTONEYELLOWTEXTActive", &GlobalInfo::colorToneYellowTextActive, 31157},
        {"DEFLIGHT", &GlobalInfo::defLight, -1},
        {"SHADOW1COLOR", &GlobalInfo::shadow1Color, 0},
        {"SHADOW1OFFSET", &GlobalInfo::shadow1Offset, 0},
        {"SHADOW1BLUR", &GlobalInfo::shadow1Blur, -1},
        {"SHADOW1TRANSPARENCY", &GlobalInfo::shadow1Transparency, 0},
        {"AEROBLUR", &GlobalInfo::aeroBlur, 0},
        {"BRIGHTMIN", &GlobalInfo::brightMin, -50},
        {"BRIGHTMAX", &GlobalInfo::brightMax, 50},
        {"BIKEEPHUE", &GlobalInfo::biKeepHue, 0},
        {"BIVALIGN", &GlobalInfo::biVAlign, 0},
        {"ARROWSTYLE", &GlobalInfo::arrowStyle, 0},
        {"BORDERMODE", &GlobalInfo::borderMode, 0},
        {"FORMOFFSET", &GlobalInfo::formOffset, 4},
        {"BORDERWIDTH", &GlobalInfo::borderWidth, 4},
        {"TITLEHEIGHT", &GlobalInfo::titleHeight, 30},
        {"MAXHEIGHT", &GlobalInfo::maxHeight, 0},
        {"CENTEROFFSET", &GlobalInfo::centerOffset, 0},
        {"ALIGNOFFSET", &GlobalInfo::alignOffset, 0},
        {"ALIGNOFFSETR", &GlobalInfo::alignOffsetR, 0},
        {"ALIGNOFFSETT", &GlobalInfo::alignOffsetT, 0},
        {"ALIGNOFFSETB", &GlobalInfo::alignOffsetB, 0},
        {"WSHRAD", &GlobalInfo::wshRad, 17},
        {"WSHSIZE", &GlobalInfo::wshSize, 13},
        {"WSHOFFS", &GlobalInfo::wshOffs, 2},
        {"WSHCOLN", &GlobalInfo::wshColN, 1140850688u},
        {"WSHCOLA", &GlobalInfo::wshColA, 2566914048u},
        {"BISPACE", &GlobalInfo::biSpace, 0},
        {"BILEFT", &GlobalInfo::biLeft, 0},
        {"BIRIGHT", &GlobalInfo::biRight, 0},
        {"BITOP", &GlobalInfo::biTop, 0},
        {"BICLOSEALONEGLOWMARGIN", &GlobalInfo::biCloseAloneGlowMargin, 0},
        {"BICONCLOSEGLOWMARGIN", &GlobalInfo::biconCloseGlowMargin, 0},
        {"BICONMAXGLOWMARGIN", &GlobalInfo::biconMaxGlowMargin, 0},
        {"BICONMINGLOWMARGIN", &GlobalInfo::biconMinGlowMargin, 0},
        {"BICONNORMGLOWMARGIN", &GlobalInfo::biconNormGlowMargin, 0},
        {"BICONCLOSEGLOW", &GlobalInfo::biconCloseGlow, 0},
        {"THUMBWIDTH", &GlobalInfo::thumbWidth, 0},
        {"SCROLLSARROWS", &GlobalInfo::scrollsArrows, -1},
        {"SCROLLSWIDTH", &GlobalInfo::scrollsWidth, -1},
        {"COMBOMARGIN", &GlobalInfo::comboMargin, 2},
        {"SLIDERMARGIN", &GlobalInfo::sliderMargin, 1},
        {"SH_SOURCE", &GlobalInfo::shSource, 2},
        {"LO_SOURCE", &GlobalInfo::loSource, 2},
        {"SH_MASK", &GlobalInfo::shMask, ""},
        {"LO_MASK", &GlobalInfo::loMask, ""},
        {"SH_COLORL", &GlobalInfo::shColorL, 0},
        {"SH_OPACITY", &GlobalInfo::shOpacity, 60},
        {"LO_OPACITY", &GlobalInfo::loOpacity, 200},
        {"SH_OFFSETL", &GlobalInfo::shOffsetL, 3},
        {"SH_OFFSETT", &GlobalInfo::shOffsetT, 2},
        {"SH_OFFSETR", &GlobalInfo::shOffsetR, 3},
        {"SH_OFFSETB", &GlobalInfo::shOffsetB, 5},
        {"SH_WIDTHL", &GlobalInfo::shWidthL, -1},
        {"SH_WIDTHT", &GlobalInfo::shWidthT, -1},
        {"SH_WIDTHR", &GlobalInfo::shWidthR, -1},
        {"SH_WIDTHB", &GlobalInfo::shWidthB, -1},
        {"SH_RADIUS_OE", &GlobalInfo::shRadiusOE, 9},
        {"SH_BLUR_OE", &GlobalInfo::shBlurOE, 5},
        {"LO_COLORL", &GlobalInfo::loColorL, 16777215},
        {"LO_COLORT", &GlobalInfo::loColorT, 0},
        {"LO_COLORR", &GlobalInfo::loColorR, 16777215},
        {"LO_COLORB", &GlobalInfo::loColorB, 16777215},
        {"LO_OFFSETL", &GlobalInfo::loOffsetL, 2},
        {"LO_OFFSETT", &GlobalInfo::loOffsetT, 2},
        {"LO_OFFSETR", &GlobalInfo::loOffsetR, 2},
        {"LO_OFFSETB", &GlobalInfo::loOffsetB, 4},
        {"LO_WIDTHL", &GlobalInfo::loWidthL, -1},
        {"LO_WIDTHT", &GlobalInfo::loWidthT, -1},
        {"LO_WIDTHR", &GlobalInfo::loWidthR, -1},
        {"LO_WIDTHB", &GlobalInfo::loWidthB, -1},
        {"LO_RADIUS_OE", &GlobalInfo::loRadiusOE, 9},
        {"LO_BLUR_OE", &GlobalInfo::loBlurOE, 5},
    };
    return table;
}

// The int and alpha alternatives are printed with std::to_string; the last branch reads the text
// member, the only alternative left.
std::string valueOf(const GlobalInfo& info, const Field& f) {
    if (auto p = std::get_if<IntField>(&f.field))
        return std::to_string(info.**p);
    if (auto p = std::get_if<AlphaField>(&f.field))
        return std::to_string(info.**p);
    return info.*std::get<TextField>(f.field);
}

std::string expectedText(const Field& f) {
    if (auto v = std::get_if<std::int32_t>(&f.expected))
        return std::to_string(*v);
    if (auto v = std::get_if<std::uint32_t>(&f.expected))
        return std::to_string(*v);
    return std::get<const char*>(f.expected);
}

// Prepends the section header; unless told otherwise, key names match regardless of case.
SkinDocument globalInfo(std::string_view lines,
                        common::NameMatch match = common::NameMatch::IgnoreCase) {
    return SkinDocument::fromText("[GLOBALINFO]\n" + std::string(lines), match);
}

class GlobalInfoTest : public ::testing::Test {
protected:
    // setSystemColourRgb changes state that outlives a test, so every test restores the system
    // colours when it ends.
    void TearDown() override { resetSystemColours(); }
};

// With no GLOBALINFO at all, every field in the table takes its default, the version is 0 and no
// fonts are listed.
TEST_F(GlobalInfoTest, AnEmptyDocumentGivesEveryDefault) {
    const GlobalInfo info = readGlobalInfo(SkinDocument());
    for (const auto& f : fields())
        EXPECT_EQ(valueOf(info, f), expectedText(f)) << f.key;
    EXPECT_EQ(info.version, 0.0);
    EXPECT_TRUE(info.fonts.empty());
    // The same defaults when GLOBALINFO exists but is empty.
    const GlobalInfo empty = readGlobalInfo(globalInfo(""));
    for (const auto& f : fields())
        EXPECT_EQ(valueOf(empty, f), valueOf(info, f)) << f.key;
}

TEST_F(GlobalInfoTest, ReadsEveryKeyByItsExactSpelling) {
    // Distinct values, written with the spellings of the format into an exact-match document.
    std::string lines;
    // Each key gets a different number, so a key read into the wrong field, or not read at all,
    // shows up as a mismatch; the numbers start at 1000 and are written for alpha-colour and text
    // keys too.
    for (std::size_t i = 0; i < fields().size(); ++i)
        lines += std::string(fields()[i].key) + "=" + std::to_string(1000 + i) + "\n";
    const GlobalInfo info = readGlobalInfo(globalInfo(lines, common::NameMatch::Exact));
    for (std::size_t i = 0; i < fields().size(); ++i)
        EXPECT_EQ(valueOf(info, fields()[i]), std::to_string(1000 + i)) << fields()[i].key;
}

// Each key may appear only once in globalInfoKeys().
TEST_F(GlobalInfoTest, TheKeyTableListsEveryFieldOnce) {
    std::set<std::string_view> seen;
    for (const auto& key : globalInfoKeys())
        EXPECT_TRUE(seen.insert(key.key).second) << "twice: " << key.key;
    // VERSION and FontCount are read into GlobalInfo but are not in the field table, so they are
    // added here.
    std::set<std::string_view> expected = {"VERSION", "FontCount"};
    for (const auto& f : fields())
        expected.insert(f.key);
    std::set<std::string_view> valued;
    // Keys that give a field value are those not of Mask kind, except SH_MASK and LO_MASK, and not
    // marked editorOnly; this set must equal the table's keys exactly.
    for (const auto& key : globalInfoKeys())
        if ((key.kind != ValueKind::Mask || key.key == "SH_MASK" || key.key == "LO_MASK") &&
            !key.editorOnly)
            valued.insert(key.key);
    EXPECT_EQ(valued, expected);
    for (const auto& f : fields()) {
        const GlobalInfoKey* key = findGlobalInfoKey(f.key);
        ASSERT_NE(key, nullptr) << f.key;
        // Only keys without a derived default, and with an int32 default in the table, are
        // compared with the key's own defaultValue.
        if (!key->derived && std::holds_alternative<std::int32_t>(f.expected)) {
            EXPECT_EQ(key->defaultValue, std::get<std::int32_t>(f.expected)) << f.key;
        }
    }
    // Lookup in the key table is case-sensitive: the key is spelled MainFont, so the lower-case
    // spelling finds nothing.
    EXPECT_EQ(findGlobalInfoKey("mainfont"), nullptr);
}

TEST_F(GlobalInfoTest, MarksTheScaledKeys) {
    // Scaled keys are multiplied by the density factor when the skin is loaded.
    const std::set<std::string_view> scaled = {"SHADOW1OFFSET",
                                               "SHADOW1BLUR",
                                               "ALIGNOFFSET",
                                               "ALIGNOFFSETR",
                                               "ALIGNOFFSETT",
                                               "ALIGNOFFSETB",
                                               "WSHRAD",
                                               "WSHSIZE",
                                               "WSHOFFS",
                                               "BISPACE",
                                               "BILEFT",
                                               "BIRIGHT",
                                               "BITOP",
                                               "BICLOSEALONEGLOWMARGIN",
                                               "BICONCLOSEGLOWMARGIN",
                                               "BICONMAXGLOWMARGIN",
                                               "BICONMINGLOWMARGIN",
                                               "BICONNORMGLOWMARGIN",
                                               "THUMBWIDTH",
                                               "SH_OFFSETL",
                                               "SH_OFFSETT",
                                               "SH_OFFSETR",
                                               "SH_OFFSETB",
                                               "SH_WIDTHL",
                                               "SH_WIDTHT",
                                               "SH_WIDTHR",
                                               "SH_WIDTHB",
                                               "SH_RADIUS_OE",
                                               "SH_BLUR_OE",
                                               "LO_OFFSETL",
                                               "LO_OFFSETT",
                                               "LO_OFFSETR",
                                               "LO_OFFSETB",
                                               "LO_WIDTHL",
                                               "LO_WIDTHT",
                                               "LO_WIDTHR",
                                               "LO_WIDTHB",
                                               "LO_RADIUS_OE",
                                               "LO_BLUR_OE"};
    // These five form-border keys make up the whole ScaledWithExBorder group.
    const std::set<std::string_view> withExBorder = {"FORMOFFSET", "BORDERWIDTH", "TITLEHEIGHT",
                                                     "MAXHEIGHT", "CENTEROFFSET"};
    std::set<std::string_view> foundScaled, foundWithExBorder, foundWhenSet;
    for (const auto& key : globalInfoKeys()) {
        if (key.scaling == Scaling::Scaled)
            foundScaled.insert(key.key);
        if (key.scaling == Scaling::ScaledWithExBorder)
            foundWithExBorder.insert(key.key);
        if (key.scaling == Scaling::ScaledWhenSet)
            foundWhenSet.insert(key.key);
    }
    EXPECT_EQ(foundScaled, scaled);
    EXPECT_EQ(foundWithExBorder, withExBorder);
    // SCROLLSWIDTH is the only key scaled only when it is written; its default of -1 stays as it
    // is.
    EXPECT_EQ(foundWhenSet, std::set<std::string_view>{"SCROLLSWIDTH"});
    EXPECT_EQ(findGlobalInfoKey("EXBORDER")->kind, ValueKind::Mask);
    EXPECT_EQ(findGlobalInfoKey("BTNCOLOR1ACTIVE")->kind, ValueKind::AlphaColour);
    EXPECT_EQ(findGlobalInfoKey("VERSION")->kind, ValueKind::Version);
    EXPECT_TRUE(findGlobalInfoKey("BICONMAXGLOW")->editorOnly);
}

TEST_F(GlobalInfoTest, DerivesEditColoursFromTheEditSection) {
    struct Case {
        const char* what;
        const char* sections;
        std::int32_t text, background;
    };
    // clang-format off
    const Case cases[] = {
        {"own colours", "[EDIT]\nFONTCOLOR=255\nCOLOR=$00FF00\n", 0x0000FF, 0x00FF00},
        {"section defaults", "[EDIT]\n", 0, 0xFFFFFF},
        {"inherited", "[BASE]\nFONTCOLOR=1\nCOLOR=$123456\n[EDIT]\nPARENTCLASS=BASE\n", 1, 0x123456},
        {"system colour resolved", "[EDIT]\nCOLOR=$FF000018\n", 0, 0xE1FFFF},
        {"not set takes the system colour", "[EDIT]\nFONTCOLOR=-1\nCOLOR=-1\n", 0x0A0B0C, 0x0D0E0F},
        {"no EDIT section", "[BUTTON]\nCOLOR=5\n", 0x0A0B0C, 0x0D0E0F},
        {"sections are found by exact name", "[Edit]\nCOLOR=5\n", 0x0A0B0C, 0x0D0E0F},
    };
    // clang-format on
    setSystemColourRgb(scWindowText, 0x0A0B0C);
    setSystemColourRgb(scWindow, 0x0D0E0F);
    for (const auto& c : cases) {
        // Key names in this document ignore case, yet the [Edit] case still falls back to the
        // system colours, because section names must match exactly.
        const auto doc = SkinDocument::fromText(c.sections, common::NameMatch::IgnoreCase);
        const EditColours edit = editColours(doc);
        EXPECT_EQ(edit.text, c.text) << c.what;
        EXPECT_EQ(edit.background, c.background) << c.what;
        const GlobalInfo info = readGlobalInfo(doc);
        // The inverted edit colours swap the pair: the text colour becomes the background and the
        // background becomes the text; odd rows take the plain background.
        EXPECT_EQ(info.editTextInv, c.background) << c.what;
        EXPECT_EQ(info.editBgInv, c.text) << c.what;
        EXPECT_EQ(info.editBgOdd, c.background) << c.what;
    }
    // Red text on green: red 255*13 div 256 = 12, green 255*242 div 256 = 241 (even rows);
    // red 255*30 div 256 = 29, green 255*225 div 256 = 224 (grid).
    const GlobalInfo info = readGlobalInfo(SkinDocument::fromText(
        "[EDIT]\nFONTCOLOR=255\nCOLOR=$00FF00\n", common::NameMatch::IgnoreCase));
    // Colours keep red in the low byte, so 0x00F10C is green 241 and red 12, and 0x00E01D is green
    // 224 and red 29.
    EXPECT_EQ(info.editBgEven, 0x00F10C);
    EXPECT_EQ(info.gridLine, 0x00E01D);
}

TEST_F(GlobalInfoTest, DerivesButtonColoursFromTheMainColour) {
    struct Case {
        const char* what;
        const char* lines;
        std::uint32_t active1, active2, normal1, normal2, pressed;
    };
    // clang-format off
    const Case cases[] = {
        // Red: 255*255 div 256 = 254, 255*78 div 256 = 77; 255*244 -> 243; 255*233 -> 232.
        {"red", "COLOR=255\n", 0xFF4D4DFE, 0xFF0000FF, 0xFF0000FF, 0xFF0000F3, 0xFF0000E8},
        {"system window colour", "COLOR=$FF000005\n", 0xFFFEFEFE, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFF3F3F3, 0xFFE8E8E8},
        {"not set is button face", "COLOR=-1\n", 0xFFF3F3F3, 0xFFF0F0F0, 0xFFF0F0F0, 0xFFE4E4E4, 0xFFDADADA},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Only the main COLOR is written, so every button colour is derived from it; both pressed
        // colours share one value.
        const GlobalInfo info = readGlobalInfo(globalInfo(c.lines));
        EXPECT_EQ(info.btnColor1Active, c.active1) << c.what;
        EXPECT_EQ(info.btnColor2Active, c.active2) << c.what;
        EXPECT_EQ(info.btnColor1Normal, c.normal1) << c.what;
        EXPECT_EQ(info.btnColor2Normal, c.normal2) << c.what;
        EXPECT_EQ(info.btnColor1Pressed, c.pressed) << c.what;
        EXPECT_EQ(info.btnColor2Pressed, c.pressed) << c.what;
    }
    // The main colour itself stays as written.
    EXPECT_EQ(readGlobalInfo(globalInfo("COLOR=$FF000005\n")).color, std::int32_t(0xFF000005));
    // A GUI palette changes the default main colour the buttons derive from.
    setSystemColourRgb(scButtonFace, 0x0000FF);
    EXPECT_EQ(readGlobalInfo(SkinDocument()).btnColor2Active, 0xFF0000FFu);
}

TEST_F(GlobalInfoTest, DerivedDefaultsGiveWayToWrittenValues) {
    // BORDERCOLOR and FONTCOLOR supply the defaults of the button borders and button fonts, each
    // active tone takes its plain tone, and the other align offsets follow ALIGNOFFSET; a key that
    // is written, such as BTNBORDERNORMAL or ALIGNOFFSETT, keeps its own value.
    const GlobalInfo info = readGlobalInfo(
        globalInfo("BORDERCOLOR=5\nFONTCOLOR=6\nCOLORTONERED=11\nCOLORTONEBLUETEXT=12\n"
                   "ALIGNOFFSET=3\nALIGNOFFSETT=8\nBTNBORDERNORMAL=21\nBTNFONTPRESSED=22\n"
                   "COLORTONEGREENACTIVE=23\nGRIDLINE=-1\nEDITBG_ODD=-1\nEDITBG_EVEN=abc\n"
                   "BTNCOLOR1ACTIVE=4294967295\nBTNCOLOR2ACTIVE=-1\nBTNCOLOR1NORMAL=x\n"));
    EXPECT_EQ(info.btnBorderActive, 5);
    EXPECT_EQ(info.btnBorderNormal, 21);
    EXPECT_EQ(info.btnBorderPressed, 5);
    EXPECT_EQ(info.btnFontActive, 6);
    EXPECT_EQ(info.btnFontPressed, 22);
    EXPECT_EQ(info.colorToneRedActive, 11);
    EXPECT_EQ(info.colorToneGreenActive, 23);
    EXPECT_EQ(info.colorToneBlueTextActive, 12);
    EXPECT_EQ(info.alignOffsetR, 3);
    EXPECT_EQ(info.alignOffsetT, 8);
    EXPECT_EQ(info.alignOffsetB, 3);
    // -1 means not set for colours, so the derived value applies.
    EXPECT_EQ(info.gridLine, 0xE0E0E0);
    EXPECT_EQ(info.editBgOdd, 0xFFFFFF);
    EXPECT_EQ(info.editBgEven, 0xF1F1F1);
    // For alpha colours -1 is opaque white; only text that is not a number derives.
    EXPECT_EQ(info.btnColor1Active, 0xFFFFFFFFu);
    EXPECT_EQ(info.btnColor2Active, 0xFFFFFFFFu);
    EXPECT_EQ(info.btnColor1Normal, 0xFFF0F0F0u);
}

TEST_F(GlobalInfoTest, KeepsTheMixedCaseSpellings) {
    const char* lines = "COLORTONEBLUETEXTACTIVE=99\nMAINFONT=Sans\nFONTCOUNT=1\nFONTFILE0=A.TTF\n";
    // Under exact matching the upper-case spellings do not match COLORTONEBLUETEXTActive,
    // MainFont, FontCount or FontFile0, so the defaults stay and no fonts are read.
    const GlobalInfo exact = readGlobalInfo(globalInfo(lines, common::NameMatch::Exact));
    EXPECT_EQ(exact.colorToneBlueTextActive, 11432960);
    EXPECT_EQ(exact.mainFont, "");
    EXPECT_TRUE(exact.fonts.empty());
    // When key names ignore case, the same lines fill all three values and the one listed font.
    const GlobalInfo loose = readGlobalInfo(globalInfo(lines));
    EXPECT_EQ(loose.colorToneBlueTextActive, 99);
    EXPECT_EQ(loose.mainFont, "Sans");
    ASSERT_EQ(loose.fonts.size(), 1u);
    EXPECT_EQ(loose.fonts[0].file, "A.TTF");
}

TEST_F(GlobalInfoTest, ReadsTheVersionAndTheEmbeddedFonts) {
    // FontCount=3 reads indexes 0 to 2 only, so FontFile3 and FontName3 are ignored; a font with
    // no FontName gets an empty name.
    const GlobalInfo info = readGlobalInfo(
        globalInfo("VERSION=16.00\nFontCount=3\nFontFile0=A.TTF\nFontName0=Alpha\nFontFile1=B.OTF\n"
                   "FontName1=Beta Sans\nFontFile2=C.TTF\nFontFile3=D.TTF\nFontName3=Delta\n"));
    EXPECT_DOUBLE_EQ(info.version, 16.0);
    ASSERT_EQ(info.fonts.size(), 3u);
    EXPECT_EQ(info.fonts[0].file, "A.TTF");
    EXPECT_EQ(info.fonts[0].name, "Alpha");
    EXPECT_EQ(info.fonts[1].file, "B.OTF");
    EXPECT_EQ(info.fonts[1].name, "Beta Sans");
    EXPECT_EQ(info.fonts[2].file, "C.TTF");
    EXPECT_EQ(info.fonts[2].name, "");

    // A negative count and one that is not a number both give an empty font list, even when a
    // FontFile0 entry is present.
    EXPECT_TRUE(readGlobalInfo(globalInfo("FontCount=-3\nFontFile0=A.TTF\n")).fonts.empty());
    EXPECT_TRUE(readGlobalInfo(globalInfo("FontCount=many\nFontFile0=A.TTF\n")).fonts.empty());
}

TEST_F(GlobalInfoTest, AHugeFontCountIsBoundedByTheSection) {
    // The largest int32 count must not make the reader loop over every index: the read must finish
    // within five seconds and give at most three fonts, no more than the section's three lines.
    const auto start = std::chrono::steady_clock::now();
    const GlobalInfo info =
        readGlobalInfo(globalInfo("FontCount=2147483647\nFontFile0=A.TTF\nFontName0=Alpha\n"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ASSERT_FALSE(info.fonts.empty());
    EXPECT_LE(info.fonts.size(), 3u);
    EXPECT_EQ(info.fonts[0].file, "A.TTF");
}

TEST_F(GlobalInfoTest, TheFirstGlobalInfoSectionCounts) {
    // TITLEHEIGHT in [BUTTON] does not count, and of the two GLOBALINFO sections only the first is
    // read, so the value is 22.
    const GlobalInfo info = readGlobalInfo(SkinDocument::fromText(
        "[BUTTON]\nTITLEHEIGHT=1\n[GLOBALINFO]\nTITLEHEIGHT=22\n[GLOBALINFO]\nTITLEHEIGHT=33\n",
        common::NameMatch::IgnoreCase));
    EXPECT_EQ(info.titleHeight, 22);
}

} // namespace
