/*
 * Cuts small parcel maps along lines or polygons and checks the plan first, then the document
 * after execution. The fixture collects the parcels to cut and the cutters while it draws them,
 * and planning reads both lists. Planning splits the parcels, picks a numbering direction, orders
 * the pieces along it and gives out numbers in one series per base number. Most checks stop at the
 * plan; the execution tests pass the same plan on to see which objects and points go or stay. The
 * last test recomputes the numbering by a plain walk over a random map.
 */
#include "parcel/uCutPlan.h"

#include "parcel/DivPlanDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>

namespace {

// The parcel map of the division tests with a line layer (106) for the cutting polylines.
struct TCut : TDivPlanDoc {
    TCutPlan Plan;
    TMapObjArray Subjects;
    TMapObjArray Cutters;

    TCut() { B.Layer(106, "").geometry = lgLine; }

    // Draws the parcel and also puts it up for cutting. Rect alone only adds it to the map, where
    // its number still counts as taken; tests use that for bystanders.
    TPolyEnt* Parcel(double x0, double y0, double x1, double y1, const char* hrsz) {
        TPolyEnt* p = Rect(x0, y0, x1, y1, 20, {{"HRSZ", hrsz}});
        Subjects.push_back(p);
        return p;
    }
    // The line becomes a cutter as well. A line that must not cut has to be added to the document
    // directly.
    TPolyEnt* Line(std::initializer_list<TPt> pts) {
        TPolyEnt* l = B.Poly(okPolyline, {pts}, 106);
        Cutters.push_back(l);
        return l;
    }
    // Plans into the same Plan member on each call, so a second call also shows whether old
    // results are cleared. The arguments are the parcels to reverse by id, typed series starts,
    // base numbers whose whole series is reversed, and the covering layers to cut along.
    void Plan_(const TIdArray& reversed = {}, const TCutOverrides* overrides = nullptr,
               const TStringArray& reversedBases = {}, const std::vector<int32_t>& cover = {}) {
        PlanCut(Plan, Doc, Subjects, Cutters, cover, 0.001, reversed, overrides, reversedBases);
    }
    // The new numbers of every planned parcel, "|" between parcels.
    std::string Numbers() const {
        std::string s;
        for (const TCutParcel& p : Plan.Parcels) {
            if (!s.empty()) s += " | ";
            for (size_t k = 0; k < p.NewHrsz.size(); ++k) s += (k ? ", " : "") + p.NewHrsz[k];
        }
        return s;
    }
    // The eastings of the piece centres, in piece order.
    static std::string Order(const TCutParcel& p) {
        std::string s;
        for (const TDivPiece& piece : p.Plan.Pieces) {
            const TPt c = PolygonLabelPoint(piece.Outer);
            s +=
                (s.empty() ? "" : " ") + std::string(c.Y > 5 ? "N" : "S") + std::string(c.X < 10 ? "W" : "E");
        }
        return s;
    }
};

} // namespace

TEST(CutPlan, NumbersFollowTheNeighbours) {
    const struct {
        const char* Existing; // an extra parcel number on the layer, far away
        bool Reversed;
        const char* Numbers;
        const char* Order;
    } cases[] = {
        {"", false, "12/1, 12/2", "SW SE"},
        {"12/3", false, "12/4, 12/5", "SW SE"},
        {"", true, "12/1, 12/2", "SE SW"},
    };
    for (const auto& c : cases) {
        TCut t;
        t.Parcel(0, 0, 10, 10, "11");
        TPolyEnt* p = t.Parcel(10, 0, 20, 10, "12");
        t.Parcel(20, 0, 30, 10, "13");
        // This number is taken on the parcel layer although the parcel is not cut: with 12/3
        // present the series goes on at 12/4.
        if (*c.Existing) t.Rect(500, 500, 510, 510, 20, {{"HRSZ", c.Existing}});
        t.Line({{15, -1}, {15, 11}});
        // Reversing swaps the pieces, not the numbers: 12/1 is still given first, but to the
        // eastern piece.
        t.Plan_(c.Reversed ? TIdArray{p->Id} : TIdArray{});
        ASSERT_EQ(t.Plan.Parcels.size(), 1u) << c.Numbers;
        const TCutParcel& cp = t.Plan.Parcels[0];
        // Source 0 means the neighbours decided: 11 lies west and 13 east of 12, so numbers rise
        // along +X.
        EXPECT_EQ(cp.DirectionSource, 0);
        EXPECT_NEAR(cp.Direction.X, 1, 1e-9);
        EXPECT_EQ(t.Numbers(), c.Numbers);
        // South/North is only the centre test of the helper: both pieces span the parcel's height.
        std::string order;
        for (const TDivPiece& piece : cp.Plan.Pieces)
            order +=
                std::string(order.empty() ? "" : " ") + (PolygonLabelPoint(piece.Outer).X < 15 ? "SW" : "SE");
        EXPECT_EQ(order, c.Order);
        EXPECT_EQ(t.Plan.CutLineIds, TIdArray{t.Cutters[0]->Id});
        ASSERT_EQ(t.Plan.Series.size(), 1u);
        EXPECT_EQ(t.Plan.Series[0].Base, "12");
        // With no typed start the series uses the proposed one.
        EXPECT_EQ(t.Plan.Series[0].Current, t.Plan.Series[0].Start);
    }
}

