/*
 * Moves, turns, scales, mirrors or copies map objects together with the points they are built on.
 * The affine helpers build and query a TAffine, and a TPointMapper turns positions into new
 * positions and gives the linear part that angles and radii follow. ApplyMapperToObjects works on
 * a selection inside a document: it moves points in place where the selection alone uses them and
 * swaps in fresh points where outside objects share them. ApplyMapperToAll maps a plain list
 * without a document, and CopyObjects clones a selection and rewires the clones to each other.
 * Anything read at a source position must be read before that position is overwritten.
 */
#include "model/uPointMapper.h"

#include "model/uLayerAssign.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uParentIndex.h"
#include "model/uPointLookup.h"
#include "model/uPrintArea.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <unordered_set>

namespace {

constexpr double DegToRad = std::numbers::pi / 180.0;

using TIdSet = std::unordered_set<int32_t>;
using TIdMap = std::unordered_map<int32_t, int32_t>;

// A copy keeps no identity of its source: a new id, unselected, no GEOBJ_ID.
std::unique_ptr<TMapObject> FreshClone(const TMapObject* src) {
    std::unique_ptr<TMapObject> c = src->Clone();
    c->Id = 0;
    c->Selected = false;
    if (!c->GetAttrValue("GEOBJ_ID").empty()) c->SetAttrValue("GEOBJ_ID", "");
    return c;
}

// The kinds that hold point ids, the same three that ReplacePointInObject can rewire.
bool ReferencesPoints(const TMapObject* o) {
    return dynamic_cast<const TPolyEnt*>(o) || dynamic_cast<const TArcEnt*>(o) ||
           dynamic_cast<const TTinEnt*>(o);
}

// A mirror turns the running direction of a ring round; reversing the ids restores it. The first
// vertex changes too: 1,2,3,4 becomes 4,3,2,1.
void ReverseRings(TPolyEnt* poly) {
    for (TIdArray& ring : poly->Rings) std::reverse(ring.begin(), ring.end());
}

void MapText(TTextEnt* t, TPointMapper& m, const TMapperOptions& o, bool mapAnchor) {
    // Read before X and Y change, because a mapper that is not linear can have a different linear
    // part at each position.
    const TAffine l = m.LinearPartAt({t->X, t->Y});
    const TPt p = m.MapPoint({t->X, t->Y});
    t->X = p.X;
    t->Y = p.Y;
    // Without mapAnchor the text moves and its anchor stays where it was.
    if (mapAnchor) {
        const TPt a = m.MapPoint({t->FlagX, t->FlagY});
        t->FlagX = a.X;
        t->FlagY = a.Y;
    }
    if (o.RotateTexts) t->Angle = UprightTextAngle(MapDirection(l, t->Angle));
    // Comes last, since the side depends on the mapped position, anchor and angle together.
    if (t->Flagged) RecomputeFlagSide(t);
}

void MapSymbol(TSymbolEnt* s, TPointMapper& m, const TMapperOptions& o) {
    const TAffine l = m.LinearPartAt({s->X, s->Y});
    const TPt p = m.MapPoint({s->X, s->Y});
    s->X = p.X;
    s->Y = p.Y;
    // Unlike a text, a symbol takes the mapped direction as it is, without folding it upright.
    if (o.RotateSymbols) s->Angle = MapDirection(l, s->Angle);
}

void MapDecors(TContourEnt* c, TPointMapper& m) {
    for (TContourDecor& d : c->Decors) {
        const TPt p = m.MapPoint({d.X, d.Y});
        d.X = p.X;
        d.Y = p.Y;
    }
}

void MovePoint(TMapPoint* p, TPointMapper& m) {
    const TPt q = m.MapPoint({p->X, p->Y});
    p->X = q.X;
    p->Y = q.Y;
}

} // namespace

TAffine AffineTranslation(TPt v) {
    return {1, 0, v.X, 0, 1, v.Y};
}

// The translation part is p minus the turned p, which keeps p fixed. For p = (1,0) and 90 degrees
// this gives x' = 1 - y and y' = x - 1, so (1,0) stays and (2,0) goes to (1,1).
TAffine AffineRotation(TPt p, double angleDeg) {
    const double s = std::sin(angleDeg * DegToRad), k = std::cos(angleDeg * DegToRad);
    return {k, -s, p.X - k * p.X + s * p.Y, s, k, p.Y - s * p.X - k * p.Y};
}

