#include "font-editor/import/char_sets.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <vector>

namespace font_editor::import {
namespace {

model::LanguageTexts texts() {
    return model::LanguageTexts::fromText(
        "[Font]\n0=Western\n1=Default\n2=Symbol\n9=Greek\n15=Cyrillic\n17=Central\n");
}

TEST(CharSetTable, NamesComeFromTheFontTextsInTableOrder) {
    const std::vector<TCharSetRec> table = charSetTable(texts());
    ASSERT_EQ(table.size(), 19u);
    EXPECT_EQ(table[0].name, "Western");
    EXPECT_EQ(table[0].code, 0);
    EXPECT_EQ(table[15].name, "Cyrillic");
    EXPECT_EQ(table[15].code, 204);
    EXPECT_EQ(table[18].code, 255);
    EXPECT_EQ(table[3].name, " "); // a missing text
    EXPECT_EQ(charSetCodeForName("Greek", texts()), 161);
    EXPECT_EQ(charSetCodeForName("greek", texts()), std::nullopt); // compared exactly
    EXPECT_EQ(charSetCodeForName("Unknown 99", texts()), std::nullopt);
}

TEST(CharSetTable, FaceListStartsWithTheDefaultAndDropsRepeats) {
    // 1 repeats the default; 99 is not in the table; 204 comes twice.
    EXPECT_EQ(charSetNames({204, 0, 1, 99, 204, 161}, texts()),
              (std::vector<std::string>{"Default", "Cyrillic", "Western", "Unknown 99", "Greek"}));
    EXPECT_EQ(charSetNames({}, texts()), (std::vector<std::string>{"Default"}));
}

TEST(CharSetTable, CodePageBitsMapToCharacterSets) {
    // Latin 1, Latin 2, Cyrillic, Greek, Thai, Macintosh, OEM, symbol.
    const std::uint32_t bits =
        1u << 0 | 1u << 1 | 1u << 2 | 1u << 3 | 1u << 16 | 1u << 29 | 1u << 30 | 1u << 31;
    EXPECT_EQ(charSetsFromCodePageBits(bits),
              (std::vector<std::uint8_t>{0, 238, 204, 161, 222, 77, 255, 2}));
    EXPECT_TRUE(charSetsFromCodePageBits(1u << 12).empty()); // a reserved bit
    EXPECT_EQ(charSetFromX11Encoding("iso8859", "5"), 204);
    EXPECT_EQ(charSetFromX11Encoding("ISO10646", "1"), 0);
    EXPECT_EQ(charSetFromX11Encoding("FontSpecific", "0"), std::nullopt);
}

TEST(CodeCharacters, CodesBecomeCharactersOfTheChosenSet) {
    struct Case {
        std::uint8_t charset;
        int code;
        char32_t character;
    };
    const Case cases[] = {
        {1, 'A', U'A'},         {1, 0x80, U'\u20AC'}, // euro sign in Windows-1252
        {0, 0x81, U'\u0081'},   // no character in Windows-1252: the byte's own value
        {204, 0xA8, U'\u0401'}, // Cyrillic capital Io
        {161, 0xA2, U'\u0386'}, // Greek capital Alpha with tonos
        {238, 0x8A, U'\u0160'}, // S with caron
        {255, 0x80, U'\u00C7'}, // OEM: C with cedilla
        {77, 0x80, U'\u00C4'},  // Macintosh: A with diaeresis
        {163, 'A', U'A'},       // Vietnamese holds letters back for a combining mark
        {177, 0xA4, U'\u20AA'}, // new sheqel sign
        {128, 0xB1, U'\uFF71'}, // a half-width katakana byte
        {128, 0x81, U'\u0081'}, // a lead byte alone has no character
        {2, 'A', U'A'},         // symbol set on a face without a symbol map
    };
    for (const Case& c : cases)
        EXPECT_EQ(codeCharacters(c.charset)[static_cast<std::size_t>(c.code)], c.character)
            << "set " << int(c.charset) << " code " << c.code;
    EXPECT_EQ(codeCharacters(kSymbolCharSet, true)['A'], U'\uF041');
}

TEST(CodeCharacters, CodesFrom192AreTheCyrillicLettersInEverySet) {
    for (std::uint8_t set : kCharSetCodes) {
        EXPECT_EQ(codeCharacters(set)[192], U'\u0410') << int(set);
        EXPECT_EQ(codeCharacters(set)[255], U'\u044F') << int(set);
        EXPECT_EQ(codeCharacters(set, true)[224], U'\u0430') << int(set);
    }
}

TEST(CodeSymbolTable, TheCharsetChoiceShowsTheSetsOwnLettersAboveCode127) {
    const model::ClassicTable& builtin = model::builtinClassicFontTable();
    EXPECT_EQ(codeSymbolTable(builtin, 0, UpperCodes::Cyrillic), builtin);
    const model::ClassicTable western = codeSymbolTable(builtin, 0, UpperCodes::Charset);
    auto symbol = [](const model::ClassicTable& table, int code) {
        return std::vector<std::uint8_t>(table.begin() + 5 * code, table.begin() + 5 * code + 5);
    };
    const std::vector<std::uint8_t> blank(5, 0);
    for (int code : {0x41, 0x7A})
        EXPECT_EQ(symbol(western, code), symbol(builtin, code)) << code;
    // Euro, pound, degree, A grave, y diaeresis.
    for (int code : {0x80, 0xA3, 0xB0, 0xC0, 0xFF}) {
        EXPECT_NE(symbol(western, code), blank) << code;
        EXPECT_NE(symbol(western, code), symbol(builtin, code)) << code;
    }
    // The Cyrillic set's own letters keep the built-in Cyrillic symbols.
    const model::ClassicTable cyrillic = codeSymbolTable(builtin, kCyrillicCharSet, UpperCodes::Charset);
    EXPECT_EQ(symbol(cyrillic, 0xC0), symbol(builtin, 0xC0));
}

TEST(CodeCharacters, UpperCodesFromTheCharsetFollowItsCodePage) {
    struct Case {
        std::uint8_t charset;
        int code;
        char32_t cyrillic; // the default
        char32_t charset_; // --upper charset
    };
    const Case cases[] = {
        {0, 0xC0, U'\u0410', U'\u00C0'},   // A grave
        {0, 0xC4, U'\u0414', U'\u00C4'},   // A diaeresis
        {1, 0xDF, U'\u042F', U'\u00DF'},   // sharp s
        {0, 0xFF, U'\u044F', U'\u00FF'},   // y diaeresis
        {0, 0x80, U'\u20AC', U'\u20AC'},   // below 192 both give the set's own: euro
        {0, 0xB0, U'\u00B0', U'\u00B0'},   // degree
        {238, 0xC8, U'\u0418', U'\u010C'}, // Central European C caron
        {161, 0xC1, U'\u0411', U'\u0391'}, // Greek capital alpha
        {204, 0xC0, U'\u0410', U'\u0410'}, // Cyrillic is Cyrillic either way
        {77, 0xD0, U'\u0420', U'\u2013'},  // Macintosh en dash
    };
    for (const Case& c : cases) {
        const auto code = static_cast<std::size_t>(c.code);
        EXPECT_EQ(codeCharacters(c.charset)[code], c.cyrillic) << int(c.charset) << " " << c.code;
        EXPECT_EQ(codeCharacters(c.charset, false, UpperCodes::Charset)[code], c.charset_)
            << int(c.charset) << " " << c.code;
    }
    EXPECT_EQ(upperCodesFromName("charset"), UpperCodes::Charset);
    EXPECT_EQ(upperCodesFromName("cyrillic"), UpperCodes::Cyrillic);
    EXPECT_EQ(upperCodesFromName("Latin"), std::nullopt);
}

// Western is built in rather than read through iconv: it must give what iconv gives,
// code for code, for every set that falls back to it.
TEST(CodeCharacters, TheBuiltInWesternSetIsCodePage1252AsIconvReadsIt) {
    iconv_t cd = iconv_open("UTF-32LE", "CP1252");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    for (std::uint8_t set : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{3}}) {
        for (int code = 0; code < 192; ++code) {
            char32_t expected = static_cast<char32_t>(code);
            char in[1] = {static_cast<char>(code)};
            unsigned char out[16];
            char* inPtr = in;
            auto* outPtr = reinterpret_cast<char*>(out);
            std::size_t inLeft = 1;
            std::size_t outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) && outLeft <= 12)
                expected = static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24));
            EXPECT_EQ(codeCharacters(set)[static_cast<std::size_t>(code)], expected)
                << "set " << int(set) << " code " << code;
        }
    }
    iconv_close(cd);
}

} // namespace
} // namespace font_editor::import