// 123/1 … 123/7 run from north to south; 123/4 is cut along an east-west line.
struct TTrendBlock : TCut {
    TPolyEnt* Cut = nullptr;
    explicit TTrendBlock(const char* extra = nullptr) {
        for (int k = 1; k <= 7; ++k) {
            const std::string h = "123/" + std::to_string(k);
            // Parcel k spans y from 70 - 10k to 80 - 10k. For k = 4 that is 30 to 40, which the
            // line at y = 35 halves.
            TPolyEnt* p = Rect(0, 70 - 10 * k, 10, 80 - 10 * k, 20, {{"HRSZ", h.c_str()}});
            if (k == 4) {
                Cut = p;
                Subjects.push_back(p);
            }
        }
        if (extra) Rect(500, 500, 510, 510, 20, {{"HRSZ", extra}});
        Line({{-1, 35}, {11, 35}});
    }
};

TEST(CutPlan, SubNumberTrendAndTypedStarts) {
    TTrendBlock t;
    t.Plan_();
    ASSERT_EQ(t.Plan.Parcels.size(), 1u);
    ASSERT_EQ(t.Plan.Series.size(), 1u);
    EXPECT_TRUE(t.Plan.Series[0].HasTrend);
    // Sub-numbers grow southwards, so the trend is the unit vector (0, -1).
    EXPECT_NEAR(t.Plan.Series[0].Trend.Y, -1, 1e-9);
    // One past the largest sub-number in use, 7.
    EXPECT_EQ(t.Plan.Series[0].Start, "123/8");
    // Northern piece first.
    const TCutParcel& cp = t.Plan.Parcels[0];
    EXPECT_GT(PolygonLabelPoint(cp.Plan.Pieces[0].Outer).Y, 35);
    EXPECT_EQ(t.Numbers(), "123/8, 123/9");

    // An entry reads base=start, and spaces around the start are ignored. A start that is no
    // positive sub-number of the base leaves both pieces without a number, which Numbers() shows
    // as a bare ", ".
    const struct {
        const char* Override;
        const char* Numbers;
    } starts[] = {
        {"123=123/20", "123/20, 123/22"}, // 123/21 exists
        {"123= 123/20 ", "123/20, 123/22"}, {"123=123/x", ", "}, {"123=/5", ", "}, {"123=123/0", ", "},
        {"124=124/1", "123/22, 123/23"}, // another base's entry is not this series'
    };
    for (const auto& s : starts) {
        // With 123/21 taken, a start at 123/20 must jump to 123/22 for the second piece. With no
        // valid entry for base 123 the series starts after the largest number, also at 123/22.
        TTrendBlock u("123/21");
        const TCutOverrides overrides{s.Override};
        u.Plan_({}, &overrides);
        EXPECT_EQ(u.Numbers(), s.Numbers) << s.Override;
        // Renumbering alone gives the same as a full re-plan.
        TCutPlan again = u.Plan;
        // Works on a copy, since the numbers are rewritten in place and the first result is needed
        // for the comparison.
        NumberCutPieces(u.Doc, again, &overrides);
        EXPECT_EQ(again.Parcels[0].NewHrsz, u.Plan.Parcels[0].NewHrsz) << s.Override;
    }
}

