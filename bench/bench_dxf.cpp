// DXF reading speed. Generates a drawing of 100,000 entities (lines, bulged polylines, texts and
// inserts of a few blocks, one of them nested) and one of 1,000,000 (about 100 MB), then times our
// read plus the walk of every entity into the counting sink, and prints seconds, entities per
// second and the peak memory of that step. On the 100,000-entity drawing GDAL's DXF driver reads
// every feature of the same file in the same run (inserts exploded, as our walk does); the ratio
// is GDAL's time over ours, each the median of three rounds taken in turns.
//
//   bench_dxf [--no-large]
#include "bench/BenchGdal.h"
#include "bench/BenchTiming.h"
#include "bench/DxfBenchDrawing.h"
#include "exchange/dxf/uDxfImport.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <string>

using namespace dxfbench;

namespace {
int64_t OurReadAndWalk(const std::string& path) {
    TDxfImport imp;
    imp.Dxf.LoadFromFile(path);
    TCountSink sink(&imp);
    imp.Dxf.ForEachEntity([&](const TDxfEntity& e) {
        WalkEntity(imp, e, XfIdentity(), TDxfInh{}, 0, sink);
        return true;
    });
    return int64_t(sink.ElementCount) + sink.OtherCount;
}

void Measure(int entities, bool withGdal) {
    const std::string path = (BenchFolder() / ("bench_" + std::to_string(entities) + ".dxf")).string();
    {
        const std::string text = MakeDrawing(entities);
        std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        std::printf("drawing of %d entities: %.1f MB\n", entities, text.size() / 1e6);
    }
    ResetPeakMemory();
    const double before = PeakMemoryMiB();
    int64_t prims = 0;
    const double firstMs = TimeMs({nullptr, [&] { prims = OurReadAndWalk(path); }});
    const double peak = PeakMemoryMiB();
    std::printf(
        "  read + walk: %.3f s (first round), %.0f entities/s, %lld primitives, peak memory %.0f MiB (%.0f "
        "MiB above the start)\n",
        firstMs / 1000, entities / (firstMs / 1000), static_cast<long long>(prims), peak, peak - before);
    if (!withGdal) return;
    int64_t features = 0;
    const auto [ours, gdal] = MedianPairMs(3, {nullptr, [&] { OurReadAndWalk(path); }},
                                           {nullptr, [&] { features = GdalReadAll(path); }});
    std::printf(
        "  median of 3: ours %.3f s (%.0f entities/s), GDAL's DXF driver %.3f s (%lld features); GDAL / ours "
        "= %.1f\n",
        ours / 1000, entities / (ours / 1000), gdal / 1000, static_cast<long long>(features), gdal / ours);
}
} // namespace

int main(int argc, char** argv) {
    GDALAllRegister();
    const bool large = !(argc > 1 && std::strcmp(argv[1], "--no-large") == 0);
    Measure(100000, true);
    if (large) Measure(1000000, false);
    return 0;
}
