// The script API's declaration texts are registered as they stand, and the scripts users write
// against them compile: the sample of the new-script button and the self-test's API script.
#include "support/PasTestUtil.h"
#include "support/TestLocale.h"

#include <gtest/gtest.h>

namespace {
// Each entry ends with a comma except where a long declaration is split in two, as with
// TidyLabels. A comma left out elsewhere would join two declarations into one string without a
// compiler error.
const char* const ApiDeclarations[] = {
    "function AddDistLabel(const A, B, Away: TPoint3; Decimals: Integer; Gap: Double): Integer;",
    "function AddPoint(const P: TPoint3; const No, Code: string): Integer;",
    "function AddSymbol(const P: TPoint3; Angle: Double; const Symbol: string): Integer;",
    "function AddSymbolOnce(const P: TPoint3; Angle: Double; const Symbol: string): Boolean;",
    "function ArcTan(X: Double): Double;",
    "function ArcTan2(Y, X: Double): Double;",
    "function Bearing(const A, B: TPoint3): Double;",
    "function Confirm(const Prompt: string): Boolean;",
    "function DegToRad(X: Double): Double;",
    "function Dist(const A, B: TPoint3): Double;",
    "function EndPoly(Closed: Boolean): Integer;",
    "function FindDistLabel(const A, B: TPoint3; Layer, Decimals: Integer): Integer;",
    "function FindPoint(const P: TPoint3; Tol: Double; Layer: Integer; const Codes: string): Integer;",
    "function FmtNum(X: Double; Decimals: Integer): string;",
    "function GetField(Obj: Integer; const Field: string): string;",
    "function GetMapPoint(const Prompt: string): TPoint3;",
    "function GetMapPointFrom(const Prompt: string; const From: TPoint3): TPoint3;",
    "function GetMapScale: Double;",
    "function GetNumber(const Prompt: string; Default: Double): Double;",
    "function GetText(const Prompt, Default: string): string;",
    "function HasPointLabel(Pnt: Integer; const Layers: string): Boolean;",
    "function Hypot(X, Y: Double): Double;",
    "function LayerExists(No: Integer): Boolean;",
    "function ObjClosed(Obj: Integer): Boolean;",
    "function ObjCount: Integer;",
    "function ObjId(Index: Integer): Integer;",
    "function ObjKind(Obj: Integer): Integer;",
    "function ObjLayer(Obj: Integer): Integer;",
    "function ObjectAt(const P: TPoint3; Layer: Integer): Integer;",
    "function OnLine(const A, B: TPoint3; Abscissa, Ordinate: Double): TPoint3;",
    "function PickObject(const Prompt: string; Layer: Integer): Integer;",
    "function PlacePointLabels(Rotate: Boolean; DX, DY, MaxFlag: Double): Integer;",
    "function Point2(Y, X: Double): TPoint3;",
    "function Point3(Y, X, Z: Double): TPoint3;",
    "function PointCode(Pnt: Integer): string;",
    "function PointNo(Pnt: Integer): string;",
    "function PointPos(Pnt: Integer): TPoint3;",
    "function Polar(const P: TPoint3; Bearing, D: Double): TPoint3;",
    "function RadToDeg(X: Double): Double;",
    "function RingCount(Obj: Integer): Integer;",
    "function SelCount: Integer;",
    "function SelObj(Index: Integer): Integer;",
    "function Sqr(X: Double): Double;",
    "function Tan(X: Double): Double;",
    "function TidyLabels(const MeasLayers: string; MapLayer: Integer; Tol, DX, DY, Gap: Double; Rotate: "
    "Boolean; MaxFlag: Double): Integer;",
    "function VertexCount(Obj, Ring: Integer): Integer;",
    "function VertexPoint(Obj, Ring, Index: Integer): Integer;",
    "procedure AddCircle(const C: TPoint3; R: Double);",
    "procedure AddLine(const A, B: TPoint3);",
    "procedure AddText(const P: TPoint3; const Text: string; Angle: Double);",
    "procedure AddVertex(const P: TPoint3);",
    "procedure BeginPoly;",
    "procedure DeleteObj(Obj: Integer);",
    "procedure Message(const S: string);",
    "procedure QueuePointLabel(Pnt: Integer; const Text: string);",
    "procedure SetField(Obj: Integer; const Field, Value: string);",
    "procedure SetLayer(No: Integer);",
    "procedure Status(const S: string);",
};

// Registers the whole API with stubs that only note their call. The type comes first, because many
// declarations name TPoint3 in their parameters or result. The list passed in is kept by
// reference, so it must live as long as the script can run.
void RegisterApi(TPasScript& s, std::vector<std::string>& called) {
    EXPECT_TRUE(s.AddType("TPoint3", "record y, x, z: Double; hasz: Boolean; end"));
    const char* kinds[] = {"KindPoint", "KindPolyline", "KindPolygon", "KindText", "KindSymbol",
                           "KindArc",   "KindCircle",   "KindRaster",  "KindTin",  "KindContour"};
    // A constant's value is its position in the array: KindPoint is 0, KindPolygon 2, KindContour
    // 9. Inserting a name shifts the ones after it, and the loop limit has to follow the length of
    // the array.
    for (int32_t i = 0; i < 10; ++i) EXPECT_TRUE(s.AddConstant(kinds[i], "Integer", i));
    for (const char* d : ApiDeclarations) {
        const std::string decl = d;
        // The declaration is captured by value because the stub runs long after this loop has
        // ended.
        EXPECT_TRUE(s.AddFunction(decl, [&called, decl](TPasCall&) {
            // The noted text is what stands before the parenthesis, keyword included, for example
            // "procedure SetLayer". A declaration without parameters has no parenthesis, find()
            // gives npos, and the whole text is noted.
            called.push_back(decl.substr(0, decl.find('(')));
        })) << decl;
    }
}

TEST(PasApi, DeclarationTextsRegisterAndScriptsCompileAgainstThem) {
    struct TCase {
        const char* Text;
        int32_t ErrorRow; // 0: compiles
        const char* FirstCall = "";
    };
    // The first script only declares a procedure, so running it calls nothing and its endless loop
    // is never entered. In the third, Point2 is noted first because the argument of Polar is
    // evaluated before the call. The last two must fail: x is not declared in row 2, and Point2
    // gets one argument instead of two in row 3. One uses CRLF and the other LF line ends, so a
    // CRLF must count as a single row.
    const TCase cases[] = {
        {"{ namespace: tervezesi }\r\n\r\n{ Pont a kattintás helyén (Esc: vége) }\r\nprocedure "
         "Pont;\r\nvar\r\n  p: TPoint3;\r\n"
         "begin\r\n  repeat\r\n    p := GetMapPoint('Pont helye');\r\n    AddPoint(p, '', '');\r\n  until "
         "False;\r\nend;",
         0},
        {"var a, b: TPoint3; r: Double; o: Integer;\r\nbegin\r\n  SetLayer(9);\r\n  a := "
         "GetMapPoint('a');\r\n"
         "  b := GetMapPoint('b');\r\n  r := GetNumber('sugár', 2.5);\r\n  AddLine(a, b);\r\n  AddText(a, "
         "'Tölgyfa – ő', 0);\r\n"
         "  AddPoint(b, 'T1', 'fa');\r\n  o := AddSymbol(b, 0, 'FaLombos');\r\n"
         "  if o <> 0 then SetField(o, 'MERET', FmtNum(Dist(a, b), 2));\r\n"
         "  Message(FmtNum(Dist(a, b), 3) + '|' + FmtNum(r, 1) + '|' + FmtNum(RadToDeg(ArcTan2(1, 1)), 1) + "
         "'|' + "
         "FmtNum(GetMapScale, 1));\r\n  AddSymbol(a, 0, 'nincsilyen');\r\n  AddPoint(a, 'T2', '');\r\nend.",
         0, "procedure SetLayer"},
        {"var p: TPoint3; k: Integer;\nbegin\n  p := Polar(Point2(1, 2), 45, 10);\n  k := "
         "ObjKind(ObjId(0));\n"
         "  if (k = KindPolygon) and ObjClosed(ObjId(0)) then DeleteObj(ObjId(0));\nend.",
         0, "function Point2"},
        {"begin\r\n  x := 1;\r\nend.", 2},
        {"var p: TPoint3;\nbegin\n  p := Point2(1);\nend.", 3},
    };
    for (const TCase& c : cases) {
        // Declared before the script, so that it is destroyed after the stubs that refer to it.
        std::vector<std::string> called;
        TPasScript s;
        // Needed by the first case, which has no begin-end block of its own. Both settings have to
        // be made before Compile, which calls OnCompile to learn the API.
        s.AllowNoMainBlock = true;
        s.OnCompile = [&called](TPasScript& e) { RegisterApi(e, called); };
        const bool ok = s.Compile(c.Text);
        // The first message is read only after a failure, since a successful compile need not
        // leave one.
        EXPECT_EQ(ok, c.ErrorRow == 0) << c.Text << "\n" << (ok ? "" : s.Messages()[0].Text);
        if (!ok) {
            EXPECT_EQ(s.Messages()[0].Row, c.ErrorRow);
            // A script that failed to compile has nothing to run, so its case ends with the row
            // check.
            continue;
        }
        EXPECT_EQ(s.Execute(), rrOk) << s.ErrorText();
        // The conditional yields a std::string, so the texts are compared by content, and an empty
        // list counts as "".
        EXPECT_EQ(called.empty() ? "" : called.front(), c.FirstCall);
    }
}

// Hungarian writes decimals with a comma, so any conversion that followed the locale would show up
// as 2,5 or would misread '3.75'.
TEST(PasApi, NumbersAreWrittenAndReadWithAPointWhateverTheLocale) {
    TTestLocale locale("hu_HU.UTF-8");
    // Stops here if the locale is missing: under a locale with a decimal point the check below
    // would pass without proving anything.
    ASSERT_TRUE(locale.Ok()) << "hu_HU.UTF-8 is not installed (scripts/setup.sh makes it)";
    // Covers both directions: FloatToStr and Format write numbers, while StrToFloat reads 3.75,
    // which is then written back for comparison.
    const TPasOutcome o =
        RunPas("begin Message(FloatToStr(2.5) + ' ' + Format('%.2f %g', [1.25, 0.5]) + ' ' +\n"
               " FloatToStr(StrToFloat('3.75'))); end.");
    ASSERT_TRUE(o.Compiled);
    EXPECT_EQ(o.Out, "2.5 1.25 0.5 3.75\n");
}
} // namespace
