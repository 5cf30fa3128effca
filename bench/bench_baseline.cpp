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
#include "model/uViewport.h"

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
    // A click 0.6 m inside the middle of the southern side of a parcel in the middle of the map.
    auto clickBeside = [&](TMapDoc& map, const TSyntheticDoc& syn, int32_t tool) {
        tools.SetTool(tool);
        const size_t corner = static_cast<size_t>((syn.Rows / 2) * (syn.Cols + 1) + syn.Cols / 2);
        const TMapPoint* a = map.FindPointById(syn.CornerIds[corner]);
        const TMapPoint* b = map.FindPointById(syn.CornerIds[corner + 1]);
        const TPt target{(a->X + b->X) / 2, (a->Y + b->Y) / 2 + 0.6};
        view.Center = target;
        const TScreenPt p = view.MapToScreen(target);
        return std::pair<int32_t, int32_t>(static_cast<int32_t>(p.X), static_cast<int32_t>(p.Y));
    };
    auto measure = [&](const char* label, TMapDoc& map, const TSyntheticDoc& syn, int32_t tool) {
        const auto [x, y] = clickBeside(map, syn, tool);
        handed = 0;
        tools.BaselineClick(x, y); // builds the search scratch
        const double ms = TimeMs(200, [&] { tools.BaselineClick(x, y); });
        std::printf("%-52s %9.4f ms %7.2f %% of 16 ms (%d of %d clicks handed a baseline on)\n", label, ms,
                    100 * ms / 16, handed, 5 * 200 + 1);
    };
    measure("tool 13 baseline click, active map", doc, active, 13);
    measure("tool 16 baseline click, active then other map", *other.Doc, other, 16);
    return 0;
}
