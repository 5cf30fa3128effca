/*
 * Takes objects from other open maps into a target map without doubling what is already there. For
 * each object TakeOne tries in turn a copy to the layer of the same number and name, the chosen
 * target layer, and a conversion between line and polygon; the last two routes mostly go through
 * WKT text. A TTakeContext carries the point lookups and object keys through a batch, so it has to
 * follow what is added and removed. Steps that fail after adding objects are rolled back by
 * cutting the target's object list to its former length.
 */
#include "edit/uTakeOver.h"

#include "checks/uVertexLayers.h"
#include "exchange/uWkt.h"
#include "exchange/uWktTable.h"
#include "model/uModel.h"
#include "model/uPointLookup.h"
#include "model/uTemplate.h"
#include "model/uText.h"

#include <cmath>

namespace {

const std::string GeobjIdField = "GEOBJ_ID";
// Objects of two maps are one when their points lie this close.
constexpr double SameTol = 0.0001;

bool IsPoint(const TMapObject* o) {
    return o->GetKind() == okPoint;
}

// These kinds are copied directly by TakeIntoTargetLayer; the other kinds it handles are rebuilt
// from their geometry.
bool CopiedAsObject(const TMapObject* o) {
    const TObjKind k = o->GetKind();
    return k == okText || k == okSymbol || k == okRaster;
}

bool LayerTakes(const TMapDoc& doc, const TLayerDef* layer, const TMapObject* obj) {
    return layer && !layer->locked && doc.LayerAcceptsObject(layer, obj);
}

TPtArray RingPts(const TWktRing& ring) {
    TPtArray pts;
    pts.reserve(ring.size());
    for (const TWktVertex& v : ring) pts.push_back({v.X, v.Y});
    return pts;
}

// Polygons become closed line geometries, one per ring; lines become polygons.
TWktGeomArray Converted(const TWktGeomArray& geoms) {
    TWktGeomArray out;
    for (const TWktGeom& g : geoms) {
        if (g.Kind == okPolygon) {
            for (const TWktRing& ring : g.Rings) {
                // A ring of one or two vertices encloses nothing and is dropped. Otherwise the
                // first vertex is appended to close the line, so a ring of four gives a line of
                // five points, and a polygon with one hole gives two lines.
                if (ring.size() <= 2) continue;
                TWktGeom line{okPolyline, {ring}, g.Row};
                line.Rings[0].push_back(ring.front());
                out.push_back(std::move(line));
            }
        } else if (g.Kind == okPolyline && !g.Rings.empty()) {
            TWktRing ring = g.Rings[0];
            // A closed line repeats its first point at the end, which a polygon ring must not do:
            // A, B, C, A becomes A, B, C. An open line is accepted too and closed by the edge from
            // its last point to its first.
            if (ring.size() > 1 &&
                std::hypot(ring.back().X - ring.front().X, ring.back().Y - ring.front().Y) < SameTol)
                ring.pop_back();
            // Fewer than three vertices, or points on one straight line with practically no area,
            // give no polygon, so the result may be empty.
            if (ring.size() > 2 && std::fabs(PolygonArea(RingPts(ring))) >= 1e-6)
                out.push_back({okPolygon, {std::move(ring)}, g.Row});
        }
    }
    return out;
}

TMapObjArray Paste(TMapDoc& target, TMapDoc& source, const TWktGeomArray& geoms, int32_t layerNo,
                   TTakeContext* ctx) {
    return PasteWktGeometries(target, geoms, layerNo, layerNo, layerNo, layerNo, TargetLookupOf(ctx), &source,
                              SourceLookupOf(ctx, source));
}

bool ParsedGeometry(TMapDoc& source, const TMapObject* obj, TWktGeomArray& geoms) {
    std::string error;
    return TakeOverGeometry(source, obj, geoms, error);
}

} // namespace

// Writes the object as WKT and parses it back, which yields geometry independent of the source
// map's points. The output list is replaced only when parsing succeeds.
bool TakeOverGeometry(TMapDoc& source, const TMapObject* obj, TWktGeomArray& geoms, std::string& error) {
    TWktData data;
    // The writer only reads the object; it takes it as the map's own.
    if (!ParseWkt(ObjectToWkt(source, const_cast<TMapObject*>(obj)), data, error)) return false;
    geoms = std::move(data.Geoms);
    return true;
}

// ---- context

TTakeContext::TTakeContext(TMapDoc& target) : Doc(target), Target(std::make_unique<TPointLookup>(target)) {
    for (const auto& o : target.Objects) Register(o.get());
}

TTakeContext::~TTakeContext() = default;

