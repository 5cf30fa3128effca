// The construction commands on picked baselines, driven through the main window: the tool's action,
// clicks on the map control, the dialog answered through the modal road with its own buttons.
#include "app/MainConstructFixture.h"

#include "construct/fDistLabel.h"
#include "construct/fOrtho.h"
#include "construct/fProject.h"
#include "edit/fOrthoDim.h"
#include "model/uViewport.h"
#include "ui/uRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

namespace {

// The base runs from (1000, 1000) to (1000, 1100). Abscissas count along it from A, and a positive
// ordinate goes to the left, which is towards smaller X here.
TEST_F(MainConstructTest, OrthogonalMeasurementSetsOutPointsLeftOfTheBase) {
    TMapPoint* a = AddPoint(1000, 1000);
    a->No = "A";
    AddPoint(1000, 1100)->No = "B";
    View({1000, 1050});
    std::string previewLabel;
    // The answer is queued before the clicks because the dialog is modal: it opens inside the
    // second click, which returns only after this callback has given its result.
    AnswerWith<TOrthoForm>([&](TOrthoForm& f) {
        EXPECT_EQ(f.lblBase->text().toStdString(), "Alapvonal: A → B,  számított hossz: 100.000 m");
        // Column 0 is the point number, 1 the abscissa and 2 the ordinate; this row is left
        // without a number.
        SetCell(f.Grid, 0, 1, "10");
        SetCell(f.Grid, 0, 2, "5");
        SetCell(f.Grid, 1, 0, "P2");
        SetCell(f.Grid, 1, 1, "10");
        SetCell(f.Grid, 1, 2, "-5");
        // The dialog prints the map's X as Y and its Y as X: the last row, 10 along and 5 to the
        // right, is (1005, 1010) on the map.
        EXPECT_EQ(f.lblResult->text().toStdString(), "2 pont, utolsó: Y = 1005.000, X = 1010.000");
        // The preview shows the number the unnumbered point will get.
        EXPECT_EQ(Form->FTools->GuidePoints.size(), 2u);
        previewLabel = Form->FTools->GuideLabels.at(0);
        return int(mrOK);
    });
    Trigger("acOrtho");
    ASSERT_EQ(Form->FTools->Tool, 12);
    ClickAt({1000, 1000});
    ClickAt({1000, 1100});
    // No answer left over shows that the dialog really opened and that the checks inside the
    // callback ran.
    EXPECT_EQ(PendingModalAnswers(), 0);
    // 10 along the base gives 1000 + 10 = 1010, and 5 to the left gives 1000 - 5 = 995.
    TMapPoint* left = PointAt({995, 1010});
    TMapPoint* right = PointAt({1005, 1010});
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->No, "P2");
    EXPECT_EQ(left->No, previewLabel);
    EXPECT_TRUE(left->Selected && right->Selected);
    EXPECT_EQ(Map->SelectedCount(), 2);
    EXPECT_EQ(left->Layer, 8);
    EXPECT_EQ(Map->UndoCaption(), "Ortogonális mérés");
    // Both points belong to one step, so a single undo removes the whole measurement.
    EXPECT_EQ(Map->UndoStack.size(), 1u);
    EXPECT_EQ(Status(), "2 ortogonális pont létrehozva.");
    // The preview went with the dialog.
    EXPECT_TRUE(Form->FTools->GuidePoints.empty());
    EXPECT_TRUE(Form->PreviewTexts.empty());
}

