/*
 * Tests the toolkit-free logic behind three dialogs, with no windows involved. OptionsDialogState
 * is built from a TessarineSettings with atStart. It then takes the run values through showWith,
 * writes the hints mode on its own with writeHints, and hands everything back through
 * writeOnClose. SkinSelection keeps the wanted skin name and the selected row. listFolderSkins
 * fills it from a folder, and drawSkinPreview paints a sample window of a loaded skin into pixels
 * plus placed texts.
 */
#include "skin-editor/settings/options_dialog_state.h"
#include "skin-editor/settings/skin_preview.h"
#include "skin-editor/settings/skin_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

namespace skin_editor::settings {
namespace {
namespace fs = std::filesystem;

// Gives each test its own empty folder named after the running test and removes it again when the
// object goes out of scope.
struct TempFolder {
    TempFolder() {
        path = fs::temp_directory_path() /
               ("tessarine-dialogs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears anything left behind by an earlier run that stopped before its destructor ran, so
        // stale files cannot change the result.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    fs::path path;
};

TEST(OptionsDialogState, StartTakesTheFileValuesAndShowingTheRunValues) {
    TessarineSettings settings;
    settings.outputPath = "/out";
    settings.autoPackSkins = true;
    settings.autoSaveChanges = 2;
    // A hints value with no matching combo item shows as -1, and tooltips() then reads false.
    settings.hints = 7; // no such item
    settings.lists[slGlow] = {"X"};
    OptionsDialogState s = OptionsDialogState::atStart(settings);
    EXPECT_EQ(s.outputFolder, "/out");
    EXPECT_TRUE(s.outputEnabled());
    EXPECT_EQ(s.autoSave, asAfterEachChange);
    EXPECT_EQ(s.hints, -1);
    EXPECT_FALSE(s.tooltips());
    EXPECT_EQ(s.lists[slGlow], std::vector<std::string>{"X"});

    struct Case {
        std::optional<int> appScale;
        int item;
    } cases[] = {{std::nullopt, 0}, {0, 0}, {3, 3}, {4, kScalingAuto}, {6, kScalingAuto}};
    for (const Case& c : cases) {
        // Reset before each case, so the check proves that showWith itself set the item rather
        // than keeping an earlier one.
        s.scaling = 0;
        s.showWith("/skins/", "/bin/q", c.appScale);
        EXPECT_EQ(s.scaling, c.item);
        EXPECT_EQ(s.skinsFolder, "/skins/");
        EXPECT_EQ(s.previewProgram, "/bin/q");
    }
    // Going the other way, the auto item is stored as 6 and a plain item keeps its own number.
    EXPECT_EQ(OptionsDialogState::appScaleOf(kScalingAuto), 6);
    EXPECT_EQ(OptionsDialogState::appScaleOf(2), 2);
}

TEST(OptionsDialogState, HintsAreWrittenAtOnceAndClosingWritesThePass) {
    TempFolder dir;
    const fs::path file = dir.path / kSettingsFileName;
    OptionsDialogState s;
    s.hints = hmStatusBar;
    // An empty string means success, because the write calls report errors as text.
    ASSERT_EQ(s.writeHints(file), "");
    // hmStatusBar is stored as 2; the fallback of 1 would only show if the key were missing.
    EXPECT_EQ(SettingsFile(file).readInteger("Options", "Hints", 1), 2);

    s.skinsFolder = "/skins/";
    s.previewProgram = "/bin/q";
    s.masterOnly = true;
    s.lists[slTrackBar].clear();
    TessarineSettings settings;
    // Closing copies the skins folder and preview program into the caller's settings as well as
    // writing them to the file.
    ASSERT_EQ(s.writeOnClose(file, settings), "");
    EXPECT_EQ(settings.skinsPath, "/skins/");
    EXPECT_EQ(settings.demoFileName, "/bin/q");
    const TessarineSettings back = TessarineSettings::load(file, dir.path, Environment{});
    EXPECT_TRUE(back.masterOnly);
    EXPECT_EQ(back.hints, 2);
    EXPECT_EQ(back.skinsPath, "/skins/");
    EXPECT_EQ(back.lists[slTrackBar], defaultSectionLists()[slTrackBar]);
    EXPECT_EQ(SettingsFile(file).readInteger("Editor", "OptionTrackBarCount", -5), 0);
}

// A second setSkins while OK is enabled drops the selection even when the wanted name is listed
// again. After OK has gone off, the wanted name is picked once more.
TEST(SkinSelection, WantedNameIsPreselectedOnlyUntilOkIsEnabled) {
    SkinSelection s("Blue");
    s.setSkins({"Red", "Blue"});
    EXPECT_EQ(s.selected(), 1);
    EXPECT_TRUE(s.okEnabled());
    EXPECT_EQ(s.selectedName(), "Blue");
    // Another folder while OK is enabled: the selection is cleared, even if listed.
    s.setSkins({"Blue"});
    EXPECT_EQ(s.selected(), -1);
    EXPECT_FALSE(s.okEnabled());
    s.setSkins({"Green", "Blue"});
    EXPECT_EQ(s.selected(), 1);
    // Rows outside the list, below zero or past the end, clear the selection instead of being
    // clamped.
    for (int row : {-1, 2}) {
        s.select(row);
        EXPECT_EQ(s.selected(), -1);
        EXPECT_FALSE(s.okEnabled());
    }
    s.select(0);
    EXPECT_EQ(s.selectedName(), "Green");

    SkinSelection none("blue"); // names are matched exactly
    none.setSkins({"Blue"});
    EXPECT_FALSE(none.okEnabled());
    none.setSkins({});
    EXPECT_EQ(none.selectedName(), "");
}

TEST(SkinSelection, FolderListsPackedSkinsByNameWithoutExtension) {
    TempFolder dir;
    // Only files ending in .asz whose name does not start with a dot are listed. They come back
    // sorted without their extension; a subfolder holding Options.dat is not a packed skin.
    for (const char* name : {"Beta.asz", "Alpha.asz", "notes.txt", ".Hidden.asz"})
        std::ofstream(dir.path / name) << "x";
    fs::create_directories(dir.path / "Folder");
    std::ofstream(dir.path / "Folder" / "Options.dat") << "[GLOBALINFO]\n";
    EXPECT_EQ(listFolderSkins(dir.path.string(), skin_format::stPacked),
              (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_TRUE(listFolderSkins((dir.path / "Folder").string(), skin_format::stPacked).empty());
    // A folder that does not exist yields an empty list, not an error.
    EXPECT_TRUE(listFolderSkins((dir.path / "missing").string(), skin_format::stPacked).empty());
}

TEST(SkinPreview, PaintsTheSampleWindowOfALoadedSkinWithItsTexts) {
    skin_format::TsSkinManager manager;
    manager.allowInternal = false;
    manager.setSkinDirectory(TEST_DATA_DIR "/../../data/skins");
    manager.setSkinName("Daylight");
    // The manager is set to the sample skin folder, with allowInternal off, before it is turned
    // on; skinData is asked for only after setActive.
    manager.setActive(true);
    const skin_format::TkvSkinData* data = manager.skinData(96);
    ASSERT_NE(data, nullptr);
    const skin_format::SkinPicture skin{*data, false};

    const SkinPreviewPicture picture = drawSkinPreview(skin, 320, 240);
    ASSERT_EQ(picture.image.width, 320);
    ASSERT_EQ(picture.image.height, 240);
    std::set<std::string> texts;
    for (const PreviewText& t : picture.texts) {
        texts.insert(t.text);
        // Every text box must lie inside the picture and have a non-zero area.
        EXPECT_GE(t.area.Left, 0) << t.text;
        EXPECT_LE(t.area.Right, 320) << t.text;
        EXPECT_LE(t.area.Bottom, 240) << t.text;
        EXPECT_FALSE(t.area.empty()) << t.text;
    }
    EXPECT_EQ(texts, (std::set<std::string>{"Skin preview", "Text", "GroupBox", "CheckBox 1", "CheckBox 2",
                                            "Button 1", "Button 2"}));
    // Painted, not one flat colour: the buttons differ from the window around them.
    std::set<std::uint32_t> colours(picture.image.pixels.begin(), picture.image.pixels.end());
    // More than eight distinct pixel values shows that frames and buttons were really painted.
    EXPECT_GT(colours.size(), 8u);

    // Too small for the group box's rows: no check box texts outside it.
    const SkinPreviewPicture small = drawSkinPreview(skin, 200, 150);
    for (const PreviewText& t : small.texts)
        EXPECT_LE(t.area.Bottom, 150) << t.text;
    // A zero width gives an empty image rather than failing.
    EXPECT_TRUE(drawSkinPreview(skin, 0, 100).image.empty());
}

} // namespace
} // namespace skin_editor::settings
