#include "app/uUpdatePackage.h"

bool RestartAfterExit = false;

int32_t ApplyStagedUpdate(const std::string&, const std::string&, std::string& stagedVersion,
                          std::string& error) {
    stagedVersion.clear();
    error.clear();
    return auNothing;
}

void CleanupPreviousUpdate(const std::string&) {}

void RegisterUninstallVersion(const std::string&, const std::string&) {}

bool RelaunchProgram(bool) {
    return false;
}
