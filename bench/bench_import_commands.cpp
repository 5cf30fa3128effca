// Figures of the GML import command on a generated file of about 100,000 features (a grid of
// parcels sharing their corner points): ImportGmlDocument plus InitImportedMap plus the map's
// registration in the main window (offscreen), next to ImportEingGml alone on the same file in the
// same run. The difference is the command's own share: undo step, status text, scale, baseline,
// registration. Best of three rounds.
// Run: build/release/bin/bench_import_commands [parcels per grid side, default 223]
#include "app/fMain.h"
#include "exchange/gml/uGmlImport.h"
#include "model/uFiles.h"
#include "tests/exchange/gml/GmlTestKit.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <functional>

namespace {
using TClock = std::chrono::steady_clock;

double BestMs(const std::function<void()>& prepare, const std::function<void()>& measured) {
    double best = 1e300;
    for (int round = 0; round < 3; ++round) {
        prepare();
        const auto t0 = TClock::now();
        measured();
        best = std::min(best, std::chrono::duration<double, std::milli>(TClock::now() - t0).count());
    }
    return best;
}

std::string Grid(int n, int& features) {
    std::string f;
    const double x0 = 650000, y0 = 240000, side = 20;
    int id = 1;
    auto pos = [](double x, double y) { return fmt::format("{:.3f} {:.3f}", x, y); };
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
            f += Feature("RESZLETPONTOK", {{"GEOBJ_ID", std::to_string(id++)}},
                         PointGeom(pos(x0 + i * side, y0 + j * side)));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double x = x0 + i * side, y = y0 + j * side;
            f += Feature("FOLDRESZLETEK", {{"GEOBJ_ID", std::to_string(id++)}},
                         PolygonGeom(pos(x, y) + " " + pos(x + side, y) + " " + pos(x + side, y + side) +
                                     " " + pos(x, y + side) + " " + pos(x, y)));
        }
    features = id - 1;
    return GmlDoc(f);
}
// Unmodified first, so that closing asks nothing.
void CloseAll(TMainForm& form) {
    for (auto& m : form.FMaps) m->SetModified(false);
    form.CloseAllMaps();
}
} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 223;
    int features = 0;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "velm_bench_import.gml";
    std::string error;
    if (!WriteFileAtomic(file.string(), Grid(n, features), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    TMainForm form;
    std::unique_ptr<TMapDoc> doc;
    const double bare = BestMs([&] { doc = NewGmlDoc(); },
                               [&] {
                                   TGmlImportResult r;
                                   ImportEingGml(r, *doc, file.string(), false);
                               });
    const size_t objects = doc->Objects.size();
    const double command = BestMs(
        [&] {
            CloseAll(form);
            doc = NewGmlDoc();
        },
        [&] {
            form.ImportGmlDocument(doc.get(), file.string());
            form.InitImportedMap(doc.get());
            form.RegisterOpenedMap(std::move(doc));
        });
    CloseAll(form);
    std::filesystem::remove(file);
    std::printf("GML import, %d features, %zu objects:\n", features, objects);
    std::printf("  ImportEingGml alone:                              %9.1f ms\n", bare);
    std::printf(
        "  ImportGmlDocument + InitImportedMap + registering: %9.1f ms (%.2f x, command share %.1f %%)\n",
        command, command / bare, 100.0 * (command - bare) / bare);
    return 0;
}
