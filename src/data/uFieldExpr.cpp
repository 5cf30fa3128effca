// Values, the scanner, the compiler and the interpreter of the expression language.
#include "data/uFieldExpr.h"
#include "data/uExprFunctions.h"
#include "data/uExprText.h"
#include "data/uFieldExprCode.h"
#include "model/uErrors.h"
#include "model/uText.h"

#include <cmath>
#include <limits>

// ---- values ----

namespace {
// Set while a program runs on this thread: SetNumber leaves the text to FillText.
thread_local bool NumberTextLater = false;
} // namespace

void TExprValue::SetNull() {
    Kind = vkNull;
    Num = 0;
    Text.clear();
    TextLater = false;
}

// Makes the text that SetNumber put off. Code that reads Text directly, such as CompareTexts or
// Concat, sees an empty string if this has not run first. Calling it again does nothing.
void TExprValue::FillText() {
    if (!TextLater) return;
    TextLater = false;
    Text = FormatExprNumber(Num);
}

// Empty text becomes null, so the literal '' and NULL are the same value throughout the language,
// and a text value set here has at least one byte.
void TExprValue::SetText(std::string s) {
    if (s.empty()) {
        SetNull();
        return;
    }
    Kind = vkText;
    Num = 0;
    Text = std::move(s);
    TextLater = false;
}

// Formatting is costly and most intermediate results are never read as text, so during a run only
// TextLater is set. Outside a run the text is ready at once and callers need no FillText.
void TExprValue::SetNumber(double x) {
    Kind = vkNumber;
    Num = x;
    if (NumberTextLater) {
        Text.clear();
        TextLater = true;
        return;
    }
    Text = FormatExprNumber(x);
    TextLater = false;
}

// Keeps the given spelling next to the number. ParsePrimary uses it for literals, so 1.50 || 'm'
// gives 1.50m although the number is 1.5.
void TExprValue::SetNumberAs(double x, std::string textForm) {
    Kind = vkNumber;
    Num = x;
    Text = std::move(textForm);
    TextLater = false;
}

void TExprValue::SetBool(bool b) {
    // The text FormatExprNumber gives 1 and 0, without formatting: every comparison ends here.
    Kind = vkNumber;
    Num = b ? 1 : 0;
    TextLater = false;
    const char c = b ? '1' : '0';
    if (Text.size() == 1)
        Text[0] = c;
    else
        Text.assign(1, c);
}

// Text counts as a number when it can be read as one, so '12' works in arithmetic. Null returns
// false and leaves x untouched.
bool TExprValue::AsNumber(double& x) const {
    if (Kind == vkNumber) {
        x = Num;
        return true;
    }
    if (Kind == vkText) return TryStrToFloatInv(Text, x);
    return false;
}

// Only the exact text 0 is false among texts: '0.0' and 'false' are true, while the number 0.0 is
// false. Null is false, not unknown, so NOT NULL gives 1.
bool TExprValue::IsTrue() const {
    if (Kind == vkNull) return false;
    if (Kind == vkNumber) return Num != 0;
    return Text != "0";
}

bool ExprValueAsNumber(const TExprValue& v, double& x) {
    return v.AsNumber(x);
}

// Whole numbers below 1e15 are printed without decimals, so 12.0 gives 12. The finite and size
// tests come before the cast, which is undefined for values outside int64_t.
std::string FormatExprNumber(double x) {
    if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 1e15)
        return IntToStr(static_cast<int64_t>(x));
    return FormatFloatInv(x, 6);
}

