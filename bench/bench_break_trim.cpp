// Figures for the break, trim and extend tools on a dense synthetic map of 100,000 objects (the
// parcels of SyntheticDoc.h over shared corners, with buildings and lines added), every layer
// visible, in a 1400 x 1000 pixel view at 1:1000 in the middle of the map:
// - per mouse move: the trim preview and the extend preview with no edges chosen (every visible
//   line, polygon, arc and circle is an edge), the break tool's preview with a first place on a
//   parcel, and the break tool's place search over every line and polygon (its first click);
// - one trim click of a parcel by the visible edges, against the undo snapshot it takes first.
// Each preview is printed with its ratio to the 16 ms an interactive tool may take to answer.
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"
#include "edit/uEditTools.h"
#include "render/uViewport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

struct TPos {
    int32_t X, Y;
};

// Milliseconds per move over every position (the best of five rounds, BenchTiming.h).
double PerMoveMs(const std::vector<TPos>& positions, const std::function<void(TPos)>& call) {
    size_t k = 0;
    return TimeMs(static_cast<int>(positions.size()), [&] { call(positions[k++ % positions.size()]); });
}

void Row(const char* what, double ms) {
    std::printf("%-58s %9.4f ms  %6.2f %% of 16 ms\n", what, ms, 100 * ms / 16);
}

TPolyEnt* AddLine(TMapDoc& doc, TPt a, TPt b, int32_t layer) {
    auto e = std::make_unique<TPolyEnt>(okPolyline);
    TIdArray ids;
    for (TPt p : {a, b}) {
        auto m = std::make_unique<TMapPoint>();
        m->X = p.X;
        m->Y = p.Y;
        m->Layer = 1;
        ids.push_back(doc.AddObject(std::move(m))->Id);
    }
    e->Rings.push_back(ids);
    e->Layer = layer;
    return static_cast<TPolyEnt*>(doc.AddObject(std::move(e)));
}

} // namespace

