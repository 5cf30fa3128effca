#pragma once
// The compiled form of an expression, shared by the compiler, the interpreter and the functions.
// A program is postfix code for a value stack; evaluation needs no recursion.
#include "data/uFieldExpr.h"

#include <string>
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
