/*
 * Builds the coloured vertex mesh a TIN is shaded with and keeps it on the TIN until its inputs
 * change. A request first checks that shading applies, then compares a hash of the inputs with the
 * one stored beside the mesh, and rebuilds only on a difference. The build gathers vertices, picks
 * a height exaggeration from the slopes, sums normals per vertex and then colours each vertex.
 */
#include "surface/uTinShade.h"

#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uText.h"
#include "surface/uColorRamp.h"
#include "surface/uContentStamp.h"
#include "surface/uScene3D.h"
#include "surface/uTin.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {
int64_t BuildCount = 0;
}

int64_t TinShadeBuildCount() {
    return BuildCount;
}

bool TinShadeActive(const TTinEnt& tin, bool layerHasFill) {
    if (tin.Opacity <= 0) return false;
    switch (tin.Color) {
    case tcHeight:
        return true;
    case tcLayer:
        return layerHasFill;
    case tcNone:
        return tin.Hillshade;
    }
    return false;
}

// The mesh stays owned by the TIN and is refilled in place, so a pointer from an earlier call sees
// the new content. An inactive TIN keeps its old mesh, which is used again if the stamp still
// matches.
TTinShade* GetTinShade(TMapDoc& doc, TTinEnt* tin, bool layerHasFill, uint32_t layerColor) {
    if (!tin || !TinShadeActive(*tin, layerHasFill)) return nullptr;
    if (!tin->Shade) tin->Shade = std::make_unique<TTinShade>();
    const uint64_t stamp = TinShadeStamp(doc, *tin, layerHasFill, layerColor);
    if (stamp != tin->Shade->Stamp) {
        BuildTinShade(doc, *tin, layerHasFill, layerColor, *tin->Shade);
        tin->Shade->Stamp = stamp;
    }
    return tin->Shade.get();
}

// Whatever the build reads must go in here, or a change to it would leave a stale mesh. The ramp
// counts only when colouring by height, so another palette does not force a rebuild otherwise.
uint64_t TinShadeStamp(TMapDoc& doc, const TTinEnt& tin, bool layerHasFill, uint32_t layerColor) {
    TStamp h;
    h.Int(tin.Color);
    h.Flag(tin.Hillshade);
    if (tin.Color == tcHeight) h.Mix(FindColorRamp(tin.Palette)->TableHash());
    h.Flag(layerHasFill);
    h.Int(int32_t(layerColor));
    h.Int(tin.TriangleCount());
    for (int32_t t = 0; t < tin.TriangleCount(); ++t) {
        h.Flag(tin.IsTriangleOff(t));
        for (int k = 0; k < 3; ++k) {
            const int32_t id = tin.Tris[size_t(3 * t + k)];
            h.Int(id);
            if (const TMapPoint* p = doc.FindPointById(id)) {
                h.Double(p->X);
                h.Double(p->Y);
                h.Flag(p->HasZ);
                if (p->HasZ) h.Double(p->Z);
            }
        }
    }
    return h.Result();
}

