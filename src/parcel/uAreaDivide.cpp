/*
 * Carries the results of cutting polygons from clipping output back into the map. CollectDivPieces
 * flattens a clipper tree into pieces with coordinates, ClonePolygonWithPiece turns a piece into a
 * polygon of shared point ids, and InsertNewPointsOnLayers then puts the newly made points into
 * the edges of touching polygons so that borders keep common vertices. For that last step the
 * caller needs an id noted before the cut, since larger ids are what marks points and objects as
 * new. Other functions find the polygons inside a parcel, the layers covering it and the subparcel
 * letters.
 */
#include "parcel/uAreaDivide.h"

#include "model/uPointMapper.h"
#include "model/uTemplate.h"
#include "model/uTemplateText.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_set>

namespace {
// The position of a letter is its digit value in both conversions below, so changing or reordering
// the string changes the meaning of existing letters.
constexpr std::string_view SubLetters = "abcdfghjklmnprstvz";
constexpr int32_t SubLetterCount = int32_t(SubLetters.size());
// Rings and holes below this many m² are clipping dust, not land.
constexpr double MinPieceArea = 0.001;

// True for closed polygons and open polylines alike; the callers rely on it before casting to
// TPolyEnt.
bool IsPolyline(const TMapObject* o) {
    return o && (o->GetKind() == okPolygon || o->GetKind() == okPolyline);
}

bool AllFinite(const TPtArray& ring) {
    return std::all_of(ring.begin(), ring.end(),
                       [](TPt p) { return std::isfinite(p.X) && std::isfinite(p.Y); });
}

// A ring of the piece as point ids: shared points within the tolerance, new ones elsewhere.
TIdArray RingToPointIds(TMapDoc& doc, const TPtArray& ring, int32_t sourceLayer, double tolerance,
                        int32_t& newPoints) {
    TIdArray ids;
    // A coordinate that is not a number would become a point nobody can find again.
    if (!AllFinite(ring)) return ids;
    for (TPt c : ring) {
        // Reusing a near point is what makes neighbouring pieces share vertices instead of holding
        // two points at almost the same place.
        TMapPoint* p = NearestPointNear(doc, c, tolerance);
        if (p) {
            doc.MovePointToVertexLayer(p, sourceLayer);
        } else {
            p = CreateVertexPoint(doc, c, sourceLayer);
            ++newPoints;
        }
        // Close vertices can snap to one point, so repeated ids are collapsed: 7, 7, 8, 9, 7
        // becomes 7, 8, 9 together with the check after the loop. One removal at the end suffices
        // because adjacent ids already differ.
        if (ids.empty() || ids.back() != p->Id) ids.push_back(p->Id);
    }
    if (ids.size() > 1 && ids.back() == ids.front()) ids.pop_back();
    // A ring that shrinks below three points is given back empty, yet points created on the way
    // remain in the document and in newPoints.
    if (ids.size() < 3) ids.clear();
    return ids;
}

// Inserts point b into the first edge of n that it lies on, away from the edge's ends.
bool InsertIntoEdge(TMapDoc& doc, TPolyEnt* n, const TMapPoint* b, double tolerance) {
    const TPt pb{b->X, b->Y};
    const bool open = n->GetKind() == okPolyline;
    for (TIdArray& ring : n->Rings) {
        const size_t k = ring.size();
        for (size_t l = 0; l < k; ++l) {
            // An open line has no edge from its last vertex back to its first.
            if (open && l + 1 == k) break;
            const TMapPoint* p1 = doc.FindPointById(ring[l]);
            const TMapPoint* p2 = doc.FindPointById(ring[(l + 1) % k]);
            if (!p1 || !p2) continue;
            const TPt a{p1->X, p1->Y}, c{p2->X, p2->Y};
            // The point has to lie on the edge but more than the tolerance from both ends,
            // otherwise a tiny edge would arise beside an existing vertex.
            if (DistPtSegment(pb, a, c) < tolerance && PtDist(pb, a) > tolerance &&
                PtDist(pb, c) > tolerance) {
                // On the closing edge this position is the end of the ring. The return must follow
                // at once, because k no longer matches the ring's size.
                ring.insert(ring.begin() + ptrdiff_t(l) + 1, b->Id);
                return true;
            }
        }
    }
    return false;
}
} // namespace

