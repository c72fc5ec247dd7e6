/*
 * Runs the gallery's main window: a menu of skins, an enabled and a disabled column of standard Qt
 * controls, a view of painted skin parts and a sample frame, all inside one scroll area. Each
 * openSkin or reload builds a fresh skin manager, which replaces the current one only when the
 * load succeeds. showSkin then hands the manager to the application's SkinStyle and redraws the
 * parts picture. A preview record reuses the manager in place instead, and watching a folder
 * reloads after a quiet pause. The density comes from a fixed ppi, or else from the window's
 * device pixel ratio, which it follows across screens.
 */
#include "quirrel/ui/gallery_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemWatcher>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QScreen>
#include <QWindow>
#include <cmath>

#include "quirrel/gallery_parts.h"
#include "skin-controls/skin_style.h"
#include "skin-controls/skinned_frame.h"
#include "skin-format/builtin_skins.h"
#include "skin-format/system_colours.h"

namespace quirrel::ui {
namespace sf = skin_format;

namespace {

// Paints the parts at the skin data's PPI and returns them as a QImage with device pixel ratio PPI
// / 96, with the labels drawn on top. cells is filled even when the bitmap is empty, in which case
// a null image is returned.
QImage partsImage(const sf::TkvSkinData& data, bool biVAlign, const QFont& font, std::vector<PartCell>& cells) {
    const sf::SkinPicture skin{data, biVAlign};
    GalleryParts parts = drawGalleryParts(skin);
    cells = std::move(parts.cells);
    if (parts.image.empty())
        return {};
    // The wrapping QImage does not own parts.image's pixels, which die with parts on return, so
    // copy() is needed; each row is four bytes per pixel.
    QImage image = QImage(reinterpret_cast<const uchar*>(parts.image.pixels.data()), parts.image.width,
                          parts.image.height, parts.image.width * 4, QImage::Format_ARGB32)
                       .copy();
    QPainter painter(&image);
    QFont scaled = font;
    // Labels are 12 px at 96 ppi and scale with it: 144 ppi gives 18 px, and no size drops below 6
    // px.
    scaled.setPixelSize(std::max(6, 12 * data.PPI / 96));
    painter.setFont(scaled);
    for (const PartText& text : parts.texts) {
        // PartText colours are 0x00BBGGRR, so they go through pixelFromColour before becoming a
        // QColor.
        painter.setPen(QColor::fromRgb(sf::pixelFromColour(static_cast<std::uint32_t>(text.colour))));
        painter.drawText(QRect(text.area.Left, text.area.Top, text.area.width(), text.area.height()),
                         Qt::AlignVCenter | (text.centred ? Qt::AlignHCenter : Qt::AlignLeft),
                         QString::fromStdString(text.text));
    }
    painter.end();
    // At 144 ppi the ratio is 1.5, so a picture 945 px wide lays out as 630 logical pixels.
    image.setDevicePixelRatio(data.PPI / 96.0);
    return image;
}

} // namespace

SkinPartsView::SkinPartsView(QWidget* parent) : QWidget(parent) { setObjectName("PartsView"); }

// updateGeometry makes the layout ask for the new sizeHint, and the minimum size keeps the scroll
// area from squeezing the picture.
void SkinPartsView::setPicture(QImage picture, std::vector<PartCell> cells) {
    m_picture = std::move(picture);
    m_cells = std::move(cells);
    updateGeometry();
    setMinimumSize(sizeHint());
    update();
}

// Samples the first cell of that section and state an eighth of the way across and halfway down: a
// cell at (118, 20) sized 80 × 24 gives (128, 32). Cell areas and the picture are both in bitmap
// pixels, so no ratio is applied. Returns 0 for no such cell, no picture, or a point outside it.
QRgb SkinPartsView::partPixel(const std::string& section, int state) const {
    for (const PartCell& cell : m_cells)
        if (cell.section == section && cell.state == state && !m_picture.isNull()) {
            const int x = cell.area.Left + cell.area.width() / 8;
            const int y = cell.area.Top + cell.area.height() / 2;
            return m_picture.valid(x, y) ? m_picture.pixel(x, y) : 0;
        }
    return 0;
}

QSize SkinPartsView::sizeHint() const {
    // A 300 × 150 picture at ratio 1.5 asks for 200 × 100 logical pixels; with no picture, the
    // hint is a fixed 200 × 100.
    return m_picture.isNull() ? QSize(200, 100) : (QSizeF(m_picture.size()) / m_picture.devicePixelRatio()).toSize();
}

void SkinPartsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_picture.isNull())
        painter.drawImage(QPointF(0, 0), m_picture);
}

