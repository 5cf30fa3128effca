// The batch edit tool and the area merge tool on the sample map: objects clicked on the map control
// reach the command in selection order; the batch command's undo step, deletions, selection changes
// and follow-ups; the area labels, detail points and the self-test's presets of these commands.
#include "annotate/fAreaLabel.h"
#include "annotate/fPointLabel.h"
#include "app/MainMapPickFixture.h"
#include "app/SidePanelFixture.h"
#include "construct/fStrip.h"
#include "data/uTemplateCatalog.h"
#include "edit/fBatchEdit.h"
#include "model/uMapDoc.h"
#include "platform/uDialogChoices.h"
#include "support/LeadingNumber.h"
#include "ui/uRadioGroup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Runs on the sample map, so the tests find suitable parcels and points by search instead of
// building them. Map is a plain pointer to the opened document. Prompts collects the texts the
// tools send, in order, so its last element is the latest prompt.
class MainBatchEditTest : public SidePanelTest {
protected:
    void SetUp() override {
        SidePanelTest::SetUp();
        Map = OpenSampleMapOnScreen();
        ASSERT_NE(Map, nullptr);
        Form->ZoomAll();
        // With snapping on, a click could be drawn to a nearby point, and the pixel worked out by
        // PixelOf would no longer decide what is hit.
        Form->FTools->SnapOn = false;
        // The handler already installed is kept and called after the text is recorded. Replacing
        // it outright would cut the form off from its own prompts.
        auto shown = Form->FTools->OnPrompt;
        Form->FTools->OnPrompt = [this, shown](const std::string& text) {
            Prompts.push_back(text);
            if (shown) shown(text);
        };
    }
    void Choose(const char* action) {
        // QAction::trigger does nothing on a disabled action, so the enabled states are refreshed
        // for the current map and selection first.
        Form->UpdateAllActions();
        Form->Action(action)->trigger();
    }
    void ClickPixel(int32_t x, int32_t y) {
        // Move, press and release share one pixel, which makes the sequence a click and not a
        // drag.
        Form->MapMouseMove(nullptr, 0, x, y);
        Form->MapMouseDown(nullptr, 0, 0, x, y);
        Form->MapMouseUp(nullptr, 0, 0, x, y);
    }
    void Enter() {
        int32_t key = 13;
        Form->MapKeyDown(nullptr, key, 0);
    }
    // A pixel whose best pick is obj: its point, or a place inside its ring.
    bool PixelOf(TMapObject* obj, int32_t& x, int32_t& y) {
        // Places to try, in map coordinates. Any other kind of object leaves the list empty, so
        // the result is false and x and y stay untouched.
        std::vector<TPt> tries;
        if (auto* p = dynamic_cast<TMapPoint*>(obj)) tries.push_back({p->X, p->Y});
        if (auto* poly = dynamic_cast<TPolyEnt*>(obj)) {
            const TPtArray ring = Map->RingCoords(poly, 0);
            // The trial places lie on the way from the label point to each vertex, in steps of 20,
            // 40 and 60 percent. With the label point at (5, 5) and a vertex at (10, 10) they are
            // (6, 6), (7, 7) and (8, 8). Several are needed because a building, text or point may
            // cover some of them.
            const TPt c = PolygonLabelPoint(ring);
            for (TPt v : ring)
                for (double f : {0.2, 0.4, 0.6}) tries.push_back(c + (v - c) * f);
        }
        for (TPt t : tries) {
            const auto s = Form->FViewport->MapToScreen(t);
            x = static_cast<int32_t>(std::lround(s.X));
            y = static_cast<int32_t>(std::lround(s.Y));
            // Asks the tool's own picking code for the pixel. Only the first candidate counts: an
            // object listed behind another one would not be its best pick. After a false result x
            // and y hold the last failed pixel, so callers must check the result before clicking.
            Form->FTools->CollectCandidates(x, y, {Map});
            if (!Form->FTools->PickCandidates.empty() && Form->FTools->PickCandidates.front() == obj)
                return true;
        }
        return false;
    }
    // The first polygon in the map's list with this HRSZ value, or null, which is why callers
    // assert the result before using it.
    TPolyEnt* Parcel(const std::string& hrsz) const {
        for (const auto& o : Map->Objects)
            if (auto* p = dynamic_cast<TPolyEnt*>(o.get()); p && p->GetAttrValue("HRSZ") == hrsz) return p;
        return nullptr;
    }
    // Numbered points that a click picks, up to n.
    TMapObjArray PickablePoints(size_t n) {
        TMapObjArray pts;
        for (const auto& o : Map->Objects) {
            auto* p = dynamic_cast<TMapPoint*>(o.get());
            int32_t x = 0, y = 0;
            // The cheap tests come first, as PixelOf collects candidates for each place it tries.
            // The points keep the order of the map's list, and there may be fewer than n, so the
            // caller has to check the size.
            if (p && !p->No.empty() && PixelOf(p, x, y)) pts.push_back(p);
            if (pts.size() == n) break;
        }
        return pts;
    }

