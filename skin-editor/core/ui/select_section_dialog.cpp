/*
 * Shows a fixed-size dialog that lists the sections of one packed skin and previews whichever
 * section is clicked. loadSkin points the dialog's own skin manager at a folder and skin name,
 * activates it and fills the sorted list from the INI sections of the skin's options file. A click
 * enables Ok and paints the chosen section into a 185 by 73 bitmap shown in a label. After the
 * dialog is accepted, selectedSection gives the chosen name. The destructor deactivates the
 * manager.
 */
#include "skin-editor/core/ui/select_section_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "skin-editor/core/ui/property_editors.h"
#include "skin-format/element_painter.h"
#include "skin-format/section_data.h"
#include "skin-format/system_colours.h"

namespace skin_editor::ui {

namespace sf = skin_format;

namespace {
// Size of the preview bitmap and of the label that shows it; the preview panel is kept 24 pixels
// wider than this.
constexpr int kPreviewWidth = 185;
constexpr int kPreviewHeight = 73;
} // namespace

TFormSelectSection::TFormSelectSection(QWidget* parent) : QDialog(parent) {
    setObjectName("FormSelectSection");
    setWindowTitle("FormSelectSection");
    // The picker reads the packed file it was given, never a skin built into the program.
    SkinManager.allowInternal = false;

    ListBox = new QListWidget;
    ListBox->setObjectName("ListBox");
    ListBox->setSortingEnabled(true);
    BtnOk = new QPushButton("Ok");
    BtnOk->setObjectName("BtnOk");
    BtnOk->setDefault(true);
    // Ok starts disabled, so the dialog cannot be accepted before sectionClicked has run once.
    BtnOk->setEnabled(false);
    BtnCancel = new QPushButton("Cancel");
    BtnCancel->setObjectName("BtnCancel");
    PanelPreview = new QGroupBox("Preview");
    PanelPreview->setObjectName("PanelPreview");
    PaintPanel = new QLabel;
    PaintPanel->setObjectName("PaintPanel");
    PaintPanel->setFixedSize(kPreviewWidth, kPreviewHeight);
    // The label stays hidden until the first click, so no empty frame shows before a preview
    // exists.
    PaintPanel->hide();
    auto* previewColumn = new QVBoxLayout(PanelPreview);
    previewColumn->addWidget(PaintPanel, 0, Qt::AlignCenter);
    previewColumn->addStretch();

    auto* right = new QVBoxLayout;
    right->addWidget(PanelPreview, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    right->addLayout(buttons);
    auto* row = new QHBoxLayout(this);
    row->addWidget(ListBox, 1);
    row->addLayout(right);
    PanelPreview->setMinimumWidth(kPreviewWidth + 24);
    setFixedSize(440, 300);

    // Only itemClicked drives the preview, so moving through the list with the keyboard neither
    // repaints the preview nor enables Ok.
    connect(ListBox, &QListWidget::itemClicked, this, &TFormSelectSection::sectionClicked);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormSelectSection::~TFormSelectSection() { SkinManager.setActive(false); }

bool TFormSelectSection::loadSkin(const std::string& folder, const std::string& name) {
    // Adds a trailing slash when it is missing: "skins" becomes "skins/", while "skins/" and ""
    // pass unchanged.
    SkinManager.setSkinDirectory(folder.empty() || folder.back() == '/' ? folder : folder + "/");
    SkinManager.packedOnly = true; // the packed file chosen, not a folder beside it
    SkinManager.setSkinName(name);
    SkinManager.setActive(true);
    // The list is cleared before the checks, so a failed load leaves an empty list rather than the
    // previous skin's sections.
    ListBox->clear();
    // A skin that activates but is not packed is refused as well.
    if (!SkinManager.Active() || !SkinManager.SkinIsPacked())
        return false;
    // Items arrive in file order; sorting is enabled on the list, so they are displayed
    // alphabetically.
    for (const common::IniSection& section : SkinManager.SkinCommonInfo().OptionsDat.ini().sections())
        ListBox->addItem(QString::fromStdString(section.name));
    return true;
}

std::string TFormSelectSection::selectedSection() const {
    const QListWidgetItem* item = ListBox->currentItem();
    // The item must be both current and selected; otherwise the result is the empty string.
    return item && item->isSelected() ? item->text().toStdString() : std::string();
}

void TFormSelectSection::sectionClicked() {
    BtnOk->setEnabled(true);
    const sf::TkvSkinData* skin = SkinManager.skinData(96);
    // Without skin data the preview keeps its previous picture, but Ok stays enabled.
    if (!skin)
        return;
    // A negative index means the name was not found, and the preview then shows only the
    // background colour.
    const int section = sf::FindSection(skin->gd, selectedSection());
    sf::Bitmap32 picture(kPreviewWidth, kPreviewHeight,
                         sf::pixelFromColour(std::uint32_t(sf::resolveColour(skin->Palette[sf::pcMainColor])) & 0xFFFFFF));
    if (section >= 0)
        sf::paintElement(picture, sf::MaskRect{0, 0, kPreviewWidth, kPreviewHeight}, sf::SkinPicture{*skin}, section, 0);
    PaintPanel->setPixmap(QPixmap::fromImage(toQImage(picture)));
    PaintPanel->show();
}

} // namespace skin_editor::ui
