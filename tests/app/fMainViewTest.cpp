/*
 * Drives a real TMainForm through its map view and checks what it paints and how it answers the
 * mouse, the keyboard, its actions and print frames. A typical test has OpenLineMap hand a
 * one-line map to the form, changes the view or the selected tool, and calls Grab, which makes the
 * control paint. The picture is then compared with PlainRender or an earlier grab, while
 * FFullRenders tells a full render from a reused image. AppSettings is global and outlives a
 * single form, so several tests put back what they change.
 */
#include "app/fMain.h"

#include "app/PointEntryAnswer.h"
#include "model/uColorContrast.h"
#include "model/uPrintArea.h"
#include "model/uUcs.h"
#include "platform/uAppSettings.h"
#include "platform/uAsyncCalls.h"
#include "render/uMapPainter.h"
#include "render/uPrintOut.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "ui/uDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>

namespace {
// The fixed control size makes expected pixels computable: 240 x 180 puts the view's centre at
// pixel (120, 90), the position many tests use. Every test gets a form of its own, so tool,
// selection and view state don't carry over from one to the next.
class MainViewTest : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget is made, so this runs once ahead of
    // all the SetUp calls, which build the form.
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        // Answers are queued outside the fixture. One left by an earlier test would be taken by
        // the first modal dialog of this one, so the queue is emptied before the form exists and
        // again in TearDown.
        ClearModalAnswers();
        Form = std::make_unique<TMainForm>();
        Form->FMapControl->setParent(nullptr); // a size of its own, independent of the window layout
        Form->FMapControl->resize(240, 180);
        Form->FMapControl->show(); // a hidden widget gets a resize event with every grab
        // Delivers the events that reparenting, resizing and showing have queued, so that they
        // don't arrive in the middle of a test and disturb its render counts.
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // Calls queued for this form, such as a deferred label pass, have to go while the form
        // still exists; run later they would reach a destroyed object.
        RemoveAsyncCalls(Form.get());
        // SetUp took the control out of the window. As a child of the panel again it is destroyed
        // along with it, by Qt's parent and child rule.
        Form->FMapControl->setParent(Form->pnlMap);
        ClearModalAnswers();
    }
    // A map with a diagonal line between two points on layer 7.
    TMapDoc* OpenLineMap(const std::string& name, double x0, double y0, double x1, double y1) {
        auto m = std::make_unique<TMapDoc>();
        m->NewFromTemplate(nullptr);
        m->Name = name;
        m->ActiveLayer = 7;
        m->Template->mapScale = 1000;
        Line = AddLine(*m, 7, x0, y0, x1, y1);
        // The raw pointer is taken before the move, since m is empty afterwards. The form owns the
        // document from then on, and the returned pointer is only borrowed for the length of the
        // test.
        TMapDoc* d = m.get();
        Form->RegisterOpenedMap(std::move(m));
        return d;
    }
    // A line between two points on the layer, made when the template lacks it.
    static TMapObject* AddLine(TMapDoc& m, int32_t layerNo, double x0, double y0, double x1, double y1) {
        // A second line on the same layer reuses the existing definition, so layer numbers stay
        // unique in the template.
        if (!m.Template->LayerByNo(layerNo)) {
            auto layer = std::make_unique<TLayerDef>();
            layer->no = layerNo;
            layer->name = "Réteg";
            m.Template->Layers.push_back(std::move(layer));
        }
        auto a = std::make_unique<TMapPoint>();
        a->X = x0, a->Y = y0, a->Layer = layerNo;
        auto b = std::make_unique<TMapPoint>();
        b->X = x1, b->Y = y1, b->Layer = layerNo;
        // The polyline stores the ids of its points and not their coordinates, so both points must
        // be in the document before the ring can be written. Adding a first also fixes the
        // numbering: in a fresh map it gets id 1, which the ZoomToObjects test relies on.
        const int32_t ia = m.AddObject(std::move(a))->Id;
        const int32_t ib = m.AddObject(std::move(b))->Id;
        auto line = std::make_unique<TPolyEnt>();
        line->Layer = layerNo;
        line->Rings = {{ia, ib}};
        return m.AddObject(std::move(line));
    }
    // The active map drawn alone by a fresh painter, as the view draws it.
    QImage PlainRender(TMapDoc* map) {
        // Same size and pixel format as Grab returns, since QImage's comparison fails on a
        // difference in either. A new QImage holds undefined pixels, hence the fill. White is
        // right only while the map background is white, so tests with another background can't
        // compare against this picture.
        QImage image(Form->FMapControl->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter canvas(&image);
        // The scale is applied before the painter is made, and the labels and then the axis icon
        // go on after the geometry. The picture must be built in the view's order, because where
        // they overlap the later one wins.
        Form->ApplyMapScale(map);
        auto painter = Form->CreateMapPainter(canvas);
        painter->DrawGeometry(map);
        painter->DrawLabels(map);
        Form->PaintUcsIcon(canvas, image.height());
        return image;
    }
    // Counts every pixel that isn't pure white, pale antialiased edges included. The result is a
    // measure of ink only on a white background, and tests use it for "nothing drawn" or "more
    // drawn", not for exact amounts.
    static int NonWhite(const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) ++n;
        return n;
    }
    // Grabbing sends the control through its paint code, so this isn't a passive read: it renders
    // anew when the kept image is out of date and can raise FFullRenders. The conversion gives the
    // format PlainRender uses.
    QImage Grab() { return Form->FMapControl->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Declared before Form, so it is destroyed after it: the settings folder is still there while
    // the form shuts down.
    TestSettingsFolder Settings;
    std::unique_ptr<TMainForm> Form;
    // Borrowed from the document that owns it, and overwritten by each OpenLineMap. With several
    // maps open it is the line of the last one.
    TMapObject* Line = nullptr;
};
} // namespace

TEST_F(MainViewTest, AnOpenMapIsDrawnInTheControlAsThePlainRender) {
    TMapDoc* m = OpenLineMap("A", 100, 100, 200, 150);
    Form->ZoomAll();
    const QImage shown = Grab();
    EXPECT_GT(NonWhite(shown), 50);
    EXPECT_EQ(shown, PlainRender(m));
    EXPECT_EQ(Form->FViewBuffer.size(), QSize(240, 180));
    EXPECT_TRUE(Form->IsMapImageCurrent());
    EXPECT_FALSE(Form->FMapImageDirty);
}

TEST_F(MainViewTest, WithoutMapsTheViewIsTheBackground) {
    const QImage shown = Grab();
    EXPECT_EQ(NonWhite(shown), 0);
    // An image of zero size is a null QImage, which can't be painted on. The form therefore keeps
    // both buffers at 1 x 1 at least, and a collapsed control still goes through the normal
    // drawing path.
    Form->FMapControl->resize(0, 0);
    Form->RefreshView(false);
    EXPECT_EQ(Form->FMapImage.size(), QSize(1, 1));
    EXPECT_EQ(Form->FViewBuffer.size(), QSize(1, 1));
}

TEST_F(MainViewTest, HiddenMapsAreNotDrawnTheActiveOneAlways) {
    TMapDoc* a = OpenLineMap("A", 100, 100, 200, 150);
    TMapDoc* b = OpenLineMap("B", 100, 150, 200, 100);
    Form->SetActiveMap(b);
    Form->ZoomAll();
    a->Visible = false;
    b->Visible = false;
    Form->InvalidateMap();
    // Both flags are off, yet the picture equals map b alone: the active map ignores its own
    // Visible flag and map a obeys it. The two lines cross, so showing a again must add ink, which
    // the count below checks.
    EXPECT_EQ(Grab(), PlainRender(b));
    a->Visible = true;
    Form->InvalidateMap();
    const QImage both = Grab();
    EXPECT_NE(both, PlainRender(b));
    EXPECT_GT(NonWhite(both), NonWhite(PlainRender(b)));
}

// The maps image and the selection are kept apart: FMapImage holds the maps without a highlight
// and the highlight is composed over it. Selecting must therefore keep the image current and the
// render count unchanged, while a changed scale or a new object must each cost exactly one full
// render.
TEST_F(MainViewTest, ASelectionChangeOnlyRecomposesTheSelection) {
    TMapDoc* m = OpenLineMap("A", 100, 100, 200, 150);
    Form->ZoomAll();
    Grab();
    EXPECT_TRUE(Form->IsMapImageCurrent());
    Line->SetSelected(true);
    EXPECT_TRUE(Form->IsMapImageCurrent());
    Line->SetSelected(false);
    // The baseline is taken with the selection off again, so that plain is the unhighlighted
    // picture and later counts start from a finished render.
    const int renders = Form->FFullRenders;
    const QImage plain = Form->FViewBuffer;
    Line->SetSelected(true);
    Form->SelectionChanged(nullptr);
    const QImage selected = Grab();
    EXPECT_EQ(Form->FFullRenders, renders);
    EXPECT_NE(selected, plain);
    EXPECT_EQ(Form->FMapImage, plain); // the maps image has no highlight

    // A new scale with the same centre and zoom: the image is no longer current.
    m->Template->mapScale = 2000;
    Form->ApplyMapScale(m);
    EXPECT_FALSE(Form->IsMapImageCurrent());
    // This is the same cheap call as for a selection change. A render follows only because the
    // image no longer matches the scale, so callers may use it without knowing whether the map
    // itself changed.
    Form->SelectionChanged(nullptr);
    Grab();
    EXPECT_EQ(Form->FFullRenders, renders + 1);

    // An edit without moving the view changes the content hash.
    auto extra = std::make_unique<TMapPoint>();
    extra->X = 150, extra->Y = 110, extra->Layer = 7;
    m->AddObject(std::move(extra));
    Form->SelectionChanged(nullptr);
    Grab();
    EXPECT_EQ(Form->FFullRenders, renders + 2);
}