// An application already styled with SkinStyle keeps that style; otherwise one is made and
// installed, so m_style is non-null after construction.
TGalleryForm::TGalleryForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName("GalleryForm");
    setWindowTitle("Quirrel");
    m_style = qobject_cast<skin_controls::SkinStyle*>(QApplication::style());
    if (!m_style) {
        m_style = new skin_controls::SkinStyle;
        QApplication::setStyle(m_style);
    }
    buildUi();
}

TGalleryForm::~TGalleryForm() = default;

void TGalleryForm::buildUi() {
    QMenu* skins = menuBar()->addMenu("&Skin");
    skins->setObjectName("MenuSkin");
    // Built-in skins open by name and their error text is dropped, unlike the two dialog actions
    // below, which show it.
    for (const sf::InternalSkin& skin : sf::builtinSkins().skins) {
        const QString name = QString::fromStdString(skin.name);
        connect(skins->addAction(name), &QAction::triggered, this, [this, name] { openSkin(name); });
    }
    skins->addSeparator();
    auto report = [this](const QString& error) {
        if (!error.isEmpty())
            QMessageBox::warning(this, "Quirrel", error);
    };
    connect(skins->addAction("Open skin &folder..."), &QAction::triggered, this, [this, report] {
        const QString folder = QFileDialog::getExistingDirectory(this, "Open skin folder");
        if (!folder.isEmpty())
            report(openSkin(folder));
    });
    connect(skins->addAction("Open &packed skin..."), &QAction::triggered, this, [this, report] {
        const QString file = QFileDialog::getOpenFileName(this, "Open packed skin", {}, "Packed skins (*.asz)");
        if (!file.isEmpty())
            report(openSkin(file));
    });
    skins->addSeparator();
    // Stays disabled until openSkin succeeds; applyRecord disables it again.
    m_useForAll = skins->addAction("Use this skin for all &Qt programs");
    m_useForAll->setObjectName("ActionUseForAll");
    m_useForAll->setEnabled(false);
    connect(m_useForAll, &QAction::triggered, this, [this, report] {
        // On success the status bar names the skin now written to the style configuration; any
        // error goes to a warning box.
        const QString error = useForAllQtPrograms(skin_controls::styleConfigPath());
        if (error.isEmpty())
            statusBar()->showMessage("Qt programs started with -style kelvane now wear " + skinTitle());
        report(error);
    });
    skins->addSeparator();
    connect(skins->addAction("E&xit"), &QAction::triggered, this, &QWidget::close);

    QToolBar* tools = addToolBar("Tools");
    tools->setObjectName("ToolBar");
    tools->setMovable(false);
    tools->addAction("New");
    tools->addAction("Open");
    tools->addSeparator();
    tools->addAction("Help")->setEnabled(false);

    // renderWindow relies on the central widget being this scroll area and on the toolbar being
    // named "ToolBar".
    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    LabelSkin = new QLabel;
    LabelSkin->setObjectName("LabelSkin");
    QFont bold = LabelSkin->font();
    bold.setBold(true);
    LabelSkin->setFont(bold);
    column->addWidget(LabelSkin);

    auto* row = new QHBoxLayout;
    auto* controls = new QGroupBox("Controls");
    controls->setObjectName("GroupControls");
    auto* pair = new QHBoxLayout(controls);
    pair->addWidget(buildControls(true));
    pair->addWidget(buildControls(false));
    row->addWidget(controls, 0, Qt::AlignTop);

    auto* partsBox = new QGroupBox("Skin parts");
    partsBox->setObjectName("GroupParts");
    auto* partsColumn = new QVBoxLayout(partsBox);
    PartsView = new SkinPartsView;
    partsColumn->addWidget(PartsView);
    partsColumn->addStretch();

    // A sample form in the skin's frame, drawn by the style as any frameless window would be.
    auto* formBox = new QGroupBox("Sample form");
    formBox->setObjectName("GroupSampleForm");
    auto* formColumn = new QVBoxLayout(formBox);
    SampleForm = new skin_controls::SkinnedFrame("Sample form");
    SampleForm->setObjectName("SampleForm");
    SampleForm->setShownActive(true);
    auto* formBody = new QVBoxLayout(SampleForm);
    formBody->addWidget(new QLabel("A form wears the skin's frame."));
    auto* formEdit = new QLineEdit("Text");
    formBody->addWidget(formEdit);
    auto* formButtons = new QHBoxLayout;
    formButtons->addStretch();
    formButtons->addWidget(new QPushButton("OK"));
    formButtons->addWidget(new QPushButton("Cancel"));
    formBody->addLayout(formButtons);
    SampleForm->setMinimumWidth(280);
    formColumn->addWidget(SampleForm);
    formColumn->addStretch();
    row->addWidget(partsBox, 1, Qt::AlignTop);
    row->addWidget(formBox, 0, Qt::AlignTop);
    column->addLayout(row);
    column->addStretch();

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(central);
    setCentralWidget(scroll);
    statusBar()->showMessage("Ready");
}

