// The menus through which the edit tools let the user choose among objects, layers and coincident
// snap points, driven through the main window on the sample map with mouse events on the map control.
#include "app/SidePanelFixture.h"
#include "model/uMapDoc.h"
#include "platform/uAppSettings.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Opens the sample map, picks a usable line layer and moves the view to empty ground, so each test
// builds its own points and lines around Here and knows exactly what a click can hit.
class MainChoiceTest : public SidePanelTest {
protected:
    void SetUp() override {
        SidePanelTest::SetUp();
        Map = OpenSampleMapOnScreen();
        ASSERT_NE(Map, nullptr);
        // Snapping starts off; the point menu test turns it on itself, after it has selected its
        // tool.
        Form->FTools->SnapOn = false;
        // LineLayer doubles as the stop condition: once it is no longer negative, later line
        // layers are passed over, so the first visible, unlocked one wins.
        for (const auto& l : Map->Template->Layers)
            if (l->geometry == lgLine && !l->locked && l->visible && LineLayer < 0) LineLayer = l->no;
        ASSERT_GE(LineLayer, 0);
        // Far from the sample's own objects, so that only these lie under the clicks.
        const TBBox box = Map->DocumentBounds();
        Here = TPt{box.MaxX + 5000, box.MaxY + 5000};
        Form->FViewport->Center = Here;
        Form->FViewport->SetScale(500);
    }
    // The layer number comes from Map even when the point goes into another document. That fits
    // here because the second document is made from Map's template. The document takes ownership,
    // and the returned pointer is only borrowed.
    TMapPoint* AddPoint(TMapDoc& map, TPt at, const std::string& no) {
        auto p = std::make_unique<TMapPoint>();
        p->X = at.X;
        p->Y = at.Y;
        p->No = no;
        p->Layer = Map->DefaultVertexLayer();
        return static_cast<TMapPoint*>(map.AddObject(std::move(p)));
    }
    // The ids must belong to points already added to the same document; they become the single
    // ring of the polyline.
    TPolyEnt* AddLine(TMapDoc& map, const TIdArray& ids) {
        auto line = std::make_unique<TPolyEnt>(okPolyline);
        line->Layer = LineLayer;
        line->Rings.push_back(ids);
        return static_cast<TPolyEnt*>(map.AddObject(std::move(line)));
    }
    // The map position is turned into a pixel once, so the move, the press and the release all
    // land on the same spot.
    void Click(TPt p) {
        const QPoint at = Screen(p);
        Mouse(QEvent::MouseMove, at, Qt::NoButton);
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    QMenu* Menu(const char* name) const { return Form->findChild<QMenu*>(name); }
    // Separators become "-", so one comparison checks the texts, their order and the place of the
    // dividing line.
    static std::vector<std::string> Captions(QMenu* menu) {
        std::vector<std::string> r;
        for (QAction* a : menu->actions()) r.push_back(a->isSeparator() ? "-" : a->text().toStdString());
        return r;
    }
    // Finds an item by the number in its data. Disabled rows are skipped because a title without
    // data would read as 0 and be taken for the first choice.
    static QAction* Item(QMenu* menu, int tag) {
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && a->isEnabled() && a->data().toInt() == tag) return a;
        return nullptr;
    }
    // A click on an item as a real menu delivers it: the menu hides first, then the item fires.
    static void ClickItem(QMenu* menu, int tag) {
        QAction* item = Item(menu, tag);
        // A failed assertion leaves only this helper; the test that called it runs on.
        ASSERT_NE(item, nullptr) << tag;
        menu->hide();
        item->trigger();
    }
    static void RunQueued() {
        // One pass is not enough, as a queued call may post another one; a dismissed menu needs
        // two passes before its answer arrives.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

    TMapDoc* Map = nullptr;
    int32_t LineLayer = -1;
    TPt Here;
};

// Both lines start in the clicked point, so the position alone cannot tell which one is meant and
// the tool has to ask.
TEST_F(MainChoiceTest, ABaselineClickOnASharedPointOffersItsLines) {
    TMapPoint* shared = AddPoint(*Map, Here, "K1");
    TMapPoint* east = AddPoint(*Map, {Here.X + 20, Here.Y}, "K2");
    TMapPoint* north = AddPoint(*Map, {Here.X, Here.Y + 20}, "K3");
    TPolyEnt* first = AddLine(*Map, {shared->Id, east->Id});
    TPolyEnt* second = AddLine(*Map, {shared->Id, north->Id});
    struct TCase {
        const char* Name;
        // Tags from 0 up index the offered objects in menu order, so 1 is the second line; -1 goes
        // on without an object and -2 cancels.
        int Tag;
        int32_t Phase;
        TMapObject* Obj;
    };
    const TCase cases[] = {
        {"the second line", 1, 1, second},
        {"no object", -1, 1, nullptr},
        {"cancel", -2, 0, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The tool is selected anew in each round, since the previous answer may have left the
        // baseline with its first point already taken.
        Form->FTools->SetTool(13);
        Click(Here);
        QMenu* menu = Menu("ChoicePopup");
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isVisible());
        // The menu opens 4 pixels right of and below the click, in global coordinates because a
        // popup is a window of its own.
        EXPECT_EQ(menu->pos(), Form->FMapControl->mapToGlobal(Screen(Here) + QPoint(4, 4)));
        EXPECT_EQ(Captions(menu),
                  (std::vector<std::string>{"Melyik objektummal dolgozik?", ObjectSummaryLine(Map, first),
                                            ObjectSummaryLine(Map, second), "-",
                                            "Csak pontok között (objektum nélkül)", "Mégsem"}));
        EXPECT_FALSE(menu->actions().front()->isEnabled());
        ClickItem(menu, c.Tag);
        RunQueued();
        EXPECT_EQ(Form->FTools->BaselinePhase, c.Phase);
        // After a cancel there is no picked base whose object could be compared.
        if (c.Phase == 1) {
            EXPECT_EQ(Form->FTools->Baseline.Obj, c.Obj);
        }
    }
}

// The line lies in another open map and is taken into the active one, whose active layer holds
// points and so cannot receive a polyline.
TEST_F(MainChoiceTest, ATakeOverTheActiveLayerRefusesAsksForTheLayer) {
    auto other = std::make_unique<TMapDoc>();
    other->NewFromTemplate(Map->Template.get());
    other->Name = "masik";
    // A layer name the active map does not know: the line cannot follow its name.
    for (auto& l : other->Template->Layers)
        if (l->no == LineLayer) l->name = "idegen vonalak";
    TMapPoint* a = AddPoint(*other, Here, "");
    TMapPoint* b = AddPoint(*other, {Here.X + 30, Here.Y}, "");
    AddLine(*other, {a->Id, b->Id});
    // The plain pointer is kept before the move, which leaves the unique_ptr empty.
    TMapDoc* source = other.get();
    Form->RegisterOpenedMap(std::move(other));
    // The take goes into the active map, so Map is made active again after the other one was
    // registered.
    Form->SetActiveMap(Map);
    Form->FViewport->Center = Here;
    int32_t pointLayer = -1;
    for (const auto& l : Map->Template->Layers)
        if (l->geometry == lgPoint && !l->locked && pointLayer < 0) pointLayer = l->no;
    ASSERT_GE(pointLayer, 0);
    Map->ActiveLayer = pointLayer;
    EXPECT_EQ(Form->MapOfObject(a), source);

    // Cancel runs first and must leave the object count as it was; the round that adds an object
    // comes after it.
    for (const int tag : {-2, 1}) {
        SCOPED_TRACE(tag);
        const size_t count = Map->Objects.size();
        Form->FTools->SetTool(21);
        // The middle of the 30 unit line, 15 away from either end point, so the click meets the
        // line and not a point.
        Click({Here.X + 15, Here.Y});
        // Copied before the answer is given, because the tool may change its list afterwards while
        // the checks below still index it.
        const std::vector<int32_t> choices = Form->FTools->LayerChoices;
        ASSERT_GE(choices.size(), 2u);
        QMenu* menu = Menu("ChoicePopup");
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isVisible());
        std::vector<std::string> expected{"Az aktív réteg nem fogadja – melyik rétegre kerüljön?"};
        for (int32_t no : choices) expected.push_back(Map->Template->LayerByNo(no)->DisplayName());
        expected.insert(expected.end(), {"-", "Mégsem"});
        EXPECT_EQ(Captions(menu), expected);
        ClickItem(menu, tag);
        RunQueued();
        if (tag < 0) {
            EXPECT_EQ(Map->Objects.size(), count);
            continue;
        }
        // The taken object is the only one selected, which is how the test finds it without
        // knowing its id.
        ASSERT_EQ(Map->SelectedCount(), 1);
        TMapObject* taken = Map->SelectedObjects().front();
        EXPECT_EQ(taken->GetKind(), okPolyline);
        EXPECT_EQ(taken->Layer, choices[1]);
    }
}

