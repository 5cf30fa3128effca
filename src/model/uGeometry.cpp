/*
 * Plane geometry on double coordinates: boxes, rings, polylines, arcs, label positions, offsets,
 * hulls and the shape of a grid of cells. The functions keep no state between calls; constructions
 * that can fail set their output parameters to a default first and then return false. Larger ones
 * build on smaller ones: offsets on line crossings, the bulge through three points on the circle
 * through them, label points on clipping and area. Angles are radians turning from +X towards +Y,
 * but the label functions use degrees. Tolerances matter throughout, since rounding grows with the
 * distance from the origin and not with the size of the shape.
 */
#include "model/uGeometry.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {
constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2 * Pi;
constexpr double RadToDeg = 57.29577951308232;
constexpr double DegToRad = 0.017453292519943295;
// More stations than any line is divided into; a bound, so that a huge line cannot exhaust memory.
constexpr int64_t MaxDivisions = 1000000;

// Between -Pi and Pi, so the difference of two of these can be negative or exceed Pi; code that
// measures along a sweep passes it through NormalizeRad2Pi first.
double Angle(TPt v) {
    return std::atan2(v.Y, v.X);
}

// What the rounding of the stored coordinates pts can put into the cross product of two
// differences of them whose lengths add up to `lengths`, with room to spare. At national-grid
// coordinates it exceeds a fixed relative bound once the sides are short.
double RoundingCross(std::initializer_list<TPt> pts, double lengths) {
    return RoundingReach(pts) * lengths;
}
} // namespace

// A length: 16 units of relative rounding at the largest coordinate of pts. With a coordinate of
// 650000 it is about 2.3e-9, however close together the points lie.
double RoundingReach(std::initializer_list<TPt> pts) {
    double far = 0;
    for (TPt p : pts) far = std::max({far, std::fabs(p.X), std::fabs(p.Y)});
    return 16 * std::numeric_limits<double>::epsilon() * far;
}

// t is a fraction of the segment while reach is a length, hence the division. A reach of 0.001 on
// a segment of length 10 lets t run from -0.0001 to 1.0001. A segment of no length keeps the bare
// 1e-9.
bool WithinSegment(double t, double length, double reach) {
    const double slack = std::max(1e-9, length > 0 ? reach / length : 0.0);
    return t >= -slack && t <= 1 + slack;
}

// u is the crossing's place on b as LineIntersection returns it. The factor lb / den equals 1 over
// la times the sine of the angle, so the slack grows as the lines come near to parallel or line a
// gets shorter.
bool CrossingOnSegment(TPt a1, TPt a2, TPt b1, TPt b2, double u) {
    const TPt da = a2 - a1, db = b2 - b1;
    const double la = PtLen(da), lb = PtLen(db), den = std::fabs(Cross(da, db));
    // Moving the points sideways by the rounding turns and shifts line a; at the crossing, as far
    // from a1 as b is, that shift is taken along b over the sine of the angle between the lines.
    const double reach = den > 0 ? RoundingCross({a1, a2, b1, b2}, la + lb + PtDist(a1, b1)) * lb / den : 0.0;
    return WithinSegment(u, lb, reach);
}

double PtLen(TPt a) {
    return std::hypot(a.X, a.Y);
}
double PtDist(TPt a, TPt b) {
    return std::hypot(a.X - b.X, a.Y - b.Y);
}
TPt PtScale(TPt p, double f) {
    return {p.X * f, p.Y * f};
}

// Turns p about the origin by a radians; a positive angle takes +X towards +Y.
TPt PtRotate(TPt p, double a) {
    const double c = std::cos(a), s = std::sin(a);
    return {p.X * c - p.Y * s, p.Y * c + p.X * s};
}

// The start value for BoxExtendPt, whose min and max give the right box only when Min starts above
// and Max below any point to come.
TBBox BoxEmpty() {
    return TBBox{};
}
// Only X is examined, so a box must be empty on both axes or on neither. The box of a single
// point, with Min equal to Max, is not empty.
bool BoxIsEmpty(const TBBox& b) {
    return b.MinX > b.MaxX;
}

void BoxExtendPt(TBBox& b, TPt p) {
    b.MinX = std::min(b.MinX, p.X);
    b.MinY = std::min(b.MinY, p.Y);
    b.MaxX = std::max(b.MaxX, p.X);
    b.MaxY = std::max(b.MaxY, p.Y);
}

