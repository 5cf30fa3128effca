/*
 * Exercises the dialog that edits the drawing views of a map's template; template views come first
 * in the grid, the user's own views after them. The fixture builds three maps in one list, two
 * with the same template name and one differing only in letter case, and fills the user view
 * store. Most tests queue their work as a modal answer before opening the dialog, and queue a
 * further answer for a message box just before the click that raises it. Results are then read
 * from the rename list, the user views and the maps' print areas.
 */
#include "data/fViews.h"

#include "model/uMapDoc.h"
#include "model/uPrintArea.h"
#include "support/TemplateFolders.h"
#include "support/TestQtApp.h"
#include "ui/uDialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds a map whose template has two views, rows 0 and 1 of the dialog, and one print area that
// refers to a view by name. Modified is cleared last, so a later true can only come from the code
// under test.
std::unique_ptr<TMapDoc> MapOf(const std::string& templateName, const std::string& areaView) {
    auto m = std::make_unique<TMapDoc>();
    m->NewFromTemplate(nullptr);
    m->Template->name = templateName;
    m->Template->Views.push_back(NewViewDef("Alap", "*"));
    m->Template->Views.push_back(NewViewDef("Épület", "1-5"));
    auto area = std::make_unique<TPrintArea>();
    area->View = areaView;
    m->PrintAreas.push_back(std::move(area));
    m->Modified = false;
    return m;
}

class ViewsFormTest : public TemplateFoldersTest {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        TemplateFoldersTest::SetUp();
        ClearModalAnswers();
        SetDefaultSettings();
        SetViewStoreVolatile(true);
        Maps.push_back(MapOf("Kataszter", "Saját"));
        Maps.push_back(MapOf("Kataszter", "Saját"));
        Maps.push_back(MapOf("kataszter", "Saját"));
        // Each map points at the list that holds it. The dialog is given just the first map, so
        // this is its way to the others.
        for (auto& m : Maps) m->Project = &Maps;
        // These become rows 2 and 3. The last flag hides a view; an entry whose name matches a
        // template view overrides that row instead of adding one.
        CurrentUserViews() = {{"Kataszter", "Saját", "2", false, false, false},
                              {"Kataszter", "Másik", "3", false, false, false}};
    }
    void TearDown() override {
        // An answer still queued means that a dialog or box the test expected did not open.
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
        SetViewStoreVolatile(false);
        SetDefaultSettings();
        TemplateFoldersTest::TearDown();
    }
    // Runs the dialog on the first map with the given work inside it.
    bool Run(const std::function<int(TViewsForm&)>& work, TViewRenames& renames) {
        // The answer must be queued first, because ShowViewsDialog does not return until the
        // dialog closes. The value work returns decides the outcome: mrCancel gives false.
        QueueModalAnswer([work](QDialog& d) { return work(static_cast<TViewsForm&>(d)); });
        return ShowViewsDialog(Maps[0].get(), renames);
    }
    static int PressOK(TViewsForm& f) {
        // Validation runs inside the click, so the outcome is read from result() afterwards; a
        // refused OK yields mrNone.
        f.btnOK->click();
        return f.result() == QDialog::Accepted ? mrOK : mrNone;
    }
    static std::string Cell(TViewsForm& f, int row, int col) {
        return f.G->item(row, col) ? f.G->item(row, col)->text().toStdString() : "";
    }
    TMapDocList Maps;
};

} // namespace

