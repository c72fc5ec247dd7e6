#include "skin-format/skin_document.h"

#include <gtest/gtest.h>

using namespace skin_format;
using common::NameMatch;

namespace {

TEST(SkinDocumentTest, TheLibraryIgnoresCaseAndTheEditorDoesNot) {
    const std::string bytes = "[GlobalInfo]\nMasterBitmap=MASTER.BMP\n";
    const auto library = SkinDocument::fromBytes(bytes, NameMatch::IgnoreCase);
    const auto editor = SkinDocument::fromBytes(bytes, NameMatch::Exact);
    EXPECT_EQ(library.value("GLOBALINFO", "MASTERBITMAP"), "MASTER.BMP");
    EXPECT_EQ(editor.value("GLOBALINFO", "MASTERBITMAP"), std::nullopt);
    EXPECT_EQ(editor.value("GlobalInfo", "MasterBitmap"), "MASTER.BMP");
    EXPECT_TRUE(library.hasSection("globalinfo"));
}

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
    auto doc = SkinDocument::fromBytes("[GLOBALINFO]\r\nAUTHOR=J\xF6rg\r\nVERSION=16.00\r\n", NameMatch::Exact);
    EXPECT_EQ(doc.encoding(), TextEncoding::Windows1252);
    EXPECT_EQ(doc.value("GLOBALINFO", "AUTHOR"), "J\xC3\xB6rg");
    doc.setValue("GLOBALINFO", "VERSION", "17.00");
    EXPECT_EQ(doc.toBytes(), "[GLOBALINFO]\r\nAUTHOR=J\xF6rg\r\nVERSION=17.00\r\n");
    doc.setValue("GLOBALINFO", "DESCRIPTION", "\xD0\x96"); // Cyrillic: not in the 8-bit code page
    EXPECT_EQ(doc.toBytes().substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_TRUE(doc.removeKey("GLOBALINFO", "DESCRIPTION"));
    EXPECT_EQ(doc.toBytes(), "[GLOBALINFO]\r\nAUTHOR=J\xF6rg\r\nVERSION=17.00\r\n");
}

TEST(SkinDocumentTest, ErasingASectionRemovesOnlyThatSectionAndLookupsFollow) {
    auto doc = SkinDocument::fromBytes("[A]\nx=1\n[B]\ny=2\n[C]\nz=3\n", NameMatch::Exact);
    EXPECT_FALSE(doc.eraseSection("b"));
    EXPECT_TRUE(doc.eraseSection("B"));
    EXPECT_EQ(doc.toText(), "[A]\nx=1\n[C]\nz=3\n");
    EXPECT_EQ(doc.value("C", "z"), "3");
    doc.setValue("B", "y", "4"); // written again: a new section at the end
    EXPECT_EQ(doc.toText(), "[A]\nx=1\n[C]\nz=3\n[B]\ny=4\n");
}

} // namespace