void BoxExtendBox(TBBox& b, const TBBox& o) {
    // An empty box has its corners the wrong way round; extending by them would stretch b far
    // beyond its real content.
    if (BoxIsEmpty(o)) return;
    BoxExtendPt(b, {o.MinX, o.MinY});
    BoxExtendPt(b, {o.MaxX, o.MaxY});
}

// The comparisons are strict, so boxes that share just an edge or a corner count as intersecting.
bool BoxesIntersect(const TBBox& a, const TBBox& b) {
    return !(a.MaxX < b.MinX || b.MaxX < a.MinX || a.MaxY < b.MinY || b.MaxY < a.MinY);
}

bool BoxContainsBox(const TBBox& outer, const TBBox& inner) {
    return inner.MinX >= outer.MinX && inner.MaxX <= outer.MaxX && inner.MinY >= outer.MinY &&
           inner.MaxY <= outer.MaxY;
}

TPt BoxCenter(const TBBox& b) {
    return {(b.MinX + b.MaxX) * 0.5, (b.MinY + b.MaxY) * 0.5};
}
// A negative m shrinks the box, and beyond half of a side it puts Min above Max on that axis.
TBBox BoxInflate(const TBBox& b, double m) {
    return {b.MinX - m, b.MinY - m, b.MaxX + m, b.MaxY + m};
}

TBBox BoxOfPoints(TPtSpan pts) {
    TBBox b = BoxEmpty();
    for (const TPt& p : pts) BoxExtendPt(b, p);
    return b;
}

// Signed: positive for a counter-clockwise ring, negative for a clockwise one. The ring closes
// itself, and a repeated first point at the end adds nothing. The unit square (0,0), (1,0), (1,1),
// (0,1) gives cross products 0, 0, 1 and 1, so the area is 1.
double PolygonArea(TPtSpan ring) {
    const size_t n = ring.size();
    if (n < 3) return 0;
    const TPt p0 = ring[0];
    double sum = 0;
    // The first point as local origin keeps precision at grid coordinates of hundreds of kilometres.
    TPt q = ring[n - 1] - p0;
    for (size_t i = 0; i < n; ++i) {
        const TPt r = ring[i] - p0;
        sum += Cross(q, r);
        q = r;
    }
    return sum * 0.5;
}

bool IsClockwise(const TPtArray& ring) {
    return PolygonArea(ring) < 0;
}

// Counts the edges crossed by a ray from p towards +X; an odd count means inside. A point exactly
// on the outline may come out either way.
bool PointInPolygon(TPt p, TPtSpan ring) {
    const size_t n = ring.size();
    if (n < 3) return false;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const TPt& a = ring[i];
        const TPt& b = ring[j];
        // One end strictly above p and the other not: a vertex at the height of the ray is thus
        // never counted twice for one passage, and horizontal edges drop out before the division
        // by b.Y - a.Y.
        if ((p.Y < a.Y) != (p.Y < b.Y)) {
            const double x = (p.Y - a.Y) * (b.X - a.X) / (b.Y - a.Y) + a.X;
            if (p.X < x) inside = !inside;
        }
    }
    return inside;
}

// t is the foot's place on the segment, clamped to its ends. For a = (0,0), b = (10,0), p = (12,3)
// the raw 1.2 becomes 1 and the distance is measured to b, about 3.61. A segment shorter than 1e-9
// counts as the point a, with t 0.
double DistPtSegment(TPt p, TPt a, TPt b, double& t) {
    const TPt ab = b - a;
    const double len2 = Dot(ab, ab);
    t = len2 < 1e-18 ? 0 : std::clamp(Dot(p - a, ab) / len2, 0.0, 1.0);
    return PtDist(p, a + ab * t);
}

double DistPtSegment(TPt p, TPt a, TPt b) {
    double t;
    return DistPtSegment(p, a, b, t);
}

double DistPtPolyline(TPt p, TPtSpan pts, bool closed) {
    const size_t n = pts.size();
    if (n == 0) return MaxDouble;
    if (n == 1) return PtDist(p, pts[0]);
    double best = MaxDouble;
    for (size_t i = 0; i + 1 < n; ++i) best = std::min(best, DistPtSegment(p, pts[i], pts[i + 1]));
    // With two points the closing edge would be the same segment again. PolylineLength has the
    // same condition, where it would double the length.
    if (closed && n > 2) best = std::min(best, DistPtSegment(p, pts[n - 1], pts[0]));
    return best;
}

