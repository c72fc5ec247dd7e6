/*
 * Tests the skin-wide option helpers and the global rows of the property table. It covers image
 * paths cut to an upper-cased file name, memo text folded to one line, the effect-source choice
 * mapped to page controls, and the embedded-font list with its GLOBALINFO keys. The table tests
 * follow the window's order through a fake view. GeneratePropArray builds every row, LoadProperty
 * fills each global row's editor, then StoreProperty or ClearProperty writes editor content back
 * into the document the view owns. The font tests create real files in a per-process temporary
 * directory, so existence checks and size text have something to read.
 */
#include "skin-editor/core/global_options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "skin-editor/core/property_table.h"
#include "skin-editor/core/skin_fonts.h"

namespace skin_editor::core {
namespace {

namespace fs = std::filesystem;
using skin_format::SkinDocument;

// Parses INI text with exact name matching, so section and key names must keep the case used in
// these tests.
SkinDocument document(std::string_view text) { return SkinDocument::fromText(text, common::NameMatch::Exact); }

TEST(GlobalOptions, ImageFileNamesKeepTheNameAloneUpperCased) {
    // Each path reduces to its last component, upper-cased. Backslashes split like slashes, a
    // mixed-case extension is upper-cased too, and an empty path gives an empty name.
    const std::map<std::string, std::string> cases = {
        {"/home/me/pictures/Master.png", "MASTER.PNG"},
        {"C:\\skins\\other\\preview.Png", "PREVIEW.PNG"},
        {"plain.bmp", "PLAIN.BMP"},
        {"", ""},
    };
    for (const auto& [text, name] : cases)
        EXPECT_EQ(imageFileName(text), name) << text;

    // storeMasterImageName returns the reduced name and writes it over the old MASTERBITMAP value.
    SkinDocument doc = document("[GLOBALINFO]\nMASTERBITMAP=OLD.BMP\n");
    EXPECT_EQ(storeMasterImageName(doc, "/elsewhere/new.png"), "NEW.PNG");
    EXPECT_EQ(doc.value("GLOBALINFO", "MASTERBITMAP"), "NEW.PNG");
    // An empty path removes the key rather than leaving MASTERBITMAP with an empty value.
    storeMasterImageName(doc, "");
    EXPECT_FALSE(doc.value("GLOBALINFO", "MASTERBITMAP"));
}

TEST(GlobalOptions, MemoLinesShareOneIniLine) {
    // CRLF, LF and a lone CR each become one space, so "first\r\nsecond" gives "first second" with
    // no doubled space.
    EXPECT_EQ(oneLine("first\r\nsecond\nthird\rfourth"), "first second third fourth");
    EXPECT_EQ(oneLine("one line"), "one line");
}

TEST(GlobalOptions, EffectSourcesEnableTheirSubPages) {
    // Only the loaded values 1 and 2 pick a source. Zero, negatives and out-of-range numbers such
    // as 77 fall back to DoNotUse.
    EXPECT_EQ(effectSourceOf(1), EffectSource::Image);
    EXPECT_EQ(effectSourceOf(2), EffectSource::Calculated);
    for (int other : {0, 3, -1, 77})
        EXPECT_EQ(effectSourceOf(other), EffectSource::DoNotUse) << other;

    // Either real source enables the size editor and exactly one sub-page. The shown page is 0 for
    // Image, 1 for Calculated and -1 when no source is used.
    const EffectSourceControls none = effectSourceControls(EffectSource::DoNotUse);
    EXPECT_FALSE(none.sizeEnabled || none.imagePageEnabled || none.calculatedPageEnabled);
    EXPECT_EQ(none.shownPage, -1);
    const EffectSourceControls image = effectSourceControls(EffectSource::Image);
    EXPECT_TRUE(image.sizeEnabled && image.imagePageEnabled && !image.calculatedPageEnabled);
    EXPECT_EQ(image.shownPage, 0);
    const EffectSourceControls calculated = effectSourceControls(EffectSource::Calculated);
    EXPECT_TRUE(calculated.sizeEnabled && !calculated.imagePageEnabled && calculated.calculatedPageEnabled);
    EXPECT_EQ(calculated.shownPage, 1);

    // The page chosen on opening uses the same numbering. The external border flag picks page 0
    // when true and 1 when false, and the form offset caption changes with the index passed in.
    EXPECT_EQ(effectPageOnOpening(EffectSource::Calculated), 1);
    EXPECT_EQ(effectPageOnOpening(EffectSource::Image), 0);
    EXPECT_EQ(effectPageOnOpening(EffectSource::DoNotUse), -1);
    EXPECT_EQ(extBorderPageOnOpening(true), 0);
    EXPECT_EQ(extBorderPageOnOpening(false), 1);
    EXPECT_EQ(formOffsetCaption(0), "Shadow size:");
    EXPECT_EQ(formOffsetCaption(1), "Content offset:");
}

TEST(GlobalRows, TheDataHoldsTogether) {
    // Control names must be unique across all rows, because views and editors are looked up by
    // control name.
    std::set<std::string_view> controls;
    for (const PropertyRow& row : allRows())
        EXPECT_TRUE(controls.insert(row.control).second) << row.control;
    int globals = 0;
    // Every global row must carry IsGlobal, and its scaled flag must match the scaled-control
    // list. The count check then shows that allRows is exactly the global rows plus the section
    // rows.
    for (const PropertyRow& row : globalRows()) {
        ++globals;
        EXPECT_TRUE(row.isGlobal) << row.key;
        EXPECT_EQ(row.scaled, isScaledControl(row.control)) << row.control;
    }
    EXPECT_EQ(std::size_t(globals) + sectionRows().size(), allRows().size());
    // Every scaled editor has its row.
    for (std::string_view control : ScaledControls())
        EXPECT_TRUE(controls.count(control)) << control;
}

// The skin-wide rows through the table, as the window uses them.
class FakeView : public PropertyView {
public:
    // The document the table reads and writes. currentSection always names BUTTON, so only the
    // GLOBALINFO keys matter to these tests.
    SkinDocument doc;
    // state() hands this out by reference, so the table can read and change it in place.
    int stateBits = 0;
    // Counts setSkinChanged calls, so a test can check that storing an untouched value does not
    // mark the skin as changed.
    int changed = 0;
    // Editor contents keyed by control name. content() reads through operator[], so a control
    // never shown yields a default EditorContent.
    std::map<std::string, EditorContent, std::less<>> editors;
    // The last enable state reported for each clear button. Reading a control that never reported
    // gives false.
    std::map<std::string, bool, std::less<>> clearEnabled;

