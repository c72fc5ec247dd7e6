/*
 * Runs the command-line front end end to end on real installed fonts: each test calls runCli with
 * import-font or import-family, writes a header into its own temporary directory, then reads it
 * back through readGfxHeaderFile to check the font and its glyphs, or checks the exit status and
 * error text. The fixture's run clears the shared out and err streams before each call, so every
 * check sees only that call's output. Several tests chain commands on one output, such as info,
 * convert, or a C compiler building a small program against the written header.
 */
#include "font-editor/app/cli.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "font-editor/import/font_faces.h"
#include "font-editor/model/font_store.h"
#include "font-editor/model/gfx_header_reader.h"
#include "font_files.h"

namespace font_editor::app {
namespace {

namespace fs = std::filesystem;
using font_files::kDejaVuSans;

class CliImportFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT here makes gtest skip the test body when the DejaVu file is absent, so no test
        // runs against a missing font.
        ASSERT_TRUE(font_files::installed(kDejaVuSans, "fonts-dejavu-core"));
        // The process id and the test name keep each test's directory apart from other tests and
        // other runs; remove_all first clears anything a crashed earlier run left behind.
        m_dir = fs::temp_directory_path() /
                ("cli_import_font_test_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // out and err are members reused by every call; without clearing them, a find() in a later
    // check could match text from an earlier run. The texts hold only the two [Error] entries 7
    // and 8.
    int run(const std::vector<std::string>& args) {
        out.str({});
        err.str({});
        return runCli(args, model::LanguageTexts::fromText("[Error]\n7=Empty name\n8=Forbidden:\n"),
                      out, err);
    }
    // EXPECT rather than ASSERT, so a failed read is reported but the test still receives a store
    // and goes on checking.
    std::unique_ptr<model::FontStore> readBack(const fs::path& header) {
        auto store = std::make_unique<model::FontStore>();
        const model::ReadResult read =
            model::readGfxHeaderFile(*store, header, model::LanguageTexts());
        EXPECT_TRUE(read.ok) << read.errorText;
        return store;
    }
    // Every test writes to the same out.h, which lets the failure cases check that nothing was
    // written.
    std::string output() const { return (m_dir / "out.h").string(); }

    fs::path m_dir;
    std::ostringstream out, err;
};

// With no --first or --last the range is 32..255, which info must report as 255 - 32 + 1 = 224
// glyphs.
TEST_F(CliImportFontTest, HeaderFromAFontFileOpensAgainAndShowsInInfo) {
    ASSERT_EQ(run({"import-font", kDejaVuSans, "--size", "12", "-o", output()}), kExitOk)
        << err.str();
    EXPECT_EQ(err.str(), "");
    const auto store = readBack(output());
    EXPECT_EQ(store->font.name, "DejaVuSans12pt");
    EXPECT_EQ(store->font.first, 32);
    EXPECT_EQ(store->font.last, 255);
    // The space has no ink, so its record has height 0.
    EXPECT_EQ(store->glyph(' ').height, 0);
    EXPECT_GT(store->glyph('A').height, 8);

    ASSERT_EQ(run({"info", output()}), kExitOk) << err.str();
    EXPECT_NE(out.str().find("name: DejaVuSans12pt\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("glyphs: 224\n"), std::string::npos) << out.str();
}

TEST_F(CliImportFontTest, OptionsReachTheRendering) {
    ASSERT_EQ(
        run({"import-family", "Liberation Sans", "--size", "0x10", "--first", "0x41", "--last",
             "90", "--bold", "--italic", "--dpi", "72", "--charset", "204", "-o", output()}),
        kExitOk)
        << err.str();
    const auto store = readBack(output());
    // The generated name joins the family without spaces, the Bold and Italic styles, and the size
    // with "pt"; 0x10 is read as hex, hence 16.
    EXPECT_EQ(store->font.name, "LiberationSansBoldItalic16pt");
    EXPECT_EQ(store->font.first, 0x41);
    EXPECT_EQ(store->font.last, 90);
    // 16 points at 72 pixels per inch: capitals about 11 pixels high.
    EXPECT_GE(store->glyph('H').height, 10);
    EXPECT_LE(store->glyph('H').height, 13);

    // --name replaces the generated name as it is written.
    ASSERT_EQ(run({"import-font", kDejaVuSans, "--size", "8", "--name", "Tiny_8", "-o", output()}),
              kExitOk);
    EXPECT_EQ(readBack(output())->font.name, "Tiny_8");
}

// Whatever case the family is typed in, the name uses the installed family's spelling,
// "DejaVuSans".
TEST_F(CliImportFontTest, FamilyTypedInAnyCaseNamesTheFontAfterTheInstalledFamily) {
    for (const char* typed : {"dejavu sans", "DEJAVU SANS"}) {
        ASSERT_EQ(run({"import-family", typed, "--size", "9", "--last", "0x7E", "-o", output()}), kExitOk)
            << err.str();
        EXPECT_EQ(readBack(output())->font.name, "DejaVuSans9pt") << typed;
    }
}

// At size 100 some glyphs are larger than 100 by 100; the run still succeeds and writes the file,
// but err names each cut glyph by its hex code.
TEST_F(CliImportFontTest, GlyphsCutTo100By100AreNamedInAWarning) {
    ASSERT_EQ(run({"import-font", kDejaVuSans, "--size", "100", "--first", "0x40", "--last", "0x5A",
                   "-o", output()}),
              kExitOk)
        << err.str();
    const std::string warning = err.str();
    EXPECT_NE(warning.find("warning:"), std::string::npos) << warning;
    for (const char* code : {"0x40", "0x4A", "0x51", "0x57"})
        EXPECT_NE(warning.find(code), std::string::npos) << code << " in " << warning;
    // 'I' and '-' fit easily and are not named.
    EXPECT_EQ(warning.find("0x49"), std::string::npos) << warning;
    EXPECT_TRUE(fs::exists(output()));
    // At a size where everything fits there is no warning.
    ASSERT_EQ(run({"import-font", kDejaVuSans, "--size", "60", "-o", output()}), kExitOk);
    EXPECT_EQ(err.str(), "");
}

// Each case gives the exit status and a piece of the message that err must contain; kExitUsage
// marks bad arguments, kExitFailure problems found while working.
TEST_F(CliImportFontTest, ProblemsGiveTheirExitStatusAndMessage) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const std::string o = output();
    const Case cases[] = {
        {{"import-font", "/nonexistent/a.ttf", "--size", "12", "-o", o},
         kExitFailure,
         "/nonexistent/a.ttf: No such file or directory"},
        {{"import-font", "/etc/hostname", "--size", "12", "-o", o},
         kExitFailure,
         "/etc/hostname: not a font file"},
        {{"import-family", "No Such Family Qx", "--size", "12", "-o", o},
         kExitFailure,
         "No Such Family Qx: no installed font family"},
        {{"import-font", kDejaVuSans, "--size", "12", "--name", "a;b", "-o", o},
         kExitFailure,
         "--name \"a;b\": a font name must not contain ';'"},
        {{"import-font", kDejaVuSans, "--size", "12", "--name", "", "-o", o},
         kExitFailure,
         "--name \"\": a font name must not be empty"},
        {{"import-font", kDejaVuSans, "--size", "12", "-o",
          (m_dir / "no" / "dir" / "x.h").string()},
         kExitFailure,
         "x.h"},
        {{"import-font", kDejaVuSans, "-o", o}, kExitUsage, "--size is required"},
        {{"import-font", kDejaVuSans, "--size", "101", "-o", o}, kExitUsage, "--size takes 1..100"},
        {{"import-font", kDejaVuSans, "--size", "12x", "-o", o}, kExitUsage, "--size takes 1..100"},
        {{"import-font", kDejaVuSans, "--size", "12"}, kExitUsage, "-o OUT.h is required"},
        {{"import-font", kDejaVuSans, "--size", "12", "--first", "0x50", "--last", "0x40", "-o", o},
         kExitUsage,
         "--first must not be above --last"},
        {{"import-font", kDejaVuSans, "--size", "12", "--last", "256", "-o", o},
         kExitUsage,
         "--last takes a code 0..255"},
        {{"import-font", kDejaVuSans, "--size", "12", "--charset", "5", "-o", o},
         kExitUsage,
         "--charset takes a code"},
        {{"import-font", kDejaVuSans, "--size", "12", "--dpi", "0", "-o", o},
         kExitUsage,
         "--dpi takes 1..1200"},
        {{"import-font", kDejaVuSans, "--size", "12", "--wide", "-o", o},
         kExitUsage,
         "unknown option --wide"},
        {{"import-font", "--size", "12", "-o", o}, kExitUsage, "takes one FONTFILE"},
        {{"import-font", kDejaVuSans, "--size", "12", "--px", "9", "-o", o}, kExitUsage, "exclude each other"},
        {{"import-font", kDejaVuSans, "--px", "0", "-o", o}, kExitUsage, "--px takes 1..100"},
        {{"import-font", kDejaVuSans, "--px", "9", "--upper", "latin", "-o", o}, kExitUsage,
         "--upper takes cyrillic or charset"},
        {{"import-font", kDejaVuSans, "--px", "9", "--codes", "0x20-0x1F", "-o", o}, kExitUsage,
         "--codes: the range \"0x20-0x1F\" ends before it starts"},
        {{"import-font", kDejaVuSans, "--px", "9", "--codes", "65", "--last", "90", "-o", o}, kExitUsage,
         "leave out --first and --last"},
    };
    // Every failing case must also leave no output file, so neither a refused option nor a failed
    // read may create a partial header.
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), c.status) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_FALSE(fs::exists(o)) << c.message;
    }
}

