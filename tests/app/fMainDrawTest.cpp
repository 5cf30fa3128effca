/*
 * Draws circles, right-angled shapes, texts and typed points through the main window, and checks
 * the objects, undo steps and status texts that result. Clicks are given in pixels of a map
 * control with a fixed size, and MapAt turns the same pixels into the expected map coordinates.
 * Where a tool takes both mouse and keyboard, the mouse gives the direction and the typed number
 * the length. Dialogs are modal, so their answers are queued before the click or action that opens
 * them. TearDown fails the test if a queued answer was never used.
 */
#include "app/fMain.h"

#include "app/AppTestUtil.h"
#include "app/PointEntryAnswer.h"
#include "edit/fTextEdit.h"
#include "platform/uAsyncCalls.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "ui/uDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
// The drawing tools driven through the window: actions, clicks on the map control, the tool window
// and the dialogs (answered through the modal road).
class MainDrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        ClearModalAnswers();
        Form = std::make_unique<TMainForm>();
        Form->FMapControl->setParent(nullptr); // a size of its own, independent of the window layout
        Form->FMapControl->resize(240, 180);
        Form->FMapControl->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // Checked before the queue is cleared: an answer left over means that an expected dialog
        // never opened.
        EXPECT_EQ(PendingModalAnswers(), 0);
        // Calls still waiting for the form have to go before it is destroyed, or they could run on
        // a dead object.
        RemoveAsyncCalls(Form.get());
        // Undoes the detaching in SetUp, so the form is taken down with its usual tree of widgets.
        Form->FMapControl->setParent(Form->pnlMap);
        ClearModalAnswers();
        Form.reset();
    }
    TMapDoc* Open(std::unique_ptr<TMapDoc> map) {
        // The pointer is taken before the move, which leaves `map` empty.
        TMapDoc* d = map.get();
        Form->RegisterOpenedMap(std::move(map));
        return d;
    }
    void Trigger(const char* name) {
        // The enabled state is refreshed first, as it may still reflect the situation before the
        // last change.
        Form->UpdateAllActions();
        QAction* a = Form->Action(name);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    void Click(int x, int y) {
        // The move comes first, as with a real mouse, so the tool knows the cursor position when
        // the button goes down.
        Form->MapMouseMove(nullptr, 0, x, y);
        Form->MapMouseDown(nullptr, 0, 0, x, y);
        Form->MapMouseUp(nullptr, 0, 0, x, y);
    }
    static void Key(QWidget* w, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent delivers the key at once and straight to the widget, so neither focus nor the
        // event loop matters.
        QCoreApplication::sendEvent(w, &press);
    }
    TPt MapAt(int x, int y) const { return Form->FViewport->ScreenToMap(x, y); }
    template <class T> static std::vector<T*> All(const TMapDoc* m) {
        std::vector<T*> r;
        for (const auto& o : m->Objects)
            if (auto* t = dynamic_cast<T*>(o.get())) r.push_back(t);
        return r;
    }

    // Declared before Form, so it is created earlier and destroyed later than the window.
    TestSettingsFolder Settings;
    std::unique_ptr<TMainForm> Form;
};

TEST_F(MainDrawTest, TwoClicksWithTheCircleToolMakeOneCircle) {
    TMapDoc* m = Open(MakeMap("A"));
    Trigger("acToolCircle");
    EXPECT_EQ(Form->FTools->Tool, 41);
    Click(100, 90);
    Click(130, 90);
    const auto circles = All<TArcEnt>(m);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_TRUE(circles[0]->IsCircle());
    // The first click is the centre and the second lies on the circle; the expected radius comes
    // from the same two pixels, so it holds at any zoom.
    EXPECT_NEAR(circles[0]->Radius, PtDist(MapAt(100, 90), MapAt(130, 90)), 1e-9);
    EXPECT_EQ(m->UndoStack.size(), 1u);
    EXPECT_EQ(Form->StatusPanelText(3).rfind("Kör kész: R = ", 0), 0u);
}