    SkinDocument* document() override { return &doc; }
    std::string currentSection() override { return "BUTTON"; }
    int& state() override { return stateBits; }
    void setSkinChanged() override { ++changed; }
    void updateSection(bool, bool) override {}
    // Returns what show() last wrote or what a test placed, so storing right after loading writes
    // the loaded value back.
    EditorContent content(const TssProperty& p) override { return editors[std::string(p.Editor)]; }
    void show(const TssProperty& p, const EditorContent& c) override { editors[std::string(p.Editor)] = c; }
    void showLabel(const TssProperty&, const std::string&) override {}
    void enableClear(const TssProperty& p, bool enabled) override { clearEnabled[std::string(p.Editor)] = enabled; }
    void panelChanged(const TssProperty&, bool) override {}
};

class GlobalRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GLOBALINFO holds one arrow key and one title-icon key. BUTTON's own COLOR checks that
        // the section colour does not leak into the skin-wide colour row.
        view.doc = document("[GLOBALINFO]\nSCROLLSARROWS=1\nBICONCLOSE=&0000\n[BUTTON]\nCOLOR=255\n");
        // The row set is passed explicitly so the table also holds the global rows.
        table.GeneratePropArray(allRows());
        // Index 0 is skipped and only IsGlobal rows are loaded, so editors of section rows stay
        // empty.
        for (int i = 1; i < table.size(); ++i)
            if (table[i].IsGlobal)
                table.LoadProperty(i);
    }
    int row(std::string_view control) { return table.indexOf(control); }
    // Places the content in the fake editor first, then stores with the change flag set, the same
    // path a user edit takes.
    void store(std::string_view control, EditorContent c) {
        view.editors[std::string(control)] = std::move(c);
        table.StoreProperty(row(control), true);
    }
    static EditorContent text(std::string t) {
        EditorContent c;
        c.text = std::move(t);
        return c;
    }

