// Point labelling (tool 39), symbolisation (tool 40) and the symbol dialog through the main window:
// the picked objects, the dialogs answered with their own buttons, the labels and symbols written
// in one undo step, the "Lemér" loops on the map and the messages.
#include "app/MainMapPickFixture.h"

#include "annotate/fPointLabel.h"
#include "app/fSymbolize.h"
#include "construct/fSymbol.h"
#include "platform/uDialogChoices.h"
#include "support/LeadingNumber.h"
#include "ui/uRadioGroup.h"
#include "ui/uSymbolField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Runs the labelling and symbol commands as a user would: objects are picked by selection or by
// clicks closed with Enter, the dialog is answered, and the texts or symbols on the map are
// checked along with the status line and the undo stack. Dialog answers are queued before the step
// that opens the dialog. The dialogs remember choices between uses, so the fixture resets them for
// each test. These two strings end the status message after a successful run, while the tool waits
// for the next pick.
const std::string NextPoints = ". Újabb pontok: kattintással, ablak: Enter / jobb gomb.";
const std::string NextObjects = ". Újabb objektumok: kattintással, ablak: Enter / jobb gomb.";

// Adds two symbols and helpers for points, texts and selection to the map-picking fixture. Labels
// are expected on layer 7 and points go on layer 8 unless told otherwise, so the two do not mix.
class MainLabelsTest : public MainMapPickTest {
protected:
    void SetUp() override {
        MainMapPickTest::SetUp();
        // The remembered settings outlive a window, so without this reset a test would start with
        // the choices of the one before it.
        DialogChoices().PointLabel = TPointLabelSettings();
        ForgetSymbolizeInputs();
        ForgetSymbolFormChoices();
        Map->Template->mapScale = 1000; // a drawing millimetre is a metre
        // The digit in the id decides the rest: "s1" becomes code 12, Fa, and "s2" becomes code
        // 13, Bokor. The messages checked below show these as "12 Fa" and "13 Bokor".
        for (const char* id : {"s1", "s2"}) {
            auto s = std::make_unique<TSymbol>();
            s->id = id;
            s->code = id[1] == '1' ? "12" : "13";
            s->name = id[1] == '1' ? "Fa" : "Bokor";
            Map->Template->Symbols.push_back(std::move(s));
        }
    }
    void TearDown() override {
        ForgetSymbolizeInputs();
        ForgetSymbolFormChoices();
        MainMapPickTest::TearDown();
    }
    TMapPoint* Numbered(const std::string& no, double x, double y, int32_t layer = 8) {
        TMapPoint* p = AddPoint(x, y, layer);
        p->No = no;
        return p;
    }
    TTextEnt* Text(const std::string& text, TPt at, int32_t layer = 7) {
        auto t = std::make_unique<TTextEnt>();
        t->Text = text;
        t->X = at.X;
        t->Y = at.Y;
        t->Layer = layer;
        return static_cast<TTextEnt*>(Map->AddObject(std::move(t)));
    }
    // Setting the flags on the objects does not go through the form, so SelectionChanged is called
    // by hand to tell it.
    void Select(std::initializer_list<TMapObject*> objects) {
        Map->ClearSelection();
        for (TMapObject* o : objects) o->SetSelected(true);
        Form->SelectionChanged(nullptr);
    }
    // Keeps the order in which All gives the texts; tests that read texts[0] or texts.back() rely
    // on new labels coming last.
    std::vector<TTextEnt*> TextsOn(int32_t layer) const {
        std::vector<TTextEnt*> r;
        for (TTextEnt* t : All<TTextEnt>())
            if (t->Layer == layer) r.push_back(t);
        return r;
    }
    static std::string Info(const QLabel* l) { return l->text().toStdString(); }
    // Clicks the two points once the pick on the map waits for them.
    void ClickLater(TPt a, TPt b) {
        // A zero timer fires once control is back in an event loop. Callers therefore set it
        // before pressing the measure button, and the clicks arrive when the pick is waiting
        // instead of before it.
        QTimer::singleShot(0, Form.get(), [this, a, b] {
            ClickAt(a);
            ClickAt(b);
        });
    }
    // Answers the next point-label dialog: only the point number, then check, then OK.
    void LabelNumbers(std::function<void(TPointLabelForm&)> check = nullptr) {
        // The check is captured by value because it runs after LabelNumbers has returned, when the
        // dialog opens.
        AnswerWith<TPointLabelForm>([check](TPointLabelForm& f) {
            f.cbLayer->setCurrentIndex(f.cbLayer->findData(7));
            if (check) check(f);
            f.btnOK->click();
            // The click on OK sets the result, and handing it back lets the dialog end as the
            // button decided.
            return f.result();
        });
    }
};

