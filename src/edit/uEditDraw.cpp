// TEditTools: drawing points, lines and polygons, the vertex points they create and the heights
// taken from the lines a position lies on.
#include "edit/uEditTools.h"

#include "model/uMapDoc.h"
#include "platform/uAppSettings.h"

#include <algorithm>
#include <cmath>

namespace {
// A layer of geometry lgAny is accepted for lines and areas alike.
const std::vector<TLayerGeom> LineGeoms{lgLine, lgAny};
const std::vector<TLayerGeom> AreaGeoms{lgPolygon, lgAny};

bool IsAreaTool(int32_t tool, bool orthoShapeIsArea) {
    return tool == 5 || (tool == 59 && orthoShapeIsArea);
}
} // namespace

int32_t TEditTools::CheckActiveLayer(const std::vector<TLayerGeom>& allowed, const std::string& kindWord) {
    // Returns the layer's number, or -1 after telling the user why, so callers can simply stop.
    // Having no active map gives the same message as having no active layer.
    const TLayerDef* layer = ActiveMap ? ActiveMap->Template->LayerByNo(ActiveMap->ActiveLayer) : nullptr;
    if (!layer) {
        Prompt("Nincs aktív réteg – válasszon réteget a rétegpanelen.");
        return -1;
    }
    if (layer->locked) {
        Prompt("Az aktív réteg (\"" + layer->name + "\") zárolt.");
        return -1;
    }
    if (std::find(allowed.begin(), allowed.end(), layer->geometry) != allowed.end()) return layer->no;
    Prompt("Az aktív réteg (\"" + layer->name + "\", " + LayerGeomName(layer->geometry) + ") nem alkalmas " +
           kindWord + " rögzítésére – válasszon megfelelő réteget a rétegpanelen.");
    return -1;
}

void TEditTools::CopyFromOtherMaps(TMapPoint* point) {
    // The first map with a point within 1e-6 supplies the data and the rest are not asked; without
    // a match the point keeps its defaults.
    for (TMapDoc* other : OtherMaps) {
        if (!other) continue;
        const TMapPoint* src = other->NearestPoint({point->X, point->Y}, 1e-6, 0);
        if (!src) continue;
        ActiveMap->CopyPointData(point, other, src);
        ActiveMap->NotePointNo(point->No);
        return;
    }
}

int32_t TEditTools::VertexPointId(const TVertex& vertex, int32_t layer) {
    // A point removed since the click (by an undo, say) is made again rather than referred to.
    if (vertex.PointId > 0 && ActiveMap->FindPointById(vertex.PointId)) return vertex.PointId;
    // A negative layer stands for the active one. The point itself goes on the vertex layer that
    // belongs to the line layer, while its code is taken from the line layer.
    const int32_t lineLayer = layer < 0 ? ActiveMap->ActiveLayer : layer;
    auto p = std::make_unique<TMapPoint>();
    p->X = vertex.X;
    p->Y = vertex.Y;
    p->Z = vertex.Z;
    p->HasZ = vertex.HasZ;
    p->Layer = ActiveMap->VertexLayerFor(lineLayer);
    // The map takes ownership below, so the plain pointer is kept for the work that follows the
    // move.
    TMapPoint* point = p.get();
    ActiveMap->ApplyLayerDefaults(point);
    ActiveMap->ApplyLayerPointCode(point, lineLayer);
    ActiveMap->AddObject(std::move(p));
    CopyFromOtherMaps(point);
    ActiveMap->AfterObjectChanged(point, false);
    return point->Id;
}

bool TEditTools::SegmentHeight(TPt a, TPt b, TPt p, double& z) const {
    if (!ActiveMap) return false;
    // Both ends must have a point with a height within 1e-6, otherwise the result is false and z
    // is left untouched.
    return SegmentHeightBetween(ActiveMap->NearestPoint(a, 1e-6, 0), ActiveMap->NearestPoint(b, 1e-6, 0), p,
                                z);
}

