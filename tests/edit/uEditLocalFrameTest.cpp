/*
 * Checks two tools that take two clicks: 58 defines a local coordinate frame, and 79 shifts the
 * background map. For both, the first click is held in Tools until the second completes the job
 * and the host is told. Neither leaves an undo step. The tests also pin down when a click is
 * snapped and when it is used as given.
 */
#include "edit/EditFixture.h"
#include "model/uUcs.h"

namespace {
class EditLocalFrame : public EditFixture {
protected:
    std::string LastPrompt() const {
        const THostCall* c = Host.Last("OnPrompt");
        return c ? c->Text : std::string();
    }
    void Centre(TPt c) { View.Center = c; }
};

TEST_F(EditLocalFrame, TwoClicksSetTheFrameAndReportTheAxisBearing) {
    struct Case {
        TPt Direction;
        double Stored;
        std::string Shown;
    };
    // The stored bearing is 90 degrees behind the one shown for the +Y axis: 270 + 90 wraps to 0,
    // 0 gives 90 and 90 gives 180.
    const Case cases[] = {{{1000, 2100}, 270, "0"}, {{1100, 2000}, 0, "90"}, {{1000, 1900}, 90, "180"}};
    for (const Case& c : cases) {
        Reset();
        Centre({1000, 2000});
        Tools.SetTool(58);
        Host.Clear();
        ClickAt({1000, 2000});
        EXPECT_TRUE(Tools.UcsOriginSet);
        EXPECT_EQ(Host.Count("OnUcsChanged"), 0);
        ClickAt(c.Direction);
        EXPECT_FALSE(Tools.UcsOriginSet);
        ASSERT_TRUE(Doc.Ucs->Active);
        EXPECT_NEAR(Doc.Ucs->Active->Bearing, c.Stored, 1e-9);
        EXPECT_EQ(LastPrompt(), "Aktív FKR: origó Y=1000 X=2000, a +Y tengely irányszöge " + c.Shown + "°.");
        EXPECT_EQ(Host.Count("OnUcsChanged"), 1);
        // Setting a frame marks the document as modified, yet there is nothing to undo.
        EXPECT_TRUE(Doc.Modified);
        EXPECT_FALSE(Doc.CanUndo());
    }
}

TEST_F(EditLocalFrame, ADirectionOnTheOriginIsRefused) {
    Tools.SetTool(58);
    ClickAt({10, 10});
    ClickAt({10, 10});
    EXPECT_EQ(LastPrompt(), "Az irány pontja nem eshet egybe az origóval.");
    // The origin survives the refusal, so another direction can still be clicked.
    EXPECT_TRUE(Tools.UcsOriginSet);
    EXPECT_EQ(Host.Count("OnUcsChanged"), 0);
    // Esc drops the origin and shows the first prompt again.
    Tools.KeyDown(27, 0);
    EXPECT_FALSE(Tools.UcsOriginSet);
    EXPECT_EQ(LastPrompt().rfind("FKR megadása: kattintson az origóra", 0), 0u);
}

TEST_F(EditLocalFrame, ASegmentClickMakesTheNearerEndTheOriginUnlessSnapped) {
    Tools.SnapOn = false;
    AddPoly(Doc, okPolygon, {{-60, -40}, {60, -40}, {60, 40}});
    Tools.SetTool(58);
    // Near the end (60, -40) of the side towards (60, 40).
    ClickAt({60, -20});
    ASSERT_TRUE(Doc.Ucs->Active);
    EXPECT_EQ(Doc.Ucs->Active->Origin, (TPt{60, -40}));
    EXPECT_NEAR(Doc.Ucs->Active->PlusYBearing(), 0, 1e-9);
    // Past the middle of the bottom side: the ends swap.
    ClickAt({40, -40});
    EXPECT_EQ(Doc.Ucs->Active->Origin, (TPt{60, -40}));
    // From (60, -40) towards (-60, -40) the bearing is 270.
    EXPECT_NEAR(Doc.Ucs->Active->PlusYBearing(), 270, 1e-9);

    // A snapped first click is an origin even on a segment.
    Tools.SnapOn = true;
    ClickAt({-59, -40});
    EXPECT_TRUE(Tools.UcsOriginSet);
    EXPECT_EQ(Tools.UcsOrigin, (TPt{-60, -40}));
}

TEST_F(EditLocalFrame, TheBackgroundSourceIsTakenAsClickedAndTheTargetSnaps) {
    AddPoint(Doc, {20, 20});
    Tools.SetTool(79);
    // The point at (20, 20) is one unit away but must not attract the source click; the target
    // click at (21, 21) does land on it.
    ClickAt({21, 20});
    EXPECT_TRUE(Tools.BgShiftFirstSet);
    EXPECT_EQ(Tools.BgShiftFrom, (TPt{21, 20}));
    EXPECT_EQ(LastPrompt().rfind("Háttér térkép eltolása: kattintson a térkép pontjára", 0), 0u);
    ClickAt({21, 21});
    EXPECT_FALSE(Tools.BgShiftFirstSet);
    const THostCall* shift = Host.Last("OnBackgroundShift");
    ASSERT_TRUE(shift);
    // The numbers are the source pair followed by the target pair.
    EXPECT_EQ(shift->Numbers, (std::vector<double>{21, 20, 20, 20}));
    EXPECT_EQ(LastPrompt().rfind("Háttér térkép eltolása: kattintson a háttér", 0), 0u);
    EXPECT_EQ(Doc.Objects.size(), 1u);
    EXPECT_FALSE(Doc.CanUndo());
}
} // namespace
