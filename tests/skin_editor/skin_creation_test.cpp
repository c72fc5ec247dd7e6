// Creating, deleting and extracting skins: the operations that make and remove folders.

#include <gtest/gtest.h>

#include <set>

#include "skin-editor/core/run_values.h"
#include "skin-editor/files/skin_workspace.h"
#include "skin-editor/files/template_picture.h"
#include "skin-format/mask_values.h"
#include "skin-format/packed_skin.h"
#include "skin-format/skin_values.h"
#include "skin-format/standard_sections.h"
#include "tests/skin_editor/skin_workspace_support.h"

namespace skin_editor::files {
namespace {

using namespace skin_workspace_support;
using skin_format::Bitmap32;
using skin_format::kMagentaPixel;
using skin_format::pixelFromColour;

// Distinct values for each of the seven MainColours fields, so every written colour shows which
// field it came from.
const MainColours kColours{0x101010, 0x202020, 0x303030, 0x404040, 0x505050, 0x606060, 0x707070};

// One row per kind of catalogue entry the creation treats differently.
constexpr std::string_view kCatalogue = "[EDIT]\nMUSTEXISTS=1\nStateCount=2\nEDITOR=1\nBORDERMODE=2\n"
                                        "[SELECTION]\nMUSTEXISTS=1\nStateCount=1\nINVERTED=1\n"
                                        "[TOOLBUTTON]\nMUSTEXISTS=1\nTRANSPARENT=2\nBORDERMODE=5\n"
                                        "[GROUPBOX]\nMUSTEXISTS=1\nStateCount=1\nTRANSPARENT=1\nBORDERMODE=6\n"
                                        "[BUTTON]\nMUSTEXISTS=1\nBORDERMODE=4\n"
                                        "[HINT]\nMUSTEXISTS=0\n";

class CreationTest : public WorkspaceTest {
protected:
    // Writes the catalogue file into the test folder and builds the workspace on it.
    SkinWorkspace& withCatalogue() { return workspace(write("Sections.ini", kCatalogue)); }
    // Parses the Options.dat that creation wrote for the named skin.
    skin_format::SkinDocument created(const std::string& name) const {
        return skin_format::SkinDocument::fromText(read(skins_ / name / "Options.dat"), common::NameMatch::Exact);
    }
    static Bitmap32 master(const fs::path& folder) { return skin_format::decodeImageFile(folder / "Master.bmp").bitmap; }
};

TEST_F(CreationTest, ASkippedColourDialogGivesStatesOnlyAndAMagentaMaster) {
    // Only the name question is answered; no colours are set, so the colour dialog counts as
    // skipped.
    questions_.texts = {"Plain"};
    ASSERT_TRUE(withCatalogue().createSkin());
    const skin_format::SkinDocument doc = created("Plain");
    EXPECT_EQ(doc.value("GLOBALINFO", "MASTERBITMAP"), "MASTER.BMP");
    EXPECT_EQ(doc.value("GLOBALINFO", "VERSION"), "16.21");
    EXPECT_EQ(doc.value("EDIT", "STATES"), "2");
    // TOOLBUTTON has no StateCount, so it gets 3.
    EXPECT_EQ(doc.value("TOOLBUTTON", "STATES"), "3"); // the default state count
    // HINT has MUSTEXISTS=0, so no section is made for it.
    EXPECT_FALSE(doc.hasSection("HINT"));
    // Without colours, only STATES and OUTERMODE appear outside GLOBALINFO.
    for (const common::IniSection& section : doc.ini().sections())
        for (const common::IniLine& line : section.lines)
            EXPECT_TRUE(line.key == "STATES" || line.key == "OUTERMODE" || section.name == "GLOBALINFO")
                << section.name << " " << line.key;
    const Bitmap32 image = master(skins_ / "Plain");
    // The master is a 400 x 200 image that is all magenta.
    EXPECT_EQ(image.width, 400);
    EXPECT_EQ(image.height, 200);
    EXPECT_TRUE(std::all_of(image.pixels.begin(), image.pixels.end(), [](auto p) { return p == kMagentaPixel; }));
    EXPECT_EQ(workspace().currentSkinName(), "Plain");
    EXPECT_TRUE(workspace().isOpen());
    // Creation leaves the new skin open and unchanged and clears runFlags().CreatingSkin.
    EXPECT_FALSE(workspace().changed());
    EXPECT_EQ(workspace().masterImageName(), "MASTER.BMP");
    EXPECT_EQ(workspace().skinMenu().size(), 1u);
    EXPECT_FALSE(core::runFlags().CreatingSkin);
}

TEST_F(CreationTest, AcceptedColoursFillTheSectionsByTheirCatalogueRows) {
    using skin_format::mix;
    questions_.texts = {"Warm"};
    questions_.colours = kColours;
    ASSERT_TRUE(withCatalogue().createSkin());
    const skin_format::SkinDocument doc = created("Warm");
    auto v = [&](const char* s, const char* k) { return doc.value(s, k).value_or("-"); };
    auto c = [](std::int32_t colour) { return std::to_string(colour); };

    EXPECT_EQ(v("GLOBALINFO", "COLOR"), c(kColours.ColorDefault));
    EXPECT_EQ(v("GLOBALINFO", "HOTCOLOR"), c(kColours.ColorDefaultHot));
    EXPECT_EQ(v("GLOBALINFO", "FONTCOLOR"), c(kColours.FontColorDefault));
    EXPECT_EQ(v("GLOBALINFO", "BORDERCOLOR"), c(kColours.BorderColorDefault));
    // TCLEFT and SHADOW1COLOR are derived colours: mixes at weight 127 of white with the font
    // colour and of black with the border colour.
    EXPECT_EQ(v("GLOBALINFO", "TCLEFT"), c(mix(0xFFFFFF, kColours.FontColorDefault, 127)));
    EXPECT_EQ(v("GLOBALINFO", "SHADOW1COLOR"), c(mix(0, kColours.BorderColorDefault, 127)));
    // The two values joined read "13": offset 1, blur 3.
    EXPECT_EQ(v("GLOBALINFO", "SHADOW1OFFSET") + v("GLOBALINFO", "SHADOW1BLUR"), "13");

    // An editor with a calculated border.
    EXPECT_EQ(v("EDIT", "COLOR") + v("EDIT", "HOTCOLOR"), c(kColours.ColorDefaultHot) + c(kColours.ColorDefaultHot));
    EXPECT_EQ(v("EDIT", "FONTCOLOR") + v("EDIT", "HOTFONTCOLOR"), c(kColours.FontColorEdit) + c(kColours.FontColorEdit));
    EXPECT_EQ(v("EDIT", "BORDERWIDTH"), "1");
    EXPECT_EQ(v("EDIT", "BORDERCOLOR2"), c(kColours.BorderColorDefault));
    // Inverted, one state: no hot keys.
    EXPECT_EQ(v("SELECTION", "COLOR") + v("SELECTION", "FONTCOLOR"), c(kColours.ActiveColorEdit) + c(kColours.ActiveFontColorEdit));
    EXPECT_EQ(v("SELECTION", "HOTCOLOR"), "-");
    // Transparent 2: only the hot text colour, both transparencies.
    EXPECT_EQ(v("TOOLBUTTON", "HOTCOLOR"), "-");
    EXPECT_EQ(v("TOOLBUTTON", "HOTFONTCOLOR"), c(kColours.FontColorDefault));
    // TRANSPARENT=2 gives both TRANSPARENCY and HOTTRANSPARENCY the value 100.
    EXPECT_EQ(v("TOOLBUTTON", "TRANSPARENCY") + v("TOOLBUTTON", "HOTTRANSPARENCY"), "100100");
    EXPECT_EQ(v("TOOLBUTTON", "BORDERSMASK"), "^0000^0000^0009^0003^0001^0001^0001^0001^3^0^3^1");
    // TRANSPARENT=1 gives TRANSPARENCY 100 and leaves HOTTRANSPARENCY unwritten.
    EXPECT_EQ(v("GROUPBOX", "TRANSPARENCY") + v("GROUPBOX", "HOTTRANSPARENCY"), "100-");
    EXPECT_EQ(v("GROUPBOX", "BORDERSMASK"), "^0000^0000^0003^0003^0001^0001^0001^0001^1^0^3^1");
    // Opaque buttons are hot in the active colours.
    EXPECT_EQ(v("BUTTON", "HOTCOLOR") + v("BUTTON", "HOTFONTCOLOR"), c(kColours.ActiveColorEdit) + c(kColours.ActiveFontColorEdit));
    EXPECT_EQ(v("BUTTON", "BORDERSMASK"), "^0000^0000^0009^0003^0001^0001^0001^0001^3^0^1^1");
    // The glyph table.
    EXPECT_EQ(v("MENULINE", "HOTFONTCOLOR"), c(kColours.ActiveFontColorEdit));
    EXPECT_EQ(v("GLOBALINFO", "SICLOSEALONE"), "@0000@0015@0021@0022@3@0");
    EXPECT_EQ(v("TRACKBAR", "TICKVERT"), "@0003@0012@0005@0014@1@0");
    EXPECT_EQ(v("GLOBALINFO", "BISPACE") + v("GLOBALINFO", "BIRIGHT"), "55");
    EXPECT_FALSE(workspace().changed());
}

TEST_F(CreationTest, TheMasterIsColouredFromTheTemplatePerGreyLevel) {
    questions_.texts = {"Warm"};
    questions_.colours = kColours;
    ASSERT_TRUE(withCatalogue().createSkin());
    const Bitmap32 image = master(skins_ / "Warm");
    const Bitmap32& picture = templatePicture();
    ASSERT_EQ(picture.width, kTemplateWidth);
    ASSERT_EQ(picture.height, kTemplateHeight);
    using skin_format::mix;
    // Each of the template's five grey levels maps to one colour: the darkest and lightest are the
    // border colour mixed with black and with white, and the other three take MainColours fields.
    const std::map<std::int32_t, std::int32_t> expected = {
        {kTemplateBlack, mix(kColours.BorderColorDefault, 0, 178)}, {kTemplateDark, kColours.FontColorEdit},
        {kTemplateMiddle, kColours.BorderColorDefault},             {kTemplateLight, kColours.ColorDefaultHot},
        {kTemplateWhite, mix(kColours.BorderColorDefault, 0xFFFFFF, 76)}};
    std::set<std::int32_t> seen;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Pixels beyond the template picture count as magenta, so the master must be magenta
            // there.
            const bool inTemplate = x < picture.width && y < picture.height;
            const std::uint32_t source = inTemplate ? picture.pixel(x, y) : kMagentaPixel;
            if (source == kMagentaPixel) {
                ASSERT_EQ(image.pixel(x, y), kMagentaPixel) << x << "," << y;
                continue;
            }
            const auto grey = std::int32_t(skin_format::colourFromPixel(source));
            ASSERT_TRUE(expected.count(grey)) << "template colour " << grey << " at " << x << "," << y;
            seen.insert(grey);
            ASSERT_EQ(image.pixel(x, y), pixelFromColour(std::uint32_t(expected.at(grey)))) << x << "," << y;
        }
    EXPECT_EQ(seen.size(), 5u); // every grey level is drawn
}

// Every state of every glyph the new skin names shows something of the template.
TEST(TemplatePicture, EveryNamedRegionIsDrawnInEachState) {
    // Region values the new skin names: the glyph rectangles and one borders mask.
    const char* regions[] = {"@0000@0003@0007@0015@1@0", "@0007@0003@0018@0010@1@0", "@0003@0012@0005@0014@1@0",
                             "@0000@0003@0007@0007@1@0", "@0000@0010@0007@0014@1@0", "@0007@0003@0011@0010@1@0",
                             "@0014@0003@0018@0010@1@0", "@0029@0000@0040@0011@1@0", "@0018@0000@0029@0011@1@0",
                             "@0040@0000@0051@0011@1@0", "@0040@0011@0051@0022@1@0", "@0029@0011@0040@0022@1@0",
                             "@0000@0015@0014@0022@2@0", "@0021@0029@0039@0036@3@0", "@0000@0029@0021@0036@3@0",
                             "@0000@0015@0021@0022@3@0", "@0000@0022@0021@0029@3@0", "@0039@0026@0050@0037@1@0",
                             "^0000^0000^0009^0003^0001^0001^0001^0001^3^0^1^1"};
    const Bitmap32& picture = templatePicture();
    for (const char* value : regions) {
        const skin_format::CanonicalMask mask = skin_format::parseMaskValue(value);
        ASSERT_LE(mask.Right, picture.width) << value;
        ASSERT_LE(mask.Bottom, picture.height) << value;
        // An ImageCount of 0 counts as one state. Each state takes an equal share of the width,
        // for example a 21-wide rectangle with 3 states gives 7 columns per state.
        const int states = std::max(1, mask.ImageCount);
        const int width = (mask.Right - mask.Left) / states;
        for (int s = 0; s < states; ++s) {
            int drawn = 0;
            for (int y = mask.Top; y < mask.Bottom; ++y)
                for (int x = mask.Left + s * width; x < mask.Left + (s + 1) * width; ++x)
                    drawn += picture.pixel(x, y) != kMagentaPixel;
            // Each state must show more than two non-magenta pixels.
            EXPECT_GT(drawn, 2) << value << " state " << s;
        }
    }
}

TEST_F(CreationTest, ATakenOrRefusedNameIsAskedAgainAndNothingIsCreated) {
    writeSkin("Taken", "[GLOBALINFO]\n");
    // A link to a missing target still occupies the name, so it counts as taken even though no
    // folder is behind it.
    fs::create_symlink(root_ / "elsewhere", skins_ / "Dangling");
    // The answers are two taken names, a name that leaves the skins folder, and then a dismissal
    // (nullopt).
    questions_.texts = {"Taken", "Dangling", "../Out", std::nullopt};
    EXPECT_FALSE(withCatalogue().createSkin());
    ASSERT_EQ(questions_.prompts.size(), 4u);
    EXPECT_EQ(questions_.prompts[0], "Enter the name of new skin:");
    EXPECT_EQ(questions_.prompts[1], "Please, enter another name for skin ('" + (skins_ / "Taken").string() +
                                         "' directory exists already):");
    EXPECT_EQ(questions_.prompts[2], "Please, enter another name for skin ('" + (skins_ / "Dangling").string() +
                                         "' directory exists already):");
    // Only "../Out" raises an error; the taken names just ask again.
    EXPECT_EQ(questions_.errors.size(), 1u); // the refused name
    EXPECT_EQ(read(skins_ / "Taken" / "Options.dat"), "[GLOBALINFO]\n");
    EXPECT_FALSE(fs::exists(root_ / "Out"));
    // The dangling link is not followed, so nothing is made at its target.
    EXPECT_FALSE(fs::exists(root_ / "elsewhere"));
}

TEST_F(CreationTest, WithoutTheCatalogueTheColoursAreStillWritten) {
    questions_.texts = {"Warm"};
    questions_.colours = kColours;
    // The catalogue path lies in a folder that does not exist.
    ASSERT_TRUE(workspace(root_ / "none" / "Sections.ini").createSkin());
    EXPECT_EQ(questions_.errors, std::vector<std::string>{"File " + (root_ / "none" / "Sections.ini").string() +
                                                          " does not exists. \r\nSections list can't be generated "
                                                          "automatically"});
    EXPECT_EQ(created("Warm").value("GLOBALINFO", "COLOR"), std::to_string(kColours.ColorDefault));
}

TEST_F(CreationTest, AMissingSkinsFolderIsChosenBeforeCreating) {
    workspace().setSkinsFolder(root_ / "NotYet");
    questions_.texts = {"New"};
    // A nullopt folder answer dismisses the folder question, so creation stops with an error.
    questions_.folders = {std::nullopt};
    EXPECT_FALSE(withCatalogue().createSkin());
    EXPECT_EQ(questions_.errors, std::vector<std::string>{"Can't create a skin because directory with skins is undefined."});

    questions_.texts = {"New"};
    // Choosing a folder stores it under Options/SkinsPath and lets creation go on.
    questions_.folders = {skins_};
    EXPECT_TRUE(workspace().createSkin());
    EXPECT_TRUE(fs::exists(skins_ / "New" / "Master.bmp"));
    EXPECT_EQ(view_.settings["Options/SkinsPath"], skins_.string());
}

class DeletionTest : public WorkspaceTest {
protected:
    // Opens the skin and queues a yes for the deletion confirmation.
    bool deleteOpen(const std::string& name) {
        if (!open(name))
            return false;
        questions_.yesNo = {true};
        return workspace().deleteCurrentSkin();
    }
};

TEST_F(DeletionTest, RemovesTheWholeFolderWithReadOnlyFilesAndFolders) {
    writeSkin("Gone", kCurrentSkin);
    write("Skins/Gone/Sub/deep.bmp", "x");
    writeSkin("Kept", kCurrentSkin);
    // A read-only file, a read-only file in a subfolder, and a subfolder without write permission
    // must all still be removed.
    fs::permissions(skins_ / "Gone" / "Options.dat", fs::perms::owner_read);
    fs::permissions(skins_ / "Gone" / "Sub" / "deep.bmp", fs::perms::owner_read);
    fs::permissions(skins_ / "Gone" / "Sub", fs::perms::owner_read | fs::perms::owner_exec);
    ASSERT_TRUE(deleteOpen("Gone"));
    EXPECT_EQ(questions_.prompts.back(), "Are you really want to delete the \"Gone\" skin?");
    EXPECT_FALSE(fs::exists(skins_ / "Gone"));
    EXPECT_TRUE(fs::exists(skins_ / "Kept" / "Options.dat"));
    EXPECT_TRUE(fs::exists(skins_));
    // Deletion clears the remembered skin name and closes the workspace, but keeps the skins
    // folder and the other skin.
    EXPECT_EQ(view_.settings["CurrentWork/SkinName"], "");
    EXPECT_EQ(workspace().currentSkinName(), "");
    EXPECT_FALSE(workspace().isOpen());
    EXPECT_EQ(workspace().skinMenu().size(), 1u);
}

TEST_F(DeletionTest, NeverFollowsALinkOutOfTheSkinsFolder) {
    write("Outside/Linked/Options.dat", std::string(kCurrentSkin));
    write("Outside/keep.txt", "kept");
    // A skin that is itself a directory link is refused with one error, and its target keeps its
    // files.
    fs::create_directory_symlink(root_ / "Outside" / "Linked", skins_ / "Linked");
    EXPECT_FALSE(deleteOpen("Linked"));
    EXPECT_TRUE(fs::exists(root_ / "Outside" / "Linked" / "Options.dat"));
    EXPECT_EQ(questions_.errors.size(), 1u);

    writeSkin("Real", kCurrentSkin);
    // A link inside a real skin is removed as a link; the folder it points at keeps keep.txt.
    fs::create_directory_symlink(root_ / "Outside", skins_ / "Real" / "link");
    ASSERT_TRUE(deleteOpen("Real"));
    EXPECT_FALSE(fs::exists(skins_ / "Real"));
    EXPECT_EQ(read(root_ / "Outside" / "keep.txt"), "kept");
}

TEST_F(DeletionTest, NoARefusedCloseOrAVanishedFolderDeletesNothing) {
    writeSkin("S", kCurrentSkin);
    ASSERT_TRUE(open("S"));
    // Answering no to the confirmation deletes nothing and keeps the skin open.
    questions_.yesNo = {false};
    EXPECT_FALSE(workspace().deleteCurrentSkin());
    EXPECT_TRUE(workspace().isOpen());

    workspace().setChanged(true);
    questions_.yesNo = {true};
    // With unsaved changes, cancelling the save question stops the deletion before any file is
    // touched.
    questions_.saveAnswers = {Answer::Cancel}; // closing refused
    EXPECT_FALSE(workspace().deleteCurrentSkin());
    EXPECT_TRUE(fs::exists(skins_ / "S" / "Options.dat"));
    EXPECT_EQ(view_.settings["CurrentWork/SkinName"], "S");
    // Clearing the flag keeps the next attempt from asking to save.
    workspace().setChanged(false);

    // The folder is removed behind the workspace's back, and deletion reports it as missing.
    fs::remove_all(skins_ / "S");
    questions_.yesNo = {true};
    EXPECT_FALSE(workspace().deleteCurrentSkin());
    EXPECT_EQ(questions_.errors.back(), "Can't remove, because " + (skins_ / "S").string() + " directory does not exists.");
}

class ExtractionTest : public WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        // Shiny.asz is a valid package made with kvPackDir; Broken.asz is plain text.
        write("Packed/Source/Options.dat", "[GLOBALINFO]\nAUTHOR=Packer\n");
        ASSERT_EQ(skin_format::kvPackDir(root_ / "Packed" / "Source", root_ / "Packed" / "Shiny.asz"), "");
        write("Packed/Broken.asz", "not a packed skin");
    }
    bool extract(const std::string& name) {
        // Queues the package the question stub returns from its choice dialog.
        questions_.packedChoices = {PackedSkinChoice{root_ / "Packed", name}};
        return workspace().extractAndOpen();
    }
};

