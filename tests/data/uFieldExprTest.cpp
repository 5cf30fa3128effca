/*
 * Pins down the field expression language from the scanner up: tokens, comparison, operators,
 * functions, error texts, limits, typed field values and the functions that need a map. Many tests
 * are tables of an expression and its expected string, in which Show writes NULL for a null value
 * and an exclamation mark before an error. EvalNoMap runs a text without any document, while the
 * fixture's Eval runs it on an object of a small map, with a TExprCache where the test passes one.
 * Tests near the end compare two roads to one answer over generated data.
 */
#include "data/uFieldExpr.h"
#include "data/uExprText.h"

#include "model/uMapDoc.h"
#include "model/uTemplate.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>

#include <vector>

namespace {

// Text is the content after decoding: quotes are taken off and doubled ones made single, so
// 'it''s' is kept as it's with the kind ttString.
struct TTok {
    int32_t Kind;
    std::string Text;
};

// Tokens of a text, or the message of the first scanner error.
std::vector<TTok> Scan(const std::string& s, std::string& error) {
    // The parser serves as a bare scanner: only Source is set and NextToken is called until ttEnd,
    // so no grammar rule comes in. The ttEnd token itself is the last entry of the list.
    TExprParser p;
    p.Source = s;
    std::vector<TTok> out;
    error.clear();
    try {
        do {
            p.NextToken();
            out.push_back({p.TokenKind, p.TokenText});
        } while (p.TokenKind != ttEnd);
    } catch (const EFieldExpr& e) {
        // Tokens read before the error stay in the list, so a test can check both: "a! =b" returns
        // the name a together with the message.
        error = e.what();
    }
    return out;
}

// "NULL", the value's text, or "!" and the error message.
std::string Show(bool ok, const TExprValue& v, const std::string& error) {
    if (!ok) return "!" + error;
    // Text is read for numbers as well, which relies on the evaluator having written the text of
    // its result before it returns.
    return v.IsNull() ? "NULL" : v.Text;
}

std::string EvalNoMap(const std::string& text) {
    TExprValue v;
    std::string error;
    // With no document and no object the evaluation is lenient about types: 'a' * 2 gives a here,
    // while the same text run on a map object is the error "a * csak számokra".
    bool ok = EvalObjectExpr(nullptr, nullptr, nullptr, text, nullptr, v, error);
    return Show(ok, v, error);
}

// Returns a pointer to a field that the table owns. It stays valid when further fields are added,
// because the vector holds unique_ptrs and the field itself does not move.
TFieldDef* AddField(TTableDef& t, const std::string& name, TFieldType type = ftString) {
    auto f = std::make_unique<TFieldDef>();
    f->name = name;
    f->type = type;
    t.Fields.push_back(std::move(f));
    return t.Fields.back().get();
}

// A map with table T (fields A, B, F, N, EMPTY), table P (polygons with HRSZ) and table TERT with
// a field TERULET. Points of T lie in two nested P polygons; a circle and a line sit beside them.
class ExprMap : public ::testing::Test {
protected:
    void SetUp() override {
        auto t = std::make_unique<TTableDef>();
        t->id = "T";
        for (const char* n : {"A", "B", "F", "N", "EMPTY"}) AddField(*t, n);
        Table = t.get();
        doc.Template->Tables.push_back(std::move(t));
        auto p = std::make_unique<TTableDef>();
        p->id = "P";
        AddField(*p, "HRSZ");
        doc.Template->Tables.push_back(std::move(p));
        auto tert = std::make_unique<TTableDef>();
        tert->id = "TERT";
        AddField(*tert, "TERULET");
        doc.Template->Tables.push_back(std::move(tert));
        // Layer 20 is tied to table P, and AddSquare puts every square on it; $layer and
        // area_in(20) are tested against this number.
        auto layer = std::make_unique<TLayerDef>();
        layer->no = 20;
        layer->table = "P";
        doc.Template->Layers.push_back(std::move(layer));

        // Small covers 10 to 30 both ways, with an area of 400 and a perimeter of 80, inside Big's
        // 0 to 100. The nesting matters: Pt1 and Pt2 lie in both squares and Pt3 at (50, 50) in
        // Big alone, so the tests can tell the innermost container from the outer one.
        Big = AddSquare(0, 0, 100, "P", "10");
        Small = AddSquare(10, 10, 20, "P", "11");
        // Pt1 and Pt2 share A = 'x' but differ in B, which makes unique(A) fail for both and a
        // lookup by x ambiguous. N is '007' to tell a text kept as written from its number, and no
        // point has a value for EMPTY.
        Pt1 = AddPoint(15, 15, "T", {{"A", "x"}, {"B", "1"}, {"F", "7"}, {"N", "007"}});
        Pt2 = AddPoint(16, 16, "T", {{"A", "x"}, {"B", "2"}});
        Pt3 = AddPoint(50, 50, "T", {{"A", "y"}, {"B", "3"}});
        Pt1->No = "101";
        Pt1->Z = 12.5;
        Pt1->HasZ = true;
    }

    TMapPoint* AddPoint(double x, double y, const std::string& table,
                        std::vector<std::pair<std::string, std::string>> attrs = {}) {
        auto p = std::make_unique<TMapPoint>();
        p->X = x;
        p->Y = y;
        p->Table = table;
        for (auto& [n, v] : attrs) p->SetAttrValue(n, v);
        return static_cast<TMapPoint*>(doc.AddObject(std::move(p)));
    }

    TPolyEnt* AddSquare(double x, double y, double size, const std::string& table, const std::string& hrsz) {
        TIdArray ring;
        // The corners are added first because the ring refers to them by id. They have no table,
        // so they never count among the points of T.
        for (TPt c : {TPt{x, y}, TPt{x, y + size}, TPt{x + size, y + size}, TPt{x + size, y}}) {
            auto p = std::make_unique<TMapPoint>();
            p->X = c.X;
            p->Y = c.Y;
            ring.push_back(doc.AddObject(std::move(p))->Id);
        }
        auto poly = std::make_unique<TPolyEnt>(okPolygon);
        poly->Rings = {ring};
        poly->Table = table;
        poly->Layer = 20;
        poly->SetAttrValue("HRSZ", hrsz);
        return static_cast<TPolyEnt*>(doc.AddObject(std::move(poly)));
    }

    // Without an object the text is read on Pt1. Without a cache, functions that need a whole
    // check run, such as count() and unique(), answer with an error, while parent() and lookup()
    // still work.
    std::string Eval(const std::string& text, TMapObject* obj = nullptr, TExprCache* cache = nullptr) {
        if (!obj) obj = Pt1;
        TExprValue v;
        std::string error;
        bool ok = EvalObjectExpr(&doc, doc.TableOf(obj), obj, text, cache, v, error);
        return Show(ok, v, error);
    }

    TMapDoc doc;
    TTableDef* Table = nullptr;
    TPolyEnt* Big = nullptr;
    TPolyEnt* Small = nullptr;
    TMapPoint* Pt1 = nullptr;
    TMapPoint* Pt2 = nullptr;
    TMapPoint* Pt3 = nullptr;
};

} // namespace

