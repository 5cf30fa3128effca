// The area merge through the main window: the tool picks parcels on the map control, Enter opens
// the dialog, its own buttons confirm or cancel, and the merge is one undo step.
#include "app/MainFormFixture.h"
#include "app/fMain.h"

#include "construct/uLegalArea.h"
#include "model/uText.h"
#include "parcel/fAreaMerge.h"
#include "parcel/uMergeExecute.h"
#include "platform/uDialogChoices.h"
#include "support/DocBuilder.h"
#include "ui/uRadioGroup.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Drives the merge of neighbouring parcels from their selection to one new polygon and its undo.
// Build makes a map with three parcels in a row and, when asked, two subparcels; the selection
// comes from clicks or is set directly, and Enter or the tool itself then opens the dialog for a
// handler queued beforehand. Handlers check the plan, grid and messages while they change the
// inputs. Afterwards the tests read the map and the undo state, with Describe as the content to
// match when nothing may change. One test hands an unusable plan straight to the execution.
class MainAreaMergeTest : public MainFilesTest {
protected:
    void SetUp() override {
        MainFilesTest::SetUp();
        // Resets the remembered choices, because accepting a dialog changes them: the first test
        // leaves LegalMethodChoice at 1, and a later one could otherwise begin with the legal
        // method.
        DialogChoices() = TDialogChoices();
        Form->FMapControl->resize(800, 600);
        Form->FMapControl->show();
        QCoreApplication::processEvents();
    }
    // Parcels 125 (1500 m²), 126 (1501.4 m²) and 127 in a row, each with one subparcel when asked.
    void Build(bool legalField = true, bool subparcels = false, const char* subUse2 = "X") {
        auto m = std::make_unique<TMapDoc>();
        m->Name = "egyesites";
        Map = m.get();
        Map->Template->exportFormat = "eing";
        TDocBuilder b{*Map};
        TTableDef& parcels = b.Table("FOLDRESZLETEK");
        for (const char* f : {"GEOBJ_ID", "HRSZ", "MUVEL_AG"}) TDocBuilder::Field(parcels, f);
        // Without this field the dialog has no legal area to work on, and its legal controls are
        // disabled.
        if (legalField) TDocBuilder::Field(parcels, "JOGI_TERULET");
        TTableDef& subs = b.Table("ALRESZLETEK");
        for (const char* f : {"GEOBJ_ID", "HRSZ", "ALATORES", "MUVEL_AG"}) TDocBuilder::Field(subs, f);
        subs.FieldByName("MUVEL_AG")->required = true;
        b.Layer(20, "FOLDRESZLETEK").geometry = lgPolygon;
        b.Layer(21, "ALRESZLETEK").geometry = lgPolygon;
        b.Layer(1, "").geometry = lgPoint;
        Map->Template->LayerByNo(20)->name = "Földrészletek";
        Map->Template->LayerByNo(21)->name = "Alrészletek";
        P125 = Parcel(b, 0, 30, "125", "1500");
        // 30.028 m × 50 m = 1501.4 m², neither whole nor equal to the legal 1499, so both the
        // rounding and the legal difference show in the results.
        P126 = Parcel(b, 30, 60.028, "126", "1499");
        P127 = Parcel(b, 60.028, 80, "127", "1000");
        if (subparcels) {
            // S125 and S126 stay null unless subparcels are asked for. An equal MUVEL_AG lets the
            // two merge, a different one keeps them apart.
            S125 = Sub(b, 0, 30, "125", "X");
            S126 = Sub(b, 30, 60.028, "126", subUse2);
        }
        Open(std::move(m));
        Form->SetActiveMap(Map);
        Map->ActiveLayer = 20;
        Form->ZoomAll();
        Form->FTools->SnapOn = false;
    }
    TPolyEnt* Parcel(TDocBuilder& b, double x0, double x1, const char* hrsz, const char* legal) {
        TPolyEnt* p = b.Poly(okPolygon, {{{x0, 0}, {x1, 0}, {x1, 50}, {x0, 50}}}, 20);
        p->SetAttrValue("HRSZ", hrsz);
        p->SetAttrValue("GEOBJ_ID", std::string("P") + hrsz);
        p->SetAttrValue("JOGI_TERULET", legal);
        return p;
    }
    TPolyEnt* Sub(TDocBuilder& b, double x0, double x1, const char* hrsz, const char* use) {
        TPolyEnt* p = b.Poly(okPolygon, {{{x0, 0}, {x1, 0}, {x1, 50}, {x0, 50}}}, 21);
        p->SetAttrValue("HRSZ", hrsz);
        p->SetAttrValue("MUVEL_AG", use);
        return p;
    }
    // A pixel whose best pick is the polygon.
    bool PixelOf(TPolyEnt* poly, int32_t& x, int32_t& y) {
        const TPtArray ring = Map->RingCoords(poly, 0);
        const TPt c = PolygonLabelPoint(ring);
        std::vector<TPt> tries{c};
        for (TPt v : ring)
            for (double f : {0.3, 0.6, 0.9}) tries.push_back(c + (v - c) * f);
        // Tries the label point first, then points at 30, 60 and 90 percent of the way from it to
        // each corner, until the tool's own pick puts the polygon in front. The pick is made at
        // the rounded pixel, just as a click would see it. When no try succeeds, x and y hold the
        // last one.
        for (TPt t : tries) {
            const auto s = Form->FViewport->MapToScreen(t);
            x = int32_t(std::lround(s.X));
            y = int32_t(std::lround(s.Y));
            Form->FTools->CollectCandidates(x, y, {Map});
            if (!Form->FTools->PickCandidates.empty() && Form->FTools->PickCandidates.front() == poly)
                return true;
        }
        return false;
    }
    void Click(TPolyEnt* poly) {
        int32_t x = 0, y = 0;
        // This ASSERT ends the helper without a click, but the calling test goes on.
        ASSERT_TRUE(PixelOf(poly, x, y));
        Form->MapMouseMove(nullptr, 0, x, y);
        Form->MapMouseDown(nullptr, 0, 0, x, y);
        Form->MapMouseUp(nullptr, 0, 0, x, y);
    }
    void ChooseTool() {
        // Brings the actions up to date with the current map and selection, so that the enabled
        // check below does not see an old state.
        Form->UpdateAllActions();
        QAction* a = Form->Action("acToolAreaMerge");
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
    }
    void Enter() {
        // 13 is the key code of Enter. The dialog opens within the key handler, so its answer must
        // be queued before.
        int32_t key = 13;
        Form->MapKeyDown(nullptr, key, 0);
    }
    // The selected parcels merged through the tool, which opens at once on two or more selected
    // polygons; check answers the dialog.
    void MergeSelected(std::function<int(TAreaMergeForm&)> check) {
        QueueModalAnswer([check](QDialog& d) {
            auto* f = dynamic_cast<TAreaMergeForm*>(&d);
            EXPECT_NE(f, nullptr);
            return f ? check(*f) : int(mrCancel);
        });
        ChooseTool();
    }
    // Every object's id, layer, attributes, coordinates and rings: the map's content whatever the
    // objects' addresses (a reverted snapshot makes new ones).
    std::string Describe() const {
        // Objects are written in map order, so a changed order counts as a change too.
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
    static bool EndsWith(const std::string& s, const std::string& tail) {
        // The lengths are compared first, because the unsigned difference would wrap round for a
        // tail longer than the text.
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }
    static std::string Info(const TAreaMergeForm& f) { return f.lblInfo->text().toStdString(); }
    static QColor InfoColour(const TAreaMergeForm& f) {
        return f.lblInfo->palette().color(QPalette::WindowText);
    }
    static std::string Cell(const QTableWidget* g, int row, int col) {
        const QTableWidgetItem* item = g->item(row, col);
        return item ? item->text().toStdString() : std::string();
    }

    TMapDoc* Map = nullptr;
    TPolyEnt *P125 = nullptr, *P126 = nullptr, *P127 = nullptr, *S125 = nullptr, *S126 = nullptr;
};

TEST_F(MainAreaMergeTest, ClickedParcelsMergeInOneUndoStep) {
    Build();
    const size_t before = Map->Objects.size();
    const int32_t id125 = P125->Id, id126 = P126->Id;
    // With two or more polygons selected the tool would open its dialog at once, before the
    // clicks.
    Map->ClearSelection();
    QueueModalAnswer([this](QDialog& d) {
        auto* f = dynamic_cast<TAreaMergeForm*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f) return int(mrCancel);
        EXPECT_EQ(f->windowTitle().toStdString(), "Területegyesítés");
        EXPECT_EQ(f->edHrsz->text().toStdString(), "125");
        EXPECT_EQ(f->lblHrszHint->text().toStdString(), "javaslat: 125");
        EXPECT_EQ(f->Grid->rowCount(), 3);
        EXPECT_EQ(Cell(f->Grid, 0, 0), "125");
        EXPECT_EQ(Cell(f->Grid, 0, 1), "az adatok forrása");
        EXPECT_EQ(Cell(f->Grid, 0, 2), "1500");
        EXPECT_EQ(Cell(f->Grid, 1, 0), "126");
        EXPECT_EQ(Cell(f->Grid, 1, 1), "");
        EXPECT_EQ(Cell(f->Grid, 1, 2), "1501");
        EXPECT_EQ(Cell(f->Grid, 2, 0), "125");
        EXPECT_EQ(Cell(f->Grid, 2, 1), "egyesített földrészlet");
        EXPECT_EQ(Cell(f->Grid, 2, 2) + "|" + Cell(f->Grid, 2, 3) + "|" + Cell(f->Grid, 2, 4), "3001|0|3001");
        EXPECT_TRUE(f->btnOK->isEnabled());
        EXPECT_EQ(f->lblLayers->text().toStdString(), "Bennfoglalt (lefedő) poligonok: nincsenek.");
        // The technical method: legal areas 1500 + 1499 against 3001.4 m².
        EXPECT_TRUE(f->rgAreaMethod->isEnabled());
        // The technical method takes the rounded measured area, 3001 m², as the legal one. The
        // sources had 1500 + 1499 = 2999 m², and 2999 - 3001 = -2 is the difference reported.
        EXPECT_TRUE(EndsWith(Info(*f), " Jogi terület: 3001 m². Községi gyűjtő: -2 m².")) << Info(*f);
        EXPECT_EQ(InfoColour(*f), f->palette().color(QPalette::WindowText));
        // Another parcel's number: a dark-red warning, not a refusal.
        f->edHrsz->setText("127");
        EXPECT_TRUE(EndsWith(Info(*f), " m².\r\nFigyelem: A(z) 127 helyrajzi szám már létezik a térképen."))
            << Info(*f);
        EXPECT_EQ(InfoColour(*f), QColor(128, 0, 0));
        EXPECT_TRUE(f->btnOK->isEnabled());
        f->edHrsz->setText("126");
        EXPECT_EQ(Info(*f).find("Figyelem"), std::string::npos) << "126 is one of the sources";
        // An empty number falls back to the suggestion, so the merged parcel does not end up
        // without one.
        f->edHrsz->setText("");
        EXPECT_EQ(f->NewHrsz(), "125");
        // The legal method with starting areas 1000 and 2000 typed into the grid.
        f->rgAreaMethod->SetItemIndex(1);
        f->gridLegal->item(0, 2)->setText("1000");
        f->gridLegal->item(1, 2)->setText("2000");
        // Under the legal method the starting areas are added, 1000 + 2000 = 3000, and no
        // difference remains to be reported.
        EXPECT_EQ(Cell(f->Grid, 2, 4), "3000");
        EXPECT_TRUE(EndsWith(Info(*f), " Jogi terület: 3000 m².")) << Info(*f);
        EXPECT_FALSE(Form->FTools->GuideSegments.empty()) << "the preview shows the plan";
        return int(mrOK);
    });
    ChooseTool();
    Click(P125);
    Click(P126);
    EXPECT_TRUE(P125->Selected && P126->Selected);
    Enter();
    EXPECT_EQ(PendingModalAnswers(), 0);
    EXPECT_EQ(Map->UndoCaption(), "Területegyesítés");
    // Even the parcel that supplies the data is replaced: its id is gone, while its HRSZ and
    // GEOBJ_ID go on in the new polygon.
    ASSERT_EQ(Map->FindById(id125), nullptr);
    const TMapObjArray selected = Map->SelectedObjects();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(Map->GetFieldValue(selected[0], "HRSZ"), "125");
    EXPECT_EQ(Map->GetFieldValue(selected[0], "GEOBJ_ID"), "P125");
    EXPECT_EQ(GetLegalArea(*Map, selected[0]), 3000);
    // The two corners deleted are the ends of the shared border, (30, 0) and (30, 50), which lie
    // on straight sides after the merge.
    EXPECT_EQ(Form->StatusPanelText(3),
              "Területegyesítés: 2 poligon -> HRSZ 125; lefedő poligonok: 0 új, 0 frissítve; "
              "0 érintett objektum, 0 átszámozva; 2 töréspont törölve.");
    EXPECT_TRUE(Form->FTools->GuideSegments.empty()) << "the preview is gone";
    EXPECT_EQ(DialogChoices().LegalMethodChoice, 1);
    Map->Undo();
    EXPECT_EQ(Map->Objects.size(), before);
    // Looked up by id, because the pointers from Build may refer to objects that no longer exist
    // after the merge and the undo.
    EXPECT_NE(Map->FindById(id126), nullptr);
    EXPECT_FALSE(Map->CanUndo());
}

