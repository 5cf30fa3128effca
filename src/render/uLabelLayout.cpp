/*
 * Finds places for rotated map labels and tells how much room a place has. Boxes are centre,
 * width, height and an angle in degrees; most tests turn points into the box's own frame, where
 * the box becomes a plain centred rectangle. PlaceAreaLabel and BestAreaLabelBoxes take their
 * angles from the outline's edge directions, generate boxes, drop those with too little clearance
 * or with a collision, and rank the rest by score. TLabelBoxIndex holds the boxes already taken;
 * the two searches only query it, so a caller has to Add a chosen box before a later label can
 * avoid it.
 */
#include "render/uLabelLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <set>

namespace {

// Angles are kept in degrees throughout; multiplying by this suits cos and sin, and dividing by it
// brings atan2 results back.
constexpr double DegToRad = std::numbers::pi / 180.0;
constexpr double MaxGridCells = 65536.0;

// Moves points into a box's own frame, where the box is [-W/2, W/2] x [-H/2, H/2].
struct TBoxFrame {
    // Centre of the box with the cosine and sine of its angle, computed once because the frame is
    // applied to both ends of many edges.
    double X, Y, C, S;
    explicit TBoxFrame(const TLabelBox& b)
        : X(b.X), Y(b.Y), C(std::cos(b.Angle * DegToRad)), S(std::sin(b.Angle * DegToRad)) {}
    TPt operator()(TPt p) const {
        const double dx = p.X - X, dy = p.Y - Y;
        return {dx * C + dy * S, dy * C - dx * S};
    }
};

// Turns points by -angle into a frame whose x axis runs along angle, and back.
struct TTurn {
    double C, S;
    explicit TTurn(double angle) : C(std::cos(angle * DegToRad)), S(std::sin(angle * DegToRad)) {}
    TPt Into(TPt p) const { return {p.X * C + p.Y * S, p.Y * C - p.X * S}; }
    TPt Back(TPt p) const { return {p.X * C - p.Y * S, p.Y * C + p.X * S}; }
};

// Turns a fractional cell position into a valid column or row. Positions off the grid go to the
// border cells, and since Add and Collides both clamp this way, boxes outside the grid area still
// meet each other there.
int32_t ClampCell(double v, int32_t n) {
    if (!(v > 0)) return 0; // NaN lands in the first cell too
    if (v >= n - 1) return n - 1;
    return static_cast<int32_t>(v);
}

// Half of this is the radius of the circle round the box, which holds at any angle and so serves
// as the cheap bound in the collision and reach tests.
double Diagonal(const TLabelBox& b) {
    return std::hypot(b.W, b.H);
}

TBBox CornerBox(const TLabelBox& b) {
    return BoxOfPoints(LabelBoxCorners(b));
}

// Calls fn(p, q) for every edge of every ring, closing edges included; stops when fn returns true.
template <class F> bool AnyEdge(const TRings& rings, F&& fn) {
    for (const TPtArray& r : rings) {
        const size_t n = r.size();
        // The modulo joins the last point back to the first, so rings are stored without a
        // repeated end point. An empty ring gives no edge and a single point gives one edge of
        // zero length.
        for (size_t i = 0; i < n; ++i)
            if (fn(r[i], r[(i + 1) % n])) return true;
    }
    return false;
}

// An edge wholly beyond reach a of the centre on one side cannot come near the box.
bool EdgeBeyondReach(TPt p, TPt q, double cx, double cy, double a) {
    return (p.X - cx > a && q.X - cx > a) || (cx - p.X > a && cx - q.X > a) ||
           (p.Y - cy > a && q.Y - cy > a) || (cy - p.Y > a && cy - q.Y > a);
}

// Takes p in the box's frame. Each term is the overshoot past one pair of sides and is 0 between
// them, so a point inside the box gets 0.
double PointBoxDistance(TPt p, double hw, double hh) {
    return std::hypot(std::max(std::fabs(p.X) - hw, 0.0), std::max(std::fabs(p.Y) - hh, 0.0));
}

// SegmentBoxDistance where it can matter: a result of limit or more only says that the distance is
// at least that. The gap between the segment's bounding box and the rectangle is a lower bound that
// spares the exact test for most edges of a detailed outline.
double SegmentBoxDistanceBelow(TPt p, TPt q, double hw, double hh, double limit) {
    // The gap along x or y alone cannot exceed the true distance. With hw 10, hh 5 and a segment
    // from (20, 0) to (20, 8), gx is 10 and gy is 0; under a limit of 8 the answer is 10 with no
    // exact test.
    const double gx = std::max({0.0, std::min(p.X, q.X) - hw, -hw - std::max(p.X, q.X)});
    const double gy = std::max({0.0, std::min(p.Y, q.Y) - hh, -hh - std::max(p.Y, q.Y)});
    const double lower = std::max(gx, gy);
    return lower >= limit ? lower : SegmentBoxDistance(p, q, hw, hh);
}

// The least distance from the box to the rings' edges within reach, starting from start; the walk
// stops once the value falls to 0 or below stopBelow.
double EdgeClearance(const TRings& rings, const TLabelBox& box, double reach, double start,
                     double stopBelow) {
    const double a = BoxReach(box, reach);
    const TBoxFrame frame(box);
    const double hw = box.W * 0.5, hh = box.H * 0.5;
    double x = start;
    AnyEdge(rings, [&](TPt p, TPt q) {
        if (EdgeBeyondReach(p, q, box.X, box.Y, a)) return false;
        // The best distance so far is also the limit for the next edge, so the exact test gets
        // rarer as x shrinks. A bound returned at or above x leaves the minimum unchanged.
        x = std::min(x, SegmentBoxDistanceBelow(frame(p), frame(q), hw, hh, x));
        return x <= 0 || x < stopBelow;
    });
    return x;
}

// min(clearance, cap) of BoxInPolygonClearance with reach cap, for the searches that use no more:
// edges at cap or farther need no exact test, and the walk gives up once the clearance falls below
// minClear, since such a place is dropped anyway (false is returned then).
bool CappedClearance(const TRings& rings, const TLabelBox& box, double cap, double minClear,
                     double& clearance) {
    clearance = 0;
    // Edge distances alone cannot tell inside from outside, so the centre is tested first.
    if (!PointInRings({box.X, box.Y}, rings)) return false;
    // Starting from cap instead of MaxDouble makes cap the result when no edge is nearer.
    const double x = EdgeClearance(rings, box, cap, cap, minClear);
    if (x <= 0 || x < minClear) return false;
    clearance = x;
    return true;
}

// Calls fn(p, q, d) for the indexed segments near the box's corner box grown by grow, with d their
// distance to the box, exact below limit(); stops when fn returns true.
template <class L, class F>
void ForSegmentsNearBox(TSegIndex& idx, const TLabelBox& box, double grow, L&& limit, F&& fn) {
    // The query needs an upright box, so the rotated box is replaced by the bounds of its corners;
    // this can bring in segments that are near those bounds but not near the label itself.
    const TBBox g = BoxInflate(CornerBox(box), grow);
    TIntArray ids;
    idx.Query(ids, g);
    const TBoxFrame frame(box);
    const double hw = box.W * 0.5, hh = box.H * 0.5;
    for (int32_t id : ids) {
        TPt p, q;
        idx.Segment(id, p, q);
        // Drops ids whose segment lies wholly to one side of the grown box, with one unit of slack
        // so that rounding does not lose a segment on the border.
        if ((p.X < g.MinX - 1 && q.X < g.MinX - 1) || (p.X > g.MaxX + 1 && q.X > g.MaxX + 1) ||
            (p.Y < g.MinY - 1 && q.Y < g.MinY - 1) || (p.Y > g.MaxY + 1 && q.Y > g.MaxY + 1))
            continue;
        // limit() is asked again for each segment, which lets SegmentClearance tighten it as it
        // goes.
        if (fn(p, q, SegmentBoxDistanceBelow(frame(p), frame(q), hw, hh, limit()))) return;
    }
}

// Bounding boxes of ring 0 of each polygon, the cheap test before any exact one.
std::vector<TBBox> OuterBoxes(const TRingsArray& polygons) {
    std::vector<TBBox> boxes;
    boxes.reserve(polygons.size());
    // A polygon without rings still gets an entry, because callers use the same index for the
    // polygon and its box.
    for (const TRings& p : polygons) boxes.push_back(p.empty() ? BoxEmpty() : BoxOfPoints(p[0]));
    return boxes;
}

// Whether the box comes within dist of an obstacle whose bounding box is near it.
bool NearAnyObstacle(const TLabelBox& box, const TRingsArray& obstacles,
                     const std::vector<TBBox>& obstacleBoxes, double dist) {
    if (obstacles.empty()) return false;
    const TBBox near = BoxInflate(CornerBox(box), dist);
    for (size_t i = 0; i < obstacles.size(); ++i)
        if (BoxesIntersect(obstacleBoxes[i], near) && BoxNearPolygon(box, obstacles[i], dist)) return true;
    return false;
}

// Adds an axis angle unless one within 1 degree is already listed.
void AddAxisAngle(TDoubleArray& angles, double a) {
    for (double x : angles)
        if (std::fabs(NormalizeAxisAngle(x - a)) < 1) return;
    angles.push_back(a);
}

// Favours horizontal labels: a rotated one has to gain 0.3 of the label height elsewhere in its
// score to draw level.
double AngleBonus(double angle, double h) {
    return std::fabs(angle) < 0.01 ? 0.3 * h : 0.0;
}

} // namespace

