#pragma once
// The codes 0x80..0x9F of the Western 8-bit code page (Windows-1252), the only ones where
// it is not Latin-1: the import draws them, the text preview sends them.

#include <array>

namespace font_editor::model {

// 0 where the code page has no character (the code then stands for itself).
inline constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace font_editor::model
