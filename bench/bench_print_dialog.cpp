// Figures for the print window on the offscreen platform with a synthetic map of 50,176 parcels
// (SyntheticDoc.h) with one 180 x 260 mm frame at the map's scale 1:1000 over its middle, as a
// surveyor prints a sheet of a large map (the painter still walks the whole map to find what shows):
// - ExportToFile as PNG at 300 and at 600 dpi and as SVG;
// - the frame's metafile for a drawing sheet (BuildSheetDocument up to the filler, which is not
//   built yet and refuses after the picture is made);
// each next to its floor, the landed writer called directly on the same frame and options, with
// the ratio and the size of what was written.
#include "app/fPrintArea.h"
#include "bench/SyntheticDoc.h"
#include "platform/uAppSettings.h"

#include <QApplication>
#include <QComboBox>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {
using TClock = std::chrono::steady_clock;

// Milliseconds of one call.
double TimeMs(const std::function<void()>& call) {
    const auto t0 = TClock::now();
    call();
    return std::chrono::duration<double, std::milli>(TClock::now() - t0).count();
}

void Print(const char* what, double dialogMs, double floorMs, uintmax_t bytes) {
    std::printf("%-22s dialog %10.1f ms   floor %10.1f ms   ratio %6.3f   %12ju bytes\n", what, dialogMs,
                floorMs, dialogMs / floorMs, bytes);
}

uintmax_t FileSize(const std::string& path) {
    std::error_code ec;
    const uintmax_t n = std::filesystem::file_size(path, ec);
    return ec ? 0 : n;
}
} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    SettingsWriteSuppressed = true; // the dialog remembers its settings; the user's file stays as it is

    TSyntheticDocOptions o;
    o.Objects = 151000; // 224 x 224 parcels with their corners and texts
    TSyntheticDoc s = MakeSyntheticDoc(o);
    s.Doc->Template->mapScale = 1000;
    const TBBox ext = s.Extent(o);

    TPrintAreaForm form;
    form.FQuiet = true;
    form.OnGetPrintableMaps = [&](TMapDocArray& maps) { maps.push_back(s.Doc.get()); };
    form.OnApplyView = [](const std::string&, bool) {};
    form.SetMap(s.Doc.get());
    form.FArea->Width = 180;
    form.FArea->Height = 260;
    form.FArea->Scale = 1000;
    form.FArea->Center = {(ext.MinX + ext.MaxX) / 2, (ext.MinY + ext.MaxY) / 2};
    std::printf("map: %zu objects, %d parcels; frame 180 x 260 mm at 1:1000 (%.0f x %.0f m)\n",
                s.Doc->Objects.size(), s.Cols * s.Rows, form.FArea->GroundWidth(),
                form.FArea->GroundHeight());

    const std::string dir = (std::filesystem::temp_directory_path() / "velm_bench_print").string();
    std::filesystem::create_directories(dir);
    // The dialog's road and its floor, five rounds each taken in turn so that both meet the same
    // machine load; the best of each.
    auto compare = [&](const char* what, const std::function<void()>& dialog,
                       const std::function<void(const TMapDocArray&, const TOutputOptions&)>& write,
                       const std::function<uintmax_t()>& bytes) {
        std::string error;
        TOutputOptions options;
        TMapDocArray maps;
        form.BuildOutputOptions(error, options, maps);
        double dialogMs = 1e300, floorMs = 1e300;
        for (int round = 0; round < 5; ++round) {
            dialogMs = std::min(dialogMs, TimeMs(dialog));
            floorMs = std::min(floorMs, TimeMs([&] { write(maps, options); }));
        }
        Print(what, dialogMs, floorMs, bytes());
    };

    std::string error;
    for (int dpiIndex : {1, 2}) {
        form.cbDpi->setCurrentIndex(dpiIndex);
        const std::string file = dir + "/frame.png";
        compare(
            dpiIndex == 1 ? "PNG 300 dpi" : "PNG 600 dpi", [&] { form.ExportToFile(error, file); },
            [&](const TMapDocArray& maps, const TOutputOptions& options) {
                (void)SaveFrameAsPng(maps, *form.FArea, options, dir + "/floor.png");
            },
            [&] { return FileSize(file); });
    }
    const std::string svg = dir + "/frame.svg";
    compare(
        "SVG", [&] { form.ExportToFile(error, svg); },
        [&](const TMapDocArray& maps, const TOutputOptions& options) {
            (void)SaveFrameAsSvg(maps, *form.FArea, options, dir + "/floor.svg");
        },
        [&] { return FileSize(svg); });
    std::string emf, ext2, mime;
    TSheetFillResult result;
    compare(
        "EMF for a sheet",
        [&] { form.BuildSheetDocument(error, dir + "/lap.odt", dir + "/out.odt", TSheetPaper{}, result); },
        [&](const TMapDocArray& maps, const TOutputOptions& options) {
            emf = RenderFrameToEmfStream(maps, *form.FArea, options, ext2, mime);
        },
        [&] { return uintmax_t(emf.size()); });
    std::filesystem::remove_all(dir);
    return 0;
}
