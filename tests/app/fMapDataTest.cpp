/*
 * Checks the dialogs that edit the data of a map, make a new map from the current one and choose a
 * neighbouring area. Each test queues its answers first and then calls the function that opens the
 * dialog, and the answer reads and fills the form while it is open. Afterwards the test looks at
 * the map or the returned values. The answers are used in the order they were queued, so they must
 * match the order in which the dialogs appear.
 */
#include "data/fMapData.h"

#include "app/AppTestUtil.h"
#include "data/fAdjacentArea.h"
#include "model/uPointCodes.h"
#include "ui/uDialogs.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The map has two tables and three values. Two of the values belong to fields of the first table,
// the third to no table at all, which shows whether foreign values survive an edit.
class MapDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        // The queue of answers is shared by all tests in the process, so leftovers from an earlier
        // one are dropped before this one starts.
        ClearModalAnswers();
        Map = MakeMap("Régi név");
        TTemplate& t = *Map->Template;
        auto list = std::make_unique<TCodeList>();
        list->id = "Fajta";
        list->AddCode("K", "Külterület");
        list->AddCode("B", "Belterület");
        t.CodeLists.push_back(std::move(list));
        AddTable(t, "Adat", "Térkép adatai",
                 {{"TERULET", "Fajta", "A terület fajtája"}, {"MUNKA", "", "Munkaszám"}});
        AddTable(t, "Masik", "Masik", {{"SZAM", "", ""}});
        // The table's id is "Adat", so the table must be found without regard to case. Saving the
        // dialog writes the id in the table's own spelling, while a map that is merely copied from
        // keeps "adat".
        t.mapTable = "adat";
        Map->Meta.SetValue("TERULET", "K");
        Map->Meta.SetValue("MUNKA", "12/2026");
        Map->Meta.SetValue("IDEGEN", "marad");
        // Layers 1 and 2 get one point each, so a copied layer can be recognised by its object.
        // The map already had one layer, which makes three in all.
        for (int no : {1, 2}) {
            auto l = std::make_unique<TLayerDef>();
            l->no = no;
            l->name = "R" + std::to_string(no);
            t.Layers.push_back(std::move(l));
            auto p = std::make_unique<TMapPoint>();
            p->Layer = no;
            p->No = std::to_string(no);
            Map->AddObject(std::move(p));
        }
        // This comes last so that building the map counts neither as an undo step nor as a change.
        // The tests can then blame the dialog for whatever they find.
        Map->ClearUndoRedo();
        Map->Modified = false;
    }
    void TearDown() override {
        // An answer left over means that an expected dialog did not open. The queue is emptied
        // after the check so that the next test is not disturbed.
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }
    struct Field {
        const char *name, *codeList, *description;
    };
    static void AddTable(TTemplate& t, const char* id, const char* name,
                         std::initializer_list<Field> fields) {
        auto table = std::make_unique<TTableDef>();
        table->id = id;
        table->name = name;
        // The order of the fields is the order of the rows in the dialog, and the tests address
        // the rows by number.
        for (const Field& f : fields) {
            auto d = std::make_unique<TFieldDef>();
            d->name = f.name;
            d->codeList = f.codeList;
            d->description = f.description;
            table->Fields.push_back(std::move(d));
        }
        t.Tables.push_back(std::move(table));
    }
    // Column 0 holds the field name and column 1 its value.
    static std::string Value(TMapDataForm& f, int row) {
        return f.vleData->item(row, 1)->text().toStdString();
    }
    static void SetValue(TMapDataForm& f, int row, const char* text) {
        f.vleData->item(row, 1)->setText(QString::fromUtf8(text));
    }
    // The work returns nothing, so it may use ASSERT macros, which cannot stand in a lambda
    // returning an int. The cast is not checked: the queued answer must meet a TMapDataForm.
    static int Answer(const std::function<void(TMapDataForm&)>& work, QDialog& d) {
        auto& f = static_cast<TMapDataForm&>(d);
        work(f);
        return mrOK;
    }
    std::unique_ptr<TMapDoc> Map;
};

} // namespace

