// Sections 111 (the transformation window) and 135 (vertex marks) on the self-test's two test
// maps: both leave the main map as they found it; 111 stops at the official sets, which do not
// ship, and runs to its end once a folder of them is installed.
#include "app/fTransform.h"
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "app/selftest/uSelfTestSections.h"
#include "construct/uPlaneXform.h"
#include "model/uAppPaths.h"
#include "platform/uAppSettings.h"
#include "support/TestTempDir.h"

#include <fmt/format.h>

namespace {

class SelfTestTransformMarks : public SelfTestMapsTest {
protected:
    void SetUp() override {
        // The program folder holds the runaway parameter file, and official sets when a test writes them.
        SetProgramFolder(Programs.Path.string());
        SelfTestMapsTest::SetUp();
        fs::create_directories(Programs.Path / "tests" / "adatok");
        fs::copy_file(Resources() / "tests" / "adatok" / "polinom_5.velmt",
                      Programs.Path / "tests" / "adatok" / "polinom_5.velmt");
        OpenSample("szomszéd", NeighbourTestMap);
        Map = OpenSample("minta", MainTestMap);
        Start();
    }
    void TearDown() override {
        SelfTestMapsTest::TearDown();
        SetProgramFolder("");
    }
    // The office's 24 parameter sets, each a plain shift.
    void InstallOfficialSets() {
        const auto folder = Programs.Path / "data" / "dat2-m1";
        fs::create_directories(folder);
        for (int n = 1; n <= 24; ++n) {
            std::string all = fmt::format("EOV-IKR {}\r\n-\r\nsy 0 sx 0\r\n", n);
            for (int i = 1; i <= 21; ++i)
                all += fmt::format("{} {} {}\r\n", i, i == 1 ? 10 : i == 2 ? 1 : 0, i == 3 ? 1 : 0);
            WriteAll(folder / fmt::format("k{:02}.all", n), all);
        }
    }
    // The section's log lines, its outcome last.
    std::vector<std::string> RunSection(int32_t number) {
        const size_t from = Form->FSelfTestLog.size();
        RunSelfTestSection(*Form, FindSelfTestSection(number)->Title, number);
        return LogFrom(from);
    }
    std::string Title(int32_t number) const { return FindSelfTestSection(number)->Title; }

    TempDir Programs;
    TMapDoc* Map = nullptr;
};

TEST_F(SelfTestTransformMarks, VertexMarksPassAndLeaveTheMapAndTheMarkSize) {
    const int32_t size = AppSettings.Colors.vertexMark;
    for (int round = 0; round < 2; ++round) {
        Map->SetModified(round == 1);
        const size_t objects = Map->Objects.size();
        const std::string undo = Map->UndoCaption();
        EXPECT_EQ(RunSection(135),
                  std::vector<std::string>({"     töréspontjelölő: 9 és 15 képpont", "OK   " + Title(135)}));
        EXPECT_EQ(Map->Objects.size(), objects);
        EXPECT_EQ(Map->UndoCaption(), undo);
        EXPECT_EQ(Map->Modified, round == 1);
        EXPECT_EQ(Map->SelectedCount(), 0);
        EXPECT_EQ(AppSettings.Colors.vertexMark, size);
    }
}

TEST_F(SelfTestTransformMarks, TransformationStopsOnlyAtTheMissingOfficialSets) {
    const TMapPoint* first = nullptr;
    for (const auto& o : Map->Objects)
        if ((first = dynamic_cast<const TMapPoint*>(o.get()))) break;
    ASSERT_NE(first, nullptr);
    const int32_t id = first->Id;
    const double easting = first->X;
    const size_t objects = Map->Objects.size();
    for (int round = 0; round < 2; ++round) {
        Map->SetModified(round == 1);
        const std::vector<std::string> log = RunSection(111);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().rfind("HIBA " + Title(111) + ": ", 0), 0u) << log.back();
        EXPECT_NE(log.back().find("transzformáció: hivatalos lista"), std::string::npos) << log.back();
        EXPECT_EQ(Map->Objects.size(), objects);
        // The undo puts copies back: the point is looked up again.
        EXPECT_EQ(Map->FindPointById(id)->X, easting);
        EXPECT_EQ(Map->UndoCaption(), "");
        // The undone transformation leaves the map as modified as it was.
        EXPECT_EQ(Map->Modified, round == 1);
        EXPECT_EQ(Form->FTools->Tool, 0);
        EXPECT_TRUE(Form->FTools->TransformPairs.empty());
        ASSERT_NE(Form->TransformWindow(), nullptr);
        EXPECT_FALSE(Form->TransformWindow()->isVisible());
    }
}

TEST_F(SelfTestTransformMarks, TransformationRunsToItsEndWithTheOfficialSets) {
    InstallOfficialSets();
    Map->SetModified(false);
    const std::vector<std::string> log = RunSection(111);
    EXPECT_EQ(log, std::vector<std::string>({"     transzformáció: rendben", "OK   " + Title(111)}));
    EXPECT_EQ(Form->FSelfTestErrorCount, 0);
    EXPECT_EQ(Form->FTools->Tool, 0);
    EXPECT_FALSE(Map->Modified);
}

} // namespace
