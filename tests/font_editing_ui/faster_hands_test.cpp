// The quicker ways through the main window: redo, typed and wheeled metric values, tool
// keys, zoom about the mouse and to fit, recent files and fonts dropped on the window.

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>

#include "font-editor/editing/canvas_geometry.h"
#include "font-editor/editing/ui/grid_panel.h"
#include "font-editor/editing/ui/metric_spin_box.h"
#include "tests/font_editing_ui/main_window_test_base.h"

namespace font_editor::editing {
namespace {

// Adds two helpers to MainWindowTestBase, which supplies `window`, `m_dir` and the specimen font:
// one sends wheel turns, one reads where the mouse sits on the glyph grid.
class FasterHandsTest : public MainWindowTestBase {
protected:
    // The wheel turn is built in the target's own coordinates with its global point mapped from
    // them, no pixel delta and only a vertical angle delta. In Qt's units, 120 is one notch.
    void wheel(QWidget* target, QPoint at, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        // sendEvent delivers the event at once, so its effect can be checked as soon as wheel
        // returns.
        QApplication::sendEvent(target, &event);
    }
    // The grid position (in cells, from the editing area's corner) under a point of the box.
    double gridCellsAt(QPoint inBox) {
        // The horizontal axis alone is enough to test the zoom anchor. The content x is the
        // viewport x plus the scroll, less the panel's x and the editor margin. For example, with
        // scroll 200, point 150, panel x 0, margin 10 and cell 20, the result is (200+150-0-10)/20
        // = 17 cells.
        const int scrollX = window->stbBox->horizontalScrollBar()->value();
        // The division is done in double, so a fraction of a cell survives for the EXPECT_NEAR
        // after zooming.
        return double(scrollX + inBox.x() - window->pnMainImg->x() - window->editor().margin()) /
               window->editor().cellSize();
    }
};

// Two single steps on the column field make two undo steps, each one column. Ctrl+Z twice takes
// both back, then Ctrl+Y and Ctrl+Shift+Z each redo one step.
TEST_F(FasterHandsTest, RedoByButtonAndBothKeysTakesBackTheUndoneEdits) {
    ASSERT_TRUE(window->openFile(kSpecimenFont));
    window->sbClick(button::NextGlyph);
    const int width = window->store().current().width;
    EXPECT_FALSE(window->sbRedo->isEnabled());
    window->spCols->stepBy(1);
    window->spCols->stepBy(1);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->store().current().width, width);
    // Redo is offered only once something has been undone.
    ASSERT_TRUE(window->sbRedo->isEnabled());
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(window->store().current().width, width + 1);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window->store().current().width, width + 2);
    EXPECT_EQ(window->spCols->value(), width + 2);
    // After both steps are redone, nothing is left to redo and the button turns off.
    EXPECT_FALSE(window->sbRedo->isEnabled());
    // The buttons do the same round trip as the keys: undo the last step, then redo it back to
    // width + 2.
    window->sbRestore->click();
    window->sbRedo->click();
    EXPECT_EQ(window->store().current().width, width + 2);
}

TEST_F(FasterHandsTest, MetricFieldsTakeATypedValueAsOneStepAndTheWheelStepsThem) {
    ASSERT_TRUE(window->openFile(kSpecimenFont));
    window->sbClick(button::NextGlyph);
    const int width = window->store().current().width;
    // The click gives the field focus, and selectAll makes the typing replace its text rather than
    // add to it.
    QTest::mouseClick(window->spCols->findChild<QLineEdit*>(), Qt::LeftButton);
    window->spCols->findChild<QLineEdit*>()->selectAll();
    // Letters and arrows go to the field, not to the tools or the glyph choice.
    QTest::keyClicks(window->spCols->findChild<QLineEdit*>(), "1");
    // L alone would choose the Line tool. Here the focused field takes it, and a width of 12 after
    // Enter shows the letter never entered the value.
    QTest::keyClick(window->spCols->findChild<QLineEdit*>(), Qt::Key_L);
    QTest::keyClicks(window->spCols->findChild<QLineEdit*>(), "2");
    EXPECT_EQ(window->store().current().width, width) << "nothing applies before Enter";
    EXPECT_NE(window->editor().tool(), ToolId::Line);
    // Return commits the typed value. The two checks after undo show it was recorded as one step:
    // the original width comes back and Restore turns off.
    QTest::keyClick(window->spCols->findChild<QLineEdit*>(), Qt::Key_Return);
    EXPECT_EQ(window->store().current().width, 12);
    EXPECT_EQ(window->spCols->value(), 12);
    window->sbRestore->click();
    EXPECT_EQ(window->store().current().width, width) << "one undo step";
    EXPECT_FALSE(window->sbRestore->isEnabled());

    const int advance = window->store().current().xAdvance;
    // Two notches up and one notch down should leave the advance one higher, one step per notch.
    wheel(window->spXAdv, QPoint(5, 5), 120);
    wheel(window->spXAdv, QPoint(5, 5), 120);
    wheel(window->spXAdv, QPoint(5, 5), -120);
    EXPECT_EQ(window->store().current().xAdvance, advance + 1);
}

