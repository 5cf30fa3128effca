/*
 * Edits, cleans, rebuilds and measures a TIN stored as triples of point ids in Tris, with a
 * parallel list of switched-off flags in Off. Positions and heights are looked up in the map
 * document on each use, so a triangle may lack a point and callers must test for that. Edits run
 * their checks before they write, and drop tin.Shade when they have changed the surface. Cleaning
 * and rebuilding work together: CleanTin sets flags, and RecomputeTin carries them over to the new
 * triangles. The statistics and volumes leave the TIN as it is.
 */
#include "model/uMapDoc.h"
#include "surface/uTin.h"
#include "surface/uTinShade.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace {

TPt Plan(const TMapPoint* p) {
    return {p->X, p->Y};
}

struct TNormal {
    double X, Y, Z;
};
// Not normalised: its length is twice the triangle's true area and |Z| twice its plan area. For
// (0,0,0), (1,0,0), (0,1,1) it is (0,-1,1), so the horizontal part over |Z| gives a slope of 1, or
// 100 percent.
TNormal NormalOf(const TMapPoint& p0, const TMapPoint& p1, const TMapPoint& p2) {
    const double ax = p1.X - p0.X, ay = p1.Y - p0.Y, az = p1.Z - p0.Z;
    const double bx = p2.X - p0.X, by = p2.Y - p0.Y, bz = p2.Z - p0.Z;
    return {ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx};
}

// Twice the signed area of u, v, w: positive when they run anticlockwise, zero when they are
// collinear.
double Orient(TPt u, TPt v, TPt w) {
    return Cross(v - u, w - u);
}

// For a switched-off triangle the lookup is not run and the pointers stay as they were, so read
// them only after true.
bool TriangleUsable(const TMapDoc& doc, const TTinEnt& tin, int32_t i, TMapPoint*& a, TMapPoint*& b,
                    TMapPoint*& c) {
    return !tin.IsTriangleOff(i) && doc.TinTrianglePoints(&tin, i, a, b, c);
}

// Edge use of the switched-on triangles, by point-id edge key.
std::unordered_map<uint64_t, int32_t> EdgeUse(const TTinEnt& tin) {
    std::unordered_map<uint64_t, int32_t> use;
    for (int32_t i = 0; i < tin.TriangleCount(); ++i) {
        if (tin.IsTriangleOff(i)) continue;
        // An inner edge ends up with 2, an edge on the rim with 1.
        for (int32_t k = 0; k < 3; ++k) ++use[EdgeKey(tin.Tris[3 * i + k], tin.Tris[3 * i + (k + 1) % 3])];
    }
    return use;
}

} // namespace

// Accepts either winding and counts points on an edge as inside; on a shared edge the lowest index
// wins. Switched-off triangles are found too, so a caller can pick one to switch it on again.
int32_t FindTinTriangleAt(const TMapDoc& doc, const TTinEnt& tin, TPt x) {
    for (int32_t i = 0; i < tin.TriangleCount(); ++i) {
        TMapPoint *pa, *pb, *pc;
        if (!doc.TinTrianglePoints(&tin, i, pa, pb, pc)) continue;
        const TPt a = Plan(pa), b = Plan(pb), c = Plan(pc);
        const double o1 = Cross(b - a, x - a), o2 = Cross(c - b, x - b), o3 = Cross(a - c, x - c);
        if ((o1 >= 0 && o2 >= 0 && o3 >= 0) || (o1 <= 0 && o2 <= 0 && o3 <= 0)) return i;
    }
    return -1;
}

