// The terrain commands through the main window: the TIN tools pick on the map control, Enter opens
// the dialog, its own buttons answer, and each change is one undo step with the tool's caption.
#include "app/MainFormFixture.h"
#include "app/fMain.h"

#include "model/uGeometry.h"
#include "support/DocBuilder.h"
#include "surface/fContourCreate.h"
#include "surface/fTinClean.h"
#include "surface/fTinCreate.h"
#include "surface/uContour.h"
#include "surface/uTin.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>

namespace {

constexpr int32_t PointLayer = 1, AreaLayer = 6, TinLayer = 7, MajorLayer = 8;

// Opens a map with four separate squares, each with numbered corner points and one inner point,
// and lets the tests build TINs from them through the real command. Clicks go through the form's
// mouse handlers and dialogs through queued answers, which must be in place before the tool
// receives Enter. The fourth square has an inner point without height, so its TIN cannot be built.
class MainTinTest : public MainFilesTest {
protected:
    void SetUp() override {
        MainFilesTest::SetUp();
        // TinCleanRules returns a reference to shared rules that outlive a test. They are saved
        // here and put back in TearDown, or the edge limit set by the cleaning test would reach
        // the tests after it.
        SavedRules = TinCleanRules();
        Form->FMapControl->resize(800, 600);
        Form->FMapControl->show();
        QCoreApplication::processEvents();
        auto m = std::make_unique<TMapDoc>();
        m->Name = "terep";
        // Kept as a plain pointer, because the document itself is moved into Open below.
        Map = m.get();
        TDocBuilder b{*Map};
        for (auto [no, name, geom] : {std::tuple{PointLayer, "Pontok", lgPoint},
                                      {AreaLayer, "Határ", lgPolygon},
                                      {TinLayer, "TIN", lgAny},
                                      {MajorLayer, "Szintvonal, fő", lgAny}}) {
            TLayerDef& l = b.Layer(no);
            l.name = name;
            l.geometry = geom;
        }
        // Four squares of 10 m with a point of height in the middle: the fourth one's has none.
        for (int i = 0; i < 4; ++i) {
            // The squares start at x = 0, 20, 40 and 60, which leaves gaps of 10 m, so a click in
            // one cannot touch its neighbour.
            const double x0 = 20.0 * i;
            // Created with one empty ring, which is then filled with the ids of the corner points.
            // The corners rise by 1 m for 10 m of x: the second square has 102 on its left side
            // and 103 on its right.
            TPolyEnt* p = b.Poly(okPolygon, {{}}, AreaLayer);
            for (TPt c : {TPt{x0, 0}, TPt{x0 + 10, 0}, TPt{x0 + 10, 10}, TPt{x0, 10}})
                p->Rings[0].push_back(Height(b, c, 100 + c.X / 10)->Id);
            // Off the diagonals, so that two neighbouring triangles make a convex quadrilateral.
            TMapPoint* mid = Height(b, {x0 + 4, 5}, 100.3 + i);
            // The coordinates stay, only the height is declared missing.
            if (i == 3) mid->HasZ = false;
            Squares.push_back(p);
            Middles.push_back(mid);
        }
        Open(std::move(m));
        Form->SetActiveMap(Map);
        Map->ActiveLayer = AreaLayer;
        Form->ZoomAll();
        Form->FTools->SnapOn = false;
    }
    void TearDown() override {
        // Restored before the base class takes the form down.
        TinCleanRules() = SavedRules;
        MainFilesTest::TearDown();
    }
    TMapPoint* Height(TDocBuilder& b, TPt c, double z) {
        TMapPoint* p = b.Point(c.X, c.Y, PointLayer);
        p->No = std::to_string(++Numbers);
        p->HasZ = true;
        p->Z = z;
        return p;
    }
    // Sends move, press and release at the nearest pixel. The result depends on the view set by
    // ZoomAll, so the positions used keep some distance from the triangle edges.
    void ClickAt(TPt p) {
        const auto s = Form->FViewport->MapToScreen(p);
        const int32_t x = int32_t(std::lround(s.X)), y = int32_t(std::lround(s.Y));
        Form->MapMouseMove(nullptr, 0, x, y);
        Form->MapMouseDown(nullptr, 0, 0, x, y);
        Form->MapMouseUp(nullptr, 0, 0, x, y);
    }
    void Key(int32_t key) { Form->MapKeyDown(nullptr, key, 0); }
    // The tool picks by clicks inside the squares, then Enter.
    void Run(const char* action, std::initializer_list<int> squares) {
        // Nothing may be selected beforehand, since a tool started with a fitting selection runs
        // at once and would not wait for the clicks.
        Map->ClearSelection();
        Form->SelectionChanged(nullptr);
        Trigger(action);
        // For square 1 this is (24.7, 1.7). The point lies in the lower triangle between the two
        // bottom corners and the inner point, away from points and edges, so the same click finds
        // the polygon before the TIN exists and the TIN afterwards.
        for (int i : squares) ClickAt({20.0 * i + 4.7, 1.7});
        Key(13);
    }
    // Queues an answer for a dialog of type F; another type fails the test and is cancelled. The
    // pointer shown must stay valid until the dialog has opened.
    template <class F> void Answer(std::function<int(F&)> fill, bool* shown = nullptr) {
        QueueModalAnswer([fill, shown](QDialog& d) {
            auto* f = dynamic_cast<F*>(&d);
            EXPECT_NE(f, nullptr);
            if (shown) *shown = true;
            return f ? fill(*f) : int(mrCancel);
        });
    }
    // In the order of the map's objects, so index 0 is the TIN of the first square passed to
    // MakeTins. The pointers should be fetched again after an undo or a rebuild.
    std::vector<TTinEnt*> Tins() const {
        std::vector<TTinEnt*> r;
        for (const auto& o : Map->Objects)
            if (auto* t = dynamic_cast<TTinEnt*>(o.get())) r.push_back(t);
        return r;
    }
    // TINs over the first n squares, made through the command.
    void MakeTins(std::initializer_list<int> squares) {
        // Accepts the dialog as it comes, which gives the default names, TIN 1 and TIN 1 (2) for
        // two squares.
        Answer<TTinCreateForm>([](TTinCreateForm&) { return int(mrOK); });
        Run("acToolTinCreate", squares);
    }
    std::string Status() const { return Form->StatusPanelText(3); }

