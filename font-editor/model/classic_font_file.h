#pragma once
// The classic fixed font file (256 characters of 5 column bytes) and the code
// symbols drawn from the classic font table.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_io.h"
#include "font-editor/model/classic_font_table.h"
#include "font-editor/model/font_store.h"
#include "font-editor/model/language_texts.h"
#include "font-editor/model/read_result.h"

namespace font_editor::model {

// Reads every "0x" value after the "PROGMEM = {" line into `table` from index 0.
// Only on success is `table` changed: its first values replaced, the rest kept.
ReadResult readClassicTable(std::string_view text, ClassicTable& table, const LanguageTexts& texts);
ReadResult readClassicFile(const std::filesystem::path& file, ClassicTable& table,
                           const LanguageTexts& texts);

// The classic font table for code symbols: the built-in one, replaced by `file`
// (a glcdfont.c shipped with the program) when that file exists and reads without error.
ClassicTable classicFontTableAtStart(const std::optional<std::filesystem::path>& file);

// The classic file text, every line ended by one line feed.
std::string classicFileText(const ClassicTable& table);
WriteResult writeClassicFile(const ClassicTable& table, const std::filesystem::path& file,
                             common::FileSync sync = common::FileSync::ToDisk);

// Builds a classic font of 256 glyphs of 5 x 8 from the store's classic file table.
// `fileName` is the file's name with its extension and without its folder.
void openClassicFont(FontStore& store, const std::string& fileName);

// Converts glyphs 0..255 into the store's classic file table by their top-left 5 x 8 blocks.
void convertClassicFont(FontStore& store);

// A small 32-bit image for code symbols; colours are kept as given.
struct PlainImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    PlainImage() = default;
    PlainImage(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}
    std::uint32_t pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    void setPixel(int x, int y, std::uint32_t colour) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[static_cast<std::size_t>(y * width + x)] = colour;
    }
};

// Draws the dots of `code` at double size: a 2 x 2 square per dot from (ox, oy).
void drawCodeSymbol(PlainImage& image, const ClassicTable& table, std::uint8_t code, int ox, int oy,
                    std::uint32_t ink);

// Fills `image` (normally 16 x 22) with paper and draws the symbol at (3, 3) in ink.
void drawCodeSymbolBox(PlainImage& image, const ClassicTable& table, std::uint8_t code,
                       std::uint32_t ink, std::uint32_t paper);

} // namespace font_editor::model
