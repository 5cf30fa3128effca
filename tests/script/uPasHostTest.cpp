// The host's side of the engine: registration by declaration text, the events, running and
// stopping, and the limits that end a run.
#include "support/PasTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {
// The host's counterpart of the script record TPoint3. Register declares that record with the
// fields y, x, z, hasz, and the two converters below go by position, so a change to the order has
// to be made in all of these places.
struct TPt {
    double y = 0, x = 0, z = 0;
    bool hasz = false;
};

// Reads the elements by index: the three Doubles from D and the Boolean from I, where a nonzero
// number means true. The value passed in must be a TPoint3, with all four elements present.
TPt ToPt(const TPasValue& v) {
    return {v.E[0].D, v.E[1].D, v.E[2].D, v.E[3].I != 0};
}
// Overwrites the elements in place and doesn't create them, so v must already have the shape of a
// TPoint3. Point3 relies on this for its result, and Shift for its var argument.
void FromPt(const TPt& p, TPasValue& v) {
    v.E[0].D = p.y;
    v.E[1].D = p.x;
    v.E[2].D = p.z;
    v.E[3].I = p.hasz;
}

// A host object whose methods are registered, as the runner registers its own.
class THost {
public:
    std::string Out;
    int32_t Calls = 0;
    void Message(TPasCall& c) {
        ++Calls;
        Out += c.Str(0) + "\n";
    }
    // Called from OnCompile, while Compile is under way. The type has to be added first, because
    // Point3, Dist and Shift name TPoint3 in their declarations and a declaration with an unknown
    // type is refused.
    void Register(TPasScript& s) {
        EXPECT_TRUE(s.AddType("TPoint3", "record y, x, z: Double; hasz: Boolean; end"));
        EXPECT_TRUE(s.AddConstant("KindPoint", "Integer", 0));
        EXPECT_TRUE(s.AddConstant("KindPolygon", "Integer", 2));
        EXPECT_TRUE(s.AddFunction("function Point3(Y, X, Z: Double): TPoint3;", [](TPasCall& c) {
            FromPt({c.Dbl(0), c.Dbl(1), c.Dbl(2), true}, c.Result());
        }));
        // Measures in the plane and leaves z out: for (3, 0, 7) and (0, 4, 0) it is hypot(3, -4) =
        // 5, whatever the heights are.
        EXPECT_TRUE(s.AddFunction("function Dist(const A, B: TPoint3): Double;", [](TPasCall& c) {
            const TPt a = ToPt(c.Arg(0)), b = ToPt(c.Arg(1));
            c.Result().D = std::hypot(a.y - b.y, a.x - b.x);
        }));
        // Shows a var record changed by the host: it is read into a TPt, altered and written back
        // through Var(0). Without the write-back the script would keep its old value. With y = 3,
        // D = 0.5 and N = 2 the new y is 3 + 0.5 * 2 = 4.
        EXPECT_TRUE(s.AddFunction("procedure Shift(var P: TPoint3; D: Double; N: Integer);", [](TPasCall& c) {
            TPt p = ToPt(c.Var(0));
            p.y += c.Dbl(1) * static_cast<double>(c.Int(2));
            FromPt(p, c.Var(0));
        }));
        // Mixes four kinds of argument in one call. A Char arrives as its number and is read with
        // Int. From 'mag', '<', True and '!' it builds <mag+!.
        EXPECT_TRUE(s.AddFunction(
            "procedure Tag(var S: string; const Prefix: string; Flag: Boolean; C: Char);", [](TPasCall& c) {
                c.Var(0).S = c.Str(1) + c.Var(0).S + (c.Bool(2) ? "+" : "-") + static_cast<char>(c.Int(3));
            }));
        // The engine has a Sqr of its own. The added 1 makes the two distinguishable: Sqr(2) gives
        // 5 here and would give 4 from the built-in one, so the test proves that the host's
        // routine takes precedence.
        EXPECT_TRUE(s.AddFunction("function Sqr(X: Double): Double;",
                                  [](TPasCall& c) { c.Result().D = c.Dbl(0) * c.Dbl(0) + 1; }));
        // Fails in the two ways open to a host routine, by throwing a C++ exception or by calling
        // Fail. The engine has to turn both into the same kind of run-time error.
        EXPECT_TRUE(s.AddFunction("function Fails(const Why: string): Integer;", [](TPasCall& c) -> void {
            if (c.Str(0) == "throw") throw std::runtime_error("gazdahiba");
            c.Fail("nem sikerült: " + c.Str(0));
        }));
        // Registers the method together with this object, so the host must outlive the engine's
        // runs. The tests declare it before the TPasScript, which means it is destroyed after it.
        EXPECT_TRUE(s.AddMethod("procedure Message(const S: string);", this, &THost::Message));
    }
};

