// The 3D scene of a TIN, its stamp and the view's vector and matrix helpers.
#include "surface/uScene3D.h"

#include "surface/TinDoc.h"
#include "surface/TinGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// BuildScene3D hands back a plain pointer that the caller owns; wrapping it at once frees the
// scene at the end of each test.
std::unique_ptr<TScene3D> Scene(TMapDoc& doc, const TTinEnt* tin) {
    return std::unique_ptr<TScene3D>(BuildScene3D(doc, tin));
}

double Hill(double x, double y) {
    return 110 - ((x - 50) * (x - 50) + (y - 50) * (y - 50)) / 100;
}

void ExpectVec(const TVec3& v, double x, double y, double z) {
    EXPECT_NEAR(v.X, x, 1e-12);
    EXPECT_NEAR(v.Y, y, 1e-12);
    EXPECT_NEAR(v.Z, z, 1e-12);
}

} // namespace

// The first triangle is switched off and the second has a corner without height, so nothing can be
// drawn. The names are still copied, and the centre and bounds stay 0.
TEST(Scene3D, EmptyScenesKeepTheNames) {
    TTinDoc t;
    const int32_t a = t.P(0, 0, 1), b = t.P(10, 0, 2), c = t.P(0, 10, 3), d = t.NoZ(10, 10);
    TTinEnt* tin = t.Tin({a, b, c, b, d, c});
    tin->Name = "Terep";
    tin->Palette = "spektrum";
    tin->Off = {true, false};
    auto s = Scene(t.Doc, tin);
    EXPECT_TRUE(s->IsEmpty());
    EXPECT_EQ(s->TinName, "Terep");
    EXPECT_EQ(s->PaletteName, "spektrum");
    EXPECT_EQ(s->CenterX, 0);
    EXPECT_EQ(s->MaxZ, 0);
    EXPECT_TRUE(Scene(t.Doc, nullptr)->IsEmpty());
    EXPECT_EQ(TinSceneStamp(t.Doc, nullptr), 0u);
}

TEST(Scene3D, SurfaceTrianglesPointsAndBreakLines) {
    TTinDoc t;
    const int32_t a = t.P(100, 200, 10), b = t.P(110, 200, 20), c = t.P(110, 210, 30), d = t.P(100, 210, 40);
    // Its position and its height of 99 would shift the centre and the bounds if points of
    // switched-off triangles were counted.
    const int32_t e = t.P(120, 220, 99); // only in a switched-off triangle
    TTinEnt* tin = t.Tin({a, b, c, a, c, d, c, e, d}, tmBreaklines);
    tin->Off = {false, false, true};
    TPolyEnt* inside = t.Break({a, c});
    // One end is the point e, which no shown triangle uses, so this line is left out of the scene.
    TPolyEnt* outside = t.Break({a, e});
    t.Break({b}); // too short
    auto s = Scene(t.Doc, tin);
    ASSERT_EQ(s->TriangleCount(), 2);
    // The centre is the middle of the shown bounds, and all coordinates are stored relative to it.
    // For heights 10 to 40 CenterZ is 25, so MinZ is 10 - 25 = -15.
    EXPECT_EQ(s->CenterX, 105);
    EXPECT_EQ(s->CenterY, 205);
    EXPECT_EQ(s->CenterZ, 25);
    EXPECT_EQ(s->MinZ, -15);
    EXPECT_EQ(s->MaxX, 5);
    EXPECT_EQ(s->HorizontalExtent(), 10);
    // Each triangle stores its own three vertices, so index 4 is the second corner of the second
    // triangle: c, at (110 - 105, 210 - 205, 30 - 25).
    ExpectVec(s->Vertices[4], 5, 5, 5); // second triangle, its own order
    ASSERT_EQ(s->Points.size(), 4u);    // a and c once, e not at all
    // Points come in the order of their first use, a, b, c, d, so the last one is d.
    ExpectVec(s->Points[3], -5, 5, 15);
    ASSERT_EQ(s->BreakLines.size(), 1u);
    ExpectVec(s->BreakLines[0].Pts[1], 5, 5, 5);

    // The same break lines are in the document, but the other two modes do not draw them.
    for (TTinMode mode : {tmBoundary, tmPoints}) {
        tin->Mode = mode;
        EXPECT_TRUE(Scene(t.Doc, tin)->BreakLines.empty());
    }
    tin->Mode = tmBreaklines;
    // With SelOnly set, only the listed break lines are considered. Listing one does not make it
    // drawable: the line ending at e is still left out.
    tin->SelOnly = true;
    tin->SelBreaks = {outside->Id};
    EXPECT_TRUE(Scene(t.Doc, tin)->BreakLines.empty());
    tin->SelBreaks = {inside->Id};
    EXPECT_EQ(Scene(t.Doc, tin)->BreakLines.size(), 1u);
}

