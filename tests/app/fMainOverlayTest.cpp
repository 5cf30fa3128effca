/*
 * Runs the overlay operations of the main window through their modal form, on a small map built in
 * memory. Apart from the menu test, the tests place rectangles, queue a callback with AnswerForm
 * and trigger the command. The callback runs while the form is open, checks and fills its
 * controls, and returns the dialog's result. It must be queued before the trigger, which waits for
 * that result. The tests then look at the map, the undo stack or the status panel. Choices
 * remembered from one run to the next live in DialogChoices(), outside the fixture, so SetUp
 * resets them.
 */
#include "app/MainFormFixture.h"
#include "app/fMain.h"

#include "parcel/fOverlay.h"
#include "platform/uDialogChoices.h"
#include "support/DocBuilder.h"
#include "ui/fPointCode.h"
#include "ui/uRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Holds a map with polygon layers 20, 22 and 35, line layer 106 and point layer 1. Layers 20 and
// 22 have attribute tables and 35 has none, which decides what the form can offer for them.
class MainOverlayTest : public MainFilesTest {
protected:
    void SetUp() override {
        MainFilesTest::SetUp();
        // The remembered choices outlive a test. Without the reset, the defaults checked below
        // would depend on which tests ran before.
        DialogChoices() = TDialogChoices();
        auto m = std::make_unique<TMapDoc>();
        m->Name = "atfedes";
        Map = m.get();
        TDocBuilder b{*Map};
        TTableDef& parcels = b.Table("FOLDRESZLETEK");
        for (const char* f : {"GEOBJ_ID", "HRSZ", "FELIRAT"}) TDocBuilder::Field(parcels, f);
        TTableDef& subs = b.Table("ALRESZLETEK");
        for (const char* f : {"GEOBJ_ID", "HRSZ", "FELIRAT"}) TDocBuilder::Field(subs, f);
        // Index 1 is HRSZ, by the order of the names in the loop above. The intersection test
        // relies on its being required.
        subs.Fields[1]->required = true;
        TTableDef& points = b.Table("RESZLETPONTOK");
        TDocBuilder::Field(points, "PONTKOD", "point.code");
        b.Layer(20, "FOLDRESZLETEK").geometry = lgPolygon;
        b.Layer(22, "ALRESZLETEK").geometry = lgPolygon;
        b.Layer(35).geometry = lgPolygon;
        b.Layer(106).geometry = lgLine;
        b.Layer(1, "RESZLETPONTOK").geometry = lgPoint;
        // Corners of these polygons belong on point layer 1, so new ones fall under the point
        // codes defined below.
        for (int32_t l : {20, 22, 35}) Map->Template->LayerByNo(l)->vertexLayer = 1;
        auto g = std::make_unique<TPointCodeGroup>();
        g->name = "Részletpontok";
        g->tables = "RESZLETPONTOK";
        // A code is put together from rank, stab and kind: "1", "a" and "x" give "1ax", and the
        // second stab gives "1bx". "9zz" fits nothing here and is refused.
        auto rank = std::make_unique<TPointCodeRank>();
        rank->code = "1", rank->name = "Első rendű";
        g->Ranks.push_back(std::move(rank));
        g->Stabs = {{"a", "kő"}, {"b", "cső"}};
        g->Kinds = {{"x", "határpont"}};
        Map->Template->PointCodes.push_back(std::move(g));
        Open(std::move(m));
        Form->SetActiveMap(Map);
        // A point layer is active, so no polygon layer gets chosen as input merely for being
        // active. A test that wants that sets the layer itself.
        Map->ActiveLayer = 1;
    }
    // Adds five objects, the polygon and its four corners, and moves the corners to layer 1
    // whatever layer the polygon is on. The map owns the returned polygon.
    TPolyEnt* Rect(double x0, double y0, double x1, double y1, int32_t layer) {
        TDocBuilder b{*Map};
        TPolyEnt* p = b.Poly(okPolygon, {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}, layer);
        for (int32_t id : p->Rings[0]) Map->FindById(id)->Layer = 1;
        return p;
    }
    // The check is captured by value because it runs later, when the command opens its form. A
    // dialog of another type fails the test and is cancelled, so the command still returns.
    void AnswerForm(std::function<int(TOverlayForm&)> check) {
        QueueModalAnswer([check](QDialog& d) {
            auto* f = dynamic_cast<TOverlayForm*>(&d);
            EXPECT_NE(f, nullptr);
            return f ? check(*f) : int(mrCancel);
        });
    }
    static std::string Info(const TOverlayForm& f) { return f.lblInfo->text().toStdString(); }
    static bool EndsWith(const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }
    // Finds the entry by the layer number stored as its data, not by its text. For a layer that is
    // not in the list findData gives -1, which leaves the box without a selection.
    static void Choose(QComboBox* box, int32_t layer) { box->setCurrentIndex(box->findData(layer)); }

