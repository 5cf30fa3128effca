// The ITR drawing reader and the map builder on arbitrary bytes: every malformed drawing must end
// in EItrError, never in a read outside the buffer.
#include "exchange/itr/uItrFile.h"
#include "exchange/itr/uItrImport.h"
#include "model/uMapDoc.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TItrFile itr;
    try {
        itr.LoadFromBytes(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const EItrError&) {
        return 0;
    }
    TMapDoc doc;
    TItrImportResult result;
    BuildItrMap(result, itr, doc, nullptr, "");
    return 0;
}
