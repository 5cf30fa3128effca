// Trimming lines, polygons, arcs and circles between cutting edges.
#include "edit/uModify.h"

#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uPointMapper.h"
#include "parcel/uAreaDivide.h"
#include "parcel/uPolySplit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
constexpr double Coincide = 0.001;

bool IsLine(const TMapObject* o) {
    const TObjKind k = o->GetKind();
    return k == okPolyline || k == okPolygon;
}

bool IsArcLike(const TMapObject* o) {
    const TObjKind k = o->GetKind();
    return k == okArc || k == okCircle;
}

// A later crossing within 1 mm of an earlier one is the same crossing.
void AddCut(TCutList& cuts, double pos, TPt p, TMapObject* cutter) {
    for (const TCutPoint& c : cuts)
        if (PtDist(c.Pt, p) < Coincide) return;
    cuts.push_back({pos, p, cutter});
}

// The bracket searches below rely on ascending positions. Cuts at equal positions keep the order
// in which they were collected.
void SortCuts(TCutList& cuts) {
    std::stable_sort(cuts.begin(), cuts.end(),
                     [](const TCutPoint& a, const TCutPoint& b) { return a.Pos < b.Pos; });
}

// Calls f(a, b) for every segment of every ring, closing segments of polygons included.
template <typename F> void ForEachSegment(const TMapDoc& doc, const TPolyEnt* obj, F&& f) {
    for (size_t r = 0; r < obj->Rings.size(); ++r) {
        const TPtArray c = doc.RingCoords(obj, static_cast<int32_t>(r));
        const size_t m = c.size();
        if (m < 2) continue;
        // A polygon's ring is stored without repeating its first point, so four points make four
        // segments, the last running from point 3 back to point 0 through the modulo. An open line
        // of four points has three.
        const size_t segs = obj->IsPolygon() ? m : m - 1;
        for (size_t j = 0; j < segs; ++j) f(c[j], c[(j + 1) % m]);
    }
}

// Turns 1 mm into a share of the arc's length, since arc positions run from 0 to 1. With radius 10
// and sweep 2 the arc is 20 long and the result is 0.00005. The lower bound keeps a zero-length
// arc from dividing by zero.
double ArcTol(const TArcGeom& g) {
    return Coincide / std::max(std::fabs(g.Sweep) * g.Radius, 1e-9);
}

// The bracket's parameters on an arc or circle: the stretch that trimming removes.
void ArcBracketParams(const TCutList& cuts, int32_t before, int32_t after, double& s1, double& s2) {
    // A missing cut (-1) stands for the arc's own start or end. For a circle the bracket may pass
    // the start, and then s1 is greater than s2.
    s1 = before >= 0 ? cuts[static_cast<size_t>(before)].Pos : 0;
    s2 = after >= 0 ? cuts[static_cast<size_t>(after)].Pos : 1;
}

} // namespace

// Finds where the edges cross the first ring. A position is the segment's index plus the fraction
// along it, so a crossing a quarter of the way along segment 2 is 2.25, and a line of n points
// runs from 0 to n - 1. The result is sorted.
void CollectPolylineCuts(TCutList& out, const TMapDoc& doc, const TPolyEnt* obj, const TMapObjList& edges) {
    out.clear();
    if (!obj || obj->Rings.empty()) return;
    const TPtArray c = doc.RingCoords(obj, 0);
    const int32_t n = static_cast<int32_t>(c.size());
    if (n < 2) return;
    const TBBox box = BoxInflate(doc.ObjectBounds(obj), Coincide);
    auto add = [&](int32_t h, double t, TPt p, TMapObject* cutter) {
        // The crossing tests can accept a parameter slightly outside 0 to 1; clamping keeps the
        // position within its own segment. A crossing exactly on a vertex turns up on both
        // adjoining segments, at 1 + 1 and 2 + 0, and AddCut keeps only the first.
        const double pos = h + std::clamp(t, 0.0, 1.0);
        if (pos <= 1e-9 || pos >= n - 1 - 1e-9) return; // the line's own ends are not cuts
        AddCut(out, pos, p, cutter);
    };
    for (TMapObject* e : edges) {
        if (!e || e == obj || !BoxesIntersect(doc.ObjectBounds(e), box)) continue;
        if (IsArcLike(e)) {
            TArcGeom g;
            if (!GetArcGeom(doc, static_cast<const TArcEnt*>(e), g)) continue;
            for (int32_t h = 0; h + 1 < n; ++h) {
                double t[2];
                const int32_t k = SegmentCircleParams(c[h], c[h + 1], g, g.Radius, t[0], t[1]);
                for (int32_t i = 0; i < k; ++i) {
                    if (!CircleCrossingOnSegment(c[h], c[h + 1], g, g.Radius, t[i])) continue;
                    const TPt p = c[h] + (c[h + 1] - c[h]) * t[i];
                    // Arcs and circles are recorded without a cutter, because they have no edge
                    // into which a vertex could be inserted later.
                    if (IsOnArc(g, p)) add(h, t[i], p, nullptr);
                }
            }
        } else if (IsLine(e)) {
            ForEachSegment(doc, static_cast<const TPolyEnt*>(e), [&](TPt a, TPt b) {
                for (int32_t h = 0; h + 1 < n; ++h) {
                    TPt p;
                    double t = 0, u = 0;
                    // LineIntersection works on the infinite lines, so both parameters are
                    // checked: t on the line being trimmed and u on the cutting segment.
                    if (LineIntersection(c[h], c[h + 1], a, b, p, t, u) &&
                        CrossingOnSegment(a, b, c[h], c[h + 1], t) &&
                        CrossingOnSegment(c[h], c[h + 1], a, b, u))
                        add(h, t, p, e);
                }
            });
        }
    }
    SortCuts(out);
}

