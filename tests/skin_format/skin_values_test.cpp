/*
 * Tests the readers that turn SkinDocument values into numbers, colours, booleans, versions and
 * text, plus colour byte mixing and the system colour table. docWith builds a one-key document, so
 * every case reads a single value through the named section and key. The readers fall back to a
 * given default for text they reject, and the tests pick that default so a rejection shows. Tests
 * that change the global locale or the system colour table restore it.
 */
#include "skin-format/skin_values.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <locale>
#include <optional>
#include <string>

#include "skin-format/system_colours.h"

using namespace skin_format;

namespace {

// Must differ from every valid expected value, because the loop below infers validity from
// expected != kFallback.
constexpr std::int32_t kFallback = 77;

SkinDocument docWith(std::string_view section, std::string_view key, std::string_view value,
                     common::NameMatch match = common::NameMatch::IgnoreCase) {
    return SkinDocument::fromText("[" + std::string(section) + "]\n" + std::string(key) + "=" +
                                      std::string(value) + "\n",
                                  match);
}

struct IntegerCase {
    const char* text;
    std::int32_t expected;
};

TEST(SkinValuesTest, ReadsIntegersAndColours) {
    // Decimal must fit a signed 32-bit integer, while $ or 0x hexadecimal is read as a bit
    // pattern, so $FFFFFFFF is -1. A leading '-' may come before '$', but '+', '$-' and doubled
    // signs are rejected.
    const IntegerCase cases[] = {
        {"255", 255},
        {"0012", 12},
        {"-12", -12},
        {"$0000FF", 255}, // red
        {"$ff0000", 0xFF0000},
        {"0xFF", 255},
        {"0X1f", 31},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"$FFFFFFFF", -1},        // hexadecimal is a bit pattern
        {"$FF00000F", -16777201}, // a system colour
        {"16711935", kColourTransparent},
        // Not numbers, or too large: the fallback.
        {"2147483648", kFallback},
        {"4294967295", kFallback},
        {"-2147483649", kFallback},
        {"$100000000", kFallback},
        {"99999999999999999999999", kFallback},
        {"", kFallback},
        {"-", kFallback},
        {"$", kFallback},
        {"0x", kFallback},
        {"12a", kFallback},
        {"1 2", kFallback},
        {"+5", kFallback},
        {"--5", kFallback},
        {"$-5", kFallback},
        {"1.5", kFallback},
        {"clRed", kFallback},
    };
    // The same text is read three ways: readColour matches readInteger for every case, and
    // readIntegerIfValid has a value exactly when the fallback is not expected.
    for (const auto& c : cases) {
        const auto doc = docWith("BUTTON", "COLOR", c.text);
        EXPECT_EQ(readInteger(doc, "BUTTON", "COLOR", kFallback), c.expected)
            << '"' << c.text << '"';
        EXPECT_EQ(readColour(doc, "BUTTON", "COLOR", kFallback), c.expected)
            << '"' << c.text << '"';
        const auto valid = readIntegerIfValid(doc, "BUTTON", "COLOR");
        EXPECT_EQ(valid.has_value(), c.expected != kFallback) << '"' << c.text << '"';
    }
    // A key missing from its section, or a section missing from the document, yields the fallback.
    EXPECT_EQ(readInteger(docWith("BUTTON", "COLOR", "5"), "BUTTON", "FONTCOLOR", kFallback),
              kFallback);
    EXPECT_EQ(readInteger(docWith("BUTTON", "COLOR", "5"), "EDIT", "COLOR", kFallback), kFallback);
}

struct ButtonCase {
    const char* section;
    const char* key;
    const char* text;
    std::uint32_t expected;
};

