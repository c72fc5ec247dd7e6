// One stored section property with the refresh that reloads the editor's internal
// preview skin manager, on the sample skins and the generated large skin, against a cold
// load of the same skin by a new skin manager.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <memory>

#include "bench/large_skin.h"
#include "skin-editor/core/edit_history.h"
#include "skin-editor/core/ui/main_form.h"
#include "skin-editor/core/ui/property_editors.h"
#include "skin-format/skin_manager.h"

namespace {

namespace fs = std::filesystem;
using skin_editor::ui::TMainForm;

struct SkinCase {
    const char* name;
    const char* section;
};
// Index 0 and 1 the samples, 2 the generated skin.
const SkinCase kCases[] = {{"Daylight", "BUTTON"}, {"Nightfall", "BUTTON"}, {bench::kLargeSkinName, "SECTION399"}};

bench::LargeSkin& largeSkin() {
    static bench::LargeSkin generated("section_property_benchmark");
    return generated;
}

fs::path workFolder() { return fs::temp_directory_path() / "section_property_benchmark_work"; }

// The skins folder holding the case's skin.
fs::path skinsFolder(int index) {
    if (index == 2)
        return largeSkin().root;
    const fs::path skins = workFolder() / "Skins";
    const fs::path target = skins / kCases[index].name;
    if (!fs::exists(target)) {
        fs::create_directories(skins);
        fs::copy(fs::path(SOURCE_DIR) / "data/skins" / kCases[index].name, target, fs::copy_options::recursive);
    }
    return skins;
}

std::unique_ptr<TMainForm> openWindow(int index) {
    const fs::path dir = workFolder() / "program";
    fs::create_directories(dir);
    fs::copy_file(fs::path(SOURCE_DIR) / "data/Sections.ini", dir / "Sections.ini", fs::copy_options::overwrite_existing);
    std::ofstream(dir / "Tessarine.ini", std::ios::binary | std::ios::trunc)
        << "[Options]\nSkinsPath=" << skinsFolder(index).string() << "\nAutoSaveChanges=0\n[CurrentWork]\nSkinName="
        << kCases[index].name << "\nPageNumber=2\nLastSection=" << kCases[index].section << "\n";
    skin_editor::ui::MainFormServices services;
    services.programDir = dir;
    services.catalogueFile = dir / "Sections.ini";
    services.settingsFile = dir / "Tessarine.ini";
    auto window = std::make_unique<TMainForm>(std::move(services));
    window->show();
    QApplication::processEvents();
    return window;
}

void BM_StoredPropertyReloadsPreview(benchmark::State& state) {
    skin_format::setOptionsOverride(std::nullopt);
    const int index = int(state.range(0));
    std::unique_ptr<TMainForm> window = openWindow(index);
    auto* box = window->findChild<skin_editor::ui::ColorBox*>("ColorBoxBg");
    if (!window->document() || !box || window->CurrentSection() != kCases[index].section) {
        state.SkipWithError("the skin or its section did not open");
        return;
    }
    state.SetLabel(kCases[index].name);
    std::uint32_t colour = 0x102030;
    for (auto _ : state) {
        colour ^= 0x010101;
        box->startPick();
        box->finishPick(true, colour); // StoreProperty
        window->UpdateSection(true, true); // the preview manager reloaded from the document
        benchmark::DoNotOptimize(window->PreviewManager.skinData(96)->ma.size());
    }
    window->SkinChanged(false);
}
BENCHMARK(BM_StoredPropertyReloadsPreview)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)
    ->Repetitions(3)->ReportAggregatesOnly(true);

void BM_SkinManagerColdLoad(benchmark::State& state) {
    skin_format::setOptionsOverride(std::nullopt);
    const int index = int(state.range(0));
    const fs::path skins = skinsFolder(index);
    state.SetLabel(kCases[index].name);
    for (auto _ : state) {
        skin_format::TsSkinManager manager;
        manager.setSkinDirectory(skins.string() + "/");
        manager.setSkinName(kCases[index].name);
        manager.setActive(true);
        benchmark::DoNotOptimize(manager.skinData(96)->ma.size());
    }
}
BENCHMARK(BM_SkinManagerColdLoad)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Repetitions(3)
    ->ReportAggregatesOnly(true);

// One key written into the document without and with the undo history recording it: what
// recording adds to every edit. Every write is a step of its own (sealed), the dearest case;
// a run of one slider's moves joins one step. The sample's BUTTON and the large skin's
// SECTION399.
void BM_DocumentWrite(benchmark::State& state) {
    const int index = int(state.range(0));
    const int mode = int(state.range(1)); // 0 not recorded, 1 a step each, 2 one joined run
    std::string bytes;
    if (index == 2)
        bytes = largeSkin().options;
    else if (std::ifstream in(fs::path(SOURCE_DIR) / "data/skins" / kCases[index].name / "Options.dat",
                              std::ios::binary);
             in)
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    skin_format::SkinDocument doc = skin_format::SkinDocument::fromBytes(bytes, common::NameMatch::Exact);
    skin_editor::core::EditHistory history;
    if (mode > 0)
        history.attach(&doc);
    const char* labels[] = {"not recorded", "recorded, a step each", "recorded, joined"};
    state.SetLabel(std::string(kCases[index].name) + ", " + labels[mode]);
    const std::string section = kCases[index].section;
    int colour = 0;
    for (auto _ : state) {
        doc.setValue(section, "COLOR", std::to_string(++colour & 0xFFFFFF));
        if (mode == 1)
            history.seal();
    }
    benchmark::DoNotOptimize(history.count());
}
BENCHMARK(BM_DocumentWrite)->ArgsProduct({{0, 2}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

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
    fs::remove_all(workFolder(), ignored);
    return 0;
}
