#pragma once
// The objects of a map by position: each object's bounds (TMapDoc::ObjectBounds) in a grid, so that the
// objects meeting a view are found at the cost of what is in view, not of the whole map.
//
// Keeping in step. The index belongs to its document (TMapDoc::ObjectsInBox builds it at the first
// question) and holds object ids, never pointers. The document tells it of every object added or
// removed and of every change reported through AfterObjectChanged or ObjectGeometryChanged; a change
// of a point reaches the lines, arcs and TINs that use it. A replaced object list (load, undo, Clear)
// drops the index. Bounds are brought up to date when the next question comes, so a batch of changes
// costs one refresh per object.
#include "model/uDenseIdMap.h"
#include "model/uGeometry.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class TMapDoc;
class TMapObject;

class TViewIndex {
public:
    explicit TViewIndex(const TMapDoc& doc) : Doc(doc) {}

    // The objects whose bounds meet box (touching counts), in document order; never one with empty
    // bounds.
    void ObjectsInBox(const TBBox& box, std::vector<TMapObject*>& out);

    // The objects that named point id as a vertex when they were last reported, in document order,
    // each once; a few may no longer use it (the caller tests each). False when the index cannot
    // tell (ids not unique): the caller walks the list.
    bool PointUserCandidates(int32_t id, std::vector<TMapObject*>& out);

    // Brought up to date, and ready to be told of many changes, about adding new objects among
    // them. Reads the map only.
    void ReadyForChanges(size_t adding);

    void ObjectAdded(const TMapObject* obj);
    void ObjectRemoving(const TMapObject* obj);
    void ObjectChanged(const TMapObject* obj);

private:
    enum TPlace : uint8_t { plNone, plGrid, plLoose, plGone };
    struct TEntry {
        int32_t Id;
        TPlace Place;
        TBBox Box;
    };
    void Build();
    void KnowSlots();
    void Place();
    void Refresh(int32_t slot);
    void BringUpToDate();
    // Bounds of slot (holding obj) to be computed again, with those of the lines using obj.
    void Queue(int32_t slot, const TMapObject* obj);
    void NoteUsers(int32_t slot);
    void NoteNamed(const TMapObject* o);
    bool MayBeNamed(int32_t id) const { return !NamedKnown || id <= MaxNamed; }
    void QueueUsersOf(int32_t pointId);
    void KnowUsers();
    // The slots paired with id, in no order and possibly twice.
    template <class F> void ForEachUserSlot(int32_t id, F&& f) const;
    bool CellRange(const TBBox& b, int32_t& c0, int32_t& c1, int32_t& r0, int32_t& r1) const;

    const TMapDoc& Doc;
    bool Built = false;
    bool Walk = false; // ids not unique (or not all in the id index): every question walks the list
    // One entry a slot in document order: slots of removed objects stay, marked gone, until the next
    // build, so that slot order remains document order.
    std::vector<TEntry> Entries;
    // Slots by id, made at the first change after a build.
    TDenseIdMap<int32_t> SlotOf{-1};
    bool SlotsKnown = false;
    size_t Live = 0;
    // Cells row by row (first slot of each cell in CellStart, one more than cells); boxes beyond
    // the grid are clamped into its border cells. Big, odd or changed boxes are in Loose, tested one by one.
    std::vector<int32_t> CellStart, CellSlots, Loose;
    // How many of Loose were there at the last placing: big and odd boxes, which placing keeps loose.
    size_t PlacedLoose = 0;
    TGridShape G;
    // Slots whose bounds are to be computed again before the next answer.
    std::vector<int32_t> Pending;
    // Users of points: (point id, slot) pairs, sorted, and the slots noted since by point id; made at
    // the first change of a point. A pair may be stale; refreshing an object that no longer uses the
    // point is harmless.
    bool UsersKnown = false;
    std::vector<std::pair<int32_t, int32_t>> Users;
    std::unordered_map<int32_t, std::vector<int32_t>> RecentUsers;
    size_t RecentCount = 0;
    // The highest id any object named as a point or TIN since the build: a new point above it has no
    // user to refresh, so adding one needs no gathering of every point's users.
    bool NamedKnown = false;
    int32_t MaxNamed = 0;
};

// The objects the document's view index pairs with point id, in list order (a few may no longer use
// it); false when the document has no index or the index cannot tell.
bool PointUsersFromIndex(const TMapDoc& doc, int32_t id, std::vector<TMapObject*>& out);
