// SplitPolygonByLines on a wavy round parcel at EOV coordinates cut by chords at random angles:
// 1,000 vertices with 20 lines and 20,000 vertices with 200 lines. Beside each, shapely (the
// system python3) doing the same work on the same data in the same run: what its split does for
// one line, for all the lines at once (the union of boundary and lines polygonized, the faces
// inside kept; its split takes no set of lines in this version); its count leaves out the faces
// under 0.001 m², as ours does. Best of five rounds
// on both sides; the ratio is ours over shapely's.
//
//   bench_split
#include "bench/BenchTiming.h"
#include "model/uMapDoc.h"
#include "parcel/uPolySplit.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <random>
#include <string>

namespace {

constexpr const char* Peer = R"PY(
import sys, time
from shapely.geometry import Polygon, MultiLineString
from shapely.ops import polygonize, unary_union
rows = open(sys.argv[1]).read().splitlines()
nv = int(rows[0])
ring = [tuple(map(float, r.split())) for r in rows[1:1 + nv]]
lines = []
for r in rows[1 + nv:]:
    v = list(map(float, r.split()))
    lines.append([(v[0], v[1]), (v[2], v[3])])
poly = Polygon(ring)
cutter = MultiLineString(lines)
best, n = 1e300, 0
for _ in range(5):
    t0 = time.perf_counter()
    faces = polygonize(unary_union([poly.boundary, cutter]))
    pieces = [f for f in faces if poly.contains(f.representative_point())]
    best = min(best, (time.perf_counter() - t0) * 1000)
    n = sum(1 for f in pieces if f.area >= 0.001)
print(best, n)
)PY";

constexpr TPt Centre{650500, 250500};

// A round parcel of about 200 m across whose radius waves by a few metres.
TPtArray WavyRing(int vertices) {
    TPtArray ring;
    for (int i = 0; i < vertices; ++i) {
        const double a = -2 * std::numbers::pi * i / vertices; // clockwise, as parcels are stored
        const double r = 100 + 3 * std::sin(37 * a) + 1.5 * std::cos(11 * a);
        ring.push_back({Centre.X + r * std::cos(a), Centre.Y + r * std::sin(a)});
    }
    return ring;
}

// Chords at random angles and offsets, each running 20 m past the parcel on both sides.
TRingArray Chords(int count, uint32_t seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> angle(0, std::numbers::pi), offset(-85, 85);
    TRingArray lines;
    for (int i = 0; i < count; ++i) {
        const double a = angle(gen), d = offset(gen);
        const TPt dir{std::cos(a), std::sin(a)}, normal{-dir.Y, dir.X};
        const TPt mid = Centre + normal * d;
        lines.push_back({mid - dir * 125, mid + dir * 125});
    }
    return lines;
}

std::pair<double, long> ShapelyMs(const TPtArray& ring, const TRingArray& lines) {
    const auto in = BenchFolder() / "split.txt";
    std::ofstream f(in);
    f.precision(12);
    f << ring.size() << "\n";
    for (TPt p : ring) f << p.X << " " << p.Y << "\n";
    for (const TPtArray& l : lines) f << l[0].X << " " << l[0].Y << " " << l[1].X << " " << l[1].Y << "\n";
    f.close();
    return RunPythonPeer(Peer, in);
}

void Case(int vertices, int lineCount) {
    TMapDoc doc;
    auto poly = std::make_unique<TPolyEnt>(okPolygon);
    const TPtArray ring = WavyRing(vertices);
    TIdArray ids;
    for (TPt c : ring) {
        auto p = std::make_unique<TMapPoint>();
        p->X = c.X;
        p->Y = c.Y;
        ids.push_back(doc.AddObject(std::move(p))->Id);
    }
    poly->Rings.push_back(ids);
    const auto* polygon = static_cast<const TPolyEnt*>(doc.AddObject(std::move(poly)));
    const TRingArray lines = Chords(lineCount, 20261227u + uint32_t(vertices));

    TDivPieceArray pieces;
    TDivSegArray segs;
    bool onlyEnters = false;
    TIdArray used;
    int32_t n = 0;
    const double ms = TimeMs(
        1, [&] { n = SplitPolygonByLines(doc, polygon, lines, 0.001, pieces, segs, onlyEnters, used); });
    const auto [peer, peerPieces] = ShapelyMs(ring, lines);
    std::printf("SplitPolygonByLines %6d vertices, %3d lines %9.2f ms  %5d pieces | shapely %9.2f ms  "
                "%5ld pieces "
                "| ratio %.2f\n",
                vertices, lineCount, ms, n, peer, peerPieces, peer > 0 ? ms / peer : 0.0);
}

} // namespace

int main() {
    Case(1000, 20);
    Case(20000, 200);
    return 0;
}
