// The batch edit dialog on the offscreen platform, driven as the batch command drives it.
#include "edit/fBatchEdit.h"

#include "construct/fDistLabel.h"
#include "edit/BatchEditDriver.h"

#include "model/uMapDoc.h"
#include "support/TestQtApp.h"
#include "ui/uDialogs.h"
#include "ui/uEditGrid.h"
#include "ui/uTextTone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Layers 10 points, 20 lines, 21 polygons, 30 texts, 40 and 41 anything.
class BatchFormTest : public ::testing::Test {
protected:
    // Qt widgets need an application object before they are built. Form is a plain member, built
    // anew for each test, so the application is set up at suite level, before the first fixture
    // exists.
    static void SetUpTestSuite() { EnsureTestApplication(); }
    TMapDoc Map;
    TBatchEditForm Form;

    // Answers left queued by an earlier test are dropped first, or they would be handed to this
    // test's dialogs. The template's own layers are then replaced, so that layer lists and preset
    // layers depend on nothing but the six made here. Layer 30 is the active one, where new side
    // length labels are expected to land.
    BatchFormTest() {
        ClearModalAnswers();
        Map.NewFromTemplate(nullptr);
        Map.Template->Layers.clear();
        for (auto [no, geom] : {std::pair{10, lgPoint}, std::pair{20, lgLine}, std::pair{21, lgPolygon},
                                std::pair{30, lgText}, std::pair{40, lgAny}, std::pair{41, lgAny}}) {
            auto l = std::make_unique<TLayerDef>();
            l->no = no;
            l->name = "r" + std::to_string(no);
            l->geometry = geom;
            Map.Template->Layers.push_back(std::move(l));
        }
        Map.ActiveLayer = 30;
    }
    // A leftover answer means that a dialog the test counted on did not open, so it fails the test
    // even when the other checks pass.
    ~BatchFormTest() override { EXPECT_EQ(PendingModalAnswers(), 0); }

