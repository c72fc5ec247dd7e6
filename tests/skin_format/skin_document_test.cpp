/*
 * Checks SkinDocument, the parsed skin text: name matching chosen at construction, byte-exact
 * round trips, and edits that keep the untouched lines and the file's encoding. Lookups, section
 * writes and key writes are mixed on one document to show that each finds sections where the
 * earlier edits left them.
 */
#include "skin-format/skin_document.h"

#include <gtest/gtest.h>

using namespace skin_format;
using common::NameMatch;

namespace {

// The same bytes are loaded both ways; with Exact matching a key is found only under its spelling
// in the file.
TEST(SkinDocumentTest, TheLibraryIgnoresCaseAndTheEditorDoesNot) {
    const std::string bytes = "[GlobalInfo]\nMasterBitmap=MASTER.BMP\n";
    const auto library = SkinDocument::fromBytes(bytes, NameMatch::IgnoreCase);
    const auto editor = SkinDocument::fromBytes(bytes, NameMatch::Exact);
    EXPECT_EQ(library.value("GLOBALINFO", "MASTERBITMAP"), "MASTER.BMP");
    EXPECT_EQ(editor.value("GLOBALINFO", "MASTERBITMAP"), std::nullopt);
    EXPECT_EQ(editor.value("GlobalInfo", "MasterBitmap"), "MASTER.BMP");
    EXPECT_TRUE(library.hasSection("globalinfo"));
}

// Each file must come back byte for byte: CRLF endings, a comment and blank line, a lone 8-bit
// byte, a UTF-8 byte order mark, and text without a final newline.
TEST(SkinDocumentTest, AnUnchangedDocumentWritesBackTheSameBytes) {
    const std::string files[] = {
        "; made on Windows\r\n[GLOBALINFO]\r\nAUTHOR=J\xF6rg\r\n\r\n[BUTTON]\r\nCOLOR=$0000FF\r\n",
        "\xEF\xBB\xBF[GLOBALINFO]\nDESCRIPTION=\xC3\xA9t\xC3\xA9\n",
        "[A]\nx=1",
    };
    for (const auto& bytes : files)
        EXPECT_EQ(SkinDocument::fromBytes(bytes, NameMatch::Exact).toBytes(), bytes);
}

TEST(SkinDocumentTest, AnEditKeepsTheRestAndTheEncoding) {
    // The lone \xF6 byte makes the document read as Windows-1252; value() returns UTF-8, and
    // toBytes writes the 8-bit byte back.
    auto doc = SkinDocument::fromBytes("[GLOBALINFO]\r\nAUTHOR=J\xF6rg\r\nVERSION=16.00\r\n", NameMatch::Exact);
    EXPECT_EQ(doc.encoding(), TextEncoding::Windows1252);
    EXPECT_EQ(doc.value("GLOBALINFO", "AUTHOR"), "J\xC3\xB6rg");
    doc.setValue("GLOBALINFO", "VERSION", "17.00");
    EXPECT_EQ(doc.toBytes(), "[GLOBALINFO]\r\nAUTHOR=J\xF6rg\r\nVERSION=17.00\r\n");
    doc.setValue("GLOBALINFO", "DESCRIPTION", "\xD0\x96"); // Cyrillic: not in the 8-bit code page
    // Once a value cannot be written in the 8-bit code page, the output starts with the UTF-8 byte
    // order mark.
    EXPECT_EQ(doc.toBytes().substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_TRUE(doc.removeKey("GLOBALINFO", "DESCRIPTION"));
    // After the removal, the output is back to the 8-bit bytes with no byte order mark.
    EXPECT_EQ(doc.toBytes(), "[GLOBALINFO]\r\nAUTHOR=J\xF6rg\r\nVERSION=17.00\r\n");
}

TEST(SkinDocumentTest, ErasingASectionRemovesOnlyThatSectionAndLookupsFollow) {
    auto doc = SkinDocument::fromBytes("[A]\nx=1\n[B]\ny=2\n[C]\nz=3\n", NameMatch::Exact);
    // With Exact matching, "b" does not find section B.
    EXPECT_FALSE(doc.eraseSection("b"));
    EXPECT_TRUE(doc.eraseSection("B"));
    EXPECT_EQ(doc.toText(), "[A]\nx=1\n[C]\nz=3\n");
    EXPECT_EQ(doc.value("C", "z"), "3");
    doc.setValue("B", "y", "4"); // written again: a new section at the end
    EXPECT_EQ(doc.toText(), "[A]\nx=1\n[C]\nz=3\n[B]\ny=4\n");
}

// addSection refuses an existing name and appends a new one. renameSection refuses a missing
// source or a taken target. clearSection keeps the header and the following blank line but drops
// the keys and comments. replaceSectionText creates a missing section at the end and refuses text
// that opens a new section.
TEST(SkinDocumentTest, SectionWritesKeepTheRestOfTheText) {
    const std::string text = "[A]\nx=1\n\n[B]\n; b\ny = 2\n\n[C]\nz=3\n";
    auto doc = SkinDocument::fromText(text, NameMatch::Exact);
    EXPECT_FALSE(doc.addSection("B"));
    EXPECT_TRUE(doc.addSection("D"));
    EXPECT_EQ(doc.toText(), text + "[D]\n");
    EXPECT_TRUE(doc.renameSection("B", "BB"));
    EXPECT_FALSE(doc.renameSection("BB", "C")); // taken
    EXPECT_FALSE(doc.renameSection("NONE", "E"));
    EXPECT_EQ(doc.toText(), "[A]\nx=1\n\n[BB]\n; b\ny = 2\n\n[C]\nz=3\n[D]\n");
    EXPECT_TRUE(doc.clearSection("BB"));
    EXPECT_EQ(doc.toText(), "[A]\nx=1\n\n[BB]\n\n[C]\nz=3\n[D]\n");
    EXPECT_TRUE(doc.eraseSection("BB"));
    EXPECT_FALSE(doc.eraseSection("BB"));
    EXPECT_EQ(doc.toText(), "[A]\nx=1\n\n[C]\nz=3\n[D]\n");
    EXPECT_TRUE(doc.replaceSectionText("C", "Q = 1\n; mine\nR=2\n"));
    EXPECT_TRUE(doc.replaceSectionText("E", "S=1"));
    EXPECT_FALSE(doc.replaceSectionText("C", "T=1\n[F]\nU=2\n"));
    EXPECT_EQ(doc.toText(), "[A]\nx=1\n\n[C]\nQ = 1\n; mine\nR=2\n[D]\n[E]\nS=1\n");
    EXPECT_EQ(doc.value("C", "Q"), "1");
    // Lookups and writes after section writes find the sections where they are now.
    doc.setValue("D", "k", "v");
    EXPECT_EQ(doc.value("D", "k"), "v");
    EXPECT_EQ(doc.value("E", "S"), "1");
}

} // namespace
