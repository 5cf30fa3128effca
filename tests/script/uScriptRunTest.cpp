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
    r.OnGetNumber = [](const std::string&, const std::string& prompt, double& v) {
        v = 7;
        return prompt == "első";
    };
    r.OnIdle = [&r] { r.Stop(); };
    std::string message;
    int32_t line = 0;
    EXPECT_TRUE(
        ExecuteScript(r, &doc, "t",
                      "begin\n  Message(FloatToStr(GetNumber('első', 1)));\n  GetNumber('második', 2);\n"
                      "  Message('nem fut');\nend.",
                      "", message, line));
    EXPECT_EQ(shown, std::vector<std::string>{"7"});
    shown.clear();
    EXPECT_TRUE(ExecuteScript(r, &doc, "t", "begin\n  while True do Message('x');\nend.", "", message, line));
    EXPECT_EQ(message, "");
    // The 20 000th statement, a Message, asks for the stop and still runs, but finds the run
    // inactive and shows nothing.
    EXPECT_EQ(shown.size(), 9999u);
}
} // namespace
