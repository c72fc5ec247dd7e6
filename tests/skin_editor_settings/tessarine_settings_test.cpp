/*
 * Tests where TessarineSettings lives and how it reads and writes its keyed text file. It checks
 * the defaults and how booleans, numbers and section lists are read, and checks both save passes.
 * saveOptions rewrites the options and lists while keeping unknown keys, comments and order.
 * saveEndOfRun writes the window and current-work keys. It also tests single-key access through
 * SettingsFile and the allowed-fonts list file.
 */
#include "skin-editor/settings/tessarine_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace skin_editor::settings {
namespace {
namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random seed and the test name go into the folder name, so runs with different seeds
        // and different tests never share a folder.
        m_dir = fs::temp_directory_path() /
                ("tessarine-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path file() const { return m_dir / kSettingsFileName; }
    void write(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    std::string text() const {
        std::ifstream in(file(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    TessarineSettings load(bool* exists = nullptr) const {
        // A fixed environment with absolute config, data and home folders keeps the results
        // independent of the machine running the test.
        return TessarineSettings::load(file(), m_dir, Environment{"/cfg", "/data", "/home/u"}, exists);
    }

    fs::path m_dir;
};

// A writable program folder holds both the settings and the Skins folder. Otherwise the settings
// go under the config folder and the skins under the data folder, falling back to .config and
// .local/share in the home folder.
TEST(SettingsLocation, ProgramFolderWhenWritableElseTheUsersFolders) {
    struct Case {
        bool writable;
        Environment env;
        const char* settings;
        const char* skins;
    } cases[] = {
        {true, {"/cfg", "/data", "/home/u"}, "/opt/t", "/opt/t/Skins"},
        {false, {"/cfg", "/data", "/home/u"}, "/cfg/Tessarine", "/data/Tessarine/Skins"},
        {false, {"", "", "/home/u"}, "/home/u/.config/Tessarine", "/home/u/.local/share/Tessarine/Skins"},
        // Relative XDG values are ignored.
        {false, {"cfg", "data", "/home/u"}, "/home/u/.config/Tessarine", "/home/u/.local/share/Tessarine/Skins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        EXPECT_EQ(settingsFolder("/opt/t", c.writable, c.env), fs::path(c.settings));
        EXPECT_EQ(defaultSkinsFolder("/opt/t", c.writable, c.env), fs::path(c.skins));
    }
}

TEST_F(SettingsFileTest, MissingFileGivesEveryDefault) {
    bool exists = true;
    const TessarineSettings s = load(&exists);
    EXPECT_FALSE(exists);
    EXPECT_EQ(s.skinsPath, (m_dir / "Skins").string());
    // Without a file, the preview program defaults to quirrel inside the program folder passed to
    // load.
    EXPECT_EQ(s.demoFileName, (m_dir / "quirrel").string());
    EXPECT_EQ(s.outputPath, "");
    EXPECT_FALSE(s.autoPackSkins);
    EXPECT_FALSE(s.masterOnly);
    EXPECT_FALSE(s.preview);
    EXPECT_EQ(s.autoSaveChanges, 0);
    EXPECT_EQ(s.hints, 1);
    EXPECT_FALSE(s.appScale.has_value());
    EXPECT_FALSE(s.mainFormTop.has_value());
    EXPECT_EQ(s.defKVVersion, "10");
    EXPECT_EQ(s.lastSectPageNdx, -1);
    EXPECT_EQ(s.pageNumber, 0);
    EXPECT_EQ(s.selectionScale, 4);
    EXPECT_EQ(s.lists, defaultSectionLists());
    // Loading reports a missing file through the exists flag and must leave the disk untouched.
    EXPECT_FALSE(fs::exists(file())) << "reading never creates the file";
}

TEST_F(SettingsFileTest, ReadsEveryKeyWithItsOwnRules) {
    // Section names are matched without regard to case: the file says [options], yet the Options
    // keys are found.
    write("[options]\n"
          "SkinsPath=/s/\nOutputPath=/o\nAutoPackSkins=TRUE\nMasterOnly=TRUE\nAutoSaveChanges=2\nHints=2\n"
          "DemoFileName=/bin/q\nPreview=1\nAppScale=6\nAppSkin=Dark\nMainFormTop=10\nMainFormLeft=-20\n"
          "DefAuthor=Me\nDefKVVersion=\n"
          "[CurrentWork]\nSkinName=Blue\nLastSection=BUTTON\nLastSectPageNdx=3\nPageNumber=2\n"
          "[Selection]\nScale=8\n");
    bool exists = false;
    const TessarineSettings s = load(&exists);
    EXPECT_TRUE(exists);
    EXPECT_EQ(s.skinsPath, "/s/");
    EXPECT_EQ(s.outputPath, "/o");
    EXPECT_TRUE(s.autoPackSkins);
    EXPECT_TRUE(s.masterOnly);
    EXPECT_EQ(s.autoSaveChanges, 2);
    EXPECT_EQ(s.hints, 2);
    EXPECT_EQ(s.demoFileName, "/bin/q");
    EXPECT_TRUE(s.preview);
    ASSERT_TRUE(s.appScale.has_value());
    // A stored 6 is taken as platform scaling rather than an explicit factor.
    EXPECT_TRUE(TessarineSettings::isPlatformScaling(*s.appScale));
    EXPECT_EQ(s.appSkin, "Dark");
    EXPECT_EQ(s.mainFormTop, 10);
    EXPECT_EQ(s.mainFormLeft, -20);
    EXPECT_EQ(s.defAuthor, "Me");
    EXPECT_EQ(s.defKVVersion, "10") << "an empty version reads as 10";
    EXPECT_EQ(s.skinName, "Blue");
    EXPECT_EQ(s.lastSection, "BUTTON");
    EXPECT_EQ(s.lastSectPageNdx, 3);
    EXPECT_EQ(s.pageNumber, 2);
    EXPECT_EQ(s.selectionScale, 8);
}

TEST_F(SettingsFileTest, BooleanAndNumberValuesOutsideTheirFormRead) {
    struct Case {
        const char* value;
        bool ticked; // AutoPackSkins and MasterOnly
        int number;  // AutoSaveChanges, Hints, LastSectPageNdx, PageNumber
    } cases[] = {
        {"TRUE", true, -1}, {"1", false, 1}, {"0", false, 0}, {"true", false, -1}, {"x", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string v = c.value;
        write("[Options]\nAutoPackSkins=" + v + "\nMasterOnly=" + v + "\nAutoSaveChanges=" + v + "\nHints=" + v +
              "\n[CurrentWork]\nLastSectPageNdx=" + v + "\nPageNumber=" + v + "\n");
        const TessarineSettings s = load();
        EXPECT_EQ(s.autoPackSkins, c.ticked);
        EXPECT_EQ(s.masterOnly, c.ticked);
        EXPECT_EQ(s.autoSaveChanges, c.number);
        EXPECT_EQ(s.hints, c.number);
        EXPECT_EQ(s.lastSectPageNdx, c.number);
        EXPECT_EQ(s.pageNumber, c.number);
    }
    // Present but empty numbers keep their defaults.
    write("[Options]\nHints=\n[CurrentWork]\nPageNumber=\n");
    EXPECT_EQ(load().hints, 1);
    EXPECT_EQ(load().pageNumber, 0);
}

TEST_F(SettingsFileTest, ListsReadTheirItemsOnlyForACountAboveZero) {
    // A count that is not a number, zero or negative leaves that list at its default, even when
    // item keys exist.
    write("[Editor]\nOptionGlyphCount=2\nOptionGlyphItem0=EDIT\nOptionGlyphItem1=MEMO\n"
          "OptionOuterCount=x\nOptionOuterItem0=EDIT\n"
          "OptionGlowCount=0\n"
          "OptionTrackBarCount=-3\n");
    const TessarineSettings s = load();
    const SectionLists defaults = defaultSectionLists();
    EXPECT_EQ(s.lists[slGlyph], (std::vector<std::string>{"EDIT", "MEMO"}));
    EXPECT_EQ(s.lists[slOuter], defaults[slOuter]);
    EXPECT_EQ(s.lists[slGlow], defaults[slGlow]);
    EXPECT_EQ(s.lists[slTrackBar], defaults[slTrackBar]);
    EXPECT_EQ(s.lists[slTextEffects], defaults[slTextEffects]);
    // readList takes the key prefix and reads the same items the full load found.
    EXPECT_EQ(SettingsFile(file()).readList("OptionGlyph", {}), s.lists[slGlyph]);
}

TEST_F(SettingsFileTest, DefaultListsHaveTheirKeysCaptionsAndLengths) {
    struct Case {
        SectionList list;
        const char* key;
        const char* caption;
        std::size_t lines;
        const char* first;
    } cases[] = {
        {slGlyph, "OptionGlyph", "Glyph", 11, "COMBOBOX"},
        {slOuter, "OptionOuter", "Outer effects", 28, "ALPHACOMBOBOX"},
        {slGlow, "OptionGlow", "Glow", 9, "SPEEDBUTTON"},
        {slTextEffects, "OptionTextEffects", "Text effects", 11, "FORMTITLE"},
        {slForm, "OptionForm", "Form Data", 1, "FORM"},
        {slCornerImg, "OptionCornerImg", "Corner images", 12, "FORM"},
        {slTrackBar, "OptionTrackBar", "TrackBar Data", 1, "TRACKBAR"},
    };
    for (const Case& c : cases) {
        const SectionListInfo& info = sectionListInfos()[c.list];
        // Each list has a fixed key prefix, caption and default length, and its first default
        // entry is checked.
        EXPECT_STREQ(info.key, c.key);
        EXPECT_STREQ(info.caption, c.caption);
        ASSERT_EQ(info.defaults.size(), c.lines) << c.key;
        EXPECT_EQ(info.defaults.front(), c.first);
    }
    EXPECT_TRUE(listContains(sectionListInfos()[slOuter].defaults, "COMBONOEDIT"));
    // listContains compares names exactly, so a lower-case name is not found.
    EXPECT_FALSE(listContains(sectionListInfos()[slOuter].defaults, "combonoedit"));
}

TEST_F(SettingsFileTest, OptionsPassKeepsOtherKeysAndOrderAndClearedListsReturnToDefault) {
    // The file starts with a comment, an unknown key and a foreign section. All of them must
    // survive the save in their original places.
    write("; kept\n[Options]\nAppSkin=Dark\nHints=0\nUnknown=1\n[Editor]\nOptionGlowCount=3\n"
          "OptionGlowItem0=A\nOptionGlowItem1=B\nOptionGlowItem2=C\n[Other]\nKeep=me\n");
    TessarineSettings s = load();
    s.outputPath = "/out";
    s.autoPackSkins = true;
    s.masterOnly = false;
    s.autoSaveChanges = 1;
    s.hints = 2;
    s.skinsPath = "/skins/";
    s.demoFileName = "/bin/preview";
    s.lists[slGlow] = {"X"};
    s.lists[slTrackBar].clear();
    ASSERT_EQ(s.saveOptions(file()), "");

    const std::string t = text();
    // rfind with start 0 checks that the text begins with this prefix: Hints is changed where it
    // stands instead of being moved.
    EXPECT_EQ(t.rfind("; kept\n[Options]\nAppSkin=Dark\nHints=2\nUnknown=1\n", 0), 0u) << t;
    EXPECT_NE(t.find("[Other]\nKeep=me\n"), std::string::npos);
    EXPECT_NE(t.find("AutoPackSkins=TRUE\n"), std::string::npos);
    EXPECT_NE(t.find("MasterOnly=FALSE\n"), std::string::npos);
    EXPECT_NE(t.find("OptionGlowCount=1\nOptionGlowItem0=X\n"), std::string::npos) << t;
    // Writing a shorter list removes the extra item keys of the longer list that was stored
    // before.
    EXPECT_EQ(t.find("OptionGlowItem1"), std::string::npos) << "items of the longer list are gone";
    EXPECT_NE(t.find("OptionTrackBarCount=0\n"), std::string::npos);
    // Lists that were never stored are written out in full at their default length.
    EXPECT_NE(t.find("OptionOuterCount=28\n"), std::string::npos) << "the outer list is stored as OptionOuter";

    const TessarineSettings back = load();
    EXPECT_EQ(back.outputPath, "/out");
    EXPECT_TRUE(back.autoPackSkins);
    EXPECT_EQ(back.autoSaveChanges, 1);
    EXPECT_EQ(back.hints, 2);
    EXPECT_EQ(back.skinsPath, "/skins/");
    EXPECT_EQ(back.demoFileName, "/bin/preview");
    EXPECT_EQ(back.lists[slGlow], std::vector<std::string>{"X"});
    EXPECT_EQ(back.lists[slTrackBar], defaultSectionLists()[slTrackBar]);
    EXPECT_EQ(back.appSkin, "Dark");
}

TEST_F(SettingsFileTest, EndOfRunPassWritesItsKeysAndThePlatformScalingAsSix) {
    TessarineSettings s = load();
    s.appScale = 4;
    s.appSkin = "Light";
    s.mainFormTop = 5;
    s.mainFormLeft = 7;
    s.lastSection = "EDIT";
    s.lastSectPageNdx = 2;
    s.pageNumber = 1;
    ASSERT_EQ(s.saveEndOfRun(file()), "");
    // Starting from no file, the pass writes exactly these keys in this order. The appScale of 4
    // comes out as 6.
    EXPECT_EQ(text(), "[Options]\nAppScale=6\nAppSkin=Light\nMainFormTop=5\nMainFormLeft=7\nDemoFileName=" +
                          (m_dir / "quirrel").string() +
                          "\n[CurrentWork]\nLastSection=EDIT\nLastSectPageNdx=2\nPageNumber=1\n");
    s.appScale = 2;
    ASSERT_EQ(s.saveEndOfRun(file()), "");
    // Any scale other than the platform value is written as given and reads back the same.
    EXPECT_EQ(load().appScale, 2);
}

TEST_F(SettingsFileTest, SingleKeysAreWrittenAtOnceBesideTheOthers) {
    const SettingsFile settings(file());
    EXPECT_EQ(settings.readText("CurrentWork", "SkinName"), "");
    EXPECT_EQ(settings.readInteger("Options", "Hints", 1), 1);
    ASSERT_EQ(settings.writeText("CurrentWork", "SkinName", "Blue"), "");
    ASSERT_EQ(settings.writeInteger("Options", "Hints", 0), "");
    // Writes also match section and key names without regard to case. The existing
    // CurrentWork/SkinName entry is overwritten, keeping its stored spelling.
    ASSERT_EQ(settings.writeText("currentwork", "skinname", "Red"), "");
    EXPECT_EQ(text(), "[CurrentWork]\nSkinName=Red\n[Options]\nHints=0\n");
    EXPECT_EQ(settings.readInteger("Options", "Hints", 1), 0);
    ASSERT_EQ(settings.writeText("Options", "Hints", "many"), "");
    // A value that is not a number makes readInteger return -1 rather than the fallback.
    EXPECT_EQ(settings.readInteger("Options", "Hints", 1), -1);
}

TEST_F(SettingsFileTest, WritingIntoAMissingFolderCreatesIt) {
    const SettingsFile settings(m_dir / "cfg" / "Tessarine" / kSettingsFileName);
    // Writing creates the missing parent folders before the file is written.
    ASSERT_EQ(settings.writeText("Options", "Preview", "1"), "");
    EXPECT_EQ(settings.readText("Options", "Preview"), "1");
}

TEST(SectionListText, TypedLinesBecomeTrimmedUpperCaseNames) {
    // Lines may end in CR, LF or CRLF. Each is trimmed and upper-cased, and blank lines are
    // dropped.
    EXPECT_EQ(sectionListFromText(" button \r\n\nEdit_low\rcombo2\n"),
              (std::vector<std::string>{"BUTTON", "EDIT_LOW", "COMBO2"}));
    EXPECT_TRUE(sectionListFromText("\n  \n").empty());
    // The reverse joins with LF and adds no trailing newline.
    EXPECT_EQ(sectionListToText({"A", "B"}), "A\nB");
}

TEST_F(SettingsFileTest, AllowedFontsRoundTripOneFamilyPerLine) {
    const fs::path fonts = m_dir / kAllowedFontsFileName;
    // A missing fonts file reads as an empty list.
    EXPECT_TRUE(readAllowedFonts(fonts).empty());
    const std::vector<std::string> families{"DejaVu Sans", "Liberation Serif", "Noto Sans CJK JP"};
    ASSERT_EQ(writeAllowedFonts(fonts, families), "");
    EXPECT_EQ(readAllowedFonts(fonts), families);
    // Reading trims the names and skips blank lines, whether they end in CRLF or not.
    std::ofstream(fonts, std::ios::binary) << "Arial\r\n\r\n Tahoma \r\n";
    EXPECT_EQ(readAllowedFonts(fonts), (std::vector<std::string>{"Arial", "Tahoma"}));
}

} // namespace
} // namespace skin_editor::settings