// The offset (1 - m) * p keeps p fixed: with m = 2 and p.X = 10, x' = 2x - 10, so 10 stays 10 and
// 12 becomes 14.
TAffine AffineScale(TPt p, double m) {
    return {m, 0, (1 - m) * p.X, 0, m, (1 - m) * p.Y};
}

TAffine AffineMirror(TPt p, TPt q) {
    const double dx = q.X - p.X, dy = q.Y - p.Y, l = dx * dx + dy * dy;
    // Points closer than 1e-9 give no line direction, and the divisions by l below would fail or
    // blow up.
    if (l < 1e-18) return {};
    // Cosine and sine of twice the line's angle, found without trigonometry. For the line from
    // (0,0) to (1,1), l = 2, u = 0 and w = 1, which swaps x and y.
    const double u = (dx * dx - dy * dy) / l, w = 2 * dx * dy / l;
    return {u, w, p.X - u * p.X - w * p.Y, w, -u, p.Y + u * p.Y - w * p.X};
}

TPt AffineApply(const TAffine& t, TPt p) {
    return {t.a * p.X + t.b * p.Y + t.c, t.d * p.X + t.e * p.Y + t.f};
}

// Compares exactly, so a computed full turn does not count: its sine comes out near 1e-16 rather
// than 0.
bool AffineIsIdentity(const TAffine& t) {
    return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 0 && t.e == 1 && t.f == 0;
}

double AffineDeterminant(const TAffine& t) {
    return t.a * t.e - t.b * t.d;
}

// The root of the area factor, used for radii: factors 2 and 8 along the axes give 4. The absolute
// value lets mirrors, whose determinant is negative, through.
double AffineLinearScale(const TAffine& t) {
    return std::sqrt(std::fabs(AffineDeterminant(t)));
}

// Sends the unit vector of the angle through the linear part and reads its angle back; c and f
// play no part. With a = 1 and e = -1, 30 degrees becomes -30 before normalizing.
double MapDirection(const TAffine& t, double angleDeg) {
    const double c = std::cos(angleDeg * DegToRad), s = std::sin(angleDeg * DegToRad);
    return NormalizeDeg360(std::atan2(t.d * c + t.e * s, t.a * c + t.b * s) / DegToRad);
}

// True for maps that leave directions alone, pure translations included. A half turn has a = e =
// -1 and fails at a > 0.
bool IsPositiveUniformScale(const TAffine& t) {
    return std::fabs(t.b) < 1e-12 && std::fabs(t.d) < 1e-12 && t.a > 0 && std::fabs(t.a - t.e) < 1e-12;
}

double UprightTextAngle(double angleDeg) {
    // The same folding keeps print frames upright.
    return UprightFrameAngle(angleDeg);
}

// The same at all positions, so the argument is unused; the translation is cleared because
// directions and lengths do not depend on it.
TAffine TAffineMapper::LinearPartAt(TPt) const {
    TAffine l = Coeffs;
    l.c = l.f = 0;
    return l;
}

TMapPoint* CreateVertexPoint(TMapDoc& doc, TPt pos, int32_t layerNo) {
    return CreateVertexPointOn(doc, pos, doc.VertexLayerFor(layerNo), layerNo);
}

// Two layers are at work: the point lies on pointLayer, while its point code comes from layerNo,
// the layer of the object it serves.
TMapPoint* CreateVertexPointOn(TMapDoc& doc, TPt pos, int32_t pointLayer, int32_t layerNo) {
    auto p = std::make_unique<TMapPoint>();
    p->X = pos.X;
    p->Y = pos.Y;
    p->Layer = pointLayer;
    doc.ApplyLayerDefaults(p.get());
    doc.ApplyLayerPointCode(p.get(), layerNo);
    // The document takes ownership and p is empty afterwards, so the work goes on through the
    // returned pointer.
    auto* added = static_cast<TMapPoint*>(doc.AddObject(std::move(p)));
    doc.AfterObjectChanged(added, false);
    return added;
}

