#include "model/uViewIndex.h"

#include "model/uMapDoc.h"

#include <algorithm>
#include <cmath>

namespace {
// About two objects a cell: a view reads few empty cells and few objects beyond its edges.
constexpr double ObjectsPerCell = 2;
constexpr size_t MaxCells = size_t(1) << 22;
// Boxes beyond this size (and NaN) do not shape the grid and are tested one by one.
constexpr double ShapingRange = 1e12;
// A box over more cells than this is tested one by one rather than listed in every cell.
constexpr int64_t MaxCellsOfBox = 64;

bool Shapes(const TBBox& b) {
    return std::fabs(b.MinX) < ShapingRange && std::fabs(b.MaxX) < ShapingRange &&
           std::fabs(b.MinY) < ShapingRange && std::fabs(b.MaxY) < ShapingRange;
}

// Objects whose bounds follow other objects: lines, arcs and TINs follow their points, contours
// their TIN.
bool IsDependedOn(const TMapObject* o) {
    return o->GetKind() == okPoint || o->GetKind() == okTin;
}
} // namespace

void TViewIndex::Build() {
    Entries.clear();
    SlotOf.Clear();
    Pending.clear();
    Users.clear();
    RecentUsers.clear();
    RecentCount = 0;
    UsersKnown = false;
    Walk = false;
    SlotsKnown = false;
    NamedKnown = false;
    MaxNamed = 0;
    Live = Doc.Objects.size();
    Built = true;
    // The id index holds one object an id: a list with fewer ids than objects has ids twice.
    Walk = Doc.IdIndex.Size() != Doc.Objects.size();
    if (Walk) return;
    // Room for a command that adds as many again: its entries are not moved on the way, and the
    // room's pages are not touched until used.
    Entries.reserve(2 * Doc.Objects.size() + 1024);
    for (const auto& o : Doc.Objects) {
        Entries.push_back({o->Id, plNone, Doc.ObjectBounds(o.get())});
        NoteNamed(o.get());
    }
    NamedKnown = true;
    Place();
}

bool TViewIndex::CellRange(const TBBox& b, int32_t& c0, int32_t& c1, int32_t& r0, int32_t& r1) const {
    c0 = GridCellOf(b.MinX - G.OriginX, G.Cell, G.Cols);
    c1 = GridCellOf(b.MaxX - G.OriginX, G.Cell, G.Cols);
    r0 = GridCellOf(b.MinY - G.OriginY, G.Cell, G.Rows);
    r1 = GridCellOf(b.MaxY - G.OriginY, G.Cell, G.Rows);
    return int64_t(c1 - c0 + 1) * (r1 - r0 + 1) <= MaxCellsOfBox;
}

void TViewIndex::Place() {
    std::vector<double> xs, ys;
    xs.reserve(Entries.size());
    ys.reserve(Entries.size());
    for (const TEntry& e : Entries)
        if (e.Place != plGone && !BoxIsEmpty(e.Box) && Shapes(e.Box)) {
            xs.push_back((e.Box.MinX + e.Box.MaxX) / 2);
            ys.push_back((e.Box.MinY + e.Box.MaxY) / 2);
        }
    G = GridShapeFor(xs, ys, ObjectsPerCell, MaxCells);
    Loose.clear();
    CellStart.assign(static_cast<size_t>(G.Cols) * G.Rows + 1, 0);
    // Twice over the entries: counting the cells' lists, then filling them.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t slot = 0; slot < Entries.size(); ++slot) {
            TEntry& e = Entries[slot];
            if (e.Place == plGone) continue;
            int32_t c0, c1, r0, r1;
            if (BoxIsEmpty(e.Box)) {
                e.Place = plNone;
                continue;
            }
            if (!Shapes(e.Box) || !CellRange(e.Box, c0, c1, r0, r1)) {
                e.Place = plLoose;
                if (pass == 0) Loose.push_back(static_cast<int32_t>(slot));
                continue;
            }
            e.Place = plGrid;
            for (int32_t r = r0; r <= r1; ++r)
                for (int32_t c = c0; c <= c1; ++c) {
                    const size_t cell = static_cast<size_t>(r) * G.Cols + c;
                    if (pass == 0)
                        ++CellStart[cell + 1];
                    else
                        CellSlots[static_cast<size_t>(CellStart[cell]++)] = static_cast<int32_t>(slot);
                }
        }
        if (pass == 0) {
            for (size_t i = 1; i < CellStart.size(); ++i) CellStart[i] += CellStart[i - 1];
            CellSlots.assign(static_cast<size_t>(CellStart.back()), 0);
        } else {
            // Filling moved each start to the next cell's; shift them back.
            for (size_t i = CellStart.size() - 1; i > 0; --i) CellStart[i] = CellStart[i - 1];
            CellStart[0] = 0;
        }
    }
    PlacedLoose = Loose.size();
}

