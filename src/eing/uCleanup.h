#pragma once
// The map cleanup: duplicate objects, zero-length segments, degenerate objects, empty texts and
// orphan technical points are counted and removed by kind. Objects on locked layers are never
// counted or touched. Nothing here pushes an undo step: the dialog wraps a run in one.
#include "model/uMapDoc.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>

enum TCleanKind : int32_t { clDuplicate = 0, clZeroSegment, clDegenerate, clEmptyText, clOrphanPoint };
inline constexpr int32_t CleanKindCount = 5;
// A set of kinds: bit (1 << kind).
inline constexpr int32_t CleanKindFlag(TCleanKind k) {
    return 1 << k;
}
inline constexpr int32_t AllCleanKinds = (1 << CleanKindCount) - 1;

struct TCleanCounts {
    std::array<int32_t, CleanKindCount> Counts{};
    int32_t& operator[](TCleanKind k) { return Counts[static_cast<size_t>(k)]; }
    int32_t operator[](TCleanKind k) const { return Counts[static_cast<size_t>(k)]; }
    int32_t Total() const;
};

// Without a layer definition an object counts as unlocked.
bool IsLayerUnlocked(const TMapDoc& doc, const TMapObject* obj);
// The ids that lines, polygons, arcs, circles and TINs refer to.
std::unordered_set<int32_t> PointIdsUsedByObjects(const TMapDoc& doc);
// The objects on unlocked layers that a finding of the check kind (default settings, whole map)
// names, each once, in finding order.
TMapObjArray CheckFindings(TMapDoc& doc, int32_t checkKind);
// The properties outside the geometry: equal keys agree in all of them. Internal to one run.
std::string ObjectContentKey(const TMapObject* obj);
// The later object of each pair of equal ones (geometry within 1 mm and content), in object order;
// kept, when given, gets the earlier one of each at the same position.
TMapObjArray FindDuplicates(TMapDoc& doc, TMapObjArray* kept);
// Deletes the duplicates; a duplicate point used as a vertex is merged into its kept point.
int32_t RemoveDuplicates(TMapDoc& doc);
// A ring left with too few vertices after dropping the ones within 1 mm, or (polygon) with an area
// below 0.0001 m² that is flat or does not cross itself.
bool RingIsDegenerate(const TMapDoc& doc, const TPolyEnt* poly, int32_t ring);
// Degenerate lines and polygons and degenerate holes; with apply they are deleted.
int32_t CleanDegenerate(TMapDoc& doc, bool apply);
// Texts with a blank text and no smart template.
TMapObjArray EmptyTexts(const TMapDoc& doc);
// Plain vertex points that nothing uses.
TMapObjArray OrphanTechnicalPoints(const TMapDoc& doc);
TCleanCounts CountCleanKinds(TMapDoc& doc);
// Runs the chosen kinds (flags) in the order zero segments, degenerate, duplicates, empty texts,
// orphans, each on what the previous left.
TCleanCounts RunCleanup(TMapDoc& doc, int32_t kinds);