int main() {
    TSyntheticDocOptions o;
    o.Objects = 76000;
    TSyntheticDoc s = MakeSyntheticDoc(o);
    TMapDoc& doc = *s.Doc;
    AddSyntheticLayers(doc, o);
    for (int32_t no : {4, 5}) {
        auto layer = std::make_unique<TLayerDef>();
        layer->no = no;
        doc.Template->Layers.push_back(std::move(layer));
    }
    // Buildings (4 new corners each) and lines: ones crossing a parcel from side to side, and inner
    // ones that stop 3 m short of its sides, in random parcels.
    std::mt19937 rng(50);
    std::uniform_int_distribution<int32_t> cell(1, s.Cols - 2);
    struct TInner {
        TPolyEnt* Line;
        TPt End;
    };
    std::vector<TInner> inner;
    std::vector<std::pair<int32_t, TPt>> crossed; // parcel id, a click point on it
    for (int32_t b = 0; b < 3000; ++b) {
        const int32_t i = cell(rng), j = cell(rng);
        const TPt lo{o.Origin.X + i * o.ParcelW, o.Origin.Y + j * o.ParcelH};
        auto poly = std::make_unique<TPolyEnt>(okPolygon);
        TIdArray ids;
        for (TPt c : {TPt{6, 24}, TPt{14, 24}, TPt{14, 32}, TPt{6, 32}}) {
            auto m = std::make_unique<TMapPoint>();
            m->X = lo.X + c.X;
            m->Y = lo.Y + c.Y;
            m->Layer = 1;
            ids.push_back(doc.AddObject(std::move(m))->Id);
        }
        poly->Rings.push_back(ids);
        poly->Layer = 4;
        doc.AddObject(std::move(poly));
        if (b % 2 == 0) {
            AddLine(doc, {lo.X - 1, lo.Y + 12}, {lo.X + o.ParcelW + 1, lo.Y + 12}, 5);
            // The middle of the parcel's upper side: the part above the line is clicked.
            const TMapPoint *c0 = s.Corner(i, j + 1), *c1 = s.Corner(i + 1, j + 1);
            crossed.push_back({s.ParcelIds[static_cast<size_t>(j) * s.Cols + i],
                               {(c0->X + c1->X) / 2, (c0->Y + c1->Y) / 2}});
        } else {
            inner.push_back({AddLine(doc, {lo.X + 3, lo.Y + 18}, {lo.X + o.ParcelW - 3, lo.Y + 18}, 5),
                             {lo.X + o.ParcelW - 3.5, lo.Y + 18}});
        }
    }
    std::printf("map: %zu objects (%d parcels over shared corners, 3000 buildings, 3000 lines)\n",
                doc.Objects.size(), s.Cols * s.Rows);

    TViewport view;
    ViewSyntheticMiddle(view, doc);
    TEditTools tools(&view);
    tools.ActiveMap = &doc;
    tools.SnapOn = false;
    const TBBox seen{view.Center.X - 700 / view.Zoom, view.Center.Y - 500 / view.Zoom,
                     view.Center.X + 700 / view.Zoom, view.Center.Y + 500 / view.Zoom};
    auto inView = [&](TPt p) {
        return p.X > seen.MinX && p.X < seen.MaxX && p.Y > seen.MinY && p.Y < seen.MaxY;
    };
    auto pixel = [&](TPt p) {
        const auto q = view.MapToScreen(p);
        return TPos{static_cast<int32_t>(std::lround(q.X)), static_cast<int32_t>(std::lround(q.Y))};
    };

    // Trim: mouse positions on parcel edges in the view.
    std::vector<TPos> onEdges, nearEnds;
    std::uniform_real_distribution<double> t(0.1, 0.9);
    for (int32_t k = 0; onEdges.size() < 300 && k < 100000; ++k) {
        const int32_t i = cell(rng), j = cell(rng);
        const TPt a{s.Corner(i, j)->X, s.Corner(i, j)->Y}, b{s.Corner(i + 1, j)->X, s.Corner(i + 1, j)->Y};
        const TPt p = a + (b - a) * t(rng);
        if (inView(p)) onEdges.push_back(pixel(p));
    }
    for (const TInner& l : inner)
        if (inView(l.End) && nearEnds.size() < 300) nearEnds.push_back(pixel(l.End));
    std::printf("view: 1:1000, pick tolerance %.3f m; %zu positions on parcel edges, %zu near line ends\n",
                tools.PickTolerance(), onEdges.size(), nearEnds.size());

    tools.SetTool(51);
    tools.FinishStep(); // nothing selected: every visible edge
    auto move = [&](TPos p) {
        tools.MouseX = p.X;
        tools.MouseY = p.Y;
    };
    tools.TrimExtendPreview(); // builds the map's spatial index
    size_t shown = 0;
    Row("trim preview per mouse move (every visible edge)", PerMoveMs(onEdges, [&](TPos p) {
            move(p);
            tools.TrimExtendPreview();
            shown += !tools.GuideSegments.empty();
        }));
    tools.SetTool(52);
    tools.FinishStep();
    Row("extend preview per mouse move (every visible edge)", PerMoveMs(nearEnds, [&](TPos p) {
            move(p);
            tools.TrimExtendPreview();
            shown += !tools.GuideSegments.empty();
        }));
    tools.SetTool(50);
    Row("break place search per mouse move (first click)", PerMoveMs(onEdges, [&](TPos p) {
            move(p);
            TPolyEnt* obj = nullptr;
            TPolyLoc loc;
            double d = 0;
            shown += tools.PickBreakPlace(view.ScreenToMap(p.X, p.Y), obj, loc, d);
        }));
    // A first place on one parcel, then the preview along its outline.
    const TPolyEnt* parcel = static_cast<TPolyEnt*>(
        doc.FindById(s.ParcelIds[static_cast<size_t>(s.Rows / 2) * s.Cols + s.Cols / 2]));
    const TPtArray ring = doc.RingCoords(parcel, 0);
    move(pixel(ring[0] + (ring[1] - ring[0]) * 0.5));
    tools.MouseDown(0, 0, tools.MouseX, tools.MouseY);
    tools.MouseUp(0, 0, tools.MouseX, tools.MouseY);
    std::vector<TPos> around;
    for (size_t k = 0; k < 4; ++k)
        for (double f = 0.1; f < 0.95; f += 0.1)
            around.push_back(pixel(ring[k] + (ring[(k + 1) % 4] - ring[k]) * f));
    Row("break preview per mouse move (first place on a parcel)", PerMoveMs(around, [&](TPos p) {
            tools.MouseMove(0, p.X, p.Y);
            shown += !tools.GuideSegments.empty();
        }));
    tools.SetTool(0);

    // One trim click of a parcel crossed by a line, against the snapshot the click takes first.
    tools.SetTool(51);
    tools.FinishStep();
    std::vector<std::pair<int32_t, TPt>> clicks;
    for (const auto& c : crossed)
        if (inView(c.second) && clicks.size() < 15) clicks.push_back(c);
    size_t trimmed = 0;
    std::vector<double> clickRuns, pushRuns;
    for (size_t next = 0; next < clicks.size(); ++next) {
        if (doc.CanUndo()) doc.Undo();
        const TPos p = pixel(clicks[next].second);
        move(p);
        tools.TrimExtendPreview(); // the index is rebuilt after the undo, as the next move would
        const size_t before = doc.UndoStack.size();
        clickRuns.push_back(TimeMs(TTimed{nullptr, [&] {
                                              tools.MouseDown(0, 0, p.X, p.Y);
                                              tools.MouseUp(0, 0, p.X, p.Y);
                                          }}));
        trimmed += doc.UndoStack.size() > before;
        // The snapshot alone, on the same map, in the same run.
        pushRuns.push_back(TimeMs(TTimed{nullptr, [&] { doc.PushUndo("Levágás", false); }}));
        doc.DropLastUndo();
    }
    const double clickMs = MedianOf(clickRuns), pushMs = MedianOf(pushRuns);
    std::printf("%-58s %9.4f ms  %6.2f x the undo snapshot (%.4f ms); %zu of %zu clicks trimmed\n",
                "trim click of a parcel by the visible edges", clickMs, clickMs / pushMs, pushMs, trimmed,
                clicks.size());
    std::printf("(previews and places found: %zu)\n", shown);
    return 0;
}
