/*
 * Drives the tools that reshape lines: 50 breaks, 51 trims, 52 extends, 53 fillets and 54
 * chamfers. Break and fillet take a first place and then a second; trim and extend first fix the
 * cutting edges and then act on each clicked line. GuideSegments holds the preview that follows
 * the mouse. Refusals are checked by comparing Fingerprint() before and after and by looking at
 * the undo stack.
 */
#include "edit/ModifyFixture.h"
#include "platform/uAppSettings.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr int32_t Enter = 13, Space = 32, Esc = 27;

class ModifyTools : public ModifyFixture {
protected:
    ModifyTools() {
        // With snapping off, clicks keep the coordinates given to them.
        Tools.SnapOn = false;
        // Layer 0 is where the helpers put objects when no layer is passed; the polygon remainder
        // test relies on this when it restricts that layer to polygons.
        AddLayer(Doc, 0);
    }
    void MoveTo(TPt p) { Tools.MouseMove(0, Sx(p), Sy(p)); }
    void RightClickAt(TPt p) {
        Tools.MouseDown(1, 0, Sx(p), Sy(p));
        Tools.MouseUp(1, 0, Sx(p), Sy(p));
    }
    bool Shown(const std::string& text) const {
        const auto p = Host.Prompts();
        return std::find(p.begin(), p.end(), text) != p.end();
    }
    bool AllDashed() const {
        // An empty preview has to fail here, since all_of is true for an empty range.
        return !Tools.GuideSegments.empty() &&
               std::all_of(Tools.GuideSegments.begin(), Tools.GuideSegments.end(),
                           [](const TGuideSegment& s) { return s.Dashed; });
    }
    bool PreviewPasses(TPt p) const {
        // Only segment ends are compared, so p must be a vertex of the preview; a point along a
        // segment is not found.
        for (const TGuideSegment& s : Tools.GuideSegments)
            if (PtDist(s.A, p) < 1e-9 || PtDist(s.B, p) < 1e-9) return true;
        return false;
    }
};

TEST_F(ModifyTools, BreakAtOnePlaceWithEnter) {
    AddLine(Doc, {-50, 0}, {50, 0});
    Tools.SetTool(50);
    EXPECT_EQ(LastPrompt(), "Megszakítás: kattintson a vonallánc / poligon vonalára (töréspontra vagy "
                            "szakaszra) az első helyen.");
    ClickAt({10, 0});
    EXPECT_TRUE(Tools.IsBusy());
    // Enter in place of a second click breaks the line at the first place alone, so nothing is cut
    // out.
    Tools.KeyDown(Enter, 0);
    EXPECT_EQ(LastPrompt(), "Megszakítás kész: 2 vonallánc.");
    EXPECT_EQ(OfKind(okPolyline).size(), 2u);
    EXPECT_EQ(Doc.UndoCaption(), "Megszakítás");
    EXPECT_EQ(Doc.UndoStack.size(), 1u);
    EXPECT_FALSE(Tools.IsBusy());
    EXPECT_EQ(Host.Count("OnDocChanged"), 1);
}

TEST_F(ModifyTools, PolygonBreakWithSpaceDropsTheOtherPart) {
    TPolyEnt* sq = AddSquare(Doc, {-40, -40}, 80);
    Tools.SetTool(50);
    ClickAt({0, -40});
    EXPECT_TRUE(sq->Selected);
    MoveTo({0, 40});
    EXPECT_TRUE(AllDashed());
    // Dashes mark the part that will be dropped, at first the right half through (40, 40).
    EXPECT_TRUE(PreviewPasses({40, 40}));
    // Space swaps the halves: the left one through (-40, 40) is now to be dropped, so the right
    // one survives as an open line.
    Tools.KeyDown(Space, 0);
    EXPECT_TRUE(AllDashed());
    EXPECT_TRUE(PreviewPasses({-40, 40}));
    EXPECT_FALSE(PreviewPasses({40, 40}));
    ClickAt({0, 40});
    const auto lines = OfKind(okPolyline);
    ASSERT_EQ(lines.size(), 1u);
    ExpectCoords(Coords(static_cast<TPolyEnt*>(lines[0])), {{0, -40}, {40, -40}, {40, 40}, {0, 40}});
    EXPECT_TRUE(OfKind(okPolygon).empty());
    EXPECT_TRUE(Tools.GuideSegments.empty());
}

