/*
 * Runs the editing tools that join, split, merge, explode, convert and reverse lines and polygons,
 * and checks the prompt, the undo state and the resulting geometry. Tools 27, 56 and 57 work on a
 * selection: Choose marks the objects and then picks the tool, which acts at once. Tools 28, 29
 * and 75 are picked first and wait for a click on a line. Where a tool has to ask for a layer or
 * an object, the answer comes from Host.MenuChoice or from a direct call.
 */
#include "edit/uModify.h"

#include "edit/EditFixture.h"
#include "model/uModel.h"
#include "parcel/uAreaDivide.h"
#include "parcel/uAreaMerge.h"

namespace {

// Line layer 1, polygon layers 2 and 3, locked polygon layer 4, point layer 10 for the vertices.
class SplitMerge : public EditFixture {
protected:
    SplitMerge() {
        Doc.Template->Layers.clear();
        Layer(1, "Vonalak", lgLine);
        Layer(2, "Telkek", lgPolygon);
        Layer(3, "Épületek", lgPolygon);
        Layer(4, "Zárolt", lgPolygon).locked = true;
        Layer(10, "Pontok", lgPoint);
        Doc.ActiveLayer = 2;
    }
    TLayerDef& Layer(int32_t no, const std::string& name, TLayerGeom g) {
        TLayerDef& l = AddLayer(Doc, no);
        l.name = name;
        l.geometry = g;
        l.vertexLayer = 10;
        return l;
    }
    TPolyEnt* Rect(TPt lo, TPt hi, int32_t layer = 2) {
        return AddPoly(Doc, okPolygon, {lo, {hi.X, lo.Y}, hi, {lo.X, hi.Y}}, layer);
    }
    // The selection has to be complete before SetTool, because the tool takes it up in that call;
    // callers read the prompt straight afterwards, without a click. The old selection is dropped
    // first so that objects from an earlier step do not join in.
    void Choose(int32_t tool, std::initializer_list<TMapObject*> objs) {
        Doc.ClearSelection();
        for (TMapObject* o : objs) o->SetSelected(true);
        Tools.SetTool(tool);
    }
    // The result follows the order of Doc.Objects, so ps[0] can be compared with the original
    // polygon and ps[1] with the piece added later. The pointers still belong to the document.
    std::vector<TPolyEnt*> Polygons() const {
        std::vector<TPolyEnt*> v;
        for (const auto& o : Doc.Objects)
            if (o->GetKind() == okPolygon) v.push_back(static_cast<TPolyEnt*>(o.get()));
        return v;
    }
};

TEST_F(SplitMerge, JoinRefusalsComeBeforeAnyUndoStep) {
    TPolyEnt* a = AddLine(Doc, {0, 0}, {10, 0}, 1);
    TPolyEnt* b = AddLine(Doc, {20, 0}, {30, 0}, 1);
    Choose(27, {a, b});
    EXPECT_EQ(LastPrompt(),
              "Az egyesítés nem végezhető el: A vonalak nem alkotnak egyetlen összefüggő láncot.");
    EXPECT_FALSE(Doc.CanUndo());
    // Three lines meeting at one end.
    Reset();
    TPolyEnt* c = AddLine(Doc, {0, 0}, {10, 0}, 1);
    // Builds a line that starts at the very point id where c ends, not at a second point with
    // equal coordinates. With c, d and e, three lines thus meet at (10, 0).
    auto fork = [&](TPt to) {
        auto e = std::make_unique<TPolyEnt>(okPolyline);
        e->Layer = 1;
        e->Rings = {{c->Rings[0][1], AddPoint(Doc, to, 10)->Id}};
        return Doc.AddObject(std::move(e));
    };
    TMapObject* d = fork({20, 5});
    TMapObject* e = fork({20, -5});
    Choose(27, {c, d, e});
    EXPECT_EQ(
        LastPrompt(),
        "Az egyesítés nem végezhető el: A vonalak elágaznak (egy végpontban kettőnél több találkozik).");
    EXPECT_FALSE(Doc.CanUndo());
    // Two of them join.
    Choose(27, {c, d});
    EXPECT_EQ(LastPrompt(), "2 objektum egyesítve egy vonalláncba (Vonalak).");
    EXPECT_EQ(Doc.UndoCaption(), EditToolName(27));
}

TEST_F(SplitMerge, CutARectangleOnceAndTheLinesThatCutNothing) {
    TPolyEnt* parcel = Rect({0, 0}, {40, 20});
    parcel->SetAttrValue("GEOBJ_ID", "p1");
    parcel->SetAttrValue("HRSZ", "12");
    // The line at x = 30 passes right through the 40 by 20 rectangle and leaves 30 x 20 = 600 and
    // 10 x 20 = 200.
    TPolyEnt* cut = AddLine(Doc, {30, -5}, {30, 25}, 1);
    Choose(56, {parcel, cut});
    EXPECT_EQ(LastPrompt(), "1 poligon szétvágva, 1 új poligon.");
    const std::vector<TPolyEnt*> ps = Polygons();
    ASSERT_EQ(ps.size(), 2u);
    EXPECT_EQ(ps[0], parcel);
    EXPECT_DOUBLE_EQ(Doc.ObjectArea(parcel), 600);
    EXPECT_EQ(parcel->GetAttrValue("GEOBJ_ID"), "p1");
    EXPECT_DOUBLE_EQ(Doc.ObjectArea(ps[1]), 200);
    EXPECT_EQ(ps[1]->GetAttrValue("GEOBJ_ID"), "");
    // HRSZ is copied to the new piece, while the GEOBJ_ID p1 stays with the original object, which
    // lives on as the larger piece.
    EXPECT_EQ(ps[1]->GetAttrValue("HRSZ"), "12");
    EXPECT_TRUE(parcel->Selected && ps[1]->Selected);
    ASSERT_EQ(cut->Rings[0].size(), 4u); // both crossings became vertices of the line
    ExpectPt(At(cut->Rings[0][1]), {30, 0});
    ExpectPt(At(cut->Rings[0][2]), {30, 20});
    EXPECT_EQ(Doc.UndoCaption(), EditToolName(56));
    Doc.Undo();

    // Ending inside: nothing is cut and the step is reverted.
    Reset();
    TPolyEnt* p2 = Rect({0, 0}, {40, 20});
    // The stub enters at y = 0 and ends at y = 10, halfway up, so it crosses the boundary once and
    // cannot part the polygon.
    TPolyEnt* stub = AddLine(Doc, {30, -5}, {30, 10}, 1);
    Choose(56, {p2, stub});
    EXPECT_EQ(LastPrompt(),
              "Poligonok szétvágása nem végezhető el: a vonalláncok egyetlen poligont sem vágnak ketté.");
    EXPECT_FALSE(Doc.CanUndo());
    EXPECT_EQ(Polygons().size(), 1u);
}

TEST_F(SplitMerge, LinesAloneCutEveryVisibleUnlockedPolygon) {
    TPolyEnt* a = Rect({0, 0}, {10, 10});
    TPolyEnt* b = Rect({20, 0}, {30, 10}, 3);
    TPolyEnt* locked = Rect({40, 0}, {50, 10}, 4);
    TPolyEnt* hidden = Rect({60, 0}, {70, 10}, 3);
    Layer(5, "Rejtett", lgPolygon).visible = false;
    hidden->Layer = 5;
    // l1 crosses all four rectangles at y = 5, l2 just the first at x = 5. So a falls into 4
    // pieces of 25 and b into 2 of 50: 3 + 1 = 4 new polygons, and 4 + 4 = 8 in all.
    TPolyEnt* l1 = AddLine(Doc, {-5, 5}, {75, 5}, 1);
    TPolyEnt* l2 = AddLine(Doc, {5, -5}, {5, 15}, 1);
    Choose(56, {l1, l2});
    EXPECT_EQ(LastPrompt(), "2 poligon szétvágva, 4 új poligon.");
    EXPECT_EQ(Polygons().size(), 8u);
    // l1 runs across these two as well, so a crossing vertex added to a locked or hidden polygon
    // would show here.
    for (TPolyEnt* p : {locked, hidden}) EXPECT_EQ(p->Rings[0].size(), 4u);
    double sum = 0;
    for (TPolyEnt* p : Polygons())
        if (p != locked && p != hidden) sum += Doc.ObjectArea(p);
    EXPECT_NEAR(sum, 200, 1e-6);
    EXPECT_DOUBLE_EQ(Doc.ObjectArea(a), 25);
    EXPECT_DOUBLE_EQ(Doc.ObjectArea(b), 50);
}

TEST_F(SplitMerge, UnionRefusalsAndTheOverlapTolerance) {
    struct TCase {
        TPt Lo, Hi; // the second polygon; the first is 0,0 - 40,25 (1,000 m²)
        std::string Error;
    } const cases[] = {
        {{40, 25},
         {50, 35},
         "a poligonok nem alkotnak összefüggő területet (közös határszakasz nélküli poligon)"},
        {{60, 0},
         {70, 10},
         "a poligonok nem alkotnak összefüggő területet (közös határszakasz nélküli poligon)"},
        {{39.5, 0}, {50, 10}, "a poligonok átfednek (5 m²)"},
        {{39.9995, 0}, {50, 10}, ""}, // 0.005 m² overlap: within 0.01
        {{40, 0}, {50, 25}, ""},
    };
    // In table order: the corner (40, 25) alone is shared; a gap of 20 lies between; a strip of
    // 0.5 x 10 = 5 m² overlaps; a strip of 0.0005 x 10 = 0.005 m² is tolerated; the whole edge at
    // x = 40 is shared. A common point is not enough, a stretch of boundary is needed.
    for (const TCase& c : cases) {
        Reset();
        TPolyEnt* a = Rect({0, 0}, {40, 25});
        TPolyEnt* b = Rect(c.Lo, c.Hi);
        TDivPiece u;
        std::string error;
        EXPECT_EQ(UnionPolygonPieces(Doc, {a, b}, u, error), c.Error.empty()) << c.Error;
        EXPECT_EQ(error, c.Error);
    }
    TDivPiece u;
    std::string error;
    EXPECT_FALSE(UnionPolygonPieces(Doc, {}, u, error));
    EXPECT_EQ(error, "legalább két poligon kell");
}

TEST_F(SplitMerge, MergeKeepsTheLargestWhenDataAgree) {
    auto& table = *Doc.Template->Tables.emplace_back(std::make_unique<TTableDef>());
    table.id = "FOLD";
    for (const char* f : {"HRSZ", "TERULET", "GEOBJ_ID"}) {
        auto fd = std::make_unique<TFieldDef>();
        fd->name = f;
        table.Fields.push_back(std::move(fd));
    }
    // The rule spells the field in lower case and the table in upper case; HasComputedRule has to
    // match them all the same.
    auto rule = std::make_unique<TAutoRule>();
    rule->field = "terulet";
    rule->value = "{area}";
    table.Autos.push_back(std::move(rule));
    EXPECT_TRUE(HasComputedRule(table, "TERULET"));
    EXPECT_FALSE(HasComputedRule(table, "HRSZ"));
    Doc.Template->LayerByNo(2)->table = "FOLD";

    TPolyEnt* small = Rect({0, 0}, {10, 10});
    TPolyEnt* large = Rect({10, 0}, {30, 10});
    TPolyEnt* mid = Rect({30, 0}, {45, 10});
    int32_t n = 0;
    for (TPolyEnt* p : {small, large, mid}) {
        p->SetAttrValue("HRSZ", "7");
        p->SetAttrValue("TERULET", std::to_string(++n));
        p->SetAttrValue("GEOBJ_ID", "g" + std::to_string(n));
        p->SetAttrValue("JOGI_VEDETT", std::to_string(n));
    }
    // HRSZ is 7 in all three polygons. The other attributes hold different values and still do not
    // count: TERULET is computed by a rule, GEOBJ_ID belongs to the single object, and JOGI_VEDETT
    // is no field of the table.
    EXPECT_FALSE(PolygonDataDiffer(Doc, {small, large, mid}));
    const int32_t largeId = large->Id;
    Choose(57, {small, large, mid});
    EXPECT_EQ(Host.Count("OnChooseObject"), 0);
    EXPECT_EQ(LastPrompt(), "3 poligon egyesítve (Telkek).");
    const std::vector<TPolyEnt*> ps = Polygons();
    ASSERT_EQ(ps.size(), 1u);
    EXPECT_EQ(ps[0]->Id, largeId);
    EXPECT_EQ(ps[0]->GetAttrValue("GEOBJ_ID"), "g2");
    EXPECT_DOUBLE_EQ(Doc.ObjectArea(ps[0]), 450);
    EXPECT_EQ(Doc.UndoCaption(), EditToolName(57));
    // No unused vertex point of the deleted polygons stays behind.
    for (const auto& o : Doc.Objects)
        if (auto* p = dynamic_cast<TMapPoint*>(o.get())) {
            EXPECT_TRUE(Doc.IsPointUsed(o->Id))
                << p->X << "," << p->Y << " no=" << p->No << " layer=" << p->Layer;
        }
}

TEST_F(SplitMerge, TwoLayersAskTheLayerThenWhoseDataStay) {
    TPolyEnt* a = Rect({0, 0}, {10, 10});
    TPolyEnt* b = Rect({10, 0}, {30, 10}, 3);
    TPolyEnt* c = Rect({30, 0}, {35, 10}, 3);
    b->SetAttrValue("MEGJ", "b");
    c->SetAttrValue("MEGJ", "c");
    Host.MenuChoice = 1; // the second layer (3), then the second polygon on it (c)
    Choose(57, {a, b, c});
    ASSERT_EQ(Host.Count("OnChooseLayer"), 1);
    EXPECT_EQ(Host.Last("OnChooseLayer")->Text,
              "A poligonok eltérő rétegen vannak – melyikre kerüljön az egyesített poligon?");
    ASSERT_EQ(Host.Count("OnChooseObject"), 1);
    // Polygons already on the chosen layer are offered, so a on layer 2 is missing. Choosing c,
    // the smaller one (50 against 200), shows that the answer and not the size decides whose data
    // stay.
    EXPECT_EQ(Host.Last("OnChooseObject")->Objects, (TEditObjList{b, c}));
    const std::vector<TPolyEnt*> ps = Polygons();
    ASSERT_EQ(ps.size(), 1u);
    EXPECT_EQ(ps[0]->GetAttrValue("MEGJ"), "c");
    EXPECT_EQ(ps[0]->Layer, 3);

    Reset();
    TPolyEnt* d = Rect({0, 0}, {10, 10});
    TPolyEnt* e = Rect({10, 0}, {30, 10}, 3);
    // The negative answer cancels the layer menu. The remembered ids must be emptied too, or a
    // late answer would still find polygons to merge.
    Host.MenuChoice = -2;
    Choose(57, {d, e});
    EXPECT_EQ(LastPrompt(), EditToolName(57) + ": megszakítva.");
    EXPECT_FALSE(Doc.CanUndo());
    EXPECT_TRUE(Tools.SplitMergeIds.empty());
}

TEST_F(SplitMerge, ExplodeAndConvertByClick) {
    AddLine(Doc, {0, 0}, {10, 0}, 1);
    Tools.SetTool(28);
    // A line with one segment has nothing to take apart, so it is passed over as if no line were
    // there.
    ClickAt({5, 0});
    EXPECT_EQ(LastPrompt(), "Itt nincs (nem zárolt rétegen lévő) vonallánc.");
    AddPoly(Doc, okPolyline, {{0, 20}, {10, 20}, {10, 30}}, 1);
    ClickAt({5, 20});
    EXPECT_EQ(LastPrompt(), "1 vonallánc szétvetve: 2 vonal.");

    // A closed line onto a polygon layer: the first point is not repeated.
    Reset();
    auto closed = std::make_unique<TPolyEnt>(okPolyline);
    closed->Layer = 1;
    const TIdArray ids = {AddPoint(Doc, {0, 0}, 10)->Id, AddPoint(Doc, {10, 0}, 10)->Id,
                          AddPoint(Doc, {10, 10}, 10)->Id};
    // The line is closed by repeating the first id: 4 entries for 3 points. A polygon ring closes
    // by itself and must end up with 3.
    closed->Rings = {{ids[0], ids[1], ids[2], ids[0]}};
    Doc.AddObject(std::move(closed));
    Tools.SetTool(29);
    ClickAt({5, 0});
    ASSERT_NE(Host.Last("OnChooseLayer"), nullptr); // left open: nothing runs yet
    EXPECT_TRUE(Polygons().empty());
    EXPECT_EQ(Tools.LayerChoices.front(), 2); // the active layer first
    // The argument is an index into LayerChoices, not a layer number: 0 picks the first entry,
    // which is layer 2.
    Tools.SplitMergeLayerChosen(0);
    EXPECT_EQ(LastPrompt(), "1 poligon készült.");
    const std::vector<TPolyEnt*> ps = Polygons();
    ASSERT_EQ(ps.size(), 1u);
    EXPECT_EQ(ps[0]->Rings[0].size(), 3u);
    EXPECT_EQ(ps[0]->Layer, 2);

    // Reversing: a click, one undo step, the line selected.
    TPolyEnt* line = AddPoly(Doc, okPolyline, {{0, 50}, {20, 50}, {40, 60}}, 1);
    const TIdArray before = line->Rings[0];
    Tools.SetTool(75);
    ClickAt({10, 50});
    EXPECT_EQ(LastPrompt(), "1 vonallánc megfordítva.");
    EXPECT_EQ(line->Rings[0], TIdArray(before.rbegin(), before.rend()));
    EXPECT_TRUE(line->Selected);
    EXPECT_EQ(Doc.UndoCaption(), EditToolName(75));
}

} // namespace
