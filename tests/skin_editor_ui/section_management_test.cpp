/*
 * Drives the section management part of the main window offscreen, against a temporary copy of the
 * Daylight sample skin with a small section catalogue and settings that save changes
 * automatically. SetUp writes those files, and each test then calls start to build the window with
 * scripted questions and a replaceable section picker. The tests act through buttons, actions, the
 * section tree and the direct text memo. They check document values, the saved Options.dat text,
 * the edit history and the changed flag. TearDown destroys the window before the directory is
 * removed.
 */
#include "skin-editor/core/ui/section_management.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "skin-editor/core/section_commands.h"
#include "skin-editor/core/ui/main_form.h"
#include "skin-editor/core/ui/select_section_dialog.h"
#include "skin-format/packed_skin.h"
#include "tests/skin_editor/skin_workspace_support.h"

namespace skin_editor::ui {
namespace {

namespace fs = std::filesystem;
using files::Answer;
using skin_workspace_support::ScriptedQuestions;

// The window over a copy of the light sample skin, opened, changes saved without asking.
class SectionManagementTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory carries the process id so that concurrent test processes get separate
        // copies, and remove_all clears what an earlier run with the same id left behind.
        m_dir = fs::temp_directory_path() / ("section_management_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "Skins");
        fs::copy(fs::path(SOURCE_DIR) / "data/skins/Daylight", m_dir / "Skins/Daylight");
        // BUTTON and NEWSTD are catalogue sections of the Buttons area, and NEWSTD declares
        // StateCount=2, which becomes STATES when it is created from the missing-sections menu.
        std::ofstream(m_dir / "Sections.ini") << "[BUTTON]\nArea=Buttons\n[NEWSTD]\nArea=Buttons\nStateCount=2\n"
                                                 "[SCROLL-PART]\n[GLOBALINFO]\n";
        // AutoSaveChanges=1 is why edits below reach Options.dat, and LastSection=BUTTON is the
        // section start asserts the window opens on.
        std::ofstream(m_dir / "Tessarine.ini") << "[Options]\nSkinsPath=" << (m_dir / "Skins").string()
                                               << "\nAutoSaveChanges=1\n[CurrentWork]\nSkinName=Daylight\n"
                                                  "LastSection=BUTTON\n";
    }
    // Kept apart from SetUp so that a test can rebuild the window with command-line arguments such
    // as "/CalcBorders".
    void start(std::vector<std::string> arguments = {}) {
        MainFormServices services;
        services.programDir = m_dir;
        services.catalogueFile = m_dir / "Sections.ini";
        services.settingsFile = m_dir / "Tessarine.ini";
        services.arguments = std::move(arguments);
        auto questions = std::make_unique<ScriptedQuestions>();
        // The raw pointer is taken before ownership moves into the services and stays usable while
        // the window lives.
        q = questions.get();
        services.questions = std::move(questions);
        // The lambda calls picker_ when the picker opens, not when start runs, so a test may
        // assign picker_ after start.
        services.sectionPicker = [this](TFormSelectSection& picker) { return picker_(picker); };
        window = std::make_unique<TMainForm>(std::move(services));
        window->show();
        QApplication::processEvents();
        ASSERT_NE(window->document(), nullptr);
        ASSERT_EQ(window->CurrentSection(), "BUTTON");
    }
    void TearDown() override {
        // The window is destroyed first so that it no longer holds the skin's files when they are
        // deleted.
        window.reset();
        fs::remove_all(m_dir);
    }
    QTreeWidgetItem* node(const QString& text) {
        // Exact, recursive search over the whole tree. It returns the first match, or null when no
        // node has that text.
        const auto found = window->TreeViewSections->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }
    std::optional<std::string> value(const std::string& section, const std::string& key) {
        return window->document()->value(section, key);
    }
    // The saved description with its CR LF line ends read as LF.
    std::string savedText() {
        std::ifstream in(m_dir / "Skins/Daylight/Options.dat", std::ios::binary);
        std::string text(std::istreambuf_iterator<char>(in), {});
        // Reading in binary keeps the CR bytes, which are then dropped so that expectations can
        // use plain LF.
        std::erase(text, '\r');
        return text;
    }
    SectionManagement& sections() { return window->sectionManagement(); }

