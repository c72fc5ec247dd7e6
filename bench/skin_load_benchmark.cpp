// Loading a generated large skin: cold loads, the master image's decode alone and the
// reload the skin editor does after a one-key edit.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/large_skin.h"
#include "skin-format/imaging.h"
#include "skin-format/skin_manager.h"

namespace {

using namespace skin_format;

// Built on the first call and then shared by every benchmark in this file.
bench::LargeSkin& skin() {
    static bench::LargeSkin generated("skin_load_benchmark");
    return generated;
}

// Sets the folder, scale mode and name first and activates last; every benchmark below calls it on
// a manager of its own.
void load(TsSkinManager& manager, TkvScaleMode mode) {
    manager.setSkinDirectory(skin().root.string());
    manager.scaleMode = mode;
    manager.setSkinName(bench::kLargeSkinName);
    manager.setActive(true);
}

void BM_MasterDecode(benchmark::State& state) {
    const std::string& bytes = skin().masterBytes;
    for (auto _ : state) {
        ImageResult decoded = decodeImage(bytes, "MASTER.PNG");
        benchmark::DoNotOptimize(decoded.bitmap.pixels.data());
    }
}
BENCHMARK(BM_MasterDecode)->Unit(benchmark::kMillisecond);

void BM_ColdLoad(benchmark::State& state) {
    // Argument 144 picks sm150 and reads skinData(144); any other, such as 96, picks sm100 and
    // reads skinData(96).
    const TkvScaleMode mode = state.range(0) == 144 ? sm150 : sm100;
    setOptionsOverride(std::nullopt);
    // Generates the skin before the loop so that its creation is not timed.
    skin();
    for (auto _ : state) {
        TsSkinManager manager;
        load(manager, mode);
        benchmark::DoNotOptimize(manager.skinData(static_cast<int>(state.range(0)))->ma.size());
    }
}
BENCHMARK(BM_ColdLoad)->Arg(96)->Arg(144)->Unit(benchmark::kMillisecond);

void BM_OneKeyReload(benchmark::State& state) {
    TsSkinManager manager;
    setOptionsOverride(std::nullopt);
    load(manager, sm100);
    std::string text = skin().options;
    // Index of the first COLOR value after the [SECTION200] header: the found position plus 6, the
    // length of "COLOR=".
    const std::size_t at = text.find("COLOR=", text.find("[SECTION200]")) + 6;
    int flip = 0;
    for (auto _ : state) {
        // flip 1 writes '1' and flip 2 writes '8', so every pass hands the reload a text different
        // from the one before.
        text[at] = (++flip % 2) ? '1' : '8'; // one key changed
        setOptionsOverride(text);
        manager.reload();
        benchmark::DoNotOptimize(manager.skinData(96)->gd.size());
    }
    // Cleared so that later benchmarks read the skin's own options.
    setOptionsOverride(std::nullopt);
}
BENCHMARK(BM_OneKeyReload)->Unit(benchmark::kMillisecond);

} // namespace
