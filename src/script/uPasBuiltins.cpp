#include "script/uPasBuiltins.h"

#include "model/uText.h"
#include "script/uPasLexer.h"
#include "script/uPasTree.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstring>

namespace {
const char* const BuiltinNames[biCount] = {
    "ABS",       "SQR",         "SQRT",       "SIN",        "COS",       "ARCTAN",       "EXP",
    "LN",        "PI",          "ROUND",      "TRUNC",      "INT",       "FRAC",         "ODD",
    "MIN",       "MAX",         "INC",        "DEC",        "ORD",       "CHR",          "SUCC",
    "PRED",      "LENGTH",      "SETLENGTH",  "COPY",       "POS",       "DELETE",       "INSERT",
    "UPPERCASE", "LOWERCASE",   "TRIM",       "TRIMLEFT",   "TRIMRIGHT", "STRINGOFCHAR", "INTTOSTR",
    "STRTOINT",  "STRTOINTDEF", "FLOATTOSTR", "STRTOFLOAT", "FORMAT",    "HIGH",         "LOW",
    "BREAK",     "CONTINUE",    "EXIT"};

int64_t Wrap32(uint64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

int64_t Narrow(const TPasType* t, uint64_t v) {
    switch (t->Kind) {
    case pkInteger:
        return Wrap32(v);
    case pkChar:
        return static_cast<int64_t>(v & 0xFF);
    case pkBoolean:
        return static_cast<int64_t>(v & 1);
    default:
        return static_cast<int64_t>(v);
    }
}

[[noreturn]] void OutOfRange(TExec& x, int32_t row, double v, const char* what) {
    x.Fail(row, ecRange,
           fmt::format("{}: az érték ({}) kívül esik az Integer tartományán.", what, PasFloatToStr(v)));
}

int64_t ToInteger(TExec& x, int32_t row, double v, const char* what) {
    if (!(v > -2147483649.0 && v < 2147483648.0)) OutOfRange(x, row, v, what);
    return static_cast<int64_t>(v);
}

// %G's exponent as the language writes it: "1E20", "1E-5", no plus sign or leading zeros.
std::string PascalExponent(std::string s) {
    const size_t e = s.find('E');
    if (e == std::string::npos) return s;
    std::string ex = s.substr(e + 1);
    const bool neg = !ex.empty() && ex[0] == '-';
    if (!ex.empty() && (ex[0] == '+' || ex[0] == '-')) ex.erase(0, 1);
    while (ex.size() > 1 && ex[0] == '0') ex.erase(0, 1);
    return s.substr(0, e) + "E" + (neg ? "-" : "") + ex;
}

// Format's %f rounds a decimal half away from zero, as the language does; printf rounds an exact
// binary half (2.5, 0.125) to even.
std::string FixedAwayFromZero(double v, int decimals) {
    if (std::isfinite(v) && std::fabs(v) < 1e15) {
        const std::string exact = fmt::format("{:.{}f}", v, decimals + 40);
        const size_t tail = exact.size() - 40;
        if (exact[tail] == '5' && exact.find_first_not_of('0', tail + 1) == std::string::npos)
            v = std::nextafter(v, v < 0 ? -HUGE_VAL : HUGE_VAL);
    }
    return fmt::format("{:.{}f}", v, decimals);
}

struct TFmtArg {
    const TPasType* Type;
    TPasValue V;
};

std::string FormatText(TExec& x, int32_t row, const std::string& f, const std::vector<TFmtArg>& args) {
    std::string out;
    size_t next = 0;
    auto bad = [&](const std::string& why) { x.Fail(row, ecConvert, "Format: " + why); };
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') {
            out += f[i];
            continue;
        }
        if (++i >= f.size()) bad("a formátum '%'-kal végződik.");
        if (f[i] == '%') {
            out += '%';
            continue;
        }
        bool left = false;
        if (f[i] == '-') {
            left = true;
            ++i;
        }
        int64_t width = 0, prec = -1;
        while (i < f.size() && f[i] >= '0' && f[i] <= '9')
            width = std::min<int64_t>(width * 10 + (f[i++] - '0'), INT32_MAX);
        if (i < f.size() && f[i] == '.') {
            prec = 0;
            ++i;
            while (i < f.size() && f[i] >= '0' && f[i] <= '9')
                prec = std::min<int64_t>(prec * 10 + (f[i++] - '0'), INT32_MAX);
        }
        if (i >= f.size()) bad("befejezetlen formátumelem.");
        const char conv = static_cast<char>(f[i] >= 'a' && f[i] <= 'z' ? f[i] - 'a' + 'A' : f[i]);
        if (next >= args.size()) bad("kevés argumentum.");
        const TFmtArg& a = args[next++];
        std::string item;
        const TPasKind k = a.Type->Kind;
        switch (conv) {
        case 'D':
            if (!IsIntegral(a.Type)) bad("a %d egész számot vár.");
            item = std::to_string(a.V.I < 0 ? -(a.V.I + 1) + uint64_t(1) : uint64_t(a.V.I));
            if (prec > static_cast<int64_t>(item.size()))
                item.insert(0, static_cast<size_t>(std::min<int64_t>(prec, 1000)) - item.size(), '0');
            if (a.V.I < 0) item.insert(0, 1, '-');
            break;
        case 'X':
            if (!IsIntegral(a.Type)) bad("a %x egész számot vár.");
            item = fmt::format("{:X}", k == pkInt64 ? static_cast<uint64_t>(a.V.I)
                                                    : uint64_t(static_cast<uint32_t>(a.V.I)));
            if (prec > static_cast<int64_t>(item.size()))
                item.insert(0, static_cast<size_t>(std::min<int64_t>(prec, 1000)) - item.size(), '0');
            break;
        case 'S':
            if (k == pkString)
                item = a.V.S;
            else if (k == pkChar)
                item.assign(1, static_cast<char>(a.V.I));
            else
                bad("a %s karakterláncot vár.");
            if (prec >= 0 && prec < static_cast<int64_t>(item.size())) item.resize(static_cast<size_t>(prec));
            break;
        case 'F':
        case 'G': {
            double v = 0;
            if (k == pkDouble)
                v = a.V.D;
            else
                bad(conv == 'F' ? "a %f számot vár." : "a %g számot vár.");
            if (conv == 'F') {
                item = FixedAwayFromZero(v, static_cast<int>(std::min<int64_t>(prec < 0 ? 2 : prec, 18)));
            } else {
                const int digits = static_cast<int>(prec <= 0 ? 15 : std::min<int64_t>(prec, 18));
                item = PascalExponent(fmt::format("{:.{}G}", v, digits));
            }
            break;
        }
        default:
            bad(std::string("ismeretlen formátumelem: %") + f[i] + ".");
        }
        if (static_cast<int64_t>(item.size()) < width) {
            x.CheckString(row, width);
            const size_t pad = static_cast<size_t>(width) - item.size();
            if (left)
                item.append(pad, ' ');
            else
                item.insert(0, pad, ' ');
        }
        x.CheckString(row, static_cast<int64_t>(out.size() + item.size()));
        out += item;
    }
    return out;
}
} // namespace