TEST(SkinValuesTest, KeepsTheLow32BitsOfButtonColoursOnly) {
    // Only GLOBALINFO's BTNCOLOR keys are read as 64-bit numbers cut to their low 32 bits:
    // 4294967296 is 2^32 and becomes 0, $1FF0000FF becomes 0xFF0000FF, and 2^63−1 and -1 both
    // become all ones.
    constexpr std::uint32_t fallback = 0x12345678;
    // clang-format off
    const ButtonCase cases[] = {
        {"GLOBALINFO", "BTNCOLOR1ACTIVE", "4278190335", 0xFF0000FF},
        {"GLOBALINFO", "BTNCOLOR2ACTIVE", "4294967295", 0xFFFFFFFF},
        {"GLOBALINFO", "BTNCOLOR1NORMAL", "4294967296", 0},
        {"GLOBALINFO", "BTNCOLOR2NORMAL", "9223372036854775807", 0xFFFFFFFF},
        {"GLOBALINFO", "BTNCOLOR1PRESSED", "$1FF0000FF", 0xFF0000FF},
        {"GLOBALINFO", "BTNCOLOR2PRESSED", "-1", 0xFFFFFFFF},
        {"GLOBALINFO", "BTNCOLOR2PRESSED", "255", 255},
        {"globalinfo", "btncolor1active", "4278190335", 0xFF0000FF},
        // Beyond 64 bits, or not a number: the fallback.
        {"GLOBALINFO", "BTNCOLOR1ACTIVE", "9223372036854775808", fallback},
        {"GLOBALINFO", "BTNCOLOR1ACTIVE", "blue", fallback},
        // Any other key, or the same key in another section, reads as a 32-bit integer.
        {"GLOBALINFO", "WSHCOLA", "4278190335", fallback},
        {"GLOBALINFO", "BTNBORDERACTIVE", "4278190335", fallback},
        {"BUTTON", "BTNCOLOR1ACTIVE", "4278190335", fallback},
    };
    // clang-format on
    for (const auto& c : cases) {
        const auto doc = docWith(c.section, c.key, c.text);
        EXPECT_EQ(readAlphaColour(doc, c.section, c.key, fallback), c.expected)
            << c.section << " " << c.key << "=" << c.text;
        // readInteger on the same key returns the same bits as readAlphaColour.
        EXPECT_EQ(std::uint32_t(readInteger(doc, c.section, c.key, std::int32_t(fallback))),
                  c.expected)
            << c.section << " " << c.key << "=" << c.text;
    }
}

TEST(SkinValuesTest, ComparesBooleansExactly) {
    const std::pair<const char*, bool> cases[] = {
        {"TRUE", true}, {"1", true},      {"True", false}, {"true", false}, {"yes", false},
        {"", false},    {"FALSE", false}, {"0", false},    {"2", false},    {"01", false},
    };
    for (const auto& [text, expected] : cases) {
        const auto doc = docWith("BUTTON", "SHIFTCLICK", text);
        // The fallback is always the opposite of the expected result, so a rejected text cannot
        // pass by chance. Only "TRUE" exactly and "1" are true.
        EXPECT_EQ(readBoolean(doc, "BUTTON", "SHIFTCLICK", !expected), expected)
            << '"' << text << '"';
    }
    const auto doc = docWith("BUTTON", "OTHER", "TRUE");
    // A missing key returns the fallback either way.
    EXPECT_TRUE(readBoolean(doc, "BUTTON", "SHIFTCLICK", true));
    EXPECT_FALSE(readBoolean(doc, "BUTTON", "SHIFTCLICK", false));
}

