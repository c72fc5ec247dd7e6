/*
 * Drives the main font-editor window through its slots, buttons, keys and mouse events, then
 * checks the font store, the editor state, the widgets and the files on disk. Each test gets its
 * own temporary folder, named after the process, which holds the settings file and any fonts
 * written. openWindow replaces the window with one whose ScriptedQuestions answer the close and
 * Save As questions, and it keeps a raw pointer to those questions for later checks. Grid helpers
 * turn a glyph cell into panel pixels through the editor geometry, so each click lands in the
 * middle of a cell. Tests that save work on a copy of the fixture font, so the fixture itself is
 * never written.
 */
#include "font-editor/editing/ui/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollArea>
#include <QSpinBox>
#include <QLabel>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

#include "common/file_io.h"
#include "common/ini_document.h"
#include "font-editor/editing/ui/grid_panel.h"
#include "font-editor/editing/ui/metric_spin_box.h"
#include "font-editor/model/gfx_header_writer.h"
#include "tests/font_editing_ui/main_window_test_base.h"

using namespace font_editor;
using editing::TfrmMain;
namespace fs = std::filesystem;

namespace {

const QString kFont = editing::kSpecimenFont;

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps separate test processes out of each other's folders, and remove_all
        // clears anything a previous run left behind.
        m_dir = fs::temp_directory_path() / ("main_window_test_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // Discard is the default close answer; tests that need a different answer call openWindow
        // again, which replaces this window.
        openWindow(editing::SaveChanges::Discard);
        window->show();
    }
    void TearDown() override {
        // The window is destroyed first, while its settings folder still exists, and only then is
        // the folder removed.
        window.reset();
        fs::remove_all(m_dir);
    }
    QString path(const char* name) const { return QString::fromStdString((m_dir / name).string()); }

    // The centre of a glyph cell in grid-panel pixels.
    QPoint cellPoint(int column, int row) {
        const auto& g = window->editor().geometry();
        // The cell's origin plus half a cell. For example, with originX 10 and cellSize 20, column
        // 2 maps to x = 10 + 40 + 10 = 60.
        return QPoint(g.originX + column * g.cellSize + g.cellSize / 2, g.originY + row * g.cellSize + g.cellSize / 2);
    }
    void click(int column, int row, Qt::MouseButton button = Qt::LeftButton) {
        // A press and release at the same point acts on one cell with whichever tool is selected.
        QTest::mousePress(window->pnMainImg, button, {}, cellPoint(column, row));
        QTest::mouseRelease(window->pnMainImg, button, {}, cellPoint(column, row));
    }
    void pressTool(int tag) { window->buttonByTag(tag)->click(); }
    bool ink(int column, int row) { return window->store().workCanvas.isInk(column, row); }

    fs::path m_dir;
    std::unique_ptr<TfrmMain> window;
    // A fresh window whose close question is answered by `answer`, saving as to closing.h.
    void openWindow(editing::SaveChanges answer) {
        // The pointer is taken before ownership moves into the window at the next step, so it
        // stays valid until that window is replaced or reset.
        auto scripted = std::make_unique<editing::ScriptedQuestions>();
        scripted->closeAnswer = answer;
        scripted->saveAsAnswer = path("closing.h");
        questions = scripted.get();
        window = std::make_unique<TfrmMain>(m_dir / "Ferrow.ini", std::move(scripted));
    }

    editing::ScriptedQuestions* questions = nullptr; // owned by the window

    // The fixture font copied into the test folder: saving to its own file must not touch the fixture.
    QString openCopy() {
        // overwrite_existing is needed because tests call this more than once in the same folder,
        // once for each loop case.
        fs::copy_file(kFont.toStdString(), m_dir / "specimen.h", fs::copy_options::overwrite_existing);
        EXPECT_TRUE(window->openFile(path("specimen.h")));
        return path("specimen.h");
    }
    // Draws ink at the bottom right of '!', where it has paper: an unsaved change.
    void editGlyph() {
        window->sbClick(button::NextGlyph);
        pressTool(button::Dot);
        // On the 1 x 5 '!', this cell is column 0, row 3: the same paper cell the close test
        // clicks.
        click(window->store().current().width - 1, window->store().current().height - 2);
        ASSERT_TRUE(window->editor().modified());
    }
    std::string fileText(const QString& file) {
        std::string text;
        // Each read is expected to report no error text; otherwise the failure is recorded and the
        // returned text is empty.
        EXPECT_EQ(common::readFile(file.toStdString(), text), "");
        return text;
    }
};

