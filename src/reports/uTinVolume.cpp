/*
 * Computes fill and cut volumes between an examined TIN and a base that is either another TIN or a
 * horizontal level, then turns the result into a report table and into per-pixel differences for a
 * view. Triangles are first copied into meshes whose coordinates are relative to one shared
 * origin; all later geometry works on these copies. From there the volume comes either from exact
 * prisms over the overlap or from sampling square cells at their centres, both collecting into one
 * sums record. A difference is examined height minus base height, so positive means fill and
 * negative means cut.
 */
#include "reports/uTinVolume.h"

#include "model/uMapDoc.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "surface/uTin.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

// The corner pointers may be used only after a true return: for a switched-off triangle the second
// call is skipped and they stay unset.
bool SurfaceTriangle(const TTinVolSurface& s, int32_t i, TMapPoint*& a, TMapPoint*& b, TMapPoint*& c) {
    return !s.Tin->IsTriangleOff(i) && TinTrianglePointsWithZ(*s.Doc, *s.Tin, i, a, b, c);
}

// Cell index of a coordinate, forced into 0..n-1 while still a double, so a far-off value cannot
// overflow the integer conversion. With origin 0, size 10 and n 3, the value 30 on the far border
// gives 3 and is pulled back to cell 2; -5 gives 0. The negated test also sends a NaN to 0.
int32_t ClampCell(double v, double origin, double size, int32_t n) {
    const double k = std::floor((v - origin) / size);
    if (!(k > 0)) return 0;
    if (k >= n - 1) return n - 1;
    return int32_t(k);
}

bool BoxHolds(const TVTri& t, double x, double y) {
    return x >= t.MinX && x <= t.MaxX && y >= t.MinY && y <= t.MaxY;
}

// Reads the TIN's name, so the surface must have a TIN; callers check that first.
std::string NoTrianglesMessage(const TTinVolSurface& s) {
    return fmt::format("A(z) „{}” TIN-nek nincs bekapcsolt, magassággal bíró háromszöge.", s.Tin->Name);
}

// Visits the cell centres of the grid inside the triangle: cb(cell number, relative x, relative y).
template <class F>
void RasterizeTriToGrid(const TVTri& t, int64_t i0, int64_t j0, int64_t nx, int64_t ny, double c, double ox,
                        double oy, F&& cb) {
    // Cell k has its centre at (k + 0.5) * c in map coordinates, so rounding up gives the first
    // centre not left of the triangle's box and rounding down the last one not right of it. With c
    // = 2 and a box from 3.5 to 8.2 these are cells 2 and 3, centres 5 and 7. Subtracting i0 makes
    // the numbers grid columns, which are then cut to the grid.
    const int64_t c0 = std::max<int64_t>(int64_t(std::ceil((t.MinX + ox) / c - 0.5)) - i0, 0);
    const int64_t c1 = std::min<int64_t>(int64_t(std::floor((t.MaxX + ox) / c - 0.5)) - i0, nx - 1);
    const int64_t r0 = std::max<int64_t>(int64_t(std::ceil((t.MinY + oy) / c - 0.5)) - j0, 0);
    const int64_t r1 = std::min<int64_t>(int64_t(std::floor((t.MaxY + oy) / c - 0.5)) - j0, ny - 1);
    for (int64_t j = r0; j <= r1; ++j) {
        const double y = (double(j0 + j) + 0.5) * c - oy;
        for (int64_t i = c0; i <= c1; ++i) {
            const double x = (double(i0 + i) + 0.5) * c - ox;
            // Cells are numbered row by row from the lowest y. A centre on an edge shared by two
            // triangles is reported for both, so callbacks must cope with a cell that comes twice.
            if (InsideVolTri(t, x, y)) cb(j * nx + i, x, y);
        }
    }
}

std::string Count(int32_t n) {
    return std::to_string(n);
}

} // namespace

// The box starts inside out, so the first triangle's bounds replace all four values, and the box
// of an empty mesh contains no point.
TVMesh::TVMesh() : MinX(Inf), MinY(Inf), MaxX(-Inf), MaxY(-Inf) {}

// The first value sets both limits; starting them from zero would report a false 0 when, say, all
// differences lie between 2 and 5. DiffMet also tells the caller whether the limits mean anything.
void TVSums::Meet(double d) {
    if (!DiffMet) {
        MinDiff = MaxDiff = d;
        DiffMet = true;
        return;
    }
    MinDiff = std::min(MinDiff, d);
    MaxDiff = std::max(MaxDiff, d);
}

// Takes the first corner of the first usable triangle as origin. Map coordinates can be large
// beside the size of a triangle, and subtracting a nearby point keeps digits in the cross
// products. On false, ox and oy are left as they were.
bool FindVolOrigin(const TTinVolSurface& surface, double& ox, double& oy) {
    if (!surface.Doc || !surface.Tin) return false;
    for (int32_t i = 0; i < surface.Tin->TriangleCount(); ++i) {
        TMapPoint *a, *b, *c;
        if (!SurfaceTriangle(surface, i, a, b, c)) continue;
        ox = a->X;
        oy = a->Y;
        return true;
    }
    return false;
}

