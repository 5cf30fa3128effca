// The WKT clipboard commands of the main window on the offscreen platform, with a synthetic map
// (SyntheticDoc.h) of which 50,000 parcels are selected:
// - "Másolás vágólapra (WKT)" (MiCopy), next to its floor: the table text alone (CopyObjectsAsWktTable);
// - "Beillesztés vágólapról (WKT)" (MiPaste) of that table into an empty map with the same template,
//   next to its floor: parsing the text alone (ParseWkt), and next to its peer: GEOS's WKT reader
//   reading the same geometries (the table's first column), which the bench links, the program not.
// Each is the median of three rounds taken in turns with its floor and peer, each round's ratio to
// the peer beside it; the text size is printed too.
//
//   bench_wkt_clipboard
#include "app/fMain.h"
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"
#include "exchange/uWktTable.h"
#include "platform/uClipboard.h"

#include <QApplication>

#include <geos_c.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

double Ms(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("XDG_CONFIG_HOME", BenchFolder().c_str(), 1);
    QApplication app(argc, argv);

    constexpr int32_t Parcels = 50000;
    TSyntheticDocOptions options;
    options.Objects = 151000; // a 224 x 224 grid: 50,176 parcels
    TSyntheticDoc s = MakeSyntheticDoc(options);
    for (size_t i = 0; i < static_cast<size_t>(Parcels); ++i)
        s.Doc->FindById(s.ParcelIds[i])->SetSelected(true);
    TMapDoc* source = s.Doc.get();
    const TIdArray parcelIds = s.ParcelIds;
    auto target = std::make_unique<TMapDoc>();
    target->NewFromTemplate(source->Template.get());
    TMapDoc* empty = target.get();
    // The parcels land on the active layer, which takes any geometry: no question is asked.
    if (!empty->Template->LayerByNo(options.ParcelLayer)) {
        auto layer = std::make_unique<TLayerDef>();
        layer->no = options.ParcelLayer;
        layer->name = "Földrészletek";
        empty->Template->Layers.push_back(std::move(layer));
    }
    empty->Template->LayerByNo(options.ParcelLayer)->geometry = lgAny;
    empty->ActiveLayer = options.ParcelLayer;

    TMainForm form;
    form.RegisterOpenedMap(std::move(s.Doc));
    form.RegisterOpenedMap(std::move(target));

    std::string text;
    double copy[3], copyFloor[3], paste[3], pasteFloor[3], pastePeer[3];
    GEOSContextHandle_t geos = GEOS_init_r();
    GEOSWKTReader* reader = GEOSWKTReader_create_r(geos);
    std::vector<std::string> geometries;
    size_t peerRead = 0;
    size_t pasted = 0;
    for (int r = 0; r < 3; ++r) {
        form.SetActiveMap(source);
        // Registering and activating a map leave nothing selected.
        for (size_t i = 0; i < static_cast<size_t>(Parcels); ++i)
            source->FindById(parcelIds[i])->SetSelected(true);
        copy[r] = Ms([&] { form.MiCopy(nullptr); });
        if (r == 0) std::printf("%s\n", form.StatusPanelText(3).c_str());
        copyFloor[r] = Ms([&] {
            int32_t copied = 0;
            CopyObjectsAsWktTable(text, *source, source->SelectedObjects(), copied);
        });
        form.SetActiveMap(empty);
        // Every round pastes into the same empty map: the last round's paste undone, and its
        // redo step dropped here rather than by the paste.
        while (empty->CanUndo()) empty->Undo();
        empty->ClearUndoRedo();
        const size_t before = empty->Objects.size();
        paste[r] = Ms([&] { form.MiPaste(nullptr); });
        pasted = empty->Objects.size() - before;
        pasteFloor[r] = Ms([&] {
            TWktData data;
            std::string error;
            ParseWkt(text, data, error);
        });
        if (r == 0) {
            // The geometry cells, cut out beforehand: the peer is given the WKT alone.
            size_t at = text.find('\n') + 1;
            while (at < text.size()) {
                const size_t end = std::min(text.find('\n', at), text.size());
                const size_t tab = std::min(text.find('\t', at), end);
                if (tab > at) geometries.emplace_back(text, at, tab - at);
                at = end + 1;
            }
        }
        pastePeer[r] = Ms([&] {
            peerRead = 0;
            for (const std::string& wkt : geometries)
                if (GEOSGeometry* g = GEOSWKTReader_read_r(geos, reader, wkt.c_str())) {
                    ++peerRead;
                    GEOSGeom_destroy_r(geos, g);
                }
        });
    }
    GEOSWKTReader_destroy_r(geos, reader);
    GEOS_finish_r(geos);
    std::string clip;
    ClipboardGetTextRetry(clip);
    const double c = MedianOf({copy[0], copy[1], copy[2]}),
                 cf = MedianOf({copyFloor[0], copyFloor[1], copyFloor[2]});
    const double p = MedianOf({paste[0], paste[1], paste[2]});
    const double pf = MedianOf({pasteFloor[0], pasteFloor[1], pasteFloor[2]});
    const double pp = MedianOf({pastePeer[0], pastePeer[1], pastePeer[2]});
    std::printf("WKT table of %d selected parcels: %zu bytes (%.1f MB), clipboard %zu bytes\n", Parcels,
                text.size(), text.size() / 1e6, clip.size());
    std::printf("%-52s %10.1f ms\n", "MiCopy (table + verified clipboard write)", c);
    std::printf("%-52s %10.1f ms   ratio %.2f\n", "  floor: CopyObjectsAsWktTable alone", cf, c / cf);
    std::printf("%-52s %10.1f ms   (%zu new objects)\n", "MiPaste into an empty map", p, pasted);
    std::printf("%-52s %10.1f ms   ratio %.2f\n", "  floor: ParseWkt alone", pf, p / pf);
    std::printf("%-52s %10.1f ms   ratio %.2f (rounds %.2f %.2f %.2f; %zu geometries read)\n",
                "  peer: GEOS WKTReader on the same geometries", pp, p / pp, paste[0] / pastePeer[0],
                paste[1] / pastePeer[1], paste[2] / pastePeer[2], peerRead);
    return 0;
}
