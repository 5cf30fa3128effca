/*
 * Drives the edit tools with simulated clicks, pointer moves and keys, then checks the state
 * fields of Tools, the prompt texts and the calls that Host recorded. A baseline takes a start
 * click and an end click, or one click on a segment; BaselinePhase then returns to 0 with
 * OnBaselineReady, or waits at 2 for points to project or at 3 for a through point. Host keeps its
 * calls until Clear, so counts within one test add up. Direction measuring, script points and
 * fixed points are modes of their own, ended by a click, Enter or Esc.
 */
#include "edit/EditFixture.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"

#include <algorithm>

namespace {
class EditBaseline : public EditFixture {
protected:
    // A second map beside Doc. The tools see it once a test has put its address into
    // Tools.OtherMaps.
    TMapDoc Other;
    // Gives an empty string when no prompt was recorded, so a comparison with an expected text
    // fails instead of reading through a null pointer.
    std::string LastPrompt() const {
        const THostCall* c = Host.Last("OnPrompt");
        return c ? c->Text : std::string();
    }
    void MoveTo(TPt p) { Tools.MouseMove(0, Sx(p), Sy(p)); }
    // Button 1 is the right one. Press and release fall on the same pixel, so the gesture is a
    // click and not a drag.
    void RightAt(TPt p) {
        Tools.MouseDown(1, 0, Sx(p), Sy(p));
        Tools.MouseUp(1, 0, Sx(p), Sy(p));
    }
};

TEST_F(EditBaseline, ASegmentGivesTheDirectionFromItsNearerEnd) {
    Tools.SnapOn = false;
    AddLine(Doc, {-50, 0}, {50, 0});
    // The first argument asks for an upright angle, the second for taking the direction from a
    // segment instead of two points.
    Tools.BeginDirectionMeasure(false, true);
    // The click is about 5 units from (50, 0) and 95 from (-50, 0), so the direction starts at
    // (50, 0) and runs towards negative X, which is 180 degrees and not 0.
    ClickAt({45, 1});
    EXPECT_FALSE(Tools.DirMeasuring);
    EXPECT_TRUE(Tools.DirResultOk);
    EXPECT_NEAR(Tools.DirResult, 180, 1e-9);
    EXPECT_EQ(Tools.DirSegA, (TPt{50, 0}));
    EXPECT_EQ(LastPrompt(), "Mért irány: " + FormatFixedInv(180, 3) + "°");
}

TEST_F(EditBaseline, TwoPointDirectionsTurnUprightWhenAsked) {
    Tools.SnapOn = false;
    struct Case {
        TPt Second;
        bool Upright;
        // Degrees counterclockwise from the X axis. Upright turns the angle by 180 when needed to
        // bring it above -90 and up to 90: (-30, 30) is 135 and becomes -45, (0, -30) is -90 and
        // becomes 90, while (0, 30) stays 90.
        double Expected;
    } cases[] = {{{-30, 30}, true, -45},  {{0, -30}, true, 90},   {{0, 30}, true, 90},
                 {{-30, 30}, false, 135}, {{-30, 0}, false, 180}, {{-30, 0}, true, 0}};
    for (const Case& c : cases) {
        Tools.BeginDirectionMeasure(c.Upright, false);
        ClickAt({0, 0});
        EXPECT_TRUE(Tools.DirMeasuring);
        // The same place again keeps waiting.
        ClickAt({0, 0});
        EXPECT_TRUE(Tools.DirMeasuring);
        EXPECT_EQ(LastPrompt(), "A két pont egybeesik; kattintson egy másik pontra.");
        // Moving the pointer alone refreshes the prompt with the running angle. The comparison
        // with rfind at position 0 tests the beginning of the text and leaves the number after it
        // open.
        MoveTo(c.Second);
        EXPECT_EQ(LastPrompt().rfind("Irány mérése: kattintson a második pontra (Esc: mégse). Irány: ", 0),
                  0u);
        ClickAt(c.Second);
        EXPECT_TRUE(Tools.DirResultOk);
        EXPECT_NEAR(Tools.DirResult, c.Expected, 1e-9) << c.Second.X << " " << c.Second.Y;
    }
}

TEST_F(EditBaseline, EscTheRightButtonAndANewToolCancelAMeasurement) {
    for (int way = 0; way < 3; ++way) {
        // The first point is given in the call, so the measurement already waits for its second
        // point when it is cancelled.
        Tools.BeginDirectionFromPoint({0, 0}, false);
        if (way == 0) Tools.KeyDown(27, 0);
        if (way == 1) RightAt({10, 10});
        if (way == 2) Tools.SetTool(2);
        EXPECT_FALSE(Tools.DirMeasuring);
        EXPECT_FALSE(Tools.DirResultOk);
        // The message is looked for among all prompts and not just the last one, because choosing
        // a tool writes a prompt of its own.
        const std::vector<std::string> prompts = Host.Prompts();
        EXPECT_NE(std::find(prompts.begin(), prompts.end(), "Irány mérése megszakítva."), prompts.end());
        // Without this the message of the previous way would still be in the list and satisfy the
        // next round.
        Host.Clear();
    }
}

// A dialog asks for the direction while its own tool is still chosen with the objects selected:
// Enter and the other keys during the measuring, and a finish step from anywhere, leave it measuring
// and open nothing; Esc still ends it. A script's point likewise.
TEST_F(EditBaseline, OnlyEscOfTheKeysReachesAMeasurementOrAScriptPoint) {
    // A selected object gives the finish step of these tools something to work on, so the zero
    // counts below are not merely due to an empty selection.
    AddPoint(Doc, {0, 0})->SetSelected(true);
    for (const int tool : {60, 39, 40}) {
        Tools.SetTool(tool);
        for (const bool script : {false, true}) {
            if (script)
                Tools.BeginScriptPointInput("Pont", false, {});
            else
                Tools.BeginDirectionMeasure(false, true);
            // Drops what choosing the tool and starting the input recorded, so the counts cover
            // the keys and the finish step alone.
            Host.Clear();
            // Enter, Space, Delete, Backspace and two letters. False from KeyDown means that the
            // key was not used.
            for (const int32_t key : {13, 32, 46, 8, int32_t('A'), int32_t('Z')})
                EXPECT_FALSE(Tools.KeyDown(key, 0)) << key;
            Tools.FinishStep();
            EXPECT_TRUE(script ? Tools.ScriptInput : Tools.DirMeasuring) << tool;
            for (const char* opened : {"OnBatchEdit", "OnPointLabels", "OnSymbolise"})
                EXPECT_EQ(Host.Count(opened), 0) << tool << " " << opened;
            // Esc has to clear whichever mode was on, as the next round starts its own mode on the
            // same Tools object.
            Tools.KeyDown(27, 0);
            EXPECT_FALSE(Tools.ScriptInput || Tools.DirMeasuring) << tool;
        }
    }
}

TEST_F(EditBaseline, AScriptPointTakesHeightsAndOnlyActiveIds) {
    TMapPoint* p = AddPoint(Other, {20, 20});
    p->Z = 123.5;
    p->HasZ = true;
    // The point at (20, 20) lies in the other map, so it can be snapped to only after this
    // assignment.
    Tools.OtherMaps = {&Other};
    Tools.BeginScriptPointInput("Kezdőpont", true, {0, 20});
    EXPECT_EQ(LastPrompt(), "Kezdőpont (illesztés a beállítás szerint; Esc / jobb gomb: a szkript vége)");
    // The distance is measured from the base point (0, 20) given above: to (-30, 20) it is 30 m.
    MoveTo({-30, 20});
    EXPECT_EQ(LastPrompt(),
              "Kezdőpont – távolság: " + FormatDecimal(30) + " m (Esc / jobb gomb: a szkript vége)");
    ClickAt({21, 20});
    EXPECT_FALSE(Tools.ScriptInput);
    EXPECT_TRUE(Tools.ScriptResultOk);
    EXPECT_EQ(Tools.ScriptResult, (TPt{20, 20}));
    // Ids are meaningful within their own map. A point snapped in another map therefore hands over
    // its coordinates and height but the id 0, so that a script cannot take it for a point of Doc.
    EXPECT_EQ(Tools.ScriptResultId, 0);
    EXPECT_TRUE(Tools.ScriptResultHasZ);
    EXPECT_DOUBLE_EQ(Tools.ScriptResultZ, 123.5);

    // A midpoint between heighted ends gives the height halfway.
    TPolyEnt* line = AddLine(Doc, {-60, -40}, {-20, -40});
    for (int32_t id : line->Rings[0]) {
        TMapPoint* end = Doc.FindPointById(id);
        // The end at X = -60 gets 10 and the one at X = -20 gets 20, so the midpoint at X = -40
        // must come out as 15.
        end->Z = end->X < -40 ? 10 : 20;
        end->HasZ = true;
    }
    // Leaves midpoint snapping alone, so the click one unit beside the line goes to (-40, -40).
    Tools.SnapMask = 2;
    Tools.BeginScriptPointInput("Pont", false, {});
    ClickAt({-40, -39});
    EXPECT_EQ(Tools.ScriptResult, (TPt{-40, -40}));
    EXPECT_TRUE(Tools.ScriptResultHasZ);
    EXPECT_DOUBLE_EQ(Tools.ScriptResultZ, 15);

    // The input before this one succeeded; ending this one with Esc must leave ScriptResultOk
    // false and not the earlier true.
    Tools.BeginScriptPointInput("Pont", false, {});
    Tools.KeyDown(27, 0);
    EXPECT_FALSE(Tools.ScriptResultOk);
    EXPECT_EQ(LastPrompt(), "Pontbekérés megszakítva.");
}

TEST_F(EditBaseline, AShiftedPointOfTwoPolylinesOffersBothAndThenWantsANeighbour) {
    TPolyEnt* a = AddLine(Doc, {0, 0}, {40, 0});
    TMapPoint* shared = Doc.FindPointById(a->Rings[0][0]);
    TMapPoint* far = AddPoint(Doc, {0, 40});
    auto b = std::make_unique<TPolyEnt>(okPolyline);
    // The second polyline is built from ids so that both lines use the very same point object, not
    // two points at one place. That shared point is what makes the click ambiguous.
    b->Rings.push_back({shared->Id, far->Id});
    TMapObject* second = Doc.AddObject(std::move(b));
    TMapPoint* stranger = AddPoint(Doc, {-40, -40});

    Tools.SetTool(18);
    // Index into the offered objects, counted from 0: 1 takes the second polyline.
    Host.MenuChoice = 1;
    ClickAt({0, 0});
    const THostCall* menu = Host.Last("OnChooseObject");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->Text, "Melyik objektummal dolgozik?");
    EXPECT_EQ(menu->Objects, (TEditObjList{a, second}));
    EXPECT_EQ(menu->Numbers[0], 1.0);
    EXPECT_EQ(Tools.Baseline.Obj, second);
    EXPECT_EQ(Tools.BaselinePhase, 1);
    EXPECT_EQ(LastPrompt(), EditToolName(18) +
                                ", a referencia: kattintson a kiválasztott objektum szomszédos "
                                "töréspontjára (végpont).");

