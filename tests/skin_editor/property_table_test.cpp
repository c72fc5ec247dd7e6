/*
 * Tests the section property table through a fake view that keeps editor contents, labels and
 * enable states in maps and counts change and refresh calls. The fixture builds a CHILD section
 * that inherits everything from PARENT through PARENTCLASS, plus BUTTON with only STATES. Each
 * test picks a section by setting view.section, then loads rows, fills editors and calls
 * StoreProperty, ClearProperty or the chooser methods. It then checks the document keys, the rows'
 * Value and the view's counters. Other tests cover the row data, the layout of the three state
 * blocks, scale suffixes, inheritance loops and the outer-mode and shift-click helpers.
 */
#include "skin-editor/core/property_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "skin-editor/core/run_values.h"
#include "skin-format/section_keys.h"
#include "skin-format/system_colours.h"

namespace skin_editor::core {
namespace {

using skin_format::SkinDocument;

// Editors as values in a map; the window's state as counters.
class FakeView : public PropertyView {
public:
    SkinDocument doc;
    // Default section for the tests. CHILD has no values of its own, so every read goes through
    // PARENT.
    std::string section = "CHILD";
    int stateBits = 0;
    int changedCount = 0;
    // Counts updateSection calls, so tests can check that a successful store refreshes the section
    // exactly once.
    int refreshes = 0;
    std::map<std::string, EditorContent, std::less<>> editors;
    // Last label text per control, such as the percent text beside a slider.
    std::map<std::string, std::string, std::less<>> labels;
    std::map<std::string, bool, std::less<>> clearEnabled;
    // Last flag given to panelChanged for each control.
    std::map<std::string, bool, std::less<>> groupEnabled;
    // Stays empty until enablePressedPage is called, which separates "never called" from
    // "disabled".
    std::optional<bool> pressedPage;

    SkinDocument* document() override { return &doc; }
    std::string currentSection() override { return section; }
    int& state() override { return stateBits; }
    void setSkinChanged() override { ++changedCount; }
    void updateSection(bool, bool) override { ++refreshes; }
    EditorContent content(const TssProperty& p) override { return editors[std::string(p.Editor)]; }
    void show(const TssProperty& p, const EditorContent& c) override { editors[std::string(p.Editor)] = c; }
    void showLabel(const TssProperty& p, const std::string& text) override { labels[std::string(p.Editor)] = text; }
    void enableClear(const TssProperty& p, bool enabled) override { clearEnabled[std::string(p.Editor)] = enabled; }
    void panelChanged(const TssProperty& p, bool enabled) override { groupEnabled[std::string(p.Editor)] = enabled; }
    void enablePressedPage(bool enabled) override { pressedPage = enabled; }
};

SkinDocument document(std::string_view text) { return SkinDocument::fromText(text, common::NameMatch::Exact); }

class PropertyTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // PARENT holds the values, CHILD holds only its PARENTCLASS link, and BUTTON has STATES=3
        // and no parent.
        view.doc = document("[GLOBALINFO]\nCOLOR=255\n"
                            "[PARENT]\nCOLOR=255\nTRANSPARENCY=40\nOUTOPACITY=120\nUSESTATE2=1\nBORDERSMASK=&0000\n"
                            "GRADIENTDATA=4294967295;0;12;4278190080;100;28;B\nSHIFTCLICK=TRUE\nSTATES=2\n"
                            "[CHILD]\nPARENTCLASS=PARENT\n"
                            "[BUTTON]\nSTATES=3\n");
        // Called without a row list, so only section rows are built, at the default scale mode.
        table.GeneratePropArray();
    }
    int row(std::string_view control) {
        // indexOf returns 0, the empty entry, for an unknown control, so a misspelt name fails
        // here rather than touching entry 0.
        const int i = table.indexOf(control);
        EXPECT_NE(i, 0) << control;
        return i;
    }
    const TssProperty& prop(std::string_view control) { return table[row(control)]; }
    void setEditor(std::string_view control, EditorContent c) { view.editors[std::string(control)] = std::move(c); }
    EditorContent number(int n) {
        EditorContent c;
        c.number = n;
        return c;
    }