// A queued label pass carries the paint generation it was queued for. When a newer render has
// raised the generation meanwhile, the old call must leave the image and the pending flag alone;
// only a call with the current number draws the labels and clears the flag.
TEST_F(MainViewTest, AStaleDeferredLabelPassDoesNothing) {
    OpenLineMap("A", 100, 100, 200, 150);
    Form->ZoomAll();
    Form->RefreshView(false);
    Form->FLastLabelMs = 100; // a slow label pass the last time
    Form->MiZoomIn(nullptr);
    // With true the render may leave slow labels to a queued pass, judged by how long they took
    // last time, here 100 ms. The call with false further down draws them at once and clears the
    // pending flag.
    Form->RefreshView(true);
    EXPECT_TRUE(Form->FLabelPassPending);
    const int32_t queued = Form->FPaintGeneration;
    Form->RefreshView(false); // a newer render
    EXPECT_FALSE(Form->FLabelPassPending);
    // Set by hand, as the complete render has just cleared it. Without a pending flag neither of
    // the two calls below would have anything to show.
    Form->FLabelPassPending = true;
    const QImage before = Form->FMapImage;
    Form->DeferredLabelPass(queued);
    EXPECT_TRUE(Form->FLabelPassPending); // another generation: left alone
    Form->DeferredLabelPass(Form->FPaintGeneration);
    EXPECT_FALSE(Form->FLabelPassPending);
    EXPECT_EQ(Form->FMapImage, before); // the labels were there already, drawing again changes nothing
}

// What a test waits for before comparing the view: the wheel at rest, the render done and the
// labels it left to a queued pass drawn.
TEST_F(MainViewTest, TheViewSettlesOnceTheWheelRestsAndTheDeferredLabelsAreDrawn) {
    OpenLineMap("A", 100, 100, 200, 150);
    Form->ZoomAll();
    EXPECT_FALSE(Form->ViewSettled()); // not drawn yet
    Grab();
    EXPECT_TRUE(Form->ViewSettled());
    Form->FLastLabelMs = 100; // a slow label pass the last time: the next render defers it
    bool handled = false;
    Form->MapMouseWheel(nullptr, 0, 120, QPoint(60, 40), handled);
    Grab();
    EXPECT_FALSE(Form->ViewSettled()); // a stretched preview while the wheel turns
    // Stands for the timer running out. The tests call the handler themselves instead of waiting,
    // so they don't depend on real time.
    Form->ZoomSettleTimer();
    Grab();
    ASSERT_TRUE(Form->FLabelPassPending);
    EXPECT_FALSE(Form->ViewSettled());
    // Runs the queued calls one at a time until none is left, which brings the deferred label pass
    // to its turn without an event loop.
    while (RunOneAsyncCall()) {
    }
    EXPECT_FALSE(Form->FLabelPassPending);
    EXPECT_TRUE(Form->ViewSettled());
}

TEST_F(MainViewTest, WheelZoomKeepsThePointUnderTheCursorAndPreviews) {
    OpenLineMap("A", 100, 100, 200, 150);
    Form->ZoomAll();
    Grab();
    const double zoom = Form->FViewport->Zoom;
    // The map point under pixel (60, 40) is noted before the zoom. That pixel is well off the
    // centre (120, 90), so a zoom about the centre would move the point and fail the comparison.
    const TPt under = Form->FViewport->ScreenToMap(60, 40);
    bool handled = false;
    const int renders = Form->FFullRenders;
    Form->MapMouseWheel(nullptr, 0, 120, QPoint(60, 40), handled);
    EXPECT_TRUE(handled);
    EXPECT_DOUBLE_EQ(Form->FViewport->Zoom, zoom * 1.25);
    const TPt after = Form->FViewport->ScreenToMap(60, 40);
    EXPECT_NEAR(after.X, under.X, 1e-9);
    EXPECT_NEAR(after.Y, under.Y, 1e-9);
    EXPECT_TRUE(Form->FWheelZooming);
    EXPECT_TRUE(Form->FUiTimer->isActive());
    EXPECT_GE(Form->FUiTimer->interval(), 50);
    EXPECT_LE(Form->FUiTimer->interval(), 200);
    EXPECT_TRUE(Form->CanPreviewFromMapImage());
    Grab();
    EXPECT_EQ(Form->FFullRenders, renders); // stretched, not rendered
    Form->MapMouseWheel(nullptr, 0, -120, QPoint(60, 40), handled);
    // The outward factor is 0.8 in single precision, so one notch in and one out multiply to about
    // 1.000000015 and not to 1. The next check pins that down: code must not expect the wheel to
    // return to the exact starting zoom.
    EXPECT_DOUBLE_EQ(Form->FViewport->Zoom, zoom * 1.25 * 0.800000011920929);
    EXPECT_NE(Form->FViewport->Zoom, zoom);
    EXPECT_EQ(Form->StatusPanelText(1).rfind("Nagyítás 1:", 0), 0u);
    // Two notches were turned, but the end of the wheel movement costs one render only. Until then
    // the last image is stretched, which is why the count was unchanged above.
    Form->ZoomSettleTimer();
    EXPECT_FALSE(Form->FUiTimer->isActive());
    EXPECT_FALSE(Form->FWheelZooming);
    Grab();
    EXPECT_EQ(Form->FFullRenders, renders + 1);
}

// The stretched last image of a view that moved 2^32 pixels away lies off the screen, not
// wrapped back onto it.
TEST_F(MainViewTest, TheWheelPreviewOfAFarMovedViewShowsOnlyTheBackground) {
    OpenLineMap("A", 100, 100, 200, 150);
    Form->ZoomAll();
    Grab();
    bool handled = false;
    Form->MapMouseWheel(nullptr, 0, 120, QPoint(120, 90), handled);
    ASSERT_TRUE(Form->CanPreviewFromMapImage());
    // Places the old image's origin at pixel 120 + (4294967296 + 50 - 120) = 4294967346. Cut to 32
    // bits that would be 50, in the middle of the 240 pixel wide control, so a wrapped coordinate
    // would show the map where there should be background.
    Form->FViewport->Center.X = Form->FImageOrigin.X - (4294967296.0 + 50 - 120) / Form->FViewport->Zoom;
    const int renders = Form->FFullRenders;
    const QImage preview = Grab();
    EXPECT_EQ(Form->FFullRenders, renders);
    Form->ZoomSettleTimer();
    EXPECT_EQ(preview, Grab()); // the render there: nothing of the map in view
}

TEST_F(MainViewTest, ZoomAllFitsVisibleMapsAndGrowsTinyBoxes) {
    TMapDoc* m = OpenLineMap("A", 500, 500, 500, 500); // both points in one place
    Form->ZoomAll();
    // The box of the two coinciding points has no size, and dividing the free pixels by it would
    // give no usable zoom. It is grown to 40 units, and the height decides: 140 / 40 = 3.5 is less
    // than 200 / 40 = 5 for the width.
    const TBBox seen = Form->FViewport->VisibleRect();
    EXPECT_NEAR((seen.MinX + seen.MaxX) / 2, 500, 1e-6);
    EXPECT_NEAR((seen.MinY + seen.MaxY) / 2, 500, 1e-6);
    // 40 units over the height less two margins of 20 pixels.
    EXPECT_NEAR(Form->FViewport->Zoom, (180 - 40) / 40.0, 1e-9);
    EXPECT_EQ(Form->StatusPanelText(1),
              "Nagyítás 1:" +
                  std::to_string(static_cast<int64_t>(std::nearbyint(Form->FViewport->ScaleFromZoom()))));
    const double zoom = Form->FViewport->Zoom;
    m->Visible = false;
    Form->FViewport->Zoom = 1;
    // The fit goes by the Visible flag even for the active map, although painting draws that one
    // regardless. With nothing to fit, the zoom set by hand stays at 1.
    Form->ZoomAll();
    EXPECT_EQ(Form->FViewport->Zoom, 1); // every map hidden: nothing happens
    (void)zoom;
}

