#include "edit/uModify.h"

#include "edit/uPointMapper.h"
#include "model/uLayerAssign.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uPointLookup.h"
#include "model/uTemplate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
constexpr double Coincide = 0.001;

struct TCellHash {
    size_t operator()(const std::pair<int64_t, int64_t>& c) const noexcept {
        const uint64_t h = static_cast<uint64_t>(c.first) * 0x9E3779B97F4A7C15ULL;
        return static_cast<size_t>(h ^
                                   (static_cast<uint64_t>(c.second) + 0x7F4A7C15ULL + (h << 6) + (h >> 2)));
    }
};

} // namespace

bool GetArcGeom(const TMapDoc& doc, const TArcEnt* arc, TArcGeom& g) {
    g = {};
    if (!arc) return false;
    g.IsCircle = arc->IsCircle();
    return doc.ArcGeometry(arc, g.Centre, g.Radius, g.Start, g.Sweep) && std::fabs(g.Sweep) > 1e-12;
}

double NormalizeAngle(double a) {
    double r = a - std::floor(a / TwoPi) * TwoPi;
    if (r >= TwoPi) r = 0;
    return r;
}

TPt ArcPointAt(const TArcGeom& g, double s) {
    const double a = g.Start + s * g.Sweep;
    return {g.Centre.X + g.Radius * std::cos(a), g.Centre.Y + g.Radius * std::sin(a)};
}

double ArcParamOf(const TArcGeom& g, TPt p) {
    const double a = std::atan2(p.Y - g.Centre.Y, p.X - g.Centre.X);
    return g.Sweep > 0 ? NormalizeAngle(a - g.Start) / g.Sweep : NormalizeAngle(g.Start - a) / -g.Sweep;
}

bool IsOnArc(const TArcGeom& g, TPt p) {
    if (g.IsCircle) return true;
    const double tol = Coincide / std::max(std::fabs(g.Sweep) * g.Radius, 1e-9);
    const double s = ArcParamOf(g, p);
    return s <= 1 + tol || s >= TwoPi / std::fabs(g.Sweep) - tol;
}

void ArcToPoints(TPtArray& out, const TArcGeom& g, double s1, double s2) {
    out.clear();
    const double count = std::ceil(std::fabs((s2 - s1) * g.Sweep) / 0.03490658503988659);
    const int32_t n = count > 0 ? static_cast<int32_t>(std::min(count, 1e6)) + 1 : 2;
    out.reserve(n);
    for (int32_t i = 0; i < n; ++i) out.push_back(ArcPointAt(g, s1 + i * (s2 - s1) / (n - 1)));
}

int32_t SegmentCircleParams(TPt p0, TPt p1, const TArcGeom& g, double r, double& t1, double& t2) {
    t1 = t2 = 0;
    const double dx = p1.X - p0.X, dy = p1.Y - p0.Y, a = dx * dx + dy * dy;
    if (a < 1e-18) return 0;
    const double ox = p0.X - g.Centre.X, oy = p0.Y - g.Centre.Y;
    const double b = 2 * (ox * dx + oy * dy), c = ox * ox + oy * oy - r * r;
    double disc = b * b - 4 * a * c;
    if (disc < -1e-12 * a * r * r) return 0;
    disc = std::max(disc, 0.0);
    const double sq = std::sqrt(disc);
    t1 = (-b - sq) / (2 * a);
    t2 = (-b + sq) / (2 * a);
    return sq >= 1e-12 ? 2 : 1;
}

int32_t ArcCircleIntersections(const TArcGeom& g1, const TArcGeom& g2, TPt& p1, TPt& p2) {
    if (PtDist(g1.Centre, g2.Centre) < 1e-9) return 0;
    if (!CircleIntersection(g1.Centre, g2.Centre, g1.Radius, g2.Radius, p1, p2)) return 0;
    return PtDist(p1, p2) >= 1e-9 ? 2 : 1;
}

bool IsOnLockedLayer(const TMapDoc& doc, const TMapObject* obj) {
    const TLayerDef* l = obj ? doc.LayerOf(obj) : nullptr;
    return l && l->locked;
}

