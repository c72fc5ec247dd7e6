/*
 * Tests ferrow-cli through runCli with stdout and stderr captured. It covers exit codes and
 * message shape for refused and failed commands, and that header-to-header conversion is stable.
 * It also checks that classic tables keep every value through a header, how font names come from
 * the output file or --name, which suffixes are accepted, and that messages stay UTF-8 whatever
 * bytes they quote. Last come the info fields and oversized fonts that convert with a warning. The
 * fixture gives each test its own temporary folder, and the helpers chain conversions in it and
 * compare file text or parsed values.
 */
#include "font-editor/app/cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/utf8.h"
#include "font-editor/model/classic_font_file.h"
#include "font-editor/model/font_store.h"
#include "font-editor/model/gfx_header_reader.h"
#include "font-editor/model/gfx_header_writer.h"
#include "tests/support/cli_capture.h"
#include "tests/support/shared_fixtures.h"
#include "tests/support/file_text.h"

namespace font_editor::app {
namespace {

namespace fs = std::filesystem;
using namespace font_editor::model;

const std::string kHeader = TEST_DATA_DIR "/headers/library_layout.h";
const std::string kClassicFixture = TEST_DATA_DIR "/classic/font5x7.c";
const std::string kHelpHint = "Try 'ferrow-cli --help' for more information.\n";

// Every "0x" hex pair after the array opening line.
std::vector<int> classicValues(const std::string& text) {
    std::vector<int> values;
    // Returns an empty list when there is no array opening; otherwise every later "0x" pair in the
    // text is taken, in order.
    const std::size_t open = text.find("PROGMEM = {");
    if (open == std::string::npos)
        return values;
    for (std::size_t at = text.find("0x", open); at != std::string::npos; at = text.find("0x", at + 2))
        values.push_back(std::stoi(text.substr(at + 2, 2), nullptr, 16));
    return values;
}

using test_support::CliRun;

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // The folder name joins the test name and a random number, so a folder left behind shows
        // which test made it.
        dir_ = fs::temp_directory_path() /
               ("ferrow-cli-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "-" + std::to_string(random()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Returns the exit code together with everything written to each stream.
    CliRun run(const std::vector<std::string>& args) const {
        return test_support::captureCli(
            [&](std::ostream& out, std::ostream& err) { return runCli(args, texts_, out, err); });
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Converting a header and then its output gives the same text, and the same glyphs.
    void expectHeaderToHeaderStable(const std::string& fixture) const {
        // b.h is made from a.h, so equal texts mean the tool's output no longer changes after its
        // first pass.
        ASSERT_EQ(run({"convert", fixture, path("a.h")}).code, kExitOk);
        ASSERT_EQ(run({"convert", path("a.h"), path("b.h")}).code, kExitOk);
        const std::string a = fileText(path("a.h"));
        EXPECT_FALSE(a.empty());
        EXPECT_EQ(a, fileText(path("b.h")));

        // Glyph listings of the fixture and of its converted copy must match, so the conversion
        // keeps glyph data as well as stable text.
        const CliRun original = run({"info", fixture, "--glyphs"});
        const CliRun converted = run({"info", path("a.h"), "--glyphs"});
        ASSERT_EQ(original.code, kExitOk) << original.err;
        EXPECT_EQ(original.out, converted.out);
    }

    // A classic file through a header and back, and straight to a classic file, keeps
    // `expected`: every value of the table.
    void expectClassicThroughHeaderKeepsEveryValue(const std::string& classic,
                                                   const std::vector<int>& expected) const {
        // 1280 = 256 codes x 5 columns, the whole table.
        ASSERT_EQ(expected.size(), 1280u);
        // Two routes are compared: classic -> header -> classic (y.c), and classic straight to
        // classic (y2.c).
        ASSERT_EQ(run({"convert", classic, path("x.h")}).code, kExitOk);
        ASSERT_EQ(run({"convert", path("x.h"), path("y.c")}).code, kExitOk);
        ASSERT_EQ(run({"convert", classic, path("y2.c")}).code, kExitOk);
        for (const char* written : {"y.c", "y2.c"}) {
            SCOPED_TRACE(written);
            ClassicTable table{};
            const ReadResult read = readClassicFile(path(written), table, texts_);
            ASSERT_TRUE(read.ok) << read.errorText;
            // Both the hex values in the written text and the table that the reader builds must
            // equal `expected`.
            EXPECT_EQ(classicValues(fileText(path(written))), expected);
            EXPECT_TRUE(std::equal(table.begin(), table.end(), expected.begin()));
        }
    }

    fs::path dir_;
    LanguageTexts texts_;
};

TEST_F(CliTest, ExitCodesAndStreams) {
    const std::string header = kHeader;
    {
        std::ofstream bad(path("bad.h"));
        bad << "not a font\n";
    }
    using Case = test_support::CliCase;
    // The shared cases take the success and usage exit codes; the cases added below are specific
    // to this tool.
    std::vector<Case> cases = test_support::sharedCliCases(kExitOk, kExitUsage);
    cases.insert(cases.end(), {
        {"unknown info option", {"info", header, "--bogus"}, kExitUsage, "--bogus"},
        {"unknown convert option", {"convert", header, path("o.h"), "--bogus"}, kExitUsage, "--bogus"},
        {"convert without operands", {"convert"}, kExitUsage, ""},
        {"convert without output", {"convert", header}, kExitUsage, ""},
        {"convert with three files", {"convert", header, path("o.h"), path("p.h")}, kExitUsage, ""},
        {"name without value", {"convert", header, path("o.h"), "--name"}, kExitUsage, "--name"},
        {"info without file", {"info"}, kExitUsage, ""},
        {"info with two files", {"info", header, header}, kExitUsage, ""},
        {"missing header", {"info", path("missing.h")}, kExitFailure, path("missing.h")},
        {"missing classic file", {"convert", path("missing.c"), path("o.h")}, kExitFailure, path("missing.c")},
        {"damaged header", {"convert", path("bad.h"), path("o.c")}, kExitFailure, path("bad.h")},
        {"output folder missing", {"convert", header, path("nowhere/o.h")}, kExitFailure, path("nowhere/o.h")},
        // The file is named once, by the message that quotes it.
        {"output folder missing, named once", {"convert", header, path("nowhere/o.h")}, kExitFailure,
         "ferrow-cli: Cannot write \"" + path("nowhere/o.h") + "\": "},
        {"endless device", {"info", "/dev/zero"}, kExitFailure,
         "ferrow-cli: Cannot read \"/dev/zero\": it is not a regular file"},
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const CliRun r = run(c.args);
        EXPECT_EQ(r.code, c.code);
        // An empty errMentions is found in any text, so those cases check only codes and stream
        // shape.
        EXPECT_NE(r.err.find(c.errMentions), std::string::npos) << r.err;
        if (c.code == kExitOk) {
            EXPECT_FALSE(r.out.empty());
            EXPECT_TRUE(r.err.empty()) << r.err;
        } else {
            EXPECT_TRUE(r.out.empty()) << r.out;
            // A refusal gives the reason and a pointer to --help, never the whole help.
            EXPECT_EQ(r.err.find("Usage:"), std::string::npos) << r.err;
            // The --help hint appears exactly for usage errors and never for failures.
            EXPECT_EQ(r.err.find(kHelpHint) != std::string::npos, c.code == kExitUsage) << r.err;
            if (c.code == kExitUsage) {
                // A usage error is exactly two lines: the reason and the hint.
                EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
            }
        }
    }
    // No failed or refused conversion leaves an output behind.
    EXPECT_FALSE(fs::exists(path("o.h")));
    EXPECT_FALSE(fs::exists(path("o.c")));
}

TEST_F(CliTest, HeaderToHeaderIsStable) {
    for (const auto& item : fs::directory_iterator(TEST_DATA_DIR "/headers")) {
        SCOPED_TRACE(item.path().filename().string());
        expectHeaderToHeaderStable(item.path().string());
    }
}

TEST_F(CliTest, LibraryHeaderToHeaderIsStable) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    expectHeaderToHeaderStable(shared_fixtures::gfx("Fonts/FreeSans9pt7b.h").string());
}

TEST_F(CliTest, ClassicThroughHeaderKeepsEveryValue) {
    // The codes the file leaves out stay 0.
    std::vector<int> expected = classicValues(fileText(kClassicFixture));
    ASSERT_EQ(expected.size(), 25u);
    expected.resize(1280, 0);
    expectClassicThroughHeaderKeepsEveryValue(kClassicFixture, expected);
}

TEST_F(CliTest, LibraryClassicThroughHeaderKeepsEveryValue) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    const std::string classic = shared_fixtures::gfx("glcdfont.c").string();
    // The library file is expected to hold all 1280 values, so its own values are the expectation.
    expectClassicThroughHeaderKeepsEveryValue(classic, classicValues(fileText(classic)));
}

TEST_F(CliTest, HeaderNameFromOutputFileOrOption) {
    struct Case {
        std::string output;
        std::vector<std::string> extra;
        std::string name;
    };
    // Characters not allowed in an identifier become '_', a leading digit gets a '_' prefix, and
    // --name overrides the file name.
    const Case cases[] = {
        {"x.h", {}, "x"},
        {"my-font 2.h", {}, "my_font_2"},
        {"9lives.h", {}, "_9lives"},
        {"any.h", {"--name", "Foo"}, "Foo"},
    };
    // A C identifier: a letter or underscore first, then letters, digits or underscores.
    const std::regex identifier("[A-Za-z_][A-Za-z0-9_]*");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        std::vector<std::string> args = {"convert", kClassicFixture, path(c.output)};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        ASSERT_EQ(run(args).code, kExitOk);
        auto store = std::make_unique<FontStore>();
        const ReadResult read = readGfxHeaderFile(*store, path(c.output), texts_);
        ASSERT_TRUE(read.ok) << read.errorText;
        EXPECT_EQ(store->font.name, c.name);
        EXPECT_TRUE(std::regex_match(store->font.name, identifier));
    }
    // --name also renames a header font.
    ASSERT_EQ(run({"convert", kHeader, path("r.h"), "--name", "Bar"}).code, kExitOk);
    // Checks the declaration line of the header text rather than the parsed name.
    EXPECT_NE(fileText(path("r.h")).find("const GFXfont Bar PROGMEM"), std::string::npos);
}

TEST_F(CliTest, EveryCommandRefusesTheSameNamesAlike) {
    struct Case {
        std::string name;
        std::string message;
    };
    // Each refusal is compared as the whole stderr text.
    const Case names[] = {
        {"", "ferrow-cli: --name \"\": a font name must not be empty\n"},
        {"a;b", "ferrow-cli: --name \"a;b\": a font name must not contain ';'\n"},
        {"x/y", "ferrow-cli: --name \"x/y\": a font name must not contain '/'\n"},
        {"q\"", "ferrow-cli: --name \"q\"\": a font name must not contain '\"'\n"},
    };
    // The font file need not exist: the name is refused before anything is read.
    const std::vector<std::vector<std::string>> commands = {
        {"convert", kClassicFixture, path("o.h")},
        {"import-font", path("missing.ttf"), "--size", "9", "-o", path("o.h")},
        {"import-family", "No Such Family", "--size", "9", "-o", path("o.h")},
    };
    for (const std::vector<std::string>& command : commands) {
        for (const Case& c : names) {
            // Each of the three commands is tried with each refused name.
            SCOPED_TRACE(command[0] + " --name " + c.name);
            std::vector<std::string> args = command;
            args.insert(args.end(), {"--name", c.name});
            const CliRun r = run(args);
            EXPECT_EQ(r.code, kExitFailure);
            EXPECT_EQ(r.err, c.message);
            // A refused name must not leave an output behind.
            EXPECT_FALSE(fs::exists(path("o.h")));
        }
    }
}

TEST_F(CliTest, FileKindFollowsTheSuffixInEitherCase) {
    // Suffixes that name a kind, whatever their case, are written and read back as it.
    struct Written {
        const char* output;
        const char* kind;
    };
    // Upper- and lower-case suffixes must give the same kind.
    for (const Written& w : {Written{"A.H", "header font"}, Written{"b.h", "header font"},
                             Written{"C.C", "classic font"}, Written{"d.c", "classic font"}}) {
        SCOPED_TRACE(w.output);
        ASSERT_EQ(run({"convert", kHeader, path(w.output)}).code, kExitOk);
        const CliRun info = run({"info", path(w.output)});
        ASSERT_EQ(info.code, kExitOk) << info.err;
        EXPECT_NE(info.out.find(std::string("kind: ") + w.kind + "\n"), std::string::npos) << info.out;
    }
    ASSERT_EQ(run({"convert", kHeader, path("e.c")}).code, kExitOk);
    // The same classic text under a name with no suffix.
    fs::copy_file(path("e.c"), path("noext"));
    // Any other input name opens as a classic font, as in the editor.
    const CliRun info = run({"info", path("noext")});
    ASSERT_EQ(info.code, kExitOk) << info.err;
    EXPECT_NE(info.out.find("kind: classic font\n"), std::string::npos) << info.out;
    // An output suffix that names no font kind is refused.
    const std::vector<std::vector<std::string>> refused = {
        {"convert", kHeader, path("noext2")},
        {"convert", kHeader, path("font.txt")},
        {"convert", path("noext"), path("o.txt")},
        {"import-font", path("missing.ttf"), "--size", "9", "-o", path("noext")},
        {"import-family", "No Such Family", "--size", "9", "-o", path("out.c")},
        {"import-picture", path("missing.png"), "-o", path("noext")},
    };
    // Each refusal is a usage error whose message contains "must end in .h", including
    // import-family given a .c output.
    for (const std::vector<std::string>& args : refused) {
        SCOPED_TRACE(args[0] + " " + args[1] + " " + args.back());
        const CliRun r = run(args);
        EXPECT_EQ(r.code, kExitUsage);
        EXPECT_NE(r.err.find("must end in .h"), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(path("font.txt")));
    EXPECT_FALSE(fs::exists(path("noext2")));
    EXPECT_FALSE(fs::exists(path("o.txt")));
    EXPECT_FALSE(fs::exists(path("out.c")));
    // The refused conversion that read from noext left it unchanged.
    EXPECT_EQ(fileText(path("noext")), fileText(path("e.c")));
}

TEST_F(CliTest, MessagesAreUtf8WhateverBytesTheFileOrItsNameHolds) {
    // Bytes that are no UTF-8 are shown as escapes, and so are controls.
    // The reader quotes the damaged part of the line it stopped at.
    const std::string tiny = fileText(TEST_DATA_DIR "/headers/tiny.h");
    // Replaces the first place `from` occurs in tiny.h, so each case damages one known spot.
    auto damaged = [&](const std::string& from, const std::string& to) {
        std::string text = tiny;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        const char* label;
        std::string file;
        std::string content;
        std::string shown;
    };
    // `shown` is the escaped form each message must contain: \x followed by two hex digits, in
    // place of the raw byte.
    const Case cases[] = {
        {"bitmap byte", "bitmap.h", damaged("0x80", "0x\x98"), "0x\\x98"},
        {"glyph field", "glyph.h", damaged("{2, 2, 2", "{2, \x98, 2"), "\\x98"},
        {"name of the file", "bad\x98.h", "not a font\n", "bad\\x98.h"},
        {"control in the name", "bad\x1b[2J.h", "not a font\n", "bad\\x1b[2J.h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Binary mode writes the raw bytes unchanged.
        std::ofstream(path(c.file), std::ios::binary) << c.content;
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"convert", path(c.file), path("o.c")},
              std::vector<std::string>{"info", path(c.file)}}) {
            const CliRun r = run(args);
            EXPECT_EQ(r.code, kExitFailure);
            // Cleaning to valid UTF-8 must leave stderr as it is, so stderr already held only
            // valid UTF-8.
            EXPECT_EQ(common::validUtf8(r.err), r.err) << r.err;
            EXPECT_NE(r.err.find(c.shown), std::string::npos) << r.err;
            // The raw escape byte of "\x1b[2J" must not reach the terminal.
            EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
        }
    }
    // A refused option value is shown the same way.
    const CliRun r = run({"info", path("a.h"), "--w\xE9" "ird"});
    EXPECT_EQ(r.code, kExitUsage);
    // The escape uses lower-case hex digits.
    EXPECT_NE(r.err.find("--w\\xe9ird"), std::string::npos) << r.err;
}

