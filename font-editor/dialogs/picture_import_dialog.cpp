/*
 * Builds and drives the picture import dialog. A PictureImport model holds the loaded picture, the
 * visible window into it, the threshold, inversion, weighting mode and colour sliders; the widgets
 * only pass changes to it and redraw. Each handler updates the model and then calls showWindow,
 * showResult or both, which copy the model's window image and its grey result into the two label
 * views. loadPicture is called after construction and before showing, and resets the scroll bars
 * and view sizes for the picture. Wherever the code sets a control from the model, that control's
 * signals are blocked, so the model is not sent its own values back.
 */
#include "font-editor/dialogs/picture_import_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>

namespace font_editor::dialogs {
namespace {

using import::PictureImport;
using import::WeightMode;

// Both areas are squares of this side, at the same top, the result area to the right of the input
// area.
constexpr int kSide = PictureImport::kWindowSide;
constexpr int kAreaTop = 12;
constexpr int kInputLeft = 8;
constexpr int kFrontLeft = 129;

QWidget* makeArea(QWidget* parent, const char* name, int left) {
    auto* area = new QWidget(parent);
    area->setObjectName(name);
    area->setGeometry(left, kAreaTop, kSide, kSide);
    area->setAutoFillBackground(true);
    area->setBackgroundRole(QPalette::Button); // the button-face colour around small pictures
    return area;
}

QLabel* makeView(QWidget* parent, const char* name) {
    auto* view = new QLabel(parent);
    view->setObjectName(name);
    // Pixmaps are shown at their own size; loadPicture sizes the labels to the window instead of
    // scaling.
    view->setScaledContents(false);
    return view;
}

QSlider* makeSlider(QWidget* parent, const char* name, int tag) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    // One byte of range, 0..255, for the level and the three colour weights; the tag property
    // tells the colour sliders apart in colourSliderMoved.
    slider->setRange(0, 255);
    slider->setPageStep(16);
    slider->setProperty("tag", tag);
    return slider;
}

QLabel* makeLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

} // namespace

// buildUi must come first, since applyLanguage writes onto its widgets; the sliders and both views
// are then drawn from the model's state before any picture is loaded.
TfrmBmpImp::TfrmBmpImp(const DialogContext& context, QWidget* parent) : QDialog(parent), m_context(context) {
    setObjectName("frmBmpImp");
    setModal(true);
    buildUi();
    applyLanguage();
    syncColourSliders();
    showWindow();
    showResult();
}

QString TfrmBmpImp::openFilter() {
    // Each filter is a label followed by its patterns; the first filter combines all five
    // extensions.
    return QStringLiteral("All (*.png;*.jpg;*.jpeg;*.bmp;*.ico;) (*.png *.jpg *.jpeg *.bmp *.ico)"
                          ";;Portable Network Graphics (*.png)"
                          ";;JPEG Image File (*.jpg)"
                          ";;JPEG Image File (*.jpeg)"
                          ";;Bitmaps (*.bmp)"
                          ";;Icons (*.ico)");
}

