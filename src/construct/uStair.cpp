/*
 * Computes a stair's walking line and step lines from an outline, obstacles and two picked points,
 * or lays a spiral round a centre. BuildStair drives a straight stair: it trims the two picked
 * edges, subtracts the widened obstacles from the outline, shrinks the rest by about half the
 * flight width and takes the shortest path through it as the walking line. That line is then cut
 * into flights, the steps are shared among them, and a line is drawn across the walkable region at
 * each station. The order matters, since the stations need the simplified line and the shared step
 * counts. The helpers share no state.
 */
#include "construct/uStair.h"

#include "model/uClipBridge.h"
#include "model/uText.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
// Obstacles are widened by this much so that an edge running along a wall is not walked on.
constexpr double ObstacleMargin = 0.005;
// The cut of an edge by a wall keeps this far from the wall.
constexpr double EdgeClearance = 0.005;

// A and B are the ends left after trimming at obstacles. Normal is a unit vector pointing into the
// outline, so Middle() + Normal * w / 2 is where the centre of a flight can start.
struct TStairEdge {
    TPt A, B, Normal;
    TPt Middle() const { return (A + B) * 0.5; }
};

double Orient(TPt a, TPt b, TPt c) {
    return Cross(b - a, c - a);
}

// Values within 1e-12 of zero have no sign here, so touching or collinear segments do not count as
// crossing.
bool OppositeSigns(double a, double b) {
    return (a > 1e-12 && b < -1e-12) || (a < -1e-12 && b > 1e-12);
}

// Only a proper crossing counts. Path legs start and end at ring vertices and may run along ring
// edges, and a stricter test would refuse them.
bool StairSegmentsCross(TPt p, TPt q, TPt r, TPt s) {
    return OppositeSigns(Orient(r, s, p), Orient(r, s, q)) && OppositeSigns(Orient(p, q, r), Orient(p, q, s));
}

// Even-odd rule over all rings: a point in an outer ring and also in a hole toggles twice and ends
// up outside.
bool PointInRings(TPt p, const TRingList& rings) {
    bool inside = false;
    for (const TPtArray& r : rings)
        if (PointInPolygon(p, r)) inside = !inside;
    return inside;
}

bool PointNearRings(TPt p, const TRingList& rings, double tolerance) {
    for (const TPtArray& r : rings)
        for (size_t i = 0; i < r.size(); ++i)
            if (DistPtSegment(p, r[i], r[(i + 1) % r.size()]) <= tolerance) return true;
    return false;
}

bool SegmentInRings(TPt p, TPt q, const TRingList& rings) {
    for (const TPtArray& r : rings)
        for (size_t i = 0; i < r.size(); ++i)
            if (StairSegmentsCross(p, q, r[i], r[(i + 1) % r.size()])) return false;
    // A leg can leave the region without a proper crossing, for instance from vertex to vertex
    // across a notch, so three inner points are sampled as well. The 1e-6 tolerance admits legs
    // that lie on the boundary.
    for (double f : {0.25, 0.5, 0.75}) {
        const TPt m = p + (q - p) * f;
        if (!PointInRings(m, rings) && !PointNearRings(m, rings, 1e-6)) return false;
    }
    return true;
}

