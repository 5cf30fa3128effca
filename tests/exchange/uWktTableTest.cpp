/*
 * Checks the clipboard table of WKT geometries in both directions on a small map that is rebuilt
 * for each test. Text goes through ParseWkt into rows and geometries, a layer is chosen for each
 * row, and the paste turns the geometries into map objects that share points lying within a
 * millimetre. The copy direction is compared as exact text and then parsed again. The tests run in
 * one process without files or tools, and the expected counts of points show that dropped
 * geometries leave nothing behind.
 */
#include "exchange/uWktTable.h"

#include "model/uPointLookup.h"
#include "model/uText.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Layers: 1 any geometry (table "obj"), 2 points only (table "pt", its number bound to "point.no"),
// 3 locked, 4 polygons on the E-ING export, 5 vertex layer of 1.
struct WktTable : ::testing::Test {
    TMapDoc Doc;
    // Built from Doc, so Doc has to stay declared before it: members are initialised in the order
    // of declaration.
    TDocBuilder B{Doc};

    void SetUp() override {
        TTableDef& obj = B.Table("obj");
        TDocBuilder::Field(obj, "GEOBJ_ID");
        TDocBuilder::Field(obj, "NEV");
        TDocBuilder::Field(obj, "RENDSZER").system = true;
        TTableDef& pt = B.Table("pt");
        TDocBuilder::Field(pt, "PONTSZAM", "point.no");
        TDocBuilder::Field(pt, "NEV");
        B.Layer(1, "obj").vertexLayer = 5;
        B.Layer(2, "pt").geometry = lgPoint;
        B.Layer(3, "obj").locked = true;
        TLayerDef& eing = B.Layer(4, "obj");
        eing.geometry = lgPolygon;
        eing.export_ = "eing";
        B.Layer(5, "pt").geometry = lgPoint;
    }

    // A parse error is recorded as a failure but does not stop the test, which then goes on with
    // whatever ParseWkt left in d.
    TWktData Data(const std::string& text) {
        TWktData d;
        std::string error;
        EXPECT_TRUE(ParseWkt(text, d, error)) << error;
        return d;
    }
    // Gives the same fallback layer for all four kinds of geometry. A usable RETEG_ID in the row
    // still goes first.
    TMapObjArray Paste(const std::string& text, int32_t layer = 1) {
        return PasteWktTable(Doc, Data(text), layer, layer, layer, layer);
    }
    int32_t PointCount() const {
        int32_t n = 0;
        for (const auto& o : Doc.Objects) n += o->GetKind() == okPoint;
        return n;
    }
    // The cast is unchecked, so o must be a polyline or polygon.
    TPtArray Ring(const TMapObject* o, int32_t r) const {
        return Doc.RingCoords(static_cast<const TPolyEnt*>(o), r);
    }
};

TEST_F(WktTable, CopyWritesFilledColumnsAndEingIds) {
    // Layer 4 has the eing export, so this polygon and the next one get the id and corner columns
    // filled.
    TPolyEnt* parcel = B.Square(0, 0, 10, 4);
    Doc.SetFieldValue(parcel, "GEOBJ_ID", "777");
    // Has no GEOBJ_ID, so its gml_id is made from the object's own Id with the prefix fid-uj-.
    TPolyEnt* fresh = B.Square(20, 0, 10, 4);
    TPolyEnt* line = B.Poly(okPolyline, {{{0, 0}, {5, 5}}}, 1);
    Doc.SetFieldValue(line, "NEV", "két\tszó \"idézve\"\r\nsor");
    // This attribute gets no column in the expected table, while SAJAT, set on the next line,
    // does.
    line->SetAttrValue("JOGI_VEDETT", "1");
    line->SetAttrValue("SAJAT", "x");
    // A text object has no WKT form. It is passed between the others to show that it takes no row
    // and is not counted.
    auto t = std::make_unique<TTextEnt>();
    TMapObject* text = Doc.AddObject(std::move(t));

    std::string table;
    int32_t count = -1;
    CopyObjectsAsWktTable(table, Doc, {parcel, text, fresh, line}, count);
    EXPECT_EQ(count, 3);
    // One object with a value is enough to bring a column in, and the others leave its cell empty.
    // The line is no E-ING polygon, so its first three cells after the geometry are empty. The
    // cell with a tab, quotes and a line break is quoted, with the inner quotes doubled.
    const std::string want = "wkt_geom\tgml_id\tlowerCorner\tupperCorner\tGEOBJ_ID\tNEV\tSAJAT\r\n"
                             "POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0))\tfid-777\t0 0\t10 10\t777\t\t\r\n"
                             "POLYGON ((20 0, 30 0, 30 10, 20 10, 20 0))\tfid-uj-" +
                             IntToStr(fresh->Id) +
                             "\t20 0\t30 10\t\t\t\r\n"
                             "LINESTRING (0 0, 5 5)\t\t\t\t\t\"két\tszó \"\"idézve\"\"\r\nsor\"\tx\r\n";
    EXPECT_EQ(table, want);

    const TWktData d = Data(table);
    ASSERT_EQ(d.Geoms.size(), 3u);
    // The geometry column is not among the fields, so Values has one cell fewer per row than the
    // text.
    EXPECT_EQ(d.Fields,
              (std::vector<std::string>{"gml_id", "lowerCorner", "upperCorner", "GEOBJ_ID", "NEV", "SAJAT"}));
    EXPECT_EQ(d.Values[2][4], "két\tszó \"idézve\"\r\nsor");
    EXPECT_EQ(d.Geoms[2].Row, 2);

    // table and count still hold the first result. Both must be replaced, leaving the header alone
    // and a count of 0.
    CopyObjectsAsWktTable(table, Doc, {text}, count);
    EXPECT_EQ(table, "wkt_geom\r\n");
    EXPECT_EQ(count, 0);
}

