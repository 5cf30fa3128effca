// The merged polygon against an independent peer: shapely's unary_union of the sources (the
// Debian python3-shapely through the system python). Fixture corners lie on the 0.1 mm grid of
// the clipping, so the areas agree to 1e-6 m².
#include "parcel/uAreaMerge.h"

#include "parcel/ShapelyPeer.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Rings includes the outer ring, so 1 means a union without holes.
struct TPeerUnion {
    double Area = 0;
    size_t Rings = 0;
};

// Per fixture file: the union's area and ring count; empty when the peer did not run.
std::vector<TPeerUnion> ShapelyUnions(const std::vector<std::filesystem::path>& files) {
    // The first ring of a parcel is its outline and the later ones are its holes. Each row starts
    // with the file's index, so an answer is matched by number and not by position. A union in
    // several parts reports -1 rings, which the reader below refuses.
    static constexpr const char* Script = R"PY(
import sys
from shapely.geometry import Polygon
from shapely.ops import unary_union
for index, name in enumerate(sys.argv[1:]):
    polygons, cur = [], None
    for raw in open(name):
        w = raw.split()
        if not w or w[0].startswith('#') or w[0] == 'tol' or w[0] == 'line':
            continue
        if w[0] == 'parcel':
            polygons.append([])
        elif w[0] == 'ring':
            cur = []
            polygons[-1].append(cur)
        else:
            cur.append((float(w[0]), float(w[1])))
    u = unary_union([Polygon(r[0], r[1:]) for r in polygons])
    rings = 1 + len(u.interiors) if u.geom_type == 'Polygon' else -1
    print(index, '%.9f' % u.area, rings)
)PY";
    TempDir dir;
    WriteAll(dir.Path / "peer.py", Script);
    std::string cmd = "/usr/bin/python3 '" + (dir.Path / "peer.py").string() + "'";
    for (const auto& f : files) cmd += " '" + f.string() + "'";
    std::string answer;
    std::vector<TPeerUnion> unions;
    // An empty answer, not an exception, tells the test that the peer failed; its size check then
    // stops with a message instead of passing without a comparison.
    if (RunCommand(cmd, answer) != 0) return unions;
    unions.resize(files.size());
    std::istringstream rows(answer);
    for (std::string line; std::getline(rows, line);) {
        std::istringstream s(line);
        size_t index = 0;
        // Signed, so that the script's -1 can be read and refused before the conversion to size_t.
        long rings = 0;
        TPeerUnion u;
        // One bad row discards the whole answer, so a partly read one is never compared.
        if (!(s >> index >> u.Area >> rings) || index >= unions.size() || rings < 1) return {};
        u.Rings = size_t(rings);
        unions[index] = u;
    }
    return unions;
}

} // namespace

TEST(AreaMergePeer, MergedAreaAndRingsAgreeWithShapelysUnion) {
    const std::vector<std::filesystem::path> files = PeerFixtureFiles("merge");
    // Guards against a missing or emptied fixture folder, with which the loop would check nothing
    // and pass.
    ASSERT_GE(files.size(), 4u);
    const std::vector<TPeerUnion> peer = ShapelyUnions(files);
    ASSERT_EQ(peer.size(), files.size()) << "the system python3 with shapely is needed";
    for (size_t k = 0; k < files.size(); ++k) {
        const TPeerFixture f = ReadPeerFixture(files[k]);
        TMapDoc doc;
        TDocBuilder b{doc};
        TMapObjArray sources;
        for (const TPeerPolygon& p : f.Polygons) {
            auto poly = std::make_unique<TPolyEnt>(okPolygon);
            for (const TPtArray& ring : p.Rings) {
                TIdArray ids;
                for (TPt c : ring) ids.push_back(b.Point(c.X, c.Y)->Id);
                poly->Rings.push_back(ids);
            }
            poly->SetAttrValue("HRSZ", p.Hrsz);
            sources.push_back(doc.AddObject(std::move(poly)));
        }
        TMergePlan plan;
        PlanMerge(plan, doc, sources, {}, {}, false);
        ASSERT_TRUE(plan.Ok) << f.Name << ": " << plan.Error;
        EXPECT_NEAR(plan.Merged.Area, peer[k].Area, 1e-6) << f.Name;
        // The plan lists holes alone, so the outer ring is added to match the peer's count.
        EXPECT_EQ(1 + plan.Merged.Holes.size(), peer[k].Rings) << f.Name;
    }
}
