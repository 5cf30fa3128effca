/*
 * Selects the polygons whose identifiers the map data lists, copies their rings into a TScopeArea
 * and answers inside and outside questions with it. Matching rests on one form of identifier: the
 * list is upper-cased and sorted once, and the lookup upper-cases its key. The area holds
 * coordinates, not object pointers, so it does not need its source document once built. Renewal
 * works without the geometry: it blanks identifiers, re-evaluates the rules built on them and
 * recurses into the objects that referred to them.
 */
#include "model/uChangeArea.h"

#include "model/uClipBridge.h"
#include "model/uMapDoc.h"
#include "model/uParcelRefs.h"
#include "model/uTemplate.h"
#include "model/uTemplateText.h"
#include "model/uText.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>

namespace {

// The list must come from ParseGeobjIdList, because the binary search relies on its order and
// upper-casing. Callers trim the field value first.
bool InSortedList(const std::vector<std::string>& list, const std::string& id) {
    return std::binary_search(list.begin(), list.end(), UpperAscii(id));
}

// The first of the points that the area rejects.
bool FirstOutside(const TScopeArea& area, const TPtArray& pts, TPt& p) {
    // p is written only on a hit; an empty point list has nothing outside.
    for (TPt q : pts)
        if (!area.Contains(q)) {
            p = q;
            return true;
        }
    return false;
}

} // namespace