    FakeView view;
    PropertyTable table{view};
};

TEST(PropertyRows, TheDataHoldsTogether) {
    // etComboBox is the last editor type, so the count is one past it.
    EXPECT_EQ(int(etComboBox) + 1, kEditorTypeCount);
    const auto rows = sectionRows();
    std::set<std::string_view> controls;
    for (const PropertyRow& row : rows) {
        EXPECT_TRUE(controls.insert(row.control).second) << row.control;
        EXPECT_EQ(row.scaled, isScaledControl(row.control)) << row.control;
        EXPECT_FALSE(row.isGlobal);
        // Partner links must point both ways: the named partner exists and names this row back.
        if (!row.extras.partner.empty()) {
            const auto partner = std::find_if(rows.begin(), rows.end(),
                                              [&](const PropertyRow& r) { return r.control == row.extras.partner; });
            ASSERT_NE(partner, rows.end()) << row.control;
            EXPECT_EQ(partner->extras.partner, row.control);
        }
        // Defaults are the library's unless they mark "not set" or are the editor's own proposal.
        const skin_format::SectionKey* key = skin_format::findSectionKey(row.key);
        // The shown default must match the key table's default for numeric rows whose default is
        // written. Every colour row shares one default, and any row taking its default from the
        // key table must have a key there.
        const std::string def = rowDefault(row);
        const bool numeric = row.kind == etSpinEdit || row.kind == etTrackBar || row.kind == etSpin;
        if (key && numeric && row.def.origin == DefaultOrigin::Written) {
            EXPECT_EQ(def, std::to_string(key->defaultValue)) << row.key;
        }
        if (row.kind == etColorBox) {
            EXPECT_EQ(def, "16711935") << row.key;
        }
        if (row.def.origin == DefaultOrigin::KeyTable) {
            EXPECT_NE(key, nullptr) << row.key;
        }
    }
    // The scaled-control list holds exactly 46 names.
    EXPECT_EQ(ScaledControls().size(), 46u);
    // The library's defaults as the editor shows them.
    const std::map<std::string_view, std::string> fromLibrary = {
        {"OUTOPACITY", "200"}, {"OUTRADIUS", "9"}, {"OUTBLUR", "9"}, {"STATES", "3"}, {"BORDERWIDTH", "1"},
        {"BORDERRADIUS", "0"}};
    for (const PropertyRow& row : rows)
        if (auto it = fromLibrary.find(row.key); it != fromLibrary.end()) {
            EXPECT_EQ(rowDefault(row), it->second) << row.key;
        }
}

TEST_F(PropertyTableTest, TableHasAnEmptyEntryZeroAndThreeMatchingStateBlocks) {
    // Entry 0 is an empty placeholder that valid() rejects. The three state blocks start at their
    // COLOR, HOTCOLOR and COLOR2 rows.
    EXPECT_EQ(table[0].Name, "");
    EXPECT_FALSE(table.valid(0));
    EXPECT_EQ(table[table.PropsNdx0].Name, "COLOR");
    EXPECT_EQ(table[table.PropsNdx1].Name, "HOTCOLOR");
    EXPECT_EQ(table[table.PropsNdx2].Name, "COLOR2");
    // Row k of each state block refers to the same key field and uses the same editor type. A row
    // missing from the key table, such as a texture, must be missing in every block alike.
    for (int k = 0; k < int(kStateBlockSize); ++k) {
        const skin_format::SectionKey* normal = skin_format::findSectionKey(table[table.PropsNdx0 + k].Name);
        for (int ndx : {table.PropsNdx1, table.PropsNdx2}) {
            const skin_format::SectionKey* other = skin_format::findSectionKey(table[ndx + k].Name);
            ASSERT_EQ(normal == nullptr, other == nullptr) << k; // the textures are no state keys
            if (normal) {
                EXPECT_EQ(other->field, normal->field) << table[ndx + k].Name;
            }
            EXPECT_EQ(table[ndx + k].EditorType, table[table.PropsNdx0 + k].EditorType);
        }
    }
    // Each row's ID equals its index in the table.
    for (int i = 1; i < table.size(); ++i)
        EXPECT_EQ(table[i].ID, i);
    // The gradient-percent row keeps its image-percent partner's index in Reserved2, which the
    // percent-sum test relies on.
    EXPECT_EQ(prop("TrackBarGradPercent").Reserved2, row("TrackBarImgPercent"));
}

