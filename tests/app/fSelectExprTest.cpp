/*
 * Drives the window that selects objects by expression, by value, by location or by relation, and
 * the smaller dialog that edits one check expression. Each test builds a map with two tables and
 * four points, opens the window on it and works its controls directly. A run depends on the page
 * in front, and hands the ids it found to the select callback or, with the zoom box ticked, to the
 * zoom callback. The select callback marks the objects in the map, so a later run can combine with
 * or refer to that selection.
 */
#include "data/fSelectExpr.h"

#include "app/AppTestUtil.h"
#include "data/fExprEdit.h"
#include "ui/uDialogs.h"
#include "ui/uRadioGroup.h"

#include "support/CellEditor.h"
#include "support/TestLocale.h"
#include "support/TestTables.h"
#include "ui/uTextTone.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Tables P (HRSZ, TER numeric) and B (HRSZ, MUVAG); points on layers 2 and 10; a square of
// points; a locked layer 3.
class SelectWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        map = MakeMap("Próba");
        auto p = std::make_unique<TTableDef>();
        p->id = "P";
        p->name = "Parcellák";
        AddTestField(*p, "HRSZ");
        AddTestField(*p, "TER", ftDouble);
        map->Template->Tables.push_back(std::move(p));
        auto b = std::make_unique<TTableDef>();
        b->id = "B";
        AddTestField(*b, "HRSZ");
        AddTestField(*b, "MUVAG");
        map->Template->Tables.push_back(std::move(b));
        // Layer numbers 2 and 10 sort differently as numbers and as text, which the $layer pick
        // list relies on: 2, 3, 10 and not 10, 2, 3.
        for (int32_t no : {2, 10}) {
            auto l = std::make_unique<TLayerDef>();
            l->no = no;
            map->Template->Layers.push_back(std::move(l));
        }
        auto locked = std::make_unique<TLayerDef>();
        locked->no = 3;
        locked->locked = true;
        map->Template->Layers.push_back(std::move(locked));
        A = Add(2, "P", "12/1", 0, 0);
        B = Add(10, "P", "12/2", 5, 5);
        C = Add(2, "B", "13", 50, 50);
        // Lies on the locked layer 3. It still counts among the table's objects and its values
        // appear in the pick lists, but a run does not select it.
        L = Add(3, "P", "12/3", 1, 1);
    }
    void TearDown() override { CloseSelectExprFor(map.get()); }

    // The map owns the new point; the returned pointer is valid as long as the object stays in the
    // map.
    TMapPoint* Add(int32_t layer, const std::string& table, const std::string& hrsz, double x, double y) {
        auto pt = std::make_unique<TMapPoint>();
        pt->Layer = layer;
        pt->Table = table;
        pt->X = x;
        pt->Y = y;
        pt->SetAttrValue("HRSZ", hrsz);
        return static_cast<TMapPoint*>(map->AddObject(std::move(pt)));
    }

    // The select callback does what a host would do: it records the ids, counts the call and makes
    // them the map's selection. The zoom callback just records its ids, so a run with the zoom box
    // ticked changes neither Calls nor the selection.
    TSelectExprForm* Open(const std::string& table = "") {
        ShowSelectExpr(
            map.get(), table,
            [this](TMapDoc*, const TIdArray& ids) {
                Selected = ids;
                ++Calls;
                map->ClearSelection();
                for (int32_t id : ids) map->FindById(id)->SetSelected(true);
            },
            [this](TMapDoc*, const TIdArray& ids) { Zoomed = ids; });
        return SelectExprFormInstance();
    }

    std::unique_ptr<TMapDoc> map;
    TMapPoint *A = nullptr, *B = nullptr, *C = nullptr, *L = nullptr;
    TIdArray Selected, Zoomed;
    int Calls = 0;
};

std::string Text(const QLabel* l) {
    return l->text().toStdString();
}

