/*
 * Adds points on the edges of a TIN until a Delaunay triangulation of the points alone reproduces
 * those edges, then lists the points as text. DensifyTin gathers distinct vertices and edges,
 * repeats DensifyRound until a round splits nothing, and names the points last. Points and edges
 * refer to each other by index into one growing list, so points are appended and never reordered
 * or removed while rounds run. A failure empties the point list and leaves its reason in
 * result.Error.
 */
#include "surface/uTinDense.h"

#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "surface/uTin.h"
#include "surface/uTinImport.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

// Vertices closer than the 0.1 mm grid are one point.
struct TDenseKey {
    int64_t X = 0;
    int64_t Y = 0;
    bool operator==(const TDenseKey&) const = default;
};
// Y is multiplied before the XOR so that keys with equal X and Y do not all cancel to zero and
// swapped pairs do not collide.
struct TDenseKeyHash {
    size_t operator()(const TDenseKey& k) const {
        return std::hash<int64_t>()(k.X) ^ (std::hash<int64_t>()(k.Y) * 0x9E3779B97F4A7C15ull);
    }
};
TDenseKey DenseKeyOf(TPt p) {
    return {RoundHalfEven(p.X / 0.0001), RoundHalfEven(p.Y / 0.0001)};
}

double Dist(TPt a, TPt b) {
    return std::hypot(b.X - a.X, b.Y - a.Y);
}

// Edges still open after this many rounds, or shorter than 2 cm, are left as they are.
constexpr int32_t DenseRoundLimit = 40;
constexpr double DenseMinSplitLength = 0.02;
constexpr double DenseEncroachTolerance = 0.0002;
// The name base stops growing here: one more step would leave the 64-bit range.
constexpr int64_t DenseBaseCeiling = 92233720368547758LL;

void CollectVertices(const TMapDoc& doc, const TTinEnt& tin, TTinDensePoints& points,
                     std::vector<TDenseEdge>& edges, TTinDenseResult& result) {
    std::unordered_map<int32_t, int32_t> indexOfId;
    std::unordered_map<TDenseKey, int32_t, TDenseKeyHash> indexOfKey;
    std::unordered_set<uint64_t> registered;
    for (int32_t i = 0; i < tin.TriangleCount(); ++i) {
        if (tin.IsTriangleOff(i)) continue;
        TMapPoint* p[3];
        if (!doc.TinTrianglePoints(&tin, i, p[0], p[1], p[2]) || !p[0]->HasZ || !p[1]->HasZ || !p[2]->HasZ) {
            ++result.SkippedTriangles;
            continue;
        }
        int32_t corner[3];
        for (int k = 0; k < 3; ++k) {
            // Looked up by id first, so a vertex shared by several triangles is not counted as
            // merged. MergedPoints grows only when a different id falls into an occupied cell.
            const auto seen = indexOfId.find(p[k]->Id);
            if (seen != indexOfId.end()) {
                corner[k] = seen->second;
                continue;
            }
            const TPt pt{p[k]->X, p[k]->Y};
            const auto [it, fresh] = indexOfKey.emplace(DenseKeyOf(pt), static_cast<int32_t>(points.size()));
            // The first point in a cell supplies position, height and source; later ones just map
            // their id to its index.
            if (fresh)
                points.push_back({pt, p[k]->Z, p[k], {}});
            else
                ++result.MergedPoints;
            corner[k] = it->second;
            indexOfId.emplace(p[k]->Id, it->second);
        }
        for (int k = 0; k < 3; ++k) {
            const int32_t a = corner[k], b = corner[(k + 1) % 3];
            // Two corners merged into one point leave an edge without length, which is dropped. A
            // side shared by two triangles is met twice but queued once. At the start an edge is
            // its own original.
            if (a != b && registered.insert(EdgeKey(a, b)).second) edges.push_back({a, b, a, b});
        }
    }
}

struct TOpposite {
    int32_t First = -1;
    int32_t Second = -1;
};