void TViewIndex::Refresh(int32_t slot) {
    TEntry& e = Entries[static_cast<size_t>(slot)];
    if (e.Place == plGone) return;
    const TMapObject* obj = Doc.FindById(e.Id);
    const TBBox box = obj ? Doc.ObjectBounds(obj) : BoxEmpty();
    // The points it uses now, so that a later move of one of them reaches it.
    if (UsersKnown && obj)
        NoteUsers(slot);
    else if (NamedKnown && obj)
        NoteNamed(obj);
    if (e.Place == plGrid && !BoxIsEmpty(box) && Shapes(box)) {
        int32_t a[4], b[4];
        CellRange(e.Box, a[0], a[1], a[2], a[3]);
        if (CellRange(box, b[0], b[1], b[2], b[3]) && std::equal(a, a + 4, b)) {
            e.Box = box; // still in the same cells
            return;
        }
    }
    e.Box = box;
    if (BoxIsEmpty(box)) {
        e.Place = plNone;
        return;
    }
    if (e.Place != plLoose) {
        e.Place = plLoose;
        Loose.push_back(slot);
    }
}

void TViewIndex::BringUpToDate() {
    if (!Built || Live != Doc.Objects.size()) Build();
    if (Walk) return;
    for (size_t i = 0; i < Pending.size(); ++i) Refresh(Pending[i]);
    Pending.clear();
    // Many changed boxes make every question test them one by one: place them in the grid again.
    // The bound grows with the root of the map, so that a command asking once per object it adds
    // or moves pays neither a test of a fixed share of the map nor a placing per object.
    const size_t changed = Loose.size() - PlacedLoose;
    if (changed > 1024 + 8 * static_cast<size_t>(std::sqrt(static_cast<double>(Live)))) Place();
}

void TViewIndex::ObjectsInBox(const TBBox& box, std::vector<TMapObject*>& out) {
    out.clear();
    BringUpToDate();
    if (Walk) {
        for (const auto& o : Doc.Objects) {
            const TBBox b = Doc.ObjectBounds(o.get());
            if (!BoxIsEmpty(b) && BoxesIntersect(b, box)) out.push_back(o.get());
        }
        return;
    }
    std::vector<int32_t> hits;
    auto take = [&](int32_t slot) {
        const TEntry& e = Entries[static_cast<size_t>(slot)];
        if (BoxesIntersect(e.Box, box)) hits.push_back(slot);
    };
    int32_t c0, c1, r0, r1;
    CellRange(box, c0, c1, r0, r1);
    // An inverted or NaN box is answered by the same test as any other, over every entry.
    const bool ordinary = box.MinX <= box.MaxX && box.MinY <= box.MaxY;
    if (!ordinary || int64_t(c1 - c0 + 1) * (r1 - r0 + 1) * 4 > int64_t(G.Cols) * G.Rows) {
        // Most of the map: reading every entry once, in order, is cheaper than the cells.
        for (size_t slot = 0; slot < Entries.size(); ++slot)
            if (Entries[slot].Place == plGrid || Entries[slot].Place == plLoose)
                take(static_cast<int32_t>(slot));
    } else {
        for (int32_t r = r0; r <= r1; ++r)
            for (int32_t c = c0; c <= c1; ++c) {
                const size_t cell = static_cast<size_t>(r) * G.Cols + c;
                for (int32_t k = CellStart[cell]; k < CellStart[cell + 1]; ++k)
                    if (Entries[static_cast<size_t>(CellSlots[static_cast<size_t>(k)])].Place == plGrid)
                        take(CellSlots[static_cast<size_t>(k)]);
            }
        for (int32_t slot : Loose)
            if (Entries[static_cast<size_t>(slot)].Place == plLoose) take(slot);
        // Slot order is document order; an object in several cells is listed once.
        std::sort(hits.begin(), hits.end());
        hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    }
    out.reserve(hits.size());
    for (int32_t slot : hits)
        if (TMapObject* o = Doc.FindById(Entries[static_cast<size_t>(slot)].Id)) out.push_back(o);
}

// ---- keeping in step

