/*
 * Finds which polygon of a table encloses or adjoins an object, and lists objects by table and
 * layer. While at least one scope is open, the document holds a TParentIndex and sends these
 * questions to it; otherwise most of them walk all objects. The index builds a table's candidates
 * on the first question about it: outer rings in one shared array, their boxes and areas, and a
 * grid that narrows the search. Answers are then remembered by object id, so edits to shape or
 * membership need ResetParentIndex before the next question. ObjectAnchor supplies the single
 * point by which enclosure is judged, and the area functions build on the same ring coordinates.
 */
#include "model/uParentIndex.h"

#include "model/uErrors.h"
#include "model/uText.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

// Tolerance of the adjacent test, in metres.
constexpr double AdjacentTol = 0.01;

bool IsClosedPolygon(const TMapObject* o) {
    // The kind rules out most objects for the price of a virtual call.
    if (o->GetKind() != okPolygon) return false;
    // The exact type comparison settles the common case cheaply; the cast is there for derived
    // classes. Code that later casts statically to TPolyEnt relies on this test having passed.
    return typeid(*o) == typeid(TPolyEnt) || dynamic_cast<const TPolyEnt*>(o);
}

// Compares the id of the table the document resolves, not the name stored in the object, and
// ignores letter case.
bool HasTable(const TMapDoc& doc, const TMapObject* o, const std::string& table) {
    const TTableDef* t = doc.TableOf(o);
    return t && SameTextAscii(t->id, table);
}

// Points on the border count as inside, so the box never rules out what the exact polygon test
// might accept there.
bool BoxHolds(const TBBox& b, TPt p) {
    return p.X >= b.MinX && p.X <= b.MaxX && p.Y >= b.MinY && p.Y <= b.MaxY;
}

// A map's objects lie apart in memory and a walk over them waits on every one: the objects some
// steps ahead, and the fields read beyond their first line, are fetched early.
constexpr size_t Ahead = 16;

void Prefetch(uintptr_t address) {
    // A prefetch is only a hint and does not fault on a bad address, so callers may add an offset
    // to an object that turns out to be of another class.
    __builtin_prefetch(reinterpret_cast<const void*>(address));
}

// Where a point's coordinates and a polygon's rings lie from the start of the object.
struct TFieldOffsets {
    uintptr_t PointXY = 0;
    uintptr_t Rings = 0;
};

const TFieldOffsets& FieldOffsets() {
    // Measured once on two sample objects. The offsets serve only to guess addresses for Prefetch;
    // no value is read through them.
    static const TFieldOffsets offsets = [] {
        const TMapPoint p;
        const TPolyEnt poly;
        auto from = [](const TMapObject& o, const void* field) {
            return reinterpret_cast<uintptr_t>(field) - reinterpret_cast<uintptr_t>(&o);
        };
        return TFieldOffsets{from(p, &p.X), from(poly, &poly.Rings)};
    }();
    return offsets;
}

// The document's points by id in one array, taken in one pass over the objects, so that a ring's
// vertex costs an index instead of a hash look-up and a visit to the point. Whatever the array cannot
// answer as FindPointById would (an id held twice or by another class, an id out of its range) is
// asked of the document; when the objects and the id index disagree in number, everything is.
class TPointCoords {
public:
    TMapObjArray Polygons; // the objects of the polygon kind that keep() accepts, in list order

