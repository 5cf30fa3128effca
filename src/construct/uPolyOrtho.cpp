/*
 * Straightens nearly right corners of rings and polylines to exact right angles, leaving the map
 * untouched until the moves are applied. SquareRing and SquarePolyline group sides into straight
 * runs, take the longest side's direction as reference, turn the neighbouring runs square to one
 * another and rebuild the corners where the run lines meet. PlanOrtho feeds them the objects in
 * order, starting later ones from the positions accepted for earlier ones, and gathers one move
 * per point. ApplyOrthoMoves then writes those moves into the document.
 */
#include "construct/uPolyOrtho.h"

#include "model/uMapDoc.h"
#include "model/uModel.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

namespace {

constexpr double MinSide = 1e-6;
// Digitised straight walls wander a few centimetres; a run tolerates that much off its chord.
constexpr double CollinearLimit = 0.1;
constexpr double DirEps = 1e-12;
// Lies above the spacing of doubles at map coordinates (about 1.2e-10 at 650000), so the rounding
// of Local and Global does not count as movement.
constexpr double MoveEps = 1e-9;
constexpr double RightEps = 1e-9;
const double HalfPi = std::acos(-1.0) / 2;

// Consecutive sides treated as one straight wall: sides s to s + c - 1, vertices s to s + c. In a
// ring s turns negative when the last run is merged into the first, so vertex access must go
// through TWalk::V.
struct TRun {
    int s = 0;
    int c = 1;
    double chordAz = 0, newAz = 0;
    TPt linePt;
    int fixedCount = 0;
    // anchored means the direction hangs on the reference side through an unbroken chain of right
    // angles; SquareRing alone uses it. changed means newAz departs from chordAz, so the run's
    // vertices need new places.
    bool anchored = false, changed = false;
};

struct TLine {
    TPt p, d;
};

double Azimuth(TPt a, TPt b) {
    return std::atan2(b.Y - a.Y, b.X - a.X);
}

int Sign(double d) {
    return (d > 0) - (d < 0);
}

// The ring or polyline being squared, seen through the index map of its walk.
struct TWalk {
    const TPtArray& L;
    const TBoolArray& fixed;
    double tol;
    int n;
    int start; // ring: the longest side; polyline: 0 and no wrap
    bool closed;

    // The double modulo also wraps negative indexes: with n = 6 and start = 4, i = 3 gives vertex
    // 1 and i = -2 gives vertex 2. An open polyline is indexed directly, so there i must stay
    // within 0 to n - 1.
    int V(int i) const { return closed ? ((start + i) % n + n) % n : i; }
    TPt P(int i) const { return L[V(i)]; }
    bool Fixed(int i) const { return !fixed.empty() && fixed[V(i)]; }
    double Az(int i) const { return Azimuth(P(i), P(i + 1)); }
    double Len(int i) const { return PtDist(P(i), P(i + 1)); }
    bool NearRight(double d) const { return std::fabs(std::fabs(d) - HalfPi) <= tol; }
    bool Parallel(double a, double b) const { return std::fabs(NormalizeAnglePi(a - b)) <= tol; }

    // Tests the inner vertices of sides s to s + c - 1 against the chord. A chord that folds back
    // to its start has no direction and is refused before the division by its length.
    bool Collinear(int s, int c) const {
        const TPt a = P(s), b = P(s + c);
        const double len = PtDist(a, b);
        if (len < MinSide) return false;
        const TPt d = (b - a) * (1 / len);
        for (int j = 1; j < c; ++j)
            if (std::fabs(Cross(d, P(s + j) - a)) > CollinearLimit) return false;
        return true;
    }

    std::vector<TRun> Runs(int sides) const {
        std::vector<TRun> runs;
        for (int i = 0; i < sides; ++i) {
            if (i > 0) {
                TRun& r = runs.back();
                // Comparing with the run's first side as well keeps a gentle curve from being
                // swallowed: at 5° tolerance, sides turning 3° each stay together for two, but the
                // third is 6° off the first and opens a new run.
                if (Parallel(Az(i), Az(i - 1)) && Parallel(Az(i), Az(r.s)) && Collinear(r.s, r.c + 1)) {
                    ++r.c;
                    continue;
                }
            }
            TRun run;
            run.s = i;
            runs.push_back(run);
        }
        return runs;
    }

