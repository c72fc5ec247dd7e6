#include "skin-format/skin_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "common/file_io.h"

using namespace skin_format;
namespace fs = std::filesystem;

namespace {

class SkinManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("skin_manager_test_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "app" / "bin");
        manager.programFolder = root / "app" / "bin";
        manager.OnMessage = [this](MessageKind kind, const std::string& text) { messages.push_back({kind, text}); };
        setOptionsOverride(std::nullopt);
    }
    void TearDown() override { fs::remove_all(root); }

    void write(const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        ASSERT_EQ(common::writeFileAtomically(file, bytes), "");
    }
    // A packed skin holding the given Options.dat (or none) and a preview picture.
    std::string packed(const std::optional<std::string>& options, bool preview = false) {
        const fs::path dir = root / ("pack" + std::to_string(++packs));
        fs::create_directories(dir);
        if (options)
            write(dir / "Options.dat", *options + (preview ? "PREVIEW=PREVIEW.PNG\n" : ""));
        if (preview)
            write(dir / "PREVIEW.PNG", std::string("\x89PNG\r\n\x1a\n", 8) + "rest");
        std::string bytes;
        EXPECT_EQ(buildPackedSkin(dir, collectSkinFiles(dir, SkinDocument::fromText(options.value_or(""),
                                                                                      common::NameMatch::IgnoreCase)),
                                  preview ? "PREVIEW.PNG" : "", bytes),
                  "");
        return bytes;
    }

    struct Message {
        MessageKind kind;
        std::string text;
    };
    fs::path root;
    TsSkinManager manager;
    std::vector<Message> messages;
    int packs = 0;
};

TEST_F(SkinManagerTest, ResolvesTheSkinsFolderFromTheProgramFolder) {
    const std::string program = (root / "app" / "bin").string() + "/";
    const std::string parent = (root / "app").string() + "/";
    struct Case { const char* set; std::string full; };
    const Case cases[] = {
        {".\\Skins", program + "Skins/"}, {"./Skins", program + "Skins/"}, {".", program},
        {"..\\Skins", parent + "Skins/"}, {"Skins", program + "Skins/"}, {"/srv/skins", "/srv/skins/"},
        {"/srv/skins/", "/srv/skins/"},
    };
    for (const auto& c : cases) {
        manager.setSkinDirectory(c.set);
        EXPECT_EQ(manager.GetFullSkinDirectory(), c.full) << c.set;
    }
}

TEST_F(SkinManagerTest, FindsAFolderBeforeAPackedFileAndDropsAPackedExtension) {
    manager.setSkinDirectory(root.string() + "/skins");
    write(root / "skins" / "Blue" / "options.DAT", "[GLOBALINFO]\nAUTHOR=folder\nVERSION=16.00\n");
    write(root / "skins" / "Blue.asz", packed("[GLOBALINFO]\nAUTHOR=packed\n"));
    manager.setSkinName("Blue.ASZ");
    manager.setActive(true);
    ASSERT_TRUE(manager.Active());
    EXPECT_EQ(manager.SkinName(), "Blue");
    EXPECT_EQ(manager.SkinCommonInfo().Author, "folder");
    EXPECT_FALSE(manager.SkinIsPacked());
    EXPECT_EQ(manager.GetSkinInfo(), "16.00");

    fs::remove_all(root / "skins" / "Blue");
    manager.setSkinName("Blue");
    EXPECT_EQ(manager.SkinCommonInfo().Author, "packed");
    EXPECT_TRUE(manager.SkinIsPacked());
}

TEST_F(SkinManagerTest, APackedSkinWithoutDescriptionIsAnErrorAndKeepsThePreviousName) {
    manager.setSkinDirectory(root.string() + "/skins");
    write(root / "skins" / "Good" / "Options.dat", "[GLOBALINFO]\n");
    write(root / "skins" / "Empty.asz", packed(std::nullopt));
    manager.setSkinName("Good");
    manager.setActive(true);
    manager.setSkinName("Empty");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Internal format error in the \"Empty\" skin. Please, update this skin to latest version.");
    EXPECT_EQ(manager.SkinName(), "Good");
}

TEST_F(SkinManagerTest, WarnsAboutNewerSkinsUnlessStartedForPreview) {
    manager.setSkinDirectory(root.string() + "/skins");
    write(root / "skins" / "New" / "Options.dat", "[GLOBALINFO]\nVERSION=17\n");
    manager.setSkinName("New");
    manager.setActive(true);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Warning);
    EXPECT_NE(messages[0].text.find("(v17.00)"), std::string::npos);
    EXPECT_TRUE(manager.Active()) << "loading goes on";

    messages.clear();
    manager.kvPreview = true;
    manager.setSkinName("New");
    EXPECT_TRUE(messages.empty());
}

