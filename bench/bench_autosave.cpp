// Figures for auto-saving on a synthetic modified map of 100,000 objects (bench/SyntheticDoc.h),
// each beside its floor in the same run:
//   copy          AutoSaveMap of the changed map        vs  a bare SaveMapXml of it into the same folder
//   idle pass     AutoSaveMap + PruneAutoSaves, nothing changed (what every tick costs)
//   orphan search FindOrphanAutoSaves over 20 abandoned sessions of five copies each
//                                                       vs  listing the same folders and stating their files
// The GUI thread waits for the copy while the user works, so the times are also given against the
// 16 ms of one frame. Medians of a few rounds; project and floor alternate round by round.
// Run: build/release/bin/bench_autosave [object count, default 100000]
#include "app/uAutoSave.h"
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"
#include "model/uMapDoc.h"
#include "model/uMapFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {
namespace fs = std::filesystem;

constexpr double FrameMs = 16.0;

// 20 sessions of five small copies each, left as crashed runs leave them.
void MakeAbandonedSessions(const std::string& root) {
    std::vector<std::unique_ptr<TMapDoc>> maps;
    for (int i = 0; i < 5; ++i) {
        TSyntheticDocOptions o;
        o.Objects = 200;
        o.Seed = uint32_t(i + 1);
        maps.push_back(MakeSyntheticDoc(o).Doc);
        maps.back()->Name = "Térkép " + std::to_string(i + 1);
        maps.back()->SetModified(true);
    }
    for (int s = 0; s < 20; ++s) {
        TAutoSaveSession session(root);
        for (auto& m : maps) {
            m->SetModified(true);
            AutoSaveMap(session, *m);
        }
        session.Detach();
    }
}

size_t BareListing(const std::string& root) {
    size_t n = 0;
    for (const auto& folder : fs::directory_iterator(root)) {
        if (!folder.is_directory()) continue;
        for (const auto& file : fs::directory_iterator(folder.path())) {
            struct stat st {};
            if (::stat(file.path().c_str(), &st) == 0) ++n;
        }
    }
    return n;
}
} // namespace

int main(int argc, char** argv) {
    const int32_t objects = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
    TSyntheticDocOptions o;
    o.Objects = objects;
    TSyntheticDoc s = MakeSyntheticDoc(o);
    TMapDoc& doc = *s.Doc;
    doc.Name = "Szintetikus";
    doc.FileName = (BenchFolder() / "terkep.velm").string();
    doc.SetModified(true);
    const std::string root = (BenchFolder() / "autosave").string() + "/";
    const int rounds = 9;

    TAutoSaveSession session(root);
    AutoSaveMap(session, doc); // the folder and the first copy exist before the clock runs
    std::string copy;
    GetAutoSaveFile(session, copy, &doc);
    const std::string floorFile = session.folder + "floor.velm";
    const std::string userFile = doc.FileName;
    auto [copyMs, saveMs] = MedianPairMs(
        rounds,
        {[&] { doc.SetModified(true); }, [&] { benchmark::DoNotOptimize(AutoSaveMap(session, doc)); }},
        {nullptr, [&] {
             doc.SaveMapXml(floorFile);
             doc.FileName = userFile;
             doc.SetModified(true);
         }});
    const double copyMB = double(fs::file_size(copy)) / 1e6;
    std::vector<double> text;
    for (int i = 0; i < rounds; ++i)
        text.push_back(TimeMs({nullptr, [&] { benchmark::DoNotOptimize(MapToXmlText(doc, copy).size()); }}));
    const double textMs = MedianOf(text);

    std::vector<double> idle;
    const std::vector<TMapDoc*> modified = {&doc};
    for (int i = 0; i < 101; ++i)
        idle.push_back(TimeMs({nullptr, [&] {
                                   benchmark::DoNotOptimize(AutoSaveMap(session, doc));
                                   PruneAutoSaves(session, modified);
                               }}));
    const double idleMs = MedianOf(idle);

    const std::string orphans = (BenchFolder() / "orphans").string() + "/";
    MakeAbandonedSessions(orphans);
    TAutoSaveInfos infos;
    auto [findMs, listMs] = MedianPairMs(rounds, {nullptr, [&] { FindOrphanAutoSaves(infos, orphans, ""); }},
                                         {nullptr, [&] { benchmark::DoNotOptimize(BareListing(orphans)); }});

    std::printf("auto-save, %d objects, copy %.1f MB\n", int(doc.Objects.size()), copyMB);
    std::printf(
        "  copy (AutoSaveMap)        %9.2f ms   floor SaveMapXml %9.2f ms   ratio %.2f   %.1f frames\n",
        copyMs, saveMs, copyMs / saveMs, copyMs / FrameMs);
    std::printf("  idle pass (nothing new)   %9.2f us   %.6f frames\n", idleMs * 1000, idleMs / FrameMs);
    std::printf("  of the copy: map text     %9.2f ms, the rest is the atomic writes with their syncs\n",
                textMs);
    std::printf(
        "  orphan search, %zu copies %9.3f ms   floor listing    %9.3f ms   ratio %.2f   %.2f frames\n",
        infos.size(), findMs, listMs, findMs / listMs, findMs / FrameMs);
    return 0;
}