TEST_F(PropertyTableTest, ScaleSuffixesGoOnTheScaledRowsOnly) {
    // The scale mode indexes the suffix: 0 adds nothing, 1 "*125", 2 "*150" and 3 "*200". Only
    // scaled rows take it.
    const std::array<const char*, 4> suffixes = {"", "*125", "*150", "*200"};
    for (int mode = 0; mode < 4; ++mode) {
        table.ScaleMode = mode;
        table.GeneratePropArray();
        EXPECT_EQ(prop("PanelImgEdit").Name, std::string("PATTERN") + suffixes[mode]);
        EXPECT_EQ(prop("ComboMask").Name, std::string("BORDERSMASK") + suffixes[mode]);
        EXPECT_EQ(prop("PanelGradEdit").Name, "GRADIENTDATA");
        EXPECT_EQ(prop("ComboRgn").Name, "LRGN");
    }
    // Rebuilt for a scale, the scaled rows load their suffixed keys; "N/A" leaves Clear off
    // even where the default is empty.
    view.doc.setValue("CHILD", "PATTERN*150", "&0002");
    // Only "PATTERN*150" is set, and rebuilding for mode 2 loads it. A row whose default is "N/A"
    // keeps clear off, and the unscaled colour row is neither reloaded nor shown.
    table.rebuildForScale(2);
    EXPECT_EQ(prop("PanelImgEdit").Value, "&0002");
    EXPECT_TRUE(view.clearEnabled["PanelImgEdit"]);
    EXPECT_EQ(prop("ComboGlyphEdit").Value, "N/A");
    EXPECT_FALSE(view.clearEnabled["ComboGlyphEdit"]);
    EXPECT_FALSE(view.editors.count("ColorBoxBg")); // not scaled: not reloaded
    EXPECT_EQ(view.stateBits, 0);
}

