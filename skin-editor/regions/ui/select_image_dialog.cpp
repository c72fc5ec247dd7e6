/*
 * Builds the dialog that picks an image region in a picture for a skin property, with a state
 * preview, zoom, border widths and a screen colour picker. One RegionSelection, m_selection, holds
 * the rectangle, states, mask, borders and zoom. ZoomView and StatesPreview get references to it
 * and to the picture; the form's widgets copy its values in and write edits back. The m_filling
 * flag is raised whenever the code itself sets widgets, so their change handlers do not feed those
 * values back. Callers construct the form, call setPropertyCaption and fillFromValue, run it, and
 * read value(fileName); the zoom and window bounds go to the settings file.
 */
#include "skin-editor/regions/ui/select_image_dialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "skin-editor/settings/tessarine_settings.h"

namespace skin_editor::regions::ui {

namespace {

QSpinBox* numberBox(QWidget* parent, const char* name, int min, int max) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(min, max);
    // Accelerated spin boxes step faster while an arrow is held down.
    box->setAccelerated(true);
    return box;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const char* text) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

QToolButton* toolButton(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(false);
    return button;
}

// The whole screen frozen in a borderless window; a click takes the colour under the
// pointer, Esc leaves without one.
class ScreenColourPicker : public QDialog {
public:
    // The dialog has no parent and is frameless and on top, so it covers the screen above the
    // form. panelAt is where the colour swatch is drawn, in the shot's coordinates.
    ScreenColourPicker(QPixmap shot, QPoint panelAt)
        : QDialog(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_shot(std::move(shot)),
          m_image(m_shot.toImage()), m_panelAt(panelAt) {
        setMouseTracking(true);
        setCursor(Qt::CrossCursor);
    }
    // Set only by a click; it stays empty when Esc closes the picker.
    std::optional<QRgb> colour;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_shot);
        // The swatch shows the colour last under the pointer, starting as opaque black.
        painter.fillRect(QRect(m_panelAt, QSize(48, 24)), QColor(m_current));
        painter.setPen(Qt::black);
        painter.drawRect(QRect(m_panelAt, QSize(47, 23)));
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // Sampled one pixel right of and two above the hot spot, clear of the cursor's point.
        const QPoint p = event->position().toPoint() + QPoint(1, -2);
        if (m_image.rect().contains(p))
            m_current = m_image.pixel(p);
        // Only the swatch is repainted, since the frozen shot underneath never changes.
        update(QRect(m_panelAt, QSize(48, 24)));
    }
    void mousePressEvent(QMouseEvent* event) override {
        // The press position is sampled first, so a click with no prior move still takes the
        // colour under it.
        mouseMoveEvent(event);
        colour = m_current;
        accept();
    }

private:
    QPixmap m_shot;
    QImage m_image;
    QPoint m_panelAt;
    QRgb m_current = 0xFF000000u;
};

} // namespace

// The QImage wraps the view's pixel buffer without copying it, four bytes per pixel, so the bitmap
// behind view must live as long as this widget.
StatesPreview::StatesPreview(const RegionSelection& selection, const Bitmap32& view, QWidget* parent)
    : QWidget(parent), m_selection(selection),
      m_picture(reinterpret_cast<const uchar*>(view.pixels.data()), view.width, view.height, view.width * 4,
                QImage::Format_RGB32) {
    setMinimumSize(120, 48);
    // Painted whole by itself, so that its group box need not be repainted behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect StatesPreview::stateRect(int index) const {
    const MaskRect& r = m_selection.maskRect();
    const int states = m_selection.statesCount();
    const int w = r.width() / states;
    // With a mask the height is halved, so only the top half of the rectangle is drawn.
    const int h = r.height() / (m_selection.useMask() ? 2 : 1);
    if (w <= 0 || h <= 0 || index < 0 || index >= states)
        return {};
    constexpr int gap = 4;
    const QRect area = rect().adjusted(2, 2, -2, -2);
    // Whole pixels up to 4 times where they fit, shrunk where they do not.
    const double room = std::min(double(area.width() - gap * (states - 1)) / (w * states), double(area.height()) / h);
    // A room of 1 or more is floored to a whole factor, capped at 4. Below 1 it stays fractional
    // but is never under 0.01, and the max below keeps each state at least one pixel.
    const double factor = room >= 1 ? std::min(4.0, std::floor(room)) : std::max(room, 0.01);
    const int sw = std::max(1, int(w * factor));
    const int sh = std::max(1, int(h * factor));
    // Example: with 3 states, w 30, h 40 and a 200 by 100 area, room = min(192/90, 100/40) = 2.13,
    // so the factor is 2 and each state is 60 by 80. The total is 188, so state 0 starts 6 pixels
    // in from area.left(), and each later state 64 pixels further.
    const int total = sw * states + gap * (states - 1);
    const int left = area.left() + (area.width() - total) / 2;
    return {left + index * (sw + gap), area.top() + (area.height() - sh) / 2, sw, sh};
}

void StatesPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The widget is marked opaque, so it must fill its whole rectangle itself.
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    const MaskRect& r = m_selection.maskRect();
    const int w = r.width() / m_selection.statesCount();
    const int h = r.height() / (m_selection.useMask() ? 2 : 1);
    for (int i = 0; i < m_selection.statesCount(); ++i) {
        const QRect target = stateRect(i);
        // Every index in range gets the same size, so an empty rectangle means no state can be
        // drawn.
        if (target.isEmpty())
            return;
        // Only the target's pixels are sampled (nearest), so a large cut costs no more than a
        // small one, and the result is blitted rather than scaled by the painter.
        QImage state(target.size(), QImage::Format_RGB32);
        state.fill(palette().color(QPalette::Dark));
        for (int y = 0; y < target.height(); ++y) {
            // qint64 keeps y*h from overflowing int on large cuts. Rows and columns outside the
            // picture keep the background colour.
            const int sy = r.Top + int(qint64(y) * h / target.height());
            if (sy < 0 || sy >= m_picture.height())
                continue;
            const auto* src = reinterpret_cast<const QRgb*>(m_picture.constScanLine(sy));
            auto* dst = reinterpret_cast<QRgb*>(state.scanLine(y));
            for (int x = 0; x < target.width(); ++x) {
                const int sx = r.Left + i * w + int(qint64(x) * w / target.width());
                if (sx >= 0 && sx < m_picture.width())
                    dst[x] = src[sx] | 0xFF000000u;
            }
        }
        painter.drawImage(target.topLeft(), state);
    }
}

// Converts a pipe-separated list of description and pattern pairs, such as Bitmaps|*.bmp;*.dib,
// into Qt's form Bitmaps (*.bmp *.dib), joining the pairs with ";;". A trailing description with
// no patterns is dropped.
QString qtPictureFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        entries << parts[i] + " (" + patterns + ")";
    }
    return entries.join(";;");
}

