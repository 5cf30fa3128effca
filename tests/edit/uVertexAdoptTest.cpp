/*
 * Plans and applies the transfer of line vertices to the point layer that the line's layer names.
 * AdoptVertices lists one row per point that is not on that layer yet, either moving it there or
 * replacing it with a point already at the same place; ApplyAdoptPlan carries the rows out and
 * returns how many it applied. A caller may edit the plan in between, for instance by skipping
 * rows. The fixture builds the layers, the table and the point codes that both steps consult.
 */
#include "edit/uVertexAdopt.h"

#include "model/uModel.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

namespace {

// Lines of layer 1 keep their vertices on point layer 10 (table RESZLETPONT); layer 11 is a plain
// point layer, 12 a locked one, 13 a locked line layer with the same vertex layer. Point codes are
// a rank, a stabilisation (1, 2) and a kind (a, b): rank 3 takes any, rank 4 only stabilisation 2.
class VertexAdopt : public ::testing::Test {
protected:
    // Declared before B, which is built from it: members are initialised in declaration order.
    TMapDoc Doc;
    TDocBuilder B{Doc};

    VertexAdopt() {
        // The tests rely on their own layers alone, so those of the template are dropped first.
        Doc.Template->Layers.clear();
        Doc.DefPointLayer = -1;
        TTableDef& t = B.Table("RESZLETPONT");
        TDocBuilder::Field(t, "OBJ_FELS");
        // Returns the layer so that single settings, such as the lock or the export mode, can be
        // changed on the spot.
        auto layer = [&](int32_t no, TLayerGeom g, int32_t vertex,
                         const std::string& table = {}) -> TLayerDef& {
            TLayerDef& l = B.Layer(no, table);
            l.geometry = g;
            l.vertexLayer = vertex;
            l.export_ = "none";
            l.name = "r" + std::to_string(no);
            return l;
        };
        layer(1, lgLine, 10);
        layer(10, lgPoint, -1, "RESZLETPONT").export_ = "eing";
        layer(11, lgPoint, -1);
        layer(12, lgPoint, -1).locked = true;
        layer(13, lgLine, 10).locked = true;
        auto g = std::make_unique<TPointCodeGroup>();
        g->tables = "RESZLETPONT";
        g->Stabs = {{"1", "egy"}, {"2", "kettő"}};
        g->Kinds = {{"a", "á"}, {"b", "bé"}};
        auto rank = [&](const std::string& code, const std::string& objFels, const std::string& stab) {
            auto r = std::make_unique<TPointCodeRank>();
            r->code = code;
            r->objFels = objFels;
            r->stab = stab;
            g->Ranks.push_back(std::move(r));
        };
        rank("3", "X1", "*");
        // The OBJ_FELS values are deliberately not in order, so that picking the smallest differs
        // from picking the first.
        rank("4", "B, A", "2");
        // Must come after the last rank, because the lambda adds to g and g is empty once moved.
        Doc.Template->PointCodes.push_back(std::move(g));
    }

