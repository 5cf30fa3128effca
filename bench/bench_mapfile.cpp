// Figures for the map file on synthetic cadastral maps of 10,000, 100,000 and 1,000,000 objects
// (bench/SyntheticDoc.h), each beside its floor in the same run:
//   load      TMapDoc::LoadMapXml      vs  reading the file and a bare pugixml parse of it
//   map text  MapToXmlText             vs  pugixml writing the parsed document (the old writer's
//                                          settings: two-blank indent, UTF-8)
// with their ratios and the growth exponent k (time ∝ size^k) between the sizes. SaveMapXml (text
// plus the atomic write with its syncs) is shown for reference, and so is "clone": copying every
// object of the map in memory, what the object model costs without any XML. Medians of a few
// rounds; project and floor alternate round by round.
// Run: build/release/bin/bench_mapfile [largest object count, default 1000000]
#include "SyntheticDoc.h"
#include "bench/BenchTiming.h"
#include "model/uFiles.h"
#include "model/uMapFile.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {
namespace fs = std::filesystem;

class TStringSink : public pugi::xml_writer {
public:
    explicit TStringSink(std::string& out) : Out(out) {}
    void write(const void* data, size_t size) override { Out.append(static_cast<const char*>(data), size); }

private:
    std::string& Out;
};

struct TFigures {
    int32_t Objects = 0;
    double FileMB = 0;
    double Load = 0, ParseFloor = 0, Text = 0, WriteFloor = 0, Save = 0, Clone = 0;
};

TFigures Measure(int32_t objects) {
    TFigures f;
    TSyntheticDocOptions o;
    o.Objects = objects;
    TSyntheticDoc s = MakeSyntheticDoc(o);
    const std::string file = (BenchFolder() / ("terkep_" + std::to_string(objects) + ".velm")).string();
    s.Doc->SaveMapXml(file);
    f.Objects = static_cast<int32_t>(s.Doc->Objects.size());
    f.FileMB = static_cast<double>(fs::file_size(file)) / 1e6;
    const int rounds = objects >= 1000000 ? 3 : 15;

    // Both sides are timed up to the loaded result; the previous round's result is freed before the
    // clock starts, so both reuse the memory it held.
    std::unique_ptr<TMapDoc> loaded;
    std::unique_ptr<pugi::xml_document> parsed;
    std::tie(f.Load, f.ParseFloor) = MedianPairMs(
        rounds,
        {[&] { loaded.reset(); },
         [&] {
             loaded = std::make_unique<TMapDoc>();
             loaded->LoadMapXml(file);
             benchmark::DoNotOptimize(loaded->Objects.size());
         }},
        {[&] { parsed.reset(); },
         [&] {
             std::string content;
             ReadFileBytes(file, content);
             parsed = std::make_unique<pugi::xml_document>();
             benchmark::DoNotOptimize(parsed->load_buffer(content.data(), content.size()).status);
         }});
    loaded.reset();
    parsed.reset();

    std::string content;
    ReadFileBytes(file, content);
    pugi::xml_document xml;
    xml.load_buffer(content.data(), content.size());
    std::tie(f.Text, f.WriteFloor) =
        MedianPairMs(rounds, {nullptr, [&] { benchmark::DoNotOptimize(MapToXmlText(*s.Doc, file).size()); }},
                     {nullptr, [&] {
                          std::string text;
                          TStringSink sink(text);
                          xml.save(sink, "  ", pugi::format_default, pugi::encoding_utf8);
                          benchmark::DoNotOptimize(text.size());
                      }});
    // What the object model alone costs: a copy of every object, no XML at all.
    TObjectList copies;
    f.Clone = MedianPairMs(rounds,
                           {[&] { copies.clear(); },
                            [&] {
                                copies.reserve(s.Doc->Objects.size());
                                for (const auto& o : s.Doc->Objects) copies.push_back(o->Clone());
                            }},
                           {nullptr, [] {}})
                  .first;
    copies.clear();
    f.Save = MedianPairMs(rounds, {nullptr, [&] { s.Doc->SaveMapXml(file); }}, {nullptr, [] {}}).first;
    fs::remove(file);
    return f;
}

double Growth(double t0, double t1, int32_t n0, int32_t n1) {
    return std::log(t1 / t0) / std::log(static_cast<double>(n1) / n0);
}
} // namespace

int main(int argc, char** argv) {
    const int32_t largest = argc > 1 ? std::atoi(argv[1]) : 1000000;
    std::vector<TFigures> all;
    for (int32_t n = 10000; n <= largest; n *= 10) all.push_back(Measure(n));

    std::printf("%9s %8s | %9s %9s %6s | %9s %9s %6s | %9s %9s\n", "objects", "file MB", "load ms",
                "parse ms", "ratio", "text ms", "write ms", "ratio", "save ms", "clone ms");
    for (const TFigures& f : all)
        std::printf("%9d %8.1f | %9.1f %9.1f %6.2f | %9.1f %9.1f %6.2f | %9.1f %9.1f\n", f.Objects, f.FileMB,
                    f.Load, f.ParseFloor, f.Load / f.ParseFloor, f.Text, f.WriteFloor, f.Text / f.WriteFloor,
                    f.Save, f.Clone);
    std::printf("\ngoal: load <= 1.5 x parse, map text <= 1.5 x pugixml write\n");
    for (size_t i = 1; i < all.size(); ++i) {
        const TFigures &a = all[i - 1], &b = all[i];
        std::printf("growth %d -> %d: load k=%.2f (parse %.2f), map text k=%.2f (write %.2f)\n", a.Objects,
                    b.Objects, Growth(a.Load, b.Load, a.Objects, b.Objects),
                    Growth(a.ParseFloor, b.ParseFloor, a.Objects, b.Objects),
                    Growth(a.Text, b.Text, a.Objects, b.Objects),
                    Growth(a.WriteFloor, b.WriteFloor, a.Objects, b.Objects));
    }
    return 0;
}