namespace {
// Pairs noted slot by slot in ascending order, sorted as std::sort would: counted out by point id,
// which keeps each id's slots in the order they came. Ids spread far wider than the pairs are sorted.
void SortBySlotOrder(std::vector<std::pair<int32_t, int32_t>>& pairs) {
    if (pairs.empty()) return;
    int64_t lo = pairs[0].first, hi = lo;
    for (const auto& [id, slot] : pairs) {
        lo = std::min<int64_t>(lo, id);
        hi = std::max<int64_t>(hi, id);
    }
    if (hi - lo > 4 * static_cast<int64_t>(pairs.size()) + 1024) {
        std::sort(pairs.begin(), pairs.end());
        return;
    }
    std::vector<int32_t> start(static_cast<size_t>(hi - lo) + 2, 0);
    for (const auto& [id, slot] : pairs) ++start[static_cast<size_t>(id - lo) + 1];
    for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    std::vector<std::pair<int32_t, int32_t>> sorted(pairs.size());
    for (const auto& pair : pairs)
        sorted[static_cast<size_t>(start[static_cast<size_t>(pair.first - lo)]++)] = pair;
    pairs.swap(sorted);
}
} // namespace

void TViewIndex::NoteUsers(int32_t slot) {
    const TMapObject* o = Doc.FindById(Entries[static_cast<size_t>(slot)].Id);
    if (!o) return;
    // The first gathering goes straight into the sorted pairs; later ones wait by point id.
    auto note = [&](int32_t id) {
        if (NamedKnown) MaxNamed = std::max(MaxNamed, id);
        if (!UsersKnown) {
            Users.push_back({id, slot});
            return;
        }
        RecentUsers[id].push_back(slot);
        ++RecentCount;
    };
    if (const auto* c = dynamic_cast<const TContourEnt*>(o)) note(c->TinId);
    for (int32_t id : Doc.ObjectPointIds(o)) note(id);
}

// The same ids NoteUsers pairs, read in place.
void TViewIndex::NoteNamed(const TMapObject* o) {
    auto note = [&](int32_t id) { MaxNamed = std::max(MaxNamed, id); };
    if (o->GetKind() == okPoint) return;
    if (const auto* poly = dynamic_cast<const TPolyEnt*>(o)) {
        for (const TIdArray& ring : poly->Rings)
            for (int32_t id : ring) note(id);
        return;
    }
    if (const auto* c = dynamic_cast<const TContourEnt*>(o)) note(c->TinId);
    for (int32_t id : Doc.ObjectPointIds(o)) note(id);
}

void TViewIndex::KnowUsers() {
    if (!UsersKnown) {
        for (size_t slot = 0; slot < Entries.size(); ++slot)
            if (Entries[slot].Place != plGone) NoteUsers(static_cast<int32_t>(slot));
        SortBySlotOrder(Users);
        Users.erase(std::unique(Users.begin(), Users.end()), Users.end());
        UsersKnown = true;
    }
    if (RecentCount > 4096 + Users.size() / 8) {
        // Only the new pairs are sorted; the two runs are then merged in one pass.
        const auto old = static_cast<std::ptrdiff_t>(Users.size());
        Users.reserve(Users.size() + RecentCount);
        for (const auto& [id, slots] : RecentUsers)
            for (int32_t slot : slots) Users.push_back({id, slot});
        RecentUsers.clear();
        RecentCount = 0;
        std::sort(Users.begin() + old, Users.end());
        std::inplace_merge(Users.begin(), Users.begin() + old, Users.end());
        Users.erase(std::unique(Users.begin(), Users.end()), Users.end());
    }
}

template <class F> void TViewIndex::ForEachUserSlot(int32_t id, F&& f) const {
    const auto range =
        std::equal_range(Users.begin(), Users.end(), std::pair<int32_t, int32_t>{id, INT32_MIN},
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto it = range.first; it != range.second; ++it) f(it->second);
    if (const auto it = RecentUsers.find(id); it != RecentUsers.end())
        for (int32_t slot : it->second) f(slot);
}

void TViewIndex::QueueUsersOf(int32_t id) {
    KnowUsers();
    // Gathered first: a TIN's turn below may regroup the pairs.
    std::vector<int32_t> slots;
    ForEachUserSlot(id, [&](int32_t slot) { slots.push_back(slot); });
    for (int32_t slot : slots) {
        Pending.push_back(slot);
        // A TIN that follows the point takes its contours along.
        const TEntry& e = Entries[static_cast<size_t>(slot)];
        if (e.Place == plGone || e.Id == id) continue;
        if (const TMapObject* o = Doc.FindById(e.Id); o && o->GetKind() == okTin) QueueUsersOf(e.Id);
    }
}