// Both surfaces of one computation must be built with the same ox and oy, otherwise their meshes
// would be shifted against each other. Heights are not shifted. A missing document or TIN leaves
// an empty mesh.
void BuildVolMesh(const TTinVolSurface& surface, double ox, double oy, TVMesh& mesh) {
    mesh = TVMesh();
    if (!surface.Doc || !surface.Tin) return;
    mesh.Tris.reserve(size_t(surface.Tin->TriangleCount()));
    for (int32_t i = 0; i < surface.Tin->TriangleCount(); ++i) {
        TMapPoint* p[3];
        if (!SurfaceTriangle(surface, i, p[0], p[1], p[2])) continue;
        TVTri t;
        for (int k = 0; k < 3; ++k) {
            t.X[k] = p[k]->X - ox;
            t.Y[k] = p[k]->Y - oy;
            t.Z[k] = p[k]->Z;
        }
        // Twice the signed plan area, positive for counterclockwise corners: (0,0), (4,0), (0,3)
        // gives 12, an area of 6.
        const double d = (t.X[1] - t.X[0]) * (t.Y[2] - t.Y[0]) - (t.X[2] - t.X[0]) * (t.Y[1] - t.Y[0]);
        // A triangle without plan area has no plane over x and y and would bring a division by
        // zero into the slopes. The drop shows later as a used count below the enabled count.
        if (d == 0) continue;
        // Turns clockwise triangles counterclockwise, which InsideVolTri and ClipPolygonByEdge
        // rely on: they take the left side of each edge as the inside. The height has to move with
        // its corner. d keeps its old sign, hence the absolute value in the area sum below.
        if (d < 0) {
            std::swap(t.X[1], t.X[2]);
            std::swap(t.Y[1], t.Y[2]);
            std::swap(t.Z[1], t.Z[2]);
        }
        t.MinX = std::min({t.X[0], t.X[1], t.X[2]});
        t.MaxX = std::max({t.X[0], t.X[1], t.X[2]});
        t.MinY = std::min({t.Y[0], t.Y[1], t.Y[2]});
        t.MaxY = std::max({t.Y[0], t.Y[1], t.Y[2]});
        mesh.MinX = std::min(mesh.MinX, t.MinX);
        mesh.MaxX = std::max(mesh.MaxX, t.MaxX);
        mesh.MinY = std::min(mesh.MinY, t.MinY);
        mesh.MaxY = std::max(mesh.MaxY, t.MaxY);
        mesh.Area += std::fabs(d) / 2;
        mesh.Tris.push_back(t);
    }
    mesh.Count = int32_t(mesh.Tris.size());
}

// Solves the two slopes from the edge vectors leaving corner 0. For (0,0,10), (4,0,12), (0,2,13)
// the divisor is 8 and the slopes are 4/8 = 0.5 along x and 12/8 = 1.5 along y. Anchoring at a
// corner keeps the offsets multiplied by the slopes small.
TVPlane TrianglePlane(const TVTri& t) {
    TVPlane p;
    p.X0 = t.X[0];
    p.Y0 = t.Y[0];
    p.Z0 = t.Z[0];
    const double d = (t.X[1] - t.X[0]) * (t.Y[2] - t.Y[0]) - (t.Y[1] - t.Y[0]) * (t.X[2] - t.X[0]);
    if (d == 0) return p;
    p.DzDx = ((t.Z[1] - t.Z[0]) * (t.Y[2] - t.Y[0]) - (t.Z[2] - t.Z[0]) * (t.Y[1] - t.Y[0])) / d;
    p.DzDy = ((t.X[1] - t.X[0]) * (t.Z[2] - t.Z[0]) - (t.X[2] - t.X[0]) * (t.Z[1] - t.Z[0])) / d;
    return p;
}

// The point must not lie right of any edge, which holds only for counterclockwise corners. Zero
// passes, so border points are inside and no gap opens between neighbours; the price is that a
// point on a common edge is inside both.
bool InsideVolTri(const TVTri& t, double x, double y) {
    for (int k = 0; k < 3; ++k) {
        const int n = k == 2 ? 0 : k + 1;
        if ((y - t.Y[k]) * (t.X[n] - t.X[k]) - (x - t.X[k]) * (t.Y[n] - t.Y[k]) < 0) return false;
    }
    return true;
}

// Lays a uniform grid over the mesh and lists, for each cell, the triangles whose box touches it.
// The lists stand one after another in TriIdx; those of a cell run from CellStart[cell] up to, not
// including, CellStart[cell + 1]. An empty mesh leaves an empty index, which must not be looked
// into.
void BuildTriIndex(const TVMesh& mesh, TVIndex& index) {
    index = TVIndex();
    if (mesh.Count == 0) return;
    // The small lower limit keeps the cell size, a divisor below, above zero.
    const double w = std::max(mesh.MaxX - mesh.MinX, 1e-9);
    const double h = std::max(mesh.MaxY - mesh.MinY, 1e-9);
    index.OX = mesh.MinX;
    index.OY = mesh.MinY;
    // The side is 1.5 times that of a square holding one triangle on average: a 100 by 100 box
    // with 400 triangles gives 1.5 * 5 = 7.5, so 14 cells a side. The other term keeps cells from
    // getting smaller than 1/2000 of the longer side, which bounds the table for meshes with very
    // many triangles.
    index.Size = std::max(std::max(w, h) / 2000, 1.5 * std::sqrt(w * h / std::max(mesh.Count, 1)));
    index.NX = std::max(int32_t(std::ceil(w / index.Size)), 1);
    index.NY = std::max(int32_t(std::ceil(h / index.Size)), 1);
    const size_t cells = size_t(index.NX) * size_t(index.NY);
    index.CellStart.assign(cells + 1, 0);
    // The counting and the filling pass share this walk, so both visit exactly the same cells and
    // the lists fit the room counted for them.
    auto forCells = [&](const TVTri& t, auto&& f) {
        const int32_t c0 = ClampCell(t.MinX, index.OX, index.Size, index.NX);
        const int32_t c1 = ClampCell(t.MaxX, index.OX, index.Size, index.NX);
        const int32_t r0 = ClampCell(t.MinY, index.OY, index.Size, index.NY);
        const int32_t r1 = ClampCell(t.MaxY, index.OY, index.Size, index.NY);
        for (int32_t r = r0; r <= r1; ++r)
            for (int32_t c = c0; c <= c1; ++c) f(size_t(r) * size_t(index.NX) + size_t(c));
    };
    // Counts are written one place further on, so that the running sum below turns them into
    // starts: counts 2, 0, 3 become 0, 2, 2, 5.
    for (const TVTri& t : mesh.Tris) forCells(t, [&](size_t cell) { ++index.CellStart[cell + 1]; });
    for (size_t i = 0; i < cells; ++i) index.CellStart[i + 1] += index.CellStart[i];
    index.TriIdx.resize(size_t(index.CellStart[cells]));
    // A copy of the starts serves as write positions, since CellStart itself has to stay intact
    // for lookups. Triangles are entered in ascending order within each cell.
    std::vector<int32_t> fill(index.CellStart.begin(), index.CellStart.end() - 1);
    for (int32_t i = 0; i < mesh.Count; ++i)
        forCells(mesh.Tris[size_t(i)], [&](size_t cell) { index.TriIdx[size_t(fill[cell]++)] = i; });
}