// Builds the same controls for both columns. Calling setEnabled(false) on the page disables every
// child, which is how the disabled column is made.
QWidget* TGalleryForm::buildControls(bool enabled) {
    auto* page = new QWidget;
    page->setObjectName(enabled ? "ControlsEnabled" : "ControlsDisabled");
    auto* grid = new QVBoxLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(new QLabel(enabled ? "Enabled" : "Disabled"));
    grid->addWidget(new QPushButton("Push button"));
    auto* tool = new QToolButton;
    tool->setText("Tool button");
    tool->setPopupMode(QToolButton::MenuButtonPopup);
    tool->setMenu(new QMenu(tool));
    tool->menu()->addAction("Checked item")->setCheckable(true);
    grid->addWidget(tool);
    auto* check = new QCheckBox("Check box");
    check->setChecked(true);
    grid->addWidget(check);
    auto* tri = new QCheckBox("Grayed check box");
    tri->setTristate(true);
    tri->setCheckState(Qt::PartiallyChecked);
    grid->addWidget(tri);
    auto* radio = new QRadioButton("Radio button");
    radio->setChecked(true);
    grid->addWidget(radio);
    grid->addWidget(new QLineEdit("Line edit"));
    auto* combo = new QComboBox;
    combo->addItems({"Combo box", "Second item"});
    grid->addWidget(combo);
    auto* spin = new QSpinBox;
    spin->setValue(42);
    grid->addWidget(spin);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setValue(30);
    grid->addWidget(slider);
    auto* progress = new QProgressBar;
    progress->setValue(60);
    grid->addWidget(progress);
    auto* scroll = new QScrollBar(Qt::Horizontal);
    scroll->setRange(0, 100);
    scroll->setPageStep(30);
    grid->addWidget(scroll);
    auto* tabs = new QTabWidget;
    tabs->addTab(new QLabel("First tab page"), "First");
    tabs->addTab(new QWidget, "Middle");
    tabs->addTab(new QWidget, "Last");
    tabs->setMaximumHeight(80);
    grid->addWidget(tabs);
    auto* tree = new QTreeWidget;
    tree->setHeaderLabels({"Name", "Value"});
    tree->addTopLevelItem(new QTreeWidgetItem(QStringList{"Item", "1"}));
    tree->addTopLevelItem(new QTreeWidgetItem(QStringList{"Selected", "2"}));
    // The item named "Selected" is made current, so the tree shows a selected row.
    tree->setCurrentItem(tree->topLevelItem(1));
    tree->setMaximumHeight(90);
    grid->addWidget(tree);
    page->setEnabled(enabled);
    return page;
}

