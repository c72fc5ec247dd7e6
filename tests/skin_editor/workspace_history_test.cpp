// The open skin's history in the workspace: every write to the document is recorded, the
// changed flag follows the saved state, saving marks it, opening, re-reading, cancelling
// and closing empty the history, and undo never touches a file.

#include <gtest/gtest.h>

#include "skin-editor/files/skin_workspace.h"
#include "tests/skin_editor/skin_workspace_support.h"

namespace skin_editor::files {
namespace {

using namespace skin_workspace_support;
using skin_folder_support::fileBytes;

// HistoryView counts history notices and keeps every changed-flag value in call order, so a test
// can compare the whole sequence of flag transitions at once.
class HistoryView : public RecordingView {
public:
    int historyNotices = 0;
    std::vector<bool> flags;
    void historyChanged() override { ++historyNotices; }
    void changedFlagChanged(bool changed) override { flags.push_back(changed); }
};

class WorkspaceHistoryTest : public WorkspaceTest {
protected:
    // Opens "Current" from the skins folder before each test and requires it to start unchanged,
    // so each test begins with a document the history already follows.
    void SetUp() override {
        WorkspaceTest::SetUp();
        file_ = writeSkin("Current", kCurrentSkin);
        // The workspace is built only here, after the base SetUp, so it is wired to the scripted
        // questions and to this fixture's view.
        workspace_.emplace(questions_, view, fs::path());
        workspace_->setSkinsFolder(skins_);
        workspace_->setCurrentSkinName("Current");
        ASSERT_TRUE(workspace_->openSkin());
        ASSERT_FALSE(workspace_->changed());
        // doc is a raw pointer into the workspace. Tests that cancel, re-read or close fetch
        // workspace_->document() again instead of reusing it.
        doc = workspace_->document();
    }
    core::EditHistory& history() { return workspace_->history(); }