TEST(SkinValuesTest, ReadsTheVersionWithAPoint) {
    // Only a point separates decimals: a comma, an exponent, "inf" and a second point all yield
    // the fallback, while a leading space, a bare ".5" and a trailing "16." are accepted.
    const std::pair<const char*, double> cases[] = {
        {"16.00", 16.0}, {"16", 16.0},    {"7.5", 7.5},  {"-2.25", -2.25}, {".5", 0.5},
        {"16.", 16.0},   {"16,00", -1.0}, {"abc", -1.0}, {"", -1.0},       {"1e3", -1.0},
        {"inf", -1.0},   {"1.2.3", -1.0}, {" 16", 16.0},
    };
    for (const auto& [text, expected] : cases) {
        const auto doc = docWith("GLOBALINFO", "VERSION", text);
        EXPECT_DOUBLE_EQ(readVersionNumber(doc, "GLOBALINFO", "VERSION", -1.0), expected)
            << '"' << text << '"';
    }
    // An empty document yields the fallback.
    EXPECT_DOUBLE_EQ(readVersionNumber(SkinDocument(), "GLOBALINFO", "VERSION", 3.0), 3.0);
}

// A decimal comma for C++ streams, which reads "16.50" as 16 if a reader used them.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(SkinValuesTest, ReadsTheVersionWhateverTheLocale) {
    const auto doc = docWith("GLOBALINFO", "VERSION", "16.50");
    // locale::global returns the old locale, which is restored before the check so a failure
    // cannot leave the comma in place.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const double withStreamComma = readVersionNumber(doc, "GLOBALINFO", "VERSION", -1.0);
    std::locale::global(previous);
    EXPECT_DOUBLE_EQ(withStreamComma, 16.5);

    // The C library's decimal comma, where such a locale is installed.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    // Only the first installed locale among these is tried; with none installed, nothing is
    // checked.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
        if (!std::setlocale(LC_NUMERIC, name))
            continue;
        const double withCComma = readVersionNumber(doc, "GLOBALINFO", "VERSION", -1.0);
        // Restored before the check, so a failing EXPECT leaves the C locale as it was.
        std::setlocale(LC_NUMERIC, previousC.c_str());
        EXPECT_DOUBLE_EQ(withCComma, 16.5) << name;
        break;
    }
}

TEST(SkinValuesTest, ReadsTextAndFileNamesAsWritten) {
    const auto doc = SkinDocument::fromText(
        "[GLOBALINFO]\nAUTHOR=  Ann  de Vries \nMASTERBITMAP=Master.BMP\nDESCRIPTION=\nNOTE=a=b\n",
        common::NameMatch::IgnoreCase);
    // Spaces are trimmed at both ends but kept inside, the value is split at the first '=' only,
    // and an empty value returns "" rather than the default.
    EXPECT_EQ(readText(doc, "GLOBALINFO", "AUTHOR"), "Ann  de Vries");
    EXPECT_EQ(readFileName(doc, "GLOBALINFO", "MASTERBITMAP"), "Master.BMP");
    EXPECT_EQ(readText(doc, "GLOBALINFO", "DESCRIPTION", "unset"), "");
    EXPECT_EQ(readText(doc, "GLOBALINFO", "NOTE"), "a=b");
    EXPECT_EQ(readText(doc, "GLOBALINFO", "PREVIEW", "unset"), "unset");
}

TEST(SkinValuesTest, MatchesNamesAsTheDocumentSays) {
    const auto loose = docWith("Button", "Color", "5", common::NameMatch::IgnoreCase);
    EXPECT_EQ(readInteger(loose, "BUTTON", "COLOR", kFallback), 5);
    const auto exact = docWith("Button", "Color", "5", common::NameMatch::Exact);
    // With NameMatch::Exact, upper-case names miss a section and key written in mixed case.
    EXPECT_EQ(readInteger(exact, "BUTTON", "COLOR", kFallback), kFallback);
    EXPECT_EQ(readInteger(exact, "Button", "Color", kFallback), 5);
}

struct MixCase {
    std::int32_t a, b;
    int k;
    std::int32_t expected;
};

