#include "edit/EditFixture.h"

namespace {
// Cases run in an unrotated and a 30 degree rotated view.
class EditPick : public EditFixture, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override { View.SetRotation(GetParam()); }
    void Click(TPt p, int32_t flags = 0) { Tools.ClickPick(Sx(p), Sy(p), flags); }
    TEditObjList Hits(TPt p, int32_t& nearCount) {
        return Tools.HitCandidates(&Doc, Sx(p), Sy(p), nearCount);
    }
};

INSTANTIATE_TEST_SUITE_P(Views, EditPick, ::testing::Values(0.0, 30.0));

TEST_P(EditPick, APointOnAnInnerEdgeRanksBeforeItsPolygonsAndTheMenuOffersTheNearOnes) {
    TPolyEnt* outer = AddSquare(Doc, {-50, -50}, 100);
    TPolyEnt* inner = AddSquare(Doc, {0, 0}, 20);
    TMapPoint* onEdge = AddPoint(Doc, {10, 0});
    int32_t nearCount = 0;
    EXPECT_EQ(Hits({10, 0}, nearCount), (TEditObjList{onEdge, inner, outer}));
    EXPECT_EQ(nearCount, 2);
    Click({10, 0});
    ASSERT_EQ(Host.Count("OnPickMenu"), 1);
    EXPECT_EQ(Host.Last("OnPickMenu")->Objects, (TEditObjList{onEdge, inner}));
    // The menu's entry picks through PickObject.
    Host.MenuChoice = 1;
    Click({10, 0});
    EXPECT_TRUE(inner->Selected);
    EXPECT_FALSE(onEdge->Selected);
    // "Mindegyik" takes every offered candidate.
    Host.MenuChoice = 2;
    Click({10, 0});
    EXPECT_TRUE(inner->Selected);
    EXPECT_TRUE(onEdge->Selected);
    EXPECT_FALSE(outer->Selected);
}

TEST_P(EditPick, InsideNestedPolygonsTheSmallerComesFirst) {
    TPolyEnt* outer = AddSquare(Doc, {-50, -50}, 100);
    TPolyEnt* inner = AddSquare(Doc, {-20, -20}, 40);
    int32_t nearCount = 0;
    EXPECT_EQ(Hits({0, 0}, nearCount), (TEditObjList{inner, outer}));
    EXPECT_EQ(nearCount, 0);
    Click({0, 0});
    EXPECT_EQ(Host.Last("OnPickMenu")->Objects, (TEditObjList{inner, outer}));
    // Without a menu the best candidate is picked.
    Tools.OnPickMenu = nullptr;
    Click({0, 0});
    EXPECT_TRUE(inner->Selected);
    EXPECT_FALSE(outer->Selected);
}

TEST_P(EditPick, CtrlKeepsToTheActiveLayer) {
    Doc.ActiveLayer = 1;
    TPolyEnt* line = AddLine(Doc, {-20, 0}, {20, 0}, 1);
    TMapPoint* other = AddPoint(Doc, {0, 2}, 2);
    Click({0, 1}, 4);
    EXPECT_EQ(Host.Count("OnPickMenu"), 0);
    EXPECT_TRUE(line->Selected);
    EXPECT_FALSE(other->Selected);
    EXPECT_FALSE(Tools.CanPick(other, 4));
    EXPECT_TRUE(Tools.CanPick(other, 1));
    EXPECT_FALSE(Tools.CanPick(nullptr, 0));
}