TFormSelectImage::~TFormSelectImage() {
    // Destroying the child widgets moves the focus after this object is gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

TFormSelectImage::TFormSelectImage(QWidget* parent, RegionPicture picture, skin_format::TkvImgType type,
                                   std::filesystem::path settingsFile)
    : QDialog(parent), m_picture(std::move(picture)),
      m_selection(m_picture.picture.width, m_picture.picture.height, m_picture.IsExternal, type),
      m_settingsFile(std::move(settingsFile)) {
    setObjectName("FormSelectImage");
    setWindowTitle("Image selection for property");
    setSizeGripEnabled(true);

    // The view and the preview share m_selection and the picture's view, so a change to the
    // selection shows in both once they repaint.
    ImageView = new ZoomView(m_selection, m_picture.view(), this);
    ImageView->setMinimumSize(360, 300);

    // The rectangle.
    auto* groupRect = new QGroupBox("Selection", this);
    groupRect->setObjectName("GroupRect");
    EditLeft = numberBox(groupRect, "EditLeft", 0, 9999);
    EditTop = numberBox(groupRect, "EditTop", 0, 9999);
    EditRight = numberBox(groupRect, "EditRight", 0, 9999);
    EditBottom = numberBox(groupRect, "EditBottom", 0, 9999);
    LabelW = new QLabel("W:", groupRect);
    LabelW->setObjectName("LabelW");
    LabelH = new QLabel("H:", groupRect);
    LabelH->setObjectName("LabelH");
    auto* rectGrid = new QGridLayout(groupRect);
    rectGrid->addWidget(new QLabel("Left", groupRect), 0, 0);
    rectGrid->addWidget(EditLeft, 0, 1);
    rectGrid->addWidget(new QLabel("Top", groupRect), 0, 2);
    rectGrid->addWidget(EditTop, 0, 3);
    rectGrid->addWidget(new QLabel("Right", groupRect), 1, 0);
    rectGrid->addWidget(EditRight, 1, 1);
    rectGrid->addWidget(new QLabel("Bottom", groupRect), 1, 2);
    rectGrid->addWidget(EditBottom, 1, 3);
    rectGrid->addWidget(LabelW, 2, 1);
    rectGrid->addWidget(LabelH, 2, 3);

    // States, mask and drawing options.
    GroupOptions = new QGroupBox("Options", this);
    GroupOptions->setObjectName("GroupOptions");
    // The states count is limited to 1 to 4.
    SpinStates = numberBox(GroupOptions, "SpinStates", 1, 4);
    CheckUseMask = checkBox(GroupOptions, "CheckUseMask", "Use mask");
    CheckStretch = checkBox(GroupOptions, "CheckStretch", "Stretch");
    CheckActiveOnly = checkBox(GroupOptions, "CheckActiveOnly", "Active only");
    CheckActiveOnly->setToolTip("Border is invisible if control is not active");
    CheckCenterFilling = checkBox(GroupOptions, "CheckCenterFilling", "Center filling");
    CheckAllowScaling = checkBox(GroupOptions, "CheckAllowScaling", "Allow scaling");
    auto* statesLabel = new QLabel("States count:", GroupOptions);
    statesLabel->setObjectName("LabelStates");
    auto* optionsGrid = new QGridLayout(GroupOptions);
    optionsGrid->addWidget(statesLabel, 0, 0);
    optionsGrid->addWidget(SpinStates, 0, 1);
    optionsGrid->addWidget(CheckUseMask, 1, 0, 1, 2);
    optionsGrid->addWidget(CheckStretch, 2, 0);
    optionsGrid->addWidget(CheckActiveOnly, 2, 1);
    optionsGrid->addWidget(CheckCenterFilling, 3, 0);
    optionsGrid->addWidget(CheckAllowScaling, 3, 1);

    GroupTexture = new QGroupBox("Texture options", this);
    GroupTexture->setObjectName("GroupTexture");
    ComboFillingType = new QComboBox(GroupTexture);
    ComboFillingType->setObjectName("ComboFillingType");
    for (const char* name : fillingTypeNames())
        ComboFillingType->addItem(name);
    auto* textureLayout = new QGridLayout(GroupTexture);
    textureLayout->addWidget(new QLabel("Filling type", GroupTexture), 0, 0);
    textureLayout->addWidget(ComboFillingType, 0, 1);

    GroupBorders = new QGroupBox("Borders width", this);
    GroupBorders->setObjectName("GroupBorders");
    SpinBorderLeft = numberBox(GroupBorders, "SpinBorderLeft", 0, 9999);
    SpinBorderTop = numberBox(GroupBorders, "SpinBorderTop", 0, 9999);
    SpinBorderRight = numberBox(GroupBorders, "SpinBorderRight", 0, 9999);
    SpinBorderBottom = numberBox(GroupBorders, "SpinBorderBottom", 0, 9999);
    CheckAllEdges = checkBox(GroupBorders, "CheckAllEdges", "Use for all edges");
    auto* bordersGrid = new QGridLayout(GroupBorders);
    bordersGrid->addWidget(new QLabel("Left", GroupBorders), 0, 0);
    bordersGrid->addWidget(SpinBorderLeft, 0, 1);
    bordersGrid->addWidget(new QLabel("Top", GroupBorders), 0, 2);
    bordersGrid->addWidget(SpinBorderTop, 0, 3);
    bordersGrid->addWidget(new QLabel("Right", GroupBorders), 1, 0);
    bordersGrid->addWidget(SpinBorderRight, 1, 1);
    bordersGrid->addWidget(new QLabel("Btm", GroupBorders), 1, 2);
    bordersGrid->addWidget(SpinBorderBottom, 1, 3);
    bordersGrid->addWidget(CheckAllEdges, 2, 0, 1, 4);

    auto* groupPreview = new QGroupBox("Preview", this);
    groupPreview->setObjectName("GroupPreview");
    PanelPreview = new StatesPreview(m_selection, m_picture.view(), groupPreview);
    PanelPreview->setObjectName("PanelPreview");
    (new QVBoxLayout(groupPreview))->addWidget(PanelPreview);

    // Zoom and modes.
    auto* groupScale = new QGroupBox("Scale", this);
    groupScale->setObjectName("GroupScale");
    TrackBarScale = new QSlider(Qt::Horizontal, groupScale);
    TrackBarScale->setObjectName("TrackBarScale");
    // The slider's range is the selection's own zoom limits, so any slider value is a valid scale.
    TrackBarScale->setRange(RegionSelection::kMinScale, RegionSelection::kMaxScale);
    TrackBarScale->setPageStep(1);
    TrackBarScale->setTickPosition(QSlider::TicksBelow);
    BtnZoomOut = toolButton(groupScale, "BtnZoomOut", QString(QChar(0x2212)), "Zoom out");
    BtnZoomIn = toolButton(groupScale, "BtnZoomIn", "+", "Zoom in");
    BtnSelectMode = toolButton(groupScale, "BtnSelectMode", "Select", "Draw the selection with the mouse");
    BtnPanMode = toolButton(groupScale, "BtnPanMode", "Pan", "Move the picture with the mouse");
    for (QToolButton* b : {BtnSelectMode, BtnPanMode}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    // The mode in force in bold: the checked look alone is faint in the dark theme.
    for (QToolButton* b : {BtnSelectMode, BtnPanMode})
        connect(b, &QToolButton::toggled, b, [b](bool on) {
            QFont font = b->font();
            font.setBold(on);
            b->setFont(font);
        });
    // Checking Select here also runs the bold handler above, so the starting mode shows in bold.
    BtnSelectMode->setChecked(true);
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(BtnZoomOut);
    scaleRow->addWidget(TrackBarScale, 1);
    scaleRow->addWidget(BtnZoomIn);
    LabelScale = new QLabel(groupScale);
    LabelScale->setObjectName("LabelScale");
    LabelScale->setMinimumWidth(LabelScale->fontMetrics().horizontalAdvance("x15 "));
    scaleRow->addWidget(LabelScale);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(BtnSelectMode);
    modeRow->addWidget(BtnPanMode);
    modeRow->addStretch(1);
    auto* scaleLayout = new QVBoxLayout(groupScale);
    scaleLayout->addLayout(scaleRow);
    scaleLayout->addLayout(modeRow);

    BtnPickColor = new QPushButton("Pick pixel to custom colors", this);
    BtnPickColor->setObjectName("BtnPickColor");
    BtnPickColor->setAutoDefault(false);
    BtnOk = new QPushButton("Ok", this);
    BtnOk->setObjectName("BtnOk");
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton("Cancel", this);
    BtnCancel->setObjectName("BtnCancel");
    BtnCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);

    auto* side = new QVBoxLayout;
    side->addWidget(groupRect);
    side->addWidget(GroupOptions);
    side->addWidget(GroupTexture);
    side->addWidget(GroupBorders);
    side->addWidget(groupPreview);
    side->addWidget(groupScale);
    side->addWidget(BtnPickColor);
    side->addStretch(1);
    side->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(ImageView, 1);
    layout->addLayout(side);
    resize(900, 620);

    // Which groups and checkboxes are shown depends only on the image type.
    const OptionGroups groups = optionGroupsFor(type);
    GroupOptions->setVisible(groups.options);
    statesLabel->setVisible(groups.statesCount);
    SpinStates->setVisible(groups.statesCount);
    CheckUseMask->setVisible(groups.useMask);
    for (QCheckBox* box : {CheckStretch, CheckActiveOnly, CheckCenterFilling, CheckAllowScaling})
        box->setVisible(groups.drawFlags);
    GroupBorders->setVisible(groups.borders);
    GroupTexture->setVisible(groups.texture);
    if (groups.texture && groups.useMask && !groups.options)
        textureLayout->addWidget(CheckUseMask, 1, 0, 1, 2); // the mask half belongs to discrete tiling
    // When the selection reports IsExternal, the four rectangle fields are disabled.
    for (QSpinBox* edit : {EditLeft, EditTop, EditRight, EditBottom})
        edit->setEnabled(!m_selection.IsExternal());

    // Zoom from the settings file.
    int scale = 4;
    // A missing or out-of-range stored zoom falls back to 4.
    if (!m_settingsFile.empty())
        scale = settings::SettingsFile(m_settingsFile).readInteger("Selection", "Scale", 4);
    if (scale < RegionSelection::kMinScale || scale > RegionSelection::kMaxScale)
        scale = 4;
    // The zoom is applied before the view has a size; showEvent recentres once the size is known.
    m_selection.ScaleImage(scale, {0, 0});
    TrackBarScale->setValue(scale);
    updateZoomButtons();

    // Wiring.
    auto edgeEdited = [this](Edge edge) {
        return [this, edge](int value) {
            if (m_filling)
                return;
            const MaskRect oldRing = m_selection.frameRing();
            m_selection.setEdge(edge, value);
            showRect();
            ImageView->selectionChanged(oldRing);
        };
    };
    connect(EditLeft, &QSpinBox::valueChanged, this, edgeEdited(Edge::Left));
    connect(EditTop, &QSpinBox::valueChanged, this, edgeEdited(Edge::Top));
    connect(EditRight, &QSpinBox::valueChanged, this, edgeEdited(Edge::Right));
    connect(EditBottom, &QSpinBox::valueChanged, this, edgeEdited(Edge::Bottom));
    // Mouse edits in the view only need the fields and the preview refreshed.
    connect(ImageView, &ZoomView::selectionEdited, this, &TFormSelectImage::showRect);
    // A zoom made in the view is copied to the slider with m_filling raised, so the slider's
    // handler does not call setScale back.
    connect(ImageView, &ZoomView::scaleChanged, this, [this](int value) {
        m_filling = true;
        TrackBarScale->setValue(value);
        m_filling = false;
        updateZoomButtons();
    });
    connect(TrackBarScale, &QSlider::valueChanged, this, [this](int value) {
        if (!m_filling)
            setScale(value);
    });
    // The zoom buttons go through the slider, whose range clamps them and whose handler applies
    // the zoom.
    connect(BtnZoomOut, &QToolButton::clicked, this, [this] { TrackBarScale->setValue(TrackBarScale->value() - 1); });
    connect(BtnZoomIn, &QToolButton::clicked, this, [this] { TrackBarScale->setValue(TrackBarScale->value() + 1); });
    connect(BtnSelectMode, &QToolButton::toggled, this, [this](bool on) {
        if (on)
            ImageView->setMode(ZoomView::Mode::Select);
    });
    connect(BtnPanMode, &QToolButton::toggled, this, [this](bool on) {
        if (on)
            ImageView->setMode(ZoomView::Mode::Pan);
    });
    connect(SpinStates, &QSpinBox::valueChanged, this, [this](int value) {
        if (m_filling)
            return;
        m_selection.setStatesCount(value);
        ImageView->viewport()->update();
        PanelPreview->update();
    });
    connect(CheckUseMask, &QCheckBox::toggled, this, [this](bool on) {
        if (m_filling)
            return;
        m_selection.setUseMask(on);
        ImageView->viewport()->update();
        PanelPreview->update();
    });
    connect(ComboFillingType, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_filling)
            return;
        m_selection.setFillingType(index);
        // showOptions runs after setFillingType, so every option widget shows what the selection
        // holds afterwards.
        showOptions();
        PanelPreview->update();
    });
    connect(CheckStretch, &QCheckBox::toggled, this, [this](bool on) { m_selection.stretch = on; });
    connect(CheckActiveOnly, &QCheckBox::toggled, this, [this](bool on) { m_selection.activeOnly = on; });
    connect(CheckCenterFilling, &QCheckBox::toggled, this, [this](bool on) { m_selection.centerFilling = on; });
    connect(CheckAllowScaling, &QCheckBox::toggled, this, [this](bool on) { m_selection.allowScaling = on; });
    connect(SpinBorderLeft, &QSpinBox::valueChanged, this, [this](int v) { borderEdited(Edge::Left, v); });
    connect(SpinBorderTop, &QSpinBox::valueChanged, this, [this](int v) { borderEdited(Edge::Top, v); });
    connect(SpinBorderRight, &QSpinBox::valueChanged, this, [this](int v) { borderEdited(Edge::Right, v); });
    connect(SpinBorderBottom, &QSpinBox::valueChanged, this, [this](int v) { borderEdited(Edge::Bottom, v); });
    connect(CheckAllEdges, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_filling)
            m_selection.setUseForAllEdges(on);
    });
    // Every focus change in the application is routed here; the destructor removes this
    // connection.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
    connect(BtnPickColor, &QPushButton::clicked, this, &TFormSelectImage::pickScreenColour);
    connect(BtnOk, &QPushButton::clicked, this, &TFormSelectImage::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &TFormSelectImage::reject);

    // Starting from an empty value makes every field show the selection's initial state before a
    // caller fills in a real value.
    fillFromValue("", 0);
}

