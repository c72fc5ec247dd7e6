#pragma once
// The undo ring: whole glyph records of the shown glyph, 256 slots, at most 255 steps back.

#include <array>
#include <cstdint>

#include "font-editor/model/font_store.h"

namespace font_editor::editing {

class UndoRing {
public:
    struct Slot {
        model::GlyphRecord record;
        std::int32_t shiftX = 0;
        std::int32_t shiftY = 0;
    };

    // The top slot mirrors the glyph as shown (end of show glyph).
    void recordBase(const model::GlyphRecord& current);
    // After a completed edit: count + 1 (at most 255), top + 1, record and counters saved
    // there; the steps that were taken back can no longer be redone.
    void step(const model::GlyphRecord& current, std::int32_t shiftX, std::int32_t shiftY);
    // Top - 1 and return that slot; count - 1. Only call when canRestore().
    const Slot& restore();
    // Takes the last step taken back again: top + 1 and return that slot; count + 1.
    // Only call when canRedo().
    const Slot& redo();
    // Moving to another glyph, opening or making a font.
    void clear() {
        m_count = 0;
        m_redo = 0;
    }

    bool canRestore() const { return m_count > 0; }
    bool canRedo() const { return m_redo > 0; }
    std::uint8_t count() const { return m_count; }
    std::uint8_t top() const { return m_top; }

private:
    std::array<Slot, 256> m_slots{};
    std::uint8_t m_top = 0;
    std::uint8_t m_count = 0;
    std::uint8_t m_redo = 0; // steps taken back that are still above the top
};

} // namespace font_editor::editing
