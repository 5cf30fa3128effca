/*
 * Checks reading WKT text into geometries and writing map objects as WKT. The reading tests run
 * text through Parse, which returns either a compact description of the geometries or the error
 * message, so tables of input and expected text can cover both outcomes. The writing tests build
 * objects in a fresh map document per test and compare ObjectToWkt with literal text, where an
 * empty string means that the object has no WKT. The last two tests join the halves: what was
 * written is parsed again and compared with the source object within a rounding tolerance.
 */
#include "exchange/uWkt.h"

#include "model/uMapDoc.h"
#include "model/uTerrainCache.h"
#include "model/uText.h"
#include "support/DocBuilder.h"
#include "surface/uContour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// "kind:x y[ z];x y|next ring" per geometry, geometries joined by " / ".
std::string Describe(const TWktGeomArray& geoms) {
    // Indexed directly by Kind, so the order must follow the numbering of the object kinds, and
    // Kind must lie in 0 to 6. The two "?" entries hold the places of kinds that these tests do
    // not expect from the parser.
    static const char* const kinds[] = {"pt", "line", "poly", "?", "?", "arc", "circle"};
    std::string s;
    for (const TWktGeom& g : geoms) {
        if (!s.empty()) s += " / ";
        s += kinds[g.Kind];
        s += ':';
        for (size_t r = 0; r < g.Rings.size(); ++r) {
            if (r) s += '|';
            for (size_t i = 0; i < g.Rings[r].size(); ++i) {
                const TWktVertex& v = g.Rings[r][i];
                if (i) s += ';';
                // Three decimals at most, without trailing zeros: 10.000 appears as 10, which
                // keeps the expected texts short.
                s += FormatFloatInv(v.X, 3) + ' ' + FormatFloatInv(v.Y, 3);
                // A height appears only when the vertex has one, so a measure that was mistaken
                // for a height would show up as a third number.
                if (v.HasZ) s += ' ' + FormatFloatInv(v.Z, 3);
            }
        }
    }
    return s;
}

// Puts "! " before an error message, so a failure cannot pass for a description. Geometries read
// before the error are not shown; the test that needs them uses a parser of its own.
std::string Parse(const std::string& text) {
    TWktParser p;
    try {
        p.ParseText(text);
    } catch (const EWkt& e) {
        return std::string("! ") + e.what();
    }
    return Describe(p.Geoms);
}

struct TCase {
    const char* Text;
    const char* Expected;
};