TEST(ExprScanner, TokensAndErrors) {
    // When Error is set, Tokens lists what was read before it. The scanner leaves some mistakes to
    // the parser: 1.2.3 is one number token, and 1e5 falls apart into the number 1 and the name
    // e5, as there is no exponent notation in expressions.
    struct TCase {
        const char* Text;
        std::vector<TTok> Tokens; // without the final ttEnd
        const char* Error;
    } cases[] = {
        {"", {}, ""},
        {" \t\r\n ", {}, ""},
        {"'it''s'", {{ttString, "it's"}}, ""},
        {"\"\"\"\"", {{ttQuotedName, "\""}}, ""},
        {"a<>b", {{ttName, "a"}, {ttSymbol, "<>"}, {ttName, "b"}}, ""},
        {"a!=b", {{ttName, "a"}, {ttSymbol, "!="}, {ttName, "b"}}, ""},
        {"a<=b", {{ttName, "a"}, {ttSymbol, "<="}, {ttName, "b"}}, ""},
        {"a>>b", {{ttName, "a"}, {ttSymbol, ">"}, {ttSymbol, ">"}, {ttName, "b"}}, ""},
        {"1.2.3", {{ttNumber, "1.2.3"}}, ""},
        {"1e5", {{ttNumber, "1"}, {ttName, "e5"}}, ""},
        {"$x1_ || árvíz", {{ttName, "$x1_"}, {ttSymbol, "||"}, {ttName, "árvíz"}}, ""},
        {"a! =b", {{ttName, "a"}}, "a ! helyett != vagy NOT kell"},
        {"$é", {}, "a $ után változónév kell"},
        {"x;", {{ttName, "x"}}, "váratlan karakter: ;"},
        {"a | b", {{ttName, "a"}}, "a | helyett || kell"},
        {"'open", {}, "lezáratlan idézőjel"},
    };
    for (const TCase& c : cases) {
        std::string error;
        std::vector<TTok> got = Scan(c.Text, error);
        EXPECT_EQ(error, c.Error) << c.Text;
        // A scan that ran through ends with ttEnd, which the table leaves out, so it is checked
        // and dropped before the comparison. After an error there is no such token to drop. The
        // ASSERT guards back() against an empty list.
        if (error.empty()) {
            ASSERT_FALSE(got.empty());
            EXPECT_EQ(got.back().Kind, ttEnd) << c.Text;
            got.pop_back();
        }
        // An ASSERT, since the loop below indexes both lists with the same i.
        ASSERT_EQ(got.size(), c.Tokens.size()) << c.Text;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Kind, c.Tokens[i].Kind) << c.Text << " #" << i;
            EXPECT_EQ(got[i].Text, c.Tokens[i].Text) << c.Text << " #" << i;
        }
    }
}

TEST(ExprValue, NullEmptyTruthAndCompare) {
    TExprValue v;
    // An empty text is NULL: the language has no separate empty string, and results such as
    // left('ab', 0) rely on that.
    v.SetText("");
    EXPECT_TRUE(v.IsNull());
    // A text is false only when it is exactly 0. It is not read as a number, so 00 is true, and so
    // is the word false.
    v.SetText("0");
    EXPECT_FALSE(v.IsTrue());
    v.SetText("00");
    EXPECT_TRUE(v.IsTrue());
    v.SetText("false");
    EXPECT_TRUE(v.IsTrue());

    TExprValue null, text, n1, n2;
    text.SetText("a");
    bool ni = false;
    // Two nulls compare as equal, and null differs from a text. The flag tells the caller that a
    // null took part, which the return value alone cannot show.
    EXPECT_EQ(CompareExprValues(null, null, ni), 0);
    EXPECT_TRUE(ni);
    EXPECT_EQ(CompareExprValues(null, text, ni), 1);
    EXPECT_TRUE(ni);
    // The tolerance grows with the size of the numbers: half a unit at a thousand million counts
    // as equal. The same rule makes 0.1 + 0.2 equal to 0.3 below, where the doubles differ in
    // their last bits.
    n1.SetNumber(1000000000);
    n2.SetNumber(1000000000.5);
    EXPECT_EQ(CompareExprValues(n1, n2, ni), 0);
    EXPECT_FALSE(ni);
    n1.SetNumber(0.1 + 0.2);
    n2.SetNumber(0.3);
    EXPECT_EQ(CompareExprValues(n1, n2, ni), 0);
    // Huge numbers of opposite sign must still come out in order; a comparison that multiplied
    // them would leave the range of double.
    n1.SetNumber(1e300);
    n2.SetNumber(-1e300);
    EXPECT_EQ(CompareExprValues(n1, n2, ni), 1);

    // Numbers are written with at most six decimals, without trailing zeros and without an
    // exponent, so 1e15 appears in full. What rounds to zero loses its sign: both -0.0000001 and
    // -0.0 give 0.
    struct {
        double X;
        const char* Text;
    } numbers[] = {{42, "42"},
                   {-3, "-3"},
                   {2.5, "2.5"},
                   {1.0 / 3, "0.333333"},
                   {-0.0000001, "0"},
                   {0.1 + 0.2, "0.3"},
                   {1e15, "1000000000000000"},
                   {-0.0, "0"}};
    for (auto& n : numbers) EXPECT_EQ(FormatExprNumber(n.X), n.Text) << n.X;
}

