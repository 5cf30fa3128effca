// Decoration places, pattern signs, gaps, runs and parallels of line types.
#include "model/uTemplate.h"
#include "render/uLineDeco.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
// Builds a line type with a single decoration, either a text or a symbol reference. Size 1 keeps
// the expected gap lengths easy to work out by hand.
TLineType DecoType(TLtDecoAt at, bool isText = false, bool gap = false, bool back = false) {
    TLineType lt;
    TLtDeco d;
    d.at = at;
    d.isText = isText;
    d.t = isText ? "ab" : "";
    // Most tests pass no template, so this id cannot be resolved there; places are still expected
    // for it.
    d.id = isText ? "" : "s";
    d.size = 1;
    d.gap = gap;
    d.back = back;
    lt.Decos.push_back(d);
    return lt;
}

// Builds one pattern element. Texts and symbols keep length 0 here, so only dashes and gaps add to
// the period.
TLtElem Elem(TLtElemKind kind, double l = 0, const char* text = "", const char* id = "") {
    TLtElem e;
    e.kind = kind;
    e.l = l;
    e.t = text;
    e.id = id;
    return e;
}

// Direction of a vector in degrees, from -180 to 180, for comparison with the angles of places.
double AngleOf(TPt v) {
    return std::atan2(v.Y, v.X) * 57.29577951308232;
}
} // namespace

TEST(LineDecorations, PlacesPerPosition) {
    const TPtArray triangle{{0, 0}, {10, 0}, {0, 10}};
    const TPtArray open3{{0, 0}, {10, 0}, {10, 10}};
    // The expected counts depend on closedness. A closed triangle has three segments and no end
    // points, so each vertex is an inner one; the open line with three points has one inner vertex
    // and two segments, hence 4 segment ends.
    struct Case {
        TLtDecoAt at;
        const TPtArray* pts;
        bool closed;
        size_t count;
    } cases[] = {
        {ldaVertices, &triangle, true, 3}, {ldaInner, &triangle, true, 3}, {ldaInner, &open3, false, 1},
        {ldaVertices, &open3, false, 3},   {ldaBoth, &open3, false, 2},    {ldaSegMid, &triangle, true, 3},
        {ldaSegEnds, &open3, false, 4},    {ldaMid, &open3, false, 1},     {ldaStart, &triangle, true, 1},
    };
    for (const Case& c : cases) {
        const TLineType lt = DecoType(c.at);
        TLinePlaceArray places;
        TLineGapArray gaps;
        ComputeDecorationPlaces(places, nullptr, &lt, *c.pts, c.closed, 1, gaps);
        // The position name is printed on failure, since the loop gives no other hint which case
        // broke.
        EXPECT_EQ(places.size(), c.count) << LtDecoAtName(c.at);
        EXPECT_TRUE(gaps.empty());
    }
    const TLineType inner = DecoType(ldaInner);
    TLinePlaceArray places;
    TLineGapArray gaps;
    ComputeDecorationPlaces(places, nullptr, &inner, open3, false, 1, gaps);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_DOUBLE_EQ(places[0].X, 10);
    EXPECT_DOUBLE_EQ(places[0].Y, 0);
    EXPECT_DOUBLE_EQ(places[0].Angle, 90); // the segment leaving the vertex

    const TLineType mid = DecoType(ldaMid);
    // The line is 20 long, so its middle at 10 falls exactly on the corner.
    ComputeDecorationPlaces(places, nullptr, &mid, open3, false, 1, gaps);
    EXPECT_DOUBLE_EQ(places[0].X, 10);
    EXPECT_DOUBLE_EQ(places[0].Y, 0);
}

TEST(LineDecorations, SegEndsPointIntoTheSegmentAndTextsReadUpright) {
    const TLineType ends = DecoType(ldaSegEnds);
    TLinePlaceArray places;
    TLineGapArray gaps;
    ComputeDecorationPlaces(places, nullptr, &ends, {{0, 0}, {10, 5}}, false, 1, gaps);
    ASSERT_EQ(places.size(), 2u);
    // The two signs face each other: the first looks along the segment, the second back from its
    // far end.
    EXPECT_NEAR(std::fabs(places[0].Angle - places[1].Angle), 180, 1e-9);
    EXPECT_NEAR(places[0].Angle, AngleOf({10, 5}), 1e-9);

    // Right to left: a decoration text is turned to read upright, a pattern text follows the line.
    const TLineType text = DecoType(ldaMid, true);
    // The segment runs at 180 degrees, which would put the text upside down, so 0 is expected.
    ComputeDecorationPlaces(places, nullptr, &text, {{10, 0}, {0, 0}}, false, 1, gaps);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_DOUBLE_EQ(places[0].Angle, 0);
    TLineType pattern;
    // The text stands after the dash, 2 along a line that starts at x = 10, hence x = 8. Lengths
    // are taken as given here; stretching the period of 4 by 1.25 to fill the line would give 7.5.
    pattern.Elems = {Elem(ltDash, 2), Elem(ltText, 0, "x"), Elem(ltGap, 2)};
    PatternPlaces(places, &pattern, {{10, 0}, {0, 0}}, false, 1);
    ASSERT_FALSE(places.empty());
    EXPECT_DOUBLE_EQ(places[0].Angle, 180);
    EXPECT_DOUBLE_EQ(places[0].X, 8);

    // Only texts: no period, no places.
    TLineType onlyText;
    onlyText.Elems = {Elem(ltText, 0, "x")};
    PatternPlaces(places, &onlyText, {{0, 0}, {10, 0}}, false, 1);
    EXPECT_TRUE(places.empty());
}

