#pragma once
// The controls and behaviour the installed-font and font-file import dialogs share: font
// name, size box, character sets, range with code preview boxes, sample text, OK.

#include <QDialog>
#include <optional>
#include <vector>

#include "font-editor/dialogs/dialog_support.h"
#include "font-editor/import/range_render.h"
#include "font-editor/model/font_store.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace font_editor::accessories {
class CodePreviewBox;
}

namespace font_editor::dialogs {

// Base of TfrmFontImpW and TfrmFontImpF; OK renders the dialog range into the store.
class FontImportDialog : public QDialog {
    Q_OBJECT
public:
    // The sizes the size box lists (and the mouse wheel steps through).
    const std::vector<int>& sizeList() const { return m_sizes; }
    // The dialog's size value in points: what the size box last held.
    int sizeValue() const { return m_size; }
    // The screen's vertical pixels per inch, which turns points into pixels.
    double dpiY() const;

    // Controls by their names.
    QLineEdit* edN;
    QComboBox* cbSize;
    QComboBox* cmbCharSets;
    QLineEdit* ceHexF;
    accessories::CodePreviewBox* iSF;
    QLineEdit* ceHexL;
    accessories::CodePreviewBox* iSL;
    QGroupBox* GroupBox;
    QLineEdit* edSample;
    QLabel* lbSample;
    QPushButton* sbOK;
    QPushButton* sbCancel;
    QLabel *lbN, *lbSize, *lbCharSets, *lbF, *lbL;
    // Beside the size box: the size is in points (the default) or a line height in pixels.
    QComboBox* cmbSizeUnit;
    // "Characters": only these codes (empty: the whole range), with a list of presets.
    QLineEdit* edChars;
    QComboBox* cmbPresets;
    QLabel* lbChars;
    // What codes 192..255 are drawn as: the Cyrillic letters (the default) or the
    // character set's own characters.
    QComboBox* cmbUpper;
    QLabel* lbUpper;

protected:
    FontImportDialog(const DialogContext& context, model::FontStore& store, const char* name,
                     QWidget* parent);

    // The face OK renders with, and the style OK stores (none: the stored one is kept).
    virtual import::FontSource fontSource() const = 0;
    virtual std::optional<import::ImportStyle> chosenStyle() const = 0;
    // Runs once, when the dialog is first shown.
    virtual void showFirstTime() = 0;

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Lays out the fields; `list` goes left of them, `style` below the size box.
    void layOut(QWidget* list, QWidget* style);
    void fillCharSets(const std::vector<std::uint8_t>& codes);
    void fillSizes(const std::vector<int>& sizes);
    void setSizeText(int size);
    void charSetChosen();
    void showRange();
    void showSampleText();
    void setSampleFace(const QString& family);
    void setSampleStyle(bool bold, bool italic);
    void setSampleSize(int size);
    void showFailure(const QString& text);

    DialogContext m_context;
    model::FontStore& m_store;
    std::vector<int> m_sizes;
    int m_size = 8;

private:
    void pickRangeCode(bool last);
    void sizeEdited(const QString& text);
    bool sizeKeyPressed(QEvent* event);
    bool sizeWheeled(QEvent* event);
    void okClicked();
    void charactersEdited(const QString& text);

    bool m_shown = false;
};

} // namespace font_editor::dialogs
