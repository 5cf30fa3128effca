// DXF reading speed. Generates a drawing of 100,000 entities (lines, bulged polylines, texts and
// inserts of a few blocks, one of them nested) and one of 1,000,000 (about 100 MB), then times our
// read plus the walk of every entity into the counting sink, and prints seconds, entities per
// second and the peak memory of that step. On the 100,000-entity drawing GDAL's DXF driver reads
// every feature of the same file in the same run (inserts exploded, as our walk does); the ratio
// is GDAL's time over ours, each the median of three rounds taken in turns.
//
//   bench_dxf [--no-large]
#include "bench/BenchTiming.h"
#include "exchange/dxf/uDxfImport.h"

#include <gdal.h>
#include <ogr_api.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

void Pair(std::string& s, int code, const char* value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d\n", code);
    s += buf;
    s += value;
    s += '\n';
}

void PairF(std::string& s, int code, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    Pair(s, code, buf);
}

std::string MakeDrawing(int entities) {
    std::string s;
    s.reserve(static_cast<size_t>(entities) * 110);
    Pair(s, 0, "SECTION");
    Pair(s, 2, "HEADER");
    Pair(s, 9, "$ACADVER");
    Pair(s, 1, "AC1015");
    Pair(s, 9, "$DWGCODEPAGE");
    Pair(s, 3, "ANSI_1250");
    Pair(s, 0, "ENDSEC");
    Pair(s, 0, "SECTION");
    Pair(s, 2, "TABLES");
    Pair(s, 0, "TABLE");
    Pair(s, 2, "LAYER");
    for (const char* name : {"0", "FALAK", "KERITES", "SZOVEG", "JELEK"}) {
        Pair(s, 0, "LAYER");
        Pair(s, 2, name);
        Pair(s, 70, "0");
        Pair(s, 62, "7");
        Pair(s, 6, "Continuous");
    }
    Pair(s, 0, "ENDTAB");
    Pair(s, 0, "ENDSEC");
    Pair(s, 0, "SECTION");
    Pair(s, 2, "BLOCKS");
    const auto block = [&](const char* name, const std::string& body) {
        Pair(s, 0, "BLOCK");
        Pair(s, 8, "0");
        Pair(s, 2, name);
        Pair(s, 70, "0");
        PairF(s, 10, 0);
        PairF(s, 20, 0);
        PairF(s, 30, 0);
        Pair(s, 3, name);
        s += body;
        Pair(s, 0, "ENDBLK");
        Pair(s, 8, "0");
    };
    std::string fa, kut, haz;
    Pair(fa, 0, "CIRCLE");
    Pair(fa, 8, "0");
    PairF(fa, 10, 0);
    PairF(fa, 20, 0);
    PairF(fa, 40, 0.5);
    Pair(fa, 0, "LINE");
    Pair(fa, 8, "0");
    PairF(fa, 10, -0.5);
    PairF(fa, 20, 0);
    PairF(fa, 11, 0.5);
    PairF(fa, 21, 0);
    Pair(kut, 0, "LWPOLYLINE");
    Pair(kut, 8, "0");
    Pair(kut, 90, "4");
    Pair(kut, 70, "1");
    for (const auto& [x, y] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
        PairF(kut, 10, x);
        PairF(kut, 20, y);
    }
    Pair(haz, 0, "INSERT");
    Pair(haz, 8, "0");
    Pair(haz, 2, "FA");
    PairF(haz, 10, 2);
    PairF(haz, 20, 2);
    Pair(haz, 0, "LINE");
    Pair(haz, 8, "0");
    PairF(haz, 10, 0);
    PairF(haz, 20, 0);
    PairF(haz, 11, 4);
    PairF(haz, 21, 0);
    block("FA", fa);
    block("KUT", kut);
    block("HAZ", haz);
    Pair(s, 0, "ENDSEC");
    Pair(s, 0, "SECTION");
    Pair(s, 2, "ENTITIES");
    char handle[16];
    for (int i = 0; i < entities; ++i) {
        const double x = 650000 + (i % 1000) * 3.1, y = 240000 + (i / 1000) * 2.7;
        std::snprintf(handle, sizeof handle, "%X", 0x100 + i);
        switch (i % 4) {
        case 0:
            Pair(s, 0, "LINE");
            Pair(s, 5, handle);
            Pair(s, 100, "AcDbEntity");
            Pair(s, 8, "FALAK");
            Pair(s, 100, "AcDbLine");
            PairF(s, 10, x);
            PairF(s, 20, y);
            PairF(s, 30, 0);
            PairF(s, 11, x + 2.5);
            PairF(s, 21, y + 1.25);
            PairF(s, 31, 0);
            break;
        case 1:
            Pair(s, 0, "LWPOLYLINE");
            Pair(s, 5, handle);
            Pair(s, 100, "AcDbEntity");
            Pair(s, 8, "KERITES");
            Pair(s, 100, "AcDbPolyline");
            Pair(s, 90, "3");
            Pair(s, 70, "0");
            PairF(s, 10, x);
            PairF(s, 20, y);
            PairF(s, 42, 0.4);
            PairF(s, 10, x + 1);
            PairF(s, 20, y);
            PairF(s, 10, x + 1);
            PairF(s, 20, y + 1);
            break;
        case 2:
            Pair(s, 0, "TEXT");
            Pair(s, 5, handle);
            Pair(s, 100, "AcDbEntity");
            Pair(s, 8, "SZOVEG");
            Pair(s, 100, "AcDbText");
            PairF(s, 10, x);
            PairF(s, 20, y);
            PairF(s, 30, 0);
            PairF(s, 40, 1.5);
            Pair(s, 1, "Hrsz. 1234/5");
            PairF(s, 50, 15);
            Pair(s, 100, "AcDbText");
            break;
        default:
            Pair(s, 0, "INSERT");
            Pair(s, 5, handle);
            Pair(s, 100, "AcDbEntity");
            Pair(s, 8, "JELEK");
            Pair(s, 100, "AcDbBlockReference");
            Pair(s, 2, (i / 4) % 3 == 0 ? "FA" : (i / 4) % 3 == 1 ? "KUT" : "HAZ");
            PairF(s, 10, x);
            PairF(s, 20, y);
            PairF(s, 30, 0);
            PairF(s, 41, 1.5);
            PairF(s, 42, 1.5);
            PairF(s, 50, (i % 360));
            break;
        }
    }
    Pair(s, 0, "ENDSEC");
    Pair(s, 0, "EOF");
    return s;
}

// The peak resident memory since the last reset, in MiB (Linux).
void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double PeakMemoryMiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

int64_t OurReadAndWalk(const std::string& path) {
    TDxfImport imp;
    imp.Dxf.LoadFromFile(path);
    TCountSink sink(&imp);
    for (const auto& e : imp.Dxf.Entities) WalkEntity(imp, *e, XfIdentity(), TDxfInh{}, 0, sink);
    return int64_t(sink.ElementCount) + sink.OtherCount;
}

int64_t GdalReadAll(const std::string& path) {
    GDALDatasetH ds = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
    if (!ds) return -1;
    int64_t n = 0;
    for (int l = 0; l < GDALDatasetGetLayerCount(ds); ++l) {
        OGRLayerH layer = GDALDatasetGetLayer(ds, l);
        OGR_L_ResetReading(layer);
        while (OGRFeatureH f = OGR_L_GetNextFeature(layer)) {
            ++n;
            OGR_F_Destroy(f);
        }
    }
    GDALClose(ds);
    return n;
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
