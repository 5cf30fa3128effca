#pragma once
// Where the program and the user's data live: the stand-ins for the program file's folder and
// Windows' APPDATA, and the settings file placed from them.
#include <string>

// The folder of the program file; SetProgramFolder overrides it (tests, the self-test).
std::string ProgramFolder();
// An empty folder returns to the program file's own folder.
void SetProgramFolder(const std::string& folder);

// APPDATA when set, else XDG_CONFIG_HOME (when absolute), else ~/.config.
std::string AppDataFolder();
// The application-data folder, the folder name and "beallitasok.xml"; creates nothing.
std::string SettingsFolderFile(const std::string& folderName);
// SettingsFolderFile of "VELM".
std::string DefaultSettingsFile();

// The user's home folder: HOME, else the password database, else "/".
std::string UserProfileFolder();
// The user's documents folder: XDG_DOCUMENTS_DIR (when absolute), else ~/Documents; empty when
// neither exists.
std::string UserDocumentsFolder();
