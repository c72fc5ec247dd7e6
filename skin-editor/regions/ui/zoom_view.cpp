/*
 * Draws the zoomed picture through a viewport-sized cache, which is rebuilt only when the viewport
 * size, the scale or the scroll offsets differ from the ones it was filled at. Over the cache it
 * paints the selection frame and, when enabled, the border guides, one part of the update region
 * at a time. Mouse and wheel input goes to the shared RegionSelection, which holds the offsets,
 * the scale and the rectangle. After each change the view either repaints just the old and new
 * frame rings, or resyncs its scroll bars and repaints everything. While the view is shown, a
 * timer shifts the frame pattern's phase so the stripes seem to march.
 */
#include "skin-editor/regions/ui/zoom_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace skin_editor::regions::ui {

namespace {
constexpr int kPatternSize = 8;

QImage framePattern() {
    // Diagonal black and white stripes: moved one pixel a tick they march round the ring.
    QImage pattern(kPatternSize, kPatternSize, QImage::Format_RGB32);
    // Pixel (x, y) is black when (x + y) mod 8 is below 4. Row 0 is therefore black for x 0..3 and
    // white for x 4..7, and each following row shifts one pixel, which forms the diagonals.
    for (int y = 0; y < kPatternSize; ++y)
        for (int x = 0; x < kPatternSize; ++x)
            pattern.setPixel(x, y, ((x + y) % kPatternSize) < kPatternSize / 2 ? 0xFF000000u : 0xFFFFFFFFu);
    return pattern;
}

// QPointF::toPoint rounds to the nearest integer, so the press lands on the nearest view pixel.
ViewPoint pointOf(const QPointF& p) { return {p.toPoint().x(), p.toPoint().y()}; }
} // namespace

ZoomView::ZoomView(RegionSelection& selection, const Bitmap32& picture, QWidget* parent)
    : QAbstractScrollArea(parent), m_selection(selection), m_picture(picture), m_pattern(framePattern()) {
    setObjectName("ImageView");
    // Each update rectangle is filled from the cache, so Qt need not erase the background first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events then arrive only while a button is held, which fits mouseMoveEvent's left-button
    // check.
    viewport()->setMouseTracking(false);
    viewport()->setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    m_frameTimer.setInterval(60);
    connect(&m_frameTimer, &QTimer::timeout, this, &ZoomView::advanceFrame);
}

void ZoomView::setMode(Mode mode) {
    m_mode = mode;
    viewport()->setCursor(mode == Mode::Pan ? Qt::OpenHandCursor : Qt::CrossCursor);
}

void ZoomView::setGuidesVisible(bool visible) {
    if (m_guidesVisible == visible)
        return;
    m_guidesVisible = visible;
    viewport()->update();
}

// The ring is in zoomed picture coordinates and is shifted by the scroll offsets. For w 10 and h 5
// the strips are row y, row y+4, column x and column x+9.
QRegion ZoomView::ringRegion(const MaskRect& ring) const {
    const int x = ring.Left - m_selection.XOffs();
    const int y = ring.Top - m_selection.YOffs();
    const int w = ring.width();
    const int h = ring.height();
    if (w <= 0 || h <= 0)
        return {};
    QRegion region(x, y, w, 1);
    region += QRect(x, y + h - 1, w, 1);
    region += QRect(x, y, 1, h);
    region += QRect(x + w - 1, y, 1, h);
    return region;
}

// Guides can span the whole view, so with guides shown everything is repainted. Otherwise only the
// old ring, restored from the cache, and the new ring are repainted.
void ZoomView::selectionChanged(const MaskRect& oldRing) {
    if (m_guidesVisible)
        viewport()->update();
    else
        viewport()->update(ringRegion(oldRing) + ringRegion(m_selection.frameRing()));
}

void ZoomView::viewChanged() {
    syncScrollBars();
    viewport()->update();
}

void ZoomView::advanceFrame() {
    // The cache under the frame is unchanged, so only the ring needs repainting.
    m_phase = (m_phase + 1) % kPatternSize;
    viewport()->update(ringRegion(m_selection.frameRing()));
}

void ZoomView::syncScrollBars() {
    // setRange and setValue can call scrollContentsBy, which would write intermediate bar values
    // back into the selection; the flag blocks that.
    m_syncing = true;
    horizontalScrollBar()->setRange(0, m_selection.maxScrollX());
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
    // An arrow step is 15 zoomed pixels per scale unit, for example 60 view pixels at scale 4.
    horizontalScrollBar()->setSingleStep(15 * m_selection.FactScale());
    horizontalScrollBar()->setValue(m_selection.XOffs());
    verticalScrollBar()->setRange(0, m_selection.maxScrollY());
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
    verticalScrollBar()->setSingleStep(15 * m_selection.FactScale());
    verticalScrollBar()->setValue(m_selection.YOffs());
    m_syncing = false;
}

void ZoomView::scrollContentsBy(int, int) {
    if (m_syncing)
        return;
    // This is reached only for user scrolling. The bars' values become the selection's offsets,
    // and the whole view is redrawn from a cache that ensureCache will rebuild.
    m_selection.SetSBPos(horizontalScrollBar()->value(), verticalScrollBar()->value());
    viewport()->update();
}

void ZoomView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The selection must learn the new size first, so that maxScrollX and maxScrollY give the new
    // ranges.
    m_selection.setViewport(viewport()->width(), viewport()->height());
    syncScrollBars();
}

void ZoomView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    m_frameTimer.start();
}

void ZoomView::hideEvent(QHideEvent* event) {
    m_frameTimer.stop();
    QAbstractScrollArea::hideEvent(event);
}