TEST_F(MainDrawTest, TheOrthoShapeWindowBuildsAPolygonFromTypedSides) {
    TMapDoc* m = Open(MakeMap("P", lgPolygon));
    Trigger("acToolOrthoShape");
    // A QPointer becomes null if the window is deleted, which lets the end of the test tell hiding
    // from destroying.
    QPointer<TOrthoShapeForm> f = Form->FOrthoShapeForm;
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->rbPolygon->isChecked());
    EXPECT_TRUE(Form->FTools->OrthoShapeIsArea);

    // Which buttons work with how many vertices.
    auto expectButtons = [&f](int n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(f->edDist->isEnabled(), n > 1);
        EXPECT_EQ(f->btnAdd->isEnabled(), n > 1);
        EXPECT_EQ(f->btnDone->isEnabled(), n > 1);
        EXPECT_EQ(f->btnBack->isEnabled(), n > 0);
        EXPECT_EQ(f->btnClosePerp->isEnabled(), n > 2);
        EXPECT_EQ(f->btnClose->isEnabled(), n > 2);
    };
    expectButtons(0);
    Click(60, 120);
    expectButtons(1);
    EXPECT_EQ(f->lblInfo->text(), "Kattintson az alapvonal végpontjára (B).");
    Click(160, 120);
    expectButtons(2);
    const double base = PtDist(MapAt(60, 120), MapAt(160, 120));

    // The mouse above the base line points left of it; the length comes from the box with Enter.
    Form->MapMouseMove(nullptr, 0, 160, 60);
    // Half the base line, 50 pixels on the screen, puts the third vertex above B.
    f->edDist->setText(QString::number(base / 2, 'f', 9));
    Key(f->edDist, Qt::Key_Return);
    ASSERT_EQ(Form->FTools->PendingPointCount(), 3);
    EXPECT_EQ(f->edDist->text(), "");
    expectButtons(3);
    // The last side ran upwards, so a mouse to the left of it turns the next side back, parallel
    // to the base line.
    Form->MapMouseMove(nullptr, 0, 10, 70);
    f->edDist->setText("-2");
    Key(f->edDist, Qt::Key_Return);
    // The refused length adds no vertex: one good entry later the count is 4, not 5.
    EXPECT_EQ(Form->StatusPanelText(3), "Ortogonális alakzat: adjon meg pozitív távolságot (m).");
    f->edDist->setText(QString::number(base, 'f', 9));
    Key(f->edDist, Qt::Key_Return);
    ASSERT_EQ(Form->FTools->PendingPointCount(), 4);
    f->btnClose->click();
    const auto shapes = All<TPolyEnt>(m);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->GetKind(), okPolygon);
    const TPtArray ring = m->RingCoords(shapes[0], 0);
    ASSERT_EQ(ring.size(), 4u);
    // The sides are base and base / 2. The sign of the area depends on the direction of the ring,
    // hence fabs.
    EXPECT_NEAR(std::fabs(PolygonArea(ring)), base * base / 2, 1e-6);
    EXPECT_EQ(m->UndoStack.size(), 1u);
    // The shape is finished but the tool stays on and starts again without vertices.
    expectButtons(0);

    // Enter in an empty box finishes the shape.
    Click(60, 160);
    Click(160, 160);
    Form->MapMouseMove(nullptr, 0, 160, 140);
    f->edDist->setText("5");
    Key(f->edDist, Qt::Key_Return);
    // The first Enter added the 5 m side and emptied the box, so the second one finds it empty and
    // finishes the triangle.
    Key(f->edDist, Qt::Key_Return);
    EXPECT_EQ(All<TPolyEnt>(m).size(), 2u);
    EXPECT_EQ(Form->FTools->PendingPointCount(), 0);

    // Esc in the box leaves the tool; closing the window only hides it.
    Key(f->edDist, Qt::Key_Escape);
    EXPECT_EQ(Form->FTools->Tool, 0);
    EXPECT_FALSE(f->isVisible());
    Trigger("acToolOrthoShape");
    EXPECT_TRUE(f->isVisible());
    f->close();
    QCoreApplication::processEvents();
    // Still not null, so closing did not delete the window, and the form keeps the same one for
    // the next use.
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Form->FTools->Tool, 0);
    EXPECT_EQ(Form->FOrthoShapeForm, f.data());
}

