/*
 * Builds coordinate pieces from map polygons and lines, mends their rings and decides by vertex
 * distance, area and clipping whether two of them are the same shape. The functions keep no shared
 * state, but a piece's Area is a stored value that the shape comparisons read. InsertPointOnPiece
 * and CleanPiece refresh it after a change, while InsertVerticesOnPiece leaves it as it was. Code
 * that alters rings in another way has to call PieceArea before comparing. The last functions
 * place points: one inside a piece or object, and the parcel that holds a given point.
 */
#include "eing/dat/uDatPieces.h"

#include "checks/uGeomChecks.h"
#include "edit/uModify.h"
#include "model/uClipBridge.h"
#include "model/uMapDoc.h"

#include <algorithm>
#include <cmath>

namespace {

// Two pieces whose areas differ by more than this are not one shape (half a square decimetre).
constexpr double ShapeAreaTol = 0.05;
// A vertex that moved less than this has not moved (rounding of the coordinates).
constexpr double SameVertexTol = 1e-9;

bool NearAnyOf(TPt p, const TPtArray& pts, double tol) {
    return std::any_of(pts.begin(), pts.end(), [&](TPt q) { return PtDist(p, q) <= tol; });
}

// An empty pts gives true, whereas NearAnyOf gives false for an empty list; a distance equal to
// tol still counts as near.
bool AllNear(const TPtArray& pts, const TPtArray& others, double tol) {
    return std::all_of(pts.begin(), pts.end(), [&](TPt p) { return NearAnyOf(p, others, tol); });
}

template <class F> void ForEachRing(TDivPiece& piece, F&& f) {
    f(piece.Outer);
    for (TPtArray& h : piece.Holes) f(h);
}

} // namespace

// A null obj gives nullptr, because dynamic_cast passes null through, so callers can hand over a
// failed lookup directly.
const TPolyEnt* FilledPolygonOf(const TMapObject* obj) {
    const auto* p = dynamic_cast<const TPolyEnt*>(obj);
    return p && p->IsPolygon() && !p->Rings.empty() ? p : nullptr;
}

const TPolyEnt* OpenPolylineOf(const TMapObject* obj) {
    const auto* p = dynamic_cast<const TPolyEnt*>(obj);
    return p && p->Kind == okPolyline && !p->Rings.empty() ? p : nullptr;
}

TDivPiece PieceFromPolygon(const TMapDoc& doc, const TPolyEnt* polygon) {
    TDivPiece piece;
    PolygonToDivPiece(piece, doc, polygon);
    // Holes too short to enclose an area go before PieceArea and the hole count comparisons see
    // them.
    std::erase_if(piece.Holes, [](const TPtArray& h) { return h.size() < 3; });
    piece.Area = PieceArea(piece);
    return piece;
}

TDivPiece PieceFromOuterRing(const TMapDoc& doc, const TPolyEnt* obj) {
    TDivPiece piece;
    piece.SourceId = obj->Id;
    piece.Layer = obj->Layer;
    piece.Outer = doc.RingCoords(obj, 0);
    return piece;
}

void ReverseRing(TPtArray& ring) {
    std::reverse(ring.begin(), ring.end());
}

// Absolute values make the result independent of ring direction: an outer ring of 100 m² with a
// hole of 16 m² gives 84 either way.
double PieceArea(const TDivPiece& piece) {
    double a = std::fabs(PolygonArea(piece.Outer));
    for (const TPtArray& h : piece.Holes) a -= std::fabs(PolygonArea(h));
    return a;
}

TPtArray PieceVertices(const TDivPiece& piece) {
    TPtArray all = piece.Outer;
    for (const TPtArray& h : piece.Holes) all.insert(all.end(), h.begin(), h.end());
    return all;
}

int32_t PieceVertexCount(const TDivPiece& piece) {
    size_t n = piece.Outer.size();
    for (const TPtArray& h : piece.Holes) n += h.size();
    return static_cast<int32_t>(n);
}

bool PieceHasVertexNear(const TDivPiece& piece, TPt p, double tol) {
    if (NearAnyOf(p, piece.Outer, tol)) return true;
    return std::any_of(piece.Holes.begin(), piece.Holes.end(),
                       [&](const TPtArray& h) { return NearAnyOf(p, h, tol); });
}

int32_t CountSharedVertices(const TDivPiece& a, const TDivPiece& b, double tol) {
    int32_t n = 0;
    for (TPt p : a.Outer)
        if (PieceHasVertexNear(b, p, tol)) ++n;
    return n;
}

