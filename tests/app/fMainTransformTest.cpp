/*
 * Tests the transformation window as part of the main window: entering, pairing and picking point
 * pairs, fitting a method to them, and running the result on the active map. Pairs live in the
 * window and are mirrored to the map tools, which draw them as an overlay, so many tests check
 * both sides. Any change to the pairs or the method leads to a new fit, and the summary, the state
 * line and the execute button follow from it. The fixture keeps a test map active, adds background
 * maps as targets and gives each test an empty program folder. The last test covers the symbol
 * editor and shares just the fixture.
 */
#include "app/fTransform.h"

#include "app/MainEditFixture.h"
#include "app/fSymbolEditor.h"
#include "construct/fPairEdit.h"
#include "model/uAppPaths.h"
#include "model/uTemplate.h"
#include "support/TestTempDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include <cmath>

namespace {

class MainTransformTest : public MainEditTest {
protected:
    void SetUp() override {
        // No official sets beside the test program unless a test writes some.
        SetProgramFolder(Programs.Path.string());
        // The base runs after the program folder is set, so whatever it creates already sees the
        // scratch folder.
        MainEditTest::SetUp();
        // With snapping off, a click stays where the test puts it and is not drawn to something
        // nearby.
        Form->FTools->SnapOn = false;
    }
    // Undoes SetUp in reverse order. The program folder is set outside the fixture's own objects,
    // so a value left behind would reach the tests that run later.
    void TearDown() override {
        MainEditTest::TearDown();
        SetProgramFolder("");
    }
    // The arguments come in surveying order, Y before X, while the point stores them the other
    // way: y goes to X and x to Y. Numbered(map, 1250, 1200, \"9\") makes a point with X = 1250
    // and Y = 1200. The map owns the point.
    TMapPoint* Numbered(TMapDoc* map, double y, double x, const std::string& no) {
        auto p = std::make_unique<TMapPoint>();
        p->X = y;
        p->Y = x;
        p->No = no;
        p->Layer = 8;
        return static_cast<TMapPoint*>(map->AddObject(std::move(p)));
    }
    // A visible background map; the test map stays active.
    TMapDoc* Background(const std::string& name) {
        auto m = std::make_unique<TMapDoc>();
        m->NewFromTemplate(nullptr);
        m->Name = name;
        TMapDoc* d = m.get();
        Form->RegisterOpenedMap(std::move(m));
        // Registering a map makes it the active one, so the test map has to be activated again;
        // otherwise the background would be the map that gets transformed.
        Form->SetActiveMap(Map);
        return d;
    }
    TTransformForm* Open() {
        Trigger("acToolTransform");
        TTransformForm* f = Form->TransformWindow();
        EXPECT_NE(f, nullptr);
        return f;
    }
    std::string Summary(TTransformForm* f) const { return f->lblSummary->text().toStdString(); }
    std::string State(TTransformForm* f) const { return f->lblState->text().toStdString(); }
    // Presses "Párosítás pontszám szerint" and returns the information box's text.
    std::string PairByNumber(TTransformForm* f) {
        std::string text;
        // Queued before the click, because the box opens and closes inside it.
        AnswerBox(text);
        f->btnPairByNumber->click();
        return text;
    }
    // Sends the move, press and release that a mouse would. The map position is rounded to whole
    // pixels, so a click lands near the point and not exactly on it; a test that expects exact
    // coordinates relies on the tool picking the point itself.
    void Click(TPt p) {
        const auto s = Form->FViewport->MapToScreen(p);
        const auto x = static_cast<int32_t>(std::lround(s.X)), y = static_cast<int32_t>(std::lround(s.Y));
        Form->MapMouseMove(nullptr, 0, x, y);
        Form->MapMouseDown(nullptr, 0, 0, x, y);
        Form->MapMouseUp(nullptr, 0, 0, x, y);
    }
    // Three numbered points here and the same numbers shifted by (dy, dx) in a background map.
    TMapDoc* ShiftedTwin(double dy, double dx) {
        // The three points form a right angle with sides of 100, so they do not lie on one line.
        // With (50, 0), point 1 at (1000, 1000) gets its twin at (1050, 1000).
        TMapDoc* bg = Background("cél");
        const TPt pts[] = {{1000, 1000}, {1100, 1000}, {1000, 1100}};
        for (int i = 0; i < 3; ++i) {
            Numbered(Map, pts[i].X, pts[i].Y, std::to_string(i + 1));
            Numbered(bg, pts[i].X + dy, pts[i].Y + dx, std::to_string(i + 1));
        }
        return bg;
    }

