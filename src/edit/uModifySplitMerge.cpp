// Cutting polygons along polylines and merging polygons that share boundary.
#include "edit/uModify.h"
#include "model/uErrors.h"

#include "model/uClipBridge.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "parcel/uAreaDivide.h"
#include "parcel/uAreaMerge.h"
#include "parcel/uPolySplit.h"

#include <algorithm>

namespace {

constexpr double CutTol = 0.001;
// Two pieces share boundary when their union's perimeter is shorter than the two by more than this.
constexpr double SharedBoundaryMin = 0.002;
const std::string GeobjIdField = "GEOBJ_ID";

// A TPolyEnt can also be an open line, so the cast alone does not prove a polygon. Null, another
// object type and an open line all give null, which callers use to skip or refuse the object.
TPolyEnt* AsPolygon(TMapObject* o) {
    auto* p = dynamic_cast<TPolyEnt*>(o);
    return p && p->IsPolygon() ? p : nullptr;
}

// At least three distinct vertices once each corner is an existing point or a new location.
bool ResolvesToRing(const TMapDoc& doc, const TPtArray& outer) {
    TPtArray fresh;
    std::vector<int64_t> keys; // point ids, or -(index + 1) of a new location
    for (TPt c : outer) {
        int64_t key;
        if (const TMapPoint* p = NearestPointNear(doc, c, CutTol)) {
            key = p->Id;
        } else {
            const auto it =
                std::find_if(fresh.begin(), fresh.end(), [&](TPt f) { return PtDist(f, c) <= CutTol; });
            if (it == fresh.end()) fresh.push_back(c);
            key = -(static_cast<int64_t>(it - fresh.begin()) + 1);
        }
        if (keys.empty() || keys.back() != key) keys.push_back(key);
    }
    // The ring is implicitly closed, so a last corner equal to the first is not a new one. Corners
    // that land on points 5, 5, 8, 5 are collected as 5, 8, 5 and end as 5, 8: two keys, no ring.
    if (keys.size() > 1 && keys.back() == keys.front()) keys.pop_back();
    return keys.size() >= 3;
}

// The comparison is strict, so of equal areas the earliest wins: areas 40, 60, 60 give index 1. An
// empty list also gives 0, so the caller must make sure there is a piece before indexing with it.
size_t LargestPiece(const TDivPieceArray& pieces) {
    size_t best = 0;
    for (size_t i = 1; i < pieces.size(); ++i)
        if (pieces[i].Area > pieces[best].Area) best = i;
    return best;
}

bool IsFieldOf(const TTableDef* table, const std::string& name) {
    return table && table->FieldByName(name);
}

// A free attribute of a that b has otherwise.
bool FreeAttrsDiffer(const TMapObject* a, const TMapObject* b, const TTableDef* firstTable) {
    // Only a's attributes are walked, so an attribute that only b has goes unseen;
    // PolygonDataDiffer therefore calls this in both directions. Names that are fields of the
    // first polygon's table are left to its field comparison.
    for (int32_t i = 0; i < a->Attrs.Count(); ++i) {
        const std::string name = a->Attrs.Name(i);
        if (name.empty() || SameTextAscii(name, GeobjIdField) || name == "JOGI_VEDETT" ||
            IsFieldOf(firstTable, name))
            continue;
        if (a->Attrs.ValueFromIndex(i) != b->GetAttrValue(name)) return true;
    }
    return false;
}

} // namespace

// Resets the piece, then fills it with fixed orientations: the outer ring (index 0) clockwise,
// each hole counter-clockwise, whatever direction the stored rings have. The area is asked from
// the map object and not computed from the copied rings.
void PolygonToDivPiece(TDivPiece& piece, const TMapDoc& doc, const TPolyEnt* polygon) {
    piece = TDivPiece{};
    piece.SourceId = polygon->Id;
    piece.Layer = polygon->Layer;
    for (size_t r = 0; r < polygon->Rings.size(); ++r) {
        TPtArray ring = doc.RingCoords(polygon, static_cast<int32_t>(r));
        const bool cw = IsClockwise(ring);
        if (r == 0) {
            if (!cw) std::reverse(ring.begin(), ring.end());
            piece.Outer = std::move(ring);
        } else {
            if (cw) std::reverse(ring.begin(), ring.end());
            piece.Holes.push_back(std::move(ring));
        }
    }
    piece.Area = doc.ObjectArea(polygon);
}

double DivPiecePerimeter(const TDivPiece& piece) {
    double p = PolylineLength(piece.Outer, true);
    for (const TPtArray& h : piece.Holes) p += PolylineLength(h, true);
    return p;
}