TEST_F(ExtractionTest, UnpacksIntoTheSkinsFolderAndOpensTheSkin) {
    ASSERT_TRUE(extract("Shiny"));
    EXPECT_EQ(workspace().currentSkinName(), "Shiny");
    ASSERT_TRUE(workspace().isOpen());
    EXPECT_EQ(workspace().document()->value("GLOBALINFO", "AUTHOR"), "Packer");
    EXPECT_EQ(workspace().skinMenu().size(), 1u);
}

TEST_F(ExtractionTest, EntriesWrittenUnderOtherNamesAreReported) {
    using skin_folder_support::packedBytes;
    // Entry names with parent steps, a drive prefix holding a control character, and a bare "..".
    write("Packed/Odd.asz", packedBytes({{"OPTIONS.DAT", "[GLOBALINFO]\n"}, {"..\\..\\x.bmp", "x"}, {"C:\\y\x1b.png", "y"}, {"..", "z"}}));
    // Nothing to report for a skin whose names are its files' names.
    ASSERT_TRUE(extract("Shiny"));
    EXPECT_TRUE(questions_.notices.empty());

    questions_.saveAnswers = {Answer::No};
    ASSERT_TRUE(extract("Odd"));
    EXPECT_TRUE(questions_.errors.empty());
    ASSERT_EQ(questions_.notices.size(), 1u);
    // The notice prints the control character as \x1b, while the file on disk keeps the character
    // itself.
    EXPECT_EQ(questions_.notices[0], "The skin " + (root_ / "Packed" / "Odd.asz").string() +
                                         " was extracted, but not every file under its own name.\n\n"
                                         "Written under another name:\n"
                                         "..\\..\\x.bmp -> x.bmp\n"
                                         "C:\\y\\x1b.png -> y\\x1b.png\n\n"
                                         "Not written (no file name can be made of it):\n\"..\"");
    // The drive prefix and parent steps are dropped from the written names, and ".." produces no
    // file.
    EXPECT_EQ(skin_folder_support::treeOf(skins_ / "Odd"), (std::set<std::string>{"OPTIONS.DAT", "x.bmp", "y\x1b.png"}));
}

