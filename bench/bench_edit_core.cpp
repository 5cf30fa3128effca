// Figures for the edit tools' core on a synthetic 100,000-object cadastral map (SyntheticDoc.h) in a
// 1400 x 1000 pixel view, once showing the whole map and once at 1:1000 in its middle:
// - one mouse move: UpdateSnap + CursorPoint with all four snap kinds on and a vertex entered (so the
//   perpendicular foot has its reference point), and with the point kind off (the segment kinds alone);
// - the first mouse move after the map changed (the segment grid or the point lookup is rebuilt);
// - one ClickPick, and one FrameSelect over a tenth of the map in window and in crossing mode.
// Each figure is printed with its share of the 16 ms frame budget and its ratio to the floor of a bare
// TPointLookup query at the same places and snap distance.
#include "bench/SyntheticDoc.h"
#include "edit/uEditTools.h"
#include "model/uPointLookup.h"
#include "model/uViewport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {
using TClock = std::chrono::steady_clock;

struct TPos {
    int32_t X, Y;
};

// Milliseconds per call: the best of five rounds over every position.
double TimeMs(const std::vector<TPos>& positions, const std::function<void(TPos)>& call) {
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        const auto t0 = TClock::now();
        for (const TPos& p : positions) call(p);
        const double ms = std::chrono::duration<double, std::milli>(TClock::now() - t0).count();
        best = std::min(best, ms / static_cast<double>(positions.size()));
    }
    return best;
}

void Row(const char* view, const char* what, double ms, double floorMs) {
    std::printf("%-11s %-42s %9.4f ms %7.2f %% of 16 ms %9.0f x lookup\n", view, what, ms, 100 * ms / 16,
                ms / floorMs);
}

void RunView(const char* name, TSyntheticDoc& s, TViewport& view) {
    TMapDoc& doc = *s.Doc;
    TEditTools tools(&view);
    tools.ActiveMap = &doc;
    std::mt19937 rng(3);
    std::uniform_int_distribution<int32_t> x(0, view.ClientWidth - 1), y(0, view.ClientHeight - 1);
    std::vector<TPos> moves(400);
    for (TPos& p : moves) p = {x(rng), y(rng)};

    TPointLookup lookup(doc);
    const double d = tools.SnapDistance();
    volatile const void* sink = nullptr;
    volatile double sinkX = 0;
    const double floorMs =
        TimeMs(moves, [&](TPos p) { sink = lookup.NearestPoint(view.ScreenToMap(p.X, p.Y), d); });
    std::printf("%-11s snap distance %.3f m, pick tolerance %.3f m, bare TPointLookup query %.5f ms\n", name,
                d, tools.PickTolerance(), floorMs);

    tools.SnapMask = 15;
    tools.Vertices = {{view.Center.X, view.Center.Y}};
    auto move = [&](TPos p) {
        tools.MouseX = p.X;
        tools.MouseY = p.Y;
        tools.UpdateSnap(p.X, p.Y);
        sinkX = tools.CursorPoint().X;
    };
    tools.UpdateSnap(0, 0); // builds the segment grid
    Row(name, "mouse move, all four snap kinds", TimeMs(moves, move), floorMs);
    tools.SnapMask = 2 | 4 | 8;
    Row(name, "mouse move, midpoint, foot, intersection", TimeMs(moves, move), floorMs);

    std::vector<TPos> one(1, moves[0]);
    auto afterChange = [&](TPos p) {
        doc.SetModified(true);
        move(p);
    };
    Row(name, "first move after a change, segment kinds", TimeMs(one, afterChange), floorMs);
    tools.SnapMask = 1;
    Row(name, "first move after a change, point kind", TimeMs(one, afterChange), floorMs);
    Row(name, "mouse move, point kind (the default)", TimeMs(moves, move), floorMs);

    std::vector<TPos> clicks(moves.begin(), moves.begin() + 40);
    Row(name, "ClickPick", TimeMs(clicks, [&](TPos p) { tools.ClickPick(p.X, p.Y, 0); }), floorMs);

    // A frame over a tenth of the map's area (or of the view when the view shows less).
    const TBBox ext = doc.DocumentBounds();
    const double fw = std::min((ext.MaxX - ext.MinX) * view.Zoom, 1.0 * view.ClientWidth) * 0.3162;
    const double fh = std::min((ext.MaxY - ext.MinY) * view.Zoom, 1.0 * view.ClientHeight) * 0.3162;
    const int32_t x0 = static_cast<int32_t>(view.ClientWidth / 2 - fw / 2),
                  x1 = static_cast<int32_t>(x0 + fw);
    const int32_t y0 = static_cast<int32_t>(view.ClientHeight / 2 - fh / 2),
                  y1 = static_cast<int32_t>(y0 + fh);
    std::vector<TPos> frames(3, TPos{0, 0});
    Row(name, "FrameSelect window, a tenth of the map",
        TimeMs(frames, [&](TPos) { tools.FrameSelect(x0, y0, x1, y1, 0); }), floorMs);
    std::printf("%-11s   window frame caught %d objects\n", name, doc.SelectedCount());
    Row(name, "FrameSelect crossing, a tenth of the map",
        TimeMs(frames, [&](TPos) { tools.FrameSelect(x1, y0, x0, y1, 0); }), floorMs);
    std::printf("%-11s   crossing frame caught %d objects\n", name, doc.SelectedCount());
    doc.ClearSelection();
    (void)sink;
    (void)sinkX;
}
} // namespace

int main() {
    TSyntheticDocOptions options;
    TSyntheticDoc s = MakeSyntheticDoc(options);
    std::printf("synthetic map: %zu objects, %d x %d parcels\n", s.Doc->Objects.size(), s.Cols, s.Rows);

    TViewport view;
    view.ClientWidth = 1400;
    view.ClientHeight = 1000;
    view.ZoomToRect(s.Doc->DocumentBounds(), 10);
    RunView("whole map", s, view);

    TViewport close;
    close.ClientWidth = 1400;
    close.ClientHeight = 1000;
    close.Center = BoxCenter(s.Doc->DocumentBounds());
    close.SetScale(1000);
    close.Scale = 1000;
    RunView("1:1000", s, close);
    return 0;
}
