#pragma once
// The script API: the type, constants and routines every script is compiled against, registered by
// their Pascal declaration texts, and what they do on the running script's map.
class TPasScript;
class TScriptRunner;

// Registers the API on e for runs of r; called from e's compile event.
void RegisterScriptApi(TPasScript& e, TScriptRunner& r);