TEST_F(PropertyTableTest, LoadingReadsEachKindOwnInheritedOrDefault) {
    // BUTTON is given a system colour, an out-of-range transparency, a non-numeric opacity, a
    // colour with alpha, -1 and an empty colour, one per conversion rule.
    view.doc.setValue("BUTTON", "COLOR", "-16777201"); // a system colour
    view.doc.setValue("BUTTON", "TRANSPARENCY", "150");
    view.doc.setValue("BUTTON", "OUTOPACITY", "many");
    view.doc.setValue("BUTTON", "LIGHT0", "4294902015");
    view.doc.setValue("BUTTON", "HOTCOLOR", "-1");
    view.doc.setValue("BUTTON", "FONTCOLOR", "");
    struct Case {
        const char* section;
        const char* control;
        std::string value;
        bool clear;
    };
    // A system colour is expected to load as its resolved RGB number.
    const std::string buttonFace = std::to_string(skin_format::systemColourRgb(skin_format::scButtonFace));
    // Each case loads one row in one section. A value found in the section or inherited enables
    // clear, and a fallback to the default does not. Check boxes enable clear even at their
    // default "0", and a glyph row with an empty default enables it on "N/A".
    for (const Case& c : {
             Case{"CHILD", "ColorBoxBg", "255", true},            // inherited
             Case{"LONE", "ColorBoxBg", "16711935", false},       // missing: not set
             Case{"BUTTON", "ColorBoxBg", buttonFace, true},      // system colour resolved
             Case{"BUTTON", "ColorBoxHotBG", "16711935", false},  // -1: not set
             Case{"BUTTON", "ColorBoxFont", "16711935", false},   // empty: not a colour
             Case{"BUTTON", "ColorBoxLight0", "4294902015", true},// alpha kept as read
             Case{"CHILD", "TrackBarTransBG", "40", true},
             Case{"BUTTON", "TrackBarTransBG", "100", true},      // clamped to the slider
             Case{"LONE", "TrackBarTransBG", "0", false},
             Case{"CHILD", "SpinOuterOpacity", "120", true},
             Case{"BUTTON", "SpinOuterOpacity", "200", false},    // not a number: the default
             Case{"LONE", "SpinOutOffsB", "4", false},            // the editor's proposal
             Case{"CHILD", "ComboMask", "&0000", true},
             Case{"LONE", "ComboMask", "N/A", false},
             Case{"LONE", "ComboGlyphEdit", "N/A", true},         // empty default, "N/A" read
             Case{"CHILD", "PanelGradEdit", "4294967295;0;12;4278190080;100;28;B", true},
             Case{"LONE", "PanelImgEdit", "N/A", false},
             Case{"CHILD", "CheckBoxUseState2", "1", true},
             Case{"LONE", "CheckBoxUseState2", "0", true},
             Case{"CHILD", "CheckGroupShiftClick", "1", true},
             Case{"LONE", "CheckGroupShiftClick", "0", true},
             Case{"CHILD", "UpDownStates", "2", true},
             Case{"LONE", "UpDownStates", "3", false},
         }) {
        view.section = c.section;
        table.LoadProperty(row(c.control));
        EXPECT_EQ(prop(c.control).Value, c.value) << c.section << " " << c.control;
        EXPECT_EQ(view.clearEnabled[c.control], c.clear) << c.section << " " << c.control;
    }
    // The colour editor receives the value with its alpha intact.
    EXPECT_EQ(view.editors["ColorBoxLight0"].colour, 4294902015u);
    view.section = "CHILD";
    // Loading a gradient parses it into the block-0 point list. Here two points are read, and the
    // group is reported disabled.
    table.LoadProperty(row("PanelGradEdit"));
    ASSERT_EQ(table.gradient(0).size(), 2u);
    EXPECT_EQ(table.gradient(0)[0].Color, 4294967295u);
    EXPECT_FALSE(view.groupEnabled["PanelGradEdit"]); // a point blends its opacity
    // The slider's label shows its value followed by a percent sign.
    table.LoadProperty(row("TrackBarTransBG"));
    EXPECT_EQ(view.labels["TrackBarTransBG"], "40%");
    EXPECT_EQ(view.changedCount, 0); // loading writes nothing
}

TEST_F(PropertyTableTest, InheritedReadsStopOnLoopsAndSkipTheirAbsentMarkers) {
    // B's COLOR -1 and TEXT "?" count as absent, so reads go on to C. The chain A→B→C→A ends
    // there, and the D↔E loop with no value yields the supplied default.
    view.doc = document("[A]\nPARENTCLASS=B\n[B]\nPARENTCLASS=C\nCOLOR=-1\nTEXT=?\n[C]\nPARENTCLASS=A\nCOLOR=7\n"
                        "TEXT=found\n[D]\nPARENTCLASS=E\n[E]\nPARENTCLASS=D\n");
    EXPECT_EQ(ReadIntInherited(view.doc, "A", "COLOR", 3), 7);   // -1 counts as absent
    EXPECT_EQ(ReadInherited(view.doc, "A", "TEXT", "none"), "found"); // so does "?"
    EXPECT_EQ(ReadIntInherited(view.doc, "D", "COLOR", 3), 3);   // D -> E -> D ends
    EXPECT_EQ(ReadInherited(view.doc, "D", "TEXT", "none"), "none");
    EXPECT_EQ(ReadIntInherited(view.doc, "NOWHERE", "COLOR", 5), 5);
}

