/*
 * Checks how a click places a text (tool 6) or a symbol (tool 7). The dialogs are replaced by
 * handlers: AnswerText and AnswerSymbol install one that records what the tool proposed, changes
 * it and confirms, so a handler has to be in place before the click. The tool then checks the
 * answer and either adds the object as one undo step or refuses with a prompt. Tools remembers the
 * last confirmed values between clicks, and several tests rely on that.
 */
#include "edit/EditFixture.h"

#include <algorithm>
#include <functional>

namespace {
// Layer 1 takes everything, 2 texts only, 3 lines only, 4 symbols only, 5 is locked.
class EditText : public EditFixture {
protected:
    EditText() {
        AddLayer(Doc, 1).name = "mind";
        AddLayer(Doc, 2).geometry = lgText;
        TLayerDef& lines = AddLayer(Doc, 3);
        lines.name = "utak";
        lines.geometry = lgLine;
        AddLayer(Doc, 4).geometry = lgSymbol;
        TLayerDef& locked = AddLayer(Doc, 5);
        locked.name = "zárt";
        locked.geometry = lgSymbol;
        locked.locked = true;
        // The one symbol this template knows. Tests put its id s1 into Sym, and the prompt shows
        // its code and name as "101 Kút".
        auto sym = std::make_unique<TSymbol>();
        sym->id = "s1";
        sym->code = "101";
        sym->name = "Kút";
        Doc.Template->Symbols.push_back(std::move(sym));
        Doc.ActiveLayer = 1;
    }
    // The dialog answers with this text and lets edit change the rest.
    void AnswerText(const std::string& text, std::function<void(TTextEnt&)> edit = {}) {
        // Seen gets the proposal before anything is changed, so tests can tell what the tool
        // offered from what the dialog answered. text and edit are captured by value because the
        // handler runs after AnswerText has returned; an empty edit is skipped.
        Tools.OnEditNewText = [this, text, edit](TMapDoc&, TTextEnt& t) {
            Seen.push_back(CloneText(t));
            t.Text = text;
            if (edit) edit(t);
            return true;
        };
    }
    void AnswerSymbol(std::function<void(TSymbolEnt&, bool&)> edit) {
        Tools.OnPlaceSymbol = [this, edit](TMapDoc&, TSymbolEnt& s, TMapPoint* p, bool& own) {
            SeenSymbols.push_back({s.Sym, s.Angle, p, own});
            edit(s, own);
            return true;
        };
    }
    // Clone hands over ownership through a base pointer; release and the new unique_ptr pass it on
    // with the type restored. A copy is needed because the handler goes on to change t after
    // recording it.
    static std::unique_ptr<TTextEnt> CloneText(const TTextEnt& t) {
        return std::unique_ptr<TTextEnt>(static_cast<TTextEnt*>(t.Clone().release()));
    }
    template <class T> std::vector<T*> All() const {
        std::vector<T*> r;
        for (const auto& o : Doc.Objects)
            if (auto* t = dynamic_cast<T*>(o.get())) r.push_back(t);
        return r;
    }
    std::string LastPrompt() const {
        const auto p = Host.Prompts();
        return p.empty() ? std::string() : p.back();
    }
    struct TSeenSymbol {
        std::string Sym;
        double Angle;
        TMapPoint* Point;
        bool Own;
    };
    std::vector<std::unique_ptr<TTextEnt>> Seen;
    std::vector<TSeenSymbol> SeenSymbols;
};

TEST_F(EditText, TextsGoOnlyOnLayersThatTakeThem) {
    const struct {
        int32_t Layer;
        const char* Refusal; // empty: made
    } cases[] = {
        {1, ""},
        {2, ""},
        {3,
         "Az aktív réteg (\"utak\", line) nem alkalmas felirat rögzítésére – válasszon megfelelő réteget a "
         "rétegpanelen."},
        {9, "Nincs aktív réteg – válasszon réteget a rétegpanelen."},
    };
    AnswerText("A");
    Tools.SetTool(6);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Layer);
        Reset();
        Doc.ActiveLayer = c.Layer;
        // Cleared after the setup, so that the count of OnDocChanged covers the click alone.
        Host.Clear();
        ClickAt({10, 10});
        const bool made = std::string(c.Refusal).empty();
        ASSERT_EQ(All<TTextEnt>().size(), made ? 1u : 0u);
        EXPECT_EQ(Doc.CanUndo(), made);
        if (made) {
            EXPECT_EQ(All<TTextEnt>()[0]->Layer, c.Layer);
            EXPECT_TRUE(All<TTextEnt>()[0]->Selected);
            EXPECT_EQ(Doc.UndoCaption(), "Felirat");
            EXPECT_EQ(Host.Count("OnDocChanged"), 1);
        } else {
            EXPECT_EQ(LastPrompt(), c.Refusal);
        }
    }
}