// The base is 100 long on the map. A measured end length of 99.5 gives the factor 100 / 99.5 =
// 1.005025, by which the abscissas are stretched.
TEST_F(MainConstructTest, OrthogonalEndLengthScalesAbscissasAndBadInputKeepsOkDisabled) {
    AddPoint(1000, 1000);
    AddPoint(1000, 1100);
    View({1000, 1050});
    AnswerWith<TOrthoForm>([&](TOrthoForm& f) {
        for (const char* bad : {"0", "-3", "abc"}) {
            f.edEndLength->setText(bad);
            EXPECT_EQ(f.lblEndInfo->text().toStdString(), "hibás végméret") << bad;
        }
        // The decimal comma is accepted as well as the point.
        f.edEndLength->setText("99,5");
        EXPECT_EQ(f.lblEndInfo->text().toStdString(), "eltérés: 0.500 m,  szorzó: 1.005025");
        SetCell(f.Grid, 0, 0, "csak szám"); // no measures: ignored
        SetCell(f.Grid, 1, 1, "99.5");
        SetCell(f.Grid, 2, 1, "50");
        SetCell(f.Grid, 2, 2, "x");
        // The row with a readable abscissa but a bad ordinate counts as faulty and blocks OK, even
        // though the other row could be computed.
        EXPECT_EQ(f.lblResult->text().toStdString(),
                  "1 pont számítható, 1 hibás sor (javítsa vagy törölje).");
        EXPECT_FALSE(f.btnOK->isEnabled());
        SetCell(f.Grid, 2, 2, "3");
        EXPECT_TRUE(f.btnOK->isEnabled());
        // An abscissa of the end length lands on B; ordinates stay unscaled.
        EXPECT_NEAR(f.Rows[0].Pt.X, 1000, 1e-9);
        // Rows holds the measured rows only, so index 0 is grid row 1: 99.5 times 1.005025 gives
        // 100, the far end of the base.
        EXPECT_NEAR(f.Rows[0].Pt.Y, 1100, 1e-9);
        // The second row is 3 to the left, 1000 - 3 = 997; with the factor applied to ordinates it
        // would be off by 0.015.
        EXPECT_NEAR(f.Rows[1].Pt.X, 997, 1e-9);
        // Good rows are not enough: without a layer for the new points OK is disabled again.
        f.cbLayer->setCurrentIndex(-1);
        EXPECT_FALSE(f.btnOK->isEnabled());
        EXPECT_NE(f.lblResult->text().toStdString().find("Válassza ki az új pontok rétegét."),
                  std::string::npos);
        return int(mrCancel);
    });
    Trigger("acOrtho");
    ClickAt({1000, 1000});
    ClickAt({1000, 1100});
    // After the cancel only the two base points remain, and no undo step was opened.
    EXPECT_EQ(All<TMapPoint>().size(), 2u);
    EXPECT_FALSE(Map->CanUndo());
    EXPECT_TRUE(Form->FTools->GuideSegments.empty());
}

TEST_F(MainConstructTest, OrthogonalMeasurementWithDimensionsInOneUndoStep) {
    AddPoint(1000, 1000);
    AddPoint(1000, 1100);
    TOrthoDimDef& def = Map->Template->OrthoDim;
    // Lines of the drawing go to line layer 9 and its texts to layer 7; the test sets them so that
    // the result does not depend on the template's defaults.
    def.baseLayer = def.lineLayer = 9;
    def.absLayer = def.ordLayer = 7;
    View({1000, 1050});
    AnswerWith<TOrthoForm>([this](TOrthoForm& f) {
        SetCell(f.Grid, 0, 1, "40");
        SetCell(f.Grid, 0, 2, "6");
        auto* frame = dynamic_cast<TOrthoDimFrame*>(f.DimPage);
        EXPECT_NE(frame, nullptr);
        // EXPECT_NE does not stop the callback, and ASSERT_NE cannot be used in a function that
        // returns a value, so a null frame has to leave by hand.
        if (!frame) return int(mrCancel);
        frame->chkEnabled->setChecked(true);
        EXPECT_TRUE(f.WantsDims());
        EXPECT_FALSE(Form->PreviewTexts.empty()); // the dimension texts are previewed
        frame->edOffset->setText("x");
        // The dimension settings are checked together with the rows: a bad offset alone holds OK
        // back.
        EXPECT_FALSE(f.btnOK->isEnabled());
        frame->edOffset->setText("1.5");
        return int(mrOK);
    });
    Trigger("acOrtho");
    ClickAt({1000, 1000});
    ClickAt({1000, 1100});
    // 40 along the base and 6 to the left: (1000 - 6, 1000 + 40).
    EXPECT_NE(PointAt({994, 1040}), nullptr);
    EXPECT_FALSE(All<TTextEnt>().empty());
    EXPECT_FALSE(All<TPolyEnt>().empty());
    // The point, the dimension lines and the texts share one step, so undo cannot leave a drawing
    // without its point.
    EXPECT_EQ(Map->UndoStack.size(), 1u);
    EXPECT_EQ(Status(), "1 ortogonális pont létrehozva, méretezve.");
    EXPECT_TRUE(Form->PreviewTexts.empty());
}

