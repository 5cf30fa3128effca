#pragma once
// A private settings and program folder for a test: APPDATA and the program folder point into a
// temporary folder, and the settings record and its switches start from their defaults; all of it
// is put back when the object goes.
#include "model/uAppPaths.h"
#include "platform/uAppSettings.h"
#include "support/TestTempDir.h"

#include <cstdlib>
#include <optional>
#include <string>

class TestSettingsFolder {
public:
    TestSettingsFolder() {
        if (const char* v = std::getenv("APPDATA")) savedAppData_ = v;
        setenv("APPDATA", (Dir.Path / "appdata").c_str(), 1);
        std::filesystem::create_directories(Dir.Path / "prog");
        SetProgramFolder((Dir.Path / "prog").string());
        Reset();
    }
    ~TestSettingsFolder() {
        if (savedAppData_)
            setenv("APPDATA", savedAppData_->c_str(), 1);
        else
            unsetenv("APPDATA");
        SetProgramFolder("");
        Reset();
    }
    TestSettingsFolder(const TestSettingsFolder&) = delete;
    TestSettingsFolder& operator=(const TestSettingsFolder&) = delete;

    std::filesystem::path SettingsFile() const { return Dir.Path / "appdata" / "VELM" / "beallitasok.xml"; }
    std::filesystem::path ProgramDir() const { return Dir.Path / "prog"; }
    // Writes the default settings file with the given sections inside the root.
    void WriteSettings(const std::string& sections) const { WriteFile(SettingsFile(), Wrap(sections)); }
    static std::string Wrap(const std::string& sections) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VELMSettings version=\"1\">" + sections +
               "</VELMSettings>\n";
    }
    static void WriteFile(const std::filesystem::path& file, const std::string& content) {
        std::filesystem::create_directories(file.parent_path());
        WriteAll(file, content);
    }

    TempDir Dir;

private:
    static void Reset() {
        SetDefaultSettings();
        SettingsWriteSuppressed = false;
        KeepToolbarLayout = false;
        SavedToolbarPlaces.clear();
        SavedToolbarCaptions = false;
        TakeSettingsBackupNotice();
    }
    std::optional<std::string> savedAppData_;
};
