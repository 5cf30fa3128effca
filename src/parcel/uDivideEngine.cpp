/*
 * Finds the offsets of the parallel dividing lines by measuring area or weighted value on the map
 * rings, then has the clipping bridge cut one strip per part. DividePolygon drives it: it checks
 * the inputs, fixes Normal, runs one bisection per line, cuts the strips, moves the cut points
 * back onto the exact lines, collects the preview segments and calls FinishDivPlan. The order
 * matters, since the measurements read plan.Normal and the later steps read Offsets and Pieces.
 * Refused input and failed cuts go through Fail into the plan, so plan.Ok has to be read before
 * the rest.
 */
#include "parcel/uDivideEngine.h"
#include "model/uErrors.h"

#include "model/uText.h"
#include "parcel/uDivPlanFinish.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// An object that is not a polygon gives no rings, which measures as area 0 and makes DividePolygon
// refuse it.
TPtRings RingsOf(const TMapDoc& doc, const TMapObject* obj) {
    TPtRings rings;
    const auto* poly = dynamic_cast<const TPolyEnt*>(obj);
    if (!poly) return rings;
    for (size_t r = 0; r < poly->Rings.size(); ++r) rings.push_back(doc.RingCoords(poly, int32_t(r)));
    return rings;
}

// Walks the ring once, clipping it to the side where normal·p <= offset. A concave ring may fall
// into several lobes there; the walk joins them by edges running along the line, and these enclose
// no area, so the sum stays right. The result is unsigned, so ring orientation does not matter.
double ClippedRingArea(const TPtArray& ring, TPt normal, double offset) {
    const size_t m = ring.size();
    if (m < 3) return 0;
    // Shoelace over the clipped ring as it is walked, without building it.
    double twice = 0;
    size_t count = 0;
    TPt first, prev;
    auto add = [&](TPt p) {
        if (count == 0)
            first = p;
        else
            twice += prev.X * p.Y - p.X * prev.Y;
        prev = p;
        ++count;
    };
    // Relative to the first vertex: map coordinates of hundreds of kilometres would cost the
    // shoelace products their last digits.
    const TPt o = ring[0];
    double d = Dot(normal, ring[0]) - offset;
    for (size_t i = 0; i < m; ++i) {
        const TPt p = ring[i] - o, q = ring[(i + 1) % m] - o;
        const double dq = Dot(normal, ring[(i + 1) % m]) - offset;
        if (d <= 0) add(p);
        // The signs must differ strictly: a vertex exactly on the line is already added by the
        // test above and would otherwise count twice. With d = -2 and dq = 6 the crossing lies at
        // -2 / (-2 - 6) = 0.25 of the edge.
        if ((d < 0 && dq > 0) || (d > 0 && dq < 0)) add(p + (q - p) * (d / (d - dq)));
        d = dq;
    }
    if (count <= 2) return 0;
    twice += prev.X * first.Y - first.X * prev.Y;
    return std::fabs(twice) / 2;
}

struct TWeightRings {
    TPtRings Rings;
    double Weight;
};

// The rings are read once here because the bisection measures them again at each step.
std::vector<TWeightRings> WeightRingsOf(const TMapDoc& doc, const TDivWeightArray& weights) {
    std::vector<TWeightRings> out;
    for (const TDivWeight& w : weights)
        if (w.Weight != 0 && w.Polygon) out.push_back({RingsOf(doc, w.Polygon), w.Weight});
    return out;
}

double WeightedBelow(const std::vector<TWeightRings>& weights, TPt normal, double offset) {
    double sum = 0;
    for (const TWeightRings& w : weights) sum += w.Weight * RingsAreaBelowLine(w.Rings, normal, offset);
    return sum;
}

void MinMaxAlong(const TPtArray& ring, TPt dir, double& lo, double& hi) {
    lo = hi = ring.empty() ? 0 : Dot(dir, ring[0]);
    for (TPt p : ring) {
        lo = std::min(lo, Dot(dir, p));
        hi = std::max(hi, Dot(dir, p));
    }
}

bool Fail(TDivPlan& plan, std::string message) {
    plan.Ok = false;
    plan.Error = std::move(message);
    return false;
}

