// The plan from files: the synthetic DAT pair read on the factory DAT template, against a working
// map on the factory E-ING template over the same ground.
#include "eing/dat/uDatPlan.h"

#include "checks/uCheckEngine.h"
#include "checks/uEingValidate.h"
#include "eing/dat/uDatApply.h"
#include "exchange/dat/uDatImport.h"
#include "exchange/gml/uGmlImport.h"
#include "model/uChangeState.h"
#include "support/DatPlanMaps.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

// The two change samples the self-test takes over: the GML before and the DAT after each change,
// opened as the program opens them, taken over and checked with the factory E-ING rules.
struct TDatSampleCase {
    const char* Gml;
    const char* Dat;
    const char* Type;
    int32_t New, Modified, Deleted, Points;
    const char* Code;
    int64_t FirstNo;
    int32_t Errors;
};

TEST(DatPlanFiles, ChangeSamplesGiveTheirCountsAfterTheTakeOver) {
    const TDatSampleCase cases[] = {
        {"terkepi_kivagat_attekinto_Oroszlany_bt_502-38_502-41.gml", "oroszlany_502.dat",
         "telekhatar-rendezes", 0, 2, 0, 2, "4295", 1, 2},
        {"terkepi_kivagat_attekinto_Tatabanya_kt_113-1_118-9.gml", "tatabanya_113.dat",
         "telekcsoport-ujraosztas", 5, 0, 4, 19, "3295", 201, 8},
    };
    const fs::path folder = Resources / "tests" / "adatok" / "dat_valtozas";
    CheckKindHandlers[ckEingData] = RunEingDataRule; // as the program registers it at start
    for (const TDatSampleCase& c : cases) {
        SCOPED_TRACE(c.Dat);
        TTemplate eing, datTemplate;
        eing.LoadFromFile((Resources / "sablonok" / "eing_28.velms").string());
        datTemplate.LoadFromFile((Resources / "sablonok" / "dat.velms").string());
        TMapDoc work, dat;
        work.NewFromTemplate(&eing);
        dat.NewFromTemplate(&datTemplate);
        TGmlImportResult gml;
        ImportEingGml(gml, work, (folder / c.Gml).string(), false);
        work.RecordBaseline();
        TDatImportResult imported;
        ImportDat(imported, dat, (folder / c.Dat).string(), "");
        EXPECT_EQ(imported.Skipped, 0) << imported.Messages;

        const TDatChangePlan plan = BuildDatChangePlan(&work, &dat, {});
        ASSERT_TRUE(plan.Ok) << plan.Error;
        EXPECT_EQ(plan.SuggestedType, c.Type);
        EXPECT_EQ(CheckRegroupHrsz(plan).empty(), std::string(c.Type) != "telekcsoport-ujraosztas");
        TDatApplyCounts counts;
        ApplyDatChange(counts, work, dat, plan);

        const TChangeStates states(&work);
        EXPECT_EQ(states.CountState("FOLDRESZLETEK", osNew), c.New);
        EXPECT_EQ(states.CountState("FOLDRESZLETEK", osModified), c.Modified);
        EXPECT_EQ(states.CountState("FOLDRESZLETEK", osDeleted), c.Deleted);
        int32_t points = 0;
        for (const auto& o : work.Objects) {
            const auto* p = dynamic_cast<const TMapPoint*>(o.get());
            if (!p || p->Layer != 6 || states.LookupState(p) != osNew) continue;
            ++points;
            const int64_t no = std::atoll(p->No.c_str());
            EXPECT_EQ(p->Code, c.Code) << p->No;
            EXPECT_TRUE(no >= c.FirstNo && no < c.FirstNo + c.Points) << p->No;
        }
        EXPECT_EQ(points, c.Points);

        TCheckIssueList issues;
        RunChecksWithEingData(work, issues);
        int32_t errors = 0;
        std::string found;
        for (const auto& i : issues)
            if (!i->IsDetail && i->IsError) {
                ++errors;
                found += i->Message + "\n";
            }
        EXPECT_EQ(errors, c.Errors) << found;

        // Taken over once, the DAT holds nothing more.
        const TDatChangePlan again = BuildDatChangePlan(&work, &dat, {});
        EXPECT_FALSE(again.Ok);
        EXPECT_NE(again.Error.find("nincs átvehető"), std::string::npos) << again.Error;
    }
}
