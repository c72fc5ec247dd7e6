#pragma once
// The font-file import dialog (frmFontImpF): size, character set, range and name for a
// TrueType or OpenType file that is not installed.

#include <QString>

#include "font-editor/dialogs/font_import_dialog.h"

namespace font_editor::dialogs {

// Modal; made for one file and destroyed after it. The file's font is known to this
// process's text drawing (for the sample) only while the dialog exists; OK renders the
// range from the file itself with the style of the last installed-font import.
class TfrmFontImpF : public FontImportDialog {
    Q_OBJECT
public:
    TfrmFontImpF(const DialogContext& context, model::FontStore& store, const QString& fontFile,
                 QWidget* parent = nullptr);
    ~TfrmFontImpF() override;

    QString fontFile() const { return m_file; }
    // The family the sample label draws with; empty when the file could not be added.
    QString sampleFamily() const { return m_family; }

protected:
    import::FontSource fontSource() const override;
    std::optional<import::ImportStyle> chosenStyle() const override;
    void showFirstTime() override;

private:
    QString m_file;
    QString m_family;
    int m_fontId = -1;
};

} // namespace font_editor::dialogs
