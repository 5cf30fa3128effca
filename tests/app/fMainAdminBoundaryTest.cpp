// The administrative boundary change through the main window: "Közigazgatási határ változás..."
// builds the plan of the change area, the dialog's own controls edit it and its own buttons
// confirm or cancel, and the change is one undo step followed by the summary box.
#include "app/MainFormFixture.h"
#include "app/fMain.h"

#include "construct/fCodePick.h"
#include "model/uErrors.h"
#include "parcel/AdminDoc.h"
#include "parcel/fAdminBoundary.h"
#include "parcel/uAdminBoundary.h"
#include "ui/uEditGrid.h"
#include "ui/uRadioGroup.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Extends the main window fixture with helpers that open a prepared map, run the command with
// queued answers and read the dialog. The checks on the dialog run inside the queued callback,
// while it is open.
class MainAdminBoundaryTest : public MainFilesTest {
protected:
    // The map goes to the main window and becomes the active one.
    TMapDoc* Show(TAdminDoc& d) {
        // Name and export format are set while the builder still owns the document. Open then
        // takes ownership, so the returned pointer is only a view of it.
        d.Doc.Name = "kozighatar";
        d.Doc.Template->exportFormat = "eing";
        TMapDoc* map = Open(std::move(d.Owned));
        Form->SetActiveMap(map);
        return map;
    }
    // The command, with the dialog answered by check and, when summary is given, the summary box.
    void Run(std::function<int(TAdminBoundaryForm&)> check, std::string* summary = nullptr) {
        // Answers are queued before the trigger and in the order the windows appear: first the
        // dialog, then the summary box.
        QueueModalAnswer([check](QDialog& dlg) {
            // If some other dialog opens, the test fails and cancels it instead of using a wrong
            // pointer.
            auto* f = dynamic_cast<TAdminBoundaryForm*>(&dlg);
            EXPECT_NE(f, nullptr);
            return f ? check(*f) : int(mrCancel);
        });
        if (summary) AnswerBox(*summary);
        Trigger("acAdminBoundary");
    }
    static std::string Msg(const TAdminBoundaryForm& f) { return f.lblMsg->text().toStdString(); }
    static std::string Covers(const TAdminBoundaryForm& f) {
        // Cell takes column, then row, and row 0 is the header, so this joins column 3 of the
        // first two parcels. The item calls in the tests take row, then column, and count data
        // rows from 0.
        return f.Grid->Cell(3, 1) + "|" + f.Grid->Cell(3, 2);
    }
    static void ChooseFekves(TAdminBoundaryForm& f, const char* text) {
        // A text that is not in the list gives index -1, which clears the selection.
        f.cbFekves->setCurrentIndex(f.cbFekves->findText(text));
    }
};

TEST_F(MainAdminBoundaryTest, RefusedPlanShowsItsMessageAndNoDialog) {
    const std::vector<std::pair<std::function<void(TAdminDoc&)>, std::string>> cases = {
        {[](TAdminDoc& d) {
             // There is a parcel here but the change area data is blank, so the first check
             // refuses. The other case keeps the area and lacks a parcel.
             d.Doc.Meta.SetValue("gmlGeobjIds", "");
             d.Parcel(0, "12");
         },
         "A térképnek nincs változási területe (nem E-ING adatszolgáltatásból készült)."},
        {[](TAdminDoc& d) { d.B.Square(5, 5, 2, 24); }, "A változási területen nincs földrészlet."},
    };
    for (const auto& [build, message] : cases) {
        TAdminDoc d;
        build(d);
        TMapDoc* map = Show(d);
        std::string text;
        // Only a message box is queued. The empty queue afterwards shows that this answer was
        // used.
        AnswerBox(text);
        Trigger("acAdminBoundary");
        EXPECT_EQ(text, message);
        EXPECT_EQ(PendingModalAnswers(), 0);
        EXPECT_FALSE(map->CanUndo());
    }
}