TEST_F(SelectWindow, PagesDefaultsAndFieldList) {
    TSelectExprForm* f = Open();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    for (const char* name :
         {"CbTable", "CbMode", "ChkZoom", "lblResult", "btnClose", "btnSelect", "PageControl1", "lbFields",
          "memExpr", "lblStatus", "memHelp", "GridValues", "ChkAny", "btnToExpr", "lblValueExpr", "RgRel",
          "edDist", "RgRelation", "edRelTol"})
        EXPECT_TRUE(f->findChild<QWidget*>(name)) << name;
    EXPECT_EQ(f->PageControl1->count(), 4);
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    EXPECT_EQ(f->CbMode->count(), 4);
    EXPECT_EQ(f->CbMode->currentText().toStdString(), "Új kijelölés");
    EXPECT_FALSE(f->ChkZoom->isChecked());
    EXPECT_EQ(f->edDist->text().toStdString(), "1");
    EXPECT_FALSE(f->edDist->isEnabled());
    EXPECT_EQ(f->edRelTol->text().toStdString(), "0");
    EXPECT_TRUE(f->edRelTol->isEnabled());
    // The distance box opens for choice 4 of the location page, and the tolerance box closes for
    // choice 2 of the relation page.
    f->RgRel->SetItemIndex(4);
    EXPECT_TRUE(f->edDist->isEnabled());
    f->RgRelation->SetItemIndex(2);
    EXPECT_FALSE(f->edRelTol->isEnabled());
    EXPECT_EQ(f->windowTitle().toStdString(),
              "Kijelölés kifejezéssel, érték, helyzet vagy kapcsolat szerint – Próba");
    // The count takes in the locked point: A, B and L make 3. Table B has no name, so its id
    // stands in the list.
    EXPECT_EQ(f->CbTable->itemText(1).toStdString(), "Parcellák (3)");
    EXPECT_EQ(f->CbTable->itemText(2).toStdString(), "B (1)");
    // rfind with position 0 is a prefix test: the fields come first in name order, each with the
    // tables that have it, then the variables, of which just the first is compared.
    EXPECT_EQ(ListItems(f->lbFields).rfind("HRSZ  (P, B)\nMUVAG  (B)\nTER  (P)\n$layer  (rétegszám)\n", 0),
              0u);

    // The status line follows each change of the text; no run is needed to see a syntax error.
    f->memExpr->setPlainText("");
    EXPECT_EQ(Text(f->lblStatus), "Írja be a feltételt (a mezőnév dupla kattintással beilleszthető).");
    f->memExpr->setPlainText("HRSZ = ");
    EXPECT_EQ(Text(f->lblStatus).substr(0, 6), "Hiba: ");
    f->memExpr->setPlainText("");
    f->lbFields->setCurrentRow(0);
    // Inserts the bare field name, without the list of tables shown beside it.
    f->lbFieldsDblClick(f->lbFields);
    EXPECT_EQ(f->memExpr->toPlainText().toStdString(), "HRSZ");
    EXPECT_EQ(Text(f->lblStatus), "A kifejezés szintaktikailag helyes.");

    CloseSelectExprFor(map.get());
    EXPECT_EQ(SelectExprFormInstance(), nullptr);
}

TEST_F(SelectWindow, ExpressionRunsSelectAndReportErrors) {
    TSelectExprForm* f = Open();
    f->memExpr->setPlainText("HRSZ LIKE '12/%'");
    EXPECT_TRUE(f->RunSelection());
    EXPECT_EQ(Selected, (TIdArray{A->Id, B->Id})); // the locked one is not found
    EXPECT_EQ(Text(f->lblResult), "2 objektum felel meg a feltételnek; kijelölve: 2.");

    // The first run left A and B selected in the map; intersecting that with the objects of layer
    // 10 leaves B.
    f->CbMode->setCurrentIndex(smIntersect);
    f->memExpr->setPlainText("$layer = 10");
    EXPECT_TRUE(f->RunSelection());
    EXPECT_EQ(Selected, TIdArray{B->Id});

    // The count before the refused runs. A run that ends in an error must not reach the select
    // callback, so the map keeps its selection.
    const int calls = Calls;
    f->memExpr->setPlainText("  ");
    EXPECT_FALSE(f->RunSelection());
    EXPECT_EQ(Text(f->lblResult), "Hiba: nincs megadva feltétel");
    EXPECT_EQ(TextToneOf(f->lblResult), ttError);
    EXPECT_EQ(Calls, calls);

    f->CbMode->setCurrentIndex(smNew);
    f->ChkZoom->setChecked(true);
    // C has the field MUVAG but no value in it. The objects of table P lack the field altogether,
    // and a missing field does not count as NULL.
    f->memExpr->setPlainText("MUVAG IS NULL");
    EXPECT_TRUE(f->RunSelection());
    EXPECT_EQ(Zoomed, (TIdArray{C->Id})); // only B's objects have MUVAG

    f->PageControl1->setCurrentWidget(f->tsLocation);
    // Choice 4 is the one that uses the distance, so the text "x" is read and refused.
    f->RgRel->SetItemIndex(4);
    f->edDist->setText("x");
    EXPECT_FALSE(f->RunSelection());
    EXPECT_EQ(Text(f->lblResult), "Hiba: a távolság nem szám");
    f->PageControl1->setCurrentWidget(f->tsRelation);
    f->edRelTol->setText("-1");
    EXPECT_FALSE(f->RunSelection());
    EXPECT_EQ(Text(f->lblResult), "Hiba: a tűrés nem szám");
    // The selection is cleared behind the window's back, so the page change handler is called by
    // hand to refresh the reference line.
    map->ClearSelection();
    f->PageControl1Change(f->PageControl1);
    EXPECT_EQ(Text(f->lblRelRef), "Viszonyítás: a térképen kijelölt objektumok – most nincs kijelölés.");
    // With a valid tolerance the run gets as far as the missing selection and reports that
    // instead.
    f->edRelTol->setText("0");
    EXPECT_FALSE(f->RunSelection());
    EXPECT_EQ(Text(f->lblResult), "Hiba: nincs kijelölés a viszonyításhoz");
    EXPECT_EQ(Calls, calls); // the zoomed run went to the zoom callback
}

