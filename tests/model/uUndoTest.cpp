#include "model/uMapDoc.h"

#include "model/DescribeObject.h"
#include "model/uCadastre.h"
#include "model/uPointLookup.h"
#include "model/uPrintArea.h"
#include "model/uUcs.h"
#include "support/DocBuilder.h"
#include "support/TestTempDir.h"

#include "model/uTemplate.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace {

TMapPoint* AddPoint(TMapDoc& doc, double x, double y) {
    return TDocBuilder{doc}.Point(x, y);
}

TTextEnt* AddLeaderText(TMapDoc& doc, TPt anchor) {
    auto t = std::make_unique<TTextEnt>();
    t->Text = "12/3";
    t->X = anchor.X + 5;
    t->Y = anchor.Y + 5;
    t->Flagged = true;
    t->FlagX = anchor.X;
    t->FlagY = anchor.Y;
    return static_cast<TTextEnt*>(doc.AddObject(std::move(t)));
}

TSymbolEnt* AddSymbol(TMapDoc& doc, const std::string& sym, double angle) {
    auto s = std::make_unique<TSymbolEnt>();
    s->Sym = sym;
    s->Angle = angle;
    return static_cast<TSymbolEnt*>(doc.AddObject(std::move(s)));
}

TLayerDef* AddLayer(TMapDoc& doc, int32_t no) {
    auto l = std::make_unique<TLayerDef>();
    l->no = no;
    doc.Template->Layers.push_back(std::move(l));
    return doc.Template->Layers.back().get();
}

// What undo and redo must bring back: every object's identity and the fields the tests change.
std::string Content(const TMapDoc& doc) {
    std::string s = fmt::format("next={};", doc.NextId);
    for (const std::string& line : doc.Meta) s += line + ";";
    for (const auto& o : doc.Objects) {
        s += fmt::format("[{}:{}:{}", o->Id, static_cast<int>(o->GetKind()), o->Selected);
        if (auto* p = dynamic_cast<const TMapPoint*>(o.get()))
            s += fmt::format(":{},{}:{}", p->X, p->Y, p->Sym);
        if (auto* t = dynamic_cast<const TTextEnt*>(o.get())) s += fmt::format(":{},{}", t->FlagX, t->FlagY);
        if (auto* y = dynamic_cast<const TSymbolEnt*>(o.get())) s += fmt::format(":{}@{}", y->Sym, y->Angle);
        for (const std::string& a : o->Attrs) s += ":" + a;
        s += "]";
    }
    return s;
}

void ExpectIndexed(const TMapDoc& doc) {
    ASSERT_EQ(doc.IdIndex.Size(), doc.Objects.size());
    for (const auto& o : doc.Objects) EXPECT_EQ(doc.FindById(o->Id), o.get());
}

} // namespace