TEST_F(MainAreaMergeTest, CancelChangesNothing) {
    Build();
    Map->ClearSelection();
    P125->SetSelected(true);
    P126->SetSelected(true);
    const std::string content = Describe();
    MergeSelected([](TAreaMergeForm& f) {
        EXPECT_TRUE(f.btnOK->isEnabled());
        f.btnCancel->click();
        return int(mrCancel);
    });
    EXPECT_FALSE(Map->CanUndo());
    EXPECT_EQ(Describe(), content);
    EXPECT_TRUE(Form->FTools->GuideSegments.empty());
}

TEST_F(MainAreaMergeTest, RefusedPlanIsRedAndMergesNothing) {
    Build();
    Map->ClearSelection();
    P125->SetSelected(true);
    // 126 lies between 125 and 127, so these two are 30.028 m apart and have no common border.
    P127->SetSelected(true);
    const std::string content = Describe();
    MergeSelected([this](TAreaMergeForm& f) {
        EXPECT_EQ(Info(f),
                  "A poligonok nem alkotnak összefüggő területet (közös határszakasz nélküli poligon: 127).");
        EXPECT_EQ(InfoColour(f), QColor(Qt::red));
        EXPECT_FALSE(f.btnOK->isEnabled());
        EXPECT_TRUE(Form->FTools->GuideSegments.empty()) << "a refused plan has no preview";
        return int(mrOK); // the disabled button accepts nothing
    });
    EXPECT_FALSE(Map->CanUndo());
    EXPECT_EQ(Describe(), content);
}