void BuildTinShade(TMapDoc& doc, const TTinEnt& tin, bool, uint32_t layerColor, TTinShade& shade) {
    ++BuildCount;
    const TColorRamp* ramp = FindColorRamp(tin.Palette);
    shade.Tris.clear();
    shade.Pts.clear();
    shade.Colors.clear();
    shade.ZMin = shade.ZMax = 0;
    shade.ZScale = 1;

    std::vector<double> z;
    // Maps point ids to vertex numbers so that triangles share vertices: ids 7 8 9 and 8 9 10 give
    // 0 1 2 and 1 2 3 over four points. The heights in z run parallel to Pts.
    std::unordered_map<int32_t, int32_t> index;
    for (int32_t t = 0; t < tin.TriangleCount(); ++t) {
        TMapPoint* p[3];
        if (tin.IsTriangleOff(t) || !TinTrianglePointsWithZ(doc, tin, t, p[0], p[1], p[2])) continue;
        for (TMapPoint* q : p) {
            auto [it, added] = index.emplace(q->Id, int32_t(shade.Pts.size()));
            if (added) {
                shade.Pts.push_back({q->X, q->Y});
                z.push_back(q->Z);
            }
            shade.Tris.push_back(it->second);
        }
    }
    // An empty mesh keeps the zero heights and scale 1 set above; the steps below need at least
    // one vertex.
    if (shade.Tris.empty()) return;
    const auto [lo, hi] = std::minmax_element(z.begin(), z.end());
    shade.ZMin = *lo;
    shade.ZMax = *hi;

    auto vertex = [&](size_t i) {
        const int32_t v = shade.Tris[i];
        return TVec3{shade.Pts[size_t(v)].X, shade.Pts[size_t(v)].Y, z[size_t(v)]};
    };
    const size_t triCount = shade.Tris.size() / 3;
    // Exaggerate so that the typical slope shades as 20 degrees: gentle ground up to tenfold,
    // steep ground never flattened.
    std::vector<double> slopes(triCount);
    for (size_t t = 0; t < triCount; ++t) {
        const TVec3 n = TriangleNormal3D(vertex(3 * t), vertex(3 * t + 1), vertex(3 * t + 2), 1);
        // Slope is rise over run: a normal of (0.3, 0.4, 1) gives 0.5. A normal with no upward
        // part counts as 0 and avoids a division by zero.
        slopes[t] = n.Z <= 1e-9 ? 0 : std::sqrt(n.X * n.X + n.Y * n.Y) / n.Z;
    }
    std::sort(slopes.begin(), slopes.end());
    const double median = slopes[triCount / 2];
    // The tangent of 20 degrees is about 0.364: a median slope of 0.1 gives 3.64, 0.02 is held at
    // 10 and 0.5 at 1.
    shade.ZScale = median <= 1e-9 ? 10 : std::clamp(std::tan(20 * M_PI / 180) / median, 1.0, 10.0);

    // Normals are computed again with the final exaggeration and added up at shared vertices, so
    // the light changes smoothly across edges.
    std::vector<TVec3> sums(shade.Pts.size());
    for (size_t t = 0; t < triCount; ++t) {
        const TVec3 n = TriangleNormal3D(vertex(3 * t), vertex(3 * t + 1), vertex(3 * t + 2), shade.ZScale);
        for (size_t k = 0; k < 3; ++k) {
            TVec3& s = sums[size_t(shade.Tris[3 * t + k])];
            s.X += n.X, s.Y += n.Y, s.Z += n.Z;
        }
    }

    // Heights 100 to 120 put a vertex at 105 a quarter of the way up the ramp; a flat TIN takes
    // the middle.
    const double range = shade.ZMax - shade.ZMin;
    shade.Colors.resize(shade.Pts.size());
    for (size_t v = 0; v < shade.Pts.size(); ++v) {
        double r = 1, g = 1, b = 1;
        if (tin.Color == tcHeight)
            RampColorRgb(*ramp, range > 1e-9 ? (z[v] - shade.ZMin) / range : 0.5, r, g, b);
        else if (tin.Color == tcLayer) {
            r = double((layerColor >> 16) & 0xFF) / 255;
            g = double((layerColor >> 8) & 0xFF) / 255;
            b = double(layerColor & 0xFF) / 255;
        }
        if (tin.Hillshade) {
            const TVec3& s = sums[v];
            const double len = std::sqrt(s.X * s.X + s.Y * s.Y + s.Z * s.Z);
            // Normals that cancel out have no direction, so the vertex is lit as level ground.
            const double f =
                ShadeFactor(len <= 1e-12 ? TVec3{0, 0, 1} : TVec3{s.X / len, s.Y / len, s.Z / len});
            r *= f, g *= f, b *= f;
        }
        shade.Colors[v] = PackRgb(r, g, b);
    }
}

uint32_t PackRgb(double r, double g, double b) {
    // Rounds before clamping: 0.5 gives 127.5 and so 128, while 1.2 gives 306 and is held at 255.
    auto byte = [](double v) { return uint32_t(std::clamp<int64_t>(RoundHalfEven(v * 255), 0, 255)); };
    return byte(r) << 16 | byte(g) << 8 | byte(b);
}
