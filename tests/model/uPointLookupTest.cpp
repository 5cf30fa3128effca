#include "model/uPointLookup.h"

#include "model/uMapDoc.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {
TMapPoint* AddPoint(TMapDoc& doc, double x, double y) {
    return TDocBuilder{doc}.Point(x, y);
}

TMapPoint* AddPointZ(TMapDoc& doc, double x, double y, double z) {
    TMapPoint* p = AddPoint(doc, x, y);
    p->HasZ = true;
    p->Z = z;
    return p;
}

// The answer by definition: least (distance, sequence number) within the radius. Sequence numbers are
// the list order here, as no point was taken out and put back.
TMapPoint* BruteNearest(const TMapDoc& doc, TPt q, double maxDist) {
    TMapPoint* best = nullptr;
    double bestDist = 0;
    for (const auto& o : doc.Objects) {
        auto* p = dynamic_cast<TMapPoint*>(o.get());
        if (!p) continue;
        const double d = PtDist(q, {p->X, p->Y});
        if (d <= maxDist && (!best || d < bestDist)) {
            best = p;
            bestDist = d;
        }
    }
    return best;
}
} // namespace

TEST(PointLookup, CellsAndKeys) {
    const std::pair<double, int64_t> cells[] = {
        {0, 0},
        {0.0009, 0},
        {0.001, 1},
        {-0.0001, -1},
        {650000.0011, 650000001},
        {NAN, (int64_t(1) << 61) - 1},
        {1e13, (int64_t(1) << 61) - 1},
        {-1e13, (int64_t(1) << 61) - 1},
        {9e12, 9000000000000000},
    };
    for (auto [v, cell] : cells) EXPECT_EQ(TPointLookup::Cell(v), cell) << v;
    EXPECT_EQ(TPointLookup::CellKey(0.001, -0.0005), (int64_t(1) << 32) | 0xFFFFFFFFll);
}

TEST(PointLookup, TiesGoToTheFirstAddedEvenAfterAMove) {
    TMapDoc doc;
    TMapPoint* a = AddPoint(doc, 650000, 250000);
    TMapPoint* b = AddPoint(doc, 650000, 250000);
    TPointLookup lookup(doc);
    EXPECT_EQ(lookup.NearestPoint({650000, 250000}, 0.001), a);
    lookup.RemovePoint(a);
    EXPECT_EQ(lookup.NearestPoint({650000, 250000}, 0.001), b);
    a->X += 5;
    lookup.AddPoint(a);
    EXPECT_EQ(lookup.NearestPoint({650000, 250000}, 0.001), b);
    lookup.RemovePoint(a);
    a->X -= 5;
    lookup.AddPoint(a);
    EXPECT_EQ(lookup.NearestPoint({650000, 250000}, 0.001), a);
    // A move without RemovePoint: AddPoint relocates, the number stays.
    b->Y -= 1;
    lookup.AddPoint(b);
    EXPECT_EQ(lookup.NearestPoint({650000, 249999}, 0.001), b);
    EXPECT_EQ(lookup.Count(), 2);
}

TEST(PointLookup, RadiusBoundaries) {
    struct Case {
        TPt pt;
        TPt q;
        double maxDist;
        bool found;
    } cases[] = {
        {{0.0001, 0}, {0, 0}, 0.0001, true}, // exactly the radius
        {{0.00011, 0}, {0, 0}, 0.0001, false}, {{650000.0009, 250000}, {650000.001, 250000}, 0.001, true},
        {{10, 0}, {0, 0}, 6000, false}, // square too wide
        {{10, 0}, {0, 0}, 5000, true},  // widest square allowed
        {{0, 0}, {0, 0}, NAN, false},          {{0, 0}, {0, 0}, -1, false},
        {{0, 0}, {0, 0}, -1e-9, false}, // still inside one cell, yet nothing is nearer than a negative radius
    };
    for (const Case& k : cases) {
        TMapDoc doc;
        AddPoint(doc, k.pt.X, k.pt.Y);
        TPointLookup lookup(doc);
        EXPECT_EQ(lookup.NearestPoint(k.q, k.maxDist) != nullptr, k.found) << k.pt.X << " " << k.maxDist;
    }
}

TEST(PointLookup, BothSidesOfACellBorder) {
    TMapDoc doc;
    TMapPoint* left = AddPoint(doc, 650000.0009, 250000);
    TMapPoint* right = AddPoint(doc, 650000.0011, 250000);
    TPointLookup lookup(doc);
    ASSERT_NE(TPointLookup::Cell(left->X), TPointLookup::Cell(right->X));
    const TPt q{650000.001, 250000};
    TMapPoint* found = lookup.NearestPoint(q, 0.001);
    EXPECT_EQ(found, BruteNearest(doc, q, 0.001));
    lookup.RemovePoint(found);
    EXPECT_EQ(lookup.NearestPoint(q, 0.001), found == left ? right : left);
}

