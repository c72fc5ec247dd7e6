/*
 * Checks checkFontName, which refuses empty names and names with a forbidden character using texts
 * from the [Error] section. It also checks hexCodeText, which writes a code as 0x and two hex
 * digits.
 */
#include "font-editor/import/name_check.h"

#include <gtest/gtest.h>

namespace font_editor::import {
namespace {

model::LanguageTexts texts() {
    return model::LanguageTexts::fromText("[Error]\n7=Empty name\n8=Forbidden character:\n");
}

TEST(NameCheck, RefusesForbiddenCharactersInTableOrderAndEmptyNames) {
    struct Case {
        const char* name;
        bool error;
        const char* text;
        char forbidden;
    };
    // When a name has several forbidden characters, the one reported comes first in the checker's
    // own table, not in the name: backslash beats semicolon in either order, and '?' beats '|'.
    const Case cases[] = {
        {"My Font 1", false, "", '\0'},
        {"semi;back\\slash", true, "Forbidden character:\"\\\"", '\\'},
        {"back\\slash;semi", true, "Forbidden character:\"\\\"", '\\'},
        {"a|b?c", true, "Forbidden character:\"?\"", '?'},
        {"quote\"", true, "Forbidden character:\"\"\"", '"'},
        {"", true, "Empty name", '\0'},
    };
    for (const Case& c : cases) {
        const NameCheck check = checkFontName(c.name, texts());
        EXPECT_EQ(check.error, c.error) << c.name;
        EXPECT_EQ(check.text, c.text) << c.name;
        EXPECT_EQ(check.forbidden, c.forbidden) << c.name;
    }
}

TEST(NameCheck, HexCodeTextHasTwoUppercaseDigits) {
    EXPECT_EQ(hexCodeText(0x20), "0x20");
    EXPECT_EQ(hexCodeText(0xFF), "0xFF");
    // Codes below 16 get a leading zero.
    EXPECT_EQ(hexCodeText(10), "0x0A");
}

} // namespace
} // namespace font_editor::import
