/*
 * Tests of the editor's main window as a whole: start-up from the settings, the sections tree and
 * the section pages, the changed flag and the save questions, and the skins menu. They also cover
 * the new, pack, extract and delete commands, the options dialog, the theme, the settings written
 * at the end, and the link to a preview program. Each test writes a catalogue and Tessarine.ini
 * into a temporary folder named by process id, which holds a copy of Daylight, and may change a
 * setting through `setting` or the services through `customise`. It then calls start, which builds
 * and shows the window. A ScriptedQuestions, reached through q, answers the window's questions
 * from answers the test queues beforehand. The preview tests run their preview end on a thread of
 * its own inside a private runtime folder, so the editor's messages can be answered while the test
 * thread waits.
 */
#include "skin-editor/core/ui/main_form.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMenu>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QMouseEvent>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <fstream>
#include <sstream>

#include "preview-link/preview_record.h"
#include "preview-link/ui/link_ends.h"
#include "skin-editor/settings/tessarine_settings.h"
#include "skin-editor/settings/ui/options_dialog.h"
#include "tests/skin_editor/skin_workspace_support.h"
#include "tests/support/file_text.h"

namespace skin_editor::ui {
namespace {

namespace fs = std::filesystem;

using skin_workspace_support::ScriptedQuestions;
using files::Answer;

// The catalogue gives BUTTON the area "buttons" in another letter case than SPEEDBUTTON's
// "Buttons", and lists GLOBALINFO, which the tree must leave out. PANEL carries StateCount and
// MUSTEXISTS.
constexpr const char* kCatalogue = "[FORM]\nArea=Form elements\nInfo=Window of a program\n"
                                   "[BUTTON]\nArea=buttons\nInfo=Push button\n"
                                   "[SPEEDBUTTON]\nArea=Buttons\n"
                                   "[TRACKBAR]\nArea=Misc. elements\n"
                                   "[SLIDER_OFF]\nArea=Misc. elements\n"
                                   "[STATUSBAR]\nArea=Containers\n"
                                   "[GLOBALINFO]\nArea=Misc. elements\n"
                                   "[PANEL]\nArea=Containers\nStateCount=1\nMUSTEXISTS=1\n";

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test processes apart, and remove_all clears what an
        // aborted earlier run left behind.
        m_dir = fs::temp_directory_path() / ("skin_editor_ui_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "Skins");
        const fs::path sample = fs::path(SOURCE_DIR) / "data/skins/Daylight";
        ASSERT_TRUE(skin_workspace_support::copySavedOnce(sample, m_dir / "Skins"));
        std::ofstream(m_dir / "Sections.ini") << kCatalogue;
        // The settings name the skins folder and reopen Daylight at its BUTTON section, so start
        // behaves as on a normal start-up.
        std::ofstream(m_dir / "Tessarine.ini") << "[Options]\nSkinsPath=" << (m_dir / "Skins").string()
                                               << "\n[CurrentWork]\nSkinName=Daylight\nLastSection=BUTTON\n";
    }
    void TearDown() override {
        window.reset();
        fs::remove_all(m_dir);
    }

    // Writes one key of Tessarine.ini. Tests call it before start, so the window reads the value
    // when it is built.
    void setting(const std::string& section, const std::string& key, const std::string& value) {
        settings::SettingsFile(m_dir / "Tessarine.ini").writeText(section, key, value);
    }

    // The window over the folder, shown, with the last skin opened as after start-up.
    void start(std::vector<std::string> arguments = {}) {
        MainFormServices services;
        services.programDir = m_dir;
        services.catalogueFile = m_dir / "Sections.ini";
        services.settingsFile = m_dir / "Tessarine.ini";
        auto questions = std::make_unique<ScriptedQuestions>();
        // Kept before ownership moves into the services; valid only while the window made by this
        // start lives.
        q = questions.get();
        services.questions = std::move(questions);
        services.arguments = std::move(arguments);
        // Runs after the defaults are set and before the window is built, so a test can replace
        // services such as the preview starter.
        if (customise)
            customise(services);
        // A second start replaces the unique_ptr, which destroys the earlier window before the new
        // one is used.
        window = std::make_unique<TMainForm>(std::move(services));
        window->show();
        QApplication::processEvents();
    }

    // The first item anywhere in the tree whose text matches exactly, or null if there is none.
    QTreeWidgetItem* node(const QString& text) {
        const auto found = window->TreeViewSections->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }
    void select(const QString& text) { window->TreeViewSections->setCurrentItem(node(text)); }
    // Checks whether a page's tab is visible, not whether it is the current tab.
    bool pageShown(QTabWidget* pages, QWidget* page) { return pages->isTabVisible(pages->indexOf(page)); }
    fs::path optionsFile() const { return m_dir / "Skins/Daylight/Options.dat"; }

    settings::SettingsFile settingsFile() const { return settings::SettingsFile(m_dir / "Tessarine.ini"); }

