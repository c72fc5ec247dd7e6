#pragma once
// The new font dialog's fields, limits and OK rule, and the effects of its two commands
// on the font store (new font; font options), without widgets.

#include <string_view>

#include "font-editor/import/import_session.h"
#include "font-editor/import/name_check.h"
#include "font-editor/model/font_store.h"
#include "font-editor/model/language_texts.h"

namespace font_editor::import {

inline constexpr int kFontNameLength = 20; // typed characters of the name
inline constexpr int kGlyphSizeLowest = 3;
inline constexpr int kNumberHighest = 100;
inline constexpr int kVerticalShiftLowest = -100;

struct NumberLimits {
    int lowest;
    int highest;
    bool operator==(const NumberLimits&) const = default;
};

// edW: the width 3..100; in font options the ascent, whose box also takes in an ascent
// outside 3..100 so that OK keeps it unless it is changed.
NumberLimits widthBoxLimits(bool optionsMode, int ascent);
// edH: the height 3..100, or the vertical shift -100..100 in font options.
NumberLimits heightBoxLimits(bool optionsMode);
// What edW shows: the record's width, or the store's ascent in font options.
int widthBoxValue(const ImportSession& session, const model::FontStore& store);

// The main window's preparation before the dialog shows: the dialog font record := the
// store's; for font options its width and height show the ascent and a shift of 0.
void prepareNewFont(ImportSession& session, const model::FontStore& store);
void prepareFontOptions(ImportSession& session, const model::FontStore& store);

// OK of the dialog with the name and the two numbers typed. A refused name changes
// nothing and is returned with its text. Otherwise the record takes the name and, for a
// new font, the glyph size; for font options the store's ascent := width, the session's
// vertical shift := height, and the record keeps the store's own width and height.
NameCheck acceptFontNewDialog(ImportSession& session, model::FontStore& store, std::string_view name, int width,
                              int height, const model::LanguageTexts& texts);

// New font after OK: the store's record := `record`; every glyph first..last blank with
// the first glyph's metrics (width x height, xOffset 1, xAdvance width + 2, yOffset
// 1 - height); yAdvance height + 2, ascent height, descent 2; current glyph first; a
// header font.
void applyNewFont(model::FontStore& store, const model::TGFXfont& record);

struct FontOptionsEffect {
    bool currentMoved = false; // the current glyph left the narrowed range: it is now first
};
// Font options after OK (the ascent already set): codes that a widened range takes in
// are blanked from the current glyph, the store's record := `record`, and a shift is
// taken from the ascent and added to every yOffset of the range, so each glyph keeps its
// row in the editor. A current glyph outside the new range becomes first.
FontOptionsEffect applyFontOptions(model::FontStore& store, const model::TGFXfont& record, int verticalShift);

} // namespace font_editor::import
