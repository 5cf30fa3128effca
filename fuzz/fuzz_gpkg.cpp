// A GeoPackage file (SQLite bytes) imported into a new map.
#include "FuzzInput.h"
#include "exchange/uGpkg.h"
#include "exchange/uShapeImport.h"
#include "model/uMapDoc.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = WriteFuzzFile(".gpkg", data, size);
    std::error_code ec;
    // SQLite looks for a write-ahead log and a rollback journal beside the database it opens. One
    // left under this name by an earlier input would make the result depend on more than the
    // present bytes.
    std::filesystem::remove(file + "-wal", ec);
    std::filesystem::remove(file + "-journal", ec);
    TMapDoc doc;
    TShapeImportOptions options;
    InitShapeImportOptions(options);
    TShapeImportResult result;
    try {
        ImportShapes(result, doc, {file}, imNewMap, options);
    } catch (const EVelmError&) {
    }
    return 0;
}