    ScriptedQuestions* q = nullptr; // owned by the window
    std::function<void(MainFormServices&)> customise; // before the window is made
    fs::path m_dir;
    std::unique_ptr<TMainForm> window;
};

// The eight groups come in a fixed order even though the catalogue names only some of them.
// BUTTON's lower-case area still lands in "Buttons", EDIT, which the catalogue lacks, sits at the
// root after the groups, and GLOBALINFO is not shown.
TEST_F(MainFormTest, StartOpensTheLastSkinWithItsSectionsInTheirGroups) {
    start();
    EXPECT_EQ(window->windowTitle(), "Vorins Editor");
    ASSERT_NE(window->document(), nullptr);
    EXPECT_TRUE(q->errors.empty());
    EXPECT_TRUE(window->PageControlMain->isVisible());
    EXPECT_EQ(window->PageControlMain->tabText(1), "General  skin options");

    QTreeWidget* tree = window->TreeViewSections;
    const QStringList groups = {"Form elements", "Containers", "Edit controls", "Buttons", "Menu elements",
                                "Scrollbar elements", "Tabbed controls", "Misc. elements"};
    for (int i = 0; i < groups.size(); ++i)
        EXPECT_EQ(tree->topLevelItem(i)->text(0), groups[i]);
    EXPECT_EQ(node("BUTTON")->parent()->text(0), "Buttons"); // Area in other letter case
    EXPECT_EQ(node("SPEEDBUTTON")->parent()->text(0), "Buttons");
    EXPECT_EQ(node("STATUSBAR")->parent()->text(0), "Containers");
    EXPECT_EQ(node("EDIT")->parent(), nullptr); // not in the catalogue: at the root
    EXPECT_GT(tree->indexOfTopLevelItem(node("EDIT")), 7);
    EXPECT_EQ(node("GLOBALINFO"), nullptr);

    // The remembered section is selected and shown.
    EXPECT_EQ(window->CurrentSection(), "BUTTON");
    EXPECT_EQ(tree->currentItem(), node("BUTTON"));
    EXPECT_EQ(window->LabelCaption->text(), " / Daylight / BUTTON");
    EXPECT_EQ(window->LabelSectionInfo->text(), "Push button");
    EXPECT_FALSE(window->SkinChanged());
    EXPECT_TRUE(window->PreviewManager.Active());
    EXPECT_EQ(window->PreviewManager.SkinName(), "Daylight");
    EXPECT_FALSE(skin_format::optionsOverride());
}

TEST_F(MainFormTest, SectionPagesFollowTheSelection) {
    start();
    TMainForm& w = *window;
    ASSERT_TRUE(node("BUTTON"));
    select("BUTTON"); // STATES=3, in the outer, glow and text effect lists
    EXPECT_TRUE(pageShown(w.sPageControl3, w.TabSheetBorders));
    EXPECT_TRUE(pageShown(w.sPageControl3, w.TabSheetDirect));
    EXPECT_TRUE(pageShown(w.PageControlStates, w.TabSheetActive));
    EXPECT_TRUE(pageShown(w.PageControlStates, w.TabSheetPressed));
    EXPECT_TRUE(pageShown(w.sPageControl3, w.TabSheetOuter));
    EXPECT_FALSE(pageShown(w.sPageControl3, w.TabSheetTrackBar));
    EXPECT_TRUE(w.ComboSectionGlowing->isEnabled());
    EXPECT_TRUE(w.BtnClear->isEnabled());
    EXPECT_TRUE(w.BtnDelete->isEnabled());

    select("TRACKBAR");
    EXPECT_TRUE(pageShown(w.sPageControl3, w.TabSheetTrackBar));
    EXPECT_FALSE(pageShown(w.sPageControl3, w.TabSheetOuter));
    EXPECT_FALSE(w.ComboSectionGlowing->isEnabled());

    // STATES is set in the document and the flag cleared, as if the file had held 1 state; showing
    // the section must then hide the Active and Pressed pages and leave the flag clear.
    w.document()->setValue("SPEEDBUTTON", "STATES", "1");
    w.SkinChanged(false); // as if the file held it
    select("SPEEDBUTTON");
    EXPECT_FALSE(pageShown(w.PageControlStates, w.TabSheetActive));
    EXPECT_FALSE(pageShown(w.PageControlStates, w.TabSheetPressed));
    EXPECT_EQ(w.UpDownStates->value(), 1);
    EXPECT_FALSE(w.SkinChanged()); // showing a section writes nothing

    select("SLIDER_OFF");
    // SLIDER_OFF hides gradient group 0 and texture group 2, and FORM shows the gradient group
    // again.
    EXPECT_TRUE(w.GroupGradient[0]->isHidden());
    EXPECT_TRUE(w.GroupTexture[2]->isHidden());
    select("FORM");
    EXPECT_FALSE(w.GroupGradient[0]->isHidden());
    EXPECT_TRUE(pageShown(w.sPageControl3, w.TabSheetCorners));

    select("Buttons"); // a group: pages hidden, Clear and Delete off
    EXPECT_TRUE(w.CurrentSection().isEmpty());
    EXPECT_TRUE(w.sPageControl3->isHidden());
    EXPECT_FALSE(w.BtnClear->isEnabled());
    EXPECT_FALSE(w.BtnDelete->isEnabled());
    EXPECT_EQ(w.LabelCaption->text(), " / Daylight");

    // An unknown name selects the first top-level item, which is a group, so no section is
    // current.
    w.SelectSection("NO_SUCH_SECTION");
    EXPECT_EQ(w.TreeViewSections->currentItem(), w.TreeViewSections->topLevelItem(0));
    EXPECT_TRUE(w.CurrentSection().isEmpty());
    w.SelectSection("STATUSBAR");
    EXPECT_EQ(w.CurrentSection(), "STATUSBAR");
    // STATUSBAR's catalogue entry has no Info, so its name is shown instead.
    EXPECT_EQ(w.LabelSectionInfo->text(), "STATUSBAR"); // no Info: the name
}

// A saved section page index of 6 opens TabSheetDirect once. LastSectPage then becomes -1, so a
// later selection keeps the page the user is on.
TEST_F(MainFormTest, LastSectionPageIsRestoredOnceAfterStart) {
    setting("CurrentWork", "LastSectPageNdx", "6");
    start();
    EXPECT_EQ(window->sPageControl3->currentWidget(), window->TabSheetDirect);
    EXPECT_TRUE(window->MemoDirect->toPlainText().contains("STATES = 3"));
    EXPECT_EQ(window->LastSectPage(), -1);
    window->sPageControl3->setCurrentWidget(window->TabSheetBorders);
    window->SelectSection("FORM");
    EXPECT_EQ(window->sPageControl3->currentWidget(), window->TabSheetBorders);
}

TEST_F(MainFormTest, AChangeSetsTheFlagAndClosingAsksUntilAllowed) {
    start();
    const std::string before = fileText(optionsFile());
    window->SelectSection("BUTTON");
    // Two states hide the Pressed page and mark the skin for saving and for packing.
    window->UpDownStates->setValue(2); // stores STATES and re-reads the section
    EXPECT_EQ(window->document()->value("BUTTON", "STATES"), "2");
    EXPECT_TRUE(window->SkinChanged());
    EXPECT_TRUE(window->ActionSave->isEnabled());
    EXPECT_TRUE(window->ActionCancel->isEnabled());
    EXPECT_TRUE(window->PackNeeded());
    EXPECT_FALSE(pageShown(window->PageControlStates, window->TabSheetPressed));

    // One answer is taken per close: Cancel keeps the window open, and No closes it without
    // writing, so the file is still the text read before.
    q->saveAnswers = {Answer::Cancel, Answer::No};
    EXPECT_FALSE(window->close()); // cancelled: the skin stays open and changed
    EXPECT_NE(window->document(), nullptr);
    EXPECT_TRUE(window->SkinChanged());
    EXPECT_TRUE(window->close()); // "No": closed without writing
    EXPECT_EQ(q->saveQuestions, 2);
    EXPECT_EQ(fileText(optionsFile()), before);

    // Closing wrote the current section and main page into the settings.
    const settings::SettingsFile settings = settingsFile();
    EXPECT_EQ(settings.readText("CurrentWork", "LastSection"), "BUTTON");
    EXPECT_EQ(settings.readText("CurrentWork", "SkinSection"), "BUTTON");
    EXPECT_EQ(settings.readText("CurrentWork", "PageNumber"), "0");
}

// An unchanged skin closes without a question; the second start changes a state, and Yes writes it
// to Options.dat.
TEST_F(MainFormTest, ClosingUnchangedAsksNothingAndYesWritesTheSkin) {
    start();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(q->saveQuestions, 0);

    start();
    window->SelectSection("FORM");
    window->UpDownStates->setValue(1);
    q->saveAnswers = {Answer::Yes};
    EXPECT_TRUE(window->close());
    EXPECT_NE(fileText(optionsFile()).find("STATES=1"), std::string::npos);
}

// With AutoSaveChanges=2 the refresh after a change writes the skin, so the flag stays clear,
// while PackNeeded stays set and closing asks nothing.
TEST_F(MainFormTest, SaveAfterEachChangingWritesAtTheRefresh) {
    setting("Options", "AutoSaveChanges", "2");
    start();
    window->SelectSection("BUTTON");
    window->UpDownStates->setValue(2);
    EXPECT_FALSE(window->SkinChanged());
    EXPECT_TRUE(window->PackNeeded()); // closing still packs
    const std::string saved = fileText(optionsFile());
    EXPECT_NE(saved.find("[BUTTON]"), std::string::npos);
    // Parsing the saved text checks the value in its section, not merely that the text appears
    // somewhere.
    EXPECT_EQ(skin_format::SkinDocument::fromBytes(saved, common::NameMatch::Exact).value("BUTTON", "STATES"), "2");
    EXPECT_TRUE(window->close());
    EXPECT_EQ(q->saveQuestions, 0);
}

// A refresh gives the preview the document held in memory: the author edited there reaches the
// preview manager, while Options.dat keeps the old text.
TEST_F(MainFormTest, TheRefreshLoadsThePreviewFromTheDocumentNotTheFile) {
    start();
    window->document()->setValue("GLOBALINFO", "AUTHOR", "Edited in memory");
    window->SkinChanged(true);
    window->UpdateSection(false, true);
    EXPECT_EQ(window->PreviewManager.SkinCommonInfo().Author, "Edited in memory");
    EXPECT_FALSE(skin_format::optionsOverride());
    EXPECT_EQ(fileText(optionsFile()).find("Edited in memory"), std::string::npos);

    // While the scope holds the CreatingSkin run flag, a refresh does not load the document into
    // the preview, so the earlier author stays.
    core::FlagScope creating(core::runFlags().CreatingSkin);
    window->document()->setValue("GLOBALINFO", "AUTHOR", "Not yet");
    window->UpdateSection(false, true);
    EXPECT_EQ(window->PreviewManager.SkinCommonInfo().Author, "Edited in memory");
}

// Saved page 2 is opened at start. Quick navigation item 4 opens tab 4, Ext. borders, of the
// general page, and item 5 returns to the sections page with its first section tab. PageNumber is
// written at close, and AppScale keeps its stored value.
TEST_F(MainFormTest, QuickNavigationOpensPagesAndTheMainPageIsRestored) {
    setting("CurrentWork", "PageNumber", "2");
    setting("Options", "AppScale", "6");
    start();
    EXPECT_EQ(window->PageControlMain->currentIndex(), 2);
    const QList<QAction*> items = window->PopupQuickNav->actions();
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[1]->text(), "Main skin colors...");
    items[4]->trigger();
    EXPECT_EQ(window->PageControlMain->currentIndex(), 1);
    EXPECT_EQ(window->PageControlGeneral->currentIndex(), 4);
    EXPECT_EQ(window->PageControlGeneral->tabText(4), "Ext. borders");
    window->sPageControl3->setCurrentIndex(1);
    items[5]->trigger(); // "List of skin sections"
    EXPECT_EQ(window->PageControlMain->currentIndex(), 2);
    EXPECT_EQ(window->sPageControl3->currentIndex(), 0);

