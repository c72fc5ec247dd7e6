/*
 * Parses the text of a C header holding a GFX font (a byte array, a glyph table and one GFXfont
 * statement) and copies it into a FontStore only when every part reads and checks out.
 * HeaderReader splits the text into lines once, and read then runs four stages in a fixed order.
 * The font statement comes first because its name builds the "Glyphs[]" and "Bitmaps[]" markers
 * and its first code sets where glyph entries start. Each stage returns an error text or nullopt,
 * and the first error ends the read before commit, so a failed read never writes to the store.
 */
#include "font-editor/model/gfx_header_reader.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <tuple>
#include <vector>

#include "common/file_io.h"
#include "common/ini_document.h"
#include "font-editor/model/number_text.h"

namespace font_editor::model {
namespace {

using Lines = std::vector<std::string_view>;

constexpr auto npos = std::string_view::npos;

bool contains(std::string_view text, std::string_view what) { return text.find(what) != npos; }

// Trims spaces and control characters, tabs included.
std::string_view trimmed(std::string_view text) { return common::trimBlanks(text); }

// The first line containing `what` anywhere wins, even when it stands inside a comment.
std::optional<std::size_t> findLine(const Lines& lines, std::string_view what) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (contains(lines[i], what))
            return i;
    return std::nullopt;
}

// "<lead> <E1> <line>\n\r\"<quoted>\"", the shape of every conversion message.
std::string lineMessage(const std::string& lead, const LanguageTexts& texts, std::size_t lineIndex,
                        std::string_view quoted) {
    // lineIndex is zero-based and is shown one-based: index 4 prints "5". The pieces come from the
    // Error section, which is " " when no language file was loaded.
    return lead + " " + texts.error(1) + " " + std::to_string(lineIndex + 1) + "\n\r\"" +
           std::string(quoted) + "\"";
}

struct FontStatement {
    std::string name;
    std::uint8_t first = 0;
    std::uint8_t last = 0;
    std::uint8_t yAdvance = 0;
};

// Raw numbers of one glyph table entry, kept unchecked until checkRange. present tells a code that
// had an entry line from one that never got one, which stays all zero.
struct GlyphEntry {
    std::int32_t offset = 0, width = 0, height = 0, xAdvance = 0, xOffset = 0, yOffset = 0;
    std::size_t line = 0; // where the entry stands, for messages
    bool present = false;
};

class HeaderReader {
public:
    HeaderReader(std::string_view text, const LanguageTexts& texts)
        : m_lines(common::splitLines(text)), m_texts(texts) {}

    // Order matters: readGlyphs and readBitmaps need m_font.name and m_font.first, and checkRange
    // needs both the entries and the bytes.
    ReadResult read(FontStore& store) {
        if (auto failure = readFontStatement())
            return ReadResult::failure(*failure);
        if (auto failure = readGlyphs())
            return ReadResult::failure(*failure);
        if (auto failure = readBitmaps())
            return ReadResult::failure(*failure);
        if (auto failure = checkRange())
            return ReadResult::failure(*failure);
        commit(store);
        return ReadResult::success();
    }

private:
    // True for the final line or past it. It refuses a marker or closing line with nothing after
    // it: with 10 lines, index 9 counts as last.
    bool isLastLine(std::size_t i) const { return i + 1 >= m_lines.size(); }

    std::string notFound(std::string_view what) const {
        return m_texts.error(2) + " " + std::string(what) + " " + m_texts.error(3);
    }

