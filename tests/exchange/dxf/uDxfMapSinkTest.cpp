/*
 * Builds small DXF drawings as text, imports them into a fresh map document and checks the
 * objects, template, counters and summary that come out. Most tests use one helper that reads,
 * scans, sets options and imports in that order; tests that change layer or kind flags, or read a
 * fixture, run these steps themselves. The scan must precede the option changes, because it
 * suggests option values of its own. One test drives the point sink directly against a brute-force
 * lookup, and the last two compare the import with GDAL's GeoJSON of the same fixtures.
 */
#include "exchange/dxf/uDxfMapSink.h"

#include "exchange/dxf/DxfTestSupport.h"
#include "model/uErrors.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uTemplateSymbology.h"
#include "model/uText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {
// Six decimals keep the small offsets the merge tests depend on, such as 10.0003; anything finer
// is rounded away before the reader sees it.
std::string Num(double v) {
    return FormatFixedInv(v, 6);
}
// extra must hold whole code/value pairs, each ended by a newline. It replaces the default layer
// pair, so a caller that passes a colour or line weight has to name the layer again.
std::string Line(double x1, double y1, double x2, double y2, const std::string& extra = "8\nA\n") {
    return "0\nLINE\n" + extra + "10\n" + Num(x1) + "\n20\n" + Num(y1) + "\n11\n" + Num(x2) + "\n21\n" +
           Num(y2) + "\n";
}
std::string PointEnt(double x, double y, const std::string& layer = "A") {
    return "0\nPOINT\n8\n" + layer + "\n10\n" + Num(x) + "\n20\n" + Num(y) + "\n";
}
// Vertices as (x, y, bulge).
std::string LwPoly(const std::vector<std::array<double, 3>>& v, bool closed, const std::string& layer = "A") {
    // Group 70 carries the closed flag. Group 42 is written for every vertex, even when 0, and
    // bends the segment that starts at that vertex, not the one that ends there.
    std::string s = "0\nLWPOLYLINE\n8\n" + layer + "\n70\n" + (closed ? "1" : "0") + "\n";
    for (const auto& p : v) s += "10\n" + Num(p[0]) + "\n20\n" + Num(p[1]) + "\n42\n" + Num(p[2]) + "\n";
    return s;
}

// Keeps the import state, the map and the result together so that a test can look into all three.
// The objects belong to Doc, so the pointers handed out by All end with this struct.
struct TImported {
    TDxfImport Imp;
    TMapDoc Doc;
    TDxfImportResult Res;
    explicit TImported(const std::string& text, const std::function<void(TDxfImportOptions&)>& setup = {}) {
        ReadDxfFile(Imp.Dxf, text);
        Imp.ScanDrawing();
        // These two replace what the scan suggested, so coordinates stay as written and the scale
        // is known whatever the drawing contains. setup runs after them and has the last word.
        Imp.Options.UnitFactor = 1;
        Imp.Options.Scale = 1000;
        if (setup) setup(Imp.Options);
        ImportDxf(Imp, Res, Doc);
    }
    // T has to fit the kind, since the cast is unchecked: okPoint goes with TMapPoint, okPolyline
    // and okPolygon with TPolyEnt. The result keeps document order, which the tests rely on when
    // they index into it.
    template <class T> std::vector<T*> All(int32_t kind) const {
        std::vector<T*> r;
        for (const auto& o : Doc.Objects)
            if (o->GetKind() == kind) r.push_back(static_cast<T*>(o.get()));
        return r;
    }
    // Reads n from a summary entry of the form "  msg: n". The offset msg.size() + 4 covers two
    // leading spaces, the colon and the space after it; std::stoi stops at the first character
    // that is no digit. A missing entry gives 0. Warnings have the same form, so the block test
    // reads them this way too.
    int32_t Skipped(const std::string& msg) const {
        return Res.Summary.find("  " + msg + ": ") == std::string::npos
                   ? 0
                   : std::stoi(Res.Summary.substr(Res.Summary.find("  " + msg + ": ") + msg.size() + 4));
    }
};
} // namespace

TEST(DxfMapSink, DegenerateItemsAreCountedAndKeepTheirPoints) {
    // The two short lines are 0.0005 and 0.0001 long, so their ends merge and no polyline remains.
    // The first arc spans a millionth of a degree and counts as degenerate, while the arc from 0
    // to 360 has coinciding ends as well but must become a circle.
    TImported t(DxfDrawing(
        {}, {Line(10, 10, 10.0005, 10), Line(20, 20, 20, 20.0001),
             "0\nARC\n8\nA\n10\n0\n20\n0\n40\n5\n50\n0\n51\n0.000001\n",
             "0\nARC\n8\nA\n10\n50\n20\n0\n40\n2\n50\n0\n51\n360\n", "0\nCIRCLE\n8\nA\n10\n0\n20\n0\n40\n0\n",
             "0\nTEXT\n8\nA\n10\n0\n20\n0\n40\n1\n1\n  \n", Line(0, 0, 1, 1, "8\nNINCS\n")}));
    EXPECT_EQ(t.Skipped("nulla hosszú vonal"), 2);
    EXPECT_EQ(t.Skipped("elfajuló ív"), 1);
    EXPECT_EQ(t.Skipped("nulla sugarú kör"), 1);
    EXPECT_EQ(t.Skipped("üres felirat"), 1);
    // 2 lines + 1 arc + 1 circle + 1 blank text; the text holds only spaces, which counts as
    // empty.
    EXPECT_EQ(t.Res.Skipped, 5);
    EXPECT_EQ(t.Res.Circles, 1); // the full arc
    EXPECT_EQ(t.Res.Polylines, 1);
    // each zero-length line and the degenerate arc leave one merged point; the circle its centre;
    // the good line two
    EXPECT_EQ(t.All<TMapPoint>(okPoint).size(), 6u);
}