// Puts the point on layerNo itself, without the vertex layer lookup and the layer point code that
// CreateVertexPoint applies.
TMapPoint* AddPointOnLayer(TMapDoc& doc, TPt pos, int32_t layerNo) {
    auto p = std::make_unique<TMapPoint>();
    p->X = pos.X;
    p->Y = pos.Y;
    p->Layer = layerNo;
    doc.ApplyLayerDefaults(p.get());
    auto* added = static_cast<TMapPoint*>(doc.AddObject(std::move(p)));
    doc.AfterObjectChanged(added, true);
    return added;
}

// A plain vertex point is cloned; for other points a new vertex point is made from the position
// and layer alone, so nothing else of the source comes along.
TMapPoint* CopyPointForVertex(TMapDoc& doc, const TMapPoint* point, TPt pos, int32_t layerNo) {
    if (!IsPlainVertexPoint(doc, point)) return CreateVertexPoint(doc, pos, layerNo);
    std::unique_ptr<TMapObject> c = FreshClone(point);
    auto* p = static_cast<TMapPoint*>(c.get());
    p->X = pos.X;
    p->Y = pos.Y;
    auto* added = static_cast<TMapPoint*>(doc.AddObject(std::move(c)));
    doc.ObjectGeometryChanged(added);
    return added;
}

// Objects of other kinds are left alone.
void ReplacePointInObject(TMapObject* obj, int32_t oldId, int32_t newId) {
    if (auto* poly = dynamic_cast<TPolyEnt*>(obj))
        poly->ReplacePoint(oldId, newId);
    else if (auto* arc = dynamic_cast<TArcEnt*>(obj))
        arc->ReplacePoint(oldId, newId);
    else if (auto* tin = dynamic_cast<TTinEnt*>(obj))
        tin->ReplacePoint(oldId, newId);
}

// Gives the listed objects their own point at pos. The point itself is moved and returned when it
// is plain and has no user outside the list; otherwise a new point is made and the old one stays
// put. If point 7 serves polygons A and B and only A is listed, A gets the new id and B keeps 7.
// Returns null for a null point or when no listed object uses it.
TMapPoint* DetachPointFor(TMapDoc& doc, TMapPoint* point, const TMapObjArray& objs, TPt pos) {
    if (!point) return nullptr;
    const TMapObjArray users = doc.ObjectsUsingPoint(point->Id);
    const std::unordered_set<const TMapObject*> listed(objs.begin(), objs.end());
    TMapObject* first = nullptr;
    for (TMapObject* o : objs)
        if (std::find(users.begin(), users.end(), o) != users.end()) {
            // The first user in the caller's order, not the document's, decides the layer of a new
            // point.
            first = o;
            break;
        }
    if (!first) return nullptr;
    bool outside = false;
    for (const TMapObject* u : users) outside = outside || !listed.count(u);
    if (!outside && IsPlainVertexPoint(doc, point)) {
        point->X = pos.X;
        point->Y = pos.Y;
        doc.ObjectGeometryChanged(point);
        return point;
    }
    TMapPoint* fresh = CopyPointForVertex(doc, point, pos, first->Layer);
    // CopyPointForVertex may have made a point from the position alone, so the height is carried
    // over here.
    fresh->Z = point->Z;
    fresh->HasZ = point->HasZ;
    for (TMapObject* u : users)
        if (listed.count(u)) {
            ReplacePointInObject(u, point->Id, fresh->Id);
            doc.ObjectGeometryChanged(u);
        }
    return fresh;
}

void MapRaster(TRasterEnt* raster, TPointMapper& mapper) {
    if (!raster || raster->W <= 0 || raster->H <= 0) return;
    // Three corners can only describe an affine placing, so under a mapper that is not linear the
    // raster stays in place and is counted.
    if (!mapper.IsLinear()) {
        ++mapper.SkippedRasters;
        return;
    }
    // Corners 0, 1 and 3 fix the whole placing; the remaining corner follows from them.
    raster->SetAffineFrom3Corners(mapper.MapPoint(raster->CornerMapPoint(0)),
                                  mapper.MapPoint(raster->CornerMapPoint(1)),
                                  mapper.MapPoint(raster->CornerMapPoint(3)));
}

