// The web-map sources file: read as the factory list, every source checked.
#include "FuzzInput.h"
#include "platform/uWebMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = WriteFuzzFile(".xml", data, size);
    try {
        ReloadFactoryWebMapDefs(file);
        for (const TWebMapDef& d : FactoryWebMapDefs()) (void)ValidateWebMapDef(d);
        (void)FactoryWebMapErrors();
    } catch (const EVelmError&) {
    }
    return 0;
}