bool TEditTools::SegmentHeightBetween(const TMapPoint* pa, const TMapPoint* pb, TPt p, double& z) {
    if (!pa || !pb || !pa->HasZ || !pb->HasZ) return false;
    const TPt a{pa->X, pa->Y}, b{pb->X, pb->Y};
    const TPt d = b - a;
    const double len2 = Dot(d, d);
    // With ends (0, 0) at height 100 and (10, 0) at height 110, a position (4, 1) gives t = 0.4
    // and height 104. Positions beyond an end take the height of that end, and a segment without
    // length takes that of its first point.
    const double t = len2 >= 1e-18 ? std::clamp(Dot(p - a, d) / len2, 0.0, 1.0) : 0.0;
    z = pa->Z + (pb->Z - pa->Z) * t;
    return true;
}

void TEditTools::AddVertex() {
    // A new vertex withdraws a closing request that FinishPolyTool kept when the layer was
    // refused.
    CloseRequested = false;
    const TPt c = CursorPoint();
    TVertex v;
    v.X = c.X;
    v.Y = c.Y;
    // An id has meaning only in the active map. A snap to a point of another map gives the
    // position alone, and VertexPointId makes a new point there later.
    if (Snapped && SnapMap == ActiveMap && SnapObject && SnapObject->GetKind() == okPoint) {
        const auto* p = static_cast<const TMapPoint*>(SnapObject);
        // The vertex refers to the point only if the cursor position really coincides with it;
        // otherwise the drawn position would be lost.
        if (PtDist({p->X, p->Y}, c) <= 1e-9) v.PointId = p->Id;
    }
    TPt segA, segB;
    // On a line but not on a point, the vertex takes the height interpolated between the ends,
    // provided that the position is the snapped one.
    if (v.PointId == 0 && SnapSegment(segA, segB) && PtDist(c, SnapPoint) <= 1e-9) {
        double z = 0;
        if (SegmentHeight(segA, segB, c, z)) {
            v.Z = z;
            v.HasZ = true;
        }
    }
    // A repeated click, also the second click of a double click, adds nothing.
    if (!Vertices.empty() && PtDist({Vertices.back().X, Vertices.back().Y}, c) < 1e-6) return;
    Vertices.push_back(v);
}

bool TEditTools::LastVertexCloses() const {
    if (Vertices.size() < 2) return false;
    const TVertex& first = Vertices.front();
    const TVertex& last = Vertices.back();
    // A shared point closes the figure whatever the snap distance. An id of 0 means no point, so
    // two such vertices are compared by distance alone.
    if (first.PointId != 0 && last.PointId == first.PointId) return true;
    return PtDist({first.X, first.Y}, {last.X, last.Y}) <= SnapDistance();
}

bool TEditTools::PolyToolClick() {
    // The layer is checked before the first vertex only, so that nobody draws a whole figure on an
    // unsuitable one. FinishPolyTool checks again, since the active layer may have changed by
    // then.
    if (Vertices.empty()) {
        const bool area = IsAreaTool(Tool, OrthoShapeIsArea);
        if (CheckActiveLayer(area ? AreaGeoms : LineGeoms, area ? "felület" : "vonal") < 0) return false;
    }
    AddVertex();
    if (Tool == 3 && Vertices.size() >= 2) {
        FinishPolyTool();
    } else if (Tool == 4 && Vertices.size() > 3 && LastVertexCloses()) {
        // After A, B and C a fourth click on A makes four vertices. The repeated one is removed
        // and the closing is passed on by CloseRequested instead.
        Vertices.pop_back();
        CloseRequested = true;
        FinishPolyTool();
    }
    return true;
}

void TEditTools::CloseByKey() {
    if (Vertices.size() < 3) return;
    // The last vertex may already lie on the first, so the count is tested again without it: A, B,
    // A is not enough to close.
    if (LastVertexCloses()) Vertices.pop_back();
    if (Vertices.size() < 3) {
        Prompt("A zárt vonallánchoz legalább 3 különböző töréspont kell.");
        return;
    }
    CloseRequested = true;
    FinishPolyTool();
}

