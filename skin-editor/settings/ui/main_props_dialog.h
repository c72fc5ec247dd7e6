#pragma once
// The main colours dialog TFormMainProps: seven colours proposed for a new skin.

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <optional>

#include "skin-editor/settings/main_colours.h"

namespace skin_editor::settings::ui {

// A colour swatch button; a click opens the colour chooser.
class ColourBox : public QPushButton {
    Q_OBJECT
public:
    explicit ColourBox(QWidget* parent = nullptr);
    std::int32_t colour() const { return m_colour; } // 0x00BBGGRR
    void setColour(std::int32_t colour);

private:
    void choose();
    std::int32_t m_colour = 0;
};

class TFormMainProps : public QDialog {
    Q_OBJECT
public:
    explicit TFormMainProps(QWidget* parent = nullptr);

    MainColours colours() const;
    void setColours(const MainColours& colours);

    QLabel* LabelInfo;
    ColourBox* ColorDefault;
    ColourBox* ColorDefaultHot;
    ColourBox* BorderColorDefault;
    ColourBox* FontColorDefault;
    ColourBox* FontColorEdit;
    ColourBox* ActiveColorEdit;
    ColourBox* ActiveFontColorEdit;
    QPushButton* BtnCalculate;
    QPushButton* BtnAccept;
    QPushButton* BtnSkip;

private:
    void calculateOtherColors();
};

// Runs the dialog modally with the initial colours; the seven colours when it closes with
// "Accept", nothing with "Skip it" or the close box.
std::optional<MainColours> chooseMainColours(QWidget* parent);

} // namespace skin_editor::settings::ui