TEST_P(EditPick, ShiftTogglesAndAPlainClickOnEmptySpaceClears) {
    TMapPoint* a = AddPoint(Doc, {0, 0});
    TMapPoint* b = AddPoint(Doc, {40, 0});
    a->SetSelected(true);
    b->SetSelected(true);
    Click({0, 0}, 1);
    EXPECT_FALSE(a->Selected);
    EXPECT_TRUE(b->Selected);
    Click({-60, -60}, 1);
    EXPECT_TRUE(b->Selected);
    EXPECT_EQ(Host.Count("OnSelectionChanged"), 2);
    Click({-60, -60});
    EXPECT_FALSE(b->Selected);
    EXPECT_EQ(Tools.LastClickX, Sx({-60, -60}));
    // A plain click on an object replaces the selection.
    a->SetSelected(true);
    Click({40, 0});
    EXPECT_FALSE(a->Selected);
    EXPECT_TRUE(b->Selected);
}

TEST_P(EditPick, HiddenAndLockedLayersAreNeverPickedNorCaught) {
    AddLayer(Doc, 3).visible = false;
    AddLayer(Doc, 4).locked = true;
    TMapPoint* hidden = AddPoint(Doc, {0, 0}, 3);
    TPolyEnt* locked = AddSquare(Doc, {-10, -10}, 20, 4);
    int32_t nearCount = 0;
    EXPECT_TRUE(Hits({0, 0}, nearCount).empty());
    Tools.FrameSelect(0, 0, 200, 200, 0);
    Tools.FrameSelect(200, 200, 0, 0, 0);
    EXPECT_FALSE(hidden->Selected);
    EXPECT_FALSE(locked->Selected);
    EXPECT_EQ(Doc.SelectedCount(), 0); // the square's corners lie on the locked layer too
}

TEST_P(EditPick, ACrossingFrameInsideAPolygonDoesNotCatchIt) {
    TPolyEnt* big = AddSquare(Doc, {-90, -90}, 180);
    TPolyEnt* small = AddSquare(Doc, {-5, -5}, 10);
    // Dragged from right to left around the small square only.
    Tools.FrameSelect(Sx({20, 20}), Sy({20, 20}), Sx({-20, -20}), Sy({-20, -20}), 0);
    EXPECT_FALSE(big->Selected);
    EXPECT_TRUE(small->Selected);
    // Crossing its edge catches it.
    Tools.FrameSelect(Sx({-80, 20}), Sy({-80, 20}), Sx({-95, -20}), Sy({-95, -20}), 0);
    EXPECT_TRUE(big->Selected);
    EXPECT_FALSE(small->Selected);
}

TEST_P(EditPick, AWindowFrameNeedsTheWholeObject) {
    TPolyEnt* line = AddLine(Doc, {-30, -30}, {30, 30});
    // A window of screen pixels around the line's middle only.
    Tools.FrameSelect(80, 80, 120, 120, 0);
    EXPECT_FALSE(line->Selected);
    Tools.FrameSelect(0, 0, 200, 200, 0);
    EXPECT_TRUE(line->Selected);
}

TEST(EditPickRotated, AWindowWhoseBoxHoldsTheLineButNotItsPolygonMissesIt) {
    TViewport view;
    view.ClientWidth = view.ClientHeight = 200;
    view.Zoom = 1;
    view.SetRotation(30);
    TMapDoc doc;
    TEditTools tools(&view);
    tools.ActiveMap = &doc;
    // The frame of the screen pixels (60, 60)-(140, 140) turned into the map.
    const TPtArray frame = {view.ScreenToMap(60, 60), view.ScreenToMap(140, 60), view.ScreenToMap(140, 140),
                            view.ScreenToMap(60, 140)};
    const TBBox box = BoxOfPoints(frame);
    // A line from the middle to a corner of the frame's box: inside the box, outside the frame.
    auto line = std::make_unique<TPolyEnt>(okPolyline);
    for (TPt p : {TPt{0, 0}, TPt{box.MaxX - 1, box.MaxY - 1}}) {
        auto pt = std::make_unique<TMapPoint>();
        pt->X = p.X;
        pt->Y = p.Y;
        line->Rings.resize(1);
        line->Rings[0].push_back(doc.AddObject(std::move(pt))->Id);
    }
    TMapObject* l = doc.AddObject(std::move(line));
    tools.FrameSelect(60, 60, 140, 140, 0);
    EXPECT_FALSE(l->Selected);
    EXPECT_TRUE(doc.Objects[0]->Selected); // the middle point is inside
    EXPECT_FALSE(doc.Objects[1]->Selected);
}

