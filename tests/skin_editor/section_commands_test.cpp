/*
 * Exercises the section commands on a SkinDocument: splitting a line into a key and the value's
 * first word, copying one section's lines over another, the upper-cased manual-edit round trip,
 * listing and creating missing catalogue sections, clearing and deleting, and updateBorders.
 * updateBorders reads each section's BORDERSMASK rectangle in a master image to write BORDERWIDTH
 * and per-state BORDERCOLOR keys. Each test builds its document from text, edits it through the
 * free functions and checks the resulting text or values.
 */
#include "skin-editor/core/section_commands.h"

#include <gtest/gtest.h>

#include "skin-format/mask_values.h"

using namespace skin_editor::core;
using skin_format::Bitmap32;
using skin_format::SkinDocument;

namespace {

// Every document here is built with exact name matching.
SkinDocument editorDocument(std::string_view text) { return SkinDocument::fromText(text, common::NameMatch::Exact); }

TEST(SectionLineRuleTest, SplitsAnyJoinIntoKeyAndFirstWordOfTheValue) {
    struct Case {
        const char* line;
        SectionPair pair;
    };
    // The join may be '=', runs of spaces, or several '='. The value keeps only its first word, so
    // "two words" gives "two", and a line without a value gives an empty value.
    const Case cases[] = {
        {"COLOR=123", {"COLOR", "123"}},
        {"COLOR = 123", {"COLOR", "123"}},
        {"  COLOR     123  ", {"COLOR", "123"}},
        {"COLOR==123=456", {"COLOR", "123"}},
        {"CAPTION=two words", {"CAPTION", "two"}},
        {"BORDERSMASK = N/A", {"BORDERSMASK", "N/A"}},
        {"STATES", {"STATES", ""}},
        {"STATES =", {"STATES", ""}},
        {" = ", {"", ""}},
        {"", {"", ""}},
    };
    // Quoting the line shows which case failed, including leading and trailing spaces.
    for (const Case& c : cases)
        EXPECT_EQ(splitSectionLine(c.line), c.pair) << '"' << c.line << '"';
}

TEST(SectionStyleTest, PasteReplacesTheTargetWhollyAndKeepsItsPlace) {
    SkinDocument doc = editorDocument("[BUTTON]\nCOLOR=1\nSTATES=3\n[EDIT]\nCOLOR=2\nFONTCOLOR=7\nGLOW=4\n[PANEL]\nX=1\n");
    // The copy holds the section's lines as KEY=value, in document order.
    const std::vector<std::string> buffer = copySectionStyle(doc, "BUTTON");
    EXPECT_EQ(buffer, (std::vector<std::string>{"COLOR=1", "STATES=3"}));
    // EDIT loses FONTCOLOR and GLOW entirely, and still sits between BUTTON and PANEL.
    replaceSectionKeys(doc, "EDIT", buffer);
    EXPECT_EQ(doc.toText(), "[BUTTON]\nCOLOR=1\nSTATES=3\n[EDIT]\nCOLOR=1\nSTATES=3\n[PANEL]\nX=1\n");
    // Into a section the document lacks: it is made.
    replaceSectionKeys(doc, "NEW", {"A b c", "", " = "});
    // The pasted lines go through the same split: "A b c" keeps only "b", and the empty and " = "
    // lines yield no key, so the copy below holds one line.
    EXPECT_EQ(doc.value("NEW", "A"), "b");
    EXPECT_EQ(copySectionStyle(doc, "NEW"), std::vector<std::string>{"A=b"});
}

TEST(ManualEditTest, ShowsUpperCasedLinesAndWritesBackTheWholeSection) {
    SkinDocument doc = editorDocument("[BUTTON]\nBordersMask=N/A\nTEXTURE=tex.bmp\nCOLOR=5\n[EDIT]\nCOLOR=2\n");
    // Each line comes back as KEY = VALUE with both sides upper-cased, joined by newlines with no
    // trailing one. A missing section gives an empty text.
    EXPECT_EQ(manualEditText(doc, "BUTTON"), "BORDERSMASK = N/A\nTEXTURE = TEX.BMP\nCOLOR = 5");
    EXPECT_EQ(manualEditText(doc, "MISSING"), "");

    // Blank lines are skipped, the CRLF ending is accepted, and each value is cut to its first
    // word, as splitSectionLine does.
    writeManualEdit(doc, "BUTTON", "BORDERSMASK = N/A\ntexture = tex.bmp\n\nCAPTION = two words\r\nGLOW=1 2");
    // COLOR was not in the text: it is gone; file names are upper-cased too.
    EXPECT_EQ(doc.toText(), "[BUTTON]\nBORDERSMASK=N/A\nTEXTURE=TEX.BMP\nCAPTION=TWO\nGLOW=1\n[EDIT]\nCOLOR=2\n");

    writeManualEdit(doc, "BUTTON", ""); // an emptied text leaves the section, empty
    EXPECT_TRUE(doc.hasSection("BUTTON"));
    EXPECT_EQ(manualEditText(doc, "BUTTON"), "");
}

TEST(MissingSectionsTest, ListsCatalogueSectionsWithoutDashThatNoNodeNames) {
    // SCROLL-BTN has a dash and GLOBALINFO is not offered, so neither appears. FORM is left out
    // because a node already names it.
    const SectionCatalogue catalogue =
        SectionCatalogue::parse("[FORM]\nArea=Form elements\n[BUTTON]\nStateCount=4\n[SCROLL-BTN]\n[EDIT]\n"
                                "[Buttons]\n[GLOBALINFO]\n");
    // "Buttons" is a group node's text: not offered.
    EXPECT_EQ(missingStandardSections(catalogue, {"Form elements", "Buttons", "FORM"}),
              (std::vector<std::string>{"BUTTON", "EDIT"}));
    // missingSectionName drops the '&' from the given text.
    EXPECT_EQ(missingSectionName("B&UTTON"), "BUTTON");

    SkinDocument doc = editorDocument("[GLOBALINFO]\nVERSION=10\n");
    // STATES takes the catalogue's StateCount when the entry has one (BUTTON: 4). Otherwise it is
    // 3, and it is also 3 when no catalogue is passed.
    createMissingSection(doc, "BUTTON", &catalogue);
    createMissingSection(doc, "EDIT", &catalogue);
    createMissingSection(doc, "PANEL", nullptr);
    EXPECT_EQ(doc.value("BUTTON", "STATES"), "4");
    EXPECT_EQ(doc.value("EDIT", "STATES"), "3");
    EXPECT_EQ(doc.value("PANEL", "STATES"), "3");
}

TEST(CreateSectionTest, WritesOnlyNewAcceptableNames) {
    SkinDocument doc = editorDocument("[GLOBALINFO]\nVERSION=10\n[BUTTON]\nSTATES=3\n");
    const std::vector<std::string> nodes = {"Buttons", "BUTTON"};
    // BUTTON already exists, so the call returns false and writes nothing; the section gets no
    // BORDERSMASK.
    EXPECT_FALSE(createSection(doc, "BUTTON", nodes));
    EXPECT_EQ(doc.value("BUTTON", "BORDERSMASK"), std::nullopt);
    // A group's caption is no section: a section of that name may be made.
    EXPECT_TRUE(createSection(doc, upperCased("buttons"), nodes));
    // A newly made section starts with BORDERSMASK=N/A.
    EXPECT_EQ(doc.value("BUTTONS", "BORDERSMASK"), "N/A");
    // Empty names, GLOBALINFO, and names holding ']' or a newline are each refused, and
    // refuseSectionName agrees with createSection on all of them.
    for (const char* refused : {"", "GLOBALINFO", "A]B", "X\nY"}) {
        EXPECT_FALSE(createSection(doc, refused, nodes)) << refused;
        EXPECT_TRUE(refuseSectionName(refused).has_value());
    }
    // A set optional means refused; an empty message means the name is refused without telling the
    // user.
    EXPECT_EQ(refuseSectionName("GLOBALINFO"), ""); // refused without a message
    EXPECT_EQ(doc.value("GLOBALINFO", "BORDERSMASK"), std::nullopt);
}

TEST(ClearAndDeleteTest, ClearLeavesOnlyTheEmptyMaskAndDeleteErasesEverySection) {
    SkinDocument doc = editorDocument("[A]\nCOLOR=1\nSTATES=2\n[B]\nX=1\n[C]\nY=2\n[D]\nZ=3\n");
    // Clearing leaves the section in place, holding only BORDERSMASK=N/A.
    clearSection(doc, "A");
    EXPECT_EQ(copySectionStyle(doc, "A"), std::vector<std::string>{"BORDERSMASK=N/A"});
    // A name the document lacks (NONE) is passed over without effect.
    deleteSections(doc, {"B", "D", "NONE"});
    EXPECT_EQ(doc.toText(), "[A]\nBORDERSMASK=N/A\n[C]\nY=2\n");
}

// A canonical border value: rectangle, WL = WR, WT = WB, states, mask type, draw mode.
std::string border(int l, int t, int r, int b, int wl, int wt, int n, int m, int f) {
    skin_format::CanonicalMask c;
    c.Left = l, c.Top = t, c.Right = r, c.Bottom = b;
    // WR and WB copy WL and WT, so the helper takes one width per axis.
    c.WL = c.WR = wl;
    c.WT = c.WB = wt;
    c.ImageCount = n, c.MaskType = m, c.DrawMode = f;
    return *skin_format::writeCanonicalMask(c);
}

// A master image 8 x 4: column x holds colour x + 1 (opaque), row 3 is half transparent.
Bitmap32 masterImage(bool alpha) {
    Bitmap32 master(8, 4);
    master.hasAlpha = alpha;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            master.setPixel(x, y, skin_format::pixelFromColour(std::uint32_t(x + 1), y == 3 ? 128 : 255));
    return master;
}

TEST(UpdBordersTest, DerivesWidthsAndStateColoursFromTheBorderImage) {
    // Canonical values: rect, WL, WT, WR, WB, ImageCount, MaskType, ImgType, DrawMode.
    SkinDocument doc = editorDocument(
        std::string("[GLOBALINFO]\nBORDERCOLOR=99\n"
        "[NOIMAGE]\nCOLOR=1\n"
        "[EMPTY]\nBORDERSMASK=N/A\nBORDERWIDTH=2\n"
        "[TWOSTATES]\nBORDERSMASK=") + border(0, 0, 8, 2, 1, 1, 2, 0, 0) + "\n"
        "[ACTIVEONLY]\nBORDERSMASK=" + border(0, 0, 8, 2, 1, 1, 2, 0, 2) + "\nBORDERWIDTH=3\n"
        "[MASKED]\nBORDERSMASK=" + border(0, 0, 8, 2, 1, 1, 2, 1, 0) + "\n"
        "[NOBORDERS]\nBORDERSMASK=" + border(0, 0, 8, 2, 0, 0, 2, 0, 0) + "\n"
        "[AUTO]\nBORDERSMASK=" + border(0, 0, 8, 2, 1, 1, 0, 0, 0) + "\n"
        "[BELOW]\nBORDERSMASK=" + border(2, 6, 4, 8, 1, 1, 2, 0, 0) + "\n"
        "[TRANSLUCENT]\nBORDERSMASK=" + border(4, 2, 6, 4, 1, 1, 1, 0, 0) + "\n"
        "[OLDFORM]\nBORDERSMASK=^0006^0000^0008^0002^0001^0001^0001^0001^1^0^00\n");
    // updateBorders writes into the document in place and returns one message per state it cannot
    // read.
    const std::vector<std::string> problems = updateBorders(doc, masterImage(true));
    struct Row {
        const char* section;
        const char* width;
        std::vector<const char*> colours; // BORDERCOLOR0.., nullptr: not written
    };
    // TWOSTATES worked through: the rectangle 0..8 split into 2 states gives 4 columns each, so
    // the states start at x = 0 and x = 4, whose colours are 1 and 5. EMPTY, with BORDERSMASK=N/A,
    // still gets BORDERWIDTH 0.
    const Row table[] = {
        {"NOIMAGE", "0", {nullptr}},
        {"EMPTY", "0", {nullptr}},
        {"TWOSTATES", "1", {"1", "5"}},        // x = 0 and x = 4, row 1
        {"ACTIVEONLY", "3", {"16711935", "5"}}, // painted only when active; its width kept
        {"MASKED", "1", {"99", "99"}},          // a mask type: the palette's border colour
        {"NOBORDERS", "1", {"99", "99"}},       // no border widths
        {"AUTO", "0", {nullptr}},               // no states
        {"BELOW", "1", {nullptr, nullptr}},     // row 10 of 4 rows: a message per state
        {"TRANSLUCENT", "1", {"99"}},           // row 3 is not opaque
        {"OLDFORM", "1", {"7"}},                // converted first
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.section);
        EXPECT_EQ(doc.value(row.section, "BORDERWIDTH"), row.width);
        // j runs over the expected states; a nullptr entry checks that the key was not written.
        for (std::size_t j = 0; j < row.colours.size(); ++j) {
            const auto value = doc.value(row.section, "BORDERCOLOR" + std::to_string(j));
            if (row.colours[j])
                EXPECT_EQ(value, row.colours[j]) << j;
            else
                EXPECT_EQ(value, std::nullopt) << j;
        }
    }
    // BELOW has two states, and both lie outside the 4-row image, so there are two identical
    // messages.
    EXPECT_EQ(problems, std::vector<std::string>(2, "There is a problem in borders mask of the BELOW section"));
    // GLOBALINFO only supplies the fallback BORDERCOLOR 99 and gets no BORDERWIDTH of its own.
    EXPECT_EQ(doc.value("GLOBALINFO", "BORDERWIDTH"), std::nullopt);
}

