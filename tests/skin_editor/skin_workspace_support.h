/*
 * Test doubles and a fixture that let SkinWorkspace run without a window. ScriptedQuestions
 * answers each kind of question from a queue filled in advance and logs prompts, errors and
 * notices, while RecordingView counts open and close events and keeps every written setting under
 * "Section/Key". WorkspaceTest makes a Skins folder below the temporary root and builds one
 * SkinWorkspace over that folder and those two doubles on first use, so answers must be queued
 * before the call that asks. kCurrentSkin and copySavedOnce supply skins that open with no further
 * changes.
 */
#pragma once
// Scripted answers and a recording view for SkinWorkspace tests, and a skins folder.

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "skin-editor/files/skin_workspace.h"
#include "tests/skin_format/skin_folder_support.h"

namespace skin_workspace_support {

namespace fs = std::filesystem;
using namespace skin_editor::files;

// Answers come from queues; an empty queue answers "cancel". Every question is logged.
class ScriptedQuestions : public SkinQuestions {
public:
    // Each queue is consumed from the front, one element per question of its kind; a nullopt
    // element answers that question with a cancel.
    std::deque<Answer> saveAnswers;
    std::deque<bool> yesNo;
    std::deque<std::optional<std::string>> texts;
    std::deque<std::optional<fs::path>> folders;
    std::deque<std::optional<fs::path>> saveFiles;
    std::deque<std::optional<PackedSkinChoice>> packedChoices;
    // Unlike the queues, colours is not consumed: the same answer is returned on every call.
    std::optional<MainColours> colours;

    std::vector<std::string> errors;
    std::vector<std::string> notices;
    std::vector<std::string> prompts;
    // Counts calls to askSaveChanges, including those answered by the Cancel fallback.
    int saveQuestions = 0;

