/*
 * Plans vertex moves that bring polygon areas to given targets. PlanAreaFit groups polygons that
 * share free outer-ring vertices: one standing alone has its sides shifted parallel by
 * FitRingArea, while a group is solved together by FitAreasJointly. The results gather in one map
 * from point id to new position, which later groups and the final statistics read, so the area of
 * a polygon is recomputed after all groups are done. Planning leaves the document unchanged;
 * ApplyAreaFitMoves is the separate step that hands the moves over to it.
 */
#include "construct/uAreaFit.h"

#include "model/uMapDoc.h"
#include "model/uModel.h"

#include <cmath>
#include <limits>
#include <numeric>
#include <set>

namespace {

constexpr double NoChange = 1e-4;     // m²: closer than this a target counts as reached
constexpr double SingleAccept = 0.01; // m²: the parallel shift is a 3-step Newton on a quadratic
constexpr double BlockAccept = 1e-6;
constexpr double Converged = 1e-9;
constexpr int MaxIterations = 30;
constexpr int NewtonSteps = 3;
constexpr double MinSide = 1e-9;
constexpr double MinRingArea = 1e-9;
constexpr double MoveEps = 1e-9;
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Returns the ring without its repeated closing vertex: 5, 6, 7, 5 gives 5, 6, 7. Left in, the
// repeat would form a zero-length side, which FitRingArea rejects.
TIdArray RingIds(const TPolyEnt* poly, size_t ring) {
    TIdArray ids = poly->Rings[ring];
    if (ids.size() > 1 && ids.back() == ids.front()) ids.pop_back();
    return ids;
}

TPt PointPos(const TMapDoc& doc, int32_t id) {
    const TMapPoint* p = doc.FindPointById(id);
    return p ? TPt{p->X, p->Y} : TPt{};
}

TPt PosWith(const TMapDoc& doc, int32_t id, const TPointPositions& positions) {
    auto it = positions.find(id);
    return it != positions.end() ? it->second : PointPos(doc, id);
}

// A dot product of zero or less means a side turned by 90 degrees or more, or shrank to nothing:
// (10, 0) becoming (-1, 0) gives -10. Both arrays must hold the same vertices in the same order; a
// side of zero length beforehand also counts as turned.
bool SideTurnsOver(const TPtArray& before, const TPtArray& after) {
    const size_t n = before.size();
    for (size_t i = 0; i < n; ++i)
        if (Dot(before[(i + 1) % n] - before[i], after[(i + 1) % n] - after[i]) <= 0) return true;
    return false;
}

int32_t Find(std::vector<int32_t>& parent, int32_t i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

} // namespace

// Side i runs from vertex i to the next one. Movable sides shift by t along their normals, the
// others stay, and a vertex lands where the lines of its two sides now cross, so side directions
// are kept. Fixed vertices and those between two immovable sides do not move. res must not be the
// same array as pts, which is read throughout; a fixedVertex of another size means nothing is
// fixed.
void ShiftSides(TPtArray& res, const TPtArray& pts, const TBoolArray& fixedVertex,
                const TBoolArray& movableSide, const std::vector<double>& nx, const std::vector<double>& ny,
                double t) {
    const size_t n = pts.size();
    res = pts;
    auto offset = [&](size_t side) { return movableSide[side] ? TPt{nx[side] * t, ny[side] * t} : TPt{}; };
    for (size_t i = 0; i < n; ++i) {
        const size_t p = (i + n - 1) % n, next = (i + 1) % n;
        if ((fixedVertex.size() == n && fixedVertex[i]) || (!movableSide[p] && !movableSide[i])) continue;
        const TPt a1 = pts[p] + offset(p), a2 = pts[i] + offset(p);
        const TPt b1 = pts[i] + offset(i), b2 = pts[next] + offset(i);
        const double lens = PtDist(a1, a2) * PtDist(b1, b2);
        TPt x;
        double ta = 0, tb = 0;
        // The cross product over the lengths is the sine of the angle between the sides. Nearly
        // parallel sides have no stable crossing, so the vertex then moves with a movable side's
        // offset; testing lens first avoids a division by zero.
        if (lens > 0 && std::fabs(Cross(a2 - a1, b2 - b1)) / lens > 1e-9 &&
            LineIntersection(a1, a2, b1, b2, x, ta, tb))
            res[i] = x;
        else
            res[i] = pts[i] + (movableSide[p] ? offset(p) : offset(i));
    }
}

bool FitRingArea(const TPtArray& pts, const TBoolArray& fixed, double target, TPtArray& newPts, double& shift,
                 std::string& msg) {
    newPts = pts;
    shift = 0;
    msg.clear();
    const size_t n = pts.size();
    if (n < 3) {
        msg = "kevesebb mint 3 töréspont";
        return false;
    }
    if (target <= 0) {
        msg = "a terület nem lehet 0 vagy negatív";
        return false;
    }
    TPtArray L(n);
    // Areas are computed relative to the first vertex. Products of coordinates near 1e6 are about
    // 1e12, where neighbouring doubles lie about 1e-4 apart, as coarse as the NoChange limit.
    for (size_t i = 0; i < n; ++i) L[i] = pts[i] - pts[0];
    const double A0 = PolygonArea(L);
    if (std::fabs(A0) < MinRingArea) {
        msg = "nulla területű gyűrű";
        return false;
    }
    const double s = A0 > 0 ? 1 : -1, A = std::fabs(A0);
    const TBoolArray fx = fixed.size() == n ? fixed : TBoolArray(n, false);
    std::vector<double> nx(n), ny(n);
    TBoolArray movable(n);
    bool anyMovable = false;
    for (size_t i = 0; i < n; ++i) {
        const TPt d = L[(i + 1) % n] - L[i];
        const double len = PtLen(d);
        if (len < MinSide) {
            msg = "nulla hosszúságú oldal";
            return false;
        }
        // s cancels the ring's orientation, so the normals point outwards and a positive t
        // enlarges the ring. In a counter-clockwise ring the bottom side (10, 0) gets the normal
        // (0, -1).
        nx[i] = s * d.Y / len;
        ny[i] = -s * d.X / len;
        // One fixed end is enough to hold a side, since a parallel shift would move both of its
        // ends.
        movable[i] = !fx[i] && !fx[(i + 1) % n];
        anyMovable = anyMovable || movable[i];
    }
    if (!anyMovable) {
        msg = "nincs mozdítható oldal (minden oldalnak van rögzített végpontja)";
        return false;
    }
    if (std::fabs(target - A) <= NoChange) {
        msg = "nincs változás";
        return true;
    }
    TPtArray R;
    // f shifts the original ring L afresh for every t and leaves the result in R, so R belongs to
    // the latest call.
    auto f = [&](double t) {
        ShiftSides(R, L, fx, movable, nx, ny, t);
        return s * PolygonArea(R);
    };
    // The area is modelled as A + b*t + c*t*t, and the samples at 1 and -1 give b and c. A 10 by
    // 10 square with all sides movable has f(1) = 144 and f(-1) = 64, so c = 4 and b = 40; for a
    // target of 121 the roots are 0.5 and -10.5.
    const double f1 = f(1), fm1 = f(-1);
    const double c = (f1 + fm1) / 2 - A, b = (f1 - fm1) / 2;
    double t = 0;
    // c vanishes when the area grows linearly, as in a 10 by 10 square with two fixed corners on
    // one side: the opposite side alone moves, b is 10, and a target of 130 gives t = 3.
    if (std::fabs(c) >= 1e-12) {
        const double D = b * b - 4 * c * (A - target);
        if (D < 0) {
            msg = "a terület így nem érhető el";
            return false;
        }
        const double r1 = (std::sqrt(D) - b) / (2 * c), r2 = (-b - std::sqrt(D)) / (2 * c);
        // The root nearer zero is the smaller change; in the square above, -10.5 would push the
        // sides past each other.
        t = std::fabs(r2) < std::fabs(r1) ? r2 : r1;
    } else {
        if (std::fabs(b) < 1e-12) {
            msg = "az eltolás nem változtat a területen";
            return false;
        }
        t = (target - A) / b;
    }
    for (int step = 0; step < NewtonSteps; ++step) {
        const double ft = f(t), slope = 2 * c * t + b;
        if (std::fabs(ft - target) < Converged || std::fabs(slope) < 1e-12) break;
        t -= (ft - target) / slope;
    }
    // The loop may have changed t after its last call of f, so this call also brings R in line
    // with the final t before it is tested and copied.
    const double ft = f(t);
    if (SideTurnsOver(L, R)) {
        msg = "túl nagy változás: egy oldal átfordulna";
        return false;
    }
    if (std::fabs(ft - target) > SingleAccept) {
        msg = "a terület nem érhető el pontosan";
        return false;
    }
    for (size_t i = 0; i < n; ++i) newPts[i] = R[i] + pts[0];
    shift = t;
    return true;
}

// Gaussian elimination with row swaps, then back-substitution. a holds n by n values row by row
// and is destroyed; b enters as the right side and leaves as the solution. On false, for a pivot
// below 1e-12, both may already be partly changed.
bool SolveLinearSystem(std::vector<double>& a, std::vector<double>& b, int32_t n) {
    for (int32_t col = 0; col < n; ++col) {
        int32_t piv = col;
        for (int32_t r = col + 1; r < n; ++r)
            if (std::fabs(a[r * n + col]) > std::fabs(a[piv * n + col])) piv = r;
        if (std::fabs(a[piv * n + col]) < 1e-12) return false;
        if (piv != col) {
            for (int32_t k = 0; k < n; ++k) std::swap(a[col * n + k], a[piv * n + k]);
            std::swap(b[col], b[piv]);
        }
        for (int32_t r = col + 1; r < n; ++r) {
            const double f = a[r * n + col] / a[col * n + col];
            for (int32_t k = col; k < n; ++k) a[r * n + k] -= f * a[col * n + k];
            b[r] -= f * b[col];
        }
    }
    for (int32_t r = n - 1; r >= 0; --r) {
        double sum = b[r];
        for (int32_t k = r + 1; k < n; ++k) sum -= a[r * n + k] * b[k];
        b[r] = sum / a[r * n + r];
    }
    return true;
}

double PolyAreaWith(const TMapDoc& doc, const TPolyEnt* poly, const TPointPositions& positions) {
    double area = 0;
    for (size_t k = 0; k < poly->Rings.size(); ++k) {
        TPtArray ring;
        for (int32_t id : RingIds(poly, k)) ring.push_back(PosWith(doc, id, positions));
        const double a = std::fabs(PolygonArea(ring));
        area += k == 0 ? a : -a;
    }
    return area;
}

// Repeats Newton steps on all areas at once, taking the smallest combined vertex move that cancels
// the linearised errors. unknowns must number the movable point ids from 0 without gaps, since the
// numbers index x and idOf, and targets must run parallel to polys. positions supplies the start
// values and is written only on success, so a failure leaves earlier results intact.
bool FitAreasJointly(const TMapDoc& doc, const std::vector<TPolyEnt*>& polys,
                     const std::vector<double>& targets, const std::map<int32_t, int32_t>& unknowns,
                     TPointPositions& positions, std::string& msg) {
    msg.clear();
    const int32_t m = static_cast<int32_t>(unknowns.size());
    if (m == 0) {
        msg = "nincs mozdítható pont";
        return false;
    }
    std::vector<int32_t> idOf(m);
    for (const auto& [id, u] : unknowns) idOf[u] = id;
    const TPt origin = PosWith(doc, idOf[0], positions);
    std::vector<TPt> x(m);
    for (int32_t u = 0; u < m; ++u) x[u] = PosWith(doc, idOf[u], positions) - origin;
    auto pos = [&](int32_t id) {
        auto it = unknowns.find(id);
        return it != unknowns.end() ? x[it->second] : PosWith(doc, id, positions) - origin;
    };
    auto ringPts = [&](const TPolyEnt* poly, size_t k) {
        TPtArray pts;
        for (int32_t id : RingIds(poly, k)) pts.push_back(pos(id));
        return pts;
    };
    auto area = [&](const TPolyEnt* poly) {
        double a = 0;
        for (size_t k = 0; k < poly->Rings.size(); ++k)
            a += (k == 0 ? 1 : -1) * std::fabs(PolygonArea(ringPts(poly, k)));
        return a;
    };
    std::vector<size_t> active;
    for (size_t i = 0; i < polys.size(); ++i) {
        if (polys[i]->Rings.empty()) continue;
        for (int32_t id : polys[i]->Rings[0])
            if (unknowns.count(id)) {
                active.push_back(i);
                break;
            }
    }
    if (active.empty()) {
        msg = "nincs mozdítható pont";
        return false;
    }
    std::vector<TPtRings> before;
    for (const TPolyEnt* poly : polys) {
        TPtRings rings;
        for (size_t k = 0; k < poly->Rings.size(); ++k) rings.push_back(ringPts(poly, k));
        before.push_back(rings);
    }
    const int32_t rows = static_cast<int32_t>(active.size());
    for (int iter = 0; iter < MaxIterations; ++iter) {
        std::vector<double> res(rows);
        double worst = 0;
        for (int32_t i = 0; i < rows; ++i) {
            res[i] = area(polys[active[i]]) - targets[active[i]];
            worst = std::max(worst, std::fabs(res[i]));
        }
        if (worst < Converged) break;
        std::vector<double> J(static_cast<size_t>(rows) * 2 * m, 0.0);
        for (int32_t i = 0; i < rows; ++i) {
            const TPolyEnt* poly = polys[active[i]];
            for (size_t k = 0; k < poly->Rings.size(); ++k) {
                const TIdArray ids = RingIds(poly, k);
                const TPtArray pts = ringPts(poly, k);
                // The area is taken as an absolute value, so the derivative changes sign for a
                // clockwise ring, and once more for a hole, whose area is subtracted.
                double s = PolygonArea(pts) >= 0 ? 1 : -1;
                if (k >= 1) s = -s;
                const size_t n = ids.size();
                for (size_t j = 0; j < n; ++j) {
                    auto it = unknowns.find(ids[j]);
                    if (it == unknowns.end()) continue;
                    const TPt prev = pts[(j + n - 1) % n], next = pts[(j + 1) % n];
                    // Moving a vertex changes the area by half the coordinate difference of its
                    // neighbours. In a counter-clockwise square of side 10, the vertex (10, 0) has
                    // neighbours (0, 0) and (10, 10): 5 per unit of X, -5 per unit of Y.
                    J[i * 2 * m + 2 * it->second] += s * (next.Y - prev.Y) / 2;
                    J[i * 2 * m + 2 * it->second + 1] += s * (prev.X - next.X) / 2;
                }
            }
        }
        std::vector<double> JJt(static_cast<size_t>(rows) * rows, 0.0);
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < rows; ++c)
                for (int32_t k = 0; k < 2 * m; ++k) JJt[r * rows + c] += J[r * 2 * m + k] * J[c * 2 * m + k];
        // The system is singular when the area changes of the polygons depend on each other. On
        // success res no longer holds area errors but one multiplier per polygon, which the loop
        // below spreads over the vertices through J.
        if (!SolveLinearSystem(JJt, res, rows)) {
            msg = "nem oldható meg (a területek nem állíthatók egymástól függetlenül)";
            return false;
        }
        for (int32_t u = 0; u < m; ++u)
            for (int32_t r = 0; r < rows; ++r) {
                x[u].X -= J[r * 2 * m + 2 * u] * res[r];
                x[u].Y -= J[r * 2 * m + 2 * u + 1] * res[r];
            }
    }
    for (size_t i : active)
        if (std::fabs(area(polys[i]) - targets[i]) > BlockAccept) {
            msg = "nem konvergált";
            return false;
        }
    for (size_t i = 0; i < polys.size(); ++i)
        for (size_t k = 0; k < polys[i]->Rings.size(); ++k)
            if (SideTurnsOver(before[i][k], ringPts(polys[i], k))) {
                msg = "túl nagy változás: egy oldal átfordulna";
                return false;
            }
    for (int32_t u = 0; u < m; ++u) positions[idOf[u]] = x[u] + origin;
    return true;
}