double PolylineLength(const TPtArray& pts, bool closed) {
    const size_t n = pts.size();
    double sum = 0;
    for (size_t i = 0; i + 1 < n; ++i) sum += PtDist(pts[i], pts[i + 1]);
    if (closed && n > 2) sum += PtDist(pts[n - 1], pts[0]);
    return sum;
}

// Compares each segment of a with each of b and adds up the overlaps. Both ends of b's segment
// must lie within tol of the line of a's segment, so the direction of travel doesn't matter. A
// stretch that b covers twice is counted twice.
double SharedLength(TPtSpan a, bool aClosed, TPtSpan b, bool bClosed, double tol) {
    if (a.size() < 2 || b.size() < 2) return 0;
    const size_t na = aClosed ? a.size() : a.size() - 1;
    const size_t nb = bClosed ? b.size() : b.size() - 1;
    double total = 0;
    for (size_t i = 0; i < na; ++i) {
        const TPt P = a[i], Q = a[(i + 1) % a.size()];
        const double L = PtDist(P, Q);
        if (L <= tol) continue;
        const TPt u = (Q - P) * (1.0 / L);
        for (size_t j = 0; j < nb; ++j) {
            const TPt U = b[j], V = b[(j + 1) % b.size()];
            if (std::fabs(Cross(U - P, u)) > tol || std::fabs(Cross(V - P, u)) > tol) continue;
            // The ends of b's segment as distances along a's, cut to 0..L. If a's runs from 0 to
            // 10 and b's from 15 back to 4, the swap gives 4..15, the cut 4..10, and 6 is added.
            double lo = Dot(U - P, u), hi = Dot(V - P, u);
            if (lo > hi) std::swap(lo, hi);
            lo = std::max(lo, 0.0);
            hi = std::min(hi, L);
            if (lo < hi) total += hi - lo;
        }
    }
    return total;
}

// e is how far p's direction lies past the start, measured the way the sweep turns. Within the
// sweep the nearest point is on the arc itself, otherwise it is one of the two ends. The centre
// has no direction, so e stays 0 and the result is r.
double DistPtArc(TPt p, TPt centre, double r, double start, double sweep) {
    const double d = PtDist(p, centre);
    double e = 0;
    if (d >= 1e-12) {
        const double a = Angle(p - centre);
        e = sweep >= 0 ? NormalizeRad2Pi(a - start) : NormalizeRad2Pi(start - a);
    }
    if (e <= std::fabs(sweep)) return std::fabs(d - r);
    const TPt e1 = centre + TPt{std::cos(start + sweep), std::sin(start + sweep)} * r;
    const TPt e0 = centre + TPt{std::cos(start), std::sin(start)} * r;
    return std::min(PtDist(p, e1), PtDist(p, e0));
}

// The centroid when it falls inside the ring; otherwise, as for a U shape, the middle of the
// widest inner stretch on the horizontal line halfway up the box.
TPt PolygonLabelPoint(const TPtArray& ring) {
    const size_t n = ring.size();
    if (n == 0) return {0, 0};
    if (n < 3) return ring[0];
    const TPt p0 = ring[0];
    double sc = 0, sx = 0, sy = 0;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const TPt q = ring[j], r = ring[i];
        const double c = Cross(q - p0, r - p0);
        sc += c;
        sx += (q.X + r.X - 2 * p0.X) * c;
        sy += (q.Y + r.Y - 2 * p0.Y) * c;
    }
    // sc is twice the signed area, so the centroid's usual divisor of six areas is 3 * sc. A ring
    // with almost no area would divide by nearly nothing and goes to the fallback.
    if (std::fabs(sc) > 1e-12) {
        const TPt centroid = p0 + TPt{sx, sy} * (1.0 / (3 * sc));
        if (PointInPolygon(centroid, ring)) return centroid;
    }
    const TBBox box = BoxOfPoints(ring);
    const double y = (box.MinY + box.MaxY) / 2;
    std::vector<double> xs;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const TPt& a = ring[i];
        const TPt& b = ring[j];
        if ((y < a.Y) != (y < b.Y)) xs.push_back((y - a.Y) * (b.X - a.X) / (b.Y - a.Y) + a.X);
    }
    // Sorted crossings pair up as entry and exit. Crossings at 0, 2, 8 and 11 give the stretches
    // 0..2 and 8..11, and the label goes to 9.5. With no crossings, as on a flat ring, the box
    // centre remains.
    std::sort(xs.begin(), xs.end());
    TPt result = BoxCenter(box);
    double bestWidth = -1;
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
        const double w = xs[k + 1] - xs[k];
        if (w > bestWidth) {
            bestWidth = w;
            result = {(xs[k] + xs[k + 1]) / 2, y};
        }
    }
    return result;
}