    FakeView view;
    PropertyTable table{view};
};

TEST_F(GlobalRowsTest, AnAbsentColourShowsItsDefaultAndWritesNothing) {
    // GLOBALINFO has no COLOR key, so the row shows its default and its clear button stays off.
    // The other colour rows each carry their own default.
    const TssProperty& colour = table[row("ColorDefault")];
    EXPECT_EQ(colour.Value, "16711935");
    EXPECT_FALSE(view.clearEnabled["ColorDefault"]);
    EXPECT_EQ(table[row("ColorToneRed")].Value, "10395391");
    EXPECT_EQ(table[row("ColorEditColor1Normal")].Value, "4294902015");
    // The section's own COLOR is another row.
    EXPECT_NE(row("ColorDefault"), row("ColorBoxBg"));
    // Storing the untouched default must neither add the key nor call setSkinChanged.
    table.StoreProperty(row("ColorDefault"), true);
    EXPECT_FALSE(view.doc.value("GLOBALINFO", "COLOR"));
    EXPECT_EQ(view.changed, 0);
}

TEST_F(GlobalRowsTest, ValuesAreConvertedOnTheirWayIntoTheDocument) {
    // The chosen path is reduced to its upper-cased name. The editor is shown the converted text
    // as well as the document receiving it.
    store("FilenamePreview", text("/tmp/somewhere/shot.png"));
    EXPECT_EQ(view.doc.value("GLOBALINFO", "PREVIEW"), "SHOT.PNG");
    EXPECT_EQ(view.editors["FilenamePreview"].text, "SHOT.PNG");
    // The memo's newline becomes a space, and the comma in "10,5" becomes a decimal point before
    // writing.
    store("MemoDesc", text("two\nlines"));
    EXPECT_EQ(view.doc.value("GLOBALINFO", "DESCRIPTION"), "two lines");
    store("EditVersion", text("10,5"));
    EXPECT_EQ(view.doc.value("GLOBALINFO", "VERSION"), "10.5");
    // "Show arrows" in its grey state removes the key.
    EditorContent grey;
    // A default-constructed EditorContent stands for the grey check state.
    store("CheckBoxArrows", grey);
    EXPECT_FALSE(view.doc.value("GLOBALINFO", "SCROLLSARROWS"));
    // A spinner keeps its range.
    EditorContent blur;
    blur.text = "40";
    // A spinner value given as text is written as typed when accepted.
    store("SpinShadowRadiusOE", blur);
    EXPECT_EQ(view.doc.value("GLOBALINFO", "SH_RADIUS_OE"), "40");
}

TEST_F(GlobalRowsTest, TitleIconsOfferClearingWhileAbsent) {
    // Empty default, "N/A" loaded: the clear button stays enabled; the glyph rows of the
    // "Glyphs" tab default to "N/A" and do not.
    EXPECT_EQ(table[row("BtnHelpEdit")].Value, "N/A");
    // BtnHelpEdit has no key, so it reads "N/A" yet keeps clear enabled. BICONCLOSE exists in the
    // fixture, so its editor is shown checked.
    EXPECT_TRUE(view.clearEnabled["BtnHelpEdit"]);
    EXPECT_FALSE(view.editors["BtnHelpEdit"].checked.value_or(true)); // drawn raised
    EXPECT_TRUE(view.editors["BtnCloseEdit"].checked.value_or(false));
    // A glyph row whose default is "N/A" leaves clear off after loading "N/A".
    EXPECT_FALSE(view.clearEnabled["ComboBoxChecked"]);
    // Clearing a title icon deletes its key instead of writing a placeholder.
    table.ClearProperty(row("BtnCloseEdit"));
    EXPECT_FALSE(view.doc.value("GLOBALINFO", "BICONCLOSE"));
}