    HistoryView view;
    fs::path file_;
    skin_format::SkinDocument* doc = nullptr;
};

// Traced flags: the edit sets the flag, undo clears it, redo sets it, the save clears it, undo
// past the save sets it and redo clears it again.
TEST_F(WorkspaceHistoryTest, AnyWriteToTheDocumentIsAStepAndTheFlagFollowsTheSavedState) {
    EXPECT_EQ(history().document(), doc);
    doc->setValue("EDIT", "COLOR", "255");
    EXPECT_TRUE(workspace_->changed());
    // packNeeded stays true after the undo below, unlike changed. It tracks edits since opening,
    // not the difference from the saved state.
    EXPECT_TRUE(workspace_->packNeeded());
    EXPECT_EQ(history().undoName(), "Colour of EDIT");
    EXPECT_GT(view.historyNotices, 0);

    // Undo restores the exact text of kCurrentSkin, so the step reverts the write byte for byte.
    ASSERT_TRUE(history().undo());
    EXPECT_FALSE(workspace_->changed());
    EXPECT_TRUE(workspace_->packNeeded()); // keeps its meaning: changed since opened
    EXPECT_EQ(doc->toText(), std::string(kCurrentSkin));
    ASSERT_TRUE(history().redo());
    EXPECT_TRUE(workspace_->changed());

    // Saving marks the saved state; undoing past it is a change again.
    ASSERT_TRUE(workspace_->saveAllChanges());
    EXPECT_FALSE(workspace_->changed());
    EXPECT_TRUE(history().isClean());
    // The file is captured right after saving, so the next undo can be shown to leave the disk as
    // it was.
    const std::string saved = fileBytes(file_);
    history().undo();
    EXPECT_TRUE(workspace_->changed());
    EXPECT_EQ(fileBytes(file_), saved); // undo never writes
    history().redo();
    EXPECT_FALSE(workspace_->changed());
    // The first false comes from opening in SetUp. Then edit, undo, redo, save, undo and redo each
    // add one entry, seven in all.
    EXPECT_EQ(view.flags, (std::vector<bool>{false, true, false, true, false, true, false}));
}

TEST_F(WorkspaceHistoryTest, OpeningCancellingReReadingAndClosingEmptyTheHistory) {
    doc->setValue("EDIT", "COLOR", "255");
    // Cancelling drops the unsaved edit as well as the steps, so EDIT again has no COLOR value, as
    // in the file.
    workspace_->cancelChanges();
    EXPECT_EQ(history().count(), 0);
    EXPECT_FALSE(workspace_->changed());
    EXPECT_EQ(workspace_->document()->value("EDIT", "COLOR"), std::nullopt);

    workspace_->document()->setValue("EDIT", "COLOR", "1");
    // Re-reading from memory keeps the edited text but clears the steps. No step leads back to the
    // saved state, so the history is not clean and the flag stays set.
    ASSERT_TRUE(workspace_->reopenFromMemory());
    EXPECT_EQ(history().count(), 0);
    EXPECT_TRUE(workspace_->changed()); // the document in memory is still not the file's
    EXPECT_FALSE(history().isClean());
    // Recording goes on in the re-read document.
    workspace_->document()->setValue("EDIT", "COLOR", "2");
    EXPECT_EQ(history().count(), 1);

    // The scripted No declines saving on close, so the file keeps its original bytes.
    questions_.saveAnswers = {Answer::No};
    ASSERT_TRUE(workspace_->closeCurrentSkin());
    EXPECT_EQ(history().count(), 0);
    // After closing, the history is bound to no document. Opening again binds it to the new one.
    EXPECT_EQ(history().document(), nullptr);
    EXPECT_FALSE(workspace_->changed());
    EXPECT_EQ(fileBytes(file_), std::string(kCurrentSkin));

    ASSERT_TRUE(workspace_->openSkin());
    EXPECT_EQ(history().document(), workspace_->document());
    EXPECT_EQ(history().count(), 0);
}

TEST_F(WorkspaceHistoryTest, AnOpenedSkinWithWritesOfItsOwnStaysChangedWhateverIsUndone) {
    writeSkin("Old", "[GLOBALINFO]\nVERSION=7\n[EDIT]\nCOLOR=1\n");
    workspace_->setCurrentSkinName("Old");
    // Opening this VERSION=7 skin writes OUTERMODE directly without recording it. Undoing the
    // later edit therefore cannot remove it, and the skin stays changed.
    ASSERT_TRUE(workspace_->openSkin()); // writes OUTERMODE keys
    EXPECT_TRUE(workspace_->changed());
    EXPECT_EQ(history().count(), 0); // what opening wrote is no step
    workspace_->document()->setValue("EDIT", "COLOR", "2");
    history().undo();
    EXPECT_TRUE(workspace_->changed());
    EXPECT_EQ(workspace_->document()->value("EDIT", "OUTERMODE"), "1");
}

// The save also writes the outer effect sources as a second recorded step, index 1. The history is
// clean afterwards, so that write is not left as unsaved.
TEST_F(WorkspaceHistoryTest, SavingOnCloseWritesTheOuterSourcesAsAStepOfTheSave) {
    doc->setValue("EDIT", "COLOR", "255");
    questions_.saveAnswers = {Answer::Yes};
    ASSERT_TRUE(workspace_->saveCurrentSkin());
    EXPECT_EQ(history().count(), 2);
    EXPECT_EQ(history().step(1).name, "Outer effect sources");
    EXPECT_TRUE(history().isClean());
    EXPECT_NE(fileBytes(file_).find("SH_SOURCE=2\nLO_SOURCE=2\n"), std::string::npos);
    // Nothing to save: nothing written, no step, no question.
    ASSERT_TRUE(workspace_->saveCurrentSkin());
    EXPECT_EQ(history().count(), 2);
    EXPECT_EQ(questions_.saveQuestions, 1);
}

TEST_F(WorkspaceHistoryTest, AutosavingAfterEachChangeMarksEachStepSaved) {
    // With autosave after each change, each autosaveAfterChange call writes the file and marks the
    // current step as saved.
    workspace_->options().autoSave = AutoSaveMode::asAfterEachChange;
    doc->setValue("EDIT", "COLOR", "255");
    workspace_->autosaveAfterChange();
    EXPECT_FALSE(workspace_->changed());
    EXPECT_TRUE(history().isClean());
    history().undo();
    EXPECT_TRUE(workspace_->changed());
    // Autosaving after the undo writes the undone state, so the file is back to the kCurrentSkin
    // bytes.
    workspace_->autosaveAfterChange(); // the refresh after undo saves too
    EXPECT_EQ(fileBytes(file_), std::string(kCurrentSkin));
    EXPECT_FALSE(workspace_->changed());
}

TEST_F(WorkspaceHistoryTest, ANewSkinIsOpenedWithAnEmptyHistory) {
    // The scripted answers supply the new skin's name and its main colours.
    questions_.texts = {std::string("Sunny")};
    questions_.colours = MainColours{};
    questions_.saveAnswers = {Answer::No};
    ASSERT_TRUE(workspace_->createSkin());
    EXPECT_EQ(workspace_->currentSkinName(), "Sunny");
    EXPECT_EQ(history().count(), 0);
    EXPECT_FALSE(workspace_->changed());
    EXPECT_EQ(history().document(), workspace_->document());
}

} // namespace
} // namespace skin_editor::files