    template <class TKeep> TPointCoords(const TMapDoc& doc, TKeep keep) : Doc(doc) {
        // Keeps a few very large ids from blowing up the array. With 1000 objects the limit is
        // 3024, so an object with id 5000 gets no slot and is looked up in the document.
        const size_t limit = 2 * doc.Objects.size() + 1024;
        Slots.resize(doc.Objects.size() + 1);
        size_t distinct = 0;
        const TFieldOffsets& offsets = FieldOffsets();
        const auto& objects = doc.Objects;
        for (size_t k = 0; k < objects.size(); ++k) {
            if (k + Ahead < objects.size()) {
                const uintptr_t next = reinterpret_cast<uintptr_t>(objects[k + Ahead].get());
                Prefetch(next);
                Prefetch(next + offsets.PointXY);
                Prefetch(next + offsets.Rings);
            }
            const TMapObject* o = objects[k].get();
            // Taken before the id is examined, so a polygon is listed even when its id is out of
            // range or held twice.
            if (o->GetKind() == okPolygon && keep(o)) Polygons.push_back(const_cast<TMapObject*>(o));
            const int32_t id = o->Id;
            if (id < 0 || static_cast<size_t>(id) >= limit) {
                ++distinct;
                continue;
            }
            // Grows at least twofold, to avoid a resize for each new id: with 202 slots, id 250
            // leads to 404. The id is already known to be below the limit, so the capped size
            // still has room for it.
            if (static_cast<size_t>(id) >= Slots.size())
                Slots.resize(std::min(limit, std::max(static_cast<size_t>(id) + 1, 2 * Slots.size())));
            TSlot& slot = Slots[static_cast<size_t>(id)];
            // The second holder of an id turns the slot to sAsk, because only the document's index
            // knows which object the id stands for.
            if (slot.State != sNone) {
                slot.State = sAsk;
                continue;
            }
            ++distinct;
            // Only the exact class is read directly; a derived point, like any other object, is
            // left to FindPointById.
            if (typeid(*o) == typeid(TMapPoint)) {
                const auto* p = static_cast<const TMapPoint*>(o);
                slot = {p->X, p->Y, sPoint};
            } else {
                slot.State = sAsk;
            }
        }
        // A different number of ids means that the array and the document's index would disagree.
        // An empty array is the sign for AppendRing to go by the document for whole rings.
        if (distinct != doc.IdIndex.Size()) Slots.clear();
    }

    // Fetches early what AppendRing of the ring will read.
    void PrefetchRing(const TPolyEnt* poly, int32_t ring) const {
        // Repeats the range checks of AppendRing, since this runs some members ahead of it.
        if (Slots.empty() || ring < 0 || static_cast<size_t>(ring) >= poly->Rings.size()) return;
        for (int32_t id : poly->Rings[static_cast<size_t>(ring)])
            if (id >= 0 && static_cast<size_t>(id) < Slots.size())
                Prefetch(reinterpret_cast<uintptr_t>(&Slots[static_cast<size_t>(id)]));
    }

    // Appends the ring's coordinates to pts.
    void AppendRing(const TPolyEnt* poly, int32_t ring, TPtArray& pts) const {
        if (Slots.empty()) {
            const TPtArray own = Doc.RingCoords(poly, ring);
            pts.insert(pts.end(), own.begin(), own.end());
            return;
        }
        if (ring < 0 || static_cast<size_t>(ring) >= poly->Rings.size()) return;
        const TIdArray& ids = poly->Rings[static_cast<size_t>(ring)];
        for (int32_t id : ids) {
            if (id >= 0 && static_cast<size_t>(id) < Slots.size()) {
                const TSlot& slot = Slots[static_cast<size_t>(id)];
                if (slot.State == sPoint) {
                    pts.push_back({slot.X, slot.Y});
                    continue;
                }
                // The constructor marked a slot for each object whose id fits the array, so an
                // unmarked one means no such object exists, and the vertex is skipped without
                // asking.
                if (slot.State == sNone) continue;
            }
            // Serves the doubtful slots and the ids beyond the array. A vertex whose point is not
            // found is left out, so a ring may come out shorter than its id list.
            if (const TMapPoint* p = Doc.FindPointById(id)) pts.push_back({p->X, p->Y});
        }
    }

private:
    // sNone: no object has the id; sPoint: the coordinates in the slot are valid; sAsk: the
    // document must answer.
    enum : uint8_t { sNone, sPoint, sAsk };
    struct TSlot {
        double X = 0;
        double Y = 0;
        uint8_t State = sNone;
    };
    // Only a reference is held, so the document must outlive this helper and keep its objects
    // unchanged meanwhile.
    const TMapDoc& Doc;
    std::vector<TSlot> Slots;
};

} // namespace

// ---- the document's index

void TMapDoc::BeginParentIndex() {
    // Nested scopes share the index of the outermost one; the depth tells when the last of them
    // ends. Calls must therefore come in pairs with EndParentIndex.
    if (ParentIndexDepth == 0) ParentIndex = std::make_unique<TParentIndex>(*this);
    ++ParentIndexDepth;
}

void TMapDoc::EndParentIndex() {
    if (ParentIndexDepth > 0) --ParentIndexDepth;
    if (ParentIndexDepth == 0) ParentIndex.reset();
}

