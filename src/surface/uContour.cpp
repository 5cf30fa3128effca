/*
 * Builds contour lines from a TIN's triangles and caches them, with their height labels and slope
 * ticks, on the contour object. GetContourGeom compares stamps, and where they differ
 * BuildContourLines collects the usable triangles, ContourLevels lists the heights, TraceContours
 * cuts the triangles into directed segments and ChainLevel joins these into lines.
 * BuildContourDecorations needs the finished lines, so it runs after them. Two stamps keep the
 * halves apart: a changed layer or decoration redoes only the decorations, a changed triangle or
 * height redoes both.
 */
#include "surface/uContour.h"

#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uTemplateSymbology.h"
#include "model/uText.h"
#include "surface/uContentStamp.h"
#include "surface/uTin.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace {

constexpr double LevelTol = 1e-6;
constexpr double DegPerRad = 57.29577951308232;

bool SameLevel(double a, double b) {
    return std::fabs(a - b) <= LevelTol;
}

// The crossing of the level with the edge from u to v, u below the level. Kept out of line so that
// the two triangles sharing an edge compute it with the same instructions, bit for bit.
[[gnu::noinline]] TPt EdgeCrossing(const TPtArray& pts, const std::vector<double>& z, int32_t u, int32_t v,
                                   double level) {
    // After the swap u is strictly below the level and v at or above it, whichever order the
    // caller used, so both triangles feed in the same operands and the divisor cannot be zero.
    // Heights 10 and 15 at level 12 give t = 0.4 from the lower end.
    if (level <= z[size_t(u)]) std::swap(u, v);
    if (z[size_t(v)] == level) return pts[size_t(v)]; // the vertex itself, shared by every edge through it
    const double t = (level - z[size_t(u)]) / (z[size_t(v)] - z[size_t(u)]);
    const TPt a = pts[size_t(u)], b = pts[size_t(v)];
    return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t};
}

void AppendDistinct(TPtArray& pts, TPt p) {
    if (pts.empty() || !(pts.back() == p)) pts.push_back(p);
}

// Joins segments end to start by edge key, relying on the direction TraceContours gives them:
// where one triangle's segment ends, its neighbour's begins. If several segments start on the same
// edge, the first one stored is followed.
void ChainLevel(TContourLines& lines, const std::vector<TSeg>& segs, double level, bool major) {
    const int32_t n = int32_t(segs.size());
    std::unordered_map<uint64_t, int32_t> byStart;
    byStart.reserve(size_t(n) * 2);
    for (int32_t i = 0; i < n; ++i) byStart.emplace(segs[size_t(i)].StartKey, i);
    std::vector<int32_t> next(size_t(n), -1);
    std::vector<char> hasPred(size_t(n), 0), used(size_t(n), 0);
    for (int32_t i = 0; i < n; ++i) {
        const auto it = byStart.find(segs[size_t(i)].EndKey);
        if (it != byStart.end() && it->second != i) {
            next[size_t(i)] = it->second;
            hasPred[size_t(it->second)] = 1;
        }
    }
    auto chain = [&](int32_t first) {
        TContourLine line;
        line.Level = level;
        line.Major = major;
        line.Pts.push_back(segs[size_t(first)].StartPt);
        int32_t j = first;
        while (j >= 0 && !used[size_t(j)]) {
            used[size_t(j)] = 1;
            AppendDistinct(line.Pts, segs[size_t(j)].EndPt);
            j = next[size_t(j)];
        }
        // Only a walk that returns to first is a ring. Its last point equals its first bit for
        // bit, thanks to EdgeCrossing, and is removed. Lines left with too few points, such as a
        // ring round a peak lying exactly on the level, are dropped.
        line.Closed = j == first;
        if (line.Closed && line.Pts.size() > 1 && line.Pts.front() == line.Pts.back()) line.Pts.pop_back();
        if (line.Pts.size() >= (line.Closed ? 3u : 2u)) {
            line.Pts.shrink_to_fit();
            lines.push_back(std::move(line));
        }
    };
    // Open lines go first, each from its segment without a predecessor, because starting in the
    // middle would split a line in two. What remains after this pass forms rings, where any
    // segment can be the start.
    for (int32_t i = 0; i < n; ++i)
        if (!used[size_t(i)] && !hasPred[size_t(i)]) chain(i);
    for (int32_t i = 0; i < n; ++i)
        if (!used[size_t(i)]) chain(i);
}

} // namespace