bool TViewIndex::PointUserCandidates(int32_t id, std::vector<TMapObject*>& out) {
    out.clear();
    BringUpToDate();
    if (Walk) return false;
    KnowUsers();
    std::vector<int32_t> slots;
    ForEachUserSlot(id, [&](int32_t slot) {
        if (Entries[static_cast<size_t>(slot)].Place != plGone) slots.push_back(slot);
    });
    // Slot order is document order.
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    out.reserve(slots.size());
    for (int32_t slot : slots)
        if (TMapObject* o = Doc.FindById(Entries[static_cast<size_t>(slot)].Id)) out.push_back(o);
    return true;
}

void TViewIndex::KnowSlots() {
    if (SlotsKnown) return;
    int32_t maxId = -1;
    for (const TEntry& e : Entries)
        if (e.Place != plGone) maxId = std::max(maxId, e.Id);
    SlotOf.Reserve(maxId, Live);
    for (size_t slot = 0; slot < Entries.size(); ++slot)
        if (Entries[slot].Place != plGone) SlotOf.Insert(Entries[slot].Id, static_cast<int32_t>(slot));
    SlotsKnown = true;
}

void TViewIndex::ReadyForChanges(size_t adding) {
    BringUpToDate();
    if (Walk) return;
    KnowSlots();
    // Each added object takes an entry and is queued about twice (added, then followed up). The
    // lists grow as they would have, only not in the middle of the changes.
    auto room = [](auto& list, size_t more) {
        if (list.size() + more > list.capacity())
            list.reserve(std::max(list.size() + more, 2 * list.capacity()));
    };
    room(Entries, adding);
    room(Pending, 2 * adding);
}

void TViewIndex::ObjectAdded(const TMapObject* obj) {
    if (!Built || Walk) {
        Built = false;
        return;
    }
    KnowSlots();
    const int32_t slot = static_cast<int32_t>(Entries.size());
    if (!SlotOf.Insert(obj->Id, slot)) {
        Built = false; // a second object of one id: the next question finds out
        return;
    }
    Entries.push_back({obj->Id, plNone, BoxEmpty()});
    ++Live;
    // Lines may name a point before it exists.
    Queue(slot, obj);
}

void TViewIndex::ObjectRemoving(const TMapObject* obj) {
    if (!Built || Walk) {
        Built = false;
        return;
    }
    KnowSlots();
    const int32_t slot = SlotOf.Find(obj->Id);
    if (slot < 0) return;
    Entries[static_cast<size_t>(slot)].Place = plGone;
    SlotOf.Erase(obj->Id);
    --Live;
    // Removing a point takes it out of the lines that use it.
    if (IsDependedOn(obj) && MayBeNamed(obj->Id)) QueueUsersOf(obj->Id);
}

void TViewIndex::ObjectChanged(const TMapObject* obj) {
    if (!Built || Walk) return;
    KnowSlots();
    const int32_t slot = SlotOf.Find(obj->Id);
    if (slot < 0) {
        Built = false;
        return;
    }
    Queue(slot, obj);
}

void TViewIndex::Queue(int32_t slot, const TMapObject* obj) {
    Pending.push_back(slot);
    if (UsersKnown)
        NoteUsers(slot);
    else if (NamedKnown)
        NoteNamed(obj);
    if (IsDependedOn(obj) && MayBeNamed(obj->Id)) QueueUsersOf(obj->Id);
}

// ---- the document's side

void TMapDoc::ObjectsInBox(const TBBox& box, TMapObjArray& out) const {
    if (!ViewIndex) ViewIndex = std::make_unique<TViewIndex>(*this);
    ViewIndex->ObjectsInBox(box, out);
}

void TMapDoc::ReadyViewIndexForChanges(size_t adding) const {
    if (!ViewIndex) ViewIndex = std::make_unique<TViewIndex>(*this);
    ViewIndex->ReadyForChanges(adding);
}

bool PointUsersFromIndex(const TMapDoc& doc, int32_t id, std::vector<TMapObject*>& out) {
    return doc.ViewIndex && doc.ViewIndex->PointUserCandidates(id, out);
}

void TMapDoc::ObjectGeometryChanged(const TMapObject* obj) {
    if (ViewIndex && obj) ViewIndex->ObjectChanged(obj);
}