// Dijkstra over the visibility graph of s, e and every ring vertex; the graph's edges are tested
// as a node is settled, which finds the same path as building the whole graph first.
bool ShortestPathInRings(TPt s, TPt e, const TRingList& rings, TPtArray& path) {
    // Node 0 is the start and node 1 the end; the loops below rely on these positions.
    TPtArray nodes = {s, e};
    for (const TPtArray& r : rings) nodes.insert(nodes.end(), r.begin(), r.end());
    const size_t n = nodes.size();
    constexpr double Inf = std::numeric_limits<double>::infinity();
    std::vector<double> dist(n, Inf);
    // The value n means no predecessor. It stays so for the start node and ends the walk back from
    // node 1.
    std::vector<size_t> prev(n, n);
    std::vector<bool> done(n, false);
    dist[0] = 0;
    for (;;) {
        size_t u = n;
        for (size_t i = 0; i < n; ++i)
            if (!done[i] && dist[i] < Inf && (u == n || dist[i] < dist[u])) u = i;
        // No unsettled node can be reached any more, so the end lies in a separate part of the
        // region.
        if (u == n) return false;
        done[u] = true;
        if (u == 1) break;
        for (size_t v = 0; v < n; ++v) {
            if (done[v]) continue;
            const double d = dist[u] + PtDist(nodes[u], nodes[v]);
            // The cheap distance comparison comes first, so the costly visibility test runs just
            // for legs that would shorten the way.
            if (d < dist[v] && SegmentInRings(nodes[u], nodes[v], rings)) {
                dist[v] = d;
                prev[v] = u;
            }
        }
    }
    path.clear();
    for (size_t v = 1; v != n; v = prev[v]) path.push_back(nodes[v]);
    std::reverse(path.begin(), path.end());
    return true;
}

// Drops repeated points and those less than 3 mm off the straight line between their neighbours:
// (0,0), (1,0.001), (2,0) becomes (0,0), (2,0). The dot product keeps the point where the line
// doubles back.
TPtArray SimplifyWalkLine(const TPtArray& points) {
    TPtArray kept;
    for (TPt p : points) {
        if (!kept.empty() && PtDist(p, kept.back()) < 1e-6) continue;
        const size_t k = kept.size();
        if (k >= 2 && DistPtSegment(kept[k - 1], kept[k - 2], p) < 0.003 &&
            Dot(kept[k - 1] - kept[k - 2], p - kept[k - 1]) > 0)
            kept.back() = p;
        else
            kept.push_back(p);
    }
    return kept;
}

// Stations outside the line are clamped to its ends, and zero-length segments are skipped because
// they have no direction. A station on a vertex takes the direction of the next segment: on (0,0),
// (2,0), (2,3) station 2 gives point (2,0) and direction (0,1).
void PointAtStation(const TPtArray& line, double station, TPt& p, TPt& dir) {
    dir = {1, 0};
    if (line.size() < 2) {
        p = line.empty() ? TPt{} : line.back();
        return;
    }
    size_t last = 0;
    for (size_t i = 1; i < line.size(); ++i)
        if (PtDist(line[i - 1], line[i]) > 1e-12) last = i;
    p = line.back();
    double acc = 0;
    for (size_t i = 1; i < line.size(); ++i) {
        const double len = PtDist(line[i - 1], line[i]);
        if (len <= 1e-12) continue;
        if (station < acc + len - 1e-9 || i == last) {
            dir = (line[i] - line[i - 1]) * (1 / len);
            p = line[i - 1] + dir * std::clamp(station - acc, 0.0, len);
            return;
        }
        acc += len;
    }
}

// The limit itself is included, and of equally near vertices the last one wins. Without a hit,
// vertex is left unchanged.
bool NearestRingVertex(TPt p, const TRingList& rings, double limit, TPt& vertex) {
    bool found = false;
    double best = limit;
    for (const TPtArray& r : rings)
        for (TPt v : r)
            if (const double d = PtDist(p, v); d <= limit && (!found || d <= best)) {
                best = d;
                vertex = v;
                found = true;
            }
    return found;
}

// The nearest crossings of the line through p along dir with the region's edges on either side.
bool StepLineThrough(TPt p, TPt dir, const TRingList& rings, TPt& from, TPt& to) {
    constexpr double Reach = 1000;
    const TPt a = p - dir * Reach, b = p + dir * Reach;
    double neg = -std::numeric_limits<double>::infinity(), pos = std::numeric_limits<double>::infinity();
    for (const TPtArray& r : rings)
        for (size_t i = 0; i < r.size(); ++i) {
            TPt x;
            double t = 0, u = 0;
            if (!LineIntersection(a, b, r[i], r[(i + 1) % r.size()], x, t, u)) continue;
            if (u < -1e-9 || u > 1 + 1e-9) continue;
            // Turns the parameter on a-b, where p sits at 0.5, into signed metres from p: t =
            // 0.501 gives 2 m. Crossings within 1e-7 m of p are passed over, so a point lying on
            // an edge does not yield a line of no length.
            const double s = (t - 0.5) * 2 * Reach;
            if (s < -1e-7 && s > neg) neg = s;
            if (s > 1e-7 && s < pos) pos = s;
        }
    if (!std::isfinite(neg) || !std::isfinite(pos)) return false;
    from = p + dir * neg;
    to = p + dir * pos;
    return true;
}

