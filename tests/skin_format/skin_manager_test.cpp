/*
 * Tests TsSkinManager: how it resolves its skins folder against programFolder, picks a folder or
 * packed .asz skin by name, falls back to built-in skins, reports problems through OnMessage,
 * fires its change events, lists skins step by step and loads skin data at several densities. The
 * fixture gives each test a fresh temporary root, records every message in a vector and clears the
 * options override that setOptionsOverride sets outside any manager. packed() turns a scratch
 * folder into .asz bytes that tests write beside folder skins. SkinManagerLoadTest adds a folder
 * skin "S" under the program folder's Skins directory, and each test there calls setActive itself.
 */
#include "skin-format/skin_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "common/file_io.h"
#include "skin-format/builtin_skins.h"
#include "skin-format/imaging.h"
#include "skin-format/mask_values.h"

using namespace skin_format;
namespace fs = std::filesystem;

namespace {

class SkinManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two concurrent runs of the test binary apart, and remove_all first
        // clears what a run that died before TearDown left behind.
        root = fs::temp_directory_path() / ("skin_manager_test_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "app" / "bin");
        // Relative skin folders resolve against this folder, so it must exist and be set before
        // any setSkinDirectory call.
        manager.programFolder = root / "app" / "bin";
        // Every report lands in messages, so an empty vector means the manager reported nothing,
        // and tests can count and read each report.
        manager.OnMessage = [this](MessageKind kind, const std::string& text) { messages.push_back({kind, text}); };
        // The override is not owned by the manager; clearing it here stops text from a test that
        // failed before its own reset from reaching the next test.
        setOptionsOverride(std::nullopt);
    }
    void TearDown() override { fs::remove_all(root); }

