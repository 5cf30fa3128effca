/*
 * Compiles Pascal source into a program tree and runs either its main block or one named routine.
 * Compile opens a build, lets the OnCompile handler register host types, constants and routines
 * into it, parses the text, and offers the routines to OnVerifyProc before publishing the result.
 * Registration therefore works only while Compile is in progress. Execute and ExecuteProc share
 * Run, which turns exceptions from the interpreter into a result code plus the stored error code,
 * row and text.
 */
#include "script/uPasScript.h"

#include "script/uPasLexer.h"
#include "script/uPasTree.h"

#include <fmt/format.h>

#include <utility>

namespace {
// Marks the script running and clears the mark on every way out.
class TRunning {
public:
    explicit TRunning(bool& flag) : Flag(flag) { Flag = true; }
    ~TRunning() { Flag = false; }
    // A copy's destructor would clear the shared flag while the run is still going, so copying is
    // disabled.
    TRunning(const TRunning&) = delete;
    TRunning& operator=(const TRunning&) = delete;

private:
    bool& Flag;
};

} // namespace

TPasScript::TPasScript() = default;
TPasScript::~TPasScript() = default;

void TPasScript::AddMessage(int32_t row, int32_t col, const std::string& text) {
    FMessages.push_back({row, col, text});
}

bool TPasScript::AddType(const std::string& name, const std::string& declaration) {
    if (!FBuilding) {
        AddMessage(0, 0, "Típus csak fordításkor regisztrálható: " + name);
        return false;
    }
    TPasCompileContext ctx{*FBuilding, Limits, FMessages};
    return ParseHostType(ctx, name, declaration);
}

bool TPasScript::AddConstant(const std::string& name, const std::string& typeName, int64_t value) {
    if (!FBuilding) {
        AddMessage(0, 0, "Állandó csak fordításkor regisztrálható: " + name);
        return false;
    }
    const std::string upper = PasUpper(typeName);
    const TPasType* t = nullptr;
    if (upper == "INTEGER" || upper == "LONGINT")
        t = &TypeInteger;
    else if (upper == "INT64")
        t = &TypeInt64;
    else if (upper == "BOOLEAN")
        t = &TypeBoolean;
    else if (upper == "CHAR")
        t = &TypeChar;
    std::vector<TPasToken> tokens;
    TPasLexError err;
    // A valid name gives exactly two tokens with the identifier first, so a name with anything
    // more in it is refused.
    const bool nameOk = LexPascal(name, tokens, err) && tokens.size() == 2 && tokens[0].Kind == tkIdent;
    if (!t || !nameOk) {
        AddMessage(0, 0,
                   fmt::format("Hibás állandó-regisztráció ({}: {} = {}): {}", name, typeName, value,
                               !nameOk ? "érvénytelen név" : "ismeretlen vagy nem sorszámozott típus"));
        return false;
    }
    // Integer and LongInt share one 32-bit type: 2147483648 is refused here but accepted when
    // declared as Int64.
    if (t == &TypeInteger && (value < INT32_MIN || value > INT32_MAX)) {
        AddMessage(0, 0,
                   fmt::format("Hibás állandó-regisztráció ({}: {} = {}): az érték kívül esik a típuson",
                               name, typeName, value));
        return false;
    }
    TSym s;
    s.Kind = skConst;
    s.Type = t;
    s.Value.I = value;
    // The key is upper-cased, so lookup ignores case, and registering "Max" after "MAX" replaces
    // the earlier value.
    FBuilding->Host[PasUpper(name)] = s;
    return true;
}

bool TPasScript::AddFunction(const std::string& declaration, TPasHostProc proc) {
    if (!FBuilding) {
        AddMessage(0, 0, "Rutin csak fordításkor regisztrálható: " + declaration);
        return false;
    }
    TPasCompileContext ctx{*FBuilding, Limits, FMessages};
    return ParseHostRoutine(ctx, declaration, std::move(proc));
}

