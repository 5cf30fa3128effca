/*
 * Builds change plans from pairs of small in-memory maps and checks what each plan says about
 * parcels, subparcels, buildings, addresses, texts and points. A test draws the working map,
 * records its baseline, draws the DAT side and then calls Build. The order matters: a map without
 * a baseline stops the plan, and edits to the working map belong before Baseline so that they
 * count as the state before the change. Loops that draw a ground create a new TGround for each
 * case, so no objects carry over. The last tests call the rule functions directly, mostly on plans
 * filled in by hand.
 */
#include "eing/dat/uDatPlan.h"

#include "platform/uAppSettings.h"
#include "support/DatPlanMaps.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using R = TDatPlanMaps;

// Parcels 12 and 13 side by side, neighbour 14 east of them and 20 south of all three.
struct TGround : TDatPlanMaps {
    // Null until Ground has run, so a test must call it before it reads an Id through these.
    TPolyEnt *W12 = nullptr, *W13 = nullptr, *W14 = nullptr, *W20 = nullptr;

    // bulge: 13 and 14 share an extra vertex at (bulge, 5) on their common side.
    void Ground(double bulge = 0) {
        // The default ground is made of 10 m squares along y = 0 to 10, so each numbered parcel
        // there has 100 m². Expected areas in the tests below rest on this.
        W12 = WorkParcel("12", Rect(0, 0, 10, 10));
        if (bulge == 0) {
            W13 = WorkParcel("13", Rect(10, 0, 20, 10));
            W14 = WorkParcel("14", Rect(20, 0, 30, 10));
        } else {
            // The bulge adds a triangle of 10 m base to 13 and takes it from 14. With bulge 20.05
            // parcel 13 has 100 + 10 * 0.05 / 2 = 100.25 m².
            W13 = WorkParcel("13", {{10, 0}, {20, 0}, {bulge, 5}, {20, 10}, {10, 10}});
            W14 = WorkParcel("14", {{20, 0}, {30, 0}, {30, 10}, {20, 10}, {bulge, 5}});
        }
        // The north side of 20 carries the corners of 12, 13 and 14 as its own vertices, so the
        // default ground has no corner that one neighbour has and the other lacks.
        W20 = WorkParcel("20", {{0, -10}, {30, -10}, {30, 0}, {20, 0}, {10, 0}, {0, 0}});
    }
    TDatChangePlan Build(const TDatChangeOptions& options = {}) {
        return BuildDatChangePlan(&Work, &Dat, options);
    }
    // Warnings and errors can hold several sentences, so tests look for a part of the text and not
    // for the whole.
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
    TPolyEnt* WorkPoly(int32_t layer, TPtArray ring,
                       std::initializer_list<std::pair<const char*, std::string>> attrs) {
        return Poly(Work, layer, {std::move(ring)}, attrs);
    }
    TPolyEnt* DatPoly(int32_t layer, TPtArray ring,
                      std::initializer_list<std::pair<const char*, std::string>> attrs) {
        return Poly(Dat, layer, {std::move(ring)}, attrs);
    }
};

// As a base class, TGround lets the tests call its helpers without a prefix. GoogleTest creates a
// new fixture for each TEST_F, so each starts with maps of its own.
class DatPlan : public ::testing::Test, public TGround {};

TEST_F(DatPlan, StopsInTheirOrder) {
    // The rows also fix which stop wins. The first ones leave the DAT map without any parcel, yet
    // the message is about the template or the baseline, so those checks must come before the
    // search for DAT parcels.
    const struct {
        const char* Name;
        std::function<void(TGround&)> Make;
        const char* Error;
    } cases[] = {
        {"not a DAT map", [](TGround& t) { t.Dat.Template->exportFormat = "dat2"; },
         "A forrás nem DAT állományból megnyitott térkép."},
        {"not E-ING", [](TGround& t) { t.Work.Template->profile = "altalanos"; },
         "Az aktív térkép nem E-ING sablonú."},
        {"no parcel layer",
         [](TGround& t) {
             // The profile still says E-ING here. Losing the layer's name and table is enough to
             // get the same message as a wrong profile.
             for (auto& l : t.Work.Template->Layers)
                 if (l->no == R::WParcels) l->name = l->table = "X";
         },
         "Az aktív térkép nem E-ING sablonú."},
        {"no baseline", [](TGround& t) { t.Work.ClearBaseline(); },
         "Az aktív térképnek nincs kiinduló állapota (a változás előtti GML állományból kell megnyitni)."},
        {"no DAT parcel", [](TGround& t) { t.DatPoly(R::DInner, R::Rect(0, 0, 10, 10), {}); },
         "A DAT térképen nincs földrészlet."},
        {"degenerate",
         [](TGround& t) {
             // The last two points are 4 mm apart and count as one, which leaves two vertices. The
             // message gives the number of the parcel so that the user can find it.
             t.DatParcel("12", {{0, 0}, {10, 0}, {10.004, 0}});
         },
         "A DAT 12 hrsz-ú földrészletének határa elfajult (háromnál kevesebb töréspont)."},
        {"nowhere", [](TGround& t) { t.DatParcel("99", R::Rect(500, 500, 510, 510)); },
         "A DAT 99 hrsz-ú földrészlete nem illeszkedik a térkép földrészleteire."},
        {"balance", [](TGround& t) { t.DatParcel("12", R::Rect(0, 0, 12, 10)); },
         "A DAT földrészletei nem illeszkednek a térképre: az érintett földrészletek területe előtte 100.00 "
         "m², "
         "utána 120.00 m²."},
        {"identical",
         [](TGround& t) {
             // The DAT covers 12 and 13 only. Parcels 14 and 20 are missing from it, and that must
             // not be read as their ceasing.
             t.DatParcel("12", R::Rect(0, 0, 10, 10));
             t.DatParcel("13", R::Rect(10, 0, 20, 10));
         },
         "A DAT állomány tartalma megegyezik a térképpel: nincs átvehető változás."},
    };
    for (const auto& c : cases) {
        TGround t;
        t.Ground();
        t.Baseline();
        // Runs after Baseline so that a case can also take the baseline away again.
        c.Make(t);
        const TDatChangePlan plan = t.Build();
        EXPECT_FALSE(plan.Ok) << c.Name;
        EXPECT_EQ(plan.Error, c.Error) << c.Name;
    }
    // The casts give both list elements one type, which the braced list needs. Passing the working
    // map as its own DAT map gets the same answer as passing none, and the fixture's map has
    // neither parcels nor a baseline at this point, so this check precedes those.
    for (const TMapDoc* dat : {static_cast<const TMapDoc*>(nullptr), static_cast<const TMapDoc*>(&Work)}) {
        const TDatChangePlan plan = BuildDatChangePlan(&Work, dat, {});
        EXPECT_FALSE(plan.Ok);
        EXPECT_EQ(plan.Error, "Nincs megadva a DAT térkép.");
    }
}