TEST_F(MapDataTest, ShowsTheTableWithCodesAndStoresBareCodesAsOneUndoStep) {
    EXPECT_EQ(TableDisplayName(*Map->Template->Tables[0]), "Adat – Térkép adatai");
    // This table has the same id and name, so the text is shown once instead of "Masik – Masik".
    EXPECT_EQ(TableDisplayName(*Map->Template->Tables[1]), "Masik");
    QueueModalAnswer([](QDialog& d) {
        return Answer(
            [](TMapDataForm& f) {
                EXPECT_EQ(f.windowTitle().toStdString(), "Térkép adatai");
                EXPECT_TRUE(f.pnlLayers->isHidden());
                EXPECT_EQ(f.edName->text().toStdString(), "Régi név");
                EXPECT_EQ(f.cbTable->currentText().toStdString(), "Adat – Térkép adatai");
                ASSERT_EQ(f.vleData->rowCount(), 2);
                EXPECT_EQ(Value(f, 0), "K – Külterület");
                // The list opens with an empty entry for removing the value. A field without a
                // code list, such as the second one, gets no list.
                EXPECT_EQ(f.PickLists[0], (std::vector<std::string>{"", "K – Külterület", "B – Belterület"}));
                EXPECT_TRUE(f.PickLists[1].empty());
                // The hint follows the current row and shows the field's description. The first
                // row is current when the dialog opens.
                EXPECT_EQ(f.lblHint->text().toStdString(), "A terület fajtája");
                f.vleData->setCurrentCell(1, 1);
                EXPECT_EQ(f.lblHint->text().toStdString(), "Munkaszám");
                // The cell takes the text as shown, code and name together, and only the code
                // before the dash is stored: "B – Belterület" becomes "B". Typed values and the
                // map name lose their surrounding spaces.
                SetValue(f, 0, "B – Belterület");
                SetValue(f, 1, "  13/2026 ");
                f.edName->setText("  Új név ");
            },
            d);
    });
    ASSERT_TRUE(EditMapData(Map.get()));
    EXPECT_EQ(Map->Meta.Value("TERULET"), "B");
    EXPECT_EQ(Map->Meta.Value("MUNKA"), "13/2026");
    EXPECT_EQ(Map->Meta.Value("IDEGEN"), "marad");
    EXPECT_EQ(Map->Name, "Új név");
    EXPECT_EQ(Map->Template->mapTable, "Adat");
    EXPECT_TRUE(Map->Modified);
    EXPECT_EQ(Map->UndoCaption(), "Térkép adatai");

    // The empty pick-list entry deletes the value; an empty name keeps the old one.
    QueueModalAnswer([](QDialog& d) {
        return Answer(
            [](TMapDataForm& f) {
                SetValue(f, 0, "");
                f.edName->setText(" ");
            },
            d);
    });
    ASSERT_TRUE(EditMapData(Map.get()));
    // The entry itself is gone from the list, not just set to an empty value.
    EXPECT_EQ(Map->Meta.IndexOfName("TERULET"), -1);
    EXPECT_EQ(Map->Name, "Új név");
}

TEST_F(MapDataTest, CancelAndNoTableKeepTheValues) {
    const TAttrList before = Map->Meta;
    QueueModalAnswer([](QDialog& d) {
        SetValue(static_cast<TMapDataForm&>(d), 1, "más");
        return mrCancel;
    });
    EXPECT_FALSE(EditMapData(Map.get()));
    // The whole list is compared, so a changed, added or removed entry would show.
    EXPECT_EQ(Map->Meta, before);
    EXPECT_FALSE(Map->CanUndo());
    EXPECT_FALSE(Map->Modified);

    QueueModalAnswer([](QDialog& d) {
        return Answer(
            [](TMapDataForm& f) {
                SetValue(f, 1, "gépelt");
                // Entry 0 of the box means no table, 1 is "Adat" and 2 is "Masik". Switching
                // tables rebuilds the rows, but a typed value must still be there on return.
                f.cbTable->setCurrentIndex(2);
                ASSERT_EQ(f.vleData->rowCount(), 1);
                EXPECT_EQ(f.vleData->item(0, 0)->text().toStdString(), "SZAM");
                f.cbTable->setCurrentIndex(1);
                EXPECT_EQ(Value(f, 1), "gépelt");
                f.cbTable->setCurrentIndex(0);
                EXPECT_EQ(f.vleData->rowCount(), 0);
                EXPECT_EQ(
                    f.lblHint->text().toStdString(),
                    "Válasszon adattáblát: a mezői lesznek a térkép adatai (kifejezésben: map('MEZŐ')).");
            },
            d);
    });
    ASSERT_TRUE(EditMapData(Map.get()));
    EXPECT_EQ(Map->Template->mapTable, "");
    // Without a table there are no fields to write, so even the typed "gépelt" is dropped and the
    // old values stay.
    EXPECT_EQ(Map->Meta, before);
}

