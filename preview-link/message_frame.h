#pragma once
// Window messages carried over a local socket: each frame holds the message number, its
// two parameters, whether the sender waits for the answer, and for the data copy its bytes.
// A frame that waits is answered by an 8-byte result.

#include <cstddef>
#include <cstdint>
#include <deque>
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

// magic, message, flags, wParam, lParam, payload size
inline constexpr std::size_t kFrameHeaderSize = 4 + 4 + 4 + 8 + 8 + 4;
inline constexpr std::size_t kAnswerSize = 8;
inline constexpr std::uint32_t kFrameMagic = 0x4B565046; // "FPVK" little-endian

std::vector<std::uint8_t> encodeFrame(const MessageFrame& frame);
std::vector<std::uint8_t> encodeAnswer(std::int64_t result);
std::int64_t decodeAnswer(const std::uint8_t* bytes);

// Collects bytes as they arrive and hands out whole frames. A header that is not ours or a
// payload above `maxPayload` marks the stream broken: the connection is to be dropped.
class FrameReader {
public:
    explicit FrameReader(std::size_t maxPayload) : m_maxPayload(maxPayload) {}
    void feed(const std::uint8_t* bytes, std::size_t size);
    bool next(MessageFrame& frame);
    bool broken() const { return m_broken; }
    // Part of a frame is held, the rest still to come.
    bool partial() const;
    const std::string& error() const { return m_error; }

private:
    std::size_t m_maxPayload;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_start = 0;
    bool m_broken = false;
    std::string m_error;
};

} // namespace preview_link
