/*
 * Lets the user pick a skin from a folder and shows a preview of it. TFormSkinSelect keeps the
 * folder's skin names and the selected index in a SkinSelection. Once the preview exists,
 * folderChanged and listClicked keep the list widget, the OK button and the preview in step with
 * that selection. TFormSkinPreview has its own TsSkinManager and loads the chosen skin into it.
 * render draws the skin into m_picture with drawSkinPreview, and paintEvent only copies that
 * picture to the screen. SelectSkin returns a name and folder only after OK, which also stores the
 * folder in QSettings.
 */
#include "skin-editor/settings/ui/skin_select_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace skin_editor::settings::ui {
namespace sf = skin_format;

TFormSkinPreview::TFormSkinPreview(QWidget* parent) : QWidget(parent) {
    setObjectName("FormSkinPreview");
    setWindowTitle("Skin preview");
    // The preview manager does not allow internal skins and uses the fixed sm100 scale mode.
    PreviewManager.allowInternal = false;
    PreviewManager.scaleMode = sf::sm100;
    PreviewManager.OnMessage = [this](sf::MessageKind kind, const std::string& text) {
        // Only errors reach the user; all other message kinds are dropped.
        if (kind != sf::MessageKind::Error)
            return;
        if (onError)
            onError(QString::fromStdString(text));
        else
            QMessageBox::warning(this, "Skin preview", QString::fromStdString(text));
    };
    // The preview stays hidden until showSkin is called.
    hide();
}

bool TFormSkinPreview::showSkin(const std::string& folder, const std::string& name) {
    // The preview shows the chosen file, never the description text the editor may have set
    // for its own manager; that text is given back afterwards.
    const std::optional<std::string> editorText = sf::optionsOverride();
    sf::setOptionsOverride(std::nullopt);
    PreviewManager.setSkinDirectory(folder);
    PreviewManager.setSkinName(name);
    PreviewManager.setActive(true);
    // Loading is tried only if switching the manager on succeeded.
    if (PreviewManager.Active())
        (void)PreviewManager.skinData(96); // loaded now, while the text is out of the way
    // The saved text is restored whether or not the skin loaded.
    sf::setOptionsOverride(editorText);
    show();
    // render runs before returning, so the result reports whether a picture was actually produced.
    render();
    update();
    return !m_picture.isNull();
}

void TFormSkinPreview::switchOff() {
    hide();
    PreviewManager.setActive(false);
    m_picture = QImage();
}

void TFormSkinPreview::render() {
    m_picture = QImage();
    const sf::TkvSkinData* loaded = PreviewManager.Active() ? PreviewManager.skinData(96) : nullptr;
    // A null picture comes from an inactive manager, missing skin data or a zero-sized widget, for
    // example before layout.
    if (!loaded || width() <= 0 || height() <= 0)
        return;
    const sf::SkinPicture skin{*loaded, PreviewManager.SkinCommonInfo().BIVAlign};
    const SkinPreviewPicture drawn = drawSkinPreview(skin, width(), height());
    if (drawn.image.empty())
        return;
    // The buffer is read as ARGB32 rows of width * 4 bytes. copy() gives m_picture its own pixels,
    // because drawn is destroyed when render returns.
    m_picture = QImage(reinterpret_cast<const uchar*>(drawn.image.pixels.data()), drawn.image.width,
                       drawn.image.height, drawn.image.width * 4, QImage::Format_ARGB32)
                    .copy();
    QPainter painter(&m_picture);
    // Texts are drawn over the copied image in their own colour, always centred vertically, and
    // either centred or left-aligned horizontally.
    for (const PreviewText& text : drawn.texts) {
        painter.setPen(QColor::fromRgb(sf::pixelFromColour(static_cast<std::uint32_t>(text.colour))));
        const QRect area(text.area.Left, text.area.Top, text.area.width(), text.area.height());
        painter.drawText(area, Qt::AlignVCenter | (text.centred ? Qt::AlignHCenter : Qt::AlignLeft),
                         QString::fromStdString(text.text));
    }
}

void TFormSkinPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // With no picture, nothing is drawn over the background.
    if (!m_picture.isNull())
        painter.drawImage(0, 0, m_picture);
}

void TFormSkinPreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A hidden preview is not re-rendered on resize; showSkin renders again when it is shown.
    if (isVisible())
        render();
}

