// Figures for the safety-zone split: one 30 km zone polygon, 10 m wide, over 3,000 parcels of
// 10 m x 40 m with a route of a vertex every 50 m; one preview (the overlay only), then the split
// with its numbering, labels and renumbering.
#include "bench/BenchMapParts.h"
#include "bench/BenchTiming.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uTemplateSymbology.h"
#include "rightsofway/uVezjogSplit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

int Parcels = 3000; // a first argument gives another count

struct TZoneMap : TBenchMapParts {
    TZoneMap() {
        Table("FOLDRESZLETEK", {"HRSZ", "TELEPULES_ID", "FEKVES"});
        Table("BIZTONSAGI_OVEZET", {"FELIRAT"});
        for (auto [no, table] :
             {std::pair{108, ""}, {22, "BIZTONSAGI_OVEZET"}, {109, ""}, {107, ""}, {20, "FOLDRESZLETEK"}})
            Layer(no, table);
        auto sign = std::make_unique<TSymbol>();
        sign->id = "S1017";
        sign->code = "1017";
        Doc.Template->Symbols.push_back(std::move(sign));
        for (int i = 0; i < Parcels; ++i) {
            TPolyEnt* p = Rect(i * 10.0, 0, 10, 40, 20, "FOLDRESZLETEK");
            p->SetAttrValue("HRSZ", std::to_string(100 + i));
            p->SetAttrValue("TELEPULES_ID", "1");
            p->SetAttrValue("FEKVES", "3720");
        }
        Rect(0.5, 15, Parcels * 10.0 - 1, 10, 22, "BIZTONSAGI_OVEZET");
        auto route = std::make_unique<TPolyEnt>(okPolyline);
        TIdArray ring;
        for (int k = 0; k <= Parcels * 10 / 50; ++k)
            ring.push_back(Point(std::min(k * 50.0 + 1, Parcels * 10.0 - 1), 20));
        route->Rings.push_back(ring);
        route->Layer = 108;
        Doc.AddObject(std::move(route));
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) Parcels = std::max(1, std::atoi(argv[1]));
    TZoneMap m;
    const TVjSplitOptions options = DefaultSplitOptions();
    int32_t pieces = 0, parcels = 0, dropped = 0;
    const double previewMs = TimeMs(1, [&] { PreviewSplit(m.Doc, options, pieces, parcels, dropped); });
    std::printf("map: %zu objects, one zone of %.1f km; preview: %d pieces in %d parcels, %d dropped\n",
                m.Doc.Objects.size(), Parcels * 10.0 / 1000, pieces, parcels, dropped);
    TVjSplitResult r;
    std::string message;
    bool ok = false;
    // Once, on the fresh map: a second split finds the numbers and labels of the first.
    const double splitMs = TimeMs(TTimed{nullptr, [&] { ok = SplitSafetyZone(m.Doc, options, r, message); }});
    if (!ok) {
        std::printf("split failed: %s\n", message.c_str());
        return 1;
    }
    std::printf(
        "split: %d pieces, %d parcels, %d numbers, %d labels, %d route and %d zone points renumbered\n",
        r.PieceCount, r.ParcelCount, r.NumbersCreated, r.LabelsCreated, r.LinePointsRenumbered,
        r.ZonePointsRenumbered);
    std::printf("preview: %.1f ms\nsplit: %.1f ms (%.2f x the preview)\n", previewMs, splitMs,
                splitMs / previewMs);
    return 0;
}