TEST(PointLookup, HeightFilter) {
    TMapDoc doc;
    AddPoint(doc, 0, 0);                            // nearest, no height
    TMapPoint* low = AddPointZ(doc, 0.0003, 0, 90); // out of the height band
    TMapPoint* ok = AddPointZ(doc, 0.0008, 0, 100.4);
    TPointLookup lookup(doc);
    EXPECT_EQ(lookup.NearestPointWithZ({0, 0}, 0.001, 100, 0.5), ok);
    EXPECT_EQ(lookup.NearestPointWithZ({0, 0}, 0.001, 100, 0.3), nullptr);
    EXPECT_EQ(lookup.NearestPointWithZ({0, 0}, 0.001, 90, 0), low);
}

TEST(PointLookup, AgreesWithAFullScan) {
    // Clustered points with many ties, queried with small radii (cell walk) and large ones (the walk
    // over the lookup's own cells).
    TMapDoc doc;
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> grid(0, 40);
    for (int i = 0; i < 400; ++i) AddPoint(doc, 650000 + grid(rng) * 0.0005, 250000 + grid(rng) * 0.0005);
    TPointLookup lookup(doc);
    std::uniform_real_distribution<double> off(-0.005, 0.025);
    for (double r : {0.0, 0.0005, 0.001, 0.003, 0.5, 20.0}) {
        for (int i = 0; i < 200; ++i) {
            const TPt q{650000 + off(rng), 250000 + off(rng)};
            ASSERT_EQ(lookup.NearestPoint(q, r), BruteNearest(doc, q, r)) << r;
        }
    }
}

TEST(PointLookup, AMapReadInPartsKeepsTheListOrder) {
    // Enough objects for the walk to be shared out: ties across the parts go to the point first in
    // the list, two points of one id in different parts are both known, and the point numbers come
    // in list order.
    TMapDoc doc;
    TDocBuilder b{doc};
    constexpr int Half = 70000;
    std::vector<TMapPoint*> points;
    std::vector<int64_t> numbers;
    for (int k = 0; k < 2 * Half; ++k) {
        const int at = k % Half;
        TMapPoint* p = AddPoint(doc, 650000 + (at % 300) * 0.7, 250000 + (at / 300) * 0.7);
        if (k % 5 == 0) {
            p->No = std::to_string(k);
            numbers.push_back(k);
        }
        points.push_back(p);
        if (k % 7 == 0) b.Poly(okPolyline, {{{0, 0}, {1, 1}}}, 2);
    }
    auto twin = std::make_unique<TMapPoint>();
    twin->Id = points[3]->Id;
    twin->X = 640000;
    TMapPoint* second = static_cast<TMapPoint*>(doc.AddObject(std::move(twin)));
    std::vector<int64_t> gathered;
    TPointLookup lookup(doc, gathered);
    EXPECT_EQ(gathered, numbers);
    EXPECT_TRUE(lookup.Contains(points[3]));
    EXPECT_TRUE(lookup.Contains(second));
    EXPECT_EQ(lookup.NearestPoint({640000, 0}, 0.01), second);
    for (int k : {0, 1, 299, 300, 12345, Half - 1})
        EXPECT_EQ(lookup.NearestPoint({points[k]->X, points[k]->Y}, 0.01), points[k]) << k;
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> x(649999, 650211), y(249999, 250165);
    for (int i = 0; i < 50; ++i) {
        const TPt q{x(rng), y(rng)};
        ASSERT_EQ(lookup.NearestPoint(q, 0.5), BruteNearest(doc, q, 0.5)) << q.X << " " << q.Y;
    }
}

// ---- keeping in step with the document

