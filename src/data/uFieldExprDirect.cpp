// The direct road of the interpreter: the general one's results without its copies. Each operation
// below is the general interpreter's (uFieldExpr.cpp) on TDirectValue; where a value would have to
// be made the general way, the general function is called on TExprValue copies.
#include "data/uExprFunctions.h"
#include "data/uExprText.h"
#include "data/uFieldExprCode.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uText.h"

#include <cmath>

namespace {

using TValue = TDirectValue;

// Leaves the direct road: the general interpreter runs the object again and meets the same case.
struct TLeave {};

void SetNull(TValue& v) {
    v.Kind = vkNull;
    v.Num = 0;
    v.Text = {};
    v.TextMade = false;
    v.InOwn = false;
}

void SetNumber(TValue& v, double x) {
    v.Kind = vkNumber;
    v.Num = x;
    v.Text = {};
    v.TextMade = false;
    v.InOwn = false;
}

void SetBool(TValue& v, bool b) {
    v.Kind = vkNumber;
    v.Num = b ? 1 : 0;
    v.Text = b ? "1" : "0";
    v.TextMade = true;
    v.InOwn = false;
}

// A text that outlives the run: an attribute line, a constant of the program.
void SetTextView(TValue& v, std::string_view s) {
    if (s.empty()) return SetNull(v);
    v.Kind = vkText;
    v.Num = 0;
    v.Text = s;
    v.TextMade = false;
    v.InOwn = false;
    v.Parsed = 0;
}

// The text in v.Own.
void SetOwnText(TValue& v) {
    if (v.Own.empty()) return SetNull(v);
    v.Kind = vkText;
    v.Num = 0;
    v.Text = v.Own;
    v.TextMade = false;
    v.InOwn = true;
    v.Parsed = 0;
}

bool IsTrue(const TValue& v) {
    if (v.Kind == vkNull) return false;
    if (v.Kind == vkNumber) return v.Num != 0;
    return v.Text.size() != 1 || v.Text[0] != '0';
}

// TryStrToFloatInv's answer. Whole numbers of up to 15 digits, as stored values mostly are, are
// read here: they are exact in a double, as the library would give them.
bool ParseNumber(std::string_view s, double& x) {
    const size_t sign = !s.empty() && s[0] == '-' ? 1 : 0;
    if (s.size() > sign && s.size() - sign <= 15) {
        int64_t k = 0;
        size_t i = sign;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) k = 10 * k + (s[i] - '0');
        if (i == s.size()) {
            x = sign ? -static_cast<double>(k) : static_cast<double>(k);
            return true;
        }
    }
    return TryStrToFloatInv(s, x);
}

// Whether a text is a number, read once (into TextNum). Apart, so that the checks of AsNumber,
// called for nearly every operand, stay where they are called.
[[gnu::noinline]] bool ParseText(TValue& v) {
    v.Parsed = ParseNumber(v.Text, v.TextNum) ? 1 : 2;
    return v.Parsed == 1;
}

[[gnu::always_inline]] inline bool AsNumber(TValue& v, double& x) {
    if (v.Kind == vkNumber) {
        x = v.Num;
        return true;
    }
    if (v.Kind != vkText || !(v.Parsed == 0 ? ParseText(v) : v.Parsed == 1)) return false;
    x = v.TextNum;
    return true;
}

// The general functions' whole-number argument (RoundHalfEven of its number), def without one.
int64_t WholeNumber(TValue& v, int64_t def) {
    double y = 0;
    if (!AsNumber(v, y)) return def;
    // A whole number is its own rounding, without the library's rounding calls.
    if (std::fabs(y) < 1e15 && static_cast<double>(static_cast<int64_t>(y)) == y)
        return static_cast<int64_t>(y);
    return RoundHalfEven(y);
}

void MakeText(TValue& v) {
    if (v.Kind != vkNumber || v.TextMade) return;
    v.Own = FormatExprNumber(v.Num);
    v.Text = v.Own;
    v.InOwn = true;
    v.TextMade = true;
}

void Copy(TValue& to, const TValue& from) {
    to.Kind = from.Kind;
    to.Num = from.Num;
    to.TextMade = from.TextMade;
    to.Parsed = from.Parsed;
    to.TextNum = from.TextNum;
    if (from.InOwn) {
        to.Own.assign(from.Text);
        to.Text = to.Own;
        to.InOwn = true;
    } else {
        to.Text = from.Text;
        to.InOwn = false;
    }
}

