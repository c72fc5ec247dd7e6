#include "font-editor/accessories/splash_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstddef>

// The bytes of data/splash/logo.png, compiled in by cmake/embed_file.cmake.
extern const unsigned char ferrow_splash_logo_png[];
extern const std::size_t ferrow_splash_logo_png_size;

namespace font_editor::accessories {

QImage splashLogo() {
    return QImage::fromData(ferrow_splash_logo_png, int(ferrow_splash_logo_png_size), "PNG");
}

TAnimationSplashForm::TAnimationSplashForm(const QImage& picture)
    : QWidget(nullptr), m_picture(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)),
      m_timer(new QTimer(this)) {
    setObjectName("AnimationSplash");
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    // The main window alone decides when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    if (!m_picture.isNull())
        setFixedSize(m_picture.size());
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(m_tickInterval);
    connect(m_timer, &QTimer::timeout, this, &TAnimationSplashForm::tick);
}

void TAnimationSplashForm::setTickInterval(int ms) {
    m_tickInterval = std::max(ms, 1);
    m_timer->setInterval(m_tickInterval);
}

void TAnimationSplashForm::start() {
    if (m_started || m_ended)
        return;
    m_started = true;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (m_picture.isNull() || !screen) {
        close(); // ends without showing anything
        return;
    }
    // A splash window has no taskbar button; a plain frameless window has one.
    Qt::WindowFlags flags = Qt::FramelessWindowHint;
    flags |= m_showInTaskbar ? Qt::Window : Qt::SplashScreen;
    if (m_stayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    const QRect area = screen->availableGeometry();
    move(area.x() + area.width() / 2 - m_picture.width() / 2,
         area.y() + area.height() / 2 - m_picture.height() / 2);
    m_ticks.start();
    m_timer->start();
}

void TAnimationSplashForm::requestFadeOut(int holdTicks, bool closeWhenFadedOut) {
    if (!m_ended)
        m_ticks.requestFadeOut(holdTicks, closeWhenFadedOut);
}

void TAnimationSplashForm::tick() {
    if (m_ended)
        return;
    const accessories::SplashTicks::Frame frame = m_ticks.tick();
    if (frame.close) {
        close();
        return;
    }
    if (!frame.draw)
        return;
    if (m_ticks.fadeOutRequested() && !m_fadingOut) {
        // The main window is shown at the fade-out request; the splash stays above it
        // even where no window manager keeps the stay-on-top promise.
        m_fadingOut = true;
        if (isVisible())
            raise();
    }
    // While holding, the alpha does not change and the picture needs no repainting.
    const bool changed = frame.alpha != m_frameAlpha;
    m_frameAlpha = frame.alpha;
    if (!isVisible())
        show();
    else if (changed)
        update();
}

void TAnimationSplashForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(m_frameAlpha / 255.0);
    painter.drawImage(rect(), m_picture);
}

void TAnimationSplashForm::closeEvent(QCloseEvent* event) {
    // Any close, the last tick's or the window's close command, ends the splash at once;
    // Qt deletes the window afterwards (WA_DeleteOnClose).
    if (!m_ended) {
        m_ended = true;
        m_timer->stop();
        if (m_mainWindow && m_mainWindow->isVisible()) {
            m_mainWindow->raise();
            m_mainWindow->activateWindow();
        }
    }
    event->accept();
}

void TAnimationSplashForm::keyPressEvent(QKeyEvent* event) {
    // Alt+F4 usually reaches the window manager first; this covers sessions without one.
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier)
        close();
}

bool requestSplashFadeOut(const QPointer<TAnimationSplashForm>& splash, int holdTicks,
                          bool closeWhenFadedOut) {
    if (!splash || splash->hasEnded())
        return false;
    splash->requestFadeOut(holdTicks, closeWhenFadedOut);
    return true;
}

} // namespace font_editor::accessories
