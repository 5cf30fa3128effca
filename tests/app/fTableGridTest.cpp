/*
 * Checks the natural ordering functions first and then the table grid window, which edits the
 * attributes of a map's objects. There is one shared window, opened or rebound by ShowTableGrid
 * and reached through TableGridFormInstance, and it reports jumps, changes, selections and zooms
 * through callbacks that the fixture records. The tests change the map either through the grid or
 * behind its back, and then compare cells, stored values and undo steps. Since the window works on
 * a map owned by the test, it has to be closed before that map goes.
 */
#include "data/fTableGrid.h"

#include "app/AppTestUtil.h"
#include "data/fSelectExpr.h"
#include "render/fSymbolPick.h"
#include "ui/uDialogs.h"
#include "ui/uStringGrid.h"

#include "support/CellEditor.h"
#include "support/TestTables.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(NaturalOrder, ComparesNumbersRunsAndHungarianLetters) {
    struct Case {
        const char* a;
        const char* b;
        int32_t expected;
    };
    // Digit runs compare as numbers, so "12/3" comes before "12/10", and a comma or a dot may be
    // the decimal sign. Case is ignored but an accent is not: "ábel" equals "ÁBEL", while "abel"
    // precedes "Ábel". "Cs" is a Hungarian letter of its own that follows C, hence it comes after
    // "Cz".
    const Case cases[] = {
        {"12/3", "12/10", -1}, {"2", "10", -1},       {"9.5", "10", -1},   {"9,5", "10", -1},
        {"Ábel", "Béla", -1},  {"abel", "Ábel", -1},  {"ábel", "ÁBEL", 0}, {"10", "10.0", 0},
        {"A1", "10", 1},       {"12/3a", "12/3", 1},  {"x007", "x7", 0},   {"", "a", -1},
        {"Cs", "Cz", 1},       {"0123", "0123b", -1}, {"b2", "B10", -1},   {"", "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NaturalCompareText(c.a, c.b), c.expected) << c.a << " ? " << c.b;
        // Swapping the sides must flip the sign; a comparison without this property cannot be used
        // for sorting.
        EXPECT_EQ(NaturalCompareText(c.b, c.a), -c.expected) << c.b << " ? " << c.a;
    }
}

TEST(NaturalOrder, SortIsStableWithEmptyKeysLastBothWays) {
    // The two "2" keys, at 2 and 4, keep their order in both directions, and the empty ones, at 1
    // and 5, stay last. The descending result is therefore not the ascending one reversed.
    const std::vector<std::string> keys{"10", "", "2", "b", "2", "", "A"};
    EXPECT_EQ(NaturalSortIndexes(keys, false), (std::vector<int32_t>{2, 4, 0, 6, 3, 1, 5}));
    EXPECT_EQ(NaturalSortIndexes(keys, true), (std::vector<int32_t>{3, 6, 0, 2, 4, 1, 5}));
    EXPECT_TRUE(NaturalSortIndexes({}, false).empty());
}

TEST(NaturalOrder, CodePartOfCutsAtTheDashOnly) {
    // The cut is at the first en dash, so the second one in the name does no harm. A plain hyphen
    // belongs to the code, and blanks at the ends are trimmed.
    EXPECT_EQ(CodePartOf("A1 – Szántó – régi"), "A1");
    EXPECT_EQ(CodePartOf("  B2  "), "B2");
    EXPECT_EQ(CodePartOf(" C - x"), "C - x");
}