TEST(LineDecorations, GapsAndRuns) {
    // A zero-length line gives nothing at all.
    const TLineType gapText = DecoType(ldaBoth, true, true);
    TLinePlaceArray places;
    TLineGapArray gaps;
    // Both points coincide, so the line has no direction to place anything along.
    ComputeDecorationPlaces(places, nullptr, &gapText, {{3, 3}, {3, 3}}, false, 1, gaps);
    EXPECT_TRUE(places.empty());
    EXPECT_TRUE(gaps.empty());
    TLineRuns runs;
    SplitRunsAtGaps(runs, {{3, 3}, {3, 3}}, false, {});
    EXPECT_TRUE(runs.empty());

    // Gaps at both ends are clipped to the line: half = 2 x 0.62 x 1 / 2 + 0.8 = 1.42.
    ComputeDecorationPlaces(places, nullptr, &gapText, {{0, 0}, {10, 0}}, false, 1, gaps);
    // Unclipped, the gaps would run from -1.42 to 1.42 and from 8.58 to 11.42.
    ASSERT_EQ(gaps.size(), 2u);
    EXPECT_DOUBLE_EQ(gaps[0].Start, 0);
    EXPECT_NEAR(gaps[0].End, 1.42, 1e-12);
    EXPECT_NEAR(gaps[1].Start, 10 - 1.42, 1e-12);
    EXPECT_DOUBLE_EQ(gaps[1].End, 10);
    // Gaps that touch the ends leave one run in the middle and no empty runs beside it.
    SplitRunsAtGaps(runs, {{0, 0}, {10, 0}}, false, gaps);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].front().X, 1.42, 1e-12);
    EXPECT_NEAR(runs[0].back().X, 8.58, 1e-12);

    // Overlapping gaps act as their union; the vertex inside a run is kept.
    SplitRunsAtGaps(runs, {{0, 0}, {10, 0}, {10, 10}}, false, {{4, 12}, {2, 6}});
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (TPtArray{{0, 0}, {2, 0}}));
    EXPECT_EQ(runs[1], (TPtArray{{10, 2}, {10, 10}}));
    SplitRunsAtGaps(runs, {{0, 0}, {10, 0}}, false, {{0, 10}});
    EXPECT_TRUE(runs.empty());
    // A closed line includes its closing segment.
    SplitRunsAtGaps(runs, {{0, 0}, {10, 0}, {10, 10}}, true, {{1, 2}});
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].back(), (TPt{0, 0}));
}

