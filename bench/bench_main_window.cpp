// Figures for the main window on the offscreen platform with a synthetic 100,000-object map
// (SyntheticDoc.h) of which 10,000 objects are selected:
// - creating and showing the main window with every action (the start-up cost the user waits for);
// - one action-enabling pass over every action, next to the floor of a pass that only reads each
//   action's enabled state;
// - one refresh after a document change (DocChanged), without the map render.
// Each figure is printed with its share of the 16 ms frame budget.
#include "app/fMain.h"
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"

#include <QAction>
#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {
using TClock = std::chrono::steady_clock;

void Print(const char* what, double ms) {
    std::printf("%-58s %10.4f ms  %6.2f%% of 16 ms\n", what, ms, ms / 16.0 * 100.0);
}
} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    double createMs = 1e300;
    for (int round = 0; round < 3; ++round) {
        const auto t0 = TClock::now();
        auto form = std::make_unique<TMainForm>();
        form->show();
        QApplication::processEvents();
        createMs = std::min(createMs, std::chrono::duration<double, std::milli>(TClock::now() - t0).count());
    }

    TMainForm form;
    TSyntheticDoc s = MakeSyntheticDoc();
    int selected = 0;
    for (auto& o : s.Doc->Objects)
        if (selected < 10000 && o->Id % 10 == 0) {
            o->SetSelected(true);
            ++selected;
        }
    form.RegisterOpenedMap(std::move(s.Doc));

    const double passMs = TimeMs(20, [&form] { form.UpdateAllActions(); });
    volatile int sink = 0;
    const double floorMs = TimeMs(20, [&form, &sink] {
        for (QAction* a : form.FActions) sink = sink + (a->isEnabled() ? 1 : 0);
    });
    const double docMs = TimeMs(5, [&form] { form.DocChanged(nullptr); });
    const double derivedMs = TimeMs(5, [&form] { form.FActiveMap->RecomputeDerived(); });
    const double ownMs = TimeMs(5, [&form] {
        form.RefreshMapList();
        form.RefreshLayerList();
        form.UpdateCaption();
        form.ScheduleProperties();
        form.InvalidateMap();
    });

    std::printf("main window, %zu actions, %zu objects, %d selected\n", form.FActions.size(),
                form.FActiveMap->Objects.size(), form.FActiveMap->SelectedCount());
    Print("create and show the main window", createMs);
    Print("alMainUpdate pass over every action", passMs);
    Print("floor: read each action's enabled state", floorMs);
    std::printf("%-58s %10.1fx\n", "pass / floor", floorMs > 0 ? passMs / floorMs : 0.0);
    Print("DocChanged refresh (no render)", docMs);
    Print("  of which the document's RecomputeDerived", derivedMs);
    Print("  the window's refreshes alone", ownMs);
    return 0;
}