    // An end of the first polyline. It is a neighbour of the shared point there, but not in the
    // chosen object, so it is refused.
    ClickAt({40, 0});
    EXPECT_EQ(LastPrompt(), "Ez a pont nem a kiválasztott objektum szomszédos töréspontja.");
    ClickAt({-40, -40});
    // A refused end point leaves the start and the chosen object in place, so the next click can
    // simply try again.
    EXPECT_EQ(Tools.BaselinePhase, 1);
    ClickAt({30, 30});
    EXPECT_EQ(LastPrompt(), "Az alapvonal végpontja csak meglévő pont lehet.");
    ClickAt({0, 0});
    EXPECT_EQ(LastPrompt(), "A végpont nem eshet egybe a kezdőponttal.");
    EXPECT_EQ(Tools.BaselinePhase, 1);

    // The chosen ring runs from the shared point to this one, so the baseline is its segment 0 in
    // ring order and is not reversed.
    ClickAt({0, 40});
    EXPECT_TRUE(Tools.RefBaselineSet);
    EXPECT_EQ(Tools.RefBaseline.PointIdB, far->Id);
    EXPECT_EQ(Tools.RefBaseline.Segment, 0);
    EXPECT_FALSE(Tools.RefBaseline.Reversed);
    // For this tool the first baseline is just the reference. No pair is reported before a second
    // one has been picked.
    EXPECT_EQ(Host.Count("OnBaselinePair"), 0);
    (void)stranger;
    // The fixture's own additions leave no undo step, so this shows that picking a reference does
    // not change the map.
    EXPECT_FALSE(Doc.CanUndo());
}