    TMapDoc* Map = nullptr;
    std::vector<std::string> Prompts;
};

TEST_F(MainBatchEditTest, ClickedObjectsReachTheDialogAndOneUndoStepRenumbersThem) {
    const TMapObjArray pts = PickablePoints(3);
    ASSERT_EQ(pts.size(), 3u);
    TPolyEnt* parcel = Parcel("123/2");
    ASSERT_NE(parcel, nullptr);
    // Queued before anything opens the dialog: a modal dialog blocks its caller, so these checks
    // have to run from inside it while Enter is still being handled.
    QueueModalAnswer([](QDialog& d) {
        auto& form = dynamic_cast<TBatchEditForm&>(d);
        EXPECT_EQ(form.KindCount(bkPoint), 3);
        EXPECT_EQ(form.KindCount(bkArea), 1);
        form.ChkRenum->setChecked(true);
        form.edStart->setText("9001");
        form.btnOK->click();
        return form.result();
    });
    // The batch command opens its dialog at once when objects are already selected, as the tests
    // on the small map rely on. An empty selection makes it start with picking.
    Map->ClearSelection();
    Choose("acToolBatchEdit");
    ASSERT_EQ(Form->FTools->Tool, 60);
    // Clicked in any order: the list handed over follows the map's list, the dialog sorts by kind.
    for (TMapObject* o : TMapObjArray{pts[2], parcel, pts[0], pts[1]}) {
        int32_t x = 0, y = 0;
        ASSERT_TRUE(PixelOf(o, x, y));
        ClickPixel(x, y);
        EXPECT_TRUE(o->Selected);
    }
    EXPECT_EQ(Prompts.back(), "Csoportos módosítás: kijelölve: 4 objektum. Ablak: Enter / jobb gomb.");
    // Taken before Enter, so that the last check can compare both the objects and their order with
    // what the batch leaves selected.
    const TMapObjArray expected = Map->SelectedObjects();
    Enter();
    // An answer leaves the queue when a dialog takes it, so zero proves that the dialog really
    // opened and the checks inside it ran.
    EXPECT_EQ(PendingModalAnswers(), 0);
    EXPECT_EQ(Map->UndoCaption(), "Csoportos módosítás");
    EXPECT_EQ(Form->StatusPanelText(3), "Csoportos módosítás: módosult – pont: 3. A kijelölés megmaradt "
                                        "(kattintással módosítható); ablak: Enter / jobb gomb.");
    // Renumbered in their former number order from 9001.
    std::vector<std::string> numbers;
    for (TMapObject* o : pts) numbers.push_back(static_cast<TMapPoint*>(o)->No);
    // Which point gets which number depends on the old numbers, so only the set is compared.
    // Sorting as text is enough here because all three numbers have four digits.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<std::string>{"9001", "9002", "9003"}));
    EXPECT_EQ(Form->FTools->Tool, 60);
    EXPECT_EQ(Map->SelectedObjects(), expected); // kept for the next change
}

