#include "annotate/uSketchTidy.h"

#include "annotate/SketchDoc.h"
#include "annotate/uOrthoDim.h"

#include <gtest/gtest.h>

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