    // Joins the trimmed lines from the GFXfont line until the joined text holds "};", so a
    // statement split over several lines parses as one string. end is the closing line, or the
    // last line when "};" never comes.
    std::optional<std::string> readFontStatement() {
        auto start = findLine(m_lines, "GFXfont");
        if (!start || isLastLine(*start))
            return notFound("GFXfont");

        std::string statement;
        std::size_t end = *start;
        for (std::size_t i = *start; i < m_lines.size(); ++i) {
            end = i;
            statement += trimmed(m_lines[i]);
            if (contains(statement, "};"))
                break;
        }

        std::string_view rest = statement;
        // 7 is the length of "GFXfont". The find cannot miss, because the starting line contains
        // it and trimming only cuts the ends.
        const std::size_t nameStart = rest.find("GFXfont") + 7;
        std::size_t nameEnd = rest.find("PROGMEM", nameStart);
        if (nameEnd == npos) // plain C without the attribute: the name runs to "="
            nameEnd = rest.find('=', nameStart);
        if (nameEnd == npos)
            nameEnd = rest.size();
        // For "const GFXfont Mono PROGMEM = {(uint8_t *)MonoBitmaps," the name is "Mono".
        m_font.name = trimmed(rest.substr(nameStart, nameEnd - nameStart));

        auto failed = [&](std::string_view text) {
            return lineMessage(m_texts.error(4), m_texts, end, text);
        };
        // The fields after the two pointers: first, last, then yAdvance up to the brace.
        // Codes are read whole, in any base, so 0x0020 or 32 is not cut to another code.
        const std::size_t open = rest.find('{', nameEnd);
        // Cuts four comma-ended fields after the brace: two pointer casts, then first and last.
        // After the loop, fields holds the rest, which is yAdvance and the closing brace. A
        // missing comma leaves that field and the later ones empty, and paddedToInt refuses an
        // empty text.
        std::string_view fields = open == npos ? std::string_view{} : rest.substr(open + 1);
        std::array<std::string_view, 4> field{};
        for (auto& f : field) {
            const std::size_t comma = fields.find(',');
            f = comma == npos ? std::string_view{} : fields.substr(0, comma);
            fields.remove_prefix(comma == npos ? fields.size() : comma + 1);
        }
        for (auto [code, text, what] : {std::tuple{&m_font.first, field[2], "first"},
                                        std::tuple{&m_font.last, field[3], "last"}}) {
            const std::string_view digits = trimmed(text);
            auto value = paddedToInt(digits);
            if (!value)
                return failed(digits);
            // A code such as 0x120 reads as 288 and is refused here rather than being stored as
            // 0x20.
            if (*value < 0 || *value > 0xFF)
                return "Line " + std::to_string(end + 1) + ": the " + what + " code " + std::string(digits) +
                       " is outside 0x00 to 0xFF, the codes a font can hold";
            *code = static_cast<std::uint8_t>(*value);
        }
        // yAdvance is the text between the last comma and the '}'; without a brace it is empty and
        // fails.
        const std::size_t brace = fields.find('}');
        const std::string_view height = brace == npos ? std::string_view{} : fields.substr(0, brace);
        auto value = paddedToInt(height);
        if (!value)
            return failed(height);
        m_font.yAdvance = static_cast<std::uint8_t>(*value);
        return std::nullopt;
    }

    // Reads the entry of one line into the table; returns a message on failure.
    std::optional<std::string> readEntry(std::string_view line, std::size_t lineIndex) {
        // Callers pass only text holding '{'. Without a '}', the fields run to the end of the
        // line.
        const std::size_t open = line.find('{');
        const std::size_t close = line.find('}', open);
        std::string fields(close == npos ? line.substr(open + 1)
                                         : line.substr(open + 1, close - open - 1));
        // The added comma ends the sixth number, so "{0, 5, 7, 6, 0, -6}" splits into six pieces.
        // Fewer than six numbers leave an empty piece, which fails; anything after the sixth is
        // ignored.
        fields += ',';
        std::array<std::int32_t, 6> numbers{};
        std::string_view rest = fields;
        for (auto& number : numbers) {
            const std::size_t comma = rest.find(',');
            const std::string_view text = comma == npos ? std::string_view{} : rest.substr(0, comma);
            auto value = paddedToInt(text);
            if (!value)
                return lineMessage(m_texts.error(4), m_texts, lineIndex, text);
            number = *value;
            rest.remove_prefix(comma == npos ? rest.size() : comma + 1);
        }
        // Entries past code 255 (a tail of wide codes a preprocessor switch hides) are dropped.
        if (m_entryIndex < kGlyphCount) {
            m_entries[static_cast<std::size_t>(m_entryIndex)] = {numbers[0], numbers[1], numbers[2],
                                                                  numbers[3], numbers[4], numbers[5],
                                                                  lineIndex, true};
        }
        ++m_entryIndex;
        return std::nullopt;
    }