// One round: triangulate every point and split the TIN edges the triangulation does not hold.
// True when an edge was split.
bool DensifyRound(TTinDensePoints& points, std::vector<TDenseEdge>& edges, TTinDenseResult& result,
                  bool& failed) {
    ++result.Rounds;
    // Fixed before any point is added: indices from n on in the triangulation are frame corners,
    // although points appended below will reuse those numbers.
    const int32_t n = static_cast<int32_t>(points.size());
    TPtArray pts;
    pts.reserve(points.size());
    for (const TTinDensePoint& p : points) pts.push_back(p.Pt);
    TIdArray tris;
    std::string message;
    if (!TriangulateWithFrame(pts, tris, message)) {
        result.Error = message;
        failed = true;
        return false;
    }
    std::unordered_map<uint64_t, TOpposite> opposite;
    opposite.reserve(tris.size());
    for (size_t t = 0; t + 2 < tris.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            // Records for each side the corner facing it, one per adjoining triangle. A side that
            // is absent from this map is not an edge of the triangulation.
            TOpposite& o = opposite[EdgeKey(tris[t + k], tris[t + (k + 1) % 3])];
            (o.First < 0 ? o.First : o.Second) = tris[t + (k + 2) % 3];
        }

    result.UnsplitEdges = 0;
    bool split = false;
    std::vector<TDenseEdge> next;
    next.reserve(edges.size());
    for (const TDenseEdge& e : edges) {
        // Copies, not references, because the push_back further down may move the whole list.
        const TPt pa = points[e.A].Pt, pb = points[e.B].Pt;
        const auto it = opposite.find(EdgeKey(e.A, e.B));
        bool secured = it != opposite.end();
        bool encroached = false;
        if (secured) {
            const int32_t c = it->second.First, d = it->second.Second;
            // An edge that is present still counts as insecure when the facing vertex is inside
            // the circle, on it, or less than 0.2 mm outside. Four points nearly on one circle
            // allow either diagonal, so another program could pick the other one. An excess of
            // 0.0001 leads to a split, 0.0003 does not. Frame corners are left out, as they are
            // not in the exported list.
            if (c >= 0 && d >= 0 && c < n && d < n &&
                CircumcircleExcess(pa, pb, points[c].Pt, points[d].Pt) < DenseEncroachTolerance) {
                secured = false;
                encroached = true;
            }
        }
        if (secured) {
            next.push_back(e);
        } else if (Dist(pa, pb) < DenseMinSplitLength || result.Rounds >= DenseRoundLimit) {
            // Kept in the list although given up, so that later rounds test it again; the counter
            // restarts each round and ends up describing the last one.
            next.push_back(e);
            ++result.UnsplitEdges;
        } else {
            const double t = DenseSplitParameter(points, e, encroached);
            const int32_t m = static_cast<int32_t>(points.size());
            TTinDensePoint added;
            added.Pt = {pa.X + (pb.X - pa.X) * t, pa.Y + (pb.Y - pa.Y) * t};
            added.Z = points[e.A].Z + (points[e.B].Z - points[e.A].Z) * t;
            points.push_back(std::move(added));
            // Both halves inherit the original ends, which DenseSplitParameter needs to measure
            // from. They are tested in the next round, when the new point is part of the
            // triangulation.
            next.push_back({e.A, m, e.OrigA, e.OrigB});
            next.push_back({m, e.B, e.OrigA, e.OrigB});
            split = true;
        }
    }
    // Allows 50000 added points for small surfaces and five per source point beyond that: 1000
    // sources give 50000, 20000 give 100000. It is checked once a round is complete, so the list
    // may overshoot before the failure is reported.
    const int32_t limit = std::max(5 * result.SourceCount, 50000);
    if (static_cast<int64_t>(points.size()) - result.SourceCount > limit) {
        result.Error = fmt::sprintf("a felülethez túl sok (%d-nél több) sűrített pont kellene – sok keskeny "
                                    "háromszögnél (pl. útpálya-felület) a pontlista nem alkalmas; használjon "
                                    "háromszögeket tartalmazó formátumot",
                                    limit);
        failed = true;
        return false;
    }
    edges = std::move(next);
    return split;
}

