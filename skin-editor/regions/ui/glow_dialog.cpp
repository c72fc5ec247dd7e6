/*
 * Shows a list of mask values and an internal margin in a dialog, with a small preview of the
 * selected entry. The constructor fills the list and the spin box from a GlowList, and list()
 * reads them back. The Add and Edit buttons hand entries to ChooseImage. Any selection change
 * refreshes the button states and the preview. The preview parses the selected value, loads its
 * picture once per file name into m_pictures, and cuts out the first state for GlowPreview to
 * paint centred.
 */
#include "skin-editor/regions/ui/glow_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <climits>

#include "skin-editor/regions/image_choice.h"

namespace skin_editor::regions::ui {

GlowPreview::GlowPreview(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
}

void GlowPreview::setImage(QImage image) {
    m_image = std::move(image);
    update();
}

void GlowPreview::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    // The four-pixel inset keeps the picture clear of the sunken frame.
    const QRect area = contentsRect().adjusted(4, 4, -4, -4);
    if (m_image.isNull()) {
        return;
    }
    // Whole pixels where the picture is small, shrunk to fit where it is large.
    const int factor = std::max(1, std::min(area.width() / std::max(1, m_image.width()),
                                            area.height() / std::max(1, m_image.height())));
    // Example: in a 150 by 110 area, a 30 by 20 picture gets factor min(5, 5) = 5 and is drawn 150
    // by 100. A 400 by 100 picture gets factor 1, overflows the area, and is scaled down to 150
    // wide, keeping its aspect.
    QSize size = m_image.size() * factor;
    if (size.width() > area.width() || size.height() > area.height())
        size.scale(area.size(), Qt::KeepAspectRatio);
    // The target rectangle is centred on the area, whatever its final size.
    const QRect target(area.center() - QPoint(size.width() / 2, size.height() / 2), size);
    painter.drawImage(target, m_image);
}

TFormGlowing::TFormGlowing(QWidget* parent, const ImageChooserContext& context, std::string section, std::string key,
                           skin_format::TkvImgType type, const GlowList& list)
    : QDialog(parent), m_context(context), m_section(std::move(section)), m_key(std::move(key)), m_type(type) {
    setObjectName("FormGlowing");
    setWindowTitle("FormGlowing");

    ListBoxGlow = new QListWidget(this);
    ListBoxGlow->setObjectName("ListBoxGlow");
    ListBoxGlow->setMinimumWidth(380);
    ListBoxGlow->setFont(QFont("monospace"));
    for (const std::string& image : list.images)
        ListBoxGlow->addItem(QString::fromStdString(image));

    BtnAdd = new QPushButton("Add", this);
    BtnEdit = new QPushButton("Edit", this);
    BtnRemove = new QPushButton("Remove", this);
    BtnAdd->setObjectName("BtnAdd");
    BtnEdit->setObjectName("BtnEdit");
    BtnRemove->setObjectName("BtnRemove");

    PanelPreview = new GlowPreview(this);
    PanelPreview->setObjectName("PanelPreview");
    PanelPreview->setFixedSize(160, 120);

    SpinMargin = new QSpinBox(this);
    SpinMargin->setObjectName("SpinMargin");
    // The full int range means setValue never clamps a stored margin, negative ones included.
    SpinMargin->setRange(INT_MIN, INT_MAX);
    SpinMargin->setValue(list.margin);
    SpinMargin->setMaximumWidth(110);
    auto* marginLabel = new QLabel("Internal margin (px)", this);
    marginLabel->setBuddy(SpinMargin);

    BtnOK = new QPushButton("OK", this);
    BtnCancel = new QPushButton("Cancel", this);
    BtnOK->setObjectName("BtnOK");
    BtnCancel->setObjectName("BtnCancel");
    // Only OK is the default button, so Enter accepts the dialog rather than pressing whichever
    // button last had focus.
    for (QPushButton* b : {BtnAdd, BtnEdit, BtnRemove, BtnCancel})
        b->setAutoDefault(false);
    BtnOK->setDefault(true);

    auto* side = new QVBoxLayout;
    side->addWidget(BtnAdd);
    side->addWidget(BtnEdit);
    side->addWidget(BtnRemove);
    side->addSpacing(8);
    auto* previewLabel = new QLabel("Preview", this);
    previewLabel->setObjectName("LabelPreview");
    side->addWidget(previewLabel);
    side->addWidget(PanelPreview);
    side->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(ListBoxGlow, 1);
    top->addLayout(side);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(marginLabel);
    bottom->addWidget(SpinMargin);
    bottom->addStretch(1);
    bottom->addWidget(BtnOK);
    bottom->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    // The dialog takes the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BtnAdd, &QPushButton::clicked, this, &TFormGlowing::addClicked);
    connect(BtnEdit, &QPushButton::clicked, this, &TFormGlowing::editClicked);
    connect(BtnRemove, &QPushButton::clicked, this, &TFormGlowing::removeClicked);
    // Every selection change, from the user or from the code below, keeps the buttons and the
    // preview in step with the selected row.
    connect(ListBoxGlow, &QListWidget::itemSelectionChanged, this, [this] {
        updateButtons();
        updatePreview();
    });
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Nothing is selected yet, so Edit and Remove start disabled.
    updateButtons();
}