TEST_F(GlobalRowsTest, ScaledSkinWideRowsTakeTheSuffix) {
    // Mode 2 appends "*150" to the key names of scaled global rows. GRIPHORZ is not scaled and
    // keeps its bare name.
    table.rebuildForScale(2, allRows());
    EXPECT_EQ(table[row("BtnCloseEdit")].Name, "BICONCLOSE*150");
    EXPECT_EQ(table[row("EditCaptionHeight")].Name, "TITLEHEIGHT*150");
    EXPECT_EQ(table[row("ComboGripHorzEdit")].Name, "GRIPHORZ");
}

// ---------------------------------------------------------------------------- fonts

class SkinFontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory name carries the process id so concurrent runs do not share files. Each
        // font file gets 3000 bytes, which is shown as "2 Kb" below.
        dir = fs::temp_directory_path() / ("skin_fonts_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        for (const char* name : {"a.ttf", "b.ttf", "c.ttf"})
            std::ofstream(dir / name) << std::string(3000, 'x');
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const char* name) const { return (dir / name).string(); }
    // Existence callback handed to load. It ignores its first argument and checks only the file
    // path.
    static bool exists(const std::string&, const std::string& file) { return fs::exists(file); }

    fs::path dir;
    SkinFonts fonts;
};

TEST_F(SkinFontsTest, LoadingLeavesOutMissingFilesAndOffersTheMainFont) {
    // Three fonts are declared, the middle one pointing at a file that was never created. MainFont
    // names a family that is installed but not embedded.
    SkinDocument doc = document("[GLOBALINFO]\nFontCount=3\nFontName0=Alpha\nFontFile0=" + file("a.ttf") +
                                "\nFontName1=Gone\nFontFile1=" + file("missing.ttf") + "\nFontName2=Beta\nFontFile2=" +
                                file("b.ttf") + "\nMainFont=Zeta Sans\n");
    // Two installed families with only Cantarell in the second list. After load, Zeta Sans is
    // ticked as well, which is why the favourites caption counts 2.
    fonts.setFamilies({"Cantarell", "Zeta Sans"}, {"Cantarell"});
    // load returns the main font and drops the entry whose file is missing. Beta therefore moves
    // to index 1, and the selection starts at 0.
    EXPECT_EQ(fonts.load(doc, exists), "Zeta Sans");
    ASSERT_EQ(fonts.embedded().size(), 2u);
    EXPECT_EQ(fonts.embedded()[1], (EmbeddedFont{"Beta", file("b.ttf"), "2 Kb"}));
    EXPECT_EQ(fonts.selected(), 0);
    // The allowed list holds the embedded names followed by Cantarell. Zeta Sans does not appear
    // in it even though it is ticked after loading.
    EXPECT_EQ(fonts.allowedFonts(), (std::vector<std::string>{"Alpha", "Beta", "Cantarell"}));
    // Neither ticked nor embedded: added to the items, and ticked as an installed family.
    EXPECT_EQ(fonts.mainFontItems().back(), "Zeta Sans");
    EXPECT_TRUE(fonts.ticked(1));
    EXPECT_EQ(fonts.embeddedCaption(), "Embedded in the skin (2)");
    EXPECT_EQ(fonts.favouritesCaption(), "Favorite fonts selecting (2)");
}

