/*
 * Renders a FontStore as GFX header text: a bitmap array, a glyph table with one entry for each
 * code from first to last, and the GFXfont statement, all named from cIdentifier(font.name).
 * gfxHeaderText builds the whole string in memory, and writeGfxHeaderFile writes it atomically,
 * adding a warning when the bitmap data passes the 16-bit offset range. The offsets in the table
 * are running sums of the same clamped per-glyph byte counts that fill the array, so entries and
 * bytes stay in step.
 */
#include "font-editor/model/gfx_header_writer.h"

#include <algorithm>
#include <vector>

#include "common/file_io.h"

namespace font_editor::model {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Two uppercase digits of the low 8 bits: 0x4A gives "4A", and higher bits are dropped.
std::string hexByte(unsigned value) {
    return {kHexDigits[(value >> 4) & 0xF], kHexDigits[value & 0xF]};
}

// The last entry ends with "}};", which closes the array too.
std::string glyphEntry(int offset, const GlyphRecord& g, bool isLast) {
    return "    {" + std::to_string(offset) + ", " + std::to_string(g.width) + ", " +
           std::to_string(g.height) + ", " + std::to_string(g.xAdvance) + ", " +
           std::to_string(g.xOffset) + ", " + std::to_string(g.yOffset) + (isLast ? "}};" : "},");
}

// The character between the quotes; control codes would break the line or the
// text, so they are shown in caret notation ("^J" for a line feed).
std::string commentCharacter(int code) {
    // A line feed (0x0A) plus 0x40 is 'J', giving "^J".
    if (code < 0x20)
        return {'^', static_cast<char>(code + 0x40)};
    return std::string(1, static_cast<char>(code));
}

} // namespace

// A name the dialogs accept may hold spaces or other characters C refuses ("DejaVu
// Sans"), which would make a header that does not compile.
std::string cIdentifier(const std::string& name) {
    // Each byte is mapped on its own, so "DejaVu Sans" becomes "DejaVu_Sans" and a two-byte UTF-8
    // letter becomes "__".
    std::string id;
    for (char ch : name) {
        const bool word = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
        id += word ? ch : '_';
    }
    // "9pt" becomes "_9pt", and an empty name becomes "_".
    if (id.empty() || (id[0] >= '0' && id[0] <= '9'))
        id.insert(id.begin(), '_');
    return id;
}

std::string gfxHeaderText(const FontStore& store) {
    const TGFXfont& font = store.font;
    const std::string name = cIdentifier(font.name);
    std::vector<std::uint8_t> bitmap;
    for (int c = font.first; c <= font.last; ++c) {
        const GlyphRecord& g = store.glyphs[static_cast<std::size_t>(c)];
        // Clamping to kGlyphBitsSize keeps the copy inside g.bits.
        const int count = std::min(byteCount(g.width, g.height), kGlyphBitsSize);
        bitmap.insert(bitmap.end(), g.bits.begin(), g.bits.begin() + count);
    }
    const std::size_t n = bitmap.size();

    std::string out;
    out.reserve(n * 6 + 256 * 48 + 512);
    out += "const uint8_t " + name + "Bitmaps[] PROGMEM = {\n";
    if (n == 0) {
        // No pixels at all: one zero byte keeps the array valid C and readable.
        out += "    0x00};\n";
    }
    // Twelve bytes to a line, each line indented by three spaces plus the space before every "0x".
    // The last byte closes the array with "};".
    for (std::size_t i = 0; i < n; ++i) {
        if (i % 12 == 0)
            out += "   ";
        out += " 0x" + hexByte(bitmap[i]);
        if (i + 1 == n)
            out += "};\n";
        else if (i % 12 == 11)
            out += ",\n";
        else
            out += ",";
    }
    out += "\n";

    out += "const GFXglyph " + name + "Glyphs[] PROGMEM = {\n";
    // The widest entry is measured with offset 0, so real entries with longer offsets can be
    // wider. The check at 436 then skips the padding instead of letting the subtraction wrap.
    std::size_t widest = 0;
    for (int c = font.first; c <= font.last; ++c)
        widest = std::max(widest, glyphEntry(0, store.glyphs[static_cast<std::size_t>(c)], c == font.last).size());
    int offset = 0;
    for (int c = font.first; c <= font.last; ++c) {
        const GlyphRecord& g = store.glyphs[static_cast<std::size_t>(c)];
        const std::string entry = glyphEntry(offset, g, c == font.last);
        out += entry;
        if (widest + 3 > entry.size())
            out.append(widest + 3 - entry.size(), ' ');
        out += "// 0x" + hexByte(static_cast<unsigned>(c)) + " '" + commentCharacter(c) + "'\n";
        // The same clamped count used to build the array, so each offset points at its glyph's
        // first byte.
        offset += std::min(byteCount(g.width, g.height), kGlyphBitsSize);
    }
    // With last < first, no entry wrote the closing "}};".
    if (font.last < font.first)
        out += "};\n"; // no glyph: the array must still close for the file to read back
    out += "\n";

    out += "const GFXfont " + name + " PROGMEM = {(uint8_t *)" + name + "Bitmaps,\n";
    // The field order (two pointers, first, last, yAdvance) is the one readFontStatement reads
    // back.
    out += "\t\t(GFXglyph *)" + name + "Glyphs, 0x" + hexByte(font.first) + ", 0x" +
           hexByte(font.last) + ", " + std::to_string(font.yAdvance) + "};\n";
    out += "\n";
    // For codes 0x20..0x7E this is (95 + 2) * 7 = 679 plus the bitmap bytes.
    out += "// Approx. " + std::to_string((font.last - font.first + 2) * 7 + static_cast<int>(n)) + " bytes\n";
    return out;
}

WriteResult writeGfxHeaderFile(const FontStore& store, const std::filesystem::path& file, common::FileSync sync) {
    WriteResult result;
    result.error = common::writeFileAtomically(file, gfxHeaderText(store), sync);
    const int bytes = store.bitmapBytes();
    // The warning is only added when the file was written, and the file is kept even when the
    // warning applies.
    if (result.ok() && bytes > kMaxDeviceBitmapBytes) {
        result.warning = "\"" + file.string() + "\" holds " + std::to_string(bytes) +
                         " bitmap bytes. The GFX glyph table stores bitmap offsets in 16 bits, so glyphs "
                         "whose data starts past byte 65535 will show wrong on the device.";
    }
    return result;
}

} // namespace font_editor::model
