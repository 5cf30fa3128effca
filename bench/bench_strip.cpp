// Figures for the zone builder on a utility network: 1,000 polylines of 6 vertices along the
// streets of a 25 x 20 block grid (each street split at its crossings, with a kink per block) in EOV
// coordinates, 1 m half width, merged into one zone with round caps and with flat ends, and the
// same zones unmerged. The median of five rounds is printed per case.
#include "bench/BenchTiming.h"
#include "construct/uStrip.h"

#include <cstdio>

namespace {

constexpr TPt Origin{650000, 240000};
constexpr double Block = 60;

TBufItemArray Network() {
    TBufItemArray items;
    auto street = [&](TPt a, TPt b) {
        TPtArray line;
        const TPt step = (b - a) * 0.2, side{-step.Y * 0.05, step.X * 0.05};
        for (int i = 0; i <= 5; ++i) line.push_back(a + step * i + (i % 2 ? side : TPt{}));
        items.push_back({buLine, {line}, 1.0});
    };
    for (int r = 0; r <= 20; ++r)
        for (int c = 0; c < 25 && items.size() < 525; ++c)
            street(Origin + TPt{c * Block, r * Block}, Origin + TPt{(c + 1) * Block, r * Block});
    for (int c = 0; c <= 25; ++c)
        for (int r = 0; r < 20 && items.size() < 1000; ++r)
            street(Origin + TPt{c * Block, r * Block}, Origin + TPt{c * Block, (r + 1) * Block});
    return items;
}

} // namespace

int main() {
    const TBufItemArray items = Network();
    std::printf("%zu polylines\n", items.size());
    TStripParams params;
    params.CutAngle = 45;
    struct Case {
        const char* Name;
        bool Round, Merge;
    } const cases[] = {{"merged, round caps", true, true},
                       {"merged, flat ends", false, true},
                       {"unmerged, round caps", true, false}};
    for (const Case& c : cases) {
        size_t polys = 0, rings = 0;
        const TTimed run{nullptr, [&] {
                             const TStripPolyArray zones =
                                 BuildStripPolygons(items, params, 0, c.Round, false, c.Merge);
                             polys = zones.size();
                             rings = 0;
                             for (const TStripPoly& z : zones) rings += z.Rings.size();
                         }};
        std::vector<double> times;
        for (int i = 0; i < 5; ++i) times.push_back(TimeMs(run));
        const double ms = MedianOf(times);
        std::printf("%-22s %8.1f ms  (%zu polygons, %zu rings)\n", c.Name, ms, polys, rings);
    }
    return 0;
}