// Shows the normal form of parsed geometry. A repeated closing point is dropped and an unclosed
// polygon ring is accepted, so both give the same ring. A circle becomes its centre and one point
// on it: (105 200, 100 205, 95 200, 100 195, 105 200) gives centre (100, 200) and start (105,
// 200). An open string of five points gives two arcs which share the third point.
TEST(WktParser, ReadsEveryForm) {
    const TCase cases[] = {
        {"POINT (1 2)", "pt:1 2"},
        {"POINT (1 2 3)", "pt:1 2 3"},
        {"POINT M (1 2 3)", "pt:1 2"},
        {"POINT ZM (1 2 3 4)", "pt:1 2 3"},
        {"POINT (1 2 3 4)", "pt:1 2 3"},
        {"srid=23700;pointz(650000 250000 120)", "pt:650000 250000 120"},
        {"SRID = 23700 ; POINT (1 2)", "pt:1 2"},
        {"linestringm (0 0 9, 1e1 -2.5 9)", "line:0 0;10 -2.5"},
        {"POLYGONZM ((0 0 1 7, 1 0 1 7, 1 1 1 7, 0 0 1 7))", "poly:0 0 1;1 0 1;1 1 1"},
        {"POINT EMPTY", ""},
        {"POINT Z EMPTY", ""},
        {"GEOMETRYCOLLECTION EMPTY", ""},
        {"POLYGON ((0 0, 10 0, 10 10, 0 0))", "poly:0 0;10 0;10 10"},
        {"POLYGON ((0 0, 10 0, 10 10))", "poly:0 0;10 0;10 10"},
        {"POLYGON ((0 0,9 0,9 9,0 9,0 0),(1 1,1 2,2 2,1 1))", "poly:0 0;9 0;9 9;0 9|1 1;1 2;2 2"},
        {"CIRCULARSTRING (1 0, -1 0, 1 0)", "circle:0 0;1 0"},
        {"CIRCULARSTRING (0 0, 1 1, 2 0, 3 -1, 4 0)", "arc:0 0;1 1;2 0 / arc:2 0;3 -1;4 0"},
        {"CIRCULARSTRING (105 200, 100 205, 95 200, 100 195, 105 200)", "circle:100 200;105 200"},
        {"CURVEPOLYGON ((0 0, 1 0, 1 1))", "poly:0 0;1 0;1 1"},
        {"CURVEPOLYGON ((0 0, 4 0, 4 4, 0 0), (1 1, 2 1, 2 2))", "poly:0 0;4 0;4 4|1 1;2 1;2 2"},
        {"CURVEPOLYGON (CIRCULARSTRING (3 0, 0 3, -3 0, 0 -3, 3 0))", "circle:0 0;3 0"},
        {"MULTIPOINT (1 2, 3 4)", "pt:1 2 / pt:3 4"},
        {"MULTIPOINT ((1 2), (3 4))", "pt:1 2 / pt:3 4"},
        {"MULTIPOINT Z ((1 2 3), 4 5 6)", "pt:1 2 3 / pt:4 5 6"},
        {"MULTILINESTRING ((0 0, 1 1), (2 2, 3 3))", "line:0 0;1 1 / line:2 2;3 3"},
        {"MULTIPOLYGON (((0 0, 1 0, 1 1, 0 0)), ((5 5, 6 5, 6 6)))", "poly:0 0;1 0;1 1 / poly:5 5;6 5;6 6"},
        {"GEOMETRYCOLLECTION (POINT (1 2), GEOMETRYCOLLECTION (LINESTRING (0 0, 1 1)), POINT EMPTY)",
         "pt:1 2 / line:0 0;1 1"},
        {"GEOMETRYCOLLECTION Z (POINT (1 2 3))", "pt:1 2 3"},
        {"POINT (1 2) POINT (3 4)", "pt:1 2 / pt:3 4"},
        {"POINT (1 2);POINT (3 4);", "pt:1 2 / pt:3 4"},
        {"POINT(1 2)POINT(3 4)", "pt:1 2 / pt:3 4"},
        {"  \r\n\t", ""},
        {"TIN Z (((0 0 1, 1 0 1, 0 1 1, 0 0 1)))", ""},
        {"MULTILINESTRING Z ((0 0 5, 1 0 5))", "line:0 0 5;1 0 5"},
    };
    for (const TCase& c : cases) EXPECT_EQ(Parse(c.Text), c.Expected) << c.Text;
}

