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
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "skin-editor/core/ui/stand_in_services.h"

namespace skin_editor::ui {
namespace {

namespace fs = std::filesystem;

struct Recorded {
    std::vector<std::string> errors;
    std::vector<SaveAnswer> answers; // given in turn to "Save current work?"
    int saveQuestions = 0;
    int opens = 0;
    int closes = 0;
};

class RecordingQuestions : public MainFormQuestions {
public:
    explicit RecordingQuestions(Recorded& r) : m_r(r) {}
    void showError(const std::string& text) override { m_r.errors.push_back(text); }

private:
    Recorded& m_r;
};

// The minimal operations on real folders, counting what the window asks of them.
class RecordingFiles : public MinimalSkinFiles {
public:
    explicit RecordingFiles(Recorded& r)
        : MinimalSkinFiles(
              [&r] {
                  ++r.saveQuestions;
                  if (r.answers.empty())
                      return SaveAnswer::No;
                  const SaveAnswer answer = r.answers.front();
                  r.answers.erase(r.answers.begin());
                  return answer;
              },
              [&r](const std::string& text) { r.errors.push_back(text); }),
          m_r(r) {}
    bool openSkin() override {
        ++m_r.opens;
        return MinimalSkinFiles::openSkin();
    }
    bool closeCurrentSkin() override {
        ++m_r.closes;
        return MinimalSkinFiles::closeCurrentSkin();
    }

private:
    Recorded& m_r;
};

constexpr const char* kCatalogue = "[FORM]\nArea=Form elements\nInfo=Window of a program\n"
                                   "[BUTTON]\nArea=buttons\nInfo=Push button\n"
                                   "[SPEEDBUTTON]\nArea=Buttons\n"
                                   "[TRACKBAR]\nArea=Misc. elements\n"
                                   "[SLIDER_OFF]\nArea=Misc. elements\n"
                                   "[STATUSBAR]\nArea=Containers\n"
                                   "[GLOBALINFO]\nArea=Misc. elements\n";

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("skin_editor_ui_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "Skins");
        fs::copy(fs::path(SOURCE_DIR) / "data/skins/Daylight", m_dir / "Skins/Daylight");
        std::ofstream(m_dir / "Sections.ini") << kCatalogue;
        std::ofstream(m_dir / "Tessarine.ini") << "[Options]\nSkinsPath=" << (m_dir / "Skins").string()
                                               << "\n[CurrentWork]\nSkinName=Daylight\nLastSection=BUTTON\n";
    }
    void TearDown() override {
        window.reset();
        fs::remove_all(m_dir);
    }

    void setting(const std::string& section, const std::string& key, const std::string& value) {
        IniEditorSettings(m_dir / "Tessarine.ini").writeText(section, key, value);
    }

    // The window over the folder, shown, with the last skin opened as after start-up.
    void start(std::vector<std::string> arguments = {}) {
        MainFormServices services;
        services.programDir = m_dir;
        services.catalogueFile = m_dir / "Sections.ini";
        services.questions = std::make_unique<RecordingQuestions>(r);
        services.files = std::make_unique<RecordingFiles>(r);
        services.arguments = std::move(arguments);
        window = std::make_unique<TMainForm>(std::move(services));
        window->show();
        QApplication::processEvents();
    }

    QTreeWidgetItem* node(const QString& text) {
        const auto found = window->TreeViewSections->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }
    void select(const QString& text) { window->TreeViewSections->setCurrentItem(node(text)); }
    bool pageShown(QTabWidget* pages, QWidget* page) { return pages->isTabVisible(pages->indexOf(page)); }
    fs::path optionsFile() const { return m_dir / "Skins/Daylight/Options.dat"; }

    Recorded r;
    fs::path m_dir;
    std::unique_ptr<TMainForm> window;
};

TEST_F(MainFormTest, StartOpensTheLastSkinWithItsSectionsInTheirGroups) {
    start();
    EXPECT_EQ(window->windowTitle(), "Vorins Editor");
    EXPECT_EQ(r.opens, 1);
    ASSERT_NE(window->document(), nullptr);
    EXPECT_TRUE(r.errors.empty());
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

    w.document()->setValue("SPEEDBUTTON", "STATES", "1");
    select("SPEEDBUTTON");
    EXPECT_FALSE(pageShown(w.PageControlStates, w.TabSheetActive));
    EXPECT_FALSE(pageShown(w.PageControlStates, w.TabSheetPressed));
    EXPECT_EQ(w.UpDownStates->value(), 1);
    EXPECT_FALSE(w.SkinChanged()); // showing a section writes nothing

    select("SLIDER_OFF");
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

    w.SelectSection("NO_SUCH_SECTION");
    EXPECT_EQ(w.TreeViewSections->currentItem(), w.TreeViewSections->topLevelItem(0));
    EXPECT_TRUE(w.CurrentSection().isEmpty());
    w.SelectSection("STATUSBAR");
    EXPECT_EQ(w.CurrentSection(), "STATUSBAR");
    EXPECT_EQ(w.LabelSectionInfo->text(), "STATUSBAR"); // no Info: the name
}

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
    const std::string before = readText(optionsFile());
    window->SelectSection("BUTTON");
    window->UpDownStates->setValue(2); // stores STATES and re-reads the section
    EXPECT_EQ(window->document()->value("BUTTON", "STATES"), "2");
    EXPECT_TRUE(window->SkinChanged());
    EXPECT_TRUE(window->ActionSave->isEnabled());
    EXPECT_TRUE(window->ActionCancel->isEnabled());
    EXPECT_TRUE(window->PackNeeded());
    EXPECT_FALSE(pageShown(window->PageControlStates, window->TabSheetPressed));