    fs::path m_dir;
    ScriptedQuestions* q = nullptr;
    // By default the picker answers false.
    std::function<bool(TFormSelectSection&)> picker_ = [](TFormSelectSection&) { return false; };
    std::unique_ptr<TMainForm> window;
};

TEST_F(SectionManagementTest, ManualEditIsWrittenBackWhenTheSelectionChangesOrTheFocusLeaves) {
    start();
    window->sPageControl3->setCurrentWidget(window->TabSheetDirect);
    QPlainTextEdit* memo = window->MemoDirect;
    EXPECT_FALSE(memo->isReadOnly());
    EXPECT_TRUE(memo->toPlainText().startsWith("STATES = 3\nUSESTATE2 = 1\n"));
    // The memo starts filled with BUTTON's lines without counting as an edit.
    EXPECT_FALSE(sections().DirectMemoChanged) << "filling the text is no edit";

    // Replaces the whole text. The test expects the trailing junk after 255 to be dropped from
    // COLOR and every key not listed to be removed.
    memo->setPlainText("STATES = 2\ncolor = 255 junk\n");
    EXPECT_TRUE(sections().DirectMemoChanged);
    // Changing the tree selection writes the pending memo into BUTTON before the memo is refilled
    // for FORM.
    window->TreeViewSections->setCurrentItem(node("FORM"));
    EXPECT_EQ(window->document()->ini().findSection("BUTTON", common::NameMatch::Exact)->lines.size(), 2u);
    EXPECT_EQ(value("BUTTON", "COLOR"), "255");
    EXPECT_EQ(value("BUTTON", "BORDERSMASK"), std::nullopt);
    EXPECT_TRUE(window->SkinChanged());
    EXPECT_TRUE(memo->toPlainText().startsWith("STATES = 3\nUSESTATE2 = 1\nCOLOR = 16184563")) << "refilled for FORM";

    // Leaving the text saves it and the skin.
    memo->setFocus();
    memo->setPlainText("STATES = 1");
    window->TreeViewSections->setFocus();
    // The focus-out is only delivered once events are processed. It writes the text and saves the
    // skin, so SkinChanged is false afterwards.
    QApplication::processEvents();
    EXPECT_EQ(value("FORM", "STATES"), "1");
    EXPECT_NE(savedText().find("[FORM]\nSTATES=1\n"), std::string::npos);
    EXPECT_FALSE(window->SkinChanged());

    // A pending edit goes into the document before the skin is closed and saved.
    memo->setPlainText("STATES = 2");
    // Closing the skin must take the unsaved memo text first, or STATES=2 would not be in the
    // saved file.
    ASSERT_TRUE(window->workspace().closeCurrentSkin());
    EXPECT_NE(savedText().find("[FORM]\nSTATES=2\n"), std::string::npos);
}

TEST_F(SectionManagementTest, PastedStyleReplacesTheTargetAndDeleteSelectsTheNodeAtTheLaterPosition) {
    start();
    // Paste stays disabled until a style has been copied.
    EXPECT_FALSE(window->ActionPasteStyle->isEnabled());
    window->ActionCopyStyle->trigger();
    EXPECT_TRUE(window->ActionPasteStyle->isEnabled());
    window->TreeViewSections->setCurrentItem(node("EDIT"));
    window->ActionPasteStyle->trigger();
    // After pasting, EDIT's style equals the copied memory.
    EXPECT_EQ(sections().sMemory, core::copySectionStyle(*window->document(), "EDIT"));
    EXPECT_EQ(value("EDIT", "STATES"), "3");
    EXPECT_NE(savedText().find("[EDIT]\nSTATES=3\nUSESTATE2=1\n"), std::string::npos);

    // BUTTON and EDIT selected: both erased, the node now at EDIT's place selected.
    QTreeWidget* tree = window->TreeViewSections;
    // Pre-order positions of the tree before deleting, so the index EDIT held can be looked up in
    // the rebuilt order.
    std::vector<QTreeWidgetItem*> order;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        order.push_back(*it);
    const auto editAt = std::find(order.begin(), order.end(), node("EDIT")) - order.begin();
    // EDIT is current and BUTTON is added to the selection, so the delete covers both. The single
    // Yes answers the confirmation.
    node("BUTTON")->setSelected(true);
    q->yesNo = {true};
    window->BtnDelete->click();
    EXPECT_FALSE(window->document()->hasSection("BUTTON"));
    EXPECT_FALSE(window->document()->hasSection("EDIT"));
    std::vector<QTreeWidgetItem*> after;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        after.push_back(*it);
    // The new current node is the one now at EDIT's old index in the traversal.
    EXPECT_EQ(tree->currentItem(), after[std::size_t(editAt)]);
    EXPECT_TRUE(window->SkinChanged()) << "deleting writes nothing to disk";

    // Deleting two sections is one step, and undoing it brings both back as they were.
    core::EditHistory& history = window->history();
    EXPECT_EQ(history.undoName(), "Delete 2 sections");
    // One undo moves the index back by exactly one step and restores both sections.
    const int steps = history.index();
    ASSERT_NE(history.undo(), nullptr);
    EXPECT_EQ(history.index(), steps - 1);
    EXPECT_TRUE(window->document()->hasSection("BUTTON"));
    EXPECT_EQ(value("EDIT", "STATES"), "3");
    // Counts paste steps still before the index, so a paste split into several steps would fail.
    int pasteSteps = 0;
    for (int i = 0; i < history.index(); ++i)
        pasteSteps += history.step(i).name == "Paste style to EDIT";
    EXPECT_EQ(pasteSteps, 1) << "the whole paste is one step";
}

TEST_F(SectionManagementTest, CreatingClearingAndTheMenuOfMissingSections) {
    start();
    // The popup lists catalogue sections that the skin lacks, under a disabled header. Here only
    // NEWSTD is missing.
    sections().UpdateMissedSections();
    QStringList items;
    for (QAction* item : sections().PopupMissed->actions())
        items << item->text();
    EXPECT_EQ(items, (QStringList{"-Missed std sections-", "NEWSTD"}));
    EXPECT_FALSE(sections().PopupMissed->actions().front()->isEnabled());
    sections().PopupMissed->actions()[1]->trigger();
    EXPECT_EQ(value("NEWSTD", "STATES"), "2");
    EXPECT_EQ(window->CurrentSection(), "NEWSTD");

    // Two answers for two name prompts. Lower-case input comes out as upper-case section names, as
    // "my panel" becomes MY PANEL.
    q->texts = {std::string("button"), std::string("my panel")};
    window->BtnCreateNew->click();
    EXPECT_EQ(window->CurrentSection(), "BUTTON");
    EXPECT_EQ(value("BUTTON", "BORDERSMASK"), "&0002000200740026000500050005000530021000000");
    window->BtnCreateNew->click();
    EXPECT_EQ(window->CurrentSection(), "MY PANEL");
    EXPECT_NE(savedText().find("[MY PANEL]\nBORDERSMASK=N/A\n"), std::string::npos);
    // "bad]name" is rejected with one error message. "globalinfo" is refused silently, and the
    // document text stays identical.
    q->texts = {std::string("bad]name"), std::string("globalinfo")};
    const std::string before = window->document()->toText();
    window->BtnCreateNew->click();
    EXPECT_EQ(q->errors.size(), 1u);
    window->BtnCreateNew->click();
    EXPECT_EQ(q->errors.size(), 1u) << "GLOBALINFO is refused without a message";
    EXPECT_EQ(window->document()->toText(), before);
    EXPECT_EQ(window->CurrentSection(), "MY PANEL");

    window->SelectSection("BUTTON");
    // The first No leaves BUTTON as it was, and the second Yes clears it down to BORDERSMASK=N/A.
    q->yesNo = {false, true};
    window->BtnClear->click();
    EXPECT_EQ(value("BUTTON", "STATES"), "3");
    window->BtnClear->click();
    EXPECT_EQ(core::copySectionStyle(*window->document(), "BUTTON"), std::vector<std::string>{"BORDERSMASK=N/A"});
    EXPECT_NE(savedText().find("[BUTTON]\nBORDERSMASK=N/A\n"), std::string::npos);
    EXPECT_EQ(q->prompts.back(), "Clear the BUTTON SkinSection?");
}

TEST_F(SectionManagementTest, ImportTakesASectionOfAPackedSkinThroughThePicker) {
    fs::create_directories(m_dir / "Packed");
    // kvPackDir reports success with an empty string, so any text it returns is the failure
    // message.
    ASSERT_EQ(skin_format::kvPackDir(fs::path(SOURCE_DIR) / "data/skins/Nightfall", m_dir / "Packed/Night.asz"), "");
    start();
    // Height of this skin's master image before the import, for comparing with the imported mask.
    const int masterHeight = window->workspace().masterImage().height;
    bool previewShown = false;
    // Checks the picker's title and that Ok starts disabled, clicks the BUTTON entry, and records
    // whether a preview image appeared. Its answer is whether Ok became enabled.
    picker_ = [&](TFormSelectSection& picker) {
        EXPECT_EQ(picker.windowTitle(), "FormSelectSection");
        EXPECT_FALSE(picker.BtnOk->isEnabled());
        const auto found = picker.ListBox->findItems("BUTTON", Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        picker.show();
        QApplication::processEvents();
        picker.ListBox->setCurrentItem(found.front());
        QTest::mouseClick(picker.ListBox->viewport(), Qt::LeftButton, {},
                          picker.ListBox->visualItemRect(found.front()).center());
        previewShown = !picker.PaintPanel->isHidden() && !picker.PaintPanel->pixmap().isNull();
        return picker.BtnOk->isEnabled();
    };
    // Both queues are read in order: first the packed skin to import from, then the new section's
    // name.
    q->packedChoices = {files::PackedSkinChoice{m_dir / "Packed", "Night"}};
    q->texts = {std::string("NIGHTBUTTON")};
    window->BtnImport->click();
    EXPECT_TRUE(previewShown);
    EXPECT_TRUE(q->errors.empty()) << (q->errors.empty() ? "" : q->errors.front());
    EXPECT_EQ(window->CurrentSection(), "NIGHTBUTTON");
    // The button's border image was cut from the other master: it now lies below this one.
    const std::string mask = value("NIGHTBUTTON", "BORDERSMASK").value_or("");
    // Length check before substr, so that an empty or short mask fails here instead of throwing.
    ASSERT_GT(mask.size(), 17u);
    // The four digits at offset 5 equal the old master height, which places the copied border
    // image right under the old master.
    EXPECT_EQ(std::stoi(mask.substr(5, 4)), masterHeight);
    EXPECT_GT(window->workspace().masterImage().height, masterHeight);
    EXPECT_EQ(value("NIGHTBUTTON", "STATES"), "3");

    // "GLOBALINFO" as the new name imports nothing.
    q->packedChoices = {files::PackedSkinChoice{m_dir / "Packed", "Night"}};
    q->texts = {std::string("GLOBALINFO")};
    const std::string before = window->document()->toText();
    window->BtnImport->click();
    EXPECT_EQ(window->document()->toText(), before);
}

TEST_F(SectionManagementTest, UpdBordersIsShownOnlyWithItsSwitchAndSetsEveryBorderWidth) {
    start();
    // Without the switch the button stays hidden. The window is reset before start builds a second
    // one.
    EXPECT_TRUE(window->BtnUpdBorders->isHidden());
    window.reset();
    start({"/CalcBorders"});
    ASSERT_FALSE(window->BtnUpdBorders->isHidden());
    window->BtnUpdBorders->click();
    EXPECT_TRUE(q->errors.empty());
    EXPECT_EQ(value("BUTTON", "BORDERWIDTH"), "1");
    EXPECT_TRUE(value("BUTTON", "BORDERCOLOR2").has_value());
    // SPLITTER gets width 1 when it has a BORDERSMASK and 0 when it has none.
    EXPECT_EQ(value("SPLITTER", "BORDERWIDTH"), value("SPLITTER", "BORDERSMASK") ? "1" : "0");
    EXPECT_TRUE(window->SkinChanged());
}

} // namespace
} // namespace skin_editor::ui