// ---- point labels

TEST_F(MainLabelsTest, APointPickedAndAsAVertexIsLabelledOnceInOneUndoStep) {
    TMapPoint* a = Numbered("1", 0, 0);
    TMapPoint* b = Numbered("2", 10, 0);
    auto line = std::make_unique<TPolyEnt>(okPolyline);
    line->Layer = 9;
    // The line uses both points as its vertices, so point "1" is picked twice: by the click on it
    // and through the line clicked at (5, 0).
    line->Rings.push_back({a->Id, b->Id});
    Map->AddObject(std::move(line));
    View({5, 0});
    LabelNumbers([](TPointLabelForm& f) {
        // Two objects give three mentions of a point but two different points, and the heading
        // counts the latter.
        EXPECT_EQ(Info(f.lblHead), "2 pont (2 kijelölt objektumból)");
        EXPECT_EQ(Info(f.lblInfo), "2 felirat: 1, 2");
        EXPECT_TRUE(f.btnOK->isEnabled());
    });
    Trigger("acPointLabel");
    ASSERT_EQ(Form->FTools->Tool, 39);
    ClickAt({0, 0});
    ClickAt({5, 0});
    Key(13);
    EXPECT_EQ(PendingModalAnswers(), 0);
    const auto texts = TextsOn(7);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->Text, "1");
    EXPECT_EQ(texts[1]->Text, "2");
    EXPECT_EQ(Map->UndoCaption(), "Pontmegírás");
    EXPECT_EQ(Map->UndoStack.size(), 1u);
    EXPECT_EQ(Status(), "Pontmegírás: 2 felirat" + NextPoints);
    EXPECT_EQ(Form->FTools->Tool, 39);
    // A finished run lets go of the pick although the tool stays on, so the next clicks start a
    // new set.
    EXPECT_EQ(Map->SelectedCount(), 0);
    EXPECT_TRUE(Form->PreviewTexts.empty());
    EXPECT_TRUE(Form->LabelBoxes.empty());
}

