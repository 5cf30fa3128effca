/*
 * Drives the polygon cutting command through its dialog and checks the plan shown there and the
 * map it leaves behind. Apart from the menu check and the direct execution at the end, a test
 * queues its answer first and then triggers the action. The answer runs inside that trigger on the
 * prepared form, where changing a control replans the cut at once, and its return value accepts or
 * cancels the dialog. Where more dialogs follow, their answers are queued in the order of opening.
 * Results are then read from the map objects, the status panel, the undo stack and the remembered
 * choices.
 */
#include "app/MainFormFixture.h"
#include "app/fMain.h"

#include "parcel/fPolyCut.h"
#include "platform/uDialogChoices.h"
#include "support/DocBuilder.h"
#include "ui/uRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// The map holds two parcels of 10 by 10 m side by side, 11 from x = 0 to 10 and 12 from x = 10 to
// 20, and a vertical line at x = 15. The line cuts parcel 12 into halves of 50 m² and does not
// touch parcel 11.
class MainPolyCutTest : public MainFilesTest {
protected:
    void SetUp() override {
        MainFilesTest::SetUp();
        // The choices are shared by all tests of the process and an accepted cut writes to them.
        // Defaults are needed here because tests check the remembered tolerance and which options
        // start unticked.
        DialogChoices() = TDialogChoices();
        auto m = std::make_unique<TMapDoc>();
        m->Name = "vagas";
        // The plain pointer is taken before Open receives the ownership, and stays usable for as
        // long as the form keeps the map.
        Map = m.get();
        // The area commands belong to the cadastral (E-ING) templates.
        Map->Template->exportFormat = "eing";
        TDocBuilder b{*Map};
        for (const char* name : {"FOLDRESZLETEK", "EPULETEK"}) {
            TTableDef& t = b.Table(name);
            // JOGI_TERULET is left out on purpose: without that field the legal-area controls are
            // disabled, as the selection test expects. The legal-area test adds the field itself.
            for (const char* f : {"GEOBJ_ID", "HRSZ", "FELIRAT"}) TDocBuilder::Field(t, f);
        }
        b.Layer(20, "FOLDRESZLETEK").geometry = lgPolygon;
        b.Layer(24, "EPULETEK").geometry = lgPolygon;
        b.Layer(106, "").geometry = lgLine;
        b.Layer(1, "").geometry = lgPoint;
        // Layers is indexed by position, not by layer number: 0 is layer 20 and 2 is layer 106, in
        // the order they were added above.
        Map->Template->Layers[0]->name = "Földrészletek";
        Map->Template->Layers[2]->name = "Vágóvonalak";
        P11 = Parcel(b, 0, "11");
        P12 = Parcel(b, 10, "12");
        // The first two vertices lie below the parcel, so the segment from y = -1 to 11 does the
        // cutting. The line has three vertices, which is the number of points the deletion message
        // reports.
        Line = b.Poly(okPolyline, {{{15, -2}, {15, -1}, {15, 11}}}, 106);
        Open(std::move(m));
        Form->SetActiveMap(Map);
        // The active layer is the point layer, so the layers proposed in the dialog cannot simply
        // be the active one.
        Map->ActiveLayer = 1;
    }
    TPolyEnt* Parcel(TDocBuilder& b, double x0, const char* hrsz) {
        // The ring runs counter-clockwise from the lower left corner x0.
        TPolyEnt* p = b.Poly(okPolygon, {{{x0, 0}, {x0 + 10, 0}, {x0 + 10, 10}, {x0, 10}}}, 20);
        p->SetAttrValue("HRSZ", hrsz);
        return p;
    }
    // Answers the dialog: check runs on the prepared form and gives the modal result.
    void AnswerForm(std::function<int(TPolyCutForm&)> check) {
        // The check is copied into the queued answer because it runs after AnswerForm has
        // returned; whatever it captures by reference must live until the trigger is done. An
        // unexpected dialog fails the test and is cancelled, so the run can go on.
        QueueModalAnswer([check](QDialog& d) {
            auto* f = dynamic_cast<TPolyCutForm*>(&d);
            EXPECT_NE(f, nullptr);
            return f ? check(*f) : int(mrCancel);
        });
    }
    static std::string Info(TPolyCutForm& f) { return f.lblInfo->text().toStdString(); }
    static std::string Cell(const QTableWidget* g, int row, int col) {
        const QTableWidgetItem* item = g->item(row, col);
        // A cell without an item reads as empty text, so a missing item shows up as a failed
        // comparison and not as a crash.
        return item ? item->text().toStdString() : std::string();
    }
    // The parcel numbers on the parcel layer, in map order.
    std::vector<std::string> ParcelNumbers() const {
        std::vector<std::string> numbers;
        for (const auto& o : Map->Objects)
            if (o->Layer == 20 && o->GetKind() == okPolygon)
                numbers.push_back(Map->GetFieldValue(o.get(), "HRSZ"));
        return numbers;
    }
    // The easting of the label point of the parcel numbered hrsz; NaN without one.
    double EastingOf(const std::string& hrsz) const {
        for (const auto& o : Map->Objects)
            if (o->Layer == 20 && o->GetKind() == okPolygon && Map->GetFieldValue(o.get(), "HRSZ") == hrsz)
                return PolygonLabelPoint(Map->RingCoords(static_cast<const TPolyEnt*>(o.get()), 0)).X;
        // Comparisons with NaN are false, so both EXPECT_LT and EXPECT_GT fail when the parcel
        // does not exist.
        return std::nan("");
    }
    static QColor InfoColour(TPolyCutForm& f) { return f.lblInfo->palette().color(QPalette::WindowText); }