void RecomputeFlagSide(TTextEnt* t) {
    const double th = t->Angle * DegToRad;
    // How far the text lies from its anchor along its own direction. At angle 0 with X = 10 and
    // FlagX = 15 this is -5, so FlagLeft becomes true. Within 1e-9 of zero the old side is kept.
    const double s = std::cos(th) * (t->X - t->FlagX) + std::sin(th) * (t->Y - t->FlagY);
    if (std::fabs(s) > 1e-9) t->FlagLeft = s < 0;
}

// All or nothing: one id without a counterpart empties the result, which callers detect by
// comparing sizes. With only 1 in dict, {1, 2} gives {}.
TIdArray RemapIds(const TIdArray& ids, const TIdMap& dict) {
    TIdArray r;
    r.reserve(ids.size());
    for (int32_t id : ids) {
        auto it = dict.find(id);
        if (it == dict.end()) return {};
        r.push_back(it->second);
    }
    return r;
}

void ApplyMapperToObjects(TTransformResult& result, TMapDoc& doc, const TMapObjArray& objs,
                          TPointMapper& mapper, const TMapperOptions& options) {
    result = {};
    // New vertex points are numbered without a pass over the map each. (No parent index: the
    // polygons it would hold change under the mapper.)
    const TPointNoIndexScope noScope(doc);
    // moved holds ids of points already at their target, so that none is mapped twice; replaced
    // leads from a shared point to its one substitute.
    TIdSet listed, moved;
    TIdMap replaced;
    listed.reserve(objs.size() * 2);
    for (const TMapObject* o : objs) listed.insert(o->Id);

    // Whether a point has a user outside the list, answered for all points in one pass over the map
    // rather than one pass per point.
    TIdSet usedOutside;
    for (const auto& o : doc.Objects)
        if (!listed.count(o->Id) && ReferencesPoints(o.get()))
            for (int32_t id : doc.ObjectPointIds(o.get())) usedOutside.insert(id);

    // Circle radii go first, while the centre, Pts[0], still has its source position; the scale
    // may differ from place to place.
    for (TMapObject* o : objs)
        if (auto* arc = dynamic_cast<TArcEnt*>(o); arc && arc->IsCircle() && !arc->Pts.empty())
            if (const TMapPoint* c = doc.FindPointById(arc->Pts[0]))
                arc->Radius *= AffineLinearScale(mapper.LinearPartAt({c->X, c->Y}));

    // Points listed themselves move in place even if outside objects use them, and those objects
    // follow. The insert result makes a point listed twice move once.
    for (TMapObject* o : objs)
        if (auto* p = dynamic_cast<TMapPoint*>(o); p && moved.insert(p->Id).second) {
            MovePoint(p, mapper);
            result.PointIds.push_back(p->Id);
            doc.ObjectGeometryChanged(p);
        }

    for (TMapObject* o : objs) {
        if (!ReferencesPoints(o)) continue;
        bool changed = false;
        for (int32_t id : doc.ObjectPointIds(o)) {
            if (moved.count(id)) continue;
            // An earlier object already made the substitute. If point 5 became 90 for one polygon,
            // its listed neighbour also gets 90 and the two stay joined.
            if (auto it = replaced.find(id); it != replaced.end()) {
                ReplacePointInObject(o, id, it->second);
                changed = true;
                continue;
            }
            TMapPoint* p = doc.FindPointById(id);
            if (!p) continue;
            const TPt to = mapper.MapPoint({p->X, p->Y});
            // No outside user, so the point keeps its id and moves, whether plain or not; further
            // listed users find it in moved.
            if (!usedOutside.count(id)) {
                p->X = to.X;
                p->Y = to.Y;
                moved.insert(id);
                result.PointIds.push_back(id);
                doc.ObjectGeometryChanged(p);
                continue;
            }
            if (IsPlainVertexPoint(doc, p))
                ++result.DetachedCount;
            else
                ++result.NewPointCount;
            // The outside users keep p at its old place.
            TMapPoint* fresh = CopyPointForVertex(doc, p, to, o->Layer);
            replaced[id] = fresh->Id;
            result.PointIds.push_back(fresh->Id);
            ReplacePointInObject(o, id, fresh->Id);
            changed = true;
        }
        if (changed) doc.ObjectGeometryChanged(o);
    }

    // A mirror flips the side an arc bulges to and the direction of polygon rings. Circles and
    // open lines need neither.
    const bool mirrors = mapper.Mirrors();
    for (TMapObject* o : objs) {
        if (auto* t = dynamic_cast<TTextEnt*>(o))
            MapText(t, mapper, options, !(options.KeepLabelAnchors && t->IsAnchoredLabel()));
        else if (auto* s = dynamic_cast<TSymbolEnt*>(o))
            MapSymbol(s, mapper, options);
        else if (auto* r = dynamic_cast<TRasterEnt*>(o))
            MapRaster(r, mapper);
        else if (auto* arc = dynamic_cast<TArcEnt*>(o); arc && !arc->IsCircle() && mirrors)
            arc->Bulge = -arc->Bulge;
        else if (auto* poly = dynamic_cast<TPolyEnt*>(o); poly && poly->IsPolygon() && mirrors)
            ReverseRings(poly);
        doc.ObjectGeometryChanged(o);
    }

    // Contours follow their TIN: their decorations move when the TIN is listed, whether or not the
    // contour is. The loop above leaves contours out, so they are mapped once.
    for (const auto& o : doc.Objects)
        if (auto* c = dynamic_cast<TContourEnt*>(o.get()); c && listed.count(c->TinId)) MapDecors(c, mapper);

    std::unique_ptr<TPointLookup> lookup;
    for (TMapObject* o : objs)
        if (dynamic_cast<TTextEnt*>(o) || dynamic_cast<TSymbolEnt*>(o)) {
            // Made after all points have moved, because it enters them at their current
            // coordinates, and only when a text or symbol needs it, since it reads the whole map.
            if (!lookup) lookup = std::make_unique<TPointLookup>(doc);
            doc.TakeZFromPoint(o, lookup.get());
        }
    doc.SetModified(true);
}