    window->PageControlMain->setCurrentIndex(1);
    EXPECT_TRUE(window->close());
    const settings::SettingsFile settings = settingsFile();
    EXPECT_EQ(settings.readText("CurrentWork", "PageNumber"), "1");
    EXPECT_EQ(settings.readText("Options", "AppScale"), "6"); // kept while scaling is not applied
}

// ShowGauge(5) starts at 1 of 5, IncGauge adds one, and the gauge panel is centred on the window
// to within a pixel.
TEST_F(MainFormTest, GaugeCountsFromOneOverTheWindow) {
    start();
    window->ShowGauge(5);
    EXPECT_FALSE(window->PanelGauge->isHidden());
    EXPECT_EQ(window->Gauge->value(), 1);
    EXPECT_EQ(window->Gauge->maximum(), 5);
    window->IncGauge();
    EXPECT_EQ(window->Gauge->value(), 2);
    const QRect panel = window->PanelGauge->geometry();
    EXPECT_LE(std::abs(panel.center().x() - window->rect().center().x()), 1);
    EXPECT_LE(std::abs(panel.center().y() - window->rect().center().y()), 1);
}

// Without Sections.ini one error names the missing file, the tree keeps only its eight groups, and
// section info falls back to the section's own name.
TEST_F(MainFormTest, WithoutCatalogueTheTreeHoldsTheGroupsOnly) {
    fs::remove(m_dir / "Sections.ini");
    start();
    ASSERT_EQ(q->errors.size(), 1u);
    EXPECT_NE(q->errors[0].find("Can't find \""), std::string::npos);
    EXPECT_EQ(window->TreeViewSections->topLevelItemCount(), 8);
    EXPECT_EQ(window->GetSectionInfo("BUTTON"), "BUTTON");
}

