/*
 * Checks a typed font name for emptiness and for a fixed set of refused characters, and formats
 * byte codes as hexadecimal text.
 */
#include "font-editor/import/name_check.h"

#include <cstdio>

namespace font_editor::import {

NameCheck checkFontName(std::string_view name, const model::LanguageTexts& texts) {
    // The order decides which character a name with several of them is refused for.
    static constexpr std::string_view kForbidden = "\\/:*?\"<>|;";
    NameCheck check;
    for (char forbidden : kForbidden) {
        if (name.find(forbidden) != std::string_view::npos) {
            check.error = true;
            check.text = texts.error(8) + "\"" + forbidden + "\"";
            check.forbidden = forbidden;
            break;
        }
    }
    // This check runs after the scan, so an empty name gets error 7's text; forbidden stays '\0'
    // because an empty name holds no characters.
    if (name.empty()) {
        check.error = true;
        check.text = texts.error(7);
    }
    return check;
}

std::string hexCodeText(int code) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", code & 0xFF);
    return text;
}

} // namespace font_editor::import
