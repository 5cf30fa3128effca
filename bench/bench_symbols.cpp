// Figures of symbolisation and of the symbol search. On a synthetic map of 100,000 objects
// (SyntheticDoc.h with 10,000 symbol objects standing on every other corner of the selection) the
// places of 30,000 selected parcels are collected (vertices and segment midpoints), and the skip
// test is asked for 20,000 places through the grid of one command run, and for every ninth of them
// by the scan of the map per place (the figure for all is extrapolated); both must give the same
// answers. Then the picker's search runs over 5,000
// symbols for the queries of a user typing, each keystroke against the floor of one frame (16 ms).
#include "bench/SyntheticDoc.h"
#include "model/uSymbolSearch.h"
#include "model/uSymbolize.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {
constexpr int32_t MapObjects = 100000;
constexpr int32_t SymbolObjects = 10000;
constexpr size_t AskedPlaces = 20000;
constexpr int32_t SymbolCount = 5000;
constexpr double FrameMs = 16;

double Ms(const std::function<void()>& f, int rounds = 1) {
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        best = std::min(
            best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

void Places() {
    TSyntheticDocOptions o;
    o.Objects = MapObjects - SymbolObjects;
    TSyntheticDoc d = MakeSyntheticDoc(o);
    TMapDoc& doc = *d.Doc;
    TSymPlaces vertices, midpoints;
    const double tv = Ms([&] { vertices = CollectSymbolPlaces(doc, d.ParcelIds, 0); }, 5);
    const double ts = Ms([&] { midpoints = CollectSegmentPlaces(doc, d.ParcelIds, true, 0); }, 5);
    std::printf("collect places of %zu parcels: %zu vertices %.2f ms, %zu midpoints %.2f ms\n",
                d.ParcelIds.size(), vertices.size(), tv, midpoints.size(), ts);

    vertices.resize(std::min(vertices.size(), AskedPlaces));
    for (size_t i = 0; i < vertices.size() && int32_t(i / 2) < SymbolObjects; i += 2) {
        auto s = std::make_unique<TSymbolEnt>();
        s->Sym = "S1";
        s->Layer = 5;
        s->X = vertices[i].X;
        s->Y = vertices[i].Y;
        doc.AddObject(std::move(s));
    }
    std::printf("map objects: %zu, places asked: %zu\n", doc.Objects.size(), vertices.size());
    // The scan costs the whole map per place: every ninth place is asked, and the figure is also
    // given for all of them.
    constexpr size_t ScanStep = 9; // odd: places that stand and places that do not alternate
    std::vector<char> scan(vertices.size());
    size_t scanned = 0, scanHits = 0;
    const double tScan = Ms([&] {
        for (size_t i = 0; i < vertices.size(); i += ScanStep, ++scanned)
            scanHits += scan[i] = SymbolExistsNear(doc, "S1", 5, vertices[i], 0.001);
    });
    size_t gridHits = 0, differ = 0;
    const double tGrid = Ms(
        [&] {
            gridHits = differ = 0;
            const TSymbolNearIndex index(doc, "S1", 0.001);
            for (size_t i = 0; i < vertices.size(); ++i) {
                const bool near = index.ExistsNear(5, vertices[i]);
                gridHits += near;
                if (i % ScanStep == 0) differ += near != bool(scan[i]);
            }
        },
        5);
    std::printf(
        "skip test, scan of the map per place: %zu places %.1f ms (%zu already stand), %zu places ~%.0f ms\n",
        scanned, tScan, scanHits, vertices.size(), tScan * double(vertices.size()) / double(scanned));
    std::printf("skip test, grid of the run (built inside): %zu places %.2f ms (%zu already stand, %zu "
                "answers differ "
                "from the scan)\n",
                vertices.size(), tGrid, gridHits, differ);
}

void Search() {
    static const char* const Words[] = {"Kút",     "Akna",     "Fedlap",  "Oszlop",  "Villany", "Gáz",
                                        "Víz",     "Csatorna", "Tűzcsap", "Fa",      "Bokor",   "Kerítés",
                                        "Határkő", "Őrkő",     "Lámpa",   "Szekrény"};
    std::vector<std::unique_ptr<TSymbol>> owned;
    TSymbolArray symbols;
    for (int32_t n = 1; n <= SymbolCount; ++n) {
        auto s = std::make_unique<TSymbol>();
        s->code = std::to_string(n);
        s->id = "JEL_" + std::to_string(n);
        s->name = std::string(Words[n % 16]) + " " + Words[(n / 16) % 16] + " " + std::to_string(n % 97);
        symbols.push_back(s.get());
        owned.push_back(std::move(s));
    }
    const char* const keys[] = {"1",     "12",     "120",     "k",        "ku",      "kut",      "kút ",
                                "kút a", "kút ak", "kút akn", "kút akna", "HATARKO", "tűzcsap 4"};
    std::printf("search over %d symbols, per keystroke (best of 10 runs, floor %.0f ms):\n", SymbolCount,
                FrameMs);
    for (const char* q : keys) {
        size_t hits = 0;
        const double t = Ms([&] { hits = SearchSymbols(symbols, q).size(); }, 10);
        std::printf("  %-12s %5zu hits %7.3f ms  %s\n", q, hits, t, t <= FrameMs ? "ok" : "ABOVE THE FLOOR");
    }
}
} // namespace

int main() {
    Places();
    Search();
    return 0;
}
