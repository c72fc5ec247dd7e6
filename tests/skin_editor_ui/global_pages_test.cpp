/*
 * Tests of the general skin options pages of the main window. Each test builds a TMainForm over a
 * temporary program folder that holds a copy of the Daylight sample skin, a one-section catalogue
 * and settings that reopen that skin. It then drives the pages' widgets and checks the GLOBALINFO
 * values in the window's document, the skin-changed flag and the written files. File and image
 * choosers are replaced by AnsweringDialogs, which hands out queued answers and records the
 * filters it was asked with, so a test queues its answers before clicking the button that asks.
 * SetUp clears the changed flag after start-up, so a set flag comes from the test's own actions.
 */
#include "skin-editor/core/ui/global_pages.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "skin-editor/core/ui/main_form.h"
#include "skin-editor/core/ui/property_dialogs.h"
#include "skin-editor/core/ui/section_pages.h"
#include "skin-editor/settings/tessarine_settings.h"
#include "tests/skin_editor/skin_workspace_support.h"

namespace skin_editor::ui {
namespace {

namespace fs = std::filesystem;

// Image choices and file dialogs answered from lists.
class AnsweringDialogs : public PropertyDialogs {
public:
    // Answers for chooseImage, taken from the front one per call; an empty queue answers with no
    // image chosen.
    std::deque<std::optional<std::string>> images;
    // Answers for chooseFiles: each call takes one whole list, and an empty queue gives an empty
    // list.
    std::deque<std::vector<std::string>> files;
    // Every filter chooseFiles was called with, in call order, including calls that found no
    // queued answer.
    std::vector<std::string> filters;