// Height of the mesh at a point in relative coordinates; false outside the mesh or in a hole, with
// z untouched. The index must have been built from this same mesh. One cell is enough, because a
// triangle is listed in every cell its box touches. On a common edge the triangle with the lowest
// number answers.
bool MeshHeightAt(const TVMesh& mesh, const TVIndex& index, double x, double y, double& z) {
    if (mesh.Count == 0 || index.CellStart.empty()) return false;
    if (x < mesh.MinX || x > mesh.MaxX || y < mesh.MinY || y > mesh.MaxY) return false;
    const size_t cell = size_t(ClampCell(y, index.OY, index.Size, index.NY)) * size_t(index.NX) +
                        size_t(ClampCell(x, index.OX, index.Size, index.NX));
    for (int32_t k = index.CellStart[cell]; k < index.CellStart[cell + 1]; ++k) {
        const TVTri& t = mesh.Tris[size_t(index.TriIdx[size_t(k)])];
        if (!BoxHolds(t, x, y) || !InsideVolTri(t, x, y)) continue;
        z = TrianglePlane(t).At(x, y);
        return true;
    }
    return false;
}

// Adds the signed triangles fanned out from corner 0, so the corners must follow each other around
// the outline; the direction does not matter. A square of side 2 gives 2 + 2 = 4, and fewer than
// three corners give 0.
double PolygonPlanArea(const TVPoly& poly) {
    double a = 0;
    for (int32_t k = 1; k + 1 < poly.N; ++k)
        a += ((poly.X[k] - poly.X[0]) * (poly.Y[k + 1] - poly.Y[0]) -
              (poly.X[k + 1] - poly.X[0]) * (poly.Y[k] - poly.Y[0])) /
             2;
    return std::fabs(a);
}

// Cuts a convex polygon down to the left side of the line from a to b, going around its corners
// once. Only X and Y are carried over; the D values must be set after the last cut.
void ClipPolygonByEdge(TVPoly& poly, double ax, double ay, double bx, double by) {
    // The corners are read from a copy because the result is written into the same polygon from
    // its start.
    const TVPoly in = poly;
    poly.N = 0;
    auto s = [&](int32_t i) { return (in.Y[i] - ay) * (bx - ax) - (in.X[i] - ax) * (by - ay); };
    auto add = [&](double x, double y) {
        // Guards the fixed arrays. A triangle cut by the three edges of another has at most six
        // corners, as each cut of a convex outline adds at most one.
        if (poly.N >= 16) return;
        poly.X[poly.N] = x;
        poly.Y[poly.N] = y;
        ++poly.N;
    };
    for (int32_t i = 0; i < in.N; ++i) {
        const int32_t j = i + 1 == in.N ? 0 : i + 1;
        const double si = s(i), sj = s(j);
        if (si >= 0) add(in.X[i], in.Y[i]);
        // A crossing is added only between strictly opposite signs. A corner exactly on the line
        // has already been kept above and would otherwise be entered twice.
        if ((si > 0 && sj < 0) || (si < 0 && sj > 0)) {
            // Share of the way from corner i to j where the distance reaches zero: distances 3 and
            // -1 give 3 / 4 = 0.75.
            const double t = si / (si - sj);
            add(in.X[i] + t * (in.X[j] - in.X[i]), in.Y[i] + t * (in.Y[j] - in.Y[i]));
        }
    }
}

// Keeps the part of the polygon where sigma * D is not negative, cutting it along the zero line,
// and adds its area and volume. Cut depths are thereby handled as positive numbers, so both sides
// store positive amounts. The differences must be linear over the polygon.
void AddPrismSide(const TVPoly& poly, int32_t sigma, TVSums& sums) {
    TVPoly side;
    auto add = [&](double x, double y, double v) {
        if (side.N >= 16) return;
        side.X[side.N] = x;
        side.Y[side.N] = y;
        side.D[side.N] = v;
        ++side.N;
    };
    for (int32_t i = 0; i < poly.N; ++i) {
        const int32_t j = i + 1 == poly.N ? 0 : i + 1;
        const double vi = sigma * poly.D[i], vj = sigma * poly.D[j];
        if (vi >= 0) add(poly.X[i], poly.Y[i], vi);
        if ((vi > 0 && vj < 0) || (vi < 0 && vj > 0)) {
            const double t = vi / (vi - vj);
            // The new corner lies on the zero line, so its depth is set to exactly 0 instead of a
            // rounded remainder.
            add(poly.X[i] + t * (poly.X[j] - poly.X[i]), poly.Y[i] + t * (poly.Y[j] - poly.Y[i]), 0);
        }
    }
    double area = 0, volume = 0;
    for (int32_t k = 1; k + 1 < side.N; ++k) {
        const double a = ((side.X[k] - side.X[0]) * (side.Y[k + 1] - side.Y[0]) -
                          (side.X[k + 1] - side.X[0]) * (side.Y[k] - side.Y[0])) /
                         2;
        area += a;
        // Over a triangle a linear depth has the mean of its corner values: area 6 with depths 1,
        // 2 and 3 gives 12. Cutting at zero beforehand is what lets fill and cut be told apart
        // here instead of cancelling out.
        volume += (side.D[0] + side.D[k] + side.D[k + 1]) * a / 3;
    }
    if (sigma > 0) {
        sums.FillArea += std::fabs(area);
        sums.FillVolume += std::fabs(volume);
    } else {
        sums.CutArea += std::fabs(area);
        sums.CutVolume += std::fabs(volume);
    }
}

