/*
 * Gives the editor and the preview their halves of the link: each owns a LinkServer whose handler
 * is its handle method, and a LinkClient for outgoing frames. The editor accepts only
 * registrations and reaches the preview's endpoint, named from its handle, with pings, close
 * requests and records. The preview answers pings, queues close requests, and keeps only the
 * newest valid record, applying it later from its event loop.
 */
#include "preview-link/ui/link_ends.h"

#include <QMetaObject>

#include "preview-link/link_socket.h"

namespace preview_link::ui {

// ---------------------------------------------------------------------------- editor

EditorEnd::EditorEnd(QObject* parent)
    : QObject(parent), m_server([this](const FrameView& frame) { return handle(frame); }) {}

QString EditorEnd::listen() {
    if (m_server.isListening())
        return {};
    return m_server.listen(kEditorEndpoint);
}

std::int64_t EditorEnd::handle(const FrameView& frame) {
    // Anything else, or a zero handle, is answered 0 and not recorded, so the preview tries again.
    if (frame.message != kPreviewMessage || frame.wParam != kCommandRegister || frame.lParam == 0)
        return 0;
    emit registered(frame.lParam);
    return 1;
}

const QString& EditorEnd::endpoint(std::int64_t handle) {
    // Made once per preview rather than for every frame.
    if (m_endpoint.isEmpty() || handle != m_endpointHandle) {
        // The cached path is rebuilt only when another handle is asked for.
        m_endpoint = QString::fromStdString(previewEndpoint(handle));
        m_endpointHandle = handle;
    }
    return m_endpoint;
}

bool EditorEnd::ping(std::int64_t handle) {
    const auto answer = m_client.send(endpoint(handle), {kPreviewMessage, true, kCommandPing, 0, {}});
    return answer && *answer == 1;
}

void EditorEnd::requestClose(std::int64_t handle, bool posted) {
    // The flag is set again by the client anyway: send waits for an answer, post never does.
    const FrameView frame{kPreviewMessage, !posted, kCommandClose, 0, {}};
    if (posted)
        m_client.post(endpoint(handle), frame);
    else
        m_client.send(endpoint(handle), frame);
}

bool EditorEnd::sendRecord(std::int64_t handle, std::span<const std::uint8_t> bytes) {
    const auto answer = m_client.send(endpoint(handle), {kCopyDataMessage, true, kCopyDataRecord, 0, bytes});
    return answer && *answer == 1;
}

// ---------------------------------------------------------------------------- preview

PreviewEnd::PreviewEnd(std::int64_t handle, QObject* parent)
    : QObject(parent), m_handle(handle), m_server([this](const FrameView& frame) { return this->handle(frame); }) {}

QString PreviewEnd::listen() { return m_server.listen(QString::fromStdString(previewEndpoint(m_handle))); }

bool PreviewEnd::registerWithEditor() {
    // Each pass checks the editor's endpoint first, so the loop ends early once no editor listens.
    for (int attempt = 0; attempt < 101; ++attempt) {
        if (!LinkClient::exists(kEditorEndpoint))
            return false;
        const auto answer = m_client.send(kEditorEndpoint, {kPreviewMessage, true, kCommandRegister, m_handle, {}});
        if (answer && *answer == 1)
            return true;
    }
    return false;
}

std::int64_t PreviewEnd::handle(const FrameView& frame) {
    if (frame.message == kPreviewMessage) {
        if (frame.wParam == kCommandPing)
            return 1;
        if (frame.wParam == kCommandClose)
            // Closed after the answer has gone, never inside the sender's call.
            QMetaObject::invokeMethod(this, &PreviewEnd::closeRequested, Qt::QueuedConnection);
        return 0;
    }
    if (frame.message != kCopyDataMessage || frame.wParam != kCopyDataRecord)
        return 0;
    auto record = unpackRecord(frame.payload);
    if (!record) {
        ++m_refused;
        return 0;
    }
    ++m_taken;
    // A record already waiting means an apply is already queued; the newer record replaces it.
    const bool posted = m_buffer.has_value();
    m_buffer = std::move(record);
    // One posted apply takes whatever record is latest by then.
    if (!posted)
        QMetaObject::invokeMethod(this, &PreviewEnd::applyPosted, Qt::QueuedConnection);
    return 1;
}

void PreviewEnd::applyPosted() {
    if (!m_buffer)
        return;
    // Taken out before the signal, so a record arriving during its handlers queues a fresh apply.
    const TkvSkinEditorData data = std::move(*m_buffer);
    m_buffer.reset();
    emit recordArrived(data);
}

} // namespace preview_link::ui
