#include "script/uScriptFiles.h"

#include "model/uAppPaths.h"
#include "model/uFiles.h"
#include "model/uTemplate.h"
#include "model/uTemplateText.h"
#include "model/uText.h"

#include <filesystem>

std::string FactoryScriptsFolder() {
    return (std::filesystem::path(ProgramFolder()) / "szkriptek").string();
}

std::string LoadScriptText(const std::string& fileName) {
    std::string text;
    if (!ReadFileBytes(fileName, text)) throw EScriptFile("A szkript nem olvasható: " + fileName);
    return text;
}

TScriptInfoArray ListAllScripts() {
    return {};
}

std::string ScriptNamespaceOfMap(const TTemplate* t) {
    if (!t) return {};
    std::string ns = LowerAscii(Trim(t->profile));
    if (!ns.empty()) return ns;
    if (IsEingProfile(t->exportFormat)) return "eing";
    return LowerAscii(Trim(t->exportFormat));
}

bool ScriptMatchesNamespace(const std::vector<std::string>& namespaces, const TTemplate* t) {
    if (namespaces.empty()) return true;
    const std::string ns = ScriptNamespaceOfMap(t);
    for (const std::string& n : namespaces)
        if (n == ns) return true;
    return false;
}

std::string ScriptCommandLabel(const TScriptInfo& script, const TScriptEntry& entry) {
    return entry.Name.empty() ? script.Name : script.Name + "." + entry.Name;
}
