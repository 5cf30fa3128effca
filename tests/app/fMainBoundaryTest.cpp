// The boundary adjustment through the main window: the tool picks parcels and the new boundary on
// the map control, Enter opens the dialog, its own buttons confirm or cancel, and the adjustment is
// one undo step.
#include "app/MainFormFixture.h"
#include "app/fMain.h"

#include "construct/uLegalArea.h"
#include "model/uText.h"
#include "parcel/fBoundaryAdjust.h"
#include "parcel/uBoundaryExecute.h"
#include "platform/uDialogChoices.h"
#include "support/DocBuilder.h"
#include "ui/uRadioGroup.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Each test builds its own two-parcel map through Build, drives the tool with clicks and Enter,
// and checks the dialog from inside its queued answer. Map, P125, P126 and Line do not own what
// they point to.
class MainBoundaryTest : public MainFilesTest {
protected:
    void SetUp() override {
        MainFilesTest::SetUp();
        // Resets all remembered choices, since one test leaves changed ones behind and another
        // checks the defaults.
        DialogChoices() = TDialogChoices();
        // The control gets a fixed size and is shown before any map opens, so that zooming and the
        // conversion from map to screen work with real dimensions.
        Form->FMapControl->resize(800, 600);
        Form->FMapControl->show();
        QCoreApplication::processEvents();
    }
    // Parcels 125 (1500 m²) and 126 (1500 m²) side by side and a line at easting lineX.
    void Build(double lineX, bool legalField = true) {
        auto m = std::make_unique<TMapDoc>();
        m->Name = "rendezes";
        m->Template->exportFormat = "eing";
        // The address is kept because m gives up ownership when it is moved into Open below.
        Map = m.get();
        TDocBuilder b{*Map};
        TTableDef& parcels = b.Table("FOLDRESZLETEK");
        for (const char* f : {"GEOBJ_ID", "HRSZ"}) TDocBuilder::Field(parcels, f);
        if (legalField) TDocBuilder::Field(parcels, "JOGI_TERULET");
        b.Layer(20, "FOLDRESZLETEK").geometry = lgPolygon;
        b.Layer(106, "").geometry = lgAny;
        b.Layer(1, "").geometry = lgPoint;
        P125 = Parcel(b, 0, 30, "125", "1500");
        // The drawn area is 30 by 50, that is 1500, but the legal area is 1499. This one square
        // metre makes the legal total 2999 against 3000 after the adjustment, which the dialog
        // must report as -1.
        P126 = Parcel(b, 30, 60, "126", "1499");
        LineX = lineX;
        // The line spans the full height of the parcels. At easting 27 it cuts a strip of 3 by 50,
        // 150 m², off the side of 125 that touches 126.
        Line = b.Poly(okPolyline, {{{lineX, 0}, {lineX, 50}}}, 106);
        Open(std::move(m));
        Form->SetActiveMap(Map);
        Map->ActiveLayer = 20;
        Form->ZoomAll();
        Form->FTools->SnapOn = false;
        Map->ClearSelection();
    }
    TPolyEnt* Parcel(TDocBuilder& b, double x0, double x1, const char* hrsz, const char* legal) {
        TPolyEnt* p = b.Poly(okPolygon, {{{x0, 0}, {x1, 0}, {x1, 50}, {x0, 50}}}, 20);
        p->SetAttrValue("HRSZ", hrsz);
        p->SetAttrValue("GEOBJ_ID", std::string("P") + hrsz);
        p->SetAttrValue("JOGI_TERULET", legal);
        return p;
    }
    void ClickAt(TPt p) {
        const auto s = Form->FViewport->MapToScreen(p);
        // Rounding to whole pixels moves the click by at most half a pixel in each direction.
        const auto x = int32_t(std::lround(s.X)), y = int32_t(std::lround(s.Y));
        Form->MapMouseMove(nullptr, 0, x, y);
        Form->MapMouseDown(nullptr, 0, 0, x, y);
        Form->MapMouseUp(nullptr, 0, 0, x, y);
    }
    void ChooseTool() {
        Form->UpdateAllActions();
        QAction* a = Form->Action("acToolBoundaryAdjust");
        ASSERT_NE(a, nullptr);
        // A disabled action would ignore the trigger without a sign, and the failure would show up
        // only later as a dialog that never came.
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
    }
    void Enter() {
        int32_t key = 13;
        Form->MapKeyDown(nullptr, key, 0);
    }
    // The tool, both parcels and (when asked) the line clicked, then Enter with check answering.
    void Adjust(std::function<int(TBoundaryAdjustForm&)> check, bool withLine = true) {
        // Queued first because Enter does not return until the dialog has closed. A dialog of
        // another type is reported and cancelled instead of being used through a null pointer.
        QueueModalAnswer([check](QDialog& d) {
            auto* f = dynamic_cast<TBoundaryAdjustForm*>(&d);
            EXPECT_NE(f, nullptr);
            return f ? check(*f) : int(mrCancel);
        });
        ChooseTool();
        // Easting 10 lies in 125 and 45 in 126, clear of both lines used by the tests, at 5 and
        // 27. The third click is on the line inside 125, so there the line has to win over the
        // parcel.
        ClickAt({10, 25});
        ClickAt({45, 25});
        if (withLine) ClickAt({LineX, 25});
        Enter();
    }
    std::string Describe() const {
        std::string s;
        for (const auto& o : Map->Objects) {
            s += std::to_string(o->Id) + ":" + std::to_string(o->Layer);
            for (const std::string& a : o->Attrs) s += "|" + a;
            if (const auto* p = dynamic_cast<const TMapPoint*>(o.get()))
                s += "@" + FormatFixedInv(p->X, 6) + "," + FormatFixedInv(p->Y, 6);
            if (const auto* poly = dynamic_cast<const TPolyEnt*>(o.get()))
                for (const TIdArray& ring : poly->Rings) {
                    s += "[";
                    for (int32_t id : ring) s += std::to_string(id) + " ";
                    s += "]";
                }
            s += "\n";
        }
        return s;
    }
    static std::string Info(const TBoundaryAdjustForm& f) { return f.lblInfo->text().toStdString(); }
    static std::string Cell(const QTableWidget* g, int row, int col) {
        // QTableWidget returns null for a cell that was never filled; it is read as empty text.
        const QTableWidgetItem* item = g->item(row, col);
        return item ? item->text().toStdString() : std::string();
    }