// ---- Label boxes and the collision grid ----

TLabelBox MakeLabelBox(TPt centre, double w, double h, double angle) {
    return TLabelBox{centre.X, centre.Y, w, h, angle};
}

TPt RotateDeg(TPt v, double angle) {
    return PtRotate(v, angle * DegToRad);
}

// Corners go round the box in order, starting from the one at (-W/2, -H/2) in the box's own frame,
// so the result can serve as a ring.
TPtArray LabelBoxCorners(const TLabelBox& box) {
    const double hw = box.W * 0.5, hh = box.H * 0.5;
    const TPt c{box.X, box.Y};
    return {c + RotateDeg({-hw, -hh}, box.Angle), c + RotateDeg({hw, -hh}, box.Angle),
            c + RotateDeg({hw, hh}, box.Angle), c + RotateDeg({-hw, hh}, box.Angle)};
}

bool LabelBoxesCollide(const TLabelBox& a, const TLabelBox& b, double margin) {
    // Circles round both boxes that lie more than margin apart settle the question without
    // computing corners.
    if (std::hypot(b.X - a.X, b.Y - a.Y) > (Diagonal(a) + Diagonal(b)) * 0.5 + margin) return false;
    const TPtArray ca = LabelBoxCorners(a), cb = LabelBoxCorners(b);
    const double ra = a.Angle * DegToRad, rb = b.Angle * DegToRad;
    // Two rectangles are apart exactly when their projections are apart on one of their own side
    // directions, so these four axes are enough.
    const TPt axes[4] = {{std::cos(ra), std::sin(ra)},
                         {-std::sin(ra), std::cos(ra)},
                         {std::cos(rb), std::sin(rb)},
                         {-std::sin(rb), std::cos(rb)}};
    for (const TPt& axis : axes) {
        double minA = MaxDouble, maxA = -MaxDouble, minB = MaxDouble, maxB = -MaxDouble;
        for (int i = 0; i < 4; ++i) {
            const double pa = Dot(ca[i], axis), pb = Dot(cb[i], axis);
            minA = std::min(minA, pa);
            maxA = std::max(maxA, pa);
            minB = std::min(minB, pb);
            maxB = std::max(maxB, pb);
        }
        // A gap of exactly margin counts as free, so touching boxes do not collide at margin 0.
        // The gap is measured per axis, not corner to corner: two upright 40 x 10 boxes with gaps
        // of 3 in both x and y collide at margin 4, although their corners are about 4.24 apart.
        if (minB - maxA >= margin || minA - maxB >= margin) return false;
    }
    return true;
}

