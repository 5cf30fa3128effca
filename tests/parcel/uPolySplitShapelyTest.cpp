// Splitting against an independent peer: shapely (the Debian python3-shapely, hence the system
// python) polygonizes the union of each fixture's boundary and lines and keeps the faces inside the
// polygon. Every fixture's cut points lie on the 0.1 mm grid of the clipping, so the areas agree to
// 1e-6 m².
#include "parcel/uPolySplit.h"

#include "edit/uModify.h"

#include "model/DocBuilder.h"
#include "support/RunCommand.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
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

// A polygon or polyline of the map whose rings are new points at the given corners.
TPolyEnt* AddRings(TMapDoc& doc, TObjKind kind, const TRingArray& rings) {
    TDocBuilder b{doc};
    auto poly = std::make_unique<TPolyEnt>(kind);
    for (const TPtArray& ring : rings) {
        TIdArray ids;
        for (TPt p : ring) ids.push_back(b.Point(p.X, p.Y)->Id);
        poly->Rings.push_back(ids);
    }
    return static_cast<TPolyEnt*>(doc.AddObject(std::move(poly)));
}

// The count, then the areas in ascending order.
std::string AreasAnswer(std::vector<double> areas) {
    std::sort(areas.begin(), areas.end());
    std::ostringstream s;
    s.precision(17);
    s << areas.size();
    for (double a : areas) s << " " << a;
    return s.str();
}

// Our pieces' areas, or the whole polygon's when it was not split, with the count first.
std::string OurAnswer(const TFixture& f) {
    TMapDoc doc;
    TPolyEnt* polygon = AddRings(doc, okPolygon, f.Rings);
    TDivPieceArray pieces;
    TDivSegArray segs;
    bool onlyEnters = false;
    TIdArray used;
    const int32_t n = SplitPolygonByLines(doc, polygon, f.Lines, f.Tol, pieces, segs, onlyEnters, used);
    std::vector<double> areas;
    for (const TDivPiece& p : pieces) areas.push_back(p.Area);
    if (n == 1) areas.push_back(doc.ObjectArea(polygon));
    return AreasAnswer(areas);
}

std::vector<double> Numbers(const std::string& line) {
    std::istringstream s(line);
    std::vector<double> v;
    for (double x; s >> x;) v.push_back(x);
    return v;
}

// shapely's answer line for each fixture file, in order; empty when it did not run.
std::vector<std::string> ShapelyAnswers(const std::vector<std::filesystem::path>& files) {
    TempDir dir;
    WriteAll(dir.Path / "peer.py", Script);
    std::string cmd = "/usr/bin/python3 '" + (dir.Path / "peer.py").string() + "'";
    for (const auto& f : files) cmd += " '" + f.string() + "'";
    std::string answer;
    std::vector<std::string> lines;
    if (RunCommand(cmd, answer) != 0) return lines;
    std::istringstream rows(answer);
    for (std::string line; std::getline(rows, line);) lines.push_back(line);
    return lines;
}

// The polygon cut in a map by its lines as polylines: the areas of every polygon afterwards, the
// count first; the sum of the areas against the polygon's before the cut.
std::string CutInMap(const TFixture& f, double& sumError) {
    TMapDoc doc;
    TMapObject* polygon = AddRings(doc, okPolygon, f.Rings);
    const double before = doc.ObjectArea(polygon);
    TMapObjArray lines;
    for (const TPtArray& l : f.Lines) lines.push_back(AddRings(doc, okPolyline, {l}));
    TIdArray ids;
    TCutCounts counts;
    CutPolygonsByPolylines(ids, doc, {polygon}, lines, counts);
    std::vector<double> areas;
    double sum = 0;
    for (const auto& o : doc.Objects)
        if (o->GetKind() == okPolygon) sum += areas.emplace_back(doc.ObjectArea(o.get()));
    sumError = std::fabs(sum - before);
    return AreasAnswer(areas);
}

