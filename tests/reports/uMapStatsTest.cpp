/*
 * Draws small maps through the fixture and checks the per-layer counts, areas, perimeters and
 * lengths that ComputeLayerStats gathers from the document. TotalLayerStat then adds the rows up,
 * which lets the tests compare the sum with the number of objects in the document. The drawing
 * order matters, because layers unknown to the template are listed in the order in which they
 * first turn up.
 */
#include "reports/uMapStats.h"

#include "support/CadastreMap.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Names(const TLayerStatArray& stats) {
    std::vector<std::string> r;
    for (const TLayerStat& s : stats) r.push_back(s.LayerName);
    return r;
}

} // namespace

TEST(MapStats, EmptyMapHasOnlyAZeroTotal) {
    TMapDoc doc;
    TCadastreMap m(doc);
    const TLayerStatArray stats = ComputeLayerStats(doc, false);
    EXPECT_TRUE(stats.empty());
    const TLayerStat total = TotalLayerStat(stats);
    // The total belongs to no layer, hence -1, and it is returned even when there is nothing to
    // add.
    EXPECT_EQ(total.LayerNo, -1);
    EXPECT_EQ(total.LayerName, "Összesen");
    EXPECT_EQ(total.ObjectCount, 0);
    EXPECT_EQ(total.Area, 0);
}

TEST(MapStats, CountsAndMeasuresPerLayerInTemplateOrderThenUnknownLayers) {
    TMapDoc doc;
    TCadastreMap m(doc);
    m.B.Point(0, 0, 17);
    // Area 100 * 50 - 10 * 10 = 4900, perimeter 300 + 40.
    TPolyEnt* holed = m.Parcel("1", "G1", {0, 0, 100, 50}, {{10, 10, 10, 10}});
    TPolyEnt* flat = m.Polygon(LayerParcels, "FOLDRESZLETEK", {0, 0, 3, 4});
    // Keeps two opposite corners of the 3 by 4 rectangle, a ring with no area. Closing it would
    // count the 5 m twice and give 10.
    flat->Rings[0] = {flat->Rings[0][0], flat->Rings[0][2]}; // two points, 5 m apart
    m.B.Poly(okPolyline, {{{0, 0}, {3, 4}, {3, 10}}}, LayerSubparcels);
    m.B.Point(1, 1, 99);
    TMapPoint* selected = m.B.Point(2, 2, LayerSubparcels);
    selected->Selected = true;
    holed->Selected = true;

    const TLayerStatArray stats = ComputeLayerStats(doc, false);
    // Layer 10's parcel points and the vertices land on layer 0, which the template lacks.
    EXPECT_EQ(Names(stats),
              (std::vector<std::string>{"10 – Földrészlet", "11 – Alrészlet", "(ismeretlen réteg: 17)",
                                        "(ismeretlen réteg: 0)", "(ismeretlen réteg: 99)"}));
    const TLayerStat& parcels = stats[0];
    EXPECT_EQ(parcels.KindCounts[okPolygon], 2);
    EXPECT_EQ(parcels.ObjectCount, 2);
    EXPECT_DOUBLE_EQ(parcels.Area, 4900);
    EXPECT_DOUBLE_EQ(parcels.Perimeter, 300 + 40 + 5); // the hole counts, the two-point ring once
    EXPECT_EQ(parcels.Length, 0);
    const TLayerStat& lines = stats[1];
    EXPECT_EQ(lines.KindCounts[okPolyline], 1);
    EXPECT_EQ(lines.KindCounts[okPoint], 1);
    EXPECT_DOUBLE_EQ(lines.Length, 11); // 5 + 6, the ring left open
    const TLayerStat total = TotalLayerStat(stats);
    // An object counted on two layers, or on none, would break this equality.
    EXPECT_EQ(total.ObjectCount, int32_t(doc.Objects.size()));
    EXPECT_DOUBLE_EQ(total.Area, 4900);

    const TLayerStatArray sel = ComputeLayerStats(doc, true);
    // With the selection filter on, layers without a selected object drop out, so 17, 0 and 99 are
    // gone. The holed parcel and one point remain.
    EXPECT_EQ(Names(sel), (std::vector<std::string>{"10 – Földrészlet", "11 – Alrészlet"}));
    EXPECT_EQ(TotalLayerStat(sel).ObjectCount, 2);
}
