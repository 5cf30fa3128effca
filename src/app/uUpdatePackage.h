#pragma once
// Staged program updates: the package copied beside the program, installed at the next start
// before the main window exists. Only the operations the start-up calls are here so far, and no
// update is ever staged yet: nothing is installed, removed or started.
#include <cstdint>
#include <string>

// Set when the user chose to restart into a downloaded update; read after the message loop.
extern bool RestartAfterExit;

enum TApplyUpdateResult : int32_t { auNothing = 0, auInstalled = 1, auFailed = 2 };

// Installs a completely staged update into programDir. Nothing is staged yet: auNothing.
int32_t ApplyStagedUpdate(const std::string& programDir, const std::string& currentVersion,
                          std::string& stagedVersion, std::string& error);
// Deletes the backups a previous installation left behind; there are none yet.
void CleanupPreviousUpdate(const std::string& programDir);
// Records the installed version in the install record; nothing is recorded yet.
void RegisterUninstallVersion(const std::string& programDir, const std::string& version);
// Starts the program again (with this process's arguments when withArguments); true when the new
// process runs. Starts nothing yet: false.
bool RelaunchProgram(bool withArguments);
