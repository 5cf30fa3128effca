#include "annotate/uSketchTidy.h"

#include "annotate/SketchDoc.h"
#include "annotate/uOrthoDim.h"

#include "model/uGeometry.h"
#include "model/uText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

class SketchTidy : public ::testing::Test {
protected:
    TSketchDoc s;
    TTidyOpts opts;

    void SetUp() override {
        for (int32_t no : {1, 2, 10, 11, 20}) s.Layer(no);
        s.Layer(12)->locked = true;
        s.Layer(30)->visible = false;
        opts.MeasLayers = {10, 11, 12};
        opts.MapLayer = 20;
        opts.Tol = 0.05;
        opts.Scale = 1;
    }
    TTidyResult Run() {
        TTidyResult r;
        TidySketch(r, s.Doc, opts);
        return r;
    }
};

} // namespace

TEST(SketchTidyText, MeasuresAndPointNumbers) {
    double v = 0;
    int32_t n = 0;
    EXPECT_TRUE(ParseMeasureText(" 12,340 ", v, n));
    EXPECT_DOUBLE_EQ(v, 12.34);
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(ParseMeasureText("7", v, n));
    EXPECT_EQ(n, 0);
    for (const char* bad : {"", "-3", ".5", "0", "12a", "K12"})
        EXPECT_FALSE(ParseMeasureText(bad, v, n)) << bad;
    EXPECT_EQ(StripTrailingComma("12, "), "12");
    // A point label as written or joined to the next in its row; no other separator.
    for (const char* same : {"802", "802,"}) EXPECT_TRUE(IsSketchLabelText(same, "802")) << same;
    for (const char* other : {"8021", "802;", "802 ,", "80"})
        EXPECT_FALSE(IsSketchLabelText(other, "802")) << other;
    EXPECT_LT(CompareSketchPointNumbers("9", "10"), 0);
    EXPECT_GT(CompareSketchPointNumbers("b", "A"), 0);
    EXPECT_EQ(CompareSketchPointNumbers("abc", "ABC"), 0);
}

TEST_F(SketchTidy, ClassifiesAndStacksDistanceChainsAcrossLayers) {
    TMapPoint* p12 = s.Point(0, 0, "12");
    TMapPoint* p13 = s.Point(12.34, 0, "13");
    s.Line({p12, p13});
    TMapPoint* q1 = s.Point(100, 0, "40");
    TMapPoint* q2 = s.Point(112.34, 0, "41");
    s.Line({q1, q2});
    TTextEnt* d10 = s.Text(6.17, 1.0, "12.34", 10);
    TTextEnt* d11 = s.Text(6.17, 3.0, "12.34", 11);
    TTextEnt* off = s.Text(106.17, 1.0, "12.35", 10); // differs in the last decimal: not bound
    TTextEnt* flagged = s.Text(106.17, 3.0, "12.34", 10);
    flagged->Flagged = true; // a leader whose anchor lies at no point
    flagged->FlagX = 150;
    flagged->FlagY = 150;
    TTextEnt* locked = s.Text(106.17, -3.0, "12.34", 12);
    TTextEnt* hidden = s.Text(0.5, 0.5, "12", 30);
    TTextEnt* n12 = s.Text(0.8, 0.6, "12", 10);
    TTextEnt* n13 = s.Text(13, -0.7, "13", 10);
    TTextEnt* m13 = s.Text(13, 0.5, "13", 20);
    struct TKeep {
        TTextEnt* T;
        double X, Y;
    };
    const TKeep keep[] = {{off, off->X, off->Y},
                          {flagged, flagged->X, flagged->Y},
                          {locked, locked->X, locked->Y},
                          {hidden, hidden->X, hidden->Y}};

    const TTidyResult r = Run();
    EXPECT_EQ(r.DistanceTexts, 2);
    EXPECT_EQ(r.Chains, 1);
    EXPECT_EQ(r.PointTexts, 3);
    EXPECT_EQ(r.TwoRowSites, 1);
    for (const TKeep& k : keep) {
        EXPECT_EQ(k.T->X, k.X) << k.T->Text;
        EXPECT_EQ(k.T->Y, k.Y) << k.T->Text;
    }
    // The chain reads downwards in layer order on the side where the last layer's text stood:
    // gap 1 (half of the height 2) plus 0.25 h, and one level of 1.6 h above it.
    EXPECT_NEAR(d10->X, 6.17, 1e-9);
    EXPECT_NEAR(d11->X, 6.17, 1e-9);
    EXPECT_NEAR(d11->Y, 1.5, 1e-9);
    EXPECT_NEAR(d10->Y, 4.7, 1e-9);
    EXPECT_EQ(d10->HAlign, 1);
    EXPECT_EQ(d10->VAlign, 0);
    // The two numbers of point 13 form two rows: the measurement layer's above the map's.
    EXPECT_GT(n13->Y, m13->Y);
    for (const TTextEnt* t : {n12, n13, m13}) {
        EXPECT_TRUE(t->HasAnchorPoint()) << t->Text;
        EXPECT_EQ(t->AnchorPoint(), t == n12 ? (TPt{0, 0}) : (TPt{12.34, 0})) << t->Text;
    }
}