void RunAffineMapper(TTransformResult& result, TMapDoc& doc, const TMapObjArray& objs, const TAffine& t,
                     bool keepLabelAnchors) {
    TAffineMapper mapper;
    mapper.Coeffs = t;
    TMapperOptions o;
    // Translations and enlargements keep directions, so the angles are left untouched instead of
    // being recomputed and folded upright.
    o.RotateTexts = o.RotateSymbols = !IsPositiveUniformScale(t);
    o.KeepLabelAnchors = keepLabelAnchors;
    ApplyMapperToObjects(result, doc, objs, mapper, o);
}

// Expects a list that holds the points along with the objects using them: points move in place
// with no check for other users, and no document is told.
void ApplyMapperToAll(const TMapObjArray& objs, TPointMapper& mapper, const TMapperOptions& options) {
    // Source positions of the points. The single pass below may reach a centre before its circle,
    // yet the scale must be taken where the centre was. A circle whose centre is not listed keeps
    // its radius.
    std::unordered_map<int32_t, TPt> before;
    for (const TMapObject* o : objs)
        if (auto* p = dynamic_cast<const TMapPoint*>(o)) before[p->Id] = {p->X, p->Y};
    const bool mirrors = mapper.Mirrors();
    for (TMapObject* o : objs) {
        if (auto* p = dynamic_cast<TMapPoint*>(o))
            MovePoint(p, mapper);
        else if (auto* t = dynamic_cast<TTextEnt*>(o))
            MapText(t, mapper, options, t->HasAnchorPoint());
        else if (auto* s = dynamic_cast<TSymbolEnt*>(o))
            MapSymbol(s, mapper, options);
        else if (auto* c = dynamic_cast<TContourEnt*>(o))
            MapDecors(c, mapper);
        else if (auto* r = dynamic_cast<TRasterEnt*>(o))
            MapRaster(r, mapper);
        else if (auto* arc = dynamic_cast<TArcEnt*>(o)) {
            if (arc->IsCircle()) {
                if (auto it = arc->Pts.empty() ? before.end() : before.find(arc->Pts[0]); it != before.end())
                    arc->Radius *= AffineLinearScale(mapper.LinearPartAt(it->second));
            } else if (mirrors) {
                arc->Bulge = -arc->Bulge;
            }
        } else if (auto* poly = dynamic_cast<TPolyEnt*>(o); poly && poly->IsPolygon() && mirrors) {
            ReverseRings(poly);
        }
    }
}

