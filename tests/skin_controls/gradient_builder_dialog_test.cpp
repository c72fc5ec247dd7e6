/*
 * Drives the gradient builder dialog through Qt's test input and checks what it does to the
 * points, the controls, the preview and the text it hands back. Tests that need EditGradient's
 * result queue a script with editWith, which runs against the modal dialog and closes it if the
 * script leaves it open. The other tests build a TFormGradBuilder directly and show or open it so
 * that clicks reach it. The result codes checked here are 1 after OK, 2 after Cancel or Escape and
 * 0 after a confirmed Clear. After Cancel or Escape the text is left as it was.
 */
#include "skin-controls/gradient_builder_dialog.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace skin_controls {
namespace {

namespace sf = skin_format;

// Opaque red at 0 %, translucent green at 50 % (blending), opaque blue at 100 %.
const std::string kThree = "4278190335;0;44;2147548928;50;16;4294901760;100;12;C";

// Runs `script` on the gradient dialog once EditGradient has opened it.
int editWith(const std::string& start, std::string& text, std::function<void(TFormGradBuilder&)> script) {
    // The zero timer fires only once control is inside the event loop that EditGradient runs while
    // its dialog is modal, so the script finds the dialog as the active modal widget; the call
    // itself returns only when the dialog closes.
    QTimer::singleShot(0, [script] {
        auto* dialog = qobject_cast<TFormGradBuilder*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        script(*dialog);
        // A script that leaves the dialog open must not hang the test.
        if (dialog->isVisible())
            dialog->done(99);
    });
    // The result is whatever the dialog closed with, 99 when the script left it open; `text` is
    // passed through so the test can see whether it was written.
    return EditGradient(nullptr, sf::ParseGradientString(start), text);
}

// Point on the strip at `percent` along it, on the row of the first marker, so that clicks and
// drags there hit a marker or empty strip at that place.
QPoint at(const GradientStrip& strip, int percent) {
    return {strip.xOfPercent(percent), strip.markerCentre(0).y()};
}

TEST(GradientBuilderDialog, AddMoveAndRecolourThenOKWritesTheCanonicalText) {
    std::string text = "unchanged";
    const int result = editWith(kThree, text, [](TFormGradBuilder& d) {
        EXPECT_EQ(d.windowTitle(), "Gradient builder");
        // Select the red point, then "Add" puts a point halfway to the next one.
        QTest::mouseClick(d.Strip, Qt::LeftButton, {}, d.Strip->markerCentre(0));
        QTest::mouseClick(d.BtnAdd, Qt::LeftButton);
        // Four points now: red at 0, the new one at 25, green at 50 and blue at 100; the new one,
        // index 1, is selected and its position reads 25, halfway between 0 and 50.
        ASSERT_EQ(d.builder().points().size(), 4u);
        EXPECT_EQ(d.Strip->selected(), 1u);
        EXPECT_EQ(d.SpinPosition->value(), 25);
        // Drag it past the green point to 80 %: it stays selected at its new place.
        QTest::mousePress(d.Strip, Qt::LeftButton, {}, d.Strip->markerCentre(1));
        // Moving through 60 before 80 makes this a drag across the green point; once past 50 the
        // points sort as red, green, new, blue, so the selection follows the point to index 2.
        QTest::mouseMove(d.Strip, at(*d.Strip, 60));
        QTest::mouseMove(d.Strip, at(*d.Strip, 80));
        QTest::mouseRelease(d.Strip, Qt::LeftButton, {}, at(*d.Strip, 80));
        EXPECT_EQ(d.Strip->selected(), 2u);
        EXPECT_EQ(d.SpinPosition->value(), 80);
        // The colour chooser is replaced so that no real dialog opens; the alpha of the returned
        // colour, 64, becomes the point's opacity.
        d.setColorChooser([](QWidget*, const QColor&) { return QColor(255, 255, 0, 64); });
        QTest::mouseClick(d.BtnColor, Qt::LeftButton);
        EXPECT_EQ(d.SpinOpacity->value(), 64);
        QTest::mouseClick(d.BtnOK, Qt::LeftButton);
    });
    EXPECT_EQ(result, 1);
    // The new point appears between green and blue in the written text; the fields of the other
    // three points are as in kThree.
    EXPECT_EQ(text, "4278190335;0;44;2147548928;50;16;1073807359;80;16;4294901760;100;12;D");
}

TEST(GradientBuilderDialog, DoubleClickAddsAndDeleteKeepsTwoPoints) {
    // An empty gradient gives the dialog two points, so one double-click makes three and one
    // delete brings it back to two, where Delete is switched off.
    TFormGradBuilder dialog({});
    dialog.show();
    // A double-click at 30 % inserts a point there, which sorts to index 1 and is labelled
    // one-based.
    QTest::mouseDClick(dialog.Strip, Qt::LeftButton, {}, at(*dialog.Strip, 30));
    ASSERT_EQ(dialog.builder().points().size(), 3u);
    EXPECT_EQ(dialog.builder().points()[1].Percent, 30);
    EXPECT_EQ(dialog.LabelPoint->text(), "Point 2 of 3");
    QTest::mouseClick(dialog.BtnDelete, Qt::LeftButton);
    EXPECT_EQ(dialog.builder().points().size(), 2u);
    EXPECT_FALSE(dialog.BtnDelete->isEnabled());
    // The end point stays at 100 %, so its position cannot be typed.
    QTest::mouseClick(dialog.Strip, Qt::LeftButton, {}, dialog.Strip->markerCentre(1));
    EXPECT_FALSE(dialog.SpinPosition->isEnabled());
}

TEST(GradientBuilderDialog, ClearAsksAndClosesWithZeroOnlyWhenConfirmed) {
    TFormGradBuilder dialog(sf::ParseGradientString(kThree));
    QString asked;
    bool answer = false;
    dialog.setQuestion([&](QWidget*, const QString& title, const QString& question) {
        EXPECT_FALSE(title.isEmpty());
        asked = question;
        return answer;
    });
    // open() shows the dialog without blocking, so the clicks below run while it is up.
    dialog.open();
    // The first answer is no: the question is asked, but the dialog stays open.
    QTest::mouseClick(dialog.BtnClear, Qt::LeftButton);
    EXPECT_EQ(asked, "Do you really wanna clear a current gradient information?");
    EXPECT_TRUE(dialog.isVisible());
    answer = true;
    QTest::mouseClick(dialog.BtnClear, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
}

// Escape must not pass for "Clear", whose result 0 removes the gradient.
TEST(GradientBuilderDialog, CancelAndEscapeLeaveTheTextAlone) {
    // The same edit is run twice, closed by Cancel the first time and by Escape the second.
    for (const bool escape : {false, true}) {
        std::string text = "unchanged";
        const int result = editWith(kThree, text, [escape](TFormGradBuilder& d) {
            // Deleting a point makes a change that would show in the text if it were written.
            QTest::mouseClick(d.BtnDelete, Qt::LeftButton);
            if (escape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                QTest::mouseClick(d.BtnCancel, Qt::LeftButton);
        });
        EXPECT_EQ(result, 2) << escape;
        EXPECT_EQ(text, "unchanged");
    }
}

TEST(GradientBuilderDialog, PreviewFollowsEveryChange) {
    TFormGradBuilder dialog(sf::ParseGradientString(kThree));
    dialog.show();
    const QImage first = dialog.previewImage();
    ASSERT_FALSE(first.isNull());
    // Vertical: red along the top row, blue along the bottom one.
    EXPECT_EQ(first.pixel(first.width() / 2, 0), qRgb(255, 0, 0));
    EXPECT_EQ(first.pixel(first.width() / 2, first.height() - 1), qRgb(0, 0, 255));

    dialog.RadioHorizontal->click();
    const QImage horizontal = dialog.previewImage();
    EXPECT_EQ(horizontal.pixel(0, horizontal.height() / 2), qRgb(255, 0, 0));
    EXPECT_EQ(horizontal.pixel(horizontal.width() - 1, horizontal.height() / 2), qRgb(0, 0, 255));

    // The blue end made translucent and blending: the checkerboard shows through it.
    QTest::mouseClick(dialog.Strip, Qt::LeftButton, {}, dialog.Strip->markerCentre(2));
    dialog.SpinOpacity->setValue(0);
    dialog.CheckBlend->setChecked(true);
    const QImage translucent = dialog.previewImage();
    const QRgb right = translucent.pixel(translucent.width() - 1, translucent.height() / 2);
    // With opacity 0 the right edge shows only the checkerboard behind it, which is white or light
    // grey (204) depending on the square.
    EXPECT_TRUE(right == qRgb(255, 255, 255) || right == qRgb(204, 204, 204)) << std::hex << right;
    // The label's pixmap must be the same picture as previewImage; both are converted to one
    // format so that only the pixels are compared.
    EXPECT_EQ(QImage(dialog.ImagePreview->pixmap().toImage().convertToFormat(QImage::Format_ARGB32)),
              translucent.convertToFormat(QImage::Format_ARGB32));
}

TEST(GradientBuilderDialog, DiagonalShowsCornersAndLocksTheirPlaces) {
    TFormGradBuilder dialog(sf::ParseGradientString(kThree));
    dialog.show();
    // Switching to diagonal turns the gradient into five points labelled as corners, with the
    // first selected; Add, Delete and the position are switched off because these points have
    // fixed places.
    dialog.RadioDiagonal->click();
    EXPECT_EQ(dialog.builder().points().size(), 5u);
    EXPECT_EQ(dialog.LabelPoint->text(), "Top left corner");
    EXPECT_FALSE(dialog.BtnAdd->isEnabled());
    EXPECT_FALSE(dialog.BtnDelete->isEnabled());
    EXPECT_FALSE(dialog.SpinPosition->isEnabled());
}

} // namespace
} // namespace skin_controls