// New numbers start above every numeric point number of the map. Where the 64-bit range leaves no
// room above them, an added point would repeat a map number, so naming fails instead.
bool NamePoints(const TMapDoc& doc, TTinDensePoints& points, TTinDenseResult& result) {
    // The base grows by powers of ten past the largest numeric point number. With 250000 as the
    // largest it becomes 1000000 and the first new number is 1000001; a number equal to the base
    // also pushes it up.
    int64_t base = 100000;
    bool roomAbove = true;
    for (const auto& obj : doc.Objects) {
        const auto* p = dynamic_cast<const TMapPoint*>(obj.get());
        int64_t v = 0;
        if (!p || !TryStrToInt64(Trim(p->No), v)) continue;
        while (base <= v && base < DenseBaseCeiling) base *= 10;
        if (base <= v) roomAbove = false;
    }
    for (TTinDensePoint& p : points) {
        // Source points keep their trimmed number, even a non-numeric one; those with a blank
        // number are numbered like added points.
        if (p.Source) p.Name = Trim(p.Source->No);
        if (!p.Name.empty()) continue;
        // Tested here and not in the first loop, so a map with huge numbers still succeeds when no
        // point needs a new one.
        if (!roomAbove) {
            result.Error = "a sűrített pontok új pontszámai nem férnek el a 64 bites tartományban";
            return false;
        }
        ++base;
        p.Name = IntToStr(base);
    }
    return true;
}

} // namespace

bool TriangulateWithFrame(const TPtArray& pts, TIdArray& tris, std::string& message) {
    tris.clear();
    message.clear();
    if (pts.size() < 3) {
        message = "legalább három pont kell";
        return false;
    }
    double minX = pts[0].X, minY = pts[0].Y, maxX = minX, maxY = minY;
    for (const TPt& p : pts) {
        minX = std::min(minX, p.X);
        minY = std::min(minY, p.Y);
        maxX = std::max(maxX, p.X);
        maxY = std::max(maxY, p.Y);
    }
    const double width = maxX - minX, height = maxY - minY;
    // A box of 100 by 50 gets a margin of 2000 on each side. The floor of 1.0 keeps the frame from
    // collapsing when the points coincide.
    const double margin = 20 * std::max({width, height, 1.0});
    // Shifted to the box's corner, so the predicates work on small numbers.
    TPtArray all;
    all.reserve(pts.size() + 4);
    for (const TPt& p : pts) all.push_back({p.X - minX, p.Y - minY});
    const int32_t n = static_cast<int32_t>(pts.size());
    all.push_back({-margin, -margin});
    all.push_back({width + margin, -margin});
    all.push_back({width + margin, height + margin});
    all.push_back({-margin, height + margin});
    // The frame is handed over as a closed loop of indices. The points were only shifted and stay
    // in front, so the resulting indices fit the caller's list directly.
    return TriangulatePoints(all, {{n, n + 1, n + 2, n + 3}}, {}, tris, message);
}

// Finds the centre relative to a, which keeps the numbers small. For a (0,0), b (2,0), c (0,2) the
// centre is (1,1) and the radius 1.4142; p at (3,1) gives 0.5858, at (2,2) it gives 0.
double CircumcircleExcess(TPt a, TPt b, TPt c, TPt p) {
    const double bx = b.X - a.X, by = b.Y - a.Y, cx = c.X - a.X, cy = c.Y - a.Y;
    const double d = 2 * (bx * cy - by * cx);
    // Guards the division below. DensifyRound reads the 0 as within tolerance, so such an edge is
    // split.
    if (std::fabs(d) < 1e-12) return 0;
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
    return std::hypot(p.X - a.X - ux, p.Y - a.Y - uy) - std::hypot(ux, uy);
}