TEST_F(MainViewTest, ZoomCommandsAndTheirActions) {
    OpenLineMap("A", 100, 100, 200, 150);
    Form->ZoomAll();
    const double zoom = Form->FViewport->Zoom;
    Form->Action("acZoomIn")->trigger();
    EXPECT_DOUBLE_EQ(Form->FViewport->Zoom, zoom * 1.5);
    Form->Action("acZoomOut")->trigger();
    // The outward step is two thirds in single precision, so in and out together give about
    // 1.00000003 times the start. Only the fit that follows returns to the original zoom.
    EXPECT_DOUBLE_EQ(Form->FViewport->Zoom, zoom * 1.5 * 0.6666666865348816);
    Form->Action("acZoomAll")->trigger();
    EXPECT_DOUBLE_EQ(Form->FViewport->Zoom, zoom);
    Form->MiZoomSel(nullptr); // nothing selected: unchanged
    EXPECT_DOUBLE_EQ(Form->FViewport->Zoom, zoom);
    // Id 1 is the line's first end point. The zoom comes to 140 / 40 = 3.5 because the box of a
    // single point is grown as in ZoomAll, and the object found becomes the only selected one.
    Form->ZoomToObjects(Form->FActiveMap, {1, 999}); // a point; the missing id is skipped
    EXPECT_TRUE(Form->FActiveMap->FindById(1)->Selected);
    EXPECT_EQ(Form->FActiveMap->SelectedCount(), 1);
    EXPECT_NEAR(Form->FViewport->Zoom, (180 - 40) / 40.0, 1e-9);
    Form->FActiveMap->ClearSelection();
    Line->SetSelected(true);
    Form->UpdateAllActions(); // the selection enables the action
    Form->Action("acZoomSel")->trigger();
    // The middle of the line: (100 + 200) / 2 = 150 and (100 + 150) / 2 = 125.
    EXPECT_NEAR(Form->FViewport->Center.X, 150, 1e-9);
    EXPECT_NEAR(Form->FViewport->Center.Y, 125, 1e-9);
}

namespace {
// "Nagyítás 1:" and a denominator of digits only.
bool ShowsWholeScale(const std::string& panel) {
    const std::string prefix = "Nagyítás 1:";
    if (panel.rfind(prefix, 0) != 0 || panel.size() == prefix.size()) return false;
    return panel.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}
} // namespace

// A point typed by hand far off the map: the fits of the whole stop at the wheel's zoom-out
// limit, the scale reads as a plain number and the view still paints.
TEST_F(MainViewTest, AFarOffPointTypedByHandLeavesTheFitsAtTheZoomOutLimit) {
    TMapDoc* m = OpenLineMap("A", 650000, 240000, 650100, 240050);
    m->DefPointLayer = 7;
    // The answer has to be queued before the action runs, as the point entry asks for it during
    // the trigger. 1e19 is beyond the signed 64-bit range, which ends near 9.2e18, so it also
    // tests the number conversions on the way to the screen.
    QueuePointEntry("1e19", "1e19");
    Form->UpdateAllActions();
    Form->Action("acPointInput")->trigger();
    const TBBox all = m->DocumentBounds();
    // A precondition of what follows: had the entry been refused, the fits would be ordinary ones
    // and the checks below would say nothing about the limit.
    ASSERT_EQ(all.MaxX, 1e19);
    ASSERT_EQ(all.MaxY, 1e19);

    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Home",
         [&] {
             QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
             QCoreApplication::sendEvent(Form->FMapControl, &home);
         }},
        {"acZoomAll", [&] { Form->Action("acZoomAll")->trigger(); }},
        {"acMapZoom", [&] { Form->Action("acMapZoom")->trigger(); }},
    };
    for (const auto& [name, command] : commands) {
        // Each command starts from the same close view at 1:1000. Without this the second and
        // third would begin at the limit the first one left, and would pass even if they did
        // nothing.
        Form->FViewport->Center = TPt{650000, 240000};
        Form->FViewport->SetScale(1000);
        Grab();
        command();
        const std::string panel = Form->StatusPanelText(1);
        EXPECT_TRUE(ShowsWholeScale(panel)) << name << ": " << panel;
        // Fitting 1e19 units into about 140 pixels asks for a zoom near 1.4e-17, far below the
        // limit, so the result is held at exactly MinZoom. The notch outwards afterwards proves
        // that the wheel stops at the same value.
        EXPECT_EQ(Form->FViewport->Zoom, TViewport::MinZoom) << name;
        // One more notch of the wheel outwards changes nothing.
        bool handled = false;
        Form->MapMouseWheel(nullptr, 0, -120, QPoint(120, 90), handled);
        EXPECT_EQ(Form->StatusPanelText(1), panel) << name;
        Form->ZoomSettleTimer();
        Grab();
        EXPECT_TRUE(Form->ViewSettled()) << name;
    }
}

// Whatever zoom the viewport was left with, the panel reads a non-negative whole number: one
// beyond the 64-bit range in full, one without a finite scale as 0.
TEST_F(MainViewTest, TheScalePanelReadsAWholeNumberWhateverTheZoom) {
    Form->FViewport->Dpi = 96;
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    // At 96 dpi a metre has 96 / 0.0254, about 3779.53, pixels, and the denominator is that number
    // divided by the zoom. So 3.77953 gives 1000, and 1e-300 gives 3.78e303, a number of 304
    // digits. Zero and NaN have no finite quotient, and -2 has a negative one; these read 0.
    const struct {
        double zoom;
        const char* starts;
        size_t digits;
    } cases[] = {{3.7795275590551185, "1000", 4},
                 {TViewport::MinZoom, "37795276", 8},
                 {1e-300, "37795275590551", 304},
                 {0, "0", 1},
                 {nan, "0", 1},
                 {inf, "0", 1},
                 {-2, "0", 1}};
    for (const auto& c : cases) {
        Form->FViewport->Zoom = c.zoom;
        Form->ShowScalePanel();
        const std::string panel = Form->StatusPanelText(1);
        EXPECT_TRUE(ShowsWholeScale(panel)) << c.zoom << ": " << panel;
        const std::string denominator = panel.substr(panel.find(':') + 1);
        // Only the leading digits are compared, together with the length. That is enough to catch
        // a cut or an exponent form without depending on the 300 or so trailing digits of a huge
        // double.
        EXPECT_EQ(denominator.rfind(c.starts, 0), 0u) << c.zoom << ": " << panel;
        EXPECT_EQ(denominator.size(), c.digits) << c.zoom << ": " << panel;
    }
}

TEST_F(MainViewTest, LocateObjectCentresAndSwitchesToLargeScale) {
    TMapDoc* m = OpenLineMap("A", 100, 100, 110, 105);
    // From 1:2000 the view goes to 1:500, while 1:1000 is already large enough and stays. The
    // centre in both cases is the middle of the line's box, (105, 102.5).
    for (const auto& [scale, expected] : std::vector<std::pair<double, double>>{{2000, 500}, {1000, 1000}}) {
        Form->FViewport->SetScale(scale);
        Form->FViewport->Center = TPt{0, 0};
        Form->LocateObject(m, Line);
        EXPECT_NEAR(Form->FViewport->Center.X, 105, 1e-9);
        EXPECT_NEAR(Form->FViewport->Center.Y, 102.5, 1e-9);
        EXPECT_NEAR(Form->FViewport->ScaleFromZoom(), expected, 1e-6) << scale;
        EXPECT_TRUE(Line->Selected);
        EXPECT_EQ(m->SelectedCount(), 1);
    }
    // Either argument may be null, for instance when the object has gone. The calls check nothing
    // but that they return.
    Form->LocateObject(nullptr, Line);
    Form->LocateObject(m, nullptr);
}

// The tools work with plain integers, so the Qt values are translated at the window's edge. Shift,
// Ctrl and the left button give 1 + 4 + 8 = 13; a button without a number gives -1 and an unknown
// key 0. Key codes are the Windows virtual-key ones, where the keypad and main-row plus differ,
// 107 and 187.
TEST_F(MainViewTest, QtInputReachesTheToolsInTheOldNumbers) {
    EXPECT_EQ(MouseButtonCode(Qt::LeftButton), 0);
    EXPECT_EQ(MouseButtonCode(Qt::RightButton), 1);
    EXPECT_EQ(MouseButtonCode(Qt::MiddleButton), 2);
    EXPECT_EQ(MouseButtonCode(Qt::BackButton), -1);
    EXPECT_EQ(ShiftStateCode(Qt::ShiftModifier | Qt::ControlModifier, Qt::LeftButton), 1 | 4 | 8);
    EXPECT_EQ(ShiftStateCode(Qt::AltModifier, Qt::RightButton | Qt::MiddleButton), 2 | 16 | 32);
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        int32_t code;
    } keys[] = {{Qt::Key_Escape, {}, 27}, {Qt::Key_Home, {}, 36},
                {Qt::Key_Delete, {}, 46}, {Qt::Key_Plus, Qt::KeypadModifier, 107},
                {Qt::Key_Plus, {}, 187},  {Qt::Key_Minus, Qt::KeypadModifier, 109},
                {Qt::Key_Minus, {}, 189}, {Qt::Key_A, {}, 65},
                {Qt::Key_F3, {}, 114},    {Qt::Key_5, Qt::KeypadModifier, 101},
                {Qt::Key_Return, {}, 13}, {Qt::Key_unknown, {}, 0}};
    for (const auto& k : keys) EXPECT_EQ(VirtualKeyCode(k.key, k.mods), k.code) << k.key;

    OpenLineMap("A", 100, 100, 200, 150);
    Form->ZoomAll();
    QMouseEvent move(QEvent::MouseMove, QPointF(120, 90), QPointF(120, 90), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(Form->FMapControl, &move);
    const TPt p = Form->FViewport->ScreenToMap(120, 90);
    // The labels are crossed on purpose in this expectation: the map's X is shown after "Y=" and
    // its Y after "X=". The local pair further down follows the same order.
    EXPECT_EQ(Form->StatusPanelText(0), "Y=" + FormatDecimal(p.X) + "  X=" + FormatDecimal(p.Y));
    // An unnamed user system is shown as AKTIV and a named one by its name. The expected local
    // pair comes from the same pixel through WorldToLocal, so only the text and its order are
    // under test here.
    for (const std::string name : {"", "Telek"}) {
        const TPt l = Form->FActiveMap->Ucs->Activate(TPt{100, 100}, 30, name).WorldToLocal(p);
        Form->MapMouseMove(nullptr, 0, 120, 90);
        EXPECT_EQ(Form->StatusPanelText(0), "Y=" + FormatDecimal(p.X) + "  X=" + FormatDecimal(p.Y) + "   " +
                                                (name.empty() ? "AKTIV" : name) +
                                                ": y=" + FormatDecimal(l.X) + "  x=" + FormatDecimal(l.Y));
    }
    Form->FActiveMap->Ucs->SetWorld();

    const double zoom = Form->FViewport->Zoom;
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier);
    QCoreApplication::sendEvent(Form->FMapControl, &plus);
    EXPECT_DOUBLE_EQ(Form->FViewport->Zoom, zoom * 1.5);
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QCoreApplication::sendEvent(Form->FMapControl, &home);
    EXPECT_DOUBLE_EQ(Form->FViewport->Zoom, zoom);
    // An angle delta of 120 is one notch of a usual wheel. The event must end up accepted,
    // otherwise Qt would pass it on to the parent widget as well.
    QWheelEvent wheel(QPointF(60, 40), QPointF(60, 40), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Form->FMapControl, &wheel);
    EXPECT_DOUBLE_EQ(Form->FViewport->Zoom, zoom * 1.25);
    EXPECT_TRUE(wheel.isAccepted());
}

