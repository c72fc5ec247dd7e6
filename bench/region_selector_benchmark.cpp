// The region selector's zoomed view over a 2048 x 2048 master at zoom 15 in a 1000 x 700
// view: the repaint after one mouse move of the selection (only the old and new frame
// rings) against one fill of the whole visible area.
//   QT_QPA_PLATFORM=offscreen build/default/bin/region_selector_benchmark

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include <memory>
#include <vector>

#include "skin-editor/regions/region_picture.h"
#include "skin-editor/regions/ui/select_image_dialog.h"

namespace {

using namespace skin_editor::regions;

constexpr int kSide = 2048;
constexpr int kScale = 15;
constexpr int kViewWidth = 1000;
constexpr int kViewHeight = 700;

RegionPicture masterPicture() {
    RegionPicture picture;
    picture.picture = Bitmap32(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            picture.picture.setPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>((x * 7) ^ (y * 13)) * 2654435761u);
    return picture;
}

// The selector on the master, its view 1000 x 700, scrolled into the middle with a selection
// of 40 x 30 pixels (600 x 450 on screen) in view.
struct Selector {
    std::unique_ptr<ui::TFormSelectImage> form;
    QWidget* view = nullptr;

    Selector() {
        form = std::make_unique<ui::TFormSelectImage>(nullptr, masterPicture(), skin_format::TkvImgType::itisaBorder,
                                                      std::filesystem::path());
        form->fillFromValue("&1000100010401030000000000000000010000000000", 0);
        form->setScale(kScale);
        form->show();
        const QSize frame = form->ImageView->size() - form->ImageView->viewport()->size();
        form->ImageView->setMinimumSize(QSize(kViewWidth, kViewHeight) + frame);
        form->adjustSize();
        QApplication::processEvents();
        view = form->ImageView->viewport();
        form->selection().centreOnSelection();
        form->ImageView->viewChanged();
        QApplication::processEvents();
    }

    void mouse(QEvent::Type type, QPoint at) const {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), view->mapToGlobal(QPointF(at)), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    }
};

// Made on first use, destroyed before the application.
std::unique_ptr<Selector> g_selector;
Selector& selector() {
    if (!g_selector)
        g_selector = std::make_unique<Selector>();
    return *g_selector;
}

// One fill of the visible area from the picture, as the view does after a scroll or zoom.
void BM_FillVisibleArea(benchmark::State& state) {
    const RegionPicture picture = masterPicture();
    std::vector<std::uint32_t> out(static_cast<std::size_t>(kViewWidth) * kViewHeight);
    int left = 15000;
    for (auto _ : state) {
        renderZoomed(picture.view(), kScale, left, 15000, kViewWidth, kViewHeight, out.data(), kViewWidth, 0xFF808080u);
        left ^= 15; // a new position each time, as a scroll gives
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_FillVisibleArea)->Unit(benchmark::kMicrosecond);

// The widget's whole repaint after a scroll: the fill above plus drawing it.
void BM_ViewRepaintAfterScroll(benchmark::State& state) {
    Selector& s = selector();
    int step = kScale;
    for (auto _ : state) {
        s.form->selection().SetHSBPos(s.form->selection().XOffs() + step);
        step = -step;
        s.form->ImageView->viewChanged();
        s.view->repaint();
    }
}
BENCHMARK(BM_ViewRepaintAfterScroll)->Unit(benchmark::kMicrosecond);

// One mouse move while drawing the selection: the selection grows or shrinks by one
// pixel and only the old and the new frame ring are repainted.
void BM_ViewRepaintAfterMouseMove(benchmark::State& state) {
    Selector& s = selector();
    const QPoint start(50, 40);
    const QPoint ends[2] = {QPoint(650, 490), QPoint(650 + kScale, 490 + kScale)};
    s.mouse(QEvent::MouseButtonPress, start);
    s.mouse(QEvent::MouseMove, ends[0]);
    QApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        s.mouse(QEvent::MouseMove, ends[++i % 2]);
        QApplication::processEvents(); // the update() of the two rings is painted here
    }
    s.mouse(QEvent::MouseButtonRelease, ends[i % 2]);
}
BENCHMARK(BM_ViewRepaintAfterMouseMove)->Unit(benchmark::kMicrosecond);

// The same move's repaint of the view alone, without the edge editors and labels that
// follow it in the window.
void BM_ViewRepaintAfterSelectionMove(benchmark::State& state) {
    Selector& s = selector();
    RegionSelection& selection = s.form->selection();
    const ViewPoint ends[2] = {{650, 490}, {650 + kScale, 490 + kScale}};
    selection.press({50, 40});
    int i = 0;
    for (auto _ : state) {
        const MaskRect oldRing = selection.frameRing();
        selection.move(ends[++i % 2], false);
        s.form->ImageView->selectionChanged(oldRing);
        QApplication::processEvents();
    }
    selection.release();
}
BENCHMARK(BM_ViewRepaintAfterSelectionMove)->Unit(benchmark::kMicrosecond);

// The moving frame's timer tick: the ring alone.
void BM_ViewFrameTick(benchmark::State& state) {
    Selector& s = selector();
    for (auto _ : state) {
        s.form->ImageView->advanceFrame();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ViewFrameTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_selector.reset();
    return 0;
}
