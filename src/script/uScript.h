#pragma once
// The script runner: runs a script procedure (or the main block) on a map document and reaches the
// user only through the host's callbacks. The built-in engine compiles and runs the script on
// the interpreter of uPasScript; of the script API it registers the routines that talk to the
// user (Message, Status, Confirm, GetNumber, GetText), the map routines are still to come.
#include <cstdint>
#include <functional>
#include <string>

class TMapDoc;

// A point of the script API: northing-first as the surveyors write it, with an optional height.
struct TPoint3 {
    double y = 0, x = 0, z = 0;
    bool hasZ = false;
};

class TScriptRunner {
public:
    // The host's answers; an unset one answers "cancelled" (false) or does nothing.
    std::function<bool(const std::string& label, const std::string& prompt, bool hasStart, TPoint3 start,
                       TPoint3& point)>
        OnGetPoint;
    std::function<bool(const std::string& label, const std::string& prompt, double& value)> OnGetNumber;
    std::function<bool(const std::string& label, const std::string& prompt, std::string& text)> OnGetText;
    std::function<void(const std::string& text)> OnMessage;
    std::function<void(const std::string& text)> OnStatus;
    std::function<bool(const std::string& label, const std::string& question)> OnConfirm;
    std::function<void()> OnChanged;
    std::function<void()> OnIdle;

    TMapDoc* Doc = nullptr;
    std::string ScriptName;
    bool Running = false;
    bool StopRequested = false;
    int32_t CreatedCount = 0;

    // Safe at any time: the run ends at the engine's next step.
    void Stop() { StopRequested = true; }
    bool IsActive() const { return Doc != nullptr && !StopRequested; }
};

// The engine behind ExecuteScript: runs procedure (empty: the main block) of source on runner.Doc;
// true when the run ended normally, else message and line (0 when none) say why.
using TScriptEngine = std::function<bool(TScriptRunner& runner, const std::string& source,
                                         const std::string& procedure, std::string& message, int32_t& line)>;
// An empty engine puts back the built-in one.
void SetScriptEngine(TScriptEngine engine);

// Runs the command label of source on doc; refuses with "Már fut egy szkript." while the runner
// runs. Running, StopRequested, Doc and CreatedCount are set for the run and cleared after it, also
// when the engine raises (which then propagates).
bool ExecuteScript(TScriptRunner& runner, TMapDoc* doc, const std::string& label, const std::string& source,
                   const std::string& procedure, std::string& message, int32_t& line);
