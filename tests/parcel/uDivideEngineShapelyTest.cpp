// Dividing fixture parcels against shapely (ShapelyPeer.h): the faces the engine's dividing lines
// cut from each parcel have the areas asked for, and the engine's own measure of them agrees.
// A fixture's "# divide mode reverse Ax Ay Bx By part …" line gives the division; the last part
// takes the rest.
#include "parcel/uDivideEngine.h"

#include "parcel/DivPlanDoc.h"
#include "parcel/ShapelyPeer.h"

#include <fmt/printf.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Parts holds only the areas written in the fixture; the test appends the last one once the
// parcel's area is known.
struct TDivideCase {
    int32_t Mode = 0;
    bool Reverse = false;
    TPt A, B;
    TAreaArray Parts;
};

// "# divide 0 1 0 0 40 0 600" gives Mode 0, Reverse true, A (0, 0), B (40, 0) and Parts {600}. A
// fixture should hold one such line, because a second would replace the direction but add to
// Parts. Without any, the defaults and an empty Parts come back.
TDivideCase ReadDivideLine(const std::filesystem::path& path) {
    TDivideCase c;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream w(line);
        std::string hash, word;
        // The hash sign is read as a word of its own, so it needs a blank after it.
        if (!(w >> hash >> word) || hash != "#" || word != "divide") continue;
        int reverse = 0;
        w >> c.Mode >> reverse >> c.A.X >> c.A.Y >> c.B.X >> c.B.Y;
        c.Reverse = reverse != 0;
        // Reads until the line ends or something that is not a number follows.
        for (double v; w >> v;) c.Parts.push_back(v);
    }
    return c;
}

} // namespace

TEST(DivideEnginePeer, PartsAgreeWithShapely) {
    const std::vector<std::filesystem::path> files = PeerFixtureFiles("divide");
    // Without this check an empty fixture folder would let the loops run over nothing and the test
    // pass.
    ASSERT_GE(files.size(), 3u);
    TempDir dir;
    std::vector<std::filesystem::path> cut;
    // One entry per fixture, in the order of files and cut; the comparison at the end relies on
    // the shared index.
    std::vector<TAreaArray> exact, targets, pieces;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const TPeerFixture f = ReadPeerFixture(file);
        TDivideCase c = ReadDivideLine(file);
        ASSERT_EQ(f.Polygons.size(), 1u);
        TDivPlanDoc d;
        TPolyEnt* parcel = nullptr;
        {
            auto poly = std::make_unique<TPolyEnt>(okPolygon);
            poly->Layer = 20;
            for (const TPtArray& ring : f.Polygons[0].Rings) {
                TIdArray ids;
                // Rings store point ids, so each vertex first becomes a map point of the document.
                for (TPt p : ring) ids.push_back(d.B.Point(p.X, p.Y)->Id);
                poly->Rings.push_back(ids);
            }
            parcel = static_cast<TPolyEnt*>(d.Doc.AddObject(std::move(poly)));
        }
        // For a parcel of 1000 m² and one given part of 600, the rest is 400. The parts thus add
        // up to the parcel's area as the engine measures it.
        double rest = ParcelArea(d.Doc, parcel);
        for (double v : c.Parts) rest -= v;
        c.Parts.push_back(rest);
        TDivPlan plan;
        DividePolygonByArea(plan, d.Doc, parcel, c.A, c.B, c.Mode, c.Reverse, c.Parts, nullptr);
        ASSERT_TRUE(plan.Ok) << plan.Error;

        // The fixture again, with the dividing lines drawn well across the parcel.
        std::ofstream out(dir.Path / file.filename());
        for (const TPtArray& ring : f.Polygons[0].Rings) {
            out << "ring\n";
            // 17 significant digits carry a double through text unchanged, so the peer works on
            // the same coordinates.
            for (TPt p : ring) out << fmt::sprintf("%.17g %.17g\n", p.X, p.Y);
        }
        // The normal turned by 90 degrees, which is the direction of the dividing lines.
        const TPt t{-plan.Normal.Y, plan.Normal.X};
        const TPt mid = PolygonLabelPoint(f.Polygons[0].Rings[0]);
        TAreaArray measured;
        double below = 0;
        for (size_t k = 0; k < plan.Offsets.size(); ++k) {
            // Moves mid along the normal until it lies on the line: with normal (0, 1), offset 15
            // and mid (20, 12.5) this gives (20, 15). The normal must have unit length for that.
            const TPt on = mid + plan.Normal * (plan.Offsets[k] - Dot(plan.Normal, mid));
            const TPt p = on - t * 1000, q = on + t * 1000;
            out << fmt::sprintf("line\n%.17g %.17g\n%.17g %.17g\n", p.X, p.Y, q.X, q.Y);
            const double a = AreaBelowLine(d.Doc, parcel, plan.Normal, plan.Offsets[k]);
            // AreaBelowLine counts everything up to the line, so a strip is the difference to the
            // line before it, and the offsets have to ascend. Totals of 600 and 1000 mean strips
            // of 600 and 400.
            measured.push_back(a - below);
            below = a;
        }
        measured.push_back(ParcelArea(d.Doc, parcel) - below);
        cut.push_back(dir.Path / file.filename());
        TAreaArray got;
        for (const TDivPiece& p : plan.Pieces) got.push_back(p.Area);
        // The faces from the peer carry no part number, so the lists are ordered by size to be
        // compared entry by entry.
        for (TAreaArray* v : {&measured, &c.Parts, &got}) std::sort(v->begin(), v->end());
        exact.push_back(measured);
        targets.push_back(c.Parts);
        pieces.push_back(got);
    }
    const TPeerFaces faces = ShapelyFaces(cut);
    ASSERT_EQ(faces.size(), cut.size()) << "the system python3 with shapely is needed";
    for (size_t k = 0; k < cut.size(); ++k) {
        SCOPED_TRACE(files[k].filename().string());
        // Each file holds one parcel and therefore gives one list of faces.
        ASSERT_EQ(faces[k].size(), 1u);
        const std::vector<double>& peer = faces[k][0];
        ASSERT_EQ(peer.size(), targets[k].size());
        for (size_t i = 0; i < peer.size(); ++i) {
            EXPECT_NEAR(exact[k][i], peer[i], 1e-6) << i;
            EXPECT_NEAR(targets[k][i], peer[i], 1e-6) << i;
            EXPECT_NEAR(pieces[k][i], peer[i], 1e-6) << i;
        }
    }
}