bool LocateOnPolyline(const TMapDoc& doc, const TPolyEnt* obj, TPt pt, double segTol, double vtxTol,
                      TPolyLoc& loc) {
    loc = {};
    if (!obj || obj->Rings.empty()) return false;
    const TPtArray c = doc.RingCoords(obj, 0);
    const size_t n = c.size();
    if (n < 2) return false;
    for (size_t i = 0; i < n; ++i)
        if (PtDist(c[i], pt) <= vtxTol) {
            loc = {static_cast<int32_t>(i), 0};
            return true;
        }
    const size_t segs = obj->IsPolygon() ? n : n - 1;
    double best = segTol;
    bool found = false;
    for (size_t j = 0; j < segs; ++j) {
        const TPt a = c[j], b = c[(j + 1) % n];
        const double dx = b.X - a.X, dy = b.Y - a.Y, l2 = dx * dx + dy * dy;
        if (l2 < 1e-18) continue;
        const double t = ((pt.X - a.X) * dx + (pt.Y - a.Y) * dy) / l2;
        if (!(t > 0 && t < 1)) continue;
        const double d = PtDist(pt, {a.X + t * dx, a.Y + t * dy});
        if (d <= best) {
            best = d;
            loc = {static_cast<int32_t>(j), t};
            found = true;
        }
    }
    return found;
}

double PolylinePosition(const TPolyLoc& loc) {
    return loc.Index + loc.T;
}

TPt PointAtLocation(const TMapDoc& doc, const TPolyEnt* obj, const TPolyLoc& loc) {
    if (!obj || obj->Rings.empty()) return {};
    const TPtArray c = doc.RingCoords(obj, 0);
    const int32_t n = static_cast<int32_t>(c.size());
    if (n == 0) return {};
    const TPt a = c[((loc.Index % n) + n) % n];
    if (loc.T <= 0) return a;
    const TPt b = c[(((loc.Index + 1) % n) + n) % n];
    return {a.X + (b.X - a.X) * loc.T, a.Y + (b.Y - a.Y) * loc.T};
}

double PolylinePosOf(const TMapDoc& doc, const TPolyEnt* obj, TPt pt) {
    TPolyLoc loc;
    if (!LocateOnPolyline(doc, obj, pt, std::numeric_limits<double>::max(), 0, loc)) return -1;
    return PolylinePosition(loc);
}

TPt PointAtPos(const TPtArray& coords, double x) {
    const int32_t n = static_cast<int32_t>(coords.size());
    if (n == 0) return {};
    if (n == 1) return coords[0];
    const int32_t i = std::clamp(static_cast<int32_t>(std::trunc(x)), 0, n - 2);
    const TPt a = coords[i], b = coords[i + 1];
    return {a.X + (b.X - a.X) * (x - i), a.Y + (b.Y - a.Y) * (x - i)};
}

void PolylinePartByPos(TPtArray& out, const TMapDoc& doc, const TPolyEnt* obj, double from, double to) {
    out.clear();
    if (!obj || obj->Rings.empty()) return;
    const TPtArray c = doc.RingCoords(obj, 0);
    if (c.empty()) return;
    out.push_back(PointAtPos(c, from));
    for (size_t i = 0; i < c.size(); ++i)
        if (from < static_cast<double>(i) && static_cast<double>(i) < to) out.push_back(c[i]);
    out.push_back(PointAtPos(c, to));
}

void PolylinePartBetween(TPtArray& out, const TMapDoc& doc, const TPolyEnt* obj, const TPolyLoc& a0,
                         const TPolyLoc& b0) {
    out.clear();
    if (!obj || obj->Rings.empty()) return;
    const TPtArray c = doc.RingCoords(obj, 0);
    const int32_t n = static_cast<int32_t>(c.size());
    if (n < 2) return;
    TPolyLoc a = a0, b = b0;
    if (!obj->IsPolygon() && PolylinePosition(a) > PolylinePosition(b)) std::swap(a, b);
    out.push_back(PointAtLocation(doc, obj, a));
    int32_t e = b.T <= 0 ? b.Index - 1 : b.Index;
    if (obj->IsPolygon()) {
        if (PolylinePosition(a) >= PolylinePosition(b)) e += n;
        for (int32_t i = a.Index + 1; i <= e; ++i) out.push_back(c[((i % n) + n) % n]);
    } else {
        for (int32_t i = a.Index + 1; i <= e && i < n; ++i) out.push_back(c[i]);
    }
    out.push_back(PointAtLocation(doc, obj, b));
}