    // These objects belong to the map. A cut takes the old parcel off the map and may delete the
    // line, so the tests that look for them afterwards keep the Id and search with FindById.
    TMapDoc* Map = nullptr;
    TPolyEnt* P11 = nullptr;
    TPolyEnt* P12 = nullptr;
    TPolyEnt* Line = nullptr;
};

TEST_F(MainPolyCutTest, SelectionChoosesTheLayersAndTheCutIsOneUndoStep) {
    P11->SetSelected(true);
    P12->SetSelected(true);
    Line->SetSelected(true);
    const size_t before = Map->Objects.size();
    const std::string status = Form->StatusPanelText(3);
    AnswerForm([](TPolyCutForm& f) {
        EXPECT_EQ(f.cbSubj->currentData().toInt(), 20);
        EXPECT_EQ(f.cbCut->currentData().toInt(), 106);
        EXPECT_TRUE(f.chkSubjSel->isChecked());
        EXPECT_TRUE(f.chkCutSel->isChecked());
        EXPECT_EQ(f.chkSubjSel->text().toStdString(), "csak a kijelöltek (2)");
        EXPECT_EQ(f.chkCutSel->text().toStdString(), "csak a kijelöltek (1)");
        EXPECT_TRUE(f.Valid);
        // Two parcels are selected but the line crosses just parcel 12, so one polygon is cut into
        // two pieces.
        EXPECT_EQ(Info(f).rfind("1 poligon kettévágva: 2 rész, 0 lefedő darab;", 0), 0u) << Info(f);
        // No legal-area field on the parcels' table: no method to choose.
        EXPECT_FALSE(f.rgAreaMethod->isEnabled());
        EXPECT_FALSE(f.pnlLegal->isEnabled());
        EXPECT_FALSE(f.chkDeletePts->isEnabled());
        // Deleting the points makes sense only together with their line, so the second box becomes
        // available after the first is ticked.
        f.chkDeleteCut->setChecked(true);
        EXPECT_TRUE(f.chkDeletePts->isEnabled());
        f.chkDeletePts->setChecked(true);
        return int(mrOK);
    });
    Trigger("acToolAreaPolyCut");
    EXPECT_EQ(Form->StatusPanelText(3).rfind("Poligonok vágása: 1 poligon -> 2 rész", 0), 0u)
        << Form->StatusPanelText(3);
    const std::string tail = "; 1 vágó vonallánc, 3 töréspont törölve.";
    const std::string text = Form->StatusPanelText(3);
    // The size is checked first because the subtraction below is unsigned: a shorter text would
    // wrap round to a huge position and substr would throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_NE(text, status);
    EXPECT_EQ(Map->UndoCaption(), "Poligonok vágása vonallánccal");
    EXPECT_TRUE(DialogChoices().PolyCutDeleteLines);
    // One undo brings back the parcel, the cutting line and its points together, and nothing is
    // left to undo after it.
    Map->Undo();
    EXPECT_EQ(Map->Objects.size(), before);
    EXPECT_FALSE(Map->CanUndo());
}