// Sixteen points are picked. Four are left out: the two extra points on "3", and "11" and "13",
// which have their labels on the target layer. That leaves 1 to 10, "12" and "14", twelve labels.
TEST_F(MainLabelsTest, CoincidingAndAlreadyLabelledPointsAreSkippedAndCounted) {
    std::vector<TMapObject*> picked;
    for (int i = 1; i <= 10; ++i) picked.push_back(Numbered(std::to_string(i), 50.0 * i, 0));
    picked.push_back(Numbered("3", 150, 0)); // on point 3 with its number
    picked.push_back(Numbered("3", 150, 0));
    // Already on the map: "11" beside its point, "12" flagged elsewhere, "13" flagged from its point,
    // "14" on another layer.
    const TPt at[] = {{600, 0}, {650, 0}, {700, 0}, {750, 0}};
    for (int i = 0; i < 4; ++i) picked.push_back(Numbered(std::to_string(11 + i), at[i].X, at[i].Y));
    Text("11", {602, 1});
    TTextEnt* elsewhere = Text("12", {651, 30});
    elsewhere->Flagged = true;
    // The flag's foot at x = 660 is 10 units from point "12" at 650, so this text counts as the
    // label of something else.
    elsewhere->FlagX = 660;
    TTextEnt* fromPoint = Text("13", {730, 20});
    fromPoint->Flagged = true;
    // The text stands 30 units away in x, but its flag starts at x = 700, where point "13" is, and
    // that ties the two together.
    fromPoint->FlagX = 700;
    Text("14", {751, 30}, 9);
    // Done by hand because Select takes a braced list and the picked objects are in a vector.
    Map->ClearSelection();
    for (TMapObject* o : picked) o->SetSelected(true);
    Form->SelectionChanged(nullptr);
    const size_t before = All<TTextEnt>().size();
    LabelNumbers([](TPointLabelForm& f) {
        EXPECT_TRUE(f.chkSkipDup->isChecked());
        EXPECT_EQ(Info(f.lblInfo), "12 felirat: 1, 2, 3, 4, 5, 6, 7, 8, ...\r\n"
                                   "4 pont már meg van írva (vagy egybeesik egy másikkal): kimarad.");
        // Without the skipping only the coinciding twins are left out.
        f.chkSkipDup->setChecked(false);
        // Switching the skipping off brings back "11" and "13", giving 14 labels. The two twins
        // stay out either way, since they would write the same number on the same spot.
        EXPECT_NE(Info(f.lblInfo).find("\r\n2 pont már meg van írva"), std::string::npos) << Info(f.lblInfo);
        EXPECT_EQ(Info(f.lblInfo).rfind("14 felirat: ", 0), 0u);
        // Must be ticked again, because LabelNumbers presses OK after this check and the counts
        // below expect the skipping.
        f.chkSkipDup->setChecked(true);
    });
    Trigger("acPointLabel");
    EXPECT_EQ(All<TTextEnt>().size(), before + 12);
    EXPECT_EQ(Status(), "Pontmegírás: 12 felirat, 4 már megírt pont kimaradt" + NextPoints);
}

TEST_F(MainLabelsTest, TenLabelsWithTwoSkippedLeaveTheUnfitPieceOut) {
    for (int i = 1; i <= 10; ++i) Numbered(std::to_string(i), 50.0 * i, 0)->SetSelected(true);
    // Puts a second "1" and a second "2" exactly on the first ones: twelve points, ten labels, two
    // skipped.
    for (int i = 1; i <= 2; ++i) Numbered(std::to_string(i), 50.0 * i, 0)->SetSelected(true);
    LabelNumbers();
    Trigger("acPointLabel");
    EXPECT_EQ(Status(), "Pontmegírás: 10 felirat, 2 már megírt pont kimaradt" + NextPoints);
}

TEST_F(MainLabelsTest, ASmartLabelWithoutAFlagIsBoundToItsPointByAHiddenFlag) {
    TMapPoint* p = Numbered("7", 3, 4);
    Select({p});
    LabelNumbers([](TPointLabelForm& f) {
        f.chkSmart->setChecked(true);
        f.chkAutoFlag->setChecked(false);
    });
    Trigger("acPointLabel");
    const auto texts = TextsOn(7);
    ASSERT_EQ(texts.size(), 1u);
    const TTextEnt& t = *texts[0];
    EXPECT_EQ(t.Text, "7");
    // Text holds the number as written now, while Tmpl keeps the pattern it came from. The hidden
    // flag's foot, at the point's own coordinates, is what binds the label to the point.
    EXPECT_EQ(t.Tmpl, "{$name}");
    EXPECT_FALSE(t.Flagged);
    EXPECT_TRUE(t.FlagHidden);
    EXPECT_EQ(t.FlagX, 3);
    EXPECT_EQ(t.FlagY, 4);
}

