// Squaring and area fitting through the main window: the tools pick shapes on the map control,
// Enter opens the dialog, its own buttons answer, the fixed-point pick goes back to the map and
// reopens the dialog, and OK is one undo step.
#include "app/MainFormFixture.h"
#include "app/fMain.h"

#include "construct/fAreaFit.h"
#include "construct/fPolyOrtho.h"
#include "platform/uAppSettings.h"
#include "support/DocBuilder.h"
#include "support/SpinTyping.h"
#include "support/TestLocale.h"
#include "ui/uStringGrid.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Radians in one degree, so 88 * Deg is about 1.536.
const double Deg = std::acos(-1.0) / 180;

// Shared steps for the tests. Build makes the map, Answer queues what the next dialog will do, and
// Pick drives the tool. Answer has to come before Pick or the closing key press, because the
// dialog opens and is answered inside that call.
class MainFitTest : public MainFilesTest {
protected:
    // The map control gets a real size, and its pending events are handled, before Build zooms;
    // clicks are later worked out from the viewport's map-to-screen conversion.
    void SetUp() override {
        MainFilesTest::SetUp();
        Form->FMapControl->resize(800, 600);
        Form->FMapControl->show();
        QCoreApplication::processEvents();
    }
    void Build() {
        auto m = std::make_unique<TMapDoc>();
        m->Name = "illesztes";
        // The raw pointer is taken before Open receives the document, since m is empty after the
        // move.
        Map = m.get();
        TDocBuilder b{*Map};
        b.Layer(20, "").geometry = lgPolygon;
        b.Layer(1, "").geometry = lgPoint;
        Map->Template->LayerByNo(20)->name = "Földrészletek";
        // A parallelogram of 88° and 92° corners, and two rectangles of 100 and 300 m² apart.
        const TPt a{0, 0}, c{20, 0};
        // Points 1 to 4. The slanted sides are 10 long, so the top is shifted by about 0.349 and
        // stands 9.994 high. Each corner is 2° off square, which is what the tolerances of 5, 4
        // and 1 in the tests play on.
        Skewed =
            Poly(b, {a, c, c + DirectionOfAngle(88 * Deg) * 10, a + DirectionOfAngle(88 * Deg) * 10}, "1");
        // Points 11 to 14, a 10 by 10 square. With the 30 by 10 one below, the areas stand 1 to 3,
        // so a shared total splits into a quarter and three quarters.
        Small = Poly(b, {{40, 0}, {50, 0}, {50, 10}, {40, 10}}, "11");
        Large = Poly(b, {{60, 0}, {90, 0}, {90, 10}, {60, 10}}, "21");
        Open(std::move(m));
        Form->SetActiveMap(Map);
        Map->ActiveLayer = 20;
        Form->ZoomAll();
        // With snapping off, a simulated click counts where it lands and is not drawn to a nearby
        // point.
        Form->FTools->SnapOn = false;
    }
    // Starts from a polygon with one empty ring, then adds a point for each corner and stores its
    // id in that ring. The ring holds ids, not coordinates, so a test finds a corner's position
    // through PosOf. Numbers run on from firstNo: "11" gives 11, 12, 13, 14.
    TPolyEnt* Poly(TDocBuilder& b, const TPtArray& pts, const char* firstNo) {
        TPolyEnt* p = b.Poly(okPolygon, {{}}, 20);
        int no = std::atoi(firstNo);
        for (TPt c : pts) {
            TMapPoint* pt = b.Point(c.X, c.Y, 1);
            pt->No = std::to_string(no++);
            p->Rings[0].push_back(pt->Id);
        }
        return p;
    }
    // Sends move, press and release at the same pixel. The position is rounded to whole pixels, so
    // the click can be up to half a pixel off the map point in each direction.
    void ClickAt(TPt p) {
        const auto s = Form->FViewport->MapToScreen(p);
        const int32_t x = int32_t(std::lround(s.X)), y = int32_t(std::lround(s.Y));
        Form->MapMouseMove(nullptr, 0, x, y);
        Form->MapMouseDown(nullptr, 0, 0, x, y);
        Form->MapMouseUp(nullptr, 0, 0, x, y);
    }
    void ClickInside(TPolyEnt* poly) { ClickAt(PolygonLabelPoint(Map->RingCoords(poly, 0))); }
    // 13 is Enter, which ends a pick, and 27 is Esc.
    void Key(int32_t key) { Form->MapKeyDown(nullptr, key, 0); }
    void Pick(const char* action, std::initializer_list<TPolyEnt*> polys) {
        // A selection would open the dialog as soon as the tool is chosen.
        Map->ClearSelection();
        // The cleared selection is announced and the actions refreshed first, so the enabled state
        // checked below belongs to the present map. A failed ASSERT here leaves only this helper
        // and the test runs on, which is why tests check their shown flag after it.
        Form->SelectionChanged(nullptr);
        Form->UpdateAllActions();
        QAction* a = Form->Action(action);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
        for (TPolyEnt* p : polys) ClickInside(p);
        Key(13);
    }
    // F must be named by the caller, as it can't be deduced from a lambda. A dialog of another
    // type fails the test but is still cancelled, so the modal loop ends. The flag is set for
    // whichever dialog came, and it must outlive the queued answer.
    template <class F> void Answer(std::function<int(F&)> check, bool* shown) {
        QueueModalAnswer([check, shown](QDialog& d) {
            auto* f = dynamic_cast<F*>(&d);
            EXPECT_NE(f, nullptr);
            if (shown) *shown = true;
            return f ? check(*f) : int(mrCancel);
        });
    }
    // Returns a copy, so a position read before a run still holds the old place afterwards. The id
    // must exist in the map.
    TPt PosOf(int32_t id) const {
        const TMapPoint* p = Map->FindPointById(id);
        return {p->X, p->Y};
    }
    // Writes through the model with the edit role, the way a cell editor hands over typed text, so
    // the dialog reacts as it would to a user's entry.
    static void SetNewArea(TAreaFitForm& f, int row, const char* text) {
        f.Grid->Model()->setData(f.Grid->Model()->index(row, TAreaFitForm::colNewArea), text, Qt::EditRole);
    }
    static std::string NewArea(TAreaFitForm& f, int row) {
        return f.Grid->Model()->Cell(row, TAreaFitForm::colNewArea);
    }