// Without settings no skin is opened: the skins folder defaults to Skins under the program folder,
// the pages are hidden, and the preview refresh is off.
TEST_F(MainFormTest, StartWithoutSkinOrSettingsShowsNoPages) {
    fs::remove(m_dir / "Tessarine.ini");
    start();
    EXPECT_EQ(window->document(), nullptr);
    EXPECT_EQ(window->FSkinPath(), m_dir / "Skins");
    EXPECT_FALSE(window->PageControlMain->isVisible());
    EXPECT_TRUE(window->BtnUpdBorders->isHidden());
    EXPECT_FALSE(window->ActionRefreshPreview->isEnabled());
    EXPECT_TRUE(window->close());
}

// The /CalcBorders argument shows the border calculation button, which is otherwise hidden.
TEST_F(MainFormTest, CalcBordersShowsTheBatchCommand) {
    start({"/CalcBorders"});
    EXPECT_FALSE(window->BtnUpdBorders->isHidden());
}

// The dark theme darkens the application palette and is written as AppSkin=Nightfall at close, so
// the next start is dark again. The last call switches the theme once more, because the palette
// belongs to QApplication and outlives the window.
TEST_F(MainFormTest, ThemeSwitchesAndIsRememberedAtTheEnd) {
    start();
    const QColor light = QApplication::palette().color(QPalette::Window);
    window->ActionChangeTheme->trigger();
    EXPECT_TRUE(window->dark());
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), light.lightness());
    EXPECT_TRUE(window->close());
    EXPECT_EQ(settingsFile().readText("Options", "AppSkin"), "Nightfall");
    start();
    EXPECT_TRUE(window->dark());
    window->changeAppTheme();
}

TEST_F(MainFormTest, SkinsMenuListsTheFolderInColumnsAndOpensTheChosenSkin) {
    // 21 extra skins plus Daylight give 22 menu entries, of which only entry 20 starts a new
    // column, so the first column holds 20 entries.
    for (int i = 0; i < 21; ++i) {
        const fs::path skin = m_dir / "Skins" / ("Extra" + std::to_string(100 + i));
        fs::create_directories(skin);
        std::ofstream(skin / "options.dat") << "[BUTTON]\nSTATES=2\n";
    }
    start();
    const QList<QAction*>& items = window->SkinItems;
    ASSERT_EQ(items.size(), 22);
    EXPECT_EQ(items[0]->text(), "Daylight");
    EXPECT_TRUE(items[0]->isChecked());
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->property("columnBreak").toBool(), i == 20) << i;

    window->SelectSection("BUTTON");
    window->UpDownStates->setValue(2);
    // The first trigger takes Cancel and Daylight stays; the second takes No, drops the change and
    // opens Extra100.
    q->saveAnswers = {Answer::Cancel, Answer::No};
    items[1]->trigger(); // cancelled: Daylight stays
    EXPECT_EQ(window->CurrentSkinName(), "Daylight");
    window->SkinItems[1]->trigger();
    EXPECT_EQ(window->CurrentSkinName(), "Extra100");
    EXPECT_EQ(window->LabelCaption->text(), " / Extra100 / BUTTON");
    EXPECT_FALSE(pageShown(window->PageControlStates, window->TabSheetPressed));
    EXPECT_TRUE(window->SkinItems[1]->isChecked());
    EXPECT_FALSE(window->SkinItems[0]->isChecked());
    EXPECT_EQ(settingsFile().readText("CurrentWork", "SkinName"), "Extra100");

    // A click in the shown menu rebuilds the menu from inside that click.
    window->MenuSkins->popup(window->mapToGlobal(QPoint(10, 10)));
    QApplication::processEvents();
    QToolButton* daylight = nullptr;
    // The menu's entries are looked up as the tool buttons it shows, to click one the way a user
    // would.
    for (QToolButton* button : window->MenuSkins->findChildren<QToolButton*>())
        if (button->text() == "Daylight")
            daylight = button;
    ASSERT_NE(daylight, nullptr);
    q->saveAnswers = {Answer::No}; // opening wrote OUTERMODE into Extra100
    daylight->click();
    QApplication::processEvents();
    EXPECT_EQ(window->CurrentSkinName(), "Daylight");
    EXPECT_FALSE(window->MenuSkins->isVisible());
    EXPECT_TRUE(window->SkinItems[0]->isChecked());
}