void TFormSelectImage::setPropertyCaption(const std::string& sCapt) {
    setWindowTitle(QString::fromStdString("Image selection for the <" + sCapt + "> property"));
}

// Copies the value into the selection, then into the widgets, then recentres on the selection.
// Before the form is shown, the centring uses whatever viewport the selection already has;
// showEvent centres again with the real size.
void TFormSelectImage::fillFromValue(const std::string& value, int defImgCount) {
    m_selection.fillFromValue(value, defImgCount);
    showRect();
    showOptions();
    showBorders();
    m_selection.centreOnSelection();
    ImageView->viewChanged();
}

// The result of the picture's translucentIn for the selected rectangle is passed to buildValue
// along with fileName. It is nullopt when no mask value can be built, which accept checks for.
std::optional<std::string> TFormSelectImage::value(const std::string& fileName) const {
    return m_selection.buildValue(m_picture.translucentIn(m_selection.maskRect()), fileName);
}

// scaleAroundCentre may settle on a different zoom from the one asked for, so the slider is set to
// FactScale afterwards. m_filling is raised so the slider does not call back here.
void TFormSelectImage::setScale(int scale) {
    if (m_selection.scaleAroundCentre(scale))
        ImageView->viewChanged();
    m_filling = true;
    TrackBarScale->setValue(m_selection.FactScale());
    m_filling = false;
    updateZoomButtons();
}