// Positions count from 1. In "POINT Z (1 2)" the closing parenthesis is character 13, where the
// third coordinate should have come. An unknown geometry type is reported at its first letter, but
// an unknown flag just after its last one. A shortage of vertices is reported after the closing
// parenthesis, since the count is known only there: in "LINESTRING (0 0)" that is 17, one past the
// end of the text.
TEST(WktParser, ErrorsNameTheirPosition) {
    const TCase cases[] = {
        {"POINT Z (1 2)", "! 3 koordináta várható (13. karakter)"},
        {"POINT ZM (1 2 3)", "! 4 koordináta várható (16. karakter)"},
        {"POINT (1)", "! 2 koordináta várható (9. karakter)"},
        {"POINT (1 2 3 4 5)", "! legfeljebb 4 koordináta lehet (17. karakter)"},
        {"POINT ABC (1 2)", "! ismeretlen jelző: ABC (10. karakter)"},
        {"POINT Z ELEM (1 2)", "! „(” vagy EMPTY várható (13. karakter)"},
        {"POINT Z ABC", "! „(” várható (9. karakter)"},
        {"  (1 2)", "! geometria típus várható (3. karakter)"},
        {"SRID=1;", "! geometria típus várható (8. karakter)"},
        {"SRID 1;POINT(1 2)", "! „=” várható (6. karakter)"},
        {"BOX (1 2)", "! ismeretlen geometria típus: BOX (1. karakter)"},
        {"POINT 1 2", "! „(” várható (7. karakter)"},
        {"POINT (1 2", "! „)” várható (11. karakter)"},
        {"POINT (1 x)", "! 2 koordináta várható (9. karakter)"},
        {"POINT (1 2 x)", "! „)” várható (12. karakter)"},
        {"POINT (1 2, 3 4)", "! a pontnak egy koordinátapárja van (17. karakter)"},
        {"POINT (1..5 2)", "! szám várható (8. karakter)"},
        {"POINT (1,234.5 2)", "! 2 koordináta várható (9. karakter)"},
        {"LINESTRING (0 0)", "! a vonalláncnak legalább 2 töréspontja kell (17. karakter)"},
        {"POLYGON ((0 0, 10 0, 0 0))", "! a poligon gyűrűjének legalább 3 töréspontja kell (26. karakter)"},
        {"CIRCULARSTRING (0 0, 1 1)",
         "! a körívsornak páratlan számú (legalább 3) pontja van (26. karakter)"},
        {"CURVEPOLYGON (CIRCULARSTRING (0 0, 1 1, 2 0))",
         "! a görbe poligonból csak a kör illeszthető be (45. karakter)"},
        {"CURVEPOLYGON ((0 0, 1 0, 1 1), CIRCULARSTRING (1 0, -1 0, 1 0))",
         "! a görbe poligonból csak a kör illeszthető be (63. karakter)"},
        {"CURVEPOLYGON (COMPOUNDCURVE ((0 0, 1 1)))",
         "! a görbe poligonban csak körív (CIRCULARSTRING) és egyenes gyűrű lehet (15. karakter)"},
    };
    for (const TCase& c : cases) EXPECT_EQ(Parse(c.Text), c.Expected) << c.Text;
}

// A top-level geometry is kept whole or not at all. MULTIPOINT fails at its second member, so its
// good first member (3 4) is dropped too, while the finished POINT before it stays.
TEST(WktParser, KeepsWhatWasReadBeforeTheFailingGeometry) {
    TWktParser p;
    // Set before parsing, because the parser stamps the row on the geometries it produces.
    p.Row = 4;
    EXPECT_THROW(p.ParseText("POINT (1 2) MULTIPOINT (3 4, 5) GEOMETRYCOLLECTION (POINT (6 7), POINT (8))"),
                 EWkt);
    EXPECT_EQ(Describe(p.Geoms), "pt:1 2");
    EXPECT_EQ(p.Geoms[0].Row, 4);
    // Emptied here so that the check for an empty list speaks about the second text alone.
    p.Geoms.clear();
    // The inner point (6 7) is complete when (8) fails, yet it must not reach Geoms: a collection
    // also counts as one unit.
    EXPECT_THROW(p.ParseText("GEOMETRYCOLLECTION (POINT (6 7), POINT (8))"), EWkt);
    EXPECT_TRUE(p.Geoms.empty());
}

TEST(WktParser, RefusesDeepNestingWithoutExhaustingTheStack) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "GEOMETRYCOLLECTION (";
    // rfind with start 0 is a prefix test. The character position that follows is left open, as it
    // depends on where the limit is noticed.
    EXPECT_EQ(Parse(deep).rfind("! legfeljebb 32 egymásba ágyazott geometriagyűjtemény lehet (", 0), 0u);
    std::string ok;
    // 31 collections with a point inside stay under the limit of 32, so the guard must not refuse
    // them.
    for (int i = 0; i < 31; ++i) ok += "GEOMETRYCOLLECTION (";
    ok += "POINT (1 2)" + std::string(31, ')');
    EXPECT_EQ(Parse(ok), "pt:1 2");
}

