// The selection phases of the dialog commands through the recording host.
#include "edit/EditFixture.h"

#include "model/uTemplate.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kEnter = 13, kEsc = 27;

// Layers 1 and 2 take anything, layer 3 is locked.
class SelectionPhases : public EditFixture {
protected:
    SelectionPhases() {
        AddLayer(Doc, 1);
        AddLayer(Doc, 2);
        AddLayer(Doc, 3).locked = true;
        Doc.ActiveLayer = 1;
    }
    // Objects of the last recorded call, or an empty list when there was none. The result does not
    // tell a missing call from one without objects, so a test that expects nothing also has to
    // check Host.Count.
    TEditObjList Handed(const std::string& callback) const {
        const THostCall* c = Host.Last(callback);
        return c ? c->Objects : TEditObjList{};
    }
    TTableDef& AddTable(const std::string& name) {
        auto t = std::make_unique<TTableDef>();
        t->id = name;
        t->name = name;
        Doc.Template->Tables.push_back(std::move(t));
        return *Doc.Template->Tables.back();
    }
};

TEST_F(SelectionPhases, OpenStepsKeepTheirKindsAndNeedEnough) {
    TMapPoint* pt = AddPoint(Doc, {-80, -80}, 1);
    TPolyEnt* line = AddLine(Doc, {-60, -80}, {-40, -80}, 1);
    TPolyEnt* a = AddSquare(Doc, {0, 0}, 10, 1);
    TPolyEnt* b = AddSquare(Doc, {10, 0}, 10, 1);
    TPolyEnt* locked = AddSquare(Doc, {30, 0}, 10, 3);
    // A circle is an arc object whose single point is its centre; that centre point is left out of
    // the list below and is not selected.
    auto arc = std::make_unique<TArcEnt>(okCircle);
    arc->Pts = {AddPoint(Doc, {50, 50}, 1)->Id};
    arc->Radius = 3;
    arc->Layer = 1;
    TMapObject* circle = Doc.AddObject(std::move(arc));
    auto text = std::make_unique<TTextEnt>();
    text->Layer = 1;
    TMapObject* txt = Doc.AddObject(std::move(text));
    const TEditObjList all = {pt, line, a, b, locked, circle, txt};
    // The kept list is what the callback must receive from the full selection, in the same order.
    // Tools 32 and 35 drop the locked square, and 35 also drops the line, which has two vertices
    // where three are asked for; the other rows with objects pass the locked square on. The last
    // tool wants a TIN, and as there is none here its callback must stay silent.
    const struct {
        int32_t tool;
        const char* callback;
        TEditObjList kept;
        const char* refusal;
    } rows[] = {
        {32,
         "OnAreaMerge",
         {a, b},
         "Területegyesítés: jelöljön ki legalább két (nem zárolt rétegen lévő) poligont."},
        {35,
         "OnOrthoFit",
         {a, b},
         "Poligon, vonallánc merőlegesítés: jelöljön ki legalább egy (nem zárolt rétegen lévő) poligont vagy "
         "legalább 3 töréspontú vonalláncot; ablak: Enter / jobb gomb."},
        {39,
         "OnPointLabels",
         {pt, line, a, b, locked},
         "Pontmegírás: jelöljön ki legalább egy pontot, vonalláncot vagy poligont; ablak: Enter / jobb "
         "gomb."},
        {40,
         "OnSymbolise",
         {pt, line, a, b, locked},
         "Jelkulcsozás: jelöljön ki legalább egy pontot, vonalláncot vagy poligont; ablak: Enter / jobb "
         "gomb."},
        {45,
         "OnZone",
         {pt, line, a, b, locked, circle},
         "Övezet: jelöljön ki legalább egy pontot, vonalat vagy poligont; ablak: Enter / jobb gomb."},
        {47,
         "OnBoundaryAdjust",
         {line, a, b, locked},
         "Telekhatár-rendezés: jelöljön ki legalább két szomszédos (nem zárolt rétegen lévő) poligont és az "
         "új "
         "határ vonalláncait; ablak: Enter / jobb gomb."},
        {55,
         "OnStairStart",
         {line, a, b, locked, circle},
         "Lépcső: jelölje ki a körvonalat (zárt poligon vagy kör); tovább: Enter / jobb gomb."},
        {60, "OnBatchEdit", all,
         "Csoportos módosítás: jelöljön ki legalább egy objektumot; ablak: Enter / jobb gomb."},
        {63,
         "OnToDetailPoints",
         {line, a, b, locked, circle},
         "Részletponttá alakítás: jelöljön ki legalább egy vonalláncot vagy poligont; ablak: Enter / jobb "
         "gomb."},
        {65,
         "OnTinCreate",
         {a, b, locked},
         "TIN létrehozása: jelölje ki a határoló poligont; ablak: Enter / jobb gomb."},
        {74,
         "OnAreaLabels",
         {a, b, locked},
         "Terület megírás: jelöljön ki legalább egy poligont; ablak: Enter / jobb gomb."},
        {77,
         "OnSubparcels",
         {a, b, locked},
         "Alrészlet kialakítása foltból: jelöljön ki legalább egy zárt poligont; ablak: Enter / jobb gomb."},
        {70,
         "OnTinCommand",
         {},
         "TIN újraszámítása: jelölje ki a TIN-t (kattintással), majd Enter / jobb gomb."},
    };
    for (const auto& r : rows) {
        // Nothing selected: Enter only explains.
        Doc.ClearSelection();
        // The tool is chosen with an empty selection, so it waits; clearing the record then leaves
        // just what Enter causes.
        Tools.SetTool(r.tool);
        Host.Clear();
        Tools.KeyDown(kEnter, 0);
        EXPECT_EQ(Host.Count(r.callback), 0) << r.tool;
        EXPECT_EQ(LastPrompt(), r.refusal) << r.tool;
        // Everything selected: choosing the tool opens at once with what it takes, in list order.
        for (TMapObject* o : all) o->SetSelected(true);
        Host.Clear();
        Tools.SetTool(r.tool);
        EXPECT_EQ(Handed(r.callback), r.kept) << r.tool;
        // An exact count, because a second opening would not show in Handed, which sees the last
        // call.
        EXPECT_EQ(Host.Count(r.callback), r.kept.empty() ? 0 : 1) << r.tool;
    }
    // Too few of the right kind.
    Doc.ClearSelection();
    // Two polygons are selected, but tool 32 counts the unlocked one alone and needs two. Tool 47
    // gets two polygons without a new boundary line, which is not enough either.
    a->SetSelected(true);
    locked->SetSelected(true);
    Host.Clear();
    Tools.SetTool(32);
    EXPECT_EQ(Host.Count("OnAreaMerge"), 0);
    Tools.SetTool(47);
    Tools.KeyDown(kEnter, 0);
    EXPECT_EQ(Host.Count("OnBoundaryAdjust"), 0);
}