// Working from the index keeps errors from adding up, and rounding to a millionth removes the
// rest: start 0, step 0.1 and i = 3 give 0.3, not 0.30000000000000004.
double ContourLevelAt(double start, double step, int64_t i) {
    const double v = (start + double(i) * step) * 1e6;
    // Beyond the range of a 64-bit integer every double is whole already.
    if (!(std::fabs(v) < 9e18)) return v / 1e6;
    return double(RoundHalfEven(v)) / 1e6;
}

// Lists the levels above zMin up to and including zMax, none below start. An interval of 5 with
// minorCount 4 gives a step of 1, and every fifth index counted from start is major. False leaves
// both lists empty; a zMax below start returns true with no levels.
bool ContourLevels(double zMin, double zMax, double start, double interval, int32_t minorCount,
                   std::vector<double>& levels, std::vector<bool>& isMajor) {
    levels.clear();
    isMajor.clear();
    if (!std::isfinite(interval) || interval <= 0 || minorCount < 0 || std::isnan(zMin) || std::isnan(zMax) ||
        zMin > zMax || !std::isfinite(start))
        return false;
    const int64_t per = int64_t(minorCount) + 1;
    const double step = interval / double(per);
    // With a smaller step, neighbouring levels could round to the same value in ContourLevelAt.
    if (step < 1e-6) return false;
    const double lo = std::max(zMin, start);
    if ((zMax - lo) / step > 5000) return false;
    int64_t i0 = 0;
    if (zMin > start) {
        const double u = (zMin - start) / step;
        if (u > 1e15) return false;
        // Begins a step early in case the division rounded up. With start 0, step 1 and zMin 102.3
        // the loop skips 101 and 102 and keeps 103.
        i0 = std::max<int64_t>(int64_t(std::trunc(u)) - 1, 0);
    }
    for (int64_t i = i0;; ++i) {
        const double level = ContourLevelAt(start, step, i);
        if (level > zMax) break;
        if (level <= zMin) continue;
        levels.push_back(level);
        isMajor.push_back(i % per == 0);
    }
    return true;
}

// pts and z are parallel and indexed by tris; levels must ascend for the binary search. Lines come
// out grouped by rising level, and levels beyond the end of isMajor count as minor.
void TraceContours(TContourLines& lines, const TPtArray& pts, const std::vector<double>& z,
                   const TIdArray& tris, const std::vector<double>& levels,
                   const std::vector<bool>& isMajor) {
    lines.clear();
    if (levels.empty()) return;
    std::vector<std::vector<TSeg>> perLevel(levels.size());
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        int32_t v[3] = {tris[t], tris[t + 1], tris[t + 2]};
        const TPt a = pts[size_t(v[0])], b = pts[size_t(v[1])], c = pts[size_t(v[2])];
        // A negative cross product means clockwise with Y up; swapping two corners reverses it, as
        // the segment directions below depend on the turn.
        if ((c.Y - a.Y) * (b.X - a.X) - (c.X - a.X) * (b.Y - a.Y) < 0) std::swap(v[1], v[2]);
        const double zv[3] = {z[size_t(v[0])], z[size_t(v[1])], z[size_t(v[2])]};
        const double zLo = std::min({zv[0], zv[1], zv[2]}), zHi = std::max({zv[0], zv[1], zv[2]});
        if (zHi <= zLo) continue;
        // Starting above the lowest corner and stopping at the highest leaves exactly one corner
        // alone on its side of the level. Corners 10, 12 and 15 with whole-number levels are cut
        // at 11 to 15; at 12 the corner of height 10 is the odd one.
        size_t k = size_t(std::upper_bound(levels.begin(), levels.end(), zLo) - levels.begin());
        for (; k < levels.size() && levels[k] <= zHi; ++k) {
            const double level = levels[k];
            const bool above[3] = {zv[0] >= level, zv[1] >= level, zv[2] >= level};
            const int32_t odd = above[0] == above[1] ? 2 : above[0] == above[2] ? 1 : 0;
            const int32_t nx = v[(odd + 1) % 3], pv = v[(odd + 2) % 3], o = v[odd];
            TSeg s;
            // Going round counter-clockwise, a segment starts on the edge that drops below the
            // level and ends on the one that rises, which keeps higher ground on its left. The
            // neighbour walks the shared edge the other way, so its start meets this end. This
            // needs EdgeKey to give the same key for either order of the corners.
            if (above[odd]) {
                s.StartKey = EdgeKey(o, nx);
                s.EndKey = EdgeKey(pv, o);
                s.StartPt = EdgeCrossing(pts, z, o, nx, level);
                s.EndPt = EdgeCrossing(pts, z, pv, o, level);
            } else {
                s.StartKey = EdgeKey(pv, o);
                s.EndKey = EdgeKey(nx, o);
                s.StartPt = EdgeCrossing(pts, z, pv, o, level);
                s.EndPt = EdgeCrossing(pts, z, nx, o, level);
            }
            perLevel[k].push_back(s);
        }
    }
    for (size_t k = 0; k < levels.size(); ++k)
        if (!perLevel[k].empty()) ChainLevel(lines, perLevel[k], levels[k], k < isMajor.size() && isMajor[k]);
}

