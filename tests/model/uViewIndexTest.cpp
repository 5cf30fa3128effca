#include "model/uViewIndex.h"

#include "model/uMapDoc.h"
#include "support/DocBuilder.h"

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
    // One round of edits of the kinds the index must follow; between runs once in the middle, with
    // lines waiting for points that are yet to come.
    template <class F> void Edit(int round, F&& between) {
        switch (round % 8) {
        case 0: // points moved and told
            for (int k = 0; k < 30; ++k) {
                TMapPoint* p = Doc.FindPointById(AnyPoint());
                if (!p) continue;
                p->X += Coord(400) - 200;
                Doc.ObjectGeometryChanged(p);
            }
            break;
        case 1: // points that lines were waiting for
            for (int k = 0; k < 10; ++k) AddLine();
            between();
            for (int k = 0; k < 20; ++k) AddPoint();
            break;
        case 2: // points removed: they leave their lines
            for (int k = 0; k < 10; ++k)
                if (TMapPoint* p = Doc.FindPointById(AnyPoint())) Doc.RemoveObject(p);
            break;
        case 3: // anything removed
            for (int k = 0; k < 10; ++k) Doc.RemoveObject(AnyObject());
            break;
        case 4: // texts and rings edited
            for (int k = 0; k < 20; ++k) {
                TMapObject* o = AnyObject();
                if (auto* t = dynamic_cast<TTextEnt*>(o)) t->Y += 300;
                if (auto* poly = dynamic_cast<TPolyEnt*>(o); poly && !poly->Rings.empty())
                    // Now and then a point yet to come, named by a line that was there before.
                    poly->Rings[0].push_back(k % 5 == 0 ? Doc.NextId + 2 : AnyPoint());
                Doc.AfterObjectChanged(o, true);
            }
            break;
        case 5: // undone and redone: the list is replaced
            Doc.PushUndo("x", false);
            for (int k = 0; k < 5; ++k) AddText();
            Doc.Undo();
            break;
        case 6: // a large move, enough to place the index again
            for (const auto& o : Doc.Objects)
                if (auto* p = dynamic_cast<TMapPoint*>(o.get()); p && p->Id % 3 == 0) {
                    p->Y += 700;
                    Doc.ObjectGeometryChanged(p);
                }
            break;
        default: // circles added, points merged, and the kept points moved
            for (int k = 0; k < 10; ++k) AddCircle();
            for (int k = 0; k < 10; ++k) {
                TMapPoint* keep = Doc.FindPointById(AnyPoint());
                TMapPoint* drop = Doc.FindPointById(AnyPoint());
                TMapObject* conflict = nullptr;
                if (keep && drop && Doc.MergePoints(keep, drop, conflict)) {
                    keep->X += 150;
                    Doc.ObjectGeometryChanged(keep);
                }
            }
        }
        std::erase_if(PointIds, [&](int32_t id) { return !Doc.FindPointById(id); });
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
        m.Edit(round, [&] { check(round); });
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

namespace {
TMapObjArray UsersByWalk(const TMapDoc& doc, int32_t id) {
    TMapObjArray r;
    for (const auto& o : doc.Objects) {
        const TIdArray ids = doc.ObjectPointIds(o.get());
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) r.push_back(o.get());
    }
    return r;
}

// The nearest point within maxDist, the first of equally near ones, skipping skipId.
TMapPoint* NearestByWalk(const TMapDoc& doc, TPt p, double maxDist, int32_t skipId) {
    TMapPoint* best = nullptr;
    double bestDist = 0;
    for (const auto& o : doc.Objects)
        if (auto* q = dynamic_cast<TMapPoint*>(o.get()); q && q->Id != skipId) {
            const double d = PtDist(p, {q->X, q->Y});
            if (d <= maxDist && (!best || d < bestDist)) {
                best = q;
                bestDist = d;
            }
        }
    return best;
}

// Edits beyond the view's own round: redo, removal in bulk, unused points freed, vertices inserted
// mid-ring and dropped, layers changed.
void EditMore(TRandomMap& m, int round) {
    TMapDoc& doc = m.Doc;
    switch (round % 5) {
    case 0:
        doc.PushUndo("y", false);
        for (int k = 0; k < 5; ++k) m.AddLine();
        doc.Undo();
        doc.Redo();
        break;
    case 1: {
        TIdArray ids;
        for (int k = 0; k < 8; ++k) ids.push_back(m.AnyObject()->Id);
        doc.RemoveObjectsByIds(ids);
        break;
    }
    case 2: {
        TIdArray ids;
        for (int k = 0; k < 30; ++k) ids.push_back(m.AnyPoint());
        std::erase_if(ids, [&](int32_t id) { return doc.IsPointUsed(id); });
        doc.RemoveUnusedPoints(ids);
        break;
    }
    case 3:
        for (int k = 0; k < 20; ++k)
            if (auto* poly = dynamic_cast<TPolyEnt*>(m.AnyObject()); poly && poly->Rings[0].size() > 2) {
                TIdArray& ring = poly->Rings[0];
                if (k % 2)
                    ring.insert(ring.begin() + 1, m.AnyPoint());
                else
                    ring.erase(ring.begin());
                doc.AfterObjectChanged(poly, true);
            }
        break;
    default:
        for (int k = 0; k < 20; ++k) doc.SetObjectLayer(m.AnyObject(), k % 3);
    }
    std::erase_if(m.PointIds, [&](int32_t id) { return !doc.FindPointById(id); });
}
} // namespace

