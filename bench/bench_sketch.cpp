// Figures for the change sketch of the main window on the synthetic 100,000-object map
// (SyntheticDoc.h) with a baseline, after 2,000 of its parcel labels were renamed:
// - the view's change set as every paint asks for it (cached: the content hash and the key only),
//   next to a rebuild of the set;
// - placing the ceased labels of the renamed parcels as one command.
#include "app/fMain.h"
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    const TSyntheticDocOptions options;
    TSyntheticDoc s = MakeSyntheticDoc(options);
    TMapDoc& doc = *s.Doc;
    for (int32_t no : {options.PointLayer, options.ParcelLayer, options.TextLayer}) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->change = true;
        doc.Template->Layers.push_back(std::move(l));
    }
    auto ceased = std::make_unique<TLayerDef>();
    ceased->no = 9;
    ceased->name = "Megszűnt feliratok";
    ceased->geometry = lgText;
    doc.Template->Layers.push_back(std::move(ceased));
    doc.Template->ChangeView.ceasedTextLayer = 9;
    doc.RecordBaseline();
    // 2,000 renamed labels, spread over the map.
    const size_t step = std::max<size_t>(1, s.TextIds.size() / 2000);
    int32_t renamed = 0;
    for (size_t i = 0; i < s.TextIds.size() && renamed < 2000; i += step) {
        auto* t = static_cast<TTextEnt*>(doc.FindById(s.TextIds[i]));
        t->Text += "/1";
        ++renamed;
    }

    TMainForm form;
    form.RegisterOpenedMap(std::move(s.Doc));
    form.FShowChanges = true;
    form.GetViewChangeSet();
    const double cachedMs = TimeMs(20, [&form] { form.GetViewChangeSet(); });
    const double rebuildMs = TimeMs(1, [&form] {
        form.FChangeSet.reset();
        form.GetViewChangeSet();
    });
    TMapDoc& map = *form.FActiveMap;
    const double ceasedMs =
        BestOfRoundsMs(3, {nullptr, [&form] { form.MiCeasedLabels(&form); }}, [&map] { map.Undo(); });

    std::printf("change sketch, %zu objects, %zu parcels, %zu parcel labels, %d renamed\n",
                map.Objects.size(), s.ParcelIds.size(), s.TextIds.size(), renamed);
    std::printf("%-50s %10.3f ms\n", "GetViewChangeSet, cached (every paint)", cachedMs);
    std::printf("%-50s %10.3f ms\n", "GetViewChangeSet, rebuilt", rebuildMs);
    std::printf("%-50s %10.1fx\n", "rebuilt / cached", cachedMs > 0 ? rebuildMs / cachedMs : 0.0);
    std::printf("%-50s %10.3f ms\n", "MiCeasedLabels", ceasedMs);
    std::printf("%s\n", form.StatusPanelText(3).c_str());
    return 0;
}