    // The run's line passes through the length-weighted mean of its side midpoints, so long sides
    // hold it in place more than short ones: sides of 6 m and 2 m weigh 3/4 and 1/4.
    void Describe(TRun& r) const {
        r.chordAz = r.newAz = Azimuth(P(r.s), P(r.s + r.c));
        double sumLen = 0;
        TPt sum;
        for (int j = 0; j < r.c; ++j) {
            const double len = Len(r.s + j);
            sum = sum + (P(r.s + j) + P(r.s + j + 1)) * (0.5 * len);
            sumLen += len;
        }
        r.linePt = sum * (1 / sumLen);
        int fixedAt = -1;
        for (int j = 0; j <= r.c; ++j)
            if (Fixed(r.s + j)) {
                ++r.fixedCount;
                fixedAt = r.s + j;
            }
        // A single fixed vertex becomes the pivot of the line. With two or more, the callers do
        // not turn the run at all.
        if (r.fixedCount == 1) r.linePt = P(fixedAt);
    }

    // The line that meets the corner at the run's end. An unchanged run may still bend slightly,
    // so its own last side is used instead of the chord; After does the same with the first side.
    TLine Before(const TRun& r) const {
        if (r.changed) return {r.linePt, DirectionOfAngle(r.newAz)};
        const int side = r.s + r.c - 1;
        return {P(side), DirectionOfAngle(Az(side))};
    }
    TLine After(const TRun& r) const {
        if (r.changed) return {r.linePt, DirectionOfAngle(r.newAz)};
        return {P(r.s), DirectionOfAngle(Az(r.s))};
    }

    void ProjectInner(TPtArray& R, const TRun& r) const {
        for (int j = 1; j < r.c; ++j)
            if (!Fixed(r.s + j))
                R[V(r.s + j)] = ProjectOnLine(P(r.s + j), r.linePt, DirectionOfAngle(r.newAz));
    }

    // Places the vertex shared by two neighbouring runs. It reads the original points and writes
    // only to R, so the order in which corners are placed does not matter.
    void PlaceCorner(TPtArray& R, const TRun& before, const TRun& after) const {
        const int v = after.s;
        if (Fixed(v)) return;
        const TLine a = Before(before), b = After(after);
        // The lines must cross at no less than the tolerance angle, and at least 1°. A flatter
        // crossing could throw the intersection far away, so the vertex then goes midway between
        // its projections on the two lines.
        const double minSin = std::sin(std::max(tol, HalfPi / 90));
        TPt p;
        double t = 0, u = 0;
        if (std::fabs(Cross(a.d, b.d)) >= minSin && LineIntersection(a.p, a.p + a.d, b.p, b.p + b.d, p, t, u))
            R[V(v)] = p;
        else
            R[V(v)] = (ProjectOnLine(P(v), a.p, a.d) + ProjectOnLine(P(v), b.p, b.d)) * 0.5;
    }

    // Counts a corner only when it was within tolerance, was not already exact, and the new
    // directions are exactly square.
    bool CornerMadeRight(const TRun& p, const TRun& k) const {
        const double d = NormalizeAnglePi(k.chordAz - p.chordAz);
        return NearRight(d) && (k.changed || p.changed) &&
               std::fabs(std::fabs(NormalizeAnglePi(k.newAz - p.newAz)) - HalfPi) < RightEps &&
               std::fabs(std::fabs(d) - HalfPi) > RightEps;
    }
};

bool Moved(const TPtArray& a, const TPtArray& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (PtDist(a[i], b[i]) > MoveEps) return true;
    return false;
}

// Working relative to the first vertex keeps digits that products of large map coordinates would
// lose.
TPtArray Local(const TPtArray& pts) {
    TPtArray L(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) L[i] = pts[i] - pts[0];
    return L;
}

TPtArray Global(const TPtArray& R, TPt origin) {
    TPtArray out(R.size());
    for (size_t i = 0; i < R.size(); ++i) out[i] = R[i] + origin;
    return out;
}

// Shared opening of both routines: the count and the side lengths.
bool CheckSides(const TPtArray& pts, int sides, std::string& msg) {
    if (pts.size() < 3) {
        msg = "kevesebb mint 3 töréspont";
        return false;
    }
    for (int i = 0; i < sides; ++i)
        if (PtDist(pts[i], pts[(i + 1) % pts.size()]) < MinSide) {
            msg = "nulla hosszúságú oldal";
            return false;
        }
    return true;
}

int LongestSide(const TWalk& w, int sides) {
    int best = 0;
    for (int i = 1; i < sides; ++i)
        if (w.Len(i) > w.Len(best)) best = i;
    return best;
}

} // namespace