TEST_F(EditBaseline, SegmentSearchReachesOtherMapsOnlyForTheArcTools) {
    AddLine(Other, {-50, 10}, {50, 10});
    Tools.OtherMaps = {&Other};
    Tools.SnapOn = false;
    Tools.SetTool(16);
    // One unit from the line at Y = 10, and 20 units along it from the end at X = 50 against 80
    // from the other.
    ClickAt({30, 11});
    EXPECT_EQ(Host.Count("OnChooseObject"), 0);
    const THostCall* ready = Host.Last("OnBaselineReady");
    ASSERT_TRUE(ready);
    // Nearer to the segment's end: A is that end; another map's segment gives coordinates only.
    EXPECT_EQ(ready->Numbers, (std::vector<double>{50, 10, -50, 10}));
    EXPECT_EQ(ready->Objects, (TEditObjList{nullptr}));

    // The count below must not include the baseline that tool 16 has just reported.
    Host.Clear();
    Tools.SetTool(13);
    // The same click finds nothing with tool 13: Doc is empty and this tool does not look for
    // segments in the other map.
    ClickAt({30, 11});
    EXPECT_EQ(Host.Count("OnBaselineReady"), 0);
    EXPECT_EQ(LastPrompt(), "Kattintson meglévő pontra, vagy egy vonal / poligon szakaszára.");
}

