/*
 * Counts or removes superfluous map objects by kind: CountCleanKinds only looks, RunCleanup
 * changes the document. Duplicates and zero segments start from the check engine through
 * CheckFindings, while degenerate shapes, blank texts and unused points come from walks over
 * doc.Objects. The finders return plain pointers to objects the document holds, so a list is good
 * only until its objects are removed. RunCleanup therefore builds each list just before using it,
 * on the map as the previous step left it.
 */
#include "eing/uCleanup.h"

#include "checks/uCheckEngine.h"
#include "checks/uCheckKinds.h"
#include "checks/uGeomChecks.h"
#include "edit/uBatchEdit.h"
#include "model/uLayerAssign.h"
#include "model/uModel.h"
#include "model/uPointMerge.h"
#include "model/uText.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace {
// Metres. The ring test and the thinning in RunCleanup share this tolerance, so both agree on
// which vertices coincide.
constexpr double cVertexTol = 0.001;
constexpr double cDuplicateTol = 0.001;
constexpr double cZeroArea = 0.0001;

// Shortest round-trip form: equal numbers give equal text.
std::string Num(double v) {
    return fmt::format("{}", v);
}

// The closing mark keeps neighbouring fields apart: without it "ab" + "c" and "a" + "bc" would
// give the same key.
void Part(std::string& key, const std::string& s) {
    key += s;
    key += '\x01';
}
} // namespace

int32_t TCleanCounts::Total() const {
    return std::accumulate(Counts.begin(), Counts.end(), 0);
}

bool IsLayerUnlocked(const TMapDoc& doc, const TMapObject* obj) {
    const TLayerDef* l = doc.LayerOf(obj);
    return !l || !l->locked;
}

// Point objects are passed over, so an id gets into the set only through an object of another
// kind.
std::unordered_set<int32_t> PointIdsUsedByObjects(const TMapDoc& doc) {
    std::unordered_set<int32_t> used;
    for (const auto& o : doc.Objects) {
        if (o->GetKind() == okPoint) continue;
        for (int32_t id : doc.ObjectPointIds(o.get())) used.insert(id);
    }
    return used;
}

// checkKind indexes CheckKindInfos directly and must be a valid kind. Only the key and title of
// the rule are set; its other settings keep their defaults.
TMapObjArray CheckFindings(TMapDoc& doc, int32_t checkKind) {
    TCheckRule rule;
    rule.check = CheckKindInfos[static_cast<size_t>(checkKind)].Key;
    rule.name = CheckKindInfos[static_cast<size_t>(checkKind)].Title;
    TCheckIssueList issues;
    RunCheckRule(doc, rule, issues, false);
    TMapObjArray result;
    std::unordered_set<int32_t> seen;
    for (const auto& issue : issues) {
        // Findings without an object (id 0) are dropped, and an object named by several findings
        // is taken at the first one.
        if (issue->ObjId == 0 || !seen.insert(issue->ObjId).second) continue;
        TMapObject* o = doc.FindById(issue->ObjId);
        if (o && IsLayerUnlocked(doc, o)) result.push_back(o);
    }
    return result;
}

std::string ObjectContentKey(const TMapObject* obj) {
    std::string key;
    Part(key, obj->Table);
    Part(key, obj->Style);
    // An object without its own format adds nothing here, so leftover values in its TextFormat
    // cannot make two objects differ.
    if (obj->TextFormat.Own) {
        const TTextFormat& f = obj->TextFormat;
        Part(key, f.Font + '\x02' + Num(f.Height) + '\x02' + std::to_string(f.Bold) +
                      std::to_string(f.Italic) + std::to_string(f.Underline) + std::to_string(f.StrikeOut));
    }
    // Sorted copies make the order of attributes irrelevant: "a", "b" and "b", "a" give the same
    // key.
    std::vector<std::string> attrs(obj->Attrs.begin(), obj->Attrs.end());
    std::sort(attrs.begin(), attrs.end());
    for (const std::string& a : attrs) key += a + '\x02';
    key += '|';
    // Each branch adds the fields peculiar to one class. A class without a branch, such as
    // TPolyEnt, is compared by the common part above alone. A new property of a class has to be
    // added here, or objects differing only in it will count as duplicates.
    if (const auto* p = dynamic_cast<const TMapPoint*>(obj)) {
        Part(key, p->No);
        Part(key, p->Code);
        Part(key, p->Desc);
        Part(key, p->Sym);
        // The height goes in only when there is one, so a point without height differs from a
        // point at height 0.
        if (p->HasZ) Part(key, Num(p->Z));
    } else if (const auto* t = dynamic_cast<const TTextEnt*>(obj)) {
        Part(key, t->Tmpl);
        Part(key, std::to_string(t->HAlign) + '\x02' + std::to_string(t->VAlign) + '\x02' +
                      std::to_string(t->Just));
        if (t->HasZ) Part(key, Num(t->Z));
    } else if (const auto* s = dynamic_cast<const TSymbolEnt*>(obj)) {
        Part(key, Num(s->Scale));
        if (s->HasZ) Part(key, Num(s->Z));
    } else if (const auto* c = dynamic_cast<const TContourEnt*>(obj)) {
        Part(key, std::to_string(c->TinId) + '\x02' + Num(c->Start) + '\x02' + Num(c->MajorStep) + '\x02' +
                      std::to_string(c->MinorCount) + '\x02' + std::to_string(c->Smooth) + '\x02' +
                      std::to_string(c->MinorLayer));
    } else if (const auto* n = dynamic_cast<const TTinEnt*>(obj)) {
        Part(key, n->Name + '\x02' + std::to_string(n->Mode) + '\x02' + std::to_string(n->SrcId) + '\x02' +
                      std::to_string(n->Edges) + std::to_string(n->Color) + std::to_string(n->Hillshade) +
                      '\x02' + std::to_string(n->Opacity) + '\x02' + n->Palette);
    } else if (const auto* r = dynamic_cast<const TRasterEnt*>(obj)) {
        Part(key, r->Path + '\x02' + std::to_string(r->Opacity) + '\x02' + std::to_string(r->TransColor) +
                      '\x02' + std::to_string(r->TransTol) + '\x02' + std::to_string(r->Order));
    }
    return key;
}