// The label's offsets are paper millimetres: at 1:250 one of them is a quarter metre of the map.
TEST_F(MainLabelsTest, OffsetsAreMapUnitsPerMmAtTheMapsScale) {
    struct Case {
        double mapScale, viewScale, unitsPerMm;
    };
    // A unit per millimetre is the scale divided by 1000: 250 gives 0.25. With a map scale of 0
    // the view's 500 is used instead, giving 0.5.
    for (const Case c : {Case{1000, 500, 1.0}, Case{250, 500, 0.25}, Case{0, 500, 0.5}}) {
        SCOPED_TRACE(c.mapScale);
        Map->Template->mapScale = c.mapScale;
        Form->FViewport->Scale = c.viewScale; // the drawing scale without a map scale
        EXPECT_DOUBLE_EQ(Form->MapUnitsPerMm(), c.unitsPerMm);
        // The scale goes into both the name and the place: P1000 at x = 100000, P250 at 25000 and
        // P0 at 0. The labels of earlier turns are thus far from the next point.
        TMapPoint* p = Numbered("P" + std::to_string(static_cast<int>(c.mapScale)), 100 * c.mapScale, 40);
        Select({p});
        LabelNumbers([](TPointLabelForm& f) {
            f.edDX->setText("1");
            f.edDY->setText("0.5");
            f.edAngle->setText("0");
            f.chkAutoFlag->setChecked(false);
        });
        Trigger("acPointLabel");
        const auto texts = TextsOn(7);
        ASSERT_FALSE(texts.empty());
        const TTextEnt& t = *texts.back();
        EXPECT_EQ(t.Text, p->No);
        // With offsets of 1 and 0.5, the label at 1:250 stands 0.25 to the right of its point and
        // 0.125 above it.
        EXPECT_NEAR(t.X, p->X + c.unitsPerMm, 1e-9);
        EXPECT_NEAR(t.Y, p->Y + 0.5 * c.unitsPerMm, 1e-9);
        // The labelling tool stays on after writing, so it is put away for the next turn to start
        // the command afresh.
        Form->SelectTool(0);
    }
}

TEST_F(MainLabelsTest, HiddenLayersAreNoObstaclesButTheirPickedPointsAreLabelled) {
    auto hidden = std::make_unique<TLayerDef>();
    hidden->no = 11;
    hidden->name = "Rejtett";
    hidden->visible = false;
    Map->Template->Layers.push_back(std::move(hidden));
    TMapPoint* shown = Numbered("1", 0, 0);
    TMapPoint* unseen = Numbered("2", 10, 0, 11);
    Text("x", {0, 1});
    Text("y", {10, 1}, 11);
    Select({shown, unseen});
    // Of the two texts and two points, "x" and point "1" are on visible layers, so one box and one
    // point remain as obstacles. The ASSERT leaves just this check; the dialog is still answered
    // with OK.
    LabelNumbers([this, shown](TPointLabelForm&) {
        EXPECT_EQ(Form->LabelBoxes.size(), 1u);
        ASSERT_EQ(Form->ObstaclePoints.size(), 1u);
        EXPECT_EQ(Form->ObstaclePoints[0], shown);
    });
    Trigger("acPointLabel");
    const auto texts = TextsOn(7); // "x", then the two labels
    ASSERT_EQ(texts.size(), 3u);
    // Hiding the layer takes the point out of the obstacles but not out of the pick, so its label
    // is written all the same.
    EXPECT_EQ(texts[2]->Text, "2");
}

TEST_F(MainLabelsTest, NothingToWriteKeepsOkDisabledAndCancels) {
    TMapPoint* p = AddPoint(0, 0); // no number
    Select({p});
    AnswerWith<TPointLabelForm>([](TPointLabelForm& f) {
        EXPECT_EQ(Info(f.lblInfo),
                  "Nincs megírandó felirat (a választott adatok üresek, vagy a pontok már meg vannak írva).");
        EXPECT_FALSE(f.btnOK->isEnabled());
        return int(mrOK); // pressing the disabled button does nothing
    });
    Trigger("acPointLabel");
    EXPECT_EQ(Status(), "Pontmegírás: mégse.");
    EXPECT_EQ(Form->FTools->Tool, 0);
    EXPECT_FALSE(Map->CanUndo());
    EXPECT_EQ(Form->LabelIds.size(), 1u); // a cancel keeps the pick
}

