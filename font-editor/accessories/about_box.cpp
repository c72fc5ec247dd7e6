/*
 * Builds the modal about box: the program's 48 x 48 icon at the top left, the bold name and
 * wrapped version text beside it, and a centred OK button below that accepts the dialog. aboutText
 * places the language table's Component 22 text between a fixed version line and the Qt version
 * built against.
 */
#include "font-editor/accessories/about_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "font-editor/accessories/icons.h"

namespace font_editor::accessories {

QString TfrmAbout::aboutText(const model::LanguageTexts& texts) {
    return QString("Version 2.0\n\n%1\n\nBuilt with C++20 and Qt %2")
        .arg(QString::fromStdString(texts.text("Component", 22)).trimmed(), QT_VERSION_STR);
}

TfrmAbout::TfrmAbout(const model::LanguageTexts& texts, const QColor& ink, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      iIcon(new QLabel(this)), lbName(new QLabel("Ferrow", this)), lbAbout(new QLabel(this)),
      sbOK(new QPushButton("OK", this)) {
    setObjectName("frmAbout");
    setModal(true);
    setWindowTitle(QString::fromStdString(texts.text("Component", 7)));

    iIcon->setObjectName("iIcon");
    // The pixmap is asked for at the widget's device pixel ratio, so the icon stays sharp on
    // high-density screens while the label keeps 48 logical pixels.
    iIcon->setPixmap(programIcon().pixmap(QSize(48, 48), devicePixelRatioF()));
    iIcon->setFixedSize(48, 48);

    lbName->setObjectName("lbName");
    QFont nameFont = lbName->font();
    nameFont.setPixelSize(22);
    nameFont.setBold(true);
    lbName->setFont(nameFont);

    lbAbout->setObjectName("lbAbout");
    lbAbout->setText(aboutText(texts));
    lbAbout->setWordWrap(true);
    lbAbout->setFixedWidth(220);

    for (QLabel* label : {lbName, lbAbout}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, ink);
        label->setPalette(palette);
    }

    sbOK->setObjectName("sbOK");
    sbOK->setDefault(true);
    sbOK->setFixedWidth(75);
    connect(sbOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(lbName);
    text->addWidget(lbAbout);
    auto* top = new QHBoxLayout;
    top->addWidget(iIcon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addWidget(sbOK, 0, Qt::AlignHCenter);
    // The dialog is pinned to its layout's size hint, and the text is fixed at 220 pixels wide, so
    // a longer text wraps and makes the box taller.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Focus starts on OK, so Space closes the box as well as Enter.
    sbOK->setFocus();
}

} // namespace font_editor::accessories
