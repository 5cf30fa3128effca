#include "model/uViewIndex.h"

#include "model/DocBuilder.h"
#include "model/uMapDoc.h"

#include <gtest/gtest.h>

#include <random>

namespace {
// The answer by definition: every object of the list whose bounds are not empty and meet the box.
TMapObjArray Walk(const TMapDoc& doc, const TBBox& box) {
    TMapObjArray r;
    for (const auto& o : doc.Objects) {
        const TBBox b = doc.ObjectBounds(o.get());
        if (!BoxIsEmpty(b) && BoxesIntersect(b, box)) r.push_back(o.get());
    }
    return r;
}

struct TRandomMap {
    TMapDoc Doc;
    std::mt19937 Rng{7};
    std::vector<int32_t> PointIds;

    double Coord(double span) { return std::uniform_real_distribution<double>(0, span)(Rng); }
    int32_t AnyPoint() {
        return PointIds[std::uniform_int_distribution<size_t>(0, PointIds.size() - 1)(Rng)];
    }
    void AddPoint() {
        PointIds.push_back(TDocBuilder{Doc}.Point(650000 + Coord(2000), 250000 + Coord(2000))->Id);
    }
    void AddLine() {
        auto e = std::make_unique<TPolyEnt>(Rng() % 2 ? okPolygon : okPolyline);
        TIdArray ring;
        for (int k = 0; k < 3; ++k) ring.push_back(AnyPoint());
        // Now and then a vertex that names a point yet to come.
        if (Rng() % 3 == 0) ring.push_back(Doc.NextId + 5);
        e->Rings = {ring};
        Doc.AddObject(std::move(e));
    }
    void AddText() {
        auto t = std::make_unique<TTextEnt>();
        t->X = 650000 + Coord(2000);
        t->Y = 250000 + Coord(2000);
        t->Text = "x";
        Doc.AddObject(std::move(t));
    }
    void AddCircle() {
        auto c = std::make_unique<TArcEnt>(okCircle);
        c->Pts = {AnyPoint()};
        c->Radius = 1 + Coord(30);
        Doc.AddObject(std::move(c));
    }
    TMapObject* AnyObject() {
        return Doc.Objects[std::uniform_int_distribution<size_t>(0, Doc.Objects.size() - 1)(Rng)].get();
    }
};
} // namespace

TEST(ViewIndex, AgreesWithAWalkWhileTheMapChanges) {
    TRandomMap m;
    for (int i = 0; i < 1500; ++i) m.AddPoint();
    for (int i = 0; i < 600; ++i) m.AddLine();
    for (int i = 0; i < 300; ++i) m.AddText();
    for (int i = 0; i < 50; ++i) m.AddCircle();
    TMapDoc& doc = m.Doc;
    auto check = [&](int round) {
        for (int q = 0; q < 20; ++q) {
            const double x = 650000 + m.Coord(2100) - 50, y = 250000 + m.Coord(2100) - 50,
                         w = m.Coord(q < 15 ? 60 : 2500);
            const TBBox box{x, y, x + w, y + w * 0.7};
            TMapObjArray got;
            doc.ObjectsInBox(box, got);
            ASSERT_EQ(got, Walk(doc, box)) << "round " << round << " query " << q;
        }
    };
    check(0);
    for (int round = 1; round <= 40; ++round) {
        switch (round % 8) {
        case 0: // points moved and told
            for (int k = 0; k < 30; ++k) {
                TMapPoint* p = doc.FindPointById(m.AnyPoint());
                if (!p) continue;
                p->X += m.Coord(400) - 200;
                doc.ObjectGeometryChanged(p);
            }
            break;
        case 1: // points that lines were waiting for
            for (int k = 0; k < 10; ++k) m.AddLine();
            check(round);
            for (int k = 0; k < 20; ++k) m.AddPoint();
            break;
        case 2: // points removed: they leave their lines
            for (int k = 0; k < 10; ++k)
                if (TMapPoint* p = doc.FindPointById(m.AnyPoint())) doc.RemoveObject(p);
            break;
        case 3: // anything removed
            for (int k = 0; k < 10; ++k) doc.RemoveObject(m.AnyObject());
            break;
        case 4: // texts and rings edited
            for (int k = 0; k < 20; ++k) {
                TMapObject* o = m.AnyObject();
                if (auto* t = dynamic_cast<TTextEnt*>(o)) t->Y += 300;
                if (auto* poly = dynamic_cast<TPolyEnt*>(o); poly && !poly->Rings.empty())
                    poly->Rings[0].push_back(m.AnyPoint());
                doc.AfterObjectChanged(o, true);
            }
            break;
        case 5: // undone and redone: the list is replaced
            doc.PushUndo("x", false);
            for (int k = 0; k < 5; ++k) m.AddText();
            doc.Undo();
            break;
        case 6: // a large move, enough to place the index again
            for (const auto& o : doc.Objects)
                if (auto* p = dynamic_cast<TMapPoint*>(o.get()); p && p->Id % 3 == 0) {
                    p->Y += 700;
                    doc.ObjectGeometryChanged(p);
                }
            break;
        default: // circles added, points merged, and the kept points moved
            for (int k = 0; k < 10; ++k) m.AddCircle();
            for (int k = 0; k < 10; ++k) {
                TMapPoint* keep = doc.FindPointById(m.AnyPoint());
                TMapPoint* drop = doc.FindPointById(m.AnyPoint());
                TMapObject* conflict = nullptr;
                if (keep && drop && doc.MergePoints(keep, drop, conflict)) {
                    keep->X += 150;
                    doc.ObjectGeometryChanged(keep);
                }
            }
        }
        std::erase_if(m.PointIds, [&](int32_t id) { return !doc.FindPointById(id); });
        check(round);
    }
}

