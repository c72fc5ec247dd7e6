// The warnings list opened from the main window: its groups, the fix it makes, the pages a
// click leads to, the refresh that runs it again and the position it keeps.

#include "skin-editor/checker/ui/optimize_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "skin-editor/core/ui/main_form.h"
#include "skin-editor/settings/tessarine_settings.h"
#include "tests/skin_editor/skin_workspace_support.h"

namespace skin_editor::ui {
namespace {

namespace fs = std::filesystem;
using checker::ui::TFormOptimize;

// Each test gets a fresh temporary program folder with a copy of Daylight, a section catalogue and
// a settings file, then a shown main window built on them.
class OptimizeFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name includes the process id, so concurrent test processes do not share it. A
        // leftover from an earlier run is removed first.
        m_dir = fs::temp_directory_path() / ("skin_checker_ui_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "Skins");
        fs::copy(fs::path(SOURCE_DIR) / "data/skins/Daylight", m_dir / "Skins/Daylight");
        // Saved once (opening writes OUTERMODE), with three faults added.
        skin_workspace_support::ScriptedQuestions quiet;
        files::SkinWorkspaceView noView;
        // A throwaway workspace with no view prepares the skin on disk before the main window
        // reads it.
        files::SkinWorkspace once(quiet, noView, {});
        once.setSkinsFolder(m_dir / "Skins");
        once.setCurrentSkinName("Daylight");
        ASSERT_TRUE(once.openSkin());
        // Three faults are added: wrong BOXCHECKED bounds, PANEL percents that sum to 60 + 50 =
        // 110, and a BUTTON parent that does not exist.
        once.document()->setValue("GLOBALINFO", "BOXCHECKED", "@5000@0000@5010@0011@1@0");
        once.document()->setValue("PANEL", "IMAGEPERCENT", "60");
        once.document()->setValue("PANEL", "GRADIENTPERCENT", "50");
        once.document()->setValue("BUTTON", "PARENTCLASS", "MISSING");
        once.setChanged(true);
        ASSERT_TRUE(once.saveAllChanges());
        std::ofstream(m_dir / "Sections.ini") << "[BUTTON]\nArea=Buttons\n[PANEL]\nArea=Containers\n";
        // FormOptimizeTop=-5000 lies above any screen, so opening must clamp the list into the
        // work area. The left of 12 and the height of 210 are checked as stored.
        std::ofstream(m_dir / "Tessarine.ini") << "[Options]\nSkinsPath=" << (m_dir / "Skins").string()
                                               << "\nFormOptimizeTop=-5000\nFormOptimizeLeft=12\n"
                                               << "FormOptimizeHeight=210\n[CurrentWork]\nSkinName=Daylight\n";
        MainFormServices services;
        services.programDir = m_dir;
        services.catalogueFile = m_dir / "Sections.ini";
        services.settingsFile = m_dir / "Tessarine.ini";
        // The window takes ownership of the questions. q keeps a raw pointer so tests can queue
        // answers later.
        auto questions = std::make_unique<skin_workspace_support::ScriptedQuestions>();
        q = questions.get();
        services.questions = std::move(questions);
        window = std::make_unique<TMainForm>(std::move(services));
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        window.reset();
        fs::remove_all(m_dir);
    }

