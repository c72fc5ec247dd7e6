/*
 * Drives the Qt region dialogs: TFormSelectImage for picking a rectangle, SelectImageRect and
 * ChooseImage that open it, and EditGlowList with TFormGlowing. Each test builds a temporary skin
 * folder with pictures and an ImageChooserContext whose callbacks take the place of message boxes
 * and the file dialog. These callbacks count changes, collect errors, questions and filters, and
 * return a preset answer or picked file. runSelector and runGlowList take the place of running a
 * dialog: they click its buttons and return its result, so the caller sees an accepted or
 * cancelled dialog. Settings are read back from an ini file in the same folder.
 */
#include "skin-editor/regions/ui/glow_dialog.h"
#include "skin-editor/regions/ui/image_chooser.h"
#include "skin-editor/regions/ui/select_image_dialog.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include "skin-editor/settings/tessarine_settings.h"

namespace skin_editor::regions::ui {
namespace {
namespace fs = std::filesystem;
using skin_format::TkvImgType;

// Builds a mouse event at a viewport point and delivers it at once with sendEvent. Move events
// carry no changing button but keep the held buttons.
void mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

// A skin folder with a 64 x 48 master, an opaque PNG and a PNG with one translucent pixel.
class RegionDialogs : public ::testing::Test {
protected:
    // Files are stored in mixed case while the context names the master in upper case, so every
    // lookup must ignore case.
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("tessarine-region-ui-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "Skin");
        skin_format::Bitmap32 master(64, 48, 0xFF336699u);
        ASSERT_EQ(skin_format::writeBmp24File(m_dir / "Skin" / "Master.bmp", master), "");
        ASSERT_EQ(skin_format::writePngFile(m_dir / "Skin" / "Pic.png", skin_format::Bitmap32(10, 6, 0xFF00FF00u)), "");
        skin_format::Bitmap32 glow(4, 3, 0xFFFFFFFFu);
        glow.setPixel(1, 1, 0x40FFFFFFu);
        ASSERT_EQ(skin_format::writePngFile(m_dir / "Skin" / "Glow.png", glow), "");
        m_context.skinDir = m_dir / "Skin";
        m_context.masterImageName = "MASTER.BMP";
        // Settings go to an ini file inside the test folder, which TearDown removes with
        // everything else.
        m_context.settingsFile = m_dir / "Tessarine.ini";
        m_context.document = &m_doc;
        // The callbacks count document changes, collect error texts and record each question,
        // answering with m_answer, which starts as No.
        m_context.markChanged = [this] { ++m_changed; };
        m_context.showError = [this](const QString& e) { m_errors << e; };
        m_context.askYesNo = [this](const QString& q) {
            m_questions << q;
            return m_answer;
        };
        // The file-dialog callback records the filter and requires the start folder to be the skin
        // folder. It returns m_picked, where an empty optional means cancelled.
        m_context.openPicture = [this](const QString& filter, const fs::path& start) -> std::optional<fs::path> {
            m_filters << filter;
            EXPECT_EQ(start, m_dir / "Skin");
            return m_picked;
        };
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Loads the master through the same loader the dialogs use; the load must succeed for the
    // dereference.
    RegionPicture master() const { return *loadRegionPicture(m_dir / "Skin", "", "MASTER.BMP").picture; }
    settings::SettingsFile settingsFile() const { return settings::SettingsFile(m_dir / "Tessarine.ini"); }

    fs::path m_dir;
    // The document starts with one section, and the glow tests compare its whole text.
    skin_format::SkinDocument m_doc =
        skin_format::SkinDocument::fromText("[BUTTON]\nCOLOR=1\n", common::NameMatch::Exact);
    ImageChooserContext m_context;
    int m_changed = 0;
    QStringList m_errors, m_questions, m_filters;
    bool m_answer = false;
    std::optional<fs::path> m_picked;
};

TEST_F(RegionDialogs, DrawingAndTypingMoveTheEdgesAndTheValue) {
    // With an empty value the form opens at zoom 4 with no scroll.
    TFormSelectImage form(nullptr, master(), TkvImgType::itisaBorder, {});
    form.fillFromValue("", 0);
    form.show();
    ASSERT_EQ(form.FactScale(), 4);
    QWidget* view = form.ImageView->viewport();
    ASSERT_EQ(form.selection().XOffs(), 0) << "the 256 x 192 zoomed master fits the view";

    // Press and release at (9, 9) select cell (2, 2) at zoom 4. The edits then show left 2 and
    // bottom 3 (bottom excluded) and a width of 1.
    mouse(view, QEvent::MouseButtonPress, {9, 9}, Qt::LeftButton);
    mouse(view, QEvent::MouseButtonRelease, {9, 9}, Qt::NoButton);
    EXPECT_EQ(form.EditLeft->value(), 2);
    EXPECT_EQ(form.EditBottom->value(), 3);
    EXPECT_EQ(form.LabelW->text(), "W: 1");

    // The drag runs from cell (10, 4) up and to the left to cell (3, 8), and the selection covers
    // both.
    mouse(view, QEvent::MouseButtonPress, {10 * 4 + 2, 4 * 4 + 1}, Qt::LeftButton);
    mouse(view, QEvent::MouseMove, {3 * 4, 8 * 4 + 3}, Qt::LeftButton);
    mouse(view, QEvent::MouseButtonRelease, {3 * 4, 8 * 4 + 3}, Qt::NoButton);
    EXPECT_EQ(form.EditLeft->value(), 3);
    EXPECT_EQ(form.EditTop->value(), 4);
    EXPECT_EQ(form.EditRight->value(), 11);
    EXPECT_EQ(form.EditBottom->value(), 9);

    // Typing into an edge edit moves the rectangle and updates the width label at once.
    form.EditRight->setValue(33);
    EXPECT_EQ(form.selection().maskRect(), (MaskRect{3, 4, 33, 9}));
    EXPECT_EQ(form.LabelW->text(), "W: 30");
    form.SpinStates->setValue(3);
    // The preview shows the three states side by side, of one size.
    EXPECT_EQ(form.PanelPreview->stateRect(0).size(), form.PanelPreview->stateRect(2).size());
    EXPECT_LT(form.PanelPreview->stateRect(0).right(), form.PanelPreview->stateRect(1).left());
    // There is no fourth state, so its rectangle is empty.
    EXPECT_TRUE(form.PanelPreview->stateRect(3).isEmpty());
    form.CheckAllEdges->setChecked(true);
    // With all edges on, the typed 30 is cut down and every width, the bottom one included, takes
    // the same value.
    form.SpinBorderLeft->setValue(30);
    EXPECT_EQ(form.SpinBorderBottom->value(), 4) << "w1 = 9 gives 4, which h1 = 4 keeps";
    // value("") builds the property value with no file name.
    EXPECT_EQ(form.value("").value_or(""), "&0003000400330009000400040004000430000000000");

    // Guides show while a border-width editor has the focus.
    form.activateWindow();
    // The form must be active for the focus to move, and processEvents lets the focus change reach
    // the view.
    form.SpinBorderTop->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(form.ImageView->guidesVisible());
    form.EditTop->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(form.ImageView->guidesVisible());
}

TEST_F(RegionDialogs, ViewPaintsThePictureTheFrameAndTheGuides) {
    TFormSelectImage form(nullptr, master(), TkvImgType::itisaBorder, {});
    form.fillFromValue("&0002000200120012000200020002000210000000000", 0);
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    // Grabs the viewport on each call and drops the alpha byte, so colours compare as 0xRRGGBB.
    auto pixel = [&](int x, int y) { return form.ImageView->viewport()->grab().toImage().pixel(x, y) & 0xFFFFFFu; };
    // Zoom 4, no scroll: image pixel (5, 5) and the area beside the 64 x 48 picture.
    EXPECT_EQ(pixel(5 * 4 + 1, 5 * 4 + 1), 0x336699u);
    // Past x = 256 the zoomed picture ends, and the palette's Dark colour fills the view.
    EXPECT_EQ(pixel(64 * 4 + 5, 10), form.palette().color(QPalette::Dark).rgb() & 0xFFFFFFu);
    // The frame's ring runs just inside the selected cells.
    const QRgb ring = pixel(2 * 4, 6 * 4);
    // Either black or white is accepted for the ring pixel.
    EXPECT_TRUE(ring == 0u || ring == 0xFFFFFFu) << std::hex << ring;
    // One pixel further in, the picture shows through.
    EXPECT_EQ(pixel(2 * 4 + 1, 6 * 4), 0x336699u);
    // A focused border-width editor brings the blue guides: the left one at x = (2 + 2) * 4.
    EXPECT_EQ(pixel(4 * 4, 8 * 4 + 1), 0x336699u);
    form.SpinBorderLeft->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(pixel(4 * 4, 8 * 4 + 1), 0x0000FFu);
}

TEST_F(RegionDialogs, OptionsFollowTheImageKind) {
    // A texture hides the general options and the border group. It shows the texture group with 14
    // filling types and the mask check.
    TFormSelectImage texture(nullptr, master(), TkvImgType::itisaTexture, {});
    texture.fillFromValue("&0001000200110012000000000000000011110000000", 0);
    texture.show();
    EXPECT_FALSE(texture.GroupOptions->isVisible());
    EXPECT_TRUE(texture.GroupTexture->isVisible());
    EXPECT_FALSE(texture.GroupBorders->isVisible());
    EXPECT_EQ(texture.ComboFillingType->currentText(), "discrete tiled");
    EXPECT_EQ(texture.ComboFillingType->count(), 14);
    EXPECT_TRUE(texture.CheckUseMask->isVisible());
    EXPECT_TRUE(texture.CheckUseMask->isChecked());
    // Index 1 is not discrete tiling, so the mask check is cleared and disabled, and the value
    // changes with it.
    texture.ComboFillingType->setCurrentIndex(1);
    EXPECT_FALSE(texture.CheckUseMask->isEnabled());
    EXPECT_FALSE(texture.CheckUseMask->isChecked());
    EXPECT_EQ(texture.value("").value_or(""), "&0001000200110012000000000000000010101000000");

    // A PNG glyph has no option groups and no mask check, even before any value is read.
    TFormSelectImage glyph(nullptr, master(), TkvImgType::itisaPngGlyph, {});
    glyph.show();
    EXPECT_FALSE(glyph.GroupOptions->isVisible());
    EXPECT_FALSE(glyph.CheckUseMask->isVisible());
}

TEST_F(RegionDialogs, SelectImageRectReturnsTheValueOrEscAndKeepsTheSettings) {
    // The stored zoom of 2 must be used when the form opens.
    ASSERT_EQ(settingsFile().writeInteger("Selection", "Scale", 2), "");
    // This callback drags from cell (2, 3) to cell (4, 4) at zoom 2, zooms in to 3, resizes the
    // form and clicks OK. SelectImageRect must then save the zoom, the width and the window state.
    m_context.runSelector = [](TFormSelectImage& form) {
        form.show();
        EXPECT_EQ(form.windowTitle(), "Image selection for the <BUTTON:BORDERSMASK> property");
        EXPECT_EQ(form.FactScale(), 2);
        mouse(form.ImageView->viewport(), QEvent::MouseButtonPress, {4, 6}, Qt::LeftButton);
        mouse(form.ImageView->viewport(), QEvent::MouseMove, {9, 9}, Qt::LeftButton);
        form.BtnZoomIn->click();
        form.resize(700, 500);
        QTest::mouseClick(form.BtnOk, Qt::LeftButton);
        return form.result();
    };
    // The N/A value is replaced by the selected rectangle, and the document is marked changed
    // once.
    EXPECT_EQ(SelectImageRect(nullptr, m_context, "N/A", "BUTTON:BORDERSMASK", TkvImgType::itisaBorder, "", false, 3),
              "&0002000300050005000000000000000030000000000");
    EXPECT_EQ(m_changed, 1);
    EXPECT_EQ(settingsFile().readInteger("Selection", "Scale", 0), 3);
    EXPECT_EQ(settingsFile().readInteger("Options", "SelFormWidth", 0), 700);
    EXPECT_EQ(settingsFile().readInteger("Options", "SelWindowState", -1), 0);

    // The second callback cancels, and the saved width of 700 comes back when the form opens.
    m_context.runSelector = [](TFormSelectImage& form) {
        form.show();
        EXPECT_EQ(form.width(), 700) << "the bounds come back";
        form.BtnCancel->click();
        return form.result();
    };
    const std::string old = "&0000000000040004000000000000000010000000000";
    // Cancelling on the master returns the old value unchanged, while cancelling with the file
    // PIC.PNG given returns ESC. Neither counts as a change, and no error is shown.
    EXPECT_EQ(SelectImageRect(nullptr, m_context, old, "S:K", TkvImgType::itisaBorder, "", false, 0), old);
    EXPECT_EQ(SelectImageRect(nullptr, m_context, old, "S:K", TkvImgType::itisaBorder, "PIC.PNG", true, 0), "ESC");
    EXPECT_EQ(m_changed, 1);
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(RegionDialogs, PngValueSelectsTheWholePictureWhateverTheMouseDoes) {
    // The edge edits are disabled and the drag is ignored, so OK accepts the whole 4 x 3 picture.
    m_context.runSelector = [](TFormSelectImage& form) {
        form.show();
        EXPECT_FALSE(form.EditLeft->isEnabled());
        mouse(form.ImageView->viewport(), QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton);
        mouse(form.ImageView->viewport(), QEvent::MouseMove, {5, 5}, Qt::LeftButton);
        form.BtnOk->click();
        return form.result();
    };
    // Called for the GLOW0 key of BUTTON, with an image count of 1.
    const auto result = ChooseImage(nullptr, m_context, "&0001000100020002000000000000000010300000000GLOW.PNG",
                                    "BUTTON", "GLOW0", 1, TkvImgType::itisaGlow);
    // The translucent pixel makes it an own-alpha image.
    EXPECT_EQ(result.value_or(""), "&0000000000040003000000000000000010316000000GLOW.PNG");
}

TEST_F(RegionDialogs, ChooseImageRoutesThroughTheQuestionAndTheFileDialog) {
    // runs counts how often the selector opens, and accept decides whether it clicks OK or Cancel.
    int runs = 0;
    bool accept = true;
    m_context.runSelector = [&](TFormSelectImage& form) {
        ++runs;
        form.show();
        if (accept)
            form.BtnOk->click();
        else
            form.BtnCancel->click();
        return form.result();
    };

    // "No" to the master image: the file dialog, cancelled.
    EXPECT_EQ(ChooseImage(nullptr, m_context, "", "BUTTON", "BORDERSMASK", 0, TkvImgType::itisaBorder), std::nullopt);
    EXPECT_EQ(m_questions, QStringList{"Do you want to select an image from main image?"});
    // The filter reaches the dialog in Qt's "description (patterns)" form.
    EXPECT_EQ(m_filters, QStringList{"Images (*.bmp, *.png) (*.bmp *.png)"});
    EXPECT_EQ(runs, 0);

    // A picture picked anywhere is taken by its name from the skin folder, in upper case.
    m_picked = fs::path("/somewhere/else/pic.png");
    // The file on disk is Pic.png, so the lookup in the skin folder ignores case.
    EXPECT_EQ(ChooseImage(nullptr, m_context, "N/A", "BUTTON", "BORDERSMASK", 0, TkvImgType::itisaBorder).value_or(""),
              "&0000000000100006000000000000000010000000000PIC.PNG");
    accept = false;
    // Cancelling the selector on that file gives ESC.
    EXPECT_EQ(ChooseImage(nullptr, m_context, "N/A", "BUTTON", "BORDERSMASK", 0, TkvImgType::itisaBorder), "ESC");

    // Not in the skin folder: reported, nothing chosen.
    m_picked = fs::path("/somewhere/else/missing.png");
    // The error ends in the upper-case name, and the empty value comes back as N/A.
    EXPECT_EQ(ChooseImage(nullptr, m_context, "", "BUTTON", "BORDERSMASK", 0, TkvImgType::itisaBorder), "N/A");
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors[0].endsWith("MISSING.PNG file doesn`t found")) << m_errors[0].toStdString();

    // "Yes", or the one-bitmap option, selects on the master without a file dialog.
    m_answer = true;
    m_filters.clear();
    // The answer is now Yes but the selector still cancels, so the N/A value is kept.
    EXPECT_EQ(ChooseImage(nullptr, m_context, "N/A", "BUTTON", "BORDERSMASK", 0, TkvImgType::itisaBorder), "N/A");
    m_context.useOneBitmapOnly = true;
    m_questions.clear();
    accept = true;
    runs = 0;
    // With the one-bitmap option, no question and no file dialog appear, and the selector runs
    // once on the master.
    EXPECT_EQ(ChooseImage(nullptr, m_context, "", "BUTTON", "BORDERSMASK", 2, TkvImgType::itisaBorder).value_or(""),
              "&0000000000000000000000000000000020000000000");
    EXPECT_TRUE(m_questions.isEmpty());
    EXPECT_TRUE(m_filters.isEmpty());
    EXPECT_EQ(runs, 1);

    // Glows are PNG files only.
    m_picked.reset();
    // With no picked file, the glow choice is cancelled.
    EXPECT_EQ(ChooseImage(nullptr, m_context, "", "BUTTON", "GLOW", 0, TkvImgType::itisaGlow), std::nullopt);
    EXPECT_EQ(m_filters.last(), "PNG Images (*.png) (*.png)");

    // A value naming a file outside the skin folder is refused.
    m_errors.clear();
    // This value names a file two folders up; ChooseImage returns it untouched and reports one
    // error.
    const std::string escaping = "&0000000000010001000000000000000010000000000../../Master.bmp";
    EXPECT_EQ(ChooseImage(nullptr, m_context, escaping, "BUTTON", "BORDERSMASK", 0, TkvImgType::itisaBorder),
              escaping);
    EXPECT_EQ(m_errors.size(), 1);
}

TEST_F(RegionDialogs, GlowListAddsThroughTheChooserAndWritesScaledKeys) {
    // The file dialog always picks Glow.png, and the selector accepts it whole.
    m_picked = m_dir / "Skin" / "Glow.png";
    m_context.runSelector = [](TFormSelectImage& form) {
        form.show();
        form.BtnOk->click();
        return form.result();
    };
    m_context.runGlowList = [this](TFormGlowing& form) {
        form.show();
        // The glow form starts with an empty list, Edit disabled and a margin of 1.
        EXPECT_EQ(form.windowTitle(), "FormGlowing");
        EXPECT_FALSE(form.BtnEdit->isEnabled());
        EXPECT_EQ(form.SpinMargin->value(), 1);
        form.BtnAdd->click();
        EXPECT_EQ(form.ListBoxGlow->count(), 1);
        EXPECT_TRUE(form.BtnEdit->isEnabled());
        EXPECT_FALSE(form.PanelPreview->image().isNull()) << "the added image is previewed";
        m_picked.reset(); // a cancelled file dialog adds nothing
        form.BtnAdd->click();
        EXPECT_EQ(form.ListBoxGlow->count(), 1);
        form.SpinMargin->setValue(3);
        form.BtnOK->click();
        return form.result();
    };
    // EditGlowList returns the number of images written, and each key carries the *150 suffix
    // after its index or MARGIN.
    EXPECT_EQ(EditGlowList(nullptr, m_context, "BUTTON", "GLOW*150", TkvImgType::itisaGlow), 1);
    EXPECT_EQ(m_doc.toText(), "[BUTTON]\nCOLOR=1\nGLOW*150=1\n"
                              "GLOW0*150=&0000000000040003000000000000000010316000000GLOW.PNG\nGLOWMARGIN*150=3\n");

    // Removing the image and cancelling changes nothing; confirming writes an empty list.
    const std::string before = m_doc.toText();
    // Removing the only image disables Edit, and Escape cancels, so nothing is written and nullopt
    // comes back.
    m_context.runGlowList = [](TFormGlowing& form) {
        form.show();
        form.ListBoxGlow->setCurrentRow(0);
        form.BtnRemove->click();
        EXPECT_EQ(form.ListBoxGlow->count(), 0);
        EXPECT_FALSE(form.BtnEdit->isEnabled());
        QTest::keyClick(&form, Qt::Key_Escape);
        return form.result();
    };
    EXPECT_EQ(EditGlowList(nullptr, m_context, "BUTTON", "GLOW*150", TkvImgType::itisaGlow), std::nullopt);
    EXPECT_EQ(m_doc.toText(), before);
    // Without showing the form, this callback clears the list and clicks OK, which writes a count
    // of 0, removes GLOW0 and keeps margin 3.
    m_context.runGlowList = [](TFormGlowing& form) {
        form.ListBoxGlow->clear();
        form.BtnOK->click();
        return form.result();
    };
    EXPECT_EQ(EditGlowList(nullptr, m_context, "BUTTON", "GLOW*150", TkvImgType::itisaGlow), 0);
    EXPECT_EQ(m_doc.toText(), "[BUTTON]\nCOLOR=1\nGLOW*150=0\nGLOWMARGIN*150=3\n");
}

} // namespace
} // namespace skin_editor::regions::ui
