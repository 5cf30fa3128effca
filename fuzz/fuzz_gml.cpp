// E-ING GML files and their zip packages (with data.json and land-register members) imported into a
// map of the E-ING template, and the cheap version read the open dialog does.
#include "FuzzInput.h"
#include "exchange/gml/uGmlImport.h"
#include "exchange/gml/uGmlPackage.h"
#include "model/uTemplate.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::unique_ptr<TTemplate> eing = [] {
        auto t = std::make_unique<TTemplate>();
        t->LoadFromFile(VELM_FUZZ_EING_TEMPLATE);
        return t;
    }();
    // Packages far above what a fuzz input can hold would only slow the run.
    PackageMemberLimit() = 64ull << 20;
    const std::string file = WriteFuzzFile(".gml", data, size);
    (void)ReadGmlXsdVersion(file);
    TMapDoc doc;
    doc.NewFromTemplate(eing.get());
    TGmlImportResult result;
    try {
        ImportEingGml(result, doc, file, false);
    } catch (const EVelmError&) {
    }
    return 0;
}