void TEditTools::FinishPolyTool() {
    // The request is used up here, so an early return does not close a later figure by mistake.
    bool close = CloseRequested;
    CloseRequested = false;
    if (!ActiveMap) return;
    const bool area = IsAreaTool(Tool, OrthoShapeIsArea);
    if (Vertices.size() > 3) {
        const TVertex& first = Vertices.front();
        const TVertex& last = Vertices.back();
        // A last vertex within 0.001 of the first is merged into it and closes a line. One that
        // refers to an existing point is kept, and the size test above leaves at least three
        // vertices.
        if (last.PointId == 0 && PtDist({first.X, first.Y}, {last.X, last.Y}) < 0.001) {
            Vertices.pop_back();
            if (!area) close = true;
        }
    }
    if (area && Vertices.size() < 3) {
        Prompt("A poligonhoz legalább 3 töréspont kell.");
        return;
    }
    if (Vertices.size() < 2) {
        CancelOperation();
        return;
    }
    const int32_t layer = CheckActiveLayer(area ? AreaGeoms : LineGeoms, area ? "felület" : "vonal");
    if (layer < 0) {
        // The vertices and the closing request both survive, so Enter can be pressed again after a
        // suitable layer is chosen.
        CloseRequested = close;
        return;
    }
    const TObjKind kind = area ? okPolygon : okPolyline;
    // Saved before the vertex points are made, so one undo removes them together with the figure.
    ActiveMap->PushUndo(ObjKindName(kind), false);
    TIdArray ids;
    ids.reserve(Vertices.size() + 1);
    {
        const TPointNoIndexScope numbers(*ActiveMap);
        for (const TVertex& v : Vertices) ids.push_back(VertexPointId(v, -1));
    }
    std::unique_ptr<TMapObject> made = CreateByKind(kind);
    auto* poly = static_cast<TPolyEnt*>(made.get());
    poly->Layer = layer;
    poly->Rings.push_back(std::move(ids));
    if (!area && close) poly->SetClosed(true);
    ActiveMap->ApplyLayerDefaults(poly);
    // Polygon rings are stored clockwise. The ring has to be in place first because the
    // coordinates are read through the object, and the ids themselves are then reversed.
    if (area && !IsClockwise(ActiveMap->RingCoords(poly, 0)))
        std::reverse(poly->Rings[0].begin(), poly->Rings[0].end());
    ActiveMap->AddObject(std::move(made));
    ActiveMap->AfterObjectChanged(poly, false);
    ActiveMap->ClearSelection();
    poly->SetSelected(true);
    ActiveMap->SetModified(true);
    // Cleared only after the figure is in the map; the refusals above leave the vertices in place
    // for correction.
    Vertices.clear();
    if (Tool == 59) OrthoDirHintSet = false;
    if (Tool == 59 && OnShapeCreated) OnShapeCreated(poly);
    NotifyDocChanged();
    NotifySelectionChanged();
    if (Tool == 59) OrthoShapePrompt();
}

void TEditTools::PlacePoint() {
    if (!ActiveMap) return;
    // Refuses only a point of the active map. A snapped point of another map is accepted as a
    // position, and CopyFromOtherMaps then brings over its data.
    if (Snapped && SnapMap == ActiveMap && SnapObject && SnapObject->GetKind() == okPoint) {
        Prompt("Ezen a helyen már van pont: " + static_cast<const TMapPoint*>(SnapObject)->No);
        return;
    }
    const int32_t layer = CheckActiveLayer({lgPoint, lgAny}, "pont");
    if (layer < 0) return;
    ActiveMap->PushUndo("Pont", false);
    const TPt c = CursorPoint();
    auto p = std::make_unique<TMapPoint>();
    p->X = c.X;
    p->Y = c.Y;
    p->Layer = layer;
    TMapPoint* point = p.get();
    ActiveMap->ApplyLayerDefaults(point);
    ActiveMap->AddObject(std::move(p));
    CopyFromOtherMaps(point);
    ActiveMap->AfterObjectChanged(point, false);
    ActiveMap->ClearSelection();
    point->SetSelected(true);
    ActiveMap->SetModified(true);
    Prompt("Pont " + point->No + ": Y=" + FormatDecimal(point->X) + " X=" + FormatDecimal(point->Y));
    NotifyDocChanged();
    NotifySelectionChanged();
}