// Areas without the count in front, and without the faces under 0.001 m² that no piece keeps.
std::vector<double> LandAreas(const std::string& answer) {
    std::vector<double> v = Numbers(answer);
    if (!v.empty()) v.erase(v.begin());
    std::erase_if(v, [](double a) { return a < 0.001; });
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

    const std::vector<std::string> answers = ShapelyAnswers(files);
    ASSERT_EQ(answers.size(), files.size()) << "the system python3 with shapely is needed";
    for (size_t k = 0; k < files.size(); ++k) {
        const TFixture f = ReadFixture(files[k]);
        SCOPED_TRACE(f.Name);
        const std::vector<double> ours = Numbers(OurAnswer(f)), peer = Numbers(answers[k]);
        ASSERT_FALSE(peer.empty());
        ASSERT_EQ(ours.size(), peer.size()) << "pieces: ours " << ours[0] << ", shapely " << peer[0];
        for (size_t i = 1; i < ours.size(); ++i) EXPECT_NEAR(ours[i], peer[i], 1e-6) << i;
    }
}

// Chords at random angles across a wavy parcel with a hole, at national grid coordinates: their
// crossings fall off the 0.1 mm grid, so areas agree to the rounding of the vertices (a few cm²
// at most on pieces of this size), and the dust faces shapely keeps are left out.
TEST(PolySplitPeer, RandomChordsAgreeWithShapely) {
    std::mt19937 gen(4711);
    std::uniform_real_distribution<double> angle(0, std::numbers::pi), offset(-45, 45);
    const TPt centre{652340, 241870};
    std::ostringstream text;
    text.precision(15);
    text << "tol 0.001\nring\n";
    for (int i = 0; i < 300; ++i) {
        const double a = 2 * std::numbers::pi * i / 300, r = 50 + 2 * std::sin(23 * a);
        text << centre.X + r * std::cos(a) << " " << centre.Y + r * std::sin(a) << "\n";
    }
    text << "ring\n";
    for (int i = 0; i < 12; ++i) {
        const double a = -2 * std::numbers::pi * i / 12;
        text << centre.X + 20 + 6 * std::cos(a) << " " << centre.Y - 10 + 6 * std::sin(a) << "\n";
    }
    for (int i = 0; i < 25; ++i) {
        const double a = angle(gen), d = offset(gen);
        const TPt dir{std::cos(a), std::sin(a)}, normal{-dir.Y, dir.X};
        const TPt p = centre + normal * d - dir * 70, q = centre + normal * d + dir * 70;
        text << "line\n" << p.X << " " << p.Y << "\n" << q.X << " " << q.Y << "\n";
    }
    TempDir dir;
    WriteAll(dir.Path / "chords.txt", text.str());
    const std::vector<std::string> answers = ShapelyAnswers({dir.Path / "chords.txt"});
    ASSERT_EQ(answers.size(), 1u) << "the system python3 with shapely is needed";
    const std::vector<double> peer = LandAreas(answers[0]);
    const std::vector<double> ours = LandAreas(OurAnswer(ReadFixture(dir.Path / "chords.txt")));
    ASSERT_GT(peer.size(), 100u);
    ASSERT_EQ(ours.size(), peer.size());
    for (size_t i = 0; i < ours.size(); ++i) EXPECT_NEAR(ours[i], peer[i], 0.005) << i;
}

// The same fixtures cut in a map, as the polygon-cutting tool does it.
TEST(PolySplitPeer, PolygonsCutInAMapAgreeWithShapely) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(VELM_TEST_FIXTURES_DIR) /
                                                             "parcel" / "split"))
        if (e.path().extension() == ".txt" && ReadFixture(e.path()).Tol == 0.001) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 5u);
    const std::vector<std::string> answers = ShapelyAnswers(files);
    ASSERT_EQ(answers.size(), files.size()) << "the system python3 with shapely is needed";
    for (size_t k = 0; k < files.size(); ++k) {
        const TFixture f = ReadFixture(files[k]);
        SCOPED_TRACE(f.Name);
        double sumError = 0;
        const std::vector<double> ours = Numbers(CutInMap(f, sumError)), peer = Numbers(answers[k]);
        EXPECT_LT(sumError, 1e-6);
        ASSERT_EQ(ours.size(), peer.size()) << "pieces: ours " << ours[0] << ", shapely " << peer[0];
        for (size_t i = 1; i < ours.size(); ++i) EXPECT_NEAR(ours[i], peer[i], 1e-6) << i;
    }
}