    // The map takes ownership, and the raw pointer returned is for reading and marking the object
    // while it stays in the map.
    TMapPoint* Point(TPt p, const std::string& no = "", int32_t layer = 10) {
        auto o = std::make_unique<TMapPoint>();
        o->X = p.X;
        o->Y = p.Y;
        o->No = no;
        o->Layer = layer;
        return static_cast<TMapPoint*>(Map.AddObject(std::move(o)));
    }
    // Rings hold point ids, not coordinates, so each corner first becomes an unnumbered point on
    // layer 10: a triangle adds four objects to the map. Corners with equal coordinates still get
    // points of their own, which the zero-length test relies on. The ring does not repeat its
    // first corner.
    TPolyEnt* Poly(TObjKind kind, std::initializer_list<TPt> corners, int32_t layer) {
        auto e = std::make_unique<TPolyEnt>(kind);
        for (TPt c : corners) {
            TMapPoint* p = Point(c);
            e->Rings.resize(1);
            e->Rings[0].push_back(p->Id);
        }
        e->Layer = layer;
        return static_cast<TPolyEnt*>(Map.AddObject(std::move(e)));
    }
    TTextEnt* Text(const std::string& s, int32_t layer = 30) {
        auto t = std::make_unique<TTextEnt>();
        t->Text = s;
        t->Layer = layer;
        return static_cast<TTextEnt*>(Map.AddObject(std::move(t)));
    }
    // This marks objects and clears nothing, so marks add up over several calls.
    static void Select(std::initializer_list<TMapObject*> objs) {
        for (TMapObject* o : objs) o->SetSelected(true);
    }
    // A gtest ASSERT returns without a value and cannot be used in a function that returns one,
    // hence EXPECT, with the widget's name in the message.
    template <class W> W* Find(const char* name) {
        W* w = Form.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // QLineEdit::setText emits textChanged but not textEdited, so these tests reach the form
    // through the former.
    void Type(const char* box, const char* text) { Find<QLineEdit>(box)->setText(QString::fromUtf8(text)); }
    void Tick(const char* box, bool on = true) { Find<QCheckBox>(box)->setChecked(on); }
    void Choose(const char* combo, int index) { Find<QComboBox>(combo)->setCurrentIndex(index); }
    bool OkEnabled() { return Find<QPushButton>("btnOK")->isEnabled(); }
    std::string PointPreview() { return Find<QLabel>("lblPtPreview")->text().toStdString(); }
};

TEST_F(BatchFormTest, PagesShowTheSelectedKinds) {
    TMapPoint* unnumbered = Point({0, 0});
    TMapPoint* a = Point({1, 0}, "5");
    TMapPoint* b = Point({2, 0}, "7");
    TPolyEnt* p1 = Poly(okPolygon, {{0, 0}, {1, 0}, {1, 1}}, 21);
    TPolyEnt* p2 = Poly(okPolygon, {{5, 0}, {6, 0}, {6, 1}}, 21);
    // The marking order mixes the kinds and puts the unnumbered point last, while the page list
    // expected below has it first: a page's order does not come from the order of marking.
    Select({p1, a, p2, b, unnumbered});
    Form.Prepare(Map, Map.SelectedObjects());
    auto* pages = Find<QTabWidget>("PageControl");
    for (int page = 0; page < BatchKindCount; ++page)
        EXPECT_EQ(pages->isTabVisible(page), page == bkPoint || page == bkArea) << page;
    // The map holds nine points here, three made directly and six as polygon corners. The corners
    // are not selected, so the tab counts 3.
    EXPECT_EQ(pages->tabText(bkPoint).toStdString(), "Pont [3]");
    EXPECT_EQ(pages->tabText(bkArea).toStdString(), "Poligon [2]");
    EXPECT_EQ(pages->currentIndex(), bkPoint);
    EXPECT_EQ(Find<QLineEdit>("edStart")->text().toStdString(), "1"); // the first in number order has none
    EXPECT_EQ(Form.PageObjects(bkPoint), (TMapObjArray{unnumbered, a, b})); // in the order given
    EXPECT_FALSE(OkEnabled());

    // The delete box alone is a change, and it switches the page's options off.
    Tick("ChkADel");
    EXPECT_TRUE(OkEnabled());
    EXPECT_FALSE(Find<QComboBox>("CbAOrient")->isEnabled());
    EXPECT_FALSE(Find<QCheckBox>("ChkALayer")->isEnabled());
    // Relations widen the selection and change no object, so their button stays usable while the
    // delete box has the options switched off.
    EXPECT_TRUE(Find<QPushButton>("btnRelA0Add")->isEnabled());
    EXPECT_EQ(Form.DeletionList(), (TMapObjArray{p1, p2}));
    Tick("ChkADel", false);
    EXPECT_TRUE(Find<QComboBox>("CbAOrient")->isEnabled());
    EXPECT_FALSE(OkEnabled());
}

TEST_F(BatchFormTest, InvalidPointSettingsKeepOkDisabled) {
    TMapPoint* a = Point({0, 0}, "101");
    TMapPoint* b = Point({1, 0}, "102");
    Point({5, 5}, "202"); // outside the selection
    Select({a, b});
    Form.Prepare(Map, Map.SelectedObjects());
    EXPECT_EQ(Find<QLineEdit>("edStart")->text().toStdString(), "101");
    EXPECT_FALSE(Find<QLineEdit>("edStep")->isEnabled());
    Tick("ChkRenum");
    EXPECT_TRUE(Find<QLineEdit>("edStep")->isEnabled());
    Type("edStart", "201");
    EXPECT_TRUE(OkEnabled());
    // With step 1 the points 101 and 102 become 201 and 202. Number 202 belongs to the unselected
    // point, which gives one clash, and a clash is a warning that leaves OK enabled.
    EXPECT_EQ(PointPreview(),
              "Átszámozás: 201 (101) → 202 (102)\nFigyelem: 1 új pontszám már foglalt a kijelölésen "
              "kívüli pontoknál.");
    const struct {
        const char* box;
        const char* text;
        const char* preview;
    } errors[] = {
        {"edStep", "0", "Hiba: a növekmény nem lehet 0"},
        {"edStep", "1.5", "Hiba: a növekmény egész szám legyen"},
        {"edStart", "P", "Hiba: a kezdő pontszám végén szám legyen (pl. 101 vagy P0101)"},
        {"edStep", "-300", "Hiba: a pontszámok negatívba futnának"},
    };
    // Both boxes go back to valid values before each case, so each message has a single cause. In
    // the last case the first point gets 201 and the second 201 - 300 = -99, hence the error about
    // negative numbers.
    for (const auto& e : errors) {
        Type("edStart", "201");
        Type("edStep", "1");
        Type(e.box, e.text);
        EXPECT_EQ(PointPreview(), e.preview) << e.text;
        EXPECT_EQ(TextToneOf(Find<QLabel>("lblPtPreview")), ttError);
        EXPECT_FALSE(OkEnabled()) << e.text;
    }
    // The step box still holds -300, but an unticked option is not judged, so the next message is
    // about the empty prefix and suffix.
    Tick("ChkRenum", false);
    Tick("ChkAffix");
    EXPECT_EQ(PointPreview(), "Hiba: adjon meg előtagot vagy utótagot");
    Type("edPrefix", "P");
    Choose("CbZ", zmAdd);
    EXPECT_EQ(PointPreview(), "Hiba: a magasság nem szám");
    // Blanks around the number and a decimal comma are accepted. Neither point has a height to add
    // to, so both are left out of that change, and OK stays enabled with the prefix still to be
    // applied.
    Type("edZ", " 1,5 ");
    EXPECT_EQ(PointPreview(), "2 pontnak nincs magassága: kimarad.");
    EXPECT_EQ(TextToneOf(Find<QLabel>("lblPtPreview")), ttPlain);
    EXPECT_TRUE(OkEnabled());
}

TEST_F(BatchFormTest, ReplacementPreviewListsTheFirst200) {
    for (int i = 0; i < 250; ++i) Text("utca " + std::to_string(i))->SetSelected(true);
    TTextEnt* smart = Text("12 m²");
    // A template makes this a computed text. Replacement leaves it out and reports it, while
    // deletion further down counts it like the rest.
    smart->Tmpl = "{$area:0} m²";
    smart->SetSelected(true);
    Text("tér")->SetSelected(true);
    Form.Prepare(Map, Map.SelectedObjects());
    EXPECT_EQ(Find<QLabel>("lblTextPreview")->text().toStdString(),
              "Csere: üres keresett szöveg esetén a teljes felirat cserélődik.");
    Type("edFind", "UTCA");
    Type("edRepl", "út");
    auto* grid = Find<TStringGrid>("GridText");
    // The grid has one header row and at most 200 samples, so 250 hits give 201 rows. Cell takes
    // the column first and the row second: column 0 is the old text, column 1 the new one.
    EXPECT_EQ(grid->RowCount(), 201);
    EXPECT_EQ(grid->Cell(0, 1), "utca 0");
    EXPECT_EQ(grid->Cell(1, 1), "út 0");
    // The count covers all 250 hits, not just the rows listed. "tér" has no match and is not
    // mentioned.
    EXPECT_EQ(Find<QLabel>("lblTextPreview")->text().toStdString(),
              "A csere 250 feliratot érint. 1 okos felirat (sablonból számolt szöveg) a cseréből kimarad.");
    EXPECT_TRUE(OkEnabled());
    // "UTCA" found "utca" while case was ignored. With case respected nothing matches and the
    // header row alone remains.
    Tick("ChkCase");
    EXPECT_EQ(grid->RowCount(), 1);
    // Deletion takes the whole selection whatever the search text is: 250 + 1 computed + 1 without
    // a match = 252.
    Tick("ChkTDel");
    EXPECT_EQ(Find<QLabel>("lblTextPreview")->text().toStdString(), "252 felirat törlődik.");
}

TEST_F(BatchFormTest, TextAndFlagValuesAreChecked) {
    Text("a")->SetSelected(true);
    Form.Prepare(Map, Map.SelectedObjects());
    Choose("CbTFlag", foPlace);
    Type("edTFlagDist", "2,5");
    EXPECT_EQ(Find<QLabel>("lblTFlagM")->text().toStdString(), "= 2.5 m");
    EXPECT_TRUE(OkEnabled());
    // The metres are the typed distance times mapScale / 1000, so 2.5 gives 2.5 * 2000 / 1000 = 5.
    // The scale is changed behind the form's back, so UpdateSummary has to be called by hand to
    // refresh the label.
    Map.Template->mapScale = 2000;
    Form.UpdateSummary();
    EXPECT_EQ(Find<QLabel>("lblTFlagM")->text().toStdString(), "= 5 m");
    Type("edTFlagDist", "0");
    EXPECT_FALSE(OkEnabled());
    // Back on foKeep the bad distance 0 no longer counts, so the next refusal can come from the
    // height alone.
    Choose("CbTFlag", foKeep);
    Tick("ChkTHeight");
    Type("edTHeight", "x");
    EXPECT_FALSE(OkEnabled());
    Tick("ChkTClearFmt"); // the clear wins, so the size is not read
    EXPECT_FALSE(Find<QLineEdit>("edTHeight")->isEnabled());
    EXPECT_TRUE(OkEnabled());
    Choose("CbTSmart", 2);
    // A template text of blanks counts as empty and is refused.
    Type("edTTmpl", " ");
    EXPECT_FALSE(OkEnabled());
}

TEST_F(BatchFormTest, RelationReopensWithTheSettingsAndTheVertexPoints) {
    TPolyEnt* line = Poly(okPolyline, {{0, 0}, {10, 0}, {10, 10}}, 20);
    line->SetSelected(true);
    // Queued answers are used in order, one for each dialog shown. The click sets the form's
    // result, and returning it hands the driver the same code a user's click would have given.
    QueueModalAnswer([this](QDialog&) {
        Choose("CbLClosed", coClose);
        Find<QPushButton>("btnRelL0Add")->click();
        return Form.result();
    });
    QueueModalAnswer([this](QDialog&) {
        EXPECT_EQ(Find<QComboBox>("CbLClosed")->currentIndex(), coClose);
        EXPECT_TRUE(Find<QTabWidget>("PageControl")->isTabVisible(bkPoint));
        // The line alone was selected at first. The relation added its three corner points, so the
        // second showing has a point page as well, and the line itself stays selected.
        EXPECT_EQ(Form.KindCount(bkPoint), 3);
        EXPECT_EQ(Form.KindCount(bkLine), 1);
        return static_cast<int>(BatchResultCancel);
    });
    const TBatchEditRun run = RunBatchEditDriver(Form, Map);
    EXPECT_EQ(run.Showings, 2);
    EXPECT_EQ(Form.RelationPage, bkLine);
    EXPECT_EQ(Form.RelationKind, 0);
    EXPECT_TRUE(Form.RelationAdd);
    // One line and three points. The closing option was kept between the showings but not applied,
    // because the second one was cancelled, and widening the selection makes no undo step.
    EXPECT_EQ(Map.SelectedCount(), 4);
    EXPECT_FALSE(line->IsClosed());
    EXPECT_FALSE(Map.CanUndo());
}

TEST_F(BatchFormTest, ConvertedPolylinesStaySelected) {
    TPolyEnt* l1 = Poly(okPolyline, {{0, 0}, {10, 0}, {10, 10}}, 20);
    TPolyEnt* l2 = Poly(okPolyline, {{20, 0}, {30, 0}, {30, 10}}, 20);
    TMapPoint* p = Point({50, 50}, "1");
    Select({l1, l2, p});
    QueueModalAnswer([this](QDialog&) {
        Tick("ChkLToPoly");
        // Layers 40 and 41 would take polygons too, yet the preset is 21, the layer made for them.
        EXPECT_EQ(Find<QComboBox>("CbLPolyLayer")->currentData().toInt(), 21);
        Find<QPushButton>("btnOK")->click();
        return Form.result();
    });
    const TBatchEditRun run = RunBatchEditDriver(Form, Map);
    EXPECT_EQ(run.Result, mrOK);
    EXPECT_EQ(run.Message, "2 átalakítva");
    ASSERT_EQ(Form.NewIds.size(), 2u);
    TMapObjArray selected = Map.SelectedObjects();
    EXPECT_EQ(selected.size(), 3u);
    // The polygons are looked up by the ids the form collected, not through l1 and l2, which point
    // at the polylines from before the run. Two polygons and the untouched point make the three
    // selected objects.
    for (int32_t id : Form.NewIds) {
        TMapObject* o = Map.FindById(id);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->GetKind(), okPolygon);
        EXPECT_EQ(o->Layer, 21);
        EXPECT_TRUE(o->Selected);
    }
    EXPECT_TRUE(p->Selected);
    EXPECT_EQ(Map.UndoCaption(), "Csoportos módosítás");
}

