#pragma once
// The values the import, new-font and picker dialogs share and keep between uses.

#include <cstdint>
#include <string>

#include "font-editor/import/char_sets.h"
#include "font-editor/import/code_subset.h"
#include "font-editor/model/font_store.h"

namespace font_editor::import {

struct ImportStyle {
    bool bold = false;
    bool italic = false;
    bool operator==(const ImportStyle&) const = default;
};

// What the range rendering reads: the face, its size, style and character set.
struct ImportSettings {
    std::string face;          // a family name, or a font file's full face name
    int size = 8;              // points
    ImportStyle style;         // set by the installed-font dialog only
    std::uint8_t charset = 1;  // a code of the character set table
    UpperCodes upper = UpperCodes::Cyrillic; // what codes 192..255 are drawn as
    // Above 0: the face is sized so that its line height (ascender to descender, as the
    // face gives them at that size) is at most this many pixels, as close as it gets;
    // `size` in points then plays no part.
    int pixelHeight = 0;
};

// Picker modes: which codes may be picked.
enum class PickerMode : int { FirstCode = 0, LastCode = 1, InRange = 2 };

// Lives as long as the main window; every dialog works on the same one.
struct ImportSession {
    // The range and sizes the dialogs edit; the picker's bounds.
    model::TGFXfont dialogFont;
    ImportSettings settings;
    std::u32string sampleText = U"01Aa\u0416\u0436";
    // The "Characters" field: empty keeps every code of first..last.
    std::string characters;

    int pickerMode = 0;
    std::uint8_t pickedCode = 0;

    // New font dialog: false = new font, true = font options.
    bool optionsMode = false;
    int verticalShift = 0;
};

} // namespace font_editor::import