    // Not owned: SetUp hands the document over in Open and keeps this pointer to reach it.
    TMapDoc* Map = nullptr;
};

TEST_F(MainOverlayTest, TheOperationsStandInTheVectorMenu) {
    auto* item = Form->findChild<QAction*>("mnuOvIntersection");
    ASSERT_NE(item, nullptr);
    auto* vector = Form->MainMenu->findChild<QMenu*>("mnuVector");
    ASSERT_NE(vector, nullptr);
    EXPECT_TRUE(vector->actions().contains(item));
    EXPECT_EQ(vector->parent(), Form->MainMenu);
    EXPECT_EQ(vector->title().toStdString(), "Ve&ktor");
    // Directly after the modify menu.
    const QList<QAction*> top = Form->MainMenu->actions();
    const qsizetype modify = top.indexOf(Form->MainMenu->findChild<QMenu*>("mnuModify")->menuAction());
    ASSERT_GE(modify, 0);
    // value() gives a null pointer beyond the end, so a modify menu standing last fails the
    // comparison and does not read out of range.
    EXPECT_EQ(top.value(modify + 1), vector->menuAction());
    EXPECT_EQ(Form->MainMenu->findChild<QMenu*>("mnuOverlay"), nullptr);
    const char* names[] = {"acOvClip",         "acOvHull",    "acOvDifference", "acOvDissolve",
                           "acOvIntersection", "acOvSymDiff", "acOvUnion"};
    // The position in the list is the expected tag, from 0 for acOvClip to 6 for acOvUnion, so the
    // order of the names matters.
    for (int tag = 0; tag < 7; ++tag) {
        QAction* a = Form->Action(names[tag]);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->property("tag").toInt(), tag);
        EXPECT_FALSE(a->toolTip().isEmpty()) << names[tag];
    }
}

TEST_F(MainOverlayTest, UnionDefaultsToTheLayerWithItselfAndRefusesTheSameLayer) {
    // The squares overlap between x = 5 and x = 10. The union with itself keeps the left part, the
    // overlap and the right part apart, hence the 3 pieces from 2 inputs.
    Rect(0, 0, 10, 10, 35);
    Rect(5, 0, 15, 10, 35);
    AnswerForm([](TOverlayForm& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Unió");
        EXPECT_EQ(f.cbB->currentText().toStdString(), "(nincs – az A réteg egymást átfedő objektumai)");
        EXPECT_EQ(f.cbA->currentData().toInt(), 35);
        EXPECT_EQ(Info(f), "3 darab (2 bemeneti objektum)");
        EXPECT_TRUE(f.btnOK->isEnabled());
        Choose(f.cbB, 35);
        EXPECT_EQ(Info(f), "A bemeneti és az átfedő réteg nem lehet ugyanaz.");
        EXPECT_FALSE(f.btnOK->isEnabled());
        return int(mrOK); // the disabled button runs nothing
    });
    Trigger("acOvUnion");
    EXPECT_FALSE(Map->CanUndo());
}

