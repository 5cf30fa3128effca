#include "data/uSelectExpr.h"

#include "data/uFieldExpr.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"

#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <random>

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

    // Table U (A, numeric N, NO bound to the point number) on layer 4.
    void AddTableU() {
        auto u = std::make_unique<TTableDef>();
        u->id = "U";
        AddTestField(*u, "A");
        AddTestField(*u, "N", ftDouble);
        AddTestField(*u, "NO")->bind = "point.no";
        doc.Template->Tables.push_back(std::move(u));
        AddLayer(doc, 4, "U");
    }

    // The selection as one run per object would make it: each object's table found on its own, the
    // first failing object's message, an object of a table lacking a field only where none ran.
    bool SelectPerObject(const TTableDef* only, const std::string& text, TExprCache* cache, TIdArray& ids,
                         std::string& message) {
        ids.clear();
        message.clear();
        bool evaluated = false;
        std::string missing;
        for (const auto& o : doc.Objects) {
            const TTableDef* own = doc.TableOf(o.get());
            if ((only && own != only) || !ObjectSelectable(doc, o.get())) continue;
            std::string error;
            const int32_t r = EvalCheckCondition(&doc, own, o.get(), text, cache, error);
            if (r <= 1) {
                evaluated = true;
                if (r == 0) ids.push_back(o->Id);
            } else if (r == 3 || only) {
                ids.clear();
                message = error;
                return false;
            } else if (missing.empty()) {
                missing = error;
            }
        }
        if (evaluated || missing.empty()) return true;
        message = missing;
        return false;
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
        // Read as every typed number: grouped digits, a decimal comma, a plus sign.
        {"F", "<", "1 000", true, "F < 1000"},
        {"F", "<", "1 000", false, "F < 1000"},
        {"F", "=", "1 234,5", true, "F = 1234.5"},
        {"F", ">", "+800", true, "F > 800"},
        {"F", "=", "-0,25", true, "F = -0.25"},
        {"F", "=",
         "10\xE2\x80\xAF"
         "000",
         true, "F = 10000"},
        {"F", "=", "1 000", false, "F = '1 000'"},
        {"F", "=", "1.234,5", true, "F = '1.234,5'"},
        {"F", "<", "12,5 m", true, "F < '12,5 m'"},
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

// A whole-map run finds each object's table and compiles the text once: each object must still get
// the answer of a run of its own (its table found again, no cache: the general interpreter), in
// whatever order tables, layers and attribute layouts come.
TEST_F(SelectMap, ExpressionOverMixedObjectsAgreesWithARunPerObject) {
    AddTableU();
    AddLayer(doc, 5, "T")->visible = false;
    std::mt19937 rng(41);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    // Objects name T, U, P, a table that does not exist, or none (then their layer's table counts).
    const std::vector<std::string> tables = {"T", "U", "", "P", "NINCS"};
    const std::vector<int32_t> layers = {1, 4, 5, 3, 9};
    const std::vector<std::vector<std::string>> layouts = {
        {"A", "N"}, {"N", "A", "HRSZ"}, {"a", "N"}, {"A", "A", "N"}, {"junk", "N", "A"}, {}, {"N=", "A"}};
    const std::vector<std::string> values = {
        "x", "xy", "Y", "0", "-0", "7", "007", "-12", "2.5", "1,5", "999999999999999", "1000000000000001",
        ""};
    std::string table;
    int32_t layer = 1;
    std::vector<std::string> layout;
    for (int i = 0; i < 400; ++i) {
        // Runs of one table, layer and layout of different lengths, so that each changes alone too.
        if (i % 3 == 0) table = tables[pick(tables.size())];
        if (i % 7 == 0) layer = layers[pick(layers.size())];
        if (i % 5 == 0) layout = layouts[pick(layouts.size())];
        TMapPoint* p = Point(i, 0, layer, table);
        p->No = values[pick(values.size())];
        for (const std::string& name : layout)
            p->Attrs.Add(name == "junk" ? name : name + "=" + values[pick(values.size())]);
    }
    const std::string texts[] = {
        "A = 'x' OR N IN (7, -12) OR round(N * 1.5, 1) >= 3",
        "abs(N) = 999999999999999 OR (N = 0 AND upper(A) LIKE 'X%')",
        "NO = '7' OR A = 'Y'",       // U's field bound to the point number
        "coalesce(HRSZ, 'x') = 'x'", // only P has HRSZ
        "N - A > 0",                 // fails where A is not a number
        "MINDEN = 1",                // no table has it
    };
    int found = 0, failed = 0;
    for (const std::string& text : texts)
        for (const char* only : {"", "T", "U", "P"}) {
            SCOPED_TRACE(text + " in " + only);
            const TTableDef* t = *only ? doc.Template->TableByName(only) : nullptr;
            TIdArray ids, expected;
            std::string message, expectedMessage;
            const bool ok = SelectByExpression(doc, t, text, ids, message);
            ASSERT_EQ(ok, SelectPerObject(t, text, nullptr, expected, expectedMessage));
            EXPECT_EQ(ids, expected);
            EXPECT_EQ(message, expectedMessage);
            found += static_cast<int>(ids.size());
            failed += ok ? 0 : 1;
        }
    EXPECT_GT(found, 100);
    EXPECT_GT(failed, 3);
}

TEST_F(SelectMap, ExpressionOverAMapOfManyBlocksKeepsTheMapsOrder) {
    // More objects than one block of the walk: objects of T, of P and of no table, in runs that cross
    // the blocks' bounds, on plain, hidden and locked layers. What holds is known by construction.
    constexpr int32_t Count = 50000;
    TIdArray inT, inP, withX;
    for (int32_t i = 0; i < Count; ++i) {
        const int32_t run = (i / 7) % 3, layer = i % 11 == 0 ? 2 : (i % 13 == 0 ? 3 : 1);
        TMapPoint* p =
            Point(650000 + i % 500, 250000 + i / 500, layer, run == 0 ? "T" : (run == 1 ? "P" : ""));
        if (run == 0) p->SetAttrValue("A", i % 4 == 0 ? "x" : "y");
        if (run == 1) p->SetAttrValue("HRSZ", std::to_string(i));
        if (layer != 1 || run == 2) continue;
        (run == 0 ? inT : inP).push_back(p->Id);
        if (run == 0 && i % 4 == 0) withX.push_back(p->Id);
    }
    // P's HRSZ is the object's place in the map: those from 20000 on lie in the later blocks only.
    TIdArray late;
    for (int32_t id : inP)
        if (std::stoi(doc.FindById(id)->GetAttrValue("HRSZ")) >= 20000) late.push_back(id);
    const TTableDef* t = doc.Template->TableByName("T");
    const TTableDef* p = doc.Template->TableByName("P");
    std::string msg;
    EXPECT_EQ(Expr(nullptr, "A = 'x'", msg), withX);
    EXPECT_EQ(Expr(t, "A IS NOT NULL", msg), inT);
    EXPECT_EQ(Expr(p, "HRSZ IS NOT NULL", msg), inP);
    EXPECT_EQ(Expr(nullptr, "length(HRSZ) >= 5 AND HRSZ >= '20000'", msg), late);
    EXPECT_EQ(Expr(t, "HRSZ = '1'", msg), TIdArray{-1});
    EXPECT_NE(msg.find("HRSZ"), std::string::npos) << msg;
}

// A condition that reads only its object is judged on all cores, block by block, each thread with a
// cache of its own; one that reads the map runs on one thread. Either way the answer must be one
// run's per object in the map's order, and a failing selection must fail with the message of the
// first object in that order that fails, wherever the threads happen to be.
TEST_F(SelectMap, ExpressionOverManyBlocksAgreesWithARunPerObjectOnEveryRoad) {
    AddTableU();
    std::mt19937 rng(20261230);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    const std::vector<std::string> tables = {"T", "U", "", "P"};
    const std::vector<std::string> values = {"x", "xy", "Y", "0", "7", "-12", "2.5", "12/3", ""};
    constexpr int32_t Count = 30000, EarlyBad = 9001, LateBad = 25003;
    std::string table;
    for (int32_t i = 0; i < Count; ++i) {
        if (i % 3 == 0) table = tables[pick(tables.size())];
        // Two objects of T whose pattern no regular expression reads, far apart in the map.
        const bool bad = i == EarlyBad || i == LateBad;
        const std::string& own = bad ? tables[0] : table;
        const int32_t layer = bad ? 1 : (i % 17 == 0 ? 2 : (own == "U" ? 4 : 1));
        TMapPoint* p = Point(650000 + i % 500, 250000 + i / 500, layer, own);
        p->No = values[pick(values.size())];
        p->SetAttrValue("A", i == EarlyBad ? "[" : (i == LateBad ? "(" : values[pick(values.size())]));
        p->SetAttrValue("N", values[pick(values.size())]);
        if (own == "P") p->SetAttrValue("HRSZ", values[pick(values.size())]);
    }
    TExprCache reference(&doc);
    struct TCase {
        const char* Text;
        bool OwnObjectOnly;
    } cases[] = {
        {"A = 'x' OR N IN (7, -12) OR round(N * 1.5, 1) >= 3", true},
        {"length(HRSZ) > 3 OR upper(A) LIKE 'X%'", true}, // only P has HRSZ
        {"regexp_match('x[y(', A)", true},                // fails at the two planted patterns
        {"N - A > 0", true},                              // fails where A is not a number
        {"NO = '7' OR A = 'Y'", false},                   // U's field bound to the point number
        {"count('P') > 0 AND N = 7", false},
    };
    int found = 0, failed = 0;
    for (const TCase& c : cases) {
        const TExprProgramPtr program = CompileFieldExpr(c.Text);
        EXPECT_EQ(ExprReadsOnlyItsObject(*doc.Template, *program), c.OwnObjectOnly) << c.Text;
        for (const char* only : {"", "T", "U", "P"}) {
            SCOPED_TRACE(std::string(c.Text) + " in " + only);
            const TTableDef* t = *only ? doc.Template->TableByName(only) : nullptr;
            TIdArray ids, expected;
            std::string message, expectedMessage;
            const bool ok = SelectByExpression(doc, t, c.Text, ids, message);
            ASSERT_EQ(ok, SelectPerObject(t, c.Text, &reference, expected, expectedMessage));
            EXPECT_EQ(ids, expected);
            EXPECT_EQ(message, expectedMessage);
            found += static_cast<int>(ids.size());
            failed += ok ? 0 : 1;
        }
    }
    EXPECT_GT(found, 2000);
    EXPECT_GT(failed, 4);
    // The planted patterns give different messages: the earlier object's is the one given.
    std::string early, late, message;
    TIdArray ids;
    ASSERT_FALSE(SelectByExpression(doc, nullptr, "regexp_match('x', A)", ids, message));
    EvalCheckCondition(&doc, doc.TableOf(doc.Objects[EarlyBad].get()), doc.Objects[EarlyBad].get(),
                       "regexp_match('x', A)", nullptr, early);
    EvalCheckCondition(&doc, doc.TableOf(doc.Objects[LateBad].get()), doc.Objects[LateBad].get(),
                       "regexp_match('x', A)", nullptr, late);
    EXPECT_NE(early, late);
    EXPECT_EQ(message, early);
}
} // namespace
