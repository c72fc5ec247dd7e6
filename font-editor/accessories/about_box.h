#pragma once
// The about box: the program's icon, name and version.

#include <QColor>
#include <QDialog>

#include "font-editor/model/language_texts.h"

class QLabel;
class QPushButton;

namespace font_editor::accessories {

// The modal about box (frmAbout).
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    // `ink` is the symbol ink colour of the main window's theme.
    TfrmAbout(const model::LanguageTexts& texts, const QColor& ink, QWidget* parent = nullptr);

    // The fixed text around the program's description (Component 22).
    static QString aboutText(const model::LanguageTexts& texts);

    QLabel* iIcon;
    QLabel* lbName;
    QLabel* lbAbout;
    QPushButton* sbOK;
};

} // namespace font_editor::accessories
