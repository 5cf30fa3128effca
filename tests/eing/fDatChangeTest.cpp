/*
 * Exercises the dialog that plans taking parcel and building changes from a DAT map into the
 * working map. The tests build a pair of small maps, hand them to the form with Prepare, then act
 * on its widgets as a user would and compare the grids, labels and Plan() with areas worked out
 * from the rectangles. What is typed or skipped lands in ManualHrsz, ManualLegal and
 * KeptBuildings, and the plan follows it. Modal boxes are answered from a shared queue, so an
 * answer has to be queued before the step that opens the box. The content hashes of both maps show
 * in two tests that planning alone changes neither.
 */
#include "eing/dat/fDatChange.h"

#include "eing/dat/uDatApply.h"
#include "support/CellEditor.h"
#include "support/DatPlanMaps.h"
#include "support/TestQtApp.h"
#include "support/TestWait.h"
#include "ui/uDialogs.h"
#include "ui/uEditGrid.h"
#include "ui/uRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

using R = TDatPlanMaps;

// Parcels 12, 13 and 14 side by side on 20; the DAT maps split 13 into 13/1 and 13/2.
struct TSplitMaps : TDatPlanMaps {
    // Stays null unless the maps are built with a building; its Id is what KeptBuildings lists
    // when the deletion is skipped.
    TPolyEnt* Building = nullptr;
    explicit TSplitMaps(bool withBuilding = false) {
        // The types are added out of label order on purpose for the sorting check: "Építmény, EÖI"
        // goes in last but has to come first in the combo box.
        for (auto [id, name] : {std::pair{"telekfelosztas", "Telekfelosztás"},
                                {"telekhatar-rendezes", "Telekhatár-rendezés"},
                                {"epitmeny-eoi", "Építmény, EÖI"}}) {
            auto ct = std::make_unique<TChangeTypeDef>();
            ct->id = id;
            ct->name = name;
            Work.Template->ChangeTypes.push_back(std::move(ct));
        }
        // Neighbouring squares meet at x = 10 and x = 20, and the ring of parcel 20 has vertices
        // at those same places. A dividing line at x = 14 therefore meets no existing corner,
        // neither on y = 0 nor on y = 10.
        WorkParcel("12", Rect(0, 0, 10, 10));
        WorkParcel("13", Rect(10, 0, 20, 10));
        WorkParcel("14", Rect(20, 0, 30, 10));
        WorkParcel("20", {{0, -10}, {30, -10}, {30, 0}, {20, 0}, {10, 0}, {0, 0}});
        // Lies wholly inside parcel 13 and has no counterpart in the maps made by Split, so the
        // plan wants to delete it.
        if (withBuilding) Building = Poly(Work, WBuildings, {Rect(12, 2, 14, 4)}, {{"SORSZAM", "1"}});
        // Has to come last, so that the parcels and the building belong to the starting state and
        // don't count as changes.
        Baseline();
    }
    // Cuts 13 at x = 14 into 4 x 10 = 40 and 6 x 10 = 60 m², together the 100 m² of the old
    // parcel. Many expected values below rest on these three numbers.
    void Split(TMapDoc& dat) {
        Poly(dat, DInner, {Rect(10, 0, 14, 10)}, {{"HELYR_SZAM", "13/1"}});
        Poly(dat, DInner, {Rect(14, 0, 20, 10)}, {{"HELYR_SZAM", "13/2"}});
    }
};

