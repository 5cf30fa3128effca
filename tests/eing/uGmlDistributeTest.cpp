/*
 * Carries the edits of a working map back to the source GML files and checks what each source
 * receives. TGmlDistributor holds the new, modified and deleted candidates, and each source takes
 * those that fall in its own change area. DistributeChanges returns the changed source as a map,
 * and DistributeToFile also writes it out when there is something to write. The distributor keeps
 * count of placements across calls, so what remains unplaced can be asked only after the last
 * source.
 */
#include "eing/uGmlDistribute.h"

#include "eing/DistributeMaps.h"
#include "exchange/gml/uGmlPackage.h"
#include "model/uChangeState.h"
#include "support/TestZip.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct TReread {
    TMapDoc Doc;
    int32_t Count(int32_t layer) const {
        return int32_t(std::count_if(Doc.Objects.begin(), Doc.Objects.end(),
                                     [layer](const auto& o) { return o->Layer == layer; }));
    }
};

std::unique_ptr<TReread> Reread(const TTemplate& t, const std::string& file) {
    auto r = std::make_unique<TReread>();
    // The template has to be in place before the import, so that the objects land on the layers
    // that Count is asked about.
    r->Doc.NewFromTemplate(&t);
    TGmlImportResult result;
    ImportEingGml(result, r->Doc, file, false);
    return r;
}

} // namespace

TEST(GmlDistribute, CandidatesOfTheWorkingMap) {
    TDistributeMaps m;
    const auto e = m.Edit();
    // The second argument limits the candidates to selected objects.
    const TGmlDistributor all(*m.Work, false);
    // New: building, lone point, crossing building (their corner points travel with them).
    EXPECT_EQ(all.CountOf(dkNew), 3);
    EXPECT_EQ(all.CountOf(dkModified), 3);
    EXPECT_EQ(all.CountOf(dkDeleted), 2);
    for (const auto& o : m.Work->Objects) o->Selected = true;
    const TGmlDistributor selected(*m.Work, true);
    EXPECT_EQ(selected.CountOf(dkNew), 3);
    EXPECT_EQ(selected.CountOf(dkModified), 3);
    // Deleted objects are no longer in the map and so cannot be selected, even when everything is.
    EXPECT_EQ(selected.CountOf(dkDeleted), 0);
    for (const auto& o : m.Work->Objects) o->Selected = o.get() == e.Building;
    // One candidate, although the building has four new corner points: they are not counted
    // separately.
    EXPECT_EQ(TGmlDistributor(*m.Work, true).Count(), 1);
}