TEST_F(DatPlan, AreaBalanceStopNamesTheMissingVertices) {
    Ground(20.05);
    Baseline();
    // The DAT parcel has 11.5 * 10 = 115 m² against 100.25 on the map. Its long sides still run
    // through (20, 0) and (20, 10), so of the vertices shared with 14 only the bulge at (20.05, 5)
    // is off the DAT boundary, which gives the count of 1.
    DatParcel("13", Rect(10, 0, 21.5, 10));
    const TDatChangePlan plan = Build();
    EXPECT_FALSE(plan.Ok);
    EXPECT_TRUE(Has(plan.Error,
                    "előtte 100.25 m², utána 115.00 m². A szomszédos földrészletek 1 közös töréspontja "
                    "nincs a DAT határán: "))
        << plan.Error;
}

TEST_F(DatPlan, PairingByNumberOnly) {
    Ground();
    // Set before Baseline, so 013 is the number the parcel had before the change.
    W13->SetAttrValue("HRSZ", "013");
    Baseline();
    // The DAT number (012) is read as 12 and pairs with W12. The map's own 013 gets no such
    // treatment and stays different from 13. A map parcel can be paired once, so the next DAT
    // parcel numbered 12 finds no partner although its number matches.
    DatParcel("(012)", Rect(0, 0, 10, 10));
    DatParcel("12", Rect(10, 0, 15, 10));
    DatParcel("13", Rect(15, 0, 20, 10));
    const TDatChangePlan plan = Build();
    ASSERT_TRUE(plan.Ok) << plan.Error;
    ASSERT_EQ(plan.Parcels.size(), 3u);
    EXPECT_EQ(plan.Parcels[0].Hrsz, "12");
    EXPECT_EQ(plan.Parcels[0].OldId, W12->Id);
    EXPECT_EQ(plan.Parcels[0].Op, dpSame);
    EXPECT_EQ(plan.Parcels[1].OldId, 0); // the second 12 is new
    EXPECT_EQ(plan.Parcels[1].Op, dpNew);
    EXPECT_EQ(plan.Parcels[2].OldId, 0); // 013 is not 13
    ASSERT_EQ(plan.Olds.size(), 1u);
    EXPECT_EQ(plan.Olds[0].Id, W13->Id);
    EXPECT_TRUE(plan.Olds[0].Ceases);
    // Parcel 1 covers x = 10 to 15, which is ground of W13, so its source comes from position even
    // though its number points to W12.
    EXPECT_EQ(plan.Parcels[1].SourceId, W13->Id);
    EXPECT_EQ(plan.SuggestedType, "telekfelosztas"); // m 0, n 2, c 1
    EXPECT_EQ(plan.Parcels[0].Legal, -1);            // not affected
    // The two new parcels share the 100 m² of the ceasing one.
    EXPECT_EQ(plan.Parcels[1].Legal + plan.Parcels[2].Legal, 100);
}

