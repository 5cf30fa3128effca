/*
 * Edits finished TINs held in a test document: finding the triangle at a location, swapping shared
 * edges, switching triangles off by rule, computing statistics and volumes, and rebuilding from
 * the source polygon. Triangles are id triples in Tris, with parallel switched-off flags in Off,
 * and the tests look at both after an operation. Refused operations are checked for their message
 * and, for flips and rebuilds, for leaving the triangles as they were. Id 99999 stands for an
 * object that is not in the document.
 */
#include "surface/uTin.h"

#include "surface/TinDoc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Switches the other rules off so that an edge over 50 is the sole reason to drop a triangle.
// Callers may still change BorderOnly.
TTinCleanRules OnlyLongestEdge(bool recursive) {
    TTinCleanRules r;
    r.MinAngleOn = r.MinAreaOn = r.MaxAreaOn = r.MinEdgeOn = r.MaxSlopeOn = false;
    r.MaxEdgeOn = true;
    r.MaxEdge = 50;
    r.BorderOnly = true;
    r.Recursive = recursive;
    return r;
}

} // namespace

TEST(TinEdit, LocationOnASharedEdgeIsInTheLowerTriangle) {
    TTinDoc T;
    const int32_t a = T.P(0, 0, 0), b = T.P(10, 0, 0), c = T.P(10, 10, 0), d = T.P(0, 10, 0);
    // The third triangle has a missing corner; the search and the area sum have to pass over it.
    TTinEnt* tin = T.Tin({a, c, d, a, b, c, 99999, a, b});
    EXPECT_EQ(FindTinTriangleAt(T.Doc, *tin, {5, 5}), 0);
    EXPECT_EQ(FindTinTriangleAt(T.Doc, *tin, {8, 2}), 1);
    // The corner b belongs to triangle 1, so a triangle's outline counts as part of it.
    EXPECT_EQ(FindTinTriangleAt(T.Doc, *tin, {10, 0}), 1);
    EXPECT_EQ(FindTinTriangleAt(T.Doc, *tin, {11, 5}), -1);
    // One flag for three triangles: those without a flag count as switched on. The area below is
    // therefore triangle 1 alone, half of the 10 by 10 square.
    tin->Off = {true};
    EXPECT_EQ(FindTinTriangleAt(T.Doc, *tin, {2, 8}), 0); // switched off still counts
    EXPECT_DOUBLE_EQ(TinPlanArea(T.Doc, *tin), 50);
}

TEST(TinEdit, FlipsAndItsRefusals) {
    TTinDoc T;
    const int32_t a = T.P(0, 0, 0), b = T.P(10, 0, 0), c = T.P(10, 10, 0), d = T.P(0, 10, 0);
    const int32_t e = T.P(20, 0, 0), f = T.P(12, 2, 0);
    TTinEnt* tin = T.Tin({a, b, c, a, c, d, b, e, f, b, f, c});
    std::string msg;
    ASSERT_TRUE(FlipTinEdge(T.Doc, *tin, 0, 1, msg)) << msg;
    // The edge a-c has become b-d, and the new triangles take the same two places in the list, so
    // other triangle numbers stay valid.
    EXPECT_EQ((TIdArray(tin->Tris.begin(), tin->Tris.begin() + 6)), (TIdArray{c, d, b, d, a, b}));
    ASSERT_TRUE(FlipTinEdge(T.Doc, *tin, 0, 1, msg)) << msg;
    int32_t p, q;
    ASSERT_TRUE(TinSharedEdge(*tin, 0, 1, p, q));
    // A second flip brings a-c back, but the corners may start elsewhere, so the edge is accepted
    // in either direction.
    EXPECT_TRUE((p == a && q == c) || (p == c && q == a));
    const TIdArray before = tin->Tris;
    // Sharing no edge, a triangle paired with itself and a number past the end give the same
    // message. Triangles 2 and 3 do share b-f, but their outline bends inwards at f (12, 2), so
    // the other diagonal would run outside it.
    const std::pair<std::pair<int32_t, int32_t>, const char*> refused[] = {
        {{0, 2}, "A két háromszög nem szomszédos."},
        {{0, 0}, "A két háromszög nem szomszédos."},
        {{0, 9}, "A két háromszög nem szomszédos."},
        {{2, 3}, "A két háromszög nem konvex négyszöget alkot: az oldal nem cserélhető."},
    };
    for (const auto& [pair, text] : refused) {
        EXPECT_FALSE(FlipTinEdge(T.Doc, *tin, pair.first, pair.second, msg));
        EXPECT_EQ(msg, text);
    }
    EXPECT_EQ(tin->Tris, before);
    // The two triangles share a-c, but the corner opposite it in the second one does not exist.
    TTinEnt* gap = T.Tin({a, b, c, a, c, 99999});
    EXPECT_FALSE(FlipTinEdge(T.Doc, *gap, 0, 1, msg));
    EXPECT_EQ(msg, "Hiányzó pont.");
}