// CompareExprValues, with the texts made only where they are compared.
int32_t Compare(TValue& a, TValue& b, bool& nullInvolved) {
    nullInvolved = a.Kind == vkNull || b.Kind == vkNull;
    if (nullInvolved) return a.Kind == b.Kind ? 0 : 1;
    double x = 0, y = 0;
    if ((a.Kind == vkNumber || b.Kind == vkNumber) && AsNumber(a, x) && AsNumber(b, y))
        return CompareExprNumbers(x, y);
    MakeText(a);
    MakeText(b);
    return CompareBytes(a.Text, b.Text);
}

// a's text followed by b's (both made), NULL when empty.
void Concat(TValue& a, const TValue& b) {
    if (!a.InOwn) a.Own.assign(a.Text);
    a.Own.append(b.Text);
    SetOwnText(a);
}

void Arith(int32_t op, TValue& a, TValue& b) {
    if (a.Kind == vkNull || b.Kind == vkNull) return SetNull(a);
    double x = 0, y = 0;
    const bool numeric = AsNumber(a, x) && AsNumber(b, y);
    if (op == eoAdd || op == eoSub) {
        if (numeric) return SetNumber(a, ExprFiniteResult(op == eoAdd ? x + y : x - y));
        if (op == eoSub) throw TLeave();
        MakeText(a);
        MakeText(b);
        return Concat(a, b);
    }
    if (!numeric) throw TLeave();
    if (op == eoMul) return SetNumber(a, ExprFiniteResult(x * y));
    if (y == 0) return SetNull(a);
    SetNumber(a, ExprFiniteResult(x / y));
}

