// The safety-zone split on maps made here: pieces per parcel with their numerals, parcel numbers,
// labels, renumbered points, and the failures that leave the map as it was.
#include "rightsofway/uVezjogSplit.h"

#include "model/uMapDoc.h"
#include "model/uMapFile.h"
#include "model/uModel.h"
#include "model/uTemplateSymbology.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The label template for the default zone layer 22. A text on the label layer that carries it is
// taken for a piece label, which lets a second run recognise the labels of the first.
const std::string LabelText = "{22.FELIRAT}";

// A map with the tables, layers and numbering symbol that the default options require. Tests add a
// zone, parcels and a route, run the split, and then read the result through the lookup helpers
// below.
struct TZoneMap {
    TMapDoc Doc;
    TDocBuilder B{Doc};

    TZoneMap() {
        TDocBuilder::Field(B.Table("BIZTONSAGI_OVEZET"), "FELIRAT");
        TTableDef& parcels = B.Table("FOLDRESZLETEK");
        for (const char* f : {"HRSZ", "TELEPULES_ID", "FEKVES"}) TDocBuilder::Field(parcels, f);
        TDocBuilder::Field(B.Table("TRAFO"), "FELIRAT");
        B.Layer(108).geometry = lgLine;
        B.Layer(22, "BIZTONSAGI_OVEZET").geometry = lgPolygon;
        B.Layer(109, "TRAFO").geometry = lgPolygon;
        B.Layer(107);
        B.Layer(20, "FOLDRESZLETEK").geometry = lgPolygon;
        B.Layer(1);
        auto sym = std::make_unique<TSymbol>();
        sym->id = "S1017";
        sym->code = "1017";
        Doc.Template->Symbols.push_back(std::move(sym));
    }
    TPolyEnt* Rect(double x0, double y0, double x1, double y1, int32_t layer, const std::string& table = {}) {
        return B.Poly(okPolygon, {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}, layer, table);
    }
    TPolyEnt* Zone(double x0, double y0, double x1, double y1) {
        return Rect(x0, y0, x1, y1, 22, "BIZTONSAGI_OVEZET");
    }
    // Settlement, location and parcel number are the keys for numbering parcels. The defaults put
    // parcels in one settlement and location, so that the parcel number decides.
    TPolyEnt* Parcel(const std::string& hrsz, double x0, double y0, double x1, double y1,
                     int32_t settlement = 1, int32_t location = 3719) {
        TPolyEnt* p = Rect(x0, y0, x1, y1, 20, "FOLDRESZLETEK");
        p->SetAttrValue("HRSZ", hrsz);
        p->SetAttrValue("TELEPULES_ID", std::to_string(settlement));
        p->SetAttrValue("FEKVES", std::to_string(location));
        return p;
    }
    int32_t P(double x, double y, const std::string& no = {}) {
        TMapPoint* p = B.Point(x, y);
        p->No = no;
        return p->Id;
    }
    // Stores the ids as given, including ones without a point.
    TPolyEnt* Line(TIdArray ids, int32_t layer = 108) {
        auto e = std::make_unique<TPolyEnt>(okPolyline);
        e->Rings.push_back(std::move(ids));
        e->Layer = layer;
        return static_cast<TPolyEnt*>(Doc.AddObject(std::move(e)));
    }
    // Adds a polygon without a ring, which code reading ring 0 has to skip.
    void Ringless(int32_t layer) {
        auto e = std::make_unique<TPolyEnt>(okPolygon);
        e->Layer = layer;
        Doc.AddObject(std::move(e));
    }

