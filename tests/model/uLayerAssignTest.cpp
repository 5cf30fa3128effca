/*
 * Checks how a map document gives points their layer's defaults, moves them between layers and
 * picks default layers. The fixture builds a small template with point, line and polygon layers,
 * one symbol and a point-code group, and its tests get their points from one helper before calling
 * the document. Expected values come from that set-up, so changing a layer number, default code or
 * vertex layer there shifts several tests at once. Two further tests build their own documents
 * from tables of cases.
 */
#include "model/uLayerAssign.h"
#include "model/uMapDoc.h"

#include "model/uTemplate.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

namespace {

// Point layers 1 and 2 (table PT with OBJ_FELS and a point-code field), line layer 5 whose vertices
// go to layer 2, polygon layer 6 whose vertices go to layer 1.
struct TLayersDoc : ::testing::Test {
    TMapDoc Doc;
    // B is built from Doc, and members are initialised in declaration order, so Doc has to stay
    // above it.
    TDocBuilder B{Doc};
    TTableDef* Pt = nullptr;

    void SetUp() override {
        Pt = &B.Table("PT");
        TDocBuilder::Field(*Pt, "OBJ_FELS");
        TDocBuilder::Field(*Pt, "KOD", "point.code");
        TLayerDef& l1 = B.Layer(1, "PT");
        l1.geometry = lgPoint;
        l1.defaultObjFels = "F1";
        l1.defaultPointCode = "11";
        l1.defaultSymbol = "501";
        l1.pointNo = "100";
        TLayerDef& l2 = B.Layer(2, "PT");
        l2.geometry = lgPoint;
        l2.defaultObjFels = "F2";
        l2.defaultPointCode = "22";
        B.Layer(5).geometry = lgLine;
        Doc.Template->LayerByNo(5)->vertexLayer = 2;
        B.Layer(6).geometry = lgPolygon;
        Doc.Template->LayerByNo(6)->vertexLayer = 1;
        // Layer 1 names its symbol by the code 501, while a point ends up holding the id sym-a;
        // keeping the two different shows that the code is looked up.
        auto s = std::make_unique<TSymbol>();
        s->id = "sym-a";
        s->code = "501";
        Doc.Template->Symbols.push_back(std::move(s));

        // The code 123 used further down is made of this rank, stab and kind. Rank 1 lists F1 and
        // F9, so F9 may stand beside that code and F3 may not.
        auto group = std::make_unique<TPointCodeGroup>();
        group->tables = "PT";
        auto rank = std::make_unique<TPointCodeRank>();
        rank->code = "1";
        rank->objFels = "F1, F9";
        group->Ranks.push_back(std::move(rank));
        group->Stabs.push_back({"2", "vascső"});
        group->Kinds.push_back({"3", "törés"});
        Doc.Template->PointCodes.push_back(std::move(group));
    }

    // The document owns the point from here on; the returned pointer lets a test change the stored
    // object in place.
    TMapPoint* NewPoint(int32_t layer) {
        auto p = std::make_unique<TMapPoint>();
        p->Layer = layer;
        return static_cast<TMapPoint*>(Doc.AddObject(std::move(p)));
    }
};

} // namespace

TEST_F(TLayersDoc, DefaultsFillOnlyWhatIsEmpty) {
    TMapPoint* p = NewPoint(1);
    Doc.ApplyLayerDefaults(p);
    EXPECT_EQ(p->GetAttrValue("OBJ_FELS"), "F1");
    EXPECT_EQ(p->Code, "11");
    EXPECT_EQ(p->Sym, "sym-a");

    TMapPoint* q = NewPoint(1);
    // All three values are set before the defaults are applied, and none of them equals a default
    // of layer 1, so an overwrite would show.
    q->SetAttrValue("OBJ_FELS", "X");
    q->Code = "K";
    q->Sym = "other";
    Doc.ApplyLayerDefaults(q);
    EXPECT_EQ(q->GetAttrValue("OBJ_FELS"), "X");
    EXPECT_EQ(q->Code, "K");
    EXPECT_EQ(q->Sym, "other");
}

