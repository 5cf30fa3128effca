// "Változások átvétele DAT-ból..." through the main window: an E-ING map and a DAT map opened from
// files, the real take-over dialog answered through its own buttons.
#include "app/MainFormFixture.h"

#include "eing/dat/fDatChange.h"
#include "model/uMapFile.h"
#include "support/DatPlanMaps.h"

#include <QComboBox>
#include <QPushButton>

#include <regex>

namespace {

class MainDatChangeTest : public MainFilesTest {
protected:
    // Both point into Form->FMaps, which owns the documents; they are null until OpenMaps has run.
    TMapDoc* Work = nullptr;
    TMapDoc* Dat = nullptr;

    // Parcels 12 and 13 of the working map; the DAT map divides 13 into 13/1 and 13/2.
    void OpenMaps() {
        using R = TDatPlanMaps;
        TDatPlanMaps m;
        auto ct = std::make_unique<TChangeTypeDef>();
        ct->id = "telekfelosztas";
        ct->name = "Telekfelosztás";
        m.Work.Template->ChangeTypes.push_back(std::move(ct));
        m.WorkParcel("12", R::Rect(0, 0, 10, 10));
        m.WorkParcel("13", R::Rect(10, 0, 20, 10));
        m.Baseline();
        // The dividing line is at x = 14, so 13/1 is 4 wide, 13/2 is 6 wide, and together they
        // cover exactly the old parcel 13.
        m.Poly(m.Dat, R::DInner, {R::Rect(10, 0, 14, 10)}, {{"HELYR_SZAM", "13/1"}});
        m.Poly(m.Dat, R::DInner, {R::Rect(14, 0, 20, 10)}, {{"HELYR_SZAM", "13/2"}});
        const std::string work = (Folder.Dir.Path / "munka.velm").string();
        const std::string dat = (Folder.Dir.Path / "valtozas.velm").string();
        m.Work.Name = "munka";
        m.Dat.Name = "valtozas";
        m.Work.SaveMapXml(work);
        m.Dat.SaveMapXml(dat);
        // The order of the files matters: the working map must land in FMaps[0] and the DAT map in
        // FMaps[1], which the check of the names confirms before the pointers are taken.
        Form->OpenFiles({work, dat});
        ASSERT_EQ(Names(), (std::vector<std::string>{"munka", "valtozas"}));
        Work = Form->FMaps[0].get();
        Dat = Form->FMaps[1].get();
        ASSERT_TRUE(Work->HasBaseline());
    }
    // Answers the take-over dialog by pressing one of its buttons.
    void PressInDialog(const char* button, bool* shown = nullptr) {
        // Only queues the answer; the lambda runs later, when the command opens its dialog.
        // Whatever `shown` points to must therefore still exist at that time.
        QueueModalAnswer([this, button, shown](QDialog& d) {
            auto* f = dynamic_cast<TDatChangeForm*>(&d);
            EXPECT_NE(f, nullptr);
            if (!f) return int(mrCancel);
            if (shown) *shown = true;
            EXPECT_EQ(f->SelectedDatMap(), Dat);
            EXPECT_EQ(f->cbMap->currentText().toStdString(), "valtozas");
            EXPECT_TRUE(f->btnOK->isEnabled()) << f->Plan().Error;
            // The button is looked up by its object name and really clicked, so the form's own
            // handler decides the result, which is then turned into the modal code.
            f->findChild<QPushButton*>(button)->click();
            return f->result() == QDialog::Accepted ? int(mrOK) : int(mrCancel);
        });
    }
    std::string Status() const { return Form->StatusPanelText(3); }
    // The map as its file would hold it.
    std::string Saved() const { return MapToXmlText(*Work, Work->FileName); }
    bool HasParcel(const std::string& hrsz) const {
        TMapObjArray parcels;
        Work->PolygonsOfTable(parcels, "FOLDRESZLETEK");
        // The whole number is compared, so "13" does not match "13/1"; the test relies on this to
        // tell the old parcel from its parts.
        for (TMapObject* o : parcels)
            if (Work->GetFieldValue(o, "HRSZ") == hrsz) return true;
        return false;
    }
};

TEST_F(MainDatChangeTest, TakesTheChangeOverInOneUndoStepAfterTheDialogsOwnOk) {
    OpenMaps();
    // The DAT map was opened last and is the active one, which is just the situation the command
    // has to refuse.
    ASSERT_EQ(Form->FActiveMap, Dat);
    // The E-ING menu is offered for E-ING maps only: with the DAT map active the command is out of
    // reach, and its handler refuses as well.
    Form->UpdateAllActions();
    EXPECT_FALSE(Form->Action("acDatChange")->isEnabled());
    std::string text;
    AnswerBox(text);
    // The handler is called directly because the disabled action could not be triggered.
    Form->MiDatChange(Form.get());
    EXPECT_EQ(text,
              "Az aktív térkép DAT állomány. Tegye aktívvá a változás előtti E-ING térképet; a DAT térkép "
              "maradjon megnyitva a háttérben.");
    EXPECT_TRUE(Dat->UndoStack.empty());

    Form->SetActiveMap(Work);
    const std::string before = Saved();
    // Later counts are compared with this one, so steps already on the stack do not matter.
    const size_t steps = Work->UndoStack.size();
    // Cancel: nothing changes and no step is pushed.
    bool shown = false;
    PressInDialog("btnCancel", &shown);
    Trigger("acDatChange");
    // Without this check an unchanged map would prove nothing, since the dialog might not have
    // opened at all.
    EXPECT_TRUE(shown);
    EXPECT_EQ(Work->UndoStack.size(), steps);
    EXPECT_EQ(Saved(), before);

    // Two answers are queued in the order the windows appear: first the take-over dialog, then the
    // message box with the result.
    PressInDialog("btnOK");
    std::string title;
    QueueModalAnswer([&title, &text](QDialog& d) {
        auto* box = dynamic_cast<QMessageBox*>(&d);
        EXPECT_NE(box, nullptr);
        if (box) {
            title = box->windowTitle().toStdString();
            text = box->text().toStdString();
        }
        return int(mrOK);
    });
    Trigger("acDatChange");
    ASSERT_EQ(Work->UndoStack.size(), steps + 1);
    EXPECT_EQ(Work->UndoCaption(), "Változások átvétele DAT-ból");
    // The real checks run here, so the pattern fixes the form of the sentence and leaves the two
    // counts open.
    const std::regex checkLine("Ellenőrzés: [0-9]+ hiba, [0-9]+ figyelmeztetés\\.");
    const std::string status = Status();
    const std::string done = "Változások átvétele DAT-ból: kész. ";
    // rfind with position 0 matches only at the start, so this asks whether the status begins with
    // `done`.
    ASSERT_EQ(status.rfind(done, 0), 0u) << status;
    EXPECT_TRUE(std::regex_match(status.substr(done.size()), checkLine)) << status;
    EXPECT_EQ(title, "Változások átvétele DAT-ból");
    // The check sentence is taken from the status line, so the box has to report the same counts.
    const std::string tail =
        "\r\n\r\n" + status.substr(done.size()) + "\r\nA részletek az Ellenőrzés ablakban (F9) láthatók.";
    // A text shorter than the tail is compared whole; the subtraction would otherwise wrap around
    // and substr would throw.
    EXPECT_EQ(text.size() >= tail.size() ? text.substr(text.size() - tail.size()) : text, tail);
    EXPECT_TRUE(HasParcel("13/1"));
    EXPECT_TRUE(HasParcel("13/2"));
    EXPECT_FALSE(HasParcel("13"));
    EXPECT_TRUE(HasParcel("12"));
    EXPECT_NE(Saved(), before);

    Trigger("acUndo");
    EXPECT_EQ(Work->UndoStack.size(), steps);
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(HasParcel("13"));
    EXPECT_FALSE(HasParcel("13/1"));
}

} // namespace