    TempDir Programs;
};

TEST_F(MainTransformTest, TheWindowIsMadeOnceAndKeepsItsPairs) {
    TTransformForm* f = Open();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    // 64 is the index of acToolTransform: opening the window also switches the map to picking.
    EXPECT_EQ(Form->FTools->Tool, 64);
    EXPECT_EQ(Summary(f), "Adjon meg pontpárokat: a(z) Helmert módszerhez legalább 2 pár kell.");

    // A pair typed in: a bad coordinate keeps the editor open with its warning.
    std::string warning;
    // The first answer plays the user typing letters and pressing OK; the second, queued below,
    // takes the warning that follows. No pair may be added on the way.
    QueueModalAnswer([](QDialog& d) {
        auto& e = dynamic_cast<TPairEditForm&>(d);
        e.edSrcY->setText("abc");
        return int(mrOK);
    });
    AnswerBox(warning);
    f->btnNew->click();
    EXPECT_EQ(warning, "Forrás Y: a koordináta szám legyen.");
    EXPECT_TRUE(f->CurrentPairs().empty());
    QueueModalAnswer([](QDialog& d) {
        auto& e = dynamic_cast<TPairEditForm&>(d);
        // Blanks around a point number are cut off, so \" 7 \" is stored as \"7\". A decimal comma
        // is read like a point.
        e.edSrcNo->setText(" 7 ");
        e.edSrcY->setText("10,5");
        e.edTgtY->setText("650 000,25"); // grouped as surveyors write coordinates
        return int(mrOK);
    });
    f->btnNew->click();
    ASSERT_EQ(f->CurrentPairs().size(), 1u);
    EXPECT_EQ(f->CurrentPairs()[0].SrcNo, "7");
    // Exact comparison is fine here: 10.5 and 650000.25 both have exact binary forms.
    EXPECT_EQ(f->CurrentPairs()[0].SrcY, 10.5);
    EXPECT_EQ(f->CurrentPairs()[0].TgtY, 650000.25);
    EXPECT_TRUE(f->CurrentPairs()[0].On);

    // A second "Transzformáció..." finds the same window with the same pair.
    Trigger("acToolTransform");
    EXPECT_EQ(Form->TransformWindow(), f);
    EXPECT_EQ(f->CurrentPairs().size(), 1u);
    // Closed and opened again: still the same state.
    f->btnClose->click();
    EXPECT_FALSE(f->isVisible());
    Trigger("acToolTransform");
    EXPECT_EQ(Form->TransformWindow(), f);
    EXPECT_EQ(f->CurrentPairs().size(), 1u);
}

TEST_F(MainTransformTest, PairingByNumber) {
    TTransformForm* f = Open();
    EXPECT_NE(PairByNumber(f).find("kapcsoljon be legalább egy háttér térképet"), std::string::npos);
    TMapDoc* twin = ShiftedTwin(50, 0);
    TMapDoc* other = Background("másik");
    // Number 9 is in both background maps at different places, so its target is ambiguous. Number
    // 8 is in neither of them. Both must be counted and reported, not paired.
    Numbered(Map, 1200, 1200, "9");
    Numbered(Map, 1300, 1300, "8");
    Numbered(twin, 1250, 1200, "9");
    Numbered(other, 1250.2, 1200, "9"); // the same number 0.2 m away
    EXPECT_EQ(PairByNumber(f),
              "Új pár: 3; a háttér térképeken nincs meg: 1; eltérő helyen többször szerepel: 1.");
    EXPECT_EQ(f->CurrentPairs().size(), 3u);
    // Pairing again finds points 1 to 3 already paired and adds nothing, while the other two
    // counts stay the same.
    EXPECT_EQ(PairByNumber(f),
              "Új pár: 0; a háttér térképeken nincs meg: 1; eltérő helyen többször szerepel: 1.");
    EXPECT_EQ(f->CurrentPairs().size(), 3u);
    EXPECT_EQ(Summary(f).rfind("Helmert: 3 pár, középhiba ", 0), 0u) << Summary(f);

    // The "Be" column switches a pair off; the summary follows.
    f->gridPairsClick(0, 0);
    EXPECT_FALSE(f->CurrentPairs()[0].On);
    EXPECT_EQ(f->CurrentStats().Count, 2);
    // A Helmert fit has 4 parameters and each pair gives 2 equations. Three pairs leave 6 - 4 = 2
    // to spare; two pairs leave none, so the residuals vanish and say nothing about the quality.
    EXPECT_EQ(Summary(f), "Helmert: 2 pár, nincs fölös mérés: a hibák nem ellenőrzik a paramétereket.");
    // "Összes törlése" asks first.
    QueueButtonAnswer("&Nem");
    f->btnDeleteAll->click();
    EXPECT_EQ(f->CurrentPairs().size(), 3u);
    QueueButtonAnswer("&Igen");
    f->btnDeleteAll->click();
    EXPECT_TRUE(f->CurrentPairs().empty());
    EXPECT_FALSE(f->btnDeleteAll->isEnabled());
}

TEST_F(MainTransformTest, PairOperationsRunWithoutQuestionsAndTheOverlayFollows) {
    TTransformForm* f = Open();
    f->AddPair("a", "b", {0, 0}, {10, 20});
    f->AddPair("c", "c", {100, 0}, {110, 20});
    ASSERT_EQ(f->PairCount(), 2);
    EXPECT_TRUE(f->CurrentPairs()[1].On);
    EXPECT_EQ(f->PairTarget(0), (TPt{10, 20}));
    // Columns count from 0; number 4 shows the target's point number.
    EXPECT_EQ(f->gridPairs->item(0, 4)->text(), "b");
    EXPECT_EQ(Form->FTools->TransformPairs.size(), 2u);
    EXPECT_TRUE(f->CurrentParams().Valid);

    // Works on a copy, since the window refits and redraws only when the changed pair is handed
    // back to it.
    TXfPair moved = f->CurrentPairs()[0];
    moved.TgtNo = "q2";
    moved.TgtY = 300;
    f->ReplacePair(0, moved);
    f->ReplacePair(2, moved); // beyond the list: nothing
    ASSERT_EQ(f->PairCount(), 2);
    EXPECT_EQ(f->gridPairs->item(0, 4)->text(), "q2");
    // The overlay stores map points, so the pair's target Y arrives as X, the same exchange as in
    // Numbered.
    EXPECT_EQ(Form->FTools->TransformPairs[0].second.X, 300);

    // No answer is queued: a question would fail the test.
    f->ClearPairs();
    EXPECT_EQ(f->PairCount(), 0);
    EXPECT_TRUE(Form->FTools->TransformPairs.empty());
    EXPECT_FALSE(f->btnDeleteAll->isEnabled());
    // With no pairs left the old parameters must not stay usable, or a run could still apply them.
    EXPECT_FALSE(f->CurrentParams().Valid);
}

// Checks that storing is all or nothing: one field that is not a number rejects the whole pair,
// and the message names that field.
TEST_F(MainTransformTest, ThePairEditorStoresOnlyNumbers) {
    const struct {
        const char* Field;
        const char* Text;
        std::string Message;
    } cases[] = {
        {"edSrcY", "abc", "Forrás Y: a koordináta szám legyen."},
        {"edSrcX", "", "Forrás X: a koordináta szám legyen."},
        {"edTgtY", "1..2", "Cél Y: a koordináta szám legyen."},
        {"edTgtX", "x", "Cél X: a koordináta szám legyen."},
    };
    for (const auto& c : cases) {
        TPairEditForm editor(nullptr, "Pontpár");
        TXfPair pair;
        pair.SrcY = 1.5;
        pair.SrcX = 2.5;
        editor.ShowPair(pair);
        // Comes after ShowPair, which fills the fields and would overwrite the bad text.
        editor.findChild<QLineEdit*>(c.Field)->setText(c.Text);
        editor.edSrcNo->setText("p1");
        std::string message;
        EXPECT_FALSE(editor.StorePair(pair, message)) << c.Field;
        EXPECT_EQ(message, c.Message);
        // The number \"p1\" was valid in itself, yet it was not stored, because another field
        // failed.
        EXPECT_EQ(pair.SrcNo, "") << c.Field; // untouched
        EXPECT_EQ(pair.SrcY, 1.5) << c.Field;
    }
    TPairEditForm editor(nullptr, "Pontpár");
    TXfPair pair;
    pair.SrcY = 1.23456789;
    pair.SrcX = 2.5;
    editor.ShowPair(pair);
    // The field shows four decimals, rounded, and drops trailing zeros: 1.23456789 becomes 1.2346
    // and 2.5 stays 2.5. Reading the text back would lose digits, so a field nobody touched has to
    // keep the original value.
    EXPECT_EQ(editor.edSrcY->text(), "1.2346");
    EXPECT_EQ(editor.edSrcX->text(), "2.5");
    editor.edSrcNo->setText(" p1 ");
    editor.edTgtY->setText("100,5");
    editor.edTgtX->setText("200");
    std::string message;
    ASSERT_TRUE(editor.StorePair(pair, message));
    EXPECT_EQ(pair.SrcNo, "p1");
    EXPECT_EQ(pair.SrcY, 1.23456789); // the untouched field keeps its precision
    EXPECT_EQ(pair.TgtY, 100.5);
    EXPECT_EQ(pair.TgtX, 200);
}

TEST_F(MainTransformTest, PicksAlternateAndTheOverlayFollows) {
    TMapDoc* bg = ShiftedTwin(30, 20);
    // Brings both sets of points into view before the clicks are turned into pixels.
    Form->ZoomAll();
    TTransformForm* f = Open();
    EXPECT_NE(Status().find("FORRÁS"), std::string::npos) << Status();
    Click({1000, 1000});
    EXPECT_TRUE(Form->FTools->TransformPairOpen);
    // Equal to the map point's own coordinates, not to the rounded pixel, which shows that the
    // point was picked and not the place of the click.
    EXPECT_EQ(Form->FTools->TransformPickedPoint, (TPt{1000, 1000}));
    EXPECT_NE(Status().find("CÉL"), std::string::npos) << Status();
    Click({1030, 1020}); // the background map's point 1
    EXPECT_FALSE(Form->FTools->TransformPairOpen);
    EXPECT_NE(Status().find("FORRÁS"), std::string::npos) << Status();
    ASSERT_EQ(f->CurrentPairs().size(), 1u);
    EXPECT_EQ(f->CurrentPairs()[0].SrcNo, "1");
    EXPECT_EQ(f->CurrentPairs()[0].TgtNo, "1");
    EXPECT_EQ(f->CurrentPairs()[0].TgtY, 1030);
    ASSERT_EQ(Form->FTools->TransformPairs.size(), 1u);
    EXPECT_EQ(Form->FTools->TransformPairs[0].second, (TPt{1030, 1020}));

    // Away from any point nothing is taken, unless screen points are allowed.
    Click({1065, 1060});
    // The nearest point is about 53 m away, at (1030, 1020), so the click finds nothing and no
    // pair is begun.
    EXPECT_FALSE(Form->FTools->TransformPairOpen);
    f->chkScreenPoint->setChecked(true);
    Click({1065, 1060});
    // The same click now starts a pair from the bare position; the prompt changes to say that the
    // target may be given in this way too.
    EXPECT_TRUE(Form->FTools->TransformPairOpen);
    std::string prompt;
    Form->TransformPrompt(prompt, true);
    EXPECT_EQ(prompt,
              "Transzformáció: kattintson a CÉL pontra (pont nélkül: a kattintás helye); Esc: megszakítás.");

    // On equal distance a target comes from the background map.
    Numbered(Map, 1090, 1090, "");
    // Two points in the same place: the test map's has no number and the background's is \"b\".
    // The source is already given, so this click asks for a target, and the number in the pair
    // shows which point was taken.
    Numbered(bg, 1090, 1090, "b");
    Click({1090, 1090});
    ASSERT_EQ(f->CurrentPairs().size(), 2u);
    EXPECT_EQ(f->CurrentPairs()[1].TgtNo, "b");
    EXPECT_EQ(Form->FTools->TransformPairs.size(), 2u);

    // Esc drops a source without its target, so the next pick starts a new pair.
    Click({1000, 1000});
    ASSERT_TRUE(Form->FTools->TransformPairOpen);
    // Key code 27 is Esc. It gives up the half-finished pair but leaves the two complete ones
    // alone.
    Form->FTools->KeyDown(27, 0);
    EXPECT_FALSE(Form->FTools->TransformPairOpen);
    EXPECT_NE(Status().find("FORRÁS"), std::string::npos) << Status();
    EXPECT_EQ(f->CurrentPairs().size(), 2u);

    // The picking toggle and the tool follow each other; closing removes the arrows.
    EXPECT_EQ(Form->FTools->Tool, 64);
    f->btnClose->click();
    // Closing clears the overlay in the tools and not the pairs in the window, so they are there
    // again when it is reopened.
    EXPECT_TRUE(Form->FTools->TransformPairs.empty());
    EXPECT_EQ(f->CurrentPairs().size(), 2u);
}

TEST_F(MainTransformTest, ExecutionWaitsForTheChoicesZoomsAndClearsThePairs) {
    ShiftedTwin(100000, 0);
    AddLine({1000, 1000}, {1050, 1080});
    TTransformForm* f = Open();
    PairByNumber(f);
    // The view shows the test map only, so the run takes it out of view.
    Form->FViewport->Center = {1050, 1050};
    Form->FViewport->SetScale(1000);
    // A precondition for the view check further down: if the target area were already visible,
    // finding the result in view would not prove that the run had zoomed to it.
    ASSERT_FALSE(BoxesIntersect(Form->FMaps[1]->DocumentBounds(), Form->FViewport->VisibleRect()));
    ASSERT_TRUE(f->CurrentParams().Valid);
    f->pgMain->setCurrentIndex(2);
    EXPECT_TRUE(f->rbWhole->isChecked());
    // Neither question has a preset answer, so the button stays off until both texts and symbols
    // have been decided. The state line asks for one at a time.
    EXPECT_FALSE(f->btnExecute->isEnabled());
    EXPECT_EQ(State(f), "Válasszon: forogjanak-e a feliratok.");
    f->rbTextsKeep->click();
    EXPECT_EQ(State(f), "Válasszon: forogjanak-e a jelkulcsok.");
    EXPECT_FALSE(f->btnExecute->isEnabled());
    f->rbSymbolsRotate->click();
    EXPECT_EQ(State(f), "Végrehajtható; a művelet visszavonható.");
    EXPECT_NE(f->memNotes->toPlainText().toStdString().find("Az FKR-ek nem változnak."), std::string::npos);
    ASSERT_TRUE(f->btnExecute->isEnabled());
    f->btnExecute->click();

    EXPECT_EQ(Status(), "Transzformáció kész: Helmert, " + std::to_string(Map->Objects.size()) +
                            " objektum. Visszavonás: Ctrl+Z.");
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->CurrentPairs().empty());
    // 1000 + 100000 = 101000. The small tolerance allows for rounding, since the shift comes from
    // fitted parameters.
    EXPECT_NEAR(Map->FindPointByNo("1")->X, 101000, 1e-6);
    EXPECT_TRUE(BoxesIntersect(Map->DocumentBounds(), Form->FViewport->VisibleRect()));
    Trigger("acUndo");
    // One undo step takes back the whole run.
    EXPECT_NEAR(Map->FindPointByNo("1")->X, 1000, 1e-6);
}

