/*
 * Gives each test its own folder for the object's lifetime, with whole-file helpers that read and
 * write bytes unchanged.
 */
#pragma once
// A private folder under the system temporary folder, removed with everything in it.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "velm_test_XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, hence the writable string.
        Path = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        // A test may have taken rights from the folder; without them remove_all could not empty
        // it. The error code keeps the destructor from throwing.
        std::filesystem::permissions(Path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(Path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path Path;
};

// A file that cannot be opened reads as empty.
inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const std::filesystem::path& p, const std::string& content) {
    std::ofstream out(p, std::ios::binary);
    out << content;
}