TEST_F(MainBatchEditTest, AreaMergeNeedsTwoParcels) {
    TPolyEnt* a = Parcel("123/2");
    ASSERT_NE(a, nullptr);
    TPolyEnt* b = nullptr;
    int32_t bx = 0, by = 0;
    // PixelOf stands last in the condition and the loop stops at its first success, so bx and by
    // still hold the pixel of b afterwards.
    for (const auto& o : Map->Objects)
        if (auto* p = dynamic_cast<TPolyEnt*>(o.get());
            p && p != a && p->IsPolygon() && !p->GetAttrValue("HRSZ").empty() && PixelOf(p, bx, by)) {
            b = p;
            break;
        }
    ASSERT_NE(b, nullptr);
    std::vector<TEditObjList> merges;
    // The recorder takes the place of the form's merge handler. Nothing is merged, both parcels
    // stay valid, and the test sees just what the tool hands over and how often.
    Form->FTools->OnAreaMerge = [&merges](const TEditObjList& objects) { merges.push_back(objects); };
    Map->ClearSelection();
    // One parcel is selected in advance. Neither choosing the tool nor Enter may hand over a
    // single polygon; Enter asks for more instead.
    a->SetSelected(true);
    Choose("acToolAreaMerge");
    EXPECT_TRUE(merges.empty());
    Enter();
    EXPECT_TRUE(merges.empty());
    EXPECT_EQ(Prompts.back(),
              "Területegyesítés: jelöljön ki legalább két (nem zárolt rétegen lévő) poligont.");
    // The click adds b to the selection that already holds a, which brings the count to the
    // required two.
    ClickPixel(bx, by);
    EXPECT_TRUE(b->Selected);
    Enter();
    ASSERT_EQ(merges.size(), 1u);
    TEditObjList expected = {a, b};
    // The objects are handed over in the order of the map's list, not of selection. If b has index
    // 3 and a index 8, the expected list is b, a, although a was selected first.
    if (Map->IndexOf(b) < Map->IndexOf(a)) std::swap(expected[0], expected[1]);
    EXPECT_EQ(merges[0], expected);
}

// ---- the commands on a small map

const std::string KeepsSelection =
    ". A kijelölés megmaradt (kattintással módosítható); ablak: Enter / jobb gomb.";

// Works on a small map that each test fills itself, so counts of texts, selected objects and undo
// steps can be checked exactly. Commands start from objects selected beforehand, and the dialogs
// are answered from a queue.
class MainPickedTest : public MainMapPickTest {
protected:
    void SetUp() override {
        MainMapPickTest::SetUp();
        // The remembered dialog settings outlive a single form. Resetting them keeps the layer or
        // options chosen in one test from becoming the starting values of the next.
        DialogChoices().PointLabel = TPointLabelSettings();
        DialogChoices().AreaLabel = TAreaLabelSettings();
    }
    void Select(std::initializer_list<TMapObject*> objects) {
        Map->ClearSelection();
        for (TMapObject* o : objects) o->SetSelected(true);
        // The form is told once, after the last object, so it acts on the complete selection.
        Form->SelectionChanged(nullptr);
    }
    TMapPoint* Numbered(const std::string& no, double x, double y) {
        TMapPoint* p = AddPoint(x, y);
        p->No = no;
        return p;
    }
    // Answers the next batch dialog: set runs on it, then its OK.
    void Batch(std::function<void(TBatchEditForm&)> set) {
        // The function is captured by value because it runs only when the dialog opens, long after
        // Batch has returned. Settings go in before OK is clicked, and the form's own result is
        // passed on, so a refused OK is not mistaken for an accepted one.
        AnswerWith<TBatchEditForm>([set](TBatchEditForm& f) {
            set(f);
            f.btnOK->click();
            return f.result();
        });
    }
    std::vector<TTextEnt*> Texts() const { return All<TTextEnt>(); }
};

