// The subparcel work on a map of the factory E-ING template, from a made subparcel to the map
// file, the GML export and the import into a new map: the letter, parcel number, branch and class
// the commands write are table fields there, so nothing the user decided is lost on the way.
#include "eing/uSubStandard.h"
#include "eing/uSubparcelNew.h"
#include "exchange/gml/uGmlExport.h"
#include "exchange/gml/uGmlImport.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "support/TestTempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {
const fs::path Resources = fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources";

struct TFactoryMap {
    TTemplate Template;
    TMapDoc Doc;
    std::map<std::pair<double, double>, int32_t> Corners;

    TFactoryMap() {
        Template.LoadFromFile((Resources / "sablonok" / "eing_28.velms").string());
        Doc.NewFromTemplate(&Template);
    }
    // Corners shared by every polygon that has them, on the vertex layer.
    int32_t Corner(double x, double y, int32_t layer) {
        auto [it, fresh] = Corners.try_emplace({x, y}, 0);
        if (fresh) {
            auto p = std::make_unique<TMapPoint>();
            p->X = x;
            p->Y = y;
            p->Layer = layer;
            it->second = Doc.AddObject(std::move(p))->Id;
        }
        return it->second;
    }
    TPolyEnt* Rect(double x0, double y0, double x1, double y1, int32_t layer, int32_t pointLayer = 6) {
        auto e = std::make_unique<TPolyEnt>(okPolygon);
        e->Rings.push_back({Corner(x0, y0, pointLayer), Corner(x1, y0, pointLayer),
                            Corner(x1, y1, pointLayer), Corner(x0, y1, pointLayer)});
        e->Layer = layer;
        return static_cast<TPolyEnt*>(Doc.AddObject(std::move(e)));
    }
};

// "letter hrsz branch" of every subparcel and "hrsz branch class" of every quality class, in
// letter order.
std::string Subparcels(const TMapDoc& doc) {
    std::map<std::string, std::string> subs;
    std::string classes;
    for (const auto& o : doc.Objects) {
        if (o->GetKind() != okPolygon) continue;
        const auto f = [&](const char* name) { return doc.GetFieldValue(o.get(), name); };
        if (o->Layer == 21) {
            std::string label;
            doc.LabelTextOf(label, o.get());
            subs[f("ALATORES")] = f("ALATORES") + "(" + label + ") " + f("HRSZ") + " " + f("MUVEL_AG") + "; ";
        } else if (o->Layer == 23)
            classes += f("HRSZ") + " " + f("MUVEL_AG") + " " + f("MIN_OSZT") + "; ";
    }
    std::string s;
    for (const auto& [letter, text] : subs) s += text;
    return s + "| " + classes;
}
} // namespace

TEST(EingFactoryMap, MadeSubparcelKeepsItsLetterThroughSaveExportAndImport) {
    TempDir dir;
    TFactoryMap m;
    TPolyEnt* parcel = m.Rect(650000, 240000, 650100, 240050, 20);
    m.Doc.SetFieldValue(parcel, "HRSZ", "5");
    TPolyEnt* patch = m.Rect(650010, 240010, 650040, 240040, 101, 100);

    TSnPlan plan = PlanSubparcels(m.Doc, {patch}, 1.0);
    ASSERT_TRUE(plan.Ok) << plan.Message;
    for (TSnRow& row : plan.Rows) {
        row.Ag = row.IsNew ? "4561" : "4557";
        row.QualClass = row.IsNew ? "1000001503" : "7545";
    }
    TSnCounts counts;
    std::string message;
    ASSERT_TRUE(ExecuteSubparcels(m.Doc, plan, true, true, false, counts, message)) << message;
    const std::string made = Subparcels(m.Doc);
    EXPECT_EQ(made, "a(a) 5 4557; b(b) 5 4561; | 5 4561 1000001503; 5 4557 7545; ");

    const fs::path file = dir.Path / "alreszlet.velm";
    m.Doc.SaveMapXml(file.string());
    TMapDoc saved;
    saved.LoadMapXml(file.string());
    EXPECT_EQ(Subparcels(saved), made);

    const fs::path gml = dir.Path / "alreszlet.gml";
    ExportEingGml(saved, gml.string(), false, "");
    // Peers read the letter under the exchange's own element name.
    EXPECT_NE(ReadAll(gml).find("<eing:ALRESZLET_JEL>b</eing:ALRESZLET_JEL>"), std::string::npos);
    TMapDoc back;
    back.NewFromTemplate(&m.Template);
    TGmlImportResult r;
    ImportEingGml(r, back, gml.string(), false);
    EXPECT_EQ(Subparcels(back), made);

    // The settling names the imported subparcel by its parcel number and letter.
    for (const auto& o : back.Objects)
        if (o->Layer == 21 && back.GetFieldValue(o.get(), "ALATORES") == "b")
            back.SetFieldValue(o.get(), "OBJ_FELS", "BE03");
    TSubStdItemArray items;
    SettleSubStandard(items, back, {});
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(SubStdItemName(items[0]), "A 5 hrsz-ú földrészlet b alrészlete");
}
