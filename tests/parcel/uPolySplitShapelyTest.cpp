// Splitting against an independent peer: shapely (the Debian python3-shapely, hence the system
// python) polygonizes the union of each fixture's boundary and lines and keeps the faces inside the
// polygon. Every fixture's cut points lie on the 0.1 mm grid of the clipping, so the areas agree to
// 1e-6 m².
#include "parcel/uPolySplit.h"

#include "model/DocBuilder.h"
#include "support/RunCommand.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* Script = R"PY(
import sys
from shapely.geometry import Polygon, LineString
from shapely.ops import polygonize, unary_union
for name in sys.argv[1:]:
    rings, lines, cur = [], [], None
    for raw in open(name):
        w = raw.split()
        if not w or w[0].startswith('#') or w[0] == 'tol':
            continue
        if w[0] in ('ring', 'line'):
            cur = []
            (rings if w[0] == 'ring' else lines).append(cur)
        else:
            cur.append((float(w[0]), float(w[1])))
    poly = Polygon(rings[0], rings[1:])
    faces = [f for f in polygonize(unary_union([poly.boundary] + [LineString(l) for l in lines]))
             if poly.contains(f.representative_point())]
    print(len(faces), ' '.join('%.9f' % a for a in sorted(f.area for f in faces)))
)PY";

struct TFixture {
    std::string Name;
    double Tol = 0.001;
    TRingArray Rings;
    TRingArray Lines;
};

TFixture ReadFixture(const std::filesystem::path& path) {
    TFixture f;
    f.Name = path.filename().string();
    std::ifstream in(path);
    TPtArray* cur = nullptr;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string w;
        if (!(words >> w) || w[0] == '#') continue;
        if (w == "tol") {
            words >> f.Tol;
        } else if (w == "ring" || w == "line") {
            TRingArray& to = w == "ring" ? f.Rings : f.Lines;
            to.emplace_back();
            cur = &to.back();
        } else if (cur) {
            TPt p{std::stod(w), 0};
            words >> p.Y;
            cur->push_back(p);
        }
    }
    return f;
}

// Our pieces' areas, or the whole polygon's when it was not split, with the count first.
std::string OurAnswer(const TFixture& f) {
    TMapDoc doc;
    TDocBuilder b{doc};
    auto poly = std::make_unique<TPolyEnt>(okPolygon);
    for (const TPtArray& ring : f.Rings) {
        TIdArray ids;
        for (TPt p : ring) ids.push_back(b.Point(p.X, p.Y)->Id);
        poly->Rings.push_back(ids);
    }
    auto* polygon = static_cast<TPolyEnt*>(doc.AddObject(std::move(poly)));
    TDivPieceArray pieces;
    TDivSegArray segs;
    bool onlyEnters = false;
    TIdArray used;
    const int32_t n = SplitPolygonByLines(doc, polygon, f.Lines, f.Tol, pieces, segs, onlyEnters, used);
    std::vector<double> areas;
    for (const TDivPiece& p : pieces) areas.push_back(p.Area);
    if (n == 1) areas.push_back(doc.ObjectArea(polygon));
    std::sort(areas.begin(), areas.end());
    std::ostringstream s;
    s.precision(17);
    s << areas.size();
    for (double a : areas) s << " " << a;
    return s.str();
}

std::vector<double> Numbers(const std::string& line) {
    std::istringstream s(line);
    std::vector<double> v;
    for (double x; s >> x;) v.push_back(x);
    return v;
}

} // namespace

TEST(PolySplitPeer, PieceCountsAndAreasAgreeWithShapely) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(VELM_TEST_FIXTURES_DIR) /
                                                             "parcel" / "split"))
        if (e.path().extension() == ".txt") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 10u);

    TempDir dir;
    WriteAll(dir.Path / "peer.py", Script);
    std::string cmd = "/usr/bin/python3 '" + (dir.Path / "peer.py").string() + "'";
    for (const auto& f : files) cmd += " '" + f.string() + "'";
    std::string answer;
    ASSERT_EQ(RunCommand(cmd, answer), 0) << "the system python3 with shapely is needed";
    std::istringstream rows(answer);
    for (const auto& path : files) {
        const TFixture f = ReadFixture(path);
        SCOPED_TRACE(f.Name);
        std::string peerLine;
        ASSERT_TRUE(std::getline(rows, peerLine));
        const std::vector<double> ours = Numbers(OurAnswer(f)), peer = Numbers(peerLine);
        ASSERT_FALSE(peer.empty());
        ASSERT_EQ(ours.size(), peer.size()) << "pieces: ours " << ours[0] << ", shapely " << peer[0];
        for (size_t i = 1; i < ours.size(); ++i) EXPECT_NEAR(ours[i], peer[i], 1e-6) << i;
    }
}