// Table P: HRSZ, KOD (code list K), DB (integer), RETEG_ID; table E without objects listed first.
class TableGrid : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        map = MakeMap("Próba");
        auto e = std::make_unique<TTableDef>();
        e->id = "E";
        e->name = "Üres";
        AddTestField(*e, "X");
        map->Template->Tables.push_back(std::move(e));
        auto p = std::make_unique<TTableDef>();
        p->id = "P";
        p->name = "Parcellák";
        AddTestField(*p, "HRSZ")->required = true;
        AddTestField(*p, "KOD")->codeList = "K";
        AddTestField(*p, "DB", ftInteger);
        AddTestField(*p, "RETEG_ID");
        map->Template->Tables.push_back(std::move(p));
        auto list = std::make_unique<TCodeList>();
        list->id = "K";
        list->AddCode("A", "Alfa");
        list->AddCode("B", "Béta");
        map->Template->CodeLists.push_back(std::move(list));
        // The values are picked for sorting: "12/10" and "12/3" differ between text order and
        // natural order, one is empty and two are equal. Ids keeps the order of creation, which
        // Ids[i] and Value(i, ...) rely on.
        for (const char* hrsz : {"12/10", "", "12/3", "2", "12/3"}) Ids.push_back(Add(hrsz)->Id);
    }
    // The windows are shared and would outlive the test, so they are closed while the map still
    // exists.
    void TearDown() override {
        CloseTableGridFor(map.get());
        CloseSelectExprFor(map.get());
    }

    // The map takes ownership; the returned pointer is valid as long as the object stays in the
    // map.
    TMapObject* Add(const std::string& hrsz) {
        auto pt = std::make_unique<TMapPoint>();
        pt->Layer = 7;
        pt->Table = "P";
        pt->SetAttrValue("HRSZ", hrsz);
        return map->AddObject(std::move(pt));
    }

    // The callbacks capture the fixture, which is another reason for closing the window in
    // TearDown. The select callback also carries the selection out in the map, since the grid
    // reads it from there.
    TTableGridForm* Open(const std::string& table = "P", bool onlySelected = false) {
        ShowTableGrid(
            map.get(), [this](TMapDoc*, TMapObject* o) { Jumped = o->Id; }, [this](QObject*) { ++Changes; },
            [this](TMapDoc*, const TIdArray& ids) {
                Selected = ids;
                map->ClearSelection();
                for (int32_t id : ids) map->FindById(id)->SetSelected(true);
            },
            [this](TMapDoc*, const TIdArray& ids) { Zoomed = ids; }, table, onlySelected);
        return TableGridFormInstance();
    }

    // CellText counts rows from 1, whereas the model's index() and RowIds count from 0:
    // CellText(2, 1) and index(0, 2) are the same cell. Column 0 is the row number, so field i is
    // in column i + 1.
    std::vector<std::string> Column(TTableGridForm* f, int col) {
        std::vector<std::string> r;
        for (int row = 1; row <= f->Grid->Model()->RowCount(); ++row) r.push_back(f->CellText(col, row));
        return r;
    }

    // Runs the calculation over all rows, as the button for all objects does.
    void Calc(TTableGridForm* f, const std::string& field, const std::string& expr) {
        f->CbField->setEditText(QString::fromStdString(field));
        f->edExpr->setText(QString::fromStdString(expr));
        f->btnUpdateAllClick(f->btnUpdateAll);
    }

    // Reads the map and not the grid, so a cell that merely looks right does not pass.
    std::string Value(int i, const std::string& field) {
        return map->GetFieldValue(map->FindById(Ids[i]), field);
    }

    std::unique_ptr<TMapDoc> map;
    TIdArray Ids, Selected, Zoomed;
    int32_t Jumped = 0;
    int32_t Changes = 0;
};