TEST_F(SelectionPhases, AreaMergeTakesASecondClickThenEnter) {
    TPolyEnt* a = AddSquare(Doc, {0, 0}, 20, 1);
    TPolyEnt* b = AddSquare(Doc, {20, 0}, 20, 1);
    // One selected polygon is too few for tool 32, so it stays in its selection phase, and the
    // click below adds to the selection instead of replacing it.
    a->SetSelected(true);
    Tools.SetTool(32);
    EXPECT_EQ(Host.Count("OnAreaMerge"), 0);
    ClickAt({30, 10});
    EXPECT_TRUE(b->Selected);
    EXPECT_EQ(LastPrompt(), "Egyesítéshez kijelölve: 2 objektum. Egyesítés: Enter / jobb gomb.");
    Tools.KeyDown(kEnter, 0);
    EXPECT_EQ(Handed("OnAreaMerge"), (TEditObjList{a, b}));
    EXPECT_EQ(Tools.Tool, 32);
}

TEST_F(SelectionPhases, BatchEditClickOnAPointOfAnEdgeTogglesThePoint) {
    TPolyEnt* sq = AddSquare(Doc, {0, 0}, 20, 1);
    // Corner 1 of the square is (20, 0). The same click also hits the square's edge, yet the point
    // is taken without a menu.
    TMapPoint* corner = Doc.FindPointById(sq->Rings[0][1]);
    Tools.SetTool(60);
    ClickAt({20, 0});
    EXPECT_EQ(Host.Count("OnChooseObject"), 0);
    EXPECT_TRUE(corner->Selected);
    EXPECT_FALSE(sq->Selected);
    EXPECT_EQ(LastPrompt(), "Csoportos módosítás: kijelölve: 1 objektum. Ablak: Enter / jobb gomb.");
    ClickAt({20, 0});
    EXPECT_FALSE(corner->Selected);
    ClickAt({-90, 90});
    EXPECT_EQ(LastPrompt(), "Itt nincs objektum.");
}

