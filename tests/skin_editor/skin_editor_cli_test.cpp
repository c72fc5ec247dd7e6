// tessarine-cli new and sections, and the shipped section catalogue they rely on.

#include <gtest/gtest.h>

#include <set>

#include "skin-editor/app/cli.h"
#include "skin-editor/core/section_catalogue.h"
#include "skin-format/skin_document.h"
#include "skin-format/standard_sections.h"
#include "tests/skin_format/skin_folder_support.h"
#include "tests/support/cli_capture.h"
#include "tests/support/scoped_env.h"

namespace skin_editor::app {
namespace {

namespace fs = std::filesystem;
using test_support::CliRun;

// Fixture over the temporary root_ folder from TempFolderTest; it drives runCli in-process rather
// than as a separate program, so tests check the exit code and both output streams together.
class EditorCliTest : public skin_folder_support::TempFolderTest {
protected:
    CliRun run(const std::vector<std::string>& args) const {
        // captureCli hands runCli two streams and returns a CliRun whose code, out and err fields
        // hold the exit code and everything written to standard output and standard error.
        return test_support::captureCli([&](std::ostream& out, std::ostream& err) { return runCli(args, out, err); });
    }
    // Returns the raw bytes of the Options.dat that `new` wrote for the named skin, so two skins
    // can be compared byte for byte rather than key by key.
    std::string options(const std::string& name) const {
        return skin_folder_support::fileBytes(root_ / name / "Options.dat");
    }
};

TEST_F(EditorCliTest, NewTakesColoursAsHexOrSkinColourValues) {
    // The same seven colours both ways: #RRGGBB and decimal 0xBBGGRR.
    const CliRun hex = run({"new", root_.string(), "Hex", "--colours",
                            "#FFDD8A,#FFECBE,#A6822D,#916428,#7B5522,#916428,#FFDD8A"});
    // The error text is streamed only on failure, so a refused command shows its reason in the
    // test log.
    ASSERT_EQ(hex.code, kExitOk) << hex.err;
    const CliRun dec = run({"new", root_.string(), "Dec", "--colours",
                            "9100799,12512511,2982566,2647185,2250107,2647185,9100799"});
    ASSERT_EQ(dec.code, kExitOk) << dec.err;
    // Identical files prove both colour forms parse to the same value: #FFDD8A is R=FF, G=DD,
    // B=8A, which packed as 0xBBGGRR gives 0x8ADDFF = 9100799.
    EXPECT_EQ(options("Hex"), options("Dec"));
    const auto doc = skin_format::SkinDocument::fromText(options("Hex"), common::NameMatch::Exact);
    // COLOR takes the first of the seven colours.
    EXPECT_EQ(doc.value("GLOBALINFO", "COLOR"), "9100799");
    // BORDERCOLOR takes the third: #A6822D packs to 0x2D82A6 = 2982566.
    EXPECT_EQ(doc.value("GLOBALINFO", "BORDERCOLOR"), "2982566");
    // `new` also writes a Master.bmp beside Options.dat.
    EXPECT_TRUE(fs::exists(root_ / "Hex" / "Master.bmp"));
}

TEST_F(EditorCliTest, NewRefusesNamesFoldersAndColoursWithTheReason) {
    // "Taken" is created first so that the first case meets a folder that already exists.
    ASSERT_EQ(run({"new", root_.string(), "Taken"}).code, kExitOk);
    // Each case holds a label, the arguments, the expected exit code and a phrase that standard
    // error must contain; malformed arguments give kExitUsage, a bad folder or name kExitFailure.
    // 16777216 is 0x1000000, one past the largest 24-bit value 0xFFFFFF.
    const test_support::CliCase cases[] = {
        {"existing folder", {"new", root_.string(), "Taken"}, kExitFailure, "exists already"},
        {"path in the name", {"new", root_.string(), "../Out"}, kExitFailure, "path separator"},
        {"dot name", {"new", root_.string(), ".."}, kExitFailure, "names no folder"},
        {"missing skins folder", {"new", (root_ / "none").string(), "A"}, kExitFailure, "no such folder"},
        {"six colours", {"new", root_.string(), "A", "--colours", "1,2,3,4,5,6"}, kExitUsage, "seven colours"},
        {"bad hex", {"new", root_.string(), "A", "--colours", "#GG0000,2,3,4,5,6,7"}, kExitUsage, "seven colours"},
        {"too large", {"new", root_.string(), "A", "--colours", "16777216,2,3,4,5,6,7"}, kExitUsage, "seven colours"},
        {"one operand", {"new", root_.string()}, kExitUsage, "SKINSDIR and NAME"},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.label;
        // Checking the phrase as well as the code shows each refusal fails for its own reason, not
        // an earlier one.
        EXPECT_NE(r.err.find(c.errMentions), std::string::npos) << c.label << ": " << r.err;
    }
    // "../Out" would resolve beside root_, so nothing may have been created there.
    EXPECT_FALSE(fs::exists(root_.parent_path() / "Out"));
    // Every case that names "A" is refused, so no folder "A" may exist afterwards.
    EXPECT_FALSE(fs::exists(root_ / "A"));
}

TEST_F(EditorCliTest, SectionsListsGroupsThenTheSectionsOutsideThem) {
    // Five sections: GLOBALINFO, three that belong to groups and ZZ_OWN, which belongs to none.
    write("S/Options.dat", "[GLOBALINFO]\n[ZZ_OWN]\n[EDIT]\n[BUTTON]\n[FORM]\n");
    const CliRun r = run({"sections", (root_ / "S").string()});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    // GLOBALINFO is never listed.
    EXPECT_EQ(r.out.find("GLOBALINFO"), std::string::npos);
    // A group heading is followed by its members, each indented by two spaces.
    EXPECT_NE(r.out.find("Form elements\n  FORM\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Edit controls\n  EDIT\n"), std::string::npos) << r.out;
    // Sections outside every group come last, under "Misc. elements" and without indentation.
    EXPECT_TRUE(r.out.ends_with("Misc. elements\nZZ_OWN\n")) << r.out;
}

// The catalogue shipped in data/: every standard section in one of the eight groups.
TEST(ShippedCatalogue, ListsEveryStandardSectionInAGroup) {
    std::string error;
    // load signals failure through a false result and puts the reason into error.
    const auto catalogue = core::SectionCatalogue::load(fs::path(BIN_DIR) / "Sections.ini", error);
    ASSERT_TRUE(catalogue) << error;
    // The eight group names, as a set for lookup by each entry's area.
    const std::set<std::string_view> groups(core::kSectionGroups.begin(), core::kSectionGroups.end());
    for (const core::CatalogueEntry& entry : catalogue->entries()) {
        EXPECT_TRUE(groups.count(entry.area)) << entry.name << ": " << entry.area;
        // An entry whose info equals its own name carries no real description.
        EXPECT_NE(entry.info, entry.name) << entry.name << " has no description";
        // Each entry has one to three states, a transparency of 0 to 2 and a border mode of 0 to
        // 6.
        EXPECT_GE(entry.stateCount, 1) << entry.name;
        EXPECT_LE(entry.stateCount, 3) << entry.name;
        EXPECT_TRUE(entry.transparent >= 0 && entry.transparent <= 2) << entry.name;
        EXPECT_TRUE(entry.borderMode >= 0 && entry.borderMode <= 6) << entry.name;
    }
    // The reverse check: every section skin-format knows as standard has an entry in the
    // catalogue.
    for (const skin_format::StandardSection& section : skin_format::standardSections())
        EXPECT_TRUE(catalogue->find(section.name)) << section.name;
}

// `use` writes the style configuration every Qt program's "-style kelvane" reads.
TEST_F(EditorCliTest, UseWritesTheSkinOfEveryQtProgramAndResetRemovesIt) {
    // ScopedEnv points XDG_CONFIG_HOME at a folder under root_ for this test only, so `use` writes
    // below root_ and the user's own configuration is left alone.
    const test_support::ScopedEnv xdg("XDG_CONFIG_HOME", (root_ / "config").c_str());
    const fs::path file = root_ / "config" / "Kelvane" / "style.ini";
    // Rereads the file on every call, so each check sees the latest write.
    auto stored = [&] { return skin_folder_support::fileBytes(file); };

    CliRun r = run({"use", "Nightfall"});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    EXPECT_NE(stored().find("Skin=Nightfall"), std::string::npos) << stored();
    // Standard output names the file that was written.
    EXPECT_NE(r.out.find(file.string()), std::string::npos) << r.out;

    ASSERT_EQ(run({"new", root_.string(), "Mine"}).code, kExitOk);
    // The trailing slash is given on purpose: the stored skin must be the folder path without it,
    // ending its line.
    r = run({"use", (root_ / "Mine").string() + "/", "--density", "144"});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    EXPECT_NE(stored().find("Skin=" + (root_ / "Mine").string() + "\n"), std::string::npos) << stored();
    EXPECT_NE(stored().find("Density=144"), std::string::npos) << stored();

    // Nothing that cannot be worn is written.
    std::ofstream(root_ / "Broken.asz") << "no packed skin";
    // Snapshot taken before the refusals; each one must leave the file byte for byte as it was.
    const std::string before = stored();
    // Argument mistakes give kExitUsage; a skin that cannot be found or read gives kExitFailure.
    const test_support::CliCase refused[] = {
        {"no skin", {"use"}, kExitUsage, "one SKIN"},
        {"two skins", {"use", "Nightfall", "Daylight"}, kExitUsage, "one SKIN"},
        {"reset with a skin", {"use", "--reset", "Nightfall"}, kExitUsage, "takes no skin"},
        {"bad density", {"use", "Nightfall", "--density", "7"}, kExitUsage, "--density"},
        {"no such skin", {"use", (root_ / "gone").string()}, kExitFailure, "neither"},
        {"damaged packed skin", {"use", (root_ / "Broken.asz").string()}, kExitFailure, "Broken.asz"},
    };
    for (const auto& c : refused) {
        const CliRun bad = run(c.args);
        EXPECT_EQ(bad.code, c.code) << c.label;
        EXPECT_NE(bad.err.find(c.errMentions), std::string::npos) << c.label << ": " << bad.err;
        EXPECT_EQ(stored(), before) << c.label;
    }

    // --reset removes the Skin= entry but leaves Density=144, and its output mentions Daylight.
    r = run({"use", "--reset"});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    EXPECT_EQ(stored().find("Skin="), std::string::npos) << stored();
    EXPECT_NE(stored().find("Density=144"), std::string::npos) << "the density stays";
    EXPECT_NE(r.out.find("Daylight"), std::string::npos) << r.out;
}

} // namespace
} // namespace skin_editor::app