// The kind is part of the key, so a line and a polygon with the same identifier do not count as
// the same object. Kind 3 with identifier A12 gives "3|A12".
std::string TTakeContext::ObjectKey(int32_t kind, const std::string& geobjId) {
    return IntToStr(kind) + "|" + geobjId;
}

// Points are compared by place, everything else by kind and identifier. An object without an
// identifier is never a duplicate, so taking it twice adds it twice.
bool TTakeContext::IsDuplicate(const TMapDoc& source, const TMapObject* obj) const {
    if (auto* p = dynamic_cast<const TMapPoint*>(obj))
        return Target->NearestPoint({p->X, p->Y}, SameTol) != nullptr;
    const std::string g = source.GetFieldValue(obj, GeobjIdField);
    return !g.empty() && Keys.count(ObjectKey(obj->GetKind(), g)) != 0;
}

void TTakeContext::Register(const TMapObject* obj) {
    // Points need no key, as IsDuplicate finds them through the lookup. The object must belong to
    // the target, because its identifier is read through that map.
    if (!obj || IsPoint(obj)) return;
    const std::string g = Doc.GetFieldValue(obj, GeobjIdField);
    if (!g.empty()) Keys.insert(ObjectKey(obj->GetKind(), g));
}

TPointLookup& TTakeContext::SourceLookup(TMapDoc& source) {
    // One lookup is built per source map at its first use and then reused for the batch. It is
    // filed under the map's address, so the source must stay alive as long as the context.
    std::unique_ptr<TPointLookup>& l = Sources[&source];
    if (!l) l = std::make_unique<TPointLookup>(source);
    return *l;
}

TPointLookup* TargetLookupOf(TTakeContext* ctx) {
    return ctx ? &ctx->TargetLookup() : nullptr;
}

TPointLookup* SourceLookupOf(TTakeContext* ctx, TMapDoc& source) {
    return ctx ? &ctx->SourceLookup(source) : nullptr;
}

// ---- the take-over

void TakeOverObjects(TTakeCounts& counts, TMapDoc& target, const TMapObjArray& objects,
                     const std::vector<TMapDoc*>& maps, int32_t targetLayer, TMapObjArray& created) {
    counts = {};
    TTakeContext ctx(target);
    // Numbering many new points looks each number up once.
    TPointNoIndexScope numbering(target);
    // The numbers the copied points may bring are known to the index before any new point is
    // numbered, so that none is given one of them.
    for (size_t i = 0; i < objects.size() && i < maps.size(); ++i) {
        TIdArray ids;
        if (IsPoint(objects[i]))
            ids.push_back(objects[i]->Id);
        else
            CollectVertexIds(objects[i], ids);
        for (int32_t id : ids)
            if (const TMapPoint* p = maps[i]->FindPointById(id); p && !p->No.empty())
                target.NotePointNo(p->No);
    }
    auto take = [&](size_t i) {
        // A converted object counts as taken as well: results 0, 1 and 2 for three objects give
        // Taken 2, Converted 1 and Present 1.
        switch (TakeOne(target, *maps[i], objects[i], targetLayer, &created, &ctx)) {
        case 0:
            ++counts.Taken;
            break;
        case 1:
            ++counts.Taken;
            ++counts.Converted;
            break;
        case 2:
            ++counts.Present;
            break;
        default:
            ++counts.Skipped;
            break;
        }
    };
    for (size_t i = 0; i < objects.size() && i < maps.size(); ++i)
        if (!IsPoint(objects[i])) take(i);
    // Vertices of the lines taken above are already there: they are passed over uncounted.
    for (size_t i = 0; i < objects.size() && i < maps.size(); ++i) {
        if (!IsPoint(objects[i])) continue;
        const auto* p = static_cast<const TMapPoint*>(objects[i]);
        // This also passes over points that the target held before the run, so Present counts only
        // objects other than points.
        if (ctx.TargetLookup().NearestPoint({p->X, p->Y}, SameTol)) continue;
        take(i);
    }
}