    TMapPoint* Pt(TPt p, int32_t layer, const std::string& no) {
        TMapPoint* q = B.Point(p.X, p.Y, layer);
        q->No = no;
        return q;
    }
    // Takes ids rather than coordinates, so that several lines can share the same point.
    TPolyEnt* Line(const TIdArray& ids, int32_t layer = 1) {
        auto e = std::make_unique<TPolyEnt>(okPolyline);
        e->Layer = layer;
        e->Rings = {ids};
        return static_cast<TPolyEnt*>(Doc.AddObject(std::move(e)));
    }
    TVertexAdoptItemArray Plan(const TMapObjArray& objects, const std::string& rank = "3") {
        TVertexAdoptItemArray plan;
        AdoptVertices(plan, Doc, objects, rank);
        return plan;
    }
};

TEST_F(VertexAdopt, RowsForSharedAndCoincidentPoints) {
    // The same layout near the origin and at large positive and negative coordinates, where a 1 mm
    // comparison is more exposed to rounding and cell borders.
    for (const TPt o : {TPt{0, 0}, TPt{1e7, 1e7}, TPt{-1e7, -1e7}, TPt{-654321.4567, 238765.0005}}) {
        Doc.Clear();
        TMapPoint* a = Pt(o + TPt{0, 0}, 11, "A");
        TMapPoint* b = Pt(o + TPt{0.0007, 0.0006}, 11, "B"); // within 1 mm of a
        TMapPoint* c = Pt(o + TPt{10, 0}, 11, "C");
        TMapPoint* e = Pt(o + TPt{10.0009, 0}, 10, "E"); // already on the vertex layer
        TMapPoint* d = Pt(o + TPt{20, 0}, 10, "D");
        TPolyEnt* l1 = Line({a->Id, c->Id, d->Id});
        TPolyEnt* l2 = Line({c->Id, b->Id});
        // A point passed among the objects; it adds no row, as only the vertices of lines are
        // adopted.
        TMapPoint* text = Pt(o, 11, "T");
        const TVertexAdoptItemArray plan = Plan({text, l1, l2});
        // Five line vertices but three rows: c is shared, and d is already on layer 10.
        ASSERT_EQ(plan.size(), 3u) << o.X;
        EXPECT_EQ(plan[0].PointId, a->Id);
        // Action 0 moves the point to the target layer; 1 replaces it in the lines with
        // ExistingPointId.
        EXPECT_EQ(plan[0].Action, 0);
        EXPECT_EQ(plan[0].TargetLayer, 10);
        EXPECT_EQ(plan[0].SourceLayer, 11);
        EXPECT_EQ(plan[1].PointId, c->Id); // shared by both lines: one row
        EXPECT_EQ(plan[1].Action, 1);
        EXPECT_EQ(plan[1].ExistingPointId, e->Id);
        EXPECT_EQ(plan[1].Note, "meglévő pontra cserélődik (E)");
        EXPECT_EQ(plan[2].PointId, b->Id); // at the place of a, which the plan moves first
        EXPECT_EQ(plan[2].Action, 1);
        EXPECT_EQ(plan[2].ExistingPointId, a->Id);
        EXPECT_EQ(plan[2].Note, "meglévő pontra cserélődik (A)");

        // Rows depend on their order: b is replaced by a, which reaches layer 10 only through the
        // first row.
        EXPECT_EQ(ApplyAdoptPlan(Doc, plan), 3);
        EXPECT_EQ(a->Layer, 10);
        EXPECT_EQ(l1->Rings[0], (TIdArray{a->Id, e->Id, d->Id}));
        // Both entries of l2 are replaced, c by e and b by a, so the lines still share their
        // vertices.
        EXPECT_EQ(l2->Rings[0], (TIdArray{e->Id, a->Id}));
        EXPECT_NE(Doc.FindPointById(c->Id), nullptr); // the replaced points stay
        EXPECT_NE(Doc.FindPointById(b->Id), nullptr);
    }
}

TEST_F(VertexAdopt, CodesNotesAndObjFels) {
    TMapPoint* kept = Pt({0, 0}, 11, "1");
    // Already a valid code (rank 4, stabilisation 2, kind b), so it stays whichever rank is asked
    // for.
    kept->Code = "42b";
    TMapPoint* composed = Pt({5, 0}, 11, "2");
    // Matches no rank, so a code has to be composed: rank, then stabilisation, then kind. Rank 3
    // accepts any stabilisation and gets the first, giving 3 + 1 + b.
    composed->Code = "zz";
    TPolyEnt* line = Line({kept->Id, composed->Id});
    struct TCase {
        std::string Rank;
        std::string Code, Note, ObjFels; // of the composed row
    } const cases[] = {
        {"3", "31b", "", "X1"},                                 // last kind of the group
        {"4", "42b", "a rendűséghez kötött állandósítás", "A"}, // the rank's stabilisation, smallest OBJ_FELS
        {"9", "", "ismeretlen rendűség", ""},
    };
    for (const TCase& c : cases) {
        const TVertexAdoptItemArray plan = Plan({line}, c.Rank);
        ASSERT_EQ(plan.size(), 2u);
        EXPECT_TRUE(plan[0].CodeKept);
        EXPECT_EQ(plan[0].NewCode, "42b");
        EXPECT_EQ(plan[0].Note, "a pontkód marad");
        EXPECT_EQ(plan[1].NewCode, c.Code) << c.Rank;
        EXPECT_EQ(plan[1].Note, c.Note);
        EXPECT_EQ(AdoptObjFelsValue(Doc, plan[1]), c.ObjFels);
        EXPECT_EQ(IsAdoptCodeValid(Doc, plan[1], plan[1].NewCode), !c.Code.empty());
    }
    // The unknown rank moves the point and leaves its code.
    EXPECT_EQ(ApplyAdoptPlan(Doc, Plan({line}, "9")), 2);
    EXPECT_EQ(composed->Layer, 10);
    EXPECT_EQ(composed->Code, "zz");
    EXPECT_EQ(kept->Code, "42b");
    // Filled from the point's own code 42b, which belongs to rank 4, even though the requested
    // rank is unknown.
    EXPECT_EQ(Doc.GetFieldValue(kept, "OBJ_FELS"), "A");

    TVertexAdoptItem noTable;
    noTable.TargetLayer = 11;
    // Layer 11 has no table and therefore no code group to check against, so any code passes.
    EXPECT_TRUE(IsAdoptCodeValid(Doc, noTable, "anything"));
}

TEST_F(VertexAdopt, DefaultRankFollowsTheLinesDefaultCodes) {
    TPolyEnt* line = Line({Pt({0, 0}, 11, "1")->Id, Pt({1, 0}, 11, "2")->Id});
    EXPECT_EQ(DefaultAdoptRank(Doc, {line}), "3"); // the first rank of the table's first group
    // The line layer's default code 42a starts with rank 4, which now takes precedence over the
    // first rank.
    Doc.Template->LayerByNo(1)->defaultPointCode = "42a";
    EXPECT_EQ(DefaultAdoptRank(Doc, {line}), "4");
    // Without lines there is no vertex layer to take a rank from.
    EXPECT_EQ(DefaultAdoptRank(Doc, {}), "");
}

TEST_F(VertexAdopt, LockedRowsAndLeftOutRowsAreNeverApplied) {
    TMapPoint* onLocked = Pt({0, 0}, 12, "L");
    TMapPoint* shared = Pt({5, 0}, 11, "S");
    // Lies at the place of shared on the vertex layer, so shared would have to be replaced and not
    // just moved.
    Pt({5, 0}, 10, "E");
    TMapPoint* free = Pt({9, 0}, 11, "F");
    TPolyEnt* line = Line({onLocked->Id, shared->Id, free->Id});
    Line({shared->Id, free->Id}, 13); // a replacement would change a line of the locked layer
    TVertexAdoptItemArray plan = Plan({line});
    ASSERT_EQ(plan.size(), 3u);
    for (size_t i : {0u, 1u}) {
        EXPECT_TRUE(plan[i].Skip && plan[i].Locked);
        EXPECT_EQ(plan[i].Note, "zárolt réteg, kimarad");
        // A locked row names no replacement, even though E lies at the place of shared.
        EXPECT_EQ(plan[i].ExistingPointId, 0);
    }
    // Free is also used by the line on the locked layer, but moving a point leaves the ids in that
    // line's ring as they are.
    EXPECT_FALSE(plan[2].Locked);
    // Skipped by hand, so the plan now has no row left to apply.
    plan[2].Skip = true;
    const TIdArray before = line->Rings[0];
    EXPECT_EQ(ApplyAdoptPlan(Doc, plan), 0);
    // Clearing Skip is not enough; Locked is checked on its own when the plan is applied.
    plan[0].Skip = plan[1].Skip = false; // locked rows stay out even when not skipped
    EXPECT_EQ(ApplyAdoptPlan(Doc, plan), 0);
    EXPECT_EQ(line->Rings[0], before);
    EXPECT_EQ(free->Layer, 11);
    EXPECT_EQ(onLocked->Layer, 12);
}

} // namespace
