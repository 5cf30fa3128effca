// The map reader, and the writer on whatever it read: a second save must equal the first.
#include "fuzz/FuzzInput.h"
#include "model/uMapDoc.h"
#include "model/uMapFile.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TMapDoc doc;
    std::string file;
    if (!LoadFuzzMap(doc, data, size, file)) return 0;
    const std::string first = MapToXmlText(doc, file);
    const std::string saved =
        WriteFuzzFile("_2.velm", reinterpret_cast<const uint8_t*>(first.data()), first.size());
    TMapDoc again;
    again.LoadMapXml(saved);
    if (MapToXmlText(again, saved) != first) {
        std::fprintf(stderr, "a second save differs from the first\n");
        std::abort();
    }
    return 0;
}