TEST_F(MainTransformTest, ARunawayAffineFitCannotBeExecuted) {
    // Pairs along a narrow strip whose across axis doubles; a point off the strip would fly away.
    TMapDoc* bg = Background("cél");
    // The across values change sign along the strip and their targets are doubled: 5 goes to 10
    // and -5 to -10. An affine transformation reproduces this exactly, so small residuals cannot
    // reveal the problem.
    const double across[] = {5, -5, 5, -5, 0};
    for (int i = 0; i < 5; ++i) {
        Numbered(Map, i * 75.0, across[i], std::to_string(i + 1));
        Numbered(bg, i * 75.0, 2 * across[i], std::to_string(i + 1));
    }
    // Lies 200 off the axis, far outside the strip of 5 on either side. Doubling would carry it
    // from 200 to 400, a move much larger than that of any pair.
    TMapPoint* off = AddPoint(150, 200);
    TTransformForm* f = Open();
    PairByNumber(f);
    f->cbMethod->setCurrentIndex(1);
    ASSERT_TRUE(f->CurrentParams().Valid) << Summary(f);
    f->pgMain->setCurrentIndex(2);
    f->rbTextsKeep->click();
    f->rbSymbolsKeep->click();
    EXPECT_EQ(State(f), "Nem hajtható végre: a transzformáció a térképet használhatatlanná tenné.");
    EXPECT_NE(f->memNotes->toPlainText().toStdString().find("Az affin transzformáció elszáll: "),
              std::string::npos);
    EXPECT_FALSE(f->btnExecute->isEnabled());
    // Calls the handler directly, past the disabled button. The run has to be refused there as
    // well, with the point unmoved and no undo step made.
    f->btnExecuteClick();
    EXPECT_EQ(off->Y, 200);
    EXPECT_FALSE(Map->CanUndo());
    // Helmert keeps the shape: it runs.
    f->cbMethod->setCurrentIndex(0);
    // A Helmert transformation has a single scale for both axes, so it cannot double one of them
    // and passes the same check.
    EXPECT_TRUE(f->btnExecute->isEnabled());
}

