#pragma once
// A private factory and user template folder for a test: the program folder and APPDATA point
// into a temporary folder while the fixture lives.
#include "model/uAppPaths.h"
#include "support/TestTempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

class TemplateFoldersTest : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path factory, user;

    void SetUp() override {
        if (const char* v = std::getenv("APPDATA")) {
            hadAppData_ = true;
            savedAppData_ = v;
        }
        setenv("APPDATA", (dir.Path / "appdata").c_str(), 1);
        SetProgramFolder((dir.Path / "prog").string());
        factory = dir.Path / "prog" / "sablonok";
        user = dir.Path / "appdata" / "VELM" / "sablonok";
        std::filesystem::create_directories(factory);
        std::filesystem::create_directories(user);
    }
    void TearDown() override {
        if (hadAppData_)
            setenv("APPDATA", savedAppData_.c_str(), 1);
        else
            unsetenv("APPDATA");
        SetProgramFolder("");
    }
    // A template file with the given root attributes; a null name leaves the attribute out.
    static void WriteTemplate(const std::filesystem::path& file, const char* name,
                              const std::string& description = "") {
        std::string xml = "<?xml version=\"1.0\"?>\n<VELMS";
        if (name) xml += std::string(" name=\"") + name + "\"";
        if (!description.empty()) xml += " description=\"" + description + "\"";
        WriteAll(file, xml + "><Layers/></VELMS>\n");
    }

private:
    std::string savedAppData_;
    bool hadAppData_ = false;
};