TEST_F(PropertyTableTest, StoringWritesWhatTheEditorHoldsOnce) {
    view.section = "CHILD";
    // After loading, the editors hold the inherited values, so a store with nothing changed finds
    // no difference to write.
    table.loadSectionRows();
    EXPECT_EQ(view.stateBits, 0);
    // An unchanged value after a change event writes nothing.
    table.StoreProperty(row("ColorBoxBg"), true);
    EXPECT_FALSE(view.doc.value("CHILD", "COLOR"));
    EXPECT_EQ(view.changedCount, 0);

    EditorContent colour;
    colour.colour = 0x12345678; // no alpha: the RGB only
    setEditor("ColorBoxBg", colour);
    table.StoreProperty(row("ColorBoxBg"), true);
    // For COLOR, 0x12345678 is written as 0x345678. The LIGHT0 row keeps all 32 bits.
    EXPECT_EQ(view.doc.value("CHILD", "COLOR"), std::to_string(0x345678));
    EXPECT_EQ(view.changedCount, 1);
    EXPECT_EQ(view.refreshes, 1);
    setEditor("ColorBoxLight0", colour);
    table.StoreProperty(row("ColorBoxLight0"), true);
    EXPECT_EQ(view.doc.value("CHILD", "LIGHT0"), std::to_string(0x12345678));

    struct Spin {
        const char* text;
        std::optional<std::string> stored;
    };
    // "45" is stored as 30, "7" is kept, and "-" is not a number, so the key is left absent. The
    // key is removed before each case so the result comes from that store alone.
    for (const Spin& s : {Spin{"45", "30"}, Spin{"7", "7"}, Spin{"-", std::nullopt}}) {
        view.doc.removeKey("CHILD", "OUTOFFSL");
        EditorContent c;
        c.text = s.text;
        setEditor("SpinOutOffsL", c);
        table.StoreProperty(row("SpinOutOffsL"), false);
        EXPECT_EQ(view.doc.value("CHILD", "OUTOFFSL"), s.stored) << s.text;
    }
    // A comma is accepted as the decimal separator, and an empty range lets any number through.
    EXPECT_EQ(spinnerValue("1,5", {}, true), "1.5");
    EXPECT_EQ(spinnerValue("-5", {}, false), "-5"); // no range: any number

    // A grey check box removes its key.
    setEditor("CheckBoxUseState2", EditorContent{});
    table.StoreProperty(row("CheckBoxUseState2"), false);
    EXPECT_FALSE(view.doc.value("CHILD", "USESTATE2"));

    // Nothing is written while editors are filled from the document or a skin opens.
    core::FlagScope opening(runFlags().Opening);
    table.StoreProperty(row("TrackBarTransBG"), false);
    EXPECT_FALSE(view.doc.value("CHILD", "TRANSPARENCY"));
}

TEST_F(PropertyTableTest, PercentSlidersNeverSumOverOneHundredAndSnapToFifty) {
    view.section = "BUTTON";
    table.loadSectionRows();
    // Image 40 plus gradient 70 would pass 100, so the partner drops to 30. The new value reaches
    // the document, the editor, the label and the row's Value with a single refresh.
    setEditor("TrackBarImgPercent", number(40));
    setEditor("TrackBarGradPercent", number(70));
    table.StoreProperty(row("TrackBarGradPercent"), true);
    EXPECT_EQ(view.doc.value("BUTTON", "GRADIENTPERCENT"), "70");
    EXPECT_EQ(view.doc.value("BUTTON", "IMAGEPERCENT"), "30");
    EXPECT_EQ(view.editors["TrackBarImgPercent"].number, 30);
    EXPECT_EQ(view.labels["TrackBarImgPercent"], "30%");
    EXPECT_EQ(prop("TrackBarImgPercent").Value, "30");
    EXPECT_EQ(view.refreshes, 1);

    struct Snap {
        int released;
        int stored;
    };
    // Released values from 46 to 54 snap to 50, while 45 and 55 are kept. The editor is rewritten
    // with the stored number.
    for (const Snap s : {Snap{45, 45}, Snap{46, 50}, Snap{54, 50}, Snap{55, 55}}) {
        setEditor("TrackBarTransBG", number(s.released));
        table.StoreProperty(row("TrackBarTransBG"), true);
        EXPECT_EQ(view.doc.value("BUTTON", "TRANSPARENCY"), std::to_string(s.stored)) << s.released;
        EXPECT_EQ(view.editors["TrackBarTransBG"].number, s.stored);
    }
    // Called with 10 rather than a 0..100 slider, 48 is returned unsnapped.
    EXPECT_EQ(snapPercent(48, 10), 48); // only sliders of 0..100
}

