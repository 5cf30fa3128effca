/*
 * Builds small documents in memory and checks how map objects become integer clipping paths and
 * how objects are picked by layer, selection and kind. Successive conversions reuse one path
 * vector and one open flag, so stale output from an earlier call would show. A point must be in
 * the document before a circle or arc can refer to it by id.
 */
#include "model/uClipBridge.h"

#include "support/DocBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Pts takes ids, not coordinates. The document takes over the object through the moved pointer;
// the caller only borrows the result.
TArcEnt* AddArc(TMapDoc& doc, TObjKind kind, TIdArray pts, double radius, double bulge = 0) {
    auto a = std::make_unique<TArcEnt>(kind);
    a->Pts = std::move(pts);
    a->Radius = radius;
    a->Bulge = bulge;
    return static_cast<TArcEnt*>(doc.AddObject(std::move(a)));
}

} // namespace

TEST(ClipBridgeObjects, ObjectToPaths64) {
    TMapDoc doc;
    TDocBuilder b{doc};
    TPolyEnt* holed = b.Poly(okPolygon, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{4, 4}, {6, 4}, {6, 6}}});
    TPolyEnt* line = b.Poly(okPolyline, {{{0, 0}, {0.12355, 0}, {5, 5}}});
    TMapPoint* centre = b.Point(100, 100);
    TArcEnt* circle = AddArc(doc, okCircle, {centre->Id}, 2);
    TArcEnt* arc = AddArc(doc, okArc, {b.Point(0, 0)->Id, b.Point(2, 0)->Id}, 0, 1);
    auto text = std::make_unique<TTextEnt>();
    TMapObject* t = doc.AddObject(std::move(text));

    Paths64 paths;
    // Starts as true so that the first check proves the call writes the flag.
    bool open = true;
    ASSERT_TRUE(ObjectToPaths64(doc, holed, paths, open));
    EXPECT_FALSE(open);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[1][2], (Point64{60000, 60000}));

    ASSERT_TRUE(ObjectToPaths64(doc, line, paths, open));
    EXPECT_TRUE(open);
    ASSERT_EQ(paths.size(), 1u);
    // 0.12355 * 10000 = 1235.5, a tie that goes to 1236.
    EXPECT_EQ(paths[0][1], (Point64{1236, 0})); // halves to even

    ASSERT_TRUE(ObjectToPaths64(doc, circle, paths, open));
    EXPECT_FALSE(open);
    ASSERT_EQ(paths.size(), 1u);
    const Path64& ring = paths[0];
    // The first vertex is not repeated at the end, so the loop wraps its index to reach the
    // closing edge too.
    EXPECT_FALSE(ring.front() == ring.back());
    // Densified to a chord error of a millimetre.
    for (size_t i = 0; i < ring.size(); ++i) {
        const Point64 q = ring[i], n = ring[(i + 1) % ring.size()];
        EXPECT_NEAR(std::hypot(q.x / ClipScale - 100, q.y / ClipScale - 100), 2, 0.0001);
        // A chord strays furthest from its circle at its midpoint; the tolerance is the millimetre
        // plus one grid step of 0.0001.
        EXPECT_NEAR(std::hypot((q.x + n.x) / (2 * ClipScale) - 100, (q.y + n.y) / (2 * ClipScale) - 100), 2,
                    0.0011);
    }

    ASSERT_TRUE(ObjectToPaths64(doc, arc, paths, open));
    EXPECT_TRUE(open);
    EXPECT_EQ(paths[0].front(), (Point64{0, 0}));
    EXPECT_EQ(paths[0].back(), (Point64{20000, 0}));

    EXPECT_FALSE(ObjectToPaths64(doc, t, paths, open));
    EXPECT_TRUE(paths.empty());
    EXPECT_FALSE(ObjectToPaths64(doc, centre, paths, open));
}

TEST(ClipBridgeObjects, ObjectsOfLayerKinds) {
    TMapDoc doc;
    TDocBuilder b{doc};
    TPolyEnt* p1 = b.Square(0, 0, 1, 3);
    TMapPoint* c = b.Point(5, 5, 3);
    TArcEnt* circle = AddArc(doc, okCircle, {c->Id}, 1);
    circle->Layer = 4;
    b.Poly(okPolyline, {{{0, 0}, {1, 1}}}, 3);
    TPolyEnt* p2 = b.Square(10, 0, 1, 4);
    p2->SetSelected(true);

    const TObjKindSet kinds = KindBit(okPolygon) | KindBit(okCircle);
    // -1 lets every layer through, and matches come in the order they were added.
    EXPECT_EQ(ObjectsOfLayerKinds(doc, -1, false, kinds), (std::vector<TMapObject*>{p1, circle, p2}));
    EXPECT_EQ(ObjectsOfLayerKinds(doc, 4, false, kinds), (std::vector<TMapObject*>{circle, p2}));
    EXPECT_EQ(ObjectsOfLayerKinds(doc, -1, true, kinds), (std::vector<TMapObject*>{p2}));
    EXPECT_TRUE(ObjectsOfLayerKinds(doc, 3, false, KindBit(okText)).empty());
    EXPECT_EQ(KindBit(okCircle), 64u);
}