// Books one piece of common ground. The limits need only the corners, since a linear difference
// has its extremes there. A piece lying entirely at difference 0 adds to the total area but to
// neither side.
void AddPrism(const TVPoly& poly, TVSums& sums) {
    if (poly.N < 3) return;
    const double area = PolygonPlanArea(poly);
    // Written as a negation so that a NaN area is dropped along with slivers of zero area.
    if (!(area > 0)) return;
    sums.TotalArea += area;
    bool above = false, below = false;
    for (int32_t i = 0; i < poly.N; ++i) {
        sums.Meet(poly.D[i]);
        above = above || poly.D[i] > 0;
        below = below || poly.D[i] < 0;
    }
    if (above) AddPrismSide(poly, +1, sums);
    if (below) AddPrismSide(poly, -1, sums);
}

// Each triangle forms one prism down or up to the level: corner heights 105, 103 and 98 over level
// 100 give differences 5, 3 and -2, and AddPrism splits it into a fill and a cut part.
void LevelPrismVolume(const TVMesh& examined, double level, TVSums& sums) {
    for (const TVTri& t : examined.Tris) {
        TVPoly p;
        p.N = 3;
        for (int k = 0; k < 3; ++k) {
            p.X[k] = t.X[k];
            p.Y[k] = t.Y[k];
            p.D[k] = t.Z[k] - level;
        }
        AddPrism(p, sums);
    }
}

// Intersects each base triangle with the examined triangles found near it through the index. Each
// overlap is a convex polygon on which both surfaces are planes, so its volume is exact up to
// rounding.
void TinOverlapVolume(const TVMesh& base, const TVMesh& examined, TVSums& sums) {
    TVIndex index;
    BuildTriIndex(examined, index);
    if (examined.Count == 0) return;
    // Stamps an examined triangle with the number of the base triangle that last looked at it, as
    // it can be listed in several cells. Using bi + 1 leaves 0 for not yet seen and spares
    // clearing the marks for each base triangle.
    std::vector<int32_t> mark(size_t(examined.Count), 0);
    for (int32_t bi = 0; bi < base.Count; ++bi) {
        const TVTri& b = base.Tris[size_t(bi)];
        // ClampCell would pull a base triangle lying outside the examined box into the border
        // cells and have it tested there for nothing.
        if (b.MaxX < examined.MinX || b.MinX > examined.MaxX || b.MaxY < examined.MinY ||
            b.MinY > examined.MaxY)
            continue;
        const TVPlane bp = TrianglePlane(b);
        const int32_t c0 = ClampCell(b.MinX, index.OX, index.Size, index.NX);
        const int32_t c1 = ClampCell(b.MaxX, index.OX, index.Size, index.NX);
        const int32_t r0 = ClampCell(b.MinY, index.OY, index.Size, index.NY);
        const int32_t r1 = ClampCell(b.MaxY, index.OY, index.Size, index.NY);
        for (int32_t r = r0; r <= r1; ++r)
            for (int32_t c = c0; c <= c1; ++c) {
                const size_t cell = size_t(r) * size_t(index.NX) + size_t(c);
                for (int32_t k = index.CellStart[cell]; k < index.CellStart[cell + 1]; ++k) {
                    const int32_t ti = index.TriIdx[size_t(k)];
                    if (mark[size_t(ti)] == bi + 1) continue;
                    mark[size_t(ti)] = bi + 1;
                    const TVTri& t = examined.Tris[size_t(ti)];
                    // The comparisons are strict: boxes that merely touch share no area.
                    if (!(b.MinX < t.MaxX && b.MaxX > t.MinX && b.MinY < t.MaxY && b.MaxY > t.MinY)) continue;
                    TVPoly p;
                    p.N = 3;
                    for (int v = 0; v < 3; ++v) {
                        p.X[v] = t.X[v];
                        p.Y[v] = t.Y[v];
                    }
                    // Clipping by the three base edges in turn leaves the common part. This
                    // depends on the base triangle being counterclockwise. The loop stops once
                    // fewer than three corners remain.
                    for (int e = 0; e < 3 && p.N >= 3; ++e) {
                        const int n = e == 2 ? 0 : e + 1;
                        ClipPolygonByEdge(p, b.X[e], b.Y[e], b.X[n], b.Y[n]);
                    }
                    if (p.N < 3) continue;
                    const TVPlane tp = TrianglePlane(t);
                    // The difference of two planes is itself linear, so its values at the corners
                    // describe it over the whole polygon, as AddPrism needs.
                    for (int32_t v = 0; v < p.N; ++v) p.D[v] = tp.At(p.X[v], p.Y[v]) - bp.At(p.X[v], p.Y[v]);
                    AddPrism(p, sums);
                }
            }
    }
}