// Equality with NULL gives a plain answer, not NULL: NULL = NULL and NULL <> 1 are both 1, whereas
// < and >= with a NULL are 0. Comparisons do not chain, so in 1 < 2 < 3 the parser stops after the
// first one and reports the rest, "< 3", as unexpected.
TEST(ExprEval, OperatorsWithoutMap) {
    // A literal keeps its spelling until it is calculated with, so 007 and 1.50 come back as
    // written. || leaves out NULL, and + adds when both sides read as numbers but joins them
    // otherwise: '1' + '2' is 3 and 'a' + 1 is a1. Two texts compare as texts, hence '10' < '9'
    // and '3' not in ('03'); one real number on either side makes it a comparison of numbers, as
    // in 10 = '10.0'.
    struct {
        const char* Text;
        const char* Expected;
    } cases[] = {
        {"1 + 2 * 3", "7"},
        {"-2 * -3", "6"},
        {"- - 5", "5"},
        {"10 / 4", "2.5"},
        {"1 / 0", "NULL"},
        {"007", "007"},
        {"1.50", "1.50"},
        {"1.50 || ''", "1.50"},
        {"'a' || NULL || 'b'", "ab"},
        {"NULL || NULL", "NULL"},
        {"1 || 2", "12"},
        {"'1' + '2'", "3"},
        {"'a' + 1", "a1"},
        {"NULL + 1", "NULL"},
        {"NULL = NULL", "1"},
        {"NULL <> 1", "1"},
        {"NULL < 1", "0"},
        {"NULL >= 1", "0"},
        {"NOT NULL", "1"},
        {"'10' < '9'", "1"},
        {"10 = '10.0'", "1"},
        {"'1,5' = 1.5", "1"},
        {"0.1 + 0.2 = 0.3", "1"},
        {"1 AND 'x'", "1"},
        {"0 OR NULL", "0"},
        {"NOT NOT 7", "1"},
        {"null", "NULL"},
        {"Null IS NULL", "1"},
        {"TRUE", "1"},
        {"false", "0"},
        {"'abc' LIKE 'a%'", "1"},
        {"'abc' LIKE 'A%'", "0"},
        {"'abc' ILIKE 'A%'", "1"},
        {"'árvíz' ILIKE 'ÁR%'", "1"},
        {"'ab' LIKE 'a_'", "1"},
        {"'a' LIKE 'a_'", "0"},
        {"'%' LIKE '%'", "1"},
        {"'x' LIKE '%'", "1"},
        {"'abc' NOT LIKE '%c'", "0"},
        {"'mississippi' LIKE '%ss%pi'", "1"},
        {"3 IN (1, 2, 3)", "1"},
        {"'3' IN (3)", "1"},
        {"'3' IN ('03')", "0"},
        {"NULL IN (NULL)", "1"},
        {"2 NOT IN (1, 3)", "1"},
        {"'a' * 2", "a"},
        {"- 'a'", "a"},
        // errors of the grammar
        {"", "!üres kifejezés"},
        {"   ", "!üres kifejezés"},
        {"1 < 2 < 3", "!váratlan rész: < 3"},
        {"(1", "!hiányzó )"},
        {"1 +", "!hiányos kifejezés"},
        {"1 + )", "!váratlan jel: )"},
        {"1.2.3", "!hibás szám: 1.2.3"},
        {"1 IS 5", "!IS után NULL vagy NOT NULL kell"},
        {"1 NOT 2", "!NOT után IN, LIKE vagy ILIKE kell"},
        {"1 IN 2", "!IN után ( kell"},
        {"1 IN (2", "!IN: hiányzó )"},
        {"1 IN ()", "!váratlan jel: )"},
        {"1 'x'", "!váratlan rész: 'x'"},
        {"1 AND", "!hiányos kifejezés"},
        {"$foo", "!ismeretlen változó: $foo"},
        {"foo(1)", "!ismeretlen függvény: FOO"},
    };
    for (auto& c : cases) EXPECT_EQ(EvalNoMap(c.Text), c.Expected) << c.Text;
}

// Text functions count characters, not bytes: left('árvíz', 2) is ár although á takes two bytes in
// UTF-8. substr counts from 1, and a start below that means the beginning. regexp_match searches
// anywhere in the text unless the pattern is anchored, and a NULL text gives 0 before the pattern
// is looked at, so '(' is an error with 'x' but not with NULL.
TEST(ExprEval, FunctionsOnNormalAndOddInput) {
    // Halves round away from zero, 2.5 to 3 and -2.5 to -3, and negative decimals round left of
    // the point, 1234 with -2 to 1200. The very long counts check that a number is brought into
    // range before it is made an integer, as C++ leaves an out-of-range conversion undefined: 1.5
    // keeps its value with too many decimals and 123 becomes 0 with too many negative ones.
    struct {
        const char* Text;
        const char* Expected;
    } cases[] = {
        {"ROUND(2.5)", "3"},
        {"round(2.5)", "3"},
        {"round(-2.5)", "-3"},
        {"round(1234.5678, 2)", "1234.57"},
        {"round(1234, -2)", "1200"},
        {"round('x')", "NULL"},
        {"round(1, 2, 3)", "!ROUND: hibás paraméterszám"},
        {"round(1.5, 9999999999999999999999999999999999999999)", "1.5"},
        {"round(123, -9999999999999999999999999999999999999999)", "0"},
        {"round(100000000000000000000, 2)", "100000000000000000000"},
        {"signed(-1.5, 1)", "-1.5"},
        {"signed(0)", "±0.00"},
        {"signed(2)", "+2.00"},
        {"signed(-0.001)", "±0.00"},
        {"signed('x')", "NULL"},
        {"left('árvíz', 2)", "ár"},
        {"right('árvíz', 3)", "víz"},
        {"right('ab', 5)", "ab"},
        {"left('ab', 0)", "NULL"},
        {"left('ab', 'x')", "NULL"},
        {"left('ab', 9999999999999999999999999999999999999999)", "ab"},
        {"left('ab', -9999999999999999999999999999999999999999)", "NULL"},
        {"substr('abcdef', 3)", "cdef"},
        {"substr('abcdef', 0, 2)", "ab"},
        {"substr('abcdef', -9999999999999999999999999999999999999999, "
         "9999999999999999999999999999999999999999)",
         "abcdef"},
        {"substr('árvíz', 2, 2)", "rv"},
        {"length('árvíz')", "5"},
        {"length(NULL)", "0"},
        {"length(007)", "3"},
        {"replace('a-b-c', '-', '')", "abc"},
        {"replace(NULL, 'a', 'b')", "NULL"},
        {"replace('aaa', '', 'b')", "aaa"},
        {"replace('aaa', 'a', 'bb')", "bbbbbb"},
        {"upper('árvíz tűrő')", "ÁRVÍZ TŰRŐ"},
        {"lower('ŐSZ Ű')", "ősz ű"},
        {"upper(NULL)", "NULL"},
        {"trim('  x \t')", "x"},
        {"trim('   ')", "NULL"},
        {"if(NULL, 1, 2)", "2"},
        {"if(0, 1)", "NULL"},
        {"if('0', 1, 2)", "2"},
        {"if(1)", "!IF: hibás paraméterszám"},
        {"coalesce(NULL, '', 'x')", "x"},
        {"coalesce(NULL)", "NULL"},
        {"abs(-3)", "3"},
        {"abs('-2,5')", "2.5"},
        {"abs('x')", "NULL"},
        {"regexp_match('12a', '^[0-9]+$')", "0"},
        {"regexp_match('12a', '[0-9]+')", "1"},
        {"regexp_match(NULL, '(')", "0"},
        {"regexp_match('árvíz', '^.{5}$')", "1"},
        {"length()", "!LENGTH: hibás paraméterszám"},
        {"upper('a', 'b')", "!UPPER: hibás paraméterszám"},
        {"if(1, 2", "!IF: hiányzó )"},
    };
    for (auto& c : cases) EXPECT_EQ(EvalNoMap(c.Text), c.Expected) << c.Text;
    std::string bad = EvalNoMap("regexp_match('x', '(')");
    // Only the fixed beginning is pinned, not the reason that follows it. rfind with position 0
    // can match at index 0 alone, so this is a test of the prefix.
    EXPECT_EQ(bad.rfind("!hibás reguláris kifejezés: ", 0), 0u) << bad;
}

