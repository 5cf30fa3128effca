// Figures of the main window's map view on the offscreen platform, 1400 x 1000 pixels, with a
// synthetic 100,000-object map (SyntheticDoc.h), for the whole map and for 1:4000 on its middle:
// - the first paint (a full render);
// - a pan step (middle button dragged by 8 pixels: the shifted preview) and its settle render
//   after the button is released;
// - a wheel step (the stretched preview) and its settle render when the settle timer fires;
// - the deferred label pass, when the settle render postponed the labels;
// - a selection change of 1,000 objects (only the selection recomposed).
// A render of this map runs in slices queued one after the other; the bench runs the queue by hand.
// For each step: the longest single stretch the GUI thread was busy (a paint or one queued slice),
// the time until the finished image is shown (the busy stretches summed, the settle interval counted
// for the wheel), the number of stretches, and the ratios of the longest stretch to the 16 ms goal
// and to the floor of a bare QPainter::drawImage of a ready 1400 x 1000 image. Nothing is asserted.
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

// One step's figures: the longest single stretch the GUI thread was busy (a paint or one queued
// call), the sum of those stretches until the finished image is shown, and how many there were.
struct TStep {
    double LongestMs = 0;
    double ShownMs = 0;
    int32_t Stretches = 0;
    void Add(double ms) {
        LongestMs = std::max(LongestMs, ms);
        ShownMs += ms;
        ++Stretches;
    }
};

// The best of several rounds, by the longest stretch.
void Keep(TStep& best, const TStep& round) {
    if (best.Stretches == 0 || round.LongestMs < best.LongestMs) best = round;
}

void Print(const char* what, const TStep& step, double extraMs, double floorMs) {
    std::printf("  %-34s %9.2f ms %9.2f ms %6d %8.2fx %10.1fx\n", what, step.LongestMs,
                step.ShownMs + extraMs, step.Stretches, step.LongestMs / 16.0,
                floorMs > 0 ? step.LongestMs / floorMs : 0.0);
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
    // The queued slices of a full render, then its showing paint.
    auto finishRender = [&](TStep& step) {
        while (form.RenderPending() && !form.FLabelPassPending) step.Add(Ms([] { RunOneAsyncCall(); }));
        if (step.Stretches > 1) step.Add(Ms(paint));
    };
    // The deferred label pass and its slices, then the showing paint.
    auto finishLabels = [&](TStep& step) {
        while (form.FLabelPassPending || form.RenderPending()) step.Add(Ms([] { RunOneAsyncCall(); }));
        if (step.Stretches > 0) step.Add(Ms(paint));
    };
    auto settleAll = [&] {
        TStep unused;
        finishRender(unused);
        finishLabels(unused);
    };
    std::printf("%s\n  %-34s %12s %12s %6s %9s %11s\n", title, "", "longest", "until shown", "parts",
                "/16 ms", "/drawImage");

    TStep first;
    for (int round = 0; round < 3; ++round) {
        place();
        form.FImageValid = false; // the first render of a session is drawn at once
        form.InvalidateMap();
        TStep step;
        step.Add(Ms(paint));
        finishRender(step);
        finishLabels(step);
        Keep(first, step);
    }
    Print("first paint", first, 0, floorMs);

    // The settle render after a move and the deferred label pass that follows it.
    TStep labelPass;
    auto settleRender = [&](TStep& best) {
        form.FLastLabelMs = 100; // as after a slow label pass: the settle render defers them
        TStep settle, labels;
        settle.Add(Ms(paint));
        finishRender(settle);
        finishLabels(labels);
        Keep(best, settle);
        if (labels.Stretches > 0) Keep(labelPass, labels);
    };

    // Pan: the preview while the button is held, the settle render after its release.
    TStep panPreview, panSettle;
    for (int round = 0; round < 3; ++round) {
        place();
        form.FinishPendingRender();
        form.InvalidateMap();
        paint();
        settleAll();
        form.MapMouseDown(nullptr, 2, 32, Width / 2, Height / 2);
        form.MapMouseMove(nullptr, 32, Width / 2 + 8, Height / 2);
        TStep preview;
        preview.Add(Ms(paint));
        Keep(panPreview, preview);
        form.MapMouseUp(nullptr, 2, 0, Width / 2 + 8, Height / 2);
        settleRender(panSettle);
    }
    Print("pan step: preview", panPreview, 0, floorMs);
    Print("pan step: settle render", panSettle, 0, floorMs);

    // Wheel: the stretched preview, then the render when the settle timer fires.
    TStep wheelPreview, wheelSettle;
    int interval = 0;
    for (int round = 0; round < 3; ++round) {
        place();
        form.InvalidateMap();
        paint();
        settleAll();
        bool handled = false;
        form.MapMouseWheel(nullptr, 0, 120, QPoint(Width / 2, Height / 2), handled);
        interval = form.FUiTimer->interval();
        TStep preview;
        preview.Add(Ms(paint));
        Keep(wheelPreview, preview);
        form.ZoomSettleTimer();
        settleRender(wheelSettle);
    }
    Print("wheel step: preview", wheelPreview, 0, floorMs);
    Print("wheel step: settle render", wheelSettle, interval, floorMs);
    if (labelPass.Stretches > 0)
        Print("deferred label pass", labelPass, 0, floorMs);
    else
        std::printf("  %-34s %s\n", "deferred label pass", "(labels were not deferred)");

    // A selection change of 1,000 objects recomposes only the selection.
    place();
    form.InvalidateMap();
    paint();
    settleAll();
    TMapDoc& map = *form.FActiveMap;
    TStep select;
    for (int round = 0; round < 3; ++round) {
        map.ClearSelection();
        int n = 0;
        for (auto& o : map.Objects)
            if (n < 1000 && o->Id % 97 == 0) {
                o->SetSelected(true);
                ++n;
            }
        form.SelectionChanged(nullptr);
        TStep step;
        step.Add(Ms(paint));
        Keep(select, step);
    }
    Print("selection change, 1,000 objects", select, 0, floorMs);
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
    std::printf("slices of %.1f ms for maps of %zu objects or more\n", form.FSliceBudgetMs,
                form.FSliceMinObjects);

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
