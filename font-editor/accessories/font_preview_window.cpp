/*
 * Shows the font store in a tool window. drawFont builds the glyph sheet through fontPreviewLayout
 * and drawFontPreview, turns it into a QImage and puts it on a label inside the stbBox scroll box;
 * drawText does the same for the typed sample line through textCodes and drawTextPreview.
 * fontChanged only arms the single-shot m_redraw timer, so a burst of changes ends in one
 * drawFont, spaced by m_lastDrawn at least kRedrawIntervalMs after the last one. Showing the
 * window draws at once, and hiding it stops the timer and clears both pictures. placeImage
 * positions the sheet after each drawing and each viewport resize the event filter catches, while
 * m_shown and m_textShown keep drawings that change nothing from replacing the pixmaps.
 */
#include "font-editor/accessories/font_preview_window.h"

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "font-editor/accessories/theme.h"
#include "font-editor/accessories/core/font_preview_layout.h"
#include "font-editor/accessories/core/text_preview.h"

namespace font_editor::accessories {

namespace {

// Outer window sizes, frame included; showEvent turns them into client sizes once the frame is
// known.
constexpr QSize kStartSize(450, 300);
constexpr QSize kSmallestSize(300, 200);
// Pixels the sheet scrolls per wheel event, up or down, however large the wheel's delta is.
constexpr int kWheelStep = 5;
// Paper kept between the sheet and the scroll box's edge when the sheet does not fit;
// previewImageOffset and placeImage both add it.
constexpr int kImageMargin = 2;

// Copies a PlainImage row by row through scanLine into an opaque RGB32 image of the same size,
// setting the alpha byte of each 0x00RRGGBB pixel to full.
QImage toQImage(const model::PlainImage& plain) {
    QImage image(plain.width, plain.height, QImage::Format_RGB32);
    for (int y = 0; y < plain.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < plain.width; ++x)
            line[x] = 0xFF000000u | plain.pixel(x, y);
    }
    return image;
}

} // namespace

// Example: a 400-pixel box and a 100-pixel image give (400 - 100) / 2 = 150; a 90-pixel box with
// the same image gives kImageMargin, and the scroll box scrolls instead.
int previewImageOffset(int box, int image) { return box >= image ? (box - image) / 2 : kImageMargin; }