    std::optional<std::string> chooseImage(QWidget*, const std::string&, const std::string&, const std::string&, int,
                                           skin_format::TkvImgType) override {
        if (images.empty())
            return std::nullopt;
        auto first = images.front();
        images.pop_front();
        return first;
    }
    // Gradient editing answers 2 without touching the string, and a glow list is never chosen.
    int editGradient(QWidget*, const skin_format::TsGradArray&, std::string&) override { return 2; }
    std::optional<int> editGlowList(QWidget*, const std::string&, const std::string&, skin_format::TkvImgType) override {
        return std::nullopt;
    }
    std::vector<std::string> chooseFiles(QWidget*, const std::string&, const std::string&, const std::string& filter,
                                         bool) override {
        // Recorded before the empty check, so a test can check the filter of a call that returned
        // nothing.
        filters.push_back(filter);
        if (files.empty())
            return {};
        auto first = files.front();
        files.pop_front();
        return first;
    }
};

// A few font files of the system, or none.
std::vector<std::string> systemFontFiles(std::size_t wanted) {
    // Walks /usr/share/fonts depth first and keeps at most `wanted` .ttf or .otf files whose face
    // name core::fontFileFaceName can read. An iterator error, such as a missing folder, ends the
    // walk with what was found so far, so a machine without fonts gives an empty list and the
    // callers skip.
    std::vector<std::string> found;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator("/usr/share/fonts", error);
         !error && it != fs::recursive_directory_iterator() && found.size() < wanted; it.increment(error)) {
        // The comparison is case-sensitive, so a file ending in ".TTF" is passed over.
        const std::string ext = it->path().extension().string();
        if (ext == ".ttf" || ext == ".otf")
            if (!core::fontFileFaceName(it->path()).empty())
                found.push_back(it->path().string());
    }
    return found;
}

class GlobalPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test processes apart, and remove_all clears what an
        // aborted earlier run left behind.
        dir = fs::temp_directory_path() / ("global_pages_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "Skins");
        fs::copy(fs::path(SOURCE_DIR) / "data/skins/Daylight", dir / "Skins/Daylight");
        std::ofstream(dir / "Sections.ini") << "[BUTTON]\nArea=Buttons\n";
        // The settings name the skins folder and Daylight with its BUTTON section, so the window
        // opens that skin while it is built.
        std::ofstream(dir / "Tessarine.ini") << "[Options]\nSkinsPath=" << (dir / "Skins").string()
                                             << "\nAutoSaveChanges=0\n[CurrentWork]\nSkinName=Daylight\n"
                                                "LastSection=BUTTON\n";
        MainFormServices services;
        services.programDir = dir;
        services.catalogueFile = dir / "Sections.ini";
        services.settingsFile = dir / "Tessarine.ini";
        services.questions = std::make_unique<skin_workspace_support::ScriptedQuestions>();
        // The raw pointer is taken before ownership moves into the services; the window owns the
        // dialogs, so the pointer is valid until TearDown resets the window.
        auto answering = std::make_unique<AnsweringDialogs>();
        dialogs = answering.get();
        services.propertyDialogs = std::move(answering);
        window = std::make_unique<TMainForm>(std::move(services));
        window->show();
        // Lets the work queued by showing finish before the checks start.
        QApplication::processEvents();
        ASSERT_NE(window->document(), nullptr);
        // Clears the changed flag, whatever start-up did to it, so later checks of SkinChanged()
        // see only the test's own changes.
        window->SkinChanged(false);
    }
    void TearDown() override {
        // The window goes first, so nothing still uses the folder when it is removed.
        window.reset();
        fs::remove_all(dir);
    }
    // Looks up a named child of the window; a missing name fails the test without stopping it,
    // reports the name and returns null.
    template <class T = QWidget>
    T* find(const QString& name) {
        T* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // Reads a GLOBALINFO key of the open document, giving nullopt when the key is absent.
    std::optional<std::string> global(const std::string& key) { return window->document()->value("GLOBALINFO", key); }
    GlobalPages& pages() { return window->globalPages(); }
    // Selects the tab with the given caption; the tests switch to another tab first, so the target
    // tab is entered anew and its page chooses its content again.
    void openTab(const char* caption) {
        for (int i = 0; i < window->PageControlGeneral->count(); ++i)
            if (window->PageControlGeneral->tabText(i) == caption)
                window->PageControlGeneral->setCurrentIndex(i);
    }

    fs::path dir;
    AnsweringDialogs* dialogs = nullptr;
    std::unique_ptr<TMainForm> window;
};

// Every global row must have its editor inside the general pages, a "tag" equal to the row's index
// in the property table, and a "<name>Clear" button exactly when the row says it can be cleared.
TEST_F(GlobalPagesTest, EveryRowIsOnItsTabAndLoadedFromTheSkin) {
    core::PropertyTable& table = window->sectionPages().table();
    for (const core::PropertyRow& row : core::globalRows()) {
        // Built from data and size, so exactly the bytes of row.control make up the name.
        const QString name = QString::fromUtf8(row.control.data(), qsizetype(row.control.size()));
        QWidget* editor = window->findChild<QWidget*>(name);
        ASSERT_NE(editor, nullptr) << row.control;
        EXPECT_TRUE(window->PageControlGeneral->isAncestorOf(editor)) << row.control;
        EXPECT_EQ(editor->property("tag").toInt(), table.indexOf(row.control)) << row.control;
        EXPECT_EQ(window->findChild<QToolButton*>(name + "Clear") != nullptr, row.clear) << row.control;
    }
    EXPECT_EQ(find<QLineEdit>("FilenameMaster")->text(), "MASTER.PNG");
    EXPECT_EQ(find<QLineEdit>("EditAuthor")->text().toStdString(), global("AUTHOR").value_or(""));
    const auto* colour = find<ColorBox>("ColorDefault");
    EXPECT_EQ(std::to_string(colour->colour()), global("COLOR").value_or("?"));
    // The glyph buttons show the loaded skin's pictures; those of the edited scale can be cleared.
    EXPECT_FALSE(find<QToolButton>("BtnCloseEdit")->icon().isNull());
    EXPECT_TRUE(find<QToolButton>("BtnCloseEditClear")->isEnabled());
    EXPECT_FALSE(find<QToolButton>("ComboBoxChecked")->icon().isNull());
    EXPECT_TRUE(find<QToolButton>("ComboBoxCheckedClear")->isEnabled());
    // At 125 % the skin has no picture of its own: the one shown comes from another scale.
    window->sectionPages().setScaleMode(1);
    EXPECT_EQ(window->sectionPages().table()[window->sectionPages().table().indexOf("ComboBoxChecked")].Name,
              "BOXCHECKED*125");
    EXPECT_FALSE(find<QToolButton>("ComboBoxChecked")->icon().isNull());
    EXPECT_FALSE(find<QToolButton>("ComboBoxCheckedClear")->isEnabled());
    // Neither loading the pages nor switching the scale marked the skin as changed.
    EXPECT_FALSE(window->SkinChanged());
}

// A chosen file is stored by its name alone, in upper case, without its folder:
// "/somewhere/else/Other.png" becomes OTHER.PNG.
TEST_F(GlobalPagesTest, ChosenImageFilesKeepTheirNameAlone) {
    dialogs->files.push_back({"/somewhere/else/Other.png"});
    find<QToolButton>("FilenameMasterButton")->click();
    EXPECT_EQ(global("MASTERBITMAP"), "OTHER.PNG");
    EXPECT_EQ(find<QLineEdit>("FilenameMaster")->text(), "OTHER.PNG");
    EXPECT_TRUE(window->SkinChanged());
    dialogs->files.push_back({"/tmp/shot.png"});
    find<QToolButton>("FilenamePreviewButton")->click();
    EXPECT_EQ(global("PREVIEW"), "SHOT.PNG");
    // One filter per click, in order: the master picture accepts .bmp and .png, while the preview
    // accepts .png only.
    EXPECT_EQ(dialogs->filters, (std::vector<std::string>{"Images (*.bmp, *.png)|*.bmp;*.png",
                                                           "Portable network graphics|*.png"}));
}

TEST_F(GlobalPagesTest, TextsAreStoredWhenTheUserLeavesThem) {
    auto* memo = find<QPlainTextEdit>("MemoDesc");
    memo->setPlainText("first line\nsecond line");
    EXPECT_NE(global("DESCRIPTION"), "first line second line"); // not while typing
    // A FocusOut event sent straight to the memo stands for leaving it, without moving real focus.
    // The two lines are then stored joined by a space.
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(memo, &leave);
    EXPECT_EQ(global("DESCRIPTION"), "first line second line");
    EXPECT_TRUE(window->SkinChanged());

    // A field still being typed in is stored before the skin is saved.
    auto* author = find<QLineEdit>("EditAuthor");
    // The window is made active so that setFocus really gives focus to the field; the ASSERT
    // guards this, because without focus the save would not test a field still being typed in.
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    author->setFocus();
    author->setText("Typed, not left");
    ASSERT_EQ(QApplication::focusWidget(), author);
    window->ActionSave->trigger();
    // Reads Options.dat as raw text, so the check sees what the save wrote rather than the
    // document in memory.
    std::ifstream saved(dir / "Skins/Daylight/Options.dat");
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("AUTHOR=Typed, not left"), std::string::npos);

