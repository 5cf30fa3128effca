#pragma once
// The compiled form of a script: types, routines and a tree of typed expression and statement
// nodes that evaluate themselves on an executor. Built by the parser (uPasParser), run by
// TPasScript. Types are resolved and conversions made explicit by the parser, so a node never
// checks a type at run time; ordinals are in TPasValue::I and reals in TPasValue::D.
#include "script/uPasScript.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

enum TPasKind : int {
    pkInteger,
    pkInt64,
    pkDouble,
    pkBoolean,
    pkChar,
    pkString,
    pkRecord,
    pkArray,    // static, bounds Low..High
    pkDynArray, // from 0
    pkNil,
    pkVoid
};

struct TPasType {
    TPasKind Kind = pkVoid;
    std::string Name;
    std::vector<std::string> FieldNames; // as written
    std::vector<std::string> FieldUpper;
    std::vector<const TPasType*> FieldTypes;
    int64_t Low = 0, High = -1;
    const TPasType* Elem = nullptr;
    int64_t Bytes = 0; // what one value holds, for the memory limit
};

extern const TPasType TypeInteger, TypeInt64, TypeDouble, TypeBoolean, TypeChar, TypeString, TypeNil,
    TypeVoid;

inline bool IsOrdinal(const TPasType* t) {
    return t->Kind == pkInteger || t->Kind == pkInt64 || t->Kind == pkBoolean || t->Kind == pkChar;
}
inline bool IsIntegral(const TPasType* t) {
    return t->Kind == pkInteger || t->Kind == pkInt64;
}
inline bool IsNumeric(const TPasType* t) {
    return IsIntegral(t) || t->Kind == pkDouble;
}
inline bool IsStrLike(const TPasType* t) {
    return t->Kind == pkString || t->Kind == pkChar;
}
bool SameType(const TPasType* a, const TPasType* b);
std::string TypeName(const TPasType* t);
// Gives v the shape and zero value of t.
void InitValue(const TPasType* t, TPasValue& v);
// Copies src into dst keeping dst's storage of fields and elements, which var parameters may hold.
void AssignValue(TPasValue& dst, const TPasValue& src);
void AssignValue(TPasValue& dst, TPasValue&& src);

class TExec;
struct TRoutine;

enum TFlow : int { flNormal, flBreak, flContinue, flExit };

struct TExpr {
    const TPasType* Type = &TypeVoid;
    int32_t Row = 0, Col = 0;
    int32_t Depth = 1;
    bool Const = false; // folded by the parser into a TConstExpr
    virtual ~TExpr() = default;
    virtual void Eval(TExec& x, TPasValue& out);
    virtual int64_t EvalI(TExec& x);
    virtual double EvalD(TExec& x);
    // The storage of an lvalue; nullptr for other expressions.
    virtual TPasValue* Ref(TExec&) { return nullptr; }
    virtual bool IsLValue() const { return false; }
};
using TExprPtr = std::unique_ptr<TExpr>;

struct TStmt {
    int32_t Row = 0;
    virtual ~TStmt() = default;
    virtual TFlow Exec(TExec& x) = 0;
};
using TStmtPtr = std::unique_ptr<TStmt>;

struct TParam {
    std::string Name;
    TPasParamMode Mode = pmValue;
    const TPasType* Type = nullptr;
};

struct TRoutine {
    std::string Name, Upper;
    int32_t Row = 0;
    std::vector<TParam> Params;
    const TPasType* Result = nullptr; // nullptr: a procedure
    bool Defined = false;             // has a body (or is a host routine)
    bool Forward = false;
    TPasHostProc Host;
    std::vector<const TPasType*> SlotTypes; // params, Result, locals
    int32_t ResultSlot = -1;
    int64_t FrameBytes = 0;
    TStmtPtr Body;
};

enum TSymKind : int { skConst, skType, skVar, skRoutine, skBuiltin };

struct TSym {
    TSymKind Kind = skConst;
    const TPasType* Type = nullptr;
    TPasValue Value;
    bool Global = false;
    bool ReadOnly = false;
    int32_t Slot = 0;
    TRoutine* Routine = nullptr;
    int32_t Builtin = -1;
};

struct TPasProgram {
    std::vector<std::unique_ptr<TPasType>> Types;
    std::vector<std::unique_ptr<TRoutine>> Routines; // script routines in declaration order
    std::vector<std::unique_ptr<TRoutine>> HostRoutines;
    std::unordered_map<std::string, TSym> Globals;
    std::unordered_map<std::string, TSym> Host;
    std::vector<const TPasType*> GlobalTypes;
    std::vector<std::pair<int32_t, TExprPtr>> GlobalInits;
    TStmtPtr Main;
    int32_t MainRow = 0;
};

