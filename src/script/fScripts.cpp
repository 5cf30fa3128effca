#include "script/fScripts.h"

void ShowScriptsWindow(TScriptRunCallback, TScriptStopCallback, TActiveTemplateCallback) {}

void UpdateScriptsWindowRunState(bool) {}