void TMapDoc::ResetParentIndex() {
    // Swaps in an empty index and leaves the depth alone, so open scopes go on working. References
    // obtained from the old index become invalid.
    if (ParentIndex) ParentIndex = std::make_unique<TParentIndex>(*this);
}

// ---- the candidate grid

namespace {
// Clamped in floating point: coordinates far outside the extent must not overflow the cast.
int32_t CellOf(double offset, double cell, int32_t n) {
    const double v = std::floor(offset / cell);
    // Written as a negation so that NaN lands in cell 0 as well, instead of reaching the cast.
    if (!(v > 0)) return 0;
    // The far edge of the extent belongs to the last cell: with 4 cells of width 10, offset 40
    // gives 4 and is brought back to 3.
    if (v >= n - 1) return n - 1;
    return static_cast<int32_t>(v);
}
} // namespace

int32_t TParentIndex::TTableCands::CellX(double x) const {
    return CellOf(x - Extent.MinX, CellW, Nx);
}
int32_t TParentIndex::TTableCands::CellY(double y) const {
    return CellOf(y - Extent.MinY, CellH, Ny);
}

void TParentIndex::TTableCands::BuildGrid() {
    Extent = BoxEmpty();
    for (const TCand& c : Cands)
        if (!BoxIsEmpty(c.Box)) BoxExtendBox(Extent, c.Box);
    Cells.clear();
    Nx = Ny = 0;
    // With no usable box the cell list stays empty, which CandidatesNear takes as having nothing
    // to offer.
    if (BoxIsEmpty(Extent)) return;
    // About one cell per candidate, shaped after the extent.
    const double w = std::max(Extent.MaxX - Extent.MinX, 1e-6), h = std::max(Extent.MaxY - Extent.MinY, 1e-6);
    // The lower bound on width and height keeps the divisions below away from zero when the
    // candidates lie on one line or point.
    const double m = static_cast<double>(Cands.size());
    // An extent wider than a double holds gets one cell: every question tests every candidate.
    const bool finite = std::isfinite(w) && std::isfinite(h);
    // For 100 candidates on an extent of 400 by 100, sqrt(100 * 4) gives 20 columns and 100 / 20
    // gives 5 rows, so cells of 20 by 20. The upper clamp bounds memory, and clamping before the
    // cast keeps the value within the integer range.
    Nx = finite ? static_cast<int32_t>(std::clamp(std::ceil(std::sqrt(m * (w / h))), 1.0, 2048.0)) : 1;
    Ny = finite ? static_cast<int32_t>(std::clamp(std::ceil(m / Nx), 1.0, 2048.0)) : 1;
    CellW = w / Nx;
    CellH = h / Ny;
    FillCells();
}

void TParentIndex::TTableCands::FillCells() {
    // Counted first, then placed, each candidate's cell range worked out once: each cell's
    // candidates stay in ascending order.
    struct TRange {
        int32_t X0, X1, Y0, Y1;
    };
    std::vector<TRange> ranges(Cands.size());
    const size_t n = static_cast<size_t>(Nx) * Ny;
    // Start has one entry more than there are cells: the items of cell i lie from Start[i] up to,
    // but not including, Start[i + 1].
    std::vector<int32_t>& start = Cells.Start;
    start.assign(n + 1, 0);
    for (size_t k = 0; k < Cands.size(); ++k) {
        const TBBox& b = Cands[k].Box;
        if (BoxIsEmpty(b)) {
            // A range that ends before it begins, so the loops here and in the second pass skip a
            // candidate without a box.
            ranges[k] = {0, -1, 0, -1};
            continue;
        }
        const TRange r{CellX(b.MinX), CellX(b.MaxX), CellY(b.MinY), CellY(b.MaxY)};
        ranges[k] = r;
        for (int32_t y = r.Y0; y <= r.Y1; ++y)
            for (int32_t x = r.X0; x <= r.X1; ++x) ++start[static_cast<size_t>(y) * Nx + x + 1];
    }
    // The counts were stored one place to the right, so summing turns them into start positions:
    // counts 2, 0, 3 become 0, 2, 2, 5, and the last entry is the total.
    for (size_t i = 0; i < n; ++i) start[i + 1] += start[i];
    Cells.Items.resize(static_cast<size_t>(start[n]));
    // A moving write position for each cell, kept in a copy because Start must stay as it is for
    // the queries.
    std::vector<int32_t> next(start.begin(), start.end() - 1);
    for (size_t k = 0; k < Cands.size(); ++k) {
        const TRange& r = ranges[k];
        for (int32_t y = r.Y0; y <= r.Y1; ++y)
            for (int32_t x = r.X0; x <= r.X1; ++x)
                Cells.Items[static_cast<size_t>(next[static_cast<size_t>(y) * Nx + x]++)] =
                    static_cast<int32_t>(k);
    }
}

