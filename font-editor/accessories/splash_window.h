#pragma once
// The start-up splash: the program's logo fading in and out above the desktop.

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "font-editor/accessories/core/splash_ticks.h"

class QTimer;

namespace font_editor::accessories {

// The logo compiled into the program (230 x 125 with transparency); null if it cannot be
// decoded.
QImage splashLogo();

// A frameless, translucent, topmost window without a taskbar entry that fades its picture
// in on a timer, holds it until asked, fades it out and deletes itself.
//
// It lives on the GUI thread: the program start keeps the event loop running while the
// splash is up, so the animation goes on. The picture is painted with the frame's alpha
// on a translucent window rather than by setWindowOpacity, which not every platform
// supports (Wayland has no window opacity); the translucent window needs a compositor
// either way.
class TAnimationSplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TAnimationSplashForm(const QImage& picture = splashLogo());

    // Window kind, read by start().
    void setStayOnTop(bool on) { m_stayOnTop = on; }
    void setShowInTaskbar(bool on) { m_showInTaskbar = on; }
    // Clamped to 1..255 as the tick arithmetic does.
    void setFadeStep(int step) { m_ticks.setFadeStep(step); }
    // Milliseconds between ticks (at least 1); takes effect at once when running.
    void setTickInterval(int ms);
    int tickInterval() const { return m_tickInterval; }
    // The window raised and activated when the splash ends (none by default).
    void setMainWindow(QWidget* window) { m_mainWindow = window; }

    // Centres the window on the primary screen and starts the ticks; the window shows
    // itself after the first drawn frame. Without a picture or a screen the splash ends at
    // once, showing nothing.
    void start();
    // Holds the current alpha for `holdTicks` + 1 ticks, then fades out (and ends when
    // `closeWhenFadedOut`).
    void requestFadeOut(int holdTicks, bool closeWhenFadedOut);

    const accessories::SplashTicks& ticks() const { return m_ticks; }
    const QImage& picture() const { return m_picture; }
    // The alpha of the frame on screen (0 before the first).
    int frameAlpha() const { return m_frameAlpha; }
    // Closed, by its last tick or its close command; it is deleted soon after.
    bool hasEnded() const { return m_ended; }

public slots:
    // One timer tick (the timer calls it; tests may too).
    void tick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage m_picture;
    accessories::SplashTicks m_ticks;
    QTimer* m_timer;
    QPointer<QWidget> m_mainWindow;
    int m_tickInterval = accessories::SplashTicks::kInitialTickIntervalMs;
    int m_frameAlpha = 0;
    bool m_stayOnTop = false;
    bool m_showInTaskbar = false;
    bool m_started = false;
    bool m_fadingOut = false;
    bool m_ended = false;
};

// Asks a splash that may already have ended (and deleted itself, for example after
// Alt+F4) to fade out. Returns false, doing nothing, when it has ended.
bool requestSplashFadeOut(const QPointer<TAnimationSplashForm>& splash, int holdTicks,
                          bool closeWhenFadedOut);

} // namespace font_editor::accessories