// Centripetal Catmull-Rom: knots are spaced by the square root of the distances, which avoids
// loops and cusps between unevenly spaced points. u from 0 to 1 runs from point i to the next and
// meets both. An open line needs two points, since the missing neighbour at an end is mirrored
// from the point next to it.
TPt CatmullRomPoint(const TPtArray& pts, bool closed, int32_t i, double u) {
    const int32_t n = int32_t(pts.size());
    auto at = [&](int32_t k) -> TPt {
        if (closed) return pts[size_t(((k % n) + n) % n)];
        if (k < 0) return pts[0] * 2 - pts[1];
        if (k >= n) return pts[size_t(n - 1)] * 2 - pts[size_t(n - 2)];
        return pts[size_t(k)];
    };
    const TPt c0 = at(i - 1), c1 = at(i), c2 = at(i + 1), c3 = at(i + 2);
    const double t0 = 0;
    // The minimum keeps coincident points from making two knots equal and lerp from dividing by
    // zero.
    const double t1 = t0 + std::max(std::sqrt(PtDist(c0, c1)), 1e-6);
    const double t2 = t1 + std::max(std::sqrt(PtDist(c1, c2)), 1e-6);
    const double t3 = t2 + std::max(std::sqrt(PtDist(c2, c3)), 1e-6);
    const double t = t1 + (t2 - t1) * u;
    auto lerp = [t](TPt p, TPt q, double a, double b) {
        return p * ((b - t) / (b - a)) + q * ((t - a) / (b - a));
    };
    const TPt a1 = lerp(c0, c1, t0, t1), a2 = lerp(c1, c2, t1, t2), a3 = lerp(c2, c3, t2, t3);
    const TPt b1 = lerp(a1, a2, t0, t2), b2 = lerp(a2, a3, t1, t3);
    return lerp(b1, b2, t1, t2);
}

void SmoothContourLine(TPtArray& result, const TPtArray& pts, bool closed, double spacing) {
    const int32_t n = int32_t(pts.size());
    if (n < 3 || !(spacing > 0)) {
        result = pts;
        return;
    }
    TPtArray out;
    out.reserve(size_t(n) * 4);
    const int32_t segs = closed ? n : n - 1;
    for (int32_t i = 0; i < segs; ++i) {
        const TPt p = pts[size_t(i)], q = pts[size_t((i + 1) % n)];
        const int32_t k = int32_t(std::clamp(std::ceil(PtDist(p, q) / spacing), 1.0, 16.0));
        out.push_back(p);
        for (int32_t j = 1; j < k; ++j) out.push_back(CatmullRomPoint(pts, closed, i, double(j) / k));
    }
    if (!closed) out.push_back(pts[size_t(n - 1)]);
    out.shrink_to_fit();
    result = std::move(out);
}

