// Opening the generated large skin in the skin editor's main window, from the open
// command until the section pages show the remembered section, against a cold load of
// the same skin by the skin manager alone.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabWidget>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "bench/large_skin.h"
#include "skin-editor/core/ui/main_form.h"
#include "skin-format/skin_manager.h"

namespace {

namespace fs = std::filesystem;
using skin_editor::ui::TMainForm;

// Last in the tree's order, with a chain of four parents.
const QString kRemembered = "SECTION399";

bench::LargeSkin& skin() {
    static bench::LargeSkin generated("skin_editor_open_benchmark");
    return generated;
}

fs::path programDir() { return fs::temp_directory_path() / "skin_editor_open_benchmark_program"; }

// The window over the generated skins folder with no skin open yet; the one place to
// adapt when the window's services change.
std::unique_ptr<TMainForm> makeWindow() {
    const fs::path dir = programDir();
    fs::create_directories(dir);
    fs::copy_file(SECTIONS_FILE, dir / "Sections.ini", fs::copy_options::overwrite_existing);
    // No skin to open at start; the Sections page current, so the section pages are shown.
    std::ofstream(dir / "Tessarine.ini", std::ios::binary | std::ios::trunc)
        << "[Options]\nSkinsPath=" << skin().root.string() << "\n[CurrentWork]\nSkinName=\nPageNumber=2\nLastSection="
        << kRemembered.toStdString() << "\n";
    skin_editor::ui::MainFormServices services;
    services.programDir = dir;
    services.catalogueFile = dir / "Sections.ini";
    auto window = std::make_unique<TMainForm>(std::move(services));
    window->show();
    QApplication::processEvents();
    return window;
}

// The skins menu's item of the generated skin: the user's open command.
QAction* openCommand(TMainForm& window) {
    for (QAction* item : window.SkinItems)
        if (item->text() == bench::kLargeSkinName)
            return item;
    return nullptr;
}

bool sectionShown(TMainForm& window) {
    const skin_format::TkvSkinData* loaded = window.PreviewManager.skinData(96);
    return window.CurrentSection() == kRemembered && window.sPageControl3->isVisible() && loaded &&
           !loaded->ma.empty();
}

void BM_WindowOpensSkin(benchmark::State& state) {
    skin_format::setOptionsOverride(std::nullopt);
    skin();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TMainForm> window = makeWindow(); // a new preview manager: a cold load
        QAction* open = openCommand(*window);
        if (!open) {
            state.SkipWithError("the skins menu lacks the generated skin");
            break;
        }
        state.ResumeTiming();
        open->trigger();
        QApplication::processEvents(); // the layout and paint of the shown section
        state.PauseTiming();
        if (!sectionShown(*window)) {
            state.SkipWithError("the remembered section is not shown");
            break;
        }
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowOpensSkin)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SkinManagerColdLoad(benchmark::State& state) {
    skin_format::setOptionsOverride(std::nullopt);
    skin();
    for (auto _ : state) {
        skin_format::TsSkinManager manager;
        manager.setSkinDirectory(skin().root.string());
        manager.setSkinName(bench::kLargeSkinName);
        manager.setActive(true);
        benchmark::DoNotOptimize(manager.skinData(96)->ma.size());
    }
}
BENCHMARK(BM_SkinManagerColdLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

QtMessageHandler standardHandler = nullptr;

// The offscreen platform warns at each shown window.
void quietOffscreenHints(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains("propagateSizeHints"))
        return;
    if (standardHandler)
        standardHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    standardHandler = qInstallMessageHandler(quietOffscreenHints);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(programDir(), ignored);
    return 0;
}