// Cuts the ring by one side of the box after another, each pass working on the result of the last.
// A concave ring that falls into several pieces still comes back as one ring, its pieces joined
// along the box's edge.
TPtArray ClipPolygonToBox(const TPtArray& ring, const TBBox& box) {
    TPtArray input = ring, output;
    for (int edge = 0; edge < 4; ++edge) {
        if (input.empty()) return {};
        output.clear();
        auto inside = [&](TPt p) {
            switch (edge) {
            case 0:
                return p.X >= box.MinX;
            case 1:
                return p.X <= box.MaxX;
            case 2:
                return p.Y >= box.MinY;
            default:
                return p.Y <= box.MaxY;
            }
        };
        auto cut = [&](TPt a, TPt b) {
            // Called only for a pair with one point inside and one outside, so the divisor can't
            // be zero. For the bound X = 0, a = (-1,0) and b = (3,4) give t = 0.25 and the point
            // (0,1). The bound itself is stored, so the point lies exactly on the side.
            if (edge < 2) {
                const double bound = edge == 0 ? box.MinX : box.MaxX;
                const double t = (bound - a.X) / (b.X - a.X);
                return TPt{bound, a.Y + t * (b.Y - a.Y)};
            }
            const double bound = edge == 2 ? box.MinY : box.MaxY;
            const double t = (bound - a.Y) / (b.Y - a.Y);
            return TPt{a.X + t * (b.X - a.X), bound};
        };
        // Starting from the last point clips the closing edge too.
        TPt prev = input.back();
        for (const TPt& cur : input) {
            if (inside(cur)) {
                if (!inside(prev)) output.push_back(cut(prev, cur));
                output.push_back(cur);
            } else if (inside(prev)) {
                output.push_back(cut(prev, cur));
            }
            prev = cur;
        }
        // The points kept become the input of the next side; after the fourth pass input holds the
        // final ring, which is why it is returned.
        std::swap(input, output);
    }
    return input;
}

// margin is a fraction of the box's sides: 0.1 on a box 200 wide keeps the label 20 from the left
// and right edges. The ring's own label point is kept when it already lies in that inner box, so
// labels move only when they must.
TPt LabelPointInBox(const TPtArray& ring, const TBBox& box, double margin) {
    const TPt first = PolygonLabelPoint(ring);
    if (BoxIsEmpty(box)) return first;
    const double mx = margin * (box.MaxX - box.MinX), my = margin * (box.MaxY - box.MinY);
    const TBBox inner{box.MinX + mx, box.MinY + my, box.MaxX - mx, box.MaxY - my};
    if (first.X >= inner.MinX && first.X <= inner.MaxX && first.Y >= inner.MinY && first.Y <= inner.MaxY)
        return first;
    const TPtArray clipped = ClipPolygonToBox(ring, inner);
    // Too thin a remnant is not worth a label: in a box of 200 by 100 the visible part must have
    // an area of at least 0.02, else the ring's own point is returned though it lies outside the
    // inner box.
    const double boxArea = (box.MaxX - box.MinX) * (box.MaxY - box.MinY);
    if (clipped.size() >= 3 && std::fabs(PolygonArea(clipped)) >= 1e-6 * boxArea)
        return PolygonLabelPoint(clipped);
    return first;
}

double NormalizeDeg360(double a) {
    return a - std::floor(a / 360.0) * 360.0;
}

double NormalizeRad2Pi(double a) {
    double r = a - std::floor(a / TwoPi) * TwoPi;
    // For a tiny negative angle such as -1e-20 the sum rounds to TwoPi itself; folding it to 0
    // keeps the result below a full turn, which the sweep comparisons rely on.
    if (r >= TwoPi) r = 0;
    return r;
}