TEST_F(EditBaseline, ProjectionWaitsForPointsUnlessPointsAreSelected) {
    AddLine(Doc, {-50, 0}, {50, 0});
    TMapPoint* p = AddPoint(Doc, {0, 30});
    Tools.SnapOn = false;
    Tools.SetTool(14);
    // An index that fits no entry, so a menu of objects would choose none and the two clicks count
    // as plain points.
    Host.MenuChoice = -1;
    ClickAt({-50, 0});
    ClickAt({50, 0});
    // With no point selected the finished baseline is held back; Enter releases it after the
    // points have been clicked.
    EXPECT_EQ(Tools.BaselinePhase, 2);
    EXPECT_EQ(Host.Count("OnBaselineReady"), 0);
    ClickAt({0, 30});
    EXPECT_TRUE(p->Selected);
    // A click on empty ground puts a notice before the usual prompt and keeps both the phase and
    // the selection.
    ClickAt({0, 60});
    EXPECT_EQ(LastPrompt().rfind("Itt nincs pont. Vetítés: ", 0), 0u);
    Tools.KeyDown(13, 0);
    EXPECT_EQ(Host.Count("OnBaselineReady"), 1);

    // Two points already selected: the baseline goes on at once.
    Host.Clear();
    // The point clicked in the first round is still selected, so this one makes two.
    AddPoint(Doc, {10, 30})->SetSelected(true);
    ClickAt({-50, 0});
    ClickAt({50, 0});
    EXPECT_EQ(Host.Count("OnBaselineReady"), 1);
    EXPECT_EQ(Tools.BaselinePhase, 0);
}

TEST_F(EditBaseline, TheParallelThroughPointNamesWhatItIs) {
    AddLine(Doc, {-50, 0}, {50, 0});
    TMapPoint* p = AddPoint(Doc, {0, 40});
    p->No = "12";
    AddLine(Doc, {-60, -40}, {-20, -40});
    Tools.SetTool(17);
    // Existing points and midpoints both count as through points here.
    Tools.SnapMask = 1 | 2;
    Host.MenuChoice = -1;
    ClickAt({-50, 0});
    ClickAt({50, 0});
    EXPECT_EQ(Tools.BaselinePhase, 3);
    EXPECT_EQ(LastPrompt(),
              "Párhuzamos: kattintson a pontra (illesztés: felező-, metszéspont is), amelyen át a "
              "párhuzamos halad; Enter / jobb gomb: távolság megadása.");
    ClickAt({0, 40});
    EXPECT_EQ(Host.Count("OnBaselineReady"), 1);
    EXPECT_EQ(Tools.BaselinePhase, 0);

    ClickAt({-50, 0});
    ClickAt({50, 0});
    // There is no point at this place; the midpoint (-40, -40) of the second line is taken, which
    // is why the snap mask needs its second bit.
    ClickAt({-40, -39});
    EXPECT_EQ(Host.Count("OnBaselineReady"), 2);

    // Enter hands the baseline on without a through point.
    ClickAt({-50, 0});
    ClickAt({50, 0});
    Tools.KeyDown(13, 0);
    EXPECT_EQ(Host.Count("OnBaselineReady"), 3);
}