// Joins pieces pairwise until one is left or no pair can be joined. Entries that are not polygons
// are ignored, and at least two polygons must remain. The output piece is written only on success;
// otherwise error says why.
bool UnionPolygonPieces(const TMapDoc& doc, const std::vector<TMapObject*>& polygons, TDivPiece& piece,
                        std::string& error) {
    error.clear();
    TDivPieceArray pieces;
    double sum = 0;
    for (TMapObject* o : polygons) {
        const TPolyEnt* p = AsPolygon(o);
        if (!p || p->Rings.empty()) continue;
        pieces.emplace_back();
        PolygonToDivPiece(pieces.back(), doc, p);
        sum += pieces.back().Area;
    }
    if (pieces.size() < 2) {
        error = "legalább két poligon kell";
        return false;
    }
    try {
        bool merged = true;
        // Every merge ends both inner loops and starts the search again, because the grown piece
        // may now border one that it did not touch before. In a row A, B, C the pair A and C joins
        // only through B.
        while (merged && pieces.size() > 1) {
            merged = false;
            for (size_t i = 0; i < pieces.size() && !merged; ++i)
                for (size_t k = i + 1; k < pieces.size() && !merged; ++k) {
                    TDivPiece u;
                    if (!MergeDivPieces(pieces[i], pieces[k], u)) continue;
                    // Two 10 x 10 squares with a common side have perimeters 40 + 40 and a union
                    // of 60, so 20 is saved and they join. Squares that meet only at a corner save
                    // 0 and stay apart.
                    if (DivPiecePerimeter(pieces[i]) + DivPiecePerimeter(pieces[k]) - DivPiecePerimeter(u) <=
                        SharedBoundaryMin)
                        continue;
                    u.SourceId = pieces[i].SourceId;
                    u.Layer = pieces[i].Layer;
                    pieces[i] = std::move(u);
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(k));
                    merged = true;
                }
        }
    } catch (const EClipError& e) {
        error = ExceptionText(e);
        return false;
    }
    if (pieces.size() > 1) {
        error = "a poligonok nem alkotnak összefüggő területet (közös határszakasz nélküli poligon)";
        return false;
    }
    // Overlapping polygons also pass the perimeter test, so they are caught here: the union of an
    // overlapping pair is smaller than the sum of the areas. The allowance grows with size: a sum
    // of 50 gives 0.01, a sum of 1,000,000 gives 0.1.
    const double tolerance = std::max(sum * 1e-7, 0.01);
    if (pieces.front().Area < sum - tolerance) {
        error = "a poligonok átfednek (" + FormatFloatInv(sum - pieces.front().Area, 2) + " m²)";
        return false;
    }
    piece = std::move(pieces.front());
    return true;
}

// Every polygon is compared with the first one only, which is enough to tell whether all agree.
// Fewer than two polygons never differ, and a different table counts as a difference without
// looking at the values.
bool PolygonDataDiffer(const TMapDoc& doc, const std::vector<TMapObject*>& polygons) {
    if (polygons.size() < 2) return false;
    const TMapObject* first = polygons.front();
    const TTableDef* table = doc.TableOf(first);
    for (size_t i = 1; i < polygons.size(); ++i) {
        const TMapObject* other = polygons[i];
        if (doc.TableOf(other) != table) return true;
        if (FreeAttrsDiffer(first, other, table) || FreeAttrsDiffer(other, first, table)) return true;
        if (!table) continue;
        for (const auto& f : table->Fields) {
            // System fields, bound fields, the identifier and computed fields are passed over, so
            // a difference in them alone does not count.
            if (f->system || !f->bind.empty() || SameTextAscii(f->name, GeobjIdField) ||
                HasComputedRule(*table, f->name))
                continue;
            if (doc.GetFieldValue(first, f->name) != doc.GetFieldValue(other, f->name)) return true;
        }
    }
    return false;
}