TEST_F(TableGrid, ShowsTheTableWithItsColumnsAndState) {
    TTableGridForm* f = Open();
    ASSERT_NE(f, nullptr);
    for (const char* name :
         {"CbTable", "ChkSel", "btnRefresh", "btnSelectExpr", "btnSelectOnMap", "btnZoomSel", "Grid",
          "pnlCalc", "CbField", "edExpr", "btnUpdateAll", "btnUpdateSel", "lblCalc"})
        EXPECT_NE(f->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(f->objectName().toStdString(), "TableGridForm");
    EXPECT_EQ(f->windowTitle().toStdString(), "Táblázatos szerkesztés – Próba");
    EXPECT_EQ(f->CbTable->itemText(0).toStdString(), "Üres (0)");
    EXPECT_EQ(f->CbTable->itemText(1).toStdString(), "Parcellák (5)");
    const TStringGridModel* m = f->Grid->Model();
    EXPECT_EQ(m->Title(0), "#");
    EXPECT_EQ(m->Title(1), "HRSZ *");
    EXPECT_EQ(f->ColumnKind(2), gcPickList);
    // The empty entry at the front is what allows a code to be cleared.
    EXPECT_EQ(f->PickList(2), (std::vector<std::string>{"", "A – Alfa", "B – Béta"}));
    // The number column and RETEG_ID, column 4, cannot be edited; the HRSZ column can.
    EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(0, 4)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    // RETEG_ID is no calculation target.
    EXPECT_EQ(f->CbField->findText("RETEG_ID"), -1);
    EXPECT_EQ(f->CbField->count(), 3);

    std::string table;
    // Starts as true so that the false checked below must have been written by the call.
    bool only = true;
    EXPECT_EQ(TableGridState(map.get(), table, only), 5);
    EXPECT_EQ(table, "P");
    EXPECT_FALSE(only);
    auto other = MakeMap("Más");
    // -1 means that the grid shows nothing for this map, either because it is bound to another one
    // or because it is hidden.
    EXPECT_EQ(TableGridState(other.get(), table, only), -1);
    f->hide();
    EXPECT_EQ(TableGridState(map.get(), table, only), -1);
}

TEST_F(TableGrid, SortsNaturallyBothWaysKeepingEmptyLastAndTheCurrentObject) {
    TTableGridForm* f = Open();
    f->Grid->SetCurrentDataRow(2); // the first "12/3"
    // The object, not the row number, has to stay current when sorting moves the rows.
    const int32_t current = f->RowIds[2];
    f->SortByColumn(1);
    EXPECT_EQ(Column(f, 1), (std::vector<std::string>{"2", "12/3", "12/3", "12/10", ""}));
    EXPECT_EQ(f->Grid->Model()->Title(1), "HRSZ * ▲");
    EXPECT_EQ(f->RowIds[static_cast<size_t>(f->CurrentRow() - 1)], current);
    // Equal keys keep the order they had.
    EXPECT_EQ(f->RowIds[1], Ids[2]);
    EXPECT_EQ(f->RowIds[2], Ids[4]);
    // Sorting by the same column again reverses the direction; the empty value still stays at the
    // bottom.
    f->SortByColumn(1);
    EXPECT_EQ(Column(f, 1), (std::vector<std::string>{"12/10", "12/3", "12/3", "2", ""}));
    EXPECT_EQ(f->Grid->Model()->Title(1), "HRSZ * ▼");
    EXPECT_EQ(f->RowIds[static_cast<size_t>(f->CurrentRow() - 1)], current);
    f->SortByColumn(9); // beyond the fields: ignored
    EXPECT_EQ(f->SortColumn, 1);
    // A change of table drops the sorting, since the column number would mean another field there.
    f->CbTableChange(f->CbTable);
    EXPECT_EQ(f->SortColumn, -1);
}

// A change of the map reaches the rows of the objects it changed, as building the grid anew would
// show them, and the grid is not built anew; other columns are.
TEST_F(TableGrid, AChangeOfTheMapReachesOnlyTheRowsOfTheObjectsItChanged) {
    TTableGridForm* f = Open();
    // Takes a full picture of the grid, object ids and all cells, so that two ways of updating it
    // can be compared.
    const auto rows = [f] {
        std::vector<std::string> r;
        for (int row = 1; row <= f->Grid->Model()->RowCount(); ++row) {
            std::string line = IntToStr(f->RowIds[static_cast<size_t>(row - 1)]);
            for (int c = 0; c < f->Grid->Model()->ColCount(); ++c) line += "|" + f->CellText(c, row);
            r.push_back(line);
        }
        return r;
    };
    const auto set = [this](int i, const std::string& hrsz) {
        map->FindById(Ids[i])->SetAttrValue("HRSZ", hrsz);
    };
    struct Step {
        const char* Name;
        std::function<void()> Change;
        std::vector<std::string> Hrsz;
    };
    // The steps build on each other, and from the second one on the grid is sorted by HRSZ. There
    // "12/10" becomes "1" and its row must move to the top.
    const Step steps[] = {
        {"a value in place", [&] { set(3, "2a"); }, {"12/10", "", "12/3", "2a", "12/3"}},
        {"sorted, a value that moves",
         [&] {
             f->SortByColumn(1);
             set(0, "1");
         },
         {"1", "2a", "12/3", "12/3", ""}},
        {"a row gone", [&] { map->RemoveObject(map->FindById(Ids[2])); }, {"1", "2a", "12/3", ""}},
        {"a row come", [&] { Ids.push_back(Add("12/3")->Id); }, {"1", "2a", "12/3", "12/3", ""}},
        {"another table's object",
         [&] { map->AddObject(std::make_unique<TMapPoint>()); },
         {"1", "2a", "12/3", "12/3", ""}},
        {"undone, every object made anew",
         [&] {
             map->PushUndo("Adatmódosítás", false);
             set(1, "7");
             // Takes the "7" back, so the expected column is that of the step before. The rows
             // must find their objects by id, because pointers taken earlier no longer hold.
             map->Undo();
         },
         {"1", "2a", "12/3", "12/3", ""}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Name);
        s.Change();
        // Read after the change, as is the spy below, so that work done by the step itself, such
        // as sorting, is not counted against the refresh.
        const int32_t rebuilds = f->Rebuilds;
        QSignalSpy resets(f->Grid->Model(), &QAbstractItemModel::modelReset);
        RefreshTableGrid();
        EXPECT_EQ(f->Rebuilds, rebuilds);
        EXPECT_EQ(resets.count(), 0);
        EXPECT_EQ(Column(f, 1), s.Hrsz);
        const std::vector<std::string> followed = rows();
        // A full rebuild serves as the reference: the row by row update must leave the same ids
        // and texts in the same order.
        f->RebuildGrid();
        EXPECT_EQ(rows(), followed);
    }
    // Another item of the code list: the columns are made again, and so the rows.
    map->Template->CodeListByName("K")->AddCode("C", "Cé");
    const int32_t rebuilds = f->Rebuilds;
    RefreshTableGrid();
    EXPECT_EQ(f->Rebuilds, rebuilds + 1);
    EXPECT_EQ(f->PickList(2).back(), "C – Cé");
}

TEST_F(TableGrid, EmptyTableShowsTheHeaderOnlyAndTheListPrefersTablesWithObjects) {
    // With no table named, the form chooses one itself.
    TTableGridForm* f = Open("");
    EXPECT_EQ(f->CbTable->currentIndex(), 1); // "Üres (0)" is passed over
    f->CbTable->setCurrentIndex(0);
    EXPECT_EQ(f->Grid->Model()->RowCount(), 0);
    // The two columns are the row number and field X; they are there even without rows.
    EXPECT_EQ(f->Grid->Model()->ColCount(), 2);
    EXPECT_FALSE(f->btnUpdateAll->isEnabled());
    EXPECT_FALSE(f->btnUpdateSel->isEnabled());
    // The remembered table is kept by a refresh; once it is gone the first table with objects wins.
    f->btnRefreshClick(f->btnRefresh);
    EXPECT_EQ(f->CbTable->currentIndex(), 0);
    // E is removed and an equally empty Z takes its place at the front. A form that remembered the
    // position instead of the table would now show Z.
    map->Template->Tables.erase(map->Template->Tables.begin());
    auto z = std::make_unique<TTableDef>();
    z->id = "Z";
    map->Template->Tables.insert(map->Template->Tables.begin(), std::move(z));
    f->btnRefreshClick(f->btnRefresh);
    EXPECT_EQ(f->CbTable->currentText().toStdString(), "Parcellák (5)");
}

TEST_F(TableGrid, OnlySelectedRowsFollowTheSelectionDialog) {
    map->FindById(Ids[0])->SetSelected(true);
    TTableGridForm* f = Open("P", true);
    EXPECT_EQ(f->RowIds, TIdArray{Ids[0]});
    // The selection dialog is given the callbacks held by the grid form. The grid then has to
    // follow the new selection without a sync call from the test.
    ShowSelectExpr(map.get(), "P", f->OnSelectIds, f->OnZoomIds);
    TSelectExprForm* s = SelectExprFormInstance();
    s->memExpr->setPlainText("HRSZ = '12/3'");
    s->btnSelectClick(s->btnSelect);
    EXPECT_EQ(f->RowIds, (TIdArray{Ids[2], Ids[4]}));

    // Without the box the rows stay and the selected ones are marked as ranges.
    f->ChkSel->setChecked(false);
    EXPECT_EQ(f->RowIds.size(), 5u);
    map->ClearSelection();
    for (int i : {0, 2, 3}) map->FindById(Ids[i])->SetSelected(true);
    // The selection was changed directly in the map, so the grid has to be told.
    SyncTableGridSelection(map.get());
    // Rows are counted from 1: objects 0, 2 and 3 are in rows 1, 3 and 4, which makes two separate
    // ranges.
    EXPECT_EQ(f->SelectedRowIndexes(), (std::vector<int32_t>{1, 3, 4}));
    EXPECT_EQ(f->CurrentRow(), 1);
    EXPECT_EQ(f->btnUpdateSel->text().toStdString(), "Kijelölteket módosít (3)");
    f->btnSelectOnMapClick(f->btnSelectOnMap);
    EXPECT_EQ(Selected, (TIdArray{Ids[0], Ids[2], Ids[3]}));
    f->btnZoomSelClick(f->btnZoomSel);
    EXPECT_EQ(Zoomed, Selected);
    f->GridDblClick(f->Grid);
    EXPECT_EQ(Jumped, Ids[0]);
}

TEST_F(TableGrid, CellEditsStoreCodesAndShowWhatWasStored) {
    TTableGridForm* f = Open();
    TStringGridModel* m = f->Grid->Model();
    // The pick list hands over the whole entry; the code before the dash is stored, and the cell
    // shows what was stored.
    m->setData(m->index(0, 2), "B – Béta", Qt::EditRole);
    EXPECT_EQ(Value(0, "KOD"), "B");
    EXPECT_EQ(f->CellText(2, 1), "B");
    EXPECT_EQ(map->UndoCaption(), "Adatmódosítás (táblázat)");
    EXPECT_EQ(Changes, 1);
    m->setData(m->index(0, 2), "", Qt::EditRole);
    EXPECT_EQ(Value(0, "KOD"), "");
    // The same text again is no edit.
    const size_t steps = map->UndoStack.size();
    m->setData(m->index(0, 1), "12/10", Qt::EditRole);
    EXPECT_EQ(map->UndoStack.size(), steps);
    // A row whose object is gone is left alone.
    map->RemoveObject(map->FindById(Ids[1]));
    // The grid was not refreshed after the removal and still has this row. The edit must notice
    // that its object is missing, and neither record a step nor show the typed text.
    m->setData(m->index(1, 1), "99", Qt::EditRole);
    EXPECT_EQ(map->UndoStack.size(), steps);
    EXPECT_EQ(f->CellText(1, 2), "");
}

// A number typed as Hungarians write it goes into a number field in the file form; a text field and
// a text that is no number keep what was typed.
TEST_F(TableGrid, TypedNumbersOfNumberFieldsAreStoredInTheFileForm) {
    // Added before the grid is opened, because the columns are made from the fields of the table.
    AddTestField(*map->Template->TableByName("P"), "TER", ftDouble);
    TTableGridForm* f = Open();
    // Spaces, the no-break space included, may separate groups of three digits: "10 000" is a
    // number, "1 2 3" is not. A text with both a dot and a comma stays as typed. The literal with
    // the no-break space is split because the digits after \xA0 would otherwise be read as part of
    // the escape.
    const struct {
        const char* Field;
        const char* Typed;
        const char* Stored;
    } cases[] = {
        {"TER", "1 234,5", "1234.5"},
        {"TER", "12,5", "12.5"},
        {"TER", "-0,25", "-0.25"},
        {"TER",
         "650\xC2\xA0"
         "123,45",
         "650123.45"},
        {"TER", "1.234,5", "1.234,5"},
        {"TER", "12,5 m", "12,5 m"},
        {"DB", "10 000", "10000"},
        {"DB", "12,5", "12.5"},
        {"DB", "1 2 3", "1 2 3"},
        {"HRSZ", "1 234", "1 234"},
        {"HRSZ", "12,5", "12,5"},
    };
    for (const auto& c : cases) {
        // One is added for the row number column. TypeInCell takes the data row from 0, CellText
        // from 1.
        const int col = map->Template->TableByName("P")->IndexOfField(c.Field) + 1;
        TypeInCell(f->Grid, 0, col, c.Typed);
        EXPECT_EQ(Value(0, c.Field), c.Stored) << c.Field << ", typed " << c.Typed;
        EXPECT_EQ(f->CellText(col, 1), c.Stored) << c.Field << ", typed " << c.Typed;
    }
}

TEST_F(TableGrid, ThePickListEditorCommitsTheCodeOfTheChosenEntry) {
    TTableGridForm* f = Open();
    TStringGridModel* m = f->Grid->Model();
    map->FindById(Ids[0])->SetAttrValue("KOD", "X9"); // a value outside the list
    // The attribute was set directly in the map, so the row has to be filled again before the
    // editor opens.
    f->FillRow(1);
    const auto editor = [&] {
        // A closed editor may still be waiting for deferred deletion. Without this the search
        // below could find the old combo box instead of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f->Grid->setCurrentIndex(m->index(0, 2));
        f->Grid->edit(m->index(0, 2));
        return f->Grid->viewport()->findChild<QComboBox*>("cbPick");
    };
    QComboBox* box = editor();
    ASSERT_NE(box, nullptr);
    // The stored value stays chosen: closing the editor unchanged clears nothing.
    EXPECT_EQ(box->currentText().toStdString(), "X9");
    // The argument true commits. Since nothing was chosen, the value outside the list survives and
    // no change is reported.
    f->Grid->CloseCellEditor(true);
    EXPECT_EQ(Value(0, "KOD"), "X9");
    EXPECT_EQ(Changes, 0);
    box = editor();
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(2);
    f->Grid->CloseCellEditor(true);
    EXPECT_EQ(Value(0, "KOD"), "B");
    EXPECT_EQ(f->CellText(2, 1), "B");
    // Closing without committing keeps the stored value.
    box = editor();
    ASSERT_NE(box, nullptr);
    // Entry 0 is the empty one, so committing it would clear the code; false has to drop the
    // choice.
    box->setCurrentIndex(0);
    f->Grid->CloseCellEditor(false);
    EXPECT_EQ(Value(0, "KOD"), "B");
}

TEST_F(TableGrid, FieldCalculationConvertsCountsAndLeavesNoEmptyUndoStep) {
    TTableGridForm* f = Open();
    f->Grid->SetCurrentDataRow(0);
    f->CbField->setEditText("HRSZ");
    // The value is taken as the text 12/3 and not as the quotient 4. The label says so before the
    // run and shows what the current row would get.
    f->edExpr->setText("12/3");
    EXPECT_EQ(f->lblCalc->text().toStdString().rfind("Szövegként kerül a mezőbe (", 0), 0u);
    EXPECT_NE(f->lblCalc->text().toStdString().find("Az aktuális sorban: HRSZ := 12/3"), std::string::npos);
    f->btnUpdateAllClick(f->btnUpdateAll);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Value(i, "HRSZ"), "12/3");
    // Two of the five objects already held 12/3, so three count as changed.
    EXPECT_EQ(f->lblCalc->text().toStdString(), "HRSZ: 3 objektum módosult.");
    EXPECT_EQ(map->UndoCaption(), "Mezőszámítás (HRSZ)");
    EXPECT_EQ(Changes, 1);

    const size_t steps = map->UndoStack.size();
    // Everything already has this value, so the run must not add an undo step.
    Calc(f, "HRSZ", "12/3");
    EXPECT_EQ(f->lblCalc->text().toStdString(), "HRSZ: 0 objektum módosult.");
    EXPECT_EQ(map->UndoStack.size(), steps);

    Calc(f, "HRSZ", "NULL");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Value(i, "HRSZ"), "");

    // A text does not fit an integer field: all five rows are skipped, and the message names the
    // first one by its object id.
    Calc(f, "DB", "'abc'");
    EXPECT_EQ(Value(0, "DB"), "");
    EXPECT_NE(
        f->lblCalc->text().toStdString().find("DB: 0 objektum módosult, 5 kimaradt (nem illik a mezőbe; "
                                              "első: #" +
                                              std::to_string(Ids[0]) + ": "),
        std::string::npos);
    // The one new step comes from clearing HRSZ; the run that skipped every row added none.
    EXPECT_EQ(map->UndoStack.size(), steps + 1);

    // A broken expression says so before the run and changes nothing in an integer field.
    f->CbField->setEditText("DB");
    f->edExpr->setText("DB +");
    EXPECT_EQ(f->lblCalc->text().toStdString().rfind("Szövegként kerül a mezőbe (", 0), 0u);
    f->btnUpdateAllClick(f->btnUpdateAll);
    EXPECT_EQ(Value(0, "DB"), "");
    EXPECT_EQ(map->UndoStack.size(), steps + 1);

    // A value written like a pick list entry is cut down to its code in a field with a code list.
    Calc(f, "KOD", "'A – Alfa'");
    EXPECT_EQ(Value(3, "KOD"), "A");

    // The field exists in the table but cannot be edited, so it is treated like an unknown name.
    f->CbField->setEditText("RETEG_ID");
    EXPECT_EQ(f->lblCalc->text().toStdString(), "Nincs ilyen (szerkeszthető) mező: RETEG_ID");
    f->CbField->setEditText(" ");
    EXPECT_EQ(f->lblCalc->text().toStdString(), "Válassza ki a módosítandó mezőt.");

    // Only the selected rows, and a vanished object is skipped silently.
    map->RemoveObject(map->FindById(f->RowIds[1]));
    // RowIds still lists the object just removed, so this row is selected but has nothing behind
    // it.
    f->Grid->selectRow(1);
    f->CbField->setEditText("DB");
    f->edExpr->setText("7");
    f->btnUpdateSelClick(f->btnUpdateSel);
    EXPECT_EQ(f->lblCalc->text().toStdString(), "DB: 0 objektum módosult.");
}