// One press of Esc does one thing. With a drawing under way it drops the points and goes back to
// tool 0 but keeps the selection; only the next press clears that. The key is passed by reference
// and set to 0 when used, so a code that comes back unchanged is free for others.
TEST_F(MainViewTest, EscAbandonsTheDrawingThenClearsTheSelection) {
    OpenLineMap("A", 100, 100, 200, 150);
    Form->ZoomAll();
    Line->SetSelected(true);
    Form->SelectTool(4); // polyline
    Form->MapMouseDown(nullptr, 0, 0, 50, 50);
    Form->MapMouseUp(nullptr, 0, 0, 50, 50);
    Form->MapMouseMove(nullptr, 0, 90, 70);
    int32_t key = 27;
    Form->MapKeyDown(nullptr, key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(Form->FTools->Tool, 0);
    EXPECT_EQ(Form->FTools->PendingPointCount(), 0);
    EXPECT_TRUE(Line->Selected);
    EXPECT_EQ(Form->StatusPanelText(3), "Megszakítva.");
    // Emptied so that the same message seen after the second press must come from that press.
    Form->SetStatusPanel(3, "");
    key = 27;
    Form->MapKeyDown(nullptr, key, 0);
    EXPECT_FALSE(Line->Selected);
    EXPECT_EQ(Form->StatusPanelText(3), "Megszakítva.");
    key = 65; // a key nobody uses passes on
    Form->MapKeyDown(nullptr, key, 0);
    EXPECT_EQ(key, 65);
}

TEST_F(MainViewTest, TheContextMenuOpensOnlyInTheSelectionToolOnThePickedObject) {
    OpenLineMap("A", 100, 100, 200, 150);
    Form->ZoomAll();
    const TScreenPt mid = Form->FViewport->MapToScreen(TPt{150, 125});
    // Rounded to a whole pixel, as mouse positions are integers. The pick must therefore accept a
    // point slightly beside the line.
    const int32_t x = static_cast<int32_t>(std::lround(mid.X)), y = static_cast<int32_t>(std::lround(mid.Y));
    EXPECT_TRUE(Form->PrepareMapPopup(x, y));
    EXPECT_TRUE(Line->Selected);
    Form->FActiveMap->ClearSelection();
    Form->SelectTool(4);
    EXPECT_FALSE(Form->PrepareMapPopup(x, y));
    EXPECT_FALSE(Line->Selected);
    Form->SelectTool(0);
    Form->FTools->DirMeasuring = true; // a right click while measuring a direction opens no menu
    Form->MapMouseDown(nullptr, 1, 0, x, y);
    EXPECT_TRUE(Form->FRightClickUsed);
    // The measurement ends between press and release on purpose. The release still opens no menu,
    // because the press recorded in FRightClickUsed that the click was taken; the release then
    // clears the flag for the next click.
    Form->FTools->DirMeasuring = false;
    Form->MapMouseUp(nullptr, 1, 0, x, y);
    EXPECT_FALSE(Form->FRightClickUsed);
    EXPECT_FALSE(Form->pmMap->isVisible());
}

TEST_F(MainViewTest, LocateAtPointCentresThere) {
    TMapDoc* m = OpenLineMap("A", 100, 100, 200, 150);
    Form->FViewport->SetScale(2000);
    // The point given is the new centre, not the middle of the line at (150, 125). Scale and
    // selection follow LocateObject, so 1:2000 becomes 1:500. The later call without a map must
    // leave the centre where it is.
    Form->LocateAtPoint(m, Line, TPt{160, 130});
    EXPECT_EQ(Form->FViewport->Center.X, 160);
    EXPECT_EQ(Form->FViewport->Center.Y, 130);
    EXPECT_NEAR(Form->FViewport->ScaleFromZoom(), 500, 1e-6);
    EXPECT_TRUE(Line->Selected);
    Form->LocateAtPoint(nullptr, Line, TPt{0, 0});
    EXPECT_EQ(Form->FViewport->Center.X, 160);
}

// SnapMask holds 1 for acSnapEnd and 2 for acSnapMid. The main switch suspends without forgetting:
// the mask goes 0, 1, 0, 1, 0 over its presses, then acSnapMid resumes the remembered 1 and adds 2
// to make 3, and acSnapEnd takes the 1 away and leaves 2.
TEST_F(MainViewTest, SnapSwitchesSuspendAndResume) {
    AppSettings.Snap = TSettingsSnap{};
    AppSettings.Snap.point = false;
    Form->UpdateSnapButtons();
    EXPECT_EQ(Form->FTools->SnapMask, 0);
    QAction* toggle = Form->Action("acSnapToggle");
    toggle->trigger(); // none on: point snapping comes on
    EXPECT_EQ(Form->FTools->SnapMask, 1);
    EXPECT_TRUE(toggle->isChecked());
    toggle->trigger(); // suspended: every button unchecked
    EXPECT_EQ(Form->FTools->SnapMask, 0);
    for (const char* n : {"acSnapToggle", "acSnapEnd", "acSnapMid", "acSnapPerp", "acSnapInt"})
        EXPECT_FALSE(Form->Action(n)->isChecked()) << n;
    toggle->trigger();
    EXPECT_EQ(Form->FTools->SnapMask, 1);
    EXPECT_TRUE(Form->Action("acSnapEnd")->isChecked());
    toggle->trigger();
    Form->Action("acSnapMid")->trigger(); // resumes with the midpoint added
    EXPECT_EQ(Form->FTools->SnapMask, 1 | 2);
    EXPECT_TRUE(Form->Action("acSnapMid")->isChecked());
    Form->Action("acSnapEnd")->trigger(); // switched on: inverted
    EXPECT_EQ(Form->FTools->SnapMask, 2);
    EXPECT_FALSE(Form->Action("acSnapEnd")->isChecked());

    Form->Action("acOrthoMode")->trigger();
    EXPECT_TRUE(Form->FTools->OrthoOn);
    EXPECT_EQ(Form->StatusPanelText(4), "ORTHO");
    EXPECT_EQ(Form->StatusPanelText(3), "ORTHO bekapcsolva: az aktív FKR tengelyeinek irányában (F8: ki).");
    Form->Action("acOrthoMode")->trigger();
    EXPECT_FALSE(Form->FTools->OrthoOn);
    EXPECT_EQ(Form->StatusPanelText(4), "");
    EXPECT_EQ(Form->StatusPanelText(3), "ORTHO kikapcsolva.");
    AppSettings.Snap = TSettingsSnap{};
}

TEST_F(MainViewTest, ViewRotationIsReducedToPlusMinus180) {
    // The result lies above -180 and up to 180 inclusive: 270 becomes -90 and 360 becomes 0, while
    // 180 stays 180 and doesn't turn into -180.
    const struct { double in, out; } cases[] = {{270, -90}, {90, 90}, {360, 0}, {-45, -45}, {180, 180}};
    for (const auto& c : cases) {
        Form->SetViewRotation(c.in, "üzenet");
        EXPECT_NEAR(Form->FViewport->Rotation, c.out, 1e-9) << c.in;
    }
    EXPECT_EQ(Form->StatusPanelText(3), "üzenet");
    Form->Action("acViewRotNorth")->trigger();
    EXPECT_EQ(Form->FViewport->Rotation, 0);
    EXPECT_EQ(Form->StatusPanelText(3), "A nézet: észak felfelé.");
}

TEST_F(MainViewTest, DisplayTogglesFlipTheirFlagAndRenderAnew) {
    const struct {
        const char* action;
        bool TMainForm::*flag;
    } flags[] = {
        {"acPointNumbers", &TMainForm::FShowPointLabels}, {"acLineWidth", &TMainForm::FLineWidthByScale},
        {"acShowHatches", &TMainForm::FShowHatches},      {"acShowFills", &TMainForm::FShowFills},
        {"acShowSymbols", &TMainForm::FShowSymbols},      {"acShowLabels", &TMainForm::FShowLabels},
        {"acPrintColors", &TMainForm::FPrintColors},      {"acShowRasters", &TMainForm::FShowRasters}};
    for (const auto& f : flags) {
        // A unique_ptr has no ->* operator, so the form is dereferenced first and the member
        // pointer applied to the object.
        const bool before = (*Form).*f.flag;
        // Cleared by hand in every round, so a flag left by the previous action can't pass for
        // this one's.
        Form->FMapImageDirty = false;
        Form->Action(f.action)->trigger();
        EXPECT_EQ((*Form).*f.flag, !before) << f.action;
        EXPECT_EQ(Form->Action(f.action)->isChecked(), !before) << f.action;
        EXPECT_TRUE(Form->FMapImageDirty) << f.action;
    }
    EXPECT_TRUE(Form->FTools->SkipRasters);
    Form->Action("acShowRasters")->trigger();
    EXPECT_FALSE(Form->FTools->SkipRasters);

    // Hidden fills reach the painter the view makes.
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter canvas(&image);
    // The loop has left every switch flipped, so fills are hidden and the print colours are on.
    // That is why the painter's colour mode is expected to be the one from the print settings.
    EXPECT_TRUE(Form->CreateMapPainter(canvas)->Options().HideFills);
    EXPECT_EQ(Form->CreateMapPainter(canvas)->Options().ColorMode, AppSettings.Print.colorMode);
    Form->MiToggleFills(nullptr);
    EXPECT_FALSE(Form->CreateMapPainter(canvas)->Options().HideFills);
}

// On the user's background every colour keeps its contrast; the print-colour display draws on
// white in the template's own colours.
TEST_F(MainViewTest, ScreenColoursKeepTheirContrastOnTheBackgroundPrintColoursDoNot) {
    AppSettings.Labels.antialias = false; // the line in its exact colour
    AppSettings.Print.colorMode = 0;      // the print-colour display in screen colours
    TMapDoc* m = OpenLineMap("A", 100, 100, 200, 150);
    TLayerDef* layer = m->Template->LayerByNo(7);
    Form->ZoomAll();
    // A TColor keeps red in its lowest byte, so 0x00FFFF is yellow. On the screen, black on black
    // turns white and yellow on white is changed for contrast. In the print-colour rows the
    // background setting doesn't count: black stays black although the setting is black too.
    const struct {
        TColor background;
        bool printColours;
        TColor line;
        TColor drawn;
    } cases[] = {
        {0x000000, false, 0x000000, 0xFFFFFF},
        {0xFFFFFF, false, 0x00FFFF, EnsureContrast(0x00FFFF, 0xFFFFFF)},
        {0x000000, true, 0x000000, 0x000000},
        {0xFFFFFF, true, 0x00FFFF, 0x00FFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "background " << c.background << ", print colours "
                                        << c.printColours << ", line " << c.line);
        AppSettings.Colors.background = c.background;
        Form->FPrintColors = c.printColours;
        layer->color = int32_t(c.line);
        Form->InvalidateMap();
        const QImage shown = Grab();
        // The 5 x 5 pixels around the middle of the line.
        const TScreenPt mid = Form->FViewport->MapToScreen({150, 125});
        // The line's middle may fall a pixel away from the truncated position, so the colour is
        // looked for in a small square and not at one point. The mask drops the alpha byte,
        // leaving only the colour to compare.
        std::set<QRgb> seen;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                seen.insert(shown.pixel(int(mid.X) + dx, int(mid.Y) + dy) & RGB_MASK);
        const QRgb drawn = qRgb(int(c.drawn & 0xFF), int((c.drawn >> 8) & 0xFF), int((c.drawn >> 16) & 0xFF));
        EXPECT_TRUE(seen.count(drawn & RGB_MASK)) << std::hex << drawn;
    }
}

// The print-colour display leaves out a layer that does not print, and gives it back when left.
TEST_F(MainViewTest, ALayerNotPrintedIsLeftOutOfThePrintColourDisplay) {
    TMapDoc* m = OpenLineMap("A", 100, 100, 200, 150);
    AddLine(*m, 8, 100, 150, 200, 100);
    TLayerDef* unprinted = m->Template->LayerByNo(7);
    unprinted->print = false;
    Form->ZoomAll();
    const QImage screen = Grab();
    // The reference picture is made by another route, hiding the layer, and the check that it
    // differs from the full one shows the layer had ink to lose. The flag is set back before the
    // print-colour display is switched on, so that print alone can leave the layer out.
    unprinted->visible = false;
    Form->InvalidateMap();
    const QImage printedOnly = Grab();
    unprinted->visible = true;
    ASSERT_NE(printedOnly, screen);

    Form->Action("acPrintColors")->trigger();
    EXPECT_EQ(Grab(), printedOnly);
    Form->Action("acPrintColors")->trigger();
    EXPECT_EQ(Grab(), screen);
}

TEST_F(MainViewTest, LabelSettingsToggleAndSyncTheirActions) {
    const TSettingsLabels saved = AppSettings.Labels;
    // The three label-in-view actions exclude one another: checking one unchecks the rest, and the
    // setting takes its number, 2 for never and 1 for always. The painter must read these values
    // when it is made, as the end of the test checks.
    Form->Action("acLabelInViewNever")->trigger();
    EXPECT_EQ(AppSettings.Labels.inView, 2);
    EXPECT_TRUE(Form->Action("acLabelInViewNever")->isChecked());
    EXPECT_FALSE(Form->Action("acLabelInViewLayer")->isChecked());
    Form->Action("acLabelInViewAlways")->trigger();
    EXPECT_EQ(AppSettings.Labels.inView, 1);
    EXPECT_FALSE(Form->Action("acLabelInViewNever")->isChecked());
    const bool hide = AppSettings.Labels.hideColliding;
    Form->Action("acHideCollidingLabels")->trigger();
    EXPECT_EQ(AppSettings.Labels.hideColliding, !hide);
    EXPECT_EQ(Form->Action("acHideCollidingLabels")->isChecked(), !hide);
    const bool aa = AppSettings.Labels.antialias;
    Form->Action("acAntialias")->trigger();
    EXPECT_EQ(AppSettings.Labels.antialias, !aa);
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter canvas(&image);
    EXPECT_EQ(Form->CreateMapPainter(canvas)->Options().Antialias, !aa);
    EXPECT_EQ(Form->CreateMapPainter(canvas)->Options().LabelInViewMode, 1);
    AppSettings.Labels = saved;
}

TEST_F(MainViewTest, TheMapMenuRepeatsTheLastTool) {
    OpenLineMap("A", 100, 100, 200, 150);
    // Called directly to prepare the menu without opening it, as an open menu would wait for the
    // user. Before any tool has been used there is nothing to repeat, so the item and its
    // separator are hidden but keep their place at the top.
    Form->pmMapPopup();
    EXPECT_FALSE(Form->mpRepeat->isVisible());
    EXPECT_FALSE(Form->mpSepRepeat->isVisible());
    EXPECT_EQ(Form->pmMap->actions().first(), Form->mpRepeat);
    Form->SelectTool(4);
    Form->SelectTool(0);
    Form->UpdateAllActions();
    Form->pmMapPopup();
    EXPECT_TRUE(Form->mpRepeat->isVisible());
    EXPECT_EQ(Form->mpRepeat->text().toStdString(), "Ismétlés: " + EditToolName(4));
    Form->mpRepeat->trigger();
    EXPECT_EQ(Form->FTools->Tool, 4);
}

TEST_F(MainViewTest, EscInAnEditBoxOfTheWindowDoesNotCancel) {
    OpenLineMap("A", 100, 100, 200, 150);
    Form->SelectTool(4);
    auto* edit = new QLineEdit(Form->pnlRight);
    Form->show();
    // Key focus goes only to a visible, active window, hence the show and activate calls before
    // setFocus. The assertion that follows stops the test where the platform doesn't grant the
    // focus, as the Esc checks would mean nothing then.
    Form->activateWindow();
    edit->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    EXPECT_TRUE(Form->FocusUsesEscape());
    int32_t key = 27;
    Form->FormKeyDown(nullptr, key, 0);
    EXPECT_EQ(key, 27);
    EXPECT_EQ(Form->FTools->Tool, 4);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &esc);
    EXPECT_EQ(Form->FTools->Tool, 4);

    Form->FTools->DirMeasuring = true; // a running direction measurement takes Esc everywhere
    EXPECT_FALSE(Form->FocusUsesEscape());
    Form->FTools->DirMeasuring = false;
    delete edit;
    // A push button has no use of its own for Esc, so here the key gets through to the window and
    // ends the tool, unlike in the edit box. The panel owns the button, so it isn't deleted by
    // hand.
    auto* button = new QPushButton(Form->pnlRight);
    button->setFocus();
    QCoreApplication::processEvents();
    QKeyEvent esc2(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &esc2);
    EXPECT_EQ(Form->FTools->Tool, 0);
    EXPECT_EQ(Form->StatusPanelText(3), "Megszakítva.");
    Form->hide();
}