TEST(Undo, StackKeepsTheNewestHundredSteps) {
    TMapDoc doc;
    for (int i = 1; i <= 101; ++i) {
        doc.PushUndo(fmt::format("lépés {}", i), false);
        AddPoint(doc, i, i);
    }
    EXPECT_EQ(doc.UndoStack.size(), 100u);
    EXPECT_EQ(doc.UndoCaption(), "lépés 101");
    int undone = 0;
    std::string last;
    while (doc.CanUndo()) {
        last = doc.UndoCaption();
        doc.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(last, "lépés 2");
    EXPECT_EQ(doc.Objects.size(), 1u); // the first step's point can no longer be undone
    EXPECT_EQ(doc.RedoStack.size(), 100u);
}

TEST(Undo, UndoAndRedoSwapWholeStates) {
    TMapDoc doc;
    TMapPoint* p = AddPoint(doc, 1, 2);
    const int32_t id = p->Id;
    p->SetSelected(true);
    doc.Meta.AddPair("hrsz", "12");
    const std::string before = Content(doc);

    doc.PushUndo("Pont mozgatása", false);
    p->X = 10;
    p->SetSelected(false);
    p->SetAttrValue("PONTSZAM", "7");
    AddPoint(doc, 3, 4);
    doc.Meta.AddPair("megjegyzes", "x");
    const std::string after = Content(doc);

    doc.Undo();
    EXPECT_EQ(Content(doc), before);
    EXPECT_NE(doc.FindById(id), p); // a new object: outside references are looked up again
    EXPECT_EQ(doc.RedoCaption(), "Pont mozgatása");
    EXPECT_FALSE(doc.CanUndo());
    ExpectIndexed(doc);

    doc.Redo();
    EXPECT_EQ(Content(doc), after);
    EXPECT_EQ(doc.UndoCaption(), "Pont mozgatása");
    EXPECT_FALSE(doc.CanRedo());
    ExpectIndexed(doc);
    // Snapshots never share objects: changing the document leaves the stored copy alone.
    doc.FindPointById(id)->X = 99;
    doc.Undo();
    EXPECT_EQ(Content(doc), before);

    doc.PushUndo("Új pont", false);
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_EQ(doc.RedoCaption(), "");
}

TEST(Undo, ModifiedAndChangeCounter) {
    struct TCase {
        const char* Name;
        void (*Run)(TMapDoc&);
    };
    const TCase cases[] = {
        {"undo", [](TMapDoc& d) { d.Undo(); }},
        {"redo", [](TMapDoc& d) { d.Undo(), d.SetModified(false), d.Redo(); }},
        {"revert", [](TMapDoc& d) { d.RevertToLastUndo(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMapDoc doc;
        AddPoint(doc, 0, 0);
        doc.SetModified(false);
        int32_t counter = doc.ChangeCounter;
        doc.PushUndo("Törlés", false);
        EXPECT_TRUE(doc.Modified);
        EXPECT_EQ(doc.ChangeCounter, counter + 1);
        doc.RemoveObject(doc.Objects[0].get());
        doc.SetModified(false); // as after saving
        counter = doc.ChangeCounter;
        c.Run(doc);
        EXPECT_TRUE(doc.Modified);
        EXPECT_GE(doc.ChangeCounter, counter + 2);
    }
}

TEST(Undo, RevertAndDropLeaveTheRedoStack) {
    TMapDoc doc;
    AddPoint(doc, 0, 0);
    doc.PushUndo("A", false);
    AddPoint(doc, 1, 1);
    doc.Undo();
    ASSERT_TRUE(doc.CanRedo());

    doc.UndoStack.push_back(TakeUndoStep(doc, "B", false)); // a push would end the redo chain
    AddPoint(doc, 2, 2);
    doc.RevertToLastUndo();
    EXPECT_EQ(doc.Objects.size(), 1u);
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_EQ(doc.RedoCaption(), "A");

    doc.UndoStack.push_back(TakeUndoStep(doc, "C", false));
    AddPoint(doc, 3, 3);
    doc.DropLastUndo();
    EXPECT_EQ(doc.Objects.size(), 2u); // dropped, not restored
    EXPECT_FALSE(doc.CanUndo());
    doc.DropLastUndo();
    doc.RevertToLastUndo();
    doc.Undo();
    EXPECT_EQ(doc.Objects.size(), 2u);
    doc.ClearUndoRedo();
    EXPECT_FALSE(doc.CanRedo());
}

// The listener hears each change of the stacks once, after it, and nothing when nothing changed.
TEST(Undo, EveryStackChangeTellsTheListener) {
    TempDir dir;
    const std::string file = (dir.Path / "lista.velm").string();
    TMapDoc doc;
    std::vector<std::string> heard; // the newest undo and redo captions the listener found
    doc.OnUndoChanged = [&] { heard.push_back(doc.UndoCaption() + "|" + doc.RedoCaption()); };
    const struct {
        const char* Name;
        std::function<void()> Op;
        std::vector<std::string> Heard;
    } cases[] = {
        {"push",
         [&] {
             doc.PushUndo("A", false);
             AddPoint(doc, 0, 0);
         },
         {"A|"}},
        {"second push",
         [&] {
             doc.PushUndo("B", true);
             AddPoint(doc, 1, 1);
         },
         {"B|"}},
        {"undo", [&] { doc.Undo(); }, {"A|B"}},
        {"redo", [&] { doc.Redo(); }, {"B|"}},
        {"push ends the redo chain",
         [&] {
             doc.Undo();
             doc.PushUndo("C", false);
         },
         {"A|B", "C|"}},
        {"drop gives the redo step back", [&] { doc.DropLastUndo(); }, {"A|B"}},
        {"revert", [&] { doc.RevertToLastUndo(); }, {"|B"}},
        {"clear the redo step", [&] { doc.ClearUndoRedo(); }, {"|"}},
        {"nothing to change",
         [&] {
             doc.Undo();
             doc.Redo();
             doc.DropLastUndo();
             doc.RevertToLastUndo();
             doc.ClearUndoRedo();
             doc.SaveMapXml(file);
             doc.LoadMapXml(file);
             doc.Clear();
         },
         {}},
        {"a push taken back",
         [&] {
             doc.PushUndo("D", false);
             doc.Undo();
             doc.PushUndo("E", false);
             doc.RevertToLastUndo();
         },
         {"D|", "|D", "E|", "|D"}},
        {"clear", [&] { doc.ClearUndoRedo(); }, {"|"}},
        {"the document cleared",
         [&] {
             doc.PushUndo("F", false);
             doc.Clear();
         },
         {"F|", "|"}},
        {"a map read",
         [&] {
             doc.PushUndo("G", false);
             doc.LoadMapXml(file);
         },
         {"G|", "|"}},
        {"a new map from a template",
         [&] {
             doc.PushUndo("H", false);
             doc.NewFromTemplate(nullptr);
         },
         {"H|", "|"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        heard.clear();
        c.Op();
        EXPECT_EQ(heard, c.Heard);
    }
    // A document going away with its steps calls no one.
    int calls = 0;
    {
        TMapDoc gone;
        gone.PushUndo("I", false);
        gone.OnUndoChanged = [&calls] { ++calls; };
    }
    EXPECT_EQ(calls, 0);
}

namespace {
std::string Stacks(const TMapDoc& doc) {
    std::string s;
    for (const auto& step : doc.UndoStack) s += step->Caption + ",";
    s += "/";
    for (const auto& step : doc.RedoStack) s += step->Caption + ",";
    return s;
}
} // namespace

// A command refused, cancelled or empty after its push leaves both stacks as before the push (the
// redo steps, and the oldest step at the limit) and a clean map clean.
TEST(Undo, ATakenBackPushLeavesTheStacksAndTheFlag) {
    const struct {
        const char* Name;
        std::function<void(TMapDoc&)> End;
        bool Unchanged;
    } ends[] = {
        {"a refusal after a change reverts",
         [](TMapDoc& d) {
             AddPoint(d, -1, -1);
             d.SetModified(true);
             d.RevertToLastUndo();
         },
         true},
        {"a cancel after undoing its own change drops",
         [](TMapDoc& d) {
             TMapPoint* p = d.FindPointById(1);
             p->X += 5;
             p->SetSelected(true); // a pick and its release: no change of the map
             d.SetModified(true);
             p->X -= 5;
             p->SetSelected(false);
             d.DropLastUndo();
         },
         true},
        {"nothing changed",
         [](TMapDoc& d) {
             d.SetModified(true);
             EXPECT_TRUE(d.DropLastUndoIfUnchanged());
         },
         true},
        {"a drop after a change keeps the change and its mark",
         [](TMapDoc& d) {
             AddPoint(d, -1, -1);
             EXPECT_FALSE(d.DropLastUndoIfUnchanged());
             d.SetModified(true);
             d.DropLastUndo();
         },
         false},
        {"a nested push taken back, then the outer one",
         [](TMapDoc& d) {
             d.PushUndo("belső", false);
             AddPoint(d, -1, -1);
             d.RevertToLastUndo();
             d.RevertToLastUndo();
         },
         true},
    };
    for (const size_t steps : {size_t(3), MaxUndoSteps})
        for (const auto& e : ends) {
            SCOPED_TRACE(fmt::format("{} steps, {}", steps, e.Name));
            TMapDoc doc;
            for (size_t i = 0; i < steps; ++i) {
                doc.PushUndo(std::to_string(i), false);
                AddPoint(doc, double(i), 0);
            }
            if (steps < MaxUndoSteps) doc.Undo();
            doc.SetModified(false);
            const std::string before = Stacks(doc), content = Content(doc);
            const size_t held = doc.UndoStack.size();
            doc.PushUndo("Parancs", false);
            EXPECT_EQ(doc.UndoCaption(), "Parancs");
            EXPECT_FALSE(doc.CanRedo());
            EXPECT_EQ(doc.UndoStack.size(), std::min(held + 1, MaxUndoSteps));
            e.End(doc);
            EXPECT_EQ(Stacks(doc), before);
            EXPECT_EQ(Content(doc) == content, e.Unchanged);
            EXPECT_EQ(doc.Modified, !e.Unchanged);
        }
}

// The mark follows the step a command keeps, whoever changes the objects and however: a command
// that changes them in place and keeps its step leaves the map marked, one whose step goes back
// leaves the flag as the push found it.
TEST(Undo, AKeptStepMarksTheMap) {
    const struct {
        const char* Name;
        std::function<void(TMapDoc&)> Command;
        bool Marked;
    } commands[] = {
        {"kept, changed in place", [](TMapDoc& d) { d.FindPointById(1)->X += 1; }, true},
        {"kept, nothing changed", [](TMapDoc&) {}, true},
        {"dropped, nothing changed", [](TMapDoc& d) { d.DropLastUndo(); }, false},
        {"dropped, changed in place",
         [](TMapDoc& d) {
             d.FindPointById(1)->X += 1;
             d.DropLastUndo();
         },
         true},
        {"reverted after a change in place",
         [](TMapDoc& d) {
             d.FindPointById(1)->X += 1;
             d.RevertToLastUndo();
         },
         false},
        {"a nested step dropped, the outer one kept",
         [](TMapDoc& d) {
             d.FindPointById(1)->X += 1;
             d.PushUndo("belső", false);
             d.DropLastUndo();
         },
         true},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.Name);
        TMapDoc doc;
        AddPoint(doc, 0, 0);
        doc.SetModified(false); // as opened
        int32_t told = 0;
        doc.OnModifiedChanged = [&told] { ++told; };
        doc.PushUndo("Parancs", false);
        EXPECT_TRUE(doc.Modified);
        c.Command(doc);
        EXPECT_EQ(doc.Modified, c.Marked);
        EXPECT_EQ(told, c.Marked ? 1 : 2); // whoever shows the mark heard each change of it
    }
}

// What the file keeps outside the steps may change while a command waits (a layer hidden in the
// list, a frame placed): the command's step given back then leaves the mark, or the close would not
// ask about the change. Changed and changed back, it is no change.
TEST(Undo, AChangeMadeOutsideTheStepKeepsTheMark) {
    const struct {
        const char* Name;
        std::function<void(TMapDoc&)> Change;
        bool Marked;
    } changes[] = {
        {"a layer hidden", [](TMapDoc& d) { d.Template->LayerByNo(5)->visible = false; }, true},
        {"a layer locked", [](TMapDoc& d) { d.Template->LayerByNo(5)->locked = true; }, true},
        {"a layer renamed", [](TMapDoc& d) { d.Template->LayerByNo(5)->name = "Kerítés_ÚJ"; }, true},
        {"a print area placed", [](TMapDoc& d) { d.PrintAreas.push_back(std::make_unique<TPrintArea>()); },
         true},
        {"a coordinate system stored", [](TMapDoc& d) { d.Ucs->Items.push_back(std::make_unique<TUcs>()); },
         true},
        {"the map renamed", [](TMapDoc& d) { d.Name = "másik"; }, true},
        {"a land register loaded",
         [](TMapDoc& d) {
             auto property = std::make_unique<TCadIngatlan>();
             property->Hrsz = "123/4";
             d.Cadastre->Add(std::move(property));
         },
         true},
        {"the baseline recorded", [](TMapDoc& d) { d.RecordBaseline(); }, true},
        {"a layer hidden and shown again",
         [](TMapDoc& d) {
             d.Template->LayerByNo(5)->visible = false;
             d.Template->LayerByNo(5)->visible = true;
         },
         false},
        {"the layer to draw on chosen", [](TMapDoc& d) { d.ActiveLayer = 5; }, false},
    };
    for (const bool revert : {false, true})
        for (const auto& c : changes) {
            SCOPED_TRACE(std::string(c.Name) + (revert ? ", reverted" : ", dropped"));
            TMapDoc doc;
            AddLayer(doc, 5)->name = "Kerítés";
            TMapPoint* point = AddPoint(doc, 0, 0);
            doc.SetModified(false); // as opened
            doc.PushUndo("Elforgatás", false);
            point->X = 1; // the command turns its object
            c.Change(doc);
            doc.SetModified(true); // as the change marked the map
            if (revert) {
                doc.RevertToLastUndo();
            } else {
                doc.FindPointById(point->Id)->X = 0;
                doc.DropLastUndo();
            }
            EXPECT_EQ(doc.Modified, c.Marked);
            EXPECT_FALSE(doc.CanUndo());
        }
}

// Once the map was marked changed, the next push lets go of what the one before held back; a save
// midway makes the state the push found differ from the file.
TEST(Undo, APushHoldsBackOnlyUntilItsCommandChangedTheMap) {
    TMapDoc doc;
    doc.PushUndo("A", false);
    AddPoint(doc, 0, 0);
    doc.Undo();
    doc.PushUndo("B", false);
    AddPoint(doc, 1, 1);
    doc.SetModified(true);
    doc.PushUndo("C", false);
    doc.RevertToLastUndo();
    EXPECT_EQ(Stacks(doc), "B,/");
    doc.RevertToLastUndo(); // B's redo step went with C's push
    EXPECT_EQ(Stacks(doc), "/");

    doc.PushUndo("D", false);
    AddPoint(doc, 2, 2);
    doc.SetModified(false); // saved
    doc.RevertToLastUndo();
    EXPECT_TRUE(doc.Modified);
    EXPECT_EQ(Stacks(doc), "/");
}

TEST(Undo, OnlyBaselineStepsRestoreTheBaseline) {
    TMapDoc doc;
    AddPoint(doc, 0, 0);
    doc.PushUndo("Kiinduló állapot rögzítése", true);
    doc.RecordBaseline();
    const std::string date = doc.BaselineDate;
    int32_t serial = doc.BaselineSerial;

    doc.Undo();
    EXPECT_FALSE(doc.HasBaseline());
    EXPECT_EQ(doc.BaselineDate, "");
    EXPECT_NE(doc.BaselineSerial, serial);
    serial = doc.BaselineSerial;

    doc.Redo();
    ASSERT_TRUE(doc.HasBaseline());
    EXPECT_EQ(doc.BaselineDate, date);
    EXPECT_EQ(doc.Baseline->Objects.size(), 1u);
    EXPECT_NE(doc.BaselineSerial, serial);

    // A step without the flag leaves the baseline of now, even one changed after the push.
    doc.PushUndo("Új pont", false);
    AddPoint(doc, 1, 1);
    doc.ClearBaseline();
    serial = doc.BaselineSerial;
    doc.Undo();
    EXPECT_FALSE(doc.HasBaseline());
    EXPECT_EQ(doc.BaselineSerial, serial);
    EXPECT_EQ(doc.Objects.size(), 1u);
}

TEST(Undo, LabelSwitchRecordsTheFirstValue) {
    TMapDoc doc;
    TLayerDef* layer = AddLayer(doc, 5);
    doc.SetLayerLabelShow(5, false); // no snapshot to record into
    EXPECT_FALSE(layer->labelShow);
    EXPECT_FALSE(doc.Modified); // the command's step marks the map, not the switch
    layer->labelShow = true;

    doc.PushUndo("Feliratok", false);
    doc.SetLayerLabelShow(5, false);
    doc.SetLayerLabelShow(5, true);
    doc.SetLayerLabelShow(5, false);
    doc.SetLayerLabelShow(6, false); // no such layer
    EXPECT_EQ(doc.UndoStack.back()->LabelLayers, std::vector<int32_t>{5});

    doc.Undo();
    EXPECT_TRUE(layer->labelShow);
    doc.Redo();
    EXPECT_FALSE(layer->labelShow);

    // A record naming a layer that is gone is skipped.
    doc.Template->Layers.clear();
    doc.Undo();
    EXPECT_FALSE(doc.CanUndo());
}

// Whatever puts a stored state back keeps its selection but on layers hidden or locked since.
TEST(Undo, RestoredSelectionLeavesOutHiddenAndLockedLayers) {
    const struct {
        const char* Name;
        bool Undone; // the step is undone before the layers close, and then redone
        std::function<void(TMapDoc&)> Restore;
    } cases[] = {
        {"undo", false, [](TMapDoc& d) { d.Undo(); }},
        {"redo", true, [](TMapDoc& d) { d.Redo(); }},
        {"revert", false, [](TMapDoc& d) { d.RevertToLastUndo(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TMapDoc doc;
        for (int32_t layer = 1; layer <= 4; ++layer) {
            if (layer <= 3) AddLayer(doc, layer); // 4: a layer the template lacks
            TMapPoint* p = AddPoint(doc, layer, 0);
            p->Layer = layer;
            p->SetSelected(true);
        }
        const int32_t order = doc.Objects[0]->SelOrder;
        doc.PushUndo("Áthelyezés", false);
        for (auto& o : doc.Objects) static_cast<TMapPoint&>(*o).Y += 2;
        if (c.Undone) doc.Undo();
        doc.Template->LayerByNo(2)->locked = true;
        doc.Template->LayerByNo(3)->visible = false;
        c.Restore(doc);
        std::vector<int32_t> selected;
        for (const auto& o : doc.Objects)
            if (o->Selected) selected.push_back(o->Layer);
        EXPECT_EQ(selected, (std::vector<int32_t>{1, 4}));
        EXPECT_EQ(doc.Objects[0]->SelOrder, order);
    }
}

TEST(Undo, AStepPutsBackTheSettingsItsCommandChanged) {
    TMapDoc doc;
    doc.Name = "Régi";
    doc.Template->mapTable = "TERKEP";
    doc.KeepSettingsInStep({std::string("Más"), std::nullopt, std::nullopt}); // no step: nothing
    const TOrthoDimDef def = doc.Template->OrthoDim;

    const TStepSettings before = StepSettingsOf(doc);
    doc.Template->OrthoDim.offset = 4; // a dialog stored it before the command's push
    doc.PushUndo("Térkép adatai", false);
    doc.Name = "Új";
    doc.KeepSettingsInStep(before);
    doc.Name = "Újabb"; // a second change after the push: the value found first stays
    doc.KeepSettingsInStep({std::string("Új"), std::nullopt, std::nullopt});
    const TStepSettings& kept = doc.UndoStack.back()->Settings;
    EXPECT_EQ(kept.Name, "Régi");
    EXPECT_FALSE(kept.MapTable); // unchanged: left alone
    EXPECT_EQ(kept.OrthoDim, def);

    doc.Template->mapTable = "MASIK"; // not the command's
    doc.Undo();
    EXPECT_EQ(doc.Name, "Régi");
    EXPECT_EQ(doc.Template->OrthoDim, def);
    EXPECT_EQ(doc.Template->mapTable, "MASIK");
    doc.Redo();
    EXPECT_EQ(doc.Name, "Újabb");
    EXPECT_EQ(doc.Template->OrthoDim.offset, 4);
    doc.RevertToLastUndo();
    EXPECT_EQ(doc.Name, "Régi");
}

TEST(Undo, LeadersFollowMovedPoints) {
    struct TCase {
        const char* Name;
        double AnchorOffset;
        bool CommandMovesAnchor;
        bool Push;
        bool Moved;
        TPt Anchor;
    };
    const TCase cases[] = {
        {"0.0005 away follows", 0.0005, false, true, true, {102.0005, 203}},
        {"0.002 away stays", 0.002, false, true, false, {100.002, 200}},
        {"placed by the command", 0, true, true, false, {50, 50}},
        {"no undo step", 0, false, false, false, {100, 200}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMapDoc doc;
        AddPoint(doc, 0, 0); // a point that stays put
        TMapPoint* p = AddPoint(doc, 100, 200);
        TTextEnt* t = AddLeaderText(doc, {100 + c.AnchorOffset, 200});
        if (c.Push) doc.PushUndo("Pont mozgatása", false);
        p->X += 2;
        p->Y += 3;
        if (c.CommandMovesAnchor) t->FlagX = t->FlagY = 50;
        EXPECT_EQ(doc.ReanchorTextLeaders(), c.Moved);
        EXPECT_NEAR(t->FlagX, c.Anchor.X, 1e-9);
        EXPECT_NEAR(t->FlagY, c.Anchor.Y, 1e-9);
    }
}

TEST(Undo, LeaderTakesTheFirstMoveInListOrder) {
    TMapDoc doc;
    TMapPoint* a = AddPoint(doc, 100, 200);
    TMapPoint* b = AddPoint(doc, 100.0004, 200);
    TTextEnt* t = AddLeaderText(doc, {100.0002, 200});
    doc.PushUndo("Mozgatás", false);
    b->X += 10;
    a->X += 1;
    ASSERT_TRUE(doc.ReanchorTextLeaders());
    EXPECT_NEAR(t->FlagX, 101.0002, 1e-9);
}

TEST(Undo, SymbolRewritesReachEveryStoredCopy) {
    TMapDoc doc;
    AddSymbol(doc, "A", 270);
    AddSymbol(doc, "A", 90);
    AddSymbol(doc, "AB", 0);
    auto* p = AddPoint(doc, 0, 0);
    p->Sym = "A";
    doc.PushUndo("Kiinduló állapot rögzítése", true);
    doc.RecordBaseline();
    doc.PushUndo("Új jel", false);
    AddSymbol(doc, "A", 10);
    doc.Undo(); // one copy on each stack, the undo one with its baseline
    const int32_t serial = doc.BaselineSerial;

    EXPECT_EQ(doc.TurnSymbolsOfCode(""), 0);
    EXPECT_EQ(doc.RenameSymbolCode("A", "A"), 0);
    EXPECT_EQ(doc.RenameSymbolCode("", "B"), 0);
    EXPECT_EQ(doc.BaselineSerial, serial);

    doc.SetModified(false);
    EXPECT_EQ(doc.TurnSymbolsOfCode("A"), 2);
    EXPECT_TRUE(doc.Modified);
    EXPECT_NE(doc.BaselineSerial, serial);
    auto* s0 = static_cast<TSymbolEnt*>(doc.Objects[0].get());
    auto* s1 = static_cast<TSymbolEnt*>(doc.Objects[1].get());
    EXPECT_DOUBLE_EQ(s0->Angle, 90);
    EXPECT_DOUBLE_EQ(s1->Angle, 270);
    EXPECT_DOUBLE_EQ(static_cast<TSymbolEnt*>(doc.Objects[2].get())->Angle, 0);

    doc.SetModified(false);
    EXPECT_EQ(doc.RenameSymbolCode("A", "B"), 3); // two symbols and the point
    EXPECT_FALSE(doc.Modified);

    const std::string now = Content(doc);
    doc.Redo();
    EXPECT_EQ(static_cast<TSymbolEnt*>(doc.Objects.back().get())->Sym, "B");
    EXPECT_DOUBLE_EQ(static_cast<TSymbolEnt*>(doc.Objects.back().get())->Angle, 190);
    doc.Undo();
    EXPECT_EQ(Content(doc), now);
    doc.Undo(); // back before the baseline: the stored baseline was rewritten too
    EXPECT_FALSE(doc.HasBaseline());
    EXPECT_EQ(Content(doc), now);
    doc.Redo();
    ASSERT_TRUE(doc.HasBaseline());
    for (const auto& o : doc.Baseline->Objects)
        if (auto* s = dynamic_cast<TSymbolEnt*>(o.get()); s && s->Sym != "AB") {
            EXPECT_EQ(s->Sym, "B");
            EXPECT_TRUE(s->Angle == 90 || s->Angle == 270);
        }
}

// Symbol references of a stored state, in list order: "p:X" for a point, "X@angle" for a symbol.
template <class TForEach> std::string SymbolRefsOf(TForEach&& forEach) {
    std::string s;
    forEach([&](const TMapObject& o) {
        if (auto* y = dynamic_cast<const TSymbolEnt*>(&o))
            s += fmt::format("{}@{} ", y->Sym, y->Angle);
        else if (auto* p = dynamic_cast<const TMapPoint*>(&o))
            s += "p:" + p->Sym + " ";
    });
    return s;
}

std::string SymbolRefs(const TObjectList& objects) {
    return SymbolRefsOf([&](auto&& f) {
        for (const auto& o : objects) f(*o);
    });
}

std::string SymbolRefs(const TFrozenObjects& objects) {
    return SymbolRefsOf([&](auto&& f) { objects.ForEach(f); });
}

TEST(Undo, SymbolCodeMapRewritesEachReferenceOnce) {
    TMapDoc doc;
    for (const char* code : {"A", "B", "C", "D"}) {
        AddPoint(doc, 0, 0)->Sym = code;
        AddSymbol(doc, code, 90);
    }
    doc.RecordBaseline();
    doc.PushUndo("egy", true);
    AddSymbol(doc, "C", 0);
    doc.PushUndo("kettő", false);
    AddSymbol(doc, "A", 0);
    doc.Undo(); // a state on each stack
    const int32_t serial = doc.BaselineSerial;
    doc.SetModified(false);

    // A and B exchanged, C joins A, and whatever ends as A is turned: chains and swaps must not
    // pass a reference on twice.
    const TSymbolRewriteCount n = doc.RewriteSymbolCodes({{"A", "B"}, {"B", "A"}, {"C", "A"}}, {"A"});
    EXPECT_EQ(n.Renamed, 7);
    EXPECT_EQ(n.Turned, 3);
    EXPECT_TRUE(doc.Modified);
    EXPECT_NE(doc.BaselineSerial, serial);

    const std::string first = "p:B B@90 p:A A@270 p:A A@270 p:D D@90 ";
    EXPECT_EQ(SymbolRefs(doc.Objects), first + "A@180 ");
    ASSERT_TRUE(doc.Baseline);
    EXPECT_EQ(SymbolRefs(doc.Baseline->Objects), first);
    ASSERT_EQ(doc.UndoStack.size(), 1u);
    EXPECT_EQ(SymbolRefs(doc.UndoStack[0]->Objects), first);
    ASSERT_TRUE(doc.UndoStack[0]->Baseline);
    EXPECT_EQ(SymbolRefs(doc.UndoStack[0]->Baseline->Objects), first);
    ASSERT_EQ(doc.RedoStack.size(), 1u);
    EXPECT_EQ(SymbolRefs(doc.RedoStack[0]->Objects), first + "A@180 B@0 ");

    // Empty codes are never a key: points without a symbol keep none.
    AddPoint(doc, 1, 1);
    EXPECT_EQ(doc.RewriteSymbolCodes({{"", "X"}}, {""}).Renamed, 0);
    EXPECT_EQ(SymbolRefs(doc.Objects), first + "A@180 p: ");
}

// The redo steps a push holds back come back rewritten too.
TEST(Undo, RewritesReachTheStepsAPushHoldsBack) {
    TMapDoc doc;
    doc.PushUndo("Új jel", false);
    AddSymbol(doc, "A", 0);
    doc.Undo();
    doc.PushUndo("Jelkulcs átnevezése", false);
    doc.RenameSymbolCode("A", "B");
    doc.RevertToLastUndo();
    doc.Redo();
    EXPECT_EQ(SymbolRefs(doc.Objects), "B@0 ");
}

TEST(Undo, LayerRenumberingReachesEveryStoredCopy) {
    TMapDoc doc;
    AddPoint(doc, 0, 0)->Layer = 20;
    AddPoint(doc, 1, 0)->Layer = 21;
    AddPoint(doc, 2, 0)->Layer = 5;
    doc.PushUndo("Kiinduló állapot rögzítése", true);
    doc.RecordBaseline();
    doc.PushUndo("Új pont", false);
    AddPoint(doc, 3, 0)->Layer = 21;
    doc.Undo(); // one copy on each stack, the undo one with its baseline
    auto layers = [](const TObjectList& objects) {
        std::vector<int32_t> r;
        for (const auto& o : objects) r.push_back(o->Layer);
        return r;
    };
    const int32_t serial = doc.BaselineSerial;
    EXPECT_EQ(doc.RenumberLayers({}), 0);
    EXPECT_EQ(doc.BaselineSerial, serial);

    // An exchange and a negative number, each object moved once.
    EXPECT_EQ(doc.RenumberLayers({{20, 21}, {21, 20}, {5, -1000005}}), 3);
    EXPECT_EQ(layers(doc.Objects), (std::vector<int32_t>{21, 20, -1000005}));
    EXPECT_EQ(layers(doc.Baseline->Objects), (std::vector<int32_t>{21, 20, -1000005}));
    EXPECT_NE(doc.BaselineSerial, serial);
    doc.Redo();
    EXPECT_EQ(layers(doc.Objects), (std::vector<int32_t>{21, 20, -1000005, 20}));
    doc.Undo();
    doc.Undo();
    EXPECT_EQ(layers(doc.Objects), (std::vector<int32_t>{21, 20, -1000005}));
    doc.Redo();
    ASSERT_TRUE(doc.HasBaseline());
    EXPECT_EQ(layers(doc.Baseline->Objects), (std::vector<int32_t>{21, 20, -1000005}));
}

TEST(Undo, OpenPointLookupFollowsTheRestoredObjects) {
    TMapDoc doc;
    auto p = std::make_unique<TMapPoint>();
    p->X = 650000;
    p->Y = 240000;
    const int32_t id = doc.AddObject(std::move(p))->Id;
    TPointLookup lookup(doc);
    doc.PushUndo("Mozgatás", false);
    doc.FindPointById(id)->X += 5;
    doc.Undo();
    // The lookup must hand out the document's current object, not the one undo freed.
    TMapPoint* found = lookup.NearestPoint({650000, 240000}, 0.001);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, doc.FindPointById(id));
}

namespace {

// A document's whole state, kept aside to compare with what undo and redo bring back.
struct TKeptState {
    TObjectList Objects;
    TAttrList Meta;
    int32_t NextId = 0;

    explicit TKeptState(const TMapDoc& doc) : Meta(doc.Meta), NextId(doc.NextId) {
        for (const auto& o : doc.Objects) Objects.push_back(o->Clone());
    }
};

void ExpectState(const TMapDoc& doc, const TKeptState& want) {
    EXPECT_EQ(doc.NextId, want.NextId);
    EXPECT_TRUE(doc.Meta == want.Meta);
    ASSERT_EQ(doc.Objects.size(), want.Objects.size());
    for (size_t i = 0; i < want.Objects.size(); ++i)
        ASSERT_EQ(Describe(*doc.Objects[i]), Describe(*want.Objects[i])) << "object " << i;
    ExpectIndexed(doc);
}

// Runs of step b that step a does not share.
size_t RunsNotShared(const TUndoStep& a, const TUndoStep& b) {
    size_t n = 0;
    for (const auto& run : b.Objects.Runs)
        n += std::find(a.Objects.Runs.begin(), a.Objects.Runs.end(), run) == a.Objects.Runs.end();
    return n;
}

} // namespace

TEST(Undo, AnObjectChangedAfterAStepComesBackAsItWas) {
    TMapDoc doc;
    for (int i = 0; i < 300; ++i) AddPoint(doc, i, 0);
    TMapPoint* p = doc.FindPointById(150);
    doc.PushUndo("A", false);
    p->X = 2; // written directly, no notification
    doc.PushUndo("B", false);
    p->X = 3;
    p->SetAttrValue("PONTSZAM", "9");
    doc.Undo();
    EXPECT_EQ(doc.FindPointById(150)->X, 2);
    EXPECT_EQ(doc.FindPointById(150)->GetAttrValue("PONTSZAM"), "");
    doc.Undo();
    EXPECT_EQ(doc.FindPointById(150)->X, 149);
    doc.Redo();
    EXPECT_EQ(doc.FindPointById(150)->X, 2);
    doc.Redo();
    EXPECT_EQ(doc.FindPointById(150)->X, 3);
    EXPECT_EQ(doc.FindPointById(150)->GetAttrValue("PONTSZAM"), "9");
}

// Every kind of change, on objects that earlier steps share, without any notification: each undo,
// redo and revert gives exactly the state of its time.
TEST(Undo, RandomEditsOfSharedObjectsRestoreExactly) {
    TMapDoc doc;
    TDocBuilder b{doc};
    for (int i = 0; i < 40; ++i) b.Square(i * 10, 0, 5)->SetAttrValue("HRSZ", std::to_string(i));
    for (int i = 0; i < 200; ++i) AddPoint(doc, i, 50);
    for (int i = 0; i < 30; ++i) AddLeaderText(doc, {i * 3.0, 60});
    std::mt19937 rng(7);
    auto any = [&]() -> TMapObject* {
        return doc.Objects[std::uniform_int_distribution<size_t>(0, doc.Objects.size() - 1)(rng)].get();
    };
    std::vector<TKeptState> states;
    for (int step = 0; step < 90; ++step) {
        states.emplace_back(doc);
        doc.PushUndo(fmt::format("lépés {}", step), false);
        switch (step % 9) {
        case 0:
            for (auto& o : doc.Objects)
                if (auto* p = dynamic_cast<TMapPoint*>(o.get()); p && rng() % 7 == 0) p->Y += 0.5;
            break;
        case 1:
            any()->SetAttrValue("MEGJ", std::to_string(step));
            break;
        case 2:
            any()->SetSelected(!any()->Selected);
            break;
        case 3:
            doc.RemoveObject(any());
            break;
        case 4:
            AddPoint(doc, step, -step);
            break;
        case 5:
            if (auto* t = dynamic_cast<TTextEnt*>(any()))
                t->Text += "'";
            else
                any()->LabelText = "x";
            break;
        case 6:
            doc.Meta.SetValue("lepes", std::to_string(step));
            break;
        case 7:
            std::swap(doc.Objects[1], doc.Objects[doc.Objects.size() - 2]);
            break;
        case 8:
            any()->Layer += 1;
            break;
        }
    }
    const TKeptState last(doc);
    for (size_t i = states.size(); i-- > 10;) {
        doc.Undo();
        ExpectState(doc, states[i]);
    }
    for (size_t i = 11; i < states.size(); ++i) {
        doc.Redo();
        ExpectState(doc, states[i]);
    }
    doc.Redo();
    ExpectState(doc, last);
    EXPECT_FALSE(doc.CanRedo());

    doc.PushUndo("Visszavont", false);
    doc.RemoveObject(doc.Objects[5].get());
    any()->Id = 0;
    doc.RevertToLastUndo();
    ExpectState(doc, last);
}

TEST(Undo, StepsShareWhatDidNotChange) {
    TMapDoc doc;
    for (int i = 0; i < 1000; ++i) AddPoint(doc, i, 0)->Sym = i % 100 ? "" : "A";
    doc.PushUndo("Kiinduló állapot rögzítése", true);
    doc.RecordBaseline();
    doc.PushUndo("A", true);
    doc.FindPointById(500)->X = -1;
    doc.PushUndo("B", true);
    ASSERT_EQ(doc.UndoStack.size(), 3u);
    const TUndoStep& a = *doc.UndoStack[1];
    const TUndoStep& c = *doc.UndoStack[2];
    EXPECT_EQ(RunsNotShared(a, c), 1u); // the run of the moved point
    ASSERT_TRUE(a.Baseline);
    EXPECT_EQ(a.Baseline, c.Baseline); // an unchanged baseline is one copy

    doc.RemoveFromBaseline({7});
    doc.PushUndo("C", true);
    EXPECT_NE(doc.UndoStack.back()->Baseline, c.Baseline);
    EXPECT_EQ(doc.UndoStack.back()->Baseline->Objects.Count(), 999u);

    // A deletion copies the run it happened in, not everything after it.
    doc.RemoveObject(doc.FindById(20));
    doc.PushUndo("D", false);
    EXPECT_EQ(RunsNotShared(*doc.UndoStack[3], *doc.UndoStack.back()), 1u);

    // Rewriting stored symbols keeps shared runs shared.
    const size_t before = RunsNotShared(*doc.UndoStack[1], *doc.UndoStack[2]);
    doc.RenameSymbolCode("A", "B");
    EXPECT_EQ(RunsNotShared(*doc.UndoStack[1], *doc.UndoStack[2]), before);
    EXPECT_EQ(doc.UndoStack[1]->Baseline, doc.UndoStack[2]->Baseline);
    doc.UndoStack[1]->Objects.ForEach(
        [](const TMapObject& o) { EXPECT_NE(static_cast<const TMapPoint&>(o).Sym, "A"); });
}

namespace {

// A parcel map in the national grid: squares over shared corner points with their numbers.
void BuildParcels(TMapDoc& doc, int32_t cols, int32_t rows) {
    TDocBuilder b{doc};
    std::vector<int32_t> corners;
    for (int32_t j = 0; j <= rows; ++j)
        for (int32_t i = 0; i <= cols; ++i)
            corners.push_back(b.Point(650000 + i * 20.0, 230000 + j * 40.0)->Id);
    for (int32_t j = 0; j < rows; ++j)
        for (int32_t i = 0; i < cols; ++i) {
            auto p = std::make_unique<TPolyEnt>(okPolygon);
            const auto at = [&](int32_t di, int32_t dj) {
                return corners[static_cast<size_t>((j + dj) * (cols + 1) + i + di)];
            };
            p->Rings.push_back({at(0, 0), at(1, 0), at(1, 1), at(0, 1)});
            p->SetAttrValue("HRSZ", std::to_string(j * cols + i + 1));
            doc.AddObject(std::move(p));
        }
}

void MoveEveryPoint(TMapDoc& doc, double dx) {
    for (auto& o : doc.Objects)
        if (auto* p = dynamic_cast<TMapPoint*>(o.get())) p->X += dx;
}

} // namespace

TEST(UndoBudget, StoredStepsCountWhatTheyShareOnce) {
    TMapDoc doc;
    BuildParcels(doc, 30, 30);
    size_t objects = 0;
    for (const auto& o : doc.Objects) objects += ObjectHeapBytes(*o);
    doc.PushUndo("első", false);
    const int64_t one = doc.UndoStacksBytes();
    EXPECT_GE(one, static_cast<int64_t>(objects));
    EXPECT_LT(one, static_cast<int64_t>(objects) * 11 / 10);
    EXPECT_GE(doc.UndoStack.back()->Objects.Bytes, objects);
    EXPECT_LT(doc.UndoStack.back()->Objects.Bytes, objects * 21 / 20);
    // Steps that moved one point each hold a run of their own (a few dozen objects), not a map.
    const int64_t perRun = one / static_cast<int64_t>(doc.UndoStack.back()->Objects.Runs.size());
    for (int i = 0; i < 20; ++i) {
        doc.FindPointById(100 + i * 40)->Y += 0.01;
        doc.PushUndo("pont", false);
    }
    EXPECT_GT(doc.UndoStacksBytes() - one, 20 * perRun / 2);
    EXPECT_LT(doc.UndoStacksBytes() - one, 20 * perRun * 2);
    // A whole-map move copies the points: the parcels stay shared.
    const int64_t before = doc.UndoStacksBytes();
    MoveEveryPoint(doc, 1);
    doc.PushUndo("mind", false);
    const int64_t grown = doc.UndoStacksBytes() - before;
    EXPECT_GT(grown, one / 5);
    EXPECT_LT(grown, one * 3 / 4);
    EXPECT_EQ(doc.UndoBudget(), UndoBudgetFloorBytes);
}

// What a whole-map move adds to the stacks.
int64_t WholeMoveStepBytes(TMapDoc& doc) {
    doc.PushUndo("mérés", false);
    const int64_t first = doc.UndoStacksBytes();
    MoveEveryPoint(doc, 0.5);
    doc.PushUndo("mérés", false);
    const int64_t step = doc.UndoStacksBytes() - first;
    doc.Undo();
    doc.Undo();
    doc.ClearUndoRedo();
    return step;
}

TEST(UndoBudget, TheOldestStepsGoAndUndoWalksBackThroughTheRest) {
    TMapDoc doc;
    BuildParcels(doc, 40, 25);
    doc.UndoBudgetBytes = WholeMoveStepBytes(doc) * 8;
    std::vector<TKeptState> states;
    for (int i = 0; i < 30; ++i) {
        states.emplace_back(doc);
        doc.PushUndo(fmt::format("Mozgatás {}", i), false);
        MoveEveryPoint(doc, 0.25);
        doc.SetModified(true);
        EXPECT_LE(doc.UndoStacksBytes(), doc.UndoBudgetBytes) << "push " << i;
    }
    const size_t kept = doc.UndoStack.size();
    EXPECT_GE(kept, 4u);
    EXPECT_LT(kept, 10u);
    EXPECT_EQ(doc.UndoCaption(), "Mozgatás 29");
    const TKeptState last(doc);
    for (size_t i = 0; i < kept; ++i) {
        ASSERT_TRUE(doc.CanUndo());
        doc.Undo();
        ExpectState(doc, states[states.size() - 1 - i]);
        EXPECT_LE(doc.UndoStacksBytes(), doc.UndoBudgetBytes);
    }
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_EQ(doc.RedoStack.size(), kept);
    for (size_t i = 0; i < kept; ++i) doc.Redo();
    ExpectState(doc, last);
    EXPECT_FALSE(doc.CanRedo());
}

TEST(UndoBudget, TheNewestStepStaysAndACancelledCommandCostsNoStep) {
    TMapDoc doc;
    BuildParcels(doc, 20, 20);
    const int64_t step = WholeMoveStepBytes(doc);
    doc.UndoBudgetBytes = step * 5;
    for (int i = 0; i < 12; ++i) {
        doc.PushUndo(fmt::format("Mozgatás {}", i), false);
        MoveEveryPoint(doc, 1);
        doc.SetModified(true);
    }
    const size_t kept = doc.UndoStack.size();
    ASSERT_LT(kept, 12u);
    const TUndoStep* oldest = doc.UndoStack.front().get();
    // A command that pushed and then changed nothing gives the steps its push let go back.
    doc.PushUndo("Mégse", false);
    doc.DropLastUndo();
    EXPECT_EQ(doc.UndoStack.size(), kept);
    EXPECT_EQ(doc.UndoStack.front().get(), oldest);

    // A budget smaller than one step: the last command can still be taken back, and redone.
    doc.UndoBudgetBytes = 1;
    const TKeptState before(doc);
    doc.PushUndo("Nagy lépés", false);
    MoveEveryPoint(doc, 3);
    doc.SetModified(true);
    EXPECT_EQ(doc.UndoStack.size(), 1u);
    const TKeptState after(doc);
    doc.Undo();
    ExpectState(doc, before);
    EXPECT_EQ(doc.RedoCaption(), "Nagy lépés");
    doc.Redo();
    ExpectState(doc, after);
    EXPECT_EQ(doc.UndoCaption(), "Nagy lépés");
}

TEST(UndoBudget, UndoAndRedoOfUnevenStepsKeepWithinIt) {
    TMapDoc doc;
    BuildParcels(doc, 30, 30);
    const int64_t step = WholeMoveStepBytes(doc);
    doc.UndoBudgetBytes = step * 6;
    // Small edits between whole-map moves: undoing a small one stores a whole state beside it.
    std::vector<TKeptState> states;
    for (int i = 0; i < 16; ++i) {
        states.emplace_back(doc);
        doc.PushUndo(fmt::format("lépés {}", i), false);
        if (i % 2)
            MoveEveryPoint(doc, 0.5);
        else
            doc.FindPointById(1 + i)->Y += 0.1;
        doc.SetModified(true);
    }
    states.emplace_back(doc);
    size_t at = states.size() - 1; // the state the map is in
    for (int round = 0; round < 2; ++round) {
        while (doc.CanUndo()) {
            doc.Undo();
            ExpectState(doc, states[--at]);
            EXPECT_TRUE(doc.CanRedo());
            EXPECT_LE(doc.UndoStacksBytes(), doc.UndoBudgetBytes);
        }
        EXPECT_LT(at, 12u);
        while (doc.CanRedo()) {
            doc.Redo();
            ExpectState(doc, states[++at]);
            EXPECT_TRUE(doc.CanUndo());
            EXPECT_LE(doc.UndoStacksBytes(), doc.UndoBudgetBytes);
        }
    }
}
