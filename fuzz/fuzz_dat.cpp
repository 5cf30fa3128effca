// The DAT reader and the geometry tables on arbitrary text.
#include "exchange/dat/uDatFile.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TDatFile dat;
    try {
        dat.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.dat");
    } catch (const EDatError&) {
        return 0;
    }
    const TDatGeom geom(dat);
    return 0;
}
