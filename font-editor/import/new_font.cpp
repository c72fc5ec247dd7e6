/*
 * Works out the new font dialog's number box limits and shown value, and applies its OK to the
 * font store, either as a new font or as font options. A prepare function fills the session's
 * dialog record and sets optionsMode, which the limits, the shown value and acceptFontNewDialog
 * all read; the accepted record then goes to applyNewFont or applyFontOptions.
 */
#include "font-editor/import/new_font.h"

#include <algorithm>

namespace font_editor::import {

namespace {

// Keeps the low eight bits: 300 gives 44 and -1 gives 255.
std::uint8_t byteOf(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

// The number box shows at most three characters ("-99" after a large shift).
constexpr int kWidthBoxFloor = -99;
constexpr int kWidthBoxCeiling = 999;

} // namespace

NumberLimits widthBoxLimits(bool optionsMode, int ascent) {
    if (!optionsMode)
        return {kGlyphSizeLowest, kNumberHighest};
    // Ascent 150 gives 3..150, 1200 gives 3..999 and -5 gives -5..100, so the value the box shows
    // always lies within its limits.
    const int shown = std::clamp(ascent, kWidthBoxFloor, kWidthBoxCeiling);
    return {std::min(kGlyphSizeLowest, shown), std::max(kNumberHighest, shown)};
}

NumberLimits heightBoxLimits(bool optionsMode) {
    return {optionsMode ? kVerticalShiftLowest : kGlyphSizeLowest, kNumberHighest};
}

int widthBoxValue(const ImportSession& session, const model::FontStore& store) {
    return session.optionsMode ? std::clamp(store.ascent, kWidthBoxFloor, kWidthBoxCeiling) : session.dialogFont.width;
}

void prepareNewFont(ImportSession& session, const model::FontStore& store) {
    session.dialogFont = store.font;
    session.optionsMode = false;
}

void prepareFontOptions(ImportSession& session, const model::FontStore& store) {
    session.dialogFont = store.font;
    // The byte field can hold only 0..255, so the ascent is clamped here; widthBoxValue reads the
    // store's ascent instead.
    session.dialogFont.width = byteOf(std::clamp(store.ascent, 0, 255));
    session.dialogFont.height = 0;
    session.optionsMode = true;
}

NameCheck acceptFontNewDialog(ImportSession& session, model::FontStore& store, std::string_view name, int width,
                              int height, const model::LanguageTexts& texts) {
    NameCheck check = checkFontName(name, texts);
    if (check.error)
        return check;
    model::TGFXfont& record = session.dialogFont;
    record.name = std::string(name);
    if (!session.optionsMode) {
        record.width = byteOf(width);
        record.height = byteOf(height);
    } else {
        store.ascent = width;
        session.verticalShift = height;
        // In options mode the width and height fields carried the ascent and the shift, so the
        // store's own values are put back.
        record.width = store.font.width;
        record.height = store.font.height;
    }
    return check;
}

void applyNewFont(model::FontStore& store, const model::TGFXfont& record) {
    store.font = record;
    const int w = store.font.width;
    const int h = store.font.height;
    store.currentGlyph = store.font.first;
    model::GlyphRecord& first = store.current();
    first.width = byteOf(w);
    first.height = byteOf(h);
    first.xOffset = 1;
    // Width 5 and height 8 give xAdvance 7 and yOffset -7, then yAdvance 10 and ascent 8.
    first.xAdvance = byteOf(w + 2);
    first.yOffset = 1 - h;
    store.font.yAdvance = byteOf(h + 2);
    // An int counter lets last reach 255 without wrapping round.
    for (int code = store.font.first; code <= store.font.last; ++code)
        store.blankFromCurrent(byteOf(code));
    store.descent = 2;
    store.ascent = h;
    store.kind = model::FontKind::Header;
}

FontOptionsEffect applyFontOptions(model::FontStore& store, const model::TGFXfont& record, int verticalShift) {
    // Only codes the range newly takes in are blanked; codes a narrowed range leaves
    // out keep their data.
    for (int code = record.first; code < store.font.first; ++code)
        store.blankFromCurrent(byteOf(code));
    for (int code = store.font.last + 1; code <= record.last; ++code)
        store.blankFromCurrent(byteOf(code));
    store.font = record;
    if (verticalShift != 0) {
        // A shift of 2 turns ascent 10 into 8 and each yOffset of -7 into -5.
        store.ascent -= verticalShift;
        for (int code = store.font.first; code <= store.font.last; ++code)
            store.glyph(byteOf(code)).yOffset += verticalShift;
    }
    FontOptionsEffect effect;
    // The editor always edits a glyph of the font; one left outside would be lost.
    if (!store.inRange(store.currentGlyph) && store.font.first <= store.font.last) {
        store.currentGlyph = store.font.first;
        effect.currentMoved = true;
    }
    return effect;
}

} // namespace font_editor::import
