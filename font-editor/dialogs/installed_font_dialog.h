#pragma once
// The installed-font import dialog (frmFontImpW): a font family, size, style, character set,
// range and name, with a sample in the chosen font.

#include <QString>

#include "font-editor/dialogs/font_import_dialog.h"

class QCheckBox;
class QListWidget;

namespace font_editor::dialogs {

// Modal; made for one import and destroyed after it. OK stores the size and style in the
// session and renders the range from the chosen family.
class TfrmFontImpW : public FontImportDialog {
    Q_OBJECT
public:
    TfrmFontImpW(const DialogContext& context, model::FontStore& store, QWidget* parent = nullptr);

    // Controls by their names.
    QLabel* lbFonts;
    QListWidget* FontListBox;
    QGroupBox* gbStyle;
    QCheckBox* cbBold;
    QCheckBox* cbItalic;

    // The face asked for when the dialog opens; the first family beginning with it is chosen.
    static constexpr const char* kStartFace = "Arial";

protected:
    import::FontSource fontSource() const override;
    std::optional<import::ImportStyle> chosenStyle() const override;
    void showFirstTime() override;

private:
    void faceChosen();
    void selectStartFace();
};

} // namespace font_editor::dialogs