void BuildContourLines(const TMapDoc& doc, const TContourEnt& contour, const TTinEnt* tin,
                       TContourGeom& geom) {
    geom.HasHeights = false;
    geom.ZMin = geom.ZMax = std::numeric_limits<double>::quiet_NaN();
    geom.LevelCount = 0;
    geom.Lines.clear();
    geom.Bounds = TBBox{};
    if (!tin) return;
    TPtArray pts;
    std::vector<double> z;
    TIdArray tris;
    tris.reserve(tin->Tris.size());
    // Triangles that share a point must share its index here: the edge keys are built from these
    // indexes, and a point stored twice would break the lines crossing its edges.
    std::unordered_map<int32_t, int32_t> local;
    for (int32_t i = 0; i < tin->TriangleCount(); ++i) {
        TMapPoint* p[3];
        if (tin->IsTriangleOff(i) || !TinTrianglePointsWithZ(doc, *tin, i, p[0], p[1], p[2])) continue;
        for (TMapPoint* q : p) {
            const auto [it, added] = local.emplace(q->Id, int32_t(pts.size()));
            if (added) {
                pts.push_back({q->X, q->Y});
                z.push_back(q->Z);
                // HasHeights is raised after both comparisons, so that the first point replaces
                // the NaN limits.
                if (!geom.HasHeights || q->Z < geom.ZMin) geom.ZMin = q->Z;
                if (!geom.HasHeights || q->Z > geom.ZMax) geom.ZMax = q->Z;
                geom.HasHeights = true;
            }
            tris.push_back(it->second);
        }
    }
    if (!geom.HasHeights) return;
    std::vector<double> levels;
    std::vector<bool> major;
    if (!ContourLevels(geom.ZMin, geom.ZMax, contour.Start, contour.MajorStep, contour.MinorCount, levels,
                       major))
        return;
    geom.LevelCount = int32_t(levels.size());
    TraceContours(geom.Lines, pts, z, tris, levels, major);
    for (TContourLine& line : geom.Lines) {
        if (contour.Smooth) SmoothContourLine(line.Pts, TPtArray(line.Pts), line.Closed, 0.2);
        for (TPt p : line.Pts) BoxExtendPt(geom.Bounds, p);
    }
}

// ---- the cache

TTinEnt* ContourSourceTin(const TMapDoc& doc, const TContourEnt& contour) {
    return dynamic_cast<TTinEnt*>(doc.FindById(contour.TinId));
}

TContourEnt* FindContourOfTin(const TMapDoc& doc, const TTinEnt& tin) {
    for (const auto& obj : doc.Objects)
        if (auto* c = dynamic_cast<TContourEnt*>(obj.get()); c && c->TinId == tin.Id) return c;
    return nullptr;
}

// try_emplace keeps the first set in Objects order when several use one TIN, the same choice
// FindContourOfTin makes.
std::unordered_map<int32_t, TContourEnt*> ContoursOfTins(const TMapDoc& doc) {
    std::unordered_map<int32_t, TContourEnt*> sets;
    for (const auto& obj : doc.Objects)
        if (auto* c = dynamic_cast<TContourEnt*>(obj.get())) sets.try_emplace(c->TinId, c);
    return sets;
}

namespace {

// A new setting that shapes the lines must be mixed in here, or both the quick test and the full
// stamp miss its changes.
TStamp ContourParamStamp(const TContourEnt& contour) {
    TStamp s;
    s.Double(contour.Start);
    s.Double(contour.MajorStep);
    s.Int(contour.MinorCount);
    s.Flag(contour.Smooth);
    return s;
}

} // namespace