// ---- writer

struct WktWriter : ::testing::Test {
    TMapDoc Doc;
    // Declared after Doc because it is built from it; members are initialised in the order of
    // declaration.
    TDocBuilder B{Doc};

    TMapPoint* Pz(double x, double y, double z) {
        TMapPoint* p = B.Point(x, y);
        p->Z = z;
        p->HasZ = true;
        return p;
    }
    // A circle is stored as one centre point, referred to by id, and a radius. The document takes
    // ownership of the object, so the returned pointer is valid only while the object stays in
    // Doc.
    TArcEnt* Circle(TPt c, double r) {
        auto a = std::make_unique<TArcEnt>(okCircle);
        a->Pts = {B.Point(c.X, c.Y)->Id};
        a->Radius = r;
        return static_cast<TArcEnt*>(Doc.AddObject(std::move(a)));
    }
};

TEST_F(WktWriter, WritesEachObjectKind) {
    EXPECT_EQ(ObjectToWkt(Doc, B.Point(650000.12, 250000)), "POINT (650000.12 250000)");
    // Rounding to three decimals turns 1.23456 into 1.235 and -0.0001 into 0, with no "-0" left
    // behind.
    EXPECT_EQ(ObjectToWkt(Doc, Pz(1.23456, -0.0001, 99.5)), "POINT Z (1.235 0 99.5)");
    EXPECT_EQ(ObjectToWkt(Doc, B.Poly(okPolyline, {{{0, 0}, {1, 2}, {3, 4}}})), "LINESTRING (0 0, 1 2, 3 4)");
    // Rings are stored without a closing point, so the writer must repeat the first vertex at the
    // end of each ring.
    EXPECT_EQ(ObjectToWkt(Doc, B.Poly(okPolygon, {{{0, 0}, {0, 9}, {9, 9}}, {{1, 1}, {2, 1}, {2, 2}}})),
              "POLYGON ((0 0, 0 9, 9 9, 0 0), (1 1, 2 1, 2 2, 1 1))");
    // The circle is written as two half circles that start at the east point (100 + 5, 200) and
    // run through north, west and south back to the start.
    EXPECT_EQ(ObjectToWkt(Doc, Circle({100, 200}, 5)),
              "CURVEPOLYGON (CIRCULARSTRING (105 200, 100 205, 95 200, 100 195, 105 200))");
    auto text = std::make_unique<TTextEnt>();
    EXPECT_EQ(ObjectToWkt(Doc, Doc.AddObject(std::move(text))), "");
}

TEST_F(WktWriter, ArcPassesThroughItsMiddle) {
    // A half circle of radius 1 from (1, 0) to (-1, 0) over the north.
    auto a = std::make_unique<TArcEnt>(okArc);
    a->Pts = {B.Point(1, 0)->Id, B.Point(-1, 0)->Id};
    a->Bulge = 1;
    TArcEnt* arc = static_cast<TArcEnt*>(Doc.AddObject(std::move(a)));
    TPt c;
    double r, start, sweep;
    ASSERT_TRUE(Doc.ArcGeometry(arc, c, r, start, sweep));
    // Half of the signed sweep from the start angle gives the middle whichever way the arc turns.
    const double mid = start + sweep / 2;
    EXPECT_EQ(ObjectToWkt(Doc, arc), "CIRCULARSTRING (1 0, " + FormatFloatInv(c.X + r * std::cos(mid), 3) +
                                         " " + FormatFloatInv(c.Y + r * std::sin(mid), 3) + ", -1 0)");
    // The expected text above is built from ArcGeometry itself. This check ties the middle to the
    // circle independently: the centre is the origin, so the distance must be the radius, 1.
    EXPECT_NEAR(std::hypot(c.X + r * std::cos(mid), c.Y + r * std::sin(mid)), 1, 1e-9);
}