TEST_F(MainTransformTest, OfficialSetsLoadedParametersAndTheProtocol) {
    // Without files the official choice names the folder it searched.
    TTransformForm* f = Open();
    f->cbMethod->setCurrentIndex(3);
    EXPECT_EQ(Summary(f), "Nem találhatók a hivatalos paraméterfájlok: " + OfficialParamsFolder());
    EXPECT_FALSE(f->CurrentParams().Valid);
    f->cbMethod->setCurrentIndex(2);
    f->edDegree->setValue(3);
    // A polynomial of degree 3 in two variables has (3 + 1) * (3 + 2) / 2 = 10 coefficients for
    // each coordinate, hence at least 10 pairs.
    EXPECT_EQ(Summary(f), "Adjon meg pontpárokat: a(z) Polinom (3. fok) módszerhez legalább 10 pár kell.");

    // A saved polynomial is loaded; touching the degree fits anew.
    TempDir dir;
    TXfPairs pairs;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            TXfPair p;
            p.SrcY = 1000 + 100 * i;
            p.SrcX = 1000 + 100 * j;
            // The product i * j adds a second-degree term of at most 0.0009, which a polynomial of
            // degree 2 can follow exactly.
            p.TgtY = p.SrcY + 5 + 1e-4 * i * j;
            p.TgtX = p.SrcX - 3;
            pairs.push_back(p);
        }
    TXfDef def;
    InitXfDef(def);
    def.Method = xmPolynomial;
    TXfParams params;
    TXfStats stats;
    std::string message;
    ASSERT_TRUE(FitTransformation(pairs, def, params, stats, message));
    const std::string file = (dir.Path / "p.velmt").string();
    SaveTransformFile(file, params, pairs);
    QueueFileAnswer(file);
    f->btnLoad->click();
    EXPECT_TRUE(f->IsLoaded());
    // The same without the dialog; a missing file says so and keeps the state.
    std::string loadMessage;
    // The failed load reports through its return value and message, and the parameters loaded
    // before stay in use.
    EXPECT_FALSE(f->LoadParamFile((dir.Path / "nincs.velmt").string(), loadMessage));
    EXPECT_FALSE(loadMessage.empty());
    EXPECT_TRUE(f->IsLoaded());
    // Empties the list first, so the 16 pairs counted afterwards must have come from the file.
    f->ClearPairs();
    ASSERT_TRUE(f->LoadParamFile(file, loadMessage)) << loadMessage;
    EXPECT_TRUE(f->IsLoaded());
    EXPECT_EQ(f->PairCount(), 16);
    EXPECT_EQ(Summary(f).rfind("Betöltött paraméterek. Polinom (2. fok): 16 pár", 0), 0u) << Summary(f);
    // Loading sets the degree field to the file's value. That change must not count as the user
    // touching it, or the loaded parameters would be dropped at once for a new fit.
    EXPECT_EQ(f->edDegree->value(), 2);
    // A broken file keeps the state and says so.
    WriteAll(dir.Path / "bad.velmt", "<VELM/>");
    std::string warning;
    QueueFileAnswer((dir.Path / "bad.velmt").string());
    AnswerBox(warning);
    f->btnLoad->click();
    EXPECT_EQ(warning, "A fájl nem VELM transzformációs paraméterfájl, vagy sérült.");
    EXPECT_TRUE(f->IsLoaded());

    // The protocol takes the chosen filter's extension; the parameters theirs.
    QueueFileAnswer((dir.Path / "jk").string(), nullptr, 2);
    f->btnSaveProtocol->click();
    // The name was given without an extension, and filter 2 adds .rtf. The .csv check makes sure
    // that the other format was not written as well.
    EXPECT_TRUE(std::filesystem::exists(dir.Path / "jk.rtf"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path / "jk.csv"));
    QueueFileAnswer((dir.Path / "mentett").string());
    f->btnSave->click();
    EXPECT_TRUE(std::filesystem::exists(dir.Path / "mentett.velmt"));

    // 16 pairs are enough for degree 3, so the new fit succeeds and the summary loses its note
    // about loaded parameters.
    f->edDegree->setValue(3);
    EXPECT_FALSE(f->IsLoaded());
    EXPECT_EQ(Summary(f).rfind("Polinom (3. fok): 16 pár", 0), 0u) << Summary(f);
}