TEST(DxfMapSink, SkippedLayersAndSwitchedOffKinds) {
    const std::string text = DxfDrawing(
        {}, {Line(0, 0, 1, 1, "8\nNINCS\n"), Line(0, 0, 1, 1), PointEnt(5, 5), "0\nSPLINE\n8\nA\n"});
    TDxfImport imp;
    ReadDxfFile(imp.Dxf, text);
    imp.ScanDrawing();
    // The flags belong to the infos gathered by ScanDrawing, so they are set after the scan and
    // before the import. This is why the test does not use TImported, whose setup sees only the
    // options.
    imp.LayerInfoFor("NINCS")->Import = false;
    imp.KindInfoFor("POINT")->Import = false;
    TMapDoc doc;
    TDxfImportResult res;
    ImportDxf(imp, res, doc);
    EXPECT_NE(res.Summary.find("  kihagyott réteg: 1"), std::string::npos) << res.Summary;
    EXPECT_NE(res.Summary.find("  POINT (kikapcsolva): 1"), std::string::npos);
    EXPECT_NE(res.Summary.find("  SPLINE (nem támogatott elem): 1"), std::string::npos);
    // Position 0 means that the summary opens with the list of skipped items, with no unit line or
    // warning ahead of it.
    EXPECT_EQ(res.Summary.find("Kihagyva:"), 0u);
    // The vertices of the remaining line do create map points, but these are not counted in
    // Points, which is for POINT entities.
    EXPECT_EQ(res.Points, 0);
    EXPECT_EQ(res.Polylines, 1);
    // Only A is counted: the switched-off layer is left out, and so is the layer that holds the
    // vertex points.
    EXPECT_EQ(res.Layers, 1);
}

TEST(DxfMapSink, VerticesMergeWithinToleranceAndPreferRealPoints) {
    // a vertex point lies nearer than the POINT entity; the POINT still wins with the vertex layer
    const std::string text = DxfDrawing(
        {}, {Line(0, 0, 10, 0), PointEnt(10.0008, 0), Line(10.0003, 0, 20, 5), Line(20.0004, 5, 30, 0)});
    for (bool vertexLayer : {true, false}) {
        SCOPED_TRACE(vertexLayer);
        TImported t(text, [&](TDxfImportOptions& o) {
            o.VertexLayer = vertexLayer;
            o.MergeTol = 0.001;
        });
        const auto lines = t.All<TPolyEnt>(okPolyline);
        ASSERT_EQ(lines.size(), 3u);
        const TMapPoint* real = nullptr;
        // The point is found by its own coordinate, which also proves that merging leaves the
        // POINT where it was drawn and does not move it to the vertex.
        for (TMapPoint* p : t.All<TMapPoint>(okPoint))
            if (std::fabs(p->X - 10.0008) < 1e-9) real = p;
        ASSERT_NE(real, nullptr);
        // pass 1 made the POINT, so both lines at x = 10 snap to it either way
        EXPECT_EQ(lines[0]->Rings[0][1], real->Id);
        EXPECT_EQ(lines[1]->Rings[0][0], real->Id);
        EXPECT_EQ(lines[1]->Rings[0][1], lines[2]->Rings[0][0]);
        // Six line ends give three vertex points, at x = 0, 20 and 30: two ends use the POINT and
        // two share the point at 20.
        EXPECT_EQ(t.Res.VertexPoints, 3);
        EXPECT_EQ(t.Res.Points, 1);
        const TMapPoint* v = t.Doc.FindPointById(lines[0]->Rings[0][0]);
        // The only drawing layer is number 1 and the vertex layer follows it as 2. With the option
        // off, a vertex point goes to the layer of its line.
        EXPECT_EQ(v->Layer, vertexLayer ? 2 : 1);
    }
    // with the vertex layer on, a real point beats a nearer vertex point; off, the nearer wins
    const std::string near =
        DxfDrawing({}, {Line(0, 0, 9.9995, 0), PointEnt(10.0009, 0), Line(10.0001, 0, 20, 0)});
    for (bool vertexLayer : {true, false}) {
        TImported t(near, [&](TDxfImportOptions& o) { o.VertexLayer = vertexLayer; });
        const auto lines = t.All<TPolyEnt>(okPolyline);
        ASSERT_EQ(lines.size(), 2u);
        const TMapPoint* p = t.Doc.FindPointById(lines[1]->Rings[0][0]);
        EXPECT_DOUBLE_EQ(p->X, vertexLayer ? 10.0009 : 9.9995) << vertexLayer;
    }
}