TEST_F(ViewsFormTest, LoadsRowsWithTheirStateAndEditors) {
    TViewRenames renames;
    EXPECT_FALSE(ShowViewsDialog(nullptr, renames));
    // The name matches the template's first view, so this hides row 0 and the count stays at two
    // template rows plus two own rows.
    CurrentUserViews().push_back({"Kataszter", "Alap", "*", false, false, true});
    const bool ok = Run(
        [](TViewsForm& f) {
            EXPECT_EQ(f.windowTitle().toStdString(), "Rajztípusok – Kataszter");
            for (const char* name : {"lblInfo", "G", "edName", "edLayers", "chkChanges", "chkBaseline",
                                     "btnVisible", "btnNew", "btnDel", "btnReset", "btnCancel", "btnOK"})
                EXPECT_TRUE(f.findChild<QWidget*>(name)) << name;
            EXPECT_EQ(f.G->rowCount(), 4);
            const char* states[] = {"rejtett", "a sablon szerint", "saját", "saját"};
            for (int i = 0; i < 4; ++i) EXPECT_EQ(Cell(f, i, 4), states[i]);
            // A hidden template row cannot be edited until shown again.
            EXPECT_EQ(f.CurrentRow(), 0);
            EXPECT_FALSE(f.edLayers->isEnabled());
            EXPECT_FALSE(f.edName->isEnabled());
            EXPECT_EQ(f.btnDel->text().toStdString(), "Megjelenítés");
            EXPECT_TRUE(f.btnReset->isEnabled());
            // On a template row this button switches between hidden and shown; on an own row it
            // deletes, which is why its caption changes with the selection.
            f.btnDel->click();
            EXPECT_TRUE(f.edLayers->isEnabled());
            EXPECT_FALSE(f.edName->isEnabled());
            EXPECT_EQ(f.btnDel->text().toStdString(), "Elrejtés");
            EXPECT_FALSE(f.btnReset->isEnabled());
            // A change makes the row modified; "Alapérték" undoes it and also un-hides.
            f.edLayers->setText(" 1, 2 ");
            f.chkChanges->setChecked(true);
            // The outer spaces are trimmed; the one after the comma stays.
            EXPECT_EQ(Cell(f, 0, 1), "1, 2");
            EXPECT_EQ(Cell(f, 0, 2), "igen");
            EXPECT_EQ(Cell(f, 0, 4), "módosított");
            // Hidden wins over modified in the state column.
            f.btnDel->click();
            EXPECT_EQ(Cell(f, 0, 4), "rejtett");
            f.btnReset->click();
            EXPECT_EQ(f.Rows[0], f.BaseRows[0]);
            EXPECT_EQ(Cell(f, 0, 4), "a sablon szerint");
            // An own row's name is editable.
            f.G->setCurrentCell(2, 0);
            EXPECT_TRUE(f.edName->isEnabled());
            EXPECT_EQ(f.edName->text().toStdString(), "Saját");
            EXPECT_EQ(f.btnDel->text().toStdString(), "Törlés");
            return mrCancel;
        },
        renames);
    EXPECT_FALSE(ok);
}

TEST_F(ViewsFormTest, NamesDifferingInCaseAreRefusedAtTheLaterRow) {
    QueueModalAnswer([](QDialog& d) {
        auto& f = static_cast<TViewsForm&>(d);
        f.G->setCurrentCell(3, 0);
        f.edName->setText("SAJÁT");
        // Moves away from the faulty row, so that finding row 3 current after OK proves the dialog
        // went back to it.
        f.G->setCurrentCell(0, 0);
        QueueModalAnswer([](QDialog& box) {
            EXPECT_EQ(static_cast<QMessageBox&>(box).text().toStdString(), "Már van „SAJÁT” nevű rajztípus.");
            return mrOK;
        });
        f.btnOK->click();
        // Still 0: the refused OK left the dialog open, so the name can be corrected and OK
        // pressed again.
        EXPECT_EQ(f.result(), 0);
        EXPECT_EQ(f.CurrentRow(), 3);
        f.edName->setText("Harmadik");
        return PressOK(f);
    });
    TViewRenames renames;
    ASSERT_TRUE(ShowViewsDialog(Maps[0].get(), renames));
    // The original and the final name are reported; the refused SAJÁT in between leaves no trace.
    EXPECT_EQ(renames, (TViewRenames{{"Másik", "Harmadik"}}));
}

TEST_F(ViewsFormTest, ValidationMessages) {
    const struct {
        std::function<void(TViewsForm&)> edit;
        const char* message;
        int row;
    } cases[] = {
        {[](TViewsForm& f) { f.edName->setText("  "); }, "A rajztípus neve nem lehet üres.", 3},
        {[](TViewsForm& f) { f.edName->setText("saját"); }, "Már van „saját” nevű rajztípus.", 3},
        {[](TViewsForm& f) { f.edLayers->setText("1, 5-3"); }, "Másik: Hibás rétegmegadás: „5-3”.", 3},
    };
    // Each pass ends in a cancel, so the stored views are the same for the next one. For a layer
    // list the message quotes just the faulty part: 5-3 out of 1, 5-3, a range that runs
    // backwards.
    for (const auto& c : cases) {
        std::string shown;
        QueueModalAnswer([&](QDialog& d) {
            auto& f = static_cast<TViewsForm&>(d);
            f.G->setCurrentCell(3, 0);
            c.edit(f);
            f.G->setCurrentCell(0, 0);
            QueueModalAnswer([&](QDialog& box) {
                shown = static_cast<QMessageBox&>(box).text().toStdString();
                return mrOK;
            });
            f.btnOK->click();
            EXPECT_EQ(f.CurrentRow(), c.row);
            return f.result() == QDialog::Accepted ? mrOK : mrCancel;
        });
        TViewRenames renames;
        EXPECT_FALSE(ShowViewsDialog(Maps[0].get(), renames));
        EXPECT_EQ(shown, c.message);
    }
}