TEST_F(MainPickedTest, DeclinedDeletionsLeaveNoUndoStep) {
    TPolyEnt* line = AddLine({0, 0}, {10, 0});
    // Rings hold point ids, so the line's first vertex has to be looked up. As the line uses this
    // point, deleting it raises a second question after the batch's own.
    TMapPoint* end = Map->FindPointById(line->Rings[0][0]);
    struct Case {
        const char* first;  // the batch's own question
        const char* second; // the deletion's question about the line using the point; none: not asked
        std::string status;
    } const cases[] = {
        {"&Nem", nullptr, "Csoportos módosítás: a törlés elmaradt, nem történt módosítás."},
        {"&Igen", "&Nem", "Csoportos módosítás: nem történt módosítás" + KeepsSelection},
    };
    // Both cases can share one map because neither may change it. Answers are queued in the order
    // of the dialogs: the batch form, its question, then the question about the line if one is
    // expected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        Select({end});
        Batch([](TBatchEditForm& f) { f.ChkDel[bkPoint]->setChecked(true); });
        std::string asked;
        QueueButtonAnswer(c.first, &asked);
        if (c.second) QueueButtonAnswer(c.second);
        Trigger("acToolBatchEdit");
        EXPECT_EQ(PendingModalAnswers(), 0);
        EXPECT_EQ(asked, "A kijelölésből 1 objektum törlődik. Folytatja?");
        EXPECT_EQ(Status(), c.status);
        EXPECT_FALSE(Map->CanUndo());
        EXPECT_GE(Map->IndexOf(end), 0);
    }
}

TEST_F(MainPickedTest, DeletingAndModifyingIsOneUndoStep) {
    TMapPoint* a = Numbered("1", 0, 0);
    TMapPoint* b = Numbered("2", 10, 0);
    TTextEnt* text = AddText("törlendő");
    Select({a, b, text});
    Batch([](TBatchEditForm& f) {
        f.ChkRenum->setChecked(true);
        f.edStart->setText("501");
        f.ChkDel[bkText]->setChecked(true);
    });
    QueueButtonAnswer("&Igen");
    Trigger("acToolBatchEdit");
    EXPECT_EQ(PendingModalAnswers(), 0);
    // The address serves only for the lookup. The text has left the map, so it must not be read
    // through this pointer any more.
    EXPECT_EQ(Map->IndexOf(text), -1);
    EXPECT_EQ(a->No, "501");
    EXPECT_EQ(Map->UndoStack.size(), 1u);
    EXPECT_EQ(Map->UndoCaption(), "Csoportos módosítás");
    EXPECT_EQ(Status(), "Csoportos módosítás: módosult – pont: 2; 1 objektum törölve" + KeepsSelection);
    EXPECT_TRUE(a->Selected && b->Selected);
    EXPECT_EQ(Form->FTools->Tool, 60);
    // The id is saved because the pointers a and b cannot be relied on after Undo; the point is
    // looked up again by its id.
    const int32_t first = a->Id;
    Map->Undo(); // the objects come back as new ones
    EXPECT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Map->FindPointById(first)->No, "1");
}

TEST_F(MainPickedTest, NarrowingTheBatchToNothingIsACancel) {
    TPolyEnt* line = AddLine({0, 0}, {10, 0});
    Map->ClearSelection(); // handed over by the tool while nothing stays selected
    AnswerWith<TBatchEditForm>([](TBatchEditForm& f) {
        // The line is the batch's only object, so removing it leaves nothing to edit. Returning
        // the form's own result shows that the form itself ends as cancelled.
        f.findChild<QPushButton*>("btnRelL0Del")->click();
        return f.result();
    });
    Form->FTools->SetTool(60);
    Form->FTools->OnBatchEdit({line});
    EXPECT_EQ(PendingModalAnswers(), 0);
    EXPECT_EQ(Status(), "Csoportos módosítás: mégse.");
    EXPECT_EQ(Form->FTools->Tool, 0);
}