namespace {
// The lookup as the rule states it: the nine cells of GridCell around p's cell, column by column,
// each cell's points in the order they came; a point off the vertex layer beats one on it, then
// the nearer wins, and at equal distance the first found stays.
TMapPoint* NineCellLookup(const std::vector<TMapPoint*>& made, const TMapSink& sink, TPt p) {
    // floor, not a plain cast, so that cells stay equally wide below zero, where a cast would
    // round towards zero and make the cell around the origin double.
    const auto cell = [&](double v) { return static_cast<int64_t>(std::floor(v / sink.GridCell)); };
    // Distances are compared squared, so the limit is squared too. The added 1e-9 lets a point at
    // exactly the tolerance pass despite rounding, and with tolerance 0 still accepts equal
    // positions.
    const double lim = (sink.MergeTol + 1e-9) * (sink.MergeTol + 1e-9);
    TMapPoint* best = nullptr;
    double bestDist = 0;
    bool bestOnVertexLayer = false;
    for (int64_t di = -1; di <= 1; ++di)
        for (int64_t dj = -1; dj <= 1; ++dj)
            for (TMapPoint* q : made) {
                if (cell(q->X) != cell(p.X) + di || cell(q->Y) != cell(p.Y) + dj) continue;
                const double dx = q->X - p.X, dy = q->Y - p.Y, d = dx * dx + dy * dy;
                if (d > lim) continue;
                // A negative VertexLayer means there is none. Every point then counts as real and
                // distance alone decides.
                const bool onVertex = sink.VertexLayer >= 0 && q->Layer == sink.VertexLayer;
                // Three ways to win: nothing found yet, a real point against a vertex point at any
                // accepted distance, or the same sort and strictly nearer. A vertex point never
                // replaces a real one, and the strict comparison keeps the earlier of two equally
                // near points.
                if (!best || (bestOnVertexLayer && !onVertex) ||
                    (onVertex == bestOnVertexLayer && d < bestDist)) {
                    best = q;
                    bestDist = d;
                    bestOnVertexLayer = onVertex;
                }
            }
    return best;
}
} // namespace

// The grid answers as the nine-cell rule on random positions: crowded ones within a few
// tolerances, on a binary lattice (exact ties at equal distances) and off it, with real points
// between the vertices, with and without a vertex layer.
TEST(DxfMapSink, PointLookupAgreesWithTheNineCellRule) {
    // With tolerance 0.001 and a lattice step of 2^-11, about 0.00049, neighbours one and two
    // steps away still qualify, which gives many exact ties. With tolerance 0 only repeated
    // lattice positions may merge.
    struct TCase {
        double Tol, Lattice; // Lattice 0: anywhere
        int32_t VertexLayer;
    };
    const TCase cases[] = {
        {0.001, std::ldexp(1.0, -11), 9}, {0.001, std::ldexp(1.0, -11), -1}, {0.001, 0, 9},
        {0.0, std::ldexp(1.0, -14), 9},   {0.05, std::ldexp(1.0, -6), 9},    {0.05, 0, -1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Tol << " " << c.Lattice << " " << c.VertexLayer);
        TDxfImport imp;
        TMapDoc doc;
        TMapSink sink(&imp, &doc);
        sink.MergeTol = c.Tol;
        // The cell must be at least as wide as the tolerance, or a match could lie beyond the
        // neighbouring cells. The lower bound 0.0001 keeps the division by GridCell valid when the
        // tolerance is 0.
        sink.GridCell = std::max(c.Tol, 0.0001);
        sink.VertexLayer = c.VertexLayer;
        // Layer A maps to number 1, which differs from the vertex layer 9 of the cases, so the
        // POINT entities below count as real points.
        sink.LayerMap["A"] = 1;
        sink.ResetPointGrid(0);
        TDxfInh inh;
        inh.Layer = "A";
        // A fixed seed repeats the same positions on every run with the same library, so the index
        // printed by a failing assertion can be looked at again.
        std::mt19937 rng(7);
        // about thirty tolerances (or lattice steps) wide, so that most positions meet others
        const double span = 30 * std::max(c.Tol, c.Lattice > 0 ? c.Lattice : 0.0001);
        std::uniform_real_distribution<double> u(0, span);
        const auto pos = [&] {
            // The offsets make the coordinates large, so the lookup is tried with the coarser
            // rounding doubles have at that size.
            TPt p{650000 + u(rng), 240000 + u(rng)};
            if (c.Lattice > 0) {
                // The step is a power of two, so multiples of it added to 650000 or 240000 are
                // exact in a double. Two neighbours on opposite sides are then at precisely equal
                // distance, and the tie rule is really tested.
                p.X = 650000 + std::floor((p.X - 650000) / c.Lattice) * c.Lattice;
                p.Y = 240000 + std::floor((p.Y - 240000) / c.Lattice) * c.Lattice;
            }
            return p;
        };
        std::vector<TMapPoint*> made;
        int32_t merged = 0;
        for (int i = 0; i < 1500; ++i) {
            const TPt p = pos();
            // Every seventh position, 215 in all, becomes a POINT entity. It is recorded without a
            // lookup, since it makes a new point even on top of an existing one.
            if (i % 7 == 0) {
                sink.Pass = 1; // a POINT entity: always its own point
                TDxfPrim prim;
                prim.Kind = pkPoint;
                prim.Pts = {p};
                sink.Prim(prim, inh, "POINT");
                made.push_back(static_cast<TMapPoint*>(doc.Objects.back().get()));
                continue;
            }
            // The expected answer is taken before the sink is called, because the call may add a
            // point that would then match itself.
            TMapPoint* expected = NineCellLookup(made, sink, p);
            TMapPoint* got = sink.FindOrCreatePoint(p, 0, 1);
            if (expected) {
                ASSERT_EQ(got, expected) << i;
                ++merged;
            } else {
                // Without a match the sink must return a new point; one already in the list would
                // mean it merged beyond the tolerance. The new point is appended at once to keep
                // creation order.
                ASSERT_EQ(std::find(made.begin(), made.end(), got), made.end()) << i;
                made.push_back(got);
            }
        }
        // Each draw either merges or adds to made, so the two numbers sum to 1500. Both bounds
        // together ensure that neither branch is tested only by chance; as 215 points come from
        // POINT entities, at least 86 must come from failed lookups.
        EXPECT_GT(merged, 300);
        EXPECT_GT(made.size(), 300u);
    }
}

