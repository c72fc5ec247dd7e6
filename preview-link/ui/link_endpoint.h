#pragma once
// The two ends of the preview link over local sockets: a server that answers the frames it
// is given (the window procedure of one side), and a client that sends or posts frames to
// a named server and, for sent frames, waits for the answer as a sent window message does.

#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "preview-link/message_frame.h"

class QLocalSocket;

namespace preview_link::ui {

// The full path of an endpoint in the link's private folder; empty with `error` set when
// that folder cannot be used.
QString endpointPath(const QString& name, QString* error = nullptr);

class LinkServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<std::int64_t(const MessageFrame&)>;

    explicit LinkServer(Handler handler, QObject* parent = nullptr);
    ~LinkServer() override;

    // Listens as `name`; a socket left by a crashed process is removed once connecting to it
    // has failed, a live one is left alone. Returns an error text, empty on success.
    QString listen(const QString& name);
    bool isListening() const { return m_server.isListening(); }
    void close();

private:
    void accept();
    void readFrom(QLocalSocket* socket);

    Handler m_handler;
    QLocalServer m_server;
};

class LinkClient {
public:
    LinkClient();
    ~LinkClient();

    // Sends a frame and waits at most `timeoutMs` for the answer; nothing when there is no
    // such endpoint, it is not the same user's or it did not answer.
    std::optional<std::int64_t> send(const QString& name, MessageFrame frame, int timeoutMs = 3000);
    // Posts a frame: written out, no answer awaited. False when it could not be delivered.
    bool post(const QString& name, MessageFrame frame);
    // Whether an endpoint is listening now.
    static bool exists(const QString& name);
    void disconnect();

private:
    QLocalSocket* connectTo(const QString& name);
    bool write(QLocalSocket* socket, const MessageFrame& frame);

    std::unique_ptr<QLocalSocket> m_socket;
    QString m_name;
};

} // namespace preview_link::ui
