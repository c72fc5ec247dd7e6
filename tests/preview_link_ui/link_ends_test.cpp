/*
 * Runs the editor and preview ends of the link against each other over local sockets placed in a
 * temporary XDG_RUNTIME_DIR. The fixture hosts PreviewEnd on a second thread through a context
 * object, creating and deleting it there with blocking queued calls. Its recordArrived and
 * closeRequested signals are collected under a mutex and in atomics, for the main thread to wait
 * on. The tests cover registration, pings, records, a refused record and a close request, the
 * replacement of a stale socket file, and a preview that drops a peer stalling mid-frame while it
 * keeps answering others.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

#include "preview-link/frame_socket.h"
#include "preview-link/link_socket.h"
#include "preview-link/ui/link_ends.h"

using namespace preview_link;
using namespace preview_link::ui;

namespace {

// The preview runs on a thread of its own, as it runs in a process of its own: the editor's
// sent messages block until it answers.
struct LinkTest : ::testing::Test {
    QTemporaryDir runtime;
    // Saved before the fixture changes it, and put back in TearDown so later tests see the
    // environment as it was.
    QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    QThread thread;
    QObject* context = nullptr;
    PreviewEnd* preview = nullptr;
    std::mutex lock;
    std::vector<TkvSkinEditorData> arrived;
    std::atomic<int> closes{0};

    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        // Owner-only access, as the XDG base directory specification requires of a runtime
        // directory.
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        context = new QObject;
        context->moveToThread(&thread);
        thread.start();
    }
    void TearDown() override {
        // The preview and its context are deleted on the thread that owns them, before that thread
        // stops.
        QMetaObject::invokeMethod(context, [this] { delete preview; delete context; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }
    void startPreview(std::int64_t handle) {
        QMetaObject::invokeMethod(
            context,
            [this, handle] {
                preview = new PreviewEnd(handle);
                // An ASSERT here returns only from the lambda; the blocking call still comes back
                // to the test.
                ASSERT_EQ(preview->listen(), "");
                // The receiver is preview itself, so the slot runs on the preview thread and needs
                // the lock to hand records to the main thread.
                QObject::connect(preview, &PreviewEnd::recordArrived, preview, [this](const TkvSkinEditorData& d) {
                    std::lock_guard guard(lock);
                    arrived.push_back(d);
                });
                QObject::connect(preview, &PreviewEnd::closeRequested, preview, [this] { ++closes; });
            },
            Qt::BlockingQueuedConnection);
    }
};

std::vector<std::uint8_t> packed(const TkvSkinEditorData& data) {
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(packRecord(data, bytes), "");
    return bytes;
}

} // namespace

TEST_F(LinkTest, APreviewRegistersAnswersPingsTakesRecordsAndCloses) {
    EditorEnd editor;
    ASSERT_EQ(editor.listen(), "");
    QSignalSpy registered(&editor, &EditorEnd::registered);
    startPreview(4242);
    std::atomic<int> recorded{-1};
    // Not blocking: registration talks to the editor on the main thread, whose event loop qWaitFor
    // keeps running.
    QMetaObject::invokeMethod(context, [&] { recorded = preview->registerWithEditor() ? 1 : 0; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorded.load() == 1; }));
    ASSERT_EQ(registered.count(), 1);
    EXPECT_EQ(registered.at(0).at(0).toLongLong(), 4242);

    EXPECT_TRUE(editor.ping(4242));
    const TkvSkinEditorData first{"One", "", "/skins/", "[FORM]\r\n\r\n"};
    // The 50000-byte description travels in the tail after the record.
    const TkvSkinEditorData latest{"Two", "", "/skins/", std::string(50000, 'x')};
    EXPECT_TRUE(editor.sendRecord(4242, packed(first)));
    EXPECT_TRUE(editor.sendRecord(4242, packed(latest)));
    auto hostile = packed(first);
    hostile[0] = 0x4A;
    EXPECT_FALSE(editor.sendRecord(4242, hostile)) << "a record that is not ours is answered 0";
    ASSERT_TRUE(QTest::qWaitFor([&] {
        std::lock_guard guard(lock);
        // Records may be emitted after sendRecord has returned, so the test waits for the latest
        // one to show up.
        return !arrived.empty() && arrived.back() == latest;
    }));
    {
        std::lock_guard guard(lock);
        // Either both records or only the latest may arrive; when both do, the first comes first.
        EXPECT_LE(arrived.size(), 2u);
        EXPECT_EQ(arrived.front().Name1, arrived.size() == 2 ? "One" : "Two");
    }
    // Only the record with the changed first byte was refused.
    EXPECT_EQ(preview->recordsRefused(), 1);

    editor.requestClose(4242, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closes.load() == 1; }));
}

TEST_F(LinkTest, WithoutAPartnerNothingIsAnsweredAndNoOneRegisters) {
    EditorEnd editor;
    // No preview listens yet, so there is nothing to connect to.
    EXPECT_FALSE(editor.ping(77)) << "no preview of that handle";
    startPreview(77);
    bool recorded = true;
    QMetaObject::invokeMethod(context, [&] { recorded = preview->registerWithEditor(); }, Qt::BlockingQueuedConnection);
    EXPECT_FALSE(recorded) << "no editor listens";
}

TEST_F(LinkTest, AStaleSocketIsReplacedAndALiveOneLeftAlone) {
    // The editor's socket path inside the temporary runtime directory.
    const QString path = endpointPath(kEditorEndpoint);
    ASSERT_FALSE(path.isEmpty());
    // A socket file whose process is gone: bound, never listened on, closed.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray local = path.toLocal8Bit();
    // The copy includes the closing zero of the path.
    std::memcpy(address.sun_path, local.constData(), std::size_t(local.size()) + 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);

    EditorEnd editor;
    // Listening succeeds over the file left by the bound and closed socket.
    EXPECT_EQ(editor.listen(), "");
    EditorEnd second;
    // The same path, now with a live listener on it.
    const QString refused = second.listen();
    EXPECT_NE(refused.indexOf("already served"), -1) << refused.toStdString();
    EXPECT_TRUE(editor.isListening());
}

TEST_F(LinkTest, APeerStallingMidFrameHoldsNothingAndIsDroppedWhileAPausingOneIsServed) {
    startPreview(5150);
    const std::string path = endpointPath(QString::fromStdString(previewEndpoint(5150))).toStdString();
    const TkvSkinEditorData record{"Slow", "", "/skins/", "[FORM]\r\n"};
    // A complete copy-data frame carrying a packed record, later written in two halves.
    const auto frame = encodeFrame({kCopyDataMessage, true, kCopyDataRecord, 0, packed(record)});
    const std::size_t half = frame.size() / 2;
    auto writeRaw = [](FrameSocket& socket, const std::uint8_t* bytes, std::size_t size) {
        // With MSG_NOSIGNAL, a write to a closed peer fails instead of raising SIGPIPE, which the
        // last check relies on.
        return ::send(socket.fd(), bytes, size, MSG_NOSIGNAL) == ssize_t(size);
    };

    // A pause well within the limit: the frame is completed and answered.
    FrameSocket pausing;
    ASSERT_EQ(pausing.connect(path, 1000), "");
    ASSERT_TRUE(writeRaw(pausing, frame.data(), half));
    QThread::msleep(200);
    ASSERT_TRUE(writeRaw(pausing, frame.data() + half, frame.size() - half));
    // 1 is the answer for an accepted record; a refused one is answered 0.
    EXPECT_EQ(pausing.readAnswer(3000), 1);

    FrameSocket stalled;
    ASSERT_EQ(stalled.connect(path, 1000), "");
    ASSERT_TRUE(writeRaw(stalled, frame.data(), half));
    QThread::msleep(100); // the preview has taken the half by now
    LinkClient other;
    // The timeout is half the unfinished-frame limit, so the answer must come while the stalled
    // half frame is still pending.
    const auto ping = other.send(QString::fromStdString(previewEndpoint(5150)), {kPreviewMessage, true, kCommandPing, 0, {}},
                                 kUnfinishedFrameLimitMs / 2);
    EXPECT_EQ(ping, 1) << "another peer is answered while the half frame is held";

    pollfd hangup{stalled.fd(), POLLIN, 0};
    // Waits up to five times the limit for the preview to close the stalled connection.
    ASSERT_EQ(::poll(&hangup, 1, 5 * kUnfinishedFrameLimitMs), 1);
    std::uint8_t byte = 0;
    // recv returning 0 means the peer closed the connection without sending anything.
    EXPECT_EQ(::recv(stalled.fd(), &byte, 1, MSG_DONTWAIT), 0) << "the stalled peer was dropped, unanswered";
    // Either the write fails or no answer comes within 500 ms.
    EXPECT_FALSE(writeRaw(stalled, frame.data() + half, frame.size() - half) && stalled.readAnswer(500))
        << "its late rest is not taken";
    EXPECT_EQ(other.send(QString::fromStdString(previewEndpoint(5150)), {kPreviewMessage, true, kCommandPing, 0, {}}), 1);
}