// Each zoom button is enabled only while the slider can still move that way; at kMinScale, for
// example, only zoom in stays enabled. Pan is enabled only when the view has a scroll bar.
void TFormSelectImage::updateZoomButtons() {
    LabelScale->setText(QString("x%1").arg(TrackBarScale->value()));
    BtnZoomOut->setEnabled(TrackBarScale->value() > RegionSelection::kMinScale);
    BtnZoomIn->setEnabled(TrackBarScale->value() < RegionSelection::kMaxScale);
    BtnPanMode->setEnabled(m_selection.hasScrollBar());
    if (!BtnPanMode->isEnabled() && BtnPanMode->isChecked())
        // The mode in force in bold: the checked look alone is faint in the dark theme.
    for (QToolButton* b : {BtnSelectMode, BtnPanMode})
        connect(b, &QToolButton::toggled, b, [b](bool on) {
            QFont font = b->font();
            font.setBold(on);
            b->setFont(font);
        });
    BtnSelectMode->setChecked(true);
}

void TFormSelectImage::showRect() {
    PanelPreview->update();
    // The edge handlers see m_filling and skip, so showing the rectangle does not write it back
    // into the selection.
    m_filling = true;
    const MaskRect& r = m_selection.maskRect();
    EditLeft->setValue(r.Left);
    EditTop->setValue(r.Top);
    EditRight->setValue(r.Right);
    EditBottom->setValue(r.Bottom);
    LabelW->setText(QString("W: %1").arg(r.width()));
    LabelH->setText(QString("H: %1").arg(r.height()));
    m_filling = false;
}

