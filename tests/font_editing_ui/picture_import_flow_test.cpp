/*
 * Tests the main window's picture import: a PNG taken through the picture dialog, a cancelled
 * import, a damaged file, and the filters of the real open-file dialog. The fixture builds on the
 * shared window base and writes a 16 x 16 white logo with one black pixel at (3, 2). Import
 * dialogs are modal and run their own event loop, so whenModal starts a repeating timer before the
 * call; from inside that loop the timer finds the active modal widget and acts on it. openAndEdit
 * first gives the window an unsaved edit, so each test can show whether an import keeps or
 * replaces that state.
 */
#include "font-editor/editing/ui/main_window.h"
#include "tests/font_editing_ui/main_window_test_base.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

#include "../font_import/picture_support.h"
#include "font-editor/dialogs/picture_import_dialog.h"
#include "font-editor/editing/ui/grid_panel.h"

using namespace font_editor;
using dialogs::TfrmBmpImp;
using editing::TfrmMain;
namespace fs = std::filesystem;
using namespace picture_support;

namespace {

const QString kFont = editing::kSpecimenFont;

class PictureImportFlowTest : public editing::MainWindowTestBase {
protected:
    void SetUp() override {
        editing::MainWindowTestBase::SetUp();
        // The single ink pixel at (3, 2) is checked after import, along with the paper at (0, 0).
        Bitmap32 logo(16, 16, kWhite);
        logo.setPixel(3, 2, kBlack);
        logoPath = QString::fromStdString((m_dir / "logo.png").string());
        writeBytes(m_dir / "logo.png", png(logo));
    }

    // Runs `act` on each modal window that opens until it returns true (done).
    void whenModal(std::function<bool(QWidget*)> act) {
        // Parenting the timer to the window removes it with the window if act never finishes;
        // otherwise deleteLater removes it once act returns true.
        auto* timer = new QTimer(window.get());
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
            QWidget* modal = QApplication::activeModalWidget();
            // An active modal widget is only acted on once it is visible, so clicks reach a dialog
            // that is shown.
            if (modal && modal->isVisible() && act(modal))
                timer->deleteLater();
        });
        timer->start();
    }

    // Opens the fixture font and draws a dot: an unsaved edit.
    void openAndEdit() {
        ASSERT_TRUE(window->openFile(kFont));
        window->sbClick(button::NextGlyph);
        window->buttonByTag(button::Dot)->click();
        const auto& g = window->editor().geometry();
        // The centre of cell (0, 0).
        const QPoint cell(g.originX + g.cellSize / 2, g.originY + g.cellSize / 2);
        QTest::mousePress(window->pnMainImg, Qt::LeftButton, {}, cell);
        QTest::mouseRelease(window->pnMainImg, Qt::LeftButton, {}, cell);
        ASSERT_TRUE(window->editor().modified());
        ASSERT_TRUE(window->sbSave->isEnabled());
    }

    QString logoPath;
};

TEST_F(PictureImportFlowTest, CancelAfterEditingKeepsTheFontAndItsUnsavedState) {
    openAndEdit();
    const model::TGFXfont font = window->store().font;
    const auto glyphs = window->store().glyphs;
    const model::Canvas canvas = window->store().workCanvas;
    const QString title = window->windowTitle();

    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmBmpImp*>(modal);
        if (!dialog)
            return false;
        // The slider and Invert are changed before Cancel, to show that a cancelled dialog leaves
        // no trace in the window.
        dialog->TrackBar->setValue(10); // edits in the dialog change nothing outside it
        dialog->chInvert->click();
        QTest::mouseClick(dialog->sbCancel, Qt::LeftButton);
        return true;
    });
    EXPECT_FALSE(window->importPicture(logoPath));

    EXPECT_EQ(window->store().font, font);
    EXPECT_EQ(window->store().glyphs, glyphs);
    EXPECT_EQ(window->store().workCanvas, canvas);
    EXPECT_EQ(window->store().kind, model::FontKind::Header);
    EXPECT_TRUE(window->editor().modified());
    EXPECT_TRUE(window->editor().fileKnown());
    EXPECT_TRUE(window->sbSave->isEnabled());
    EXPECT_TRUE(window->sbRestore->isEnabled());
    // The font's path and title stay, so Save still writes the font rather than the picture.
    EXPECT_EQ(window->currentFilePath(), kFont) << "Save must still write the font, not the picture";
    EXPECT_EQ(window->windowTitle(), title);
}

