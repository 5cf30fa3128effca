#pragma once
// The script language's tokens: identifiers and keywords without regard to case, comments in
// braces, "(* *)" and after "//", strings with doubled quotes and #n codes, decimal and $hex
// integers, reals with a fraction or an exponent. Bytes outside strings and comments that the
// language has no use for are errors.
#include <cstdint>
#include <string>
#include <vector>

enum TPasTok : int {
    tkEof,
    tkIdent,
    tkInt,
    tkReal,
    tkString,
    // keywords
    tkAnd,
    tkArray,
    tkBegin,
    tkCase,
    tkConst,
    tkDiv,
    tkDo,
    tkDownto,
    tkElse,
    tkEnd,
    tkExcept,
    tkFinally,
    tkFor,
    tkFunction,
    tkIf,
    tkIn,
    tkMod,
    tkNil,
    tkNot,
    tkOf,
    tkOr,
    tkProcedure,
    tkProgram,
    tkRecord,
    tkRepeat,
    tkSet,
    tkShl,
    tkShr,
    tkThen,
    tkTo,
    tkTry,
    tkType,
    tkUntil,
    tkVar,
    tkWhile,
    tkXor,
    tkUnsupported, // reserved words of the full language that scripts may not use
    // symbols
    tkPlus,
    tkMinus,
    tkStar,
    tkSlash,
    tkEq,
    tkNe,
    tkLt,
    tkLe,
    tkGt,
    tkGe,
    tkLParen,
    tkRParen,
    tkLBrack,
    tkRBrack,
    tkComma,
    tkSemi,
    tkColon,
    tkAssign,
    tkDot,
    tkDotDot
};

struct TPasToken {
    TPasTok Kind = tkEof;
    std::string Text;  // as written (identifiers), the value (strings)
    std::string Upper; // identifiers and keywords in upper case
    int64_t IntValue = 0;
    double RealValue = 0;
    bool Overflow = false; // an integer literal beyond 64 bits
    int32_t Row = 1;
    int32_t Col = 1;
};

struct TPasLexError {
    int32_t Row = 0;
    int32_t Col = 0;
    std::string Text;
};

// Tokens of text ending with tkEof; false with the first error.
bool LexPascal(const std::string& text, std::vector<TPasToken>& tokens, TPasLexError& error);
std::string PasUpper(std::string s);
const char* PasTokenText(TPasTok kind);