TEST_F(MainOverlayTest, SelectedInputsChooseTheirLayerAndBadNumbersAreRefused) {
    Rect(0, 0, 10, 10, 22)->SetSelected(true);
    Rect(20, 0, 30, 10, 22)->SetSelected(true);
    Rect(40, 0, 50, 10, 22);
    // Reaches to x = 25, so it covers the first selected square fully and half of the second,
    // which gives 2 pieces. The square at x = 40 is not selected and is not counted as input.
    Rect(0, 0, 25, 10, 20);
    Map->ActiveLayer = 22;
    AnswerForm([](TOverlayForm& f) {
        EXPECT_EQ(f.cbA->currentData().toInt(), 22);
        EXPECT_TRUE(f.chkASel->isChecked());
        EXPECT_EQ(f.chkASel->text().toStdString(), "csak a kijelöltek (2)");
        EXPECT_FALSE(f.chkBSel->isEnabled());
        EXPECT_EQ(f.cbB->currentData().toInt(), 20);
        EXPECT_EQ(Info(f), "2 darab (2 bemeneti × 1 átfedő objektum)");
        struct TBad {
            QLineEdit* Edit;
            const char* Text;
            const char* Message;
        };
        for (const TBad& bad : {TBad{f.edMinArea, "-1", "Hibás minimális terület (m², ≥ 0)."},
                                TBad{f.edMinArea, "sok", "Hibás minimális terület (m², ≥ 0)."},
                                TBad{f.edMinArea, "1 2 3", "Hibás minimális terület (m², ≥ 0)."},
                                TBad{f.edTol, "1.5", "Hibás tűrés (m, 0 és 1 között)."},
                                TBad{f.edTol, "", "Hibás tűrés (m, 0 és 1 között)."}}) {
            // Each bad text is put back before the next one, and the button must come alive again.
            // That way every message belongs to its own text and not to an earlier one.
            const QString old = bad.Edit->text();
            bad.Edit->setText(bad.Text);
            EXPECT_EQ(Info(f), bad.Message) << bad.Text;
            EXPECT_FALSE(f.btnOK->isEnabled()) << bad.Text;
            bad.Edit->setText(old);
            EXPECT_TRUE(f.btnOK->isEnabled()) << bad.Text;
        }
        // An area as surveyors write it.
        f.edMinArea->setText("1 000,5");
        // A space between groups of three digits and a decimal comma are accepted, while "1 2 3"
        // above is not.
        EXPECT_TRUE(f.btnOK->isEnabled());
        f.edMinArea->setText("0.01");
        // The start number and the point code are checked once their boxes are ticked. The number
        // is made valid before the code is tried, so that its message does not stand in the way.
        f.chkPtNo->setChecked(true);
        f.edPtNo->setText("0");
        EXPECT_EQ(Info(f), "Hibás kezdő pontszám (pozitív egész szám).");
        f.edPtNo->setText("500");
        f.chkPtCode->setChecked(true);
        f.edPtCode->setText("");
        EXPECT_EQ(Info(f), "Adja meg az új pontok pontkódját.");
        f.edPtCode->setText("9zz");
        EXPECT_EQ(Info(f), "A(z) 9zz pontkód ezen a pontrétegen érvénytelen.");
        EXPECT_FALSE(f.btnOK->isEnabled());
        return int(mrCancel);
    });
    Trigger("acOvClip");
    EXPECT_FALSE(Map->CanUndo());
}

TEST_F(MainOverlayTest, NothingToDoOnATargetLayerButInPlaceTheInputsGo) {
    Rect(0, 0, 10, 10, 35);
    Rect(20, 0, 30, 10, 35);
    // Touches neither input, so the clip has no pieces. On a target layer nothing would change and
    // the button is off. In place the two inputs would be replaced by nothing, which is a change,
    // so it is on.
    Rect(100, 0, 110, 10, 20);
    AnswerForm([](TOverlayForm& f) {
        f.rbTarget->setChecked(true);
        EXPECT_TRUE(f.cbTarget->isEnabled());
        EXPECT_EQ(Info(f), "0 darab (2 bemeneti × 1 átfedő objektum). Nincs eredmény.");
        EXPECT_FALSE(f.btnOK->isEnabled());
        f.rbInPlace->setChecked(true);
        EXPECT_EQ(Info(f), "0 darab (2 bemeneti × 1 átfedő objektum); 2 bemeneti objektum törlődik");
        EXPECT_TRUE(f.btnOK->isEnabled());
        return int(mrCancel);
    });
    Trigger("acOvClip");
}