TEST_F(DatPlan, SnappingOntoPointsAndTheNeighboursBoundary) {
    Ground();
    Baseline();
    DatParcel("12", Rect(0, 0, 10, 10));
    // (15, 0.005) is as near the neighbour 20 as the ceasing 13: the neighbour wins; both new
    // parcels share it, so it counts once.
    DatParcel("13/1", {{10.003, 0.004}, {15, 0.005}, {15, 10}, {10, 10}});
    DatParcel("13/2", {{15, 0.005}, {20, 0}, {20, 10}, {15, 10}});
    const TDatChangePlan plan = Build();
    ASSERT_TRUE(plan.Ok) << plan.Error;
    for (int32_t i : {1, 2}) {
        const TPtArray& outer = plan.Parcels[static_cast<size_t>(i)].Piece.Outer;
        // The count compares coordinates exactly, so the vertex must lie on y = 0 itself and not
        // merely within tolerance of it.
        EXPECT_EQ(std::count(outer.begin(), outer.end(), TPt{15, 0}), 1) << i;
    }
    // (10.003, 0.004) is 5 mm from the map corner (10, 0) and moves onto it. The warning below
    // still says 1, so a move onto an existing point is not counted as a move onto the boundary.
    const TPtArray& first = plan.Parcels[1].Piece.Outer;
    EXPECT_EQ(std::count(first.begin(), first.end(), TPt{10, 0}), 1);
    EXPECT_TRUE(Has(plan.Warnings, "A DAT 1 töréspontja a térkép földrészlethatárára igazítva"))
        << plan.Warnings;
    // Exact zeros hold because both new parcels end on the very line of the neighbour. An
    // unsnapped 5 mm would leave a sliver along 20.
    EXPECT_EQ(plan.Gap, 0);
    EXPECT_EQ(plan.Overlap, 0);
    EXPECT_EQ(plan.Parcels[1].Op, dpNew);
    EXPECT_EQ(plan.Olds.size(), 1u);
}

TEST_F(DatPlan, NeighbourVerticesInsertedReportedOrMissing) {
    // At 4 mm the neighbour's vertex is inserted and reported, at 0.5 mm it is inserted without a
    // word, and at 5 cm it is left out and listed as missing.
    const struct {
        double Offset;
        const char* Skipped;
        const char* Missing;
    } cases[] = {{0.004, "1001 (%s m)", ""}, {0.0005, "", ""}, {0.05, "", "1001 (%s m)"}};
    for (const auto& c : cases) {
        TGround t;
        t.Ground(20 + c.Offset);
        // The lists name vertices by point number, so the bulge vertex needs one before the plan
        // is built.
        t.Work.FindPointById(t.Vertex(t.Work, {20 + c.Offset, 5}))->No = "1001";
        t.Baseline();
        t.DatParcel("13", R::Rect(10, 0, 20, 10));
        // Without this point the cases that end in dpSame would hold no change, and the plan would
        // stop as identical to the map.
        R::AddPoint(t.Dat, {5, 5}, R::DPoints, "500"); // something to take over
        const TDatChangePlan plan = t.Build();
        ASSERT_TRUE(plan.Ok) << plan.Error;
        const auto expect = [&](const TDatStringArray& list, const char* pattern) {
            // Only whether the pattern is empty counts here. The wanted text is put together from
            // Offset, for example 0.004 m.
            if (!*pattern) {
                EXPECT_TRUE(list.empty()) << c.Offset;
                return;
            }
            ASSERT_EQ(list.size(), 1u) << c.Offset;
            const std::string want = "1001 (" + FormatDecimal(c.Offset) + " m)";
            EXPECT_EQ(list[0], want);
        };
        expect(plan.SkippedVertices, c.Skipped);
        expect(plan.MissingVertices, c.Missing);
        const TPtArray& outer = plan.Parcels[0].Piece.Outer;
        // The inserted vertex keeps the map's coordinates and is not projected onto the straight
        // DAT side, so it matches the neighbour's vertex exactly.
        const bool inserted = std::count(outer.begin(), outer.end(), TPt{20 + c.Offset, 5}) == 1;
        EXPECT_EQ(inserted, c.Offset < 0.01) << c.Offset;
        // At 5 cm the parcel changes from 100.25 to 100 m² and counts as modified. The plan is
        // still Ok, so the area balance tolerates this 0.25 m², unlike the 14.75 m² of the test
        // above.
        EXPECT_EQ(plan.Parcels[0].Op, c.Offset < 0.01 ? dpSame : dpModify) << c.Offset;
    }
}

TEST_F(DatPlan, ExtraVertexOnAStraightSideKeepsTheParcel) {
    Ground();
    Baseline();
    DatParcel("12", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}});
    const TDatChangePlan plan = Build();
    EXPECT_EQ(plan.Parcels[0].Op, dpSame);
    // The vertex at (5, 0) leaves shape and area as they were, so the parcel is only listed as
    // having gained a vertex and gets no entry in Olds.
    EXPECT_EQ(plan.NewVertexHrsz, TDatStringArray{"12"});
    ASSERT_TRUE(plan.Ok) << plan.Error;
    EXPECT_TRUE(plan.Olds.empty());
    ASSERT_EQ(plan.NewPoints.size(), 1u); // the extra vertex is a point the map lacks
    EXPECT_EQ(plan.NewPoints[0].X, 5);
    EXPECT_EQ(plan.Parcels[0].Legal, -1);
}