// Gives a superset by cell, not an exact answer: callers still have to test the box and the shape.
void TParentIndex::TTableCands::CandidatesNear(const TBBox& box, std::vector<int32_t>& out) const {
    out.clear();
    // A box wholly outside must be turned away here, because CellX and CellY would clamp it into
    // an edge cell and return candidates from there.
    if (Cells.empty() || BoxIsEmpty(box) || !BoxesIntersect(box, Extent)) return;
    const int32_t x0 = CellX(box.MinX), x1 = CellX(box.MaxX), y0 = CellY(box.MinY), y1 = CellY(box.MaxY);
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
            const size_t cell = static_cast<size_t>(y) * Nx + x;
            out.insert(out.end(), Cells.Items.begin() + Cells.Start[cell],
                       Cells.Items.begin() + Cells.Start[cell + 1]);
        }
    // A candidate spanning several cells is listed once, in list order (which decides ties).
    if (x0 != x1 || y0 != y1) {
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
}

// ---- TParentIndex

TParentIndex::TTableCands& TParentIndex::TableCands(const std::string& table) {
    // The key is in upper case because table names match without regard to case. The candidates
    // sit behind a pointer, so a reference to them survives the addition of further tables.
    std::unique_ptr<TTableCands>& slot = Tables[UpperAscii(table)];
    if (slot) return *slot;
    slot = std::make_unique<TTableCands>();
    // Runs of objects name one table: the last name's answer is kept.
    const std::string* lastName = nullptr;
    bool lastMatch = false;
    auto inTable = [&](const TMapObject* o) {
        // An object without a stored table name is asked about on its own and does not disturb the
        // remembered run.
        if (o->Table.empty()) return HasTable(Doc, o, table);
        if (!lastName || o->Table != *lastName) {
            lastName = &o->Table;
            lastMatch = HasTable(Doc, o, table);
        }
        return lastMatch;
    };
    // The members are chosen in the walk that takes the points, while each object is at hand.
    size_t total = 0;
    // The filter also adds up the ring sizes, which gives the reserve below its figure without
    // another walk.
    const TPointCoords coords(Doc, [&](const TMapObject* o) {
        if (!IsClosedPolygon(o) || !inTable(o)) return false;
        const auto* poly = static_cast<const TPolyEnt*>(o);
        if (!poly->Rings.empty()) total += poly->Rings[0].size();
        return true;
    });
    const TMapObjArray& members = coords.Polygons;
    // Sized once: growing an array of every ring would copy it again and again.
    TPtArray& pts = slot->RingPts;
    pts.reserve(total);
    // Candidates are added in document order, and their index is what the grid stores; the tie
    // rule in FindParent depends on this order.
    slot->Cands.reserve(members.size());
    // Fetched ahead in steps: the object sixteen members on, the ring of the one eight on, its
    // points four on.
    auto member = [&](size_t k) { return static_cast<const TPolyEnt*>(members[k]); };
    for (size_t k = 0; k < members.size(); ++k) {
        if (k + 16 < members.size())
            Prefetch(reinterpret_cast<uintptr_t>(member(k + 16)) + FieldOffsets().Rings);
        if (k + 8 < members.size() && !member(k + 8)->Rings.empty())
            Prefetch(reinterpret_cast<uintptr_t>(member(k + 8)->Rings[0].data()));
        if (k + 4 < members.size()) coords.PrefetchRing(member(k + 4), 0);
        TMapObject* o = members[k];
        TCand c;
        c.Obj = o;
        const size_t start = pts.size();
        coords.AppendRing(static_cast<const TPolyEnt*>(o), 0, pts);
        // Ring positions are stored in 32 bits, so the size is checked before the casts below
        // could cut it off.
        if (pts.size() > UINT32_MAX) throw EVelmError("A sokszögek túl sok pontot tartalmaznak.");
        c.RingStart = static_cast<uint32_t>(start);
        c.RingCount = static_cast<uint32_t>(pts.size() - start);
        // RingStart and RingCount must be set before the ring is asked for.
        const TPtSpan ring = slot->Ring(c);
        c.Box = BoxOfPoints(ring);
        // The sign of the area depends on the direction of the ring, hence the absolute value.
        // Holes are not taken off: candidates compete by their outer ring.
        c.Area = std::fabs(PolygonArea(ring));
        slot->Cands.push_back(c);
    }
    slot->BuildGrid();
    return *slot;
}