TEST(LineDecorations, MitreOffsetsAndParallels) {
    TPtArray out;
    // A positive distance moves a line running along +X towards +Y; a negative one goes to the
    // other side.
    OffsetPolylineMitre(out, {{0, 0}, {10, 0}, {10, 10}}, false, 1);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], (TPt{0, 1}));
    // At a right angle the mitre point is sqrt(2) times the distance from the corner, here at (9,
    // 1).
    EXPECT_NEAR(PtDist(out[1], {10, 0}), std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(out[1].X, 9, 1e-12);
    EXPECT_NEAR(out[1].Y, 1, 1e-12);
    // A hairpin is bevelled.
    OffsetPolylineMitre(out, {{0, 0}, {10, 0}, {0, 0.1}}, false, 1);
    EXPECT_EQ(out.size(), 4u);
    // A closed square offset inwards: four mitre points, not closed explicitly.
    OffsetPolylineMitre(out, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, true, 1);
    EXPECT_EQ(out, (TPtArray{{1, 1}, {9, 1}, {9, 9}, {1, 9}}));

    TLineType lt;
    // Offsets are multiplied by the scale, so 0.5 and -1 become 1 and -2 at scale 2. The 0 would
    // fall on the line itself and yields no run.
    lt.Parallels = {0.5, 0, -1};
    TLineRuns runs;
    ParallelLines(runs, &lt, {{0, 0}, {10, 0}}, false, 2);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_DOUBLE_EQ(runs[0][0].Y, 1);
    EXPECT_DOUBLE_EQ(runs[1][0].Y, -2);
    // Without a line type there are no parallels, and the two runs from the call above must be
    // gone.
    ParallelLines(runs, nullptr, {{0, 0}, {10, 0}}, false, 2);
    EXPECT_TRUE(runs.empty());

    TPtArray ring{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    OrientRing(ring, true);
    EXPECT_GT(PolygonArea(ring), 0);
    // Orienting an already oriented ring has to leave its points and their order alone, so that
    // repeated calls do not flip it back and forth.
    const TPtArray kept = ring;
    OrientRing(ring, true);
    EXPECT_EQ(ring, kept);
}

TEST(LineDecorations, MainStrokeAndPatternFit) {
    // Two whole periods of 4 are stretched over a length of 10: 10 / (2 x 4) = 1.25. The ratio 2.5
    // goes down to 2 periods, not up to 3.
    EXPECT_DOUBLE_EQ(FitPatternScale(10, 4), 1.25);
    // 0 means that the pattern does not fit: 1.9 is less than half a period, while exactly half,
    // as in the last line, still gets one squeezed period. A period of 0 gives 0 too, with no
    // division.
    EXPECT_DOUBLE_EQ(FitPatternScale(1.9, 4), 0);
    EXPECT_DOUBLE_EQ(FitPatternScale(5, 0), 0);
    EXPECT_DOUBLE_EQ(FitPatternScale(2, 4), 1.0 / 2); // one period at least
    // The expected value is an index into the elements, with -1 for patterns that have no main
    // stroke. A text or symbol anywhere in these patterns rules it out.
    struct Case {
        std::vector<TLtElem> elems;
        int32_t expected;
    } cases[] = {
        {{Elem(ltDash, 1), Elem(ltGap, 1)}, 0},
        {{Elem(ltGap, 1), Elem(ltDash, 1), Elem(ltGap, 1)}, 1},
        {{Elem(ltDot), Elem(ltGap, 1)}, 0},
        {{Elem(ltDot), Elem(ltGap, 1), Elem(ltDash, 2)}, 2}, // a later Dash replaces the Dot
        {{Elem(ltDash, 1), Elem(ltGap, 0)}, -1},             // no real gap
        {{Elem(ltDash, 1), Elem(ltGap, 1), Elem(ltText, 0, "t")}, -1},
        {{Elem(ltDash, 1), Elem(ltGap, 1), Elem(ltSym, 0, "", "s")}, -1},
    };
    for (const Case& c : cases) {
        TLineType lt;
        lt.Elems = c.elems;
        EXPECT_EQ(MainStrokeIndex(&lt), c.expected);
    }
    EXPECT_EQ(MainStrokeIndex(nullptr), -1);
}

TEST(LineDecorations, SymbolLookupAndGapSize) {
    TTemplate tmpl;
    // The template owns the symbol once it is moved in, and FindSymbol hands out a plain pointer
    // into it, valid only while the template keeps the symbol.
    auto s = std::make_unique<TSymbol>();
    s->id = "kut";
    s->code = "12";
    s->size = 3;
    tmpl.Symbols.push_back(std::move(s));
    EXPECT_EQ(FindSymbol(&tmpl, "kut"), tmpl.Symbols[0].get());
    EXPECT_EQ(FindSymbol(&tmpl, "12"), tmpl.Symbols[0].get());
    EXPECT_EQ(FindSymbol(&tmpl, ""), nullptr);
    EXPECT_EQ(FindSymbol(nullptr, "kut"), nullptr);
    EXPECT_DOUBLE_EQ(SymbolHalfSize(tmpl.Symbols[0].get()), 1.5);
    // The accented letter takes two bytes in UTF-8 but counts as one character: 2 x 0.62 x 2 =
    // 2.48, where counting bytes would give 3.72.
    EXPECT_DOUBLE_EQ(TextRunLength("áb", 2), 2 * 0.62 * 2);

    TLineType lt = DecoType(ldaMid, false, true);
    // This is the code of the symbol, not its id, so the gap size depends on the lookup by code.
    lt.Decos[0].id = "12";
    lt.Decos[0].size = 2;
    // Shifts the decoration along the line. The scale applies to it as well, giving 10 + 1 x 0.5 =
    // 10.5.
    lt.Decos[0].dx = 1;
    TLinePlaceArray places;
    TLineGapArray gaps;
    ComputeDecorationPlaces(places, &tmpl, &lt, {{0, 0}, {20, 0}}, false, 0.5, gaps);
    ASSERT_EQ(gaps.size(), 1u);
    // half = (1.5 x 2 + 0.3) x 0.5 = 1.65 around 10 + 1 x 0.5
    EXPECT_NEAR(gaps[0].Start, 10.5 - 1.65, 1e-12);
    EXPECT_NEAR(gaps[0].End, 10.5 + 1.65, 1e-12);
    // The place moves together with its gap, so the symbol stays centred in the opening.
    EXPECT_DOUBLE_EQ(places[0].X, 10.5);
}