TEST_F(MainPolyCutTest, ToleranceAndOnlyEnteredMessages) {
    AnswerForm([](TPolyCutForm& f) {
        // 0 and 1.5 are numbers outside the range and the third text is no number; all three give
        // the same message.
        for (const char* bad : {"0", "1.5", "szoveg"}) {
            f.edTol->setText(bad);
            EXPECT_EQ(Info(f), "Hibás tűrés (m, 0 és 1 között).") << bad;
            EXPECT_EQ(InfoColour(f), QColor(Qt::red)) << bad;
            EXPECT_FALSE(f.btnOK->isEnabled()) << bad;
        }
        // The upper limit itself is accepted while 0 is not. The next value shows that a decimal
        // comma is read as well.
        f.edTol->setText("1");
        EXPECT_TRUE(f.btnOK->isEnabled()) << Info(f);
        f.edTol->setText("0,001");
        EXPECT_TRUE(f.btnOK->isEnabled());
        return int(mrCancel);
    });
    Trigger("acToolAreaPolyCut");
    EXPECT_FALSE(Map->CanUndo());

    // A line that only enters parcel 11.
    Line->Rings[0] = {TDocBuilder{*Map}.Point(5, -1)->Id, TDocBuilder{*Map}.Point(5, 4)->Id};
    // The line now ends at (5; 4), inside parcel 11, which reaches up to y = 10. It enters the
    // parcel without leaving it, so there is no cut and the parcel is counted as merely entered.
    AnswerForm([](TPolyCutForm& f) {
        EXPECT_EQ(Info(f),
                  "Nincs kettévágott poligon (a vágó vonalláncnak a poligont teljesen át kell metszenie). "
                  "1 poligonba a vonal csak belemetsz.");
        return int(mrOK); // a disabled OK executes nothing
    });
    Trigger("acToolAreaPolyCut");
    EXPECT_FALSE(Map->CanUndo());
}

TEST_F(MainPolyCutTest, TypedStartAndItsOverride) {
    AnswerForm([](TPolyCutForm& f) {
        EXPECT_EQ(f.Plan.Series.size(), 1u);
        // EXPECT_EQ does not stop the function, and ASSERT_EQ cannot be used in a lambda that
        // returns a value. The explicit return keeps the cell access below from running on an
        // empty grid.
        if (f.Plan.Series.size() != 1) return int(mrCancel);
        EXPECT_EQ(f.gridSeries->item(0, 2)->text().toStdString(), "12/1");
        // One parcel in the series: nothing to swap.
        f.gridSeries->setCurrentCell(0, 0);
        EXPECT_FALSE(f.btnBlockSwap->isEnabled());
        f.gridSeries->item(0, 2)->setText("12/x");
        EXPECT_EQ(Info(f), "Hibás kezdő helyrajzi szám (12 sorozat): a / utáni rész pozitív egész legyen.");
        // An override is stored as the base number, an equals sign and the typed start, even when
        // the start is invalid. The error stays visible until the cell is changed.
        EXPECT_EQ(f.Overrides, TCutOverrides{"12=12/x"});
        // Typing the proposed start back removes the override, so no entry is kept that merely
        // repeats the proposal.
        f.gridSeries->item(0, 2)->setText("12/1");
        EXPECT_TRUE(f.Overrides.empty());
        EXPECT_TRUE(f.Valid);
        return int(mrCancel);
    });
    Trigger("acToolAreaPolyCut");
}