    void write(const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        // writeFileAtomically returns an empty string on success; an ASSERT inside this helper
        // ends only the helper, not the calling test.
        ASSERT_EQ(common::writeFileAtomically(file, bytes), "");
    }
    // A packed skin holding the given Options.dat (or none) and a preview picture.
    std::string packed(const std::optional<std::string>& options, bool preview = false) {
        // Each call uses a new folder (pack1, pack2, …), so files from an earlier pack are never
        // collected into this one.
        const fs::path dir = root / ("pack" + std::to_string(++packs));
        fs::create_directories(dir);
        // With a preview, the PREVIEW key is added only to the file on disk, while the document
        // given to collectSkinFiles below is parsed from the options text without it.
        if (options)
            write(dir / "Options.dat", *options + (preview ? "PREVIEW=PREVIEW.PNG\n" : ""));
        if (preview)
            write(dir / "PREVIEW.PNG", std::string("\x89PNG\r\n\x1a\n", 8) + "rest");
        std::string bytes;
        // With no options, an empty document is used. buildPackedSkin returns an empty string on
        // success, and EXPECT rather than ASSERT lets the bytes still be returned.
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
    // Counts the scratch folders made by packed() in this test.
    int packs = 0;
};

TEST_F(SkinManagerTest, ResolvesTheSkinsFolderFromTheProgramFolder) {
    const std::string program = (root / "app" / "bin").string() + "/";
    const std::string parent = (root / "app").string() + "/";
    // set is the text handed to setSkinDirectory, and full is the folder expected back, always
    // ending in a slash.
    struct Case { const char* set; std::string full; };
    // Backslashes and slashes both separate, "." is the program folder itself, ".." climbs to its
    // parent, a bare name is relative, and an absolute path gains a trailing slash only when it
    // lacks one.
    const Case cases[] = {
        {".\\Skins", program + "Skins/"}, {"./Skins", program + "Skins/"}, {".", program},
        {"..\\Skins", parent + "Skins/"}, {"Skins", program + "Skins/"}, {"/srv/skins", "/srv/skins/"},
        {"/srv/skins/", "/srv/skins/"},
    };
    // One manager serves every case, so each setSkinDirectory replaces the previous folder.
    for (const auto& c : cases) {
        manager.setSkinDirectory(c.set);
        EXPECT_EQ(manager.GetFullSkinDirectory(), c.full) << c.set;
    }
}

// The two folders differ only in letter case, so the test relies on a file system that tells them
// apart.
TEST_F(SkinManagerTest, AFolderDifferingOnlyInLetterCaseIsAnotherFolder) {
    write(root / "Skins" / "Blue" / "Options.dat", "[GLOBALINFO]\nAUTHOR=upper\n");
    write(root / "skins" / "Blue" / "Options.dat", "[GLOBALINFO]\nAUTHOR=lower\n");
    manager.setSkinDirectory((root / "Skins").string());
    manager.setSkinName("Blue");
    manager.setActive(true);
    ASSERT_EQ(manager.SkinCommonInfo().Author, "upper");

    int listChanges = 0;
    manager.OnSkinListChanged = [&] { ++listChanges; };
    // Switching folders counts as one list change, and the skin path follows at once, but the new
    // folder's Options.dat is read only by the reload below.
    manager.setSkinDirectory((root / "skins").string());
    EXPECT_EQ(manager.SkinDirectory(), (root / "skins").string());
    EXPECT_EQ(manager.SkinCommonInfo().SkinPath, (root / "skins" / "Blue").string() + "/");
    EXPECT_EQ(listChanges, 1);
    manager.reload();
    EXPECT_EQ(manager.SkinCommonInfo().Author, "lower");

    manager.setSkinDirectory((root / "skins").string());
    // The same string again must not raise OnSkinListChanged a second time.
    EXPECT_EQ(listChanges, 1) << "setting the same folder again is no change";
}

TEST_F(SkinManagerTest, FindsAFolderBeforeAPackedFileAndDropsAPackedExtension) {
    manager.setSkinDirectory(root.string() + "/skins");
    // The lower-case file name with an upper-case extension must still be found as the skin's
    // description.
    write(root / "skins" / "Blue" / "options.DAT", "[GLOBALINFO]\nAUTHOR=folder\nVERSION=16.00\n");
    write(root / "skins" / "Blue.asz", packed("[GLOBALINFO]\nAUTHOR=packed\n"));
    // The name is asked for with a packed extension in upper case; the extension is dropped, and
    // the folder of that name wins over Blue.asz.
    manager.setSkinName("Blue.ASZ");
    manager.setActive(true);
    ASSERT_TRUE(manager.Active());
    EXPECT_EQ(manager.SkinName(), "Blue");
    EXPECT_EQ(manager.SkinCommonInfo().Author, "folder");
    EXPECT_FALSE(manager.SkinIsPacked());
    // GetSkinInfo gives the VERSION text as written in the folder skin.
    EXPECT_EQ(manager.GetSkinInfo(), "16.00");

    // With the folder gone, the same name now resolves to the packed file.
    fs::remove_all(root / "skins" / "Blue");
    manager.setSkinName("Blue");
    EXPECT_EQ(manager.SkinCommonInfo().Author, "packed");
    EXPECT_TRUE(manager.SkinIsPacked());
}

TEST_F(SkinManagerTest, APackedFileAskedForIsTakenBesideAFolderOfItsNameAndNeverReplaced) {
    manager.setSkinDirectory(root.string() + "/skins");
    write(root / "skins" / "Blue" / "Options.dat", "[GLOBALINFO]\nAUTHOR=folder\n");
    write(root / "skins" / "Blue.asz", packed("[GLOBALINFO]\nAUTHOR=packed\n"));
    // packedOnly makes the manager take Blue.asz although a Blue folder sits beside it, and a
    // reload does not swap to the folder.
    manager.packedOnly = true;
    manager.setSkinName("Blue");
    manager.setActive(true);
    ASSERT_TRUE(manager.Active());
    EXPECT_EQ(manager.SkinCommonInfo().Author, "packed");
    EXPECT_TRUE(manager.SkinIsPacked());
    manager.reload();
    EXPECT_EQ(manager.SkinCommonInfo().Author, "packed");

    // A missing packed file gives exactly one message naming Gone.asz, and the previous name
    // stays.
    manager.setSkinName("Gone");
    ASSERT_EQ(messages.size(), 1u) << "no built-in skin stands in for a missing file";
    EXPECT_NE(messages[0].text.find("Gone.asz\" does not exist"), std::string::npos) << messages[0].text;
    EXPECT_EQ(manager.SkinName(), "Blue");
}

TEST_F(SkinManagerTest, APackedSkinWithoutDescriptionIsAnErrorAndKeepsThePreviousName) {
    manager.setSkinDirectory(root.string() + "/skins");
    write(root / "skins" / "Good" / "Options.dat", "[GLOBALINFO]\n");
    // Built with no Options.dat inside, so the packed skin has no description.
    write(root / "skins" / "Empty.asz", packed(std::nullopt));
    manager.setSkinName("Good");
    manager.setActive(true);
    // The failing change reports one error and reverts to "Good" instead of keeping "Empty".
    manager.setSkinName("Empty");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Internal format error in the \"Empty\" skin. Please, update this skin to latest version.");
    EXPECT_EQ(manager.SkinName(), "Good");
}

