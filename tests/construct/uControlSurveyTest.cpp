/*
 * Checks the pairing of measured points with control points, and what is then made of the pairs:
 * differences, statistics and number labels. A map is filled with numbered, coded points,
 * PairControlPoints fills a result from it, and CsStatistics or ApplyCsLabels work on that
 * result's pairs. The result points into the map's own points, so the map must outlive it. The
 * parameters are also checked on their way into the map's metadata and back.
 */
#include "construct/uControlSurvey.h"

#include "model/uModel.h"
#include "model/uTemplate.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>

namespace {

// The builder is a temporary, but the point belongs to the map and outlives it. Pairing reads the
// number, the code and the position, so all three are set here.
TMapPoint* Pt(TMapDoc& doc, const std::string& no, const std::string& code, double x, double y) {
    TMapPoint* p = TDocBuilder{doc}.Point(x, y);
    p->No = no;
    p->Code = code;
    return p;
}

// Adds a free text with no template or anchor, so ApplyCsLabels has to recognise it by its text
// and its place near the point.
TTextEnt* Label(TMapDoc& doc, const std::string& text, double x, double y, int32_t layer) {
    auto t = std::make_unique<TTextEnt>();
    t->Text = text;
    t->X = x;
    t->Y = y;
    t->Layer = layer;
    return static_cast<TTextEnt*>(doc.AddObject(std::move(t)));
}

// Gives the pairs as (measured, control) numbers in a set, so the order in which they were found
// does not matter. A repeated pair would vanish here, which is why the random test compares the
// count as well.
std::set<std::pair<std::string, std::string>> PairNames(const TCsResult& r) {
    std::set<std::pair<std::string, std::string>> out;
    for (const TCsPair& p : r.Pairs) out.insert({p.Meas->No, p.Ctrl->No});
    return out;
}

// With the default ranges used here, code 5 makes a point a measured one and code 1 a control.
TCsParams Defaults() {
    TCsParams p;
    InitCsParams(p);
    return p;
}

} // namespace