TMapObject* TParentIndex::FindParent(const TMapObject* obj, const std::string& table) {
    if (!obj) return nullptr;
    TTableCands& tc = TableCands(table);
    // Objects outside the document have no id of their own: their answers are not kept.
    const bool keep = obj->Id >= 1;
    if (keep) {
        // A stored null is an answer too: it means that no parent was found, and it spares a
        // repeated search.
        auto it = tc.Parents.find(obj->Id);
        if (it != tc.Parents.end()) return it->second;
    }
    TMapObject* answer = nullptr;
    TPt a;
    if (Doc.ObjectAnchor(obj, a)) {
        double best = MaxDouble;
        std::vector<int32_t> near;
        // A box of zero size at the anchor touches one cell, so the list needs no sorting.
        tc.CandidatesNear(TBBox{a.X, a.Y, a.X, a.Y}, near);
        for (int32_t k : near) {
            const TCand& c = tc.Cands[k];
            // The tests run from cheap to costly, and a candidate that cannot beat the best area
            // never reaches the polygon test. If polygons of 2000 and 500 both hold the anchor,
            // the one of 500 wins; at equal areas the earlier one stays.
            if (c.Obj == obj || !(c.Area < best) || !BoxHolds(c.Box, a) || !PointInPolygon(a, tc.Ring(c)))
                continue;
            answer = c.Obj;
            best = c.Area;
        }
    }
    if (keep) tc.Parents[obj->Id] = answer;
    return answer;
}

// Looks for the polygon sharing the longest stretch of edge, then for the one touched by the most
// points, and last for the enclosing one.
TMapObject* TParentIndex::FindAdjacent(const TMapObject* obj, const std::string& table) {
    if (!obj) return nullptr;
    TTableCands& tc = TableCands(table);
    const bool keep = obj->Id >= 1;
    if (keep) {
        auto it = tc.Adjacents.find(obj->Id);
        if (it != tc.Adjacents.end()) return it->second;
    }
    TPtArray pts;
    bool closed = false;
    if (auto* poly = dynamic_cast<const TPolyEnt*>(obj)) {
        pts = Doc.RingCoords(poly, 0);
        closed = poly->IsPolygon();
    } else if (auto* arc = dynamic_cast<const TArcEnt*>(obj)) {
        // Curves are turned into points within the same tolerance that the comparison uses.
        pts = Doc.ArcPoints(arc, AdjacentTol);
        closed = arc->IsCircle();
    } else if (TPt a; Doc.ObjectAnchor(obj, a)) {
        // A single point has no edge to share, so such an object is decided by the point count or
        // by enclosure.
        pts.push_back(a);
    }

    TMapObject* sharedWinner = nullptr;
    TMapObject* countWinner = nullptr;
    if (!pts.empty()) {
        // Grown by the tolerance so that a neighbour across a tiny gap is still among the
        // candidates.
        const TBBox grown = BoxInflate(BoxOfPoints(pts), AdjacentTol);
        // Starting at the tolerance rather than at zero means that a contact of 0.01 or less does
        // not count as a shared edge.
        double sharedBest = AdjacentTol;
        int32_t countBest = 0;
        double areaBest = MaxDouble;
        std::vector<int32_t> near;
        tc.CandidatesNear(grown, near);
        for (int32_t at : near) {
            const TCand& c = tc.Cands[at];
            if (c.Obj == obj || !BoxesIntersect(c.Box, grown)) continue;
            if (pts.size() >= 2) {
                const double shared = SharedLength(TPtSpan(pts), closed, tc.Ring(c), true, AdjacentTol);
                if (shared > sharedBest) {
                    sharedBest = shared;
                    sharedWinner = c.Obj;
                }
            }
            // A shared edge beats any number of touching points, so once one is found the counting
            // stops, while longer edges are still looked for among the rest.
            if (sharedWinner) continue;
            int32_t k = 0;
            for (const TPt& p : pts)
                if (PointInPolygon(p, tc.Ring(c)) || DistPtPolyline(p, tc.Ring(c), true) <= AdjacentTol) ++k;
            // With equal counts the smaller polygon wins: 2 points on an area of 300 lose to 2
            // points on 200. The test for at least one point matters because countBest starts at
            // 0, which would otherwise let an untouched polygon tie.
            if (k > countBest || (k == countBest && k >= 1 && c.Area < areaBest)) {
                countWinner = c.Obj;
                countBest = k;
                areaBest = c.Area;
            }
        }
    }
    // FindParent works on the same candidates and stores its own answer as well, so a later parent
    // question for this object costs nothing more.
    TMapObject* answer = sharedWinner ? sharedWinner : countWinner ? countWinner : FindParent(obj, table);
    if (keep) tc.Adjacents[obj->Id] = answer;
    return answer;
}