TEST_F(MainLabelsTest, MeasuringReopensTheDialogWithTheAngleTurnedUpright) {
    TMapPoint* p = Numbered("1", 0, 0);
    Numbered("2", 0, 10);
    Numbered("3", 10, 10);
    Select({p});
    View({5, 5});
    // Two answers are needed because measuring closes the dialog for the pick and opens it again
    // afterwards. This one presses the measure button, and the next reads the angle that came
    // back.
    AnswerWith<TPointLabelForm>([this](TPointLabelForm& f) {
        ClickLater({0, 10}, {0, 0}); // due south: read upright it points north
        f.btnMeasure->click();
        return f.result();
    });
    AnswerWith<TPointLabelForm>([](TPointLabelForm& f) {
        EXPECT_NEAR(LeadingNumber(f.edAngle->text().toStdString()), 90, 1e-9);
        f.btnCancel->click();
        return f.result();
    });
    Trigger("acPointLabel");
    EXPECT_EQ(PendingModalAnswers(), 0);
    EXPECT_EQ(Status(), "Pontmegírás: mégse.");
}

// ---- symbolisation

class MainSymbolizeTest : public MainLabelsTest {
protected:
    // Answers the next symbolisation dialog: symbol, place mode, kind and layer 7, then check, then OK.
    void Symbolize(const char* id, int place, int kind, std::function<void(TSymbolizeForm&)> check = nullptr,
                   bool ok = true) {
        // All arguments are copied into the answer, since it runs when the dialog opens and this
        // helper has long returned by then.
        AnswerWith<TSymbolizeForm>([=](TSymbolizeForm& f) {
            SetSymbolFieldById(f.edSymbol, id);
            f.rgPlace->SetItemIndex(place);
            f.rgKind->SetItemIndex(kind);
            f.cbLayer->setCurrentIndex(f.cbLayer->findData(7));
            // Called after the fields are set from code, so that the check reads the message and
            // the OK button for these values.
            f.Validate();
            if (check) check(f);
            (ok ? f.btnOK : f.btnCancel)->click();
            // A click on a disabled OK leaves the result at 0, which is turned into a cancel so
            // that the dialog is sure to close.
            return f.result() != 0 ? f.result() : int(mrCancel);
        });
    }
    std::vector<TSymbolEnt*> SymbolsAt(TPt p) const {
        std::vector<TSymbolEnt*> r;
        for (TSymbolEnt* s : All<TSymbolEnt>())
            if (std::hypot(s->X - p.X, s->Y - p.Y) < 1e-9) r.push_back(s);
        return r;
    }
};

TEST_F(MainSymbolizeTest, APointAndAPolygonThroughItGetOneSymbolThere) {
    TPolyEnt* square = AddPoly(okPolygon, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 10);
    // The first id of the ring belongs to the corner at (0, 0), which the first click below picks
    // as an object of its own.
    TMapPoint* corner = Map->FindPointById(square->Rings[0][0]);
    View({5, 5});
    Symbolize("s1", 0, 0, [](TSymbolizeForm& f) {
        // The picked corner is also a vertex of the square, so it adds an object to the count but
        // no fifth point.
        EXPECT_EQ(Info(f.lblHead), "2 kijelölt objektum: 4 pont / töréspont, 4 szakasz");
        EXPECT_EQ(Info(f.lblInfo), "4 jelkulcs: 12 Fa.");
    });
    Trigger("acSymbolize");
    ClickAt({0, 0});
    ClickAt({5, 5});
    EXPECT_TRUE(corner->Selected && square->Selected);
    Key(13);
    EXPECT_EQ(All<TSymbolEnt>().size(), 4u);
    // The corner was reached both as a point and as a vertex; two symbols on top of each other
    // would look like one, so they are counted.
    EXPECT_EQ(SymbolsAt({0, 0}).size(), 1u);
    EXPECT_EQ(Map->UndoCaption(), "Jelkulcsozás");
    EXPECT_EQ(Status(), "Jelkulcsozás: 4 jelkulcs" + NextObjects);
    EXPECT_EQ(Form->FTools->Tool, 40);
    EXPECT_TRUE(Form->SymbolizePlaces.empty());
}

