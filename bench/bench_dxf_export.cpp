// The DXF writer on a synthetic map of 100,000 numbered points (an INSERT with three ATTRIBs each)
// and 100,000 dashed lines with symbol decorations at both ends, with and without a text-measuring
// callback. The peer is GDAL's DXF writer writing the same points and lines as plain entities from
// memory through the OGR C API. Prints the time and MB/s of each and the ratio GDAL / ours, each
// the median of three rounds taken in turns.
//
//   bench_dxf_export map [objects] [rounds]   (defaults: 200,000 objects, 3 rounds)
// The program's own road on a synthetic E-ING map (SyntheticDoc.h on the E-ING sample's template)
// written as a map file: `velm --dxf=` beside `velm --png=` of the same map (peak memory), and
// beside `ogr2ogr -f DXF` of the program's GeoPackage export of that map (time), each a process of
// its own, taken in turns, the peaks as /usr/bin/time tells them; velm is the one beside this
// program. Prints the medians and the two ratios.
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"
#include "exchange/dxf/uDxfExport.h"
#include "exchange/uShapeExport.h"
#include "model/uMapDoc.h"
#include "render/uLineDeco.h"

#include <gdal.h>
#include <ogr_api.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr int Count = 100000;

std::unique_ptr<TMapDoc> MakeMap() {
    auto doc = std::make_unique<TMapDoc>();
    doc->NewFromTemplate(nullptr);
    doc->Template->mapScale = 1000;
    auto sym = std::make_unique<TSymbol>();
    sym->id = "kereszt";
    sym->size = 2;
    TSymElem e;
    e.kind = seLine;
    e.x1 = -1;
    e.x2 = 1;
    sym->Elems.push_back(e);
    doc->Template->Symbols.push_back(std::move(sym));
    auto lt = std::make_unique<TLineType>();
    lt->id = "szaggatott";
    ParseLineTypeDef(*lt, "5 -1.5 D(both;fwd;S:kereszt;1;0;0;0;0)");
    doc->Template->LineTypes.push_back(std::move(lt));
    for (int no : {1, 2}) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->name = no == 1 ? "Pontok" : "Vonalak";
        l->lineType = no == 2 ? "szaggatott" : "";
        doc->Template->Layers.push_back(std::move(l));
    }
    for (int i = 0; i < Count; ++i) {
        auto p = std::make_unique<TMapPoint>();
        p->X = 650000 + (i % 1000) * 2.0;
        p->Y = 240000 + (i / 1000) * 2.0;
        p->No = std::to_string(i + 1);
        p->Code = "kő";
        p->Layer = 1;
        doc->AddObject(std::move(p));
    }
    for (int i = 0; i < Count; ++i) {
        auto a = std::make_unique<TMapPoint>();
        a->X = 650000 + (i % 1000) * 2.0;
        a->Y = 250000 + (i / 1000) * 2.0;
        auto b = std::make_unique<TMapPoint>();
        b->X = a->X + 1.5;
        b->Y = a->Y + 1.0;
        int32_t ia = doc->AddObject(std::move(a))->Id, ib = doc->AddObject(std::move(b))->Id;
        auto l = std::make_unique<TPolyEnt>(okPolyline);
        l->Rings.push_back({ia, ib});
        l->Layer = 2;
        doc->AddObject(std::move(l));
    }
    return doc;
}

// A feature the peer failed to write would flatter its time.
void CreateFeature(OGRLayerH layer, OGRFeatureH feature) {
    if (OGR_L_CreateFeature(layer, feature) == OGRERR_NONE) return;
    std::fprintf(stderr, "GDAL did not write a DXF feature\n");
    std::exit(1);
}

