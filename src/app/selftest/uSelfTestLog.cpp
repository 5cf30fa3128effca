#include "app/selftest/uSelfTestLog.h"

#include <filesystem>

std::string SelfTestSideFile(const std::string& logPath, const std::string& suffix) {
    std::filesystem::path path(logPath);
    const std::string stem = path.has_extension() ? path.stem().string() : path.filename().string();
    return (path.parent_path() / (stem + "_" + suffix)).string();
}
