#include "data/uSelectExpr.h"

#include "model/uMapDoc.h"
#include "model/uTemplate.h"

#include "support/TestTables.h"

#include <gtest/gtest.h>

namespace {

TLayerDef* AddLayer(TMapDoc& doc, int32_t no, const std::string& table) {
    auto l = std::make_unique<TLayerDef>();
    l->no = no;
    l->table = table;
    doc.Template->Layers.push_back(std::move(l));
    return doc.Template->Layers.back().get();
}

// Tables T (field A, numeric N) and P (field HRSZ, numeric N); layer 1 plain, 2 hidden, 3 locked,
// layer 9 has no definition.
class SelectMap : public ::testing::Test {
protected:
    void SetUp() override {
        auto t = std::make_unique<TTableDef>();
        t->id = "T";
        AddTestField(*t, "A");
        AddTestField(*t, "N", ftDouble);
        doc.Template->Tables.push_back(std::move(t));
        auto p = std::make_unique<TTableDef>();
        p->id = "P";
        AddTestField(*p, "HRSZ");
        doc.Template->Tables.push_back(std::move(p));
        AddLayer(doc, 1, "");
        AddLayer(doc, 2, "")->visible = false;
        AddLayer(doc, 3, "")->locked = true;
    }

    TMapPoint* Point(double x, double y, int32_t layer = 1, const std::string& table = "",
                     const std::string& a = "") {
        auto p = std::make_unique<TMapPoint>();
        p->X = x;
        p->Y = y;
        p->Layer = layer;
        p->Table = table;
        if (!a.empty()) p->SetAttrValue("A", a);
        return static_cast<TMapPoint*>(doc.AddObject(std::move(p)));
    }

    TIdArray PointIds(const TPtArray& pts) {
        TIdArray ids;
        for (TPt c : pts) ids.push_back(Point(c.X, c.Y, 9)->Id);
        return ids;
    }

    TPolyEnt* Poly(TObjKind kind, const std::vector<TPtArray>& rings, bool closed = false) {
        auto poly = std::make_unique<TPolyEnt>(kind);
        for (const auto& r : rings) {
            poly->Rings.push_back(PointIds(r));
            if (closed) poly->Rings.back().push_back(poly->Rings.back().front());
        }
        poly->Layer = 1;
        return static_cast<TPolyEnt*>(doc.AddObject(std::move(poly)));
    }

    TIdArray Expr(const TTableDef* table, const std::string& text, std::string& msg) {
        TIdArray ids;
        bool ok = SelectByExpression(doc, table, text, ids, msg);
        if (!ok) {
            EXPECT_TRUE(ids.empty());
        }
        return ok ? ids : TIdArray{-1};
    }