// Fixes the grid for the given area, with sides and cells of at least 1 and non-finite sizes
// replaced by 1, so the divisions and the cell counts below stay finite.
TLabelBoxIndex::TLabelBoxIndex(TPt minCorner, TPt maxCorner, double cellSize) {
    double width = std::max(1.0, maxCorner.X - minCorner.X);
    double height = std::max(1.0, maxCorner.Y - minCorner.Y);
    if (!std::isfinite(width)) width = 1;
    if (!std::isfinite(height)) height = 1;
    Cell = std::isfinite(cellSize) ? std::max(1.0, cellSize) : 1.0;
    // Enlarges the cells until the area divides into about MaxGridCells of them. An area of 100000
    // x 100000 with cell size 10 would need 100 million cells; the size becomes 390.625 and each
    // side gets 257 cells.
    if ((height / Cell) * (width / Cell) > MaxGridCells) Cell = std::sqrt(width * height / MaxGridCells);
    // A long thin area can keep one side's count far above the cap; bound that side as well.
    const double longest = std::max(width, height);
    // For 1e9 x 1 the step above gives cells of about 123.5, still some 8 million in a row; this
    // raises them to about 15259.
    if (longest / Cell > MaxGridCells) Cell = longest / MaxGridCells;
    OriginX = minCorner.X;
    OriginY = minCorner.Y;
    // The extra cell takes positions on the far edge and the remainder of the division.
    Cols = static_cast<int32_t>(width / Cell) + 1;
    Rows = static_cast<int32_t>(height / Cell) + 1;
    Cells.resize(static_cast<size_t>(Cols) * static_cast<size_t>(Rows));
    Clear();
}

std::unique_ptr<TLabelBoxIndex> CreateLabelBoxIndex(TPt minCorner, TPt maxCorner, double cellSize) {
    return std::make_unique<TLabelBoxIndex>(minCorner, maxCorner, cellSize);
}

// Marks each cell's list as empty with -1 and restarts the counters. The box and entry arrays keep
// their size and are overwritten by later Add calls, so indices returned earlier lose their
// meaning.
void TLabelBoxIndex::Clear() {
    std::fill(Cells.begin(), Cells.end(), -1);
    BoxCount = 0;
    EntryCount = 0;
}

// Covers the square of half-side r round the centre; both ends of each range are inclusive.
void TLabelBoxIndex::CellRange(TPt centre, double r, int32_t& col0, int32_t& row0, int32_t& col1,
                               int32_t& row1) const {
    col0 = ClampCell((centre.X - r - OriginX) / Cell, Cols);
    col1 = ClampCell((centre.X + r - OriginX) / Cell, Cols);
    row0 = ClampCell((centre.Y - r - OriginY) / Cell, Rows);
    row1 = ClampCell((centre.Y + r - OriginY) / Cell, Rows);
}

// Stores the box and links it into each cell its surrounding circle's square covers. The result is
// the box's position in order of adding, counted from 0 since the last Clear.
int32_t TLabelBoxIndex::Add(const TLabelBox& box) {
    if (BoxCount >= static_cast<int32_t>(Boxes.size())) {
        const size_t n = static_cast<size_t>(BoxCount) * 2 + 16;
        Boxes.resize(n);
        Radii.resize(n);
        Stamps.resize(n);
    }
    const int32_t index = BoxCount++;
    Boxes[index] = box;
    Radii[index] = Diagonal(box) * 0.5;
    Stamps[index] = 0;
    int32_t col0, row0, col1, row1;
    CellRange({box.X, box.Y}, Radii[index], col0, row0, col1, row1);
    for (int32_t r = row0; r <= row1; ++r)
        for (int32_t c = col0; c <= col1; ++c) {
            // The entry arrays form one shared pool for all cells, since a box takes one entry per
            // covered cell and that number varies with box and cell size.
            if (EntryCount >= static_cast<int32_t>(EntryBox.size())) {
                const size_t n = static_cast<size_t>(EntryCount) * 2 + 64;
                EntryBox.resize(n);
                EntryNext.resize(n);
            }
            int32_t& head = Cells[static_cast<size_t>(r) * Cols + c];
            EntryBox[EntryCount] = index;
            // The new entry goes to the front of the cell's list, so the old head has to be saved
            // as its successor before it is overwritten.
            EntryNext[EntryCount] = head;
            head = EntryCount++;
        }
    return index;
}

// Not const, since it marks visited boxes. Any box within margin has a circle that reaches into
// the enlarged range searched here, so walking those cells is enough.
bool TLabelBoxIndex::Collides(const TLabelBox& box, double margin) {
    if (BoxCount == 0) return false;
    ++QueryStamp;
    const double e = Diagonal(box);
    int32_t col0, row0, col1, row1;
    CellRange({box.X, box.Y}, e * 0.5 + margin, col0, row0, col1, row1);
    for (int32_t r = row0; r <= row1; ++r)
        for (int32_t c = col0; c <= col1; ++c)
            for (int32_t k = Cells[static_cast<size_t>(r) * Cols + c]; k >= 0; k = EntryNext[k]) {
                const int32_t b = EntryBox[k];
                // A box spanning several cells turns up once per cell; the stamp of the current
                // query lets it be tested only the first time.
                if (Stamps[b] == QueryStamp) continue;
                Stamps[b] = QueryStamp;
                const double dx = Boxes[b].X - box.X, dy = Boxes[b].Y - box.Y;
                const double s = e * 0.5 + Radii[b] + margin;
                // Comparing squares spares a root for pairs whose circles are too far apart,
                // before the exact test runs.
                if (s * s >= dx * dx + dy * dy && LabelBoxesCollide(box, Boxes[b], margin)) return true;
            }
    return false;
}