// Each load gets a new manager that holds the built-in skins and uses a custom density taken from
// ppi() at the time of the call.
std::shared_ptr<sf::TsSkinManager> TGalleryForm::newManager() const {
    auto manager = std::make_shared<sf::TsSkinManager>();
    manager->internalSkins = sf::builtinSkins();
    manager->kvPreview = true;
    manager->scaleMode = sf::smCustomPPI;
    manager->customPPI = ppi();
    return manager;
}

// A fixed ppi wins; otherwise the result is 96 × the device pixel ratio, rounded, so a ratio of
// 1.25 gives 120.
int TGalleryForm::ppi() const {
    if (m_fixedPpi > 0)
        return m_fixedPpi;
    return int(std::lround(96.0 * devicePixelRatioF()));
}

// A value of 0 returns to the window's ratio. Before any skin is loaded only the value is kept,
// and newManager reads it later.
void TGalleryForm::setPpi(int ppi) {
    m_fixedPpi = ppi;
    if (m_manager) {
        m_manager->customPPI = this->ppi();
        showSkin();
    }
}

// Error messages reported during loading are joined with "; ". The handler captures errors by
// reference, so it is removed before returning. The current manager and choice are replaced only
// when the new manager is active, yields data at ppi() and reported no error. On failure the
// previous skin stays shown.
QString TGalleryForm::load(std::shared_ptr<sf::TsSkinManager> manager, const SkinChoice& choice) {
    std::string errors;
    manager->OnMessage = [&](sf::MessageKind kind, const std::string& text) {
        if (kind == sf::MessageKind::Error)
            errors += (errors.empty() ? "" : "; ") + text;
    };
    manager->setSkinDirectory(choice.directory);
    manager->packedOnly = choice.packed;
    manager->setSkinName(choice.name);
    manager->setActive(true);
    manager->OnMessage = nullptr;
    // skinData is requested here so that data failing only at this density also counts as a
    // failure.
    if (!manager->Active() || !manager->skinData(ppi()) || !errors.empty())
        return QString::fromStdString("cannot load the skin \"" + choice.name + "\" from \"" + choice.directory +
                                      "\": " + (errors.empty() ? "it could not be read" : errors));
    m_manager = std::move(manager);
    m_choice = choice;
    showSkin();
    return {};
}

// chooseSkin turns a name, folder or packed file into a choice. The global options override is
// cleared for the load and put back afterwards, whatever the result.
QString TGalleryForm::openSkin(const QString& skin) {
    const SkinChoice choice = chooseSkin(skin.toStdString(), sf::builtinSkins());
    if (!choice.error.empty())
        return QString::fromStdString(choice.error);
    // The description of the chosen skin, not a text another part has set.
    const std::optional<std::string> keep = sf::optionsOverride();
    sf::setOptionsOverride(std::nullopt);
    const QString error = load(newManager(), choice);
    sf::setOptionsOverride(keep);
    if (error.isEmpty()) {
        std::string unused;
        // The name written by "use for all" is remembered only on success, and only then is the
        // action enabled.
        m_storedSkin = skin_controls::storedSkinName(skin.toStdString(), sf::builtinSkins(), unused);
        m_useForAll->setEnabled(true);
    }
    return error;
}

