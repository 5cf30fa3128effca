// The bundled E-ING sample map (scripts/factory/eing_sample.py) on the factory E-ING template.
#include "checks/uEingValidate.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uTemplateFile.h"
#include "model/uText.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {
const fs::path SourceDir = fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path();
const fs::path EingSample = SourceDir / "examples" / "eing_minta.velm";
const fs::path EingTemplate = SourceDir / "resources" / "sablonok" / "eing_28.velms";
} // namespace

// Lettered subparcels and quality classes lie in their parcels and share their legal areas; the
// map passes the E-ING data validation, carries the shipped template and is in the writer's form
// (otherwise scripts/factory/make_eing_sample.sh makes it again).
TEST(EingSampleMap, ParcelsSubparcelsAndTemplateAsShipped) {
    TMapDoc doc;
    doc.LoadMapXml(EingSample.string());
    TTemplate factory;
    factory.LoadFromFile(EingTemplate.string());
    EXPECT_EQ(TemplateToXmlText(*doc.Template), TemplateToXmlText(factory));

    std::map<std::string, int64_t> legal;                    // parcel number: its legal area
    std::map<std::string, std::set<std::string>> subLetters; // parcel number: its subparcels' letters
    std::map<std::string, int64_t> subLegal, classLegal;     // parcel number: sums over its covers
    int buildings = 0, classes = 0;
    for (const auto& o : doc.Objects) {
        const auto* poly = dynamic_cast<const TPolyEnt*>(o.get());
        if (!poly) continue;
        int64_t area = 0;
        if (poly->Table == "EPULETEK") {
            ++buildings;
        } else {
            // Rounded to the square metre; a parcel's last cover takes what the others leave.
            EXPECT_TRUE(TryStrToInt64(poly->GetAttrValue("JOGI_TERULET"), area)) << o->Id;
            EXPECT_NEAR(double(area), doc.ObjectArea(poly), 1.0) << o->Id;
        }
        if (poly->Table == "FOLDRESZLETEK") {
            legal[poly->GetAttrValue("HRSZ")] = area;
            continue;
        }
        if (poly->Table == "TERMOFOLD_MINOSEGI_OSZTALYOK") ++classes;
        TMapObject* parcel = doc.ParentPolygonOf(poly, "FOLDRESZLETEK");
        ASSERT_NE(parcel, nullptr) << o->Id;
        const std::string hrsz = parcel->GetAttrValue("HRSZ");
        if (doc.TableOf(poly)->FieldByName("HRSZ")) {
            EXPECT_EQ(poly->GetAttrValue("HRSZ"), hrsz) << o->Id;
        }
        if (poly->Table == "ALRESZLETEK") {
            EXPECT_TRUE(subLetters[hrsz].insert(poly->GetAttrValue("ALATORES")).second) << o->Id;
            subLegal[hrsz] += area;
        } else if (poly->Table == "TERMOFOLD_MINOSEGI_OSZTALYOK") {
            classLegal[hrsz] += area;
        }
    }
    EXPECT_EQ(legal.size(), 5u);
    EXPECT_EQ(buildings, 3);
    EXPECT_EQ(classes, 4);
    const std::map<std::string, std::set<std::string>> letters = {{"202", {"a", "b"}}, {"203", {"a", "c"}}};
    EXPECT_EQ(subLetters, letters);
    for (const auto& [hrsz, sum] : subLegal) {
        EXPECT_EQ(sum, legal[hrsz]) << hrsz;
        EXPECT_EQ(classLegal[hrsz], legal[hrsz]) << hrsz;
    }

    TValidationIssueList findings;
    ValidateEingObjects(doc, findings, "*", false);
    for (const auto& f : findings) ADD_FAILURE() << f->Message;

    TempDir dir;
    doc.SaveMapXml((dir.Path / "eing_minta.velm").string());
    EXPECT_EQ(ReadAll(dir.Path / "eing_minta.velm"), ReadAll(EingSample));
}

// Not a check: scripts/factory/make_eing_sample.sh runs it to save the generated sample through
// the map writer.
TEST(EingSampleMap, DISABLED_Normalize) {
    const char* file = std::getenv("VELM_NORMALIZE_SAMPLE");
    if (!file) GTEST_SKIP();
    TMapDoc doc;
    doc.LoadMapXml(file);
    doc.SaveMapXml(file);
}