// Confirmed untouched, the dialog keeps the dimension layers the lists do not offer by their
// kind; what it stores (the point layer it picked) the measurement's undo takes back.
TEST_F(MainConstructTest, OrthogonalMeasurementsUndoGivesBackTheTemplatesDimensionSettings) {
    AddPoint(1000, 1000);
    AddPoint(1000, 1100);
    TOrthoDimDef& def = Map->Template->OrthoDim;
    def.arrowLayer = def.perpLayer = def.extLayer = 9; // a line layer: the lists offer symbol layers
    // A copy, while def stays a reference into the live template; the comparison after the undo
    // needs both.
    const TOrthoDimDef stored = def;
    View({1000, 1050});
    AnswerWith<TOrthoForm>([](TOrthoForm& f) {
        SetCell(f.Grid, 0, 1, "40");
        SetCell(f.Grid, 0, 2, "6");
        EXPECT_EQ(f.SelectedPointLayer(), 8);
        return int(mrOK);
    });
    Trigger("acOrtho");
    ClickAt({1000, 1000});
    ClickAt({1000, 1100});
    ASSERT_EQ(Map->UndoCaption(), "Ortogonális mérés");
    EXPECT_EQ(def.arrowLayer, 9);
    EXPECT_EQ(def.perpLayer, 9);
    EXPECT_EQ(def.extLayer, 9);
    EXPECT_EQ(def.pointLayer, 8);
    Trigger("acUndo");
    // The point layer was unset before the dialog stored 8, so the undo has to bring back -1, and
    // the redo below sets 8 again.
    EXPECT_EQ(def.pointLayer, -1);
    EXPECT_TRUE(def == stored);
    Trigger("acRedo");
    EXPECT_EQ(def.pointLayer, 8);
}

// The ends differ by 1e-7, which counts as no length at all. The baseline is handed over directly,
// since clicks on the map could not be placed that finely.
TEST_F(MainConstructTest, CoincidentBaselineEndsOnlyShowTheError) {
    std::string text;
    AnswerBox(text);
    Form->SelectTool(12);
    TBaseline b;
    b.A = {5, 5};
    b.B = {5, 5 + 1e-7};
    Form->BaselinePicked(b);
    EXPECT_EQ(text, "Az alapvonal két pontja egybeesik.");
    EXPECT_FALSE(Map->CanUndo());
    // Under the self-test only the log line is written.
    Form->FSelfTest = true;
    // Coordinates are logged with at most two decimals and no trailing zeros: 7.126 becomes 7.13
    // and 9 stays 9.
    b.B = {7.126, 9};
    b.ThroughText = "";
    Form->BaselinePicked(b);
    Form->FSelfTest = false;
    ASSERT_FALSE(Form->FSelfTestLog.empty());
    EXPECT_EQ(Form->FSelfTestLog.back(),
              "     alapvonal (Ortogonális mérés): 5;5 -> 7.13;9, objektum: nincs, át: -");
}

