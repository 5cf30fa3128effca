/*
 * Finds where a first line meets a list of picked lines and turns intersection points into new
 * vertices of those lines. ToggleLineIxItem builds the list; ComputeLineIntersections refreshes it
 * from the map, splits the lines into segments and gathers the points into sorted rows. Vertex
 * insertion is a second stage: PlanHitInsertion collects all insertions first and
 * ApplyHitInsertions carries them out together, because planned side numbers refer to the rings as
 * they were before the first insertion.
 */
#include "construct/uLineIx.h"

#include "model/uMapDoc.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

constexpr double MergeTol = 1e-4; // rows and existing points closer than this are one point

bool SameEnds(const TBaseline& a, const TBaseline& b) {
    return (PtDist(a.A, b.A) < 1e-6 && PtDist(a.B, b.B) < 1e-6) ||
           (PtDist(a.A, b.B) < 1e-6 && PtDist(a.B, b.A) < 1e-6);
}

// Re-reads the line's object and ends; false when its object is gone.
bool RefreshLine(const TMapDoc& map, TBaseline& line, int32_t objId) {
    bool alive = true;
    if (objId > 0) {
        // An id that now belongs to something other than a TPolyEnt gives null here and counts as
        // gone too.
        line.Obj = dynamic_cast<TPolyEnt*>(map.FindById(objId));
        alive = line.Obj != nullptr;
    }
    // An end whose point is not found keeps its last coordinates.
    if (line.PointIdA > 0)
        if (const TMapPoint* p = map.FindPointById(line.PointIdA)) line.A = {p->X, p->Y};
    if (line.PointIdB > 0)
        if (const TMapPoint* p = map.FindPointById(line.PointIdB)) line.B = {p->X, p->Y};
    return alive;
}

// Sides of one ring that touch: never intersected with each other.
bool Neighbours(const TPolyEnt* poly, int32_t n, int32_t i, int32_t k) {
    // A polygon's last side touches its first: with n = 4, sides 3 and 0 are neighbours since (3 +
    // 1) % 4 is 0. An open line has no such wrap.
    if (poly->IsPolygon()) return i == k || (i + 1) % n == k || (k + 1) % n == i;
    return std::abs(i - k) <= 1;
}

} // namespace

bool SameLineIxItem(const TLineIxItem& a, const TLineIxItem& b, bool whole) {
    // An item with an object never equals one without, even where their ends coincide.
    if (a.Line.Obj || b.Line.Obj)
        return a.Line.Obj == b.Line.Obj &&
               (whole || (a.Line.Ring == b.Line.Ring && a.Line.Segment == b.Line.Segment));
    return SameEnds(a.Line, b.Line);
}

bool ToggleLineIxItem(TLineIxItems& items, const TBaseline& line, bool whole) {
    TLineIxItem item;
    item.Line = line;
    item.ObjId = line.Obj ? line.Obj->Id : 0;
    const size_t before = items.size();
    // In whole mode picking another side of a listed object takes that object out, as the sides
    // are not compared.
    std::erase_if(items, [&](const TLineIxItem& i) { return SameLineIxItem(i, item, whole); });
    if (items.size() != before) return false;
    items.push_back(item);
    return true;
}

void RefreshLineIxItems(const TMapDoc& map, TBaseline& base, int32_t baseId, TLineIxItems& items) {
    // The result is not needed for the first line: with Obj null it goes on as the plain line A-B.
    RefreshLine(map, base, baseId);
    std::erase_if(items, [&](TLineIxItem& i) { return !RefreshLine(map, i.Line, i.ObjId); });
}

TLineIxSegs LineIxSegments(const TMapDoc& map, const TBaseline& line, bool whole) {
    TLineIxSegs segs;
    const auto* poly = dynamic_cast<const TPolyEnt*>(line.Obj);
    if (!whole || !poly) {
        // Both ends may be extended, so in whole mode a line through two points still acts as an
        // endless line in the second pass.
        segs.push_back({line.A, line.B, line.Ring, line.Segment, true, true});
        return segs;
    }
    for (size_t r = 0; r < poly->Rings.size(); ++r) {
        const TPtArray c = map.RingCoords(poly, static_cast<int32_t>(r));
        const size_t n = c.size();
        const size_t sides = poly->IsPolygon() ? n : (n > 0 ? n - 1 : 0);
        for (size_t i = 0; i < sides && n > 1; ++i) {
            const TPt a = c[i], b = c[(i + 1) % n];
            // Repeated vertices give a side without direction. It is left out, but i still counts
            // it, so Side keeps matching the ring's own numbering.
            if (PtDist(a, b) < 1e-9) continue;
            const bool open = !poly->IsPolygon();
            segs.push_back({a, b, static_cast<int32_t>(r), static_cast<int32_t>(i), open && i == 0,
                            open && i + 1 == sides});
        }
    }
    return segs;
}

