#include "preview-link/ui/link_endpoint.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <unistd.h>

#include "preview-link/link_socket.h"
#include "preview-link/preview_record.h"

namespace preview_link::ui {
namespace {

// The data copy with a description carried whole is the largest frame there is.
constexpr std::size_t kMaxPayload = kRecordSize + kMaxDescriptionTail;
constexpr int kConnectTimeoutMs = 1000;

} // namespace

// Hands each accepted socket over as it is, without a QLocalSocket and its buffers.
class LinkServer::Listener : public QLocalServer {
public:
    explicit Listener(LinkServer* owner) : QLocalServer(owner), m_owner(owner) {}

protected:
    void incomingConnection(quintptr socketDescriptor) override { m_owner->adopt(int(socketDescriptor)); }

private:
    LinkServer* m_owner;
};

class LinkServer::Connection : public QObject {
public:
    Connection(int fd, QObject* parent)
        : QObject(parent), socket(fd), readable(fd, QSocketNotifier::Read, this) {
        unfinished.setSingleShot(true);
        unfinished.setInterval(kUnfinishedFrameLimitMs);
        unfinished.callOnTimeout(this, [this] {
            readable.setEnabled(false);
            deleteLater();
        });
    }

    FrameSocket socket;
    QSocketNotifier readable;
    QTimer unfinished; // runs while part of a frame is held
    FrameReader reader{kMaxPayload};
};

QString endpointPath(const QString& name, QString* error) {
    std::filesystem::path folder;
    if (std::string failed = linkFolder(folder); !failed.empty()) {
        if (error)
            *error = QString::fromStdString(failed);
        return {};
    }
    return QString::fromStdString((folder / name.toStdString()).string());
}

LinkServer::LinkServer(Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)), m_server(new Listener(this)) {
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
}

LinkServer::~LinkServer() { close(); }

QString LinkServer::listen(const QString& name) {
    QString error;
    const QString path = endpointPath(name, &error);
    if (path.isEmpty())
        return error;
    // Qt puts a socket with access options in place by renaming it over whatever is there:
    // a live server is looked for first, so that a second process never takes its name.
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(1000))
            return QString("\"%1\" is already served by another process").arg(path);
        // Connecting failed: a socket file left by a process that ended without removing it.
        QLocalServer::removeServer(path);
    }
    if (m_server->listen(path))
        return {};
    return QString("cannot listen at \"%1\": %2").arg(path, m_server->errorString());
}

bool LinkServer::isListening() const { return m_server->isListening(); }

void LinkServer::close() {
    if (m_server->isListening())
        m_server->close();
}

int LinkServer::connections() const { return int(findChildren<Connection*>(Qt::FindDirectChildrenOnly).size()); }

void LinkServer::adopt(int fd) {
    if (!peerIsSameUser(fd)) {
        ::close(fd);
        return;
    }
    auto* connection = new Connection(fd, this);
    connect(&connection->readable, &QSocketNotifier::activated, this, [this, connection] { readFrom(connection); });
    // Bytes written before the connection was taken are seen by the first notification.
}

void LinkServer::readFrom(Connection* connection) {
    QPointer<Connection> alive(connection);
    for (;;) {
        const FrameSocket::Read read = connection->socket.readInto(connection->reader);
        if (read == FrameSocket::Read::Closed || connection->reader.broken()) {
            // The peer left, or spoke what is not ours: nothing more is read from it.
            connection->readable.setEnabled(false);
            connection->deleteLater();
            return;
        }
        FrameView frame;
        while (connection->reader.next(frame)) {
            const std::int64_t result = m_handler ? m_handler(frame) : 0;
            // The handler may close the program's window and so this server.
            if (!alive)
                return;
            if (frame.waitsForAnswer && !connection->socket.writeAnswer(result)) {
                connection->readable.setEnabled(false);
                connection->deleteLater();
                return;
            }
        }
        if (read == FrameSocket::Read::Drained)
            break;
    }
    // The rest of a frame begun is awaited from the event loop, for a bounded time.
    if (!connection->reader.partial())
        connection->unfinished.stop();
    else if (!connection->unfinished.isActive())
        connection->unfinished.start();
}

void LinkClient::disconnect() {
    m_socket.close();
    m_name.clear();
}

bool LinkClient::exists(const QString& name) {
    const QString path = endpointPath(name);
    if (path.isEmpty())
        return false;
    FrameSocket probe;
    return probe.connect(path.toStdString(), kConnectTimeoutMs).empty();
}

FrameSocket* LinkClient::connectTo(const QString& name) {
    if (m_socket.isOpen() && m_name == name)
        return &m_socket;
    disconnect();
    const QString path = endpointPath(name);
    if (path.isEmpty() || !m_socket.connect(path.toStdString(), kConnectTimeoutMs).empty())
        return nullptr;
    m_name = name;
    return &m_socket;
}

std::optional<std::int64_t> LinkClient::send(const QString& name, FrameView frame, int timeoutMs) {
    frame.waitsForAnswer = true;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A kept connection may have been dropped by the other end: try once afresh.
        const bool kept = m_socket.isOpen() && m_name == name;
        FrameSocket* socket = connectTo(name);
        if (!socket)
            return std::nullopt;
        if (socket->writeFrame(frame, timeoutMs)) {
            if (const auto answer = socket->readAnswer(timeoutMs))
                return answer;
            // No answer in time: a late one must not be taken for the next frame's.
            disconnect();
            return std::nullopt;
        }
        disconnect();
        if (!kept)
            break;
    }
    return std::nullopt;
}

bool LinkClient::post(const QString& name, FrameView frame) {
    frame.waitsForAnswer = false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool kept = m_socket.isOpen() && m_name == name;
        FrameSocket* socket = connectTo(name);
        if (socket && socket->writeFrame(frame, 3000))
            return true;
        disconnect();
        if (!kept)
            break;
    }
    return false;
}

} // namespace preview_link::ui