TEST_F(MainChoiceTest, TwoPointsUnderAMoveClickAskWhichOneAndAnswerOnce) {
    TMapPoint* nearer = AddPoint(*Map, Here, "P1");
    TMapPoint* second = AddPoint(*Map, {Here.X + 0.3, Here.Y}, "");
    second->Code = "KK";
    TMapPoint* far = AddPoint(*Map, {Here.X, Here.Y + 40}, "P3");
    // Gives the move tool a selected object to work on, 40 units off so that its points do not
    // join the question.
    AddLine(*Map, {far->Id, AddPoint(*Map, {Here.X + 40, Here.Y + 40}, "P4")->Id})->SetSelected(true);
    const std::string layer = Map->LayerOf(nearer)->name;

    // Counts the answers the tool receives, whatever the menu does.
    int answers = 0;
    // No answer has the value 99, so a callback that never ran would show.
    int32_t last = 99;
    // Wraps the form's own menu: the inner callback counts, then hands the index on to the tool.
    // The tool's continuation k is captured by value because it runs after this function has
    // returned.
    Form->FTools->OnChoosePoint = [&](const TEditObjList& l, TPt at, int32_t x, int32_t y,
                                      std::function<void(int32_t)> k) {
        Form->ChooseSnapPoint(l, at, x, y, [&answers, &last, k](int32_t index) {
            ++answers;
            last = index;
            k(index);
        });
    };
    const auto start = [&] {
        answers = 0;
        // Going through tool 0 drops a move begun in the earlier round, so the click asks for the
        // base point again.
        Form->FTools->SetTool(0);
        Form->FTools->SetTool(8);
        Form->FTools->SnapOn = true;
        Form->FTools->SnapMask = 1;
        Click({Here.X + 0.1, Here.Y});
    };

    start();
    QMenu* menu = Menu("pmSnap");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible());
    // The click is rounded to a whole pixel, so the distances in the captions are measured from
    // that pixel turned back into map coordinates and not from the exact 0.1.
    const TPt cursor =
        Form->FViewport->ScreenToMap(Screen({Here.X + 0.1, Here.Y}).x(), Screen({Here.X + 0.1, Here.Y}).y());
    const auto dist = [&](const TMapPoint* p) {
        return FormatDecimal(std::hypot(p->X - cursor.X, p->Y - cursor.Y));
    };
    EXPECT_EQ(Captions(menu),
              (std::vector<std::string>{
                  "Melyik pontra illesszen?", "P1, " + layer + "  [" + dist(nearer) + " m]",
                  "(pontszám nélkül), " + layer + ", kód: KK  [" + dist(second) + " m]", "-", "Mégsem"}));
    EXPECT_EQ(menu->defaultAction(), Item(menu, 0));
    ClickItem(menu, 1);
    RunQueued();
    // The menu was hidden before the item fired, yet the hiding must not add a cancel to the real
    // answer.
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(last, 1);
    EXPECT_TRUE(Form->FTools->MoveActive);
    // The base is the chosen point at 0.3, neither the clicked 0.1 nor the nearer point.
    EXPECT_NEAR(Form->FTools->MoveBase.X, second->X, 1e-9);
    EXPECT_NEAR(Form->FTools->MoveBase.Y, second->Y, 1e-9);

    // Dismissed without a choice: one answer of -2, after the queue has run twice.
    start();
    ASSERT_TRUE(menu->isVisible());
    menu->hide();
    // Hiding alone must not answer yet, since at this moment a chosen item could still be about to
    // fire.
    EXPECT_EQ(answers, 0);
    RunQueued();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(last, -2);
    EXPECT_EQ(Form->StatusPanelText(3), "A kattintás elmaradt (nem választott pontot).");
}