TEST(PointLookup, EveryRemovalFromTheDocumentReachesTheLookup) {
    TMapDoc doc;
    TMapPoint* a = AddPoint(doc, 0, 0);
    TMapPoint* b = AddPoint(doc, 0, 0.0004);
    TMapPoint* c = AddPoint(doc, 5, 5);
    TMapPoint* d = AddPoint(doc, 5, 5.0002);
    TMapPoint* e = AddPoint(doc, 9, 9);
    auto line = std::make_unique<TPolyEnt>(okPolyline);
    line->Rings = {{c->Id, e->Id}};
    doc.AddObject(std::move(line));
    TPointLookup lookup(doc);
    ASSERT_EQ(lookup.Count(), 5);

    doc.RemoveObject(a); // a plain removal
    EXPECT_EQ(lookup.NearestPoint({0, 0}, 0.001), b);
    EXPECT_EQ(lookup.Count(), 4);

    TMapObject* conflict = nullptr;
    ASSERT_TRUE(doc.MergePoints(c, d, conflict)); // the dropped point goes
    EXPECT_EQ(lookup.NearestPoint({5, 5.0002}, 0.0001), nullptr);
    EXPECT_EQ(lookup.NearestPoint({5, 5.0002}, 0.001), c);

    e->X = 20; // moved without telling the lookup, then deleted: the entry still goes
    doc.RemoveObjectsByIds({e->Id, b->Id});
    EXPECT_EQ(lookup.Count(), 1);
    EXPECT_EQ(lookup.NearestPoint({9, 9}, 0.001), nullptr);
    EXPECT_EQ(lookup.NearestPoint({0, 0}, 0.001), nullptr);

    doc.Clear();
    EXPECT_EQ(lookup.Count(), 0);
    TMapPoint* f = AddPoint(doc, 1, 1);
    EXPECT_EQ(lookup.NearestPoint({1, 1}, 0.001), nullptr); // new points are the owner's to add
    lookup.AddPoint(f);
    EXPECT_EQ(lookup.NearestPoint({1, 1}, 0.001), f);
}

TEST(PointLookup, PointsOfOneIdAndFarIdsComeAndGo) {
    // Two points under one id (a list read from a faulty file) and one id far beyond the map's count:
    // each is found, moved and removed as any other, and none is answered once it is gone.
    TMapDoc doc;
    auto add = [&](int32_t id, double x) {
        auto p = std::make_unique<TMapPoint>();
        p->Id = id;
        p->X = x;
        return static_cast<TMapPoint*>(doc.AddObject(std::move(p)));
    };
    TMapPoint* first = add(7, 0);
    TMapPoint* second = add(7, 10);
    TMapPoint* far = add(50000000, 20);
    TMapPoint* plain = AddPoint(doc, 30, 0);
    TPointLookup lookup(doc);
    ASSERT_EQ(lookup.Count(), 4);
    for (TMapPoint* p : {first, second, far, plain}) EXPECT_EQ(lookup.NearestPoint({p->X, 0}, 0.01), p);
    far->X = 25;
    lookup.AddPoint(far); // moved: found at its new place only
    EXPECT_EQ(lookup.NearestPoint({20, 0}, 0.01), nullptr);
    EXPECT_EQ(lookup.NearestPoint({25, 0}, 0.01), far);
    lookup.RemovePoint(plain);
    EXPECT_EQ(lookup.NearestPoint({30, 0}, 0.01), nullptr);
    lookup.AddPoint(plain);
    EXPECT_EQ(lookup.NearestPoint({30, 0}, 0.01), plain);
    for (TMapPoint* p : {first, second, far}) {
        const double x = p->X;
        doc.RemoveObject(p);
        EXPECT_EQ(lookup.NearestPoint({x, 0}, 0.01), nullptr) << x;
    }
    EXPECT_EQ(lookup.Count(), 1);
    EXPECT_TRUE(lookup.Contains(plain));
}

TEST(PointLookup, OnlyDocumentPointsAreTaken) {
    TMapDoc doc;
    TPointLookup lookup(doc);
    TMapPoint stranger;
    lookup.AddPoint(&stranger); // not in the document
    auto early = std::make_unique<TMapPoint>();
    lookup.AddPoint(early.get()); // not yet added: no id
    lookup.AddPoint(nullptr);
    EXPECT_EQ(lookup.Count(), 0);
    TMapPoint* p = static_cast<TMapPoint*>(doc.AddObject(std::move(early)));
    lookup.AddPoint(p);
    lookup.RemovePoint(&stranger); // ignored
    EXPECT_EQ(lookup.NearestPoint({0, 0}, 0), p);
}

TEST(PointLookup, SeveralLookupsAndTheirLifetimes) {
    auto doc = std::make_unique<TMapDoc>();
    TMapPoint* a = AddPoint(*doc, 0, 0);
    auto outer = std::make_unique<TPointLookup>(*doc);
    {
        TPointLookup inner(*doc);
        EXPECT_EQ(doc->PointLookups.size(), 2u);
        doc->RemoveObject(a);
        EXPECT_EQ(inner.Count(), 0);
    }
    EXPECT_EQ(doc->PointLookups.size(), 1u);
    EXPECT_EQ(outer->Count(), 0);
    AddPoint(*doc, 1, 1);
    outer->Rebuild();
    EXPECT_EQ(outer->Count(), 1);
    doc.reset(); // the document goes first: the lookup is emptied and detached
    EXPECT_EQ(outer->Document(), nullptr);
    EXPECT_EQ(outer->Count(), 0);
    EXPECT_EQ(outer->NearestPoint({1, 1}, 1), nullptr);
    outer.reset();
}