TEST(SkinValuesTest, MixesEachColourByte) {
    // Each of the three low bytes is (a·k + b·(255−k)) div 256; for example 255·128 + 255·127 =
    // 65025, and 65025 div 256 = 254, hence FE in the third case. The top byte comes from a only,
    // and k above 255 is treated as 255.
    const MixCase cases[] = {
        {0xFFFFFF, 0x000000, 255, 0xFEFEFE}, // 255*255 div 256 = 254
        {0x000000, 0xFFFFFF, 0, 0xFEFEFE},
        {0xFFFFFF, 0xFFFFFF, 128, 0xFEFEFE},
        {0x0000FF, 0xFF0000, 128, 0x7E007F}, // red 255*128/256, blue 255*127/256
        {0x102030, 0x000000, 177, 0x0B1621},
        {std::int32_t(0x7F0000FF), 0x00FF0000, 128, std::int32_t(0x7F7E007F)}, // top byte of a kept
        {0x00FFFFFF, std::int32_t(0x99000000), 0, 0}, // top byte of b dropped
        {0x0000FF, 0x000000, 300, 0x0000FE},          // k clamped
    };
    for (const auto& c : cases)
        EXPECT_EQ(mix(c.a, c.b, c.k), c.expected)
            << std::hex << c.a << " " << c.b << " " << std::dec << c.k;
}

TEST(SkinValuesTest, TellsSystemColoursFromOthers) {
    // Neither the not-set and transparent markers nor plain black count as system colours.
    EXPECT_FALSE(isSystemColour(kColourNotSet));
    EXPECT_FALSE(isSystemColour(kColourTransparent));
    EXPECT_FALSE(isSystemColour(0));
    EXPECT_TRUE(isSystemColour(std::int32_t(0xFF00000F)));
    // 0xFF00000F is system colour 15, the number in its low byte.
    EXPECT_EQ(systemColourNumber(std::int32_t(0xFF00000F)), 15);
    EXPECT_EQ(systemColourValue(scButtonFace), std::int32_t(0xFF00000F));
    // withOpacity replaces the top byte: 0x12345678 at 255 becomes 0xFF345678.
    EXPECT_EQ(withOpacity(std::int32_t(0x12345678), 255), 0xFF345678u);
}

class SkinValuesSystemColourTest : public ::testing::Test {
protected:
    // Restoring the default table stops a palette set in one test from reaching the next.
    void TearDown() override { resetSystemColours(); }
};

TEST_F(SkinValuesSystemColourTest, ResolvesSystemColoursThroughTheTable) {
    EXPECT_EQ(resolveColour(systemColourValue(scWindow)), rgbColour(255, 255, 255));
    EXPECT_EQ(resolveColour(systemColourValue(scWindowText)), 0);
    EXPECT_EQ(resolveColour(systemColourValue(scInfoBackground)), rgbColour(255, 255, 225));
    EXPECT_EQ(resolveColour(systemColourValue(scHighlight)), rgbColour(0, 120, 215));
    EXPECT_EQ(resolveColour(kColourNotSet), kColourNotSet);
    EXPECT_EQ(resolveColour(kColourTransparent), kColourTransparent);
    EXPECT_EQ(resolveColour(0x123456), 0x123456);
    // A system colour number beyond the table resolves to 0, while values that are not system
    // colours pass through unchanged.
    EXPECT_EQ(resolveColour(systemColourValue(200)), 0); // no such system colour
}

TEST_F(SkinValuesSystemColourTest, TakesAGuiPalette) {
    setSystemColourRgb(scButtonFace, rgbColour(1, 2, 3));
    // Both indexes lie outside the table, so the writes change nothing.
    setSystemColourRgb(kSystemColourCount, rgbColour(9, 9, 9)); // ignored
    setSystemColourRgb(-1, rgbColour(9, 9, 9));                 // ignored
    EXPECT_EQ(resolveColour(systemColourValue(scButtonFace)), rgbColour(1, 2, 3));
    EXPECT_EQ(systemColourRgb(scButtonShadow), rgbColour(160, 160, 160));
    resetSystemColours();
    // resetSystemColours brings back the default button face of 240, 240, 240.
    EXPECT_EQ(systemColourRgb(scButtonFace), rgbColour(240, 240, 240));
}

} // namespace