TEST_F(MainConstructTest, TheBaselineRecorderKeepsEachPickedBaselineInsteadOfTheDialog) {
    const int32_t a = AddPoint(1000, 1000)->Id, b = AddPoint(1000, 1100)->Id;
    const int32_t c = AddPoint(1040, 1100)->Id;
    View({1020, 1050});
    // Replaces the callback that would open the construction dialog, so a finished baseline goes
    // to the recorder instead.
    Form->FTools->OnBaselineReady = [this](const TBaseline& picked) { Form->RecordBaseline(picked); };
    // Reset here because the test counts from zero.
    Form->FSelfTestBaselineCount = 0;
    Trigger("acOrtho");
    ClickAt({1000, 1000});
    ClickAt({1000, 1100});
    ASSERT_EQ(Form->FSelfTestBaselineCount, 1);
    EXPECT_EQ(Form->FSelfTestBaseline.PointIdA, a);
    EXPECT_EQ(Form->FSelfTestBaseline.PointIdB, b);
    // The tool stays active after a finished baseline, so these two clicks form a new one without
    // another trigger.
    ClickAt({1040, 1100});
    ClickAt({1000, 1000});
    // No dialog opened and nothing was made; both baselines were counted, the newest kept.
    EXPECT_EQ(PendingModalAnswers(), 0);
    EXPECT_FALSE(Map->CanUndo());
    EXPECT_EQ(Form->FSelfTestBaselineCount, 2);
    const TBaseline& kept = Form->FSelfTestBaseline;
    EXPECT_EQ(kept.PointIdA, c);
    EXPECT_EQ(kept.PointIdB, a);
    // The clicks met single points with no line between them, so the baseline carries no object.
    EXPECT_EQ(kept.Obj, nullptr);
    EXPECT_NEAR(kept.B.X, 1000, 1e-9);
    EXPECT_NEAR(kept.B.Y, 1000, 1e-9);
}

// The given layer's vertex layer is used if it takes points, else the layer itself if it does, and
// only then is the user asked.
TEST_F(MainConstructTest, TheNewPointLayerTakesItsThreeStepsInOrder) {
    TTemplate& t = *Map->Template;
    t.LayerByNo(9)->vertexLayer = 8;
    // Layer 9 holds lines, so its vertex layer 8 is the answer.
    EXPECT_EQ(Form->ChooseNewPointLayer(9), 8);
    t.LayerByNo(9)->vertexLayer = 10; // a polygon layer takes no points
    // Layer 7 takes points itself, so no question is needed.
    EXPECT_EQ(Form->ChooseNewPointLayer(7), 7);
    QueueModalAnswer([](QDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Új pontok rétege");
        return int(mrCancel);
    });
    // Neither layer 9 nor its vertex layer 10 takes points, so the question comes up, and
    // cancelling it gives -1.
    EXPECT_EQ(Form->ChooseNewPointLayer(9), -1);
    // With 7 and 8 turned into text layers nothing is left to offer, so a message replaces the
    // choice; the result is -1 here too.
    t.LayerByNo(7)->geometry = lgText;
    t.LayerByNo(8)->geometry = lgText;
    std::string text;
    AnswerBox(text);
    EXPECT_EQ(Form->ChooseNewPointLayer(9), -1);
    EXPECT_EQ(text, "A térképen nincs pontot fogadó réteg.");
    // A cancelled or impossible layer creates nothing.
    TOrthoRow row;
    row.Pt = {1, 1};
    AnswerBox(text);
    // The row itself is valid; the layer of -1 alone stops the creation, before an undo step is
    // opened.
    EXPECT_EQ(Form->CreatePointsFromRows({row}, "Ortogonális mérés", -1), 0);
    EXPECT_FALSE(Map->CanUndo());
}

