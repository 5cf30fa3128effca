// Frames per second of the painter's geometry pass at 1400 x 1000 pixels on a synthetic map of
// 50,176 parcels over shared corner points (SyntheticDoc.h): dashed parcel boundaries (shared
// edges stroked once), hatches on a fifth of the parcels through a style rule, point marks.
// Views: the whole map, and 1:4000 on its middle (about 2,000 parcels, dash patterns fitted and
// hatches drawn), that one also anti-aliased through the fill raster.
#include "bench/SyntheticDoc.h"
#include "render/uMapPainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {
constexpr int32_t Width = 1400, Height = 1000;

// Called both to build the map and to ask for its extent, so the two must get the same options: a
// size changed in one place alone would aim the view at another map.
TSyntheticDocOptions Options() {
    TSyntheticDocOptions o;
    o.Objects = 151000; // 225^2 corners + 224^2 parcels and texts
    return o;
}

// The map is built on the first call and then shared by the three benchmarks. Paint calls this
// before its timing loop, so building is not counted in the frame time.
TSyntheticDoc& SharedDoc() {
    static TSyntheticDoc s = [] {
        TSyntheticDoc d = MakeSyntheticDoc(Options());
        TTemplate& t = *d.Doc->Template;
        t.mapScale = 4000;
        // The returned reference is to the heap object that the list's pointer owns, so it stays
        // valid when a later push_back moves the pointers.
        auto layer = [&](int32_t no, TColor color, const char* lineType, double width) -> TLayerDef& {
            auto l = std::make_unique<TLayerDef>();
            l->no = no;
            l->color = int32_t(color);
            l->lineType = lineType;
            l->lineWidth = width;
            t.Layers.push_back(std::move(l));
            return *t.Layers.back();
        };
        layer(1, 0x000000, "", 0.18);
        TLayerDef& parcels = layer(2, 0x0000C0, "hatar", 0.25);
        auto rule = std::make_unique<TStyleRule>();
        rule->field = "HRSZ";
        rule->value = "2*";
        rule->fill = "hatch";
        // The rule and the layer refer to the hatch and the line type by id, so these strings must
        // match the ids registered further down.
        rule->hatch = "sraff";
        rule->fillColor = "#008000";
        parcels.Rules.push_back(std::move(rule));
        layer(3, 0x000000, "", 0.18);
        auto lt = std::make_unique<TLineType>();
        lt->id = "hatar";
        ParseLineTypeDef(*lt, "2 -0.5");
        t.LineTypes.push_back(std::move(lt));
        auto h = std::make_unique<THatch>();
        h->id = "sraff";
        h->Lines.push_back(THatchLine{45, 2, 0});
        t.Hatches.push_back(std::move(h));
        t.PointLabels[plCircle].show = true;
        t.PointLabels[plCircle].size = 3;
        return d;
    }();
    return s;
}

void Paint(benchmark::State& state, bool whole, bool antialias) {
    TSyntheticDoc& s = SharedDoc();
    TViewport vp;
    vp.ClientWidth = Width;
    vp.ClientHeight = Height;
    vp.Scale = 4000;
    // Fitting the whole extent replaces the scale set above; the other branch keeps 4000, the
    // template's mapScale, and only centres the view.
    if (whole) {
        vp.ZoomToRect(s.Extent(Options()), 10);
    } else {
        vp.SetScale(4000);
        vp.Center = BoxCenter(s.Extent(Options()));
    }
    QImage image(Width, Height, QImage::Format_ARGB32);
    size_t drawn = 0;
    // Clearing the image and setting up both painters count as part of a frame. The canvas ends
    // with the loop body, so no painter is active on the image when the next round fills it.
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter canvas(&image);
        TMapPainter painter(canvas, vp);
        TPaintOptions options;
        options.Antialias = antialias;
        options.RasterFills = antialias;
        painter.SetOptions(options);
        painter.DrawGeometry(s.Doc.get());
        drawn = painter.GetLayerLists().empty() ? 0 : painter.GetLayerLists()[1].size();
    }
    // kIsRate divides the count by the elapsed time, which is wall time because of UseRealTime
    // below: 200 frames in 4 s give 50.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["parcels"] = double(drawn);
}

void BM_GeometryPassWholeMap(benchmark::State& state) {
    Paint(state, true, false);
}
void BM_GeometryPass4000(benchmark::State& state) {
    Paint(state, false, false);
}
void BM_GeometryPass4000Antialiased(benchmark::State& state) {
    Paint(state, false, true);
}
BENCHMARK(BM_GeometryPassWholeMap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GeometryPass4000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GeometryPass4000Antialiased)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv) {
    // This must come before the application object, which picks its platform plugin when
    // constructed. The final 0 keeps a value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    // Qt has already taken its own arguments out of argv here, and the benchmark library takes its
    // flags from the rest.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
