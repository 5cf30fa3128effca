#pragma once
// The program's entry routine and what it runs before the main window exists: the settings, the
// installation of a staged update, the look of the GUI and the translation of Qt's own texts.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The update operations the start-up runs; tests put recorders in their place.
struct TStartupUpdateOps {
    std::function<void(const std::string& programDir)> CleanupPreviousUpdate;
    std::function<std::string()> GetProgramVersion;
    std::function<int32_t(const std::string& programDir, const std::string& currentVersion,
                          std::string& stagedVersion, std::string& error)>
        ApplyStagedUpdate;
    std::function<void(const std::string& programDir, const std::string& version)> RegisterUninstallVersion;
    std::function<bool(bool withArguments)> RelaunchProgram;
};
TStartupUpdateOps DefaultStartupUpdateOps();

// An argument beginning with "--selftest=", "--png=", "--dxf=", "--emf=" or "--run=" (letter case
// significant).
bool HasBatchOption(const std::vector<std::string>& params);

// Without a batch option: removes what the last installation left, installs a staged update and
// then starts the new program with the same arguments. True when this process must end because
// the new one runs. Never throws: a settings file that cannot be written does not stop the start.
bool CheckStartupUpdate(const std::vector<std::string>& params,
                        const TStartupUpdateOps& ops = DefaultStartupUpdateOps());

// Loads Qt's Hungarian catalogue (qtbase_hu.qm, from "languages" beside the program, else Qt's own
// translations folder); false when there is none. Needs the application object.
bool TranslateGuiMessages();

enum TUiTheme : int32_t { utSystem = 0, utLight = 1, utDark = 2 };
// The theme of the setting Colors.uiTheme; any unknown value is utSystem.
TUiTheme UiThemeOf(int32_t setting);
// utSystem leaves Qt's platform style and palette; light and dark are Fusion with their palettes.
void ApplyUiTheme(TUiTheme theme);

// The entry routine: SIGXFSZ ignored (a file-size limit fails the write instead of ending the
// program), settings, update, theme, translation, main window, message loop, relaunch.
// Uses the application object when one exists (tests), else creates the program's own. Returns
// the exit code of the loop.
int RunProgram(int argc, char** argv);
