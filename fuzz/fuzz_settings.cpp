// The settings file: read, then written back beside it and read again.
#include "FuzzInput.h"
#include "platform/uAppSettings.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The per-user key files and backups land in this process's temporary folder.
    const std::string appData = (std::filesystem::temp_directory_path() / "velm_fuzz_appdata").string();
    std::filesystem::create_directories(appData);
    setenv("APPDATA", appData.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A refused file leaves its backup beside it: gone with the scratch folder.
    const TFuzzScratch scratch;
    const std::string file = scratch.Write("beallitasok.xml", data, size);
    try {
        SetDefaultSettings();
        LoadSettings(file);
        (void)TakeSettingsBackupNotice();
        (void)TakeSettingsPasswordNotice();
        const std::string again = scratch.Path("mentett.xml");
        SaveSettings(again);
        LoadSettings(again);
    } catch (const EVelmError&) {
    }
    return 0;
}