// Turns text by half a turn when it would read upside down in the rotated view, and mirrors its
// alignments (0 and 2 change places, 1 stays) so that it covers the same spot. Unrotated, 200
// degrees becomes 20. Exactly 90 stays and 270 becomes 90; the small excess in the limits keeps
// rounding from flipping these.
double ReadableTextAngle(double& angle, int32_t& hAlign, int32_t& vAlign, double viewRotation) {
    const double a = NormalizeDeg360(angle - viewRotation);
    if (a > 90.000000001 && a <= 270.000000001) {
        angle += 180;
        hAlign = 2 - hAlign;
        vAlign = 2 - vAlign;
    }
    angle = NormalizeDeg360(angle);
    return angle;
}

// The label sits beside the segment's middle, offset to the left of the final text direction. As
// the flip comes first, a positive offset is above the text as read: from (10,0) to (0,0) with
// upright set, the angle 180 becomes 0 and the place (5, offset).
void SegmentLabelPose(TPt a, TPt b, double offset, bool upright, TPt& pos, double& angle) {
    angle = std::atan2(b.Y - a.Y, b.X - a.X) * RadToDeg;
    if (upright && (angle > 90.000000001 || angle <= -89.999999999)) angle += 180;
    if (angle > 180) angle -= 360;
    const double alpha = angle * DegToRad;
    const TPt mid = (a + b) * 0.5;
    pos = {mid.X - offset * std::sin(alpha), mid.Y + offset * std::cos(alpha)};
}

// abscissa runs from a towards b and ordinate to the left of that direction; both are lengths,
// multiplied by scale, not fractions of the base line. A base line shorter than 1e-9 has no
// direction and gives a.
TPt OrthoToPoint(TPt a, TPt b, double abscissa, double ordinate, double scale) {
    const double len = PtDist(a, b);
    if (len < 1e-9) return a;
    const TPt u = (b - a) * (1.0 / len);
    const TPt n{-u.Y, u.X};
    return a + (u * abscissa + n * ordinate) * scale;
}

// The inverse of OrthoToPoint at scale 1. On false both values are 0.
bool PointToOrtho(TPt a, TPt b, TPt p, double& abscissa, double& ordinate) {
    abscissa = ordinate = 0;
    const double len = PtDist(a, b);
    if (len < 1e-9) return false;
    const TPt u = (b - a) * (1.0 / len);
    const TPt n{-u.Y, u.X};
    abscissa = Dot(p - a, u);
    ordinate = Dot(p - a, n);
    return true;
}

// Gives inner stations only, never the ends. n above 1 takes precedence over interval: length 10
// with n = 4 gives 2.5, 5 and 7.5 and rest 0. Interval 3 gives 3, 6 and 9 and rest 1; interval 5
// gives just 5 and rest 5, as the end itself is no station. With no stations made, rest is the
// whole length.
TPathPosArray DividePolyline(const TPtArray& pts, int32_t n, double interval, double& rest) {
    TPathPosArray result;
    const double L = PolylineLength(pts, false);
    rest = L;
    if (pts.size() < 2 || L < 1e-9) return result;
    std::vector<double> stations;
    if (n > 1) {
        for (int32_t i = 1; i < n; ++i) stations.push_back(i * L / n);
        rest = 0;
    } else if (interval > 1e-9) {
        // Counted, not stepped: on a very long line adding the interval may not move the station.
        for (int64_t i = 1; i <= MaxDivisions && i * interval < L - 1e-6; ++i)
            stations.push_back(i * interval);
        if (!stations.empty()) rest = L - stations.back();
    }
    const size_t segCount = pts.size() - 1;
    size_t seg = 0;
    double sum = 0;
    for (double station : stations) {
        double segLen = PtDist(pts[seg], pts[seg + 1]);
        // Stations ascend, so seg and sum carry over and the line is walked once. A station on a
        // vertex belongs to the segment ending there, and the last segment takes whatever rounding
        // pushes past it.
        while (station > sum + segLen && seg + 1 < segCount) {
            sum += segLen;
            ++seg;
            segLen = PtDist(pts[seg], pts[seg + 1]);
        }
        TPathPos pos;
        pos.Seg = static_cast<int32_t>(seg);
        pos.Along = station - sum;
        pos.Pt = segLen > 1e-12 ? pts[seg] + (pts[seg + 1] - pts[seg]) * (pos.Along / segLen) : pts[seg];
        result.push_back(pos);
    }
    return result;
}