TEST(PasHost, RegisteredTypeAndRoutinesTakeValueConstAndVarArguments) {
    THost host;
    TPasScript s;
    // Must be set before Compile, which raises the event so that the script's names can be
    // resolved against what the host registers.
    s.OnCompile = [&host](TPasScript& e) { host.Register(e); };
    ASSERT_TRUE(
        s.Compile("var a, b: TPoint3; t: string;\n"
                  "begin\n"
                  "  a := Point3(3, 0, 7); b := Point3(0, 4, 0);\n"
                  "  Message(FloatToStr(Dist(a, b)) + ' ' + FloatToStr(a.z) + ' ' + IntToStr(KindPolygon));\n"
                  "  Shift(a, 0.5, 2); Message(FloatToStr(a.y)); if a.hasz then Message('z');\n"
                  "  t := 'mag'; Tag(t, '<', True, '!'); Message(t); Message(FloatToStr(Sqr(2)));\n"
                  "  Message(FloatToStr(Dist(Point3(1, 1, 0), Point3(1, 2, 0))));\n"
                  "end."))
        << s.Messages()[0].Text;
    ASSERT_EQ(s.Execute(), rrOk) << s.ErrorText();
    // The last line comes from Dist on two Point3 calls, so const record parameters must also
    // accept results that are not variables.
    EXPECT_EQ(host.Out, "5 7 2\n4\nz\n<mag+!\n5\n1\n");
}

// Fails is called on row 4, after the first Message and before the second. The error must carry
// that row and the host's own text, and leave only the first line in the output.
TEST(PasHost, HostFailuresAreRunTimeErrorsAtTheCallingRow) {
    for (const char* why : {"x", "throw"}) {
        THost host;
        TPasScript s;
        s.OnCompile = [&host](TPasScript& e) { host.Register(e); };
        ASSERT_TRUE(s.Compile(std::string("var i: Integer;\nbegin\n  Message('a');\n  i := Fails('") + why +
                              "');\n  Message('b');\nend."));
        EXPECT_EQ(s.Execute(), rrError);
        EXPECT_EQ(s.ErrorCode(), ecHost);
        EXPECT_EQ(s.ErrorRow(), 4);
        EXPECT_EQ(s.ErrorText(), std::string(why) == "x" ? "nem sikerült: x" : "gazdahiba");
        EXPECT_EQ(host.Out, "a\n");
    }
}

// A refused registration must show twice: the Add call returns false, and Compile fails even
// though begin end. is a valid script. The message has to lead back to the culprit, by the unknown
// type or declaration text for functions and by the registered name for types and constants.
TEST(PasHost, BadRegistrationsAreRefusedByName) {
    struct TCase {
        const char* Kind;
        const char* Text;
        const char* Fragment;
    };
    const TCase cases[] = {
        {"function", "function Dist(const A, B: TNincs): Double;", "TNincs"},
        {"function", "function Rossz(A: Double: Double;", "function Rossz(A: Double: Double;"},
        {"function", "procedure ;", "procedure ;"},
        {"type", "record y: Double; q: TNincs; end", "TBad"},
        {"type", "record y: Double;", "TBad"},
        {"const", "Valami", "KindX"},
    };
    for (const TCase& c : cases) {
        TPasScript s;
        s.OnCompile = [&c](TPasScript& e) {
            const std::string kind = c.Kind;
            bool ok = true;
            if (kind == "function")
                ok = e.AddFunction(c.Text, [](TPasCall&) {});
            else if (kind == "type")
                ok = e.AddType("TBad", c.Text);
            else
                ok = e.AddConstant("KindX", c.Text, 1);
            EXPECT_FALSE(ok) << c.Text;
        };
        EXPECT_FALSE(s.Compile("begin end.")) << c.Text;
        // Exactly one message, so a bad registration doesn't set off further errors. It also
        // guards the read of element 0.
        ASSERT_EQ(s.Messages().size(), 1u) << c.Text;
        EXPECT_NE(s.Messages()[0].Text.find(c.Fragment), std::string::npos) << s.Messages()[0].Text;
    }
}