TEST(CutPlan, DirectionSources) {
    // Bases 20 and 30 are more than 5 from 12: ignored.
    TCut t;
    t.Parcel(0, 0, 10, 10, "20");
    TPolyEnt* p = t.Parcel(10, 0, 20, 10, "12");
    t.Parcel(20, 0, 30, 10, "30");
    TPt dir;
    // With neither usable neighbours nor subparcels the fallback is north to south, reported as
    // source 2.
    EXPECT_EQ(NumberingDirection(t.Doc, p, dir), 2);
    EXPECT_EQ(dir, (TPt{0, -1}));
    // Subparcels a, b, c from east to west set the direction towards c.
    for (const char* l : {"a", "b", "c"}) {
        // Puts a at 17 to 19, b at 14 to 16 and c at 11 to 13, all inside parcel 12, so the
        // letters rise towards -X.
        const double x = l[0] == 'a' ? 17 : l[0] == 'b' ? 14 : 11;
        t.Rect(x, 1, x + 2, 9, 21, {{"HRSZ", "12"}, {"ALATORES", l}});
    }
    EXPECT_EQ(NumberingDirection(t.Doc, p, dir), 1);
    EXPECT_NEAR(dir.X, -1, 1e-9);
    EXPECT_EQ(DirectionSourceText(0), "szomszédok szerint");
    EXPECT_EQ(DirectionSourceText(1), "alrészletek szerint");
    // A code that is not one of the known sources gets the text of the fallback: north to south,
    // west to east.
    EXPECT_EQ(DirectionSourceText(7), "É→D, Ny→K");
    // An unsplittable number still falls back to the letters.
    p->SetAttrValue("HRSZ", "12/b");
    EXPECT_EQ(NumberingDirection(t.Doc, p, dir), 1);
}

TEST(CutPlan, OneSeriesPerBaseAndItsReversal) {
    for (bool reversed : {false, true}) {
        TCut t;
        t.Parcel(0, 10, 10, 20, "50/1");
        t.Parcel(0, 0, 10, 10, "50/2");
        t.Line({{5, -1}, {5, 21}});
        // The series is reversed by its base number here, not by parcel id, because both parcels
        // draw from the same series.
        t.Plan_({}, nullptr, reversed ? TStringArray{"50"} : TStringArray{});
        ASSERT_EQ(t.Plan.Parcels.size(), 2u);
        ASSERT_EQ(t.Plan.Series.size(), 1u);
        EXPECT_EQ(t.Plan.Series[0].Start, "50/3");
        EXPECT_EQ(t.Plan.Series[0].Reversed, reversed);
        // The parcels stay in plan order and only the order of numbering turns round: reversed,
        // 50/2 is served first and gets 50/3 and 50/4, leaving 50/5 and 50/6 to 50/1.
        EXPECT_EQ(t.Numbers(), reversed ? "50/5, 50/6 | 50/3, 50/4" : "50/3, 50/4 | 50/5, 50/6");
    }
}

TEST(CutPlan, ReversingAParcelReversesItsCoveringLetters) {
    for (bool reversed : {false, true}) {
        TCut t;
        t.Parcel(0, 0, 10, 10, "11");
        TPolyEnt* p = t.Parcel(10, 0, 30, 10, "12");
        t.Parcel(30, 0, 40, 10, "13");
        TPolyEnt* west = t.Rect(10, 0, 20, 10, 21, {{"HRSZ", "12"}});
        TPolyEnt* east = t.Rect(20, 0, 30, 10, 21, {{"HRSZ", "12"}});
        // The cut runs along the numbering direction, so the north and south pieces have the same
        // position on it and a second rule must order them.
        t.Line({{9.5, 5}, {30.5, 5}});
        t.Plan_(reversed ? TIdArray{p->Id} : TIdArray{}, nullptr, {}, {21});
        ASSERT_EQ(t.Plan.Parcels.size(), 1u);
        const TDivPlan& plan = t.Plan.Parcels[0].Plan;
        // The letters follow the same axis as the numbers and must turn round with it.
        EXPECT_EQ(plan.LetterAxis.X, reversed ? -1 : 1);
        // Along the direction the pieces tie: north first, or south first when reversed.
        EXPECT_EQ(PolygonLabelPoint(plan.Pieces[0].Outer).Y > 5, !reversed);
        // Two subparcels, each halved by the line, make four covering pieces.
        ASSERT_EQ(plan.Covers.size(), 4u);
        // Unreversed, the western pieces get a and the eastern ones b; reversed it is the other
        // way round. Comparing the source test with the flag by != covers both cases.
        for (const TDivPiece& c : plan.Covers)
            EXPECT_EQ(c.Letter, (c.SourceId == west->Id) != reversed ? "a" : "b") << c.SourceId << east->Id;
        EXPECT_EQ(CoveringLayersOfCut(t.Doc, t.Plan.Parcels), std::vector<int32_t>{21});
    }
}