// An object is reported only if the check names it and an earlier object has the same geometry and
// content key. With equal objects A, B, C, of which the check names B and C, the result is B, C
// and kept is A, A.
TMapObjArray FindDuplicates(TMapDoc& doc, TMapObjArray* kept) {
    TMapObjArray result;
    const TMapObjArray found = CheckFindings(doc, ckDuplicate);
    if (found.empty()) return result;
    std::unordered_set<int32_t> ids;
    for (const TMapObject* o : found) ids.insert(o->Id);
    std::unordered_map<std::string, TMapObject*> first;
    first.reserve(doc.Objects.size());
    // The walk covers the whole map, not just the findings, because the first object of a key may
    // be one the check did not name or one on a locked layer.
    for (const auto& o : doc.Objects) {
        const std::string geo = ObjectDuplicateKey(doc, o.get(), cDuplicateTol);
        if (geo.empty()) continue;
        std::string full = geo;
        full += '\0';
        full += ObjectContentKey(o.get());
        const auto [at, added] = first.try_emplace(std::move(full), o.get());
        // The first holder of a key is never reported, so an object in kept is never also in the
        // result and cannot be deleted as a duplicate itself.
        if (added || !ids.count(o->Id)) continue;
        result.push_back(o.get());
        if (kept) kept->push_back(at->second);
    }
    return result;
}

int32_t RemoveDuplicates(TMapDoc& doc) {
    TMapObjArray kept;
    const TMapObjArray dups = FindDuplicates(doc, &kept);
    if (dups.empty()) return 0;
    // Taken before anything changes: a point used only by a line that is itself a duplicate still
    // counts as used and goes the merging way.
    const std::unordered_set<int32_t> used = PointIdsUsedByObjects(doc);
    TMapObjArray remove;
    int32_t merged = 0;
    {
        // One merger for all the pairs: the users of each point are found once, not by a walk
        // over the map for every duplicate.
        TPointMerger merger(doc);
        for (size_t i = 0; i < dups.size(); ++i) {
            auto* point = dynamic_cast<TMapPoint*>(dups[i]);
            // Only a point in use needs merging, since deleting it would take a vertex from its
            // users. Other duplicates are collected and deleted together after the loop.
            if (!point || !used.count(point->Id)) {
                remove.push_back(dups[i]);
                continue;
            }
            auto* keep = dynamic_cast<TMapPoint*>(kept[i]);
            TMapObject* conflict = nullptr;
            // A used point whose merge is refused stays in the map and is not counted.
            if (keep && merger.Merge(keep, point, conflict)) ++merged;
        }
    }
    const int32_t removed = static_cast<int32_t>(remove.size());
    doc.RemoveObjects(remove);
    return merged + removed;
}

// Open rings need two distinct vertices, closed ones three. A closed ring with enough area is
// accepted at once; the costlier tests run only for small areas. Lobes of +50 and -50 m² sum to 0,
// yet the crossing found at the end keeps such a ring.
bool RingIsDegenerate(const TMapDoc& doc, const TPolyEnt* poly, int32_t ring) {
    const bool closed = poly->IsPolygon();
    const TPtArray pts = DropCloseVertices(doc.RingCoords(poly, ring), closed, cVertexTol);
    if (!closed) return pts.size() < 2;
    if (pts.size() < 3) return true;
    if (std::abs(PolygonArea(pts)) >= cZeroArea) return false;
    if (IsFlatPointSet(pts, cVertexTol)) return true;
    int32_t crossings = 0;
    TPt where;
    // A self-crossing ring whose lobes cancel out is a figure of eight, not a zero area.
    return !PolygonSelfIntersections({pts}, cVertexTol, crossings, where);
}

