#pragma once
// The two colours of code symbols and of the font preview in each theme, as 0x00RRGGBB.

#include <cstdint>

namespace font_editor::model {

inline constexpr std::uint32_t kSymbolDarkGrey = 0x403F3E;
inline constexpr std::uint32_t kSymbolLightGrey = 0xEFECE9;

// The dark theme swaps ink and paper of the light one.
constexpr std::uint32_t symbolInkRgb(bool dark) { return dark ? kSymbolLightGrey : kSymbolDarkGrey; }
constexpr std::uint32_t symbolPaperRgb(bool dark) { return dark ? kSymbolDarkGrey : kSymbolLightGrey; }

} // namespace font_editor::model