TEST_F(CliTest, InfoPrintsEveryField) {
    const CliRun r = run({"info", kHeader});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    std::map<std::string, std::string> fields;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        // Only lines with ": " count as fields; the key is the text before it.
        const std::size_t colon = line.find(": ");
        if (colon != std::string::npos)
            fields[line.substr(0, colon)] = line.substr(colon + 2);
    }
    // Each field must appear exactly once.
    for (const char* key : {"name", "first", "last", "yAdvance", "ascent", "descent", "glyphs", "bitmap bytes", "kind"})
        EXPECT_EQ(fields.count(key), 1u) << key;
    EXPECT_EQ(fields["name"], "Specimen");
    EXPECT_EQ(fields["first"], "0x20");
    EXPECT_EQ(fields["last"], "0x7E");
    EXPECT_EQ(fields["yAdvance"], "9");
    EXPECT_EQ(fields["glyphs"], "95");
    EXPECT_EQ(fields["bitmap bytes"], "13"); // the fixture's "Approx. 685 bytes" less 96 * 7
}

TEST_F(CliTest, OversizedBitmapConvertsWithWarning) {
    auto store = std::make_unique<FontStore>();
    store->font.name = "Big";
    store->font.first = 0;
    store->font.last = 255;
    store->font.yAdvance = 110;
    // Each 100 x 100 glyph takes byteCount(100, 100) = 1250 bytes, far more than a device font may
    // hold.
    for (int c = 0; c < kGlyphCount; ++c) {
        GlyphRecord& g = store->glyphs[static_cast<std::size_t>(c)];
        g.width = 100;
        g.height = 100;
        g.xAdvance = 101;
        g.xOffset = c % 7 - 3;
        // xOffset runs -3..3 and yOffset -100..-96, so the glyphs differ in their offsets as well
        // as their bits.
        g.yOffset = -100 + c % 5;
        for (int b = 0; b < byteCount(100, 100); ++b)
            g.bits[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(b * 31 + c);
    }
    ASSERT_GT(store->bitmapBytes(), kMaxDeviceBitmapBytes);
    // Writing the oversized header directly must still succeed, so the CLI has a file to read.
    ASSERT_TRUE(writeGfxHeaderFile(*store, path("big.h")).ok());

    const CliRun r = run({"convert", path("big.h"), path("big2.h")});
    // The conversion still exits OK; the warning on stderr mentions the 65535 limit.
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_NE(r.err.find("65535"), std::string::npos) << r.err;

    auto back = std::make_unique<FontStore>();
    const ReadResult read = readGfxHeaderFile(*back, path("big2.h"), texts_);
    ASSERT_TRUE(read.ok) << read.errorText;
    EXPECT_EQ(back->font, store->font);
    // All glyph data survives even though the warning was given.
    EXPECT_TRUE(back->glyphs == store->glyphs);
}

} // namespace
} // namespace font_editor::app
