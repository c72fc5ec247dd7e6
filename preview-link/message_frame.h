#pragma once
// Window messages carried over a local socket: each frame holds the message number, its
// two parameters, whether the sender waits for the answer, and for the data copy its bytes.
// A frame that waits is answered by an 8-byte result.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace preview_link {

struct MessageFrame {
    std::uint32_t message = 0;
    bool waitsForAnswer = false; // sent (true) or posted (false)
    std::int64_t wParam = 0;
    std::int64_t lParam = 0;
    std::vector<std::uint8_t> payload;
};

// A frame as it lies in the reader's buffer: the payload is valid until the reader is
// given more bytes.
struct FrameView {
    std::uint32_t message = 0;
    bool waitsForAnswer = false;
    std::int64_t wParam = 0;
    std::int64_t lParam = 0;
    std::span<const std::uint8_t> payload;
};

// magic, message, flags, wParam, lParam, payload size
inline constexpr std::size_t kFrameHeaderSize = 4 + 4 + 4 + 8 + 8 + 4;
inline constexpr std::size_t kAnswerSize = 8;
inline constexpr std::uint32_t kFrameMagic = 0x4B565046; // "FPVK" little-endian

// A frame that owns its payload, seen as one that is sent from wherever its bytes lie.
inline FrameView viewOf(const MessageFrame& frame) {
    return {frame.message, frame.waitsForAnswer, frame.wParam, frame.lParam, frame.payload};
}

// The header alone, so that it and the payload can go out in one gathered write.
std::array<std::uint8_t, kFrameHeaderSize> encodeHeader(const FrameView& frame);
std::vector<std::uint8_t> encodeFrame(const MessageFrame& frame);
std::vector<std::uint8_t> encodeAnswer(std::int64_t result);
std::int64_t decodeAnswer(const std::uint8_t* bytes);

// Collects bytes as they arrive and hands out whole frames. A header that is not ours or a
// payload above `maxPayload` marks the stream broken: the connection is to be dropped.
// Bytes are either fed (copied in) or read straight into `space()` and then `commit`ted.
class FrameReader {
public:
    explicit FrameReader(std::size_t maxPayload) : m_maxPayload(maxPayload) {}
    void feed(const std::uint8_t* bytes, std::size_t size);
    // Room for the next read: at least the rest of the frame begun, when its header is in.
    std::span<std::uint8_t> space();
    void commit(std::size_t size);
    bool next(MessageFrame& frame);
    // The next whole frame in place; its payload stays valid until space() or feed().
    bool next(FrameView& frame);
    bool broken() const { return m_broken; }
    // Part of a frame is held, the rest still to come.
    bool partial() const;
    const std::string& error() const { return m_error; }

private:
    std::size_t available() const { return m_end - m_start; }
    // The size of the whole frame that begins at m_start, 0 when its header is incomplete.
    std::size_t frameSize() const;
    // Breaks the stream when the header at hand is not ours or announces too much.
    void checkHeader();

    std::size_t m_maxPayload;
    std::vector<std::uint8_t> m_buffer; // bytes from m_start to m_end are unread
    std::size_t m_start = 0;
    std::size_t m_end = 0;
    bool m_broken = false;
    std::string m_error;
};

} // namespace preview_link