TEST_F(DatPlan, OutskirtsParcelGetsAMadeSubparcelInnerAreaDropsQualityClasses) {
    for (const char* fekves : {"2", "1"}) {
        TGround t;
        t.Ground();
        t.Baseline();
        const TPolyEnt* p = t.DatParcel("12", R::Rect(0, 0, 10, 10), fekves);
        // This polygon is the one object here that the test gives a land use. DAT code 2 becomes
        // 4560 on the map, and the made subparcel below ends up with that value.
        t.DatPoly(R::DQuality, R::Rect(0, 0, 10, 10),
                  {{"HELYR_SZAM", "12"}, {"MUVEL_AG", "2"}, {"MINOSEG_OSZT", "3"}});
        const TDatChangePlan plan = t.Build();
        if (std::string(fekves) == "1") {
            // In inner area the quality class is dropped and no subparcel is made, so nothing is
            // left that differs from the map.
            EXPECT_TRUE(plan.Subs.empty());
            EXPECT_EQ(plan.Error, "A DAT állomány tartalma megegyezik a térképpel: nincs átvehető változás.");
            continue;
        }
        ASSERT_TRUE(plan.Ok) << plan.Error;
        ASSERT_EQ(plan.Subs.size(), 2u);
        const TDatSub& quality = plan.Subs[0];
        const TDatSub& made = plan.Subs[1];
        EXPECT_EQ(quality.Layer, R::WQuality);
        EXPECT_EQ(quality.MinOszt, "1000001503");
        EXPECT_EQ(made.Layer, R::WSubs);
        // A made subparcel has no DAT object behind it, so DatId is 0 and its legal area is keyed
        // by the DAT parcel's id with the sign turned.
        EXPECT_EQ(made.DatId, 0);
        EXPECT_EQ(made.MuvelAg, "4560");
        EXPECT_EQ(made.LegalKey, -p->Id);
        // ParentSub is an index into plan.Subs. The quality class at 0 points forward to the made
        // subparcel at 1, so code that walks Subs cannot expect a parent to come before its
        // children.
        EXPECT_EQ(quality.ParentSub, 1);
        EXPECT_EQ(plan.SuggestedType, "muvelesi-ag");
        ASSERT_EQ(plan.Olds.size(), 1u);
        // An entry in Olds means that the map parcel is affected. Ceases tells whether it goes,
        // and here the parcel stays while its subparcels change.
        EXPECT_FALSE(plan.Olds[0].Ceases);
        EXPECT_EQ(plan.AutoMethod, 0);
        EXPECT_EQ(plan.Parcels[0].Legal, 100); // unchanged parcel keeps its legal area
        EXPECT_EQ(made.Legal, 100);
        EXPECT_EQ(quality.Legal, 100);
    }
}

TEST_F(DatPlan, SubparcelsOfAnUnchangedParcelComparedWithTheMap) {
    // DAT land use 2 stands for the map's 4560, so the first round finds no difference. With 3
    // subparcel b differs.
    for (const char* landUseB : {"2", "3"}) {
        TGround t;
        t.Ground();
        const TPolyEnt* a =
            t.WorkPoly(R::WSubs, R::Rect(0, 0, 5, 10), {{"ALATORES", "a"}, {"MUVEL_AG", "4561"}});
        const TPolyEnt* b =
            t.WorkPoly(R::WSubs, R::Rect(5, 0, 10, 10), {{"ALATORES", "b"}, {"MUVEL_AG", "4560"}});
        t.Baseline();
        t.DatParcel("12", R::Rect(0, 0, 10, 10));
        t.DatPoly(R::DSubs, R::Rect(0, 0, 5, 10), {{"HELYR_SZAM", "12"}, {"ALATOR", "a"}, {"MUVEL_AG", "1"}});
        t.DatPoly(R::DSubs, R::Rect(5, 0, 10, 10),
                  {{"HELYR_SZAM", "12"}, {"ALATOR", "b"}, {"MUVEL_AG", landUseB}});
        const TDatChangePlan plan = t.Build();
        if (std::string(landUseB) == "2") {
            EXPECT_TRUE(plan.Subs.empty());
            EXPECT_TRUE(plan.SubsToDelete.empty());
            EXPECT_TRUE(plan.Olds.empty());
            EXPECT_EQ(plan.Error, "A DAT állomány tartalma megegyezik a térképpel: nincs átvehető változás.");
            continue;
        }
        ASSERT_TRUE(plan.Ok) << plan.Error;
        EXPECT_EQ(plan.Subs.size(), 2u);
        // Subparcel a is the same on both maps but is deleted and taken again together with b: one
        // difference replaces the whole set of the parcel.
        EXPECT_EQ(plan.SubsToDelete, (TIdArray{a->Id, b->Id}));
        ASSERT_EQ(plan.Olds.size(), 1u);
        EXPECT_FALSE(plan.Olds[0].Ceases);
        EXPECT_EQ(plan.SuggestedType, "muvelesi-ag");
        EXPECT_EQ(SubparcelsOfParcel(plan, 0), (std::vector<int32_t>{0, 1}));
        EXPECT_EQ(plan.Subs[0].Legal + plan.Subs[1].Legal, 100);
    }
}