// Collects crossings as positions along the arc, 0 at its start and 1 at its end. With wholeCircle
// set, crossings on the missing part of the arc's circle are kept as well and the arc's own ends
// are not filtered out.
void CollectArcCuts(TCutList& out, const TMapDoc& doc, const TArcEnt* arc, const TArcGeom& g,
                    const TMapObjList& edges, bool wholeCircle) {
    out.clear();
    const double tol = ArcTol(g);
    auto add = [&](TPt p, TMapObject* cutter) {
        double pos = ArcParamOf(g, p);
        if (!wholeCircle) {
            if (g.IsCircle) {
                // On a circle 1 is the same place as 0, so a crossing there is moved to 0 and
                // sorts first.
                if (pos >= 1) pos -= 1;
            } else if (pos <= tol || pos >= 1 - tol) {
                return; // within 1 mm of the arc's own ends
            }
        }
        AddCut(out, pos, p, cutter);
    };
    for (TMapObject* e : edges) {
        if (!e || e == arc) continue;
        if (IsLine(e)) {
            ForEachSegment(doc, static_cast<const TPolyEnt*>(e), [&](TPt a, TPt b) {
                double t[2];
                const int32_t k = SegmentCircleParams(a, b, g, g.Radius, t[0], t[1]);
                for (int32_t i = 0; i < k; ++i) {
                    if (!CircleCrossingOnSegment(a, b, g, g.Radius, t[i])) continue;
                    const TPt p = a + (b - a) * t[i];
                    if (wholeCircle || IsOnArc(g, p)) add(p, e);
                }
            });
        } else if (IsArcLike(e)) {
            TArcGeom g2;
            if (!GetArcGeom(doc, static_cast<const TArcEnt*>(e), g2)) continue;
            TPt p[2];
            const int32_t k = ArcCircleIntersections(g, g2, p[0], p[1]);
            // The crossing must always lie on the cutting arc itself, while its place on the
            // trimmed arc matters only when wholeCircle is off.
            for (int32_t i = 0; i < k; ++i)
                if (IsOnArc(g2, p[i]) && (wholeCircle || IsOnArc(g, p[i]))) add(p[i], nullptr);
        }
    }
    SortCuts(out);
}

// Gives the indices of the cuts on either side of the click, or -1 where there is none and the
// line's end bounds the stretch. With cuts at 1.5, 3.2 and 4.0 a click at 3.5 gives 1 and 2. One
// cut is enough for success.
bool FindCutBracket(const TMapDoc& doc, const TPolyEnt* obj, const TCutList& cuts, TPt click, int32_t& before,
                    int32_t& after) {
    before = after = -1;
    const double x = PolylinePosOf(doc, obj, click);
    if (x < 0) return false;
    for (size_t i = 0; i < cuts.size(); ++i) {
        if (cuts[i].Pos < x) before = static_cast<int32_t>(i);
        if (cuts[i].Pos >= x && after < 0) after = static_cast<int32_t>(i);
    }
    return before >= 0 || after >= 0;
}