TEST_F(SketchTidy, MapNumbersOfCoincidentPointsShareOneRow) {
    s.Point(50, 0, "7");
    s.Point(50.0005, 0, "5");
    TTextEnt* t7 = s.Text(51, 0.5, "7", 20);
    TTextEnt* t5 = s.Text(50.5, -1, "5,", 20);
    // A lone map number with the default offsets of 1 and 0.5 map millimetres.
    s.Point(200, 200, "99");
    TTextEnt* t99 = s.Text(203, 203, "99", 20);
    const TTidyResult r = Run();
    EXPECT_EQ(r.PointTexts, 3);
    EXPECT_EQ(r.TwoRowSites, 0);
    EXPECT_EQ(t5->Text, "5,");
    EXPECT_EQ(t7->Text, "7");
    EXPECT_LT(t5->X, t7->X); // the lower number first
    EXPECT_NEAR(t5->Y, t7->Y, 1e-9);
    const double w = EstimateTextWidth("99", 2);
    EXPECT_NEAR(t99->X, 201 + w / 2, 1e-9);
    EXPECT_NEAR(t99->Y, 200.5, 1e-9);
    EXPECT_EQ(t99->HAlign, 1);
    EXPECT_TRUE(t99->FlagHidden);
    EXPECT_FALSE(t99->Flagged);
}

TEST_F(SketchTidy, CrowdedSiteGetsOneVisibleLeader) {
    TMapPoint* p = s.Point(0, 0, "8");
    // Frames of other texts all around the point leave no room beside it.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy) s.Text(dx * 4.0 - 2, dy * 2.6 - 0.8, "XXX", 2);
    TTextEnt* a = s.Text(1, 1, "8", 10);
    TTextEnt* b = s.Text(1, -1, "8", 20);
    const TTidyResult r = Run();
    EXPECT_EQ(r.PointTexts, 2);
    EXPECT_EQ(r.TwoRowSites, 1);
    EXPECT_EQ(a->Flagged + b->Flagged, 1);
    EXPECT_EQ(a->FlagHidden + b->FlagHidden, 1);
    const TTextEnt* carrier = a->Flagged ? a : b;
    EXPECT_EQ(carrier->AnchorPoint(), (TPt{p->X, p->Y}));
    EXPECT_EQ(carrier->VAlign, 2);
}

// Three layers' lengths of one boundary stack in rows beyond the reach a text is bound from. A
// text above the line keeps the middle of the stack free, so the first run shifts it; a second
// run finds the outermost row in the stack again and leaves every text where it is.
TEST_F(SketchTidy, ASecondRunFindsItsOwnStackAndMovesNothing) {
    const TPt o{650000, 250000};
    s.Line({s.Point(o.X, o.Y, "1"), s.Point(o.X + 20, o.Y, "2")});
    std::vector<TTextEnt*> lengths;
    for (int32_t layer : {10, 11, 20}) lengths.push_back(s.Text(o.X + 10, o.Y + 1, "20.00", layer));
    s.Text(o.X + 10, o.Y + 9, "X", 2);
    s.Text(o.X + 10, o.Y - 3, "XXXXXXXXXXXXXXXXXXXX", 2)->HAlign = 1; // no room below the line
    opts.Tol = 0.2;
    TTidyResult r = Run();
    ASSERT_EQ(r.DistanceTexts, 3);
    // Rows 1.6 heights apart above a gap of half a height: the outermost at 7.9, past the 6 map
    // millimetres across within which a length is bound to its segment.
    EXPECT_LT(lengths[0]->X, o.X + 9);
    EXPECT_NEAR(lengths[0]->Y, o.Y + 7.9, 1e-9);
    std::vector<TPt> placed;
    for (const TTextEnt* t : lengths) placed.push_back({t->X, t->Y});
    r = Run();
    EXPECT_EQ(r.DistanceTexts, 3);
    EXPECT_EQ(r.Chains, 1);
    for (size_t i = 0; i < lengths.size(); ++i) {
        EXPECT_EQ(lengths[i]->X, placed[i].X) << lengths[i]->Layer;
        EXPECT_EQ(lengths[i]->Y, placed[i].Y) << lengths[i]->Layer;
    }
}