TMapPoint* NearestPointNear(const TMapDoc& doc, TPt p, double maxDist) {
    TBBox box;
    BoxExtendPt(box, p);
    TMapObjArray near;
    // The box is only a first selection: its corners lie farther away than maxDist, so the true
    // distance is tested below. On equal distances the point met first is kept.
    doc.ObjectsInBox(BoxInflate(box, maxDist), near);
    TMapPoint* best = nullptr;
    double bestDist = 0;
    for (TMapObject* o : near) {
        auto* q = dynamic_cast<TMapPoint*>(o);
        if (!q) continue;
        const double d = PtDist(p, {q->X, q->Y});
        if (d <= maxDist && (!best || d < bestDist)) {
            best = q;
            bestDist = d;
        }
    }
    return best;
}

// After the single letters come the pairs: 17 is "z", 18 is "aa", 36 is "ba" (36 - 18 = 18, giving
// digits 1 and 0), 341 is "zz" and 342 is "aaa".
std::string SubparcelLetter(int32_t index) {
    if (index < 0) return {};
    if (index < SubLetterCount) return std::string(1, SubLetters[size_t(index)]);
    const int32_t k = index - SubLetterCount;
    return SubparcelLetter(k / SubLetterCount) + SubLetters[size_t(k % SubLetterCount)];
}

int32_t SubparcelLetterIndex(const std::string& text) {
    // The inverse of SubparcelLetter over 0 .. 341, the one- and two-letter codes.
    auto digit = [](char c) {
        const size_t i = SubLetters.find(c);
        return i == std::string_view::npos ? -1 : int32_t(i);
    };
    if (text.size() == 1) return digit(text[0]);
    if (text.size() != 2) return -1;
    const int32_t hi = digit(text[0]), lo = digit(text[1]);
    if (hi < 0 || lo < 0) return -1;
    // Traced for "ba": 18 + 1 × 18 + 0 = 36. Capitals and letters outside the set have given -1 by
    // now.
    return SubLetterCount + hi * SubLetterCount + lo;
}

Paths64 DivPieceToPaths64(const TDivPiece& piece) {
    TPtRings rings;
    rings.reserve(piece.Holes.size() + 1);
    rings.push_back(piece.Outer);
    rings.insert(rings.end(), piece.Holes.begin(), piece.Holes.end());
    return RingsToPaths64(rings);
}

// Takes one outline of the tree with its direct children as holes; islands inside the holes are
// left to CollectDivPieces. The area is net: an outline of 100 m² with a hole of 4 m² gives 96.
bool PolyPathToRings(const PolyPath64& node, TPtArray& outer, TRingArray& holes, double& area) {
    outer = Path64ToCoords(node.Polygon(), true);
    holes.clear();
    area = 0;
    if (outer.size() < 3) return false;
    // Outlines are given negative and holes positive signed area, so the two always run in
    // opposite directions whatever the clipper delivered.
    if (PolygonArea(outer) >= 0) std::reverse(outer.begin(), outer.end());
    area = std::fabs(PolygonArea(outer));
    for (size_t i = 0; i < node.Count(); ++i) {
        TPtArray hole = Path64ToCoords(node.Child(i).Polygon(), true);
        if (hole.size() < 3) continue;
        const double a = PolygonArea(hole);
        // A dust hole is neither stored nor subtracted, which keeps the area in step with the
        // rings.
        if (std::fabs(a) < MinPieceArea) continue;
        if (a < 0) std::reverse(hole.begin(), hole.end());
        area -= std::fabs(a);
        holes.push_back(std::move(hole));
    }
    return true;
}

void CollectDivPieces(const PolyPath64& node, int32_t sourceId, int32_t layer, int32_t part,
                      TDivPieceArray& pieces) {
    // Levels of the tree alternate between outline and hole, so the grandchildren are separate
    // pieces of land. They are collected before the node itself, and also when the node turns out
    // too small to keep.
    for (size_t i = 0; i < node.Count(); ++i) {
        const PolyPath64& hole = node.Child(i);
        for (size_t j = 0; j < hole.Count(); ++j)
            CollectDivPieces(hole.Child(j), sourceId, layer, part, pieces);
    }
    TDivPiece piece;
    if (!PolyPathToRings(node, piece.Outer, piece.Holes, piece.Area) || piece.Area < MinPieceArea) return;
    piece.SourceId = sourceId;
    piece.Layer = layer;
    piece.Part = part;
    pieces.push_back(std::move(piece));
}

void CollectDivPieces(const PolyPath64& node, const TMapObject* source, int32_t part,
                      TDivPieceArray& pieces) {
    CollectDivPieces(node, source ? source->Id : 0, source ? source->Layer : 0, part, pieces);
}

