#include "edit/EditFixture.h"

#include <algorithm>
#include <string>

namespace {

class EditFlags : public EditFixture {
protected:
    TTextEnt* AddText(TPt at, const char* s = "T") {
        auto t = std::make_unique<TTextEnt>();
        t->X = at.X;
        t->Y = at.Y;
        t->Text = s;
        return static_cast<TTextEnt*>(Doc.AddObject(std::move(t)));
    }
    TTextEnt* AddFlagged(TPt v, TPt k) {
        TTextEnt* t = AddText(v);
        t->Flagged = true;
        t->FlagX = k.X;
        t->FlagY = k.Y;
        return t;
    }
    void MoveTo(TPt p) { Tools.MouseMove(0, Sx(p), Sy(p)); }
    void Drag(TPt from, TPt to) {
        Tools.MouseDown(0, 0, Sx(from), Sy(from));
        MoveTo(to);
        Tools.MouseUp(0, 0, Sx(to), Sy(to));
    }
};

TEST_F(EditFlags, FlaggingNamesTheSideTheTextWentTo) {
    struct TCase {
        TPt To;
        bool Left;
        const char* Prompt;
    };
    const TCase cases[] = {{{-5, 2}, true, "Felirat zászlózva (balra)."},
                           {{5, 2}, false, "Felirat zászlózva (jobbra)."}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Prompt);
        Reset();
        TTextEnt* text = AddText({0, 0});
        Tools.SetTool(24);
        ClickAt({0, 0});
        EXPECT_EQ(Tools.FlagText, text);
        EXPECT_TRUE(Tools.IsBusy());
        MoveTo(c.To);
        ExpectPt({text->X, text->Y}, c.To);
        ClickAt(c.To);
        EXPECT_EQ(Tools.FlagText, nullptr);
        EXPECT_TRUE(text->Flagged);
        ExpectPt({text->FlagX, text->FlagY}, {0, 0});
        EXPECT_EQ(text->FlagLeft, c.Left);
        EXPECT_EQ(LastPrompt(), c.Prompt);
        EXPECT_EQ(Doc.UndoCaption(), "Felirat zászlózás");
        EXPECT_EQ(Doc.UndoStack.size(), 1u);
    }
}

TEST_F(EditFlags, ACancelledFlaggingLeavesNoTrace) {
    enum TEnd { eSamePlace, eEsc, eRightButton, eToolChange };
    for (const TEnd end : {eSamePlace, eEsc, eRightButton, eToolChange}) {
        SCOPED_TRACE(end);
        Reset();
        Host.Clear();
        TTextEnt* text = AddText({0, 0});
        Tools.SetTool(24);
        ClickAt({0, 0});
        if (end == eSamePlace) {
            ClickAt({0, 0});
        } else {
            MoveTo({10, 10});
            if (end == eEsc) Tools.KeyDown(27, 0);
            if (end == eRightButton) Tools.MouseDown(1, 0, Sx({10, 10}), Sy({10, 10}));
            if (end == eToolChange) Tools.SetTool(0);
        }
        EXPECT_EQ(Tools.FlagText, nullptr);
        EXPECT_FALSE(text->Flagged);
        ExpectPt({text->X, text->Y}, {0, 0});
        EXPECT_FALSE(Doc.CanUndo());
        const auto prompts = Host.Prompts();
        EXPECT_NE(std::find(prompts.begin(), prompts.end(), "Zászlózás megszakítva."), prompts.end());
    }
}

TEST_F(EditFlags, AnUndoDuringFlaggingEndsItWithoutTouchingTheText) {
    AddText({0, 0});
    Tools.SetTool(24);
    ClickAt({0, 0});
    MoveTo({10, 10});
    Doc.Undo(); // the text the tool held is freed
    MoveTo({20, 20});
    EXPECT_EQ(Tools.FlagText, nullptr);
    auto* text = static_cast<TTextEnt*>(Doc.Objects.front().get());
    EXPECT_FALSE(text->Flagged);
    ExpectPt({text->X, text->Y}, {0, 0});
}

