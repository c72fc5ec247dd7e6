// The main window's installed-font and font-file imports, through their modal dialogs.

#include "font-editor/editing/ui/main_window.h"
#include "tests/font_editing_ui/main_window_test_base.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

#include "font-editor/dialogs/font_file_dialog.h"
#include "font-editor/dialogs/installed_font_dialog.h"

using namespace font_editor;
using editing::TfrmMain;
namespace fs = std::filesystem;

namespace {

const QString kFont = editing::kSpecimenFont;
// A system font file. The fixture stops before any window is built if it is absent.
const QString kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontImportFlowTest : public editing::MainWindowTestBase {
protected:
    // The font's presence is checked before the base SetUp, so a missing package fails with a
    // setup hint instead of a dialog with no entry.
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kDejaVuSans.toStdString()))
            << "fonts-dejavu-core: run scripts/setup.sh";
        editing::MainWindowTestBase::SetUp();
    }

    // Acts on the modal dialog once it is up, the way a user would.
    template <class Dialog> void whenShown(std::function<void(Dialog&)> act) {
        // The action is queued on the event loop. It must be queued before the import call, which
        // only returns after the modal dialog ends; the dialog's own loop then runs the action.
        QTimer::singleShot(0, [act] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            // A failed ASSERT here only leaves the lambda, so the dialog would stay open.
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
    }

};

TEST_F(FontImportFlowTest, InstalledFontReplacesTheFontAndItsHistory) {
    ASSERT_TRUE(window->openFile(kFont));
    // One undo step exists first, so the import can be shown to drop the history.
    window->buttonByTag(button::Invert)->click(); // inverting the glyph gives an undo step
    ASSERT_TRUE(window->editor().canRestore());
    whenShown<dialogs::TfrmFontImpW>([](dialogs::TfrmFontImpW& d) {
        d.FontListBox->setCurrentItem(
            d.FontListBox->findItems("DejaVu Sans", Qt::MatchExactly).value(0));
        d.edN->setText("Sans8");
        d.sbOK->click();
    });
    ASSERT_TRUE(window->importInstalledFont());
    EXPECT_EQ(window->store().kind, model::FontKind::Header);
    EXPECT_EQ(window->windowTitle(), " Ferrow  Sans8");
    EXPECT_EQ(window->store().font.first, 32);
    EXPECT_EQ(window->store().font.last, 255);
    EXPECT_EQ(window->store().currentGlyph, 32);
    // An imported font starts with no history and no file to save to, yet editing tools are on.
    EXPECT_FALSE(window->editor().canRestore());
    EXPECT_FALSE(window->sbRestore->isEnabled());
    EXPECT_FALSE(window->editor().fileKnown());
    EXPECT_FALSE(window->sbSave->isEnabled());
    EXPECT_TRUE(window->sbDot->isEnabled());

    // Cancel makes the import return false and leaves the font just imported, still named Sans8.
    whenShown<dialogs::TfrmFontImpW>([](dialogs::TfrmFontImpW& d) { d.sbCancel->click(); });
    EXPECT_FALSE(window->importInstalledFont());
    EXPECT_EQ(window->store().font.name, "Sans8");
}

TEST_F(FontImportFlowTest, FontFileBecomesTheCurrentFileOnlyOnOk) {
    ASSERT_TRUE(window->openFile(kFont));
    whenShown<dialogs::TfrmFontImpF>([](dialogs::TfrmFontImpF& d) {
        EXPECT_EQ(d.edN->text(), "DejaVu Sans"); // the file's own name
        d.sbCancel->click();
    });
    // A cancelled file import keeps the current file, but the font file's folder is still stored
    // as the last open directory.
    EXPECT_FALSE(window->importFontFile(kDejaVuSans));
    EXPECT_EQ(window->currentFilePath(), kFont);
    EXPECT_TRUE(window->editor().fileKnown());
    EXPECT_EQ(window->settings().lastDirOpen, "/usr/share/fonts/truetype/dejavu/");

    whenShown<dialogs::TfrmFontImpF>([](dialogs::TfrmFontImpF& d) {
        d.edN->setText("DejaVu12");
        d.cbSize->setEditText("12");
        d.sbOK->click();
    });
    ASSERT_TRUE(window->importFontFile(kDejaVuSans));
    EXPECT_EQ(window->windowTitle(), " Ferrow  DejaVu12");
    // On OK the font file becomes the current path, while the file stays unknown for saving.
    EXPECT_EQ(window->currentFilePath(), kDejaVuSans);
    // Save must go through Save As: the font file itself is never written.
    EXPECT_FALSE(window->editor().fileKnown());
    EXPECT_FALSE(window->sbSave->isEnabled());
    EXPECT_EQ(window->store().kind, model::FontKind::Header);
    EXPECT_EQ(window->session().settings.size, 12);
}

} // namespace