// The answer queue outlives a single test, so the fixture empties it on both sides of each test.
class DatChangeDialog : public ::testing::Test {
protected:
    // Qt widgets can't be created before the application object exists, so this runs ahead of the
    // first form.
    static void SetUpTestSuite() { EnsureTestApplication(); }
    DatChangeDialog() { ClearModalAnswers(); }
    ~DatChangeDialog() override {
        // An answer still queued means that an expected message box or dialog never opened, which
        // the test body alone might not notice.
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }
    static std::string Text(const QLabel* l) { return l->text().toStdString(); }
    static std::string Text(const QPlainTextEdit* m) { return m->toPlainText().toStdString(); }
    // Finds the button by its visible text, so a changed caption ends in the failure below and not
    // in a silent miss.
    static void Click(TRadioGroup* group, const char* item) {
        for (QRadioButton* b : group->findChildren<QRadioButton*>())
            if (b->text() == item) return b->click();
        ADD_FAILURE() << item;
    }
    // Types into the legal-area cell of a data row as the cell editor commits it.
    static void TypeLegal(TDatChangeForm& f, int row, const char* text) {
        // Rows here count the header as row 0, while QTableWidget::item counts data rows from 0,
        // hence the row - 1 below. A failed ASSERT leaves only this helper; the calling test runs
        // on.
        ASSERT_GE(row, 1);
        QTableWidgetItem* it = f.gridArea->item(row - 1, TDatChangeForm::acLegal);
        ASSERT_NE(it, nullptr);
        ASSERT_TRUE(it->flags() & Qt::ItemIsEditable) << row;
        it->setData(Qt::EditRole, QString(text));
    }
    // Also false when the cell has no item, so a false result alone doesn't prove that the cell
    // exists.
    static bool LegalBold(const TDatChangeForm& f, int row) {
        const QTableWidgetItem* it = f.gridArea->item(row - 1, TDatChangeForm::acLegal);
        return it && it->font().bold();
    }
    // Kind 0 addresses the plan's Parcels and kind 3 its Buildings, with index being the position
    // in that list. Going through OperationGridRow keeps the tests independent of how the rows are
    // ordered.
    static void SelectOperation(TDatChangeForm& f, int32_t kind, int32_t index) {
        const int row = f.OperationGridRow(kind, index);
        ASSERT_GE(row, 1);
        f.Grid->setCurrentCell(row - 1, 0);
    }
    // setText alone is no user edit and doesn't finish one; the Return key is what makes the form
    // take the text over.
    static void TypeHrsz(TDatChangeForm& f, const char* text) {
        f.edHrsz->setText(text);
        QTest::keyClick(f.edHrsz, Qt::Key_Return);
    }
    // Starts at row 1 to leave out the header. Cell takes the column first and the row second, the
    // reverse of item.
    static std::vector<std::string> Column(const TStringGrid* g, int col) {
        std::vector<std::string> r;
        for (int row = 1; row < g->RowCount(); ++row) r.push_back(g->Cell(col, row));
        return r;
    }
};

// Covers the state right after Prepare: first with a single DAT map, where there is nothing to
// choose, then with two, where the first is preselected.
TEST_F(DatChangeDialog, OneDatMapIsFixedTwoAreOfferedAndThePlanIsShown) {
    TSplitMaps m;
    m.Split(m.Dat);
    TSplitMaps other;
    other.Split(other.Dat);
    other.Dat.Name = "masik";
    // Taken before any form exists and compared at the end, after two forms have planned on the
    // same maps.
    const uint64_t work = m.Work.ContentHash(), dat = m.Dat.ContentHash();
    {
        TDatChangeForm f;
        f.Prepare(&m.Work, {&m.Dat});
        EXPECT_FALSE(f.cbMap->isEnabled());
        ASSERT_EQ(f.cbMap->count(), 1);
        EXPECT_EQ(f.cbMap->currentText().toStdString(), "DAT térkép 1");
        EXPECT_EQ(f.SelectedDatMap(), &m.Dat);
        EXPECT_EQ(f.pcMain->currentWidget(), f.tsOps);
        EXPECT_TRUE(f.cbDeletePoints->isChecked());
        EXPECT_TRUE(f.cbAddresses->isChecked());
        EXPECT_FALSE(f.cbDatLegal->isChecked());
        EXPECT_DOUBLE_EQ(f.edSnapTol->value(), 1);
        ASSERT_TRUE(f.Plan().Ok) << f.Plan().Error;
        // Sorted by label, the plan's type selected, the suggestion named.
        ASSERT_EQ(f.cbType->count(), 3);
        EXPECT_EQ(f.cbType->itemText(0).toStdString(), "Építmény, EÖI");
        EXPECT_EQ(f.cbType->currentText().toStdString(), "Telekfelosztás");
        EXPECT_EQ(Text(f.lblSuggested), "Javasolt: Telekfelosztás");
        // The new corners on the common side are new points.
        EXPECT_EQ(Column(f.Grid, 0),
                  (std::vector<std::string>{"Földrészlet", "Földrészlet", "Földrészlet", "Részletpont"}));
        // The parcels of the DAT map come first, then the deleted 13, then one row for both new
        // points, which has a count in place of a number.
        EXPECT_EQ(Column(f.Grid, 1), (std::vector<std::string>{"13/1", "13/2", "13", ""}));
        EXPECT_EQ(Column(f.Grid, 2), (std::vector<std::string>{"", "", "", "2 db"}));
        EXPECT_EQ(Column(f.Grid, 3), (std::vector<std::string>{"új", "új", "megszűnik", "új"}));
        // The old area stands only in the row of the deleted 13 and the new ones only in the rows
        // of its successors: 100 before, 40 + 60 after.
        EXPECT_EQ(Column(f.Grid, 4), (std::vector<std::string>{"", "", "100", ""}));
        EXPECT_EQ(Column(f.Grid, 5), (std::vector<std::string>{"40", "60", "", ""}));
        EXPECT_EQ(Text(f.lblInfo), DatPlanSummaryText(f.Plan()));
        EXPECT_EQ(Text(f.lblInfo), "földrészlet: 2 új, 0 módosul, 1 megszűnik; új pont: 2");
        EXPECT_EQ(Text(f.lblBalance), "Jogi terület előtte és utána: 100 m² (egyezik).");
        EXPECT_TRUE(f.btnOK->isEnabled());
        EXPECT_FALSE(f.edHrsz->isEnabled());
        EXPECT_FALSE(f.cbSkip->isEnabled());
    }
    TDatChangeForm f;
    f.Prepare(&m.Work, {&m.Dat, &other.Dat});
    EXPECT_TRUE(f.cbMap->isEnabled());
    EXPECT_EQ(f.cbMap->currentIndex(), 0);
    EXPECT_EQ(f.cbMap->itemText(1).toStdString(), "masik");
    EXPECT_EQ(f.SelectedDatMap(), &m.Dat);
    EXPECT_EQ(m.Work.ContentHash(), work);
    EXPECT_EQ(m.Dat.ContentHash(), dat);
}

