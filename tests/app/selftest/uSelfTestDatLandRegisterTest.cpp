// Sections 129 (the DAT take-over) and 141 (the land register of packages) on a live main window
// over the shipped samples: they pass, and they close every map they opened (141 also removes its
// temporary files), also after a failure.
#include "app/selftest/uSelfTestDatLandRegister.h"
#include "app/selftest/SelfTestMapsFixture.h"
#include "checks/uCheckEngine.h"
#include "checks/uEingValidate.h"
#include "eing/dat/uDatApply.h"
#include "eing/dat/uDatPlan.h"
#include "exchange/dat/uDatImport.h"
#include "model/uChangeState.h"
#include "model/uText.h"

// Runs the two sections on a live window and checks what remains afterwards: one map, unchanged
// and active, and none of the listed temporary files. The take-over tests use a second fixture
// that adds the DAT template and the data rule before the section runs. The last test needs no
// window: it imports each sample pair, plans and applies the change, and compares the result with
// the same DatTakeOverRuns table, so a changed sample or rule shows there with its details.
class SelfTestDatLandRegister : public SelfTestOnSamples {
protected:
    // The caller counts the objects before the run and passes the number in, so a section that
    // adds to or removes from the test map is caught even if the map is not marked modified.
    void ExpectOnlyTheTestMap(size_t objects) {
        EXPECT_EQ(Form->FMaps.size(), 1u);
        EXPECT_EQ(Form->FActiveMap, Map);
        EXPECT_EQ(Map->Objects.size(), objects);
        EXPECT_FALSE(Map->Modified);
        for (const char* name : {"velm_selftest_cadastre.velm", "velm_selftest_cadastre.gml",
                                 "foldmeresi_foldkonyv_selftest.xml"})
            EXPECT_FALSE(fs::exists(fs::temp_directory_path() / name)) << name;
    }
};

TEST_F(SelfTestDatLandRegister, LandRegisterPassesAndClosesWhatItOpened) {
    const size_t objects = Map->Objects.size();
    const size_t from = Form->FSelfTestLog.size();
    EXPECT_EQ(Run(141), "(nem hibázott)");
    // The whole list is compared, so one extra detail line would fail as well as a missing one.
    EXPECT_EQ(LogFrom(from), std::vector<std::string>{"     földkönyv: 4 ingatlan a két csomagból"});
    ExpectOnlyTheTestMap(objects);
    EXPECT_TRUE(fs::exists(Folder.Dir.Path / "onteszt_cadastre.png"));
}

// A merge that fails after the package map was opened still closes it.
TEST_F(SelfTestDatLandRegister, AFailedMergeClosesThePackageMap) {
    const size_t objects = Map->Objects.size();
    fs::remove(Samples() / "FADATSZOLG-2026-17791-2.zip");
    // Only the beginning is compared: it tells that the merge step failed, while the reason after
    // it is left open.
    EXPECT_EQ(Run(141).rfind("földkönyv: összefésülés: ", 0), 0u);
    ExpectOnlyTheTestMap(objects);
}

class SelfTestDatTakeOver : public SelfTestOnSamples {
protected:
    void SetUp() override {
        SelfTestOnSamples::SetUp();
        // Copying without an overwrite option throws if the target exists, so the base SetUp must
        // not put a dat.velms there itself.
        fs::copy_file(Resources() / "sablonok" / "dat.velms",
                      fs::path(FactoryTemplateFolder()) / "dat.velms");
        CheckKindHandlers[ckEingData] = RunEingDataRule; // as the program registers it at start
    }
    void ExpectOnlyTheTestMap(size_t objects) {
        EXPECT_EQ(Form->FMaps.size(), 1u);
        EXPECT_EQ(Form->FActiveMap, Map);
        EXPECT_EQ(Map->Objects.size(), objects);
        EXPECT_FALSE(Map->Modified);
        // The form's test result must be back at 0, so that nothing of the run stays set on the
        // form.
        EXPECT_EQ(Form->DatChangeTestResult, 0);
    }
};

TEST_F(SelfTestDatTakeOver, BothTakeOversPassAndCloseTheirMaps) {
    const size_t objects = Map->Objects.size();
    const size_t from = Form->FSelfTestLog.size();
    EXPECT_EQ(Run(129), "(nem hibázott)");
    const std::vector<std::string> log = LogFrom(from);
    // One line for each take-over. ASSERT stops the test here, because the checks below index both
    // lines.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].rfind(
                  "     terkepi_kivagat_attekinto_Oroszlany_bt_502-38_502-41: Változások átvétele DAT-ból: "
                  "kész. Ellenőrzés: 2 hiba, ",
                  0),
              0u)
        << log[0];
    EXPECT_NE(log[1].find("Tatabanya_kt_113-1_118-9: Változások átvétele DAT-ból: kész. Ellenőrzés: 8 hiba"),
              std::string::npos)
        << log[1];
    ExpectOnlyTheTestMap(objects);
    for (const char* picture : {"onteszt_datchangeform.png", "onteszt_datchangeform_terulet.png"})
        EXPECT_TRUE(fs::exists(Folder.Dir.Path / picture)) << picture;
}

