// Tool 78 through the main window: buildings clicked on the map, the EÖI dialog answered with its
// own OK button, the EÖI polygons made in one undo step.
#include "app/fMainEoi.h"
#include "app/MainMapPickFixture.h"
#include "eing/fEoiFromBuilding.h"
#include "support/DatPlanMaps.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// A parcel of 100 by 100 with two separate 10 by 10 buildings in it. The buildings are on layer 30
// and the polygons made from them are expected on layer 19.
class MainEoiTest : public MainMapPickTest {
protected:
    void SetUp() override {
        MainMapPickTest::SetUp();
        TTemplate& t = *Map->Template;
        t.profile = "eing";
        t.exportFormat = "eing28";
        TDatPlanMaps::Table(t, "FOLDRESZLETEK", {"HRSZ", "JOGI_TERULET"});
        TDatPlanMaps::Table(t, "EPULETEK", {"SORSZAM", "JOGI_TERULET"});
        TDatPlanMaps::Table(t, "EGYEB_ONALLO_INGATLANOK_FELULETSZERU",
                            {"OBJ_FELS", "ALATORES", "FELIRAT", "JOGI_TERULET"});
        TDatPlanMaps::Layer(t, 20, "FOLDRESZLETEK", lgPolygon, 8);
        TDatPlanMaps::Layer(t, 30, "EPULETEK", lgPolygon, 8);
        TDatPlanMaps::Layer(t, 19, "EGYEB_ONALLO_INGATLANOK_FELULETSZERU", lgPolygon, 8);
        // Layers.back() is layer 19 only because it was added last; a layer added between these
        // two lines would get the default instead.
        t.Layers.back()->defaultObjFels = "EC01";
        AddPoly(okPolygon, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 20)->SetAttrValue("HRSZ", "12");
        First = AddPoly(okPolygon, {{10, 10}, {20, 10}, {20, 20}, {10, 20}}, 30);
        Second = AddPoly(okPolygon, {{40, 10}, {50, 10}, {50, 20}, {40, 20}}, 30);
        View({30, 15});
    }
    // Tells the made polygons from the parcel and the buildings by their layer alone, in the order
    // All gives them.
    std::vector<TPolyEnt*> Eois() const {
        std::vector<TPolyEnt*> r;
        for (TPolyEnt* p : All<TPolyEnt>())
            if (p->Layer == 19) r.push_back(p);
        return r;
    }
    // Plain pointers to objects the map holds. After an undo or a removal the tests look the
    // building up again by its id.
    TPolyEnt* First = nullptr;
    TPolyEnt* Second = nullptr;
};

TEST_F(MainEoiTest, TwoClickedBuildingsBecomeLetteredEoiInOneUndoStep) {
    // Queued before the tool is used, because the dialog opens while the Enter key below is being
    // handled.
    AnswerWith<TEoiFromBuildingForm>([](TEoiFromBuildingForm& f) {
        EXPECT_TRUE(f.btnOK->isEnabled());
        EXPECT_EQ(f.edStart->text().toStdString(), "A");
        f.edStart->setText("C"); // the user's start letter
        return int(mrOK);
    });
    Form->SelectTool(78); // acToolEoiFromBuilding
    ASSERT_EQ(Form->FTools->Tool, 78);
    // Both clicks fall on the bottom edge of a building, at y = 10, halfway along it.
    ClickAt({15, 10});
    ClickAt({45, 10});
    // Enter ends the picking and brings up the dialog. That no answer is pending afterwards proves
    // the dialog was shown.
    Key(13);
    EXPECT_EQ(PendingModalAnswers(), 0);
    const auto eois = Eois();
    ASSERT_EQ(eois.size(), 2u);
    // The letters run on from the typed start letter in the order of the clicks: C, then D.
    EXPECT_EQ(Map->GetFieldValue(eois[0], "ALATORES"), "C");
    EXPECT_EQ(Map->GetFieldValue(eois[1], "ALATORES"), "D");
    // Rings hold point ids, so equal rings mean that the new polygon uses the building's own
    // points, not copies of them.
    EXPECT_EQ(eois[0]->Rings, First->Rings);
    // The legal area comes from the geometry: 10 by 10 gives 100.
    EXPECT_EQ(Map->GetFieldValue(First, "JOGI_TERULET"), "100");
    EXPECT_EQ(Status(), "EÖI kialakítása épületből: 2 új EÖI; 2 épület jogi területe kitöltve.");
    EXPECT_EQ(Map->UndoCaption(), "EÖI kialakítása épületből");
    // The id is read before the undo, as the pointer may not be used after it.
    const int32_t firstId = First->Id;
    Map->Undo();
    EXPECT_TRUE(Eois().empty());
    ASSERT_NE(Map->FindById(firstId), nullptr);
    EXPECT_EQ(Map->GetFieldValue(Map->FindById(firstId), "JOGI_TERULET"), "");
}