TEST(ExprEval, HostileInputIsBounded) {
    // Deep nesting is refused with a message instead of overflowing the stack.
    std::string deep(100000, '(');
    // Nothing closes the brackets, so the depth limit has to strike before the missing ) could be
    // noticed.
    deep += "1";
    EXPECT_EQ(EvalNoMap(deep).rfind("!túl mélyen egymásba ágyazott kifejezés", 0), 0u);
    // Signs and NOT nest as brackets do, one level for each, and need the same limit; otherwise a
    // row of them would use up the stack without a single bracket.
    std::string signs(100000, '-');
    EXPECT_EQ(EvalNoMap(signs + "1").rfind("!túl mélyen", 0), 0u);
    std::string nots;
    for (int i = 0; i < 5000; ++i) nots += "NOT ";
    EXPECT_EQ(EvalNoMap(nots + "1").rfind("!túl mélyen", 0), 0u);
    // Long flat chains are fine: they do not nest.
    std::string chain = "0";
    // The limit must count nesting and not length: 20000 additions pass, although 5000 NOTs are
    // refused above.
    for (int i = 0; i < 20000; ++i) chain += " + 1";
    EXPECT_EQ(EvalNoMap(chain), "20000");
    // Patterns that backtrack exponentially in naive engines.
    std::string as(3000, 'a');
    // The text has no b, so no way of sharing it out among the wildcards can succeed. A matcher
    // that tried them all would not finish in any useful time.
    EXPECT_EQ(EvalNoMap("'" + as + "' LIKE '%a%a%a%a%a%a%a%a%a%b'"), "0");
    // The nested repeats can divide 40 letters in about 2^39 ways before the final ! rules a match
    // out. The expected outcome is an error and not 0, so an undecided match is not passed off as
    // a failed one.
    std::string r = EvalNoMap("regexp_match('" + std::string(40, 'a') + "!', '^(a+)+$')");
    EXPECT_EQ(r.rfind("!hibás reguláris kifejezés: ", 0), 0u) << r;
    // Invalid UTF-8 neither crashes the case mapping nor the regular expressions.
    EXPECT_NE(EvalNoMap("upper('\xC3')"), "");
    // The literal is broken after \xFF on purpose: a hex escape takes in every hex digit that
    // follows, and the letter a is one. The stray byte does not keep the a after it from being
    // found.
    EXPECT_EQ(EvalNoMap("regexp_match('\xFF"
                        "a', 'a')"),
              "1");
}

TEST(ExprEval, GrowingTextsAndLikeWorkAreBounded) {
    // Each nested replace quadruples the text: a few hundred bytes would otherwise ask for gigabytes.
    auto grow = [](int levels) {
        std::string e = "'aaaa'";
        for (int i = 0; i < levels; ++i) e = "replace(" + e + ", 'a', 'aaaa')";
        return e;
    };
    // The text starts with 4 bytes and each level makes it four times as long, so 9 levels give
    // 4^10 = 1048576, exactly the limit, which still passes. The tenth would make 4194304.
    EXPECT_EQ(EvalNoMap("length(" + grow(9) + ")"), "1048576");
    EXPECT_EQ(EvalNoMap(grow(10)), "!replace: túl hosszú eredmény (legfeljebb 1048576 bájt)");
    // 16 levels would come to about 17 gigabytes. The message is that of the tenth level, since
    // the innermost replace runs first and the error ends the evaluation there.
    EXPECT_EQ(EvalNoMap(grow(16)), "!replace: túl hosszú eredmény (legfeljebb 1048576 bájt)");
    // A LIKE whose text × pattern product is vast stops with a message instead of running for minutes.
    const std::string text = "'" + std::string(20000, 'a') + "'";
    // At each of some 18000 starting places 2000 letters match before the b fails, about 36
    // million steps. The limit is on this work and not on the length of the text: the same 20000
    // letters are fine with the short patterns below.
    EXPECT_EQ(EvalNoMap(text + " LIKE '%" + std::string(2000, 'a') + "b'"),
              "!a LIKE minta illesztése túllépte a megengedett lépésszámot");
    EXPECT_EQ(EvalNoMap(text + " LIKE '%aab'"), "0");
    EXPECT_EQ(EvalNoMap(text + " LIKE '%aaa'"), "1");
}

TEST(ExprValidate, SyntaxCheckAndInputCheck) {
    std::string error;
    // The check has neither a document nor a table, so unknown fields and tables pass here and
    // show up only on evaluation. What can be judged from the text alone is refused: unknown
    // functions, wrong arguments, unknown state names and constant patterns that do not compile.
    EXPECT_TRUE(ValidateFieldExpr("NOSUCHFIELD > 1", error));
    EXPECT_TRUE(ValidateFieldExpr("count('NOSUCHTABLE')", error));
    EXPECT_TRUE(ValidateFieldExpr("'a' * 2", error));
    EXPECT_TRUE(ValidateFieldExpr("state('X') = 'new' AND countstate('*', 'új') > 0", error));
    struct {
        const char* Text;
        const char* Error;
    } bad[] = {
        {"foo(1)", "ismeretlen függvény: FOO"},
        {"a ==", "váratlan jel: ="},
        {"countstate('T')", "countstate('TÁBLA', 'állapot') kell"},
        {"countstate('T', 'gone')", "ismeretlen állapot: gone (new, modified, unchanged, deleted)"},
        {"childstate('T', 'deleted')",
         "childstate: a 'deleted' állapot nem használható, a törölteket a countstate számolja"},
        {"changetype('x')", "changetype() kell"},
        {"state('A', 'B')", "state(['TÁBLA']) kell"},
        {"base()", "base('MEZŐ') kell"},
        {"parent('T')", "parent('TÁBLA', 'MEZŐ') kell"},
        {"adjacent('T')", "adjacent('TÁBLA', 'MEZŐ') kell"},
        {"count('T', 'U')", "count('TÁBLA') kell"},
        {"siblings('T', 'U')", "siblings('TÁBLA') kell"},
        {"baseused('F')", "baseused('MEZŐ', 'TÁBLA'[, 'TÁBLÁK']) kell"},
        {"codelist('C')", "codelist('KÓDLISTA', érték) kell"},
        {"parent('T', 'F', 'X')", "PARENT: hiányzó )"},
        {"lookup('T', 'F' 1, 'R')", "LOOKUP: hiányzó vessző"},
        {"lookup(1, 'F', 1, 'R')", "név (tábla vagy mező) kell"},
        {"regexp_match('x', '[')", nullptr},
    };
    for (auto& b : bad) {
        EXPECT_FALSE(ValidateFieldExpr(b.Text, error)) << b.Text;
        // A null Error in the table means that the refusal counts and the wording is left open.
        if (b.Error) {
            EXPECT_EQ(error, b.Error) << b.Text;
        }
    }
    // CheckInputExpr is given the table, so unlike the syntax check it knows the fields, with nev
    // accepted for NEV. It also turns down a text made up of numbers alone, even one that would
    // evaluate well, such as 1 + 2.
    TTableDef t;
    AddField(t, "NEV");
    EXPECT_TRUE(CheckInputExpr(&t, "upper(nev)", error));
    EXPECT_FALSE(CheckInputExpr(&t, "1 + 2", error));
    EXPECT_EQ(error, "csak számokból áll");
    EXPECT_FALSE(CheckInputExpr(&t, "NOPE || 'x'", error));
    EXPECT_EQ(error, "ismeretlen mező: NOPE");
}

