// GML files and packages made to exhaust the reader: deep nesting, parse-tree bombs, members that
// share a name.
#include "exchange/gml/GmlTestKit.h"
#include "exchange/gml/uGmlImport.h"
#include "exchange/gml/uGmlPackage.h"
#include "model/uCadastre.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace fs = std::filesystem;

TEST(GmlHostile, DeeplyNestedFieldIsReadWithoutExhaustingTheStack) {
    TempDir dir;
    constexpr int Depth = 200000;
    std::string deep;
    deep.reserve(Depth * 8 + 16);
    for (int i = 0; i < Depth; ++i) deep += "<a>";
    deep += "77";
    for (int i = 0; i < Depth; ++i) deep += "</a>";
    const fs::path file = dir.Path / "mely.gml";
    WriteAll(file,
             GmlDoc(Feature("RESZLETPONTOK", {{"GEOBJ_ID", deep}, {"PONTSZAM", "5"}}, PointGeom("1 2"))));
    auto doc = NewGmlDoc();
    TGmlImportResult result;
    ImportEingGml(result, *doc, file.string(), false);
    ASSERT_EQ(doc->Objects.size(), 1u);
    EXPECT_EQ(doc->GetFieldValue(doc->Objects[0].get(), "GEOBJ_ID"), "77");
}

TEST(GmlHostile, SmallPackagesCannotBuildHugeParseTrees) {
    TempDir dir;
    // Element-only text packs a thousand to one: within the member limit, but a parse tree of
    // gigabytes. The expanded size and the tags are bounded by the packed size.
    const std::string head = std::string(GmlRootStart) + "<gml:featureMembers>";
    const std::string tail = "</gml:featureMembers></gml:FeatureCollection>";
    const struct {
        const char* Name;
        size_t Tags;
        const char* Message;
    } cases[] = {
        {"nagy.zip", 6u << 20,
         "A csomag állománya túl nagy (legfeljebb 16777216 bájt lehet): be.gml (nagy.zip)"},
        {"sok.zip", 3u << 20,
         "A csomag állományában túl sok az XML elem (legfeljebb 1048576 lehet): be.gml (sok.zip)"},
    };
    for (const auto& c : cases) {
        std::string body;
        body.reserve(c.Tags * 4);
        for (size_t i = 0; i < c.Tags; ++i) body += "<a/>";
        const fs::path pkg = dir.Path / c.Name;
        WriteZip(pkg, {{"be.gml", head + body + tail}});
        ASSERT_LT(fs::file_size(pkg), 100000u);
        auto doc = NewGmlDoc();
        TGmlImportResult result;
        try {
            ImportEingGml(result, *doc, pkg.string(), false);
            ADD_FAILURE() << c.Name << " was read";
        } catch (const EGmlPackage& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
        EXPECT_TRUE(doc->Objects.empty());
        EXPECT_TRUE(doc->Meta.Empty());
    }
    // A real package's member, a few hundred features, still reads.
    std::string features;
    for (int i = 0; i < 300; ++i)
        features += Feature("RESZLETPONTOK", {{"PONTSZAM", std::to_string(i + 1)}},
                            PointGeom(std::to_string(i) + " 7"));
    const fs::path good = dir.Path / "jo.zip";
    WriteZip(good, {{"be.gml", GmlDoc(features)}});
    auto doc = NewGmlDoc();
    TGmlImportResult result;
    ImportEingGml(result, *doc, good.string(), false);
    EXPECT_EQ(doc->Objects.size(), 300u);
}

TEST(GmlHostile, LandRegisterMembersAreReadEachFromOneDirectory) {
    TempDir dir;
    // Two members whose names differ only in case are two members: each is read, the broken one is
    // named in the warnings.
    const fs::path pkg = dir.Path / "fk.zip";
    WriteZip(pkg, {{"be.gml", GmlDoc("")},
                   {"foldmeresi_foldkonyv_a.xml", "<ingatlanok/>"},
                   {"FOLDMERESI_FOLDKONYV_A.xml", "<ingatlanok>"}});
    TCadastre cadastre;
    std::string warnings;
    ReadPackageLandRegister(cadastre, pkg.string(), warnings);
    EXPECT_EQ(warnings.rfind("Földkönyv: FOLDMERESI_FOLDKONYV_A.xml nem olvasható be (hibás XML", 0), 0u)
        << warnings;
    EXPECT_EQ(warnings.find("\r\n"), std::string::npos) << warnings;
}
