#pragma once
// Small helpers shared by the font model tests.

#include <string>
#include <vector>

#include "font-editor/model/font_store.h"

namespace test_support {

// Sets a glyph from rows of '#' (ink) and '.' (paper) by packing them from the work canvas.
inline void drawGlyph(font_editor::model::FontStore& store, std::uint8_t code,
                      const std::vector<std::string>& rows, std::uint8_t xAdvance = 0,
                      std::int32_t xOffset = 0, std::int32_t yOffset = 0) {
    auto& g = store.glyph(code);
    g.height = static_cast<std::uint8_t>(rows.size());
    g.width = static_cast<std::uint8_t>(rows.empty() ? 0 : rows[0].size());
    g.xAdvance = xAdvance;
    g.xOffset = xOffset;
    g.yOffset = yOffset;
    store.workCanvas.fillWithPaper();
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == '#')
                store.workCanvas.setPixel(int(x), int(y), font_editor::model::kInk);
    store.pack(code);
}

// The glyph as rows of '#' and '.', read back through the work canvas.
inline std::vector<std::string> glyphRows(font_editor::model::FontStore& store, std::uint8_t code) {
    const auto& g = store.glyph(code);
    store.workCanvas.fillWithPaper();
    store.unpack(code);
    std::vector<std::string> rows;
    for (int y = 0; y < g.height; ++y) {
        std::string row;
        for (int x = 0; x < g.width; ++x)
            row += store.workCanvas.isInk(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// One of our own small input files in tests/data, e.g. "headers/tiny.h".
inline std::string testData(const std::string& name) { return std::string(TEST_DATA_DIR) + "/" + name; }

} // namespace test_support