TEST(Scene3D, ContoursKeepTheirFlagsAndLevels) {
    TGridTin g(10, 10, Hill);
    g.Set->MajorStep = 5;
    auto s = Scene(g.T.Doc, g.Tin);
    const TContourGeom& geom = g.Geom();
    ASSERT_TRUE(geom.HasHeights);
    ASSERT_EQ(s->Contours.size(), geom.Lines.size());
    // Comparing flags would also pass if all lines were of one kind, so these two note that both a
    // closed and an index line were really met.
    bool closed = false, major = false;
    for (size_t i = 0; i < geom.Lines.size(); ++i) {
        EXPECT_EQ(s->Contours[i].Closed, geom.Lines[i].Closed);
        EXPECT_EQ(s->Contours[i].Major, geom.Lines[i].Major);
        closed |= geom.Lines[i].Closed;
        major |= geom.Lines[i].Major;
        ASSERT_EQ(s->Contours[i].Pts.size(), geom.Lines[i].Pts.size());
        EXPECT_DOUBLE_EQ(s->Contours[i].Pts[0].X, geom.Lines[i].Pts[0].X - s->CenterX);
        // A contour has no height per point; its level, less the centre height, serves as Z.
        EXPECT_DOUBLE_EQ(s->Contours[i].Pts[0].Z, geom.Lines[i].Level - s->CenterZ);
    }
    EXPECT_TRUE(closed);
    EXPECT_TRUE(major);
}

TEST(Scene3D, StampFollowsTheTinsContentOnly) {
    TGridTin g(4, 10, Hill);
    TTinEnt* tin = g.Tin;
    tin->Mode = tmBreaklines;
    TPolyEnt* brk = g.T.Break({g.Ids[0], g.Ids[6]});
    TPolyEnt* other = g.T.Poly(okPolyline, {{g.Ids[1], g.Ids[2]}}, TinAreaLayer);
    TMapDoc& doc = g.T.Doc;
    uint64_t last = TinSceneStamp(doc, tin);
    // last is moved on after each check, so every step is measured against the state just before
    // it and not against the first one.
    auto changes = [&](const char* what, bool expected) {
        const uint64_t now = TinSceneStamp(doc, tin);
        EXPECT_EQ(now != last, expected) << what;
        last = now;
    };
    // A polyline that is no break line and a point's symbol do not alter the scene, so the stamp
    // must stay the same.
    other->Rings[0].push_back(g.Ids[3]);
    changes("unrelated polyline", false);
    g.Point(20)->Sym = "x";
    changes("point symbol", false);
    g.Point(7)->X += 0.5;
    changes("point moved", true);
    g.Point(7)->Z += 1;
    changes("height", true);
    tin->Off.assign(size_t(tin->TriangleCount()), false);
    tin->Off[3] = true;
    changes("triangle off", true);
    tin->Palette = "spektrum";
    changes("palette", true);
    brk->Rings[0].push_back(g.Ids[12]);
    changes("break line", true);
    // The contour set is a separate object, but its lines are part of the scene, so its step
    // counts in the stamp.
    g.Set->MajorStep = 7;
    changes("contour set", true);
}

