// Figures for the baseline click of the construction tools on a synthetic 100,000-object cadastral
// map (SyntheticDoc.h) with a second visible 100,000-object map shifted beside it, in a 1400 x 1000
// pixel view at 1:1000 in the middle of the active map:
// - tool 13: a click beside a parcel side, so the segment search over the active map runs and hands
//   the segment on;
// - tool 16: the same kind of click over the other map, where the active map has nothing, so both
//   are searched.
// Each figure is printed with its share of the 16 ms an interactive tool may take to answer.
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"
#include "edit/uEditTools.h"
#include "render/uViewport.h"

#include <cstdio>

namespace {
void AddLayers(TMapDoc& doc, const TSyntheticDocOptions& options) {
    for (int32_t no : {options.PointLayer, options.ParcelLayer, options.TextLayer})
        if (!doc.Template->LayerByNo(no)) {
            auto layer = std::make_unique<TLayerDef>();
            layer->no = no;
            doc.Template->Layers.push_back(std::move(layer));
        }
}
} // namespace

int main() {
    TSyntheticDocOptions options;
    TSyntheticDoc active = MakeSyntheticDoc(options);
    TSyntheticDocOptions otherOptions = options;
    otherOptions.Seed = 2;
    // The other map lies east of the active one, so a click there finds nothing in the active map.
    otherOptions.Origin.X += 20000;
    TSyntheticDoc other = MakeSyntheticDoc(otherOptions);
    TMapDoc& doc = *active.Doc;
    AddLayers(doc, options);
    AddLayers(*other.Doc, otherOptions);
    std::printf("synthetic maps: %zu and %zu objects\n", doc.Objects.size(), other.Doc->Objects.size());

    TViewport view;
    view.ClientWidth = 1400;
    view.ClientHeight = 1000;
    view.SetScale(1000);
    view.Scale = 1000;
    TEditTools tools(&view);
    tools.ActiveMap = &doc;
    tools.OtherMaps = {other.Doc.get()};
    int32_t handed = 0;
    tools.OnBaselineReady = [&](const TBaseline&) { ++handed; };

    // A click 0.6 m inside the middle of a parcel's southern side, away from its corners.
    auto clickBeside = [&](TMapDoc& map, int32_t tool) {
        const TPt lo = BoxCenter(map.DocumentBounds());
        tools.SetTool(tool);
        view.Center = lo;
        const TPt m{lo.X + options.ParcelW / 2, lo.Y};
        TMapPoint* near = map.NearestPoint(m, options.ParcelH, 0);
        const TPt target = near ? TPt{near->X + options.ParcelW / 2, near->Y + 0.6} : m;
        const TScreenPt p = view.MapToScreen(target);
        return std::pair<int32_t, int32_t>(static_cast<int32_t>(p.X), static_cast<int32_t>(p.Y));
    };
    auto measure = [&](const char* label, TMapDoc& map, int32_t tool) {
        const auto [x, y] = clickBeside(map, tool);
        handed = 0;
        tools.BaselineClick(x, y); // builds the search scratch
        const double ms = TimeMs(200, [&] { tools.BaselineClick(x, y); });
        std::printf("%-52s %9.4f ms %7.2f %% of 16 ms (%d of %d handed on, phase %d)\n", label, ms,
                    100 * ms / 16, handed, 5 * 200 + 1, tools.BaselinePhase);
    };
    measure("tool 13 baseline click, active map", doc, 13);
    measure("tool 16 baseline click, active then other map", *other.Doc, 16);
    return 0;
}