// Fills each kind of manual input with one entry, switches the map and expects all of it gone,
// because the entries are tied to objects of the map that was left.
TEST_F(DatChangeDialog, SwitchingTheDatMapDropsWhatWasTypedAndSubtraction) {
    TSplitMaps m(true);
    m.Split(m.Dat);
    // Only the DAT map of this second pair goes to the dialog; the working map remains the one
    // with the building.
    TSplitMaps other;
    other.Split(other.Dat);
    TDatChangeForm f;
    f.Prepare(&m.Work, {&m.Dat, &other.Dat});
    ASSERT_TRUE(f.Plan().Ok) << f.Plan().Error;
    SelectOperation(f, 0, 0);
    TypeHrsz(f, "13/7");
    EXPECT_EQ(f.Plan().Parcels[0].Hrsz, "13/7");
    const int32_t deleted = f.OperationGridRow(3, 0);
    ASSERT_GE(deleted, 1);
    ASSERT_EQ(f.Plan().Buildings[0].Op, dbDelete);
    SelectOperation(f, 3, 0);
    f.cbSkip->click();
    EXPECT_TRUE(f.Plan().Buildings[0].Keep);
    TypeLegal(f, f.AreaGridRow(1, 0), "45");
    Click(f.rgAreaMethod, "kivonással");
    EXPECT_TRUE(f.Plan().Options.Subtract);
    // Each store must hold its entry now, otherwise finding it empty after the switch would prove
    // nothing.
    EXPECT_EQ(f.ManualHrsz().size(), 1u);
    EXPECT_EQ(f.KeptBuildings().size(), 1u);
    EXPECT_EQ(f.ManualLegal().size(), 1u);

    f.cbMap->setCurrentIndex(1);
    EXPECT_EQ(f.SelectedDatMap(), &other.Dat);
    EXPECT_TRUE(f.ManualHrsz().empty());
    EXPECT_TRUE(f.KeptBuildings().empty());
    EXPECT_TRUE(f.ManualLegal().empty());
    EXPECT_EQ(f.rgAreaMethod->ItemIndex(), int(TDatChangeForm::amDistribute));
    EXPECT_EQ(f.cbBearer->currentIndex(), 0);
    EXPECT_FALSE(f.cbBearer->isEnabled());
    EXPECT_FALSE(f.Plan().Options.Subtract);
    // Putting the method back must not count as a choice made by the user, or the new map's plan
    // would be bound to it.
    EXPECT_FALSE(f.Plan().Options.MethodChosen);
}