// With apply false the map is untouched and the count is what a run would delete. An object whose
// first ring is degenerate counts once and its other rings are not examined; otherwise each
// degenerate further ring counts by itself.
int32_t CleanDegenerate(TMapDoc& doc, bool apply) {
    int32_t count = 0;
    TMapObjArray remove;
    bool changed = false;
    for (const auto& o : doc.Objects) {
        auto* poly = dynamic_cast<TPolyEnt*>(o.get());
        if (!poly || (poly->Kind != okPolyline && poly->Kind != okPolygon) || !IsLayerUnlocked(doc, poly))
            continue;
        if (poly->Rings.empty() || RingIsDegenerate(doc, poly, 0)) {
            ++count;
            // Deletion waits until after the loop, because removing objects here would disturb the
            // walk over doc.Objects.
            remove.push_back(poly);
            continue;
        }
        // Backwards, so that erasing a ring does not shift those still to be tested: with rings 1
        // and 2 both degenerate, 2 goes first and 1 keeps its index. Ring 0 has already passed.
        for (int32_t r = static_cast<int32_t>(poly->Rings.size()) - 1; r >= 1; --r) {
            if (!RingIsDegenerate(doc, poly, r)) continue;
            ++count;
            if (apply) {
                poly->Rings.erase(poly->Rings.begin() + r);
                changed = true;
            }
        }
    }
    if (apply) {
        doc.RemoveObjects(remove);
        if (changed) doc.SetModified(true);
    }
    return count;
}

TMapObjArray EmptyTexts(const TMapDoc& doc) {
    TMapObjArray result;
    for (const auto& o : doc.Objects) {
        const auto* t = dynamic_cast<const TTextEnt*>(o.get());
        if (t && t->Tmpl.empty() && Trim(t->Text).empty() && IsLayerUnlocked(doc, t))
            result.push_back(o.get());
    }
    return result;
}

TMapObjArray OrphanTechnicalPoints(const TMapDoc& doc) {
    const std::unordered_set<int32_t> used = PointIdsUsedByObjects(doc);
    TMapObjArray result;
    for (const auto& o : doc.Objects)
        if (o->GetKind() == okPoint && !used.count(o->Id) && IsLayerUnlocked(doc, o.get()) &&
            IsPlainVertexPoint(doc, o.get()))
            result.push_back(o.get());
    return result;
}

// Each kind is counted on the unchanged map, so a run may remove more than shown here: the end
// points of a degenerate line are still in use now and become orphans only once the line is gone.
TCleanCounts CountCleanKinds(TMapDoc& doc) {
    TCleanCounts c;
    c[clDuplicate] = static_cast<int32_t>(FindDuplicates(doc, nullptr).size());
    c[clZeroSegment] = static_cast<int32_t>(CheckFindings(doc, ckZeroSegment).size());
    c[clDegenerate] = CleanDegenerate(doc, false);
    c[clEmptyText] = static_cast<int32_t>(EmptyTexts(doc).size());
    c[clOrphanPoint] = static_cast<int32_t>(OrphanTechnicalPoints(doc).size());
    return c;
}

TCleanCounts RunCleanup(TMapDoc& doc, int32_t kinds) {
    TCleanCounts c;
    // kinds is a bit set: 20 = 4 + 16 chooses clDegenerate and clOrphanPoint.
    auto chosen = [kinds](TCleanKind k) { return (kinds & CleanKindFlag(k)) != 0; };
    if (chosen(clZeroSegment)) {
        const TMapObjArray objs = CheckFindings(doc, ckZeroSegment);
        // Counts the objects with findings, not the vertices thinned out.
        c[clZeroSegment] = static_cast<int32_t>(objs.size());
        if (!objs.empty()) ThinVertices(doc, objs, cVertexTol, true);
    }
    if (chosen(clDegenerate)) c[clDegenerate] = CleanDegenerate(doc, true);
    if (chosen(clDuplicate)) c[clDuplicate] = RemoveDuplicates(doc);
    if (chosen(clEmptyText)) {
        const TMapObjArray texts = EmptyTexts(doc);
        c[clEmptyText] = static_cast<int32_t>(texts.size());
        doc.RemoveObjects(texts);
    }
    // Has to stay last, because the steps before it can delete the last user of a point.
    if (chosen(clOrphanPoint)) {
        const TMapObjArray points = OrphanTechnicalPoints(doc);
        c[clOrphanPoint] = static_cast<int32_t>(points.size());
        doc.RemoveObjects(points);
    }
    if (c.Total() > 0) doc.SetModified(true);
    return c;
}