// Lines of 0.1 mm or less are dropped together with their station, which keeps StepLines and
// StepStations index for index in step.
void AddStepLine(TStairResult& r, TPt from, TPt to, double station) {
    if (PtDist(from, to) <= 0.0001) return;
    r.StepLines.push_back({from, to});
    r.StepStations.push_back(station);
}

// Takes the outline side nearest to the pick and trims it to the stretch between obstacles that
// holds the pick's foot. All cuts are fractions of that side, and t0 is the foot.
bool FindStairEdge(const TPtArray& outline, const TStairObstacleArray& obstacles, TPt pick,
                   TStairEdge& edge) {
    const size_t n = outline.size();
    size_t best = 0;
    double bestDist = std::numeric_limits<double>::infinity(), t0 = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = 0;
        const double d = DistPtSegment(pick, outline[i], outline[(i + 1) % n], t);
        if (d < bestDist) {
            bestDist = d;
            best = i;
            t0 = t;
        }
    }
    const TPt P = outline[best], Q = outline[(best + 1) % n];
    const double len = PtDist(P, Q);
    if (len < 1e-6) return false;
    std::vector<double> cuts;
    // Cuts at the very ends of the side are ignored, as the side stops there anyway.
    auto inRange = [](double t) { return t > 1e-9 && t < 0.999999999; };
    for (const TStairObstacle& o : obstacles) {
        const size_t m = o.Points.size();
        const size_t edges = o.Closed ? m : (m > 0 ? m - 1 : 0);
        for (size_t i = 0; m >= 2 && i < edges; ++i) {
            TPt x;
            double t = 0, u = 0;
            if (LineIntersection(P, Q, o.Points[i], o.Points[(i + 1) % m], x, t, u) && inRange(t) &&
                u >= -0.01 && u <= 1.01)
                cuts.push_back(t);
        }
        // Obstacle points within 1 cm of the side cut it too, which catches walls that end just
        // short of it.
        for (TPt v : o.Points) {
            double t = 0;
            if (DistPtSegment(v, P, Q, t) < 0.01 && inRange(t)) cuts.push_back(t);
        }
    }
    double lo = 0, hi = 1;
    // Keeps the nearest cut on either side of the foot. With cuts at 0.2, 0.5 and 0.9 and t0 =
    // 0.6, lo is 0.5 and hi is 0.9; on a 4 m side the clearance then makes them 0.50125 and
    // 0.89875, an edge of 1.59 m.
    for (double c : cuts) {
        if (c <= t0 && c > lo) lo = c;
        if (c > t0 && c < hi) hi = c;
    }
    const double step = EdgeClearance / len;
    // An end that no obstacle cut stays at the corner. The limit t0 stops the clearance from
    // carrying an end past the picked spot.
    if (lo > 0) lo = std::min(lo + step, t0);
    if (hi < 1) hi = std::max(hi - step, t0);
    edge.A = P + (Q - P) * lo;
    edge.B = P + (Q - P) * hi;
    const TPt u = (Q - P) * (1 / len);
    edge.Normal = {-u.Y, u.X};
    // Probing 1 cm off the middle finds the inner side whichever way round the outline was drawn.
    if (!PointInPolygon(edge.Middle() + edge.Normal * 0.01, outline)) edge.Normal = edge.Normal * -1.0;
    return PtDist(edge.A, edge.B) > 0.0001;
}