// A merge asks for the layer and then, from inside that answer, for the polygon whose data stay:
// the second menu replaces the first one's items and answer while the first answer still runs.
TEST_F(MainChoiceTest, AnAnswerMayOpenTheNextMenu) {
    TMapPoint* p = AddPoint(*Map, Here, "N1");
    TEditObjList objects{p, AddPoint(*Map, {Here.X + 1, Here.Y}, "N2")};
    std::vector<int32_t> layers;
    for (const auto& l : Map->Template->Layers)
        if (layers.size() < 2) layers.push_back(l->no);
    std::vector<std::string> answers;
    // At 34 characters the text is too long for the small-string buffers of the common libraries,
    // so it lives on the heap and a read from a destroyed closure is more likely to show.
    const std::string keep = "a continuation that owns its state";
    Form->ChooseLayerMenu("Réteg?", layers, 10, 10, [&, keep](int32_t layer) {
        Form->ChooseObjectMenu("Objektum?", objects, false, 10, 10, [&, keep](int32_t obj) {
            answers.push_back(keep + " " + std::to_string(obj));
        });
        // Runs after the second menu has taken over, so the captured text must still be alive
        // although the stored answer was replaced.
        answers.push_back(keep + " " + std::to_string(layer));
    });
    QMenu* menu = Menu("ChoicePopup");
    ASSERT_NE(menu, nullptr);
    ClickItem(menu, 1);
    RunQueued();
    // The queued dismissal of the first menu must neither close the second one nor answer for it.
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(Captions(menu).front(), "Objektum?");
    ClickItem(menu, 0);
    RunQueued();
    // The layer's answer is noted first, as the outer callback finishes before the second menu is
    // clicked.
    EXPECT_EQ(answers, (std::vector<std::string>{keep + " 1", keep + " 0"}));
    // The answer is spent: a stray second click calls nothing.
    Form->ChoiceItemClick(0);
    EXPECT_EQ(answers.size(), 2u);
}

