// The control-survey sample 2_2120_2026_mervaz.velm: an E-ING map with a first measurement and a
// control measurement of some of its points, written through the program's map writer.
#include "construct/uControlSurvey.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uTemplate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {
const fs::path Resources = fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources";
constexpr const char* MervazName = "2_2120_2026_mervaz.velm";

// First-measurement points on a 25 m grid (far beyond any search radius from each other); the
// control points lie beside five of them. "22" and "23" is the last pair by number, and the only
// pair between 3 and 10 cm is 16/17.
struct TMervazPoint {
    const char* No;
    const char* Code;
    double E, N;
};
constexpr double MervazEast = 583400, MervazNorth = 253100;
const TMervazPoint MervazPoints[] = {
    {"10", "5", 0, 0},   {"11", "43", 25, 0},         {"12", "5", 50, 0},   {"13", "1", 50.012, 0.009},
    {"14", "5", 75, 0},  {"15", "1", 74.985, 0.011},  {"16", "23", 0, 25},  {"17", "1", 0.041, 25.052},
    {"18", "5", 25, 25}, {"19", "1", 25.016, 24.987}, {"20", "99", 50, 25}, {"21", "2", 75, 25},
    {"22", "5", 0, 50},  {"23", "1", 0.014, 50.019},  {"24", "5", 25, 50},  {"25", "43", 50, 50},
};

// The point-number labels stand 0.8 m north-east of their point, within the 4 m label search
// radius at 1:1000 and far from every other point.
std::unique_ptr<TMapDoc> MervazMap() {
    TTemplate t;
    t.LoadFromFile((Resources / "sablonok" / "eing_28.velms").string());
    auto doc = std::make_unique<TMapDoc>();
    doc->NewFromTemplate(&t);
    for (const TMervazPoint& m : MervazPoints) {
        auto p = std::make_unique<TMapPoint>();
        p->Layer = 6;
        doc->ApplyLayerDefaults(p.get());
        p->No = m.No;
        p->Code = m.Code;
        p->X = MervazEast + m.E;
        p->Y = MervazNorth + m.N;
        auto* point = static_cast<TMapPoint*>(doc->AddObject(std::move(p)));
        if (point->Code == "1") continue;
        auto label = std::make_unique<TTextEnt>();
        label->Layer = 105;
        doc->ApplyLayerDefaults(label.get());
        label->Text = point->No;
        label->X = point->X + 0.8;
        label->Y = point->Y + 0.8;
        doc->AddObject(std::move(label));
    }
    doc->Name = "2_2120_2026_mervaz";
    return doc;
}

std::set<std::pair<std::string, std::string>> Pairs(const TCsResult& r) {
    std::set<std::pair<std::string, std::string>> out;
    for (const TCsPair& p : r.Pairs) out.insert({p.Meas->No, p.Ctrl->No});
    return out;
}
} // namespace

// Run by scripts/factory/make_mervaz_sample.sh: writes the map into VELM_WRITE_SAMPLES.
TEST(FactorySamples, DISABLED_WriteMervazSample) {
    const char* folder = std::getenv("VELM_WRITE_SAMPLES");
    ASSERT_NE(folder, nullptr);
    MervazMap()->SaveMapXml((fs::path(folder) / MervazName).string());
}

// What the control-survey and forms sections take from the shipped sample.
TEST(FactorySamples, MervazHoldsTheControlSurveyFacts) {
    TMapDoc doc;
    doc.LoadMapXml((Resources / "tests" / "adatok" / MervazName).string());
    TCsParams stored;
    EXPECT_FALSE(LoadCsParams(&doc, stored)) << "no stored control-survey settings";

    TCsParams params;
    InitCsParams(params);
    TCsResult r;
    PairControlPoints(r, doc, params);
    const std::set<std::pair<std::string, std::string>> five = {
        {"12", "13"}, {"14", "15"}, {"16", "17"}, {"18", "19"}, {"22", "23"}};
    EXPECT_EQ(Pairs(r), five);
    ASSERT_EQ(r.Pairs.size(), 5u);
    EXPECT_EQ(r.Pairs.back().Meas->No, "22");
    EXPECT_EQ(r.Pairs.back().Ctrl->No, "23");
    EXPECT_TRUE(r.Unpaired.empty());
    for (const TCsPair& p : r.Pairs) {
        ASSERT_NE(FindNumberLabel(doc, p.Meas, nullptr), nullptr) << p.Meas->No;
        EXPECT_EQ(FindNumberLabel(doc, p.Meas, nullptr)->Text, p.Meas->No);
        EXPECT_EQ(FindNumberLabel(doc, p.Ctrl, nullptr), nullptr) << p.Ctrl->No;
    }
    for (const auto& o : doc.Objects)
        if (const auto* p = dynamic_cast<const TMapPoint*>(o.get())) {
            EXPECT_TRUE(p->Code == "1" || InCsRange(p->Code, TCsRange{"2", "99"})) << p->No;
        }

    params.Radius = 0.03;
    PairControlPoints(r, doc, params);
    EXPECT_EQ(r.Pairs.size(), 4u);

    // By number with an open first range: the larger number of each pair controls.
    InitCsParams(params);
    params.CtrlByNo = true;
    params.MeasCode = {};
    PairControlPoints(r, doc, params);
    EXPECT_EQ(Pairs(r), five);
    EXPECT_TRUE(r.Unpaired.empty());
}