// Works on a copy and clears just the lines; widths and lengths already computed stay in the
// result.
TStairResult Failed(TStairResult r, const std::string& message) {
    r.Ok = false;
    r.Error = message;
    r.WalkLine.clear();
    r.StepLines.clear();
    r.StepStations.clear();
    return r;
}

TStairResult BuildSpiralStair(const TStairInput& in) {
    TStairResult r;
    const double R = in.Radius;
    // Written as a negation so that a NaN radius is refused as well.
    if (!(R > 0.001)) return Failed(r, "A csigalépcső köre túl kicsi.");
    // The cap leaves the steps at least a tenth of the radius in width.
    const double inner = std::clamp(in.InnerRadius, 0.0, 0.9 * R);
    const double start = std::atan2(in.StartPick.Y - in.Centre.Y, in.StartPick.X - in.Centre.X);
    const double end = std::atan2(in.EndPick.Y - in.Centre.Y, in.EndPick.X - in.Centre.X);
    // Measured in the turning direction and brought into (0, 360°]. Counterclockwise from 170° to
    // -170° gives -340° and then 20°; equal start and end angles give a full turn.
    double sweep = in.CounterClockwise ? end - start : start - end;
    while (sweep <= 1e-6) sweep += TwoPi;
    while (sweep > TwoPi + 1e-9) sweep -= TwoPi;
    if (!in.CounterClockwise) sweep = -sweep;
    const double mid = (R + inner) / 2;
    r.Width = r.StartEdgeLength = R - inner;
    r.WalkLine = ArcToPolyline(in.Centre, mid, start, sweep, 0.001);
    // Uses the true arc, not the polyline, so it is slightly longer than WalkLine measured along
    // its chords.
    r.WalkLength = std::fabs(sweep) * mid;
    r.Tread = r.WalkLength / in.Steps;
    // Steps + 1 lines, since the spiral also draws its first and last edge, unlike the straight
    // stair.
    for (int32_t i = 0; i <= in.Steps; ++i) {
        const double a = start + i * sweep / in.Steps;
        const TPt d{std::cos(a), std::sin(a)};
        r.StepLines.push_back({in.Centre + d * inner, in.Centre + d * R});
        r.StepStations.push_back(i * r.WalkLength / in.Steps);
    }
    r.Ok = true;
    return r;
}

// From and To are stations along the walking line in metres; Steps stays 0 until ShareSteps fills
// it.
struct TFlight {
    double From = 0, To = 0;
    int32_t Steps = 0;
    double Length() const { return To - From; }
};

// The stretches of the walking line that carry steps: all of it with winders; with landings the
// gaps between the landings laid round the turns.
std::vector<TFlight> Flights(const TPtArray& walk, double walkLength, double w, bool landings) {
    if (!landings) return {{0, walkLength, 0}};
    std::vector<double> corners;
    double acc = 0;
    for (size_t i = 1; i + 1 < walk.size(); ++i) {
        acc += PtDist(walk[i - 1], walk[i]);
        const TPt din = walk[i] - walk[i - 1], dout = walk[i + 1] - walk[i];
        const double turn = std::atan2(Cross(din, dout), Dot(din, dout));
        // Bends of up to 20° do not call for a landing.
        if (std::fabs(turn) > 20 * std::numbers::pi / 180) corners.push_back(acc);
    }
    std::vector<std::pair<double, double>> rests;
    // Corners less than 1.5 widths apart share one landing. With w = 1, a walk of 8 m and corners
    // at 3 and 4.2, the landing runs from 2.5 to 4.7, leaving flights 0 to 2.5 and 4.7 to 8.
    for (size_t i = 0; i < corners.size();) {
        size_t j = i;
        while (j + 1 < corners.size() && corners[j + 1] - corners[j] < 1.5 * w) ++j;
        rests.emplace_back(std::max(0.0, corners[i] - w / 2), std::min(walkLength, corners[j] + w / 2));
        i = j + 1;
    }
    std::vector<TFlight> flights;
    double from = 0;
    for (const auto& [a, b] : rests) {
        if (a - from > 0.001) flights.push_back({from, a, 0});
        from = std::max(from, b);
    }
    if (walkLength - from > 0.001) flights.push_back({from, walkLength, 0});
    return flights;
}

