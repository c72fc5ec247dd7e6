/*
 * Shows the editing session's images (area, glyph box, floating selection) with the pen and
 * baseline markers, and turns mouse input into GlyphEditor calls in box pixel coordinates. A press
 * on the floating selection starts a selection drag that owns the moves and the release which
 * follow. Presses inside the glyph box go to pressBox, then moveBox and releaseBox. Moves are
 * rate-limited by a Throttle, and while a button is held outside the box the surrounding scroll
 * area is scrolled toward the mouse.
 */
#include "font-editor/editing/ui/grid_panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

namespace font_editor::editing {
namespace {

// A 32-bit word 0xAARRGGBB is read as Format_ARGB32 on any byte order, so the pixels need no
// conversion. The stride is width * 4 bytes.
QImage asQImage(const Image32& image) {
    // Shares the pixels; only used while the source image is alive and unchanged.
    return QImage(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                  image.width * 4, QImage::Format_ARGB32);
}

// Any other button, including none, counts as the left one.
MouseButton buttonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::Left;
    }
}

} // namespace

GridPanel::GridPanel(GlyphEditor& editor, QScrollArea& box, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_box(box) {
    setObjectName("pnMainImg");
    setMouseTracking(true);
    // paintEvent fills its whole rect itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GridPanel::relayout() {
    const CanvasGeometry& g = m_editor.geometry();
    setFixedSize(g.panelWidth, g.panelHeight);
    update();
}

void GridPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    const CanvasGeometry& g = m_editor.geometry();
    // Drawn in this order (area, box, selection) so each covers the one before.
    p.drawImage(g.margin, g.margin, asQImage(m_editor.areaImage()));
    p.drawImage(g.originX, g.originY, asQImage(m_editor.boxImage()));
    if (m_editor.selectionMode()) {
        const PixelRect r = m_editor.selectionRect();
        p.drawImage(r.x, r.y, asQImage(m_editor.selectionImage()));
    }
    // The markers run through the whole panel and are clipped by it.
    p.setPen(QColor(0xFF, 0x00, 0x00));
    p.drawLine(g.leftMarkerX, 0, g.leftMarkerX, height());
    p.drawLine(g.rightMarkerX, 0, g.rightMarkerX, height());
    p.setPen(QColor(0x00, 0xD0, 0x00));
    p.drawLine(0, g.baselineY, width(), g.baselineY);
}

// floor rounds toward minus infinity, so a fractional point just left of or above the origin maps
// to -1, not 0. For x = 49.5 with originX 50 the result is 49 - 50 = -1.
QPoint GridPanel::toBox(QPointF panelPoint) const {
    const CanvasGeometry& g = m_editor.geometry();
    return QPoint(static_cast<int>(std::floor(panelPoint.x())) - g.originX,
                  static_cast<int>(std::floor(panelPoint.y())) - g.originY);
}

bool GridPanel::overBox(QPoint p) const {
    const CanvasGeometry& g = m_editor.geometry();
    return QRect(g.originX, g.originY, g.boxWidth, g.boxHeight).contains(p);
}

bool GridPanel::overSelection(QPoint p) const {
    if (!m_editor.selectionMode())
        return false;
    const PixelRect r = m_editor.selectionRect();
    return QRect(r.x, r.y, r.width, r.height).contains(p);
}

void GridPanel::updateCursor(QPoint p) {
    if (overSelection(p))
        setCursor(m_selectionCursor);
    else if (overBox(p))
        setCursor(m_toolCursor);
    else
        unsetCursor();
}

void GridPanel::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (overSelection(p)) {
        const PixelRect r = m_editor.selectionRect();
        m_draggingSelection = true;
        // The press point is passed relative to the selection's top-left, so the drag keeps the
        // spot where it was grabbed.
        m_editor.pressSelection(p.x() - r.x, p.y() - r.y);
        return;
    }
    // A press outside both the selection and the box starts nothing and emits no edited signal.
    if (!overBox(p))
        return;
    const QPoint b = toBox(event->position());
    m_editor.pressBox(b.x(), b.y(), buttonOf(event->button()));
    emit edited();
}

void GridPanel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const bool inside = overBox(p);
    // Leaving the box with no button held tells the editor, which updates the coordinates text.
    // With a button held, leaving is part of the stroke and is not reported.
    if (m_insideBox && !inside && !m_editor.buttonDown()) {
        m_editor.leaveBox();
        emit coordinatesChanged(QString::fromStdString(m_editor.coordinatesText()));
    }
    m_insideBox = inside;
    updateCursor(p);
    // Idle moves outside the box, with no drag, skip the throttle and the editor entirely.
    if (!m_draggingSelection && !inside && !m_editor.buttonDown())
        return;
    // A move the throttle turns away is dropped whole, edge scrolling included.
    if (!m_throttle.pass())
        return;
    if (m_draggingSelection) {
        const PixelRect r = m_editor.selectionRect();
        // As with the press, the position is relative to the selection's current top-left.
        m_editor.moveSelection(p.x() - r.x, p.y() - r.y);
        return;
    }
    const QPoint b = toBox(event->position());
    m_editor.moveBox(b.x(), b.y());
    emit coordinatesChanged(QString::fromStdString(m_editor.coordinatesText()));
    // Edge scrolling happens only during a stroke that has left the box.
    if (m_editor.buttonDown() && !inside)
        edgeScroll(event->globalPosition());
}

void GridPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (m_draggingSelection) {
        m_draggingSelection = false;
        m_editor.releaseSelection();
        return;
    }
    // A release with no button down in the editor, such as after a press outside the box, is
    // ignored.
    if (!m_editor.buttonDown())
        return;
    const QPoint b = toBox(event->position());
    m_editor.releaseBox(b.x(), b.y());
    emit edited();
}

void GridPanel::leaveEvent(QEvent*) {
    // Same rule as in mouseMoveEvent: the editor only hears of the leave when no stroke is
    // running.
    if (m_insideBox && !m_editor.buttonDown()) {
        m_editor.leaveBox();
        emit coordinatesChanged(QString::fromStdString(m_editor.coordinatesText()));
    }
    m_insideBox = false;
}

void GridPanel::edgeScroll(QPointF globalPoint) {
    // Works in viewport coordinates. A point in the 20-pixel band at the bottom or right, or
    // anywhere past the top or left edge, scrolls that way by 10 pixels per handled move. A bar is
    // moved only while it is visible.
    const QPoint p = m_box.viewport()->mapFromGlobal(globalPoint.toPoint());
    QScrollBar* v = m_box.verticalScrollBar();
    QScrollBar* h = m_box.horizontalScrollBar();
    if (v->isVisible()) {
        if (p.y() > m_box.viewport()->height() - 20)
            v->setValue(v->value() + 10);
        else if (p.y() < 0)
            v->setValue(v->value() - 10);
    }
    if (h->isVisible()) {
        if (p.x() > m_box.viewport()->width() - 20)
            h->setValue(h->value() + 10);
        else if (p.x() < 0)
            h->setValue(h->value() - 10);
    }
}

} // namespace font_editor::editing
