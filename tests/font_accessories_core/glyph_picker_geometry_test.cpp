#include "font-editor/accessories/core/glyph_picker_geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>

#include "font-editor/model/classic_font_table.h"

namespace font_editor::accessories {
namespace {

TEST(GlyphPicker, WhichCodesMayBePickedByMode) {
    struct Case {
        int mode, code, first, last;
        bool pickable;
    };
    const Case cases[] = {
        // mode 0: up to last
        {0, 0x41, 32, 0x7E, true},
        {0, 0x7E, 32, 0x7E, true},
        {0, 0x7F, 32, 0x7E, false},
        {0, 0xFF, 32, 0x7E, false},
        {0, 0x00, 32, 0x7E, true},
        // mode 1: from first
        {1, 31, 32, 126, false},
        {1, 32, 32, 126, true},
        {1, 255, 32, 126, true},
        // mode 2: within first..last
        {2, 31, 32, 126, false},
        {2, 32, 32, 126, true},
        {2, 126, 32, 126, true},
        {2, 127, 32, 126, false},
        // any other mode: always
        {3, 0, 200, 10, true},
        {-1, 255, 200, 10, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mayPick(c.mode, c.code, c.first, c.last), c.pickable)
            << "mode " << c.mode << " code " << c.code;
}

TEST(GlyphPicker, HitTestGivesTheCellLeftOfAVerticalLineAndBelowAHorizontalOne) {
    struct Case {
        int x, y;
        std::optional<int> code;
    };
    const Case cases[] = {
        {5, 9, 0x00},           // top-left corner inside the grid
        {14, 20, 0x00},         // middle of cell 0
        {23, 20, 0x00},         // on the vertical line between columns 0 and 1
        {24, 20, 0x01},         // first pixel of column 1
        {14, 32, 0x10},         // on the horizontal line between rows 0 and 1
        {14, 31, 0x00},         // last pixel of row 0
        {307, 391, 0xFF},       // bottom-right corner inside the grid
        {4 + 19 * 5, 8 + 24 * 4 + 3, 0x44}, // the line left of column 5 belongs to column 4
        {4, 20, std::nullopt},  // on the left border
        {308, 20, std::nullopt},// on the right border
        {14, 8, std::nullopt},  // on the top border
        {14, 392, std::nullopt},// on the bottom border
        {0, 0, std::nullopt},
        {311, 394, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<std::uint8_t> hit = pickerHitCode(c.x, c.y);
        ASSERT_EQ(hit.has_value(), c.code.has_value()) << c.x << "," << c.y;
        if (c.code) {
            EXPECT_EQ(*hit, *c.code) << c.x << "," << c.y;
        }
    }
}

TEST(GlyphPicker, GridLinesCloseEveryCellWithinTheClientArea) {
    const std::vector<PickerLine> lines = pickerGridLines();
    ASSERT_EQ(lines.size(), 34u);
    EXPECT_EQ(lines.front(), (PickerLine{4, 8, 4, 392}));
    EXPECT_EQ(lines[16], (PickerLine{308, 8, 308, 392}));
    EXPECT_EQ(lines[17], (PickerLine{5, 8, 307, 8}));
    EXPECT_EQ(lines.back(), (PickerLine{5, 392, 307, 392}));
    for (const PickerLine& line : lines) {
        EXPECT_LT(line.x2, kPickerClientWidth);
        EXPECT_LT(line.y2, kPickerClientHeight);
    }
    EXPECT_EQ(pickerSymbolOrigin(0x00), (PickerPoint{9, 13}));
    EXPECT_EQ(pickerSymbolOrigin(0x41), (PickerPoint{1 * 19 + 9, 4 * 24 + 13}));
    EXPECT_EQ(pickerSymbolOrigin(0xFF), (PickerPoint{15 * 19 + 9, 15 * 24 + 13}));
}

TEST(GlyphPicker, DrawsPickableSymbolsInInkAndTheOthersInMutedRed) {
    const model::ClassicTable& table = model::builtinClassicFontTable();
    model::PlainImage image(kPickerClientWidth, kPickerClientHeight, 0);
    constexpr std::uint32_t kInk = 0x403F3E;
    drawGlyphPicker(image, table, 0, 32, 0x7E, kInk);

    // The colours of the symbol dots inside a code's cell (the cell's own pixels only).
    auto colours = [&](int code) {
        std::set<std::uint32_t> seen;
        const int left = (code % 16) * kPickerCellWidth + 5;
        const int top = (code / 16) * kPickerCellHeight + 9;
        for (int y = top; y < top + kPickerCellHeight - 1; ++y)
            for (int x = left; x < left + kPickerCellWidth - 1; ++x)
                if (image.pixel(x, y) != 0)
                    seen.insert(image.pixel(x, y));
        return seen;
    };
    EXPECT_EQ(colours(0x41), (std::set<std::uint32_t>{0xFF000000u | kInk}));
    EXPECT_EQ(colours(0x7E), (std::set<std::uint32_t>{0xFF000000u | kInk}));
    EXPECT_EQ(colours(0x7F), (std::set<std::uint32_t>{0xFF000000u | kPickerRefusedRgb}));
    EXPECT_EQ(colours(0xFF), (std::set<std::uint32_t>{0xFF000000u | kPickerRefusedRgb}));
    EXPECT_EQ(colours(0x20), (std::set<std::uint32_t>{})); // the space has no dots

    // Grid lines in grey; the background between them is left alone.
    EXPECT_EQ(image.pixel(4, 100), 0xFF808080u);
    EXPECT_EQ(image.pixel(100, 8), 0xFF808080u);
    EXPECT_EQ(image.pixel(308, 392), 0xFF808080u);
    EXPECT_EQ(image.pixel(2, 2), 0u);
    EXPECT_EQ(image.pixel(6, 10), 0u);
}

TEST(GlyphPicker, AFontsOwnGlyphsTakeThePlaceOfTheSymbolsInsideTheirCells) {
    const model::ClassicTable& table = model::builtinClassicFontTable();
    auto font = std::make_unique<model::FontStore>();
    font->font.first = 0x41;
    font->font.last = 0x44;
    auto solid = [](int w, int h) {
        model::GlyphRecord g;
        g.width = static_cast<std::uint8_t>(w);
        g.height = static_cast<std::uint8_t>(h);
        for (int k = 0; k < w * h; ++k)
            g.bits[static_cast<std::size_t>(k / 8)] |= static_cast<std::uint8_t>(0x80u >> (k % 8));
        return g;
    };
    font->glyph(0x41) = solid(3, 4);
    font->glyph(0x42) = solid(60, 90); // large: shrunk to fit, alone
    font->glyph(0x43).width = 5;       // empty: its symbol stays
    font->glyph(0x44) = solid(12, 10);
    constexpr std::uint32_t kInk = 0x102030;
    model::PlainImage withFont(kPickerClientWidth, kPickerClientHeight, 0);
    drawGlyphPicker(withFont, table, 2, 0x41, 0x44, kInk, font.get());
    model::PlainImage symbols(kPickerClientWidth, kPickerClientHeight, 0);
    drawGlyphPicker(symbols, table, 2, 0x41, 0x44, kInk);

    // The ink box of a cell's pixels; everything stays inside the cell's lines.
    auto inkBox = [&](const model::PlainImage& image, int code) {
        const PickerCell cell = pickerCell(static_cast<std::uint8_t>(code));
        int left = 1000, top = 1000, right = -1, bottom = -1;
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x)
                if (image.pixel(x, y) != 0) {
                    left = std::min(left, x), top = std::min(top, y);
                    right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
                }
        return std::array<int, 2>{right - left, bottom - top};
    };
    EXPECT_EQ(pickerGlyphScale(*font), (PickerScale{1, 1}));
    EXPECT_EQ(inkBox(withFont, 0x41), (std::array<int, 2>{3, 4}));
    EXPECT_EQ(inkBox(withFont, 0x42), (std::array<int, 2>{12, 18})); // a fifth: the smallest step that fits
    EXPECT_EQ(inkBox(withFont, 0x44), (std::array<int, 2>{12, 10}));
    // Without the large glyph the rest fits as it is; small fonts are doubled.
    font->glyph(0x42) = solid(2, 2);
    EXPECT_EQ(pickerGlyphScale(*font), (PickerScale{1, 1}));
    font->glyph(0x44) = solid(8, 10);
    EXPECT_EQ(pickerGlyphScale(*font), (PickerScale{2, 1}));
    for (int code : {0x40, 0x43, 0x45}) { // outside the range, or empty: the symbol
        const PickerCell cell = pickerCell(static_cast<std::uint8_t>(code));
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x)
                ASSERT_EQ(withFont.pixel(x, y), symbols.pixel(x, y)) << code;
    }
    // The grid itself is unchanged.
    for (const PickerLine& line : pickerGridLines())
        EXPECT_EQ(withFont.pixel(line.x1, line.y1), symbols.pixel(line.x1, line.y1));
}

} // namespace
} // namespace font_editor::accessories
