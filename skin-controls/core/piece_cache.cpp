/*
 * Hands out painted bitmaps by key, painting only on a miss and evicting least recently used
 * pictures until the new one's bytes fit the budget. A list keeps the keys most recent first, and
 * each map entry holds its own iterator into that list, so a hit moves its key to the front in
 * constant time and eviction always takes the list's tail.
 */
#include "skin-controls/core/piece_cache.h"

namespace skin_controls {

namespace {
std::size_t bytesOf(const skin_format::Bitmap32& b) { return b.pixels.size() * sizeof(std::uint32_t); }
} // namespace

const skin_format::Bitmap32& PieceCache::get(const PieceKey& key, const std::function<skin_format::Bitmap32()>& paint) {
    if (auto it = m_entries.find(key); it != m_entries.end()) {
        // splice relinks the node without copying, so the iterator stored in the entry stays
        // valid; a hit does not count as a miss.
        m_order.splice(m_order.begin(), m_order, it->second.place);
        return it->second.picture;
    }
    ++m_misses;
    skin_format::Bitmap32 picture = paint();
    const std::size_t size = bytesOf(picture);
    // The newest piece stays even when it alone passes the budget: it is about to be drawn.
    while (!m_order.empty() && m_bytes + size > m_budget) {
        auto last = m_entries.find(m_order.back());
        m_bytes -= bytesOf(last->second.picture);
        m_entries.erase(last);
        m_order.pop_back();
    }
    m_order.push_front(key);
    m_bytes += size;
    // Inserted only after eviction, so the loop can never drop the piece being returned.
    Entry& entry = m_entries[key];
    entry.picture = std::move(picture);
    entry.place = m_order.begin();
    return entry.picture;
}

void PieceCache::clear() {
    m_entries.clear();
    m_order.clear();
    m_bytes = 0;
}

} // namespace skin_controls