TEST_F(MainOverlayTest, AnInPlaceDifferenceCoveringEverythingDeletesTheInputsInOneStep) {
    Rect(0, 0, 10, 10, 35);
    Rect(20, 0, 30, 10, 35);
    Rect(-1, -1, 31, 11, 20);
    // Three rectangles of five objects each. The run deletes two of them, 2 × 5 = 10 objects with
    // their corners, and undo has to bring back all ten.
    const size_t before = Map->Objects.size();
    AnswerForm([](TOverlayForm& f) {
        EXPECT_TRUE(f.rbInPlace->isChecked());
        EXPECT_EQ(Info(f), "0 darab (2 bemeneti × 1 átfedő objektum); 2 bemeneti objektum törlődik");
        return int(mrOK);
    });
    Trigger("acOvDifference");
    EXPECT_EQ(Form->StatusPanelText(3), "Különbség: 0 új, 0 módosított, 2 törölt objektum, 0 új pont.");
    EXPECT_EQ(Map->UndoCaption(), "Különbség");
    EXPECT_EQ(Map->UndoStack.size(), 1u);
    // The corners go with them; the overlay keeps its own.
    EXPECT_EQ(Map->Objects.size(), before - 10);
    Map->Undo();
    EXPECT_EQ(Map->Objects.size(), before);
}

TEST_F(MainOverlayTest, ARunThatChangesNothingLeavesNoUndoStep) {
    // The id is kept, not the pointer, so the check at the end does not depend on the object
    // itself having survived.
    const int32_t alone = Rect(0, 0, 10, 10, 35)->Id;
    Rect(100, 0, 110, 10, 20);
    const std::string status = Form->StatusPanelText(3);
    AnswerForm([](TOverlayForm& f) {
        EXPECT_EQ(Info(f), "1 darab (1 bemeneti × 1 átfedő objektum); 1 változatlan (nincs átfedés)");
        // An unchanged piece still counts as a result, so the button stays on. The run then adds
        // no undo step and leaves the status text as it was.
        EXPECT_TRUE(f.btnOK->isEnabled());
        return int(mrOK);
    });
    Trigger("acOvDifference");
    EXPECT_FALSE(Map->CanUndo());
    EXPECT_EQ(Form->StatusPanelText(3), status);
    EXPECT_NE(Map->FindById(alone), nullptr);
}

TEST_F(MainOverlayTest, IntersectionWritesNumberedPiecesAndEachOperationRemembersItsChoices) {
    TPolyEnt* south = Rect(0, 0, 10, 10, 22);
    Rect(0, 10, 10, 20, 22);
    // The parcel covers both subparcels, so each comes out whole as one piece and takes over the
    // 5. The old value of the southern one must not survive.
    Rect(0, 0, 10, 20, 20)->SetAttrValue("HRSZ", "5");
    south->SetAttrValue("HRSZ", "régi");
    AnswerForm([](TOverlayForm& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Metszés");
        EXPECT_EQ(f.cbA->currentData().toInt(), 22);
        EXPECT_TRUE(f.rbTarget->isChecked());
        EXPECT_EQ(f.cbTarget->currentData().toInt(), 22);
        EXPECT_TRUE(f.chkDeleteInputs->isChecked());
        EXPECT_EQ(f.rgNumbering->ItemIndex(), 1);
        // HRSZ is required on the subparcels and the parcels have it: offered and checked.
        EXPECT_EQ(f.clbBFields->count(), 2);
        // EXPECT does not leave the callback, and item(1) is null in a shorter list. Cancelling
        // here avoids using it.
        if (f.clbBFields->count() != 2) return int(mrCancel);
        EXPECT_EQ(f.clbBFields->item(1)->text().toStdString(), "HRSZ");
        EXPECT_EQ(f.clbBFields->item(1)->checkState(), Qt::Checked);
        f.rgNumbering->SetItemIndex(2);
        f.edTol->setText("0.002");
        return int(mrOK);
    });
    Trigger("acOvIntersection");
    EXPECT_EQ(Form->StatusPanelText(3), "Metszés: 2 új, 0 módosított, 2 törölt objektum, 0 új pont.");
    std::vector<std::string> made;
    for (const auto& o : Map->Objects)
        if (o->Layer == 22) made.push_back(o->GetAttrValue("FELIRAT") + o->GetAttrValue("HRSZ"));
    // Both fields are joined, so "1.5" and "2.5" check the running number and the 5 from the
    // parcel together, in the order of the map's objects.
    EXPECT_EQ(made, (std::vector<std::string>{"1.5", "2.5"}));
    EXPECT_EQ(Map->SelectedCount(), 2);

    AnswerForm([](TOverlayForm& f) {
        EXPECT_EQ(f.edTol->text().toStdString(), "0.002");
        EXPECT_EQ(f.rgNumbering->ItemIndex(), 2);
        return int(mrCancel);
    });
    Trigger("acOvIntersection");
    // The clip must not see the tolerance 0.002 set for the intersection: it opens with its own
    // 0.001 and works in place.
    AnswerForm([](TOverlayForm& f) {
        EXPECT_EQ(f.edTol->text().toStdString(), "0.001");
        EXPECT_EQ(f.edMinArea->text().toStdString(), "0.01");
        EXPECT_TRUE(f.rbInPlace->isChecked());
        return int(mrCancel);
    });
    Trigger("acOvClip");
}

