/*
 * Checks the mask value text format. NormalizeMaskValue turns the "!", "^", "~" and "@" forms,
 * bare file names and canonical values into one canonical "&" form. readCanonicalMask and
 * parseMaskValue read that form into a CanonicalMask, and writeCanonicalMask writes it back or
 * refuses. The form is "&", then 43 digit positions, then an optional file name: four 4-digit
 * rectangle fields, four 4-digit border fields, one digit each for image count, mask type and
 * image kind, two for draw mode, and six zeros. Expected strings are built field by field in that
 * order, and IsMaskValue and isMaskKey decide which entries count as masks at all.
 */
#include "skin-format/mask_values.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace skin_format {
namespace {

// Zero runs covering four and eight 4-digit fields, used to fill the rectangle or border positions
// in expected strings.
const std::string Z16(16, '0');
const std::string Z32(32, '0');

struct NormalizeCase {
    const char* name;
    std::string value;
    std::string expected;
};

void PrintTo(const NormalizeCase& c, std::ostream* os) {
    *os << c.name;
}

// Test names come from each case's name, so names within one instantiation must be unique and
// usable as gtest identifiers.
std::string caseName(const testing::TestParamInfo<NormalizeCase>& c) {
    return c.param.name;
}

class MaskValueNormalize : public testing::TestWithParam<NormalizeCase> {};

TEST_P(MaskValueNormalize, GivesCanonicalForm) {
    EXPECT_EQ(NormalizeMaskValue(GetParam().value), GetParam().expected) << GetParam().value;
}

// Values already in canonical form come back unchanged, including one shorter than 44 characters
// and one carrying a file name.
INSTANTIATE_TEST_SUITE_P(
    Canonical, MaskValueNormalize,
    testing::Values(NormalizeCase{"all_zeros_unchanged", "&" + std::string(43, '0'), "&" + std::string(43, '0')},
                    NormalizeCase{"short_canonical_unchanged", "&0001", "&0001"},
                    NormalizeCase{"canonical_with_file_unchanged", "&" + std::string(43, '1') + "pic.png",
                                  "&" + std::string(43, '1') + "pic.png"}),
    caseName);

// A lone marker gets defaults: "^" gives count 3, mask type 0, kind 0 and draw mode 01, while "~"
// and "@" differ only in kind (1 and 2). A value with no marker, even an empty one, gets kind 1
// and keeps its text as the file name; "^12" is too short to hold a field and matches "^" alone.
INSTANTIATE_TEST_SUITE_P(
    Short, MaskValueNormalize,
    testing::Values(NormalizeCase{"caret_alone", "^", "&" + Z32 + "3" + "0" + "0" + "01" + "00" + "0000"},
                    NormalizeCase{"tilde_alone", "~", "&" + Z32 + "3" + "0" + "1" + "01" + "00" + "0000"},
                    NormalizeCase{"at_alone", "@", "&" + Z32 + "3" + "0" + "2" + "01" + "00" + "0000"},
                    NormalizeCase{"caret_two_more", "^12", "&" + Z32 + "30001000000"},
                    // The kind field of so short a "!" value is missing and reads as 0.
                    NormalizeCase{"bang_keeps_file", "!AB", "&" + Z32 + "30001000000AB"},
                    NormalizeCase{"bare_name", "A.B", "&" + Z32 + "30101000000A.B"},
                    NormalizeCase{"empty", "", "&" + Z32 + "30101000000"}),
    caseName);

// A bare .BMP name becomes kind 1 with count 1, mask type 0 and draw mode 00. With "!" fields
// after the name, count 2, mask type 1 and draw mode 05 are taken from them, but the kind stays 1
// although its field says 0.
INSTANTIATE_TEST_SUITE_P(
    BareFileName, MaskValueNormalize,
    testing::Values(
        NormalizeCase{"bmp_is_tiled_texture", "TEXTURE.BMP", "&" + Z32 + "10" + "1" + "00" + "000000" + "TEXTURE.BMP"},
        // With "!" inside, the fields follow the "!" layout but the kind stays texture.
        NormalizeCase{"with_fields", "TILE.BMP!2!1!0!0!0!0!0!5", "&" + Z32 + "2" + "1" + "1" + "05" + "000000" + "TILE.BMP"}),
    caseName);

// The "!" form is "!file!count!maskType!kind!a!b!c!d!draw". For kinds 0 and 3 the four numbers
// land in the border positions, and for 2 and 4 in the rectangle. The kind is clamped to 0..4, and
// empty fields are dropped before counting. The short glow shows its written count 2 and mask type
// 1 coming out as 1 and 0.
INSTANTIATE_TEST_SUITE_P(
    Bang, MaskValueNormalize,
    testing::Values(
        NormalizeCase{"border", "!MASTER.BMP!3!1!0!0004!0005!0006!0007!05",
                      "&" + Z16 + "0004000500060007" + "3" + "1" + "0" + "05" + "000000" + "MASTER.BMP"},
        NormalizeCase{"glow", "!GLOW.PNG!1!0!3!0010!0010!0010!0010!1",
                      "&" + Z16 + "0010001000100010" + "1" + "0" + "3" + "01" + "000000" + "GLOW.PNG"},
        NormalizeCase{"glow_few_fields", "!GLOW.PNG!2!1!3", "&" + Z32 + "1" + "0" + "3" + "00" + "000000" + "GLOW.PNG"},
        NormalizeCase{"texture", "!TILE.JPG!2!0!1!0!0!0!0!7", "&" + Z32 + "2" + "0" + "1" + "07" + "000000" + "TILE.JPG"},
        NormalizeCase{"glyph_few_fields", "!GLYPH.BMP!4!1!2", "&" + Z32 + "4" + "1" + "2" + "00" + "000000" + "GLYPH.BMP"},
        NormalizeCase{"glyph_rectangle", "!GLYPH.BMP!4!1!2!0010!0020!0110!0060!3",
                      "&" + std::string("0010002001100060") + Z16 + "4" + "1" + "2" + "03" + "000000" + "GLYPH.BMP"},
        NormalizeCase{"alpha_glyph", "!A.PNG!1!0!4!0001!0002!0003!0004",
                      "&" + std::string("0001000200030004") + Z16 + "1" + "0" + "4" + "00" + "000000" + "A.PNG"},
        NormalizeCase{"kind_above_4_is_4", "!A.PNG!1!0!7!0001!0002!0003!0004",
                      "&" + std::string("0001000200030004") + Z16 + "1" + "0" + "4" + "00" + "000000" + "A.PNG"},
        NormalizeCase{"negative_kind_is_0", "!B.BMP!1!0!-2!0001!0002!0003!0004!1",
                      "&" + Z16 + "0001000200030004" + "1" + "0" + "0" + "01" + "000000" + "B.BMP"},
        NormalizeCase{"empty_fields_skipped", "!B.BMP!!1!!0!0!0001!0002!0003!0004!1",
                      "&" + Z16 + "0001000200030004" + "1" + "0" + "0" + "01" + "000000" + "B.BMP"}),
    caseName);

// The "^" form is "^L^T^R^B^WL^WT^WR^WB^count^maskType^draw^f12" and always gives kind 0. When all
// four borders are zero, a non-zero twelfth field (0007, or 7 padded) sets every border, and a
// zero one asks for borders computed from the rectangle. Given borders ignore the twelfth field.
INSTANTIATE_TEST_SUITE_P(
    Caret, MaskValueNormalize,
    testing::Values(
        NormalizeCase{"written_borders", "^0000^0000^0090^0020^0003^0004^0005^0006^3^1^05^0009",
                      "&0000000000900020" + std::string("0003000400050006") + "3" + "1" + "0" + "05" + "000000"},
        NormalizeCase{"f12_borders", "^0000^0000^0090^0020^0000^0000^0000^0000^3^0^01^0007",
                      "&0000000000900020" + std::string("0007000700070007") + "3" + "0" + "0" + "01" + "000000"},
        NormalizeCase{"f12_padded", "^0000^0000^0090^0020^0000^0000^0000^0000^3^0^01^7",
                      "&0000000000900020" + std::string("0007000700070007") + "3" + "0" + "0" + "01" + "000000"},
        // Width 90 over 3 states: (30 - 1) div 2; height 40 over 2 parts: (20 - 1) div 2.
        NormalizeCase{"automatic_borders", "^0010^0020^0100^0060^0000^0000^0000^0000^3^1^01^0000",
                      "&0010002001000060" + std::string("0014000900140009") + "3" + "1" + "0" + "01" + "000000"},
        // Exactly 47 characters: no twelfth field, the borders stay 0.
        NormalizeCase{"no_f12_keeps_zero", "^0010^0020^0100^0060^0000^0000^0000^0000^3^1^01",
                      "&0010002001000060" + Z16 + "3" + "1" + "0" + "01" + "000000"},
        // No states would divide by zero; the whole width is one state.
        NormalizeCase{"automatic_zero_states", "^0000^0000^0021^0011^0000^0000^0000^0000^0^0^00^0000",
                      "&0000000000210011" + std::string("0010000500100005") + "0" + "0" + "0" + "00" + "000000"},
        NormalizeCase{"inverted_rectangle_gives_0", "^0100^0100^0000^0000^0000^0000^0000^0000^1^0^00^0000",
                      "&0100010000000000" + Z16 + "1" + "0" + "0" + "00" + "000000"},
        // Short numbers are padded; words, signs and numbers too wide become zeros.
        NormalizeCase{"odd_fields", "^12^AB^0100^99999^-1^0002^0003^0004^12^x^123",
                      "&0012000001000000" + std::string("0000000200030004") + "0" + "0" + "0" + "00" + "000000"}),
    caseName);

// The "~" form is "~L~T~R~B~draw~maskType~file" with count 1 and kind 1. The "@" form is
// "@L@T@R@B@count@maskType" with kind 2 and draw mode 00. Missing trailing fields read as 0.
INSTANTIATE_TEST_SUITE_P(
    TildeAndAt, MaskValueNormalize,
    testing::Values(
        NormalizeCase{"tilde_with_file", "~0010~0020~0110~0060~01~1~TILE.BMP",
                      "&0010002001100060" + Z16 + "1" + "1" + "1" + "01" + "00" + "0000" + "TILE.BMP"},
        NormalizeCase{"tilde_without_file", "~0010~0020~0110~0060~12~0",
                      "&0010002001100060" + Z16 + "1" + "0" + "1" + "12" + "00" + "0000"},
        NormalizeCase{"tilde_no_mask_type", "~0010~0020~0110~0060~12",
                      "&0010002001100060" + Z16 + "1" + "0" + "1" + "12" + "00" + "0000"},
        NormalizeCase{"at", "@0010@0020@0110@0060@4@1",
                      "&0010002001100060" + Z16 + "4" + "1" + "2" + "00000000"},
        NormalizeCase{"at_missing_fields", "@0010@0020",
                      "&0010002000000000" + Z16 + "0" + "0" + "2" + "00000000"}),
    caseName);

// Whatever the input, an earlier form becomes 44 fixed positions of digits.
TEST(MaskValueNormalizeRobust, OddInputKeepsFixedPositions) {
    // The alphabet mixes markers, digits, letters, dots, a sign and spaces, so random strings
    // reach every form and many malformed fields. The fixed seed makes a failing value
    // reproducible from the printed message.
    const std::string alphabet = "!^~@0123456789.ABjpg-  ";
    std::mt19937 random(12345);
    for (int round = 0; round < 20000; ++round) {
        // Lengths run from 0 to 69, covering empty input and values longer than the canonical
        // prefix.
        std::string value(random() % 70, ' ');
        for (char& c : value)
            c = alphabet[random() % alphabet.size()];
        if (!value.empty() && value.front() == '&')
            continue;
        std::string result = NormalizeMaskValue(value);
        ASSERT_GE(result.size(), kCanonicalMaskLength) << value;
        ASSERT_EQ(result.front(), '&') << value;
        for (std::size_t i = 1; i < kCanonicalMaskLength; ++i)
            ASSERT_TRUE(result[i] >= '0' && result[i] <= '9') << value << " -> " << result;
        // Position 35 is the image kind digit, which normalisation clamps to 0..4.
        ASSERT_LE(result[35], '4') << value << " -> " << result;
    }
}

TEST(MaskValueKind, RecognisesMaskValues) {
    // The cases show that a leading "!", "&", "@", "^" or "~" marks a mask value, and so does
    // ".bmp" or ".jpg" anywhere in the name, in either case. PNG and JPEG names, plain numbers,
    // empty text and a marker after a space are not mask values.
    struct Case {
        const char* value;
        bool mask;
    };
    const Case cases[] = {
        {"!X", true},        {"&", true},        {"@1", true},        {"^", true},      {"~", true},
        {"pic.jpg", true},   {"PIC.BMP", true},  {"a.bmp.txt", true}, {"PIC.PNG", false},
        {"PIC.JPEG", false}, {"", false},        {"12", false},       {"N/A", false},   {" &", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsMaskValue(c.value), c.mask) << c.value;
}

// A key with a "*150" scale suffix is a variant and never a mask key, even with a canonical value;
// the base key still needs a mask value.
TEST(MaskValueKind, ScaleVariantKeyIsNeverAMask) {
    const std::string value = "&" + std::string(43, '0');
    EXPECT_TRUE(isMaskKey("BORDERSMASK", value));
    EXPECT_FALSE(isMaskKey("BORDERSMASK*150", value));
    EXPECT_FALSE(isMaskKey("BORDERSMASK", "12"));
}

TEST(MaskValueRead, LoaderUpperCasesAndNormalizes) {
    // parseMaskValue upper-cases the file name, normalises the "!" form and reads the result, so
    // "0010" becomes the int 10.
    CanonicalMask mask = parseMaskValue("!glyph.bmp!4!1!2!0010!0020!0110!0060!3");
    CanonicalMask expected;
    expected.Left = 10;
    expected.Top = 20;
    expected.Right = 110;
    expected.Bottom = 60;
    expected.ImageCount = 4;
    expected.MaskType = 1;
    expected.ImgType = TkvImgType::itisaGlyph;
    expected.DrawMode = 3;
    expected.FileName = "GLYPH.BMP";
    EXPECT_EQ(mask, expected);
}

TEST(MaskValueRead, ReadsEveryPosition) {
    // Each field holds a distinct number, so a shifted position would show. Kind digit 3 reads as
    // a glow, and the two-digit draw mode 21 reads as one number.
    CanonicalMask mask = readCanonicalMask("&0001000200030004" "0005000600070008" "9" "1" "3" "21" "000000" "f.png");
    EXPECT_EQ(mask.Left, 1);
    EXPECT_EQ(mask.Top, 2);
    EXPECT_EQ(mask.Right, 3);
    EXPECT_EQ(mask.Bottom, 4);
    EXPECT_EQ(mask.WL, 5);
    EXPECT_EQ(mask.WT, 6);
    EXPECT_EQ(mask.WR, 7);
    EXPECT_EQ(mask.WB, 8);
    EXPECT_EQ(mask.ImageCount, 9);
    EXPECT_EQ(mask.MaskType, 1);
    EXPECT_EQ(mask.ImgType, TkvImgType::itisaGlow);
    EXPECT_EQ(mask.DrawMode, 21);
    EXPECT_EQ(mask.FileName, "f.png");
}

TEST(MaskValueRead, ImgTypeAbove4CountsAs4) {
    // Digits 0 to 4 map to border, texture, glyph, glow and PNG glyph in that order; 5 to 9 all
    // read as PNG glyph.
    const TkvImgType expected[] = {TkvImgType::itisaBorder,   TkvImgType::itisaTexture,  TkvImgType::itisaGlyph,
                                   TkvImgType::itisaGlow,     TkvImgType::itisaPngGlyph, TkvImgType::itisaPngGlyph,
                                   TkvImgType::itisaPngGlyph, TkvImgType::itisaPngGlyph, TkvImgType::itisaPngGlyph,
                                   TkvImgType::itisaPngGlyph};
    for (char digit = '0'; digit <= '9'; ++digit) {
        // Only the kind digit at position 35 varies; count 1 and mask type 0 sit just before it.
        std::string value = "&" + Z32 + "10" + digit + "00000000";
        EXPECT_EQ(readCanonicalMask(value).ImgType, expected[digit - '0']) << digit;
    }
}

TEST(MaskValueRead, ShortOrOddValuesReadAsZero) {
    // Input too short for any field gives a default CanonicalMask rather than an error.
    EXPECT_EQ(readCanonicalMask("&"), CanonicalMask{});
    EXPECT_EQ(readCanonicalMask(""), CanonicalMask{});
    // A field cut short keeps the digits present.
    EXPECT_EQ(readCanonicalMask("&0010002").Top, 2);
    // A letter inside the Left field makes that field 0.
    EXPECT_EQ(readCanonicalMask("&00A0").Left, 0);
    // Letters and a sign in the single-digit and draw-mode positions read as 0, so the kind falls
    // back to border.
    CanonicalMask odd = readCanonicalMask("&" + Z32 + "x-?" + "-1" + "000000");
    EXPECT_EQ(odd.ImageCount, 0);
    EXPECT_EQ(odd.MaskType, 0);
    EXPECT_EQ(odd.ImgType, TkvImgType::itisaBorder);
    EXPECT_EQ(odd.DrawMode, 0);
    // Exactly 44 characters means there is no file name.
    EXPECT_EQ(readCanonicalMask("&" + std::string(43, '0')).FileName, "");
}

// Every field is zero-padded to its width. The written text reads back to the same mask, and
// NormalizeMaskValue leaves it alone.
TEST(MaskValueWrite, PadsEveryField) {
    CanonicalMask mask;
    mask.Left = 7;
    mask.Right = 9999;
    mask.Bottom = 30;
    mask.WL = 3;
    mask.WB = 12;
    mask.ImageCount = 3;
    mask.MaskType = 1;
    mask.ImgType = TkvImgType::itisaPngGlyph;
    mask.DrawMode = 5;
    mask.FileName = "ICO.PNG";
    std::optional<std::string> text = writeCanonicalMask(mask);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "&0007000099990030" "0003000000000012" "3" "1" "4" "05" "000000" "ICO.PNG");
    EXPECT_EQ(readCanonicalMask(*text), mask);
    EXPECT_EQ(NormalizeMaskValue(*text), *text);
}

TEST(MaskValueWrite, RefusesValuesThatDoNotFit) {
    // Builds a default mask, applies one change and returns the optional text, so each check tests
    // a single field.
    auto with = [](auto change) {
        CanonicalMask mask;
        change(mask);
        return writeCanonicalMask(mask);
    };
    // Four-digit fields accept 0..9999, single digits 0..9, draw mode 0..99 and kind 0..4.
    // Anything outside those ranges, or a file name with a line break, yields no text. The last
    // line shows the upper bounds still fit.
    EXPECT_FALSE(with([](CanonicalMask& m) { m.WL = 10000; }));
    EXPECT_FALSE(with([](CanonicalMask& m) { m.Left = -1; }));
    EXPECT_FALSE(with([](CanonicalMask& m) { m.ImageCount = 10; }));
    EXPECT_FALSE(with([](CanonicalMask& m) { m.MaskType = -1; }));
    EXPECT_FALSE(with([](CanonicalMask& m) { m.DrawMode = 100; }));
    EXPECT_FALSE(with([](CanonicalMask& m) { m.ImgType = static_cast<TkvImgType>(5); }));
    EXPECT_FALSE(with([](CanonicalMask& m) { m.FileName = "A.BMP\nB=1"; }));
    EXPECT_TRUE(with([](CanonicalMask& m) { m.WB = 9999; m.ImageCount = 9; m.DrawMode = 99; }));
}

} // namespace
} // namespace skin_format
