// DXF import into a new map. On the synthetic drawings of bench_dxf (100,000 and 1,000,000
// entities) it times the whole import (read, scan, both passes of the map sink, freeing the read
// drawing) and prints seconds, objects per second and peak memory, and apart from it the time
// to free the finished map; on the 100,000-entity drawing GDAL's DXF driver
// reads every feature of the same file in the same run, and the ratio is GDAL's time over ours
// (medians of three rounds taken in turns). Then it times the scan of a drawing of 2,000 blocks
// and 500,000 inserts of them.
//
//   bench_dxf_import [--no-large | --profile]
//   bench_dxf_import write FILE N | read FILE | ogr FILE
//
// --profile runs only our import of the 100,000-entity drawing, five times, for a profiler, and
// prints the fastest round. write, read and ogr are the single runs of bench_memory_readers.sh: the
// synthetic drawing of N entities written to FILE, our import of it into a new map (printing the
// map's own size), and GDAL's DXF driver reading every feature of it.
#include "bench/BenchGdal.h"
#include "bench/BenchReaderRun.h"
#include "bench/BenchTiming.h"
#include "bench/DxfBenchDrawing.h"
#include "exchange/dxf/uDxfMapSink.h"
#include "model/uMapDoc.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

using namespace dxfbench;

namespace {
std::string WriteDrawing(const std::string& name, const std::string& text) {
    const std::string path = (BenchFolder() / name).string();
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    return path;
}

// The import into a new map; the map stays (the user goes on with it), so freeing it is timed apart.
size_t OurImport(const std::string& path, TDxfImportResult& res, std::unique_ptr<TMapDoc>& doc) {
    TDxfImport imp;
    imp.ReadFile(path);
    imp.Options.UnitFactor = 1;
    doc = std::make_unique<TMapDoc>();
    ImportDxf(imp, res, *doc);
    return doc->Objects.size();
}

TTimed ImportRound(const std::string& path, TDxfImportResult& res, std::unique_ptr<TMapDoc>& doc) {
    return {[&doc] { doc.reset(); }, [&path, &res, &doc] { OurImport(path, res, doc); }};
}

void MeasureImport(int entities, bool withGdal) {
    const std::string path =
        WriteDrawing("import_" + std::to_string(entities) + ".dxf", MakeDrawing(entities));
    ResetPeakMemory();
    const double before = PeakMemoryMiB();
    size_t objects = 0;
    TDxfImportResult res;
    std::unique_ptr<TMapDoc> doc;
    const double ms = TimeMs({nullptr, [&] { objects = OurImport(path, res, doc); }});
    const double peak = PeakMemoryMiB();
    const double freeMs = TimeMs({nullptr, [&] { doc.reset(); }});
    std::printf("drawing of %d entities: import %.3f s (first round), %zu objects (%d vertex points), %.0f "
                "objects/s, "
                "peak memory %.0f MiB (%.0f MiB above the start); freeing the map afterwards %.3f s\n",
                entities, ms / 1000, objects, res.VertexPoints, objects / (ms / 1000), peak, peak - before,
                freeMs / 1000);
    if (!withGdal) return;
    int64_t features = 0;
    const auto [ours, gdal] =
        MedianPairMs(3, ImportRound(path, res, doc), {nullptr, [&] { features = GdalReadAll(path); }});
    doc.reset();
    std::printf(
        "  median of 3: whole import %.3f s, GDAL's DXF driver reading %.3f s (%lld features); GDAL / "
        "ours = %.2f\n",
        ours / 1000, gdal / 1000, static_cast<long long>(features), gdal / ours);
}

std::string BlocksDrawing(int blocks, int inserts) {
    std::string s;
    Pair(s, 0, "SECTION");
    Pair(s, 2, "BLOCKS");
    for (int b = 0; b < blocks; ++b) {
        Pair(s, 0, "BLOCK");
        Pair(s, 2, ("B" + std::to_string(b)).c_str());
        Numbers(s, {{10, 0}, {20, 0}});
        Pair(s, 0, "LINE");
        Numbers(s, {{10, 0}, {20, 0}, {11, 1}, {21, 1}});
        Pair(s, 0, "ENDBLK");
    }
    Pair(s, 0, "ENDSEC");
    Pair(s, 0, "SECTION");
    Pair(s, 2, "ENTITIES");
    for (int i = 0; i < inserts; ++i) {
        Pair(s, 0, "INSERT");
        Pair(s, 2, ("B" + std::to_string(i % blocks)).c_str());
        Numbers(s, {{10, 650000 + i % 1000}, {20, 240000 + i / 1000}});
    }
    Pair(s, 0, "ENDSEC");
    Pair(s, 0, "EOF");
    return s;
}
} // namespace

int SingleRun(const std::string& mode, const std::string& file, int n) {
    if (mode == "write") {
        const std::string text = MakeDrawing(n);
        std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        return 0;
    }
    if (mode == "ogr") {
        GDALAllRegister();
        std::printf("features %lld\n", static_cast<long long>(GdalReadAll(file)));
        return 0;
    }
    const double heap = HeapInUse(), rss = ResidentMiB();
    TDxfImportResult res;
    std::unique_ptr<TMapDoc> doc;
    const size_t objects = OurImport(file, res, doc);
    PrintMapSize(objects, heap, rss);
    return 0;
}

int main(int argc, char** argv) {
    if (argc >= 3 && (std::strcmp(argv[1], "write") == 0 || std::strcmp(argv[1], "read") == 0 ||
                      std::strcmp(argv[1], "ogr") == 0))
        return SingleRun(argv[1], argv[2], argc > 3 ? std::atoi(argv[3]) : 0);
    if (argc > 1 && std::strcmp(argv[1], "--profile") == 0) {
        const std::string path = WriteDrawing("import_100000.dxf", MakeDrawing(100000));
        TDxfImportResult res;
        std::unique_ptr<TMapDoc> doc;
        double best = 1e300;
        for (int k = 0; k < 5; ++k) best = std::min(best, TimeMs(ImportRound(path, res, doc)));
        std::printf("our import of 100,000 entities: fastest of 5 rounds %.3f s\n", best / 1000);
        return 0;
    }
    GDALAllRegister();
    const bool large = !(argc > 1 && std::strcmp(argv[1], "--no-large") == 0);
    MeasureImport(100000, true);
    if (large) MeasureImport(1000000, false);

    TDxfImport imp;
    ReadDxfFile(imp.Dxf, BlocksDrawing(2000, 500000));
    const double ms = TimeMs({nullptr, [&] { imp.ScanDrawing(); }});
    std::printf("scan of 2,000 blocks and 500,000 inserts: %.3f s (%zu blocks listed)\n", ms / 1000,
                imp.BlockInfos.size());
    return 0;
}