TEST(ViewIndex, PointUsersAndNearestPointsAgreeWithAWalkWhileTheMapChanges) {
    TRandomMap m;
    for (int i = 0; i < 800; ++i) m.AddPoint();
    for (int i = 0; i < 500; ++i) m.AddLine();
    for (int i = 0; i < 100; ++i) m.AddText();
    for (int i = 0; i < 40; ++i) m.AddCircle();
    TMapDoc& doc = m.Doc;
    auto check = [&](int round) {
        // Asked straight after the edits; a view is made again only where an undo dropped the index.
        TMapObjArray candidates;
        if (!PointUsersFromIndex(doc, m.AnyPoint(), candidates)) {
            doc.ObjectsInBox({0, 0, 1, 1}, candidates);
            ASSERT_TRUE(PointUsersFromIndex(doc, m.AnyPoint(), candidates));
        }
        // Ids up to the next: points used and unused, removed points, and other objects.
        for (int32_t id = 1; id < doc.NextId + 3; id += 1 + static_cast<int32_t>(m.Rng() % 40)) {
            const TMapObjArray want = UsersByWalk(doc, id);
            ASSERT_EQ(doc.ObjectsUsingPoint(id), want) << "round " << round << " id " << id;
            ASSERT_EQ(doc.IsPointUsed(id), !want.empty()) << "round " << round << " id " << id;
        }
    };
    auto checkNearest = [&](int round) {
        for (int q = 0; q < 40; ++q) {
            const TMapPoint* at = doc.FindPointById(m.AnyPoint());
            ASSERT_TRUE(at);
            // On a point (ties with its twins), beside one, or anywhere; as far as nothing or the map.
            const TPt p = q % 3 == 0   ? TPt{at->X, at->Y}
                          : q % 3 == 1 ? TPt{at->X + 0.7, at->Y - 0.2}
                                       : TPt{650000 + m.Coord(2000), 250000 + m.Coord(2000)};
            const double maxDist = q % 4 == 0 ? 0 : q % 4 == 1 ? 0.75 : q % 4 == 2 ? m.Coord(80) : 1e6;
            const int32_t skip = q % 5 == 0 ? at->Id : 0;
            ASSERT_EQ(doc.NearestPoint(p, maxDist, skip), NearestByWalk(doc, p, maxDist, skip))
                << "round " << round << " query " << q;
        }
    };
    check(0);
    for (int round = 1; round <= 40; ++round) {
        m.Edit(round, [&] { check(round); });
        check(round);
        checkNearest(round);
        // Twins of a point: the first of them in the list is the nearest.
        for (int k = 0; k < 3; ++k) {
            const TMapPoint* at = doc.FindPointById(m.AnyPoint());
            m.PointIds.push_back(TDocBuilder{doc}.Point(at->X, at->Y)->Id);
        }
        EditMore(m, round);
        checkNearest(round);
        check(round);
    }
    // Without an index the list is walked.
    doc.RebuildIdIndex();
    TMapObjArray none;
    EXPECT_FALSE(PointUsersFromIndex(doc, m.AnyPoint(), none));
    const int32_t id = m.AnyPoint();
    EXPECT_EQ(doc.ObjectsUsingPoint(id), UsersByWalk(doc, id));
    const TMapPoint* at = doc.FindPointById(id);
    EXPECT_EQ(doc.NearestPoint({at->X, at->Y}, 1, 0), NearestByWalk(doc, {at->X, at->Y}, 1, 0));
}

// Enough lines added after the users were gathered that the pairs noted since are merged in more
// than once, and ids spread far apart; the users still agree with a walk.
TEST(ViewIndex, PointUsersAgreeWithAWalkAcrossManyAddedLines) {
    for (const int32_t gap : {0, 100000}) {
        SCOPED_TRACE(gap);
        TRandomMap m;
        TMapDoc& doc = m.Doc;
        for (int i = 0; i < 300; ++i) m.AddPoint();
        for (int i = 0; i < 100; ++i) m.AddLine();
        doc.NextId += gap; // the objects added from now on far beyond the first ones
        for (int i = 0; i < 300; ++i) m.AddPoint();
        for (int i = 0; i < 100; ++i) m.AddLine();
        TMapObjArray candidates;
        doc.ObjectsInBox({0, 0, 1, 1}, candidates);
        ASSERT_TRUE(PointUsersFromIndex(doc, m.AnyPoint(), candidates));
        for (int batch = 0; batch < 3; ++batch) {
            for (int i = 0; i < 2500; ++i) m.AddLine();
            for (int i = 0; i < 50; ++i) m.AddPoint();
            for (int q = 0; q < 60; ++q) {
                const int32_t id = m.AnyPoint();
                ASSERT_EQ(doc.ObjectsUsingPoint(id), UsersByWalk(doc, id))
                    << "batch " << batch << " id " << id;
            }
        }
    }
}
