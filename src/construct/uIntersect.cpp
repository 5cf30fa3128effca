#include "construct/uIntersect.h"

#include "model/uBoxSweep.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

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

// How far from its side's box a crossing that the tests below accept can lie: the crossing may
// stick out Tol beyond the side's end, and the line parameters carry rounding errors of up to
// about 2.2e-7 times the sides' lengths (the crossing's determinant is never below 1e-9 of their
// product). Boxes grown by this meet for every pair of sides that can cross, with room to spare.
double SideReach(const TSide& s) {
    return Tol + 1e-5 * PtDist(s.A, s.B) + 1e-6;
}

// One ring's sides with grown boxes, and the boxes of runs of sides (and of runs of runs), so that
// the sides near a box are found in their order without a test of each side of a long line.
constexpr size_t RunLength = 16;

struct TRingSides {
    std::vector<TSide> Sides;
    std::vector<TBBox> SideBoxes;
    std::vector<TBBox> Runs;    // RunLength sides each
    std::vector<TBBox> RunRuns; // RunLength runs each
    TBBox Box;

    void Build() {
        for (const TSide& s : Sides) {
            SideBoxes.push_back(BoxInflate(BoxOfPoints(TPtArray{s.A, s.B}), SideReach(s)));
            if (SideBoxes.size() % RunLength == 1) Runs.push_back(BoxEmpty());
            BoxExtendBox(Runs.back(), SideBoxes.back());
        }
        for (size_t r = 0; r < Runs.size(); ++r) {
            if (r % RunLength == 0) RunRuns.push_back(BoxEmpty());
            BoxExtendBox(RunRuns.back(), Runs[r]);
            BoxExtendBox(Box, Runs[r]);
        }
    }
    // f(side index) for the sides whose grown box meets box, in side order.
    template <class F> void ForSidesMeeting(const TBBox& box, F&& f) const {
        if (!BoxesIntersect(Box, box)) return;
        for (size_t rr = 0; rr < RunRuns.size(); ++rr) {
            if (!BoxesIntersect(RunRuns[rr], box)) continue;
            const size_t runEnd = std::min(Runs.size(), (rr + 1) * RunLength);
            for (size_t r = rr * RunLength; r < runEnd; ++r) {
                if (!BoxesIntersect(Runs[r], box)) continue;
                const size_t sideEnd = std::min(Sides.size(), (r + 1) * RunLength);
                for (size_t s = r * RunLength; s < sideEnd; ++s)
                    if (BoxesIntersect(SideBoxes[s], box)) f(s);
            }
        }
    }
};

struct TObjectSides {
    std::vector<TRingSides> Rings;
    TBBox Box;
};

TObjectSides ObjectSidesOf(const TMapDoc& map, const TPolyEnt& obj) {
    TObjectSides o;
    for (size_t r = 0; r < obj.Rings.size(); ++r) {
        TRingSides ring;
        ring.Sides = SidesOf(map, obj, static_cast<int32_t>(r));
        ring.Build();
        BoxExtendBox(o.Box, ring.Box);
        o.Rings.push_back(std::move(ring));
    }
    return o;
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

// The results by position: cells twice Tol wide, so that the results within Tol of a point are
// in its own cell or the eight around it.
class TResultCells {
public:
    explicit TResultCells(const TIxArray& results) : Results(results) {}

    // The last result within Tol of p, or -1.
    int64_t LastNear(TPt p) const {
        int64_t last = -1;
        const int64_t cx = Cell(p.X), cy = Cell(p.Y);
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy) {
                const auto it = Cells.find(Key(cx + dx, cy + dy));
                if (it == Cells.end()) continue;
                // Each cell lists its results in order: the last near one is the one wanted.
                for (auto k = it->second.rbegin(); k != it->second.rend(); ++k)
                    if (*k > last && PtDist(Results[static_cast<size_t>(*k)].P, p) <= Tol) {
                        last = *k;
                        break;
                    }
            }
        return last;
    }
    void Add(int64_t index) {
        const TPt p = Results[static_cast<size_t>(index)].P;
        Cells[Key(Cell(p.X), Cell(p.Y))].push_back(index);
    }

private:
    static int64_t Cell(double v) {
        // Clamped far beyond any map: the distance test still decides there.
        const double c = std::floor(v / (2 * Tol));
        return static_cast<int64_t>(std::clamp(c, -1e15, 1e15));
    }
    static uint64_t Key(int64_t cx, int64_t cy) {
        return static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(cy);
    }
    const TIxArray& Results;
    // Cells whose keys collide share a list, which the distance test sorts out.
    std::unordered_map<uint64_t, std::vector<int64_t>> Cells;
};

} // namespace

