#include "annotate/uPtLabelPlace.h"
#include "annotate/uOrthoDim.h"
#include "support/SketchFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr double Rad = 3.14159265358979323846 / 180;

TPtLabelItem Item(double x, double y, const char* text) {
    return TPtLabelItem{{x, y}, text, {}};
}

TPtLabelOptions Plain() {
    TPtLabelOptions o;
    o.DX = 1;
    o.DY = 0.5;
    o.Height = 1;
    o.Clearance = 0.5;
    return o;
}

TPtLabelPlaces Place(const TPtLabelItems& items, const TPtLabelOptions& o,
                     const std::vector<TPtArray>& frames = {}, const TPtArray& lines = {}) {
    TPtLabelPlaces places;
    PlaceLabels(places, items, o, frames, {}, {}, lines);
    return places;
}

// The world frame of a placed label, rebuilt from its place alone.
TQuad QuadOfPlace(const TPtLabelPlace& p, const std::string& text, double h) {
    int32_t lines = 1;
    double w = 0;
    std::string line;
    for (size_t k = 0; k <= text.size(); ++k)
        if (k == text.size() || text[k] == '\n') {
            w = std::max(w, EstimateTextWidth(line, h));
            if (k < text.size()) ++lines;
            line.clear();
        } else {
            line += text[k];
        }
    double x0, x1, y0, y1;
    if (p.Leader) {
        const double drop = lines <= 1 ? -0.1 * h : -(0.35 * h + h + (lines - 2) * 1.6 * h + 0.3 * h);
        y0 = drop;
        y1 = 1.5 * h;
        x0 = p.LeaderLeft ? -w - 0.6 * h : 0;
        x1 = p.LeaderLeft ? 0 : w + 0.6 * h;
    } else {
        const double f = -(lines - 1) * 1.6 * h;
        const double g = p.VAlign >= 2 ? h : (p.VAlign == 0 ? f : (h + f) / 2);
        x0 = -p.HAlign * w / 2 - 0.2 * h;
        x1 = x0 + w + 0.4 * h;
        y0 = f - g - 0.3 * h;
        y1 = h - g + 0.2 * h;
    }
    const double c = std::cos(p.Angle * Rad), s = std::sin(p.Angle * Rad);
    auto world = [&](double x, double y) { return TPt{p.Pos.X + x * c - y * s, p.Pos.Y + x * s + y * c}; };
    return {world(x0, y0), world(x1, y0), world(x1, y1), world(x0, y1)};
}

TQuad Square(TPt p, double c) {
    return {TPt{p.X - c, p.Y - c}, TPt{p.X + c, p.Y - c}, TPt{p.X + c, p.Y + c}, TPt{p.X - c, p.Y + c}};
}

TQuad FrameQuad(const TPtArray& f) {
    return {f[0], f[1], f[2], f[std::min<size_t>(3, f.size() - 1)]};
}

} // namespace

TEST(PtLabelGeometry, TouchingRulesOfTheTests) {
    const TQuad a{TPt{0, 0}, TPt{2, 0}, TPt{2, 1}, TPt{0, 1}};
    const TQuad touching{TPt{2, 0}, TPt{4, 0}, TPt{4, 1}, TPt{2, 1}};
    const TQuad overlapping{TPt{1.9, 0.5}, TPt{4, 0.5}, TPt{4, 2}, TPt{1.9, 2}};
    EXPECT_FALSE(QuadsOverlap(a, touching));
    EXPECT_TRUE(QuadsOverlap(a, overlapping));
    EXPECT_FALSE(PointInQuad(a, {2, 0.5})); // on the edge
    EXPECT_TRUE(PointInQuad(a, {1, 0.5}));
    EXPECT_FALSE(SegmentsCross({0, 0}, {2, 0}, {2, 0}, {2, 2})); // touching at an end
    EXPECT_FALSE(SegmentsCross({0, 0}, {2, 0}, {1, 0}, {3, 0})); // collinear overlap
    EXPECT_TRUE(SegmentsCross({0, 0}, {2, 2}, {0, 2}, {2, 0}));
    EXPECT_FALSE(SegmentHitsQuad({2, 0.5}, {5, 0.5}, a)); // touches the box at its end only
    EXPECT_TRUE(SegmentHitsQuad({1.5, 0.5}, {5, 0.5}, a));
    EXPECT_TRUE(SegmentHitsQuad({-1, 0.5}, {3, 0.5}, a)); // passes through, ends outside
    EXPECT_TRUE(SegmentThroughBox({-1, 0.5}, {3, 0.5}, {0, 0, 2, 1}));
    EXPECT_FALSE(SegmentThroughBox({-1, 1}, {3, 1}, {0, 0, 2, 1})); // along the top edge
    EXPECT_DOUBLE_EQ(NormalizeLabelAngle(135), -45);
    EXPECT_DOUBLE_EQ(NormalizeLabelAngle(-90), 90);
    EXPECT_DOUBLE_EQ(NormalizeLabelAngle(90), 90);
}