// A typed area is stored only if it differs from the computed one; the parcel without a typed
// value takes up the rest of the 100 m².
TEST_F(DatChangeDialog, TypedLegalAreasStoreOnlyRealChangesAndShowInBold) {
    TSplitMaps m;
    m.Split(m.Dat);
    TDatChangeForm f;
    f.Prepare(&m.Work, {&m.Dat});
    // Kind 1 gives the rows after the change. Here the grid has 13 in row 1, its total in row 2,
    // the two new parcels in rows 3 and 4 and their total in row 5.
    const int first = f.AreaGridRow(1, 0), second = f.AreaGridRow(1, 1);
    EXPECT_EQ(Column(f.gridArea, 0),
              (std::vector<std::string>{"előtte", "Összesen", "utána", "", "Összesen"}));
    ASSERT_EQ(f.gridArea->Cell(TDatChangeForm::acLegal, first), "40");
    // Before rows and totals get no editor.
    EXPECT_FALSE(f.gridAreaSelectEditor(TDatChangeForm::acLegal, f.AreaGridRow(0, 0)));
    // Row 2 is the total of the rows before the change.
    EXPECT_FALSE(f.gridAreaSelectEditor(TDatChangeForm::acLegal, 2));
    EXPECT_FALSE(f.gridAreaSelectEditor(4, first));

    // Equal to the computed 40, so nothing is stored and the cell doesn't turn bold.
    TypeLegal(f, first, "40");
    EXPECT_TRUE(f.ManualLegal().empty());
    EXPECT_FALSE(LegalBold(f, first));

    TypeLegal(f, first, "45");
    EXPECT_EQ(f.ManualLegal().at(f.Plan().Parcels[0].DatId), 45);
    EXPECT_TRUE(f.Plan().Parcels[0].LegalManual);
    EXPECT_TRUE(LegalBold(f, first));
    EXPECT_FALSE(LegalBold(f, second));
    // 13/2 has no typed value and gets 100 - 45 = 55, so the balance still agrees.
    EXPECT_EQ(f.gridArea->Cell(TDatChangeForm::acLegal, second), "55");
    EXPECT_EQ(Text(f.lblBalance), "Jogi terület előtte és utána: 100 m² (egyezik).");

    TypeLegal(f, first, "12a"); // refused: the grid shows the stored value again
    EXPECT_EQ(f.gridArea->Cell(TDatChangeForm::acLegal, first), "45");
    EXPECT_EQ(f.ManualLegal().size(), 1u);

    // An empty cell withdraws the typed value and brings back the computed one.
    TypeLegal(f, first, "");
    EXPECT_TRUE(f.ManualLegal().empty());
    EXPECT_EQ(f.gridArea->Cell(TDatChangeForm::acLegal, first), "40");
    EXPECT_FALSE(LegalBold(f, first));

    // Works in the other direction too: 100 - 70 leaves 30 for 13/1, until the reset button
    // restores 40 and 60.
    TypeLegal(f, second, "70");
    EXPECT_EQ(f.gridArea->Cell(TDatChangeForm::acLegal, first), "30");
    f.btnLegalReset->click();
    EXPECT_TRUE(f.ManualLegal().empty());
    EXPECT_EQ(f.gridArea->Cell(TDatChangeForm::acLegal, second), "60");
}

// Return in a dialog normally presses the default button, which here would accept and close the
// form. The test checks that it only commits the field, both in the number box and in a grid cell.
TEST_F(DatChangeDialog, EnterInAFieldAppliesItAndKeepsTheDialogOpen) {
    TSplitMaps m;
    m.Split(m.Dat);
    TDatChangeForm f;
    f.Prepare(&m.Work, {&m.Dat});
    ASSERT_TRUE(f.Plan().Ok) << f.Plan().Error;
    // Focus and default-button handling work only in a shown and active window, so the test waits
    // for both states before it sends keys.
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, TestWaitMs));
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, TestWaitMs));
    // The focus passes a button first: it must not hand the default role to "Átvétel".
    f.pcMain->setCurrentWidget(f.tsArea);
    f.btnLegalReset->setFocus();
    ASSERT_TRUE(f.btnLegalReset->hasFocus());
    f.pcMain->setCurrentWidget(f.tsOps);
    // A new parcel number.
    SelectOperation(f, 0, 0);
    f.edHrsz->setFocus();
    // Without the selection the keys would be added to the number already in the field and not
    // replace it.
    f.edHrsz->selectAll();
    QTest::keyClicks(f.edHrsz, "13/7");
    QTest::keyClick(f.edHrsz, Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Plan().Parcels[0].Hrsz, "13/7");
    // A legal area typed into its cell, next to one typed before: neither is dropped.
    f.pcMain->setCurrentWidget(f.tsArea);
    const int first = f.AreaGridRow(1, 0), second = f.AreaGridRow(1, 1);
    TypeLegal(f, first, "45");
    // TypeInCell takes the data row counted from 0, hence second - 1. The cell shows 100 - 45 = 55
    // at this point, so 52 is a real change and gets stored.
    TypeInCell(f.gridArea, second - 1, TDatChangeForm::acLegal, "52");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.ManualLegal().size(), 2u);
    EXPECT_EQ(f.gridArea->Cell(TDatChangeForm::acLegal, second), "52");
    // With both areas typed no parcel is left to take the rest, so 45 and 52 stand although they
    // add up to 97.
    EXPECT_EQ(f.gridArea->Cell(TDatChangeForm::acLegal, first), "45");
}

