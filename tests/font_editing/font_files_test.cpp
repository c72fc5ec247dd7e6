/*
 * Tests FontFiles, which reads a font file into a shared model::FontStore and writes the store
 * back out. The file name's suffix picks the format: a name ending in ".h" in any case opens as a
 * header font, ".bdf" files reopen as header fonts too, and anything else goes to the classic
 * reader. Save packs the glyph shown on the work canvas first, changes the store's kind to what
 * the written file will reopen as, and refuses to write a non-classic font under a name that would
 * reopen as classic. Each result is checked by opening the saved file again through a separate
 * FontFiles over a fresh store.
 */
#include "font-editor/editing/font_files.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

#include "font-editor/model/classic_font_file.h"
#include "font-editor/model/classic_font_table.h"

using namespace font_editor;
using editing::FontFiles;
namespace fs = std::filesystem;

namespace {

class FontFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name keep each test's folder apart; remove_all first clears
        // leftovers.
        m_dir = fs::temp_directory_path() /
                ("ferrow_font_files_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Returns the full path so the result can be handed straight to open.
    fs::path write(const std::string& name, const std::string& text) const {
        std::ofstream(m_dir / name, std::ios::binary) << text;
        return m_dir / name;
    }
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The sample header from the test data folder holds a font named Tiny covering codes 0x41 to
    // 0x42.
    static std::string tinyHeader() { return read(fs::path(TEST_DATA_DIR) / "headers" / "tiny.h"); }

    fs::path m_dir;
    model::FontStore m_store;
    model::LanguageTexts m_texts;
    // m_files is declared after m_store and m_texts, so both exist when it is built with
    // references to them.
    FontFiles m_files{m_store, m_texts};
};

TEST(FontFilesNames, OnlyANameEndingInDotHIsAHeader) {
    // Only the last suffix counts: ".h" passes in either case, while a folder named with ".h",
    // ".hpp", ".c" and ".C" do not.
    EXPECT_TRUE(FontFiles::isHeaderName("/fonts/Tiny.h"));
    EXPECT_TRUE(FontFiles::isHeaderName("dir.c/x.h"));
    EXPECT_TRUE(FontFiles::isHeaderName("/fonts/Tiny.H"));
    EXPECT_FALSE(FontFiles::isHeaderName("/fonts/glcdfont.c"));
    EXPECT_FALSE(FontFiles::isHeaderName("/fonts/glcdfont.C"));
    EXPECT_FALSE(FontFiles::isHeaderName("/fonts.h/Tiny"));
    EXPECT_FALSE(FontFiles::isHeaderName("/fonts/Tiny.hpp"));
}

TEST_F(FontFilesTest, OpensAHeaderAsAHeaderFont) {
    // open returns a ReadResult whose ok tells whether the file was taken.
    ASSERT_TRUE(m_files.open(write("Tiny.h", tinyHeader())).ok);
    EXPECT_EQ(m_store.kind, model::FontKind::Header);
    EXPECT_EQ(m_store.font.name, "Tiny");
    EXPECT_EQ(m_store.font.first, 0x41);
    EXPECT_EQ(m_store.font.last, 0x42);
}

TEST_F(FontFilesTest, OpensAnyOtherNameWithTheClassicReader) {
    // A header's text under another name is taken by the classic reader, as a classic font.
    ASSERT_TRUE(m_files.open(write("Tiny.c", tinyHeader())).ok);
    EXPECT_EQ(m_store.kind, model::FontKind::Classic);
    const fs::path classic =
        write("glcdfont.c", model::classicFileText(model::builtinClassicFontTable()));
    // The classic reader keeps the table it read in classicFileTable, equal here to the built-in
    // table the file was made from.
    ASSERT_TRUE(m_files.open(classic).ok);
    EXPECT_EQ(m_store.kind, model::FontKind::Classic);
    EXPECT_EQ(m_store.classicFileTable, model::builtinClassicFontTable());
}

TEST_F(FontFilesTest, AFailedOpenKeepsTheFontAndNamesTheFile) {
    ASSERT_TRUE(m_files.open(write("Tiny.h", tinyHeader())).ok);
    // The second open fails, and its error text names the file while the store still holds Tiny as
    // a header font, so a failed read never replaces the loaded font.
    const model::ReadResult result = m_files.open(write("Broken.h", "not a font"));
    ASSERT_FALSE(result.ok);
    EXPECT_NE(result.errorText.find("Broken.h"), std::string::npos) << result.errorText;
    EXPECT_EQ(m_store.font.name, "Tiny");
    EXPECT_EQ(m_store.kind, model::FontKind::Header);
}

TEST_F(FontFilesTest, SavePacksTheShownGlyphIntoTheHeader) {
    ASSERT_TRUE(m_files.open(write("Tiny.h", tinyHeader())).ok);
    m_store.currentGlyph = 0x42;
    m_store.unpack(0x42);
    m_store.workCanvas.fillWithPaper(); // wiped on the canvas, not yet packed
    const fs::path saved = m_dir / "Saved.h";
    // save packs the current glyph from the work canvas before writing, so the reread 0x42 keeps
    // width 2 but its first bitmap byte is now 0.
    ASSERT_TRUE(m_files.save(saved).ok());

    model::FontStore reread;
    // A second FontFiles over a fresh store reads the saved file without sharing any state with
    // m_store.
    ASSERT_TRUE(FontFiles(reread, m_texts).open(saved).ok);
    const auto& b = reread.glyph(0x42);
    EXPECT_EQ(b.width, 2);
    EXPECT_EQ(b.bits[0], 0x00);
}

TEST_F(FontFilesTest, SavesAClassicFontAsAClassicFile) {
    const fs::path classic =
        write("glcdfont.c", model::classicFileText(model::builtinClassicFontTable()));
    ASSERT_TRUE(m_files.open(classic).ok);
    m_store.unpack(m_store.currentGlyph);    // shown, as the window does after opening
    const fs::path saved = m_dir / "copy.c";
    ASSERT_TRUE(m_files.save(saved).ok());
    // An unedited classic font saves to exactly the text classicFileText made from the built-in
    // table.
    EXPECT_EQ(read(saved), model::classicFileText(model::builtinClassicFontTable()));
}

// What is saved under a name opens again under that name, whatever the case of its suffix.
TEST_F(FontFilesTest, AClassicFontSavedUnderAnyNameOpensAgainUnderIt) {
    struct Case { const char* name; model::FontKind reopened; };
    const Case cases[] = {
        {"copy.c", model::FontKind::Classic}, {"copy.txt", model::FontKind::Classic},
        {"copy.h", model::FontKind::Header},  {"COPY.H", model::FontKind::Header},
    };
    const fs::path classic =
        write("glcdfont.c", model::classicFileText(model::builtinClassicFontTable()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reopens the classic source, because saving under a ".h" name turns m_store
        // into a header font.
        ASSERT_TRUE(m_files.open(classic).ok);
        m_store.unpack(m_store.currentGlyph);
        // A copy taken before saving is what the reopened glyphs are compared with, at codes at
        // both ends of the range and two between.
        const model::FontStore before = m_store;
        ASSERT_TRUE(m_files.save(m_dir / c.name).ok());
        EXPECT_EQ(m_store.kind, c.reopened) << "the font is now what its file is";

        model::FontStore reread;
        const auto opened = FontFiles(reread, m_texts).open(m_dir / c.name);
        ASSERT_TRUE(opened.ok) << opened.errorText;
        EXPECT_EQ(reread.kind, c.reopened);
        for (std::uint8_t code : {0x00, 0x41, 0x67, 0xFF})
            EXPECT_EQ(reread.glyph(code).bits, before.glyph(code).bits) << code;
    }
}

TEST_F(FontFilesTest, ACodePastTheFontNamesTheFileAndLine) {
    std::string text = tinyHeader();
    // The first "0x42, " follows the "GFXfont" statement, so it is the font's last code. Replacing
    // its four characters with "0x142" makes that code 322, which does not fit in a byte, and the
    // error must give the file, a "Line " position and the bad value.
    const std::size_t at = text.find("0x42, ");
    ASSERT_NE(at, std::string::npos);
    ASSERT_NE(text.find("GFXfont"), std::string::npos);
    ASSERT_LT(text.find("GFXfont"), at) << "the last code is in the font statement";
    text.replace(at, 4, "0x142");
    const auto result = m_files.open(write("Wide.h", text));
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.errorText.find("Wide.h"), std::string::npos) << result.errorText;
    EXPECT_NE(result.errorText.find("Line "), std::string::npos) << result.errorText;
    EXPECT_NE(result.errorText.find("0x142"), std::string::npos) << result.errorText;
}

TEST_F(FontFilesTest, AnUpperCaseHeaderNameOpensAsAHeader) {
    // Upper-case name and suffix still select the header reader, and glyph 0x42 keeps its width 2.
    ASSERT_TRUE(m_files.open(write("TINY.H", tinyHeader())).ok);
    EXPECT_EQ(m_store.kind, model::FontKind::Header);
    EXPECT_EQ(m_store.glyph(0x42).width, 2);
}

// A header (or an imported or picture font, written as a header too) under a name that
// is not .h would open again as a garbage classic font: it is refused and nothing written.
TEST_F(FontFilesTest, AFontThatIsNotClassicIsSavedOnlyUnderAHeaderName) {
    for (model::FontKind kind : {model::FontKind::Header, model::FontKind::PictureGlyph}) {
        for (const char* name : {"font.txt", "font.c", "font", "font.hpp", "font.h.bak"}) {
            // Every name here fails the header test, including ".hpp" and ".h.bak", so each save
            // must be refused.
            SCOPED_TRACE(std::string(name) + " kind " + std::to_string(static_cast<int>(kind)));
            ASSERT_TRUE(m_files.open(write("Tiny.h", tinyHeader())).ok);
            // The kind is forced after opening so the same header data is tried as each
            // non-classic kind.
            m_store.kind = kind;
            m_store.unpack(m_store.currentGlyph);
            const model::WriteResult written = m_files.save(m_dir / name);
            EXPECT_FALSE(written.ok());
            // The error names the full refused path and mentions ".h", no file appears, and the
            // store keeps the kind it had.
            EXPECT_NE(written.error.find((m_dir / name).string()), std::string::npos) << written.error;
            EXPECT_NE(written.error.find(".h"), std::string::npos) << written.error;
            EXPECT_FALSE(fs::exists(m_dir / name)) << "nothing is written under the refused name";
            EXPECT_EQ(m_store.kind, kind);
        }
    }
}

TEST_F(FontFilesTest, AnyFontSavedUnderABdfNameOpensAgainAsTheSameGlyphs) {
    const fs::path classic = write("font.c", model::classicFileText(model::builtinClassicFontTable()));
    // Both a header and a classic source are saved under an upper-case ".BDF" name; the store
    // becomes a header font, and the reopened font has the same first and last codes and equal
    // whole glyph records across that range.
    for (const fs::path& source : {write("Tiny.h", tinyHeader()), classic}) {
        SCOPED_TRACE(source.filename().string());
        ASSERT_TRUE(m_files.open(source).ok);
        m_store.unpack(m_store.currentGlyph);
        const model::FontStore before = m_store;
        ASSERT_TRUE(m_files.save(m_dir / "copy.BDF").ok());
        EXPECT_EQ(m_store.kind, model::FontKind::Header);
        model::FontStore reread;
        const auto opened = FontFiles(reread, m_texts).open(m_dir / "copy.BDF");
        ASSERT_TRUE(opened.ok) << opened.errorText;
        EXPECT_EQ(reread.kind, model::FontKind::Header);
        EXPECT_EQ(reread.font.first, before.font.first);
        EXPECT_EQ(reread.font.last, before.font.last);
        for (int code = before.font.first; code <= before.font.last; ++code)
            EXPECT_EQ(reread.glyph(code), before.glyph(code)) << code;
    }
}

TEST_F(FontFilesTest, AHeaderFontSavedUnderAHeaderNameOpensAgainUnderIt) {
    // Both spellings of the header suffix round-trip, comparing each glyph's bits across the
    // font's range.
    for (const char* name : {"copy.h", "COPY.H"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(m_files.open(write("Tiny.h", tinyHeader())).ok);
        m_store.unpack(m_store.currentGlyph);
        const model::FontStore before = m_store;
        ASSERT_TRUE(m_files.save(m_dir / name).ok());
        model::FontStore reread;
        const auto opened = FontFiles(reread, m_texts).open(m_dir / name);
        ASSERT_TRUE(opened.ok) << opened.errorText;
        EXPECT_EQ(reread.kind, model::FontKind::Header);
        EXPECT_EQ(reread.font.first, before.font.first);
        EXPECT_EQ(reread.font.last, before.font.last);
        for (int code = before.font.first; code <= before.font.last; ++code)
            EXPECT_EQ(reread.glyph(code).bits, before.glyph(code).bits) << code;
    }
}

} // namespace