uint64_t ContourGeometryStamp(const TMapDoc& doc, const TContourEnt& contour, const TTinEnt* tin) {
    TStamp s = ContourParamStamp(contour);
    if (!tin) return s.H;
    const int32_t n = tin->TriangleCount();
    s.Int(n);
    for (int32_t i = 0; i < n; ++i) {
        s.Flag(tin->IsTriangleOff(i));
        for (int32_t k = 0; k < 3; ++k) {
            const int32_t id = tin->Tris[size_t(i) * 3 + size_t(k)];
            s.Int(id);
            if (const TMapPoint* p = doc.FindPointById(id)) {
                s.Double(p->X);
                s.Double(p->Y);
                s.Flag(p->HasZ);
                if (p->HasZ) s.Double(p->Z);
            }
        }
    }
    return s.H;
}

// Seeding with the geometry stamp makes the decorations go stale together with the lines they sit
// on.
uint64_t ContourStyleStamp(const TContourEnt& contour, uint64_t seed) {
    TStamp s{seed};
    s.Int(contour.Layer);
    s.Int(contour.MinorLayer);
    s.Int(int32_t(contour.Decors.size()));
    for (const TContourDecor& d : contour.Decors) {
        s.Int(d.Kind);
        s.Double(d.Z);
        s.Double(d.X);
        s.Double(d.Y);
    }
    return s.H;
}

// Never returns null. The contour owns the result, and a later call may rebuild it in place, so
// indexes and pointers into it last only until then.
TContourGeom* GetContourGeom(TMapDoc& doc, TContourEnt& contour) {
    const TTinEnt* tin = ContourSourceTin(doc, contour);
    if (!contour.Geom) contour.Geom = std::make_unique<TContourGeom>();
    TContourGeom& g = *contour.Geom;
    const uint64_t params = ContourParamStamp(contour).H;
    const int32_t tinId = tin ? tin->Id : 0;
    // A match here spares hashing every triangle. An edit of points or triangles must therefore
    // move one of the two counters, or the old lines stay.
    const bool quick = g.QuickValid && g.GeomStamp != 0 && g.QuickChange == doc.ChangeCounter &&
                       g.QuickRestore == doc.RestoreCounter && g.QuickTinId == tinId &&
                       g.QuickParams == params;
    if (!quick) {
        const uint64_t a = ContourGeometryStamp(doc, contour, tin);
        if (a != g.GeomStamp || g.GeomStamp == 0) {
            BuildContourLines(doc, contour, tin, g);
            g.GeomStamp = a;
            g.StyleStamp = 0;
        }
        g.QuickValid = true;
        g.QuickChange = doc.ChangeCounter;
        g.QuickRestore = doc.RestoreCounter;
        g.QuickTinId = tinId;
        g.QuickParams = params;
    }
    // Checked on the quick path too, so layer and decoration edits take effect without a counter
    // change.
    const uint64_t c = ContourStyleStamp(contour, g.GeomStamp);
    if (c != g.StyleStamp || g.StyleStamp == 0) {
        BuildContourDecorations(contour, g);
        g.StyleStamp = c;
    }
    return &g;
}

// Returns the geometry as last built, even if stale, and builds only when there is none.
TContourGeom* CachedContourGeom(TMapDoc& doc, TContourEnt& contour) {
    return contour.Geom ? contour.Geom.get() : GetContourGeom(doc, contour);
}

bool ContourMinorLayerHidden(const TMapDoc& doc, const TContourEnt& contour) {
    if (contour.MinorLayer == contour.Layer || !doc.Template) return false;
    const TLayerDef* layer = doc.Template->LayerByNo(contour.MinorLayer);
    return layer && !layer->visible;
}

// maxDist is inclusive, and of equally near lines the later one wins. The result is an index into
// geom's current Lines, or -1.
int32_t FindNearestContourLine(const TContourGeom* geom, TPt pt, double maxDist, bool onlyIndex) {
    if (!geom) return -1;
    double best = maxDist;
    int32_t result = -1;
    for (size_t i = 0; i < geom->Lines.size(); ++i) {
        const TContourLine& line = geom->Lines[i];
        if (onlyIndex && !line.Major) continue;
        const double d = DistPtPolyline(pt, line.Pts, line.Closed);
        if (d <= best) {
            best = d;
            result = int32_t(i);
        }
    }
    return result;
}