namespace {
// Every pair of the points taken in list order, as the binding of a length of 2 map mm is defined:
// along as far as the tidy-up shifts it (6 map mm) and half a millimetre more.
bool BindEveryPair(const TTextEnt& text, double k, const std::vector<TPt>& pts, TPt& a, TPt& b) {
    double d = 0;
    int32_t n = 0;
    if (!ParseMeasureText(text.Text, d, n)) return false;
    const TPt p{text.X, text.Y};
    const double ta = text.Angle * 3.141592653589793 / 180;
    bool found = false;
    double best = 0;
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t j = i + 1; j < pts.size(); ++j) {
            const double len = PtDist(pts[i], pts[j]);
            if (len <= 0 || FormatFixedInv(len, n) != Trim(text.Text)) continue;
            if (std::fabs(std::sin(std::atan2(pts[j].Y - pts[i].Y, pts[j].X - pts[i].X) - ta)) >
                std::sin(3 * 3.141592653589793 / 180))
                continue;
            const TPt m = (pts[i] + pts[j]) * 0.5, u = (pts[j] - pts[i]) * (1 / len), v = p - m;
            if (std::fabs(Dot(v, u)) > 6.5 * k || std::fabs(Cross(u, v)) > 6 * k) continue;
            if (!found || PtDist(m, p) < best) {
                found = true;
                best = PtDist(m, p);
                a = pts[i];
                b = pts[j];
            }
        }
    return found;
}
} // namespace

// The binding searches a point's partner about a length away along the text instead of trying
// every pair; at map coordinates, near the 3° and last-decimal limits, it binds as every pair does.
TEST(SketchLengthBinding, FindsThePairEveryPairWouldAndTheNearerOfTwoEqualSides) {
    std::vector<TPt> pts;
    uint64_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) / 9007199254740992.0;
    };
    for (int i = 0; i < 60; ++i) pts.push_back({650000 + 60 * next(), 250000 + 60 * next()});
    const TSketchPointsNear near = [&pts](TPt p, double r, std::vector<std::pair<int32_t, TPt>>& found) {
        found.clear();
        for (size_t i = 0; i < pts.size(); ++i)
            if (PtDist(pts[i], p) <= r) found.push_back({static_cast<int32_t>(i), pts[i]});
    };
    int32_t bound = 0;
    for (int c = 0; c < 3000; ++c) {
        const TPt a = pts[static_cast<size_t>(next() * 60) % 60],
                  b = pts[static_cast<size_t>(next() * 60) % 60];
        const double len = PtDist(a, b);
        if (len <= 0) continue;
        TTextEnt t;
        const int32_t decimals = c % 3 + 1;
        // Lengths a last decimal off, angles near the limit, places across and along near theirs.
        t.Text = FormatFixedInv(len + (c % 5 == 0 ? std::pow(10.0, -decimals) : 0), decimals);
        t.Angle = std::atan2(b.Y - a.Y, b.X - a.X) * 180 / 3.141592653589793 + (next() - 0.5) * 6.2 +
                  (c % 2 ? 180 : 0);
        const TPt m = (a + b) * 0.5, u = (b - a) * (1 / len);
        const TPt at = m + u * ((next() - 0.5) * (len + 12)) + TPt{-u.Y, u.X} * ((next() - 0.5) * 13);
        t.X = at.X;
        t.Y = at.Y;
        TPt ea, eb, fa, fb;
        const bool every = BindEveryPair(t, 1, pts, ea, eb);
        ASSERT_EQ(BindSketchMeasure(t, 1, {2, -1, false}, near, fa, fb), every) << c;
        if (!every) continue;
        ++bound;
        EXPECT_TRUE(fa == ea && fb == eb) << c;
    }
    EXPECT_GT(bound, 300);

    // Two parallel sides of 50.00 3.2 m apart and a collinear one: a label is the nearer side's. Two
    // more 0.6 m east of the second and of that: one hanging where a writer with a 0.75 mm gap puts
    // the middle one's length is the middle one's (by the nearer midpoint it would be the third's);
    // shifted from there, or with the gap unknown, it is the nearer one's again.
    const TPt o{650000, 250000};
    pts = {o,
           o + TPt{0, 50},
           o + TPt{3.2, 0},
           o + TPt{3.2, 50},
           o + TPt{0, 50},
           o + TPt{0, 100},
           o + TPt{3.8, 0},
           o + TPt{3.8, 50},
           o + TPt{4.4, 0},
           o + TPt{4.4, 50}};
    struct TCase {
        TPt At;
        int32_t VAlign;
        double Gap;
        size_t Side; // its first point
    } const cases[] = {{o + TPt{-0.75, 25}, 0, -1, 0},  {o + TPt{1.25, 25}, 0, -1, 0},
                       {o + TPt{1.95, 25}, 2, 0.75, 2}, {o + TPt{-0.75, 77}, 0, -1, 4},
                       {o + TPt{4.55, 25}, 2, 0.75, 6}, {o + TPt{4.55, 25}, 2, -1, 8},
                       {o + TPt{4.55, 26}, 2, 0.75, 8}, {o + TPt{4.55, 25}, 0, 0.75, 8},
                       {o + TPt{2.55, 25}, 0, 0.75, 6}, {o + TPt{-0.75, 31.4}, 0, 0.75, 0}};
    for (const TCase& c : cases) {
        TTextEnt t;
        t.Text = "50.00";
        t.Angle = 90;
        t.X = c.At.X;
        t.Y = c.At.Y;
        t.VAlign = c.VAlign;
        TPt a, b;
        ASSERT_TRUE(BindSketchMeasure(t, 1, {2, c.Gap, false}, near, a, b));
        EXPECT_TRUE(SameSketchSegment(a, b, pts[c.Side], pts[c.Side + 1], 1e-9))
            << c.At.X - o.X << " " << c.At.Y - o.Y << " va " << c.VAlign << " gap " << c.Gap;
    }
}

