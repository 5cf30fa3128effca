// The map view's render in slices: what a finished sliced render shows equals the plain render of
// the same view, and a pass whose view or map changed between its slices is dropped, not finished.
// A select-all is shown over the finished image as every selected object's own highlight.
#include "app/fMain.h"

#include "../../bench/SyntheticDoc.h"
#include "platform/uAsyncCalls.h"
#include "render/uMapPainter.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"

#include <QAction>
#include <QCoreApplication>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {
class MainViewSlicesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        Form = std::make_unique<TMainForm>();
        Form->FMapControl->setParent(nullptr);
        Form->FMapControl->resize(320, 240);
        Form->FMapControl->show();
        QCoreApplication::processEvents();
        TSyntheticDocOptions options;
        options.Objects = 1500;
        Synthetic = MakeSyntheticDoc(options);
        Extent = Synthetic.Extent(options);
        TTemplate& t = *Synthetic.Doc->Template;
        t.mapScale = 4000;
        for (int32_t no : {1, 2, 3}) {
            auto layer = std::make_unique<TLayerDef>();
            layer->no = no;
            layer->name = "Réteg " + std::to_string(no);
            layer->color = no == 2 ? 0x0000C0 : 0;
            t.Layers.push_back(std::move(layer));
        }
        Map = Synthetic.Doc.get();
        Form->RegisterOpenedMap(std::move(Synthetic.Doc));
        Form->ZoomAll();
        Form->FMapControl->repaint(); // the first render is drawn at once
        RunQueued();
        // Every map slices, and every slice is as short as the painter allows.
        Form->FSliceMinObjects = 0;
        Form->FSliceBudgetMs = 0;
    }
    void TearDown() override {
        RemoveAsyncCalls(Form.get());
        Form->FMapControl->setParent(Form->pnlMap);
    }
    int RunQueued() {
        int n = 0;
        while (RunOneAsyncCall()) ++n;
        return n;
    }
    // The view moved by the user: the next paint renders it anew.
    void MoveTo(const std::function<void()>& place, int64_t lastLabelMs) {
        place();
        Form->FLastLabelMs = lastLabelMs;
        Form->InvalidateMap();
    }
    // The active map drawn by one fresh painter at once.
    QImage PlainRender() {
        QImage image(Form->FMapControl->size(), QImage::Format_RGB32);
        const TColor back = Form->MapBackgroundColor();
        image.fill(QColor(int(back & 0xFF), int((back >> 8) & 0xFF), int((back >> 16) & 0xFF)));
        QPainter canvas(&image);
        Form->ApplyMapScale(Map);
        Form->CreateMapPainter(canvas)->DrawMap(Map);
        return image;
    }
    // The view buffer as the selection pass composed it before it used the view index: the map image,
    // then each selected object whose own bounds meet the view, in map order, highlighted.
    QImage SelectionObjectByObject() {
        QImage image(Form->FMapImage.size(), QImage::Format_RGB32);
        {
            QPainter canvas(&image);
            canvas.drawImage(0, 0, Form->FMapImage);
        }
        QPainter canvas(&image);
        Form->ApplyMapScale(Map);
        std::unique_ptr<TMapPainter> painter = Form->CreateMapPainter(canvas);
        painter->SetDocument(Map);
        painter->SetCurrentLayer(nullptr);
        const TViewport& v = *Form->FViewport;
        const TBBox view = BoxInflate(v.VisibleRect(), v.GetScale() / 1000 * 8);
        std::vector<TMapObject*> selected;
        for (const auto& obj : Map->Objects) {
            const TBBox b = Map->ObjectBounds(obj.get());
            if (obj->Selected && !BoxIsEmpty(b) && BoxesIntersect(b, view)) selected.push_back(obj.get());
        }
        const bool raster = painter->Options().Antialias && painter->Options().RasterFills;
        if (raster) painter->BeginFillRaster();
        for (TMapObject* obj : selected) {
            painter->DrawObjectOutline(obj, true);
            painter->DrawPointOrSymbol(obj, true);
            painter->DrawVertexMarks(obj);
            if (!raster && obj->GetKind() == okText) painter->DrawObjectTexts(obj, true);
        }
        if (raster) {
            painter->EndFillRaster();
            for (TMapObject* obj : selected)
                if (obj->GetKind() == okText) painter->DrawObjectTexts(obj, true);
        }
        return image;
    }
    void WholeMap() { Form->ZoomAll(); }
    void Middle() {
        Form->FViewport->SetScale(4000);
        Form->FViewport->Center = {(Extent.MinX + Extent.MaxX) / 2 + 3, (Extent.MinY + Extent.MaxY) / 2};
    }

    TestSettingsFolder Settings;
    std::unique_ptr<TMainForm> Form;
    TSyntheticDoc Synthetic;
    TBBox Extent{};
    TMapDoc* Map = nullptr;
};
} // namespace

