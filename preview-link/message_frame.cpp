/*
 * Encodes frames and answers as little-endian bytes, and splits a received byte stream back into
 * frames. The header is laid out at fixed byte offsets, 32 bytes in all: magic at 0, message at 4,
 * flags at 8, wParam at 12, lParam at 20 and payload size at 28. encodeHeader writes these offsets
 * and FrameReader reads the same ones. FrameReader keeps unread bytes in one buffer between
 * m_start and m_end; space and commit add bytes, next removes whole frames, and checkHeader
 * validates the header at the front once it is complete.
 */
#include "preview-link/message_frame.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace preview_link {
namespace {

// Read in one piece when nothing larger is known to come.
constexpr std::size_t kReadChunk = 64 * 1024;
// A buffer grown past this for a large frame is freed once all its bytes have been read.
constexpr std::size_t kLargestKeptBuffer = 1024 * 1024;

// Writes `value` least significant byte first, whatever the host order, and returns the position
// after it. A uint32 0x01020304 gives 04 03 02 01, and an int64 -1 gives eight 0xFF bytes.
template <typename T> std::uint8_t* put(std::uint8_t* out, T value) {
    using U = std::make_unsigned_t<T>;
    const auto bits = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        *out++ = static_cast<std::uint8_t>(bits >> (8 * i));
    return out;
}

// The inverse of put: bytes are read least significant first.
template <typename T> T get(const std::uint8_t* bytes) {
    using U = std::make_unsigned_t<T>;
    U bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bits = static_cast<U>(bits | (U{bytes[i]} << (8 * i)));
    return static_cast<T>(bits);
}

} // namespace

std::array<std::uint8_t, kFrameHeaderSize> encodeHeader(const FrameView& frame) {
    std::array<std::uint8_t, kFrameHeaderSize> out{};
    std::uint8_t* at = out.data();
    at = put(at, kFrameMagic);
    at = put(at, frame.message);
    at = put(at, std::uint32_t{frame.waitsForAnswer ? 1u : 0u});
    at = put(at, frame.wParam);
    at = put(at, frame.lParam);
    put(at, static_cast<std::uint32_t>(frame.payload.size()));
    return out;
}

std::vector<std::uint8_t> encodeFrame(const MessageFrame& frame) {
    const auto header = encodeHeader(viewOf(frame));
    std::vector<std::uint8_t> out(kFrameHeaderSize + frame.payload.size());
    std::memcpy(out.data(), header.data(), kFrameHeaderSize);
    if (!frame.payload.empty())
        std::memcpy(out.data() + kFrameHeaderSize, frame.payload.data(), frame.payload.size());
    return out;
}

std::vector<std::uint8_t> encodeAnswer(std::int64_t result) {
    std::vector<std::uint8_t> out(kAnswerSize);
    put(out.data(), result);
    return out;
}

std::int64_t decodeAnswer(const std::uint8_t* bytes) { return get<std::int64_t>(bytes); }

void FrameReader::feed(const std::uint8_t* bytes, std::size_t size) {
    // Copies in pieces as large as space() offers; once the stream is broken, the rest of the
    // bytes is dropped.
    while (size > 0 && !m_broken) {
        const auto room = space();
        const std::size_t n = std::min(size, room.size());
        std::memcpy(room.data(), bytes, n);
        commit(n);
        bytes += n;
        size -= n;
    }
}

std::span<std::uint8_t> FrameReader::space() {
    // With nothing unread, the buffer starts over at 0, which is why a FrameView's payload is no
    // longer valid after space().
    if (m_start == m_end) {
        m_start = m_end = 0;
        if (m_buffer.size() > kLargestKeptBuffer)
            std::vector<std::uint8_t>().swap(m_buffer); // a large description's room is not kept
    }
    std::size_t wanted = kReadChunk;
    // Example: a header announcing 200000 payload bytes makes a 200032-byte frame; with 50000
    // bytes available, 150032 bytes of room are asked for.
    if (const std::size_t whole = frameSize(); whole > available())
        wanted = std::max(wanted, whole - available());
    if (m_buffer.size() - m_end < wanted) {
        // Unread bytes move to the front before the buffer grows, so it grows only when moving
        // them does not give enough room.
        if (m_start > 0) {
            std::memmove(m_buffer.data(), m_buffer.data() + m_start, available());
            m_end -= m_start;
            m_start = 0;
        }
        if (m_buffer.size() - m_end < wanted)
            m_buffer.resize(m_end + wanted);
    }
    return {m_buffer.data() + m_end, m_buffer.size() - m_end};
}

void FrameReader::commit(std::size_t size) {
    // Clamped to the room that space() offered.
    m_end += std::min(size, m_buffer.size() - m_end);
    checkHeader();
}

void FrameReader::checkHeader() {
    if (m_broken || available() < kFrameHeaderSize)
        return;
    const std::uint8_t* head = m_buffer.data() + m_start;
    const auto size = get<std::uint32_t>(head + 28);
    // Flags other than 0 or 1 are refused along with a wrong magic; once the stream is broken,
    // later calls return early, so m_error keeps the first reason.
    if (get<std::uint32_t>(head) != kFrameMagic || get<std::uint32_t>(head + 8) > 1) {
        m_broken = true;
        m_error = "not a message frame";
    } else if (size > m_maxPayload) {
        m_broken = true;
        m_error = "a message of " + std::to_string(size) + " bytes, more than " + std::to_string(m_maxPayload);
    }
}

std::size_t FrameReader::frameSize() const {
    if (m_broken || available() < kFrameHeaderSize)
        return 0;
    // Also 0 on a broken stream, so next hands out no more frames after a break.
    return kFrameHeaderSize + get<std::uint32_t>(m_buffer.data() + m_start + 28);
}

bool FrameReader::partial() const {
    if (m_broken || available() == 0)
        return false;
    // True when unread bytes fall short of a whole header or a whole frame.
    return available() < kFrameHeaderSize || available() < frameSize();
}

bool FrameReader::next(FrameView& frame) {
    const std::size_t whole = frameSize();
    if (whole == 0 || available() < whole)
        return false;
    const std::uint8_t* head = m_buffer.data() + m_start;
    frame.message = get<std::uint32_t>(head + 4);
    frame.waitsForAnswer = get<std::uint32_t>(head + 8) == 1;
    frame.wParam = get<std::int64_t>(head + 12);
    frame.lParam = get<std::int64_t>(head + 20);
    frame.payload = {head + kFrameHeaderSize, whole - kFrameHeaderSize};
    m_start += whole;
    // Checks the following frame's header if it has already arrived, so a bad header breaks the
    // stream before the next call.
    checkHeader();
    return true;
}

bool FrameReader::next(MessageFrame& frame) {
    FrameView view;
    if (!next(view))
        return false;
    frame.message = view.message;
    frame.waitsForAnswer = view.waitsForAnswer;
    frame.wParam = view.wParam;
    frame.lParam = view.lParam;
    // The payload is copied, so this frame outlives further reads, unlike a FrameView.
    frame.payload.assign(view.payload.begin(), view.payload.end());
    return true;
}

} // namespace preview_link