// Brings an angle in radians into (-π, π], so that differences of azimuths can be compared: 270°
// becomes -90°.
double NormalizeAnglePi(double a) {
    const double twoPi = 4 * HalfPi;
    while (a > 2 * HalfPi) a -= twoPi;
    while (a <= -2 * HalfPi) a += twoPi;
    return a;
}

// d must be a unit vector, since the dot product is used directly as the distance along the line.
TPt ProjectOnLine(TPt p, TPt a, TPt d) {
    return a + d * Dot(p - a, d);
}

TPt DirectionOfAngle(double theta) {
    return {std::cos(theta), std::sin(theta)};
}

// The ring comes without a repeated closing vertex, which would count as a zero-length side. On
// failure newPts is still a copy of pts. A fixed array of a different size is ignored.
bool SquareRing(const TPtArray& pts, double tolDeg, TPtArray& newPts, int32_t& corners, std::string& msg,
                const TBoolArray& fixed) {
    newPts = pts;
    corners = 0;
    msg.clear();
    const int n = static_cast<int>(pts.size());
    if (!CheckSides(pts, n, msg)) return false;
    const TPtArray L = Local(pts);
    const TBoolArray noFixed;
    const TBoolArray& fx = fixed.size() == pts.size() ? fixed : noFixed;
    TWalk w{L, fx, tolDeg * HalfPi / 90, n, 0, true};
    w.start = LongestSide(w, n);
    const double azB = w.Az(0);

    std::vector<TRun> runs = w.Runs(n);
    if (runs.size() >= 2) {
        TRun& last = runs.back();
        // The walk starts at the longest side, which may lie in the middle of a straight wall, so
        // the last run can belong to the first. With n = 8, a last run of side 7 and a first run
        // of two sides become s = -1, c = 3.
        if (w.Parallel(w.Az(0), w.Az(n - 1)) && w.Parallel(w.Az(last.s), azB) &&
            w.Collinear(last.s - n, last.c + runs[0].c)) {
            runs[0].s = last.s - n;
            runs[0].c += last.c;
            runs.pop_back();
        }
    }
    const int K = static_cast<int>(runs.size());
    if (K < 3) {
        msg = "nincs legalább 3 különálló oldal";
        return false;
    }
    for (TRun& r : runs) w.Describe(r);
    // The reference is the longest side itself, not the chord of its run, which may be slightly
    // tilted by the shorter sides.
    runs[0].chordAz = runs[0].newAz = azB;
    runs[0].anchored = true;
    // The turn is judged on the original chords but added to the new direction, so corrections do
    // not pile up against the tolerance. From 0°, chords of 88° and 181° become 90° and 180°. A
    // run that fails the test keeps its chord direction and breaks the anchoring for those after
    // it.
    for (int k = 1; k < K; ++k) {
        const double d = NormalizeAnglePi(runs[k].chordAz - runs[k - 1].chordAz);
        if (runs[k].fixedCount < 2 && w.NearRight(d)) {
            runs[k].newAz = runs[k - 1].newAz + Sign(d) * HalfPi;
            runs[k].anchored = runs[k - 1].anchored;
        }
    }
    // Runs beyond such a break are reached from the other side, backwards across the closing
    // corner from run 0. The walk ends at the first anchored run, oblique corner or run with two
    // fixed vertices. The sign is reversed because d is the turn from k to the run after it.
    for (int k = K - 1; k >= 1 && !runs[k].anchored && runs[k].fixedCount < 2; --k) {
        const TRun& m = runs[(k + 1) % K];
        const double d = NormalizeAnglePi(m.chordAz - runs[k].chordAz);
        if (!w.NearRight(d)) break;
        runs[k].newAz = m.newAz - Sign(d) * HalfPi;
        runs[k].anchored = true;
    }
    for (TRun& r : runs) r.changed = std::fabs(NormalizeAnglePi(r.newAz - r.chordAz)) > DirEps;
    runs[0].changed = false;

    TPtArray R = L;
    for (const TRun& r : runs)
        if (r.changed) w.ProjectInner(R, r);
    // The index wraps so that the closing corner between the last run and run 0 is placed too.
    for (int k = 0; k < K; ++k) {
        const TRun& m = runs[(k + 1) % K];
        if (runs[k].changed || m.changed) w.PlaceCorner(R, runs[k], m);
    }
    newPts = Global(R, pts[0]);
    if (Moved(R, L))
        for (int k = 0; k < K; ++k)
            if (w.CornerMadeRight(runs[(k + K - 1) % K], runs[k])) ++corners;
    return true;
}

