/*
 * Tests the settings object that loads and saves the editor's INI file: defaults on a first start,
 * round trips of every value, case-insensitive key names, validation of cell size and colours,
 * keeping lines it does not model, the window state, the recent-files list and where the file is
 * placed. Each fixture test works in its own temporary folder, and the load helper always passes a
 * 1920 x 1080 screen and "/opt/ferrow/" as the fallback folder, so expected values are worked from
 * those. Saved output is checked by parsing it back with common::IniDocument, and raw text is
 * searched only where exact bytes matter.
 */
#include "font-editor/editing/ferrow_settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <unistd.h>

#include "common/ini_document.h"
#include "tests/support/scoped_env.h"

using namespace font_editor::editing;
namespace fs = std::filesystem;

namespace {

class FerrowSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder name joins the process id and the test name, so concurrent runs and separate
        // tests never share a file. remove_all runs first to clear anything left by an earlier
        // aborted run.
        m_dir = fs::temp_directory_path() /
                ("ferrow_settings_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_file = m_dir / "Ferrow.ini";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Binary mode keeps each "\n" as written, so a test controls the exact bytes the loader reads.
    void write(const std::string& text) { std::ofstream(m_file, std::ios::binary) << text; }
    std::string read() const {
        std::ifstream in(m_file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Every load uses the same screen size and default folder, which is why the first-start
    // position and directories below are fixed numbers.
    FerrowSettings load() const { return FerrowSettings::load(m_file, 1920, 1080, "/opt/ferrow/"); }

    fs::path m_dir;
    fs::path m_file;
};

TEST_F(FerrowSettingsTest, AFirstStartGivesTheDefaultsAndSavingWritesAllTwelveKeys) {
    const auto s = load();
    EXPECT_EQ(s.width, 525);
    EXPECT_EQ(s.height, 515);
    // With no file the window sits 260 pixels up and left of the screen centre: 1920 / 2 - 260 =
    // 700 and 1080 / 2 - 260 = 280, the Left and Top values expected in the saved file.
    EXPECT_EQ(s.left, 1920 / 2 - 260);
    EXPECT_EQ(s.top, 1080 / 2 - 260);
    EXPECT_EQ(s.state, 0);
    EXPECT_FALSE(s.dark);
    EXPECT_EQ(s.colorLight, 0xB9BCBFu);
    EXPECT_EQ(s.colorDark, 0x565859u);
    EXPECT_EQ(s.cellSize, 9);
    EXPECT_EQ(s.margin, 9);
    EXPECT_EQ(s.lastDirOpen, "/opt/ferrow/");
    EXPECT_EQ(s.lastDirSave, "/opt/ferrow/");

    // save returns an empty string on success and error text on failure, as the folder-in-the-way
    // test shows.
    ASSERT_EQ(s.save(m_file), "");
    const auto doc = common::IniDocument::parse(read());
    struct Key { const char* section; const char* key; const char* value; };
    // Colours are written as "$" and eight hex digits, and key names keep their spaces exactly as
    // spelt here.
    const Key keys[] = {
        {"Form", "Top", "280"},          {"Form", "Left", "700"},
        {"Form", "Width", "525"},        {"Form", "Height", "515"},
        {"Form", "State", "0"},          {"Color", "Theme", "Light"},
        {"Color", "ColorLight", "$00B9BCBF"}, {"Color", "ColorDark", "$00565859"},
        {"Settings", "Cell size", "9"},  {"Settings", "Margin gliph", "9"},
        {"Settings", "LastDirOpen", "/opt/ferrow/"}, {"Settings", "LastDirSave", "/opt/ferrow/"},
    };
    for (const auto& k : keys)
        EXPECT_EQ(doc.value(k.section, k.key, common::NameMatch::Exact), k.value) << k.section << "/" << k.key;
    // Summing the lines of all sections proves that nothing beyond these twelve keys was written.
    int lines = 0;
    for (const auto& section : doc.sections())
        lines += static_cast<int>(section.lines.size());
    EXPECT_EQ(lines, 12);
}

TEST_F(FerrowSettingsTest, EverySettingSurvivesSaveAndLoad) {
    // A default-constructed object rather than a loaded one, with a negative Top and a folder name
    // containing spaces to test that both survive the file.
    FerrowSettings s;
    s.top = -20;
    s.left = 1500;
    s.width = 800;
    s.height = 640;
    s.dark = true;
    s.colorLight = 0x00123456;
    s.colorDark = 0x00FEDCBA;
    s.cellSize = 20;
    s.margin = 3;
    s.lastDirOpen = "/home/u/fonts with spaces";
    s.lastDirSave = "/home/u/out";
    ASSERT_EQ(s.save(m_file), "");
    const auto back = load();
    EXPECT_EQ(back.top, -20);
    EXPECT_EQ(back.left, 1500);
    EXPECT_EQ(back.width, 800);
    EXPECT_EQ(back.height, 640);
    // State is never set here, so it comes back as 0.
    EXPECT_EQ(back.state, 0);
    EXPECT_TRUE(back.dark);
    EXPECT_EQ(back.colorLight, 0x00123456u);
    EXPECT_EQ(back.colorDark, 0x00FEDCBAu);
    EXPECT_EQ(back.cellSize, 20);
    EXPECT_EQ(back.margin, 3);
    EXPECT_EQ(back.lastDirOpen, "/home/u/fonts with spaces");
    EXPECT_EQ(back.lastDirSave, "/home/u/out");
}

TEST_F(FerrowSettingsTest, CellSizeIsValidatedAndUnreadableNumbersGiveTheDefault) {
    struct Case { const char* text; int cellSize; };
    // Values below 2 or above 20 give 10, a "$" prefix reads hex ("$C" is 12), and text that is
    // not wholly a number or overflows an int gives the default 9.
    for (auto c : {Case{"30", 10}, Case{"1", 10}, Case{"-9", 10}, Case{"2", 2}, Case{"19", 19},
                   Case{"20", 20}, Case{"$C", 12}, Case{"abc", 9}, Case{"", 9}, Case{"9x", 9},
                   Case{"99999999999", 9}}) {
        // Each case rewrites the whole file, so only this one key is present and all other
        // settings are at their defaults.
        write(std::string("[Settings]\nCell size=") + c.text + "\n");
        EXPECT_EQ(load().cellSize, c.cellSize) << '"' << c.text << '"';
    }
}

TEST_F(FerrowSettingsTest, NamesMatchWithoutRegardToCaseButTheThemeValueMustBeExact) {
    // Every section and key name differs in case from what save writes, yet each is found.
    write("[FORM]\ntop=5\nLEFT=6\n[settings]\ncell SIZE=12\nmargin GLIPH=4\n[color]\ntheme=Dark\n");
    auto s = load();
    EXPECT_EQ(s.top, 5);
    EXPECT_EQ(s.left, 6);
    EXPECT_EQ(s.cellSize, 12);
    EXPECT_EQ(s.margin, 4);
    EXPECT_TRUE(s.dark);

    // Only the exact value "Dark" selects the dark theme; a different case, a longer word, "Light"
    // or an empty value all leave it light.
    for (const char* theme : {"dark", "DARK", "Light", "Darker", ""}) {
        write(std::string("[Color]\nTheme=") + theme + "\n");
        EXPECT_FALSE(load().dark) << theme;
    }

    // Saving updates the existing lines instead of adding differently spelt ones.
    write("[FORM]\ntop=5\n");
    s.top = 77;
    ASSERT_EQ(s.save(m_file), "");
    const auto doc = common::IniDocument::parse(read());
    // Three sections result: the existing [FORM] plus the added Color and Settings. Its first line
    // keeps its place with the value 77, and five lines (Top, Left, Width, Height, State) means no
    // second Top line was appended.
    ASSERT_EQ(doc.sections().size(), 3u);
    EXPECT_EQ(doc.sections()[0].lines[0].value, "77");
    EXPECT_EQ(doc.sections()[0].lines.size(), 5u);
}

TEST_F(FerrowSettingsTest, AMaximisedWindowKeepsTheBoundsOfTheFileAndWritesItsState) {
    // The file gives the bounds; the test then sets full-screen bounds with state 2, and only the
    // state may reach the file.
    write("[Form]\nTop=10\nLeft=20\nWidth=600\nHeight=700\nState=0\n");
    auto s = load();
    s.top = 0;
    s.left = 0;
    s.width = 1920;
    s.height = 1080;
    s.state = 2;
    ASSERT_EQ(s.save(m_file), "");
    const auto back = load();
    EXPECT_EQ(back.top, 10);
    EXPECT_EQ(back.left, 20);
    EXPECT_EQ(back.width, 600);
    EXPECT_EQ(back.height, 700);
    EXPECT_EQ(back.state, 2);
}

TEST_F(FerrowSettingsTest, KeysAndCommentsOfOtherProgramsAreKept) {
    // A comment, an unknown key in a known section and a whole unknown section: none of them is a
    // setting this object holds.
    write("; written by hand\n[Form]\nTop=1\nExtra=keep me\n\n[Other]\nx=y\n");
    ASSERT_EQ(load().save(m_file), "");
    const auto text = read();
    // The comment is looked for in the raw text; the keys are checked through the parsed document.
    EXPECT_NE(text.find("; written by hand"), std::string::npos);
    const auto doc = common::IniDocument::parse(text);
    EXPECT_EQ(doc.value("Form", "Extra", common::NameMatch::Exact), "keep me");
    EXPECT_EQ(doc.value("Other", "x", common::NameMatch::Exact), "y");
    // Load then save writes back the value that was read, so Top stays 1.
    EXPECT_EQ(doc.value("Form", "Top", common::NameMatch::Exact), "1");
}

TEST_F(FerrowSettingsTest, BadColoursGiveTheDefaults) {
    // One colour lacks the "$" and the other has nine digits, so both fall back to the defaults.
    write("[Color]\nColorLight=B9BCBF\nColorDark=$123456789\n");
    const auto s = load();
    EXPECT_EQ(s.colorLight, 0xB9BCBFu);
    EXPECT_EQ(s.colorDark, 0x565859u);
}

TEST_F(FerrowSettingsTest, SavingCreatesTheMissingFolder) {
    // Neither folder level below m_dir exists yet; save must create them.
    const auto nested = m_dir / "config" / "Ferrow" / "Ferrow.ini";
    ASSERT_EQ(load().save(nested), "");
    EXPECT_TRUE(fs::is_regular_file(nested));
}

TEST_F(FerrowSettingsTest, AFileThatCannotBeReadIsNotReplaced) {
    fs::create_directories(m_file); // a folder where the file should be
    // Writing to a path that is a folder must fail with error text and leave the folder in place.
    EXPECT_NE(load().save(m_file), "");
    EXPECT_TRUE(fs::is_directory(m_file));
}

TEST_F(FerrowSettingsTest, RecentFilesKeepTheNewestEightWithoutRepeats) {
    FerrowSettings s = load();
    EXPECT_TRUE(s.recentFiles.empty());
    // Ten paths are added, then f5 again: the repeat moves to the front instead of appearing
    // twice, and only the newest eight are kept, so f1 and f2 have already dropped out.
    for (int k = 1; k <= 10; ++k)
        s.addRecentFile("/fonts/f" + std::to_string(k) + ".h");
    s.addRecentFile("/fonts/f5.h");
    ASSERT_EQ(s.save(m_file), "");
    const std::vector<std::string> expected = {"/fonts/f5.h", "/fonts/f10.h", "/fonts/f9.h", "/fonts/f8.h",
                                               "/fonts/f7.h", "/fonts/f6.h",  "/fonts/f4.h", "/fonts/f3.h"};
    EXPECT_EQ(load().recentFiles, expected);
    // A shorter list leaves no old entries behind.
    s.recentFiles.resize(2);
    ASSERT_EQ(s.save(m_file), "");
    EXPECT_EQ(load().recentFiles, (std::vector<std::string>{"/fonts/f5.h", "/fonts/f10.h"}));
    // After the list shrinks to two, no "File3" key may remain anywhere in the text.
    EXPECT_EQ(read().find("File3"), std::string::npos);
}

TEST(ColourSettingTest, WritesDollarAndEightDigitsAndReadsUpToEight) {
    EXPECT_EQ(colourSetting(0xB9BCBF), "$00B9BCBF");
    EXPECT_EQ(colourSetting(0), "$00000000");
    EXPECT_EQ(colourSetting(0xFF00000Fu), "$FF00000F");

    struct Case { const char* text; bool ok; std::uint32_t colour; };
    // Parsing accepts "$" followed by one to eight hex digits in either case; a missing "$", no
    // digits, a non-hex character, a sign or a ninth digit all fail.
    for (auto c : {Case{"$B9BCBF", true, 0xB9BCBF}, Case{"$00b9bcbf", true, 0xB9BCBF}, Case{"$0", true, 0},
                   Case{"$FFFFFFFF", true, 0xFFFFFFFFu}, Case{"$123456789", false, 0}, Case{"B9BCBF", false, 0},
                   Case{"$", false, 0}, Case{"$12G4", false, 0}, Case{"$-1", false, 0},
                   Case{"clRed", false, 0}, Case{"", false, 0}}) {
        // The marker value shows that a failed parse leaves the output untouched.
        std::uint32_t colour = 0xDEAD;
        EXPECT_EQ(parseColourSetting(c.text, colour), c.ok) << c.text;
        EXPECT_EQ(colour, c.ok ? c.colour : 0xDEADu) << c.text;
    }
    // Writing then parsing gives back the same value, including zero.
    for (std::uint32_t colour : {0u, 0xB9BCBFu, 0x565859u, 0x00FFFFFFu}) {
        std::uint32_t back = 1;
        ASSERT_TRUE(parseColourSetting(colourSetting(colour), back));
        EXPECT_EQ(back, colour);
    }
}

using test_support::ScopedEnv;

TEST(SettingsFileTest, LivesBesideAWritableProgramElseInTheConfigurationFolder) {
    const auto writable = fs::temp_directory_path();
    EXPECT_EQ(settingsFile(writable), writable / "Ferrow.ini");

    // A folder that does not exist cannot be written, forcing the configuration-folder branch.
    const fs::path missing = "/nonexistent-ferrow-program-folder";
    {
        // In this block XDG_CONFIG_HOME is an absolute path, so the file goes under it in a Ferrow
        // folder.
        ScopedEnv xdg("XDG_CONFIG_HOME", "/tmp/xdg-config");
        EXPECT_EQ(settingsFile(missing), fs::path("/tmp/xdg-config/Ferrow/Ferrow.ini"));
    }
    ScopedEnv home("HOME", "/home/someone");
    // An unset, empty or relative XDG_CONFIG_HOME is passed over and HOME/.config is used instead.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/config"}) {
        ScopedEnv unset("XDG_CONFIG_HOME", xdg);
        EXPECT_EQ(settingsFile(missing), fs::path("/home/someone/.config/Ferrow/Ferrow.ini"))
            << (xdg ? xdg : "unset");
    }
}

} // namespace
