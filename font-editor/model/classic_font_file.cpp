/*
 * Moves the classic fixed font between its C source text, a 1280-byte table and the store's
 * glyphs, and draws code symbols from that table. Text is parsed into a copy of the table, which
 * is copied back only when every value reads, and classicFileText writes the opposite way.
 * openClassicFont turns the store's classicFileTable into 256 glyphs of 5 x 8 by drawing each on
 * the work canvas and packing it. convertClassicFont rebuilds that table from the glyphs, so the
 * table must be read before opening and converted before writing. Each character takes five bytes
 * from index 5 * code, one byte a column.
 */
#include "font-editor/model/classic_font_file.h"

#include <algorithm>

#include "common/file_io.h"
#include "common/ini_document.h"
#include "font-editor/model/number_text.h"

namespace font_editor::model {
namespace {

// Indexed by a nibble: 0x3E is written as kHexDigits[3] then kHexDigits[14], giving "3E".
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr int kColumns = 5;
constexpr int kRows = 8;

} // namespace

ReadResult readClassicTable(std::string_view text, ClassicTable& table, const LanguageTexts& texts) {
    const auto lines = common::splitLines(text);
    std::size_t start = 0;
    while (start < lines.size() && lines[start].find("PROGMEM = {") == std::string_view::npos)
        ++start;
    // Fails both when no line holds the marker (start equals the line count) and when the marker
    // is on the last line, leaving nothing to read.
    if (start + 1 >= lines.size())
        return ReadResult::failure(texts.error(2) + " PROGMEM " + texts.error(3));

    // Works on a copy so that a failure part way leaves `table` untouched; codes the text does not
    // reach keep their earlier values.
    ClassicTable read = table;
    std::size_t index = 0;
    for (std::size_t i = start + 1; i < lines.size(); ++i) {
        std::string_view rest = lines[i];
        while (rest.size() > 4) {
            const std::size_t hex = rest.find("0x");
            if (hex == std::string_view::npos)
                break;
            auto value = strictToInt(rest.substr(hex, 4));
            if (!value) {
                // The message gives the 1-based line number and the text still unread on that
                // line.
                return ReadResult::failure(texts.error(0) + " " + texts.error(1) + " " +
                                           std::to_string(i + 1) + "\n\r\"" + std::string(rest) + "\"");
            }
            // Values past the 1280th are counted but dropped, without an error.
            if (index < read.size())
                read[index] = static_cast<std::uint8_t>(*value);
            ++index;
            // Each value is the four characters from "0x", and five are then dropped (value and
            // comma): for " 0x00, 0x3E," the first pass reads "0x00" and leaves " 0x3E,", and the
            // second reads "0x3E" and leaves nothing.
            rest.remove_prefix(std::min(rest.size(), hex + 5));
        }
    }
    table = read;
    return ReadResult::success();
}

ReadResult readClassicFile(const std::filesystem::path& file, ClassicTable& table,
                           const LanguageTexts& texts) {
    std::string bytes;
    if (std::string error = common::readFile(file, bytes); !error.empty())
        return ReadResult::failure(error);
    return readClassicTable(bytes, table, texts);
}

ClassicTable classicFontTableAtStart(const std::optional<std::filesystem::path>& file) {
    ClassicTable table = builtinClassicFontTable();
    if (file) // a damaged file is passed over in silence: the built-in table serves
        (void)readClassicFile(*file, table, LanguageTexts{});
    return table;
}

std::string classicFileText(const ClassicTable& table) {
    std::string out =
        "#ifndef FONT5X7_H\n"
        "#define FONT5X7_H\n"
        "\n"
        "#ifdef __AVR__\n"
        " #include <avr/io.h>\n"
        " #include <avr/pgmspace.h>\n"
        "#elif defined(ESP8266)\n"
        " #include <pgmspace.h>\n"
        "#else\n"
        " #define PROGMEM\n"
        "#endif\n"
        "\n"
        "// Standard ASCII 5x7 font\n"
        "\n"
        "static const unsigned char font[] PROGMEM = {\n";
    // Ten values a line, a comma after all but the last and a line feed after every tenth, so 1280
    // values give 128 lines and the last value also ends its line before "};".
    for (std::size_t i = 0; i < table.size(); ++i) {
        out += " 0x";
        out += kHexDigits[table[i] >> 4];
        out += kHexDigits[table[i] & 0xF];
        if (i + 1 < table.size())
            out += ',';
        if (i % 10 == 9)
            out += '\n';
    }
    out += "};\n"
           "\n"
           "#endif // FONT5X7_H\n";
    return out;
}

WriteResult writeClassicFile(const ClassicTable& table, const std::filesystem::path& file, common::FileSync sync) {
    return {common::writeFileAtomically(file, classicFileText(table), sync), {}};
}

void openClassicFont(FontStore& store, const std::string& fileName) {
    // Fixed metrics: yOffset -7 with height 8 puts rows at -7..0, the top row seven above the
    // baseline and the bottom row on it.
    store.descent = 1;
    store.ascent = 7;
    store.font.name = fileName;
    store.font.first = 0;
    store.font.last = 255;
    store.font.yAdvance = 10;
    for (int c = 0; c < kGlyphCount; ++c) {
        const auto code = static_cast<std::uint8_t>(c);
        GlyphRecord& g = store.glyph(code);
        g.width = kColumns;
        g.height = kRows;
        g.xAdvance = kColumns;
        g.xOffset = 0;
        g.yOffset = -7;
        // The work canvas serves as scratch, cleared for each code; after the loop it holds glyph
        // 255.
        store.workCanvas.fillWithPaper();
        for (int x = 0; x < kColumns; ++x) {
            // Code c takes bytes 5c..5c+4, and bit y of a byte sets row y; for code 255 the last
            // index is 1279, the table's end.
            const std::uint8_t column = store.classicFileTable[static_cast<std::size_t>(kColumns * c + x)];
            for (int y = 0; y < kRows; ++y)
                if (column & (1u << y))
                    store.workCanvas.setPixel(x, y, kInk);
        }
        store.pack(code);
    }
    store.currentGlyph = 1;
    store.kind = FontKind::Classic;
}

void convertClassicFont(FontStore& store) {
    Canvas scratch;
    for (int c = 0; c < kGlyphCount; ++c) {
        // Clearing first matters: unpackInto writes only the glyph's own block, so outside a
        // smaller glyph the scratch reads as paper and gives 0 bits, not the previous glyph's
        // dots.
        scratch.fillWithPaper();
        store.unpackInto(static_cast<std::uint8_t>(c), scratch);
        // Only the top-left 5 x 8 block is kept; a wider or taller glyph loses the rest.
        for (int x = 0; x < kColumns; ++x) {
            std::uint8_t column = 0;
            for (int y = 0; y < kRows; ++y)
                if (scratch.isInk(x, y))
                    column = static_cast<std::uint8_t>(column | (1u << y));
            store.classicFileTable[static_cast<std::size_t>(kColumns * c + x)] = column;
        }
    }
}

void drawCodeSymbol(PlainImage& image, const ClassicTable& table, std::uint8_t code, int ox, int oy,
                    std::uint32_t ink) {
    for (int x = 0; x < kColumns; ++x) {
        const std::uint8_t column = table[static_cast<std::size_t>(kColumns * code + x)];
        for (int y = 0; y < kRows; ++y) {
            if (!(column & (1u << y)))
                continue;
            // A dot at (x, y) fills pixels 2x..2x+1 by 2y..2y+1 from the origin, so a symbol
            // covers 10 x 16 pixels; setPixel drops any outside the image.
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    image.setPixel(ox + 2 * x + dx, oy + 2 * y + dy, ink);
        }
    }
}

void drawCodeSymbolBox(PlainImage& image, const ClassicTable& table, std::uint8_t code,
                       std::uint32_t ink, std::uint32_t paper) {
    std::fill(image.pixels.begin(), image.pixels.end(), paper);
    // In a 16 x 22 image the 10 x 16 symbol at (3, 3) leaves a margin of 3 on every side.
    drawCodeSymbol(image, table, code, 3, 3, ink);
}

} // namespace font_editor::model