    // Filters by type as well as layer, because label texts and number signs share layer 107.
    // Results keep the document's order, which lets a test match the i-th label to the i-th piece.
    template <class T> std::vector<T*> On(int32_t layer) const {
        std::vector<T*> r;
        for (const auto& o : Doc.Objects)
            if (auto* t = dynamic_cast<T*>(o.get()); t && t->Layer == layer) r.push_back(t);
        return r;
    }
    std::vector<TPolyEnt*> Pieces() const { return On<TPolyEnt>(22); }
    std::vector<TTextEnt*> Labels() const { return On<TTextEnt>(107); }
    // The SZAM of the number sign inside the parcel, "" when there is none.
    std::string NumberIn(const TPolyEnt* parcel) const {
        // Finds a sign by position, as the test has no link from a parcel to its sign; it must
        // therefore lie inside the parcel's outer ring.
        for (const TSymbolEnt* s : On<TSymbolEnt>(107))
            if (PointInPolygon({s->X, s->Y}, Doc.RingCoords(parcel, 0))) return s->GetAttrValue("SZAM");
        return {};
    }
    std::string NoAt(int32_t id) const {
        const TMapPoint* p = Doc.FindPointById(id);
        return p ? p->No : "(none)";
    }
    // The small tolerance accepts just a point at the given coordinates, apart from rounding.
    const TMapPoint* PointAt(TPt c) const { return Doc.NearestPoint(c, 1e-6, 0); }
    // Also checks the message on each run: the placeholder must be cleared on success, and a
    // failure must leave some text.
    bool Split(const TVjSplitOptions& o, TVjSplitResult& r) {
        std::string message = "x";
        const bool ok = SplitSafetyZone(Doc, o, r, message);
        EXPECT_EQ(message.empty(), ok) << message;
        return ok;
    }
};

bool InPiece(const TZoneMap& m, TPt p, const TPolyEnt* piece) {
    return PointInPolygon(p, m.Doc.RingCoords(piece, 0));
}

} // namespace

