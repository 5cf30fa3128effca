// Figures for the file road on the offscreen platform with a synthetic 100,000-object map
// (SyntheticDoc.h) saved as a map file, each next to the floor measured in the same run:
// - opening it through OpenFiles up to the first finished paint of the map control, next to a bare
//   LoadMapXml plus one painter pass of the same view; the difference is the shell's own part
//   (registration, lists, zoom, caption);
// - saving it through SaveMap, next to a bare SaveMapXml;
// - the PNG job on it (opening included), next to a bare load plus a SaveFrameAsPng of a
//   1400 x 1000 frame at 96 dpi.
// Each figure is the best of five rounds.
#include "app/fMain.h"
#include "bench/SyntheticDoc.h"
#include "model/uFiles.h"
#include "render/uMapPainter.h"
#include "render/uPrintOut.h"

#include <QApplication>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace {
using TClock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Ms(TClock::time_point t0) {
    return std::chrono::duration<double, std::milli>(TClock::now() - t0).count();
}

// The best of five rounds; prepare runs before each round, outside the time.
double BestMs(const std::function<void()>& prepare, const std::function<void()>& measured) {
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        prepare();
        const auto t0 = TClock::now();
        measured();
        best = std::min(best, Ms(t0));
    }
    return best;
}

void Print(const char* what, double ms, double floorMs) {
    std::printf("%-44s %9.1f ms   floor %9.1f ms   ratio %5.2f\n", what, ms, floorMs, ms / floorMs);
}
} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const fs::path dir = fs::temp_directory_path() / ("velm_bench_file_road_" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The settings and recent files of this run stay in its own folder.
    setenv("APPDATA", (dir / "appdata").c_str(), 1);
    QApplication app(argc, argv);
    SetCommandLineParams({});

    const std::string map = (dir / "szintetikus.velm").string();
    {
        TSyntheticDoc s = MakeSyntheticDoc();
        s.Doc->SaveMapXml(map);
    }

    // Opening up to the first finished paint, in a fresh window each round.
    std::unique_ptr<TMainForm> form;
    auto freshForm = [&form] {
        form.reset();
        form = std::make_unique<TMainForm>();
        form->show();
        QApplication::processEvents();
    };
    const double openMs = BestMs(freshForm, [&form, &map] {
        form->OpenFiles({map});
        form->FMapControl->repaint();
    });
    // The same road in its steps, once more in a fresh window.
    freshForm();
    auto t0 = TClock::now();
    std::unique_ptr<TMapDoc> loaded = form->LoadMapFile(map);
    const double loadMs = Ms(t0);
    t0 = TClock::now();
    form->RegisterOpenedMap(std::move(loaded));
    const double registerMs = Ms(t0);
    t0 = TClock::now();
    form->AfterMapsOpened();
    const double zoomMs = Ms(t0);
    t0 = TClock::now();
    form->FMapControl->repaint();
    const double paintMs = Ms(t0);
    const TViewport view = *form->FViewport;
    const QSize size = form->FMapControl->size();
    // The floors free their map outside the time, as the window keeps its map open.
    std::unique_ptr<TMapDoc> doc;
    auto freshDoc = [&doc] {
        doc.reset();
        doc = std::make_unique<TMapDoc>();
    };
    const double openFloorMs = BestMs(freshDoc, [&doc, &map, &view, size] {
        doc->LoadMapXml(map);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter canvas(&image);
        TViewport v = view;
        TMapPainter painter(canvas, v);
        painter.DrawGeometry(doc.get());
        painter.DrawLabels(doc.get());
    });

    // Saving.
    TMapDoc* opened = form->FActiveMap;
    const std::string copy = (dir / "mentes.velm").string();
    opened->FileName = copy;
    const double saveMs =
        BestMs([opened] { opened->SetModified(true); }, [&form, opened] { form->SaveMap(opened, false); });
    const double saveFloorMs = BestMs([] {}, [opened, &copy] { opened->SaveMapXml(copy); });
    form.reset();

    // The PNG job, opening included.
    const std::string png = (dir / "kep.png").string();
    int32_t code = -1;
    const double pngMs = BestMs(
        [&form, &map, &png] {
            form.reset();
            SetCommandLineParams({"--png=" + png, map});
            form = std::make_unique<TMainForm>();
        },
        [&form, &code] {
            form->RunCommandLine();
            code = form->BatchExitCode();
        });
    form.reset();
    SetCommandLineParams({});
    const double pngFloorMs = BestMs(freshDoc, [&doc, &map, &png] {
        doc->LoadMapXml(map);
        const TBBox b = doc->DocumentBounds();
        TPrintArea area;
        area.Width = 1400.25 * 25.4 / 96;
        area.Height = 1000.25 * 25.4 / 96;
        area.Center = TPt{(b.MinX + b.MaxX) / 2, (b.MinY + b.MaxY) / 2};
        area.Scale = std::max((b.MaxX - b.MinX) / area.Width, (b.MaxY - b.MinY) / area.Height) * 1000 * 1.05;
        TOutputOptions o = DefaultOutputOptions();
        o.Dpi = 96;
        o.Transparent = false;
        (void)SaveFrameAsPng({doc.get()}, area, o, png + ".floor.png");
    });

    std::printf("file road, %s: %ju bytes, control %d x %d, PNG job exit code %d\n", map.c_str(),
                static_cast<uintmax_t>(fs::file_size(map)), size.width(), size.height(), code);
    Print("open through OpenFiles to the first paint", openMs, openFloorMs);
    std::printf("%-44s %9.1f ms\n", "  the shell's own part (open - floor)", openMs - openFloorMs);
    std::printf("  steps once: load %.1f ms, register %.1f ms, zoom %.1f ms, first paint %.1f ms\n", loadMs,
                registerMs, zoomMs, paintMs);
    Print("save through SaveMap", saveMs, saveFloorMs);
    Print("PNG job 1400 x 1000 (opening included)", pngMs, pngFloorMs);
    fs::remove_all(dir);
    return 0;
}