TEST(PlaceLabels, DirectPlacesPlainMirroredAndRotated) {
    EXPECT_TRUE(Place({}, Plain()).empty());

    TPtLabelPlaces one = Place({Item(100, 200, "12")}, Plain());
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(one[0].Clean);
    EXPECT_FALSE(one[0].Moved);
    EXPECT_FALSE(one[0].Leader);
    EXPECT_DOUBLE_EQ(one[0].Pos.X, 101);
    EXPECT_DOUBLE_EQ(one[0].Pos.Y, 200.5);

    // The second point's plain label would cover the first's; mirrored in x it still would, mirrored
    // in y it hangs below the point.
    TPtLabelOptions mirror = Plain();
    mirror.Mirror = true;
    const TPtLabelItems pair{Item(0, 0, "1234"), Item(2, -1.2, "5678")};
    TPtLabelPlaces two = Place(pair, mirror);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_TRUE(two[0].Clean);
    EXPECT_FALSE(two[0].Moved);
    EXPECT_TRUE(two[1].Clean);
    EXPECT_TRUE(two[1].Moved);
    EXPECT_EQ(two[1].HAlign, 0);
    EXPECT_EQ(two[1].VAlign, 2);
    EXPECT_NEAR(two[1].Pos.X, 3, 1e-12);
    EXPECT_NEAR(two[1].Pos.Y, -1.7, 1e-12);

    // Without mirroring but with rotation the second label turns instead.
    TPtLabelOptions rotate = Plain();
    rotate.Rotate = true;
    TPtLabelPlaces turned = Place(pair, rotate);
    EXPECT_TRUE(turned[1].Clean);
    EXPECT_TRUE(turned[1].Moved);
    EXPECT_NE(turned[1].Angle, 0);
    EXPECT_EQ(turned[1].HAlign, 0);
    EXPECT_EQ(turned[1].VAlign, 0);

    // Centred on the point without offsets no mirrored variant exists; nothing else is allowed.
    TPtLabelOptions centred;
    centred.HAlign = 1;
    centred.VAlign = 1;
    centred.Mirror = true;
    TPtLabelPlaces stuck = Place({Item(0, 0, "1234"), Item(0.5, 1, "5678")}, centred);
    EXPECT_TRUE(stuck[0].Clean);
    EXPECT_FALSE(stuck[1].Clean);
    EXPECT_FALSE(stuck[1].Moved);
    EXPECT_EQ(stuck[1].Pos, (TPt{0.5, 1}));
}

TEST(PlaceLabels, PointDirectionsAreUsedOnlyWithRotation) {
    TPtLabelOptions o = Plain();
    // A line along the plain label's place blocks it; the point's own direction is free.
    const TPtArray lines{{0.8, 0.9}, {6, 0.9}};
    TPtLabelItems items{TPtLabelItem{{0, 0}, "77", {-60}}};
    EXPECT_FALSE(Place(items, o, {}, lines)[0].Clean);
    o.Rotate = true;
    const TPtLabelPlace p = Place(items, o, {}, lines)[0];
    EXPECT_TRUE(p.Clean);
    EXPECT_DOUBLE_EQ(p.Angle, -60);
}

TEST(PlaceLabels, LeadersAloneInStacksAndForced) {
    TPtLabelOptions all = Plain();
    all.AllLeader = true;
    // Three points within 3 h share one stack; the far one gets its own leader.
    TPtLabelPlaces p =
        Place({Item(0, 0, "1"), Item(1, 0.5, "2"), Item(2, -0.5, "3"), Item(40, 40, "4")}, all);
    ASSERT_EQ(p.size(), 4u);
    for (const TPtLabelPlace& q : p) {
        EXPECT_TRUE(q.Leader);
        EXPECT_TRUE(q.Moved);
        EXPECT_TRUE(q.Clean);
    }
    // The stack's labels stand in one column, one above the other.
    EXPECT_DOUBLE_EQ(p[0].Pos.X, p[1].Pos.X);
    EXPECT_DOUBLE_EQ(p[1].Pos.X, p[2].Pos.X);
    EXPECT_NE(p[0].Pos.Y, p[1].Pos.Y);
    EXPECT_EQ(p[0].Anchor, (TPt{0, 0}));

    // A point walled in by text frames on every side is placed forcibly on a leader, not clean.
    TPtLabelOptions auto_ = Plain();
    auto_.AutoLeader = true;
    auto_.MaxLeader = 1; // only the shortest reach is tried
    std::vector<TPtArray> wall{{{-40, -40}, {40, -40}, {40, 40}, {-40, 40}}};
    TPtLabelPlaces forced = Place({Item(0, 0, "9")}, auto_, wall);
    EXPECT_TRUE(forced[0].Leader);
    EXPECT_FALSE(forced[0].Clean);
    EXPECT_DOUBLE_EQ(PtDist(forced[0].Pos, forced[0].Anchor), 2); // reach 2 h, never further
}