TEST_F(WktWriter, LeavesOutWhatLostItsPoints) {
    TPolyEnt* poly = B.Poly(okPolygon, {{{0, 0}, {0, 9}, {9, 9}}, {{1, 1}, {2, 1}, {2, 2}}});
    // The hole is left with two corners, too few for a ring, so it is dropped while the outer ring
    // is still written.
    Doc.RemoveObject(Doc.FindPointById(poly->Rings[1][0]));
    EXPECT_EQ(ObjectToWkt(Doc, poly), "POLYGON ((0 0, 0 9, 9 9, 0 0))");
    TPolyEnt* line = B.Poly(okPolyline, {{{0, 0}, {5, 5}}});
    // One remaining vertex makes no line, and the result is empty text instead of a LINESTRING
    // that the parser would refuse.
    Doc.RemoveObject(Doc.FindPointById(line->Rings[0][1]));
    EXPECT_EQ(ObjectToWkt(Doc, line), "");
    TArcEnt* circle = Circle({0, 0}, 1);
    // An id that belongs to no object: the centre cannot be found.
    circle->Pts = {999999};
    EXPECT_EQ(ObjectToWkt(Doc, circle), "");
    // At three decimals the radius 0.0004 rounds to 0, and the points of the circle would all
    // coincide.
    EXPECT_EQ(ObjectToWkt(Doc, Circle({0, 0}, 0.0004)), "");
}

TEST_F(WktWriter, TinWritesOnlyTrianglesWithHeights) {
    auto t = std::make_unique<TTinEnt>();
    // The fourth point has no height, so the second triangle of the list, b-d-c, cannot be
    // written.
    const int32_t a = Pz(0, 0, 1)->Id, b = Pz(1, 0, 2)->Id, c = Pz(0, 1, 3)->Id, d = B.Point(1, 1)->Id;
    t->Tris = {a, b, c, b, d, c};
    TMapObject* tin = Doc.AddObject(std::move(t));
    EXPECT_EQ(ObjectToWkt(Doc, tin), "TIN Z (((0 0 1, 1 0 2, 0 1 3, 0 0 1)))");
    // Point a belongs to the one triangle written so far. Without its height none is left, and the
    // writer gives empty text, not an empty TIN.
    Doc.FindPointById(a)->HasZ = false;
    EXPECT_EQ(ObjectToWkt(Doc, tin), "");
}

TEST_F(WktWriter, ContourLinesCarryTheirLevel) {
    auto c = std::make_unique<TContourEnt>();
    TContourEnt* contour = static_cast<TContourEnt*>(Doc.AddObject(std::move(c)));
    // Nothing has been traced yet, so there are no lines to write.
    EXPECT_EQ(ObjectToWkt(Doc, contour), "");
    contour->Geom = std::make_unique<TContourGeom>();
    contour->Geom->Lines.push_back({101.5, true, false, {{0, 0}, {1, 0}}});
    // The third value marks a closed line: its start is repeated in the output, which gives four
    // vertices from three.
    contour->Geom->Lines.push_back({102, false, true, {{0, 0}, {1, 0}, {1, 1}}});
    // Stamped as current, so that the writer takes these lines as traced.
    contour->Geom->GeomStamp = ContourGeometryStamp(Doc, *contour, nullptr);
    // The style stamp is computed from the geometry stamp, so GeomStamp must be set first.
    contour->Geom->StyleStamp = ContourStyleStamp(*contour, contour->Geom->GeomStamp);
    EXPECT_EQ(ObjectToWkt(Doc, contour),
              "MULTILINESTRING Z ((0 0 101.5, 1 0 101.5), (0 0 102, 1 0 102, 1 1 102, 0 0 102))");
}

