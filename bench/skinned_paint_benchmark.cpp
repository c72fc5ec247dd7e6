// A skinned window's paint against the same window in plain Fusion: the control gallery
// rendered whole into a picture, at device pixel ratios 1 and 2.

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QStyleFactory>

#include <benchmark/benchmark.h>

#include <memory>

#include "skin-controls/control_gallery.h"
#include "skin-controls/skin_style.h"

namespace {

// The style installed by the last paintGallery call, null for Fusion; its piece cache gives the
// pieces counter.
skin_controls::SkinStyle* skinStyle = nullptr;

// Renders the gallery into an image of the window's size times the ratio, so ratio 2 on an 800 by
// 600 window paints 1600 by 1200 pixels at device ratio 2.
void paintGallery(benchmark::State& state, bool skinned, bool coldCache) {
    const double ratio = static_cast<double>(state.range(0));
    if (skinned) {
        // QApplication::setStyle takes ownership of the style, so it is not deleted here.
        skinStyle = new skin_controls::SkinStyle;
        QApplication::setStyle(skinStyle);
        skinStyle->setSkin("Daylight");
    } else {
        skinStyle = nullptr;
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    std::unique_ptr<QMainWindow> window(skin_controls::makeControlGallery(QStringLiteral("Benchmark")));
    window->show();
    QApplication::processEvents();
    QImage image(window->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    window->render(&image); // fonts, glyph caches and polish out of the loop
    for (auto _ : state) {
        // Only the skinned first-paint case sets coldCache, so skinStyle is not null here; setting
        // the skin again is kept out of the timing.
        if (coldCache) {
            state.PauseTiming();
            skinStyle->setSkin("Daylight"); // a new skin: every piece painted again
            QApplication::processEvents();
            state.ResumeTiming();
        }
        window->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    // Skinned runs only.
    if (skinStyle)
        state.counters["pieces"] = static_cast<double>(skinStyle->pieceCache().size());
}

void BM_GalleryFusion(benchmark::State& state) { paintGallery(state, false, false); }
void BM_GallerySkinned(benchmark::State& state) { paintGallery(state, true, false); }
void BM_GallerySkinnedFirstPaint(benchmark::State& state) { paintGallery(state, true, true); }

BENCHMARK(BM_GalleryFusion)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GallerySkinned)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GallerySkinnedFirstPaint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

// Widgets need the QApplication, so it exists before any benchmark runs; the offscreen platform is
// the default unless QT_QPA_PLATFORM is set.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