TEST_F(MainTransformTest, AnOfficialSetRunsWithoutPairs) {
    const auto folder = Programs.Path / "data" / "dat2-m1";
    std::filesystem::create_directories(folder);
    std::string all = "EOV-IKR országos\r\n-\r\nsy 0 sx 0\r\n";
    // Writes 21 rows, as many as a polynomial of degree 5 in two variables has terms: 6 * 7 / 2.
    // The first series is 10 plus the first coordinate, the second is the other coordinate
    // unchanged, so the set shifts by 10 along one axis.
    for (int i = 1; i <= 21; ++i)
        all += std::to_string(i) + " " +
               (i == 1   ? "10"
                : i == 2 ? "1"
                         : "0") +
               " " + (i == 3 ? "1" : "0") + "\r\n";
    WriteAll(folder / "eov.ALL", all);
    AddPoint(1000, 1000);
    TTransformForm* f = Open();
    f->cbMethod->setCurrentIndex(3);
    EXPECT_EQ(Summary(f),
              "Hivatalos polinom (DAT2 M1): EOV → IKR (országos). Pontpárok ellenőrzésre megadhatók.");
    EXPECT_NE(f->memNotes->toPlainText().toStdString().find("Próba: a térkép közepe"), std::string::npos);
    f->rbTextsKeep->click();
    f->rbSymbolsKeep->click();
    // An official set brings its own parameters, so the two choices are enough and no pair is
    // needed.
    ASSERT_TRUE(f->btnExecute->isEnabled());
    f->btnExecute->click();
    EXPECT_EQ(Status().rfind(
                  "Transzformáció kész: Hivatalos polinom (DAT2 M1): EOV → IKR (országos), 1 objektum", 0),
              0u)
        << Status();
    // 1000 + 10 = 1010, the shift written into the file above.
    EXPECT_NEAR(static_cast<TMapPoint*>(Map->Objects[0].get())->X, 1010, 1e-9);

    // With pairs every pair is a check.
    TTransformForm* again = Open();
    QueueModalAnswer([](QDialog& d) {
        // The fields left alone stay 0, so the pair maps (0, 0) to (10, 0), which is just what the
        // set gives; the error is therefore 0.000.
        dynamic_cast<TPairEditForm&>(d).edTgtY->setText("10");
        return int(mrOK);
    });
    again->btnNew->click();
    // Nothing is estimated from the pairs here, so both equations of the single pair are left over
    // as checks.
    EXPECT_EQ(again->CurrentStats().Redundancy, 2);
    EXPECT_EQ(Summary(again), "Hivatalos polinom (DAT2 M1): EOV → IKR (országos): 1 pár, középhiba 0.000 m, "
                              "legnagyobb hiba 0.000 m (1. pár).");
}

