// Splitting against an independent peer, shapely (ShapelyPeer.h). Every fixture's cut points lie
// on the 0.1 mm grid of the clipping, so the areas agree to 1e-6 m².
#include "parcel/uPolySplit.h"

#include "edit/uModify.h"

#include "parcel/ShapelyPeer.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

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

// Our pieces' areas, or the whole polygon's when it was not split, ascending.
std::vector<double> OurAreas(const TPeerFixture& f) {
    TMapDoc doc;
    TPolyEnt* polygon = AddRings(doc, okPolygon, f.Polygons.at(0).Rings);
    TDivPieceArray pieces;
    TDivSegArray segs;
    bool onlyEnters = false;
    TIdArray used;
    const int32_t n = SplitPolygonByLines(doc, polygon, f.Lines, f.Tol, pieces, segs, onlyEnters, used);
    std::vector<double> areas;
    for (const TDivPiece& p : pieces) areas.push_back(p.Area);
    if (n == 1) areas.push_back(doc.ObjectArea(polygon));
    std::sort(areas.begin(), areas.end());
    return areas;
}

// The polygon cut in a map by its lines as polylines, as the polygon-cutting tool does it: the
// areas of every polygon afterwards, ascending; the sum of the areas against the polygon's before.
std::vector<double> CutInMap(const TPeerFixture& f, double& sumError) {
    TMapDoc doc;
    TMapObject* polygon = AddRings(doc, okPolygon, f.Polygons.at(0).Rings);
    const double before = doc.ObjectArea(polygon);
    TMapObjArray lines;
    for (const TPtArray& l : f.Lines) lines.push_back(AddRings(doc, okPolyline, {l}));
    TIdArray ids;
    TSplitCounts counts;
    CutPolygonsByPolylines(ids, doc, {polygon}, lines, counts);
    std::vector<double> areas;
    double sum = 0;
    for (const auto& o : doc.Objects)
        if (o->GetKind() == okPolygon) sum += areas.emplace_back(doc.ObjectArea(o.get()));
    sumError = std::fabs(sum - before);
    std::sort(areas.begin(), areas.end());
    return areas;
}

// Without the faces under 0.001 m² that no piece keeps.
std::vector<double> LandAreas(std::vector<double> areas) {
    std::erase_if(areas, [](double a) { return a < 0.001; });
    return areas;
}

} // namespace

TEST(PolySplitPeer, PieceCountsAndAreasAgreeWithShapely) {
    const std::vector<std::filesystem::path> files = PeerFixtureFiles("split");
    ASSERT_GE(files.size(), 10u);
    const TPeerFaces faces = ShapelyFaces(files);
    ASSERT_EQ(faces.size(), files.size()) << "the system python3 with shapely is needed";
    for (size_t k = 0; k < files.size(); ++k) {
        const TPeerFixture f = ReadPeerFixture(files[k]);
        SCOPED_TRACE(f.Name);
        ASSERT_EQ(faces[k].size(), 1u);
        const std::vector<double> ours = OurAreas(f), &peer = faces[k][0];
        ASSERT_EQ(ours.size(), peer.size());
        for (size_t i = 0; i < ours.size(); ++i) EXPECT_NEAR(ours[i], peer[i], 1e-6) << i;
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
    const TPeerFaces faces = ShapelyFaces({dir.Path / "chords.txt"});
    ASSERT_EQ(faces.size(), 1u) << "the system python3 with shapely is needed";
    ASSERT_EQ(faces[0].size(), 1u);
    const std::vector<double> peer = LandAreas(faces[0][0]);
    const std::vector<double> ours = LandAreas(OurAreas(ReadPeerFixture(dir.Path / "chords.txt")));
    ASSERT_GT(peer.size(), 100u);
    ASSERT_EQ(ours.size(), peer.size());
    for (size_t i = 0; i < ours.size(); ++i) EXPECT_NEAR(ours[i], peer[i], 0.005) << i;
}

TEST(PolySplitPeer, PolygonsCutInAMapAgreeWithShapely) {
    std::vector<std::filesystem::path> files = PeerFixtureFiles("split");
    std::erase_if(files, [](const std::filesystem::path& p) { return ReadPeerFixture(p).Tol != 0.001; });
    ASSERT_GE(files.size(), 5u);
    const TPeerFaces faces = ShapelyFaces(files);
    ASSERT_EQ(faces.size(), files.size()) << "the system python3 with shapely is needed";
    for (size_t k = 0; k < files.size(); ++k) {
        const TPeerFixture f = ReadPeerFixture(files[k]);
        SCOPED_TRACE(f.Name);
        ASSERT_EQ(faces[k].size(), 1u);
        double sumError = 0;
        const std::vector<double> ours = CutInMap(f, sumError), &peer = faces[k][0];
        EXPECT_LT(sumError, 1e-6);
        ASSERT_EQ(ours.size(), peer.size());
        for (size_t i = 0; i < ours.size(); ++i) EXPECT_NEAR(ours[i], peer[i], 1e-6) << i;
    }
}