// The folder chosen through the questions replaces the skins folder. The menu then lists only its
// one skin, the path is written to the settings, and the open skin stays open.
TEST_F(MainFormTest, SelectingAnotherSkinsFolderRebuildsTheMenuAndIsKept) {
    start();
    const fs::path other = m_dir / "Other";
    fs::create_directories(other / "Lone");
    std::ofstream(other / "Lone/Options.dat") << "[FORM]\n";
    q->folders = {other};
    window->ActionSelectDir->trigger();
    EXPECT_EQ(window->FSkinPath(), other);
    ASSERT_EQ(window->SkinItems.size(), 1);
    EXPECT_EQ(window->SkinItems[0]->text(), "Lone");
    EXPECT_EQ(settingsFile().readText("Options", "SkinsPath"), other.string());
    EXPECT_NE(window->document(), nullptr); // the open skin stays open
}

TEST_F(MainFormTest, NewSkinIsCreatedPackedAndDeletedThroughTheCommands) {
    // The full catalogue is copied in so the new skin gets the sections the catalogue says must
    // exist, BUTTON among them.
    fs::copy_file(fs::path(SOURCE_DIR) / "data/Sections.ini", m_dir / "Sections.ini",
                  fs::copy_options::overwrite_existing);
    start();
    // The queued name and default main colours answer the new-skin questions.
    q->texts = {std::string("Fresh")};
    q->colours = settings::MainColours{};
    window->ActionNewSkin->trigger();
    ASSERT_EQ(window->CurrentSkinName(), "Fresh");
    EXPECT_TRUE(q->errors.empty()) << q->errors.front();
    EXPECT_TRUE(fs::exists(m_dir / "Skins/Fresh/Master.bmp"));
    EXPECT_NE(node("BUTTON"), nullptr); // a section the catalogue says must exist
    EXPECT_EQ(window->document()->value("GLOBALINFO", "COLOR"), std::to_string(settings::MainColours{}.ColorDefault));
    EXPECT_FALSE(window->SkinChanged()); // written whole by the creation
    EXPECT_EQ(window->LabelCaption->text(), " / Fresh"); // no section of the old skin is kept
    EXPECT_EQ(window->SkinItems.size(), 2);
    EXPECT_EQ(settingsFile().readText("CurrentWork", "SkinName"), "Fresh");

    EXPECT_NE(fileText(m_dir / "Skins/Fresh/Options.dat").find("OUTERMODE="), std::string::npos);
    window->SelectSection("BUTTON");
    window->UpDownStates->setValue(2);
    ASSERT_TRUE(window->ActionSave->isEnabled());
    window->ActionSave->trigger();
    EXPECT_FALSE(window->ActionSave->isEnabled());
    EXPECT_FALSE(window->ActionCancel->isEnabled());
    EXPECT_EQ(skin_format::SkinDocument::fromBytes(fileText(m_dir / "Skins/Fresh/Options.dat"), common::NameMatch::Exact)
                  .value("BUTTON", "STATES"),
              "2");

    q->saveFiles = {m_dir / "Fresh.asz"};
    window->ActionSavePacked->trigger();
    EXPECT_TRUE(fs::exists(m_dir / "Fresh.asz"));

    // The first delete is refused and the second confirmed. Afterwards no skin is open, the pages
    // and the delete command are off, and SkinName is written empty.
    q->yesNo = {false, true};
    window->ActionDeleteSkin->trigger(); // "No": kept
    EXPECT_TRUE(fs::exists(m_dir / "Skins/Fresh"));
    window->ActionDeleteSkin->trigger();
    EXPECT_FALSE(fs::exists(m_dir / "Skins/Fresh"));
    EXPECT_TRUE(fs::exists(m_dir / "Skins/Daylight"));
    EXPECT_EQ(window->document(), nullptr);
    EXPECT_FALSE(window->PageControlMain->isVisible());
    EXPECT_FALSE(window->ActionDeleteSkin->isEnabled());
    ASSERT_EQ(window->SkinItems.size(), 1);
    EXPECT_EQ(settingsFile().readText("CurrentWork", "SkinName"), "");
}

// Cancelling rereads Options.dat, so STATES is back to the 3 of the sample and nothing is asked.
TEST_F(MainFormTest, CancelChangesRereadsTheSkinFromDisk) {
    start();
    window->SelectSection("BUTTON");
    window->UpDownStates->setValue(1);
    window->ActionCancel->trigger();
    EXPECT_EQ(window->document()->value("BUTTON", "STATES"), "3");
    EXPECT_FALSE(window->SkinChanged());
    EXPECT_EQ(q->saveQuestions, 0);
}

TEST_F(MainFormTest, OptionsDialogDecidesPagesSavingAndFolders) {
    start();
    settings::ui::TFormOptions& options = window->FormOptions();
    // The dialog is filled in and closed by a zero-delay timer, which fires once control reaches
    // an event loop; the checks after the trigger show the dialog is closed again by then.
    QTimer::singleShot(0, &options, [&options, this] {
        options.SectionLists[settings::slTrackBar]->setPlainText("BUTTON");
        options.ComboAutoSave->setCurrentIndex(settings::asAfterEachChange);
        options.DirectorySources->setText(QString::fromStdString((m_dir / "Empty").string()));
        options.BtnClose->click();
    });
    window->ActionOptions->trigger();
    EXPECT_FALSE(options.isVisible());
    window->SelectSection("BUTTON");
    EXPECT_TRUE(pageShown(window->sPageControl3, window->TabSheetTrackBar));
    EXPECT_EQ(window->workspace().options().autoSave, files::AutoSaveMode::asAfterEachChange);
    // The typed folder becomes the skins path even though it does not exist.
    EXPECT_EQ(window->FSkinPath(), m_dir / "Empty");
    EXPECT_EQ(window->SkinItems.size(), 1); // the new folder does not exist: the list stays
    window->UpDownStates->setValue(2);      // saved at the refresh
    EXPECT_FALSE(window->SkinChanged());
    EXPECT_EQ(settingsFile().readText("Options", "AutoSaveChanges"), "2");
    EXPECT_EQ(settingsFile().readText("Editor", "OptionTrackBarItem0"), "BUTTON");
}

