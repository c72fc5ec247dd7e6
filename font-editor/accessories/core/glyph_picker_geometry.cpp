#include "font-editor/accessories/core/glyph_picker_geometry.h"

namespace font_editor::accessories {

namespace {

constexpr int kGridLeft = 4;  // x of the first vertical line
constexpr int kGridTop = 8;   // y of the first horizontal line
constexpr int kGridRight = kGridLeft + 16 * kPickerCellWidth;  // 308
constexpr int kGridBottom = kGridTop + 16 * kPickerCellHeight; // 392
constexpr std::uint32_t kOpaque = 0xFF000000u;

} // namespace

bool mayPick(int mode, int code, int first, int last) {
    switch (mode) {
    case 0: return code <= last;
    case 1: return code >= first;
    case 2: return code >= first && code <= last;
    default: return true;
    }
}

std::optional<std::uint8_t> pickerHitCode(int x, int y) {
    if (!(y > kGridTop && y < kGridBottom && x > kGridLeft && x < kGridRight))
        return std::nullopt;
    const int row = (y - kGridTop) / kPickerCellHeight;
    const int column = (x - kGridLeft - 1) / kPickerCellWidth;
    return static_cast<std::uint8_t>(row * 16 + column);
}

std::vector<PickerLine> pickerGridLines() {
    std::vector<PickerLine> lines;
    lines.reserve(34);
    for (int j = 0; j <= 16; ++j) {
        const int x = j * kPickerCellWidth + kGridLeft;
        lines.push_back({x, kGridTop, x, kGridBottom});
    }
    for (int i = 0; i <= 16; ++i) {
        const int y = i * kPickerCellHeight + kGridTop;
        lines.push_back({kGridLeft + 1, y, kGridRight - 1, y});
    }
    return lines;
}

PickerPoint pickerSymbolOrigin(std::uint8_t code) {
    const int row = code / 16;
    const int column = code % 16;
    return {column * kPickerCellWidth + 9, row * kPickerCellHeight + 13};
}

void drawGlyphPicker(model::PlainImage& image, const model::ClassicTable& table, int mode, int first, int last,
                     std::uint32_t inkRgb) {
    for (const PickerLine& line : pickerGridLines())
        for (int y = line.y1; y <= line.y2; ++y)
            for (int x = line.x1; x <= line.x2; ++x)
                image.setPixel(x, y, kOpaque | kPickerGridRgb);
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<std::uint8_t>(code);
        const PickerPoint at = pickerSymbolOrigin(c);
        const std::uint32_t colour = mayPick(mode, code, first, last) ? inkRgb : kPickerRefusedRgb;
        model::drawCodeSymbol(image, table, c, at.x, at.y, kOpaque | (colour & 0xFFFFFFu));
    }
}

} // namespace font_editor::accessories
