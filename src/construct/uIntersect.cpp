#include "construct/uIntersect.h"

#include "model/uMapDoc.h"
#include "model/uModel.h"

#include <fmt/printf.h>

#include <algorithm>

namespace {

constexpr double Tol = 1e-4; // crossings, vertices and existing points this close are one

struct TSide {
    TPt A, B;
    int32_t Ring = 0;
    int32_t Side = 0;
    int32_t StartId = 0;
    int32_t EndId = 0;
};

std::vector<TSide> SidesOf(const TMapDoc& map, const TPolyEnt& obj, int32_t ring) {
    std::vector<TSide> sides;
    const TPtArray c = map.RingCoords(&obj, ring);
    const TIdArray& ids = obj.Rings[static_cast<size_t>(ring)];
    const size_t n = std::min(c.size(), ids.size());
    const size_t count = obj.IsPolygon() ? n : (n > 0 ? n - 1 : 0);
    for (size_t k = 0; k < count && n > 1; ++k) {
        const size_t e = (k + 1) % n;
        if (PtDist(c[k], c[e]) < 1e-9) continue;
        sides.push_back({c[k], c[e], ring, static_cast<int32_t>(k), ids[k], ids[e]});
    }
    return sides;
}

std::string Caption(const TPolyEnt& obj, bool onVertex) {
    return fmt::sprintf("%s #%d (%s)", ObjKindName(obj.GetKind()), obj.Id,
                        onVertex ? "töréspont" : "szakaszon");
}

void AddHit(TIxPoint& r, TPolyEnt* obj, const TSide& s, double dist) {
    const bool known = std::any_of(r.Hits.begin(), r.Hits.end(),
                                   [&](const TIxHit& h) { return h.Obj == obj && h.Ring == s.Ring; });
    if (!known) r.Hits.push_back({obj, s.Ring, s.Side, dist});
}

} // namespace

TIxArray ComputeObjectIntersections(const TMapDoc& map, const std::vector<TPolyEnt*>& objects) {
    TIxArray results;
    for (size_t i = 0; i < objects.size(); ++i)
        for (size_t j = i + 1; j < objects.size(); ++j) {
            TPolyEnt* first = objects[i];
            TPolyEnt* second = objects[j];
            for (size_t ri = 0; ri < first->Rings.size(); ++ri)
                for (size_t rj = 0; rj < second->Rings.size(); ++rj) {
                    const auto sides1 = SidesOf(map, *first, static_cast<int32_t>(ri));
                    const auto sides2 = SidesOf(map, *second, static_cast<int32_t>(rj));
                    for (const TSide& s1 : sides1)
                        for (const TSide& s2 : sides2) {
                            TPt p;
                            double t = 0, u = 0;
                            if (!LineIntersection(s1.A, s1.B, s2.A, s2.B, p, t, u)) continue;
                            const double w = PtDist(s1.A, s1.B), c = PtDist(s2.A, s2.B);
                            const double h = t * w, g = u * c;
                            if (h < -Tol || h > w + Tol || g < -Tol || g > c + Tol) continue;
                            const bool vertex1 = h <= Tol || h >= w - Tol, vertex2 = g <= Tol || g >= c - Tol;
                            if (vertex1 && vertex2) continue; // a common or touching break point
                            TIxPoint* r = nullptr;
                            for (TIxPoint& q : results)
                                if (PtDist(q.P, p) <= Tol) r = &q; // the last one that is near
                            if (!r) {
                                results.push_back(
                                    {p, 0, {}, Caption(*first, vertex1), Caption(*second, vertex2)});
                                r = &results.back();
                            }
                            if (vertex1) r->PointId = h > Tol ? s1.EndId : s1.StartId;
                            if (vertex2) r->PointId = g > Tol ? s2.EndId : s2.StartId;
                            if (!vertex1) AddHit(*r, first, s1, h);
                            if (!vertex2) AddHit(*r, second, s2, g);
                        }
                }
        }
    for (TIxPoint& r : results)
        if (r.PointId == 0)
            if (const TMapPoint* pt = map.NearestPoint(r.P, Tol, 0)) r.PointId = pt->Id;
    return results;
}
