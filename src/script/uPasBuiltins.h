#pragma once
// The built-in routines of the script language (the original engine's system unit as scripts use
// it): their names, and their evaluation for TBuiltinExpr. Host routines of the same name replace
// them, since the compiler looks the host's names up first.
#include <cstdint>
#include <string>

enum TBuiltin : int32_t {
    biAbs,
    biSqr,
    biSqrt,
    biSin,
    biCos,
    biArcTan,
    biExp,
    biLn,
    biPi,
    biRound,
    biTrunc,
    biInt,
    biFrac,
    biOdd,
    biMin,
    biMax,
    biInc,
    biDec,
    biOrd,
    biChr,
    biSucc,
    biPred,
    biLength,
    biSetLength,
    biCopy,
    biPos,
    biDelete,
    biInsert,
    biUpperCase,
    biLowerCase,
    biTrim,
    biTrimLeft,
    biTrimRight,
    biStringOfChar,
    biIntToStr,
    biStrToInt,
    biStrToIntDef,
    biFloatToStr,
    biStrToFloat,
    biFormat,
    biHigh,
    biLow,
    biBreak,
    biContinue,
    biExit,
    biCount
};

// -1 when upper names no built-in.
int32_t FindBuiltin(const std::string& upper);
// Whether a call with constant arguments may be computed by the compiler.
bool BuiltinFoldable(int32_t id);

// Text forms shared with the host: Pascal's FloatToStr (15 significant digits, "." always) and
// the conversions of StrToInt and StrToFloat (false: not a number of the type).
std::string PasFloatToStr(double v);
bool PasStrToInt(const std::string& s, int32_t& v);
bool PasStrToFloat(const std::string& s, double& v);