TEST_F(DatPlan, NewBuildingsInNumberOrder) {
    Ground();
    Baseline();
    DatParcel("12", Rect(0, 0, 10, 10));
    // Sorted as text, 10 would come before 2. The expected order compares the numbers by value and
    // puts the building without a number last.
    const char* numbers[] = {"10", "", "2", "1"};
    for (int i = 0; i < 4; ++i)
        DatPoly(R::DBuildings, Rect(1 + 2 * i, 1, 2 + 2 * i, 2), {{"EP_SORSZ", numbers[i]}});
    const TDatChangePlan plan = Build();
    ASSERT_TRUE(plan.Ok) << plan.Error;
    std::vector<std::string> order;
    for (const TDatBuilding& b : plan.Buildings) {
        EXPECT_EQ(b.Op, dbNew);
        EXPECT_EQ(b.ParcelIndex, 0);
        order.push_back(b.Number);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "10", ""}));
    EXPECT_EQ(plan.SuggestedType, "epitmeny-eoi");
}

TEST_F(DatPlan, BuildingsSameModifiedOrReplaced) {
    // The last two rows move one side by the same 5 cm. In a parcel that stays this modifies the
    // map's building, while in a ceasing parcel the old building is deleted and a new one made.
    const struct {
        const char* Name;
        TPtArray DatBuilding;
        bool SplitThirteen;
        std::vector<TDatObjOp> Ops;
    } cases[] = {
        {"same within 1 cm", Rect(2.004, 2, 4, 4), false, {}},
        {"moved 5 cm, two corners kept", Rect(2, 2, 4.05, 4), false, {dbModify}},
        {"in a ceasing parcel", Rect(12, 2, 14.05, 4), true, {dbNew, dbDelete}},
    };
    for (const auto& c : cases) {
        TGround t;
        t.Ground();
        const TPolyEnt* mapBuilding = t.WorkPoly(
            R::WBuildings, c.SplitThirteen ? R::Rect(12, 2, 14, 4) : R::Rect(2, 2, 4, 4), {{"SORSZAM", "1"}});
        t.Baseline();
        t.DatParcel("12", R::Rect(0, 0, 10, 10));
        if (c.SplitThirteen) {
            t.DatParcel("13/1", R::Rect(10, 0, 15, 10));
            t.DatParcel("13/2", R::Rect(15, 0, 20, 10));
        }
        t.DatPoly(R::DBuildings, c.DatBuilding, {{"EP_SORSZ", "1"}});
        const TDatChangePlan plan = t.Build();
        std::vector<TDatObjOp> ops;
        for (const TDatBuilding& b : plan.Buildings) {
            ops.push_back(b.Op);
            // A new building has no partner on the map, so MapId is checked for the modified and
            // the deleted ones.
            if (b.Op != dbNew) {
                EXPECT_EQ(b.MapId, mapBuilding->Id) << c.Name;
            }
        }
        EXPECT_EQ(ops, c.Ops) << c.Name;
    }
}

TEST_F(DatPlan, AddressCoordinates) {
    // The map's point has code 5411 at (5, 5). An empty DAT code does not count as a difference
    // and 5 mm is within tolerance, but another code or a move of 1 m modifies the point.
    const struct {
        const char* Code;
        TPt At;
        std::vector<TDatObjOp> Ops;
    } cases[] = {
        {"", {5, 5}, {}},
        {"5411", {5.005, 5}, {}},
        {"5412", {5, 5}, {dbModify}},
        {"", {5, 6}, {dbModify}},
    };
    for (const auto& c : cases) {
        TGround t;
        t.Ground();
        TMapPoint* own = R::AddPoint(t.Work, {5, 5}, R::WAddress, "1");
        own->Code = "5411";
        own->SetAttrValue("HRSZ", "12");
        R::AddPoint(t.Work, {15, 5}, R::WAddress, "2"); // 13 has no DAT address coordinate: it stays
        t.Baseline();
        t.DatParcel("12", R::Rect(0, 0, 10, 10));
        t.DatParcel("13", R::Rect(10, 0, 20, 10));
        R::AddPoint(t.Dat, c.At, R::DAddress, "1")->Code = c.Code;
        const TDatChangePlan plan = t.Build();
        std::vector<TDatObjOp> ops;
        for (const TDatAddress& a : plan.Addresses) {
            ops.push_back(a.Op);
            // Also proves that the address point in 13 is never touched, since any entry for it
            // would carry another id.
            EXPECT_EQ(a.MapId, own->Id);
        }
        EXPECT_EQ(ops, c.Ops) << c.Code << " " << c.At.Y;
    }
    TGround t;
    t.Ground();
    t.Baseline();
    t.DatParcel("12", R::Rect(0, 0, 10, 10));
    // The ground ends at x = 30, so this point falls on no parcel. It must be reported and not
    // lost silently.
    R::AddPoint(t.Dat, {50, 50}, R::DAddress, "7");
    EXPECT_TRUE(
        Has(t.Build().Warnings, "A DAT 7 pontszámú címkoordinátája egyik földrészletre sem esik, kimarad."));
}