TEST_F(SelectionPhases, PolygonPickPrefersTheSelectionsLayerThenTheActiveLayer) {
    // The click at (20, 20) lies in parcel and building at once. The selected square on layer 1 is
    // elsewhere and serves to settle the layer.
    TPolyEnt* parcel = AddSquare(Doc, {0, 0}, 40, 1);
    TPolyEnt* building = AddSquare(Doc, {10, 10}, 20, 2);
    TPolyEnt* other = AddSquare(Doc, {-50, 0}, 10, 1);
    other->SetSelected(true);
    Tools.SetTool(32);
    ClickAt({20, 20});
    EXPECT_TRUE(parcel->Selected);
    EXPECT_FALSE(building->Selected);
    EXPECT_EQ(Host.Count("OnChooseObject"), 0);

    Doc.ClearSelection();
    Doc.ActiveLayer = 2;
    ClickAt({20, 20});
    EXPECT_TRUE(building->Selected);
    EXPECT_EQ(Host.Count("OnChooseObject"), 0);

    Doc.ClearSelection();
    // Neither candidate is on layer 7, so both stay and the menu has to ask. Choice 1 is the
    // second object of its list.
    Doc.ActiveLayer = 7;
    Host.MenuChoice = 1;
    ClickAt({20, 20});
    const THostCall* menu = Host.Last("OnChooseObject");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Text, "Melyik poligont egyesíti?");
    EXPECT_EQ(menu->Objects.size(), 2u);
    EXPECT_TRUE(menu->Objects[1]->Selected);
}

TEST_F(SelectionPhases, BoundaryAdjustTakesTheLineBeforeTheParcel) {
    TPolyEnt* p1 = AddSquare(Doc, {0, 0}, 40, 1);
    TPolyEnt* p2 = AddSquare(Doc, {40, 0}, 40, 1);
    // The line stands at x = 20, inside the first parcel, so a click at (20, 20) hits both.
    TPolyEnt* line = AddLine(Doc, {20, -10}, {20, 50}, 1);
    Tools.SetTool(47);
    ClickAt({20, 20});
    EXPECT_TRUE(line->Selected);
    EXPECT_FALSE(p1->Selected);
    EXPECT_EQ(LastPrompt(), "Telekhatár-rendezéshez kijelölve: 1 objektum. Ablak: Enter / jobb gomb.");
    // This click takes the line out again, so the next two leave a pair of neighbouring parcels
    // selected and nothing else.
    ClickAt({20, 20});
    ClickAt({10, 10});
    ClickAt({60, 10});
    Tools.KeyDown(kEnter, 0);
    EXPECT_EQ(Host.Count("OnBoundaryAdjust"), 0); // two parcels are not enough
    ClickAt({20, 20});
    Tools.KeyDown(kEnter, 0);
    EXPECT_EQ(Handed("OnBoundaryAdjust"), (TEditObjList{p1, p2, line}));
}

