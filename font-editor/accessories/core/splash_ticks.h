#pragma once
// The start-up splash's fade arithmetic, one call per timer tick, without any window.

#include <atomic>

namespace font_editor::accessories {

// Fades the splash in by a fixed step per tick, holds it, then fades it out and ends it.
//
// The owner of the splash window calls tick() on its timer. The values another thread may
// change while the splash runs (fade step and the fade-out request) are atomic, so the
// class also works when the ticking happens away from the thread that requests the
// fade-out; everything else belongs to the ticking thread.
class SplashTicks {
public:
    static constexpr int kInitialFadeStep = 7;
    static constexpr int kInitialTickIntervalMs = 100;

    // What one tick asks of the window.
    struct Frame {
        bool draw = false; // paint the picture at `alpha` (and show the window after the first)
        int alpha = 0;     // 0..255
        bool close = false; // faded out with close-when-faded-out set: end the splash now
    };

    // Stored clamped to 1..255 (<= 0 gives 1, >= 256 gives 255).
    void setFadeStep(int step);
    int fadeStep() const { return m_fadeStep.load(); }
    // Stored clamped to 0..255; the picture never gets more opaque than this.
    void setMaximumAlpha(int alpha);
    int maximumAlpha() const { return m_maximumAlpha; }

    // Clears an earlier fade-out request; the first tick follows.
    void start();
    // Holds the current alpha for `holdTicks` + 1 ticks, then fades out; seen at the next tick.
    void requestFadeOut(int holdTicks, bool closeWhenFadedOut);

    Frame tick();

    int alpha() const { return m_alpha; }
    int holdTicks() const { return m_holdTicks.load(); }
    bool fadeOutRequested() const { return m_fadeOutRequested.load(); }
    bool closeWhenFadedOut() const { return m_closeWhenFadedOut.load(); }
    bool fadedIn() const { return m_fadedIn; }
    bool done() const { return m_done; }
    // Frames drawn so far.
    int tickCount() const { return m_tickCount; }

private:
    std::atomic<int> m_fadeStep{kInitialFadeStep};
    std::atomic<int> m_holdTicks{0};
    std::atomic<bool> m_fadeOutRequested{false};
    std::atomic<bool> m_closeWhenFadedOut{false};
    int m_maximumAlpha = 255;
    int m_alpha = 0;
    bool m_fadedIn = false;
    bool m_done = false;
    int m_tickCount = 0;
};

} // namespace font_editor::accessories