TEST_F(MainPickedTest, ThePointLabelFollowUpLabelsTheBatchPointsAndTheBatchToolReturns) {
    TMapPoint* a = Numbered("1", 0, 0);
    TMapPoint* b = Numbered("2", 10, 0);
    Numbered("3", 20, 0)->SetSelected(false); // not in the batch
    TPolyEnt* line = AddLine({0, 5}, {10, 5});
    Select({a, b, line});
    // Two dialogs follow each other here, so two answers are queued: the batch form with the
    // follow-up ticked, then the label form it leads to. Three objects are selected, but the label
    // form must count just the two points.
    Batch([](TBatchEditForm& f) { f.ChkPLabel->setChecked(true); });
    AnswerWith<TPointLabelForm>([](TPointLabelForm& f) {
        EXPECT_EQ(f.lblHead->text().toStdString(), "2 pont (2 kijelölt objektumból)");
        f.btnOK->click();
        return f.result();
    });
    Trigger("acToolBatchEdit");
    EXPECT_EQ(PendingModalAnswers(), 0);
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[0]->Text, "1");
    EXPECT_EQ(Form->FTools->Tool, 60);
    EXPECT_TRUE(a->Selected && b->Selected && line->Selected);
    EXPECT_EQ(Map->SelectedCount(), 3);
}

TEST_F(MainPickedTest, TheSymbolAngleIsMeasuredRawAndTheDialogShowsAgain) {
    AddPoint(0, 10);
    AddPoint(0, 0);
    auto s = std::make_unique<TSymbolEnt>();
    s->X = 5;
    s->Layer = 7;
    TMapObject* symbol = Map->AddObject(std::move(s));
    Select({symbol});
    View({0, 5});
    AnswerWith<TBatchEditForm>([this](TBatchEditForm& f) {
        // The clicks must reach the map after the dialog has given way to measuring. A zero timer
        // waits until events are processed again, so it is set before the button is pressed. From
        // (0, 10) to (0, 0) the direction is straight down, which is -90 degrees.
        QTimer::singleShot(0, Form.get(), [this] {
            ClickAt({0, 10});
            ClickAt({0, 0});
        });
        f.btnSAngle->click();
        return f.result();
    });
    AnswerWith<TBatchEditForm>([](TBatchEditForm& f) {
        EXPECT_NEAR(LeadingNumber(f.edSAngle->text().toStdString()), -90, 1e-9); // not turned upright
        EXPECT_TRUE(f.ChkSAngle->isChecked());
        f.btnCancel->click();
        return f.result();
    });
    Trigger("acToolBatchEdit");
    EXPECT_EQ(PendingModalAnswers(), 0);
    EXPECT_EQ(Status(), "Csoportos módosítás: mégse.");
}

TEST_F(MainPickedTest, CancelsReturnToTheSelectionTool) {
    // Vertex adoption is an E-ING command: it shows, and can run, on an E-ING map.
    Map->Template->exportFormat = "eing28";
    Form->UpdateCaption();
    TPolyEnt* square = AddPoly(okPolygon, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 10);
    struct Case {
        const char* action;
        const char* status;
    } const cases[] = {{"acToolBatchEdit", "Csoportos módosítás: mégse."},
                       {"acAreaLabel", "Terület megírás: mégse."},
                       {"acToolVertexAdopt", "Részletponttá alakítás: mégse."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        Select({square});
        QueueModalAnswer([](QDialog& d) {
            // The buttons are found by object name, so one answer serves three different forms. A
            // rejected QDialog has result 0, which is replaced by mrCancel.
            for (QPushButton* b : d.findChildren<QPushButton*>("btnCancel")) b->click();
            return d.result() != 0 ? d.result() : int(mrCancel);
        });
        Trigger(c.action);
        EXPECT_EQ(PendingModalAnswers(), 0);
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(Form->FTools->Tool, 0);
        EXPECT_FALSE(Map->CanUndo());
    }
}

TEST_F(MainPickedTest, AreaLabelsAreWrittenAndTheToolStays) {
    TPolyEnt* square = AddPoly(okPolygon, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 10);
    // The first run writes the label, the second finds it and skips the polygon, so one text
    // remains and the final status reports 0 labels and 1 skipped. Each run clears the selection,
    // hence the new Select.
    for (int run = 0; run < 2; ++run) {
        Select({square});
        AnswerWith<TAreaLabelForm>([](TAreaLabelForm& f) {
            f.cbLayer->setCurrentIndex(f.cbLayer->findData(7));
            f.btnOK->click();
            return f.result();
        });
        Trigger("acAreaLabel");
        EXPECT_EQ(PendingModalAnswers(), 0);
        EXPECT_EQ(Form->FTools->Tool, 74);
        EXPECT_EQ(Map->SelectedCount(), 0);
    }
    EXPECT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Status(), "Terület megírás: 0 felirat, 1 poligon kimaradt (már megvan ez a felirata). Újabb "
                        "poligonok: kattintással, ablak: Enter / jobb gomb.");
}