TEST(TinEdit, BreakLineEdgeIsKeptOnlyInBreakLineMode) {
    TTinDoc T;
    const int32_t a = T.P(0, 0, 0), b = T.P(10, 0, 0), c = T.P(10, 10, 0), d = T.P(0, 10, 0);
    const int32_t far = T.P(20, 20, 0), before = T.P(-5, -5, 0);
    // The line has neither a nor c as a vertex, so the edge must be recognised by its position and
    // not by matching ids.
    T.Break({before, far}); // longer than the diagonal a-c, through both of its ends
    for (TTinMode mode : {tmBreaklines, tmPoints}) {
        TTinEnt* tin = T.Tin({a, b, c, a, c, d}, mode);
        std::string msg;
        EXPECT_EQ(FlipTinEdge(T.Doc, *tin, 0, 1, msg), mode != tmBreaklines);
        EXPECT_EQ(msg, mode == tmBreaklines ? "A közös oldal törésvonal: nem cserélhető." : "");
    }
}

TEST(TinEdit, BorderCleaningPassByPass) {
    // A long inner triangle whose three neighbours are long too and lie at the border.
    TTinDoc T;
    const int32_t a = T.P(0, 0, 0), b = T.P(100, 0, 0), c = T.P(50, 80, 0);
    const int32_t d = T.P(50, -10, 0), e = T.P(100, 60, 0), f = T.P(0, 60, 0);
    const int32_t s1 = T.P(200, 0, 0), s2 = T.P(201, 0, 0), s3 = T.P(200, 1, 0);
    const TIdArray tris = {a, b, c, a, d, b, b, e, c, c, f, a, s1, s2, s3};
    // The first triangle's three sides are shared, so a single border pass removes its neighbours
    // and leaves it. Repeating the pass finds it on the border and removes it too, and without the
    // border limit it goes at once. The last triangle has sides of at most 1.42 and survives.
    struct TCase {
        bool BorderOnly, Recursive;
        int32_t Off;
        std::vector<bool> Flags;
    } cases[] = {
        {true, false, 3, {false, true, true, true, false}},
        {true, true, 4, {true, true, true, true, false}},
        {false, false, 4, {true, true, true, true, false}},
    };
    for (const TCase& k : cases) {
        TTinEnt* tin = T.Tin(tris);
        TTinCleanRules rules = OnlyLongestEdge(k.Recursive);
        rules.BorderOnly = k.BorderOnly;
        EXPECT_EQ(CleanTin(T.Doc, *tin, rules), k.Off);
        EXPECT_EQ(tin->Off, k.Flags);
        EXPECT_EQ(CountDisabledTriangles(*tin), k.Off);
        EXPECT_EQ(EnableAllTriangles(*tin), k.Off);
        EXPECT_EQ(CountDisabledTriangles(*tin), 0);
    }
}