// Rewrites only the skin field of the style configuration and keeps its other settings. The
// returned string is the write's error, empty on success. A skin from a preview record has no
// stored name and is refused.
QString TGalleryForm::useForAllQtPrograms(const std::filesystem::path& file) {
    if (m_storedSkin.empty())
        return "the editor's preview cannot be used for other programs: save the skin and open it";
    skin_controls::StyleConfig config = skin_controls::readStyleConfig(file).config;
    config.skin = m_storedSkin;
    return QString::fromStdString(skin_controls::writeStyleConfig(file, config));
}

// Loads the last chosen skin again with a fresh manager, and returns empty when no skin has been
// chosen yet.
QString TGalleryForm::reloadSkin() {
    if (m_choice.name.empty())
        return {};
    const SkinChoice choice = m_choice;
    return load(newManager(), choice);
}

// The folder is opened first, and nothing is watched if that fails. The watcher and timer are made
// on the first call only; each call points m_watched at its folder and adds the folder and its
// files.
QString TGalleryForm::watchFolder(const QString& folder) {
    if (const QString error = openSkin(folder); !error.isEmpty())
        return error;
    if (!m_watcher) {
        m_watcher = new QFileSystemWatcher(this);
        m_watchDelay = new QTimer(this);
        m_watchDelay->setSingleShot(true);
        m_watchDelay->setInterval(150); // an editor's save is several writes
        // The reload runs once after changes go quiet; then any file in the folder not yet watched
        // is added.
        connect(m_watchDelay, &QTimer::timeout, this, [this] {
            const QString error = reloadSkin();
            statusBar()->showMessage(error.isEmpty() ? "Reloaded" : error);
            // Saved by renaming, a file is a new one: it is watched again.
            const QDir dir(m_watched);
            for (const QString& file : dir.entryList(QDir::Files))
                if (!m_watcher->files().contains(dir.filePath(file)))
                    m_watcher->addPath(dir.filePath(file));
        });
        // start() restarts a running timer, so a burst of change signals ends in one reload 150 ms
        // after the last signal.
        connect(m_watcher, &QFileSystemWatcher::fileChanged, m_watchDelay, qOverload<>(&QTimer::start));
        connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_watchDelay, qOverload<>(&QTimer::start));
    }
    m_watched = QDir(folder).absolutePath();
    m_watcher->addPath(m_watched);
    const QDir dir(m_watched);
    // Files are watched one by one as well as the folder, because the folder's signal reports
    // added or removed entries, not writes inside a file.
    for (const QString& file : dir.entryList(QDir::Files))
        m_watcher->addPath(dir.filePath(file));
    return {};
}

// Applies an editor record to the current manager, creating one if none exists. The record's Data2
// is the options override while the skin loads and its data is fetched, and it is cleared
// afterwards. A record naming the already active skin reloads it; any other record activates the
// named skin. Errors go to the status bar, but the skin is shown either way.
void TGalleryForm::applyRecord(const preview_link::TkvSkinEditorData& record) {
    if (!m_manager)
        m_manager = newManager();
    // Sections are always reloaded whole: the editor sends no single section.
    sf::setOptionsOverride(record.Data2);
    std::string errors;
    m_manager->OnMessage = [&](sf::MessageKind kind, const std::string& text) {
        if (kind == sf::MessageKind::Error)
            errors += (errors.empty() ? "" : "; ") + text;
    };
    m_manager->setSkinDirectory(record.Data1);
    if (m_manager->Active() && m_manager->SkinName() == record.Name1)
        m_manager->reload();
    else {
        m_manager->setSkinName(record.Name1);
        m_manager->setActive(true);
    }
    if (m_manager->Active())
        (void)m_manager->skinData(ppi()); // loaded while the text is in place
    m_manager->OnMessage = nullptr;
    sf::setOptionsOverride(std::nullopt);
    // Remembered so that a later reloadSkin loads the same directory and name. A preview skin has
    // no stored name, so "use for all" is disabled.
    m_choice = {record.Data1, record.Name1, {}};
    m_storedSkin.clear();
    m_useForAll->setEnabled(false);
    showSkin();
    if (!errors.empty())
        statusBar()->showMessage(QString::fromStdString(errors));
}