namespace {
// Compares bytes, so 'Z' sorts before 'a' and '10' before '9'. Both texts must have been filled
// already.
int32_t CompareTexts(const TExprValue& a, const TExprValue& b) {
    int c = a.Text.compare(b.Text);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// CompareExprValues with a's number (aNumber: it has one, ax) read once for several b.
int32_t CompareReadValue(const TExprValue& a, bool aNumber, double ax, const TExprValue& b,
                         bool& nullInvolved) {
    nullInvolved = a.Kind == vkNull || b.Kind == vkNull;
    if (nullInvolved) return a.Kind == b.Kind ? 0 : 1;
    double y = 0;
    if ((a.Kind == vkNumber || b.Kind == vkNumber) && aNumber && b.AsNumber(y))
        return CompareExprNumbers(ax, y);
    return CompareTexts(a, b);
}
} // namespace

// Numbers are compared only if at least one side is a number and both can be read as one: 5 equals
// '5.0', but '5' and '5.0' differ as texts. Two nulls give 0, one null gives 1, and nullInvolved
// lets the caller tell these from real results. CompareReadValue follows the same rules for IN, so
// change both together.
int32_t CompareExprValues(const TExprValue& a, const TExprValue& b, bool& nullInvolved) {
    nullInvolved = a.Kind == vkNull || b.Kind == vkNull;
    if (nullInvolved) return a.Kind == b.Kind ? 0 : 1;
    double x = 0, y = 0;
    if ((a.Kind == vkNumber || b.Kind == vkNumber) && a.AsNumber(x) && b.AsNumber(y))
        return CompareExprNumbers(x, y);
    return CompareTexts(a, b);
}

// ---- scanner ----

namespace {

constexpr int32_t MaxNesting = 100;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Every byte of a multi-byte UTF-8 character is 0x80 or above, so accented letters stay inside one
// name token and are never split.
bool IsHigh(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

} // namespace

// Reads one token ahead of the parser. Pos and TokenStart count bytes from 1, so Pos must be at
// least 1 before the first call. At the end of the text it sets ttEnd, and further calls give
// ttEnd again.
void TExprParser::NextToken() {
    const std::string& s = Source;
    size_t i = static_cast<size_t>(Pos - 1);
    while (i < s.size() && IsBlank(s[i])) ++i;
    TokenStart = static_cast<int32_t>(i + 1);
    TokenText.clear();
    if (i >= s.size()) {
        TokenKind = ttEnd;
        Pos = static_cast<int32_t>(i + 1);
        return;
    }
    char c = s[i];
    if (c == '!' || c == '<' || c == '>') {
        TokenText = c;
        ++i;
        if (i < s.size() && (s[i] == '=' || (c == '<' && s[i] == '>'))) TokenText += s[i++];
        if (TokenText == "!") throw EFieldExpr("a ! helyett != vagy NOT kell");
        TokenKind = ttSymbol;
    } else if (c == '\'' || c == '"') {
        ++i;
        for (;;) {
            if (i >= s.size()) throw EFieldExpr("lezáratlan idézőjel");
            // A doubled quote stands for one quote character and a single one closes the token:
            // 'it''s' gives it's. The same holds for names in double quotes.
            if (s[i] == c) {
                if (i + 1 < s.size() && s[i + 1] == c) {
                    TokenText += c;
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            TokenText += s[i++];
        }
        TokenKind = c == '\'' ? ttString : ttQuotedName;
    } else if (c == '$') {
        size_t j = i + 1;
        while (j < s.size() && (IsAsciiLetter(s[j]) || IsDigit(s[j]) || s[j] == '_')) ++j;
        if (j == i + 1) throw EFieldExpr("a $ után változónév kell");
        TokenText = s.substr(i, j - i);
        TokenKind = ttName;
        i = j;
    } else if (c == '(' || c == ')' || c == '*' || c == '+' || c == ',' || c == '-' || c == '/' || c == '=') {
        TokenText = c;
        TokenKind = ttSymbol;
        ++i;
    } else if (IsDigit(c) || c == '.') {
        // Takes digits and dots without judging them; ParsePrimary converts the text and reports a
        // bad number. Signs and exponents are not part of the token, so 1e5 is scanned as the
        // number 1 followed by the name e5.
        size_t j = i;
        while (j < s.size() && (IsDigit(s[j]) || s[j] == '.')) ++j;
        TokenText = s.substr(i, j - i);
        TokenKind = ttNumber;
        i = j;
    } else if (c == '|') {
        if (i + 1 >= s.size() || s[i + 1] != '|') throw EFieldExpr("a | helyett || kell");
        TokenText = "||";
        TokenKind = ttSymbol;
        i += 2;
    } else if (IsAsciiLetter(c) || c == '_' || IsHigh(c)) {
        size_t j = i;
        while (j < s.size() && (IsAsciiLetter(s[j]) || IsDigit(s[j]) || s[j] == '_' || IsHigh(s[j]))) ++j;
        TokenText = s.substr(i, j - i);
        TokenKind = ttName;
        i = j;
    } else {
        throw EFieldExpr("váratlan karakter: " + std::string(1, c));
    }
    Pos = static_cast<int32_t>(i + 1);
}

bool TExprParser::IsSymbol(std::string_view s) const {
    return TokenKind == ttSymbol && TokenText == s;
}

// Keywords are ordinary ttName tokens, so a field called "OR" can still be reached by putting it
// in double quotes, which gives ttQuotedName.
bool TExprParser::IsKeyword(std::string_view s) const {
    return TokenKind == ttName && SameTextAscii(TokenText, s);
}

// Looks past the current token without consuming anything, which is how ParsePrimary tells a call
// from a field name.
char TExprParser::PeekChar() const {
    size_t i = static_cast<size_t>(Pos - 1);
    while (i < Source.size() && IsBlank(Source[i])) ++i;
    return i < Source.size() ? Source[i] : '\0';
}

void TExprParser::ExpectName(std::string& s) {
    if (TokenKind != ttString && TokenKind != ttQuotedName && TokenKind != ttName)
        throw EFieldExpr("név (tábla vagy mező) kell");
    s = TokenText;
    NextToken();
}

// ---- compiler ----

void TExprParser::Emit(int32_t op, int32_t arg) {
    // Callers complete the instruction through Code->Code.back() right after Emit, so this has to
    // happen before anything else is emitted.
    TExprInstr in;
    in.Op = op;
    in.Arg = arg;
    Code->Code.push_back(std::move(in));
}

void TExprParser::EnterLevel() {
    // Texts come from files: nesting is bounded so that no text can exhaust the stack.
    if (++Depth > MaxNesting)
        throw EFieldExpr("túl mélyen egymásba ágyazott kifejezés (legfeljebb " + IntToStr(MaxNesting) +
                         " szint)");
}

// Each Parse method handles one precedence level and calls the next tighter one: OR, AND, NOT,
// comparison, ||, sum, product, sign, primary. Operands are emitted before their operator, so 1 +
// 2 * 3 becomes 1, 2, 3, eoMul, eoAdd, ready for a stack machine.
void TExprParser::ParseOr() {
    EnterLevel();
    ParseAnd();
    while (IsKeyword("OR")) {
        nonNumeric = true;
        NextToken();
        ParseAnd();
        Emit(eoOr);
    }
    --Depth;
}

void TExprParser::ParseAnd() {
    ParseNot();
    while (IsKeyword("AND")) {
        nonNumeric = true;
        NextToken();
        ParseNot();
        Emit(eoAnd);
    }
}

// NOT binds looser than a comparison: NOT a = b means NOT (a = b). Repeated NOTs recurse, hence
// the level count.
void TExprParser::ParseNot() {
    if (IsKeyword("NOT")) {
        nonNumeric = true;
        EnterLevel();
        NextToken();
        ParseNot();
        Emit(eoNot);
        --Depth;
        return;
    }
    ParseComparison();
}

void TExprParser::ParseComparison() {
    ParseConcat();
    static const char* const symbols[] = {"=", "<>", "!=", "<", ">", "<=", ">="};
    static const int32_t ops[] = {ecEq, ecNe, ecNe, ecLt, ecGt, ecLe, ecGe};
    // Returns after one comparison, so a = b = c is not chained: the second = is left over and
    // ends as a syntax error. The scanner gives <= as one token, so the order of the table doesn't
    // matter.
    for (int i = 0; i < 7; ++i) {
        if (IsSymbol(symbols[i])) {
            NextToken();
            ParseConcat();
            Emit(eoCompare, ops[i]);
            return;
        }
    }
    if (IsKeyword("IS")) {
        NextToken();
        int32_t negate = 0;
        if (IsKeyword("NOT")) {
            negate = 1;
            NextToken();
        }
        if (!IsKeyword("NULL")) throw EFieldExpr("IS után NULL vagy NOT NULL kell");
        NextToken();
        Emit(eoIsNull, negate);
        return;
    }
    int32_t negate = 0;
    if (IsKeyword("NOT")) {
        negate = 1;
        NextToken();
        if (!IsKeyword("IN") && !IsKeyword("LIKE") && !IsKeyword("ILIKE"))
            throw EFieldExpr("NOT után IN, LIKE vagy ILIKE kell");
    }
    if (IsKeyword("IN")) {
        NextToken();
        if (!IsSymbol("(")) throw EFieldExpr("IN után ( kell");
        NextToken();
        // The tested value is already emitted and the items follow it; n tells the interpreter how
        // many to take off the stack. At least one item is needed, as ParsePrimary rejects the )
        // of an empty list.
        int32_t n = 0;
        for (;;) {
            ParseConcat();
            ++n;
            if (!IsSymbol(",")) break;
            NextToken();
        }
        if (!IsSymbol(")")) throw EFieldExpr("IN: hiányzó )");
        NextToken();
        Emit(eoIn, n);
        Code->Code.back().Arg2 = negate;
    } else if (IsKeyword("LIKE") || IsKeyword("ILIKE")) {
        int32_t caseless = IsKeyword("ILIKE") ? 1 : 0;
        NextToken();
        ParseConcat();
        Emit(eoLike, caseless);
        Code->Code.back().Arg2 = negate;
    }
}

// The || operator binds looser than + and -, so 'a' || 1 + 2 gives a3.
void TExprParser::ParseConcat() {
    ParseSum();
    while (IsSymbol("||")) {
        NextToken();
        ParseSum();
        Emit(eoConcat);
    }
}

void TExprParser::ParseSum() {
    ParseProduct();
    while (IsSymbol("+") || IsSymbol("-")) {
        int32_t op = IsSymbol("+") ? eoAdd : eoSub;
        NextToken();
        ParseProduct();
        Emit(op);
    }
}

void TExprParser::ParseProduct() {
    ParseSigned();
    while (IsSymbol("*") || IsSymbol("/")) {
        int32_t op = IsSymbol("*") ? eoMul : eoDiv;
        NextToken();
        ParseSigned();
        Emit(op);
    }
}

// A sign binds tighter than * and /, and may follow them, as in 2 * -3. A plus emits nothing, so
// it leaves any operand unchanged, even a text.
void TExprParser::ParseSigned() {
    if (IsSymbol("-") || IsSymbol("+")) {
        bool minus = IsSymbol("-");
        EnterLevel();
        NextToken();
        ParseSigned();
        if (minus) Emit(eoNeg);
        --Depth;
        return;
    }
    ParsePrimary();
}

void TExprParser::ParsePrimary() {
    switch (TokenKind) {
    case ttNumber: {
        double x = 0;
        if (!TryStrToFloatInv(TokenText, x)) throw EFieldExpr("hibás szám: " + TokenText);
        Emit(eoConst);
        Code->Code.back().Value.SetNumberAs(x, TokenText);
        break;
    }
    case ttString:
        nonNumeric = true;
        Emit(eoConst);
        Code->Code.back().Value.SetText(TokenText);
        break;
    case ttQuotedName:
        nonNumeric = true;
        Emit(eoField);
        Code->Code.back().Name = TokenText;
        break;
    case ttName: {
        std::string u = UpperAscii(TokenText);
        // Only a name followed by ( is a call; otherwise the same word is a field. This branch
        // returns without the closing NextToken, so ParseExprFunction has to leave the scanner on
        // the token after the call.
        if (PeekChar() == '(') {
            NextToken();
            ParseExprFunction(u);
            return;
        }
        nonNumeric = true;
        if (u[0] == '$') {
            Emit(eoVariable);
            Code->Code.back().Name = u;
        } else if (u == "NULL" || u == "TRUE" || u == "FALSE") {
            Emit(eoConst);
            if (u == "TRUE")
                Code->Code.back().Value.SetBool(true);
            else if (u == "FALSE")
                Code->Code.back().Value.SetBool(false);
        } else if (u == "TERULET" || u == "HOSSZ" || u == "RETEG") {
            // Name keeps the spelling of the source for the field lookup, and Name2 holds the
            // variable used when the table has no such field: Hossz gives Hossz and $PERIMETER. In
            // double quotes the word is a plain field with no such fallback.
            Emit(eoAliasField);
            Code->Code.back().Name = TokenText;
            Code->Code.back().Name2 = u == "TERULET" ? "$AREA" : (u == "HOSSZ" ? "$PERIMETER" : "$LAYER");
        } else {
            Emit(eoField);
            Code->Code.back().Name = TokenText;
        }
        break;
    }
    case ttSymbol:
        if (IsSymbol("(")) {
            NextToken();
            ParseOr();
            if (!IsSymbol(")")) throw EFieldExpr("hiányzó )");
            break;
        }
        throw EFieldExpr("váratlan jel: " + TokenText);
    default:
        throw EFieldExpr("hiányos kifejezés");
    }
    NextToken();
}

namespace {

// The net number of values an instruction adds to the stack; it must agree with what
// RunExprProgramGeneral does. For x IN (1, 2, 3) four values are pushed and eoIn gives -3, leaving
// one. A new instruction that isn't binary needs its own case, or MaxStack will be wrong.
int32_t StackEffect(const TExprInstr& in) {
    switch (in.Op) {
    case eoConst:
    case eoField:
    case eoAliasField:
    case eoVariable:
        return 1;
    case eoNot:
    case eoIsNull:
    case eoNeg:
    case eoFail:
        return 0;
    case eoIn:
        return -in.Arg;
    case eoCall:
        return 1 - in.Arg2;
    default:
        return -1;
    }
}

} // namespace

TExprProgramPtr CompileFieldExpr(std::string_view source) {
    auto prog = std::make_shared<TExprProgram>();
    TExprParser p;
    p.Source = std::string(source);
    p.Code = prog.get();
    try {
        p.Pos = 1;
        p.NextToken();
        if (p.TokenKind == ttEnd) throw EFieldExpr("üres kifejezés");
        p.ParseOr();
        if (p.TokenKind != ttEnd)
            throw EFieldExpr("váratlan rész: " + p.Source.substr(static_cast<size_t>(p.TokenStart - 1)));
    } catch (const EFieldExpr& e) {
        // A syntax error is not thrown here but compiled into a last eoFail instruction carrying
        // the message, so it is raised when the program runs. Instructions emitted before the
        // error stay in front of it.
        TExprInstr fail;
        fail.Op = eoFail;
        fail.Name = ExceptionText(e);
        prog->Code.push_back(std::move(fail));
    }
    // Strings, names that are not calls, and AND, OR and NOT set this flag; plain arithmetic such
    // as 12 / 2 leaves it false.
    prog->NonNumeric = p.nonNumeric;
    int32_t depth = 0;
    for (const TExprInstr& in : prog->Code) {
        depth += StackEffect(in);
        prog->MaxStack = std::max(prog->MaxStack, depth);
    }
    return prog;
}

// ---- interpreter ----

// A result outside the finite numbers would reach the user as "inf" or "nan".
double ExprFiniteResult(double x) {
    if (!std::isfinite(x)) throw EFieldExpr("a művelet eredménye túl nagy szám");
    return x;
}

// Functions that take their arguments' numbers, truth or the values whole, never a number's text.
bool ExprReadsNoArgumentText(int32_t func) {
    // Add a function here only if it never reads an argument's Text, since a computed number may
    // still have an empty one. A function left out merely costs the formatting.
    switch (func) {
    case efAreaIn:
    case efIf:
    case efCoalesce:
    case efAbs:
    case efRound:
    case efSigned:
        return true;
    default:
        return false;
    }
}

// Remembers the earlier setting instead of assuming false, so when one run takes place inside
// another, the end of the inner one leaves the outer still putting off its texts.
TNumberTextLater::TNumberTextLater() : Before(NumberTextLater) {
    NumberTextLater = true;
}

TNumberTextLater::~TNumberTextLater() {
    NumberTextLater = Before;
}

namespace {

// A null has an empty text, so NULL || 'x' gives x, unlike arithmetic, where null wins. Two nulls
// join to an empty text, which SetText turns back into null.
void Concat(TExprValue& a, const TExprValue& b) {
    a.SetText(a.Text + b.Text);
}

// The result replaces the left operand a. With + , operands that aren't both numeric are joined:
// 'a' + 1 gives a1, but '2' + '3' gives 5. For the other operators non-numeric text raises an
// error only when p.Doc is set; without it a stays as it was. Division by zero gives null.
void Arith(TExprParser& p, int32_t op, TExprValue& a, const TExprValue& b) {
    if (a.IsNull() || b.IsNull()) {
        a.SetNull();
        return;
    }
    double x = 0, y = 0;
    bool numeric = a.AsNumber(x) && b.AsNumber(y);
    if (op == eoAdd || op == eoSub) {
        if (numeric)
            a.SetNumber(ExprFiniteResult(op == eoAdd ? x + y : x - y));
        else if (op == eoAdd)
            a.SetText(a.Text + b.Text);
        else if (p.Doc)
            throw EFieldExpr("a - csak számokra");
        return;
    }
    if (!numeric) {
        if (p.Doc) throw EFieldExpr(std::string("a ") + (op == eoMul ? "*" : "/") + " csak számokra");
        return;
    }
    if (op == eoMul)
        a.SetNumber(ExprFiniteResult(x * y));
    else if (y == 0)
        a.SetNull();
    else
        a.SetNumber(ExprFiniteResult(x / y));
}

} // namespace

void RunExprProgram(TExprParser& p, const TExprProgram& program, TExprValue& result) {
    if (!RunExprProgramDirect(p, program, result)) RunExprProgramGeneral(p, program, result);
}

void RunExprProgramGeneral(TExprParser& p, const TExprProgram& program, TExprValue& result) {
    p.nonNumeric = program.NonNumeric;
    // The destructor hands the borrowed stack back to the cache even when an instruction throws.
    // When there is no cache, or TakeStack gives null, the local vector own is used instead.
    struct TStackHold {
        TExprCache* Cache;
        std::vector<TExprValue>* Taken;
        ~TStackHold() {
            if (Taken) Cache->ReturnStack();
        }
    } hold{p.Cache, p.Cache ? p.Cache->TakeStack() : nullptr};
    std::vector<TExprValue> own;
    std::vector<TExprValue>& st = hold.Taken ? *hold.Taken : own;
    st.reserve(static_cast<size_t>(program.MaxStack) + 1);
    // Numbers' texts are made where a text is read: the operators below that read texts fill them.
    const TNumberTextLater textLater;
    auto fillTexts = [&](size_t from) {
        for (size_t i = from; i < st.size(); ++i) st[i].FillText();
    };
    // A comparison reads texts unless a number meets a number.
    auto fillForCompare = [&](size_t from) {
        // One text among the operands is enough to need all texts, because a number meeting
        // unreadable text is compared as text: 5 against 'abc' compares "5" with "abc".
        for (size_t i = from; i < st.size(); ++i)
            if (st[i].Kind == vkText) return fillTexts(from);
    };
    // Field references resolved once per run of the cache, when there is one.
    TExprCache::TFieldSlots* slots =
        p.Cache && p.Table && !p.syntaxOnly ? p.Cache->FieldSlots(program, p.Table) : nullptr;
    // ... and the object's lines found once per layout of its attributes.
    const std::vector<int32_t>* lines = slots && p.Obj ? &TExprCache::FieldLines(*slots, *p.Obj) : nullptr;
    // Each instruction takes its operands from the top of st and leaves one result there. The
    // index at also addresses slots->Defs, slots->Repeats and lines, which run parallel to the
    // code.
    for (size_t at = 0; at < program.Code.size(); ++at) {
        const TExprInstr& in = program.Code[at];
        switch (in.Op) {
        case eoConst:
            st.push_back(in.Value);
            break;
        case eoField:
            st.emplace_back();
            if (lines)
                p.FieldRefByDef(in.Name, slots->Defs[at], st.back(), (*lines)[at], slots->Repeats[at] != 0);
            else if (slots)
                p.FieldRefByDef(in.Name, slots->Defs[at], st.back());
            else
                p.FieldRef(in.Name, st.back());
            break;
        case eoAliasField:
            st.emplace_back();
            EvalAliasName(p, in, st.back());
            break;
        case eoVariable:
            st.emplace_back();
            p.EvalVariable(in.Name, st.back());
            break;
        case eoOr:
        case eoAnd: {
            // Both operands have been evaluated by now, so there is no short circuit: an error in
            // the right operand is raised even if the left one decides the result. The right
            // operand is on top and is popped first.
            bool b = st.back().IsTrue();
            st.pop_back();
            bool a = st.back().IsTrue();
            st.back().SetBool(in.Op == eoOr ? (a || b) : (a && b));
            break;
        }
        case eoNot:
            st.back().SetBool(!st.back().IsTrue());
            break;
        case eoCompare: {
            fillForCompare(st.size() - 2);
            bool ni = false;
            int32_t c = CompareExprValues(st[st.size() - 2], st.back(), ni);
            st.pop_back();
            st.back().SetBool(ExprCompareHolds(in.Arg, c, ni));
            break;
        }
        case eoIsNull:
            st.back().SetBool(st.back().IsNull() != (in.Arg != 0));
            break;
        case eoIn: {
            // The tested value lies below its items: with four entries and Arg 3, base is 0 and
            // the items are 1 to 3.
            size_t base = st.size() - static_cast<size_t>(in.Arg) - 1;
            fillForCompare(base);
            bool found = false;
            // The value's number is read once for all the items.
            double x = 0;
            const bool number = st[base].AsNumber(x);
            for (size_t i = base + 1; i < st.size(); ++i) {
                bool ni = false;
                // The null flag is ignored here, so NULL IN (NULL) is true, as two nulls compare
                // as 0.
                if (CompareReadValue(st[base], number, x, st[i], ni) == 0) found = true;
            }
            st.resize(base + 1);
            st.back().SetBool(found != (in.Arg2 != 0));
            break;
        }
        case eoLike: {
            fillTexts(st.size() - 2);
            TExprValue pat = std::move(st.back());
            st.pop_back();
            // A null value matches no pattern, not even '%', so NULL NOT LIKE '%' is true.
            bool m = st.back().IsNull() ? false : LikeMatch(st.back().Text, pat.Text, in.Arg != 0);
            st.back().SetBool(m != (in.Arg2 != 0));
            break;
        }
        case eoConcat:
            fillTexts(st.size() - 2);
            Concat(st[st.size() - 2], st.back());
            st.pop_back();
            break;
        case eoAdd:
        case eoSub:
        case eoMul:
        case eoDiv:
            // Numbers alone are computed from their values; with a text, the texts are read.
            if (st[st.size() - 2].Kind != vkNumber || st.back().Kind != vkNumber) fillTexts(st.size() - 2);
            Arith(p, in.Op, st[st.size() - 2], st.back());
            st.pop_back();
            break;
        case eoNeg: {
            TExprValue& a = st.back();
            double x = 0;
            if (a.IsNull()) break;
            if (a.AsNumber(x))
                a.SetNumber(-x);
            else if (p.Doc)
                throw EFieldExpr("előjel csak számra");
            break;
        }
        case eoCall: {
            size_t base = st.size() - static_cast<size_t>(in.Arg2);
            if (!ExprReadsNoArgumentText(in.Arg)) fillTexts(base);
            TExprValue v;
            // The arguments are read in place from the stack, so the result goes into a separate v
            // and the stack is changed only after the call returns.
            EvalExprFunction(p, in, st.data() + base, v);
            st.resize(base);
            st.push_back(std::move(v));
            break;
        }
        default:
            // Reached by eoFail, whose Name holds the message of the syntax error.
            throw EFieldExpr(in.Name);
        }
    }
    // A complete program leaves one value. Its text is filled because the caller may read Text and
    // doesn't know that the number came from a run that put it off.
    result = std::move(st.back());
    result.FillText();
}

// Compiles the source anew at each call; to evaluate one expression many times, keep the program
// from CompileFieldExpr and call RunExprProgram. Compiling uses a parser of its own, so the
// scanner state of p is not moved by it.
void ParseFieldExpr(TExprParser& p, TExprValue& result) {
    TExprProgramPtr prog = CompileFieldExpr(p.Source);
    RunExprProgram(p, *prog, result);
}