    // These point into the document handed to the form and are null until Build. A second Build
    // replaces them all.
    TMapDoc* Map = nullptr;
    TPolyEnt *Skewed = nullptr, *Small = nullptr, *Large = nullptr;
};

TEST_F(MainFitTest, TheCommandsStandInTheVectorAndAreaMenus) {
    const std::pair<const char*, const char*> places[] = {{"mnuPolyOrtho", "mnuVector"},
                                                          {"mnuToolAreaFit", "mnuArea"}};
    for (const auto& [item, menu] : places) {
        auto* m = Form->MainMenu->findChild<QMenu*>(menu);
        ASSERT_NE(m, nullptr);
        bool found = false;
        for (QAction* a : m->actions()) found = found || a->objectName() == item;
        EXPECT_TRUE(found) << item;
    }
    // The squaring command must be found in the Vector menu and must not stand in the Draw menu as
    // well.
    auto* draw = Form->MainMenu->findChild<QMenu*>("mnuDraw");
    ASSERT_NE(draw, nullptr);
    for (QAction* a : draw->actions()) EXPECT_NE(a->objectName(), "mnuPolyOrtho");
}

// Three dialogs in turn: the first is cancelled, the second goes to the map for a fixed point, the
// third is accepted. Only the last may change the map.
TEST_F(MainFitTest, SquaringWithAFixedCornerIsOneUndoStep) {
    Build();
    ASSERT_EQ(Form->Action("acPolyOrtho")->text().toStdString(), "Poligon, vonallánc merőlegesítés...");
    bool shown = false;
    Answer<TPolyOrthoForm>(
        [this](TPolyOrthoForm& f) {
            EXPECT_DOUBLE_EQ(f.edTol->value(), 5);
            EXPECT_DOUBLE_EQ(f.edMaxShift->value(), 1);
            EXPECT_TRUE(f.btnOK->isEnabled());
            EXPECT_EQ(f.Grid->Model()->RowCount(), 1);
            EXPECT_EQ(f.Grid->Model()->Cell(0, 1), "4");
            // The preview: a labelled cross per moved vertex and the four sides dashed.
            EXPECT_EQ(Form->FTools->GuidePoints.size(), 4u);
            EXPECT_EQ(Form->FTools->GuideLabels, (std::vector<std::string>{"1", "2", "3", "4"}));
            EXPECT_EQ(Form->FTools->GuideSegments.size(), 4u);
            for (const TGuideSegment& s : Form->FTools->GuideSegments) EXPECT_TRUE(s.Dashed);
            // The corners are 2° off, so a tolerance of 1 leaves nothing to square and OK goes
            // grey.
            f.edTol->setValue(1);
            EXPECT_FALSE(f.btnOK->isEnabled());
            EXPECT_EQ(f.Grid->Model()->Cell(0, 4), "nincs változás");
            // 4 differs from the starting 5, so the next dialog can show that values are kept even
            // after Cancel.
            f.edTol->setValue(4);
            f.btnCancel->click();
            return int(mrCancel);
        },
        &shown);
    Pick("acPolyOrtho", {Skewed});
    ASSERT_TRUE(shown);
    EXPECT_EQ(Form->StatusPanelText(3), "Poligon, vonallánc merőlegesítés: mégse.");
    EXPECT_EQ(Form->FTools->Tool, 0);
    EXPECT_FALSE(Map->CanUndo());

    // The last values come back; the fixed-point pick reopens the dialog where it was.
    const int32_t corner = Skewed->Rings[0][2];
    // Read before the squaring, to be compared with the corner's place after it.
    const TPt cornerAt = PosOf(corner);
    shown = false;
    Answer<TPolyOrthoForm>(
        [](TPolyOrthoForm& f) {
            EXPECT_DOUBLE_EQ(f.edTol->value(), 4);
            // An unlikely position, so finding it again shows that the reopened dialog was put
            // back there.
            f.move(123, 77);
            f.btnFixed->click();
            return int(mrPickFixedPoints);
        },
        &shown);
    Pick("acPolyOrtho", {Skewed});
    ASSERT_TRUE(shown);
    ASSERT_TRUE(Form->FTools->FixedPointPicking());
    ClickAt(cornerAt);
    EXPECT_EQ(Form->FTools->FixedPointMarks, TIdArray{corner});
    shown = false;
    Answer<TPolyOrthoForm>(
        [](TPolyOrthoForm& f) {
            EXPECT_EQ(f.lblFixed->text().toStdString(), "Nem mozdítható pontok: 1");
            EXPECT_EQ(f.pos(), QPoint(123, 77));
            f.btnOK->click();
            return int(mrOK);
        },
        &shown);
    // Enter closes the point pick and reopens the dialog, so the answer had to be queued above.
    Key(13);
    ASSERT_TRUE(shown);
    EXPECT_EQ(Map->UndoCaption(), "Poligon, vonallánc merőlegesítés");
    // Finding the text at index 0 means the status starts with it; what follows the count is left
    // open.
    EXPECT_EQ(Form->StatusPanelText(3).rfind("Poligon, vonallánc merőlegesítés: 4 derékszög, ", 0), 0u);
    // After OK the tool stays active, while Cancel above put it back to 0.
    EXPECT_EQ(Form->FTools->Tool, 35);
    EXPECT_EQ(PosOf(corner), cornerAt);
    const TPtArray r = Map->RingCoords(Skewed, 0);
    for (size_t i = 0; i < 4; ++i) {
        // u arrives at corner i and v leaves it; (i + 3) % 4 is the previous corner, so i = 0 uses
        // corners 3, 0 and 1. The dot product over the lengths is the cosine of the angle: about
        // 0.035 for the original 88°, and practically 0 for a right angle.
        const TPt u = r[i] - r[(i + 3) % 4], v = r[(i + 1) % 4] - r[i];
        EXPECT_LT(std::fabs(Dot(u, v)) / (PtLen(u) * PtLen(v)), 1e-9) << i;
    }
    EXPECT_TRUE(Form->FTools->FixedPointMarks.empty());
}

