/*
 * Tests the New Font and Font Options dialogs as three steps. A prepare call fills the
 * ImportSession's dialogFont from the store. acceptFontNewDialog checks the name and takes the
 * typed values. applyNewFont or applyFontOptions then writes the result into the FontStore. A
 * refused name must leave the session and store as they were. Options keep existing glyphs, blank
 * only codes that enter the range, shift y offsets together with the ascent, and move a current
 * glyph that falls outside back to first.
 */
#include "font-editor/import/new_font.h"

#include <gtest/gtest.h>

#include <memory>

namespace font_editor::import {
namespace {

const model::LanguageTexts kTexts =
    model::LanguageTexts::fromText("[Error]\n7=Please enter a font name.\n8=Not allowed:\n");

// Builds a glyph whose every packed byte holds pattern, with an advance one wider than the glyph.
model::GlyphRecord glyphWithInk(int width, int height, int yOffset, std::uint8_t pattern) {
    model::GlyphRecord g;
    g.width = static_cast<std::uint8_t>(width);
    g.height = static_cast<std::uint8_t>(height);
    g.xAdvance = static_cast<std::uint8_t>(width + 1);
    g.xOffset = 0;
    g.yOffset = yOffset;
    for (int b = 0; b < model::byteCount(width, height); ++b)
        g.bits[static_cast<std::size_t>(b)] = pattern;
    return g;
}

// An open header font 32..126 with ink in every glyph, current glyph 'A'.
std::unique_ptr<model::FontStore> openFont() {
    auto store = std::make_unique<model::FontStore>();
    store->font = {"Sample", 32, 126, 5, 8, 12};
    store->ascent = 9;
    store->descent = 3;
    store->kind = model::FontKind::Header;
    for (int c = 32; c <= 126; ++c)
        store->glyph(static_cast<std::uint8_t>(c)) = glyphWithInk(4 + c % 3, 9, -9 + c % 2, 0xA5);
    store->currentGlyph = 'A';
    return store;
}

// Font options as the user runs them: the dialog shows, the range may change, OK.
void runFontOptions(ImportSession& session, model::FontStore& store, int last, int ascent, int shift) {
    // The order matters: prepare fills session.dialogFont from the store, the range change goes
    // into it, and applyFontOptions reads it only after accept has taken the name, ascent and
    // shift.
    prepareFontOptions(session, store);
    session.dialogFont.last = static_cast<std::uint8_t>(last);
    ASSERT_FALSE(acceptFontNewDialog(session, store, session.dialogFont.name, ascent, shift, kTexts).error);
    applyFontOptions(store, session.dialogFont, session.verticalShift);
}

TEST(NewFont, FirstNewFontAfterStartGivesBlankGlyphsOfFiveByEight) {
    auto store = std::make_unique<model::FontStore>();
    // Code 31 lies below the new range and must survive, while code 40 lies inside it and must be
    // blanked.
    store->glyph(31) = glyphWithInk(3, 3, -3, 0xFF); // outside the range: left alone
    store->glyph(40) = glyphWithInk(3, 3, -3, 0xFF); // left over from an earlier font
    ImportSession session;
    prepareNewFont(session, *store);
    EXPECT_EQ(session.dialogFont, (model::TGFXfont{"New", 32, 255, 5, 8, 10}));
    EXPECT_FALSE(session.optionsMode);
    EXPECT_EQ(widthBoxValue(session, *store), 5);

    ASSERT_FALSE(acceptFontNewDialog(session, *store, "New", 5, 8, kTexts).error);
    applyNewFont(*store, session.dialogFont);

    // The last size is the typed height plus 2 here and in the next test (10 for 8, 22 for 20),
    // and the descent is that difference.
    EXPECT_EQ(store->font, (model::TGFXfont{"New", 32, 255, 5, 8, 10}));
    EXPECT_EQ(store->ascent, 8);
    EXPECT_EQ(store->descent, 2);
    EXPECT_EQ(store->currentGlyph, 32);
    EXPECT_EQ(store->kind, model::FontKind::Header);
    // Each blank glyph in the range is the typed 5 x 8 box with x offset 1, advance 7 (width + 2)
    // and y offset -7 (1 - height), and no ink; the next test's 12 x 20 gives 14 and -19.
    model::GlyphRecord blank;
    blank.width = 5;
    blank.height = 8;
    blank.xOffset = 1;
    blank.xAdvance = 7;
    blank.yOffset = -7;
    for (int c = 32; c <= 255; ++c)
        EXPECT_EQ(store->glyph(static_cast<std::uint8_t>(c)), blank) << c;
    EXPECT_EQ(store->glyph(31), glyphWithInk(3, 3, -3, 0xFF));
}

TEST(NewFont, TakesTheNameAndSizeTypedIntoTheDialog) {
    auto store = std::make_unique<model::FontStore>();
    ImportSession session;
    prepareNewFont(session, *store);
    session.dialogFont.first = 48;
    session.dialogFont.last = 57;
    ASSERT_FALSE(acceptFontNewDialog(session, *store, "Digits", 12, 20, kTexts).error);
    applyNewFont(*store, session.dialogFont);
    EXPECT_EQ(store->font, (model::TGFXfont{"Digits", 48, 57, 12, 20, 22}));
    EXPECT_EQ(store->glyph(57).xAdvance, 14);
    EXPECT_EQ(store->glyph(57).yOffset, -19);
    EXPECT_EQ(store->ascent, 20);
    EXPECT_EQ(store->currentGlyph, 48);
}

TEST(NewFont, RefusedNameChangesNothingInEitherMode) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {{"", "Please enter a font name."}, {"Bad;Name", "Not allowed:\";\""}};
    // Both modes refuse in the same way, and openFont's ascent of 9 must also stay.
    for (bool options : {false, true}) {
        for (const Case& c : cases) {
            auto store = openFont();
            ImportSession session;
            if (options)
                prepareFontOptions(session, *store);
            else
                prepareNewFont(session, *store);
            const ImportSession before = session;
            const NameCheck check = acceptFontNewDialog(session, *store, c.name, 40, 7, kTexts);
            EXPECT_TRUE(check.error);
            EXPECT_EQ(check.text, c.text);
            EXPECT_EQ(session.dialogFont, before.dialogFont);
            EXPECT_EQ(session.verticalShift, before.verticalShift);
            EXPECT_EQ(store->ascent, 9);
        }
    }
}

TEST(FontOptions, ShowTheAscentAndNoShiftAndKeepTheStoresGlyphSize) {
    auto store = openFont();
    ImportSession session;
    prepareFontOptions(session, *store);
    EXPECT_TRUE(session.optionsMode);
    // In options mode the width box shows the store's ascent, 9.
    EXPECT_EQ(widthBoxValue(session, *store), 9);
    EXPECT_EQ(session.dialogFont.height, 0);
    ASSERT_FALSE(acceptFontNewDialog(session, *store, "Renamed", 11, -3, kTexts).error);
    EXPECT_EQ(store->ascent, 11);
    EXPECT_EQ(session.verticalShift, -3);
    // Accept changes only the name in dialogFont. The typed 11 goes straight to the store's
    // ascent, and -3 is kept as the session's shift for applyFontOptions.
    EXPECT_EQ(session.dialogFont, (model::TGFXfont{"Renamed", 32, 126, 5, 8, 12}));
}

TEST(FontOptions, WideningTheRangeBlanksOnlyTheNewCodesWithTheCurrentGlyphsMetrics) {
    auto store = openFont();
    const auto old = std::make_unique<model::FontStore>(*store);
    ImportSession session;
    runFontOptions(session, *store, 255, 9, 0);

    EXPECT_EQ(store->font.last, 255);
    EXPECT_EQ(store->ascent, 9);
    for (int c = 32; c <= 126; ++c)
        EXPECT_EQ(store->glyph(static_cast<std::uint8_t>(c)), old->glyph(static_cast<std::uint8_t>(c))) << c;
    // New codes take the metrics of the current glyph 'A' with its bits cleared.
    model::GlyphRecord blank = old->glyph('A');
    blank.bits.fill(0);
    for (int c = 127; c <= 255; ++c)
        EXPECT_EQ(store->glyph(static_cast<std::uint8_t>(c)), blank) << c;

    // Lowering first blanks the codes below the old first too.
    prepareFontOptions(session, *store);
    session.dialogFont.first = 20;
    ASSERT_FALSE(acceptFontNewDialog(session, *store, "Sample", 9, 0, kTexts).error);
    applyFontOptions(*store, session.dialogFont, session.verticalShift);
    EXPECT_EQ(store->glyph(20), blank);
    EXPECT_EQ(store->glyph(31), blank);
    // Code 19 lies below the new first and keeps its data.
    EXPECT_EQ(store->glyph(19), old->glyph(19));
}

TEST(FontOptions, AShiftMovesTheAscentAndEveryYOffsetOfTheRange) {
    auto store = openFont();
    const auto old = std::make_unique<model::FontStore>(*store);
    ImportSession session;
    // A shift of 2 lowers the ascent from 9 to 7 and raises each y offset by 2, e.g. -9 to -7, so
    // yOffset + ascent stays 0.
    runFontOptions(session, *store, 126, 9, 2);
    EXPECT_EQ(store->ascent, 7);
    for (int c = 32; c <= 126; ++c) {
        const auto code = static_cast<std::uint8_t>(c);
        EXPECT_EQ(store->glyph(code).yOffset, old->glyph(code).yOffset + 2) << c;
        // The row in the editor, yOffset + ascent, stays.
        EXPECT_EQ(store->glyph(code).yOffset + store->ascent, old->glyph(code).yOffset + old->ascent) << c;
        EXPECT_EQ(store->glyph(code).bits, old->glyph(code).bits) << c;
    }
}

TEST(FontOptions, NarrowingKeepsTheDataOutsideAndMovesACurrentGlyphLeftOutside) {
    auto store = openFont();
    store->currentGlyph = 100;
    const auto old = std::make_unique<model::FontStore>(*store);
    ImportSession session;
    prepareFontOptions(session, *store);
    session.dialogFont.last = 90;
    ASSERT_FALSE(acceptFontNewDialog(session, *store, "Sample", 9, 0, kTexts).error);
    // Narrowing to 90 leaves current glyph 100 outside, so it moves to first, 32, and the effect
    // reports the move; glyphs 91 to 126 keep their data.
    const FontOptionsEffect effect = applyFontOptions(*store, session.dialogFont, session.verticalShift);
    EXPECT_TRUE(effect.currentMoved);
    EXPECT_EQ(store->currentGlyph, 32);
    EXPECT_EQ(store->font.last, 90);
    for (int c = 91; c <= 126; ++c)
        EXPECT_EQ(store->glyph(static_cast<std::uint8_t>(c)), old->glyph(static_cast<std::uint8_t>(c))) << c;

    store->currentGlyph = 50;
    // Applying the unchanged font with no shift leaves a current glyph that is inside the range
    // alone.
    EXPECT_FALSE(applyFontOptions(*store, store->font, 0).currentMoved);
    EXPECT_EQ(store->currentGlyph, 50);
}

TEST(NewFontDialog, NumberBoxLimitsByModeTakeInAnAscentOutsideThreeToHundred) {
    // Both boxes normally take 3 to 100. In options mode the width box, which shows the ascent,
    // stretches its bound to take in an ascent outside that span, and the height box takes -100 to
    // 100.
    EXPECT_EQ(widthBoxLimits(false, 1), (NumberLimits{3, 100}));
    EXPECT_EQ(widthBoxLimits(true, 9), (NumberLimits{3, 100}));
    EXPECT_EQ(widthBoxLimits(true, 1), (NumberLimits{1, 100}));
    EXPECT_EQ(widthBoxLimits(true, 120), (NumberLimits{3, 120}));
    EXPECT_EQ(widthBoxLimits(true, -4), (NumberLimits{-4, 100}));
    EXPECT_EQ(heightBoxLimits(false), (NumberLimits{3, 100}));
    EXPECT_EQ(heightBoxLimits(true), (NumberLimits{-100, 100}));
}

} // namespace
} // namespace font_editor::import
