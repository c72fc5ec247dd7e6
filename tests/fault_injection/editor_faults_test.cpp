// The saves of both editors, in the process, with each of their file system calls failing
// in turn (the fault library is linked into this test): the save fails, its message names
// the file and the reason, and the folder is as it was, byte for byte, with no temporary
// file left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "font-editor/editing/ferrow_settings.h"
#include "skin-editor/settings/tessarine_settings.h"
#include "skin-format/packed_skin.h"
#include "tests/font_editing_ui/main_window_test_base.h"
#include "tests/skin_editor/skin_workspace_support.h"
#include "tests/support/fault_injection.h"
#include "tests/support/fault_shim.h"

namespace {

namespace fs = std::filesystem;
using namespace fault_injection;

// kTestData holds the test fonts. kDaylight is the sample skin that the skin cases copy into the
// work folder.
const fs::path kTestData = TEST_DATA_DIR;
const fs::path kDaylight = SOURCE_DIR "/data/skins/Daylight";

// One save: `run` sets up what it needs in the work folder (`work`, the folder `in`
// beside it for inputs), calls `arm` just before the save and returns the messages it
// showed, empty when it succeeded.
struct SaveCase {
    // Names the test and its temporary root.
    const char* name;
    // Below the work folder: what the message must name (one of them, as the failing call writes).
    std::vector<std::string> targets;
    std::function<std::string(const fs::path& work, const fs::path& in,
                              const std::function<void()>& arm)>
        run;
};

// --- the font editor ---------------------------------------------------------------------

std::string ferrowErrors(const font_editor::editing::ScriptedQuestions& questions, bool saved) {
    // Joins each error shown, one per line. A save that reports success with no error gives an
    // empty string. One that reports failure without a message gives placeholder text, so it still
    // counts as failed. Any error shown is returned even if the save reported success.
    std::string text;
    for (const QString& error : questions.errors)
        text += error.toStdString() + "\n";
    return saved && text.empty() ? std::string()
           : text.empty()        ? "(failed without a message)"
                                 : text;
}

// Opens `font` in a main window and saves it as work/`name` (over an older file there).
SaveCase ferrowSaveAs(const char* caseName, fs::path font, std::string name) {
    return {
        caseName,
        {name},
        [font, name](const fs::path& work, const fs::path& in, const std::function<void()>& arm) {
            // An older file at the target makes the save replace an existing file.
            writeFile(work / name, "old contents\n");
            // The window takes ownership of the questions. asked still refers to them and stays
            // valid while window lives, so the errors can be read after the save.
            auto questions = std::make_unique<font_editor::editing::ScriptedQuestions>();
            auto& asked = *questions;
            // Its settings file is in the in folder, outside the work folder that the snapshots
            // cover.
            font_editor::editing::TfrmMain window(in / "Ferrow.ini", std::move(questions));
            // A font that fails to open returns text, so the clean run fails its check.
            if (!window.openFile(QString::fromStdString(font.string())))
                return std::string("(the font did not open)");
            // Arming here leaves the open unfaulted and takes the before snapshot just before the
            // save.
            arm();
            const bool saved = window.saveFileAs(QString::fromStdString((work / name).string()));
            return ferrowErrors(asked, saved);
        }};
}

// Opens a copy of `font` in the work folder and saves it in place ("Save").
SaveCase ferrowSave(const char* caseName, fs::path font, std::string name) {
    return {
        caseName,
        {name},
        [font, name](const fs::path& work, const fs::path& in, const std::function<void()>& arm) {
            // The save writes back onto this copy, so the file saved over is the one that was
            // opened.
            fs::copy_file(font, work / name);
            auto questions = std::make_unique<font_editor::editing::ScriptedQuestions>();
            auto& asked = *questions;
            font_editor::editing::TfrmMain window(in / "Ferrow.ini", std::move(questions));
            if (!window.openFile(QString::fromStdString((work / name).string())))
                return std::string("(the font did not open)");
            window.store().font.name = "Renamed"; // so that the save writes other bytes
            arm();
            return ferrowErrors(asked, window.saveFile());
        }};
}

// --- the skin editor ---------------------------------------------------------------------

using skin_workspace_support::ScriptedQuestions;

// Same rule as ferrowErrors: the result is empty only when the step succeeded and showed no error.
std::string tessarineErrors(const ScriptedQuestions& questions, bool done) {
    std::string text;
    for (const std::string& error : questions.errors)
        text += error + "\n";
    return done && text.empty() ? std::string()
           : text.empty()       ? "(failed without a message)"
                                : text;
}

// A workspace over work/Skins holding the sample skin "Daylight", saved once so that
// opening it changes nothing; `act` does the step under test.
SaveCase tessarineStep(
    const char* caseName, std::vector<std::string> targets,
    std::function<bool(skin_editor::files::SkinWorkspace&, ScriptedQuestions&, const fs::path& work,
                       const fs::path& in, const std::function<void()>& arm)>
        act) {
    // Sets up Skins/Daylight below the work folder and builds a workspace over it with the
    // scripted questions, a view and the section list from the source data. It then runs act, and
    // act's result together with the errors shown gives the case's text.
    return {caseName, targets,
            [act](const fs::path& work, const fs::path& in, const std::function<void()>& arm) {
                fs::create_directories(work / "Skins");
                if (!skin_workspace_support::copySavedOnce(kDaylight, work / "Skins"))
                    return std::string("(the sample skin did not save)");
                ScriptedQuestions questions;
                skin_editor::files::SkinWorkspaceView view;
                skin_editor::files::SkinWorkspace workspace(questions, view,
                                                            SOURCE_DIR "/data/Sections.ini");
                workspace.setSkinsFolder(work / "Skins");
                const bool done = act(workspace, questions, work, in, arm);
                return tessarineErrors(questions, done);
            }};
}

// Selects Daylight as the current skin, then returns whether openSkin succeeded.
bool openDaylight(skin_editor::files::SkinWorkspace& workspace) {
    workspace.setCurrentSkinName("Daylight");
    return workspace.openSkin();
}

// Test names show the case by its name.
void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

std::vector<SaveCase> saveCases() {
    using skin_editor::files::SkinWorkspace;
    using Arm = const std::function<void()>&;
    const fs::path header = kTestData / "headers/library_layout.h";
    const fs::path classic = kTestData / "classic/font5x7.c";
    // Most cases first put an older file at their target, so a failed save has bytes it must leave
    // unchanged.
    return {
        ferrowSaveAs("FerrowSaveAsHeader", header, "out.h"),
        ferrowSaveAs("FerrowSaveAsClassic", classic, "out.c"),
        ferrowSaveAs("FerrowSaveAsBdf", header, "out.bdf"),
        ferrowSave("FerrowSaveHeader", kTestData / "headers/fontconvert_style.h", "own.h"),
        ferrowSave("FerrowSaveClassic", classic, "own.c"),
        {"FerrowSettings",
         {"Ferrow.ini"},
         [](const fs::path& work, const fs::path&, Arm arm) {
             // The file starts with an unrelated section. The text returned by settings.save is
             // the case's result and is empty on success.
             writeFile(work / "Ferrow.ini", "[Other]\nKept=1\n");
             font_editor::editing::FerrowSettings settings;
             arm();
             return settings.save(work / "Ferrow.ini");
         }},
        tessarineStep("TessarineSaveSkin", {"Skins/Daylight/Options.dat"},
                      [](SkinWorkspace& workspace, ScriptedQuestions&, const fs::path&,
                         const fs::path&, Arm arm) {
                          if (!openDaylight(workspace))
                              return false;
                          // Changing the author gives saveAllChanges something to write.
                          workspace.document()->setValue("GLOBALINFO", "AUTHOR", "Someone else");
                          arm();
                          return workspace.saveAllChanges();
                      }),
        // The description is written before it is packed.
        tessarineStep("TessarinePack", {"out.asz", "Skins/Daylight/Options.dat"},
                      [](SkinWorkspace& workspace, ScriptedQuestions& questions,
                         const fs::path& work, const fs::path&, Arm arm) {
                          writeFile(work / "out.asz", "old packed");
                          if (!openDaylight(workspace))
                              return false;
                          // saveFiles answers the editor's question of where to save the packed
                          // skin.
                          questions.saveFiles.push_back(work / "out.asz");
                          arm();
                          return workspace.saveAsPacked();
                      }),
        tessarineStep("TessarineAutoPack", {"Skins/Daylight_packed.asz"},
                      [](SkinWorkspace& workspace, ScriptedQuestions&, const fs::path& work,
                         const fs::path&, Arm arm) {
                          writeFile(work / "Skins/Daylight_packed.asz", "old packed");
                          // With auto-packing on and the output folder set to Skins, the packed
                          // skin goes to Skins/Daylight_packed.asz, the target above. An empty
                          // optional counts as failure.
                          workspace.options().autoPack = true;
                          workspace.options().outputPath = work / "Skins";
                          if (!openDaylight(workspace))
                              return false;
                          arm();
                          return workspace.compressCurrentSkin().has_value();
                      }),
        tessarineStep("TessarineExtractOverASkin", {"Skins/Daylight"},
                      [](SkinWorkspace& workspace, ScriptedQuestions& questions,
                         const fs::path& work, const fs::path& in, Arm arm) {
                          // Packing happens before arming and into the in folder, so it is neither
                          // faulted nor part of the snapshots. A non-empty result ends the case as
                          // failed.
                          if (!skin_format::kvPackDir(kDaylight, in / "Daylight.asz").empty())
                              return false;
                          // The skin in the folder differs from the packed one.
                          writeFile(work / "Skins/Daylight/Options.dat",
                                    "[GLOBALINFO]\nAUTHOR=old\n");
                          // Notes.txt is a further file of the old folder, which a failed
                          // extraction must leave in place.
                          writeFile(work / "Skins/Daylight/Notes.txt", "kept");
                          // packedChoices answers the question of which packed skin to open:
                          // Daylight in the in folder.
                          questions.packedChoices.push_back(
                              skin_editor::files::PackedSkinChoice{in, "Daylight"});
                          arm();
                          return workspace.extractAndOpen();
                      }),
        tessarineStep("TessarineNewSkin", {"Skins/Fresh"},
                      [](SkinWorkspace& workspace, ScriptedQuestions& questions, const fs::path&,
                         const fs::path&, Arm arm) {
                          // The name question is answered with Fresh, so the new skin lands in
                          // Skins/Fresh.
                          questions.texts.push_back("Fresh");
                          arm();
                          return workspace.createSkin();
                      }),
        {"TessarineSettingsKey",
         {"Tessarine.ini"},
         [](const fs::path& work, const fs::path&, Arm arm) {
             writeFile(work / "Tessarine.ini", "[Options]\nAutoPackSkins=0\n");
             arm();
             // Writes one key into a file that already holds a different key of the same section.
             return skin_editor::settings::SettingsFile(work / "Tessarine.ini")
                 .writeText("Options", "OutputPath", "/x");
         }},
        {"TessarineSettingsOptions",
         {"Tessarine.ini"},
         [](const fs::path& work, const fs::path&, Arm arm) {
             writeFile(work / "Tessarine.ini", "[Options]\nAutoPackSkins=0\n");
             arm();
             // Saves default options over the same file.
             return skin_editor::settings::TessarineSettings{}.saveOptions(work / "Tessarine.ini");
         }},
        {"TessarineAllowedFonts",
         {"fonts.txt"},
         [](const fs::path& work, const fs::path&, Arm arm) {
             writeFile(work / "fonts.txt", "Old Family\n");
             arm();
             // Replaces the old list with two families.
             return skin_editor::settings::writeAllowedFonts(work / "fonts.txt", {"Sans", "Serif"});
         }},
    };
}

// Each case has its own temporary root, named by case and process id. work is the folder under
// test, and in holds the inputs beside it.
class EditorFaults : public ::testing::TestWithParam<SaveCase> {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("editor_faults_" + std::string(GetParam().name) +
                                              "_" + std::to_string(::getpid()));
        m_work = m_root / "work";
    }
    void TearDown() override {
        // Disarming first keeps the cleanup free of any injected fault.
        fault_shim_disarm();
        fs::remove_all(m_root);
    }

