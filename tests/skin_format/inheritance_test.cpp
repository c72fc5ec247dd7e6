/*
 * Checks reading values from a sectioned text document with inheritance, where a section's
 * PARENTCLASS names another section. ReadInheritedInteger, ReadInheritedString and
 * ReadInheritedBoolean look a key up in the section itself first, then along the parent chain.
 * Table tests pin the rules for absent values, raw reads, upper limits, self, missing and looping
 * parents, and the document's name matching. Other tests check a long chain, and a randomized test
 * requires InheritanceIndex sections to answer exactly as InheritanceChain does for each name.
 */
#include "skin-format/inheritance.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

using namespace skin_format;

namespace {

// Fallback for colour reads; a result equal to it means no usable value came from the chain.
constexpr std::int32_t kWhite = 16777215;

// Section names are matched ignoring case unless a test asks for exact matching.
SkinDocument doc(std::string_view text, common::NameMatch match = common::NameMatch::IgnoreCase) {
    return SkinDocument::fromText(text, match);
}

// One integer read. Raw reads return -2 when the section has nothing and no parent, and -1 when
// the parent chain gave nothing, instead of the fallback. limit, when set, caps the result from
// above only.
struct IntegerCase {
    const char* what;
    const char* text;
    const char* section;
    const char* key;
    std::int32_t fallback;
    bool raw;
    std::optional<std::int32_t> limit;
    std::int32_t expected;
};

// In plain reads a section's own value is kept as it is, negatives included, but -2 or a
// non-number counts as absent and passes the read upward. A value that arrives from a parent is
// replaced by the fallback when negative, so an inherited -1 or -16777201 yields kWhite. Self, "?"
// and empty parents count as no parent; missing parents and loops end as absent.
TEST(InheritanceTest, ReadsIntegersThroughTheParentChain) {
    // clang-format off
    const IntegerCase cases[] = {
        {"inherited colour", "[A]\nCOLOR=255\n[B]\nPARENTCLASS=A\n", "B", "COLOR", kWhite, false, {}, 255},
        {"inherited -1 gives the default", "[A]\nCOLOR=-1\n[B]\nPARENTCLASS=A\n", "B", "COLOR", kWhite, false, {}, kWhite},
        {"inherited system colour gives the default", "[A]\nCOLOR=-16777201\n[B]\nPARENTCLASS=A\n", "B", "COLOR", kWhite, false, {}, kWhite},
        {"own -1 kept", "[A]\nCOLOR=255\n[B]\nPARENTCLASS=A\nCOLOR=-1\n", "B", "COLOR", kWhite, false, {}, -1},
        {"own system colour kept", "[B]\nCOLOR=-16777201\n", "B", "COLOR", kWhite, false, {}, -16777201},
        {"own value wins", "[A]\nCOLOR=255\n[B]\nPARENTCLASS=A\nCOLOR=7\n", "B", "COLOR", kWhite, false, {}, 7},
        {"own -2 counts as absent", "[A]\nCOLOR=255\n[B]\nPARENTCLASS=A\nCOLOR=-2\n", "B", "COLOR", kWhite, false, {}, 255},
        {"own text counts as absent", "[A]\nCOLOR=255\n[B]\nPARENTCLASS=A\nCOLOR=red\n", "B", "COLOR", kWhite, false, {}, 255},
        {"grandparent", "[A]\nCOLOR=9\n[B]\nPARENTCLASS=A\n[C]\nPARENTCLASS=B\n", "C", "COLOR", kWhite, false, {}, 9},
        {"parent -2 passes on to grandparent", "[A]\nCOLOR=9\n[B]\nPARENTCLASS=A\nCOLOR=-2\n[C]\nPARENTCLASS=B\n", "C", "COLOR", kWhite, false, {}, 9},
        {"nearest ancestor wins", "[A]\nCOLOR=9\n[B]\nPARENTCLASS=A\nCOLOR=8\n[C]\nPARENTCLASS=B\n", "C", "COLOR", kWhite, false, {}, 8},
        {"parent declared later", "[B]\nPARENTCLASS=A\n[A]\nCOLOR=3\n", "B", "COLOR", kWhite, false, {}, 3},
        {"absent everywhere", "[A]\n[B]\nPARENTCLASS=A\n", "B", "COLOR", kWhite, false, {}, kWhite},
        {"absent section", "[A]\nCOLOR=1\n", "B", "COLOR", kWhite, false, {}, kWhite},
        // Raw reads.
        {"raw, no parent", "[B]\nCOLOR=1\n", "B", "OUTOFFSL", 2, true, 255, -2},
        {"raw, parent lacks it", "[A]\n[B]\nPARENTCLASS=A\n", "B", "OUTOFFSL", 2, true, 255, -1},
        {"raw, chain lacks it", "[A]\n[B]\nPARENTCLASS=A\n[C]\nPARENTCLASS=B\n", "C", "OUTOFFSL", 2, true, 255, -1},
        // The parent returns its own value as it is; only a value it inherits itself passes its
        // defaulting step (default -1) on the way down.
        {"raw, parent's own negative", "[A]\nOUTOFFSL=-7\n[B]\nPARENTCLASS=A\n", "B", "OUTOFFSL", 2, true, {}, -7},
        {"raw, grandparent's negative", "[A]\nOUTOFFSL=-7\n[B]\nPARENTCLASS=A\n[C]\nPARENTCLASS=B\n", "C", "OUTOFFSL", 2, true, {}, -1},
        {"raw, parent's -2 is absent", "[A]\nOUTOFFSL=-2\n[B]\nPARENTCLASS=A\n", "B", "OUTOFFSL", 2, true, {}, -1},
        {"parent's own negative, not raw", "[A]\nOUTOFFSL=-7\n[B]\nPARENTCLASS=A\n", "B", "OUTOFFSL", 2, false, {}, 2},
        {"raw, own negative", "[B]\nOUTOFFSL=-7\n", "B", "OUTOFFSL", 2, true, {}, -7},
        {"raw, inherited value", "[A]\nOUTOFFSL=4\n[B]\nPARENTCLASS=A\n", "B", "OUTOFFSL", 2, true, 255, 4},
        {"raw, absent section", "", "B", "OUTOFFSL", 2, true, 255, -2},
        // Limits.
        {"limit", "[B]\nOUTBLUR=50\n", "B", "OUTBLUR", 9, false, 30, 30},
        {"limit on inherited value", "[A]\nSTATES=300\n[B]\nPARENTCLASS=A\n", "B", "STATES", 3, false, 255, 255},
        {"limit on the default", "[B]\n", "B", "STATES", 300, false, 255, 255},
        {"no lower bound", "[B]\nOUTBLUR=-5\n", "B", "OUTBLUR", 9, false, 30, -5},
        // What does not count as a parent.
        {"self parent", "[A]\nPARENTCLASS=A\n", "A", "OUTOFFSL", 2, true, {}, -2},
        {"self parent, other case", "[A]\nPARENTCLASS=a\n", "A", "OUTOFFSL", 2, true, {}, -2},
        {"\"?\" parent", "[A]\nPARENTCLASS=?\n", "A", "OUTOFFSL", 2, true, {}, -2},
        {"empty parent", "[A]\nPARENTCLASS=\n", "A", "OUTOFFSL", 2, true, {}, -2},
        {"missing parent", "[A]\nPARENTCLASS=NOPE\n", "A", "OUTOFFSL", 2, true, {}, -1},
        {"missing parent, not raw", "[A]\nPARENTCLASS=NOPE\n", "A", "COLOR", kWhite, false, {}, kWhite},
        {"missing grandparent", "[A]\nPARENTCLASS=NOPE\n[B]\nPARENTCLASS=A\n", "B", "COLOR", kWhite, false, {}, kWhite},
        // Loops end as absent.
        {"loop A->B->A", "[A]\nPARENTCLASS=B\n[B]\nPARENTCLASS=A\n", "A", "COLOR", kWhite, false, {}, kWhite},
        {"loop A->B->A raw", "[A]\nPARENTCLASS=B\n[B]\nPARENTCLASS=A\n", "A", "OUTOFFSL", 2, true, {}, -1},
        {"loop finds a value", "[A]\nPARENTCLASS=B\n[B]\nPARENTCLASS=A\nCOLOR=4\n", "A", "COLOR", kWhite, false, {}, 4},
        {"loop further up", "[A]\nPARENTCLASS=B\n[B]\nPARENTCLASS=C\n[C]\nPARENTCLASS=B\n[D]\nCOLOR=1\n", "A", "COLOR", kWhite, false, {}, kWhite},
        {"loop through another case", "[A]\nPARENTCLASS=b\n[B]\nPARENTCLASS=a\n", "A", "OUTOFFSL", 2, true, {}, -1},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Each case reads from a fresh document built from its own text; c.what names the failing
        // case.
        EXPECT_EQ(ReadInheritedInteger(doc(c.text), c.section, c.key, c.fallback, c.raw, c.limit),
                  c.expected)
            << c.what;
    }
}

// Parent lookup follows the document's NameMatch: PARENTCLASS=BASE finds [Base] when case is
// ignored, but not under Exact. parentClassOf returns the PARENTCLASS text as written, and nullopt
// for a section without one.
TEST(InheritanceTest, FindsTheParentByTheDocumentsNameMatching) {
    const char* text = "[Base]\nCOLOR=12\n[B]\nPARENTCLASS=BASE\n";
    EXPECT_EQ(ReadInheritedInteger(doc(text), "B", "COLOR", kWhite), 12);
    EXPECT_EQ(ReadInheritedInteger(doc(text, common::NameMatch::Exact), "B", "COLOR", kWhite),
              kWhite);
    EXPECT_EQ(parentClassOf(doc(text), "B"), "BASE");
    EXPECT_EQ(parentClassOf(doc(text), "Base"), std::nullopt);
}

// Builds 5001 sections chained by PARENTCLASS, so S0 reaches its value 5000 steps up, a depth the
// test name requires to be followed without recursing. Pointing the last section back at S0 makes
// a 5001-section loop. The loop must end as absent: the fallback for plain reads, -1 for raw
// reads, and the string fallback.
TEST(InheritanceTest, FollowsLongChainsAndLoopsWithoutRecursing) {
    constexpr int kLength = 5000;
    std::string chain;
    for (int i = 0; i < kLength; ++i)
        chain += "[S" + std::to_string(i) + "]\nPARENTCLASS=S" + std::to_string(i + 1) + "\n";
    const auto open = doc(chain + "[S" + std::to_string(kLength) + "]\nCOLOR=42\nTEXT=end\n");
    EXPECT_EQ(ReadInheritedInteger(open, "S0", "COLOR", kWhite), 42);
    EXPECT_EQ(ReadInheritedString(open, "S0", "TEXT"), "end");
    const auto loop = doc(chain + "[S" + std::to_string(kLength) + "]\nPARENTCLASS=S0\n");
    EXPECT_EQ(ReadInheritedInteger(loop, "S0", "COLOR", kWhite), kWhite);
    EXPECT_EQ(ReadInheritedInteger(loop, "S17", "COLOR", 5, true), -1);
    EXPECT_EQ(ReadInheritedString(loop, "S0", "TEXT", "none"), "none");
}

// One read of GRADIENTDATA with fallback "dflt".
struct StringCase {
    const char* what;
    const char* text;
    const char* section;
    const char* expected;
};

// For strings only "?" counts as absent and defers to the parent; an empty own value is a real
// value and is returned as "".
TEST(InheritanceTest, ReadsStringsWithQuestionMarkAsAbsent) {
    // clang-format off
    const StringCase cases[] = {
        {"own", "[A]\nGRADIENTDATA=a\n[B]\nPARENTCLASS=A\nGRADIENTDATA=b\n", "B", "b"},
        {"inherited", "[A]\nGRADIENTDATA=a\n[B]\nPARENTCLASS=A\n", "B", "a"},
        {"own empty value counts", "[A]\nGRADIENTDATA=a\n[B]\nPARENTCLASS=A\nGRADIENTDATA=\n", "B", ""},
        {"own ? inherits", "[A]\nGRADIENTDATA=a\n[B]\nPARENTCLASS=A\nGRADIENTDATA=?\n", "B", "a"},
        {"? everywhere", "[A]\nGRADIENTDATA=?\n[B]\nPARENTCLASS=A\nGRADIENTDATA=?\n", "B", "dflt"},
        {"grandparent past a ?", "[A]\nGRADIENTDATA=a\n[B]\nPARENTCLASS=A\nGRADIENTDATA=?\n[C]\nPARENTCLASS=B\n", "C", "a"},
        {"absent everywhere", "[A]\n[B]\nPARENTCLASS=A\n", "B", "dflt"},
        {"self parent", "[B]\nPARENTCLASS=B\n", "B", "dflt"},
        {"missing parent", "[B]\nPARENTCLASS=Z\n", "B", "dflt"},
        {"loop", "[A]\nPARENTCLASS=B\n[B]\nPARENTCLASS=A\n", "A", "dflt"},
        {"absent section", "", "B", "dflt"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(ReadInheritedString(doc(c.text), c.section, "GRADIENTDATA", "dflt"), c.expected)
            << c.what;
}

struct BooleanCase {
    const char* what;
    const char* text;
    bool fallback;
    bool expected;
};

// The value is found by the same inheritance walk and then compared exactly: only TRUE and 1 read
// as true. An own True or empty value reads false and hides the parent's value, while "?" defers
// to it.
TEST(InheritanceTest, ReadsBooleansExactlyAfterInheriting) {
    // clang-format off
    const BooleanCase cases[] = {
        {"inherited TRUE", "[A]\nSHIFTCLICK=TRUE\n[B]\nPARENTCLASS=A\n", false, true},
        {"inherited 1", "[A]\nSHIFTCLICK=1\n[B]\nPARENTCLASS=A\n", false, true},
        {"own True is false", "[A]\nSHIFTCLICK=TRUE\n[B]\nPARENTCLASS=A\nSHIFTCLICK=True\n", true, false},
        {"own ? inherits", "[A]\nSHIFTCLICK=1\n[B]\nPARENTCLASS=A\nSHIFTCLICK=?\n", false, true},
        {"own empty is false", "[A]\nSHIFTCLICK=1\n[B]\nPARENTCLASS=A\nSHIFTCLICK=\n", true, false},
        {"absent gives true default", "[A]\n[B]\nPARENTCLASS=A\n", true, true},
        {"absent gives false default", "[A]\n[B]\nPARENTCLASS=A\n", false, false},
        {"loop gives default", "[A]\nPARENTCLASS=B\n[B]\nPARENTCLASS=A\n", true, true},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Cases with a [B] section read from B, the child; the rest read from A.
        const char* section =
            std::string_view(c.text).find("[B]") != std::string_view::npos ? "B" : "A";
        EXPECT_EQ(ReadInheritedBoolean(doc(c.text), section, "SHIFTCLICK", c.fallback), c.expected)
            << c.what;
    }
}

} // namespace

namespace {

// A random description of few section names, so that chains, loops, missing and
// repeated sections and self-references all occur, with values of every kind.
std::string randomDescription(std::mt19937& random) {
    // Lower-case "a" exercises case matching against "A"; "G" appears only as a parent name, never
    // as a section, so it yields missing parents.
    static const char* names[] = {"A", "B", "C", "D", "E", "a", "F"};
    // Plain numbers, the -1 and -2 that integer reads treat specially, another negative, a word,
    // "?", boolean spellings and an empty value.
    static const char* values[] = {"5", "-1", "-2", "-7", "x", "?", "TRUE", "1", "0", ""};
    std::string text;
    // One to nine sections drawn from seven names, so repeated section names occur.
    const int sections = 1 + int(random() % 9);
    for (int s = 0; s < sections; ++s) {
        text += std::string("[") + names[random() % 7] + "]\n";
        // Three sections in four get a parent; one parent in six is the missing "G".
        if (random() % 4 != 0)
            text += std::string("PARENTCLASS=") + (random() % 6 ? names[random() % 7] : "G") + "\n";
        // Each key is present half the time; COLOR is read as integer and string, FLAG as boolean.
        for (const char* key : {"COLOR", "FLAG"})
            if (random() % 2)
                text += std::string(key) + "=" + values[random() % 10] + "\n";
    }
    return text;
}

} // namespace

TEST(InheritanceTest, TheSharedIndexReadsAsEachChainDoes) {
    // The fixed seed produces the same 3000 documents on every run, so a failure reproduces from
    // its trace.
    std::mt19937 random(16);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = randomDescription(random);
        for (common::NameMatch match : {common::NameMatch::IgnoreCase, common::NameMatch::Exact}) {
            const SkinDocument d = doc(text, match);
            // One index built for the whole document is compared against a chain built anew for
            // each name.
            const InheritanceIndex index(d);
            // G is read too, though no section has that name.
            for (const char* name : {"A", "B", "C", "D", "E", "a", "F", "G"}) {
                SCOPED_TRACE(text + "section " + name);
                const InheritanceChain chain(d, name);
                const InheritanceIndex::Section shared = index.section(name);
                for (bool raw : {false, true})
                    ASSERT_EQ(shared.readInteger("COLOR", 9, raw, 4), chain.readInteger("COLOR", 9, raw, 4));
                ASSERT_EQ(shared.readString("COLOR", "none"), chain.readString("COLOR", "none"));
                ASSERT_EQ(shared.readBoolean("FLAG", true), chain.readBoolean("FLAG", true));
            }
        }
    }
}
