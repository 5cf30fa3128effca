#pragma once
// The engine that users' scripts run on: a compiler and interpreter of the Pascal subset they are
// written in. It knows nothing of maps; the host adds its types, constants and routines from the
// compile event by their Pascal declaration texts and reaches the running script through the line
// event and Stop. Everything runs on the caller's thread and nothing a script does may crash it:
// recursion, memory and nesting have limits that end a run (or a compile) with an error.
//
// The line event fires once for every executed statement other than a compound (begin … end) or an
// empty one: each assignment, call, if, case, Break, Continue, Exit and try counts once when it
// starts, a while or repeat loop counts once at every test of its condition, and a for loop once
// when it starts and once before every further pass; so a loop with an empty body still counts.
// A stop request is honoured before the next counted statement starts.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A value of the script: ordinals (Integer, Int64, Boolean 0/1, Char 0..255) in I, reals in D,
// strings in S, the fields of a record or the elements of a static array in E, the elements of a
// dynamic array in A (shared on assignment, as the language does).
struct TPasValue {
    int64_t I = 0;
    double D = 0;
    std::string S;
    std::vector<TPasValue> E;
    std::shared_ptr<std::vector<TPasValue>> A;
};

enum TPasParamMode : int { pmValue, pmConst, pmVar, pmOut };

struct TPasParamInfo {
    std::string Name;
    TPasParamMode Mode = pmValue;
    std::string TypeName;
};

// A routine the compiler verified. Routines the compiler makes itself have internal names
// beginning with "!" ("!MAIN": the main block).
struct TPasProcInfo {
    std::string Name;         // as written
    std::string InternalName; // upper case
    int32_t Row = 0;
    std::vector<TPasParamInfo> Params;
    std::string ResultType; // empty for a procedure
};

// A compile message: row and column from 1 (0 for a registration), and its Hungarian text.
struct TPasMessage {
    int32_t Row = 0;
    int32_t Col = 0;
    std::string Text;
};

enum TPasRunResult : int { rrOk, rrStopped, rrNoProc, rrError };

enum TPasErrorCode : int {
    ecNone,
    ecRuntime,
    ecDivByZero,
    ecRange,
    ecConvert,
    ecRecursion,
    ecMemory,
    ecHost,
    ecNoProc,
    ecNotCompiled
};

struct TPasLimits {
    int32_t MaxCallDepth = 1000;
    // Nesting of statements, expressions and types, checked by the compiler.
    int32_t MaxNesting = 300;
    // Bytes of arrays, frames and one string that a run may hold.
    int64_t MaxMemory = int64_t(512) << 20;
    int64_t MaxStringLength = int64_t(64) << 20;
    // Machine stack a run may use below where it started.
    size_t MaxStackBytes = size_t(3) << 20;
};

// The arguments of a host routine, converted to its declared parameter types; var and out
// arguments are the caller's variables.
class TPasCall {
public:
    int32_t Count() const { return static_cast<int32_t>(FArgs.size()); }
    const TPasValue& Arg(int32_t i) const { return *FArgs.at(static_cast<size_t>(i)); }
    int64_t Int(int32_t i) const { return Arg(i).I; }
    double Dbl(int32_t i) const { return Arg(i).D; }
    bool Bool(int32_t i) const { return Arg(i).I != 0; }
    const std::string& Str(int32_t i) const { return Arg(i).S; }
    TPasValue& Var(int32_t i) { return *FArgs.at(static_cast<size_t>(i)); }
    // Shaped for the declared result type (a record has its fields).
    TPasValue& Result() { return FResult; }
    int32_t Row() const { return FRow; }
    // Ends the call with a run-time error at the calling row; a script may catch it.
    [[noreturn]] void Fail(const std::string& text) const;

    std::vector<TPasValue*> FArgs;
    TPasValue FResult;
    int32_t FRow = 0;
};

using TPasHostProc = std::function<void(TPasCall&)>;

struct TPasProgram;

class TPasScript {
public:
    TPasScript();
    ~TPasScript();
    TPasScript(const TPasScript&) = delete;
    TPasScript& operator=(const TPasScript&) = delete;

    // A text without the main block (procedures only) compiles.
    bool AllowNoMainBlock = false;
    TPasLimits Limits;

    // Called at the start of every compile; the host registers its API from here.
    std::function<void(TPasScript&)> OnCompile;
    std::function<void()> OnLine;
    // Once per routine after a successful parse, in declaration order, the main block last;
    // false refuses the routine (a compile error).
    std::function<bool(const TPasProcInfo&)> OnVerifyProc;

    // Registration, valid from OnCompile. A text that does not parse or names an unknown type is a
    // compile message that names it; the call answers false. A routine with the name of a built-in
    // replaces the built-in.
    bool AddType(const std::string& name, const std::string& declaration);
    bool AddConstant(const std::string& name, const std::string& typeName, int64_t value);
    bool AddFunction(const std::string& declaration, TPasHostProc proc);
    template <class T> bool AddMethod(const std::string& declaration, T* self, void (T::*method)(TPasCall&)) {
        return AddFunction(declaration, [self, method](TPasCall& c) { (self->*method)(c); });
    }

    bool Compile(const std::string& text);
    const std::vector<TPasMessage>& Messages() const { return FMessages; }

    // Runs the main block (nothing when the script has none).
    TPasRunResult Execute();
    // Runs a parameterless procedure; rrNoProc (ErrorText says why) when there is none.
    TPasRunResult ExecuteProc(const std::string& name);
    // Safe at any time; a run ends before its next statement.
    void Stop() { FStop = true; }
    bool IsRunning() const { return FRunning; }
    int64_t LinesExecuted() const { return FLines; }

    TPasErrorCode ErrorCode() const { return FErrorCode; }
    int32_t ErrorRow() const { return FErrorRow; }
    const std::string& ErrorText() const { return FErrorText; }

private:
    TPasRunResult Run(const std::string* procName);
    void AddMessage(int32_t row, int32_t col, const std::string& text);

    std::unique_ptr<TPasProgram> FProgram;
    std::unique_ptr<TPasProgram> FBuilding;
    std::vector<TPasMessage> FMessages;
    bool FStop = false;
    bool FRunning = false;
    int64_t FLines = 0;
    TPasErrorCode FErrorCode = ecNone;
    int32_t FErrorRow = 0;
    std::string FErrorText;
};