// Gives the common edge in the direction in which triangle a runs through it, which FlipTinEdge
// relies on for winding.
bool TinSharedEdge(const TTinEnt& tin, int32_t a, int32_t b, int32_t& p, int32_t& q) {
    const int32_t n = tin.TriangleCount();
    if (a == b || a < 0 || b < 0 || a >= n || b >= n) return false;
    int32_t matches = 0, pos[3] = {0, 0, 0};
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t k = 0; k < 3; ++k)
            if (tin.Tris[3 * a + i] == tin.Tris[3 * b + k] && matches < 3) pos[matches++] = i;
    // One common corner is only a touch, and three mean the same triangle twice; neither has a
    // single edge to swap.
    if (matches != 2) return false;
    const int32_t i1 = std::min(pos[0], pos[1]), i2 = std::max(pos[0], pos[1]);
    // Corners 0 and 2 are neighbours across the wrap: in a triangle 7 8 9 sharing 7 and 9, the
    // edge runs from 9 to 7, so p is 9.
    if ((i1 + 1) % 3 == i2) {
        p = tin.Tris[3 * a + i1];
        q = tin.Tris[3 * a + i2];
    } else {
        p = tin.Tris[3 * a + i2];
        q = tin.Tris[3 * a + i1];
    }
    return true;
}

// Expects p and q to be corners of tri; gives 0 when no corner differs from both.
int32_t TinThirdVertex(const TTinEnt& tin, int32_t tri, int32_t p, int32_t q) {
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t id = tin.Tris[3 * tri + k];
        if (id != p && id != q) return id;
    }
    return 0;
}

bool PointOnIdSegment(const TMapDoc& doc, int32_t point, int32_t a, int32_t b) {
    if (point == a || point == b) return true;
    const TMapPoint *pp = doc.FindPointById(point), *pa = doc.FindPointById(a), *pb = doc.FindPointById(b);
    if (!pp || !pa || !pb) return false;
    const TPt ab = Plan(pb) - Plan(pa), ap = Plan(pp) - Plan(pa), bp = Plan(pp) - Plan(pb);
    // The cross product is the length of ab times the distance from its line, so the allowed
    // distance is a billionth of the length: 0.0001 mm on 100 m. The dot products then demand a
    // place strictly between the ends, and a segment without length fails them.
    if (std::fabs(Cross(ab, ap)) > 1e-9 * Dot(ab, ab)) return false;
    return Dot(ab, ap) > 0 && Dot(ab * -1.0, bp) > 0;
}

bool FlipTinEdge(const TMapDoc& doc, TTinEnt& tin, int32_t a, int32_t b, std::string& message) {
    message.clear();
    int32_t p, q;
    if (!TinSharedEdge(tin, a, b, p, q)) {
        message = "A két háromszög nem szomszédos.";
        return false;
    }
    const int32_t c = TinThirdVertex(tin, a, p, q), d = TinThirdVertex(tin, b, p, q);
    const TMapPoint *pp = doc.FindPointById(p), *pq = doc.FindPointById(q), *pc = doc.FindPointById(c),
                    *pd = doc.FindPointById(d);
    if (!pp || !pq || !pc || !pd) {
        message = "Hiányzó pont.";
        return false;
    }
    // The new edge c-d must cross p-q inside both. Each product is negative only if the two points
    // lie on opposite sides; zero is refused as well, because three corners in line would give a
    // flat triangle.
    if (!(Orient(Plan(pc), Plan(pd), Plan(pp)) * Orient(Plan(pc), Plan(pd), Plan(pq)) < 0 &&
          Orient(Plan(pp), Plan(pq), Plan(pc)) * Orient(Plan(pp), Plan(pq), Plan(pd)) < 0)) {
        message = "A két háromszög nem konvex négyszöget alkot: az oldal nem cserélhető.";
        return false;
    }
    // Considers the same breaklines the TIN is set to use, by layer and, with SelOnly, by
    // selection. In other modes no edge is protected.
    if (tin.Mode == tmBreaklines)
        for (const auto& obj : doc.Objects) {
            const auto* line = dynamic_cast<const TPolyEnt*>(obj.get());
            if (!line || line->Kind != okPolyline || !ContainsInt(line->Layer, tin.BreakLayers)) continue;
            if (tin.SelOnly && !ContainsInt(line->Id, tin.SelBreaks)) continue;
            if (line->Rings.empty()) continue;
            const TIdArray& ids = line->Rings[0];
            for (size_t k = 0; k + 1 < ids.size(); ++k) {
                const int32_t s = ids[k], e = ids[k + 1];
                const bool joins = (s == p && e == q) || (s == q && e == p);
                // The edge may be just a part of a longer breakline segment that passes through
                // further points, so comparing the ends alone would not be enough.
                if (joins || (PointOnIdSegment(doc, p, s, e) && PointOnIdSegment(doc, q, s, e))) {
                    message = "A közös oldal törésvonal: nem cserélhető.";
                    return false;
                }
            }
        }
    const size_t ia = 3 * static_cast<size_t>(a), ib = 3 * static_cast<size_t>(b);
    // Triangle a ran p, q, c and b ran q, p, d. The new pair p, d, c and d, q, c keeps that
    // winding and both indices, so the entries in Off stay in place.
    tin.Tris[ia] = p;
    tin.Tris[ia + 1] = d;
    tin.Tris[ia + 2] = c;
    tin.Tris[ib] = d;
    tin.Tris[ib + 1] = q;
    tin.Tris[ib + 2] = c;
    tin.Shade.reset();
    return true;
}