// The calculation tells how many objects it changed; a run that changes nothing leaves no step.
TEST_F(TableGrid, FieldCalculationReturnsTheNumberOfChangedObjects) {
    TTableGridForm* f = Open();
    f->Grid->selectRow(0);
    f->CbField->setEditText("HRSZ");
    f->edExpr->setText("HRSZ || 'x'");
    const std::string before = map->GetFieldValue(map->FindById(f->RowIds[0]), "HRSZ");
    const size_t steps = map->UndoStack.size();
    // With true the calculation covers the selected rows, with false all of them; the result is
    // the number of objects whose value really changed.
    EXPECT_EQ(f->RunFieldCalc(true), 1);
    EXPECT_EQ(map->GetFieldValue(map->FindById(f->RowIds[0]), "HRSZ"), before + "x");
    EXPECT_EQ(map->UndoStack.size(), steps + 1);
    EXPECT_EQ(f->lblCalc->text().toStdString(), "HRSZ: 1 objektum módosult.");

    // Assigns the field to itself, so every value comes out as it was and no step is recorded.
    f->edExpr->setText("HRSZ");
    EXPECT_EQ(f->RunFieldCalc(true), 0);
    EXPECT_EQ(map->UndoStack.size(), steps + 1);
    EXPECT_EQ(f->lblCalc->text().toStdString(), "HRSZ: 0 objektum módosult.");

    // Four of the five rows hold a value to clear.
    f->edExpr->setText("NULL");
    EXPECT_EQ(f->RunFieldCalc(false), 4);
    // However many objects a run changes, it adds a single undo step.
    EXPECT_EQ(map->UndoStack.size(), steps + 2);
}