TEST_F(MainWindowTest, StartsEmptyAndOpensAFixtureFont) {
    EXPECT_EQ(window->windowTitle(), " Ferrow  ");
    // Before a font is loaded, the drawing tools and Save are disabled, while Open is enabled.
    EXPECT_EQ(window->sbXY->text(), " 0, 0") << "the form the field keeps after the mouse leaves";
    EXPECT_FALSE(window->sbDot->isEnabled());
    EXPECT_FALSE(window->sbSave->isEnabled());
    EXPECT_TRUE(window->sbOpen->isEnabled());

    ASSERT_TRUE(window->openFile(kFont)) << window->lastErrorText().toStdString();
    EXPECT_EQ(window->windowTitle(), " Ferrow  Specimen");
    EXPECT_TRUE(window->sbDot->isEnabled());
    EXPECT_FALSE(window->sbSave->isEnabled());
    // Opening a font selects its first code, 0x20.
    EXPECT_EQ(window->store().currentGlyph, 0x20);
    EXPECT_EQ(window->lbHex->text(), "0x20");
    EXPECT_TRUE(window->pnMainImg->isVisible());
}

TEST_F(MainWindowTest, AFailedOpenKeepsTheFontAndNamesTheFile) {
    ASSERT_TRUE(window->openFile(kFont));
    ASSERT_EQ(common::writeFileAtomically((m_dir / "broken.h").string(), "not a font\n"), "");
    // Both the failure and the error text must name the file, while the font and the path from the
    // earlier open stay loaded.
    EXPECT_FALSE(window->openFile(path("broken.h")));
    EXPECT_TRUE(window->lastErrorText().contains("broken.h"));
    EXPECT_EQ(window->store().font.name, "Specimen");
    EXPECT_EQ(window->currentFilePath(), kFont);
}

TEST_F(MainWindowTest, MovesBetweenGlyphsByButtonAndKey) {
    ASSERT_TRUE(window->openFile(kFont));
    window->sbClick(button::NextGlyph);
    EXPECT_EQ(window->store().currentGlyph, 0x21);
    // Arrow keys sent to the window step through the glyphs just as the Next and Previous buttons
    // do.
    QTest::keyClick(window.get(), Qt::Key_Right);
    EXPECT_EQ(window->store().currentGlyph, 0x22);
    QTest::keyClick(window.get(), Qt::Key_Left);
    QTest::keyClick(window.get(), Qt::Key_Left);
    QTest::keyClick(window.get(), Qt::Key_Left);
    // Starting from 0x22, three Left presses go to 0x21, then 0x20, then wrap to 0x7E, the last
    // code of the specimen.
    EXPECT_EQ(window->store().currentGlyph, 0x7E) << "previous on first wraps to last";
}

TEST_F(MainWindowTest, DrawsADotAndRestoresIt) {
    ASSERT_TRUE(window->openFile(kFont));
    window->sbClick(button::NextGlyph); // '!': a bar, paper beside it
    pressTool(button::Dot);
    // The right-hand column, second row from the bottom, which is paper in '!'.
    const int column = window->store().current().width - 1, row = window->store().current().height - 2;
    ASSERT_FALSE(ink(column, row));
    click(column, row);
    EXPECT_TRUE(ink(column, row));
    EXPECT_TRUE(window->sbRestore->isEnabled());
    EXPECT_TRUE(window->sbSave->isEnabled()) << "file known: an edit enables Save";
    // Undoing the only edit also turns Restore off again, because there is nothing left to
    // restore.
    window->buttonByTag(button::Undo)->click();
    EXPECT_FALSE(ink(column, row));
    EXPECT_FALSE(window->sbRestore->isEnabled());
}

TEST_F(MainWindowTest, MetricStepsChangeTheGlyphAndRestoreUndoesThem) {
    ASSERT_TRUE(window->openFile(kFont));
    window->sbClick(button::NextGlyph);
    const int width = window->store().current().width;
    // stepBy goes through the spin box's change path, which sets the glyph width; Undo must then
    // reverse both the glyph and the spin box.
    window->spCols->stepBy(1);
    EXPECT_EQ(window->store().current().width, width + 1);
    EXPECT_EQ(window->spCols->value(), width + 1);
    window->buttonByTag(button::Undo)->click();
    EXPECT_EQ(window->store().current().width, width);
    EXPECT_EQ(window->spCols->value(), width);
}