// For integer fields halves go up, 2.5 to 3 but -2.5 to -2, unlike round(), which gives -3. A
// whole number written out must keep every digit: 9223372036854775807 has more than a double can
// hold, so going through one would change it. Text fields keep their blanks, and NULL succeeds
// with an empty result.
TEST(ExprNormalize, TypedFieldValues) {
    struct {
        TFieldType Type;
        const char* Text;     // nullptr: NULL
        bool Number;          // the value is a computed number instead of a text
        const char* Expected; // "!" and the message on failure
    } cases[] = {
        {ftInteger, "007", false, "7"},
        {ftInteger, "2.5", false, "3"},
        {ftInteger, "-2.5", false, "-2"},
        {ftInteger, "abc", false, "!„abc” nem egész szám"},
        {ftInteger, "3e9", false, "3000000000"},
        {ftInteger, "1e30", false, "!„1e30” nem egész szám"},
        {ftInteger, " 12 ", false, "12"},
        {ftInteger, "9223372036854775807", false, "9223372036854775807"},
        {ftPosInt, "0", false, "!0 nem pozitív"},
        {ftNonNegInt, "-1", false, "!-1 negatív"},
        {ftNonNegInt, "0", false, "0"},
        {ftDecimal, "12,5", false, "12.5"},
        {ftDouble, "x", false, "!„x” nem szám"},
        {ftDecimal, "1.50", true, "1.50"},
        {ftString, " a ", false, " a "},
        {ftInteger, nullptr, false, ""},
    };
    for (auto& c : cases) {
        TFieldDef f;
        f.type = c.Type;
        TExprValue v;
        // A number can carry a text of its own, here 1.5 written as 1.50, and that spelling has to
        // survive. With neither a number nor a text, v stays NULL.
        if (c.Number)
            v.SetNumberAs(1.5, c.Text);
        else if (c.Text)
            v.SetText(c.Text);
        std::string out, error;
        bool ok = NormalizeFieldValue(f, v, out, error);
        EXPECT_EQ(ok ? out : "!" + error, c.Expected) << (c.Text ? c.Text : "NULL");
    }
    TExprValue stored;
    // False means that the text was taken as typed, not that it failed: 12,5 and 007 are stored
    // unchanged. True means that an expression was evaluated and its result stored.
    EXPECT_FALSE(EvalInputValue(nullptr, nullptr, nullptr, "12,5", stored));
    EXPECT_EQ(stored.Text, "12,5");
    EXPECT_FALSE(EvalInputValue(nullptr, nullptr, nullptr, "007", stored));
    EXPECT_EQ(stored.Text, "007");
    EXPECT_TRUE(EvalInputValue(nullptr, nullptr, nullptr, "upper('x')", stored));
    EXPECT_EQ(stored.Text, "X");
}

TEST(ExprHelp, FifteenLines) {
    std::string h = FieldExprHelpText();
    // Breaks stand between lines, so the count starts at 1 and 14 breaks make 15 lines. This holds
    // only if the text does not end in a break, which the last check makes sure of.
    size_t lines = 1;
    for (size_t i = h.find("\r\n"); i != std::string::npos; i = h.find("\r\n", i + 2)) ++lines;
    EXPECT_EQ(lines, 15u);
    EXPECT_NE(h.back(), '\n');
}

TEST_F(ExprMap, FieldsVariablesAndTypeErrors) {
    // With an object, type errors are raised instead of passed over, even in a branch not taken:
    // if(1, 1, 'a' * 2) fails. Field names ignore case, and double quotes always make a name, so
    // "NULL" in quotes is an unknown field and not the keyword. An empty field matches no LIKE,
    // not even '%', so NOT LIKE and NOT IN hold for it.
    struct {
        const char* Text;
        const char* Expected;
    } cases[] = {
        {"A", "x"},
        {"\"a\" || b", "x1"},
        {"N", "007"},
        {"N = 7", "1"},
        {"EMPTY IS NULL", "1"},
        {"EMPTY = ''", "1"},
        {"EMPTY LIKE '%'", "0"},
        {"EMPTY NOT LIKE 'a%'", "1"},
        {"EMPTY NOT IN (1)", "1"},
        {"F * 2", "14"},
        {"'a' * 2", "!a * csak számokra"},
        {"'a' / 2", "!a / csak számokra"},
        {"'a' - 1", "!a - csak számokra"},
        {"- A", "!előjel csak számra"},
        {"if(1, 1, 'a' * 2)", "!a * csak számokra"},
        {"NOSUCH > 1", "!ismeretlen mező: NOSUCH"},
        {"\"NULL\"", "!ismeretlen mező: NULL"},
        {"$x", "15"},
        {"$y", "15"},
        {"$z", "12.5"},
        {"$name", "101"},
        {"$code", "NULL"},
        {"$area", "NULL"},
        {"$layer", "NULL"},
        {"TERULET", "NULL"},
        {"$foo", "!ismeretlen változó: $foo"},
        {"parent('P', 'HRSZ')", "11"},
        {"parent('NOPE', 'HRSZ')", "!ismeretlen tábla: NOPE"},
        {"count('T')", "!count: csak ellenőrzésben"},
        {"unique('A')", "!unique: csak ellenőrzésben"},
        {"state()", "!state: csak ellenőrzésben"},
        {"state('X')", "!ismeretlen tábla: X"},
        {"codelist('C', 1)", "!ismeretlen kódlista: C"},
        {"map('X')", "NULL"},
    };
    for (auto& c : cases) EXPECT_EQ(Eval(c.Text), c.Expected) << c.Text;

    EXPECT_EQ(Eval("$area", Small), "400");
    // P has no field TERULET, so the name falls back to the polygon's area. A point has no area,
    // hence NULL for Pt1 above.
    EXPECT_EQ(Eval("TERULET", Small), "400");
    EXPECT_EQ(Eval("$perimeter", Small), "80");
    EXPECT_EQ(Eval("$layer", Small), "20");
    EXPECT_EQ(Eval("$x", Small), "NULL");
    EXPECT_EQ(Eval("$z", Small), "NULL");
    // The object itself is on layer 20 too but is left out: Big gives Small's 400, not 10400.
    // Nothing lies in Small, and that is NULL rather than 0.
    EXPECT_EQ(Eval("area_in(20)", Big), "400"); // Small lies in Big
    EXPECT_EQ(Eval("area_in(20)", Small), "NULL");
    EXPECT_EQ(Eval("area_in(20)", Pt1), "NULL");
    EXPECT_EQ(Eval("area_in('x')", Big), "!area_in(rétegszám) kell");

    // A table field named like the alias wins over the alias.
    auto* tp = AddPoint(1, 1, "TERT", {{"TERULET", "99"}});
    EXPECT_EQ(Eval("TERULET", tp), "99");
}