// Works like SquareRing on an open chain: there is no closing corner, so directions simply spread
// from the reference run towards both ends and need no anchoring.
bool SquarePolyline(const TPtArray& pts, double tolDeg, TPtArray& newPts, int32_t& corners, std::string& msg,
                    const TBoolArray& fixed) {
    newPts = pts;
    corners = 0;
    msg.clear();
    const int n = static_cast<int>(pts.size());
    if (!CheckSides(pts, n - 1, msg)) return false;
    const TPtArray L = Local(pts);
    const TBoolArray noFixed;
    const TBoolArray& fx = fixed.size() == pts.size() ? fixed : noFixed;
    const TWalk w{L, fx, tolDeg * HalfPi / 90, n, 0, false};
    const int B = LongestSide(w, n - 1);

    std::vector<TRun> runs = w.Runs(n - 1);
    const int K = static_cast<int>(runs.size());
    if (K < 2) {
        msg = "nincs legalább 2 különálló oldal";
        return false;
    }
    // The runs cover sides 0 to n - 2 without gaps, so the search always finds the one holding B.
    int ref = 0;
    while (!(runs[ref].s <= B && B < runs[ref].s + runs[ref].c)) ++ref;
    for (TRun& r : runs) w.Describe(r);
    runs[ref].chordAz = runs[ref].newAz = w.Az(B);
    for (int k = ref + 1; k < K; ++k) {
        const double d = NormalizeAnglePi(runs[k].chordAz - runs[k - 1].chordAz);
        if (runs[k].fixedCount < 2 && w.NearRight(d)) runs[k].newAz = runs[k - 1].newAz + Sign(d) * HalfPi;
    }
    for (int k = ref - 1; k >= 0; --k) {
        const double d = NormalizeAnglePi(runs[k + 1].chordAz - runs[k].chordAz);
        if (runs[k].fixedCount < 2 && w.NearRight(d)) runs[k].newAz = runs[k + 1].newAz - Sign(d) * HalfPi;
    }
    for (TRun& r : runs) r.changed = std::fabs(NormalizeAnglePi(r.newAz - r.chordAz)) > DirEps;
    runs[ref].changed = false;

    TPtArray R = L;
    for (const TRun& r : runs)
        if (r.changed) w.ProjectInner(R, r);
    // The two end vertices have no second line to intersect, so they are projected onto their own
    // run's line.
    auto projectEnd = [&](const TRun& r, int v) {
        if (r.changed && !w.Fixed(v)) R[v] = ProjectOnLine(L[v], r.linePt, DirectionOfAngle(r.newAz));
    };
    projectEnd(runs[0], 0);
    projectEnd(runs[K - 1], n - 1);
    for (int k = 0; k + 1 < K; ++k)
        if (runs[k].changed || runs[k + 1].changed) w.PlaceCorner(R, runs[k], runs[k + 1]);
    newPts = Global(R, pts[0]);
    if (Moved(R, L))
        for (int k = 0; k + 1 < K; ++k)
            if (w.CornerMadeRight(runs[k], runs[k + 1])) ++corners;
    return true;
}

// Polygons pass without a vertex count; a ring that is too short is reported by SquareRing later.
// A polyline needs three distinct vertices, not counting the closing one.
bool IsSquarable(const TMapObject* obj) {
    const auto* poly = dynamic_cast<const TPolyEnt*>(obj);
    if (!poly || (poly->Kind != okPolygon && poly->Kind != okPolyline)) return false;
    if (poly->IsPolygon()) return true;
    if (poly->Rings.empty()) return false;
    const size_t n = poly->Rings[0].size() - (poly->IsClosed() ? 1 : 0);
    return n > 2;
}