    TMapDoc* Map = nullptr;
    TPolyEnt *P125 = nullptr, *P126 = nullptr, *Line = nullptr;
    double LineX = 0;
};

TEST_F(MainBoundaryTest, ClickedBoundaryMovesInOneUndoStep) {
    Build(27);
    // The line is deleted during the adjustment, so its id is the only way to ask for it
    // afterwards.
    const int32_t lineId = Line->Id;
    Adjust([this](TBoundaryAdjustForm& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Telekhatár-rendezés");
        EXPECT_EQ(f.Selection.size(), 3u);
        EXPECT_EQ(f.Grid->rowCount(), 2);
        EXPECT_EQ(Cell(f.Grid, 0, 0), "125");
        EXPECT_EQ(Cell(f.Grid, 0, 1), "1500");
        EXPECT_EQ(Cell(f.Grid, 0, 2), "-150.00");
        EXPECT_EQ(Cell(f.Grid, 1, 2), "+150.00");
        EXPECT_EQ(Cell(f.Grid, 1, 3) + "|" + Cell(f.Grid, 1, 5), "1650|1650");
        EXPECT_TRUE(f.rgAreaMethod->isEnabled());
        EXPECT_EQ(f.lblLayers->text().toStdString(), "Bennfoglalt (lefedő) poligonok: nincsenek.");
        // Technical method: 1500 + 1499 before against 1350 + 1650 after.
        EXPECT_EQ(Info(f), "1 átkerülő terület (1 vonal); 0 másik földrészletre kerülő objektum (pl. épület, "
                           "EÖI, címkoordináta), ebből 0 átszámozva. " +
                               FormatMunicipalCollector(-1));
        EXPECT_FALSE(Form->FTools->GuideSegments.empty()) << "the preview shows the plan";
        // A typed starting legal area takes part and survives the next re-plan.
        f.gridLegal->item(1, 2)->setText("1500");
        // With 1500 as the starting legal area of 126 both totals are 3000, so the difference and
        // its message disappear.
        EXPECT_EQ(Info(f).find("Községi"), std::string::npos) << Info(f);
        // Changing the method and back plans twice more. Had the typed 1500 been lost on the way,
        // the total would be 2999 again and the message would return.
        f.rgAreaMethod->SetItemIndex(1);
        EXPECT_EQ(Cell(f.Grid, 1, 5), "1650");
        f.rgAreaMethod->SetItemIndex(0);
        EXPECT_EQ(Info(f).find("Községi"), std::string::npos) << Info(f);
        f.chkDeleteCutters->setChecked(true);
        return int(mrOK);
    });
    EXPECT_EQ(PendingModalAnswers(), 0);
    EXPECT_EQ(Map->UndoCaption(), "Telekhatár-rendezés");
    EXPECT_NEAR(Map->ObjectArea(P125), 1350, 1e-6);
    EXPECT_NEAR(Map->ObjectArea(P126), 1650, 1e-6);
    EXPECT_EQ(GetLegalArea(*Map, P126), 1650);
    EXPECT_EQ(Map->FindById(lineId), nullptr);
    EXPECT_TRUE(P125->Selected && P126->Selected);
    EXPECT_EQ(Form->StatusPanelText(3),
              "Telekhatár-rendezés: 2 poligon módosult; 0 új lefedő poligon; 0 objektum "
              "másik földrészletre került, 0 átszámozva; 0 új, 4 törölt töréspont; 1 "
              "vonal törölve.");
    EXPECT_TRUE(Form->FTools->GuideSegments.empty()) << "the preview is gone";
    EXPECT_TRUE(DialogChoices().DeleteCuttersChoice);
    // As with the line, the parcel is looked up by id after Undo. One Undo has to restore the area
    // and the deleted line and leave nothing more to undo.
    const int32_t id125 = P125->Id;
    Map->Undo();
    EXPECT_NEAR(Map->ObjectArea(Map->FindById(id125)), 1500, 1e-6);
    EXPECT_NE(Map->FindById(lineId), nullptr);
    EXPECT_FALSE(Map->CanUndo());
}