bool TPasScript::Compile(const std::string& text) {
    FMessages.clear();
    // The previous program is dropped first, so after a failed compile Run reports ecNotCompiled
    // instead of running old code.
    FProgram.reset();
    FBuilding = std::make_unique<TPasProgram>();
    if (OnCompile) OnCompile(*this);
    // A single message from a failed registration stops the compile before parsing, even if the
    // handler ignored the false return value.
    bool ok = FMessages.empty();
    TPasCompileContext ctx{*FBuilding, Limits, FMessages};
    if (ok) ok = ParseScript(ctx, text, AllowNoMainBlock);
    if (ok && OnVerifyProc) {
        // A rejection clears ok but does not end the loop, so one compile reports every refused
        // routine.
        auto verify = [&](const std::string& name, const std::string& internal, int32_t row,
                          const TRoutine* r) {
            TPasProcInfo info;
            info.Name = name;
            info.InternalName = internal;
            info.Row = row;
            if (r) {
                for (const TParam& p : r->Params) info.Params.push_back({p.Name, p.Mode, TypeName(p.Type)});
                if (r->Result) info.ResultType = TypeName(r->Result);
            }
            if (!OnVerifyProc(info)) {
                AddMessage(row, 1, "Az eljárást a program nem fogadta el: " + name);
                ok = false;
            }
        };
        for (const auto& r : FBuilding->Routines) verify(r->Name, r->Upper, r->Row, r.get());
        // The main block has no routine record, so it is offered without parameters or result
        // type, under a name no Pascal identifier can have.
        if (FBuilding->Main) verify("!MAIN", "!MAIN", FBuilding->MainRow, nullptr);
    }
    if (ok) FProgram = std::move(FBuilding);
    // Closes registration on success and failure alike; later Add calls fail and leave a message.
    FBuilding.reset();
    return ok;
}

TPasRunResult TPasScript::Execute() {
    return Run(nullptr);
}

TPasRunResult TPasScript::ExecuteProc(const std::string& name) {
    return Run(&name);
}

// A null procName selects the main block. Error state is reset first, so the stored error
// describes the latest call.
TPasRunResult TPasScript::Run(const std::string* procName) {
    FErrorCode = ecNone;
    FErrorRow = 0;
    FErrorText.clear();
    FLines = 0;
    // This must come before TRunning is created; otherwise a refused nested call would clear the
    // outer run's mark on return.
    if (FRunning) {
        FErrorCode = ecRuntime;
        FErrorText = "A szkript már fut.";
        return rrError;
    }
    if (!FProgram) {
        FErrorCode = ecNotCompiled;
        FErrorText = "A szkript nincs lefordítva.";
        return procName ? rrNoProc : rrError;
    }
    TRoutine* proc = nullptr;
    if (procName) {
        const std::string upper = PasUpper(*procName);
        for (const auto& r : FProgram->Routines)
            if (r->Upper == upper) proc = r.get();
        if (!proc) {
            FErrorCode = ecNoProc;
            FErrorText = "Nincs ilyen nevű eljárás: " + *procName;
            return rrNoProc;
        }
        // The host passes no arguments and takes no result, so only plain parameterless procedures
        // qualify.
        if (!proc->Params.empty() || proc->Result) {
            FErrorCode = ecNoProc;
            FErrorText = "Az eljárásnak paraméterei vagy visszatérési értéke van: " + *procName;
            return rrNoProc;
        }
    }
    FStop = false;
    TRunning running(FRunning);
    TExec x(*FProgram, Limits, FStop, FLines, OnLine);
    x.StackBase = static_cast<const char*>(__builtin_frame_address(0));
    try {
        // Globals are set up on each run, and ExecuteProc does not execute the main block, so a
        // procedure cannot rely on assignments made there.
        x.InitGlobals();
        if (proc) {
            std::vector<TExprPtr> none;
            x.Call(proc->Row, *proc, none, nullptr);
        } else if (FProgram->Main) {
            FProgram->Main->Exec(x);
        }
    } catch (const EPasHalt&) {
        // Halting is not an error: the code stays ecNone and only the result tells it from a
        // normal end.
        return rrStopped;
    } catch (const EPasError& e) {
        FErrorCode = e.Code;
        FErrorRow = e.Row;
        FErrorText = e.Text;
        return rrError;
    } catch (const std::bad_alloc&) {
        FErrorCode = ecMemory;
        FErrorText = "Elfogyott a memória.";
        return rrError;
    }
    return rrOk;
}
