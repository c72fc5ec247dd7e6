/*
 * Proves that written headers are valid C by compiling them. Each test writes a FontStore with
 * writeGfxHeaderFile into a fresh temporary directory, then builds a C99 program that includes
 * kPrelude and the header, and runs it. Every Check becomes an if that compares a C expression
 * over the compiled font with a number. On a mismatch the program returns the check's position
 * plus one, so the exit status names the first failing expression. Tests are skipped when no cc is
 * found, and TearDown removes the directory.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "font-editor/model/font_store.h"
#include "font-editor/model/gfx_header_reader.h"
#include "font-editor/model/gfx_header_writer.h"
#include "tests/support/shared_fixtures.h"

namespace font_editor::model {
namespace {

namespace fs = std::filesystem;

// The structures as the device library declares them.
constexpr const char* kPrelude =
    "#include <stdint.h>\n"
    "#define PROGMEM\n"
    "typedef struct { uint16_t bitmapOffset; uint8_t width; uint8_t height; uint8_t xAdvance;"
    " int8_t xOffset; int8_t yOffset; } GFXglyph;\n"
    "typedef struct { uint8_t *bitmap; GFXglyph *glyph; uint16_t first; uint16_t last;"
    " uint8_t yAdvance; } GFXfont;\n";

// One C condition a compiled font must satisfy.
struct Check {
    // The expression is evaluated in the compiled program and cast to long long before the
    // comparison.
    std::string expression;
    // It is written with an LL suffix, so negative values such as -7 compare exactly.
    long long expected;
};

class HeaderCompilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v cc >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "no C compiler (cc) found";
        // The test name plus a random number keeps each test's directory apart from the others and
        // from earlier runs.
        std::random_device random;
        dir_ = fs::temp_directory_path() /
               ("ferrow-header-cc-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "-" + std::to_string(random()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // Removal errors are ignored so that cleanup cannot fail a test; dir_ stays empty when
        // SetUp skipped before assigning it.
        std::error_code ignored;
        if (!dir_.empty())
            fs::remove_all(dir_, ignored);
    }

    // Writes the store as <name>.h, compiles a program that returns the number of
    // the first failed check, and runs it.
    void expectCompiledFontMatches(const FontStore& store, const std::vector<Check>& checks) {
        // The file is named after the font, which matches the #include line written below.
        const WriteResult written = writeGfxHeaderFile(store, dir_ / (store.font.name + ".h"));
        ASSERT_TRUE(written.ok()) << written.error;

        std::ostringstream program;
        // kPrelude defines PROGMEM as empty and declares both structs, so the header compiles on
        // the host without the device library.
        program << kPrelude << "#include \"" << store.font.name << ".h\"\n"
                << "int main(void) {\n";
        for (std::size_t i = 0; i < checks.size(); ++i)
            program << "    if ((long long)(" << checks[i].expression << ") != " << checks[i].expected
                    << "LL) return " << i + 1 << ";\n";
        program << "    return 0;\n}\n";
        std::ofstream(dir_ / "main.c") << program.str();

        const std::string exe = (dir_ / "main").string();
        const std::string log = (dir_ / "cc.log").string();
        // -Wall -Werror turns any warning in the written header into a failure; compiler output
        // goes to cc.log and is shown only when compiling fails.
        const std::string compile = "cc -std=c99 -Wall -Werror -o '" + exe + "' '" + (dir_ / "main.c").string() +
                                    "' >'" + log + "' 2>&1";
        if (std::system(compile.c_str()) != 0) {
            std::ifstream in(log);
            std::ostringstream message;
            message << in.rdbuf();
            FAIL() << "compiling failed:\n" << message.str();
        }
        const int status = std::system(("'" + exe + "'").c_str());
        ASSERT_TRUE(status != -1 && WIFEXITED(status)) << "the program did not run to its end";
        // The status is the failing check's position plus one, e.g. 3 means checks[2]; 0 means
        // every check held, and a value beyond the list prints '?'.
        const auto failed = static_cast<std::size_t>(WEXITSTATUS(status));
        ASSERT_EQ(failed, 0u) << "check failed: " << (failed <= checks.size() ? checks[failed - 1].expression : "?");
    }

    // Reads a header, writes it anew and checks its 'A' and sizes in the compiled font.
    void expectRewriteCompiles(const fs::path& header) {
        auto store = std::make_unique<FontStore>();
        const ReadResult read = readGfxHeaderFile(*store, header, LanguageTexts{});
        ASSERT_TRUE(read.ok) << read.errorText;
        const std::string& name = store->font.name;
        // Bitmaps lie back to back, so 'A' starts at the sum of byteCount over every code from
        // first up to it.
        int offsetOfA = 0;
        for (int c = store->font.first; c < 'A'; ++c)
            offsetOfA += byteCount(store->glyph(static_cast<std::uint8_t>(c)).width,
                                   store->glyph(static_cast<std::uint8_t>(c)).height);
        const GlyphRecord& a = store->glyph('A');
        // The C index subtracts first because the glyph array begins at the font's first code.
        const std::string glyphA = name + ".glyph['A' - " + std::to_string(store->font.first) + "]";
        // Reading the byte at 'A''s offset shows that the offset lands on its data, and sizeof the
        // Bitmaps array must equal bitmapBytes.
        expectCompiledFontMatches(*store, {
            {name + ".first", store->font.first},
            {name + ".last", store->font.last},
            {name + ".yAdvance", store->font.yAdvance},
            {glyphA + ".bitmapOffset", offsetOfA},
            {glyphA + ".width", a.width},
            {glyphA + ".height", a.height},
            {glyphA + ".xAdvance", a.xAdvance},
            {glyphA + ".xOffset", a.xOffset},
            {glyphA + ".yOffset", a.yOffset},
            {name + ".bitmap[" + glyphA + ".bitmapOffset]", a.bits[0]},
            {"sizeof " + name + "Bitmaps", store->bitmapBytes()},
        });
    }

    fs::path dir_;
};

TEST_F(HeaderCompilesTest, WrittenFontCompiles) {
    auto store = std::make_unique<FontStore>();
    store->font.name = "TestFont";
    store->font.first = 0x0A; // a line feed: the comment shows it in caret notation
    store->font.last = 0x5C;  // a backslash must not splice the comment with the next line
    store->font.yAdvance = 9;
    struct Glyph {
        int code, width, height, xAdvance, xOffset, yOffset;
        std::vector<std::uint8_t> bits;
    };
    const Glyph glyphs[] = {
        {0x0A, 3, 2, 4, -1, -2, {0xA8}},
        {0x27, 2, 3, 3, -2, -7, {0xF4}}, // the quote inside quotes
        {0x41, 5, 7, 6, 0, -7, {0x23, 0x45, 0x67, 0x89, 0xAB}},
        {0x5C, 4, 4, 5, -3, -4, {0x84, 0x21}},
    };
    for (const Glyph& g : glyphs) {
        // Glyphs are set directly by code, and the codes in between keep their initial zero size,
        // so they take no bytes.
        GlyphRecord& r = store->glyphs[static_cast<std::size_t>(g.code)];
        r.width = static_cast<std::uint8_t>(g.width);
        r.height = static_cast<std::uint8_t>(g.height);
        r.xAdvance = static_cast<std::uint8_t>(g.xAdvance);
        r.xOffset = g.xOffset;
        r.yOffset = g.yOffset;
        std::copy(g.bits.begin(), g.bits.end(), r.bits.begin());
    }
    // Offsets: 0x0A is 3×2 bits, one byte at 0; 0x27 is one byte at 1; 0x41 is 5×7 = 35 bits, five
    // bytes at 2; 0x5C is 4×4, two bytes at 7; the total is 9.
    expectCompiledFontMatches(*store, {
        {"TestFont.first", 0x0A},
        {"TestFont.last", 0x5C},
        {"TestFont.yAdvance", 9},
        {"TestFont.glyph[0x27 - 0x0A].width", 2},
        {"TestFont.glyph[0x27 - 0x0A].xOffset", -2},
        {"TestFont.glyph[0x27 - 0x0A].yOffset", -7},
        {"TestFont.glyph[0x27 - 0x0A].bitmapOffset", 1},
        {"TestFont.glyph[0x41 - 0x0A].bitmapOffset", 2},
        {"TestFont.glyph[0x5C - 0x0A].bitmapOffset", 7},
        {"TestFont.glyph[0x5C - 0x0A].xOffset", -3},
        {"TestFont.bitmap[TestFont.glyph[0x41 - 0x0A].bitmapOffset + 4]", 0xAB},
        {"TestFont.bitmap[TestFont.glyph[0x5C - 0x0A].bitmapOffset + 1]", 0x21},
        {"sizeof TestFontGlyphs / sizeof TestFontGlyphs[0]", 0x5C - 0x0A + 1},
        {"sizeof TestFontBitmaps", 9},
    });
}

TEST_F(HeaderCompilesTest, RewrittenFixtureCompiles) {
    // The fixture is read, written anew and then compiled.
    expectRewriteCompiles(TEST_DATA_DIR "/headers/library_layout.h");
}

TEST_F(HeaderCompilesTest, RewrittenLibraryHeaderCompiles) {
    // The test is skipped when the shared fixtures are not available.
    SKIP_WITHOUT_SHARED_FIXTURES();
    expectRewriteCompiles(shared_fixtures::gfx("Fonts/FreeMono9pt7b.h"));
}

} // namespace
} // namespace font_editor::model