TEST_F(ExprMap, CheckConditionCodesAndValuesRead) {
    // The codes: 0 when the condition holds, 1 when it does not, 2 for an unknown name, 3 for
    // other errors such as bad syntax or a wrong type. A NULL condition counts as not holding and
    // leaves no error.
    std::string error, read;
    EXPECT_EQ(EvalCheckCondition(&doc, Table, Pt1, "AREA > 100", nullptr, error, read), 2);
    EXPECT_EQ(error, "ismeretlen mező: AREA");
    EXPECT_EQ(EvalCheckCondition(&doc, Table, Pt1, "1 +", nullptr, error, read), 3);
    EXPECT_EQ(error, "hiányos kifejezés");
    EXPECT_EQ(EvalCheckCondition(&doc, Table, Pt1, "NULL", nullptr, error, read), 1);
    EXPECT_EQ(error, "");
    EXPECT_EQ(EvalCheckCondition(&doc, Table, Pt1, "a = 'x' AND B > 0 AND A <> 'y'", nullptr, error, read),
              0);
    // Each field is listed once, in the order of first reading and with the table's spelling: the
    // condition asks for a and later for A, and the list has a single A.
    EXPECT_EQ(read, "A='x', B='1'");
    EXPECT_EQ(
        EvalCheckCondition(&doc, doc.TableOf(Small), Small, "HRSZ > 0 AND $area > 1", nullptr, error, read),
        0);
    EXPECT_EQ(read, "HRSZ='11', $area='400'");
    // An earlier evaluation error wins over a later syntax error, as the text is read left to right.
    EXPECT_EQ(EvalCheckCondition(&doc, Table, Pt1, "NOSUCH + )", nullptr, error, read), 2);
    EXPECT_EQ(EvalCheckCondition(&doc, Table, Pt1, "'a' * 2 + )", nullptr, error, read), 3);
    // A type error and a syntax error share code 3, so the message is what shows that the earlier
    // one was reported.
    EXPECT_EQ(error, "a * csak számokra");
}

TEST_F(ExprMap, CacheFunctionsCountOncePerKey) {
    TExprCache cache(&doc);
    // unique(A): x, x, y
    EXPECT_EQ(Eval("unique(A)", Pt1, &cache), "0");
    EXPECT_EQ(Eval("unique(A)", Pt2, &cache), "0");
    EXPECT_EQ(Eval("unique(A)", Pt3, &cache), "1");
    // No point has a value for EMPTY, and the answer is still 1: empty values do not count as
    // duplicates of each other.
    EXPECT_EQ(Eval("unique(EMPTY)", Pt3, &cache), "1");
    // Within the containing P polygon: Pt1 and Pt2 share Small, Pt3 lies in Big alone.
    EXPECT_EQ(Eval("unique(A, 'P')", Pt1, &cache), "0");
    EXPECT_EQ(Eval("unique(A, 'P')", Pt3, &cache), "1");
    // A point belongs to its innermost polygon only: Small has Pt1 and Pt2, and Big has Pt3 alone,
    // not all three.
    EXPECT_EQ(Eval("count('T')", Small, &cache), "2");
    EXPECT_EQ(Eval("count('T')", Big, &cache), "1");
    // The object itself is included, so a point on its own gives 1 and never 0.
    EXPECT_EQ(Eval("siblings('P')", Pt1, &cache), "2");
    EXPECT_EQ(Eval("siblings('P')", Pt3, &cache), "1");
    // The key is trimmed, so ' x ' finds both points with x; as their B differs, the answer is
    // NULL and not the first one found. The case of the key counts, though: y gives 3 and Y gives
    // NULL.
    EXPECT_EQ(Eval("lookup('T', 'A', ' x ', 'B')", Pt3, &cache), "NULL"); // 1 and 2 disagree
    EXPECT_EQ(Eval("lookup('T', 'A', 'y', 'B')", Pt1, &cache), "3");
    EXPECT_EQ(Eval("lookup('T', 'A', 'Y', 'B')", Pt1, &cache), "NULL");
    EXPECT_EQ(Eval("lookup('T', 'A', 'y', 'B')", Pt1), "3"); // without a cache
    EXPECT_EQ(Eval("lookup('T', 'A', 'y', 'NOPE')", Pt1), "!ismeretlen mező: T.NOPE");
    // This map never records a baseline, and every object then counts as unchanged; baseused()
    // likewise finds nothing to match.
    EXPECT_EQ(Eval("state()", Pt1, &cache), "unchanged");
    EXPECT_EQ(Eval("baseused(A, 'P')", Pt1, &cache), "0");
    std::string error, read;
    EXPECT_EQ(EvalCheckCondition(&doc, Table, Pt1, "countstate('*', 'új') = 0", &cache, error, read), 0);
    // The Hungarian state name of the condition appears in the list in its English form.
    EXPECT_EQ(read, "countstate(*, new)='0'");
    // The compiled form is shared: the same text gives the same program.
    EXPECT_EQ(cache.Compile("A = 1").get(), cache.Compile("A = 1").get());
}

TEST_F(ExprMap, MapDataCodeListsAndChangeStates) {
    auto mt = std::make_unique<TTableDef>();
    mt->id = "MAP";
    AddField(*mt, "Telepules");
    doc.Template->Tables.push_back(std::move(mt));
    // Once the map table is set, its fields decide which names map() accepts: Nope is an error
    // here, whereas without such a table an unknown name gives NULL.
    doc.Template->mapTable = "MAP";
    doc.Meta.AddPair("Telepules", "Érd");
    doc.Meta.AddPair("changeType", "  felm ");
    auto cl = std::make_unique<TCodeList>();
    cl->id = "C";
    cl->AddCode("1", "egy");
    // A code that exists with an empty text gives NULL, just as a code missing from the list does.
    cl->AddCode("2", "");
    doc.Template->CodeLists.push_back(std::move(cl));
    EXPECT_EQ(Eval("map('telepules')"), "Érd");
    EXPECT_EQ(Eval("map(Nope)"), "!ismeretlen térképadat: Nope");
    EXPECT_EQ(Eval("changetype()"), "felm");
    EXPECT_EQ(Eval("codelist('C', B)"), "egy");
    EXPECT_EQ(Eval("codelist(\"C\", 2)"), "NULL");
    EXPECT_EQ(Eval("codelist(C, NULL)"), "NULL");
    EXPECT_EQ(Eval("codelist('C', 1.0)"), "NULL"); // codes compare as written
    TExprCache cache(&doc);
    EXPECT_EQ(Eval("distinctstate('T', 'unchanged', 'A')", Pt1, &cache), "2");
    EXPECT_EQ(Eval("distinctstate('T', 'változatlan', 'B', '/')", Pt1, &cache), "3");
    // The field name is checked before any object is read, so the error comes even though the map
    // has no new points.
    EXPECT_EQ(Eval("distinctstate('T', 'new', 'NOPE')", Pt1, &cache), "!ismeretlen mező: T.NOPE");
    EXPECT_EQ(Eval("distinctstate('T', 'new', 'A')", Pt1), "!distinctstate: csak ellenőrzésben");
    EXPECT_EQ(Eval("childstate('T', 'unchanged')", Small, &cache), "2");
    EXPECT_EQ(Eval("childstate('T', 'new')", Small, &cache), "0");
    EXPECT_EQ(Eval("base(A)", Pt1, &cache), "NULL");
    EXPECT_EQ(Eval("base(NOPE)", Pt1, &cache), "!ismeretlen mező: NOPE");
    EXPECT_EQ(Eval("adjacent('P', 'HRSZ')", Pt1), "11");
    std::string error, read;
    EXPECT_EQ(
        EvalCheckCondition(&doc, Table, Pt1, "distinctstate('T', 'unchanged', 'A') = 2", &cache, error, read),
        0);
    // For this function the list shows the count and then the distinct values themselves, so a
    // report can name them.
    EXPECT_EQ(read, "distinctstate(T, unchanged, A)='2: x,y'");
}

