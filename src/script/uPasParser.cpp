// The compiler: one pass of recursive descent over the tokens that resolves every name, checks
// every type and builds the typed tree, with conversions made explicit and constants folded.
#include "script/uPasBuiltins.h"
#include "script/uPasLexer.h"
#include "script/uPasTree.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

namespace {
struct ECompile {
    int32_t Row = 0, Col = 0;
    std::string Text;
};

// Expects the upper-case form of the name and returns null when it is not a built-in type.
// Synonyms share one type object, so Integer and LongInt are the same pointer. A type declared
// under one of these names wins, because callers consult the symbol tables first.
const TPasType* BuiltinTypeByName(const std::string& upper) {
    if (upper == "INTEGER" || upper == "LONGINT") return &TypeInteger;
    if (upper == "INT64") return &TypeInt64;
    // The four real names give one type, so a Single and a Double variable need no conversion
    // between them.
    if (upper == "DOUBLE" || upper == "REAL" || upper == "SINGLE" || upper == "EXTENDED") return &TypeDouble;
    if (upper == "BOOLEAN") return &TypeBoolean;
    if (upper == "CHAR" || upper == "ANSICHAR") return &TypeChar;
    if (upper == "STRING" || upper == "ANSISTRING") return &TypeString;
    return nullptr;
}

// Strips field and index steps until a plain variable is left: for a[i].f it goes from the field
// to the index to a. A chain that starts at something else, such as a call result, gives null, and
// CheckLValue then has no parameter to test.
TVarExpr* RootVar(TExpr* e) {
    for (;;) {
        if (auto* v = dynamic_cast<TVarExpr*>(e)) return v;
        if (auto* f = dynamic_cast<TFieldExpr*>(e))
            e = f->Base.get();
        else if (auto* i = dynamic_cast<TIndexExpr*>(e))
            e = i->Base.get();
        else
            return nullptr;
    }
}

// One instance handles one token list and is then dropped, while its results live on in the
// program object behind P. A parse method starts with Pos on the first token of its construct and
// leaves it just past the last one. Nodes come back fully typed, so a caller can check e->Type as
// soon as it has the node.
class TParser {
public:
    // Members are initialised in the order they are declared, so FoldStop, FoldLines and NoLine
    // must stay declared before Fold, which receives them here.
    TParser(TPasCompileContext& c, std::vector<TPasToken> tokens)
        : Ctx(c), P(c.P), L(c.Limits), T(std::move(tokens)),
          Fold(c.P, c.Limits, FoldStop, FoldLines, NoLine) {}

    void ParseProgram(bool allowNoMain);
    const TPasType* ParseWholeType();
    TRoutine* ParseHostHeader();

private:
    TPasCompileContext& Ctx;
    TPasProgram& P;
    const TPasLimits& L;
    // Not changed after construction. Methods hold references to tokens across many calls of Next
    // and use them later for error positions, so adding or removing tokens during the parse would
    // leave those references dangling.
    std::vector<TPasToken> T;
    size_t Pos = 0;
    // Null at program level, and set while a routine's parameters, local declarations and body are
    // handled. Lookup, Declare and NewSlot all choose between routine and program scope by this
    // pointer.
    TRoutine* CurR = nullptr;
    // Parameters, Result and local declarations of the current routine, keyed by upper-case name.
    // ParseRoutine clears it before and after a body, so names do not leak into the next routine.
    std::unordered_map<std::string, TSym> Locals;
    // Assignments made from local declarations with a starting value. They wait here until the
    // body has been parsed, and ParseRoutine then puts them in front of its statements.
    std::vector<TStmtPtr> LocalInits;
    // Depth of the parser's own recursion, kept by TNest. It is separate from the Depth of
    // expression nodes that Finish checks, though both are held against MaxNesting.
    int32_t Nest = 0;
    // Number of loop bodies around the current statement; Break and Continue need it above zero.
    // Routines cannot be declared inside a statement, so it is back at zero whenever a new body
    // starts.
    int32_t Loops = 0;
    bool FoldStop = false;
    int64_t FoldLines = 0;
    std::function<void()> NoLine;
    // Executor that evaluates constant nodes during the parse through their own Eval, so folding
    // needs no second set of arithmetic rules.
    TExec Fold;

    friend class TNest;

    const TPasToken& Tok() const { return T[Pos]; }
    // Clamped to the last token, so looking past the end gives that token again.
    const TPasToken& PeekTok(size_t k = 1) const { return T[std::min(Pos + k, T.size() - 1)]; }
    bool Is(TPasTok k) const { return Tok().Kind == k; }
    // Steps forward without the bound check that Next has. It must therefore not be asked to
    // accept the kind of the final token; the end of the text is tested with Is(tkEof).
    bool Accept(TPasTok k) {
        if (!Is(k)) return false;
        ++Pos;
        return true;
    }
    // Stays on the last token instead of running off the list, so Tok() remains valid at the end
    // of the text.
    void Next() {
        if (Pos + 1 < T.size()) ++Pos;
    }
    // Being noreturn, it may end a function that has to return a value, as in LookupType and
    // Coerce.
    [[noreturn]] void Error(const TPasToken& t, std::string text) const {
        throw ECompile{t.Row, t.Col, std::move(text)};
    }
    // For errors found when no token is at hand and just the position stored in a node or routine
    // remains.
    [[noreturn]] void ErrorAt(int32_t row, int32_t col, std::string text) const {
        throw ECompile{row, col, std::move(text)};
    }
    // Words a token for an error message. Identifiers and numbers are quoted as written, a string
    // literal is named by kind without its contents, and the rest use their fixed spelling.
    static std::string Describe(const TPasToken& t) {
        switch (t.Kind) {
        case tkEof:
            return "a szöveg vége";
        case tkIdent:
        case tkUnsupported:
            return "'" + t.Text + "'";
        case tkString:
            return "karakterlánc";
        case tkInt:
        case tkReal:
            return "'" + t.Text + "'";
        default:
            return std::string("'") + PasTokenText(t.Kind) + "'";
        }
    }
    [[noreturn]] void Expected(const std::string& what) const {
        Error(Tok(), fmt::format("{} várható, de {} áll itt.", what, Describe(Tok())));
    }
    // On failure the position is that of the token found, not of the place where the wanted one
    // belonged: a missing semicolon is reported at the start of what follows it.
    void Expect(TPasTok k) {
        if (!Is(k)) Expected(std::string("'") + PasTokenText(k) + "'");
        Next();
    }
    // Returns a reference into T, which stays valid after the step forward. Words the lexer marks
    // as unsupported get a message of their own rather than the general one.
    const TPasToken& ExpectIdent() {
        if (!Is(tkIdent)) {
            if (Is(tkUnsupported)) Error(Tok(), "Nem támogatott nyelvi elem: " + Tok().Text);
            Expected("Azonosító");
        }
        const TPasToken& t = Tok();
        Next();
        return t;
    }

    // Scope guard that counts one level of recursion for as long as it lives. ParseType,
    // ParseCompound, ParseStatement, ParseExpr and ParseFactor each hold one, so a pair of
    // parentheses costs two levels, one in ParseFactor and one in ParseExpr, and so does a nested
    // begin block.
    class TNest {
    public:
        TNest(TParser& p, const TPasToken& t) : Pp(p) {
            // When this throws, the destructor does not run and Nest stays one too high. That has
            // no effect, since the error ends the whole parse.
            if (++Pp.Nest > Pp.L.MaxNesting) Pp.Error(t, "Túl mély egymásba ágyazás.");
        }
        ~TNest() { --Pp.Nest; }
        TNest(const TNest&) = delete;
        TNest& operator=(const TNest&) = delete;

    private:
        TParser& Pp;
    };

    // ---- names
    const TSym* Lookup(const std::string& upper) const {
        // The search goes from the routine's locals to the program's globals, then to host
        // registrations and last to the built-ins. The first hit wins, so a script variable named
        // Pos hides the built-in of that name. The key must be upper-case.
        if (CurR) {
            auto it = Locals.find(upper);
            if (it != Locals.end()) return &it->second;
        }
        auto g = P.Globals.find(upper);
        if (g != P.Globals.end()) return &g->second;
        auto h = P.Host.find(upper);
        if (h != P.Host.end()) return &h->second;
        // Built on the first lookup that gets this far and shared by all parsers after that;
        // nothing writes to it later.
        static std::unordered_map<std::string, TSym> builtins = [] {
            std::unordered_map<std::string, TSym> m;
            static const char* names[] = {
                "ABS",         "SQR",        "SQRT",       "SIN",          "COS",       "ARCTAN",
                "EXP",         "LN",         "PI",         "ROUND",        "TRUNC",     "INT",
                "FRAC",        "ODD",        "MIN",        "MAX",          "INC",       "DEC",
                "ORD",         "CHR",        "SUCC",       "PRED",         "LENGTH",    "SETLENGTH",
                "COPY",        "POS",        "DELETE",     "INSERT",       "UPPERCASE", "LOWERCASE",
                "TRIM",        "TRIMLEFT",   "TRIMRIGHT",  "STRINGOFCHAR", "INTTOSTR",  "STRTOINT",
                "STRTOINTDEF", "FLOATTOSTR", "STRTOFLOAT", "FORMAT",       "HIGH",      "LOW",
                "BREAK",       "CONTINUE",   "EXIT"};
            for (const char* n : names) {
                TSym s;
                s.Kind = skBuiltin;
                s.Builtin = FindBuiltin(n);
                m.emplace(n, s);
            }
            // True, False and MaxInt are ordinary constants rather than keywords, so a declaration
            // in the script can hide them.
            TSym t;
            t.Kind = skConst;
            t.Type = &TypeBoolean;
            t.Value.I = 1;
            m.emplace("TRUE", t);
            // The map already holds its own copy for TRUE, so the same symbol can be reused here
            // for FALSE.
            t.Value.I = 0;
            m.emplace("FALSE", t);
            TSym mx;
            mx.Kind = skConst;
            mx.Type = &TypeInteger;
            mx.Value.I = INT32_MAX;
            m.emplace("MAXINT", mx);
            return m;
        }();
        auto b = builtins.find(upper);
        if (b != builtins.end()) return &b->second;
        return nullptr;
    }

    // A symbol that is not a type does not end the search; the built-in type names are tried
    // before the error. The result is never null.
    const TPasType* LookupType(const TPasToken& t) const {
        const TSym* s = Lookup(t.Upper);
        if (s && s->Kind == skType) return s->Type;
        if (const TPasType* b = BuiltinTypeByName(t.Upper)) return b;
        Error(t, "Ismeretlen típus: " + t.Text);
    }