// Samples both surfaces at the centres of square cells. A null base stands for the level. True
// with nothing summed means no common box, which the caller turns into a warning; false comes only
// with an error text, when the grid would be too large.
bool BuildVolumeGrid(const TVMesh* base, double level, const TVMesh& examined, double c, double ox, double oy,
                     TTinVolResult& result, TVSums& sums, std::string& error) {
    double minX = examined.MinX, minY = examined.MinY, maxX = examined.MaxX, maxY = examined.MaxY;
    // Against a TIN only the common part of the two boxes can have heights on both sides, so the
    // grid is limited to it.
    if (base) {
        minX = std::max(minX, base->MinX);
        minY = std::max(minY, base->MinY);
        maxX = std::min(maxX, base->MaxX);
        maxY = std::min(maxY, base->MaxY);
    }
    if (!(minX < maxX) || !(minY < maxY)) return true;
    // Cells are aligned to multiples of c in map coordinates, not to the mesh: with c = 5 and x
    // from 12.3 to 31, i0 is 2 and nx is 7 - 2 = 5, covering 10 to 35. SampleAt snaps to the same
    // cells, so a displayed cell matches a computed one.
    const int64_t i0 = int64_t(std::floor((minX + ox) / c));
    const int64_t j0 = int64_t(std::floor((minY + oy) / c));
    const int64_t nx = int64_t(std::ceil((maxX + ox) / c)) - i0;
    const int64_t ny = int64_t(std::ceil((maxY + oy) / c)) - j0;
    if (nx <= 0 || ny <= 0) return true;
    // Each side is checked alone first, so the product is formed only from numbers within the
    // limit.
    if (nx > MaxVolumeGridCells || ny > MaxVolumeGridCells || nx * ny > MaxVolumeGridCells) {
        error =
            fmt::format("A rácsháló túl sűrű ({} × {} cella, legfeljebb {} lehet): nagyobb cellaméret kell.",
                        nx, ny, MaxVolumeGridCells);
        return false;
    }
    result.GridCols = int32_t(nx);
    result.GridRows = int32_t(ny);
    // Holds the base height per cell; VolNoData marks cells without a usable base. A level fills
    // every cell at once.
    std::vector<double> grid(size_t(nx * ny), base ? VolNoData : level);
    if (base)
        for (const TVTri& t : base->Tris) {
            const TVPlane p = TrianglePlane(t);
            RasterizeTriToGrid(t, i0, j0, nx, ny, c, ox, oy, [&](int64_t cell, double x, double y) {
                double& h = grid[size_t(cell)];
                // A centre on a common edge keeps the height of the first triangle that reaches
                // it.
                if (h == VolNoData) h = p.At(x, y);
            });
        }
    const double cellArea = c * c;
    int64_t used = 0;
    for (const TVTri& t : examined.Tris) {
        const TVPlane p = TrianglePlane(t);
        RasterizeTriToGrid(t, i0, j0, nx, ny, c, ox, oy, [&](int64_t cell, double x, double y) {
            double& h = grid[size_t(cell)];
            if (h == VolNoData) return;
            const double d = p.At(x, y) - h;
            // Using up the cell keeps a centre on the common edge of two examined triangles from
            // being counted twice. The height has to be read into d before this.
            h = VolNoData;
            ++used;
            // With c = 2 and d = 1.5 the cell adds 6 to the fill volume and 4 to the fill area. A
            // difference of exactly 0 goes to neither side but still counts as a used cell.
            if (d > 0) {
                sums.FillVolume += d * cellArea;
                sums.FillArea += cellArea;
            } else if (d < 0) {
                sums.CutVolume += -d * cellArea;
                sums.CutArea += cellArea;
            }
            sums.Meet(d);
        });
    }
    result.CellsUsed = int32_t(used);
    sums.TotalArea = double(used) * cellArea;
    return true;
}

// Resets the record before filling it, so used counts and areas must be entered afterwards. A
// surface without a TIN is the level; one with a TIN but no document gets its name only.
void FillTinVolInfo(TTinVolInfo& info, const TTinVolSurface& surface) {
    info = TTinVolInfo();
    if (!surface.Tin) {
        info.IsLevel = true;
        info.Level = surface.Level;
        info.TinName = "Szint";
        return;
    }
    info.TinName = surface.Tin->Name;
    if (!surface.Doc) return;
    info.MapName = surface.Doc->Name;
    TTinStats stats;
    ComputeTinStatistics(stats, *surface.Doc, *surface.Tin);
    info.TriCount = stats.Triangles;
    info.EnabledCount = stats.Usable;
    info.PointCount = stats.Points;
    info.MinZ = stats.ZMin;
    info.MaxZ = stats.ZMax;
    info.MeanZ = stats.ZMean;
    info.PlanArea = stats.Area;
}