    auto* version = find<QDoubleSpinBox>("EditVersion");
    // setValue alone stores nothing; emitting editingFinished by hand stands for the user leaving
    // the spin box.
    version->setValue(10.5);
    EXPECT_NE(global("VERSION"), "10.5");
    emit version->editingFinished();
    EXPECT_EQ(global("VERSION"), "10.5");
}

TEST_F(GlobalPagesTest, EffectSourcesEnableTheirPagesAndAreWritten) {
    GlobalPages& g = pages();
    g.RadioEffectSource[0][2]->click(); // "Do not use"
    EXPECT_EQ(global("SH_SOURCE"), "0");
    EXPECT_FALSE(g.GroupEffectSize[0]->isEnabled());
    EXPECT_FALSE(g.PageControlEffect[0]->isEnabled());
    g.RadioEffectSource[0][0]->click(); // "Image"
    EXPECT_EQ(global("SH_SOURCE"), "1");
    EXPECT_TRUE(g.GroupEffectSize[0]->isEnabled());
    // With the image source the first effect page is shown and its second tab is switched off.
    EXPECT_EQ(g.PageControlEffect[0]->currentIndex(), 0);
    EXPECT_FALSE(g.PageControlEffect[0]->isTabEnabled(1));
    EXPECT_EQ(window->workspace().shadowSource(), files::OuterSource::Image); // saving keeps it
    EXPECT_TRUE(window->SkinChanged());
    // The low effect is left alone.
    EXPECT_TRUE(g.GroupEffectSize[1]->isEnabled());
}

TEST_F(GlobalPagesTest, ExtendedBordersOpenOnThePageOfWhatIsSet) {
    GlobalPages& g = pages();
    // Switching away and back makes the Ext. borders tab open anew and pick its page from the
    // current EXBORDER value.
    openTab("Additional");
    openTab("Ext. borders");
    EXPECT_EQ(g.PageControlExt->currentIndex(), 0); // the sample skin's shadow image
    find<QToolButton>("ComboSectionExBorderClear")->click();
    EXPECT_FALSE(global("EXBORDER").value_or("").starts_with('&'));
    openTab("Additional");
    openTab("Ext. borders");
    EXPECT_EQ(g.PageControlExt->currentIndex(), 1); // no image: the calculated shadow
    dialogs->images.push_back("EXBORDER.PNG");
    find<QToolButton>("ComboSectionExBorderButton")->click();
    EXPECT_EQ(global("EXBORDER"), "EXBORDER.PNG");
    openTab("Additional");
    openTab("Ext. borders");
    EXPECT_EQ(g.PageControlExt->currentIndex(), 0);

    // The content offset's caption follows the border mode.
    auto* modes = find<QGroupBox>("RadioBorderMode")->findChild<QButtonGroup*>();
    modes->button(0)->click();
    EXPECT_EQ(find<QLabel>("EditFormOffsetCaption")->text(), "Shadow size:");
    modes->button(1)->click();
    EXPECT_EQ(find<QLabel>("EditFormOffsetCaption")->text(), "Content offset:");
    EXPECT_EQ(global("BORDERMODE"), "1");
}

