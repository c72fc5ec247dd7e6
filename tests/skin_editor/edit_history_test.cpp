// The undo history on the document's one write path: every kind of write, undone, gives
// the document back byte for byte and, redone, the changed text again; the writes of one
// scope are one step; the saved state and the changed flag follow the history.

#include "skin-editor/core/edit_history.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "skin-editor/core/property_table.h"
#include "skin-editor/regions/glow_list.h"

namespace skin_editor::core {
namespace {

using skin_format::EditStep;
using skin_format::SkinDocument;

// Windows line ends, a Windows-1252 letter, comments, blank lines, spacing around "=", a
// key twice, lines before the first section: whatever a writer could lose.
const std::string kOriginal =
    "; Daylight, made by hand\r\n"
    "\r\n"
    "[GLOBALINFO]\r\n"
    "AUTHOR=J\xF6rg\r\n"
    "VERSION = 16.21\r\n"
    "\r\n"
    "[BUTTON]\r\n"
    "; the face\r\n"
    "COLOR = 15921133\r\n"
    "HOTCOLOR=16379622\r\n"
    "GRADIENTPERCENT=50\r\n"
    "IMAGEPERCENT=50\r\n"
    "GLOW=2\r\n"
    "GLOW0=&0001\r\n"
    "GLOW1=&0002\r\n"
    "GLOWMARGIN=3\r\n"
    "TRANSPARENCY=0\r\n"
    "TRANSPARENCY=10\r\n"
    "\r\n"
    "[SPEEDBUTTON]\r\n"
    "PARENTCLASS=BUTTON\r\n"
    "; kept below\r\n"
    "\r\n"
    "[EDIT]\r\n"
    "COLOR=$FFFFFF\r\n";

// One write to run on a fresh document, and the name of the single undo step it must leave behind.
struct Action {
    const char* what;
    std::function<void(SkinDocument&)> run;
    std::string stepName; // the one step it leaves
};

// Every write path of SkinDocument, alone or inside EditStep scopes. A step is named from a
// readable name of the key and its section, so a scaled key such as PATTERN*150 shows its
// percentage.
std::vector<Action> actions() {
    return {
        {"set a key", [](SkinDocument& d) { d.setValue("BUTTON", "COLOR", "255"); }, "Colour of BUTTON"},
        {"set a new key", [](SkinDocument& d) { d.setValue("BUTTON", "FONTCOLOR", "0"); }, "Text colour of BUTTON"},
        {"set a key of a new section", [](SkinDocument& d) { d.setValue("PANEL", "STATES", "1"); },
         "States count of PANEL"},
        {"set a scaled key", [](SkinDocument& d) { d.setValue("BUTTON", "PATTERN*150", "N/A"); },
         "Texture (150%) of BUTTON"},
        {"remove a key with a comment above", [](SkinDocument& d) { d.removeKey("BUTTON", "COLOR"); },
         "Colour of BUTTON"},
        {"remove a key written twice", [](SkinDocument& d) { d.removeKey("BUTTON", "TRANSPARENCY"); },
         "Transparency of BUTTON"},
        {"add a section", [](SkinDocument& d) { d.addSection("PANEL"); }, "Add section PANEL"},
        {"rename a section", [](SkinDocument& d) { d.renameSection("SPEEDBUTTON", "SPEEDBTN"); },
         "Rename section SPEEDBUTTON to SPEEDBTN"},
        {"clear a section", [](SkinDocument& d) { d.clearSection("BUTTON"); }, "Clear section BUTTON"},
        {"delete a section in the middle", [](SkinDocument& d) { d.eraseSection("BUTTON"); },
         "Delete section BUTTON"},
        {"delete the first section", [](SkinDocument& d) { d.eraseSection("GLOBALINFO"); },
         "Delete section GLOBALINFO"},
        {"replace a section's text",
         [](SkinDocument& d) { d.replaceSectionText("SPEEDBUTTON", "PARENTCLASS = EDIT\n; mine\nSTATES=2\n"); },
         "Edit text of SPEEDBUTTON"},
        {"replace the text of a new section", [](SkinDocument& d) { d.replaceSectionText("TAB", "STATES=4"); },
         "Edit text of TAB"},
        {"paste a style: several keys and sections in one scope",
         [](SkinDocument& d) {
             // Every write made while this scope lives goes into one step under its name, so the
             // mixed clear, set, remove and add below must undo all at once.
             EditStep step(d, "Paste style");
             d.clearSection("EDIT");
             d.setValue("EDIT", "COLOR", "1");
             d.setValue("EDIT", "HOTCOLOR", "2");
             d.setValue("SPEEDBUTTON", "COLOR", "1");
             d.removeKey("SPEEDBUTTON", "PARENTCLASS");
             d.addSection("TAB");
             d.setValue("TAB", "STATES", "3");
         },
         "Paste style"},
        {"nested scopes are the outermost step",
         [](SkinDocument& d) {
             // Inner scopes inside an outer one make no steps of their own; only the outermost
             // scope's name is kept.
             EditStep outer(d, "Delete sections");
             for (const char* name : {"BUTTON", "EDIT"}) {
                 EditStep inner(d, std::string("Delete section ") + name);
                 d.eraseSection(name);
             }
         },
         "Delete sections"},
        {"partner sliders in a merging scope",
         [](SkinDocument& d) {
             // The third argument is a merge id, and both partner keys are written in the one
             // scope named after GRADIENTPERCENT.
             EditStep step(d, keyStepName("BUTTON", "GRADIENTPERCENT"),
                           skin_format::keyMergeId("BUTTON", "GRADIENTPERCENT"));
             d.setValue("BUTTON", "IMAGEPERCENT", "20");
             d.setValue("BUTTON", "GRADIENTPERCENT", "80");
         },
         "Gradient share of BUTTON"},
        {"set for all buttons sections", [](SkinDocument& d) { setShiftClickForButtons(d, true); },
         "Shift on click for all buttons sections"},
        {"the glow image list", [](SkinDocument& d) {
             // The glow list writes through the document like any other edit, so its several key
             // changes are recorded as one named step.
             regions::writeGlowList(d, "BUTTON", "GLOW", {{"&0009"}, 1});
         }, "Glow images of BUTTON"},
        {"a run of one key outside any scope",
         [](SkinDocument& d) {
             // Three writes to one key outside any scope join into one step, which undo takes back
             // to the original value in one go.
             for (const char* v : {"10", "20", "30"})
                 d.setValue("BUTTON", "TRANSPARENCY", v);
         },
         "Transparency of BUTTON"},
    };
}

class EditHistoryTest : public ::testing::Test {
protected:
    // The document is read with exact name matching. The assertion that it writes back byte for
    // byte underpins every byte comparison that follows. attach makes the history the document's
    // recorder and sends the listener one notice.
    void SetUp() override {
        doc = SkinDocument::fromBytes(kOriginal, common::NameMatch::Exact);
        ASSERT_EQ(doc.toBytes(), kOriginal);
        history.setListener([this] { ++notices; });
        history.attach(&doc);
    }
    SkinDocument doc;
    EditHistory history;
    int notices = 0;
};

TEST_F(EditHistoryTest, EachActionUndoneGivesTheBytesBackAndRedoneTheChangedTextAgain) {
    // The document object is replaced for each action, so attach is called again before running
    // it. Undo and redo must return a step, and the clean flag must follow the original text.
    for (const Action& action : actions()) {
        SCOPED_TRACE(action.what);
        doc = SkinDocument::fromBytes(kOriginal, common::NameMatch::Exact);
        history.attach(&doc);
        action.run(doc);
        const std::string changed = doc.toBytes();
        ASSERT_NE(changed, kOriginal);
        ASSERT_EQ(history.count(), 1);
        EXPECT_EQ(history.step(0).name, action.stepName);
        EXPECT_EQ(history.undoName(), action.stepName);
        EXPECT_FALSE(history.isClean());

        ASSERT_NE(history.undo(), nullptr);
        EXPECT_EQ(doc.toBytes(), kOriginal);
        EXPECT_TRUE(history.isClean());
        EXPECT_EQ(history.redoName(), action.stepName);

        ASSERT_NE(history.redo(), nullptr);
        EXPECT_EQ(doc.toBytes(), changed);
        ASSERT_NE(history.undo(), nullptr);
        EXPECT_EQ(doc.toBytes(), kOriginal);

        // Lookups after undo find the sections where they are now.
        doc.setValue("GLOBALINFO", "VERSION", "17");
        // A write and lookup after the final undo check that the restored document is still fully
        // usable.
        EXPECT_EQ(doc.value("GLOBALINFO", "VERSION"), "17");
    }
}

TEST_F(EditHistoryTest, AllActionsInARowUndoToTheStartAndRedoToTheEnd) {
    // On one document some actions find their work done by an earlier one (a section
    // there already): those leave no step.
    std::vector<std::string> texts = {doc.toBytes()};
    // texts keeps each distinct document state, so the step count must equal the number of changes
    // that really happened.
    for (const Action& action : actions()) {
        action.run(doc);
        history.seal(); // the runs of one key would join the step before
        if (doc.toBytes() != texts.back())
            texts.push_back(doc.toBytes());
        ASSERT_EQ(history.count(), int(texts.size()) - 1) << action.what;
    }
    ASSERT_GT(history.count(), 15);
    // i counts down from count − 1 to 0, and after undoing step i the document must equal
    // texts[i], the state before that step.
    for (int i = history.count(); i-- > 0;) {
        ASSERT_NE(history.undo(), nullptr);
        EXPECT_EQ(doc.toBytes(), texts[std::size_t(i)]) << i;
    }
    EXPECT_EQ(doc.toBytes(), kOriginal);
    // setIndex(n) undoes or redoes until n steps are applied and returns the last applied step.
    // setIndex(3) then lands on the text after three steps.
    EXPECT_EQ(history.setIndex(history.count()), &history.step(history.count() - 1));
    EXPECT_EQ(doc.toBytes(), texts.back());
    history.setIndex(3);
    EXPECT_EQ(doc.toBytes(), texts[3]);
}

// Writing a value the key already has, removing a missing key or section (both return false), an
// empty scope, and a scope whose writes cancel out all leave no step. The only notice is the one
// from attach.
TEST_F(EditHistoryTest, AWriteThatChangesNothingIsNoStep) {
    doc.setValue("BUTTON", "HOTCOLOR", "16379622"); // the value it has
    EXPECT_FALSE(doc.removeKey("BUTTON", "NOSUCHKEY"));
    EXPECT_FALSE(doc.eraseSection("NOSUCH"));
    { EditStep empty(doc, "Nothing"); }
    {
        EditStep back(doc, "There and back");
        doc.setValue("EDIT", "COLOR", "0");
        doc.setValue("EDIT", "COLOR", "$FFFFFF");
    }
    EXPECT_EQ(history.count(), 0);
    EXPECT_EQ(notices, 1); // attach
    EXPECT_TRUE(history.isClean());
    EXPECT_EQ(doc.toBytes(), kOriginal);
}

TEST_F(EditHistoryTest, ARunOfWritesToOneKeyJoinsUntilSealedOrAnotherKeyComesBetween) {
    doc.setValue("BUTTON", "TRANSPARENCY", "20");
    doc.setValue("BUTTON", "TRANSPARENCY", "30");
    EXPECT_EQ(history.count(), 1);
    history.seal(); // a new drag
    doc.setValue("BUTTON", "TRANSPARENCY", "40");
    EXPECT_EQ(history.count(), 2);
    doc.setValue("BUTTON", "COLOR", "1");
    doc.setValue("BUTTON", "TRANSPARENCY", "50");
    // The writes to 20 and 30 made one step, sealing started a second with 40, and COLOR between
    // them made the next TRANSPARENCY a fourth.
    EXPECT_EQ(history.count(), 4);
    // Another section's key of that name is another key.
    doc.setValue("EDIT", "TRANSPARENCY", "50");
    EXPECT_EQ(history.count(), 5);
    // Scopes join only with their own merge id, and never without one.
    { EditStep a(doc, "Paste style"); doc.setValue("EDIT", "TRANSPARENCY", "60"); }
    { EditStep b(doc, "Paste style"); doc.setValue("EDIT", "TRANSPARENCY", "70"); }
    // Two scopes with the same name but no merge id give two steps, 6 and 7.
    EXPECT_EQ(history.count(), 7);
    // Three steps applied means the first run, the 40 and COLOR 1. Undoing COLOR restores the
    // original, and undoing the 40 gives 30, the end of the first run.
    history.setIndex(3);
    EXPECT_EQ(doc.value("BUTTON", "TRANSPARENCY"), "40");
    EXPECT_EQ(doc.value("BUTTON", "COLOR"), "1");
    history.undo();
    EXPECT_EQ(doc.value("BUTTON", "COLOR"), "15921133");
    history.undo();
    EXPECT_EQ(doc.value("BUTTON", "TRANSPARENCY"), "30"); // the whole first run at once
}

// The writes to the absent key merge into one step, and removing the key returns the text to where
// it started, so the step disappears and nothing can be undone.
TEST_F(EditHistoryTest, ATriedColourTakenBackLeavesNoStep) {
    history.seal();
    doc.setValue("BUTTON", "FONTCOLOR", "1"); // tried in the picker: the key was absent
    doc.setValue("BUTTON", "FONTCOLOR", "2");
    doc.removeKey("BUTTON", "FONTCOLOR"); // cancelled
    EXPECT_EQ(history.count(), 0);
    EXPECT_FALSE(history.canUndo());
    EXPECT_TRUE(history.isClean());
    EXPECT_EQ(doc.toBytes(), kOriginal);
}

TEST_F(EditHistoryTest, TheSavedStateIsAPlaceInTheHistory) {
    doc.setValue("BUTTON", "COLOR", "1");
    doc.setValue("EDIT", "COLOR", "2");
    EXPECT_FALSE(history.isClean());
    // markSaved records the current index, 2, and isClean is true only while the history is at
    // that index.
    history.markSaved();
    EXPECT_TRUE(history.isClean());
    EXPECT_EQ(history.savedIndex(), 2);
    // A write after saving does not join the saved step, however it is merged otherwise.
    doc.setValue("EDIT", "COLOR", "3");
    EXPECT_EQ(history.count(), 3);
    EXPECT_FALSE(history.isClean());
    history.undo();
    EXPECT_TRUE(history.isClean());
    history.undo();
    EXPECT_FALSE(history.isClean());
    history.redo();
    EXPECT_TRUE(history.isClean());
    // A new step from an earlier state drops the saved state with the steps redo had.
    history.undo();
    doc.setValue("GLOBALINFO", "AUTHOR", "X");
    EXPECT_EQ(history.count(), 2);
    EXPECT_EQ(history.savedIndex(), std::nullopt);
    history.setIndex(0);
    EXPECT_FALSE(history.isClean());
    EXPECT_EQ(doc.toBytes(), kOriginal);

    // clear() empties the history and counts the current text as saved. clear(false) and
    // markNoneSaved leave no saved state at all.
    history.clear();
    EXPECT_TRUE(history.isClean());
    EXPECT_EQ(history.count(), 0);
    history.clear(false); // opened with writes of its own: no state is the file's
    EXPECT_FALSE(history.isClean());
    history.markNoneSaved();
    EXPECT_FALSE(history.isClean());
}

// markSaved inside the scope ends its step at that point, so the scope leaves two steps, with the
// saved index between them. Undoing the second lands on the saved text, where USESTATE2 is still
// 1.
TEST_F(EditHistoryTest, SavingInsideAScopeSplitsIt) {
    {
        EditStep step(doc, "Use of the pressed state of BUTTON");
        doc.setValue("BUTTON", "USESTATE2", "1");
        history.markSaved(); // the refresh autosaved
        doc.setValue("BUTTON", "COLOR2", "5");
    }
    ASSERT_EQ(history.count(), 2);
    EXPECT_EQ(history.savedIndex(), 1);
    EXPECT_FALSE(history.isClean());
    history.undo();
    EXPECT_TRUE(history.isClean());
    EXPECT_EQ(doc.value("BUTTON", "USESTATE2"), "1");
}

TEST_F(EditHistoryTest, NamesPlacesAndTheSectionList) {
    // The place provider is asked for each step to record where the editor was. firstSection keeps
    // the section actually written, so the two can differ.
    history.setPlaceProvider([] { return StepPlace{"BUTTON", "2,0,1,2"}; });
    doc.setValue("GLOBALINFO", "COLOR", "1"); // a skin-wide key changed on BUTTON's page
    doc.setValue("BUTTON", "HOTFONTCOLOR", "1");
    doc.setValue("BUTTON", "TCRIGHT2", "1");
    doc.setValue("BUTTON", "OUTERMODE", "3");
    doc.setValue("BUTTON", "UNKNOWNKEY", "3");
    doc.renameSection("EDIT", "EDITOR");
    ASSERT_EQ(history.count(), 6);
    EXPECT_EQ(history.step(0).name, "Colour of GLOBALINFO");
    EXPECT_EQ(history.step(0).place.section, "BUTTON");
    EXPECT_EQ(history.step(0).place.page, "2,0,1,2");
    EXPECT_EQ(history.step(0).firstSection, "GLOBALINFO");
    EXPECT_EQ(history.step(1).name, "Hot text colour of BUTTON");
    EXPECT_EQ(history.step(2).name, "Pressed text contour right of BUTTON");
    EXPECT_EQ(history.step(3).name, "Outer effect mode of BUTTON");
    // A key with no readable name is shown by its raw name.
    EXPECT_EQ(history.step(4).name, "UNKNOWNKEY of BUTTON");
    // Only the rename changes the list of sections; setting keys does not.
    EXPECT_FALSE(history.step(4).changesSectionList());
    EXPECT_TRUE(history.step(5).changesSectionList());
    EXPECT_EQ(clearStepName("BUTTON", "COLOR"), "Clear colour of BUTTON");
}

// With a limit of 3, five sealed steps lose the two oldest, and with them the opened state that
// was the saved index.
TEST_F(EditHistoryTest, TheOldestStepsGoBeyondTheLimit) {
    history.setLimit(3);
    for (int i = 0; i < 5; ++i) {
        doc.setValue("BUTTON", "COLOR", std::to_string(i));
        history.seal();
    }
    EXPECT_EQ(history.count(), 3);
    EXPECT_EQ(history.savedIndex(), std::nullopt); // the opened state is forgotten
    // Going back to index 0 now reaches the state after the second write, where COLOR is "1".
    history.setIndex(0);
    EXPECT_EQ(doc.value("BUTTON", "COLOR"), "1");
}

// Once a write happens without a recorder, the history no longer matches the text. Undo refuses
// and leaves the bytes alone, the steps are dropped, and the document is not clean.
TEST_F(EditHistoryTest, AWriteNobodyRecordedStopsTheHistoryInsteadOfDamagingTheText) {
    doc.setValue("BUTTON", "COLOR", "1");
    doc.setRecorder(nullptr);
    doc.setValue("BUTTON", "COLOR", "2"); // behind the history's back
    const std::string now = doc.toBytes();
    EXPECT_EQ(history.undo(), nullptr);
    EXPECT_EQ(doc.toBytes(), now);
    EXPECT_EQ(history.count(), 0);
    EXPECT_FALSE(history.isClean());
}

// A copy of a document has no recorder, so its writes leave the attached history untouched.
TEST_F(EditHistoryTest, ACopiedDocumentIsNotRecorded) {
    SkinDocument copy = doc;
    copy.setValue("BUTTON", "COLOR", "1");
    EXPECT_EQ(history.count(), 0);
    EXPECT_EQ(copy.recorder(), nullptr);
    EXPECT_EQ(doc.recorder(), &history);
}

// Undo returns nullptr while a scope is open and when no document is attached.
TEST_F(EditHistoryTest, NoUndoWithoutADocumentOrInsideAScope) {
    doc.setValue("BUTTON", "COLOR", "1");
    {
        EditStep step(doc, "Paste style");
        EXPECT_EQ(history.undo(), nullptr);
    }
    history.attach(nullptr);
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.undo(), nullptr);
}

} // namespace
} // namespace skin_editor::core