// ---- Clearance tests ----

bool PointInRings(TPt pt, const TRings& rings) {
    if (rings.empty() || !PointInPolygon(pt, rings[0])) return false;
    for (size_t i = 1; i < rings.size(); ++i)
        if (PointInPolygon(pt, rings[i])) return false;
    return true;
}

// Folds an angle into (-90, 90], as a line has the same direction after half a turn: 170 becomes
// -10 and -90 becomes 90.
double NormalizeAxisAngle(double a) {
    // Folding far-off values first keeps the loops short; infinities become NaN rather than hang.
    if (!(std::fabs(a) <= 1e6)) a = std::fmod(a, 180.0);
    while (a > 90) a -= 180;
    while (a <= -90) a += 180;
    return a;
}

// Distance from the centre beyond which an edge cannot be within extra of the box, with one unit
// of slack for rounding. A huge extra means no limit and skips the addition.
double BoxReach(const TLabelBox& box, double extra) {
    if (extra >= MaxDouble / 4) return MaxDouble;
    return Diagonal(box) * 0.5 + extra + 1;
}

// Works in the box's frame and returns 0 when the segment touches or crosses the rectangle. It
// first clips the segment's parameter range 0..1 against the four sides, and measures distances
// only if nothing is left.
double SegmentBoxDistance(TPt p, TPt q, double hw, double hh) {
    const double dx = q.X - p.X, dy = q.Y - p.Y;
    // Each side is the condition k * t <= m on the position t along the segment. With hw 2, hh 1
    // and a segment from (-4, 0) to (4, 0), the left side gives t >= 0.25 and the right side t <=
    // 0.75, so the segment crosses.
    const double k[4] = {-dx, dx, -dy, dy};
    const double m[4] = {p.X + hw, hw - p.X, p.Y + hh, hh - p.Y};
    double t0 = 0, t1 = 1;
    bool meets = true;
    for (int i = 0; i < 4 && meets; ++i) {
        if (k[i] == 0) {
            // A segment parallel to this side is either within it for its whole length or beyond
            // it; dividing by zero has to be avoided.
            meets = m[i] >= 0;
        } else {
            const double r = m[i] / k[i];
            if (k[i] > 0) {
                if (r < t0)
                    meets = false;
                else
                    t1 = std::min(t1, r);
            } else {
                if (r > t1)
                    meets = false;
                else
                    t0 = std::max(t0, r);
            }
        }
    }
    if (meets && t0 <= t1) return 0;
    // For a segment and a rectangle that are apart, the shortest link starts at a segment end or
    // at a rectangle corner, so these six distances cover all cases.
    double d = std::min(PointBoxDistance(p, hw, hh), PointBoxDistance(q, hw, hh));
    for (TPt c : {TPt{-hw, hh}, TPt{hw, hh}, TPt{hw, -hh}, TPt{-hw, -hh}})
        d = std::min(d, DistPtSegment(c, p, q));
    return d;
}

// A centre inside and no edge touching the box together mean that the whole box is inside. Contact
// with an edge counts as failure and leaves clearance at 0. With no edge within reach, clearance
// is MaxDouble, so callers wanting a bounded value have to cap it.
bool BoxInPolygonClearance(const TRings& rings, const TLabelBox& box, double& clearance, double reach) {
    clearance = 0;
    if (!PointInRings({box.X, box.Y}, rings)) return false;
    const double x = EdgeClearance(rings, box, reach, MaxDouble, 0);
    if (x <= 0) return false;
    clearance = x;
    return true;
}

// The centre test catches a box lying inside the polygon far from its edges; any other overlap
// puts an edge on the box and gives 0 as well. A box in a hole is measured to the nearest edge,
// and a polygon out of reach can yield MaxDouble.
double BoxPolygonDistance(const TLabelBox& box, const TRings& rings, double reach) {
    if (PointInRings({box.X, box.Y}, rings)) return 0;
    return std::max(0.0, EdgeClearance(rings, box, reach, MaxDouble, 0));
}

// The comparison is strict, so a dist of 0 reports nothing, not even an overlap.
bool BoxNearPolygon(const TLabelBox& box, const TRings& rings, double dist) {
    return dist > BoxPolygonDistance(box, rings, dist);
}

// Counts segments strictly nearer than dist; without an index there are none.
int32_t CountSegmentsNearBox(TSegIndex* segIndex, const TLabelBox& box, double dist) {
    if (!segIndex) return 0;
    int32_t n = 0;
    ForSegmentsNearBox(
        *segIndex, box, dist, [&] { return dist; },
        [&](TPt, TPt, double d) {
            if (d < dist) ++n;
            return false;
        });
    return n;
}

// The clearance to indexed segments, at most cap. A missing index leaves the full cap, so it
// imposes no restriction.
double SegmentClearance(TSegIndex* segIndex, const TLabelBox& box, double cap) {
    if (!segIndex) return cap;
    double x = cap;
    ForSegmentsNearBox(
        *segIndex, box, cap, [&] { return x; },
        [&](TPt, TPt, double d) {
            x = std::min(x, d);
            return x <= 0;
        });
    return x <= 0 ? 0 : std::min(cap, x);
}

