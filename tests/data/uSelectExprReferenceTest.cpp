// Selection by location against an independent reference: shapely answers the same questions on
// the same random geometry (the Debian python3-shapely, hence the system python). Cases that come within 1 cm
// of a 1 mm tolerance are left out.
#include "data/uSelectExpr.h"

#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "support/RunCommand.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <sstream>

namespace {

// Input lines are the distance, the number of references, then the references and the candidates
// as WKT. One row comes back per candidate, and its five characters stand in the order of
// relations 0 to 4, since the test indexes the row by relation. Only polygons count for 0 to 3,
// while 4 measures to every reference. A '?' drops a borderline answer, but an edge distance of
// exactly 0 stays in, so touching and crossing shapes are still compared.
constexpr const char* Script = R"PY(
import sys
from shapely import wkt
lines = open(sys.argv[1]).read().splitlines()
d = float(lines[0])
nref = int(lines[1])
refs = [wkt.loads(l) for l in lines[2:2 + nref]]
areas = [g for g in refs if g.geom_type == 'Polygon']
out = []
for l in lines[2 + nref:]:
    g = wkt.loads(l)
    edge = min(a.boundary.distance(g) for a in areas)
    fuzzy = 0 < edge < 0.01
    r = []
    r.append('?' if fuzzy else str(int(any(a.contains(g) for a in areas))))
    r.append('?' if fuzzy else str(int(any(a.intersects(g) for a in areas))))
    r.append('?' if fuzzy else str(int(not any(a.intersects(g) for a in areas))))
    r.append('?' if fuzzy else str(int(any(a.boundary.buffer(0.001).contains(g) for a in areas))))
    dist = min(x.distance(g) for x in refs)
    r.append('?' if abs(dist - d) < 0.01 else str(int(dist <= d)))
    out.append(''.join(r))
print('\n'.join(out))
)PY";

class ShapelyReference : public ::testing::Test {
protected:
    void SetUp() override {
        auto shown = std::make_unique<TLayerDef>();
        shown->no = 1;
        doc.Template->Layers.push_back(std::move(shown));
        auto hidden = std::make_unique<TLayerDef>(); // the vertex points stay out of the results
        hidden->no = 2;
        hidden->visible = false;
        doc.Template->Layers.push_back(std::move(hidden));
    }

    // The vertices go round c at equal angles, so the ring cannot cross itself whatever radii are
    // drawn. A hole round the same c stays inside if its rMax is below the outer ring's nearest
    // approach: with 9 vertices and rMin 120 that is 120 * cos(20°), about 112.8, well over the
    // hole's 70.
    TPtArray Star(TPt c, double rMin, double rMax, int n) {
        std::uniform_real_distribution<double> r(rMin, rMax);
        TPtArray pts;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * std::numbers::pi * i / n;
            const double rr = r(Rng);
            pts.push_back({c.X + rr * std::cos(a), c.Y + rr * std::sin(a)});
        }
        return pts;
    }

    // Rings hold ids of points, not coordinates, so each vertex has to be in the document before
    // its ring; the ids keep the order of pts.
    TIdArray Ids(const TPtArray& pts) {
        TIdArray ids;
        for (TPt p : pts) {
            auto mp = std::make_unique<TMapPoint>();
            mp->X = p.X;
            mp->Y = p.Y;
            mp->Layer = 2;
            ids.push_back(doc.AddObject(std::move(mp))->Id);
        }
        return ids;
    }

    // 17 significant digits bring a double back unchanged from text, so a candidate put on a
    // reference vertex is at distance 0 for shapely too. With close the first point is repeated,
    // as a WKT ring requires; pts must then not be empty.
    static std::string Coords(const TPtArray& pts, bool close) {
        std::ostringstream s;
        s.precision(17);
        for (size_t i = 0; i < pts.size(); ++i) s << (i ? ", " : "") << pts[i].X << " " << pts[i].Y;
        if (close) s << ", " << pts[0].X << " " << pts[0].Y;
        return s.str();
    }

    // A polygon (with an optional hole) or a polyline, closed or open; its WKT in wkt.
    TMapObject* Poly(TObjKind kind, const std::vector<TPtArray>& rings, bool closed, std::string& wkt) {
        auto poly = std::make_unique<TPolyEnt>(kind);
        poly->Layer = 1;
        for (const auto& r : rings) poly->Rings.push_back(Ids(r));
        // A closed polyline repeats its first point's id at the end, while a polygon's ring is
        // left without the repeat. In the WKT both become a closed POLYGON, so the script counts a
        // closed polyline among the areas.
        if (closed) poly->Rings[0].push_back(poly->Rings[0][0]);
        if (kind == okPolygon || closed) {
            wkt = "POLYGON (";
            for (size_t i = 0; i < rings.size(); ++i) wkt += (i ? ", (" : "(") + Coords(rings[i], true) + ")";
            wkt += ")";
        } else {
            wkt = "LINESTRING (" + Coords(rings[0], false) + ")";
        }
        return doc.AddObject(std::move(poly));
    }

    TMapObject* Point(TPt p, std::string& wkt) {
        auto mp = std::make_unique<TMapPoint>();
        mp->X = p.X;
        mp->Y = p.Y;
        mp->Layer = 1;
        wkt = "POINT (" + Coords({p}, false) + ")";
        return doc.AddObject(std::move(mp));
    }

    TPt Anywhere() {
        // The braces fix the order of the two draws, X before Y, and the generator's seed is
        // constant, so a failing case comes back on the next run.
        std::uniform_real_distribution<double> u(0, 1000);
        return {u(Rng), u(Rng)};
    }

    TMapDoc doc;
    std::mt19937 Rng{20261227};
};

