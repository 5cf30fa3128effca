#include "model/uFiles.h"

#include "model/uErrors.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool WriteAll(int fd, std::string_view content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void SyncFolderOf(const std::string& fileName) {
    std::filesystem::path dir = std::filesystem::path(fileName).parent_path();
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

bool WriteFileAtomic(const std::string& fileName, std::string_view content, std::string& errorText) {
    errorText.clear();
    const std::string tmp = fileName + ".tmp~";
    // O_NOFOLLOW: a planted link at the temporary name must not redirect the write.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        errorText = "a fájl nem hozható létre: " + fileName;
        return false;
    }
    struct stat target {};
    const bool targetExists = ::stat(fileName.c_str(), &target) == 0;
    bool ok = true;
    if (targetExists) {
        // A read-only target is refused, as the replacing move refuses it on other systems;
        // otherwise the new file keeps the target's permissions.
        const bool readOnly =
            (target.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(fileName.c_str(), W_OK) != 0;
        ok = !readOnly && S_ISREG(target.st_mode);
        if (ok) ::fchmod(fd, target.st_mode & 07777);
    }
    ok = ok && WriteAll(fd, content);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(tmp.c_str(), fileName.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        errorText = "a fájl nem írható: " + fileName;
        return false;
    }
    SyncFolderOf(fileName);
    return true;
}

void WriteFileAtomicOrRaise(const std::string& fileName, std::string_view content) {
    std::string error;
    if (WriteFileAtomic(fileName, content, error)) return;
    if (!error.empty() && error[0] >= 'a' && error[0] <= 'z')
        error[0] = static_cast<char>(error[0] - 'a' + 'A');
    throw EVelmError(error + ".");
}

bool ReadFileBytes(const std::string& fileName, std::string& content) {
    content.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) return false;
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0) return false;
    in.seekg(0, std::ios::beg);
    content.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(content.data(), size)) return false;
    return true;
}

std::string GetEnvUtf8(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

namespace {
std::vector<std::string>& ParamStore() {
    static std::vector<std::string> params;
    return params;
}
bool& ParamsSet() {
    static bool set = false;
    return set;
}
} // namespace

void SetCommandLineParams(std::vector<std::string> params) {
    ParamStore() = std::move(params);
    ParamsSet() = true;
}

const std::vector<std::string>& CommandLineParams() {
    if (!ParamsSet()) {
        std::vector<std::string> params;
        std::ifstream in("/proc/self/cmdline", std::ios::binary);
        std::string arg;
        bool first = true;
        while (std::getline(in, arg, '\0')) {
            if (!first) params.push_back(arg);
            first = false;
        }
        SetCommandLineParams(std::move(params));
    }
    return ParamStore();
}

std::string ParamValue(std::string_view prefix, const std::vector<std::string>& params) {
    for (const std::string& p : params)
        if (std::string_view(p).substr(0, prefix.size()) == prefix && p.size() >= prefix.size())
            return p.substr(prefix.size());
    return {};
}

std::string ParamValue(std::string_view prefix) {
    return ParamValue(prefix, CommandLineParams());
}
