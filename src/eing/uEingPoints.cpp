/*
 * Works out detail-point numbers and tests points against the change area. Renumbering takes two
 * steps: MakePointNumbersUnique only reads the map and returns a plan, and ApplyPointNoChanges
 * writes it. The plan holds point ids rather than pointers, but its numbers are free only with
 * respect to the map it was made from, so it should be applied before other numbers change.
 */
#include "eing/uEingPoints.h"

#include "model/uChangeState.h"
#include "model/uText.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <unordered_map>

namespace {

// The GEOBJ_IDs of "gmlGeobjIds" in the order they stand, commas read as blanks.
std::vector<std::string> ChangeAreaIds(const TMapDoc& doc) {
    std::string list = Trim(doc.Meta.Value("gmlGeobjIds"));
    std::replace(list.begin(), list.end(), ',', ' ');
    std::istringstream in(list);
    std::vector<std::string> ids;
    for (std::string id; in >> id;) ids.push_back(id);
    return ids;
}

// Anything with a '$' is treated as text before the conversion is tried. v is meaningful only when
// the result is true.
bool IsNumeric(const std::string& no, int64_t& v) {
    return !no.empty() && no.find('$') == std::string::npos && TryStrToInt64(no, v);
}

// Numbered before unnumbered; numeric by value before text; text byte-wise; then by id.
bool PointNumberLess(const TMapPoint* a, const TMapPoint* b) {
    // The resulting order is, for example, "9", "10", "A1", then points without a number.
    if (a->No.empty() != b->No.empty()) return !a->No.empty();
    int64_t va = 0, vb = 0;
    const bool na = IsNumeric(a->No, va), nb = IsNumeric(b->No, vb);
    if (na && nb && va != vb) return va < vb;
    if (na != nb) return na;
    if (a->No != b->No) return a->No < b->No;
    return a->Id < b->Id;
}

// Finds the start of the first n free numbers in a row, from 1 up. p is the highest number passed
// so far: with 1, 2, 5, 9 and n = 3 the gap 3-4 is too short, 6-8 fits, and the result is 6.
// Without a fitting gap it is one above the highest, and 1 for an empty list.
int64_t FirstFreeNumberRun(std::vector<int64_t> used, int64_t n) {
    std::sort(used.begin(), used.end());
    int64_t p = 0;
    for (int64_t u : used) {
        // Skips repeats and values below 1, which would otherwise give a wrong gap length.
        if (u <= p) continue;
        if (u - p - 1 >= n) break;
        p = u;
    }
    return p + 1;
}

} // namespace

int32_t DetailPointStartNo(const TMapDoc& doc) {
    const std::vector<std::string> ids = ChangeAreaIds(doc);
    if (ids.empty()) return 0;
    // One walk over the polygons: the FEKVES of the first polygon of each GEOBJ_ID that has one.
    std::unordered_map<std::string, std::string> fekves;
    for (const std::string& id : ids) fekves.emplace(id, std::string());
    for (const auto& o : doc.Objects) {
        const auto* poly = dynamic_cast<const TPolyEnt*>(o.get());
        if (!poly || !poly->IsPolygon()) continue;
        auto it = fekves.find(Trim(doc.GetFieldValue(poly, "GEOBJ_ID")));
        // An entry still empty may be filled by a later polygon with the same id; once filled it
        // stays.
        if (it == fekves.end() || !it->second.empty()) continue;
        it->second = Trim(doc.GetFieldValue(poly, "FEKVES"));
    }
    // The list order decides, not the object order. With ids A and B, where A has no FEKVES and B
    // has "3720", the result is 4000. The first value found ends the search even when it is an
    // unknown one.
    for (const std::string& id : ids) {
        const std::string& value = fekves[id];
        if (value.empty()) continue;
        if (value == "3719") return 1000;
        if (value == "3720") return 4000;
        if (value == "3721") return 2000;
        return 0;
    }
    return 0;
}

std::unordered_set<int32_t> PointIdsUsedByLines(const TMapDoc& doc) {
    std::unordered_set<int32_t> used;
    for (const auto& o : doc.Objects)
        if (const auto* poly = dynamic_cast<const TPolyEnt*>(o.get()))
            for (const TIdArray& ring : poly->Rings) used.insert(ring.begin(), ring.end());
    return used;
}

// Layer locks play no part here, so points on a locked layer are returned too.
TMapObjArray OrphanDetailPoints(const TMapDoc& doc) {
    const std::unordered_set<int32_t> used = PointIdsUsedByLines(doc);
    TMapObjArray result;
    for (const auto& o : doc.Objects)
        if (o->GetKind() == okPoint && o->Layer == DetailPointLayerNo && !used.count(o->Id))
            result.push_back(o.get());
    return result;
}

