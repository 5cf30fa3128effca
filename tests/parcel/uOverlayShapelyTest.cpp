// The overlay operations against shapely (the Debian python3-shapely, hence the system python): per
// source object the number of area pieces and their summed area. Every crossing of the fixture's
// edges lies on the 0.1 mm grid of the clipping, so the two must agree to 1e-6 m².
#include "parcel/uOverlay.h"

#include "model/uTemplate.h"
#include "model/uText.h"
#include "support/DocBuilder.h"
#include "support/RunCommand.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// The peer program reads tab-separated rows, "A, id, use, WKT" or "B, id, WKT", and prints "op key
// count area" for each tally, leaving out keys without pieces. parts() flattens nested geometries
// to polygons and drops lines, points and areas under 1e-6 m². The raw string leaves the tab and
// newline escapes for Python to read.
constexpr const char* Script = R"PY(
import sys
from shapely import wkt
from shapely.geometry import MultiPoint
from shapely.ops import unary_union

A, B = [], []
for line in open(sys.argv[1]):
    w = line.rstrip('\n').split('\t')
    if w[0] == 'A':
        A.append((w[1], w[2], wkt.loads(w[3])))
    else:
        B.append((w[1], wkt.loads(w[2])))

def parts(g):
    if g.is_empty:
        return []
    if g.geom_type == 'Polygon':
        return [g] if g.area >= 1e-6 else []
    return [p for h in getattr(g, 'geoms', []) for p in parts(h)]

res = {}
def add(op, key, polys):
    c, a = res.get((op, key), (0, 0.0))
    res[(op, key)] = (c + len(polys), a + sum(p.area for p in polys))

ua = unary_union([g for _, _, g in A])
ub = unary_union([g for _, g in B])
for i, _, a in A:
    add('clip', 'A' + i, parts(a.intersection(ub)))
    add('difference', 'A' + i, parts(a.difference(ub)))
    add('symdiff', 'A' + i, parts(a.difference(ub)))
    add('union', 'A' + i, parts(a.difference(ub)))
    for _, b in B:
        add('intersection', 'A' + i, parts(a.intersection(b)))
        add('union', 'A' + i, parts(a.intersection(b)))
    add('hull1', 'A' + i, [a.convex_hull])
for j, b in B:
    add('symdiff', 'B' + j, parts(b.difference(ua)))
    add('union', 'B' + j, parts(b.difference(ua)))
for group in sorted(set(g for _, g, _ in A)):
    add('dissolve', 'G' + group, parts(unary_union([a for _, g, a in A if g == group])))
add('hull0', 'all', [MultiPoint([c for _, _, a in A for c in a.exterior.coords]).convex_hull])
for (op, key), (c, a) in sorted(res.items()):
    if c:
        print(op, key, c, '%.9f' % a)
)PY";

using TTally = std::map<std::string, std::pair<int, double>>; // "op key" → pieces, m²

// The first ring becomes the outer one and later rings the holes, as WKT reads them. A ring needs
// at least one corner, because the index is taken modulo its size.
std::string Wkt(const TPtRings& rings) {
    std::string s = "POLYGON (";
    for (size_t r = 0; r < rings.size(); ++r) {
        s += r ? ", (" : "(";
        for (size_t i = 0; i <= rings[r].size(); ++i) {
            // WKT rings are closed while ours are not: with four corners i runs from 0 to 4, and 4
            // % 4 = 0 writes the first corner again.
            const TPt p = rings[r][i % rings[r].size()];
            s += (i ? ", " : "") + FormatFloatInv(p.X, 4) + " " + FormatFloatInv(p.Y, 4);
        }
        s += ")";
    }
    return s + ")";
}

struct TPeerMap {
    TMapDoc Doc;
    TDocBuilder B{Doc};
    std::string Lines; // the peer's input

