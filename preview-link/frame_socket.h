#pragma once
// A link connection as a plain Unix stream socket. The sender writes a frame's header and
// payload in one gathered write and blocks, within a timeout, for the answer, as a sent
// window message does; the receiver reads straight into its frame reader without waiting.
// No copies beyond the kernel's.

#include <cstdint>
#include <optional>
#include <string>

#include "preview-link/message_frame.h"

namespace preview_link {

// Room for the largest record and its header in the socket, so that it goes in one write
// and wakes the reader once.
inline constexpr int kSocketBufferSize = 256 * 1024;

class FrameSocket {
public:
    FrameSocket() = default;
    // Takes an accepted connection's descriptor.
    explicit FrameSocket(int fd);
    FrameSocket(FrameSocket&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    FrameSocket& operator=(FrameSocket&& other) noexcept;
    FrameSocket(const FrameSocket&) = delete;
    FrameSocket& operator=(const FrameSocket&) = delete;
    ~FrameSocket() { close(); }

    // Connects to the endpoint at `path`, waiting at most `timeoutMs`, when its process runs
    // as this user. Returns an error text naming the path, empty on success.
    std::string connect(const std::string& path, int timeoutMs);
    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    void close();

    // Writes the whole frame, waiting at most `timeoutMs` for room. False when the peer is
    // gone or did not take it in time (the stream is then unusable).
    // The payload goes out from where it lies, uncopied.
    bool writeFrame(const FrameView& frame, int timeoutMs);
    // The answer to a sent frame, nothing when none came within `timeoutMs`.
    std::optional<std::int64_t> readAnswer(int timeoutMs);

    // The receiving side, never waiting. Reads what has arrived into `reader`; Closed when
    // the peer has gone, Drained when the socket holds nothing more for now.
    enum class Read { More, Drained, Closed };
    Read readInto(FrameReader& reader);
    // The answer to a frame just read; false when it could not be written at once.
    bool writeAnswer(std::int64_t result);

private:
    void setTimeout(int option, int timeoutMs, int& current);

    int m_fd = -1;
    int m_sendTimeout = -1;
    int m_receiveTimeout = -1;
};

} // namespace preview_link