TEST_F(TLayersDoc, MovingBetweenLayersRenewsDefaultsAndNumbers) {
    TMapPoint* p = NewPoint(2);
    Doc.ApplyLayerDefaults(p);
    EXPECT_EQ(p->GetAttrValue("OBJ_FELS"), "F2");
    // F2 came from layer 2 and gives way to layer 1's F1. The code 22 survives although layer 1
    // has 11, and the point, which had no number, takes 100.
    Doc.SetObjectLayer(p, 1);
    EXPECT_EQ(p->Layer, 1);
    EXPECT_EQ(p->GetAttrValue("OBJ_FELS"), "F1");
    EXPECT_EQ(p->Code, "22"); // a set code stays
    EXPECT_EQ(p->No, "100");

    // The earlier steps changed the document, so the flag is cleared first. Moving a point to the
    // layer it is already on must then touch neither the flag nor the counter.
    Doc.SetModified(false);
    const int32_t counter = Doc.ChangeCounter;
    Doc.SetObjectLayer(p, 1);
    EXPECT_FALSE(Doc.Modified);
    EXPECT_EQ(Doc.ChangeCounter, counter);
}

TEST_F(TLayersDoc, OBJ_FELSContinuesThePreviousPointWhenTheRuleSaysSo) {
    TDocBuilder::AutoRule(*Pt, "OBJ_FELS", "{prev:OBJ_FELS}", awFill);
    // This point has to be added before p, because the rule copies the value of the previous
    // point: p gets F7 and not layer 1's default F1.
    NewPoint(1)->SetAttrValue("OBJ_FELS", "F7");
    TMapPoint* p = NewPoint(2);
    p->SetAttrValue("OBJ_FELS", "F2");
    Doc.SetObjectLayer(p, 1);
    EXPECT_EQ(p->GetAttrValue("OBJ_FELS"), "F7");
}

TEST_F(TLayersDoc, LayerPointCodeDropsAnOBJ_FELSTheCodeDoesNotAllow) {
    Doc.Template->LayerByNo(2)->defaultPointCode = "123";
    // With code 123, F9 is allowed by rank 1 and stays, while F3 is not in the rank's list and is
    // emptied.
    for (auto [objFels, kept] : {std::pair{"F9", "F9"}, {"F3", ""}}) {
        TMapPoint* p = NewPoint(1);
        p->SetAttrValue("OBJ_FELS", objFels);
        Pt->FieldByName("KOD")->editor = "pointcode";
        Doc.ApplyLayerPointCode(p, 2);
        EXPECT_EQ(p->Code, "123");
        EXPECT_EQ(p->GetAttrValue("OBJ_FELS"), kept) << objFels;
        // Layer 1 has the default code 11, so x surviving shows that a call for the point's own
        // layer changes nothing.
        p->Code = "x";
        Doc.ApplyLayerPointCode(p, 1); // already there
        EXPECT_EQ(p->Code, "x");
    }
}

TEST_F(TLayersDoc, PointsFollowIntoTheVertexLayerOnlyWhenEveryUserAgrees) {
    // A point of layer 2 used by a line of layer 5 (vertex layer 2) moves to layer 1 for a polygon.
    TMapPoint* a = NewPoint(2);
    TMapPoint* b = NewPoint(2);
    auto line = std::make_unique<TPolyEnt>(okPolyline);
    line->Layer = 5;
    line->Rings = {{a->Id, b->Id}};
    Doc.AddObject(std::move(line));
    // Layer 6 sends vertices to layer 1. The line using a sits on layer 5, whose vertex layer is
    // 2, and does not hold the point back.
    EXPECT_TRUE(Doc.MovePointToVertexLayer(a, 6));
    EXPECT_EQ(a->Layer, 1);
    EXPECT_FALSE(Doc.MovePointToVertexLayer(a, 6)); // already there

    // b is also used by a line whose vertices belong to layer 1: it stays.
    auto other = std::make_unique<TPolyEnt>(okPolyline);
    // A polyline on a polygon layer will do here, since what matters is that layer 6 has vertex
    // layer 1. The two users of b now name different layers, 2 and 1.
    other->Layer = 6;
    other->Rings = {{b->Id, a->Id}};
    Doc.AddObject(std::move(other));
    EXPECT_FALSE(Doc.MovePointToVertexLayer(b, 6));
    EXPECT_EQ(b->Layer, 2);
    EXPECT_FALSE(Doc.MovePointToVertexLayer(NewPoint(2), 6)); // unused
}

