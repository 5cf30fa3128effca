// The line-type text: read, written, read again to the same text, and laid along a line.
#include "model/uTemplateSymbology.h"
#include "render/uLineDeco.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TLineType lt;
    ParseLineTypeDef(lt, text);
    // What the editor refuses to set is not written back.
    std::string error;
    const std::string first = FormatLineTypeDef(lt);
    TLineType again;
    ParseLineTypeDef(again, first);
    if (CheckLineTypeDef(lt, error) && FormatLineTypeDef(again) != first) {
        std::fprintf(stderr, "a written line type reads back different\n");
        std::abort();
    }
    const TPtArray line = {{0, 0}, {40, 0}, {40, 30}, {0, 30}};
    TLinePlaceArray places;
    TLineGapArray gaps;
    ComputeDecorationPlaces(places, nullptr, &lt, line, true, 1.0, gaps);
    PatternPlaces(places, &lt, line, false, 1.0);
    TLineRuns runs;
    SplitRunsAtGaps(runs, line, true, gaps);
    ParallelLines(runs, &lt, line, false, 1.0);
    return 0;
}