TEST_F(EditBaseline, ThroughPointTexts) {
    AddLine(Doc, {-50, 0}, {50, 0});
    AddPoint(Doc, {0, 40})->No = "12";
    AddLine(Doc, {-60, -40}, {-20, -40});
    Tools.SetTool(17);
    Tools.SnapMask = 1 | 2;
    Host.MenuChoice = -1;
    TBaseline got;
    // Takes the place of the recording callback and copies the baseline, so its fields can be read
    // after the call has returned.
    Tools.OnBaselineReady = [&](const TBaseline& b) { got = b; };
    // An existing point is named by its number, a snapped midpoint by the kind of snap.
    const std::pair<TPt, std::string> cases[] = {{{0, 40}, "12"}, {{-40, -39}, "felezőpont"}};
    for (const auto& [click, text] : cases) {
        ClickAt({-50, 0});
        ClickAt({50, 0});
        ClickAt(click);
        EXPECT_TRUE(got.ParallelReady);
        EXPECT_TRUE(got.ThroughGiven);
        EXPECT_EQ(got.ThroughText, text);
    }
    ClickAt({-50, 0});
    ClickAt({50, 0});
    // Nothing to snap to here, so phase 3 goes on and the Enter below finishes without a through
    // point.
    ClickAt({80, 80});
    EXPECT_EQ(LastPrompt().rfind("Itt nincs pont (vagy illesztési pont). Párhuzamos: ", 0), 0u);
    Tools.KeyDown(13, 0);
    EXPECT_TRUE(got.ParallelReady);
    // The value still held from the midpoint round had a through point, so these checks show that
    // the new baseline carries none over.
    EXPECT_FALSE(got.ThroughGiven);
    EXPECT_EQ(got.ThroughText, "");
}

TEST_F(EditBaseline, TheBaselineOfTheDimensionsStartsDimensioning) {
    AddLine(Doc, {-50, 0}, {50, 0});
    Tools.SetTool(34);
    EXPECT_EQ(LastPrompt(),
              "Ortogonális méretek, az alapvonal: kattintson a kezdőpontra (meglévő pont), vagy "
              "egy vonal / poligon szakaszára (a közelebbi vég a kezdőpont).");
    ClickAt({-50, 0});
    EXPECT_EQ(Host.Count("OnChooseObject"), 0);
    ClickAt({50, 0});
    EXPECT_TRUE(Tools.OrthoDimActive);
    EXPECT_EQ(Tools.OrthoDimBaseline.B, (TPt{50, 0}));
    // Once the baseline is set, clicks no longer pick ends but collect the points to be
    // dimensioned.
    ClickAt({0, 20});
    EXPECT_EQ(Tools.MeasurePoints.size(), 1u);
}

TEST_F(EditBaseline, PromptHeads) {
    const std::pair<int32_t, std::string> cases[] = {{12, "Ortogonális mérés: "},
                                                     {13, "Felosztás: "},
                                                     {14, "Vetítés: "},
                                                     {15, "Egyenesek metszése, 1. egyenes: "},
                                                     {16, "Ívmetszés: "},
                                                     {17, "Párhuzamos: "},
                                                     {19, EditToolName(19) + ", a referencia: "}};
    for (const auto& [tool, head] : cases) {
        Tools.SetTool(tool);
        EXPECT_EQ(LastPrompt(), head + "kattintson a kezdőpontra (meglévő pont), vagy egy vonal / poligon "
                                       "szakaszára (a közelebbi vég a kezdőpont).");
    }
    Tools.SetTool(20);
    EXPECT_EQ(LastPrompt(), "Távolság megírás: kattintson az első pontra (két pont között), vagy egy vonal / "
                            "vonallánc / poligon szakaszára.");
    Tools.RefBaselineSet = true;
    Tools.SetTool(15);
    // Set again after the tool change, so the prompt below does not depend on whether SetTool
    // keeps the flag.
    Tools.RefBaselineSet = true;
    std::string text;
    Tools.BaselinePrompt(text);
    EXPECT_EQ(text,
              "Egyenesek metszése, a metsző elemek: kattintson a metsző szakaszokra / vonalláncokra (újra "
              "kattintva kivehető); létrehozás: Enter / jobb gomb, vége: Esc.");
    // Assigned directly and not through SetTool, which leaves the reference flag as it is and
    // gives the prompt of the second step.
    Tools.Tool = 18;
    Tools.BaselinePrompt(text);
    EXPECT_EQ(text, EditToolName(18) +
                        ", a forgatandó szakasz (a közelebbi vége marad a helyén): kattintson a "
                        "következő szakaszra / pontra (Esc / jobb gomb: vége).");
}