TEST_F(MainWindowTest, CopiesAndPastesAGlyphAndASelection) {
    ASSERT_TRUE(window->openFile(kFont));
    // 0x21 steps from 0x20 reach 0x41, 'A'.
    for (int i = 0; i < 0x21; ++i) // to 'A'
        window->sbClick(button::NextGlyph);
    ASSERT_EQ(window->store().currentGlyph, 'A');
    const model::GlyphRecord a = window->store().current();
    window->buttonByTag(button::Copy)->click();
    // A whole glyph goes to the clipboard under its own format, which is separate from the
    // selection format checked below.
    ASSERT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("FntBufFormat"));
    EXPECT_TRUE(window->sbPaste->isEnabled());

    window->sbClick(button::NextGlyph); // 'B'
    window->buttonByTag(button::Paste)->click();
    const model::GlyphRecord& b = window->store().current();
    EXPECT_EQ(b.width, a.width);
    EXPECT_EQ(b.xAdvance, a.xAdvance);
    // Pasting a whole glyph replaces the width, the advance and the bits.
    EXPECT_EQ(b.bits, a.bits);

    // A selection of the top-left 2 x 2 block, pasted into 'C', keeps C's metrics.
    pressTool(button::Select);
    // Dragging from cell (0,0) to cell (1,1) selects the top-left 2 x 2 block.
    QTest::mousePress(window->pnMainImg, Qt::LeftButton, {}, cellPoint(0, 0));
    QTest::qWait(60);
    QTest::mouseMove(window->pnMainImg, cellPoint(1, 1));
    QTest::mouseRelease(window->pnMainImg, Qt::LeftButton, {}, cellPoint(1, 1));
    ASSERT_TRUE(window->editor().selectionMode());
    window->buttonByTag(button::Copy)->click();
    ASSERT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("SelBufFormat"));
    QTest::keyClick(window.get(), Qt::Key_Delete);
    window->sbClick(button::NextGlyph); // 'C'
    const int cWidth = window->store().current().width;
    // A pasted selection first floats in selection mode; Return places it, and the glyph's metrics
    // stay unchanged.
    window->buttonByTag(button::Paste)->click();
    EXPECT_TRUE(window->editor().selectionMode());
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_FALSE(window->editor().selectionMode());
    EXPECT_EQ(window->store().current().width, cWidth);
}

TEST_F(MainWindowTest, SaveAsWritesTheHeaderAndClearsModified) {
    ASSERT_TRUE(window->openFile(kFont));
    window->sbClick(button::NextGlyph);
    pressTool(button::Dot);
    click(0, 0);
    ASSERT_TRUE(window->saveFileAs(path("out.h")));
    std::string written;
    ASSERT_EQ(common::readFile((m_dir / "out.h").string(), written), "");
    // The file on disk must match, byte for byte, the header text generated from the current
    // store.
    EXPECT_EQ(written, model::gfxHeaderText(window->store()));
    EXPECT_FALSE(window->editor().modified());
    EXPECT_FALSE(window->sbSave->isEnabled());
    EXPECT_EQ(window->currentFilePath(), path("out.h"));
}

TEST_F(MainWindowTest, ClosingAsksOnlyWithChangesAndWritesSettings) {
    ASSERT_TRUE(window->openFile(kFont));
    // An unmodified font closes without the question.
    window->close();
    EXPECT_EQ(questions->closeQuestions, 0);

    // Assigning the new window destroys the old one, and questions now points at the new script.
    openWindow(editing::SaveChanges::Save);
    const QString own = openCopy();
    window->sbClick(button::NextGlyph);
    pressTool(button::Dot);
    click(0, 3); // paper inside the 1 x 5 '!': a change
    const std::string before = fileText(own);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(questions->closeQuestions, 1);
    EXPECT_NE(fileText(own), before) << "Yes saves to the font's own file";
    EXPECT_TRUE(questions->saveAsAsked.empty());
    // A font with its own file is saved there, so Save As is never asked and the scripted
    // closing.h is never created.
    EXPECT_FALSE(fs::exists(m_dir / "closing.h"));

    std::string ini;
    ASSERT_EQ(common::readFile((m_dir / "Ferrow.ini").string(), ini), "");
    const auto doc = common::IniDocument::parse(ini);
    // Closing must write each of these settings keys; names are matched ignoring case.
    for (auto [section, key] : {std::pair{"Form", "Top"}, {"Form", "State"}, {"Color", "Theme"},
                                {"Color", "ColorDark"}, {"Settings", "Cell size"}, {"Settings", "LastDirOpen"}})
        EXPECT_TRUE(doc.value(section, key, common::NameMatch::IgnoreCase)) << section << "/" << key;
}