    TPeerMap() {
        TTableDef& subs = B.Table("ALRESZLETEK");
        TDocBuilder::Field(subs, "MUVEL");
        B.Layer(20).geometry = lgPolygon;
        B.Layer(22, "ALRESZLETEK").geometry = lgPolygon;
        Parcel({{{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {{8, 8}, {12, 8}, {12, 12}, {8, 12}}});
        Parcel({{{20, 0}, {40, 0}, {40, 20}, {20, 20}}});
        Parcel({{{0, 20}, {40, 20}, {20, 40}}});
        // Lies over both lower parcels and the whole hole of the first: clip gives one piece of
        // 200 − 16 = 184 m², intersection gives two, of 134 and 50 m².
        Sub({{5, 5}, {25, 5}, {25, 15}, {5, 15}}, "szántó");
        Sub({{30, 10}, {45, 10}, {45, 30}, {30, 30}}, "rét");
        Sub({{10, 15}, {30, 15}, {30, 25}, {10, 25}}, "szántó");
        Sub({{20, 25}, {25, 30}, {20, 35}, {15, 30}}, "rét");
        // Meets no parcel, so clip loses it and difference keeps it whole.
        Sub({{50, 0}, {60, 0}, {60, 10}, {50, 10}}, "szántó");
        // Overlaps the first "rét" polygon by 4 × 6 = 24 m², so dissolving that group gives 300 +
        // 48 − 24 = 324 m² here, plus the separate 50 m² diamond.
        Sub({{26, 12}, {34, 12}, {34, 18}, {26, 18}}, "rét");
    }
    // The rings store point ids, not coordinates, so the points are made first. Doc takes
    // ownership through the move; the returned pointer does not own the polygon.
    TPolyEnt* Poly(const TPtRings& rings, int32_t layer) {
        auto p = std::make_unique<TPolyEnt>(okPolygon);
        p->Layer = layer;
        for (const TPtArray& ring : rings) {
            TIdArray ids;
            for (TPt c : ring) ids.push_back(B.Point(c.X, c.Y, 1)->Id);
            p->Rings.push_back(ids);
        }
        return static_cast<TPolyEnt*>(Doc.AddObject(std::move(p)));
    }
    void Parcel(const TPtRings& rings) {
        const TPolyEnt* p = Poly(rings, 20);
        Lines += "B\t" + std::to_string(p->Id) + "\t" + Wkt(rings) + "\n";
    }
    void Sub(const TPtArray& ring, const std::string& use) {
        TPolyEnt* p = Poly({ring}, 22);
        p->SetAttrValue("MUVEL", use);
        Lines += "A\t" + std::to_string(p->Id) + "\t" + use + "\t" + Wkt({ring}) + "\n";
    }
    // Runs one operation on the fixture and adds its pieces to t under the peer's keys; op must be
    // the name the script prints for the operation of opCode.
    void Tally(TTally& t, const std::string& op, int32_t opCode, const TOvGroupOptions& options = {}) {
        const TMapObjArray a = ObjectsOfLayerKinds(Doc, 22, false, OvOpInputKinds(opCode));
        const TMapObjArray b = ObjectsOfLayerKinds(Doc, 20, false, OvOverlayKinds(opCode));
        TOvPieceArray pieces;
        TOvCounts counts;
        RunOverlay(pieces, Doc, opCode, a, &b, options, counts);
        for (const TOvPiece& p : pieces) {
            std::string key;
            // Merged pieces are keyed by what the peer knows: the group for dissolve, one key for
            // the common hull. Other pieces go to their source or, with SourceId 0 as in B − A, to
            // the overlay polygon.
            if (opCode == ovDissolve)
                key = "G" + p.GroupKey;
            else if (opCode == ovHull && options.HullMode == 0)
                key = "all";
            else
                key = p.SourceId > 0 ? "A" + std::to_string(p.SourceId) : "B" + std::to_string(p.OverlayId);
            auto& [n, area] = t[op + " " + key];
            ++n;
            area += p.Measure;
        }
    }
};

} // namespace

TEST(OverlayPeer, PieceCountsAndAreasPerSourceAgreeWithShapely) {
    TPeerMap m;
    TempDir dir;
    {
        // Each temporary stream closes at the end of its statement, so both files are complete
        // before python opens them.
        std::ofstream(dir.Path / "peer.py") << Script;
        std::ofstream(dir.Path / "map.txt") << m.Lines;
    }
    std::string answer;
    ASSERT_EQ(RunCommand("/usr/bin/python3 '" + (dir.Path / "peer.py").string() + "' '" +
                             (dir.Path / "map.txt").string() + "'",
                         answer),
              0)
        << "the system python3 with shapely is needed";
    TTally peer;
    std::istringstream rows(answer);
    // Splitting at white space relies on keys without blanks, which the ids and the one-word uses
    // give.
    for (std::string op, key; rows >> op >> key;)
        rows >> peer[op + " " + key].first >> peer[op + " " + key].second;
    ASSERT_GT(peer.size(), 20u) << answer;

    TTally ours;
    m.Tally(ours, "clip", ovClip);
    m.Tally(ours, "difference", ovDifference);
    m.Tally(ours, "intersection", ovIntersection);
    m.Tally(ours, "symdiff", ovSymDiff);
    m.Tally(ours, "union", ovUnion);
    TOvGroupOptions byUse;
    byUse.GroupFields = {"MUVEL"};
    m.Tally(ours, "dissolve", ovDissolve, byUse);
    TOvGroupOptions all, each;
    each.HullMode = 1;
    m.Tally(ours, "hull0", ovHull, all);
    m.Tally(ours, "hull1", ovHull, each);
    std::vector<std::string> keys;
    for (const auto& [k, v] : peer) keys.push_back(k);
    // Keys that only we produce are compared too; the peer's missing entry is then created as 0
    // pieces, and the counts differ.
    for (const auto& [k, v] : ours)
        if (!peer.count(k)) keys.push_back(k);
    for (const std::string& k : keys) {
        SCOPED_TRACE(k);
        EXPECT_EQ(ours[k].first, peer[k].first);
        EXPECT_NEAR(ours[k].second, peer[k].second, 1e-6);
    }
}