TEST_F(BatchFormTest, ResultMessageAndOneUndoStep) {
    TMapPoint* a = Point({0, 0}, "1");
    TMapPoint* b = Point({1, 0}, "2");
    TMapPoint* c = Point({2, 0}, "3");
    // The first two corners coincide, and so do the last two, although each has its own point.
    // Dropping zero-length sides therefore goes by position and leaves two of the four vertices.
    TPolyEnt* line = Poly(okPolyline, {{0, 10}, {0, 10}, {5, 10}, {5, 10}}, 20);
    auto circle = std::make_unique<TArcEnt>(okCircle);
    circle->Pts = {Point({30, 30})->Id};
    circle->Radius = 2;
    circle->Layer = 20;
    TMapObject* circ = Map.AddObject(std::move(circle));
    TTextEnt* text = Text("t");
    Select({a, b, c, line, circ, text});
    QueueModalAnswer([this](QDialog&) {
        Tick("ChkRenum");
        Type("edStart", "101");
        Tick("ChkLZero");
        Tick("ChkCLayer");
        Tick("ChkTLayer");
        // Layer 41 is still offered when it is picked. It changes before OK is clicked, so the
        // layer's kind has to be checked again on applying: the text stays on 30 and is the one
        // refused object in the message.
        Find<QComboBox>("CbTLayer")->setCurrentIndex(Find<QComboBox>("CbTLayer")->findData(41));
        // The layer stops taking texts while the dialog is open.
        Map.Template->LayerByNo(41)->geometry = lgPoint;
        Find<QPushButton>("btnOK")->click();
        return Form.result();
    });
    // The layer lists are empty until the driver prepares the form, so layers can be picked only
    // inside the queued answer.
    ASSERT_EQ(Find<QComboBox>("CbCLayer")->count(), 0);
    const std::unique_ptr<TSnapshot> before = TakeSnapshot(Map, "", false);
    const TBatchEditRun run = RunBatchEditDriver(Form, Map);
    EXPECT_EQ(run.Message,
              "módosult – pont: 3, ív, kör: 1; 2 töréspont elhagyva (1 objektumot a réteg nem fogad)");
    // Three points, one circle and two dropped vertices make 6. The refused text is not counted.
    EXPECT_EQ(run.Total, 6);
    EXPECT_EQ(a->No, "101");
    EXPECT_EQ(circ->Layer, 40);
    EXPECT_EQ(text->Layer, 30);
    EXPECT_EQ(line->Rings[0].size(), 2u);
    EXPECT_EQ(Map.UndoCaption(), "Csoportos módosítás");
    // The test changed this layer itself, outside the batch, so it puts it back by hand.
    Map.Template->LayerByNo(41)->geometry = lgAny;
    Map.Undo();
    // One Undo has to take back renumbering, layer change and vertex removal together. Objects are
    // then compared index by index, so their order must be restored as well.
    EXPECT_FALSE(Map.CanUndo());
    ASSERT_EQ(Map.Objects.size(), before->Objects.size());
    for (size_t i = 0; i < Map.Objects.size(); ++i)
        EXPECT_TRUE(Map.Objects[i]->SameContent(*before->Objects[i])) << i;
}

