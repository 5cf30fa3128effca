/*
 * Evaluates a parsed script by walking its tree: statement nodes run through Exec, expression
 * nodes yield values through Eval, EvalI or EvalD, and lvalues give their storage through Ref. The
 * nodes share one TExec, which holds the globals, the current frame, the call depth and the memory
 * count. Break, Continue and Exit travel outward as TFlow results that blocks pass on and loops or
 * calls absorb, while script errors and stop requests travel as C++ exceptions. InitGlobals has to
 * run before any node touches a global, because it builds the slots and the pointers that variable
 * access goes through.
 */
#include "script/uPasTree.h"
#include "model/uErrors.h"

#include <fmt/format.h>

#include <cstddef>
#include <utility>

namespace {
// Each scalar is charged as one whole TPasValue whatever its kind; the characters of a string are
// not part of Bytes.
TPasType BaseType(TPasKind kind, const char* name) {
    TPasType t;
    t.Kind = kind;
    t.Name = name;
    t.Bytes = static_cast<int64_t>(sizeof(TPasValue));
    return t;
}

// Integer results wrap in 32 bits; the arithmetic is done unsigned, where wrapping is defined.
int64_t Wrap32(uint64_t v) {
    // Keeps the low 32 bits and sign-extends them, so 2147483648 becomes -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

// Restores the executor when a call ends, also by an error the script catches further out.
class TCallGuard {
public:
    // Remembers the caller's frame, so it must be built before Call points Cur at the new one.
    // WantKeep is cleared because a function may be called while a var argument is being resolved,
    // and array accesses in its body must not add to that argument's KeepList.
    TCallGuard(TExec& x, int64_t bytes) : X(x), Saved(x.Cur), Bytes(bytes), Want(x.WantKeep) {
        ++X.Depth;
        *X.Mem += Bytes;
        X.WantKeep = false;
    }
    ~TCallGuard() {
        X.Cur = Saved;
        --X.Depth;
        *X.Mem -= Bytes;
        X.WantKeep = Want;
    }
    TCallGuard(const TCallGuard&) = delete;
    TCallGuard& operator=(const TCallGuard&) = delete;

private:
    TExec& X;
    TFrame* Saved;
    int64_t Bytes;
    bool Want;
};
} // namespace

const TPasType TypeInteger = BaseType(pkInteger, "Integer");
const TPasType TypeInt64 = BaseType(pkInt64, "Int64");
const TPasType TypeDouble = BaseType(pkDouble, "Double");
const TPasType TypeBoolean = BaseType(pkBoolean, "Boolean");
const TPasType TypeChar = BaseType(pkChar, "Char");
const TPasType TypeString = BaseType(pkString, "string");
const TPasType TypeNil = BaseType(pkNil, "nil");
const TPasType TypeVoid = BaseType(pkVoid, "(nincs érték)");

// Arrays are compared by structure, records by identity: two record declarations with equal fields
// are different types. Bounds count as well as length, so array[1..3] and array[0..2] of Integer
// differ.
bool SameType(const TPasType* a, const TPasType* b) {
    if (a == b) return true;
    if (a->Kind != b->Kind) return false;
    switch (a->Kind) {
    case pkRecord:
        return false;
    case pkArray:
        return a->Low == b->Low && a->High == b->High && SameType(a->Elem, b->Elem);
    case pkDynArray:
        return SameType(a->Elem, b->Elem);
    default:
        return true;
    }
}

// An unnamed array is spelled out recursively, for example "array[1..3] of Integer"; an unnamed
// record has no such text and is called just "record".
std::string TypeName(const TPasType* t) {
    if (!t->Name.empty()) return t->Name;
    if (t->Kind == pkDynArray) return "array of " + TypeName(t->Elem);
    if (t->Kind == pkArray) return fmt::format("array[{}..{}] of {}", t->Low, t->High, TypeName(t->Elem));
    return "record";
}

// Works on a used value as well as a fresh one, since every member is reset. A dynamic array
// becomes a null pointer, which Element reads as an empty array.
void InitValue(const TPasType* t, TPasValue& v) {
    v.I = 0;
    v.D = 0;
    v.S.clear();
    v.A.reset();
    if (t->Kind == pkRecord) {
        v.E.resize(t->FieldTypes.size());
        for (size_t i = 0; i < v.E.size(); ++i) InitValue(t->FieldTypes[i], v.E[i]);
    } else if (t->Kind == pkArray) {
        // Both bounds are included: 1..3 gives 3 elements.
        v.E.resize(static_cast<size_t>(t->High - t->Low + 1));
        for (TPasValue& e : v.E) InitValue(t->Elem, e);
    } else {
        v.E.clear();
    }
}

// Fields and elements are assigned one by one when the sizes match, because frames may hold
// pointers to them for var parameters and replacing the vector would leave those dangling. A
// dynamic array is just a pointer here, so both sides end up on the same storage.
void AssignValue(TPasValue& dst, TPasValue&& src) {
    dst.I = src.I;
    dst.D = src.D;
    dst.S = std::move(src.S);
    dst.A = std::move(src.A);
    if (dst.E.size() == src.E.size()) {
        for (size_t i = 0; i < dst.E.size(); ++i) AssignValue(dst.E[i], std::move(src.E[i]));
    } else {
        // The destination lacks the shape of the source, as a fresh TPasValue does, so it takes
        // over the whole vector.
        dst.E = std::move(src.E);
    }
}

void AssignValue(TPasValue& dst, const TPasValue& src) {
    // The source may lie inside the destination or the other way round; with a full copy taken
    // first, overwriting dst cannot change what is still to be read.
    TPasValue copy = src;
    AssignValue(dst, std::move(copy));
}

// The error passes through the host routine's own code to Call, which lets an EPasError through
// unchanged, so the script sees ecHost at the row of the call.
void TPasCall::Fail(const std::string& text) const {
    throw EPasError{ecHost, FRow, text, false};
}

// ============================================================== executor

TExec::TExec(TPasProgram& p, const TPasLimits& limits, bool& stop, int64_t& lines,
             const std::function<void()>& onLine)
    : P(p), L(limits), StopFlag(stop), Lines(lines), OnLine(onLine), Mem(std::make_shared<int64_t>(0)) {}

void TExec::Fail(int32_t row, TPasErrorCode code, std::string text) const {
    throw EPasError{code, row, std::move(text), false};
}

// The last member marks the error fatal: TTryStmt passes it on without running its handler, so a
// script cannot swallow a limit and carry on.
void TExec::FailLimit(int32_t row, TPasErrorCode code, std::string text) const {
    throw EPasError{code, row, std::move(text), true};
}

// Callers pass the length the result would have, before building it, so an oversized string is
// refused before its memory is taken.
void TExec::CheckString(int32_t row, int64_t length) const {
    if (length > L.MaxStringLength)
        FailLimit(row, ecMemory,
                  fmt::format("A karakterlánc túl hosszú lenne ({} bájt; legfeljebb {}).", length,
                              L.MaxStringLength));
}

std::shared_ptr<std::vector<TPasValue>> TExec::NewArray(int32_t row, const TPasType* elem, int64_t n) {
    // At least 1, because the check below divides by it and a type may have a Bytes of 0.
    const int64_t each = std::max<int64_t>(elem->Bytes, 1);
    // Dividing the remaining memory instead of multiplying n keeps a huge n from overflowing the
    // check.
    if (n > (L.MaxMemory - *Mem) / each)
        FailLimit(row, ecMemory,
                  fmt::format("Elfogyott a szkriptnek engedélyezett memória ({} elemű tömb).", n));
    const int64_t bytes = n * each;
    *Mem += bytes;
    // The deleter gives the bytes back when the last reference goes. It holds its own share of the
    // counter, so an array that outlives the executor still has a valid one to write to.
    std::shared_ptr<int64_t> mem = Mem;
    std::shared_ptr<std::vector<TPasValue>> a(new std::vector<TPasValue>(static_cast<size_t>(n)),
                                              [mem, bytes](std::vector<TPasValue>* v) {
                                                  *mem -= bytes;
                                                  delete v;
                                              });
    // Scalars, strings and dynamic arrays are already zero or empty from the TPasValue defaults;
    // records and static arrays still need their fields and elements.
    if (elem->Kind == pkRecord || elem->Kind == pkArray)
        for (TPasValue& e : *a) InitValue(elem, e);
    return a;
}

// Shapes every global first and then runs the initialisers in list order, so an initialiser can
// read any global and finds those set earlier in the list with their values. The size is checked
// before anything is allocated; row 0 is reported because no statement is to blame.
void TExec::InitGlobals() {
    const size_t n = P.GlobalTypes.size();
    int64_t bytes = 0;
    for (const TPasType* t : P.GlobalTypes) bytes += t->Bytes;
    if (bytes > L.MaxMemory) FailLimit(0, ecMemory, "A szkript változói túl sok memóriát foglalnának.");
    G.Slots.clear();
    G.Slots.resize(n);
    G.Ptr.resize(n);
    for (size_t i = 0; i < n; ++i) {
        InitValue(P.GlobalTypes[i], G.Slots[i]);
        // Slots already has its final size; resizing it later would invalidate these pointers.
        G.Ptr[i] = &G.Slots[i];
    }
    for (auto& [slot, init] : P.GlobalInits) {
        TPasValue v;
        init->Eval(*this, v);
        AssignValue(G.Slots[static_cast<size_t>(slot)], std::move(v));
    }
}

// Arguments are evaluated left to right in the caller's frame, then a host routine gets pointers
// to them in a TPasCall, while a script routine gets a new frame. With out null, the result is
// dropped.
void TExec::Call(int32_t row, TRoutine& r, const std::vector<TExprPtr>& args, TPasValue* out) {
    // Depth is 0 in the main block, so with a limit of 1000 the 1000th nested script call still
    // enters and the next one fails. Host calls do not raise it.
    if (Depth >= L.MaxCallDepth)
        FailLimit(row, ecRecursion, fmt::format("Túl mély rekurzió (legfeljebb {} szint).", L.MaxCallDepth));
    // Measures the machine stack, taking it to grow downwards from StackBase. Nested argument
    // expressions and deep statement trees use stack without raising Depth, so the depth limit
    // alone would not catch them. A null StackBase turns this check off.
    const char* here = static_cast<const char*>(__builtin_frame_address(0));
    if (StackBase && StackBase - here > static_cast<std::ptrdiff_t>(L.MaxStackBytes))
        FailLimit(row, ecRecursion, fmt::format("Túl mély rekurzió (elfogyott a verem, {} szint).", Depth));
    const size_t np = r.Params.size();
    // Resolves a var or out argument and collects the dynamic arrays its address lies in. For an
    // argument a[i] the routine may give a new array to a; without the kept reference the old
    // storage could be freed while the parameter still points into it. KeepList is set aside first
    // because this may run inside the resolving of an outer argument, as in P(a[F(b[1])]).
    auto refArg = [&](size_t i, std::vector<std::shared_ptr<std::vector<TPasValue>>>& keep) {
        const bool want = WantKeep;
        std::vector<std::shared_ptr<std::vector<TPasValue>>> outer = std::move(KeepList);
        KeepList.clear();
        WantKeep = true;
        TPasValue* ref = args[i]->Ref(*this);
        WantKeep = want;
        for (auto& k : KeepList) keep.push_back(std::move(k));
        KeepList = std::move(outer);
        return ref;
    };
    if (r.Host) {
        TPasCall c;
        c.FRow = row;
        // Sized once up front, since FArgs takes the addresses of its elements.
        std::vector<TPasValue> vals(np);
        std::vector<std::shared_ptr<std::vector<TPasValue>>> keep;
        c.FArgs.resize(np);
        for (size_t i = 0; i < np; ++i) {
            if (r.Params[i].Mode == pmVar || r.Params[i].Mode == pmOut) {
                c.FArgs[i] = refArg(i, keep);
            } else {
                args[i]->Eval(*this, vals[i]);
                c.FArgs[i] = &vals[i];
            }
        }
        if (r.Result) InitValue(r.Result, c.FResult);
        // Script errors and stop requests raised under the host routine, such as by a nested run
        // of script code, pass unchanged. A standard C++ exception becomes an ordinary script
        // error at the calling row, which a try can catch.
        try {
            r.Host(c);
        } catch (const EPasError&) {
            throw;
        } catch (const EPasHalt&) {
            throw;
        } catch (const std::exception& e) {
            Fail(row, ecHost, ExceptionText(e));
        }
        if (out && r.Result) *out = std::move(c.FResult);
        return;
    }
    // Written as a subtraction so that the sum cannot overflow. The bytes are added to the count
    // by the guard below, once the arguments have been evaluated.
    if (r.FrameBytes > L.MaxMemory - *Mem)
        FailLimit(row, ecMemory, "Elfogyott a szkriptnek engedélyezett memória (a hívások változói).");
    TFrame f;
    const size_t n = r.SlotTypes.size();
    // Both vectors get their full size before any address is taken. Variables are reached through
    // Ptr, so a var parameter can point at the caller's variable, leaving its own slot unused,
    // while the others point at their slots.
    f.Slots.resize(n);
    f.Ptr.resize(n);
    for (size_t i = 0; i < np; ++i) {
        if (r.Params[i].Mode == pmVar || r.Params[i].Mode == pmOut) {
            f.Ptr[i] = refArg(i, f.Keep);
        } else {
            // Const parameters take this path too and receive a value in their own slot. For a
            // dynamic array that value shares its elements with the caller's.
            args[i]->Eval(*this, f.Slots[i]);
            f.Ptr[i] = &f.Slots[i];
        }
    }
    // The slots after the parameters hold Result and the locals, which thus start at zero in every
    // call.
    for (size_t i = np; i < n; ++i) {
        InitValue(r.SlotTypes[i], f.Slots[i]);
        f.Ptr[i] = &f.Slots[i];
    }
    // Must come after the arguments, which need the caller's Cur, and after f, so that it is
    // destroyed first and Cur never points at a dead frame.
    TCallGuard guard(*this, r.FrameBytes);
    Cur = &f;
    // The returned flow is ignored: this is where an Exit ends.
    r.Body->Exec(*this);
    if (out && r.Result) *out = std::move(f.Slots[static_cast<size_t>(r.ResultSlot)]);
}

// ============================================================== expressions

void TExpr::Eval(TExec& x, TPasValue& out) {
    // The three default evaluators call each other, so a node must override Eval or the one of
    // EvalI and EvalD that fits its type; otherwise they would recurse without end. Just the
    // member that belongs to the type is written.
    if (Type->Kind == pkDouble)
        out.D = EvalD(x);
    else
        out.I = EvalI(x);
}

int64_t TExpr::EvalI(TExec& x) {
    TPasValue v;
    Eval(x, v);
    return v.I;
}

double TExpr::EvalD(TExec& x) {
    TPasValue v;
    Eval(x, v);
    return v.D;
}

// Valid when IsLValue holds; a base that is no lvalue returns nullptr from Ref.
TPasValue* TFieldExpr::Ref(TExec& x) {
    return &Base->Ref(x)->E[static_cast<size_t>(Index)];
}

// From a variable just the one field is copied. A record without storage, such as a function
// result, is first evaluated whole into a temporary, from which the field can be moved.
void TFieldExpr::Eval(TExec& x, TPasValue& out) {
    if (Base->IsLValue()) {
        out = *Ref(x);
        return;
    }
    TPasValue t;
    Base->Eval(x, t);
    out = std::move(t.E[static_cast<size_t>(Index)]);
}

int64_t TFieldExpr::EvalI(TExec& x) {
    if (Base->IsLValue()) return Ref(x)->I;
    TPasValue t;
    Base->Eval(x, t);
    return t.E[static_cast<size_t>(Index)].I;
}

double TFieldExpr::EvalD(TExec& x) {
    if (Base->IsLValue()) return Ref(x)->D;
    TPasValue t;
    Base->Eval(x, t);
    return t.E[static_cast<size_t>(Index)].D;
}

// Finds an element after checking its index. Static arrays are stored from 0 whatever their
// bounds: with 5..9, index 7 is element 2.
TPasValue* TIndexExpr::Element(TExec& x, TPasValue& base, int64_t i) {
    const TPasType* t = Base->Type;
    if (t->Kind == pkArray) {
        if (i < t->Low || i > t->High)
            x.Fail(Row, ecRange,
                   fmt::format("Az index ({}) a tömb határain ({}..{}) kívül esik.", i, t->Low, t->High));
        return &base.E[static_cast<size_t>(i - t->Low)];
    }
    const int64_t n = base.A ? static_cast<int64_t>(base.A->size()) : 0;
    if (i < 0 || i >= n)
        x.Fail(Row, ecRange,
               n == 0 ? fmt::format("Az index ({}) egy üres tömbre mutat.", i)
                      : fmt::format("Az index ({}) a tömb határain (0..{}) kívül esik.", i, n - 1));
    // Set while Call resolves a var argument: the storage is recorded so that the pointer returned
    // here stays valid during the call.
    if (x.WantKeep) x.KeepList.push_back(base.A);
    return &(*base.A)[static_cast<size_t>(i)];
}

// The index comes first because it may call a function that replaces the array; a pointer taken
// earlier could then be stale. In a[i][j] this means j is evaluated before i.
TPasValue* TIndexExpr::Ref(TExec& x) {
    const int64_t i = Index->EvalI(x);
    return Element(x, *Base->Ref(x), i);
}

namespace {
// String indexes start at 1. The unsigned cast keeps bytes above 127 in Char's range: byte 0xE1
// gives 225, not -31.
int64_t CharAt(TExec& x, int32_t row, const std::string& s, int64_t i) {
    if (i < 1 || i > static_cast<int64_t>(s.size()))
        x.Fail(row, ecRange,
               fmt::format("A karakterlánc indexe ({}) a határain (1..{}) kívül esik.", i, s.size()));
    return static_cast<unsigned char>(s[static_cast<size_t>(i - 1)]);
}
} // namespace

// Strings are handled here because s[i] is a Char and so an ordinal; Eval also sends it this way.
int64_t TIndexExpr::EvalI(TExec& x) {
    const int64_t i = Index->EvalI(x);
    if (Base->IsLValue()) {
        TPasValue* b = Base->Ref(x);
        if (Base->Type->Kind == pkString) return CharAt(x, Row, b->S, i);
        return Element(x, *b, i)->I;
    }
    TPasValue t;
    Base->Eval(x, t);
    if (Base->Type->Kind == pkString) return CharAt(x, Row, t.S, i);
    return Element(x, t, i)->I;
}

double TIndexExpr::EvalD(TExec& x) {
    const int64_t i = Index->EvalI(x);
    if (Base->IsLValue()) return Element(x, *Base->Ref(x), i)->D;
    TPasValue t;
    Base->Eval(x, t);
    return Element(x, t, i)->D;
}

void TIndexExpr::Eval(TExec& x, TPasValue& out) {
    if (Type->Kind == pkDouble) {
        out.D = EvalD(x);
        return;
    }
    if (IsOrdinal(Type)) {
        out.I = EvalI(x);
        return;
    }
    const int64_t i = Index->EvalI(x);
    if (Base->IsLValue()) {
        out = *Element(x, *Base->Ref(x), i);
        return;
    }
    TPasValue t;
    Base->Eval(x, t);
    // Copied, not moved: the temporary may be a dynamic array whose storage other variables share,
    // and moving would empty their element.
    out = *Element(x, t, i);
}

// A Boolean is flipped between 0 and 1, since inverting its bits would turn 1 into another nonzero
// value. For integers, not 5 is -6, and negating the smallest Integer wraps back to itself.
int64_t TUnaryExpr::EvalI(TExec& x) {
    const uint64_t v = static_cast<uint64_t>(A->EvalI(x));
    if (Type->Kind == pkBoolean) return v ? 0 : 1;
    const uint64_t r = Op == opNeg ? uint64_t(0) - v : ~v;
    return Type->Kind == pkInt64 ? static_cast<int64_t>(r) : Wrap32(r);
}

double TUnaryExpr::EvalD(TExec& x) {
    return -A->EvalD(x);
}

void TUnaryExpr::Eval(TExec& x, TPasValue& out) {
    if (Type->Kind == pkDouble)
        out.D = EvalD(x);
    else
        out.I = EvalI(x);
}

// Computes on unsigned copies, where overflow is defined, and narrows at the end unless Wide: as
// Integer, 2147483647 + 1 gives -2147483648.
int64_t TIntBinExpr::EvalI(TExec& x) {
    const int64_t a = A->EvalI(x);
    const int64_t b = B->EvalI(x);
    const uint64_t ua = static_cast<uint64_t>(a), ub = static_cast<uint64_t>(b);
    uint64_t r = 0;
    switch (Op) {
    case opAdd:
        r = ua + ub;
        break;
    case opSub:
        r = ua - ub;
        break;
    case opMul:
        r = ua * ub;
        break;
    case opDiv:
        if (b == 0) x.Fail(Row, ecDivByZero, "Nullával való osztás (div).");
        // Dividing the smallest Int64 by -1 overflows, which is undefined in C++ and traps on some
        // processors; the unsigned negation wraps instead. The same holds for mod, where the
        // remainder is 0.
        r = b == -1 ? uint64_t(0) - ua : static_cast<uint64_t>(a / b);
        break;
    case opMod:
        if (b == 0) x.Fail(Row, ecDivByZero, "Nullával való osztás (mod).");
        // The remainder takes the sign of the left operand: -7 mod 3 is -1.
        r = b == -1 ? 0 : static_cast<uint64_t>(a % b);
        break;
    case opAnd:
        r = ua & ub;
        break;
    case opOr:
        r = ua | ub;
        break;
    case opXor:
        r = ua ^ ub;
        break;
    case opShl:
        // The count is masked because shifting by the full width or more is undefined in C++: an
        // Integer shl 33 shifts by 1.
        r = Wide ? ua << (ub & 63) : uint64_t(static_cast<uint32_t>(ua) << (ub & 31));
        break;
    case opShr:
        // Zeros come in from the left. The narrow case first drops the sign-extended upper half,
        // so the Integer -1 shr 1 is 2147483647.
        r = Wide ? ua >> (ub & 63) : uint64_t(static_cast<uint32_t>(ua) >> (ub & 31));
        break;
    default:
        break;
    }
    return Wide ? static_cast<int64_t>(r) : Wrap32(r);
}

double TDblBinExpr::EvalD(TExec& x) {
    const double a = A->EvalD(x);
    const double b = B->EvalD(x);
    switch (Op) {
    case opAdd:
        return a + b;
    case opSub:
        return a - b;
    case opMul:
        return a * b;
    case opDivide:
        // Raises a script error where floating-point division would quietly give infinity or NaN;
        // negative zero is caught too.
        if (b == 0) x.Fail(Row, ecDivByZero, "Nullával való osztás.");
        return a / b;
    default:
        return 0;
    }
}

// Both operands must deliver their text in S, which a Char does through cvCharToStr. The left
// buffer is reused for the result, saving a copy.
void TConcatExpr::Eval(TExec& x, TPasValue& out) {
    TPasValue a, b;
    A->Eval(x, a);
    B->Eval(x, b);
    x.CheckString(Row, static_cast<int64_t>(a.S.size() + b.S.size()));
    out.S = std::move(a.S);
    out.S += b.S;
}

int64_t TCompareExpr::EvalI(TExec& x) {
    int c = 0;
    if (Class == ccOrdinal) {
        const int64_t a = A->EvalI(x), b = B->EvalI(x);
        c = a < b ? -1 : (a > b ? 1 : 0);
    } else if (Class == ccDouble) {
        // Doubles are compared directly instead of through c: a NaN is neither less nor greater,
        // so c would stay 0 and make it equal to everything.
        const double a = A->EvalD(x), b = B->EvalD(x);
        switch (Op) {
        case opEq:
            return a == b;
        case opNe:
            return a != b;
        case opLt:
            return a < b;
        case opLe:
            return a <= b;
        case opGt:
            return a > b;
        case opGe:
            return a >= b;
        default:
            return 0;
        }
    } else {
        TPasValue a, b;
        A->Eval(x, a);
        B->Eval(x, b);
        // Compares by byte value, so 'B' (66) sorts before 'a' (97), and a prefix sorts before the
        // longer text.
        c = a.S.compare(b.S);
    }
    switch (Op) {
    case opEq:
        return c == 0;
    case opNe:
        return c != 0;
    case opLt:
        return c < 0;
    case opLe:
        return c <= 0;
    case opGt:
        return c > 0;
    case opGe:
        return c >= 0;
    default:
        return 0;
    }
}

int64_t TLogicExpr::EvalI(TExec& x) {
    const bool a = A->EvalI(x) != 0;
    // The right side is skipped when the left one decides, so in (i < n) and (a[i] = 0) an i past
    // the end causes no range error.
    if (IsAnd ? !a : a) return a;
    return B->EvalI(x) != 0;
}

// Tests the members in order and stops at the first match, so later ones are not evaluated. For 5
// in [1, 3..7], 1 fails and 3..7 matches; a range whose low end exceeds its high end matches
// nothing.
int64_t TInSetExpr::EvalI(TExec& x) {
    const int64_t v = A->EvalI(x);
    for (auto& [lo, hi] : Ranges) {
        const int64_t l = lo->EvalI(x);
        if (!hi) {
            if (v == l) return 1;
        } else if (v >= l && v <= hi->EvalI(x)) {
            return 1;
        }
    }
    return 0;
}

// The narrowing kinds cut without an error: to 32 bits 4294967297 becomes 1, and to Char 321
// becomes 65.
int64_t TConvExpr::EvalI(TExec& x) {
    const int64_t v = A->EvalI(x);
    switch (Kind) {
    case cvTo32:
        return Wrap32(static_cast<uint64_t>(v));
    case cvToBool:
        return v != 0;
    case cvToChar:
        return v & 0xFF;
    default:
        return v;
    }
}

double TConvExpr::EvalD(TExec& x) {
    // Integers beyond 2^53 may be rounded to the nearest double.
    return static_cast<double>(A->EvalI(x));
}

void TConvExpr::Eval(TExec& x, TPasValue& out) {
    switch (Kind) {
    case cvToDouble:
        out.D = EvalD(x);
        return;
    case cvCharToStr:
        out.S.assign(1, static_cast<char>(A->EvalI(x)));
        return;
    // Builds new storage, counted against the memory limit, so later writes do not reach the
    // static array. Indexes shift to start at 0: element 1 of array[1..3] becomes element 0.
    case cvStaticToDyn: {
        TPasValue v;
        A->Eval(x, v);
        out.A = x.NewArray(Row, Type->Elem, static_cast<int64_t>(v.E.size()));
        for (size_t i = 0; i < v.E.size(); ++i) (*out.A)[i] = std::move(v.E[i]);
        return;
    }
    default:
        out.I = EvalI(x);
        return;
    }
}

// ============================================================== statements

TFlow TBlockStmt::Exec(TExec& x) {
    for (const TStmtPtr& s : List) {
        const TFlow f = s->Exec(x);
        // Continue also leaves the block here; the enclosing loop then takes it as the end of the
        // pass.
        if (f != flNormal) return f;
    }
    return flNormal;
}

// The value is evaluated before the target's address is taken, since a function called in it may
// replace the array that holds the target. In a[F] := G, G therefore runs before F.
TFlow TAssignStmt::Exec(TExec& x) {
    if (Count) x.Step();
    const TPasType* t = Target->Type;
    if (IsOrdinal(t)) {
        const int64_t v = Value->EvalI(x);
        Target->Ref(x)->I = v;
    } else if (t->Kind == pkDouble) {
        const double v = Value->EvalD(x);
        Target->Ref(x)->D = v;
    } else {
        TPasValue v;
        Value->Eval(x, v);
        AssignValue(*Target->Ref(x), std::move(v));
    }
    return flNormal;
}

// The added text is evaluated into its own copy first, so s := s + s works although s grows in
// place. The length is checked before s changes.
TFlow TAppendStmt::Exec(TExec& x) {
    x.Step();
    TPasValue v;
    Value->Eval(x, v);
    TPasValue* t = Target->Ref(x);
    x.CheckString(Row, static_cast<int64_t>(t->S.size() + v.S.size()));
    t->S += v.S;
    return flNormal;
}

TFlow TCharAssignStmt::Exec(TExec& x) {
    x.Step();
    const int64_t i = Index->EvalI(x);
    const int64_t c = Value->EvalI(x);
    TPasValue* s = Str->Ref(x);
    // Called for its range check alone. An index one past the end fails, so this statement cannot
    // lengthen a string.
    CharAt(x, Index->Row, s->S, i);
    s->S[static_cast<size_t>(i - 1)] = static_cast<char>(c);
    return flNormal;
}

TFlow TCallStmt::Exec(TExec& x) {
    x.Step();
    TPasValue v;
    Call->Eval(x, v);
    return flNormal;
}

TFlow TIfStmt::Exec(TExec& x) {
    x.Step();
    if (Cond->EvalI(x)) return Then ? Then->Exec(x) : flNormal;
    return Else ? Else->Exec(x) : flNormal;
}

TFlow TWhileStmt::Exec(TExec& x) {
    for (;;) {
        // Stepping at each test lets a stop request end an endless loop even when its body is
        // empty.
        x.Step();
        if (!Cond->EvalI(x)) return flNormal;
        if (!Body) continue;
        const TFlow f = Body->Exec(x);
        if (f == flBreak) return flNormal;
        if (f == flExit) return flExit;
    }
}

// The body runs at least once. A Continue in it falls through to the step and the condition, as a
// normal end does.
TFlow TRepeatStmt::Exec(TExec& x) {
    for (;;) {
        const TFlow f = Body.Exec(x);
        if (f == flBreak) return flNormal;
        if (f == flExit) return flExit;
        x.Step();
        if (Cond->EvalI(x)) return flNormal;
    }
}

// The bounds are evaluated once, before the statement is counted, so changing them in the body has
// no effect. The loop keeps its own counter, and an assignment to the loop variable lasts until
// the next pass overwrites it. If no pass is due, the variable is left as it was.
TFlow TForStmt::Exec(TExec& x) {
    const int64_t from = From->EvalI(x);
    const int64_t to = To->EvalI(x);
    x.Step();
    if (Down ? from < to : from > to) return flNormal;
    for (int64_t i = from;;) {
        Var->Ref(x)->I = i;
        if (Body) {
            const TFlow f = Body->Exec(x);
            if (f == flBreak) return flNormal;
            if (f == flExit) return flExit;
        }
        // Tested before stepping, so a loop up to the largest Int64 does not overflow. From 1 to 3
        // the body sees 1, 2 and 3, and the variable is not advanced to 4.
        if (i == to) return flNormal;
        i = Down ? i - 1 : i + 1;
        x.Step();
    }
}

// The first matching arm wins. A single label is stored as a range with equal ends, so one test
// serves both forms; string ranges go by byte order, so 'abc' lies within 'a'..'b'.
TFlow TCaseStmt::Exec(TExec& x) {
    x.Step();
    if (IsString) {
        TPasValue s;
        Sel->Eval(x, s);
        for (TCaseArm& arm : Arms)
            for (auto& [lo, hi] : arm.Labels)
                if (s.S.compare(lo.S) >= 0 && s.S.compare(hi.S) <= 0)
                    return arm.Body ? arm.Body->Exec(x) : flNormal;
    } else {
        const int64_t v = Sel->EvalI(x);
        for (TCaseArm& arm : Arms)
            for (auto& [lo, hi] : arm.Labels)
                if (v >= lo.I && v <= hi.I) return arm.Body ? arm.Body->Exec(x) : flNormal;
    }
    return Else ? Else->Exec(x) : flNormal;
}

// Exit(value) stores the value in the result variable before the flow unwinds; Call then takes it
// from the result slot.
TFlow TFlowStmt::Exec(TExec& x) {
    x.Step();
    if (Value) {
        TPasValue v;
        Value->Eval(x, v);
        AssignValue(*Result->Ref(x), std::move(v));
    }
    return Flow;
}

TFlow TTryStmt::Exec(TExec& x) {
    x.Step();
    if (Finally) {
        TFlow f = flNormal;
        try {
            f = Body.Exec(x);
        } catch (const EPasError& e) {
            // Neither a fatal error nor a stop request, which is not an EPasError, runs the
            // finally part.
            if (e.Fatal) throw;
            // The original error continues after the handler, whose own flow result is dropped; an
            // error raised inside the handler takes its place.
            Handler.Exec(x);
            throw;
        }
        const TFlow h = Handler.Exec(x);
        // A Break, Continue or Exit in the finally part overrides the one that ended the body.
        return h != flNormal ? h : f;
    }
    try {
        return Body.Exec(x);
    } catch (const EPasError& e) {
        if (e.Fatal) throw;
    }
    // Reached after a catchable error in the body. An error raised here goes to the next try
    // further out.
    return Handler.Exec(x);
}