// At national-grid coordinates the stored vertices carry rounding, so a side typed parallel to the
// base line is parallel only within it.
TEST_F(MainDrawTest, ThePerpendicularClosingJudgesParallelSidesAtGridCoordinates) {
    TMapDoc* m = Open(MakeMap("EOV", lgPolygon));
    Trigger("acToolOrthoShape");
    QPointer<TOrthoShapeForm> f = Form->FOrthoShapeForm;
    ASSERT_TRUE(f);
    // Ten pixels a metre; A sits on the pixel (80, 150), B is clicked 7.3 m east and 4.1 m north.
    const TPt a{650000, 250000};
    Form->FViewport->Zoom = 10;
    // The control is 240 by 180 pixels with its centre at (120, 90). Pixel (80, 150) is 40 to the
    // left and 60 below, at ten pixels a metre 4 m and 6 m, so this centre puts A exactly on it.
    Form->FViewport->Center = a + TPt{4, 6};
    ASSERT_EQ(MapAt(80, 150).X, a.X);
    ASSERT_EQ(MapAt(80, 150).Y, a.Y);
    const double base = std::sqrt(7.3 * 7.3 + 4.1 * 4.1);
    const std::string again = "Ortogonális alakzat: Kattintson az alapvonal kezdőpontjára (A).";

    // The base line is about 8.372574 m long. After "L5" a second left turn runs back parallel to
    // it, so 8.322574 ends 0.05 m short and closes with a note, while 8.172574 ends 0.2 m short
    // and is refused. "L5 L3 L2" ends at a right angle to the base line, so a true corner 3 m from
    // A can be added: five vertices and that corner make 6, with an area of 3 * base + 3 * 2.
    const struct {
        const char* Name;
        const char* Sides; // each a turn from the last side, 'L'eft or 'R'ight, and the typed length
        size_t Corners;    // 0: the closing is refused
        double Area;
        std::string Message; // the status after the closing; `again` when the shape closed silently
    } cases[] = {
        {"parallel, 0.05 m short", "L5 L8.322574", 4, 5 * (base + 8.322574) / 2,
         "Ortogonális alakzat lezárva; a záró oldal eltérése a merőlegestől: 0.050 m."},
        {"right, 0.05 m short", "R5 R8.322574", 4, 5 * (base + 8.322574) / 2,
         "Ortogonális alakzat lezárva; a záró oldal eltérése a merőlegestől: 0.050 m."},
        {"rectangle", "L5 L8.372574", 4, 5 * base, again},
        {"parallel, 0.2 m short", "L5 L8.172574", 0, 0,
         "Derékszögben nem zárható: az utolsó oldal párhuzamos az első oldallal, a kezdőpont 0.200 m-re van "
         "a merőlegestől (adjon meg még egy oldalt)."},
        {"true corner", "L5 L3 L2", 6, 3 * base + 6, again},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // All cases share one map and window, so the objects and undo steps of the last case are
        // removed first.
        m->Clear();
        m->ClearUndoRedo();
        const auto pixel = [this](TPt p) {
            const TScreenPt s = Form->FViewport->MapToScreen(p);
            return std::pair{int(std::lround(s.X)), int(std::lround(s.Y))};
        };
        Click(80, 150);
        // 73 pixels to the right and 41 up from A, which is 7.3 m and 4.1 m.
        Click(153, 109);
        ASSERT_EQ(Form->FTools->PendingPointCount(), 2);
        const QStringList sides = QString(c.Sides).split(' ');
        for (const QString& side : sides) {
            const auto& v = Form->FTools->Vertices;
            const TPt last{v.back().X, v.back().Y};
            const TPt prev{v[v.size() - 2].X, v[v.size() - 2].Y};
            // u is the unit vector of the last side and `left` is u turned by 90 degrees
            // counter-clockwise, so the turns hold for a slanting base line too.
            const TPt u = (last - prev) * (1 / PtDist(prev, last)), left{-u.Y, u.X};
            // Two metres, or 20 pixels, to the side are enough to show the direction; the typed
            // length sets the vertex, so rounding to whole pixels does no harm.
            const auto [x, y] = pixel(last + left * (side[0] == 'L' ? 2 : -2));
            Form->MapMouseMove(nullptr, 0, x, y);
            f->edDist->setText(side.mid(1));
            Key(f->edDist, Qt::Key_Return);
        }
        ASSERT_EQ(Form->FTools->PendingPointCount(), int(sides.size()) + 2);
        f->btnClosePerp->click();
        EXPECT_EQ(Form->StatusPanelText(3).substr(0, c.Message.size()), c.Message);
        const auto shapes = All<TPolyEnt>(m);
        if (c.Corners == 0) {
            EXPECT_TRUE(shapes.empty());
            // A refused closing keeps the vertices, so the user can add another side. Here they
            // are dropped, or the next case would continue this shape.
            EXPECT_EQ(Form->FTools->PendingPointCount(), int(sides.size()) + 2);
            Form->FTools->CancelOperation();
            continue;
        }
        ASSERT_EQ(shapes.size(), 1u);
        const TPtArray ring = m->RingCoords(shapes[0], 0);
        EXPECT_EQ(ring.size(), c.Corners);
        // The farthest corner expected is less than 10 m from A. A corner taken from the crossing
        // of two nearly parallel lines would lie far outside this limit.
        for (TPt p : ring) EXPECT_LT(PtDist(p, a), 12);
        EXPECT_NEAR(std::fabs(PolygonArea(ring)), c.Area, 1e-6);
    }
}