// Rows are read in display order, and edits replace text in place, so entries keep the order they
// were added in.
GlowList TFormGlowing::list() const {
    GlowList result;
    for (int i = 0; i < ListBoxGlow->count(); ++i)
        result.images.push_back(ListBoxGlow->item(i)->text().toStdString());
    result.margin = SpinMargin->value();
    return result;
}

namespace {
// False for nullopt (a cancelled file dialog), an empty value, kNoImage and kCancelledNew, so none
// of these enters the list.
bool isImage(const std::optional<std::string>& result) {
    return result && !result->empty() && *result != kNoImage && *result != kCancelledNew;
}
} // namespace

void TFormGlowing::addClicked() {
    // The chooser starts from an empty value with a default image count of 0.
    const auto result = ChooseImage(this, m_context, "", m_section, m_key, 0, m_type);
    if (!isImage(result))
        return;
    ListBoxGlow->addItem(QString::fromStdString(*result));
    // Selecting the new row fires itemSelectionChanged, which updates the buttons and the preview.
    ListBoxGlow->setCurrentRow(ListBoxGlow->count() - 1);
}

void TFormGlowing::editClicked() {
    QListWidgetItem* item = ListBoxGlow->currentItem();
    // The current item can be unselected, for example after Remove clears the selection, so both
    // are checked.
    if (!item || !item->isSelected())
        return;
    // The current text is the chooser's starting value, and the default image count is 1.
    const auto result = ChooseImage(this, m_context, item->text().toStdString(), m_section, m_key, 1, m_type);
    // A cancelled choice keeps the image it was started from.
    if (!isImage(result))
        return;
    item->setText(QString::fromStdString(*result));
    // Changing the text leaves the selection as it is, so the preview is refreshed here.
    updatePreview();
}

void TFormGlowing::removeClicked() {
    const int row = ListBoxGlow->currentRow();
    if (row < 0 || !ListBoxGlow->currentItem()->isSelected())
        return;
    delete ListBoxGlow->takeItem(row);
    // After removal no row is selected, so the two updates disable Edit and Remove and empty the
    // preview.
    ListBoxGlow->clearSelection();
    updateButtons();
    updatePreview();
}

void TFormGlowing::updateButtons() {
    const bool selected = !ListBoxGlow->selectedItems().isEmpty();
    BtnEdit->setEnabled(selected);
    BtnRemove->setEnabled(selected);
}

void TFormGlowing::updatePreview() {
    const QList<QListWidgetItem*> selected = ListBoxGlow->selectedItems();
    if (selected.isEmpty()) {
        PanelPreview->setImage({});
        return;
    }
    const skin_format::CanonicalMask mask = skin_format::parseMaskValue(selected.front()->text().toStdString());
    // This is a reference into the cache: an entry is created empty on first use and filled below,
    // so each file name is loaded at most once.
    auto& picture = m_pictures[mask.FileName];
    if (!picture) {
        PictureLoad load = loadRegionPicture(m_context.skinDir, mask.FileName, m_context.masterImageName);
        // A failed load caches a default bitmap, so the same file is not loaded again on later
        // selections.
        picture = load.picture ? std::make_shared<const Bitmap32>(load.picture->view()) : std::make_shared<Bitmap32>();
    }
    // The first state's image part; a file value with an empty rectangle is the whole file.
    skin_format::MaskRect r{mask.Left, mask.Top, mask.Right, mask.Bottom};
    if (r.empty() && !mask.FileName.empty())
        r = {0, 0, picture->width, picture->height};
    // Example: the rectangle 0,0,120,40 with ImageCount 3 and MaskType 1 becomes 0,0,40,20. An
    // ImageCount of 0 counts as one state.
    const int states = std::max(1, mask.ImageCount);
    r.Right = r.Left + r.width() / states;
    r.Bottom = r.Top + r.height() / (mask.MaskType + 1);
    // Clipping to the picture keeps every pixel read below inside it, and an empty result clears
    // the preview.
    r = r.intersected({0, 0, picture->width, picture->height});
    if (r.empty()) {
        PanelPreview->setImage({});
        return;
    }
    QImage image(r.width(), r.height(), QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            image.setPixel(x, y, picture->pixel(r.Left + x, r.Top + y) | 0xFF000000u);
    PanelPreview->setImage(std::move(image));
}

} // namespace skin_editor::regions::ui
