#pragma once
// Where the factory scripts lie and how a script file is read.
#include "model/uErrors.h"

#include <string>

class EScriptFile : public EVelmError {
public:
    using EVelmError::EVelmError;
};

// The program's folder + "szkriptek", without a trailing separator.
std::string FactoryScriptsFolder();
// The whole file as text. Throws EScriptFile when it cannot be read.
std::string LoadScriptText(const std::string& fileName);