// Under subtraction one parcel, the bearer, gets what the others leave of the old area. The test
// goes through the automatic and the chosen bearer, then a remainder of zero.
TEST_F(DatChangeDialog, SubtractionBearerAndAFailedSubtractionKeepOkDisabled) {
    TSplitMaps m;
    m.Split(m.Dat);
    TDatChangeForm f;
    f.Prepare(&m.Work, {&m.Dat});
    EXPECT_FALSE(f.cbBearer->isEnabled());
    Click(f.rgAreaMethod, "kivonással");
    EXPECT_TRUE(f.cbBearer->isEnabled());
    EXPECT_TRUE(f.lblBearer->isEnabled());
    // The automatic entry plus one for each of the two new parcels.
    ASSERT_EQ(f.cbBearer->count(), 3);
    EXPECT_EQ(f.cbBearer->itemText(0).toStdString(), "(a legnagyobb)");
    // Zero stands for the automatic choice; the parcel actually picked is found in BearerIndex.
    EXPECT_EQ(f.Plan().Options.BearerId, 0);
    EXPECT_EQ(f.Plan().BearerIndex, 1); // the larger 13/2
    EXPECT_EQ(
        Text(f.lblBalance),
        "Jogi terület előtte és utána: 100 m² (egyezik); az eltérést a 13/2 hrsz-ú földrészlet viseli.");

    // The automatic entry takes index 0, so entry 1 is parcel 0 of the plan.
    f.cbBearer->setCurrentIndex(1);
    EXPECT_EQ(f.Plan().Options.BearerId, f.Plan().Parcels[0].DatId);
    EXPECT_EQ(f.Plan().BearerIndex, 0);
    f.cbBearer->setCurrentIndex(0);
    EXPECT_EQ(f.Plan().Options.BearerId, 0);

    // The bearer is 13/2 again, and 100 - 100 leaves it 0 m², which the plan refuses.
    TypeLegal(f, f.AreaGridRow(1, 0), "100");
    EXPECT_TRUE(f.Plan().SubtractFailed);
    EXPECT_FALSE(f.btnOK->isEnabled());
    EXPECT_NE(Text(f.memWarn).find("Kivonásnál a 13/2 hrsz-ú földrészlet jogi területe 0 m² lenne"),
              std::string::npos)
        << Text(f.memWarn);

    // The municipal collector from outside, as the self-test sets it.
    f.SetDistributionMethod(false);
    EXPECT_EQ(f.rgAreaMethod->ItemIndex(), int(TDatChangeForm::amCollector));
    // The collector takes up any difference, so the same typed 100 no longer blocks OK: 100 + 60 =
    // 160 after against 100 before gives -60.
    EXPECT_TRUE(f.btnOK->isEnabled());
    EXPECT_EQ(f.gridArea->Cell(0, f.gridArea->RowCount() - 1), "Községi gyűjtő");
    EXPECT_EQ(f.gridArea->Cell(TDatChangeForm::acLegal, f.gridArea->RowCount() - 1), "-60");
    EXPECT_EQ(Text(f.lblBalance), "Jogi terület előtte 100 m², utána 160 m², községi gyűjtő: -60 m².");
}