void TParentIndex::PolygonsOfTable(const std::string& table, TMapObjArray& arr) {
    const TTableCands& tc = TableCands(table);
    arr.clear();
    arr.reserve(tc.Cands.size());
    for (const TCand& c : tc.Cands) arr.push_back(c.Obj);
}

void TParentIndex::PolygonsOfLayer(int32_t layerNo, TMapObjArray& arr) {
    auto it = LayerPolygons.find(layerNo);
    if (it == LayerPolygons.end()) {
        TMapObjArray list;
        // Walks all objects once for each layer number; an empty result is kept too.
        for (const auto& o : Doc.Objects)
            if (IsClosedPolygon(o.get()) && o->Layer == layerNo) list.push_back(o.get());
        it = LayerPolygons.emplace(layerNo, std::move(list)).first;
    }
    arr = it->second;
}

// Lists objects of all kinds, not only polygons. The reference stays valid only as long as the
// index lives.
const TMapObjArray& TParentIndex::ObjectsOfTable(const std::string& table) {
    std::unique_ptr<TMapObjArray>& slot = TableObjects[UpperAscii(table)];
    if (!slot) {
        slot = std::make_unique<TMapObjArray>();
        for (const auto& o : Doc.Objects)
            if (HasTable(Doc, o.get(), table)) slot->push_back(o.get());
    }
    return *slot;
}

void TParentIndex::AddObject(TMapObject* obj) {
    // Only the per-table object lists follow additions; candidates and answers stay as built.
    const TTableDef* t = Doc.TableOf(obj);
    if (!t) return;
    auto it = TableObjects.find(UpperAscii(t->id));
    // A list not yet asked for needs nothing: its first use walks the document and finds the
    // object there.
    if (it != TableObjects.end()) it->second->push_back(obj);
}

// ---- document queries

void TMapDoc::ObjectsOfTable(TMapObjArray& arr, const std::string& table) const {
    // The index can build its lists from this const method, because a constant unique_ptr still
    // gives access to a changeable object.
    if (ParentIndex) {
        arr = ParentIndex->ObjectsOfTable(table);
        return;
    }
    arr.clear();
    for (const auto& o : Objects)
        if (HasTable(*this, o.get(), table)) arr.push_back(o.get());
}

void TMapDoc::PolygonsOfTable(TMapObjArray& arr, const std::string& table) const {
    if (ParentIndex) return ParentIndex->PolygonsOfTable(table, arr);
    arr.clear();
    for (const auto& o : Objects)
        if (IsClosedPolygon(o.get()) && HasTable(*this, o.get(), table)) arr.push_back(o.get());
}

void TMapDoc::PolygonsOfLayer(TMapObjArray& arr, int32_t layerNo) const {
    if (ParentIndex) return ParentIndex->PolygonsOfLayer(layerNo, arr);
    arr.clear();
    for (const auto& o : Objects)
        if (IsClosedPolygon(o.get()) && o->Layer == layerNo) arr.push_back(o.get());
}