// The for loop leaves n at 1 + 2 + 3 = 6, so the while test runs with 6, 4, 2 and 0. The numbers
// beside the script add up to 1 + 3 + 3 + 4 + 3 + 0 + 1 + 1 = 16, and the event and LinesExecuted
// must agree on it.
TEST(PasHost, LineEventCountsExecutedStatementsAsDocumented) {
    TPasScript s;
    int64_t events = 0;
    s.OnLine = [&events] { ++events; };
    ASSERT_TRUE(s.Compile("var i, n: Integer;\n"
                          "begin\n"
                          "  n := 0;\n"            // 1
                          "  for i := 1 to 3 do\n" // 3: start and two further passes
                          "    n := n + i;\n"      // 3
                          "  while n > 0 do\n"     // 4 tests: 6, 4, 2, 0
                          "    n := n - 2;\n"      // 3
                          "  begin end;\n"         // compound: none
                          "  repeat until True;\n" // 1 test
                          "  if n = 0 then ;\n"    // 1
                          "end."));
    ASSERT_EQ(s.Execute(), rrOk);
    EXPECT_EQ(events, 16);
    EXPECT_EQ(s.LinesExecuted(), 16);
}

TEST(PasHost, VerifyEventReportsEveryRoutine) {
    TPasScript s;
    s.AllowNoMainBlock = true;
    std::vector<TPasProcInfo> seen;
    s.OnVerifyProc = [&seen](const TPasProcInfo& p) {
        seen.push_back(p);
        return true;
    };
    ASSERT_TRUE(
        s.Compile("procedure Elso;\nbegin end;\n\n"
                  "function Masik(const x: Integer; var s: string; out d: Double; v: Boolean): Double;\n"
                  "begin Result := 0; end;\n"
                  "procedure _Seged(a: array of Integer); begin end;\n"
                  "begin\nend."));
    // Three declared routines and the main block, which is reported last under the internal name
    // !MAIN.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].Name, "Elso");
    EXPECT_EQ(seen[0].InternalName, "ELSO");
    EXPECT_EQ(seen[0].Row, 1);
    EXPECT_TRUE(seen[0].Params.empty());
    EXPECT_EQ(seen[0].ResultType, "");
    EXPECT_EQ(seen[1].Name, "Masik");
    EXPECT_EQ(seen[1].Row, 4);
    ASSERT_EQ(seen[1].Params.size(), 4u);
    EXPECT_EQ(seen[1].Params[0].Name, "x");
    EXPECT_EQ(seen[1].Params[0].Mode, pmConst);
    EXPECT_EQ(seen[1].Params[1].Mode, pmVar);
    EXPECT_EQ(seen[1].Params[1].TypeName, "string");
    EXPECT_EQ(seen[1].Params[2].Mode, pmOut);
    EXPECT_EQ(seen[1].Params[3].Mode, pmValue);
    EXPECT_EQ(seen[1].Params[3].TypeName, "Boolean");
    EXPECT_EQ(seen[1].ResultType, "Double");
    EXPECT_EQ(seen[2].Name, "_Seged");
    EXPECT_EQ(seen[2].Params[0].TypeName, "array of Integer");
    EXPECT_EQ(seen[3].InternalName, "!MAIN");
    EXPECT_EQ(seen[3].Row, 7);

    // Returning false vetoes a routine, and that alone makes Compile fail for a valid script.
    s.OnVerifyProc = [](const TPasProcInfo& p) { return p.Name != "Masik"; };
    EXPECT_FALSE(s.Compile("procedure Masik; begin end;\nbegin end."));
}

