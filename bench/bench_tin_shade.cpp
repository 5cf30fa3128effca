// The terrain colour and 3D costs on a TIN of about 200,000 triangles: the shade's currency check
// on an unchanged TIN (what one repaint pays) against a 16 ms frame, a full shade build, and the 3D
// scene's build and stamp.
//
//   bench_tin_shade
#include "bench/BenchTiming.h"
#include "model/uMapDoc.h"
#include "surface/uScene3D.h"
#include "surface/uTin.h"
#include "surface/uTinShade.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

// Builds one synthetic TIN in a document, then times the shade and the 3D scene on it, setting
// each repeated check against a full build. Points, ids and triangles are linked by position: tris
// holds indexes into pts, so ids must be filled in the same order. The fixed seed gives the same
// points on every run.
int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    constexpr double X0 = 650000, Y0 = 200000, Side = 3000;
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(0, 1);
    TPtArray pts = {{X0, Y0}, {X0 + Side, Y0}, {X0 + Side, Y0 + Side}, {X0, Y0 + Side}};
    while (pts.size() < 100000) pts.push_back({X0 + Side * u(rng), Y0 + Side * u(rng)});
    TIdArray tris;
    std::string msg;
    TriangulatePoints(pts, {{0, 1, 2, 3}}, {}, tris, msg);

    TMapDoc doc;
    TIdArray ids;
    for (TPt p : pts) {
        auto pt = std::make_unique<TMapPoint>();
        pt->X = p.X;
        pt->Y = p.Y;
        const double x = (p.X - X0) / Side, y = (p.Y - Y0) / Side;
        // Heights stay between 70 and 150: the wave gives at most 30 either way and the slope adds
        // 0 to 20. In the middle, at x = y = 0.5, Z is about 106.6.
        pt->Z = 100 + 30 * std::sin(x * 6) * std::cos(y * 5) + 20 * x;
        pt->HasZ = true;
        ids.push_back(doc.AddObject(std::move(pt))->Id);
    }
    auto tin = std::make_unique<TTinEnt>();
    for (int32_t i : tris) tin->Tris.push_back(ids[size_t(i)]);
    TTinEnt* t = static_cast<TTinEnt*>(doc.AddObject(std::move(tin)));
    std::printf("TIN: %d triangles, %zu points\n", t->TriangleCount(), pts.size());

    // This untimed call comes first, so the timed ones ask again for a TIN that has not changed
    // since.
    GetTinShade(doc, t, false, 0);
    const double stampMs = TimeMs(5, [&] { GetTinShade(doc, t, false, 0); });
    std::printf("GetTinShade, unchanged TIN (one repaint): %.2f ms = %.2f of a 16 ms frame\n", stampMs,
                stampMs / 16);
    TTinShade shade;
    const double buildMs = TimeMs(1, [&] { BuildTinShade(doc, *t, false, 0, shade); });
    std::printf("BuildTinShade: %.1f ms; the repaint check is %.3f of a build\n", buildMs, stampMs / buildMs);

    // The temporary unique_ptr frees the scene inside the lambda, so the figure includes its
    // destruction.
    const double sceneMs = TimeMs(1, [&] { std::unique_ptr<TScene3D>(BuildScene3D(doc, t)); });
    const double sceneStampMs = TimeMs(5, [&] { TinSceneStamp(doc, t); });
    std::printf("BuildScene3D: %.1f ms; TinSceneStamp: %.2f ms = %.3f of a scene build\n", sceneMs,
                sceneStampMs, sceneStampMs / sceneMs);
    return 0;
}