TEST_F(SkinManagerTest, WarnsAboutNewerSkinsUnlessStartedForPreview) {
    manager.setSkinDirectory(root.string() + "/skins");
    // VERSION=17 is newer than the manager accepts without warning; the message shows it with two
    // decimals as v17.00.
    write(root / "skins" / "New" / "Options.dat", "[GLOBALINFO]\nVERSION=17\n");
    manager.setSkinName("New");
    manager.setActive(true);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Warning);
    EXPECT_NE(messages[0].text.find("(v17.00)"), std::string::npos);
    EXPECT_TRUE(manager.Active()) << "loading goes on";

    messages.clear();
    // kvPreview silences the newer-version warning for the same skin.
    manager.kvPreview = true;
    manager.setSkinName("New");
    EXPECT_TRUE(messages.empty());
}

TEST_F(SkinManagerTest, FallsBackToBuiltInSkinsAndSwitchesOffWithoutAny) {
    // The folder does not exist and there are no built-in skins yet, so activation fails and the
    // info text falls back to "N/A".
    manager.setSkinDirectory(root.string() + "/none");
    manager.setSkinName("Missing");
    manager.setActive(true);
    EXPECT_FALSE(manager.Active());
    EXPECT_EQ(manager.GetSkinInfo(), "N/A");

    manager.internalSkins.skins = {{"First", packed("[GLOBALINFO]\nAUTHOR=one\n")},
                                   {"Second", packed("[GLOBALINFO]\nAUTHOR=two\n")}};
    // "Missing" is still the stored name; activation now falls back to the first built-in skin,
    // here "First".
    manager.setActive(true);
    EXPECT_TRUE(manager.Active());
    EXPECT_EQ(manager.SkinName(), "First");
    manager.setSkinName("Second");
    EXPECT_EQ(manager.SkinCommonInfo().Author, "two");
}

TEST_F(SkinManagerTest, TheOverrideTextWins) {
    manager.setSkinDirectory(root.string() + "/skins");
    write(root / "skins" / "Blue" / "Options.dat", "[GLOBALINFO]\nAUTHOR=file\n");
    // The override text is read instead of the Options.dat on disk.
    setOptionsOverride("[GLOBALINFO]\nAUTHOR=editor\n");
    manager.setSkinName("Blue");
    manager.setActive(true);
    EXPECT_EQ(manager.SkinCommonInfo().Author, "editor");
    setOptionsOverride(std::nullopt);
}