// The point clicked before Esc must be dropped: the dialog comes back with the empty list it had
// when the pick began.
TEST_F(MainFitTest, EscInTheFixedPointPickReopensWithTheOldList) {
    Build();
    Answer<TPolyOrthoForm>(
        [](TPolyOrthoForm& f) {
            f.btnFixed->click();
            return int(mrPickFixedPoints);
        },
        nullptr);
    Pick("acPolyOrtho", {Skewed});
    ASSERT_TRUE(Form->FTools->FixedPointPicking());
    ClickAt(PosOf(Skewed->Rings[0][1]));
    ASSERT_EQ(Form->FTools->FixedPointMarks.size(), 1u);
    bool shown = false;
    Answer<TPolyOrthoForm>(
        [](TPolyOrthoForm& f) {
            EXPECT_EQ(f.lblFixed->text().toStdString(), "Nem mozdítható pontok: nincs");
            f.btnCancel->click();
            return int(mrCancel);
        },
        &shown);
    Key(27);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Form->FTools->FixedPointMarks.empty());
    // Both queued answers were used up, so none is left to meet a later dialog.
    EXPECT_EQ(PendingModalAnswers(), 0);
}

// "1 234,5" typed into the shift limit (at most 1000 m) is no 123,5, nor "650 123,45" pasted 650,45:
// the box keeps its value, and the dialog's own button names it and refuses, on a Hungarian desktop
// and in the C locale alike. Mended, the squaring runs as one undo step.
TEST_F(MainFitTest, SquaringRefusesAShiftLimitOutsideItsRange) {
    for (const char* name : TestLocales) {
        TTestLocale locale(name);
        ASSERT_TRUE(locale.Ok()) << name << " is not installed (scripts/setup.sh makes it)";
        Build();
        std::vector<std::string> refusals;
        bool shown = false;
        Answer<TPolyOrthoForm>(
            [&refusals](TPolyOrthoForm& f) {
                const auto press = [&] {
                    // The refusal box opens while the outer answer is still running, so its own
                    // answer is queued just before the click. The reference cast throws if some
                    // other dialog turns up.
                    QueueModalAnswer([&refusals](QDialog& d) {
                        refusals.push_back(dynamic_cast<QMessageBox&>(d).text().toStdString());
                        return int(mrOK);
                    });
                    f.btnOK->click();
                    EXPECT_NE(f.result(), QDialog::Accepted);
                };
                const double before = f.edMaxShift->value(); // the last run's, remembered
                TypeIntoSpinBox(f.edMaxShift, "1 234,5");
                EXPECT_DOUBLE_EQ(f.edMaxShift->value(), before);
                EXPECT_TRUE(MarkedUnread(f.edMaxShift));
                press();
                PasteIntoSpinBox(f.edMaxShift, "650 123,45");
                EXPECT_DOUBLE_EQ(f.edMaxShift->value(), before);
                press();
                TypeIntoSpinBox(f.edMaxShift, "2,5");
                EXPECT_DOUBLE_EQ(f.edMaxShift->value(), 2.5);
                f.btnOK->click();
                return f.result() == QDialog::Accepted ? int(mrOK) : int(mrCancel);
            },
            &shown);
        Pick("acPolyOrtho", {Skewed});
        ASSERT_TRUE(shown) << name;
        const std::string caption = "A(z) „Legnagyobb elmozdulás (m, 0: nincs)” mező értéke a megengedett "
                                    "tartományon (0.000–1000.000) kívül esik: ";
        // Two refusals in the order of the presses. The message gives the typed text with a
        // decimal point and the grouping space kept, the same in each locale.
        EXPECT_EQ(refusals, (std::vector<std::string>{caption + "„1 234.5”.", caption + "„650 123.45”."}))
            << name;
        EXPECT_EQ(Map->UndoCaption(), "Poligon, vonallánc merőlegesítés") << name;
        EXPECT_EQ(PendingModalAnswers(), 0);
    }
}