TEST(TinEdit, RulesOnSingleTriangles) {
    TTinDoc T;
    // Holding the points through pointers keeps the returned references valid while the vector
    // grows, which it does up to three times within one call's arguments.
    std::vector<std::unique_ptr<TMapPoint>> keep;
    auto pt = [&](double x, double y, double z, bool hasZ = true) -> const TMapPoint& {
        keep.push_back(std::make_unique<TMapPoint>());
        TMapPoint& p = *keep.back();
        p.X = x;
        p.Y = y;
        p.Z = z;
        p.HasZ = hasZ;
        return p;
    };
    TTinCleanRules slope;
    slope.MinAngleOn = slope.MinAreaOn = slope.MaxEdgeOn = false;
    slope.MaxSlopeOn = true;
    slope.MaxSlope = 0;
    // A slope equal to the limit passes, even at 0; a triangle has to exceed it.
    EXPECT_FALSE(TriangleViolatesRules(pt(0, 0, 5), pt(10, 0, 5), pt(0, 10, 5), slope));
    // The corners lie on one line in plan but at heights off a straight line, so the plane is
    // vertical and breaks whatever limit is set. Without the third height, in the next check, the
    // slope rule does not apply.
    EXPECT_TRUE(TriangleViolatesRules(pt(0, 0, 0), pt(10, 0, 1), pt(20, 0, 5), slope)); // vertical
    EXPECT_FALSE(TriangleViolatesRules(pt(0, 0, 0), pt(10, 0, 1), pt(20, 0, 0, false), slope));
    slope.MaxSlope = 100;
    // A rise of 9.99 over 10 is 99.9 %, and 10.01 is 100.1 %.
    EXPECT_FALSE(TriangleViolatesRules(pt(0, 0, 0), pt(10, 0, 0), pt(0, 10, 9.99), slope));
    EXPECT_TRUE(TriangleViolatesRules(pt(0, 0, 0), pt(10, 0, 0), pt(0, 10, 10.01), slope));
    // The smallest angle: a sliver of about 0.46 degrees breaks the start-up rule of 1 degree.
    const TTinCleanRules defaults;
    EXPECT_TRUE(TriangleViolatesRules(pt(0, 0, 0), pt(10, 0, 0), pt(5, 0.04, 0), defaults));
    EXPECT_FALSE(TriangleViolatesRules(pt(0, 0, 0), pt(10, 0, 0), pt(5, 5, 0), defaults));
    EXPECT_TRUE(TriangleViolatesRules(pt(0, 0, 0), pt(0, 0, 0), pt(5, 5, 0), defaults));
    EXPECT_TRUE(TinCleanRules().MaxEdgeOn && TinCleanRules().BorderOnly && !TinCleanRules().Recursive);
}