// A DAT file that does not open fails the run after its GML map was opened: that map is closed too.
TEST_F(SelfTestDatTakeOver, AMissingDatFileClosesTheGmlMap) {
    const size_t objects = Map->Objects.size();
    fs::remove(Samples() / "dat_valtozas" / "oroszlany_502.dat");
    std::string box;
    // Set up before the run, because the failed load reports through a message box during it; the
    // text lands in box and is checked apart from the section's own failure.
    AnswerBox(box);
    EXPECT_EQ(Run(129), "DAT-átvétel: a DAT nem nyílt meg: oroszlany_502.dat");
    EXPECT_EQ(box.rfind("DAT beolvasási hiba: ", 0), 0u) << box;
    ExpectOnlyTheTestMap(objects);
}

// The two change samples taken over outside the self-test, opened as the program opens them and
// checked with the factory E-ING rules: they give what the section's table expects.
TEST(SelfTestDatSamples, TakeOversGiveTheSectionsCounts) {
    const fs::path resources = fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources";
    const fs::path folder = resources / "tests" / "adatok" / "dat_valtozas";
    CheckKindHandlers[ckEingData] = RunEingDataRule; // as the program registers it at start
    TTemplate eing, datTemplate;
    eing.LoadFromFile((resources / "sablonok" / "eing_28.velms").string());
    datTemplate.LoadFromFile((resources / "sablonok" / "dat.velms").string());
    for (const TDatTakeOverRun& run : DatTakeOverRuns) {
        SCOPED_TRACE(run.Dat);
        TMapDoc work, dat;
        work.NewFromTemplate(&eing);
        dat.NewFromTemplate(&datTemplate);
        TGmlImportResult gml;
        ImportEingGml(gml, work, (folder / run.Gml).string(), false);
        // The baseline is taken after the GML import and before the DAT change is applied. The
        // states counted below are measured from it, so imported parcels are not counted as new.
        work.RecordBaseline();
        TDatImportResult imported;
        ImportDat(imported, dat, (folder / run.Dat).string(), "");
        EXPECT_EQ(imported.Skipped, 0) << imported.Messages;

        const TDatChangePlan plan = BuildDatChangePlan(&work, &dat, {});
        // Without a valid plan nothing below has meaning, so the test stops here and prints the
        // plan's own error.
        ASSERT_TRUE(plan.Ok) << plan.Error;
        EXPECT_EQ(plan.SuggestedType, run.Type);
        EXPECT_EQ(plan.AutoMethod, run.Method);
        // The regroup check must return something for "telekcsoport-ujraosztas" and nothing for
        // any other type in the table.
        EXPECT_EQ(CheckRegroupHrsz(plan).empty(), std::string(run.Type) != "telekcsoport-ujraosztas");
        TDatApplyCounts counts;
        ApplyDatChange(counts, work, dat, plan);

        const TChangeStates states(&work);
        EXPECT_EQ(states.CountState("FOLDRESZLETEK", osNew), run.New);
        EXPECT_EQ(states.CountState("FOLDRESZLETEK", osModified), run.Modified);
        EXPECT_EQ(states.CountState("FOLDRESZLETEK", osDeleted), run.Deleted);
        std::vector<int64_t> numbers;
        for (const auto& o : work.Objects) {
            const auto* p = dynamic_cast<const TMapPoint*>(o.get());
            // Only points on layer 6 that are new since the baseline count; points that came with
            // the GML are passed over.
            if (!p || p->Layer != 6 || states.LookupState(p) != osNew) continue;
            int64_t no = 0;
            EXPECT_TRUE(TryStrToInt64(p->No, no)) << p->No;
            EXPECT_EQ(p->Code, run.Code) << p->No;
            numbers.push_back(no);
        }
        // The objects' order need not follow their numbers, so they are sorted before being
        // compared with an unbroken run. With FirstNo 10 and Points 3 the list must be exactly 10,
        // 11, 12: a gap, a duplicate or an extra point fails.
        std::sort(numbers.begin(), numbers.end());
        std::vector<int64_t> expected(size_t(run.Points));
        for (size_t i = 0; i < expected.size(); ++i) expected[i] = run.FirstNo + int64_t(i);
        EXPECT_EQ(numbers, expected);

        TCheckIssueList issues;
        RunChecksWithEingData(work, issues);
        int32_t errors = 0;
        std::string found;
        for (const auto& i : issues)
            if (!i->IsDetail && i->IsError) {
                // Detail rows and issues that are not errors are left out of the count. The
                // messages are gathered so that a wrong count prints which errors were found.
                ++errors;
                found += i->Message + "\n";
            }
        EXPECT_EQ(errors, run.Errors) << found;

        // Taken over once, the DAT holds nothing more.
        const TDatChangePlan again = BuildDatChangePlan(&work, &dat, {});
        // Planning again from the changed map and the same DAT must be refused with a message, not
        // answered with an empty plan that counts as good.
        EXPECT_FALSE(again.Ok);
        EXPECT_NE(again.Error.find("nincs átvehető"), std::string::npos) << again.Error;
    }
}
