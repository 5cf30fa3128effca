/*
 * Tests the rules that decide whether a vertex of a line or polygon lies on a point layer foreign
 * to it, and the helpers built on them: collecting vertex ids, counting foreign points, listing
 * point codes and filtering objects by vertex layer. The fixture's layer table drives every test,
 * since the answers follow from a layer's geometry, export key and vertex layer. Objects refer to
 * points by id, so the points are added to the document first.
 */
#include "checks/uVertexLayers.h"

#include "model/uModel.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

namespace {

// Line layer 1 and polygon layer 2 keep their vertices on point layer 10 (exported "eing"); line
// layer 7 on point layer 14 (export "none"); line layer 3 names layer 20 of geometry "any".
class VertexLayers : public ::testing::Test {
protected:
    TMapDoc Doc;
    // Refers to Doc, which has to be declared before it so that it is built first and destroyed
    // last.
    TDocBuilder B{Doc};

    VertexLayers() {
        // Only the layers listed below may exist: the tests use 99 as a number that no layer has.
        Doc.Template->Layers.clear();
        Doc.DefPointLayer = -1;
        auto layer = [&](int32_t no, TLayerGeom g, const std::string& exportKey, int32_t vertex,
                         const std::string& name = {}, const std::string& table = {}) {
            TLayerDef& l = B.Layer(no, table);
            l.geometry = g;
            l.export_ = exportKey;
            l.vertexLayer = vertex;
            l.name = name.empty() ? "r" + std::to_string(no) : name;
        };
        layer(1, lgLine, "eing", 10);
        layer(2, lgPolygon, "eing", 10);
        layer(3, lgLine, "eing", 20);
        layer(7, lgLine, "none", 14);
        // Its own vertex layer. Name and table are both set because point code groups may refer to
        // either.
        layer(10, lgPoint, "eing", 10, "részletpont", "RESZLETPONT");
        layer(11, lgPoint, "none", -1);
        layer(12, lgPoint, " EING ", -1);
        layer(13, lgPoint, "", -1);
        layer(14, lgPoint, "none", -1);
        layer(15, lgPoint, "dat", -1);
        layer(20, lgAny, "eing", -1);
    }
};

// A point is foreign when the vertex layer is a point layer, the point lies elsewhere, and its own
// layer's export key is empty, "none" or different. The vertex layer is reported also when the
// answer is no.
TEST_F(VertexLayers, ForeignByLayerAndExportKey) {
    struct TCase {
        int32_t ObjectLayer, PointLayer;
        bool Foreign;
        int32_t VertexLayer;
    } const cases[] = {
        {1, 11, true, 10},   // "none" is never exported
        {7, 11, true, 14},   // ... even when the vertex layer's key is "none" too
        {1, 12, false, 10},  // case and surrounding blanks do not matter
        {1, 13, true, 10},   // empty key
        {1, 15, true, 10},   // another export
        {1, 10, false, 10},  // already on the vertex layer
        {3, 11, false, 20},  // the vertex layer is not a point layer
        {10, 11, false, 10}, // the object's own layer is its vertex layer
    };
    for (const TCase& c : cases) {
        TMapPoint* p = B.Point(0, 0, c.PointLayer);
        // Starts from a number that no row expects, so a call that leaves it unset fails the
        // comparison.
        int32_t vertexLayer = 0;
        EXPECT_EQ(IsForeignVertexPoint(Doc, p, c.ObjectLayer, vertexLayer), c.Foreign)
            << c.ObjectLayer << " " << c.PointLayer;
        EXPECT_EQ(vertexLayer, c.VertexLayer);
    }
    int32_t vertexLayer = 0;
    EXPECT_FALSE(IsForeignVertexPoint(Doc, nullptr, 1, vertexLayer));
    // Without a point no vertex layer is given either, unlike the other negative answers.
    EXPECT_EQ(vertexLayer, -1);
    EXPECT_EQ(LayerExportKey(Doc, 12), "eing");
    EXPECT_EQ(LayerExportKey(Doc, 99), "");
    EXPECT_EQ(LayerNameByNo(Doc, 10), "részletpont");
}

TEST_F(VertexLayers, ClosingVertexCountsOnceAndFirstForeignGivesTheLayer) {
    TMapPoint* a = B.Point(0, 0, 11);
    TMapPoint* b = B.Point(1, 0, 10);
    TMapPoint* c = B.Point(1, 1, 13);
    auto poly = std::make_unique<TPolyEnt>(okPolygon);
    poly->Layer = 2;
    // The first ring repeats its first id to close itself, and the second one has only an id that
    // no object has.
    poly->Rings = {{a->Id, b->Id, c->Id, a->Id}, {9999}}; // a missing point is not foreign
    TMapObject* polygon = Doc.AddObject(std::move(poly));
    TIdArray ids;
    CollectVertexIds(polygon, ids);
    EXPECT_EQ(ids, (TIdArray{a->Id, b->Id, c->Id, a->Id, 9999}));
    // a (export "none") and c (empty key) are foreign, b is on the vertex layer. The repeated a is
    // counted once, although collecting the ids keeps both.
    EXPECT_EQ(CountForeignVertexPoints(Doc, polygon), 2);

    TPolyEnt* onAny = B.Poly(okPolyline, {{{5, 5}, {6, 6}}}, 3);
    EXPECT_EQ(ForeignVertexLayer(Doc, {onAny}), -1);
    // The line gives no usable layer because layer 20 is not a point layer, so the search goes on
    // to the polygon.
    EXPECT_EQ(ForeignVertexLayer(Doc, {onAny, polygon}), 10);
    TMapPoint text;
    CollectVertexIds(&text, ids);
    // An object without vertices adds nothing and leaves the five ids collected before.
    EXPECT_EQ(ids.size(), 5u);
}

TEST_F(VertexLayers, PointCodesByTableAndByLayerName) {
    auto group = [&](const std::string& tables, std::vector<std::pair<std::string, std::string>> ranks) {
        auto g = std::make_unique<TPointCodeGroup>();
        g->tables = tables;
        for (auto& [code, name] : ranks) {
            auto r = std::make_unique<TPointCodeRank>();
            r->code = code;
            r->name = name;
            g->Ranks.push_back(std::move(r));
        }
        Doc.Template->PointCodes.push_back(std::move(g));
    };
    group("RESZLETPONT", {{"1", "első"}, {"2", "második"}});
    group("EPULET", {{"9", "más"}});
    group("részletpont", {{"2", "kettes"}, {"3", "harmadik"}});
    // Filled in advance to show that the call replaces the content and does not append to it.
    std::vector<std::string> codes{"x"}, captions{"y"};
    ListLayerPointCodes(Doc, 10, codes, captions);
    // The first group matches by table, the third by layer name, the second not at all. Code 2 is
    // in both matching groups and keeps the caption of the earlier one.
    EXPECT_EQ(codes, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(captions, (std::vector<std::string>{"1 – első", "2 – második", "3 – harmadik"}));
    ListLayerPointCodes(Doc, 99, codes, captions);
    EXPECT_TRUE(codes.empty() && captions.empty());
}

TEST_F(VertexLayers, KeepsLinesWhoseVertexLayerMatches) {
    TMapPoint* p = B.Point(0, 0, 11);
    TMapPoint* q = B.Point(1, 0, 11);
    TMapPoint* r = B.Point(0, 1, 11);
    auto line = [&](int32_t layer, TObjKind kind) {
        auto e = std::make_unique<TPolyEnt>(kind);
        e->Layer = layer;
        e->Rings = {{p->Id, q->Id, r->Id}};
        return Doc.AddObject(std::move(e));
    };
    TMapObject* first = line(1, okPolyline);
    line(3, okPolyline);
    TMapObject* polygon = line(2, okPolygon);
    auto tin = std::make_unique<TTinEnt>();
    // Shares the three points and sits on a layer with the right vertex layer, but is neither line
    // nor polygon, so it is left out. The line on layer 3 fails through its vertex layer 20.
    tin->Layer = 1;
    tin->Tris = {p->Id, q->Id, r->Id};
    Doc.AddObject(std::move(tin));
    EXPECT_EQ(KeepObjectsWithVertexLayer(Doc, p, 10), (TMapObjArray{first, polygon}));
    EXPECT_TRUE(KeepObjectsWithVertexLayer(Doc, nullptr, 10).empty());
}

} // namespace
