#pragma once
// Runs a script on the engine with a Message procedure that collects its output lines.
#include "script/uPasScript.h"

#include <string>
#include <vector>

struct TPasOutcome {
    bool Compiled = false;
    std::vector<TPasMessage> Messages;
    TPasRunResult Result = rrError;
    TPasErrorCode Code = ecNone;
    int32_t Row = 0;
    std::string Error;
    std::string Out; // the Message lines, each followed by "\n"
    int64_t Lines = 0;
};

inline void RegisterMessage(TPasScript& s, std::string& out) {
    s.AddFunction("procedure Message(const S: string);", [&out](TPasCall& c) { out += c.Str(0) + "\n"; });
}

inline TPasOutcome RunPas(const std::string& text, bool allowNoMain = false, const std::string& proc = "") {
    TPasOutcome o;
    TPasScript s;
    s.AllowNoMainBlock = allowNoMain;
    s.OnCompile = [&o](TPasScript& e) { RegisterMessage(e, o.Out); };
    o.Compiled = s.Compile(text);
    o.Messages = s.Messages();
    if (!o.Compiled) return o;
    o.Result = proc.empty() ? s.Execute() : s.ExecuteProc(proc);
    o.Code = s.ErrorCode();
    o.Row = s.ErrorRow();
    o.Error = s.ErrorText();
    o.Lines = s.LinesExecuted();
    return o;
}
