// Refused, cancelled and empty edits through the main window on the sample map: "Újra" still offers
// what it offered, "Visszavonás" takes back as many steps as before and a clean map stays clean.
#include "app/QueuedAnswers.h"
#include "app/SidePanelFixture.h"
#include "data/fTableGrid.h"
#include "edit/fBatchEdit.h"
#include "model/uMapDoc.h"
#include "model/uMapFile.h"
#include "model/uText.h"
#include "ui/uStringGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <functional>
#include <random>
#include <sstream>

namespace {

// Works the main form as a user does: helpers turn map coordinates into mouse and key handler
// calls and run commands through their actions. OpenSample has to come first, because nearly every
// helper goes through Map without a null check. An ASSERT that fails inside a helper leaves that
// helper alone; the calling test goes on.
class MainUndoStepsTest : public SidePanelTest {
protected:
    void TearDown() override {
        // Runs before the base class tears down, while Map still points to the document the grid
        // was opened for. Map is null when no sample was opened.
        if (Map) CloseTableGridFor(Map);
        SidePanelTest::TearDown();
    }
    // A copy of a bundled sample opened as the active map on a shown map control.
    void OpenSample(const char* name) {
        Map = OpenSampleCopyOnScreen(name);
        ASSERT_NE(Map, nullptr);
        ASSERT_EQ(Form->FActiveMap, Map);
        Form->ZoomAll();
        // With snapping off a click counts where it lands. Helpers and cases that need the exact
        // place of a point turn SnapOn on and back off, so this state holds between them.
        Form->FTools->SnapOn = false;
    }
    void Choose(const char* action) {
        // Enabled states are brought up to date first, since the last edit may have changed them.
        // Triggering a disabled QAction does nothing, so without the check below a refused command
        // would look like an edit without effect.
        Form->UpdateAllActions();
        QAction* a = Form->Action(action);
        ASSERT_NE(a, nullptr) << action;
        ASSERT_TRUE(a->isEnabled()) << action;
        a->trigger();
    }
    void Press(TPt p) {
        const QPoint s = Screen(p);
        // The move comes before the button, as with a real mouse, so the tool has already seen the
        // pointer at this place. QPoint holds whole pixels, so the map position read back can
        // differ from p by a fraction of a pixel.
        Form->MapMouseMove(nullptr, 0, s.x(), s.y());
        Form->MapMouseDown(nullptr, 0, 0, s.x(), s.y());
    }
    void Release(TPt p) {
        const QPoint s = Screen(p);
        Form->MapMouseMove(nullptr, 0, s.x(), s.y());
        Form->MapMouseUp(nullptr, 0, 0, s.x(), s.y());
    }
    void Click(TPt p) {
        Press(p);
        Release(p);
    }
    // Drags the point, selected, with the select tool.
    void DragPoint(const std::string& no, TPt to) {
        Choose("acToolSelect");
        // Taken before the press, because the drag changes the point's own coordinates. The point
        // is selected first, so the press lands on an already selected object.
        const TPt from = At(no);
        Select({PointNo(no)->Id});
        Press(from);
        Release(to);
    }
    // "Mozgatás" of the point from its place to target, both snapped to points.
    void MoveSnapped(const std::string& no, TPt target) {
        // Two clicks, base point then target. Snapping makes both take the exact coordinates of
        // map points despite the rounding to pixels, which the cases on coinciding points depend
        // on.
        Form->FTools->SnapOn = true;
        Select({PointNo(no)->Id});
        Choose("acToolMove");
        Click(At(no));
        Click(target);
        Form->FTools->SnapOn = false;
    }
    void Key(int32_t key) { Form->MapKeyDown(nullptr, key, 0); }
    TMapPoint* PointNo(const std::string& no) const {
        // Linear search; if two points carried the same number, the first in object order would be
        // returned.
        for (const auto& o : Map->Objects)
            if (auto* p = dynamic_cast<TMapPoint*>(o.get()); p && p->No == no) return p;
        return nullptr;
    }
    TPt At(const std::string& no) const {
        const TMapPoint* p = PointNo(no);
        // NaN equals nothing, not even itself, so comparing the place of a point that is gone
        // fails instead of matching some default position.
        return p ? TPt{p->X, p->Y} : TPt{NAN, NAN};
    }
    void Select(std::initializer_list<int32_t> ids) {
        Map->ClearSelection();
        // The ids must exist in the map, since the result of FindById is used at once. The flags
        // are set directly on the objects, so the form has to be told of the new selection
        // afterwards.
        for (int32_t id : ids) Map->FindById(id)->SetSelected(true);
        Form->SelectionChanged(nullptr);
    }
    std::string Status() const { return Form->StatusPanelText(3); }
    // The bytes on disk as of the last save, read in binary mode so that line ends stay as
    // written. Content below gives the same document as it stands in memory, saved or not.
    std::string Saved() const {
        std::ifstream in(Map->FileName, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string Content() const { return MapToXmlText(*Map, Map->FileName); }

    TMapDoc* Map = nullptr;
};

// The first line where two texts differ, for a readable failure.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string l, r;
    for (int line = 1;; ++line) {
        const bool more = static_cast<bool>(std::getline(x, l)),
                   others = static_cast<bool>(std::getline(y, r));
        if (!more && !others) return {};
        // Comparing the lines is not enough: with "a\n" against "a\n\n" both second lines are
        // empty, and only the differing read results show that one text has ended.
        if (l != r || more != others) return fmt::format("line {}:\n{}\n{}", line, l, r);
    }
}

// Building 19 of the sample: points 101 to 104 on its corners.
constexpr int32_t Building = 19;

// Two drags and one undo leave one step to undo and one to redo, and saving there makes the map
// clean. An edit that wrongly recorded a step would drop the redo step or raise the count to 2, so
// each case is held against this same state and must leave it for the next.
TEST_F(MainUndoStepsTest, RefusedCancelledAndEmptyEditsKeepTheStepsAndACleanMap) {
    OpenSample("minta.velm");
    DragPoint("104", At("104") + TPt{1, 0});
    DragPoint("103", At("103") + TPt{1.5, 0});
    ASSERT_EQ(Map->UndoStack.size(), 2u);
    // Read back from the map instead of computed as +1.5, because the drag went through whole
    // pixels. The redo at the end must restore exactly these numbers.
    const TPt dragged = At("103");
    Choose("acUndo");
    Choose("acSave");
    ASSERT_FALSE(Map->Modified);
    // The reference text is taken after the undo and the save, so it belongs to the clean state:
    // 104 moved, 103 back at its first place.
    const std::string content = Content();
    const TPt b101 = At("101"), b102 = At("102"), b103 = At("103"), b104 = At("104");
    // Midpoints of the sides 101-102 and 103-104. They share no corner, which is what the chamfer
    // refuses, and a click there lies well away from the vertices.
    const TPt bottom = (b101 + b102) * 0.5, top = (b103 + b104) * 0.5;

    // A null Status means the message is not compared; the checks on steps, content and the clean
    // state still run. The lambdas capture locals by reference, so they are usable just within
    // this test.
    const struct {
        const char* Name;
        std::function<void()> Run;
        const char* Status;
    } cases[] = {
        {"Letörés on two opposite sides",
         [&] {
             Choose("acToolChamfer");
             Click(bottom);
             // Queued ahead of the second click, because a modal box holds up the click that opens
             // it until it is answered.
             AnswerInput("1");
             Click(top);
         },
         "Letörés: Ugyanazon objektumnak csak két szomszédos szakasza között lehet."},
        {"Lekerekítés on two opposite sides",
         [&] {
             Choose("acToolFillet");
             Click(bottom);
             AnswerInput("1");
             Click(top);
         },
         nullptr},
        {"Vonalláncból poligon of a two-point line",
         [&] {
             Choose("acToolToPolygon");
             Click((At("2") + At("3")) * 0.5);
             // This popup does not block: the click returns with the menu in place, so its action
             // is triggered by hand. An action without data also reads as 0, hence the first match
             // is kept.
             auto* menu = Form->findChild<QMenu*>("ChoicePopup");
             ASSERT_NE(menu, nullptr);
             QAction* first = nullptr;
             for (QAction* a : menu->actions())
                 if (!first && a->data().toInt() == 0) first = a;
             ASSERT_NE(first, nullptr);
             menu->hide();
             first->trigger();
         },
         "Vonalláncból poligon nem végezhető el: háromnál kevesebb különböző töréspont."},
        {"Töréspont beszúrás onto a vertex",
         [&] {
             // Snapping puts the click exactly on 103, where a vertex already exists, so nothing
             // is inserted and the message counts 0 objects.
             Form->FTools->SnapOn = true;
             Choose("acToolInsVertex");
             Click(b103);
             Form->FTools->SnapOn = false;
         },
         "Töréspont beszúrva 0 objektumba."},
        {"Mozgatás onto a point answered Mégse",
         [&] {
             QueueButtonAnswer("Mégse");
             MoveSnapped("103", b104);
         },
         "Mozgatás elvetve (egybeeső pontok)."},
        {"a point dragged onto another answered Mégse",
         [&] {
             // DragPoint leaves SnapOn as it finds it, unlike MoveSnapped, so the case sets it
             // around the call. Without it the drop might miss 104 by part of a pixel and raise no
             // question.
             Form->FTools->SnapOn = true;
             QueueButtonAnswer("Mégse");
             DragPoint("103", b104);
             Form->FTools->SnapOn = false;
         },
         "Mozgatás elvetve (egybeeső pontok)."},
        {"Mozgatás onto its own base point", [&] { MoveSnapped("103", b103); },
         "Mozgatás: a célpont azonos a bázisponttal, nem történt módosítás."},
        {"Elforgatás by 0°",
         [&] {
             Select({Building});
             Choose("acToolRotate");
             Click(bottom);
             AnswerInput("0");
             // Enter, with the base point already given, brings up the box for the angle, so the
             // answer must be waiting by then. An angle of 0 leaves the coordinates as they were;
             // the next case does the same with the factor 1.
             Key(13);
         },
         "Elforgatás: nem történt módosítás."},
        {"Lépték 1.0",
         [&] {
             Select({Building});
             Choose("acToolScale");
             Click(bottom);
             AnswerInput("1");
             Key(13);
         },
         "Lépték: nem történt módosítás."},
        {"OK in Térkép adatai",
         [&] {
             QueueModalAnswer(mrOK);
             Choose("acMapData");
         },
         nullptr},
        {"OK in the text format dialog",
         [&] {
             Select({37});
             QueueModalAnswer(mrOK);
             Choose("acFormatText");
         },
         "Formázás: nem történt módosítás."},
        {"a number typed into the automatic field of the table grid",
         [&] {
             Choose("acTableGrid");
             TTableGridForm* f = TableGridFormInstance();
             ASSERT_NE(f, nullptr);
             f->CbTable->setCurrentIndex(f->CbTable->findData("EPULET"));
             // 0 stands for "not found", which works because data rows and the searched columns
             // count from 1.
             int32_t row = 0, col = 0;
             for (size_t i = 0; i < f->RowIds.size(); ++i)
                 if (f->RowIds[i] == Building) row = static_cast<int32_t>(i) + 1;
             for (int32_t c = 1; c < f->Grid->Model()->ColCount(); ++c)
                 if (f->Grid->Model()->Title(c) == "HRSZ") col = c;
             ASSERT_TRUE(row > 0 && col > 0);
             TStringGridModel* m = f->Grid->Model();
             // Writes through the model with the edit role, the way a cell editor hands over its
             // text. The typed 129 must not reach the map, and the cell must show the kept value
             // again.
             m->setData(m->index(row - 1, col), "129", Qt::EditRole);
             EXPECT_EQ(f->CellText(col, row), "123/1"); // what the map keeps
             EXPECT_EQ(Map->FindById(Building)->GetAttrValue("HRSZ"), "123/1");
         },
         nullptr},
        {"a coordinate retyped in the property panel",
         [&] {
             ShowPanelOf({PointNo("101")});
             Form->ApplyPropertyEdit("Y (kelet)", "650004.10");
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Run();
        // An answer left over would mean that the box the case counts on did not open, and it
        // would then answer a box of the next case.
        EXPECT_EQ(PendingModalAnswers(), 0);
        if (c.Status) {
            EXPECT_EQ(Status(), c.Status);
        }
        // The status has been read by now, so choosing a tool can no longer replace the message
        // under test. It also ends whatever the case left half done.
        Choose("acToolSelect");
        Form->UpdateAllActions();
        EXPECT_EQ(Form->Action("acRedo")->text().toStdString(), "Újra: Áthelyezés");
        EXPECT_EQ(Map->UndoStack.size(), 1u);
        EXPECT_FALSE(Map->Modified);
        // The title is refreshed before it is read; otherwise it could still show an older state.
        // The asterisk marks a modified map.
        Form->UpdateCaption();
        EXPECT_FALSE(Form->windowTitle().contains(" *")) << Form->windowTitle().toStdString();
        EXPECT_EQ(FirstDifference(Content(), content), "");
    }
    // The text of the redo action alone would not show that the step still works, so it is carried
    // out once after all the cases.
    Choose("acRedo");
    EXPECT_EQ(At("103").X, dragged.X);
    EXPECT_EQ(At("103").Y, dragged.Y);
}

// A coordinate retyped with another number of decimals is no change of the point, so the E-ING
// template's rules for a changed point (FELIRAT from the point number) do not run either.
TEST_F(MainUndoStepsTest, ARetypedCoordinateRunsNoRulesOfAChangedPoint) {
    OpenSample("eing_minta.velm");
    TMapPoint* p = PointNo("101");
    ASSERT_NE(p, nullptr);
    // FELIRAT has to start empty: had the rules run, it would be filled from the number, and the
    // comparison of the contents would show it.
    ASSERT_EQ(p->GetAttrValue("FELIRAT"), "");
    const std::string content = Content();
    ShowPanelOf({p});
    Form->ApplyPropertyEdit("Y (kelet)", "614003.0400");
    EXPECT_FALSE(Map->CanUndo());
    EXPECT_FALSE(Map->Modified);
    EXPECT_EQ(FirstDifference(Content(), content), "");
}

// At the limit of 100 steps an edit that changes nothing costs no old step; a batch edit that
// deletes costs one, as every edit that changes the map.
TEST_F(MainUndoStepsTest, AtTheLimitOnlyAChangeCostsTheOldestStep) {
    OpenSample("minta.velm");
    // Fills the stack exactly to its limit with numbered captions, so the caption at the front
    // tells how many old steps have been lost.
    for (size_t i = 0; i < MaxUndoSteps; ++i) Map->PushUndo(fmt::format("lépés {}", i), false);
    const TPt bottom = (At("101") + At("102")) * 0.5, top = (At("103") + At("104")) * 0.5;
    // The size alone proves nothing at the limit, since a new step that pushes out the oldest also
    // leaves it unchanged. The front caption gives it away: "lépés 0" means nothing was pushed,
    // "lépés 1" that one step was.
    const auto expectSteps = [&](const char* oldest) {
        EXPECT_EQ(Map->UndoStack.size(), MaxUndoSteps);
        EXPECT_EQ(Map->UndoStack.front()->Caption, oldest);
    };
    Choose("acToolChamfer");
    Click(bottom);
    AnswerInput("1");
    Click(top);
    EXPECT_EQ(Status(), "Letörés: Ugyanazon objektumnak csak két szomszédos szakasza között lehet.");
    expectSteps("lépés 0");
    Form->FTools->SnapOn = true;
    Choose("acToolInsVertex");
    Click(At("103"));
    Form->FTools->SnapOn = false;
    EXPECT_EQ(Status(), "Töréspont beszúrva 0 objektumba.");
    expectSteps("lépés 0");

    Select({36});
    // Answers are used in the order they are queued: first the batch dialog, then the question
    // that confirms the deletion. The cast to a reference throws if some other dialog opens.
    QueueModalAnswer([](QDialog& d) {
        auto& form = dynamic_cast<TBatchEditForm&>(d);
        form.ChkDel[bkText]->setChecked(true);
        form.btnOK->click();
        return form.result();
    });
    QueueButtonAnswer("&Igen");
    Choose("acToolBatchEdit");
    EXPECT_EQ(Map->FindById(36), nullptr);
    EXPECT_EQ(Map->UndoCaption(), "Csoportos módosítás");
    expectSteps("lépés 1");
}

// ---- random edits

// Answers whatever box comes next without judging it: an input box gets text, anything else the
// result.
void AnswerAny(const std::string& text, int result = mrOK) {
    // Text and result are captured by value, because the handler runs later, after this call has
    // returned. For an input box the result argument is ignored and OK is returned.
    QueueModalAnswer([text, result](QDialog& d) {
        if (auto* box = dynamic_cast<QInputDialog*>(&d)) {
            box->setTextValue(QString::fromStdString(text));
            return int(mrOK);
        }
        return result;
    });
}

// A box that nobody meant, before a step that may show one, is cancelled instead of waiting.
void Spare() {
    // Goes after the answer meant for the step, since the queue is worked off in order. Tidy
    // clears the ones not used, so they cannot cancel a box of a later step.
    for (int i = 0; i < 3; ++i) QueueModalAnswer(mrCancel);
}

// Adds random edits to the fixture, run on the sample named by the test parameter. The helpers
// give null when the map has nothing suitable, and the edits then return without doing anything,
// so one round need not add an undo step.
class MainUndoRandomTest : public MainUndoStepsTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Gives 0 to n - 1; n must not be 0.
    uint32_t Next(uint32_t n) { return static_cast<uint32_t>(Rng() % n); }
    // Draws evenly among the objects of type T that sit on a visible, unlocked layer and pass the
    // filter; an empty filter accepts all of them. The result is null when there are none, and no
    // random number is used then.
    template <class T> T* Any(const std::function<bool(const T&)>& fits = {}) {
        std::vector<T*> all;
        for (const auto& o : Map->Objects) {
            auto* t = dynamic_cast<T*>(o.get());
            const TLayerDef* l = Map->LayerOf(o.get());
            if (t && l && l->visible && !l->locked && (!fits || fits(*t))) all.push_back(t);
        }
        return all.empty() ? nullptr : all[Next(static_cast<uint32_t>(all.size()))];
    }
    // A shift of 0.25 m to 3 m on each axis, either way.
    TPt Shift() {
        // For example a minus sign and a draw of 3 give -0.25 * 4 = -1 m. The factor starts at 1,
        // so neither axis gets a shift of zero.
        const auto one = [this] { return (Next(2) ? 1 : -1) * 0.25 * (1 + Next(12)); };
        return {one(), one()};
    }
    // No other point within 0.5 m of p: a drop there asks nothing.
    bool Free(TPt p, int32_t self) const {
        for (const auto& o : Map->Objects)
            if (auto* q = dynamic_cast<const TMapPoint*>(o.get());
                q && q->Id != self && PtDist(p, {q->X, q->Y}) < 0.5)
                return false;
        return true;
    }
    TPolyEnt* Polygon() {
        // Four vertices are the least that the callers need: they use the corners 0 to 3 to name
        // two sides without a common corner.
        return Any<TPolyEnt>([](const TPolyEnt& p) { return p.IsPolygon() && p.Rings[0].size() >= 4; });
    }
    TPt Vertex(const TPolyEnt& p, size_t i) const {
        // Rings hold point ids, not coordinates, so the place is looked up through the point. The
        // index wraps around: 5 in a ring of four means vertex 1.
        const TMapPoint* q = Map->FindPointById(p.Rings[0][i % p.Rings[0].size()]);
        return {q->X, q->Y};
    }

    // An edit that changes the map (or, drawn by chance, changes nothing or is refused).
    void Edit() {
        // Cases 2 and 3 share one branch, so rotating and scaling come up twice as often as each
        // other kind of edit.
        switch (Next(7)) {
        case 0: {
            TMapPoint* p = Any<TMapPoint>([](const TMapPoint& q) { return !q.No.empty(); });
            if (!p) return;
            const int32_t id = p->Id;
            const TPt from{p->X, p->Y}, to = from + Shift();
            if (!Free(to, id)) return;
            Choose("acToolSelect");
            Select({id});
            Press(from);
            // Queued between press and release, because the drop is the moment when a box may come
            // up.
            Spare();
            Release(to);
            return;
        }
        case 1: {
            TMapObject* o = Next(2) ? static_cast<TMapObject*>(Any<TTextEnt>()) : Any<TSymbolEnt>();
            if (!o) return;
            TPt at;
            if (auto* t = dynamic_cast<TTextEnt*>(o))
                at = {t->X, t->Y};
            else
                at = {static_cast<TSymbolEnt*>(o)->X, static_cast<TSymbolEnt*>(o)->Y};
            Select({o->Id});
            Choose("acToolMove");
            Click(at);
            Spare();
            Click(at + Shift());
            return;
        }
        case 2:
        case 3: {
            TPolyEnt* p = Polygon();
            if (!p) return;
            const bool rotate = Next(2) == 0;
            // Angles first, then scale factors. The index starts at 0 or 3 accordingly: scaling
            // with a draw of 1 gives index 4, the factor 0.9.
            const char* values[] = {"15", "-30", "90", "1.1", "0.9", "1.25"};
            const TPt base = Vertex(*p, Next(4));
            Select({p->Id});
            Choose(rotate ? "acToolRotate" : "acToolScale");
            Click(base);
            AnswerAny(values[(rotate ? 0 : 3) + Next(3)]);
            Spare();
            Key(13);
            return;
        }
        case 4: {
            TMapObject* o = Next(2) ? static_cast<TMapObject*>(Any<TTextEnt>()) : Any<TSymbolEnt>();
            if (!o) return;
            Select({o->Id});
            Spare();
            Choose("acDelete");
            return;
        }
        case 5: {
            // Opposite sides of one polygon: mostly refused.
            TPolyEnt* p = Polygon();
            if (!p) return;
            const TPt a = (Vertex(*p, 0) + Vertex(*p, 1)) * 0.5, b = (Vertex(*p, 2) + Vertex(*p, 3)) * 0.5;
            Choose(Next(2) ? "acToolChamfer" : "acToolFillet");
            Click(a);
            AnswerAny("1");
            Spare();
            Click(b);
            return;
        }
        default: {
            TMapPoint* p = Any<TMapPoint>([](const TMapPoint& q) { return !q.No.empty(); });
            if (!p) return;
            const TPt to = TPt{p->X, p->Y} + Shift();
            if (!Free(to, p->Id)) return;
            ShowPanelOf({p});
            Spare();
            Form->ApplyPropertyEdit(Next(2) ? "Y (kelet)" : "X (észak)",
                                    FormatFixedInv(Next(2) ? to.X : to.Y, 2));
            return;
        }
        }
    }

    // An edit that is refused or changes nothing.
    void Idle() {
        // Drawn before the kind of edit is chosen, so it may be null or go unused; each branch
        // that needs it checks first.
        TPolyEnt* p = Polygon();
        switch (Next(6)) {
        case 0:
        case 1: {
            if (!p) return;
            const TPt base = Vertex(*p, 0);
            Select({p->Id});
            Choose(Next(2) ? "acToolRotate" : "acToolScale");
            Click(base);
            // The neutral value depends on which of the two tools was drawn: turning by 0 or
            // scaling by 1 changes nothing.
            AnswerAny(Form->FTools->Tool == 9 ? "0" : "1");
            Spare();
            Key(13);
            return;
        }
        case 2: {
            if (!p) return;
            const TPt at = Vertex(*p, 1);
            Form->FTools->SnapOn = true;
            Choose("acToolInsVertex");
            Spare();
            Click(at);
            Form->FTools->SnapOn = false;
            return;
        }
        case 3: {
            TTextEnt* t = Any<TTextEnt>();
            if (!t) return;
            Select({t->Id});
            AnswerAny("", mrOK);
            Spare();
            Choose("acFormatText");
            return;
        }
        case 4:
            AnswerAny("", mrOK);
            Spare();
            Choose("acMapData");
            return;
        default: {
            // The easting retyped with one more decimal, where the stored value has no more.
            TMapPoint* q = Any<TMapPoint>([](const TMapPoint& q) { return !q.No.empty(); });
            double back = 0;
            // Goes on only if three decimals reproduce the stored number exactly. 614003.04
            // becomes "614003.040" and reads back equal, so "614003.0400" is typed; 614003.0404
            // would come back as 614003.04, a real change, and is skipped.
            if (!q || !TryStrToFloatInv(FormatFixedInv(q->X, 3), back) || back != q->X) return;
            ShowPanelOf({q});
            Spare();
            Form->ApplyPropertyEdit("Y (kelet)", FormatFixedInv(q->X, 3) + "0");
            return;
        }
        }
    }

    // Every edit ends as a user ends it: Esc, then the select tool; a box nobody meant is cancelled.
    void Tidy() {
        // Esc and the tool change come while spare answers are still queued, so a box raised by
        // them is cancelled too. After that the queue is emptied and the selection dropped for the
        // next round.
        Key(27);
        Choose("acToolSelect");
        ClearModalAnswers();
        Map->ClearSelection();
        Form->SelectionChanged(nullptr);
    }

    // The fixed seed makes a failing run repeatable with the same build.
    std::mt19937 Rng{20260104};
};

// Edits of the tools, the property panel and the commands, undone and redone at random until the
// undo stack holds its 100 steps; then edits that change nothing. Undone to the start, the map
// saves as it did when opened.
TEST_P(MainUndoRandomTest, RandomEditsUndoneToTheStartSaveAsTheOpenedMap) {
    OpenSample(GetParam());
    // Saved once before any edit, so the end result is compared with the program's own output and
    // not with the bytes of the bundled sample.
    Choose("acSave");
    const std::string opened = Saved();
    // Stops as soon as the stack is full: one step more would push out the oldest, and undoing
    // could no longer reach the opened state. The bound of 1000 rounds keeps the loop finite, and
    // the check after it makes sure the limit was reached.
    for (int op = 0; op < 1000 && Map->UndoStack.size() < MaxUndoSteps; ++op) {
        // Out of ten rounds about six edit, two are idle, one undoes and one redoes; with nothing
        // to undo or redo the round does nothing.
        const uint32_t what = Next(10);
        if (what < 6)
            Edit();
        else if (what < 8)
            Idle();
        else if (what == 8 && Map->CanUndo())
            Choose("acUndo");
        else if (what == 9 && Map->CanRedo())
            Choose("acRedo");
        Tidy();
    }
    ASSERT_EQ(Map->UndoStack.size(), MaxUndoSteps);
    for (int op = 0; op < 12; ++op) {
        // The full stack cannot grow, so an unwanted step would show as another object at its end.
        // The pointer is just compared, not followed.
        const TUndoStep* newest = Map->UndoStack.back().get();
        Idle();
        EXPECT_EQ(Map->UndoStack.back().get(), newest) << Map->UndoCaption() << ": " << Status();
        Tidy();
    }
    EXPECT_EQ(Map->UndoStack.size(), MaxUndoSteps);
    while (Map->CanUndo()) Choose("acUndo");
    Choose("acSave");
    EXPECT_EQ(FirstDifference(Saved(), opened), "");
}

// Each sample is a test of its own with a new fixture, so both start from the same seed.
INSTANTIATE_TEST_SUITE_P(Samples, MainUndoRandomTest, ::testing::Values("minta.velm", "eing_minta.velm"));

} // namespace