TEST(UpdBordersTest, AnImageWithoutAlphaGivesEveryPixelAndMagentaPaletteGivesBlack) {
    SkinDocument doc = editorDocument(
        std::string("[GLOBALINFO]\nBORDERCOLOR=16711935\n"
        "[ROW3]\nBORDERSMASK=") + border(2, 2, 3, 4, 1, 1, 1, 0, 0) + "\n"
        "[BESIDE]\nBORDERSMASK=" + border(20, 0, 24, 2, 1, 1, 1, 0, 0) + "\n"
        "[MASKED]\nBORDERSMASK=" + border(0, 0, 8, 2, 1, 1, 1, 1, 0) + "\n");
    // No messages here: BESIDE lies right of the 8-pixel-wide image yet is not reported, unlike
    // BELOW.
    EXPECT_TRUE(updateBorders(doc, masterImage(false)).empty());
    EXPECT_EQ(doc.value("ROW3", "BORDERCOLOR0"), "3"); // half transparent, but no alpha image
    // With this palette border colour, the fallback is written as 0, both for BESIDE and for
    // MASKED.
    EXPECT_EQ(doc.value("BESIDE", "BORDERCOLOR0"), "0"); // right of the image: the fallback
    EXPECT_EQ(doc.value("MASKED", "BORDERCOLOR0"), "0");
}

} // namespace
