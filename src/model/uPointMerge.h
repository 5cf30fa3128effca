#pragma once
// Merges many point pairs into one document at the cost of one walk over its objects: the merger
// knows which lines, polygons, arcs and TINs use each point (built once, kept in step as merges move
// references), and frees the dropped points together when it finishes. Each Merge decides and does
// exactly what TMapDoc::MergePoints does for that pair at that moment, so a run of merges ends with
// the same map as the same calls one by one.
#include "model/uMapDoc.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TPointMerger {
public:
    explicit TPointMerger(TMapDoc& doc);
    ~TPointMerger();
    TPointMerger(const TPointMerger&) = delete;
    TPointMerger& operator=(const TPointMerger&) = delete;

    // Puts drop's place in every line, polygon, arc and TIN onto keep. Refuses (false, nothing
    // changed) a pair that is not two distinct live points of the document, and one that would leave
    // an arc on a single point or a ring invalid; conflict then names that object.
    bool Merge(TMapPoint* keep, TMapPoint* drop, TMapObject*& conflict);
    // Frees the dropped points; the destructor does it when not called.
    void Finish();

private:
    bool IsLive(const TMapPoint* p) const;

    TMapDoc& Doc;
    std::unordered_map<int32_t, std::vector<TMapObject*>> Users;
    std::unordered_set<int32_t> DroppedSet;
    TIdArray Dropped;
};