// During the self-test no menu opens: each writes its line and answers with the stored preset.
TEST_F(MainChoiceTest, TheSelfTestAnswersWithItsPresets) {
    TMapPoint* a = AddPoint(*Map, Here, "S1");
    TMapPoint* b = AddPoint(*Map, {Here.X + 0.2, Here.Y}, "S2");
    Form->FSelfTest = true;
    // Object and layer questions share this preset; the snap question has its own, set to 0 to
    // tell the two apart.
    Form->FSelfTestChoice = 1;
    Form->FSelfTestSnapChoice = 0;
    std::vector<int32_t> got;
    const auto keep = [&got](int32_t i) { got.push_back(i); };
    Form->ChooseMeasuredObject("Melyik?", {a, b}, true, 0, 0, keep);
    Form->ChooseToolLayer("Réteg?", {Map->ActiveLayer}, 0, 0, keep);
    Form->ChooseSnapPoint({a, b}, Here, 0, 0, keep);
    RunQueued();
    Form->FSelfTest = false;
    EXPECT_EQ(got, (std::vector<int32_t>{1, 1, 0}));
    // Only the last three lines are compared, so earlier log entries do not matter.
    const std::vector<std::string> tail(Form->FSelfTestLog.end() - 3, Form->FSelfTestLog.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"     Melyik? 2 elem, választás: 1",
                                              "     Réteg? 1 réteg, választás: 1",
                                              "     illesztés: 2 pont, választás: 0"}));
    // The choice menu does not exist until it is first needed, while the snap menu is already
    // there and merely stays hidden.
    EXPECT_EQ(Menu("ChoicePopup"), nullptr);
    EXPECT_FALSE(Menu("pmSnap")->isVisible());
}

} // namespace
