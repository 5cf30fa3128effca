// The runner's source handling: the GetMapPoint rewrite, command lists and their descriptions.
#include "script/uScript.h"

#include <gtest/gtest.h>

namespace {
// A call is renamed only when exactly one comma stands at its own level. Commas inside strings,
// nested brackets and comments don't count, so 'x, y' is one argument.
TEST(ScriptSource, TwoArgumentGetMapPointCallsBecomeGetMapPointFrom) {
    struct TCase {
        const char* In;
        const char* Out;
    };
    // Rows with equal In and Out must pass through untouched. In the third, Point2(f(1, 2), 3) is
    // one argument, so the first call has two and is renamed, the call in braces is a comment, and
    // the last has three arguments.
    const TCase cases[] = {
        {"a := GetMapPoint('x, y', p1);", "a := GetMapPointFrom('x, y', p1);"},
        {"b := getmappoint ( '(z' );", "b := getmappoint ( '(z' );"},
        {"c := GetMapPoint('x', Point2(f(1, 2), 3)); { GetMapPoint(a, b) } d := GetMapPoint('x', [a, b], c);",
         "c := GetMapPointFrom('x', Point2(f(1, 2), 3)); { GetMapPoint(a, b) } d := GetMapPoint('x', [a, b], "
         "c);"},
        {"p := GetMapPoint\r\n  ('a', (* , *) q);", "p := GetMapPointFrom\r\n  ('a', (* , *) q);"},
        {"// GetMapPoint(a, b)\nGetMapPoint(* x, y *)", "// GetMapPoint(a, b)\nGetMapPoint(* x, y *)"},
        {"MyGetMapPoint(a, b); GetMapPoint2(a, b)", "MyGetMapPoint(a, b); GetMapPoint2(a, b)"},
        {"GetMapPoint('unterminated, x", "GetMapPoint('unterminated, x"},
    };
    for (const TCase& c : cases) EXPECT_EQ(PreprocessScriptSource(c.In), c.Out) << c.In;
}

TEST(ScriptSource, DescriptionsComeFromTheCommentAboveTheDeclaration) {
    const std::vector<std::string> lines = {
        "// first",     "  //   second  ", "procedure A;", "{ a brace",       "  block }",
        "procedure B;", "(* star *)",      "procedure C;", "x := 1; // tail", "procedure D;",
    };
    EXPECT_EQ(CommandDescription(lines, 1), "");
    EXPECT_EQ(CommandDescription(lines, 3), "first second");
    EXPECT_EQ(CommandDescription(lines, 6), "a brace block");
    EXPECT_EQ(CommandDescription(lines, 8), "star");
    // The line above holds code before its comment, so the tail isn't taken as a description.
    EXPECT_EQ(CommandDescription(lines, 10), "");
    EXPECT_EQ(CommandDescription({"x := 1;", "end }", "procedure E;"}, 3), ""); // no opening above
    EXPECT_EQ(CommandDescription({"{x}", "procedure F;"}, 2), "x");
}

TEST(ScriptSource, CommandListsAndCompileErrors) {
    TScriptRunner r;
    TScriptEntryArray commands;
    std::string message;
    ASSERT_TRUE(
        ListScriptCommands(r,
                           "procedure _Seged;\nbegin end;\n\n{ Kettő }\nprocedure Ketto;\nbegin end;\n"
                           "procedure Param(a: Integer);\nbegin end;\nfunction F: Integer;\nbegin end;\n"
                           "procedure Egy;\nbegin end;\n",
                           commands, message))
        << message;
    // _Seged, Param with its parameter and the function F are left out, so only two of the five
    // routines remain.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].Name, "Ketto");
    EXPECT_EQ(commands[0].Line, 5);
    EXPECT_EQ(commands[0].Description, "Kettő");
    EXPECT_EQ(commands[1].Name, "Egy");
    ASSERT_TRUE(ListScriptCommands(r, "procedure _Csak;\nbegin end;\n", commands, message));
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].Name, "");
    EXPECT_EQ(commands[0].Line, 0);

    // The undeclared x fails on the second line. The array still holds an entry from the call
    // before, so its emptiness shows that failure clears it.
    EXPECT_FALSE(ListScriptCommands(r, "begin\n  x := 1;\nend.", commands, message));
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(message.find("\r\n"), std::string::npos) << message;
    // A match at position 0 means the message begins with the line number.
    EXPECT_EQ(message.rfind("2. sor, ", 0), 0u) << message;
    int32_t line = 0;
    EXPECT_FALSE(r.Compile("begin\n  x := 1;\nend.", message, line));
    EXPECT_EQ(line, 2);
}
} // namespace