TEST_F(MainConstructTest, TheSelfTestAnswersTheNewPointLayerWithItsLayerChoice) {
    // Layer 9 (lines) has no vertex layer here, so the question would be asked; the self-test
    // never opens the window, the choice indexes the point-taking layers 7 and 8.
    Map->Template->LayerByNo(9)->vertexLayer = -1;
    // A tripwire: this answer must stay unused, and if the window opens after all the test fails
    // with its title.
    QueueModalAnswer([](QDialog& d) {
        ADD_FAILURE() << "asked: " << d.windowTitle().toStdString();
        return int(mrCancel);
    });
    Form->FSelfTest = true;
    // 0 and 1 index the two layers; 2 is past the end and -1 is a cancel, and both give -1.
    for (auto [choice, expected] : {std::pair{0, 7}, {1, 8}, {2, -1}, {-1, -1}}) {
        Form->FSelfTestChoice = choice;
        EXPECT_EQ(Form->ChooseNewPointLayer(9), expected) << choice;
        ASSERT_FALSE(Form->FSelfTestLog.empty());
        EXPECT_EQ(Form->FSelfTestLog.back(),
                  "     Új pontok rétege 2 réteg, választás: " + std::to_string(choice));
    }
    Form->FSelfTest = false;
    EXPECT_EQ(PendingModalAnswers(), 1);
    // The unused answer is removed so that it cannot reach a dialog of a later test.
    ClearModalAnswers();
}

TEST_F(MainConstructTest, ADimensionPlanIsAppliedOnce) {
    TOrthoDimDef def;
    def.baseLayer = def.lineLayer = 9;
    def.absLayer = def.ordLayer = 7;
    TOrthoDimPlan plan;
    // Two points on either side of a base along the Y axis. The last value is the ordinate,
    // positive on the left: the point at X = -5 has 5, the one at X = 4 has -4.
    TOrthoDimItems items = {{-5, 10, 0, 10, 10, 10, 5}, {4, 60, 0, 60, 60, 60, -4}};
    BuildOrthoDimDrawing(plan, {0, 0}, {0, 100}, 100, items, def, 1.0, Map->Template.get());
    ASSERT_FALSE(plan.Lines.empty());
    ASSERT_FALSE(plan.Texts.empty());
    Map->PushUndo("Méretezés", false);
    const int32_t first = Form->ApplyDimPlan(plan);
    EXPECT_GT(first, 0);
    const size_t objects = Map->Objects.size();
    // The plan is spent by the first call, so the second returns 0 and must not add the same lines
    // and texts again.
    EXPECT_EQ(Form->ApplyDimPlan(plan), 0);
    EXPECT_EQ(Map->Objects.size(), objects);
}

// The base is the X axis from 0 to 100. The selected points cover the three cases: a foot on the
// segment at 30, one beyond its end at 120, and a point already on the line at 60.
TEST_F(MainConstructTest, ProjectionMakesFeetAndJoinsThoseOnTheSegment) {
    TMapPoint* a = AddPoint(0, 0);
    TMapPoint* b = AddPoint(100, 0);
    TMapPoint* p = AddPoint(30, 4);
    TMapPoint* q = AddPoint(120, 5);
    TMapPoint* on = AddPoint(60, 0);
    // The selection decides what is projected, so the base points a and b stay unselected.
    for (TMapPoint* s : {p, q, on}) s->SetSelected(true);
    View({50, 0});
    AnswerWith<TProjectForm>([&](TProjectForm& f) {
        // The base was picked from two points, so there is no line whose sides the scope could
        // cover.
        EXPECT_FALSE(f.rgScope->isEnabled());
        EXPECT_EQ(f.Grid->rowCount(), 3);
        EXPECT_NE(f.Grid->item(0, 3)->text().toStdString().find(" (szakaszon)"), std::string::npos);
        EXPECT_NE(f.Grid->item(1, 3)->text().toStdString().find(" (kívül)"), std::string::npos);
        EXPECT_EQ(f.Grid->item(2, 3)->text().toStdString(), "meglévő pont (nincs új)");
        // The abscissa is the distance of the foot from the first base point, and the next column
        // holds the distance from the base.
        EXPECT_EQ(f.Grid->item(0, 1)->text().toStdString(), "30.000");
        EXPECT_EQ(f.Grid->item(0, 2)->text().toStdString(), "4.000");
        EXPECT_EQ(f.btnOK->text().toStdString(), "Talppontok létrehozása");
        EXPECT_TRUE(f.chkJoin->isEnabled());
        f.chkJoin->setChecked(true);
        EXPECT_EQ(f.lblInfo->text().toStdString(),
                  "3 pont: 2 új talppont, ebből 1 a szakaszon kívül (nem köthető be); 1 pont már a vonalon / "
                  "töréspontján van");
        return int(mrOK);
    });
    Trigger("acProject");
    ClickAt({0, 0});
    ClickAt({100, 0});
    EXPECT_EQ(PendingModalAnswers(), 0);
    TMapPoint* foot = PointAt({30, 0});
    ASSERT_NE(foot, nullptr);
    ASSERT_NE(PointAt({120, 0}), nullptr);
    // Only the two new feet are selected; the points that were projected no longer are.
    EXPECT_EQ(Map->SelectedCount(), 2);
    const auto lines = All<TPolyEnt>();
    ASSERT_EQ(lines.size(), 1u);
    // Joining makes a new line from the base points and the foot between them. The foot at 120
    // lies outside, and the existing point at 60 got no new foot, so neither is in the ring.
    EXPECT_EQ(lines[0]->Rings[0], (TIdArray{a->Id, foot->Id, b->Id}));
    EXPECT_EQ(lines[0]->Layer, 9);
    EXPECT_EQ(Map->UndoCaption(), "Vetítés");
    EXPECT_EQ(Status(), "Vetítés: 2 új talppont, bekötve.");
    EXPECT_TRUE(Form->FTools->GuidePoints.empty());
}

