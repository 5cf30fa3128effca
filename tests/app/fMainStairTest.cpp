// The stair command through the main window: "Lépcső..." chooses tool 55; the outline and its
// obstacles are picked, then the start and end edges are clicked on the map control; the stair
// dialog is answered with its own buttons and the stair is written in one undo step, its settings
// kept on the outline for the next run.
#include "app/MainMapPickFixture.h"

#include "app/fMainStair.h"
#include "construct/fStair.h"
#include "platform/uAppSettings.h"
#include "ui/uRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <set>

namespace {

class MainStairTest : public MainMapPickTest {
protected:
    void SetUp() override {
        MainMapPickTest::SetUp();
        StairDialogMemory() = TStairDialogMemory();
        for (auto [no, name] :
             {std::pair{40, "Szintáthidaló"}, {41, "Szintáthidaló (takart)"}, {42, "Járóvonal"}}) {
            auto layer = std::make_unique<TLayerDef>();
            layer->no = no;
            layer->name = name;
            layer->geometry = lgLine;
            layer->vertexLayer = 8;
            Map->Template->Layers.push_back(std::move(layer));
        }
        Map->Template->profile = "tarsashaz";       // the condominium menu shows
        Map->Template->LayerByNo(8)->pointNo = "-"; // the lines' vertex points get no number
        Form->SetActiveMap(Map);
    }
    // A room 3 x 5 with a column in the way, nearer its east wall.
    void AddRoom() {
        Room = AddPoly(okPolygon, {{0, 0}, {3, 0}, {3, 5}, {0, 5}}, 10);
        Column = AddPoly(okPolygon, {{1.2, 2}, {1.6, 2}, {1.6, 2.4}, {1.2, 2.4}}, 10);
        View({1.5, 2.5}, 50);
    }
    TArcEnt* AddCircle(TPt c, double r) {
        auto circle = std::make_unique<TArcEnt>(okCircle);
        circle->Layer = 9;
        circle->Pts = {AddPoint(c.X, c.Y)->Id};
        circle->Radius = r;
        return static_cast<TArcEnt*>(Map->AddObject(std::move(circle)));
    }
    // Picks the objects as the tool's selection and ends the phase as Enter does.
    void PickOutline(std::initializer_list<TMapObject*> objects) {
        Map->ClearSelection();
        for (TMapObject* o : objects) o->SetSelected(true);
        Form->SelectionChanged(nullptr);
        if (Form->FTools->Tool != 55)
            Trigger("acCondoStair"); // the tool starts on the selection
        else
            Key(13);
    }
    // Points that no object uses any more.
    size_t UnusedPoints() const {
        std::set<int32_t> used;
        for (const auto& o : Map->Objects)
            if (o->GetKind() != okPoint)
                for (int32_t id : Map->ObjectPointIds(o.get())) used.insert(id);
        size_t n = 0;
        for (TMapPoint* p : All<TMapPoint>()) n += used.count(p->Id) == 0;
        return n;
    }
    static void ExpectPointText(const std::string& text, TPt expected) {
        TPt p;
        ASSERT_TRUE(ParseStairPoint(text, p)) << text;
        EXPECT_NEAR(p.X, expected.X, 0.02) << text;
        EXPECT_NEAR(p.Y, expected.Y, 0.02) << text;
    }
    std::vector<TPolyEnt*> StairLines(int32_t layer) const {
        std::vector<TPolyEnt*> r;
        for (TPolyEnt* p : All<TPolyEnt>())
            if (p->Layer == layer && !p->GetAttrValue("LEPCSO").empty()) r.push_back(p);
        return r;
    }
    static std::string Info(const TStairForm& f) { return f.lblInfo->text().toStdString(); }
    TPolyEnt* Room = nullptr;
    TPolyEnt* Column = nullptr;
};

TEST_F(MainStairTest, ARoomWithAColumn) {
    AddRoom();
    std::string head;
    AnswerWith<TStairForm>([&](TStairForm& f) {
        head = f.lblHead->text().toStdString();
        EXPECT_EQ(f.StepLayer(), 40);
        EXPECT_EQ(f.WalkLayer(), 42);
        EXPECT_EQ(f.CutLayer(), 41);
        EXPECT_EQ(f.edWidth->text().toStdString(), "3"); // the start edge, as proposed
        // The whole start edge is too wide to pass the column.
        EXPECT_FALSE(f.btnOK->isEnabled());
        f.chkAutoWidth->setChecked(false);
        f.edWidth->setText("1");
        EXPECT_TRUE(f.btnOK->isEnabled()) << Info(f);
        EXPECT_EQ(Info(f).rfind("12 fok, 11 fokvonal; a járóvonal ", 0), 0u) << Info(f);
        EXPECT_NE(Info(f).find("karszélesség " + FormatDecimal(1) + " m."), std::string::npos) << Info(f);
        EXPECT_FALSE(Form->FTools->GuideSegments.empty());
        EXPECT_TRUE(Form->FTools->GuideArrowOn);
        return int(mrOK);
    });
    PickOutline({Column, Room});
    ASSERT_EQ(Form->FTools->StairPhase, 1);
    ClickAt({1.5, 0});
    EXPECT_EQ(Form->FTools->StairPhase, 2);
    ClickAt({1.5, 5});
    EXPECT_EQ(head, "Lépcső: a körvonal 4 töréspontú poligon (1 akadály)");
    const auto below = StairLines(40), above = StairLines(41), walk = StairLines(42);
    EXPECT_EQ(below.size() + above.size(), 11u);
    EXPECT_EQ(above.size(), 5u);
    ASSERT_EQ(walk.size(), 1u);
    // The walking line passes the column on its east side, the shorter way round.
    const TPtArray w = Map->RingCoords(walk[0], 0);
    double east = 0;
    for (TPt p : w) east = std::max(east, p.X);
    EXPECT_GT(east, 2.1);
    EXPECT_LT(east, 2.11);
    EXPECT_EQ(walk[0]->GetAttrValue("LEPCSO"), std::to_string(Room->Id));
    ExpectPointText(Room->GetAttrValue("LEPCSO_KEZDO"), {1.5, 0});
    ExpectPointText(Room->GetAttrValue("LEPCSO_VEG"), {1.5, 5});
    EXPECT_EQ(Room->GetAttrValue("LEPCSO_AKADALY"), std::to_string(Column->Id));
    EXPECT_EQ(Room->GetAttrValue("LEPCSO_SZEL"), "1");
    EXPECT_EQ(Room->GetAttrValue("LEPCSO_FOK"), "12");
    EXPECT_EQ(Map->UndoCaption(), "Lépcső");
    EXPECT_EQ(Status(), "Lépcső: 11 fokvonal. Újabb lépcső: kattintással jelölje ki a körvonalát.");
    EXPECT_EQ(Form->FTools->Tool, 55);
    // One undo step takes the whole stair back.
    Trigger("acUndo");
    EXPECT_TRUE(StairLines(40).empty());
    EXPECT_TRUE(StairLines(42).empty());
}

TEST_F(MainStairTest, PickingTheOutlineAgainReplacesItsStair) {
    AddRoom();
    AnswerWith<TStairForm>([](TStairForm& f) {
        f.chkAutoWidth->setChecked(false);
        f.edWidth->setText("1");
        return int(mrOK);
    });
    PickOutline({Room, Column});
    ClickAt({1.5, 0});
    ClickAt({1.5, 5});
    ASSERT_EQ(StairLines(40).size() + StairLines(41).size(), 11u);
    EXPECT_EQ(UnusedPoints(), 0u);
    // Again: the edges and settings come from the outline, no clicks on the edges.
    AnswerWith<TStairForm>([](TStairForm& f) {
        EXPECT_FALSE(f.chkAutoWidth->isChecked());
        EXPECT_EQ(f.edWidth->text().toStdString(), "1");
        f.edSteps->setText("8");
        f.chkCut->setChecked(false);
        f.chkWalk->setChecked(false);
        return int(mrOK);
    });
    PickOutline({Room, Column});
    EXPECT_EQ(PendingModalAnswers(), 0);
    EXPECT_EQ(StairLines(40).size(), 7u);
    EXPECT_TRUE(StairLines(41).empty());
    EXPECT_TRUE(StairLines(42).empty());
    // The old lines' vertex points went with them.
    EXPECT_EQ(UnusedPoints(), 0u);
    EXPECT_EQ(Room->GetAttrValue("LEPCSO_JARO"), "-");
    EXPECT_EQ(Room->GetAttrValue("LEPCSO_METSZES"), "-");
}

TEST_F(MainStairTest, ASpiralStairRoundItsNewel) {
    TArcEnt* outline = AddCircle({10, 10}, 2);
    TArcEnt* newel = AddCircle({10.03, 10}, 0.3);
    TArcEnt* beside = AddCircle({11, 10}, 0.2);
    View({10, 10}, 50);
    std::string head;
    AnswerWith<TStairForm>([&](TStairForm& f) {
        head = f.lblHead->text().toStdString();
        EXPECT_FALSE(f.edWidth->isEnabled());
        EXPECT_FALSE(f.rgTurn->isEnabled());
        EXPECT_TRUE(f.rgDir->isEnabled());
        EXPECT_NE(Info(f).find("karszélesség " + FormatDecimal(1.7) + " m."), std::string::npos) << Info(f);
        return int(mrOK);
    });
    PickOutline({newel, outline, beside});
    ASSERT_EQ(Form->FTools->StairPhase, 1);
    ClickAt({12, 10});
    ClickAt({12, 10}); // the same direction: a full turn
    EXPECT_EQ(head, "Csigalépcső: kör, sugara " + FormatDecimal(2) + " m");
    // 13 lines from the newel out; past half the walking line they go to the hidden layer, the one
    // exactly at half stays.
    const auto below = StairLines(40), above = StairLines(41);
    EXPECT_EQ(below.size(), 7u);
    EXPECT_EQ(above.size(), 6u);
    for (TPolyEnt* l : below) {
        const TPtArray p = Map->RingCoords(l, 0);
        EXPECT_NEAR(PtDist(p[0], {10, 10}), 0.3, 1e-4);
        EXPECT_NEAR(PtDist(p[1], {10, 10}), 2, 1e-4);
    }
}

TEST_F(MainStairTest, AnUnreadableStartSendsBackToTheEdges) {
    AddRoom();
    Room->SetAttrValue("LEPCSO_KEZDO", "1.5  0");
    Room->SetAttrValue("LEPCSO_VEG", "1.5 5");
    PickOutline({Room});
    EXPECT_EQ(Form->FTools->StairPhase, 1);
    // Back to the outline with Esc: the tool stays.
    Key(27);
    EXPECT_EQ(Form->FTools->StairPhase, 0);
    EXPECT_EQ(Form->FTools->Tool, 55);
}

TEST_F(MainStairTest, TheEdgesAgainAndAVanishedOutline) {
    AddRoom();
    AnswerWith<TStairForm>([](TStairForm& f) {
        f.btnEdges->click();
        return f.result();
    });
    PickOutline({Room});
    ClickAt({1.5, 0});
    ClickAt({1.5, 5});
    EXPECT_EQ(Form->FTools->StairPhase, 1);
    EXPECT_TRUE(StairLines(40).empty());
    // The outline goes while the dialog is open: its message, OK stays disabled, nothing is written.
    std::string info;
    AnswerWith<TStairForm>([&](TStairForm& f) {
        Map->RemoveObject(Room);
        f.edSteps->setText("10");
        info = Info(f);
        EXPECT_FALSE(f.btnOK->isEnabled());
        return int(mrOK);
    });
    ClickAt({0.5, 0});
    ClickAt({0.5, 5});
    EXPECT_EQ(info, "A körvonal már nincs meg.");
    EXPECT_TRUE(StairLines(40).empty());
    EXPECT_EQ(Status(), "Lépcső: mégse.");
    EXPECT_EQ(Form->FTools->Tool, 0);
}

} // namespace

// Under the self-test the dialog is not run: the hook's step count goes through the preview into
// the stair that the preset OK writes.
TEST_F(MainStairTest, TheSelfTestAnswersTheDialogThroughItsHook) {
    Room = AddPoly(okPolygon, {{0, 0}, {3, 0}, {3, 5}, {0, 5}}, 10);
    View({1.5, 2.5}, 50);
    Form->FSelfTest = true;
    int hooked = 0;
    SetStairSelfTestAnswer(
        *Form,
        [&hooked](TStairForm& f) {
            ++hooked;
            f.edSteps->setText("8");
        },
        mrOK);
    PickOutline({Room});
    ClickAt({1.5, 0});
    ClickAt({1.5, 5});
    SetStairSelfTestAnswer(*Form, nullptr, 0);
    Form->FSelfTest = false;
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(StairLines(40).size(), 4u);
    EXPECT_EQ(StairLines(41).size(), 3u);
    EXPECT_EQ(StairLines(42).size(), 1u);
    EXPECT_EQ(Room->GetAttrValue("LEPCSO_FOK"), "8");
    EXPECT_EQ(Map->UndoCaption(), "Lépcső");
}
