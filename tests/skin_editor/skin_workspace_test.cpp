/*
 * Behaviour of SkinWorkspace and its free helpers: how the skin menu is laid out, which names and
 * folders count as skins, what opening adds to a skin, and how closing, autosaving, packing,
 * cancelling and menu choices act on the file and on the stored settings. Most tests use
 * WorkspaceTest: they write skins under skins_, queue the answers a call will need in questions_,
 * then check the document, the files on disk, questions_.errors and view_.settings. Several tests
 * loop over a case table with one workspace kept across the cases, so each case resets the state
 * it relies on.
 */
#include "skin-editor/files/skin_workspace.h"

#include <gtest/gtest.h>

#include "skin-editor/core/run_values.h"
#include "skin-format/packed_skin.h"
#include "tests/skin_editor/skin_workspace_support.h"

namespace skin_editor::files {
namespace {

using namespace skin_workspace_support;
using skin_folder_support::fileBytes;

TEST(SkinMenu, BreaksAColumnBeforeEveryTwentiethItemAndChecksTheOpenSkin) {
    // 41 names, skin100 to skin140, so index i holds "skin" + (100 + i).
    std::vector<std::string> names;
    for (int i = 0; i < 41; ++i)
        names.push_back("skin" + std::to_string(100 + i));
    const std::vector<SkinMenuItem> menu = buildSkinMenu(names, "skin120");
    ASSERT_EQ(menu.size(), 41u);
    for (std::size_t i = 0; i < menu.size(); ++i) {
        // A column break falls before every twentieth item: indices 20 and 40, the 21st and 41st
        // items.
        EXPECT_EQ(menu[i].columnBreak, i == 20 || i == 40) << i;
        // Only index 20, "skin120", is checked, because it matches the open skin's name.
        EXPECT_EQ(menu[i].checked, i == 20) << i;
    }
}

TEST(SkinNames, OnlyPlainFolderNamesAreSkinNames) {
    // The empty name, "." and "..", any slash or backslash, a leading dot and control characters
    // such as tab and newline are refused.
    for (const char* refused : {"", ".", "..", "a/b", "../up", "a\\b", ".hidden", "tab\there", "line\n"})
        EXPECT_TRUE(refuseSkinName(refused)) << refused;
    // Dots inside a name, "a..b" included, spaces and non-ASCII letters are accepted.
    for (const char* accepted : {"Glass", "Two words", "Ünïcode", "dots.in.name", "a..b"})
        EXPECT_FALSE(refuseSkinName(accepted)) << accepted;
}

TEST_F(WorkspaceTest, ListsFoldersWithAnOptionsFileSortedIgnoringCase) {
    writeSkin("beta", "[GLOBALINFO]\n");
    // The options file is found whatever the case of its name.
    write("Skins/Alpha/OPTIONS.DAT", "[GLOBALINFO]\n");
    // An empty Options.dat still makes a skin.
    writeSkin("gamma", "");
    // The hidden folder, the folder with no options file and the plain file are all left out of
    // the list.
    writeSkin(".hidden", "[GLOBALINFO]\n");
    write("Skins/NoOptions/Master.bmp", "x");
    write("Skins/file.asz", "x");
    // Sorting ignores case, so "Alpha" comes before "beta".
    EXPECT_EQ(listSkinNames(skins_), (std::vector<std::string>{"Alpha", "beta", "gamma"}));

    workspace().setCurrentSkinName("beta");
    workspace().updateSkinDir();
    ASSERT_EQ(workspace().skinMenu().size(), 3u);
    // Index 1 is "beta", the current skin.
    EXPECT_TRUE(workspace().skinMenu()[1].checked);
}

TEST_F(WorkspaceTest, ChangingTheSkinsFolderStoresItAndListsItsSkins) {
    write("Other/One/Options.dat", "");
    // The queued folder is the answer to the folder question selectSkinsFolder asks.
    questions_.folders = {root_ / "Other"};
    ASSERT_TRUE(workspace().selectSkinsFolder());
    // The chosen folder is stored through the view under Options/SkinsPath.
    EXPECT_EQ(view_.settings["Options/SkinsPath"], (root_ / "Other").string());
    ASSERT_EQ(workspace().skinMenu().size(), 1u);
    // With the queue now empty the question is cancelled; selectSkinsFolder returns false and
    // keeps the folder chosen before.
    EXPECT_FALSE(workspace().selectSkinsFolder()); // cancelled
    EXPECT_EQ(workspace().skinsFolder(), root_ / "Other");
}

TEST_F(WorkspaceTest, OpeningAnOldSkinWritesOuterModesAndMarksItChanged) {
    // An old skin: only EDIT and CHECKBOX exist, and only CHECKBOX has an OUTERMODE.
    writeSkin("Old", "[GLOBALINFO]\nVERSION=7\nAUTHOR=Me\n[EDIT]\nCOLOR=1\n[CHECKBOX]\nOUTERMODE=3\n");
    ASSERT_TRUE(open("Old"));
    const skin_format::SkinDocument& doc = *workspace().document();
    int written = 0;
    // Eight sections get OUTERMODE=1 and eight get 0; they are created where missing, as EDIT
    // already exists but the others do not.
    for (const char* section : {"EDIT", "ALPHAEDIT", "COMBOBOX", "ALPHACOMBOBOX", "PANEL_LOW", "BAR", "GAUGE",
                                "SPEEDBUTTON"}) {
        EXPECT_EQ(doc.value(section, "OUTERMODE"), "1") << section;
        ++written;
    }
    for (const char* section : {"SPEEDBUTTON_SMALL", "SPLITTER", "MENUITEM", "TOOLBUTTON", "STATUSBAR", "GROUPBOX",
                                "TRACKBAR", "WEBBUTTON"}) {
        EXPECT_EQ(doc.value(section, "OUTERMODE"), "0") << section;
        ++written;
    }
    // CHECKBOX gets no 0 because it already has its own value, which is why it is left out of the
    // sixteen.
    EXPECT_EQ(doc.value("CHECKBOX", "OUTERMODE"), "3"); // its own value stays
    EXPECT_EQ(written, 16);
    EXPECT_EQ(doc.value("EDIT", "COLOR"), "1");
    // The added values mark the skin changed, so it will be saved or asked about on closing.
    EXPECT_TRUE(workspace().changed());
    // The open skin's name is stored under CurrentWork/SkinName.
    EXPECT_EQ(view_.settings["CurrentWork/SkinName"], "Old");
    EXPECT_EQ(view_.opened, 1);
    // The Opening run flag is cleared again once openSkin returns.
    EXPECT_FALSE(core::runFlags().Opening);
}

TEST_F(WorkspaceTest, OpeningACurrentSkinFollowsParentClassesAndChangesNothing) {
    const fs::path file = writeSkin("Current", kCurrentSkin);
    ASSERT_TRUE(open("Current"));
    EXPECT_FALSE(workspace().changed());
    EXPECT_FALSE(workspace().packNeeded());
    // toText gives back the file's text unchanged, so opening rewrote nothing.
    EXPECT_EQ(workspace().document()->toText(), std::string(kCurrentSkin));
    // This skin names no MASTERBITMAP, so no missing-image error is raised.
    EXPECT_TRUE(questions_.errors.empty()); // no MASTERBITMAP: nothing to miss
}

TEST_F(WorkspaceTest, OpeningAppliesTheDefaultVersionAndAuthor) {
    // Each case sets the two defaults and whether opened skins get the version, writes a skin,
    // then expects the VERSION and AUTHOR after opening (nullopt meaning absent) and whether the
    // skin counts as changed.
    struct Case {
        const char* label;
        bool setVersion;
        std::string defVersion, defAuthor, skin;
        std::optional<std::string> version, author;
        bool changed;
    };
    // Everything from "[EDIT]" onward is taken from kCurrentSkin, so opening adds no OUTERMODE and
    // only GLOBALINFO decides changed().
    const std::string rest(kCurrentSkin.substr(kCurrentSkin.find("[EDIT]")));
    const Case cases[] = {
        {"version replaced", true, "", "", "[GLOBALINFO]\nVERSION=16.21\nAUTHOR=A\n" + rest, "10", "A", true},
        {"same version kept", true, "12", "", "[GLOBALINFO]\nVERSION=12\nAUTHOR=A\n" + rest, "12", "A", false},
        {"box unticked", false, "12", "", "[GLOBALINFO]\nVERSION=9\nAUTHOR=A\n" + rest, "9", "A", false},
        {"author filled", false, "", "Ann", "[GLOBALINFO]\nVERSION=9\n" + rest, "9", "Ann", true},
        {"author kept", false, "", "Ann", "[GLOBALINFO]\nVERSION=9\nAUTHOR=Bob\n" + rest, "9", "Bob", false},
        {"no default author", false, "", "", "[GLOBALINFO]\nVERSION=9\n" + rest, "9", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        writeSkin("S", c.skin);
        workspace().options().setVersionInOpenedSkins = c.setVersion;
        workspace().options().defKVVersion = c.defVersion;
        workspace().options().defAuthor = c.defAuthor;
        // The same workspace opens "S" again in every case, rereading the file just written.
        ASSERT_TRUE(open("S"));
        EXPECT_EQ(workspace().document()->value("GLOBALINFO", "VERSION"), c.version);
        EXPECT_EQ(workspace().document()->value("GLOBALINFO", "AUTHOR"), c.author);
        EXPECT_EQ(workspace().changed(), c.changed);
    }
}

TEST_F(WorkspaceTest, AMissingSkinIsReportedAndForgotten) {
    EXPECT_FALSE(open("Nowhere"));
    ASSERT_EQ(questions_.errors.size(), 1u);
    // The message names the full path of the missing Options.dat and contains a "\r\n" line break.
    EXPECT_EQ(questions_.errors[0],
              "Can't find the " + (skins_ / "Nowhere" / "Options.dat").string() + " file. \r\nPlease check the path.");
    // A skin that cannot be opened is forgotten: the stored name is set to empty.
    EXPECT_EQ(view_.settings["CurrentWork/SkinName"], "");
    EXPECT_FALSE(workspace().isOpen());

    questions_.errors.clear();
    // A name that leads out of the skins folder is refused with one error instead of being opened.
    EXPECT_FALSE(open("../Skins")); // a name from the settings file that leaves the folder
    EXPECT_EQ(questions_.errors.size(), 1u);
}

TEST_F(WorkspaceTest, AMissingMasterImageIsReportedButTheSkinOpens) {
    // MASTERBITMAP names a file that was never written.
    writeSkin("NoMaster", "[GLOBALINFO]\nMASTERBITMAP=MASTER.BMP\nSH_SOURCE=1\nLO_SOURCE=7\n");
    ASSERT_TRUE(open("NoMaster"));
    // Exactly one error is shown, and the skin still opens.
    EXPECT_EQ(questions_.errors, std::vector<std::string>{"Can't find the main bitmap"});
    EXPECT_TRUE(workspace().masterImage().empty());
    // SH_SOURCE=1 reads as OuterSource::Image and LO_SOURCE=7 as OuterSource::DoNotUse.
    EXPECT_EQ(workspace().shadowSource(), OuterSource::Image);
    EXPECT_EQ(workspace().loweredSource(), OuterSource::DoNotUse);
}

// Closing a changed skin in each autosaving mode and with each answer.
TEST_F(WorkspaceTest, ClosingAChangedSkinSavesAsTheModeAndAnswerSay) {
    struct Case {
        const char* label;
        AutoSaveMode mode;
        std::optional<Answer> answer; // asked only in mode None
        bool closed, written;
    };
    // Only mode asNone asks; Cancel leaves the skin open and unsaved, and the two autosave modes
    // save without asking.
    const Case cases[] = {
        {"none, yes", AutoSaveMode::asNone, Answer::Yes, true, true},
        {"none, no", AutoSaveMode::asNone, Answer::No, true, false},
        {"none, cancel", AutoSaveMode::asNone, Answer::Cancel, false, false},
        {"before closing", AutoSaveMode::asBeforeClosing, std::nullopt, true, true},
        {"after each change", AutoSaveMode::asAfterEachChange, std::nullopt, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case starts from a fresh kCurrentSkin, since an earlier case may have saved a
        // [FORM] section into it.
        const fs::path file = writeSkin("S", kCurrentSkin);
        workspace().options().autoSave = c.mode;
        workspace().options().autoPack = true;
        workspace().options().outputPath = root_ / "Out";
        fs::create_directories(root_ / "Out");
        // The archive from an earlier case is removed so its existence shows what this case
        // packed.
        fs::remove(root_ / "Out" / "S.asz");
        ASSERT_TRUE(open("S"));
        // A [FORM] section is added so the saved file can be told apart from the one written
        // above.
        workspace().document()->setValue("FORM", "COLOR", "255");
        workspace().setChanged(true);
        // Answers and the count left over from earlier cases are cleared before this case queues
        // its own.
        questions_.saveAnswers.clear();
        questions_.saveQuestions = 0;
        if (c.answer)
            questions_.saveAnswers.push_back(*c.answer);

        EXPECT_EQ(workspace().closeCurrentSkin(), c.closed);
        EXPECT_EQ(questions_.saveQuestions, c.answer ? 1 : 0);
        // [FORM] in the file means the close saved the document.
        EXPECT_EQ(read(file).find("[FORM]") != std::string::npos, c.written);
        EXPECT_EQ(fs::exists(root_ / "Out" / "S.asz"), c.written); // packed only what was saved
        EXPECT_EQ(workspace().isOpen(), !c.closed);
        // A cancelled close leaves the skin open with its edit; it is then marked unchanged and
        // closed so the next case opens "S" afresh.
        if (!c.closed) {
            EXPECT_TRUE(workspace().changed());
            EXPECT_EQ(workspace().document()->value("FORM", "COLOR"), "255");
            workspace().setChanged(false);
            ASSERT_TRUE(workspace().closeCurrentSkin());
        }
        // The Closing run flag is cleared whether or not the close went ahead.
        EXPECT_FALSE(core::runFlags().Closing);
    }
}

TEST_F(WorkspaceTest, ASaveThatCannotBeWrittenKeepsTheSkinOpenAndChanged) {
    const fs::path file = writeSkin("S", kCurrentSkin);
    workspace().options().autoSave = AutoSaveMode::asBeforeClosing;
    ASSERT_TRUE(open("S"));
    workspace().setChanged(true);
    fs::remove(file);
    // Replacing Options.dat with a folder makes the save fail.
    fs::create_directory(file); // nothing can be renamed over a folder
    // The failed save stops the close: the skin stays open, still changed, with one error shown.
    EXPECT_FALSE(workspace().closeCurrentSkin());
    EXPECT_TRUE(workspace().isOpen());
    EXPECT_TRUE(workspace().changed());
    EXPECT_EQ(questions_.errors.size(), 1u);
}

TEST_F(WorkspaceTest, ClosingPacksASkinAutosavedSinceItWasOpened) {
    writeSkin("S", kCurrentSkin);
    workspace().options().autoSave = AutoSaveMode::asAfterEachChange;
    workspace().options().autoPack = true;
    workspace().options().outputPath = skins_; // the skins folder itself
    ASSERT_TRUE(open("S"));
    workspace().setChanged(true);
    // An autosave clears changed() but sets packNeeded(), so a later close still packs.
    workspace().autosaveAfterChange();
    EXPECT_FALSE(workspace().changed());
    EXPECT_TRUE(workspace().packNeeded());
    fs::remove(skins_ / "S_packed.asz");
    ASSERT_TRUE(workspace().closeCurrentSkin());
    EXPECT_TRUE(fs::exists(skins_ / "S_packed.asz"));
    // With the skins folder as output the archive is named S_packed.asz, so it never sits beside
    // folder S under its own name.
    EXPECT_FALSE(fs::exists(skins_ / "S.asz")); // never beside the folder under its own name
}

TEST_F(WorkspaceTest, AutomaticPackingChoosesItsOutputFolder) {
    writeSkin("S", kCurrentSkin);
    ASSERT_TRUE(open("S"));
    workspace().options().autoPack = true;

    workspace().options().outputPath = root_ / "Missing";
    // An output folder that does not exist falls back to the skins folder and the _packed name.
    EXPECT_EQ(workspace().compressCurrentSkin(), skins_ / "S_packed.asz");

    fs::create_directories(root_ / "Out");
    workspace().options().outputPath = root_ / "Out";
    // An existing output folder gets the archive named after the skin.
    EXPECT_EQ(workspace().compressCurrentSkin(), root_ / "Out" / "S.asz");
    EXPECT_TRUE(fs::exists(root_ / "Out" / "S.asz"));

    workspace().options().outputPath.clear();
    // With no output folder set, the folder is asked for and the answer is stored under
    // Options/OutputPath.
    questions_.folders = {root_ / "Out"};
    EXPECT_EQ(workspace().compressCurrentSkin(), root_ / "Out" / "S.asz");
    EXPECT_EQ(view_.settings["Options/OutputPath"], (root_ / "Out").string());

    workspace().options().outputPath.clear();
    // Cancelling that question packs nothing, turns autoPack off and stores AutoPackSkins as "0".
    questions_.folders = {std::nullopt};
    fs::remove(skins_ / "S_packed.asz");
    EXPECT_EQ(workspace().compressCurrentSkin(), std::nullopt);
    EXPECT_FALSE(workspace().options().autoPack);
    EXPECT_EQ(view_.settings["Options/AutoPackSkins"], "0");
    EXPECT_FALSE(fs::exists(skins_ / "S_packed.asz"));
    questions_.folders = {root_ / "Out"};
    // With autoPack now off, no folder is asked for: the queued answer stays unused.
    EXPECT_EQ(workspace().compressCurrentSkin(), std::nullopt); // not asked again
    EXPECT_EQ(questions_.folders.size(), 1u);
}

TEST_F(WorkspaceTest, CancellingChangesRereadsTheFile) {
    writeSkin("S", kCurrentSkin);
    workspace().options().autoSave = AutoSaveMode::asAfterEachChange;
    ASSERT_TRUE(open("S"));
    workspace().document()->setValue("FORM", "COLOR", "255");
    workspace().setChanged(true);
    // cancelChanges rereads the skin from disk, dropping the unsaved [FORM] section.
    workspace().cancelChanges();
    EXPECT_FALSE(workspace().document()->hasSection("FORM"));
    EXPECT_FALSE(workspace().changed());
    // Cancelling leaves the autosave mode as it was.
    EXPECT_EQ(workspace().options().autoSave, AutoSaveMode::asAfterEachChange);
}

TEST_F(WorkspaceTest, SaveAsPackedWritesTheDocumentThenThePackedFile) {
    const fs::path file = writeSkin("S", kCurrentSkin);
    ASSERT_TRUE(open("S"));
    workspace().document()->setValue("FORM", "COLOR", "255");
    questions_.saveFiles = {root_ / "chosen.asz"};
    // saveAsPacked first saves the document, so the edit reaches Options.dat as well as the
    // archive.
    ASSERT_TRUE(workspace().saveAsPacked());
    EXPECT_NE(read(file).find("[FORM]"), std::string::npos);
    skin_format::TkvSkinConvertor packed;
    // readPackedSkinFile returns an empty string on success and fills packed; its Options holds
    // the Options.dat text.
    ASSERT_EQ(skin_format::readPackedSkinFile(root_ / "chosen.asz", packed), "");
    ASSERT_TRUE(packed.Options);
    EXPECT_NE(packed.Options->find("COLOR=255"), std::string::npos);
}

// The window's packing is the command line's: a description naming a file outside the
// skin folder packs nothing.
TEST_F(WorkspaceTest, SaveAsPackedRefusesFilesOutsideTheSkinFolder) {
    // A file outside the skin folder, named below by its absolute path.
    const std::string secret = write("private/key.ttf", "private key").string();
    std::string options(kCurrentSkin);
    // Inserted just after the first line, the "[GLOBALINFO]" header, so both keys fall in
    // GLOBALINFO.
    options.insert(options.find('\n') + 1, "FontCount=1\nFontFile0=" + secret + "\n"); // in GLOBALINFO
    writeSkin("S", options);
    ASSERT_TRUE(open("S"));
    questions_.saveFiles = {root_ / "chosen.asz"};
    EXPECT_FALSE(workspace().saveAsPacked());
    ASSERT_EQ(questions_.errors.size(), 1u);
    // The error names the entry and says it is an absolute name.
    EXPECT_NE(questions_.errors[0].find("the entry \"" + secret + "\" is an absolute name"), std::string::npos)
        << questions_.errors[0];
    // The archive is not written at all once an entry is refused.
    EXPECT_FALSE(fs::exists(root_ / "chosen.asz"));
}

TEST_F(WorkspaceTest, ChoosingASkinFromTheMenuClosesTheOpenOneFirst) {
    writeSkin("A", kCurrentSkin);
    writeSkin("B", kCurrentSkin);
    workspace().updateSkinDir();
    ASSERT_TRUE(open("A"));
    workspace().setChanged(true);
    // Answering Cancel to the save question keeps skin A open, so the menu choice does nothing.
    questions_.saveAnswers = {Answer::Cancel};
    workspace().chooseSkin("&B");
    EXPECT_EQ(workspace().currentSkinName(), "A");

    questions_.saveAnswers = {Answer::No};
    // Answering No discards A's changes, and B is opened.
    workspace().chooseSkin("&B");
    EXPECT_EQ(workspace().currentSkinName(), "B");
    EXPECT_TRUE(workspace().isOpen());
    // The check mark moves from A at index 0 to B at index 1.
    EXPECT_FALSE(workspace().skinMenu()[0].checked);
    EXPECT_TRUE(workspace().skinMenu()[1].checked);
}

} // namespace
} // namespace skin_editor::files
