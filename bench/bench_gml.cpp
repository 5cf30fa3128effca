// Figures of the E-ING GML road on a generated file of about 100,000 features: a grid of parcels
// sharing their corner points, one building in each (vertices of its own), the detail points at
// the grid corners and a label text per parcel. Timed: ImportEingGml into an empty map, and
// ExportEingGml of that map back; each as features per second, beside GDAL's GML driver reading
// every feature of the same file in the same run (ogrinfo -ro -al -q, after one untimed run that
// lets GDAL write its schema file, so it reads at its best). Medians of three rounds.
// Run: build/release/bin/bench_gml [parcels per grid side, default 158]
#include "exchange/gml/uGmlExport.h"
#include "exchange/gml/uGmlImport.h"
#include "model/uFiles.h"
#include "tests/exchange/gml/GmlTestKit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;

std::string Num(double v) {
    return fmt::format("{:.3f}", v);
}

std::string Ring(const std::vector<std::pair<double, double>>& pts) {
    std::string s;
    for (const auto& [x, y] : pts) s += (s.empty() ? "" : " ") + Num(x) + " " + Num(y);
    return s + " " + Num(pts.front().first) + " " + Num(pts.front().second);
}

// n × n parcels of 20 m, their (n+1)² corner points, n² buildings and n² texts.
std::string MakeGml(int n, int& features) {
    std::string f;
    f.reserve(static_cast<size_t>(n) * n * 2200);
    const double x0 = 650000, y0 = 240000, side = 20;
    int id = 1;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
            f += Feature("RESZLETPONTOK",
                         {{"GEOBJ_ID", std::to_string(id++)}, {"PONTSZAM", std::to_string(id)}},
                         PointGeom(Num(x0 + i * side) + " " + Num(y0 + j * side)));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double x = x0 + i * side, y = y0 + j * side;
            f += Feature(
                "FOLDRESZLETEK",
                {{"GEOBJ_ID", std::to_string(id++)}, {"HRSZ", fmt::format("{}/{}", i, j)}, {"RETEG_ID", "1"}},
                PolygonGeom(Ring({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}})));
            f += Feature(
                "EPULETEK", {{"GEOBJ_ID", std::to_string(id++)}, {"RETEG_ID", "2"}},
                PolygonGeom(Ring({{x + 4, y + 4}, {x + 12.5, y + 4}, {x + 12.5, y + 11}, {x + 4, y + 11}})));
            f += Feature("FELIRATOK",
                         {{"GEOBJ_ID", std::to_string(id++)}, {"FELIRAT", fmt::format("{}/{}", i, j)}},
                         PointGeom(Num(x + 10) + " " + Num(y + 15)));
        }
    features = id - 1;
    return GmlDoc(f, {{"xsdVersion", "2.8"}, {"gmlID", "bench"}});
}

double Seconds(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// ogrinfo with its output discarded; false when it cannot be run.
bool RunOgrinfo(const std::string& file) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args{"ogrinfo", "-ro", "-al", "-q", file};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "ogrinfo", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 158;
    std::string tmpl = (fs::temp_directory_path() / "velm_bench_XXXXXX").string();
    const fs::path dir = mkdtemp(tmpl.data());
    const std::string in = (dir / "be.gml").string(), out = (dir / "ki.gml").string();

    int features = 0;
    const std::string gml = MakeGml(n, features);
    WriteFileAtomicOrRaise(in, gml);
    std::printf("file: %d features, %.1f MB\n", features, static_cast<double>(gml.size()) / 1e6);

    std::vector<double> imports, exports, gdal;
    int32_t objects = 0, aux = 0, written = 0;
    const bool haveGdal = RunOgrinfo(in);
    for (int round = 0; round < 3; ++round) {
        auto doc = NewGmlDoc();
        TGmlImportResult r;
        imports.push_back(Seconds([&] { ImportEingGml(r, *doc, in, false); }));
        objects = static_cast<int32_t>(doc->Objects.size());
        aux = r.AuxVertices;
        exports.push_back(Seconds([&] { written = ExportEingGml(*doc, out, false, ""); }));
        if (haveGdal) gdal.push_back(Seconds([&] { RunOgrinfo(in); }));
    }
    const double ti = Median(imports), te = Median(exports);
    std::printf("import: %.3f s, %.0f features/s (%d objects, %d auxiliary vertices)\n", ti, features / ti,
                objects, aux);
    std::printf("export: %.3f s, %.0f features/s (%d features)\n", te, written / te, written);
    if (haveGdal) {
        const double tg = Median(gdal);
        std::printf("GDAL GML read (ogrinfo -ro -al -q): %.3f s, %.0f features/s\n", tg, features / tg);
        std::printf("ratio import / GDAL read: %.2f (above 1: the import is faster)\n", tg / ti);
        std::printf("ratio export / GDAL read: %.2f\n", tg / te);
    } else {
        std::printf("GDAL GML read: ogrinfo not found\n");
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
