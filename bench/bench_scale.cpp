// Figures for the whole-map commands of a settlement's map, each through the main window's own
// road on the offscreen platform, on synthetic E-ING maps (SyntheticDoc.h: corner points on layer 6,
// parcels of FOLDRESZLETEK on layer 20 with their numbers as texts on layer 2, loose detail points)
// on the E-ING sample's template, at 2,500 and 10,000 objects side by side in one run:
// - the factory sketch scripts vazlat.Vazlat_Alapterkep, vazlat.Vazlat_Kituzes and vazlat.Vazlat_Mind
//   as --run= runs them;
// - "Földrészlet-összevonás" of every parcel (select all, the tool, the dialog's OK);
// - a TIN per parcel (select all, "TIN létrehozása", the dialog's OK);
// - the intersections of every object ("Objektumok metszéspontjai...", the window's OK);
// - "Terület megírás" on every parcel (select all, the tool, the dialog's OK).
// Each row gives the best of its rounds at each size and the growth exponent between the sizes
// (1 grows with the map, 2 with its square). Arguments add sizes (e.g. 20000) or name the
// commands to measure by a part of their row's name (e.g. vazlat).
#include "annotate/fAreaLabel.h"
#include "app/fMain.h"
#include "app/uVelmApp.h"
#include "bench/BenchMainWindow.h"
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"
#include "construct/fIntersect.h"
#include "model/uAppPaths.h"
#include "model/uFiles.h"
#include "parcel/fAreaMerge.h"
#include "script/uScript.h"
#include "surface/fTinCreate.h"
#include "ui/uDialogs.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path Repo = VELM_SOURCE_DIR;

// A map of objects objects on the sample's template.
std::unique_ptr<TMapDoc> EingMap(int32_t objects) {
    return MakeSyntheticEingMap(objects, (Repo / "examples" / "eing_minta.velm").string());
}

// Answers the next dialog of class F by pressing its own OK.
template <class F> void PressOk() {
    QueueModalAnswer([](QDialog& d) {
        auto* f = dynamic_cast<F*>(&d);
        if (!f) return int(mrCancel);
        f->btnOK->click();
        return f->result();
    });
}

void RunSketch(TMainForm& form, const char* command) {
    SetCommandLineParams({std::string("--run=vazlat.") + command});
    form.RunScriptJob();
    SetCommandLineParams({});
}

struct TCommand {
    const char* Name;
    const char* Script; // a vazlat command, run as --run= runs it; or
    const char* Action; // select all, this action, and its dialog's answer
    void (*Answer)();
};

void RunCommand(TMainForm& form, const TCommand& c) {
    if (c.Script) return RunSketch(form, c.Script);
    TriggerAction(form, "acSelectAll");
    c.Answer();
    TriggerAction(form, c.Action);
}

const TCommand Commands[] = {
    {"vazlat.Vazlat_Alapterkep (--run=)", "Vazlat_Alapterkep", nullptr, nullptr},
    {"vazlat.Vazlat_Kituzes (--run=)", "Vazlat_Kituzes", nullptr, nullptr},
    {"vazlat.Vazlat_Mind (--run=)", "Vazlat_Mind", nullptr, nullptr},
    {"Földrészlet-összevonás, every parcel", nullptr, "acToolAreaMerge", PressOk<TAreaMergeForm>},
    {"TIN létrehozása, a TIN per parcel", nullptr, "acToolTinCreate", PressOk<TTinCreateForm>},
    {"Objektumok metszéspontjai, every object", nullptr, "acIntersectObjects", PressOk<TIntersectForm>},
    {"Terület megírás, every parcel", nullptr, "acAreaLabel", PressOk<TAreaLabelForm>},
};

struct TFigure {
    double Ms = 0;
    std::string Status;
    size_t Added = 0;
};

// The best of the runs of the command, each on a fresh map in a fresh window: three, more (up to
// ten, for about a second of runs) for a command of milliseconds, whose figure the machine's noise
// would otherwise decide; one run when it takes longer than a few seconds.
TFigure Measure(const TCommand& c, int32_t objects) {
    TFigure best;
    best.Ms = 1e300;
    double total = 0;
    for (int round = 0; round < 10 && (round < 3 || total < 1000); ++round) {
        auto form = std::make_unique<TMainForm>();
        std::unique_ptr<TMapDoc> owned = EingMap(objects);
        TMapDoc* map = owned.get();
        form->RegisterOpenedMap(std::move(owned));
        form->SetActiveMap(map);
        // As the program runs --run=: in the window's first show, the whole map in view.
        form->show();
        form->ZoomAll();
        QApplication::processEvents();
        const size_t before = map->Objects.size();
        const auto t0 = std::chrono::steady_clock::now();
        RunCommand(*form, c);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (PendingModalAnswers() > 0) {
            std::printf("  %s: the dialog did not show\n", c.Name);
            ClearModalAnswers();
        }
        if (ms < best.Ms) {
            best.Ms = ms;
            best.Status = form->StatusPanelText(3);
            best.Added = map->Objects.size() - std::min(before, map->Objects.size());
        }
        total += ms;
        if (ms > 3000) break;
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("APPDATA", (BenchFolder() / "appdata").c_str(), 1);
    qInstallMessageHandler(QuietOffscreenNotes);
    // The program's own application object, with its number conventions and its queued calls.
    TVelmApplication app(argc, argv);
    // The factory scripts of this tree, where --run= looks for them.
    const fs::path program = BenchFolder() / "program";
    fs::create_directories(program);
    fs::copy(Repo / "resources" / "szkriptek", program / "szkriptek", fs::copy_options::recursive);
    SetProgramFolder(program.string());
    std::vector<int32_t> sizes = {2500, 10000};
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i)
        if (const int32_t n = std::atoi(argv[i]); n > 0)
            sizes.push_back(n);
        else
            only.emplace_back(argv[i]);

    std::printf("%-40s", "command");
    for (int32_t n : sizes) std::printf(" %9d obj", n);
    std::printf("  exponent %d..%d\n", sizes[0], sizes[1]);
    for (const TCommand& c : Commands) {
        if (!only.empty() && std::none_of(only.begin(), only.end(), [&c](const std::string& part) {
                return std::string(c.Name).find(part) != std::string::npos;
            }))
            continue;
        std::vector<TFigure> figures;
        for (int32_t n : sizes) figures.push_back(Measure(c, n));
        std::printf("%-40s", c.Name);
        for (const TFigure& f : figures) std::printf(" %11.3f s", f.Ms / 1000);
        const double exponent =
            std::log(figures[1].Ms / figures[0].Ms) / std::log(double(sizes[1]) / double(sizes[0]));
        std::printf("  %8.2f\n", exponent);
        for (size_t i = 0; i < figures.size(); ++i)
            std::printf("    at %d: %zu new objects; %s\n", sizes[i], figures[i].Added,
                        figures[i].Status.c_str());
        std::fflush(stdout);
    }
    return 0;
}