void ZoomView::ensureCache() {
    const QSize size = viewport()->size();
    // The cache is reused when the size, the scale and both offsets match what it was filled at.
    if (m_cache.size() == size && m_cacheScale == m_selection.FactScale() && m_cacheX == m_selection.XOffs() &&
        m_cacheY == m_selection.YOffs())
        return;
    if (m_cache.size() != size)
        m_cache = QImage(size, QImage::Format_RGB32);
    m_cacheScale = m_selection.FactScale();
    m_cacheX = m_selection.XOffs();
    m_cacheY = m_selection.YOffs();
    const QColor outside = palette().color(QPalette::Dark);
    // The stride is passed in 32-bit pixels; RGB32 rows are whole pixels, so bytesPerLine divides
    // by 4. Areas beyond the picture get the palette's Dark colour.
    renderZoomed(m_picture, m_cacheScale, m_cacheX, m_cacheY, m_cache.width(), m_cache.height(),
                 reinterpret_cast<std::uint32_t*>(m_cache.bits()),
                 static_cast<int>(m_cache.bytesPerLine() / 4), outside.rgb());
}

void ZoomView::paintEvent(QPaintEvent* event) {
    ensureCache();
    QPainter painter(viewport());
    const QRegion ring = ringRegion(m_selection.frameRing());
    const auto guides = m_guidesVisible ? m_selection.guides() : std::nullopt;
    // Part by part, each clipped to its own rectangle: under the event's whole region the
    // raster engine would treat every row of a thin frame side as a separate span.
    for (const QRect& part : event->region()) {
        // Clipping to the cache keeps the piece below from reading outside the cache's memory.
        const QRect rect = part & m_cache.rect();
        if (rect.isEmpty())
            continue;
        painter.setClipRect(rect);
        // A view of the cache's memory, drawn whole so that it is blitted.
        const QImage piece(m_cache.constScanLine(rect.top()) + rect.left() * 4, rect.width(), rect.height(),
                           m_cache.bytesPerLine(), m_cache.format());
        painter.drawImage(rect.topLeft(), piece);

        // The moving frame: the pattern's diagonal stripes, shifted by the phase.
        for (const QRect& side : ring & rect) {
            QImage strip(side.size(), QImage::Format_RGB32);
            // Converting back to zoomed picture coordinates keeps the stripes fixed to the picture
            // while scrolling, and subtracting the phase makes them march.
            const int x0 = side.left() + m_selection.XOffs() - m_phase;
            const int y0 = side.top() + m_selection.YOffs();
            for (int y = 0; y < side.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
                for (int x = 0; x < side.width(); ++x)
                    line[x] = m_pattern.pixel(((x0 + x) % kPatternSize + kPatternSize) % kPatternSize,
                                              (y0 + y) % kPatternSize);
            }
            painter.drawImage(side.topLeft(), strip);
        }

        if (guides) {
            painter.setPen(QPen(QColor(0, 0, 255), 1));
            // Guide lines are in zoomed picture coordinates; negating the offsets moves them into
            // the view.
            const int dx = -m_selection.XOffs(), dy = -m_selection.YOffs();
            for (const GuideLine& line : {guides->top, guides->bottom, guides->left, guides->right})
                painter.drawLine(line.x1 + dx, line.y1 + dy, line.x2 + dx, line.y2 + dy);
        }
    }
}

void ZoomView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const ViewPoint p = pointOf(event->position());
    // Panning does not touch the rectangle, so it works even for an external selection.
    if (m_mode == Mode::Pan) {
        m_panning = true;
        m_selection.panStart(p);
        viewport()->setCursor(Qt::ClosedHandCursor);
        return;
    }
    // An external selection cannot be redrawn with the mouse.
    if (m_selection.IsExternal())
        return;
    // The ring is taken before the change so that its old place is erased.
    const MaskRect oldRing = m_selection.frameRing();
    m_selection.press(p);
    selectionChanged(oldRing);
    emit selectionEdited();
}

void ZoomView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const ViewPoint p = pointOf(event->position());
    if (m_panning) {
        m_selection.panMove(p);
        viewChanged();
        return;
    }
    if (!m_selection.dragging())
        return;
    const MaskRect oldRing = m_selection.frameRing();
    const int x = m_selection.XOffs(), y = m_selection.YOffs();
    m_selection.move(p, event->modifiers() & Qt::ControlModifier);
    // A drag can auto-scroll, and then the cached picture itself moves, so a full repaint replaces
    // the ring-only one.
    if (x != m_selection.XOffs() || y != m_selection.YOffs())
        viewChanged();
    else
        selectionChanged(oldRing);
    emit selectionEdited();
}

void ZoomView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    if (m_panning) {
        m_panning = false;
        // This puts back the open-hand cursor that the closed hand replaced.
        setMode(m_mode);
        return;
    }
    m_selection.release();
}

void ZoomView::wheelEvent(QWheelEvent* event) {
    // With Alt some platforms turn a vertical wheel into a horizontal one.
    const QPoint delta = event->angleDelta();
    // angleDelta counts 120 per notch, so 240 gives 2 notches. Deltas below 120 from fine-grained
    // wheels give 0 and are dropped, not accumulated.
    const int notches = (delta.y() != 0 ? delta.y() : delta.x()) / 120;
    if (notches == 0)
        return;
    if (event->modifiers() & Qt::AltModifier) {
        // The slider is told only when the zoom actually changed the scale.
        if (m_selection.zoomByWheel(notches, pointOf(event->position()))) {
            viewChanged();
            emit scaleChanged(m_selection.FactScale());
        }
    } else {
        m_selection.scrollByWheel(notches, event->modifiers() & Qt::ControlModifier);
        viewChanged();
    }
    event->accept();
}

} // namespace skin_editor::regions::ui