TEST_F(WktWriter, WrittenObjectsReadBackWithinHalfAMillimetre) {
    // The coordinates carry more than three decimals, so writing really rounds them. Rounding to
    // 0.001 moves a value by at most 0.0005; the extra 1e-9 in the checks allows for floating
    // point error.
    TMapObject* objs[] = {
        Pz(650000.12345, 250000.98765, 123.4567),
        B.Poly(okPolygon,
               {{{650000.0004, 250000.0006}, {650010.4444, 250000.1}, {650005.5555, 250010.9999}}}),
        B.Poly(okPolyline, {{{-12.3456, 7.0005}, {3.14159, 2.71828}}}),
        Circle({650100.1234, 250100.5678}, 12.3456),
    };
    for (TMapObject* o : objs) {
        const std::string wkt = ObjectToWkt(Doc, o);
        TWktParser p;
        p.ParseText(wkt);
        ASSERT_EQ(p.Geoms.size(), 1u) << wkt;
        TWktGeom& g = p.Geoms[0];
        EXPECT_EQ(g.Kind, o->GetKind()) << wkt;
        TPtArray want;
        if (auto* pt = dynamic_cast<TMapPoint*>(o)) {
            want = {{pt->X, pt->Y}};
            EXPECT_NEAR(g.Rings[0][0].Z, pt->Z, 0.0005);
        } else if (auto* poly = dynamic_cast<TPolyEnt*>(o)) {
            // The writer adds the closing vertex and the parser drops it again, so the ring has
            // the same length as the stored one.
            want = Doc.RingCoords(poly, 0);
        } else {
            auto* arc = static_cast<TArcEnt*>(o);
            const TMapPoint* c = Doc.FindPointById(arc->Pts[0]);
            want = {{c->X, c->Y}};
            // The second vertex is the east point of the circle, so its X distance from the centre
            // is the radius. This must be read before the ring is cut down to the centre, which
            // lets the common comparison below serve circles too.
            EXPECT_NEAR(g.Rings[0][1].X - g.Rings[0][0].X, arc->Radius, 0.0005 + 1e-9);
            g.Rings[0].resize(1);
        }
        ASSERT_EQ(g.Rings[0].size(), want.size()) << wkt;
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_LE(std::fabs(g.Rings[0][i].X - want[i].X), 0.0005 + 1e-9) << wkt;
            EXPECT_LE(std::fabs(g.Rings[0][i].Y - want[i].Y), 0.0005 + 1e-9) << wkt;
        }
    }
}

TEST_F(WktWriter, FarCirclesReadBackOrHaveNoWkt) {
    // Far from the origin the coordinates hold no millimetres: the circle still reads back as the
    // same circle, or it has no WKT at all.
    const struct {
        TPt Centre;
        double Radius;
        bool Written;
    } cases[] = {{{1e13, 1e13}, 2.345, true}, {{1e15, 1e15}, 2.345, true}, {{-9.99e14, 3e15}, 0.7, true},
                 {{4e15, 1}, 123.456, true},  {{1e300, 1e300}, 2, false},  {{1e15, 1e15}, 0.0001, false}};
    for (const auto& c : cases) {
        const std::string wkt = ObjectToWkt(Doc, Circle(c.Centre, c.Radius));
        EXPECT_EQ(!wkt.empty(), c.Written) << wkt;
        // Whether empty text was right has just been checked, and there is nothing to parse.
        if (wkt.empty()) continue;
        TWktParser p;
        ASSERT_NO_THROW(p.ParseText(wkt)) << wkt;
        ASSERT_EQ(p.Geoms.size(), 1u);
        EXPECT_EQ(p.Geoms[0].Kind, okCircle) << wkt;
        // The tolerance grows with the size of the coordinates, as the spacing of doubles does.
        // For the centre (1e13, 1e13) it is 8 * 2e13 * 2.3e-16, about 0.037; near the origin the
        // floor of 0.001 would apply.
        const double slack = std::max(0.001, 8 * std::fabs(c.Centre.X + c.Centre.Y) * 2.3e-16);
        EXPECT_NEAR(p.Geoms[0].Rings[0][0].X, c.Centre.X, slack) << wkt;
        EXPECT_NEAR(p.Geoms[0].Rings[0][0].Y, c.Centre.Y, slack) << wkt;
    }
}

} // namespace
