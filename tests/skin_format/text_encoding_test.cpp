/*
 * Tests that decodeText recognises a byte string's encoding (plain ASCII, UTF-8 with or without a
 * byte-order mark, Windows-1252, or UTF-16 with either mark) and converts it to UTF-8. encodeText
 * writes that UTF-8 back in the recognised encoding, so reading and then writing returns the same
 * bytes. When the old encoding cannot hold new text, encodeText switches to UTF-8 with a mark and
 * reports the encoding it used. The Windows-1252 helpers, ASCII-only upper-casing and UTF-8
 * validation are covered too.
 */
#include "skin-format/text_encoding.h"

#include <gtest/gtest.h>

using namespace skin_format;

namespace {

TEST(TextEncodingTest, RecognisesTheEncodingAndDecodesToUtf8) {
    struct Case { std::string bytes; std::string utf8; TextEncoding encoding; };
    // The UTF-16 inputs are built with an explicit length because they contain NUL bytes, which
    // would end a C string literal early.
    const Case cases[] = {
        {"[A]\nx=1\n", "[A]\nx=1\n", TextEncoding::Ascii},
        {"AUTHOR=J\xC3\xB6rg", "AUTHOR=J\xC3\xB6rg", TextEncoding::Utf8},
        {"\xEF\xBB\xBF" "A=\xC3\xA9", "A=\xC3\xA9", TextEncoding::Utf8Bom},
        {"AUTHOR=J\xF6rg \x80", "AUTHOR=J\xC3\xB6rg \xE2\x82\xAC", TextEncoding::Windows1252},
        {std::string("\xFF\xFE" "A\0=\0\xE9\0", 8), "A=\xC3\xA9", TextEncoding::Utf16LeBom},
        {std::string("\xFE\xFF\0A\0=\xD8\x3D\xDE\x00", 10), "A=\xF0\x9F\x98\x80", TextEncoding::Utf16BeBom},
        {"\xC3", "\xC3\x83", TextEncoding::Windows1252}, // a cut UTF-8 sequence is not UTF-8
    };
    for (const auto& c : cases) {
        // Both the converted text and the recognised encoding are checked for every case,
        // including the lone 0xC3, which is read as Windows-1252 and gives the two-byte UTF-8 form
        // of that character.
        const DecodedText d = decodeText(c.bytes);
        EXPECT_EQ(d.utf8, c.utf8) << c.bytes;
        EXPECT_EQ(d.encoding, c.encoding) << c.bytes;
    }
}

TEST(TextEncodingTest, WritesBackInTheEncodingItWasRead) {
    // The samples cover every recognised encoding except bare UTF-8 without a mark; the
    // Windows-1252 sample also ends in 0x80 and 0x9F, which are letters above ASCII.
    const std::string samples[] = {
        "[A]\nx=1\n", "\xEF\xBB\xBF" "A=\xC3\xA9", "AUTHOR=J\xF6rg \x80\x9F",
        std::string("\xFF\xFE" "A\0=\0\xE9\0", 8), std::string("\xFE\xFF\0A\0=\xD8\x3D\xDE\x00", 10),
        "A=\xC3\xA9\n",
    };
    for (const auto& bytes : samples) {
        const DecodedText d = decodeText(bytes);
        // The value is value-initialised first, so the check below depends on what encodeText
        // stores through the pointer.
        TextEncoding used{};
        EXPECT_EQ(encodeText(d.utf8, d.encoding, &used), bytes);
        EXPECT_EQ(used, d.encoding);
    }
}

TEST(TextEncodingTest, NewTextThatTheOldEncodingCannotHoldBecomesUtf8WithAMark) {
    TextEncoding used{};
    // ASCII cannot hold the accented letter, so the output becomes UTF-8 with a byte-order mark in
    // front.
    EXPECT_EQ(encodeText("A=\xC3\xA9", TextEncoding::Ascii, &used), "\xEF\xBB\xBF" "A=\xC3\xA9");
    EXPECT_EQ(used, TextEncoding::Utf8Bom);
    // The euro sign exists in Windows-1252 as byte 0x80, so the old encoding is kept.
    EXPECT_EQ(encodeText("A=\xE2\x82\xAC", TextEncoding::Windows1252, &used), "A=\x80");
    EXPECT_EQ(used, TextEncoding::Windows1252);
    // A Cyrillic letter has no Windows-1252 byte, so the whole text is written as UTF-8 with a
    // mark instead.
    EXPECT_EQ(encodeText("A=\xD0\x96", TextEncoding::Windows1252, &used), "\xEF\xBB\xBF" "A=\xD0\x96");
    EXPECT_EQ(used, TextEncoding::Utf8Bom);
}

TEST(TextEncodingTest, Windows1252AndUpperCase) {
    bool lossless = false;
    // The flag reports whether every character had a Windows-1252 byte; an unmappable letter
    // becomes "?" and clears it.
    EXPECT_EQ(utf8ToCp1252("MASTER\xC3\x84.BMP", &lossless), "MASTER\xC4.BMP");
    EXPECT_TRUE(lossless);
    EXPECT_EQ(utf8ToCp1252("\xD0\x96", &lossless), "?");
    EXPECT_FALSE(lossless);
    // Bytes 0x81 and 0x8D map to the code points with the same values and back again, so any byte
    // survives a round trip.
    EXPECT_EQ(cp1252ToUtf8("\x81\x8D"), "\xC2\x81\xC2\x8D"); // unassigned bytes keep their value
    EXPECT_EQ(utf8ToCp1252("\xC2\x81\xC2\x8D"), "\x81\x8D");
    // Only the letters a to z are upper-cased; multi-byte UTF-8 sequences are left as they are.
    EXPECT_EQ(upperAscii("Master_ico_x.png \xC3\xA9"), "MASTER_ICO_X.PNG \xC3\xA9");
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80")); // an encoded surrogate
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));     // an overlong slash
}

} // namespace
