#pragma once
// The update check and download. Only what the start-up and shutdown call is here so far.
#include <string>

// The running program's version (of fileName's version record when given): AppVersion.
std::string GetProgramVersion(const std::string& fileName = {});
// Sets the closing flag: update threads still running no longer call back. None run yet.
void DisableUpdateCallbacks();
bool UpdateCallbacksDisabled();
