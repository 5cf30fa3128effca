// The plan from files: the synthetic DAT pair read on the factory DAT template, against a working
// map on the factory E-ING template over the same ground.
#include "eing/dat/uDatPlan.h"

#include "exchange/dat/uDatImport.h"
#include "support/DatPlanMaps.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
const fs::path Resources = fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources";

TEST(DatPlanFiles, SyntheticPairAgainstTheFactoryTemplates) {
    TDatPlanMaps maps;
    TTemplate eing, dat;
    eing.LoadFromFile((Resources / "sablonok" / "eing_28.velms").string());
    dat.LoadFromFile((Resources / "sablonok" / "dat.velms").string());
    maps.Work.NewFromTemplate(&eing);
    maps.Dat.NewFromTemplate(&dat);

    // The sample's six parcels of 20 m: 2214 to 2217 in inner area, 2218 and 2219 outside it.
    const double x0 = 586100, y0 = 247100, step = 20;
    for (int n = 1; n <= 6; ++n) {
        const int i = (n - 1) % 3, j = (n - 1) / 3;
        maps.WorkParcel(
            std::to_string(2213 + n),
            TDatPlanMaps::Rect(x0 + i * step, y0 + j * step, x0 + (i + 1) * step, y0 + (j + 1) * step));
    }
    maps.Baseline();

    std::string mainFile, neighbourFile;
    ASSERT_TRUE(FindDatNeighbourFile((Resources / "tests" / "adatok" / "dat" / "2_2213_2026.dat").string(),
                                     mainFile, neighbourFile));
    TDatImportResult imported;
    ImportDat(imported, maps.Dat, mainFile, neighbourFile);
    EXPECT_EQ(imported.Messages.find("A sablonban nem szereplő tábla"), std::string::npos)
        << imported.Messages;

    const TDatChangePlan plan = BuildDatChangePlan(&maps.Work, &maps.Dat, {});
    ASSERT_TRUE(plan.Ok) << plan.Error;
    ASSERT_EQ(plan.Parcels.size(), 6u);
    for (const TDatParcel& p : plan.Parcels) {
        EXPECT_NE(p.OldId, 0) << p.Hrsz;
        EXPECT_EQ(p.Op, dpSame) << p.Hrsz;
    }
    EXPECT_EQ(plan.Parcels[4].Hrsz, "2218");
    EXPECT_EQ(plan.Parcels[4].Fekves, "3720");
    // 2218 and 2219 gain their subparcels (and 2218 its quality class); the map has none.
    int32_t subparcels = 0, qualities = 0;
    for (const TDatSub& s : plan.Subs) {
        EXPECT_GE(s.ParcelIndex, 4);
        ++(s.Layer == plan.SubparcelLayer ? subparcels : qualities);
    }
    EXPECT_EQ(subparcels, 2);
    EXPECT_EQ(qualities, 1);
    // The building is new; the map's EÖI layer takes the EÖI.
    int32_t buildings = 0, eoi = 0;
    for (const TDatBuilding& b : plan.Buildings) {
        EXPECT_EQ(b.Op, dbNew);
        if (b.Layer == plan.BuildingLayer) {
            ++buildings;
            EXPECT_EQ(b.Number, "1");
        } else if (b.Layer == plan.EoiLayer) {
            ++eoi;
            EXPECT_EQ(b.Number, "A");
        }
    }
    EXPECT_EQ(buildings, 1);
    EXPECT_EQ(eoi, 1);
    EXPECT_EQ(plan.SuggestedType, "muvelesi-ag");
    ASSERT_EQ(plan.Texts.size(), 1u);
    EXPECT_EQ(plan.Texts[0].Text, "7");
    EXPECT_EQ(plan.NewPoints.size(), 8u);
}

} // namespace
