#include "common/utf8.h"

#include <gtest/gtest.h>

namespace {

// Each length's first and last code point, where a wrong bound or shift shows.
TEST(Utf8, AppendsEachLengthUpToItsBounds) {
    const struct {
        char32_t c;
        std::string bytes;
    } cases[] = {
        {U'\0', std::string(1, '\0')},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        std::string out = "a";
        common::appendUtf8(out, c.c);
        EXPECT_EQ(out, "a" + c.bytes) << std::hex << std::uint32_t(c.c);
    }
}

} // namespace