// Refuses a missing direction, fewer than two parts, and parts that do not add up to the total.
// Testing !(x > 0) rejects NaN along with zero and negative values.
bool CheckInputs(TDivPlan& plan, TPt a, TPt b, const TAreaArray& parts, bool weighted, double total,
                 double tolerance, const std::string& unit) {
    if (PtLen(b - a) < 1e-6) return Fail(plan, "Nincs megadva az osztás iránya.");
    if (parts.size() < 2) return Fail(plan, "Legalább két rész kell.");
    double sum = 0;
    for (size_t k = 0; k < parts.size(); ++k) {
        if (!(parts[k] > 0))
            return Fail(plan, fmt::sprintf(weighted ? "A(z) %d. rész értéke nem pozitív."
                                                    : "A(z) %d. rész területe nem pozitív.",
                                           int(k + 1)));
        sum += parts[k];
    }
    if (std::fabs(sum - total) > tolerance) {
        const std::string s = FormatFloatInv(sum, 2), t = FormatFloatInv(total, 2);
        return Fail(
            plan,
            weighted
                ? fmt::sprintf("A részek összege (%s %s) eltér a teljes értéktől (%s %s).", s, unit, t, unit)
                : fmt::sprintf("A részek összege (%s m²) eltér a teljes területtől (%s m²).", s, t));
    }
    return true;
}

// The unit vector along which the parts follow each other, with part 1 at its low end. For AB =
// (0,0)-(10,0), parallel mode and a parcel from Y = -50 to 5, the normal (0,1) puts A 50 from the
// low end but 5 from the high one, so it flips to (0,-1) and part 1 starts beside AB. reverse is
// applied last and starts at the opposite side.
TPt DivisionNormal(TPt a, TPt b, int32_t mode, bool reverse, const TPtArray& outer) {
    const double len = PtLen(b - a);
    const TPt u = len < 1e-9 ? TPt{1, 0} : (b - a) * (1 / len);
    TPt normal = u;
    if (mode != dmPerpendicular) {
        normal = {-u.Y, u.X};
        double lo = 0, hi = 0;
        MinMaxAlong(outer, normal, lo, hi);
        const double at = Dot(normal, a);
        // The division starts on the side where AB lies.
        if (std::fabs(at - lo) > std::fabs(at - hi)) normal = {u.Y, -u.X};
    }
    if (len < 1e-9) normal = {1, 0};
    return reverse ? TPt{-normal.X, -normal.Y} : normal;
}

// Bisection for the offset where measure reaches target, searched on [lo, hi].
double FindOffset(const std::function<double(double)>& measure, double target, double lo, double hi) {
    // measure must not decrease as the offset grows. The interval halves at each step: 1000 m is
    // below 1e-7 m after 34 steps. The cap of 200 ends the loop where neighbouring doubles lie
    // further apart than 1e-7.
    for (int i = 0; i < 200 && hi - lo >= 1e-7; ++i) {
        const double m = (lo + hi) / 2;
        if (measure(m) < target)
            lo = m;
        else
            hi = m;
    }
    return (lo + hi) / 2;
}

// The strip rectangle between two offsets, wide enough to hold the whole parcel across.
Path64 StripPath(TPt normal, double s0, double s1, double t0, double t1) {
    const TPt t{-normal.Y, normal.X};
    return CoordsToPath64(
        {normal * s0 + t * t0, normal * s1 + t * t0, normal * s1 + t * t1, normal * s0 + t * t1});
}

// bounds holds one value more than there are parts; strip k lies between bounds[k] and bounds[k +
// 1]. Each strip must leave exactly one connected piece. Pieces enter the plan only after all
// strips have passed, so Pieces[k] is always part k.
bool CutPieces(TDivPlan& plan, const Paths64& subject, const TMapObject* polygon, const TAreaArray& bounds,
               double t0, double t1) {
    const size_t n = bounds.size() - 1;
    std::vector<TDivPieceArray> parts(n);
    for (size_t k = 0; k < n; ++k) {
        PolyTree64 tree;
        Paths64 open;
        ClipperTreeOp(ctIntersection, frEvenOdd, subject, false,
                      {StripPath(plan.Normal, bounds[k], bounds[k + 1], t0, t1)}, tree, open);
        for (size_t c = 0; c < tree.Count(); ++c)
            CollectDivPieces(tree.Child(c), polygon, int32_t(k), parts[k]);
    }
    for (size_t k = 0; k < n; ++k) {
        if (parts[k].empty()) return Fail(plan, fmt::sprintf("A(z) %d. rész üres.", int(k + 1)));
        if (parts[k].size() > 1)
            return Fail(plan,
                        fmt::sprintf("A(z) %d. rész %d különálló darabból állna – válasszon más irányt vagy "
                                     "fordítsa meg.",
                                     int(k + 1), int(parts[k].size())));
    }
    for (TDivPieceArray& p : parts) plan.Pieces.push_back(std::move(p.front()));
    return true;
}