// One compiled script serves four calls. B exists but needs an argument that ExecuteProc has no
// way to pass here, so it counts as not callable, like the unknown Nincs. The call of c shows that
// an error inside a found procedure is rrError instead, and the call of a that a failed run leaves
// no error behind for the next one.
TEST(PasHost, MissingProcedureIsReportedApartFromRunTimeErrors) {
    TPasScript s;
    s.AllowNoMainBlock = true;
    ASSERT_TRUE(s.Compile("procedure A; begin end;\nprocedure B(x: Integer); begin end;\n"
                          "procedure C; var i: Integer; begin i := 0; i := 1 div i; end;"));
    EXPECT_EQ(s.ExecuteProc("Nincs"), rrNoProc);
    EXPECT_EQ(s.ErrorCode(), ecNoProc);
    EXPECT_NE(s.ErrorText().find("Nincs"), std::string::npos);
    EXPECT_EQ(s.ExecuteProc("B"), rrNoProc);
    EXPECT_EQ(s.ExecuteProc("c"), rrError);
    EXPECT_EQ(s.ErrorCode(), ecDivByZero);
    EXPECT_EQ(s.ErrorRow(), 3);
    EXPECT_EQ(s.ExecuteProc("a"), rrOk);
    EXPECT_EQ(s.ErrorCode(), ecNone);
}

TEST(PasHost, StopFromTheLineEventEndsTheRunAfterThatStatement) {
    struct TCase {
        const char* Text;
        // The event number at which Stop is called. LinesExecuted already counts the current
        // statement when the event fires, so the same number must still stand after the run; a
        // higher one would mean that the engine went on.
        int64_t StopAt;
        const char* Out;
    };
    const TCase cases[] = {
        // Message, until, Message: the third statement still runs.
        {"begin repeat Message('x') until False; end.", 3, "x\nx\n"},
        // A loop that calls no host routine.
        {"var i: Integer; begin while True do Inc(i); end.", 100000, ""},
        {"begin while True do ; end.", 5, ""},
        // Neither except nor finally sees a stop.
        {"begin try while True do ; except Message('caught'); end; end.", 50, ""},
        {"begin try while True do ; finally Message('finally'); end; end.", 50, ""},
    };
    for (const TCase& c : cases) {
        std::string out;
        TPasScript s;
        s.OnCompile = [&out](TPasScript& e) { RegisterMessage(e, out); };
        s.OnLine = [&s, &c] {
            if (s.LinesExecuted() == c.StopAt) s.Stop();
        };
        ASSERT_TRUE(s.Compile(c.Text)) << c.Text;
        EXPECT_EQ(s.Execute(), rrStopped) << c.Text;
        EXPECT_EQ(s.LinesExecuted(), c.StopAt) << c.Text;
        EXPECT_EQ(out, c.Out) << c.Text;
        EXPECT_FALSE(s.IsRunning());
        // The next run starts afresh.
        s.OnLine = nullptr;
    }
}