TEST(CutPlan, BuildingAndSmallPieceWarnings) {
    TCut t;
    t.Parcel(0, 0, 20, 10, "123");
    for (int i = 1; i <= 7; ++i) {
        const std::string name = "E" + std::to_string(i);
        // Each building spans x from 9 to 11.5, across the line at x = 10. Seven of them are more
        // than the five names the warning lists, so it must end in dots.
        t.Rect(9, i, 11.5, i + 0.5, 24, {{"HRSZ", "123"}, {"FELIRAT", name.c_str()}});
    }
    t.Line({{10, -1}, {10, 11}});
    // Leaves a strip 0.04 wide and 10 high, 0.4 m², which is below the 1 m² limit of the warning.
    t.Line({{0.04, -1}, {0.04, 11}});
    t.Plan_();
    ASSERT_EQ(t.Plan.Parcels.size(), 1u);
    EXPECT_EQ(t.Plan.Parcels[0].Plan.Pieces.size(), 3u);
    EXPECT_EQ(
        t.Plan.Warnings,
        "A vágóvonal 7 épületet metsz (E1, E2, E3, E4, E5 ...)! Új telekhatár csak különleges feltételek "
        "teljesülése esetén mehet át épületen – ellenőrizze. Az épület nem vágódik el, a súlypontja "
        "szerinti földrészlethez kerül. 1 rész 1 m²-nél kisebb – ellenőrizze a vágóvonalat (pl. a határtól "
        "kissé eltérő végpont).");
    EXPECT_EQ(t.Plan.CutLineIds.size(), 2u);
}

TEST(CutPlan, OnlyEnteredAndUnsplitPolygons) {
    TCut t;
    t.Parcel(0, 0, 10, 10, "7");
    t.Parcel(100, 0, 110, 10, "8"); // far from the line
    // Enters parcel 7 at y = 0 and ends inside it at y = 4, so nothing is split. The parcel is
    // counted in OnlyEntered, and the line is not listed as a cut line.
    t.Line({{5, -1}, {5, 4}});
    t.Plan_();
    EXPECT_TRUE(t.Plan.Parcels.empty());
    EXPECT_EQ(t.Plan.OnlyEntered, 1);
    EXPECT_TRUE(t.Plan.CutLineIds.empty());
    // No line at all: an empty plan.
    t.Cutters.clear();
    // OnlyEntered was 1 after the first run, so 0 shows that planning resets a plan it is given
    // again.
    t.Plan_();
    EXPECT_EQ(t.Plan.OnlyEntered, 0);
}

TEST(CutPlan, ExecuteDeletesTheLineAndOnlyItsFreedPoints) {
    TCut t;
    TPolyEnt* p = t.Parcel(0, 0, 20, 10, "123");
    TPolyEnt* line = t.Line({{10, -1}, {10, 5}, {10, 11}});
    // The ids are read now because execution deletes the line, and its pointer must not be used
    // after that.
    const int32_t southId = line->Rings[0][0], middleId = line->Rings[0][1], sharedId = line->Rings[0][2];
    // Another line, not cutting, goes on from the line's northern end.
    auto other = std::make_unique<TPolyEnt>(okPolyline);
    // Uses the same point id as the cutting line. That shared use, not the position, is what must
    // keep the point alive.
    other->Rings = {{sharedId, t.B.Point(20, 20)->Id}};
    other->Layer = 106;
    t.Doc.AddObject(std::move(other));
    const int32_t lineId = line->Id, parcelId = p->Id;
    t.Plan_();
    ASSERT_EQ(t.Plan.Parcels.size(), 1u);
    TCutCounts counts;
    std::string shortParcel;
    EXPECT_EQ(ExecuteCut(t.Doc, t.Plan, 0.001, true, true, counts, &shortParcel), 2);
    EXPECT_TRUE(shortParcel.empty());
    EXPECT_EQ(counts.NewParcels, 2);
    EXPECT_EQ(counts.LinesDeleted, 1);
    EXPECT_EQ(t.Doc.FindById(lineId), nullptr);
    EXPECT_EQ(t.Doc.FindById(parcelId), nullptr);
    EXPECT_NE(t.Doc.FindPointById(sharedId), nullptr);
    // The southern end is freed; the middle point stays exactly when the new parcels use it.
    EXPECT_EQ(t.Doc.FindPointById(southId), nullptr);
    const bool middleKept = t.Doc.FindPointById(middleId) != nullptr;
    // Holds when the middle point is gone, and otherwise demands that something uses it, so no
    // loose point may stay behind.
    EXPECT_EQ(middleKept, middleKept && t.Doc.IsPointUsed(middleId));
    // The southern end is one deletion; the middle point adds a second only if it was freed as
    // well.
    EXPECT_EQ(counts.PointsDeleted, middleKept ? 1 : 2);
    TMapObjArray parcels;
    t.Doc.PolygonsOfLayer(parcels, 20);
    std::vector<std::string> numbers;
    for (const TMapObject* o : parcels) numbers.push_back(t.Field(o, "HRSZ"));
    EXPECT_EQ(numbers, (std::vector<std::string>{"123/1", "123/2"}));
    EXPECT_TRUE(t.Doc.Modified);
}