TEST_F(MainTransformTest, SymbolEditorOpensOnTheSelectedSymbol) {
    for (const char* id : {"A", "B"}) {
        auto s = std::make_unique<TSymbol>();
        s->id = id;
        s->name = id;
        Map->Template->Symbols.push_back(std::move(s));
    }
    // The last used symbol is deliberately another one than the selected object's, so seeing \"A\"
    // in the editor proves that the selection comes first.
    Form->FTools->LastSymbolId = "B";
    auto sym = std::make_unique<TSymbolEnt>();
    sym->Sym = "A";
    Map->AddObject(std::move(sym))->SetSelected(true);
    std::string shown;
    QueueModalAnswer([&shown](QDialog& d) {
        auto& e = dynamic_cast<TSymbolEditorForm&>(d);
        // Noted while the dialog is open, before SelectSymbolById changes the current symbol.
        shown = e.CurrentSymbol() ? e.CurrentSymbol()->id : "";
        e.SelectSymbolById("B");
        e.DeleteSymbol(false);
        return int(mrOK);
    });
    Trigger("acSymbolEditor");
    EXPECT_EQ(shown, "A");
    EXPECT_EQ(Map->Template->SymbolById("B"), nullptr);
    // The remembered symbol was the one just deleted, so it has to be forgotten; otherwise the
    // tools would keep an id that the template no longer knows.
    EXPECT_TRUE(Form->FTools->LastSymbolId.empty());
    EXPECT_EQ(Status().rfind("Jelkulcs szerkesztő: ", 0), 0u);
}

} // namespace