TEST_F(MainAdminBoundaryTest, RenumberedParcelIsOneUndoStepWithItsSummary) {
    TAdminDoc d;
    TPolyEnt* p = d.LegalParcel();
    TMapDoc* map = Show(d);
    std::string summary;
    Run(
        [](TAdminBoundaryForm& f) {
            EXPECT_EQ(f.windowTitle().toStdString(), "Közigazgatási határ változás");
            EXPECT_EQ(f.edSettlement->text().toStdString(), "név 100");
            EXPECT_EQ(f.cbFekves->currentText().toStdString(), "név 3719");
            // One header row and one parcel.
            EXPECT_EQ(f.Grid->RowCount(), 2);
            EXPECT_EQ(f.Grid->Cell(0, 1) + "|" + f.Grid->Cell(1, 1) + "|" + f.Grid->Cell(2, 1),
                      "12|12|név BC01");
            EXPECT_EQ(f.rgAreaMethod->ItemIndex(), 0) << "the legal method comes first";
            // Changing nothing cannot be executed.
            EXPECT_EQ(Msg(f), "Nincs változás: a település, a fekvés és a helyrajzi számok a jelenlegiek.");
            EXPECT_FALSE(f.btnOK->isEnabled());
            // The surrounding spaces are dropped: the map receives "15".
            f.Grid->item(0, 1)->setText(" 15 ");
            EXPECT_EQ(Msg(f), "");
            EXPECT_TRUE(f.btnOK->isEnabled());
            f.rgAreaMethod->SetItemIndex(1);
            // The radio index is not the stored value: item 1, the technical method, is stored as
            // 0. The summary confirms it with "műszaki alapján".
            EXPECT_EQ(f.Plan.AreaMethod, 0);
            return int(mrOK);
        },
        &summary);
    ASSERT_EQ(PendingModalAnswers(), 0);
    EXPECT_EQ(map->GetFieldValue(p, "HRSZ"), "15");
    // The legal area goes from 1000 to 998 m², and the 2 m² difference appears in the summary as
    // the municipal collector's share.
    EXPECT_EQ(map->GetFieldValue(p, "JOGI_TERULET"), "998");
    EXPECT_EQ(map->GetFieldValue(p, "GEOBJ_ID"), "") << "the parcel is a new object of the change";
    EXPECT_EQ(Form->StatusPanelText(3), "Közigazgatási határ változás: 1 földrészlet átsorolva.");
    EXPECT_EQ(map->UndoCaption(), "Közigazgatási határ változás");
    EXPECT_NE(summary.find("Átsorolt földrészlet: 1;"), std::string::npos) << summary;
    EXPECT_NE(
        summary.find("Jogi terület előtte 1000 m², utána 998 m² (műszaki alapján); községi gyűjtő: 2 m²."),
        std::string::npos)
        << summary;
    // The id is saved before the undo and the parcel is looked up again by it, so the check does
    // not depend on the old pointer surviving the undo.
    const int32_t id = p->Id;
    Trigger("acUndo");
    EXPECT_EQ(map->GetFieldValue(map->FindById(id), "HRSZ"), "12");
    // Nothing is left to undo, so the number, area and object id changes were one step.
    EXPECT_FALSE(map->CanUndo());
}

