/*
 * Turns selected map objects into places for symbols, tells whether a symbol already stands near a
 * place, and adds symbol objects at the places. The collectors resolve ids through the document
 * and return plain coordinates, so a caller can filter the list before AddSymbolObjects changes
 * the map. The nearness question has two forms that must agree: a scan built on SymbolStandsNear,
 * and TSymbolNearIndex, a grid that is filled once and then asked per place. AddSymbolObjects
 * makes no nearness test of its own, and an index built before it runs does not know the objects
 * it adds.
 */
#include "model/uSymbolize.h"

#include "model/uText.h"

#include <cmath>
#include <unordered_set>

namespace {
constexpr double RadToDeg = 57.29577951308232;
// Points closer than this make no segment worth a midpoint.
constexpr double MinSegmentLength = 1e-6;

// Gives null for a missing object as well as for another kind, so callers can pass the result of
// FindById straight in.
const TPolyEnt* AsPoly(const TMapObject* obj) {
    if (!obj || (obj->GetKind() != okPolyline && obj->GetKind() != okPolygon)) return nullptr;
    return static_cast<const TPolyEnt*>(obj);
}

// The null test comes first, so an unresolved id never enters taken. The set is shared by both
// passes of CollectSymbolPlaces: a point that is selected and is also a vertex gives one place, at
// its position from the first pass.
void AddSymbolPlace(TSymPlaces& places, std::unordered_set<int32_t>& taken, const TMapPoint* p,
                    double angle) {
    if (!p || !taken.insert(p->Id).second) return;
    places.push_back({p->X, p->Y, angle, p->Id, p->Z, p->HasZ});
}

// The smaller id goes into the upper half, so 3-7 and 7-3 give one key. The step through uint32_t
// keeps a negative id from spreading its sign bits over the other half.
uint64_t SegmentKey(int32_t a, int32_t b) {
    if (a > b) std::swap(a, b);
    return uint64_t(uint32_t(a)) << 32 | uint32_t(b);
}

// A segment running due south has the direction -90, which normalises to 270 and comes back as
// -90. The 1e-9 of slack keeps a half turn that rounding put just above 180 from flipping to -180.
double MidpointAngle(const TMapPoint& a, const TMapPoint& b, bool autoRotate, double angle) {
    double r = angle;
    if (autoRotate) r = NormalizeDeg360(std::atan2(b.Y - a.Y, b.X - a.X) * RadToDeg + angle);
    if (r > 180 + 1e-9) r -= 360;
    return r;
}
} // namespace

TSymPlaces CollectSymbolPlaces(const TMapDoc& doc, const TIdArray& ids, double angle) {
    TSymPlaces places;
    std::unordered_set<int32_t> taken;
    for (int32_t id : ids)
        if (const TMapObject* obj = doc.FindById(id); obj && obj->GetKind() == okPoint)
            AddSymbolPlace(places, taken, static_cast<const TMapPoint*>(obj), angle);
    for (int32_t id : ids)
        if (const TPolyEnt* poly = AsPoly(doc.FindById(id)))
            for (const TIdArray& ring : poly->Rings)
                for (int32_t pid : ring) AddSymbolPlace(places, taken, doc.FindPointById(pid), angle);
    return places;
}

// For an edge shared by two polygons the ring met first decides the direction, and with autoRotate
// also the angle: the neighbour usually walks the edge the other way, which would turn the symbol
// by 180 degrees. The order of ids therefore matters.
TSymPlaces CollectSegmentPlaces(const TMapDoc& doc, const TIdArray& ids, bool autoRotate, double angle) {
    TSymPlaces places;
    std::unordered_set<uint64_t> seen;
    auto segment = [&](int32_t ia, int32_t ib) {
        if (!seen.insert(SegmentKey(ia, ib)).second) return;
        const TMapPoint* a = doc.FindPointById(ia);
        const TMapPoint* b = doc.FindPointById(ib);
        if (!a || !b || std::hypot(b->X - a->X, b->Y - a->Y) < MinSegmentLength) return;
        // A height is interpolated only when both ends have one; otherwise the place has none,
        // rather than half of a single height.
        const bool hasZ = a->HasZ && b->HasZ;
        places.push_back({(a->X + b->X) / 2, (a->Y + b->Y) / 2, MidpointAngle(*a, *b, autoRotate, angle), 0,
                          hasZ ? (a->Z + b->Z) / 2 : 0, hasZ});
    };
    for (int32_t id : ids) {
        const TPolyEnt* poly = AsPoly(doc.FindById(id));
        if (!poly) continue;
        for (const TIdArray& ring : poly->Rings) {
            for (size_t i = 0; i + 1 < ring.size(); ++i) segment(ring[i], ring[i + 1]);
            // In a ring of two points the closing segment is the first one walked back, which the
            // seen set drops. A ring that repeats its first point at the end closes with zero
            // length and is dropped by the length test.
            if (poly->IsPolygon() && ring.size() >= 2) segment(ring.back(), ring.front());
        }
    }
    return places;
}

bool SymbolExistsNear(const TMapDoc& doc, const std::string& symbolId, int32_t layerNo,
                      const TSymPlace& place, double distance) {
    for (const auto& obj : doc.Objects)
        if (SymbolStandsNear(*obj, symbolId, layerNo, place, distance)) return true;
    return false;
}