TEST(TinEdit, VolumesAndStatistics) {
    TTinDoc T;
    // One tilted triangle: plan area 50, slope 100 %.
    const int32_t a = T.P(0, 0, 0), b = T.P(10, 0, 0), c = T.P(0, 10, 10);
    TTinEnt* tin = T.Tin({a, b, c});
    TTinStats st;
    ASSERT_TRUE(ComputeTinStatistics(st, T.Doc, *tin));
    EXPECT_EQ(st.Triangles, 1);
    EXPECT_EQ(st.Usable, 1);
    EXPECT_EQ(st.Points, 3);
    EXPECT_DOUBLE_EQ(st.ZMin, 0);
    EXPECT_DOUBLE_EQ(st.ZMax, 10);
    EXPECT_DOUBLE_EQ(st.ZMean, 10.0 / 3);
    EXPECT_DOUBLE_EQ(st.Area, 50);
    EXPECT_NEAR(st.Surface, 50 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(st.MeanSlope, 100, 1e-9);
    // Plan area times mean height: 50 · 10/3.
    EXPECT_NEAR(st.Volume0.Above, 500.0 / 3, 1e-9);
    // A plane's mean over a triangle is the mean of its corners, so cutting at that height leaves
    // equal volumes above and below.
    EXPECT_NEAR(st.VolumeZMean.Diff, 0, 1e-9);
    EXPECT_NEAR(st.VolumeZMean.Above, st.VolumeZMean.Below, 1e-9);
    EXPECT_GT(st.VolumeZMean.Below, 0);

    // Heights 1, 0 and -1 against level 0: equal volumes on both sides.
    const int32_t p = T.P(0, 0, 1), q = T.P(10, 0, 0), r = T.P(0, 10, -1);
    const TLevelVolume v = TinLevelVolume(T.Doc, *T.Tin({p, q, r}), 0);
    EXPECT_GT(v.Above, 0);
    EXPECT_NEAR(v.Above, v.Below, 1e-12);
    EXPECT_NEAR(v.Diff, 0, 1e-12);

    // Without heights: plan area only, everything else zero; a missing point counts in the total only.
    const int32_t x = T.NoZ(0, 0), y = T.NoZ(4, 0), z = T.NoZ(0, 4);
    TTinEnt* flat = T.Tin({x, y, z, x, y, 99999});
    ASSERT_TRUE(ComputeTinStatistics(st, T.Doc, *flat));
    EXPECT_EQ(st.Triangles, 2);
    EXPECT_EQ(st.Usable, 1);
    EXPECT_EQ(st.NoZTriangles, 1);
    // Counts distinct ids, so the missing 99999 is included beside x, y and z.
    EXPECT_EQ(st.Points, 4);
    EXPECT_DOUBLE_EQ(st.Area, 8);
    EXPECT_EQ(st.ZMin, 0);
    // The result object still held 10 from the first TIN, so this also shows that old values are
    // cleared.
    EXPECT_EQ(st.ZMax, 0);
    EXPECT_EQ(st.Surface, 0);
    EXPECT_EQ(st.Volume0.Above + st.Volume0.Below, 0);
    EXPECT_FALSE(ComputeTinStatistics(st, T.Doc, *T.Tin({})));
}

TEST(TinEdit, RecomputeKeepsSwitchedOffTriangles) {
    TTinDoc T;
    TPolyEnt* area = T.Area({{T.P(0, 0, 0), T.P(10, 0, 0), T.P(20, 0, 0), T.P(30, 0, 0), T.P(30, 10, 0),
                              T.P(20, 10, 0), T.P(10, 10, 0), T.P(0, 10, 0)}});
    TTinBuildResult r;
    ASSERT_TRUE(BuildTinFromPolygon(T.Doc, area, TinOptions(tmPoints), r)) << r.Message;
    TTinEnt* tin = T.Tin(r.Triangles);
    // RecomputeTin finds the polygon through this id; the calls at the end fail on it.
    tin->SrcId = area->Id;
    const int32_t offTri = FindTinTriangleAt(T.Doc, *tin, {2, 5});
    ASSERT_GE(offTri, 0);
    tin->Off.assign(tin->TriangleCount(), false);
    tin->Off[offTri] = true;
    // Triangle numbers may change in a rebuild, so the triangle is remembered by its sorted corner
    // ids.
    const std::string offKey =
        TriangleKey(tin->Tris[3 * offTri], tin->Tris[3 * offTri + 1], tin->Tris[3 * offTri + 2]);
    const int32_t inner = T.P(25, 5, 1); // far from the switched-off triangle: that one is built again
    ASSERT_TRUE(RecomputeTin(T.Doc, *tin, r)) << r.Message;
    ASSERT_EQ(tin->Off.size(), static_cast<size_t>(tin->TriangleCount()));
    EXPECT_TRUE(tin->HasPoint(inner));
    EXPECT_EQ(CountDisabledTriangles(*tin), 1);
    for (int32_t i = 0; i < tin->TriangleCount(); ++i)
        EXPECT_EQ(tin->Off[i],
                  TriangleKey(tin->Tris[3 * i], tin->Tris[3 * i + 1], tin->Tris[3 * i + 2]) == offKey);
    EXPECT_EQ(TriangleKey(40, 12, 15), "12 15 40");

    // Both refusals must leave the rebuilt mesh in place.
    const TIdArray kept = tin->Tris;
    tin->SrcId = 0;
    EXPECT_FALSE(RecomputeTin(T.Doc, *tin, r));
    EXPECT_EQ(r.Message, "a TIN-nek nincs forrás poligonja (importált háló), nem számítható újra");
    tin->SrcId = 99999;
    EXPECT_FALSE(RecomputeTin(T.Doc, *tin, r));
    EXPECT_EQ(r.Message, "a TIN forrás poligonja már nincs meg");
    EXPECT_EQ(tin->Tris, kept);
}
