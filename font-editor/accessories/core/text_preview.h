#pragma once
// A typed text set in the font as the GFX library draws it on the device: the pen on the
// baseline, each glyph at its offsets, advanced by xAdvance, lines by yAdvance, every font
// pixel a size x size square. Without widgets (the preview window and the command line).

#include <cstdint>
#include <string>
#include <vector>

#include "font-editor/model/classic_font_file.h"
#include "font-editor/model/font_store.h"

namespace font_editor::accessories {

inline constexpr int kMinTextSize = 1;
inline constexpr int kMaxTextSize = 4;
// Paper around the text, in picture pixels.
inline constexpr int kTextMargin = 2;
// A code the device is sent for a line break.
inline constexpr int kLineBreak = '\n';

// The 8-bit codes a text is sent as: characters up to U+00FF are their own code, the
// Windows-1252 characters of 0x80..0x9F (the euro sign and its neighbours) their code
// there, the Cyrillic letters U+0410..U+044F the codes 192..255 as the import draws them
// by default; a line feed is kLineBreak, a carriage return is dropped and any other
// character becomes '?'.
std::vector<std::uint8_t> textCodes(const std::u32string& text);

// The display's two colours, 0x00RRGGBB.
struct DisplayColours {
    std::uint32_t ink;
    std::uint32_t paper;
    bool operator==(const DisplayColours&) const = default;
};
// The presets the preview offers besides the theme's own colours.
inline constexpr DisplayColours kOledColours{0xFFFFFF, 0x000000};   // white on black
inline constexpr DisplayColours kEpaperColours{0x000000, 0xFFFFFF}; // black on white

// Where the text goes in its picture: the pen starts at (originX, originY), on the first
// line's baseline. The picture holds every line's box (the font's ascent above the
// baseline, its descent from the baseline row down, the pen's way across) and all ink,
// with kTextMargin of paper around.
struct TextPreviewLayout {
    int width = 0;
    int height = 0;
    int originX = 0;
    int originY = 0;
    bool drawable() const { return width > 0 && height > 0; }
};

// An empty text, or a picture beyond the font preview's limits, gives an undrawable layout.
TextPreviewLayout textPreviewLayout(const model::FontStore& store, const std::vector<std::uint8_t>& codes,
                                    int size);

// The picture: paper, and each ink pixel of each glyph a size x size square of ink.
// Codes outside first..last are skipped, as the library does.
model::PlainImage drawTextPreview(const model::FontStore& store, const std::vector<std::uint8_t>& codes, int size,
                                  DisplayColours colours);

} // namespace font_editor::accessories