TEST_F(SkinManagerTest, ReadsTheSkinWideInformationWithItsDefaults) {
    // Each field in GLOBALINFO's order of the test text, so a swapped key shows.
    auto summary = [&](const std::string& text) {
        setOptionsOverride(text);
        manager.setSkinName("Any");
        manager.setActive(true);
        const TkvSkinCommonInfo& c = manager.SkinCommonInfo();
        std::string out = std::to_string(int(c.Version * 100)) + "|" + c.Author + "|" + c.Description + "|" + c.MainFont;
        for (int value : {int(c.UseAeroBluring), c.BrightMin, c.BrightMax, int(c.BIVAlign), c.BIKeepHUE,
                          int(c.Shadow1Color), int(c.DefLightColor), c.ArrowStyle})
            out += "|" + std::to_string(value);
        return out;
    };
    // Defaults: BrightMin -50, BrightMax 50, DefLightColor -1, every other number 0 and every text
    // empty.
    EXPECT_EQ(summary("[GLOBALINFO]\n"), "0||||0|-50|50|0|0|0|-1|0");
    EXPECT_EQ(summary("[GLOBALINFO]\nVERSION=16.25\nAUTHOR=a\nDESCRIPTION=d\nMainFont=m\nAEROBLUR=1\nBRIGHTMIN=-7\n"
                      "BRIGHTMAX=8\nBIVALIGN=1\nBIKEEPHUE=2\nSHADOW1COLOR=3\nDEFLIGHT=4\nARROWSTYLE=5\n"),
              "1625|a|d|m|1|-7|8|1|2|3|4|5");
    // Cleared here as well as in SetUp, so the override does not outlast this test in a later
    // fixture that skips SetUp's reset.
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
    // With smVCL and a screen at 144 ppi, data is loaded at 96 and again at 144, and OnSkinLoading
    // fires once for each density before OnActivate.
    manager.scaleMode = smVCL;
    manager.screenPPI = 144;
    manager.setActive(true);
    EXPECT_EQ(fired, (std::vector<std::string>{"before", "changing", "loading 96", "loading 144", "activate", "after"}));
    EXPECT_EQ(manager.skinData(144)->ScrollBtnLength, 24);

    // Refusing the change through OnSkinChanging still stores the new name, and the manager stays
    // active.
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
    // A name starting with a dot is expected to be left out of the list, as is the Folder skin,
    // which leaves three entries.
    write(root / "skins" / ".hidden.asz", "x");
    manager.internalSkins.skins = {{"Inside", packed("[GLOBALINFO]\n", true)}};
    int ticks = 0;
    // tickSkinList does one step of the listing per call and returns false once nothing is left;
    // this skin set takes two steps.
    while (manager.tickSkinList())
        ++ticks;
    EXPECT_EQ(ticks, 2);
    const auto& list = manager.skinList();
    ASSERT_EQ(list.size(), 3u);
    // Built-in skins come first, then packed files sorted by name, so A precedes B although B was
    // written first.
    EXPECT_EQ(list[0].skName, "Inside");
    EXPECT_EQ(list[0].skSkinMode, smInternal);
    // Skins with a preview take image indexes in list order (Inside 0, B 1), while A, having none,
    // gets -1.
    EXPECT_EQ(list[0].skImageIndex, 0);
    EXPECT_EQ(list[1].skName, "A");
    EXPECT_EQ(list[1].skImageIndex, -1);
    EXPECT_EQ(list[2].skImageIndex, 1);
    // stPacked here yields the built-in skin only, while GetExternalSkinNames yields the two .asz
    // files.
    EXPECT_EQ(manager.GetSkinNames(stPacked), (std::vector<std::string>{"Inside"}));
    EXPECT_EQ(manager.GetExternalSkinNames(), (std::vector<std::string>{"A", "B"}));

    TsSkinManager externalOnly;
    externalOnly.programFolder = manager.programFolder;
    externalOnly.setSkinDirectory(root.string() + "/skins");
    externalOnly.internalSkins = manager.internalSkins;
    // With built-in skins disallowed, stAllSkins yields only the external packed files.
    externalOnly.allowInternal = false;
    EXPECT_EQ(externalOnly.GetSkinNames(stAllSkins), (std::vector<std::string>{"A", "B"}));
}

// A mask value over the master image (or over `file`), nine-piece borders of 3 pixels.
std::string maskValue(int left, int top, int right, int bottom, const std::string& file = "") {
    CanonicalMask mask;
    mask.Left = left;
    mask.Top = top;
    mask.Right = right;
    mask.Bottom = bottom;
    // Every border is 3 pixels wide, and the value names a single image.
    mask.WL = mask.WT = mask.WR = mask.WB = 3;
    mask.ImageCount = 1;
    mask.FileName = file;
    // value() assumes writeCanonicalMask succeeded for these small rectangles.
    return writeCanonicalMask(mask).value();
}

std::string pngOf(int width, int height, std::uint32_t pixel) {
    std::string bytes;
    // A solid image of one pixel value; encodePng returns an empty string on success.
    EXPECT_EQ(encodePng(Bitmap32(width, height, pixel), bytes), "");
    return bytes;
}

// Returns the first section whose ClassName matches exactly, or nullptr when none does.
const TsGeneralData* sectionNamed(const TkvSkinData& data, const std::string& name) {
    for (const TsGeneralData& section : data.gd)
        if (section.ClassName == name)
            return &section;
    return nullptr;
}

// A folder skin "S" with a master image and a BUTTON section; `extra` is appended.
class SkinManagerLoadTest : public SkinManagerTest {
protected:
    std::string options(const std::string& extra = "") const {
        // The plain BORDERSMASK is the 12×12 square at 0,0, and the *200 variant is the 24×24
        // square at 12,0, twice the size. MASTER.PNG is written on disk as Master.png, so loading
        // relies on image names inside the skin matching without regard to case.
        return "[GLOBALINFO]\nMASTERBITMAP=MASTER.PNG\nVERSION=16.00\n[BUTTON]\nCOLOR=255\nBORDERSMASK=" +
               maskValue(0, 0, 12, 12) + "\nBORDERSMASK*200=" + maskValue(12, 0, 36, 24) + "\n" + extra;
    }
    void writeSkin(const std::string& extra = "") {
        const fs::path dir = root / "app" / "bin" / "Skins" / "S";
        write(dir / "Options.dat", options(extra));
        write(dir / "Master.png", pngOf(64, 64, 0xFF808080u));
        write(dir / "Glyph.png", pngOf(16, 16, 0xFF204080u));
        // Only the name is set; activation is left to each test.
        manager.setSkinName("S");
    }
};

