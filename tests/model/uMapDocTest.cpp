/*
 * Checks how a document numbers, finds and removes its objects, and how removals spread to
 * whatever refers to them. Objects refer to one another by id, so deleting a point can shorten a
 * ring or take a circle, TIN or contour with it. The two bulk removal tests build the same map
 * twice and compare the bulk call with a plain loop of single removals. After removals the id
 * index is compared with the object list, since a stale entry would leave a lookup pointing at a
 * deleted object.
 */
#include "model/uMapDoc.h"
#include "model/uMapFile.h"

#include "model/uTemplate.h"

#include <gtest/gtest.h>

namespace {
// An id of 0 asks the document to number the point itself; another value is kept as given.
TMapPoint* AddPoint(TMapDoc& doc, double x, double y, int32_t id = 0) {
    auto p = std::make_unique<TMapPoint>();
    p->Id = id;
    p->X = x;
    p->Y = y;
    return static_cast<TMapPoint*>(doc.AddObject(std::move(p)));
}

// The kind has to be one that CreateByKind builds as a TPolyEnt, since the static_cast does not
// check it.
TPolyEnt* AddPoly(TMapDoc& doc, TObjKind kind, TIdArray ring) {
    auto e = CreateByKind(kind);
    static_cast<TPolyEnt*>(e.get())->Rings = {std::move(ring)};
    return static_cast<TPolyEnt*>(doc.AddObject(std::move(e)));
}
} // namespace

TEST(MapDoc, NewDocumentDefaults) {
    TMapDoc a;
    TMapDoc b;
    EXPECT_TRUE(b.Objects.empty());
    EXPECT_EQ(b.NextId, 1);
    EXPECT_FALSE(b.Modified);
    EXPECT_TRUE(b.Visible);
    EXPECT_EQ(b.DefLineLayer, -1);
    EXPECT_EQ(b.DefPointLayer, -1);
    // Documents are numbered as they are created, and b comes directly after a.
    EXPECT_EQ(b.Serial, a.Serial + 1);
    EXPECT_NE(a.BaselineSerial, b.BaselineSerial);
    ASSERT_NE(b.Template, nullptr);
}

TEST(MapDoc, AddObjectNumbersAndIndexes) {
    TMapDoc doc;
    // The zeros first give 1 and 2. The explicit 10 lifts the counter to 11, the explicit 5 does
    // not lower it, and the last zero therefore gets 11.
    std::vector<int32_t> given = {0, 0, 10, 5, 0}, expected = {1, 2, 10, 5, 11};
    for (size_t i = 0; i < given.size(); ++i) {
        TMapPoint* p = AddPoint(doc, 0, 0, given[i]);
        EXPECT_EQ(p->Id, expected[i]);
        EXPECT_EQ(doc.FindById(expected[i]), p);
    }
    EXPECT_EQ(doc.FindPointById(5)->Id, 5);
    EXPECT_EQ(doc.FindById(3), nullptr);
    EXPECT_TRUE(doc.Modified);
    const int32_t counter = doc.ChangeCounter;
    doc.Clear();
    // Caches keyed by the counter must see the cleared content, though it is not "modified".
    EXPECT_GT(doc.ChangeCounter, counter);
    EXPECT_FALSE(doc.Modified);
    // Clearing also resets the numbering, so the first new point is 1 again.
    EXPECT_EQ(AddPoint(doc, 0, 0)->Id, 1);
}

TEST(MapDoc, RemovingPointsCascades) {
    TMapDoc doc;
    int32_t ids[4];
    for (int i = 0; i < 4; ++i) ids[i] = AddPoint(doc, i, i * i)->Id;
    TPolyEnt* quad = AddPoly(doc, okPolygon, {ids[0], ids[1], ids[2], ids[3]});
    auto circle = std::make_unique<TArcEnt>();
    circle->Kind = okCircle;
    circle->Pts = {ids[3]};
    circle->Radius = 2;
    int32_t circleId = doc.AddObject(std::move(circle))->Id;
    auto tin = std::make_unique<TTinEnt>();
    tin->Tris = {ids[0], ids[1], ids[2]};
    int32_t tinId = doc.AddObject(std::move(tin))->Id;
    auto contour = std::make_unique<TContourEnt>();
    // The contour knows its TIN by id, so the TIN has to be added first to have one.
    contour->TinId = tinId;
    int32_t contourId = doc.AddObject(std::move(contour))->Id;

    // The fourth point is a polygon corner and the circle's only point. The ring shrinks to three
    // corners, the circle goes, and the TIN, which does not use this point, stays.
    doc.RemoveObject(doc.FindById(ids[3]));
    EXPECT_EQ(quad->Rings[0], (TIdArray{ids[0], ids[1], ids[2]}));
    EXPECT_EQ(doc.FindById(circleId), nullptr);
    EXPECT_NE(doc.FindById(tinId), nullptr);
    // The first point is a corner of the TIN's single triangle, so the TIN goes, and the contour
    // drawn from it follows.
    doc.RemoveObject(doc.FindById(ids[0]));
    EXPECT_EQ(doc.FindById(tinId), nullptr);
    EXPECT_EQ(doc.FindById(contourId), nullptr);
    EXPECT_EQ(doc.Objects.size(), 3u); // two points and the polygon, now too short but kept
    for (auto& o : doc.Objects) EXPECT_EQ(doc.FindById(o->Id), o.get());
    // The loop above cannot see entries left behind for deleted objects; equal sizes rule those
    // out.
    EXPECT_EQ(doc.IdIndex.Size(), doc.Objects.size());
}