TEST_F(MainViewTest, ViewAlongTheUserSystemAndBackToTheMapsOwn) {
    TMapDoc* m = OpenLineMap("A", 100, 100, 200, 150);
    // Building the map may have marked it as changed. Clearing the mark lets the next check show
    // that returning to a system already in force isn't an edit.
    m->SetModified(false);
    Form->ActUcsWorldExecute(nullptr); // already in its own system: not modified, still reported
    EXPECT_FALSE(m->Modified);
    EXPECT_EQ(Form->StatusPanelText(3), "Aktív FKR: VILAG.");
    Form->ActViewRotUcsExecute(nullptr);
    EXPECT_EQ(Form->FViewport->Rotation, 0);
    const TUcs& ucs = m->Ucs->Activate(TPt{100, 100}, 30, "Telek");
    Form->ActViewRotUcsExecute(nullptr);
    EXPECT_NEAR(Form->FViewport->Rotation, -30, 1e-9);
    // +X points up on the screen and +Y to the right.
    const auto screenDir = [this, &ucs](TPt d) {
        const TScreenPt a = Form->FViewport->MapToScreen(ucs.Origin);
        const TScreenPt b = Form->FViewport->MapToScreen({ucs.Origin.X + d.X, ucs.Origin.Y + d.Y});
        return TPt{(b.X - a.X) / Form->FViewport->Zoom, (b.Y - a.Y) / Form->FViewport->Zoom};
    };
    EXPECT_NEAR(screenDir(ucs.PlusXDir()).X, 0, 1e-9);
    EXPECT_NEAR(screenDir(ucs.PlusXDir()).Y, -1, 1e-9);
    EXPECT_NEAR(screenDir(ucs.PlusYDir()).X, 1, 1e-9);
    EXPECT_NEAR(screenDir(ucs.PlusYDir()).Y, 0, 1e-9);
    EXPECT_EQ(Form->StatusPanelText(3), "A nézet az aktív FKR (Telek) szerint: a +X fölfelé, a +Y jobbra.");
    Form->ActUcsWorldExecute(nullptr);
    EXPECT_TRUE(m->Modified);
    EXPECT_TRUE(m->Ucs->IsWorld);
}

