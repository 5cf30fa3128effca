// Figures for the side panels on the offscreen platform with a synthetic 100,000-object map
// (SyntheticDoc.h):
// - the layers list's refresh with object counts after one added object (it runs after every
//   change), next to the floor of the bare per-layer count over the objects;
// - the property panel's rebuild for 10,000 selected parcels of one table with 20 fields, next to
//   the floor of reading the same values with GetFieldValue.
// Each figure is printed with its ratio to its floor and its share of the 16 ms frame budget.
#include "app/fMain.h"
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"
#include "platform/uAppSettings.h"

#include <QApplication>
#include <QTableWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <unordered_map>

namespace {

void Print(const char* what, double ms, double floorMs) {
    std::printf("%-52s %10.4f ms  %6.2f%% of 16 ms", what, ms, ms / 16.0 * 100.0);
    if (floorMs > 0) std::printf("  %6.2fx the floor", ms / floorMs);
    std::printf("\n");
}

constexpr int FieldCount = 20;

// Layers for the synthetic map and a parcel table of 20 fields. The parcels share every value but
// their numbers, so the panel reads each value as the floor does (a differing value ends a field's
// comparison early).
void PrepareTemplate(TSyntheticDoc& s) {
    TTemplate& t = *s.Doc->Template;
    for (int32_t no = 1; no <= 12; ++no) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->name = "Réteg " + std::to_string(no);
        l->geometry = no == 2 ? lgPolygon : no == 3 ? lgText : lgPoint;
        t.Layers.push_back(std::move(l));
    }
    auto table = std::make_unique<TTableDef>();
    table->id = table->name = "FOLDRESZLET";
    for (int f = 0; f < FieldCount; ++f) {
        auto field = std::make_unique<TFieldDef>();
        field->name = f == 0 ? "HRSZ" : "MEZO" + std::to_string(f);
        table->Fields.push_back(std::move(field));
    }
    t.Tables.push_back(std::move(table));
    for (int32_t id : s.ParcelIds) {
        TMapObject* o = s.Doc->FindById(id);
        for (int f = 1; f < FieldCount; ++f)
            o->SetAttrValue("MEZO" + std::to_string(f), "közös " + std::to_string(f));
    }
}
} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    TMainForm form; // reads the settings: the list options are set after it
    AppSettings.LayerList.counts = true;
    AppSettings.LayerList.hideEmpty = false;
    TSyntheticDoc s = MakeSyntheticDoc();
    PrepareTemplate(s);
    int selected = 0;
    for (int32_t id : s.ParcelIds)
        if (selected < 10000) {
            s.Doc->FindById(id)->SetSelected(true);
            ++selected;
        }
    TMapDoc* map = s.Doc.get();
    form.RegisterOpenedMap(std::move(s.Doc));
    form.RebuildLayerList();

    double x = 650000;
    const double refreshMs = TimeMs(20, [&] {
        auto p = std::make_unique<TMapPoint>();
        p->Layer = 1;
        p->X = x += 0.5;
        p->Y = 230000;
        map->AddObject(std::move(p));
        form.RefreshLayerList();
    });
    volatile int32_t sink = 0;
    const double countFloorMs = TimeMs(20, [&] {
        std::unordered_map<int32_t, int32_t> counts;
        for (const auto& o : map->Objects) ++counts[o->Layer];
        sink = sink + static_cast<int32_t>(counts.size());
    });

    const double panelMs = TimeMs(5, [&] { form.BuildPropertyPanel(); });
    const TMapObjArray parcels = map->SelectedObjects();
    const TTableDef* table = map->Template->TableByName("FOLDRESZLET");
    const double readFloorMs = TimeMs(5, [&] {
        std::string value;
        size_t total = 0;
        for (const auto& f : table->Fields)
            for (const TMapObject* o : parcels) {
                map->GetFieldValue(value, o, f->name);
                total += value.size();
            }
        sink = sink + static_cast<int32_t>(total);
    });

    std::printf("side panels, %zu objects, %zu layers, %zu selected parcels with %d fields\n",
                map->Objects.size(), map->Template->Layers.size(), parcels.size(), FieldCount);
    Print("RefreshLayerList with counts after one added object", refreshMs, countFloorMs);
    Print("floor: bare per-layer count over the objects", countFloorMs, 0);
    Print("BuildPropertyPanel of the selected parcels", panelMs, readFloorMs);
    Print("floor: GetFieldValue of every field of them", readFloorMs, 0);
    std::printf("panel rows: %d\n", form.vleAttr->rowCount());
    return 0;
}
