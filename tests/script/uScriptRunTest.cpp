// Runs through the runner: the idle rhythm, stops from the host and the input routines' cancel.
#include "model/uMapDoc.h"
#include "script/uScript.h"

#include <gtest/gtest.h>

namespace {
TEST(ScriptRun, IdleComesFirstAfterExactly20000Statements) {
    struct TCase {
        int32_t Passes; // a for loop of n passes counts n statements
        int32_t Idles;
    };
    // One pass short of the limit gives no idle call and the 20 000th gives the first. 60 001
    // statements give 3, so the count starts again after each call.
    for (const TCase c : {TCase{19999, 0}, TCase{20000, 1}, TCase{60001, 3}}) {
        TMapDoc doc;
        TScriptRunner r;
        int32_t idles = 0;
        r.OnIdle = [&idles] { ++idles; };
        std::string message;
        int32_t line = 0;
        const std::string text =
            "var i: Integer;\nbegin\n  for i := 1 to " + std::to_string(c.Passes) + " do ;\nend.";
        EXPECT_TRUE(ExecuteScript(r, &doc, "t", text, "", message, line)) << message;
        EXPECT_EQ(idles, c.Idles) << c.Passes;
    }
}

TEST(ScriptRun, CancelledInputAndStopFromIdleEndTheRunNormally) {
    TMapDoc doc;
    TScriptRunner r;
    std::vector<std::string> shown;
    r.OnMessage = [&shown](const std::string& s) { shown.push_back(s); };
    // The value is set in both cases, but for the second prompt the handler returns false, which
    // cancels the input and ends the script there.
    r.OnGetNumber = [](const std::string&, const std::string& prompt, double& v) {
        v = 7;
        return prompt == "első";
    };
    // Has no effect in the first script, which is far too short to reach an idle call.
    r.OnIdle = [&r] { r.Stop(); };
    std::string message;
    int32_t line = 0;
    EXPECT_TRUE(
        ExecuteScript(r, &doc, "t",
                      "begin\n  Message(FloatToStr(GetNumber('első', 1)));\n  GetNumber('második', 2);\n"
                      "  Message('nem fut');\nend.",
                      "", message, line));
    // The host's 7 is shown and not the default 1, and nothing after the cancelled input was run.
    EXPECT_EQ(shown, std::vector<std::string>{"7"});
    shown.clear();
    // The same runner starts again after a cancelled run. The loop would never end by itself, so
    // only the stop from OnIdle finishes it. Each pass counts two statements, the while body and
    // its test or the call, so 20 000 statements reach the 10 000th Message.
    EXPECT_TRUE(ExecuteScript(r, &doc, "t", "begin\n  while True do Message('x');\nend.", "", message, line));
    EXPECT_EQ(message, "");
    // The 20 000th statement, a Message, asks for the stop and still runs, but finds the run
    // inactive and shows nothing.
    EXPECT_EQ(shown.size(), 9999u);
}
} // namespace

namespace {
TEST(ScriptRun, OutcomesOfARun) {
    TMapDoc doc;
    doc.Template->profile = "tervezesi";
    struct TCase {
        const char* Text;
        const char* Procedure;
        bool Ok;
        const char* Message; // the start of the message
        int32_t Line;
    };
    const TCase cases[] = {
        {"var a, b: Integer;\nbegin\n  b := 0;\n  a := 1 div b;\nend.", "", false,
         "Futási hiba (4. sor): ", 4},
        {"procedure Egy;\nbegin end;\n", "Ketto", false, "Nincs ilyen eljárás a szkriptben: Ketto (", 0},
        {"begin\n  x := 1;\nend.", "", false, "2. sor, ", 2},
        {"// namespace: eing\nbegin end.", "", false,
         "A szkript a(z) „eing” névterű térképekhez készült, az aktív térkép névtere: „tervezesi”.", 0},
        {"{ namespace: eing tervezesi }\nprocedure Egy;\nbegin end;\n", "Egy", true, "", 0},
        {"begin\n  GetText('név', '');\n  Message('nem fut');\nend.", "", true, "", 0},
    };
    for (const TCase& c : cases) {
        TScriptRunner r;
        bool shown = false;
        r.OnMessage = [&shown](const std::string&) { shown = true; };
        std::string message;
        // Starting from -1 shows that line is set in every case, also when the answer is 0.
        int32_t line = -1;
        EXPECT_EQ(ExecuteScript(r, &doc, "t", c.Text, c.Procedure, message, line), c.Ok) << c.Text;
        // Only the start is compared, since some messages go on with more detail. An empty
        // expectation therefore accepts any message.
        EXPECT_EQ(message.rfind(c.Message, 0), 0u) << message;
        EXPECT_EQ(line, c.Line) << c.Text;
        EXPECT_FALSE(shown);
        // Whatever the outcome, the runner must let go of the map and be ready for the next run.
        EXPECT_FALSE(r.Running);
        EXPECT_EQ(r.Doc, nullptr);
    }
    EXPECT_FALSE(doc.CanUndo()); // a cancelled input-only run leaves no undo step
    TScriptRunner r;
    std::string message;
    int32_t line = 0;
    // Without a map the run is refused with a message of its own.
    EXPECT_FALSE(ExecuteScript(r, nullptr, "t", "begin end.", "", message, line));
    EXPECT_EQ(message, "Nincs aktív térkép.");
}

TEST(ScriptRun, ASecondRunIsRefusedWhileTheFirstGoesOn) {
    TMapDoc doc;
    TScriptRunner r;
    std::string inner;
    std::vector<std::string> shown;
    r.OnMessage = [&](const std::string& s) {
        shown.push_back(s);
        // Only the first message tries to start the second script; the later one is just recorded.
        if (shown.size() > 1) return;
        int32_t line = 0;
        EXPECT_FALSE(ExecuteScript(r, &doc, "u", "begin Message('második'); end.", "", inner, line));
    };
    std::string message;
    int32_t line = 0;
    EXPECT_TRUE(ExecuteScript(r, &doc, "t", "begin\n  Message('egy');\n  Message('kettő');\nend.", "",
                              message, line));
    EXPECT_EQ(inner, "Már fut egy szkript.");
    // The refused start leaves the first run untouched: it goes on to its second message, and the
    // inner script shows nothing.
    EXPECT_EQ(shown, (std::vector<std::string>{"egy", "kettő"}));
}

TEST(ScriptRun, ChangesBetweenTwoInteractionsFormOneUndoStep) {
    TMapDoc doc;
    TScriptRunner r;
    // The runner is driven by hand here, so the fields a change relies on are filled in before the
    // first BeginChange.
    r.Doc = &doc;
    r.ScriptName = "minta.Egy";
    r.UndoPending = true;
    // The first call opens an undo step and the second joins it. InteractionDone closes that step,
    // so the third call opens another, which makes two undos in all.
    r.BeginChange();
    r.BeginChange();
    r.InteractionDone();
    r.BeginChange();
    EXPECT_EQ(doc.UndoCaption(), "Szkript: minta.Egy");
    doc.Undo();
    EXPECT_TRUE(doc.CanUndo());
    doc.Undo();
    EXPECT_FALSE(doc.CanUndo());
    // The first reason for a stop is kept, so a later one cannot hide what really ended the run.
    r.StopWithMessage("első");
    r.StopWithMessage("második");
    EXPECT_EQ(r.StopMessage, "első");
    EXPECT_FALSE(r.IsActive());
}
} // namespace
