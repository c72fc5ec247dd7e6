/*
 * A frameless, topmost tool window that repeatedly grabs a small patch of the screen centred on
 * the mouse and paints it two, three or four times larger without smoothing. Showing the window
 * starts a 40 ms timer that calls refresh, which stores each grab in m_picture and schedules a
 * repaint; hiding the window stops the timer. The context menu's zoom actions and setZoom keep
 * m_zoom and the checked action in step. The menu's Close entry hides the window and emits closed,
 * and left-button drags move the window because it has no title bar.
 */
#include "font-editor/accessories/screen_magnifier.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

namespace font_editor::accessories {

ScreenMagnifier::ScreenMagnifier(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_timer(new QTimer(this)), m_menu(new QMenu(this)) {
    setObjectName("ScreenMagnifier");
    setFixedSize(kWidth, kHeight);
    // paintEvent fills the whole rectangle first, so Qt need not clear the background before each
    // of the 25 repaints a second.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Showing the magnifier leaves keyboard focus with the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto* group = new QActionGroup(this);
    // The actions for x2, x3 and x4 share one exclusive group and are stored at index zoom - 2,
    // which setZoom relies on.
    for (int zoom = 2; zoom <= 4; ++zoom) {
        QAction* action = m_menu->addAction(QString("x%1").arg(zoom));
        action->setCheckable(true);
        action->setChecked(zoom == m_zoom);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, zoom] { setZoom(zoom); });
        m_zoomActions[zoom - 2] = action;
    }
    m_menu->addSeparator();
    connect(m_menu->addAction("&Close"), &QAction::triggered, this, [this] {
        hide();
        emit closed();
    });

    m_timer->setInterval(kIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &ScreenMagnifier::refresh);
}

void ScreenMagnifier::setZoom(int zoom) {
    if (zoom < 2 || zoom > 4)
        return;
    m_zoom = zoom;
    // Checking one action of the exclusive group unchecks the others, and refresh then redraws at
    // the new zoom at once rather than on the next tick.
    m_zoomActions[zoom - 2]->setChecked(true);
    refresh();
}

void ScreenMagnifier::showAt(const QPoint& topLeft) {
    move(topLeft);
    show();
    raise();
}

void ScreenMagnifier::refresh() {
    const QPoint mouse = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(mouse);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return; // no screen at all: keep the last picture
    // The patch is the window size divided by the zoom and rounded up, so the enlarged picture
    // covers the whole window. At zoom 2, 131 x 132 pixels become 262 x 264, one column more than
    // the 261-pixel width; at zoom 4, 66 x 66 pixels become 264 x 264.
    const int w = (kWidth + m_zoom - 1) / m_zoom, h = (kHeight + m_zoom - 1) / m_zoom;
    const QRect area = screen->geometry();
    // Window 0 grabs the whole screen, in coordinates relative to that screen.
    const QPixmap grab = screen->grabWindow(0, mouse.x() - area.x() - w / 2,
                                            mouse.y() - area.y() - h / 2, w, h);
    // A failed grab leaves the last picture on screen.
    if (grab.isNull())
        return;
    m_picture = grab.toImage();
    update();
}

void ScreenMagnifier::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    if (!m_picture.isNull()) {
        // Whole screen pixels, never smoothed: the point is to see single pixels.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // The device-independent size divides out the image's device pixel ratio, so the painted
        // area is the patch size times the zoom.
        const QSize logical = m_picture.deviceIndependentSize().toSize();
        painter.drawImage(QRect(0, 0, logical.width() * m_zoom, logical.height() * m_zoom),
                          m_picture);
    }
    painter.setPen(palette().color(QPalette::Dark));
    // The frame is inset by one pixel on the right and bottom, where a one-pixel pen would
    // otherwise fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ScreenMagnifier::contextMenuEvent(QContextMenuEvent* event) { m_menu->exec(event->globalPos()); }

void ScreenMagnifier::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
    m_timer->start();
}

void ScreenMagnifier::hideEvent(QHideEvent* event) {
    m_timer->stop();
    QWidget::hideEvent(event);
}

// The window has no title bar, so it is dragged by its picture.
void ScreenMagnifier::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void ScreenMagnifier::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - m_dragOffset);
}

} // namespace font_editor::accessories
