// The preview link: the editor's transmission of one change to a registered preview
// against a plain local socket round trip of the same 40773 bytes, and an edit carried to
// the repainted preview against the preview's own reload and repaint of the same text.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <utility>

#include "preview-link/preview_record.h"
#include "preview-link/ui/link_ends.h"
#include "quirrel/ui/gallery_window.h"
#include "skin-editor/core/ui/main_form.h"

namespace {

namespace fs = std::filesystem;
using skin_editor::ui::TMainForm;

constexpr std::int64_t kHandle = 31337;

fs::path workFolder() { return fs::temp_directory_path() / "preview_link_benchmark_work"; }

std::unique_ptr<TMainForm> openEditor() {
    const fs::path dir = workFolder() / "program";
    const fs::path skins = workFolder() / "Skins";
    fs::create_directories(dir);
    if (!fs::exists(skins / "Daylight")) {
        fs::create_directories(skins);
        fs::copy(fs::path(SOURCE_DIR) / "data/skins/Daylight", skins / "Daylight", fs::copy_options::recursive);
    }
    fs::copy_file(fs::path(SOURCE_DIR) / "data/Sections.ini", dir / "Sections.ini", fs::copy_options::overwrite_existing);
    std::ofstream(dir / "Tessarine.ini", std::ios::binary | std::ios::trunc)
        << "[Options]\nSkinsPath=" << skins.string() << "\nAutoSaveChanges=0\n[CurrentWork]\nSkinName=Daylight\n";
    skin_editor::ui::MainFormServices services;
    services.programDir = dir;
    services.catalogueFile = dir / "Sections.ini";
    services.settingsFile = dir / "Tessarine.ini";
    auto window = std::make_unique<TMainForm>(std::move(services));
    window->show();
    QApplication::processEvents();
    return window;
}

// The preview's link end on a thread of its own, as in its own process.
struct PreviewThread {
    QThread thread;
    QObject* context = new QObject;
    preview_link::ui::PreviewEnd* end = nullptr;

