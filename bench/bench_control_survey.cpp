// Control-survey pairing: 100,000 points (half first, half control measurements, each control
// point within a few centimetres of its first point) through the easting sweep, and 5,000 points
// through the sweep beside the all-pairs reference on the same points.
#include "bench/BenchTiming.h"
#include "construct/uControlSurvey.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

namespace {

void Fill(TMapDoc& doc, int n) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> off(-0.05, 0.05);
    const int side = static_cast<int>(std::sqrt(n / 2.0)) + 1;
    for (int i = 0; i < n / 2; ++i) {
        // A slightly skewed grid, as measured points lie: no two columns share an easting.
        const double x = 650000 + (i % side) * 3.0 + (i / side) * 0.013, y = 230000 + (i / side) * 3.0;
        for (int k = 0; k < 2; ++k) {
            auto p = std::make_unique<TMapPoint>();
            p->X = x + (k ? off(rng) : 0);
            p->Y = y + (k ? off(rng) : 0);
            p->No = std::to_string(k ? 100000 + i : i + 1);
            p->Code.assign(1, k ? '1' : '5');
            doc.AddObject(std::move(p));
        }
    }
}

// Every control point against every first point, then greedy by distance.
size_t BruteForce(const TMapDoc& doc, const TCsParams& params) {
    std::vector<const TMapPoint*> meas, ctrl;
    for (const auto& o : doc.Objects)
        if (o->GetKind() == okPoint) {
            auto* p = static_cast<const TMapPoint*>(o.get());
            (p->Code == "1" ? ctrl : meas).push_back(p);
        }
    std::vector<std::tuple<double, size_t, size_t>> cands;
    for (size_t c = 0; c < ctrl.size(); ++c)
        for (size_t m = 0; m < meas.size(); ++m) {
            const double d = std::hypot(ctrl[c]->X - meas[m]->X, ctrl[c]->Y - meas[m]->Y);
            if (d <= params.Radius) cands.emplace_back(d, c, m);
        }
    std::sort(cands.begin(), cands.end());
    std::vector<char> ct(ctrl.size()), mt(meas.size());
    size_t pairs = 0;
    for (const auto& [d, c, m] : cands)
        if (!ct[c] && !mt[m]) {
            ct[c] = mt[m] = 1;
            ++pairs;
        }
    return pairs;
}

} // namespace

int main() {
    TCsParams params;
    InitCsParams(params);
    TMapDoc big;
    big.NewFromTemplate(nullptr);
    Fill(big, 100000);
    TCsResult r;
    const double bigMs = TimeMs(1, [&] { PairControlPoints(r, big, params); });
    std::printf("pairing of 100,000 points: %.1f ms, %zu pairs\n", bigMs, r.Pairs.size());

    TMapDoc small;
    small.NewFromTemplate(nullptr);
    Fill(small, 5000);
    size_t ref = 0;
    const double sweepMs = TimeMs(1, [&] { PairControlPoints(r, small, params); });
    const double bruteMs = TimeMs(1, [&] { ref = BruteForce(small, params); });
    std::printf(
        "5,000 points: sweep %.2f ms (%zu pairs), all-pairs reference %.2f ms (%zu pairs), ratio %.1fx\n",
        sweepMs, r.Pairs.size(), bruteMs, ref, bruteMs / std::max(sweepMs, 1e-9));
    return r.Pairs.size() == ref ? 0 : 1;
}