TEST_P(EditPick, ATextIsPickedInsideItsBox) {
    auto t = std::make_unique<TTextEnt>();
    t->Text = "HOSSZÚ FELIRAT";
    t->X = -40;
    t->Y = 0;
    // Height 2 mm at 1:1000 is 2 map units; the box reaches 0.7 * 2 * 14 = 19.6 to the right.
    TMapObject* text = Doc.AddObject(std::move(t));
    int32_t nearCount = 0;
    EXPECT_EQ(Hits({-25, 1}, nearCount), TEditObjList{text});
    EXPECT_EQ(nearCount, 1);
    EXPECT_TRUE(Hits({-40, 10}, nearCount).empty());
}

TEST_P(EditPick, TargetsPreferSelectedTextsAndPoints) {
    TMapPoint* p = AddPoint(Doc, {0, 0});
    auto s = std::make_unique<TSymbolEnt>();
    s->X = 3;
    TMapObject* sym = Doc.AddObject(std::move(s));
    EXPECT_EQ(Tools.SelectTarget(Sx({0, 0}), Sy({0, 0}), false), p);
    EXPECT_EQ(Tools.SelectTarget(Sx({0, 0}), Sy({0, 0}), true), sym);
    EXPECT_EQ(Tools.MoveTarget(Sx({0, 0}), Sy({0, 0})), sym);
    sym->SetSelected(false);
    Doc.RemoveObject(sym);
    EXPECT_EQ(Tools.MoveTarget(Sx({0, 0}), Sy({0, 0})), p);
    EXPECT_EQ(Tools.ObjectAt(&Doc, Sx({60, 60}), Sy({60, 60})), nullptr);
}

TEST_P(EditPick, SegmentFindersTakeTheNearestSegmentOrientedFromTheClick) {
    TMapDoc other;
    Tools.OtherMaps = {&other};
    AddLayer(Doc, 4).locked = true;
    TPolyEnt* locked = AddLine(Doc, {0, 0}, {20, 0}, 4);
    TPt a, b;
    ASSERT_TRUE(Tools.SegmentNear(Sx({15, 1}), Sy({15, 1}), a, b));
    ExpectPt(a, {20, 0});
    ExpectPt(b, {0, 0});
    TPolyEnt* obj = nullptr;
    int32_t ring = -1, seg = -1;
    bool beyond = false;
    EXPECT_FALSE(Tools.ActiveSegmentNear(Sx({15, 1}), Sy({15, 1}), obj, ring, seg, beyond));
    TPolyEnt* sq = AddSquare(Doc, {0, 10}, 10);
    ASSERT_TRUE(Tools.ActiveSegmentNear(Sx({1, 16}), Sy({1, 16}), obj, ring, seg, beyond));
    EXPECT_EQ(obj, sq);
    EXPECT_EQ(seg, 3); // the closing side, from (0, 20) to (0, 10)
    EXPECT_FALSE(beyond);
    // Another map's segment when the active map has none near.
    AddLine(other, {-50, -50}, {-50, 50});
    ASSERT_TRUE(Tools.SegmentNear(Sx({-49, -10}), Sy({-49, -10}), a, b));
    ExpectPt(a, {-50, -50});
    TPt p;
    EXPECT_TRUE(Tools.PointNear(Sx({-49, 49}), Sy({-49, 49}), p));
    ExpectPt(p, {-50, 50});
    (void)locked;
}

