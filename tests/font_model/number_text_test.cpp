/*
 * Tests the two text-to-int32 conversions. strictToInt takes an optional sign, leading spaces (but
 * not tabs), and decimal or hex digits with a 0x, 0X, $, x or X prefix, with nothing after them.
 * paddedToInt also allows blanks and tabs on both sides.
 */
#include "font-editor/model/number_text.h"

#include <gtest/gtest.h>

using font_editor::model::paddedToInt;
using font_editor::model::strictToInt;

namespace {

TEST(NumberTextTest, StrictConversionAcceptsOnlyWholeNumbers) {
    struct Case { const char* text; std::optional<std::int32_t> value; };
    // Hex is read as 32 unsigned bits, so 0xFFFFFFFF gives -1, while 0x100000000 and decimal
    // 2147483648 overflow and give nullopt.
    const Case cases[] = {
        {"0", 0}, {"-6", -6}, {"+7", 7}, {"  12", 12}, {"0x1F", 31}, {"0X1f", 31}, {"$ff", 255},
        {"x10", 16}, {"X10", 16}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"0xFFFFFFFF", -1},
        {"", std::nullopt}, {" ", std::nullopt}, {"12 ", std::nullopt}, {"-12 ", std::nullopt},
        {"1,", std::nullopt}, {"0x", std::nullopt}, {"0x1G", std::nullopt}, {"ff", std::nullopt},
        {"2147483648", std::nullopt}, {"0x100000000", std::nullopt}, {"\t5", std::nullopt},
        {"99999999999999999999", std::nullopt}, {"--1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strictToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberTextTest, PaddedConversionAllowsBlanksAroundOnly) {
    EXPECT_EQ(paddedToInt("    0"), 0);
    EXPECT_EQ(paddedToInt(" -12 "), -12);
    EXPECT_EQ(paddedToInt("\t27\t"), 27);
    EXPECT_EQ(paddedToInt(" 1 2 "), std::nullopt);
    EXPECT_EQ(paddedToInt(" 12 // x"), std::nullopt);
    EXPECT_EQ(paddedToInt("   "), std::nullopt);
}

} // namespace
