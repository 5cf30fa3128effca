// The self-test's area helpers and the dispatcher's own operations on a live main window.
#include "app/selftest/SelfTestMainFixture.h"

#include <QTableWidget>

namespace fs = std::filesystem;

class SelfTestArea : public SelfTestMainTest {};

// ---- the dispatcher's own operations

TEST_F(SelfTestArea, SetPanelValueWritesTheRowOrFailsWithItsKey) {
    TMapPoint* p = AddPoint(650000, 250000, "1");
    p->SetSelected(true);
    Form->SelectionChanged(nullptr);
    Form->BuildPropertyPanel();
    // Row count and undo state are checked around the unknown key, so a miss must neither add a
    // row nor leave an undo step behind.
    const int rows = Form->vleAttr->rowCount();
    EXPECT_EQ(FailureOf([&] { SetPanelValue(*Form, "Nincs ilyen", "x"); }),
              "nincs ilyen sor a panelen: Nincs ilyen");
    EXPECT_EQ(Form->vleAttr->rowCount(), rows);
    EXPECT_FALSE(Map->CanUndo());
    SetPanelValue(*Form, "Pontszám", "77");
    // Looked up by id so that the value is read from the object the map holds after the edit.
    EXPECT_EQ(static_cast<TMapPoint*>(Map->FindById(p->Id))->No, "77");
    EXPECT_TRUE(Map->CanUndo());
}

TEST_F(SelfTestArea, SingleSelectedArcWantsExactlyOneArc) {
    const int32_t a = AddPoint(650000, 250000)->Id, b = AddPoint(650010, 250000)->Id;
    auto line = std::make_unique<TPolyEnt>(okPolyline);
    line->Layer = 9;
    line->Rings.push_back({a, b});
    TMapObject* polyline = Map->AddObject(std::move(line));
    auto arcObj = std::make_unique<TArcEnt>(okCircle);
    arcObj->Layer = 9;
    arcObj->Pts = {a};
    arcObj->Radius = 5;
    TMapObject* circle = Map->AddObject(std::move(arcObj));
    // The message counts whatever is selected, so a circle picked together with a polyline still
    // fails with 2, and a lone polyline fails with 1 because of its kind.
    const struct {
        std::vector<TMapObject*> Selected;
        std::string Failure;
    } cases[] = {
        {{}, "ív: 0 kijelölt objektum, nem ív / kör"},
        {{polyline, circle}, "ív: 2 kijelölt objektum, nem ív / kör"},
        {{polyline}, "ív: 1 kijelölt objektum, nem ív / kör"},
        {{circle}, "(nem hibázott)"},
    };
    for (const auto& c : cases) {
        Map->ClearSelection();
        for (TMapObject* o : c.Selected) o->SetSelected(true);
        EXPECT_EQ(FailureOf([&] { SingleSelectedArc(*Form, "ív"); }), c.Failure);
    }
    EXPECT_EQ(SingleSelectedArc(*Form, "ív"), circle);
}

TEST_F(SelfTestArea, SectionPolygonTakesThePointsAtTheIndices) {
    std::vector<int32_t> ids;
    // Gives the corners (0,0), (10,0), (0,10), (10,10) relative to the first point. The index
    // order 0, 1, 3, 2 therefore walks round the square, while 0, 1, 2, 3 would cross itself; it
    // also shows that the indices decide the ring, not the order of the ids.
    for (int i = 0; i < 4; ++i) ids.push_back(AddPoint(650000 + 10 * (i % 2), 250000 + 10 * (i / 2))->Id);
    auto* polygon = dynamic_cast<TPolyEnt*>(AddSectionPolygon(*Form, ids, 10, {0, 1, 3, 2}));
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->Kind, okPolygon);
    EXPECT_EQ(polygon->Layer, 10);
    EXPECT_EQ(polygon->Rings, std::vector<TIdArray>({{ids[0], ids[1], ids[3], ids[2]}}));
    EXPECT_EQ(Map->FindById(polygon->Id), polygon);
}

TEST_F(SelfTestArea, SimulatedClicksReachTheSelectionTool) {
    const TMapPoint* p = AddPoint(650000, 250000);
    SetSelfTestView(*Form, TPt{650000.3, 250000.3}, 500);
    for (TClickRoad road : {crTools, crMapControl, crOverlay}) {
        // Cleared before each road, since a selection left by the previous one would satisfy the
        // check even if this click got nowhere.
        Map->ClearSelection();
        SimulatedClick(*Form, TPt{p->X, p->Y}, road);
        EXPECT_TRUE(Map->FindById(p->Id)->Selected) << road;
    }
}

