// The DXF reader, the scan the import dialog shows and the import into a map, on arbitrary text.
#include "exchange/dxf/uDxfImport.h"
#include "exchange/dxf/uDxfMapSink.h"
#include "model/uErrors.h"
#include "model/uMapDoc.h"

#include <exception>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The budgets stay what they are in kind, smaller in size: a walk to the full budget takes
    // the sanitizers longer than the run's timeout.
    DxfWalkCellLimit() = 20000;
    DxfArcPointLimit() = 20000;
    TDxfImport imp;
    try {
        ReadDxfFile(imp.Dxf, std::string_view(reinterpret_cast<const char*>(data), size));
        imp.ScanDrawing();
        imp.Options.UnitFactor = 1;
        TMapDoc doc;
        TDxfImportResult result;
        ImportDxf(imp, result, doc);
    } catch (const EVelmError&) {
        // a refusal, as the reader may give
    }
    return 0;
}
