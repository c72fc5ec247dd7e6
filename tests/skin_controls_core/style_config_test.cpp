// The style plugin's configuration: where it lives, how it reads, how it is written.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "skin-controls/core/style_config.h"
#include "skin-format/builtin_skins.h"
#include "tests/support/file_text.h"

namespace skin_controls {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder under the temp directory, named by process id and test name so
// concurrent runs cannot share one. It is removed both before and after the test.
class StyleConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("style_config_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

// An absolute first argument is used as the config directory itself. An empty or relative one
// falls back to .config under the home directory.
TEST(StyleConfigPath, XdgConfigHomeWhenAbsoluteElseHomeConfig) {
    EXPECT_EQ(styleConfigPath("/xdg", "/home/u"), fs::path("/xdg/Kelvane/style.ini"));
    EXPECT_EQ(styleConfigPath("", "/home/u"), fs::path("/home/u/.config/Kelvane/style.ini"));
    EXPECT_EQ(styleConfigPath("relative/dir", "/home/u"), fs::path("/home/u/.config/Kelvane/style.ini"))
        << "a relative value counts as unset";
}

// Each case gives the text, the skin and density expected, and, for bad input, a piece of the
// error, which must also name the file path passed in.
TEST(StyleConfigParse, EachFormOfTheFile) {
    struct Case {
        const char* label;
        const char* text;
        std::string skin;
        StyleDensity density;
        const char* error; // part of the error, or nullptr
    };
    // Section and key names match in any case and CR LF endings are accepted. Blanks around a
    // value are trimmed while inner ones stay. Density takes Auto, a ppi number or a percentage,
    // so 125% gives Ppi120. An unknown density drops the skin too, leaving the whole config at its
    // defaults.
    const Case cases[] = {
        {"empty file", "", "", StyleDensity::Auto, nullptr},
        {"built-in name", "[Style]\nSkin=Nightfall\n", "Nightfall", StyleDensity::Auto, nullptr},
        {"path with blanks", "[Style]\nSkin =  /my skins/Blue Sky.asz  \nDensity=144\n", "/my skins/Blue Sky.asz",
         StyleDensity::Ppi144, nullptr},
        {"names in any case, CR LF", "[style]\r\nskin=Nightfall\r\nDENSITY=Auto\r\n", "Nightfall", StyleDensity::Auto,
         nullptr},
        {"percent density", "[Style]\nDensity=125%\n", "", StyleDensity::Ppi120, nullptr},
        {"other sections ignored", "[Other]\nSkin=X\n[Style]\nDensity=192\n", "", StyleDensity::Ppi192, nullptr},
        {"unknown density", "[Style]\nSkin=Nightfall\nDensity=huge\n", "", StyleDensity::Auto, "unknown density \"huge\""},
    };
    for (const Case& c : cases) {
        const StyleConfigRead read = parseStyleConfig(c.text, "/cfg/style.ini");
        EXPECT_EQ(read.config.skin, c.skin) << c.label;
        EXPECT_EQ(read.config.density, c.density) << c.label;
        if (c.error) {
            EXPECT_NE(read.error.find(c.error), std::string::npos) << c.label << ": " << read.error;
            EXPECT_NE(read.error.find("/cfg/style.ini"), std::string::npos) << c.label;
        } else {
            EXPECT_EQ(read.error, "") << c.label;
        }
    }
}

// densityName and parseDensity must round-trip every value. densityPpiOf gives 0 for Auto and the
// step's ppi otherwise.
TEST(StyleConfigParse, DensityNamesRoundTrip) {
    for (StyleDensity d : {StyleDensity::Auto, StyleDensity::Ppi96, StyleDensity::Ppi120, StyleDensity::Ppi144,
                           StyleDensity::Ppi192}) {
        StyleDensity back = StyleDensity::Ppi192;
        ASSERT_TRUE(parseDensity(densityName(d), back)) << densityName(d);
        EXPECT_EQ(back, d);
    }
    EXPECT_EQ(densityPpiOf(StyleDensity::Auto), 0);
    EXPECT_EQ(densityPpiOf(StyleDensity::Ppi144), 144);
}

// A missing file reads as the default config with no error. Writing creates the missing folders
// and keeps other keys and comments already in the file. Writing an empty skin removes the Skin=
// line, and no temporary file is left beside the file afterwards.
TEST_F(StyleConfigTest, WritesReadsBackKeepsOtherLinesAndResets) {
    const fs::path file = root_ / "config" / "Kelvane" / "style.ini";
    EXPECT_EQ(readStyleConfig(file).error, "") << "a missing file is nothing set";
    EXPECT_EQ(readStyleConfig(file).config, StyleConfig{});

    // StyleConfig is built as {skin, density}.
    ASSERT_EQ(writeStyleConfig(file, {"/skins/Blue", StyleDensity::Ppi120}), "") << "creates its folders";
    EXPECT_EQ(readStyleConfig(file).config, (StyleConfig{"/skins/Blue", StyleDensity::Ppi120}));

    // A user's comment and other keys survive a change of skin.
    std::ofstream(file, std::ios::app) << "; mine\nExtra=1\n";
    ASSERT_EQ(writeStyleConfig(file, {"Nightfall", StyleDensity::Auto}), "");
    const std::string text = fileText(file);
    EXPECT_NE(text.find("Extra=1"), std::string::npos) << text;
    EXPECT_NE(text.find("Skin=Nightfall"), std::string::npos) << text;

    ASSERT_EQ(writeStyleConfig(file, {"", StyleDensity::Auto}), "");
    EXPECT_EQ(fileText(file).find("Skin="), std::string::npos) << "reset removes the setting";
    EXPECT_EQ(readStyleConfig(file).config.skin, "");
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().filename(), "style.ini") << "no temporary file left";
}

// When the path is a folder, reading gives the defaults and writing fails, both with an error
// naming the path, and the folder is left in place.
TEST_F(StyleConfigTest, AFileThatCannotBeReadOrWrittenIsNamed) {
    const fs::path folder = root_ / "style.ini";
    fs::create_directories(folder);
    const StyleConfigRead read = readStyleConfig(folder);
    EXPECT_NE(read.error.find(folder.string()), std::string::npos) << read.error;
    EXPECT_EQ(read.config, StyleConfig{});
    const std::string error = writeStyleConfig(folder, {"Nightfall", StyleDensity::Auto});
    EXPECT_NE(error.find(folder.string()), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(folder));
}

// A folder holding OPTIONS.DAT and a .ASZ file are the two on-disk forms tried here. Built-in
// names are stored as they are, a folder path loses its trailing slash, and a "." segment is
// resolved away. A path that is neither gives "" and an error containing "neither".
TEST_F(StyleConfigTest, StoredSkinNamesKeepBuiltInNamesAndMakePathsAbsolute) {
    fs::create_directories(root_ / "Mine");
    std::ofstream(root_ / "Mine" / "OPTIONS.DAT") << "[GLOBALINFO]\n";
    std::ofstream(root_ / "Packed.ASZ") << "x";
    const auto builtIn = skin_format::builtinSkins();
    std::string error;
    EXPECT_EQ(storedSkinName("Nightfall", builtIn, error), "Nightfall");
    EXPECT_EQ(error, "");
    EXPECT_EQ(storedSkinName((root_ / "Mine").string() + "/", builtIn, error), (root_ / "Mine").string());
    EXPECT_EQ(error, "");
    EXPECT_EQ(storedSkinName((root_ / "." / "Packed.ASZ").string(), builtIn, error), (root_ / "Packed.ASZ").string());
    EXPECT_EQ(error, "");
    EXPECT_EQ(storedSkinName((root_ / "none").string(), builtIn, error), "");
    EXPECT_NE(error.find("neither"), std::string::npos) << error;
    EXPECT_TRUE(chooseSkin("Nightfall", builtIn).builtIn);
    EXPECT_FALSE(chooseSkin((root_ / "Mine").string(), builtIn).builtIn);
}

} // namespace
} // namespace skin_controls
