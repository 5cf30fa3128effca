// Smart texts expanded at every object of a small map.
#include "data/uSmartText.h"
#include "fuzz/FuzzInput.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TMapDoc& doc = SampleDoc();
    TSmartLookup lookup(&doc);
    const TBBox box = doc.DocumentBounds();
    // The text is expanded at the lower corner of the map's bounds and at their centre: a box from
    // 0 to 10 both ways gives (0, 0) and (5, 5). Both share one lookup.
    const TPt points[] = {{box.MinX, box.MinY}, {(box.MinX + box.MaxX) / 2, (box.MinY + box.MaxY) / 2}};
    int32_t failed = 0;
    std::string firstFailure;
    for (const TPt& p : points) (void)ExpandSmartText(&doc, text, p, &lookup, nullptr, failed, firstFailure);
    return 0;
}
