// A Shape file with its DBF and CPG (three parts of the input) imported into a new map.
#include "FuzzInput.h"
#include "exchange/uShapeImport.h"
#include "model/uMapDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = SplitFuzzParts(data, size, 3);
    const std::string shp = WriteFuzzSibling("fuzz.shp", parts[0]);
    WriteFuzzSibling("fuzz.dbf", parts[1]);
    WriteFuzzSibling("fuzz.cpg", parts[2]);
    TMapDoc doc;
    TShapeImportOptions options;
    InitShapeImportOptions(options);
    TShapeImportResult result;
    try {
        ImportShapes(result, doc, {shp}, imNewMap, options);
    } catch (const EVelmError&) {
    }
    return 0;
}
