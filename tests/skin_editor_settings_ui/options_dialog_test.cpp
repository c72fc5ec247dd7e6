/*
 * Tests the Options dialog widget against a temporary settings file. The constructor shows the
 * loaded values and writes the Hints key back at once. prepareShow then takes the run's skins
 * folder, preview program and scale. Scale and hints changes are signalled as they happen, with
 * hints also written to the file. Closing by button or Escape writes the whole pass and emits
 * optionsClosed.
 */
#include "skin-editor/settings/ui/options_dialog.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace skin_editor::settings::ui {
namespace {
namespace fs = std::filesystem;

class OptionsDialogTest : public ::testing::Test {
protected:
    fs::path file() const { return fs::path(m_dir.path().toStdString()) / kSettingsFileName; }
    void write(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    // An empty Environment is enough here, because only the file path matters to these tests.
    TessarineSettings load() const { return TessarineSettings::load(file(), m_dir.path().toStdString(), Environment{}); }
    QTemporaryDir m_dir;
};

TEST_F(OptionsDialogTest, StartShowsTheFileValuesAndWritesTheHintsModeBack) {
    write("[Options]\nOutputPath=/out\nAutoPackSkins=1\nMasterOnly=TRUE\nAutoSaveChanges=2\n"
          "[Editor]\nOptionGlowCount=1\nOptionGlowItem0=MEMO\n");
    TFormOptions dialog(file(), load());
    EXPECT_EQ(dialog.windowTitle(), "Options");
    EXPECT_EQ(dialog.DirectoryOutput->text(), "/out");
    // The file holds AutoPackSkins=1 rather than TRUE, so the box stays off and the output folder
    // stays disabled.
    EXPECT_FALSE(dialog.CheckAutoPack->isChecked()) << "only TRUE ticks the box";
    EXPECT_FALSE(dialog.DirectoryOutput->isEnabled());
    EXPECT_TRUE(dialog.CheckBoxMasterOnly->isChecked());
    EXPECT_EQ(dialog.ComboAutoSave->currentText(), "Save after each changing");
    EXPECT_EQ(dialog.ComboHints->currentText(), "Normal hints");
    EXPECT_EQ(dialog.SectionLists[slGlow]->toPlainText(), "MEMO");
    // The TrackBar list was not in the file, so its default text shows.
    EXPECT_EQ(dialog.SectionLists[slTrackBar]->toPlainText(), "TRACKBAR");
    EXPECT_EQ(dialog.SectionLists[slOuter]->objectName(), "OptionOuter");
    // The file had no Hints key, yet the constructor stores the shown default of 1 at once.
    EXPECT_EQ(SettingsFile(file()).readText("Options", "Hints"), "1");
    EXPECT_EQ(dialog.findChild<QCheckBox*>("CheckAutoPack"), dialog.CheckAutoPack);
}

TEST_F(OptionsDialogTest, ShowingTakesTheRunValuesAndChangesApplyAtOnce) {
    TFormOptions dialog(file(), load());
    QSignalSpy scaling(&dialog, &TFormOptions::scalingChanged);
    QSignalSpy hints(&dialog, &TFormOptions::hintsModeChanged);
    dialog.prepareShow("/skins/", "/bin/preview", 6);
    dialog.show();
    EXPECT_EQ(dialog.sComboBox1->currentText(), "Auto");
    // Setting the scale item in prepareShow must not emit scalingChanged; only later user changes
    // do.
    EXPECT_EQ(scaling.count(), 0) << "showing is no change";
    EXPECT_EQ(dialog.DirectorySources->text(), "/skins/");
    EXPECT_EQ(dialog.sFilenameEdit1->text(), "/bin/preview");
    EXPECT_EQ(dialog.PageControl->currentWidget(), dialog.TabMain);

    dialog.sComboBox1->setCurrentIndex(1);
    ASSERT_EQ(scaling.count(), 1);
    EXPECT_EQ(scaling.at(0).at(0).toInt(), 1);
    dialog.sComboBox1->setCurrentIndex(4);
    // Selecting item 4, the auto item, signals 6, the stored value for platform scaling.
    EXPECT_EQ(scaling.at(1).at(0).toInt(), 6);

    dialog.ComboHints->setCurrentIndex(2);
    ASSERT_EQ(hints.count(), 1);
    EXPECT_EQ(SettingsFile(file()).readText("Options", "Hints"), "2") << "written at once";

    // The click is placed near the left edge at mid-height so it lands on the box indicator,
    // whatever the widget's width.
    QTest::mouseClick(dialog.CheckAutoPack, Qt::LeftButton, {}, QPoint(5, dialog.CheckAutoPack->height() / 2));
    EXPECT_TRUE(dialog.DirectoryOutput->isEnabled());

    // The sections-lists button switches the page control to the lists tab.
    QTest::mouseClick(dialog.BtnSectionsLists, Qt::LeftButton);
    EXPECT_EQ(dialog.PageControl->currentWidget(), dialog.TabLists);
}

TEST_F(OptionsDialogTest, ClosingInAnyWayWritesThePassAndTypedListsAreUpperCase) {
    // Keys the dialog does not own, AppSkin and SkinName, must survive the closing pass.
    write("[Options]\nAppSkin=Dark\n[CurrentWork]\nSkinName=Blue\n");
    for (const char* way : {"Close", "Esc"}) {
        SCOPED_TRACE(way);
        TFormOptions dialog(file(), load());
        QSignalSpy closed(&dialog, &TFormOptions::optionsClosed);
        dialog.prepareShow("/skins/", "/bin/preview", 0);
        dialog.show();
        dialog.CheckAutoPack->setChecked(true);
        dialog.DirectoryOutput->setText("/packed");
        dialog.ComboAutoSave->setCurrentIndex(1);
        QPlainTextEdit* glyph = dialog.SectionLists[slGlyph];
        glyph->clear();
        glyph->setFocus();
        QTest::keyClicks(glyph, "edit_x");
        // Typed text is upper-cased as it is entered, not only when it is saved.
        EXPECT_EQ(glyph->toPlainText(), "EDIT_X");
        dialog.SectionLists[slTrackBar]->clear();
        if (std::string(way) == "Esc")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog.BtnClose, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(closed.count(), 1);
        // The run values given to prepareShow end up in the dialog's settings and in the file.
        EXPECT_EQ(dialog.settings().skinsPath, "/skins/");
        EXPECT_EQ(dialog.settings().demoFileName, "/bin/preview");

        const TessarineSettings back = load();
        EXPECT_TRUE(back.autoPackSkins);
        EXPECT_EQ(back.outputPath, "/packed");
        EXPECT_EQ(back.autoSaveChanges, 1);
        EXPECT_EQ(back.skinsPath, "/skins/");
        EXPECT_EQ(back.demoFileName, "/bin/preview");
        EXPECT_EQ(back.lists[slGlyph], std::vector<std::string>{"EDIT_X"});
        // The cleared TrackBar list reads back as its default.
        EXPECT_EQ(back.lists[slTrackBar], defaultSectionLists()[slTrackBar]);
        EXPECT_EQ(back.appSkin, "Dark");
        EXPECT_EQ(back.skinName, "Blue");
    }
}

} // namespace
} // namespace skin_editor::settings::ui