TEST_F(MainSymbolizeTest, ASharedSideGetsOneSymbolAndASecondRunFindsNoNewPlace) {
    TPolyEnt* left = AddPoly(okPolygon, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 10);
    auto right = std::make_unique<TPolyEnt>(okPolygon);
    right->Layer = 10;
    // Takes over the left square's vertices (10, 0) and (10, 10), so the side between them is the
    // same two points in both polygons.
    right->Rings.push_back({left->Rings[0][1], AddPoint(20, 0)->Id, AddPoint(20, 10)->Id, left->Rings[0][2]});
    TMapObject* second = Map->AddObject(std::move(right));
    Select({left, second});
    // Place mode 1 puts a symbol at the middle of each side. Two squares have eight sides, and the
    // shared one counts once, which makes seven.
    Symbolize("s1", 1, 0);
    Trigger("acSymbolize");
    EXPECT_EQ(All<TSymbolEnt>().size(), 7u);
    EXPECT_EQ(SymbolsAt({10, 5}).size(), 1u);
    EXPECT_EQ(SymbolsAt({10, 5})[0]->Angle, 90); // turned to the side

    Select({left, second});
    // The same choice again finds all seven places taken, so OK is disabled and the answer ends
    // with the cancel button.
    Symbolize(
        "s1", 1, 0,
        [](TSymbolizeForm& f) {
            EXPECT_EQ(Info(f.lblInfo), "Nincs új hely: mind a(z) 7 helyen már van ilyen jelkulcs.");
            EXPECT_FALSE(f.btnOK->isEnabled());
        },
        false);
    Trigger("acSymbolize");
    EXPECT_EQ(All<TSymbolEnt>().size(), 7u);
    EXPECT_EQ(Status(), "Jelkulcsozás: mégse.");
    EXPECT_EQ(Form->FTools->Tool, 0);
}

// With kind 1 the symbol is written into the point itself instead of a new object. Of the three
// points, "1" gets it, "2" has it already and is reported as skipped, and "3" is on a locked layer
// and is left untouched without being counted.
TEST_F(MainSymbolizeTest, OwnSymbolsIgnoreAngleAndLayerAndSkipWhatAlreadyHasIt) {
    auto locked = std::make_unique<TLayerDef>();
    locked->no = 12;
    locked->name = "Zárt";
    locked->locked = true;
    Map->Template->Layers.push_back(std::move(locked));
    TMapPoint* plain = Numbered("1", 0, 0);
    TMapPoint* has = Numbered("2", 10, 0);
    has->Sym = "s2";
    TMapPoint* closed = Numbered("3", 20, 0, 12);
    Select({plain, has, closed});
    Symbolize("s2", 0, 1, [](TSymbolizeForm& f) {
        // An angle is typed although this kind has no use for it: the message stays the same and
        // the run succeeds.
        f.edAngle->setText("30");
        EXPECT_FALSE(f.cbLayer->isEnabled());
        EXPECT_EQ(Info(f.lblInfo), "1 pont saját jelkulcsa lesz: 13 Bokor.\r\n"
                                   "1 helyen már van ilyen jelkulcs: kimarad.");
    });
    Trigger("acSymbolize");
    EXPECT_EQ(plain->Sym, "s2");
    EXPECT_TRUE(closed->Sym.empty());
    EXPECT_TRUE(All<TSymbolEnt>().empty());
    EXPECT_EQ(Map->UndoCaption(), "Jelkulcsozás");
    EXPECT_EQ(Status(), "Jelkulcsozás: 1 pont saját jelkulcsa, 1 meglévő kimaradt" + NextObjects);
}

TEST_F(MainSymbolizeTest, ALockedTargetLayerIsRefused) {
    // Layer 7 is the one Symbolize chooses as the target, so locking it makes the dialog refuse
    // although the picked point's own layer is open.
    Map->Template->LayerByNo(7)->locked = true;
    Select({Numbered("1", 0, 0)});
    Symbolize(
        "s1", 0, 0,
        [](TSymbolizeForm& f) {
            EXPECT_EQ(Info(f.lblInfo), "A választott réteg („Réteg 7”) zárolt.");
            EXPECT_FALSE(f.btnOK->isEnabled());
        },
        false);
    Trigger("acSymbolize");
    EXPECT_TRUE(All<TSymbolEnt>().empty());
    EXPECT_FALSE(Map->CanUndo());
}

