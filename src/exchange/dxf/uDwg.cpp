#include "exchange/dxf/uDwg.h"

#include "model/uText.h"
#include "platform/uAppPaths.h"

#include <filesystem>

bool IsDwgFile(const std::string& path) {
    return LowerAscii(std::filesystem::path(path).extension().string()) == ".dwg";
}

std::string DwgConverterPath() {
    return (std::filesystem::path(ProgramFolder()) / "velmdwg.exe").string();
}

bool DwgConverterAvailable() {
    std::error_code ec;
    return std::filesystem::is_regular_file(DwgConverterPath(), ec);
}
