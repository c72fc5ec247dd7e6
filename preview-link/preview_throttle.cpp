/*
 * Lets a change go once its spacing since the last send has passed, else holds one pending flag
 * for takeDue to release later.
 */
#include "preview-link/preview_throttle.h"

namespace preview_link {

bool PreviewThrottle::request(bool sectionOnly) {
    const std::int64_t now = m_clock();
    if (m_lastSend && *m_lastSend >= now - spacing(sectionOnly)) {
        // A full change held back keeps its longer spacing and its whole refresh.
        m_pending = m_pending ? (*m_pending && sectionOnly) : sectionOnly;
        return false;
    }
    m_lastSend = now;
    m_pending.reset();
    return true;
}

std::optional<std::int64_t> PreviewThrottle::dueAt() const {
    if (!m_pending)
        return std::nullopt;
    // Last send 100, full spacing 50: held through 150 by request's >=, due 151; after reset() a
    // held change is due at once.
    return m_lastSend ? *m_lastSend + spacing(*m_pending) + 1 : 0;
}

std::optional<bool> PreviewThrottle::takeDue() {
    const auto due = dueAt();
    if (!due || m_clock() < *due)
        return std::nullopt;
    const bool sectionOnly = *m_pending;
    m_pending.reset();
    m_lastSend = m_clock();
    return sectionOnly;
}

} // namespace preview_link