TEST_F(ExtractionTest, ADamagedFileLeavesTheOpenSkinAsItWas) {
    writeSkin("Open", kCurrentSkin);
    ASSERT_TRUE(open("Open"));
    workspace().setChanged(true);
    // A damaged package fails before any save question, so the open, changed skin is left as it
    // was.
    EXPECT_FALSE(extract("Broken"));
    EXPECT_EQ(questions_.errors.size(), 1u);
    EXPECT_EQ(questions_.saveQuestions, 0);
    EXPECT_TRUE(workspace().isOpen());
    EXPECT_TRUE(workspace().changed());
    EXPECT_FALSE(fs::exists(skins_ / "Broken"));
}

TEST_F(ExtractionTest, UnsavedChangesAreAskedForFirst) {
    writeSkin("Open", kCurrentSkin);
    ASSERT_TRUE(open("Open"));
    workspace().setChanged(true);
    // Cancelling the save question stops the extraction before anything is unpacked.
    questions_.saveAnswers = {Answer::Cancel};
    EXPECT_FALSE(extract("Shiny"));
    EXPECT_EQ(workspace().currentSkinName(), "Open");
    EXPECT_FALSE(fs::exists(skins_ / "Shiny"));
}

TEST_F(ExtractionTest, RefusesNamesAndLinksThatLeaveTheSkinsFolder) {
    // "." would name the skins folder itself and is refused.
    EXPECT_FALSE(extract("."));
    fs::create_directory(root_ / "Elsewhere");
    // A link named like the skin points outside the folder; extraction refuses to write through
    // it.
    fs::create_directory_symlink(root_ / "Elsewhere", skins_ / "Shiny");
    EXPECT_FALSE(extract("Shiny"));
    EXPECT_TRUE(fs::is_empty(root_ / "Elsewhere"));
    EXPECT_EQ(questions_.errors.size(), 2u);
}