TEST_F(TableGrid, TheSymbolButtonStoresThePickedCode) {
    // The binding turns the column into one with a button and ties it to the point's Sym. The
    // symbol's id is stored there, while the cell shows its code: "s1" appears as K12.
    AddTestField(*map->Template->TableByName("P"), "JEL")->bind = "point.symbol";
    for (const char* id : {"s1", "s2"}) {
        auto sym = std::make_unique<TSymbol>();
        sym->id = id;
        sym->code = id == std::string("s1") ? "K12" : "K13";
        sym->name = "Kút";
        map->Template->Symbols.push_back(std::move(sym));
    }
    TTableGridForm* f = Open();
    ASSERT_EQ(f->ColumnKind(5), gcEllipsis);
    // Queues the answer before the click, because the dialog runs inside the button handler. The
    // chosen row is the one whose symbol has the given id; an empty id chooses the row without a
    // symbol.
    const auto pick = [&](const char* chooseId, int result) {
        QueueModalAnswer([=](QDialog& d) {
            auto& form = dynamic_cast<TSymbolPickForm&>(d);
            for (int32_t row = 0; row < form.RowCount(); ++row) {
                const TSymbol* s = form.RowSymbol(row);
                if (s ? s->id == chooseId : !*chooseId) form.SetCurrentRow(row);
            }
            return result;
        });
        f->GridEditButtonClick(f->Grid);
    };
    f->Grid->setCurrentIndex(f->Grid->Model()->index(0, 5));
    pick("s1", mrOK);
    auto* p = static_cast<TMapPoint*>(map->FindById(Ids[0]));
    EXPECT_EQ(p->Sym, "s1");
    EXPECT_EQ(f->CellText(5, 1), "K12");
    // Another row is chosen but the dialog is cancelled, so the stored symbol must stay.
    pick("s2", mrCancel);
    EXPECT_EQ(p->Sym, "s1");
    pick("", mrOK); // "(nincs jelkulcs)"
    EXPECT_EQ(p->Sym, "");
    EXPECT_EQ(f->CellText(5, 1), "");
    EXPECT_EQ(PendingModalAnswers(), 0);
}

