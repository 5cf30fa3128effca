#pragma once
// Where the scripts lie, how a script file is read, which maps a script is made for, and the list
// of every script with its commands, kept in a process-wide cache keyed by the file's state.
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
// The settings file's folder + "szkriptek", without a trailing separator; creates nothing.
std::string UserScriptsFolder();
// The file's lines (split at CR LF, LF or CR) joined with CR LF, a final break included. Throws
// EScriptFile when the file cannot be read or holds a NUL byte (not a text file).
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

// One entry of the command cache: the file's state (both -1 when it was not found) and what was
// computed for it.
struct TScriptCacheItem {
    std::string Path;
    int64_t Stamp = -1;
    int64_t Size = -1;
    TScriptInfo Info;
};

// Every ".pas" file of the factory folder, then the user's, sorted by name without regard to ASCII
// case; a user script takes the place of the factory script of the same name. Missing folders add
// nothing; a file that cannot be read is listed with the reading error as its Error.
TScriptInfoArray ListAllScripts();
// Fills Namespaces, Commands and Error of info (Path set), compiling only when the file changed
// since it was last seen. Throws EScriptFile when the file cannot be read.
void FillScriptInfo(TScriptInfo& info);
// The namespaces declared in the comments before the first token of code, lower case, in order.
std::vector<std::string> ScriptNamespaces(const std::string& text);
// The template's profile, else "eing" for an E-ING export format, else the export format; trimmed
// and lower case; "" for nullptr.
std::string ScriptNamespaceOfMap(const TTemplate* t);
// True for no namespace, or when one equals the map's.
bool ScriptMatchesNamespace(const std::vector<std::string>& namespaces, const TTemplate* t);
// True when the script may run on the map of t; otherwise false with the message for the user.
bool CheckScriptNamespace(const std::string& text, const TTemplate* t, std::string& message);
// Name + "." + the procedure, or the name alone for the main block.
std::string ScriptCommandLabel(const TScriptInfo& script, const TScriptEntry& entry);
// The help text of the script routines, shown by the scripts window: 39 lines joined by CR LF.
std::string ScriptHelpText();