TEST_F(DatPlan, HouseNumbersAndQualityClassTexts) {
    const struct {
        const char* Text;
        const char* Kind;
        TPt At;
        bool Taken;
    } cases[] = {
        {"12", "35", {5, 15}, false},                              // 10 m from the map's house number
        {"12", "35", {5, 25}, true},                               // 20 m
        {"sz 3", "15", {2, 2}, false},                             // the quality class's own label
        {"sz 4", "15", {2, 2}, true},  {"x", "11", {2, 2}, false}, // not a kind taken over
    };
    for (const auto& c : cases) {
        TGround t;
        // The two short code lists give the label of the quality class below: DAT land use 2
        // becomes 4560 with the short form sz, and class 3 becomes 1000001503 with the short form
        // 3. A DAT text reading sz 3 therefore repeats the label, while sz 4 does not.
        auto landUses = std::make_unique<TCodeList>();
        landUses->id = "MUVEL_AG_ROVID";
        landUses->AddCode("4560", "sz");
        auto classes = std::make_unique<TCodeList>();
        classes->id = "MIN_OSZT_ROVID";
        classes->AddCode("1000001503", "3");
        t.Work.Template->CodeLists.push_back(std::move(landUses));
        t.Work.Template->CodeLists.push_back(std::move(classes));
        t.Ground();
        // A DAT house number with the same text counts as this one when it is 10 m away, but as
        // another one at 20 m.
        t.AddText(t.Work, R::WTexts, {5, 5}, "12", {{"OBJ_FELS", "TX35"}});
        t.Baseline();
        t.DatParcel("12", R::Rect(0, 0, 10, 10));
        t.DatPoly(R::DQuality, R::Rect(0, 0, 10, 10),
                  {{"HELYR_SZAM", "12"}, {"MUVEL_AG", "2"}, {"MINOSEG_OSZT", "3"}});
        t.AddText(t.Dat, R::DTexts, c.At, c.Text, {{"JELLEG_KOD", c.Kind}});
        const TDatChangePlan plan = t.Build();
        ASSERT_EQ(plan.Texts.size(), c.Taken ? 1u : 0u) << c.Text << " " << c.At.Y;
        if (c.Taken) {
            EXPECT_EQ(plan.Texts[0].DatType, std::string(c.Kind) == "35" ? "TX35" : "TX15");
        }
    }
}

TEST_F(DatPlan, ObjectsOfOtherTablesAndParcelsNumberedByHrsz) {
    Ground();
    Baseline();
    // A DAT map saved before parcels were numbered HELYR_SZAM.
    Poly(Dat, R::DInner, {Rect(0, 0, 10, 10)}, {{"HRSZ", "12"}});
    // Layer 70 belongs to a table the plan does not take over. Its polygon is counted and
    // mentioned in the warnings, and the building below gives the plan something to take over.
    Table(*Dat.Template, "T_OBJ_ATTRDA", {"OBJ_FELS"});
    Layer(*Dat.Template, 70, "T_OBJ_ATTRDA", lgPolygon);
    DatPoly(70, Rect(1, 1, 3, 3), {});
    DatPoly(R::DBuildings, Rect(2, 2, 4, 4), {{"EP_SORSZ", "1"}});
    const TDatChangePlan plan = Build();
    ASSERT_TRUE(plan.Ok) << plan.Error;
    EXPECT_EQ(plan.Parcels[0].OldId, W12->Id);
    EXPECT_EQ(plan.NotTakenCount, 1);
    EXPECT_TRUE(Has(plan.Warnings,
                    "A DAT további 1 objektuma (pl. szolgalom) nem kerül át: ezeket az Átvétel másik "
                    "térképről eszközzel lehet átvenni."));
}

TEST_F(DatPlan, FrszReferencesToParcelsThatDoNotStay) {
    Ground();
    Table(*Work.Template, "SZOLGALMI_JOG_TERULET", {"FRSZ_ID"});
    Layer(*Work.Template, 22, "SZOLGALMI_JOG_TERULET", lgPolygon, R::WPoints);
    // G13 refers to parcel 13, which ceases when 13/1 and 13/2 replace it, so the reference would
    // point to nothing. G12 stays valid and is not listed.
    const TPolyEnt* onCeasing = WorkPoly(22, Rect(12, 2, 13, 3), {{"FRSZ_ID", "G13"}});
    WorkPoly(22, Rect(2, 2, 3, 3), {{"FRSZ_ID", "G12"}}); // 12 stays
    Baseline();
    DatParcel("12", Rect(0, 0, 10, 10));
    DatParcel("13/1", Rect(10, 0, 15, 10));
    DatParcel("13/2", Rect(15, 0, 20, 10));
    const TDatChangePlan plan = Build();
    ASSERT_TRUE(plan.Ok) << plan.Error;
    EXPECT_EQ(plan.FrszRefIds, TIdArray{onCeasing->Id});
    // Runs parallel to FrszRefIds. The polygon at x = 12 to 13 lies in 13/1, the second DAT
    // parcel, hence index 1.
    EXPECT_EQ(plan.FrszRefParcels, TIdArray{1});
}