TEST_F(MainPolyCutTest, CrossedBuildingAsksAndNoReturnsToTheDialog) {
    TDocBuilder b{*Map};
    // The building reaches from x = 14 to 17, so the cutting line at x = 15 passes through it.
    TPolyEnt* house = b.Poly(okPolygon, {{{14, 2}, {17, 2}, {17, 4}, {14, 4}}}, 24);
    house->SetAttrValue("HRSZ", "12");
    house->SetAttrValue("FELIRAT", "Lakóház");
    AnswerForm([](TPolyCutForm& f) {
        EXPECT_EQ(InfoColour(f), QColor(128, 0, 0));
        EXPECT_NE(Info(f).find("Figyelem: A vágóvonal 1 épületet metsz (Lakóház)!"), std::string::npos)
            << Info(f);
        // A value other than the default shows below that the dialog comes back with what was
        // typed.
        f.edTol->setText("0.002");
        return int(mrOK);
    });
    std::string question;
    // The order of the queue matters: the first form answer, then No to the question, then the
    // answer for the dialog that opens again.
    AnswerButton("&Nem", &question);
    AnswerForm([](TPolyCutForm& f) {
        EXPECT_EQ(f.edTol->text().toStdString(), "0.002");
        return int(mrCancel);
    });
    Trigger("acToolAreaPolyCut");
    EXPECT_NE(question.find("\n\nFolytatja a vágást?"), std::string::npos) << question;
    EXPECT_FALSE(Map->CanUndo());
    // The choices are stored when the cut goes ahead, not when OK is pressed, so the default
    // tolerance is still there.
    EXPECT_EQ(DialogChoices().PolyCutTolerance, "0.001");
}

TEST_F(MainPolyCutTest, PreviewMarksLieInTheVisibleMap) {
    Form->FViewport->Center = TPt{15, 5};
    Form->FViewport->SetScale(100);
    AnswerForm([this](TPolyCutForm& f) {
        const TEditTools& tools = *Form->FTools;
        const TBBox view = Form->FViewport->VisibleRect();
        for (TPt p : tools.GuidePoints)
            EXPECT_TRUE(p.X >= view.MinX && p.X <= view.MaxX && p.Y >= view.MinY && p.Y <= view.MaxY);
        EXPECT_EQ(tools.GuideLabels.size(), 2u);
        // The size is tested again because the failed expectation above would not prevent reading
        // past the end.
        if (tools.GuideLabels.size() == 2) {
            // The western piece comes first: from x = 10 to 15 and 10 m high, it measures 50 m².
            EXPECT_EQ(tools.GuideLabels[0], "1. 12/1  50 m²");
            EXPECT_EQ(tools.GuideLabels[1], "2. 12/2  50 m²");
        }
        // One solid cut segment and the thin arrow between the two marks.
        EXPECT_EQ(tools.GuideSegments.size(), 2u);
        if (tools.GuideSegments.size() == 2) {
            EXPECT_FALSE(tools.GuideSegments[0].Thin);
            EXPECT_TRUE(tools.GuideSegments[1].Thin && tools.GuideSegments[1].Arrow);
        }
        EXPECT_TRUE(f.Valid);
        return int(mrCancel);
    });
    Trigger("acToolAreaPolyCut");
    // The preview belongs to the open dialog and must disappear when it is cancelled.
    EXPECT_TRUE(Form->FTools->GuideLabels.empty());
}

