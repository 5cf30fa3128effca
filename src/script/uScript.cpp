#include "script/uScript.h"

#include "script/uPasScript.h"

#include <fmt/format.h>

namespace {
// The script API's routines that reach the user through the runner's callbacks alone; the map
// routines are registered with the rest of the API.
void RegisterUserRoutines(TPasScript& e, TScriptRunner& r) {
    e.AddFunction("procedure Message(const S: string);", [&r](TPasCall& c) {
        if (r.IsActive() && r.OnMessage) r.OnMessage(c.Str(0));
    });
    e.AddFunction("procedure Status(const S: string);", [&r](TPasCall& c) {
        if (r.IsActive() && r.OnStatus) r.OnStatus(c.Str(0));
    });
    e.AddFunction("function Confirm(const Prompt: string): Boolean;", [&r](TPasCall& c) {
        c.Result().I = r.IsActive() && r.OnConfirm && r.OnConfirm(r.ScriptName, c.Str(0));
    });
    e.AddFunction("function GetNumber(const Prompt: string; Default: Double): Double;", [&r](TPasCall& c) {
        double v = c.Dbl(1);
        c.Result().D = v;
        if (!r.IsActive()) return;
        if (r.OnGetNumber && r.OnGetNumber(r.ScriptName, c.Str(0), v))
            c.Result().D = v;
        else
            r.Stop();
    });
    e.AddFunction("function GetText(const Prompt, Default: string): string;", [&r](TPasCall& c) {
        std::string v = c.Str(1);
        c.Result().S = v;
        if (!r.IsActive()) return;
        if (r.OnGetText && r.OnGetText(r.ScriptName, c.Str(0), v))
            c.Result().S = v;
        else
            r.Stop();
    });
}

std::string CompileErrorText(const TPasScript& e, int32_t& line) {
    std::string text;
    line = 0;
    for (const TPasMessage& m : e.Messages()) {
        if (!text.empty())
            text += "\r\n";
        else
            line = m.Row;
        text += fmt::format("{}. sor, {}. oszlop: {}", m.Row, m.Col, m.Text);
    }
    if (text.empty()) text = "A szkript nem fordítható.";
    return text;
}

bool PasEngine(TScriptRunner& r, const std::string& source, const std::string& procedure,
               std::string& message, int32_t& line) {
    TPasScript e;
    e.AllowNoMainBlock = true;
    e.OnCompile = [&r](TPasScript& s) { RegisterUserRoutines(s, r); };
    // Every 20 000th statement lets the host process its messages, so that a stop can arrive.
    e.OnLine = [&r, &e] {
        if (e.LinesExecuted() % 20000 == 0 && r.OnIdle) r.OnIdle();
        if (r.StopRequested) e.Stop();
    };
    if (!e.Compile(source)) {
        message = CompileErrorText(e, line);
        return false;
    }
    const TPasRunResult result = procedure.empty() ? e.Execute() : e.ExecuteProc(procedure);
    if (result == rrNoProc) {
        message = fmt::format("Nincs ilyen eljárás a szkriptben: {} ({})", procedure, e.ErrorText());
        return false;
    }
    if (result == rrError) {
        line = e.ErrorRow();
        message = fmt::format("Futási hiba ({}. sor): {}", e.ErrorRow(), e.ErrorText());
        return false;
    }
    return true;
}

TScriptEngine& Engine() {
    static TScriptEngine engine = PasEngine;
    return engine;
}

// Clears the run's state on every way out of it.
class TRunGuard {
public:
    explicit TRunGuard(TScriptRunner& r) : R(r) {}
    ~TRunGuard() {
        R.Running = false;
        R.Doc = nullptr;
    }
    TRunGuard(const TRunGuard&) = delete;
    TRunGuard& operator=(const TRunGuard&) = delete;

private:
    TScriptRunner& R;
};
} // namespace

void SetScriptEngine(TScriptEngine engine) {
    Engine() = engine ? std::move(engine) : TScriptEngine(PasEngine);
}

bool ExecuteScript(TScriptRunner& runner, TMapDoc* doc, const std::string& label, const std::string& source,
                   const std::string& procedure, std::string& message, int32_t& line) {
    message.clear();
    line = 0;
    if (runner.Running) {
        message = "Már fut egy szkript.";
        return false;
    }
    runner.Doc = doc;
    runner.ScriptName = label;
    runner.StopRequested = false;
    runner.CreatedCount = 0;
    runner.Running = true;
    TRunGuard guard(runner);
    return Engine()(runner, source, procedure, message, line);
}