    // Adds a name to the current scope and sets its Global flag. Duplicates are looked for in that
    // one scope, so a local may hide a global, a host name or a built-in.
    void Declare(const TPasToken& name, TSym sym) {
        auto& scope = CurR ? Locals : P.Globals;
        // Inside a function its own name is taken as well, because an assignment to that name sets
        // the result; a local called the same would make it ambiguous.
        if (scope.count(name.Upper) || (CurR && name.Upper == CurR->Upper && CurR->Result))
            Error(name, "Az azonosító már deklarálva van: " + name.Text);
        sym.Global = CurR == nullptr;
        scope.emplace(name.Upper, std::move(sym));
    }

    // Hands out the next index in the current frame or in the global table. The two are numbered
    // separately, so a slot number means something only together with the Global flag. For a
    // routine the size of its frame is added up on the way.
    int32_t NewSlot(const TPasType* type) {
        if (CurR) {
            CurR->SlotTypes.push_back(type);
            CurR->FrameBytes += type->Bytes;
            return static_cast<int32_t>(CurR->SlotTypes.size()) - 1;
        }
        P.GlobalTypes.push_back(type);
        return static_cast<int32_t>(P.GlobalTypes.size()) - 1;
    }

    // ---- types
    TPasType* NewType(TPasKind kind) {
        // The program owns the type through a unique_ptr, so the returned raw pointer survives
        // growth of the vector. Bytes starts at the size of one value, and ParseType adds the
        // elements or fields on top.
        P.Types.push_back(std::make_unique<TPasType>());
        TPasType* t = P.Types.back().get();
        t->Kind = kind;
        t->Bytes = static_cast<int64_t>(sizeof(TPasValue));
        return t;
    }

    const TPasType* ParseType();
    void ParseBound(int64_t& lo, int64_t& hi);
    const TPasType* ParseParamType();

    // ---- declarations
    void ParseConstSection();
    void ParseTypeSection();
    void ParseVarSection();
    void ParseRoutine();
    void ParseParams(TRoutine& r);
    void ParseLocalDecls();

    // ---- statements
    TStmtPtr ParseStatement();
    std::unique_ptr<TBlockStmt> ParseCompound();
    void ParseStatementList(TBlockStmt& block);
    TStmtPtr ParseSimpleStatement();
    TStmtPtr ParseIf();
    TStmtPtr ParseWhile();
    TStmtPtr ParseRepeat();
    TStmtPtr ParseFor();
    TStmtPtr ParseCase();
    TStmtPtr ParseTry();
    TStmtPtr MakeAssign(TExprPtr target, TExprPtr value, const TPasToken& at);

    // ---- expressions
    TExprPtr ParseExpr();
    TExprPtr ParseSimple();
    TExprPtr ParseTerm();
    TExprPtr ParseFactor();
    TExprPtr ParseDesignator();
    TExprPtr ParseSuffixes(TExprPtr e);
    TExprPtr ParseInSet(TExprPtr a, const TPasToken& at);
    std::vector<TExprPtr> ParseArgList();
    TExprPtr MakeCall(TRoutine& r, std::vector<TExprPtr> args, const TPasToken& at);
    TExprPtr ParseBuiltin(int32_t id, const TPasToken& at);
    TExprPtr MakeBuiltin(int32_t id, std::vector<TExprPtr> args, const TPasToken& at);
    TExprPtr ParseTypeCast(const TPasType* type, const TPasToken& at);
    TExprPtr MakeBinary(TPasOp op, TExprPtr a, TExprPtr b, const TPasToken& at);
    TExprPtr MakeUnary(TPasOp op, TExprPtr a, const TPasToken& at);
    TExprPtr Coerce(TExprPtr e, const TPasType* target, const TPasToken& at);
    TExprPtr Conv(TConvKind kind, TExprPtr a, const TPasType* type);
    TExprPtr Finish(TExprPtr e);
    TPasValue ConstValue(TExprPtr e, const TPasToken& at, const TPasType*& type);
    TExprPtr Constant(const TPasType* type, TPasValue v, const TPasToken& at);
    void CheckLValue(const TExpr& e, const TPasToken& at) const;