// A parcel number can be typed only for a parcel the plan creates, and it is stored only after the
// check against the numbers that stay in the map.
TEST_F(DatChangeDialog, NewNumbersOnlyForNewParcelsAndCheckedFirst) {
    TSplitMaps m;
    // Moves the common side of 12 and 13 from x = 10 to x = 11. Both numbers remain, so the plan
    // at first only modifies the two parcels.
    m.Poly(m.Dat, R::DInner, {R::Rect(0, 0, 11, 10)}, {{"HELYR_SZAM", "12"}});
    m.Poly(m.Dat, R::DInner, {R::Rect(11, 0, 20, 10)}, {{"HELYR_SZAM", "13"}});
    TDatChangeForm f;
    f.Prepare(&m.Work, {&m.Dat});
    ASSERT_TRUE(f.Plan().Ok) << f.Plan().Error;
    ASSERT_EQ(f.Plan().Parcels[0].Op, dpModify);
    SelectOperation(f, 0, 0);
    EXPECT_FALSE(f.edHrsz->isEnabled());
    EXPECT_FALSE(f.lblHrsz->isEnabled());
    EXPECT_EQ(f.edHrsz->text().toStdString(), "");

    // Division renews both: they may get new numbers.
    f.cbType->setCurrentIndex(f.cbType->findText("Telekfelosztás"));
    EXPECT_EQ(f.Plan().ChangeType, "telekfelosztas");
    // The same geometry under another change type: 13 now ends and is created anew, which is what
    // opens the number field.
    ASSERT_EQ(f.Plan().Parcels[1].Op, dpRenew);
    EXPECT_EQ(f.Grid->Cell(3, f.OperationGridRow(0, 1)), "megszűnik, új jön létre");
    SelectOperation(f, 0, 1);
    EXPECT_TRUE(f.edHrsz->isEnabled());
    EXPECT_EQ(f.edHrsz->text().toStdString(), "13");
    std::string warning;
    // Queued before the typing, because the warning box is modal and holds up TypeHrsz until it is
    // answered. The lambda writes to a local variable, which has to live until then.
    QueueModalAnswer([&warning](QDialog& d) {
        auto* box = dynamic_cast<QMessageBox*>(&d);
        EXPECT_NE(box, nullptr);
        if (box) warning = box->text().toStdString();
        return int(mrOK);
    });
    // Parcel 14 isn't touched by the DAT map and keeps its number, so the number is taken. The
    // field goes back to 13 and nothing is stored.
    TypeHrsz(f, "14");
    EXPECT_EQ(warning, "A(z) 14 helyrajzi szám a térkép egy megmaradó földrészletéé.");
    EXPECT_TRUE(f.ManualHrsz().empty());
    EXPECT_EQ(f.edHrsz->text().toStdString(), "13");
    // The surrounding spaces are cut off before the number is stored.
    TypeHrsz(f, " 13/3 ");
    EXPECT_EQ(f.ManualHrsz().at(f.Plan().Parcels[1].DatId), "13/3");
    EXPECT_EQ(f.Plan().Parcels[1].Hrsz, "13/3");
    EXPECT_EQ(f.Grid->Cell(1, f.OperationGridRow(0, 1)), "13/3");
    EXPECT_EQ(f.Plan().ChangeType, "telekfelosztas"); // the chosen type stays
}

// Skipping a deletion changes the operation's row in place and takes it out of the summary; a
// second click has to restore both.
TEST_F(DatChangeDialog, AKeptBuildingIsSkippedAndLeavesThePreview) {
    TSplitMaps m(true);
    m.Split(m.Dat);
    TDatChangeForm f;
    f.Prepare(&m.Work, {&m.Dat});
    ASSERT_EQ(f.Plan().Buildings.size(), 1u);
    const int row = f.OperationGridRow(3, 0);
    EXPECT_EQ(f.Grid->Cell(0, row), "Épület");
    EXPECT_EQ(f.Grid->Cell(2, row), "1.ép");
    EXPECT_EQ(f.Grid->Cell(3, row), "megszűnik");
    const std::string before = Text(f.lblInfo);
    EXPECT_NE(before.find("épület: 0 új, 0 módosul, 1 megszűnik"), std::string::npos);
    SelectOperation(f, 3, 0);
    ASSERT_TRUE(f.cbSkip->isEnabled());
    f.cbSkip->click();
    // Kept buildings are listed by their Id in the working map, not by their position in the plan.
    EXPECT_EQ(f.KeptBuildings(), (std::vector<int32_t>{m.Building->Id}));
    EXPECT_TRUE(f.Plan().Buildings[0].Keep);
    EXPECT_EQ(f.Grid->Cell(3, row), "megmarad (kihagyva)");
    EXPECT_TRUE(f.cbSkip->isChecked()); // the row stays selected
    EXPECT_EQ(Text(f.lblInfo), DatPlanSummaryText(f.Plan()));
    // It was the only building operation, so the whole building part vanishes from the summary
    // instead of showing zeros.
    EXPECT_EQ(Text(f.lblInfo).find("épület"), std::string::npos);
    f.cbSkip->click();
    EXPECT_TRUE(f.KeptBuildings().empty());
    EXPECT_EQ(f.Grid->Cell(3, row), "megszűnik");
    EXPECT_EQ(Text(f.lblInfo), before);
}