TEST_F(SkinManagerTest, BuiltInSkinsLoadAtEveryDensityWithoutMissingImages) {
    manager.internalSkins = builtinSkins();
    ASSERT_GE(manager.internalSkins.skins.size(), 2u);
    // Each built-in skin is loaded at four densities, and any image a mask could not find becomes
    // a failure carrying its section, key and error.
    for (const InternalSkin& skin : manager.internalSkins.skins) {
        manager.setSkinName(skin.name);
        manager.setActive(true);
        ASSERT_EQ(manager.SkinName(), skin.name);
        for (int ppi : {96, 120, 144, 192}) {
            SCOPED_TRACE(skin.name + " at " + std::to_string(ppi));
            const TkvSkinData* data = manager.skinData(ppi);
            ASSERT_NE(data, nullptr);
            for (const MaskFailure& missing : data->MissingImages)
                ADD_FAILURE() << missing.ClassName << " " << missing.PropertyName << ": " << missing.error;
            EXPECT_FALSE(data->ma.empty());
            EXPECT_NE(sectionNamed(*data, "BUTTON"), nullptr);
            EXPECT_NE(sectionNamed(*data, "TRANSPARENT"), nullptr);
            EXPECT_GE(data->Sections[ssButton], 0);
            EXPECT_GE(data->gd[static_cast<std::size_t>(data->Sections[ssButton])].BorderIndex, 0);
            EXPECT_FALSE(data->Master->MasterBitmap.empty());
            for (const TsMaskData& mask : data->ma)
                EXPECT_EQ(mask.MulPPi, static_cast<std::uint32_t>(ppi));
        }
        // Switching off before the next skin makes its setActive(true) a full activation.
        manager.setActive(false);
    }
}

TEST_F(SkinManagerLoadTest, AKeyWithPlainAnd200VariantsTakesThe200OneAt144) {
    writeSkin("[LABEL]\nGLYPH=" + maskValue(0, 0, 16, 16, "GLYPH.PNG") + "\n");
    manager.setActive(true);
    TsMaskData mask;
    // At 144 the *200 variant is taken; the return value and DivPPI are its base of 192 ppi, so
    // with MulPPi 144 its 24 pixels scale by 144/192 to 18.
    EXPECT_EQ(manager.GetScaledMaskData("BUTTON", "BORDERSMASK", mask, 144), 192);
    EXPECT_EQ(mask.DivPPI, 192u);
    EXPECT_EQ(mask.MulPPi, 144u);
    EXPECT_EQ(mask.ClassName, "BUTTON");
    // At 96 the plain variant is taken, whose base is 96, with the rectangle as written.
    EXPECT_EQ(manager.GetScaledMaskData("BUTTON", "BORDERSMASK", mask, 96), 96);
    EXPECT_EQ(mask.R, MaskRect::ofSize(0, 0, 12, 12));
    // GLYPH has only a plain variant, so the base is 96, and its 16-pixel source image is scaled
    // by 120/96 to 20 pixels.
    EXPECT_EQ(manager.GetScaledMaskData("LABEL", "GLYPH", mask, 120), 96);
    ASSERT_NE(mask.source(), nullptr);
    EXPECT_EQ(mask.source()->width, 16 * 120 / 96);
    // An unknown key or an unknown section yields -1.
    EXPECT_EQ(manager.GetScaledMaskData("BUTTON", "NOSUCHKEY", mask, 144), -1);
    EXPECT_EQ(manager.GetScaledMaskData("NOSUCH", "BORDERSMASK", mask, 144), -1);

    // The loader chooses the same way.
    const TkvSkinData* data = manager.skinData(144);
    const TsGeneralData* button = sectionNamed(*data, "BUTTON");
    ASSERT_NE(button, nullptr);
    ASSERT_GE(button->BorderIndex, 0);
    EXPECT_EQ(data->ma[static_cast<std::size_t>(button->BorderIndex)].DivPPI, 192u);
    // The master image is decoded once and shared between densities.
    EXPECT_EQ(manager.skinData(96)->Master, data->Master);
}