TEST_F(BatchFormTest, AnApplyThatChangesNothingLeavesNoUndoStep) {
    TMapPoint* a = Point({0, 0}, "101");
    a->SetSelected(true);
    QueueModalAnswer([this](QDialog&) {
        // The start box is preset to the point's own number, so 101 would become 101. The run
        // still ends with mrOK, but with no total, no message and no undo step.
        Tick("ChkRenum");
        Find<QPushButton>("btnOK")->click();
        return Form.result();
    });
    const TBatchEditRun run = RunBatchEditDriver(Form, Map);
    EXPECT_EQ(run.Result, mrOK);
    EXPECT_EQ(run.Total, 0);
    EXPECT_EQ(run.Message, "");
    EXPECT_FALSE(Map.CanUndo());
}

TEST_F(BatchFormTest, MeasureButtonsCloseAndComeBackWithTheDirection) {
    Text("a")->SetSelected(true);
    QueueModalAnswer([this](QDialog&) {
        Find<QPushButton>("btnTAngle")->click();
        return Form.result();
    });
    QueueModalAnswer([this](QDialog&) {
        EXPECT_EQ(Find<QLineEdit>("edTAngle")->text().toStdString(), "33.333");
        EXPECT_TRUE(Find<QCheckBox>("ChkTAngle")->isChecked());
        EXPECT_TRUE(OkEnabled());
        return static_cast<int>(BatchResultCancel);
    });
    // The third argument is the direction the driver hands back after the measure button closed
    // the form. The second showing has it with three decimals, 33.3333 as 33.333, and with its box
    // ticked.
    EXPECT_EQ(RunBatchEditDriver(Form, Map, 33.3333).Showings, 2);
}

} // namespace