TMapObject* TMapDoc::ParentPolygonOf(const TMapObject* obj, const std::string& table) {
    if (ParentIndex) return ParentIndex->FindParent(obj, table);
    TPt a;
    if (!obj || !ObjectAnchor(obj, a)) return nullptr;
    TMapObject* answer = nullptr;
    double best = MaxDouble;
    for (const auto& o : Objects) {
        // The object itself is left out, as in the index; otherwise a polygon would often be its
        // own smallest encloser.
        if (o.get() == obj || !IsClosedPolygon(o.get()) || !HasTable(*this, o.get(), table)) continue;
        const TPtArray ring = RingCoords(static_cast<const TPolyEnt*>(o.get()), 0);
        if (!PointInPolygon(a, ring)) continue;
        const double area = std::fabs(PolygonArea(ring));
        // The same rule as in FindParent, so the answer does not depend on whether an index is
        // open: smallest outer ring, and the first in the list on a tie.
        if (area < best) {
            best = area;
            answer = o.get();
        }
    }
    return answer;
}

TMapObject* TMapDoc::AdjacentPolygonOf(const TMapObject* obj, const std::string& table) {
    // There is no separate slow path: without an open index, one is built for this single question
    // and dropped on return. Callers with many questions should hold a scope around them.
    TParentIndexScope scope(*this);
    return ParentIndex->FindAdjacent(obj, table);
}

// Searches along horizontal lines for the middle of the widest stretch inside the polygon. When it
// returns false, pt has not been touched.
bool PolygonInnerPoint(const TPtRings& rings, TPt s, TPt& pt) {
    if (rings.empty() || rings[0].empty()) return false;
    const TBBox box = BoxOfPoints(rings[0]);
    // Shared by the lines tried, so a later line replaces the point only if it offers a wider
    // stretch.
    double widest = 0;
    bool found = false;
    std::vector<double> xs;
    auto tryLine = [&](double y) {
        xs.clear();
        for (const TPtArray& ring : rings) {
            const size_t n = ring.size();
            for (size_t k = 0; k < n; ++k) {
                const TPt a = ring[k], b = ring[(k + 1) % n];
                // The half-open comparison counts a vertex shared by two edges correctly and skips
                // horizontal edges, so the divisor is never zero.
                if ((y < a.Y) != (y < b.Y)) xs.push_back(a.X + (b.X - a.X) * (y - a.Y) / (b.Y - a.Y));
            }
        }
        std::sort(xs.begin(), xs.end());
        // Crossings of all rings are sorted together, and each pair bounds a stretch inside. For a
        // square from 0 to 10 with a hole from 4 to 6, the crossings 0, 4, 6, 10 give 0 to 4 and 6
        // to 10; the first is kept because the second is not wider, so x is 2.
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            if (xs[i + 1] - xs[i] > widest) {
                widest = xs[i + 1] - xs[i];
                pt = {(xs[i] + xs[i + 1]) / 2, y};
                found = true;
            }
        }
    };
    // The height of the given point is tried first, which keeps the result near it; the other
    // heights serve only when this line finds nothing.
    tryLine(s.Y);
    if (found) return true;
    for (double f : {0.5, 0.25, 0.75, 0.375, 0.625, 0.125, 0.875})
        tryLine(box.MinY + (box.MaxY - box.MinY) * f);
    return found;
}

