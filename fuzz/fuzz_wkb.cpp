// WKB and GeoPackage geometry blobs: what reads is written back and reads again alike.
#include "exchange/uGpkg.h"
#include "model/uErrors.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        TShpShape shape;
        if (WkbToShape(bytes, shape)) {
            TShpShape again;
            const std::string written = ShapeToWkb(shape);
            // Compares two writings with each other, not the output with the input, so an input
            // that encodes the same shape differently is no failure. Output that its own reader
            // turns down aborts as well.
            if (!WkbToShape(written, again) || ShapeToWkb(again) != written) std::abort();
        }
        TShpShape blob;
        if (GpkgBlobToShape(bytes, blob)) {
            TShpShape again;
            // Both writings must get the same number, or the blobs could differ although the
            // shapes agree.
            const std::string written = ShapeToGpkgBlob(blob, 23700);
            if (!GpkgBlobToShape(written, again) || ShapeToGpkgBlob(again, 23700) != written) std::abort();
        }
    } catch (const EVelmError&) {
    }
    return 0;
}
