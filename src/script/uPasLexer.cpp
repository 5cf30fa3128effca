#include "script/uPasLexer.h"

#include "model/uText.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

namespace {
struct TKeyword {
    const char* Name;
    TPasTok Kind;
};

constexpr TKeyword Keywords[] = {
    {"AND", tkAnd},
    {"ARRAY", tkArray},
    {"BEGIN", tkBegin},
    {"CASE", tkCase},
    {"CONST", tkConst},
    {"DIV", tkDiv},
    {"DO", tkDo},
    {"DOWNTO", tkDownto},
    {"ELSE", tkElse},
    {"END", tkEnd},
    {"EXCEPT", tkExcept},
    {"FINALLY", tkFinally},
    {"FOR", tkFor},
    {"FUNCTION", tkFunction},
    {"IF", tkIf},
    {"IN", tkIn},
    {"MOD", tkMod},
    {"NIL", tkNil},
    {"NOT", tkNot},
    {"OF", tkOf},
    {"OR", tkOr},
    {"PROCEDURE", tkProcedure},
    {"PROGRAM", tkProgram},
    {"RECORD", tkRecord},
    {"REPEAT", tkRepeat},
    {"SET", tkSet},
    {"SHL", tkShl},
    {"SHR", tkShr},
    {"THEN", tkThen},
    {"TO", tkTo},
    {"TRY", tkTry},
    {"TYPE", tkType},
    {"UNTIL", tkUntil},
    {"VAR", tkVar},
    {"WHILE", tkWhile},
    {"XOR", tkXor},
    {"WITH", tkUnsupported},
    {"GOTO", tkUnsupported},
    {"LABEL", tkUnsupported},
    {"CLASS", tkUnsupported},
    {"OBJECT", tkUnsupported},
    {"RAISE", tkUnsupported},
    {"USES", tkUnsupported},
    {"UNIT", tkUnsupported},
    {"INTERFACE", tkUnsupported},
    {"IMPLEMENTATION", tkUnsupported},
    {"INHERITED", tkUnsupported},
    {"FILE", tkUnsupported},
    {"PACKED", tkUnsupported},
    {"ASM", tkUnsupported},
};

bool IsLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
int HexDigit(unsigned char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class TLexer {
public:
    TLexer(const std::string& text, std::vector<TPasToken>& out, TPasLexError& err)
        : T(text), Out(out), Err(err) {}

    bool Run() {
        // Editors on Windows begin UTF-8 files with a byte-order mark.
        if (T.compare(0, 3, "\xEF\xBB\xBF") == 0) P = LineStart = 3;
        for (;;) {
            if (!SkipBlanks()) return false;
            if (P >= T.size()) {
                TPasToken t;
                t.Kind = tkEof;
                t.Row = Row;
                t.Col = Col();
                Out.push_back(std::move(t));
                return true;
            }
            if (!Next()) return false;
        }
    }

private:
    const std::string& T;
    std::vector<TPasToken>& Out;
    TPasLexError& Err;
    size_t P = 0;
    size_t LineStart = 0;
    int32_t Row = 1;

    int32_t Col() const { return static_cast<int32_t>(P - LineStart) + 1; }
    unsigned char At(size_t i) const { return i < T.size() ? static_cast<unsigned char>(T[i]) : 0; }

    bool Fail(int32_t row, int32_t col, std::string text) {
        Err.Row = row;
        Err.Col = col;
        Err.Text = std::move(text);
        return false;
    }

    // Steps over one byte, keeping rows: CR LF, CR and LF each end a line.
    void Advance() {
        const unsigned char c = At(P);
        ++P;
        if (c == '\r' && At(P) == '\n') ++P;
        if (c == '\r' || c == '\n') {
            ++Row;
            LineStart = P;
        }
    }

    bool SkipBlanks() {
        for (;;) {
            const unsigned char c = At(P);
            if (P >= T.size()) return true;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
                Advance();
            } else if (c == '{') {
                const int32_t r = Row, col = Col();
                while (P < T.size() && At(P) != '}') Advance();
                if (P >= T.size()) return Fail(r, col, "Lezáratlan megjegyzés.");
                Advance();
            } else if (c == '(' && At(P + 1) == '*') {
                const int32_t r = Row, col = Col();
                P += 2;
                while (P < T.size() && !(At(P) == '*' && At(P + 1) == ')')) Advance();
                if (P >= T.size()) return Fail(r, col, "Lezáratlan megjegyzés.");
                P += 2;
            } else if (c == '/' && At(P + 1) == '/') {
                while (P < T.size() && At(P) != '\r' && At(P) != '\n') ++P;
            } else {
                return true;
            }
        }
    }

    void Push(TPasTok kind, int32_t row, int32_t col, size_t len) {
        TPasToken t;
        t.Kind = kind;
        t.Row = row;
        t.Col = col;
        t.Text = T.substr(P, len);
        P += len;
        Out.push_back(std::move(t));
    }

    bool Next() {
        const int32_t row = Row, col = Col();
        const unsigned char c = At(P);
        if (IsLetter(c)) return Ident(row, col);
        if (IsDigit(c)) return Number(row, col);
        if (c == '$') return Hex(row, col);
        if (c == '\'' || c == '#') return String(row, col);
        const unsigned char d = At(P + 1);
        switch (c) {
        case '+':
            Push(tkPlus, row, col, 1);
            return true;
        case '-':
            Push(tkMinus, row, col, 1);
            return true;
        case '*':
            Push(tkStar, row, col, 1);
            return true;
        case '/':
            Push(tkSlash, row, col, 1);
            return true;
        case '=':
            Push(tkEq, row, col, 1);
            return true;
        case '<':
            if (d == '>')
                Push(tkNe, row, col, 2);
            else if (d == '=')
                Push(tkLe, row, col, 2);
            else
                Push(tkLt, row, col, 1);
            return true;
        case '>':
            if (d == '=')
                Push(tkGe, row, col, 2);
            else
                Push(tkGt, row, col, 1);
            return true;
        case '(':
            Push(tkLParen, row, col, 1);
            return true;
        case ')':
            Push(tkRParen, row, col, 1);
            return true;
        case '[':
            Push(tkLBrack, row, col, 1);
            return true;
        case ']':
            Push(tkRBrack, row, col, 1);
            return true;
        case ',':
            Push(tkComma, row, col, 1);
            return true;
        case ';':
            Push(tkSemi, row, col, 1);
            return true;
        case ':':
            if (d == '=')
                Push(tkAssign, row, col, 2);
            else
                Push(tkColon, row, col, 1);
            return true;
        case '.':
            if (d == '.')
                Push(tkDotDot, row, col, 2);
            else
                Push(tkDot, row, col, 1);
            return true;
        default:
            break;
        }
        if (c >= 0x21 && c < 0x7F)
            return Fail(row, col, std::string("Váratlan karakter: ") + static_cast<char>(c));
        return Fail(row, col, "Érvénytelen bájt a szkriptben (kódja " + std::to_string(c) + ").");
    }

    bool Ident(int32_t row, int32_t col) {
        size_t e = P;
        while (IsLetter(At(e)) || IsDigit(At(e))) ++e;
        TPasToken t;
        t.Row = row;
        t.Col = col;
        t.Text = T.substr(P, e - P);
        t.Upper = PasUpper(t.Text);
        t.Kind = tkIdent;
        for (const TKeyword& k : Keywords)
            if (t.Upper == k.Name) t.Kind = k.Kind;
        P = e;
        Out.push_back(std::move(t));
        return true;
    }

    bool Number(int32_t row, int32_t col) {
        size_t e = P;
        while (IsDigit(At(e))) ++e;
        bool real = false;
        if (At(e) == '.' && IsDigit(At(e + 1))) {
            real = true;
            ++e;
            while (IsDigit(At(e))) ++e;
        }
        if (At(e) == 'e' || At(e) == 'E') {
            size_t f = e + 1;
            if (At(f) == '+' || At(f) == '-') ++f;
            if (IsDigit(At(f))) {
                real = true;
                e = f;
                while (IsDigit(At(e))) ++e;
            }
        }
        if (IsLetter(At(e))) return Fail(Row, static_cast<int32_t>(e - LineStart) + 1, "Hibás számállandó.");
        TPasToken t;
        t.Row = row;
        t.Col = col;
        t.Text = T.substr(P, e - P);
        if (real) {
            t.Kind = tkReal;
            // from_chars, not strtod: the user's locale must not change what "2.5" means.
            const auto r = std::from_chars(t.Text.data(), t.Text.data() + t.Text.size(), t.RealValue);
            if (r.ec != std::errc()) return Fail(row, col, "Túl nagy vagy túl kicsi valós szám: " + t.Text);
        } else {
            t.Kind = tkInt;
            uint64_t v = 0;
            for (char ch : t.Text) {
                const uint64_t dgt = static_cast<uint64_t>(ch - '0');
                if (v > (UINT64_MAX - dgt) / 10) t.Overflow = true;
                v = v * 10 + dgt;
            }
            if (v > static_cast<uint64_t>(INT64_MAX)) t.Overflow = true;
            t.IntValue = static_cast<int64_t>(v);
        }
        P = e;
        Out.push_back(std::move(t));
        return true;
    }

    bool Hex(int32_t row, int32_t col) {
        size_t e = P + 1;
        uint64_t v = 0;
        bool overflow = false;
        while (HexDigit(At(e)) >= 0) {
            if (v >> 60) overflow = true;
            v = (v << 4) | static_cast<uint64_t>(HexDigit(At(e)));
            ++e;
        }
        if (e == P + 1 || IsLetter(At(e))) return Fail(row, col, "Hibás hexadecimális számállandó.");
        TPasToken t;
        t.Kind = tkInt;
        t.Row = row;
        t.Col = col;
        t.Text = T.substr(P, e - P);
        t.IntValue = static_cast<int64_t>(v); // two's complement, as the language reads $FFFFFFFFFFFFFFFF
        t.Overflow = overflow;
        P = e;
        Out.push_back(std::move(t));
        return true;
    }

    // Quoted parts and #n codes next to each other make one literal.
    bool String(int32_t row, int32_t col) {
        std::string value;
        for (;;) {
            if (At(P) == '\'') {
                ++P;
                for (;;) {
                    if (P >= T.size() || At(P) == '\r' || At(P) == '\n')
                        return Fail(row, col, "Lezáratlan karakterlánc.");
                    if (At(P) == '\'') {
                        if (At(P + 1) == '\'') {
                            value += '\'';
                            P += 2;
                            continue;
                        }
                        ++P;
                        break;
                    }
                    value += T[P++];
                }
            } else if (At(P) == '#') {
                const int32_t c2 = Col();
                ++P;
                uint32_t code = 0;
                size_t digits = 0;
                if (At(P) == '$') {
                    ++P;
                    while (HexDigit(At(P)) >= 0 && digits < 8) {
                        code = code * 16 + static_cast<uint32_t>(HexDigit(At(P)));
                        ++P;
                        ++digits;
                    }
                } else {
                    while (IsDigit(At(P)) && digits < 9) {
                        code = code * 10 + static_cast<uint32_t>(At(P) - '0');
                        ++P;
                        ++digits;
                    }
                }
                if (digits == 0 || code > 255 || IsDigit(At(P)))
                    return Fail(row, c2, "Hibás karakterkód (#0..#255).");
                value += static_cast<char>(code);
            } else {
                break;
            }
        }
        TPasToken t;
        t.Kind = tkString;
        t.Row = row;
        t.Col = col;
        t.Text = std::move(value);
        Out.push_back(std::move(t));
        return true;
    }
};
} // namespace