TEST_F(MainEoiTest, CancelledOrDuplicateLettersChangeNothing) {
    const uint64_t before = Map->ContentHash();
    std::string message;
    AnswerWith<TEoiFromBuildingForm>([&](TEoiFromBuildingForm& f) {
        // Row 1 is the second building. Typing A there repeats the letter the first row already
        // has, since letters start at A.
        f.SelectPlanRow(1);
        f.edLetter->setText("A");
        // Queued inside the handler, because the message box comes up from the click while the
        // dialog is still open.
        AnswerBox(message);
        f.btnOK->click(); // the check keeps the dialog open
        EXPECT_FALSE(f.result() == QDialog::Accepted);
        return int(mrCancel);
    });
    EoiPicked(*Form, {First, Second});
    EXPECT_EQ(message, "12 hrsz, épület: a(z) A betűjel kétszer szerepel.");
    EXPECT_EQ(Status(), "EÖI kialakítása épületből: mégse.");
    EXPECT_EQ(Map->ContentHash(), before);
    EXPECT_TRUE(Eois().empty());
}

TEST_F(MainEoiTest, TheSelfTestAnswersTheDialogWithoutShowingIt) {
    // A window shown would take this answer and fail.
    QueueModalAnswer([](QDialog& d) {
        ADD_FAILURE() << "shown: " << d.windowTitle().toStdString();
        return int(mrCancel);
    });
    Form->FSelfTest = true;
    // Answers 0 and 2 make nothing and 1 makes two polygons. The answer that makes them must come
    // last, since Eois() counts what is on the map and nothing is undone between the rounds.
    for (auto [answer, made] : {std::pair{0, 0u}, {2, 0u}, {1, 2u}}) {
        Form->SelfTestEoiAnswer = answer;
        Form->FSelfTestLog.clear();
        EoiPicked(*Form, {First, Second});
        EXPECT_EQ(Eois().size(), made) << answer;
        ASSERT_EQ(Form->FSelfTestLog.size(), 1u) << answer;
        EXPECT_EQ(Form->FSelfTestLog[0].rfind("     EÖI kialakítása épületből: ", 0), 0u);
        // Each run logs exactly one line, so the text may hold no line break.
        EXPECT_EQ(Form->FSelfTestLog[0].find_first_of("\r\n"), std::string::npos);
    }
    Form->FSelfTest = false;
    // The queued answer is still there, so no window was shown. It is cleared to keep it from a
    // later dialog.
    EXPECT_EQ(PendingModalAnswers(), 1);
    ClearModalAnswers();
}

TEST_F(MainEoiTest, TheSelfTestTypesItsStartLetterAndRaisesAFailedExecution) {
    Form->FSelfTest = true;
    Form->SelfTestEoiAnswer = 1;
    // A global, not a member of the form, so it outlives the test unless it is cleared below.
    SelfTestEoiStartLetter = "F";
    EoiPicked(*Form, {First});
    auto eois = Eois();
    ASSERT_EQ(eois.size(), 1u);
    EXPECT_EQ(Map->GetFieldValue(eois[0], "ALATORES"), "F");

    // The second building vanishes once the step is pushed: the step goes back, no box is shown.
    const size_t before = Map->Objects.size();
    // The id and the rings are copied now, because the hook below removes the object that Second
    // points to.
    const int32_t secondId = Second->Id;
    const auto secondRings = Second->Rings;
    Form->OnCommandStep = [this](const std::string&) { Map->RemoveObject(Second); };
    QueueModalAnswer([](QDialog& d) {
        ADD_FAILURE() << "shown: " << d.windowTitle().toStdString();
        return int(mrOK);
    });
    try {
        EoiPicked(*Form, {Second});
        ADD_FAILURE() << "no error raised";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()),
                  "EÖI kialakítása épületből: A kijelölt épület már nincs a térképen.");
    }
    // The hook and the self-test values are reset before the checks, so that an ASSERT leaving the
    // test early cannot carry them over.
    Form->OnCommandStep = nullptr;
    Form->FSelfTest = false;
    Form->SelfTestEoiAnswer = 0;
    SelfTestEoiStartLetter.clear();
    // The same count as before means the removed building is back and no half-made polygon stayed.
    EXPECT_EQ(Map->Objects.size(), before);
    auto* second = dynamic_cast<TPolyEnt*>(Map->FindById(secondId));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Rings, secondRings);
    EXPECT_EQ(Eois().size(), 1u);
    // This is the caption of the first, successful run. The polygon count of 1 above belongs to
    // that run as well.
    EXPECT_EQ(Map->UndoCaption(), "EÖI kialakítása épületből");
    EXPECT_EQ(PendingModalAnswers(), 1);
    ClearModalAnswers();
}

} // namespace
