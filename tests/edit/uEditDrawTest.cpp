#include "edit/EditFixture.h"

#include <algorithm>

namespace {
// The view shows one pixel per map unit, so the snap distance is 7 map units.
class EditDraw : public EditFixture {
protected:
    EditDraw() {
        AddLayer(Doc, 1).name = "mind";
        TLayerDef& lines = AddLayer(Doc, 2);
        lines.name = "utak";
        lines.geometry = lgLine;
        Doc.ActiveLayer = 1;
    }
    void Click(TPt p) {
        Tools.MouseDown(0, 0, Sx(p), Sy(p));
        Tools.MouseUp(0, 0, Sx(p), Sy(p));
    }
    void Clicks(std::initializer_list<TPt> ps) {
        for (TPt p : ps) Click(p);
    }
    std::vector<TPolyEnt*> Polys() const {
        std::vector<TPolyEnt*> r;
        for (const auto& o : Doc.Objects)
            if (auto* p = dynamic_cast<TPolyEnt*>(o.get())) r.push_back(p);
        return r;
    }
    int32_t CountKind(TObjKind kind) const {
        return static_cast<int32_t>(std::count_if(Doc.Objects.begin(), Doc.Objects.end(),
                                                  [kind](const auto& o) { return o->GetKind() == kind; }));
    }
    std::string LastPrompt() const {
        const auto p = Host.Prompts();
        return p.empty() ? std::string() : p.back();
    }
};

TEST_F(EditDraw, TheActiveLayerMustTakeTheKind) {
    TLayerDef& locked = AddLayer(Doc, 3);
    locked.name = "zárt";
    locked.locked = true;
    struct TCase {
        int32_t Layer;
        int32_t Tool;
        TObjKind Made;   // okText: nothing made
        const char* Msg; // empty: no refusal
    };
    const TCase cases[] = {
        {1, 2, okPoint, ""},
        {1, 3, okPolyline, ""},
        {1, 5, okPolygon, ""},
        {2, 3, okPolyline, ""},
        {2, 5, okText,
         "Az aktív réteg (\"utak\", line) nem alkalmas felület rögzítésére – válasszon megfelelő réteget a "
         "rétegpanelen."},
        {2, 2, okText,
         "Az aktív réteg (\"utak\", line) nem alkalmas pont rögzítésére – válasszon megfelelő réteget a "
         "rétegpanelen."},
        {3, 4, okText, "Az aktív réteg (\"zárt\") zárolt."},
        {9, 5, okText, "Nincs aktív réteg – válasszon réteget a rétegpanelen."},
    };
    for (const TCase& c : cases) {
        Reset();
        Doc.ActiveLayer = c.Layer;
        Tools.SetTool(c.Tool);
        Host.Clear();
        Clicks({{-60, -60}, {60, -60}, {60, 60}});
        SCOPED_TRACE(c.Tool * 100 + c.Layer);
        if (c.Made == okText) {
            EXPECT_TRUE(Doc.Objects.empty());
            EXPECT_FALSE(Doc.CanUndo());
            EXPECT_EQ(Tools.PendingPointCount(), 0); // the first click was refused
            EXPECT_EQ(LastPrompt(), c.Msg);
            if (c.Tool != 2) { // a refused first vertex is not redrawn
                Host.Clear();
                Tools.MouseDown(0, 0, 10, 10);
                EXPECT_EQ(Host.Count("OnRedraw"), 0);
                Tools.MouseUp(0, 0, 10, 10);
            }
        } else {
            Tools.FinishStep();
            EXPECT_GE(CountKind(c.Made), 1);
        }
    }
}

TEST_F(EditDraw, ARepeatedClickAddsNoVertex) {
    Tools.SetTool(3);
    Click({10, 10});
    Tools.UpdateSnap(Sx({10, 10}), Sy({10, 10}));
    Tools.AddVertex();
    EXPECT_EQ(Tools.PendingPointCount(), 1);
    EXPECT_TRUE(Doc.Objects.empty());
    Click({50, 10});
    ASSERT_EQ(Polys().size(), 1u);
    EXPECT_EQ(Doc.UndoCaption(), "Vonallánc");
    EXPECT_EQ(Tools.PendingPointCount(), 0);
}

// Three vertices and a click back on the first (its point, or a free place within the snap
// distance) close the polyline; with two vertices the same click is a third vertex.
TEST_F(EditDraw, APolylineClosesOnItsFirstVertex) {
    for (bool onPoint : {true, false}) {
        for (int32_t before : {3, 2}) {
            Reset();
            SCOPED_TRACE(std::to_string(onPoint) + "/" + std::to_string(before));
            if (onPoint) AddPoint(Doc, {-60, -60}, 1);
            Tools.SetTool(4);
            const TPt pts[] = {{-60, -60}, {60, -60}, {60, 60}};
            for (int32_t i = 0; i < before; ++i) Click(pts[i]);
            Click(onPoint ? TPt{-60, -60} : TPt{-56, -57});
            if (before == 2) {
                EXPECT_EQ(Tools.PendingPointCount(), 3);
                EXPECT_TRUE(Polys().empty());
                continue;
            }
            ASSERT_EQ(Polys().size(), 1u);
            const TPolyEnt* l = Polys()[0];
            EXPECT_EQ(l->Kind, okPolyline);
            ASSERT_EQ(l->Rings[0].size(), 4u);
            EXPECT_EQ(l->Rings[0].front(), l->Rings[0].back());
            EXPECT_EQ(CountKind(okPoint), 3);
            EXPECT_TRUE(l->Selected);
        }
    }
}

TEST_F(EditDraw, AFinalClickOnTheStartIsDropped) {
    Tools.SnapOn = false;
    for (int32_t tool : {4, 5}) {
        Reset();
        Tools.SetTool(tool);
        Tools.SnapTolPx = 2; // the closing click of tool 4 stays out of the way
        Clicks({{-60, -60}, {60, -60}, {60, 60}, {-60, 60}});
        Tools.Vertices.push_back({-60.0005, -60, 0, 0, false});
        Tools.FinishStep();
        ASSERT_EQ(Polys().size(), 1u) << tool;
        const TPolyEnt* p = Polys()[0];
        EXPECT_EQ(CountKind(okPoint), 4) << tool;
        EXPECT_EQ(p->Rings[0].size(), tool == 4 ? 5u : 4u) << tool;
        if (tool == 4) {
            EXPECT_TRUE(p->IsClosed());
        }
    }
}

TEST_F(EditDraw, APolygonIsStoredClockwiseNumberedInClickOrder) {
    Tools.SetTool(5);
    Clicks({{-60, -60}, {60, -60}, {60, 60}}); // counter-clockwise
    Tools.FinishStep();
    ASSERT_EQ(Polys().size(), 1u);
    const TPolyEnt* p = Polys()[0];
    EXPECT_EQ(Doc.UndoCaption(), "Poligon");
    EXPECT_TRUE(IsClockwise(Doc.RingCoords(p, 0)));
    const TIdArray& ring = p->Rings[0];
    ASSERT_EQ(ring.size(), 3u);
    // The ids in reverse: the vertex points were made, and numbered, in click order.
    EXPECT_GT(ring[0], ring[1]);
    EXPECT_GT(ring[1], ring[2]);
    const TMapPoint* first = Doc.FindPointById(ring[2]);
    EXPECT_NEAR(first->X, -60, 1e-9);
    EXPECT_NEAR(first->Y, -60, 1e-9);
    EXPECT_FALSE(first->No.empty());
    EXPECT_LT(std::stol(first->No), std::stol(Doc.FindPointById(ring[0])->No));
}

TEST_F(EditDraw, FinishingTooFewVertices) {
    Tools.SetTool(4);
    Click({0, 0});
    Tools.FinishStep();
    EXPECT_EQ(Tools.PendingPointCount(), 0);
    Tools.SetTool(5);
    Clicks({{0, 0}, {50, 0}});
    Host.Clear();
    Tools.FinishStep();
    EXPECT_EQ(Tools.PendingPointCount(), 2);
    EXPECT_EQ(LastPrompt(), "A poligonhoz legalább 3 töréspont kell.");
    EXPECT_TRUE(Doc.Objects.empty());
    EXPECT_FALSE(Doc.CanUndo());
}

TEST_F(EditDraw, AVertexOnAnotherMapsPointCarriesItsData) {
    TMapDoc other;
    TMapPoint* src = AddPoint(other, {30, 30});
    src->No = "417";
    src->Code = "KŐ";
    src->Desc = "vasúti kő";
    src->Z = 101.5;
    src->HasZ = true;
    Tools.OtherMaps = {&other};
    Tools.SetTool(3);
    Clicks({{31, 29}, {-40, 30}});
    ASSERT_EQ(Polys().size(), 1u);
    const TMapPoint* p = Doc.FindPointById(Polys()[0]->Rings[0][0]);
    EXPECT_EQ(p->No, "417");
    EXPECT_EQ(p->Code, "KŐ");
    EXPECT_EQ(p->Desc, "vasúti kő");
    EXPECT_TRUE(p->HasZ);
    EXPECT_DOUBLE_EQ(p->Z, 101.5);
    EXPECT_NEAR(p->X, 30, 1e-9);
    EXPECT_EQ(other.Objects.size(), 1u);
    // The next vertex point is numbered after the copied number, as if made alone.
    EXPECT_EQ(Doc.FindPointById(Polys()[0]->Rings[0][1])->No, "418");
}

TEST_F(EditDraw, AMidpointSnapTakesTheHeightBetweenTheEnds) {
    Tools.SnapMask = 2;
    for (bool bothHeights : {true, false}) {
        Reset();
        TPolyEnt* l = AddLine(Doc, {-50, 0}, {50, 0}, 1);
        TMapPoint* a = Doc.FindPointById(l->Rings[0][0]);
        TMapPoint* b = Doc.FindPointById(l->Rings[0][1]);
        a->Z = 10;
        a->HasZ = true;
        b->Z = 20;
        b->HasZ = bothHeights;
        Tools.SetTool(4);
        Click({1, 2});
        ASSERT_EQ(Tools.PendingPointCount(), 1);
        const TVertex v = Tools.Vertices[0];
        EXPECT_NEAR(v.X, 0, 1e-9);
        EXPECT_EQ(v.HasZ, bothHeights);
        if (bothHeights) {
            EXPECT_DOUBLE_EQ(v.Z, 15);
        }
    }
}

TEST_F(EditDraw, ThePointToolWillNotDoubleAPoint) {
    TMapPoint* p = AddPoint(Doc, {20, 20}, 1);
    p->No = "12";
    Tools.SetTool(2);
    Host.Clear();
    Click({21, 20});
    EXPECT_EQ(Doc.Objects.size(), 1u);
    EXPECT_FALSE(Doc.CanUndo());
    EXPECT_EQ(LastPrompt(), "Ezen a helyen már van pont: 12");

    Tools.SnapOn = false;
    Host.Clear();
    Click({20, 20});
    ASSERT_EQ(Doc.Objects.size(), 2u);
    const auto* made = static_cast<TMapPoint*>(Doc.Objects[1].get());
    EXPECT_EQ(made->Layer, 1);
    EXPECT_TRUE(made->Selected);
    EXPECT_FALSE(p->Selected);
    EXPECT_EQ(Doc.UndoCaption(), "Pont");
    EXPECT_EQ(LastPrompt().rfind("Pont " + made->No + ": Y=20", 0), 0u) << LastPrompt();
    EXPECT_EQ(Host.Names().back(), "OnRedraw");
    const std::vector<std::string> names = Host.Names();
    const auto doc = std::find(names.begin(), names.end(), "OnDocChanged");
    ASSERT_NE(doc, names.end());
    EXPECT_EQ(*(doc + 1), "OnSelectionChanged");
}

// One undo step brings back the map as it was, vertex points included; and drawing bumps the
// change counter the snap scratch relies on.
TEST_F(EditDraw, EachObjectIsOneUndoStep) {
    AddPoint(Doc, {-60, -60}, 1);
    const int32_t counter = Doc.ChangeCounter;
    Tools.SetTool(5);
    Clicks({{-60, -60}, {60, -60}, {60, 60}});
    Tools.FinishStep();
    EXPECT_GT(Doc.ChangeCounter, counter);
    EXPECT_TRUE(Doc.Modified);
    EXPECT_EQ(Doc.Objects.size(), 4u); // the shared point, two new ones and the polygon
    EXPECT_EQ(Doc.UndoStack.size(), 1u);
    Doc.Undo();
    EXPECT_EQ(Doc.Objects.size(), 1u);
}

TEST_F(EditDraw, AVertexWhosePointWentAwayGetsANewPoint) {
    TMapPoint* p = AddPoint(Doc, {20, 20}, 1);
    Tools.SetTool(4);
    Click({20, 20});
    ASSERT_EQ(Tools.Vertices[0].PointId, p->Id);
    Doc.RemoveObject(p);
    Doc.SetModified(true);
    Click({-20, 20});
    Tools.FinishStep();
    ASSERT_EQ(Polys().size(), 1u);
    for (int32_t id : Polys()[0]->Rings[0]) EXPECT_NE(Doc.FindPointById(id), nullptr);
    ExpectPt({Doc.FindPointById(Polys()[0]->Rings[0][0])->X, Doc.FindPointById(Polys()[0]->Rings[0][0])->Y},
             {20, 20});
}

TEST_F(EditDraw, HeightFromTheLineAPositionLiesOn) {
    TPolyEnt* sq = AddSquare(Doc, {0, 0}, 40, 1);
    for (int32_t id : sq->Rings[0]) {
        TMapPoint* p = Doc.FindPointById(id);
        p->Z = p->X + p->Y; // 0, 40, 80, 40
        p->HasZ = true;
    }
    auto s = std::make_unique<TSymbolEnt>();
    s->X = 0;
    s->Y = 10; // on the closing side from (0, 40) to (0, 0)
    auto* sym = static_cast<TSymbolEnt*>(Doc.AddObject(std::move(s)));
    EXPECT_FALSE(Tools.TakeHeightFromLine(sym, true));
    EXPECT_TRUE(Tools.TakeHeightFromLine(sym, false));
    EXPECT_TRUE(sym->HasZ);
    EXPECT_DOUBLE_EQ(sym->Z, 10);
    // A corner is no inner place of a segment, and a point on the line is not its own segment.
    TMapPoint* corner = Doc.FindPointById(sq->Rings[0][0]);
    TPt a, b;
    EXPECT_FALSE(Tools.FindSegmentThrough(corner, {corner->X, corner->Y}, a, b));
}
} // namespace