TEST(ZoneSplit, CutsNumbersAndLabelsThePiecesAndASecondRunAddsNothing) {
    TZoneMap m;
    m.Zone(0, 0, 200, 10);
    // The first parcel has a vertex where the pieces meet: a boundary point, not the zone's own.
    const int32_t boundary = m.P(100, 0, "55");
    TPolyEnt* p1 = m.Parcel("1", -10, -50, 100, 50);
    // Index 2 is between (100, -50) and (100, 50), so the added vertex lies on the parcel's east
    // edge and its shape stays the same.
    p1->Rings[0].insert(p1->Rings[0].begin() + 2, boundary);
    TPolyEnt* p2 = m.Parcel("2", 100, -50, 199.97, 50);
    m.Parcel("3", 199.97, -50, 300, 50); // a 0.3 m² sliver of the zone
    // Fetched before the split, while the zone still has this corner. The route uses the point
    // too, which keeps it alive when the old zone goes.
    const int32_t zoneCorner = m.PointAt({0, 0})->Id;
    const int32_t start = m.P(-10, 5), end = m.P(300, 5, "77");
    m.Line({start, zoneCorner, end});
    // A point used by an object outside the route, zone and transformer layers keeps its number,
    // so end stays "77".
    m.Line({end, m.P(310, 5)}, 1); // the route's end is also another line's
    TPolyEnt* emptyTrafo = m.Rect(50, 20, 60, 30, 109, "TRAFO");
    TPolyEnt* namedTrafo = m.Rect(150, 20, 160, 30, 109, "TRAFO");
    namedTrafo->SetAttrValue("FELIRAT", "T2");

    TVjSplitResult r;
    ASSERT_TRUE(m.Split(TVjSplitOptions{}, r));
    EXPECT_EQ(r.PieceCount, 2);
    EXPECT_EQ(r.ParcelCount, 2);
    EXPECT_EQ(r.DroppedCount, 1);
    EXPECT_EQ(r.NumbersCreated, 2);
    EXPECT_EQ(r.LabelsCreated, 2);
    EXPECT_EQ(r.LabelsRemoved, 0);
    EXPECT_EQ(r.TrafoMarked, 1);
    // The two layers are the zone and transformer layers, checked below through labelShow.
    EXPECT_EQ(r.LabelLayersOff, 2);

    const auto pieces = m.Pieces();
    ASSERT_EQ(pieces.size(), 2u);
    // The numeral counts pieces within one parcel, so both parcels start at "I.".
    for (const TPolyEnt* piece : pieces) EXPECT_EQ(m.Doc.GetFieldValue(piece, "FELIRAT"), "I.");
    EXPECT_EQ(m.NumberIn(p1), "1");
    EXPECT_EQ(m.NumberIn(p2), "2");
    const auto labels = m.Labels();
    ASSERT_EQ(labels.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(labels[i]->Tmpl, LabelText);
        EXPECT_TRUE(labels[i]->Flagged);
        EXPECT_TRUE(InPiece(m, labels[i]->AnchorPoint(), pieces[i]));
    }
    // Just the empty caption is filled in; "T2" stays, which is why TrafoMarked is 1.
    EXPECT_EQ(m.Doc.GetFieldValue(emptyTrafo, "FELIRAT"), "Tr");
    EXPECT_EQ(m.Doc.GetFieldValue(namedTrafo, "FELIRAT"), "T2");
    EXPECT_FALSE(m.Doc.Template->LayerByNo(22)->labelShow);
    EXPECT_FALSE(m.Doc.Template->LayerByNo(109)->labelShow);
    // The piece ends at 199.97 because the sliver beyond it was dropped.
    EXPECT_EQ(m.PointAt({200, 0}), nullptr); // the zone's old corners went with it

    // Route: the shared end keeps its number; zone: from the north-west corner clockwise, the
    // route's and the boundary's points left out.
    EXPECT_EQ(r.LinePointsRenumbered, 2);
    EXPECT_EQ(r.LastLinePointNo, 202);
    EXPECT_EQ(m.NoAt(start), "201");
    EXPECT_EQ(m.NoAt(zoneCorner), "202");
    EXPECT_EQ(m.NoAt(end), "77");
    EXPECT_EQ(m.Doc.FindPointById(start)->Code, "3336");
    EXPECT_EQ(r.FirstZonePointNo, 301);
    EXPECT_EQ(r.ZonePointsRenumbered, 4);
    EXPECT_EQ(m.NoAt(boundary), "55");
    // Walking clockwise, the first piece gives 301 and 302, then meets "55" and the route's
    // corner, which are passed over. The second piece shares (100, 10), already 302, and goes on
    // with 303 and 304.
    const std::pair<TPt, const char*> zonePoints[] = {
        {{0, 10}, "301"}, {{100, 10}, "302"}, {{199.97, 10}, "303"}, {{199.97, 0}, "304"}};
    for (const auto& [at, no] : zonePoints) {
        const TMapPoint* p = m.PointAt(at);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->No, no);
        EXPECT_EQ(p->Code, "5216");
    }

    // A label with the split's template but no piece under it; the next run must remove it.
    auto stray = std::make_unique<TTextEnt>();
    stray->Layer = 107;
    stray->X = stray->Y = 1000;
    stray->Text = stray->Tmpl = LabelText;
    m.Doc.AddObject(std::move(stray));
    // The zone is now already cut, so the counts of new items fall to zero. The sliver went in the
    // first run, so nothing is dropped either.
    ASSERT_TRUE(m.Split(TVjSplitOptions{}, r));
    EXPECT_EQ(r.PieceCount, 2);
    EXPECT_EQ(r.DroppedCount, 0);
    EXPECT_EQ(r.NumbersCreated, 0);
    EXPECT_EQ(r.LabelsCreated, 0);
    EXPECT_EQ(r.LabelsRemoved, 1);
    EXPECT_EQ(r.TrafoMarked, 0);
    EXPECT_EQ(m.On<TSymbolEnt>(107).size(), 2u);
    EXPECT_EQ(m.Labels().size(), 2u);
    EXPECT_EQ(m.NumberIn(p1), "1");
    // A repeated run gives the same numbers, because the points' current numbers do not block
    // their own reuse.
    EXPECT_EQ(m.PointAt({0, 10})->No, "301");
    EXPECT_EQ(m.NoAt(zoneCorner), "202");
}

// The zone is cut at x = 60 into 1200 and 800 m². The first piece overlaps both parcels by 1200,
// so creation order decides; the second lies in the larger parcel alone. With the larger one
// first, it takes both pieces and the map gets one number.
TEST(ZoneSplit, APieceGoesToTheLargerOverlapAndATieToTheEarlierParcel) {
    // The second parcel holds the first: the narrow piece overlaps both alike.
    for (const bool smallFirst : {true, false}) {
        SCOPED_TRACE(smallFirst);
        TZoneMap m;
        m.Zone(0, 40, 100, 60);
        if (smallFirst) m.Parcel("1", 0, 0, 60, 100);
        TPolyEnt* big = m.Parcel("2", 0, 0, 100, 100);
        if (!smallFirst) m.Parcel("1", 0, 0, 60, 100);
        TVjSplitResult r;
        ASSERT_TRUE(m.Split(TVjSplitOptions{}, r));
        EXPECT_EQ(r.PieceCount, 2);
        EXPECT_EQ(r.ParcelCount, smallFirst ? 2 : 1);
        if (!smallFirst) {
            EXPECT_EQ(m.On<TSymbolEnt>(107).size(), 1u);
            EXPECT_EQ(m.NumberIn(big), "1");
        }
    }
}

