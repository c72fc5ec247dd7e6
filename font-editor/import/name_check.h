#pragma once
// The font name check and the code texts shared by the import and new-font dialogs.

#include <string>
#include <string_view>

#include "font-editor/model/language_texts.h"

namespace font_editor::import {

struct NameCheck {
    bool error = false;
    std::string text; // the message window's text when refused
    char forbidden = '\0'; // the character refused for, if any, for callers with their own wording
};

// Refuses an empty name and the characters \ / : * ? " < > | ; (the first of these, in
// that order, that occurs anywhere in the name is named in the message).
NameCheck checkFontName(std::string_view name, const model::LanguageTexts& texts);

// "0x" and two uppercase hexadecimal digits: "0x20", "0xFF".
std::string hexCodeText(int code);

} // namespace font_editor::import