// Null while no manager is active; otherwise the skin data at the current ppi.
const sf::TkvSkinData* TGalleryForm::shownSkin() {
    return m_manager && m_manager->Active() ? m_manager->skinData(ppi()) : nullptr;
}

QString TGalleryForm::skinTitle() const {
    if (!m_manager || !m_manager->Active())
        return "No skin";
    // For example "Name — 144 ppi (150 %)".
    return QString("%1 — %2").arg(QString::fromStdString(m_manager->SkinName()),
                                   QString::fromStdString(densityText(ppi())));
}

// Counts every call in m_reloads and updates both titles. It then gives the manager to the style
// and redraws the parts picture, or clears it when no skin data is available, before emitting
// skinShown.
void TGalleryForm::showSkin() {
    ++m_reloads;
    LabelSkin->setText(skinTitle());
    setWindowTitle(m_manager && m_manager->Active()
                       ? QString("Quirrel — %1").arg(QString::fromStdString(m_manager->SkinName()))
                       : QString("Quirrel"));
    if (m_style && m_manager)
        m_style->useManager(m_manager); // the palette, every control, every window repainted
    const sf::TkvSkinData* loaded = shownSkin();
    if (loaded) {
        std::vector<PartCell> cells;
        QImage picture = partsImage(*loaded, m_manager->SkinCommonInfo().BIVAlign, font(), cells);
        PartsView->setPicture(std::move(picture), std::move(cells));
    } else {
        PartsView->setPicture({});
    }
    emit skinShown();
}

void TGalleryForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The screen signal is connected once, on the first show where a native window exists, since
    // windowHandle is null before then.
    if (m_screenFollowed || !windowHandle())
        return;
    m_screenFollowed = true;
    // Moved to a screen of another pixel ratio: painted again at its density.
    connect(windowHandle(), &QWindow::screenChanged, this, [this] {
        // The skin is shown again only when no fixed ppi is set and the new ratio changes the
        // density.
        if (m_fixedPpi == 0 && m_manager && m_manager->customPPI != ppi()) {
            m_manager->customPPI = ppi();
            showSkin();
        }
    });
}

// Sizes the window to the whole gallery and renders it into an image at ppi / 96: at 192 ppi, a
// 700 × 900 window gives a 1400 × 1800 image with ratio 2.
QImage TGalleryForm::renderWindow() {
    const qreal ratio = ppi() / 96.0;
    // The whole gallery, not the part a scroll area would show; a window never shown has its
    // layouts still to settle.
    auto* scroll = static_cast<QScrollArea*>(centralWidget());
    // With scroll bars turned off they take no room, and the scroll area's widget can be sized to
    // its full hint.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget* gallery = scroll->widget();
    for (QWidget* child : gallery->findChildren<QWidget*>())
        child->updateGeometry(); // the size caches of a hidden window's layout items
    // Every layout is invalidated and the top one activated, so sizeHint reflects the loaded
    // skin's metrics even in a window never shown.
    for (QLayout* layout : gallery->findChildren<QLayout*>())
        layout->invalidate();
    gallery->layout()->activate();
    const QSize content = gallery->sizeHint();
    // The height adds the menu bar, toolbar and status bar to the content, and 8 px of margin is
    // added in each direction.
    resize(content.width() + 8, content.height() + menuBar()->sizeHint().height() +
                                    findChild<QToolBar*>("ToolBar")->sizeHint().height() +
                                    statusBar()->sizeHint().height() + 8);
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // Filled with transparency, so any area that render leaves unpainted stays clear.
    image.fill(Qt::transparent);
    render(&image);
    return image;
}

} // namespace quirrel::ui