// --px replaces --size, so the name ends in "16px". --codes picks single codes and ranges; first
// and last become the lowest and highest picked code, 0x30 and 0xE9, and codes in between that
// were not picked, such as 'A' and 0xDF, stay empty records.
TEST_F(CliImportFontTest, SubsetInPixelsWithWesternUpperCodesKeepsOnlyWhatIsAsked) {
    ASSERT_EQ(run({"import-font", kDejaVuSans, "--px", "16", "--charset", "0", "--upper", "charset",
                   "--codes", "0x30-0x39,0xB0,0xC4,0xE9", "-o", output()}),
              kExitOk)
        << err.str();
    const auto store = readBack(output());
    EXPECT_EQ(store->font.name, "DejaVuSans16px");
    EXPECT_EQ(store->font.first, 0x30);
    EXPECT_EQ(store->font.last, 0xE9);
    EXPECT_EQ(store->glyph('A'), model::GlyphRecord{});
    EXPECT_EQ(store->glyph(0xDF), model::GlyphRecord{});
    EXPECT_GT(store->glyph(0xB0).height, 0);
    // A diaeresis stands above the capitals' height; the Cyrillic De would go below the line.
    EXPECT_LT(store->glyph(0xC4).yOffset, store->glyph('0').yOffset);
    // yOffset is the top row from the baseline, so yOffset + height == 1 puts the last row of A
    // diaeresis on the baseline row.
    EXPECT_EQ(store->glyph(0xC4).yOffset + store->glyph(0xC4).height, 1);

    ASSERT_EQ(run({"info", output()}), kExitOk) << err.str();
    const int bitmap = store->bitmapBytes();
    // 0xE9 - 0x30 + 1 = 233 - 48 + 1 = 186 glyph records, empty ones included.
    const int glyphs = 0xE9 - 0x30 + 1;
    EXPECT_NE(out.str().find("bitmap bytes: " + std::to_string(bitmap) + "\n"), std::string::npos) << out.str();
    // Seven bytes per record gives 1302 table bytes; device bytes add the bitmap and one record
    // more than the glyphs, 7 * 187 = 1309.
    EXPECT_NE(out.str().find("table bytes: " + std::to_string(7 * glyphs) + "\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("device bytes: " + std::to_string(bitmap + 7 * (glyphs + 1)) + "\n"), std::string::npos)
        << out.str();
}

// Round trip through BDF: the header is converted, the BDF opened with FreeType must be a bitmap
// face with a single strike, and importing it again at the same size must give the same glyphs.
TEST_F(CliImportFontTest, BdfWrittenByConvertIsReadByFreeTypeGlyphForGlyph) {
    const std::string source = (m_dir / "source.h").string();
    const std::string bdf = (m_dir / "source.bdf").string();
    ASSERT_EQ(run({"import-font", kDejaVuSans, "--size", "12", "--first", "0x21", "--last", "0x7E", "-o", source}),
              kExitOk);
    ASSERT_EQ(run({"convert", source, bdf}), kExitOk) << err.str();
    auto face = import::FontFace::open(bdf, 0, nullptr);
    ASSERT_TRUE(face);
    EXPECT_FALSE(face->scalable());
    EXPECT_EQ(face->strikePoints(96).size(), 1u); // the one size offered

    ASSERT_EQ(run({"import-font", bdf, "--size", "12", "--first", "0x21", "--last", "0x7E", "-o", output()}), kExitOk)
        << err.str();
    const auto original = readBack(source);
    const auto imported = readBack(output());
    auto bottom = [](const model::GlyphRecord& g) { return g.yOffset + g.height; };
    for (int c = 0x21; c <= 0x7E; ++c) {
        const model::GlyphRecord& a = original->glyph(static_cast<std::uint8_t>(c));
        const model::GlyphRecord& b = imported->glyph(static_cast<std::uint8_t>(c));
        EXPECT_EQ(font_files::glyphRows(a), font_files::glyphRows(b)) << c;
        EXPECT_EQ(a.xAdvance, b.xAdvance) << c;
        EXPECT_EQ(a.xOffset, b.xOffset) << c;
        // Bottoms are compared relative to 'x' in each font, so a shifted baseline between the two
        // imports does not fail the check while a glyph moved against the others does.
        EXPECT_EQ(bottom(a) - bottom(original->glyph('x')), bottom(b) - bottom(imported->glyph('x'))) << c;
    }
}

// A space in --name becomes an underscore, so the header's array names stay valid C identifiers.
TEST_F(CliImportFontTest, NameThatIsNoIdentifierGivesValidArrayNames) {
    ASSERT_EQ(run({"import-font", kDejaVuSans, "--size", "9", "--name", "My Font", "-o", output()}),
              kExitOk);
    EXPECT_EQ(readBack(output())->font.name, "My_Font");
}

// Builds a C program around the written header and runs it; skipped when no cc is on the path.
TEST_F(CliImportFontTest, ImportedHeaderCompilesAgainstTheGfxStructures) {
    if (std::system("command -v cc >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no C compiler (cc) found";
    ASSERT_EQ(run({"import-font", kDejaVuSans, "--size", "12", "--first", "32", "--last", "126",
                   "--name", "Sans12", "-o", (m_dir / "Sans12.h").string()}),
              kExitOk)
        << err.str();
    const auto store = readBack(m_dir / "Sans12.h");
    const model::GlyphRecord& a = store->glyph('A');
    // The bitmaps of codes 32 up to 'A' are summed with byteCount to give the offset at which the
    // program expects 'A's bitmap to start.
    int offsetOfA = 0;
    for (int c = 32; c < 'A'; ++c)
        offsetOfA += model::byteCount(store->glyph(static_cast<std::uint8_t>(c)).width,
                                      store->glyph(static_cast<std::uint8_t>(c)).height);
    // The structures as the device library declares them; main returns the failed check.
    std::ostringstream program;
    // PROGMEM is defined empty so the header builds outside the device toolchain; each failed
    // check returns its own number, which becomes the exit status reported below.
    program << "#include <stdint.h>\n#define PROGMEM\n"
            << "typedef struct { uint16_t bitmapOffset; uint8_t width; uint8_t height; uint8_t "
               "xAdvance;"
               " int8_t xOffset; int8_t yOffset; } GFXglyph;\n"
            << "typedef struct { uint8_t *bitmap; GFXglyph *glyph; uint16_t first; uint16_t last;"
               " uint8_t yAdvance; } GFXfont;\n"
            << "#include \"Sans12.h\"\n"
            << "int main(void) {\n"
            << "    const GFXglyph *a = &Sans12.glyph['A' - Sans12.first];\n"
            << "    if (Sans12.first != 32 || Sans12.last != 126) return 1;\n"
            << "    if (Sans12.yAdvance != " << int(store->font.yAdvance) << ") return 2;\n"
            << "    if (a->width != " << int(a.width) << " || a->height != " << int(a.height)
            << ") return 3;\n"
            << "    if (a->xAdvance != " << int(a.xAdvance) << " || a->yOffset != " << a.yOffset
            << ") return 4;\n"
            << "    if (a->bitmapOffset != " << offsetOfA << ") return 5;\n"
            << "    if (Sans12.bitmap[a->bitmapOffset] != " << int(a.bits[0]) << ") return 6;\n"
            << "    if (Sans12.glyph[0].height != 0) return 7; /* the space */\n"
            << "    return 0;\n}\n";
    std::ofstream(m_dir / "main.c") << program.str();
    const std::string exe = (m_dir / "main").string();
    const std::string log = (m_dir / "cc.log").string();
    // -Wall -Werror makes any warning the header triggers fail the test; the compiler's output
    // goes to cc.log and is shown on failure.
    const std::string compile = "cc -std=c99 -Wall -Werror -o '" + exe + "' '" +
                                (m_dir / "main.c").string() + "' >'" + log + "' 2>&1";
    if (std::system(compile.c_str()) != 0) {
        std::ifstream in(log);
        std::ostringstream message;
        message << in.rdbuf();
        FAIL() << "compiling failed:\n" << message.str();
    }
    const int status = std::system(("'" + exe + "'").c_str());
    // WEXITSTATUS only means something once WIFEXITED holds, so a crash or a failed system call is
    // caught here first.
    ASSERT_TRUE(status != -1 && WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "check " << WEXITSTATUS(status) << " failed";
}

// The language file is read only when a command may word a message with it: --version
// and an import without --name start without it, and answer the same either way.
TEST_F(CliImportFontTest, TheLanguageTextsAreReadOnlyWhenACommandMayNeedThem) {
    // reads says whether the command must call the texts function exactly once (true) or never
    // (false).
    struct Case {
        std::vector<std::string> args;
        int code;
        bool reads;
    };
    const std::string o = output();
    // Order matters: info reads o, which the earlier successful imports have written.
    const std::vector<Case> cases = {
        {{"--version"}, kExitOk, false},
        {{"--help"}, kExitOk, false},
        {{"import-font", kDejaVuSans, "--size", "12", "--last", "0x7E", "-o", o}, kExitOk, false},
        {{"import-font", "/nonexistent/a.ttf", "--size", "12", "-o", o}, kExitFailure, false},
        {{"import-font", kDejaVuSans, "--size", "12", "--name", "", "-o", o}, kExitFailure, true},
        {{"import-font", kDejaVuSans, "--size", "12", "--name", "Mine", "-o", o}, kExitOk, true},
        {{"info", o}, kExitOk, true},
    };
    const auto texts = [] { return model::LanguageTexts::fromText("[Error]\n7=Empty name\n8=Forbidden:\n"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.size() > 1 ? c.args[0] + " " + c.args[1] : c.args[0]);
        int reads = 0;
        std::ostringstream lazyOut, lazyErr;
        // This runCli takes a function that returns the texts instead of the texts themselves; the
        // counter records how often it is called.
        const int code = runCli(
            c.args,
            [&] {
                ++reads;
                return texts();
            },
            lazyOut, lazyErr);
        EXPECT_EQ(code, c.code) << lazyErr.str();
        EXPECT_EQ(reads, c.reads ? 1 : 0);
        // What the same run says with the texts read beforehand.
        EXPECT_EQ(run(c.args), c.code);
        EXPECT_EQ(lazyOut.str(), out.str());
        EXPECT_EQ(lazyErr.str(), err.str());
    }
}

} // namespace
} // namespace font_editor::app