TEST_F(DatPlan, EoiOfACeasingParcelTakeTheNextLetters) {
    Ground();
    WorkPoly(R::WEoi, Rect(2, 2, 4, 4), {{"HRSZ", "12"}, {"ALATORES", "A"}, {"FELIRAT", "A"}});
    const TPolyEnt* a =
        WorkPoly(R::WEoi, Rect(12, 2, 14, 4), {{"HRSZ", "13"}, {"ALATORES", "A"}, {"FELIRAT", "A"}});
    const TPolyEnt* b =
        WorkPoly(R::WEoi, Rect(16, 2, 18, 4), {{"HRSZ", "13"}, {"ALATORES", "B"}, {"FELIRAT", "B"}});
    Baseline();
    // The DAT parcel 12 covers the ground of both 12 and 13, so 13 merges into it and its EÖI need
    // a new parent.
    DatParcel("12", Rect(0, 0, 20, 10));
    const TDatChangePlan plan = Build();
    ASSERT_TRUE(plan.Ok) << plan.Error;
    EXPECT_EQ(plan.SuggestedType, "telekegyesites");
    EXPECT_TRUE(plan.Buildings.empty()); // where the DAT has no EÖI the map's stay
    const TFieldChangeArray changes = PlanChildRenumbering(Work, plan, {});
    std::vector<std::string> got;
    for (const TFieldChange& c : changes)
        got.push_back(std::to_string(c.ObjectId) + " " + c.FieldName + "=" + c.NewValue);
    const std::string ia = std::to_string(a->Id), ib = std::to_string(b->Id);
    // Letter A is in use in parcel 12, so A and B of the ceasing 13 move on to B and C. The label
    // in FELIRAT has to follow ALATORES, and the changes come object by object.
    EXPECT_EQ(got, (std::vector<std::string>{ia + " HRSZ=12", ia + " ALATORES=B", ia + " FELIRAT=B",
                                             ib + " HRSZ=12", ib + " ALATORES=C", ib + " FELIRAT=C"}));
}

TEST_F(DatPlan, BuildingsOfCeasingParcelsAreNumberedInTheNewOne) {
    Ground();
    WorkPoly(R::WBuildings, Rect(2, 2, 4, 4), {{"HRSZ", "12"}, {"SORSZAM", "1"}});
    const TPolyEnt* second = WorkPoly(R::WBuildings, Rect(12, 2, 14, 4), {{"HRSZ", "13"}, {"SORSZAM", "1"}});
    Baseline();
    // Neither 12 nor 13 survives here: number 30 takes the ground of both, and with it two
    // buildings that are both numbered 1.
    DatParcel("30", Rect(0, 0, 20, 10));
    DatPoly(R::DBuildings, Rect(2, 2, 4, 4), {{"EP_SORSZ", "1"}});
    DatPoly(R::DBuildings, Rect(12, 2, 14, 4), {{"EP_SORSZ", "2"}});
    const TDatChangePlan plan = Build();
    ASSERT_TRUE(plan.Ok) << plan.Error;
    // Both buildings have the same outline on the two maps, so there is nothing to draw again. The
    // clash of numbers is left to PlanChildRenumbering, which changes the second building and lets
    // the first keep 1.
    EXPECT_TRUE(plan.Buildings.empty());
    EXPECT_EQ(plan.Refs.size(), 2u);
    const TFieldChangeArray changes = PlanChildRenumbering(Work, plan, {});
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].ObjectId, second->Id);
    EXPECT_EQ(changes[0].FieldName, "SORSZAM");
    EXPECT_EQ(changes[0].NewValue, "2");
    // Objects named in the last argument are left out of the renumbering.
    EXPECT_TRUE(PlanChildRenumbering(Work, plan, {second->Id}).empty());
}

TEST_F(DatPlan, ElevenClashingNewPointsNameTen) {
    Ground();
    // These points repeat the numbers of the DAT points but lie some 100 m away, so the numbers
    // clash while the positions do not.
    for (int i = 1; i <= 11; ++i) AddPoint(Work, {100.0 + i, 100}, R::WPoints, std::to_string(i));
    Baseline();
    DatParcel("12", Rect(0, 0, 10, 10));
    // Added from 11 down to 1, so finding 1 in front below shows that the plan sorts the new
    // points. By value 11 comes last and is the one cut from the list of ten.
    for (int i = 11; i >= 1; --i) AddPoint(Dat, {5, 0.5 * i}, R::DPoints, std::to_string(i));
    const TDatChangePlan plan = Build();
    ASSERT_TRUE(plan.Ok) << plan.Error;
    ASSERT_EQ(plan.NewPoints.size(), 11u);
    EXPECT_EQ(plan.NewPoints[0].No, "1");
    EXPECT_TRUE(Has(plan.Warnings,
                    "A DAT 11 új pontjának pontszáma a térképen már szerepel (1, 2, 3, 4, 5, 6, 7, 8, "
                    "9, 10 …): a pontok a DAT pontszámával kerülnek át"))
        << plan.Warnings;
}