// A row of adjoining sides of one length whose labels are wider than the sides: the tidy-up
// shifts and flips them apart, but never to where a label would read as its neighbour's, so a
// second run binds every label to its own side again and moves nothing.
TEST_F(SketchTidy, LengthsOfEqualAdjoiningSidesStayTheirSidesOwn) {
    const TPt o{650000, 250000};
    std::vector<TMapPoint*> row;
    for (int i = 0; i <= 6; ++i) row.push_back(s.Point(o.X + 3.2 * i, o.Y, std::to_string(i + 1)));
    std::vector<TTextEnt*> lengths;
    for (int i = 0; i < 6; ++i) {
        s.Line({row[static_cast<size_t>(i)], row[static_cast<size_t>(i) + 1]});
        lengths.push_back(s.Text(o.X + 3.2 * i + 1.6, o.Y - 0.75, "3.20", 20));
        lengths.back()->HAlign = 1;
        lengths.back()->VAlign = 2;
    }
    opts.Tol = 0.2;
    opts.Gap = 0.75;
    auto expectOwn = [&] {
        for (size_t i = 0; i < lengths.size(); ++i) {
            TTidyOpts none = opts;
            TSketchTidy tidy(s.Doc, none);
            tidy.Collect();
            TPt a, b;
            ASSERT_TRUE(tidy.BindMeasurementText(*lengths[i], a, b)) << i;
            EXPECT_TRUE(SameSketchSegment(a, b, {row[i]->X, row[i]->Y}, {row[i + 1]->X, row[i + 1]->Y}, 1e-9))
                << i;
        }
    };
    expectOwn();
    EXPECT_EQ(Run().DistanceTexts, 6);
    expectOwn();
    std::vector<std::pair<double, double>> placed;
    for (const TTextEnt* t : lengths) placed.push_back({t->X, t->Y});
    // Moved off each other: not every label still hangs under its side's midpoint.
    int32_t apart = 0;
    for (size_t i = 0; i < placed.size(); ++i)
        apart +=
            placed[i].first != o.X + 3.2 * static_cast<double>(i) + 1.6 || placed[i].second != o.Y - 0.75;
    EXPECT_GT(apart, 0);
    Run();
    for (size_t i = 0; i < lengths.size(); ++i) {
        EXPECT_EQ(lengths[i]->X, placed[i].first) << i;
        EXPECT_EQ(lengths[i]->Y, placed[i].second) << i;
    }
}