TEST_F(MainOverlayTest, ThePointCodeButtonWritesBackTheChosenCode) {
    Rect(0, 0, 10, 10, 35);
    // The common piece runs from (5, 0) to (10, 5). Its corner (10, 0) is already a corner of the
    // input and (5, 5) one of the overlay, which leaves two corners to be created.
    Rect(5, -5, 15, 5, 20);
    AnswerForm([](TOverlayForm& f) {
        EXPECT_FALSE(f.btnPtCode->isEnabled());
        f.chkPtCode->setChecked(true);
        EXPECT_TRUE(f.btnPtCode->isEnabled());
        // The button opens a second modal dialog while the first is still up, so its answer is
        // queued from inside the first callback and before the click.
        QueueModalAnswer([](QDialog& d) {
            auto* pick = dynamic_cast<TPointCodeForm*>(&d);
            EXPECT_NE(pick, nullptr);
            if (!pick) return int(mrCancel);
            EXPECT_EQ(pick->edCode->text().toStdString(), "1ax");
            // Index 1 is the stab "b", which turns "1ax" into "1bx".
            pick->cbStab->setCurrentIndex(1);
            return int(mrOK);
        });
        f.edPtCode->setText("1ax");
        f.btnPtCode->click();
        EXPECT_EQ(f.edPtCode->text().toStdString(), "1bx");
        EXPECT_TRUE(f.btnOK->isEnabled()) << Info(f);
        return int(mrOK);
    });
    Trigger("acOvClip");
    int32_t coded = 0;
    for (const auto& o : Map->Objects)
        if (const auto* p = dynamic_cast<const TMapPoint*>(o.get()); p && p->Code == "1bx") ++coded;
    EXPECT_EQ(coded, 2); // the piece's corners at (5, 0) and (10, 5) are new
    EXPECT_EQ(DialogChoices().OverlayPointCode, "1bx");
}

TEST_F(MainOverlayTest, HullGoesToATargetLayerAndGroupingNeedsAField) {
    Rect(0, 0, 10, 10, 35);
    Rect(20, 0, 30, 10, 35);
    AnswerForm([](TOverlayForm& f) {
        EXPECT_EQ(f.cbA->itemText(0).toStdString(), "(minden réteg)");
        EXPECT_EQ(f.cbA->currentData().toInt(), 35);
        EXPECT_FALSE(f.rbInPlace->isEnabled());
        EXPECT_TRUE(f.rbTarget->isChecked());
        // isHidden() tells that the box itself was hidden. isVisible() would also be false just
        // because the form is not on screen.
        EXPECT_TRUE(f.chkDeleteInputs->isHidden());
        EXPECT_EQ(Info(f), "1 darab (2 bemeneti objektum)");
        f.rgHullMode->SetItemIndex(2); // layer 35 has no table, so no field to group by
        EXPECT_EQ(Info(f), "Válasszon mezőt a csoportosításhoz.");
        EXPECT_FALSE(f.btnOK->isEnabled());
        // Back to the mode that needs no field, otherwise the form could not be accepted.
        f.rgHullMode->SetItemIndex(0);
        Choose(f.cbTarget, 22);
        return int(mrOK);
    });
    Trigger("acOvHull");
    EXPECT_EQ(Form->StatusPanelText(3), "Konvex burok: 1 új, 0 módosított, 0 törölt objektum, 0 új pont.");
    double area = 0;
    for (const auto& o : Map->Objects)
        if (o->Layer == 22) area += Map->ObjectArea(o.get());
    // One hull from x = 0 to 30 and y = 0 to 10 has an area of 300, the gap of 100 between the
    // squares included. Its corners are the outer corners of the squares, hence 0 new points.
    EXPECT_NEAR(area, 300, 1e-9);
}

} // namespace
