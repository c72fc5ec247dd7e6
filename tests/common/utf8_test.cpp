/*
 * Tests common::appendUtf8, which encodes one code point onto a string, and common::validUtf8,
 * which keeps valid UTF-8 and replaces each bad byte with U+FFFD.
 */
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
        // The leading "a" shows that the bytes are appended rather than written over the string.
        std::string out = "a";
        common::appendUtf8(out, c.c);
        EXPECT_EQ(out, "a" + c.bytes) << std::hex << std::uint32_t(c.c);
    }
}

TEST(Utf8, ValidTextIsKeptAndEveryBadByteBecomesAReplacementCharacter) {
    // r holds the UTF-8 bytes of U+FFFD.
    const std::string r = "\xEF\xBF\xBD";
    // Each rejected byte gets its own replacement: the overlong C0 AF gives two and the surrogate
    // ED A0 80 gives three. After a lone lead byte C3 the following '(' is still kept, and a NUL
    // byte is valid and stays.
    const struct {
        const char* label;
        std::string text;
        std::string expected;
    } cases[] = {
        {"ascii", "plain text", "plain text"},
        {"each length", "\xC2\x80 \xE0\xA0\x80 \xF4\x8F\xBF\xBF", "\xC2\x80 \xE0\xA0\x80 \xF4\x8F\xBF\xBF"},
        {"stray continuation byte", "a\x98z", "a" + r + "z"},
        {"Latin-1 byte", "caf\xE9!", "caf" + r + "!"},
        {"cut at the end", "x\xE2\x82", "x" + r + r},
        {"overlong slash", "\xC0\xAF", r + r},
        {"overlong three bytes", "\xE0\x80\xAF", r + r + r},
        {"surrogate", "\xED\xA0\x80", r + r + r},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"never a lead byte", "\xFF\xF5", r + r},
        {"lead then ascii", "\xC3(", r + "("},
        {"nul kept", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::validUtf8(c.text), c.expected) << c.label;
}

} // namespace
