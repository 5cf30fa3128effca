// The batch edit tool and the area merge tool on the sample map: objects clicked on the map control
// reach the command's callback in selection order.
#include "app/SidePanelFixture.h"
#include "edit/BatchEditDriver.h"
#include "model/uMapDoc.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class MainBatchEditTest : public SidePanelTest {
protected:
    void SetUp() override {
        SidePanelTest::SetUp();
        Map = OpenSampleMapOnScreen();
        ASSERT_NE(Map, nullptr);
        Form->ZoomAll();
        Form->FTools->SnapOn = false;
        auto shown = Form->FTools->OnPrompt;
        Form->FTools->OnPrompt = [this, shown](const std::string& text) {
            Prompts.push_back(text);
            if (shown) shown(text);
        };
    }
    void Choose(const char* action) {
        Form->UpdateAllActions();
        Form->Action(action)->trigger();
    }
    void ClickPixel(int32_t x, int32_t y) {
        Form->MapMouseMove(nullptr, 0, x, y);
        Form->MapMouseDown(nullptr, 0, 0, x, y);
        Form->MapMouseUp(nullptr, 0, 0, x, y);
    }
    void Enter() {
        int32_t key = 13;
        Form->MapKeyDown(nullptr, key, 0);
    }
    // A pixel whose best pick is obj: its point, or a place inside its ring.
    bool PixelOf(TMapObject* obj, int32_t& x, int32_t& y) {
        std::vector<TPt> tries;
        if (auto* p = dynamic_cast<TMapPoint*>(obj)) tries.push_back({p->X, p->Y});
        if (auto* poly = dynamic_cast<TPolyEnt*>(obj)) {
            const TPtArray ring = Map->RingCoords(poly, 0);
            const TPt c = PolygonLabelPoint(ring);
            for (TPt v : ring)
                for (double f : {0.2, 0.4, 0.6}) tries.push_back(c + (v - c) * f);
        }
        for (TPt t : tries) {
            const auto s = Form->FViewport->MapToScreen(t);
            x = static_cast<int32_t>(std::lround(s.X));
            y = static_cast<int32_t>(std::lround(s.Y));
            Form->FTools->CollectCandidates(x, y, {Map});
            if (!Form->FTools->PickCandidates.empty() && Form->FTools->PickCandidates.front() == obj)
                return true;
        }
        return false;
    }
    TPolyEnt* Parcel(const std::string& hrsz) const {
        for (const auto& o : Map->Objects)
            if (auto* p = dynamic_cast<TPolyEnt*>(o.get()); p && p->GetAttrValue("HRSZ") == hrsz) return p;
        return nullptr;
    }
    // Numbered points that a click picks, up to n.
    TMapObjArray PickablePoints(size_t n) {
        TMapObjArray pts;
        for (const auto& o : Map->Objects) {
            auto* p = dynamic_cast<TMapPoint*>(o.get());
            int32_t x = 0, y = 0;
            if (p && !p->No.empty() && PixelOf(p, x, y)) pts.push_back(p);
            if (pts.size() == n) break;
        }
        return pts;
    }

    TMapDoc* Map = nullptr;
    std::vector<std::string> Prompts;
};

TEST_F(MainBatchEditTest, ClickedObjectsReachTheDialogAndOneUndoStepRenumbersThem) {
    const TMapObjArray pts = PickablePoints(3);
    ASSERT_EQ(pts.size(), 3u);
    TPolyEnt* parcel = Parcel("123/2");
    ASSERT_NE(parcel, nullptr);
    TMapObjArray handed;
    TBatchEditRun run;
    Form->FTools->OnBatchEdit = [&](const TEditObjList& objects) {
        handed = objects;
        TBatchEditForm form;
        QueueModalAnswer([&form](QDialog&) {
            form.ChkRenum->setChecked(true);
            form.edStart->setText("9001");
            form.btnOK->click();
            return form.result();
        });
        run = RunBatchEditDriver(form, *Map, 0, objects);
    };
    Map->ClearSelection();
    Choose("acToolBatchEdit");
    ASSERT_EQ(Form->FTools->Tool, 60);
    // Clicked in any order: the list handed over follows the map's list, the dialog sorts by kind.
    for (TMapObject* o : TMapObjArray{pts[2], parcel, pts[0], pts[1]}) {
        int32_t x = 0, y = 0;
        ASSERT_TRUE(PixelOf(o, x, y));
        ClickPixel(x, y);
        EXPECT_TRUE(o->Selected);
    }
    EXPECT_EQ(Prompts.back(), "Csoportos módosítás: kijelölve: 4 objektum. Ablak: Enter / jobb gomb.");
    const TMapObjArray expected = Map->SelectedObjects();
    Enter();
    EXPECT_EQ(handed, expected);
    EXPECT_EQ(handed.size(), 4u);
    EXPECT_EQ(run.Result, mrOK);
    EXPECT_EQ(run.Message, "módosult – pont: 3");
    EXPECT_EQ(Map->UndoCaption(), "Csoportos módosítás");
    // Renumbered in their former number order from 9001.
    std::vector<std::string> numbers;
    for (TMapObject* o : pts) numbers.push_back(static_cast<TMapPoint*>(o)->No);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<std::string>{"9001", "9002", "9003"}));
    EXPECT_EQ(Form->FTools->Tool, 60);
}

TEST_F(MainBatchEditTest, AreaMergeNeedsTwoParcels) {
    TPolyEnt* a = Parcel("123/2");
    ASSERT_NE(a, nullptr);
    TPolyEnt* b = nullptr;
    int32_t bx = 0, by = 0;
    for (const auto& o : Map->Objects)
        if (auto* p = dynamic_cast<TPolyEnt*>(o.get());
            p && p != a && p->IsPolygon() && !p->GetAttrValue("HRSZ").empty() && PixelOf(p, bx, by)) {
            b = p;
            break;
        }
    ASSERT_NE(b, nullptr);
    std::vector<TEditObjList> merges;
    Form->FTools->OnAreaMerge = [&merges](const TEditObjList& objects) { merges.push_back(objects); };
    Map->ClearSelection();
    a->SetSelected(true);
    Choose("acToolAreaMerge");
    EXPECT_TRUE(merges.empty());
    Enter();
    EXPECT_TRUE(merges.empty());
    EXPECT_EQ(Prompts.back(),
              "Területegyesítés: jelöljön ki legalább két (nem zárolt rétegen lévő) poligont.");
    ClickPixel(bx, by);
    EXPECT_TRUE(b->Selected);
    Enter();
    ASSERT_EQ(merges.size(), 1u);
    TEditObjList expected = {a, b};
    if (Map->IndexOf(b) < Map->IndexOf(a)) std::swap(expected[0], expected[1]);
    EXPECT_EQ(merges[0], expected);
}

} // namespace