// Builds the window top to bottom: the sample-text bar, the text picture (hidden until there is
// text), the glyph sheet's scroll box that takes all spare height, and the status bar. The colours
// start from symbolInk(false) and symbolPaper(false) until setSymbolColours is called.
TfrmView::TfrmView(const model::FontStore& store, const model::LanguageTexts& texts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_store(store), m_ink(symbolInk(false)), m_paper(symbolPaper(false)) {
    setObjectName("frmView");
    setWindowTitle(QString::fromStdString(texts.text("Component", 6)));

    stbBox = new QScrollArea(this);
    stbBox->setObjectName("stbBox");
    // Not resizable: placeImage sizes the content widget itself, so the scroll range follows the
    // sheet plus its margins.
    stbBox->setWidgetResizable(false);
    stbBox->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget();
    content->setObjectName("stbBoxContent");
    iFontView = new QLabel(content);
    iFontView->setObjectName("iFontView");
    // A tiny hidden placeholder while no sheet is on show; clearImage puts the label back into
    // this same state.
    iFontView->resize(2, 2);
    iFontView->hide();
    stbBox->setWidget(content);
    // The filter takes the viewport's wheel and resize events; see eventFilter.
    stbBox->viewport()->installEventFilter(this);

    edText = new QLineEdit(this);
    edText->setObjectName("edText");
    edText->setPlaceholderText("Sample text");
    seTextSize = new QSpinBox(this);
    seTextSize->setObjectName("seTextSize");
    seTextSize->setRange(kMinTextSize, kMaxTextSize);
    seTextSize->setPrefix("x");
    seTextSize->setToolTip("Text size");
    cmbColours = new QComboBox(this);
    cmbColours->setObjectName("cmbColours");
    // The order matters: drawText reads index 1 as kOledColours, index 2 as kEpaperColours and any
    // other index as the theme's colours.
    cmbColours->addItems({"Theme colours", "White on black (OLED)", "Black on white (e-paper)"});
    auto* textBar = new QHBoxLayout();
    textBar->setContentsMargins(4, 4, 4, 4);
    textBar->addWidget(edText, 1);
    textBar->addWidget(seTextSize);
    textBar->addWidget(cmbColours);
    stbText = new QScrollArea(this);
    stbText->setObjectName("stbText");
    stbText->setFrameShape(QFrame::NoFrame);
    stbText->setAlignment(Qt::AlignCenter);
    stbText->setAutoFillBackground(true);
    iTextView = new QLabel();
    iTextView->setObjectName("iTextView");
    stbText->setWidget(iTextView);
    stbText->hide();
    // Changes to the text, its size or the colour choice redraw only the sample line, not the
    // glyph sheet.
    connect(edText, &QLineEdit::textChanged, this, [this] { drawText(); });
    connect(seTextSize, &QSpinBox::valueChanged, this, [this] { drawText(); });
    connect(cmbColours, &QComboBox::currentIndexChanged, this, [this] { drawText(); });

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName("StatusBar");
    StatusBar->setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(textBar);
    layout->addWidget(stbText);
    layout->addWidget(stbBox, 1);
    layout->addWidget(StatusBar);

    resize(kStartSize);
    setMinimumSize(kSmallestSize);

    m_redraw.setSingleShot(true);
    // The shot draws only while the window is open; hideEvent also stops the timer.
    connect(&m_redraw, &QTimer::timeout, this, [this] {
        if (isVisible())
            drawFont();
    });
}

// The scroll box takes the new paper at once. The redraw goes through fontChanged, so it is spaced
// like any other change, and a hidden window draws only when it is next shown.
void TfrmView::setSymbolColours(const QColor& ink, const QColor& paper) {
    m_ink = ink;
    m_paper = paper;
    // The box around the picture takes the paper too, so no other colour shows beside it.
    QPalette p = stbBox->viewport()->palette();
    p.setColor(QPalette::Window, m_paper);
    stbBox->viewport()->setPalette(p);
    stbBox->widget()->setPalette(p);
    fontChanged();
}

// Returns when hidden or when a shot is already pending, so all changes until then share one
// drawing. The delay is what remains of kRedrawIntervalMs since the last drawing: drawn 20 ms ago
// gives 50 - 20 = 30 ms, and drawn 80 ms ago gives max(0, -30) = 0. Before any drawing m_lastDrawn
// is invalid and counts as a full interval, so the delay is 0.
void TfrmView::fontChanged() {
    if (!isVisible() || m_redraw.isActive())
        return;
    const qint64 since = m_lastDrawn.isValid() ? m_lastDrawn.elapsed() : kRedrawIntervalMs;
    m_redraw.start(int(std::max<qint64>(0, kRedrawIntervalMs - since)));
}

// show() leads to showEvent, which draws. An open window is only raised, with the minimized flag
// cleared and its other state flags kept.
void TfrmView::showPreview() {
    if (!isVisible()) {
        show();
        return;
    }
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void TfrmView::drawFont() {
    // Stopping the shot and restarting the clock first means a direct call from showEvent also
    // resets fontChanged's spacing.
    m_redraw.stop();
    m_lastDrawn.start();
    const accessories::FontPreviewLayout layout = accessories::fontPreviewLayout(m_store);
    const model::PlainImage plain =
        accessories::drawFontPreview(m_store, layout, m_ink.rgb() & 0xFFFFFFu, m_paper.rgb() & 0xFFFFFFu);
    // An undrawable layout counts as a change only when a picture was on show, and then clears
    // both pictures.
    if (plain.width <= 0 || plain.height <= 0) {
        if (!m_shown.isNull())
            ++m_pictureChanges;
        clearImage();
        return;
    }
    const QImage image = toQImage(plain);
    // The sample line is redrawn with every sheet, since both come from the same store and theme
    // colours.
    drawText();
    // Most changes (a move to another glyph, a stroke that was undone) leave the picture
    // as it is: nothing is repainted then.
    if (image != m_shown || iFontView->isHidden()) {
        m_shown = image;
        ++m_pictureChanges;
        iFontView->setPixmap(QPixmap::fromImage(image));
        iFontView->resize(image.size());
        iFontView->show();
    }
    // Placed on every drawing, because the window size may have changed while the picture stayed
    // the same.
    placeImage();
}

// Reads the current text, size and colour choice each time; index 0 uses the theme's ink and paper
// with their alpha byte masked off.
void TfrmView::drawText() {
    const std::vector<std::uint8_t> codes = textCodes(edText->text().toStdU32String());
    DisplayColours colours{m_ink.rgb() & 0xFFFFFFu, m_paper.rgb() & 0xFFFFFFu};
    if (cmbColours->currentIndex() == 1)
        colours = kOledColours;
    else if (cmbColours->currentIndex() == 2)
        colours = kEpaperColours;
    const model::PlainImage plain = drawTextPreview(m_store, codes, seTextSize->value(), colours);
    // An empty text, an undrawable layout or a closed window hides the line and forgets the
    // remembered picture, so the next drawing sets the pixmap again.
    if (plain.width <= 0 || plain.height <= 0 || !isVisible()) {
        m_textShown = QImage();
        iTextView->clear();
        stbText->hide();
        return;
    }
    const QImage image = toQImage(plain);
    QPalette p = stbText->palette();
    // The scroll area's own background takes the picture's paper, so the room around a centred
    // picture matches it.
    p.setColor(QPalette::Window, QColor::fromRgb(colours.paper));
    stbText->setPalette(p);
    if (image != m_textShown) {
        m_textShown = image;
        iTextView->setPixmap(QPixmap::fromImage(image));
        iTextView->resize(image.size());
    }
    // As high as the picture, with room for a bar across when it is wider than the window,
    // but never more than half the window.
    const int bar = image.width() > stbText->width() ? stbText->horizontalScrollBar()->sizeHint().height() : 0;
    // Example: a 30-pixel picture wider than the area, with a 16-pixel bar, in a 300-pixel window
    // gives min(46, max(150, 24)) = 46; the same picture in a 40-pixel window gives min(46, 24) =
    // 24.
    stbText->setFixedHeight(std::min(image.height() + bar, std::max(height() / 2, 24)));
    stbText->show();
}

// Forgets both remembered pictures too, so the next drawFont counts as a change and shows the
// label again.
void TfrmView::clearImage() {
    m_shown = QImage();
    m_textShown = QImage();
    iTextView->clear();
    stbText->hide();
    iFontView->clear();
    iFontView->resize(2, 2);
    iFontView->hide();
}

// Starts from the viewport's size without bars: a sheet wider than it needs a horizontal bar,
// which takes height, and a taller one takes width. Example: box 400 x 200, sheet 300 x 250: only
// the vertical bar, top = kImageMargin = 2, left centred in what is left across, content height
// max(200, 2 + 250 + 2) = 254. A hidden label counts as 0 x 0 and gives a content widget the size
// of the box.
void TfrmView::placeImage() {
    const QSize image = iFontView->isHidden() ? QSize(0, 0) : iFontView->size();
    // The box's size without scroll bars decides whether the image fits.
    const QSize box = stbBox->maximumViewportSize();
    const bool scrollsAcross = image.width() > box.width();
    const bool scrollsDown = image.height() > box.height();
    QSize view = box;
    if (scrollsAcross)
        view.rheight() -= stbBox->horizontalScrollBar()->sizeHint().height();
    if (scrollsDown)
        view.rwidth() -= stbBox->verticalScrollBar()->sizeHint().width();
    const int left = previewImageOffset(view.width(), image.width());
    const int top = previewImageOffset(view.height(), image.height());
    iFontView->move(left, top);
    // At least the view's size, so a small sheet stays centred; else the sheet plus kImageMargin
    // on its far sides.
    stbBox->widget()->resize(std::max(view.width(), left + image.width() + kImageMargin),
                             std::max(view.height(), top + image.height() + kImageMargin));
}

// Spontaneous shows, which come from the window system such as restoring a minimized window, keep
// the picture as it is and do not draw.
void TfrmView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    if (!m_sized) {
        // The outer size counts the frame, which is known once the window is mapped.
        m_sized = true;
        // Example: a frame of 2 across and 30 down turns the 450 x 300 start size into a 448 x 270
        // client, so the outer window is 450 x 300. This runs once (m_sized); with no frame known
        // yet the sizes stay client sizes.
        const QSize frame = frameGeometry().size() - size();
        if (frame.width() > 0 || frame.height() > 0) {
            setMinimumSize(kSmallestSize - frame);
            resize(kStartSize - frame);
        }
    }
    drawFont();
}

void TfrmView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A spontaneous hide such as minimizing keeps the pictures and the pending drawing.
    if (event->spontaneous())
        return;
    // Nothing of this font may show when the window opens again.
    m_redraw.stop();
    clearImage();
}

void TfrmView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Another theme: the scroll box's bars and frame may take other sizes, so the picture
    // is placed again.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::FontChange)
        fontChanged();
}

// A wheel event on the viewport is used up here: the vertical bar moves kWheelStep down for a
// negative delta and up for a positive one, and a zero delta moves nothing but is still used up.
bool TfrmView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == stbBox->viewport()) {
        if (event->type() == QEvent::Wheel) {
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            QScrollBar* bar = stbBox->verticalScrollBar();
            if (delta < 0)
                bar->setValue(bar->value() + kWheelStep);
            else if (delta > 0)
                bar->setValue(bar->value() - kWheelStep);
            return true;
        }
        // A viewport resize replaces the sheet without drawing it again.
        if (event->type() == QEvent::Resize && !iFontView->isHidden())
            placeImage();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace font_editor::accessories
