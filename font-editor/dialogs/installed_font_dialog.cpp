/*
 * Builds the installed-font import dialog on top of FontImportDialog. It adds a family list,
 * filled from the installed families, and a Bold/Italic group, and hands both to the base layout
 * through layOut. Choosing a row stores the family in the session settings, refills the
 * character-set and size lists from that family's faces, and updates the name field and the
 * sample. On first showing, the start face is written to the settings and matched against the list
 * with its signals blocked, so faceChosen then runs once, called directly. fontSource and
 * chosenStyle give the base class the session's face and the two check boxes.
 */
#include "font-editor/dialogs/installed_font_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "font-editor/import/import_form.h"
#include "font-editor/import/installed_fonts.h"

namespace font_editor::dialogs {

TfrmFontImpW::TfrmFontImpW(const DialogContext& context, model::FontStore& store, QWidget* parent)
    : FontImportDialog(context, store, "frmFontImpW", parent) {
    // Captions are numbered keys of the language file's Component section.
    setWindowTitle(m_context.text("Component", 3));

    auto* listColumn = new QWidget(this);
    auto* listLayout = new QVBoxLayout(listColumn);
    listLayout->setContentsMargins(0, 0, 0, 0);
    FontListBox = new QListWidget(listColumn);
    FontListBox->setObjectName("FontListBox");
    FontListBox->setFixedSize(210, 250);
    lbFonts = new QLabel(m_context.text("Component", 23), listColumn);
    lbFonts->setObjectName("lbFonts");
    lbFonts->setBuddy(FontListBox);
    listLayout->addWidget(lbFonts);
    listLayout->addWidget(FontListBox);
    // The list is filled only here, in the constructor, so each dialog sees the families installed
    // when it was made.
    for (const std::string& family : import::installedFamilies())
        FontListBox->addItem(QString::fromStdString(family));
    // Any change of the current row, by mouse or keys, rereads the family; the row set in
    // selectStartFace is blocked from reaching this.
    connect(FontListBox, &QListWidget::currentRowChanged, this, [this] { faceChosen(); });

    gbStyle = new QGroupBox(m_context.text("Component", 8), this);
    gbStyle->setObjectName("gbStyle");
    cbBold = new QCheckBox(m_context.text("Component", 10), gbStyle);
    cbBold->setObjectName("cbBold");
    cbItalic = new QCheckBox(m_context.text("Component", 11), gbStyle);
    cbItalic->setObjectName("cbItalic");
    auto* styleLayout = new QHBoxLayout(gbStyle);
    styleLayout->addWidget(cbBold);
    styleLayout->addWidget(cbItalic);
    styleLayout->addStretch(1);
    // Both boxes send the pair of states, so the sample shows the current combination whichever
    // box changed.
    for (QCheckBox* box : {cbBold, cbItalic})
        connect(box, &QCheckBox::toggled, this,
                [this] { setSampleStyle(cbBold->isChecked(), cbItalic->isChecked()); });

    layOut(listColumn, gbStyle);
}

import::FontSource TfrmFontImpW::fontSource() const {
    // The face comes from the session settings, which faceChosen keeps in step with the list's
    // current row.
    return import::FontSource::installed(m_context.session->settings.face);
} // namespace font_editor::dialogs

std::optional<import::ImportStyle> TfrmFontImpW::chosenStyle() const {
    // The optional is always filled here, from the two check boxes.
    return import::ImportStyle{cbBold->isChecked(), cbItalic->isChecked()};
}

void TfrmFontImpW::showFirstTime() {
    m_context.session->settings.face = kStartFace;
    showRange();
    edN->setText(QString::fromStdString(m_context.session->settings.face));
    selectStartFace();
    if (FontListBox->currentRow() >= 0)
        faceChosen();
    // Size 8 goes into both the size box and m_size; the sample size is then read back from the
    // box's text, so the sample matches what the box shows.
    setSizeText(8);
    m_size = 8;
    showSampleText();
    setSampleSize(import::sizeFromText(cbSize->currentText().toStdString()));
    cbSize->setFocus(Qt::OtherFocusReason);
}

// Matching is a case-insensitive prefix test and the first match in list order wins, so a family
// such as "Arial Black" listed before "Arial" would be chosen.
void TfrmFontImpW::selectStartFace() {
    // Blocked so setCurrentRow does not call faceChosen before showFirstTime has set the name and
    // range; showFirstTime calls it afterwards.
    const QSignalBlocker block(FontListBox);
    const QString start = QString::fromStdString(m_context.session->settings.face);
    for (int row = 0; row < FontListBox->count(); ++row) {
        if (FontListBox->item(row)->text().startsWith(start, Qt::CaseInsensitive)) {
            FontListBox->setCurrentRow(row);
            return;
        }
    }
    // Not installed: the family fontconfig puts in its place (a metric twin of Arial).
    const QString twin = QString::fromStdString(import::substituteFamily(start.toStdString()));
    const QList<QListWidgetItem*> found = FontListBox->findItems(twin, Qt::MatchExactly);
    // With no substitute, or one not in the list, no row is current and showFirstTime skips
    // faceChosen.
    if (!twin.isEmpty() && !found.isEmpty())
        FontListBox->setCurrentItem(found.first());
}

void TfrmFontImpW::faceChosen() {
    const QListWidgetItem* item = FontListBox->currentItem();
    if (!item)
        return;
    const QString face = item->text();
    m_context.session->settings.face = face.toStdString();
    const std::vector<import::InstalledFace> faces = import::familyFaces(face.toStdString());
    if (faces.empty()) {
        // Removed since the list was made: the lists keep what they hold.
        showFailure(QString("The font family \"%1\" is not installed.").arg(face));
    } else {
        fillCharSets(import::familyCharSets(faces));
        fillSizes(import::familySizes(faces, dpiY()));
    }
    // The size text is set back to m_size after the size list is refilled for the new family.
    setSizeText(m_size);
    edN->setText(face);
    // Runs in both branches, so the character set is re-evaluated even when the family could not
    // be read.
    charSetChosen();
    setSampleFace(face);
    setSampleSize(m_size);
}

} // namespace font_editor::dialogs