// upper() and lower() of a text of ASCII letters, else false (the general function is asked).
bool ChangeAsciiCase(TValue& v, bool upper) {
    MakeText(v);
    for (char c : v.Text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    const char from = upper ? 'a' : 'A', to = upper ? 'z' : 'Z';
    bool changes = false;
    for (char c : v.Text) changes = changes || (c >= from && c <= to);
    if (!changes) {
        // The same letters, now a text (upper(5) is the text "5").
        if (v.InOwn)
            SetOwnText(v);
        else
            SetTextView(v, v.Text);
        return true;
    }
    if (!v.InOwn) v.Own.assign(v.Text);
    for (char& c : v.Own)
        if (c >= from && c <= to) c = static_cast<char>(upper ? c - 32 : c + 32);
    SetOwnText(v);
    return true;
}

void ToExprValue(TValue& v, TExprValue& e, bool readText) {
    if (readText) MakeText(v);
    e.Kind = v.Kind;
    e.Num = v.Num;
    if (v.Kind == vkNumber && !v.TextMade) {
        e.Text.clear();
        e.TextLater = true;
    } else {
        e.Text.assign(v.Text);
        e.TextLater = false;
    }
}

void FromExprValue(TExprValue& e, TValue& v) {
    if (e.Kind == vkNull) return SetNull(v);
    std::swap(v.Own, e.Text);
    v.Kind = e.Kind;
    v.Num = e.Num;
    v.Parsed = 0;
    const bool later = e.Kind == vkNumber && e.TextLater;
    v.Text = later ? std::string_view() : std::string_view(v.Own);
    v.TextMade = e.Kind == vkNumber && !later;
    v.InOwn = !later;
}

// Functions that neither fail nor read anything beyond their arguments.
bool CallCannotFail(int32_t func) {
    switch (func) {
    case efIf:
    case efCoalesce:
    case efLength:
    case efUpper:
    case efLower:
    case efTrim:
    case efAbs:
    case efRound:
        return true;
    default:
        return false;
    }
}

// Whether the instruction can fail or read beyond the object's lines (a field reference given its
// definition).
bool CannotFail(const TExprInstr& in) {
    switch (in.Op) {
    case eoConst:
    case eoField:
    case eoNot:
    case eoIsNull:
    case eoIn:
    case eoOr:
    case eoAnd:
    case eoCompare:
    case eoConcat:
        return true;
    case eoCall:
        return CallCannotFail(in.Arg);
    default: // variables; LIKE counts its steps; arithmetic meets texts
        return false;
    }
}

// How many values the instruction takes from the stack.
size_t Arity(const TExprInstr& in) {
    switch (in.Op) {
    case eoConst:
    case eoField:
    case eoAliasField:
    case eoVariable:
        return 0;
    case eoNot:
    case eoIsNull:
    case eoNeg:
        return 1;
    case eoIn:
        return static_cast<size_t>(in.Arg) + 1;
    case eoCall:
        return static_cast<size_t>(in.Arg2);
    default:
        return 2;
    }
}

// A field or a name that is one in the slots' table, read straight from the object's line.
bool ReadsLine(const TExprInstr& in, size_t at, const TExprCache::TFieldSlots& slots) {
    return (in.Op == eoField || in.Op == eoAliasField) && slots.Defs[at] && slots.Defs[at]->bind.empty();
}

// Whether the program may take the direct road in the slots' table, and where it may skip.
bool JudgeProgram(const TExprProgram& program, TExprCache::TFieldSlots& slots) {
    const std::vector<TExprInstr>& code = program.Code;
    for (size_t i = 0; i < code.size(); ++i) {
        // A failing text fails the general way; a field the table lacks is an error there too; a
        // bound field is read through the map.
        if (code[i].Op == eoFail) return false;
        if (code[i].Op == eoField && (!slots.Defs[i] || !slots.Defs[i]->bind.empty())) return false;
    }
    slots.SkipTo.assign(code.size(), -1);
    // Per value on the stack: where the code that made it begins and whether that code can fail.
    struct TPart {
        size_t Start;
        bool Safe;
    };
    std::vector<TPart> parts;
    for (size_t i = 0; i < code.size(); ++i) {
        const TExprInstr& in = code[i];
        const size_t arity = Arity(in);
        if (parts.size() < arity) return false;
        const size_t first = parts.size() - arity;
        const size_t start = arity ? parts[first].Start : i;
        bool safe = CannotFail(in) || ReadsLine(in, i, slots);
        for (size_t k = first; k < parts.size(); ++k) safe = safe && parts[k].Safe;
        if ((in.Op == eoAnd || in.Op == eoOr) && parts.back().Safe)
            slots.SkipTo[parts.back().Start] = static_cast<int32_t>(i);
        parts.resize(first);
        parts.push_back({start, safe});
    }
    return parts.size() == 1;
}

int8_t DirectState(const TExprProgram& program, TExprCache::TFieldSlots& slots) {
    if (slots.Direct == 0) slots.Direct = JudgeProgram(program, slots) ? 1 : 2;
    return slots.Direct;
}

// The run itself; throws TLeave or EFieldExpr where the general interpreter is to take over.
void RunDirect(TExprParser& p, const TExprProgram& program, TExprCache::TFieldSlots& slots,
               const std::vector<int32_t>& lines, TDirectStack& stack, TExprValue& result) {
    std::vector<TValue>& values = stack.Values;
    if (values.size() < static_cast<size_t>(program.MaxStack) + 1)
        values.resize(static_cast<size_t>(program.MaxStack) + 1);
    if (stack.Args.empty()) stack.Args.resize(1);
    // Plain pointers: a value written below could alias a vector's own fields, so each access
    // through a vector would read them again.
    const TExprInstr* const code = program.Code.data();
    const size_t codeSize = program.Code.size();
    TValue* const st = values.data();
    const int32_t* const lineOf = lines.data();
    const TMapObject& obj = *p.Obj;
    TAttrList* read = p.fieldsRead;
    // The text of the field reference at, straight from the object's line (empty: none); the
    // layout knows where the value begins.
    auto fieldText = [&](size_t at) {
        const int32_t i = lineOf[at];
        if (i < 0) return std::string_view();
        return std::string_view(obj.Attrs[i]).substr(slots.LineNames[static_cast<size_t>(i)].size());
    };
    auto listField = [&](size_t at, std::string_view text) {
        if (read && !slots.Repeats[at] && read->IndexOfName(slots.Defs[at]->name) < 0)
            read->AddPair(slots.Defs[at]->name, text);
    };
    // A variable is a property of the object, which does not change during the run: read twice, it
    // is evaluated once (unless the values read are listed, which its evaluation does).
    stack.VariableName = nullptr;
    auto variable = [&](const std::string& name, TValue& v) {
        TExprValue& e = stack.Args[0];
        if (read || !stack.VariableName || !SameBytes(*stack.VariableName, name)) {
            p.EvalVariable(name, stack.Variable);
            stack.VariableName = &name;
        }
        e = stack.Variable;
        FromExprValue(e, v);
    };
    const int32_t* skipTo = slots.SkipTo.data();
    size_t n = 0;
    for (size_t at = 0; at < codeSize; ++at) {
        if (skipTo[at] >= 0) {
            TValue& left = st[n - 1];
            const bool t = IsTrue(left);
            const size_t op = static_cast<size_t>(skipTo[at]);
            if (code[op].Op == eoAnd ? !t : t) {
                SetBool(left, t);
                // The values read still list the fields of the part skipped, in their order.
                for (size_t k = at; read && k < op; ++k)
                    if (ReadsLine(code[k], k, slots)) listField(k, fieldText(k));
                at = op;
                continue;
            }
        }
        const TExprInstr& in = code[at];
        switch (in.Op) {
        case eoConst: {
            TValue& v = st[n++];
            v.Kind = in.Value.Kind;
            v.Num = in.Value.Num;
            v.Text = in.Value.Text;
            v.TextMade = in.Value.Kind == vkNumber;
            v.InOwn = false;
            v.Parsed = 0;
            break;
        }
        case eoAliasField:
            if (!slots.Defs[at]) {
                // Not a field of the table: the variable.
                variable(in.Name2, st[n++]);
                break;
            }
            if (!ReadsLine(in, at, slots)) {
                TExprValue& e = stack.Args[0];
                EvalAliasName(p, in, e);
                FromExprValue(e, st[n++]);
                break;
            }
            [[fallthrough]];
        case eoField: {
            TValue& v = st[n++];
            SetTextView(v, fieldText(at));
            listField(at, v.Text);
            break;
        }
        case eoVariable:
            variable(in.Name, st[n++]);
            break;
        case eoOr:
        case eoAnd: {
            const bool b = IsTrue(st[--n]);
            const bool a = IsTrue(st[n - 1]);
            SetBool(st[n - 1], in.Op == eoOr ? (a || b) : (a && b));
            break;
        }
        case eoNot:
            SetBool(st[n - 1], !IsTrue(st[n - 1]));
            break;
        case eoCompare: {
            bool ni = false;
            const int32_t c = Compare(st[n - 2], st[n - 1], ni);
            --n;
            SetBool(st[n - 1], ExprCompareHolds(in.Arg, c, ni));
            break;
        }
        case eoIsNull:
            SetBool(st[n - 1], (st[n - 1].Kind == vkNull) != (in.Arg != 0));
            break;
        case eoIn: {
            const size_t base = n - static_cast<size_t>(in.Arg) - 1;
            bool found = false;
            for (size_t i = base + 1; i < n && !found; ++i) {
                bool ni = false;
                found = Compare(st[base], st[i], ni) == 0;
            }
            n = base + 1;
            SetBool(st[base], found != (in.Arg2 != 0));
            break;
        }
        case eoLike: {
            TValue& a = st[n - 2];
            TValue& pat = st[n - 1];
            MakeText(a);
            MakeText(pat);
            const bool m = a.Kind == vkNull ? false : LikeMatch(a.Text, pat.Text, in.Arg != 0);
            --n;
            SetBool(a, m != (in.Arg2 != 0));
            break;
        }
        case eoConcat:
            MakeText(st[n - 2]);
            MakeText(st[n - 1]);
            Concat(st[n - 2], st[n - 1]);
            --n;
            break;
        case eoAdd:
        case eoSub:
        case eoMul:
        case eoDiv:
            Arith(in.Op, st[n - 2], st[n - 1]);
            --n;
            break;
        case eoNeg: {
            TValue& a = st[n - 1];
            double x = 0;
            if (a.Kind == vkNull) break;
            if (!AsNumber(a, x)) throw TLeave();
            SetNumber(a, -x);
            break;
        }
        case eoCall: {
            const size_t count = static_cast<size_t>(in.Arg2);
            const size_t base = n - count;
            TValue& r = st[base];
            if (in.Arg == efIf && count >= 2) {
                if (IsTrue(r))
                    Copy(r, st[base + 1]);
                else if (count > 2)
                    Copy(r, st[base + 2]);
                else
                    SetNull(r);
            } else if (in.Arg == efCoalesce && count >= 1) {
                size_t i = base;
                while (i < n && st[i].Kind == vkNull) ++i;
                if (i == n)
                    SetNull(r);
                else if (i != base)
                    Copy(r, st[i]);
            } else if (in.Arg == efLength && count == 1) {
                MakeText(r);
                SetNumber(r, static_cast<double>(Utf8Length(r.Text)));
            } else if ((in.Arg == efRound || in.Arg == efAbs) && count >= 1) {
                // The general functions' answers, from the numbers alone.
                double x = 0;
                if (!AsNumber(r, x))
                    SetNull(r);
                else if (in.Arg == efAbs)
                    SetNumber(r, std::fabs(x));
                else
                    SetNumber(r, RoundTo(x, count > 1 ? WholeNumber(st[base + 1], 0) : 0));
            } else if (!((in.Arg == efUpper || in.Arg == efLower) && count == 1 &&
                         ChangeAsciiCase(r, in.Arg == efUpper))) {
                std::vector<TExprValue>& args = stack.Args;
                if (args.size() < count + 1) args.resize(count + 1);
                const bool readText = !ExprReadsNoArgumentText(in.Arg);
                for (size_t k = 0; k < count; ++k) ToExprValue(st[base + k], args[k + 1], readText);
                TExprValue& v = args[0];
                EvalExprFunction(p, in, args.data() + 1, v);
                FromExprValue(v, r);
            }
            n = base + 1;
            break;
        }
        default:
            throw TLeave();
        }
    }
    TValue& top = st[n - 1];
    MakeText(top);
    result.Kind = top.Kind;
    result.Num = top.Num;
    result.Text.assign(top.Text);
    result.TextLater = false;
}

} // namespace