TEST_F(TableGrid, RebindsClosesAndRefreshes) {
    TTableGridForm* f = Open();
    auto other = MakeMap("Másik");
    // Opening the grid for another map rebinds the existing window instead of making a second one.
    // The callbacks may be null.
    ShowTableGrid(other.get(), nullptr, nullptr, nullptr, nullptr, "", false);
    EXPECT_EQ(TableGridFormInstance(), f);
    EXPECT_EQ(f->Map, other.get());
    EXPECT_EQ(f->windowTitle().toStdString(), "Táblázatos szerkesztés – Másik");
    CloseTableGridFor(map.get()); // not bound to it: stays
    EXPECT_EQ(TableGridFormInstance(), f);
    // Bound back to the fixture's map, because the other one is destroyed at the end of this test.
    ShowTableGrid(map.get(), nullptr, nullptr, nullptr, nullptr, "P", false);
    Add("77");
    // An object added directly to the map appears in the rows once the grid is refreshed.
    RefreshTableGrid();
    EXPECT_EQ(f->RowIds.size(), 6u);
    f->close(); // freed on close
    // Qt deletes a window that is freed on close later, from the event queue, so the pending
    // deletion is carried out here before the instance is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TableGridFormInstance(), nullptr);
    // With no window open, both calls must simply do nothing.
    RefreshTableGrid();
    SyncTableGridSelection(map.get());
}

} // namespace