TEST_F(SelectionPhases, BuildingsGoInClickOrder) {
    AddTable("EPULETEK");
    AddTable("Epuletek");
    // The two table names differ in case alone, and that decides: layer 1 holds buildings, layer 2
    // does not.
    Doc.Template->LayerByNo(1)->table = "EPULETEK";
    Doc.Template->LayerByNo(2)->table = "Epuletek";
    TPolyEnt* a = AddSquare(Doc, {0, 0}, 10, 1);
    TPolyEnt* b = AddSquare(Doc, {20, 0}, 10, 1);
    TPolyEnt* c = AddSquare(Doc, {40, 0}, 10, 1);
    TPolyEnt* notBuilding = AddSquare(Doc, {60, 0}, 10, 2);
    EXPECT_FALSE(Tools.IsBuilding(notBuilding));
    Tools.SetTool(78);
    // Clicked as c, a, b, against the document order a, b, c, so the list handed over at the end
    // shows which order was kept.
    for (TPt at : {TPt{45, 5}, TPt{5, 5}, TPt{25, 5}}) ClickAt(at);
    EXPECT_EQ(Doc.SelectedCount(), 3) << LastPrompt();
    ClickAt({65, 5});
    EXPECT_EQ(LastPrompt(), "Itt nincs épület.");
    // Selected directly, as a click would refuse it; Enter has to filter it out.
    notBuilding->SetSelected(true);
    Tools.KeyDown(kEnter, 0);
    EXPECT_EQ(Handed("OnEoiFromBuilding"), (TEditObjList{c, a, b}));
}

TEST_F(SelectionPhases, TinCreateTakesALockedPolygonThroughEnter) {
    TPolyEnt* locked = AddSquare(Doc, {0, 0}, 20, 3);
    Tools.SetTool(65);
    // A click cannot pick the locked square, but one selected by other means is accepted at Enter.
    ClickAt({10, 10});
    EXPECT_FALSE(locked->Selected);
    EXPECT_EQ(LastPrompt(), "Itt nincs (nem zárolt rétegen lévő) poligon.");
    locked->SetSelected(true);
    Tools.KeyDown(kEnter, 0);
    EXPECT_EQ(Handed("OnTinCreate"), (TEditObjList{locked}));
}

TEST_F(SelectionPhases, OpeningPickReachesTenPixelsAtEveryZoom) {
    Doc.Template->openingOutline = "1";
    TPolyEnt* outline = AddSquare(Doc, {-40, -40}, 80, 1);
    Tools.SetTool(46);
    // The reach is ten screen pixels: 40 map units at zoom 0.25 and 1.25 at zoom 8. The offsets of
    // 9 and 11 are therefore added after the conversion to screen coordinates.
    for (double zoom : {1.0, 0.25, 8.0}) {
        View.Zoom = zoom;
        TWallFace wall;
        const int32_t edgeX = Sx({40, 0});
        EXPECT_TRUE(Tools.FindWallEdge(edgeX + 9, Sy({40, 0}), wall)) << zoom;
        EXPECT_EQ(wall.Obj, outline);
        EXPECT_FALSE(Tools.FindWallEdge(edgeX + 11, Sy({40, 0}), wall)) << zoom;
    }
    View.Zoom = 1;
    Tools.MouseMove(0, Sx({40, 0}) - 3, Sy({40, 0}));
    EXPECT_TRUE(Tools.OpeningWallHover);
    // The first click locks the wall and asks the host to place the opening. It also settles the
    // corner to measure from: (40, 40) is 35 away, (40, -40) is 45.
    ClickAt({40, 5});
    EXPECT_TRUE(Tools.OpeningWallLocked);
    EXPECT_EQ(Host.Count("OnOpeningPlace"), 1);
    // From here mouse moves are reported as a distance along the wall, and the second click hands
    // the distance over.
    Tools.OpeningMousePlacement = true;
    Host.Clear();
    Tools.MouseMove(0, Sx({40, 5}), Sy({40, 5}));
    const THostCall* move = Host.Last("OnOpeningMove");
    ASSERT_NE(move, nullptr);
    EXPECT_NEAR(move->Numbers[0], 35, 1e-9); // from the corner nearer to the first click, (40, 40)
    ClickAt({40, 6});
    EXPECT_EQ(Host.Count("OnOpeningDistance"), 1);
    // Esc steps back one level at a time: the first releases the wall, the second ends the
    // placing.
    Tools.KeyDown(kEsc, 0);
    EXPECT_EQ(Host.Count("OnOpeningRestart"), 1);
    EXPECT_FALSE(Tools.OpeningWallLocked);
    Tools.KeyDown(kEsc, 0);
    EXPECT_EQ(Host.Count("OnOpeningEnd"), 1);
    ClickAt({0, 0});
    EXPECT_EQ(LastPrompt(),
              "Nyílászáró: nincs falsík (helyiség vagy épület kontúr éle, mögötte fal) a kurzor közelében.");
}

