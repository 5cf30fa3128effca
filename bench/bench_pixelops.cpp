// Figures for the painter's pixel loops: a 2048 x 2048 raster blitted into a 1920 x 1080 buffer,
// turned or not, with nearest and bilinear sampling (direct copy and the general path), by the
// four-channel road and by the plain one beside it; and a shaded mesh of 20,000 triangles filled
// into the same buffer.
#include "render/uPixelOps.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>

namespace {
constexpr int32_t DstW = 1920, DstH = 1080, SrcSize = 2048;

const std::vector<uint32_t>& Source() {
    static const std::vector<uint32_t> px = [] {
        std::mt19937 rng(1);
        std::vector<uint32_t> p(size_t(SrcSize) * SrcSize);
        for (auto& v : p) v = 0xFF000000u | (rng() & 0xFFFFFF);
        return p;
    }();
    return px;
}

TBlitAffine Turned() {
    const double a = 0.3, s = 1.2;
    return {s * std::cos(a), -s * std::sin(a), 400, s * std::sin(a), s * std::cos(a), -300};
}

// As a map view pans a picture at about its own resolution: rows upside down, no turn.
TBlitAffine Unturned() {
    return {0.93, 0, 20.3, 0, -0.93, 1900.6};
}

void BM_Blit(benchmark::State& state) {
    std::vector<uint32_t> dst(size_t(DstW) * DstH, 0xFFFFFFFFu);
    TBlitOptions o;
    o.Smooth = state.range(0) != 0;
    o.Opacity = state.range(1) != 0 ? 180 : 255;
    const TBlitAffine map = state.range(2) != 0 ? Turned() : Unturned();
    const auto blit = state.range(3) != 0 ? BlitAffinePlain : BlitAffine;
    for (auto _ : state) {
        blit(dst.data(), DstW, DstH, Source().data(), SrcSize, SrcSize, SrcSize, map, o);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetItemsProcessed(state.iterations() * DstW * DstH);
}
BENCHMARK(BM_Blit)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}, {0, 1}})
    ->ArgNames({"smooth", "general", "turned", "plain"})
    ->Unit(benchmark::kMillisecond);

void BM_GouraudMesh(benchmark::State& state) {
    std::vector<uint32_t> dst(size_t(DstW) * DstH, 0xFFFFFFFFu);
    constexpr int Cols = 200, Rows = 50;
    const double cw = double(DstW) / Cols, rh = double(DstH) / Rows;
    for (auto _ : state) {
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) {
                const double x = c * cw, y = r * rh;
                FillGouraudTriangle(dst.data(), DstW, DstH, x, y, x + cw, y, x + cw, y + rh, 0x204060,
                                    0x80A0C0, 0xF0E0D0, 128);
                FillGouraudTriangle(dst.data(), DstW, DstH, x, y, x + cw, y + rh, x, y + rh, 0x204060,
                                    0xF0E0D0, 0x102030, 128);
            }
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetItemsProcessed(state.iterations() * Cols * Rows * 2);
}
BENCHMARK(BM_GouraudMesh)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