std::vector<std::string> ParseGeobjIdList(const std::string& text) {
    std::string t = Trim(text);
    std::replace(t.begin(), t.end(), ',', ' ');
    std::vector<std::string> ids = SplitDelimitedText(t, ' ');
    for (std::string& id : ids) id = UpperAscii(id);
    // Sorting has to follow the upper-casing, since lower-case letters come after upper-case ones
    // in byte order: "b7,A3" ends as A3, B7.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// ---- the area

TMapObjArray ChangeAreaPolygons(const TMapDoc& doc) {
    const std::vector<std::string> ids = ParseGeobjIdList(doc.Meta.Value("gmlGeobjIds"));
    TMapObjArray result;
    if (ids.empty()) return result;
    for (const auto& o : doc.Objects) {
        const auto* poly = dynamic_cast<const TPolyEnt*>(o.get());
        if (poly && poly->IsPolygon() && InSortedList(ids, Trim(doc.GetFieldValue(poly, "GEOBJ_ID"))))
            result.push_back(o.get());
    }
    return result;
}

TScopeArea::TScopeArea(const TMapDoc* polyDoc, const TMapDoc* metaDoc, const std::string& layers,
                       double tolerance)
    : Tolerance(tolerance) {
    // A missing document or an empty list leaves Polys empty: Count is 0 and Contains rejects
    // every point.
    if (!polyDoc || !metaDoc) return;
    const std::vector<std::string> ids = ParseGeobjIdList(metaDoc->Meta.Value("gmlGeobjIds"));
    if (ids.empty()) return;
    for (const auto& o : polyDoc->Objects) {
        const auto* poly = dynamic_cast<const TPolyEnt*>(o.get());
        if (!poly || !poly->IsPolygon() || !LayerListMatches(poly->Layer, layers)) continue;
        if (!InSortedList(ids, Trim(polyDoc->GetFieldValue(poly, "GEOBJ_ID")))) continue;
        TScopePoly sp;
        for (size_t r = 0; r < poly->Rings.size(); ++r)
            sp.Rings.push_back(polyDoc->RingCoords(poly, int32_t(r)));
        sp.Box = BoxOfPoints(sp.Rings.empty() ? TPtArray() : sp.Rings[0]);
        Polys.push_back(std::move(sp));
    }
}

bool TScopeArea::NearRing(TPt p, const TPtArray& ring) const {
    const size_t n = ring.size();
    // The modulo closes the ring: with 4 vertices the last edge runs from vertex 3 back to vertex
    // 0.
    for (size_t i = 0; i < n; ++i)
        if (DistPtSegment(p, ring[i], ring[(i + 1) % n]) <= Tolerance) return true;
    return false;
}

// One accepting polygon is enough, so the polygons act as a union. With tolerance 0.1, a point
// 0.05 beyond the outer ring is inside, and so is one 0.05 into a hole; one 0.5 from the edge of a
// hole is refused unless another polygon holds it.
bool TScopeArea::Contains(TPt p) const {
    const double tol = Tolerance;
    for (const TScopePoly& sp : Polys) {
        if (sp.Rings.empty()) continue;
        // The box is widened by the tolerance, otherwise points just beyond the outer ring would
        // be dropped before NearRing sees them.
        if (p.X < sp.Box.MinX - tol || p.X > sp.Box.MaxX + tol || p.Y < sp.Box.MinY - tol ||
            p.Y > sp.Box.MaxY + tol)
            continue;
        if (NearRing(p, sp.Rings[0])) return true;
        if (!PointInPolygon(p, sp.Rings[0])) continue;
        bool inHole = false;
        for (size_t h = 1; h < sp.Rings.size() && !inHole; ++h)
            inHole = PointInPolygon(p, sp.Rings[h]) && !NearRing(p, sp.Rings[h]);
        if (!inHole) return true;
    }
    return false;
}

// ---- questions asked of the area

TOutsideChangeArray ChangesOutsideChangeArea(const TMapDoc& doc, const TChangeStates* states,
                                             const std::string& objectLayers, const std::string& areaLayers,
                                             double tolerance, int32_t& areaCount) {
    TOutsideChangeArray res;
    areaCount = 0;
    if (!states || !states->HasBaseline()) return res;
    const TMapDoc& base = *states->Baseline;
    const TScopeArea area(&base, &doc, areaLayers, tolerance);
    areaCount = area.Count();
    // Without an area Contains rejects every point, and all changes would be reported.
    if (areaCount == 0) return res;

    for (const auto& o : doc.Objects) {
        if (!LayerListMatches(o->Layer, objectLayers)) continue;
        const TObjState st = states->LookupState(o.get());
        if (st != osNew && st != osModified) continue;
        const TMapObject* c = states->BaselineOf(o.get());
        TPt p;
        bool outside = false;
        if (st == osModified && c && GeometrySignature(doc, o.get()) == GeometrySignature(base, c)) {
            // Only attributes changed: the object stands where its anchor is.
            outside = doc.ObjectAnchor(o.get(), p) && !area.Contains(p);
        } else {
            // Both states are tested, so an object moved into the area from outside is reported
            // too, with p at its old vertex. The baseline is looked at only when the current
            // vertices are all inside.
            outside = FirstOutside(area, ObjectVertexCoords(doc, o.get()), p) ||
                      (c && FirstOutside(area, ObjectVertexCoords(base, c), p));
        }
        if (outside) res.push_back({o.get(), false, p});
    }
    for (TMapObject* d : states->Deleted) {
        if (!LayerListMatches(d->Layer, objectLayers)) continue;
        TPt p;
        if (base.ObjectAnchor(d, p) && !area.Contains(p)) res.push_back({d, true, p});
    }
    return res;
}

TIndexArray ObjectIdsInChangeArea(const TMapDoc& doc, double tolerance, int32_t& areaCount) {
    TIndexArray res;
    const std::unique_ptr<TMapDoc> b = doc.BaselineAsDocument();
    const TScopeArea area(b ? b.get() : &doc, &doc, "*", tolerance);
    areaCount = area.Count();
    if (areaCount == 0) return res;
    for (const auto& o : doc.Objects) {
        TPt p;
        if (doc.ObjectAnchor(o.get(), p) && area.Contains(p)) res.push_back(o->Id);
    }
    return res;
}

TPtRings ChangeAreaRings(const TMapDoc& doc, const TMapDoc* source) {
    const TScopeArea area(source ? source : &doc, &doc, "*", 0);
    return UnionChangeArea(area);
}

TPtRings UnionChangeArea(const TScopeArea& area) {
    TPtRings res;
    if (area.Polys.empty()) return res;
    std::vector<TPtRings> polygons;
    polygons.reserve(area.Polys.size());
    for (const TScopePoly& sp : area.Polys) polygons.push_back(sp.Rings);
    for (TPtArray& ring : UnionPolygonRings(polygons)) {
        TPtArray tidy = TidyRing(std::move(ring), 0.005);
        if (!tidy.empty()) res.push_back(std::move(tidy));
    }
    return res;
}

// Removes a vertex that nearly coincides with its predecessor or is the tip of a spike, where one
// neighbour lies on the edge to the other. With prev (0,0), cur (10,0) and next (4,0), next lies
// on the edge prev-cur, so cur goes. A vertex in the middle of a long straight edge stays.
TPtArray TidyRing(TPtArray ring, double tol) {
    bool removed = true;
    // A removal joins two other vertices and can expose a new spike, so passes repeat until one
    // removes nothing.
    while (removed) {
        removed = false;
        size_t i = 0;
        while (i < ring.size()) {
            const size_t n = ring.size();
            if (n < 3) return {};
            const TPt prev = ring[(i + n - 1) % n], cur = ring[i], next = ring[(i + 1) % n];
            if (PtDist(cur, prev) <= tol || DistPtSegment(prev, cur, next) <= tol ||
                DistPtSegment(next, prev, cur) <= tol) {
                // i stays, since the following vertex has moved into this index.
                ring.erase(ring.begin() + std::ptrdiff_t(i));
                removed = true;
            } else {
                ++i;
            }
        }
    }
    if (ring.size() < 3 || std::fabs(PolygonArea(ring)) <= tol * tol) return {};
    return ring;
}

// ---- renewal

int32_t RenewObjectsAsNew(TMapDoc& doc, const std::vector<int32_t>& ids) {
    // The cleared identifiers are looked up by value: the walk below asks about each object.
    TStrSet cleared;
    std::vector<int32_t> renewed;
    for (int32_t id : ids) {
        TMapObject* obj = doc.FindById(id);
        // An id listed twice has a blank identifier the second time and is skipped, so it counts
        // once.
        if (!obj || !HasGeobjIdField(doc, obj)) continue;
        const std::string gid = Trim(doc.GetFieldValue(obj, "GEOBJ_ID"));
        if (gid.empty()) continue;
        cleared.insert(gid);
        doc.SetFieldValue(obj, "GEOBJ_ID", "");
        renewed.push_back(id);
    }
    if (cleared.empty()) return 0;
    int32_t count = int32_t(renewed.size());

    // A pass of its own, so that no template is evaluated while a listed object still carries its
    // old identifier.
    for (int32_t id : ids) {
        TMapObject* obj = doc.FindById(id);
        const TTableDef* table = obj ? doc.TableOf(obj) : nullptr;
        if (!table) continue;
        for (const auto& rule : table->Autos) {
            if (!HasGeobjIdPlaceholder(rule->value)) continue;
            std::string value;
            bool ok = false;
            // Reference rules are not evaluated: ok stays false and the field is emptied, as after
            // a failed evaluation.
            if (rule->when != awRef) doc.EvalFieldTemplate(value, obj, rule->value, rule->field, ok);
            if (!ok) value.clear();
            if (doc.GetFieldValue(obj, rule->field) != value) doc.SetFieldValue(obj, rule->field, value);
        }
    }

    for (int32_t id : renewed) {
        TMapObject* obj = doc.FindById(id);
        const TTableDef* table = obj ? doc.TableOf(obj) : nullptr;
        if (!table) continue;
        for (const auto& rule : table->Autos) {
            if (Trim(rule->value).rfind("{roman:", 0) != 0) continue;
            std::string value;
            bool ok = false;
            doc.EvalFieldTemplate(value, obj, rule->value, rule->field, ok);
            // Unlike in the pass above, a failed or empty result leaves the field as it is.
            if (ok && !value.empty()) doc.SetFieldValue(obj, rule->field, value);
        }
    }

    std::vector<int32_t> followers;
    std::unordered_set<int32_t> following;
    for (const auto& o : doc.Objects) {
        if (!ObjectRefersToAnyInSet(doc, o.get(), cleared)) continue;
        const TTableDef* table = doc.TableOf(o.get());
        bool refRule = false;
        for (const auto& rule : table->Autos)
            refRule = refRule || (rule->when == awRef &&
                                  cleared.count(Trim(doc.GetFieldValue(o.get(), rule->field))) != 0);
        // Objects that hang on a renewed object by a reference rule are renewed with it.
        if (refRule && !Trim(doc.GetFieldValue(o.get(), "GEOBJ_ID")).empty() &&
            following.insert(o->Id).second)
            followers.push_back(o->Id);
        // Has to follow the rule check, which reads the reference values that are taken away here.
        RepointRefFieldsInSet(doc, o.get(), cleared);
    }
    // The recursion ends even when references form a cycle: followers still have an identifier,
    // the next level blanks it, and a level that blanks none returns 0.
    if (!followers.empty()) count += RenewObjectsAsNew(doc, followers);
    return count;
}