TEST_F(MainPickedTest, TheSelfTestsPresetsReplaceEveryDialog) {
    // Vertex adoption is an E-ING command: it shows, and can run, on an E-ING map.
    Map->Template->exportFormat = "eing28";
    Form->UpdateCaption();
    TPolyEnt* square = AddPoly(okPolygon, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 10);
    // Only this corner gets a number, so the point label command at the end has exactly one label
    // to write.
    Map->FindPointById(square->Rings[0][0])->No = "1";
    Form->FSelfTest = true;
    // Without a preset every dialog is cancelled.
    struct Case {
        const char* action;
        const char* status;
    } const cases[] = {{"acPointLabel", "Pontmegírás: mégse."},
                       {"acSymbolize", "Jelkulcsozás: mégse."},
                       {"acToolBatchEdit", "Csoportos módosítás: mégse."},
                       {"acAreaLabel", "Terület megírás: mégse."},
                       {"acToolVertexAdopt", "Részletponttá alakítás: mégse."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        Select({square});
        Trigger(c.action);
        EXPECT_EQ(Status(), c.status);
    }
    // With a preset OK the hook fills the dialog.
    Form->FSelfTestPointLabelResult = mrOK;
    // The layer is chosen after the general preset, so the preset cannot overwrite it. It is found
    // by its data value 7, not by its row in the list.
    Form->FSelfTestPointLabelHook = [this](TPointLabelForm& f) {
        Form->PresetPointLabelForm(f);
        f.cbLayer->setCurrentIndex(f.cbLayer->findData(7));
    };
    Select({square});
    Trigger("acPointLabel");
    EXPECT_EQ(Status(), "Pontmegírás: 1 felirat. Újabb pontok: kattintással, ablak: Enter / jobb gomb.");
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0]->Text, "1");
    Form->FSelfTest = false;
}

TEST_F(MainPickedTest, TheZoneDialogsPreset) {
    auto layer = std::make_unique<TLayerDef>();
    layer->no = 22;
    layer->name = "Övezet";
    layer->geometry = lgPolygon;
    Map->Template->Layers.push_back(std::move(layer));
    TStripForm form;
    form.FillLayerCombo(LayersOfGeometry(*Map->Template, {lgPolygon, lgAny}), 10);
    // Ticked beforehand, so that the unticked box checked below can only come from the preset.
    form.chkMerge->setChecked(true);
    Form->PresetStripForm(form);
    EXPECT_TRUE(form.rbSingle->isChecked());
    EXPECT_EQ(form.edWidth->text().toStdString(), "1,5");
    EXPECT_EQ(form.rgKind->ItemIndex(), 0);
    EXPECT_EQ(form.rgCap->ItemIndex(), 1);
    EXPECT_EQ(form.edAngle->text().toStdString(), "45");
    EXPECT_FALSE(form.chkMerge->isChecked());
    EXPECT_EQ(form.SelectedLayer(), 22);
}

} // namespace
