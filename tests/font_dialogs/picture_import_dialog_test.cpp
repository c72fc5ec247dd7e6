/*
 * Tests TfrmBmpImp, the picture import dialog, using pictures that picture_support encodes as PNG,
 * BMP or ICO and writes to a temporary directory per process. loadPicture returns an empty string
 * on success or an error naming the path, and it sets the title, the scroll bars and the centred
 * views. Every control change (scroll, threshold, invert, grey weighting) re-thresholds the
 * visible part of the picture into iFront, and picture() exposes the state that later builds the
 * font. Captions come from data/Language.lng, loaded into the dialog context.
 */
#include "font-editor/dialogs/picture_import_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

#include "../font_import/picture_support.h"
#include "font-editor/model/font_store.h"
#include "font-editor/model/language_texts.h"

namespace font_editor::dialogs {
namespace {

namespace fs = std::filesystem;
using namespace picture_support;

class PictureImportDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs in separate directories, and removing first clears
        // anything a crashed run left behind.
        m_dir = fs::temp_directory_path() / ("picture_import_dialog_test_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_texts = model::LanguageTexts::load(fs::path(SOURCE_DIR) / "data" / "Language.lng");
        // The context only points at the texts, so m_texts must outlive every dialog built from
        // this context.
        m_context.texts = &m_texts;
        dialog = std::make_unique<TfrmBmpImp>(m_context);
    }
    void TearDown() override {
        // The dialog is destroyed before its picture files are deleted.
        dialog.reset();
        fs::remove_all(m_dir);
    }

    QString picture(const std::string& name, const std::string& bytes) {
        // Writes the encoded bytes under the given name and returns the full path in the form
        // loadPicture takes.
        writeBytes(m_dir / name, bytes);
        return QString::fromStdString((m_dir / name).string());
    }
    // Reads back the thresholded view as an image so single pixels can be checked as black or
    // white.
    QImage front() const { return dialog->iFront->pixmap().toImage(); }

