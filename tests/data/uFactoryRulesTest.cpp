// The field rules and check conditions of the factory E-ING template, run on a small map made
// from it: building accessories take the adjoining building's GEOBJ_ID, and the two expression
// checks report exactly the wrong values.
#include "data/uFieldExpr.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace fs = std::filesystem;

namespace {
// Two steps up from the fixture directory, then down into resources; moving either directory
// breaks the path. A trailing slash in the macro would use up one of the two steps.
const fs::path EingTemplate =
    fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources" / "sablonok" / "eing_28.velms";

// Every test gets its own fixture and so its own document, loaded again from the template, and may
// change fields freely. Area builds on Add, and Reported reads the rules from the document's
// template.
class EingRulesTest : public ::testing::Test {
protected:
    TMapDoc Doc;

    void SetUp() override {
        TTemplate t;
        t.LoadFromFile(EingTemplate.string());
        Doc.NewFromTemplate(&t);
    }

    TMapObject* Add(std::unique_ptr<TMapObject> obj) {
        // The caller sets Layer first, as the defaults depend on it. They are applied before the
        // move, after which obj is empty, and AfterObjectChanged then works on the stored object.
        Doc.ApplyLayerDefaults(obj.get());
        TMapObject* o = Doc.AddObject(std::move(obj));
        Doc.AfterObjectChanged(o, false);
        return o;
    }

    // Corners south-west, north-west, north-east, south-east on the layer's vertex layer.
    TMapObject* Area(int32_t layer, double x0, double y0, double x1, double y1) {
        auto poly = std::make_unique<TPolyEnt>(okPolygon);
        TIdArray ring;
        for (TPt c : {TPt{x0, y0}, TPt{x0, y1}, TPt{x1, y1}, TPt{x1, y0}}) {
            auto p = std::make_unique<TMapPoint>();
            // Callers pass small local numbers: Area(8, 0, 0, 10, 10) runs from 650000 to 650010
            // in X. Two areas that touch still have four vertices each of their own.
            p->X = 650000 + c.X;
            p->Y = 200000 + c.Y;
            p->Layer = Doc.VertexLayerFor(layer);
            // A ring holds object ids, and a vertex has one to give only after it has been added,
            // so the corners go in before the polygon.
            ring.push_back(Add(std::move(p))->Id);
        }
        poly->Rings.push_back(ring);
        poly->Layer = layer;
        return Add(std::move(poly));
    }

    // True when the check rule of that id reports the object.
    bool Reported(const char* ruleId, TMapObject* obj) {
        for (const auto& r : Doc.Template->CheckRules) {
            if (r->id != ruleId) continue;
            EXPECT_EQ(r->check, "expr");
            // A new cache for each call, so that fields changed between two calls are seen.
            TExprCache cache(&Doc);
            std::string error;
            const int32_t result = EvalCheckCondition(&Doc, Doc.TableOf(obj), obj, r->expr, &cache, error);
            // Codes from 2 up are errors. Without this check a broken expression could pass for a
            // rule that has nothing to report.
            EXPECT_LT(result, 2) << error;
            // 0 means that the condition holds. A plain rule reports on 0; with negate it reports
            // on 1, where the condition does not hold.
            return (result == 0) != r->negate;
        }
        // A misspelt rule id must fail here, since the false below would satisfy an EXPECT_FALSE.
        ADD_FAILURE() << "no rule " << ruleId;
        return false;
    }
};
} // namespace

TEST_F(EingRulesTest, AccessoryTakesTheAdjoiningBuildingsId) {
    TMapObject* building = Area(8, 0, 0, 10, 10);
    Doc.SetFieldValue(building, "GEOBJ_ID", "987654321");
    // This one shares the building's edge at y = 0 from x = 2 to 6. The next stops 0.2 short of
    // it, and the stairs touch only this accessory, at y = -2, so neither of those gets an id.
    TMapObject* adjoining = Area(9, 2, -2, 6, 0);
    TMapObject* gapped = Area(9, 7, -2.4, 9, -0.2);
    TMapObject* stairs = Area(9, 3, -3, 5, -2);
    EXPECT_EQ(Doc.GetFieldValue(adjoining, "EP_ID"), "987654321");
    EXPECT_EQ(Doc.GetFieldValue(gapped, "EP_ID"), "");
    EXPECT_EQ(Doc.GetFieldValue(stairs, "EP_ID"), "");

    EXPECT_FALSE(Reported("eing-ep-id", adjoining));
    // The stairs have an empty EP_ID, which the check accepts; a filled but different one is
    // reported below.
    EXPECT_FALSE(Reported("eing-ep-id", stairs));
    Doc.SetFieldValue(adjoining, "EP_ID", "1");
    EXPECT_EQ(Doc.GetFieldValue(adjoining, "EP_ID"), "1");
    EXPECT_TRUE(Reported("eing-ep-id", adjoining));
}