TEST_F(EditFixture, TextCornersFollowTheTextBoxRule) {
    auto t = std::make_unique<TTextEnt>();
    t->Text = "AB\nABCD";
    auto* text = static_cast<TTextEnt*>(Doc.AddObject(std::move(t)));
    View.Scale = 1000;
    const TPtArray c = Tools.TextCorners(&Doc, text);
    ASSERT_EQ(c.size(), 4u);
    ExpectPt(c[0], {-0.4, -0.6});
    ExpectPt(c[1], {6.0, -0.6});
    ExpectPt(c[2], {6.0, 5.6});
    ExpectPt(c[3], {-0.4, 5.6});

    // A flagged text is boxed from its flag: 0.3 h along, 1.3 h up, hanging from its top.
    text->Text = "AB";
    text->Flagged = true;
    text->FlagX = -10;
    text->FlagY = -10;
    const TPtArray flagged = Tools.TextCorners(&Doc, text);
    ExpectPt(flagged[0], {0.2, 0.0});
    ExpectPt(flagged[2], {3.8, 3.0});
    text->Flagged = false;

    // Centred in the middle and turned by 90 degrees.
    text->Text = "ABCD";
    text->HAlign = 1;
    text->VAlign = 1;
    text->Angle = 90;
    const TPtArray turned = Tools.TextCorners(&Doc, text);
    ExpectPt(turned[0], {1.6, -3.2}, 1e-9);

    // A negative style height counts in pixels at the current zoom, whatever the scale.
    auto style = std::make_unique<TTextStyle>();
    style->id = "px";
    style->height = -12;
    Doc.Template->TextStyles.push_back(std::move(style));
    text->Style = "px";
    text->Angle = 0;
    text->HAlign = text->VAlign = 0;
    View.Zoom = 4;
    View.Scale = 5000;
    const TPtArray px = Tools.TextCorners(&Doc, text);
    const double h = 3; // 12 pixels at 4 pixels per unit
    ExpectPt(px[2], {0.7 * h * 4 + 0.2 * h, 1.2 * h});
}
} // namespace

namespace {
TEST_P(EditPick, CirclesRastersAndTinsRankByTheirClasses) {
    auto circle = std::make_unique<TArcEnt>(okCircle);
    circle->Pts = {AddPoint(Doc, {0, 0})->Id};
    circle->Radius = 30;
    TMapObject* c = Doc.AddObject(std::move(circle));
    auto raster = std::make_unique<TRasterEnt>();
    raster->W = raster->H = 10;
    ASSERT_TRUE(raster->SetAffineFrom3Corners({-25, 25}, {25, 25}, {-25, -25}));
    TMapObject* r = Doc.AddObject(std::move(raster));
    int32_t nearCount = 0;
    EXPECT_EQ(Hits({15, 5}, nearCount), (TEditObjList{c, r}));
    EXPECT_EQ(nearCount, 0);
    EXPECT_EQ(Hits({29, 0}, nearCount), (TEditObjList{c}));
    EXPECT_EQ(nearCount, 1);
    Tools.SkipRasters = true;
    EXPECT_EQ(Hits({15, 5}, nearCount), (TEditObjList{c}));

    // A TIN is caught by a click inside one of its triangles and by a frame through them.
    auto tin = std::make_unique<TTinEnt>();
    tin->Tris = {AddPoint(Doc, {50, 50})->Id, AddPoint(Doc, {70, 50})->Id, AddPoint(Doc, {60, 70})->Id};
    TMapObject* t = Doc.AddObject(std::move(tin));
    EXPECT_EQ(Hits({60, 55}, nearCount), TEditObjList{t});
    Tools.FrameSelect(Sx({80, 45}), Sy({80, 45}), Sx({65, 55}), Sy({65, 55}), 0);
    EXPECT_TRUE(t->Selected);
    EXPECT_FALSE(c->Selected);
    Tools.FrameSelect(Sx({40, 40}), Sy({40, 40}), Sx({80, 80}), Sy({80, 80}), 0);
    EXPECT_EQ(t->Selected, GetParam() == 0); // the rotated window's corners miss the TIN's points
}
} // namespace