// False means no volume was computed and result.Error says why; true can still carry a warning,
// even with zero area. The surface data are filled in before the triangle checks, so they are
// present in the result when those fail.
bool ComputeTinVolume(const TTinVolSurface& base, const TTinVolSurface& examined, int32_t method,
                      double cellSize, TTinVolResult& result) {
    result = TTinVolResult();
    result.Method = method;
    auto fail = [&](std::string message) {
        result.Error = std::move(message);
        return false;
    };
    if (!examined.Doc || !examined.Tin) return fail("Nincs kiválasztva a vizsgált TIN.");
    const bool baseIsLevel = !base.Tin;
    if (!baseIsLevel && !base.Doc) return fail("Nincs kiválasztva az alap TIN.");
    FillTinVolInfo(result.Examined, examined);
    FillTinVolInfo(result.Base, base);
    // The origin comes from the examined surface and is used for the base mesh too, which puts
    // both in the same relative system.
    double ox = 0, oy = 0;
    if (!FindVolOrigin(examined, ox, oy)) return fail(NoTrianglesMessage(examined));
    TVMesh exMesh, baseMesh;
    BuildVolMesh(examined, ox, oy, exMesh);
    result.Examined.UsedCount = exMesh.Count;
    result.Examined.UsedArea = exMesh.Area;
    if (!baseIsLevel) {
        BuildVolMesh(base, ox, oy, baseMesh);
        result.Base.UsedCount = baseMesh.Count;
        result.Base.UsedArea = baseMesh.Area;
        if (baseMesh.Count == 0) return fail(NoTrianglesMessage(base));
    }
    // Can still happen after an origin was found, when each usable triangle has zero plan area and
    // was dropped.
    if (exMesh.Count == 0) return fail(NoTrianglesMessage(examined));

    TVSums sums;
    if (method == tvMethodGrid) {
        // The negated comparison refuses a NaN as well as zero and negative sizes. The geometric
        // methods do not look at the cell size.
        if (!(cellSize > 0)) return fail("A cellaméret legyen nagyobb nullánál.");
        result.CellSize = cellSize;
        std::string error;
        if (!BuildVolumeGrid(baseIsLevel ? nullptr : &baseMesh, base.Level, exMesh, cellSize, ox, oy, result,
                             sums, error))
            return fail(error);
    } else if (baseIsLevel) {
        LevelPrismVolume(exMesh, base.Level, sums);
    } else {
        TinOverlapVolume(baseMesh, exMesh, sums);
    }

    result.TotalArea = sums.TotalArea;
    result.FillArea = sums.FillArea;
    result.CutArea = sums.CutArea;
    result.FillVolume = sums.FillVolume;
    result.CutVolume = sums.CutVolume;
    // Both volumes are positive amounts, so the sign of the balance tells which prevails: fill 120
    // and cut 45 give 75. Over a total area of 50 the mean difference below is then 1.5.
    result.Balance = result.FillVolume - result.CutVolume;
    if (sums.DiffMet) {
        result.MinDiff = sums.MinDiff;
        result.MaxDiff = sums.MaxDiff;
    }
    if (result.TotalArea > 0) result.MeanDiff = result.Balance / result.TotalArea;

    const bool grid = method == tvMethodGrid;
    // At most one of these warnings is set, the missing common area first, since the later ones
    // would mean little without it. Over a level the geometric method counts every used triangle,
    // so an empty result there points to the cell size.
    if (!(result.TotalArea > 0)) {
        if (baseIsLevel)
            result.Warning = "A rácsháló egyetlen cellaközepe sem esik a felületre: kisebb cellaméret kell.";
        else if (grid)
            result.Warning =
                "A rácsháló egyetlen cellaközepe sem esik mindkét felületre: nincs közös területük, "
                "vagy kisebb cellaméret kell.";
        else
            result.Warning = "A két felületnek nincs közös területe.";
    } else if (!baseIsLevel && base.Tin == examined.Tin) {
        result.Warning = "Az alap és a vizsgált felület ugyanaz a TIN.";
    } else if (!baseIsLevel && !grid &&
               result.TotalArea <
                   std::min(result.Examined.UsedArea, result.Base.UsedArea) * 0.999999 - 1e-6) {
        // The common area is compared with the smaller surface, with a small relative and absolute
        // allowance for rounding: at 1000 m² the warning starts below 999.998999. The grid method
        // is left out because an area made of whole cells differs from the true one even at full
        // overlap.
        result.Warning = "A két felület csak részben fedi egymást: a számítás a közös területre vonatkozik.";
    }
    // Enabled minus used triangles, added up over both surfaces: 120 enabled and 117 used give 3.
    // The note is appended, so it can follow one of the warnings above.
    int32_t leftOut = result.Examined.EnabledCount - result.Examined.UsedCount;
    if (!baseIsLevel) leftOut += result.Base.EnabledCount - result.Base.UsedCount;
    if (leftOut > 0) {
        if (!result.Warning.empty()) result.Warning += " ";
        result.Warning +=
            fmt::format("{} bekapcsolt háromszög kimaradt a számításból (magasság nélküli csúcs vagy "
                        "nulla alapterületű háromszög).",
                        leftOut);
    }
    return true;
}

// Removes the minus sign when the formatted text reads back as zero, so a tiny negative balance
// left by rounding is not shown as negative zero.
std::string FormatVolumeValue(double value) {
    std::string s = FormatAreaValue(value);
    if (!s.empty() && s[0] == '-' && StrToFloatInvDef(s, 1) == 0) s.erase(0, 1);
    return s;
}