std::string PasUpper(std::string s) {
    return UpperAscii(s);
}

bool LexPascal(const std::string& text, std::vector<TPasToken>& tokens, TPasLexError& error) {
    tokens.clear();
    return TLexer(text, tokens, error).Run();
}

const char* PasTokenText(TPasTok kind) {
    switch (kind) {
    case tkEof:
        return "a szöveg vége";
    case tkIdent:
        return "azonosító";
    case tkInt:
        return "egész szám";
    case tkReal:
        return "valós szám";
    case tkString:
        return "karakterlánc";
    case tkPlus:
        return "+";
    case tkMinus:
        return "-";
    case tkStar:
        return "*";
    case tkSlash:
        return "/";
    case tkEq:
        return "=";
    case tkNe:
        return "<>";
    case tkLt:
        return "<";
    case tkLe:
        return "<=";
    case tkGt:
        return ">";
    case tkGe:
        return ">=";
    case tkLParen:
        return "(";
    case tkRParen:
        return ")";
    case tkLBrack:
        return "[";
    case tkRBrack:
        return "]";
    case tkComma:
        return ",";
    case tkSemi:
        return ";";
    case tkColon:
        return ":";
    case tkAssign:
        return ":=";
    case tkDot:
        return ".";
    case tkDotDot:
        return "..";
    default:
        break;
    }
    for (const TKeyword& k : Keywords)
        if (k.Kind == kind && kind != tkUnsupported) {
            static thread_local std::string lower;
            lower = k.Name;
            for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
            return lower.c_str();
        }
    return "?";
}