    // Triggers the menu action, lets events run, then returns the form the window now tracks, or
    // null if it tracks none.
    TFormOptimize* openList() {
        window->ActionProblems->trigger();
        QApplication::processEvents();
        return window->FormOptimize();
    }
    std::vector<std::string> groups(const TFormOptimize& form) const {
        std::vector<std::string> names;
        for (int i = 0; i < form.ListView->topLevelItemCount(); ++i)
            names.push_back(form.ListView->topLevelItem(i)->text(0).toStdString());
        return names;
    }
    QTreeWidgetItem* problem(const TFormOptimize& form, const QString& text) const {
        // MatchRecursive also searches the problem rows under the groups, and MatchStartsWith lets
        // tests pass only the start of a problem's text.
        const auto found = form.ListView->findItems(text, Qt::MatchStartsWith | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }
    void click(TFormOptimize& form, QTreeWidgetItem* item) {
        ASSERT_NE(item, nullptr);
        // The item is scrolled into view first, so its rectangle lies inside the viewport before
        // the click lands on its centre.
        form.ListView->scrollToItem(item);
        QTest::mouseClick(form.ListView->viewport(), Qt::LeftButton, {},
                          form.ListView->visualItemRect(item).center());
    }

    skin_workspace_support::ScriptedQuestions* q = nullptr; // owned by the window
    fs::path m_dir;
    std::unique_ptr<TMainForm> window;
};

TEST_F(OptimizeFormTest, ProblemSearchListsTheGroupsFixesAndClosesAgain) {
    TFormOptimize* form = openList();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Warnings list");
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    // BARPANEL inherits PANEL's percents.
    EXPECT_EQ(groups(*form), (std::vector<std::string>{"GLOBALINFO", "PANEL", "BARPANEL"}));
    EXPECT_FALSE(form->ListView->isHeaderHidden());
    EXPECT_NE(problem(*form, "BOXCHECKED: Image bounds are wrong"), nullptr);
    // The missing parent was dropped from the document, which counts as a change.
    EXPECT_FALSE(window->document()->value("BUTTON", "PARENTCLASS"));
    EXPECT_TRUE(window->SkinChanged());

    // Triggering the action while the list is open closes it, and the window forgets it at once.
    window->ActionProblems->trigger();
    EXPECT_EQ(window->FormOptimize(), nullptr);
    // Opened again before the closed one is deleted: the new one stays known.
    TFormOptimize* again = openList();
    ASSERT_NE(again, nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->FormOptimize(), again);
}

TEST_F(OptimizeFormTest, ClickingAProblemShowsThePageThatEditsIt) {
    TFormOptimize* form = openList();
    ASSERT_NE(form, nullptr);
    // The percent problem leads to PANEL, main page 2, the background tab and the Normal state
    // tab.
    click(*form, problem(*form, "Sum of gradient and image percents"));
    EXPECT_EQ(window->CurrentSection(), "PANEL");
    EXPECT_EQ(window->PageControlMain->currentIndex(), 2);
    EXPECT_EQ(window->sPageControl3->currentWidget(), window->TabSheetBG);
    EXPECT_EQ(window->PageControlStates->currentWidget(), window->TabSheetNormal);

    click(*form, problem(*form, "BOXCHECKED"));
    EXPECT_EQ(window->PageControlMain->currentIndex(), 1);
    EXPECT_EQ(window->PageControlGeneral->currentIndex(), checker::kPageGlyphs);
    // A group line leads nowhere.
    window->PageControlMain->setCurrentIndex(0);
    // topLevelItem(1) is the PANEL group row. Clicking it must leave the main page at 0.
    click(*form, form->ListView->topLevelItem(1));
    EXPECT_EQ(window->PageControlMain->currentIndex(), 0);
}

TEST_F(OptimizeFormTest, RefreshAndTheSlowBoxRunTheChecksAgain) {
    TFormOptimize* form = openList();
    ASSERT_NE(form, nullptr);
    window->document()->removeKey("PANEL", "IMAGEPERCENT");
    // UpdateSection(false, true) refreshes without running the checks, so the mended percent
    // problem stays listed until UpdateSection(true, false) runs them.
    window->UpdateSection(false, true);
    EXPECT_NE(problem(*form, "Sum of gradient"), nullptr) << "a refresh without checks keeps the list";
    window->UpdateSection(true, false);
    EXPECT_EQ(problem(*form, "Sum of gradient"), nullptr);

    window->document()->removeKey("GLOBALINFO", "BOXCHECKED");
    window->document()->removeKey("PANEL", "GRADIENTPERCENT");
    window->UpdateSection(false, true);
    // Ticking the slow box runs the checks again. With every fault now removed, only the
    // no-warnings line is left and the header is hidden.
    form->CheckSlow->setChecked(true);
    ASSERT_EQ(form->ListView->topLevelItemCount(), 1);
    EXPECT_EQ(form->ListView->topLevelItem(0)->text(0), "Here are no warnings for the Daylight skin");
    EXPECT_TRUE(form->ListView->isHeaderHidden());
}

TEST_F(OptimizeFormTest, PositionIsKeptInsideTheWorkAreaAndStoredOnClosing) {
    TFormOptimize* form = openList();
    ASSERT_NE(form, nullptr);
    const QRect area = window->screen()->availableGeometry();
    // Top -5000 is clamped to the work area's top. Left 12 is kept unless the area starts further
    // right.
    EXPECT_EQ(form->y(), area.top());
    EXPECT_EQ(form->x(), std::max(area.left(), 12));
    EXPECT_EQ(form->height(), 210);
    form->move(area.left() + 30, area.top() + 40);
    form->close();
    // The position is read back only after the deferred delete has run, by which time the closed
    // form has stored it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const settings::SettingsFile file(m_dir / "Tessarine.ini");
    EXPECT_EQ(file.readInteger("Options", "FormOptimizeTop", -1), area.top() + 40);
    EXPECT_EQ(file.readInteger("Options", "FormOptimizeLeft", -1), area.left() + 30);
    EXPECT_EQ(file.readInteger("Options", "FormOptimizeHeight", -1), 210);
    EXPECT_EQ(window->FormOptimize(), nullptr);
}

TEST_F(OptimizeFormTest, TheMainWindowsEndStoresThePositionAndDeletingTheSkinDisablesTheSearch) {
    TFormOptimize* form = openList();
    ASSERT_NE(form, nullptr);
    form->resize(form->width(), 260);
    q->saveAnswers.push_back(files::Answer::No);
    // Closing the main window with the list still open also stores the list's new height. The
    // scripted No declines saving the skin the fix changed.
    window->close();
    EXPECT_EQ(settings::SettingsFile(m_dir / "Tessarine.ini").readInteger("Options", "FormOptimizeHeight", -1), 260);

    window.reset();
    // SetUp runs again to build a fresh folder and window, because the previous folder was left in
    // place.
    SetUp();
    EXPECT_TRUE(window->ActionProblems->isEnabled());
    // The scripted answers let the deletion go ahead without saving. With the skin gone, the
    // problem search is disabled.
    q->yesNo.push_back(true);
    q->saveAnswers.push_back(files::Answer::No);
    window->ActionDeleteSkin->trigger();
    EXPECT_FALSE(window->ActionProblems->isEnabled());
}

} // namespace
} // namespace skin_editor::ui