// Builds a three-column table, framed throughout, from the result alone. It does not look at Error
// or Warning; showing those is left to the caller.
std::unique_ptr<TReportTable> BuildVolumeReport(const TTinVolResult& r) {
    auto table = std::make_unique<TReportTable>(3, 0);
    TReportTable& t = *table;
    t.Title = "Térfogatszámítás";
    const bool levelBase = r.Base.IsLevel;
    // Without column captions the heading spans all three columns; with them it labels the base
    // and examined columns.
    auto heading = [&](const std::string& caption, const std::string& base = "", const std::string& ex = "") {
        const int32_t row = AddReportRow(t, rkHeading);
        if (base.empty() && ex.empty()) {
            SetReportCell(t, row, 0, caption, caLeft, true, "", 3);
            return;
        }
        SetReportCell(t, row, 0, caption, caLeft, true);
        SetReportCell(t, row, 1, base, caCenter, true);
        SetReportCell(t, row, 2, ex, caCenter, true);
    };
    auto compare = [&](const std::string& label, const std::string& base, const std::string& ex,
                       TCellAlign align) {
        const int32_t row = AddReportRow(t, rkData);
        SetReportCell(t, row, 0, label, caLeft, false);
        SetReportCell(t, row, 1, base, align, false);
        SetReportCell(t, row, 2, ex, align, false);
    };
    // The label covers columns 0 and 1, so the value has to go into column 2.
    auto result = [&](const std::string& label, const std::string& value, TCellAlign align,
                      bool bold = false) {
        const int32_t row = AddReportRow(t, rkData);
        SetReportCell(t, row, 0, label, caLeft, bold, "", 2);
        SetReportCell(t, row, 2, value, align, bold);
    };
    auto section = [&](const std::string& caption) {
        AddReportRow(t, rkSpacer);
        heading(caption);
    };
    // A level side shows no counts, heights or areas; heights also not without a used triangle.
    auto count = [](const TTinVolInfo& i, int32_t n) { return i.IsLevel ? std::string() : Count(n); };
    auto height = [](const TTinVolInfo& i, double z) {
        return i.IsLevel || i.UsedCount == 0 ? std::string() : FormatDecimal(z);
    };
    auto area = [](const TTinVolInfo& i, double a) { return i.IsLevel ? std::string() : FormatAreaValue(a); };
    const TTinVolInfo& b = r.Base;
    const TTinVolInfo& e = r.Examined;

    heading("Bemenő adatok", "Alap", "Vizsgált felület");
    compare(levelBase ? "Felület" : "Felület (TIN)", levelBase ? "vízszintes szint" : b.TinName, e.TinName,
            caCenter);
    compare("Térkép", b.MapName, e.MapName, caCenter);
    if (levelBase) compare("Szint magassága (m)", FormatDecimal(b.Level), "", caRight);
    compare("Háromszögek", count(b, b.TriCount), count(e, e.TriCount), caRight);
    compare("Számításba vett háromszögek", count(b, b.UsedCount), count(e, e.UsedCount), caRight);
    compare("Pontok", count(b, b.PointCount), count(e, e.PointCount), caRight);
    compare("Legkisebb magasság (m)", height(b, b.MinZ), height(e, e.MinZ), caRight);
    compare("Legnagyobb magasság (m)", height(b, b.MaxZ), height(e, e.MaxZ), caRight);
    compare("Átlagos magasság (m)", height(b, b.MeanZ), height(e, e.MeanZ), caRight);
    compare("Vetületi terület (m²)", area(b, b.PlanArea), area(e, e.PlanArea), caRight);
    // The base is asked only when it is a TIN, as a level has no triangles to leave out.
    if (e.UsedCount < e.EnabledCount || (!levelBase && b.UsedCount < b.EnabledCount))
        compare("Számításba vett terület (m²)", area(b, b.UsedArea), area(e, e.UsedArea), caRight);

    section("Számítás");
    const bool grid = r.Method == tvMethodGrid;
    result("Módszer",
           grid        ? "rácshálóval"
           : levelBase ? "geometriából (hasábok a szintig)"
                       : "geometriából (a háromszögek átfedése)",
           caCenter);
    if (grid) {
        result("Cellaméret (m)", FormatDecimal(r.CellSize), caRight);
        result("Rácsháló (oszlop × sor)", fmt::format("{} × {}", r.GridCols, r.GridRows), caRight);
        result("Számításba vett cellák", Count(r.CellsUsed), caRight);
    }

    section("Eredmény");
    result(levelBase ? "Számított terület (m²)" : "Közös terület (m²)", FormatAreaValue(r.TotalArea),
           caRight);
    result("Töltés területe (m²)", FormatAreaValue(r.FillArea), caRight);
    result("Bevágás területe (m²)", FormatAreaValue(r.CutArea), caRight);
    // Without common area no difference was ever met, and the zeros standing in the result would
    // read as measured values.
    if (r.TotalArea > 0) {
        result("Legkisebb magasságkülönbség (m)", FormatDecimal(r.MinDiff), caRight);
        result("Legnagyobb magasságkülönbség (m)", FormatDecimal(r.MaxDiff), caRight);
        result("Átlagos magasságkülönbség (m)", FormatDecimal(r.MeanDiff), caRight);
    }
    result("Töltés (m³)", FormatVolumeValue(r.FillVolume), caRight);
    result("Bevágás (m³)", FormatVolumeValue(r.CutVolume), caRight);
    result("Egyenleg: töltés − bevágás (m³)", FormatVolumeValue(r.Balance), caRight, true);
    return table;
}

// ---- the prepared view

TTinVolView::TTinVolView(const TTinVolSurface& base, const TTinVolSurface& examined) {
    // Ready is set as the last step, so any early return leaves a view whose sampling methods
    // report no coverage. Triangles are copied into the meshes, so later changes to the TINs do
    // not appear in an existing view.
    BaseIsLevel = base.Tin == nullptr;
    Level = base.Level;
    if (!examined.Doc || !examined.Tin || !FindVolOrigin(examined, OriginX, OriginY)) return;
    BuildVolMesh(examined, OriginX, OriginY, ExaminedMesh);
    if (ExaminedMesh.Count == 0) return;
    BuildTriIndex(ExaminedMesh, ExaminedIndex);
    double minX = ExaminedMesh.MinX, minY = ExaminedMesh.MinY, maxX = ExaminedMesh.MaxX,
           maxY = ExaminedMesh.MaxY;
    if (!BaseIsLevel) {
        if (!base.Doc) return;
        BuildVolMesh(base, OriginX, OriginY, BaseMesh);
        if (BaseMesh.Count == 0) return;
        BuildTriIndex(BaseMesh, BaseIndex);
        // The extent is the union of the two boxes, unlike the common part used for the volume
        // grid, so that both surfaces fit in the view.
        minX = std::min(minX, BaseMesh.MinX);
        minY = std::min(minY, BaseMesh.MinY);
        maxX = std::max(maxX, BaseMesh.MaxX);
        maxY = std::max(maxY, BaseMesh.MaxY);
    }
    // The meshes stay relative, while the extent is given in map coordinates.
    MinX = minX + OriginX;
    MinY = minY + OriginY;
    MaxX = maxX + OriginX;
    MaxY = maxY + OriginY;
    Ready = true;
}

// Takes map coordinates and gives both heights with a flag for each; a height without its flag is
// 0 and means nothing. A level base is present everywhere, even where the examined surface is
// missing, so callers need both flags before taking a difference.
void TTinVolView::SampleAt(double x, double y, int32_t method, double c, double& baseZ, double& examinedZ,
                           bool& hasBase, bool& hasExamined) const {
    baseZ = examinedZ = 0;
    hasBase = hasExamined = false;
    if (!Ready) return;
    if (method == tvMethodGrid && c > 0) {
        // Moves the point to the centre of its cell, before the origin is subtracted, because
        // cells are aligned in map coordinates: x = 12.3 with c = 5 becomes 12.5.
        x = (std::floor(x / c) + 0.5) * c;
        y = (std::floor(y / c) + 0.5) * c;
    }
    const double rx = x - OriginX, ry = y - OriginY;
    hasExamined = MeshHeightAt(ExaminedMesh, ExaminedIndex, rx, ry, examinedZ);
    if (BaseIsLevel) {
        baseZ = Level;
        hasBase = true;
    } else {
        hasBase = MeshHeightAt(BaseMesh, BaseIndex, rx, ry, baseZ);
    }
    if (!hasExamined) examinedZ = 0;
    if (!hasBase) baseZ = 0;
}

