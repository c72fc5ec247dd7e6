#pragma once
// The spacing of transmissions to the preview: one every 20 ms for section edits, one every
// 50 ms for the others. A change that comes too soon is not lost: the latest state is sent
// once the spacing has passed, so a quick series always ends on the final state.

#include <cstdint>
#include <functional>
#include <optional>

namespace preview_link {

inline constexpr std::int64_t kSectionSpacingMs = 20;
inline constexpr std::int64_t kFullSpacingMs = 50;

class PreviewThrottle {
public:
    using Clock = std::function<std::int64_t()>; // milliseconds, never going back

    explicit PreviewThrottle(Clock clock) : m_clock(std::move(clock)) {}

    // A change to transmit: true when it may go now (the send is recorded); false when it
    // came too soon and is kept as the pending one, due at `dueAt()`.
    bool request(bool sectionOnly);
    // The time the pending change is due, nothing when none waits.
    std::optional<std::int64_t> dueAt() const;
    // The pending change when it is due (its spacing recorded as a send), else nothing.
    // Its value is the sectionOnly flag of the change's class.
    std::optional<bool> takeDue();
    // The next change goes at once (a slider's release, the preview gone).
    void reset() { m_lastSend.reset(); }
    // Forget a pending change (the preview switched off, the end of the run).
    void dropPending() { m_pending.reset(); }

private:
    static std::int64_t spacing(bool sectionOnly) { return sectionOnly ? kSectionSpacingMs : kFullSpacingMs; }

    Clock m_clock;
    std::optional<std::int64_t> m_lastSend;
    std::optional<bool> m_pending; // sectionOnly of the latest change held back
};

} // namespace preview_link