TEST_F(EditText, TheSameTextAtTheSamePlaceAndAngleIsRefused) {
    double angle = 0;
    // angle is captured by reference: assigning it later changes the next answer without a new
    // handler.
    AnswerText("12", [&angle](TTextEnt& t) { t.Angle = angle; });
    Tools.SetTool(6);
    ClickAt({20, 20});
    ClickAt({20, 20});
    EXPECT_EQ(All<TTextEnt>().size(), 1u);
    EXPECT_EQ(LastPrompt(),
              "Ugyanez a felirat („12”) már létezik itt, ugyanilyen szöggel – nem jött létre újra.");
    EXPECT_EQ(Doc.UndoStack.size(), 1u);
    // A different angle is enough for a second text. It stays 1 for the click on layer 2, where
    // the layer alone differs.
    angle = 1;
    ClickAt({20, 20});
    EXPECT_EQ(All<TTextEnt>().size(), 2u);
    // Another layer is no duplicate either.
    Doc.ActiveLayer = 2;
    ClickAt({20, 20});
    EXPECT_EQ(All<TTextEnt>().size(), 3u);
}

TEST_F(EditText, ANewTextStartsFromTheLastConfirmedOne) {
    AnswerText("A", [](TTextEnt& t) {
        t.Style = "kicsi";
        t.Angle = 30;
        t.HAlign = 2;
        t.VAlign = 1;
        t.Just = 1;
        t.TextFormat.Own = true;
        t.TextFormat.Font = "Liberation Sans";
    });
    Tools.SetTool(6);
    ClickAt({0, 0});
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0]->HAlign, 0);
    EXPECT_EQ(Seen[0]->VAlign, 0);
    EXPECT_EQ(Seen[0]->Just, 0);
    EXPECT_EQ(Seen[0]->Angle, 0);

    // A cancelled dialog hands nothing on.
    Tools.OnEditNewText = [this](TMapDoc&, TTextEnt& t) {
        Seen.push_back(CloneText(t));
        t.Angle = 99;
        return false;
    };
    ClickAt({30, 0});
    AnswerText("B");
    ClickAt({60, 0});
    ASSERT_EQ(Seen.size(), 3u);
    for (const TTextEnt* t : {Seen[1].get(), Seen[2].get()}) {
        EXPECT_EQ(t->Style, "kicsi");
        EXPECT_EQ(t->Angle, 30);
        EXPECT_EQ(t->HAlign, 2);
        EXPECT_EQ(t->VAlign, 1);
        EXPECT_EQ(t->Just, 1);
        EXPECT_TRUE(t->TextFormat.Own);
        EXPECT_EQ(t->TextFormat.Font, "Liberation Sans");
    }
    EXPECT_EQ(All<TTextEnt>().size(), 2u);
}

TEST_F(EditText, ATextTakesTheHeightOfItsPointOrItsSegment) {
    TMapPoint* p = AddPoint(Doc, {50, 50}, 1);
    p->Z = 130.5;
    p->HasZ = true;
    TPolyEnt* line = AddLine(Doc, {-40, -40}, {-20, -40}, 1);
    // The ends get the heights 100 and 102, so the text snapped to the middle at (-30, -40) takes
    // (100 + 102) / 2 = 101.
    for (int32_t id : line->Rings[0]) Doc.FindPointById(id)->HasZ = true;
    Doc.FindPointById(line->Rings[0][0])->Z = 100;
    Doc.FindPointById(line->Rings[0][1])->Z = 102;
    Tools.SnapMask = 1 | 2;
    AnswerText("h");
    Tools.SetTool(6);
    ClickAt({51, 49});   // snaps onto the point
    ClickAt({-30, -39}); // snaps onto the midpoint
    ClickAt({80, -80});  // nothing under it
    const auto texts = All<TTextEnt>();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_TRUE(texts[0]->HasZ);
    EXPECT_EQ(texts[0]->Z, 130.5);
    // The text stands on the point itself, not where the click fell at (51, 49).
    ExpectPt({texts[0]->X, texts[0]->Y}, {50, 50});
    EXPECT_TRUE(texts[1]->HasZ);
    EXPECT_DOUBLE_EQ(texts[1]->Z, 101);
    EXPECT_FALSE(texts[2]->HasZ);
}

TEST_F(EditText, AnEmptyOrCancelledTextMakesNothing) {
    for (const bool confirm : {true, false}) {
        Tools.OnEditNewText = [confirm](TMapDoc&, TTextEnt& t) {
            // The rounds are the two ways to end with nothing: confirmed with an empty text, and
            // cancelled with a text filled in.
            t.Text = confirm ? "" : "x";
            return confirm;
        };
        Tools.SetTool(6);
        Host.Clear();
        ClickAt({10, 10});
        EXPECT_TRUE(Doc.Objects.empty());
        EXPECT_FALSE(Doc.CanUndo());
        EXPECT_EQ(Host.Count("OnDocChanged"), 0);
    }
}