TEST(PlaceLabels, SpreadClusterIsSplitIntoStacks) {
    TPtLabelOptions all = Plain();
    all.AllLeader = true;
    // A chain of points 2.5 h apart is one cluster spreading over 20 h: it is split.
    TPtLabelItems items;
    for (int i = 0; i < 9; ++i) items.push_back(Item(2.5 * i, 0, "5"));
    TPtLabelPlaces p = Place(items, all);
    int columns = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_TRUE(p[i].Leader);
        if (i == 0 || std::fabs(p[i].Pos.X - p[i - 1].Pos.X) > 1e-9) ++columns;
    }
    EXPECT_GT(columns, 1);
}

TEST(PlaceLabels, NonFiniteInputGivesPlainPlaces) {
    TPtLabelOptions o = Plain();
    o.AutoLeader = true;
    o.Mirror = true;
    TPtLabelPlaces p = Place({Item(NAN, 0, "1"), Item(0, INFINITY, "2"), Item(5, 5, "3")}, o);
    ASSERT_EQ(p.size(), 3u);
}

// The grid only narrows the search: testing every obstacle gives the same places.
TEST(PlaceLabels, GridGivesTheBruteForcePlaces) {
    const TSyntheticSketch s = MakeSyntheticSketch(300, 5);
    TPtLabelPlaces places, reference;
    PlaceLabels(places, s.Items, s.Options, s.Frames, s.Points, s.Leaders, s.Lines);
    PlaceLabelsBruteForce(reference, s.Items, s.Options, s.Frames, s.Points, s.Leaders, s.Lines);
    ASSERT_EQ(reference.size(), places.size());
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i].Pos, reference[i].Pos) << i;
        EXPECT_EQ(places[i].Angle, reference[i].Angle) << i;
        EXPECT_EQ(places[i].Leader, reference[i].Leader) << i;
        EXPECT_EQ(places[i].Clean, reference[i].Clean) << i;
    }
}

// No cleanly placed label overlaps another clean label, a text frame, a line or a point square,
// checked against every one of them.
TEST(PlaceLabels, SyntheticSketchCleanLabelsAreFree) {
    const TSyntheticSketch s = MakeSyntheticSketch(1000);
    TPtLabelPlaces places;
    PlaceLabels(places, s.Items, s.Options, s.Frames, s.Points, s.Leaders, s.Lines);
    ASSERT_EQ(places.size(), s.Items.size());
    const double h = s.Options.Height;
    std::vector<TQuad> quads;
    int clean = 0, leaders = 0;
    for (size_t i = 0; i < places.size(); ++i) {
        quads.push_back(QuadOfPlace(places[i], s.Items[i].Text, h));
        clean += places[i].Clean;
        leaders += places[i].Leader;
    }
    EXPECT_GT(clean, 900);
    EXPECT_GT(leaders, 0);
    for (size_t i = 0; i < places.size(); ++i) {
        if (!places[i].Clean) continue;
        const TQuad& q = quads[i];
        for (size_t j = 0; j < places.size(); ++j) {
            if (j == i || !places[j].Clean) continue;
            EXPECT_FALSE(QuadsOverlap(q, quads[j])) << i << " " << j;
            if (places[j].Leader) {
                EXPECT_FALSE(SegmentHitsQuad(places[j].Anchor, places[j].Pos, q)) << i << " " << j;
            }
            // A direct label keeps off the other item points; a leader label off every item point.
            EXPECT_FALSE(QuadsOverlap(q, Square(s.Items[j].Pt, s.Options.Clearance))) << i << " " << j;
        }
        if (places[i].Leader) {
            EXPECT_FALSE(QuadsOverlap(q, Square(s.Items[i].Pt, s.Options.Clearance))) << i;
        }
        for (const TPtArray& f : s.Frames) EXPECT_FALSE(QuadsOverlap(q, FrameQuad(f))) << i;
        for (size_t k = 0; k + 1 < s.Lines.size(); k += 2)
            EXPECT_FALSE(SegmentHitsQuad(s.Lines[k], s.Lines[k + 1], q)) << i;
        for (size_t k = 0; k + 1 < s.Leaders.size(); k += 2)
            EXPECT_FALSE(SegmentHitsQuad(s.Leaders[k], s.Leaders[k + 1], q)) << i;
        if (!places[i].Leader) {
            for (const TPt& pt : s.Points)
                EXPECT_FALSE(QuadsOverlap(q, Square(pt, s.Options.Clearance))) << i;
        }
    }
}