TEST_F(EditFlags, AHiddenAnchorKeepsItsPlace) {
    TTextEnt* text = AddText({0, 0});
    text->FlagHidden = true;
    text->FlagX = 3;
    text->FlagY = -4;
    Tools.SetTool(24);
    ClickAt({0, 0});
    MoveTo({-8, 0});
    ClickAt({-8, 0});
    EXPECT_TRUE(text->Flagged);
    EXPECT_FALSE(text->FlagHidden);
    ExpectPt({text->FlagX, text->FlagY}, {3, -4});
}

TEST_F(EditFlags, SwappingAndRemovingFlags) {
    TTextEnt* text = AddFlagged({10, 10}, {0, 0});
    Tools.SetTool(25);
    ClickAt({10, 10});
    EXPECT_TRUE(text->FlagLeft);
    EXPECT_EQ(LastPrompt(), "Zászló iránya: balra.");
    ClickAt({10, 10});
    EXPECT_FALSE(text->FlagLeft);
    EXPECT_EQ(Doc.UndoStack.size(), 2u);
    EXPECT_EQ(Doc.UndoCaption(), "Zászló irány csere");

    Doc.ClearSelection(); // else choosing the tool unflags the selection at once
    Tools.SetTool(26);
    ClickAt({10, 10});
    EXPECT_FALSE(text->Flagged);
    ExpectPt({text->X, text->Y}, {0, 0});
    EXPECT_EQ(LastPrompt(), "A zászlózás megszűnt, a felirat a kezdőpontjában.");
    EXPECT_TRUE(text->Selected);

    for (int32_t tool : {25, 26}) {
        Tools.SetTool(tool);
        ClickAt({0, 0}); // no longer flagged
        EXPECT_EQ(LastPrompt(), "Zászlózott feliratra kattintson.");
    }
    Tools.SetTool(24);
    ClickAt({80, 80});
    EXPECT_EQ(LastPrompt(), "Feliratra kattintson.");
    EXPECT_EQ(Doc.UndoStack.size(), 3u);
}

TEST_F(EditFlags, ChoosingTheRemovalUnflagsTheSelectedTextsInOneStep) {
    for (int32_t i = 0; i < 3; ++i) AddFlagged({10.0 * i, 20}, {10.0 * i, 0})->SetSelected(true);
    AddPoint(Doc, {50, 50})->SetSelected(true);
    Tools.SetTool(26);
    EXPECT_EQ(LastPrompt(), "Zászlózás megszüntetve: 3 felirat. További feliratok kattintással.");
    EXPECT_EQ(Doc.UndoStack.size(), 1u);
    for (const auto& o : Doc.Objects)
        if (auto* t = dynamic_cast<TTextEnt*>(o.get())) {
            EXPECT_FALSE(t->Flagged);
            EXPECT_EQ(t->Y, 0);
        }
    Tools.SetTool(0);
    Tools.SetTool(26); // nothing flagged is selected any more
    EXPECT_EQ(Tools.RemoveSelectedFlags(), 0);
    EXPECT_EQ(Doc.UndoStack.size(), 1u);
}

TEST_F(EditFlags, ADragMovesThePartWithinSevenPixels) {
    struct TCase {
        const char* Name;
        TPt From;
        TPt K, V;
    };
    // The text V = (30, 0) flagged from K = (0, 0); each drag goes 10 up.
    const TCase cases[] = {
        {"the flag start", {5, 0}, {5, 10}, {30, 0}},
        {"the text's point", {24, 0}, {0, 0}, {24, 10}},
        {"the leader: the whole flag", {15, 0}, {-15, 10}, {15, 10}},
    };
    for (const int32_t tool : {0, 24})
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (tool ? ", flag tool" : ", select tool"));
            Reset();
            TTextEnt* text = AddFlagged({30, 0}, {0, 0});
            Tools.SetTool(tool);
            Drag(c.From, c.From + TPt{0, 10});
            ExpectPt({text->FlagX, text->FlagY}, c.K);
            ExpectPt({text->X, text->Y}, c.V);
            EXPECT_EQ(Doc.UndoStack.size(), 1u);
        }
}

} // namespace
