// Every fuzz target, built by the build's own compiler, run once on an empty input, on a few bytes
// of noise and on its seeds. The fuzzing build (clang, scripts/fuzz.sh) is not part of the test run,
// so without this a target that stopped compiling or linking went unseen until the next fuzzing.
//
//     velm_fuzz_seeds SOURCE_ROOT [TARGET...]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#define VELM_FUZZ_TARGET(name)                                                                               \
    extern "C" int VelmFuzzOne_##name(const uint8_t*, size_t);                                               \
    extern "C" __attribute__((weak)) int VelmFuzzInit_##name(int*, char***);
#include "FuzzTargetList.inc"
#undef VELM_FUZZ_TARGET

namespace {

struct TFuzzTarget {
    const char* Name;
    int (*One)(const uint8_t*, size_t);
    int (*Init)(int*, char***);
};

const TFuzzTarget Targets[] = {
#define VELM_FUZZ_TARGET(name) {#name, VelmFuzzOne_##name, VelmFuzzInit_##name},
#include "FuzzTargetList.inc"
#undef VELM_FUZZ_TARGET
};

// Seeds beside fuzz/seeds/<target>/: one small file of the tree for the targets that read one file.
const std::map<std::string, std::vector<std::string>> TreeSeeds = {
    {"map", {"examples/minta.velm"}},
    {"render", {"examples/minta.velm"}},
    {"template", {"resources/sablonok/altalanos.velms"}},
    {"tiff", {"tests/fixtures/raster/rgb_strips_deflate.tif"}},
    {"dat", {"resources/tests/adatok/dat/szomszed_(2213-1)_2_2213_2026.dat"}},
    {"itr", {"resources/tests/adatok/itr_meresi_vazlat.ibn"}},
    {"dxf", {"tests/fixtures/exchange/dxf/r12.dxf"}},
    {"gml",
     {"tests/fixtures/exchange/gml/export_small.gml", "tests/fixtures/exchange/gml/kodlap_iso-8859-2.gml"}},
    {"pointlist", {"tests/fixtures/exchange/pointlists/cp1250-e.pnt"}},
    {"script", {"tests/fixtures/script/corpus/arrays.pas"}},
    {"webmaps", {"resources/sablonok/webmaps.xml"}},
};

bool ReadAll(const std::filesystem::path& p, std::string& bytes) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

int Run(const TFuzzTarget& t, const std::string& bytes) {
    return t.One(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SOURCE_ROOT [TARGET...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::vector<std::string> only(argv + 2, argv + argc);
    // The targets leave their scratch files in the temporary folder: one of this run's own.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("velm_fuzz_seeds_" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    ::setenv("TMPDIR", scratch.c_str(), 1);

    int failures = 0;
    for (const TFuzzTarget& t : Targets) {
        if (!only.empty() && std::find(only.begin(), only.end(), t.Name) == only.end()) continue;
        if (t.Init) t.Init(&argc, &argv);
        std::vector<std::string> inputs = {std::string(), std::string("\x00\xff\x01VELM<\n", 9)};
        std::vector<std::filesystem::path> files;
        const std::filesystem::path seeds = root / "fuzz" / "seeds" / t.Name;
        if (std::filesystem::is_directory(seeds))
            for (const auto& e : std::filesystem::directory_iterator(seeds)) files.push_back(e.path());
        if (auto it = TreeSeeds.find(t.Name); it != TreeSeeds.end())
            for (const std::string& rel : it->second) files.push_back(root / rel);
        for (const std::filesystem::path& f : files) {
            std::string bytes;
            if (!ReadAll(f, bytes)) {
                std::fprintf(stderr, "fuzz_%s: seed missing: %s\n", t.Name, f.c_str());
                ++failures;
                continue;
            }
            inputs.push_back(std::move(bytes));
        }
        for (const std::string& in : inputs)
            if (Run(t, in) != 0) {
                std::fprintf(stderr, "fuzz_%s: an input of %zu bytes was refused\n", t.Name, in.size());
                ++failures;
            }
        std::printf("fuzz_%s: %zu inputs\n", t.Name, inputs.size());
    }
    std::filesystem::remove_all(scratch);
    return failures == 0 ? 0 : 1;
}