double ArcParamClamped(const TArcGeom& g, TPt p) {
    double s = ArcParamOf(g, p);
    // A position above 1 lies in the gap of the arc, so the nearer end is taken. With a
    // quarter-circle sweep a full turn is 4: for 1.5 the end is 0.5 away and the start 2.5, giving
    // 1; for 3.8 they are 2.8 and 0.2 away, giving 0.
    if (!g.IsCircle && s > 1) s = (s - 1 < TwoPi / std::fabs(g.Sweep) - s) ? 1 : 0;
    return s;
}

bool FindArcCutBracket(const TArcGeom& g, const TCutList& cuts, TPt click, int32_t& before, int32_t& after) {
    before = after = -1;
    const double s = ArcParamClamped(g, click);
    for (size_t i = 0; i < cuts.size(); ++i) {
        if (cuts[i].Pos < s) before = static_cast<int32_t>(i);
        if (cuts[i].Pos >= s && after < 0) after = static_cast<int32_t>(i);
    }
    if (!g.IsCircle) return before >= 0 || after >= 0;
    // One cut cannot bound a stretch of a circle, as a circle has no ends to serve as the other
    // limit.
    if (cuts.size() < 2) return false;
    // Round the circle: the bracket wraps past its start.
    if (before < 0) before = static_cast<int32_t>(cuts.size()) - 1;
    if (after < 0) after = 0;
    return before != after;
}

// Makes the crossing a real vertex of the trimmed line and, if it is a line on an unlocked layer,
// of the cutter too, so that both share one point. An existing point within 1 mm is reused before
// a new one is created.
TMapPoint* CutVertex(TMapDoc& doc, TPolyEnt* obj, const TCutPoint& cut) {
    TMapPoint* p = doc.NearestPoint(cut.Pt, Coincide, 0);
    if (!p) p = CreateVertexPoint(doc, cut.Pt, obj->Layer);
    InsertPointIntoEdge(doc, obj, p);
    if (cut.Cutter && !IsOnLockedLayer(doc, cut.Cutter) && IsLine(cut.Cutter))
        InsertPointIntoEdge(doc, static_cast<TPolyEnt*>(cut.Cutter), p);
    return p;
}