TEST_F(ShapelyReference, LocationAgreesWithShapely) {
    std::vector<std::string> refWkt, candWkt;
    TIdArray refs, cands;
    std::string w;
    std::vector<TPtArray> outers;
    for (int i = 0; i < 3; ++i) {
        const TPt c = Anywhere();
        outers.push_back(Star(c, 120, 220, 9));
        refs.push_back(Poly(okPolygon, {outers.back(), Star(c, 30, 70, 7)}, false, w)->Id);
        refWkt.push_back(w);
    }
    refs.push_back(Poly(okPolyline, {Star(Anywhere(), 60, 150, 8)}, true, w)->Id);
    refWkt.push_back(w);
    const TPt a = Anywhere(), b = Anywhere();
    refs.push_back(Poly(okPolyline, {{a, b, Anywhere()}}, false, w)->Id);
    refWkt.push_back(w);
    refs.push_back(Point(Anywhere(), w)->Id);
    refWkt.push_back(w);

    // The argument is built before the body runs, so w already holds the WKT of the object passed
    // in. This keeps cands and candWkt in step, index by index.
    auto add = [&](TMapObject* o) {
        cands.push_back(o->Id);
        candWkt.push_back(w);
    };
    for (int i = 0; i < 60; ++i) add(Point(Anywhere(), w));
    for (int k = 0; k < 3; ++k) add(Point(outers[k][k], w)); // on a reference vertex
    std::uniform_real_distribution<double> step(-120, 120);
    for (int i = 0; i < 30; ++i) {
        TPtArray pts{Anywhere()};
        for (int j = 0; j < 3; ++j) pts.push_back({pts.back().X + step(Rng), pts.back().Y + step(Rng)});
        add(Poly(okPolyline, {pts}, false, w));
    }
    for (int i = 0; i < 20; ++i) add(Poly(okPolyline, {Star(Anywhere(), 10, 60, 6)}, true, w));
    for (int i = 0; i < 20; ++i) {
        const TPt c = Anywhere();
        // Odd rounds get a hole of radius at most 20, inside an outer ring that stays at least 40
        // * cos(22.5°), about 37, from c.
        add(Poly(okPolygon,
                 i % 2 ? std::vector<TPtArray>{Star(c, 40, 90, 8), Star(c, 5, 20, 5)}
                       : std::vector<TPtArray>{Star(c, 20, 120, 7)},
                 false, w));
    }

    const double distance = 35;
    TempDir dir;
    std::string input = FormatFixedInv(distance, 6) + "\n" + std::to_string(refWkt.size()) + "\n";
    for (const auto& s : refWkt) input += s + "\n";
    for (const auto& s : candWkt) input += s + "\n";
    WriteAll(dir.Path / "in.txt", input);
    WriteAll(dir.Path / "ref.py", Script);
    const std::string cmd =
        "/usr/bin/python3 '" + (dir.Path / "ref.py").string() + "' '" + (dir.Path / "in.txt").string() + "'";
    std::string answer;
    ASSERT_EQ(RunCommand(cmd, answer), 0) << "the system python3 with shapely is needed";
    std::istringstream rows(answer);
    std::vector<std::string> expect;
    for (std::string line; std::getline(rows, line);) expect.push_back(line);
    // Rows are matched to candidates by position alone, so one row too many or too few would make
    // the comparisons below meaningless.
    ASSERT_EQ(expect.size(), cands.size());

    int32_t compared = 0;
    for (int32_t relation = 0; relation <= 4; ++relation) {
        TIdArray found;
        std::string msg;
        ASSERT_TRUE(SelectByLocation(doc, nullptr, refs, relation, distance, found, msg)) << msg;
        int32_t yes = 0, no = 0;
        for (size_t i = 0; i < cands.size(); ++i) {
            const char want = expect[i][relation];
            if (want == '?') continue;
            ++compared;
            ++(want == '1' ? yes : no);
            // Only the candidates are looked up, so a reference that turns up in found does not
            // affect the comparison.
            const bool got = std::find(found.begin(), found.end(), cands[i]) != found.end();
            EXPECT_EQ(got, want == '1') << "relation " << relation << ": " << candWkt[i];
        }
        EXPECT_GT(yes, 2) << "relation " << relation; // the data has both answers
        EXPECT_GT(no, 2) << "relation " << relation;
    }
    // There are 60 + 3 + 30 + 20 + 20 = 133 candidates, hence 665 answers over the five relations.
    // At most 64 may be left out as '?' before this fails, so a change of seed or sizes may need a
    // new bound.
    EXPECT_GT(compared, 600);
}

} // namespace