    Answer askSaveChanges() override {
        ++saveQuestions;
        return pop(saveAnswers, Answer::Cancel);
    }
    bool askYesNo(const std::string& text) override {
        prompts.push_back(text);
        return pop(yesNo, false);
    }
    // Only the prompt is logged; the caption and default text are ignored.
    std::optional<std::string> askText(const std::string&, const std::string& prompt, const std::string&) override {
        prompts.push_back(prompt);
        return pop(texts, std::optional<std::string>());
    }
    std::optional<fs::path> chooseFolder(const std::string& caption, const fs::path&) override {
        prompts.push_back(caption);
        return pop(folders, std::optional<fs::path>());
    }
    // Save-file and packed-skin choices are answered but not logged in prompts.
    std::optional<fs::path> chooseSaveFile(const std::string&, const fs::path&, const std::string&) override {
        return pop(saveFiles, std::optional<fs::path>());
    }
    std::optional<PackedSkinChoice> chooseSkinFromPacked(const fs::path&) override {
        return pop(packedChoices, std::optional<PackedSkinChoice>());
    }
    // Returns colours as it stands each time, so nullopt means every colour choice is cancelled.
    std::optional<MainColours> chooseMainColours() override { return colours; }
    void showError(const std::string& text) override { errors.push_back(text); }
    void showNotice(const std::string& text) override { notices.push_back(text); }

private:
    // Takes the front element, or returns fallback without touching the queue when it is empty.
    template <class T>
    static T pop(std::deque<T>& queue, T fallback) {
        if (queue.empty())
            return fallback;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

class RecordingView : public SkinWorkspaceView {
public:
    // A second write to the same section and key replaces the first, so tests see only the last
    // value.
    std::map<std::string, std::string> settings; // "Section/Key" -> value
    int opened = 0;
    int closed = 0;

    void skinOpened() override { ++opened; }
    void skinClosed() override { ++closed; }
    void writeSetting(std::string_view section, std::string_view key, std::string_view value) override {
        settings[std::string(section) + "/" + std::string(key)] = std::string(value);
    }
};

// A skins folder below the test's root, a workspace over it and its answers.
class WorkspaceTest : public skin_folder_support::TempFolderTest {
protected:
    void SetUp() override {
        // The base SetUp runs first because root_ comes from it; the Skins folder is then made
        // below it.
        TempFolderTest::SetUp();
        skins_ = root_ / "Skins";
        fs::create_directories(skins_);
    }

    // The workspace is built on the first call only; a catalogue passed on any later call is
    // ignored.
    SkinWorkspace& workspace(fs::path catalogue = {}) {
        if (!workspace_) {
            workspace_.emplace(questions_, view_, catalogue);
            // The skins folder is set only when the workspace is built, so later calls keep
            // whatever folder the test selected.
            workspace_->setSkinsFolder(skins_);
        }
        return *workspace_;
    }
    // Writes Skins/<name>/Options.dat and returns its path.
    fs::path writeSkin(const std::string& name, std::string_view options) const {
        return write(fs::path("Skins") / name / "Options.dat", options);
    }
    static std::string read(const fs::path& file) {
        std::string bytes;
        // readFile's result is treated as an error text: when it is empty the bytes are returned,
        // otherwise "<unreadable>" stands in for them so a comparison fails visibly.
        return common::readFile(file, bytes).empty() ? bytes : std::string("<unreadable>");
    }
    bool open(const std::string& name) {
        // The name must be set before openSkin, which opens whichever skin is current.
        workspace().setCurrentSkinName(name);
        return workspace().openSkin();
    }

    // workspace_ is declared after questions_ and view_, so it is destroyed before them.
    fs::path skins_;
    ScriptedQuestions questions_;
    RecordingView view_;
    std::optional<SkinWorkspace> workspace_;
};

// A skin that already has every section whose OUTERMODE the editor adds.
inline constexpr std::string_view kCurrentSkin = "[GLOBALINFO]\n"
                                                  "VERSION=16.21\n"
                                                  "AUTHOR=Someone\n"
                                                  "[EDIT]\n"
                                                  "OUTERMODE=1\n"
                                                  "[BASE1]\n"
                                                  "OUTERMODE=1\n"
                                                  "[BASE0]\n"
                                                  "OUTERMODE=0\n"
                                                  "[ALPHAEDIT]\nPARENTCLASS=BASE1\n"
                                                  "[COMBOBOX]\nPARENTCLASS=BASE1\n"
                                                  "[ALPHACOMBOBOX]\nPARENTCLASS=BASE1\n"
                                                  "[PANEL_LOW]\nPARENTCLASS=BASE1\n"
                                                  "[BAR]\nPARENTCLASS=BASE1\n"
                                                  "[GAUGE]\nPARENTCLASS=BASE1\n"
                                                  "[SPEEDBUTTON]\nPARENTCLASS=BASE1\n"
                                                  "[SPEEDBUTTON_SMALL]\nPARENTCLASS=BASE0\n"
                                                  "[SPLITTER]\nPARENTCLASS=BASE0\n"
                                                  "[MENUITEM]\nPARENTCLASS=BASE0\n"
                                                  "[TOOLBUTTON]\nPARENTCLASS=BASE0\n"
                                                  "[STATUSBAR]\nPARENTCLASS=BASE0\n"
                                                  "[GROUPBOX]\nPARENTCLASS=BASE0\n"
                                                  "[TRACKBAR]\nPARENTCLASS=BASE0\n"
                                                  "[CHECKBOX]\nPARENTCLASS=BASE0\n"
                                                  "[WEBBUTTON]\nPARENTCLASS=BASE0\n";

// Copies the skin folder `sample` into `skinsFolder` and saves it once through a
// workspace: samples that predate OUTERMODE, which opening writes, then open unchanged.
inline bool copySavedOnce(const fs::path& sample, const fs::path& skinsFolder) {
    // The skin's name is its folder name.
    const std::string name = sample.filename().string();
    fs::copy(sample, skinsFolder / name);
    // With every queue empty, each question is answered with a cancel, a no or nullopt.
    ScriptedQuestions quiet;
    skin_editor::files::SkinWorkspaceView noView;
    // An empty path is passed for the section catalogue.
    skin_editor::files::SkinWorkspace once(quiet, noView, {});
    once.setSkinsFolder(skinsFolder);
    once.setCurrentSkinName(name);
    // The save runs only if the skin opened; it writes the OUTERMODE values that opening added, so
    // later opens of the copy change nothing.
    return once.openSkin() && once.saveAllChanges();
}

} // namespace skin_workspace_support