TEST(GmlDistribute, EachSourceGetsTheChangesOfItsArea) {
    TDistributeMaps m;
    const auto e = m.Edit();
    // One distributor serves all three sources, because the checks after the loop rely on its
    // running totals.
    TGmlDistributor dist(*m.Work, false);
    const std::string out = (m.Dir.Path / "ki").string();
    fs::create_directories(out);
    struct TExpect {
        std::string Source;
        std::string Hrsz;
        int32_t New, Modified, Deleted, NewPoints;
    } expected[] = {
        {m.A, "1", 1, 2, 0, 4},
        {m.B, "2/1", 1, 1, 1, 0}, // the lone deleted point stays: fence 3003 of B uses it
        {m.C, "1", 1, 2, 0, 4},
    };
    std::vector<TDistFileResult> results;
    for (const TExpect& x : expected) {
        SCOPED_TRACE(x.Source);
        TDistFileResult r;
        DistributeToFile(dist, r, x.Source, ChangeFileName(x.Source, out));
        EXPECT_EQ(r.ParcelHrsz, x.Source == m.B ? "2" : "1");
        EXPECT_EQ(r.NewCount, x.New);
        EXPECT_EQ(r.ModifiedCount, x.Modified);
        EXPECT_EQ(r.DeletedCount, x.Deleted);
        EXPECT_EQ(r.NewPointCount, x.NewPoints);
        EXPECT_EQ(r.MissingCount, 0);
        EXPECT_EQ(r.OutFile, ChangeFileName(x.Source, out));
        EXPECT_TRUE(fs::exists(r.OutFile));
        results.push_back(r);
    }
    // Only the crossing building went nowhere; the overlapping areas took the building twice.
    EXPECT_EQ(dist.UnplacedObjects(), TIdArray{e.Crossing->Id});
    EXPECT_TRUE(dist.Crosses(e.Crossing));
    EXPECT_FALSE(dist.Crosses(e.Building));
    // Two objects were deleted and B removed just one, but the point kept for the fence does not
    // count as unplaced.
    EXPECT_EQ(dist.UnplacedDeletedCount(), 0);
    for (const TCand& c : dist.Cands)
        if (c.Obj == e.Building) {
            EXPECT_EQ(c.Placed, 2);
        }

    // Read back: the source content with exactly its changes.
    const auto a = Reread(m.Template, results[0].OutFile);
    EXPECT_EQ(a->Count(TDistributeMaps::LyBuilding), 1);
    EXPECT_EQ(a->Count(TDistributeMaps::LyFence), 2);
    // The source's own 11 points and the 4 corners of the new building.
    EXPECT_EQ(a->Count(TDistributeMaps::LyPoint), 11 + 4);
    EXPECT_EQ(m.ByGeobj(a->Doc, "3001")->GetAttrValue("OBJ_FELS"), "CA02");
    EXPECT_EQ(a->Doc.GetFieldValue(m.ByGeobj(a->Doc, "1001"), "JOGI_TERULET"), "");
    // The new number of parcel 1002 belongs to the area of B, so A keeps the old 2 while B gets
    // 2/1 below.
    EXPECT_EQ(a->Doc.GetFieldValue(m.ByGeobj(a->Doc, "1002"), "HRSZ"), "2");
    const auto b = Reread(m.Template, results[1].OutFile);
    EXPECT_EQ(b->Count(TDistributeMaps::LyBuilding), 0);
    EXPECT_EQ(b->Count(TDistributeMaps::LyFence), 2); // 3002 deleted, 3003 kept
    EXPECT_EQ(m.ByGeobj(b->Doc, "3002"), nullptr);
    EXPECT_NE(m.ByGeobj(b->Doc, "2007"), nullptr);
    EXPECT_EQ(b->Doc.GetFieldValue(m.ByGeobj(b->Doc, "1002"), "HRSZ"), "2/1");
    // The reverse case: the change of fence 3001 went to A, and B keeps its empty value.
    EXPECT_EQ(m.ByGeobj(b->Doc, "3001")->GetAttrValue("OBJ_FELS"), "");
    // The 12 points of the source, with the deleted 2007 still among them, and the new lone point.
    EXPECT_EQ(b->Count(TDistributeMaps::LyPoint), 12 + 1);
}

TEST(GmlDistribute, LegalAreaProtectionFollowsTheCopiedValue) {
    TDistributeMaps m;
    m.Edit();
    TGmlDistributor dist(*m.Work, false);
    TDistFileResult r;
    // No file is written here; the changed source comes back as a map.
    const auto a = DistributeChanges(dist, m.A, r);
    // The legal area copied to A is empty, so nothing is protected; B receives 450 and its parcel
    // is marked.
    EXPECT_EQ(m.ByGeobj(*a, "1001")->GetAttrValue("JOGI_VEDETT"), "");
    const auto b = DistributeChanges(dist, m.B, r);
    EXPECT_NE(m.ByGeobj(*b, "1002")->GetAttrValue("JOGI_VEDETT"), "");
    EXPECT_EQ(b->GetFieldValue(m.ByGeobj(*b, "1002"), "JOGI_TERULET"), "450");
    EXPECT_TRUE(a->HasBaseline());
}