void InsertVerticesOnRing(TPtArray& ring, const TPtArray& points, double tol) {
    const size_t n = ring.size();
    if (n < 2 || points.empty()) return;
    struct TCand {
        double T;
        TPt P;
    };
    TPtArray out;
    out.reserve(n);
    std::vector<TCand> cands;
    for (size_t i = 0; i < n; ++i) {
        const TPt a = ring[i], b = ring[(i + 1) % n];
        out.push_back(a);
        cands.clear();
        // A point is tried on every edge, so one lying on two edges enters both. Points near an
        // end are skipped, because that vertex already stands for them.
        for (TPt p : points) {
            if (PtDist(p, a) <= tol || PtDist(p, b) <= tol) continue;
            double t = 0;
            if (DistPtSegment(p, a, b, t) <= tol && t > 0 && t < 1) cands.push_back({t, p});
        }
        std::stable_sort(cands.begin(), cands.end(),
                         [](const TCand& x, const TCand& y) { return x.T < y.T; });
        for (size_t k = 0; k < cands.size(); ++k)
            if (k == 0 || PtDist(cands[k].P, cands[k - 1].P) > tol) out.push_back(cands[k].P);
    }
    ring = std::move(out);
}

void InsertVerticesOnPiece(TDivPiece& piece, const TPtArray& points, double tol) {
    ForEachRing(piece, [&](TPtArray& r) { InsertVerticesOnRing(r, points, tol); });
}

// The point goes in with its own coordinates, not its foot on the edge, so the boundary bends by
// up to reach and the area can change. Of equally near edges the first wins.
bool InsertPointOnRing(TPtArray& ring, TPt p, double nearTol, double reach) {
    const size_t n = ring.size();
    if (n <= 1 || NearAnyOf(p, ring, nearTol)) return false;
    size_t best = 0;
    double bestDist = MaxDouble;
    for (size_t i = 0; i < n; ++i) {
        const double d = DistPtSegment(p, ring[i], ring[(i + 1) % n]);
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    if (bestDist > reach) return false;
    // For the closing edge best is n - 1, so the point is appended at the end, which is between
    // the last and first vertex.
    ring.insert(ring.begin() + static_cast<std::ptrdiff_t>(best + 1), p);
    return true;
}

bool InsertPointOnPiece(TDivPiece& piece, TPt p, double nearTol, double reach) {
    bool any = false;
    // The call stands before the || so that a ring already changed does not keep the later ones
    // from being tried.
    ForEachRing(piece, [&](TPtArray& r) { any = InsertPointOnRing(r, p, nearTol, reach) || any; });
    if (any) piece.Area = PieceArea(piece);
    return any;
}

// Inserting the ring's own vertices first turns a spike into a pattern the loop can see. In (0,0)
// (10,0) (10,15) (10,10) (0,10) the vertex (10,10) lies on the second side and is put there too;
// (10,15) then has equal neighbours, and it goes together with the second (10,10), leaving the
// plain square.
bool CleanRing(TPtArray& ring, double tol, bool& changed) {
    const TPtArray copy = ring;
    InsertVerticesOnRing(ring, copy, tol);
    bool removed = true;
    // Each pass removes one repeat or one spike and starts again, since n and the indices are
    // stale after an erase and a removal can expose another repeat or spike.
    while (removed && ring.size() >= 3) {
        removed = false;
        const size_t n = ring.size();
        for (size_t i = 0; i < n && !removed; ++i)
            if (PtDist(ring[i], ring[(i + 1) % n]) <= tol) {
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>((i + 1) % n));
                removed = true;
            }
        for (size_t i = 0; i < n && !removed; ++i)
            if (PtDist(ring[(i + n - 1) % n], ring[(i + 1) % n]) <= tol) {
                // v(i) and v(i+1): the higher index goes first so the other stays in place.
                const size_t j = (i + 1) % n;
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(std::max(i, j)));
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(std::min(i, j)));
                removed = true;
            }
    }
    // Equal sizes do not prove an unchanged ring, as an insertion and a removal can cancel out, so
    // the coordinates are then compared one by one.
    changed = ring.size() != copy.size();
    for (size_t i = 0; !changed && i < ring.size(); ++i)
        changed = std::fabs(ring[i].X - copy[i].X) > SameVertexTol ||
                  std::fabs(ring[i].Y - copy[i].Y) > SameVertexTol;
    return ring.size() > 2;
}

bool CleanPiece(TDivPiece& piece, double tol, bool& changed) {
    const bool ok = CleanRing(piece.Outer, tol, changed);
    // Holes are walked backwards so that erasing one does not shift those still to come. They are
    // cleaned even when Outer failed, but Area is then left alone.
    for (size_t k = piece.Holes.size(); k-- > 0;) {
        bool holeChanged = false;
        if (!CleanRing(piece.Holes[k], tol, holeChanged)) {
            piece.Holes.erase(piece.Holes.begin() + static_cast<std::ptrdiff_t>(k));
            holeChanged = true;
        }
        changed = changed || holeChanged;
    }
    if (ok && changed) piece.Area = PieceArea(piece);
    return ok;
}

bool PieceSelfIntersects(const TDivPiece& piece, double tol) {
    TPtRings rings{piece.Outer};
    rings.insert(rings.end(), piece.Holes.begin(), piece.Holes.end());
    int32_t count = 0;
    TPt first;
    return PolygonSelfIntersections(rings, tol, count, first);
}