    // Runs the case in a fresh work folder: counting the calls only, or failing one.
    std::string run(const char* kind, int nth, bool persistent, int error, Snapshot* before) {
        // Each run starts from empty folders and ends disarmed, so the setup before arm and
        // anything after the save run without faults.
        fault_shim_disarm();
        fs::remove_all(m_root);
        fs::create_directories(m_work);
        fs::create_directories(m_root / "in");
        const std::string shown = GetParam().run(m_work, m_root / "in", [&] {
            // The snapshot is taken after the case's setup and just before arming, which is the
            // state a failed save must leave.
            if (before)
                *before = snapshot(m_work);
            // The shim gets the kind, the nth call, persistent as 1 or 0, the error number to
            // report and the work folder.
            fault_shim_arm(kind, nth, persistent ? 1 : 0, error, m_work.c_str());
        });
        fault_shim_disarm();
        return shown;
    }

    fs::path m_root;
    fs::path m_work;
};

TEST_P(EditorFaults, EachFailingCallLeavesTheFolderAsItWasAndSaysWhy) {
    const SaveCase& c = GetParam();
    // The counting run uses an empty kind, nth 0 and no snapshot. A save that fails even without
    // faults stops the test here.
    ASSERT_EQ(run("", 0, false, 0, nullptr), "") << "the save succeeds without faults";
    const Snapshot made = snapshot(m_work);
    std::map<std::string, int> counts;
    // After the clean run, the shim's count for each kind in failingCalls gives how many calls of
    // that kind the save made.
    for (const FailingCall& call : failingCalls())
        counts[call.kind] = fault_shim_count(call.kind);
    failEachCallInTurn(
        c.name, counts, m_work, made,
        [&](const FailingCall& call, int nth) {
            FaultedRun result;
            // Unlike the command-line test, the error goes over as a number, and the before
            // snapshot is filled in by the arm callback.
            result.message = run(call.kind, nth, call.persistent, call.error, &result.before);
            // A save may step around a call that failed once; then its result is whole.
            result.failed = !result.message.empty();
            return result;
        },
        [&](const FaultedRun& failed) {
            // The failing call may write any one of the targets, so naming any of them is enough.
            const bool named =
                std::any_of(c.targets.begin(), c.targets.end(), [&](const std::string& target) {
                    return failed.message.find((m_work / target).string()) != std::string::npos;
                });
            EXPECT_TRUE(named) << "the message names " << c.targets.front() << ": " << failed.message;
        });
}

// Tests are named after each case's name.
INSTANTIATE_TEST_SUITE_P(Saves, EditorFaults, ::testing::ValuesIn(saveCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
