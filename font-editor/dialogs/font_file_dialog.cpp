/*
 * Import dialog for a font file that is not installed. The constructor lays out the shared fields
 * with no list and no style row. It fills the size box from the file's strike sizes, or from the
 * standard list, and registers the file with Qt's font database so the sample label can draw it.
 * The destructor unregisters the file. On the first showing, showFirstTime opens the file again
 * for its character sets, then shows the range, name and sample in the file's own style. OK
 * renders from the file that fontSource names.
 */
#include "font-editor/dialogs/font_file_dialog.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>

#include "font-editor/import/char_sets.h"
#include "font-editor/import/font_faces.h"
#include "font-editor/import/import_form.h"
#include "font-editor/import/range_render.h"

namespace font_editor::dialogs {

TfrmFontImpF::TfrmFontImpF(const DialogContext& context, model::FontStore& store,
                           const QString& fontFile, QWidget* parent)
    : FontImportDialog(context, store, "frmFontImpF", parent), m_file(fontFile) {
    setWindowTitle(m_context.text("Component", 2));
    layOut(nullptr, nullptr);
    // A bitmap font (BDF, PCF) offers the sizes it has; an outline font the standard list.
    std::vector<int> sizes;
    // The face is opened here with no reason string. A failure stays silent at this point, because
    // showFirstTime opens the file again and reports it.
    if (const auto face = import::FontFace::open(fontFile.toStdString(), 0, nullptr))
        sizes = face->strikePoints(dpiY());
    // An empty list, from a file that cannot be read or that yields no strike sizes, falls back to
    // kStandardSizes.
    if (sizes.empty())
        sizes.assign(import::kStandardSizes.begin(), import::kStandardSizes.end());
    fillSizes(sizes);
    cbSize->setCurrentIndex(0);
    // Qt's own text drawing learns the file only for the sample; the rendering reads the file.
    m_fontId = QFontDatabase::addApplicationFont(fontFile);
    // addApplicationFont returns -1 on failure. Then m_family stays empty and the destructor skips
    // the removal; value(0) also yields an empty family when the list is empty.
    if (m_fontId >= 0)
        m_family = QFontDatabase::applicationFontFamilies(m_fontId).value(0);
}

TfrmFontImpF::~TfrmFontImpF() {
    if (m_fontId >= 0)
        QFontDatabase::removeApplicationFont(m_fontId);
}

import::FontSource TfrmFontImpF::fontSource() const {
    return import::FontSource::fontFile(m_file.toStdString());
} // namespace font_editor::dialogs

std::optional<import::ImportStyle> TfrmFontImpF::chosenStyle() const {
    // No style of its own, so OK keeps the style already stored.
    return std::nullopt;
}

void TfrmFontImpF::showFirstTime() {
    std::string reason;
    const auto face = import::FontFace::open(m_file.toStdString(), 0, &reason);
    // The error is shown but setup goes on, with an empty character set list.
    if (!face)
        showFailure(QString("Cannot read \"%1\": %2").arg(m_file, QString::fromStdString(reason)));
    fillCharSets(face ? face->charSets() : std::vector<std::uint8_t>{});
    charSetChosen();
    showRange();
    edN->setText(QString::fromStdString(m_context.session->settings.face));
    showSampleText();
    // Reads the size box as the constructor left it, at its first entry.
    m_size = import::sizeFromText(cbSize->currentText().toStdString());
    QPalette colours = lbSample->palette();
    colours.setColor(QPalette::WindowText, m_context.symbolInk);
    lbSample->setPalette(colours);
    // When the file could not be registered, the sample falls back to the session's face name.
    setSampleFace(m_family.isEmpty() ? QString::fromStdString(m_context.session->settings.face)
                                     : m_family);
    // The style name is applied only when the face opened and the file's family was registered,
    // since otherwise there is nothing to name it by.
    if (face && !m_family.isEmpty()) {
        // The file's own face, not an installed one of the same family.
        QFont font = lbSample->font();
        font.setStyleName(QString::fromStdString(face->styleName()));
        lbSample->setFont(font);
    }
    setSampleSize(m_size);
    cbSize->setFocus(Qt::OtherFocusReason);
}

} // namespace font_editor::dialogs
