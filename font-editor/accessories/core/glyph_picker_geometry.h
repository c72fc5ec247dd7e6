#pragma once
// Where the glyph picker's grid, lines and code symbols lie, which codes may be picked,
// and the picture of the whole grid, without widgets.

#include <cstdint>
#include <optional>
#include <vector>

#include "font-editor/model/classic_font_file.h"
#include "font-editor/model/classic_font_table.h"
#include "font-editor/model/font_store.h"

namespace font_editor::accessories {

inline constexpr int kPickerClientWidth = 312;
inline constexpr int kPickerClientHeight = 395;
inline constexpr int kPickerCellWidth = 19;
inline constexpr int kPickerCellHeight = 24;
inline constexpr std::uint32_t kPickerGridRgb = 0x808080;     // grid lines
inline constexpr std::uint32_t kPickerRefusedRgb = 0xCC7777;  // symbols that may not be picked

// True when the picker in `mode` lets `code` be picked: mode 0 up to last, mode 1 from
// first, mode 2 within first..last, any other mode always.
bool mayPick(int mode, int code, int first, int last);

// The code under a client point, or nothing outside the grid. A point on a vertical
// line belongs to the cell on its left, one on a horizontal line to the cell below.
std::optional<std::uint8_t> pickerHitCode(int x, int y);

// One grid line, both ends included (a vertical one has x1 == x2).
struct PickerLine {
    int x1, y1, x2, y2;
    bool operator==(const PickerLine&) const = default;
};
// The 17 vertical lines, then the 17 horizontal ones.
std::vector<PickerLine> pickerGridLines();

// The top-left dot of a code's symbol.
struct PickerPoint {
    int x, y;
    bool operator==(const PickerPoint&) const = default;
};
PickerPoint pickerSymbolOrigin(std::uint8_t code);

// The inside of a code's cell, between its grid lines (right and bottom exclusive).
struct PickerCell {
    int left, top, right, bottom;
    bool operator==(const PickerCell&) const = default;
};
PickerCell pickerCell(std::uint8_t code);

// The scale of a font's glyphs in the picker: each glyph pixel is `up` picker pixels
// across, after every `down` x `down` block of glyph pixels became one. A font whose
// largest glyph fits a cell twice is doubled, all alike; otherwise glyphs are drawn as
// they are, and only one too large for its cell is shrunk (drawPickerGlyph), by the
// smallest whole step that lets it fit.
struct PickerScale {
    int up = 1;
    int down = 1;
    bool operator==(const PickerScale&) const = default;
};
PickerScale pickerGlyphScale(const model::FontStore& font);

// A font's own glyph in its cell, centred, at `scale`, or shrunk further to fit (a shrunk
// pixel is ink when any glyph pixel it stands for is). False, with nothing drawn, for a glyph without ink.
bool drawPickerGlyph(model::PlainImage& image, const model::GlyphRecord& glyph, std::uint8_t code,
                     std::uint32_t rgb, PickerScale scale);

// Draws the grid lines and the 256 symbols onto `image` (normally 312 x 395, left as it
// is between them): pickable symbols in `inkRgb`, the others in the muted red. With a
// `font`, its glyphs with ink take the place of their codes' symbols. Colours are written
// as 0xFFRRGGBB.
void drawGlyphPicker(model::PlainImage& image, const model::ClassicTable& table, int mode, int first, int last,
                     std::uint32_t inkRgb, const model::FontStore* font = nullptr);

} // namespace font_editor::accessories
