// The selection after a command, on the sample map through the main window: what a command made on
// a hidden or locked layer, or moved there, is not selected, so Del cannot remove it; and the
// title's unsaved mark after a save in the middle of a cancelled tool.
#include "app/MainActions.h"
#include "app/SidePanelFixture.h"
#include "edit/fOrthoDim.h"

#include <QAction>
#include <QMenu>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

class MainSelectionRuleTest : public SidePanelTest {
protected:
    void SetUp() override {
        SidePanelTest::SetUp();
        LastDimsEnabled = false;                    // remembered for the run
        Map = OpenSampleCopyOnScreen("minta.velm"); // a save writes beside the test
        ASSERT_NE(Map, nullptr);
        Form->ZoomAll();
        Form->FTools->SnapOn = false;
    }
    void Trigger(const char* action) { TriggerAction(*Form, action); }
    // Del as a user presses it: the objects it removed.
    size_t Delete() {
        const size_t before = Map->Objects.size();
        Trigger("acDelete");
        return before - Map->Objects.size();
    }
    void Move(TPt p) {
        const QPoint s = Screen(p);
        Form->MapMouseMove(nullptr, 0, s.x(), s.y());
    }
    void Click(TPt p) {
        const QPoint s = Screen(p);
        Form->MapMouseMove(nullptr, 0, s.x(), s.y());
        Form->MapMouseDown(nullptr, 0, 0, s.x(), s.y());
        Form->MapMouseUp(nullptr, 0, 0, s.x(), s.y());
    }
    TPt At(int32_t id) const {
        const TMapPoint* p = Map->FindPointById(id);
        return p ? TPt{p->X, p->Y} : TPt{NAN, NAN};
    }
    std::vector<TMapObject*> OnLayer(int32_t layer) const {
        std::vector<TMapObject*> r;
        for (const auto& o : Map->Objects)
            if (o->Layer == layer) r.push_back(o.get());
        return r;
    }
    void Select(std::initializer_list<int32_t> ids) {
        Map->ClearSelection();
        for (int32_t id : ids) Map->FindById(id)->SetSelected(true);
        Form->SelectionChanged(nullptr);
    }
    // Points 103 and 104 projected onto the side 10–4 of parcel 125, the dialog confirmed by its
    // own OK button.
    void ProjectOntoParcelSide() {
        Select({17, 18});
        QueueModalAnswer(mrOK);
        Trigger("acProject");
        const TPt a = At(10), b = At(4);
        Click(a + (b - a) * 0.25);
    }
    // The feet of the projection go to layer 2, the vertex layer of the active layer 10, after
    // close made layer 2 hidden or locked.
    void FeetOnAClosedLayer(const std::function<void()>& close) {
        close();
        Map->ActiveLayer = 10;
        const size_t before = OnLayer(2).size();
        ProjectOntoParcelSide();
        EXPECT_EQ(PendingModalAnswers(), 0);
        ASSERT_EQ(Map->UndoCaption(), "Vetítés");
        EXPECT_EQ(OnLayer(2).size(), before + 2);
        EXPECT_EQ(Map->SelectedCount(), 0);
        EXPECT_EQ(Form->StatusPanelText(2), "Kijelölve: 0");
        EXPECT_EQ(Delete(), 0u);
    }
    bool TitleMarked() const { return Form->windowTitle().endsWith(" *"); }

    TMapDoc* Map = nullptr;
};

TEST_F(MainSelectionRuleTest, FeetProjectedOntoALockedLayerAreNotSelected) {
    FeetOnAClosedLayer([this] {
        Map->ActiveLayer = 2;
        Trigger("acLayerLock");
        ASSERT_TRUE(Map->Template->LayerByNo(2)->locked);
    });
}

TEST_F(MainSelectionRuleTest, FeetProjectedOntoAHiddenLayerAreNotSelected) {
    FeetOnAClosedLayer([this] { LayerRow(2)->setCheckState(0, Qt::Unchecked); });
}

TEST_F(MainSelectionRuleTest, APolygonMadeOnAHiddenLayerIsNotSelected) {
    // A fence of three corners of building 19 on the line layer 21, which takes no polygon: the
    // polygon goes to the layer chosen from the menu, the buildings' layer 20, hidden.
    auto fence = std::make_unique<TPolyEnt>(okPolyline);
    fence->Layer = 21;
    fence->Rings.push_back({15, 16, 17});
    Map->AddObject(std::move(fence));
    LayerRow(20)->setCheckState(0, Qt::Unchecked);
    const size_t before = OnLayer(20).size();
    Trigger("acToolToPolygon");
    Click((At(15) + At(16)) * 0.5);
    auto* menu = Form->findChild<QMenu*>("ChoicePopup");
    ASSERT_NE(menu, nullptr);
    QAction* buildings = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().startsWith("20 ")) buildings = a;
    ASSERT_NE(buildings, nullptr);
    menu->hide();
    buildings->trigger();
    ASSERT_EQ(OnLayer(20).size(), before + 1);
    EXPECT_EQ(OnLayer(20).back()->GetKind(), okPolygon);
    EXPECT_EQ(Map->SelectedCount(), 0);
    EXPECT_EQ(Delete(), 0u);
}

TEST_F(MainSelectionRuleTest, AnObjectMovedOntoAHiddenLayerInThePanelLeavesTheSelection) {
    LayerRow(30)->setCheckState(0, Qt::Unchecked);
    TMapObject* house = Map->FindById(37); // the text "lakóház"
    ShowPanelOf({house});
    QTableWidget* grid = Form->vleAttr;
    int row = 0;
    while (row < grid->rowCount() && grid->item(row, 0)->text() != "Réteg") ++row;
    ASSERT_LT(row, grid->rowCount());
    grid->setCurrentCell(row, 1);
    grid->item(row, 1)->setText("30 – Helyrajzi számok");
    Form->AttrEditingDone(grid);
    EXPECT_EQ(house->Layer, 30);
    EXPECT_EQ(Map->UndoCaption(), "Adatmódosítás");
    EXPECT_FALSE(house->Selected);
    EXPECT_EQ(Delete(), 0u);
}

TEST_F(MainSelectionRuleTest, TheTitleMarksTheMapAfterASaveInACancelledTool) {
    const struct {
        const char* Name;
        const char* Tool;
        bool Moved; // the mouse moved after the click on the text, else only the click
    } cases[] = {
        {"Elforgatás, moved", "acToolRotate", true},
        {"Elforgatás, clicked", "acToolRotate", false},
        {"Zászlózás, moved", "acToolFlag", true},
    };
    const auto* street = dynamic_cast<const TTextEnt*>(Map->FindById(36)); // "Fő utca"
    ASSERT_NE(street, nullptr);
    const TPt text{street->X, street->Y};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Trigger("acToolSelect");
        Map->ClearSelection();
        Form->SelectionChanged(nullptr);
        Trigger(c.Tool);
        Click(text);
        if (c.Moved) Move(text + TPt{12, 9});
        Trigger("acSave");
        ASSERT_FALSE(Map->Modified);
        EXPECT_FALSE(TitleMarked());
        int32_t esc = 27;
        Form->MapKeyDown(nullptr, esc, 0);
        EXPECT_TRUE(Map->Modified); // the saved file may hold what Esc took back
        EXPECT_TRUE(TitleMarked()) << Form->windowTitle().toStdString();
    }
}

} // namespace
