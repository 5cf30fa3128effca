// Figures of the main window's map view on the offscreen platform, 1400 x 1000 pixels, with a
// synthetic 100,000-object map (SyntheticDoc.h), for the whole map and for 1:4000 on its middle:
// - the first paint (a full render);
// - a pan step (middle button dragged by 8 pixels: the shifted preview) and its settle render
//   after the button is released;
// - a wheel step (the stretched preview) and its settle render when the settle timer fires;
// - the deferred label pass, when the settle render postponed the labels;
// - a selection change of 1,000 objects (only the selection recomposed).
// For each: the GUI thread's time per paint, the time until the finished image is shown (the
// settle interval counted for the wheel), and the ratios to the 16 ms goal and to the floor of a
// bare QPainter::drawImage of a ready 1400 x 1000 image. Nothing is asserted.
#include "app/fMain.h"
#include "bench/SyntheticDoc.h"
#include "platform/uAsyncCalls.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {
using TClock = std::chrono::steady_clock;
constexpr int Width = 1400, Height = 1000;

double Ms(const std::function<void()>& call) {
    const auto t0 = TClock::now();
    call();
    return std::chrono::duration<double, std::milli>(TClock::now() - t0).count();
}

// The best of rounds calls of prepare (not timed) then call (timed).
double BestMs(int rounds, const std::function<void()>& prepare, const std::function<void()>& call) {
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        prepare();
        best = std::min(best, Ms(call));
    }
    return best;
}

double FloorMs() {
    QImage ready(Width, Height, QImage::Format_ARGB32);
    ready.fill(Qt::white);
    QImage target(Width, Height, QImage::Format_ARGB32);
    return BestMs(
        20, [] {},
        [&] {
            QPainter canvas(&target);
            canvas.drawImage(0, 0, ready);
        });
}

void Print(const char* what, double guiMs, double shownMs, double floorMs) {
    std::printf("  %-34s %9.2f ms %9.2f ms %8.2fx %10.1fx\n", what, guiMs, shownMs, guiMs / 16.0,
                floorMs > 0 ? guiMs / floorMs : 0.0);
}

void AddLayers(TTemplate& t) {
    auto layer = [&](int32_t no, TColor color, double width) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->name = "Réteg " + std::to_string(no);
        l->color = int32_t(color);
        l->lineWidth = width;
        t.Layers.push_back(std::move(l));
    };
    layer(1, 0x000000, 0.18);
    layer(2, 0x0000C0, 0.25);
    layer(3, 0x000000, 0.18);
}

void Measure(TMainForm& form, const char* title, const std::function<void()> place, double floorMs) {
    TMapControl& c = *form.FMapControl;
    auto paint = [&] { c.repaint(); };
    auto settleLabels = [&] {
        // The deferred label pass runs from the queue once the settle render postponed it.
        if (!form.FLabelPassPending) return 0.0;
        return Ms([] { RunAsyncCalls(); });
    };
    std::printf("%s\n  %-34s %12s %12s %9s %11s\n", title, "", "GUI/paint", "until shown", "/16 ms",
                "/drawImage");

    const double first = BestMs(
        3,
        [&] {
            place();
            form.InvalidateMap();
        },
        paint);
    Print("first paint", first, first, floorMs);

    // Pan: the preview while the button is held, the settle render after its release.
    double panPreview = 1e300, panSettle = 1e300, panShown = 1e300, labelPass = -1;
    for (int round = 0; round < 3; ++round) {
        place();
        form.InvalidateMap();
        paint();
        form.MapMouseDown(nullptr, 2, 32, Width / 2, Height / 2);
        form.MapMouseMove(nullptr, 32, Width / 2 + 8, Height / 2);
        panPreview = std::min(panPreview, Ms(paint));
        form.MapMouseUp(nullptr, 2, 0, Width / 2 + 8, Height / 2);
        form.FLastLabelMs = 100; // as after a slow label pass: the settle render defers them
        const double settle = Ms(paint);
        const double labels = settleLabels();
        if (labels > 0) labelPass = labelPass < 0 ? labels : std::min(labelPass, labels);
        panSettle = std::min(panSettle, settle);
        panShown = std::min(panShown, settle + labels);
    }
    Print("pan step: preview", panPreview, panPreview, floorMs);
    Print("pan step: settle render", panSettle, panShown, floorMs);

    // Wheel: the stretched preview, then the render when the settle timer fires.
    double wheelPreview = 1e300, wheelSettle = 1e300, wheelShown = 1e300;
    for (int round = 0; round < 3; ++round) {
        place();
        form.InvalidateMap();
        paint();
        bool handled = false;
        form.MapMouseWheel(nullptr, 0, 120, QPoint(Width / 2, Height / 2), handled);
        const int interval = form.FUiTimer->interval();
        wheelPreview = std::min(wheelPreview, Ms(paint));
        form.ZoomSettleTimer();
        form.FLastLabelMs = 100;
        const double settle = Ms(paint);
        const double labels = settleLabels();
        if (labels > 0) labelPass = labelPass < 0 ? labels : std::min(labelPass, labels);
        wheelSettle = std::min(wheelSettle, settle);
        wheelShown = std::min(wheelShown, interval + settle + labels);
    }
    Print("wheel step: preview", wheelPreview, wheelPreview, floorMs);
    Print("wheel step: settle render", wheelSettle, wheelShown, floorMs);
    if (labelPass >= 0)
        Print("deferred label pass", labelPass, labelPass, floorMs);
    else
        std::printf("  %-34s %s\n", "deferred label pass", "(labels were not deferred)");

    // A selection change of 1,000 objects recomposes only the selection.
    place();
    form.InvalidateMap();
    paint();
    TMapDoc& map = *form.FActiveMap;
    const double select = BestMs(
        3,
        [&] {
            map.ClearSelection();
            int n = 0;
            for (auto& o : map.Objects)
                if (n < 1000 && o->Id % 97 == 0) {
                    o->SetSelected(true);
                    ++n;
                }
            form.SelectionChanged(nullptr);
        },
        paint);
    Print("selection change, 1,000 objects", select, select, floorMs);
    map.ClearSelection();
    form.SelectionChanged(nullptr);
}
} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    TMainForm form;
    form.FMapControl->setParent(nullptr); // the map control alone, at the measured size
    form.FMapControl->resize(Width, Height);
    form.FMapControl->show();
    QApplication::processEvents();

    TSyntheticDocOptions options;
    TSyntheticDoc s = MakeSyntheticDoc(options);
    s.Doc->Template->mapScale = 4000;
    AddLayers(*s.Doc->Template);
    const TBBox extent = s.Extent(options);
    form.RegisterOpenedMap(std::move(s.Doc));
    std::printf("map view %d x %d, %zu objects\n", Width, Height, form.FActiveMap->Objects.size());
    const double floorMs = FloorMs();
    std::printf("floor: QPainter::drawImage of a ready %d x %d image: %.3f ms\n", Width, Height, floorMs);

    Measure(
        form, "whole map", [&] { form.ZoomAll(); }, floorMs);
    Measure(
        form, "1:4000 on the middle",
        [&] {
            form.FViewport->SetScale(4000);
            form.FViewport->Center = TPt{(extent.MinX + extent.MaxX) / 2, (extent.MinY + extent.MaxY) / 2};
        },
        floorMs);
    form.FMapControl->setParent(form.pnlMap);
    return 0;
}
