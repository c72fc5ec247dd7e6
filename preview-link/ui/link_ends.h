#pragma once
// What each program does on the preview link. The editor listens as "Vorins Editor",
// records the preview that registers (command 2) and sends it pings (command 4), records
// and the close request (command 1). The preview listens under its handle, registers with
// the editor and takes the records, applying the latest one later from its own event loop.

#include <QObject>
#include <QString>
#include <optional>

#include "preview-link/preview_record.h"
#include "preview-link/ui/link_endpoint.h"

namespace preview_link::ui {

class EditorEnd : public QObject {
    Q_OBJECT
public:
    explicit EditorEnd(QObject* parent = nullptr);

    // Listens once; later calls return at once. Returns an error text, empty on success.
    QString listen();
    bool isListening() const { return m_server.isListening(); }

    // Command 4: true when the preview answered 1.
    bool ping(std::int64_t handle);
    // Command 1, sent (waiting for the answer) or posted.
    void requestClose(std::int64_t handle, bool posted);
    // The data copy of packed record bytes, sent from where they lie; true when the preview
    // answered 1.
    bool sendRecord(std::int64_t handle, std::span<const std::uint8_t> bytes);

signals:
    // A preview registered with this handle (command 2 with a non-zero handle).
    void registered(qint64 handle);

private:
    std::int64_t handle(const FrameView& frame);
    const QString& endpoint(std::int64_t handle);

    LinkServer m_server;
    LinkClient m_client;
    std::int64_t m_endpointHandle = 0; // the preview m_endpoint names
    QString m_endpoint;
};

class PreviewEnd : public QObject {
    Q_OBJECT
public:
    // `handle` names this preview's endpoint; the process id serves.
    explicit PreviewEnd(std::int64_t handle, QObject* parent = nullptr);

    QString listen();
    std::int64_t handle() const { return m_handle; }
    // Registers with the editor: at most 101 tries, stopping when no editor listens or it
    // answered 1. Returns whether it was recorded.
    bool registerWithEditor();

    int recordsTaken() const { return m_taken; }
    int recordsRefused() const { return m_refused; }

signals:
    // Command 1: the registered window is to close.
    void closeRequested();
    // The latest record, delivered from the event loop after the sender's call returned.
    void recordArrived(const preview_link::TkvSkinEditorData& data);

private:
    std::int64_t handle(const FrameView& frame);
    void applyPosted();

    std::int64_t m_handle;
    LinkServer m_server;
    LinkClient m_client;
    std::optional<TkvSkinEditorData> m_buffer; // the latest record not yet applied
    int m_taken = 0;
    int m_refused = 0;
};

} // namespace preview_link::ui
