#include "preview-link/ui/link_endpoint.h"

#include <QFileInfo>
#include <QLocalSocket>

#include "preview-link/link_socket.h"
#include "preview-link/preview_record.h"

namespace preview_link::ui {
namespace {

// The data copy with a description carried whole is the largest frame there is.
constexpr std::size_t kMaxPayload = kRecordSize + kMaxDescriptionTail;

struct Connection : QObject {
    FrameReader reader{kMaxPayload};
};

} // namespace

QString endpointPath(const QString& name, QString* error) {
    std::filesystem::path folder;
    if (std::string failed = linkFolder(folder); !failed.empty()) {
        if (error)
            *error = QString::fromStdString(failed);
        return {};
    }
    return QString::fromStdString((folder / name.toStdString()).string());
}

LinkServer::LinkServer(Handler handler, QObject* parent) : QObject(parent), m_handler(std::move(handler)) {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &LinkServer::accept);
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
    if (m_server.listen(path))
        return {};
    return QString("cannot listen at \"%1\": %2").arg(path, m_server.errorString());
}

void LinkServer::close() {
    if (m_server.isListening())
        m_server.close();
}

void LinkServer::accept() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        if (!peerIsSameUser(int(socket->socketDescriptor()))) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto* state = new Connection;
        state->setParent(socket);
        state->setObjectName("frames");
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void LinkServer::readFrom(QLocalSocket* socket) {
    QPointer<QLocalSocket> alive(socket);
    auto* state = socket->findChild<Connection*>("frames", Qt::FindDirectChildrenOnly);
    if (!state)
        return;
    auto take = [&] {
        const QByteArray bytes = socket->readAll();
        state->reader.feed(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    };
    take();
    // The rest of a frame that is being written follows at once: taken here rather than
    // through another turn of the event loop for each piece.
    for (int piece = 0; piece < 64 && state->reader.partial() && !state->reader.broken(); ++piece) {
        if (!socket->waitForReadyRead(50))
            break;
        take();
    }
    MessageFrame frame;
    while (alive && state->reader.next(frame)) {
        const std::int64_t result = m_handler ? m_handler(frame) : 0;
        // The handler may close the program's window and so this server.
        if (alive && frame.waitsForAnswer && alive->state() == QLocalSocket::ConnectedState) {
            const auto answer = encodeAnswer(result);
            alive->write(reinterpret_cast<const char*>(answer.data()), qint64(answer.size()));
            alive->flush();
        }
    }
    if (alive && state->reader.broken())
        alive->abort();
}

LinkClient::LinkClient() = default;
LinkClient::~LinkClient() = default;

void LinkClient::disconnect() {
    if (m_socket)
        m_socket->abort();
    m_socket.reset();
    m_name.clear();
}

bool LinkClient::exists(const QString& name) {
    const QString path = endpointPath(name);
    if (path.isEmpty())
        return false;
    QLocalSocket probe;
    probe.connectToServer(path);
    return probe.waitForConnected(1000);
}

QLocalSocket* LinkClient::connectTo(const QString& name) {
    if (m_socket && m_name == name && m_socket->state() == QLocalSocket::ConnectedState)
        return m_socket.get();
    disconnect();
    const QString path = endpointPath(name);
    if (path.isEmpty())
        return nullptr;
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(path);
    if (!socket->waitForConnected(1000) || !peerIsSameUser(int(socket->socketDescriptor())))
        return nullptr;
    m_socket = std::move(socket);
    m_name = name;
    return m_socket.get();
}

bool LinkClient::write(QLocalSocket* socket, const MessageFrame& frame) {
    const auto bytes = encodeFrame(frame);
    if (socket->write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size()))
        return false;
    while (socket->bytesToWrite() > 0)
        if (!socket->waitForBytesWritten(3000))
            return false;
    return true;
}

std::optional<std::int64_t> LinkClient::send(const QString& name, MessageFrame frame, int timeoutMs) {
    frame.waitsForAnswer = true;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A kept connection may have been dropped by the other end: try once afresh.
        const bool kept = m_socket && m_name == name;
        QLocalSocket* socket = connectTo(name);
        if (!socket)
            return std::nullopt;
        if (write(socket, frame)) {
            while (socket->bytesAvailable() < qint64(kAnswerSize))
                if (!socket->waitForReadyRead(timeoutMs))
                    break;
            if (socket->bytesAvailable() >= qint64(kAnswerSize)) {
                const QByteArray answer = socket->read(qint64(kAnswerSize));
                return decodeAnswer(reinterpret_cast<const std::uint8_t*>(answer.constData()));
            }
        }
        disconnect();
        if (!kept)
            break;
    }
    return std::nullopt;
}

bool LinkClient::post(const QString& name, MessageFrame frame) {
    frame.waitsForAnswer = false;
    QLocalSocket* socket = connectTo(name);
    if (socket && write(socket, frame))
        return true;
    disconnect();
    socket = connectTo(name);
    return socket && write(socket, frame);
}

} // namespace preview_link::ui
