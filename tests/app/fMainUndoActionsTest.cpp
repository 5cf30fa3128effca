// Undo and Redo follow every change of the active map's steps: after each command, whether it went
// through the document-changed refresh or not, acUndo and acRedo name the newest step and are
// enabled by it, without a menu opened or an idle pass run.
#include "app/MainFormFixture.h"
#include "app/fMain.h"

#include "eing/SubparcelDoc.h"

#include <gtest/gtest.h>

namespace {

class MainUndoActionsTest : public MainFilesTest {
protected:
    // An E-ING map (its sketch commands are offered) whose sub-standard settling fails: "b" made
    // independent would cover the square "x". A free text is there to be deleted.
    void SetUp() override {
        MainFilesTest::SetUp();
        Doc = std::make_unique<TSubparcelDoc>();
        TSubparcelDoc& d = *Doc;
        d.Doc.Template->exportFormat = "eing";
        d.Doc.Name = "lepesek";
        d.Rect(0, 0, 100, 50, 20, {{"HRSZ", "5"}, {"JOGI_TERULET", "5000"}});
        d.Rect(0, 0, 50, 50, 21,
               {{"HRSZ", "5"},
                {"ALATORES", "a"},
                {"OBJ_FELS", "BE01"},
                {"MUVEL_AG", "1100"},
                {"JOGI_TERULET", "2500"}});
        d.Rect(50, 0, 100, 50, 21,
               {{"HRSZ", "5"},
                {"ALATORES", "b"},
                {"OBJ_FELS", "BE03"},
                {"MUVEL_AG", "1100"},
                {"JOGI_TERULET", "2500"}});
        d.Rect(0, 0, 20, 50, 23,
               {{"HRSZ", "5"}, {"OBJ_FELS", "BF02"}, {"MUVEL_AG", "1100"}, {"MIN_OSZT", "3"}});
        d.Rect(50, 0, 100, 50, 23,
               {{"HRSZ", "5"}, {"OBJ_FELS", "BF02"}, {"MUVEL_AG", "1100"}, {"MIN_OSZT", "2"}});
        d.Rect(60, 10, 70, 20, 21, {{"HRSZ", "5"}, {"OBJ_FELS", "BE01"}, {"MUVEL_AG", "1200"}});
        auto t = std::make_unique<TTextEnt>();
        t->X = 10;
        t->Y = 10;
        t->Text = "törlendő";
        t->Layer = 2;
        Text = d.Doc.AddObject(std::move(t));
        Map = Open(std::move(d.Owned));
    }
    // The two actions as the user sees them now; an enabled action names its step.
    void ExpectActions(const std::string& undo, const std::string& redo) {
        QAction* u = Form->Action("acUndo");
        QAction* r = Form->Action("acRedo");
        EXPECT_EQ(u->text().toStdString(), undo);
        EXPECT_EQ(r->text().toStdString(), redo);
        EXPECT_EQ(u->isEnabled(), undo != "Visszavonás");
        EXPECT_EQ(r->isEnabled(), redo != "Újra");
    }

    std::unique_ptr<TSubparcelDoc> Doc;
    TMapDoc* Map = nullptr;
    TMapObject* Text = nullptr;
};

TEST_F(MainUndoActionsTest, TheActionsNameTheNewestStepAfterEveryCommand) {
    const struct {
        const char* Name;
        std::function<void()> Run;
        const char* Undo;
        const char* Redo;
    } cases[] = {
        {"a tool step",
         [this] {
             Text->SetSelected(true);
             Trigger("acDelete");
         },
         "Visszavonás: Törlés", "Újra"},
        {"undo", [this] { Trigger("acUndo"); }, "Visszavonás", "Újra: Törlés"},
        {"a dialog command whose failed result is reverted",
         [this] {
             QueueModalAnswer(mrOK);
             std::string warning;
             AnswerBox(warning);
             Trigger("acSubStandard");
             EXPECT_NE(warning.find("teljesen lefed egy másik alrészletet"), std::string::npos) << warning;
         },
         "Visszavonás", "Újra: Törlés"}, // its revert took its step back and left the redo chain
        {"baseline set", [this] { Trigger("acBaselineSet"); }, "Visszavonás: Kiinduló állapot rögzítése",
         "Újra"},
        {"undo of the baseline", [this] { Trigger("acUndo"); }, "Visszavonás",
         "Újra: Kiinduló állapot rögzítése"},
        {"redo", [this] { Trigger("acRedo"); }, "Visszavonás: Kiinduló állapot rögzítése", "Újra"},
        {"baseline cleared",
         [this] {
             AnswerButton("&Igen");
             Trigger("acBaselineClear");
         },
         "Visszavonás: Kiinduló állapot törlése", "Újra"},
        {"undo of the clearing", [this] { Trigger("acUndo"); }, "Visszavonás: Kiinduló állapot rögzítése",
         "Újra: Kiinduló állapot törlése"},
    };
    ExpectActions("Visszavonás", "Újra");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Run();
        EXPECT_EQ(PendingModalAnswers(), 0);
        ExpectActions(c.Undo, c.Redo);
    }
}

TEST_F(MainUndoActionsTest, RecordingAndClearingTheBaselineMarkTheTitleModified) {
    for (const char* command : {"acBaselineSet", "acBaselineClear"}) {
        SCOPED_TRACE(command);
        Map->Modified = false;
        Form->UpdateCaption();
        ASSERT_FALSE(Form->windowTitle().contains(" *"));
        if (std::string(command) == "acBaselineClear") AnswerButton("&Igen");
        Trigger(command);
        EXPECT_TRUE(Form->windowTitle().contains(" *")) << Form->windowTitle().toStdString();
    }
}

TEST_F(MainUndoActionsTest, OnlyTheActiveMapsStepsDriveTheActions) {
    Trigger("acBaselineSet");
    TMapDoc* other = Open(EmptyMap("masik"));
    ExpectActions("Visszavonás", "Újra");
    // A step on the map in the background (a window or script bound to it) leaves them alone.
    Map->PushUndo("Háttérben", false);
    ExpectActions("Visszavonás", "Újra");
    other->PushUndo("Előtérben", false);
    ExpectActions("Visszavonás: Előtérben", "Újra");
    Form->SetActiveMap(Map);
    ExpectActions("Visszavonás: Háttérben", "Újra");
    other->Undo();
    ExpectActions("Visszavonás: Háttérben", "Újra");
    Form->SetActiveMap(other);
    ExpectActions("Visszavonás", "Újra: Előtérben");
}

} // namespace