int32_t FindBuiltin(const std::string& upper) {
    for (int32_t i = 0; i < biCount; ++i)
        if (upper == BuiltinNames[i]) return i;
    return -1;
}

bool BuiltinFoldable(int32_t id) {
    switch (id) {
    case biAbs:
    case biSqr:
    case biOrd:
    case biChr:
    case biSucc:
    case biPred:
    case biLength:
    case biUpperCase:
    case biLowerCase:
    case biTrim:
    case biTrimLeft:
    case biTrimRight:
    case biIntToStr:
    case biMin:
    case biMax:
    case biOdd:
        return true;
    default:
        return false;
    }
}

std::string PasFloatToStr(double v) {
    if (std::isnan(v)) return "Nan";
    if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
    std::string s = PascalExponent(fmt::format("{:.15G}", v));
    if (s == "-0") s = "0";
    return s;
}

bool PasStrToInt(const std::string& s, int32_t& v) {
    size_t b = 0;
    while (b < s.size() && (s[b] == ' ' || s[b] == '\t')) ++b;
    return TryStrToInt(std::string_view(s).substr(b), v);
}

bool PasStrToFloat(const std::string& text, double& v) {
    const std::string s = Trim(text);
    size_t b = 0;
    bool neg = false;
    if (b < s.size() && (s[b] == '+' || s[b] == '-')) neg = s[b++] == '-';
    if (b >= s.size() || !(std::isdigit(static_cast<unsigned char>(s[b])) || s[b] == '.')) return false;
    const char* first = s.data() + b;
    const char* last = s.data() + s.size();
    const auto r = std::from_chars(first, last, v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != last) return false;
    if (neg) v = -v;
    return true;
}