// angle is the direction of the nearest segment in degrees, following the order of the line's
// points. If no line of the level has a usable segment, dist stays infinite and foot is pt.
bool FindNearestOnLevel(const TContourLines& lines, double level, TPt pt, TPt& foot, double& angle,
                        double& dist) {
    dist = std::numeric_limits<double>::infinity();
    foot = pt;
    angle = 0;
    bool found = false;
    for (const TContourLine& line : lines) {
        if (!SameLevel(line.Level, level)) continue;
        const size_t n = line.Pts.size();
        const size_t segs = n < 2 ? 0 : line.Closed ? n : n - 1;
        for (size_t i = 0; i < segs; ++i) {
            const TPt a = line.Pts[i], b = line.Pts[(i + 1) % n];
            if (a == b) continue;
            double t;
            const double d = DistPtSegment(pt, a, b, t);
            if (d < dist) {
                dist = d;
                t = std::clamp(t, 0.0, 1.0);
                foot = a + (b - a) * t;
                angle = std::atan2(b.Y - a.Y, b.X - a.X) * DegPerRad;
                found = true;
            }
        }
    }
    return found;
}

std::string FormatContourHeight(double z) {
    return FormatFloatInv(double(RoundHalfEven(z / 0.001)) * 0.001, 3);
}

TSymbol* BuiltinSlopeTickSymbol() {
    static TSymbol* const tick = [] {
        auto* s = new TSymbol; // kept for the run
        s->id = "Esestuske";
        s->code = "2107";
        s->name = "Eséstüske";
        TSymElem e;
        e.kind = seLine;
        e.x2 = 0;
        // In a Y-up frame turned to the line's direction, negative y lies on the right, which is
        // the lower side because traced lines keep higher ground on the left.
        e.y2 = -1.2;
        e.maskColor = -1;
        e.halign = e.valign = 0;
        s->Elems.push_back(e);
        return s;
    }();
    return tick;
}

TSymbol* FindSymbolOrBuiltin(const TMapDoc& doc, const std::string& id) {
    if (TSymbol* s = doc.Template ? doc.Template->SymbolById(id) : nullptr) return s;
    return id == "Esestuske" ? BuiltinSlopeTickSymbol() : nullptr;
}

// Snaps each stored decoration to the nearest line of its height. One whose level is gone, or lies
// more than 10 units away, gets no object but stays in contour.Decors, so it can reappear after a
// later rebuild.
void BuildContourDecorations(const TContourEnt& contour, TContourGeom& geom) {
    geom.DecoObjects.clear();
    geom.DecoIndex.clear();
    for (size_t i = 0; i < contour.Decors.size(); ++i) {
        const TContourDecor& d = contour.Decors[i];
        TPt foot;
        double angle, dist;
        if (!FindNearestOnLevel(geom.Lines, d.Z, {d.X, d.Y}, foot, angle, dist) || dist > 10) continue;
        int32_t layer = contour.Layer;
        for (const TContourLine& line : geom.Lines)
            if (SameLevel(line.Level, d.Z) && !line.Major) layer = contour.MinorLayer;
        std::unique_ptr<TMapObject> obj;
        if (d.Kind == 1) {
            auto s = std::make_unique<TSymbolEnt>();
            s->X = foot.X;
            s->Y = foot.Y;
            s->Angle = angle;
            s->Scale = 1.0;
            s->Sym = "Esestuske";
            s->Z = d.Z;
            s->HasZ = true;
            obj = std::move(s);
        } else {
            auto t = std::make_unique<TTextEnt>();
            t->X = foot.X;
            t->Y = foot.Y;
            t->Angle = angle;
            t->HAlign = t->VAlign = t->Just = 1;
            t->Text = FormatContourHeight(d.Z);
            t->Z = d.Z;
            t->HasZ = true;
            obj = std::move(t);
        }
        obj->Id = 0;
        obj->Layer = layer;
        geom.DecoObjects.push_back(std::move(obj));
        // Skipped decorations break the one-to-one order, so this ties each object to its source:
        // with the second of three skipped, the list reads 0, 2.
        geom.DecoIndex.push_back(int32_t(i));
    }
}