TEST_F(MainPolyCutTest, TheAreaMenuHoldsTheCommand) {
    auto* area = Form->MainMenu->findChild<QMenu*>("mnuArea");
    ASSERT_NE(area, nullptr);
    QAction* item = nullptr;
    for (QAction* a : area->actions())
        if (a->objectName() == "mnuPolyCut") item = a;
    ASSERT_NE(item, nullptr);
    // The menu item is a QAction of its own that carries the command's action in a property, so
    // the two pointers are compared and not the item itself.
    EXPECT_EQ(item->property("targetAction").value<QAction*>(), Form->Action("acToolAreaPolyCut"));
}

// A start typed into the series grid and confirmed with "Végrehajtás" while its editor is still
// open numbers the new parcels.
TEST_F(MainPolyCutTest, AnOpenStartEditorIsTakenOverOnOK) {
    AnswerForm([](TPolyCutForm& f) {
        f.gridSeries->setCurrentCell(0, 2);
        f.gridSeries->editItem(f.gridSeries->item(0, 2));
        auto* editor =
            qobject_cast<QLineEdit*>(f.gridSeries->indexWidget(f.gridSeries->model()->index(0, 2)));
        EXPECT_NE(editor, nullptr);
        if (!editor) return int(mrCancel);
        // The text goes into the open editor and not into the cell. It reaches the plan only if
        // accepting the dialog commits the editor first; otherwise the pieces would be numbered
        // from 12/1.
        editor->setText("12/7");
        return int(mrOK);
    });
    Trigger("acToolAreaPolyCut");
    EXPECT_EQ(ParcelNumbers(), (std::vector<std::string>{"11", "12/7", "12/8"}));
    // The typed start goes to the western piece and the next number, 12/8, to the eastern one.
    EXPECT_LT(EastingOf("12/7"), 15);
}

TEST_F(MainPolyCutTest, ReversingAParcelTurnsItsNumbers) {
    AnswerForm([](TPolyCutForm& f) {
        EXPECT_EQ(Cell(f.gridParcels, 0, 4), "12/1, 12/2");
        f.gridParcels->item(0, 3)->setCheckState(Qt::Checked);
        EXPECT_EQ(f.ReversedParcels.size(), 1u);
        // The emptiness test comes first so that a failed plan gives a failed check and not an
        // invalid access.
        EXPECT_TRUE(!f.Plan.Parcels.empty() && f.Plan.Parcels[0].Reversed);
        EXPECT_EQ(Cell(f.gridParcels, 0, 3), "1");
        EXPECT_EQ(f.gridParcels->item(0, 3)->checkState(), Qt::Checked);
        // Toggled back and forth: reversed once more in the end.
        f.gridParcels->item(0, 3)->setCheckState(Qt::Unchecked);
        EXPECT_TRUE(f.ReversedParcels.empty());
        EXPECT_EQ(Cell(f.gridParcels, 0, 3), "0");
        f.gridParcels->item(0, 3)->setCheckState(Qt::Checked);
        return int(mrOK);
    });
    Trigger("acToolAreaPolyCut");
    // Unreversed, 12/1 would lie west of x = 15. Reversing swaps the two pieces' numbers, so it
    // now lies to the east.
    EXPECT_GT(EastingOf("12/1"), 15);
    EXPECT_LT(EastingOf("12/2"), 15);
}