TEST_F(EditBaseline, FixedPointsToggleAndEscRestoresTheDialogsList) {
    TMapPoint* p1 = AddPoint(Doc, {0, 0});
    TMapPoint* p2 = AddPoint(Doc, {30, 0});
    TMapPoint* p3 = AddPoint(Doc, {60, 0});
    Tools.SetTool(35);
    // Deliberately not in id order, so a list that was sorted instead of restored would be
    // noticed.
    Tools.FixedPointMarks = {p3->Id, p1->Id};
    Tools.BeginFixedPointPick();
    EXPECT_TRUE(Tools.FixedPointPicking());
    ClickAt({30, 0});
    // The click on the second point appended it and this one removes the first, turning {p3, p1}
    // into {p3, p2}.
    ClickAt({0, 0});
    EXPECT_EQ(Tools.FixedPointMarks, (TIdArray{p3->Id, p2->Id}));
    EXPECT_EQ(LastPrompt(),
              "Nem mozdítható pontok: kattintson a pontokra (újra kattintva: törlés); 2 kijelölve. "
              "Vissza az ablakba: Enter / jobb gomb, Esc: a változtatások nélkül.");
    ClickAt({0, 60});
    EXPECT_EQ(LastPrompt(), "Itt nincs pont. Vissza az ablakba: Enter / jobb gomb.");
    EXPECT_EQ(Tools.FixedPointMarks.size(), 2u);
    // Esc brings back the list as it was when picking began, and the reported 0 tells the dialog
    // that nothing was accepted; Enter reports 1.
    Tools.KeyDown(27, 0);
    EXPECT_FALSE(Tools.FixedPointPicking());
    EXPECT_EQ(Tools.FixedPointMarks, (TIdArray{p3->Id, p1->Id}));
    EXPECT_EQ(Host.Last("OnFixedPointsDone")->Numbers[0], 0.0);

    Tools.BeginFixedPointPick();
    ClickAt({30, 0});
    Tools.KeyDown(13, 0);
    EXPECT_EQ(Tools.FixedPointMarks, (TIdArray{p3->Id, p1->Id, p2->Id}));
    EXPECT_EQ(Host.Last("OnFixedPointsDone")->Numbers[0], 1.0);
}

TEST_F(EditBaseline, EscFromTheParallelDialogsPhaseReturnsItsBaseline) {
    Tools.SetTool(17);
    TBaseline given;
    given.A = {1, 2};
    given.B = {3, 4};
    // Doc holds no object with this id, so finding 7 again below shows that the given baseline is
    // handed back as it came and not looked up anew.
    given.PointIdA = 7;
    TBaseline got;
    Tools.OnBaselineReady = [&](const TBaseline& b) { got = b; };
    Tools.SetParallelBaseline(given);
    EXPECT_EQ(Tools.BaselinePhase, 3);
    EXPECT_EQ(LastPrompt(),
              "Párhuzamos: kattintson a pontra (illesztés: felező-, metszéspont is), amelyen át a "
              "párhuzamos halad; vissza az ablakba: Esc / Enter / jobb gomb.");
    // When the phase was entered from the dialog, Esc does not throw the baseline away but reports
    // it without a through point, just as Enter does.
    Tools.KeyDown(27, 0);
    EXPECT_TRUE(got.ParallelReady);
    EXPECT_FALSE(got.ThroughGiven);
    EXPECT_EQ(got.A, given.A);
    EXPECT_EQ(got.PointIdA, 7);
    EXPECT_EQ(Tools.BaselinePhase, 0);
    EXPECT_FALSE(Tools.ParallelFromDialog);
}
} // namespace

namespace {
TEST_F(EditBaseline, EnterAndTheRightButtonConfirmTheLineIntersectionAndKeepItsFirstLine) {
    AddLine(Doc, {-50, 0}, {50, 0});
    Tools.SetTool(15);
    RightAt({20, 1}); // no first line yet: the right button only cancels
    EXPECT_EQ(Host.Count("OnIntersect"), 0);
    ClickAt({20, 0});
    ASSERT_TRUE(Tools.RefBaselineSet);
    EXPECT_EQ(Host.Count("OnFirstLine"), 1);
    // Each confirmation reports one intersection and keeps the first line, so more elements can be
    // cut with it until Esc ends the series.
    Tools.KeyDown(13, 0);
    RightAt({20, 1});
    EXPECT_EQ(Host.Count("OnIntersect"), 2);
    EXPECT_TRUE(Tools.RefBaselineSet);
    EXPECT_EQ(Host.Count("OnIntersectEnd"), 0);
    Tools.KeyDown(27, 0);
    EXPECT_EQ(Host.Count("OnIntersectEnd"), 1);
    EXPECT_FALSE(Tools.RefBaselineSet);
}
} // namespace