TEST(DxfMapSink, PolylinesPolygonsAndBulgeArcs) {
    const std::vector<std::array<double, 3>> square = {
        {{0, 0, 0}}, {{10, 0, 0}}, {{10, 10, 0}}, {{0, 10, 0}}};
    {
        TImported t(DxfDrawing({}, {LwPoly(square, true)}));
        ASSERT_EQ(t.All<TPolyEnt>(okPolygon).size(), 1u);
        // A polygon ring does not repeat its first point: four corners, four ids. As a polyline,
        // the same square needs a fifth id equal to the first to look closed.
        EXPECT_EQ(t.All<TPolyEnt>(okPolygon)[0]->Rings[0].size(), 4u);
    }
    {
        TImported t(DxfDrawing({}, {LwPoly(square, true)}),
                    [](TDxfImportOptions& o) { o.ClosedAsPolygon = false; });
        const auto lines = t.All<TPolyEnt>(okPolyline);
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_EQ(lines[0]->Rings[0].size(), 5u);
        EXPECT_EQ(lines[0]->Rings[0].front(), lines[0]->Rings[0].back());
    }
    {
        // open, but its end merges with its start: closed with four ids; A-B-A stays open
        TImported t(DxfDrawing({}, {LwPoly({{{0, 0, 0}}, {{10, 0, 0}}, {{10, 10, 0}}, {{0, 0, 0}}}, false),
                                    LwPoly({{{50, 0, 0}}, {{60, 0, 0}}, {{50, 0, 0}}}, false)}));
        // Three distinct corners are enough for a polygon. The second polyline also returns to its
        // start but has only two distinct points and no area, so it keeps its three ids as a line.
        EXPECT_EQ(t.Res.Polygons, 1);
        ASSERT_EQ(t.All<TPolyEnt>(okPolyline).size(), 1u);
        EXPECT_EQ(t.All<TPolyEnt>(okPolyline)[0]->Rings[0].size(), 3u);
    }
    {
        // a curved middle segment: polyline, arc, polyline sharing their vertex points
        TImported t(DxfDrawing({}, {LwPoly({{{0, 0, 0}}, {{10, 0, 1}}, {{20, 0, 0}}, {{30, 0, 0}}}, false),
                                    LwPoly({{{0, 50, 0}}, {{10, 50, 0.5}}, {{20, 50, 0}}}, false)}),
                    [](TDxfImportOptions& o) { o.BulgeArcs = true; });
        const auto lines = t.All<TPolyEnt>(okPolyline);
        const auto arcs = t.All<TArcEnt>(okArc);
        // The first drawing gives a line on each side of its arc, the second only one before it,
        // as its arc is the last segment; no empty polyline may follow. That makes lines[2] belong
        // to the second drawing.
        ASSERT_EQ(lines.size(), 3u);
        ASSERT_EQ(arcs.size(), 2u);
        EXPECT_EQ(lines[0]->Rings[0].back(), arcs[0]->Pts[0]);
        EXPECT_EQ(arcs[0]->Pts[1], lines[1]->Rings[0].front());
        // A bulge is the tangent of a quarter of the arc's angle: tan(180° / 4) = 1.
        EXPECT_NEAR(arcs[0]->Bulge, 1.0, 1e-9); // a half circle, counter-clockwise
        EXPECT_EQ(lines[2]->Rings[0].back(), arcs[1]->Pts[0]);
        // 4 + 3 vertices: arcs and lines share the points where they meet, and the arcs add none
        // of their own.
        EXPECT_EQ(t.Res.VertexPoints, 7);
    }
    {
        // without the option the curve is densified into the one polyline
        TImported t(DxfDrawing({}, {LwPoly({{{0, 0, 0}}, {{10, 0, 1}}, {{20, 0, 0}}}, false)}));
        ASSERT_EQ(t.All<TPolyEnt>(okPolyline).size(), 1u);
        EXPECT_GT(t.All<TPolyEnt>(okPolyline)[0]->Rings[0].size(), 10u);
        EXPECT_EQ(t.Res.Arcs, 0);
    }
}

