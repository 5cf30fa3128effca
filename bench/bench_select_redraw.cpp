// Figures of the main window's whole redraw after a select-all, on the offscreen platform at
// 1400 x 1000 pixels, on two synthetic E-ING maps of 200,000 objects (SyntheticDoc.h on the E-ING
// sample's template): parcels on their four corners, and parcels with three more points on each
// side. A number argument gives another size; "window", "png" or "mainwindow" measures one road only.
// - the redraw the view makes after a pan or zoom (geometry, labels and the selection over them)
//   with nothing selected and with every object selected, alternating round by round;
// - the selection's own share (the map image copied and the selection drawn over it);
// - the ratio of the redraw with everything selected to the one without, against the goal of 2.
// For the whole map and for 1:4000 and 1:1000 on its middle, each as the window draws it (anti-aliased
// through the fill raster) and as a --png= job draws it (no fill raster). Then the road the user
// takes in the whole main window (1280 x 800): Teljes nézet pressed from 1:4000 and from the whole
// map moved, until the view shows its finished image (the render and its label pass in queued
// slices, the selection drawn over each image shown), with nothing and with everything selected.
// "ratio" measures the window's redraws on a desktop at 100 % and at 200 % (QT_SCALE_FACTOR 1 and
// 2, each a run of this program with "redraws"), where the view draws four times the pixels, and
// prints both and their ratio against the goal of 4.
// Nothing is asserted.
#include "app/fMain.h"
#include "app/uVelmApp.h"
#include "bench/BenchMainWindow.h"
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"

#include <QLayout>
#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {
constexpr int Width = 1400, Height = 1000;
constexpr int Rounds = 5;

void SelectNothing(TMainForm& form) {
    form.FActiveMap->ClearSelection();
    form.SelectionChanged(nullptr);
}

// The redraw with nothing and with everything selected, and their ratio beside the goal.
void PrintPair(const char* plain, const char* selected, double plainMs, double selectedMs) {
    std::printf("  %-44s %10.1f ms\n", plain, plainMs);
    std::printf("  %-44s %10.1f ms\n", selected, selectedMs);
    std::printf("  %-44s %10.2fx (goal at most 2.00x)\n", "ratio selected / nothing selected",
                plainMs > 0 ? selectedMs / plainMs : 0.0);
}

// "redraws": one line per figure, its name and milliseconds, for "ratio" to read.
bool FiguresOnly = false;
std::string FigureMap; // which of the two maps

void Figure(const std::string& name, double ms) {
    std::printf("%s: %s\t%.3f\n", FigureMap.c_str(), name.c_str(), ms);
}

void Measure(TMainForm& form, const char* title, const std::function<void()>& place) {
    TMapDoc& map = *form.FActiveMap;
    place();
    auto redraw = [&] {
        form.InvalidateMap();
        form.RefreshView(false);
    };
    const TTimed plain{[&] { SelectNothing(form); }, redraw};
    const TTimed selected{[&] { form.MiSelectAll(nullptr); }, redraw};
    const auto [plainMs, selectedMs] = MedianPairMs(Rounds, plain, selected);
    form.MiSelectAll(nullptr);
    std::vector<double> own;
    for (int i = 0; i < Rounds; ++i) own.push_back(TimeMs({nullptr, [&] { form.PaintMapToBuffer(); }}));
    const double ownMs = MedianOf(own);
    if (FiguresOnly) {
        Figure(std::string(title) + ", nothing selected", plainMs);
        Figure(std::string(title) + ", everything selected", selectedMs);
        Figure(std::string(title) + ", the selection alone", ownMs);
        SelectNothing(form);
        std::fflush(stdout);
        return;
    }
    std::printf("%s (%d of %zu objects selected)\n", title, map.SelectedCount(), map.Objects.size());
    std::printf("  %-44s %10.1f ms  (of the redraw with everything selected)\n",
                "the selection over the map image", ownMs);
    PrintPair("redraw, nothing selected", "redraw, everything selected", plainMs, selectedMs);
    SelectNothing(form);
    std::fflush(stdout);
}

