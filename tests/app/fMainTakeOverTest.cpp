// Taking objects over from another open map, then cutting and merging with the result, through the
// main window on the sample map and synthetic mouse events on the map control.
#include "app/SidePanelFixture.h"
#include "model/uMapDoc.h"
#include "model/uMapFile.h"
#include "model/uText.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The test works on the sample map through screen positions, so the view has to be settled before
// Screen() is called. Map is only borrowed; the main window holds the document.
class MainTakeOverTest : public SidePanelTest {
protected:
    void SetUp() override {
        SidePanelTest::SetUp();
        Map = OpenSampleMapOnScreen();
        ASSERT_NE(Map, nullptr);
        // With snapping on, a click could be pulled to a nearby vertex instead of landing on the
        // computed point.
        Form->FTools->SnapOn = false;
    }
    // The polygons of the parcel's layer with that parcel number (buildings and subparcels carry it too).
    std::vector<TPolyEnt*> Parcels(const std::string& hrsz, int32_t layer) const {
        std::vector<TPolyEnt*> r;
        for (const auto& o : Map->Objects)
            if (auto* p = dynamic_cast<TPolyEnt*>(o.get());
                p && p->IsPolygon() && p->Layer == layer && p->GetAttrValue("HRSZ") == hrsz)
                r.push_back(p);
        return r;
    }
    // The pointer first moves to the start with no button down, then passes the midpoint on its
    // way, so the control sees a real drag and not a jump. The release reports no button, since
    // none is held any more.
    void Drag(QPoint from, QPoint to) {
        Mouse(QEvent::MouseMove, from, Qt::NoButton);
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        Mouse(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        Mouse(QEvent::MouseMove, to, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    void Click(TPt p) { Drag(Screen(p), Screen(p)); }
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    void Enter() {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(Form->FMapControl, &e);
    }
    void Choose(const char* action) {
        Form->UpdateAllActions();
        QAction* a = Form->Action(action);
        ASSERT_NE(a, nullptr);
        a->trigger();
    }
    // Lists kind, id and ring vertex ids in the map's object order. Equal texts mean the same
    // objects with the same topology; coordinates and attributes are not compared.
    std::string Fingerprint() const {
        std::string s;
        for (const auto& o : Map->Objects) {
            s += std::to_string(o->GetKind()) + ":" + std::to_string(o->Id);
            if (auto* poly = dynamic_cast<const TPolyEnt*>(o.get()))
                for (const TIdArray& ring : poly->Rings) s += "|" + IdListToText(ring);
            s += "\n";
        }
        return s;
    }

    TMapDoc* Map = nullptr;
};

TEST_F(MainTakeOverTest, TakeOverThenCutAndMergeAParcel) {
    TPolyEnt* parcel = nullptr;
    // Buildings and subparcels can carry the same parcel number, so the largest polygon with it is
    // taken as the parcel. Its layer then separates it from them in Parcels().
    for (const auto& o : Map->Objects)
        if (auto* p = dynamic_cast<TPolyEnt*>(o.get());
            p && p->IsPolygon() && p->GetAttrValue("HRSZ") == "124" &&
            (!parcel || Map->ObjectArea(p) > Map->ObjectArea(parcel)))
            parcel = p;
    ASSERT_NE(parcel, nullptr);
    const int32_t parcelLayer = parcel->Layer, parcelId = parcel->Id;
    const TBBox box = Map->ObjectBounds(parcel);
    const double area = Map->ObjectArea(parcel);
    const TPt mid{(box.MinX + box.MaxX) / 2, (box.MinY + box.MaxY) / 2};

    // The other map: the sample's template and a line across the parcel, on the sample's line layer.
    auto other = std::make_unique<TMapDoc>();
    // Built from the sample's own template, so the layer number picked below means the same layer
    // in both maps.
    other->NewFromTemplate(Map->Template.get());
    other->Name = "masik";
    int32_t lineLayer = -1;
    for (const auto& l : Map->Template->Layers)
        if (l->geometry == lgLine && !l->locked && lineLayer < 0) lineLayer = l->no;
    ASSERT_GE(lineLayer, 0);
    auto line = std::make_unique<TPolyEnt>(okPolyline);
    line->Layer = lineLayer;
    for (const TPt p : {TPt{mid.X, box.MinY - 25}, TPt{mid.X, box.MaxY + 25}}) {
        auto pt = std::make_unique<TMapPoint>();
        pt->X = p.X;
        pt->Y = p.Y;
        pt->Layer = Map->DefaultVertexLayer();
        // Each of the two passes appends an empty ring but writes its point into ring 0. After the
        // loop there are two rings, the first with both points and the second empty, and resize(1)
        // drops the empty one. The points are added before the line because the ring needs their
        // ids.
        line->Rings.push_back({});
        line->Rings[0].push_back(other->AddObject(std::move(pt))->Id);
    }
    line->Rings.resize(1);
    other->AddObject(std::move(line));
    Form->RegisterOpenedMap(std::move(other));
    // The sample map must be the active one again: it receives the objects, and the other map
    // becomes the single entry in OtherMaps.
    Form->SetActiveMap(Map);
    Form->ZoomAll();
    ASSERT_EQ(Form->FTools->OtherMaps.size(), 1u);

    const std::string before = Fingerprint();
    const size_t lines = std::count_if(Map->Objects.begin(), Map->Objects.end(),
                                       [](const auto& o) { return o->GetKind() == okPolyline; });
    Choose("acToolTakeOver");
    ASSERT_EQ(Form->FTools->Tool, 21);
    // The line reaches 25 beyond the parcel's box at both ends. A rectangle 30 beyond it and 10 to
    // either side therefore encloses the whole line.
    const QPoint a = Screen({mid.X - 10, box.MaxY + 30}), b = Screen({mid.X + 10, box.MinY - 30});
    Drag(a, b);
    EXPECT_EQ(Form->StatusPanelText(3), "Átvétel: 1 objektum átvéve.");
    ASSERT_EQ(Map->SelectedCount(), 1);
    TMapObject* taken = Map->SelectedObjects().front();
    EXPECT_EQ(taken->GetKind(), okPolyline);
    EXPECT_EQ(Map->UndoCaption(), "Átvétel");
    Map->Undo();
    EXPECT_EQ(Fingerprint(), before);
    // The same drag is repeated after the undo, so the later steps start with exactly one polyline
    // more than the sample had.
    Drag(a, b);
    ASSERT_EQ(Map->SelectedCount(), 1);
    EXPECT_EQ(std::count_if(Map->Objects.begin(), Map->Objects.end(),
                            [](const auto& o) { return o->GetKind() == okPolyline; }),
              static_cast<std::ptrdiff_t>(lines + 1));

    // Cut: the line clicked, then Enter; only lines chosen, so every polygon it crosses is cut.
    Map->ClearSelection();
    Choose("acToolPolySplit");
    ASSERT_EQ(Form->FTools->Tool, 56);
    // 15 above the box is still on the line, which ends at 25, but outside the parcel, so the
    // click picks the line and not the polygon.
    Click({mid.X, box.MaxY + 15});
    ASSERT_EQ(Map->SelectedCount(), 1);
    EXPECT_EQ(Map->SelectedObjects().front()->GetKind(), okPolyline);
    Enter();
    EXPECT_EQ(Map->UndoCaption(), "Poligonok szétvágása");
    const std::vector<TPolyEnt*> halves = Parcels("124", parcelLayer);
    ASSERT_EQ(halves.size(), 2u);
    // The crossings of the sample's slanted sides fall between the clipping grid's 0.1 mm steps.
    EXPECT_NEAR(Map->ObjectArea(halves[0]) + Map->ObjectArea(halves[1]), area, 1e-3);
    EXPECT_TRUE(halves[0]->Id == parcelId || halves[1]->Id == parcelId);
    // The larger half must keep the parcel's id, and the merge below must give that id back. The
    // halves are looked up by layer and number because either of them may be the original object.
    const int32_t keptId =
        Map->ObjectArea(halves[0]) >= Map->ObjectArea(halves[1]) ? halves[0]->Id : halves[1]->Id;
    EXPECT_EQ(keptId, parcelId);

    // Merge the two halves back: each clicked inside, then Enter.
    Map->ClearSelection();
    Choose("acToolPolyMerge");
    ASSERT_EQ(Form->FTools->Tool, 57);
    for (TPolyEnt* h : halves) {
        TPt inside;
        // The anchor is a point inside each half. The middle of the old box would not do, as it
        // lies on the cut.
        ASSERT_TRUE(Map->ObjectAnchor(h, inside));
        Click(inside);
        EXPECT_TRUE(h->Selected);
    }
    Enter();
    EXPECT_EQ(Map->UndoCaption(), "Poligonok egyesítése");
    const std::vector<TPolyEnt*> merged = Parcels("124", parcelLayer);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0]->Id, keptId);
    EXPECT_NEAR(Map->ObjectArea(merged[0]), area, 1e-3);
}

} // namespace