// Each answer to the close question, for a font with its own file and a new one.
TEST_F(MainWindowTest, ClosingWithChangesSavesWhereTheFontBelongsOrStaysOpen) {
    // One close scenario. saveAsAnswer is used only when Save As is asked, which happens only for
    // a font without a file.
    struct Case {
        const char* what;
        bool newFont;
        editing::SaveChanges answer;
        const char* saveAsAnswer; // empty: the Save As is cancelled
        bool closes;
    };
    const Case cases[] = {
        {"Cancel keeps the window", false, editing::SaveChanges::Cancel, "closing.h", false},
        {"No drops the changes", false, editing::SaveChanges::Discard, "closing.h", true},
        {"Yes writes the own file", false, editing::SaveChanges::Save, "closing.h", true},
        {"Yes on a new font asks for a name", true, editing::SaveChanges::Save, "closing.h", true},
        {"a cancelled Save As keeps the window", true, editing::SaveChanges::Save, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(m_dir / "closing.h");
        openWindow(c.answer);
        // An empty text (first character zero) becomes an empty QString, which the window treats
        // as a cancelled Save As.
        questions->saveAsAnswer = *c.saveAsAnswer ? path(c.saveAsAnswer) : QString();
        window->show();
        QString own;
        if (c.newFont) {
            // A new font named Fresh is built from the session's new-font dialog values, so it has
            // no file yet.
            window->session().dialogFont = {"Fresh", 48, 57, 6, 10, 0};
            window->applyNewFont();
            window->applyFontOptions(); // a change to a font without a file
        } else {
            own = openCopy();
            editGlyph();
        }
        // A new font has no file, so there is no earlier text to compare against.
        const std::string before = own.isEmpty() ? "" : fileText(own);
        // A snapshot taken so that a close which does not happen can be shown to leave the glyphs
        // untouched.
        const model::FontStore kept = window->store();

        EXPECT_EQ(window->close(), c.closes);
        EXPECT_EQ(questions->closeQuestions, 1);
        ASSERT_EQ(questions->askedAbout.size(), 1u);
        EXPECT_EQ(questions->askedAbout[0], c.newFont ? "Fresh" : "Specimen");
        EXPECT_EQ(window->isVisible(), !c.closes);
        // Only a Save answer on a window that actually closed writes anything; a Save whose Save
        // As was cancelled writes nothing and stays open.
        const bool saved = c.answer == editing::SaveChanges::Save && c.closes;
        // Save As is asked only for the new font with a Save answer, including the case where it
        // is then cancelled.
        EXPECT_EQ(questions->saveAsAsked.size(), c.newFont && c.answer == editing::SaveChanges::Save ? 1u : 0u);
        EXPECT_EQ(fs::exists(m_dir / "closing.h"), saved && c.newFont);
        if (!own.isEmpty()) {
            EXPECT_EQ(fileText(own) != before, saved);
        }
        if (!c.closes) {
            EXPECT_TRUE(window->editor().modified());
            EXPECT_EQ(window->store().glyphs, kept.glyphs);
        }
    }
}

// Every flow that puts another font in the window asks first while there are changes.
TEST_F(MainWindowTest, ReplacingAModifiedFontAsksFirstAndCancelKeepsIt) {
    // The file's content is not a picture; each flow must stop at the question before it reads the
    // file.
    ASSERT_EQ(common::writeFileAtomically((m_dir / "picture.png").string(), "not looked at\n"), "");
    // Each flow reports whether it replaced the font. newFont returns nothing, so its lambda
    // reports false.
    const std::pair<const char*, std::function<bool(TfrmMain&)>> flows[] = {
        {"open", [&](TfrmMain& w) { return w.openFile(kFont); }},
        {"new", [](TfrmMain& w) { w.newFont(); return false; }},
        {"picture", [&](TfrmMain& w) { return w.importPicture(path("picture.png")); }},
        {"font file", [&](TfrmMain& w) { return w.importFontFile(path("picture.png")); }},
        {"installed font", [](TfrmMain& w) { return w.importInstalledFont(); }},
    };
    for (const auto& [what, replace] : flows) {
        SCOPED_TRACE(what);
        // The Cancel answer means every flow must leave the font, its edit and its file exactly as
        // they were.
        openWindow(editing::SaveChanges::Cancel);
        window->show();
        const QString own = openCopy();
        editGlyph();
        const model::FontStore kept = window->store();
        const std::string before = fileText(own);

        // A dialog that opens anyway is turned down, so a missing question fails, not hangs.
        QTimer guard;
        // Every 20 ms any modal dialog is rejected. If a flow opened a dialog instead of asking
        // first, the checks below fail rather than the test hanging.
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        guard.start(20);
        EXPECT_FALSE(replace(*window));
        guard.stop();
        EXPECT_EQ(questions->closeQuestions, 1);
        EXPECT_EQ(window->store().font, kept.font);
        EXPECT_EQ(window->store().glyphs, kept.glyphs);
        EXPECT_EQ(window->store().currentGlyph, kept.currentGlyph);
        EXPECT_TRUE(window->editor().modified());
        EXPECT_TRUE(window->sbSave->isEnabled());
        EXPECT_EQ(window->currentFilePath(), own);
        EXPECT_EQ(fileText(own), before);
    }

    // Yes saves the changes to the font's own file before the other font comes in.
    openWindow(editing::SaveChanges::Save);
    window->show();
    const QString own = openCopy();
    editGlyph();
    const std::string edited = model::gfxHeaderText(window->store());
    // With a Save answer, the edit is written to the copy's own file before the fixture font is
    // opened in its place.
    ASSERT_TRUE(window->openFile(kFont));
    EXPECT_EQ(questions->closeQuestions, 1);
    EXPECT_TRUE(questions->saveAsAsked.empty());
    EXPECT_EQ(fileText(own), edited);
    EXPECT_EQ(window->currentFilePath(), kFont);
    EXPECT_FALSE(window->editor().modified());

    // Without changes nothing is asked.
    ASSERT_TRUE(window->openFile(own));
    EXPECT_EQ(questions->closeQuestions, 1);
}

TEST_F(MainWindowTest, SaveAsAndErrorsGoThroughTheQuestions) {
    ASSERT_TRUE(window->openFile(kFont));
    // The script answers with closing.h, so the font is written there and becomes the current
    // file.
    window->sbClick(button::SaveAs);
    ASSERT_EQ(questions->saveAsAsked.size(), 1u);
    EXPECT_EQ(questions->saveAsAsked[0].fontName, "Specimen");
    EXPECT_FALSE(questions->saveAsAsked[0].classic);
    EXPECT_TRUE(fs::exists(m_dir / "closing.h"));
    EXPECT_EQ(window->currentFilePath(), path("closing.h"));
    // The suggested folder is the opened font's folder, with a trailing slash.
    EXPECT_EQ(questions->saveAsAsked[0].folder, QFileInfo(kFont).absolutePath() + "/") << "beside the opened font";

    // A font without a file starts where the last Save As went.
    window->session().dialogFont = {"Fresh", 48, 57, 6, 10, 0};
    window->applyNewFont();
    window->sbClick(button::SaveAs);
    ASSERT_EQ(questions->saveAsAsked.size(), 2u);
    // section('/', 0, -2) drops the file name: a path like /tmp/d/closing.h gives /tmp/d, and the
    // slash is added back.
    EXPECT_EQ(questions->saveAsAsked[1].folder, path("closing.h").section('/', 0, -2) + "/");

    EXPECT_FALSE(window->openFile(path("missing.h")));
    ASSERT_EQ(questions->errors.size(), 1u);
    // Errors go through showError with the same text that lastErrorText returns.
    EXPECT_EQ(questions->errors[0], window->lastErrorText());
}

TEST_F(MainWindowTest, SettingsAreReadBack) {
    ASSERT_TRUE(window->openFile(kFont));
    // Closing writes the theme setting; a second window reading the same settings file must show
    // it checked and remember the folder last opened.
    window->sbTheme->click();
    window->close();
    TfrmMain again(m_dir / "Ferrow.ini");
    EXPECT_TRUE(again.sbTheme->isChecked());
    EXPECT_EQ(again.settings().lastDirOpen, QFileInfo(kFont).absolutePath().toStdString() + "/");
}

} // namespace
