#pragma once
// The new font dialog (frmFontNew): a new empty font, or the name, range and vertical
// metrics of the current font (font options).

#include <QDialog>
#include <QSpinBox>

#include "font-editor/dialogs/dialog_support.h"
#include "font-editor/model/font_store.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace font_editor::accessories {
class CodePreviewBox;
}

namespace font_editor::dialogs {

// A number box whose typed values above its upper limit become the limit at once.
class LimitedSpinBox : public QSpinBox {
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString& input, int& pos) const override;
};

// Modal; created once with the main window and reused by both commands. The main window
// sets the mode (session.optionsMode) and fills the dialog font record before showing it.
class TfrmFontNew : public QDialog {
    Q_OBJECT
public:
    TfrmFontNew(const DialogContext& context, model::FontStore& store, QWidget* parent = nullptr);

    // New theme colours, texts or callbacks for the next showing.
    void setContext(const DialogContext& context);

    // Controls by their names.
    QLineEdit* edN;
    QLineEdit* ceHexF;
    accessories::CodePreviewBox* iSF;
    QLineEdit* ceHexL;
    accessories::CodePreviewBox* iSL;
    LimitedSpinBox* edW;
    LimitedSpinBox* edH;
    QLabel *lbN, *lbF, *lbL, *lbW, *lbH;
    QPushButton* sbOK;
    QPushButton* sbCancel;

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillControls();
    void showRange();
    void pickRangeCode(bool last);
    void okClicked();

    DialogContext m_context;
    model::FontStore& m_store;
};

} // namespace font_editor::dialogs