// Teljes nézet in the shown main window until the finished image shows, from 1:4000 on the middle
// and from the whole map moved by a tenth (where the label pass, slow at the last image, follows
// the geometry as a queued pass and the selection is drawn over both images).
void MeasureZoomAll(TMainForm& form) {
    TMapDoc& map = *form.FActiveMap;
    const TBBox extent = map.DocumentBounds();
    for (bool fromWhole : {false, true}) {
        auto from = [&](bool selected) {
            if (selected)
                form.MiSelectAll(nullptr);
            else
                SelectNothing(form);
            if (fromWhole) {
                form.ZoomAll();
                SettleMap(form);
                form.FViewport->Center.X += (extent.MaxX - extent.MinX) / 10;
            } else {
                form.FViewport->SetScale(4000);
                form.FViewport->Center = BoxCenter(extent);
            }
            form.InvalidateMap();
            SettleMap(form);
        };
        auto zoomAll = [&] {
            TriggerAction(form, "acZoomAll");
            SettleMap(form);
        };
        const auto [plainMs, selectedMs] =
            MedianPairMs(Rounds, {[&] { from(false); }, zoomAll}, {[&] { from(true); }, zoomAll});
        std::printf("Teljes nézet in the main window from %s, map view %d x %d (%zu objects)\n",
                    fromWhole ? "the whole map moved" : "1:4000", form.FMapControl->width(),
                    form.FMapControl->height(), map.Objects.size());
        PrintPair("nothing selected", "everything selected", plainMs, selectedMs);
    }
    SelectNothing(form);
    std::fflush(stdout);
}
// The figures of "redraws" at a desktop scale, in the order printed.
std::vector<std::pair<std::string, double>> RedrawsAtScale(const char* program, const char* scale,
                                                           int32_t objects) {
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_SCALE_FACTOR", scale);
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(program, {"redraws", QString::number(objects)});
    run.waitForFinished(-1);
    std::vector<std::pair<std::string, double>> figures;
    for (const QByteArray& line : run.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() == 2) figures.emplace_back(f[0].toStdString(), f[1].toDouble());
    }
    return figures;
}

int CompareScales(const char* program, int32_t objects) {
    const auto at1 = RedrawsAtScale(program, "1", objects), at2 = RedrawsAtScale(program, "2", objects);
    if (at1.empty() || at1.size() != at2.size()) {
        std::printf("the runs at 1 and 2 gave %zu and %zu figures\n", at1.size(), at2.size());
        return 1;
    }
    std::printf("the window's redraws on a desktop at 100 %% (pixel ratio 1) and at 200 %% (2), median of %d "
                "rounds\n",
                Rounds);
    for (size_t i = 0; i < at1.size(); ++i)
        std::printf("  %s\n    at 1 %9.1f ms   at 2 %9.1f ms   ratio %5.2fx (goal at most 4.00x)\n",
                    at1[i].first.c_str(), at1[i].second, at2[i].second,
                    at1[i].second > 0 ? at2[i].second / at1[i].second : 0.0);
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("APPDATA", (BenchFolder() / "appdata").c_str(), 1);
    TVelmApplication app(argc, argv);
    int32_t objects = 200000;
    std::string only;
    for (int i = 1; i < argc; ++i)
        if (std::atoi(argv[i]) > 0)
            objects = std::atoi(argv[i]);
        else
            only = argv[i];
    if (only == "ratio") return CompareScales(argv[0], objects);
    FiguresOnly = only == "redraws";
    if (FiguresOnly) only = "window";

    // Parcels on their four corners, and on three more points a side as surveyed boundaries have.
    for (int32_t sidePoints : {0, 3}) {
        TMainForm form;
        form.FMapControl->setParent(nullptr); // the map control alone, at the measured size
        form.FMapControl->resize(Width, Height);
        form.FMapControl->show();
        QApplication::processEvents();
        form.RegisterOpenedMap(MakeSyntheticEingMap(
            objects, (fs::path(VELM_SOURCE_DIR) / "examples" / "eing_minta.velm").string(), sidePoints));
        FigureMap = fmt::format("parcels of {} points a side", sidePoints + 2);
        if (FiguresOnly)
            std::fprintf(stderr, "map view %d x %d at the pixel ratio %g: images of %d x %d\n", Width, Height,
                         form.ViewPixelRatio(), form.ViewImageSize().width(), form.ViewImageSize().height());
        else
            std::printf("map view %d x %d, %zu objects, parcels with %d points a side, median of %d rounds\n",
                        Width, Height, form.FActiveMap->Objects.size(), sidePoints + 2, Rounds);
        const TBBox extent = form.FActiveMap->DocumentBounds();
        for (bool png : {false, true}) {
            if (!only.empty() && only != (png ? "png" : "window")) continue;
            form.FBatchPng = png;
            const std::string road = png ? ", as --png= draws it" : ", as the window draws it";
            Measure(form, ("whole map" + road).c_str(), [&] { form.ZoomAll(); });
            for (double scale : {4000.0, 1000.0})
                Measure(form, (fmt::format("1:{:.0f} on the middle", scale) + road).c_str(), [&] {
                    form.FViewport->SetScale(scale);
                    form.FViewport->Center = BoxCenter(extent);
                });
        }
        form.FBatchPng = false;
        form.FMapControl->setParent(form.pnlMap);
        form.pnlMap->layout()->addWidget(form.FMapControl);
        if (!only.empty() && only != "mainwindow") continue;
        form.resize(1280, 800);
        form.show();
        QApplication::processEvents();
        MeasureZoomAll(form);
        form.hide();
    }
    return 0;
}
