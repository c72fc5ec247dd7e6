#include "font-editor/editing/undo_ring.h"

namespace font_editor::editing {

void UndoRing::recordBase(const model::GlyphRecord& current) {
    m_slots[m_top].record = current;
}

void UndoRing::step(const model::GlyphRecord& current, std::int32_t shiftX, std::int32_t shiftY) {
    if (m_count < 255)
        ++m_count;
    m_redo = 0;
    ++m_top; // wraps at 256: the oldest states are overwritten
    Slot& slot = m_slots[m_top];
    slot.record = current;
    slot.shiftX = shiftX;
    slot.shiftY = shiftY;
}

const UndoRing::Slot& UndoRing::restore() {
    // Without a step to take back the top slot, the current state, is all there is.
    if (m_count == 0)
        return m_slots[m_top];
    --m_top;
    --m_count;
    ++m_redo; // count + redo never pass 255: the slots above the top are intact
    return m_slots[m_top];
}

const UndoRing::Slot& UndoRing::redo() {
    if (m_redo == 0)
        return m_slots[m_top];
    ++m_top;
    ++m_count;
    --m_redo;
    return m_slots[m_top];
}

} // namespace font_editor::editing