TEST_F(MainFitTest, AreaFitReadsTargetsAndSharesATotal) {
    Build();
    bool shown = false;
    Answer<TAreaFitForm>(
        [this](TAreaFitForm& f) {
            EXPECT_EQ(NewArea(f, 0), FormatAreaValue(100));
            EXPECT_FALSE(f.btnOK->isEnabled());
            SetNewArea(f, 0, "121");
            EXPECT_TRUE(f.btnOK->isEnabled());
            SetNewArea(f, 0, "12x");
            EXPECT_EQ(f.Grid->Model()->Cell(0, TAreaFitForm::colMsg), "hibás terület");
            EXPECT_FALSE(f.btnOK->isEnabled());
            f.rbTotal->click();
            f.edTotal->setText("800");
            // 800 is shared in proportion to the present areas: 800 * 100 / 400 = 200 and 800 *
            // 300 / 400 = 600.
            EXPECT_EQ(NewArea(f, 0), FormatAreaValue(200));
            EXPECT_EQ(NewArea(f, 1), FormatAreaValue(600));
            EXPECT_TRUE(f.btnOK->isEnabled());
            f.edTotal->setText("1 234,5");
            // The space groups thousands and the comma is the decimal sign: 1234.5 / 4 = 308.625
            // for the smaller polygon.
            EXPECT_DOUBLE_EQ(Form->AreaFitPlan.Polys[0].Target, 308.625);
            f.edTotal->setText("sok");
            EXPECT_NE(f.lblInfo->text().toStdString().find("Hibás összterület."), std::string::npos);
            EXPECT_FALSE(f.btnOK->isEnabled());
            f.btnReset->click();
            EXPECT_TRUE(f.rbManual->isChecked());
            EXPECT_EQ(f.ResultCount, 0);
            EXPECT_FALSE(f.btnOK->isEnabled());
            // Reset went back to manual mode, so the total has to be chosen again before OK has
            // anything to apply.
            f.rbTotal->click();
            f.edTotal->setText("800");
            f.btnOK->click();
            return int(mrOK);
        },
        &shown);
    Pick("acToolAreaFit", {Small, Large});
    ASSERT_TRUE(shown);
    EXPECT_NEAR(Map->ObjectArea(Small), 200, 1e-6);
    EXPECT_NEAR(Map->ObjectArea(Large), 600, 1e-6);
    EXPECT_EQ(Map->UndoCaption(), "Területre állás");
    // Two polygons with four corners each make the 8 moved points.
    EXPECT_EQ(Form->StatusPanelText(3).rfind("Területre állás: 8 pont áthelyezve", 0), 0u);
    EXPECT_EQ(Form->FTools->Tool, 36);
}