TEST(GmlDistribute, NotesOfSourcesWithoutAreaChangesOrOriginals) {
    TDistributeMaps m;
    TDistFileResult r;
    {
        // Made before any edit, so there is nothing to distribute and no file appears.
        TGmlDistributor none(*m.Work, false);
        DistributeToFile(none, r, m.A, (m.Dir.Path / "a_valtozas.gml").string());
        EXPECT_EQ(r.Note, "nincs rá eső változás");
        EXPECT_EQ(r.OutFile, "");
        EXPECT_FALSE(fs::exists(m.Dir.Path / "a_valtozas.gml"));
    }

    const std::string noArea = m.Source("d.gml", "9999", false);
    m.Edit();
    // A new distributor is made after the edits, as the one above was built on the unchanged map.
    TGmlDistributor dist(*m.Work, false);
    DistributeToFile(dist, r, noArea, (m.Dir.Path / "d_valtozas.gml").string());
    EXPECT_EQ(r.Note, "nincs változási terület");
    EXPECT_EQ(r.OutFile, "");

    // A source lacking the modified objects of its area counts them and still writes the rest.
    TMapDoc bare;
    // This source has parcel 1002 and its four corners, but neither fence 3002 nor point 2007,
    // which the working map changed or deleted.
    bare.NewFromTemplate(&m.Template);
    TPolyEnt* p2 = TDistributeMaps::Poly(
        bare, okPolygon,
        {TDistributeMaps::Pt(bare, 20, 0, "2002")->Id, TDistributeMaps::Pt(bare, 20, 20, "2005")->Id,
         TDistributeMaps::Pt(bare, 40, 20, "2006")->Id, TDistributeMaps::Pt(bare, 40, 0, "2003")->Id},
        TDistributeMaps::LyParcel, "1002");
    p2->SetAttrValue("HRSZ", "2");
    // Names the parcel as the change area; without one the source would be turned away like the
    // one before.
    bare.Meta.SetValue("gmlGeobjIds", "1002");
    const std::string sparse = (m.Dir.Path / "e.gml").string();
    ExportEingGml(bare, sparse, false, "");
    DistributeChanges(dist, sparse, r);
    EXPECT_EQ(r.NewCount, 1);
    // The parcel itself is the one modified object that could be found here.
    EXPECT_EQ(r.ModifiedCount, 1);
    EXPECT_EQ(r.MissingCount, 2); // fence 3002 and point 2007
    EXPECT_EQ(r.Note, "2 módosított / törölt objektum nincs az eredeti állományban");
    // Missing objects are reported in the note but do not keep the file from being written.
    DistributeToFile(dist, r, sparse, (m.Dir.Path / "e_valtozas.gml").string());
    EXPECT_TRUE(fs::exists(r.OutFile));
}

TEST(GmlDistribute, ChangeFileNamesStayInTheOutputFolder) {
    TempDir dir;
    const std::string gml = "<?xml version=\"1.0\"?><adat/>";
    struct TCase {
        std::string Member;
        std::string Expected; // empty: refused
    } cases[] = {
        {"x.gml", "x_valtozas.gml"},
        {"../x.gml", "x_valtozas.gml"},
        {"a/b/x.gml", "x_valtozas.gml"},
        {"a\\b\\Y.v1.GML", "Y.v1_valtozas.gml"},
    };
    for (const TCase& c : cases) {
        // The package is always p.zip, so the expected names show that the name comes from the GML
        // inside it.
        const std::string zip = (dir.Path / "p.zip").string();
        ASSERT_TRUE(WriteTestZip(zip, {{c.Member, gml}})) << c.Member;
        // Folders are dropped with either kind of slash, and only the last extension is cut, in
        // any letter case: Y.v1.GML gives Y.v1.
        EXPECT_EQ(ChangeFileName(zip, "/ki"), "/ki/" + c.Expected) << c.Member;
    }
    // For a plain GML the name comes from its path, and a slash at the end of the folder is not
    // doubled.
    EXPECT_EQ(ChangeFileName("/be/forras.gml", "/ki/"), "/ki/forras_valtozas.gml");
    const std::string two = (dir.Path / "ketto.zip").string();
    ASSERT_TRUE(WriteTestZip(two, {{"a.gml", gml}, {"b.gml", gml}}));
    // With two GML files inside there is no single name to take, so the call throws.
    EXPECT_THROW(ChangeFileName(two, "/ki"), EGmlPackage);
}