TEST_F(SelectWindow, ValuePageBuildsConditionsAndPickLists) {
    // 600 different values, v1000 to v1599, to go over the 500 that one pick list offers.
    for (int32_t i = 0; i < 600; ++i) Add(2, "P", "v" + std::to_string(1000 + i), 0, 0);
    TSelectExprForm* f = Open("P");
    EXPECT_EQ(f->CbTable->currentIndex(), 1);
    f->PageControl1->setCurrentWidget(f->tsValue);
    ASSERT_EQ(f->GridValues->rowCount(), 2 + 9); // HRSZ, TER, then the variables
    EXPECT_EQ(Text(f->lblValueExpr), "Nincs feltétel: adjon meg műveletet vagy értéket legalább egy sorban.");
    EXPECT_FALSE(f->btnToExpr->isEnabled());

    EXPECT_EQ(f->ValueListForRow(0).size(), 500u);
    EXPECT_EQ(f->ValueListForRow(2), (std::vector<std::string>{"2", "3", "10"})); // $layer in numeric order
    EXPECT_TRUE(f->ValueListForRow(7).empty());                                   // $x

    // The rows are filled out of order, yet the conditions follow the order of the rows. "≠" with
    // an empty value becomes IS NOT NULL, and the decimal comma of "12,5" becomes a point.
    f->GridValues->item(1, 1)->setText("=");
    f->GridValues->item(1, 2)->setText("12,5");
    f->GridValues->item(0, 1)->setText("≠");
    EXPECT_EQ(Text(f->lblValueExpr), "HRSZ IS NOT NULL AND TER = 12.5");
    f->ChkAny->setChecked(true);
    EXPECT_EQ(Text(f->lblValueExpr), "HRSZ IS NOT NULL OR TER = 12.5");
    EXPECT_TRUE(f->btnToExpr->isEnabled());
    // Copies the built condition into the expression box and brings that page to the front.
    f->btnToExprClick(f->btnToExpr);
    EXPECT_EQ(f->PageControl1->currentWidget(), f->tsExpr);
    EXPECT_EQ(f->memExpr->toPlainText().toStdString(), "HRSZ IS NOT NULL OR TER = 12.5");
}

// The value lists come in the order the table grid sorts the same cells, whatever the locale.
class ValueListOrder : public SelectWindow, public ::testing::WithParamInterface<const char*> {};