    TMapDoc doc;
};

TEST_F(SelectMap, ExpressionFindsOnlySelectableObjectsAndReportsErrors) {
    TMapPoint* a = Point(0, 0, 1, "T", "x");
    Point(1, 0, 2, "T", "x"); // hidden
    Point(2, 0, 3, "T", "x"); // locked
    TMapPoint* undefined = Point(3, 0, 9, "T", "x");
    TMapPoint* parcel = Point(4, 0, 1, "P");
    parcel->SetAttrValue("HRSZ", "12/3");
    const TTableDef* t = doc.Template->TableByName("T");
    const TTableDef* p = doc.Template->TableByName("P");
    std::string msg;

    EXPECT_EQ(Expr(nullptr, "A = 'x'", msg), (TIdArray{a->Id, undefined->Id}));
    EXPECT_EQ(Expr(nullptr, "HRSZ LIKE '12/%'", msg), TIdArray{parcel->Id}); // T lacks HRSZ: ignored
    EXPECT_EQ(Expr(p, "HRSZ IS NOT NULL", msg), TIdArray{parcel->Id});

    struct TFail {
        const TTableDef* Table;
        const char* Text;
        const char* Message; // a part of the message
    } fails[] = {
        {nullptr, "   ", "nincs megadva feltétel"},
        {nullptr, "NINCS = 1", "NINCS"}, // no table has it
        {t, "HRSZ = '1'", "HRSZ"},       // the chosen table lacks it: fails at once
        {nullptr, "A = = 1", ""},
    };
    for (const auto& f : fails) {
        EXPECT_EQ(Expr(f.Table, f.Text, msg), TIdArray{-1}) << f.Text;
        EXPECT_NE(msg.find(f.Message), std::string::npos) << f.Text << ": " << msg;
        EXPECT_FALSE(msg.empty());
    }
}

TEST_F(SelectMap, ApplySelectionModes) {
    TMapPoint* a = Point(0, 0);
    TMapPoint* b = Point(1, 0);
    TMapPoint* locked = Point(2, 0, 3);
    TMapPoint* c = Point(3, 0);
    b->Selected = locked->Selected = true;
    struct TCase {
        TSelectMode Mode;
        TIdArray Found, Expect;
    } cases[] = {
        {smNew, {c->Id, a->Id}, {a->Id, c->Id}},
        {smAdd, {a->Id}, {a->Id, b->Id, locked->Id}},
        {smRemove, {b->Id, c->Id}, {locked->Id}},
        {smIntersect, {b->Id, c->Id}, {b->Id}},
        {smIntersect, {}, {}},
    };
    for (const auto& k : cases) {
        TIdArray sel;
        ApplySelection(sel, doc, k.Found, k.Mode);
        EXPECT_EQ(sel, k.Expect) << SelectModeText[k.Mode];
    }
}

TEST(SelectValues, ConditionTexts) {
    struct TCase {
        const char* Field;
        const char* Op;
        const char* Value;
        bool Numeric;
        const char* Expect;
    } cases[] = {
        {"F", "=", "12,5", true, "F = 12.5"},
        {"F", "=", "abc", true, "F = 'abc'"},
        {"F", "=", "12,5", false, "F = '12,5'"},
        {"F", "=", "1e3", true, "F = '1e3'"},
        {"F", "=", "", true, "F IS NULL"},
        {"F", "≠", "", false, "F IS NOT NULL"},
        {"F", "≠", "o'k", false, "(F <> 'o''k' OR F IS NULL)"},
        {"F", "<", "", true, ""},
        {"F", "≥", "-3", false, "F >= -3"},
        {"F", "", "", false, ""},
        {"$layer", "", "7", false, "$layer = 7"},
        {"$name", "=", "7", false, "$name = '7'"},
        {"F", "tartalmazza", "50%", false, "F ILIKE '%50_%'"},
        {"F", "kezdete", "", false, "F ILIKE '%'"},
        {"F", "üres", "x", false, "F IS NULL"},
        {"F", "nem üres", "", false, "F IS NOT NULL"},
        {"F", "???", "1", true, "F = 1"},
        {"MŰVELET", "=", "a", false, "\"MŰVELET\" = 'a'"},
        {"két szó", "=", "a", false, "\"két szó\" = 'a'"},
    };
    for (const auto& k : cases) {
        std::string text;
        BuildValueCondition(text, k.Field, ValueOpFromText(k.Op), k.Value, k.Numeric);
        EXPECT_EQ(text, k.Expect) << k.Field << " " << k.Op << " " << k.Value;
    }
    std::string joined;
    JoinConditions(joined, {"", "A = 1", "", "(B <> 2 OR B IS NULL)"}, true);
    EXPECT_EQ(joined, "A = 1 OR (B <> 2 OR B IS NULL)");
    JoinConditions(joined, {"A = 1", "B = 2"}, false);
    EXPECT_EQ(joined, "A = 1 AND B = 2");
    EXPECT_TRUE(IsNumericVariable("$AREA"));
    EXPECT_FALSE(IsNumericVariable("$Code"));
    EXPECT_FALSE(IsNumericField(nullptr));
}

// A 0..100 square with a hole 40..60, an open line on its edge, points here and there.
TEST_F(SelectMap, LocationRelations) {
    TPolyEnt* ref =
        Poly(okPolygon, {{{0, 0}, {0, 100}, {100, 100}, {100, 0}}, {{40, 40}, {40, 60}, {60, 60}, {60, 40}}});
    TMapPoint* onEdge = Point(0, 50);
    TMapPoint* inHole = Point(50, 50);
    TMapPoint* inside = Point(20, 20);
    TMapPoint* outside = Point(200, 0);
    TPolyEnt* coversHole = Poly(okPolygon, {{{30, 30}, {30, 70}, {70, 70}, {70, 30}}});
    TPolyEnt* alongEdge = Poly(okPolyline, {{{0, 10}, {0, 90}}});
    TPolyEnt* closedInside = Poly(okPolyline, {{{10, 10}, {10, 20}, {20, 20}}}, true);
    TPolyEnt* crossing = Poly(okPolyline, {{{90, 90}, {110, 110}}});
    ref->Selected = true;

    auto run = [&](int32_t relation, double distance) {
        TIdArray ids;
        std::string msg;
        EXPECT_TRUE(SelectByLocation(doc, nullptr, {ref->Id}, relation, distance, ids, msg)) << msg;
        TIdArray probes;
        for (int32_t id : ids)
            if (doc.FindById(id)->Layer == 1) probes.push_back(id); // the ring points (layer 9) aside
        return probes;
    };
    EXPECT_EQ(run(0, 0), (TIdArray{inside->Id, closedInside->Id}));
    EXPECT_EQ(run(1, 0), (TIdArray{onEdge->Id, inside->Id, coversHole->Id, alongEdge->Id, closedInside->Id,
                                   crossing->Id}));
    EXPECT_EQ(run(2, 0), (TIdArray{inHole->Id, outside->Id}));
    EXPECT_EQ(run(3, 0), (TIdArray{onEdge->Id, alongEdge->Id}));
    EXPECT_EQ(run(4, 0), run(1, 0));
    TIdArray near = run(4, 100);
    EXPECT_NE(std::find(near.begin(), near.end(), outside->Id), near.end());

    TIdArray ids;
    std::string msg;
    EXPECT_FALSE(SelectByLocation(doc, nullptr, {ref->Id}, 4, -1, ids, msg));
    EXPECT_EQ(msg, "a távolság nem lehet negatív");
    EXPECT_FALSE(SelectByLocation(doc, nullptr, {inside->Id, alongEdge->Id}, 0, 0, ids, msg));
    EXPECT_EQ(msg, "nincs kijelölt poligon (zárt vonallánc, kör) a viszonyításhoz");
    EXPECT_FALSE(SelectByLocation(doc, nullptr, {}, 4, 0, ids, msg));
    EXPECT_EQ(msg, "nincs kijelölt objektum a viszonyításhoz");
    EXPECT_TRUE(SelectByLocation(doc, nullptr, {closedInside->Id}, 4, 0, ids, msg));
    EXPECT_EQ(std::find(ids.begin(), ids.end(), closedInside->Id), ids.end()); // never its own result
}

TEST_F(SelectMap, RelationToPoints) {
    TMapPoint* p = Point(10, 10);
    TMapPoint* q = Point(20, 10);
    auto line = std::make_unique<TPolyEnt>(okPolyline);
    line->Rings = {{p->Id, q->Id}};
    TMapObject* l = doc.AddObject(std::move(line));
    auto text = std::make_unique<TTextEnt>();
    text->X = 10;
    text->Y = 10;
    TMapObject* t = doc.AddObject(std::move(text));
    auto sym = std::make_unique<TSymbolEnt>();
    sym->X = 20.0005;
    sym->Y = 10;
    TMapObject* s = doc.AddObject(std::move(sym));

    TIdArray ids;
    SelectByRelation(ids, doc, nullptr, {p->Id, q->Id}, 0, 0);
    EXPECT_TRUE(ids.empty()); // points alone
    SelectByRelation(ids, doc, nullptr, {l->Id, t->Id}, 0, 0);
    EXPECT_EQ(ids, (TIdArray{p->Id, q->Id}));
    SelectByRelation(ids, doc, nullptr, {p->Id}, 1, 0);
    EXPECT_EQ(ids, TIdArray{l->Id});
    SelectByRelation(ids, doc, nullptr, {p->Id}, 2, 0);
    EXPECT_TRUE(ids.empty());
    SelectByRelation(ids, doc, nullptr, {p->Id, q->Id}, 4, 0);
    EXPECT_EQ(ids, TIdArray{t->Id}); // exactly on the point with tolerance 0
    SelectByRelation(ids, doc, nullptr, {q->Id}, 5, 0);
    EXPECT_TRUE(ids.empty());
    SelectByRelation(ids, doc, nullptr, {q->Id, 12345}, 5, 0.001);
    EXPECT_EQ(ids, TIdArray{s->Id});
}

} // namespace