// An AutoSaveChanges value that is not a number makes closing save the change without asking.
TEST_F(MainFormTest, AutoSavingThatIsNotANumberSavesBeforeClosing) {
    setting("Options", "AutoSaveChanges", "often");
    start();
    window->SelectSection("BUTTON");
    window->UpDownStates->setValue(2);
    EXPECT_TRUE(window->SkinChanged());
    EXPECT_TRUE(window->close());
    EXPECT_EQ(q->saveQuestions, 0);
    EXPECT_NE(fileText(optionsFile()).find("STATES=2"), std::string::npos);
}

TEST_F(MainFormTest, EndOfRunWritesTheSettingsAndTheFavouriteFonts) {
    // The blank line in the favourites file is dropped when the list is written back at the end.
    std::ofstream(m_dir / "AllowedFonts.lst") << "DejaVu Sans\n\nLiberation Mono\n";
    start();
    window->move(40, 30);
    window->SelectSection("FORM");
    window->sPageControl3->setCurrentWidget(window->TabSheetDirect);
    window->PageControlMain->setCurrentIndex(2);
    window->ActionChangeTheme->trigger();
    ASSERT_TRUE(window->close());
    bool exists = false;
    const settings::TessarineSettings read =
        settings::TessarineSettings::load(m_dir / "Tessarine.ini", m_dir, settings::Environment::current(), &exists);
    EXPECT_TRUE(exists);
    EXPECT_EQ(read.lastSection, "FORM");
    // The end of the run writes the section, its page index, the main page, the theme, the skin,
    // the folder and the window's position.
    EXPECT_EQ(read.lastSectPageNdx, window->sPageControl3->indexOf(window->TabSheetDirect));
    EXPECT_EQ(read.pageNumber, 2);
    EXPECT_EQ(read.appSkin, "Nightfall");
    EXPECT_EQ(read.skinName, "Daylight");
    EXPECT_EQ(read.skinsPath, (m_dir / "Skins").string());
    EXPECT_EQ(read.mainFormLeft, window->x());
    EXPECT_EQ(settings::readAllowedFonts(m_dir / "AllowedFonts.lst"),
              (std::vector<std::string>{"DejaVu Sans", "Liberation Mono"}));
    window->changeAppTheme();
}

// Hints=2 gives the commands status tips. Choosing index 1 in the options' hint box removes them
// and writes Hints=1 at once.
TEST_F(MainFormTest, HintsModeDecidesWhereTheCommandsExplainThemselves) {
    setting("Options", "Hints", "2");
    start();
    EXPECT_EQ(window->hintsMode(), 2);
    EXPECT_EQ(window->ActionSave->statusTip(), "Save all changes in the current skin");
    window->FormOptions().ComboHints->setCurrentIndex(1); // written at once
    EXPECT_TRUE(window->ActionSave->statusTip().isEmpty());
    EXPECT_EQ(settingsFile().readText("Options", "Hints"), "1");
}

// With AutoPackSkins set, saving asks for the output folder and packs Daylight.asz there. Closing
// the options dialog afterwards keeps that folder in both the settings and the workspace options.
TEST_F(MainFormTest, OutputFolderChosenAtSavingSurvivesTheOptionsDialog) {
    setting("Options", "AutoPackSkins", "TRUE");
    start();
    const fs::path out = m_dir / "Packed";
    fs::create_directories(out);
    q->folders = {out};
    window->SelectSection("BUTTON");
    window->UpDownStates->setValue(2);
    window->ActionSave->trigger(); // asks for the output folder once and packs there
    EXPECT_TRUE(fs::exists(out / "Daylight.asz"));
    settings::ui::TFormOptions& options = window->FormOptions();
    QTimer::singleShot(0, &options, [&options] { options.BtnClose->click(); });
    window->ActionOptions->trigger();
    EXPECT_EQ(settingsFile().readText("Options", "OutputPath"), out.string());
    EXPECT_EQ(settingsFile().readText("Options", "AutoPackSkins"), "TRUE");
    EXPECT_EQ(window->workspace().options().outputPath, out);
}

// A skin packed to Copy.asz and extracted under the name Copy is opened at the remembered section
// and checked in the menu, where it comes first.
TEST_F(MainFormTest, PackedSkinIsExtractedIntoTheSkinsFolderAndOpened) {
    start();
    q->saveFiles = {m_dir / "Copy.asz"};
    window->ActionSavePacked->trigger();
    ASSERT_TRUE(fs::exists(m_dir / "Copy.asz"));
    q->packedChoices = {files::PackedSkinChoice{m_dir, "Copy"}};
    window->ActionExtractSkin->trigger();
    EXPECT_TRUE(q->errors.empty());
    EXPECT_EQ(window->CurrentSkinName(), "Copy");
    EXPECT_NE(node("BUTTON"), nullptr);
    EXPECT_EQ(window->LabelCaption->text(), " / Copy / BUTTON");
    ASSERT_EQ(window->SkinItems.size(), 2);
    EXPECT_TRUE(window->SkinItems[0]->text() == "Copy" && window->SkinItems[0]->isChecked());
}

// Reopening from memory shows a section added only to the document, and the selected section stays
// selected.
TEST_F(MainFormTest, RereadingShowsTheDocumentsSectionsAndKeepsTheSelection) {
    start();
    window->SelectSection("FORM");
    window->document()->setValue("MYPANEL", "STATES", "1");
    ASSERT_TRUE(window->workspace().reopenFromMemory());
    EXPECT_NE(node("MYPANEL"), nullptr);
    EXPECT_EQ(window->CurrentSection(), "FORM");
    EXPECT_EQ(window->TreeViewSections->currentItem(), node("FORM"));
}

} // namespace
} // namespace skin_editor::ui

