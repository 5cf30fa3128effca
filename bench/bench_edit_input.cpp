// Figures for the edit tools' input on a synthetic 100,000-object cadastral map (SyntheticDoc.h) in a
// 1400 x 1000 pixel view at 1:1000 in its middle:
// - one MouseMove while a polyline is being drawn (snap, cursor point) followed by PaintOverlay onto
//   a ready image: the rubber band that must follow the mouse within a frame;
// - finishing a ten-vertex polygon: its undo step, ten new vertex points, AfterObjectChanged, the
//   selection; against the floor of a bare TMapDoc::PushUndo on the same map.
// Each figure is printed with its share of the 16 ms frame budget.
#include "bench/SyntheticDoc.h"
#include "edit/uEditTools.h"
#include "model/uViewport.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {
using TClock = std::chrono::steady_clock;

// Milliseconds per call: the best of the rounds.
double BestMs(int32_t rounds, int32_t callsPerRound, const std::function<void(int32_t)>& call) {
    double best = 1e300;
    for (int32_t r = 0; r < rounds; ++r) {
        const auto t0 = TClock::now();
        for (int32_t i = 0; i < callsPerRound; ++i) call(r * callsPerRound + i);
        const double ms = std::chrono::duration<double, std::milli>(TClock::now() - t0).count();
        best = std::min(best, ms / callsPerRound);
    }
    return best;
}
} // namespace

int main() {
    TSyntheticDocOptions options;
    TSyntheticDoc s = MakeSyntheticDoc(options);
    TMapDoc& doc = *s.Doc;
    std::printf("synthetic map: %zu objects\n", doc.Objects.size());

    TViewport view;
    ViewSyntheticMiddle(view, doc);

    AddSyntheticLayers(doc, options);
    TEditTools tools(&view);
    tools.ActiveMap = &doc;
    tools.OnPrompt = [](const std::string& text) {
        if (!text.empty()) std::printf("  prompt: %s\n", text.c_str());
    };
    doc.ActiveLayer = options.ParcelLayer;
    tools.SnapMask = 1 | 2 | 4;

    // A polyline with a few vertices, the mouse wandering over the view.
    tools.SetTool(4);
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t x = 500 + 60 * i, y = 400 + (i % 2) * 50;
        tools.MouseDown(0, 0, x, y);
        tools.MouseUp(0, 0, x, y);
    }
    QImage image(view.ClientWidth, view.ClientHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter canvas(&image);
    std::mt19937 rng(5);
    std::uniform_int_distribution<int32_t> rx(0, view.ClientWidth - 1), ry(0, view.ClientHeight - 1);
    std::vector<std::pair<int32_t, int32_t>> moves(400);
    for (auto& m : moves) m = {rx(rng), ry(rng)};
    tools.MouseMove(0, moves[0].first, moves[0].second); // builds the snap scratch
    const double moveMs = BestMs(5, 400, [&](int32_t i) {
        const auto& m = moves[static_cast<size_t>(i % 400)];
        tools.MouseMove(0, m.first, m.second);
        tools.PaintOverlay(canvas);
    });
    std::printf("%-52s %9.4f ms %7.2f %% of 16 ms\n", "MouseMove + PaintOverlay, polyline being drawn",
                moveMs, 100 * moveMs / 16);
    std::printf("  %d vertices entered, last move snapped: %s\n", tools.PendingPointCount(),
                tools.Snapped ? "yes" : "no");
    tools.CancelOperation();

    // The floor: a bare undo step on the same map.
    const double pushMs = BestMs(5, 1, [&](int32_t) {
        doc.PushUndo("Poligon", false);
        doc.DropLastUndo();
    });

    // Ten free vertices on a small circle somewhere new each time; the undo step is dropped after
    // the timing so that the stack does not grow with copies of the map.
    tools.SetTool(5);
    const TBBox box = doc.DocumentBounds();
    double finishMs = 1e300;
    for (int32_t round = 0; round < 5; ++round) {
        const TPt c{box.MinX + 100 + 37.0 * round, box.MinY + 100 + 53.0 * round};
        tools.Vertices.clear();
        for (int32_t k = 0; k < 10; ++k) {
            const double a = k * 2 * 3.14159265358979 / 10;
            tools.Vertices.push_back({c.X + 3 * std::cos(a), c.Y + 3 * std::sin(a), 0, 0, false});
        }
        const auto t0 = TClock::now();
        tools.FinishStep();
        finishMs = std::min(finishMs, std::chrono::duration<double, std::milli>(TClock::now() - t0).count());
        doc.DropLastUndo();
    }
    std::printf("%-52s %9.4f ms %7.2f %% of 16 ms %7.2f x bare PushUndo (%.3f ms)\n",
                "finishing a ten-vertex polygon", finishMs, 100 * finishMs / 16, finishMs / pushMs, pushMs);
    std::printf("map now: %zu objects\n", doc.Objects.size());
    return 0;
}