    // Sets position and type only. Depth and Const are up to the caller, and must be set before
    // the node goes to Finish, which reads both.
    template <class N> std::unique_ptr<N> Node(const TPasToken& at, const TPasType* type) {
        auto n = std::make_unique<N>();
        n->Row = at.Row;
        n->Col = at.Col;
        n->Type = type;
        return n;
    }
};

// ============================================================== types

const TPasType* TParser::ParseType() {
    // Parses a named type, an array or a record. A name yields the existing type object, while
    // array and record create a new one each time they are written out.
    TNest nest(*this, Tok());
    const TPasToken& at = Tok();
    if (Is(tkIdent)) {
        Next();
        return LookupType(at);
    }
    if (Accept(tkArray)) {
        if (Accept(tkOf)) {
            const TPasType* elem = ParseType();
            // A dynamic array's Bytes stays at the size of one value, since its length is not
            // known here.
            TPasType* t = NewType(pkDynArray);
            t->Elem = elem;
            return t;
        }
        Expect(tkLBrack);
        // Bounds are collected first because the element type comes after them in the text, and
        // the inner dimension has to be built before the outer one.
        std::vector<std::pair<int64_t, int64_t>> bounds;
        for (;;) {
            int64_t lo = 0, hi = 0;
            ParseBound(lo, hi);
            bounds.emplace_back(lo, hi);
            if (!Accept(tkComma)) break;
        }
        Expect(tkRBrack);
        Expect(tkOf);
        const TPasType* elem = ParseType();
        // Runs from the last dimension to the first, each new type becoming the element of the
        // next. For array[1..2, 0..3] of Integer the 0..3 array is made first, then the 1..2 array
        // around it, the same shape as an array of arrays.
        for (size_t i = bounds.size(); i-- > 0;) {
            TPasType* t = NewType(pkArray);
            t->Low = bounds[i].first;
            t->High = bounds[i].second;
            t->Elem = elem;
            // Unsigned: the bounds may lie 2^64 apart.
            const uint64_t span = static_cast<uint64_t>(t->High) - static_cast<uint64_t>(t->Low);
            // Compares by division so that count times element size cannot overflow. If the
            // quotient is 10, a span of 9 (ten elements) passes and a span of 10 is refused. It
            // also keeps span + 1 within range.
            if (span >= static_cast<uint64_t>(L.MaxMemory / std::max<int64_t>(elem->Bytes, 1)))
                Error(at, "A tömb túl nagy.");
            const int64_t count = static_cast<int64_t>(span) + 1;
            t->Bytes += count * elem->Bytes;
            elem = t;
        }
        return elem;
    }
    if (Accept(tkRecord)) {
        TPasType* t = NewType(pkRecord);
        // An empty record is accepted, and so is a last field without a semicolon: the loop breaks
        // there and the Expect below takes the end.
        while (!Is(tkEnd)) {
            std::vector<const TPasToken*> names;
            names.push_back(&ExpectIdent());
            while (Accept(tkComma)) names.push_back(&ExpectIdent());
            Expect(tkColon);
            const TPasType* ft = ParseType();
            for (const TPasToken* n : names) {
                // Compares upper-case names, so X and x count as the same field. Uniqueness
                // matters to ParseSuffixes, which looks a field up by name alone.
                for (const std::string& u : t->FieldUpper)
                    if (u == n->Upper) Error(*n, "A mező már deklarálva van: " + n->Text);
                t->FieldNames.push_back(n->Text);
                t->FieldUpper.push_back(n->Upper);
                t->FieldTypes.push_back(ft);
                t->Bytes += ft->Bytes;
                // Checked after each field, so the sum is stopped soon after it passes the limit
                // and does not go on growing.
                if (t->Bytes > L.MaxMemory) Error(at, "A rekord túl nagy.");
            }
            if (!Accept(tkSemi)) break;
        }
        Expect(tkEnd);
        return t;
    }
    if (Is(tkSet) || Is(tkUnsupported)) Error(at, "Nem támogatott típus: " + at.Text);
    Expected("Típus");
}

// Reads one index range into lo and hi, both inclusive. It takes either lo..hi or the bare name of
// Boolean or Char.
void TParser::ParseBound(int64_t& lo, int64_t& hi) {
    const TPasToken& at = Tok();
    // The look at the next token separates a type name used as a whole range from a named constant
    // that opens lo..hi, as in array[First..Last].
    if (Is(tkIdent) && PeekTok().Kind != tkDotDot) {
        const TSym* s = Lookup(at.Upper);
        const TPasType* t = s && s->Kind == skType ? s->Type : BuiltinTypeByName(at.Upper);
        if (t == &TypeBoolean || t == &TypeChar) {
            Next();
            lo = 0;
            // Char gives 0..255 and Boolean 0..1, so array[Char] has 256 elements.
            hi = t == &TypeChar ? 255 : 1;
            return;
        }
    }
    const TPasType* lt = nullptr;
    const TPasType* ht = nullptr;
    // ParseSimple is enough, as a bound needs no comparison. The value is read before its type is
    // tested; for a non-ordinal it is discarded by the error below. 'a'..'z' becomes 97..122.
    lo = ConstValue(ParseSimple(), at, lt).I;
    Expect(tkDotDot);
    const TPasToken& at2 = Tok();
    hi = ConstValue(ParseSimple(), at2, ht).I;
    if (!IsOrdinal(lt) || !IsOrdinal(ht)) Error(at, "A tömb határai sorszámozott állandók.");
    if (hi < lo) Error(at, "A tömb felső határa kisebb az alsónál.");
}

// Parameter and result types are limited to a name or array of such a type. Records and fixed
// arrays can be passed once they have a name. Here array of T makes the same kind of type as a
// dynamic array declaration.
const TPasType* TParser::ParseParamType() {
    if (Accept(tkArray)) {
        Expect(tkOf);
        const TPasType* elem = ParseParamType();
        TPasType* t = NewType(pkDynArray);
        t->Elem = elem;
        return t;
    }
    const TPasToken& at = ExpectIdent();
    return LookupType(at);
}

// Requires that the text holds one type and nothing more, apart from an optional semicolon.
const TPasType* TParser::ParseWholeType() {
    const TPasType* t = ParseType();
    Accept(tkSemi);
    if (!Is(tkEof)) Expected("A szöveg vége");
    return t;
}

// ============================================================== declarations

void TParser::ParseProgram(bool allowNoMain) {
    // The program heading is optional and its name is not stored.
    if (Accept(tkProgram)) {
        ExpectIdent();
        Expect(tkSemi);
    }
    // Sections may come in any order and may repeat. A name has to be declared before it is used,
    // since there is no second pass; forward is the way round this for routines.
    for (;;) {
        switch (Tok().Kind) {
        case tkConst:
            ParseConstSection();
            break;
        case tkType:
            ParseTypeSection();
            break;
        case tkVar:
            ParseVarSection();
            break;
        case tkProcedure:
        case tkFunction:
            ParseRoutine();
            break;
        case tkBegin: {
            P.MainRow = Tok().Row;
            std::unique_ptr<TBlockStmt> main = ParseCompound();
            // The final dot is checked but not consumed, and tokens after it are not looked at.
            if (!Is(tkDot)) Expected("'.'");
            // Main is set only once the block and its dot have parsed.
            P.Main = std::move(main);
            goto done;
        }
        case tkEof:
            // With allowNoMain a text made up of declarations alone is a complete program and Main
            // is left as it was.
            if (!allowNoMain) Expected("'begin'");
            goto done;
        case tkUnsupported:
            Error(Tok(), "Nem támogatott nyelvi elem: " + Tok().Text);
        default:
            Expected("Deklaráció vagy 'begin'");
        }
    }
done:
    // Runs for both ways out of the loop. It can only be done at the end, because the body of a
    // forward routine may stand anywhere after its heading. Just the row is stored, hence the
    // fixed column.
    for (const auto& r : P.Routines)
        if (!r->Defined) ErrorAt(r->Row, 1, "Az előre deklarált eljárásnak nincs törzse: " + r->Name);
}

// Handles two different things. With a type, the constant gets a slot like a variable and its
// value is assigned at run time. Without one it must fold to a value, takes no slot, and is copied
// into each place that uses it.
void TParser::ParseConstSection() {
    Expect(tkConst);
    do {
        const TPasToken& name = ExpectIdent();
        if (Accept(tkColon)) {
            const TPasType* type = ParseType();
            Expect(tkEq);
            const TPasToken& at = Tok();
            // Parsed before the name is declared, so the expression cannot refer to the constant
            // it is defining.
            TExprPtr init = Coerce(ParseExpr(), type, at);
            TSym s;
            s.Kind = skVar;
            s.Type = type;
            s.Slot = NewSlot(type);
            auto v = Node<TVarExpr>(name, type);
            v->Global = CurR == nullptr;
            v->Slot = s.Slot;
            // Inside a routine the value is set by an assignment at the start of the body, so it
            // is set again on each call. At program level the slot and the expression go to
            // GlobalInits instead.
            if (CurR) {
                auto a = std::make_unique<TAssignStmt>();
                a->Row = at.Row;
                a->Count = false;
                a->Target = std::move(v);
                a->Value = std::move(init);
                LocalInits.push_back(std::move(a));
            } else {
                P.GlobalInits.emplace_back(s.Slot, std::move(init));
            }
            Declare(name, std::move(s));
        } else {
            Expect(tkEq);
            const TPasToken& at = Tok();
            TSym s;
            s.Kind = skConst;
            // ConstValue also writes s.Type, so the constant takes the type of its expression: 5
            // gives Integer, 'a' gives Char and 'ab' gives String.
            s.Value = ConstValue(ParseExpr(), at, s.Type);
            Declare(name, std::move(s));
        }
        Expect(tkSemi);
    } while (Is(tkIdent));
}

// Names take effect one by one: a type can use those above it, but a record cannot contain itself,
// because its name is declared after its body has been read.
void TParser::ParseTypeSection() {
    Expect(tkType);
    do {
        const TPasToken& name = ExpectIdent();
        Expect(tkEq);
        const TPasType* t = ParseType();
        // The first name given to a record or array sticks, and later aliases share the object
        // without renaming it. The comparison relies on the order of TPasKind, with the built-in
        // kinds placed before pkRecord; otherwise the shared built-in types would be written to.
        if (t->Name.empty() && t->Kind >= pkRecord) const_cast<TPasType*>(t)->Name = name.Text;
        TSym s;
        s.Kind = skType;
        s.Type = t;
        Declare(name, std::move(s));
        Expect(tkSemi);
    } while (Is(tkIdent));
}

// Variables in one list share a type object but get a slot each, numbered in the order they are
// written.
void TParser::ParseVarSection() {
    Expect(tkVar);
    do {
        std::vector<const TPasToken*> names;
        names.push_back(&ExpectIdent());
        while (Accept(tkComma)) names.push_back(&ExpectIdent());
        Expect(tkColon);
        const TPasType* type = ParseType();
        TExprPtr init;
        const TPasToken& at = Tok();
        if (Accept(tkEq)) {
            // A starting value is tied to a single name because the expression node has one owner;
            // the loop below moves it into the first variable's initialiser.
            if (names.size() != 1) Error(at, "Kezdőértéket csak egy változó kaphat.");
            init = Coerce(ParseExpr(), type, at);
        }
        for (const TPasToken* n : names) {
            TSym s;
            s.Kind = skVar;
            s.Type = type;
            s.Slot = NewSlot(type);
            if (init) {
                if (CurR) {
                    auto v = Node<TVarExpr>(*n, type);
                    v->Slot = s.Slot;
                    auto a = std::make_unique<TAssignStmt>();
                    a->Row = at.Row;
                    // Differs from the assignments built by MakeAssign, which leave Count at its
                    // default.
                    a->Count = false;
                    a->Target = std::move(v);
                    a->Value = std::move(init);
                    LocalInits.push_back(std::move(a));
                } else {
                    P.GlobalInits.emplace_back(s.Slot, std::move(init));
                }
            }
            Declare(*n, std::move(s));
        }
        Expect(tkSemi);
    } while (Is(tkIdent));
}

// Fills r.Params in source order; the list may be missing or empty. It declares no symbols, so the
// same code serves script headings, forward headings and host registrations. ParseRoutine makes
// the symbols when a body follows.
void TParser::ParseParams(TRoutine& r) {
    if (!Accept(tkLParen)) return;
    if (Accept(tkRParen)) return;
    for (;;) {
        TPasParamMode mode = pmValue;
        if (Accept(tkConst))
            mode = pmConst;
        else if (Accept(tkVar))
            mode = pmVar;
        else if (Is(tkIdent) && Tok().Upper == "OUT" && PeekTok().Kind == tkIdent) {
            // OUT is not a keyword, so it counts as a mode only when another identifier follows.
            // In (out x: Integer) it is the mode, in (out: Integer) it is the parameter's name.
            Next();
            mode = pmOut;
        }
        std::vector<const TPasToken*> names;
        names.push_back(&ExpectIdent());
        while (Accept(tkComma)) names.push_back(&ExpectIdent());
        Expect(tkColon);
        const TPasType* type = ParseParamType();
        for (const TPasToken* n : names) {
            for (const TParam& p : r.Params)
                if (PasUpper(p.Name) == n->Upper) Error(*n, "A paraméter már deklarálva van: " + n->Text);
            r.Params.push_back({n->Text, mode, type});
        }
        if (!Accept(tkSemi)) break;
    }
    Expect(tkRParen);
}

// Compares modes, types and result but not the parameter names. The negations turn the two result
// pointers into booleans, so a procedure never matches a function.
bool SameHeader(const TRoutine& a, const TRoutine& b) {
    if (a.Params.size() != b.Params.size() || !a.Result != !b.Result) return false;
    if (a.Result && !SameType(a.Result, b.Result)) return false;
    for (size_t i = 0; i < a.Params.size(); ++i)
        if (a.Params[i].Mode != b.Params[i].Mode || !SameType(a.Params[i].Type, b.Params[i].Type))
            return false;
    return true;
}

// Parses a heading that native code will implement. The routine is stored only after the whole
// text has been accepted, and the caller then fills in Host.
TRoutine* TParser::ParseHostHeader() {
    const bool isFunc = Is(tkFunction);
    if (!isFunc && !Is(tkProcedure)) Expected("'procedure' vagy 'function'");
    const int32_t row = Tok().Row;
    Next();
    const TPasToken& name = ExpectIdent();
    auto r = std::make_unique<TRoutine>();
    r->Name = name.Text;
    r->Upper = name.Upper;
    r->Row = row;
    ParseParams(*r);
    if (isFunc) {
        Expect(tkColon);
        r->Result = ParseParamType();
    }
    Accept(tkSemi);
    if (!Is(tkEof)) Expected("A szöveg vége");
    // There is no script body to wait for. Host routines also sit in a list of their own, which
    // the check for missing bodies in ParseProgram does not visit.
    r->Defined = true;
    P.HostRoutines.push_back(std::move(r));
    return P.HostRoutines.back().get();
}

// Reads the heading into a temporary routine first, then decides whether it is a new name or the
// body of an earlier forward. The symbol exists before the body is parsed, which is what makes
// recursion work.
void TParser::ParseRoutine() {
    const bool isFunc = Is(tkFunction);
    const int32_t row = Tok().Row;
    Next();
    const TPasToken& name = ExpectIdent();
    auto head = std::make_unique<TRoutine>();
    head->Name = name.Text;
    head->Upper = name.Upper;
    head->Row = row;
    ParseParams(*head);
    if (isFunc) {
        Expect(tkColon);
        head->Result = ParseParamType();
    } else if (Is(tkColon)) {
        Error(Tok(), "Az eljárásnak (procedure) nincs visszatérési értéke; függvényt (function) kell írni.");
    }
    Expect(tkSemi);
    bool forward = false;
    // FORWARD is recognised only at this point, so it can still be used as an ordinary name
    // elsewhere.
    if (Is(tkIdent) && Tok().Upper == "FORWARD") {
        Next();
        Expect(tkSemi);
        forward = true;
    }
    TRoutine* r = nullptr;
    // Only script globals are searched, so a routine may take the name of a host routine or a
    // built-in and hide it.
    auto existing = P.Globals.find(name.Upper);
    if (existing != P.Globals.end()) {
        TRoutine* prev = existing->second.Kind == skRoutine ? existing->second.Routine : nullptr;
        if (!prev || !prev->Forward || prev->Defined || forward)
            Error(name, "Az azonosító már deklarálva van: " + name.Text);
        if (!SameHeader(*prev, *head)) Error(name, "A fejléc eltér az előre deklarálttól: " + name.Text);
        // The earlier object is kept and the new heading dropped, because calls compiled since the
        // forward already point to it.
        r = prev;
    } else {
        head->Forward = forward;
        // Held by unique_ptr so that the address stored in symbols and call nodes does not move
        // when the vector grows.
        P.Routines.push_back(std::move(head));
        r = P.Routines.back().get();
        TSym s;
        s.Kind = skRoutine;
        s.Routine = r;
        Declare(name, std::move(s));
    }
    if (forward) return;

    // The body: parameters first in the frame, then Result, then the locals.
    CurR = r;
    // From here Declare and NewSlot work on the routine. Its own name had to be declared earlier,
    // while CurR was still null, to land among the globals.
    Locals.clear();
    LocalInits.clear();
    r->SlotTypes.clear();
    r->FrameBytes = 0;
    for (const TParam& p : r->Params) {
        TSym s;
        s.Kind = skVar;
        s.Type = p.Type;
        // The mark is read by CheckLValue, which refuses assignments to the parameter.
        s.ReadOnly = p.Mode == pmConst;
        // Nothing else has taken a slot yet, so parameter i gets slot i, the same order in which
        // MakeCall lists the arguments.
        s.Slot = NewSlot(p.Type);
        // Declare wants a token, and the heading's tokens are not kept in TParam, so one is made
        // up with the routine's row for a possible error.
        TPasToken pt;
        pt.Upper = PasUpper(p.Name);
        pt.Text = p.Name;
        pt.Row = row;
        Declare(pt, std::move(s));
    }
    if (r->Result) {
        // The slot is remembered in the routine too, since Exit(value) and an assignment to the
        // function's name reach it without looking up RESULT.
        r->ResultSlot = NewSlot(r->Result);
        TSym s;
        s.Kind = skVar;
        s.Type = r->Result;
        s.Slot = r->ResultSlot;
        Locals.emplace("RESULT", s);
    }
    ParseLocalDecls();
    if (!Is(tkBegin)) Expected("'begin'");
    std::unique_ptr<TBlockStmt> body = ParseCompound();
    Expect(tkSemi);
    // Initialisers go first, in the order they were declared, so a later one may use an earlier
    // variable and the body sees them all set.
    if (!LocalInits.empty()) {
        for (auto& s : body->List) LocalInits.push_back(std::move(s));
        body->List = std::move(LocalInits);
        LocalInits.clear();
    }
    r->Body = std::move(body);
    r->Defined = true;
    // Back to program scope; without this the next global would be put into the finished routine's
    // frame.
    CurR = nullptr;
    Locals.clear();
}

// Stops at the first token that opens no section and leaves it to ParseRoutine, which insists on
// begin. A nested routine gets its own message here.
void TParser::ParseLocalDecls() {
    for (;;) {
        if (Is(tkConst))
            ParseConstSection();
        else if (Is(tkVar))
            ParseVarSection();
        else if (Is(tkType))
            ParseTypeSection();
        else if (Is(tkProcedure) || Is(tkFunction))
            Error(Tok(), "Egymásba ágyazott eljárás nem támogatott.");
        else
            return;
    }
}

// ============================================================== statements

std::unique_ptr<TBlockStmt> TParser::ParseCompound() {
    // The trailing token is left alone: the program wants a dot after the block, a routine a
    // semicolon, and a nested block takes whatever its surroundings allow.
    TNest nest(*this, Tok());
    auto b = std::make_unique<TBlockStmt>();
    b->Row = Tok().Row;
    Expect(tkBegin);
    ParseStatementList(*b);
    Expect(tkEnd);
    return b;
}

// Shared by begin blocks, repeat, try and the else part of case. It stops in front of the closing
// word without consuming it, and the caller checks that it is the right one.
void TParser::ParseStatementList(TBlockStmt& block) {
    for (;;) {
        // An empty statement comes back as null and is not stored, so doubled or trailing
        // semicolons leave no trace in the tree.
        if (TStmtPtr s = ParseStatement()) block.List.push_back(std::move(s));
        if (Accept(tkSemi)) continue;
        const TPasTok k = Tok().Kind;
        if (k != tkEnd && k != tkUntil && k != tkExcept && k != tkFinally && k != tkElse && k != tkEof)
            Expected("';'");
        break;
    }
}

// Chooses by the first token. Null means an empty statement, which callers must allow for: the
// Then branch or a loop body can be null.
TStmtPtr TParser::ParseStatement() {
    TNest nest(*this, Tok());
    switch (Tok().Kind) {
    case tkBegin:
        return ParseCompound();
    case tkIf:
        return ParseIf();
    case tkWhile:
        return ParseWhile();
    case tkRepeat:
        return ParseRepeat();
    case tkFor:
        return ParseFor();
    case tkCase:
        return ParseCase();
    case tkTry:
        return ParseTry();
    case tkIdent:
        return ParseSimpleStatement();
    case tkSemi:
    case tkEnd:
    case tkUntil:
    case tkExcept:
    case tkFinally:
    case tkElse:
        // These tokens can follow an empty statement. They are not consumed, since the surrounding
        // construct needs them.
        return nullptr;
    case tkUnsupported:
        Error(Tok(), "Nem támogatott nyelvi elem: " + Tok().Text);
    default:
        Expected("Utasítás");
    }
}

// Covers what starts with an identifier: Break, Continue and Exit, assignments, and calls.
TStmtPtr TParser::ParseSimpleStatement() {
    const TPasToken& at = Tok();
    const TSym* sym = Lookup(at.Upper);
    // Goes through Lookup instead of comparing text, so a script routine named Exit is called like
    // any other.
    if (sym && sym->Kind == skBuiltin &&
        (sym->Builtin == biBreak || sym->Builtin == biContinue || sym->Builtin == biExit)) {
        Next();
        auto f = std::make_unique<TFlowStmt>();
        f->Row = at.Row;
        if (sym->Builtin == biExit) {
            f->Flow = flExit;
            if (Accept(tkLParen)) {
                // A value needs a function around it. The main block and procedures can still use
                // Exit alone.
                if (!CurR || !CurR->Result) Error(at, "Az Exit értéket csak függvényben kaphat.");
                const TPasToken& vt = Tok();
                f->Value = Coerce(ParseExpr(), CurR->Result, vt);
                Expect(tkRParen);
                // Made by hand and tied to ResultSlot, so the value reaches the result slot even
                // if the name Result means something else.
                auto r = Node<TVarExpr>(at, CurR->Result);
                r->Slot = CurR->ResultSlot;
                f->Result = std::move(r);
            }
        } else {
            if (Loops == 0) Error(at, at.Text + " csak cikluson belül állhat.");
            f->Flow = sym->Builtin == biBreak ? flBreak : flContinue;
        }
        return f;
    }
    TExprPtr target;
    // Only Name := inside the function means its result. Any other use of the name goes to
    // ParseDesignator and is a recursive call.
    if (CurR && CurR->Result && at.Upper == CurR->Upper && PeekTok().Kind == tkAssign) {
        Next();
        auto r = Node<TVarExpr>(at, CurR->Result);
        r->Slot = CurR->ResultSlot;
        target = std::move(r);
    } else {
        target = ParseDesignator();
    }
    const TPasToken& op = Tok();
    if (Accept(tkAssign)) {
        const TPasToken& vt = Tok();
        TExprPtr value = ParseExpr();
        // A character of a string has no slot of its own, so s[i] := c becomes a separate
        // statement that holds the string and the index. For an array of strings, a[i][j] := c
        // takes the same path with a[i] as the string.
        auto* idx = dynamic_cast<TIndexExpr*>(target.get());
        if (idx && idx->Base->Type->Kind == pkString) {
            CheckLValue(*idx->Base, at);
            auto s = std::make_unique<TCharAssignStmt>();
            s->Row = at.Row;
            s->Value = Coerce(std::move(value), &TypeChar, vt);
            s->Index = std::move(idx->Index);
            s->Str = std::move(idx->Base);
            return s;
        }
        CheckLValue(*target, at);
        return MakeAssign(std::move(target), std::move(value), op);
    }
    // What remains must be a call; a bare variable or a constant as a statement is an error.
    if (!dynamic_cast<TCallExpr*>(target.get()) && !dynamic_cast<TBuiltinExpr*>(target.get()))
        Error(op, fmt::format("':=' várható, de {} áll itt.", Describe(op)));
    auto c = std::make_unique<TCallStmt>();
    c->Row = at.Row;
    c->Call = std::move(target);
    return c;
}

// Used for assignments, for loop variables, var arguments and the built-ins that change their
// argument. It throws rather than returning a result.
void TParser::CheckLValue(const TExpr& e, const TPasToken& at) const {
    if (!e.IsLValue()) Error(at, "Ennek nem lehet értéket adni.");
    // Looks at the root, so p.x := 1 and p[0] := 1 are refused for a const parameter p just as p
    // := ... is.
    if (TVarExpr* v = RootVar(const_cast<TExpr*>(&e))) {
        if (!v->Global && CurR) {
            // A variable node carries a slot but no mode, so the symbol is found again through the
            // slot. Global variables are left out because their slot numbers can equal local ones.
            for (const auto& [name, s] : Locals)
                if (s.Kind == skVar && s.Slot == v->Slot && s.ReadOnly)
                    Error(at, "A const paraméternek nem lehet értéket adni.");
        }
    }
}

// Converts the value to the target's type first, so the nodes made here already agree in type.
TStmtPtr TParser::MakeAssign(TExprPtr target, TExprPtr value, const TPasToken& at) {
    value = Coerce(std::move(value), target->Type, at);
    // s := s + t grows s in place.
    if (auto* cat = dynamic_cast<TConcatExpr*>(value.get())) {
        // Both sides must be the same plain variable. s := s + t matches, but s := s + a + b does
        // not: it groups as (s + a) + b, whose left part is another concatenation.
        auto* tv = dynamic_cast<TVarExpr*>(target.get());
        auto* av = dynamic_cast<TVarExpr*>(cat->A.get());
        if (tv && av && tv->Global == av->Global && tv->Slot == av->Slot) {
            auto s = std::make_unique<TAppendStmt>();
            s->Row = at.Row;
            s->Target = std::move(target);
            s->Value = std::move(cat->B);
            return s;
        }
    }
    auto s = std::make_unique<TAssignStmt>();
    s->Row = at.Row;
    s->Target = std::move(target);
    s->Value = std::move(value);
    return s;
}

// A dangling else goes to the nearest if, because the inner ParseStatement accepts it before
// control returns here. A semicolon before else ends the statement, and the else is then left to
// the caller.
TStmtPtr TParser::ParseIf() {
    auto s = std::make_unique<TIfStmt>();
    s->Row = Tok().Row;
    Next();
    const TPasToken& at = Tok();
    s->Cond = Coerce(ParseExpr(), &TypeBoolean, at);
    Expect(tkThen);
    s->Then = ParseStatement();
    if (Accept(tkElse)) s->Else = ParseStatement();
    return s;
}

// Loops is raised for the body alone, and every way out without an exception lowers it again.
TStmtPtr TParser::ParseWhile() {
    auto s = std::make_unique<TWhileStmt>();
    s->Row = Tok().Row;
    Next();
    const TPasToken& at = Tok();
    s->Cond = Coerce(ParseExpr(), &TypeBoolean, at);
    Expect(tkDo);
    ++Loops;
    s->Body = ParseStatement();
    --Loops;
    return s;
}

// The body is a statement list, so repeat needs no begin and end.
TStmtPtr TParser::ParseRepeat() {
    auto s = std::make_unique<TRepeatStmt>();
    s->Row = Tok().Row;
    Next();
    ++Loops;
    ParseStatementList(s->Body);
    --Loops;
    const TPasToken& ut = Tok();
    Expect(tkUntil);
    // The statement takes the row of until, where its condition stands, instead of that of repeat.
    s->Row = ut.Row;
    const TPasToken& at = Tok();
    s->Cond = Coerce(ParseExpr(), &TypeBoolean, at);
    return s;
}

// Both limits are converted to the variable's type here, so an Int64 limit for an Integer variable
// goes through a 32-bit conversion.
TStmtPtr TParser::ParseFor() {
    auto s = std::make_unique<TForStmt>();
    s->Row = Tok().Row;
    Next();
    const TPasToken& vt = Tok();
    TExprPtr v = ParseDesignator();
    if (!dynamic_cast<TVarExpr*>(v.get()) || !IsOrdinal(v->Type))
        Error(vt, "A for ciklus változója sorszámozott típusú egyszerű változó.");
    // Keeps a const parameter from serving as the counter.
    CheckLValue(*v, vt);
    Expect(tkAssign);
    const TPasToken& ft = Tok();
    s->From = Coerce(ParseExpr(), v->Type, ft);
    if (Accept(tkDownto))
        s->Down = true;
    else
        Expect(tkTo);
    const TPasToken& tt = Tok();
    s->To = Coerce(ParseExpr(), v->Type, tt);
    // Moved only now, because v->Type is still needed for both limits.
    s->Var = std::move(v);
    Expect(tkDo);
    ++Loops;
    s->Body = ParseStatement();
    --Loops;
    return s;
}

TStmtPtr TParser::ParseCase() {
    auto s = std::make_unique<TCaseStmt>();
    s->Row = Tok().Row;
    Next();
    const TPasToken& st = Tok();
    s->Sel = ParseExpr();
    // Fixes how the labels are compared: as strings for a string selector, as ordinals otherwise.
    const TPasType* selType = s->Sel->Type;
    if (selType->Kind == pkString)
        s->IsString = true;
    else if (!IsOrdinal(selType))
        Error(st, "A case választója sorszámozott vagy karakterlánc.");
    Expect(tkOf);
    // Reads one label, which must fold to a constant of a kind that suits the selector.
    auto label = [&](const TPasToken& at) {
        const TPasType* lt = nullptr;
        TPasValue v = ConstValue(ParseExpr(), at, lt);
        if (s->IsString) {
            // 'a' is read as a Char, so for a string selector it is turned into a string of one
            // character.
            if (lt->Kind == pkChar)
                v.S = std::string(1, static_cast<char>(v.I));
            else if (lt->Kind != pkString)
                Error(at, "A címke típusa nem illik a választóhoz.");
        } else {
            // Integer and Int64 mix freely; Char and Boolean must match the selector's kind.
            const bool ok = IsIntegral(selType) ? IsIntegral(lt) : lt->Kind == selType->Kind;
            if (!ok) Error(at, "A címke típusa nem illik a választóhoz.");
        }
        return v;
    };
    while (!Is(tkElse) && !Is(tkEnd)) {
        TCaseArm arm;
        for (;;) {
            const TPasToken& at = Tok();
            TPasValue lo = label(at);
            // A single label is stored as a range with equal ends: 1, 5..7 gives the pairs (1, 1)
            // and (5, 7).
            TPasValue hi = lo;
            if (Accept(tkDotDot)) hi = label(Tok());
            arm.Labels.emplace_back(std::move(lo), std::move(hi));
            if (!Accept(tkComma)) break;
        }
        Expect(tkColon);
        arm.Body = ParseStatement();
        s->Arms.push_back(std::move(arm));
        if (!Accept(tkSemi)) break;
    }
    if (Accept(tkElse) || (Is(tkIdent) && Tok().Upper == "OTHERWISE" && (Next(), true))) {
        s->Else = std::make_unique<TBlockStmt>();
        ParseStatementList(*s->Else);
    }
    Expect(tkEnd);
    return s;
}

// A try has one handler part, either finally or except, and the flag tells which. Having both
// takes two nested try statements.
TStmtPtr TParser::ParseTry() {
    auto s = std::make_unique<TTryStmt>();
    s->Row = Tok().Row;
    Next();
    ParseStatementList(s->Body);
    if (Accept(tkFinally)) {
        s->Finally = true;
    } else if (Accept(tkExcept)) {
        s->Finally = false;
        // ON is not a keyword, so the check is made on the first word after except to give a clear
        // message instead of an unknown identifier.
        if (Is(tkIdent) && Tok().Upper == "ON") Error(Tok(), "Az 'on … do' kivételkezelés nem támogatott.");
    } else {
        Expected("'except' vagy 'finally'");
    }
    ParseStatementList(s->Handler);
    Expect(tkEnd);
    return s;
}

// ============================================================== expressions

TExprPtr TParser::Finish(TExprPtr e) {
    // The parser's nesting count does not see long chains: a + b + c + ... is read in a loop, yet
    // each step makes the tree one level deeper. Measuring the node's Depth here keeps such a tree
    // within the limit.
    if (e->Depth > L.MaxNesting) ErrorAt(e->Row, e->Col, "Túl mély egymásba ágyazás.");
    // A node marked Const is replaced by its value at once. Since operands were finished earlier,
    // 1 + 2 * 3 first becomes 1 + 6 and then 7, and each evaluation covers a single operation.
    if (!e->Const || dynamic_cast<TConstExpr*>(e.get())) return e;
    auto c = std::make_unique<TConstExpr>();
    c->Row = e->Row;
    c->Col = e->Col;
    c->Type = e->Type;
    c->Const = true;
    try {
        // A run-time error raised while folding is reported as a compile error at the node's
        // position.
        e->Eval(Fold, c->V);
    } catch (const EPasError& err) {
        ErrorAt(e->Row, e->Col, err.Text);
    }
    return c;
}

// Makes a node that already holds its value, so it does not need to pass through Finish.
TExprPtr TParser::Constant(const TPasType* type, TPasValue v, const TPasToken& at) {
    auto c = Node<TConstExpr>(at, type);
    c->V = std::move(v);
    c->Const = true;
    return c;
}

// Depends on Finish having folded constant expressions: what is not a TConstExpr by now is not
// constant. The type goes back through the reference.
TPasValue TParser::ConstValue(TExprPtr e, const TPasToken& at, const TPasType*& type) {
    auto* c = dynamic_cast<TConstExpr*>(e.get());
    if (!c) Error(at, "Állandó kifejezés várható.");
    type = c->Type;
    return c->V;
}

// Wraps a value in a conversion node one level above it. A constant operand is folded straight
// away, so 1 used as a Double leaves a Double constant and no conversion.
TExprPtr TParser::Conv(TConvKind kind, TExprPtr a, const TPasType* type) {
    auto c = std::make_unique<TConvExpr>();
    c->Row = a->Row;
    c->Col = a->Col;
    c->Type = type;
    c->Kind = kind;
    c->Depth = a->Depth + 1;
    // A fixed array turned into a dynamic one stays a run-time step.
    c->Const = a->Const && kind != cvStaticToDyn;
    c->A = std::move(a);
    return Finish(std::move(c));
}

// The implicit conversions of the language are listed here: between Integer and Int64, integer to
// Double, Char to String, nil or a fixed array to a dynamic array. Double to integer is not among
// them, so a script has to call Round or Trunc.
TExprPtr TParser::Coerce(TExprPtr e, const TPasType* target, const TPasToken& at) {
    const TPasType* src = e->Type;
    if (SameType(src, target)) return e;
    if (target->Kind == pkInt64 && src->Kind == pkInteger) {
        // Widening just relabels the node, because integers share the field I. The operation below
        // keeps its own width: a sum of two Integers assigned to an Int64 still has Wide false.
        e->Type = &TypeInt64;
        return e;
    }
    // Narrowing is allowed but gets an explicit node, so that it happens as a step of its own.
    if (target->Kind == pkInteger && src->Kind == pkInt64) return Conv(cvTo32, std::move(e), target);
    if (target->Kind == pkDouble && IsIntegral(src)) return Conv(cvToDouble, std::move(e), target);
    if (target->Kind == pkString && src->Kind == pkChar) return Conv(cvCharToStr, std::move(e), target);
    if (target->Kind == pkDynArray && src->Kind == pkNil) {
        e->Type = target;
        return e;
    }
    // The element types must already agree, since elements are not converted one by one.
    if (target->Kind == pkDynArray && src->Kind == pkArray && SameType(src->Elem, target->Elem))
        return Conv(cvStaticToDyn, std::move(e), target);
    Error(at, fmt::format("Típuseltérés: {} helyett {} áll itt.", TypeName(target), TypeName(src)));
}

// Lowest precedence, with at most one comparison. As and binds tighter, a < b and c < d would
// start with b and c, so scripts need parentheses around the comparisons.
TExprPtr TParser::ParseExpr() {
    TNest nest(*this, Tok());
    TExprPtr a = ParseSimple();
    const TPasToken& op = Tok();
    TPasOp o;
    switch (op.Kind) {
    case tkEq:
        o = opEq;
        break;
    case tkNe:
        o = opNe;
        break;
    case tkLt:
        o = opLt;
        break;
    case tkLe:
        o = opLe;
        break;
    case tkGt:
        o = opGt;
        break;
    case tkGe:
        o = opGe;
        break;
    // The right side of in is a bracketed list rather than an ordinary expression, so it has its
    // own method.
    case tkIn:
        Next();
        return ParseInSet(std::move(a), op);
    default:
        return a;
    }
    Next();
    TExprPtr b = ParseSimple();
    return MakeBinary(o, std::move(a), std::move(b), op);
}

// Handles a leading sign and then plus, minus, or and xor, grouping to the left: a - b - c is (a -
// b) - c.
TExprPtr TParser::ParseSimple() {
    const TPasToken& first = Tok();
    TExprPtr a;
    // The sign covers the whole first term: -a * b is the negation of a * b, and -a + b is (-a) +
    // b.
    if (Accept(tkMinus))
        a = MakeUnary(opNeg, ParseTerm(), first);
    else if (Accept(tkPlus))
        a = MakeUnary(opAdd, ParseTerm(), first);
    else
        a = ParseTerm();
    for (;;) {
        const TPasToken& op = Tok();
        TPasOp o;
        if (op.Kind == tkPlus)
            o = opAdd;
        else if (op.Kind == tkMinus)
            o = opSub;
        else if (op.Kind == tkOr)
            o = opOr;
        else if (op.Kind == tkXor)
            o = opXor;
        else
            return a;
        Next();
        a = MakeBinary(o, std::move(a), ParseTerm(), op);
    }
}

// Multiplying operators, and and the shifts share one level and group to the left, so a div b * c
// is (a div b) * c.
TExprPtr TParser::ParseTerm() {
    TExprPtr a = ParseFactor();
    for (;;) {
        const TPasToken& op = Tok();
        TPasOp o;
        switch (op.Kind) {
        case tkStar:
            o = opMul;
            break;
        case tkSlash:
            o = opDivide;
            break;
        case tkDiv:
            o = opDiv;
            break;
        case tkMod:
            o = opMod;
            break;
        case tkAnd:
            o = opAnd;
            break;
        case tkShl:
            o = opShl;
            break;
        case tkShr:
            o = opShr;
            break;
        default:
            return a;
        }
        Next();
        a = MakeBinary(o, std::move(a), ParseFactor(), op);
    }
}

// Literals, parentheses, signs, not and names. The sign cases here serve places such as a * -b,
// since a sign at the start of an expression is taken by ParseSimple.
TExprPtr TParser::ParseFactor() {
    TNest nest(*this, Tok());
    const TPasToken& t = Tok();
    switch (t.Kind) {
    case tkInt: {
        Next();
        if (t.Overflow) Error(t, "Túl nagy egész szám: " + t.Text);
        TPasValue v;
        v.I = t.IntValue;
        // The literal's own size picks its type. 2147483647 is an Integer and 2147483648 an Int64;
        // the minus sign is applied afterwards, so -2147483648 is an Int64 too.
        const bool small = t.IntValue >= INT32_MIN && t.IntValue <= INT32_MAX;
        return Constant(small ? &TypeInteger : &TypeInt64, v, t);
    }
    case tkReal: {
        Next();
        TPasValue v;
        v.D = t.RealValue;
        return Constant(&TypeDouble, v, t);
    }
    case tkString: {
        Next();
        TPasValue v;
        // A literal of one character is a Char, and Coerce makes it a String where one is needed.
        // The empty literal is a String. The unsigned cast keeps codes within 0..255.
        if (t.Text.size() == 1) {
            v.I = static_cast<unsigned char>(t.Text[0]);
            return Constant(&TypeChar, v, t);
        }
        v.S = t.Text;
        return Constant(&TypeString, v, t);
    }
    case tkNil:
        Next();
        return Constant(&TypeNil, TPasValue{}, t);
    case tkLParen: {
        Next();
        TExprPtr e = ParseExpr();
        Expect(tkRParen);
        // Suffixes may follow the parenthesis, as in (a + b)[1] for strings.
        return ParseSuffixes(std::move(e));
    }
    case tkNot:
        Next();
        // Takes a single factor, so not a and b means (not a) and b.
        return MakeUnary(opNot, ParseFactor(), t);
    case tkMinus:
        Next();
        return MakeUnary(opNeg, ParseFactor(), t);
    case tkPlus:
        Next();
        return MakeUnary(opAdd, ParseFactor(), t);
    case tkIdent:
        return ParseDesignator();
    case tkLBrack:
        Error(t, "Halmaz csak az 'in' után állhat.");
    case tkUnsupported:
        Error(t, "Nem támogatott nyelvi elem: " + t.Text);
    default:
        Expected("Kifejezés");
    }
}

// Resolves a name to a constant, variable, type cast, routine call or built-in, and then reads the
// suffixes after it.
TExprPtr TParser::ParseDesignator() {
    const TPasToken& at = Tok();
    if (!Is(tkIdent)) Expected("Azonosító");
    const TSym* sym = Lookup(at.Upper);
    if (!sym) {
        // Built-in type names are not symbols, so they are tried only when Lookup finds nothing.
        // In an expression a type name can only begin a cast.
        if (const TPasType* bt = BuiltinTypeByName(at.Upper)) {
            Next();
            return ParseTypeCast(bt, at);
        }
        Error(at, "Ismeretlen azonosító: " + at.Text);
    }
    Next();
    TExprPtr e;
    switch (sym->Kind) {
    case skConst:
        e = Constant(sym->Type, sym->Value, at);
        break;
    case skVar: {
        auto v = Node<TVarExpr>(at, sym->Type);
        v->Global = sym->Global;
        v->Slot = sym->Slot;
        e = std::move(v);
        break;
    }
    case skType:
        return ParseTypeCast(sym->Type, at);
    case skRoutine:
        // Parentheses are optional for a call without arguments, so a function's name alone
        // already calls it.
        e = MakeCall(*sym->Routine, ParseArgList(), at);
        break;
    case skBuiltin:
        if (sym->Builtin == biBreak || sym->Builtin == biContinue || sym->Builtin == biExit)
            Error(at, at.Text + " csak utasításként állhat.");
        e = ParseBuiltin(sym->Builtin, at);
        break;
    }
    return ParseSuffixes(std::move(e));
}

// Applies .field and [index] from left to right, each step wrapping the expression so far. For
// a[i].x the index node is made first and becomes the base of the field node.
TExprPtr TParser::ParseSuffixes(TExprPtr e) {
    for (;;) {
        const TPasToken& at = Tok();
        if (Accept(tkDot)) {
            const TPasToken& f = ExpectIdent();
            if (e->Type->Kind != pkRecord) Error(at, "A '.' előtt rekord áll.");
            int32_t index = -1;
            for (size_t i = 0; i < e->Type->FieldUpper.size(); ++i)
                if (e->Type->FieldUpper[i] == f.Upper) index = static_cast<int32_t>(i);
            if (index < 0) Error(f, "Ismeretlen mező: " + f.Text);
            auto n = Node<TFieldExpr>(f, e->Type->FieldTypes[static_cast<size_t>(index)]);
            // The field is stored by position, so its name is not needed after parsing.
            n->Index = index;
            n->Depth = e->Depth + 1;
            n->Base = std::move(e);
            e = Finish(std::move(n));
        } else if (Accept(tkLBrack)) {
            // a[i, j] equals a[i][j]. The base type is read afresh for each index, so with an
            // array of strings the second index picks a Char.
            for (;;) {
                const TPasToken& it = Tok();
                TExprPtr idx = ParseExpr();
                const TPasKind k = e->Type->Kind;
                const TPasType* elem = nullptr;
                if (k == pkArray || k == pkDynArray)
                    elem = e->Type->Elem;
                else if (k == pkString)
                    elem = &TypeChar;
                else
                    Error(at, "Csak tömb vagy karakterlánc indexelhető.");
                // Any ordinal type will do, and it is not compared with the type the array was
                // declared with.
                if (!IsOrdinal(idx->Type)) Error(it, "Az index sorszámozott típusú.");
                auto n = Node<TIndexExpr>(at, elem);
                // Read before e is moved into the node on the next line.
                n->Depth = std::max(e->Depth, idx->Depth) + 1;
                n->Base = std::move(e);
                n->Index = std::move(idx);
                e = Finish(std::move(n));
                if (!Accept(tkComma)) break;
            }
            Expect(tkRBrack);
        } else {
            return e;
        }
    }
}

// No parentheses and empty parentheses both give an empty list; checking the count is left to the
// callers.
std::vector<TExprPtr> TParser::ParseArgList() {
    std::vector<TExprPtr> args;
    if (!Accept(tkLParen)) return args;
    if (Accept(tkRParen)) return args;
    for (;;) {
        args.push_back(ParseExpr());
        if (!Accept(tkComma)) break;
    }
    Expect(tkRParen);
    return args;
}

// Matches arguments to parameters, converting those passed by value or const. The body of r may
// still be missing, as in recursion or after a forward, since the heading is all that is used.
TExprPtr TParser::MakeCall(TRoutine& r, std::vector<TExprPtr> args, const TPasToken& at) {
    if (args.size() != r.Params.size())
        Error(at,
              fmt::format("Hibás paraméterszám: {} ({} helyett {}).", r.Name, r.Params.size(), args.size()));
    auto c = Node<TCallExpr>(at, r.Result ? r.Result : &TypeVoid);
    c->R = &r;
    for (size_t i = 0; i < args.size(); ++i) {
        const TParam& p = r.Params[i];
        TExprPtr& a = args[i];
        // A var or out argument must be something assignable and already of the right type.
        // Conversion is not an option, because it would yield a new value instead of the caller's
        // variable.
        if (p.Mode == pmVar || p.Mode == pmOut) {
            CheckLValue(*a, at);
            if (!SameType(a->Type, p.Type) && !(p.Type->Kind == pkDynArray && a->Type->Kind == pkDynArray &&
                                                SameType(a->Type->Elem, p.Type->Elem)))
                Error(at, fmt::format("A(z) {}. paraméter (var) típusa {}, nem {}.", i + 1, TypeName(p.Type),
                                      TypeName(a->Type)));
        } else {
            a = Coerce(std::move(a), p.Type, at);
        }
        c->Depth = std::max(c->Depth, a->Depth + 1);
        c->Args.push_back(std::move(a));
    }
    return Finish(std::move(c));
}

// Explicit casts reach further than Coerce: between ordinals such as Integer('a') or Boolean(n).
// Casts to Double and String allow just what Coerce allows.
TExprPtr TParser::ParseTypeCast(const TPasType* type, const TPasToken& at) {
    Expect(tkLParen);
    const TPasToken& et = Tok();
    TExprPtr a = ParseExpr();
    Expect(tkRParen);
    const TPasType* src = a->Type;
    if (SameType(src, type)) return a;
    switch (type->Kind) {
    case pkInteger:
        if (IsOrdinal(src)) return Conv(cvTo32, std::move(a), type);
        break;
    case pkInt64:
        if (IsOrdinal(src)) {
            // Ordinals share the field I, so widening needs no node, just the new type.
            a->Type = &TypeInt64;
            return a;
        }
        break;
    case pkChar:
        if (IsOrdinal(src)) return Conv(cvToChar, std::move(a), type);
        break;
    case pkBoolean:
        if (IsOrdinal(src)) return Conv(cvToBool, std::move(a), type);
        break;
    case pkDouble:
    case pkString:
        return Coerce(std::move(a), type, et);
    default:
        break;
    }
    Error(at, fmt::format("Érvénytelen típuskonverzió: {} → {}.", TypeName(src), TypeName(type)));
}

// Reads the bracketed list after in, made of single values and lo..hi ranges. The values need not
// be constant. An empty list is accepted.
TExprPtr TParser::ParseInSet(TExprPtr a, const TPasToken& at) {
    if (!IsOrdinal(a->Type)) Error(at, "Az 'in' bal oldalán sorszámozott érték áll.");
    Expect(tkLBrack);
    auto n = Node<TInSetExpr>(at, &TypeBoolean);
    bool allConst = a->Const;
    auto element = [&]() {
        const TPasToken& et = Tok();
        TExprPtr e = ParseExpr();
        // Any integer types fit together; otherwise the element must be of the same kind as the
        // left side, for example Char with Char.
        const bool ok = IsIntegral(a->Type) ? IsIntegral(e->Type) : e->Type->Kind == a->Type->Kind;
        if (!ok) Error(et, "A halmaz eleme nem illik a bal oldalhoz.");
        allConst = allConst && e->Const;
        n->Depth = std::max(n->Depth, e->Depth + 1);
        return e;
    };
    if (!Is(tkRBrack)) {
        for (;;) {
            TExprPtr lo = element();
            TExprPtr hi;
            // For a single element hi stays null.
            if (Accept(tkDotDot)) hi = element();
            n->Ranges.emplace_back(std::move(lo), std::move(hi));
            if (!Accept(tkComma)) break;
        }
    }
    Expect(tkRBrack);
    n->Depth = std::max(n->Depth, a->Depth + 1);
    n->A = std::move(a);
    // Folded only if the left side and all elements are constant.
    n->Const = allConst;
    return Finish(std::move(n));
}

// Checks the operand of a sign or not; the result has the operand's type.
TExprPtr TParser::MakeUnary(TPasOp op, TExprPtr a, const TPasToken& at) {
    const TPasType* t = a->Type;
    if (op == opAdd) {
        if (!IsNumeric(t)) Error(at, "Az előjel csak számra állhat.");
        // Unary plus is checked and then vanishes, so no node stands for it.
        return a;
    }
    if (op == opNeg && !IsNumeric(t)) Error(at, "Az előjel csak számra állhat.");
    if (op == opNot && !IsIntegral(t) && t->Kind != pkBoolean)
        Error(at, "A 'not' logikai vagy egész értékre áll.");
    auto n = Node<TUnaryExpr>(at, t);
    n->Op = op;
    n->Depth = a->Depth + 1;
    n->Const = a->Const;
    n->A = std::move(a);
    return Finish(std::move(n));
}

// Picks the node class and result type from the two operand types. The token at supplies both the
// error position and the operator's spelling in the message.
TExprPtr TParser::MakeBinary(TPasOp op, TExprPtr a, TExprPtr b, const TPasToken& at) {
    const TPasType* ta = a->Type;
    const TPasType* tb = b->Type;
    const int32_t depth = std::max(a->Depth, b->Depth) + 1;
    // Taken now, because the operands are moved away before the nodes below are filled in.
    const bool cnst = a->Const && b->Const;
    auto mismatch = [&]() {
        Error(at, fmt::format("A(z) '{}' nem alkalmazható: {} és {}.", PasTokenText(at.Kind), TypeName(ta),
                              TypeName(tb)));
    };
    // Wide follows the result type given by the caller, so a 32-bit operation stays 32-bit even
    // when its result is later widened.
    auto intBin = [&](const TPasType* type) {
        auto n = Node<TIntBinExpr>(at, type);
        n->Op = op;
        n->Wide = type->Kind == pkInt64;
        n->Depth = depth;
        n->Const = cnst;
        n->A = std::move(a);
        n->B = std::move(b);
        return Finish(std::move(n));
    };
    auto dblBin = [&]() {
        auto n = Node<TDblBinExpr>(at, &TypeDouble);
        n->Op = op;
        n->A = Coerce(std::move(a), &TypeDouble, at);
        n->B = Coerce(std::move(b), &TypeDouble, at);
        // One more than depth, as either operand may just have gained a conversion node.
        n->Depth = depth + 1;
        n->Const = cnst;
        return Finish(std::move(n));
    };
    // One Int64 operand is enough to make the result Int64.
    const TPasType* wide = (ta->Kind == pkInt64 || tb->Kind == pkInt64) ? &TypeInt64 : &TypeInteger;
    switch (op) {
    case opAdd:
        // Two Chars also join to a String: 'a' + 'b' is 'ab', not a sum of codes.
        if (IsStrLike(ta) && IsStrLike(tb)) {
            auto n = Node<TConcatExpr>(at, &TypeString);
            n->A = Coerce(std::move(a), &TypeString, at);
            n->B = Coerce(std::move(b), &TypeString, at);
            n->Depth = depth + 1;
            n->Const = cnst;
            return Finish(std::move(n));
        }
        [[fallthrough]];
    case opSub:
    case opMul:
        if (!IsNumeric(ta) || !IsNumeric(tb)) mismatch();
        if (ta->Kind == pkDouble || tb->Kind == pkDouble) return dblBin();
        return intBin(wide);
    case opDivide:
        if (!IsNumeric(ta) || !IsNumeric(tb)) mismatch();
        // The slash always gives a Double, so 6 / 2 is 3.0 and cannot be assigned to an Integer
        // directly; div is the integer division.
        return dblBin();
    case opDiv:
    case opMod:
        if (!IsIntegral(ta) || !IsIntegral(tb)) mismatch();
        return intBin(wide);
    case opShl:
    case opShr:
        if (!IsIntegral(ta) || !IsIntegral(tb)) mismatch();
        // The left operand alone decides the width. An Integer shifted by an Int64 amount stays an
        // Integer.
        return intBin(ta->Kind == pkInt64 ? &TypeInt64 : &TypeInteger);
    case opAnd:
    case opOr:
    case opXor:
        if (ta->Kind == pkBoolean && tb->Kind == pkBoolean) {
            // Boolean xor can use the integer node, as Booleans are held as 0 and 1. And and or on
            // Booleans get a logic node, while on integers they work on the values through intBin.
            if (op == opXor) return intBin(&TypeBoolean);
            auto n = Node<TLogicExpr>(at, &TypeBoolean);
            n->IsAnd = op == opAnd;
            n->Depth = depth;
            n->Const = cnst;
            n->A = std::move(a);
            n->B = std::move(b);
            return Finish(std::move(n));
        }
        if (!IsIntegral(ta) || !IsIntegral(tb)) mismatch();
        return intBin(wide);
    default:
        break;
    }
    // comparisons
    auto n = Node<TCompareExpr>(at, &TypeBoolean);
    n->Op = op;
    // Allows for the conversion node that a Double or String comparison may add.
    n->Depth = depth + 1;
    n->Const = cnst;
    if (IsNumeric(ta) && IsNumeric(tb)) {
        if (ta->Kind == pkDouble || tb->Kind == pkDouble) {
            n->Class = ccDouble;
            a = Coerce(std::move(a), &TypeDouble, at);
            b = Coerce(std::move(b), &TypeDouble, at);
        } else {
            n->Class = ccOrdinal;
        }
    } else if (ta->Kind == pkChar && tb->Kind == pkChar) {
        // Tested before the string case, so 'a' < 'b' compares the codes 97 and 98 without
        // building strings.
        n->Class = ccOrdinal;
    } else if (IsStrLike(ta) && IsStrLike(tb)) {
        n->Class = ccString;
        a = Coerce(std::move(a), &TypeString, at);
        b = Coerce(std::move(b), &TypeString, at);
    } else if (ta->Kind == pkBoolean && tb->Kind == pkBoolean) {
        n->Class = ccOrdinal;
    } else {
        // Records, arrays and nil end up here, so they cannot be compared.
        mismatch();
    }
    n->A = std::move(a);
    n->B = std::move(b);
    return Finish(std::move(n));
}

// ---- built-ins

TExprPtr TParser::ParseBuiltin(int32_t id, const TPasToken& at) {
    // Built-ins whose arguments do not form a plain list are handled here; the rest go through
    // ParseArgList to MakeBuiltin.
    if (id == biPi) {
        if (Accept(tkLParen)) Expect(tkRParen);
        TPasValue v;
        v.D = 3.14159265358979323846;
        return Constant(&TypeDouble, v, at);
    }
    if (id == biHigh || id == biLow) {
        Expect(tkLParen);
        const TPasToken& et = Tok();
        const TSym* s = Is(tkIdent) ? Lookup(et.Upper) : nullptr;
        const TPasType* t =
            s && s->Kind == skType ? s->Type : (Is(tkIdent) && !s ? BuiltinTypeByName(et.Upper) : nullptr);
        // The closing parenthesis must follow at once for the type itself to be meant.
        // High(Integer) takes this path, whereas a cast such as High(TArr(x)) is parsed as an
        // expression below.
        if (t && PeekTok().Kind == tkRParen) {
            Next();
            Next();
            TPasValue v;
            const bool high = id == biHigh;
            switch (t->Kind) {
            case pkInteger:
                v.I = high ? INT32_MAX : INT32_MIN;
                break;
            case pkInt64:
                v.I = high ? INT64_MAX : INT64_MIN;
                break;
            case pkChar:
                v.I = high ? 255 : 0;
                break;
            case pkBoolean:
                v.I = high ? 1 : 0;
                break;
            case pkArray:
                // For an array type the result is the index bound, not a value of the type: with
                // array[3..7] Low gives 3 and High gives 7.
                v.I = high ? t->High : t->Low;
                return Constant(&TypeInteger, v, at);
            default:
                Error(et, "A High és a Low sorszámozott típusra vagy tömbre áll.");
            }
            return Constant(t, v, at);
        }
        TExprPtr a = ParseExpr();
        Expect(tkRParen);
        // A fixed array's bounds come from its type, so the expression is dropped and will not be
        // evaluated.
        if (a->Type->Kind == pkArray) {
            TPasValue v;
            v.I = id == biHigh ? a->Type->High : a->Type->Low;
            return Constant(&TypeInteger, v, at);
        }
        if (a->Type->Kind == pkDynArray || a->Type->Kind == pkString) {
            if (id == biLow) {
                TPasValue v;
                // Strings are indexed from 1 and dynamic arrays from 0. High of either depends on
                // the current length, so it becomes a run-time node.
                v.I = a->Type->Kind == pkString ? 1 : 0;
                return Constant(&TypeInteger, v, at);
            }
            std::vector<TExprPtr> args;
            args.push_back(std::move(a));
            return MakeBuiltin(id, std::move(args), at);
        }
        Error(et, "A High és a Low sorszámozott típusra vagy tömbre áll.");
    }
    if (id == biFormat) {
        Expect(tkLParen);
        std::vector<TExprPtr> args;
        const TPasToken& ft = Tok();
        args.push_back(Coerce(ParseExpr(), &TypeString, ft));
        Expect(tkComma);
        Expect(tkLBrack);
        // Format takes its values in brackets. They are appended behind the format string in one
        // argument list, each keeping its own type, and the list may be empty.
        if (!Is(tkRBrack)) {
            for (;;) {
                const TPasToken& et = Tok();
                TExprPtr e = ParseExpr();
                const TPasKind k = e->Type->Kind;
                if (!IsOrdinal(e->Type) && k != pkDouble && k != pkString)
                    Error(et, "A Format argumentuma szám, karakter vagy karakterlánc.");
                args.push_back(std::move(e));
                if (!Accept(tkComma)) break;
            }
        }
        Expect(tkRBrack);
        Expect(tkRParen);
        return MakeBuiltin(id, std::move(args), at);
    }
    return MakeBuiltin(id, ParseArgList(), at);
}

// Checks the number and types of the arguments and sets the result type. The node starts as
// TypeVoid, which is what procedures such as Inc and Delete keep. The count has to be checked
// first in each case, because the other helpers index args directly.
TExprPtr TParser::MakeBuiltin(int32_t id, std::vector<TExprPtr> args, const TPasToken& at) {
    auto n = Node<TBuiltinExpr>(at, &TypeVoid);
    n->Id = id;
    auto count = [&](size_t lo, size_t hi) {
        if (args.size() < lo || args.size() > hi) Error(at, "Hibás paraméterszám: " + at.Text + ".");
    };
    auto need = [&](size_t i, bool ok, const char* what) {
        if (!ok) Error(at, fmt::format("{}: a(z) {}. paraméter {}.", at.Text, i + 1, what));
    };
    auto to = [&](size_t i, const TPasType* t) { args[i] = Coerce(std::move(args[i]), t, at); };
    auto lvalue = [&](size_t i) { CheckLValue(*args[i], at); };
    switch (id) {
    case biAbs:
    case biSqr:
        count(1, 1);
        need(0, IsNumeric(args[0]->Type), "szám");
        // Abs and Sqr keep the type of their argument, so an integer stays an integer.
        n->Type = args[0]->Type;
        break;
    case biSqrt:
    case biSin:
    case biCos:
    case biArcTan:
    case biExp:
    case biLn:
    case biInt:
    case biFrac:
        count(1, 1);
        need(0, IsNumeric(args[0]->Type), "szám");
        to(0, &TypeDouble);
        n->Type = &TypeDouble;
        break;
    case biRound:
    case biTrunc:
        count(1, 1);
        need(0, IsNumeric(args[0]->Type), "szám");
        to(0, &TypeDouble);
        n->Type = &TypeInteger;
        break;
    case biOdd:
        count(1, 1);
        need(0, IsIntegral(args[0]->Type), "egész szám");
        n->Type = &TypeBoolean;
        break;
    case biMin:
    case biMax:
        count(2, 2);
        need(0, IsNumeric(args[0]->Type), "szám");
        need(1, IsNumeric(args[1]->Type), "szám");
        // Two integers give an Integer, or an Int64 if either is one; with a Double on either side
        // both are converted.
        if (IsIntegral(args[0]->Type) && IsIntegral(args[1]->Type)) {
            n->Type =
                args[0]->Type->Kind == pkInt64 || args[1]->Type->Kind == pkInt64 ? &TypeInt64 : &TypeInteger;
        } else {
            to(0, &TypeDouble);
            to(1, &TypeDouble);
            n->Type = &TypeDouble;
        }
        break;
    case biInc:
    case biDec:
        count(1, 2);
        // The argument must be a variable and is not converted, because the built-in writes back
        // to it.
        lvalue(0);
        need(0, IsIntegral(args[0]->Type) || args[0]->Type->Kind == pkChar, "egész vagy karakter változó");
        if (args.size() == 2) need(1, IsIntegral(args[1]->Type), "egész szám");
        break;
    case biOrd:
        count(1, 1);
        need(0, IsOrdinal(args[0]->Type), "sorszámozott");
        n->Type = args[0]->Type->Kind == pkInt64 ? &TypeInt64 : &TypeInteger;
        break;
    case biChr:
        count(1, 1);
        need(0, IsIntegral(args[0]->Type), "egész szám");
        n->Type = &TypeChar;
        break;
    case biSucc:
    case biPred:
        count(1, 1);
        need(0, IsOrdinal(args[0]->Type), "sorszámozott");
        n->Type = args[0]->Type;
        break;
    case biLength:
        count(1, 1);
        {
            const TPasKind k = args[0]->Type->Kind;
            need(0, k == pkString || k == pkChar || k == pkArray || k == pkDynArray,
                 "karakterlánc vagy tömb");
            if (k == pkArray) {
                TPasValue v;
                // The length of a fixed array is known now: array[3..7] gives 7 - 3 + 1 = 5. Like
                // the bounds, it becomes a constant and the argument is dropped.
                v.I = args[0]->Type->High - args[0]->Type->Low + 1;
                return Constant(&TypeInteger, v, at);
            }
            // Afterwards the node has a string, an array or nothing else to deal with, not a bare
            // Char.
            if (k == pkChar) to(0, &TypeString);
        }
        n->Type = &TypeInteger;
        break;
    case biSetLength:
        count(2, 2);
        lvalue(0);
        need(0, args[0]->Type->Kind == pkString || args[0]->Type->Kind == pkDynArray,
             "karakterlánc vagy dinamikus tömb");
        need(1, IsIntegral(args[1]->Type), "egész szám");
        break;
    case biCopy:
        count(2, 3);
        need(0, IsStrLike(args[0]->Type), "karakterlánc");
        to(0, &TypeString);
        need(1, IsIntegral(args[1]->Type), "egész szám");
        if (args.size() == 3) need(2, IsIntegral(args[2]->Type), "egész szám");
        n->Type = &TypeString;
        break;
    case biPos:
        count(2, 2);
        need(0, IsStrLike(args[0]->Type), "karakterlánc");
        need(1, IsStrLike(args[1]->Type), "karakterlánc");
        to(0, &TypeString);
        to(1, &TypeString);
        n->Type = &TypeInteger;
        break;
    case biDelete:
        count(3, 3);
        lvalue(0);
        need(0, args[0]->Type->Kind == pkString, "karakterlánc változó");
        need(1, IsIntegral(args[1]->Type), "egész szám");
        need(2, IsIntegral(args[2]->Type), "egész szám");
        break;
    case biInsert:
        count(3, 3);
        need(0, IsStrLike(args[0]->Type), "karakterlánc");
        to(0, &TypeString);
        // The variable is the second argument here, while Delete and SetLength have it first.
        lvalue(1);
        need(1, args[1]->Type->Kind == pkString, "karakterlánc változó");
        need(2, IsIntegral(args[2]->Type), "egész szám");
        break;
    case biUpperCase:
    case biLowerCase:
    case biTrim:
    case biTrimLeft:
    case biTrimRight:
        count(1, 1);
        need(0, IsStrLike(args[0]->Type), "karakterlánc");
        to(0, &TypeString);
        n->Type = &TypeString;
        break;
    case biStringOfChar:
        count(2, 2);
        need(0, args[0]->Type->Kind == pkChar, "karakter");
        need(1, IsIntegral(args[1]->Type), "egész szám");
        n->Type = &TypeString;
        break;
    case biIntToStr:
        count(1, 1);
        need(0, IsIntegral(args[0]->Type), "egész szám");
        n->Type = &TypeString;
        break;
    case biStrToInt:
        count(1, 1);
        need(0, IsStrLike(args[0]->Type), "karakterlánc");
        to(0, &TypeString);
        n->Type = &TypeInteger;
        break;
    case biStrToIntDef:
        count(2, 2);
        need(0, IsStrLike(args[0]->Type), "karakterlánc");
        to(0, &TypeString);
        need(1, IsIntegral(args[1]->Type), "egész szám");
        to(1, &TypeInteger);
        n->Type = &TypeInteger;
        break;
    case biFloatToStr:
        count(1, 1);
        need(0, IsNumeric(args[0]->Type), "szám");
        to(0, &TypeDouble);
        n->Type = &TypeString;
        break;
    case biStrToFloat:
        count(1, 1);
        need(0, IsStrLike(args[0]->Type), "karakterlánc");
        to(0, &TypeString);
        n->Type = &TypeDouble;
        break;
    case biFormat:
        // The arguments were checked in ParseBuiltin, which is the way Format gets here.
        n->Type = &TypeString;
        break;
    case biHigh:
        n->Type = &TypeInteger;
        break;
    default:
        Error(at, "Ismeretlen beépített eljárás: " + at.Text);
    }
    // Folding needs a built-in that permits it and constant arguments throughout. A call without
    // arguments is never folded.
    bool cnst = BuiltinFoldable(id);
    for (auto& a : args) {
        cnst = cnst && a->Const;
        n->Depth = std::max(n->Depth, a->Depth + 1);
    }
    n->Const = cnst && !args.empty();
    n->Args = std::move(args);
    return Finish(std::move(n));
}
} // namespace

