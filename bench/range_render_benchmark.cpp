// The range rendering of a font file against FreeType's own monochrome rendering of the
// same characters, in the same run. Arguments: first code, last code, size in points.

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

#include "font-editor/import/char_sets.h"
#include "font-editor/import/installed_fonts.h"
#include "font-editor/import/range_render.h"

namespace {

using namespace font_editor;

const char* fontFile() {
    static const char* const file = [] {
        const char* path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        if (!std::filesystem::exists(path)) {
            std::fprintf(stderr, "%s is missing: run scripts/setup.sh\n", path);
            std::exit(1);
        }
        return path;
    }();
    return file;
}

import::ImportSettings settingsFor(const benchmark::State& state){import::ImportSettings settings;
settings.size = static_cast<int>(state.range(2));
return settings;
} // namespace

// What the import dialogs run: open the file, size the face, render first..last.
void BM_RangeRendering(benchmark::State& state) {
    auto store = std::make_unique<model::FontStore>();
    const import::ImportSettings settings = settingsFor(state);
    const auto source = import::FontSource::fontFile(fontFile());
    for (auto _ : state) {
        const import::RenderResult result =
            import::renderRange(*store, source, settings, static_cast<int>(state.range(0)),
                                static_cast<int>(state.range(1)));
        benchmark::DoNotOptimize(result.ok);
        benchmark::DoNotOptimize(store->glyphs[65].bits.data());
    }
    state.SetItemsProcessed(state.iterations() * (state.range(1) - state.range(0) + 1));
}

// The range rendering with the face already open: the per-glyph work alone.
void BM_RangeRenderingOpenFace(benchmark::State& state) {
    auto store = std::make_unique<model::FontStore>();
    std::string error;
    auto renderer = import::RangeRenderer::open(import::FontSource::fontFile(fontFile()),
                                                settingsFor(state), import::kDefaultDpi, &error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        renderer->render(*store, static_cast<int>(state.range(0)),
                         static_cast<int>(state.range(1)));
        benchmark::DoNotOptimize(store->glyphs[65].bits.data());
    }
    state.SetItemsProcessed(state.iterations() * (state.range(1) - state.range(0) + 1));
}

// FreeType by itself: open and size the face, load and render each character into the
// glyph slot in monochrome; no ink boxes, no packing, no metrics.
void BM_BareFreeTypeMonochrome(benchmark::State& state) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        state.SkipWithError("FreeType cannot start");
        return;
    }
    const import::CodeCharacters& characters = import::codeCharacters(import::kDefaultCharSet);
    const auto pixels = static_cast<FT_UInt>(
        import::pixelsFromPoints(static_cast<int>(state.range(2)), import::kDefaultDpi));
    for (auto _ : state) {
        FT_Face face = nullptr;
        FT_New_Face(library, fontFile(), 0, &face);
        FT_Set_Pixel_Sizes(face, 0, pixels);
        for (auto c = state.range(0); c <= state.range(1); ++c) {
            FT_Load_Char(face, characters[static_cast<std::size_t>(c)],
                         FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME);
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    state.SetItemsProcessed(state.iterations() * (state.range(1) - state.range(0) + 1));
}

// The thread's processor time: time spent waiting for a busy machine's cores is left out.
struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    static duration now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    }
};

// Both of the above in turns within each iteration, so that both see the same machine;
// the counters give each one's mean processor time and their ratio (target: <= 1.2).
void BM_RatioToBareFreeType(benchmark::State& state) {
    using Clock = ThreadClock;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        state.SkipWithError("FreeType cannot start");
        return;
    }
    auto store = std::make_unique<model::FontStore>();
    const import::ImportSettings settings = settingsFor(state);
    const auto source = import::FontSource::fontFile(fontFile());
    const import::CodeCharacters& characters = import::codeCharacters(import::kDefaultCharSet);
    const auto pixels =
        static_cast<FT_UInt>(import::pixelsFromPoints(settings.size, import::kDefaultDpi));
    const int first = static_cast<int>(state.range(0));
    const int last = static_cast<int>(state.range(1));
    Clock::duration bare{};
    Clock::duration range{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        FT_Face face = nullptr;
        FT_New_Face(library, fontFile(), 0, &face);
        FT_Set_Pixel_Sizes(face, 0, pixels);
        for (int c = first; c <= last; ++c) {
            FT_Load_Char(face, characters[static_cast<std::size_t>(c)],
                         FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME);
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
        FT_Done_Face(face);
        const auto t1 = Clock::now();
        const import::RenderResult result =
            import::renderRange(*store, source, settings, first, last);
        benchmark::DoNotOptimize(result.ok);
        const auto t2 = Clock::now();
        bare += t1 - t0;
        range += t2 - t1;
    }
    FT_Done_FreeType(library);
    const auto n = static_cast<double>(state.iterations());
    state.counters["bare_us"] = std::chrono::duration<double, std::micro>(bare).count() / n;
    state.counters["range_us"] = std::chrono::duration<double, std::micro>(range).count() / n;
    state.counters["ratio"] =
        std::chrono::duration<double>(range).count() / std::chrono::duration<double>(bare).count();
}

void ranges(benchmark::internal::Benchmark* b) {
    b->ArgNames({"first", "last", "pt"});
    for (int size : {12, 72})
        for (int last : {126, 255})
            b->Args({32, last, size});
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_BareFreeTypeMonochrome)->Apply(ranges);
BENCHMARK(BM_RangeRendering)->Apply(ranges);
BENCHMARK(BM_RangeRenderingOpenFace)->Apply(ranges);
BENCHMARK(BM_RatioToBareFreeType)->Apply(ranges);

} // namespace
