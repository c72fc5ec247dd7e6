/*
 * Tests IniDocument parsing into sections of key and value lines, and lookups by exact or
 * ASCII-case-insensitive name. It also covers edits that write back untouched lines verbatim and
 * the section index lookups rely on. After each kind of change, including edits through
 * editSections and copying, the index is checked against a plain scan.
 */
#include "common/ini_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <type_traits>

using common::IniDocument;
using common::NameMatch;

namespace {

// Reading a document held without const must not make its lookups scan every section.
static_assert(std::is_const_v<std::remove_reference_t<decltype(std::declval<IniDocument&>().sections())>>);
static_assert(std::is_const_v<std::remove_pointer_t<decltype(std::declval<IniDocument&>().findSection("", NameMatch::Exact))>>);

TEST(IniDocumentTest, ParsesSectionsLinesAndSkipsCommentsAndTheHead) {
    // The line before any section is dropped, and the header is trimmed inside and around its
    // brackets. Comment and blank lines are not counted. A lone \r ends a line. A line without '='
    // is kept with hasKey false and its whole text as key. The value is split at the first '='.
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
    // Exact applies to both the section and the key, so a case mismatch in either gives nullopt.
    EXPECT_EQ(doc.value("globalinfo", "Version", NameMatch::Exact), std::nullopt);
    EXPECT_EQ(doc.value("GLOBALINFO", "VERSION", NameMatch::Exact), std::nullopt);
    // A line without '=' is never found as a key.
    EXPECT_EQ(doc.value("GLOBALINFO", "no-equals", NameMatch::Exact), std::nullopt);
}

TEST(IniDocumentTest, EditsAndWritesBack) {
    auto doc = IniDocument::parse("[A]\nx=1\ny=2\n");
    doc.setValue("A", "x", "10", NameMatch::Exact);
    // The missing section B is added at the end, while removeKey on a missing section returns
    // false and adds nothing.
    doc.setValue("B", "z", "3", NameMatch::Exact);
    EXPECT_TRUE(doc.removeKey("A", "y", NameMatch::Exact));
    EXPECT_FALSE(doc.removeKey("C", "y", NameMatch::Exact));
    EXPECT_EQ(doc.toText(), "[A]\nx=10\n[B]\nz=3\n");
    // Parsing written text and writing it again gives the same text.
    EXPECT_EQ(IniDocument::parse(doc.toText()).toText(), doc.toText());
}

TEST(IniDocumentTest, SplitsLinesAtEveryKindOfLineEnd) {
    // \r\n counts as one line end. A final line end adds no empty line, but a blank line inside
    // does: "a\n\nb\n" is a, empty, b.
    EXPECT_EQ(common::splitLines("a\r\nb\rc\nd").size(), 4u);
    EXPECT_EQ(common::splitLines("a\n\nb\n").size(), 3u);
    EXPECT_TRUE(common::splitLines("").empty());
}

TEST(IniDocumentTest, IgnoringCaseFoldsOnlyAsciiLetters) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // '@' and '`' differ by 0x20 just as letter cases do, but are not letters. The bytes 0xC4 and
    // 0xE4 are not folded either.
    const Case cases[] = {
        {"GlobalInfo", "GLOBALINFO", true}, {"tb_btn", "TB_BTN", true}, {"A1", "a1", true},
        {"@", "`", false}, {"[", "{", false}, {"^", "~", false}, {"_", "\x7F", false},
        {"\xC4", "\xE4", false}, {"AB", "ABC", false}, {"", "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(common::namesEqual(c.a, c.b, NameMatch::IgnoreCase), c.equal) << c.a << " " << c.b;
        // Each pair is tried in both orders.
        EXPECT_EQ(common::namesEqual(c.b, c.a, NameMatch::IgnoreCase), c.equal) << c.b << " " << c.a;
        EXPECT_EQ(common::namesEqual(c.a, c.b, NameMatch::Exact), std::string_view(c.a) == c.b);
    }
}

// Section lookups are indexed; after every kind of change they must still find what a scan
// for the first section of that name finds.
TEST(IniDocumentTest, SectionLookupsFollowAddsRenamesRemovalsAndCopies) {
    const char* const probes[] = {"Base", "base", "BASE", "b", "B", "New", "new", "NEW2", "Renamed",
                                  "Other", "front", "Front", "missing", ""};
    // The reference is the first section in order whose name matches. findSection must return that
    // very pointer, or null when none matches.
    auto expectLookupsAgree = [&](const IniDocument& doc, const char* step) {
        for (const char* probe : probes)
            for (NameMatch match : {NameMatch::Exact, NameMatch::IgnoreCase}) {
                const common::IniSection* scanned = nullptr;
                for (const auto& section : doc.sections())
                    if (common::namesEqual(section.name, probe, match)) {
                        scanned = &section;
                        break;
                    }
                EXPECT_EQ(doc.findSection(probe, match), scanned)
                    << step << ": " << probe << (match == NameMatch::Exact ? " exact" : " any case");
            }
    };

    // Three names equal under any case. Ignoring case finds the first, Base with k=1; an exact
    // BASE finds the third.
    auto doc = IniDocument::parse("[Base]\nk=1\n[b]\n[BASE]\nk=3\n[Other]\n");
    expectLookupsAgree(doc, "parsed");
    EXPECT_EQ(doc.value("base", "k", NameMatch::IgnoreCase), "1");
    EXPECT_EQ(doc.value("BASE", "k", NameMatch::Exact), "3");

    doc.setValue("New", "k", "v", NameMatch::IgnoreCase);
    doc.setValue("new", "k", "w", NameMatch::Exact); // another section: no exact match
    doc.setValue("NEW2", "k", "x", NameMatch::Exact);
    // Updates the first ignore-case match, Base, instead of adding one, leaving seven sections:
    // Base, b, BASE, Other, New, new, NEW2.
    doc.setValue("base", "k", "2", NameMatch::IgnoreCase);
    ASSERT_EQ(doc.sections().size(), 7u);
    expectLookupsAgree(doc, "added by setValue");
    EXPECT_EQ(doc.value("new", "k", NameMatch::Exact), "w");
    EXPECT_EQ(doc.value("Base", "k", NameMatch::Exact), "2");

    // A rename through a mutable reference must still reach the index.
    doc.editSections()[0].name = "Renamed";
    expectLookupsAgree(doc, "renamed through editSections()");
    // Other becomes the only section named exactly Base, since section 0 is now Renamed.
    doc.editSection("Other", NameMatch::Exact)->name = "Base";
    expectLookupsAgree(doc, "renamed through editSection()");
    // Ignoring case, "base" first matches BASE at position 2, which still holds k.
    EXPECT_TRUE(doc.removeKey("base", "k", NameMatch::IgnoreCase));
    expectLookupsAgree(doc, "key removed");

    // Erasing shifts every later section, so positions held by an index would be stale.
    doc.editSections().erase(doc.editSections().begin() + 1);
    expectLookupsAgree(doc, "section removed");
    common::IniSection front;
    front.name = "Front";
    doc.editSections().insert(doc.editSections().begin(), front);
    expectLookupsAgree(doc, "section inserted");
    // Reversing changes which of the duplicate names comes first.
    std::reverse(doc.editSections().begin(), doc.editSections().end());
    expectLookupsAgree(doc, "sections reordered");
    doc.setValue("front", "k", "y", NameMatch::IgnoreCase);
    expectLookupsAgree(doc, "edited after the changes");

    // The copy must own its index: clearing and refilling it must leave the original's lookups as
    // they were.
    IniDocument copy = doc;
    copy.editSections().clear();
    copy.setValue("b", "k", "z", NameMatch::Exact);
    expectLookupsAgree(copy, "copy changed");
    expectLookupsAgree(doc, "original of a changed copy");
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
    // Byte for byte, including CRLF ends, spacing, comments, a missing final line end and empty
    // text.
    for (const char* text : texts)
        EXPECT_EQ(IniDocument::parse(text).toText(), text) << text;
}

TEST(IniDocumentWriteBackTest, OnlyChangedLinesAreRewrittenInTheFilesLineEnds) {
    // Only the y line is rewritten. The x line keeps its spacing and comment, and the added
    // section uses the file's CRLF ends.
    auto doc = IniDocument::parse("; skin\r\n[A]\r\nx = 1 ; old\r\n\r\ny=2\r\n");
    doc.setValue("A", "y", "20", NameMatch::Exact);
    doc.setValue("C", "k", "v", NameMatch::Exact);
    EXPECT_EQ(doc.toText(), "; skin\r\n[A]\r\nx = 1 ; old\r\n\r\ny=20\r\n[C]\r\nk=v\r\n");
    doc.editSections()[0].name = "AA";
    // The renamed header is rewritten as plain brackets around the new name.
    EXPECT_EQ(doc.toText().substr(0, 14), "; skin\r\n[AA]\r\n");
}

} // namespace