TEST_F(SkinManagerLoadTest, CommonSectionsAddWhatTheSkinLacksOnly) {
    writeSkin();
    manager.setActive(true);
    const TsGeneralData before = *sectionNamed(*manager.skinData(96), "BUTTON");

    // The leading ';' line is a comment. BUTTON's values are ignored because the skin has its own
    // BUTTON; EXTRA names its parent in lower case yet still inherits BUTTON; PLAIN's
    // BORDERSMASK=-1 removes the border it would inherit.
    manager.CommonSections = "; shared by every skin\n[BUTTON]\nCOLOR=65280\nBORDERSMASK=\n"
                             "[EXTRA]\nPARENTCLASS=button\nFONTCOLOR=4210752\n"
                             "[PLAIN]\nPARENTCLASS=BUTTON\nBORDERSMASK=-1\n";
    // CommonSections take effect only when the skin is loaded again.
    manager.reload();
    const TkvSkinData* data = manager.skinData(96);
    EXPECT_EQ(*sectionNamed(*data, "BUTTON"), before);
    const TsGeneralData* extra = sectionNamed(*data, "EXTRA");
    ASSERT_NE(extra, nullptr);
    // Color 255 comes from the skin's BUTTON, not the 65280 of the common BUTTON.
    EXPECT_EQ(extra->Props[0].Color, 255);
    EXPECT_EQ(extra->Props[0].FontColor.Color, 4210752);
    EXPECT_EQ(extra->BorderIndex, before.BorderIndex);
    const TsGeneralData* plain = sectionNamed(*data, "PLAIN");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->BorderIndex, -1);
}

TEST_F(SkinManagerLoadTest, AReloadFromTheOverrideTextTakesTheChangedKeyWithoutDecodingAgain) {
    writeSkin("[LABEL]\nGLYPH=" + maskValue(0, 0, 16, 16, "GLYPH.PNG") + "\n");
    manager.setActive(true);
    ASSERT_EQ(sectionNamed(*manager.skinData(96), "BUTTON")->Props[0].Color, 255);
    // The count after the first activation is the baseline for the checks below.
    const int decoded = manager.decodedImageFiles();
    const auto master = manager.skinData(96)->Master;
    EXPECT_EQ(decoded, 1);

    std::string text = options("[LABEL]\nGLYPH=" + maskValue(0, 0, 16, 16, "GLYPH.PNG") + "\n");
    // Nine characters are replaced, exactly the length of "COLOR=255".
    text.replace(text.find("COLOR=255"), 9, "COLOR=65280");
    setOptionsOverride(text);
    manager.reload();
    // The override is cleared right after the reload, so later reloads read the files on disk
    // again.
    setOptionsOverride(std::nullopt);
    const TkvSkinData* data = manager.skinData(96);
    EXPECT_EQ(sectionNamed(*data, "BUTTON")->Props[0].Color, 65280);
    // The image files are unchanged, so the reload decodes none of them and reuses the same
    // master.
    EXPECT_EQ(manager.decodedImageFiles(), decoded);
    EXPECT_EQ(data->Master, master);
    EXPECT_TRUE(data->MissingImages.empty());

    // A changed file is decoded again.
    write(root / "app" / "bin" / "Skins" / "S" / "Glyph.png", pngOf(20, 16, 0xFF204080u));
    manager.reload();
    EXPECT_EQ(manager.decodedImageFiles(), decoded + 1);
}

TEST_F(SkinManagerLoadTest, AnOfferedMasterServesLoadsOfItsBytesOnly) {
    writeSkin();
    // The image stands apart from what the bytes decode to, so its use shows.
    const std::string bytes = pngOf(64, 64, 0xFF808080u);
    const Bitmap32 offered(64, 64, 0xFF102030u);
    // When the master file's bytes equal the offered bytes, the offered bitmap is used instead of
    // decoding the file.
    manager.offerMasterImage(bytes, offered);
    manager.setActive(true);
    EXPECT_EQ(manager.skinData(96)->Master->MasterBitmap.pixel(5, 5), 0xFF102030u);

    // Other bytes on disk: the file is decoded as usual.
    manager.setActive(false);
    write(root / "app" / "bin" / "Skins" / "S" / "Master.png", pngOf(64, 64, 0xFF406080u));
    // The offer is made again, but the file on disk now holds other bytes, so it is decoded and
    // the offer is ignored.
    manager.offerMasterImage(bytes, offered);
    manager.setActive(true);
    EXPECT_EQ(manager.skinData(96)->Master->MasterBitmap.pixel(5, 5), 0xFF406080u);
}

} // namespace