// Works for switched-off triangles too; centroid is left alone when a point is missing.
bool TinTriangleCentroid(const TMapDoc& doc, const TTinEnt& tin, int32_t tri, TPt& centroid) {
    TMapPoint *a, *b, *c;
    if (!doc.TinTrianglePoints(&tin, tri, a, b, c)) return false;
    centroid = (Plan(a) + Plan(b) + Plan(c)) * (1.0 / 3.0);
    return true;
}

bool TinTrianglePointsWithZ(const TMapDoc& doc, const TTinEnt& tin, int32_t tri, TMapPoint*& p1,
                            TMapPoint*& p2, TMapPoint*& p3) {
    // The heights are read only after the lookup has succeeded, so the order of the conditions
    // matters.
    return doc.TinTrianglePoints(&tin, tri, p1, p2, p3) && p1->HasZ && p2->HasZ && p3->HasZ;
}

double TinPlanArea(const TMapDoc& doc, const TTinEnt& tin) {
    double sum = 0;
    for (int32_t i = 0; i < tin.TriangleCount(); ++i) {
        TMapPoint *a, *b, *c;
        if (!TriangleUsable(doc, tin, i, a, b, c)) continue;
        sum += std::fabs(Cross(Plan(b) - Plan(a), Plan(c) - Plan(a))) / 2;
    }
    return sum;
}

// Mean height difference times plan area, exact for a plane triangle. The net value goes to one
// side as a whole, so differences of mixed sign must come through AddPrismVolumeSplit. Below is
// kept as a positive amount: subtracting a negative v raises it.
void AddPrismVolume(TLevelVolume& vol, TPt a, TPt b, TPt c, double d1, double d2, double d3) {
    const double v = (d1 + d2 + d3) / 3 * (std::fabs(Cross(b - a, c - a)) / 2);
    if (v >= 0)
        vol.Above += v;
    else
        vol.Below -= v;
    vol.Diff = vol.Above - vol.Below;
}

void AddPrismVolumeSplit(TLevelVolume& vol, const TPt (&v)[3], const double (&d)[3]) {
    int32_t positive = 0, negative = 0;
    for (double x : d) {
        positive += x > 0;
        negative += x < 0;
    }
    if (positive == 0 || negative == 0) {
        AddPrismVolume(vol, v[0], v[1], v[2], d[0], d[1], d[2]);
        return;
    }
    // Looks for the corner alone on its side: the single positive one, or else the single negative
    // one beside two positives.
    int32_t o = 0;
    for (int32_t k = 0; k < 3; ++k)
        if (positive == 1 ? d[k] > 0 : d[k] <= 0) o = k;
    const int32_t o1 = (o + 1) % 3, o2 = (o + 2) % 3;
    // The divisor cannot be zero, since d[o] is not zero and the other difference is zero or of
    // opposite sign. With a zero there the cut point falls on that corner and one part has no
    // area.
    const TPt p1 = v[o] + (v[o1] - v[o]) * (d[o] / (d[o] - d[o1]));
    const TPt p2 = v[o] + (v[o2] - v[o]) * (d[o] / (d[o] - d[o2]));
    AddPrismVolume(vol, v[o], p1, p2, d[o], 0, 0);
    AddPrismVolume(vol, p1, v[o1], v[o2], 0, d[o1], d[o2]);
    AddPrismVolume(vol, p1, v[o2], p2, 0, d[o2], 0);
}

