/*
 * Feeds damaged text to readGfxHeader and readClassicTable and checks the two outcomes a read may
 * have. A failed read must leave the store or table exactly as it was. A successful read must give
 * a font that stays within the editor's limits and survives a write and a second read.
 * DamagedHeader prepares a store from the specimen header, marks it with values no read produces,
 * and keeps a pristine copy and a StoreState snapshot; readChecked restores the store after each
 * success so every case starts from the same state. Damaged texts come from cuts every 37 bytes,
 * from garbage() driven by fixed seeds, and from hand-built entries with extreme numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "font-editor/model/classic_font_file.h"
#include "font-editor/model/font_store.h"
#include "font-editor/model/gfx_header_reader.h"
#include "font-editor/model/gfx_header_writer.h"
#include "tests/support/shared_fixtures.h"
#include "tests/support/file_text.h"

namespace font_editor::model {
namespace {

// Our own header, laid out like the library's fonts.
const std::filesystem::path kSpecimen = TEST_DATA_DIR "/headers/library_layout.h";

const LanguageTexts& texts() {
    static const LanguageTexts kTexts = LanguageTexts::fromText("[Error]\n"
                                                                "0=Error\n"
                                                                "1=in line\n"
                                                                "2=Cannot find the\n"
                                                                "3=statement in the file.\n"
                                                                "4=Format error\n"
                                                                "5=at the end of the Glyphs array.\n"
                                                                "6=at the end of the Bitmaps array.\n");
    return kTexts;
}

// True when the message holds "line <n>" not followed by another digit.
bool namesLine(std::string message, std::size_t line) {
    std::transform(message.begin(), message.end(), message.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string wanted = "line " + std::to_string(line);
    for (std::size_t at = message.find(wanted); at != std::string::npos; at = message.find(wanted, at + 1)) {
        const std::size_t after = at + wanted.size();
        if (after == message.size() || !std::isdigit(static_cast<unsigned char>(message[after])))
            return true;
    }
    return false;
}

// Damaged text: random bytes, or the fixture with a few bytes overwritten, or
// with a slice dropped or repeated.
std::string garbage(std::mt19937& rng, const std::string& fixture) {
    // Uniform over 0 to n - 1, so every caller must pass n of at least one; the fixture must
    // therefore be non-empty for the two cases that index into it.
    auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    // Half of the overwritten bytes come from these characters of the C syntax, so the damage
    // often hits numbers, braces and separators rather than only making the text unreadable.
    static const std::string kSyntax = "{},;-+0123456789xXaF \t\r\n/*'\"[]=";
    std::string text;
    // Picks one of three shapes with equal odds: pure noise, a few overwritten bytes, or a slice
    // dropped or repeated.
    switch (below(3)) {
    case 0:
        // Between 0 and 2999 random bytes; the empty text is one of the possible results.
        text.resize(below(3000));
        for (char& ch : text)
            ch = static_cast<char>(below(256));
        break;
    case 1:
        text = fixture;
        // One to six overwrites at random positions; the same position may be hit twice.
        for (std::size_t n = 1 + below(6); n > 0; --n)
            text[below(text.size())] = below(2) ? kSyntax[below(kSyntax.size())] : static_cast<char>(below(256));
        break;
    default: {
        text = fixture;
        const std::size_t from = below(text.size());
        // Length is capped by both 200 and the remaining text. For example, with size 1000 and
        // from 950, below(51) gives 0 to 50, so the slice never passes the end.
        const std::size_t length = below(std::min<std::size_t>(200, text.size() - from) + 1);
        // The slice is either removed, or a copy of it is inserted at an unrelated random
        // position.
        if (below(2))
            text.erase(from, length);
        else
            text.insert(below(text.size()), text.substr(from, length));
    }
    }
    return text;
}

// -------------------------------------------------------------------------------------------
// Headers

// What a read may change; a failed read must leave all of it as it was.
struct StoreState {
    std::array<GlyphRecord, kGlyphCount> glyphs;
    TGFXfont font;
    std::int32_t ascent;
    std::int32_t descent;
    std::uint8_t currentGlyph;

    // Copies only the fields a read may change, so sameAs compares these five and nothing else of
    // the store.
    explicit StoreState(const FontStore& s)
        : glyphs(s.glyphs), font(s.font), ascent(s.ascent), descent(s.descent), currentGlyph(s.currentGlyph) {}
    bool sameAs(const FontStore& s) const {
        return glyphs == s.glyphs && font == s.font && ascent == s.ascent && descent == s.descent &&
               currentGlyph == s.currentGlyph;
    }
};

class DamagedHeader : public ::testing::Test {
protected:
    void SetUp() override {
        pristine_ = std::make_unique<FontStore>();
        // An ASSERT in SetUp stops the test if the specimen itself does not read, so every case
        // starts from a real font.
        ASSERT_TRUE(readGfxHeader(*pristine_, fileText(kSpecimen), texts()).ok);
        // Values no read produces, so that any partial change shows.
        pristine_->font.name = "Before";
        pristine_->currentGlyph = 0x50;
        pristine_->ascent = 1234;
        pristine_->descent = -77;
        // store_ is what each read goes into, while before_ is the snapshot every failed read is
        // compared against.
        store_ = std::make_unique<FontStore>(*pristine_);
        before_ = std::make_unique<StoreState>(*pristine_);
    }

    // Reads `text` into the prepared store. A failure must leave the store as it
    // was; a success must give a font the writer can write and read back, which
    // `onSuccess` may look at before the store is prepared again.
    ReadResult readChecked(const std::string& text, const std::function<void(const FontStore&)>& onSuccess = {}) {
        const ReadResult result = readGfxHeader(*store_, text, texts());
        // A failure must leave the store untouched; comparing with before_ catches any field
        // written before the error was found.
        if (!result.ok) {
            EXPECT_TRUE(before_->sameAs(*store_)) << "a failed read changed the store: " << result.errorText;
            return result;
        }
        expectSane(*store_);
        if (onSuccess)
            onSuccess(*store_);
        *store_ = *pristine_;
        return result;
    }

    // Checks what a successful read must guarantee: the current glyph is the first code, ascent
    // and descent are not negative, the bitmap stays within kMaxHeaderBitmapBytes and each glyph
    // within kMaxGlyphSide. Each glyph is then unpacked, and the font must survive writing and a
    // second read.
    static void expectSane(const FontStore& store) {
        const TGFXfont& font = store.font;
        EXPECT_EQ(store.currentGlyph, font.first);
        EXPECT_GE(store.ascent, 0);
        EXPECT_GE(store.descent, 0);
        EXPECT_LE(store.bitmapBytes(), kMaxHeaderBitmapBytes);
        Canvas canvas;
        for (int c = font.first; c <= font.last; ++c) {
            const GlyphRecord& g = store.glyph(static_cast<std::uint8_t>(c));
            EXPECT_LE(g.width, kMaxGlyphSide) << "code " << c;
            EXPECT_LE(g.height, kMaxGlyphSide) << "code " << c;
            // Unpacks every glyph of the range into a scratch canvas whose contents are never
            // checked, so any glyph the read accepted must be unpackable.
            store.unpackInto(static_cast<std::uint8_t>(c), canvas);
        }
        auto back = std::make_unique<FontStore>();
        const ReadResult again = readGfxHeader(*back, gfxHeaderText(store), texts());
        ASSERT_TRUE(again.ok) << "the written font does not read back: " << again.errorText;
        EXPECT_EQ(back->font, font);
        for (int c = font.first; c <= font.last; ++c) {
            const GlyphRecord& g = store.glyph(static_cast<std::uint8_t>(c));
            const GlyphRecord& b = back->glyph(static_cast<std::uint8_t>(c));
            // Only the first byteCount bytes are compared, because bytes past them are not part of
            // the glyph and may differ after a round trip.
            const auto count = static_cast<std::size_t>(byteCount(g.width, g.height));
            EXPECT_TRUE(g.width == b.width && g.height == b.height && g.xAdvance == b.xAdvance &&
                        g.xOffset == b.xOffset && g.yOffset == b.yOffset &&
                        std::equal(g.bits.begin(), g.bits.begin() + count, b.bits.begin()))
                << "code " << c;
        }
    }

    // Every cut of `fixture` fails, or reads it whole: a success can only have lost text
    // after the font statement.
    void expectTruncationsReadWholeOrFail(const std::string& fixture) {
        // The uncut fixture is read first to get the reference that any successful cut must equal.
        ASSERT_TRUE(readGfxHeader(*store_, fixture, texts()).ok);
        const StoreState whole(*store_);
        *store_ = *pristine_;
        // Steps of 37 bytes; the first cut, at 0, reads the empty text.
        for (std::size_t cut = 0; cut < fixture.size(); cut += 37) {
            SCOPED_TRACE("cut at " + std::to_string(cut));
            readChecked(fixture.substr(0, cut),
                        [&](const FontStore& read) { EXPECT_TRUE(whole.sameAs(read)); });
        }
    }

    void expectGarbageReadsCleanly(const std::string& fixture) {
        // A fixed seed keeps the 400 texts the same on every run, so a failing case number can be
        // repeated.
        std::mt19937 rng(20240611);
        for (int i = 0; i < 400; ++i) {
            SCOPED_TRACE("case " + std::to_string(i));
            // No outcome is expected here, only the rules readChecked applies to failures and
            // successes.
            readChecked(garbage(rng, fixture));
        }
    }

    // pristine_ is the marked state restored after each success, and store_ is the target of each
    // read.
    std::unique_ptr<FontStore> pristine_;
    std::unique_ptr<FontStore> store_;
    std::unique_ptr<StoreState> before_;
};

// A font "T" of codes 0x41..0x42 whose second entry, on line 6, is `entry`.
std::string headerWithEntry(const std::string& entry) {
    // Lines are the Bitmaps opening (1), its five bytes (2), blank (3), the Glyphs opening (4),
    // entry 'A' (5) and `entry` (6). Entry 'A' uses all five bytes, since 5 x 7 = 35 bits.
    return "const uint8_t TBitmaps[] PROGMEM = {\n"
           "    0x23, 0x45, 0x67, 0x89, 0xAB};\n"
           "\n"
           "const GFXglyph TGlyphs[] PROGMEM = {\n"
           "    {0, 5, 7, 6, 0, -6},   // 0x41 'A'\n"
           "    " + entry + "}; // 0x42 'B'\n"
           "\n"
           "const GFXfont T PROGMEM = {(uint8_t *)TBitmaps, (GFXglyph *)TGlyphs, 0x41, 0x42, 10};\n"
           "\n";
}

TEST_F(DamagedHeader, Truncations) { expectTruncationsReadWholeOrFail(fileText(kSpecimen)); }

TEST_F(DamagedHeader, TruncationsOfALibraryHeader) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    expectTruncationsReadWholeOrFail(fileText(shared_fixtures::gfx("Fonts/FreeSans9pt7b.h")));
}

TEST_F(DamagedHeader, RandomGarbage) { expectGarbageReadsCleanly(fileText(kSpecimen)); }

TEST_F(DamagedHeader, RandomGarbageFromALibraryHeader) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    expectGarbageReadsCleanly(fileText(shared_fixtures::gfx("Fonts/Org_01.h")));
}

TEST_F(DamagedHeader, OutlandishEntries) {
    constexpr std::size_t kEntryLine = 6;
    struct Case {
        const char* entry;
        bool ok;
        std::int32_t xOffset = 0;
        std::int32_t yOffset = 0;
    };
    // An entry of {0, 5, 7, ...} needs ceil(35 / 8) = 5 bytes, exactly the five present, so offset
    // 1 needs a sixth byte. Both offsets are kept as full int32 values, extremes included.
    const Case cases[] = {
        {"{99999999999, 5, 7, 6, 0, -6}", false},
        {"{0, 5, 7, 6, 0, 2147483648}", false},
        {"{0, 5, 7, 6, 0}", false},
        {"{0, 5, 7, 6, 0, -}", false},
        {"{, , , , , }", false},
        {"{0, 255, 7, 6, 0, -6}", false},
        {"{0, -1, 7, 6, 0, -6}", false},
        {"{0, 5, -1, 6, 0, -6}", false},
        {"{0, 101, 100, 6, 0, -6}", false}, // 1263 bytes, more than a record holds
        {"{0, 100, 101, 6, 0, -6}", false},
        {"{0, 255, 255, 6, 0, -6}", false},
        {"{2147483647, 5, 7, 6, 0, -6}", false},
        {"{-2147483648, 5, 7, 6, 0, -6}", false},
        {"{1, 5, 7, 6, 0, -6}", false}, // one byte past the bitmap
        {"{0x7FFFFFFF, 0, 0, 0, 0, 0}", true}, // no pixels: the offset is never used
        {"{0, 5, 7, 6, 2147483647, -2147483648}", true, 2147483647, -2147483647 - 1},
        {"{0, 5, 7, 6, -2147483648, 2147483647}", true, -2147483647 - 1, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // On success the entry's offsets must come through unchanged; cases without them expect
        // the default 0 for both.
        const ReadResult result = readChecked(headerWithEntry(c.entry), [&](const FontStore& read) {
            EXPECT_EQ(read.glyph(0x42).xOffset, c.xOffset);
            EXPECT_EQ(read.glyph(0x42).yOffset, c.yOffset);
        });
        EXPECT_EQ(result.ok, c.ok) << result.errorText;
        if (!result.ok) {
            EXPECT_TRUE(namesLine(result.errorText, kEntryLine)) << result.errorText;
        }
    }
}

TEST_F(DamagedHeader, MoreEntryLinesThanCodes) {
    std::string text = "const uint8_t TBitmaps[] PROGMEM = {\n    0x80};\n\nconst GFXglyph TGlyphs[] PROGMEM = {\n";
    for (int i = 0; i < 300; ++i)
        text += "    {0, 1, 1, 2, " + std::to_string(i) + ", -1}" + (i == 299 ? "};\n" : ",\n");
    text += "\nconst GFXfont T PROGMEM = {(uint8_t *)TBitmaps, (GFXglyph *)TGlyphs, 0x00, 0xFF, 3};\n\n";
    // The entries past the last code are dropped.
    const ReadResult result = readChecked(text, [](const FontStore& read) { EXPECT_EQ(read.glyph(0xFF).xOffset, 255); });
    EXPECT_TRUE(result.ok) << result.errorText;
}

TEST_F(DamagedHeader, BitmapArrayLargerThanAnyFont) {
    constexpr int kBytes = 400000;
    constexpr int kPerLine = 12;
    std::string text = "const uint8_t TBitmaps[] PROGMEM = {\n";
    for (int i = 0; i < kBytes; ++i)
        text += (i % kPerLine == 0 ? "    0xFF" : " 0xFF") + std::string(i + 1 == kBytes ? "};\n" : i % kPerLine == kPerLine - 1 ? ",\n" : ",");
    text += "\nconst GFXglyph TGlyphs[] PROGMEM = {\n    {0, 5, 7, 6, 0, -6}};\n\n"
            "const GFXfont T PROGMEM = {(uint8_t *)TBitmaps, (GFXglyph *)TGlyphs, 0x41, 0x41, 10};\n\n";
    const ReadResult result = readChecked(text);
    ASSERT_FALSE(result.ok);
    // The byte past the limit stands on this line of the file.
    EXPECT_TRUE(namesLine(result.errorText, 2 + kMaxHeaderBitmapBytes / kPerLine)) << result.errorText;
}

// -------------------------------------------------------------------------------------------
// Classic font files

class DamagedClassic : public ::testing::Test {
protected:
    void SetUp() override {
        // A known pattern to compare against: a failed read must leave it exactly, and after a cut
        // read the entries past the cut must still hold it.
        for (std::size_t i = 0; i < old_.size(); ++i)
            old_[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }

    void load(const std::filesystem::path& file) {
        fixture_ = fileText(file);
        // whole_ receives the full fixture, as the reference that a cut read's leading part must
        // match.
        ASSERT_TRUE(readClassicTable(fixture_, whole_, texts()).ok);
    }

    void expectTruncationsReadALeadingPart() {
        for (std::size_t cut = 0; cut < fixture_.size(); cut += 37) {
            SCOPED_TRACE("cut at " + std::to_string(cut));
            ClassicTable table = old_;
            if (!readClassicTable(fixture_.substr(0, cut), table, texts()).ok) {
                EXPECT_EQ(table, old_);
                continue;
            }
            // The values read replace a leading part; at most the one cut short differs
            // from both, and everything after it is kept.
            const auto mismatch = std::mismatch(table.begin(), table.end(), whole_.begin()).first;
            if (mismatch != table.end()) {
                EXPECT_TRUE(std::equal(mismatch + 1, table.end(),
                                       old_.begin() + (mismatch - table.begin()) + 1));
            }
        }
    }

    void expectGarbageFailsCleanly() {
        std::mt19937 rng(7);
        for (int i = 0; i < 400; ++i) {
            SCOPED_TRACE("case " + std::to_string(i));
            ClassicTable table = old_;
            // Successes are not checked here; only a failed read must keep the table as it was.
            if (!readClassicTable(garbage(rng, fixture_), table, texts()).ok) {
                EXPECT_EQ(table, old_);
            }
        }
    }

    ClassicTable old_{};
    ClassicTable whole_{};
    std::string fixture_;
};

TEST_F(DamagedClassic, Truncations) {
    load(TEST_DATA_DIR "/classic/font5x7.c");
    expectTruncationsReadALeadingPart();
}

TEST_F(DamagedClassic, TruncationsOfTheLibraryFile) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    load(shared_fixtures::gfx("glcdfont.c"));
    expectTruncationsReadALeadingPart();
}

TEST_F(DamagedClassic, RandomGarbage) {
    load(TEST_DATA_DIR "/classic/font5x7.c");
    expectGarbageFailsCleanly();
}

TEST_F(DamagedClassic, RandomGarbageFromTheLibraryFile) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    load(shared_fixtures::gfx("glcdfont.c"));
    expectGarbageFailsCleanly();
}

TEST_F(DamagedClassic, RefusedValueNamesItsLine) {
    ClassicTable table = old_;
    // The bad value 0xZ4 stands on the fourth line of this text, the line the message must name.
    const ReadResult result =
        readClassicTable("// font\nconst char font[] PROGMEM = {\n  0x01, 0x02,\n  0x03, 0xZ4};\n", table, texts());
    ASSERT_FALSE(result.ok);
    EXPECT_EQ(table, old_);
    EXPECT_TRUE(namesLine(result.errorText, 4)) << result.errorText;
}

TEST_F(DamagedClassic, ValuesPastTheTableAreDropped) {
    std::string text = "static const unsigned char font[] PROGMEM = {\n";
    for (int i = 0; i < 1300; ++i)
        text += " 0x" + std::string(1, "0123456789ABCDEF"[i % 16]) + "1,\n";
    text += "};\n";
    ClassicTable table = old_;
    ASSERT_TRUE(readClassicTable(text, table, texts()).ok);
    EXPECT_EQ(table[1279], (1279 % 16) * 16 + 1);
}

} // namespace
} // namespace font_editor::model