// The closest pair goes first and each point is used once. In the second case 8 is 0.02 from point
// 1 and 9 is 0.03 from it, so 8 wins; 9 then falls back to point 2, 0.06 away and still within
// 0.1. Only controls are listed as unpaired: in the first case point 1 is left over and not
// reported.
TEST(ControlSurveyPairing, CasesOfTheDefaultRanges) {
    struct Case {
        const char* name;
        std::vector<std::tuple<std::string, std::string, double, double>> points; // no, code, x, y
        std::set<std::pair<std::string, std::string>> pairs;
        std::vector<std::string> unpaired;
        // These count the points that fit each range, paired or not.
        int32_t first, ctrl;
        double radius = 0.1;
    };
    const Case cases[] = {
        {"the nearer first point",
         {{"1", "5", 0, 0}, {"2", "5", 0.13, 0}, {"9", "1", 0.08, 0}},
         {{"2", "9"}},
         {},
         2,
         1},
        {"competing controls, the loser takes its next free point",
         {{"1", "5", 0, 0}, {"2", "5", -0.09, 0}, {"8", "1", 0.02, 0}, {"9", "1", -0.03, 0}},
         {{"1", "8"}, {"2", "9"}},
         {},
         2,
         2},
        {"competing controls, the loser stays unpaired",
         {{"1", "5", 0, 0}, {"8", "1", 0.02, 0}, {"9", "1", -0.03, 0}},
         {{"1", "8"}},
         {"9"},
         1,
         2},
        {"unpaired in point-number order",
         {{"10", "1", 0, 0}, {"9", "1", 5, 0}, {"2", "1", 9, 0}},
         {},
         {"2", "9", "10"},
         0,
         3},
        {"no number never counts", {{"1", "5", 0, 0}, {" ", "1", 0.01, 0}}, {}, {}, 1, 0},
        {"a text code fails a closed range", {{"1", "x", 0, 0}, {"9", "1", 0.01, 0}}, {}, {"9"}, 0, 1},
        {"exactly at the radius", {{"1", "5", 0, 0}, {"9", "1", 0.5, 0}}, {{"1", "9"}}, {}, 1, 1, 0.5},
        {"radius 0 pairs only coincident points",
         {{"1", "5", 0, 0}, {"9", "1", 0, 0}, {"2", "5", 5, 0}, {"8", "1", 5.001, 0}},
         {{"1", "9"}},
         {"8"},
         2,
         2,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMapDoc doc;
        for (const auto& [no, code, x, y] : c.points) Pt(doc, no, code, x, y);
        TCsParams params = Defaults();
        params.Radius = c.radius;
        TCsResult r;
        PairControlPoints(r, doc, params);
        EXPECT_EQ(PairNames(r), c.pairs);
        std::vector<std::string> unpaired;
        for (const TMapPoint* p : r.Unpaired) unpaired.push_back(p->No);
        EXPECT_EQ(unpaired, c.unpaired);
        EXPECT_EQ(r.FirstCount, c.first);
        EXPECT_EQ(r.CtrlCount, c.ctrl);
    }
}

// With an open code range both points fit as measured, and CtrlByNo makes the one with the larger
// number the control. 54 is added first to show that the order in the map does not decide. Each
// point is counted in one role only.
TEST(ControlSurveyPairing, OpenCodeRangeAndLargerNumberControls) {
    TMapDoc doc;
    Pt(doc, "54", "x", 0.02, 0);
    Pt(doc, "13", "", 0, 0);
    TCsParams params = Defaults();
    params.MeasCode = {};
    params.CtrlByNo = true;
    TCsResult r;
    PairControlPoints(r, doc, params);
    ASSERT_EQ(r.Pairs.size(), 1u);
    EXPECT_EQ(r.Pairs[0].Meas->No, "13");
    EXPECT_EQ(r.Pairs[0].Ctrl->No, "54");
    EXPECT_EQ(r.FirstCount, 1);
    EXPECT_EQ(r.CtrlCount, 1);
}

TEST(ControlSurveyPairing, HeightsOnlyWhenBothHaveThem) {
    TMapDoc doc;
    TMapPoint* a = Pt(doc, "1", "5", 0, 0);
    TMapPoint* b = Pt(doc, "9", "1", 0.03, 0.04);
    TMapPoint* c = Pt(doc, "2", "5", 10, 0);
    TMapPoint* d = Pt(doc, "8", "1", 10, 0.01);
    // Point 8 is left without a height, so the second pair has no height difference and no 3D
    // distance.
    a->HasZ = b->HasZ = c->HasZ = true;
    a->Z = 100;
    b->Z = 100.12;
    TCsResult r;
    PairControlPoints(r, doc, Defaults());
    ASSERT_EQ(r.Pairs.size(), 2u);
    const TCsPair& withZ = r.Pairs[0];
    // The offsets 0.03 and 0.04 give 0.05 in plan, and with the height difference of 0.12 the
    // distance in space is 0.13.
    EXPECT_NEAR(withZ.D2D, 0.05, 1e-12);
    EXPECT_NEAR(withZ.DM, 0.12, 1e-9);
    EXPECT_NEAR(withZ.D3D, 0.13, 1e-9);
    double v = 0;
    EXPECT_FALSE(CsPairValue(r.Pairs[1], ccDM, v));
    EXPECT_FALSE(CsPairValue(r.Pairs[1], ccD3D, v));
    TCsStats s;
    // A pair that lacks the asked value is left out rather than counted as 0, so Count may be
    // smaller than the number of pairs.
    CsStatistics(s, r.Pairs, ccD3D);
    EXPECT_EQ(s.Count, 1);
    EXPECT_NEAR(s.Rms1, 0.13 / std::sqrt(2.0), 1e-9);
    CsStatistics(s, r.Pairs, ccDX);
    EXPECT_EQ(s.Count, 2);
    // DX is taken along the map's Y axis: the differences are 0.04 and 0.01, with the mean 0.025.
    // Along the map's X axis they would be 0.03 and 0, with the mean 0.015.
    EXPECT_NEAR(s.Mean, 0.025, 1e-9);
    (void)d;
}

// An empty range lets any text through, but a single numeric bound already shuts out text that is
// no number. Spaces around the value are ignored and a decimal comma is accepted. Point numbers
// compare by value when both are numeric, otherwise as text without regard to case.
TEST(ControlSurveyPairing, RangesAndPointNumberOrder) {
    EXPECT_TRUE(InCsRange("abc", {}));
    EXPECT_FALSE(InCsRange("abc", {"1", ""}));
    EXPECT_TRUE(InCsRange(" 2,5 ", {"2", "3"}));
    EXPECT_FALSE(InCsRange("3.5", {"", "3"}));
    EXPECT_TRUE(InCsRange("7", {"x", "9"})); // a stored bound that is no number imposes nothing
    EXPECT_EQ(CsComparePointNumbers("9", "10"), -1);
    EXPECT_EQ(CsComparePointNumbers("10.0", "10"), 0);
    EXPECT_EQ(CsComparePointNumbers("A1", "a10"), -1);
    EXPECT_EQ(CsComparePointNumbers("b", "A1"), 1);
    EXPECT_EQ(CsComparePointNumbers("10", "1a"), -1); // "1" < "a" as text
}

// The sweep against all pairs within the radius taken greedily by distance; mixed numbers form
// comparator cycles, which the sorting must survive.
TEST(ControlSurveyPairing, EqualsBruteForceOnRandomPoints) {
    // The seed is fixed so that a failing round can be repeated with the same build.
    std::mt19937 rng(82);
    std::uniform_real_distribution<double> coord(0, 3);
    const char* texts[] = {"1a", "b7", "K", "12b", "a"};
    for (int round = 0; round < 20; ++round) {
        TMapDoc doc;
        std::vector<TMapPoint*> pts;
        for (int i = 0; i < 120; ++i) {
            // About a quarter of the numbers mix letters and digits. That can form a cycle: 9 is
            // before 10 by value, 10 before 1a as text, and 1a before 9 as text. The index at the
            // end keeps the numbers unique, so a pair can be told by its two numbers.
            std::string no =
                rng() % 4 == 0 ? std::string(texts[rng() % 5]) + std::to_string(i) : std::to_string(i);
            // The order in which these arguments draw from the generator is left to the compiler,
            // so the points may differ between builds. The check still holds, as the expected
            // pairs come from the same points.
            pts.push_back(Pt(doc, no, std::to_string(rng() % 3), coord(rng), coord(rng)));
        }
        TCsParams params = Defaults();
        // The ranges overlap on purpose: code 1 fits both roles, 0 only the control and 2 only the
        // measured one.
        params.MeasCode = {"1", "2"};
        params.CtrlCode = {"0", "1"};
        params.Radius = 0.25;
        params.CtrlByNo = round % 2 == 1;
        TCsResult r;
        PairControlPoints(r, doc, params);

        // When the number decides the role, the control's own ranges are ignored and both points
        // are tested against the measured ones.
        const TCsRange& cNo = params.CtrlByNo ? params.MeasNo : params.CtrlNo;
        const TCsRange& cCode = params.CtrlByNo ? params.MeasCode : params.CtrlCode;
        auto isCtrl = [&](const TMapPoint* p) { return InCsRange(p->No, cNo) && InCsRange(p->Code, cCode); };
        auto isMeas = [&](const TMapPoint* p) {
            return InCsRange(p->No, params.MeasNo) && InCsRange(p->Code, params.MeasCode);
        };
        // Tells whether a may be the control of b. If both could take either role, only the larger
        // number may be the control; without that rule the same two points would appear twice,
        // once each way round.
        auto may = [&](const TMapPoint* a, const TMapPoint* b) {
            if (!isCtrl(a) || !isMeas(b)) return false;
            return !(isMeas(a) && isCtrl(b)) || CsComparePointNumbers(a->No, b->No) > 0;
        };
        std::vector<std::tuple<double, TMapPoint*, TMapPoint*>> all; // dist, ctrl, meas
        for (TMapPoint* a : pts)
            for (TMapPoint* b : pts) {
                if (a == b) continue;
                const double d = std::hypot(a->X - b->X, a->Y - b->Y);
                if (d <= params.Radius && may(a, b)) all.emplace_back(d, a, b);
            }
        // Distance is the first element of the tuple, so the closest candidates come first. Taking
        // them in this order and skipping those with a used point is the greedy rule the pairing
        // must match.
        std::sort(all.begin(), all.end());
        std::set<const TMapPoint*> taken;
        std::set<std::pair<std::string, std::string>> expected;
        for (const auto& [d, c, m] : all) {
            if (taken.count(c) || taken.count(m)) continue;
            taken.insert(c);
            taken.insert(m);
            expected.insert({m->No, c->No});
        }
        EXPECT_EQ(PairNames(r), expected) << "round " << round;
        EXPECT_EQ(r.Pairs.size(), expected.size());
    }
}

TEST(ControlSurveyParams, TwelveValuesRoundTrip) {
    TMapDoc doc;
    TCsParams p;
    EXPECT_FALSE(LoadCsParams(&doc, p));
    EXPECT_FALSE(LoadCsParams(nullptr, p));
    p.MeasNo = {"1", "500"};
    p.MeasCode = {"", "9"};
    p.CtrlNo = {"1000", ""};
    p.CtrlCode = {"1", "1,5"};
    p.Radius = 0.25;
    p.Separator = " / ";
    p.DropCtrlLabels = false;
    p.CtrlByNo = true;
    p.OnlySelected = true;
    // Nothing is stored yet, so the parameters count as changed and need saving.
    EXPECT_FALSE(CsParamsUnchanged(&doc, p));
    SaveCsParams(&doc, p);
    EXPECT_EQ(doc.Meta.Value("ellmeres.sugar"), "0.25");
    EXPECT_EQ(doc.Meta.Value("ellmeres.ell_felirat_torles"), "0");
    EXPECT_TRUE(CsParamsUnchanged(&doc, p));
    TCsParams q;
    ASSERT_TRUE(LoadCsParams(&doc, q));
    // OnlySelected is not restored by loading. It is set by hand below so that the two sets can be
    // compared text by text.
    EXPECT_FALSE(q.OnlySelected);
    q.OnlySelected = true;
    for (int32_t i = 0; i < CsParamCount; ++i) EXPECT_EQ(CsParamText(q, i), CsParamText(p, i)) << i;

    // Clearing CtrlByNo removes its entry; a bad radius makes the whole set absent.
    q.CtrlByNo = false;
    SaveCsParams(&doc, q);
    EXPECT_EQ(doc.Meta.Value("ellmeres.ell_psz_szerint"), "");
    // A stored radius of 0 makes loading fail, although PairControlPoints itself accepts 0. The
    // failed load also puts back the default separator in place of the one q held.
    doc.SetMapData("ellmeres.sugar", "0");
    EXPECT_FALSE(LoadCsParams(&doc, q));
    EXPECT_EQ(q.Separator, ":");
    EXPECT_EQ(CsParamText(Defaults(), 8), "0.1");
}

// Points 13 and 14 have their labels close by, so those are extended. The label of 15 lies 3 m
// away and is not taken as its own, so a new one is made. The label of control 54 goes, because
// its number now stands in the label of 13.
TEST(ControlSurveyLabels, WritesOnceAndCreatesOnTheMostUsedLayer) {
    TMapDoc doc;
    TDocBuilder b{doc};
    b.Layer(1).geometry = lgPoint;
    TLayerDef& texts = b.Layer(5);
    texts.geometry = lgText;
    texts.labelDx = 2;
    texts.labelDy = 1;
    b.Layer(6).geometry = lgText;
    doc.Template->mapScale = 500;
    TMapPoint* p13 = Pt(doc, "13", "5", 100, 100);
    Pt(doc, "54", "1", 100.02, 100);
    TMapPoint* p14 = Pt(doc, "14", "5", 200, 100);
    Pt(doc, "55", "1", 200.03, 100);
    TMapPoint* p15 = Pt(doc, "15", "5", 300, 100);
    Pt(doc, "56", "1", 300, 100.04);
    p13->Layer = p14->Layer = p15->Layer = 1;
    TTextEnt* l13 = Label(doc, "13", 100.5, 100.5, 5);
    Label(doc, "14", 201, 100, 5);
    Label(doc, "54", 100.5, 99.5, 6);
    Label(doc, "15", 303, 100, 6); // beyond the 2 m search radius at 1:500

    TCsParams params = Defaults();
    TCsResult r;
    PairControlPoints(r, doc, params);
    ASSERT_EQ(r.Pairs.size(), 3u);
    TCsApplyCounts counts;
    ApplyCsLabels(counts, doc, r.Pairs, params);
    EXPECT_EQ(counts.Modified, 2);
    EXPECT_EQ(counts.Created, 1);
    EXPECT_EQ(counts.Deleted, 1);
    EXPECT_EQ(counts.Failed, 0);
    EXPECT_EQ(l13->Text, "13:54");
    // The point's own number stays a field in the template and only the control's number is fixed
    // text. The anchor is the measured point, not the place where the label stood.
    EXPECT_EQ(l13->Tmpl, "{$name}:54");
    EXPECT_TRUE(l13->FlagHidden);
    EXPECT_EQ(l13->AnchorPoint(), (TPt{100, 100}));

    TTextEnt* made = FindNumberLabel(doc, p15, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Text, "15:56");
    EXPECT_EQ(made->Layer, 5);
    // The label offsets are in millimetres on paper: 2 and 1 at 1:500 are 1 m and 0.5 m on the
    // ground, added to (300, 100).
    EXPECT_DOUBLE_EQ(made->X, 301);
    EXPECT_DOUBLE_EQ(made->Y, 100.5);

    // A second run on the labelled map must change nothing, so the suffix has to be recognised and
    // not added again.
    PairControlPoints(r, doc, params);
    ApplyCsLabels(counts, doc, r.Pairs, params);
    EXPECT_EQ(counts.Modified + counts.Created + counts.Deleted + counts.Failed, 0);

    // Another separator replaces the suffix instead of adding one.
    params.Separator = "/";
    ApplyCsLabels(counts, doc, r.Pairs, params);
    EXPECT_EQ(counts.Modified, 3);
    EXPECT_EQ(l13->Text, "13/54");
}

// No text layer exists on which the missing label could be made. The pair is counted as failed and
// the map gains no object.
TEST(ControlSurveyLabels, LayerWithoutTextsCountsAsFailed) {
    TMapDoc doc;
    TDocBuilder b{doc};
    b.Layer(1).geometry = lgPoint;
    TMapPoint* p = Pt(doc, "13", "5", 0, 0);
    p->Layer = 1;
    Pt(doc, "54", "1", 0.01, 0);
    TCsResult r;
    PairControlPoints(r, doc, Defaults());
    TCsApplyCounts counts;
    const size_t before = doc.Objects.size();
    ApplyCsLabels(counts, doc, r.Pairs, Defaults());
    EXPECT_EQ(counts.Failed, 1);
    EXPECT_EQ(doc.Objects.size(), before);
}