TLevelVolume TinLevelVolume(const TMapDoc& doc, const TTinEnt& tin, double level) {
    TLevelVolume vol;
    for (int32_t i = 0; i < tin.TriangleCount(); ++i) {
        TMapPoint *a, *b, *c;
        if (tin.IsTriangleOff(i) || !TinTrianglePointsWithZ(doc, tin, i, a, b, c)) continue;
        const TPt v[3] = {Plan(a), Plan(b), Plan(c)};
        const double d[3] = {a->Z - level, b->Z - level, c->Z - level};
        AddPrismVolumeSplit(vol, v, d);
    }
    vol.Diff = vol.Above - vol.Below;
    return vol;
}

int32_t CountDisabledTriangles(const TTinEnt& tin) {
    int32_t n = 0;
    for (int32_t i = 0; i < tin.TriangleCount(); ++i) n += tin.IsTriangleOff(i);
    return n;
}

int32_t EnableAllTriangles(TTinEnt& tin) {
    int32_t n = 0;
    for (size_t i = 0; i < tin.Off.size(); ++i)
        if (tin.Off[i]) {
            tin.Off[i] = false;
            ++n;
        }
    if (n > 0) tin.Shade.reset();
    return n;
}

// One modifiable set for the whole program, created on the first call. CleanTin does not read it
// but uses the rules it is given.
TTinCleanRules& TinCleanRules() {
    static TTinCleanRules rules;
    return rules;
}

// Lengths, area and angle are taken in plan; just the slope rule uses heights. A value exactly at
// its limit passes.
bool TriangleViolatesRules(const TMapPoint& p0, const TMapPoint& p1, const TMapPoint& p2,
                           const TTinCleanRules& rules) {
    const double e[3] = {PtDist(Plan(&p1), Plan(&p0)), PtDist(Plan(&p2), Plan(&p1)),
                         PtDist(Plan(&p0), Plan(&p2))};
    const double shortest = std::min({e[0], e[1], e[2]}), longest = std::max({e[0], e[1], e[2]});
    const double area = std::fabs(Cross(Plan(&p1) - Plan(&p0), Plan(&p2) - Plan(&p0))) / 2;
    if (rules.MinEdgeOn && shortest < rules.MinEdge) return true;
    if (rules.MaxEdgeOn && longest > rules.MaxEdge) return true;
    if (rules.MinAreaOn && area < rules.MinArea) return true;
    if (rules.MaxAreaOn && area > rules.MaxArea) return true;
    // The smallest angle faces the shortest side, so one angle is enough. Sides 3, 4, 5 give a
    // cosine of (16 + 25 - 9) / 40 = 0.8, or 36.87 degrees. A side of zero length counts as a
    // violation before it can become a divisor, and the clamp keeps rounding from pushing the
    // cosine out of the range of acos.
    if (rules.MinAngleOn) {
        if (shortest <= 0) return true;
        int32_t k = 0;
        while (e[k] != shortest) ++k;
        const double a = e[(k + 1) % 3], b = e[(k + 2) % 3];
        const double cosine = std::clamp((a * a + b * b - e[k] * e[k]) / (2 * a * b), -1.0, 1.0);
        if (std::acos(cosine) * 57.29577951308232 < rules.MinAngle) return true;
    }
    if (rules.MaxSlopeOn && p0.HasZ && p1.HasZ && p2.HasZ) {
        const TNormal n = NormalOf(p0, p1, p2);
        // The area test comes first because a triangle without plan area has no usable |Z| to
        // divide by.
        if (area == 0 || std::sqrt(n.X * n.X + n.Y * n.Y) * 100 / std::fabs(n.Z) > rules.MaxSlope)
            return true;
    }
    return false;
}