// The check behind OK names the faulty row, not the first one, and shows no box itself.
TEST_F(ViewsFormTest, ValidateNamesTheFaultyRowWithoutABox) {
    const struct {
        int row;
        std::function<void(TViewsForm&)> edit;
        const char* message;
    } cases[] = {
        {1, [](TViewsForm& f) { f.edLayers->setText("1-99, x"); }, "Épület: Hibás rétegmegadás: „x”."},
        {3, [](TViewsForm& f) { f.edName->setText("ÉPÜLET"); }, "Már van „ÉPÜLET” nevű rajztípus."},
        {3, [](TViewsForm& f) { f.edLayers->setText("20-21"); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        TViewsForm f;
        f.LoadMap(Maps[0].get());
        f.G->setCurrentCell(c.row, 0);
        c.edit(f);
        f.G->setCurrentCell(0, 0);
        // -2 is neither a row nor the -1 expected for valid input, so Validate has to write the
        // value itself.
        int row = -2;
        EXPECT_EQ(f.Validate(row), c.message);
        EXPECT_EQ(row, *c.message ? c.row : -1);
        EXPECT_EQ(f.CurrentRow(), 0);
    }
}

TEST_F(ViewsFormTest, NewRowsTakeTheFirstFreeNameAndDeletingMovesTheSelection) {
    TViewRenames renames;
    Run(
        [](TViewsForm& f) {
            for (int i = 0; i < 3; ++i) f.btnNew->click();
            EXPECT_EQ(Cell(f, 4, 0), "Új rajztípus");
            EXPECT_EQ(Cell(f, 5, 0), "Új rajztípus 2");
            EXPECT_EQ(Cell(f, 6, 0), "Új rajztípus 3");
            EXPECT_EQ(f.CurrentRow(), 6);
            EXPECT_EQ(f.edName->selectedText().toStdString(), "Új rajztípus 3");
            f.G->setCurrentCell(5, 0);
            f.btnDel->click();
            // Row 6 moved up into the freed place, so the same index now shows the next view.
            EXPECT_EQ(f.CurrentRow(), 5);
            // The plain name and number 3 are still in use, so 2 is the first free one again. The
            // new row goes to the end, not into the gap.
            f.btnNew->click();
            EXPECT_EQ(Cell(f, 6, 0), "Új rajztípus 2");
            f.btnDel->click(); // the last row: the one before is selected
            EXPECT_EQ(f.CurrentRow(), 5);
            EXPECT_EQ(Cell(f, 5, 0), "Új rajztípus 3");
            return mrCancel;
        },
        renames);
}

TEST_F(ViewsFormTest, DeletingTheOnlyRowDisablesTheEditors) {
    Maps[0]->Template->Views.clear();
    CurrentUserViews() = {{"Kataszter", "Egyetlen", "2", false, false, false}};
    TViewRenames renames;
    Run(
        [](TViewsForm& f) {
            f.btnDel->click();
            EXPECT_EQ(f.G->rowCount(), 0);
            EXPECT_EQ(f.CurrentRow(), -1);
            for (QWidget* w : std::initializer_list<QWidget*>{
                     f.edName, f.edLayers, f.chkChanges, f.chkBaseline, f.btnVisible, f.btnDel, f.btnReset})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            f.btnDel->click(); // nothing to delete
            return mrCancel;
        },
        renames);
}

TEST_F(ViewsFormTest, RenamesReachThePrintAreasOfMapsOfTheSameTemplate) {
    TViewRenames renames;
    ASSERT_TRUE(Run(
        [](TViewsForm& f) {
            f.G->setCurrentCell(2, 0);
            f.edName->setText("Új név");
            return PressOK(f);
        },
        renames));
    EXPECT_EQ(renames, (TViewRenames{{"Saját", "Új név"}}));
    EXPECT_EQ(Maps[0]->PrintAreas[0]->View, "Új név");
    EXPECT_EQ(Maps[1]->PrintAreas[0]->View, "Új név");
    EXPECT_TRUE(Maps[1]->Modified);
    EXPECT_EQ(Maps[2]->PrintAreas[0]->View, "Saját"); // another template name (letter case counts)
    EXPECT_FALSE(Maps[2]->Modified);
    EXPECT_EQ(CurrentRenames(), (std::vector<TUserViewRename>{{"Kataszter", "Saját", "Új név"}}));
    EXPECT_EQ(ResolveViewName(Maps[2]->Template.get(), "Saját"), "Saját");

    // Cleared so that the second run has to set it again by itself.
    Maps[1]->Modified = false;
    ASSERT_TRUE(Run(
        [](TViewsForm& f) {
            f.G->setCurrentCell(2, 0);
            f.btnDel->click();
            return PressOK(f);
        },
        renames));
    // An empty new name stands for a deleted view.
    EXPECT_EQ(renames, (TViewRenames{{"Új név", ""}}));
    EXPECT_EQ(Maps[1]->PrintAreas[0]->View, "");
    EXPECT_TRUE(Maps[1]->Modified);
    // The earlier entry from Saját to Új név now leads straight to the empty name, so a map still
    // using Saját does not end at a view that is gone.
    EXPECT_EQ(CurrentRenames(),
              (std::vector<TUserViewRename>{{"Kataszter", "Saját", ""}, {"Kataszter", "Új név", ""}}));
}

TEST_F(ViewsFormTest, CancelTouchesNothingAndHiddenInvalidRowsDoNotBlock) {
    const auto before = CurrentUserViews();
    TViewRenames renames;
    EXPECT_FALSE(Run(
        [](TViewsForm& f) {
            f.G->setCurrentCell(2, 0);
            f.edName->setText("Más");
            f.btnNew->click();
            return mrCancel;
        },
        renames));
    EXPECT_EQ(CurrentUserViews(), before);
    EXPECT_TRUE(CurrentRenames().empty());
    EXPECT_EQ(Maps[1]->PrintAreas[0]->View, "Saját");
    EXPECT_FALSE(Maps[1]->Modified);

    ASSERT_TRUE(Run(
        [](TViewsForm& f) {
            f.G->setCurrentCell(1, 0);
            f.edLayers->setText("x-");
            f.btnDel->click(); // hidden: its layer list is not checked
            return PressOK(f);
        },
        renames));
    EXPECT_TRUE(renames.empty());
    // The unreadable list is stored as typed, together with the hidden flag.
    EXPECT_EQ(CurrentUserViews().front(), (TUserView{"Kataszter", "Épület", "x-", false, false, true}));
    TOwnedList<TViewDef> effective;
    GetEffectiveViews(Maps[0]->Template.get(), effective);
    // Two template views less the hidden one, plus two own views, makes three.
    ASSERT_EQ(effective.size(), 3u);
    EXPECT_EQ(effective[0]->name, "Alap");
}

TEST_F(ViewsFormTest, LayersFromTheVisibleLayers) {
    TTemplate& t = *Maps[0]->Template;
    t.Layers.clear();
    for (int no : {1, 2, 4}) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->visible = no != 4;
        t.Layers.push_back(std::move(l));
    }
    TViewRenames renames;
    Run(
        [&t](TViewsForm& f) {
            f.G->setCurrentCell(2, 0);
            f.btnVisible->click();
            // Layers 1 and 2 are visible and 4 is not; neighbouring numbers are written as a
            // range.
            EXPECT_EQ(f.Rows[2].Layers, "1-2");
            // Changed while the dialog is open: the button looks at the layers when clicked, and
            // with none visible it leaves the row's list alone.
            for (auto& l : t.Layers) l->visible = false;
            QueueModalAnswer([](QDialog& box) {
                EXPECT_EQ(static_cast<QMessageBox&>(box).text().toStdString(),
                          "A térképen nincs látható réteg.");
                return mrOK;
            });
            f.btnVisible->click();
            EXPECT_EQ(f.Rows[2].Layers, "1-2");
            return mrCancel;
        },
        renames);
}