TEST_F(DatPlan, ChosenChangeTypes) {
    const struct {
        const char* Type;
        TDatParcelOp Op;
        bool Ceases;
        const char* Warning;
    } cases[] = {
        {"", dpModify, false, "A sablonban nincs „telekhatar-rendezes” változástípus."},
        {"telekfelosztas", dpRenew, true, "A sablonban nincs „telekfelosztas” változástípus."},
        {"telekegyesites", dpModify, false,
         "Telekegyesítésnél egy földrészlet marad meg (módosul), a többi megszűnik."},
    };
    for (const auto& c : cases) {
        TGround t;
        t.Ground();
        t.Baseline();
        // The common side moves by 1 m, so 12 has 110 m² and 13 has 90. The sum stays 200 and the
        // area balance holds.
        t.DatParcel("12", R::Rect(0, 0, 11, 10));
        t.DatParcel("13", R::Rect(11, 0, 20, 10));
        TDatChangeOptions options;
        options.ChangeType = c.Type;
        const TDatChangePlan plan = t.Build(options);
        ASSERT_TRUE(plan.Ok) << plan.Error;
        // The suggestion follows from the geometry and stays the same when the options name
        // another type. The chosen type decides whether 12 is modified or ceases and is made anew.
        EXPECT_EQ(plan.SuggestedType, "telekhatar-rendezes");
        EXPECT_EQ(plan.Parcels[0].Op, c.Op) << c.Type;
        ASSERT_EQ(plan.Olds.size(), 2u);
        EXPECT_EQ(plan.Olds[0].Ceases, c.Ceases) << c.Type;
        EXPECT_TRUE(Has(plan.Warnings, c.Warning)) << plan.Warnings;
        EXPECT_EQ(plan.Parcels[0].Legal + plan.Parcels[1].Legal, 200);
        EXPECT_EQ(plan.Parcels[0].Legal, 110);
    }
}

TEST_F(DatPlan, BuildingAPlanLeavesBothMapsAsTheyWere) {
    Ground();
    Baseline();
    DatParcel("13/1", Rect(10, 0, 15, 10));
    DatParcel("13/2", Rect(15, 0, 20, 10));
    TempDir dir;
    const auto save = [&](TMapDoc& doc, const char* name) {
        doc.SaveMapXml((dir.Path / name).string());
        return ReadAll(dir.Path / name);
    };
    const std::string work = save(Work, "work.velm"), dat = save(Dat, "dat.velm");
    // The hashes are compared along with the saved files, so a change that shows in just one of
    // the two is still found.
    const uint64_t workHash = Work.ContentHash(), datHash = Dat.ContentHash();
    // A plan that stopped early would prove little, so the build has to run to its end.
    ASSERT_TRUE(Build().Ok);
    EXPECT_EQ(save(Work, "work2.velm"), work);
    EXPECT_EQ(save(Dat, "dat2.velm"), dat);
    EXPECT_EQ(Work.ContentHash(), workHash);
    EXPECT_EQ(Dat.ContentHash(), datHash);
}

TEST(DatPlanRules, SuggestedChangeTypes) {
    const struct {
        // M, N and C count the modified, new and ceasing parcels. One ceasing parcel with new ones
        // is a division and two are a regrouping. Objects and Subs decide when no parcel changes,
        // and Subs wins if both are set.
        int32_t M, N, C;
        bool Objects, Subs;
        const char* Type;
    } cases[] = {
        {1, 0, 0, false, false, "belso-hibajavitas"}, {2, 0, 0, false, false, "telekhatar-rendezes"},
        {0, 3, 1, false, false, "telekfelosztas"},    {0, 2, 2, false, false, "telekcsoport-ujraosztas"},
        {1, 0, 2, false, false, "telekegyesites"},    {0, 0, 0, true, false, "epitmeny-eoi"},
        {0, 0, 0, true, true, "muvelesi-ag"},         {0, 0, 0, false, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SuggestDatChangeType(c.M, c.N, c.C, c.Objects, c.Subs), c.Type) << c.M << c.N << c.C;
}

TEST(DatPlanRules, NewNumbersChecked) {
    TDatChangePlan plan;
    plan.ChangeType = "telekcsoport-ujraosztas";
    plan.Parcels.resize(2);
    // In a regrouping the new numbers must share the part before the slash: 123/4 and 123/5 pass,
    // 123/4 and 124/1 do not. Other change types skip this rule.
    plan.Parcels[0].Hrsz = "123/4";
    plan.Parcels[1].Hrsz = "123/5";
    EXPECT_EQ(CheckRegroupHrsz(plan), "");
    plan.Parcels[1].Hrsz = "124/1";
    EXPECT_TRUE(CheckRegroupHrsz(plan).starts_with("Telekcsoport-újraosztásnál")) << CheckRegroupHrsz(plan);
    plan.ChangeType = "telekfelosztas";
    EXPECT_EQ(CheckRegroupHrsz(plan), "");
    EXPECT_EQ(CheckNewDatHrsz(nullptr, plan, 0, "124/1"),
              "A(z) 124/1 helyrajzi szám már szerepel a DAT földrészletei között.");
    // Parcel 1 holds 124/1 itself, so it must not clash with its own number. The null map leaves
    // only the check against the plan's parcels, and an empty number passes.
    EXPECT_EQ(CheckNewDatHrsz(nullptr, plan, 1, "124/1"), "");
    EXPECT_EQ(CheckNewDatHrsz(nullptr, plan, 0, ""), "");

    TDatPlanMaps maps;
    maps.WorkParcel("7", TDatPlanMaps::Rect(0, 0, 1, 1));
    // This plan was not made by BuildDatChangePlan, so the layer on which the map's parcels are
    // looked up has to be set by hand. Olds is empty, which makes 7 a parcel that stays and keeps
    // its number.
    plan.ParcelLayer = TDatPlanMaps::WParcels;
    EXPECT_EQ(CheckNewDatHrsz(&maps.Work, plan, 0, "7"),
              "A(z) 7 helyrajzi szám a térkép egy megmaradó földrészletéé.");
}

} // namespace
