// The plane transformation: a degree-5 fit to 1,000 pairs, 1,000,000 points through a Helmert and
// a degree-5 polynomial beside PROJ's +proj=helmert (the pipeline cct runs) on the same points, the
// run-away check over a 100,000-point map, and a whole-map run of that map.
#include "bench/BenchTiming.h"
#include "construct/uPlaneXform.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"

#include <proj.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
// Returns n*n points with i as the outer index, so truncating the list cuts the highest i first.
// The 0.3 and 0.2 terms shear the lattice slightly, so its rows do not run parallel to the axes.
std::vector<TPt> Grid(int n, double step) {
    std::vector<TPt> pts;
    pts.reserve(static_cast<size_t>(n) * n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) pts.push_back({640000 + i * step + 0.3 * j, 220000 + j * step - 0.2 * i});
    return pts;
}

// A gently curved mapping, as from one projection into another.
TPt Curved(TPt p) {
    // Centring and scaling keep u and v near the range -1 to 1, so the curved terms stay at metre
    // size: u = 1, v = 0 moves X by 12.5 + 0.8 + 0.05 = 13.35. X is cubic and Y quadratic, which a
    // full degree-5 polynomial can represent exactly.
    const double u = (p.X - 650000) / 10000, v = (p.Y - 230000) / 10000;
    return {p.X + 12.5 + 0.8 * u * u - 0.3 * u * v + 0.05 * u * u * u,
            p.Y - 7.25 + 0.4 * v * v + 0.1 * u * v};
}

TXfPairs PairsOf(const std::vector<TPt>& src) {
    TXfPairs pairs;
    for (TPt p : src) {
        const TPt t = Curved(p);
        TXfPair pair;
        // The pair names its axes the other way round from TPt: its Y takes TPt.X and its X takes
        // TPt.Y, for source and target alike.
        pair.SrcY = p.X;
        pair.SrcX = p.Y;
        pair.TgtY = t.X;
        pair.TgtX = t.Y;
        pairs.push_back(pair);
    }
    return pairs;
}
} // namespace

int main() {
    // ---- the fit
    TXfPairs pairs = PairsOf(Grid(32, 600)); // 1,024 pairs
    // Drops the last 24 pairs: 31 full runs of 32 make 992, so i = 31 keeps only j = 0 to 7.
    pairs.resize(1000);
    TXfDef def;
    InitXfDef(def);
    def.Method = xmPolynomial;
    def.Degree = 5;
    TXfParams poly;
    TXfStats stats;
    std::string message;
    const double fitMs = TimeMs(1, [&] { FitTransformation(pairs, def, poly, stats, message); });
    TXfDef helmertDef;
    InitXfDef(helmertDef);
    TXfParams helmert;
    FitTransformation(pairs, helmertDef, helmert, stats, message);
    std::printf("degree-5 fit to %zu pairs: %.3f ms (mean error %.2e m)\n", pairs.size(), fitMs,
                stats.MeanError);

    // ---- 1,000,000 points, beside PROJ
    const std::vector<TPt> pts = Grid(1000, 20);
    std::vector<double> x(pts.size()), y(pts.size());
    // Summed from the results and printed at the end, so the timed loops have a visible effect.
    double sink = 0;
    const double helmertMs = TimeMs(1, [&] {
        for (size_t i = 0; i < pts.size(); ++i) {
            const TPt t = XfTransformPoint(helmert, pts[i]);
            x[i] = t.X;
            y[i] = t.Y;
        }
    });
    sink += x.back();
    const double polyMs = TimeMs(1, [&] {
        for (size_t i = 0; i < pts.size(); ++i) {
            const TPt t = XfTransformPoint(poly, pts[i]);
            x[i] = t.X;
            y[i] = t.Y;
        }
    });
    sink += x.back();
    // The image of the origin is the translation, since rotation and scale leave (0, 0) in place.
    const TPt shift = XfTransformPoint(helmert, {0, 0});
    // PROJ takes theta in arc-seconds and turns the opposite way, hence the factor 3600 and the
    // minus sign: 0.001 degrees becomes -3.6.
    const double theta = -XfRotationDeg(helmert) * 3600, scale = XfScaleAtOrigin(helmert);
    char def2[256];
    std::snprintf(def2, sizeof def2, "+proj=helmert +x=%.9f +y=%.9f +theta=%.12f +s=%.15f", shift.X, shift.Y,
                  theta, scale);
    PJ_CONTEXT* ctx = proj_context_create();
    PJ* p = proj_create(ctx, def2);
    if (!p) {
        std::printf("PROJ: no transformation for %s\n", def2);
        return 1;
    }
    std::vector<double> px(pts.size()), py(pts.size());
    // proj_trans_generic overwrites its input, so the arrays are refilled on every run; otherwise
    // a repeat would transform points already transformed. The copying counts towards PROJ's time.
    const double projMs = TimeMs(1, [&] {
        for (size_t i = 0; i < pts.size(); ++i) {
            px[i] = pts[i].X;
            py[i] = pts[i].Y;
        }
        proj_trans_generic(p, PJ_FWD, px.data(), sizeof(double), px.size(), py.data(), sizeof(double),
                           py.size(), nullptr, 0, 0, nullptr, 0, 0);
    });
    double largest = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        // Recomputed because x and y hold the polynomial's results by now.
        const TPt t = XfTransformPoint(helmert, pts[i]);
        largest = std::max(largest, std::hypot(t.X - px[i], t.Y - py[i]));
    }
    std::printf("%zu points (best of 5):\n", pts.size());
    std::printf("  Helmert      %8.1f ms   PROJ +proj=helmert %8.1f ms   ratio PROJ/ours %.2f   largest "
                "difference %.1e m\n",
                helmertMs, projMs, projMs / helmertMs, largest);
    std::printf("  degree 5     %8.1f ms   ratio PROJ helmert/ours %.2f\n", polyMs, projMs / polyMs);
    proj_destroy(p);
    proj_context_destroy(ctx);

    // ---- a 100,000-point map
    TMapDoc doc;
    // 316 * 316 gives 99,856 points.
    for (TPt q : Grid(316, 60)) {
        auto m = std::make_unique<TMapPoint>();
        m->X = q.X;
        m->Y = q.Y;
        doc.AddObject(std::move(m));
    }
    double far = 0;
    int32_t count = 0;
    TXfDef affineDef;
    InitXfDef(affineDef);
    affineDef.Method = xmPolynomial;
    affineDef.Degree = 2;
    TXfParams poly2;
    // These 25 pairs reach only to about X = 648001, while the map runs to about 658995, so much
    // of it is extrapolated.
    TXfPairs few = PairsOf(Grid(5, 2000));
    FitTransformation(few, affineDef, poly2, stats, message);
    const double runawayMs = TimeMs(1, [&] { count = CountRunawayPoints(doc, true, poly2, few, far); });
    std::printf("CountRunawayPoints over %zu points: %.1f ms (%d counted)\n", doc.Objects.size(), runawayMs,
                count);
    TXfRunResult result;
    // The last callback undoes the run, so each round starts from the same coordinates.
    const double runMs =
        BestOfRoundsMs(3, {nullptr, [&] { RunTransformation(result, doc, poly2, true, false, false); }},
                       [&] { doc.Undo(); });
    std::printf("RunTransformation of the whole map: %.1f ms (%d objects)\n", runMs, result.ObjectCount);
    std::printf("(checksum %g)\n", sink);
}