bool SymbolStandsNear(const TMapObject& obj, const std::string& symbolId, int32_t layerNo,
                      const TSymPlace& place, double distance) {
    if (obj.GetKind() != okSymbol || (layerNo != -1 && obj.Layer != layerNo)) return false;
    const auto& s = static_cast<const TSymbolEnt&>(obj);
    return s.Sym == symbolId && std::hypot(s.X - place.X, s.Y - place.Y) <= distance;
}

namespace {
// Cell numbers stay far inside int64 and keep their neighbours apart when packed into 32 bits each.
constexpr double MaxCellNumber = 1e9;

// Neighbouring cell numbers reach at most about 1e9 in size, well within int32_t, so the narrowing
// loses nothing and different cells get different keys.
uint64_t CellKey(int64_t i, int64_t j) {
    return uint64_t(uint32_t(int32_t(i))) << 32 | uint32_t(int32_t(j));
}
} // namespace

TSymbolNearIndex::TSymbolNearIndex(const TMapDoc& doc, const std::string& symbolId, double distance)
    // A cell a little larger than the distance: rounding in the cell numbers of far-out coordinates
    // cannot put a match two cells away.
    : Distance(distance), Cell(distance > 0 && std::isfinite(distance) ? distance * (1 + 1e-6) : 1) {
    // Without a finite distance a grid says nothing: every entry is asked.
    const bool linear = !std::isfinite(distance);
    // Entries are copies of position and layer, so the index holds no pointers into the map. The
    // layer is kept for the query instead of being filtered here, which lets one index serve
    // several layers.
    for (const auto& obj : doc.Objects) {
        if (obj->GetKind() != okSymbol) continue;
        const auto* s = static_cast<const TSymbolEnt*>(obj.get());
        if (s->Sym != symbolId) continue;
        const TEntry e{s->X, s->Y, s->Layer};
        int64_t i = 0, j = 0;
        if (!linear && CellOf(e.X, e.Y, i, j))
            Cells[CellKey(i, j)].push_back(e);
        else
            Far.push_back(e);
    }
}

bool TSymbolNearIndex::CellOf(double x, double y, int64_t& i, int64_t& j) const {
    const double ci = std::floor(x / Cell), cj = std::floor(y / Cell);
    // Written as a negated "less than" so that NaN coordinates fail too. With a distance of 0.0005
    // a coordinate of 650000 gives a cell number near 1.3e9, so such an entry goes to Far.
    if (!(std::fabs(ci) < MaxCellNumber && std::fabs(cj) < MaxCellNumber)) return false;
    i = int64_t(ci);
    j = int64_t(cj);
    return true;
}

bool TSymbolNearIndex::Matches(const TEntry& e, int32_t layerNo, const TSymPlace& place) const {
    return (layerNo == -1 || e.Layer == layerNo) && std::hypot(e.X - place.X, e.Y - place.Y) <= Distance;
}

bool TSymbolNearIndex::ExistsNear(int32_t layerNo, const TSymPlace& place) const {
    // Far entries have no cell, so they are asked for every place, whether or not the place itself
    // lies on the grid.
    for (const TEntry& e : Far)
        if (Matches(e, layerNo, place)) return true;
    int64_t i = 0, j = 0;
    if (!CellOf(place.X, place.Y, i, j)) {
        // A place beyond the grid: every entry is asked.
        for (const auto& [key, entries] : Cells)
            for (const TEntry& e : entries)
                if (Matches(e, layerNo, place)) return true;
        return false;
    }
    // The distance is at most one cell: the matches lie in the 3 x 3 cells around the place.
    for (int64_t di = -1; di <= 1; ++di)
        for (int64_t dj = -1; dj <= 1; ++dj) {
            const auto it = Cells.find(CellKey(i + di, j + dj));
            if (it == Cells.end()) continue;
            for (const TEntry& e : it->second)
                if (Matches(e, layerNo, place)) return true;
        }
    return false;
}

bool ParseDecimalComma(std::string_view text, double& value) {
    std::string s = Trim(text);
    // "12,5" is read as 12.5. A later comma stays in the text and is left to the number parser.
    if (const size_t comma = s.find(','); comma != std::string::npos) s[comma] = '.';
    return TryStrToFloatInv(s, value);
}

int32_t AddSymbolObjects(TMapDoc& doc, const TSymPlaces& places, const std::string& symbolId,
                         int32_t layerNo) {
    if (places.empty()) return 0;
    // The undo step is pushed before the first object is added, so one undo takes back the whole
    // run.
    doc.PushUndo("Jelkulcsozás", false);
    for (const TSymPlace& place : places) {
        auto s = std::make_unique<TSymbolEnt>();
        s->X = place.X;
        s->Y = place.Y;
        s->Z = place.Z;
        s->HasZ = place.HasZ;
        s->Angle = place.Angle;
        s->Sym = symbolId;
        s->Layer = layerNo;
        doc.ApplyLayerDefaults(s.get());
        doc.AfterObjectChanged(doc.AddObject(std::move(s)), false);
    }
    doc.SetModified(true);
    return int32_t(places.size());
}
