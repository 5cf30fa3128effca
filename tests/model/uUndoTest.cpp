#include "model/uMapDoc.h"

#include "model/DocBuilder.h"
#include "model/uPointLookup.h"

#include "model/uTemplate.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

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
    ASSERT_EQ(doc.IdIndex.size(), doc.Objects.size());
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
        EXPECT_FALSE(doc.Modified);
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

    doc.UndoStack.push_back(TakeSnapshot(doc, "B", false)); // a push would end the redo chain
    AddPoint(doc, 2, 2);
    doc.RevertToLastUndo();
    EXPECT_EQ(doc.Objects.size(), 1u);
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_EQ(doc.RedoCaption(), "A");

    doc.UndoStack.push_back(TakeSnapshot(doc, "C", false));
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
    layer->labelShow = true;

    doc.PushUndo("Feliratok", false);
    doc.SetLayerLabelShow(5, false);
    doc.SetLayerLabelShow(5, true);
    doc.SetLayerLabelShow(5, false);
    doc.SetLayerLabelShow(6, false); // no such layer
    EXPECT_EQ(doc.UndoStack.back()->LabelLayers, std::vector<int32_t>{5});
    EXPECT_FALSE(doc.Modified);

    doc.Undo();
    EXPECT_TRUE(layer->labelShow);
    doc.Redo();
    EXPECT_FALSE(layer->labelShow);

    // A record naming a layer that is gone is skipped.
    doc.Template->Layers.clear();
    doc.Undo();
    EXPECT_FALSE(doc.CanUndo());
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