TEST_F(MapDataTest, NewMapFromTheCurrentOne) {
    // This setting decides which layers are ticked when the dialog opens.
    Map->Template->newMapLayers = "2";
    std::string info;
    QueueModalAnswer([](QDialog& d) {
        return Answer(
            [](TMapDataForm& f) {
                EXPECT_EQ(f.windowTitle().toStdString(), "Új térkép a jelenlegiből");
                EXPECT_FALSE(f.pnlLayers->isHidden());
                EXPECT_EQ(f.edName->text().toStdString(), "");
                ASSERT_EQ(f.clbLayers->count(), 3);
                EXPECT_EQ(f.clbLayers->item(0)->checkState(), Qt::Unchecked);
                EXPECT_EQ(f.clbLayers->item(2)->checkState(), Qt::Checked);
            },
            d);
    });
    // Three answers are queued: OK with an empty name, the message box that refuses it, and the
    // form again with a name. The refusal must not end the command.
    QueueModalAnswer([&info](QDialog& box) {
        info = static_cast<QMessageBox&>(box).text().toStdString();
        return mrOK;
    });
    QueueModalAnswer(
        [](QDialog& d) { return Answer([](TMapDataForm& f) { f.edName->setText(" Másolat "); }, d); });
    std::unique_ptr<TMapDoc> copy = NewMapFromCurrent(Map.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(info, "Adja meg az új térkép nevét.");
    EXPECT_EQ(copy->Name, "Másolat");
    EXPECT_TRUE(copy->Modified);
    // Just the point on the ticked layer 2 is copied, and the source map keeps both of its points.
    ASSERT_EQ(copy->Objects.size(), 1u);
    EXPECT_EQ(copy->Objects[0]->Layer, 2);
    EXPECT_EQ(copy->Meta.Value("TERULET"), "K");
    EXPECT_EQ(copy->Meta.Value("MUNKA"), "12/2026");
    EXPECT_EQ(copy->Meta.Value("IDEGEN"), ""); // only the chosen table's fields
    EXPECT_EQ(Map->Objects.size(), 2u);
    EXPECT_FALSE(Map->CanUndo());

    // No ticked layer and no table: the template alone.
    Map->Template->newMapLayers = "";
    QueueModalAnswer([](QDialog& d) {
        return Answer(
            [](TMapDataForm& f) {
                for (int i = 0; i < f.clbLayers->count(); ++i)
                    EXPECT_EQ(f.clbLayers->item(i)->checkState(), Qt::Unchecked);
                f.cbTable->setCurrentIndex(0);
                f.edName->setText("Üres");
            },
            d);
    });
    copy = NewMapFromCurrent(Map.get());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->Objects.empty());
    EXPECT_TRUE(copy->Meta.Empty());
    // All layer definitions go into the new map even when no layer is ticked. The ticks choose the
    // objects.
    EXPECT_EQ(copy->Template->Layers.size(), 3u);
    EXPECT_EQ(copy->Template->mapTable, "");
    // Choosing no table concerns the new map only, so the source keeps its own setting.
    EXPECT_EQ(Map->Template->mapTable, "adat");

    QueueModalAnswer(mrCancel);
    EXPECT_FALSE(NewMapFromCurrent(Map.get()));
}

TEST(AdjacentAreaDialog, ShowsCentimetresAndReturnsEachArrowsSide) {
    EnsureTestApplication();
    ClearModalAnswers();
    const struct {
        const char* button;
        int32_t side;
    } cases[] = {{"btnRight", 0}, {"btnLeft", 1}, {"btnUp", 2}, {"btnDown", 3}};
    for (const auto& c : cases) {
        // The starting side differs from the expected one in every case (0 starts at 3, 1 at 2),
        // so a side that was not written back would be noticed.
        int32_t side = 3 - c.side;
        double overlap = 12;
        bool percent = false;
        double shown = 0;
        QueueModalAnswer([&](QDialog& d) {
            auto& f = static_cast<TAdjacentAreaForm&>(d);
            shown = f.seOverlap->value();
            EXPECT_EQ(f.cbUnit->currentText().toStdString(), "cm");
            // An arrow both picks the side and closes the dialog. If the click did not accept it,
            // mrCancel is returned and the ASSERT below fails.
            f.findChild<QPushButton*>(c.button)->click();
            return f.result() == QDialog::Accepted ? mrOK : mrCancel;
        });
        ASSERT_TRUE(ShowAdjacentAreaDialog(side, overlap, percent));
        // The overlap is passed in millimetres and shown in centimetres, so 12 appears as 1.2 and
        // must come back as 12.
        EXPECT_DOUBLE_EQ(shown, 1.2);
        EXPECT_EQ(side, c.side);
        EXPECT_DOUBLE_EQ(overlap, 12);
        EXPECT_FALSE(percent);
    }
    int32_t side = 2;
    double overlap = 7;
    bool percent = true;
    QueueModalAnswer(mrCancel);
    EXPECT_FALSE(ShowAdjacentAreaDialog(side, overlap, percent));
    // Cancelling leaves the caller's values as they were.
    EXPECT_EQ(side, 2);
    EXPECT_EQ(overlap, 7);
}
