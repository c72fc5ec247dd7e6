/*
 * Converts a font store to BDF text and back. bdfText writes a header whose bounding box and
 * ascent and descent come from the union of all ink, then one STARTCHAR block per code from first
 * to last, turning each glyph's unpadded row-after-row bits into byte-padded hex rows. readBdf
 * parses line by line through three states (before STARTFONT, font level, inside a character),
 * builds the result in a separate store and copies it into the caller's store only when the whole
 * text has been read. Glyph records measure y downward from the baseline to the glyph's top, so
 * both directions negate BDF's upward y.
 */
#include "font-editor/model/bdf_font.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <vector>

#include "font-editor/model/gfx_header_writer.h"

namespace font_editor::model {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A glyph counts as inked only when both sides are nonzero; a zero-width box with rows still has
// no ink.
bool hasInk(const GlyphRecord& g) {
    return g.width > 0 && g.height > 0;
}

// The words of a line, split at blanks.
std::vector<std::string_view> wordsOf(std::string_view line) {
    // Blanks are spaces and tabs only; runs of them yield no empty words, so a blank line gives
    // none.
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
        if (end > at)
            words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

std::optional<int> integer(std::string_view word) {
    int value = 0;
    const char* end = word.data() + word.size();
    // from_chars takes a leading minus but not a plus, so a plus is skipped here; any trailing
    // character fails the whole word, e.g. 12px.
    const auto [ptr, ec] = std::from_chars(word.data() + (word.starts_with('+') ? 1 : 0), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A property's value: a number, or a quoted string with "" for a quote.
std::string propertyText(std::string_view rest) {
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    if (rest.empty() || rest.front() != '"')
        return std::string(rest);
    // Inside quotes a doubled quote stands for one; the first single quote ends the value and
    // whatever follows is dropped, while a missing closing quote keeps the rest of the line.
    std::string out;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] == '"') {
            if (i + 1 < rest.size() && rest[i + 1] == '"') {
                out += '"';
                ++i;
                continue;
            }
            break;
        }
        out += rest[i];
    }
    return out;
}

} // namespace

bool isBdfFileName(const std::filesystem::path& file) {
    return lower(file.extension().string()) == ".bdf";
}

std::string bdfText(const FontStore& store) {
    const TGFXfont& font = store.font;
    // The bounding box of all ink, in BDF's upward rows.
    int left = 0, bottom = 0, right = 0, top = 0;
    bool any = false;
    int count = 0;
    // Every code first..last is counted, inked or not, because each one gets a STARTCHAR block
    // below.
    for (int c = font.first; c <= font.last; ++c) {
        const GlyphRecord& g = store.glyphs[static_cast<std::size_t>(c)];
        ++count;
        if (!hasInk(g))
            continue;
        const int gx0 = g.xOffset, gx1 = g.xOffset + g.width;
        // yOffset points down from the baseline to the glyph's top, so BDF's upward rows are its
        // negation; e.g. yOffset -14 and height 15 span -1 to 14.
        const int gy0 = -(g.yOffset + g.height), gy1 = -g.yOffset;
        if (!any) {
            left = gx0, right = gx1, bottom = gy0, top = gy1;
            any = true;
        }
        left = std::min(left, gx0);
        right = std::max(right, gx1);
        bottom = std::min(bottom, gy0);
        top = std::max(top, gy1);
    }
    // With no ink at all the box stays 0 0 0 0 and pixelSize falls to 1.
    const int ascent = std::max(top, 0);
    const int descent = std::max(-bottom, 0);
    const int pixelSize = std::max(1, ascent + descent);
    const std::string name = cIdentifier(font.name);

    std::string out;
    out += "STARTFONT 2.1\n";
    out += "FONT " + name + "\n";
    out += "SIZE " + std::to_string(pixelSize) + " 72 72\n";
    out += "FONTBOUNDINGBOX " + std::to_string(right - left) + " " + std::to_string(top - bottom) + " " +
           std::to_string(left) + " " + std::to_string(bottom) + "\n";
    // The count must match the six property lines that follow.
    out += "STARTPROPERTIES 6\n";
    out += "FAMILY_NAME \"" + name + "\"\n";
    out += "PIXEL_SIZE " + std::to_string(pixelSize) + "\n";
    out += "FONT_ASCENT " + std::to_string(ascent) + "\n";
    out += "FONT_DESCENT " + std::to_string(descent) + "\n";
    out += "DEFAULT_CHAR " + std::to_string(font.first) + "\n";
    // readBdf reads this back and prefers it over ascent plus descent as the line height.
    out += "GFX_Y_ADVANCE " + std::to_string(font.yAdvance) + "\n";
    out += "ENDPROPERTIES\n";
    out += "CHARS " + std::to_string(count) + "\n";
    for (int c = font.first; c <= font.last; ++c) {
        const GlyphRecord& g = store.glyphs[static_cast<std::size_t>(c)];
        const int w = g.width;
        const int h = g.height;
        // Code names are C followed by two uppercase hex digits, e.g. 65 gives C41.
        char code[8];
        code[0] = 'C';
        code[1] = kHexDigits[(c >> 4) & 0xF];
        code[2] = kHexDigits[c & 0xF];
        code[3] = '\0';
        out += std::string("STARTCHAR ") + code + "\n";
        out += "ENCODING " + std::to_string(c) + "\n";
        // Scaled per 1000 of pixelSize with integer division, e.g. advance 8 at size 16 gives 500.
        out += "SWIDTH " + std::to_string(g.xAdvance * 1000 / pixelSize) + " 0\n";
        out += "DWIDTH " + std::to_string(g.xAdvance) + " 0\n";
        out += "BBX " + std::to_string(w) + " " + std::to_string(h) + " " +
               std::to_string(g.xOffset) + " " + std::to_string(-(g.yOffset + h)) + "\n";
        out += "BITMAP\n";
        // A box without width still has its rows, so that its height reads back.
        const int rowBytes = std::max(1, (w + 7) / 8);
        for (int y = 0; y < h; ++y) {
            std::string row(static_cast<std::size_t>(rowBytes) * 2, '0');
            for (int x = 0; x < w; ++x) {
                // Glyph bits run on across rows without padding, so pixel (x, y) is bit y * w + x;
                // each set pixel sets bit 8 >> (x % 4) of hex digit x / 4, e.g. x 5 sets 4 in
                // digit 1.
                const int bit = y * w + x;
                if (g.bits[static_cast<std::size_t>(bit / 8)] & (0x80u >> (bit % 8))) {
                    const std::size_t digit = static_cast<std::size_t>(x / 4);
                    row[digit] = kHexDigits[hexValue(row[digit]) | (8 >> (x % 4))];
                }
            }
            out += row + "\n";
        }
        out += "ENDCHAR\n";
    }
    out += "ENDFONT\n";
    return out;
}