TEST_F(SelfTestArea, PixelClicksCarryTheirShiftKeys) {
    const TMapPoint* p = AddPoint(650000, 250000);
    SetSelfTestView(*Form, TPt{650000.3, 250000.3}, 500);
    const QPoint at = SelfTestPixel(*Form, TPt{p->X, p->Y});
    // The point lies on layer 8, so with layer 9 active the Ctrl click must miss it and the plain
    // click must still find it at the same pixel.
    Map->ActiveLayer = 9;
    MapMoveTo(*Form, at);
    MapClickAt(*Form, at, 4); // with Ctrl only the active layer's objects can be picked
    EXPECT_EQ(Map->SelectedCount(), 0);
    MapClickAt(*Form, at);
    EXPECT_TRUE(Map->FindById(p->Id)->Selected);
}

TEST_F(SelfTestArea, ActionErrorsReachTheSectionOnce) {
    // The command's handler is replaced by one that throws. The error has to arrive at the caller
    // as an exception with its text unchanged, and must not be counted or logged on the way, or
    // one failure would be reported twice.
    Form->ConnectCommand("acSelectNone", [] { throw Exception("kijelölés: elromlott"); });
    EXPECT_EQ(FailureOf([&] { ExecuteAction(*Form, "acSelectNone"); }), "kijelölés: elromlott");
    EXPECT_EQ(Form->FSelfTestErrorCount, 0);
    EXPECT_EQ(LogText(), "");
    EXPECT_EQ(FailureOf([&] { ExecuteAction(*Form, "acNincsIlyen"); }), "nincs ilyen parancs: acNincsIlyen");
    EXPECT_EQ(MenuOfItem(*Form, "mnuCondoStair"), "mnuCondo");
}

// ---- the area guards after a failure

TEST_F(SelfTestArea, MarkedUndoAreaFailingAfterBuildingLeavesTheMapAsBefore) {
    AddPoint(650000, 250000, "1");
    Map->PushUndo("felhasználói lépés", false);
    AddPoint(650100, 250100, "2");
    const auto before = Contents(*Map);
    const auto undoBefore = Captions(Map->UndoStack);
    // Snap, active layer and modified flag get known values here, and each of them differs inside
    // the area, so the checks at the end can tell a restored value from an untouched one.
    Form->FTools->SnapOn = true;
    Map->ActiveLayer = 9;
    Map->SetModified(false);
    int32_t restored = 0;
    const std::string failure = FailureOf([&] {
        TMarkedUndoStep area(*Form, "próba");
        area.Restore([&] { ++restored; });
        EXPECT_FALSE(Form->FTools->SnapOn);
        const TPt o = area.Origin();
        // 650100 is the larger X of the two points on the map, so the samples start 300 beyond it,
        // clear of the user's objects.
        EXPECT_EQ(o.X, 650100 + 300);
        Map->ActiveLayer = 10;
        AddPoint(o.X, o.Y, "900");
        // A second step on top of the area's own marker: undoing just one step would remove point
        // 901 and leave 900 on the map, so the clean-up has to go on until the marker itself is
        // undone.
        Map->PushUndo("második", false);
        AddPoint(o.X + 5, o.Y, "901");
        Map->SetModified(true);
        Fail("próba: szándékos hiba");
    });
    EXPECT_EQ(failure, "próba: szándékos hiba");
    EXPECT_EQ(Contents(*Map), before);
    EXPECT_EQ(Captions(Map->UndoStack), undoBefore);
    // The steps land on the redo stack in the order they were undone, the later one first and the
    // marker last.
    EXPECT_EQ(Captions(Map->RedoStack), std::vector<std::string>({"második", "önteszt: próba"}));
    EXPECT_TRUE(Form->FTools->SnapOn);
    EXPECT_EQ(Map->ActiveLayer, 9);
    EXPECT_FALSE(Map->Modified);
    EXPECT_EQ(Form->FTools->Tool, 0);
    // The callback given to Restore runs exactly once, also when the area ends through an
    // exception.
    EXPECT_EQ(restored, 1);
    // Without its marker the clean-up undoes nothing of the user's.
    EXPECT_FALSE(UndoToMarker(*Form, *Map, "önteszt: másik"));
    EXPECT_EQ(Captions(Map->UndoStack), undoBefore);
}

