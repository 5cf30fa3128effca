/*
 * Checks the frame that the editing tools share: default settings, captions and first prompts by
 * tool index, and what switching tools resets or starts. SetTool is the entry point for most
 * tests; it stores the index, cancels pending input and reports a prompt to the recording Host.
 * SelectionStart is tested separately as a plain function from tool and selection count to a start
 * action. Several tests use a second TEditTools without callbacks, to show that the tools work
 * with no host attached.
 */
#include "edit/EditFixture.h"

#include <set>

namespace {
using EditTools = EditFixture;

TEST_F(EditTools, StartsWithTheDefaultsOfItsDesign) {
    EXPECT_EQ(Tools.Tool, 0);
    EXPECT_TRUE(Tools.SnapOn);
    EXPECT_EQ(Tools.SnapMask, 1);
    EXPECT_EQ(Tools.SnapTolPx, 7);
    EXPECT_EQ(Tools.OverlayColor, 0xFF0000u);
    EXPECT_EQ(Tools.BackColor, 0xFFFFFFu);
    EXPECT_FALSE(Tools.OrthoOn);
    // Asserted, not just expected, because the next lines dereference it.
    ASSERT_TRUE(Tools.TextDefaults);
    EXPECT_EQ(Tools.TextDefaults->HAlign, 0);
    EXPECT_EQ(Tools.TextDefaults->VAlign, 0);
    EXPECT_EQ(Tools.TextDefaults->Just, 0);
    EXPECT_EQ(Tools.FilletRadius, 1.0);
    EXPECT_EQ(Tools.ChamferDistance, 1.0);
    // Unlike the fixture's Tools, this one has only a view: no callbacks and no map.
    TEditTools bare(&View);
    EXPECT_FALSE(bare.OnPrompt);
    EXPECT_FALSE(bare.OnOrthoDimsChanged);
    EXPECT_EQ(bare.ActiveMap, nullptr);
    EXPECT_EQ(Doc.ActiveLayer, 0);
}

TEST(EditToolName, GivesEightyOneDistinctCaptions) {
    std::set<std::string> names;
    for (int32_t i = 0; i < EditToolCount; ++i) {
        EXPECT_FALSE(EditToolName(i).empty()) << i;
        names.insert(EditToolName(i));
    }
    // A set drops duplicates, so two tools with the same caption would bring the size below 81.
    // Valid indexes run from 0 to 80, and -1 and 81 just outside them give an empty caption.
    EXPECT_EQ(names.size(), 81u);
    const std::pair<int32_t, const char*> samples[] = {{0, "Kijelölés"},
                                                       {23, "Másolás"},
                                                       {34, "Ortogonális méretek"},
                                                       {41, "Kör (középpont, sugár)"},
                                                       {78, "EÖI kialakítása épületből"},
                                                       {80, "TIN exportálása"}};
    for (const auto& [tool, name] : samples) EXPECT_EQ(EditToolName(tool), name);
    EXPECT_EQ(EditToolName(-1), "");
    EXPECT_EQ(EditToolName(81), "");
}

// Every index shows exactly one prompt when chosen: its first prompt, empty for 0, 1 and indexes
// outside the table, and empty from the start routines that are not built yet (the move and copy,
// transform, orthogonal shape, baseline, measuring, local frame and background-shift tools show their own).
TEST_F(EditTools, SetToolShowsTheFirstPromptOnce) {
    // The range goes past both ends of the table on purpose: -1 and 81 to 85 are still stored as
    // the current tool and still report one prompt, an empty one.
    for (int32_t tool = -1; tool <= 85; ++tool) {
        Host.Clear();
        Tools.SetTool(tool);
        EXPECT_EQ(Tools.Tool, tool);
        // Stops the test if there is no prompt, as the check below reads the first element.
        ASSERT_EQ(Host.Prompts().size(), 1u) << tool;
        // For these tools only the number of prompts is checked, not the wording. An index missing
        // here must show its table text exactly; 64 has an empty text, so its one prompt must be
        // empty.
        const bool ownPrompt = tool == 8 || tool == 23 || tool == 9 || tool == 48 || tool == 49 ||
                               tool == 59 || tool == 58 || tool == 79 || (tool >= 12 && tool <= 20) ||
                               tool == 33 || tool == 34 || (tool >= 51 && tool <= 54) || tool == 55 ||
                               tool == 76 || tool == 67 || tool == 72 || tool == 73;
        if (!ownPrompt) {
            EXPECT_EQ(Host.Prompts()[0], EditToolFirstPrompt(tool)) << tool;
        }
        EXPECT_EQ(Tools.PendingPointCount(), 0);
    }
    for (int32_t tool : {-1, 0, 1, 81, 200}) EXPECT_EQ(EditToolFirstPrompt(tool), "") << tool;
    const std::pair<int32_t, const char*> samples[] = {
        {2, "Kattintson a pont helyére (illesztés meglévő pontra)."},
        {4, "Vonallánc: töréspontok kattintással; befejezés: dupla kattintás / Enter / jobb gomb; zárt "
            "vonallánc: "
            "kattintás az első töréspontra, vagy Z."},
        {39,
         "Pontmegírás: kattintással jelölje ki a pontokat, vonalláncokat, poligonokat; ablak: Enter / jobb "
         "gomb."},
        {40,
         "Jelkulcsozás: kattintással jelölje ki a pontokat, vonalláncokat, poligonokat; ablak: Enter / jobb "
         "gomb."},
        {66,
         "TIN háromszögek ki/be: kattintson a háromszögre; a kikapcsolt háromszög a további műveletekben nem "
         "vesz részt."},
        {80, "TIN exportálása: kattintással jelölje ki a TIN-t; mentés: Enter / jobb gomb."}};
    for (const auto& [tool, text] : samples) EXPECT_EQ(EditToolFirstPrompt(tool), text);
    // The tools whose own start routine words their prompt.
    for (int32_t tool :
         {8, 9, 12, 20, 23, 33, 34, 48, 49, 51, 52, 53, 54, 55, 58, 59, 64, 67, 72, 73, 76, 79})
        EXPECT_EQ(EditToolFirstPrompt(tool), "") << tool;
}

TEST_F(EditTools, SetToolWithTheCurrentIndexCancelsAndPromptsAgain) {
    Tools.SetTool(4);
    // Pending input and a drag are set by hand, to prove that choosing the same tool again is not
    // skipped as a change of nothing.
    Tools.Vertices = {{1, 2}, {3, 4}};
    Tools.DragMode = 2;
    Tools.ButtonDown = true;
    // Drops the prompt of the first SetTool, so the list compared below holds only the second one.
    Host.Clear();
    Tools.SetTool(4);
    EXPECT_EQ(Tools.PendingPointCount(), 0);
    EXPECT_EQ(Tools.DragMode, 0);
    EXPECT_FALSE(Tools.ButtonDown);
    EXPECT_EQ(Host.Prompts(), std::vector<std::string>{EditToolFirstPrompt(4)});
}

TEST_F(EditTools, WithoutAMapTheToolAndPromptStillChange) {
    // One selected object is just what tool 31 needs to start dividing an area. With no active map
    // it must not start, and tool 9 must stay in phase 0 despite the selection.
    AddSquare(Doc, {0, 0}, 10)->SetSelected(true);
    Tools.ActiveMap = nullptr;
    Tools.SetTool(31);
    EXPECT_EQ(Tools.Tool, 31);
    EXPECT_EQ(Host.Prompts(), std::vector<std::string>{EditToolFirstPrompt(31)});
    Tools.SetTool(9);
    EXPECT_EQ(Tools.XformPhase, 0);
    EXPECT_EQ(Host.Count("OnSelectionChanged"), 0);
    EXPECT_EQ(Host.Count("OnAreaDivide"), 0);
}

TEST_F(EditTools, RotateStartsOnTheSelectionAndCancelResetsIt) {
    Tools.SetTool(9);
    EXPECT_EQ(Tools.XformPhase, 0);
    AddPoint(Doc, {1, 1})->SetSelected(true);
    // With a point selected the tool skips the picking of objects and goes straight to phase 1;
    // with nothing selected, as above, it waits in phase 0. Switching to tool 2 brings the phase
    // back to 0.
    Tools.SetTool(48);
    EXPECT_EQ(Tools.XformPhase, 1);
    Tools.SetTool(2);
    EXPECT_EQ(Tools.XformPhase, 0);
}

TEST(SelectionStart, AppliesOnlyAtTheCountsOfItsRow) {
    struct TCase {
        int32_t Tool;
        int32_t Count;
        TSelStart Expected;
    };
    // Pairs around a limit show where each row begins. Tool 31 wants exactly one object, since 2
    // gives ssNone. Tool 47 starts at 3 and still applies at 7, while 27 and 32 start at 2. Tools
    // 0, 4 and 9 give ssNone even with five objects selected.
    const TCase cases[] = {
        {31, 1, ssAreaDivide},
        {31, 2, ssNone},
        {31, 0, ssNone},
        {47, 2, ssNone},
        {47, 3, ssBoundaryAdjust},
        {47, 7, ssBoundaryAdjust},
        {27, 1, ssNone},
        {27, 2, ssFinishStep},
        {56, 2, ssFinishStep},
        {57, 1, ssNone},
        {28, 1, ssFinishStep},
        {75, 1, ssFinishStep},
        {22, 0, ssNone},
        {22, 1, ssToActiveLayer},
        {26, 1, ssRemoveFlags},
        {32, 1, ssNone},
        {32, 2, ssAreaMerge},
        {35, 1, ssOrthoFit},
        {36, 1, ssOrthoFit},
        {39, 1, ssLabelOrSymbolise},
        {40, 3, ssLabelOrSymbolise},
        {60, 1, ssBatchEdit},
        {63, 1, ssDetailPoints},
        {77, 1, ssSubparcels},
        {78, 1, ssEoiFromBuilding},
        {74, 1, ssAreaLabels},
        {45, 1, ssZone},
        {65, 1, ssTinCreate},
        {68, 1, ssTinCommand},
        {71, 1, ssTinCommand},
        {80, 1, ssTinCommand},
        {55, 1, ssStair},
        {55, 0, ssNone},
        {0, 5, ssNone},
        {4, 5, ssNone},
        {9, 5, ssNone},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SelectionStart(c.Tool, c.Count), c.Expected) << c.Tool << " with " << c.Count;
}

TEST_F(EditTools, UnassignedCallbacksAreSkipped) {
    TEditTools bare(&View);
    bare.ActiveMap = &Doc;
    AddPoint(Doc, {0, 0});
    // Passes through each start routine with every callback empty. There is no result to compare:
    // the test holds as long as none of them is called without being checked first.
    for (int32_t tool = 0; tool <= 80; ++tool) bare.SetTool(tool);
    bare.ClickPick(100, 100, 0);
    bare.FrameSelect(0, 0, 200, 200, 0);
    bare.UpdateSnap(100, 100);
    // The point at the origin is within snapping reach of pixel (100, 100), so the search itself
    // ran to its end.
    EXPECT_TRUE(bare.Snapped);
}

TEST_F(EditTools, QuestionsTakeTheirDefaultsWithoutAHostAndTheHostsAnswersWithOne) {
    TEditTools bare(&View);
    TTextEnt text;
    TSymbolEnt sym;
    bool own = false;
    double v = 2.5;
    // Without a host, yes-or-no questions are accepted, number questions are declined with v left
    // at 2.5, and a choice gives -1, which is no valid item.
    EXPECT_TRUE(bare.Confirm("Törli?"));
    EXPECT_EQ(bare.AskCoincidentPoint(nullptr, nullptr), 1);
    EXPECT_FALSE(bare.AskNumber("Elforgatás", "Szög:", v));
    EXPECT_FALSE(bare.AskPositive("Kör sugara", "Sugár (m):", v));
    EXPECT_EQ(v, 2.5);
    EXPECT_EQ(bare.AskChoice("Tükrözés", "?", {"a", "b"}, 0), -1);
    EXPECT_TRUE(bare.EditNewText(Doc, text));
    EXPECT_TRUE(bare.PlaceSymbolDialog(Doc, sym, nullptr, own));
    EXPECT_EQ(bare.TransformPairsText(false), "");

    Host.ConfirmAnswer = false;
    Host.CoincidentAnswer = 2;
    Host.PositiveAnswer = 4.0;
    Host.ChoiceAnswer = 1;
    Host.TransformPairsText = "Transzformáció: 2 pontpár.";
    EXPECT_FALSE(Tools.Confirm("Törli?"));
    EXPECT_EQ(Tools.AskCoincidentPoint(nullptr, nullptr), 2);
    EXPECT_TRUE(Tools.AskPositive("Kör sugara", "Sugár (m):", v));
    EXPECT_EQ(v, 4.0);
    EXPECT_EQ(Tools.AskChoice("Tükrözés", "?", {"a", "b"}, 0), 1);
    EXPECT_EQ(Tools.TransformPairsText(true), "Transzformáció: 2 pontpár.");
    // The exact list also shows that the questions put to bare above never reached this host.
    EXPECT_EQ(Host.Names(), (std::vector<std::string>{"OnConfirm", "OnCoincidentPoint", "OnAskPositive",
                                                      "OnAskChoice", "OnTransformPairs"}));
    // Calls are indexed in the order just checked: 2 is the number question, with title and label
    // joined by a bar, and 4 the point pairs, whose true argument is recorded as 1.0.
    EXPECT_EQ(Host.Calls[2].Text, "Kör sugara|Sugár (m):");
    EXPECT_EQ(Host.Calls[4].Numbers, std::vector<double>{1.0});
}

TEST_F(EditTools, ClearInputEmptiesTheGuides) {
    // Filled by hand, so that each of the four guide fields has something to lose.
    Tools.GuidePoints = {{1, 1}};
    Tools.GuideLabels = {"a"};
    Tools.GuideSegments = {{{0, 0}, {1, 1}, true, false, false}};
    Tools.GuideArrowOn = true;
    Tools.ClearInput();
    EXPECT_TRUE(Tools.GuidePoints.empty());
    EXPECT_TRUE(Tools.GuideLabels.empty());
    EXPECT_TRUE(Tools.GuideSegments.empty());
    EXPECT_FALSE(Tools.GuideArrowOn);
}
} // namespace