    fs::path m_dir;
    model::LanguageTexts m_texts;
    DialogContext m_context;
    std::unique_ptr<TfrmBmpImp> dialog;
};

TEST_F(PictureImportDialogTest, NamedControlsCaptionsAndStartValues) {
    ASSERT_EQ(dialog->loadPicture(picture("logo.png", png(Bitmap32(20, 10, kWhite)))), "");
    EXPECT_EQ(dialog->objectName(), "frmBmpImp");
    // The title ends with the file name alone, not the full path.
    EXPECT_EQ(dialog->windowTitle(), "Import picture: logo.png");
    // Each named control must be findable by object name.
    for (const char* name : {"inputView", "iFront", "sbH", "sbV", "TrackBar", "lbLevel", "TrackBarR", "TrackBarG",
                             "TrackBarB", "lbRed", "lbGreen", "lbBlue", "GroupBox", "rbSrV", "rbUs", "rbRS", "rbReg",
                             "chInvert", "sbOK", "sbCancel"})
        EXPECT_NE(dialog->findChild<QWidget*>(name), nullptr) << name;

    EXPECT_EQ(dialog->lbLevel->text(), "Threshold");
    EXPECT_EQ(dialog->lbRed->text(), "Red");
    EXPECT_EQ(dialog->GroupBox->title(), "Grey weighting");
    EXPECT_EQ(dialog->rbSrV->text(), "Luma (BT.601)");
    EXPECT_EQ(dialog->rbReg->text(), "Custom");
    EXPECT_EQ(dialog->chInvert->text(), "Invert");
    EXPECT_EQ(dialog->sbOK->text(), "OK");
    EXPECT_EQ(dialog->sbCancel->text(), "Cancel");

    EXPECT_EQ(dialog->TrackBar->minimum(), 0);
    EXPECT_EQ(dialog->TrackBar->maximum(), 255);
    EXPECT_EQ(dialog->TrackBar->value(), 127);
    EXPECT_EQ(dialog->sbH->pageStep(), 10);
    EXPECT_EQ(dialog->sbV->pageStep(), 10);
    EXPECT_TRUE(dialog->rbSrV->isChecked());
    EXPECT_FALSE(dialog->chInvert->isChecked());
    // The luma start weights, 76, 150 and 29, are the BT.601 coefficients 0.299, 0.587 and 0.114
    // scaled to 255 and rounded. Their sliders stay disabled until Custom is chosen.
    EXPECT_EQ(dialog->TrackBarR->value(), 76);
    EXPECT_EQ(dialog->TrackBarG->value(), 150);
    EXPECT_EQ(dialog->TrackBarB->value(), 29);
    for (QSlider* colour : {dialog->TrackBarR, dialog->TrackBarG, dialog->TrackBarB})
        EXPECT_FALSE(colour->isEnabled());
}

TEST_F(PictureImportDialogTest, ScrollBarsAndCentredViewsFollowThePictureSize) {
    struct Case {
        const char* name;
        int width, height;
        bool horizontal, vertical;
        int horizontalMax, verticalMax;
        QRect input, front;
    };
    // The view area is 100 by 100. A bigger side enables its scroll bar with maximum size minus
    // 100 (300 gives 200, 130 gives 30). A smaller side is centred: the 16-pixel icon sits at 8 +
    // (100 - 16) / 2 = 50. The front view sits 121 pixels to the right of the input view.
    const Case cases[] = {
        {"icon.ico", 16, 16, false, false, 0, 0, QRect(50, 54, 16, 16), QRect(171, 54, 16, 16)},
        {"wide.png", 300, 50, true, false, 200, 0, QRect(8, 37, 100, 50), QRect(129, 37, 100, 50)},
        {"tall.bmp", 51, 130, false, true, 0, 30, QRect(32, 12, 51, 100), QRect(153, 12, 51, 100)},
        {"square.png", 100, 100, false, false, 0, 0, QRect(8, 12, 100, 100), QRect(129, 12, 100, 100)},
    };
    for (const Case& c : cases) {
        const Bitmap32 image(c.width, c.height, kWhite);
        const std::string name = c.name;
        const std::string bytes = name.ends_with(".ico") ? ico32(image) : name.ends_with(".bmp") ? bmp32(image)
                                                                                                 : png(image);
        TfrmBmpImp fresh(m_context);
        ASSERT_EQ(fresh.loadPicture(picture(c.name, bytes)), "") << c.name;
        EXPECT_EQ(fresh.sbH->isEnabled(), c.horizontal) << c.name;
        EXPECT_EQ(fresh.sbV->isEnabled(), c.vertical) << c.name;
        if (c.horizontal) {
            EXPECT_EQ(fresh.sbH->maximum(), c.horizontalMax) << c.name;
        }
        if (c.vertical) {
            EXPECT_EQ(fresh.sbV->maximum(), c.verticalMax) << c.name;
        }
        EXPECT_EQ(fresh.sbH->value(), 0);
        EXPECT_EQ(fresh.inputView->geometry(), c.input) << c.name;
        EXPECT_EQ(fresh.iFront->geometry(), c.front) << c.name;
        // The front pixmap has the same size as the shown part of the picture, so a picture wider
        // than 100 is cut to the 100-pixel window.
        EXPECT_EQ(fresh.iFront->pixmap().size(), c.front.size()) << c.name;
    }
}

TEST_F(PictureImportDialogTest, EveryChangeRerunsTheThresholding) {
    Bitmap32 wide(300, 50, kWhite);
    for (int y = 0; y < 50; ++y)
        wide.setPixel(299, y, rgb(120, 120, 120));
    ASSERT_EQ(dialog->loadPicture(picture("wide.png", png(wide))), "");
    EXPECT_EQ(front().pixelColor(99, 0), QColor(Qt::white));

    dialog->sbH->setValue(200); // the rightmost 100 columns
    EXPECT_EQ(dialog->picture().windowX(), 200);
    EXPECT_EQ(dialog->inputView->pixmap().toImage().pixelColor(99, 0), QColor(120, 120, 120));
    // 120 is below the start threshold of 127, so the grey column turns black.
    EXPECT_EQ(front().pixelColor(99, 0), QColor(Qt::black)); // 120 < 127

    // A pixel equal to the threshold counts as light, so 120 against 120 gives white and 121 turns
    // it black again.
    dialog->TrackBar->setValue(120); // equal: light
    EXPECT_EQ(front().pixelColor(99, 0), QColor(Qt::white));
    dialog->TrackBar->setValue(121);
    EXPECT_EQ(front().pixelColor(99, 0), QColor(Qt::black));
    dialog->chInvert->click();
    EXPECT_EQ(front().pixelColor(99, 0), QColor(Qt::white));
    // Inverting swaps both ways: the grey column turns white and the white background black.
    EXPECT_EQ(front().pixelColor(0, 0), QColor(Qt::black));

    // Custom weights from the sliders; the other modes disable them and set them anew.
    dialog->rbReg->click();
    for (QSlider* colour : {dialog->TrackBarR, dialog->TrackBarG, dialog->TrackBarB})
        EXPECT_TRUE(colour->isEnabled());
    dialog->TrackBarR->setValue(0);
    dialog->TrackBarG->setValue(0);
    // The custom weights are the sliders divided by their sum. Red 0, green 0 and blue 29 give 29
    // / 29 = 1 for blue and 0 for the others.
    EXPECT_EQ(dialog->picture().weights(), (import::Weights{0.0, 0.0, 1.0}));
    // Choosing another mode disables the sliders and sets them to that mode's own coefficients.
    dialog->rbRS->click();
    EXPECT_FALSE(dialog->TrackBarR->isEnabled());
    EXPECT_EQ(dialog->TrackBarR->value(), 54);
    EXPECT_EQ(dialog->TrackBarG->value(), 183);
    EXPECT_EQ(dialog->TrackBarB->value(), 18);
}

TEST_F(PictureImportDialogTest, OkAcceptsAndTheResultBuildsTheGlyph) {
    Bitmap32 icon(16, 16, kWhite);
    // One black pixel off the diagonal, so reading it back at (3, 2) but not (2, 3) shows the
    // glyph is not transposed.
    icon.setPixel(3, 2, kBlack);
    ASSERT_EQ(dialog->loadPicture(picture("app.ico", ico32(icon))), "");
    dialog->show();
    QTest::mouseClick(dialog->sbOK, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    auto store = std::make_unique<model::FontStore>();
    dialog->picture().buildFont(*store);
    // buildFont names the font after the file name without its extension and puts the glyph at
    // code 48 with the picture's 16-pixel width.
    EXPECT_EQ(store->font.name, "app");
    EXPECT_EQ(store->glyph(48).width, 16);
    model::Canvas canvas;
    store->unpackInto(48, canvas);
    EXPECT_TRUE(canvas.isInk(3, 2));
    EXPECT_FALSE(canvas.isInk(2, 3));

    // A second dialog on the same file shows Cancel rejecting where OK accepted.
    TfrmBmpImp other(m_context);
    ASSERT_EQ(other.loadPicture(picture("app.ico", ico32(icon))), "");
    other.show();
    QTest::mouseClick(other.sbCancel, Qt::LeftButton);
    EXPECT_EQ(other.result(), QDialog::Rejected);
}

TEST_F(PictureImportDialogTest, DamagedPictureGivesAnErrorNamingTheFile) {
    // The PNG signature followed by junk makes a file that is recognised as PNG but cannot be
    // decoded.
    const QString path = picture("broken.png", "\x89PNG\r\n\x1a\nbroken");
    const QString error = dialog->loadPicture(path);
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_FALSE(dialog->picture().loaded());
}

} // namespace
} // namespace font_editor::dialogs