// Sums a cost per segment by its distance to the box. Contact costs hitCost wherever the segment
// runs; nearby ones are free if they pass closer than anchorExempt to the anchor, so lines
// belonging to the labelled point need not push its label away.
double SegmentCrowdingCost(TSegIndex* segIndex, const TLabelBox& box, double nearDist, double reach,
                           TPt anchor, double anchorExempt, double hitCost, double nearCost, double farCost) {
    if (!segIndex) return 0;
    double cost = 0;
    // Beyond reach (and the hit tolerance) a segment costs nothing, so its exact distance is not needed.
    const double limit = std::max(reach, 2e-9);
    ForSegmentsNearBox(
        *segIndex, box, reach, [&] { return limit; },
        [&](TPt p, TPt q, double d) {
            if (d <= 1e-9)
                cost += hitCost;
            else if (d < reach && DistPtSegment(anchor, p, q) >= anchorExempt)
                cost += d < nearDist ? nearCost : farCost;
            return false;
        });
    return cost;
}

// ---- Area label placement ----

void DominantDirections(const TPtArray& ring, double& primary, double& primaryWeight, double& secondary,
                        double& secondaryWeight) {
    primary = primaryWeight = secondary = secondaryWeight = 0;
    const size_t n = ring.size();
    if (n < 2) return;
    TDoubleArray angle(n), len(n);
    for (size_t i = 0; i < n; ++i) {
        const TPt d = ring[(i + 1) % n] - ring[i];
        angle[i] = NormalizeAxisAngle(std::atan2(d.Y, d.X) / DegToRad);
        len[i] = std::hypot(d.X, d.Y);
    }
    // Length-weighted mean direction of the edges within 4 degrees of edge j, skipping those near
    // the direction to avoid.
    auto cluster = [&](size_t j, const double* avoid, double& sum, double& tot) {
        sum = tot = 0;
        for (size_t k = 0; k < n; ++k) {
            // Averaging differences from edge j instead of raw angles keeps the mean right at the
            // fold: equal edges at 89 and -89 differ by 2 and average to 90, where the raw angles
            // would give 0.
            const double diff = NormalizeAxisAngle(angle[k] - angle[j]);
            if (std::fabs(diff) > 4) continue;
            if (avoid && std::fabs(NormalizeAxisAngle(angle[k] - *avoid)) <= 4) continue;
            sum += len[k];
            tot += diff * len[k];
        }
    };
    double sum, tot;
    for (size_t j = 0; j < n; ++j) {
        cluster(j, nullptr, sum, tot);
        // Being strict, this keeps the first cluster on a tie and also prevents a division by a
        // zero length.
        if (sum > primaryWeight) {
            primaryWeight = sum;
            primary = NormalizeAxisAngle(tot / sum + angle[j]);
        }
    }
    for (size_t k = 0; k < n; ++k) {
        if (std::fabs(NormalizeAxisAngle(angle[k] - primary)) <= 4) continue;
        cluster(k, &primary, sum, tot);
        if (sum > secondaryWeight) {
            secondaryWeight = sum;
            secondary = NormalizeAxisAngle(tot / sum + angle[k]);
        }
    }
}

// The outline's extent along angle divided by its extent across it: 4 for an upright 40 x 10
// rectangle at 0 degrees, 0.25 at 90. The hull has the same extents with fewer points to turn.
double ElongationAlong(const TPtArray& ring, double angle) {
    const TPtArray hull = ConvexHull(ring);
    const TPtArray& pts = hull.size() < 3 ? ring : hull;
    const TTurn turn(angle);
    TBBox b = BoxEmpty();
    for (TPt p : pts) BoxExtendPt(b, turn.Into(p));
    const double dy = b.MaxY - b.MinY;
    // An outline with no extent across the angle counts as endlessly long.
    if (!(dy > 0)) return MaxDouble;
    return (b.MaxX - b.MinX) / dy;
}

// Lists the angles worth trying. Horizontal comes first, which makes PlaceAreaLabel prefer it on
// ties and in its fallback search.
void AreaLabelAngles(TDoubleArray& angles, const TRings& rings, bool autoRotate) {
    angles.clear();
    angles.push_back(0);
    if (!autoRotate || rings.empty() || rings[0].size() < 3) return;
    double primary, primaryWeight, secondary, secondaryWeight;
    DominantDirections(rings[0], primary, primaryWeight, secondary, secondaryWeight);
    // Shapes less than 1.4 times as long as they are wide keep the horizontal label only.
    if (ElongationAlong(rings[0], primary) < 1.4) return;
    AddAxisAngle(angles, primary);
    const double diff = NormalizeAxisAngle(secondary - primary);
    // For a bent outline with two strong directions close together, the one halfway is offered
    // too: primary 20 and secondary 44 add 44 and 32.
    if (secondaryWeight >= 0.5 * primaryWeight && std::fabs(diff) < 30) {
        AddAxisAngle(angles, secondary);
        AddAxisAngle(angles, NormalizeAxisAngle(primary + diff * 0.5));
    }
}