TEST_F(PictureImportFlowTest, OkBuildsTheOneGlyphFont) {
    openAndEdit();
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmBmpImp*>(modal);
        if (dialog)
            QTest::mouseClick(dialog->sbOK, Qt::LeftButton);
        return dialog != nullptr;
    });
    ASSERT_TRUE(window->importPicture(logoPath));

    const model::FontStore& store = window->store();
    EXPECT_EQ(store.kind, model::FontKind::PictureGlyph);
    EXPECT_EQ(store.font.name, "logo");
    // The picture becomes a single glyph: first, last and current are all code 48, which lbHex
    // shows as 0x30.
    EXPECT_EQ(store.font.first, 48);
    EXPECT_EQ(store.font.last, 48);
    EXPECT_EQ(store.currentGlyph, 48);
    EXPECT_EQ(store.glyphs[48].width, 16);
    EXPECT_EQ(store.glyphs[48].yOffset, -15);
    EXPECT_TRUE(store.workCanvas.isInk(3, 2));
    EXPECT_FALSE(store.workCanvas.isInk(0, 0));
    EXPECT_EQ(window->windowTitle(), " Ferrow  logo");
    EXPECT_EQ(window->lbHex->text(), "0x30");
    // The path is the picture, but fileKnown is false, so Save stays disabled until a Save As.
    EXPECT_EQ(window->currentFilePath(), logoPath);
    EXPECT_FALSE(window->editor().modified());
    EXPECT_FALSE(window->editor().fileKnown());
    EXPECT_FALSE(window->sbSave->isEnabled());
    EXPECT_FALSE(window->sbRestore->isEnabled());
    EXPECT_TRUE(window->sbDot->isEnabled());
}

// Scripted answers, but the real open dialogs: this flow goes through them.
class RealOpenDialogs : public editing::ScriptedQuestions {
public:
    // Only the open question uses the real dialog, with the window as its parent; every other
    // question stays scripted.
    QString openPath(const QString& folder, const QString& filter) override {
        return editing::DialogQuestions(*parent, texts).openPath(folder, filter);
    }
    QWidget* parent = nullptr;
    model::LanguageTexts texts;
};

TEST_F(PictureImportFlowTest, Button33AsksForAPictureWithItsFilters) {
    auto questions = std::make_unique<RealOpenDialogs>();
    RealOpenDialogs* dialogs = questions.get();
    // The base window is replaced by one using these questions. The parent is set after
    // construction and before any open question can be asked.
    window = std::make_unique<TfrmMain>(m_dir / "Ferrow.ini", std::move(questions));
    dialogs->parent = window.get();
    window->show();

    QStringList filters;
    bool cancelled = false;
    // The first round records the file dialog's filters and rejects it; rejecting counts as
    // choosing no file.
    whenModal([&](QWidget* modal) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        if (!files)
            return false;
        filters = files->nameFilters();
        files->reject();
        cancelled = true;
        return true;
    });
    window->sbImpBmp->click();
    ASSERT_TRUE(cancelled);
    const QStringList expected = {
        "All (*.png;*.jpg;*.jpeg;*.bmp;*.ico;) (*.png *.jpg *.jpeg *.bmp *.ico)",
        "Portable Network Graphics (*.png)",
        "JPEG Image File (*.jpg)",
        "JPEG Image File (*.jpeg)",
        "Bitmaps (*.bmp)",
        "Icons (*.ico)",
    };
    EXPECT_EQ(filters, expected);
    // A fresh window that chose no file still holds no font.
    EXPECT_EQ(window->store().kind, model::FontKind::None) << "no file chosen: nothing happens";

    // Choosing a file opens the picture dialog; OK imports it.
    whenModal([this](QWidget* modal) {
        // The path is typed into the dialog's file name field and confirmed with Return. Returning
        // false keeps the timer running so that it can also press OK in the picture dialog that
        // follows.
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            // Typed as a user would: the dialog checks the file before it closes.
            auto* name = files->findChild<QLineEdit*>("fileNameEdit");
            // If the name field is not found, the dialog is rejected so the test cannot block; the
            // checks below then fail.
            if (!name) {
                files->reject();
                return true;
            }
            name->setText(logoPath);
            QTest::keyClick(name, Qt::Key_Return);
            return false;
        }
        auto* dialog = qobject_cast<TfrmBmpImp*>(modal);
        if (dialog)
            QTest::mouseClick(dialog->sbOK, Qt::LeftButton);
        return dialog != nullptr;
    });
    window->sbImpBmp->click();
    EXPECT_EQ(window->store().kind, model::FontKind::PictureGlyph);
    EXPECT_EQ(window->store().font.name, "logo");
}

TEST_F(PictureImportFlowTest, DamagedPictureShowsTheErrorAndOpensNoDialog) {
    openAndEdit();
    const fs::path broken = m_dir / "broken.ico";
    // A short .ico file that the import must fail to read.
    writeBytes(broken, std::string("\0\0\1\0\1\0", 6));
    int dialogs = 0;
    // Returning false keeps watching for the whole call; any picture dialog that does open is
    // counted and rejected.
    whenModal([&dialogs](QWidget* modal) {
        if (auto* dialog = qobject_cast<TfrmBmpImp*>(modal)) {
            ++dialogs;
            dialog->reject();
        }
        return false;
    });
    EXPECT_FALSE(window->importPicture(QString::fromStdString(broken.string())));
    EXPECT_EQ(dialogs, 0);
    // The error text must name the damaged file, while the edited font, its kind and its path stay
    // as they were.
    EXPECT_TRUE(window->lastErrorText().contains(QString::fromStdString(broken.string())))
        << window->lastErrorText().toStdString();
    EXPECT_EQ(window->store().kind, model::FontKind::Header);
    EXPECT_TRUE(window->editor().modified());
    EXPECT_EQ(window->currentFilePath(), kFont);
}

} // namespace
