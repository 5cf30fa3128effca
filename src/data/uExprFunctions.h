#pragma once
// Field references, $ variables and the functions of the expression language, as the interpreter
// calls them.
#include "data/uFieldExprCode.h"

#include <cstdint>
#include <string>

// The function table: the lower-case name, or efUnknown.
int32_t ExprFunctionId(const std::string& lowerName);
// Runs a compiled call: args point at Arg2 evaluated value arguments.
void EvalExprFunction(TExprParser& p, const TExprInstr& call, const TExprValue* args, TExprValue& value);
// round(x, t): x at t decimals (t < 0: tens, hundreds ...), halves away from zero.
double RoundTo(double x, int64_t t);
// The value of an eoAliasField instruction: the field Name when the table has it, else the variable Name2.
void EvalAliasName(TExprParser& p, const TExprInstr& in, TExprValue& value);