TEST_F(MainSymbolizeTest, MeasuringTakesTheRawDirection) {
    TMapPoint* p = Numbered("1", 0, 0);
    Numbered("2", 0, 10);
    Select({p});
    View({0, 5});
    // Answers the first showing with the measure button; the Symbolize call after it answers the
    // reopened dialog. The queue keeps this order, so the two must not be swapped.
    AnswerWith<TSymbolizeForm>([this](TSymbolizeForm& f) {
        ClickLater({0, 10}, {0, 0});
        f.btnMeasure->click();
        return f.result();
    });
    Symbolize("s1", 0, 0, [](TSymbolizeForm& f) {
        // The same southward pick gives 90 for a label, which must stay readable, but -90 here,
        // because a symbol keeps the direction as measured.
        EXPECT_NEAR(LeadingNumber(f.edAngle->text().toStdString()), -90, 1e-9);
    });
    Trigger("acSymbolize");
    ASSERT_EQ(SymbolsAt({0, 0}).size(), 1u);
    EXPECT_NEAR(SymbolsAt({0, 0})[0]->Angle, -90, 1e-9);
}

// ---- the symbol tool and editing a symbol

TEST_F(MainSymbolizeTest, TheSymbolToolPlacesTheLastSymbolAndADoubleClickEditsIt) {
    Select({Numbered("1", 0, 0)});
    Symbolize("s2", 0, 0);
    Trigger("acSymbolize");
    // The symbol used in the symbolisation dialog is the one the symbol tool offers next, which is
    // why the run above uses "s2" and not the first in the list.
    ASSERT_EQ(Form->FTools->LastSymbolId, "s2");
    // The symbol dialog takes its layer from the active one, as the LayerNo check below shows.
    Map->ActiveLayer = 7;
    View({0, 0});
    AnswerWith<TSymbolForm>([](TSymbolForm& f) {
        EXPECT_EQ(f.SymbolId(), "s2");
        EXPECT_EQ(f.PositionMode(), 0);
        EXPECT_EQ(f.LayerNo(), 7);
        // One press of the button turns the symbol to 45 degrees, the angle expected on the placed
        // object.
        f.btnAnglePlus->click();
        f.btnOK->click();
        return f.result();
    });
    Trigger("acToolSymbol");
    ClickAt({10, 5});
    ASSERT_EQ(SymbolsAt({10, 5}).size(), 1u);
    TSymbolEnt* placed = SymbolsAt({10, 5})[0];
    EXPECT_EQ(placed->Sym, "s2");
    EXPECT_EQ(placed->Angle, 45);
    EXPECT_EQ(Map->UndoCaption(), "Jelkulcs");
    EXPECT_FALSE(Form->FSymbolPreview);

    AnswerWith<TSymbolForm>([](TSymbolForm& f) {
        // An existing symbol keeps its place, so the choice of position is hidden when the dialog
        // opens for editing.
        EXPECT_TRUE(f.rgMode->isHidden());
        SetSymbolFieldById(f.edSymbol, "s1");
        f.EdAngle->setText("-30");
        f.btnOK->click();
        return f.result();
    });
    Trigger("acToolSelect");
    const TScreenPt s = Form->FViewport->MapToScreen({10, 5});
    // The double-click handler is given no position, so the mouse is first moved over the symbol,
    // with its map point turned into whole screen pixels.
    Form->MapMouseMove(nullptr, 0, int(std::lround(s.X)), int(std::lround(s.Y)));
    Form->MapDblClick(nullptr);
    EXPECT_EQ(PendingModalAnswers(), 0);
    // The pointer from the placing still serves, since the edit changes the same object and does
    // not replace it.
    EXPECT_EQ(placed->Sym, "s1");
    EXPECT_EQ(placed->Angle, -30);
    EXPECT_EQ(placed->X, 10);
    EXPECT_EQ(Map->UndoCaption(), "Jelkulcs módosítás");
}

} // namespace