TEST(CutPlan, ACuttingPolygonStaysAndTakesTheNewVertices) {
    TCut t;
    t.Parcel(0, 0, 20, 10, "123");
    // Only the edge at x = 15 runs through the parcel; the edge at x = 25 lies beyond its eastern
    // side.
    TPolyEnt* cutter = t.B.Poly(okPolygon, {{{15, -5}, {25, -5}, {25, 15}, {15, 15}}}, 106);
    t.Cutters.push_back(cutter);
    t.Plan_();
    ASSERT_EQ(t.Plan.Parcels.size(), 1u);
    TCutCounts counts;
    EXPECT_EQ(ExecuteCut(t.Doc, t.Plan, 0.001, true, true, counts), 2);
    // The same flags deleted the polyline in the test above, but a polygon used as cutter is not
    // removed.
    EXPECT_EQ(counts.LinesDeleted, 0);
    ASSERT_EQ(t.Doc.FindById(cutter->Id), cutter);
    // Four corners plus the new vertices at (15, 0) and (15, 10), where its edge crosses the
    // parcel boundary.
    EXPECT_EQ(cutter->Rings[0].size(), 6u);
}

// Parcels sharing their corner points: 11 and 13 touch 12 and decide the direction, so the
// farther 14 to the north, which only the search around the parcel would find, must not tilt it.
TEST(CutPlan, NeighboursThroughSharedCornersComeFirst) {
    TCut t;
    // Each call makes a new point, so a corner is shared only by reusing the ids a to d. Calling
    // it twice with one position would give two separate points.
    auto corner = [&](double x, double y) { return t.B.Point(x, y)->Id; };
    const int32_t a = corner(10, 0), b = corner(20, 0), c = corner(20, 10), d = corner(10, 10);
    auto parcel = [&](TIdArray ring, const char* hrsz) {
        auto p = std::make_unique<TPolyEnt>(okPolygon);
        p->Layer = 20;
        p->Rings = {std::move(ring)};
        p->SetAttrValue("HRSZ", hrsz);
        return static_cast<TPolyEnt*>(t.Doc.AddObject(std::move(p)));
    };
    parcel({corner(0, 0), a, d, corner(0, 10)}, "11");
    TPolyEnt* p12 = parcel({a, b, c, d}, "12");
    parcel({b, corner(30, 0), corner(30, 10), c}, "13");
    // Drawn with its own points and 4 above parcel 12, so it shares no corner with it. Counting it
    // would give the direction a northern part.
    t.Rect(12, 14, 18, 20, 20, {{"HRSZ", "14"}});
    // A subparcel on the shared corners counts for nothing.
    t.Rect(10, 0, 20, 10, 21, {{"HRSZ", "9"}}); // own points
    auto sub = std::make_unique<TPolyEnt>(okPolygon);
    sub->Layer = 21;
    sub->Rings = {{a, b, c, d}};
    sub->SetAttrValue("HRSZ", "10");
    t.Doc.AddObject(std::move(sub));
    TPt dir;
    EXPECT_EQ(NumberingDirection(t.Doc, p12, dir), 0);
    // Compared exactly: 11 and 13 lie level with 12, so the vector has no Y part.
    EXPECT_EQ(dir, (TPt{1, 0}));
}