// Same hole count, areas within 0.05 m², the same number of vertices, every vertex of a near a
// vertex of b and every outer vertex of b near a vertex of a.
bool SamePieceShape(const TDivPiece& a, const TDivPiece& b, double tol) {
    // Reads the stored Area, so both pieces need it up to date; pieces made by PieceFromOuterRing
    // all carry 0 and are told apart by vertices alone.
    if (a.Holes.size() != b.Holes.size() || std::fabs(a.Area - b.Area) > ShapeAreaTol) return false;
    if (PieceVertexCount(a) != PieceVertexCount(b)) return false;
    const TPtArray va = PieceVertices(a), vb = PieceVertices(b);
    return AllNear(va, vb, tol) && AllNear(b.Outer, va, tol);
}

// Same hole count, areas within 0.05 m², every vertex of a near a vertex of b, and every vertex
// of b near a vertex of a or on a's boundary.
bool PieceRefines(const TDivPiece& a, const TDivPiece& b, double tol) {
    if (a.Holes.size() != b.Holes.size() || std::fabs(a.Area - b.Area) > ShapeAreaTol) return false;
    const TPtArray va = PieceVertices(a), vb = PieceVertices(b);
    if (!AllNear(va, vb, tol)) return false;
    return std::all_of(vb.begin(), vb.end(),
                       [&](TPt p) { return NearAnyOf(p, va, tol) || DistanceToDivPiece(p, a) <= tol; });
}

// PieceRefines is tried both ways because either piece may have the extra vertices. A square of 4
// vertices matches the same square with a fifth on one side; two squares that each have a fifth
// vertex on a different side do not match.
bool SamePieceLoose(const TDivPiece& a, const TDivPiece& b, double tol) {
    return SamePieceShape(a, b, tol) || PieceRefines(a, b, tol) || PieceRefines(b, a, tol);
}

// Same hole count and outer vertex count, every outer vertex of either near a vertex of the other.
bool SameOuterRing(const TDivPiece& a, const TDivPiece& b, double tol) {
    if (a.Holes.size() != b.Holes.size() || a.Outer.size() != b.Outer.size()) return false;
    return AllNear(a.Outer, PieceVertices(b), tol) && AllNear(b.Outer, PieceVertices(a), tol);
}

// Overlapping pieces within a count once, as non-zero fill unites them. An empty b gives the whole
// area of a. Clipper works in coordinates scaled by ClipScale, so areas are divided by its square.
double PiecesDifferenceArea(const TDivPieceArray& a, const TDivPieceArray& b) {
    if (a.empty()) return 0;
    Paths64 subjects, clips, solution;
    for (const TDivPiece& p : a) subjects = AppendPaths(subjects, DivPieceToPaths64(p));
    for (const TDivPiece& p : b) clips = AppendPaths(clips, DivPieceToPaths64(p));
    ClipperBooleanOp(solution, ctDifference, frNonZero, subjects, clips);
    return std::fabs(Area(solution)) / (ClipScale * ClipScale);
}

// The label point is found from Outer alone and may fall in a hole. Then the centroids of the
// triangles formed by each side and the label are tried: label (5,5) and side (0,0)-(10,0) give
// (5, 1.67). When none is inside, the label itself is returned.
TPt InnerPointOfPiece(const TDivPiece& piece) {
    const TPt label = PolygonLabelPoint(piece.Outer);
    if (PointInDivPiece(label, piece)) return label;
    const size_t n = piece.Outer.size();
    for (size_t i = 0; i < n; ++i) {
        const TPt a = piece.Outer[i], b = piece.Outer[(i + 1) % n];
        const TPt c{(a.X + b.X + label.X) / 3, (a.Y + b.Y + label.Y) / 3};
        if (PointInDivPiece(c, piece)) return c;
    }
    return label;
}

bool InnerPointOfObject(const TMapDoc& doc, const TMapObject* obj, TPt& p) {
    if (const TPolyEnt* poly = FilledPolygonOf(obj)) {
        p = InnerPointOfPiece(PieceFromPolygon(doc, poly));
        return true;
    }
    return obj && doc.ObjectAnchor(obj, p);
}

int32_t DatParcelAt(const TDatChangePlan& plan, TPt p) {
    // Within a millimetre a point counts as on the parcel (coordinates rounded to millimetres).
    constexpr double OnBoundary = 0.001;
    // Containment is checked over all parcels before nearness, so a point just inside one parcel
    // is not given to an earlier one whose boundary runs within a millimetre.
    for (size_t i = 0; i < plan.Parcels.size(); ++i)
        if (PointInDivPiece(p, plan.Parcels[i].Piece)) return static_cast<int32_t>(i);
    for (size_t i = 0; i < plan.Parcels.size(); ++i)
        if (DistanceToDivPiece(p, plan.Parcels[i].Piece) < OnBoundary) return static_cast<int32_t>(i);
    return -1;
}
