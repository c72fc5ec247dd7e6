#include "font-editor/accessories/core/splash_ticks.h"

#include <algorithm>

namespace font_editor::accessories {

void SplashTicks::setFadeStep(int step) {
    m_fadeStep.store(std::clamp(step, 1, 255));
}

void SplashTicks::setMaximumAlpha(int alpha) {
    m_maximumAlpha = std::clamp(alpha, 0, 255);
}

void SplashTicks::start() {
    m_fadeOutRequested.store(false);
}

void SplashTicks::requestFadeOut(int holdTicks, bool closeWhenFadedOut) {
    // The flag goes last: a tick that sees it also sees the hold and the close choice.
    m_holdTicks.store(holdTicks);
    m_closeWhenFadedOut.store(closeWhenFadedOut);
    m_fadeOutRequested.store(true);
}

SplashTicks::Frame SplashTicks::tick() {
    if (m_done)
        return {false, m_alpha, false};
    const int step = m_fadeStep.load();
    if (!m_fadeOutRequested.load()) {
        if (m_alpha > 254)
            m_fadedIn = true;
        else
            m_alpha = std::min(m_alpha + step, m_maximumAlpha);
    } else if (m_holdTicks.load() >= 0) {
        // The hold counter runs from its value down past 0, so hold n keeps n + 1 ticks.
        m_holdTicks.fetch_sub(1);
    } else if (m_alpha - step < 0) {
        m_alpha = 0;
        if (!m_closeWhenFadedOut.load())
            return {false, 0, false};
        m_done = true;
        return {false, 0, true};
    } else {
        m_alpha -= step;
    }
    ++m_tickCount;
    return {true, m_alpha, false};
}

} // namespace font_editor::accessories