// Shares the steps in proportion to length, at least one per flight, and then corrects the sum.
// Lengths 0.1, 3 and 2.9 with 6 steps round to 1, 3, 3, and the first flight with the most steps
// gives one up: 1, 2, 3. Missing steps all go to the longest flight.
bool ShareSteps(std::vector<TFlight>& flights, int32_t steps, double total) {
    // This check also lets the loop below end without emptying a flight: while the sum exceeds
    // steps, some flight has at least two.
    if (static_cast<int64_t>(flights.size()) > steps) return false;
    int64_t sum = 0;
    for (TFlight& f : flights) {
        f.Steps = static_cast<int32_t>(std::max<int64_t>(1, RoundHalfEven(f.Length() * steps / total)));
        sum += f.Steps;
    }
    // max_element returns the first of equal elements, so the earlier flight wins a tie.
    auto first = [&](auto better) {
        return std::max_element(flights.begin(), flights.end(),
                                [&](const TFlight& a, const TFlight& b) { return better(b, a); });
    };
    while (sum > steps) {
        --first([](const TFlight& a, const TFlight& b) { return a.Steps > b.Steps; })->Steps;
        --sum;
    }
    first([](const TFlight& a, const TFlight& b) { return a.Length() > b.Length(); })->Steps +=
        static_cast<int32_t>(steps - sum);
    return true;
}

} // namespace

void CircleRing(TPtArray& ring, TPt centre, double radius) {
    ring = ArcToPolyline(centre, radius, 0, TwoPi, 0.001);
    // The arc ends where it began, and rings here do not repeat their first point.
    if (ring.size() > 1) ring.pop_back();
}