void TfrmBmpImp::buildUi() {
    inputArea = makeArea(this, "inputArea", kInputLeft);
    frontArea = makeArea(this, "frontArea", kFrontLeft);
    inputView = makeView(this, "inputView");
    iFront = makeView(this, "iFront");
    inputView->setGeometry(inputArea->geometry());
    iFront->setGeometry(frontArea->geometry());

    sbV = new QScrollBar(Qt::Vertical, this);
    sbV->setObjectName("sbV");
    sbV->setGeometry(kInputLeft + kSide + 2, kAreaTop, 16, kSide);
    sbH = new QScrollBar(Qt::Horizontal, this);
    sbH->setObjectName("sbH");
    sbH->setGeometry(kInputLeft, kAreaTop + kSide + 2, kSide, 16);
    // Both bars start empty and disabled; loadPicture gives them the ranges the picture allows.
    for (QScrollBar* bar : {sbH, sbV}) {
        bar->setRange(0, 0);
        bar->setSingleStep(1);
        bar->setPageStep(PictureImport::kLargeStep);
        bar->setEnabled(false);
    }
    // The result is computed from the window, so moving the window redraws both views.
    connect(sbH, &QScrollBar::valueChanged, this, [this](int x) {
        m_picture.setWindowX(x);
        showWindow();
        showResult();
    });
    connect(sbV, &QScrollBar::valueChanged, this, [this](int y) {
        m_picture.setWindowY(y);
        showWindow();
        showResult();
    });

    const int sliderTop = kAreaTop + kSide + 26;
    constexpr int kRowStep = 26;
    constexpr int kLabelWidth = 64;
    // The labels take 8..72 and the sliders start at 76, running to the right edge of the result
    // area at kFrontLeft + kSide.
    constexpr int kSliderLeft = kInputLeft + kLabelWidth + 4;
    constexpr int kSliderWidth = kFrontLeft + kSide - kSliderLeft;
    lbLevel = makeLabel(this, "lbLevel");
    TrackBar = makeSlider(this, "TrackBar", 0);
    // Only the level slider gets a start value here; the colour sliders are set from the model by
    // syncColourSliders.
    TrackBar->setValue(PictureImport::kStartThreshold);
    lbRed = makeLabel(this, "lbRed");
    TrackBarR = makeSlider(this, "TrackBarR", 1);
    lbGreen = makeLabel(this, "lbGreen");
    TrackBarG = makeSlider(this, "TrackBarG", 2);
    lbBlue = makeLabel(this, "lbBlue");
    TrackBarB = makeSlider(this, "TrackBarB", 3);
    QLabel* labels[] = {lbLevel, lbRed, lbGreen, lbBlue};
    QSlider* sliders[] = {TrackBar, TrackBarR, TrackBarG, TrackBarB};
    for (int row = 0; row < 4; ++row) {
        const int top = sliderTop + row * kRowStep;
        labels[row]->setGeometry(kInputLeft, top, kLabelWidth, 20);
        labels[row]->setBuddy(sliders[row]);
        sliders[row]->setGeometry(kSliderLeft, top, kSliderWidth, 20);
    }
    connect(TrackBar, &QSlider::valueChanged, this, [this](int level) {
        m_picture.setThreshold(level);
        showResult();
    });
    // The colour sliders stay disabled until a weighting mode enables them in modeClicked; each
    // lambda captures its slider's tag (1 to 3) by value.
    for (QSlider* colour : {TrackBarR, TrackBarG, TrackBarB}) {
        colour->setEnabled(false);
        const int tag = colour->property("tag").toInt();
        connect(colour, &QSlider::valueChanged, this, [this, tag](int position) { colourSliderMoved(tag, position); });
    }

    constexpr int kRightLeft = kFrontLeft + kSide + 12;
    constexpr int kRightWidth = 150;
    GroupBox = new QGroupBox(this);
    GroupBox->setObjectName("GroupBox");
    GroupBox->setGeometry(kRightLeft, 6, kRightWidth, 124);
    m_modes = new QButtonGroup(this);
    rbSrV = new QRadioButton(GroupBox);
    rbUs = new QRadioButton(GroupBox);
    rbRS = new QRadioButton(GroupBox);
    rbReg = new QRadioButton(GroupBox);
    const char* names[] = {"rbSrV", "rbUs", "rbRS", "rbReg"};
    QRadioButton* radios[] = {rbSrV, rbUs, rbRS, rbReg};
    for (int i = 0; i < 4; ++i) {
        radios[i]->setObjectName(names[i]);
        radios[i]->setGeometry(10, 24 + i * 24, kRightWidth - 16, 20);
        radios[i]->setProperty("tag", i + 1);
        // The button ids 1..4 are handed straight to chooseMode as WeightMode values in
        // modeClicked, so this order of radios decides which mode each one selects.
        m_modes->addButton(radios[i], i + 1);
    }
    // Checking by code emits no idClicked, so modeClicked does not run for this starting choice.
    rbSrV->setChecked(true);
    connect(m_modes, &QButtonGroup::idClicked, this, &TfrmBmpImp::modeClicked);

    chInvert = new QCheckBox(this);
    chInvert->setObjectName("chInvert");
    chInvert->setGeometry(kRightLeft + 10, 138, kRightWidth - 10, 20);
    connect(chInvert, &QCheckBox::toggled, this, [this](bool inverted) {
        m_picture.setInverted(inverted);
        showResult();
    });

    // The buttons sit 4 pixels above the blue slider's row, beside the sliders and under the
    // invert box.
    const int buttonsTop = sliderTop + 3 * kRowStep - 4;
    sbOK = new QPushButton("OK", this);
    sbOK->setObjectName("sbOK");
    sbOK->setGeometry(kRightLeft, buttonsTop, 72, 26);
    sbOK->setDefault(true);
    connect(sbOK, &QPushButton::clicked, this, &QDialog::accept);
    sbCancel = new QPushButton(this);
    sbCancel->setObjectName("sbCancel");
    sbCancel->setGeometry(kRightLeft + kRightWidth - 72, buttonsTop, 72, 26);
    connect(sbCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The width ends 8 pixels after the right column; the height leaves room for the four slider
    // rows plus 4 pixels.
    setFixedSize(kRightLeft + kRightWidth + 8, sliderTop + 4 * kRowStep + 4);
}

void TfrmBmpImp::applyLanguage() {
    // Without texts the controls keep their build-time captions, which are empty except for OK.
    if (!m_context.texts)
        return;
    auto caption = [this](int key) { return m_context.text("Component", key); };
    setWindowTitle(caption(4));
    lbLevel->setText(caption(34));
    lbRed->setText(caption(35));
    lbGreen->setText(caption(36));
    lbBlue->setText(caption(37));
    GroupBox->setTitle(caption(33));
    rbSrV->setText(caption(29));
    rbUs->setText(caption(30));
    rbRS->setText(caption(31));
    rbReg->setText(caption(32));
    chInvert->setText(caption(24));
    sbCancel->setText(caption(18));
}

QString TfrmBmpImp::loadPicture(const QString& path) {
    // The model's error text is returned unchanged and nothing in the dialog is touched on
    // failure.
    const std::string error = m_picture.load(std::filesystem::path(path.toStdString()));
    if (!error.empty())
        return QString::fromStdString(error);

    const QString key = m_context.texts ? m_context.text("Component", 4) : QString();
    setWindowTitle(key + " " + QFileInfo(path).fileName());
    {
        // Blocked in its own scope so that setting the box to the model's inversion does not call
        // setInverted back.
        const QSignalBlocker blockInvert(chInvert);
        chInvert->setChecked(m_picture.inverted());
    }
    // These blockers last to the end of the function, so resetting the bars to 0 does not move the
    // window or redraw; both views are drawn once at the end instead.
    const QSignalBlocker blockH(sbH), blockV(sbV);
    sbH->setRange(0, m_picture.horizontalScrollMax());
    sbH->setEnabled(m_picture.horizontalScrollEnabled());
    sbH->setValue(0);
    sbV->setRange(0, m_picture.verticalScrollMax());
    sbV->setEnabled(m_picture.verticalScrollEnabled());
    sbV->setValue(0);

    // The views take the window's size, centred in their areas (halves rounded down).
    const int w = m_picture.windowWidth(), h = m_picture.windowHeight();
    // With a side of 100 and a 61 x 40 window, the input view lands at x = 8 + 19 = 27 and y = 12
    // + 30 = 42.
    const int top = kAreaTop + (kSide - h) / 2;
    inputView->setGeometry(kInputLeft + (kSide - w) / 2, top, w, h);
    iFront->setGeometry(kFrontLeft + (kSide - w) / 2, top, w, h);
    showWindow();
    showResult();
    return {};
}

void TfrmBmpImp::modeClicked(int tag) {
    // The mode decides whether the colour sliders are enabled, and may change their values, so
    // they are resynced from the model before the result is redrawn.
    m_picture.chooseMode(static_cast<WeightMode>(tag));
    for (QSlider* colour : {TrackBarR, TrackBarG, TrackBarB})
        colour->setEnabled(m_picture.slidersEnabled());
    syncColourSliders();
    showResult();
}

void TfrmBmpImp::colourSliderMoved(int tag, int position) {
    // Only the model is told here; the sliders are resynced from the model only when the mode
    // changes.
    m_picture.moveSlider(tag, position);
    showResult();
}

void TfrmBmpImp::syncColourSliders() {
    // The model has already followed each slider's move; the sliders only show it.
    QSlider* colours[] = {TrackBarR, TrackBarG, TrackBarB};
    for (std::size_t i = 0; i < 3; ++i) {
        const QSignalBlocker block(colours[i]);
        colours[i]->setValue(m_picture.sliders()[i]);
    }
}

void TfrmBmpImp::showWindow() {
    const imaging::Bitmap32 window = m_picture.windowImage();
    // The QImage borrows the pixels of the local window, 4 bytes per pixel per row, which are
    // freed when this method returns.
    const QImage image(reinterpret_cast<const uchar*>(window.pixels.data()), window.width, window.height,
                       window.width * 4, QImage::Format_RGB32);
    inputView->setPixmap(QPixmap::fromImage(image.copy())); // the pixmap must own its pixels
}

void TfrmBmpImp::showResult() {
    const int w = m_picture.windowWidth(), h = m_picture.windowHeight();
    // The result has one byte per pixel, so each row is w bytes; copy gives the pixmap its own
    // data instead of the model's buffer.
    const QImage image(m_picture.result().data(), w, h, w, QImage::Format_Grayscale8);
    iFront->setPixmap(QPixmap::fromImage(image.copy()));
}

} // namespace font_editor::dialogs
