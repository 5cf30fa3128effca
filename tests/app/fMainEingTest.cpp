/*
 * Runs the orphan point and point renumbering commands through the main window on a small map,
 * then checks the selection, the status texts, the boxes and the undo stack. The fixture turns the
 * inherited map into an E-ING one, and its helpers place detail points and the parcel that marks
 * the change area. Answers to a question are queued before the command is triggered, since the
 * results are checked right after the call. The last test drives the renumbering directly, to see
 * an exception come out of it.
 */
#include "app/MainEditFixture.h"

#include "eing/uEingPoints.h"
#include "model/uText.h"

#include <stdexcept>

namespace {

// The fixture's map as an E-ING map: detail points on layer 6 of a table with GEOBJ_ID.
class MainEingTest : public MainEditTest {
protected:
    // The base SetUp must run first, because it provides the Map and Form changed here. The layer
    // names its table by text, so the table id and the layer's table must stay the same string.
    void SetUp() override {
        MainEditTest::SetUp();
        Map->Template->exportFormat = "eing28";
        auto t = std::make_unique<TTableDef>();
        t->id = "RESZLETPONTOK";
        auto f = std::make_unique<TFieldDef>();
        f->name = "GEOBJ_ID";
        t->Fields.push_back(std::move(f));
        Map->Template->Tables.push_back(std::move(t));
        auto layer = std::make_unique<TLayerDef>();
        layer->no = DetailPointLayerNo;
        layer->name = "Részletpontok";
        layer->geometry = lgPoint;
        layer->table = "RESZLETPONTOK";
        Map->Template->Layers.push_back(std::move(layer));
        // Made an E-ING map after it was opened: activating it again shows the E-ING menu.
        Form->SetActiveMap(Map);
    }
    // A point given no geobjId has no GEOBJ_ID value at all and counts as new. One with an id
    // counts as an old point, which keeps its number.
    TMapPoint* Detail(double x, double y, const std::string& no, const std::string& geobjId = {}) {
        TMapPoint* p = AddPoint(x, y, DetailPointLayerNo);
        p->No = no;
        p->Table = "RESZLETPONTOK";
        if (!geobjId.empty()) p->SetAttrValue("GEOBJ_ID", geobjId);
        return p;
    }
    // The change area: one parcel around the first points.
    TMapObject* ChangeArea() {
        auto parcel = std::make_unique<TPolyEnt>(okPolygon);
        TIdArray ring;
        // The corners go on layer 10, not on the detail point layer, so they never add to the
        // point counts the tests expect. The square runs from -1 to 2 both ways: (0, 0) and (1, 1)
        // are inside, (100, 100) is not.
        for (TPt c : {TPt{-1, -1}, TPt{-1, 2}, TPt{2, 2}, TPt{2, -1}})
            ring.push_back(AddPoint(c.X, c.Y, 10)->Id);
        parcel->Rings.push_back(ring);
        parcel->Layer = 10;
        parcel->SetAttrValue("GEOBJ_ID", "P1");
        // The change area is found through this list: its "P1" must match the parcel's GEOBJ_ID
        // set above.
        Map->Meta.SetValue("gmlGeobjIds", "P1");
        return Map->AddObject(std::move(parcel));
    }
    std::vector<int32_t> SelectedIds() const {
        std::vector<int32_t> ids;
        for (const TMapObject* o : Map->SelectedObjects()) ids.push_back(o->Id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(MainEingTest, OrphanPointsCommandSelectsExactlyTheOrphans) {
    TMapPoint* used = Detail(0, 0, "1");
    TMapPoint* orphan1 = Detail(5, 5, "2");
    TMapPoint* orphan2 = Detail(9, 9, "3");
    TPolyEnt* line = AddLine({20, 20}, {30, 30});
    // Being in a line's ring is what keeps this point from being an orphan.
    line->Rings[0].push_back(used->Id);
    TMapPoint* other = AddPoint(50, 50);
    // Selected beforehand to show that the command replaces the selection instead of adding to it.
    other->SetSelected(true);
    Trigger("acOrphanPoints");
    EXPECT_EQ(SelectedIds(), (std::vector<int32_t>{orphan1->Id, orphan2->Id}));
    EXPECT_EQ(Status(), "Árva részletpontok: 2 kijelölve.");

    // A locked layer gets its own message, so the user is not told that there are no orphans.
    Map->Template->LayerByNo(DetailPointLayerNo)->locked = true;
    Trigger("acOrphanPoints");
    EXPECT_EQ(Status(), "A részletpontok rétege (\"Részletpontok\") rejtett vagy zárolt: nem jelölhető ki.");
    Map->Template->LayerByNo(DetailPointLayerNo)->locked = false;
    // With both orphans gone only the point used by the line is left on the layer, so the result
    // is empty.
    Map->RemoveObject(orphan1);
    Map->RemoveObject(orphan2);
    Trigger("acOrphanPoints");
    EXPECT_EQ(Status(), "Nincs árva részletpont.");
    EXPECT_TRUE(SelectedIds().empty());
}

TEST_F(MainEingTest, UniquePointNumbersOverTheWholeMapAreOneUndoStep) {
    ChangeArea()->SetAttrValue("HRSZ", "12/3");
    Detail(0, 0, "1", "OLD");
    const int32_t inside = Detail(1, 1, "1")->Id;
    const int32_t outside = Detail(100, 100, "")->Id;
    const size_t steps = Map->UndoStack.size();

    std::string question;
    QueueButtonAnswer("Teljes térkép", &question);
    Trigger("acUniquePointNos");
    // Only the point at (1, 1) counts in the area: the one at (0, 0) is old. The whole map adds
    // the unnumbered point at (100, 100), which makes 2.
    EXPECT_NE(question.find("a változási területen (12/3), a határán és a belsejében: 1 részletpont"),
              std::string::npos)
        << question;
    EXPECT_NE(question.find("a teljes térképen: 2 részletpont"), std::string::npos);
    EXPECT_EQ(Map->UndoStack.size(), steps + 1);
    EXPECT_EQ(Map->UndoCaption(), "Pontszámok egyedivé tétele");
    // The old point holds 1, so the new point with the same number moves to 2 and the unnumbered
    // one gets the next free number, 3.
    EXPECT_EQ(Map->FindPointById(inside)->No, "2");
    EXPECT_EQ(Map->FindPointById(outside)->No, "3");
    EXPECT_EQ(Status(), "Pontszámok egyedivé tétele: 2 pont átszámozva (2–3).");

    // One undo has to bring back both numbers, the empty one included.
    Trigger("acUndo");
    EXPECT_EQ(Map->FindPointById(inside)->No, "1");
    EXPECT_EQ(Map->FindPointById(outside)->No, "");

    // Cancelled, nothing changes; unique numbers are only reported.
    QueueButtonAnswer("Mégse");
    Trigger("acUniquePointNos");
    EXPECT_EQ(Map->FindPointById(inside)->No, "1");
    Map->FindPointById(inside)->No = "7";
    Map->FindPointById(outside)->No = "8";
    std::string box;
    AnswerBox(box);
    Trigger("acUniquePointNos");
    EXPECT_EQ(box, "Az új részletpontok pontszámai egyediek (a régi részletpontok ismétlődése megengedett).");
}

TEST_F(MainEingTest, AnAreaAlreadyUniqueIsReportedAndTheWholeMapRenumbersInOneStep) {
    ChangeArea();
    Detail(0, 0, "1");
    // Three unnumbered points outside the area: the area alone needs no change, while the whole
    // map has exactly 3 points to renumber.
    for (double x : {100, 101, 102}) Detail(x, 100, "");
    const size_t steps = Map->UndoStack.size();

    QueueButtonAnswer("Változási terület");
    Trigger("acUniquePointNos");
    EXPECT_EQ(Status(), "A változási területen az új részletpontok pontszámai egyediek.");
    // An answer that leads to no change must not leave an empty undo step.
    EXPECT_EQ(Map->UndoStack.size(), steps);
    QueueButtonAnswer("Teljes térkép");
    Trigger("acUniquePointNos");
    EXPECT_EQ(Map->UndoStack.size(), steps + 1);
    EXPECT_EQ(Status().rfind("Pontszámok egyedivé tétele: 3 pont átszámozva", 0), 0u) << Status();
}

TEST_F(MainEingTest, UniquePointNumbersWithoutChangeAreaAskOnce) {
    Detail(0, 0, "4");
    const int32_t second = Detail(1, 1, "4")->Id;
    std::string box;
    // Without a change area there is nothing to choose between, so a plain yes or no box comes
    // instead of the one with named buttons.
    AnswerBox(box, mrYes);
    Trigger("acUniquePointNos");
    EXPECT_NE(box.find("A teljes térképen 1 részletpont kap új pontszámot"), std::string::npos) << box;
    // The first point keeps 4 and only the repeated one changes. It gets 1, not 5, as the search
    // starts from the lowest number.
    EXPECT_EQ(Map->FindPointById(second)->No, "1") << "the first free number";
}

TEST_F(MainEingTest, RenumberingFailingMidwayLeavesTheMapAsItWas) {
    const int32_t first = Detail(0, 0, "4")->Id;
    const int32_t second = Detail(1, 1, "4")->Id;
    // Fails once the first number is set.
    Form->OnCommandStep = [this, first](const std::string&) {
        // The change is made by hand inside the running step, so the rollback has something real
        // to restore before the exception reaches the caller.
        Map->FindPointById(first)->No = "9";
        throw std::runtime_error("midway");
    };
    EXPECT_THROW(Form->RenumberPointNumbers(nullptr), std::runtime_error);
    EXPECT_EQ(Map->FindPointById(first)->No, "4");
    EXPECT_EQ(Map->FindPointById(second)->No, "4");
    // The step opened for the command must go too, or the user could undo something that never
    // happened.
    EXPECT_TRUE(Map->UndoStack.empty());
}

} // namespace