// Crosses the endless lines, so t (along a) and u (along b) may lie outside 0..1; WithinSegment or
// CrossingOnSegment tells whether a segment is met. For a from (0,0) to (4,0) and b from (6,-1) to
// (6,1), den is 8, t is 1.5, u is 0.5 and p is (6,0). On false p is a1.
bool LineIntersection(TPt a1, TPt a2, TPt b1, TPt b2, TPt& p, double& t, double& u) {
    p = a1;
    t = u = 0;
    const TPt da = a2 - a1, db = b2 - b1;
    const double la = PtLen(da), lb = PtLen(db);
    if (la < 1e-12 || lb < 1e-12) return false;
    const double den = Cross(da, db);
    // den is la * lb times the sine of the angle, so the first bound is an angle and the second
    // what rounding alone can produce. With sides of 1 at coordinates near 650000 the second is
    // about 4.6e-9 and decides.
    if (std::fabs(den) < std::max(1e-9 * la * lb, RoundingCross({a1, a2, b1, b2}, la + lb))) return false;
    const TPt w = b1 - a1;
    t = Cross(w, db) / den;
    u = Cross(w, da) / den;
    p = a1 + da * t;
    return true;
}

// a is the distance from c1 to the common chord and h half the chord: centres 6 apart with radii
// of 5 give a = 3 and h = 4. p1 lies to the left of the direction from c1 to c2, p2 to the right.
bool CircleIntersection(TPt c1, TPt c2, double r1, double r2, TPt& p1, TPt& p2) {
    p1 = p2 = c1;
    const double d = PtDist(c1, c2);
    if (d < 1e-9 || r1 <= 0 || r2 <= 0) return false;
    const TPt u = (c2 - c1) * (1.0 / d);
    const double a = (d * d + r1 * r1 - r2 * r2) / (2 * d);
    const double h2 = r1 * r1 - a * a;
    // Circles that miss each other by rounding count as touching, and both points are then the
    // same.
    if (h2 < -1e-6 * std::max(r1 * r1, 1.0)) return false;
    const double h = h2 > 0 ? std::sqrt(h2) : 0;
    const TPt n{-u.Y, u.X};
    const TPt base = c1 + u * a;
    p1 = base + n * h;
    p2 = base - n * h;
    return true;
}

// Shifts each segment by d, to the left when positive, and puts each corner where the shifted
// neighbours cross. (0,0), (10,0), (10,10) with d = 1 gets the corner (9,1). The result has as
// many points as pts; loops that a large d makes in tight bends are not removed.
TPtArray OffsetPolyline(const TPtArray& pts, bool closed, double d) {
    const size_t count = pts.size();
    if (count < 2) return {};
    const size_t m = closed ? count : count - 1;
    std::vector<TPt> os(m), oe(m);
    for (size_t i = 0; i < m; ++i) {
        const TPt a = pts[i], b = pts[(i + 1) % count];
        const double len = PtDist(a, b);
        TPt n{0, 0};
        if (len >= 1e-12) n = TPt{-(b.Y - a.Y) / len, (b.X - a.X) / len};
        os[i] = a + n * d;
        oe[i] = b + n * d;
    }
    TPtArray result(count);
    for (size_t j = 0; j < count; ++j) {
        if (!closed && j == 0) {
            result[j] = os[0];
            continue;
        }
        if (!closed && j == count - 1) {
            result[j] = oe[m - 1];
            continue;
        }
        const size_t prev = (j + m - 1) % m, cur = j % m;
        TPt p;
        double t, u;
        // Neighbours in one line have no single crossing; there the start of the shifted segment
        // already is the corner.
        result[j] = LineIntersection(os[prev], oe[prev], os[cur], oe[cur], p, t, u) ? p : os[cur];
    }
    return result;
}