// Fills one height per pixel centre, going triangle by triangle instead of looking up each pixel.
// scale is pixels per map unit, and row 0 is at the top, so y falls as rows grow: with left 100
// and scale 2, column 3 is sampled at 101.75.
void RasterizeMeshHeights(const TVMesh& mesh, double originX, double originY, int32_t cols, int32_t rows,
                          double left, double top, double scale, std::vector<double>& heights,
                          std::vector<uint8_t>& covered) {
    heights.assign(size_t(cols) * size_t(rows), 0);
    covered.assign(size_t(cols) * size_t(rows), 0);
    for (const TVTri& t : mesh.Tris) {
        // The limits stay doubles until they are cut to the picture, since a triangle far outside
        // a strongly magnified view could exceed the integer range. The first row comes from the
        // greatest y.
        const double c0 = std::max(std::ceil((t.MinX + originX - left) * scale - 0.5), 0.0);
        const double c1 = std::min(std::floor((t.MaxX + originX - left) * scale - 0.5), double(cols - 1));
        const double r0 = std::max(std::ceil((top - (t.MaxY + originY)) * scale - 0.5), 0.0);
        const double r1 = std::min(std::floor((top - (t.MinY + originY)) * scale - 0.5), double(rows - 1));
        if (c0 > c1 || r0 > r1) continue;
        const TVPlane p = TrianglePlane(t);
        for (int32_t row = int32_t(r0); row <= int32_t(r1); ++row) {
            const double y = top - (row + 0.5) / scale - originY;
            for (int32_t col = int32_t(c0); col <= int32_t(c1); ++col) {
                const size_t k = size_t(row) * size_t(cols) + size_t(col);
                if (covered[k]) continue;
                const double x = left + (col + 0.5) / scale - originX;
                if (!InsideVolTri(t, x, y)) continue;
                covered[k] = 1;
                heights[k] = p.At(x, y);
            }
        }
    }
}

// Both outputs are resized and cleared first, so they are valid even when nothing can be sampled.
// A pixel is covered only where both surfaces have a height, and its difference must be read
// together with that flag.
void TTinVolView::SampleRaster(int32_t cols, int32_t rows, double left, double top, double scale,
                               int32_t method, double c, std::vector<float>& diffs,
                               std::vector<uint8_t>& covered) const {
    const size_t n = cols > 0 && rows > 0 ? size_t(cols) * size_t(rows) : 0;
    diffs.assign(n, 0.0f);
    covered.assign(n, 0);
    if (!Ready || !(scale > 0) || n == 0) return;
    if (method == tvMethodGrid && c > 0) {
        double prevRowCell = 0;
        for (int32_t row = 0; row < rows; ++row) {
            const double y = top - (row + 0.5) / scale;
            const double rowCell = std::floor(y / c);
            const size_t at = size_t(row) * size_t(cols);
            // A pixel row in the same grid row as the one above is copied whole. The test for row
            // > 0 is needed because 0 is also a real cell number and cannot mark a missing
            // predecessor.
            if (row > 0 && rowCell == prevRowCell) {
                std::copy_n(diffs.begin() + std::ptrdiff_t(at - size_t(cols)), cols,
                            diffs.begin() + std::ptrdiff_t(at));
                std::copy_n(covered.begin() + std::ptrdiff_t(at - size_t(cols)), cols,
                            covered.begin() + std::ptrdiff_t(at));
                continue;
            }
            prevRowCell = rowCell;
            double prevCell = 0;
            for (int32_t col = 0; col < cols; ++col) {
                const double x = left + (col + 0.5) / scale;
                const double cell = std::floor(x / c);
                // Neighbouring pixels in one cell share its sample, so SampleAt runs about once
                // per visible cell: at scale 2 and c = 5 that is one call for a block of 10 by 10
                // pixels.
                if (col > 0 && cell == prevCell) {
                    diffs[at + size_t(col)] = diffs[at + size_t(col) - 1];
                    covered[at + size_t(col)] = covered[at + size_t(col) - 1];
                    continue;
                }
                prevCell = cell;
                double bz, ez;
                bool hb, he;
                SampleAt(x, y, method, c, bz, ez, hb, he);
                if (hb && he) {
                    covered[at + size_t(col)] = 1;
                    diffs[at + size_t(col)] = float(ez - bz);
                }
            }
        }
        return;
    }
    std::vector<double> exH, baseH;
    std::vector<uint8_t> exC, baseC;
    RasterizeMeshHeights(ExaminedMesh, OriginX, OriginY, cols, rows, left, top, scale, exH, exC);
    if (!BaseIsLevel)
        RasterizeMeshHeights(BaseMesh, OriginX, OriginY, cols, rows, left, top, scale, baseH, baseC);
    for (size_t k = 0; k < n; ++k) {
        if (!exC[k] || (!BaseIsLevel && !baseC[k])) continue;
        covered[k] = 1;
        // Subtracts in double and narrows only the difference, so the float's digits are not spent
        // on the height above the datum.
        diffs[k] = float(exH[k] - (BaseIsLevel ? Level : baseH[k]));
    }
}

// Counts the triangles taken into the mesh, not those of the TIN; indices for TriangleCorners run
// below this number and do not match the TIN's numbering once a triangle was skipped.
int32_t TTinVolView::TriCount(bool base) const {
    return base ? BaseMesh.Count : ExaminedMesh.Count;
}

// Gives the corners back in map coordinates, in counterclockwise order, which can differ from the
// order in the TIN. An index out of range gives three default points.
void TTinVolView::TriangleCorners(bool base, int32_t i, TPt& p0, TPt& p1, TPt& p2) const {
    const TVMesh& m = base ? BaseMesh : ExaminedMesh;
    if (i < 0 || i >= m.Count) {
        p0 = p1 = p2 = TPt();
        return;
    }
    const TVTri& t = m.Tris[size_t(i)];
    p0 = {t.X[0] + OriginX, t.Y[0] + OriginY};
    p1 = {t.X[1] + OriginX, t.Y[1] + OriginY};
    p2 = {t.X[2] + OriginX, t.Y[2] + OriginY};
}
