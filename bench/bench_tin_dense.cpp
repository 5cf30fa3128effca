// The dense point list of a 50,000-vertex TIN (250 columns x 200 rows, 2 m apart) whose rows come
// in pairs 5 cm apart every tenth row, as kerbs along a road: the triangles between such a pair are
// long and narrow. Prints the rounds, the points added and the time.
//
//   bench_tin_dense
#include "model/uMapDoc.h"
#include "surface/uTinDense.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int Cols = 250, Rows = 200;
constexpr double X0 = 650000, Y0 = 240000, Step = 2.0;

double RowY(int j) {
    // Rows 10k and 10k+1 are a kerb pair.
    const int pair = j / 10, in = j % 10;
    return pair * 10 * Step + (in == 0 ? 0.0 : 0.05 + (in - 1) * (10 * Step - 0.05) / 9);
}

} // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    TMapDoc doc;
    TIdArray ids;
    ids.reserve(static_cast<size_t>(Cols) * Rows);
    for (int j = 0; j < Rows; ++j)
        for (int i = 0; i < Cols; ++i) {
            auto p = std::make_unique<TMapPoint>();
            p->X = X0 + i * Step;
            p->Y = Y0 + RowY(j);
            p->Z = 100 + 3 * std::sin(i * 0.05) + (j % 10 == 0 ? 0.15 : 0);
            p->HasZ = true;
            p->Layer = 1;
            p->No = std::to_string(ids.size() + 1);
            ids.push_back(doc.AddObject(std::move(p))->Id);
        }
    auto tin = std::make_unique<TTinEnt>();
    for (int j = 0; j + 1 < Rows; ++j)
        for (int i = 0; i + 1 < Cols; ++i) {
            const int32_t a = ids[j * Cols + i], b = ids[j * Cols + i + 1], c = ids[(j + 1) * Cols + i],
                          d = ids[(j + 1) * Cols + i + 1];
            tin->Tris.insert(tin->Tris.end(), {a, b, d, a, d, c});
        }
    const TTinEnt* t = static_cast<TTinEnt*>(doc.AddObject(std::move(tin)));

    TTinDensePoints points;
    TTinDenseResult r;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = DensifyTin(doc, *t, points, r);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("dense point list of %d vertices, %d triangles\n", r.SourceCount, t->TriangleCount());
    std::printf("  %s: %d rounds, %d points added, %d edges not secured, %.1f ms (%.0f vertices/s)\n",
                ok ? "done" : r.Error.c_str(), r.Rounds, r.AddedCount, r.UnsplitEdges, ms,
                r.SourceCount / (ms / 1000));
    return ok ? 0 : 1;
}
