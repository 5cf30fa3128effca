#include "script/uScriptFiles.h"

#include "model/uAppPaths.h"
#include "model/uFiles.h"

#include <filesystem>

std::string FactoryScriptsFolder() {
    return (std::filesystem::path(ProgramFolder()) / "szkriptek").string();
}

std::string LoadScriptText(const std::string& fileName) {
    std::string text;
    if (!ReadFileBytes(fileName, text)) throw EScriptFile("A szkript nem olvasható: " + fileName);
    return text;
}