// Compiles a script into ctx.P. Host types and routines must have been registered in the same
// context before, as names are resolved during this one pass. False means a message was added.
bool ParseScript(TPasCompileContext& ctx, const std::string& text, bool allowNoMain) {
    std::vector<TPasToken> tokens;
    TPasLexError lexError;
    if (!LexPascal(text, tokens, lexError)) {
        ctx.Messages.push_back({lexError.Row, lexError.Col, lexError.Text});
        return false;
    }
    try {
        TParser p(ctx, std::move(tokens));
        p.ParseProgram(allowNoMain);
    } catch (const ECompile& e) {
        ctx.Messages.push_back({e.Row, e.Col, e.Text});
        return false;
    }
    return true;
}

// Registers a type under name from its Pascal text. Row and column are 0 in the message, since the
// text is not part of a script; the text itself is quoted instead.
bool ParseHostType(TPasCompileContext& ctx, const std::string& name, const std::string& text) {
    std::vector<TPasToken> tokens;
    TPasLexError lexError;
    std::string why;
    if (!LexPascal(text, tokens, lexError)) {
        why = lexError.Text;
    } else {
        try {
            TParser p(ctx, std::move(tokens));
            const TPasType* t = p.ParseWholeType();
            // Same rule as in ParseTypeSection: a new record or array takes the name, while an
            // alias leaves the existing type alone.
            if (t->Name.empty() && t->Kind >= pkRecord) const_cast<TPasType*>(t)->Name = name;
            TSym s;
            s.Kind = skType;
            s.Type = t;
            // Registering a name again replaces the entry. Types and routines parsed later see the
            // new one, while earlier ones keep their pointer to the old type.
            ctx.P.Host[PasUpper(name)] = s;
            return true;
        } catch (const ECompile& e) {
            why = e.Text;
        }
    }
    ctx.Messages.push_back({0, 0, fmt::format("Hibás típusregisztráció ({} = {}): {}", name, text, why)});
    return false;
}

// Registers a native procedure from its heading. Types used in the heading must already be known,
// so host types are registered first.
bool ParseHostRoutine(TPasCompileContext& ctx, const std::string& text, TPasHostProc proc) {
    std::vector<TPasToken> tokens;
    TPasLexError lexError;
    std::string why;
    if (!LexPascal(text, tokens, lexError)) {
        why = lexError.Text;
    } else {
        try {
            TParser p(ctx, std::move(tokens));
            TRoutine* r = p.ParseHostHeader();
            // The routine belongs to the program's HostRoutines; r and the symbol below only point
            // to it.
            r->Host = std::move(proc);
            TSym s;
            s.Kind = skRoutine;
            s.Routine = r;
            ctx.P.Host[r->Upper] = s;
            return true;
        } catch (const ECompile& e) {
            why = e.Text;
        }
    }
    ctx.Messages.push_back({0, 0, fmt::format("Hibás regisztráció ({}): {}", text, why)});
    return false;
}