namespace {

// A stretch of a scan line, in the turned frame, that a label may not cover.
struct TSpan {
    double Start, End;
};

// The x ranges that edges of rings reaching into the band y +- half block, widened by widen.
void AddBlockedSpans(std::vector<TSpan>& spans, const TPtRings& rings, double y, double half, double widen) {
    const double lo = y - half, hi = y + half;
    AnyEdge(rings, [&](TPt p, TPt q) {
        if ((p.Y < lo && q.Y < lo) || (p.Y > hi && q.Y > hi)) return false;
        double x0 = p.X, x1 = q.X;
        const double dy = q.Y - p.Y;
        if (std::fabs(dy) >= 1e-12) {
            // Positions along the edge where it meets the band's lower and upper limits, clamped
            // to its ends. The edge (0, 0) to (10, 10) with band 4..6 gives 0.4 and 0.6, so x
            // 4..6, and 3..7 after widening by 1. A level edge skips this and blocks its full
            // width.
            const double t0 = std::clamp((lo - p.Y) / dy, 0.0, 1.0),
                         t1 = std::clamp((hi - p.Y) / dy, 0.0, 1.0);
            x0 = p.X + t0 * (q.X - p.X);
            x1 = p.X + t1 * (q.X - p.X);
        }
        // Edges can run either way, but a span has to start at its lower end.
        if (x0 > x1) std::swap(x0, x1);
        spans.push_back({x0 - widen, x1 + widen});
        return false;
    });
}

// Scan-line heights in the turned frame: a regular set, the preferred point's line and, for small
// outlines, lines just clear of each vertex and midway between vertices a label height or so apart.
TDoubleArray ScanLines(const TPtRings& poly, const TPtRings& obs, double ymin, double ymax, double h,
                       double margin, double obstacleMargin, double preferredY) {
    const double hh = h / 2 + margin;
    // The room in which the label's centre line can move, once half a label and the margin are
    // kept free at both ends.
    const double span = ymax - ymin - 2 * hh;
    // At most about 41 regular lines, and none closer than a third of the label height. For
    // heights 0..100, h 10 and margin 3, the lines start at 8 and the step is 3.33, which gives 26
    // of them.
    const double step = std::max(span / 40, h / 3);
    TDoubleArray ys;
    if (!(step > 0) || !std::isfinite(span)) return ys;
    const int32_t count = static_cast<int32_t>(span / step);
    for (int32_t j = 0; j <= count; ++j) ys.push_back(ymin + hh + j * step);
    if (ymin + hh < preferredY && preferredY < ymax - hh) ys.push_back(preferredY);

    size_t points = 0;
    for (const TPtArray& r : poly) points += r.size();
    for (const TPtArray& r : obs) points += r.size();
    // The vertex pairs below grow with the square of the count; 400 points already make 79800
    // pairs.
    if (points > 400) return ys;

    std::multiset<double> listed(ys.begin(), ys.end());
    auto offer = [&](double y) {
        if (!(y >= ymin + hh && y <= ymax - hh)) return;
        // Finds the lowest listed line above y - 0.05h; if that one is also below y + 0.05h, the
        // new line would add next to nothing.
        const auto it = listed.upper_bound(y - 0.05 * h);
        if (it != listed.end() && *it - y < 0.05 * h) return;
        ys.push_back(y);
        listed.insert(y);
    };
    TDoubleArray vy;
    for (const TPtArray& r : poly)
        for (TPt v : r) {
            // The extra 0.01h lifts the band off the vertex, because AddBlockedSpans still counts
            // an edge that merely touches the band.
            offer(v.Y + h / 2 + margin + 0.01 * h);
            offer(v.Y - h / 2 - margin - 0.01 * h);
            vy.push_back(v.Y);
        }
    for (const TPtArray& r : obs)
        for (TPt v : r) {
            offer(v.Y + h / 2 + obstacleMargin + 0.01 * h);
            offer(v.Y - h / 2 - obstacleMargin - 0.01 * h);
            vy.push_back(v.Y);
        }
    const double widest = 2 * std::max(margin, obstacleMargin) + 2 * h;
    for (size_t i = 0; i < vy.size(); ++i)
        for (size_t j = i + 1; j < vy.size(); ++j) {
            const double d = std::fabs(vy[i] - vy[j]);
            // Two vertices this far apart may bound a corridor just wide enough for the label,
            // which the regular lines can miss.
            if (d >= h && d <= widest) offer((vy[i] + vy[j]) * 0.5);
        }
    return ys;
}

} // namespace

// Appends to cands without clearing it, so calls for several angles can share a list. The rings
// are turned until the label is level, each scan line is searched for gaps between blocked spans,
// and the boxes found are turned back.
void ScanLineCandidates(const TRings& rings, double w, double h, double margin, double angle, TPt preferred,
                        TLabelCandArray& cands, const TRingsArray& obstacles, double obstacleMargin) {
    if (rings.empty()) return;
    const TTurn turn(angle);
    auto turned = [&](const TPtArray& r) {
        TPtArray t;
        t.reserve(r.size());
        for (TPt p : r) t.push_back(turn.Into(p));
        return t;
    };
    TPtRings poly, obs;
    for (const TPtArray& r : rings) poly.push_back(turned(r));
    for (const TRings& o : obstacles)
        for (const TPtArray& r : o) obs.push_back(turned(r));
    if (poly[0].size() < 3) return;
    const TPt pp = turn.Into(preferred);
    const TBBox b = BoxOfPoints(poly[0]);
    const double hh = h / 2 + margin;
    // An outline smaller than the label with its margins in either direction cannot hold it at
    // this angle.
    if (b.MaxX - b.MinX < w + 2 * margin || b.MaxY - b.MinY < 2 * hh) return;

    std::vector<TSpan> spans, merged;
    for (double y : ScanLines(poly, obs, b.MinY, b.MaxY, h, margin, obstacleMargin, pp.Y)) {
        spans.clear();
        AddBlockedSpans(spans, poly, y, h / 2 + margin, margin);
        AddBlockedSpans(spans, obs, y, h / 2 + obstacleMargin, obstacleMargin);
        // Merging in one pass needs the spans ordered by start: [0, 2], [1, 5], [9, 10] become [0,
        // 5], [9, 10], leaving the gap 5..9.
        std::stable_sort(spans.begin(), spans.end(),
                         [](const TSpan& a, const TSpan& c) { return a.Start < c.Start; });
        merged.clear();
        for (const TSpan& s : spans) {
            if (!merged.empty() && !(s.Start > merged.back().End))
                merged.back().End = std::max(merged.back().End, s.End);
            else
                merged.push_back(s);
        }
        auto add = [&](double x) { cands.push_back({MakeLabelBox(turn.Back({x, y}), w, h, angle), 0}); };
        for (size_t i = 0; i + 1 < merged.size(); ++i) {
            const double gs = merged[i].End, ge = merged[i + 1].Start;
            // No outline edge crosses a gap, so its midpoint decides for all of it. Obstacles
            // contribute only their edges, so a gap in an obstacle's interior passes here and has
            // to be dropped by the caller, as PlaceAreaLabel does through collides.
            if (ge - gs < w || !PointInRings(turn.Back({(gs + ge) * 0.5, y}), rings)) continue;
            const double lo = gs + w / 2, hi = ge - w / 2;
            // The allowed centre nearest to the preferred point, offered ahead of the evenly
            // spaced ones.
            add(std::min(std::max(pp.X, lo), hi)); // lo <= hi may fail by a rounding step
            // Steps of at least half a label width, and at most 13 positions per gap: a gap of 100
            // with w 10 is stepped by 7.5 from 5 to 95.
            const double s = std::max((ge - gs - w) / 12, w / 2);
            // With a zero width in a zero gap the loop below would not advance.
            if (!(s > 0)) continue;
            for (int32_t k = 0;; ++k) {
                const double x = lo + k * s;
                if (!(x <= hi + 1e-9)) break;
                add(x);
            }
        }
    }
}

