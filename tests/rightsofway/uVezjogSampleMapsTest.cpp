// The Mintafalva rights-of-way samples: the shipped files are their generator's output, and
// opened from disk they give the statement, the TKCS list and the owners the self-test expects.
#include "rightsofway/VezjogSampleMaps.h"

#include "model/uCadastre.h"
#include "rightsofway/uVezjogOutput.h"
#include "rightsofway/uVezjogReport.h"
#include "rightsofway/uVezjogSplit.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vs = vezjogsample;

namespace {
// Saves a newly generated map under the given name in a temporary folder and returns the file's
// text, so the comparison covers the saved form and not the objects in memory. The text is read
// while the folder object is still in scope.
std::string Generated(const std::string& name) {
    TempDir dir;
    const auto file = dir.Path / name;
    (name == vs::SplitFile ? vs::Split() : vs::Statement())->SaveMapXml(file.string());
    return ReadAll(file);
}

std::unique_ptr<TMapDoc> Shipped(const std::string& name) {
    auto doc = std::make_unique<TMapDoc>();
    doc->LoadMapXml(vs::ShippedFile(name));
    return doc;
}
} // namespace

TEST(VezjogSampleMaps, ShippedFilesAreTheGeneratorsOutput) {
    // Comparing with == inside EXPECT_TRUE keeps a mismatch short: it reports the file name
    // instead of printing two whole maps.
    for (const char* name : {vs::StatementFile, vs::SplitFile})
        EXPECT_TRUE(ReadAll(vs::ShippedFile(name)) == Generated(name)) << name;
}

// Run by scripts/factory/make_vezjog_samples.sh: writes the maps to VELM_WRITE_SAMPLES.
TEST(VezjogSampleMaps, DISABLED_WriteVezjogSamples) {
    const char* folder = std::getenv("VELM_WRITE_SAMPLES");
    // Stops here when the variable is unset, because a path cannot be built from a null pointer.
    ASSERT_NE(folder, nullptr);
    for (const char* name : {vs::StatementFile, vs::SplitFile})
        WriteAll(std::filesystem::path(folder) / name, Generated(name));
}

TEST(VezjogSampleMaps, StatementMapGivesThreeParcelsInSignOrder) {
    auto doc = Shipped(vs::StatementFile);
    EXPECT_EQ(doc->Cadastre->Count(), 3);
    EXPECT_EQ(VezjogMapValue(*doc, "azonosito"), vs::LineName);
    for (const char* key : {"tipus", "munkaszam", "jogosult_nev", "tulajdonos_hrsz"})
        EXPECT_EQ(VezjogMapValue(*doc, key), "") << key;
    TVezjogReport r;
    ComputeRightOfWay(r, *doc);
    // The streamed front() is evaluated just on failure, when the list holds at least one warning.
    EXPECT_TRUE(r.Warnings.empty()) << r.Warnings.front();
    EXPECT_EQ(r.LineDescription, "0.4 kV-os földkábel");
    ASSERT_EQ(r.Parcels.size(), 3u);
    // The rows stand in serial-number order, which differs from parcel-number order: 103 is number
    // 1, 101 is number 2 and 102 is number 3.
    struct {
        const char* hrsz;
        int64_t zone, trafo;
        double length;
        size_t owners;
    } const expected[] = {{"103", 30, 0, 15, 2}, {"101", 20, 0, 10, 1}, {"102", 40, 8, 20, 2}};
    for (size_t i = 0; i < 3; ++i) {
        const TVjParcel& p = r.Parcels[i];
        SCOPED_TRACE(p.Hrsz);
        EXPECT_EQ(p.Sorszam, int32_t(i + 1));
        EXPECT_EQ(p.Hrsz, expected[i].hrsz);
        EXPECT_EQ(p.Telepules, "Mintafalva");
        EXPECT_EQ(p.Fekves, 3719);
        EXPECT_EQ(p.Source, vs::FilingNumber);
        EXPECT_EQ(p.ZoneArea, expected[i].zone);
        EXPECT_EQ(p.TrafoArea, expected[i].trafo);
        EXPECT_NEAR(p.LineLength, expected[i].length, 1e-6);
        EXPECT_EQ(p.Poles, 0);
        EXPECT_EQ(p.Owners.size(), expected[i].owners);
    }
    EXPECT_EQ(r.Parcels[0].LandArea, 600);
    EXPECT_EQ(VezjogTkcsFileName(*doc, r), "TKCS_xxxxxxx_Mintafalva_bt_KIF.csv");
    // The last column is the zone area alone: 102 shows 40, and its transformer area of 8 does not
    // appear. Rows follow the serial numbers and end in CRLF.
    EXPECT_EQ(TkcsCsvText(r),
              "Hrsz;Ingatlan (nm);vezetékjog (nm)\r\n103;600;30\r\n101;400;20\r\n102;800;40\r\n");
}

TEST(VezjogSampleMaps, SplitMapGivesFivePiecesInThreeParcelsAlongTheRoute) {
    auto doc = Shipped(vs::SplitFile);
    int32_t pieces = 0, parcels = 0, dropped = 0;
    PreviewSplit(*doc, TVjSplitOptions{}, pieces, parcels, dropped);
    EXPECT_EQ(std::to_string(pieces) + "/" + std::to_string(parcels) + "/" + std::to_string(dropped),
              "5/3/1");
    TVjSplitOptions options;
    std::string message;
    EXPECT_TRUE(CheckSplitOptions(*doc, options, message)) << message;
    // A point code that fails the check; a valid one is put back before the split runs.
    options.zoneCode = "9999";
    EXPECT_FALSE(CheckSplitOptions(*doc, options, message));
    options.zoneCode = "5216";
    options.order = 1;
    TVjSplitResult r;
    ASSERT_TRUE(SplitSafetyZone(*doc, options, r, message)) << message;
    EXPECT_EQ(r.PieceCount, 5);
    EXPECT_EQ(r.ParcelCount, 3);
    EXPECT_EQ(r.DroppedCount, 1);
    // The three parcels get one number sign apiece and the five pieces one label apiece; the
    // dropped piece gets neither.
    EXPECT_EQ(r.NumbersCreated, 3);
    EXPECT_EQ(r.LabelsCreated, 5);
    EXPECT_EQ(r.LinePointsRenumbered, 6);
    EXPECT_EQ(r.TrafoMarked, 1);
    TVezjogReport report;
    ComputeRightOfWay(report, *doc);
    std::string order;
    for (const TVjParcel& p : report.Parcels) order += std::to_string(p.Sorszam) + ":" + p.Hrsz + " ";
    // The report is computed from the map just split. Along the route 104 comes first, whereas
    // sorting by parcel number would put it last.
    EXPECT_EQ(order, "1:104 2:101 3:102 ") << ::testing::PrintToString(report.Warnings);
}