bool MergePolygons(TMapDoc& doc, const std::vector<TMapObject*>& polygons, TMapObject* kept, int32_t layerNo,
                   std::string& error) {
    error.clear();
    TPolyEnt* keep = AsPolygon(kept);
    // The kept polygon must be one of those merged: its rings are replaced by the union, so its
    // former area would be lost if the union did not contain it.
    if (!keep || std::find(polygons.begin(), polygons.end(), kept) == polygons.end()) {
        error = "a megmaradó poligon nincs az egyesítendők között";
        return false;
    }
    TDivPiece u;
    if (!UnionPolygonPieces(doc, polygons, u, error)) return false;
    int32_t newPoints = 0;
    std::unique_ptr<TPolyEnt> clone = ClonePolygonWithPiece(doc, keep, u, CutTol, newPoints);
    if (!clone) {
        error = "az egyesített poligon elfajuló";
        return false;
    }
    // The kept polygon's own vertices on the vanished boundary are cleaned up with the others'.
    TIdArray freed = doc.ObjectPointIds(keep);
    // Only the rings move over from the clone. The kept polygon stays the same object with its own
    // id, so pointers and references to it remain valid.
    keep->Rings = std::move(clone->Rings);
    doc.AfterObjectChanged(keep, true);
    if (keep->Layer != layerNo) doc.SetObjectLayer(keep, layerNo);
    for (auto it = polygons.rbegin(); it != polygons.rend(); ++it) {
        if (*it == kept || !AsPolygon(*it)) continue;
        const TIdArray ids = doc.ObjectPointIds(*it);
        freed.insert(freed.end(), ids.begin(), ids.end());
        doc.RemoveObject(*it);
    }
    // This has to come after the other polygons are removed, since until then their rings still
    // use these points.
    DeleteUnusedVertexPoints(doc, freed);
    doc.SetModified(true);
    return true;
}

void CutPolygonsByPolylines(TIdArray& newIds, TMapDoc& doc, const std::vector<TMapObject*>& polygons,
                            const std::vector<TMapObject*>& polylines, TSplitCounts& counts) {
    newIds.clear();
    counts = {};
    TRingArray lines;
    TIdArray lineIds;
    CollectCutLines(lines, doc, polylines, lineIds);
    if (lines.empty()) return;
    std::vector<TBBox> lineBoxes;
    lineBoxes.reserve(lines.size());
    for (const TPtArray& l : lines) lineBoxes.push_back(BoxOfPoints(l));

    // The highest id given out so far. Points created by the cuts below get larger ids, which is
    // how InsertNewPointsIntoNeighbours can tell them from the old ones.
    const int32_t limit = doc.NextId - 1;
    // Numbering the new vertex points looks each number up once.
    TPointNoIndexScope numbering(doc);
    TMapObjArray changed;
    for (TMapObject* o : polygons) {
        TPolyEnt* polygon = AsPolygon(o);
        if (!polygon) continue;
        // The box is widened by the tolerance so that a line running just along the polygon's edge
        // is not dropped before the exact test.
        const TBBox box = BoxInflate(doc.ObjectBounds(polygon), CutTol);
        TRingArray near;
        for (size_t i = 0; i < lines.size(); ++i)
            if (BoxesIntersect(box, lineBoxes[i])) near.push_back(lines[i]);
        if (near.empty()) continue;

        TDivPieceArray pieces;
        TDivSegArray segs;
        bool onlyEnters = false;
        TIdArray used;
        try {
            // A polygon that the lines do not divide, or on which the clipping fails, is left as
            // it is, and the loop goes on with the next one.
            if (SplitPolygonByLines(doc, polygon, near, CutTol, pieces, segs, onlyEnters, used) < 2) continue;
        } catch (const EClipError&) {
            continue;
        }
        // All pieces are checked before the polygon is touched, so one piece that would collapse
        // onto existing points leaves the whole polygon uncut.
        if (!std::all_of(pieces.begin(), pieces.end(),
                         [&](const TDivPiece& p) { return ResolvesToRing(doc, p.Outer); }))
            continue;

        const size_t largest = LargestPiece(pieces);
        std::unique_ptr<TPolyEnt> kept =
            ClonePolygonWithPiece(doc, polygon, pieces[largest], CutTol, counts.NewPoints);
        if (!kept) continue;
        // The largest piece stays in the original object, which keeps its id; the other pieces
        // become new objects. A polygon cut in three adds 1 to Cut, 2 to Made and three ids to
        // newIds, its own first.
        polygon->Rings = std::move(kept->Rings);
        doc.AfterObjectChanged(polygon, true);
        changed.push_back(polygon);
        newIds.push_back(polygon->Id);
        ++counts.Cut;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (i == largest) continue;
            std::unique_ptr<TPolyEnt> piece =
                ClonePolygonWithPiece(doc, polygon, pieces[i], CutTol, counts.NewPoints);
            if (!piece) continue;
            TMapObject* added = doc.AddObject(std::move(piece));
            doc.AfterObjectChanged(added, false);
            changed.push_back(added);
            newIds.push_back(added->Id);
            ++counts.Made;
        }
    }
    if (counts.Cut == 0) return;
    // The cutting lines receive the new corner points as vertices too, so that they share them
    // with the pieces. Lines on locked layers are not altered.
    TMapObjArray neighbours;
    for (TMapObject* l : polylines)
        if (dynamic_cast<TPolyEnt*>(l) && !IsOnLockedLayer(doc, l)) neighbours.push_back(l);
    InsertNewPointsIntoNeighbours(doc, limit, changed, neighbours, CutTol);
    doc.SetModified(true);
}