// edgeUse must count the switched-on triangles, this one included; a side used once has no
// neighbour left.
bool IsBorderTriangle(const TTinEnt& tin, int32_t tri, const std::unordered_map<uint64_t, int32_t>& edgeUse) {
    for (int32_t k = 0; k < 3; ++k) {
        const auto it = edgeUse.find(EdgeKey(tin.Tris[3 * tri + k], tin.Tris[3 * tri + (k + 1) % 3]));
        if (it == edgeUse.end() || it->second < 2) return true;
    }
    return false;
}

int32_t CleanTin(const TMapDoc& doc, TTinEnt& tin, const TTinCleanRules& rules) {
    const int32_t n = tin.TriangleCount();
    // Off may be shorter than the triangle list; it is extended so that a flag can be written for
    // any index.
    if (static_cast<int32_t>(tin.Off.size()) < n) tin.Off.resize(n, false);
    int32_t total = 0;
    std::vector<char> marked(n);
    // The edge use is counted once and then lowered by the triangles each pass switches off: the
    // same counts as a recount at the start of every pass.
    std::unordered_map<uint64_t, int32_t> use;
    if (rules.BorderOnly) use = EdgeUse(tin);
    for (int32_t pass = 1;; ++pass) {
        int32_t count = 0;
        // First marks, then switches off: testing against counts that change within the pass would
        // make the result depend on triangle order.
        for (int32_t i = 0; i < n; ++i) {
            marked[i] = 0;
            TMapPoint *a, *b, *c;
            if (!TriangleUsable(doc, tin, i, a, b, c)) continue;
            if ((!rules.BorderOnly || IsBorderTriangle(tin, i, use)) &&
                TriangleViolatesRules(*a, *b, *c, rules)) {
                marked[i] = 1;
                ++count;
            }
        }
        for (int32_t i = 0; i < n; ++i) {
            if (!marked[i]) continue;
            tin.Off[i] = true;
            if (rules.BorderOnly)
                for (int32_t k = 0; k < 3; ++k)
                    --use[EdgeKey(tin.Tris[3 * i + k], tin.Tris[3 * i + (k + 1) % 3])];
        }
        total += count;
        // Repeating makes sense only with BorderOnly, where a pass exposes new border triangles;
        // the other rules do not depend on neighbours. Each repeated pass has switched off at
        // least one triangle, so the loop ends.
        if (count == 0 || !(rules.BorderOnly && rules.Recursive && pass <= n)) break;
    }
    if (total > 0) tin.Shade.reset();
    return total;
}

// Sorted so that winding and starting corner do not matter: 9 2 5 and 5 9 2 both give "2 5 9". The
// blanks keep 1 23 apart from 12 3.
std::string TriangleKey(int32_t a, int32_t b, int32_t c) {
    int32_t v[3] = {a, b, c};
    std::sort(v, v + 3);
    return std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]);
}

// A triangle stays off only if the new mesh has one on the same three points; all others start
// switched on. The two old lists may differ in length, so the loop stops at the shorter.
std::vector<bool> TransferOffFlags(const TIdArray& oldTris, const std::vector<bool>& oldOff,
                                   const TIdArray& newTris) {
    std::vector<bool> off(newTris.size() / 3, false);
    std::unordered_set<std::string> keys;
    for (size_t i = 0; i < oldOff.size() && 3 * i + 2 < oldTris.size(); ++i)
        if (oldOff[i]) keys.insert(TriangleKey(oldTris[3 * i], oldTris[3 * i + 1], oldTris[3 * i + 2]));
    if (keys.empty()) return off;
    for (size_t i = 0; i < off.size(); ++i)
        off[i] = keys.count(TriangleKey(newTris[3 * i], newTris[3 * i + 1], newTris[3 * i + 2])) != 0;
    return off;
}

bool RecomputeTin(const TMapDoc& doc, TTinEnt& tin, TTinBuildResult& result) {
    TTinBuildSources sources(doc);
    return RecomputeTin(doc, tin, result, sources);
}

