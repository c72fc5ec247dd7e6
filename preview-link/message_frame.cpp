#include "preview-link/message_frame.h"

#include <cstring>
#include <type_traits>

namespace preview_link {
namespace {

template <typename T> void put(std::vector<std::uint8_t>& out, T value) {
    using U = std::make_unsigned_t<T>;
    const auto bits = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

template <typename T> T get(const std::uint8_t* bytes) {
    using U = std::make_unsigned_t<T>;
    U bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bits = static_cast<U>(bits | (U{bytes[i]} << (8 * i)));
    return static_cast<T>(bits);
}

} // namespace

std::vector<std::uint8_t> encodeFrame(const MessageFrame& frame) {
    std::vector<std::uint8_t> out;
    out.reserve(kFrameHeaderSize + frame.payload.size());
    put(out, kFrameMagic);
    put(out, frame.message);
    put(out, std::uint32_t{frame.waitsForAnswer ? 1u : 0u});
    put(out, frame.wParam);
    put(out, frame.lParam);
    put(out, static_cast<std::uint32_t>(frame.payload.size()));
    out.insert(out.end(), frame.payload.begin(), frame.payload.end());
    return out;
}

std::vector<std::uint8_t> encodeAnswer(std::int64_t result) {
    std::vector<std::uint8_t> out;
    put(out, result);
    return out;
}

std::int64_t decodeAnswer(const std::uint8_t* bytes) { return get<std::int64_t>(bytes); }

void FrameReader::feed(const std::uint8_t* bytes, std::size_t size) {
    if (m_broken)
        return;
    if (m_start > 0 && m_start == m_buffer.size()) {
        m_buffer.clear();
        m_start = 0;
    }
    m_buffer.insert(m_buffer.end(), bytes, bytes + size);
}

bool FrameReader::partial() const {
    const std::size_t available = m_buffer.size() - m_start;
    if (m_broken || available == 0)
        return false;
    return available < kFrameHeaderSize ||
           available < kFrameHeaderSize + get<std::uint32_t>(m_buffer.data() + m_start + 28);
}

bool FrameReader::next(MessageFrame& frame) {
    if (m_broken)
        return false;
    const std::size_t available = m_buffer.size() - m_start;
    if (available < kFrameHeaderSize)
        return false;
    const std::uint8_t* head = m_buffer.data() + m_start;
    const auto flags = get<std::uint32_t>(head + 8);
    const auto size = get<std::uint32_t>(head + 28);
    if (get<std::uint32_t>(head) != kFrameMagic || flags > 1) {
        m_broken = true;
        m_error = "not a message frame";
        return false;
    }
    if (size > m_maxPayload) {
        m_broken = true;
        m_error = "a message of " + std::to_string(size) + " bytes, more than " + std::to_string(m_maxPayload);
        return false;
    }
    if (available < kFrameHeaderSize + size)
        return false;
    frame.message = get<std::uint32_t>(head + 4);
    frame.waitsForAnswer = flags == 1;
    frame.wParam = get<std::int64_t>(head + 12);
    frame.lParam = get<std::int64_t>(head + 20);
    frame.payload.assign(head + kFrameHeaderSize, head + kFrameHeaderSize + size);
    m_start += kFrameHeaderSize + size;
    if (m_start == m_buffer.size()) {
        m_buffer.clear();
        m_start = 0;
    }
    return true;
}

} // namespace preview_link
