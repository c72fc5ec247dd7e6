/*
 * Tests the import form's helpers and runImport. The size box turns typed input other than digits
 * and backspace into '1', keeps the size within 1..100, and steps through a size list with the
 * wheel. runImport checks the name and the character list before changing anything. It then
 * renders the requested range into the store as a header font and records the choices in the
 * ImportSession for the next dialog.
 */
#include "font-editor/import/import_form.h"

#include <gtest/gtest.h>

#include <memory>

#include "font_files.h"

namespace font_editor::import {
namespace {

TEST(SizeBox, TypedLettersBecomeOne) {
    EXPECT_EQ(sizeBoxCharacter(U'7'), U'7');
    EXPECT_EQ(sizeBoxCharacter(U'\b'), U'\b');
    // Anything but a digit or backspace, including a non-Latin letter, becomes '1'.
    EXPECT_EQ(sizeBoxCharacter(U'a'), U'1');
    EXPECT_EQ(sizeBoxCharacter(U' '), U'1');
    EXPECT_EQ(sizeBoxCharacter(U'-'), U'1');
    EXPECT_EQ(sizeBoxCharacter(U'\u0416'), U'1');
}

TEST(SizeBox, ChangesKeepTheSizeWithin1To100) {
    struct Case {
        const char* text;
        const char* shown;
        int size;
    };
    // The shown text is rewritten only when it is empty or above 100, and digits too long to hold
    // also clamp to 100. '0' stays shown but reads as 1, and leading zeros and trailing letters
    // are kept. The size comes from the leading digits, or is 1 when there are none.
    const Case cases[] = {
        {"12", "12", 12},           {"", "1", 1},        {"  ", "1", 1},    {"150", "100", 100},
        {"101", "100", 100},        {"100", "100", 100}, {"0", "0", 1},     {"007", "007", 7},
        {"9999999999", "100", 100}, {"12a", "12a", 12},  {"abc", "abc", 1}, // pasted text
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sizeBoxText(c.text), c.shown) << '"' << c.text << '"';
        EXPECT_EQ(sizeFromText(sizeBoxText(c.text)), c.size) << '"' << c.text << '"';
    }
}

TEST(SizeBox, WheelStepsThroughTheListAndStopsAtItsEnds) {
    const std::vector<int> sizes = {8, 9, 10, 12, 72};
    struct Case {
        const char* text;
        bool down;
        const char* result;
    };
    // Down moves to the next larger listed size and up to the next smaller one. A size between
    // entries, such as 11, goes to its neighbour in that direction, and a size beyond the list
    // lands on the nearest end.
    const Case cases[] = {
        {"9", true, "10"},  {"9", false, "8"},   {"8", false, "8"},   {"72", true, "72"},
        {"11", true, "12"}, {"11", false, "10"}, {"100", true, "72"}, {"1", false, "8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wheelSizeText(sizes, c.text, c.down), c.result)
            << c.text << (c.down ? " down" : " up");
}

class ImportOk : public ::testing::Test {
protected:
    // Each test starts with the dialog range A..Z and a remembered installed-font face and style,
    // so tests can see which of these an import replaces.
    void SetUp() override {
        ASSERT_TRUE(font_files::installed(font_files::kDejaVuSans, "fonts-dejavu-core"));
        session.dialogFont.first = 0x41;
        session.dialogFont.last = 0x5A;
        session.settings.face = "DejaVu Sans";
        session.settings.style = {false, true};
    }
    // The same [Error] entries that the name check reads for empty and forbidden names.
    model::LanguageTexts texts = model::LanguageTexts::fromText("[Error]\n7=Empty\n8=Forbidden:\n");
    ImportSession session;
    std::unique_ptr<model::FontStore> store = std::make_unique<model::FontStore>();
};

TEST_F(ImportOk, RefusedNameChangesNothing) {
    const model::FontStore before = *store;
    const ImportSettings settingsBefore = session.settings;
    // An empty name and two names with forbidden characters are each refused, and the store and
    // remembered settings must stay as before.
    for (const char* name : {"", "a/b", "x;y"}) {
        const ImportOutcome outcome = runImport(
            *store, session,
            {name, "24", ImportStyle{true, false}, FontSource::installed("DejaVu Sans")}, texts);
        EXPECT_FALSE(outcome.ok);
        EXPECT_FALSE(outcome.error.empty());
    }
    EXPECT_TRUE(store->glyphs == before.glyphs && store->font == before.font &&
                store->kind == before.kind);
    EXPECT_EQ(session.settings.size, settingsBefore.size);
    EXPECT_EQ(session.settings.style, settingsBefore.style);
}

TEST_F(ImportOk, RendersTheDialogRangeIntoAHeaderFont) {
    const ImportOutcome outcome = runImport(
        *store, session,
        {"My Font", "150", ImportStyle{true, false}, FontSource::installed("DejaVu Sans")}, texts);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(store->font.name, "My Font");
    EXPECT_EQ(store->font.first, 0x41);
    EXPECT_EQ(store->font.last, 0x5A);
    // The current glyph moves to the first code of the range.
    EXPECT_EQ(store->currentGlyph, 0x41);
    EXPECT_EQ(store->kind, model::FontKind::Header);
    EXPECT_GT(store->glyph('M').width, 0);
    // The requested 150 is kept in the settings clamped to 100.
    EXPECT_EQ(session.settings.size, 100);
    EXPECT_EQ(session.settings.style, (ImportStyle{true, false}));
}

TEST_F(ImportOk, CharactersSetTheRangeAndPixelsTheLineHeight) {
    // A character list overrides the dialog range: its lowest and highest codes set first and
    // last, and codes in between that are not listed, such as '!', stay empty.
    ImportRequest request{"Sub", "20", std::nullopt, FontSource::fontFile(font_files::kDejaVuSans)};
    request.characters = "0x20,0x30-0x39";
    // With sizeInPixels set, the 20 is stored as a pixel height.
    request.sizeInPixels = true;
    const ImportOutcome outcome = runImport(*store, session, request, texts);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(store->font.first, 0x20);
    EXPECT_EQ(store->font.last, 0x39);
    EXPECT_EQ(session.dialogFont.first, 0x20);
    EXPECT_EQ(session.characters, "0x20,0x30-0x39");
    EXPECT_EQ(store->glyph('!'), model::GlyphRecord{});
    EXPECT_GT(store->glyph('8').height, 0);
    EXPECT_EQ(session.settings.pixelHeight, 20);

    // A list that cannot be read changes nothing.
    const model::FontStore before = *store;
    // The error quotes the list that was refused.
    request.characters = "0x30-";
    const ImportOutcome refused = runImport(*store, session, request, texts);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("0x30-"), std::string::npos) << refused.error;
    EXPECT_TRUE(store->glyphs == before.glyphs && store->font == before.font);
}

TEST_F(ImportOk, FontFileKeepsTheStyleOfTheLastInstalledFontImport) {
    const ImportOutcome outcome =
        runImport(*store, session,
                  {"F", "12", std::nullopt, FontSource::fontFile(font_files::kDejaVuSans)}, texts);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(session.settings.style, (ImportStyle{false, true}));
    EXPECT_EQ(session.settings.size, 12);
}

} // namespace
} // namespace font_editor::import
