// The script API's plain functions and constants, run through the runner.
#include "model/uMapDoc.h"
#include "script/uScript.h"

#include <gtest/gtest.h>

namespace {
// Each call gets its own map and runner, so no case can affect the next. Every Message is followed
// by ";", which makes the number and order of messages part of the compared text.
std::string RunBody(const std::string& body) {
    TMapDoc doc;
    TScriptRunner r;
    std::string out;
    r.OnMessage = [&out](const std::string& s) { out += s + ";"; };
    std::string message;
    int32_t line = 0;
    const std::string text = "var a, b, p: TPoint3;\nbegin\n" + body + "\nend.";
    // A failed run is only reported here; the function still returns what the script had shown up
    // to then.
    EXPECT_TRUE(ExecuteScript(r, &doc, "t", text, "", message, line)) << message << "\n" << body;
    return out;
}

TEST(ScriptApi, PlainFunctions) {
    struct TCase {
        const char* Body;
        const char* Out;
    };
    // Point2 takes y before x, and bearings run clockwise from the x axis: from (0, 0) to (5, 0)
    // is 90, to (0, 5) is 0. FmtNum holds the decimals between 0 and 12, so -3 gives "1", and it
    // drops the minus of a value that rounds to zero. Dist ignores height: (1, 2, 3) to (4, 6) is
    // 5.
    const TCase cases[] = {
        {"Message(FmtNum(3.5, 2)); Message(FmtNum(-0.001, 2)); Message(FmtNum(1, -3));", "3.50;0.00;1;"},
        {"Message(FmtNum(1/3, 20));", "0.333333333333;"},
        {"a := Point2(0, 0); Message(FmtNum(Bearing(a, Point2(5, 0)), 3)); "
         "Message(FmtNum(Bearing(a, Point2(0, 5)), 3)); Message(FmtNum(Bearing(a, Point2(-5, 0)), 3));",
         "90.000;0.000;270.000;"},
        {"p := OnLine(Point2(0, 0), Point2(0, 10), 10, 2); Message(FmtNum(p.y, 3) + ' ' + FmtNum(p.x, 3));",
         "2.000 10.000;"},
        {"p := OnLine(Point2(1, 1), Point2(1, 1), 10, 2); Message(FmtNum(p.y, 1) + ' ' + FmtNum(p.x, 1));",
         "1.0 1.0;"},
        {"p := Polar(Point2(1, 2), 90, 3); Message(FmtNum(p.y, 6) + ' ' + FmtNum(p.x, 6));",
         "4.000000 2.000000;"},
        {"a := Point3(1, 2, 3); b := Point2(4, 6); Message(FmtNum(Dist(a, b), 3)); "
         "if a.hasz and not b.hasz then Message('z');",
         "5.000;z;"},
        {"Message(FmtNum(Sqr(3) + Hypot(3, 4) + RadToDeg(DegToRad(30)), 6)); "
         "Message(FmtNum(ArcTan2(1, 0) * 2 - Pi + Tan(0) + ArcTan(0), 6));",
         "44.000000;0.000000;"},
        {"Message(IntToStr(KindPoint) + IntToStr(KindPolygon) + IntToStr(KindContour));", "029;"},
    };
    for (const TCase& c : cases) EXPECT_EQ(RunBody(c.Body), c.Out) << c.Body;
}
} // namespace