TEST_F(MainViewTest, APanPreviewMovesTheLastImageUnscaled) {
    OpenLineMap("A", 100, 100, 200, 150);
    Form->ZoomAll();
    Grab();
    const QImage before = Form->FViewBuffer;
    const int renders = Form->FFullRenders;
    Form->FWheelZooming = true; // stands for a zoom or pan in progress
    Form->FViewport->Pan(10, 5);
    const QImage moved = Grab();
    // No render took place, so the picture is the old image moved by 10 and 5 pixels. The compared
    // block is 230 wide because 10 columns left the screen, and its 100 rows end above the axis
    // icon in the bottom left corner, which doesn't move along.
    EXPECT_EQ(Form->FFullRenders, renders);
    // The axis icon stays in its corner, over the moved image.
    EXPECT_EQ(moved.copy(10, 5, 230, 100), before.copy(0, 0, 230, 100));
    EXPECT_EQ(NonWhite(moved.copy(0, 0, 240, 5)), 0);  // the band above
    EXPECT_EQ(NonWhite(moved.copy(0, 0, 10, 180)), 0); // the strip on the left
    Form->FWheelZooming = false;
}

TEST_F(MainViewTest, TheOrthoShapeDistanceTakesTheFocusAfterTwoPoints) {
    OpenLineMap("A", 100, 100, 200, 150);
    Form->ZoomAll();
    Form->show();
    Form->activateWindow();
    Form->SelectTool(59);
    Form->FOrthoShapeForm = new TOrthoShapeForm(Form.get());
    Form->FOrthoShapeForm->show();
    Form->FOrthoShapeForm->edDist->setText("12");
    // Stands for two points already picked. The focus change arrives through the event queue, so
    // processEvents must run before the selection is read, and the fully selected text means that
    // typing replaces the old distance.
    Form->FTools->Vertices.resize(2);
    Form->MapMouseDown(nullptr, 2, 0, 5, 5); // a middle click leaves the points as they are
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->FOrthoShapeForm->edDist->selectedText(), "12");
    Form->hide();
}

TEST_F(MainViewTest, KeysTheToolsLeaveFollowTheKeyTable) {
    TMapDoc* m = OpenLineMap("A", 100, 100, 200, 150);
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        double factor;
    } zooms[] = {{Qt::Key_Plus, Qt::KeypadModifier, 1.5},
                 {Qt::Key_Plus, {}, 1.5},
                 {Qt::Key_Minus, Qt::KeypadModifier, 0.6666666865348816},
                 {Qt::Key_Minus, {}, 0.6666666865348816},
                 {Qt::Key_Home, {}, 1}};
    for (const auto& z : zooms) {
        Form->ZoomAll();
        const double fit = Form->FViewport->Zoom;
        // Moved away from the fit first; otherwise Home would pass the check without doing
        // anything.
        if (z.key == Qt::Key_Home) Form->FViewport->Zoom = fit * 3;
        QKeyEvent press(QEvent::KeyPress, z.key, z.mods);
        QCoreApplication::sendEvent(Form->FMapControl, &press);
        EXPECT_DOUBLE_EQ(Form->FViewport->Zoom, fit * z.factor) << z.key;
    }
    // Delete and F3 are actions' keys, not the map's: the key routing hands Delete to its action.
    Line->SetSelected(true);
    const size_t objects = m->Objects.size();
    // Both codes must come back unchanged, which tells the caller that the map didn't use the key.
    // If the map deleted objects here too, one press of Delete could act twice.
    for (int32_t actionKey : {46, 114}) {
        int32_t key = actionKey;
        Form->MapKeyDown(nullptr, key, 0);
        EXPECT_EQ(key, actionKey);
    }
    EXPECT_EQ(m->Objects.size(), objects);
}

TEST_F(MainViewTest, TheMapMenuHoldsItsItemsInOrderOnTheirActions) {
    std::string order;
    for (QAction* item : Form->pmMap->actions())
        order += (item->isSeparator() && item != Form->mpSepRepeat ? std::string("-")
                                                                   : item->objectName().toStdString()) +
                 " ";
    EXPECT_EQ(
        order,
        "mpRepeat mpSepRepeat mpZoomSel mpZoomAll - mpSelectAll mpSelectLayer mpSelectNone mpSelectExpr - "
        "mpSelLayerCurrent mpSelLayerOff mpSelLayerIso mpLayerPrev - mpCut mpCopy mpPaste mpDelete - "
        "mpMove mpToolCopy mpRotate mpToLayer mpBatchEdit - mpFormatText mpAutoFields - mpMeasure ");
    const struct {
        const char *item, *action, *caption;
    } bound[] = {{"mpSelectLayer", "acSelectLayer", "Aktív réteg minden eleme"},
                 {"mpDelete", "acDelete", "Kijelöltek törlése"},
                 {"mpBatchEdit", "acToolBatchEdit", "Csoportos módosítás..."},
                 {"mpToolCopy", "acToolCopy", "Másolás"},
                 {"mpMeasure", "acToolMeasure", "Távolság + Terület"}};
    for (const auto& b : bound) {
        auto* item = Form->pmMap->findChild<QAction*>(b.item);
        ASSERT_NE(item, nullptr) << b.item;
        // A menu item isn't the action itself but points to it through a dynamic property. Its
        // caption may carry a shortcut after a tab, so only the part before the tab is compared.
        EXPECT_EQ(item->property("targetAction").value<QAction*>(), Form->Action(b.action)) << b.item;
        EXPECT_EQ(item->text().section('\t', 0, 0).toStdString(), b.caption);
    }
    OpenLineMap("A", 100, 100, 200, 150);
    Form->UpdateAllActions();
    Form->pmMap->findChild<QAction*>("mpMeasure")->trigger();
    EXPECT_EQ(Form->FTools->Tool, 33);
}

