// Zone areas against shapely's buffer (the Debian python3-shapely, hence the system python). The two
// place arc points differently, so they agree within the arc tolerance times the zone's perimeter.
// Every corner here is blunt enough for a mitre limit of 2 never to cut it.
#include "construct/uStrip.h"

#include "support/RunCommand.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each input line holds tab-separated fields: cap style, join style, signed distance, then one WKT
// shape per item. One area comes back per line, in the same order. The union makes overlapping
// zones count once, as merging does in ZoneArea.
constexpr const char* Script = R"PY(
import sys
from shapely import wkt
from shapely.ops import unary_union
for line in open(sys.argv[1]):
    w = line.rstrip('\n').split('\t')
    cap, join, dist = int(w[0]), int(w[1]), float(w[2])
    geoms = [wkt.loads(g) for g in w[3:]]
    zones = [g.buffer(dist, resolution=256, cap_style=cap, join_style=join, mitre_limit=2.0) for g in geoms]
    print('%.9f' % unary_union(zones).area)
)PY";

struct TPeerCase {
    const char* Name;
    TBufKind Kind;
    std::vector<TPtArray> Shapes; // one item each
    double Width;                 // negative: inward (polygons)
    bool Round;                   // round caps and joins, else flat caps and mitre joins
};

std::string Wkt(TBufKind kind, const TPtArray& pts) {
    std::ostringstream s;
    // The default six significant digits would lose any decimals of coordinates such as 650010.
    s.precision(12);
    s << (kind == buPolygon ? "POLYGON((" : kind == buPoint ? "POINT(" : "LINESTRING(");
    for (size_t i = 0; i < pts.size(); ++i) s << (i ? ", " : "") << pts[i].X << " " << pts[i].Y;
    // WKT closes a polygon ring by repeating its first point, which the arrays here leave out.
    if (kind == buPolygon) s << ", " << pts[0].X << " " << pts[0].Y << ")";
    s << ")";
    return s.str();
}

double ZoneArea(const TPeerCase& c, double& perimeter) {
    TBufItemArray items;
    for (const TPtArray& s : c.Shapes) items.push_back({c.Kind, {s}, std::fabs(c.Width)});
    // The sign of the width becomes the inward flag, as the items carry a positive width; the last
    // argument asks for merging.
    const TStripPolyArray zones = BuildStripPolygons(items, {}, c.Round ? 1 : 0, c.Round, c.Width < 0, true);
    double area = 0;
    perimeter = 0;
    for (const TStripPoly& z : zones)
        for (const TPtArray& r : z.Rings) {
            area += PolygonArea(r); // holes wind the other way and count negative
            perimeter += PolylineLength(r, true);
        }
    // Outer rings run clockwise and come out negative, so the sum is turned round to a positive
    // area.
    return -area;
}

TEST(StripPeer, ZoneAreasAgreeWithShapelyBuffers) {
    const TPtArray bend = {{650000, 200000}, {650010, 200000}, {650010, 200008}, {650003, 200012}};
    const TPtArray ell = {{0, 0}, {20, 0}, {20, 6}, {8, 6}, {8, 14}, {0, 14}};
    const std::vector<TPeerCase> cases = {
        {"bent line, round", buLine, {bend}, 1.5, true},
        {"bent line, flat and mitre", buLine, {bend}, 1.5, false},
        {"L polygon outward", buPolygon, {ell}, 2, false},
        {"L polygon outward, round", buPolygon, {ell}, 2, true},
        {"L polygon inward", buPolygon, {ell}, -2, false},
        {"point", buPoint, {{{5, 5}}}, 3, true},
        {"crossing lines merged",
         buLine,
         {{{0, 0}, {30, 10}}, {{0, 10}, {30, 0}}, {{15, -5}, {15, 15}}},
         1,
         true},
    };
    TempDir dir;
    {
        std::ofstream(dir.Path / "peer.py") << Script;
        // The enclosing block closes this stream, so its text is written out before python reads
        // it.
        std::ofstream in(dir.Path / "cases.txt");
        for (const TPeerCase& c : cases) {
            in << (c.Round ? 1 : 2) << '\t' << (c.Round ? 1 : 2) << '\t' << c.Width;
            for (const TPtArray& s : c.Shapes) in << '\t' << Wkt(c.Kind, s);
            in << '\n';
        }
    }
    std::string answer;
    ASSERT_EQ(RunCommand("/usr/bin/python3 '" + (dir.Path / "peer.py").string() + "' '" +
                             (dir.Path / "cases.txt").string() + "'",
                         answer),
              0)
        << "the system python3 with shapely is needed";
    std::istringstream rows(answer);
    for (const TPeerCase& c : cases) {
        double peer = 0;
        // Answers are read in the order the cases were written; a missing row stops the test, as
        // nothing is left to compare.
        ASSERT_TRUE(rows >> peer) << answer;
        double perimeter = 0;
        const double ours = ZoneArea(c, perimeter);
        // A zone with the wrong winding, or none at all, fails here.
        EXPECT_GT(ours, 0) << c.Name;
        // The point zone has a perimeter of 2π · 3, about 18.8 m, so its area of about 28.3 may
        // differ by 0.094.
        EXPECT_NEAR(ours, peer, 0.005 * perimeter) << c.Name;
    }
}

} // namespace