// |shoelace| relative to the first vertex, for map coordinates far from the origin.
double RelativeRingArea(const TPtArray& ring) {
    if (ring.size() < 3) return 0;
    double twice = 0;
    const TPt o = ring[0];
    for (size_t i = 1; i + 1 < ring.size(); ++i) {
        const TPt p = ring[i] - o, q = ring[i + 1] - o;
        twice += p.X * q.Y - q.X * p.Y;
    }
    return std::fabs(twice) / 2;
}

// The clipping rounds the points where a dividing line crosses the parcel to its 0.1 mm grid,
// which would leave each part up to a few cm² off its target. Those points go back to the exact
// crossing of the line with the parcel edge they lie on, so that a part's area is the one measured.
void SnapToDividingLines(TDivPlan& plan, const TPtRings& rings) {
    constexpr double Near = 2.5e-4; // a little more than the grid's rounding
    // Moves p only when it lies near the line and near a parcel edge that crosses it; an edge
    // parallel to the line (da == db) has no crossing. The same point and line lead to the same
    // crossing, so the pieces on both sides of a line keep their common points.
    auto snap = [&](TPt& p, double offset) {
        const double d = Dot(plan.Normal, p) - offset;
        if (std::fabs(d) > Near) return;
        for (const TPtArray& ring : rings)
            for (size_t i = 0; i < ring.size(); ++i) {
                const TPt a = ring[i], b = ring[(i + 1) % ring.size()];
                const double da = Dot(plan.Normal, a) - offset, db = Dot(plan.Normal, b) - offset;
                if (da == db || DistPtSegment(p, a, b) > Near) continue;
                // da and db are signed distances: da = -3 and db = 1 give t = 0.75. The small
                // slack admits a crossing at an end of the edge.
                const double t = da / (da - db);
                if (t < -1e-9 || t > 1 + 1e-9) continue;
                p = a + (b - a) * t;
                return;
            }
    };
    for (size_t k = 0; k < plan.Pieces.size(); ++k) {
        TDivPiece& piece = plan.Pieces[k];
        for (size_t line = k == 0 ? 0 : k - 1; line <= k && line < plan.Offsets.size(); ++line) {
            for (TPt& p : piece.Outer) snap(p, plan.Offsets[line]);
            for (TPtArray& hole : piece.Holes)
                for (TPt& p : hole) snap(p, plan.Offsets[line]);
        }
        piece.Area = RelativeRingArea(piece.Outer);
        for (const TPtArray& hole : piece.Holes) piece.Area -= RelativeRingArea(hole);
    }
}

// Line k is read from the piece below it alone, since the piece above has the same edges and would
// give them twice. A concave outline can give several segments per line.
void PreviewSegments(TDivPlan& plan) {
    for (size_t k = 0; k < plan.Offsets.size() && k < plan.Pieces.size(); ++k) {
        const TPtArray& outer = plan.Pieces[k].Outer;
        for (size_t i = 0; i < outer.size(); ++i) {
            const TPt p = outer[i], q = outer[(i + 1) % outer.size()];
            if (std::fabs(Dot(plan.Normal, p) - plan.Offsets[k]) < 0.001 &&
                std::fabs(Dot(plan.Normal, q) - plan.Offsets[k]) < 0.001)
                plan.Segs.push_back({p, q});
        }
    }
}

} // namespace

double RingsAreaBelowLine(const TPtRings& rings, TPt normal, double offset) {
    double area = 0;
    for (size_t r = 0; r < rings.size(); ++r) {
        const double a = ClippedRingArea(rings[r], normal, offset);
        area += r == 0 ? a : -a;
    }
    return area;
}

double AreaBelowLine(const TMapDoc& doc, const TMapObject* polygon, TPt normal, double offset) {
    return RingsAreaBelowLine(RingsOf(doc, polygon), normal, offset);
}

double WeightedAreaBelowLine(const TMapDoc& doc, const TDivWeightArray& weights, TPt normal, double offset) {
    return WeightedBelow(WeightRingsOf(doc, weights), normal, offset);
}

double WeightedTotal(const TMapDoc& doc, const TDivWeightArray& weights) {
    double sum = 0;
    for (const TDivWeight& w : weights)
        if (w.Polygon) sum += w.Weight * doc.ObjectArea(w.Polygon);
    return sum;
}

