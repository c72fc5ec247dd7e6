// The skin checker over the case skins of tests/data/checker, its fixes, the navigation
// its codes lead to and tessarine-cli check.

#include <gtest/gtest.h>

#include <sstream>

#include "skin-editor/app/cli.h"
#include "skin-editor/checker/skin_checker.h"
#include "tests/skin_format/skin_folder_support.h"
#include "tests/support/cli_capture.h"

namespace skin_editor::checker {
namespace {

namespace fs = std::filesystem;
using skin_folder_support::fileBytes;
using test_support::CliRun;

// Each case folder holds a skin folder and expected listings; centre_fix also holds fixed.dat, the
// bytes its fixes must produce.
const fs::path kCases = fs::path(TEST_DATA_DIR) / "checker";
// The sample skins shipped with the program are reached by going two levels up from the test data
// folder.
const fs::path kSampleSkins = fs::path(TEST_DATA_DIR) / ".." / ".." / "data" / "skins";

// getline stops at end of input, so a final newline adds no empty entry and a file's lines compare
// directly with listed().
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// "CODE<TAB>GROUP: text" of each item in the list's order.
std::vector<std::string> listed(const std::vector<CheckItem>& items) {
    // groupItems reorders items by group in order of first use, so the output follows the grouped
    // list. For example, B1, A2, B3 comes out as B1, B3, A2.
    std::vector<std::string> out;
    for (const CheckGroup& group : groupItems(items))
        for (const CheckItem& item : group.items)
            out.push_back(std::to_string(item.code) + "\t" + item.group + ": " + item.text);
    return out;
}

class CheckerTest : public skin_folder_support::TempFolderTest {
protected:
    // A copy of a case skin, so fixes never reach the sources.
    fs::path copyCase(const std::string& name, const std::string& as = {}) const {
        // `as` renames the copy, so the fast and slow runs of one case each get their own folder
        // under root_.
        const fs::path skin = root_ / (as.empty() ? name : as);
        fs::copy(kCases / name / "skin", skin, fs::copy_options::recursive);
        return skin;
    }
    // Loads `skin` as the editor's preview does and runs the checker on its document.
    CheckResult check(const fs::path& skin, bool slow, skin_format::SkinDocument* docOut = nullptr) {
        // The directory is given with a trailing slash and the name separately. skinData is
        // requested only after the directory, name, kvPreview and activation are all set.
        manager_.setSkinDirectory(skin.parent_path().string() + "/");
        manager_.kvPreview = true;
        manager_.setSkinName(skin.filename().string());
        manager_.setActive(true);
        const skin_format::TkvSkinData* data = manager_.skinData(96);
        EXPECT_NE(data, nullptr);
        // The checker works on a copy of the manager's options document. Fixes change this copy,
        // which is handed back through docOut so a test can compare its bytes.
        skin_format::SkinDocument doc = manager_.SkinCommonInfo().OptionsDat;
        CheckResult result = SkinChecker(*data, doc).ListGenerate({slow});
        if (docOut)
            *docOut = doc;
        return result;
    }
    CliRun cli(const std::vector<std::string>& args) const {
        return test_support::captureCli(
            [&](std::ostream& out, std::ostream& err) { return app::runCli(args, out, err); });
    }

