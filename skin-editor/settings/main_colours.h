#pragma once
// The seven main colours proposed for a new skin, and the "Calculate other colors" rule.

#include <cstdint>

namespace skin_editor::settings {

// Colours as 0x00BBGGRR.
struct MainColours {
    std::int32_t ColorDefault = 9100799;        // "Main skin color"
    std::int32_t ColorDefaultHot = 12512511;    // "Edit control color"
    std::int32_t BorderColorDefault = 2982566;  // "Border color"
    std::int32_t FontColorDefault = 2647185;    // "Text color"
    std::int32_t FontColorEdit = 2250107;       // "Edit text color"
    std::int32_t ActiveColorEdit = 2647185;     // "Active control color"
    std::int32_t ActiveFontColorEdit = 9100799; // "Active control text color"

    bool operator==(const MainColours&) const = default;
};

// The other six colours derived from the main skin colour; the main colour is kept.
MainColours calculateOtherColours(const MainColours& colours);

} // namespace skin_editor::settings