TEST_F(MainAreaMergeTest, ReversedLetteringAndCoveringLayerSwitch) {
    Build(true, true, "Y");
    Map->ClearSelection();
    P125->SetSelected(true);
    P126->SetSelected(true);
    MergeSelected([this](TAreaMergeForm& f) {
        EXPECT_EQ(f.lblLayers->text().toStdString(), "Bennfoglalt (lefedő) poligonok egyesítése:");
        EXPECT_EQ(f.clbLayers->count(), 1);
        EXPECT_EQ(f.clbLayers->item(0)->text().toStdString(), "Alrészletek: 2 -> 2 (0 egyesített, 2 marad)");
        // Finds the letter of a subparcel that forms a group alone; for one in a larger group or
        // in none it gives "?", which then fails the comparison.
        auto letterOf = [&f](int32_t id) {
            for (const TMergeGroup& g : f.Plan.Groups)
                if (g.MemberIds == TIdArray{id}) return g.Piece.Letter;
            return std::string("?");
        };
        EXPECT_EQ(letterOf(S125->Id) + letterOf(S126->Id), "ab");
        f.tbReverse->click();
        EXPECT_EQ(Cell(f.Grid, 0, 0), "126");
        EXPECT_EQ(Cell(f.Grid, 1, 0), "125");
        // Letters follow the order of the parcels, so reversing the list swaps a and b.
        EXPECT_EQ(letterOf(S125->Id) + letterOf(S126->Id), "ba");
        // Unticking the layer empties the groups at once and takes the counts out of its caption.
        f.clbLayers->item(0)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(f.clbLayers->item(0)->text().toStdString(), "Alrészletek");
        EXPECT_TRUE(f.Plan.Groups.empty());
        return int(mrOK);
    });
    EXPECT_EQ(Map->UndoCaption(), "Területegyesítés");
    // S125 and S126 can still be read here, because without groups the merge replaces neither of
    // them.
    ASSERT_NE(Map->FindById(S125->Id), nullptr);
    ASSERT_NE(Map->FindById(S126->Id), nullptr);
    // An unticked layer keeps its polygons as they were; they follow the parcel's number only.
    EXPECT_EQ(Map->GetFieldValue(S126, "HRSZ"), "125");
    EXPECT_EQ(Map->GetFieldValue(S126, "ALATORES"), "");
    EXPECT_NEAR(Map->ObjectArea(S126), 1501.4, 1e-6);
}