    TMapDoc* Map = nullptr;
    std::vector<TPolyEnt*> Squares;
    std::vector<TMapPoint*> Middles;
    int Numbers = 0;
    TTinCleanRules SavedRules;
};

TEST_F(MainTinTest, TwoPolygonsGiveTwoNamedTinsInOneUndoStep) {
    bool shown = false;
    Answer<TTinCreateForm>(
        [](TTinCreateForm& f) {
            EXPECT_EQ(f.edName->text().toStdString(), "TIN 1");
            // The active layer is the polygon layer, which cannot hold a TIN, so the dialog offers
            // the TIN layer instead.
            EXPECT_EQ(f.TargetLayer(), TinLayer);
            EXPECT_FALSE(f.chkSelOnly->isEnabled()); // nothing but the polygons is selected
            f.edName->setText("Terep");
            return int(mrOK);
        },
        &shown);
    Run("acToolTinCreate", {0, 1});
    ASSERT_TRUE(shown);
    const auto tins = Tins();
    ASSERT_EQ(tins.size(), 2u);
    EXPECT_EQ(tins[0]->Name, "Terep");
    // One name is typed for two polygons; the second TIN gets a number to keep the names
    // different.
    EXPECT_EQ(tins[1]->Name, "Terep (2)");
    for (TTinEnt* t : tins) {
        EXPECT_EQ(t->Layer, TinLayer);
        // Four corners and one inner point give 4 triangles, one on each side of the square.
        EXPECT_EQ(t->TriangleCount(), 4); // every point of the ticked layer took part
        EXPECT_FALSE(t->SelOnly);
        EXPECT_EQ(t->PointLayers, TIdArray{PointLayer});
    }
    // The TIN remembers its polygon by id, which a later rebuild relies on.
    EXPECT_EQ(tins[0]->SrcId, Squares[0]->Id);
    EXPECT_EQ(Status(), "TIN létrehozása: 2 TIN, 8 háromszög.");
    EXPECT_EQ(Map->UndoCaption(), "TIN létrehozása");
    Map->Undo();
    // A single undo removes both TINs. The pointers in tins are not used after this.
    EXPECT_TRUE(Tins().empty());

    // Cancelling changes nothing.
    Answer<TTinCreateForm>([](TTinCreateForm& f) {
        f.btnCancel->click();
        return int(mrCancel);
    });
    Run("acToolTinCreate", {0});
    EXPECT_TRUE(Tins().empty());
    EXPECT_FALSE(Map->CanUndo());
}

TEST_F(MainTinTest, FailedBuildsSelectTheirCulpritsAndPushNothingWhenAllFail) {
    // Now squares 2 and 3 both lack a height, so neither can be built and there is nothing to
    // undo.
    Middles[2]->HasZ = false;
    std::string box;
    Answer<TTinCreateForm>([](TTinCreateForm&) { return int(mrOK); });
    AnswerBox(box);
    Run("acToolTinCreate", {2, 3});
    EXPECT_TRUE(Tins().empty());
    EXPECT_FALSE(Map->CanUndo());
    const std::string status = Status();
    // rfind with position 0 tests only the beginning of the string, which leaves the wording of
    // the reasons open.
    EXPECT_EQ(status.rfind("TIN létrehozása: 0 TIN, 0 háromszög. Hiba: ", 0), 0u) << status;
    // The two failures are joined by a semicolon and kept on one line for the status panel.
    EXPECT_NE(status.find("; "), std::string::npos) << status;
    EXPECT_EQ(status.find('\n'), std::string::npos);
    const std::string tail = " (a hibás elemek kijelölve).";
    EXPECT_EQ(status.substr(status.size() - tail.size()), tail);
    EXPECT_NE(box.find("A magasság nélküli pontok, illetve a metsző törésvonalak kijelölve."),
              std::string::npos);
    EXPECT_TRUE(Middles[2]->Selected);
    EXPECT_TRUE(Middles[3]->Selected);
    // Only the two inner points are selected: the polygons picked for the command have lost their
    // selection.
    EXPECT_EQ(Map->SelectedCount(), 2);

    // One good and one bad polygon: the good one is built, the bad one reported.
    Answer<TTinCreateForm>([](TTinCreateForm&) { return int(mrOK); });
    AnswerBox(box);
    Run("acToolTinCreate", {0, 3});
    ASSERT_EQ(Tins().size(), 1u);
    // The failure of square 3 does not hold back the TIN of square 0, and the successful part is
    // one undo step.
    EXPECT_EQ(Status().rfind("TIN létrehozása: 1 TIN, 4 háromszög. Hiba: ", 0), 0u) << Status();
    EXPECT_EQ(Map->UndoCaption(), "TIN létrehozása");
}

TEST_F(MainTinTest, CleaningSwitchingOnAndRecomputing) {
    MakeTins({0, 1});
    ASSERT_EQ(Tins().size(), 2u);
    const size_t steps = Map->UndoStack.size();
    // The default rules switch nothing off here: no undo step.
    Answer<TTinCleanForm>([](TTinCleanForm& f) {
        EXPECT_EQ(f.lblInfo->text().toStdString().rfind("2 kijelölt TIN. ", 0), 0u);
        return int(mrOK);
    });
    Run("acToolTinClean", {0, 1});
    EXPECT_EQ(Status(), "TIN tisztítás: nincs a szabályok szerint kikapcsolandó háromszög.");
    EXPECT_EQ(Map->UndoStack.size(), steps);

    Answer<TTinCleanForm>([](TTinCleanForm& f) {
        // Each triangle contains one side of its square. At 10 m this is over the limit of 8, so
        // all 4 are switched off.
        f.seMaxEdge->setValue(8);
        return int(mrOK);
    });
    Run("acToolTinClean", {0});
    EXPECT_EQ(Status(), "TIN tisztítás: 4 háromszög kikapcsolva (1 TIN).");
    EXPECT_EQ(Map->UndoCaption(), "TIN tisztítás");
    EXPECT_DOUBLE_EQ(TinCleanRules().MaxEdge, 8); // kept for the next cleaning
    EXPECT_EQ(CountDisabledTriangles(*Tins()[0]), 4);

    Run("acTinAllOn", {0, 1});
    // Both TINs were picked, but only the first has triangles to switch on, which gives 4.
    EXPECT_EQ(Status(), "TIN háromszögek visszakapcsolása: 4 háromszög bekapcsolva.");
    EXPECT_EQ(Map->UndoCaption(), "TIN háromszögek visszakapcsolása");
    EXPECT_EQ(CountDisabledTriangles(*Tins()[0]), 0);
    Map->Undo();
    // Undo brings the off flags back, and the rebuild below needs them in this state.
    EXPECT_EQ(CountDisabledTriangles(*Tins()[0]), 4);
    // The second TIN was never cleaned under the 8 m limit, so there is nothing to switch on.
    Run("acTinAllOn", {1});
    EXPECT_EQ(Status(), "TIN háromszögek visszakapcsolása: nincs kikapcsolt háromszög.");

    // The second TIN stands for an imported one.
    Tins()[1]->SrcId = 0;
    std::string box;
    AnswerBox(box);
    Run("acTinRebuild", {0, 1});
    // The first TIN is recomputed and counted, the second is refused with its reason; the partial
    // success still makes an undo step.
    EXPECT_EQ(Status(),
              "TIN újraszámítása: 1 TIN. Hiba: a TIN-nek nincs forrás poligonja (importált háló), nem "
              "számítható újra");
    EXPECT_EQ(box, "a TIN-nek nincs forrás poligonja (importált háló), nem számítható újra");
    EXPECT_EQ(Map->UndoCaption(), "TIN újraszámítása");
    EXPECT_EQ(CountDisabledTriangles(*Tins()[0]), 4); // the off flags follow their triangles
}

TEST_F(MainTinTest, ContourSetsAreCreatedOnceAndSelected) {
    MakeTins({0, 1});
    bool shown = false;
    Answer<TContourCreateForm>(
        [](TContourCreateForm& f) {
            EXPECT_EQ(f.lblTinValue->text().toStdString(), "TIN 1");
            EXPECT_EQ(f.MajorLayer(), MajorLayer);
            // No layer of the template is meant for minor contours, so both kinds are offered the
            // same one.
            EXPECT_EQ(f.MinorLayer(), MajorLayer);
            // Typed with a decimal comma, which must be read as 0.5.
            f.edMajor->setText("0,5");
            return int(mrOK);
        },
        &shown);
    Run("acToolContourCreate", {0});
    ASSERT_TRUE(shown);
    EXPECT_EQ(Status(), "Szintvonalrajz: 1 létrehozva; a beállítások a tulajdonságpanelen.");
    EXPECT_EQ(Map->UndoCaption(), "Szintvonalrajz");
    TContourEnt* first = FindContourOfTin(*Map, *Tins()[0]);
    // Stops the test before the pointer is used if no set was made.
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->MajorStep, 0.5);
    EXPECT_EQ(first->Layer, MajorLayer);
    EXPECT_TRUE(first->Selected);