// Saving the author as the default takes the button, while the version becomes the default when
// CheckSetVersion is ticked. Both reach the workspace options and Tessarine.ini, which is read
// back by loading the settings afresh.
TEST_F(GlobalPagesTest, AuthorAndVersionBecomeTheDefaults) {
    find<QLineEdit>("EditAuthor")->setText("Someone");
    find<QPushButton>("BtnSaveDefault")->click();
    find<QDoubleSpinBox>("EditVersion")->setValue(12.5);
    find<QCheckBox>("CheckSetVersion")->click();
    const files::WorkspaceOptions& options = window->workspace().options();
    EXPECT_EQ(options.defAuthor, "Someone");
    EXPECT_EQ(options.defKVVersion, "12.5");
    EXPECT_TRUE(options.setVersionInOpenedSkins);
    // Loading the file again, instead of reading the options in memory, shows the values were
    // really written.
    const settings::TessarineSettings written =
        settings::TessarineSettings::load(dir / "Tessarine.ini", dir, settings::Environment::current());
    EXPECT_EQ(written.defAuthor, "Someone");
    EXPECT_EQ(written.defKVVersion, "12.5");
    find<QCheckBox>("CheckSetVersion")->click(); // unticking writes nothing
    EXPECT_FALSE(options.setVersionInOpenedSkins);
}

TEST_F(GlobalPagesTest, EmbeddedFontsAreAddedDeletedAndChosen) {
    const std::vector<std::string> fonts = systemFontFiles(2);
    if (fonts.size() < 2)
        GTEST_SKIP() << "fewer than two font files under /usr/share/fonts";
    GlobalPages& g = pages();
    // Three files are queued as one answer, the first of them twice. The test needs only at least
    // one row, so it does not depend on how the repeated file is treated.
    dialogs->files.push_back({fonts[0], fonts[1], fonts[0]});
    g.BtnAddFont->click();
    const int count = g.ListEmbeddedFonts->topLevelItemCount();
    ASSERT_GE(count, 1);
    EXPECT_EQ(global("FontCount"), std::to_string(count));
    // Unlike picture names, a font file keeps its full path.
    EXPECT_EQ(global("FontFile0"), fonts[0]);
    EXPECT_EQ(dialogs->filters.back(), "TrueType fonts|*.ttf;*.otf");
    // The first row is selected and becomes the main font.
    EXPECT_EQ(global("MainFont"), g.ListEmbeddedFonts->topLevelItem(0)->text(0).toStdString());
    EXPECT_EQ(g.CurrentFontName(), g.ListEmbeddedFonts->topLevelItem(0)->text(0));
    EXPECT_TRUE(g.BtnClearFonts->isEnabled());

    // Clearing removes every font: FontCount becomes 0, FontName0 is gone, and both the delete and
    // clear buttons are switched off.
    g.BtnClearFonts->click();
    EXPECT_EQ(global("FontCount"), "0");
    EXPECT_FALSE(global("FontName0"));
    EXPECT_FALSE(g.BtnDeleteFont->isEnabled());
    EXPECT_FALSE(g.BtnClearFonts->isEnabled());

    // Clearing the main font leaves the key, empty.
    g.ListBoxSysFonts->item(0)->setCheckState(Qt::Checked);
    g.ComboMainFont->setCurrentIndex(0);
    g.CheckComboMainFont->click();
    EXPECT_EQ(global("MainFont"), "");
}

// Changing the favourite families alters only what the main font box offers, and the skin stays
// unchanged. The test is skipped where no font families are installed.
TEST_F(GlobalPagesTest, TickingAFavouriteOffersItWithoutChangingTheSkin) {
    GlobalPages& g = pages();
    if (g.ListBoxSysFonts->count() == 0)
        GTEST_SKIP() << "no installed font families";
    const int before = g.ComboMainFont->count();
    // Flips whichever state the first family has, so the combo's count changes either way.
    g.ListBoxSysFonts->item(0)->setCheckState(g.ListBoxSysFonts->item(0)->checkState() == Qt::Checked ? Qt::Unchecked
                                                                                                       : Qt::Checked);
    EXPECT_NE(g.ComboMainFont->count(), before);
    EXPECT_FALSE(window->SkinChanged());
    // Opening the favourites page with a family highlighted makes it the main font.
    g.ListBoxSysFonts->setCurrentRow(0);
    // Page 1 of PageControlFonts holds the favourites; entering it with row 0 current writes that
    // family as MainFont.
    g.PageControlFonts->setCurrentIndex(1);
    EXPECT_EQ(global("MainFont"), g.ListBoxSysFonts->item(0)->text().toStdString());
    EXPECT_TRUE(window->SkinChanged());
}

} // namespace
} // namespace skin_editor::ui
