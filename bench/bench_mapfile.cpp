// Figures for the map file on a synthetic map of 100,000 objects (points shared by parcel polygons,
// buildings, texts and symbols, each with attributes): saving, loading, and a plain pugixml parse of
// the same file as the floor that loading cannot beat.
#include "model/uFiles.h"
#include "model/uMapFile.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
constexpr int Side = 160; // Side x Side grid points

// A private folder for the bench file, removed at exit.
const std::string& BenchFile() {
    static const std::string file = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "velm_bench_XXXXXX").string();
        std::string dir = mkdtemp(tmpl.data());
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(std::filesystem::path(BenchFile()).parent_path(), ec);
        });
        return dir + "/nagy.velm";
    }();
    return file;
}

std::unique_ptr<TMapDoc> MakeMap() {
    auto doc = std::make_unique<TMapDoc>();
    std::vector<int32_t> grid(Side * Side);
    for (int i = 0; i < Side; ++i)
        for (int j = 0; j < Side; ++j) {
            auto p = std::make_unique<TMapPoint>();
            p->Layer = 2;
            p->No = std::to_string(i * Side + j + 1);
            p->X = 650000 + j * 20.013 + (i % 7) * 0.0137;
            p->Y = 240000 + i * 40.027 + (j % 5) * 0.0211;
            grid[i * Side + j] = doc->AddObject(std::move(p))->Id;
        }
    int n = Side * Side;
    for (int i = 0; i + 1 < Side && n < 100000; ++i)
        for (int j = 0; j + 1 < Side && n < 100000; ++j) {
            auto poly = std::make_unique<TPolyEnt>(okPolygon);
            poly->Layer = 11;
            poly->Table = "FOLDRESZLET";
            poly->Rings = {{grid[i * Side + j], grid[i * Side + j + 1], grid[(i + 1) * Side + j + 1],
                            grid[(i + 1) * Side + j]}};
            poly->SetAttrValue("HRSZ", std::to_string(1000 + i) + "/" + std::to_string(j + 1));
            poly->SetAttrValue("MUVAG", "kivett");
            doc->AddObject(std::move(poly));
            auto text = std::make_unique<TTextEnt>();
            text->Layer = 30;
            text->X = 650010 + j * 20.013;
            text->Y = 240020 + i * 40.027;
            text->Text = std::to_string(1000 + i) + "/" + std::to_string(j + 1);
            text->HAlign = 1;
            text->VAlign = 1;
            doc->AddObject(std::move(text));
            auto sym = std::make_unique<TSymbolEnt>();
            sym->Layer = 40;
            sym->Sym = "fa";
            sym->X = 650005 + j * 20.013;
            sym->Y = 240030 + i * 40.027;
            doc->AddObject(std::move(sym));
            n += 3;
        }
    return doc;
}

const TMapDoc& BigMap() {
    static const std::unique_ptr<TMapDoc> doc = [] {
        auto d = MakeMap();
        d->SaveMapXml(BenchFile());
        return d;
    }();
    return *doc;
}

void SetFileCounters(benchmark::State& state) {
    state.counters["objects"] = static_cast<double>(BigMap().Objects.size());
    state.counters["fileMB"] = static_cast<double>(std::filesystem::file_size(BenchFile())) / 1e6;
}

void BM_SaveMap(benchmark::State& state) {
    TMapDoc& doc = const_cast<TMapDoc&>(BigMap());
    for (auto _ : state) doc.SaveMapXml(BenchFile());
    SetFileCounters(state);
}
BENCHMARK(BM_SaveMap)->Unit(benchmark::kMillisecond);

void BM_MapToText(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(MapToXmlText(BigMap(), BenchFile()).size());
    SetFileCounters(state);
}
BENCHMARK(BM_MapToText)->Unit(benchmark::kMillisecond);

void BM_LoadMap(benchmark::State& state) {
    BigMap();
    for (auto _ : state) {
        TMapDoc doc;
        doc.LoadMapXml(BenchFile());
        benchmark::DoNotOptimize(doc.Objects.size());
    }
    SetFileCounters(state);
}
BENCHMARK(BM_LoadMap)->Unit(benchmark::kMillisecond);

void BM_PugixmlParseFloor(benchmark::State& state) {
    BigMap();
    for (auto _ : state) {
        std::string content;
        ReadFileBytes(BenchFile(), content);
        pugi::xml_document xml;
        benchmark::DoNotOptimize(xml.load_buffer(content.data(), content.size()).status);
    }
    SetFileCounters(state);
}
BENCHMARK(BM_PugixmlParseFloor)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