TEST(MapDoc, RemoveObjectsByIdsTakesLinesFirst) {
    TMapDoc doc;
    int32_t a = AddPoint(doc, 0, 0)->Id, b = AddPoint(doc, 1, 0)->Id;
    int32_t line = AddPoly(doc, okPolyline, {a, b})->Id;
    AddPoint(doc, 5, 5);
    // The points are listed before the line that uses them, one id does not exist and the line
    // appears twice. None of this may disturb the result: just the loose point remains.
    doc.RemoveObjectsByIds({a, b, line, 999, line});
    ASSERT_EQ(doc.Objects.size(), 1u);
    EXPECT_EQ(doc.Objects[0]->GetKind(), okPoint);
    doc.RemoveObject(nullptr);
    TMapPoint stranger;
    doc.RemoveObject(&stranger); // not in the document: nothing happens
    EXPECT_EQ(doc.Objects.size(), 1u);
}

TEST(MapDoc, RemovingManyAtOnceCascadesAsOneByOne) {
    // Points shared by a polygon, a line, a circle, an arc and a TIN with its contours; removed one
    // by one in one map and in one call in the other.
    auto build = [](TMapDoc& doc, TIdArray& removed) {
        TIdArray ids;
        for (int i = 0; i < 6; ++i) ids.push_back(AddPoint(doc, i, i % 2)->Id);
        AddPoly(doc, okPolygon, {ids[0], ids[1], ids[2], ids[3]});
        const int32_t line = AddPoly(doc, okPolyline, {ids[3], ids[4], ids[5]})->Id;
        auto circle = std::make_unique<TArcEnt>();
        circle->Kind = okCircle;
        circle->Pts = {ids[5]};
        circle->Radius = 2;
        doc.AddObject(std::move(circle));
        auto arc = std::make_unique<TArcEnt>();
        arc->Kind = okArc;
        arc->Pts = {ids[1], ids[4]};
        doc.AddObject(std::move(arc));
        auto tin = std::make_unique<TTinEnt>();
        // Two triangles share the third point, which is the first one removed, so both are
        // affected by one step.
        tin->Tris = {ids[0], ids[1], ids[2], ids[2], ids[3], ids[4]};
        const int32_t tinId = doc.AddObject(std::move(tin))->Id;
        auto contour = std::make_unique<TContourEnt>();
        contour->TinId = tinId;
        doc.AddObject(std::move(contour));
        removed = {ids[2], line, ids[1], ids[3]};
    };
    // Writes kind, id, first ring and triangles in document order, so a difference in order or
    // contents shows up as well as a missing object.
    auto summary = [](const TMapDoc& doc) {
        std::string s;
        for (const auto& o : doc.Objects) {
            s += std::to_string(o->GetKind()) + ":" + std::to_string(o->Id);
            if (auto* p = dynamic_cast<const TPolyEnt*>(o.get())) s += "|" + IdListToText(p->Rings[0]);
            if (auto* t = dynamic_cast<const TTinEnt*>(o.get())) s += "|" + IdListToText(t->Tris);
            s += " ";
        }
        return s;
    };
    TMapDoc one, all;
    TIdArray ids;
    build(one, ids);
    for (int32_t id : ids) one.RemoveObjectsByIds({id});
    // Both documents number from 1, so refilling the list yields the same ids that the loop has
    // just used.
    build(all, ids);
    all.RemoveObjectsByIds(ids);
    EXPECT_EQ(summary(all), summary(one));
    EXPECT_EQ(all.IdIndex.Size(), all.Objects.size());
    for (auto& o : all.Objects) EXPECT_EQ(all.FindById(o->Id), o.get());
}