TEST_F(SelectionPhases, StairEdgesAndEscBackToTheOutline) {
    TPolyEnt* outline = AddSquare(Doc, {0, 0}, 40, 1);
    Tools.SetTool(55);
    ClickAt({20, 0});
    EXPECT_TRUE(outline->Selected);
    Tools.KeyDown(kEnter, 0);
    EXPECT_EQ(Handed("OnStairStart"), (TEditObjList{outline}));
    // The test starts the edge picking itself, once the outline has been handed over. Phase 1
    // waits for the starting edge and phase 2 for the closing one.
    Tools.BeginStairTool();
    EXPECT_EQ(Tools.StairPhase, 1);
    ClickAt({5, 0});
    EXPECT_EQ(Tools.StairPhase, 2);
    EXPECT_EQ(LastPrompt(),
              "Lépcső: kattintson a záró élre (a felső fok; csigalépcsőnél a kör végpontjára). Esc: vissza.");
    EXPECT_TRUE(Tools.IsBusy());
    // Esc goes straight from phase 2 to 0 and drops the first edge, but keeps the outline
    // selected, which is why BeginStairTool can follow below without another pick.
    Tools.KeyDown(kEsc, 0);
    EXPECT_EQ(Tools.StairPhase, 0);
    EXPECT_TRUE(Tools.GuidePoints.empty());
    EXPECT_TRUE(outline->Selected);
    EXPECT_EQ(Host.Count("OnStairSide"), 0);

    Tools.BeginStairTool();
    ClickAt({5, 0});
    ClickAt({35, 40});
    const THostCall* side = Host.Last("OnStairSide");
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->Numbers, (std::vector<double>{5, 0, 35, 40}));
    EXPECT_EQ(Tools.StairPhase, 0);
}

TEST_F(SelectionPhases, TransformPromptAndIntersectionEnd) {
    Host.TransformPairsText = "Transzformáció: 2 pontpár.";
    Tools.SetTool(64);
    EXPECT_EQ(LastPrompt(), "Transzformáció: 2 pontpár.");
    // The number tells the host whether a source point is waiting for its target: 0 for no, 1 for
    // yes.
    EXPECT_EQ(Host.Last("OnTransformPairs")->Numbers[0], 0.0);
    // With a source picked the host is asked for the target's prompt; cancelling drops the source.
    Tools.TransformPairOpen = true;
    Tools.TransformPrompt();
    EXPECT_EQ(Host.Last("OnTransformPairs")->Numbers[0], 1.0);
    Tools.CancelOperation();
    EXPECT_FALSE(Tools.TransformPairOpen);
    EXPECT_EQ(Host.Last("OnTransformPairs")->Numbers[0], 0.0);

    Tools.SetTool(15);
    // Set by hand to stand for an unfinished baseline; EndIntersection has to clear both fields
    // and report the change once.
    Tools.RefBaselineSet = true;
    Tools.BaselinePhase = 1;
    Host.Clear();
    Tools.EndIntersection();
    EXPECT_FALSE(Tools.RefBaselineSet);
    EXPECT_EQ(Tools.BaselinePhase, 0);
    EXPECT_EQ(Host.Count("OnStateChanged"), 1);
    Host.Clear();
    // With nothing left to clear, the second call must not reach the host at all.
    Tools.EndIntersection();
    EXPECT_TRUE(Host.Calls.empty());
}

TEST_F(SelectionPhases, AreaDivideSelectsThePolygonItHands) {
    TPolyEnt* sq = AddSquare(Doc, {0, 0}, 20, 1);
    TPolyEnt* other = AddSquare(Doc, {40, 0}, 20, 1);
    other->SetSelected(true);
    Tools.SetTool(31);
    EXPECT_EQ(Handed("OnAreaDivide"), (TEditObjList{other}));
    Host.Clear();
    // Unlike the tools that collect objects, this one replaces the selection on a click and opens
    // without Enter.
    ClickAt({10, 10});
    EXPECT_EQ(Handed("OnAreaDivide"), (TEditObjList{sq}));
    EXPECT_FALSE(other->Selected);
    EXPECT_TRUE(sq->Selected);
}

} // namespace