// A packed file given on the command line: any extension case, the stem names the skin,
// and damaged or missing files are reported without opening anything.
TEST_F(ExtractionTest, AFileNamedOnTheCommandLineIsUnpackedUnderItsOwnName) {
    fs::copy_file(root_ / "Packed" / "Shiny.asz", root_ / "Packed" / "Glossy.ASZ");
    // The stem Glossy names the skin, and the upper-case extension is accepted.
    ASSERT_TRUE(workspace().extractAndOpenFile(root_ / "Packed" / "Glossy.ASZ"));
    EXPECT_EQ(workspace().currentSkinName(), "Glossy");
    EXPECT_EQ(workspace().document()->value("GLOBALINFO", "AUTHOR"), "Packer");

    for (const char* bad : {"Broken.asz", "Missing.asz"}) {
        EXPECT_FALSE(workspace().extractAndOpenFile(root_ / "Packed" / bad)) << bad;
        ASSERT_FALSE(questions_.errors.empty());
        // Each error names the file it concerns, and the open skin stays Glossy.
        EXPECT_NE(questions_.errors.back().find(bad), std::string::npos) << questions_.errors.back();
        EXPECT_EQ(workspace().currentSkinName(), "Glossy");
    }
    EXPECT_EQ(questions_.errors.size(), 2u);
}

} // namespace
} // namespace skin_editor::files