bool TEditTools::FindSegmentThrough(const TMapObject* obj, TPt pos, TPt& a, TPt& b) const {
    if (!ActiveMap) return false;
    // Segments that end in the point itself are skipped, because its own height would otherwise
    // enter the result.
    const int32_t selfId = obj && obj->GetKind() == okPoint ? obj->Id : 0;
    for (const auto& o : ActiveMap->Objects) {
        const auto* poly = dynamic_cast<const TPolyEnt*>(o.get());
        if (!poly) continue;
        for (const TIdArray& ring : poly->Rings) {
            const size_t n = ring.size();
            // A polygon has a segment from its last point back to the first, which the modulo
            // below provides: four ids give four segments in a polygon and three in a line.
            const size_t segs = poly->IsPolygon() ? n : (n > 0 ? n - 1 : 0);
            for (size_t i = 0; i < segs && n >= 2; ++i) {
                const int32_t idA = ring[i], idB = ring[(i + 1) % n];
                if (selfId != 0 && (idA == selfId || idB == selfId)) continue;
                const TMapPoint* pa = ActiveMap->FindPointById(idA);
                const TMapPoint* pb = ActiveMap->FindPointById(idB);
                if (!pa || !pb) continue;
                const TPt sa{pa->X, pa->Y}, sb{pb->X, pb->Y};
                const TPt d = sb - sa;
                const double len2 = Dot(d, d);
                if (len2 < 1e-12) continue;
                const double t = Dot(pos - sa, d) / len2;
                // Only the inside of the segment counts; a position at either end is left out.
                if (t <= 1e-9 || t >= 0.999999999) continue;
                if (PtDist(pos, sa + d * t) > 1e-6) continue;
                a = sa;
                b = sb;
                // The first match in the order of the map's objects wins, even where several lines
                // cross at the position.
                return true;
            }
        }
    }
    return false;
}

bool TEditTools::TakeHeightFromLine(TMapObject* obj, bool snappedOnly) {
    if (!ActiveMap || !obj) return false;
    TPt pos;
    double* z = nullptr;
    bool* hasZ = nullptr;
    // Points, symbols and texts differ only in where their position and height are kept, so
    // pointers to these are gathered first and the rest is common to all three. Other kinds have
    // no single height and are refused.
    if (auto* p = dynamic_cast<TMapPoint*>(obj)) {
        pos = {p->X, p->Y};
        z = &p->Z;
        hasZ = &p->HasZ;
    } else if (auto* s = dynamic_cast<TSymbolEnt*>(obj)) {
        pos = {s->X, s->Y};
        z = &s->Z;
        hasZ = &s->HasZ;
    } else if (auto* t = dynamic_cast<TTextEnt*>(obj)) {
        pos = t->AnchorPoint();
        z = &t->Z;
        hasZ = &t->HasZ;
    } else {
        return false;
    }

    TPt a, b;
    bool found = false;
    // The snapped segment is used only if the object really lies at the snapped place, as the snap
    // may be left from another position.
    if (SnapSegment(a, b) && PtDist(pos, SnapPoint) <= 1e-6) {
        found = true;
        if (obj->GetKind() == okPoint) {
            const TMapPoint* ea = ActiveMap->NearestPoint(a, 1e-6, 0);
            const TMapPoint* eb = ActiveMap->NearestPoint(b, 1e-6, 0);
            // If the moved point is itself an end of the snapped segment, the segment is rejected
            // and the search below may look for another line.
            found = ea != obj && eb != obj;
        }
    }
    if (!found && !snappedOnly) found = FindSegmentThrough(obj, pos, a, b);
    if (!found) return false;
    double h = 0;
    // Without a height at both ends, the object keeps the height it had.
    if (!SegmentHeight(a, b, pos, h)) return false;
    *z = h;
    *hasZ = true;
    return true;
}
