// The language the engine accepts: small scripts and what they print, or where they fail.
#include "support/PasTestUtil.h"

#include <gtest/gtest.h>

namespace {
// A script that must compile and run to its end, with the text it prints. A row holds nothing but
// pointers to string literals, which live as long as the program, so GoogleTest can copy rows into
// the test parameters and nobody has to free anything.
struct TOutCase {
    // Becomes the last part of the test's name, so it must be unique within the table and made of
    // letters, digits and underscores. GoogleTest stops the whole test program on a duplicate or
    // on another character such as a space or hyphen.
    const char* Name;
    // The complete source in UTF-8. The engine sees line breaks only where the literal has \n; the
    // way the C++ source splits a literal adds none. The text ends at its first zero byte, so a
    // script with an embedded zero can't be tested through this field.
    const char* Text;
    // The text of each Message call followed by a newline, all joined in order. Numbers appear as
    // the script's own routines format them: FloatToStr keeps 15 significant digits, so 1 / 3
    // gives 0.333333333333333, and it turns to an exponent between 0.0001 and 0.00001, the latter
    // giving 1E-5.
    const char* Out;
};

// Several rows pin results that differ from C++ habits or are easy to break. Integer is 32 bits
// and wraps: 65536 * 65536 is 2^32 and gives 0, and storing the Int64 5000000000 in an Integer
// leaves 5000000000 - 4294967296 = 705032704. A shift binds tighter than a leading minus, so -1
// shr 28 is -(1 shr 28) = 0, while (-1) shr 28 shifts in zeros and gives 15. Shift counts are
// taken modulo 32, so 1 shl 33 is 2. Round sends 2.5 to the even 2, but Format with %.0f sends it
// away from zero to 3.
const TOutCase OutCases[] = {
    {"integer_arithmetic",
     "begin Message(IntToStr(7 div 2) + ' ' + IntToStr(-7 div 2) + ' ' + IntToStr(-7 mod 3) + ' ' +\n"
     "  IntToStr(2 + 3 * 4 - 8 div 2) + ' ' + IntToStr(-2 * 3) + ' ' + IntToStr((2 + 3) * 4)); end.",
     "3 -3 -1 10 -6 20\n"},
    {"integer_wraps_in_32_bits",
     "var i: Integer;\nbegin\n i := 2147483647; i := i + 1; Message(IntToStr(i));\n"
     " i := -2147483648; Message(IntToStr(i div -1)); Message(IntToStr(i * 2)); Message(IntToStr(-i));\n"
     " Message(IntToStr(i mod -1)); i := 65536; Message(IntToStr(i * i)); Message(IntToStr(Abs(-2147483647 - "
     "1)));\n"
     "end.",
     "-2147483648\n-2147483648\n0\n-2147483648\n0\n0\n-2147483648\n"},
    {"int64",
     "var a: Int64; i: Integer;\nbegin a := 2147483647; a := a + 1; Message(IntToStr(a));\n"
     " a := $7FFFFFFFFFFFFFFF; Message(IntToStr(a + 1)); i := 5; a := i; Message(IntToStr(a * 3000000000));\n"
     " i := a * 1000000000; Message(IntToStr(i)); end.",
     "2147483648\n-9223372036854775808\n15000000000\n705032704\n"},
    {"bitwise_and_shifts",
     "begin Message(IntToStr(1 shl 31) + ' ' + IntToStr((-1) shr 28) + ' ' + IntToStr(-1 shr 28) + ' ' + "
     "IntToStr(6 and 3) + ' ' +\n"
     " IntToStr(6 or 3) + ' ' + IntToStr(6 xor 3) + ' ' + IntToStr(not 0) + ' ' + IntToStr(1 shl 33)); end.",
     "-2147483648 15 0 2 7 5 -1 2\n"},
    {"integer_widens_to_double",
     "var d: Double; i: Integer;\nbegin i := 3; d := i / 2 + i; Message(FloatToStr(d)); Message(FloatToStr(i "
     "* 0.5));\n"
     " d := i; Message(FloatToStr(d / 4)); Message(FloatToStr(1 / 3)); Message(FloatToStr(1e20));\n"
     " Message(FloatToStr(-0.1 * 3)); Message(FloatToStr(0.0001)); Message(FloatToStr(0.00001)); end.",
     "4.5\n1.5\n0.75\n0.333333333333333\n1E20\n-0.3\n0.0001\n1E-5\n"},
    {"comparisons",
     "procedure B(x: Boolean); begin if x then Message('T') else Message('F'); end;\n"
     "begin B('a' < 'b'); B('B' < 'a'); B('ab' < 'abc'); B('é' > 'z'); B(False < True); B('a' = 'a');\n"
     " B(2 = 2.0); B(3 <> 3); B('x' >= 'x'); B(1.5 > 1); B('ab' <> 'ab'); end.",
     "T\nT\nT\nT\nT\nT\nT\nF\nT\nT\nF\n"},
    {"short_circuit",
     "function Boom: Boolean; begin Message('boom'); Result := True; end;\n"
     "begin if False and Boom then Message('no'); if True or Boom then Message('ok');\n"
     " if True and Boom then Message('both'); end.",
     "ok\nboom\nboth\n"},
    {"string_indices_from_1",
     "var s: string; c: Char;\nbegin s := 'abc'; Message(s[1] + s[3]); s[2] := 'X'; Message(s);\n"
     " Message(IntToStr(Length(s))); c := s[1]; Message(c + c); Message(IntToStr(Ord(s[3]))); end.",
     "ac\naXc\n3\naa\n99\n"},
    {"copy_past_the_end",
     "begin Message(Copy('abcdef', 4, 10)); Message(Copy('abc', 5, 1) + '|'); Message(Copy('abc', 0, 2));\n"
     " Message(Copy('abc', 2, -1) + '|'); Message(Copy('abc', 3, 1)); Message(Copy('abc', Low(Int64), 2)); "
     "end.",
     "def\n|\nab\n|\nc\nab\n"},
    {"string_routines",
     "var s: string;\nbegin s := 'hello world'; Message(IntToStr(Pos('o', s)) + IntToStr(Pos('z', s)));\n"
     " Delete(s, 1, 6); Message(s); Insert('big ', s, 1); Message(s); Insert('!', s, 100); Message(s);\n"
     " Delete(s, 4, 100); Message(s); Message(UpperCase('aBc-é') + LowerCase('XyZ'));\n"
     " Message('[' + Trim(#9'  a b '#10) + '][' + TrimLeft('  a ') + '][' + TrimRight('  a ') + ']');\n"
     " Message(StringOfChar('*', 3) + StringOfChar('-', 0) + 'it''s' + #65#$42); end.",
     "50\nworld\nbig world\nbig world!\nbig\nABC-éxyz\n[a b][a ][  a]\n***it'sAB\n"},
    {"round_halves_to_even",
     "begin Message(IntToStr(Round(2.5)) + ' ' + IntToStr(Round(-2.5)) + ' ' + IntToStr(Round(3.5)) + ' ' +\n"
     " IntToStr(Round(2.51)) + ' ' + IntToStr(Trunc(-2.7)) + ' ' + FloatToStr(Int(-2.7)) + ' ' +\n"
     " FloatToStr(Frac(2.75)) + ' ' + IntToStr(Round(7))); end.",
     "2 -2 4 3 -2 -2 0.75 7\n"},
    {"number_routines",
     "begin Message(FloatToStr(Sqrt(16)) + ' ' + IntToStr(Abs(-3)) + ' ' + FloatToStr(Abs(-2.5)) + ' ' +\n"
     " FloatToStr(Sin(0)) + ' ' + FloatToStr(Cos(0)) + ' ' + FloatToStr(Exp(0)) + ' ' + FloatToStr(Ln(1)) + "
     "' ' +\n"
     " FloatToStr(Round(Pi * 1000) / 1000) + ' ' + IntToStr(Min(3, 5)) + ' ' + FloatToStr(Max(2.5, 1)) + ' ' "
     "+\n"
     " IntToStr(Sqr(7)) + ' ' + FloatToStr(Sqr(1.5)));\n"
     " if Odd(3) and not Odd(4) then Message('odd'); end.",
     "4 3 2.5 0 1 1 0 3.142 3 2.5 49 2.25\nodd\n"},
    {"ordinal_routines",
     "var i: Integer; c: Char;\nbegin i := 5; Inc(i); Inc(i, 10); Dec(i, 2); Dec(i); Message(IntToStr(i));\n"
     " c := 'a'; Inc(c); Message(c + Chr(66) + Succ('x') + Pred('b')); Message(IntToStr(Ord('A') + "
     "Ord(True)));\n"
     " Message(IntToStr(Pred(10) + Succ(-1))); i := 2147483647; Inc(i); Message(IntToStr(i)); end.",
     "13\nbBya\n66\n9\n-2147483648\n"},
    {"conversions",
     "begin Message(IntToStr(StrToInt('42') + 1) + ' ' + IntToStr(StrToIntDef('x', 7)) + ' ' +\n"
     " IntToStr(StrToIntDef('-12', 7)) + ' ' + FloatToStr(StrToFloat('2.5') * 2) + ' ' + "
     "FloatToStr(StrToFloat('-1e3')) +\n"
     " ' ' + IntToStr(StrToInt('$FF'))); end.",
     "43 7 -12 5 -1000 255\n"},
    {"format",
     "begin Message(Format('%d|%5d|%-4d|%.3d|%s|%f|%.1f|%g|%x|%%|%3s', [42, 42, 7, 5, 'ab', 3.14159, 2.26, "
     "0.5, 255, 'x']));\n"
     " Message(Format('%d %s', [-5, 'é'])); Message(Format('%.2f', [-0.001]));\n"
     " Message(Format('%.0f %.0f %.1f %.2f', [2.5, -2.5, 0.25, 2.675])); end.",
     "42|   42|7   |005|ab|3.14|2.3|0.5|FF|%|  x\n-5 é\n-0.00\n3 -3 0.3 2.67\n"},
    {"records_copy_on_assignment",
     "type TP = record x, y: Double; tag: string; end;\nvar a, b: TP;\n"
     "procedure Touch(p: TP); begin p.x := 99; end;\n"
     "procedure Shift(var p: TP; d: Double); begin p.x := p.x + d; end;\n"
     "begin a.x := 1; a.tag := 'a'; b := a; b.x := 2; b.tag := 'b'; Touch(a); Shift(b, 0.5);\n"
     " Message(FloatToStr(a.x) + a.tag + ' ' + FloatToStr(b.x) + b.tag); end.",
     "1a 2.5b\n"},
    {"var_and_out_parameters",
     "var x, y: Integer; s: string;\n"
     "procedure Swap(var a, b: Integer); var t: Integer; begin t := a; a := b; b := t; end;\n"
     "procedure Fill(out r: string; const n: Integer); begin r := StringOfChar('z', n); end;\n"
     "procedure Twice(var v: Integer); begin v := v * 2; end;\n"
     "var arr: array[1..2] of Integer;\n"
     "begin x := 1; y := 2; Swap(x, y); Fill(s, 2); arr[2] := 4; Twice(arr[2]);\n"
     " Message(IntToStr(x) + IntToStr(y) + s + IntToStr(arr[2])); end.",
     "21zz8\n"},
    {"static_and_dynamic_arrays",
     "type TRow = array[1..3] of Integer;\nvar a, b: TRow; d, e: array of Integer; m: array[0..1, 0..2] of "
     "Integer;\n"
     "begin a[1] := 1; b := a; b[1] := 5; Message(IntToStr(a[1]) + IntToStr(b[1]) + IntToStr(Length(a)) +\n"
     " IntToStr(Low(a)) + IntToStr(High(a)));\n"
     " SetLength(d, 3); d[0] := 1; e := d; e[0] := 7; Message(IntToStr(d[0]));\n"
     " SetLength(d, 5); Message(IntToStr(Length(d)) + ' ' + IntToStr(High(d)) + ' ' + IntToStr(Low(d)) + ' ' "
     "+\n"
     " IntToStr(d[0]) + IntToStr(d[4]));\n"
     " m[1, 2] := 6; m[1][1] := 5; Message(IntToStr(m[1][2] + m[1, 1])); d := nil; "
     "Message(IntToStr(Length(d))); end.",
     "15313\n7\n5 4 0 70\n11\n0\n"},
    {"case_statements",
     "procedure C(i: Integer); begin case i of 1, 3: Message('odd'); 4..6: Message('mid'); 10: ; else "
     "Message('other'); end; end;\n"
     "procedure S(const s: string); begin case s of 'alma': Message('A'); 'körte', 'szilva': Message('B') "
     "else Message('?') end; end;\n"
     "procedure K(c: Char); begin case c of 'a'..'z': Message('lower'); '0'..'9': Message('digit'); end; "
     "end;\n"
     "begin C(3); C(5); C(10); C(0); S('alma'); S('szilva'); S('x'); K('q'); K('5'); K('#'); end.",
     "odd\nmid\nother\nA\nB\n?\nlower\ndigit\n"},
    {"loops",
     "var i, n: Integer; s: string;\n"
     "begin n := 0; for i := 1 to 4 do n := n + i; Message(IntToStr(n) + ' ' + IntToStr(i));\n"
     " s := ''; for i := 3 downto 1 do s := s + IntToStr(i); Message(s);\n"
     " for i := 5 to 1 do Message('never');\n"
     " n := 1; while n < 100 do n := n * 3; Message(IntToStr(n));\n"
     " n := 0; repeat Inc(n) until n >= 5; Message(IntToStr(n)); end.",
     "10 4\n321\n243\n5\n"},
    {"break_and_continue_in_nested_loops",
     "var i, j, n: Integer;\nbegin n := 0;\n for i := 1 to 5 do begin\n  if i = 4 then Break;\n"
     "  for j := 1 to 5 do begin\n   if j = 2 then Continue;\n   if j = 4 then Break;\n   n := n * 10 + j;\n "
     " end;\n end;\n"
     " i := 0; while True do begin Inc(i); if i < 3 then Continue; Break; end;\n"
     " repeat Inc(i); if i = 5 then Break; until False;\n Message(IntToStr(n) + ' ' + IntToStr(i)); end.",
     "131313 5\n"},
    {"exit_from_a_function_keeps_result",
     "function F(x: Integer): Integer; begin Result := 5; if x > 0 then Exit; Result := 7; end;\n"
     "function G: Integer; begin Exit(3); Result := 4; end;\n"
     "function Sq(x: Integer): Integer; begin Sq := x * x; end;\n"
     "procedure P; begin Message('p'); Exit; Message('not'); end;\n"
     "begin Message(IntToStr(F(1)) + IntToStr(F(0)) + IntToStr(G) + IntToStr(Sq(4))); P; Exit; "
     "Message('after'); end.",
     "57316\np\n"},
    {"recursion_and_forward_declarations",
     "function IsEven(n: Integer): Boolean; forward;\n"
     "function IsOdd(n: Integer): Boolean; begin if n = 0 then Result := False else Result := IsEven(n - 1); "
     "end;\n"
     "function IsEven(n: Integer): Boolean; begin if n = 0 then Result := True else Result := IsOdd(n - 1); "
     "end;\n"
     "function Fib(n: Integer): Integer; begin if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - "
     "2); end;\n"
     "begin if IsEven(10) and IsOdd(7) then Message(IntToStr(Fib(20))); end.",
     "6765\n"},
    {"try_except_catches_a_run_time_error",
     "var i: Integer;\nbegin i := 0;\n try\n  i := 10 div i;\n  Message('not');\n except\n  "
     "Message('caught');\n end;\n"
     " try Message('body'); finally Message('finally'); end; Message('after'); end.",
     "caught\nbody\nfinally\nafter\n"},
    {"set_constructors_for_in",
     "var c: Char; i: Integer;\nbegin c := 'k'; i := 5;\n if c in ['a'..'z', '0'..'9'] then "
     "Message('letter');\n"
     " if i in [1, 3, 5] then Message('five'); if not (i in []) then Message('empty');\n"
     " if (i + 1) in [1..i] then Message('no') else Message('six'); end.",
     "letter\nfive\nempty\nsix\n"},
    {"declarations_in_any_order",
     "program minta;\nconst N = 3; S = 'ab' + 'c'; Half = N / 2;\ntype TArr = array[0..N - 1] of Integer;\n"
     "var g: Integer = 5;\nprocedure Show(const t: string); begin Message(t); end;\n"
     "const K: Integer = 2;\nvar a: TArr;\n"
     "function Local(x: Integer): Integer; const M = 10; var y: Integer = 1; begin Result := x * M + y; "
     "end;\n"
     "begin Show(S + IntToStr(Length(a)) + IntToStr(g + K) + FloatToStr(Half) + IntToStr(Local(4))); end.",
     "abc371.541\n"},
    {"lexis",
     "{ braces } (* parens *) // line\nBEGIN message(inttostr(Ord($1F + 1E2 / 100 = 32.0))); "
     "mEsSaGe('a''b'#13#10'c');\n"
     " Message(FloatToStr(2.5e-1) + FloatToStr(1.5E+2)); end. trailing text is ignored",
     "1\na'b\r\nc\n0.25150\n"},
    {"nested_records_and_arrays_of_records",
     "type TPt = record y, x: Double; end; TPoly = record n: Integer; p: array[1..3] of TPt; end;\n"
     "var a, b: TPoly; list: array of TPt; q: TPt;\n"
     "function Mid(const a, b: TPt): TPt; begin Result.y := (a.y + b.y) / 2; Result.x := (a.x + b.x) / 2; "
     "end;\n"
     "begin a.p[2].x := 4; b := a; b.p[2].x := 8; SetLength(list, 2); list[1].y := 3; q := list[1]; q.y := "
     "9;\n"
     " Message(FloatToStr(a.p[2].x) + FloatToStr(b.p[2].x) + FloatToStr(list[1].y) + FloatToStr(q.y) +\n"
     " FloatToStr(Mid(a.p[2], b.p[2]).x)); end.",
     "48396\n"},
    {"string_concatenation_of_chars",
     "var s: string; c: Char;\nbegin c := 'x'; s := c; s := s + c; s := c + s + 'y'; Message(s);\n"
     " s := ''; s := s + 'a' + 'b'; Message(s + IntToStr(Length(s))); end.",
     "xxxy\nab2\n"},
    {"utf8_byte_order_mark",
     "\xEF\xBB\xBF"
     "begin Message('bom'); end.",
     "bom\n"},
    {"type_casts",
     "var c: Char; b: Boolean;\nbegin c := Char(65); b := Boolean(2); Message(c + IntToStr(Integer('B')) +\n"
     " IntToStr(Ord(b)) + FloatToStr(Double(3)) + IntToStr(Integer(Int64(4294967297)))); end.",
     "A66131\n"},
};

// Carries no state of its own. Being parameterized, it turns each table row into a separate test,
// so one failing script is reported by name and the rest still run.
class PasOutput : public testing::TestWithParam<TOutCase> {};

// Checks in the order in which things can go wrong: compilation, the run, then the text. Take the
// row loops: n collects 1 + 2 + 3 + 4, so the first line is 10 followed by i, which keeps its last
// value 4 after the loop; 3 downto 1 gives 321; tripling from 1 passes 100 at 243; and the repeat
// loop ends at 5. A for loop from 5 to 1 has no passes, so its Message adds nothing.
TEST_P(PasOutput, PrintsExpected) {
    const TOutCase& c = GetParam();
    // One call compiles and runs the script, and the outcome carries both the compiler's messages
    // and the results of the run. That is why Compiled has to be looked at before Result or Out.
    const TPasOutcome o = RunPas(c.Text);
    // ASSERT rather than EXPECT, because the later checks mean nothing for a script that did not
    // compile. The message is built only when the check fails, and the test for an empty list
    // keeps it from reading element 0 of an empty vector. Only the first message is shown, as
    // row:column and text, since later ones may merely follow from it.
    ASSERT_TRUE(o.Compiled) << (o.Messages.empty()
                                    ? ""
                                    : std::to_string(o.Messages[0].Row) + ":" +
                                          std::to_string(o.Messages[0].Col) + " " + o.Messages[0].Text);
    // An error the script catches itself still counts as rrOk, as in
    // try_except_catches_a_run_time_error, where 10 div 0 lands in the except part. EXPECT lets
    // the output comparison run as well, and the printed text often shows how far a failing script
    // got.
    EXPECT_EQ(o.Result, rrOk) << o.Row << ": " << o.Error;
    // Compares the whole text, so an extra Message, a lost one or a changed line end fails the row
    // just as a wrong number does.
    EXPECT_EQ(o.Out, c.Out);
}

// The lambda takes the row's Name in place of GoogleTest's running index. A single script can then
// be run with a filter such as Conformance/PasOutput.PrintsExpected/int64, and that name stays the
// same when rows are added or moved.
INSTANTIATE_TEST_SUITE_P(Conformance, PasOutput, testing::ValuesIn(OutCases),
                         [](const testing::TestParamInfo<TOutCase>& i) { return std::string(i.param.Name); });

// ---- errors: where the compiler or the run stops

struct TErrCase {
    // Ends up in the test's name just as in TOutCase, under the same limits: unique in this table,
    // with letters, digits and underscores only.
    const char* Name;
    // Laid out over several lines so that the expected row tells the failing statement from its
    // neighbours. The row undeclared_identifier uses \r\n and expects row 2, so the pair must
    // count as one line break; counting both characters would put x on row 3.
    const char* Text;
    // Chooses the half of the test that applies. When true, the script must be refused and neither
    // Code nor Out is looked at. When false, it must compile cleanly enough to run and then fail.
    bool AtCompile;
    // Counted from 1. It is the place where the trouble is noticed, not always where it should be
    // mended: in missing_semicolon the semicolon is absent after row 2, but the parser only finds
    // out at the next statement on row 3. An unclosed comment is reported where it opens, on row 1
    // of its script.
    int32_t Row;
    // Tells apart failures that look alike: Round(1e10) doesn't fit an Integer and is ecRange,
    // while StrToInt('3000000000') doesn't fit one either but is ecConvert, because there the
    // fault lies in the text being converted.
    TPasErrorCode Code; // run-time errors
    // Looked for anywhere in the error text, with case and accents significant, so the wording
    // around it can change without touching the table. The Hungarian fragments tie the tests to
    // the language of the engine's messages.
    const char* Fragment;
    // Includes what finally parts print while the error passes through them. In
    // finally_runs_after_an_error the division fails on row 5, the finally part still prints its
    // line, and the Message after the try statement is not reached.
    const char* Out; // printed before the error
};

// The compile-time rows come first, the run-time rows after them. The same fault can belong to
// either group: 1 div 0 in a constant is refused by the compiler, while 10 div i with i = 0
// compiles and fails when run. In array_bounds_2_64_apart the bounds are -2^63 and 2^63 - 1, which
// makes 2^64 elements; high - low + 1 in 64 bits would wrap to 0 and make the array look empty, so
// the size check has to allow for that overflow. StrToFloat('1,5') must fail, so a comma is not
// taken as a decimal separator.
const TErrCase ErrCases[] = {
    {"undeclared_identifier", "begin\r\n  x := 1;\r\nend.", true, 2, ecNone, "x", ""},
    {"type_mismatch", "var i: Integer;\nbegin\n i := 'ab';\nend.", true, 3, ecNone, "Típuseltérés", ""},
    {"real_to_integer", "var i: Integer;\nbegin i := 2.5; end.", true, 2, ecNone, "Típuseltérés", ""},
    {"missing_semicolon", "begin\n Message('a')\n Message('b');\nend.", true, 3, ecNone, "';'", ""},
    {"unknown_type", "var p: TNope;\nbegin end.", true, 1, ecNone, "TNope", ""},
    {"no_main_block", "procedure A; begin end;", true, 1, ecNone, "begin", ""},
    {"nested_routine", "procedure A;\n procedure B; begin end;\nbegin end;\nbegin end.", true, 2, ecNone, "",
     ""},
    {"break_outside_a_loop", "begin\n Break;\nend.", true, 2, ecNone, "Break", ""},
    {"unterminated_string", "begin\n Message('abc);\nend.", true, 2, ecNone, "", ""},
    {"unterminated_comment", "begin { never\n end.", true, 1, ecNone, "", ""},
    {"assignment_to_const_parameter", "procedure A(const x: Integer);\nbegin\n x := 1;\nend;\nbegin end.",
     true, 3, ecNone, "const", ""},
    {"duplicate_identifier", "var a: Integer;\nvar a: string;\nbegin end.", true, 2, ecNone, "a", ""},
    {"wrong_argument_count", "procedure A(x: Integer); begin end;\nbegin\n A(1, 2);\nend.", true, 3, ecNone,
     "A", ""},
    {"var_argument_not_a_variable", "procedure A(var x: Integer); begin end;\nbegin\n A(1);\nend.", true, 3,
     ecNone, "", ""},
    {"constant_division_by_zero", "const Z = 1 div 0;\nbegin end.", true, 1, ecNone, "Nullával", ""},
    {"array_bounds_2_64_apart",
     "var a: array[-9223372036854775807 - 1..9223372036854775807] of Integer;\nbegin end.", true, 1, ecNone,
     "túl nagy", ""},
    {"invalid_bytes", "begin \x01\xff\xfe end.", true, 1, ecNone, "", ""},
    {"unsupported_with", "begin\n with x do ;\nend.", true, 2, ecNone, "with", ""},
    {"div_by_zero_at_its_row", "var i: Integer;\nbegin\n  i := 0;\n  i := 10 div i;\nend.", false, 4,
     ecDivByZero, "", ""},
    {"mod_by_zero", "var i: Integer;\nbegin\n i := 5 mod i;\nend.", false, 3, ecDivByZero, "", ""},
    {"real_division_by_zero", "var d: Double;\nbegin\n d := 1 / d;\nend.", false, 3, ecDivByZero, "", ""},
    {"static_index_outside", "var a: array[1..3] of Integer; i: Integer;\nbegin\n i := 4;\n a[i] := 1;\nend.",
     false, 4, ecRange, "4", ""},
    {"dynamic_index_outside",
     "var a: array of Integer;\nbegin\n SetLength(a, 2);\n Message(IntToStr(a[2]));\nend.", false, 4, ecRange,
     "", ""},
    {"string_index_outside", "var s: string;\nbegin\n s := 'ab';\n s[0] := 'x';\nend.", false, 4, ecRange, "",
     ""},
    {"string_read_outside", "var s: string; c: Char;\nbegin\n c := s[1];\nend.", false, 3, ecRange, "", ""},
    {"round_outside_integer", "var d: Double;\nbegin\n d := 1e10;\n Message(IntToStr(Round(d)));\nend.",
     false, 4, ecRange, "Round", ""},
    {"trunc_outside_integer", "var d: Double;\nbegin\n d := -3e9;\n Message(IntToStr(Trunc(d)));\nend.",
     false, 4, ecRange, "Trunc", ""},
    {"strtoint_not_a_number", "begin\n Message('a');\n Message(IntToStr(StrToInt('12a')));\nend.", false, 3,
     ecConvert, "12a", "a\n"},
    {"strtoint_outside_integer", "begin\n Message(IntToStr(StrToInt('3000000000')));\nend.", false, 2,
     ecConvert, "", ""},
    {"strtofloat_not_a_number", "begin\n Message(FloatToStr(StrToFloat('1,5')));\nend.", false, 2, ecConvert,
     "1,5", ""},
    {"finally_runs_after_an_error",
     "var i: Integer;\nbegin\n i := 0;\n try\n  i := 10 div i;\n finally\n  Message('finally');\n end;\n "
     "Message('after');\nend.",
     false, 5, ecDivByZero, "", "finally\n"},
    {"format_mismatch", "begin\n Message(Format('%d', ['x']));\nend.", false, 2, ecConvert, "Format", ""},
};

// Separate from PasOutput because a parameterized fixture has a single parameter type, and these
// rows carry a position and a code besides the text.
class PasErrors : public testing::TestWithParam<TErrCase> {};

// Compares the kind of failure and its place, then the text. For div_by_zero_at_its_row, var is
// row 1, begin row 2, the assignment of 0 row 3 and the division row 4: the script compiles, the
// run ends with rrError, the code is ecDivByZero and the row is 4.
TEST_P(PasErrors, StopsAtItsRow) {
    const TErrCase& c = GetParam();
    const TPasOutcome o = RunPas(c.Text);
    if (c.AtCompile) {
        ASSERT_FALSE(o.Compiled);
        // Must stay an ASSERT ahead of the checks below, which read element 0.
        ASSERT_FALSE(o.Messages.empty());
        // Only the first message is pinned. A parser that goes on after an error may add others,
        // and their number and order are left free.
        EXPECT_EQ(o.Messages[0].Row, c.Row) << o.Messages[0].Text;
        // Columns count from 1. The exact value is not pinned, only that the message has a
        // position within the row.
        EXPECT_GT(o.Messages[0].Col, 0);
        EXPECT_NE(o.Messages[0].Text.find(c.Fragment), std::string::npos) << o.Messages[0].Text;
        // A refused script has no run, so the checks on Result, Code and Out below don't apply to
        // it.
        return;
    }
    // From here the script has to be valid for the compiler, so that the failure is shown to come
    // from running it.
    ASSERT_TRUE(o.Compiled) << o.Messages[0].Row << ": " << o.Messages[0].Text;
    // rrError sets a failure inside the script apart from the other endings, a stop by the host
    // (rrStopped) and a procedure that can't be called (rrNoProc).
    EXPECT_EQ(o.Result, rrError);
    EXPECT_EQ(o.Code, c.Code) << o.Error;
    EXPECT_EQ(o.Row, c.Row) << o.Error;
    EXPECT_FALSE(o.Error.empty());
    EXPECT_NE(o.Error.find(c.Fragment), std::string::npos) << o.Error;
    // Output produced before the failure must be kept: strtoint_not_a_number prints a on row 2 and
    // fails on row 3, and that first line still has to be there.
    EXPECT_EQ(o.Out, c.Out);
}

// The prefix Conformance can be used twice because the fixture's name is part of the full test
// name, as in Conformance/PasErrors.StopsAtItsRow/mod_by_zero.
INSTANTIATE_TEST_SUITE_P(Conformance, PasErrors, testing::ValuesIn(ErrCases),
                         [](const testing::TestParamInfo<TErrCase>& i) { return std::string(i.param.Name); });

// Runs one text three ways, with the second argument of RunPas permitting a script without a main
// block and the third naming the procedure to call. The call asks for elso where the script
// declares Elso, so the lookup must ignore case.
TEST(PasScript, ProcedureOnlyScriptCompilesWithTheOption) {
    const char* text =
        "// két parancs\nprocedure Elso;\nbegin Message('egy'); end;\n\nprocedure _Seged; begin end;\n";
    // Without the option the missing main block is a compile error, the same one that the row
    // no_main_block expects.
    EXPECT_FALSE(RunPas(text).Compiled);
    const TPasOutcome o = RunPas(text, true, "elso");
    ASSERT_TRUE(o.Compiled);
    EXPECT_EQ(o.Result, rrOk);
    EXPECT_EQ(o.Out, "egy\n");
    EXPECT_EQ(RunPas(text, true).Result, rrOk); // no main block: nothing runs
}

// Length, indices and Copy count bytes, not characters. In the sample ö and ő take two bytes each
// and the dash three, and the remaining eight characters one each: 2 + 2 + 3 + 8 = 15. Copy(s, 2,
// 2) takes bytes 2 and 3, which are exactly the two bytes of ö; a count of 1 would cut the letter
// in half.
TEST(PasScript, ByteStringsHoldUtf8) {
    const TPasOutcome o =
        RunPas("var s: string;\nbegin s := 'Tölgyfa – ő'; Message(s); Message(IntToStr(Length(s)));\n"
               " Message(Copy(s, 2, 2)); end.");
    ASSERT_TRUE(o.Compiled);
    EXPECT_EQ(o.Out, "Tölgyfa – ő\n15\nö\n");
}
} // namespace