TEST_F(EditText, CtrlClickOnAPointSetsItsOwnSymbol) {
    TMapPoint* p = AddPoint(Doc, {10, 10}, 1);
    p->No = "17";
    AnswerSymbol([](TSymbolEnt& s, bool&) { s.Sym = "s1"; });
    Tools.SetTool(7);
    // The 4 passed to both calls is the Ctrl state. With it the dialog starts with the own flag
    // set and the symbol is written into the point, so no symbol object appears.
    Tools.MouseDown(0, 4, Sx({10, 10}), Sy({10, 10}));
    Tools.MouseUp(0, 4, Sx({10, 10}), Sy({10, 10}));
    ASSERT_EQ(SeenSymbols.size(), 1u);
    EXPECT_EQ(SeenSymbols[0].Point, p);
    EXPECT_TRUE(SeenSymbols[0].Own);
    EXPECT_EQ(p->Sym, "s1");
    EXPECT_TRUE(p->Selected);
    EXPECT_TRUE(All<TSymbolEnt>().empty());
    EXPECT_EQ(Doc.UndoCaption(), "Pont jelkulcsa");
    EXPECT_EQ(LastPrompt(), "A(z) 17 pont saját jelkulcsa: 101 Kút");

    // Without Ctrl the point gets a symbol object on it; the dialog may also switch the flag off.
    ClickAt({10, 10});
    ASSERT_EQ(SeenSymbols.size(), 2u);
    EXPECT_FALSE(SeenSymbols[1].Own);
    ASSERT_EQ(All<TSymbolEnt>().size(), 1u);
    EXPECT_EQ(Doc.UndoCaption(), "Jelkulcs");
}

TEST_F(EditText, TheSymbolDialogsChoicesAreChecked) {
    struct TCase {
        const char* Sym;
        int32_t Layer;
        const char* Refusal; // empty: made
    };
    const TCase cases[] = {
        {"s1", 4, ""},
        {"s1", 1, ""},
        {"", 4, "Nincs kiválasztott jelkulcs."},
        {"s9", 4, "Nincs kiválasztott jelkulcs."},
        {"s1", 2, "A választott réteg nem alkalmas jelkulcs rögzítésére."},
        {"s1", 9, "A választott réteg nem alkalmas jelkulcs rögzítésére."},
        {"s1", 5, "A választott réteg (\"zárt\") zárolt."},
    };
    Tools.SetTool(7);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Refusal);
        Reset();
        // The dialog overwrites the layer, so the check has to come after it and look at its
        // answer, not at the active layer. The template has no symbol s9 and no layer 9; layer 5
        // would take symbols but is locked, which has a message of its own.
        AnswerSymbol([&c](TSymbolEnt& s, bool&) {
            s.Sym = c.Sym;
            s.Layer = c.Layer;
        });
        ClickAt({30, 30});
        const bool made = std::string(c.Refusal).empty();
        ASSERT_EQ(All<TSymbolEnt>().size(), made ? 1u : 0u);
        EXPECT_EQ(Doc.CanUndo(), made);
        if (made) {
            EXPECT_EQ(All<TSymbolEnt>()[0]->Layer, c.Layer);
            EXPECT_TRUE(All<TSymbolEnt>()[0]->Selected);
        } else {
            EXPECT_EQ(LastPrompt(), c.Refusal);
        }
    }
}

TEST_F(EditText, TheNextSymbolProposesTheLastOneAndReadsTheLineItLiesOn) {
    TPolyEnt* line = AddLine(Doc, {-50, 0}, {50, 0}, 1);
    for (int32_t id : line->Rings[0]) Doc.FindPointById(id)->HasZ = true;
    Doc.FindPointById(line->Rings[0][0])->Z = 10;
    Doc.FindPointById(line->Rings[0][1])->Z = 20;
    // Without snapping the symbol stays where it was clicked, so being near the line is what gives
    // it a height.
    Tools.SnapOn = false;
    AnswerSymbol([](TSymbolEnt& s, bool&) {
        s.Sym = "s1";
        s.Angle = 45;
    });
    Tools.SetTool(7);
    ClickAt({40, 60}); // far from the line
    EXPECT_FALSE(Tools.SymbolOnLine);
    ClickAt({30, 3}); // within the pick tolerance, nearer the line's end at (50, 0)
    ASSERT_EQ(SeenSymbols.size(), 2u);
    EXPECT_EQ(SeenSymbols[0].Sym, "");
    EXPECT_EQ(SeenSymbols[0].Angle, 0);
    EXPECT_EQ(SeenSymbols[1].Sym, "s1");
    EXPECT_EQ(SeenSymbols[1].Angle, 45);
    EXPECT_TRUE(Tools.SymbolOnLine);
    // The segment is reported from the end nearer to the click: x = 30 is 20 away from (50, 0) but
    // 80 from (-50, 0).
    ExpectPt(Tools.SymbolSegA, {50, 0});
    ExpectPt(Tools.SymbolSegB, {-50, 0});
    const auto symbols = All<TSymbolEnt>();
    ASSERT_EQ(symbols.size(), 2u);
    EXPECT_FALSE(symbols[0]->HasZ);
    EXPECT_TRUE(symbols[1]->HasZ);
    // The height is interpolated along the line: 10 + (20 - 10) x 80 / 100 = 18.
    EXPECT_DOUBLE_EQ(symbols[1]->Z, 18);
}
} // namespace