TEST_F(MainViewSlicesTest, AFinishedSlicedRenderEqualsThePlainRender) {
    const struct {
        const char* View;
        bool Middle;
        int64_t LastLabelMs; // over 25: the labels follow in a pass of their own
    } cases[] = {{"whole map", false, 0},
                 {"whole map, labels deferred", false, 100},
                 {"1:4000", true, 0},
                 {"1:4000, labels deferred", true, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.View);
        // From another view first, so that the view moves to the measured one.
        MoveTo([&] { c.Middle ? WholeMap() : Middle(); }, 0);
        Form->FinishPendingRender();
        MoveTo([&] { c.Middle ? Middle() : WholeMap(); }, c.LastLabelMs);
        const int32_t renders = Form->FFullRenders;
        Form->FMapControl->repaint();
        EXPECT_TRUE(Form->RenderPending()); // the paint drew only the first slice, behind the preview
        EXPECT_GT(RunQueued(), 2);
        EXPECT_FALSE(Form->RenderPending());
        EXPECT_FALSE(Form->FLabelPassPending);
        EXPECT_EQ(Form->FFullRenders, renders + 1);
        EXPECT_EQ(Form->FDroppedPasses, 0);
        EXPECT_TRUE(Form->IsMapImageCurrent());
        EXPECT_TRUE(Form->FMapImage == PlainRender());
    }
}

