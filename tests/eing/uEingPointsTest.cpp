#include "eing/uEingPoints.h"
#include "eing/uGmlReport.h"
#include "model/uMapDoc.h"

#include <gtest/gtest.h>

namespace {
// A map whose polygons carry the given GEOBJ_ID and FEKVES values, in that order.
std::unique_ptr<TMapDoc> Parcels(const std::string& geobjIds,
                                 const std::vector<std::pair<std::string, std::string>>& parcels) {
    auto doc = std::make_unique<TMapDoc>();
    doc->NewFromTemplate(nullptr);
    doc->Meta.SetValue("gmlGeobjIds", geobjIds);
    for (const auto& [id, fekves] : parcels) {
        auto poly = std::make_unique<TPolyEnt>(okPolygon);
        poly->Attrs.SetValue("GEOBJ_ID", id);
        if (!fekves.empty()) poly->Attrs.SetValue("FEKVES", fekves);
        doc->AddObject(std::move(poly));
    }
    // A polyline with a listed id never counts.
    auto line = std::make_unique<TPolyEnt>(okPolyline);
    line->Attrs.SetValue("GEOBJ_ID", "L");
    line->Attrs.SetValue("FEKVES", "3720");
    doc->AddObject(std::move(line));
    return doc;
}

TEST(DetailPointStartNo, TheFirstListedParcelWithALocationClassDecides) {
    struct Case {
        const char* ids;
        std::vector<std::pair<std::string, std::string>> parcels;
        int32_t scale;
    };
    const Case cases[] = {
        {"A", {{"A", "3719"}}, 1000},
        {" B , A ", {{"A", "3719"}, {"B", "3720"}}, 4000}, // the list's order, not the map's
        {"A,B", {{"A", ""}, {"B", "3721"}}, 2000},         // an empty FEKVES is passed over
        {"A", {{"A", ""}, {"A", " 3720 "}}, 4000},         // so is a first polygon without one
        {"A B", {{"A", "9999"}, {"B", "3719"}}, 0},        // another value ends the search
        {"a", {{"A", "3719"}}, 0},                         // compared exactly
        {"L", {{"A", "3719"}}, 0},
        {"", {{"A", "3719"}}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(DetailPointStartNo(*Parcels(c.ids, c.parcels)), c.scale) << c.ids;
}

TEST(GmlReport, CountsTheImportedObjectsPerLayer) {
    auto doc = Parcels("", {{"A", ""}, {"B", ""}});
    doc->Objects[1]->Layer = 5;
    const TGmlReport r = BuildGmlReport(*doc, 1);
    EXPECT_EQ(r.ObjectCount, 2);
    EXPECT_FALSE(r.HasFindings());
    EXPECT_EQ(GmlReportSummary(r), "2 objektum 2 rétegen");
    EXPECT_EQ(BuildGmlReport(*doc, -3).ObjectCount, 3);
}
} // namespace