TEST_F(WktTable, ParseReportsTheRowAndKeepsNothing) {
    struct TCase {
        const char* Text;
        const char* Error;
    };
    // The header is row 1 and blank rows are not counted, so the bad POINT (1) is row 3 although
    // it stands on the fourth line. Characters count from 1 within the cell: the closing bracket
    // is the ninth. Plain WKT without cells gets no row number.
    const TCase cases[] = {
        {"wkt_geom", "nincs benne geometria"},
        {"WKT_GEOM\r\n\r\n", "nincs benne geometria"},
        {"POINT EMPTY", "nincs benne geometria"},
        {"wkt_geom\tNEV\r\nPOINT (1 2)\ta\r\n\r\nPOINT (1)\tb\r\n",
         "3. sor: 2 koordináta várható (9. karakter)"},
        {"POINT (1 2)\tx\nLINESTRING (1 2)\ty",
         "2. sor: a vonalláncnak legalább 2 töréspontja kell (17. karakter)"},
        {"POINT (1 2) POINTS", "ismeretlen geometria típus: POINTS (13. karakter)"},
    };
    for (const TCase& c : cases) {
        TWktData d;
        std::string error;
        EXPECT_FALSE(ParseWkt(c.Text, d, error)) << c.Text;
        EXPECT_EQ(error, c.Error) << c.Text;
        // An error in a later row must also discard the rows already read, so a caller cannot
        // paste half a table.
        EXPECT_TRUE(d.Geoms.empty() && d.Fields.empty() && d.Values.empty()) << c.Text;
    }
    // Bare WKT has no rows; a table without header ignores its other cells.
    const TWktData bare = Data("POINT (1 2)\r\nPOINT (3 4)");
    EXPECT_EQ(bare.Geoms.size(), 2u);
    // Row -1 marks a geometry that belongs to no row and so has no values to look up.
    EXPECT_EQ(bare.Geoms[1].Row, -1);
    const TWktData headless = Data("POINT (1 2)\tx\ty");
    EXPECT_TRUE(headless.Fields.empty());
    EXPECT_EQ(headless.Geoms[0].Row, -1);
    // Short rows are padded, surplus cells dropped.
    const TWktData d = Data("wkt_geom\t A \tB\nPOINT (1 2)\nPOINT (3 4)\t1\t2\t3");
    // Header names are trimmed, so " A " becomes A.
    EXPECT_EQ(d.Fields, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(d.Values, (std::vector<std::vector<std::string>>{{"", ""}, {"1", "2"}}));
}

// Long tables are read in blocks side by side: the order, the row stamps and the first error must
// be those of reading row by row.
TEST_F(WktTable, LongTableKeepsRowOrderAndTheFirstFailingRow) {
    std::string text = "wkt_geom\tN\r\n";
    constexpr int32_t Rows = 5000;
    for (int32_t i = 0; i < Rows; ++i) {
        // Every seventh row, starting with row 3, holds two points. Geometry indexes therefore
        // drift away from row numbers, and a wrong row stamp cannot go unnoticed.
        text += i % 7 == 3 ? "MULTIPOINT ((" + IntToStr(i) + " 0), (" + IntToStr(i) + " 1))"
                           : "POINT (" + IntToStr(i) + " 0)";
        text += "\t" + IntToStr(i) + "\r\n";
        if (i % 1000 == 999) text += "\r\n"; // blank rows count for nothing
    }
    const TWktData d = Data(text);
    ASSERT_EQ(d.Values.size(), static_cast<size_t>(Rows));
    // Counts geometries across all rows while i counts rows. The Y of each point is its place in
    // the row, 0 or 1, so k checks the order inside a multipoint too.
    size_t g = 0;
    for (int32_t i = 0; i < Rows; ++i) {
        EXPECT_EQ(d.Values[static_cast<size_t>(i)][0], IntToStr(i));
        for (int32_t k = 0; k < (i % 7 == 3 ? 2 : 1); ++k, ++g) {
            ASSERT_LT(g, d.Geoms.size());
            EXPECT_EQ(d.Geoms[g].Row, i);
            EXPECT_EQ(d.Geoms[g].Rings[0][0].X, i);
            EXPECT_EQ(d.Geoms[g].Rings[0][0].Y, k);
        }
    }
    // Nothing may be left over after the last row.
    EXPECT_EQ(g, d.Geoms.size());

    // Two bad rows far apart: the earlier one is named, counted as the table's rows are.
    std::string bad = text;
    // Removes the Y from a row's point. The row must be one with a single point, since a
    // multipoint row has no such cell and replace would throw: 4400 % 7 is 4 and 2100 % 7 is 0,
    // neither of them 3.
    const auto spoil = [&](int32_t row) {
        const std::string cell = "POINT (" + IntToStr(row) + " 0)\t";
        bad.replace(bad.find(cell), cell.size(), "POINT (" + IntToStr(row) + ")\t");
    };
    spoil(4400);
    spoil(2100);
    TWktData failed;
    std::string error;
    EXPECT_FALSE(ParseWkt(bad, failed, error));
    // Row 2100 counts from 0, so it is data row 2101, and the header makes it 2102. The two blank
    // rows before it are left out. In POINT (2100) the closing bracket is character 12.
    EXPECT_EQ(error, "2102. sor: 2 koordináta várható (12. karakter)");
    EXPECT_TRUE(failed.Geoms.empty() && failed.Fields.empty() && failed.Values.empty());
}

TEST_F(WktTable, RowLayerFollowsRetegIdWhenTheLayerTakesTheKind) {
    // Both header spellings match the layer column and the first one wins. Its cell is trimmed, so
    // " 2 " means layer 2.
    const TWktData d = Data("wkt_geom\treteg_id\tRETEG_ID\n"
                            "POINT (1 2)\t 2 \t1\n"               // point layer takes points
                            "LINESTRING (0 0, 1 1)\t2\t1\n"       // but not lines
                            "POLYGON ((0 0, 1 0, 1 1))\t4\n"      // polygon layer
                            "CIRCULARSTRING (0 0, 1 1, 2 0)\t4\n" // arcs need any geometry
                            "CIRCULARSTRING (0 0, 1 1, 2 0)\t1\n" //
                            "POINT (1 2)\t3\n"                    // locked
                            "POINT (1 2)\t99\n"                   // no such layer
                            "POINT (1 2)\tkettő\n");              // not a number
    // The second row gives -1 although its other layer cell says 1: an unsuitable layer is not
    // replaced from the second column.
    const int32_t want[] = {2, -1, 4, -1, 1, -1, -1, -1};
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(WktRowLayer(Doc, d, i), want[i]) << i;
    // A row index past the end gives -1, as does plain WKT without rows in the next check.
    EXPECT_EQ(WktRowLayer(Doc, d, 8), -1);
    EXPECT_EQ(WktRowLayer(Doc, Data("POINT (1 2)"), 0), -1);

    // Rows without a usable layer go to the caller's layer for their kind, or are skipped.
    const TMapObjArray made = PasteWktTable(Doc, d, -1, 1, -1, -1);
    ASSERT_EQ(made.size(), 4u);
    EXPECT_EQ(made[0]->Layer, 2);
    EXPECT_EQ(made[1]->Layer, 1);
    EXPECT_EQ(made[2]->Layer, 4);
    EXPECT_EQ(made[3]->Layer, 1);
}

TEST_F(WktTable, PasteReusesPointsWithinAMillimetre) {
    TMapPoint* a = B.Point(0, 0, 5);
    B.Point(10.0025, 0, 5);
    // The first vertex is 0.0009 from a and takes it over. The last is 0.0015 from the point at
    // 10.0025, beyond the millimetre, and needs a point of its own.
    const TMapObjArray made = Paste("POLYGON ((0.0009 0, 10 10, 10.001 0))\nPOINT (0 0)");
    ASSERT_EQ(made.size(), 2u);
    auto* poly = static_cast<TPolyEnt*>(made[0]);
    ASSERT_EQ(poly->Rings.size(), 1u);
    // A ring stores point Ids and not coordinates, so the shared vertex shows as the same Id.
    EXPECT_EQ(poly->Rings[0][0], a->Id);
    // (10 10) and (10.001 0) are new vertices on the vertex layer, the point geometry a point of its own.
    EXPECT_EQ(PointCount(), 5);
    EXPECT_EQ(Doc.FindPointById(poly->Rings[0][1])->Layer, 5);
    EXPECT_NE(made[1]->Id, a->Id);
    EXPECT_EQ(made[1]->Layer, 1);
    // Pasting the same polygon again creates no point.
    Paste("POLYGON ((0 0, 10 10, 10.001 0))");
    EXPECT_EQ(PointCount(), 5);
}

TEST_F(WktTable, EquallyNearPointsGoToTheFirstOfTheMap) {
    // Whether the caller gives a lookup or not, a tie names the point first in the map's list.
    for (bool given : {false, true}) {
        TMapDoc doc;
        TDocBuilder b{doc};
        b.Layer(1);
        // Both points lie 0.0005 from the origin, on opposite sides, so distance cannot decide
        // between them.
        const int32_t later = b.Point(-0.0005, 0)->Id;
        const int32_t first = b.Point(0.0005, 0)->Id;
        // Puts the point created second at the head of the list. The expected winner then differs
        // from the one that creation order would give. It has to happen before the lookup is
        // built.
        std::swap(doc.Objects[0], doc.Objects[1]);
        TPointLookup lookup(doc);
        TWktParser p;
        p.ParseText("LINESTRING (0 0, 0 5)");
        // Without a lookup the paste has to find the points by itself and must settle the tie the
        // same way.
        const TMapObjArray made = PasteWktGeometries(doc, p.Geoms, 1, 1, 1, 1, given ? &lookup : nullptr);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(static_cast<TPolyEnt*>(made[0])->Rings[0][0], first) << given;
        EXPECT_NE(first, later);
    }
}

TEST_F(WktTable, PasteStoresOuterRingsClockwiseAndHolesCounterClockwise) {
    const TMapObjArray made =
        Paste("POLYGON ((0 0, 10 0, 10 10, 0 10), (2 2, 2 4, 4 4, 4 2))\n" // outer counter-clockwise, hole
                                                                           // clockwise
              "POLYGON ((0 0, 0 -10, -10 -10), (-1 -2, -1 -3, -2 -3))");   // already stored orientation
    ASSERT_EQ(made.size(), 2u);
    for (TMapObject* o : made) {
        // Ring 0 is the outer ring and ring 1 the hole. The first polygon arrives with both turned
        // the wrong way, the second with both already right.
        EXPECT_TRUE(IsClockwise(Ring(o, 0)));
        EXPECT_FALSE(IsClockwise(Ring(o, 1)));
    }
    EXPECT_EQ(Ring(made[1], 0)[1].Y, -10);
}

TEST_F(WktTable, PasteDropsRingsThatCollapse) {
    B.Point(0, 0);
    B.Point(0.0005, 0.0005);
    const int32_t before = PointCount();
    // The first ring's vertices all meet one existing point: it and its new points go, nothing is made.
    EXPECT_TRUE(Paste("POLYGON ((0 0, 0.0001 0, 0.0002 0.0001), (1 1, 2 1, 2 2))").empty());
    EXPECT_EQ(PointCount(), before);
    // A collapsing hole is dropped with the point it made; the polygon keeps its outer ring.
    const TMapObjArray made = Paste("POLYGON ((0 0, 10 0, 10 10), (5 5, 5.0004 5, 5 5.0004))");
    ASSERT_EQ(made.size(), 1u);
    // The three hole vertices lie within 0.0004 of the first one, so they all become one point and
    // the ring has no area.
    EXPECT_EQ(static_cast<TPolyEnt*>(made[0])->Rings.size(), 1u);
    // The two new points are (10 0) and (10 10); (0 0) was already there.
    EXPECT_EQ(PointCount(), before + 2);
}

TEST_F(WktTable, PasteMakesCirclesAndArcsOnMapPoints) {
    // The first string starts and ends at (1 0), which makes it a circle with its centre halfway
    // to (-1 0). The ends of the third are 0.0005 apart and meet the same point, so no arc is made
    // and two objects remain.
    const TMapObjArray made = Paste("CIRCULARSTRING (1 0, -1 0, 1 0)\nCIRCULARSTRING (0 0, 1 1, 2 "
                                    "0)\nCIRCULARSTRING (0 0, 1 1, 0.0005 0)");
    ASSERT_EQ(made.size(), 2u);
    auto* circle = static_cast<TArcEnt*>(made[0]);
    EXPECT_TRUE(circle->IsCircle());
    EXPECT_DOUBLE_EQ(circle->Radius, 1);
    // A circle keeps its centre as its map point. The rim points of the WKT are not added to the
    // map.
    const TMapPoint* centre = Doc.FindPointById(circle->Pts[0]);
    EXPECT_EQ(centre->X, 0);
    EXPECT_EQ(centre->Y, 0);
    auto* arc = static_cast<TArcEnt*>(made[1]);
    // The arc starts at (0 0), where the circle has just put its centre, so sharing works within
    // one paste as well.
    EXPECT_EQ(arc->Pts[0], centre->Id);
    // The middle vertex (1 1) has no map point, yet it comes back exactly from the stored arc.
    EXPECT_EQ(ObjectToWkt(Doc, arc), "CIRCULARSTRING (0 0, 1 1, 2 0)");
    // The collapsed arc left no point behind: the centre and (2 0).
    EXPECT_EQ(PointCount(), 2);
}

TEST_F(WktTable, PasteNeverDuplicatesGeobjIdsOrPointNumbers) {
    TPolyEnt* old = B.Square(100, 100, 1, 1);
    Doc.SetFieldValue(old, "GEOBJ_ID", "7");
    auto p = std::make_unique<TMapPoint>();
    p->No = "12";
    p->Layer = 2;
    Doc.AddObject(std::move(p));
    // Points without a number from the row are numbered by the map; none takes a used number.
    const TMapObjArray made = Paste("wkt_geom\tGEOBJ_ID\tNEV\tRENDSZER\tPONTSZAM\n"
                                    "POINT (1 1)\t8\ta\t\t12\n"
                                    "POINT (2 2)\t\tb\t\t50\n"
                                    "POINT (3 3)\t\tc\t\t50\n",
                                    2);
    ASSERT_EQ(made.size(), 3u);
    auto no = [](TMapObject* o) { return static_cast<TMapPoint*>(o)->No; };
    EXPECT_NE(no(made[0]), "12");
    EXPECT_EQ(no(made[1]), "50");
    EXPECT_NE(no(made[2]), "50");
    EXPECT_NE(no(made[0]), no(made[2]));
    // Losing the number does not cost the row its other values.
    EXPECT_EQ(Doc.GetFieldValue(made[2], "NEV"), "c");

    // 7 belongs to the old polygon. 8 is still free, because the table of the points pasted above
    // has no GEOBJ_ID column, and the first line that brings it keeps it.
    const TMapObjArray lines = Paste("wkt_geom\tGEOBJ_ID\tNEV\tRENDSZER\n"
                                     "LINESTRING (0 0, 1 0)\t7\td\ts\n"
                                     "LINESTRING (0 1, 1 1)\t8\te\n"
                                     "LINESTRING (0 2, 1 2)\t8\tf\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Doc.GetFieldValue(lines[0], "GEOBJ_ID"), "");
    // RENDSZER is a system column, so the s from the table is not stored.
    EXPECT_EQ(Doc.GetFieldValue(lines[0], "RENDSZER"), "");
    EXPECT_EQ(Doc.GetFieldValue(lines[0], "NEV"), "d");
    EXPECT_EQ(Doc.GetFieldValue(lines[1], "GEOBJ_ID"), "8");
    EXPECT_EQ(Doc.GetFieldValue(lines[2], "GEOBJ_ID"), "");
}

TEST_F(WktTable, GivenLookupIsKeptAndSourcePointsLendTheirData) {
    TMapDoc source;
    // The source map has a numbered point at the first vertex and nothing at the second.
    TDocBuilder{source}.Point(0, 0)->No = "99";
    TPointLookup lookup(Doc);
    TWktParser p;
    p.ParseText("LINESTRING (0 0, 5 5)");
    const TMapObjArray made = PasteWktGeometries(Doc, p.Geoms, -1, 1, -1, -1, &lookup, &source);
    ASSERT_EQ(made.size(), 1u);
    // The lookup was built on an empty map. The paste must add its new points to it, so that the
    // caller can go on using it for further pastes.
    EXPECT_EQ(lookup.Count(), 2);
    TMapPoint* first = lookup.NearestPoint({0, 0}, 0.001);
    ASSERT_NE(first, nullptr);
    // The new point takes over the number of the source point at the same place, while the one at
    // (5 5) has no counterpart there.
    EXPECT_EQ(first->No, "99");
    EXPECT_NE(lookup.NearestPoint({5, 5}, 0.001)->No, "99");
}

} // namespace
