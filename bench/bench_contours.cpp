// Contours of a TIN of about 200,000 triangles at 50 levels: levels, tracing and smoothing per
// phase, against triangulating the same points in the same run; the currency check of an unchanged
// set (one repaint) against a 16 ms frame; cutting 10,000 lines around their labels.
//
//   bench_contours
#include "bench/BenchTiming.h"
#include "model/uMapDoc.h"
#include "surface/uContour.h"
#include "surface/uTin.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

namespace {

// Random points over a square are triangulated, and the contouring steps are timed one by one on
// plain arrays, then together through a document holding the same points as objects. The
// triangulation time of the same run is the yardstick, which makes the ratios less dependent on
// the machine. The two calls of GetContourGeom on the document must keep their order, since the
// second relies on geometry left by the first. Label cutting at the end uses its own generated
// lines.
constexpr double X0 = 650000, Y0 = 200000, Side = 3000;

// A smooth surface of waves on a gentle eastward slope; its values stay between 70 and 150.
double Height(TPt p) {
    const double x = (p.X - X0) / Side, y = (p.Y - Y0) / Side;
    return 100 + 30 * std::sin(x * 6) * std::cos(y * 5) + 20 * x;
}

} // namespace

int main() {
    // Line buffering shows each result as soon as it is printed, even when the output goes to a
    // pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The fixed seed gives the same points in each run with the same standard library.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(0, 1);
    // The corners come first because the boundary ring passed to TriangulatePoints names them by
    // index 0 to 3.
    TPtArray pts = {{X0, Y0}, {X0 + Side, Y0}, {X0 + Side, Y0 + Side}, {X0, Y0 + Side}};
    while (pts.size() < 100000) pts.push_back({X0 + Side * u(rng), Y0 + Side * u(rng)});
    TIdArray tris;
    std::string msg;
    const double tinMs = TimeMs(1, [&] { TriangulatePoints(pts, {{0, 1, 2, 3}}, {}, tris, msg); });
    // Three entries of tris make one triangle. With four points on the hull, 100,000 distinct
    // points give 2 * 100000 - 2 - 4 = 199,994 triangles.
    std::printf("triangulate %zu points: %.1f ms, %zu triangles\n", pts.size(), tinMs, tris.size() / 3);

    TMapDoc doc;
    // ids, z and pts run in parallel: entry i of each belongs to the same point. Tracing indexes z
    // and pts with the numbers in tris.
    TIdArray ids;
    std::vector<double> z;
    double zMin = 1e300, zMax = -1e300;
    for (TPt p : pts) {
        auto pt = std::make_unique<TMapPoint>();
        pt->X = p.X;
        pt->Y = p.Y;
        pt->Z = Height(p);
        pt->HasZ = true;
        z.push_back(pt->Z);
        zMin = std::min(zMin, pt->Z);
        zMax = std::max(zMax, pt->Z);
        // The point is moved into the document here, so its height has to be read before this
        // line.
        ids.push_back(doc.AddObject(std::move(pt))->Id);
    }
    auto tin = std::make_unique<TTinEnt>();
    // The triangulation yields positions in pts, whereas the entity stores object ids, hence the
    // lookup.
    for (int32_t i : tris) tin->Tris.push_back(ids[size_t(i)]);
    // The surface is added before the contour set, which refers to it by this id.
    const int32_t tinId = doc.AddObject(std::move(tin))->Id;
    auto set = std::make_unique<TContourEnt>();
    set->TinId = tinId;
    set->Start = std::floor(zMin);
    set->MinorCount = 4;
    // Four minor levels between two major ones divide a major step into five. For a height range
    // of 80 the major step is 8 and the levels lie 1.6 apart, which is 50 over the range.
    set->MajorStep = (zMax - zMin) / 50 * 5; // 50 levels
    TContourEnt* contour = static_cast<TContourEnt*>(doc.AddObject(std::move(set)));

    std::vector<double> levels;
    std::vector<bool> major;
    const double levelsMs = TimeMs(20, [&] {
        ContourLevels(zMin, zMax, contour->Start, contour->MajorStep, contour->MinorCount, levels, major);
    });
    TContourLines lines;
    const double traceMs = TimeMs(1, [&] { TraceContours(lines, pts, z, tris, levels, major); });
    size_t inPts = 0, outPts = 0;
    const double smoothMs = TimeMs(1, [&] {
        // Both sums restart with each run, so repeated timing would not inflate them.
        outPts = inPts = 0;
        for (const TContourLine& l : lines) {
            TPtArray s;
            SmoothContourLine(s, l.Pts, l.Closed, 0.2);
            inPts += l.Pts.size();
            outPts += s.size();
        }
    });
    std::printf(
        "contours, %zu levels: levels %.3f ms, tracing %.1f ms (%zu lines, %zu points), smoothing %.1f ms "
        "(%zu points)\n",
        levels.size(), levelsMs, traceMs, lines.size(), inPts, smoothMs, outPts);
    std::printf("contours / TIN triangulation: %.2f\n", (levelsMs + traceMs + smoothMs) / tinMs);
    const double buildMs = TimeMs(1, [&] {
        // Dropping the stored geometry forces a complete rebuild, which the next call would
        // otherwise skip.
        contour->Geom.reset();
        GetContourGeom(doc, *contour);
    });
    std::printf(
        "GetContourGeom from nothing (lookups, tracing, smoothing, stamps): %.1f ms, ratio to TIN %.2f\n",
        buildMs, buildMs / tinMs);
    // Nothing has changed since the build above, so this times only the check that the stored
    // geometry is still current.
    const double stampMs = TimeMs(20, [&] { GetContourGeom(doc, *contour); });
    std::printf("GetContourGeom on an unchanged set: %.2f ms = %.2f of a 16 ms frame\n", stampMs,
                stampMs / 16);

    // 10,000 wavy lines of 60 points, each with three labels on it.
    std::vector<TPtArray> wavy;
    std::vector<TContourGaps> gaps;
    for (int i = 0; i < 10000; ++i) {
        TPtArray l;
        // Vertices are 1 m apart in x and swing by 2 m in y, while lines are 10 m apart, so
        // neighbouring lines never touch.
        for (int k = 0; k < 60; ++k) l.push_back({k * 1.0, i * 10 + std::sin(k * 0.3) * 2});
        TContourGaps g;
        // Labels sit exactly on vertices 10, 30 and 50. They are read from l before it is moved
        // into wavy below.
        for (int k : {10, 30, 50}) g.push_back({l[size_t(k)], 15, 1.5, 0.6});
        wavy.push_back(std::move(l));
        gaps.push_back(std::move(g));
    }
    size_t pieces = 0;
    const double splitMs = TimeMs(1, [&] {
        pieces = 0;
        TContourPieces out;
        for (size_t i = 0; i < wavy.size(); ++i) {
            SplitContourAroundLabels(wavy[i], false, gaps[i], out);
            pieces += out.size();
        }
    });
    std::printf("SplitContourAroundLabels, 10000 lines of 60 points with 3 labels: %.1f ms (%zu pieces)\n",
                splitMs, pieces);
}
