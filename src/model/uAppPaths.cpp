/*
 * Works out folders from environment variables first and falls back to what the system reports,
 * creating nothing on disk. The settings file path is built on AppDataFolder, which may in turn
 * rest on HomeFolder. Only the override folder is kept between calls; the variables are read again
 * on each call, so a changed HOME or APPDATA shows at once.
 */
#include "model/uAppPaths.h"

#include "model/uFiles.h"

#include <filesystem>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {
std::string& ProgramFolderOverride() {
    static std::string folder;
    return folder;
}

std::string HomeFolder() {
    std::string home = GetEnvUtf8("HOME");
    if (!home.empty()) return home;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, leaving found null, so both are
    // tested. pw_dir points into buf; returning it as std::string copies it before buf goes.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "/";
}
} // namespace

std::string ProgramFolder() {
    if (!ProgramFolderOverride().empty()) return ProgramFolderOverride();
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without a readable /proc/self/exe the working directory stands in for the program folder.
    if (ec) return std::filesystem::current_path(ec).string();
    return exe.parent_path().string();
}

void SetProgramFolder(const std::string& folder) {
    ProgramFolderOverride() = folder;
}

std::string AppDataFolder() {
    std::string folder = GetEnvUtf8("APPDATA");
    if (!folder.empty()) return folder;
    // The XDG rules: a relative path in the variable is invalid and ignored.
    folder = GetEnvUtf8("XDG_CONFIG_HOME");
    if (!folder.empty() && folder.front() == '/') return folder;
    return (std::filesystem::path(HomeFolder()) / ".config").string();
}

std::string SettingsFolderFile(const std::string& folderName) {
    return (std::filesystem::path(AppDataFolder()) / folderName / "beallitasok.xml").string();
}

std::string DefaultSettingsFile() {
    return SettingsFolderFile("VELM");
}

std::string UserProfileFolder() {
    return HomeFolder();
}

std::string UserDocumentsFolder() {
    std::error_code ec;
    const std::string xdg = GetEnvUtf8("XDG_DOCUMENTS_DIR");
    // The variable counts only if its folder exists.
    if (!xdg.empty() && xdg.front() == '/' && std::filesystem::is_directory(xdg, ec)) return xdg;
    const std::filesystem::path docs = std::filesystem::path(HomeFolder()) / "Documents";
    if (std::filesystem::is_directory(docs, ec)) return docs.string();
    return {};
}