// A random block of numbered parcels, lines and subparcels: the trend, the starts and the new
// numbers the plan gives agree with a plain walk over the whole map.
TEST(CutPlan, SeriesAgreeWithAPlainWalkOfTheMap) {
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 gen(17);
    std::uniform_int_distribution<int> base(40, 42), sub(0, 30), pad(0, 2);
    TCut t;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 4; ++j) {
            const int s = sub(gen);
            // Up to two leading blanks check that numbers are trimmed before they are compared.
            std::string h = std::string(size_t(pad(gen)), ' ') + std::to_string(base(gen));
            // A sub-number of 0 stands for a plain base number without a slash.
            if (s > 0) h += "/" + std::to_string(s);
            t.Parcel(10 * i, 10 * j, 10 * i + 10, 10 * j + 10, h.c_str());
            // Only the row j = 1, y from 10 to 20, stays up for cutting. The line at y = 15
            // crosses its six parcels; the others only occupy numbers.
            if (j != 1) t.Subjects.pop_back();
        }
    // Numbers on a line of the parcel layer are taken too; those of another layer are not.
    t.B.Poly(okPolyline, {{{0, 50}, {10, 50}}}, 20)->SetAttrValue("HRSZ", "41/77");
    t.Rect(100, 100, 110, 110, 21, {{"HRSZ", "40/90"}});
    // Just above the random limit of 30, so a series of base 40 must start at 40/32 and not at
    // 40/91.
    t.Rect(120, 100, 130, 110, 20, {{"HRSZ", "40/31"}});
    t.Line({{-1, 15}, {61, 15}});
    t.Plan_();
    ASSERT_EQ(t.Plan.Parcels.size(), 6u);

    std::set<std::string> taken;
    for (const auto& o : t.Doc.Objects) {
        const auto* p = dynamic_cast<const TPolyEnt*>(o.get());
        if (!p || p->Layer != 20) continue;
        const std::string h = Trim(t.Doc.GetFieldValue(p, "HRSZ"));
        // Numbers of the parcels being cut are left out, while those of uncut objects must not be
        // given again.
        if (!h.empty() && std::none_of(t.Plan.Parcels.begin(), t.Plan.Parcels.end(),
                                       [&](const TCutParcel& c) { return c.Id == p->Id; }))
            taken.insert(h);
    }
    for (const TCutSeries& s : t.Plan.Series) {
        SCOPED_TRACE(s.Base);
        int64_t largest = 0;
        TPt mean, v;
        std::vector<std::pair<TPt, double>> trend;
        for (const auto& o : t.Doc.Objects) {
            const auto* p = dynamic_cast<const TPolyEnt*>(o.get());
            std::string b;
            int64_t n = 0;
            const std::string h = p ? Trim(t.Doc.GetFieldValue(p, "HRSZ")) : std::string();
            if (!p || p->Layer != 20 || !SplitHrsz(h, b, n) || b != s.Base) continue;
            // Counts lines and the parcels being cut as well, so with 41/77 on the line a series
            // of base 41 starts at 41/78.
            largest = std::max(largest, n);
            // The trend is narrower than the largest number: only polygons whose number has a
            // slash count.
            if (p->Kind == okPolygon && h.find('/') != std::string::npos)
                trend.push_back({PolygonLabelPoint(t.Doc.RingCoords(p, 0)), double(n)});
        }
        EXPECT_EQ(s.Start, s.Base + "/" + std::to_string(largest + 1));
        double meanSub = 0;
        for (const auto& [pt, n] : trend) {
            mean = mean + pt * (1.0 / double(trend.size()));
            meanSub += n / double(trend.size());
        }
        // Sums each offset from the mean position times the offset from the mean sub-number, so
        // the vector points to where the numbers rise. In the block 123/1 to 123/7, the first lies
        // 30 north of the mean and 3 below the mean number, which adds -90 to Y: southwards.
        for (const auto& [pt, n] : trend) v = v + (pt - mean) * (n - meanSub);
        TPt got;
        const bool has = SubNumberTrend(t.Doc, 20, s.Base, got);
        EXPECT_EQ(has, s.HasTrend);
        // One numbered parcel, or positions that cancel out, give no direction.
        EXPECT_EQ(has, trend.size() >= 2 && std::hypot(v.X, v.Y) >= 1e-9);
        if (has) {
            EXPECT_NEAR(got.X, v.X / std::hypot(v.X, v.Y), 1e-12);
            EXPECT_NEAR(got.Y, v.Y / std::hypot(v.X, v.Y), 1e-12);
        }
        for (int32_t i : s.Parcels)
            for (const std::string& n : t.Plan.Parcels[size_t(i)].NewHrsz) {
                EXPECT_FALSE(taken.count(n)) << n;
                // The insert fails on a repeat, so a number given twice is caught too, within a
                // parcel or between parcels.
                EXPECT_TRUE(taken.insert(n).second) << n;
            }
    }
}