namespace skin_editor::ui {
namespace {

// A link folder of the test's own for as long as it lives: another editor of this user (a
// parallel test) may be listening in the usual one. The old folder comes back on every way
// out of the test, a failed assertion's included.
class PrivateLinkFolder {
public:
    // m_runtime is built first, as it is declared first; then the current value is saved before
    // the variable points to the new folder.
    PrivateLinkFolder() : m_saved(qgetenv("XDG_RUNTIME_DIR")) {
        // Only the owner may read, write or enter the folder.
        QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    }
    // The body runs before the members are destroyed, so the variable points back before the
    // temporary folder is deleted.
    ~PrivateLinkFolder() { qputenv("XDG_RUNTIME_DIR", m_saved); }
    PrivateLinkFolder(const PrivateLinkFolder&) = delete;
    PrivateLinkFolder& operator=(const PrivateLinkFolder&) = delete;

private:
    QTemporaryDir m_runtime;
    QByteArray m_saved;
};

// Starting and searching for the preview program are replaced by counters. With nothing found the
// search counts as cancelled: the preview is switched off for the rest of the run, and Preview=0
// is written.
TEST_F(MainFormTest, PreviewStartsItsProgramOnceAndACancelledSearchSwitchesItOff) {
    const PrivateLinkFolder linkFolder;
    QStringList started;
    int searches = 0;
    QString found;
    customise = [&](MainFormServices& services) {
        services.startPreviewProgram = [&](const QString& program) {
            started << program;
            return true;
        };
        services.searchPreviewProgram = [&] {
            ++searches;
            return found;
        };
    };
    start();
    window->ActionPreview->setChecked(true);
    EXPECT_EQ(searches, 1) << "no quirrel beside the editor: the search dialog";
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(window->ActionPreview->isChecked());
    EXPECT_FALSE(window->ActionPreview->isEnabled()) << "cancelled: no preview for the rest of the run";
    EXPECT_FALSE(window->ActionRefreshPreview->isEnabled());
    EXPECT_EQ(settingsFile().readText("Options", "Preview"), "0");

    // The first window is destroyed so the second start builds a new one, now with a search that
    // names an existing file.
    window.reset();
    found = QString::fromStdString((m_dir / "my-quirrel").string());
    std::ofstream(m_dir / "my-quirrel") << "#!/bin/sh\n";
    start();
    window->ActionPreview->setChecked(true);
    for (int change = 0; change < 3; ++change) {
        QTest::qWait(60); // past the spacing: each change would start it without the mend
        window->UpdateSection(false, true);
    }
    // Three refreshes 60 ms apart while the program comes up start it only once.
    EXPECT_EQ(started, QStringList{found}) << "started once while it comes up";
    EXPECT_EQ(window->PreviewProgram(), found.toStdString());
    window.reset();
}

// A preview on a thread of its own, as in its own process: sent messages wait for it.
struct ThreadPreview {
    QThread thread;
    // Made on the test thread and moved to the preview thread before that thread starts, so the
    // work sent to it runs there.
    QObject* context = new QObject;
    preview_link::ui::PreviewEnd* end = nullptr;
    std::mutex lock;
    std::vector<preview_link::TkvSkinEditorData> records;
    std::atomic<int> closes{0};

    ThreadPreview() {
        context->moveToThread(&thread);
        thread.start();
        // The blocking call makes the constructor wait until the preview end exists, listens and
        // is connected.
        QMetaObject::invokeMethod(
            context,
            [this] {
                // Identified as 9001, the number the tests later expect from the window's
                // PreviewWnd.
                end = new preview_link::ui::PreviewEnd(9001);
                EXPECT_EQ(end->listen(), "");
                // With end as the context, the handlers run on the preview thread; records is
                // guarded by the lock because the test thread reads it.
                QObject::connect(end, &preview_link::ui::PreviewEnd::recordArrived, end,
                                 [this](const preview_link::TkvSkinEditorData& d) {
                                     std::lock_guard guard(lock);
                                     records.push_back(d);
                                 });
                QObject::connect(end, &preview_link::ui::PreviewEnd::closeRequested, end, [this] { ++closes; });
                // Queued, so registration runs on the preview thread's loop after the blocking
                // setup call has returned.
                QMetaObject::invokeMethod(end, [this] { end->registerWithEditor(); }, Qt::QueuedConnection);
            },
            Qt::BlockingQueuedConnection);
    }
    ~ThreadPreview() {
        // The end and its context are deleted on the thread they live on, and only then is the
        // thread stopped and joined.
        QMetaObject::invokeMethod(context, [this] { delete end; delete context; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
    // The text of the newest record, or an empty string before any has arrived.
    std::string lastText() {
        std::lock_guard guard(lock);
        return records.empty() ? std::string() : records.back().Data2;
    }
};

// A preview that registers itself becomes the window's preview without any program being started.
// Its first record carries the whole skin text, starting with [GLOBALINFO], with the skin name in
// Name1 and the skins folder with a trailing slash in Data1. Of three quick edits the last
// arrives, and closing the editor asks the preview to close once.
TEST_F(MainFormTest, ARegisteredPreviewGetsTheSkinAndTheLastOfQuickChangesAndClosesWithTheEditor) {
    const PrivateLinkFolder linkFolder;
    int starts = 0;
    customise = [&](MainFormServices& services) {
        services.startPreviewProgram = [&](const QString&) { return ++starts, true; };
    };
    start();
    auto preview = std::make_unique<ThreadPreview>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->PreviewWnd() == 9001; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->lastText().find("[GLOBALINFO]\r\n") == 0; }))
        << "the first transmission follows the registration";
    {
        std::lock_guard guard(preview->lock);
        EXPECT_EQ(preview->records.back().Name1, "Daylight");
        EXPECT_EQ(preview->records.back().Name2, "");
        EXPECT_EQ(preview->records.back().Data1, (m_dir / "Skins").string() + "/");
    }