void TFormSelectImage::showOptions() {
    m_filling = true;
    SpinStates->setValue(m_selection.statesCount());
    // The enabled state comes from useMaskEnabled, apart from the checked state, so the box can be
    // disabled while checked.
    CheckUseMask->setEnabled(m_selection.useMaskEnabled());
    CheckUseMask->setChecked(m_selection.useMask());
    CheckStretch->setChecked(m_selection.stretch);
    CheckActiveOnly->setChecked(m_selection.activeOnly);
    CheckCenterFilling->setChecked(m_selection.centerFilling);
    CheckAllowScaling->setChecked(m_selection.allowScaling);
    ComboFillingType->setCurrentIndex(m_selection.fillingType());
    m_filling = false;
}

void TFormSelectImage::showBorders() {
    m_filling = true;
    SpinBorderLeft->setValue(m_selection.borderWidth(Edge::Left));
    SpinBorderTop->setValue(m_selection.borderWidth(Edge::Top));
    SpinBorderRight->setValue(m_selection.borderWidth(Edge::Right));
    SpinBorderBottom->setValue(m_selection.borderWidth(Edge::Bottom));
    CheckAllEdges->setChecked(m_selection.useForAllEdges());
    m_filling = false;
}

void TFormSelectImage::borderEdited(Edge edge, int value) {
    // Edits are ignored while the form is hidden. Afterwards showBorders writes back the widths
    // the selection holds, so the fields always match it.
    if (m_filling || !isVisible())
        return;
    m_selection.setBorderWidth(edge, value);
    showBorders();
    ImageView->viewport()->update();
}