bool MergeDivPieces(const TDivPiece& a, const TDivPiece& b, TDivPiece& merged) {
    PolyTree64 tree;
    Paths64 open;
    ClipperTreeOp(ctUnion, frNonZero, AppendPaths(DivPieceToPaths64(a), DivPieceToPaths64(b)), false, {},
                  tree, open);
    // Pieces lying side by side without a common edge give two outlines and cannot become one
    // piece; merged is then left unchanged.
    if (tree.Count() != 1) return false;
    // Source, layer and part are taken from the first piece, so the order of the arguments
    // matters. The rings and the area are replaced from the union.
    merged = a;
    return PolyPathToRings(tree.Child(0), merged.Outer, merged.Holes, merged.Area);
}

bool PointInDivPiece(TPt p, const TDivPiece& piece) {
    if (!PointInPolygon(p, piece.Outer)) return false;
    return std::none_of(piece.Holes.begin(), piece.Holes.end(),
                        [&](const TPtArray& h) { return PointInPolygon(p, h); });
}

// Measures to the nearest border, holes included, so a point inside the piece gets a positive
// distance too; PointInDivPiece tells the sides apart.
double DistanceToDivPiece(TPt p, const TDivPiece& piece) {
    auto ringDist = [&](const TPtArray& ring) {
        double best = MaxDouble;
        for (size_t i = 0; i < ring.size(); ++i)
            best = std::min(best, DistPtSegment(p, ring[i], ring[(i + 1) % ring.size()]));
        return best;
    };
    double best = ringDist(piece.Outer);
    for (const TPtArray& h : piece.Holes) best = std::min(best, ringDist(h));
    return best;
}

TMapObjArray PolygonsInsidePolygon(const TMapDoc& doc, const TMapObject* polygon, int32_t layer) {
    TMapObjArray result;
    const auto* poly = dynamic_cast<const TPolyEnt*>(polygon);
    if (!poly || poly->Rings.empty()) return result;
    // The centimetre of slack admits polygons whose border coincides with the container's but
    // differs by rounding.
    const TBBox box = BoxInflate(doc.ObjectBounds(poly), 0.01);
    TPtRings rings;
    for (size_t r = 0; r < poly->Rings.size(); ++r) rings.push_back(doc.RingCoords(poly, int32_t(r)));
    // The view index gives every object whose box meets ours, in document order.
    TMapObjArray near;
    doc.ObjectsInBox(box, near);
    for (TMapObject* o : near) {
        if (o == polygon || o->Layer != layer || o->GetKind() != okPolygon) continue;
        if (!BoxContainsBox(box, doc.ObjectBounds(o))) continue;
        TPt g;
        // The box and one anchor point decide, without intersecting outlines. An anchor in a hole
        // of the container means the object lies outside it.
        if (!doc.ObjectAnchor(o, g) || !PointInPolygon(g, rings[0])) continue;
        if (std::any_of(rings.begin() + 1, rings.end(),
                        [&](const TPtArray& h) { return PointInPolygon(g, h); }))
            continue;
        result.push_back(o);
    }
    return result;
}

std::vector<int32_t> CoveringLayers(const TMapDoc& doc, const TMapObject* parcel, int32_t maxCount) {
    std::vector<int32_t> result;
    if (!parcel) return result;
    const double area = ParcelArea(doc, parcel);
    // Written as a negation so that an area that is not a number is refused as well.
    if (!(area > 0)) return result;
    std::vector<int32_t> candidates;
    for (const auto& l : doc.Template->Layers)
        if ((l->geometry == lgAny || l->geometry == lgPolygon) && l->no != parcel->Layer)
            candidates.push_back(l->no);
    // Sorting makes the answer independent of the template's layer order, which matters to callers
    // that take the first match or a small maxCount.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (int32_t layer : candidates) {
        if (int32_t(result.size()) >= maxCount) break;
        const TMapObjArray inside = PolygonsInsidePolygon(doc, parcel, layer);
        double sum = 0;
        for (const TMapObject* o : inside) sum += doc.ObjectArea(o);
        // The summed area must reach 99 % of the parcel, at least 990 m² for 1000 m². Overlaps are
        // counted twice, as no union is formed.
        if (!inside.empty() && sum >= 0.99 * area) result.push_back(layer);
    }
    return result;
}

double ParcelArea(const TMapDoc& doc, const TMapObject* polygon) {
    return doc.ObjectArea(polygon);
}

void DistributePiecesLegalArea(TLegalArray& legal, const TDivPieceArray& pieces, int64_t total) {
    std::vector<double> areas;
    areas.reserve(pieces.size());
    // The weights are the net geometric areas in the order of the pieces.
    for (const TDivPiece& p : pieces) areas.push_back(p.Area);
    DistributeLargestRemainder(legal, total, areas);
}