TEST(ViewIndex, OddBoxesAndDuplicateIds) {
    TMapDoc doc;
    TDocBuilder b{doc};
    TMapPoint* a = b.Point(0, 0);
    b.Point(10, 10);
    b.Point(NAN, 5); // bounds that are not numbers never meet a box
    b.Square(2, 2, 3);
    const TBBox cases[] = {
        {-1, -1, 1, 1}, {5, 5, 4, 4}, {NAN, 0, 1, 1}, {-1e300, -1e300, 1e300, 1e300}, BoxEmpty()};
    for (const TBBox& box : cases) {
        TMapObjArray got;
        doc.ObjectsInBox(box, got);
        EXPECT_EQ(got, Walk(doc, box)) << box.MinX << " " << box.MaxX;
    }
    // A second object under the id of the first (a damaged file): answered by walking the list.
    auto twin = std::make_unique<TMapPoint>();
    twin->Id = a->Id;
    twin->X = 3;
    twin->Y = 3;
    doc.Objects.push_back(std::move(twin));
    TMapObjArray got;
    doc.ObjectsInBox({2.5, 2.5, 3.5, 3.5}, got);
    EXPECT_EQ(got, Walk(doc, {2.5, 2.5, 3.5, 3.5}));
}

TEST(ViewIndex, MergedPointsTakeTheirLinesAlong) {
    // The first change of a point after the index was made, and then a move of the kept point once the
    // lines have been refreshed.
    TMapDoc doc;
    TDocBuilder b{doc};
    TPolyEnt* square = b.Square(0, 0, 10);
    TMapPoint* far = b.Point(500, 500);
    const TBBox nearFar{490, 490, 510, 510}, moved{590, 490, 610, 510};
    TMapObjArray got;
    doc.ObjectsInBox(nearFar, got);
    ASSERT_EQ(got, Walk(doc, nearFar));
    TMapObject* conflict = nullptr;
    ASSERT_TRUE(doc.MergePoints(far, doc.FindPointById(square->Rings[0][0]), conflict));
    doc.ObjectsInBox(nearFar, got);
    EXPECT_EQ(got, Walk(doc, nearFar));
    EXPECT_EQ(got.size(), 2u);
    far->X += 100;
    doc.ObjectGeometryChanged(far);
    doc.ObjectsInBox(moved, got);
    EXPECT_EQ(got, Walk(doc, moved));
    EXPECT_EQ(got.size(), 2u);
}