// Takes differences of the cumulated value up to each line: 120 and 300 with a total of 450 give
// 120, 180 and 150. The last part uses the total instead of a measurement, so the values add up to
// WeightedTotal.
TAreaArray PartValues(const TMapDoc& doc, const TDivPlan& plan, const TDivWeightArray& weights) {
    const std::vector<TWeightRings> rings = WeightRingsOf(doc, weights);
    const size_t n = plan.Pieces.size();
    TAreaArray values;
    double previous = 0;
    for (size_t i = 0; i < n; ++i) {
        const double c = i + 1 < n && i < plan.Offsets.size()
                             ? WeightedBelow(rings, plan.Normal, plan.Offsets[i])
                             : WeightedTotal(doc, weights);
        values.push_back(c - previous);
        previous = c;
    }
    return values;
}

void DividePolygon(TDivPlan& plan, const TMapDoc& doc, const TMapObject* polygon, TPt a, TPt b, int32_t mode,
                   bool reverse, const TAreaArray& parts, const TDivWeightArray& weights,
                   const std::string& unit, const TMapObjArray* covering) {
    plan = TDivPlan();
    const bool weighted = !weights.empty();
    const TPtRings rings = RingsOf(doc, polygon);
    if (rings.empty() || rings[0].size() < 3) {
        Fail(plan, "A poligon nem osztható fel.");
        return;
    }
    const double total = weighted ? WeightedTotal(doc, weights) : ParcelArea(doc, polygon);
    // The relative term takes over from the fixed floor above 1e7 m² for areas and above 100000
    // for weighted totals.
    const double tolerance = std::max(total * 1e-9, weighted ? 1e-4 : 0.01);
    if (!CheckInputs(plan, a, b, parts, weighted, total, tolerance, unit)) return;

    plan.Normal = DivisionNormal(a, b, mode, reverse, rings[0]);
    double lo = 0, hi = 0;
    MinMaxAlong(rings[0], plan.Normal, lo, hi);
    const std::vector<TWeightRings> weightRings = WeightRingsOf(doc, weights);
    const std::function<double(double)> measure = [&](double offset) {
        return weighted ? WeightedBelow(weightRings, plan.Normal, offset)
                        : RingsAreaBelowLine(rings, plan.Normal, offset);
    };
    // Targets are cumulative: parts of 300, 500 and 200 put the lines at 300 and 800, and the last
    // part is what remains. Each search starts at the line before, which keeps the offsets in
    // ascending order.
    double target = 0, from = lo;
    for (size_t k = 0; k + 1 < parts.size(); ++k) {
        target += parts[k];
        from = FindOffset(measure, target, from, hi);
        plan.Offsets.push_back(from);
    }

    double t0 = 0, t1 = 0;
    MinMaxAlong(rings[0], {-plan.Normal.Y, plan.Normal.X}, t0, t1);
    // The outer strips reach past the parcel, so rounding at its rim cannot shave anything off.
    // For three parts bounds is lo - margin, the two offsets, hi + margin.
    const double margin = (hi - lo) + 10;
    TAreaArray bounds{lo - margin};
    bounds.insert(bounds.end(), plan.Offsets.begin(), plan.Offsets.end());
    bounds.push_back(hi + margin);
    try {
        Paths64 subject;
        bool isOpen = false;
        if (!ObjectToPaths64(doc, polygon, subject, isOpen)) {
            Fail(plan, "A poligon nem osztható fel.");
            return;
        }
        if (!CutPieces(plan, subject, polygon, bounds, t0 - margin, t1 + margin)) return;
    } catch (const EClipError& e) {
        plan.Pieces.clear();
        Fail(plan, ExceptionText(e));
        return;
    }
    // Snapping comes first: the preview reads the moved points, and FinishDivPlan works with the
    // pieces as they then stand.
    SnapToDividingLines(plan, rings);
    PreviewSegments(plan);
    FinishDivPlan(doc, polygon, covering, plan);
    if (!plan.Ok) return;
    if (weighted) {
        plan.Values = PartValues(doc, plan, weights);
    } else {
        // These are the areas of the pieces as cut, not the typed targets.
        for (const TDivPiece& p : plan.Pieces) plan.Values.push_back(p.Area);
    }
}

void DividePolygonByArea(TDivPlan& plan, const TMapDoc& doc, const TMapObject* polygon, TPt a, TPt b,
                         int32_t mode, bool reverse, const TAreaArray& parts, const TMapObjArray* covering) {
    DividePolygon(plan, doc, polygon, a, b, mode, reverse, parts, {}, "m²", covering);
}
