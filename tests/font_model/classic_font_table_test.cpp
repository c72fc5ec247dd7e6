/*
 * Checks the built-in table of 256 codes, five column bytes each. Known glyphs are compared by
 * value, and codes below 0xC0 against the library's glcdfont.c. Codes 0xC0 to 0xFF must all be
 * drawn and different from one another, and the small letters among them must keep to the Latin
 * x-height. glyphAt copies the five bytes that start at 5 * code.
 */
#include "font-editor/model/classic_font_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/shared_fixtures.h"

namespace font_editor::model {
namespace {

using Glyph = std::array<std::uint8_t, 5>;

Glyph glyphAt(int code) {
    const ClassicTable& table = builtinClassicFontTable();
    Glyph g{};
    for (std::size_t i = 0; i < g.size(); ++i)
        g[i] = table[5 * code + i];
    return g;
}

// Every "0x" hex pair after the array opening, comments included (none holds "0x").
std::vector<std::uint8_t> readFixtureFont() {
    // Lines are skipped until the one that opens the array; only the lines after it are scanned.
    std::ifstream in(shared_fixtures::gfx("glcdfont.c"));
    std::vector<std::uint8_t> values;
    std::string line;
    bool inArray = false;
    while (std::getline(in, line)) {
        if (!inArray) {
            inArray = line.find("PROGMEM = {") != std::string::npos;
            continue;
        }
        // Each "0x" is followed by two hex digits, and the search restarts two characters on, so
        // several values on one line are all taken in order.
        for (auto pos = line.find("0x"); pos != std::string::npos; pos = line.find("0x", pos + 2))
            values.push_back(
                static_cast<std::uint8_t>(std::stoi(line.substr(pos + 2, 2), nullptr, 16)));
    }
    return values;
}

TEST(ClassicFontTable, KnownGlyphs) {
    struct Case {
        int code;
        Glyph columns;
    };
    const Case cases[] = {
        {0x20, {0x00, 0x00, 0x00, 0x00, 0x00}}, // space
        {0x21, {0x00, 0x00, 0x5F, 0x00, 0x00}}, // !
        {0x30, {0x3E, 0x51, 0x49, 0x45, 0x3E}}, // 0
        {0x41, {0x7C, 0x12, 0x11, 0x12, 0x7C}}, // A
        {0x61, {0x20, 0x54, 0x54, 0x78, 0x40}}, // a
        {0xC0, {0x7E, 0x11, 0x11, 0x11, 0x7E}}, // capital A
        {0xC1, {0x7F, 0x49, 0x49, 0x49, 0x31}}, // capital BE
        {0xDF, {0x46, 0x29, 0x19, 0x09, 0x7F}}, // capital YA
        {0xE0, {0x20, 0x54, 0x54, 0x54, 0x78}}, // small a
        {0xFF, {0x48, 0x34, 0x14, 0x14, 0x7C}}, // small ya
    };
    for (const Case& c : cases)
        EXPECT_EQ(glyphAt(c.code), c.columns) << "code 0x" << std::hex << c.code;
}

TEST(ClassicFontTable, LowerCodesMatchFixture) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    const std::vector<std::uint8_t> fixture = readFixtureFont();
    // At least 192 codes x 5 columns must be present before comparing by index.
    ASSERT_GE(fixture.size(), 192u * 5);
    const ClassicTable& table = builtinClassicFontTable();
    for (std::size_t i = 0; i < 192 * 5; ++i)
        ASSERT_EQ(table[i], fixture[i]) << "code 0x" << std::hex << i / 5 << " column " << i % 5;
}

TEST(ClassicFontTable, CyrillicLettersAreDrawnAndDistinct) {
    std::set<Glyph> seen;
    // 0xC0 to 0xFF are 64 letters; std::set catches any letter that reuses an earlier column
    // pattern.
    for (int code = 0xC0; code <= 0xFF; ++code) {
        const Glyph g = glyphAt(code);
        EXPECT_NE(g, Glyph{}) << "blank code 0x" << std::hex << code;
        EXPECT_TRUE(seen.insert(g).second)
            << "code 0x" << std::hex << code << " repeats an earlier letter";
    }
}

// Small letters share the Latin x-height: only those with an ascender reach the top two rows.
TEST(ClassicFontTable, CyrillicSmallLettersStayBelowAscenderRows) {
    // The exceptions are the three small letters expected to reach the top rows.
    const std::set<int> withAscender = {0xE1, 0xE9, 0xF4}; // be, short i, ef
    for (int code = 0xE0; code <= 0xFF; ++code) {
        bool usesTopRows = false;
        for (std::uint8_t column : glyphAt(code))
            usesTopRows |= (column & 0x03) != 0;
        EXPECT_EQ(usesTopRows, withAscender.count(code) == 1) << "code 0x" << std::hex << code;
    }
}

} // namespace
} // namespace font_editor::model