TEST_P(ValueListOrder, ValuesComeAsTheTableGridSortsThem) {
    TTestLocale locale(GetParam());
    ASSERT_TRUE(locale.Ok()) << GetParam() << " is not installed (scripts/setup.sh makes it)";
    // Runs of digits compare as numbers, so 12/3 comes before 12/10 and both fall between 10 and
    // 25. The second "3" is listed once.
    const char* const names[] = {"1", "10", "100", "1000", "12/10", "12/3", "2", "25", "3", "7", "40", "3"};
    // Hungarian order: accents and case do not split the letters, and "cs" and "zs" are letters of
    // their own after "c" and "z". Hence cukor before csiga, and Zoltán before zsák.
    const char* const descs[] = {"10",    "9",   "Oszkár", "Zoltán", "alma", "csiga",
                                 "cukor", "zab", "zsák",   "Ábel",   "Éva",  "Ödön"};
    const char* const areas[] = {"100", "9.5", "10", "2", "12,5"};
    for (size_t i = 0; i < std::size(names); ++i) {
        // The parcel number is left empty, so the HRSZ list holds the values of the fixture's
        // three parcels and no blank entry.
        TMapPoint* p = Add(2, "P", "", 0, 0);
        p->No = names[i];
        p->Desc = descs[i];
        if (i < std::size(areas)) p->SetAttrValue("TER", areas[i]);
    }
    TSelectExprForm* f = Open("P");
    f->PageControl1->setCurrentWidget(f->tsValue);
    // The "Érték" cell's own pick list.
    const auto pickList = [f](int row) {
        // Editors closed earlier wait for deferred deletion. Without this the search below could
        // find the previous row's box.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f->GridValues->setCurrentCell(row, 2);
        f->GridValues->editItem(f->GridValues->item(row, 2));
        std::vector<std::string> items;
        auto* box = f->GridValues->viewport()->findChild<QComboBox*>("cbValue");
        if (!box) return items;
        for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
        // Escape leaves the editor without writing to the cell, so the next row starts with no
        // added condition.
        QTest::keyClick(box, Qt::Key_Escape);
        return items;
    };
    const struct {
        const char* Row;
        int Index;
        std::vector<std::string> Values;
    } cases[] = {
        {"$name", 3, {"1", "2", "3", "7", "10", "12/3", "12/10", "25", "40", "100", "1000"}},
        {"$desc",
         5,
         {"9", "10", "Ábel", "alma", "cukor", "csiga", "Éva", "Oszkár", "Ödön", "zab", "Zoltán", "zsák"}},
        {"TER", 1, {"2", "9.5", "10", "12,5", "100"}},
        {"HRSZ", 0, {"12/1", "12/2", "12/3"}},
        {"$layer", 2, {"2", "3", "10"}},
    };
    for (const auto& c : cases) {
        // Makes sure the row index still belongs to the named field before its list is compared.
        ASSERT_EQ(f->GridValues->item(c.Index, 0)->text().toStdString().rfind(c.Row, 0), 0u) << c.Row;
        EXPECT_EQ(pickList(c.Index), c.Values) << c.Row;
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, ValueListOrder, ::testing::ValuesIn(TestLocales),
                         TestLocaleName<::testing::TestParamInfo<const char*>>);

// A value cell of a number field reads what is typed or pasted as every number box does: "1 000" is
// a thousand, not a text compared letter by letter, and "+800" is 800 (four parcels of 727 to
// 809 m², as in the general sample). A text that is no number stays a quoted text.
class ValueNumbers : public SelectWindow, public ::testing::WithParamInterface<const char*> {};

TEST_P(ValueNumbers, TypedNumbersInAValueCellCompareAsNumbers) {
    TTestLocale locale(GetParam());
    ASSERT_TRUE(locale.Ok()) << GetParam() << " is not installed (scripts/setup.sh makes it)";
    TIdArray parcels;
    for (const char* area : {"727", "752.5", "790", "809"}) {
        TMapPoint* p = Add(2, "P", "", 0, 0);
        p->SetAttrValue("TER", area);
        parcels.push_back(p->Id);
    }
    TSelectExprForm* f = Open("P");
    f->PageControl1->setCurrentWidget(f->tsValue);
    const int ter = 1;
    ASSERT_EQ(f->GridValues->item(ter, 0)->text().toStdString().rfind("TER", 0), 0u);
    // Op goes into the operator cell, Value is typed or pasted, and Condition is the text built
    // from them. Against 727, 752.5, 790 and 809, "+800" finds the last alone. The string with the
    // no-break space is split in two because the hex escape would otherwise swallow the zeros
    // after it.
    const struct {
        const char* Op;
        const char* Value;
        bool Paste;
        const char* Condition;
        bool Run;
        TIdArray Found;
    } cases[] = {
        {"<", "1 000", false, "TER < 1000", true, parcels},
        {">", "1 000", false, "TER > 1000", true, {}},
        {">", "+800", false, "TER > 800", true, {parcels[3]}},
        {"<", "1 234,5", true, "TER < 1234.5", true, parcels},
        {"≤",
         "1\xC2\xA0"
         "000",
         true, "TER <= 1000", true, parcels},
        {"=", "752,5", false, "TER = 752.5", true, {parcels[1]}},
        {"≥", "+1e3", false, "TER >= '+1e3'", false, {}},
    };
    for (const auto& c : cases) {
        f->GridValues->item(ter, 1)->setText(QString::fromUtf8(c.Op));
        c.Paste ? PasteInCell(f->GridValues, ter, 2, c.Value) : TypeInCell(f->GridValues, ter, 2, c.Value);
        EXPECT_EQ(Text(f->lblValueExpr), c.Condition) << c.Value;
        // "+1e3" does not read as a number and stays quoted; for it just the built text is
        // checked.
        if (!c.Run) continue;
        // Emptied so that a result of the previous case cannot pass for this one.
        Selected.clear();
        f->btnSelect->click();
        EXPECT_EQ(Selected, c.Found) << c.Value;
    }
    // "=" on a text field keeps a number-like value a text: HRSZ "1 000" is no thousand.
    f->GridValues->item(ter, 1)->setText("");
    f->GridValues->item(ter, 2)->setText("");
    f->GridValues->item(0, 1)->setText("=");
    TypeInCell(f->GridValues, 0, 2, "1 000");
    EXPECT_EQ(Text(f->lblValueExpr), "HRSZ = '1 000'");
}

INSTANTIATE_TEST_SUITE_P(Locales, ValueNumbers, ::testing::ValuesIn(TestLocales),
                         TestLocaleName<::testing::TestParamInfo<const char*>>);

class ExprEditor : public SelectWindow {};

TEST_F(ExprEditor, FieldsOfTheLayersTablesAndOneLineResult) {
    map->Template->Layers[0]->table = "P"; // layer 7
    auto l = std::make_unique<TLayerDef>();
    l->no = 8;
    l->table = "B";
    map->Template->Layers.push_back(std::move(l));

    std::string expr = "keep";
    // The dialog is modal and blocks its caller, so the answer that will act on it must be queued
    // before the call that opens it.
    QueueModalAnswer([](QDialog& d) {
        auto& f = static_cast<TExprEditForm&>(d);
        // Layers 2 and 3 fall in the range 1-6 but have no table, so there are no fields to offer.
        EXPECT_EQ(f.lbFields->count(), 0);
        f.memExpr->setPlainText("A = 1");
        return mrOK;
    });
    EXPECT_TRUE(EditCheckExpr(nullptr, map.get(), "1-6", expr));
    EXPECT_EQ(expr, "A = 1");

    QueueModalAnswer([](QDialog& d) {
        auto& f = static_cast<TExprEditForm&>(d);
        EXPECT_EQ(ListItems(f.lbFields), "HRSZ  (P, B)\nMUVAG  (B)\nTER  (P)\n");
        EXPECT_EQ(f.lblStatus->text().toStdString(), "A kifejezés szintaktikailag helyes.");
        f.memExpr->setPlainText("");
        f.lbFields->setCurrentRow(0);
        f.lbFieldsDblClick(f.lbFields);
        // The text becomes HRSZ followed by three lines. On OK the line breaks turn into single
        // spaces and the trailing blanks go, which gives the one-line result compared below.
        f.memExpr->insertPlainText(" = 'a'\nAND\nTER > 1  ");
        return mrOK;
    });
    EXPECT_TRUE(EditCheckExpr(nullptr, map.get(), "7,8", expr));
    EXPECT_EQ(expr, "HRSZ = 'a' AND TER > 1");

    // Cancel returns false and leaves the caller's expression as it was, whatever was typed.
    QueueModalAnswer([](QDialog& d) {
        static_cast<TExprEditForm&>(d).memExpr->setPlainText("X");
        return mrCancel;
    });
    EXPECT_FALSE(EditCheckExpr(nullptr, map.get(), "*", expr));
    EXPECT_EQ(expr, "HRSZ = 'a' AND TER > 1");
}

} // namespace
