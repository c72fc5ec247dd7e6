/*
 * Drives the installed-font dialog (TfrmFontImpW) and the font-file dialog (TfrmFontImpF) with
 * real key, click, wheel and action events. After each step it checks the widgets, the shared
 * session settings, the FontStore and the `errors` list from DialogTestBase. Each test builds a
 * fresh dialog on a fresh store and shows it active so that focus and typing behave as they do for
 * a user. The fixture helpers copy user gestures: typing over the size box, a wheel notch, picking
 * a family, replacing the name. Before a range button's action is triggered, `nextPick` sets the
 * code the picker returns, and `pickerModes` records the mode each pick asked for.
 */
#include "font-editor/dialogs/font_file_dialog.h"
#include "font-editor/dialogs/installed_font_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "font-editor/import/char_sets.h"
#include "font-editor/model/classic_font_table.h"
#include "tests/font_dialogs/dialog_test_base.h"

// Gives googletest a readable, quoted form of QString for the messages of failed QString
// comparisons.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace font_editor::dialogs {
namespace {

namespace fs = std::filesystem;

// SetUp requires this file, and the font-file tests open it as the file to import.
const QString kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontImportDialogsTest : public DialogTestBase {
protected:
    // The font check comes before the base setup, so a missing package stops the test with a hint
    // about how to install it. Each test then gets its own empty store.
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kDejaVuSans.toStdString()))
            << "fonts-dejavu-core: run scripts/setup.sh";
        DialogTestBase::SetUp();
        store = std::make_unique<model::FontStore>();
    }

    // On screen and active (not modal, so the test can go on).
    template <class Dialog> void showActive(Dialog& dialog) {
        // Making the window active and waiting for it is needed because the focus checks and
        // simulated key clicks depend on the window having keyboard focus.
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    // Typing over the whole text, as a user does after selecting it.
    void typeSize(FontImportDialog& dialog, const char* text) {
        // Selecting everything first makes the typed characters replace the old value, the same
        // way a user's typing goes through the box's own rules.
        QLineEdit* edit = dialog.cbSize->lineEdit();
        edit->selectAll();
        // keyClicks with an empty string types nothing, so Delete is what actually clears the
        // selection for the empty case.
        if (*text == 0)
            QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    void wheel(QWidget* target, bool down) {
        // A y angle delta of 120 is one wheel notch, and negative means down. The event is sent
        // straight to the widget at a point inside it, so it does not move the focus.
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, down ? -120 : 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }
    void chooseFamily(TfrmFontImpW& dialog, const QString& family) {
        // Requires an exact match in the family list. Setting the current item fires the same
        // reaction as a user's click.
        const auto found = dialog.FontListBox->findItems(family, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << family.toStdString();
        dialog.FontListBox->setCurrentItem(found.first());
    }
    void setName(FontImportDialog& dialog, const QString& name) {
        // Selecting and deleting empties the field, so an empty name leaves it empty and any other
        // name replaces it keystroke by keystroke.
        dialog.edN->selectAll();
        dialog.edN->del();
        QTest::keyClicks(dialog.edN, name);
    }
    QStringList items(QComboBox* box) {
        // Collects the combo box texts so tests can check whether an entry is present without
        // depending on its position.
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    }

    std::unique_ptr<model::FontStore> store;
};

TEST_F(FontImportDialogsTest, InstalledFontDialogOpensOnAFaceWithItsLists) {
    // Set before construction so the check below can show that the constructor replaces the range
    // with 32..255 instead of keeping 0x41.
    session.dialogFont.first = 0x41;
    TfrmFontImpW dialog(m_context, *store);
    EXPECT_EQ(dialog.objectName(), "frmFontImpW");
    EXPECT_EQ(dialog.windowTitle(), "Import installed font");
    EXPECT_EQ(session.dialogFont.first, 32);
    EXPECT_EQ(session.dialogFont.last, 255);
    showActive(dialog);

    EXPECT_EQ(dialog.ceHexF->text(), "0x20");
    EXPECT_EQ(dialog.ceHexL->text(), "0xFF");
    // "Arial" is not installed here: its metric twin is chosen.
    ASSERT_NE(dialog.FontListBox->currentItem(), nullptr);
    const QString face = dialog.FontListBox->currentItem()->text();
    EXPECT_TRUE(face.startsWith("Arial", Qt::CaseInsensitive) || face == "Liberation Sans")
        << face.toStdString();
    EXPECT_EQ(QString::fromStdString(session.settings.face), face);
    EXPECT_EQ(dialog.edN->text(), face);
    EXPECT_EQ(dialog.cmbCharSets->currentText(), "Default");
    // The "Default" character set is stored as the number 1, and Cyrillic as 204 further below.
    EXPECT_EQ(session.settings.charset, 1);
    EXPECT_EQ(dialog.cbSize->currentText(), "8");
    // The size box starts with 16 entries and shows 8, and the sample label uses the same 8
    // points.
    EXPECT_EQ(dialog.cbSize->count(), 16);
    EXPECT_TRUE(dialog.cbSize->hasFocus());
    EXPECT_EQ(dialog.lbSample->text(), QString::fromStdU32String(session.sampleText));
    EXPECT_EQ(dialog.lbSample->font().pointSize(), 8);

    // A raster family lists its strikes; the size typed stays in the box.
    typeSize(dialog, "11");
    chooseFamily(dialog, "Fixed");
    EXPECT_EQ(dialog.edN->text(), "Fixed");
    // Choosing a bitmap family swaps the size list for that family's own sizes. The typed 11 stays
    // in the box instead of being reset.
    EXPECT_EQ(dialog.sizeList(), (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 18}));
    EXPECT_EQ(dialog.cbSize->currentText(), "11");

    // Choosing a character set sets the import character set.
    chooseFamily(dialog, "DejaVu Sans");
    ASSERT_TRUE(items(dialog.cmbCharSets).contains("Cyrillic"));
    // Setting the text selects the matching entry, and the dialog writes its numeric charset
    // straight into the session.
    dialog.cmbCharSets->setCurrentText("Cyrillic");
    EXPECT_EQ(session.settings.charset, 204);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(FontImportDialogsTest, SizeBoxKeepsItsRules) {
    TfrmFontImpW dialog(m_context, *store);
    showActive(dialog);
    struct Case {
        const char* typed;
        const char* shown;
        int labelSize;
    };
    // Each row gives the typed text, what the box then shows, and the sample's point size. Per the
    // table, values above 100 clamp to 100 and an emptied box shows 1.
    const Case cases[] = {
        {"12", "12", 12}, {"a", "1", 1}, {"2x", "21", 21}, {"150", "100", 100}, {"", "1", 1},
    };
    for (const Case& c : cases) {
        typeSize(dialog, c.typed);
        EXPECT_EQ(dialog.cbSize->currentText(), c.shown) << c.typed;
        EXPECT_EQ(dialog.lbSample->font().pointSize(), c.labelSize) << c.typed;
    }
    // Clearing by backspace leaves "1".
    typeSize(dialog, "9");
    QTest::keyClick(dialog.cbSize->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(dialog.cbSize->currentText(), "1");

    // The wheel steps through the list and leaves the sample's size alone.
    typeSize(dialog, "12");
    dialog.cbSize->setFocus();
    ASSERT_TRUE(dialog.cbSize->hasFocus());
    // With the box at 12, one notch down moves to the next list entry, 14. Two notches up pass 12
    // on the way back to 11.
    wheel(dialog.cbSize, true);
    EXPECT_EQ(dialog.cbSize->currentText(), "14");
    wheel(dialog.cbSize, false);
    wheel(dialog.cbSize, false);
    EXPECT_EQ(dialog.cbSize->currentText(), "11");
    // The wheel only changes the box text. The sample still uses 12, the last typed value.
    EXPECT_EQ(dialog.lbSample->font().pointSize(), 12);
    // Without the focus the wheel changes nothing.
    dialog.edN->setFocus();
    wheel(dialog.cbSize, true);
    EXPECT_EQ(dialog.cbSize->currentText(), "11");
}

TEST_F(FontImportDialogsTest, BoldAndItalicShowInTheSample) {
    TfrmFontImpW dialog(m_context, *store);
    showActive(dialog);
    // Each checkbox click is mirrored at once in the sample font. The checks also show that bold
    // and italic toggle independently.
    dialog.cbBold->click();
    EXPECT_TRUE(dialog.lbSample->font().bold());
    EXPECT_FALSE(dialog.lbSample->font().italic());
    dialog.cbItalic->click();
    dialog.cbBold->click();
    EXPECT_FALSE(dialog.lbSample->font().bold());
    EXPECT_TRUE(dialog.lbSample->font().italic());
    dialog.edSample->selectAll();
    // Text typed in the sample field updates both the label and session.sampleText, so it carries
    // over to later dialogs.
    QTest::keyClicks(dialog.edSample, "Qx");
    EXPECT_EQ(dialog.lbSample->text(), "Qx");
    EXPECT_EQ(session.sampleText, U"Qx");
}

TEST_F(FontImportDialogsTest, RefusedNameKeepsTheDialogOpenAndTheStoreUntouched) {
    TfrmFontImpW dialog(m_context, *store);
    showActive(dialog);
    // A copy of the store taken before the refused attempts, so the check at the end can show that
    // neither click wrote anything.
    const model::FontStore before = *store;
    // The slash is refused before the empty name is, and each refusal adds exactly one message to
    // `errors`.
    for (const char* name : {"a/b", ""}) {
        setName(dialog, name);
        dialog.sbOK->click();
    }
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[0], "The font name must not contain the character:\"/\"");
    EXPECT_EQ(errors[1], "Please enter a font name.");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(store->glyphs == before.glyphs && store->font == before.font &&
                store->kind == before.kind);
}

TEST_F(FontImportDialogsTest, OkRendersTheRangeIntoTheStoreAsAHeaderFont) {
    TfrmFontImpW dialog(m_context, *store);
    showActive(dialog);
    chooseFamily(dialog, "DejaVu Sans");
    nextPick = 0x41;
    // The first action of each range field opens the picker. The first field asks in mode 0 and
    // the last in mode 1, and the picked code appears as hex text.
    dialog.ceHexF->actions().first()->trigger();
    nextPick = 0x5A;
    dialog.ceHexL->actions().first()->trigger();
    EXPECT_EQ(pickerModes, (std::vector<int>{0, 1}));
    EXPECT_EQ(dialog.ceHexF->text(), "0x41");
    EXPECT_EQ(dialog.ceHexL->text(), "0x5A");
    typeSize(dialog, "10");
    dialog.cbBold->click();
    setName(dialog, "Sans10");
    dialog.sbOK->click();

    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Accepting renders codes 0x41..0x5A from DejaVu Sans into the store as a Header-kind font,
    // with the first code made the current glyph.
    EXPECT_EQ(store->kind, model::FontKind::Header);
    EXPECT_EQ(store->font.name, "Sans10");
    EXPECT_EQ(store->font.first, 0x41);
    EXPECT_EQ(store->font.last, 0x5A);
    EXPECT_EQ(store->currentGlyph, 0x41);
    // At 10 points a rendered 'M' has to be more than 5 pixels tall, which shows real rendering
    // took place and not empty records.
    EXPECT_GT(store->glyph('M').height, 5);
    EXPECT_EQ(session.settings.size, 10);
    // The dialog's size, bold and italic choices and face are saved back into the session settings
    // for the next import.
    EXPECT_EQ(session.settings.style, (import::ImportStyle{true, false}));
    EXPECT_EQ(session.settings.face, "DejaVu Sans");
}

TEST_F(FontImportDialogsTest, FontFileDialogUsesTheFileAndTheStoredStyle) {
    // The face and style stored in the session prefill the font-file dialog: the face becomes the
    // name field's text.
    session.settings.face = "DejaVu Sans";
    session.settings.style = {false, true};
    auto dialog = std::make_unique<TfrmFontImpF>(m_context, *store, kDejaVuSans);
    EXPECT_EQ(dialog->objectName(), "frmFontImpF");
    EXPECT_EQ(dialog->windowTitle(), "Import font file");
    showActive(*dialog);
    EXPECT_EQ(dialog->edN->text(), "DejaVu Sans");
    // A font file offers the standard size list, not a per-family list, and starts at 8.
    EXPECT_EQ(dialog->sizeList(),
              std::vector<int>(import::kStandardSizes.begin(), import::kStandardSizes.end()));
    EXPECT_EQ(dialog->cbSize->currentText(), "8");
    EXPECT_EQ(dialog->sizeValue(), 8);
    EXPECT_TRUE(items(dialog->cmbCharSets).contains("Cyrillic"));
    EXPECT_FALSE(dialog->sampleFamily().isEmpty());
    // The sample label is drawn in the context's symbol ink colour.
    EXPECT_EQ(dialog->lbSample->palette().color(QPalette::WindowText), m_context.symbolInk);
    EXPECT_TRUE(dialog->cbSize->hasFocus());

    setName(*dialog, "Slanted");
    typeSize(*dialog, "14");
    dialog->sbOK->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(store->kind, model::FontKind::Header);
    EXPECT_EQ(store->font.name, "Slanted");
    EXPECT_EQ(session.settings.size, 14);
    // Nothing in this test touches the style, so the stored italic-only style is expected back
    // unchanged after OK.
    EXPECT_EQ(session.settings.style, (import::ImportStyle{false, true})); // left as it was
}

TEST_F(FontImportDialogsTest, CharactersPresetsPixelsAndUpperCodesReachTheImport) {
    session.settings.face = "DejaVu Sans";
    auto dialog = std::make_unique<TfrmFontImpF>(m_context, *store, kDejaVuSans);
    showActive(*dialog);
    // The defaults: points, the whole range, Cyrillic upper codes.
    EXPECT_EQ(dialog->cmbSizeUnit->currentIndex(), 0);
    EXPECT_TRUE(dialog->edChars->text().isEmpty());
    EXPECT_EQ(dialog->cmbUpper->currentIndex(), 0);

    // A preset fills the field, and the field sets the range shown.
    dialog->cmbPresets->setCurrentIndex(1);
    emit dialog->cmbPresets->activated(1);
    EXPECT_EQ(dialog->edChars->text().toStdString(), import::kCodePresets[0].codes);
    dialog->edChars->end(false);
    // Appending codes to the list moves the shown range: the first stays 0x20, the lowest listed
    // code, and the last rises to 0xC4.
    QTest::keyClicks(dialog->edChars, ",0xB0,0xC4");
    EXPECT_EQ(dialog->ceHexF->text(), "0x20");
    EXPECT_EQ(dialog->ceHexL->text(), "0xC4");
    dialog->cmbUpper->setCurrentIndex(1);
    // Unit index 1 makes the typed 20 a pixel height. The test sees this as settings.pixelHeight
    // being 20 after OK.
    dialog->cmbSizeUnit->setCurrentIndex(1);
    setName(*dialog, "Digits");
    typeSize(*dialog, "20");
    dialog->sbOK->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_EQ(store->font.first, 0x20);
    EXPECT_EQ(store->font.last, 0xC4);
    // 'A' is inside 0x20..0xC4 but not in the list, so its record stays default-constructed.
    EXPECT_EQ(store->glyph('A'), model::GlyphRecord{}) << "left out";
    EXPECT_GT(store->glyph('7').height, 0);
    // A with diaeresis, not the Cyrillic De: it stands on the line.
    EXPECT_EQ(store->glyph(0xC4).yOffset + store->glyph(0xC4).height, store->glyph('7').yOffset + store->glyph('7').height);
    EXPECT_EQ(session.settings.pixelHeight, 20);
    EXPECT_EQ(session.settings.upper, import::UpperCodes::Charset);

    // A list that cannot be read is named and the dialog stays.
    auto again = std::make_unique<TfrmFontImpF>(m_context, *store, kDejaVuSans);
    showActive(*again);
    EXPECT_EQ(again->edChars->text().toStdString(), session.characters) << "kept for the next import";
    // The trailing dash makes the list unreadable. OK then reports one error that names the
    // Characters field, and the dialog is not accepted.
    again->edChars->setText("0x20-");
    setName(*again, "Bad");
    again->sbOK->click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("Characters")) << errors[0].toStdString();
    EXPECT_NE(again->result(), QDialog::Accepted);
}

TEST_F(FontImportDialogsTest, FontFileWithoutANameNeedsOneTyped) {
    // With no stored face, the font-file dialog opens with an empty name, and OK is refused before
    // the store is touched (its kind stays None).
    session.settings.face.clear();
    TfrmFontImpF dialog(m_context, *store, kDejaVuSans);
    showActive(dialog);
    EXPECT_EQ(dialog.edN->text(), "");
    dialog.sbOK->click();
    EXPECT_EQ(errors, QStringList{"Please enter a font name."});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(store->kind, model::FontKind::None);
}

} // namespace
} // namespace font_editor::dialogs
