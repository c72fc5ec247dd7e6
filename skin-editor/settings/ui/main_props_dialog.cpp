/*
 * Lets the user pick the main colours of a new skin in a modal dialog of seven swatch buttons.
 * Each ColourBox keeps one colour as a 24-bit value in the skin's own order and goes through
 * skin_format's pixel helpers whenever it paints its swatch or opens the colour chooser.
 * TFormMainProps reads and writes the seven boxes together as one MainColours. "Calculate other
 * colors" passes the current set through calculateOtherColours and writes the result back into the
 * boxes. chooseMainColours starts the dialog from a default MainColours and yields the colours
 * only when the dialog is accepted.
 */
#include "skin-editor/settings/ui/main_props_dialog.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "skin-format/imaging.h"

namespace skin_editor::settings::ui {

ColourBox::ColourBox(QWidget* parent) : QPushButton(parent) {
    // Without auto-default, a focused swatch does not take the Enter key from the dialog's default
    // Accept button.
    setAutoDefault(false);
    // setColour builds its pixmap from iconSize(), so the size has to be set before the first
    // setColour call below.
    setIconSize(QSize(56, 16));
    setMinimumWidth(80);
    connect(this, &QPushButton::clicked, this, &ColourBox::choose);
    // Every box has a painted swatch even before setColours gives it a real value.
    setColour(0);
}

void ColourBox::setColour(std::int32_t colour) {
    // Only the low 24 bits are kept, so colour() never returns high bits; 0x12345678 is stored as
    // 0x345678, and -1 as 0xFFFFFF.
    m_colour = colour & 0xFFFFFF;
    QPixmap swatch(iconSize());
    swatch.fill(QColor::fromRgb(skin_format::pixelFromColour(static_cast<std::uint32_t>(m_colour))));
    QPainter frame(&swatch);
    // The frame is drawn in the palette's text colour, so a swatch that matches the button's
    // background still shows its edge.
    frame.setPen(palette().color(QPalette::WindowText));
    // A one-pixel rectangle is drawn just outside its rect on the right and bottom, so the rect is
    // shrunk by one. On the 56x16 swatch the frame then runs from (0,0) to (55,15).
    frame.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    setIcon(QIcon(swatch));
}

void ColourBox::choose() {
    const QColor chosen = QColorDialog::getColor(
        QColor::fromRgb(skin_format::pixelFromColour(static_cast<std::uint32_t>(m_colour))), this);
    // An invalid colour means the chooser was cancelled, and the old colour stays. Any high bits
    // from the conversion are masked off by setColour.
    if (chosen.isValid())
        setColour(static_cast<std::int32_t>(skin_format::colourFromPixel(chosen.rgb())));
}

TFormMainProps::TFormMainProps(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("FormMainProps");
    setWindowTitle("Choosing of main skin colors");
    LabelInfo = new QLabel("Chosen colors will be used in all sections which will be created automatically now.\n"
                           "You can cancel this dialog and define all values manually later.",
                           this);
    LabelInfo->setObjectName("LabelInfo");
    LabelInfo->setWordWrap(true);
    LabelInfo->setMaximumWidth(420);

    auto* grid = new QGridLayout;
    int row = 0;
    // The lambda captures row by reference, and each call adds one label-and-swatch row before
    // moving on. The seven calls below therefore fill rows 0 to 6 in the order they are written.
    auto box = [&](ColourBox*& member, const char* name, const char* text) {
        member = new ColourBox(this);
        member->setObjectName(name);
        auto* label = new QLabel(text, this);
        label->setBuddy(member);
        grid->addWidget(label, row, 0);
        grid->addWidget(member, row, 1);
        ++row;
    };
    box(ColorDefault, "ColorDefault", "Main skin color");
    box(ColorDefaultHot, "ColorDefaultHot", "Edit control color");
    box(BorderColorDefault, "BorderColorDefault", "Border color");
    box(FontColorDefault, "FontColorDefault", "Text color");
    box(FontColorEdit, "FontColorEdit", "Edit text color");
    box(ActiveColorEdit, "ActiveColorEdit", "Active control color");
    box(ActiveFontColorEdit, "ActiveFontColorEdit", "Active control text color");
    // Only the label column stretches, so the swatches keep their own width while the labels take
    // any spare space.
    grid->setColumnStretch(0, 1);

    BtnCalculate = new QPushButton("Calculate other colors", this);
    BtnAccept = new QPushButton("Accept", this);
    BtnSkip = new QPushButton("Skip it", this);
    BtnCalculate->setObjectName("BtnCalculate");
    BtnAccept->setObjectName("BtnAccept");
    BtnSkip->setObjectName("BtnSkip");
    BtnCalculate->setAutoDefault(false);
    BtnAccept->setDefault(true);
    BtnSkip->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnCalculate);
    buttons->addStretch(1);
    buttons->addWidget(BtnAccept);
    buttons->addWidget(BtnSkip);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelInfo);
    layout->addSpacing(6);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BtnCalculate, &QPushButton::clicked, this, &TFormMainProps::calculateOtherColors);
    connect(BtnAccept, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnSkip, &QPushButton::clicked, this, &QDialog::reject);
    // This runs after all seven boxes exist, because setColours dereferences every one of them.
    setColours(MainColours{});
}

MainColours TFormMainProps::colours() const {
    // The brace list depends on MainColours taking its values in this order. It must follow the
    // same member order that setColours uses.
    return {ColorDefault->colour(),     ColorDefaultHot->colour(), BorderColorDefault->colour(),
            FontColorDefault->colour(), FontColorEdit->colour(),   ActiveColorEdit->colour(),
            ActiveFontColorEdit->colour()};
}

void TFormMainProps::setColours(const MainColours& c) {
    ColorDefault->setColour(c.ColorDefault);
    ColorDefaultHot->setColour(c.ColorDefaultHot);
    BorderColorDefault->setColour(c.BorderColorDefault);
    FontColorDefault->setColour(c.FontColorDefault);
    FontColorEdit->setColour(c.FontColorEdit);
    ActiveColorEdit->setColour(c.ActiveColorEdit);
    ActiveFontColorEdit->setColour(c.ActiveFontColorEdit);
}

// All seven boxes are overwritten with whatever calculateOtherColours returns for the current set.
void TFormMainProps::calculateOtherColors() { setColours(calculateOtherColours(colours())); }

std::optional<MainColours> chooseMainColours(QWidget* parent) {
    TFormMainProps dialog(parent);
    // Skip, Escape and the close box all reject the dialog, and all of them give nullopt.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The colours are read after exec returns, while the dialog is still alive on the stack.
    return dialog.colours();
}

} // namespace skin_editor::settings::ui