double DenseSplitParameter(const TTinDensePoints& points, const TDenseEdge& edge, bool encroached) {
    // An edge not yet split has no round distances to keep to: it is halved if missing from the
    // triangulation, or cut between 0.35 and 0.65 if encroached.
    if (edge.A == edge.OrigA && edge.B == edge.OrigB) {
        if (!encroached) return 0.5;
        // Off the middle, reproducibly: the circle of an encroaching vertex often passes the middle.
        const uint64_t k = ((static_cast<uint64_t>(static_cast<int64_t>(edge.A)) * 73856093ull) ^
                            (static_cast<uint64_t>(static_cast<int64_t>(edge.B)) * 19349663ull)) &
                           1023u;
        return 0.35 + 0.3 * static_cast<double>(k) / 1023.0;
    }
    const TPt a = points[edge.A].Pt, b = points[edge.B].Pt;
    const TPt oa = points[edge.OrigA].Pt, ob = points[edge.OrigB].Pt;
    // Measures from the original end with the smaller summed distance; when that end lies on the B
    // side, near and far are swapped and the result is mirrored at the end.
    const TPt anchor = Dist(oa, a) + Dist(oa, b) <= Dist(ob, a) + Dist(ob, b) ? oa : ob;
    double nearD = Dist(anchor, a), farD = Dist(anchor, b);
    const bool mirrored = farD < nearD;
    if (mirrored) std::swap(nearD, farD);
    const double len = farD - nearD;
    if (len <= 0) return 0.5;
    const double lo = nearD + len / 4, hi = farD - len / 4;
    // Starts with a step of 1 mm times a power of two that is longer than the piece, and halves it
    // until a multiple falls in the middle half. For a piece from 0 to 50 the range is 12.5 to
    // 37.5; 65.536 is too far, 32.768 fits, so t is 0.65536. The piece from 50 to 100 of the same
    // edge gives 0.34464, also 32.768 from its own end.
    double step = 0.001 * std::exp2(std::floor(std::log2(len / 0.001)) + 1);
    double r = std::ceil(lo / step) * step;
    while (r > hi) {
        step /= 2;
        if (step < 1e-9) break;
        r = std::ceil(lo / step) * step;
    }
    if (r < lo || r > hi) return 0.5;
    const double t = (r - nearD) / len;
    return mirrored ? 1 - t : t;
}

bool DensifyTin(const TMapDoc& doc, const TTinEnt& tin, TTinDensePoints& points, TTinDenseResult& result) {
    points.clear();
    result = {};
    std::vector<TDenseEdge> edges;
    CollectVertices(doc, tin, points, edges, result);
    result.SourceCount = static_cast<int32_t>(points.size());
    if (points.size() < 3) {
        result.Error = TinNothingToWrite;
        points.clear();
        return false;
    }
    bool failed = false;
    // Ends when a round splits nothing or fails; at the round limit splitting stops, so the loop
    // cannot run on.
    while (DensifyRound(points, edges, result, failed)) {
    }
    // Naming comes after the last round, when the list is final, so the numbers run on without
    // gaps in list order.
    if (failed || !NamePoints(doc, points, result)) {
        points.clear();
        return false;
    }
    result.AddedCount = static_cast<int32_t>(points.size()) - result.SourceCount;
    return true;
}

// Keeps a field from opening a new column or line, since the list has no quoting.
std::string CleanCsvField(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == ';')
            c = ',';
        else if (c == '\r' || c == '\n')
            c = ' ';
    return out;
}

bool DenseTinCsv(const TMapDoc& doc, const TTinEnt& tin, std::string& text, TTinDenseResult& result) {
    text.clear();
    TTinDensePoints points;
    if (!DensifyTin(doc, tin, points, result)) return false;
    for (const TTinDensePoint& p : points) {
        text += CleanCsvField(p.Name);
        for (double v : {p.Pt.X, p.Pt.Y, p.Z}) {
            text += ';';
            text += FormatFixedInv(v, 4);
        }
        text += ';';
        // Added points have no source, so code and description stay empty, but their separators
        // are written and each line has six fields.
        if (p.Source) text += CleanCsvField(p.Source->Code);
        text += ';';
        if (p.Source) text += CleanCsvField(p.Source->Desc);
        text += "\r\n";
    }
    return true;
}

bool WriteTinDenseFile(const TMapDoc& doc, const TTinEnt& tin, const std::string& fileName,
                       TTinDenseResult& result) {
    std::string text;
    // A failed build returns before the target file is touched.
    if (!DenseTinCsv(doc, tin, text, result)) return false;
    return WriteFileAtomic(fileName, text, result.Error);
}