TEST_F(MainPolyCutTest, BlockSwapReversesTheSeries) {
    // The shared base 50 puts both parcels in one series, which is what makes the swap available.
    P11->SetAttrValue("HRSZ", "50/1");
    P12->SetAttrValue("HRSZ", "50/2");
    TDocBuilder b{*Map};
    // The line is now horizontal at y = 5 and crosses both parcels, giving four pieces. 50/1 and
    // 50/2 are taken, so the new numbers run from 50/3 to 50/6.
    Line->Rings[0] = {b.Point(-1, 5)->Id, b.Point(21, 5)->Id};
    AnswerForm([](TPolyCutForm& f) {
        EXPECT_EQ(f.Plan.Series.size(), 1u);
        if (f.Plan.Series.size() != 1) return int(mrCancel);
        EXPECT_EQ(Cell(f.gridSeries, 0, 1), "50/1, 50/2");
        EXPECT_EQ(Cell(f.gridSeries, 0, 3), "50/3 – 50/6");
        f.gridSeries->setCurrentCell(0, 1);
        EXPECT_TRUE(f.btnBlockSwap->isEnabled());
        f.btnBlockSwap->click();
        EXPECT_EQ(f.ReversedBases, TStringArray{"50"});
        EXPECT_EQ(Cell(f.gridSeries, 0, 1), "50/2, 50/1");
        EXPECT_EQ(Cell(f.gridParcels, 0, 0), "50/2");
        EXPECT_EQ(Cell(f.gridParcels, 0, 4), "50/3, 50/4");
        // The current row must survive the refill of the grid, or the button would be disabled and
        // a second press would need a new selection.
        EXPECT_EQ(f.gridSeries->currentRow(), 0);
        EXPECT_TRUE(f.btnBlockSwap->isEnabled());
        f.btnBlockSwap->click();
        EXPECT_TRUE(f.ReversedBases.empty());
        EXPECT_EQ(Cell(f.gridParcels, 0, 0), "50/1");
        // Two presses cancel each other out; the third leaves the series reversed for the cut
        // itself.
        f.btnBlockSwap->click();
        return int(mrOK);
    });
    Trigger("acToolAreaPolyCut");
    // The block runs from 50/2 now: its pieces come first.
    EXPECT_GT(EastingOf("50/3"), 10);
    // 50/3 and 50/4 went to the eastern parcel, so 50/5 is the first piece of the western one,
    // left of x = 10.
    EXPECT_LT(EastingOf("50/5"), 10);
}

TEST_F(MainPolyCutTest, LegalAreaPanelDistributesTheTypedArea) {
    TDocBuilder::Field(*Map->Template->TableByName("FOLDRESZLETEK"), "JOGI_TERULET");
    // The registered area is 3 m² more than the measured 100 m², so there is a difference to
    // distribute.
    P12->SetAttrValue("JOGI_TERULET", "103");
    AnswerForm([](TPolyCutForm& f) {
        EXPECT_TRUE(f.rgAreaMethod->isEnabled());
        EXPECT_TRUE(f.pnlLegal->isEnabled());
        EXPECT_EQ(f.Plan.LegalMode, 0);
        // Technical areas: the 3 m² left over go to the municipal collector.
        EXPECT_NE(Info(f).find("Községi gyűjtő: +3 m²."), std::string::npos) << Info(f);
        EXPECT_EQ(Cell(f.gridParcels, 0, 6), "50 + 50");
        f.rgAreaMethod->SetItemIndex(1);
        EXPECT_EQ(f.Plan.LegalMode, 1);
        EXPECT_EQ(Info(f).find("Községi gyűjtő"), std::string::npos) << Info(f);
        // Shared in proportion, 103 gives 51.5 for each half. Whole square metres must still add
        // up to 103, so one piece gets 52 and the other 51, which is +2 and +1 against the
        // measured 50.
        EXPECT_EQ(Cell(f.gridParcels, 0, 6), "52 + 51");
        EXPECT_EQ(Cell(f.gridParcels, 0, 5), "+2, +1");
        // The typed 110 replaces the registered 103 and divides evenly into 55 and 55.
        f.gridLegal->item(0, 2)->setText("110");
        EXPECT_EQ(f.LegalOverrides.size(), 1u);
        EXPECT_EQ(Cell(f.gridParcels, 0, 6), "55 + 55");
        return int(mrOK);
    });
    Trigger("acToolAreaPolyCut");
    int64_t total = 0;
    for (const auto& o : Map->Objects)
        if (o->Layer == 20 && Map->GetFieldValue(o.get(), "HRSZ").rfind("12/", 0) == 0)
            total += std::stoll(Map->GetFieldValue(o.get(), "JOGI_TERULET"));
    EXPECT_EQ(total, 110);
}