// Rebuilds from the stored source polygon with the settings kept in the TIN. An imported mesh has
// SrcId 0 and is refused with its own message.
bool RecomputeTin(const TMapDoc& doc, TTinEnt& tin, TTinBuildResult& result, TTinBuildSources& sources) {
    result = TTinBuildResult();
    const auto* src = dynamic_cast<const TPolyEnt*>(doc.FindById(tin.SrcId));
    if (tin.SrcId == 0 || !src || !src->IsPolygon()) {
        result.Message = tin.SrcId == 0
                             ? "a TIN-nek nincs forrás poligonja (importált háló), nem számítható újra"
                             : "a TIN forrás poligonja már nincs meg";
        return false;
    }
    TTinBuildOptions options;
    options.Mode = tin.Mode;
    options.PointLayers = tin.PointLayers;
    options.BreakLayers = tin.BreakLayers;
    options.SelOnly = tin.SelOnly;
    options.SelPoints = tin.SelPoints;
    options.SelBreaks = tin.SelBreaks;
    // On failure the TIN keeps its triangles, flags and shading.
    if (!BuildTinFromPolygon(doc, src, options, result, sources)) return false;
    // Must come before Tris is replaced, since the old flags are matched through the old
    // triangles.
    tin.Off = TransferOffFlags(tin.Tris, tin.Off, result.Triangles);
    tin.Tris = result.Triangles;
    tin.Shade.reset();
    return true;
}

// Returns true as soon as the TIN has triangles, even if none is usable; Usable and NoZTriangles
// tell how far the figures reach.
bool ComputeTinStatistics(TTinStats& stats, const TMapDoc& doc, const TTinEnt& tin) {
    stats = TTinStats();
    stats.Triangles = tin.TriangleCount();
    double lowest = MaxDouble, highest = -MaxDouble, heightSum = 0, planWithZ = 0, slopeSum = 0;
    std::unordered_set<int32_t> withZ;
    for (int32_t i = 0; i < tin.TriangleCount(); ++i) {
        TMapPoint* p[3];
        if (!TriangleUsable(doc, tin, i, p[0], p[1], p[2])) continue;
        ++stats.Usable;
        const TNormal n = NormalOf(*p[0], *p[1], *p[2]);
        // The Z part depends on X and Y alone, so the plan area also holds for triangles without
        // heights.
        const double plan = std::fabs(n.Z) / 2;
        stats.Area += plan;
        if (!(p[0]->HasZ && p[1]->HasZ && p[2]->HasZ)) {
            ++stats.NoZTriangles;
            continue;
        }
        for (const TMapPoint* q : p) {
            lowest = std::min(lowest, q->Z);
            highest = std::max(highest, q->Z);
            // A vertex shared by several triangles enters the mean height once; otherwise busy
            // vertices would weigh more.
            if (withZ.insert(q->Id).second) heightSum += q->Z;
        }
        planWithZ += plan;
        stats.Surface += std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z) / 2;
        if (std::fabs(n.Z) > 0) slopeSum += std::sqrt(n.X * n.X + n.Y * n.Y) / std::fabs(n.Z) * plan;
    }
    // Counts distinct ids over the whole list, switched-off triangles included, on a copy because
    // sorting Tris would destroy the triangles.
    TIdArray ids = tin.Tris;
    std::sort(ids.begin(), ids.end());
    stats.Points = static_cast<int32_t>(std::unique(ids.begin(), ids.end()) - ids.begin());
    // Without any height the extremes would still hold their start values, so height, slope and
    // volume figures keep their defaults.
    if (withZ.empty()) return stats.Triangles > 0;
    stats.ZMin = lowest;
    stats.ZMax = highest;
    stats.ZMean = heightSum / static_cast<double>(withZ.size());
    // Weighted by plan area: 3 square metres at 0.1 and 1 at 0.5 give 0.8 / 4, or 20 percent.
    if (planWithZ > 0) stats.MeanSlope = 100 * slopeSum / planWithZ;
    stats.Volume0 = TinLevelVolume(doc, tin, 0);
    stats.VolumeZMin = TinLevelVolume(doc, tin, stats.ZMin);
    stats.VolumeZMean = TinLevelVolume(doc, tin, stats.ZMean);
    return stats.Triangles > 0;
}