// By keys, settlement outranks location and location outranks the parcel number: 12/2, 12/3 and 13
// come first, then "5" in location 3720, then "1" in settlement 2.
TEST(ZoneSplit, ParcelsAreNumberedBySettlementLocationAndParcelNumberOrAlongTheRoute) {
    const struct {
        const char* hrsz;
        int32_t settlement, location;
    } keys[] = {{"13", 1, 3719}, {"12/3", 1, 3719}, {"5", 1, 3720}, {"12/2", 1, 3719}, {"1", 2, 1}};
    // The numbers are listed in the order of keys, that is from west to east.
    const struct {
        int32_t order;
        std::vector<std::string> numbers;
    } cases[] = {{0, {"3", "2", "4", "1", "5"}}, {1, {"5", "4", "3", "2", "1"}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.order);
        TZoneMap m;
        m.Zone(0, 0, 500, 10);
        std::vector<TPolyEnt*> parcels;
        for (size_t i = 0; i < std::size(keys); ++i)
            parcels.push_back(m.Parcel(keys[i].hrsz, 100.0 * i, -50, 100.0 * (i + 1), 50, keys[i].settlement,
                                       keys[i].location));
        // Running the route from the east reverses the numbering for order 1, so the westernmost
        // parcel gets 5.
        m.Line({m.P(500, 5), m.P(0, 5)}); // drawn from the east
        TVjSplitOptions o;
        o.order = k.order;
        TVjSplitResult r;
        ASSERT_TRUE(m.Split(o, r));
        for (size_t i = 0; i < parcels.size(); ++i) EXPECT_EQ(m.NumberIn(parcels[i]), k.numbers[i]) << i;
    }
}

// A zone start that would fall in the route's range is moved above it. 45 route points use 201 to
// 245, so a start of 201 becomes 301; 150 points use 201 to 350, so 301 becomes 401; 10 points end
// at 210, and 301 stands.
TEST(ZoneSplit, ZonePointsStartAboveTheRouteWhenTheRangesMeet) {
    const struct {
        int64_t lineNo, zoneNo;
        int routePoints;
        int64_t firstZoneNo;
    } cases[] = {{201, 201, 45, 301}, {201, 301, 150, 401}, {201, 301, 10, 301}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.routePoints);
        TZoneMap m;
        m.Zone(0, 0, 200, 10);
        m.Parcel("1", -10, -50, 300, 50);
        TIdArray route;
        // The points lie inside the zone but off its corners, so four corners are left to take
        // zone numbers.
        for (int i = 0; i < k.routePoints; ++i) route.push_back(m.P(1 + i, 5));
        m.Line(route);
        TVjSplitOptions o;
        o.lineNo = k.lineNo;
        o.zoneNo = k.zoneNo;
        TVjSplitResult r;
        ASSERT_TRUE(m.Split(o, r));
        EXPECT_EQ(r.LastLinePointNo, 200 + k.routePoints);
        EXPECT_EQ(r.FirstZonePointNo, k.firstZoneNo);
        EXPECT_EQ(r.ZonePointsRenumbered, 4);
        EXPECT_EQ(m.PointAt({0, 10})->No, std::to_string(k.firstZoneNo));
    }
}