// Chooses one point to stand for the object, by its class. A null object fails each cast and ends
// in the false at the bottom.
bool TMapDoc::ObjectAnchor(const TMapObject* obj, TPt& pt) const {
    if (auto* p = dynamic_cast<const TMapPoint*>(obj)) {
        pt = {p->X, p->Y};
        return true;
    }
    if (auto* t = dynamic_cast<const TTextEnt*>(obj)) {
        pt = {t->X, t->Y};
        return true;
    }
    if (auto* s = dynamic_cast<const TSymbolEnt*>(obj)) {
        pt = {s->X, s->Y};
        return true;
    }
    if (auto* r = dynamic_cast<const TRasterEnt*>(obj)) {
        pt = r->PixelToMap(r->W / 2.0, r->H / 2.0);
        return true;
    }
    if (auto* poly = dynamic_cast<const TPolyEnt*>(obj)) {
        const TPtArray c = RingCoords(poly, 0);
        const size_t n = c.size();
        if (n == 0) return false;
        if (poly->IsPolygon() && n > 2) {
            // Worked out from the outer ring alone, so the point may fall into a hole; the loop
            // below deals with that.
            pt = PolygonLabelPoint(c);
            for (size_t i = 1; i < poly->Rings.size(); ++i) {
                const TPtArray hole = RingCoords(poly, static_cast<int32_t>(i));
                if (hole.size() <= 2 || !PointInPolygon(pt, hole)) continue;
                TPtRings rings;
                // The two rings already at hand are reused, and only the others are read from the
                // document.
                for (size_t k = 0; k < poly->Rings.size(); ++k)
                    rings.push_back(k == 0 ? c : k == i ? hole : RingCoords(poly, static_cast<int32_t>(k)));
                TPt inner;
                // If no inner point can be found, the label point stays even though it lies in the
                // hole.
                if (PolygonInnerPoint(rings, pt, inner)) pt = inner;
                // One correction is enough, because the inner point was sought against all the
                // rings together.
                break;
            }
            return true;
        }
        // An open line of two points is anchored at its midpoint, any other at its middle vertex:
        // index 2 of 5 points, index 0 of a single one.
        pt = n == 2 ? TPt{(c[0].X + c[1].X) / 2, (c[0].Y + c[1].Y) / 2} : c[n / 2];
        return true;
    }
    if (auto* arc = dynamic_cast<const TArcEnt*>(obj)) {
        TPt centre;
        double r = 0, start = 0, sweep = 0;
        if (ArcGeometry(arc, centre, r, start, sweep)) {
            // Half of the sweep leads to the middle of the curve: start 0 and sweep pi give pi /
            // 2. A full circle uses its centre instead.
            const double mid = start + sweep / 2;
            pt = arc->IsCircle() ? centre : TPt{centre.X + r * std::cos(mid), centre.Y + r * std::sin(mid)};
            return true;
        }
        // Without a usable circle the first of the arc's points has to do.
        const TPtArray c = ArcPoints(arc, 0.01);
        if (c.empty()) return false;
        pt = c.front();
        return true;
    }
    if (auto* tin = dynamic_cast<const TTinEnt*>(obj)) {
        if (tin->TriangleCount() < 1) return false;
        const TBBox b = ObjectBounds(tin);
        // A TIN whose points are all gone has no place.
        if (BoxIsEmpty(b)) return false;
        pt = BoxCenter(b);
        return true;
    }
    return false;
}

double TMapDoc::ObjectArea(const TMapObject* obj) const {
    auto* poly = dynamic_cast<const TPolyEnt*>(obj);
    if (!poly || poly->Rings.empty()) return 0;
    // One list of coordinates for the rings, kept by the thread: areas are asked object after object.
    thread_local TPtArray pts;
    RingCoordsInto(poly, 0, pts);
    double area = std::fabs(PolygonArea(pts));
    for (size_t i = 1; i < poly->Rings.size(); ++i) {
        RingCoordsInto(poly, static_cast<int32_t>(i), pts);
        // Absolute values make the direction of the rings irrelevant: an outer ring of 100 with a
        // hole of 10 gives 90.
        area -= std::fabs(PolygonArea(pts));
    }
    return area;
}

// Adds up the areas of the layer's polygons that belong to this one. hadChildren tells the caller
// whether the result is such a sum or the polygon's own area.
double TMapDoc::ChildPolygonsArea(const TMapObject* polygon, int32_t layerNo, bool& hadChildren) {
    hadChildren = false;
    const TTableDef* table = TableOf(polygon);
    // A negative layer number or a missing table gives the polygon's own area before any index is
    // built.
    if (layerNo < 0 || !table) return ObjectArea(polygon);
    // One index for the whole question, so each child costs a box-filtered scan only.
    TParentIndexScope scope(*this);
    const std::string tableId = table->id;
    TMapObjArray children;
    PolygonsOfLayer(children, layerNo);
    double sum = 0;
    for (const TMapObject* child : children) {
        // A child counts only if this polygon is the smallest of its table around the child's
        // anchor, so with nested polygons it is added to the inner one alone. Children of 30 and
        // 45 give 75.
        if (ParentPolygonOf(child, tableId) != polygon) continue;
        sum += ObjectArea(child);
        hadChildren = true;
    }
    return hadChildren ? sum : ObjectArea(polygon);
}