    std::optional<std::string> readGlyphs() {
        // For the font "Mono" the table is found on the first line containing "MonoGlyphs[]".
        const std::string marker = m_font.name + "Glyphs[]";
        auto start = findLine(m_lines, marker);
        if (!start || isLastLine(*start))
            return notFound("Glyphs");

        // Starting at the first code makes the table's first entry land on m_entries[first].
        m_entryIndex = m_font.first;
        std::optional<std::size_t> end;

        // Some headers put the first entry on the opening line: "Glyphs[] PROGMEM = {{0, ...},".
        std::string_view opening = m_lines[*start].substr(m_lines[*start].find(marker) + marker.size());
        if (const std::size_t brace = opening.find('{'); brace != npos) {
            std::string_view inside = opening.substr(brace + 1);
            if (contains(inside, "{")) {
                if (auto failure = readEntry(inside, *start))
                    return failure;
            }
            // The whole table on one line: the loop below is then skipped.
            if (contains(inside, "};"))
                end = *start;
        }

        // Lines without '{' (blank lines, comments, preprocessor lines) are skipped, but they can
        // still close the table.
        for (std::size_t i = *start + 1; !end && i < m_lines.size(); ++i) {
            const std::string_view line = m_lines[i];
            const bool closes = contains(line, "};");
            if (!contains(line, "{")) {
                if (closes)
                    end = i;
                continue;
            }
            if (auto failure = readEntry(line, i))
                return failure;
            if (closes)
                end = i;
        }
        // The closing line must not be the last one, since the font statement has to follow it.
        if (!end || isLastLine(*end))
            return m_texts.error(4) + " " + m_texts.error(5);
        return std::nullopt;
    }

    // Reads "0x.." bytes of one line until a "/" starts a comment; true when the
    // line was read to its end.
    std::optional<std::string> readBitmapBytes(std::string_view rest, std::size_t lineIndex) {
        // A byte needs at least four characters ("0x3F"), so a shorter remainder ends the line. A
        // '/' before the next "0x" marks a comment, and its text is not read as bytes.
        while (rest.size() > 4) {
            const std::size_t hex = rest.find("0x");
            const std::size_t slash = rest.find('/');
            if (hex == npos || (slash != npos && slash < hex))
                break;
            // Exactly four characters are converted: "0x3F" gives 63, while "0x3," fails and
            // reports the whole remaining line.
            auto value = strictToInt(rest.substr(hex, 4));
            if (!value)
                return lineMessage(m_texts.error(0), m_texts, lineIndex, rest);
            // Checked before each push, so m_bytes never grows past kMaxHeaderBitmapBytes.
            if (m_bytes.size() >= static_cast<std::size_t>(kMaxHeaderBitmapBytes)) {
                return "Line " + std::to_string(lineIndex + 1) + ": the bitmap array holds more than " +
                       std::to_string(kMaxHeaderBitmapBytes) +
                       " bytes, more than 256 glyphs of 100 x 100 pixels need.";
            }
            m_bytes.push_back(static_cast<std::uint8_t>(*value));
            // Steps over the four-character byte and the one separator after it. The min keeps the
            // step inside the view at the line's end.
            rest.remove_prefix(std::min(rest.size(), hex + 5));
        }
        return std::nullopt;
    }

    std::optional<std::string> readBitmaps() {
        const std::string marker = m_font.name + "Bitmaps[]";
        auto start = findLine(m_lines, marker);
        if (!start || isLastLine(*start))
            return notFound("Bitmaps");

        std::optional<std::size_t> end;
        std::string_view opening = m_lines[*start].substr(m_lines[*start].find(marker) + marker.size());
        if (const std::size_t brace = opening.find('{'); brace != npos) {
            // Bytes that follow the brace on the marker line belong to the array as well.
            if (auto failure = readBitmapBytes(opening.substr(brace + 1), *start))
                return failure;
            if (contains(opening.substr(brace), "};"))
                end = *start;
        }
        for (std::size_t i = *start + 1; !end && i < m_lines.size(); ++i) {
            // The closing line is scanned for bytes before end is set, so bytes in front of "};"
            // are kept.
            if (auto failure = readBitmapBytes(m_lines[i], i))
                return failure;
            if (contains(m_lines[i], "};"))
                end = i;
        }
        // As for the glyph table, the font statement must still follow the closing line.
        if (!end || isLastLine(*end))
            return m_texts.error(4) + " " + m_texts.error(6);
        return std::nullopt;
    }