TEST_F(MainConstructTest, ProjectionOntoASideInsertsFeetInRingOrderOrMovesThePoints) {
    TPolyEnt* line = AddLine({0, 0}, {100, 0});
    // Copied now, because the ring is about to receive new points between its two ends.
    const TIdArray ends = line->Rings[0];
    // The point at 60 is added before the one at 30, so the expected ring order cannot come from
    // the order of creation.
    TMapPoint* p = AddPoint(60, -3);
    TMapPoint* q = AddPoint(30, 4);
    p->SetSelected(true);
    q->SetSelected(true);
    View({50, 0});
    AnswerWith<TProjectForm>([](TProjectForm& f) {
        EXPECT_EQ(f.chkJoin->text().toStdString(), "Bekötés: töréspontként a vonalláncba");
        f.chkJoin->setChecked(true);
        return int(mrOK);
    });
    Trigger("acProject");
    ClickAt({80, 0}); // the far half of the side: a reversed base
    TMapPoint* f30 = PointAt({30, 0});
    TMapPoint* f60 = PointAt({60, 0});
    ASSERT_NE(f30, nullptr);
    ASSERT_NE(f60, nullptr);
    // The base ran from 100 towards 0, yet the feet must follow the ring's own direction, 30
    // before 60; otherwise the line would double back.
    EXPECT_EQ(line->Rings[0], (TIdArray{ends[0], f30->Id, f60->Id, ends[1]}));

    // Moving: the point goes to its foot and the line built on it follows.
    Map->ClearSelection();
    TMapPoint* r = AddPoint(50, 20);
    auto other = std::make_unique<TPolyEnt>(okPolyline);
    other->Layer = 9;
    other->Rings.push_back({r->Id, AddPoint(50, 40)->Id});
    Map->AddObject(std::move(other));
    r->SetSelected(true);
    AnswerWith<TProjectForm>([](TProjectForm& f) {
        f.chkMove->setChecked(true);
        EXPECT_EQ(f.btnOK->text().toStdString(), "Pontok áthelyezése");
        return int(mrOK);
    });
    // The tool is still active, so no trigger is needed. This click meets the part of the line
    // from 0 to 30, and the foot at 50 lies beyond it, which does not stop a move.
    ClickAt({20, 0});
    EXPECT_DOUBLE_EQ(r->X, 50);
    EXPECT_DOUBLE_EQ(r->Y, 0);
    EXPECT_EQ(Map->UndoCaption(), "Vetítés (áthelyezés)");
    EXPECT_EQ(Status(), "Vetítés: 1 pont áthelyezve a talppontba.");
}