TEST_F(PropertyTableTest, ClearingWritesZeroOrNotSetOrDeletes) {
    // CHILD gets its own values so clearing has something to remove, including a glow count of 2
    // with glow keys for indices 0 and 1, the margin and index 2.
    view.doc.setValue("CHILD", "COLOR", "77");
    view.doc.setValue("CHILD", "TRANSPARENCY", "20");
    view.doc.setValue("CHILD", "GRADIENTDATA", "0;0;12;0;100;28;B");
    view.doc.setValue("CHILD", "GLOW", "2");
    for (const char* key : {"GLOW0", "GLOW1", "GLOWMARGIN", "GLOW2"})
        view.doc.setValue("CHILD", key, "x");
    table.loadSectionRows();
    struct Case {
        const char* control;
        const char* key;
        std::optional<std::string> written;
    };
    // Clearing writes 0 for transparency and "N/A" for the gradient, and deletes the colour and
    // glow-count keys. Each clear marks the skin changed once and turns its clear button off.
    for (const Case& c : {Case{"TrackBarTransBG", "TRANSPARENCY", "0"}, Case{"PanelGradEdit", "GRADIENTDATA", "N/A"},
                          Case{"ColorBoxBg", "COLOR", std::nullopt}, Case{"ComboSectionGlowing", "GLOW", std::nullopt}}) {
        const int before = view.changedCount;
        table.ClearProperty(row(c.control));
        EXPECT_EQ(view.doc.value("CHILD", c.key), c.written) << c.key;
        EXPECT_FALSE(view.clearEnabled[c.control]);
        EXPECT_EQ(view.changedCount, before + 1);
    }
    // Clearing the gradient also empties its parsed points. Clearing the glow count deletes the
    // keys for indices below the old count and the margin.
    EXPECT_TRUE(table.gradient(0).empty());
    for (const char* gone : {"GLOW0", "GLOW1", "GLOWMARGIN"})
        EXPECT_FALSE(view.doc.value("CHILD", gone)) << gone;
    EXPECT_TRUE(view.doc.value("CHILD", "GLOW2")); // beyond the count: not this list's
    // The colour is inherited again.
    table.LoadProperty(row("ColorBoxBg"));
    EXPECT_EQ(prop("ColorBoxBg").Value, "255");
    EXPECT_TRUE(view.clearEnabled["ColorBoxBg"]);
}

TEST(TexturePanel, ShowsWhyItDrawsNothing) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "property_table_texture";
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "Wood.bmp") << "x"; }
    // texturePanelText gives a message when nothing would be drawn and nullopt when the texture
    // can be drawn. "N/A" and empty text ask for a choice, and a file found in any letter case
    // gives nullopt. A missing file gives its path in the message.
    const std::string zeros(32, '0');
    EXPECT_EQ(texturePanelText("N/A", dir), "Click for choosing");
    EXPECT_EQ(texturePanelText("", dir), "Click for choosing");
    EXPECT_EQ(texturePanelText("&" + zeros + "10100000000WOOD.BMP", dir), std::nullopt); // any letter case
    EXPECT_EQ(texturePanelText("&" + zeros + "10100000000GONE.BMP", dir), (dir / "GONE.BMP").string() + " doesn`t found");
    EXPECT_EQ(texturePanelText("&" + zeros + "10100000000", dir), std::nullopt); // the master image
    std::filesystem::remove_all(dir);

    const SkinDocument doc = document("[A]\nPARENTCLASS=B\n[B]\nPARENTCLASS=A\nPATTERN=x\n");
    // The search follows PARENTCLASS from A to B, where PATTERN lives. An absent key gives an
    // empty name even though A and B point at each other.
    EXPECT_EQ(sectionHoldingKey(doc, "A", "PATTERN"), "B");
    EXPECT_EQ(sectionHoldingKey(doc, "A", "NONE"), "");
}