// Tries ever weaker demands in turn: scored places with a wide margin, scored places with a narrow
// one, the given candidates, points round the preferred one. The result code tells which kind was
// found, and box is set in each case.
int32_t PlaceAreaLabel(const TRings& rings, double w, double h, TPt preferred, TLabelBoxIndex* labelIndex,
                       const TLabelCandArray& givenCands, bool autoRotate, TLabelBox& box,
                       TSegIndex* segIndex, const TRingsArray& obstacles) {
    const std::vector<TBBox> obstacleBoxes = OuterBoxes(obstacles);
    TDoubleArray angles;
    AreaLabelAngles(angles, rings, autoRotate);

    auto collides = [&](const TLabelBox& b) {
        // Other labels have to stay a quarter of the label height away, obstacles a tenth.
        if (labelIndex && labelIndex->Collides(b, 0.25 * h)) return true;
        return NearAnyObstacle(b, obstacles, obstacleBoxes, 0.1 * h);
    };

    TLabelCandArray cands;
    auto build = [&](double m) {
        // Given candidates come first in the list, so they win ties against generated ones.
        cands = givenCands;
        for (double a : angles)
            ScanLineCandidates(rings, w, h, m, a, preferred, cands, obstacles,
                               0.02 * h + std::max(0.1 * h, m));
    };

    // Clearance beyond cap earns nothing more. With obstacles the cap is doubled, so keeping
    // farther from them still pays.
    const double cap = obstacles.empty() ? 1.5 * h : 3 * h;
    auto choose = [&](double minClear) -> int32_t {
        const size_t n = cands.size();
        TDoubleArray bound(n);
        for (size_t i = 0; i < n; ++i) {
            const TLabelBox& b = cands[i].Box;
            // The highest score this candidate can reach, assuming full clearance; every later
            // test can only lower it.
            bound[i] = cap + cands[i].Bonus - 0.02 * PtDist({b.X, b.Y}, preferred) + AngleBonus(b.Angle, h);
        }
        std::vector<int32_t> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int32_t a, int32_t c) { return bound[a] > bound[c]; });

        double best = -MaxDouble;
        int32_t chosen = -1;
        auto beats = [&](double score, int32_t i) {
            // Equal scores go to the lower index, so the outcome does not depend on the order in
            // which candidates are examined.
            return score > best || (score == best && (chosen < 0 || i < chosen));
        };
        for (int32_t i : order) {
            // Bounds fall along the order, so nothing after this can win. With h 10 and no
            // obstacles, a level box on the preferred point has bound 18 and one 100 units away
            // 16; once the first scores 17, the second is not examined.
            if (best > bound[i]) break;
            if (bound[i] == best && chosen >= 0 && chosen < i) continue;
            const TLabelBox& b = cands[i].Box;
            double clearance;
            // The 0.999 forgives rounding for boxes generated exactly at the margin. With minClear
            // 0, contact with the outline is still refused.
            if (!CappedClearance(rings, b, cap, 0.999 * minClear, clearance)) continue;
            if (!obstacles.empty()) {
                const TBBox near = BoxInflate(CornerBox(b), cap);
                for (size_t k = 0; k < obstacles.size(); ++k)
                    if (BoxesIntersect(obstacleBoxes[k], near))
                        clearance = std::min(clearance, BoxPolygonDistance(b, obstacles[k], cap));
            }
            if (clearance < 0.999 * minClear || collides(b)) continue;
            double score = std::min(clearance, cap) + cands[i].Bonus - 0.02 * PtDist({b.X, b.Y}, preferred) +
                           AngleBonus(b.Angle, h);
            if (segIndex && beats(score, i))
                score -= 2.5 * h * std::min(CountSegmentsNearBox(segIndex, b, 0.15 * h), 2);
            if (beats(score, i)) {
                best = score;
                chosen = i;
            }
        }
        return chosen;
    };

    build(0.3 * h);
    int32_t chosen = choose(0.3 * h);
    if (chosen < 0) {
        // The second round allows tight places: the margin falls to 0.02h and any clearance above
        // zero will do.
        build(0.02 * h);
        chosen = choose(0);
    }
    if (chosen >= 0) {
        box = cands[chosen].Box;
        return alPlacedScored;
    }
    // These are checked for collisions only, so a label placed here may cross the outline.
    for (const TLabelCand& c : givenCands)
        if (!collides(c.Box)) {
            box = c.Box;
            return alPlacedFallback;
        }
    // Searches circles round the preferred point with radii 0, h/2, h and so on up to 6h, in 16
    // directions 22.5 degrees apart. Only the box's centre has to be inside the outline.
    for (int32_t d = 0; d <= 12; ++d) {
        const double r = d * h / 2;
        for (int32_t k = 0; k < (d == 0 ? 1 : 16); ++k) {
            const TPt p = preferred + RotateDeg({r, 0}, k * 22.5);
            if (!PointInRings(p, rings)) continue;
            for (double a : angles) {
                const TLabelBox b = MakeLabelBox(p, w, h, a);
                if (!collides(b)) {
                    box = b;
                    return alPlacedFallback;
                }
            }
        }
    }
    // The caller still gets a usable level box on the preferred point along with alNoPlace.
    box = MakeLabelBox(preferred, w, h, 0);
    return alNoPlace;
}