TEST(DxfMapSink, TextsStylesAndEntityFields) {
    // Layer A has colour 1 and a continuous line, B has colour 1 and DASHED. The entities below
    // are chosen to agree with or differ from these, because only differences become attributes.
    const std::string tables =
        "0\nTABLE\n2\nSTYLE\n0\nSTYLE\n2\nStandard\n3\ntxt\n0\nENDTAB\n"
        "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nA\n62\n1\n6\nContinuous\n0\nLAYER\n2\nB\n62\n1\n"
        "6\nDASHED\n0\nENDTAB\n";
    const std::string text =
        DxfDrawing({},
                   {"0\nTEXT\n8\nA\n10\n0\n20\n0\n40\n2.5\n50\n-90\n1\nEgy\n",
                    "0\nTEXT\n8\nB\n10\n0\n20\n0\n40\n2.5\n1\nKét\n",
                    "0\nTEXT\n8\nB\n10\n0\n20\n0\n40\n1\n7\nKicsi\n1\nHár\n",
                    Line(0, 0, 1, 0, "8\nA\n62\n1\n"), Line(0, 0, 2, 0, "8\nA\n62\n3\n370\n35\n"),
                    Line(0, 0, 3, 0, "8\nA\n62\n3\n"), Line(0, 0, 4, 0, "8\nB\n62\n5\n6\nCONTINUOUS\n")},
                   tables);
    TImported t(text);
    const auto texts = t.All<TTextEnt>(okText);
    ASSERT_EQ(texts.size(), 3u);
    // The drawing says -90; angles are brought into the range from 0 up to 360.
    EXPECT_DOUBLE_EQ(texts[0]->Angle, 270);
    // A style is made for each pair of text style and height, so two texts of the same height
    // share one even across layers. The texts without group 7 fall back to Standard.
    EXPECT_EQ(texts[0]->Style, "Standard 2.5");
    EXPECT_EQ(texts[1]->Style, "Standard 2.5");
    EXPECT_EQ(texts[2]->Style, "Kicsi 1");
    EXPECT_EQ(t.Res.TextStyles, 2);
    // layer B: one text of each style, the first met wins
    EXPECT_EQ(t.Doc.Template->LayerByNo(1)->textStyle, "Standard 2.5");
    EXPECT_EQ(t.Doc.Template->LayerByNo(2)->textStyle, "Standard 2.5");

    const auto lines = t.All<TPolyEnt>(okPolyline);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]->Attrs.Count(), 0); // colour of its layer
    EXPECT_EQ(lines[1]->GetAttrValue("SZIN"), "#00FF00");
    // Group 370 gives the line weight in hundredths of a millimetre, so 35 becomes 0.35.
    EXPECT_EQ(lines[1]->GetAttrValue("VASTAGSAG"), "0.35");
    EXPECT_EQ(lines[3]->GetAttrValue("VONALTIPUS"), "folytonos");

    const TTableDef* dxf = t.Doc.Template->TableByName("DXF");
    ASSERT_NE(dxf, nullptr);
    EXPECT_EQ(dxf->name, "DXF elemtulajdonságok");
    EXPECT_EQ(dxf->Fields.size(), 3u);
    // one rule per distinct value and layer
    const TLayerDef* a = t.Doc.Template->LayerByNo(1);
    EXPECT_EQ(a->table, "DXF");
    std::vector<std::string> rules;
    for (const auto& r : a->Rules)
        rules.push_back(r->field + "=" + r->value + "|" + r->color + "|" + FormatFixedInv(r->lineWidth, 6));
    EXPECT_EQ(rules,
              (std::vector<std::string>{"SZIN=#00FF00|#00FF00|-1.000000", "VASTAGSAG=0.35||0.350000"}));
    // One rule for the colour and one for the line type of the only line on B that differs from
    // its layer.
    EXPECT_EQ(t.Doc.Template->LayerByNo(2)->Rules.size(), 2u);
    EXPECT_TRUE(t.Doc.AutoFill);

    // nothing differing from its layer: no table
    TImported plain(DxfDrawing({}, {Line(0, 0, 1, 0)}));
    EXPECT_EQ(plain.Doc.Template->TableByName("DXF"), nullptr);
    EXPECT_TRUE(plain.Doc.Template->LayerByNo(1)->table.empty());
}