// A failed option check changes nothing. A later failure can come after the route has been
// renumbered, so the caller needs an undo step pushed before the split and has to revert to it.
TEST(ZoneSplit, EveryFailureLeavesTheMapAsItWas) {
    const struct {
        const char* what;
        bool zone, parcel;
        double minArea;
        int32_t zoneLayer;
        const char* message;
    } cases[] = {
        {"a failed check, without the revert", true, true, 0.5, 108,
         "A biztonsági övezet rétege nem lehet azonos a nyomvonal, a transzformátorállomás vagy a "
         "földrészletek rétegével."},
        {"no zone", false, true, 0.5, 22, "A 22. rétegen nincs biztonsági övezet (poligon)."},
        {"no parcel under the zone", true, false, 0.5, 22,
         "A biztonsági övezet egyetlen földrészletet sem érint (vagy minden darab kisebb a minimális "
         "területnél)."},
        {"every piece too small", true, true, 1e6, 22,
         "A biztonsági övezet egyetlen földrészletet sem érint (vagy minden darab kisebb a minimális "
         "területnél)."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        TZoneMap m;
        if (k.zone) m.Zone(0, 0, 200, 10);
        // The parcel is either under the zone or 1000 m to the east, so the parcel layer has an
        // object in both cases.
        m.Parcel("1", k.parcel ? -10 : 1000, -50, k.parcel ? 300 : 1100, 50);
        m.Line({m.P(1, 5), m.P(199, 5)});
        const std::string before = MapToXmlText(m.Doc, "");
        const bool checkFails = k.zoneLayer != 22;
        // Pushed after the snapshot and before the split, so that the revert below has this exact
        // state to return to.
        if (!checkFails) m.Doc.PushUndo("Övezetek felosztása", false);
        TVjSplitOptions o;
        o.zone = k.zoneLayer;
        o.minArea = k.minArea;
        TVjSplitResult r;
        std::string message;
        EXPECT_FALSE(SplitSafetyZone(m.Doc, o, r, message));
        EXPECT_EQ(message, k.message);
        if (checkFails) {
            EXPECT_EQ(MapToXmlText(m.Doc, ""), before);
            continue;
        }
        // Confirms that something did change; otherwise the comparison after the revert would
        // prove nothing.
        EXPECT_NE(MapToXmlText(m.Doc, ""), before); // the route was renumbered first
        m.Doc.RevertToLastUndo();
        EXPECT_EQ(MapToXmlText(m.Doc, ""), before);
    }
}

TEST(ZoneSplit, PointIdsWithoutAPointAndPolygonsWithoutRingsAreSkipped) {
    TZoneMap m;
    m.Ringless(22);
    m.Zone(0, 0, 200, 10);
    m.Ringless(20);
    m.Parcel("1", -10, -50, 300, 50);
    m.Ringless(109);
    const int32_t a = m.P(1, 5), b = m.P(199, 5);
    // The unknown id in the middle uses up no number, so b gets 202 and not 203.
    m.Line({a, 999999, b});
    TVjSplitResult r;
    ASSERT_TRUE(m.Split(TVjSplitOptions{}, r));
    EXPECT_EQ(r.PieceCount, 1);
    EXPECT_EQ(r.ParcelCount, 1);
    EXPECT_EQ(r.LinePointsRenumbered, 2);
    EXPECT_EQ(m.NoAt(b), "202");
    // The transformer polygon has no ring, so it gets no caption.
    EXPECT_EQ(r.TrafoMarked, 0);
}

// Flags are examined in list order. The two cross at (3.5, 3.5), so the first, looked at first,
// moves away, and the second then has nothing left to avoid.
TEST(ZoneSplit, TheFirstReplacementPassMovesAnEarlierLabelThatALaterOneCrosses) {
    TMapDoc doc;
    TVjPlaceState st;
    st.Doc = &doc;
    // The text offset of a flag 10 m long at 45°, about 7.07 each way.
    const double d = 10 * std::sqrt(0.5);
    const TPtArray parcel{{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};
    st.Flags.push_back({{0, 0}, {d, d}, false, true, parcel});
    st.Flags.push_back({{7, 0}, {0, 7}, true, true, parcel}); // crosses the first one's flag
    ReplaceCollidingFlags(st);
    EXPECT_NEAR(st.Flags[0].TextPos.X, d, 1e-9); // now to the south-east, clear of the later one
    EXPECT_NEAR(st.Flags[0].TextPos.Y, -d, 1e-9);
    EXPECT_FALSE(st.Flags[0].LeftSide);
    // Compared exactly, since the second flag must not have been touched.
    EXPECT_EQ(st.Flags[1].TextPos.X, 0);
    EXPECT_EQ(st.Flags[1].TextPos.Y, 7);
    EXPECT_FALSE(FlagCollides(st, st.Flags[1].Anchor, st.Flags[1].TextPos, true, 1));

    // With the first flag fixed and put back in the way, the second has to move instead.
    st.Flags[0].IsNew = false; // a label already on the map is never moved
    st.Flags[0].TextPos = {d, d};
    ReplaceCollidingFlags(st);
    EXPECT_EQ(st.Flags[0].TextPos.X, d);
    EXPECT_NE(st.Flags[1].TextPos.Y, 7);
}