TEST(GlowKeyName, IndexGoesBeforeTheScalePart) {
    // The index text goes before any "*" scale part, and a name without one simply gets the text
    // appended.
    EXPECT_EQ(GlowKeyName("GLOW", "0"), "GLOW0");
    EXPECT_EQ(GlowKeyName("GLOW*125", "0"), "GLOW0*125");
    EXPECT_EQ(GlowKeyName("GLOW*150", "MARGIN"), "GLOWMARGIN*150");
    EXPECT_EQ(GlowKeyName("BICONCLOSEGLOW", "MARGIN"), "BICONCLOSEGLOWMARGIN");
}

TEST_F(PropertyTableTest, CopyState2GivesThePressedStateTheActiveValues) {
    // HOTCOLOR and HOTGRADIENTDATA give the active state values to copy, and COLOR2 99 must be
    // overwritten.
    view.doc.setValue("BUTTON", "HOTCOLOR", "4660");
    view.doc.setValue("BUTTON", "HOTGRADIENTDATA", "4294967295;0;12;4278190080;100;28;B");
    view.doc.setValue("BUTTON", "COLOR2", "99");
    view.section = "BUTTON";
    table.loadSectionRows();
    // UpdateState2(true) enables the pressed page and copies each active-state row into the
    // pressed block. Rows still at their default, such as the font colour, are not written, and
    // the parsed gradient is copied as well.
    table.UpdateState2(true);
    EXPECT_EQ(view.pressedPage, true);
    EXPECT_EQ(view.doc.value("BUTTON", "COLOR2"), "4660");
    EXPECT_EQ(view.doc.value("BUTTON", "GRADIENTDATA2"), "4294967295;0;12;4278190080;100;28;B");
    EXPECT_FALSE(view.doc.value("BUTTON", "FONTCOLOR2")); // at its default: not written
    EXPECT_EQ(table.gradient(2), table.gradient(1));
    EXPECT_EQ(view.refreshes, 1);
    EXPECT_EQ(view.stateBits, 0);
    // The pressed gradient is its own: loading it again leaves the active one alone.
    view.doc.setValue("BUTTON", "GRADIENTDATA2", "N/A");
    table.LoadProperty(table.PropsNdx2 + 11);
    // After the pressed gradient is reloaded as "N/A", the active gradient keeps its two points,
    // so the copy holds its own points.
    EXPECT_TRUE(table.gradient(2).empty());
    EXPECT_EQ(table.gradient(1).size(), 2u);
}

TEST_F(PropertyTableTest, ColourPickerTriesAreWrittenAtOnceAndUndoneOnCancel) {
    table.loadSectionRows();
    const int i = row("ColorBoxBg");
    // Each picker try is written at once and marks the skin changed.
    table.StoreColorProperty(i, 0x00FF00, 0x0000FF);
    EXPECT_EQ(view.doc.value("CHILD", "COLOR"), std::to_string(0x00FF00));
    EXPECT_EQ(view.changedCount, 1);
    // Restoring with nullopt deletes the key so inheritance returns. Each store or restore
    // triggers a refresh, giving 2.
    table.RestoreColorProperty(i, std::nullopt, 0x0000FF);
    EXPECT_FALSE(view.doc.value("CHILD", "COLOR")); // inherits again
    EXPECT_EQ(view.refreshes, 2);
    // With a state bit set, a picker try writes nothing.
    view.stateBits = 1;
    table.StoreColorProperty(i, 0x00FF00, 0x0000FF);
    EXPECT_FALSE(view.doc.value("CHILD", "COLOR"));
}