TEST(DxfImportMap, TemplateLayersAndLineTypes) {
    // ELSO has colour -3: the sign marks a layer that is off, the number is its colour. It names
    // its line type as SZAGG although the table says Szagg, so the match must ignore case. The
    // third layer has no entities, and its first letter is a single raw byte that must be decoded
    // to Ü.
    const std::string tables =
        "0\nTABLE\n2\nLTYPE\n0\nLTYPE\n2\nSzagg\n3\n__ "
        "_\n73\n2\n49\n0.5\n74\n0\n49\n-0.25\n74\n0\n0\nENDTAB\n"
        "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nELSO\n62\n-3\n6\nSZAGG\n370\n50\n0\nLAYER\n2\nMASODIK\n62\n5\n"
        "0\nLAYER\n2\n\xDC"
        "res\n62\n2\n0\nENDTAB\n";
    const std::string text =
        DxfDrawing({}, {Line(0, 0, 1, 1, "8\nELSO\n"), Line(0, 0, 1, 2, "8\nMASODIK\n")}, tables);
    struct TCase {
        bool EmptyLayers, Hide;
        double Scale;
        std::vector<std::string> Layers;
    };
    for (const TCase& c :
         std::vector<TCase>{{true, true, 1000, {"1 ELSO", "2 MASODIK", "3 Üres", "4 Töréspontok"}},
                            {false, false, 500, {"1 ELSO", "2 MASODIK", "3 Töréspontok"}}}) {
        TImported t(text, [&](TDxfImportOptions& o) {
            o.EmptyLayers = c.EmptyLayers;
            o.HideOffLayers = c.Hide;
            o.Scale = c.Scale;
        });
        const TTemplate& tpl = *t.Doc.Template;
        EXPECT_EQ(tpl.name, "DXF import");
        EXPECT_DOUBLE_EQ(tpl.mapScale, c.Scale);
        ASSERT_NE(tpl.TextStyleById("Alap"), nullptr);
        ASSERT_NE(tpl.LineTypeByName("folytonos"), nullptr);
        std::vector<std::string> layers;
        for (const auto& l : tpl.Layers) layers.push_back(std::to_string(l->no) + " " + l->name);
        EXPECT_EQ(layers, c.Layers);
        // The vertex layer comes last in the template and is not counted, hence the minus one. Its
        // number equals the size of the list, which the vertexLayer check below uses.
        EXPECT_EQ(t.Res.Layers, static_cast<int32_t>(c.Layers.size()) - 1);
        const TLayerDef* first = tpl.LayerByNo(1);
        EXPECT_EQ(first->geometry, lgAny);
        EXPECT_EQ(first->visible, !c.Hide);
        EXPECT_EQ(first->color, AciToRgb(3));
        EXPECT_EQ(first->lineType, "Szagg");
        EXPECT_DOUBLE_EQ(first->lineWidth, 0.5);
        EXPECT_EQ(first->vertexLayer, static_cast<int32_t>(c.Layers.size()));
        EXPECT_EQ(tpl.Layers.back()->geometry, lgPoint);
        const TLineType* lt = tpl.LineTypeByName("Szagg");
        ASSERT_NE(lt, nullptr);
        ASSERT_EQ(lt->Elems.size(), 2u);
        // Pattern lengths are converted from ground to paper: at 1:1000 a dash of 0.5 stays 0.5,
        // at 1:500 it doubles to 1.0 and the gap of 0.25 to 0.5. The gap is negative in the
        // drawing and stored as a positive length of kind ltGap.
        const double k = 1000 / c.Scale;
        EXPECT_EQ(lt->Elems[0].kind, ltDash);
        EXPECT_DOUBLE_EQ(lt->Elems[0].l, 0.5 * k);
        EXPECT_EQ(lt->Elems[1].kind, ltGap);
        EXPECT_DOUBLE_EQ(lt->Elems[1].l, 0.25 * k);
        EXPECT_EQ(t.Res.LineTypes, 1);
        EXPECT_TRUE(t.Doc.Modified);
    }
}

TEST(DxfImportMap, UnitSummaryAndOptionRepair) {
    struct TCase {
        double Unit;
        std::string Line;
    };
    for (const TCase& c : std::vector<TCase>{
             {0.001,
              "A rajz mértékegysége: milliméter (1 egység = 0.001 m); a koordináták méterbe átszámítva."},
             {0.002, "A rajz mértékegysége: egyéni (1 egység = 0.002 m); a koordináták méterbe átszámítva."},
             {1.0, ""}}) {
        TImported t(DxfDrawing({}, {Line(1000, 2000, 3000, 4000)}), [&](TDxfImportOptions& o) {
            o.UnitFactor = c.Unit;
            // A scale of 0 is unusable, and the import is expected to replace it with 1000 in the
            // options themselves.
            o.Scale = 0;
        });
        // The whole summary is compared, so this also shows that nothing was skipped. With factor
        // 1 no conversion takes place and the text stays empty.
        EXPECT_EQ(t.Res.Summary, c.Line);
        EXPECT_DOUBLE_EQ(t.Imp.Options.Scale, 1000);
        const auto pts = t.All<TMapPoint>(okPoint);
        ASSERT_EQ(pts.size(), 2u);
        EXPECT_NEAR(pts[1]->X, 3000 * c.Unit, 1e-9);
    }
}