TEST(MapDoc, PointsRemovedIfUnusedAreThoseTheOneByOneRoadRemoves) {
    // Points of a polygon, a line, an arc and a TIN among loose ones; the list asks for some twice,
    // for a line and for a missing id. The one-by-one road: each point found and unused goes.
    auto build = [](TMapDoc& doc, TIdArray& asked) {
        TIdArray ids;
        for (int i = 0; i < 9; ++i) ids.push_back(AddPoint(doc, 650000 + i, 250000 + i % 2)->Id);
        AddPoly(doc, okPolygon, {ids[0], ids[1], ids[2]});
        const int32_t line = AddPoly(doc, okPolyline, {ids[2], ids[3]})->Id;
        auto arc = std::make_unique<TArcEnt>();
        arc->Kind = okArc;
        arc->Pts = {ids[4], ids[3]};
        doc.AddObject(std::move(arc));
        auto tin = std::make_unique<TTinEnt>();
        tin->Tris = {ids[5], ids[3], ids[2]};
        doc.AddObject(std::move(tin));
        // Points get ids 1 to 9. Of those asked for, 1, 5 and 6 are in use by the polygon, arc and
        // TIN, which leaves 7, 8 and 9 to go, although 7 and 9 are each asked for twice.
        asked = {ids[8], ids[0], ids[6], ids[4], ids[8], line, 999, ids[5], ids[7], ids[6]};
    };
    auto ids = [](const TMapDoc& doc) {
        TIdArray out;
        for (const auto& o : doc.Objects) out.push_back(o->Id);
        return out;
    };
    TMapDoc one, all;
    TIdArray asked;
    build(one, asked);
    int32_t removed = 0;
    for (int32_t id : asked)
        if (TMapPoint* p = one.FindPointById(id); p && !one.IsPointUsed(id)) {
            one.RemoveObject(p);
            ++removed;
        }
    build(all, asked);
    // Building the map set the flag; clearing it makes the later check speak for the removal
    // itself.
    all.SetModified(false);
    EXPECT_EQ(all.RemovePointsIfUnused(asked), 3);
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(ids(all), ids(one));
    EXPECT_TRUE(all.Modified);
    EXPECT_EQ(all.IdIndex.Size(), all.Objects.size());
    for (auto& o : all.Objects) EXPECT_EQ(all.FindById(o->Id), o.get());
    all.SetModified(false);
    // The first id still belongs to a polygon corner and the second does not exist. With nothing
    // removed, the document must not become modified.
    EXPECT_EQ(all.RemovePointsIfUnused({asked[1], 999}), 0);
    EXPECT_FALSE(all.Modified);
}

TEST(MapDoc, RingCleaning) {
    // The 0 is dropped, the repeats 5 5 and 6 6 collapse to one each, and a closed ring also loses
    // the final 5 that repeats its start. The open form keeps that last 5.
    EXPECT_EQ(NormalizeRing({5, 0, 5, 6, 6, 7, 5}, true), (TIdArray{5, 6, 7}));
    EXPECT_EQ(NormalizeRing({5, 0, 5, 6, 6, 7, 5}, false), (TIdArray{5, 6, 7, 5}));
    EXPECT_EQ(NormalizeRing({5, 5}, true), (TIdArray{5}));
    // Two points are too few for a closed ring but enough for an open line.
    EXPECT_FALSE(RingIsValid({5, 6}, true));
    EXPECT_TRUE(RingIsValid({5, 6}, false));
    EXPECT_FALSE(RingIsValid({5}, false));
}

TEST(MapDoc, ObjectPointIdsByKind) {
    TMapDoc doc;
    // No points with these ids exist; the ids are read from the object alone.
    TPolyEnt* poly = AddPoly(doc, okPolygon, {1, 2, 3});
    poly->Rings.push_back({4, 4});
    // Rings are listed one after the other with repeats kept, so 4 appears twice.
    EXPECT_EQ(doc.ObjectPointIds(poly), (TIdArray{1, 2, 3, 4, 4}));
    auto tin = std::make_unique<TTinEnt>();
    tin->Tris = {3, 1, 2, 2, 3, 9};
    // For a TIN, whose triangles share corners, each id is given once and in rising order: 3 1 2 2
    // 3 9 becomes 1 2 3 9.
    EXPECT_EQ(doc.ObjectPointIds(tin.get()), (TIdArray{1, 2, 3, 9}));
    TTextEnt text;
    EXPECT_TRUE(doc.ObjectPointIds(&text).empty());
}