bool PointInOrOnArea(const TMapDoc& doc, const TPolyEnt* area, const TMapPoint* point) {
    if (area->HasPoint(point->Id)) return true;
    const TPt p{point->X, point->Y};
    // The box is widened by the tolerance so that this quick rejection does not lose points just
    // outside the edge, which the distance test below accepts.
    const TBBox box = BoxInflate(doc.ObjectBounds(area), AreaBoundaryTol);
    if (p.X < box.MinX || p.X > box.MaxX || p.Y < box.MinY || p.Y > box.MaxY) return false;
    std::vector<TPtArray> rings;
    for (size_t r = 0; r < area->Rings.size(); ++r) {
        rings.push_back(doc.RingCoords(area, int32_t(r)));
        // Tested for holes as well and before the inside tests, so a point on the edge of a hole
        // belongs to the area.
        if (DistPtPolyline(p, rings.back(), true) <= AreaBoundaryTol) return true;
    }
    if (rings.empty() || !PointInPolygon(p, rings[0])) return false;
    for (size_t r = 1; r < rings.size(); ++r)
        if (PointInPolygon(p, rings[r])) return false;
    return true;
}

// Example for the whole map: old point 10 has "1", old point 11 has "3", new point 20 has "1" and
// point 30 has no number. Points 20 and 30 need two numbers; the gap at 2 holds only one, so they
// get 4 and 5.
TPointNoChangeArray MakePointNumbersUnique(const TMapDoc& doc, const TMapObjArray* area) {
    std::vector<const TPolyEnt*> areaPolys;
    if (area)
        for (const TMapObject* o : *area)
            if (const auto* poly = dynamic_cast<const TPolyEnt*>(o)) areaPolys.push_back(poly);
    // A null area takes in every point, whereas a list without polygons takes in none and leads to
    // an empty plan.
    auto inArea = [&](const TMapPoint* p) {
        if (!area) return true;
        return std::any_of(areaPolys.begin(), areaPolys.end(),
                           [&](const TPolyEnt* a) { return PointInOrOnArea(doc, a, p); });
    };
    std::unordered_set<int32_t> inside;
    std::unordered_set<int64_t> usedSet;
    std::vector<int64_t> used;
    std::unordered_map<std::string, std::vector<const TMapPoint*>> groups;
    std::vector<const TMapPoint*> renumber;
    for (const auto& o : doc.Objects) {
        if (o->GetKind() != okPoint || o->Layer != DetailPointLayerNo) continue;
        const auto* p = static_cast<const TMapPoint*>(o.get());
        const bool in = inArea(p);
        if (in) inside.insert(p->Id);
        if (!p->No.empty()) {
            int64_t v = 0;
            // Numbers from the whole map count as taken, even outside the area and even those
            // about to be given up, so a new number never equals an existing one.
            if (IsNumeric(p->No, v) && v > 0 && usedSet.insert(v).second) used.push_back(v);
            groups[p->No].push_back(p);
        } else if (in) {
            renumber.push_back(p);
        }
    }
    for (const auto& [no, group] : groups) {
        if (group.size() < 2) continue;
        // One point of each group keeps the number: the first that is not new, else the first
        // outside the area, else the one with the lowest id.
        const TMapPoint* keeper = nullptr;
        for (const TMapPoint* p : group)
            if (!IsNewEingObject(doc, p)) {
                keeper = p;
                break;
            }
        if (!keeper)
            for (const TMapPoint* p : group)
                if (!inside.count(p->Id)) {
                    keeper = p;
                    break;
                }
        if (!keeper)
            keeper = *std::min_element(group.begin(), group.end(),
                                       [](const TMapPoint* a, const TMapPoint* b) { return a->Id < b->Id; });
        // Only new points inside the area change, so a number repeated among old points stays
        // repeated.
        for (const TMapPoint* p : group)
            if (p != keeper && inside.count(p->Id) && IsNewEingObject(doc, p)) renumber.push_back(p);
    }
    TPointNoChangeArray plan;
    if (renumber.empty()) return plan;
    // The groups come out of a hash map in no fixed order; sorting, with the id as last resort,
    // makes the plan repeatable.
    std::sort(renumber.begin(), renumber.end(), PointNumberLess);
    const int64_t start = FirstFreeNumberRun(used, int64_t(renumber.size()));
    plan.reserve(renumber.size());
    for (size_t i = 0; i < renumber.size(); ++i)
        plan.push_back({renumber[i]->Id, renumber[i]->No, IntToStr(start + int64_t(i))});
    return plan;
}

int32_t ApplyPointNoChanges(TMapDoc& doc, const TPointNoChangeArray& changes) {
    int32_t count = 0;
    for (const TPointNoChange& c : changes) {
        TMapPoint* p = doc.FindPointById(c.PointId);
        // OldNo is not compared: a point gets its new number whatever it holds now.
        if (!p || p->No == c.NewNo) continue;
        doc.SetPointNo(p, c.NewNo);
        ++count;
    }
    // Derived data is recomputed once after the last change, not for each point.
    if (count > 0) {
        doc.SetModified(true);
        doc.RecomputeDerived();
    }
    return count;
}