// The bulge is the tangent of a quarter of the sweep, positive for counter-clockwise from a to b.
// A chord of 2 with bulge 1 is a half circle of radius 1; with bulge 0.5 the centre lies 0.75 to
// the left and r is 1.25. False means a straight segment, with the chord's middle as centre and r
// 0.
bool BulgeToArc(TPt a, TPt b, double bulge, TPt& centre, double& r, double& start, double& sweep) {
    centre = (a + b) * 0.5;
    r = start = sweep = 0;
    const double c = PtDist(a, b);
    if (c <= 1e-9 || std::fabs(bulge) <= 1e-12) return false;
    const TPt u = (b - a) * (1.0 / c);
    const double h = (1 - bulge * bulge) * c / (4 * bulge);
    centre = centre + TPt{-u.Y, u.X} * h;
    r = (1 + bulge * bulge) * c / (4 * std::fabs(bulge));
    start = Angle(a - centre);
    sweep = 4 * std::atan(bulge);
    return true;
}

// Solves for the centre relative to a, which keeps precision at large coordinates. (0,0), (2,0),
// (0,2) give g = 8 and the centre (1,1). Coinciding points give false.
bool CircleThrough3Points(TPt a, TPt b, TPt c, TPt& centre, double& r) {
    centre = a;
    r = 0;
    const TPt B = b - a, C = c - a;
    const double b2 = Dot(B, B), c2 = Dot(C, C);
    if (b2 <= 1e-18 || c2 <= 1e-18) return false;
    const double g = 2 * (B.X * C.Y - B.Y * C.X);
    // Three points of one line bent by rounding alone would give a centre far off the map.
    if (std::fabs(g) <=
        std::max(1e-10 * std::sqrt(b2 * c2), 2 * RoundingCross({a, b, c}, std::sqrt(b2) + std::sqrt(c2))))
        return false;
    const TPt off{(C.Y * b2 - B.Y * c2) / g, (B.X * c2 - C.X * b2) / g};
    centre = a + off;
    r = PtLen(off);
    return true;
}

bool BulgeThrough3Points(TPt a, TPt m, TPt b, double& bulge) {
    bulge = 0;
    TPt centre;
    double r;
    if (!CircleThrough3Points(a, m, b, centre, r) || PtDist(a, b) <= 1e-9) return false;
    const double s = Angle(a - centre);
    const double g = NormalizeRad2Pi(Angle(b - centre) - s);
    const double h = NormalizeRad2Pi(Angle(m - centre) - s);
    // g and h are the counter-clockwise angles from a to b and to m. If b comes before m, the arc
    // must run the other way: g = Pi/2 and h = Pi give a sweep of -3/2 Pi.
    const double sweep = g > h ? g : g - TwoPi;
    bulge = std::tan(sweep / 4);
    return true;
}

// The arc bulges towards side: a counter-clockwise arc lies right of its chord, so a point on the
// left makes the sweep negative. For a chord of 2 and r = 2 the sweep is 60 degrees, or 300 when
// large is set. A radius below half the chord by no more than 1e-9 gives a half circle.
bool BulgeForRadius(TPt a, TPt b, double r, TPt side, bool large, double& bulge) {
    bulge = 0;
    const double c = PtDist(a, b);
    if (c <= 1e-9 || r < c / 2 - 1e-9) return false;
    const double half = 2 * r > c ? std::asin(c / (2 * r)) : Pi / 2;
    double sweep = large ? TwoPi - 2 * half : 2 * half;
    if (Cross(b - a, side - a) > 0) sweep = -sweep;
    bulge = std::tan(sweep / 4);
    return true;
}

TPtArray ArcToPolyline(TPt centre, double r, double start, double sweep, double tol) {
    double step;
    // A chord spanning the angle step departs from the arc by r * (1 - cos(step / 2)); setting
    // that to tol gives the formula. r = 100 and tol = 0.01 give a step of about 0.0283, so 56
    // chords for a quarter turn.
    if (tol > 0 && r > tol)
        step = std::max(2 * std::acos(1 - tol / r), 0.0030679615757712823);
    else
        step = 0.39269908169872414;
    const double asweep = std::fabs(sweep);
    double countD = std::ceil(asweep / step);
    // Bounded before the cast, since converting a double too large for int32_t is undefined. A
    // zero sweep still gives one chord, with two equal points.
    int32_t count = countD < 1 ? 1 : countD > 2048 ? 2048 : static_cast<int32_t>(countD);
    // With tol just below r a full circle would otherwise shrink to a triangle.
    if (asweep > 6.283185306179586 && count < 8) count = 8;
    TPtArray result(static_cast<size_t>(count) + 1);
    for (int32_t i = 0; i <= count; ++i) {
        const double ang = start + i * sweep / count;
        result[i] = {centre.X + r * std::cos(ang), centre.Y + r * std::sin(ang)};
    }
    return result;
}