// A cut that cannot be finished is taken back whole: the snapshot returns what the run had
// already removed (the parcel, the cutting line and its points) and no undo step stays.
TEST_F(MainPolyCutTest, ARunWithoutNewParcelsIsReverted) {
    const int32_t lineId = Line->Id;
    size_t before = 0;
    AnswerForm([this, &before](TPolyCutForm& f) {
        f.chkDeleteCut->setChecked(true);
        f.chkDeletePts->setChecked(true);
        // The parcel vanished after planning: nothing can be made of the plan.
        Map->RemoveObject(P12);
        // Counted after the removal: the revert has to return to the state at the start of the
        // run, in which parcel 12 is already missing.
        before = Map->Objects.size();
        return int(mrOK);
    });
    const std::string status = Form->StatusPanelText(3);
    Trigger("acToolAreaPolyCut");
    EXPECT_EQ(Map->Objects.size(), before);
    EXPECT_NE(Map->FindById(lineId), nullptr);
    EXPECT_FALSE(Map->CanUndo());
    // A run without result leaves the previous status text in place.
    EXPECT_EQ(Form->StatusPanelText(3), status);
}

TEST_F(MainPolyCutTest, AParcelShortOfAPieceIsReverted) {
    const int32_t parcelId = P12->Id;
    const size_t before = Map->Objects.size();
    AnswerForm([](TPolyCutForm& f) {
        f.chkDeleteCut->setChecked(true);
        // The second piece loses its outline after planning while the first remains usable, so the
        // run fails partway through one parcel. Nothing replans before OK, so the change reaches
        // the execution.
        if (!f.Plan.Parcels.empty()) f.Plan.Parcels[0].Plan.Pieces[1].Outer.clear();
        return int(mrOK);
    });
    std::string warning;
    // Queued after the form answer because the warning appears once the dialog has been accepted.
    AnswerBox(warning);
    Trigger("acToolAreaPolyCut");
    EXPECT_EQ(
        warning,
        "A(z) 12 földrészlet egyik része nem alakítható poligonná; a vágás elmaradt, a térkép változatlan.");
    EXPECT_EQ(Map->Objects.size(), before);
    EXPECT_NE(Map->FindById(parcelId), nullptr);
    EXPECT_EQ(ParcelNumbers(), (std::vector<std::string>{"11", "12"}));
    EXPECT_FALSE(Map->CanUndo());
}

// The self-test reads the count of new parcels; a cut that is reverted made none.
TEST_F(MainPolyCutTest, ExecutionReturnsTheNewParcelsOrZeroAfterARevert) {
    // The successful pass comes first and is undone at its end, so that the spoilt pass starts
    // from the same uncut map.
    for (bool spoil : {false, true}) {
        SCOPED_TRACE(spoil ? "reverted" : "cut");
        const size_t before = Map->Objects.size();
        TPolyCutForm f(nullptr);
        // The form is never shown here, so the preparation and the planning that precede the
        // execution are called by hand, in this order.
        f.Prepare(Map);
        f.Replan();
        ASSERT_TRUE(f.Valid) << Info(f);
        std::string warning;
        if (spoil) {
            f.Plan.Parcels[0].Plan.Pieces[1].Outer.clear();
            AnswerBox(warning);
        }
        EXPECT_EQ(Form->ExecutePolyCut(f), spoil ? 0 : 2);
        // Equality with spoil checks both ways at once: the count must be unchanged after a revert
        // and must differ after a cut.
        EXPECT_EQ(Map->Objects.size() == before, spoil);
        if (!spoil) Map->Undo();
    }
}

} // namespace
