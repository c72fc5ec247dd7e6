// Repainting the glyph box of a 100 x 100 glyph at cell size 18 with the grid on,
// against filling an image of the same size once: the painter should stay within 2x.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>

#include "font-editor/editing/glyph_painter.h"

namespace {

using font_editor::editing::Image32;
using font_editor::model::Canvas;
using font_editor::model::GlyphRecord;

constexpr int kCellSize = 18;
constexpr int kSide = 100;

// Half of the cells ink, scattered so that runs of ink and paper vary in length.
Canvas halfInk() {
    Canvas canvas;
    std::uint32_t seed = 12345;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            seed = seed * 1664525u + 1013904223u;
            if ((seed >> 16) & 1u)
                canvas.setPixel(x, y, font_editor::model::kInk);
        }
    return canvas;
}

void FillImageOnce(benchmark::State& state) {
    Image32 image(kSide * kCellSize, kSide * kCellSize, 0);
    for (auto _ : state) {
        std::fill(image.pixels.begin(), image.pixels.end(), font_editor::editing::colours::kPaper);
        benchmark::DoNotOptimize(image.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(image.pixels.size()));
}
BENCHMARK(FillImageOnce)->Unit(benchmark::kMicrosecond);

void PaintGlyphWithGrid(benchmark::State& state) {
    const Canvas work = halfInk();
    GlyphRecord glyph;
    glyph.width = kSide;
    glyph.height = kSide;
    glyph.xAdvance = 90; // the last columns take the colour of ink outside the advance
    Image32 box, view;
    font_editor::editing::paintGlyph(box, view, work, glyph, kCellSize, true); // the editor keeps its images
    for (auto _ : state) {
        font_editor::editing::paintGlyph(box, view, work, glyph, kCellSize, true);
        benchmark::DoNotOptimize(box.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(box.pixels.size()));
}
BENCHMARK(PaintGlyphWithGrid)->Unit(benchmark::kMicrosecond);

} // namespace