TEST(PointLookup, AgreesWithAFullScanOnAGrowingMap) {
    // A surveyed map on centimetres (many equal distances), grown point by point from an empty lookup
    // so the grid is resized on the way, with far strays, moves and deletions, queried at snapping radii.
    TMapDoc doc;
    TPointLookup lookup(doc);
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> cm(0, 200000);
    std::vector<TMapPoint*> pts;
    for (int i = 0; i < 3000; ++i) {
        const bool stray = i % 500 == 8;
        TMapPoint* p = stray ? AddPoint(doc, 1e7 + i, -3e6)
                             : AddPoint(doc, 650000 + cm(rng) * 0.01, 250000 + cm(rng) * 0.01);
        lookup.AddPoint(p);
        pts.push_back(p);
    }
    for (int i = 0; i < 300; ++i) {
        TMapPoint* p = pts[static_cast<size_t>(i) * 7];
        p->X = 650000 + cm(rng) * 0.01; // moved without RemovePoint: AddPoint relocates, the number stays
        lookup.AddPoint(p);
    }
    for (int i = 0; i < 100; ++i) {
        doc.RemoveObject(pts[static_cast<size_t>(i) * 13 + 1]);
        pts[static_cast<size_t>(i) * 13 + 1] = nullptr;
    }
    std::erase(pts, nullptr);
    std::uniform_real_distribution<double> off(-5, 2005);
    for (double r : {0.0, 0.01, 0.1, 1.0, 30.0, 400.0}) {
        for (int i = 0; i < 300; ++i) {
            TPt q{650000 + off(rng), 250000 + off(rng)};
            if (i % 3 == 0) { // right by a point, at a lattice distance from its neighbours
                const TMapPoint* p = pts[static_cast<size_t>(i) * 5];
                q = {std::round(p->X * 10) / 10, std::round(p->Y * 10) / 10};
            }
            ASSERT_EQ(lookup.NearestPoint(q, r), BruteNearest(doc, q, r)) << r << " " << i;
        }
    }
    EXPECT_EQ(lookup.NearestPoint({1e7 + 8, -3e6}, 0.01)->X, 1e7 + 8);
}

TEST(PointLookup, AgreesWithAFullScanWhenPointsArriveRowByRow) {
    // A map pasted row by row keeps landing beyond the extent the grid was last shaped for, and a
    // stack of points on one spot crowds a single cell whatever the grid.
    TMapDoc doc;
    TPointLookup lookup(doc);
    for (int row = 0; row < 60; ++row)
        for (int col = 0; col < 50; ++col)
            lookup.AddPoint(AddPoint(doc, 650000 + col * 3.5, 250000 + row * 2.25));
    for (int i = 0; i < 500; ++i) lookup.AddPoint(AddPoint(doc, 650010, 250010));
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> off(-5, 180);
    for (double r : {0.0, 0.5, 2.0, 25.0})
        for (int i = 0; i < 300; ++i) {
            const TPt q = i % 4 == 0 ? TPt{650010, 250010} : TPt{650000 + off(rng), 250000 + off(rng)};
            ASSERT_EQ(lookup.NearestPoint(q, r), BruteNearest(doc, q, r)) << r << " " << i;
        }
}

TEST(PointLookup, KnowsItsPointsThroughManyRemovalsAndReturns) {
    // Taking points out and putting them back in random order, so that removals land inside runs
    // of neighbouring entries; every point is asked after each batch.
    TMapDoc doc;
    std::vector<TMapPoint*> pts;
    for (int i = 0; i < 2000; ++i) pts.push_back(AddPoint(doc, 650000 + i % 50, 250000 + i / 50));
    TPointLookup lookup(doc);
    std::vector<bool> in(pts.size(), true);
    std::mt19937 rng(5);
    std::uniform_int_distribution<size_t> any(0, pts.size() - 1);
    int count = static_cast<int>(pts.size());
    for (int batch = 0; batch < 40; ++batch) {
        for (int k = 0; k < 150; ++k) {
            const size_t i = any(rng);
            if (in[i])
                lookup.RemovePoint(pts[i]);
            else
                lookup.AddPoint(pts[i]);
            count += in[i] ? -1 : 1;
            in[i] = !in[i];
        }
        ASSERT_EQ(lookup.Count(), count) << batch;
        for (size_t i = 0; i < pts.size(); ++i) {
            ASSERT_EQ(lookup.Contains(pts[i]), in[i]) << batch << " " << i;
            ASSERT_EQ(lookup.NearestPoint({pts[i]->X, pts[i]->Y}, 0.1) == pts[i], in[i]) << batch << " " << i;
        }
    }
}