// ============================================================== evaluation

void TBuiltinExpr::Eval(TExec& x, TPasValue& out) {
    auto I = [&](size_t i) { return Args[i]->EvalI(x); };
    auto D = [&](size_t i) { return Args[i]->EvalD(x); };
    auto S = [&](size_t i) {
        TPasValue v;
        Args[i]->Eval(x, v);
        return std::move(v.S);
    };
    switch (Id) {
    case biAbs:
    case biSqr:
        if (Type->Kind == pkDouble) {
            const double v = D(0);
            out.D = Id == biAbs ? std::fabs(v) : v * v;
        } else {
            const int64_t v = I(0);
            const uint64_t u = static_cast<uint64_t>(v);
            out.I = Narrow(Type, Id == biAbs ? (v < 0 ? uint64_t(0) - u : u) : u * u);
        }
        return;
    case biSqrt:
        out.D = std::sqrt(D(0));
        return;
    case biSin:
        out.D = std::sin(D(0));
        return;
    case biCos:
        out.D = std::cos(D(0));
        return;
    case biArcTan:
        out.D = std::atan(D(0));
        return;
    case biExp:
        out.D = std::exp(D(0));
        return;
    case biLn: {
        const double v = D(0);
        if (!(v > 0)) x.Fail(Row, ecRange, "Ln: az argumentum nem pozitív (" + PasFloatToStr(v) + ").");
        out.D = std::log(v);
        return;
    }
    case biRound: {
        const double v = D(0);
        if (!(std::fabs(v) < 4e9)) OutOfRange(x, Row, v, "Round");
        const int64_t r = RoundHalfEven(v);
        if (r < INT32_MIN || r > INT32_MAX) OutOfRange(x, Row, v, "Round");
        out.I = r;
        return;
    }
    case biTrunc: {
        const double v = D(0);
        out.I = ToInteger(x, Row, std::trunc(v), "Trunc");
        return;
    }
    case biInt:
        out.D = std::trunc(D(0));
        return;
    case biFrac: {
        const double v = D(0);
        out.D = v - std::trunc(v);
        return;
    }
    case biOdd:
        out.I = (I(0) & 1) != 0;
        return;
    case biMin:
    case biMax:
        if (Type->Kind == pkDouble) {
            const double a = D(0), b = D(1);
            out.D = Id == biMin ? (a < b ? a : b) : (a > b ? a : b);
        } else {
            const int64_t a = I(0), b = I(1);
            out.I = Id == biMin ? std::min(a, b) : std::max(a, b);
        }
        return;
    case biInc:
    case biDec: {
        const int64_t by = Args.size() > 1 ? I(1) : 1;
        TPasValue* v = Args[0]->Ref(x);
        const uint64_t u = static_cast<uint64_t>(v->I), b = static_cast<uint64_t>(by);
        v->I = Narrow(Args[0]->Type, Id == biInc ? u + b : u - b);
        return;
    }
    case biOrd:
        out.I = I(0);
        return;
    case biChr:
        out.I = I(0) & 0xFF;
        return;
    case biSucc:
    case biPred:
        out.I = Narrow(Type, static_cast<uint64_t>(I(0)) + (Id == biSucc ? 1 : uint64_t(0) - 1));
        return;
    case biLength:
        if (Args[0]->Type->Kind == pkDynArray) {
            TPasValue v;
            Args[0]->Eval(x, v);
            out.I = v.A ? static_cast<int64_t>(v.A->size()) : 0;
        } else {
            out.I = static_cast<int64_t>(S(0).size());
        }
        return;
    case biHigh: {
        TPasValue v;
        Args[0]->Eval(x, v);
        if (Args[0]->Type->Kind == pkString)
            out.I = static_cast<int64_t>(v.S.size());
        else
            out.I = (v.A ? static_cast<int64_t>(v.A->size()) : 0) - 1;
        return;
    }
    case biSetLength: {
        const int64_t n = std::max<int64_t>(I(1), 0);
        if (Args[0]->Type->Kind == pkString) {
            x.CheckString(Row, n);
            Args[0]->Ref(x)->S.resize(static_cast<size_t>(n), '\0');
            return;
        }
        const TPasType* elem = Args[0]->Type->Elem;
        // New storage every time: var parameters may point into the old one.
        auto a = x.NewArray(Row, elem, n);
        TPasValue* v = Args[0]->Ref(x);
        if (v->A) {
            const size_t keep = std::min(v->A->size(), a->size());
            for (size_t i = 0; i < keep; ++i) (*a)[i] = (*v->A)[i];
        }
        v->A = std::move(a);
        return;
    }
    case biCopy: {
        const std::string s = S(0);
        const int64_t from = I(1);
        int64_t count = Args.size() > 2 ? I(2) : INT64_MAX;
        const int64_t index = from < 1 ? 0 : from - 1;
        const int64_t len = static_cast<int64_t>(s.size());
        if (index >= len || count <= 0) {
            out.S.clear();
            return;
        }
        count = std::min(count, len - index);
        out.S = s.substr(static_cast<size_t>(index), static_cast<size_t>(count));
        return;
    }
    case biPos: {
        const std::string sub = S(0), s = S(1);
        if (sub.empty()) {
            out.I = 0;
            return;
        }
        const size_t p = s.find(sub);
        out.I = p == std::string::npos ? 0 : static_cast<int64_t>(p) + 1;
        return;
    }
    case biDelete: {
        const int64_t index = I(1), count = I(2);
        std::string& s = Args[0]->Ref(x)->S;
        const int64_t len = static_cast<int64_t>(s.size());
        if (index < 1 || index > len || count <= 0) return;
        s.erase(static_cast<size_t>(index - 1), static_cast<size_t>(std::min(count, len - index + 1)));
        return;
    }
    case biInsert: {
        const std::string sub = S(0);
        int64_t index = I(2);
        std::string& s = Args[1]->Ref(x)->S;
        const int64_t len = static_cast<int64_t>(s.size());
        x.CheckString(Row, len + static_cast<int64_t>(sub.size()));
        if (index < 1) index = 1;
        if (index > len + 1) index = len + 1;
        s.insert(static_cast<size_t>(index - 1), sub);
        return;
    }
    case biUpperCase:
        out.S = UpperAscii(S(0));
        return;
    case biLowerCase:
        out.S = LowerAscii(S(0));
        return;
    case biTrim:
        out.S = Trim(S(0));
        return;
    case biTrimLeft:
        out.S = TrimLeft(S(0));
        return;
    case biTrimRight:
        out.S = TrimRight(S(0));
        return;
    case biStringOfChar: {
        const int64_t c = I(0);
        const int64_t n = I(1);
        if (n <= 0) {
            out.S.clear();
            return;
        }
        x.CheckString(Row, n);
        out.S.assign(static_cast<size_t>(n), static_cast<char>(c));
        return;
    }
    case biIntToStr:
        out.S = std::to_string(I(0));
        return;
    case biStrToInt: {
        const std::string s = S(0);
        int32_t v = 0;
        if (!PasStrToInt(s, v)) x.Fail(Row, ecConvert, "\"" + s + "\" nem érvényes egész szám.");
        out.I = v;
        return;
    }
    case biStrToIntDef: {
        const std::string s = S(0);
        const int64_t def = I(1);
        int32_t v = 0;
        out.I = PasStrToInt(s, v) ? v : def;
        return;
    }
    case biFloatToStr:
        out.S = PasFloatToStr(D(0));
        return;
    case biStrToFloat: {
        const std::string s = S(0);
        double v = 0;
        if (!PasStrToFloat(s, v)) x.Fail(Row, ecConvert, "\"" + s + "\" nem érvényes szám.");
        out.D = v;
        return;
    }
    case biFormat: {
        const std::string f = S(0);
        std::vector<TFmtArg> args;
        for (size_t i = 1; i < Args.size(); ++i) {
            TFmtArg a{Args[i]->Type, {}};
            Args[i]->Eval(x, a.V);
            args.push_back(std::move(a));
        }
        out.S = FormatText(x, Row, f, args);
        return;
    }
    default:
        x.Fail(Row, ecRuntime, "Ismeretlen beépített eljárás.");
    }
}