bool InsertPointIntoEdge(TMapDoc& doc, TPolyEnt* obj, const TMapPoint* point) {
    if (!obj || !point || obj->HasPoint(point->Id)) return false;
    const TPt p{point->X, point->Y};
    for (TIdArray& ring : obj->Rings) {
        const size_t n = ring.size();
        if (n < 2) continue;
        const size_t segs = obj->IsPolygon() ? n : n - 1;
        for (size_t j = 0; j < segs; ++j) {
            const TMapPoint* a = doc.FindPointById(ring[j]);
            const TMapPoint* b = doc.FindPointById(ring[(j + 1) % n]);
            if (!a || !b) continue;
            double t = 0;
            if (DistPtSegment(p, {a->X, a->Y}, {b->X, b->Y}, t) <= Coincide && t > 0 && t < 1) {
                ring.insert(ring.begin() + static_cast<std::ptrdiff_t>(j + 1), point->Id);
                doc.SetModified(true);
                doc.ObjectGeometryChanged(obj);
                return true;
            }
        }
    }
    return false;
}

int32_t IndexOfId(const TIdArray& ids, int32_t id) {
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id) return static_cast<int32_t>(i);
    return -1;
}

int32_t FindOrCreateVertexId(TMapDoc& doc, TPt pt, int32_t layerNo) {
    if (const TMapPoint* p = doc.NearestPoint(pt, Coincide, 0)) return p->Id;
    return CreateVertexPoint(doc, pt, layerNo)->Id;
}

int32_t DeleteUnusedVertexPoints(TMapDoc& doc, const TIdArray& ids) {
    int32_t n = 0;
    for (int32_t id : ids) {
        TMapPoint* p = doc.FindPointById(id);
        if (!p || !IsPlainVertexPoint(doc, p) || doc.IsPointUsed(id)) continue;
        doc.RemoveObject(p);
        ++n;
    }
    return n;
}

bool MergeCoincidentPoints(TMapDoc& doc, const TIdArray& newIds, TMapObject*& conflict) {
    conflict = nullptr;
    if (newIds.empty()) return true;
    const std::unordered_set<int32_t> fresh(newIds.begin(), newIds.end());
    // Cell numbers stay 64-bit and the pair is hashed, so no coordinate range folds two cells into one.
    using TCell = std::pair<int64_t, int64_t>;
    std::unordered_map<TCell, std::vector<int32_t>, TCellHash> grid;
    std::vector<TMapPoint*> older;
    for (const auto& o : doc.Objects) {
        auto* p = dynamic_cast<TMapPoint*>(o.get());
        if (!p || fresh.count(p->Id)) continue;
        grid[{TPointLookup::Cell(p->X), TPointLookup::Cell(p->Y)}].push_back(
            static_cast<int32_t>(older.size()));
        older.push_back(p);
    }
    for (int32_t id : newIds) {
        TMapPoint* p = doc.FindPointById(id);
        if (!p) continue;
        const int64_t cx = TPointLookup::Cell(p->X), cy = TPointLookup::Cell(p->Y);
        int32_t best = -1;
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy) {
                auto it = grid.find({cx + dx, cy + dy});
                if (it == grid.end()) continue;
                for (int32_t i : it->second)
                    if (older[i] != p && (best < 0 || i < best) &&
                        PtDist({older[i]->X, older[i]->Y}, {p->X, p->Y}) <= Coincide)
                        best = i;
            }
        if (best < 0) continue;
        if (!doc.MergePoints(older[best], p, conflict) && conflict) return false;
    }
    return true;
}