TStairResult BuildStair(const TStairInput& in) {
    TStairResult r;
    // Must come before the spiral branch, which divides by Steps.
    if (in.Steps < 1) return Failed(r, "Legalább egy fok kell.");
    if (in.Spiral) return BuildSpiralStair(in);
    if (in.Outline.size() < 3) return Failed(r, "A körvonal nem zárt poligon.");
    TStairEdge first, last;
    if (!FindStairEdge(in.Outline, in.Obstacles, in.StartPick, first) ||
        !FindStairEdge(in.Outline, in.Obstacles, in.EndPick, last))
        return Failed(r, "A kezdő vagy a záró él nem található.");
    const TPt m1 = first.Middle(), m2 = last.Middle();
    if (PtDist(m1, m2) < 0.001) return Failed(r, "A kezdő és a záró él ugyanaz.");
    r.StartEdgeLength = PtDist(first.A, first.B);
    const double w = in.Width > 0 ? in.Width : r.StartEdgeLength;
    r.Width = w;

    TRingList walkable;
    try {
        TPtArray outline = in.Outline;
        if (PolygonArea(outline) < 0) std::reverse(outline.begin(), outline.end());
        TPtRings widened;
        for (const TStairObstacle& o : in.Obstacles) {
            if (o.Points.size() < 2) continue;
            // Closed obstacles grow as polygons, while open polylines get butt ends and so are not
            // lengthened.
            const TPtRings grown =
                InflatePaths({o.Points}, ObstacleMargin, jtMiter, o.Closed ? etPolygon : etButt, 2.0, 0);
            // An obstacle whose points all coincide widens to nothing and is left out.
            if (!grown.empty()) widened.push_back(grown.front());
        }
        if (widened.empty())
            walkable = {outline};
        else
            ClipperBooleanOp(walkable, ctDifference, frNonZero, {outline}, widened);
        // What remains is where the middle of a flight can run. The 2 mm slack keeps a passage
        // exactly as wide as the flight open: w = 1 shrinks by 0.498 and leaves a 4 mm band. Round
        // joins lead winders round a corner in an arc; mitred ones keep the turn sharp, so that
        // Flights sees it as a corner.
        const TRingList inner = walkable.empty()
                                    ? TRingList{}
                                    : InflatePaths(walkable, -(w / 2 - 0.002),
                                                   in.Turn == 0 ? jtRound : jtMiter, etPolygon, 4.0, 0.002);
        if (inner.empty()) return Failed(r, "A lépcső helyenként keskenyebb a karszélességnél.");
        const TPt s = m1 + first.Normal * (w / 2), e = m2 + last.Normal * (w / 2);
        // The tolerance absorbs the rounding of the clipped coordinates to four decimals.
        auto reachable = [&inner](TPt p) { return PointInRings(p, inner) || PointNearRings(p, inner, 1e-4); };
        TPtArray path;
        if (!reachable(s) || !reachable(e) || !ShortestPathInRings(s, e, inner, path))
            return Failed(r, "Nem található út a kezdő éltől a záró élig (a karszélesség túl nagy?).");
        // The edge middles lie outside the shrunk region, so they join the path after the search.
        path.insert(path.begin(), m1);
        path.push_back(m2);
        r.WalkLine = SimplifyWalkLine(path);
    } catch (const EClipError&) {
        return Failed(r, "A lépcső helyenként keskenyebb a karszélességnél.");
    }
    r.WalkLength = PolylineLength(r.WalkLine, false);

    std::vector<TFlight> flights = Flights(r.WalkLine, r.WalkLength, w, in.Turn == 1);
    if (flights.empty()) return Failed(r, "Nincs hely a fokoknak (csak pihenő).");
    double total = 0;
    for (const TFlight& f : flights) total += f.Length();
    // This is the mean over all flights; the spacing within one can differ. Flights of 2.5 and 3.3
    // m with 20 steps get 9 and 11, so 0.278 and 0.3 m against a mean of 0.29.
    r.Tread = total / in.Steps;
    if (!ShareSteps(flights, in.Steps, total))
        return Failed(
            r, fmt::sprintf("Legalább %d fok kell (karonként egy).", static_cast<int>(flights.size())));

    const bool winders = in.Turn == 0;
    for (const TFlight& f : flights)
        for (int32_t j = 0; j <= f.Steps; ++j) {
            // The walking line starts and ends on the picked edges, which need no step line.
            // Flight ends beside a landing are drawn, as they bound it.
            if (j == 0 && f.From < 1e-6) continue;
            if (j == f.Steps && f.To > r.WalkLength - 1e-6) continue;
            const double station = f.From + j * f.Length() / f.Steps;
            TPt p, d, from, to, v;
            PointAtStation(r.WalkLine, station, p, d);
            // Near a corner the step line passes through that corner and the station, which fans
            // the winders. If it does not meet the region on both sides, the line square to the
            // walking direction is used instead.
            if (winders && NearestRingVertex(p, walkable, w / 2 + 0.005, v)) {
                const TPt away = p - v;
                const TPt dir = away * (1 / std::max(PtLen(away), 1e-9));
                if (StepLineThrough(p, dir, walkable, from, to)) {
                    AddStepLine(r, from, to, station);
                    continue;
                }
            }
            if (StepLineThrough(p, {-d.Y, d.X}, walkable, from, to)) AddStepLine(r, from, to, station);
        }
    r.Ok = true;
    return r;
}

std::string FormatStairPoint(TPt p) {
    return FormatFloatInv(p.X, 4) + " " + FormatFloatInv(p.Y, 4);
}

// p is set only after both numbers parse, so a failed call leaves it as it was. Two blanks in a
// row are refused.
bool ParseStairPoint(const std::string& text, TPt& p) {
    const std::string t = Trim(text);
    const size_t blank = t.find(' ');
    if (blank == std::string::npos || t.find(' ', blank + 1) != std::string::npos) return false;
    const std::string x = t.substr(0, blank), y = t.substr(blank + 1);
    TPt q;
    if (x.empty() || y.empty() || !TryStrToFloatInv(x, q.X) || !TryStrToFloatInv(y, q.Y)) return false;
    p = q;
    return true;
}
