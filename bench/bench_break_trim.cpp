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
#include "model/uViewport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

// Milliseconds per move over every position (the best of five rounds, BenchTiming.h).
double PerMoveMs(const std::vector<TPt>& positions, const std::function<void(TPt)>& call) {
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
    std::vector<TPt> nearEnds; // 0.5 m inside an inner line's end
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
        } else {
            AddLine(doc, {lo.X + 3, lo.Y + 18}, {lo.X + o.ParcelW - 3, lo.Y + 18}, 5);
            nearEnds.push_back({lo.X + o.ParcelW - 3.5, lo.Y + 18});
        }
    }
    // Parcels of the top row crossed by a line, to be clicked on their outer side (no neighbour
    // shares it, so the click names the parcel).
    std::vector<TPt> clicks;
    for (int32_t i = 2; i < s.Cols - 2 && clicks.size() < 15; i += 7) {
        const int32_t j = s.Rows - 1;
        const TPt lo{o.Origin.X + i * o.ParcelW, o.Origin.Y + j * o.ParcelH};
        AddLine(doc, {lo.X - 1, lo.Y + 12}, {lo.X + o.ParcelW + 1, lo.Y + 12}, 5);
        const TMapPoint *c0 = s.Corner(i, j + 1), *c1 = s.Corner(i + 1, j + 1);
        clicks.push_back({(c0->X + c1->X) / 2, (c0->Y + c1->Y) / 2});
    }
    std::printf("map: %zu objects (%d parcels over shared corners, 3000 buildings, %zu lines)\n",
                doc.Objects.size(), s.Cols * s.Rows, 3000 + clicks.size());

    // The view at 1:1000, centred on each mouse position in turn, the mouse in its middle pixel.
    TViewport view;
    ViewSyntheticMiddle(view, doc);
    TEditTools tools(&view);
    tools.ActiveMap = &doc;
    tools.SnapOn = false;
    std::string lastPrompt;
    tools.OnPrompt = [&](const std::string& text) { lastPrompt = text; };
    const int32_t cx = view.ClientWidth / 2, cy = view.ClientHeight / 2;
    auto move = [&](TPt p) {
        view.Center = p;
        tools.MouseX = cx;
        tools.MouseY = cy;
    };

    std::vector<TPt> onEdges;
    std::uniform_real_distribution<double> t(0.1, 0.9);
    while (onEdges.size() < 300) {
        const int32_t i = cell(rng), j = cell(rng);
        const TPt a{s.Corner(i, j)->X, s.Corner(i, j)->Y}, b{s.Corner(i + 1, j)->X, s.Corner(i + 1, j)->Y};
        onEdges.push_back(a + (b - a) * t(rng));
    }
    nearEnds.resize(std::min<size_t>(nearEnds.size(), 300));
    std::printf("view: 1:1000, pick tolerance %.3f m; %zu positions on parcel edges, %zu near line ends\n",
                tools.PickTolerance(), onEdges.size(), nearEnds.size());

    size_t trimShown = 0, extendShown = 0, placesFound = 0, breakShown = 0;
    tools.SetTool(51);
    tools.FinishStep();        // nothing selected: every visible edge
    tools.TrimExtendPreview(); // builds the map's spatial index
    Row("trim preview per mouse move (every visible edge)", PerMoveMs(onEdges, [&](TPt p) {
            move(p);
            tools.TrimExtendPreview();
            trimShown += !tools.GuideSegments.empty();
        }));
    tools.SetTool(52);
    tools.FinishStep();
    Row("extend preview per mouse move (every visible edge)", PerMoveMs(nearEnds, [&](TPt p) {
            move(p);
            tools.TrimExtendPreview();
            extendShown += !tools.GuideSegments.empty();
        }));
    tools.SetTool(50);
    Row("break place search per mouse move (first click)", PerMoveMs(onEdges, [&](TPt p) {
            move(p);
            TPolyEnt* obj = nullptr;
            TPolyLoc loc;
            double d = 0;
            placesFound += tools.PickBreakPlace(p, obj, loc, d);
        }));
    // A first place on one parcel, then the preview along its outline.
    const auto* parcel = static_cast<TPolyEnt*>(
        doc.FindById(s.ParcelIds[static_cast<size_t>(s.Rows / 2) * s.Cols + s.Cols / 2]));
    TPtArray ring = doc.RingCoords(parcel, 0);
    move(ring[0] + (ring[1] - ring[0]) * 0.5);
    tools.MouseDown(0, 0, cx, cy);
    tools.MouseUp(0, 0, cx, cy);
    // The side is shared: the place went to whichever parcel the search found first.
    ring = doc.RingCoords(static_cast<TPolyEnt*>(doc.FindById(tools.BreakObjectId)), 0);
    std::vector<TPt> around;
    for (size_t k = 0; k < 4; ++k)
        for (double f = 0.1; f < 0.95; f += 0.1)
            around.push_back(ring[k] + (ring[(k + 1) % 4] - ring[k]) * f);
    Row("break preview per mouse move (first place on a parcel)", PerMoveMs(around, [&](TPt p) {
            move(p);
            tools.MouseMove(0, cx, cy);
            breakShown += !tools.GuideSegments.empty();
        }));
    tools.SetTool(0);
    doc.ClearSelection(); // the break's first place selected its parcel

    // One trim click of a parcel crossed by a line, against the snapshot the click takes first.
    tools.SetTool(51);
    tools.FinishStep();
    // The clicks follow one another on different parcels; the first one after the map was last
    // replaced also pays for the indexes that its first change of a point makes the map build.
    size_t trimmed = 0;
    std::vector<double> clickRuns, pushRuns;
    for (const TPt c : clicks) {
        move(c);
        tools.TrimExtendPreview();
        const size_t before = doc.UndoStack.size();
        clickRuns.push_back(TimeMs(TTimed{nullptr, [&] {
                                              tools.MouseDown(0, 0, cx, cy);
                                              tools.MouseUp(0, 0, cx, cy);
                                          }}));
        trimmed += doc.UndoStack.size() > before;
        // The snapshot alone, on the same map, in the same run.
        pushRuns.push_back(TimeMs(TTimed{nullptr, [&] { doc.PushUndo("Levágás", false); }}));
        doc.DropLastUndo();
    }
    const double firstMs = clickRuns.front();
    const double clickMs = MedianOf({clickRuns.begin() + 1, clickRuns.end()}), pushMs = MedianOf(pushRuns);
    std::printf("%-58s %9.4f ms  %6.2f x the undo snapshot (%.4f ms)\n",
                "trim click of a parcel by the visible edges", clickMs, clickMs / pushMs, pushMs);
    std::printf("%-58s %9.4f ms  %6.2f x the undo snapshot; %zu of %zu clicks trimmed\n",
                "  the first such click after the map was built", firstMs, firstMs / pushMs, trimmed,
                clicks.size());
    std::printf("last click: %s\n", lastPrompt.c_str());
    std::printf("previews shown: trim %zu, extend %zu, break %zu; break places found %zu\n", trimShown,
                extendShown, breakShown, placesFound);
    return 0;
}
