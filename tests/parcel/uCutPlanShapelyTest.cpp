// Cutting whole maps against shapely (ShapelyPeer.h): the parcels of each cut fixture, on shared
// corner points, are planned and cut; the new parcels' count and areas are those of shapely's
// faces of the polygons it splits. Every cut point lies on the 0.1 mm grid of the clipping.
#include "parcel/uCutPlan.h"

#include "parcel/DivPlanDoc.h"
#include "parcel/ShapelyPeer.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct TCutMap : TDivPlanDoc {
    TMapObjArray Parcels, Lines;
    std::map<std::pair<double, double>, int32_t> PointAt;

    explicit TCutMap(const TPeerFixture& f) {
        B.Layer(106, "").geometry = lgLine;
        for (const TPeerPolygon& p : f.Polygons) {
            auto poly = std::make_unique<TPolyEnt>(okPolygon);
            poly->Layer = 20;
            for (const TPtArray& ring : p.Rings) poly->Rings.push_back(Ids(ring));
            poly->SetAttrValue("HRSZ", p.Hrsz);
            Parcels.push_back(Doc.AddObject(std::move(poly)));
        }
        for (const TPtArray& l : f.Lines) {
            auto line = std::make_unique<TPolyEnt>(okPolyline);
            line->Layer = 106;
            line->Rings = {Ids(l)};
            Lines.push_back(Doc.AddObject(std::move(line)));
        }
    }
    // One point per position, as the parcels of a map share their corners.
    TIdArray Ids(const TPtArray& ring) {
        TIdArray ids;
        for (TPt p : ring) {
            auto [it, added] = PointAt.try_emplace({p.X, p.Y}, 0);
            if (added) it->second = B.Point(p.X, p.Y)->Id;
            ids.push_back(it->second);
        }
        return ids;
    }
};

} // namespace

TEST(CutPlanPeer, NewParcelsAgreeWithShapely) {
    const std::vector<std::filesystem::path> files = PeerFixtureFiles("cut");
    ASSERT_GE(files.size(), 4u);
    const TPeerFaces faces = ShapelyFaces(files);
    ASSERT_EQ(faces.size(), files.size()) << "the system python3 with shapely is needed";
    for (size_t k = 0; k < files.size(); ++k) {
        const TPeerFixture f = ReadPeerFixture(files[k]);
        SCOPED_TRACE(f.Name);
        ASSERT_EQ(faces[k].size(), f.Polygons.size());
        std::vector<double> peer;
        size_t split = 0;
        for (const std::vector<double>& polygon : faces[k])
            if (polygon.size() > 1) {
                peer.insert(peer.end(), polygon.begin(), polygon.end());
                ++split;
            }
        std::sort(peer.begin(), peer.end());

        TCutMap m(f);
        TCutPlan plan;
        PlanCut(plan, m.Doc, m.Parcels, m.Lines, {}, f.Tol, {}, nullptr, {});
        EXPECT_EQ(plan.Parcels.size(), split);
        const int32_t minId = m.Doc.NextId - 1;
        TCutCounts counts;
        EXPECT_EQ(ExecuteCut(m.Doc, plan, f.Tol, false, false, counts), int32_t(peer.size()));
        std::vector<double> ours;
        size_t kept = 0;
        for (const auto& o : m.Doc.Objects)
            if (o->Layer == 20 && o->GetKind() == okPolygon) {
                if (o->Id > minId)
                    ours.push_back(m.Doc.ObjectArea(o.get()));
                else
                    ++kept;
            }
        std::sort(ours.begin(), ours.end());
        EXPECT_EQ(kept, f.Polygons.size() - split);
        ASSERT_EQ(ours.size(), peer.size());
        for (size_t i = 0; i < ours.size(); ++i) EXPECT_NEAR(ours[i], peer[i], 1e-6) << i;
    }
}