// The recursion and array_memory rows wrap the failing statement in try and except and still
// expect rrError, so a script can't swallow a limit the way it can catch a division by zero.
TEST(PasHost, EachLimitGivesItsRunTimeErrorUncaught) {
    struct TCase {
        const char* Name;
        const char* Text;
        TPasErrorCode Code;
        int32_t Row;
    };
    const TCase cases[] = {
        {"recursion",
         "procedure R(n: Integer);\nbegin\n  R(n + 1);\nend;\nbegin\n  try R(0); except Message('caught'); "
         "end;\nend.",
         ecRecursion, 3},
        {"record_recursion",
         "type TBig = record a, b, c: array[1..8] of Double; s: string; end;\n"
         "function R(const p: TBig; n: Integer): Double;\nbegin\n  Result := R(p, n + 1);\nend;\n"
         "var q: TBig;\nbegin\n  Message(FloatToStr(R(q, 0)));\nend.",
         ecRecursion, 4},
        {"array_memory", "var a: array of Integer;\nbegin\n  try SetLength(a, 2000000000); except end;\nend.",
         ecMemory, 3},
        {"string_memory", "var s: string;\nbegin\n  SetLength(s, 2000000000);\nend.", ecMemory, 3},
        {"string_growth", "var s: string;\nbegin\n  s := 'x';\n  while True do\n    s := s + s;\nend.",
         ecMemory, 5},
        {"string_of_char", "begin\n  Message(StringOfChar('a', 2000000000));\nend.", ecMemory, 2},
        {"format_width", "begin\n  Message(Format('%5000000d', [1]));\nend.", ecMemory, 2},
        {"locals_of_deep_calls",
         "procedure P;\nvar a: array[1..400000] of Integer;\nbegin\n  P;\nend;\nbegin\n  P;\nend.", ecMemory,
         4},
        {"arrays_in_a_loop",
         "var a: array of array of Integer; i: Integer;\nbegin\n  SetLength(a, 100000);\n"
         "  for i := 0 to 99999 do\n    SetLength(a[i], 100000);\nend.",
         ecMemory, 5},
    };
    for (const TCase& c : cases) {
        std::string out;
        TPasScript s;
        // Small limits make the rows fail quickly and for the intended reason. In string_growth
        // the length doubles from 1, reaches 2^20 after 20 passes and can't double again. In
        // locals_of_deep_calls each call needs at least 1.6 million bytes at four bytes an
        // Integer, so 64 MiB is used up after about 41 calls, well before the depth limit of 200.
        s.Limits.MaxMemory = int64_t(64) << 20;
        s.Limits.MaxStringLength = int64_t(1) << 20;
        s.Limits.MaxCallDepth = 200;
        s.OnCompile = [&out](TPasScript& e) { RegisterMessage(e, out); };
        ASSERT_TRUE(s.Compile(c.Text)) << c.Name << ": " << s.Messages()[0].Text;
        EXPECT_EQ(s.Execute(), rrError) << c.Name;
        EXPECT_EQ(s.ErrorCode(), c.Code) << c.Name << ": " << s.ErrorText();
        EXPECT_EQ(s.ErrorRow(), c.Row) << c.Name << ": " << s.ErrorText();
        EXPECT_EQ(out, "") << c.Name;
    }
}

// Nesting must be stopped with a message before it can exhaust the native stack of a recursive
// compiler.
TEST(PasHost, DeepNestingIsACompileError) {
    const std::string parens =
        "begin Message(IntToStr(" + std::string(5000, '(') + "1" + std::string(5000, ')') + ")); end.";
    // This one looks flat, but + groups to the left, so 5000 additions form an expression tree
    // 5000 levels deep.
    std::string sum = "var i: Integer; begin i := 0";
    for (int k = 0; k < 5000; ++k) sum += " + i";
    sum += "; end.";
    std::string ifs = "begin ";
    for (int k = 0; k < 5000; ++k) ifs += "if True then ";
    ifs += "; end.";
    std::string arrays = "var a: ";
    for (int k = 0; k < 5000; ++k) arrays += "array of ";
    arrays += "Integer; begin end.";
    for (const std::string& text : {parens, sum, ifs, arrays}) {
        const TPasOutcome o = RunPas(text);
        ASSERT_FALSE(o.Compiled);
        EXPECT_NE(o.Messages[0].Text.find("Túl mély"), std::string::npos) << o.Messages[0].Text;
    }
}

// x refers to a[0] while the procedure resizes the array and then drops it, and only afterwards is
// x assigned. A bare pointer into the element storage would dangle at that point, so a change to
// how var arguments are passed has to keep this case working.
TEST(PasHost, VarParameterIntoAnArrayThatIsResizedStaysValid) {
    const TPasOutcome o =
        RunPas("var a: array of Integer;\n"
               "procedure P(var x: Integer); begin SetLength(a, 100000); a := nil; x := 5; end;\n"
               "begin SetLength(a, 1); P(a[0]); Message(IntToStr(Length(a))); end.");
    ASSERT_TRUE(o.Compiled) << o.Messages[0].Text;
    EXPECT_EQ(o.Result, rrOk) << o.Error;
    EXPECT_EQ(o.Out, "0\n");
}
} // namespace