TEST_F(MainAreaMergeTest, SameDataSubparcelsMergeWithTheParcels) {
    Build(true, true, "X");
    // Kept as a number, because the merge deletes the object behind S125.
    const int32_t sub125 = S125->Id;
    Map->ClearSelection();
    P125->SetSelected(true);
    P126->SetSelected(true);
    MergeSelected([](TAreaMergeForm& f) {
        EXPECT_EQ(f.clbLayers->item(0)->text().toStdString(), "Alrészletek: 2 -> 1 (1 egyesített, 0 marad)");
        EXPECT_NE(Info(f).find("; 1 új lefedő poligon;"), std::string::npos) << Info(f);
        return int(mrOK);
    });
    EXPECT_EQ(Map->FindById(sub125), nullptr);
    std::vector<const TMapObject*> subs;
    for (const auto& o : Map->Objects)
        if (o->Layer == 21) subs.push_back(o.get());
    ASSERT_EQ(subs.size(), 1u);
    // 1500 + 1501.4 = 3001.4 m²: the one subparcel left covers the whole merged parcel.
    EXPECT_NEAR(Map->ObjectArea(subs[0]), 3001.4, 1e-6);
    EXPECT_EQ(Map->GetFieldValue(subs[0], "HRSZ"), "125");
}

TEST_F(MainAreaMergeTest, TableWithoutLegalAreaDisablesTheLegalPanel) {
    Build(false);
    Map->ClearSelection();
    P125->SetSelected(true);
    P126->SetSelected(true);
    MergeSelected([](TAreaMergeForm& f) {
        // With no field to hold a legal area, neither the method nor the starting areas can be
        // chosen, and the message leaves the legal part out.
        EXPECT_FALSE(f.rgAreaMethod->isEnabled());
        EXPECT_FALSE(f.pnlLegal->isEnabled());
        EXPECT_EQ(Info(f).find("Jogi terület"), std::string::npos) << Info(f);
        return int(mrCancel);
    });
}

