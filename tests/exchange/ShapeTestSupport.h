#pragma once
// Helpers of the Shape and GeoPackage tests: fixture paths, running the GDAL and shapelib tools, an
// import with the options the main window uses.
#include "exchange/uShapeImport.h"
#include "support/ToolLocale.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

inline std::string ShapeFixture(const std::string& name) {
    return std::string(VELM_TEST_FIXTURES_DIR) + "/exchange/shape/" + name;
}

// The standard output of a command line whose arguments the tests build from their own temporary
// paths; empty when the tool is missing.
inline std::string RunTool(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(
        popen((ToolLocaleShell + command + " 2>/dev/null").c_str(), "r"), pclose);
    if (!pipe) return out;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe.get())) > 0) out.append(buf.data(), n);
    return out;
}

inline bool HaveTool(const std::string& name) {
    return !RunTool("command -v " + name).empty();
}

inline TShapeImportResult ImportWithDefaults(TMapDoc& doc, const std::vector<std::string>& paths,
                                             int32_t mode) {
    TShapeImportOptions options;
    InitShapeImportOptions(options);
    TShapeImportResult result;
    ImportShapes(result, doc, paths, mode, options);
    return result;
}