TEST(DxfImportMap, BlocksBecomeSymbolsAndPoints) {
    // One block for each way of importing: FA is drawn as a symbol, PONT holds only attributes and
    // becomes a point, NAGY with 250 lines is exploded, and SOHA is never inserted. The insert of
    // NINCS has no block at all.
    const std::string attdefs = "0\nATTDEF\n2\nPSZ\n10\n0\n20\n0\n0\nATTDEF\n2\nMAG\n10\n0\n20\n0\n";
    const std::string circle = "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n1\n";
    std::string big;
    for (int i = 0; i < 250; ++i) big += "0\nLINE\n10\n0\n20\n0\n11\n" + std::to_string(i + 1) + "\n21\n1\n";
    const std::string ins = "0\nINSERT\n8\nA\n2\nFA\n10\n5\n20\n5\n50\n30\n";
    const std::string pt = "0\nINSERT\n8\nA\n2\nPONT\n66\n1\n10\n7\n20\n8\n0\nATTRIB\n2\nPSZ\n1\n101\n"
                           "0\nATTRIB\n2\nMAG\n1\n12,5\n0\nSEQEND\n";
    const std::string text = DxfDrawing(
        {DxfBlock("FA", circle), DxfBlock("PONT", attdefs), DxfBlock("NAGY", big), DxfBlock("SOHA", circle)},
        {ins, ins, pt, "0\nINSERT\n8\nA\n2\nNAGY\n10\n0\n20\n0\n",
         "0\nINSERT\n8\nA\n2\nNINCS\n10\n0\n20\n0\n",
         "0\nINSERT\n8\nA\n2\nFA\n10\n0\n20\n0\n41\n-1\n42\n1\n70\n2\n"});
    TImported t(text);
    // Three inserts of FA, the mirrored one included: mirroring and arrays give warnings, yet the
    // insert still comes over once.
    EXPECT_EQ(t.Res.Symbols, 3);
    EXPECT_EQ(t.Res.SymbolDefs, 2); // FA, and SOHA made after the passes
    EXPECT_NE(t.Doc.Template->SymbolById("FA"), nullptr);
    EXPECT_NE(t.Doc.Template->SymbolById("SOHA"), nullptr);
    EXPECT_DOUBLE_EQ(t.All<TSymbolEnt>(okSymbol)[0]->Angle, 30);
    EXPECT_EQ(t.Res.Polylines, 250);
    const auto pts = t.All<TMapPoint>(okPoint);
    const TMapPoint* p = nullptr;
    for (TMapPoint* q : pts)
        if (q->No == "101") p = q;
    ASSERT_NE(p, nullptr);
    // The height comes from the attribute text "12,5", so the decimal comma has to be understood.
    EXPECT_TRUE(p->HasZ);
    EXPECT_DOUBLE_EQ(p->Z, 12.5);
    EXPECT_TRUE(p->Sym.empty()); // a point block of attributes only draws nothing
    EXPECT_EQ(t.Skipped("INSERT (hiányzó blokk)"), 1);
    EXPECT_NE(t.Res.Summary.find("Figyelmeztetés:\n"), std::string::npos);
    EXPECT_EQ(t.Skipped("tükrözött blokk-beszúrás (tükrözés nélkül került át)"), 1);
    EXPECT_EQ(t.Skipped("tömbös blokk-beszúrás (csak az első elem került át)"), 1);
}

TEST(DxfImportMap, DamagedDrawingFailsBeforeAnyMap) {
    TDxfImport imp;
    // "xx" stands where a numeric group code is expected, so the reader itself throws and neither
    // scan nor import is reached.
    EXPECT_THROW(ReadDxfFile(imp.Dxf, "0\nSECTION\n2\nENTITIES\nxx\nLINE\n"), EVelmError);
}

