// A full checker run (with the slow-places search) over the generated large skin, against
// a cold load of the same skin: the checker runs inside every refresh while its window is
// open, so it should cost no more than a load.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "bench/large_skin.h"
#include "skin-editor/checker/skin_checker.h"
#include "skin-format/skin_manager.h"

namespace {

using namespace skin_format;

bench::LargeSkin& skin() {
    static bench::LargeSkin generated("skin_checker_benchmark");
    return generated;
}

// The skin's text with every border image filling its centre (draw mode 5), so that the
// checker scans the centre pixels of every state.
std::string fillingCentres() {
    std::string text = skin().options;
    const std::string key = "\nBORDERSMASK=";
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1))
        text.replace(at + key.size() + 36, 2, "05"); // positions 37-38 of the canonical value
    return text;
}

void load(TsSkinManager& manager, std::optional<std::string> text = std::nullopt) {
    setOptionsOverride(std::move(text));
    manager.setSkinDirectory(skin().root.string());
    manager.scaleMode = sm100;
    manager.setSkinName(bench::kLargeSkinName);
    manager.setActive(true);
}

void BM_ColdLoad(benchmark::State& state) {
    skin();
    for (auto _ : state) {
        TsSkinManager manager;
        load(manager);
        benchmark::DoNotOptimize(manager.skinData(96)->ma.size());
    }
}
BENCHMARK(BM_ColdLoad)->Unit(benchmark::kMillisecond);

// Arguments: the slow-places search on (1) or off; centres filled (1) or not.
void BM_CheckerRun(benchmark::State& state) {
    TsSkinManager manager;
    load(manager, state.range(1) ? std::optional(fillingCentres()) : std::nullopt);
    const TkvSkinData* data = manager.skinData(96);
    setOptionsOverride(std::nullopt);
    std::size_t items = 0;
    for (auto _ : state) {
        // A fresh document each run: the fixes change it.
        state.PauseTiming();
        SkinDocument doc = manager.SkinCommonInfo().OptionsDat;
        state.ResumeTiming();
        const auto result = skin_editor::checker::SkinChecker(*data, doc).ListGenerate({state.range(0) != 0});
        items = result.items.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["masks"] = static_cast<double>(data->ma.size());
    int filling = 0;
    for (const TsMaskData& mask : data->ma)
        filling += (mask.DrawMode & kDrawFillCentre) ? 1 : 0;
    state.counters["filling"] = filling;
    state.counters["problems"] = static_cast<double>(items);
}
BENCHMARK(BM_CheckerRun)->Args({0, 0})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

} // namespace