TEST_F(SelfTestArea, MarkedUndoAreaThatUndidItselfLeavesTheUserStepsAlone) {
    // An older step of the same caption (an earlier run's, kept on the stack) must not be reached.
    Map->PushUndo("önteszt: próba", false);
    AddPoint(650000, 250000, "1");
    Map->PushUndo("felhasználói lépés", false);
    AddPoint(650100, 250100, "2");
    const auto before = Contents(*Map);
    const auto undoBefore = Captions(Map->UndoStack);
    Map->SetModified(false);
    {
        TMarkedUndoStep area(*Form, "próba");
        AddPoint(area.Origin().X, area.Origin().Y, "900");
        Map->PushUndo("második", false);
        AddPoint(area.Origin().X + 5, area.Origin().Y, "901");
        Map->SetModified(true);
        // The first undo takes back point 901, the second point 900 together with the marker. When
        // the block ends, the area must see that its own marker is no longer there; going down to
        // the older step of that caption would also remove points 1 and 2.
        Form->MiUndo(Form.get());
        Form->MiUndo(Form.get());
    }
    EXPECT_EQ(Contents(*Map), before);
    EXPECT_EQ(Captions(Map->UndoStack), undoBefore);
    EXPECT_EQ(Captions(Map->RedoStack), std::vector<std::string>({"második", "önteszt: próba"}));
    EXPECT_FALSE(Map->Modified);
    // A clean-up with nothing left to undo writes no log line.
    EXPECT_EQ(LogText(), "");
}

TEST_F(SelfTestArea, TestDocumentAndSampleMapAreClosedAfterAFailure) {
    auto other = LayeredMap("másik");
    TMapDoc* second = other.get();
    Form->RegisterOpenedMap(std::move(other));
    // The first map is made active although the second was opened later, so closing the test
    // document has to return to the map that was active before, not to the last one in the list.
    Form->SetActiveMap(Map);
    fs::create_directories(Settings.ProgramDir() / "sablonok");
    fs::copy_file(fs::path(VELM_TEST_FIXTURES_DIR) / ".." / ".." / "resources" / "sablonok" /
                      "altalanos.velms",
                  Settings.ProgramDir() / "sablonok" / "altalanos.velms");
    const std::string sample = "proba.velm";
    fs::create_directories(Settings.ProgramDir() / "tests" / "adatok");
    LayeredMap("minta fájl")->SaveMapXml((Settings.ProgramDir() / "tests" / "adatok" / sample).string());
    // Kind 0 makes a document from the template, 1 and 2 open the sample by loading and by
    // dropping. All three run on the same window, so a map left open by one also shows up in the
    // next.
    for (int kind = 0; kind < 3; ++kind) {
        const std::string failure = FailureOf([&] {
            if (kind == 0) {
                TSelfTestDocument doc(*Form, "altalanos.velms", "önteszt próba");
                EXPECT_EQ(Form->FActiveMap, &doc.Doc());
                Fail("próba: szándékos hiba");
            }
            TSelfTestSampleMap opened(*Form, sample,
                                      kind == 1 ? TSelfTestSampleMap::omLoad : TSelfTestSampleMap::omDrop);
            EXPECT_EQ(opened.Added(), 1);
            // A failing ASSERT just leaves the lambda. Nothing is thrown then, FailureOf returns
            // "(nem hibázott)", and the search for the message below fails as well.
            ASSERT_NE(opened.Map(), nullptr);
            EXPECT_EQ(Form->FActiveMap, opened.Map());
            Fail("minta: szándékos hiba");
        });
        EXPECT_NE(failure.find("szándékos hiba"), std::string::npos) << kind << ": " << failure;
        ASSERT_EQ(Form->FMaps.size(), 2u) << kind;
        EXPECT_EQ(Form->FMaps[1].get(), second);
        EXPECT_EQ(Form->FActiveMap, Map) << kind;
        // The tools hold their own pointer to the active map, which would dangle if it still named
        // the closed one.
        EXPECT_EQ(Form->FTools->ActiveMap, Map);
    }
}