// The open line has sides of 40, 30 and 40. The same command runs twice, and the second run must
// recognise the labels of the first.
TEST_F(MainConstructTest, DistanceLabelsOfAWholePolylineAreMadeOnce) {
    auto line = std::make_unique<TPolyEnt>(okPolyline);
    line->Layer = 9;
    line->Rings.push_back(
        {AddPoint(0, 0)->Id, AddPoint(40, 0)->Id, AddPoint(40, 30)->Id, AddPoint(0, 30)->Id});
    Map->AddObject(std::move(line));
    Map->ActiveLayer = 7;
    View({20, 15});
    // Kept in a variable because both runs expect the same dialog: labels that already exist are
    // still counted and previewed there.
    auto answer = [this](TDistLabelForm& f) {
        EXPECT_TRUE(f.rgScope->isEnabled());
        EXPECT_EQ(f.rgScope->ItemIndex(), 1);
        EXPECT_EQ(f.LayerNo(), 7);
        EXPECT_EQ(f.lblInfo->text().toStdString(), "3 felirat: 40.00, 30.00, 40.00");
        EXPECT_EQ(Form->PreviewTexts.size(), 3u);
        return int(mrOK);
    };
    AnswerWith<TDistLabelForm>(answer);
    Trigger("acDistLabel");
    // The click lies 0.2 beside the line, near enough to pick it.
    ClickAt({20, 0.2});
    const auto texts = All<TTextEnt>();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->Text, "40.00");
    EXPECT_DOUBLE_EQ(texts[0]->X, 20);
    // The label stands over the middle of the side, 0.5 above it: (20, 0 + 0.5).
    EXPECT_DOUBLE_EQ(texts[0]->Y, 0.5);
    EXPECT_EQ(texts[0]->HAlign, 1);
    EXPECT_EQ(texts[0]->VAlign, 0);
    // The westward top side reads upright: turned by 180 degrees, still above the segment.
    EXPECT_NEAR(std::fmod(texts[2]->Angle + 360, 360), 0, 1e-9);
    EXPECT_DOUBLE_EQ(texts[2]->Y, 30.5);
    EXPECT_EQ(Status(), "Távolság megírás: 3 felirat.");
    EXPECT_EQ(Map->UndoStack.size(), 1u);
    EXPECT_TRUE(Form->PreviewTexts.empty());

    AnswerWith<TDistLabelForm>(answer);
    ClickAt({20, 0.2});
    EXPECT_EQ(All<TTextEnt>().size(), 3u);
    EXPECT_EQ(Status(), "Távolság megírás: 0 felirat; 3 már létezett, nem jött létre újra.");
    // A run that creates nothing must not leave an empty undo step behind.
    EXPECT_EQ(Map->UndoStack.size(), 1u);
}

// The same four corners as an open line give three labels; a polygon also labels its closing side,
// which makes four.
TEST_F(MainConstructTest, APolygonGetsOneLabelPerSideAndNegativeOffsetsHangBelow) {
    auto poly = std::make_unique<TPolyEnt>(okPolygon);
    poly->Layer = 10;
    poly->Rings.push_back(
        {AddPoint(0, 0)->Id, AddPoint(40, 0)->Id, AddPoint(40, 30)->Id, AddPoint(0, 30)->Id});
    Map->AddObject(std::move(poly));
    Map->ActiveLayer = 7;
    View({20, 15});
    AnswerWith<TDistLabelForm>([](TDistLabelForm& f) {
        f.edOffset->setText("-0.5");
        f.cbPrec->setCurrentIndex(0);
        // Precision index 0 means no decimals, so the sample reads 40 instead of 40.00.
        EXPECT_EQ(f.lblAffixNum->text().toStdString(), "40");
        return int(mrOK);
    });
    Trigger("acDistLabel");
    ClickAt({10, 0.2});
    const auto texts = All<TTextEnt>();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0]->Text, "40");
    EXPECT_DOUBLE_EQ(texts[0]->Y, -0.5);
    // With a negative offset the text is anchored at its top, so it hangs down from 0.5 below the
    // side instead of growing back across it.
    EXPECT_EQ(texts[0]->VAlign, 2);
    EXPECT_EQ(texts[0]->HAlign, 1);
    // The settings were remembered for the next opening.
    EXPECT_EQ(DistLabelDefaults().Offset, "-0.5");
    EXPECT_EQ(DistLabelDefaults().PrecIndex, 0);
}