// Builds the lower chain from left to right, then the upper one back. The hull runs
// counter-clockwise without repeating its first point, and points along its straight sides are
// dropped by the <= in the turn test.
TPtArray ConvexHull(const TPtArray& pts) {
    const size_t n = pts.size();
    if (n < 2) return {};
    TPtArray p = pts;
    // Total order on (X, Y): the sort needs a strict weak order, which this is.
    std::sort(p.begin(), p.end(), [](TPt a, TPt b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); });
    TPtArray h(2 * n);
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        while (k >= 2 && Cross(h[k - 1] - h[k - 2], p[i] - h[k - 2]) <= 0) --k;
        h[k++] = p[i];
    }
    // The last sorted point already ends the lower chain, so this starts one before it; lower
    // keeps the pops from eating into that chain.
    for (size_t i = n - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(h[k - 1] - h[k - 2], p[i] - h[k - 2]) <= 0) --k;
        h[k++] = p[i];
    }
    // The upper chain ends on the first point again, which is cut off here.
    h.resize(k > 0 ? k - 1 : 0);
    return h;
}

namespace {
// The span of the middle 99% of the values (all of them when there are few).
std::pair<double, double> MiddleSpan(std::vector<double>& v) {
    if (v.size() < 200) {
        auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        return {*lo, *hi};
    }
    // Half a percent goes at each end: of 1000 values cut is 5, and the span runs from sorted
    // index 5 to 994. nth_element finds them without a full sort but reorders v.
    const size_t cut = v.size() / 200;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(cut), v.end());
    const double lo = v[cut];
    std::nth_element(v.begin(), v.end() - 1 - static_cast<std::ptrdiff_t>(cut), v.end());
    return {lo, v[v.size() - 1 - cut]};
}
} // namespace

// Sizes square cells for about perCell points each, over the middle span of the data so that a few
// stray points don't inflate the grid. xs and ys are reordered separately, so their pairs are lost
// afterwards. maxCells must be at least 1. Too few points, unequal counts or no extent return the
// default shape.
TGridShape GridShapeFor(std::vector<double>& xs, std::vector<double>& ys, double perCell, size_t maxCells) {
    TGridShape g;
    if (xs.size() < 2 || ys.size() != xs.size()) return g;
    const auto [x0, x1] = MiddleSpan(xs);
    const auto [y0, y1] = MiddleSpan(ys);
    const double w = x1 - x0, h = y1 - y0;
    const double cap = static_cast<double>(maxCells);
    const double target = std::clamp(static_cast<double>(xs.size()) / perCell, 1.0, cap);
    // 1000 points at 10 per cell want 100 cells; an extent of 50 by 200 gives a cell of 10. That
    // makes 6 by 21 = 126 cells, and under a cap of 100 the loop below widens the cell to 15, for
    // 4 by 14. Points in one line divide the length instead.
    double cell = w > 0 && h > 0 ? std::sqrt(w * h / target) : std::max(w, h) / target;
    if (!(cell > 0)) return g;
    // A long thin extent would ask for more cells along one side than the cap allows.
    while ((std::floor(w / cell) + 1) * (std::floor(h / cell) + 1) > cap) cell *= 1.5;
    g.OriginX = x0;
    g.OriginY = y0;
    g.Cell = cell;
    g.Cols = static_cast<int32_t>(std::floor(w / cell) + 1);
    g.Rows = static_cast<int32_t>(std::floor(h / cell) + 1);
    return g;
}

// Offsets outside the grid go to its border cells, so points beyond the middle span still get one:
// with cell 15 and n = 4, -8 gives 0 and 500 gives 3. The negated test also catches NaN, and both
// limits come before the cast, which needs a value in range.
int32_t GridCellOf(double offset, double cell, int32_t n) {
    const double v = std::floor(offset / cell);
    if (!(v > 0)) return 0;
    if (v >= n - 1) return n - 1;
    return static_cast<int32_t>(v);
}
