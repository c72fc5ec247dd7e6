/*
 * Wraps one connected Unix stream socket descriptor, which the object owns and closes when it is
 * destroyed or move-assigned over. The sending side calls connect, then writeFrame for each frame,
 * and readAnswer after a frame that waits. The receiving side takes an accepted descriptor, calls
 * readInto until it gets Drained, and calls writeAnswer for each waiting frame its reader hands
 * out. Receiving and answering never block; connect and readAnswer block only as long as the
 * socket timeouts set through setTimeout allow. The last applied timeouts are cached, so a
 * repeated call with the same value skips the system call.
 */
#include "preview-link/frame_socket.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "preview-link/link_socket.h"

namespace preview_link {
namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until `deadline`, never negative. A deadline 250 ms ahead gives 250; a passed
// deadline, or less than one millisecond left, gives 0, which writeFrame reads as out of time.
int remainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

} // namespace

// The send buffer is enlarged on every descriptor, accepted or connected; if setsockopt fails, the
// system's size stays.
FrameSocket::FrameSocket(int fd) : m_fd(fd) {
    const int size = kSocketBufferSize;
    ::setsockopt(m_fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
}

// Closes the descriptor held before taking the other's. The cached timeouts come along, so
// setTimeout stays in step with the options already set on the moved descriptor.
FrameSocket& FrameSocket::operator=(FrameSocket&& other) noexcept {
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        m_sendTimeout = other.m_sendTimeout;
        m_receiveTimeout = other.m_receiveTimeout;
        other.m_fd = -1;
    }
    return *this;
}

void FrameSocket::close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    // The cache is reset so that the next descriptor gets its timeouts set even when the same
    // values are asked for again.
    m_sendTimeout = m_receiveTimeout = -1;
}

void FrameSocket::setTimeout(int option, int timeoutMs, int& current) {
    if (timeoutMs == current)
        return;
    // Zero would mean no limit at all: the shortest wait instead.
    const int ms = std::max(timeoutMs, 1);
    // Example: 1500 ms becomes 1 s and 500000 us. The cache changes only when setsockopt succeeds,
    // so a failed call is tried again next time.
    timeval tv{ms / 1000, (ms % 1000) * 1000};
    if (::setsockopt(m_fd, SOL_SOCKET, option, &tv, sizeof tv) == 0)
        current = timeoutMs;
}

std::string FrameSocket::connect(const std::string& path, int timeoutMs) {
    close();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating zero, so a path exactly as long as sun_path
    // is refused.
    if (path.size() >= sizeof address.sun_path)
        return "the socket path \"" + path + "\" is too long";
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::string("cannot make a socket: ") + std::strerror(errno);
    *this = FrameSocket(fd);
    // The timeout bounds a connection to a server whose queue is full.
    setTimeout(SO_SNDTIMEO, timeoutMs, m_sendTimeout);
    // connect is retried while a signal interrupts it; any other failure closes the new
    // descriptor.
    int result;
    do
        result = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        const std::string error = "cannot connect to \"" + path + "\": " + std::strerror(errno);
        close();
        return error;
    }
    // The connection is kept only when the server runs as this user; otherwise it is closed before
    // any frame is written.
    if (!peerIsSameUser(m_fd)) {
        close();
        return "\"" + path + "\" is served by another user";
    }
    return {};
}

bool FrameSocket::writeFrame(const FrameView& frame, int timeoutMs) {
    if (m_fd < 0)
        return false;
    auto header = encodeHeader(frame);
    iovec parts[2] = {{header.data(), header.size()},
                      {const_cast<std::uint8_t*>(frame.payload.data()), frame.payload.size()}};
    msghdr message{};
    message.msg_iov = parts;
    // An empty payload leaves a single part, so sendmsg gets no zero-length entry.
    message.msg_iovlen = frame.payload.empty() ? 1 : 2;
    // One deadline bounds the whole frame, however many partial writes it takes, while each
    // sendmsg itself returns at once.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (message.msg_iovlen > 0) {
        const ssize_t n = ::sendmsg(m_fd, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                return false;
            pollfd wait{m_fd, POLLOUT, 0};
            const int left = remainingMs(deadline);
            // The write ends when time is up, when poll fails or times out, or when the socket
            // reports an error or hangup; part of the frame may already be out.
            if (left == 0 || ::poll(&wait, 1, left) <= 0 || (wait.revents & (POLLERR | POLLHUP)))
                return false;
            continue;
        }
        // Skip what went out; a large description can take several writes.
        std::size_t done = std::size_t(n);
        // Example: a 32-byte header and a 1000-byte payload with 500 bytes sent drop the header
        // part, leaving done at 468; the payload part then starts 468 bytes in, with 532 bytes
        // left.
        while (message.msg_iovlen > 0 && done >= message.msg_iov->iov_len) {
            done -= message.msg_iov->iov_len;
            ++message.msg_iov;
            --message.msg_iovlen;
        }
        if (message.msg_iovlen > 0) {
            message.msg_iov->iov_base = static_cast<std::uint8_t*>(message.msg_iov->iov_base) + done;
            message.msg_iov->iov_len -= done;
        }
    }
    return true;
}

std::optional<std::int64_t> FrameSocket::readAnswer(int timeoutMs) {
    if (m_fd < 0)
        return std::nullopt;
    // A blocking receive bounded by the socket's timeout: one call where the answer is
    // awaited, as a plain read would be.
    setTimeout(SO_RCVTIMEO, timeoutMs, m_receiveTimeout);
    // MSG_WAITALL asks for all remaining bytes in one call, but the loop still collects short
    // returns until kAnswerSize bytes are in.
    std::uint8_t bytes[kAnswerSize];
    std::size_t got = 0;
    while (got < kAnswerSize) {
        const ssize_t n = ::recv(m_fd, bytes + got, kAnswerSize - got, MSG_WAITALL);
        if (n > 0)
            got += std::size_t(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            return std::nullopt; // closed, timed out or failed
    }
    return decodeAnswer(bytes);
}

FrameSocket::Read FrameSocket::readInto(FrameReader& reader) {
    if (m_fd < 0)
        return Read::Closed;
    // The reader's free room, which grows to the rest of a frame once its header has arrived, so a
    // large frame can come in a few reads.
    const auto room = reader.space();
    ssize_t n;
    do
        n = ::recv(m_fd, room.data(), room.size(), MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    // A zero-byte read is the peer's orderly close. Any error other than "no data now" is treated
    // as closed too.
    if (n == 0)
        return Read::Closed;
    if (n < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK ? Read::Drained : Read::Closed;
    // commit checks a header these bytes complete, so the reader may be broken after this.
    // Example: 64 KiB of room with 1000 bytes read gives Drained.
    reader.commit(std::size_t(n));
    // Less than there was room for: the socket is empty, no need to ask it again.
    return std::size_t(n) < room.size() ? Read::Drained : Read::More;
}

bool FrameSocket::writeAnswer(std::int64_t result) {
    if (m_fd < 0)
        return false;
    const auto bytes = encodeAnswer(result);
    ssize_t n;
    do
        n = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    // A send that takes only part of the answer counts as failure, and it is not retried.
    return n == ssize_t(bytes.size());
}

} // namespace preview_link