TIxArray ComputeObjectIntersections(const TMapDoc& map, const std::vector<TPolyEnt*>& objects) {
    TIxArray results;
    TResultCells cells(results);
    std::vector<TObjectSides> sides;
    sides.reserve(objects.size());
    TBoxSweep sweep;
    for (size_t i = 0; i < objects.size(); ++i) {
        sides.push_back(ObjectSidesOf(map, *objects[i]));
        if (!BoxIsEmpty(sides.back().Box)) sweep.Add(i, sides.back().Box);
    }
    sweep.Build();
    std::vector<size_t> partners;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (BoxIsEmpty(sides[i].Box)) continue;
        sweep.Query(sides[i].Box, partners);
        for (const size_t j : partners) {
            if (j <= i) continue;
            TPolyEnt* first = objects[i];
            TPolyEnt* second = objects[j];
            for (const TRingSides& ring1 : sides[i].Rings)
                for (const TRingSides& ring2 : sides[j].Rings) {
                    // The sides of a long line near a small parcel, without a test of each.
                    ring1.ForSidesMeeting(ring2.Box, [&](size_t k) {
                        const TSide& s1 = ring1.Sides[k];
                        ring2.ForSidesMeeting(ring1.SideBoxes[k], [&](size_t l) {
                            const TSide& s2 = ring2.Sides[l];
                            TPt p;
                            double t = 0, u = 0;
                            if (!LineIntersection(s1.A, s1.B, s2.A, s2.B, p, t, u)) return;
                            const double w = PtDist(s1.A, s1.B), c = PtDist(s2.A, s2.B);
                            const double h = t * w, g = u * c;
                            if (h < -Tol || h > w + Tol || g < -Tol || g > c + Tol) return;
                            const bool vertex1 = h <= Tol || h >= w - Tol, vertex2 = g <= Tol || g >= c - Tol;
                            if (vertex1 && vertex2) return; // a common or touching break point
                            int64_t at = cells.LastNear(p);
                            if (at < 0) {
                                results.push_back(
                                    {p, 0, {}, Caption(*first, vertex1), Caption(*second, vertex2)});
                                at = static_cast<int64_t>(results.size()) - 1;
                                cells.Add(at);
                            }
                            TIxPoint& r = results[static_cast<size_t>(at)];
                            if (vertex1) r.PointId = h > Tol ? s1.EndId : s1.StartId;
                            if (vertex2) r.PointId = g > Tol ? s2.EndId : s2.StartId;
                            if (!vertex1) AddHit(r, first, s1, h);
                            if (!vertex2) AddHit(r, second, s2, g);
                        });
                    });
                }
        }
    }
    // The nearest points through the view index, not a walk over the map for each result.
    if (std::any_of(results.begin(), results.end(), [](const TIxPoint& r) { return r.PointId == 0; }))
        map.ReadyViewIndexForChanges();
    for (TIxPoint& r : results)
        if (r.PointId == 0)
            if (const TMapPoint* pt = map.NearestPoint(r.P, Tol, 0)) r.PointId = pt->Id;
    return results;
}