TEST_F(MainDrawTest, TheTextToolOpensTheTextDialog) {
    TMapDoc* m = Open(MakeMap("T"));
    Trigger("acToolText");
    bool shown = false;
    QueueModalAnswer([&shown](QDialog& d) {
        auto* form = dynamic_cast<TTextForm*>(&d);
        EXPECT_NE(form, nullptr);
        if (!form) return int(mrCancel);
        shown = true;
        form->EdText->setPlainText("Kút");
        // Pressing the form's own button makes it take over the typed text before the dialog
        // returns.
        form->btnOK->click();
        return int(mrOK);
    });
    Click(100, 100);
    EXPECT_TRUE(shown);
    const auto texts = All<TTextEnt>(m);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text, "Kút");
    // The clicked position becomes the position of the text.
    EXPECT_NEAR(texts[0]->X, MapAt(100, 100).X, 1e-9);
    EXPECT_NEAR(texts[0]->Y, MapAt(100, 100).Y, 1e-9);
    EXPECT_EQ(m->UndoCaption(), "Felirat");
    EXPECT_EQ(Form->FPreviewObject, nullptr); // the preview went with the dialog

    // A cancelled dialog makes nothing.
    QueueModalAnswer(mrCancel);
    Click(150, 100);
    EXPECT_EQ(All<TTextEnt>(m).size(), 1u);
}

TEST_F(MainDrawTest, ManualPointEntryAddsThroughItsDialog) {
    TMapDoc* m = Open(MakeMap("M", lgPoint));
    m->DefPointLayer = 7;
    // Queued first, because the action opens the dialog and waits for its answer.
    QueuePointEntry("650000.5", "240000");
    Trigger("acPointInput");
    const auto pts = All<TMapPoint>(m);
    ASSERT_EQ(pts.size(), 1u);
    // 650000.5 has an exact binary form, so the typed value can be compared without a tolerance.
    EXPECT_EQ(pts[0]->X, 650000.5);
    EXPECT_EQ(pts[0]->Y, 240000);
    EXPECT_EQ(m->UndoCaption(), "Pont kézi bevitel");
    EXPECT_TRUE(m->Modified);
}
} // namespace
