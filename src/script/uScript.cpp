#include "script/uScript.h"

namespace {
bool NoEngine(TScriptRunner&, const std::string&, const std::string&, std::string& message, int32_t& line) {
    message = "A szkriptek futtatása még nem készült el.";
    line = 0;
    return false;
}

TScriptEngine& Engine() {
    static TScriptEngine engine = NoEngine;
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
    Engine() = engine ? std::move(engine) : TScriptEngine(NoEngine);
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