// Scans a grid of positions for each angle and returns up to maxCount boxes, best first. They are
// not tested against one another, so boxes in the result can overlap.
void BestAreaLabelBoxes(TLabelBoxArray& boxes, const TRings& rings, double w, double h, TPt preferred,
                        TLabelBoxIndex* labelIndex, bool autoRotate, TSegIndex* segIndex,
                        const TRingsArray& containers, const TRingsArray& obstacles, int32_t maxCount) {
    boxes.clear();
    if (rings.empty() || rings[0].size() < 3 || !(w > 0) || !(h > 0) || maxCount <= 0) return;
    const std::vector<TBBox> containerBoxes = OuterBoxes(containers), obstacleBoxes = OuterBoxes(obstacles);
    const double minClear = 0.2 * h, cap = 1.5 * h, minStep = std::max(0.25 * h, 1.0);

    TDoubleArray angles;
    AreaLabelAngles(angles, rings, autoRotate);
    if (autoRotate) {
        double primary, primaryWeight, secondary, secondaryWeight;
        DominantDirections(rings[0], primary, primaryWeight, secondary, secondaryWeight);
        // Unlike AreaLabelAngles, this offers the main direction and its perpendicular to compact
        // outlines as well.
        AddAxisAngle(angles, primary);
        AddAxisAngle(angles, NormalizeAxisAngle(primary + 90));
    }

    auto insideContainer = [&](const TLabelBox& b) {
        if (containers.empty()) return true;
        for (size_t i = 0; i < containers.size(); ++i) {
            const TBBox& cb = containerBoxes[i];
            double clearance;
            if (b.X >= cb.MinX && b.X <= cb.MaxX && b.Y >= cb.MinY && b.Y <= cb.MaxY &&
                BoxInPolygonClearance(containers[i], b, clearance, 1))
                return true;
        }
        return false;
    };

    TDoubleArray scores;
    for (double a : angles) {
        const TTurn turn(a);
        TBBox t = BoxEmpty();
        for (TPt p : rings[0]) BoxExtendPt(t, turn.Into(p));
        const double slackX = std::max(0.0, t.MaxX - t.MinX - w), slackY = std::max(0.0, t.MaxY - t.MinY - h);
        // Widens the step on large outlines to hold the grid near 10000 positions per angle: slack
        // of 1000 x 400 gives a step of about 6.3.
        const double step = std::max(minStep, std::sqrt(slackX * slackY / 10000));
        if (!std::isfinite(step)) continue;
        for (int32_t row = 0;; ++row) {
            const double y = t.MinY + h / 2 + row * step;
            // The tolerance admits a label that fits exactly; for an outline lower than the label
            // the loop ends at its first row.
            if (!(y <= t.MaxY - h / 2 + 1e-9)) break;
            for (int32_t col = 0;; ++col) {
                const double x = t.MinX + w / 2 + col * step;
                if (!(x <= t.MaxX - w / 2 + 1e-9)) break;
                const TLabelBox b = MakeLabelBox(turn.Back({x, y}), w, h, a);
                double clearance;
                if (!CappedClearance(rings, b, cap, minClear, clearance)) continue;
                const double segClear = SegmentClearance(segIndex, b, cap);
                if (segClear < minClear || !insideContainer(b)) continue;
                if (labelIndex && labelIndex->Collides(b, 0.25 * h)) continue;
                if (NearAnyObstacle(b, obstacles, obstacleBoxes, 0.1 * h)) continue;
                // Distance weighs five times as much as in PlaceAreaLabel, so these boxes keep
                // closer to the preferred point.
                double score = std::min({segClear, clearance, cap}) - 0.1 * PtDist({b.X, b.Y}, preferred);
                if (std::fabs(a) < 0.01)
                    score += 0.6 * h;
                else if (std::fabs(a) <= 45)
                    score += 0.3 * h;
                // Once the list is full, a box has to beat the worst one strictly. maxCount is
                // positive here, so scores is not empty when back() is read.
                if (static_cast<int32_t>(boxes.size()) >= maxCount && !(score > scores.back())) continue;
                size_t pos = 0;
                while (pos < scores.size() && scores[pos] >= score) ++pos;
                // Goes after equal scores, so earlier finds keep their rank. Scores and boxes are
                // changed at the same position to stay in step.
                scores.insert(scores.begin() + pos, score);
                boxes.insert(boxes.begin() + pos, b);
                if (static_cast<int32_t>(boxes.size()) > maxCount) {
                    scores.pop_back();
                    boxes.pop_back();
                }
            }
        }
    }
}