TEST_F(MainConstructTest, TheOrthoShapeLabelsItsSidesWithTheRememberedSettings) {
    // Layer 10 holds polygons, so the shape will be one. Its labels cannot go there, which is why
    // layer 7 is expected for them below.
    Map->ActiveLayer = 10;
    Trigger("acToolOrthoShape");
    ASSERT_NE(Form->FOrthoShapeForm, nullptr);
    TOrthoShapeForm& shape = *Form->FOrthoShapeForm;
    // Without this flag a settings button that opened nothing would pass unnoticed, as the checks
    // live in the callback.
    bool asked = false;
    AnswerWith<TDistLabelForm>([&asked](TDistLabelForm& f) {
        asked = true;
        EXPECT_EQ(f.btnOK->text().toStdString(), "OK");
        EXPECT_TRUE(f.btnOK->isEnabled());
        f.edOffset->setText("1");
        return int(mrOK);
    });
    shape.btnDimSettings->click();
    EXPECT_TRUE(asked);
    EXPECT_EQ(DistLabelDefaults().Offset, "1");
    EXPECT_EQ(DistLabelDefaults().Layer, 7);
    shape.chkDims->setChecked(true);
    View({50, 50});
    ClickAt({20, 20});
    ClickAt({80, 20});
    // Moving the mouse gives the next side its direction; the typed distance then gives its
    // length.
    Form->MapMouseMove(nullptr, 0, 160, 40);
    shape.edDist->setText("30");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key at once, so an event on the stack is enough and the side is
    // finished before the window closes the shape.
    QCoreApplication::sendEvent(shape.edDist, &enter);
    shape.btnClose->click();
    const auto shapes = All<TPolyEnt>();
    ASSERT_EQ(shapes.size(), 1u);
    ASSERT_EQ(shapes[0]->GetKind(), okPolygon);
    const auto texts = All<TTextEnt>();
    // A ring has as many sides as corners, so the label count has to equal the number of its
    // points.
    EXPECT_EQ(texts.size(), shapes[0]->Rings[0].size());
    EXPECT_GE(texts.size(), 3u);
    for (const TTextEnt* t : texts) EXPECT_EQ(t->Layer, 7);
    // The polygon and its labels were made in one step.
    EXPECT_EQ(Map->UndoStack.size(), 1u);
    shape.close();
}

TEST_F(MainConstructTest, CommandPreviewTextsAreDrawnIntoTheMapImage) {
    // The view is centred on the origin, where the text is expected, so its letters fall inside
    // the image.
    View({0, 0}, 4);
    auto text = std::make_unique<TTextEnt>();
    text->Text = "MMMMMM";
    text->Layer = 7;
    text->HAlign = 1;
    text->VAlign = 1;
    Form->PreviewTexts.push_back(std::move(text));
    QImage image(240, 180, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The painter lives in a block of its own because it must have finished before the pixels
        // of the image are read.
        QPainter canvas(&image);
        Form->PaintCommandPreview(canvas);
    }
    // Counts the pixels that are no longer white, with the alpha byte masked out.
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++coloured;
    // A loose limit, since the exact number of pixels depends on the font of the machine.
    EXPECT_GT(coloured, 10);
    Form->RemoveCommandPreview();
    EXPECT_TRUE(Form->PreviewTexts.empty());
}

} // namespace