// Two ways to have no plan: a DAT map equal to the working map, and no DAT map at all. The form
// must show the reason and leave the rest empty or disabled.
TEST_F(DatChangeDialog, AStoppedPlanShowsItsErrorAndKeepsOkDisabled) {
    TSplitMaps m;
    // The same square and number as parcel 12 of the working map, so there is nothing to take
    // over.
    m.Poly(m.Dat, R::DInner, {R::Rect(0, 0, 10, 10)}, {{"HELYR_SZAM", "12"}});
    struct Case {
        std::vector<TMapDoc*> Maps;
        const char* Error;
    } cases[] = {{{&m.Dat}, "A DAT állomány tartalma megegyezik a térképpel: nincs átvehető változás."},
                 {{}, "Nincs megnyitott DAT térkép."}};
    for (const Case& c : cases) {
        TDatChangeForm f;
        f.Prepare(&m.Work, c.Maps);
        EXPECT_EQ(Text(f.memWarn), c.Error);
        EXPECT_EQ(Text(f.lblInfo), "");
        EXPECT_EQ(Text(f.lblBalance), "");
        EXPECT_FALSE(f.btnOK->isEnabled());
        EXPECT_FALSE(f.rgAreaMethod->isEnabled());
        // One row is the header alone.
        EXPECT_EQ(f.Grid->RowCount(), 1);
        EXPECT_EQ(f.gridArea->RowCount(), 1);
        TDatChangePlan plan;
        TMapDoc* dat = nullptr;
        // A preset OK can't force a stopped plan through, yet the plan is still filled in, so the
        // caller can read the error from it.
        EXPECT_FALSE(ShowDatChangeDialog(&m.Work, c.Maps, mrOK, plan, dat));
        EXPECT_EQ(plan.Error, c.Error);
    }
}

// The third argument answers for the user: mrOK and mrCancel settle the call with no queued
// answer, while 0 shows the dialog. The result is true only if the plan was accepted and can be
// carried out.
TEST_F(DatChangeDialog, PresetModesAndTheOwnButtonsAnswerAndNoMapChanges) {
    TSplitMaps m;
    m.Split(m.Dat);
    const uint64_t work = m.Work.ContentHash(), dat = m.Dat.ContentHash();
    TDatChangePlan plan;
    TMapDoc* chosen = nullptr;
    EXPECT_TRUE(ShowDatChangeDialog(&m.Work, {&m.Dat}, mrOK, plan, chosen));
    EXPECT_TRUE(plan.Ok);
    EXPECT_EQ(plan.Parcels.size(), 2u);
    EXPECT_EQ(chosen, &m.Dat);
    EXPECT_FALSE(ShowDatChangeDialog(&m.Work, {&m.Dat}, mrCancel, plan, chosen));

    // Shown: its own buttons answer it.
    QueueModalAnswer([](QDialog& d) {
        auto* f = dynamic_cast<TDatChangeForm*>(&d);
        EXPECT_NE(f, nullptr);
        // Changes the method inside the open dialog, so that Method 0 below shows the plan coming
        // from the form's last state.
        if (f) f->SetDistributionMethod(false);
        d.findChild<QPushButton*>("btnOK")->click();
        return int(mrOK);
    });
    EXPECT_TRUE(ShowDatChangeDialog(&m.Work, {&m.Dat}, 0, plan, chosen));
    EXPECT_EQ(plan.Method, 0);
    QueueModalAnswer([](QDialog& d) {
        d.findChild<QPushButton*>("btnCancel")->click();
        return int(mrCancel);
    });
    EXPECT_FALSE(ShowDatChangeDialog(&m.Work, {&m.Dat}, 0, plan, chosen));
    // A disabled Átvétel cannot be pressed.
    QueueModalAnswer([](QDialog& d) {
        auto& f = dynamic_cast<TDatChangeForm&>(d);
        for (QRadioButton* b : f.rgAreaMethod->findChildren<QRadioButton*>())
            if (b->text() == "kivonással") b->click();
        // With 100 typed for 13/1 the bearer 13/2 is left with 0 m², so the subtraction fails and
        // OK is disabled.
        f.gridArea->item(f.AreaGridRow(1, 0) - 1, TDatChangeForm::acLegal)->setData(Qt::EditRole, "100");
        EXPECT_FALSE(f.btnOK->isEnabled());
        // Reports mrOK although nothing was pressed; the call still has to return false, and the
        // plan it hands back carries SubtractFailed.
        return int(mrOK);
    });
    EXPECT_FALSE(ShowDatChangeDialog(&m.Work, {&m.Dat}, 0, plan, chosen));
    EXPECT_TRUE(plan.SubtractFailed);
    EXPECT_EQ(m.Work.ContentHash(), work);
    EXPECT_EQ(m.Dat.ContentHash(), dat);
}