namespace {
// LIKE by definition on whole characters: the matcher over one string per character.
bool LikeByCharacters(std::string_view text, std::string_view pattern) {
    // Serves as the reference for LikeMatch: it follows the definition directly and is slow, but
    // it shares neither the byte handling nor the shortcuts of the matcher it is compared with.
    const std::vector<std::string> t = SplitUtf8Chars(text), p = SplitUtf8Chars(pattern);
    // Every split tried: fine for the short texts here.
    std::function<bool(size_t, size_t)> from = [&](size_t ti, size_t pi) -> bool {
        if (pi == p.size()) return ti == t.size();
        // A % either stands for nothing and the pattern moves on, or takes one character and stays
        // in place for the next.
        if (p[pi] == "%") return from(ti, pi + 1) || (ti < t.size() && from(ti + 1, pi));
        // The length test has to come first, as it guards the access to t[ti].
        return ti < t.size() && (p[pi] == "_" || p[pi] == t[ti]) && from(ti + 1, pi + 1);
    };
    return from(0, 0);
}
} // namespace

TEST(FieldExpr, LikeAndLengthOnUtf8BytesAgreeWithCharacters) {
    // Multi-byte characters, a cut one at the end, and the wildcards.
    const std::vector<std::string> pieces = {"a", "b", "é", "ő", "€", "\xF0\x9F\x98\x80", "%", "_", "\xC3"};
    // A fixed seed, so that a failing pair comes up again on the next run.
    std::mt19937 rng(9);
    auto make = [&](int most) {
        std::string s;
        for (int k = std::uniform_int_distribution<int>(0, most)(rng); k > 0; --k)
            s += pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(rng)];
        return s;
    };
    // Plain beginnings followed by % are matched as a beginning: around that road too.
    const std::pair<const char*, const char*> prefixes[] = {
        {"1234/5", "1%"}, {"1", "1%"},  {"", "1%"},    {"21", "1%"}, {"12", "12%%"}, {"1", "12%"},
        {"1é", "1%"},     {"é1", "1%"}, {"ab", "a_%"}, {"a%", "a%"}, {"\xC3", "a%"}, {"aé", "aé%"},
    };
    for (const auto& [text, pattern] : prefixes)
        EXPECT_EQ(LikeMatch(text, pattern, false), LikeByCharacters(text, pattern))
            << text << " LIKE " << pattern;
    for (int i = 0; i < 3000; ++i) {
        const std::string text = make(7), pattern = make(5);
        // ASSERT stops at the first pair that differs; EXPECT could print thousands of the same
        // kind.
        ASSERT_EQ(LikeMatch(text, pattern, false), LikeByCharacters(text, pattern))
            << text << " LIKE " << pattern;
        ASSERT_EQ(Utf8Length(text), static_cast<int64_t>(SplitUtf8Chars(text).size())) << text;
    }
}

TEST(ExprEval, CheckConditionsAgreeWithAndWithoutTheRunsCache) {
    // Generated rows of two tables, one field bound to the point number, questions asked with the
    // object's own table and with the other one: the cache's resolved fields, the plain field look-up
    // per reference and the run without the read-value list give one answer. The attribute lists
    // come in runs of one layout and then another: fields left out, in another order, named in
    // another case or with accents, given twice, empty, or beside a line without '='.
    TMapDoc doc;
    for (const char* id : {"T", "U"}) {
        auto t = std::make_unique<TTableDef>();
        t->id = id;
        for (const char* n : {"A", "b", "N"}) AddField(*t, n);
        // Only U has NO, bound to the point number. Conditions that mention it therefore also
        // compare the error for an unknown field when they are asked with table T.
        if (std::string(id) == "U") AddField(*t, "NO")->bind = "point.no";
        doc.Template->Tables.push_back(std::move(t));
    }
    std::mt19937 rng(23);
    const std::vector<std::string> texts = {"", "x", "y", "Ya", "érték", "0", "2", "2.50", "-1", "1e3"};
    auto any = [&] { return texts[std::uniform_int_distribution<size_t>(0, texts.size() - 1)(rng)]; };
    const std::vector<std::vector<std::string>> layouts = {
        {"A", "B", "N"},
        {"a", "B", "N"},
        {"N", "A", "B"},
        {"B", "N"},
        {"A", "N", "A"},
        {"N=", "A", "B"},
        {"Á", "A", "N"},
        {"junk", "A"},
        {"AB", "A", "N"},
        {"A=", "N"},
        {},
        {"B", "b", "N", "A"},
    };
    std::vector<std::string> layout;
    for (int i = 0; i < 600; ++i) {
        // One layout is kept for five points in a row and then drawn again, so whatever the cache
        // remembers about a layout is used both while it still fits and right after it has stopped
        // fitting.
        if (i % 5 == 0) layout = layouts[std::uniform_int_distribution<size_t>(0, layouts.size() - 1)(rng)];
        auto p = std::make_unique<TMapPoint>();
        p->Table = i % 4 ? "T" : "U";
        p->No = any();
        // Raw lines, so that repeated names and lines without '=' stay as written.
        for (const std::string& name : layout) p->Attrs.Add(name == "junk" ? name : name + "=" + any());
        doc.AddObject(std::move(p));
    }
    const std::string conditions[] = {
        "(A = 'x' AND length(B) > 0 AND N IN (1, 2, 3)) OR (upper(A) LIKE 'Y%' AND round(N * 1.5, 1) >= 2)",
        "coalesce(A, 'z') <> 'z' AND b || N LIKE '%r_é%'",
        "N + 1 > 1.5 OR NO = '2'",
        "MISSING = 1",
        "N / 0 IS NULL AND A ILIKE 'É%'",
        "A || '|' || b || '|' || N || '|' || a || NO LIKE '%x|%|2%'",
        "\"n\" IN (2, 2.5, '0') OR (N > 1 AND A = b) OR N IS NULL",
    };
    for (const std::string& c : conditions)
        for (const char* tableId : {"T", "U"}) {
            // One cache serves all objects for one condition and one table. The table is given
            // from outside, so points of the other table are read with its fields as well.
            TExprCache cache(&doc);
            const TTableDef* table = doc.Template->TableByName(tableId);
            for (const auto& o : doc.Objects) {
                std::string e1, e2, e3, read1, read2;
                const int32_t cached = EvalCheckCondition(&doc, table, o.get(), c, &cache, e1, read1);
                const int32_t plain = EvalCheckCondition(&doc, table, o.get(), c, nullptr, e2, read2);
                // The overload without a list of values may skip collecting them, but must still
                // reach the same code and the same error.
                const int32_t unread = EvalCheckCondition(&doc, table, o.get(), c, &cache, e3);
                ASSERT_EQ(cached, plain) << c;
                ASSERT_EQ(unread, plain) << c;
                EXPECT_EQ(e1, e2);
                EXPECT_EQ(e3, e2);
                EXPECT_EQ(read1, read2);
            }
        }
}

