// Figures of the DXF export's label places on a synthetic map of 50,000 parcels (SyntheticDoc.h)
// at 1:1000, with numbered corner points and parcel numbers as layer labels: ComputeDxfLabelPlaces
// of the main window (offscreen) against the painter's own label placement over the same view and
// options (TDxfLabelLayout alone) in the same run. The difference is the export's share: the
// bounds, the places turned into map coordinates and the table. Best of three rounds.
// Run: build/release/bin/bench_dxf_labels [parcels per grid side, default 224]
#include "app/fMain.h"
#include "bench/SyntheticDoc.h"
#include "render/uMapPainter.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {
using TClock = std::chrono::steady_clock;

double BestMs(const std::function<void()>& measured) {
    double best = 1e300;
    for (int round = 0; round < 3; ++round) {
        const auto t0 = TClock::now();
        measured();
        best = std::min(best, std::chrono::duration<double, std::milli>(TClock::now() - t0).count());
    }
    return best;
}

TSyntheticDoc MakeDoc(int side) {
    TSyntheticDocOptions o;
    o.Objects = (side + 1) * (side + 1) + 2 * side * side;
    TSyntheticDoc d = MakeSyntheticDoc(o);
    TTemplate& t = *d.Doc->Template;
    for (const char* avoid : {"2", "1", ""}) {
        auto l = std::make_unique<TLayerDef>();
        l->no = static_cast<int32_t>(t.Layers.size()) + 1;
        l->labelAvoid = avoid;
        t.Layers.push_back(std::move(l));
    }
    t.Layers[1]->labelField = "HRSZ";
    t.Layers[2]->visible = false; // the parcel-number texts: the labels stand in for them
    t.PointLabels[plNo].show = true;
    t.mapScale = 1000;
    return d;
}

// The painter's placement alone, over the view and options of ComputeDxfLabelPlaces.
size_t PainterPlaces(TMapDoc& doc) {
    TDxfLabelLayout layout(&doc, doc.DocumentBounds(), 1000);
    return layout.Painter().GetLabelPlaces().size();
}
} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int side = argc > 1 ? std::atoi(argv[1]) : 224;
    TSyntheticDoc d = MakeDoc(side);
    TMainForm form;
    size_t places = 0, painterPlaces = 0;
    const double own = BestMs([&] {
        TDxfLabelPlaces table;
        form.ComputeDxfLabelPlaces(d.Doc.get(), table);
        places = table.size();
    });
    const double painter = BestMs([&] { painterPlaces = PainterPlaces(*d.Doc); });
    const TBBox b = d.Doc->DocumentBounds();
    std::printf("DXF label places, %zu parcels, %zu objects, %.0f x %.0f m at 1:1000 (%.2f px/mm)\n",
                d.ParcelIds.size(), d.Doc->Objects.size(), b.MaxX - b.MinX, b.MaxY - b.MinY,
                DxfLabelResolution(b, 1000));
    std::printf("  ComputeDxfLabelPlaces:     %10.1f ms, %zu places\n", own, places);
    std::printf("  the painter's placement:   %10.1f ms, %zu placed (hidden ones included)\n", painter,
                painterPlaces);
    std::printf("  ratio:                     %10.3f (aim: at most 1.2)\n", own / painter);
    return 0;
}