    skin_format::TsSkinManager manager_;
};

TEST_F(CheckerTest, CaseSkinsListTheirProblemsInTheListsOrder) {
    for (const std::string name : {"clean", "bounds", "centre_fix", "backgrounds"}) {
        for (const bool slow : {false, true}) {
            // A case without expected-slow.txt must list the same items in both modes.
            fs::path expected = kCases / name / (slow ? "expected-slow.txt" : "expected.txt");
            if (slow && !fs::exists(expected))
                expected = kCases / name / "expected.txt";
            // Each run copies the case under its own name, so the slow run never sees fixes the
            // fast run made.
            const CheckResult result = check(copyCase(name, name + (slow ? "-slow" : "")), slow);
            EXPECT_EQ(listed(result.items), lines(fileBytes(expected))) << name << (slow ? " --slow" : "");
        }
    }
}

TEST_F(CheckerTest, FixesClearTheEmptyCentresFillingAndTheMissingParentInTheDocument) {
    skin_format::SkinDocument doc;
    const CheckResult result = check(copyCase("centre_fix"), false, &doc);
    // One fix rewrites the BORDERSMASK value, the other empties PARENTCLASS. An empty newValue
    // removes the key, as the comparison with fixed.dat shows.
    ASSERT_EQ(result.fixes.size(), 2u);
    EXPECT_EQ(result.fixes[0].newValue, "^0000^0000^0030^0020^0003^0003^0003^0003^1^1^3^0003");
    EXPECT_EQ(result.fixes[1].key, "PARENTCLASS");
    EXPECT_TRUE(result.fixes[1].newValue.empty());
    EXPECT_EQ(doc.toBytes(), fileBytes(kCases / "centre_fix" / "fixed.dat"));
    // A PARENTCLASS fix lists nothing of its own; a short "^" value is not mended.
    EXPECT_EQ(result.items.size(), 2u);
}

TEST_F(CheckerTest, CheckFixWritesOnlyTheFixedLinesAndThenListsTheRest) {
    const fs::path skin = copyCase("centre_fix");
    const std::string before = fileBytes(skin / "Options.dat");
    // Without --fix, check only reports. Fixable items are still tagged "(fixed)" in the output,
    // and the PARENTCLASS removal appears only as a note on stderr.
    const CliRun unfixed = cli({"check", skin.string()});
    EXPECT_EQ(unfixed.code, app::kExitProblems);
    const std::string listedText = "BUTTON: BORDERSMASK: Center was filled by empty content (fixed).\n"
                                   "PANEL: BORDERSMASK: Center is filled by empty content.\n";
    EXPECT_EQ(unfixed.out, listedText);
    EXPECT_NE(unfixed.err.find("EDIT: PARENTCLASS would be removed"), std::string::npos) << unfixed.err;
    EXPECT_EQ(fileBytes(skin / "Options.dat"), before) << "written without --fix";

    // --fix writes fixed.dat's bytes but still exits with problems, because PANEL's item has no
    // fix.
    EXPECT_EQ(cli({"check", skin.string(), "--fix"}).code, app::kExitProblems);
    EXPECT_EQ(fileBytes(skin / "Options.dat"), fileBytes(kCases / "centre_fix" / "fixed.dat"));
    // What the fixes mended is gone; the rest stays listed.
    const CliRun again = cli({"check", skin.string(), "--fix"});
    EXPECT_EQ(again.code, app::kExitProblems) << again.err;
    EXPECT_EQ(again.out, "PANEL: BORDERSMASK: Center is filled by empty content.\n");
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(fileBytes(skin / "Options.dat"), fileBytes(kCases / "centre_fix" / "fixed.dat"));
}

TEST_F(CheckerTest, CheckAnswersWithExitCodesAndJson) {
    const fs::path clean = copyCase("clean");
    const fs::path bounds = copyCase("bounds");
    fs::create_directories(root_ / "empty");
    write("packed/Skin.asz", "not a packed skin");
    // Each case gives the expected exit code and a substring of stderr. An empty substring always
    // matches, so for those cases only the code is checked.
    const test_support::CliCase cases[] = {
        {"no problem", {"check", clean.string(), "--slow"}, app::kExitOk, ""},
        {"problems", {"check", bounds.string()}, app::kExitProblems, ""},
        {"no description", {"check", (root_ / "empty").string()}, app::kExitFailure, "no Options.dat"},
        {"missing skin", {"check", (root_ / "none").string()}, app::kExitFailure, "not a skin folder"},
        {"bad packed file", {"check", (root_ / "packed/Skin.asz").string()}, app::kExitFailure, "Skin.asz"},
        {"render option", {"check", clean.string(), "--state", "1"}, app::kExitUsage, "unknown option --state"},
        {"two skins", {"check", clean.string(), bounds.string()}, app::kExitUsage, "check takes one SKIN"},
    };
    for (const auto& c : cases) {
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.code, c.code) << c.label << ": " << r.err;
        EXPECT_NE(r.err.find(c.errMentions), std::string::npos) << c.label << ": " << r.err;
    }
    const CliRun json = cli({"check", bounds.string(), "--json"});
    // Index 1 is the first item after the opening bracket. Items are indented two spaces, and a
    // comma ends each item that another follows.
    EXPECT_EQ(lines(json.out)[1], R"(  {"group": "GLOBALINFO", "text": "BOXCHECKED: Image bounds are wrong", "code": 4099},)");
    // Quotes, backslashes and tabs are escaped with backslashes, and an empty list prints [] on a
    // single line.
    EXPECT_EQ(itemsAsJson({{"A\"B", "back\\slash\ttab", 3}}),
              "[\n  {\"group\": \"A\\\"B\", \"text\": \"back\\\\slash\\ttab\", \"code\": 3}\n]\n");
    EXPECT_EQ(itemsAsJson({}), "[]\n");
}

TEST_F(CheckerTest, FixRefusesAPackedSkin) {
    const fs::path skin = copyCase("centre_fix");
    // Checking a packed skin still lists its problems, but --fix refuses it, since it only writes
    // into a folder.
    ASSERT_EQ(cli({"pack", skin.string(), (root_ / "Packed.asz").string()}).code, app::kExitOk);
    const CliRun listedOnly = cli({"check", (root_ / "Packed.asz").string()});
    EXPECT_EQ(listedOnly.code, app::kExitProblems) << listedOnly.err;
    const CliRun fix = cli({"check", (root_ / "Packed.asz").string(), "--fix"});
    EXPECT_EQ(fix.code, app::kExitFailure);
    EXPECT_NE(fix.err.find("needs a skin folder"), std::string::npos) << fix.err;
}

TEST_F(CheckerTest, SampleSkinsHaveNoProblem) {
    for (const char* name : {"Daylight", "Nightfall"}) {
        // The shipped samples must pass even the slow checks.
        const CliRun r = cli({"check", (kSampleSkins / name).string(), "--slow"});
        EXPECT_EQ(r.code, app::kExitOk) << name << ":\n" << r.out << r.err;
    }
}

TEST(CheckerNavigation, CodesLeadToTheirPages) {
    struct Case {
        CheckItem item;
        Navigation to;
    };
    // Section codes lead to their section with a page and tab, and -1 marks a level that is not
    // chosen. Skin-wide codes are kCodeSkinWide plus a page and lead to that page with no section.
    // kCodeAnywhere chooses no page in either case.
    const Case cases[] = {
        {{"BUTTON", "", kCodeBorders}, {false, "BUTTON", 0, -1}},
        {{"BUTTON", "", kCodeNormal}, {false, "BUTTON", kSectionPageBgContent, 0}},
        {{"BUTTON", "", kCodePressed}, {false, "BUTTON", kSectionPageBgContent, 2}},
        {{"BUTTON", "", kCodeOuter}, {false, "BUTTON", kSectionPageOuter, -1}},
        {{"TRACKBAR", "", kCodeTrackBar}, {false, "TRACKBAR", kSectionPageTrackBar, -1}},
        {{"BUTTON", "", kCodeAnywhere}, {false, "BUTTON", -1, -1}},
        {{"GLOBALINFO", "", kCodeSkinWide + kPageGlyphs}, {true, "", kPageGlyphs, -1}},
        {{"GLOBALINFO", "", kCodeSkinWide + kPageGeneralInfo}, {true, "", kPageGeneralInfo, -1}},
        {{"GLOBALINFO", "", kCodeSkinWide + kCodeAnywhere}, {true, "", -1, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(navigationOf(c.item), c.to) << c.item.group << " " << c.item.code;
}

TEST(CheckerList, GroupsKeepTheOrderOfFirstUse) {
    const std::vector<CheckItem> items = {{"B", "1", 0}, {"A", "2", 0}, {"B", "3", 0}};
    const std::vector<CheckGroup> groups = groupItems(items);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].name, "B");
    EXPECT_EQ(groups[0].items.size(), 2u);
    EXPECT_EQ(groups[1].items[0].text, "2");
    // noWarningsText puts the skin name into the line shown when nothing is listed.
    EXPECT_EQ(noWarningsText("Daylight"), "Here are no warnings for the Daylight skin");
}

} // namespace
} // namespace skin_editor::checker