void TFormSelectImage::focusMoved(QWidget* now) {
    bool onWidth = false;
    for (QWidget* w : std::initializer_list<QWidget*>{SpinBorderLeft, SpinBorderTop, SpinBorderRight,
                                                      SpinBorderBottom, CheckAllEdges})
        onWidth |= now && (now == w || w->isAncestorOf(now));
    // The border guides show in the view only while focus is on the border widths or the all-edges
    // box.
    ImageView->setGuidesVisible(onWidth);
}

// Freezes the screen the form is on into a full-screen picker, then adds the picked colour to
// QColorDialog's custom colours.
void TFormSelectImage::pickScreenColour() {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QPixmap shot = screen ? screen->grabWindow(0) : QPixmap();
    if (shot.isNull()) {
        QMessageBox::information(this, "Pick pixel to custom colors",
                                 "The screen cannot be captured on this display, so no colour can be picked.");
        return;
    }
    // The swatch is placed where the pick button sits, in the screen's own coordinates.
    ScreenColourPicker picker(shot, BtnPickColor->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft());
    picker.setGeometry(screen->geometry());
    picker.showFullScreen();
    if (picker.exec() != QDialog::Accepted || !picker.colour)
        return;
    // The colour dialog's custom colours as a list of six-digit texts in the skin colour order.
    std::vector<std::string> list;
    for (int i = 0; i < QColorDialog::customCount(); ++i) {
        const QColor c = QColorDialog::customColor(i);
        // Blue comes first: red 0x12, green 0x34, blue 0x56 is written as 563412.
        list.push_back(QString::asprintf("%02X%02X%02X", c.blue(), c.green(), c.red()).toStdString());
    }
    const QColor picked(*picker.colour);
    // The picked colour is packed the same way, red in the low byte, giving 0x563412 for that
    // example.
    addCustomColour(list, static_cast<std::uint32_t>(picked.red() | (picked.green() << 8) | (picked.blue() << 16)));
    // The dialog keeps a fixed number of colours: one appended beyond them takes the first.
    if (list.size() > static_cast<std::size_t>(QColorDialog::customCount())) {
        list[0] = list.back();
        list.resize(static_cast<std::size_t>(QColorDialog::customCount()));
    }
    for (int i = 0; i < QColorDialog::customCount(); ++i) {
        // Parsing 563412 back gives 0x563412, so the low byte, 0x12, is red again.
        const auto v = static_cast<unsigned>(std::stoul(list[static_cast<std::size_t>(i)], nullptr, 16));
        QColorDialog::setCustomColor(i, QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                                               static_cast<int>((v >> 16) & 0xFF)));
    }
}