TEST_F(MainViewSlicesTest, AChangeBetweenSlicesDropsTheStalePass) {
    const struct {
        const char* Change;
        std::function<void()> Make;
    } cases[] = {
        // An object freed while the pass holds it in its lists.
        {"an object removed", [this] { Map->RemoveObject(Map->FindById(Synthetic.TextIds[5])); }},
        {"a point moved",
         [this] {
             TMapPoint* p = Map->FindPointById(Synthetic.CornerId(2, 2));
             p->X += 4;
             Map->ObjectGeometryChanged(p);
             Map->SetModified(true);
         }},
        {"the view moved", [this] { Form->FViewport->Center.X += 10; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Change);
        MoveTo([&] { Middle(); }, 0);
        Form->FMapControl->repaint();
        ASSERT_TRUE(Form->RenderPending());
        const QImage before = Form->FMapImage;
        const int32_t dropped = Form->FDroppedPasses;
        RunOneAsyncCall();
        ASSERT_TRUE(Form->RenderPending());
        c.Make();
        RunQueued();
        EXPECT_EQ(Form->FDroppedPasses, dropped + 1);
        EXPECT_FALSE(Form->RenderPending());
        EXPECT_TRUE(Form->FMapImage == before); // the last finished image stays
        EXPECT_TRUE(Form->FMapImageDirty);
        // The next paint renders what is there now.
        Form->FMapControl->repaint();
        RunQueued();
        EXPECT_FALSE(Form->RenderPending());
        EXPECT_TRUE(Form->FMapImage == PlainRender());
    }
}

TEST_F(MainViewSlicesTest, APendingPassCanBeCompletedAtOnce) {
    MoveTo([&] { Middle(); }, 100);
    Form->FMapControl->repaint();
    ASSERT_TRUE(Form->RenderPending());
    Form->FinishPendingRender();
    EXPECT_FALSE(Form->RenderPending());
    EXPECT_TRUE(Form->IsMapImageCurrent());
    // The labels were deferred: the queued label pass completes them in slices as well.
    EXPECT_TRUE(Form->FLabelPassPending);
    RunQueued();
    EXPECT_FALSE(Form->FLabelPassPending);
    EXPECT_TRUE(Form->FMapImage == PlainRender());
}

TEST_F(MainViewSlicesTest, LabelsWaitForAPassOfTheirOwnOnlyWhileTheyTakeLongerThanTwiceTheSelection) {
    Form->UpdateAllActions();
    Form->Action("acSelectAll")->trigger();
    bool middle = false;
    // The last label pass took 100 ms, the selection drawn over the last image as long as given; with
    // nothing selected the view's own figure, none.
    for (const auto& [selectionMs, deferred] :
         std::vector<std::pair<int64_t, bool>>{{200, false}, {50, false}, {40, true}, {-1, true}}) {
        SCOPED_TRACE(selectionMs);
        if (selectionMs < 0) {
            Map->ClearSelection();
            Form->SelectionChanged(nullptr);
            Form->FMapControl->repaint();
            EXPECT_EQ(Form->FLastSelectionMs, 0);
        }
        middle = !middle;
        MoveTo([&] { middle ? Middle() : WholeMap(); }, 100);
        if (selectionMs >= 0) Form->FLastSelectionMs = selectionMs;
        Form->FMapControl->repaint();
        ASSERT_TRUE(Form->RenderPending());
        Form->FinishPendingRender();
        EXPECT_EQ(Form->FLabelPassPending, deferred);
        RunQueued();
        EXPECT_FALSE(Form->FLabelPassPending);
        EXPECT_TRUE(Form->FMapImage == PlainRender());
        if (selectionMs >= 0) {
            EXPECT_TRUE(Form->FViewBuffer == SelectionObjectByObject());
        }
    }
}

TEST_F(MainViewSlicesTest, AChangeSetRebuiltBetweenSlicesStaysAliveForThePass) {
    for (auto& l : Map->Template->Layers) l->change = true;
    Map->RecordBaseline();
    TMapPoint* p = Map->FindPointById(Synthetic.CornerId(2, 2));
    p->X += 4;
    Map->ObjectGeometryChanged(p);
    Form->FShowChanges = true;
    Form->FShowBaseline = true;
    MoveTo([&] { Middle(); }, 0);
    Form->FMapControl->repaint();
    ASSERT_TRUE(Form->RenderPending());
    RunOneAsyncCall();
    ASSERT_TRUE(Form->RenderPending());
    // Another reader of the caches between two slices (a status line, the print window) finds a
    // new key: the set and the baseline document the pass paints with are rebuilt and let go.
    const TChangeSet* painted = Form->FChangeSet.get();
    Map->Template->LayerByNo(3)->change = false;
    Map->BaselineSerial += 1;
    ASSERT_NE(Form->GetViewChangeSet(), nullptr);
    EXPECT_NE(Form->FChangeSet.get(), painted);
    RunQueued();
    EXPECT_FALSE(Form->RenderPending());
}

TEST_F(MainViewSlicesTest, ASelectAllIsEverySelectedObjectsHighlightOverTheMap) {
    // The window's road (anti-aliased through the fill raster) and an image job's.
    for (bool png : {false, true}) {
        Form->FBatchPng = png;
        for (bool middle : {false, true}) {
            SCOPED_TRACE(std::string(png ? "image job, " : "window, ") + (middle ? "1:4000" : "whole map"));
            MoveTo([&] { middle ? Middle() : WholeMap(); }, 0);
            Form->FMapControl->repaint();
            RunQueued();
            Form->UpdateAllActions();
            QAction* selectAll = Form->Action("acSelectAll");
            ASSERT_TRUE(selectAll && selectAll->isEnabled());
            selectAll->trigger();
            ASSERT_EQ(Map->SelectedCount(), int32_t(Map->Objects.size()));
            Form->FMapControl->repaint(); // the selection is composed over the finished image
            RunQueued();
            EXPECT_FALSE(Form->RenderPending());
            EXPECT_TRUE(Form->FViewBuffer == SelectionObjectByObject());
            // A zoom after the select-all renders the map and its selection anew.
            MoveTo([&] { middle ? WholeMap() : Middle(); }, 0);
            Form->FMapControl->repaint();
            RunQueued();
            EXPECT_TRUE(Form->IsMapImageCurrent());
            EXPECT_TRUE(Form->FViewBuffer == SelectionObjectByObject());
            Map->ClearSelection();
            Form->SelectionChanged(nullptr);
        }
    }
    Form->FBatchPng = false;
}
