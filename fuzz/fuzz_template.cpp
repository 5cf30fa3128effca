// The template reader, an update of the factory template from it and of it from the factory
// template, and the three-way merge with the input as the user's copy.
#include "fuzz/FuzzInput.h"
#include "model/uTemplate.h"
#include "model/uTemplateFile.h"
#include "model/uTemplateStore.h"
#include "model/uTemplateUpdate.h"

#include <pugixml.hpp>

namespace {
constexpr int32_t AllSections = 1023;

const TTemplate& FactoryTemplate() {
    static TTemplate t = [] {
        TTemplate f;
        f.LoadFromFile(VELM_FUZZ_FACTORY_TEMPLATE);
        return f;
    }();
    return t;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TFuzzScratch scratch;
    const std::string file = scratch.Write("sablon.velms", data, size);
    TTemplate t;
    try {
        t.LoadFromFile(file);
    } catch (const EVelmError&) {
        return 0;
    }
    std::string report;
    TTemplate mine;
    mine.Assign(FactoryTemplate());
    UpdateTemplateFrom(mine, report, t, AllSections);
    TTemplate theirs;
    theirs.Assign(t);
    UpdateTemplateFrom(theirs, report, FactoryTemplate(), AllSections);
    (void)TemplateToXmlText(mine);
    (void)TemplateToXmlText(theirs);

    std::string log;
    const std::string out = scratch.Path("osszefesult.velms");
    try {
        MergeTemplateFiles(log, VELM_FUZZ_FACTORY_TEMPLATE, file, VELM_FUZZ_FACTORY_TEMPLATE, out);
        MergeTemplateFiles(log, file, VELM_FUZZ_FACTORY_TEMPLATE, file, out);
    } catch (const EVelmError&) {
    }
    return 0;
}