    window->ActionPreview->setChecked(true);
    for (const char* author : {"First", "Second", "Last"}) {
        window->document()->setValue("GLOBALINFO", "AUTHOR", author);
        window->UpdateSection(false, true); // all within the spacing
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->lastText().find("AUTHOR=Last\r\n") != std::string::npos; }))
        << "the final change of a quick series reaches the preview";
    EXPECT_EQ(starts, 0);

    window->close();
    window.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview->closes.load() == 1; }));
    preview.reset();
}


// Each transmission patches the record kept from the one before: the preview must see every
// change whole, never a remnant of an earlier, longer text or of another skin.
TEST_F(MainFormTest, EachTransmissionCarriesTheCurrentSkinWholeAfterEditsAndASwitch) {
    const PrivateLinkFolder linkFolder;
    fs::create_directories(m_dir / "Skins/Dusk");
    std::ofstream(m_dir / "Skins/Dusk/Options.dat") << "[GLOBALINFO]\nAUTHOR=Night\n[BUTTON]\nSTATES=2\n";
    customise = [&](MainFormServices& services) { services.startPreviewProgram = [](const QString&) { return true; }; };
    start();
    auto preview = std::make_unique<ThreadPreview>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->PreviewWnd() == 9001 && !preview->lastText().empty(); }));

    // Answers No to the save question and then opens the skin through its menu entry.
    auto openSkin = [&](const char* name) {
        q->saveAnswers = {Answer::No};
        for (QAction* item : window->SkinItems)
            if (item->text() == name)
                item->trigger();
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // A longer value followed by a shorter one shows up any tail of the earlier text left in the
    // patched record.
    const Step steps[] = {
        {"an edit", [&] { window->document()->setValue("GLOBALINFO", "AUTHOR", "First"); }},
        {"another edit", [&] { window->document()->setValue("GLOBALINFO", "AUTHOR", "Fresh"); }},
        {"a longer value", [&] { window->document()->setValue("GLOBALINFO", "AUTHOR", "A far longer author name"); }},
        {"a shorter value", [&] { window->document()->setValue("GLOBALINFO", "AUTHOR", "B"); }},
        {"nothing changed", [] {}},
        {"another skin", [&] { openSkin("Dusk"); }},
        {"an edit there", [&] { window->document()->setValue("BUTTON", "STATES", "3"); }},
        {"back to the first skin", [&] { openSkin("Daylight"); }},
    };
    for (const Step& step : steps) {
        step.change();
        ASSERT_NE(window->document(), nullptr) << step.what;
        const std::string expected = preview_link::descriptionText(window->document()->toText());
        const std::string skin = window->CurrentSkinName();
        // The record count before sending, so the wait below accepts only a newer record.
        const std::size_t seen = [&] {
            std::lock_guard guard(preview->lock);
            return preview->records.size();
        }();
        ASSERT_TRUE(window->SendCurSkinToWnd(9001, true)) << step.what;
        // The newest record must hold the document's whole current text and the current skin's
        // name.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            std::lock_guard guard(preview->lock);
            return preview->records.size() > seen && preview->records.back().Data2 == expected &&
                   preview->records.back().Name1 == skin;
        })) << step.what << ": the preview shows " << preview->lastText();
    }
    EXPECT_EQ(window->CurrentSkinName(), "Daylight");

    window.reset();
    preview.reset();
}

TEST_F(MainFormTest, LettingGoOfACounterOrSliderSendsTheHeldStateAtOnce) {
    const PrivateLinkFolder linkFolder;
    customise = [&](MainFormServices& services) { services.startPreviewProgram = [](const QString&) { return true; }; };
    start();
    auto preview = std::make_unique<ThreadPreview>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->PreviewWnd() == 9001 && !preview->lastText().empty(); }));
    window->ActionPreview->setChecked(true);
    window->SelectSection("BUTTON");
    // Finds the first enabled child of type T with a positive "tag"; the null pointer passed in
    // only chooses T.
    auto tagged = [&]<typename T>(T*) -> T* {
        for (T* control : window->findChildren<T*>())
            if (control->property("tag").toInt() > 0 && control->isEnabled())
                return control;
        return nullptr;
    };
    QSpinBox* counter = tagged(static_cast<QSpinBox*>(nullptr));
    QSlider* slider = tagged(static_cast<QSlider*>(nullptr));
    ASSERT_TRUE(counter && slider);

    // Sends until one falls within the spacing and is held back.
    auto holdOne = [&] {
        int before = 0;
        // Sends up to ten times, stopping at the first send that did not raise the count, and
        // returns the count from before that send.
        for (int tries = 0; tries < 10; ++tries) {
            before = window->previewRecordsSent();
            window->SendPreviewData(true, false);
            if (window->previewRecordsSent() == before)
                break;
        }
        return before;
    };
    int held = holdOne();
    ASSERT_EQ(window->previewRecordsSent(), held) << "a change within the spacing waits";
    window->document()->setValue("GLOBALINFO", "AUTHOR", "Released");
    // A release event sent straight to the counter stands for the user letting go of it; the held
    // record must go out at once.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(counter, &release);
    EXPECT_EQ(window->previewRecordsSent(), held + 1) << "sent when the counter is let go, not when the spacing passed";
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview->lastText().find("AUTHOR=Released\r\n") != std::string::npos; }));

    held = holdOne();
    ASSERT_EQ(window->previewRecordsSent(), held);
    // The value changes while the slider is held, so storing and sending wait for the release.
    slider->setSliderDown(true);
    slider->setValue(slider->value() == slider->minimum() ? slider->maximum() : slider->minimum());
    const std::string before = preview->lastText();
    slider->setSliderDown(false); // released: the value is stored and goes at once
    EXPECT_EQ(window->previewRecordsSent(), held + 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview->lastText() != before; }));
    // Waiting well past the spacing shows the release left nothing held back to be sent again.
    QTest::qWait(80);
    EXPECT_EQ(window->previewRecordsSent(), held + 1) << "and nothing is left held to go again";

    window.reset();
    preview.reset();
}

} // namespace
} // namespace skin_editor::ui