TEST(DxfImportMap, FixtureDrawingAgreesWithGdal) {
    TDxfImport imp;
    imp.ReadFile(DxfFixture("import1250.dxf"));
    EXPECT_DOUBLE_EQ(imp.Options.UnitFactor, 1.0);
    TMapDoc doc;
    TDxfImportResult res;
    ImportDxf(imp, res, doc);

    std::vector<std::string> layers;
    // The vertex layer takes points only (lgPoint), so this filter leaves just the layers that
    // come from the drawing.
    for (const auto& l : doc.Template->Layers)
        if (l->geometry == lgAny) layers.push_back(l->name);
    EXPECT_EQ(layers, (std::vector<std::string>{"EPULET", "KERITES", "Útszél"}));
    EXPECT_EQ(doc.Template->description, "import1250.dxf");
    ASSERT_EQ(doc.Template->Symbols.size(), 1u);
    EXPECT_EQ(doc.Template->Symbols[0]->id, "FA");
    EXPECT_EQ(res.Points, 2);
    EXPECT_EQ(res.Polylines, 2);
    EXPECT_EQ(res.Polygons, 1);
    EXPECT_EQ(res.Arcs, 1);
    EXPECT_EQ(res.Circles, 1);
    EXPECT_EQ(res.Texts, 3); // two texts and the tree's attribute
    EXPECT_EQ(res.Symbols, 1);
    EXPECT_EQ(res.SymbolDefs, 1);
    EXPECT_EQ(res.Skipped, 0);
    EXPECT_EQ(res.Summary, "");

    const TMapPoint* numbered = nullptr;
    for (const auto& o : doc.Objects)
        if (o->GetKind() == okPoint && static_cast<TMapPoint*>(o.get())->No == "17")
            numbered = static_cast<TMapPoint*>(o.get());
    ASSERT_NE(numbered, nullptr);
    EXPECT_EQ(numbered->Code, "HRSZ");
    EXPECT_DOUBLE_EQ(numbered->Z, 112.25);

    // every point and straight vertex GDAL reads is a map point; every text of GDAL a map text
    std::ifstream in(DxfFixture("import1250.geojson"));
    const auto gdal = nlohmann::json::parse(in);
    std::vector<std::string> gdalTexts, ourTexts;
    auto hasPoint = [&](double x, double y) {
        for (const auto& o : doc.Objects)
            if (o->GetKind() == okPoint) {
                const auto* p = static_cast<const TMapPoint*>(o.get());
                if (std::fabs(p->X - x) < 1e-6 && std::fabs(p->Y - y) < 1e-6) return true;
            }
        return false;
    };
    for (const auto& f : gdal["features"]) {
        const auto& g = f["geometry"];
        const auto& pr = f["properties"];
        if (pr.contains("Text") && !pr["Text"].is_null()) {
            gdalTexts.push_back(pr["Text"]);
        } else if (g["type"] == "Point") {
            // The comparison runs one way: each GDAL position must exist in the map, while the map
            // may hold more points, such as arc ends.
            EXPECT_TRUE(hasPoint(g["coordinates"][0], g["coordinates"][1])) << g.dump();
        } else if (g["type"] == "LineString" && g["coordinates"].size() <= 5) {
            for (const auto& c : g["coordinates"]) EXPECT_TRUE(hasPoint(c[0], c[1])) << c.dump();
        }
    }
    for (const auto& o : doc.Objects)
        if (o->GetKind() == okText) ourTexts.push_back(static_cast<TTextEnt*>(o.get())->Text);
    // GDAL lists the point block's attributes as texts; the import puts them into the point
    for (const char* t : {"17", "HRSZ", "112,25"}) std::erase(gdalTexts, t);
    // The vectors are compared as they are, so the texts must agree in order as well as in
    // content.
    EXPECT_EQ(ourTexts, gdalTexts);
}

TEST(DxfImportMap, DrawingsOfOtherWritersImport) {
    for (const char* name : {"r12", "r2000", "r2007", "gdal"}) {
        SCOPED_TRACE(name);
        TDxfImport imp;
        imp.ReadFile(DxfFixture(std::string(name) + ".dxf"));
        imp.Options.UnitFactor = 1;
        TMapDoc doc;
        TDxfImportResult res;
        ImportDxf(imp, res, doc);
        std::ifstream in(DxfFixture(std::string(name) + ".geojson"));
        const auto gdal = nlohmann::json::parse(in);
        std::set<std::string> gdalLayers, ourLayers;
        for (const auto& f : gdal["features"]) gdalLayers.insert(f["properties"].value("Layer", "0"));
        // Points on the last layer are vertex points made by the import. Without this exception
        // the set would hold a layer name that GDAL does not know.
        for (const auto& o : doc.Objects)
            if (o->GetKind() != okPoint || o->Layer != doc.Template->Layers.back()->no)
                ourLayers.insert(doc.Template->LayerByNo(o->Layer)->name);
        // the map takes no hatch fills (GDAL writes its polygons as solid hatches): they are
        // counted as skipped, and their layers stay empty
        const int32_t hatches = imp.KindInfoFor("HATCH")->Count;
        for (const auto& e : WalkedDxfEntities(imp.Dxf))
            if (e->Name == "HATCH") ourLayers.insert(imp.DecodeText(e->LayerName()));
        // GDAL reads the UTF-8 names of an AC1021 drawing in its header code page
        if (imp.Dxf.AcadVer < "AC1021") {
            EXPECT_EQ(ourLayers, gdalLayers);
        }
        // The map may hold more objects than GDAL has features, since every line also brings its
        // vertex points; it must not hold fewer once the hatches are taken off.
        EXPECT_GE(doc.Objects.size(), gdal["features"].size() - hatches);
        EXPECT_EQ(res.Skipped, hatches) << res.Summary;
    }
}