    Answer<TContourCreateForm>([](TContourCreateForm& f) {
        // Two TINs are picked, but the dialog names only the second, as the first already has its
        // set.
        EXPECT_EQ(f.lblTinValue->text().toStdString(), "TIN 1 (2)");
        return int(mrOK);
    });
    Run("acToolContourCreate", {0, 1});
    EXPECT_EQ(Status(), "Szintvonalrajz: 1 létrehozva, 1 már megvolt (kijelölve).");
    EXPECT_TRUE(FindContourOfTin(*Map, *Tins()[0])->Selected);
    EXPECT_TRUE(FindContourOfTin(*Map, *Tins()[1])->Selected);
    Map->Undo();
    // The undo takes back only the set made by the last command; the one from the earlier step
    // stays.
    EXPECT_EQ(FindContourOfTin(*Map, *Tins()[1]), nullptr);
    EXPECT_NE(FindContourOfTin(*Map, *Tins()[0]), nullptr);

    // Both have sets: no dialog.
    Run("acToolContourCreate", {0});
    EXPECT_EQ(Status(), "Szintvonalrajz: 1 már megvolt (kijelölve).");
}

TEST_F(MainTinTest, FiveTinsAreNamedByThreeAndCancellingChangesNothing) {
    // Three TINs and then two more make five; the dialog spells out three names and gives the
    // total after the ellipsis.
    MakeTins({0, 1, 2});
    MakeTins({0, 1});
    ASSERT_EQ(Tins().size(), 5u);
    for (TTinEnt* t : Tins()) t->SetSelected(true);
    const size_t steps = Map->UndoStack.size();
    Answer<TContourCreateForm>([](TContourCreateForm& f) {
        EXPECT_EQ(f.lblTinValue->text().toStdString(), "TIN 1, TIN 1 (2), TIN 1 (3) … (5 TIN)");
        f.btnCancel->click();
        return int(mrCancel);
    });
    // Chosen with the selection in place, the tool starts at once.
    Trigger("acToolContourCreate");
    EXPECT_EQ(Map->UndoStack.size(), steps);
    for (TTinEnt* t : Tins()) EXPECT_EQ(FindContourOfTin(*Map, *t), nullptr);
}