    // Refuses what would not fit a glyph record or points past the bitmap bytes.
    std::optional<std::string> checkRange() const {
        // Only codes first..last are checked, which is exactly what commit copies. When last <
        // first, nothing is checked.
        for (int c = m_font.first; c <= m_font.last; ++c) {
            const GlyphEntry& e = m_entries[static_cast<std::size_t>(c)];
            if (!e.present)
                continue; // no entry line for this code: an empty glyph
            auto where = [&] {
                char code[8];
                std::snprintf(code, sizeof code, "0x%02X", c);
                return "Line " + std::to_string(e.line + 1) + ", glyph " + code + ": ";
            };
            if (e.width < 0 || e.height < 0 || e.width > kMaxGlyphSide || e.height > kMaxGlyphSide) {
                return where() + "the size " + std::to_string(e.width) + " x " + std::to_string(e.height) +
                       " is outside 0 to " + std::to_string(kMaxGlyphSide) + " pixels.";
            }
            // When count is zero or less, the offset is not used, so it is not checked either.
            const int count = byteCount(e.width, e.height);
            // The sum is formed in size_t after offset is known to be non-negative, so it cannot
            // wrap as int. With offset 10, a count of 8 and 16 bytes, 18 > 16 is refused.
            if (count > 0 && (e.offset < 0 || static_cast<std::size_t>(e.offset) + static_cast<std::size_t>(count) >
                                                   m_bytes.size())) {
                return where() + "its bitmap offset " + std::to_string(e.offset) + " and " +
                       std::to_string(count) + " bytes reach past the " + std::to_string(m_bytes.size()) +
                       " bytes of the bitmap array.";
            }
        }
        return std::nullopt;
    }

    // Runs only after checkRange has passed, so each offset plus count lies within m_bytes and the
    // width and height are within 0..kMaxGlyphSide.
    void commit(FontStore& store) const {
        store.font.name = m_font.name;
        store.font.first = m_font.first;
        store.font.last = m_font.last;
        store.font.yAdvance = m_font.yAdvance;
        // Offsets of real fonts are small; 64 bits keep absurd ones from overflowing.
        std::int64_t descent = 0;
        std::int64_t ascent = 0;
        for (int c = m_font.first; c <= m_font.last; ++c) {
            const GlyphEntry& e = m_entries[static_cast<std::size_t>(c)];
            GlyphRecord& g = store.glyphs[static_cast<std::size_t>(c)];
            g.width = static_cast<std::uint8_t>(e.width);
            g.height = static_cast<std::uint8_t>(e.height);
            g.xAdvance = static_cast<std::uint8_t>(e.xAdvance);
            g.xOffset = e.xOffset;
            g.yOffset = e.yOffset;
            const int count = byteCount(e.width, e.height);
            g.bits.fill(0); // no stale pixels of the previous font in clipboard copies
            if (count > 0)
                std::copy_n(m_bytes.begin() + e.offset, count, g.bits.begin());
            // Descent is the lowest row below the baseline and ascent the highest row above it
            // (yOffset is negative there). A glyph of height 10 with yOffset -8 gives a descent of
            // 2 and an ascent of 8. Both start at 0, so neither is ever negative.
            descent = std::max<std::int64_t>(descent, std::int64_t{e.height} + e.yOffset);
            ascent = std::min<std::int64_t>(ascent, e.yOffset);
        }
        constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
        // The clamps only matter for extreme offsets: a yOffset of INT32_MIN makes -ascent 2^31,
        // which is stored as INT32_MAX.
        store.descent = static_cast<std::int32_t>(std::min(descent, kMax));
        store.ascent = static_cast<std::int32_t>(std::min(-ascent, kMax));
        // The editor opens on the font's first code.
        store.currentGlyph = m_font.first;
    }

    Lines m_lines;
    const LanguageTexts& m_texts;
    FontStatement m_font;
    // Indexed by character code, not by entry order.
    std::array<GlyphEntry, kGlyphCount> m_entries{};
    // The code the next entry line belongs to. It keeps counting past the table's end so that
    // dropped entries can be told apart.
    int m_entryIndex = 0;
    // Every bitmap byte in file order; glyph offsets index into it.
    std::vector<std::uint8_t> m_bytes;
};

} // namespace

// A fresh reader for each call, so nothing from an earlier read is carried over.
ReadResult readGfxHeader(FontStore& store, std::string_view text, const LanguageTexts& texts) {
    return HeaderReader(text, texts).read(store);
}

ReadResult readGfxHeaderFile(FontStore& store, const std::filesystem::path& file,
                             const LanguageTexts& texts) {
    std::string bytes;
    // A read error is returned as the failure text unchanged, and the store is not touched.
    if (std::string error = common::readFile(file, bytes); !error.empty())
        return ReadResult::failure(error);
    return readGfxHeader(store, bytes, texts);
}

} // namespace font_editor::model