void GdalWrite(const std::string& path) {
    GDALDriverH drv = GDALGetDriverByName("DXF");
    GDALDatasetH ds = GDALCreate(drv, path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
    OGRLayerH layer = GDALDatasetCreateLayer(ds, "entities", nullptr, wkbUnknown, nullptr);
    OGRFeatureDefnH defn = OGR_L_GetLayerDefn(layer);
    for (int i = 0; i < Count; ++i) {
        OGRFeatureH f = OGR_F_Create(defn);
        OGRGeometryH g = OGR_G_CreateGeometry(wkbPoint);
        OGR_G_SetPoint_2D(g, 0, 650000 + (i % 1000) * 2.0, 240000 + (i / 1000) * 2.0);
        OGR_F_SetGeometryDirectly(f, g);
        CreateFeature(layer, f);
        OGR_F_Destroy(f);
    }
    for (int i = 0; i < Count; ++i) {
        OGRFeatureH f = OGR_F_Create(defn);
        OGRGeometryH g = OGR_G_CreateGeometry(wkbLineString);
        double x = 650000 + (i % 1000) * 2.0, y = 250000 + (i / 1000) * 2.0;
        OGR_G_AddPoint_2D(g, x, y);
        OGR_G_AddPoint_2D(g, x + 1.5, y + 1.0);
        OGR_F_SetGeometryDirectly(f, g);
        CreateFeature(layer, f);
        OGR_F_Destroy(f);
    }
    GDALClose(ds);
}

// One process's wall time and peak resident size.
struct TRun {
    double Seconds = 0;
    double PeakMiB = 0;
    bool Ok = false;
};

// The peak comes from /usr/bin/time, a small process: a child of this one would start with this
// one's resident pages as its peak.
TRun RunProcess(const std::vector<std::string>& command) {
    const std::string peakFile = (BenchFolder() / "peak").string();
    std::vector<std::string> args{"/usr/bin/time", "-f", "%M", "-o", peakFile};
    args.insert(args.end(), command.begin(), command.end());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    TRun run;
    pid_t pid = 0;
    const auto t0 = std::chrono::steady_clock::now();
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::ifstream peak(peakFile);
    double kib = 0;
    run.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && (peak >> kib) && kib > 0;
    run.PeakMiB = kib / 1024;
    return run;
}

double MedianOfRuns(const std::vector<TRun>& runs, double TRun::*field) {
    std::vector<double> v;
    for (const TRun& r : runs) v.push_back(r.*field);
    return MedianOf(v);
}

int MapRoad(int32_t objects, int rounds) {
    const std::filesystem::path dir = BenchFolder();
    const std::string map = (dir / "map.velm").string(), gpkg = (dir / "map.gpkg").string();
    {
        std::unique_ptr<TMapDoc> doc =
            MakeSyntheticEingDoc(
                objects, (std::filesystem::path(VELM_SOURCE_DIR) / "examples" / "eing_minta.velm").string())
                .Doc;
        doc->SaveMapXml(map);
        TShapeExportOptions o;
        InitShapeExportOptions(o);
        o.Format = 1;
        TShapeExportResult r;
        ExportShapefiles(r, *doc, gpkg, o);
        std::printf(
            "map: %zu objects, %.1f MB map file; GeoPackage %.1f MB (%d points, %d polygons, %d texts)\n",
            doc->Objects.size(), std::filesystem::file_size(map) / 1e6,
            std::filesystem::file_size(gpkg) / 1e6, r.Points, r.Polygons, r.Texts);
    }
    // A settings folder of its own, so that the runs neither read nor write the user's.
    for (const char* var : {"HOME", "APPDATA", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const std::filesystem::path folder = dir / var;
        std::filesystem::create_directories(folder);
        setenv(var, folder.c_str(), 1);
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string velm =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "velm").string();
    const std::string dxf = (dir / "ki.dxf").string(), png = (dir / "ki.png").string(),
                      peer = (dir / "ogr.dxf").string();
    std::vector<TRun> dxfRuns, pngRuns, ogrRuns;
    for (int round = 0; round < rounds; ++round) {
        dxfRuns.push_back(RunProcess({velm, "--dxf=" + dxf, map}));
        pngRuns.push_back(RunProcess({velm, "--png=" + png, map}));
        std::filesystem::remove(peer);
        // DXF holds one layer of entities, which every table of the GeoPackage joins.
        ogrRuns.push_back(RunProcess({"ogr2ogr", "-f", "DXF", "-nln", "entities", peer, gpkg}));
        if (!dxfRuns.back().Ok || !pngRuns.back().Ok || !ogrRuns.back().Ok) {
            std::fprintf(stderr, "a run failed (velm --dxf= %d, velm --png= %d, ogr2ogr %d)\n",
                         dxfRuns.back().Ok, pngRuns.back().Ok, ogrRuns.back().Ok);
            return 1;
        }
    }
    const double dxfS = MedianOfRuns(dxfRuns, &TRun::Seconds), dxfM = MedianOfRuns(dxfRuns, &TRun::PeakMiB);
    const double pngS = MedianOfRuns(pngRuns, &TRun::Seconds), pngM = MedianOfRuns(pngRuns, &TRun::PeakMiB);
    const double ogrS = MedianOfRuns(ogrRuns, &TRun::Seconds), ogrM = MedianOfRuns(ogrRuns, &TRun::PeakMiB);
    std::printf("velm --dxf=:        %6.2f s, peak %6.0f MiB, %.1f MB of DXF\n", dxfS, dxfM,
                std::filesystem::file_size(dxf) / 1e6);
    std::printf("velm --png=:        %6.2f s, peak %6.0f MiB\n", pngS, pngM);
    std::printf("ogr2ogr -f DXF:     %6.2f s, peak %6.0f MiB, %.1f MB of DXF\n", ogrS, ogrM,
                std::filesystem::file_size(peer) / 1e6);
    std::printf("peak --dxf= / --png=:    %5.2f (goal <= 1.5)\n", dxfM / pngM);
    std::printf("time --dxf= / ogr2ogr:   %5.2f (goal <= 2)   (medians of %d rounds)\n", dxfS / ogrS, rounds);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "map") == 0)
        return MapRoad(argc > 2 ? std::atoi(argv[2]) : 200000,
                       argc > 3 ? std::max(1, std::atoi(argv[3])) : 3);
    GDALAllRegister();
    auto doc = MakeMap();
    const std::string ours = (BenchFolder() / "ours.dxf").string();
    const std::string peer = (BenchFolder() / "gdal.dxf").string();
    for (bool measured : {false, true}) {
        TDxfExportOptions o;
        ClearDxfExportOptions(o);
        if (measured)
            o.MeasureText = [](const std::string& text, const TTextStyle&, double h) {
                return 0.6 * h * static_cast<double>(text.size());
            };
        TDxfExportResult r;
        const auto [oursMs, gdalMs] = MedianPairMs(3, {nullptr, [&] { ExportMapDxf(r, doc.get(), ours, o); }},
                                                   {nullptr, [&] { GdalWrite(peer); }});
        const double mb = std::filesystem::file_size(ours) / 1e6,
                     gmb = std::filesystem::file_size(peer) / 1e6;
        std::printf("%s callback: ours %.3f s, %.1f MB, %.0f MB/s (%d points, %d lines, %d pattern items); "
                    "GDAL %.3f s, %.1f MB, %.0f MB/s; GDAL / ours = %.2f\n",
                    measured ? "with" : "without", oursMs / 1000, mb, mb / (oursMs / 1000), r.PointCount,
                    r.PolylineCount, r.PatternItemCount, gdalMs / 1000, gmb, gmb / (gdalMs / 1000),
                    gdalMs / oursMs);
    }
    return 0;
}
