#pragma once
// The character set table, the standard sizes and how a code becomes a character.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "font-editor/model/classic_font_table.h"
#include "font-editor/model/language_texts.h"

namespace font_editor::import {

// One entry of the character set table: its display name and platform code.
struct TCharSetRec {
    std::string name;
    std::uint8_t code = 0;
};

inline constexpr std::uint8_t kDefaultCharSet = 1;
inline constexpr std::uint8_t kSymbolCharSet = 2;
inline constexpr std::uint8_t kCyrillicCharSet = 204;

// The platform codes in table order; the display names are the texts Font 0..18.
inline constexpr std::array<std::uint8_t, 19> kCharSetCodes = {
    0, 1, 2, 77, 128, 129, 130, 134, 136, 161, 162, 163, 177, 178, 186, 204, 222, 238, 255};

// Points, in the order the size boxes list them.
inline constexpr std::array<int, 16> kStandardSizes = {8,  9,  10, 11, 12, 14, 16, 18,
                                                       20, 22, 24, 26, 28, 36, 48, 72};

std::vector<TCharSetRec> charSetTable(const model::LanguageTexts& texts);

// The display names for a face's character sets: the default set first, then one name per
// code ("Unknown %d" for codes outside the table), repeats dropped keeping the first.
std::vector<std::string> charSetNames(const std::vector<std::uint8_t>& codes,
                                      const model::LanguageTexts& texts);

// The code of the first table entry whose name equals `name` exactly.
std::optional<std::uint8_t> charSetCodeForName(const std::string& name,
                                               const model::LanguageTexts& texts);

bool isKnownCharSet(int code);

// The character sets an OS/2 table's first code page range announces, in bit order.
std::vector<std::uint8_t> charSetsFromCodePageBits(std::uint32_t codePageRange1);

// The character set of a bitmap font's X11 registry and encoding ("ISO8859", "5").
std::optional<std::uint8_t> charSetFromX11Encoding(const std::string& registry,
                                                   const std::string& encoding);

// The iconv name of a character set's single-byte code page.
const char* codePageOf(std::uint8_t charset);

// What codes 192..255 are drawn as: the Cyrillic letters (the default), or the characters
// of the chosen character set like the codes below them (a Western set then gives À..ÿ).
enum class UpperCodes : std::uint8_t { Cyrillic = 0, Charset = 1 };

// "cyrillic" or "charset"; nullopt for any other text.
std::optional<UpperCodes> upperCodesFromName(const std::string& name);

// The character each code 0..255 is drawn as: codes 192..255 are U+0410..U+044F
// (capital A to small ya) unless `upper` says otherwise; other codes are the byte in the
// set's code page, or the byte's own value where the code page has no character. The
// symbol set gives U+F000 + code when the face has a symbol character map. The tables are
// made once per set and kept.
using CodeCharacters = std::array<char32_t, 256>;
const CodeCharacters& codeCharacters(std::uint8_t charset, bool symbolCharmap = false,
                                     UpperCodes upper = UpperCodes::Cyrillic);

// The code symbols the dialogs and the picker show: `table` itself for the Cyrillic
// choice; otherwise codes 128..255 show the set's own characters.
model::ClassicTable codeSymbolTable(const model::ClassicTable& table, std::uint8_t charset, UpperCodes upper);

} // namespace font_editor::import