TEST_F(ModifyTools, PolygonRemainderGoesToAChosenLineLayer) {
    // Layers.back() is still layer 0 here. Each later use of back() refers to the layer added just
    // before it, so the order of these lines matters.
    Doc.Template->Layers.back()->geometry = lgPolygon;
    AddLayer(Doc, 1).geometry = lgLine;
    Doc.Template->Layers.back()->locked = true;
    AddLayer(Doc, 2).geometry = lgLine;
    AddLayer(Doc, 3).geometry = lgAny;
    Doc.ActiveLayer = 3;
    AddSquare(Doc, {-40, -40}, 80);
    Host.MenuChoice = 1;
    Tools.SetTool(50);
    ClickAt({0, -40});
    ClickAt({0, 40});
    const THostCall* menu = Host.Last("OnChooseLayer");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Text, "A poligon rétege nem fogad vonalláncot – melyik rétegre kerüljön a maradék?");
    // Layer 0 takes polygons only and layer 1 is locked, so neither is offered. MenuChoice is an
    // index into this list: 1 picks layer 2.
    EXPECT_EQ(Tools.LayerChoices, (std::vector<int32_t>{3, 2}));
    ASSERT_EQ(OfKind(okPolyline).size(), 1u);
    EXPECT_EQ(OfKind(okPolyline)[0]->Layer, 2);

    // No unlocked line layer: refused before any change.
    Reset();
    for (auto& l : Doc.Template->Layers)
        if (l->no != 0) l->locked = true;
    AddSquare(Doc, {-40, -40}, 80);
    const std::string before = Fingerprint();
    Tools.SetTool(50);
    ClickAt({0, -40});
    ClickAt({0, 40});
    EXPECT_EQ(LastPrompt(), "Nincs vonalláncot fogadó (nem zárolt) réteg.");
    EXPECT_EQ(Fingerprint(), before);
    EXPECT_FALSE(Doc.CanUndo());
}

TEST_F(ModifyTools, SecondBreakClickOnAnotherObjectKeepsTheFirstPlace) {
    TPolyEnt* a = AddLine(Doc, {-50, 0}, {50, 0});
    AddLine(Doc, {-50, 40}, {50, 40});
    Tools.SetTool(50);
    ClickAt({10, 0});
    ClickAt({10, 40});
    EXPECT_EQ(LastPrompt(), "Megszakítás: a második helyet ugyanazon az objektumon adja meg (Esc: mégse).");
    EXPECT_EQ(Tools.BreakObjectId, a->Id);
    EXPECT_FALSE(Doc.CanUndo());
    // The first place at (10, 0) is still held, so this click completes the break: -50 to -10 and
    // 10 to 50 remain.
    ClickAt({-10, 0});
    EXPECT_EQ(LastPrompt(), "Megszakítás kész: 2 vonallánc.");
    // Esc forgets a first place.
    ClickAt({30, 0});
    Tools.Abort();
    EXPECT_EQ(Tools.BreakObjectId, 0);
    EXPECT_EQ(LastPrompt(), "Megszakítás: kattintson a vonallánc / poligon vonalára (töréspontra vagy "
                            "szakaszra) az első helyen.");
}

TEST_F(ModifyTools, ArcEndWithinThePickToleranceIsTheEndExactly) {
    // A half circle of radius 50 from (50, 0) counter-clockwise to (-50, 0).
    AddArc({50, 0}, {-50, 0}, 1);
    Tools.SetTool(50);
    // The click is about 4.2 units from the end (50, 0). It has to give parameter 0 exactly, not a
    // small value that would split off a sliver.
    ClickAt({47, 3});
    EXPECT_TRUE(Tools.BreakOnArc);
    EXPECT_EQ(Tools.BreakParamA, 0);
    const std::string before = Fingerprint();
    Tools.KeyDown(Enter, 0);
    EXPECT_EQ(LastPrompt(), "Megszakítás: Az ív végpontjában nincs mit megszakítani.");
    EXPECT_EQ(Fingerprint(), before);
    EXPECT_FALSE(Doc.CanUndo());
    // Inside the arc: split in two.
    ClickAt({0, 50});
    Tools.KeyDown(Enter, 0);
    EXPECT_EQ(LastPrompt(), "Megszakítás kész: 2 ív.");
}

