/*
 * Checks how LoadGeneralData, LoadAllGeneralData and LoadSections turn skin text into
 * TsGeneralData records. It covers per-state key defaults and limits, inheritance through
 * PARENTCLASS, the sections LoadSections appends when absent, and the scaling of pixel measures.
 * Each test builds a SkinDocument from inline text with case-insensitive names through the doc and
 * load helpers, reads section S unless told otherwise, and compares fields with expected numbers.
 * Table-driven cases carry an accessor into the record so one loop can check many fields, and each
 * failure message names the key or text that caused it.
 */
#include "skin-format/section_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

using namespace skin_format;

namespace {

// kWhite is what the tables below expect for an absent COLOR or GCOL key, and kMagenta for an
// absent BORDERCOLOR key; the checks compare plain integers, so these must equal the loader's
// defaults exactly.
constexpr std::int32_t kWhite = 16777215;
constexpr std::int32_t kMagenta = 16711935;

// Matching ignores case here, so a lowercase section or key in the test text still reaches the
// loader.
SkinDocument doc(std::string_view text) {
    return SkinDocument::fromText(text, common::NameMatch::IgnoreCase);
}

// Every single-section test writes its keys under [S], so that is the default name to load.
TsGeneralData load(std::string_view text, std::string_view section = "S") {
    return LoadGeneralData(doc(text), section);
}

// One state key: its names in the three states, the field it fills and its default.
struct StateKeyCase {
    // Indexed by state 0, 1 and 2, so keys[state] is the name that state reads.
    const char* keys[3];
    // Reads the number this key fills from one state's record; using a function lets one loop
    // reach members of TsGenState and of its nested FontColor alike.
    std::function<std::int32_t(const TsGenState&)> field;
    std::int32_t defaultValue;
};

// Built once on first call and returned by reference. The LIGHT row's 123 is not a fixed default:
// it equals the DEFLIGHT=123 that the test below writes into GLOBALINFO.
const std::vector<StateKeyCase>& stateKeys() {
    using S = const TsGenState&;
    // clang-format off
    static const std::vector<StateKeyCase> table = {
        {{"COLOR", "HOTCOLOR", "COLOR2"}, [](S s) { return s.Color; }, kWhite},
        {{"FONTCOLOR", "HOTFONTCOLOR", "FONTCOLOR2"}, [](S s) { return s.FontColor.Color; }, 0},
        {{"TCLEFT", "HOTTCLEFT", "TCLEFT2"}, [](S s) { return s.FontColor.Left; }, -1},
        {{"TCTOP", "HOTTCTOP", "TCTOP2"}, [](S s) { return s.FontColor.Top; }, -1},
        {{"TCRIGHT", "HOTTCRIGHT", "TCRIGHT2"}, [](S s) { return s.FontColor.Right; }, -1},
        {{"TCBOTTOM", "HOTTCBOTTOM", "TCBOTTOM2"}, [](S s) { return s.FontColor.Bottom; }, -1},
        {{"GCOL", "HGCOL", "GCOL2"}, [](S s) { return s.GlowColor; }, kWhite},
        {{"GSIZE", "HGSIZE", "GSIZE2"}, [](S s) { return s.GlowSize; }, 0},
        {{"GRADIENTPERCENT", "HOTGRADIENTPERCENT", "GRADIENTPERCENT2"}, [](S s) { return s.GradientPercent; }, 0},
        {{"IMAGEPERCENT", "HOTIMAGEPERCENT", "IMAGEPERCENT2"}, [](S s) { return s.ImagePercent; }, 0},
        {{"TRANSPARENCY", "HOTTRANSPARENCY", "TRANSPARENCY2"}, [](S s) { return s.Transparency; }, 0},
        {{"LIGHT0", "LIGHT1", "LIGHT2"}, [](S s) { return s.LightColor; }, 123}, // DEFLIGHT
        {{"BORDERCOLOR0", "BORDERCOLOR1", "BORDERCOLOR2"}, [](S s) { return s.BorderColor; }, kMagenta},
    };
    // clang-format on
    return table;
}

// For every row and state, an empty section must give the default in all three states, and writing
// 77 to one state's key must change only that state. USESTATE2=1 is needed: without it state 2
// copies state 1, so HOTCOLOR=77 would also show in state 2 and COLOR2 would never be read.
TEST(SectionDataTest, StateKeysHaveTheirDefaultsAndFillOnlyTheirState) {
    // GLOBALINFO supplies the DEFLIGHT value that the LIGHT row expects as its default.
    const std::string head = "[GLOBALINFO]\nDEFLIGHT=123\n[S]\nUSESTATE2=1\n";
    const TsGeneralData empty = load(head);
    for (const auto& c : stateKeys()) {
        for (int state = 0; state < 3; ++state) {
            EXPECT_EQ(c.field(empty.Props[state]), c.defaultValue) << c.keys[state];
            // A fresh document per key and state, 13 rows times 3 states, so no earlier key can
            // leak into the next check.
            const TsGeneralData set = load(head + c.keys[state] + "=77\n");
            for (int other = 0; other < 3; ++other)
                EXPECT_EQ(c.field(set.Props[other]), other == state ? 77 : c.defaultValue)
                    << c.keys[state] << " seen in state " << other;
        }
    }
}

// The asserts place Color at the first value and Percent at the fifth, so entries take three
// values each and the seven fields give two entries. The hot and state-2 keys hold unusable text
// and must leave their own states' lists empty.
TEST(SectionDataTest, GradientDataIsParsedPerState) {
    const auto d = load("[S]\nUSESTATE2=1\nGRADIENTDATA=4294967295;0;12;4278190080;100;28;B\n"
                        "HOTGRADIENTDATA=abc\nGRADIENTDATA2=?\n");
    ASSERT_EQ(d.Props[0].GradientArray.size(), 2u);
    EXPECT_EQ(d.Props[0].GradientArray[0].Color, 4294967295u);
    EXPECT_EQ(d.Props[0].GradientArray[1].Percent, 100);
    EXPECT_TRUE(d.Props[1].GradientArray.empty()); // fewer than 4 characters
    EXPECT_TRUE(d.Props[2].GradientArray.empty()); // "?" counts as absent
}

// One key line for section S, an accessor into the whole record and the number expected; an empty
// text checks the default.
struct GeneralCase {
    const char* text;
    std::function<std::int32_t(const TsGeneralData&)> field;
    std::int32_t expected;
};

// Pairs of cases show the default and then the clamp: STATES=300 and GLOW=256 read 255, OUTBLUR=50
// reads 30 and OUTRADIUS=61 reads 60. BORDERWIDTH and a negative OUTBLUR pass through unchanged. A
// mixed-case True for RESERVEDBOOLEAN is expected to read 0, unlike the all-capital TRUE in the
// GIVEOWNFONT case.
TEST(SectionDataTest, GeneralKeysHaveTheirDefaultsAndLimits) {
    using D = const TsGeneralData&;
    // clang-format off
    const GeneralCase cases[] = {
        {"", [](D d) { return d.States; }, 3},
        {"STATES=300", [](D d) { return d.States; }, 255},
        {"", [](D d) { return d.GlowCount; }, 0},
        {"GLOW=256", [](D d) { return d.GlowCount; }, 255},
        {"GLOWMARGIN=999", [](D d) { return d.GlowMargin; }, 255},
        {"", [](D d) { return d.BorderRadius; }, 0},
        {"BORDERRADIUS=256", [](D d) { return d.BorderRadius; }, 255},
        {"", [](D d) { return d.BorderWidth; }, 1},
        {"BORDERWIDTH=400", [](D d) { return d.BorderWidth; }, 400}, // no limit
        {"", [](D d) { return d.OuterMode; }, 2},
        {"", [](D d) { return d.OuterOpacity; }, 200},
        {"OUTOPACITY=999", [](D d) { return d.OuterOpacity; }, 255},
        {"", [](D d) { return d.OuterBlur; }, 9},
        {"OUTBLUR=50", [](D d) { return d.OuterBlur; }, 30},
        {"OUTBLUR=-5", [](D d) { return d.OuterBlur; }, -5}, // no lower bound
        {"", [](D d) { return d.OuterRadius; }, 9},
        {"OUTRADIUS=61", [](D d) { return d.OuterRadius; }, 60},
        {"", [](D d) { return d.OuterColorB; }, 0},
        {"OUTCOLT=255", [](D d) { return d.OuterColorT; }, 255},
        {"GIVEOWNFONT=TRUE", [](D d) { return int(d.GiveOwnFont); }, 1},
        {"SHIFTCLICK=1", [](D d) { return int(d.ShiftOnClick); }, 1},
        {"RESERVEDBOOLEAN=True", [](D d) { return int(d.ReservedBoolean); }, 0},
        // Images are not loaded yet.
        {"", [](D d) { return d.BorderIndex; }, -1},
        {"", [](D d) { return d.ImgBR; }, -1},
        {"", [](D d) { return d.Props[0].TextureIndex; }, -1},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(c.field(load(std::string("[S]\n") + c.text + "\n")), c.expected) << c.text;
}

// Absent offsets read -2. When the section names a parent that lacks them, they read -1 instead.
// Each side is taken separately, for example {2, 3, -1, 255}: Left is S's own 2, Top is A's 3,
// Right is in neither and is -1, and Bottom is 300 clamped to 255.
TEST(SectionDataTest, OuterOffsetsAreReadRaw) {
    // clang-format off
    const struct { const char* text; TsRect expected; } cases[] = {
        {"[S]\n", {-2, -2, -2, -2}},
        {"[A]\n[S]\nPARENTCLASS=A\n", {-1, -1, -1, -1}},
        {"[A]\nOUTOFFST=3\n[S]\nPARENTCLASS=A\nOUTOFFSL=2\nOUTOFFSB=300\n", {2, 3, -1, 255}},
        {"[S]\nOUTOFFSR=-7\n", {-2, -2, -7, -2}},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(load(c.text).OuterOffset, c.expected) << c.text;
}

// STATES=1 makes states 1 and 2 copy state 0. With STATES=2, or with the default of 3, state 2
// copies state 1. Only USESTATE2 equal to exactly 1 sets UseState2 and lets state 2 read COLOR2;
// TRUE and 2 do not.
TEST(SectionDataTest, StatesAndUseState2ChooseWhichStatesReadTheirOwnKeys) {
    // clang-format off
    const struct { const char* text; std::int32_t colours[3]; bool useState2; } cases[] = {
        {"STATES=1\nCOLOR=1\nHOTCOLOR=2\nCOLOR2=3\n", {1, 1, 1}, false},
        {"STATES=2\nCOLOR=1\nHOTCOLOR=2\nCOLOR2=3\n", {1, 2, 2}, false},
        {"COLOR=1\nHOTCOLOR=2\nCOLOR2=3\n", {1, 2, 2}, false},
        {"COLOR=1\nHOTCOLOR=2\nCOLOR2=3\nUSESTATE2=1\n", {1, 2, 3}, true},
        {"COLOR=1\nHOTCOLOR=2\nCOLOR2=3\nUSESTATE2=TRUE\n", {1, 2, 2}, false},
        {"COLOR=1\nHOTCOLOR=2\nCOLOR2=3\nUSESTATE2=2\n", {1, 2, 2}, false},
        // The active state's absent keys take the table's default, not state 0's value.
        {"COLOR=1\n", {1, kWhite, kWhite}, false},
        {"COLOR=1\nUSESTATE2=1\n", {1, kWhite, kWhite}, true},
    };
    // clang-format on
    for (const auto& c : cases) {
        // The header is added here so each case's text holds only keys.
        const auto d = load(std::string("[S]\n") + c.text);
        EXPECT_EQ(d.UseState2, c.useState2) << c.text;
        for (int state = 0; state < 3; ++state)
            EXPECT_EQ(d.Props[state].Color, c.colours[state]) << c.text << " state " << state;
    }
    // USESTATE2 is inherited like any integer.
    EXPECT_TRUE(load("[A]\nUSESTATE2=1\n[S]\nPARENTCLASS=A\n").UseState2);
}

// A value found in the parent is used, but a -1 found there reads as absent and gives kWhite,
// while -1 in the section itself is kept. The lookup walks a chain, here B to C to A, and an
// unknown parent gives the default.
TEST(SectionDataTest, StateKeysFollowParentClass) {
    const struct {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {"[A]\nCOLOR=255\n[B]\nPARENTCLASS=A\n", 255},
        {"[A]\nCOLOR=-1\n[B]\nPARENTCLASS=A\n", kWhite},
        {"[A]\nCOLOR=255\n[B]\nPARENTCLASS=A\nCOLOR=-1\n", -1},
        {"[A]\nCOLOR=255\n[C]\nPARENTCLASS=A\n[B]\nPARENTCLASS=C\n", 255},
        {"[B]\nPARENTCLASS=NOPE\n", kWhite},
    };
    for (const auto& c : cases)
        EXPECT_EQ(load(c.text, "B").Props[0].Color, c.expected) << c.text;

    // PARENTCLASS itself is the section's own; booleans and gradients are inherited.
    const auto d = load("[A]\nPARENTCLASS=Z\nGIVEOWNFONT=1\nGRADIENTDATA=255;0;12;0;100;28;B\n"
                        "[B]\nPARENTCLASS=A\n",
                        "B");
    // ParentClass is B's own A, not the Z that A names as its parent.
    EXPECT_EQ(d.ParentClass, "A");
    EXPECT_EQ(d.ClassName, "B");
    EXPECT_TRUE(d.GiveOwnFont);
    EXPECT_EQ(d.Props[0].GradientArray.size(), 2u);
}

// A to B to C back to A is a loop. Loading still ends, and every section gets C's COLOR=5 while
// other fields keep their defaults. OuterOffset.Left is -1 because a parent class is set.
TEST(SectionDataTest, AParentClassLoopLoadsWithDefaults) {
    const auto sections = LoadAllGeneralData(
        doc("[A]\nPARENTCLASS=B\n[B]\nPARENTCLASS=C\n[C]\nPARENTCLASS=A\nCOLOR=5\n"));
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].Props[0].Color, 5);
    EXPECT_EQ(sections[1].Props[0].Color, 5);
    EXPECT_EQ(sections[2].Props[0].Color, 5);
    EXPECT_EQ(sections[0].States, 3);
    EXPECT_EQ(sections[0].OuterOffset.Left, -1);
}

// gd holds one record per section in file order, GLOBALINFO included at 0. Sections maps each
// standard section id to an index in gd, or -1. The size check is a lower bound because
// LoadSections appends sections after the file's own.
TEST(SectionDataTest, SectionsAreIndexedInFileOrderFromGlobalInfo) {
    const auto loaded = LoadSections(
        doc("[GLOBALINFO]\nCOLOR=1\n[BUTTON]\n[MYSECTION]\nPARENTCLASS=BUTTON\n[EDIT]\n"));
    // At least the four sections written in the text must be present.
    ASSERT_GE(loaded.gd.size(), 4u);
    EXPECT_EQ(loaded.gd[0].ClassName, "GLOBALINFO");
    EXPECT_EQ(loaded.gd[1].ClassName, "BUTTON");
    EXPECT_EQ(loaded.gd[2].ClassName, "MYSECTION");
    EXPECT_EQ(loaded.gd[2].ParentClass, "BUTTON");
    EXPECT_EQ(loaded.Sections[ssButton], 1);
    EXPECT_EQ(loaded.Sections[ssEdit], 3);
    EXPECT_EQ(loaded.Sections[ssHint], -1);
    EXPECT_EQ(FindSection(loaded.gd, "MYSECTION"), 2);
    EXPECT_EQ(FindSection(loaded.gd, "mysection"), -1); // loaded sections by exact name
}

// When absent, TRANSPARENT and MAINCOLOR are appended after the file's sections in that order,
// here at 2 and 3. TRANSPARENT gets one state, no border or outer opacity and full transparency,
// but keeps GLOBALINFO's FONTCOLOR. MAINCOLOR takes both COLOR and FONTCOLOR from GLOBALINFO.
TEST(SectionDataTest, TransparentAndMainColorAreAddedWhenAbsent) {
    const auto loaded = LoadSections(doc("[GLOBALINFO]\nCOLOR=4660\nFONTCOLOR=33\n[EDIT]\n"));
    ASSERT_EQ(loaded.gd.size(), 4u);

    const TsGeneralData& transparent = loaded.gd[2];
    EXPECT_EQ(transparent.ClassName, "TRANSPARENT");
    EXPECT_EQ(loaded.Sections[ssTransparent], 2);
    EXPECT_EQ(transparent.States, 1);
    EXPECT_EQ(transparent.BorderWidth, 0);
    EXPECT_EQ(transparent.OuterOpacity, 0);
    // All three states are checked, since States=1 alone does not show what the other two records
    // hold.
    for (const TsGenState& s : transparent.Props) {
        EXPECT_EQ(s.Transparency, 100);
        EXPECT_EQ(s.Color, kWhite);
        EXPECT_EQ(s.FontColor, (TsFontColor{33, -1, -1, -1, -1}));
        EXPECT_EQ(s.GlowColor, 0);
        EXPECT_EQ(s.LightColor, 0);
    }

    const TsGeneralData& mainColor = loaded.gd[3];
    EXPECT_EQ(mainColor.ClassName, "MAINCOLOR");
    EXPECT_EQ(mainColor.States, 1);
    for (const TsGenState& s : mainColor.Props) {
        EXPECT_EQ(s.Transparency, 0);
        EXPECT_EQ(s.Color, 4660);
        EXPECT_EQ(s.FontColor.Color, 33);
    }

    // A skin that has them keeps its own; no GLOBALINFO gives the defaults.
    const auto own = LoadSections(doc("[MAINCOLOR]\nCOLOR=9\n[TRANSPARENT]\nCOLOR=8\n"));
    // Both sections are present in the file, so nothing is added, and ssTransparent points at the
    // file's own index 1.
    ASSERT_EQ(own.gd.size(), 2u);
    EXPECT_EQ(own.gd[0].Props[0].Color, 9);
    EXPECT_EQ(own.Sections[ssTransparent], 1);
    // With only BUTTON present, TRANSPARENT lands at 1 and MAINCOLOR at 2, and MAINCOLOR falls
    // back to a fixed colour.
    const auto bare = LoadSections(doc("[BUTTON]\n"));
    EXPECT_EQ(bare.gd[2].Props[0].Color, std::int32_t(0xFF00000F)); // system button face
    EXPECT_EQ(bare.gd[2].Props[0].FontColor.Color, 0);
}

// The names after the two added sections, with their ParentClass.
std::vector<std::pair<std::string, std::string>> addedCopies(const LoadedSections& loaded,
                                                             std::size_t ownCount) {
    // Skips the file's own sections and the two added ones, so it needs both TRANSPARENT and
    // MAINCOLOR to have been added. For GLOBALINFO and TOOLBAR, ownCount is 2 and the copies start
    // at index 4.
    std::vector<std::pair<std::string, std::string>> copies;
    for (std::size_t i = ownCount + 2; i < loaded.gd.size(); ++i)
        copies.emplace_back(loaded.gd[i].ClassName, loaded.gd[i].ParentClass);
    return copies;
}

// A missing standard section whose fallback is present gets a copy appended under its own name,
// with ParentClass set to the fallback. Sections maps the missing id to the fallback's index, not
// to the copy's. Here ssMenuCaption is 1, TOOLBAR's index.
TEST(SectionDataTest, MissingStandardSectionsBecomeCopiesOfTheirFallbacks) {
    using Copies = std::vector<std::pair<std::string, std::string>>;
    {
        const auto loaded = LoadSections(doc("[GLOBALINFO]\n[TOOLBAR]\nCOLOR=77\nSTATES=2\n"));
        EXPECT_EQ(loaded.Sections[ssMenuCaption], 1);
        EXPECT_EQ(addedCopies(loaded, 2), (Copies{{"MENUCAPTION", "TOOLBAR"}}));
        const TsGeneralData& copy = loaded.gd[FindSection(loaded.gd, "MENUCAPTION")];
        // The copy carries the fallback's state records and its STATES count.
        EXPECT_EQ(copy.Props, loaded.gd[1].Props);
        EXPECT_EQ(copy.States, 2);
    }
    {
        // COLHEADERA/L/R fall back to what COLHEADER resolved to: BUTTON.
        const auto loaded = LoadSections(doc("[GLOBALINFO]\n[BUTTON]\nCOLOR=5\n"));
        // COLHEADER falls back to BUTTON, and the A, L and R variants name COLHEADER as their
        // parent. All of them still map to BUTTON's index 1.
        EXPECT_EQ(loaded.Sections[ssColHeader], 1);
        EXPECT_EQ(loaded.Sections[ssColHeaderA], 1);
        EXPECT_EQ(loaded.Sections[ssColHeaderR], 1);
        EXPECT_EQ(loaded.Sections[ssUpDown], 1);
        EXPECT_EQ(addedCopies(loaded, 2), (Copies{{"COLHEADER", "BUTTON"},
                                                  {"COLHEADERA", "COLHEADER"},
                                                  {"COLHEADERL", "COLHEADER"},
                                                  {"COLHEADERR", "COLHEADER"},
                                                  {"UPDOWNBTN", "BUTTON"}}));
        EXPECT_EQ(loaded.gd[FindSection(loaded.gd, "COLHEADERA")].Props[0].Color, 5);
    }
    {
        // Present sections keep their index; a present COLHEADER is the one copied.
        const auto loaded =
            LoadSections(doc("[BUTTON]\n[COLHEADER]\nCOLOR=6\n[COLHEADERL]\n[UPDOWNBTN]\n"));
        // The present COLHEADER and COLHEADERL keep their own indexes. Only A and R are copied,
        // and they take COLHEADER's COLOR=6.
        EXPECT_EQ(loaded.Sections[ssColHeader], 1);
        EXPECT_EQ(loaded.Sections[ssColHeaderL], 2);
        EXPECT_EQ(loaded.Sections[ssColHeaderA], 1);
        EXPECT_EQ(addedCopies(loaded, 4),
                  (Copies{{"COLHEADERA", "COLHEADER"}, {"COLHEADERR", "COLHEADER"}}));
        EXPECT_EQ(loaded.gd[FindSection(loaded.gd, "COLHEADERR")].Props[0].Color, 6);
    }
    {
        // No fallback present: no index, no copy; names compare exactly.
        const auto loaded = LoadSections(doc("[toolbar]\n"));
        EXPECT_EQ(loaded.Sections[ssMenuCaption], -1);
        EXPECT_EQ(loaded.Sections[ssToolBar], -1);
        EXPECT_EQ(addedCopies(loaded, 1), Copies{});
    }
}

// TABSCOVERING is read from TABTOP and from RIBBONTAB only, and BUTTON's 9 is ignored. 258 is 256
// + 2, so the low byte gives 2, and without TABTOP the value is 0.
TEST(SectionDataTest, TabsCoveringKeepsItsLowByte) {
    const auto loaded = LoadSections(
        doc("[TABTOP]\nTABSCOVERING=258\n[RIBBONTAB]\nTABSCOVERING=4\n[BUTTON]\nTABSCOVERING=9\n"));
    EXPECT_EQ(loaded.TabsCovering, 2);
    EXPECT_EQ(loaded.RibbonCovering, 4);
    EXPECT_EQ(LoadSections(doc("[BUTTON]\n")).TabsCovering, 0);
}

// Without a custom PPI, the step picks the factor: step 1 adds a quarter (255 + 63 = 318), step 2
// adds a half and step 3 doubles. With CustomPPI the value is scaled by PPI/96 and rounded half
// up, so 10 at 72 is 7.5 and becomes 8. The markers -1 and -2 stay as they are, and overflow stops
// at the int32 maximum.
TEST(SectionDataTest, ScalesPixelMeasuresByDensityStep) {
    // clang-format off
    const struct { SectionScale scale; std::int32_t in; std::int32_t expected; } cases[] = {
        {{96, 0, false}, 7, 7},
        {{120, 1, false}, 7, 8},    // 7 + 7/4
        {{144, 2, false}, 7, 10},   // 7 + 7/2
        {{192, 3, false}, 7, 14},
        {{120, 1, false}, 255, 318},
        {{168, 2, true}, 7, 12},    // 12.25
        {{108, 1, true}, 4, 5},     // 4.5 rounds up
        {{72, 0, true}, 10, 8},     // 7.5 rounds up
        {{192, 3, false}, -2, -2},  // absent markers stay
        {{120, 1, false}, -1, -1},
        {{192, 3, false}, 2000000000, 2147483647},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(ScaleSectionMeasure(c.in, c.scale), c.expected)
            << c.in << " at " << c.scale.PPI << (c.scale.CustomPPI ? " custom" : "");

    TsGeneralData d = load("[S]\nBORDERRADIUS=4\nOUTOFFSL=2\nOUTOFFSB=6\nOUTBLUR=10\nOUTRADIUS=8\n"
                           "GLOWMARGIN=5\nBORDERWIDTH=3\nGLOW=3\n");
    // Copied before scaling, so the second call starts from the same unscaled values.
    TsGeneralData withImages = d;
    // Step 2 multiplies by 1.5: BorderRadius 4 becomes 6, offsets 2 and 6 become 3 and 9, absent
    // -2 sides stay, blur 10 becomes 15 and radius 8 becomes 12. BorderWidth and GlowCount are not
    // scaled, and GlowMargin is scaled only when the last argument is true.
    ScaleGeneralData(d, {144, 2, false}, false);
    EXPECT_EQ(d.BorderRadius, 6);
    EXPECT_EQ(d.OuterOffset, (TsRect{3, -2, -2, 9}));
    EXPECT_EQ(d.OuterBlur, 15);
    EXPECT_EQ(d.OuterRadius, 12);
    EXPECT_EQ(d.GlowMargin, 5); // no image in the skin
    EXPECT_EQ(d.BorderWidth, 3);
    EXPECT_EQ(d.GlowCount, 3);
    ScaleGeneralData(withImages, {144, 2, false}, true);
    EXPECT_EQ(withImages.GlowMargin, 8); // 7.5 rounds up
}

} // namespace