void TFormSelectImage::showEvent(QShowEvent* event) {
    // Saved bounds are restored only on the first show, so hiding and showing again keeps the
    // current geometry.
    if (!m_placed) {
        m_placed = true;
        restoreBounds();
    }
    QDialog::showEvent(event);
    // The view's size is known now: centre the selection in it.
    m_selection.setViewport(ImageView->viewport()->width(), ImageView->viewport()->height());
    m_selection.centreOnSelection();
    ImageView->viewChanged();
    // Whether Pan can be used depends on the scroll bar, which depends on the viewport size just
    // set.
    updateZoomButtons();
}

void TFormSelectImage::accept() {
    // The check uses an empty file name; while no mask value can be built, the dialog stays open.
    if (!value("")) {
        QMessageBox::warning(this, "Image selection",
                             "The rectangle, the border widths or the states count are too large for a mask value.");
        return;
    }
    QDialog::accept();
}

void TFormSelectImage::done(int result) {
    // accept and reject both end in done, so the bounds are saved whichever way the dialog closes.
    saveBounds();
    QDialog::done(result);
}

void TFormSelectImage::restoreBounds() {
    if (m_settingsFile.empty())
        return;
    const settings::SettingsFile file(m_settingsFile);
    if (!file.exists())
        return;
    // -100000 marks a missing position and 0 a missing size, so each is applied only when stored.
    const int top = file.readInteger("Options", "SelFormTop", -100000);
    const int left = file.readInteger("Options", "SelFormLeft", -100000);
    const int width = file.readInteger("Options", "SelFormWidth", 0);
    const int height = file.readInteger("Options", "SelFormHeight", 0);
    if (width > 0 && height > 0)
        resize(std::max(width, minimumSizeHint().width()), std::max(height, minimumSizeHint().height()));
    if (top > -100000 && left > -100000)
        move(left, top);
    // 1 restores the form minimised, 2 maximised, and anything else leaves the normal state.
    switch (file.readInteger("Options", "SelWindowState", 0)) {
    case 1: setWindowState(Qt::WindowMinimized); break;
    case 2: setWindowState(Qt::WindowMaximized); break;
    default: break;
    }
}

void TFormSelectImage::saveBounds() {
    if (m_settingsFile.empty())
        return;
    const settings::SettingsFile file(m_settingsFile);
    const bool maximised = windowState() & Qt::WindowMaximized;
    // While maximised, geometry() gives the maximised bounds, so the last normal bounds stored
    // earlier are kept.
    if (!maximised) {
        const QRect bounds = geometry();
        file.writeInteger("Options", "SelFormTop", bounds.top());
        file.writeInteger("Options", "SelFormLeft", bounds.left());
        file.writeInteger("Options", "SelFormWidth", bounds.width());
        file.writeInteger("Options", "SelFormHeight", bounds.height());
    }
    // This uses the same 0, 1, 2 codes that restoreBounds reads.
    const int state = maximised ? 2 : (windowState() & Qt::WindowMinimized) ? 1 : 0;
    file.writeInteger("Options", "SelWindowState", state);
}

} // namespace skin_editor::regions::ui
