#pragma once
// The message window: every error of the font editor, and the question asked on closing.

#include <QDialog>
#include <QString>

#include "font-editor/model/language_texts.h"

class QLabel;
class QPushButton;

namespace font_editor::accessories {

// The modal message window (frmMsg): an error text with OK, or the close question.
class TfrmMsg : public QDialog {
    Q_OBJECT
public:
    enum Answer { OK = QDialog::Accepted, No = 2 };

    explicit TfrmMsg(const model::LanguageTexts& texts, QWidget* parent = nullptr);

    // The texts of the title (Error 0) and of sbNo (Error 10), applied on every showing.
    void setLanguageTexts(const model::LanguageTexts& texts);

    // The error text the window shows; it stays until the next one is set.
    void setErrorText(const QString& text);
    QString errorText() const { return m_errorText; }

    // Shows the current error text modally, centred on `centreOn` (else the parent).
    void showMessage(QWidget* centreOn = nullptr);
    // Sets the error text and shows it.
    void showError(const QString& text, QWidget* centreOn = nullptr);
    // Asks the close question (Error 9) with OK and sbNo; the window keeps that layout.
    Answer askClose(QWidget* centreOn = nullptr);

    QLabel* lbErr;
    QPushButton* sbOK;
    QPushButton* sbNo;

private:
    int showCentred(QWidget* centreOn);

    model::LanguageTexts m_texts;
    QString m_errorText;
};

} // namespace font_editor::accessories