TEST(Scene3D, NormalsPointUpAndShadeUnderTheLight) {
    const TVec3 a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 1};
    const TVec3 n = TriangleNormal3D(a, b, c, 1);
    // The sides (1, 0, 0) and (0, 1, 1) have the cross product (0, -1, 1), scaled here to length
    // 1.
    ExpectVec(n, 0, -std::sqrt(0.5), std::sqrt(0.5));
    const TVec3 cw = TriangleNormal3D(a, c, b, 1);
    // The opposite corner order would point down; the normal is turned so that it does not depend
    // on the order.
    ExpectVec(cw, n.X, n.Y, n.Z);
    // The last argument stretches the heights: c counts as (0, 1, 2), which gives (0, -2, 1)
    // before scaling.
    ExpectVec(TriangleNormal3D(a, b, c, 2), 0, -2 / std::sqrt(5.0), 1 / std::sqrt(5.0));
    ExpectVec(TriangleNormal3D(a, b, {2, 0, 0}, 1), 0, 0, 1);  // degenerate
    ExpectVec(TriangleNormal3D(a, b, {0, 0, 5}, 1), 0, -1, 0); // vertical: level, not up
    ExpectVec(TriangleNormal3D(a, a, a, 1), 0, 0, 1);

    const double r = std::sqrt(0.5);
    // The factor is 0.35 plus 0.65 times the cosine between normal and light, with negative
    // cosines taken as 0. The light comes from (-0.5, 0.5, r), so flat ground gets 0.65 * r +
    // 0.35, about 0.81.
    EXPECT_DOUBLE_EQ(ShadeFactor({0.5, -0.5, -r}), 0.35);      // turned away
    EXPECT_DOUBLE_EQ(ShadeFactor({1, 1, 0}), 0.35);            // vertical, across the light
    EXPECT_DOUBLE_EQ(ShadeFactor({-0.5, 0.5, r}), 1.0);        // facing the light
    EXPECT_DOUBLE_EQ(ShadeFactor({0, 0, 1}), 0.65 * r + 0.35); // flat
}

TEST(Scene3D, MatricesMatchTheTextbookForms) {
    const TMatrix4 p = PerspectiveMatrix(90, 2, 1, 101);
    // The matrix is stored column by column. At 90 degrees the scale is 1 / tan(45) = 1, halved in
    // x by the aspect of 2. The depth terms are (101 + 1) / (1 - 101) = -1.02 and 2 * 101 * 1 / (1
    // - 101) = -2.02.
    const TMatrix4 expectP{0.5, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1.02, -1, 0, 0, -2.02, 0};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(p[size_t(i)], expectP[size_t(i)], 1e-12) << i;

    // From (0, -10, 0) looking north with z up: right is east, the view's z axis points south.
    const TMatrix4 m = LookAtMatrix({0, -10, 0}, {0, 0, 0}, {0, 0, 1});
    const TMatrix4 expectM{1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, -10, 1};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[size_t(i)], expectM[size_t(i)], 1e-12) << i;
    // A point in front of the eye lands on the negative view z axis at its distance.
    const TVec3 q{0, 5, 0};
    // This is the third row of the matrix times q: -1 * 5 - 10 = -15, and the point is 15 from the
    // eye at y = -10.
    EXPECT_NEAR(m[2] * q.X + m[6] * q.Y + m[10] * q.Z + m[14], -15, 1e-12);

    // A vector of length zero stays zero instead of being divided by its length.
    ExpectVec(NormalizeVec3({0, 0, 0}), 0, 0, 0);
    ExpectVec(NormalizeVec3({3, 0, 4}), 0.6, 0, 0.8);
    ExpectVec(CrossVec3({1, 0, 0}, {0, 1, 0}), 0, 0, 1);
}