TEST_F(SkinManagerTest, FallsBackToBuiltInSkinsAndSwitchesOffWithoutAny) {
    manager.setSkinDirectory(root.string() + "/none");
    manager.setSkinName("Missing");
    manager.setActive(true);
    EXPECT_FALSE(manager.Active());
    EXPECT_EQ(manager.GetSkinInfo(), "N/A");

    manager.internalSkins.skins = {{"First", packed("[GLOBALINFO]\nAUTHOR=one\n")},
                                   {"Second", packed("[GLOBALINFO]\nAUTHOR=two\n")}};
    manager.setActive(true);
    EXPECT_TRUE(manager.Active());
    EXPECT_EQ(manager.SkinName(), "First");
    manager.setSkinName("Second");
    EXPECT_EQ(manager.SkinCommonInfo().Author, "two");
}

TEST_F(SkinManagerTest, TheOverrideTextWins) {
    manager.setSkinDirectory(root.string() + "/skins");
    write(root / "skins" / "Blue" / "Options.dat", "[GLOBALINFO]\nAUTHOR=file\n");
    setOptionsOverride("[GLOBALINFO]\nAUTHOR=editor\n");
    manager.setSkinName("Blue");
    manager.setActive(true);
    EXPECT_EQ(manager.SkinCommonInfo().Author, "editor");
    setOptionsOverride(std::nullopt);
}

TEST_F(SkinManagerTest, FiresItsEventsInOrderAndMayBeRefused) {
    manager.internalSkins.skins = {{"Only", packed("[GLOBALINFO]\n")}};
    std::vector<std::string> fired;
    manager.OnBeforeChange = [&] { fired.push_back("before"); };
    manager.OnSkinChanging = [&](const std::string&) { fired.push_back("changing"); return true; };
    manager.OnSkinLoading = [&](int ppi) { fired.push_back("loading " + std::to_string(ppi)); };
    manager.OnActivate = [&] { fired.push_back("activate"); };
    manager.OnAfterChange = [&] { fired.push_back("after"); };
    manager.scaleMode = smVCL;
    manager.screenPPI = 144;
    manager.setActive(true);
    EXPECT_EQ(fired, (std::vector<std::string>{"before", "changing", "loading 96", "loading 144", "activate", "after"}));
    EXPECT_EQ(manager.skinData(144)->ScrollBtnLength, 24);

    manager.OnSkinChanging = [](const std::string&) { return false; };
    manager.setSkinName("Other");
    EXPECT_EQ(manager.SkinName(), "Other") << "a refused change keeps the stored name";
    EXPECT_TRUE(manager.Active());
}

TEST_F(SkinManagerTest, ListsBuiltInSkinsAndPackedFilesStepByStep) {
    manager.setSkinDirectory(root.string() + "/skins");
    write(root / "skins" / "B.asz", packed("[GLOBALINFO]\n", true));
    write(root / "skins" / "A.asz", packed("[GLOBALINFO]\n"));
    write(root / "skins" / "Folder" / "Options.dat", "[GLOBALINFO]\n");
    write(root / "skins" / ".hidden.asz", "x");
    manager.internalSkins.skins = {{"Inside", packed("[GLOBALINFO]\n", true)}};
    int ticks = 0;
    while (manager.tickSkinList())
        ++ticks;
    EXPECT_EQ(ticks, 2);
    const auto& list = manager.skinList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].skName, "Inside");
    EXPECT_EQ(list[0].skSkinMode, smInternal);
    EXPECT_EQ(list[0].skImageIndex, 0);
    EXPECT_EQ(list[1].skName, "A");
    EXPECT_EQ(list[1].skImageIndex, -1);
    EXPECT_EQ(list[2].skImageIndex, 1);
    EXPECT_EQ(manager.GetSkinNames(stPacked), (std::vector<std::string>{"Inside"}));
    EXPECT_EQ(manager.GetExternalSkinNames(), (std::vector<std::string>{"A", "B"}));

    TsSkinManager externalOnly;
    externalOnly.programFolder = manager.programFolder;
    externalOnly.setSkinDirectory(root.string() + "/skins");
    externalOnly.internalSkins = manager.internalSkins;
    externalOnly.allowInternal = false;
    EXPECT_EQ(externalOnly.GetSkinNames(stAllSkins), (std::vector<std::string>{"A", "B"}));
}

} // namespace