TEST_F(FasterHandsTest, LetterKeysChooseTheToolsTheirHintsName) {
    ASSERT_TRUE(window->openFile(kSpecimenFont));
    // Each case pairs a key with the tool it must choose and the tool's button tag. The tag is
    // also printed when a check fails.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        ToolId tool;
        int tag;
    };
    // Shift+R and plain R choose different tools, so the modifier must be part of the match, and
    // likewise for E.
    const Case cases[] = {
        {Qt::Key_L, Qt::NoModifier, ToolId::Line, button::Line},
        {Qt::Key_R, Qt::ShiftModifier, ToolId::FilledRectangle, button::FilledRectangle},
        {Qt::Key_R, Qt::NoModifier, ToolId::Rectangle, button::Rectangle},
        {Qt::Key_E, Qt::ShiftModifier, ToolId::FilledEllipse, button::FilledEllipse},
        {Qt::Key_F, Qt::NoModifier, ToolId::Fill, button::Fill},
        {Qt::Key_X, Qt::NoModifier, ToolId::Erase, button::Erase},
        {Qt::Key_D, Qt::NoModifier, ToolId::Dot, button::Dot},
        {Qt::Key_S, Qt::NoModifier, ToolId::Select, button::Select},
    };
    for (const Case& c : cases) {
        QTest::keyClick(window.get(), c.key, c.modifiers);
        EXPECT_EQ(window->editor().tool(), c.tool) << c.tag;
        EXPECT_TRUE(window->buttonByTag(c.tag)->isChecked()) << c.tag;
        // The check asks only that the hint end with a closing parenthesis. The tooltip is printed
        // on failure.
        EXPECT_TRUE(window->buttonByTag(c.tag)->toolTip().endsWith(")")) << window->buttonByTag(c.tag)->toolTip().toStdString();
    }
    const bool swapped = window->editor().coloursSwapped();
    // C is compared with whatever state the colours started in, so the check holds whichever way
    // they began.
    QTest::keyClick(window.get(), Qt::Key_C);
    EXPECT_NE(window->editor().coloursSwapped(), swapped);
}

TEST_F(FasterHandsTest, CtrlWheelZoomsAboutTheMouseAndFitShowsTheWholeGrid) {
    // A fixed window size keeps the viewport size, and so the fitted cell size, the same from run
    // to run.
    window->resize(700, 600);
    ASSERT_TRUE(window->openFile(kSpecimenFont));
    // A glyph large enough to scroll at every zoom.
    window->spCols->onSet(Metric::Columns, 90);
    window->spRows->onSet(Metric::Rows, 90);
    QApplication::processEvents();
    QWidget* viewport = window->stbBox->viewport();
    // Zoomed in far enough to scroll, with the mouse away from the corner.
    for (int k = 0; k < 12; ++k)
        wheel(viewport, QPoint(60, 60), 120, Qt::ControlModifier);
    // Twelve Ctrl-wheel notches must reach the slider's ceiling, and the slider must follow the
    // zoom.
    const int cell = window->editor().cellSize();
    EXPECT_EQ(cell, window->tbDS->maximum());
    EXPECT_EQ(window->tbDS->value(), cell);
    const QPoint mouse(150, 100);
    const double before = gridCellsAt(mouse);

    wheel(viewport, mouse, -120, Qt::ControlModifier);
    EXPECT_EQ(window->editor().cellSize(), cell - 1);
    // The tolerance is 1/(cell-1) cells, which is one pixel at the new cell size. So the point
    // under the mouse may move by at most a pixel.
    EXPECT_NEAR(gridCellsAt(mouse), before, 1.0 / (cell - 1));
    // Without Ctrl the wheel still scrolls.
    wheel(viewport, mouse, 120);
    // A plain wheel turn goes to scrolling and leaves the cell size alone.
    EXPECT_EQ(window->editor().cellSize(), cell - 1);

    QTest::keyClick(window.get(), Qt::Key_0, Qt::ControlModifier);
    const QSize box = window->stbBox->maximumViewportSize();
    // The expected fit comes from the same fitCellSize, clamped to the slider's range.
    const int fit = std::clamp(fitCellSize(window->store().current(), window->store().ascent,
                                           window->store().descent, window->store().kind, window->editor().margin(),
                                           box.width(), box.height()),
                               window->tbDS->minimum(), window->tbDS->maximum());
    EXPECT_EQ(window->editor().cellSize(), fit);
    // After fitting, the whole image panel lies within the viewport.
    EXPECT_LE(window->pnMainImg->width(), box.width());
    EXPECT_LE(window->pnMainImg->height(), box.height());
}

TEST_F(FasterHandsTest, OpenedFontsAreRecentFilesAndADroppedFontOpens) {
    // The copy gets a path different from the specimen's, so the drop can be told apart from the
    // first open.
    const std::filesystem::path copy = m_dir / "dropped.h";
    std::filesystem::copy_file(kSpecimenFont.toStdString(), copy);
    ASSERT_TRUE(window->openFile(kSpecimenFont));
    ASSERT_FALSE(window->settings().recentFiles.empty());
    // Recent files are stored as absolute paths, newest first.
    EXPECT_EQ(window->settings().recentFiles.front(), std::filesystem::absolute(kSpecimenFont.toStdString()).string());

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(copy.string()))});
    // A drag that carries a local file URL must be accepted before the drop is sent.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    // The test polls for the open instead of expecting it to be done when sendEvent returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->currentFilePath() == QString::fromStdString(copy.string()); }));
    EXPECT_EQ(window->settings().recentFiles.front(), copy.string());

    // The Open button's menu lists them, newest first, and opens one.
    emit window->mnRecent->aboutToShow();
    // aboutToShow fills the menu. With two fonts opened there are two entries, the dropped one
    // first.
    const QList<QAction*> actions = window->mnRecent->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->data().toString().toStdString(), copy.string());
    // Triggering the older entry reopens the specimen by its absolute path.
    actions[1]->trigger();
    EXPECT_EQ(window->currentFilePath().toStdString(),
              std::filesystem::absolute(kSpecimenFont.toStdString()).string());
}

} // namespace
} // namespace font_editor::editing