// The result is not yet in the document and belongs to the caller. It is nullptr when the outer
// ring collapses, whereas a collapsed hole is simply left out.
std::unique_ptr<TPolyEnt> ClonePolygonWithPiece(TMapDoc& doc, const TPolyEnt* source, const TDivPiece& piece,
                                                double tolerance, int32_t& newPoints) {
    if (!source) return nullptr;
    const TIdArray outer = RingToPointIds(doc, piece.Outer, source->Layer, tolerance, newPoints);
    if (outer.empty()) return nullptr;
    std::vector<TIdArray> rings{outer};
    for (const TPtArray& h : piece.Holes)
        if (TIdArray ids = RingToPointIds(doc, h, source->Layer, tolerance, newPoints); !ids.empty())
            rings.push_back(std::move(ids));
    std::unique_ptr<TMapObject> copy = source->Clone();
    std::unique_ptr<TPolyEnt> clone(static_cast<TPolyEnt*>(copy.release()));
    clone->Id = 0;
    clone->Selected = false;
    clone->Rings = std::move(rings);
    // The copy must not carry the source's identifier, or two objects would answer to the same
    // GEOBJ_ID.
    if (!clone->GetAttrValue("GEOBJ_ID").empty()) clone->SetAttrValue("GEOBJ_ID", "");
    return clone;
}

int32_t InsertNewPointsIntoNeighbours(TMapDoc& doc, int32_t minId, const TMapObjArray& changed,
                                      const TMapObjArray& neighbours, double tolerance) {
    std::vector<const TMapPoint*> fresh;
    std::unordered_set<int32_t> seen;
    for (const TMapObject* o : changed) {
        if (!IsPolyline(o)) continue;
        for (const TIdArray& ring : static_cast<const TPolyEnt*>(o)->Rings)
            for (int32_t id : ring)
                if (id > minId && seen.insert(id).second)
                    if (const TMapPoint* p = doc.FindPointById(id)) fresh.push_back(p);
    }
    if (fresh.empty()) return 0;
    int32_t count = 0;
    for (TMapObject* o : neighbours) {
        if (!IsPolyline(o)) continue;
        auto* n = static_cast<TPolyEnt*>(o);
        const TBBox box = BoxInflate(doc.ObjectBounds(n), tolerance);
        bool touched = false;
        for (const TMapPoint* b : fresh) {
            // The box is not renewed after an insertion, since an inserted point lies within the
            // tolerance of an existing edge.
            if (b->X < box.MinX || b->X > box.MaxX || b->Y < box.MinY || b->Y > box.MaxY) continue;
            if (n->HasPoint(b->Id)) continue;
            if (InsertIntoEdge(doc, n, b, tolerance)) {
                ++count;
                touched = true;
            }
        }
        // Reported once per object after all its insertions, and only if its rings really changed.
        if (touched) doc.ObjectGeometryChanged(n);
    }
    return count;
}

int32_t InsertNewPointsOnLayers(TMapDoc& doc, int32_t minId, int32_t layer,
                                const std::vector<int32_t>& extraLayers, const TMapObjArray* extraList,
                                double tolerance) {
    std::unordered_set<const TMapObject*> extra;
    if (extraList) extra.insert(extraList->begin(), extraList->end());
    TMapObjArray changed, neighbours;
    for (const auto& o : doc.Objects) {
        if (!IsPolyline(o.get())) continue;
        // With minId 500, a new polygon 510 on the layer lands in both lists, so new pieces also
        // receive each other's points. An old polygon 480 is touched only if extraList names it.
        const bool fresh = o->Id > minId;
        if (fresh && o->Layer == layer) changed.push_back(o.get());
        const bool onLayers = o->Layer == layer || std::find(extraLayers.begin(), extraLayers.end(),
                                                             o->Layer) != extraLayers.end();
        if (extra.contains(o.get()) || (fresh && onLayers)) neighbours.push_back(o.get());
    }
    return InsertNewPointsIntoNeighbours(doc, minId, changed, neighbours, tolerance);
}

// Empties the fields whose automatic rule refers to a GEOBJ_ID, as a copied object would otherwise
// keep values derived from another one. Fields that are already empty are not written again.
void ClearReferenceFields(TMapDoc& doc, TMapObject* obj) {
    const TTableDef* table = obj ? doc.TableOf(obj) : nullptr;
    if (!table) return;
    for (const auto& rule : table->Autos)
        if (HasGeobjIdPlaceholder(rule->value) && !doc.GetFieldValue(obj, rule->field).empty())
            doc.SetFieldValue(obj, rule->field, "");
}