    r.answers = {SaveAnswer::Cancel, SaveAnswer::No};
    EXPECT_FALSE(window->close()); // cancelled: the skin stays open and changed
    EXPECT_NE(window->document(), nullptr);
    EXPECT_TRUE(window->SkinChanged());
    EXPECT_TRUE(window->close()); // "No": closed without writing
    EXPECT_EQ(r.saveQuestions, 2);
    EXPECT_EQ(readText(optionsFile()), before);

    IniEditorSettings settings(m_dir / "Tessarine.ini");
    EXPECT_EQ(settings.readText("CurrentWork", "LastSection"), "BUTTON");
    EXPECT_EQ(settings.readText("CurrentWork", "SkinSection"), "BUTTON");
    EXPECT_EQ(settings.readText("CurrentWork", "PageNumber"), "0");
}

TEST_F(MainFormTest, ClosingUnchangedAsksNothingAndYesWritesTheSkin) {
    start();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(r.saveQuestions, 0);

    start();
    window->SelectSection("FORM");
    window->UpDownStates->setValue(1);
    r.answers = {SaveAnswer::Yes};
    EXPECT_TRUE(window->close());
    EXPECT_NE(readText(optionsFile()).find("STATES=1"), std::string::npos);
}

TEST_F(MainFormTest, SaveAfterEachChangingWritesAtTheRefresh) {
    setting("Options", "AutoSaveChanges", "2");
    start();
    window->SelectSection("BUTTON");
    window->UpDownStates->setValue(2);
    EXPECT_FALSE(window->SkinChanged());
    EXPECT_TRUE(window->PackNeeded()); // closing still packs
    const std::string saved = readText(optionsFile());
    EXPECT_NE(saved.find("[BUTTON]"), std::string::npos);
    EXPECT_EQ(skin_format::SkinDocument::fromBytes(saved, common::NameMatch::Exact).value("BUTTON", "STATES"), "2");
    EXPECT_TRUE(window->close());
    EXPECT_EQ(r.saveQuestions, 0);
}

TEST_F(MainFormTest, TheRefreshLoadsThePreviewFromTheDocumentNotTheFile) {
    start();
    window->document()->setValue("GLOBALINFO", "AUTHOR", "Edited in memory");
    window->SkinChanged(true);
    window->UpdateSection(false, true);
    EXPECT_EQ(window->PreviewManager.SkinCommonInfo().Author, "Edited in memory");
    EXPECT_FALSE(skin_format::optionsOverride());
    EXPECT_EQ(readText(optionsFile()).find("Edited in memory"), std::string::npos);

    core::FlagScope creating(core::runFlags().CreatingSkin);
    window->document()->setValue("GLOBALINFO", "AUTHOR", "Not yet");
    window->UpdateSection(false, true);
    EXPECT_EQ(window->PreviewManager.SkinCommonInfo().Author, "Edited in memory");
}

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
    IniEditorSettings settings(m_dir / "Tessarine.ini");
    EXPECT_EQ(settings.readText("CurrentWork", "PageNumber"), "1");
    EXPECT_EQ(settings.readText("Options", "AppScale"), "6"); // kept while scaling is not applied
}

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

TEST_F(MainFormTest, WithoutCatalogueTheTreeHoldsTheGroupsOnly) {
    fs::remove(m_dir / "Sections.ini");
    start();
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("Can't find \""), std::string::npos);
    EXPECT_EQ(window->TreeViewSections->topLevelItemCount(), 8);
    EXPECT_EQ(window->GetSectionInfo("BUTTON"), "BUTTON");
}

TEST_F(MainFormTest, StartWithoutSkinOrSettingsShowsNoPages) {
    fs::remove(m_dir / "Tessarine.ini");
    start();
    EXPECT_EQ(r.opens, 0);
    EXPECT_EQ(window->FSkinPath(), (m_dir / "Skins").string() + "/");
    EXPECT_FALSE(window->PageControlMain->isVisible());
    EXPECT_TRUE(window->BtnUpdBorders->isHidden());
    EXPECT_FALSE(window->ActionRefreshPreview->isEnabled());
    EXPECT_TRUE(window->close());
}

TEST_F(MainFormTest, CalcBordersShowsTheBatchCommand) {
    start({"/CalcBorders"});
    EXPECT_FALSE(window->BtnUpdBorders->isHidden());
}

TEST_F(MainFormTest, ThemeSwitchesAndIsRememberedAtTheEnd) {
    start();
    const QColor light = QApplication::palette().color(QPalette::Window);
    window->ActionChangeTheme->trigger();
    EXPECT_TRUE(window->dark());
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), light.lightness());
    EXPECT_TRUE(window->close());
    EXPECT_EQ(IniEditorSettings(m_dir / "Tessarine.ini").readText("Options", "AppSkin"), "Nightfall");
    start();
    EXPECT_TRUE(window->dark());
    window->changeAppTheme();
}

} // namespace
} // namespace skin_editor::ui
