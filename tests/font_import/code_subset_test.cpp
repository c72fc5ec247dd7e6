/*
 * Checks parseCodeList, which reads comma-separated codes and ranges in decimal or hex into a
 * CodeSet. It also checks codeSetRange, which gives the lowest and highest code in a set, and
 * codeListText, which writes the short form back. Each accepted text must survive a round trip
 * through codeListText and parseCodeList, and each refusal must give its reason in the error
 * string.
 */
#include "font-editor/import/code_subset.h"

#include <gtest/gtest.h>

namespace font_editor::import {
namespace {

// Builds the expected sets for the cases below from single codes.
CodeSet setOf(std::initializer_list<int> codes) {
    CodeSet set;
    for (int c : codes)
        set.set(static_cast<std::size_t>(c));
    return set;
}

// Includes both ends, so rangeOf(48, 57) holds ten codes.
CodeSet rangeOf(int first, int last) {
    CodeSet set;
    for (int c = first; c <= last; ++c)
        set.set(static_cast<std::size_t>(c));
    return set;
}

TEST(CodeList, ReadsCodesAndRangesWithTheRangeThatHoldsThem) {
    struct Case {
        const char* text;
        CodeSet codes;
        CodeRange range;
    };
    const Case cases[] = {
        {"0x20-0x7E,0xB0,0xC4,0xD6,0xDC", rangeOf(0x20, 0x7E) | setOf({0xB0, 0xC4, 0xD6, 0xDC}), {0x20, 0xDC}},
        {" 48 - 57 , 0x3A ", rangeOf(48, 58), {48, 58}},
        {"65", setOf({65}), {65, 65}},
        {"0xff,0X00", setOf({0, 255}), {0, 255}},
        {"0x41,0x41-0x43,", rangeOf(0x41, 0x43), {0x41, 0x43}}, // repeats and a trailing comma
        {"0-255", rangeOf(0, 255), {0, 255}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto codes = parseCodeList(c.text, &error);
        ASSERT_TRUE(codes) << c.text << ": " << error;
        EXPECT_EQ(*codes, c.codes) << c.text;
        EXPECT_EQ(codeSetRange(*codes), c.range) << c.text;
        // The short form reads back as the same set.
        EXPECT_EQ(parseCodeList(codeListText(*codes), nullptr), *codes) << codeListText(*codes);
    }
}

TEST(CodeList, RefusesWhatIsNotAListOfCodesWithTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Codes above 255, reversed ranges, letters, dangling dashes, a leading minus and a bare 0x
    // prefix are refused, and most reasons quote the item.
    const Case cases[] = {
        {"", "empty"},
        {"  ", "empty"},
        {"0x20,,0x30", "empty item"},
        {"256", "\"256\""},
        {"0x7E-0x20", "ends before it starts"},
        {"A-Z", "\"A-Z\""},
        {"0x20-", "\"0x20-\""},
        {"-5", "\"-5\""},
        {"0x", "\"0x\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseCodeList(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    }
}

TEST(CodeList, ShortFormJoinsRunsOfThreeOrMore) {
    // Runs of three or more become first-last, while 0x41 and 0x42, a run of only two, stay
    // separate.
    EXPECT_EQ(codeListText(rangeOf(0x30, 0x39) | setOf({0x20, 0x41, 0x42})), "0x20,0x30-0x39,0x41,0x42");
    // Every built-in preset's code text must parse.
    for (const CodePreset& preset : kCodePresets)
        EXPECT_TRUE(parseCodeList(preset.codes, nullptr)) << preset.name;
}

} // namespace
} // namespace font_editor::import
