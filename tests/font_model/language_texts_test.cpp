/*
 * Tests LanguageTexts lookups by section and numeric key: defaults for a missing file or key,
 * case-insensitive matching, and a text for every key in the shipped Language.lng.
 */
#include "font-editor/model/language_texts.h"

#include <gtest/gtest.h>

#include "common/data_files.h"

using font_editor::model::LanguageTexts;

namespace {

TEST(LanguageTextsTest, MissingTextsGiveTheirSectionDefaults) {
    // A missing file still loads, and each section answers with its own default: a single space
    // for most, empty for SpinEdit and GroupBox.
    const LanguageTexts none = LanguageTexts::load("/no/such/Language.lng");
    struct Case { const char* section; int key; const char* text; };
    for (auto c : {Case{"Hint", 1, " "}, Case{"Hint", 38, " "}, Case{"SpinEdit", 1, ""}, Case{"GroupBox", 3, ""},
                   Case{"Font", 18, " "}, Case{"Component", 37, " "}, Case{"Error", 0, " "}})
        EXPECT_EQ(none.text(c.section, c.key), c.text) << c.section << c.key;
}

TEST(LanguageTextsTest, SectionsAndKeysMatchWithoutRegardToCase) {
    const auto texts = LanguageTexts::fromText("[hint]\n38=Zoom\n[ERROR]\n0=Oops\n");
    EXPECT_EQ(texts.text("Hint", 38), "Zoom");
    EXPECT_EQ(texts.error(0), "Oops");
    // Key 37 is absent from a section that exists, so it gets the Hint default.
    EXPECT_EQ(texts.text("Hint", 37), " ");
}

TEST(LanguageTextsTest, TheShippedFileHasATextForEveryKey) {
    const LanguageTexts texts = LanguageTexts::load(BIN_DIR "/Language.lng");
    struct Range { const char* section; int from, to; };
    for (auto r : {Range{"Hint", 1, 38}, Range{"SpinEdit", 1, 5}, Range{"GroupBox", 1, 3}, Range{"Font", 0, 18},
                   Range{"Component", 1, 37}, Range{"Error", 0, 10}}) {
        for (int key = r.from; key <= r.to; ++key) {
            const std::string text = texts.text(r.section, key);
            // A single space is the default most sections give, so it counts as a missing text
            // here.
            EXPECT_FALSE(text.empty() || text == " ") << r.section << " " << key;
        }
    }
}

} // namespace