void PlanAreaFit(TAreaFitPlan& plan, const TMapDoc& doc, const std::vector<TMapObject*>& objects,
                 const std::vector<double>& targets, const TIdArray& fixedIds) {
    plan = TAreaFitPlan{};
    TPointPositions planned;
    const std::set<const TMapObject*> selected(objects.begin(), objects.end());
    const std::set<int32_t> fixedSet(fixedIds.begin(), fixedIds.end());
    plan.Polys.resize(objects.size());
    struct TFit {
        size_t Res;
        TPolyEnt* Poly;
        double Target;
    };
    std::vector<TFit> fits;
    for (size_t i = 0; i < objects.size(); ++i) {
        TAreaFitPolyResult& r = plan.Polys[i];
        r.Obj = objects[i];
        r.Target = i < targets.size() ? targets[i] : NaN;
        r.Shift = NaN;
        auto* poly = dynamic_cast<TPolyEnt*>(objects[i]);
        if (!poly || !poly->IsPolygon() || poly->Rings.empty()) continue;
        bool missing = false;
        for (const TIdArray& ring : poly->Rings)
            for (int32_t id : ring) missing = missing || !doc.FindPointById(id);
        if (missing) {
            r.Msg = "hiányzó töréspont";
            continue;
        }
        r.CurArea = r.NewArea = doc.ObjectArea(poly);
        double fitTarget = r.Target;
        // A polygon without a usable target still takes part, with its present area as the target;
        // otherwise a neighbour in the same block could change its area unnoticed through the
        // shared vertices.
        if (std::isnan(r.Target)) {
            fitTarget = r.CurArea;
            r.Msg = "nincs megadva";
        } else if (std::fabs(r.Target - r.CurArea) <= NoChange) {
            r.Msg = "nincs változás";
        } else if (r.Target <= 0) {
            r.Msg = "a terület nem lehet 0 vagy negatív";
            fitTarget = r.CurArea;
        }
        fits.push_back({i, poly, fitTarget});
    }

    // Polygons sharing a free outer-ring vertex are joined into one block, also through a third:
    // if A and B share point 7, and B and C share point 9, all three are solved together. Fixed
    // vertices join nothing, because they cannot carry a change across.
    std::vector<int32_t> parent(fits.size());
    std::iota(parent.begin(), parent.end(), 0);
    std::map<int32_t, int32_t> firstUser;
    for (size_t f = 0; f < fits.size(); ++f)
        for (int32_t id : fits[f].Poly->Rings[0]) {
            if (fixedSet.count(id)) continue;
            auto [it, fresh] = firstUser.emplace(id, static_cast<int32_t>(f));
            if (!fresh) parent[Find(parent, static_cast<int32_t>(f))] = Find(parent, it->second);
        }
    std::map<int32_t, std::vector<size_t>> blocks;
    std::vector<int32_t> blockOrder;
    for (size_t f = 0; f < fits.size(); ++f) {
        const int32_t root = Find(parent, static_cast<int32_t>(f));
        if (!blocks.count(root)) blockOrder.push_back(root);
        blocks[root].push_back(f);
    }

    for (int32_t root : blockOrder) {
        const std::vector<size_t>& members = blocks[root];
        bool needed = false;
        for (size_t f : members)
            needed = needed || std::fabs(fits[f].Target - plan.Polys[fits[f].Res].CurArea) > NoChange;
        if (!needed) continue;
        if (members.size() == 1) {
            const TFit& fit = fits[members[0]];
            TAreaFitPolyResult& r = plan.Polys[fit.Res];
            double holes = 0;
            // The outer ring alone is fitted, so the holes are added to the target: a net 90 with
            // a hole of 10 needs an outer ring of 100.
            for (size_t k = 1; k < fit.Poly->Rings.size(); ++k) {
                TPtArray ring;
                for (int32_t id : RingIds(fit.Poly, k)) ring.push_back(PointPos(doc, id));
                holes += std::fabs(PolygonArea(ring));
            }
            const TIdArray ids = RingIds(fit.Poly, 0);
            TPtArray pts, newPts;
            TBoolArray fx;
            for (int32_t id : ids) {
                pts.push_back(PointPos(doc, id));
                fx.push_back(fixedSet.count(id) > 0);
            }
            double shift = 0;
            std::string msg;
            if (!FitRingArea(pts, fx, fit.Target + holes, newPts, shift, msg)) {
                r.Msg = msg;
                continue;
            }
            r.Fitted = true;
            r.Shift = shift;
            for (size_t j = 0; j < ids.size(); ++j)
                if (PtDist(newPts[j], pts[j]) > MoveEps) planned[ids[j]] = newPts[j];
            continue;
        }
        std::map<int32_t, int32_t> unknowns;
        std::vector<TPolyEnt*> polys;
        std::vector<double> blockTargets;
        for (size_t f : members) {
            polys.push_back(fits[f].Poly);
            blockTargets.push_back(fits[f].Target);
            for (int32_t id : RingIds(fits[f].Poly, 0))
                if (!fixedSet.count(id) && !unknowns.count(id))
                    unknowns.emplace(id, static_cast<int32_t>(unknowns.size()));
        }
        std::string msg;
        // Points outside this block's unknowns are taken from planned first, so moves of earlier
        // blocks are already counted in the areas here.
        const bool ok = FitAreasJointly(doc, polys, blockTargets, unknowns, planned, msg);
        for (size_t f : members) {
            TAreaFitPolyResult& r = plan.Polys[fits[f].Res];
            if (!ok) {
                r.Msg = "tömb: " + msg;
                continue;
            }
            r.Fitted = true;
            // This compares with the text set above for a missing target, so the two must be
            // changed together.
            if (r.Msg == "nincs megadva")
                r.Msg = "tömb: a területe marad";
            else if (r.Msg.empty())
                r.Msg = "tömb (együttes)";
        }
    }

    for (const TFit& fit : fits) {
        TAreaFitPolyResult& r = plan.Polys[fit.Res];
        r.NewArea = PolyAreaWith(doc, fit.Poly, planned);
        std::set<int32_t> seen;
        for (const TIdArray& ring : fit.Poly->Rings)
            for (int32_t id : ring) {
                auto it = planned.find(id);
                // A ring may name a point twice, as its closing vertex does; seen keeps such a
                // point from being counted twice.
                if (it == planned.end() || !seen.insert(id).second) continue;
                const double d = PtDist(it->second, PointPos(doc, id));
                if (d <= MoveEps) continue;
                ++r.Moved;
                r.MaxShift = std::max(r.MaxShift, d);
            }
        // A fit that moved no vertex is not reported as fitted, even if its solver succeeded.
        if (r.Moved == 0) r.Fitted = false;
    }
    for (const auto& [id, to] : planned) {
        const TPt from = PointPos(doc, id);
        const double d = PtDist(from, to);
        if (d <= MoveEps) continue;
        plan.Moves.push_back({id, from, to});
        plan.MaxShift = std::max(plan.MaxShift, d);
        // Counts points, not objects: the first user outside the selection settles it, however
        // many others share the point.
        for (const TMapObject* user : doc.ObjectsUsingPoint(id))
            if (!selected.count(user)) {
                ++plan.SharedMoved;
                break;
            }
    }
    for (const TAreaFitPolyResult& r : plan.Polys) {
        plan.SumCur += r.CurArea;
        plan.SumNew += r.NewArea;
    }
}

int32_t ApplyAreaFitMoves(TMapDoc& doc, const TOrthoMoveArray& moves) {
    return ApplyOrthoMoves(doc, moves);
}