bool RunExprProgramDirect(TExprParser& p, const TExprProgram& program, TExprValue& result) {
    if (!p.Cache || !p.Table || !p.Obj || !p.Doc || p.syntaxOnly || p.atPoint) return false;
    TExprCache::TFieldSlots* slots = p.Cache->FieldSlots(program, p.Table);
    if (!slots) return false;
    if (DirectState(program, *slots) != 1) return false;
    // An object of another table reads its fields through its own table's definitions.
    const TMapObject& obj = *p.Obj;
    if (!p.TableIsOwn) {
        const TTableDef* own =
            obj.Table.empty() ? p.Doc->TableOf(&obj) : p.Cache->TableNamed(*p.Doc->Template, obj.Table);
        if (own != p.Table) return false;
    }
    TDirectStack* stack = p.Cache->TakeDirectStack();
    // A run inside a run (a function that evaluates another text) takes the general road.
    if (!stack) return false;
    struct THold {
        TExprCache* Cache;
        ~THold() { Cache->ReturnDirectStack(); }
    } hold{p.Cache};
    p.nonNumeric = program.NonNumeric;
    const TNumberTextLater textLater;
    TAttrList* read = p.fieldsRead;
    const int32_t readBefore = read ? read->Count() : 0;
    try {
        RunDirect(p, program, *slots, TExprCache::FieldLines(*slots, obj), *stack, result);
    } catch (const TLeave&) {
        while (read && read->Count() > readBefore) read->Delete(read->Count() - 1);
        return false;
    } catch (const EFieldExpr&) {
        while (read && read->Count() > readBefore) read->Delete(read->Count() - 1);
        return false;
    }
    ++p.Cache->DirectRuns;
    return true;
}

bool ExprStopsAtUnknownField(TExprParser& p, const TExprProgram& program, std::string& message) {
    if (!p.Cache || p.syntaxOnly || p.atPoint) return false;
    TExprCache::TFieldSlots* slots = p.Table ? p.Cache->FieldSlots(program, p.Table) : nullptr;
    // A program that runs directly in its table meets no unknown field.
    if (p.Table && (!slots || DirectState(program, *slots) == 1)) return false;
    const std::vector<TExprInstr>& code = program.Code;
    for (size_t i = 0; i < code.size(); ++i) {
        const TExprInstr& in = code[i];
        if (in.Op == eoField && (!slots || !slots->Defs[i])) {
            message = UnknownFieldMessage(in.Name);
            return true;
        }
        // A bound field is read through the map.
        if (!CannotFail(in) || (in.Op == eoField && !slots->Defs[i]->bind.empty())) return false;
    }
    return false;
}