TEST_F(MainAdminBoundaryTest, DialogRechecksEveryChangeAndKeepsBadInputOffTheMap) {
    TAdminDoc d;
    d.Parcel(0, "12", "3719", "4557"); // withdrawn, no covers
    TPolyEnt* p13 = d.Parcel(20, "13", "3720", "4557");
    // Together with the different location codes, this leaves the dialog with no common settlement
    // or location to preselect.
    p13->SetAttrValue("TELEPULES_ID", "200");
    TPolyEnt* sub = d.B.Square(21, 1, 8, 21);
    sub->SetAttrValue("MUVEL_AG", "4557"); // withdrawn and unlettered: may cease
    TMapDoc* map = Show(d);
    // The expectations below live in a callback. Without this flag the test could pass when the
    // dialog never opened.
    bool shown = false;
    Run([&shown](TAdminBoundaryForm& f) {
        shown = true;
        // Parcels of two settlements and two locations: both must be chosen.
        EXPECT_EQ(f.edSettlement->text().toStdString(), "(a földrészletek települése eltér: válasszon)");
        EXPECT_EQ(Msg(f), "Válassza ki az új települést.");
        EXPECT_FALSE(f.btnOK->isEnabled());
        EXPECT_EQ(Covers(f), "|új objektum");
        // The picker is modal and opens inside the button click, so its answer has to be queued
        // first.
        QueueModalAnswer([](QDialog& d) {
            auto* pick = dynamic_cast<TCodePickForm*>(&d);
            EXPECT_NE(pick, nullptr);
            if (!pick) return int(mrCancel);
            EXPECT_EQ(pick->windowTitle().toStdString(), "Új település választása");
            // Upper case without the accent still finds "név 100".
            pick->edSearch->setText("NEV 100");
            return int(mrOK);
        });
        f.btnSettlement->click();
        EXPECT_EQ(f.edSettlement->text().toStdString(), "név 100");
        EXPECT_EQ(Msg(f), "Válassza ki az új fekvést.");
        // Parcel 12 moves from 3719 to 3720 and has no cover, so one is created for it; parcel 13
        // already lies in 3720.
        ChooseFekves(f, "név 3720");
        EXPECT_EQ(f.Plan.NewFekves, "3720");
        EXPECT_EQ(Covers(f), "létrejön|új objektum");
        EXPECT_EQ(Msg(f), "");
        // Now parcel 12 stays where it is and gets no note, while parcel 13 moves to 3719 and its
        // withdrawn, unlettered cover ceases.
        ChooseFekves(f, "név 3719");
        EXPECT_EQ(Covers(f), "|megszűnik");
        // Only the new parcel number is editable; a click elsewhere goes to it.
        EXPECT_FALSE(f.Grid->item(0, 0)->flags() & Qt::ItemIsEditable);
        EXPECT_FALSE(f.Grid->item(0, 2)->flags() & Qt::ItemIsEditable);
        EXPECT_FALSE(f.Grid->item(0, 3)->flags() & Qt::ItemIsEditable);
        EXPECT_TRUE(f.Grid->item(0, 1)->flags() & Qt::ItemIsEditable);
        // Column 0 is requested and column 1 becomes current.
        f.Grid->setCurrentCell(1, 0);
        EXPECT_EQ(f.Grid->currentColumn(), 1);
        // A duplicate typed: checked as it is typed, and "Rendben" stays open.
        f.Grid->editItem(f.Grid->item(1, 1));
        // The open cell editor is a child of the grid's viewport. Setting its text runs the check
        // before anything is committed to the cell.
        auto* editor = f.Grid->viewport()->findChild<QLineEdit*>();
        EXPECT_NE(editor, nullptr);
        if (editor) editor->setText("12");
        EXPECT_EQ(Msg(f), "A(z) 12 helyrajzi szám többször szerepel.");
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        if (editor) QCoreApplication::sendEvent(editor, &esc);
        EXPECT_EQ(Msg(f), "") << "Esc gives the typed text up";
        f.Grid->editItem(f.Grid->item(1, 1));
        const QList<QLineEdit*> editors = f.Grid->viewport()->findChildren<QLineEdit*>();
        editor = editors.isEmpty() ? nullptr : editors.last(); // the newest: the first one goes later
        EXPECT_NE(editor, nullptr);
        if (editor) editor->setText("12");
        // Clicked with the editor still open: the duplicate must be caught even though the typed
        // text was not confirmed first.
        f.btnOK->click();
        EXPECT_EQ(f.result(), 0) << "the dialog stays open";
        EXPECT_EQ(Msg(f), "A(z) 12 helyrajzi szám többször szerepel.");
        EXPECT_EQ(f.lblMsg->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_FALSE(f.btnOK->isEnabled());
        f.SetNewHrsz(1, "0123");
        // Compares only the start of the message, because more text may follow the number.
        EXPECT_EQ(Msg(f).rfind("Hibás helyrajzi szám: 0123", 0), 0u) << Msg(f);
        return int(mrOK); // refused: the button stays disabled
    });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(map->CanUndo()) << "bad input never reaches the map";
    EXPECT_EQ(map->GetFieldValue(p13, "HRSZ"), "13");
}

// The self-test answers the command itself: mode 1 carries out its prepared plan as one step
// without dialog or box, a plan that does not validate is raised, any other mode cancels.
TEST_F(MainAdminBoundaryTest, SelfTestAnswerRunsThePreparedPlanWithoutDialog) {
    TAdminDoc d;
    TPolyEnt* p = d.LegalParcel();
    TMapDoc* map = Show(d);
    Form->FSelfTest = true;
    // The plan is shared with the form, so the number written into it further down reaches the
    // command without assigning it again.
    auto plan = std::make_shared<TAdminPlan>(BuildAdminPlan(*map));
    ASSERT_TRUE(plan->Ok);
    Form->FSelfTestAdminPlan = plan;
    Form->FSelfTestAdminMode = 1;
    // The handler is called directly so that the exception reaches this check. The plan is still
    // unchanged, and a plan without changes does not validate.
    EXPECT_THROW(Form->MiAdminBoundary(nullptr), EVelmError) << "nothing changes: no change";
    EXPECT_FALSE(map->CanUndo());
    plan->Parcels[0].NewHrsz = "15";
    // The plan is valid by now, so it is the mode alone that keeps the map untouched.
    for (int32_t mode : {0, 2}) {
        Form->FSelfTestAdminMode = mode;
        Trigger("acAdminBoundary");
        EXPECT_FALSE(map->CanUndo()) << mode;
        EXPECT_EQ(map->GetFieldValue(p, "HRSZ"), "12");
    }
    Form->FSelfTestAdminMode = 1;
    Trigger("acAdminBoundary");
    // Switched off again before the fixture is torn down, so the window does not stay in self-test
    // mode.
    Form->FSelfTest = false;
    EXPECT_EQ(PendingModalAnswers(), 0);
    EXPECT_EQ(map->GetFieldValue(p, "HRSZ"), "15");
    EXPECT_EQ(map->UndoCaption(), "Közigazgatási határ változás");
    map->Undo();
    EXPECT_FALSE(map->CanUndo()) << "one undo step";
}

} // namespace