TEST_F(SkinFontsTest, AddingSkipsFacesAlreadyListed) {
    // c.ttf reports the face Gamma and every other file reports Alpha, so a.ttf and b.ttf share
    // one face name.
    auto face = [&](const std::string& f) { return f == file("c.ttf") ? std::string("Gamma") : std::string("Alpha"); };
    // b.ttf is skipped because its face Alpha is already listed from a.ttf. Adding it again later
    // adds nothing, and add returns the number of fonts actually added.
    EXPECT_EQ(fonts.add({file("a.ttf"), file("b.ttf"), file("c.ttf")}, face), 2);
    EXPECT_EQ(fonts.add({file("b.ttf")}, face), 0);
    ASSERT_EQ(fonts.embedded().size(), 2u);
    EXPECT_EQ(fonts.embedded()[1].name, "Gamma");
    EXPECT_TRUE(fonts.mainListEnabled());
}

TEST_F(SkinFontsTest, DeletingMovesTheSelectionAndStoringDropsKeysBeyondTheCount) {
    // Face names are the file stems a, b and c, so stored names can be checked directly.
    auto face = [](const std::string& f) { return fs::path(f).stem().string(); };
    fonts.add({file("a.ttf"), file("b.ttf"), file("c.ttf")}, face);
    SkinDocument doc = document("[GLOBALINFO]\nMainFont=a\n");
    // Storing writes FontCount plus one FontName/FontFile pair per embedded font.
    storeEmbeddedFonts(doc, fonts.embedded());
    EXPECT_EQ(doc.value("GLOBALINFO", "FontCount"), "3");

    // Removing the last entry moves the selection to the new last. Removing index 0 then leaves
    // only b.
    fonts.select(2);
    ASSERT_TRUE(fonts.removeSelected());
    EXPECT_EQ(fonts.selected(), 1); // the new last
    fonts.select(0);
    fonts.removeSelected();
    // The second store writes a count of 1 and deletes every name and file key at or beyond that
    // count.
    storeEmbeddedFonts(doc, fonts.embedded());
    EXPECT_EQ(doc.value("GLOBALINFO", "FontCount"), "1");
    EXPECT_EQ(doc.value("GLOBALINFO", "FontName0"), "b");
    for (const char* gone : {"FontName1", "FontFile1", "FontName2", "FontFile2"})
        EXPECT_FALSE(doc.value("GLOBALINFO", gone)) << gone;

    // Removing the only font leaves no selection and disables delete and clear. A further removal
    // reports false.
    ASSERT_TRUE(fonts.removeSelected());
    EXPECT_EQ(fonts.selected(), -1);
    EXPECT_FALSE(fonts.deleteEnabled());
    EXPECT_FALSE(fonts.clearEnabled());
    EXPECT_FALSE(fonts.removeSelected());

    // storeMainFont returns true only when it changes the document. The first call writes an empty
    // value over "a", the second finds it already empty, and a document without the key is left
    // without one.
    EXPECT_TRUE(storeMainFont(doc, ""));
    EXPECT_EQ(doc.value("GLOBALINFO", "MainFont"), ""); // present, empty
    EXPECT_FALSE(storeMainFont(doc, ""));
    SkinDocument without = document("[GLOBALINFO]\n");
    EXPECT_FALSE(storeMainFont(without, "")); // nothing to clear
    EXPECT_FALSE(without.value("GLOBALINFO", "MainFont"));
}

TEST(InstalledFonts, FamiliesAreSortedAndFaceNamesComeFromTheFile) {
    // The installed families depend on the machine, so only their order is checked. A file that
    // cannot be read gives an empty face name and empty size text.
    const std::vector<std::string> families = installedFontFamilies();
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
    EXPECT_EQ(fontFileFaceName("/nonexistent/font.ttf"), "");
    EXPECT_EQ(fontSizeText("/nonexistent/font.ttf"), "");
}

} // namespace
} // namespace skin_editor::core