struct EPasError {
    TPasErrorCode Code = ecRuntime;
    int32_t Row = 0;
    std::string Text;
    bool Fatal = false; // limits: never caught by the script
};
struct EPasHalt {};

struct TFrame {
    std::vector<TPasValue> Slots;
    std::vector<TPasValue*> Ptr;
    // Storage of dynamic arrays that var parameters point into, kept while the call lasts.
    std::vector<std::shared_ptr<std::vector<TPasValue>>> Keep;
};

class TExec {
public:
    TExec(TPasProgram& p, const TPasLimits& limits, bool& stop, int64_t& lines,
          const std::function<void()>& onLine);
    void Step() {
        if (StopFlag) throw EPasHalt{};
        ++Lines;
        if (OnLine) OnLine();
    }
    [[noreturn]] void Fail(int32_t row, TPasErrorCode code, std::string text) const;
    [[noreturn]] void FailLimit(int32_t row, TPasErrorCode code, std::string text) const;
    void CheckString(int32_t row, int64_t length) const;
    // New storage of a dynamic array, counted against the memory limit while it lives.
    std::shared_ptr<std::vector<TPasValue>> NewArray(int32_t row, const TPasType* elem, int64_t n);
    void InitGlobals();
    void Call(int32_t row, TRoutine& r, const std::vector<TExprPtr>& args, TPasValue* out);

    TPasProgram& P;
    const TPasLimits& L;
    bool& StopFlag;
    int64_t& Lines;
    const std::function<void()>& OnLine;
    TFrame G;
    TFrame* Cur = &G;
    int32_t Depth = 0;
    std::shared_ptr<int64_t> Mem;
    const char* StackBase = nullptr;
    bool WantKeep = false;
    std::vector<std::shared_ptr<std::vector<TPasValue>>> KeepList;
};

// ---- expression nodes

struct TConstExpr : TExpr {
    TPasValue V;
    void Eval(TExec&, TPasValue& out) override { out = V; }
    int64_t EvalI(TExec&) override { return V.I; }
    double EvalD(TExec&) override { return V.D; }
};

struct TVarExpr : TExpr {
    bool Global = false;
    int32_t Slot = 0;
    TPasValue* Ref(TExec& x) override { return (Global ? x.G : *x.Cur).Ptr[static_cast<size_t>(Slot)]; }
    bool IsLValue() const override { return true; }
    void Eval(TExec& x, TPasValue& out) override { out = *Ref(x); }
    int64_t EvalI(TExec& x) override { return Ref(x)->I; }
    double EvalD(TExec& x) override { return Ref(x)->D; }
};

struct TFieldExpr : TExpr {
    TExprPtr Base;
    int32_t Index = 0;
    TPasValue* Ref(TExec& x) override;
    bool IsLValue() const override { return Base->IsLValue(); }
    void Eval(TExec& x, TPasValue& out) override;
    int64_t EvalI(TExec& x) override;
    double EvalD(TExec& x) override;
};

struct TIndexExpr : TExpr {
    TExprPtr Base, Index;
    TPasValue* Ref(TExec& x) override;
    bool IsLValue() const override { return Base->Type->Kind != pkString && Base->IsLValue(); }
    void Eval(TExec& x, TPasValue& out) override;
    int64_t EvalI(TExec& x) override;
    double EvalD(TExec& x) override;

private:
    TPasValue* Element(TExec& x, TPasValue& base, int64_t i);
};

enum TPasOp : int {
    opAdd,
    opSub,
    opMul,
    opDivide,
    opDiv,
    opMod,
    opAnd,
    opOr,
    opXor,
    opShl,
    opShr,
    opEq,
    opNe,
    opLt,
    opLe,
    opGt,
    opGe,
    opNeg,
    opNot
};

struct TUnaryExpr : TExpr {
    TPasOp Op = opNeg;
    TExprPtr A;
    int64_t EvalI(TExec& x) override;
    double EvalD(TExec& x) override;
    void Eval(TExec& x, TPasValue& out) override;
};

// Integer arithmetic wraps in 32 (Integer) or 64 bits (Int64), as without overflow checks.
struct TIntBinExpr : TExpr {
    TPasOp Op = opAdd;
    bool Wide = false;
    TExprPtr A, B;
    int64_t EvalI(TExec& x) override;
    void Eval(TExec& x, TPasValue& out) override { out.I = EvalI(x); }
};

struct TDblBinExpr : TExpr {
    TPasOp Op = opAdd;
    TExprPtr A, B;
    double EvalD(TExec& x) override;
    void Eval(TExec& x, TPasValue& out) override { out.D = EvalD(x); }
};

struct TConcatExpr : TExpr {
    TExprPtr A, B;
    void Eval(TExec& x, TPasValue& out) override;
};

enum TCmpClass : int { ccOrdinal, ccDouble, ccString };