namespace {
TEST_F(BatchFormTest, SideLengthSettingsTickTheirBoxWhateverTheAnswer) {
    // These defaults are shared by the whole process, so they are reset here to keep the label's
    // text and place independent of earlier tests.
    DistLabelDefaults() = TDistLabelDefaults();
    Poly(okPolyline, {{0, 0}, {10, 0}}, 20)->SetSelected(true);
    Form.Prepare(Map, Map.SelectedObjects());
    // The settings dialog opens inside the button's click, so its answer must be queued
    // beforehand. It is cancelled on purpose: the box gets ticked all the same.
    QueueModalAnswer([](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("lblBase")->text().toStdString(),
                  "Csoportos módosítás: az oldalhossz-feliratok beállításai");
        EXPECT_EQ(d.findChild<QPushButton*>("btnOK")->text().toStdString(), "OK");
        return static_cast<int>(mrCancel);
    });
    Find<QPushButton>("btnLDims")->click();
    EXPECT_TRUE(Find<QCheckBox>("ChkLDims")->isChecked());
    EXPECT_TRUE(OkEnabled());
    // The side gets its length above it on the active text layer.
    std::string message;
    // Apply is called directly, without the driver, so no further dialog needs an answer.
    Form.Apply(message);
    std::vector<const TTextEnt*> texts;
    for (const auto& o : Map.Objects)
        if (const auto* t = dynamic_cast<const TTextEnt*>(o.get())) texts.push_back(t);
    ASSERT_EQ(texts.size(), 1u);
    // The side from (0, 0) to (10, 0) is 10 long, written with two decimals, and the label sits
    // 0.5 above it.
    EXPECT_EQ(texts[0]->Text, "10.00");
    EXPECT_EQ(texts[0]->Layer, 30);
    EXPECT_DOUBLE_EQ(texts[0]->Y, 0.5);
}
} // namespace