TEST_F(MainTinTest, UnderTheSelfTestNoDialogWaitsAndTheLogTakesTheStatus) {
    Form->FSelfTest = true;
    int hooked = 0;
    // In self-test mode this hook receives the dialog in place of a queued answer, and
    // TinCreateTestResult decides how it ends. The counter shows that it was called exactly once.
    Form->TinCreateTestHook = [&hooked](QDialog& d) {
        ++hooked;
        EXPECT_TRUE(dynamic_cast<TTinCreateForm*>(&d));
        static_cast<TTinCreateForm&>(d).edName->setText("Önteszt");
    };
    Form->TinCreateTestResult = mrOK;
    Run("acToolTinCreate", {0});
    EXPECT_EQ(hooked, 1);
    ASSERT_EQ(Tins().size(), 1u);
    EXPECT_EQ(Tins()[0]->Name, "Önteszt");
    // The cancelled cleaning writes nothing to the log, so the last two entries are those of the
    // creation and of the contour set.
    Form->TinCleanTestResult = mrCancel;
    Run("acToolTinClean", {0});
    Form->ContourTestResult = mrOK;
    Run("acToolContourCreate", {0});
    EXPECT_NE(FindContourOfTin(*Map, *Tins()[0]), nullptr);
    // Without two entries, size() - 2 would wrap around, as the size is unsigned.
    ASSERT_GE(Form->FSelfTestLog.size(), 2u);
    EXPECT_EQ(Form->FSelfTestLog[Form->FSelfTestLog.size() - 2], "     TIN létrehozása: 1 TIN, 4 háromszög.");
    EXPECT_EQ(Form->FSelfTestLog.back(),
              "     Szintvonalrajz: 1 létrehozva; a beállítások a tulajdonságpanelen.");
    Form->FSelfTest = false;
}