// Copies points first, then the other objects, then contours, as each step needs the id maps
// filled before it. Points copied only because an object uses them are not in the result.
TMapObjArray CopyObjects(TMapDoc& doc, const TMapObjArray& objs) {
    const TParentIndexScope parentScope(doc);
    const TPointNoIndexScope noScope(doc);
    TIdMap points, objects, tins;
    TMapObjArray result;

    auto clonePoint = [&](const TMapPoint* src) {
        std::unique_ptr<TMapObject> c = FreshClone(src);
        // The copy must not repeat the source's point number.
        static_cast<TMapPoint*>(c.get())->No.clear();
        TMapObject* added = doc.AddObject(std::move(c));
        doc.AfterObjectChanged(added, IsPlainVertexPoint(doc, src));
        points[src->Id] = added->Id;
        return added;
    };

    for (const TMapObject* o : objs)
        if (auto* p = dynamic_cast<const TMapPoint*>(o)) result.push_back(clonePoint(p));

    for (const TMapObject* o : objs) {
        if (dynamic_cast<const TMapPoint*>(o) || dynamic_cast<const TContourEnt*>(o)) continue;
        std::unique_ptr<TMapObject> c = FreshClone(o);
        if (dynamic_cast<TPolyEnt*>(c.get()) || dynamic_cast<TArcEnt*>(c.get())) {
            // Walks the ids of the source while rewriting the clone. The points map makes a vertex
            // shared by two copied objects one shared copy.
            for (int32_t id : doc.ObjectPointIds(o)) {
                auto it = points.find(id);
                if (it == points.end()) {
                    const TMapPoint* p = doc.FindPointById(id);
                    if (!p) continue;
                    it = points.emplace(id, CopyPointForVertex(doc, p, {p->X, p->Y}, o->Layer)->Id).first;
                }
                ReplacePointInObject(c.get(), id, it->second);
            }
        } else if (auto* tin = dynamic_cast<TTinEnt*>(c.get())) {
            // Corners are rewritten in place. A TIN clones its points in full, even those that are
            // not plain, where lines and arcs would get a bare vertex point.
            for (int32_t& id : tin->Tris) {
                auto it = points.find(id);
                if (it == points.end()) {
                    const TMapPoint* p = doc.FindPointById(id);
                    if (!p) continue;
                    clonePoint(p);
                    it = points.find(id);
                }
                id = it->second;
            }
        }
        // Asked before the move below empties c.
        const bool isTin = dynamic_cast<TTinEnt*>(c.get()) != nullptr;
        TMapObject* added = doc.AddObject(std::move(c));
        doc.AfterObjectChanged(added, false);
        result.push_back(added);
        objects[o->Id] = added->Id;
        if (isTin) tins[o->Id] = added->Id;
    }

    // Runs once all copies exist, since a TIN may come before its source in the list. A link to an
    // object that was not copied becomes 0.
    for (const auto& [oldId, newId] : tins) {
        auto* tin = dynamic_cast<TTinEnt*>(doc.FindById(newId));
        if (!tin) continue;
        auto src = objects.find(tin->SrcId);
        tin->SrcId = tin->SrcId == 0 || src == objects.end() ? 0 : src->second;
        const TIdArray selPoints = RemapIds(tin->SelPoints, points);
        const TIdArray selBreaks = RemapIds(tin->SelBreaks, objects);
        // A shorter result means some point or break line was not copied. The selection is then
        // dropped whole together with the source link, rather than kept in part.
        if (selPoints.size() != tin->SelPoints.size() || selBreaks.size() != tin->SelBreaks.size()) {
            tin->SrcId = 0;
            tin->SelPoints.clear();
            tin->SelBreaks.clear();
        } else {
            tin->SelPoints = selPoints;
            tin->SelBreaks = selBreaks;
        }
    }

    for (const TMapObject* o : objs)
        if (auto* c = dynamic_cast<const TContourEnt*>(o)) {
            auto it = tins.find(c->TinId);
            // A contour is copied only along with its TIN, as its TinId would otherwise have no
            // copy to name.
            if (it == tins.end()) continue;
            std::unique_ptr<TMapObject> copy = FreshClone(c);
            static_cast<TContourEnt*>(copy.get())->TinId = it->second;
            TMapObject* added = doc.AddObject(std::move(copy));
            doc.AfterObjectChanged(added, false);
            result.push_back(added);
        }
    return result;
}
