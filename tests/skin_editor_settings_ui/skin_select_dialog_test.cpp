/*
 * Tests the skin selection dialog on a temporary folder of the two sample skins, each packed into
 * an .asz file before every test. Showing the dialog builds the preview form, lists the folder and
 * preselects the wanted name. Each change of row loads that skin into the preview manager. OK or a
 * double click accepts and remembers the folder in the user's settings; Cancel remembers nothing.
 */
#include "skin-editor/settings/ui/skin_select_dialog.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "skin-format/packed_skin.h"

namespace skin_editor::settings::ui {
namespace {

// A folder of the two sample skins, packed, and the user's remembered values kept apart.
class SkinSelectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // User-scope settings are pointed at a temporary folder, so the remembered folder never
        // reaches the real user settings and each test starts empty.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_user.path());
        for (const char* name : {"Daylight", "Nightfall"})
            ASSERT_EQ(skin_format::kvPackDir(std::string(SOURCE_DIR "/data/skins/") + name,
                                             QDir(m_skins.path()).filePath(QString(name) + ".asz").toStdString()),
                      "");
    }
    QString remembered() const {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Vorins").value("IntSkinsPath").toString();
    }
    QTemporaryDir m_user, m_skins, m_empty;
};

TEST_F(SkinSelectTest, WantedSkinIsPreselectedAndPreviewedAtOnce) {
    TFormSkinSelect dialog("Nightfall", m_skins.path(), skin_format::stPacked);
    EXPECT_EQ(dialog.windowTitle(), "Select skin");
    // The preview form does not exist until the dialog is shown; code that touches it earlier gets
    // a null pointer.
    EXPECT_EQ(dialog.FormSkinPreview, nullptr) << "made on showing";
    dialog.show();
    ASSERT_NE(dialog.FormSkinPreview, nullptr);
    ASSERT_EQ(dialog.ListBoxSkins->count(), 2);
    EXPECT_EQ(dialog.ListBoxSkins->currentRow(), 1);
    EXPECT_TRUE(dialog.BtnOK->isEnabled());
    EXPECT_TRUE(dialog.FormSkinPreview->isVisible());
    EXPECT_EQ(dialog.FormSkinPreview->PreviewManager.SkinName(), "Nightfall");
    const QImage night = dialog.FormSkinPreview->picture();
    ASSERT_FALSE(night.isNull());
    EXPECT_GE(dialog.width(), 500);
    EXPECT_GE(dialog.height(), 360);

    dialog.ListBoxSkins->setCurrentRow(0);
    EXPECT_EQ(dialog.FormSkinPreview->PreviewManager.SkinName(), "Daylight");
    // Choosing another row loads that skin and repaints, so the picture differs from the one
    // before.
    EXPECT_NE(dialog.FormSkinPreview->picture(), night);
}

TEST_F(SkinSelectTest, PreviewLoadsTheFileEvenWhileTheEditorsTextIsSet) {
    // An options override text is set, as the editor would set it for the skin it is working on.
    // The preview must still read each skin's own Options.dat from its file.
    skin_format::setOptionsOverride(std::string("[GLOBALINFO]\nDESCRIPTION=the editor's skin\n"));
    TFormSkinSelect dialog("Daylight", m_skins.path(), skin_format::stPacked);
    dialog.show();
    const auto& info = dialog.FormSkinPreview->PreviewManager.SkinCommonInfo();
    EXPECT_NE(info.Description, "the editor's skin");
    EXPECT_GT(info.OptionsDat.ini().sections().size(), 1u);
    // The override is put back after the preview load and must be cleared at the end, so later
    // tests see none.
    ASSERT_TRUE(skin_format::optionsOverride().has_value()) << "the editor's text is given back";
    EXPECT_NE(skin_format::optionsOverride()->find("the editor's skin"), std::string::npos);
    skin_format::setOptionsOverride(std::nullopt);
}

TEST_F(SkinSelectTest, FolderWithoutSkinsEmptiesTheListAndDisablesOk) {
    TFormSkinSelect dialog("Missing", m_skins.path(), skin_format::stPacked);
    dialog.show();
    EXPECT_EQ(dialog.ListBoxSkins->count(), 2);
    // The folder is listed, but with no match for the wanted name OK stays disabled and no preview
    // shows.
    EXPECT_FALSE(dialog.BtnOK->isEnabled()) << "the wanted name is not listed";
    EXPECT_FALSE(dialog.FormSkinPreview->isVisible());

    dialog.ListBoxSkins->setCurrentRow(1);
    EXPECT_TRUE(dialog.BtnOK->isEnabled());
    // Editing the folder text relists at once. An empty folder clears the list, hides the preview
    // and turns its manager off.
    dialog.DirectoryEdit->setText(m_empty.path());
    EXPECT_EQ(dialog.ListBoxSkins->count(), 0);
    EXPECT_FALSE(dialog.BtnOK->isEnabled());
    EXPECT_FALSE(dialog.FormSkinPreview->isVisible());
    EXPECT_FALSE(dialog.FormSkinPreview->PreviewManager.Active());
    QTest::mouseClick(dialog.BtnOK, Qt::LeftButton);
    // Clicking the disabled OK leaves the dialog open.
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(SkinSelectTest, DoubleClickActsAsOkAndRemembersTheFolder) {
    TFormSkinSelect dialog("", m_skins.path(), skin_format::stPacked);
    dialog.open();
    QListWidgetItem* day = dialog.ListBoxSkins->item(0);
    ASSERT_NE(day, nullptr);
    dialog.ListBoxSkins->setCurrentItem(day);
    const QRect row = dialog.ListBoxSkins->visualItemRect(day);
    // As the system sends it: a press and release, then the double click.
    QTest::mouseClick(dialog.ListBoxSkins->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(dialog.ListBoxSkins->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosenName(), "Daylight");
    // Accepting remembers the folder in the user settings, under the IntSkinsPath key.
    EXPECT_EQ(dialog.folder(), m_skins.path());
    EXPECT_EQ(remembered(), m_skins.path());
}

TEST_F(SkinSelectTest, CancelRemembersNothing) {
    TFormSkinSelect dialog("Daylight", m_skins.path(), skin_format::stPacked);
    dialog.open();
    QTest::mouseClick(dialog.BtnCancel, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // After Cancel, the IntSkinsPath value is still empty in the fresh user settings.
    EXPECT_TRUE(remembered().isEmpty());
}

} // namespace
} // namespace skin_editor::settings::ui