// Returns 0 for a copy, 1 for a conversion, 2 if the object is already present and 3 if it was not
// taken. Without a context the duplicate test asks the target map directly.
int32_t TakeOne(TMapDoc& target, TMapDoc& source, const TMapObject* obj, int32_t targetLayer,
                TMapObjArray* created, TTakeContext* ctx) {
    if (!obj || obj->GetKind() == okContour) return 3;
    if (ctx ? ctx->IsDuplicate(source, obj) : target.FindCounterpart(source, obj) != nullptr) return 2;
    if (const TLayerDef* same = SameNamedLayer(target, source, obj)) {
        // A locked layer of the same name ends the attempt; the object is not diverted to the
        // chosen target layer.
        if (same->locked) return 3;
        // The length is noted before copying because a failed copy may already have appended
        // vertex points, which TruncateObjects then removes.
        const size_t count = target.Objects.size();
        TMapObject* copy = target.CopyObjectFrom(source, obj, {0, 0}, true, TargetLookupOf(ctx));
        if (!copy) {
            TruncateObjects(target, count, ctx);
            return 3;
        }
        if (ctx) ctx->Register(copy);
        if (created) created->push_back(copy);
        return 0;
    }
    const TLayerDef* layer = target.Template->LayerByNo(targetLayer);
    if (!layer || layer->locked) return 3;
    if (target.LayerAcceptsObject(layer, obj)) {
        TMapObject* copy = TakeIntoTargetLayer(target, source, obj, targetLayer, ctx);
        if (!copy) return 3;
        if (created) created->push_back(copy);
        return 0;
    }
    return TakeConverted(target, source, obj, targetLayer, created, ctx) > 0 ? 1 : 3;
}

TMapObject* TakeIntoTargetLayer(TMapDoc& target, TMapDoc& source, const TMapObject* obj, int32_t layerNo,
                                TTakeContext* ctx) {
    if (!obj || !LayerTakes(target, target.Template->LayerByNo(layerNo), obj)) return nullptr;
    const size_t count = target.Objects.size();
    TMapObject* result = nullptr;
    if (CopiedAsObject(obj)) {
        result = target.CopyObjectFrom(source, obj, {0, 0}, false, TargetLookupOf(ctx));
        if (result) target.SetObjectLayer(result, layerNo);
    } else {
        TWktGeomArray geoms;
        // Nothing has been added to the target yet, so this exit needs no rollback.
        if (!ParsedGeometry(source, obj, geoms)) return nullptr;
        const TMapObjArray made = Paste(target, source, geoms, layerNo, ctx);
        if (!made.empty()) result = made.front();
    }
    if (!result) TruncateObjects(target, count, ctx);
    return result;
}

// Returns how many objects were made, 0 on refusal or failure. A polygon with two holes can give
// three lines, which TakeOne still reports as one conversion.
int32_t TakeConverted(TMapDoc& target, TMapDoc& source, const TMapObject* obj, int32_t layerNo,
                      TMapObjArray* created, TTakeContext* ctx) {
    const TLayerDef* layer = target.Template->LayerByNo(layerNo);
    if (!obj || !layer || layer->locked || !ConvertibleLayer(layer, obj)) return 0;
    TWktGeomArray geoms;
    if (!ParsedGeometry(source, obj, geoms)) return 0;
    const TWktGeomArray rebuilt = Converted(geoms);
    if (rebuilt.empty()) return 0;
    const size_t count = target.Objects.size();
    const TMapObjArray made = Paste(target, source, rebuilt, layerNo, ctx);
    if (made.empty()) {
        TruncateObjects(target, count, ctx);
        return 0;
    }
    if (created) created->insert(created->end(), made.begin(), made.end());
    return static_cast<int32_t>(made.size());
}

TLayerDef* SameNamedLayer(const TMapDoc& target, const TMapDoc& source, const TMapObject* obj) {
    if (!obj) return nullptr;
    TLayerDef* layer = target.Template->LayerByNo(obj->Layer);
    const TLayerDef* from = source.LayerOf(obj);
    // The number and the name must both match: layer 12 in both maps is not the same layer if the
    // names differ. Locking is not considered here, so callers check it themselves.
    if (!layer || !from || !SameTextAscii(layer->name, from->name)) return nullptr;
    return target.LayerAcceptsObject(layer, obj) ? layer : nullptr;
}

bool ConvertibleLayer(const TLayerDef* layer, const TMapObject* obj) {
    if (!layer || !dynamic_cast<const TPolyEnt*>(obj)) return false;
    return (obj->GetKind() == okPolygon && layer->geometry == lgLine) ||
           (obj->GetKind() == okPolyline && layer->geometry == lgPolygon);
}

void TruncateObjects(TMapDoc& map, size_t count, TTakeContext* ctx) {
    // Works because new objects are appended at the end, so everything past the former count is
    // recent. A point leaves the lookup before the map removes it; otherwise the lookup could
    // still offer a point that is gone.
    while (map.Objects.size() > count) {
        TMapObject* last = map.Objects.back().get();
        if (auto* p = dynamic_cast<TMapPoint*>(last); p && ctx) ctx->TargetLookup().RemovePoint(p);
        map.RemoveObject(last);
    }
}