    PreviewThread() {
        context->moveToThread(&thread);
        thread.start();
        QMetaObject::invokeMethod(
            context,
            [this] {
                end = new preview_link::ui::PreviewEnd(kHandle);
                end->listen();
                QMetaObject::invokeMethod(end, [this] { end->registerWithEditor(); }, Qt::QueuedConnection);
            },
            Qt::BlockingQueuedConnection);
    }
    ~PreviewThread() {
        QMetaObject::invokeMethod(context, [this] { delete end; delete context; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
};

bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return done();
}

// False, and the run skipped, when the skin did not open or the preview did not register.
bool linked(benchmark::State& state, TMainForm& window) {
    if (window.document() && waitFor([&] { return window.PreviewWnd() == kHandle; }))
        return true;
    state.SkipWithError("the skin did not open or the preview did not register");
    return false;
}

// The skin's text with one value in two states, as two edits in a row leave it.
std::pair<std::string, std::string> editedTexts(TMainForm& window) {
    window.document()->setValue("BUTTON", "COLOR", "255");
    std::string first = window.document()->toText();
    window.document()->setValue("BUTTON", "COLOR", "65280");
    std::string second = window.document()->toText();
    window.SkinChanged(false);
    return {std::move(first), std::move(second)};
}

void BM_PlainSocketRoundTrip(benchmark::State& state) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) {
        state.SkipWithError("no socket pair");
        return;
    }
    std::thread echo([fd = fds[1]] {
        std::vector<char> record(preview_link::kRecordSize);
        for (;;) {
            std::size_t got = 0;
            while (got < record.size()) {
                const ssize_t n = ::read(fd, record.data() + got, record.size() - got);
                if (n <= 0)
                    return;
                got += std::size_t(n);
            }
            const std::int64_t answer = 1;
            if (::write(fd, &answer, sizeof answer) != sizeof answer)
                return;
        }
    });
    std::vector<char> record(preview_link::kRecordSize, 'x');
    for (auto _ : state) {
        std::size_t sent = 0;
        while (sent < record.size())
            sent += std::size_t(::write(fds[0], record.data() + sent, record.size() - sent));
        std::int64_t answer = 0;
        benchmark::DoNotOptimize(::read(fds[0], &answer, sizeof answer));
    }
    ::close(fds[0]);
    echo.join();
    ::close(fds[1]);
}
// Both sides' threads are counted in the CPU time, the editor's and the preview's alike.
BENCHMARK(BM_PlainSocketRoundTrip)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_EditorTransmission(benchmark::State& state) {
    std::unique_ptr<TMainForm> window = openEditor();
    PreviewThread preview;
    if (!linked(state, *window))
        return;
    // As after a stored property: the refresh has made the description text already.
    skin_format::setOptionsOverride(window->document()->toText());
    for (auto _ : state) // the record packed, sent and answered
        benchmark::DoNotOptimize(window->SendCurSkinToWnd(kHandle, true));
    skin_format::setOptionsOverride(std::nullopt);
}
BENCHMARK(BM_EditorTransmission)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

// As above with one value changed before each send, the refresh's text made ready beside
// it; the counted time includes handing that text over as the refresh does (a 40 KB copy).
void BM_EditorTransmissionAfterEdit(benchmark::State& state) {
    std::unique_ptr<TMainForm> window = openEditor();
    PreviewThread preview;
    if (!linked(state, *window))
        return;
    const auto [first, second] = editedTexts(*window);
    int flip = 0;
    for (auto _ : state) {
        skin_format::setOptionsOverride((++flip % 2) ? first : second);
        benchmark::DoNotOptimize(window->SendCurSkinToWnd(kHandle, true));
    }
    skin_format::setOptionsOverride(std::nullopt);
}
BENCHMARK(BM_EditorTransmissionAfterEdit)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

// The link alone: a record already packed, sent and answered once the preview unpacked it.
void BM_LinkRecordRoundTrip(benchmark::State& state) {
    std::unique_ptr<TMainForm> window = openEditor();
    PreviewThread preview;
    if (!linked(state, *window))
        return;
    std::vector<std::uint8_t> bytes;
    preview_link::packRecord({"Daylight", "", "/skins/", preview_link::descriptionText(window->document()->toText())},
                             bytes);
    preview_link::ui::EditorEnd editor;
    for (auto _ : state)
        benchmark::DoNotOptimize(editor.sendRecord(kHandle, bytes));
}
BENCHMARK(BM_LinkRecordRoundTrip)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

// The editor with the skin open, or nothing when it did not open and the run is skipped.
std::unique_ptr<TMainForm> openSkin(benchmark::State& state) {
    std::unique_ptr<TMainForm> window = openEditor();
    if (!window->document()) {
        state.SkipWithError("the skin did not open");
        return nullptr;
    }
    return window;
}

// The editor's part of a transmission alone: the description made and packed.
void BM_RecordMaking(benchmark::State& state) {
    const std::unique_ptr<TMainForm> window = openSkin(state);
    if (!window)
        return;
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes;
        preview_link::packRecord({"Daylight", "", "/skins/", preview_link::descriptionText(window->document()->toText())},
                                 bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_RecordMaking)->Unit(benchmark::kMicrosecond);

// The editor's part of BM_EditorTransmission: the refresh's text given its line ends and packed.
void BM_RecordPacking(benchmark::State& state) {
    const std::unique_ptr<TMainForm> window = openSkin(state);
    if (!window)
        return;
    const std::string text = window->document()->toText();
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes;
        preview_link::packRecord({"Daylight", "", "/skins/", preview_link::descriptionText(text)}, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_RecordPacking)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

// The editor's part as it is now: the kept record, its text unchanged since the last send.
void BM_RecordRepacking(benchmark::State& state) {
    const std::unique_ptr<TMainForm> window = openSkin(state);
    if (!window)
        return;
    const std::string text = window->document()->toText();
    preview_link::RecordPacker packer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(packer.pack("Daylight", "", "/skins/", text));
        benchmark::DoNotOptimize(packer.bytes().data());
    }
}
BENCHMARK(BM_RecordRepacking)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

// The kept record after an edit: each send finds one value changed.
void BM_RecordPatchingAfterEdit(benchmark::State& state) {
    const std::unique_ptr<TMainForm> window = openSkin(state);
    if (!window)
        return;
    const auto [first, second] = editedTexts(*window);
    preview_link::RecordPacker packer;
    int flip = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(packer.pack("Daylight", "", "/skins/", (++flip % 2) ? first : second));
        benchmark::DoNotOptimize(packer.bytes().data());
    }
}
BENCHMARK(BM_RecordPatchingAfterEdit)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_EditToRepaintedPreview(benchmark::State& state) {
    std::unique_ptr<TMainForm> window = openEditor();
    quirrel::ui::TGalleryForm gallery;
    gallery.setPpi(96);
    gallery.show();
    PreviewThread preview;
    QObject::connect(preview.end, &preview_link::ui::PreviewEnd::recordArrived, &gallery,
                     [&gallery](const preview_link::TkvSkinEditorData& record) {
                         gallery.applyRecord(record);
                         gallery.repaint();
                     });
    if (!linked(state, *window))
        return;
    // The preview is a program of its own: here in one process, the editor's window would
    // wear the preview's style and repaint with every skin it shows, which no user's editor
    // does and Quirrel's own reload below does not pay either.
    window->hide();
    int flip = 0;
    for (auto _ : state) {
        const int before = gallery.reloads();
        window->document()->setValue("BUTTON", "COLOR", (++flip % 2) ? "255" : "65280");
        window->SendCurSkinToWnd(kHandle, true);
        waitFor([&] { return gallery.reloads() > before; });
        QApplication::processEvents(); // what the change left for the event loop, as below
    }
    window->SkinChanged(false);
}
BENCHMARK(BM_EditToRepaintedPreview)->Unit(benchmark::kMillisecond);

void BM_PreviewOwnReloadAndRepaint(benchmark::State& state) {
    std::unique_ptr<TMainForm> window = openEditor();
    quirrel::ui::TGalleryForm gallery;
    gallery.setPpi(96);
    gallery.show();
    // Exposed first, or repaint() paints nothing and only the reload is timed.
    if (!window->document() || !waitFor([&] { return gallery.windowHandle() && gallery.windowHandle()->isExposed(); })) {
        state.SkipWithError("the skin did not open or the preview was not shown");
        return;
    }
    window->hide(); // as in the edit benchmark above
    const std::string folder = window->FSkinPath().string() + "/";
    const std::string text = preview_link::descriptionText(window->document()->toText());
    for (auto _ : state) {
        gallery.applyRecord({"Daylight", "", folder, text});
        gallery.repaint();
        // Quirrel's event loop then handles what the new skin left for it (style changes,
        // updates), as the edit benchmark's waiting does.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_PreviewOwnReloadAndRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The link's sockets in a folder of this run alone.
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(workFolder(), ignored);
    return 0;
}