TEST_F(ModifyTools, TrimWithEveryVisibleEdge) {
    AddLayer(Doc, 4).locked = true;
    TPolyEnt* target = AddLine(Doc, {-80, 0}, {80, 0});
    // A line on a locked layer may serve as a cutting edge, but must not be altered itself.
    TPolyEnt* locked = AddLine(Doc, {-40, -30}, {-40, 30}, 4);
    AddLine(Doc, {40, -30}, {40, 30});
    Tools.SetTool(51);
    EXPECT_EQ(LastPrompt(),
              "Levágás: jelölje ki a vágóéleket (vonal, vonallánc, poligon) kattintással; tovább: "
              "Enter / jobb gomb (kijelölés nélkül minden látható vonal / poligon).");
    Tools.KeyDown(Enter, 0);
    EXPECT_EQ(LastPrompt(),
              "Levágás (minden látható vonal / poligon): kattintson a levágandó részre (a kimaradó "
              "rész szaggatottan látszik); Enter / jobb gomb: új vágóélek; Esc: vége");
    // The mouse is between the crossings at -40 and 40, so that stretch is the one shown as cut.
    MoveTo({0, 2});
    EXPECT_TRUE(AllDashed());
    EXPECT_TRUE(PreviewPasses({-40, 0}));
    EXPECT_TRUE(PreviewPasses({40, 0}));
    ClickAt({0, 2});
    EXPECT_EQ(LastPrompt(), "Levágás kész. Kattintson a következőre; Enter / jobb gomb: új élek; Esc: vége");
    // The target object keeps the piece that holds its start.
    ExpectCoords(Coords(target), {{-80, 0}, {-40, 0}});
    // Still two vertices: the trim put none into the locked line.
    EXPECT_EQ(locked->Rings[0].size(), 2u);
    EXPECT_EQ(Doc.UndoCaption(), "Levágás");
    // The edges stay chosen; a refused click leaves the map and the undo stack as they were.
    const std::string before = Fingerprint();
    // This hits the remaining piece from 40 to 80, which touches an edge only at its own end.
    ClickAt({60, 2});
    EXPECT_EQ(LastPrompt(), "Levágás: A vonallánc nem metszi a vágóéleket.");
    EXPECT_EQ(Fingerprint(), before);
    EXPECT_EQ(Doc.UndoStack.size(), 1u);
    EXPECT_EQ(Tools.EdgesChosen, 1);
    // The right button chooses new edges.
    RightClickAt({0, 50});
    EXPECT_EQ(Tools.EdgesChosen, 0);
}

TEST_F(ModifyTools, TrimWithChosenEdgesAndEsc) {
    TPolyEnt* target = AddLine(Doc, {-80, 0}, {80, 0});
    TPolyEnt* cutter = AddLine(Doc, {40, -30}, {40, 30});
    AddLine(Doc, {-40, -30}, {-40, 30});
    cutter->SetSelected(true);
    Tools.SetTool(51); // a selection is taken at once
    EXPECT_EQ(Tools.EdgesChosen, 1);
    EXPECT_EQ(Tools.EdgeIds, (TIdArray{cutter->Id}));
    EXPECT_TRUE(LastPrompt().starts_with("Levágás (1 objektum): "));
    ClickAt({0, 2});
    // The unselected line at -40 is no edge, so everything left of 40 goes.
    ExpectCoords(Coords(target), {{40, 0}, {80, 0}});
    // Esc steps back to choosing edges and keeps the selection.
    Tools.KeyDown(Esc, 0);
    EXPECT_EQ(Tools.EdgesChosen, 0);
    EXPECT_TRUE(cutter->Selected);
    // Choosing in phase 1 toggles; a click on nothing says so.
    ClickAt({-40, 10});
    EXPECT_EQ(Doc.SelectedCount(), 2);
    ClickAt({-70, 70});
    EXPECT_EQ(LastPrompt(), "Levágás: itt nincs vonal / vonallánc / poligon / ív / kör.");
}

TEST_F(ModifyTools, ExtendNeverPicksPolygonsOrCircles) {
    AddSquare(Doc, {-80, -80}, 40);
    AddCircle({50, 50}, 20);
    TPolyEnt* l = AddLine(Doc, {0, 0}, {20, 0});
    AddLine(Doc, {60, -30}, {60, 30});
    Tools.SetTool(52);
    Tools.KeyDown(Enter, 0);
    const std::string refusal =
        "Meghosszabbítás: kattintson egy vonallánc vonalára a meghosszabbítandó végéhez közel.";
    // The edges were chosen with Enter, so the square and the circle are visible but still refused
    // as the object to extend.
    ClickAt({-60, -80});
    EXPECT_EQ(LastPrompt(), refusal);
    ClickAt({70, 50});
    EXPECT_EQ(LastPrompt(), refusal);
    EXPECT_FALSE(Doc.CanUndo());
    MoveTo({18, 1});
    EXPECT_TRUE(PreviewPasses({60, 0}));
    // The click is nearer the end (20, 0), which grows to meet the line at 60; (0, 0) stays put.
    ClickAt({18, 1});
    ExpectCoords(Coords(l), {{0, 0}, {60, 0}});
    EXPECT_EQ(Doc.UndoCaption(), "Meghosszabbítás");
}