TEST(ExprEval, ArithmeticLeavingTheFiniteNumbersIsAnError) {
    // Written out digit by digit because expressions have no exponent notation. The largest double
    // is about 1.8e308, so nines and big, both about 1e308, just fit, while tiny is 1e-300.
    const std::string nines(308, '9'), big = "1" + std::string(308, '0'),
                                       tiny = "0." + std::string(299, '0') + "1";
    // The error has to come from the operation that overflows, not from the final result. Infinity
    // minus infinity would be NaN, two infinities would compare as equal, and in the last text a
    // later division would seem to bring the value back.
    const std::string overflowing[] = {nines + " * 100",
                                       nines + " * 100 - " + nines + " * 100",
                                       big + " + " + big,
                                       "-" + big + " - " + big,
                                       "1 / " + tiny + " * " + big,
                                       "(" + nines + " * 10) = (" + nines + " * 10)",
                                       big + " * 2 / 4 < 1"};
    for (const std::string& text : overflowing)
        EXPECT_EQ(EvalNoMap(text), "!a művelet eredménye túl nagy szám") << text.substr(0, 40);
    // Large values inside the range stay usable: 1e308 / 2 * 1.5 is 7.5e307. Falling below the
    // smallest double is no error either, and 1e-300 squared becomes plain 0.
    EXPECT_EQ(EvalNoMap(big + " / 2 * 1.5 > 1"), "1");
    EXPECT_EQ(EvalNoMap(tiny + " * " + tiny), "0");
}

TEST(ExprEval, NumbersTextsAsReadEqualTheirFormattedForm) {
    // Numbers made inside a program get their text only when something reads it: every reader
    // (concatenation, LIKE, a text comparison, string functions, the result) must
    // see the text FormatExprNumber gives, also through if(), coalesce() and a second operation.
    TMapDoc doc;
    auto t = std::make_unique<TTableDef>();
    t->id = "T";
    for (const char* n : {"A", "N"}) AddField(*t, n);
    doc.Template->Tables.push_back(std::move(t));
    const TTableDef* table = doc.Template->TableByName("T");
    std::mt19937 rng(31);
    const std::vector<std::string> numbers = {"0",    "-0",           "1",    "2.50",   "3",     "-7",
                                              "0.1",  "1e3",          "1e20", "12345",  "x",     "1,5",
                                              "2.25", "123456789012", "",     "99.999", "-0.001"};
    for (int i = 0; i < 120; ++i) {
        auto p = std::make_unique<TMapPoint>();
        p->Table = "T";
        // The two texts have 5 and 2 characters, so length(A) * 0.5 gives both a fraction, 2.5,
        // and a whole number, 1. Counting bytes would show, as érték has 7 of them.
        p->SetAttrValue("A", i % 3 ? "érték" : "ab");
        p->SetAttrValue("N", numbers[std::uniform_int_distribution<size_t>(0, numbers.size() - 1)(rng)]);
        doc.AddObject(std::move(p));
    }
    const std::string made[] = {
        "N * 1.5",
        "N / 3",
        "-N",
        "N + 0.1",
        "N - 1",
        "round(N / 7, 3)",
        "abs(N - 2.25)",
        "if(N > 1, N * 2, N / 4)",
        "coalesce(N * 1.1, 0)",
        "length(A) * 0.5",
        "(N * 3) / 7 + 1",
    };
    TExprCache cache(&doc);
    int numbersSeen = 0;
    for (const auto& o : doc.Objects)
        for (const std::string& e : made) {
            // Uses the shared cache, so each text is compiled once and then run over many objects.
            auto eval = [&](const std::string& text) {
                TExprValue v;
                std::string error;
                const bool ok = EvalObjectExpr(&doc, table, o.get(), text, &cache, v, error);
                return Show(ok, v, error);
            };
            TExprValue v;
            std::string error;
            // Combinations that give an error, NULL or a text, such as those where N is x or
            // empty, have no formatted number to compare and are passed over.
            if (!EvalObjectExpr(&doc, table, o.get(), e, &cache, v, error) || v.Kind != vkNumber) continue;
            ++numbersSeen;
            SCOPED_TRACE(e + " on N=" + o->GetAttrValue("N"));
            // TextLater marks a number whose text has not been made yet. That may happen inside a
            // program, but a result handed out must have its text.
            ASSERT_FALSE(v.TextLater);
            ASSERT_EQ(v.Text, FormatExprNumber(v.Num));
            const std::string& s = v.Text;
            // The brackets make the added operator take the whole expression: in N - 1 || '' it
            // could bind to the 1 alone.
            const std::string x = "(" + e + ")";
            // '!' comes before the minus sign and the digits in ASCII, so every formatted number
            // is greater than it as a text, and it cannot be read as a number itself. Formatted
            // numbers are plain ASCII, which lets s.size() stand for the length in characters. The
            // x * 1 case expects the result from Num and not from the rounded text.
            struct {
                std::string text, expected;
            } cases[] = {
                {x + " || ''", s},
                {x + " || 'z'", s + "z"},
                {"upper(" + e + ")", s},
                {"length(" + e + ")", std::to_string(s.size())},
                {x + " LIKE '" + s + "'", "1"},
                {x + " > '!'", "1"},
                {x + " IN ('!', " + x + ")", "1"},
                {"if(1, " + e + ", 0) || ''", s},
                {"coalesce(" + e + ", 0) || ''", s},
                {x + " * 1 || ''", FormatExprNumber(v.Num * 1)},
                {x, s},
            };
            for (const auto& c : cases) EXPECT_EQ(eval(c.text), c.expected) << c.text;
        }
    // Guards against a test that passes because nearly everything was skipped: 120 points with 11
    // expressions make 1320 combinations, and more than 800 of them must have produced a number.
    EXPECT_GT(numbersSeen, 800);
}