TEST_F(MainViewTest, EscEndsAToolbarDragBeforeAnythingElse) {
    OpenLineMap("A", 100, 100, 200, 150);
    Form->SelectTool(4);
    // A toolbar number here means a drag is running, and -1 means none. The first Esc is used up
    // by the drag and only the second reaches the tool.
    Form->FDragToolbar = 2;
    int32_t key = 27;
    Form->FormKeyDown(nullptr, key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(Form->FDragToolbar, -1);
    EXPECT_EQ(Form->FTools->Tool, 4); // the drawing goes on
    key = 27;
    Form->FormKeyDown(nullptr, key, 0);
    EXPECT_EQ(Form->FTools->Tool, 0);
}

TEST_F(MainViewTest, AGrabInAHiddenWindowRendersOnlyForANewSize) {
    OpenLineMap("A", 100, 100, 200, 150);
    Form->ZoomAll();
    // Inside the window, which was never shown: Qt sends the control a resize with every grab.
    Form->FMapControl->setParent(Form->pnlMap);
    Form->FMapControl->resize(240, 180);
    // The first grab may render, because the control has just changed parent. The count is read
    // after it, so the two that follow must reuse the image although each brings a resize event;
    // only a real change of size costs a render.
    Grab();
    const int renders = Form->FFullRenders;
    Grab();
    Grab();
    EXPECT_EQ(Form->FFullRenders, renders);
    Form->FMapControl->resize(200, 150);
    EXPECT_EQ(Grab().size(), QSize(200, 150));
    EXPECT_EQ(Form->FFullRenders, renders + 1);
}

// ---- display options and print frames on the map
namespace {
constexpr QRgb PreviewRgb(TColor c) {
    // Unpacks a TColor, which has red in the lowest byte, into Qt's order with red highest. Used
    // directly as a QRgb the colour would have red and blue exchanged.
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

TPrintArea* AddArea(TMapDoc* m, const std::string& name, TPt centre, double scale, double rotation) {
    auto a = std::make_unique<TPrintArea>();
    a->Name = name;
    a->Center = centre;
    a->Scale = scale;
    a->Rotation = rotation;
    m->PrintAreas.push_back(std::move(a));
    // PrintAreas holds pointers to separately allocated areas, so this result stays valid when
    // another area is added and the list grows. Tests keep two of them at once.
    return m->PrintAreas.back().get();
}
} // namespace

TEST_F(MainViewTest, ThePrintWindowMakesTheBackgroundWhiteWhileShown) {
    const TColor saved = AppSettings.Colors.background;
    AppSettings.Colors.background = 0x404040;
    auto window = std::make_unique<QWidget>();
    // A plain widget stands for the print window: only its being shown matters here. That alone
    // isn't enough, as the check before OpenLineMap shows; there must be an active map as well.
    Form->FPrintForm = window.get();
    window->show();
    EXPECT_FALSE(Form->IsPrintWindowShown()); // no active map
    OpenLineMap("A", 100, 100, 200, 150);
    EXPECT_TRUE(Form->IsPrintWindowShown());
    EXPECT_TRUE(Form->IsPrintColourDisplay());
    EXPECT_EQ(Form->MapBackgroundColor(), 0xFFFFFFu);
    Form->InvalidateMap();
    // Pixel (5, 5) lies in the empty margin the view leaves around the line, so it shows the
    // background.
    EXPECT_EQ(Grab().pixel(5, 5), qRgb(255, 255, 255));
    window->hide();
    EXPECT_EQ(Form->MapBackgroundColor(), 0x404040u);
    Form->InvalidateMap();
    EXPECT_EQ(Grab().pixel(5, 5), qRgb(0x40, 0x40, 0x40));
    AppSettings.Colors.background = saved;
}

TEST_F(MainViewTest, MapsPaintFromTheLastListedUpWithTheActiveOnTop) {
    TMapDoc* a = OpenLineMap("A", 100, 100, 200, 150);
    TMapDoc* b = OpenLineMap("B", 100, 100, 200, 150);
    TMapDoc* c = OpenLineMap("C", 100, 100, 200, 150);
    Form->SetActiveMap(a);
    // Later maps paint over earlier ones, so the list runs from the last opened to the first, with
    // the active map moved to the end. With a active among a, b and c the order is c, b, a.
    EXPECT_EQ(Form->VisibleMapsInPaintOrder(), (std::vector<TMapDoc*>{c, b, a}));
    b->Visible = false;
    a->Visible = false; // the active map is drawn whatever its flag
    EXPECT_EQ(Form->VisibleMapsInPaintOrder(), (std::vector<TMapDoc*>{c, a}));
}

TEST_F(MainViewTest, DisplayOptionsFollowTheToggles) {
    TOutputOptions o = DefaultOutputOptions();
    o.Dpi = 123; // the caller's
    // Fills in what the view knows and leaves the rest to the caller: Dpi keeps its 123, while the
    // font resolution is taken from the viewport. Both directions of the fill switch are tried, so
    // an option set by an earlier call must also be cleared again.
    Form->GetDisplayOptions(o);
    EXPECT_FALSE(o.HideFills);
    Form->Action("acShowFills")->trigger();
    Form->GetDisplayOptions(o);
    EXPECT_TRUE(o.HideFills);
    EXPECT_FALSE(Form->Action("acShowFills")->isChecked());
    Form->Action("acShowFills")->trigger();
    Form->GetDisplayOptions(o);
    EXPECT_FALSE(o.HideFills);
    EXPECT_TRUE(Form->Action("acShowFills")->isChecked());
    EXPECT_TRUE(Form->FShowFills);
    EXPECT_EQ(o.Dpi, 123);
    EXPECT_EQ(o.FontDpi, Form->FViewport->Dpi);
    EXPECT_EQ(o.ChangeSet, nullptr);
    EXPECT_EQ(o.WebMap, nullptr);
}

TEST_F(MainViewTest, AStoredAreaIsShownByNameInAnyLetterCase) {
    TMapDoc* m = OpenLineMap("A", 100, 100, 200, 150);
    Form->ZoomAll();
    TPrintArea* first = AddArea(m, "Ház", TPt{150, 125}, 100, 0);
    TPrintArea* second = AddArea(m, "Út", TPt{150, 125}, 1234.567, 30);
    EXPECT_EQ(Form->FrameCaption(*first), "1:100  18.0 x 26.0 cm");
    EXPECT_EQ(Form->FrameCaption(*second), "1:1234.57  18.0 x 26.0 cm");
    EXPECT_EQ(Form->ShownPrintArea(), nullptr);
    EXPECT_TRUE(Form->FrameCorners().empty());
    const QImage without = Grab();

    // The name matches in spite of its case, accented letter included, so a comparison that folds
    // ASCII letters only would not find the area.
    Form->SetShownPrintArea("HÁZ");
    EXPECT_EQ(Form->ShownPrintArea(), first);
    EXPECT_EQ(Form->FramePrintArea(), first);
    EXPECT_EQ(Form->FrameCorners(), first->GetCorners());
    const QImage with = Grab();
    const TPtArray corners = first->GetCorners();
    // Corners 2 and 3 are the ends of the top edge while the frame isn't rotated, so their mean X
    // and common Y give its middle. For a turned frame this shortcut would not hold.
    const TScreenPt top = Form->FViewport->MapToScreen(TPt{(corners[2].X + corners[3].X) / 2, corners[2].Y});
    const int x = static_cast<int>(std::lround(top.X)), y = static_cast<int>(std::lround(top.Y));
    EXPECT_EQ(with.pixel(x, y), PreviewRgb(AppSettings.Colors.preview)); // the solid top edge
    EXPECT_NE(without.pixel(x, y), with.pixel(x, y));
    int captionPixels = 0; // the name and caption just below the top edge
    // The search starts 3 pixels below the edge, so the edge line itself isn't counted as caption
    // text.
    for (int yy = y + 3; yy < y + 18; ++yy)
        for (int xx = x - 10; xx < x + 10; ++xx) captionPixels += with.pixel(xx, yy) != without.pixel(xx, yy);
    EXPECT_GT(captionPixels, 5);

    Form->FShownPrintArea = "nincs ilyen";
    EXPECT_EQ(Form->ShownPrintArea(), nullptr);
}

// A frame edge 2^32 pixels off the screen stays off it: the pixel is held, not wrapped to 100.
TEST_F(MainViewTest, AStoredAreaFarOffTheZoomedInViewIsNotDrawnOnIt) {
    TMapDoc* m = OpenLineMap("A", 650000, 240000, 650100, 240050);
    TPrintArea* area = AddArea(m, "Ház", TPt{0, 0}, 100, 0);
    // Measured while the area is still centred on (0, 0): the X of its left corner is then minus
    // half the width. The centre below is moved right by that half, which puts the left edge, and
    // not the middle, at pixel 4294967296 + 100.
    const double halfWidth = -area->GetCorners()[0].X;
    Form->FViewport->Center = TPt{650050, 240025};
    Form->FViewport->Zoom = TViewport::MaxZoom;
    const double leftEdge = 4294967296.0 + 100;
    area->Center = TPt{650050 + (leftEdge - 120) / TViewport::MaxZoom + halfWidth, 240025};
    const QImage without = Grab();
    Form->SetShownPrintArea("Ház");
    ASSERT_EQ(Form->ShownPrintArea(), area);
    EXPECT_NEAR(Form->FViewport->MapToScreen(area->GetCorners()[0]).X, leftEdge, 1e-3);
    EXPECT_EQ(Grab(), without);
}

TEST_F(MainViewTest, TheStoredAreasSubmenuListsAndPicksTheAreas) {
    auto* view = Form->MainMenu->findChild<QMenu*>("mnuView");
    ASSERT_NE(view, nullptr);
    ASSERT_NE(Form->mnuShowPrintAreas, nullptr);
    EXPECT_EQ(Form->mnuShowPrintAreas->parent(), view);
    EXPECT_EQ(Form->mnuShowPrintAreas->title(), "Tárolt nyomtatási terület");
    EXPECT_EQ(Form->mnuShowPrintAreaNone->text(), "Nincs");
    TMapDoc* m = OpenLineMap("A", 100, 100, 200, 150);
    AddArea(m, "Első", TPt{150, 125}, 100, 0);
    AddArea(m, "Második", TPt{150, 125}, 100, 0);
    for (int pass = 0; pass < 2; ++pass) { // opened twice: the old items do not pile up
        // Opening the submenu rebuilds it from the active map's areas, so the action pointers of
        // an earlier opening must not be kept. The fixed "Nincs" item stays first, and two areas
        // always make three items.
        Form->MnuShowPrintAreasClick(nullptr);
        const QList<QAction*> items = Form->mnuShowPrintAreas->actions();
        ASSERT_EQ(items.size(), 3);
        EXPECT_EQ(items[0], Form->mnuShowPrintAreaNone);
        EXPECT_TRUE(items[0]->isChecked());
        EXPECT_EQ(items[2]->text(), "Második");
    }
    Form->mnuShowPrintAreas->actions()[2]->trigger();
    EXPECT_EQ(Form->FShownPrintArea, "Második");
    Form->MnuShowPrintAreasClick(nullptr);
    EXPECT_TRUE(Form->mnuShowPrintAreas->actions()[2]->isChecked());
    EXPECT_FALSE(Form->mnuShowPrintAreaNone->isChecked());
    QAction outside;
    // Items carry their area as a number in the tag property. One that fits no area clears the
    // shown name, so a stale item can't leave a wrong frame on the map.
    outside.setProperty("tag", 7); // no such area: nothing is shown
    Form->MiShowPrintArea(&outside);
    EXPECT_EQ(Form->FShownPrintArea, "");
    Form->FShownPrintArea = "Első";
    Form->mnuShowPrintAreaNone->trigger();
    EXPECT_EQ(Form->FShownPrintArea, "");
}

TEST_F(MainViewTest, TheViewTurnsAlongThePrintFrame) {
    TMapDoc* m = OpenLineMap("A", 100, 100, 200, 150);
    Form->SetViewRotation(10, "");
    // Triggering a disabled QAction does nothing, so the enabled states are refreshed after the
    // map is opened; otherwise the status message below would never be written.
    Form->UpdateAllActions();
    Form->Action("acViewRotPrint")->trigger();
    EXPECT_EQ(Form->FViewport->Rotation, 10);
    EXPECT_EQ(Form->StatusPanelText(3),
              "Nincs nyomtatási terület: nyissa meg a Nyomtatás ablakot, vagy jelenítsen "
              "meg egy tárolt területet (Nézet → Tárolt nyomtatási terület).");
    AddArea(m, "Lap", TPt{150, 125}, 500, 270);
    Form->SetShownPrintArea("Lap");
    Form->Action("acViewRotPrint")->trigger();
    // The view takes the frame's 270 degrees reduced to -90, while the message keeps the angle as
    // the area stores it.
    EXPECT_NEAR(Form->FViewport->Rotation, -90, 1e-9);
    EXPECT_EQ(Form->StatusPanelText(3), "A nézet a nyomtatási terület szerint (270.0000°).");
}

TEST_F(MainViewTest, PickedFrameDirectionsFoldIntoUprightAngles) {
    const struct {
        double picked, rotation;
    } cases[] = {{200, 20}, {90, 90}, {270, 90}, {-100, 80}, {45, 45}, {0, 0}};
    for (const auto& c : cases) EXPECT_NEAR(FoldFrameRotation(c.picked), c.rotation, 1e-9) << c.picked;
    OpenLineMap("A", 100, 100, 200, 150);
    Form->SetStatusPanel(3, "");
    Form->SetFrameRotationFromPick(200); // no print window: no frame to turn
    Form->PickFrameDirection();
    EXPECT_EQ(Form->StatusPanelText(3), "");
}

TEST_F(MainViewTest, ThePainterAlignsLabelsWithTheFrameOrTheBatchPageAngle) {
    TMapDoc* m = OpenLineMap("A", 100, 100, 200, 150);
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter canvas(&image);
    TPaintOptions o = Form->CreateMapPainter(canvas)->Options();
    EXPECT_FALSE(o.FixedLabelAngleOn);
    EXPECT_TRUE(o.LabelClipPolygon.empty());
    // The page angle only fixes the direction of the labels. A shown frame also gives the polygon
    // they are clipped to, and its own 15 degrees then replace the 30.
    Form->FBatchPageAngle = 30;
    o = Form->CreateMapPainter(canvas)->Options();
    EXPECT_TRUE(o.FixedLabelAngleOn);
    EXPECT_EQ(o.FixedLabelAngle, 30);
    EXPECT_TRUE(o.LabelClipPolygon.empty());
    TPrintArea* area = AddArea(m, "Lap", TPt{150, 125}, 500, 15);
    Form->SetShownPrintArea("Lap");
    o = Form->CreateMapPainter(canvas)->Options();
    EXPECT_TRUE(o.FixedLabelAngleOn);
    EXPECT_EQ(o.FixedLabelAngle, 15); // the frame wins over the page angle
    EXPECT_EQ(o.LabelClipPolygon, area->GetCorners());
}

TEST_F(MainViewTest, AnUnknownDrawingTypeForAnImageOnlyReports) {
    TMapDoc* m = OpenLineMap("A", 100, 100, 200, 150);
    // Hidden by hand as a marker: if either call touched the layers, this one could come back. As
    // the unknown type saved no state, the restore has nothing to put back and must not switch
    // layers on.
    m->Template->Layers[0]->visible = false;
    Form->ApplyViewForImage("Változási vázrajz", true);
    EXPECT_EQ(Form->StatusPanelText(3),
              "A(z) „Változási vázrajz” rajztípus nem található: a kép a képernyő szerint készül.");
    EXPECT_FALSE(Form->FSavedViewState.Active);
    Form->ApplyViewForImage("", false); // nothing saved: the restore leaves the layers alone
    EXPECT_FALSE(m->Template->Layers[0]->visible);
}

TEST_F(MainViewTest, TheAxisIconTurnsWithTheUserSystem) {
    TMapDoc* m = OpenLineMap("A", 100, 100, 200, 150);
    Form->ZoomAll();
    const QRgb preview = PreviewRgb(AppSettings.Colors.preview);
    // Grabs the bottom left 80 x 80 pixels, where the icon sits. The origin is 20 pixels from both
    // edges, so it appears at (20, 60) in this cut-out.
    auto corner = [&] { return Grab().copy(0, 180 - 80, 80, 80); };
    const QImage north = corner();
    int marked = 0;
    for (int y = 0; y < north.height(); ++y)
        for (int x = 0; x < north.width(); ++x) marked += north.pixel(x, y) == preview;
    EXPECT_GT(marked, 60);                        // two axes of 30 pixels, two pixels wide
    EXPECT_EQ(north.pixel(20, 80 - 20), preview); // the origin
    m->Ucs->Activate(TPt{100, 100}, 90, "Telek");
    Form->FMapControl->update();
    EXPECT_NE(corner(), north);
    Form->ActUcsWorldExecute(nullptr);
    EXPECT_EQ(corner(), north);
}

TEST_F(MainViewTest, TheUserSystemsDialogMarksTheMapOnlyWhenConfirmed) {
    TMapDoc* m = OpenLineMap("A", 100, 100, 200, 150);
    m->SetModified(false);
    Form->UpdateAllActions();
    // The next modal dialog takes this as its result instead of waiting for a user. An answer must
    // be queued before each trigger, because each one opens the dialog once.
    QueueModalAnswer(mrCancel);
    Form->Action("acUcsManager")->trigger();
    EXPECT_FALSE(m->Modified);
    m->Ucs->Activate(TPt{0, 0}, 10, "");
    QueueModalAnswer(mrOK);
    Form->Action("acUcsManager")->trigger();
    EXPECT_TRUE(m->Modified);
    EXPECT_EQ(Form->StatusPanelText(3), "Aktív FKR: AKTIV.");
}

namespace {

TEST_F(MainViewTest, TheMoveToolMovesTheSelectionByTwoClicks) {
    TMapDoc* m = OpenLineMap("A", 100, 100, 200, 150);
    Form->ZoomAll();
    Line->SetSelected(true);
    Form->UpdateAllActions();
    Form->Action("acToolMove")->trigger();
    ASSERT_EQ(Form->FTools->Tool, 8);
    // With snapping on, a click near an end or midpoint could be pulled there, and the distance
    // between the two clicks would no longer be the 20 units asked for.
    Form->FTools->SnapOn = false;
    auto click = [&](TPt p) {
        // Clicks land on whole pixels, so each map position is off by up to half a pixel. That is
        // why the movement is checked to within 0.5 units and not exactly.
        const auto s = Form->FViewport->MapToScreen(p);
        const int32_t x = static_cast<int32_t>(std::lround(s.X)), y = static_cast<int32_t>(std::lround(s.Y));
        Form->MapMouseDown(nullptr, 0, 0, x, y);
        Form->MapMouseUp(nullptr, 0, 0, x, y);
    };
    const TMapPoint* start = m->FindPointById(static_cast<TPolyEnt*>(Line)->Rings[0][0]);
    // A copy of the coordinates, because the move changes the point in place and start would show
    // the new position. The line refers to this point by id, so moving the line has to move its
    // points.
    const TPt before{start->X, start->Y};
    click({150, 125});
    click({150, 145});
    EXPECT_NEAR(start->Y - before.Y, 20, 0.5);
    EXPECT_EQ(m->UndoCaption(), "Mozgatás");
    m->Undo();
    // The whole move must be a single undo step: after one Undo nothing is left to take back,
    // neither a second half of the move nor the making of the map.
    EXPECT_FALSE(m->CanUndo());
}

} // namespace
