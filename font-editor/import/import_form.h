#pragma once
// The rules of the installed-font and font-file import dialogs, without widgets: the
// size box and what OK does.

#include <optional>
#include <string>
#include <vector>

#include "font-editor/import/import_session.h"
#include "font-editor/import/range_render.h"
#include "font-editor/model/font_store.h"
#include "font-editor/model/language_texts.h"

namespace font_editor::import {

inline constexpr int kMaxImportSize = 100;

// A character typed into the size box: digits, backspace and other control characters
// pass; any other character is entered as the digit 1.
char32_t sizeBoxCharacter(char32_t typed);

// The size box's text after a change: blank becomes "1", a number above 100 "100";
// anything else stays as it is.
std::string sizeBoxText(const std::string& text);

// The size a size box text stands for: its leading whole number, within 1..100 (a pasted
// text without one gives 1).
int sizeFromText(const std::string& text);

// The text the mouse wheel moves the size box to: the next entry of the list (wheel
// down) or the previous one (up), staying at the ends. A text not in the list moves to
// the nearest entry beyond its value in that direction.
std::string wheelSizeText(const std::vector<int>& sizes, const std::string& text, bool down);

// What OK reads from a dialog.
struct ImportRequest {
    std::string name;                 // the font name edit
    std::string sizeText;             // the size box
    std::optional<ImportStyle> style; // set by the installed-font dialog only
    FontSource source;
    double dpiY = kDefaultDpi;
    std::string characters = {}; // the "Characters" field; empty keeps the whole range
    bool sizeInPixels = false;   // the size box holds a line height in pixels
};

// The result of OK: the dialog closes, or shows the error and stays open.
struct ImportOutcome {
    bool ok = false;
    std::string error; // the message window's text when not ok
};

// OK of either import dialog. A refused name, a character list that cannot be read, or a
// face that cannot be opened, changes nothing. A character list sets the range to the
// smallest first..last holding it and leaves the other codes of it empty. Otherwise the store takes the dialog range and the name, the session the size
// (and the style, when given), the range is rendered and the font becomes a header font.
ImportOutcome runImport(model::FontStore& store, ImportSession& session,
                        const ImportRequest& request, const model::LanguageTexts& texts);

} // namespace font_editor::import