struct TCompareExpr : TExpr {
    TPasOp Op = opEq;
    TCmpClass Class = ccOrdinal;
    TExprPtr A, B;
    int64_t EvalI(TExec& x) override;
    void Eval(TExec& x, TPasValue& out) override { out.I = EvalI(x); }
};

struct TLogicExpr : TExpr {
    bool IsAnd = true;
    TExprPtr A, B;
    int64_t EvalI(TExec& x) override;
    void Eval(TExec& x, TPasValue& out) override { out.I = EvalI(x); }
};

struct TInSetExpr : TExpr {
    TExprPtr A;
    std::vector<std::pair<TExprPtr, TExprPtr>> Ranges; // second empty for a single element
    int64_t EvalI(TExec& x) override;
    void Eval(TExec& x, TPasValue& out) override { out.I = EvalI(x); }
};

enum TConvKind : int { cvToDouble, cvTo32, cvCharToStr, cvToBool, cvToChar, cvStaticToDyn };

struct TConvExpr : TExpr {
    TConvKind Kind = cvToDouble;
    TExprPtr A;
    int64_t EvalI(TExec& x) override;
    double EvalD(TExec& x) override;
    void Eval(TExec& x, TPasValue& out) override;
};

struct TCallExpr : TExpr {
    TRoutine* R = nullptr;
    std::vector<TExprPtr> Args;
    void Eval(TExec& x, TPasValue& out) override { x.Call(Row, *R, Args, &out); }
    int64_t EvalI(TExec& x) override {
        TPasValue v;
        x.Call(Row, *R, Args, &v);
        return v.I;
    }
    double EvalD(TExec& x) override {
        TPasValue v;
        x.Call(Row, *R, Args, &v);
        return v.D;
    }
};

// A built-in routine; Id is one of the TBuiltin values of uPasBuiltins.
struct TBuiltinExpr : TExpr {
    int32_t Id = 0;
    std::vector<TExprPtr> Args;
    void Eval(TExec& x, TPasValue& out) override;
};

// ---- statements

struct TBlockStmt : TStmt {
    std::vector<TStmtPtr> List;
    TFlow Exec(TExec& x) override;
};

struct TAssignStmt : TStmt {
    TExprPtr Target, Value;
    bool Count = true; // initialisers of declared variables are no statements of the script
    TFlow Exec(TExec& x) override;
};

// s := s + t, appended in place.
struct TAppendStmt : TStmt {
    TExprPtr Target, Value;
    TFlow Exec(TExec& x) override;
};

struct TCharAssignStmt : TStmt {
    TExprPtr Str, Index, Value;
    TFlow Exec(TExec& x) override;
};

struct TCallStmt : TStmt {
    TExprPtr Call;
    TFlow Exec(TExec& x) override;
};

struct TIfStmt : TStmt {
    TExprPtr Cond;
    TStmtPtr Then, Else;
    TFlow Exec(TExec& x) override;
};

struct TWhileStmt : TStmt {
    TExprPtr Cond;
    TStmtPtr Body;
    TFlow Exec(TExec& x) override;
};

struct TRepeatStmt : TStmt {
    TExprPtr Cond;
    TBlockStmt Body;
    TFlow Exec(TExec& x) override;
};

struct TForStmt : TStmt {
    TExprPtr Var, From, To;
    bool Down = false;
    TStmtPtr Body;
    TFlow Exec(TExec& x) override;
};

struct TCaseArm {
    std::vector<std::pair<TPasValue, TPasValue>> Labels; // ranges; single labels twice
    TStmtPtr Body;
};

struct TCaseStmt : TStmt {
    TExprPtr Sel;
    bool IsString = false;
    std::vector<TCaseArm> Arms;
    std::unique_ptr<TBlockStmt> Else;
    TFlow Exec(TExec& x) override;
};

struct TFlowStmt : TStmt {
    TFlow Flow = flBreak;
    TExprPtr Value;  // Exit(value)
    TExprPtr Result; // where it goes
    TFlow Exec(TExec& x) override;
};

struct TTryStmt : TStmt {
    TBlockStmt Body, Handler;
    bool Finally = true;
    TFlow Exec(TExec& x) override;
};

// ---- the parser's entry points (uPasParser)

struct TPasCompileContext {
    TPasProgram& P;
    const TPasLimits& Limits;
    std::vector<TPasMessage>& Messages;
};

// Parses a whole script into ctx.P; false with messages.
bool ParseScript(TPasCompileContext& ctx, const std::string& text, bool allowNoMain);
// Registration texts; false with a message that names them.
bool ParseHostType(TPasCompileContext& ctx, const std::string& name, const std::string& text);
bool ParseHostRoutine(TPasCompileContext& ctx, const std::string& text, TPasHostProc proc);