namespace {

// The polylines and polygons of the list that may cut the polygon.
TMapObjArray PolygonCutters(const TMapDoc& doc, const TPolyEnt* polygon, const TMapObjList& edges) {
    TMapObjArray cutters;
    const TBBox box = BoxInflate(doc.ObjectBounds(polygon), Coincide);
    for (TMapObject* e : edges)
        if (e && e != polygon && IsLine(e) && BoxesIntersect(doc.ObjectBounds(e), box)) cutters.push_back(e);
    return cutters;
}

// Splits the polygon without changing the map and picks the piece under the click. On failure the
// pieces are empty and index is -1, even when the clipping threw halfway.
bool PiecesOf(const TMapDoc& doc, const TPolyEnt* polygon, const TMapObjArray& cutters, TPt click,
              TDivPieceArray& pieces, int32_t& index) {
    pieces.clear();
    index = -1;
    TRingArray lines;
    TIdArray ids;
    CollectCutLines(lines, doc, cutters, ids);
    if (lines.empty()) return false;
    TDivSegArray segs;
    bool onlyEnters = false;
    TIdArray used;
    try {
        if (SplitPolygonByLines(doc, polygon, lines, Coincide, pieces, segs, onlyEnters, used) < 2) {
            pieces.clear();
            return false;
        }
    } catch (const EClipError&) {
        pieces.clear();
        return false;
    }
    double best = 0;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (PointInDivPiece(click, pieces[i])) {
            index = static_cast<int32_t>(i);
            return true;
        }
    // The click may lie just outside the polygon or on a border, where no piece contains it; then
    // the nearest piece is taken, the earlier one at equal distance.
    for (size_t i = 0; i < pieces.size(); ++i) {
        const double d = DistanceToDivPiece(click, pieces[i]);
        if (index < 0 || d < best) {
            best = d;
            index = static_cast<int32_t>(i);
        }
    }
    return index >= 0;
}

// Removes the clicked piece. The first remaining part stays in the original object, and further
// separate parts are added as new objects cloned from it.
bool TrimPolygon(TMapDoc& doc, TPolyEnt* polygon, const TMapObjList& edges, TPt click, std::string& msg) {
    const TMapObjArray cutters = PolygonCutters(doc, polygon, edges);
    TDivPieceArray pieces;
    int32_t index = -1;
    if (!PiecesOf(doc, polygon, cutters, click, pieces, index)) {
        msg = "A vágóélek nem vágják ketté a poligont.";
        return false;
    }
    TDivPieceArray rest;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (static_cast<int32_t>(i) != index) rest.push_back(pieces[i]);
    // Cuts that do not border the removed piece should leave no trace, so the remaining pieces are
    // joined again where possible. Two crossing lines make four pieces of a square; with one
    // clicked away, the other three can become a single L-shaped polygon. A clipping failure only
    // means that this pair stays separate.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rest.size() && !merged; ++i)
            for (size_t j = i + 1; j < rest.size() && !merged; ++j) {
                TDivPiece u;
                bool ok = false;
                try {
                    ok = MergeDivPieces(rest[i], rest[j], u);
                } catch (const EClipError&) {
                    ok = false;
                }
                if (ok) {
                    rest[i] = u;
                    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
    }
    // Both values must be taken before the first clone: the limit separates the points created
    // from here on, and the former vertex ids are no longer listed once the rings are replaced.
    const int32_t idLimit = doc.NextId - 1;
    const TIdArray former = doc.ObjectPointIds(polygon);
    int32_t made = 0;
    std::unique_ptr<TPolyEnt> own = ClonePolygonWithPiece(doc, polygon, rest.front(), Coincide, made);
    if (!own) {
        msg = "A maradék poligon elfajuló.";
        return false;
    }
    polygon->Rings = std::move(own->Rings);
    own.reset();
    doc.AfterObjectChanged(polygon, true);
    TMapObjArray changed{polygon};
    for (size_t i = 1; i < rest.size(); ++i) {
        std::unique_ptr<TPolyEnt> c = ClonePolygonWithPiece(doc, polygon, rest[i], Coincide, made);
        if (!c) continue;
        TMapObject* added = doc.AddObject(std::move(c));
        doc.AfterObjectChanged(added, false);
        changed.push_back(added);
    }
    TMapObjArray neighbours;
    for (TMapObject* e : cutters)
        if (!IsOnLockedLayer(doc, e)) neighbours.push_back(e);
    InsertNewPointsIntoNeighbours(doc, idLimit, changed, neighbours, Coincide);
    doc.SetModified(true);
    // Runs last, when the parts and neighbours have their final vertices, so that a former corner
    // still in use is not mistaken for a leftover.
    DeleteUnusedVertexPoints(doc, former);
    return true;
}

bool TrimOpenPolyline(TMapDoc& doc, TPolyEnt* obj, const TMapObjList& edges, TPt click, std::string& msg) {
    TCutList cuts;
    CollectPolylineCuts(cuts, doc, obj, edges);
    int32_t before = -1, after = -1;
    if (!FindCutBracket(doc, obj, cuts, click, before, after)) {
        msg = "A vonallánc nem metszi a vágóéleket.";
        return false;
    }
    const TMapPoint* vb = before >= 0 ? CutVertex(doc, obj, cuts[static_cast<size_t>(before)]) : nullptr;
    const TMapPoint* va = after >= 0 ? CutVertex(doc, obj, cuts[static_cast<size_t>(after)]) : nullptr;
    const TIdArray& ring = obj->Rings[0];
    // The indices are looked up only after both vertices are in, because the second insertion can
    // shift the first. Ring 10, 11, 12 cut in both segments becomes 10, 20, 11, 21, 12, and the
    // stretch is index 1 to 3. Without a cut on one side, the line's own end is used.
    const int32_t i1 = vb ? IndexOfId(ring, vb->Id) : 0;
    const int32_t i2 = va ? IndexOfId(ring, va->Id) : static_cast<int32_t>(ring.size()) - 1;
    if (i1 < 0 || i2 < 0 || i1 >= i2) {
        msg = "A metszéspontok nem állapíthatók meg.";
        return false;
    }
    return BreakPolyline(doc, obj, {i1, 0}, true, {i2, 0}, obj->Layer, msg) >= 1;
}

} // namespace

bool PolygonPiecesAt(const TMapDoc& doc, const TPolyEnt* polygon, const TMapObjList& edges, TPt click,
                     std::vector<TDivPiece>& pieces, int32_t& index) {
    return PiecesOf(doc, polygon, PolygonCutters(doc, polygon, edges), click, pieces, index);
}

// Returns false with an empty message for a null or ringless object; the other failures found here
// come with a text for the user.
bool TrimPolyObject(TMapDoc& doc, TPolyEnt* obj, const TMapObjList& edges, TPt click, std::string& msg) {
    msg.clear();
    if (!obj || obj->Rings.empty()) return false;
    return obj->IsPolygon() ? TrimPolygon(doc, obj, edges, click, msg)
                            : TrimOpenPolyline(doc, obj, edges, click, msg);
}

bool TrimArcObject(TMapDoc& doc, TArcEnt* arc, const TMapObjList& edges, TPt click, std::string& msg) {
    msg.clear();
    TArcGeom g;
    if (!GetArcGeom(doc, arc, g)) return false;
    TCutList cuts;
    CollectArcCuts(cuts, doc, arc, g, edges, false);
    int32_t before = -1, after = -1;
    if (!FindArcCutBracket(g, cuts, click, before, after)) {
        msg = g.IsCircle ? "A kört legalább két helyen kell metszeniük a vágóéleknek."
                         : "Az ívet nem metszik a vágóélek.";
        return false;
    }
    // The arc itself is cut by parameter and needs no vertices, but an unlocked line that bounds
    // the stretch gets a vertex at the crossing. The other crossings leave their lines unchanged.
    for (int32_t i : {before, after}) {
        if (i < 0) continue;
        const TCutPoint& c = cuts[static_cast<size_t>(i)];
        if (!c.Cutter || !IsLine(c.Cutter) || IsOnLockedLayer(doc, c.Cutter)) continue;
        const int32_t id = FindOrCreateVertexId(doc, c.Pt, arc->Layer);
        InsertPointIntoEdge(doc, static_cast<TPolyEnt*>(c.Cutter), doc.FindPointById(id));
    }
    double s1 = 0, s2 = 1;
    ArcBracketParams(cuts, before, after, s1, s2);
    return BreakArc(doc, arc, s1, true, s2, msg) >= 1;
}

// Chooses by the object's actual type. Null and types that cannot be trimmed return false without
// a message.
bool TrimObject(TMapDoc& doc, TMapObject* obj, const TMapObjList& edges, TPt click, std::string& msg) {
    msg.clear();
    if (auto* p = dynamic_cast<TPolyEnt*>(obj)) return TrimPolyObject(doc, p, edges, click, msg);
    if (auto* a = dynamic_cast<TArcEnt*>(obj)) return TrimArcObject(doc, a, edges, click, msg);
    return false;
}

// Works out the stretch or piece with the same collectors and bracket searches as the trimming,
// but on a const map, so no vertices are made. An empty result means there is nothing to show.
void TrimPreview(TPtArray& out, const TMapDoc& doc, const TMapObject* obj, const TMapObjList& edges,
                 TPt click) {
    out.clear();
    if (const auto* p = dynamic_cast<const TPolyEnt*>(obj)) {
        if (p->Rings.empty()) return;
        if (p->IsPolygon()) {
            TDivPieceArray pieces;
            int32_t index = -1;
            if (!PolygonPiecesAt(doc, p, edges, click, pieces, index)) return;
            out = pieces[static_cast<size_t>(index)].Outer;
            // The first corner is repeated so that the outline draws closed. Holes of the piece
            // are not part of the preview.
            if (!out.empty()) out.push_back(out.front());
            return;
        }
        TCutList cuts;
        CollectPolylineCuts(cuts, doc, p, edges);
        int32_t before = -1, after = -1;
        if (!FindCutBracket(doc, p, cuts, click, before, after)) return;
        const double from = before >= 0 ? cuts[static_cast<size_t>(before)].Pos : 0;
        // Without a later cut the stretch runs to the last vertex, whose position is the point
        // count minus one: 4 for five points.
        const double to =
            after >= 0 ? cuts[static_cast<size_t>(after)].Pos : static_cast<double>(p->Rings[0].size()) - 1;
        PolylinePartByPos(out, doc, p, from, to);
    } else if (const auto* a = dynamic_cast<const TArcEnt*>(obj)) {
        TArcGeom g;
        if (!GetArcGeom(doc, a, g)) return;
        TCutList cuts;
        CollectArcCuts(cuts, doc, a, g, edges, false);
        int32_t before = -1, after = -1;
        if (!FindArcCutBracket(g, cuts, click, before, after)) return;
        double s1 = 0, s2 = 1;
        ArcBracketParams(cuts, before, after, s1, s2);
        // ArcToPoints is given an increasing range, so a bracket over the circle's start is
        // extended by a full turn: 0.7 to 0.2 becomes 0.7 to 1.2.
        if (g.IsCircle && s1 >= s2) s2 += 1;
        ArcToPoints(out, g, s1, s2);
    }
}