// Works on positions held in maps and leaves doc unchanged. Where objects share a point, the
// position from the last accepted object wins, so the order of objects affects the result.
void PlanOrtho(TOrthoPlan& plan, const TMapDoc& doc, const std::vector<TMapObject*>& objects, double tolDeg,
               double maxShift, const TIdArray& fixedIds) {
    plan = TOrthoPlan{};
    std::unordered_map<int32_t, TPt> accepted, starting;
    // Keeps the order in which points were first accepted, since the unordered maps would give the
    // moves no stable order.
    TIdArray order;
    std::set<const TMapObject*> selected(objects.begin(), objects.end());
    const std::set<int32_t> fixedSet(fixedIds.begin(), fixedIds.end());

    for (TMapObject* obj : objects) {
        if (!IsSquarable(obj)) continue;
        auto* poly = static_cast<TPolyEnt*>(obj);
        TOrthoPolyResult res;
        res.Obj = obj;
        std::map<int32_t, TPt> objMoves;
        const bool closed = poly->IsPolygon() || poly->IsClosed();
        const size_t ringCount = poly->IsPolygon() ? poly->Rings.size() : 1;
        for (size_t ri = 0; ri < ringCount; ++ri) {
            TIdArray ids = poly->Rings[ri];
            if (closed && ids.size() > 1 && ids.back() == ids.front()) ids.pop_back();
            TPtArray pts;
            TBoolArray fx;
            bool missing = false;
            for (int32_t id : ids) {
                fx.push_back(fixedSet.count(id) > 0);
                // The newest position wins: first this object's earlier rings, then earlier
                // objects, then the document.
                if (auto it = objMoves.find(id); it != objMoves.end()) {
                    pts.push_back(it->second);
                } else if (auto at = accepted.find(id); at != accepted.end()) {
                    pts.push_back(at->second);
                } else if (const TMapPoint* p = doc.FindPointById(id)) {
                    pts.push_back({p->X, p->Y});
                } else {
                    missing = true;
                    break;
                }
            }
            // A ring with a missing point is left out, but the object's other rings are still
            // squared.
            if (missing) {
                res.Msg = "hiányzó töréspont";
                continue;
            }
            TPtArray newPts;
            int32_t corners = 0;
            std::string msg;
            const bool ok = closed ? SquareRing(pts, tolDeg, newPts, corners, msg, fx)
                                   : SquarePolyline(pts, tolDeg, newPts, corners, msg, fx);
            if (ok) {
                res.Corners += corners;
                for (size_t i = 0; i < ids.size(); ++i)
                    if (PtDist(newPts[i], pts[i]) > MoveEps) objMoves[ids[i]] = newPts[i];
            } else if (ri == 0 && res.Msg.empty()) {
                res.Msg = msg;
            }
        }
        for (const auto& [id, pos] : objMoves) {
            TPt from;
            if (auto st = starting.find(id); st != starting.end())
                from = st->second;
            else if (const TMapPoint* p = doc.FindPointById(id))
                from = {p->X, p->Y};
            // Measured from the document position, not from the last accepted one: two shifts of
            // 0.3 m in the same direction count as 0.6 m against the limit.
            const double dist = PtDist(from, pos);
            if (dist > MoveEps) {
                ++res.Moved;
                res.MaxShift = std::max(res.MaxShift, dist);
            }
        }
        // Past the limit the whole object is dropped, and its points keep whatever earlier objects
        // gave them. A maxShift of zero or less turns the limit off.
        if (maxShift > 0 && res.MaxShift > maxShift) {
            res.Skipped = true;
            res.Corners = 0;
            res.Moved = 0;
            // fmt ignores the process locale: the remark keeps "." as its decimal separator.
            res.Msg = fmt::format("kimarad: az elmozdulás {:.3f} m (> {:.3f} m)", res.MaxShift, maxShift);
        } else {
            for (const auto& [id, pos] : objMoves) {
                if (!starting.count(id)) {
                    const TMapPoint* p = doc.FindPointById(id);
                    starting[id] = p ? TPt{p->X, p->Y} : pos;
                    order.push_back(id);
                }
                accepted[id] = pos;
            }
            if (res.Msg.empty() && res.Moved == 0) res.Msg = "nincs változás";
            plan.Corners += res.Corners;
        }
        plan.Polys.push_back(res);
    }
    for (int32_t id : order) {
        const TPt from = starting[id], to = accepted[id];
        const double dist = PtDist(from, to);
        // A later object may have brought the point back to where it started.
        if (dist <= MoveEps) continue;
        plan.Moves.push_back({id, from, to});
        plan.MaxShift = std::max(plan.MaxShift, dist);
        // Counts points, not objects: one user outside the given objects is enough.
        for (const TMapObject* user : doc.ObjectsUsingPoint(id))
            if (!selected.count(user)) {
                ++plan.SharedMoved;
                break;
            }
    }
}

// Writes absolute positions, so applying the same moves twice gives the same map. Ids no longer
// found are passed over and not counted.
int32_t ApplyOrthoMoves(TMapDoc& doc, const TOrthoMoveArray& moves) {
    int32_t count = 0;
    for (const TOrthoMove& m : moves) {
        TMapPoint* p = doc.FindPointById(m.Id);
        if (!p) continue;
        p->X = m.NewPos.X;
        p->Y = m.NewPos.Y;
        doc.ObjectGeometryChanged(p);
        ++count;
    }
    if (count > 0) doc.SetModified(true);
    return count;
}