TEST_F(MainFitTest, AreaFitKeepsTypedAreasForTheSamePickOnly) {
    Build();
    Answer<TAreaFitForm>(
        [](TAreaFitForm& f) {
            SetNewArea(f, 0, "150");
            f.btnCancel->click();
            return int(mrCancel);
        },
        nullptr);
    Pick("acToolAreaFit", {Small, Large});
    EXPECT_EQ(Form->StatusPanelText(3), "Területre állás: mégse.");
    EXPECT_EQ(Form->FTools->Tool, 0);
    std::string same, reversed;
    Answer<TAreaFitForm>(
        [&](TAreaFitForm& f) {
            same = NewArea(f, 0);
            // Leaves the dialog in total mode, so that the next one can show the mode is
            // remembered.
            f.rbTotal->click();
            f.btnCancel->click();
            return int(mrCancel);
        },
        nullptr);
    Pick("acToolAreaFit", {Small, Large});
    Answer<TAreaFitForm>(
        [&](TAreaFitForm& f) {
            reversed = NewArea(f, 0);
            // The mode outlives a change in the pick, though the typed areas do not.
            EXPECT_TRUE(f.rbTotal->isChecked());
            f.btnCancel->click();
            return int(mrCancel);
        },
        nullptr);
    // The tools deliver the picked objects in map order; another order comes only from the callback.
    Map->ClearSelection();
    Form->Action("acToolAreaFit")->trigger();
    // Called directly to pass the polygons in reverse, which opens the dialog just as Enter would.
    Form->FitObjectsPicked({Large, Small});
    EXPECT_EQ(same, "150");
    // Row 0 now belongs to the larger polygon and shows its own 30 * 10 = 300, not the 150 typed
    // for the smaller one.
    EXPECT_EQ(reversed, FormatAreaValue(300));
    // One polygon cannot share a total, whatever the last run chose.
    bool single = false;
    Answer<TAreaFitForm>(
        [&](TAreaFitForm& f) {
            single = !f.rbTotal->isEnabled() && f.rbManual->isChecked();
            f.btnCancel->click();
            return int(mrCancel);
        },
        nullptr);
    Pick("acToolAreaFit", {Small});
    EXPECT_TRUE(single);
    // Each dialog here was cancelled, so no undo step may exist.
    EXPECT_FALSE(Map->CanUndo());
}

} // namespace
