#pragma once
// A bounded cache of painted pieces: each piece of a section in one state, at one size and
// density, is painted once and laid over the window as often as it is needed.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>

#include "skin-format/imaging.h"

namespace skin_controls {

struct PieceKey {
    std::uint8_t kind = 0;    // a Piece, or a Glyph offset by kGlyphKinds
    std::uint8_t state = 0;   // the piece's state before it is limited to the section's
    std::uint16_t variant = 0;
    std::uint16_t width = 0;  // device pixels
    std::uint16_t height = 0;
    std::uint16_t ppi = 96;

    bool operator==(const PieceKey&) const = default;
};

struct PieceKeyHash {
    std::size_t operator()(const PieceKey& k) const noexcept {
        std::uint64_t v = k.kind;
        v = v << 8 | k.state;
        v = v << 16 | k.variant;
        v = v << 16 | k.width;
        v = v * 0x9E3779B97F4A7C15ull ^ (std::uint64_t{k.height} << 16 | k.ppi);
        return static_cast<std::size_t>(v * 0xBF58476D1CE4E5B9ull >> 7);
    }
};

// Least recently used pieces go first once their pixels pass the budget.
class PieceCache {
public:
    explicit PieceCache(std::size_t budgetBytes = 24u << 20) : m_budget(budgetBytes) {}

    // The cached piece, painted by `paint` when missing. The reference stays valid until the
    // next call that may paint.
    const skin_format::Bitmap32& get(const PieceKey& key, const std::function<skin_format::Bitmap32()>& paint);
    void clear();

    std::size_t bytes() const { return m_bytes; }
    std::size_t size() const { return m_entries.size(); }
    std::size_t budget() const { return m_budget; }
    std::uint64_t misses() const { return m_misses; }

private:
    using Order = std::list<PieceKey>;
    struct Entry {
        skin_format::Bitmap32 picture;
        Order::iterator place;
    };

    std::size_t m_budget;
    std::size_t m_bytes = 0;
    std::uint64_t m_misses = 0;
    Order m_order; // most recent first
    std::unordered_map<PieceKey, Entry, PieceKeyHash> m_entries;
};

} // namespace skin_controls