TEST_F(TLayersDoc, LayersAcceptTheirKindsOfObject) {
    struct TCase {
        TLayerGeom geom;
        TObjKind kind;
        bool accepted;
    };
    // A layer without a fixed geometry takes an arc, but a line layer refuses it and takes
    // polylines only among the kinds tried here.
    const TCase cases[] = {
        {lgAny, okArc, true},           {lgLine, okArc, false},   {lgLine, okPolyline, true},
        {lgPolygon, okPolyline, false}, {lgPoint, okPoint, true}, {lgText, okText, true},
        {lgSymbol, okSymbol, true},     {lgSymbol, okTin, false}, {lgPolygon, okPolygon, true}};
    TLayerDef layer;
    for (const TCase& c : cases) {
        layer.geometry = c.geom;
        // The temporary object lives until the end of the full expression, so the raw pointer
        // stays valid during the call.
        EXPECT_EQ(Doc.LayerAcceptsObject(&layer, CreateByKind(c.kind).get()), c.accepted)
            << LayerGeomName(c.geom) << " " << c.kind;
    }
    EXPECT_FALSE(Doc.LayerAcceptsObject(nullptr, CreateByKind(okPoint).get()));
}

TEST(LayerAssign, DefaultLayersAndUnnumberedPointLayer) {
    struct TLayerSpec {
        int32_t no;
        TLayerGeom geom;
        int32_t vertexLayer;
        const char* pointNo;
    };
    struct TCase {
        std::vector<TLayerSpec> layers;
        int32_t line, point, unnumbered;
    };
    // Expected values are the line, point and unnumbered layer, with -1 for none. In the third
    // case the polygon layer 3 counts as a line layer, and " - " marks layer 2 as unnumbered
    // despite the spaces.
    const TCase cases[] = {
        {{}, -1, -1, -1},
        {{{1, lgText, -1, ""}, {2, lgLine, -1, ""}}, 2, -1, -1},
        // The first line layer's vertex layer wins over the first point layer.
        {{{1, lgPoint, -1, ""}, {2, lgPoint, -1, " - "}, {3, lgPolygon, 2, ""}}, 3, 2, 2},
        // A vertex layer that takes no points is passed over.
        {{{4, lgAny, 5, ""}, {5, lgLine, -1, ""}, {6, lgPoint, -1, "-"}}, 4, 6, 6},
    };
    for (const TCase& c : cases) {
        TMapDoc doc;
        TDocBuilder b{doc};
        for (const TLayerSpec& s : c.layers) {
            TLayerDef& l = b.Layer(s.no);
            l.geometry = s.geom;
            l.vertexLayer = s.vertexLayer;
            l.pointNo = s.pointNo;
        }
        // Runs after the last layer is filled in, because the choice depends on the geometry and
        // vertex layer of the finished set.
        doc.PickDefaultLayers();
        EXPECT_EQ(doc.DefLineLayer, c.line);
        EXPECT_EQ(doc.DefPointLayer, c.point);
        EXPECT_EQ(doc.UnnumberedPointLayer(), c.unnumbered);
    }
}

namespace {

TEST(PlainVertexPoint, NoNumberAndNoOwnCode) {
    TMapDoc doc;
    TDocBuilder b{doc};
    TLayerDef& unnumbered = b.Layer(1);
    unnumbered.pointNo = "-";
    unnumbered.defaultPointCode = "9";
    b.Layer(2).defaultPointCode = "9";
    struct TCase {
        int32_t Layer;
        const char* No;
        const char* Code;
        bool Plain;
    };
    // A number rules a point out. A code is tolerated when it equals the default of an unnumbered
    // layer: 9 passes on layer 1 but not on layer 2, which has the same default without the "-"
    // number.
    for (const TCase& c : {TCase{1, "", "", true},
                           {1, "", "9", true},
                           {1, "", "8", false},
                           {1, "5", "", false},
                           {2, "", "9", false},
                           {2, "", "", true}}) {
        TMapPoint* p = b.Point(0, 0, c.Layer);
        p->No = c.No;
        p->Code = c.Code;
        EXPECT_EQ(IsPlainVertexPoint(doc, p), c.Plain) << c.Layer << " " << c.No << " " << c.Code;
    }
    EXPECT_FALSE(IsPlainVertexPoint(doc, nullptr));
    // A polygon is refused as well as null, so callers may pass an object of another kind.
    EXPECT_FALSE(IsPlainVertexPoint(doc, b.Square(0, 0, 1)));
}

} // namespace
