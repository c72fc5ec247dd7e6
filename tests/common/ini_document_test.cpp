#include "common/ini_document.h"

#include <gtest/gtest.h>

using common::IniDocument;
using common::NameMatch;

namespace {

TEST(IniDocumentTest, ParsesSectionsLinesAndSkipsCommentsAndTheHead) {
    const auto doc = IniDocument::parse("key=before any section\r\n"
                                        "  [ Hint ]  \r\n"
                                        "; a comment\n"
                                        "\n"
                                        " 1 =  Open a font \r"
                                        "no equals sign\n"
                                        "2=a=b\n"
                                        "[Error]\n"
                                        "0=Error");
    ASSERT_EQ(doc.sections().size(), 2u);
    const auto& hint = doc.sections()[0];
    EXPECT_EQ(hint.name, "Hint");
    ASSERT_EQ(hint.lines.size(), 3u);
    EXPECT_EQ(hint.lines[0].key, "1");
    EXPECT_EQ(hint.lines[0].value, "Open a font");
    EXPECT_FALSE(hint.lines[1].hasKey);
    EXPECT_EQ(hint.lines[1].key, "no equals sign");
    EXPECT_EQ(hint.lines[2].value, "a=b");
    EXPECT_EQ(doc.value("Error", "0", NameMatch::Exact), "Error");
}

TEST(IniDocumentTest, NameMatchingIsExactOrIgnoresCase) {
    const auto doc = IniDocument::parse("[GLOBALINFO]\nVersion=1.0\n");
    EXPECT_EQ(doc.value("globalinfo", "VERSION", NameMatch::IgnoreCase), "1.0");
    EXPECT_EQ(doc.value("globalinfo", "Version", NameMatch::Exact), std::nullopt);
    EXPECT_EQ(doc.value("GLOBALINFO", "VERSION", NameMatch::Exact), std::nullopt);
    EXPECT_EQ(doc.value("GLOBALINFO", "no-equals", NameMatch::Exact), std::nullopt);
}

TEST(IniDocumentTest, EditsAndWritesBack) {
    auto doc = IniDocument::parse("[A]\nx=1\ny=2\n");
    doc.setValue("A", "x", "10", NameMatch::Exact);
    doc.setValue("B", "z", "3", NameMatch::Exact);
    EXPECT_TRUE(doc.removeKey("A", "y", NameMatch::Exact));
    EXPECT_FALSE(doc.removeKey("C", "y", NameMatch::Exact));
    EXPECT_EQ(doc.toText(), "[A]\nx=10\n[B]\nz=3\n");
    EXPECT_EQ(IniDocument::parse(doc.toText()).toText(), doc.toText());
}

TEST(IniDocumentTest, SplitsLinesAtEveryKindOfLineEnd) {
    EXPECT_EQ(common::splitLines("a\r\nb\rc\nd").size(), 4u);
    EXPECT_EQ(common::splitLines("a\n\nb\n").size(), 3u);
    EXPECT_TRUE(common::splitLines("").empty());
}

} // namespace

namespace {

TEST(IniDocumentWriteBackTest, AnUnchangedDocumentWritesBackTheSameText) {
    const char* texts[] = {
        "",
        "[A]\nx=1\n",
        "[A]\r\nx = 1 \r\n\r\n; note\r\n[B]\r\ny\r\n",
        "head line\n; comment\n\n[A]\n  x=1\n; trailing\n\n[B]\nz=3",
        "[ A ]\n\tkey\t=\tvalue with = sign\t\n",
    };
    for (const char* text : texts)
        EXPECT_EQ(IniDocument::parse(text).toText(), text) << text;
}

TEST(IniDocumentWriteBackTest, OnlyChangedLinesAreRewrittenInTheFilesLineEnds) {
    auto doc = IniDocument::parse("; skin\r\n[A]\r\nx = 1 ; old\r\n\r\ny=2\r\n");
    doc.setValue("A", "y", "20", NameMatch::Exact);
    doc.setValue("C", "k", "v", NameMatch::Exact);
    EXPECT_EQ(doc.toText(), "; skin\r\n[A]\r\nx = 1 ; old\r\n\r\ny=20\r\n[C]\r\nk=v\r\n");
    doc.sections()[0].name = "AA";
    EXPECT_EQ(doc.toText().substr(0, 14), "; skin\r\n[AA]\r\n");
}

} // namespace