// Only the error text is filled in; the rest of the result keeps its defaults.
WriteResult writeBdfFile(const FontStore& store, const std::filesystem::path& file, common::FileSync sync) {
    WriteResult result;
    result.error = common::writeFileAtomically(file, bdfText(store), sync);
    return result;
}

ReadResult readBdf(FontStore& store, std::string_view text) {
    // Everything goes to a store of its own first: a failed read changes nothing.
    auto read = std::make_unique<FontStore>();
    read->glyphs.fill(GlyphRecord{});
    std::string fontName, familyName;
    // Font-level values seen so far; which of them sets the line height is decided after the loop.
    std::optional<int> yAdvance, fontAscent, fontDescent, pixelSize, boxHeight;
    // Bounds of the kept codes; 256 and -1 mean none yet, which the check after the loop turns
    // into a failure.
    int lowest = 256, highest = -1;
    int lineNumber = 0;
    bool started = false;

    // The character being read.
    bool inChar = false;
    std::optional<int> encoding, advance;
    std::optional<std::vector<int>> box;
    std::string charName;

    auto failAt = [&](const std::string& reason) {
        return ReadResult::failure("line " + std::to_string(lineNumber) + ": " + reason);
    };

    std::size_t at = 0;
    // Hands out the next line, ended by LF or CRLF, and counts it for error messages; a last line
    // without a newline is still returned.
    auto nextLine = [&](std::string_view& line) {
        if (at >= text.size())
            return false;
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        at = end + 1;
        ++lineNumber;
        return true;
    };

    std::string_view line;
    bool ended = false;
    while (!ended && nextLine(line)) {
        const std::vector<std::string_view> words = wordsOf(line);
        if (words.empty())
            continue;
        const std::string_view key = words[0];
        // The first nonblank line must start with STARTFONT; blank lines before it are skipped.
        if (!started) {
            if (key != "STARTFONT")
                return failAt("not a BDF font (it must begin with STARTFONT)");
            started = true;
            continue;
        }
        // Requires at least `count` integers after the key; extra words are ignored.
        auto numbers = [&](std::size_t count) -> std::optional<std::vector<int>> {
            if (words.size() < count + 1)
                return std::nullopt;
            std::vector<int> values;
            for (std::size_t k = 1; k <= count; ++k) {
                const auto value = integer(words[k]);
                if (!value)
                    return std::nullopt;
                values.push_back(*value);
            }
            return values;
        };
        if (key == "ENDFONT") {
            ended = true;
        } else if (key == "COMMENT") {
            // COMMENT is tested before the font-level and character branches, so it is skipped in
            // both; any other unknown keyword is ignored silently.
            continue;
        } else if (!inChar) {
            // The text after the keyword, for values that may hold blanks or quotes; the keyword
            // is the line's first word, so find lands on it.
            const std::string_view rest = line.substr(std::min(line.size(), line.find(key) + key.size()));
            if (key == "FONT") {
                fontName = propertyText(rest);
            } else if (key == "FAMILY_NAME") {
                familyName = propertyText(rest);
            } else if (key == "GFX_Y_ADVANCE" || key == "FONT_ASCENT" || key == "FONT_DESCENT" ||
                       key == "PIXEL_SIZE") {
                const auto value = numbers(1);
                if (!value)
                    return failAt(std::string(key) + " needs a whole number");
                const int v = (*value)[0];
                if (key == "GFX_Y_ADVANCE")
                    yAdvance = v;
                else if (key == "FONT_ASCENT")
                    fontAscent = v;
                else if (key == "FONT_DESCENT")
                    fontDescent = v;
                else
                    pixelSize = v;
            } else if (key == "FONTBOUNDINGBOX") {
                const auto value = numbers(4);
                if (!value)
                    return failAt("FONTBOUNDINGBOX needs four whole numbers");
                // Only the box height is kept: it is the last fallback for the line height.
                boxHeight = (*value)[1];
            } else if (key == "STARTCHAR") {
                // Each character starts with no ENCODING, DWIDTH or BBX, so nothing carries over
                // from the one before.
                inChar = true;
                encoding.reset();
                advance.reset();
                box.reset();
                charName = words.size() > 1 ? std::string(words[1]) : std::string();
            }
        } else {
            const std::string which = "character \"" + charName + "\": ";
            if (key == "ENCODING") {
                const auto value = numbers(1);
                if (!value)
                    return failAt(which + "ENCODING needs a whole number");
                encoding = (*value)[0];
            } else if (key == "DWIDTH") {
                const auto value = numbers(1);
                if (!value)
                    return failAt(which + "DWIDTH needs a whole number");
                advance = (*value)[0];
            } else if (key == "BBX") {
                box = numbers(4);
                if (!box)
                    return failAt(which + "BBX needs four whole numbers");
            } else if (key == "ENDCHAR") {
                // A BITMAP block consumes its own ENDCHAR, so an ENDCHAR seen here means the
                // character had no BITMAP.
                return failAt(which + "ENDCHAR without BITMAP");
            } else if (key == "BITMAP") {
                if (!encoding)
                    return failAt(which + "no ENCODING before BITMAP");
                if (!box)
                    return failAt(which + "no BBX before BITMAP");
                const int w = (*box)[0], h = (*box)[1];
                // Codes outside 0..255 are parsed but not kept, and the size checks apply only to
                // kept ones.
                const bool kept = *encoding >= 0 && *encoding <= 255;
                if (kept && (w < 0 || h < 0 || w > kMaxGlyphSide || h > kMaxGlyphSide))
                    return failAt(which + std::to_string(w) + " x " + std::to_string(h) +
                                  " pixels is larger than a glyph may be (100 x 100)");
                // Without DWIDTH the advance defaults to the box width.
                const int xAdvance = advance.value_or(w);
                if (kept && (xAdvance < 0 || xAdvance > 255))
                    return failAt(which + "DWIDTH " + std::to_string(xAdvance) + " is outside 0..255");
                GlyphRecord glyph;
                // The rows; a character left out is read past all the same.
                int row = 0;
                std::string_view bits;
                // Reads the bitmap rows itself, up to ENDCHAR, so the outer loop never sees them.
                while (nextLine(bits)) {
                    const std::vector<std::string_view> bitWords = wordsOf(bits);
                    if (!bitWords.empty() && bitWords[0] == "ENDCHAR")
                        break;
                    if (!kept)
                        continue;
                    if (row >= h)
                        return failAt(which + "more bitmap rows than BBX says (" + std::to_string(h) + ")");
                    const std::string_view hex = bitWords.empty() ? std::string_view() : bitWords[0];
                    // Each hex digit gives four pixels and only the first w pixels are read;
                    // digits past the width are ignored.
                    if (static_cast<int>(hex.size()) * 4 < w)
                        return failAt(which + "a bitmap row shorter than the box is wide");
                    for (int x = 0; x < w; ++x) {
                        const int nibble = hexValue(hex[static_cast<std::size_t>(x / 4)]);
                        if (nibble < 0)
                            return failAt(which + "\"" + std::string(hex) + "\" is not hexadecimal");
                        if (nibble & (8 >> (x % 4))) {
                            const int bit = row * w + x;
                            glyph.bits[static_cast<std::size_t>(bit / 8)] |=
                                static_cast<std::uint8_t>(0x80u >> (bit % 8));
                        }
                    }
                    ++row;
                }
                // Also reached when the text ends before ENDCHAR; with all h rows read, the glyph
                // is then kept.
                if (kept && row < h)
                    return failAt(which + "the bitmap ends after " + std::to_string(row) + " of " +
                                  std::to_string(h) + " rows");
                inChar = false;
                if (!kept)
                    continue;
                glyph.width = static_cast<std::uint8_t>(w);
                glyph.height = static_cast<std::uint8_t>(h);
                glyph.xAdvance = static_cast<std::uint8_t>(xAdvance);
                // BBX's y is the box's bottom, upward from the baseline; e.g. BBX 6 9 0 -2 gives
                // yOffset -(-2 + 9) = -7, seven rows above the baseline.
                glyph.xOffset = (*box)[2];
                glyph.yOffset = -((*box)[3] + h);
                // A repeated encoding overwrites the earlier glyph.
                read->glyphs[static_cast<std::size_t>(*encoding)] = glyph;
                lowest = std::min(lowest, *encoding);
                highest = std::max(highest, *encoding);
            }
        }
    }
    if (!started)
        return ReadResult::failure("not a BDF font (it is empty)");
    if (inChar)
        return failAt("the file ends inside character \"" + charName + "\"");
    if (highest < 0)
        return ReadResult::failure("the font has no character with a code 0..255");

    read->font.first = static_cast<std::uint8_t>(lowest);
    read->font.last = static_cast<std::uint8_t>(highest);
    // Line height: GFX_Y_ADVANCE if given, else FONT_ASCENT + FONT_DESCENT when both are, else the
    // bounding box height, else 0; clamped to 0..255.
    int lineHeight = boxHeight.value_or(0);
    if (fontAscent && fontDescent)
        lineHeight = *fontAscent + *fontDescent;
    if (yAdvance)
        lineHeight = *yAdvance;
    read->font.yAdvance = static_cast<std::uint8_t>(std::clamp(lineHeight, 0, 255));
    // As the header reader does: the highest ink above and the lowest below the baseline.
    int ascent = 0, descent = 0;
    // Glyphs with no rows are skipped; e.g. yOffset -7 and height 9 give ascent 7 and descent 2.
    for (int c = lowest; c <= highest; ++c) {
        const GlyphRecord& g = read->glyphs[static_cast<std::size_t>(c)];
        if (g.height == 0)
            continue;
        ascent = std::max(ascent, -g.yOffset);
        descent = std::max(descent, g.height + g.yOffset);
    }
    read->ascent = ascent;
    read->descent = descent;
    // An XLFD name: -foundry-family-weight-slant-width-style-pixels-...
    if (familyName.empty() && fontName.starts_with('-')) {
        std::vector<std::string> fields;
        std::size_t start = 1;
        // Splits after the leading dash; e.g. -foo-mono-medium-r-normal--13 yields foo, mono,
        // medium, r, normal, an empty field and 13, so the family is mono and the size 13 unless
        // PIXEL_SIZE was given.
        for (std::size_t dash; (dash = fontName.find('-', start)) != std::string::npos; start = dash + 1)
            fields.push_back(fontName.substr(start, dash - start));
        fields.push_back(fontName.substr(start));
        if (fields.size() >= 7) {
            familyName = fields[1];
            if (const auto pixels = integer(fields[6]); pixels && !pixelSize)
                pixelSize = *pixels;
        }
    }
    std::string name = !familyName.empty() ? familyName : fontName;
    // The pixel size is appended only when it adds something, e.g. family mono at size 13 gives
    // mono13; a name equal to the font name is left as it is.
    if (!familyName.empty() && pixelSize && *pixelSize > 0 && familyName != fontName)
        name += std::to_string(*pixelSize);
    read->font.name = cIdentifier(name.empty() ? std::string("BDF") : name);
    read->currentGlyph = read->font.first;
    read->kind = FontKind::Header;

    // Only these fields are copied; anything else in the store keeps its value.
    store.font = read->font;
    store.glyphs = read->glyphs;
    store.ascent = read->ascent;
    store.descent = read->descent;
    store.currentGlyph = read->currentGlyph;
    store.kind = read->kind;
    return ReadResult::success();
}

ReadResult readBdfFile(FontStore& store, const std::filesystem::path& file) {
    std::string bytes;
    // readFile reports failure as nonempty text.
    if (std::string error = common::readFile(file, bytes); !error.empty())
        return ReadResult::failure(error);
    return readBdf(store, bytes);
}

} // namespace font_editor::model