TLineIxRows ComputeLineIntersections(const TMapDoc& map, TBaseline& base, int32_t baseId, TLineIxItems& items,
                                     bool whole, int32_t& missCount) {
    TLineIxRows rows;
    missCount = 0;
    RefreshLineIxItems(map, base, baseId, items);
    const TLineIxSegs first = LineIxSegments(map, base, whole);
    const auto* basePoly = dynamic_cast<const TPolyEnt*>(base.Obj);
    for (size_t it = 0; it < items.size(); ++it) {
        const TBaseline& line = items[it].Line;
        // Several picked sides of one object would give the same segments again in whole mode; the
        // first item stands for them all, and the later ones are not counted as misses.
        if (whole && line.Obj &&
            std::any_of(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(it),
                        [&](const TLineIxItem& e) { return e.Line.Obj == line.Obj; }))
            continue;
        const TLineIxSegs segs = LineIxSegments(map, line, whole);
        const bool sameObj = whole && basePoly && line.Obj == basePoly;
        bool found = false;
        // In whole mode the first pass takes real meetings only, and extensions are tried just for
        // an item that had none. Segment mode has one pass and treats both lines as endless.
        for (int pass = 0; pass < (whole ? 2 : 1) && !found; ++pass)
            for (size_t j = 0; j < first.size(); ++j)
                for (const TLineIxSeg& k : segs) {
                    const TLineIxSeg& s = first[j];
                    if (sameObj && s.Ring == k.Ring) {
                        const auto n = static_cast<int32_t>(map.RingCoords(basePoly, s.Ring).size());
                        if (Neighbours(basePoly, n, s.Side, k.Side)) continue;
                    }
                    const double ls = PtDist(s.A, s.B), lk = PtDist(k.A, k.B);
                    if (ls < 1e-9 || lk < 1e-9) continue;
                    TPt p;
                    double t = 0, u = 0;
                    if (!LineIntersection(s.A, s.B, k.A, k.B, p, t, u)) continue;
                    // The line parameters become metres along each segment, so the tolerance means
                    // the same on short and long sides.
                    const double ds = t * ls, dk = u * lk;
                    if (whole) {
                        const auto within = [&](const TLineIxSeg& g, double d, double len) {
                            return (d >= -MergeTol || (pass == 1 && g.ExtStart)) &&
                                   (d <= len + MergeTol || (pass == 1 && g.ExtEnd));
                        };
                        if (!within(s, ds, ls) || !within(k, dk, lk)) continue;
                    }
                    found = true;
                    // A point within 1e-4 of an end is not inside: a vertex is there already.
                    const bool onBase = ds > MergeTol && ds < ls - MergeTol;
                    const bool onSeg = dk > MergeTol && dk < lk - MergeTol;
                    TLineIxRow* row = nullptr;
                    for (auto r = rows.rbegin(); r != rows.rend() && !row; ++r)
                        if (PtDist(r->P, p) < MergeTol) row = &*r;
                    if (row) {
                        row->OnBase = row->OnBase || onBase;
                    } else {
                        // With j = 2 and ds = 15.5 the key is 20000015.5, so rows of a later
                        // segment come after those of an earlier one.
                        rows.push_back({p, onBase, static_cast<double>(j) * 10000000.0 + ds, {}});
                        row = &rows.back();
                    }
                    const auto item = static_cast<int32_t>(it);
                    // An item is listed once per point, though a line through a ring vertex meets
                    // two sides there.
                    if (std::none_of(row->Hits.begin(), row->Hits.end(),
                                     [&](const TLineIxHit& h) { return h.Item == item; }))
                        row->Hits.push_back({item, onSeg});
                }
        if (!found) ++missCount;
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TLineIxRow& a, const TLineIxRow& b) { return a.Key < b.Key; });
    return rows;
}

void PlanHitInsertion(THitInsArray& plan, const TMapDoc& map, TPolyEnt* obj, int32_t pointId, TPt p) {
    if (!obj || obj->HasPoint(pointId)) return;
    // Starting from the tolerance rejects sides farther away. On a tie the earlier side stays, as
    // for a point at the vertex two sides share.
    double best = MergeTol;
    THitIns hit;
    bool any = false;
    for (size_t r = 0; r < obj->Rings.size(); ++r) {
        const TPtArray c = map.RingCoords(obj, static_cast<int32_t>(r));
        const size_t n = c.size();
        const size_t sides = obj->IsPolygon() ? n : (n > 0 ? n - 1 : 0);
        for (size_t i = 0; i < sides && n > 1; ++i) {
            const double d = DistPtSegment(p, c[i], c[(i + 1) % n]);
            if (d > best || (any && d == best)) continue;
            best = d;
            any = true;
            hit = {obj, static_cast<int32_t>(r), static_cast<int32_t>(i), PtDist(c[i], p), pointId};
        }
    }
    if (!any) return;
    // The exact comparison of Dist works because the same point and side give the same computed
    // distance.
    const bool known = std::any_of(plan.begin(), plan.end(), [&](const THitIns& h) {
        return h.Obj == hit.Obj && h.Ring == hit.Ring && h.Side == hit.Side && h.Dist == hit.Dist &&
               h.PointId == hit.PointId;
    });
    if (!known) plan.push_back(hit);
}

void ApplyHitInsertions(const THitInsArray& plan) {
    // Each object's entries in plan order, the objects in the order they first come: an object
    // reads its own entries, not the whole plan.
    std::vector<TPolyEnt*> objects;
    std::unordered_map<const TPolyEnt*, std::vector<size_t>> entries;
    for (size_t i = 0; i < plan.size(); ++i) {
        const auto [at, fresh] = entries.try_emplace(plan[i].Obj);
        if (fresh) objects.push_back(plan[i].Obj);
        at->second.push_back(i);
    }
    for (TPolyEnt* obj : objects) {
        const std::vector<size_t>& own = entries[obj];
        for (size_t r = 0; r < obj->Rings.size(); ++r) {
            TRingInsArray ring;
            for (const size_t i : own)
                if (const THitIns& h = plan[i]; h.Ring == static_cast<int32_t>(r))
                    ring.push_back({h.Side, h.Dist, h.PointId});
            // All points of a ring go in with one call, because their side numbers were taken
            // before any of them was inserted.
            if (!ring.empty()) InsertRingPoints(*obj, static_cast<int32_t>(r), ring);
        }
    }
}