TFormSkinSelect::TFormSkinSelect(const QString& wantedName, const QString& folder, sf::TkvSkinTypes kinds,
                                 QWidget* parent)
    : QDialog(parent), m_kinds(kinds), m_selection(wantedName.toStdString()) {
    setObjectName("FormSkinSelect");
    setWindowTitle("Select skin");
    setMinimumSize(500, 360);

    DirectoryEdit = new PathField(PathField::Folder, this);
    DirectoryEdit->setObjectName("DirectoryEdit");
    ListBoxSkins = new QListWidget(this);
    ListBoxSkins->setObjectName("ListBoxSkins");
    PanelPreview = new QGroupBox("Skin preview", this);
    PanelPreview->setObjectName("PanelPreview");
    BtnOK = new QPushButton("OK", this);
    BtnOK->setObjectName("BtnOK");
    BtnOK->setDefault(true);
    // OK stays disabled until the selection reports okEnabled.
    BtnOK->setEnabled(false);
    BtnCancel = new QPushButton("Cancel", this);
    BtnCancel->setObjectName("BtnCancel");
    BtnCancel->setAutoDefault(false);

    auto* dirLabel = new QLabel("Directory with skins:", this);
    dirLabel->setBuddy(DirectoryEdit->edit());
    auto* listLabel = new QLabel("Available skins:", this);
    listLabel->setBuddy(ListBoxSkins);

    auto* left = new QVBoxLayout;
    left->addWidget(listLabel);
    left->addWidget(ListBoxSkins, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 2);
    middle->addWidget(PanelPreview, 3);
    // The panel gets an empty layout here. showEvent adds the preview widget to it.
    new QVBoxLayout(PanelPreview);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dirLabel);
    layout->addWidget(DirectoryEdit);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(620, 420);

    DirectoryEdit->setText(folder);
    // This is connected after the initial text is set. Until the first show, folderChanged returns
    // at once anyway.
    connect(DirectoryEdit, &PathField::textChanged, this, &TFormSkinSelect::folderChanged);
    connect(ListBoxSkins, &QListWidget::currentRowChanged, this, &TFormSkinSelect::listClicked);
    // A double-click accepts only when OK would be allowed.
    connect(ListBoxSkins, &QListWidget::itemDoubleClicked, this, [this] {
        if (BtnOK->isEnabled())
            accept();
    });
    connect(BtnOK, &QPushButton::clicked, this, &TFormSkinSelect::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormSkinSelect::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // showEvent runs on every show, but centring, creating the preview and the first fill happen
    // only once.
    if (FormSkinPreview)
        return;
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    FormSkinPreview = new TFormSkinPreview(PanelPreview);
    PanelPreview->layout()->addWidget(FormSkinPreview);
    // This is the first time the list is filled.
    folderChanged();
}

void TFormSkinSelect::folderChanged() {
    if (!FormSkinPreview)
        return; // the first fill comes with showing
    // The preview manager is pointed at the new folder before it is listed.
    FormSkinPreview->PreviewManager.setSkinDirectory(folder().toStdString());
    m_selection.setSkins(listFolderSkins(folder().toStdString(), m_kinds));
    {
        // The blocker keeps clear() and addItem from calling listClicked on every change. The
        // selection is applied once afterwards.
        const QSignalBlocker quiet(ListBoxSkins);
        ListBoxSkins->clear();
        for (const std::string& name : m_selection.skins())
            ListBoxSkins->addItem(QString::fromStdString(name));
        // selected() can be -1, which leaves no current row.
        ListBoxSkins->setCurrentRow(m_selection.selected());
    }
    BtnOK->setEnabled(m_selection.okEnabled());
    // With a selection, listClicked previews it. Without one, the preview is hidden, its manager
    // switched off and its picture dropped.
    if (m_selection.selected() >= 0)
        listClicked();
    else
        FormSkinPreview->switchOff();
}

void TFormSkinSelect::listClicked() {
    // currentRow() is -1 when nothing is selected. The code below treats any negative selected()
    // as no selection.
    m_selection.select(ListBoxSkins->currentRow());
    BtnOK->setEnabled(m_selection.okEnabled());
    if (!FormSkinPreview)
        return;
    if (m_selection.selected() >= 0) {
        // A list of packed files shows the file picked, not a folder of its name beside it.
        FormSkinPreview->PreviewManager.packedOnly = m_kinds == sf::stPacked;
        FormSkinPreview->showSkin(folder().toStdString(), m_selection.selectedName());
    } else {
        // Only hides the preview. Unlike switchOff, the manager stays active and the picture is
        // kept.
        FormSkinPreview->hide();
    }
}

void TFormSkinSelect::accept() {
    // Without a selection the dialog stays open.
    if (m_selection.selected() < 0)
        return;
    // The folder is remembered only on OK, before the dialog closes.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Vorins").setValue("IntSkinsPath", folder());
    QDialog::accept();
}

bool SelectSkin(QString& name, QString& folder, sf::TkvSkinTypes kinds, QWidget* parent) {
    TFormSkinSelect dialog(name, folder, kinds, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Both values are read after exec returns, while the dialog still exists: the name from the
    // selection, the folder from the edit field.
    name = dialog.chosenName();
    folder = dialog.folder();
    return true;
}

} // namespace skin_editor::settings::ui
