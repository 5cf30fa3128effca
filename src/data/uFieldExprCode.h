#pragma once
// The compiled form of an expression, shared by the compiler, the interpreter and the functions.
// A program is postfix code for a value stack; evaluation needs no recursion.
#include "data/uFieldExpr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

enum TExprOp : int32_t {
    eoConst,      // push Value
    eoField,      // push the field Name
    eoAliasField, // Name is a field when the table has it, else the variable Name2
    eoVariable,   // push the $ variable Name
    eoOr,
    eoAnd,
    eoNot,
    eoCompare, // Arg: TExprCmp
    eoIsNull,  // Arg: 1 for IS NOT NULL
    eoIn,      // Arg: item count; Arg2: 1 for NOT IN
    eoLike,    // Arg: 1 caseless; Arg2: 1 for NOT
    eoConcat,
    eoAdd,
    eoSub,
    eoMul,
    eoDiv,
    eoNeg,
    eoCall, // Arg: TExprFunc; Arg2: value arguments on the stack; Names: name arguments
    eoFail  // raise EFieldExpr Name
};

enum TExprCmp : int32_t { ecEq, ecNe, ecLt, ecGt, ecLe, ecGe };

enum TExprFunc : int32_t {
    efMap,
    efLookup,
    efDistinctState,
    efChangeType,
    efState,
    efBase,
    efCountState,
    efChildState,
    efParent,
    efAdjacent,
    efCount,
    efSiblings,
    efUnique,
    efBaseUsed,
    efCodeList,
    efAreaIn,
    efIf,
    efCoalesce,
    efLength,
    efUpper,
    efLower,
    efTrim,
    efReplace,
    efLeft,
    efRight,
    efSubstr,
    efRegexpMatch,
    efAbs,
    efRound,
    efSigned,
    efUnknown
};

struct TExprInstr {
    int32_t Op = eoConst;
    int32_t Arg = 0;
    int32_t Arg2 = 0;
    TExprValue Value;
    std::string Name;
    std::string Name2;
    std::vector<std::string> Names;
};

struct TExprProgram {
    std::vector<TExprInstr> Code;
    bool NonNumeric = false;
    int32_t MaxStack = 0;
};

// ---- what the general interpreter and the direct road share

// Numbers equal within the stored files' tolerance: -1, 0 or 1. Inline: every comparison of
// numbers comes here.
inline int32_t CompareExprNumbers(double x, double y) {
    double m = std::max(std::fabs(x), std::fabs(y));
    // The scale is held in single precision, as the stored files' tolerance expects.
    double s = m <= std::numeric_limits<float>::max() ? static_cast<double>(static_cast<float>(m)) : m;
    if (s < 1) s = 1;
    if (std::fabs(x - y) <= s * 1e-9) return 0;
    return x < y ? -1 : 1;
}
// Whether a comparison of result c holds (a NULL involved: only = and <> can).
inline bool ExprCompareHolds(int32_t op, int32_t c, bool nullInvolved) {
    switch (op) {
    case ecEq:
        return c == 0;
    case ecNe:
        return c != 0;
    default:
        break;
    }
    if (nullInvolved) return false;
    switch (op) {
    case ecLt:
        return c < 0;
    case ecGt:
        return c > 0;
    case ecLe:
        return c <= 0;
    default:
        return c >= 0;
    }
}
// x, or EFieldExpr when the result left the finite numbers.
double ExprFiniteResult(double x);
// Functions that take their arguments' numbers, truth or the values whole, never a number's text.
bool ExprReadsNoArgumentText(int32_t func);

// While one lives, numbers set inside a run leave their text to TExprValue::FillText.
class TNumberTextLater {
public:
    TNumberTextLater();
    ~TNumberTextLater();
    TNumberTextLater(const TNumberTextLater&) = delete;
    TNumberTextLater& operator=(const TNumberTextLater&) = delete;

private:
    bool Before;
};

// The interpreter every program can run on.
void RunExprProgramGeneral(TExprParser& p, const TExprProgram& program, TExprValue& result);

// The direct road: a run over one object of the cache's table that reads the attribute lines in
// place, keeps numbers as numbers and skips the right side of AND and OR where the left decides
// and the skipped part cannot fail. It gives the general interpreter's result; false when it
// cannot run here or the run raised an error, in which case nothing it did is left behind (the
// values read are taken back) and the general interpreter is to run the object again.
bool RunExprProgramDirect(TExprParser& p, const TExprProgram& program, TExprValue& result);

// The message of a reference to a field the table lacks.
std::string UnknownFieldMessage(const std::string& name);

// When a run of the program on p's object would stop at a field its table lacks (or at the first
// field, without a table) before anything could fail, the message it would stop with: found without
// a run, so that objects of other tables cost no raised error. False where only the run can tell.
bool ExprStopsAtUnknownField(TExprParser& p, const TExprProgram& program, std::string& message);

// A value of the direct road: texts are views into the object's lines, the program's constants or
// the value's own buffer; a number's text is made only when read.
struct TDirectValue {
    int32_t Kind = vkNull;
    double Num = 0;        // 0 for texts, as in TExprValue
    std::string_view Text; // texts; numbers when TextMade
    bool TextMade = false; // a number's Text is there
    bool InOwn = false;    // Text points into Own
    int8_t Parsed = 0;     // texts: 0 not read as a number yet, 1 it is one (TextNum), 2 not
    double TextNum = 0;
    std::string Own;
};

struct TDirectStack {
    std::vector<TDirectValue> Values;
    std::vector<TExprValue> Args; // the arguments of calls handed to the general functions
    // The $ variable read last in the run, by name: read again, it gives the same value.
    const std::string* VariableName = nullptr;
    TExprValue Variable;
};
