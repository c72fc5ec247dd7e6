/*
 * Checks the gradient text format from both sides: ParseGradientString turns text into TsGradArray
 * points, and TGradBuilder holds points, edits them and writes them back with AsString.
 * Parameterized suites feed text in the current form and in the earlier form. The current form has
 * colour, percent and mode for each point, then a count letter; the earlier form has five fields
 * per point and ends in "0". Edit cases build a builder from parsed text, apply one lambda and
 * compare the written string. Each edit is also parsed back and must equal the builder's own
 * points, so writer and parser stay in step.
 */
#include "skin-format/gradients.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace skin_format {

// Found by argument lookup, so it lives beside the type.
void PrintTo(const TsGradPoint& p, std::ostream* os) {
    *os << "{Index " << p.Index << ", Mode " << p.Mode << ", Color " << p.Color << ", Percent " << int(p.Percent)
        << "}";
}

namespace {

// Builds a point in TsGradPoint's field order, index first; cases give the index the point must
// have after parsing, counted from 0.
TsGradPoint point(std::uint16_t index, std::uint32_t mode, std::uint32_t color, std::uint8_t percent) {
    return TsGradPoint{index, mode, color, percent};
}

// One parse case: the test name, the input text and the points it must yield; an empty expected
// array means the text holds no gradient.
struct GradientCase {
    const char* name;
    std::string text;
    TsGradArray expected;
};

// Printing only the name keeps failure output short; the test itself streams the full text.
void PrintTo(const GradientCase& c, std::ostream* os) {
    *os << c.name;
}

// Uses the case's name as the test-name suffix, so names must be unique within a suite and made of
// letters, digits and underscores.
std::string caseName(const testing::TestParamInfo<GradientCase>& c) {
    return c.param.name;
}

class GradientParse : public testing::TestWithParam<GradientCase> {};

TEST_P(GradientParse, ReadsPoints) {
    // Compares whole arrays, so index, mode, colour and percent of every point must match; the
    // text is streamed to show which input failed.
    EXPECT_EQ(ParseGradientString(GetParam().text), GetParam().expected) << GetParam().text;
}

// Fields come three to a point (colour, percent, mode) and the final letter gives the count: "A"
// one, "B" two, "C" three. The last point read is put at 100 whatever its percent, and other
// percents are clamped to 0..100 (150 becomes 100). Non-numbers read as 0 and numbers keep their
// low 32 bits. When the count and the complete points present differ, the smaller wins, and a
// first point with mode 2 is not extended here.
INSTANTIATE_TEST_SUITE_P(
    CurrentForm, GradientParse,
    testing::Values(
        // The second point blends opacity (16), so the first gets 32.
        GradientCase{"white_to_black", "4294967295;0;12;4278190080;100;28;B",
                     {point(0, 44, 0xFFFFFFFF, 0), point(1, 28, 0xFF000000, 100)}},
        GradientCase{"last_point_at_100", "255;0;12;65280;40;1;16711680;60;12;C",
                     {point(0, 12, 255, 0), point(1, 1, 65280, 40), point(2, 12, 16711680, 100)}},
        GradientCase{"percent_clamped", "1;150;0;2;-5;0;3;0;0;C",
                     {point(0, 0, 1, 100), point(1, 0, 2, 0), point(2, 0, 3, 100)}},
        GradientCase{"count_below_fields", "1;0;0;2;50;0;A", {point(0, 0, 1, 100)}},
        // The count promises three points; only the complete one is read.
        GradientCase{"count_above_fields", "255;0;0;7;C", {point(0, 0, 255, 100)}},
        GradientCase{"count_letter_is_no_field", "1;2;3;4;B", {point(0, 3, 1, 100)}},
        GradientCase{"words_read_as_0", "abc;50;x;16711680;0;0;B", {point(0, 0, 0, 50), point(1, 0, 16711680, 100)}},
        GradientCase{"low_32_bits", "4294967296;0;-1;B", {point(0, 0xFFFFFFFF, 0, 100)}},
        GradientCase{"no_diagonal_extension", "255;0;2;65280;100;0;B", {point(0, 2, 255, 0), point(1, 0, 65280, 100)}}),
    caseName);

// Text from which no point is read gives an empty array: empty text, a count below "A", a digit
// where the letter belongs, too short a text, or a count with no complete point present.
INSTANTIATE_TEST_SUITE_P(
    NoGradient, GradientParse,
    testing::Values(GradientCase{"empty", "", {}}, GradientCase{"four_characters", "12;B", {}},
                    GradientCase{"count_below_A", "1;2;3;@", {}}, GradientCase{"count_is_digit", "1;2;3;4", {}},
                    GradientCase{"count_zero_points_present", "1;2;C", {}}),
    caseName);

// Earlier form: colour, ignored, span, mode, ignored; the text ends in "0".
INSTANTIATE_TEST_SUITE_P(
    EarlierForm, GradientParse,
    testing::Values(
        // Opacity forced to 255, bit 16 cleared, each point at the sum of the spans before it.
        GradientCase{"spans_summed", "16711680;9;30;16;0;65280;9;50;1;0;255;9;90;17;0",
                     {point(0, 0, 0xFFFF0000, 0), point(1, 1, 0xFF00FF00, 30), point(2, 1, 0xFF0000FF, 100)}},
        GradientCase{"spans_clamped_and_negative_ignored", "1;0;-20;0;0;2;0;40;0;0;3;0;250;0;0;4;0;10;0;0;5;0;0;0;0",
                     {point(0, 0, 0xFF000001, 0), point(1, 0, 0xFF000002, 0), point(2, 0, 0xFF000003, 40),
                      point(3, 0, 0xFF000004, 100), point(4, 0, 0xFF000005, 100)}},
        GradientCase{"incomplete_point_dropped", "1;0;60;0;0;2;0", {point(0, 0, 0xFF000001, 100)}},
        // A diagonal first point extends the list to five with copies of the last.
        GradientCase{"diagonal_extended", "255;0;50;2;0;65280;0;50;0;0",
                     {point(0, 2, 0xFF0000FF, 0), point(1, 0, 0xFF00FF00, 50), point(2, 0, 0xFF00FF00, 50),
                      point(3, 0, 0xFF00FF00, 50), point(4, 0, 0xFF00FF00, 100)}},
        GradientCase{"diagonal_single_point", "255;0;50;2;0",
                     {point(0, 2, 0xFF0000FF, 0), point(1, 2, 0xFF0000FF, 0), point(2, 2, 0xFF0000FF, 0),
                      point(3, 2, 0xFF0000FF, 0), point(4, 2, 0xFF0000FF, 100)}},
        GradientCase{"too_few_fields", "1;2;3;0", {}}),
    caseName);

// With no points the builder falls back to opaque black at 0 with mode 12 and transparent black at
// 100 with mode 28 (16 for blended opacity). AsString writes these modes unchanged, without the 32
// that parsing this text puts on the first point.
TEST(GradientBuilder, EmptyGradientGetsDefaultPoints) {
    const TsGradArray expected = {point(0, 12, 4278190080u, 0), point(1, 28, 0, 100)};
    EXPECT_EQ(TGradBuilder().points(), expected);
    EXPECT_EQ(TGradBuilder(TsGradArray{}).points(), expected);
    EXPECT_EQ(TGradBuilder(TsGradArray{}).AsString(), "4278190080;0;12;0;100;28;B");
}

// Points are written in order with their own modes and percents, and Index is renumbered from 0:
// all three enter with Index 7.
TEST(GradientBuilder, AsStringWritesCurrentForm) {
    TGradBuilder builder({point(7, 13, 255, 0), point(7, 0, 65280, 35), point(7, 12, 16711680, 100)});
    EXPECT_EQ(builder.AsString(), "255;0;13;65280;35;0;16711680;100;12;C");
    EXPECT_EQ(builder.points()[2].Index, 2);
}

// Building from parsed text and writing must not change what the parser gives, including an
// earlier-form diagonal text that the parser has already extended to five points.
TEST(GradientBuilder, RoundTrips) {
    const std::string texts[] = {
        "4294967295;0;12;4278190080;100;28;B",
        "255;0;13;65280;35;0;16711680;100;12;C",
        "255;0;50;2;0;65280;0;50;0;0",
    };
    for (const std::string& text : texts) {
        TsGradArray parsed = ParseGradientString(text);
        EXPECT_EQ(ParseGradientString(TGradBuilder(parsed).AsString()), parsed) << text;
    }
}

// A hundred points are cut to MaxPoints, whose count letter is '~', the last printable ASCII
// character; the parser must still read every one back.
TEST(GradientBuilder, KeepsCountCharacterPrintable) {
    TsGradArray many(100, point(0, 0, 1, 50));
    TGradBuilder builder(many);
    ASSERT_EQ(builder.points().size(), TGradBuilder::MaxPoints);
    std::string text = builder.AsString();
    EXPECT_EQ(text.back(), '~');
    EXPECT_EQ(ParseGradientString(text).size(), TGradBuilder::MaxPoints);
}


// One edit of a gradient, read from text, and the text it writes afterwards.
struct EditCase {
    const char* name;
    std::string text; // empty: the default gradient
    // Applied to a builder made from the parsed text; it may check return values itself with
    // EXPECT macros.
    std::function<void(TGradBuilder&)> edit;
    // The exact text AsString must produce after the edit.
    std::string expected;
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class GradientEdit : public testing::TestWithParam<EditCase> {};

// Parses, edits, writes, then parses the written text again. The second check fails if the builder
// keeps something its text does not carry, such as the first-point mark or filled diagonal points.
TEST_P(GradientEdit, WritesTheEditedGradientInTheFormItReadsBackAs) {
    const EditCase& c = GetParam();
    TGradBuilder builder(ParseGradientString(c.text));
    c.edit(builder);
    EXPECT_EQ(builder.AsString(), c.expected);
    EXPECT_EQ(ParseGradientString(builder.AsString()), builder.points());
}

// Three opaque points, red - green - blue, vertical.
const std::string kThree = "4278190335;0;12;4278255360;50;0;4294901760;100;12;C";

// Return values give the point's index after the edit: AddPoint the new point's place, MovePoint
// where the point ended up, or the index it was given when nothing moved. A point added at 50
// between the default's ends takes colour 2130706432 (0x7F000000, half of the two ends' opacities)
// and mode 16. Moving point 1 to 10 past a first point at 30 swaps them: the moved point takes
// mode 12 and the old first becomes an inner point with mode 0.
INSTANTIATE_TEST_SUITE_P(
    Edits, GradientEdit,
    testing::Values(
        // The default's end blends opacity, so any edit marks the first point with 32.
        EditCase{"default_point_added_in_its_colour", "", [](TGradBuilder& b) { EXPECT_EQ(b.AddPoint(50), 1u); },
                 "4278190080;0;44;2130706432;50;16;0;100;28;C"},
        EditCase{"added_between_neighbours", kThree, [](TGradBuilder& b) { EXPECT_EQ(b.AddPoint(25), 1u); },
                 "4278190335;0;12;4278222975;25;0;4278255360;50;0;4294901760;100;12;D"},
        EditCase{"added_at_100_stays_before_the_end", kThree, [](TGradBuilder& b) { EXPECT_EQ(b.AddPoint(100), 2u); },
                 "4278190335;0;12;4278255360;50;0;4294901760;100;0;4294901760;100;12;D"},
        EditCase{"moved_within_neighbours", kThree, [](TGradBuilder& b) { EXPECT_EQ(b.MovePoint(1, 70), 1u); },
                 "4278190335;0;12;4278255360;70;0;4294901760;100;12;C"},
        // Passing the first point makes the moved one the new first end.
        EditCase{"moved_past_first", "255;30;12;65280;60;0;16711680;100;12;C",
                 [](TGradBuilder& b) { EXPECT_EQ(b.MovePoint(1, 10), 0u); },
                 "65280;10;12;255;30;0;16711680;100;12;C"},
        EditCase{"moved_onto_neighbour_keeps_its_side", kThree,
                 [](TGradBuilder& b) { EXPECT_EQ(b.MovePoint(0, 50), 0u); },
                 "4278190335;50;12;4278255360;50;0;4294901760;100;12;C"},
        EditCase{"moved_to_100_stays_before_the_end", kThree,
                 [](TGradBuilder& b) { EXPECT_EQ(b.MovePoint(1, 250), 1u); },
                 "4278190335;0;12;4278255360;100;0;4294901760;100;12;C"},
        EditCase{"end_does_not_move", kThree, [](TGradBuilder& b) { EXPECT_EQ(b.MovePoint(2, 40), 2u); }, kThree},
        EditCase{"first_deleted_next_becomes_end", kThree, [](TGradBuilder& b) { EXPECT_TRUE(b.DeletePoint(0)); },
                 "4278255360;50;12;4294901760;100;12;B"},
        EditCase{"last_deleted_one_before_moves_to_100", kThree, [](TGradBuilder& b) { EXPECT_TRUE(b.DeletePoint(2)); },
                 "4278190335;0;12;4278255360;100;12;B"},
        EditCase{"never_below_two_points", "4278190335;0;12;4294901760;100;12;B",
                 [](TGradBuilder& b) { EXPECT_FALSE(b.DeletePoint(0)); }, "4278190335;0;12;4294901760;100;12;B"},
        EditCase{"colour_and_opacity", kThree,
                 [](TGradBuilder& b) {
                     // Together with SetOpacity this leaves colour 2148676694, which is
                     // 0x80123456: opacity 128 in the top byte over 0x123456.
                     b.SetColor(1, 0x00123456);
                     b.SetOpacity(1, 128);
                 },
                 "4278190335;0;12;2148676694;50;0;4294901760;100;12;C"},
        // 32 follows the blending points on the first point only.
        EditCase{"blend_set_marks_first", kThree, [](TGradBuilder& b) { b.SetBlendOpacity(1, true); },
                 "4278190335;0;44;4278255360;50;16;4294901760;100;12;C"},
        EditCase{"blend_cleared_unmarks_first", "", [](TGradBuilder& b) { b.SetBlendOpacity(1, false); },
                 "4278190080;0;12;0;100;12;B"},
        EditCase{"horizontal_on_every_point", kThree, [](TGradBuilder& b) { b.SetDirection(1); },
                 "4278190335;0;13;4278255360;50;1;4294901760;100;13;C"},
        // Diagonal: five corners and centre, extended with copies of the last point.
        EditCase{"diagonal_takes_five_points", kThree, [](TGradBuilder& b) { b.SetDirection(2); },
                 "4278190335;0;14;4278255360;25;2;4294901760;50;2;4294901760;75;2;4294901760;100;14;E"},
        // A diagonal text with fewer points than corners gets the five on its first edit.
        EditCase{"diagonal_text_completed", "255;0;14;65280;40;2;16711680;100;12;C",
                 [](TGradBuilder& b) { b.SetColor(1, 0); },
                 "255;0;14;0;25;2;16711680;50;2;16711680;75;2;16711680;100;14;E"},
        EditCase{"out_of_range_changes_nothing", kThree,
                 [](TGradBuilder& b) {
                     // Index 3 is one past kThree's last point, so every call here must be ignored
                     // and the text stay kThree.
                     b.SetColor(3, 0);
                     b.SetBlendOpacity(7, true);
                     EXPECT_FALSE(b.DeletePoint(3));
                     EXPECT_EQ(b.MovePoint(9, 10), 9u);
                 },
                 kThree}),
    [](const testing::TestParamInfo<EditCase>& c) { return std::string(c.param.name); });

// After SetDirection(2) the five diagonal points are fixed: adding, deleting and moving are
// refused, and point 1 keeps its percent of 25.
TEST(GradientBuilder, DiagonalPointsDoNotMoveAndStayFive) {
    TGradBuilder builder(ParseGradientString(kThree));
    builder.SetDirection(2);
    EXPECT_FALSE(builder.CanAddPoint());
    EXPECT_FALSE(builder.CanDeletePoint());
    EXPECT_EQ(builder.AddPoint(40), TGradBuilder::NoPoint);
    EXPECT_FALSE(builder.DeletePoint(1));
    builder.MovePoint(1, 90);
    EXPECT_EQ(builder.points().size(), 5u);
    EXPECT_EQ(builder.points()[1].Percent, 25);
    // Back to vertical, the five keep their places and can be edited again.
    builder.SetDirection(0);
    EXPECT_TRUE(builder.CanDeletePoint());
    // Back in vertical, the ends are written with mode 12 and inner points with 0, while all five
    // keep their percents and the count letter stays "E".
    EXPECT_EQ(builder.AsString(), "4278190335;0;12;4278255360;25;0;4294901760;50;0;4294901760;75;0;4294901760;100;12;E");
}

// Adds from the default until CanAddPoint refuses, which must happen at MaxPoints; the full
// gradient must still read back through its count letter.
TEST(GradientBuilder, StopsAddingAtTheLastPrintableCount) {
    TGradBuilder builder;
    while (builder.CanAddPoint())
        ASSERT_NE(builder.AddPoint(50), TGradBuilder::NoPoint);
    EXPECT_EQ(builder.points().size(), TGradBuilder::MaxPoints);
    EXPECT_EQ(builder.AddPoint(50), TGradBuilder::NoPoint);
    EXPECT_EQ(ParseGradientString(builder.AsString()), builder.points());
}

} // namespace
} // namespace skin_format