TEST_F(MainAreaMergeTest, ExecutionWithoutAMergedPolygonLeavesEverythingAsItWas) {
    Build();
    const std::vector<TMapObject*> objects{P125, P126};
    TAreaMergeForm form(Form.get());
    // Prepare makes the plan without showing the dialog. The outline has to be exchanged after
    // this call, on the finished plan.
    form.Prepare(Map, objects);
    ASSERT_TRUE(form.Plan.Ok);
    // A merged outline that collapses onto one existing and one new point: the clone fails after
    // it moved the one and created the other.
    form.Plan.Merged.Outer = {{0, 0}, {0.0002, 0.0001}, {500, 500}, {500, 500.0002}};
    // Taken just before the execution, so a point moved or left over by the failed clone would
    // show as a difference in the content or in the count.
    const std::string content = Describe();
    const size_t count = Map->Objects.size();
    TMergeResult result;
    Form->ApplyAreaMerge(result, form);
    // A null Merged reports the failure. The moved point must then be back in its place and the
    // new one removed, with no undo step left behind.
    EXPECT_EQ(result.Merged, nullptr);
    EXPECT_EQ(Map->Objects.size(), count);
    EXPECT_EQ(Describe(), content);
    EXPECT_FALSE(Map->CanUndo());
}

TEST_F(MainAreaMergeTest, SelfTestLogsInsteadOfOpeningTheDialog) {
    Build();
    Map->ClearSelection();
    // Three selected parcels would open the dialog at once; no answer is queued for it, so in
    // self-test mode the tool must write its log line instead.
    for (TPolyEnt* p : {P125, P126, P127}) p->SetSelected(true);
    Form->FSelfTest = true;
    ChooseTool();
    Form->FSelfTest = false;
    ASSERT_FALSE(Form->FSelfTestLog.empty());
    EXPECT_EQ(Form->FSelfTestLog.back(), "     területegyesítés: 3 poligon");
    EXPECT_FALSE(Map->CanUndo());
}

} // namespace
