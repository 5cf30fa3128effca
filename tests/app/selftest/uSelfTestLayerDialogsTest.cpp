// Sections 7 to 9 (layer and table dialogs, the layer and map lists, undo and reload) on the two
// test maps: they pass, the list section puts back what it changed on every path, and the last
// section writes the map into the temporary folder and reads it back.
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestLog.h"
#include "data/fTableGrid.h"
#include "platform/uAppSettings.h"

#include <QTreeWidget>

#include <cstdlib>
#include <optional>

namespace {

// What section 8 must leave as it found it, beyond the map's own state.
struct TListState {
    std::vector<int32_t> LayerOrder;
    std::vector<bool> Visible, Locked;
    int32_t ActiveLayer = 0;
    std::vector<std::string> MapNames;
    std::vector<double> Scales;
    std::vector<bool> MapsVisible;
    const TMapDoc* Active = nullptr;
    bool HideEmpty = false, Counts = false;
    bool operator==(const TListState&) const = default;
};

class SelfTestLayerDialogs : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        Neighbour = OpenSample("szomszéd", NeighbourTestMap);
        Map = OpenSample("minta", MainTestMap);
        StartSelfTest(Map);
        if (const char* t = std::getenv("TMPDIR")) OldTmpDir = t;
        Temp = Folder.Dir.Path / "temp";
        fs::create_directories(Temp);
        setenv("TMPDIR", Temp.c_str(), 1);
    }
    void TearDown() override {
        if (OldTmpDir)
            setenv("TMPDIR", OldTmpDir->c_str(), 1);
        else
            unsetenv("TMPDIR");
        AppSettings.LayerList = {};
        SelfTestMapsTest::TearDown();
    }
    TListState ListState() const {
        TListState s;
        s.ActiveLayer = Map->ActiveLayer;
        s.Active = Form->FActiveMap;
        s.HideEmpty = AppSettings.LayerList.hideEmpty;
        s.Counts = AppSettings.LayerList.counts;
        for (const auto& l : Map->Template->Layers) {
            s.LayerOrder.push_back(l->no);
            s.Visible.push_back(l->visible);
            s.Locked.push_back(l->locked);
        }
        for (const auto& m : Form->FMaps) {
            s.MapNames.push_back(m->Name);
            s.Scales.push_back(m->Template->mapScale);
            s.MapsVisible.push_back(m->Visible);
        }
        return s;
    }
    TMapDoc* Neighbour = nullptr;
    TMapDoc* Map = nullptr;
    fs::path Temp;
    std::optional<std::string> OldTmpDir;
};

TEST_F(SelfTestLayerDialogs, TheDialogAndListSectionsPassAndLeaveEverythingAsFound) {
    // Options of the user's own, a hidden layer and a hidden map, which the solo and show-all
    // commands and the switching between maps must not lose.
    AppSettings.LayerList.counts = true;
    Map->Template->Layers.back()->visible = false;
    Neighbour->Visible = false;
    Form->RefreshMapList();
    Map->PushUndo("előtte", false);
    const TSelfTestMapState map = MapStateOf(*Map);
    const TListState lists = ListState();
    for (int32_t section : {7, 8}) {
        EXPECT_EQ(SectionOutcome(section), "OK") << section;
        EXPECT_EQ(MapStateOf(*Map), map) << section;
        EXPECT_EQ(ListState(), lists) << section;
        EXPECT_EQ(Map->SelectedCount(), 0) << section;
    }
    const std::vector<std::string> log = LogFrom(0);
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& l) { return l.starts_with("     rétegpanel: húzás "); }),
              log.end());
    EXPECT_TRUE(fs::exists(SelfTestSideFile(Form->FSelfTestRunName, "ikonok.png")));
    // The layer's table window went with the section.
    std::string table;
    bool onlySelected = false;
    EXPECT_EQ(TableGridState(Map, table, onlySelected), -1);
}

TEST_F(SelfTestLayerDialogs, AFailedListStepPutsTheLayersAndOptionsBack) {
    const TSelfTestMapState map = MapStateOf(*Map);
    const TListState lists = ListState();
    // The icon sheet cannot be written: the section fails after the layer steps, with the
    // fullest layer locked.
    Form->FSelfTestRunName = (Folder.Dir.Path / "nincs" / "onteszt.log").string();
    EXPECT_NE(SectionOutcome(8).find("onteszt_ikonok.png"), std::string::npos);
    EXPECT_EQ(MapStateOf(*Map), map);
    EXPECT_EQ(ListState(), lists);
    EXPECT_EQ(Form->lvLayers->topLevelItemCount(), static_cast<int>(Map->Template->Layers.size()));
}

TEST_F(SelfTestLayerDialogs, TheLastSectionRedoesEveryStepAndReadsTheSavedMapBack) {
    Map->PushUndo("első", false);
    Map->PushUndo("második", false);
    Map->Undo();
    const size_t objects = Map->Objects.size();
    EXPECT_EQ(SectionOutcome(9), "OK");
    EXPECT_EQ(Form->FActiveMap, Map);
    EXPECT_EQ(Map->Objects.size(), objects);
    EXPECT_FALSE(Map->Modified);
    EXPECT_EQ(fs::path(Map->FileName), Temp / "zqt_selftest.velm");
    EXPECT_TRUE(fs::exists(Temp / "zqt_selftest.velm"));
    // It stays the last section of the run.
    EXPECT_EQ(SelfTestSections().back().Number, 9);
}

} // namespace
