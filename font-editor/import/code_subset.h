#pragma once
// The characters a font keeps: a list of codes and ranges ("0x20-0x7E,0xB0"), the range
// that holds them and the lists the import dialogs offer.

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace font_editor::import {

using CodeSet = std::bitset<256>;

// Codes and ranges separated by commas, each number decimal or 0x hexadecimal, spaces
// allowed around them: "0x20-0x7E, 176, 0xC4". Nullopt with the reason in `error` for an
// empty list, a number outside 0..255, a range whose end lies before its start or anything
// else.
std::optional<CodeSet> parseCodeList(std::string_view text, std::string* error);

// The list in its shortest form: ranges of three or more codes as "0xAA-0xBB".
std::string codeListText(const CodeSet& codes);

// The smallest first..last holding every code of a non-empty set.
struct CodeRange {
    int first = 0;
    int last = 0;
    bool operator==(const CodeRange&) const = default;
};
CodeRange codeSetRange(const CodeSet& codes);

// The lists the "Characters" field offers; the names are shown as they stand.
struct CodePreset {
    const char* name;
    const char* codes;
};
inline constexpr std::array<CodePreset, 3> kCodePresets = {{
    {"Digits only", "0x20,0x2B-0x3A"}, // space, + , - . / 0-9 : for clocks and meters
    {"ASCII", "0x20-0x7E"},
    {"Latin-1", "0x20-0x7E,0xA0-0xFF"},
}};

} // namespace font_editor::import
