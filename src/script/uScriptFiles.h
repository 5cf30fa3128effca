#pragma once
// Where the factory scripts lie and how a script file is read.
#include "model/uErrors.h"

#include <cstdint>
#include <string>
#include <vector>

class TTemplate;

class EScriptFile : public EVelmError {
public:
    using EVelmError::EVelmError;
};

// The program's folder + "szkriptek", without a trailing separator.
std::string FactoryScriptsFolder();
// The whole file as text. Throws EScriptFile when it cannot be read.
std::string LoadScriptText(const std::string& fileName);

// One command of a script: a parameterless procedure, or the main block (empty name, line 0).
struct TScriptEntry {
    std::string Name;
    int32_t Line = 0;
    std::string Description;
};
using TScriptEntryArray = std::vector<TScriptEntry>;

// One script file: its name (the file name without extension), path, whether it is the user's, the
// namespaces it declares (lower case; none: any map), its commands and its compile error.
struct TScriptInfo {
    std::string Name, Path;
    bool IsUser = false;
    std::vector<std::string> Namespaces;
    TScriptEntryArray Commands;
    std::string Error;
};
using TScriptInfoArray = std::vector<TScriptInfo>;

// Every script of the factory and the user's folder. Until scripts can be compiled and run it
// lists none, so nothing offers a command that cannot run.
TScriptInfoArray ListAllScripts();
// The template's profile, else "eing" for an E-ING export format, else the export format; trimmed
// and lower case; "" for nullptr.
std::string ScriptNamespaceOfMap(const TTemplate* t);
// True for no namespace, or when one equals the map's.
bool ScriptMatchesNamespace(const std::vector<std::string>& namespaces, const TTemplate* t);
// Name + "." + the procedure, or the name alone for the main block.
std::string ScriptCommandLabel(const TScriptInfo& script, const TScriptEntry& entry);