TEST_F(PropertyTableTest, ChooserResultsAreTakenUnlessCancelled) {
    view.section = "BUTTON";
    table.loadSectionRows();
    const int mask = row("ComboMask");
    // Each cancel form (no result, "ESC" or an empty string) returns false and leaves the document
    // alone.
    for (const std::optional<std::string>& cancelled : {std::optional<std::string>(), std::optional<std::string>("ESC"),
                                                        std::optional<std::string>("")})
        EXPECT_FALSE(table.applyChosenImage(mask, cancelled, "N/A"));
    EXPECT_FALSE(view.doc.value("BUTTON", "BORDERSMASK"));
    // A result that differs from the compared value is written, and true is returned.
    EXPECT_TRUE(table.applyChosenImage(mask, "&0001", "N/A"));
    EXPECT_EQ(view.doc.value("BUTTON", "BORDERSMASK"), "&0001");
    EXPECT_TRUE(table.applyChosenImage(row("PanelImgEdit"), "&0002", "")); // panels compare with Value
    EXPECT_EQ(view.doc.value("BUTTON", "PATTERN"), "&0002");

    // Result code 2 ignores the data. Code 1 writes the data and parses it into points, and code 0
    // writes "N/A".
    table.applyGradientResult(row("PanelGradEdit"), 2, "ignored");
    EXPECT_FALSE(view.doc.value("BUTTON", "GRADIENTDATA"));
    table.applyGradientResult(row("PanelGradEdit"), 1, "0;0;12;255;100;28;B");
    EXPECT_EQ(view.doc.value("BUTTON", "GRADIENTDATA"), "0;0;12;255;100;28;B");
    EXPECT_EQ(table.gradient(0).size(), 2u);
    table.applyGradientResult(row("PanelGradEdit"), 0, "");
    EXPECT_EQ(view.doc.value("BUTTON", "GRADIENTDATA"), "N/A");

    // No count removes GLOW, and a number is written as given.
    table.applyGlowCount(row("ComboSectionGlowing"), std::nullopt);
    EXPECT_FALSE(view.doc.value("BUTTON", "GLOW"));
    table.applyGlowCount(row("ComboSectionGlowing"), 3);
    EXPECT_EQ(view.doc.value("BUTTON", "GLOW"), "3");
}

TEST(OuterMode, LoadedModeDecidesTheControls) {
    struct Case {
        int mode;
        int radio;
        bool four, predefined, sub, opacity;
    };
    // Modes 0 to 2 map straight to their radio button, and 3 and above select radio 3 with the
    // predefined and sub pages. Only mode 4 turns on four colours and the side colours, and any
    // non-zero mode enables opacity. Mode 9 behaves like 3.
    for (const Case c : {Case{0, 0, false, false, false, false}, Case{1, 1, false, false, false, true},
                         Case{2, 2, false, false, false, true}, Case{3, 3, false, true, true, true},
                         Case{4, 3, true, true, true, true}, Case{9, 3, false, true, true, true}}) {
        const OuterModeControls o = outerModeControls(c.mode);
        EXPECT_EQ(o.radio, c.radio) << c.mode;
        EXPECT_EQ(o.fourColours, c.four) << c.mode;
        EXPECT_EQ(o.sideColoursEnabled, c.four) << c.mode;
        EXPECT_EQ(o.predefinedPage, c.predefined) << c.mode;
        EXPECT_EQ(o.subPagesEnabled, c.sub) << c.mode;
        EXPECT_EQ(o.opacityEnabled, c.opacity) << c.mode;
    }
    // outerModeValue reverses the mapping: radio 3 with four colours gives 4, and the flag changes
    // nothing for radio 1.
    EXPECT_EQ(outerModeValue(1, true), 1);
    EXPECT_EQ(outerModeValue(3, false), 3);
    EXPECT_EQ(outerModeValue(3, true), 4);
}

TEST(ShiftClick, WrittenIntoTheButtonSectionsThatExist) {
    SkinDocument doc = document("[BUTTON]\n[TABTOP]\n[EDIT]\n");
    // SHIFTCLICK is written only into BUTTON and TABTOP, the button sections that exist, and the
    // return value counts them. EDIT is untouched, and a missing MENUITEM is not created.
    EXPECT_EQ(setShiftClickForButtons(doc, true), 2);
    EXPECT_EQ(doc.value("BUTTON", "SHIFTCLICK"), "1");
    EXPECT_EQ(doc.value("TABTOP", "SHIFTCLICK"), "1");
    EXPECT_FALSE(doc.value("EDIT", "SHIFTCLICK"));
    EXPECT_FALSE(doc.hasSection("MENUITEM"));
    // Turning the option off writes "0" rather than deleting the key.
    setShiftClickForButtons(doc, false);
    EXPECT_EQ(doc.value("BUTTON", "SHIFTCLICK"), "0");
}

} // namespace
} // namespace skin_editor::core