TEST_F(MainTinTest, TheMapToolsRunThroughTheirActions) {
    MakeTins({0});
    TTinEnt* tin = Tins()[0];
    // The id is kept for comparison with the tool's state and for linking the contour set to this
    // TIN.
    const int32_t id = tin->Id;
    Trigger("acToolTinToggle");
    // One click switches one triangle and is an undo step by itself, without Enter.
    ClickAt({4.7, 1.7});
    EXPECT_EQ(CountDisabledTriangles(*tin), 1);
    EXPECT_EQ(Map->UndoCaption(), "TIN háromszögek ki/be");

    Trigger("acToolTinFlip");
    ClickAt({4.7, 1.7});
    // The first click only remembers the TIN; nothing is swapped until a neighbouring triangle is
    // picked.
    EXPECT_EQ(Form->FTools->TinSwapTin, id);
    // In the right-hand triangle, which shares the edge (10,0)-(4,5) with the lower one. The swap
    // replaces that edge by (0,0)-(10,10). With an inner point at (5,5) the new edge would run
    // through it and one triangle would be flat.
    ClickAt({8, 5});
    EXPECT_EQ(Map->UndoCaption(), "TIN oldalcsere");
    EXPECT_EQ(Status(), "A közös oldal kicserélve. Folytatás: a következő háromszögpár; kilépés: Esc.");

    auto set = std::make_unique<TContourEnt>();
    set->TinId = id;
    set->MajorStep = 0.5;
    // Only major contours, at every 0.5 m. The set is added directly to the map, so this test
    // needs no contour dialog.
    set->MinorCount = 0;
    Map->AddObject(std::move(set));
    Trigger("acToolContourLabel");
    Key(86);
    EXPECT_TRUE(Form->FTools->ContourLineActive);
    // The line crosses the square at y = 5. The ground rises from 100.075 at x = 1 to 100.5 at x =
    // 5, so it meets the contour at 100.5.
    ClickAt({1, 5});
    ClickAt({9, 5});
    Key(13);
    EXPECT_EQ(Map->UndoCaption(), "Szintvonal megírása");
    EXPECT_EQ(Status().rfind("Szintvonal megírása (vonallánc mód): ", 0), 0u);
    // The status would mention contours not being crossed if the line had missed them.
    EXPECT_EQ(Status().find("nem metszett"), std::string::npos) << Status();
}

} // namespace