TEST_F(EingRulesTest, LabelFontCheckFollowsTheObjFelsSymbolCode) {
    auto t = std::make_unique<TTextEnt>();
    t->Layer = 2;
    t->Text = "Fő utca";
    TMapObject* label = Add(std::move(t));
    Doc.SetFieldValue(label, "OBJ_FELS", "TX15");
    const struct {
        const char* jelkulcs;
        bool reported;
    } cases[] = {{"5", true}, {"2", false}};
    // OBJ_FELS stays TX15 through both cases, so the change of JELKULCS alone turns the report on
    // and off.
    for (const auto& c : cases) {
        Doc.SetFieldValue(label, "JELKULCS", c.jelkulcs);
        EXPECT_EQ(Reported("felirat-betutipus", label), c.reported) << c.jelkulcs;
    }
    const auto& rules = Doc.Template->CheckRules;
    EXPECT_TRUE(std::any_of(rules.begin(), rules.end(), [](const auto& r) {
        return r->id == "felirat-betutipus" &&
               r->expr.find("jellegéhez tartozó betűtípus") != std::string::npos;
    }));
}

// A detail point's code gives its OBJ_FELS and symbol; an OBJ_FELS that fits the code's order stays,
// and the label text follows the point number.
TEST_F(EingRulesTest, DetailPointFollowsItsCode) {
    auto p = std::make_unique<TMapPoint>();
    p->Layer = 6;
    p->X = 650003;
    p->Y = 200003;
    TMapObject* point = Add(std::move(p));
    // Nothing has set PONTKOD yet: the code comes from adding the point on layer 6.
    EXPECT_EQ(Doc.GetFieldValue(point, "PONTKOD"), "3135");
    const struct {
        const char* field;
        const char* value;
        const char* objFels;
        const char* jelkulcs;
    } steps[] = {
        {"PONTKOD", "3145", "AC01", "29"},    {"PONTKOD", "3276", "AC02", nullptr},
        {"PONTKOD", "3336", "AC03", nullptr}, {"OBJ_FELS", "AC05", "AC05", nullptr},
        {"PONTKOD", "3876", "AC05", nullptr},
    };
    // The steps build on each other and cannot be reordered: AC05 is set by hand in the fourth,
    // and the fifth shows that code 3876 leaves it alone. A null jelkulcs means that the symbol is
    // not checked.
    for (const auto& s : steps) {
        Doc.SetFieldValue(point, s.field, s.value);
        EXPECT_EQ(Doc.GetFieldValue(point, "OBJ_FELS"), s.objFels) << s.field << " " << s.value;
        if (s.jelkulcs) {
            EXPECT_EQ(Doc.GetFieldValue(point, "JELKULCS"), s.jelkulcs) << s.value;
        }
    }
    Doc.SetFieldValue(point, "PONTSZAM", "P396");
    EXPECT_EQ(Doc.GetFieldValue(point, "FELIRAT"), "P396");
}

// A technical point taken over as a parcel vertex becomes a detail point with the parcels' code.
TEST_F(EingRulesTest, TakenOverVertexGetsTheParcelPointCode) {
    auto x = std::make_unique<TMapPoint>();
    x->Layer = 100;
    x->X = 650010;
    x->Y = 200010;
    auto* point = static_cast<TMapPoint*>(Add(std::move(x)));
    auto line = std::make_unique<TPolyEnt>(okPolyline);
    line->Rings.push_back({point->Id, point->Id});
    line->Layer = 106;
    Add(std::move(line));
    // 20 is the layer whose vertex layer is wanted, not the layer the point ends on, which is 6.
    // The code becomes 3215 instead of the 3135 a newly added point of layer 6 gets.
    ASSERT_TRUE(Doc.MovePointToVertexLayer(point, 20));
    EXPECT_EQ(point->Layer, 6);
    EXPECT_EQ(Doc.GetFieldValue(point, "PONTKOD"), "3215");
}
