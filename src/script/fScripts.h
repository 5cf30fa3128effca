#pragma once
// The scripts window: lists the commands of the scripts that fit the active map and runs them
// through the host's callbacks. Not built yet: showing it opens nothing, so the command that
// opens it stays disabled.
#include <cstdint>
#include <functional>
#include <string>

class TTemplate;

using TScriptRunCallback =
    std::function<bool(const std::string& label, const std::string& source, const std::string& procedure,
                       std::string& message, int32_t& line)>;
using TScriptStopCallback = std::function<void()>;
using TActiveTemplateCallback = std::function<TTemplate*()>;

void ShowScriptsWindow(TScriptRunCallback run, TScriptStopCallback stop,
                       TActiveTemplateCallback activeTemplate);
// A run started (true) or ended (false).
void UpdateScriptsWindowRunState(bool running);