TEST_F(MainBoundaryTest, ChoicesCarryOverWithinTheRun) {
    Build(27);
    Adjust([](TBoundaryAdjustForm& f) {
        EXPECT_FALSE(f.chkDeleteCutters->isChecked());
        EXPECT_TRUE(f.chkDeletePoints->isChecked());
        f.chkDeleteCutters->setChecked(true);
        f.chkDeletePoints->setChecked(false);
        f.rgAreaMethod->SetItemIndex(1);
        // The dialog is cancelled on purpose: the choices made in it must be remembered even
        // though no adjustment follows.
        f.btnCancel->click();
        return int(mrCancel);
    });
    EXPECT_FALSE(Map->CanUndo());
    // Adjust repeats the same three clicks, which need an empty selection to pick the objects
    // again.
    Map->ClearSelection();
    Adjust([](TBoundaryAdjustForm& f) {
        EXPECT_TRUE(f.chkDeleteCutters->isChecked());
        EXPECT_FALSE(f.chkDeletePoints->isChecked());
        EXPECT_EQ(f.rgAreaMethod->ItemIndex(), 1);
        return int(mrCancel);
    });
}

TEST_F(MainBoundaryTest, RefusedPlanIsRedAndChangesNothing) {
    // The line at easting 5 cuts off the strip from 0 to 5, while the common boundary lies at 30.
    Build(5); // the strip cut off 125 borders no other parcel
    const std::string content = Describe();
    Adjust([](TBoundaryAdjustForm& f) {
        EXPECT_EQ(Info(f), "A vonalak nem módosítják a poligonok közös határát.");
        EXPECT_EQ(f.lblInfo->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_FALSE(f.btnOK->isEnabled());
        EXPECT_FALSE(f.chkDeletePoints->isEnabled());
        return int(mrOK); // the disabled button accepts nothing
    });
    EXPECT_FALSE(Map->CanUndo());
    EXPECT_EQ(Describe(), content);
}

TEST_F(MainBoundaryTest, WithoutLegalAreaFieldTheMethodIsTechnical) {
    Build(27, false);
    Adjust([](TBoundaryAdjustForm& f) {
        EXPECT_FALSE(f.rgAreaMethod->isEnabled());
        EXPECT_FALSE(f.pnlLegal->isEnabled());
        EXPECT_EQ(f.Plan.AreaMethod, 0);
        EXPECT_EQ(Info(f).find("Községi"), std::string::npos) << Info(f);
        return int(mrCancel);
    });
}

TEST_F(MainBoundaryTest, TwoObjectsNeverOpenTheDialog) {
    Build(27);
    Adjust([](TBoundaryAdjustForm&) { return int(mrCancel); }, false);
    // The answer is still waiting, which proves that no dialog opened. It is then removed so that
    // it cannot answer a later one.
    EXPECT_EQ(PendingModalAnswers(), 1);
    ClearModalAnswers();
    EXPECT_FALSE(Map->CanUndo());
}

TEST_F(MainBoundaryTest, ExecutionThatModifiesNoPolygonLeavesTheMapAsItWas) {
    Build(27);
    for (TMapObject* o :
         {static_cast<TMapObject*>(P125), static_cast<TMapObject*>(P126), static_cast<TMapObject*>(Line)})
        o->SetSelected(true);
    // The form is prepared but never shown, so the test can alter the finished plan before it is
    // carried out.
    TBoundaryAdjustForm form(Form.get());
    form.Prepare(Map, Map->SelectedObjects());
    ASSERT_TRUE(form.Plan.Ok);
    form.chkDeleteCutters->setChecked(true);
    // Clearing the flags leaves no parcel to modify while the deletion of the line is still
    // requested. The commit must then take back that deletion too and leave no undo step.
    for (TAdjParcel& p : form.Plan.Parcels) p.Changed = false;
    const std::string content = Describe();
    const TAdjCounts counts = Form->CommitBoundaryAdjust(form);
    EXPECT_EQ(counts.ModifiedPolygons, 0);
    EXPECT_EQ(Describe(), content) << "the deleted line came back";
    EXPECT_FALSE(Map->CanUndo());
}

TEST_F(MainBoundaryTest, SelfTestLogsInsteadOfOpeningTheDialog) {
    Build(27);
    Form->FSelfTest = true;
    // The steps of Adjust are written out because no dialog may open here; Adjust would queue an
    // answer that nobody takes.
    ChooseTool();
    ClickAt({10, 25});
    ClickAt({45, 25});
    ClickAt({27, 25});
    Enter();
    Form->FSelfTest = false;
    // Asserted, not just expected, because back() on an empty log is undefined.
    ASSERT_FALSE(Form->FSelfTestLog.empty());
    EXPECT_EQ(Form->FSelfTestLog.back(), "     telekhatár-rendezés: 3 objektum");
    EXPECT_FALSE(Map->CanUndo());
}

} // namespace