// Parcel 12 keeps its shape but gains a subparcel and a quality class, so the area statement has
// three levels after the change.
TEST_F(DatChangeDialog, AreaStatementOfSubparcelsAndQualityClassesUnderTheCollector) {
    TSplitMaps m;
    m.Poly(m.Dat, R::DOuter, {R::Rect(0, 0, 10, 10)}, {{"HELYR_SZAM", "12"}, {"FEKVES", "2"}});
    m.Poly(m.Dat, R::DQuality, {R::Rect(0, 0, 10, 10)},
           {{"HELYR_SZAM", "12"}, {"MUVEL_AG", "2"}, {"MINOSEG_OSZT", "3"}});
    // Gives the working map a label for branch code 4560, which the area grid then shows as "rét"
    // in the subparcel's row.
    auto list = std::make_unique<TCodeList>();
    list->id = list->name = "MUVEL_AG";
    list->AddCode("4560", "rét");
    m.Work.Template->CodeLists.push_back(std::move(list));
    TDatChangeForm f;
    f.Prepare(&m.Work, {&m.Dat});
    ASSERT_TRUE(f.Plan().Ok) << f.Plan().Error;
    // Nobody has clicked a method here; it follows from the location given in the DAT map, as the
    // group's title says.
    EXPECT_EQ(f.rgAreaMethod->ItemIndex(), int(TDatChangeForm::amCollector));
    EXPECT_EQ(f.rgAreaMethod->title().toStdString(),
              "Jogi terület számítása (fekvés szerint: községi gyűjtő)");
    EXPECT_EQ(Column(f.gridArea, 0), (std::vector<std::string>{"előtte", "Összesen", "utána", "", "",
                                                               "Összesen", "Községi gyűjtő"}));
    EXPECT_EQ(Column(f.gridArea, 2), (std::vector<std::string>{"", "", "", "rét", "", "", ""}));
    EXPECT_EQ(Column(f.gridArea, 3), (std::vector<std::string>{"", "", "", "", "1000001503", "", ""}));
    // Parcel, subparcel and class cover the same 100 m². The total counts them once, giving 100
    // and not 300, so the collector is left with 0.
    EXPECT_EQ(Column(f.gridArea, TDatChangeForm::acLegal),
              (std::vector<std::string>{"100", "100", "100", "100", "100", "100", "0"}));
    // The parcel itself has no operation; only the parts new to it are listed.
    EXPECT_EQ(Column(f.Grid, 0), (std::vector<std::string>{"Minőségi osztály", "Alrészlet"}));
    // Kind 2 addresses the quality classes, whose legal area can be edited like that of a parcel.
    const int quality = f.AreaGridRow(2, 0);
    ASSERT_TRUE(f.gridAreaSelectEditor(TDatChangeForm::acLegal, quality));
    for (int c = 0; c < f.gridArea->ColCount(); ++c) {
        // RowCount includes the header and item does not, so RowCount() - 2 is the last data row,
        // here index 6, the collector's.
        const QTableWidgetItem* it = f.gridArea->item(f.gridArea->RowCount() - 2, c);
        EXPECT_TRUE(it && it->font().bold()) << c;
    }
    // The cursor goes to the legal-area column.
    f.gridArea->setCurrentCell(quality - 1, 1);
    EXPECT_EQ(f.gridArea->currentColumn(), TDatChangeForm::acLegal);
}

} // namespace