TEST_F(ModifyTools, FilletAsksTheRadiusAndRemembersIt) {
    AddPoly(Doc, okPolyline, {{-60, 0}, {0, 0}, {0, 60}});
    Tools.SetTool(53);
    EXPECT_EQ(LastPrompt(),
              "Lekerekítés (sugár: " + FormatDecimal(1) +
                  " m; 0: összemetszés): kattintson az első vonal / szakasz megtartandó részére (két külön "
                  "vonal, vagy egy vonallánc két szomszédos szakasza).");
    ClickAt({-30, 0});
    // Both clicks are on the side from -60 to 0. The first choice is kept, so the later click on
    // the other side completes the pair.
    ClickAt({-20, 0});
    EXPECT_EQ(LastPrompt(), "Lekerekítés: a második szakasz nem lehet ugyanaz.");
    MoveTo({0, 30});
    EXPECT_TRUE(AllDashed());
    // The answer must be ready before the second click, because that click asks the question.
    Host.NumberAnswer = 12.5;
    ClickAt({0, 30});
    const THostCall* ask = Host.Last("OnAskNumber");
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->Text, "Lekerekítés|Sugár (m; 0: összemetszés):");
    EXPECT_EQ(ask->Numbers.at(0), 1);
    EXPECT_EQ(LastPrompt(), "Lekerekítés kész. Kattintson a következő első szakaszra.");
    EXPECT_EQ(OfKind(okArc).size(), 1u);
    EXPECT_EQ(Doc.UndoCaption(), "Lekerekítés");
    Tools.SetTool(54);
    // Fillet and chamfer remember their values separately: this one still offers 1 after 12.5 was
    // given for the radius.
    EXPECT_TRUE(LastPrompt().starts_with("Letörés (távolság a csúcstól: " + FormatDecimal(1) + " m)"));
    Tools.SetTool(53);
    EXPECT_TRUE(LastPrompt().starts_with("Lekerekítés (sugár: " + FormatDecimal(12.5) + " m;"));
    // A cancelled question and a negative value change nothing.
    Host.NumberAnswer.reset();
    const std::string before = Fingerprint();
    // The earlier fillet used up 12.5 units of each side from the corner, so these places are
    // still on the line.
    ClickAt({-40, 0});
    ClickAt({0, 50});
    EXPECT_EQ(Tools.FilletFirstId, 0);
    Host.NumberAnswer = -1;
    ClickAt({-40, 0});
    ClickAt({0, 50});
    EXPECT_EQ(LastPrompt(), "Lekerekítés: az érték nem lehet negatív.");
    EXPECT_EQ(Fingerprint(), before);
    EXPECT_EQ(Doc.UndoStack.size(), 1u);
}

TEST_F(ModifyTools, FilletPreviewShowsTheRefusalWhileHovering) {
    // The last vertex is 0.00001 off the line over a length of 60, which counts as straight.
    AddPoly(Doc, okPolyline, {{-60, 0}, {0, 0}, {60, 0.00001}});
    Tools.SetTool(53);
    ClickAt({-30, 0});
    MoveTo({30, 0});
    EXPECT_EQ(LastPrompt(), "Lekerekítés: A két szakasz egy egyenesbe esik.");
    EXPECT_TRUE(Tools.GuideSegments.empty());
    // A refused operation drops its undo step.
    Host.NumberAnswer = 1;
    ClickAt({30, 0});
    EXPECT_EQ(LastPrompt(), "Lekerekítés: A két szakasz egy egyenesbe esik.");
    EXPECT_FALSE(Doc.CanUndo());
    EXPECT_EQ(Tools.FilletFirstId, 0);
}

} // namespace

namespace {

// Both cuts find the one point within 1 mm of them: the vertex is inserted into the line and the
// cutters, then the trim is refused; the undo step takes the insertions back.
TEST_F(ModifyTools, ARefusedTrimTakesBackTheVerticesItInserted) {
    // The strong zoom keeps a click precise at this scale, where the cutters are 0.0015 apart.
    View.Zoom = 10000;
    View.Center = {5.00075, 0};
    AddLine(Doc, {-50, 0}, {50, 0});
    AddLine(Doc, {5, -1}, {5, 1});
    AddLine(Doc, {5.0015, -1}, {5.0015, 1});
    // This point is 0.00075 from both crossings, so both cuts end up on it and no length is left
    // between them.
    AddPoint(Doc, {5.00075, 0});
    const std::string before = Fingerprint();
    Tools.SetTool(51);
    Tools.KeyDown(Enter, 0);
    ClickAt({5.00075, 0.0002});
    EXPECT_EQ(LastPrompt(), "Levágás: A metszéspontok nem állapíthatók meg.");
    EXPECT_EQ(Fingerprint(), before);
    EXPECT_FALSE(Doc.CanUndo());
}

} // namespace
