#pragma once
// The two ends of the preview link over local sockets: a server that answers the frames it
// is given (the window procedure of one side), and a client that sends or posts frames to
// a named server and, for sent frames, waits for the answer as a sent window message does.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "preview-link/frame_socket.h"
#include "preview-link/message_frame.h"

class QLocalServer;

namespace preview_link::ui {

// A peer that leaves a frame unfinished this long is dropped: it may be stalled or hostile,
// and the rest of a frame that is being written follows within moments.
inline constexpr int kUnfinishedFrameLimitMs = 1000;

// The full path of an endpoint in the link's private folder; empty with `error` set when
// that folder cannot be used.
QString endpointPath(const QString& name, QString* error = nullptr);

// Reads each connection as its bytes come, from the event loop: no wait for the rest of a
// frame ever holds the thread.
class LinkServer : public QObject {
    Q_OBJECT
public:
    // The frame's payload is valid during the call only.
    using Handler = std::function<std::int64_t(const FrameView&)>;

    explicit LinkServer(Handler handler, QObject* parent = nullptr);
    ~LinkServer() override;

    // Listens as `name`; a socket left by a crashed process is removed once connecting to it
    // has failed, a live one is left alone. Returns an error text, empty on success.
    QString listen(const QString& name);
    bool isListening() const;
    void close();
    // The connections open now (tests: a stalled peer is dropped).
    int connections() const;

private:
    class Listener;
    class Connection;
    void adopt(int fd);
    void readFrom(Connection* connection);

    Handler m_handler;
    Listener* m_server;
};

class LinkClient {
public:
    // Sends a frame and waits at most `timeoutMs` for the answer; nothing when there is no
    // such endpoint, it is not the same user's or it did not answer.
    // The payload is written from where it lies.
    std::optional<std::int64_t> send(const QString& name, FrameView frame, int timeoutMs = 3000);
    // Posts a frame: written out, no answer awaited. False when it could not be delivered.
    bool post(const QString& name, FrameView frame);
    // Whether an endpoint is listening now.
    static bool exists(const QString& name);
    void disconnect();

private:
    FrameSocket* connectTo(const QString& name);

    FrameSocket m_socket;
    QString m_name;
};

} // namespace preview_link::ui
