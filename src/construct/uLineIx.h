#pragma once
// The intersection of a first line with any number of picked lines: the picked elements, the
// segments that take part, the intersection rows and the planned vertex insertions into the lines
// the points lie on. Items find their objects again by id at every computation, since undo
// replaces the objects.
#include "construct/uBaseline.h"

#include <cstdint>
#include <vector>

class TMapDoc;

// One picked line: a side of a polyline or polygon, or the line through two points.
struct TLineIxItem {
    TBaseline Line;
    int32_t ObjId = 0; // 0 without an object
};
using TLineIxItems = std::vector<TLineIxItem>;

// One segment taking part; Ext*: may be extended beyond that end in the second pass.
struct TLineIxSeg {
    TPt A;
    TPt B;
    int32_t Ring = 0;
    int32_t Side = 0;
    bool ExtStart = false;
    bool ExtEnd = false;
};
using TLineIxSegs = std::vector<TLineIxSeg>;

struct TLineIxHit {
    int32_t Item = 0;   // index into the items
    bool OnSeg = false; // strictly inside that item's segment
};

// One intersection point. Key orders the rows along the first line: its segment index times
// 10 000 000 plus the distance along that segment.
struct TLineIxRow {
    TPt P;
    bool OnBase = false;
    double Key = 0;
    std::vector<TLineIxHit> Hits;
};
using TLineIxRows = std::vector<TLineIxRow>;

// A planned vertex after the start vertex of Side of ring Ring, Dist metres from it.
struct THitIns {
    TPolyEnt* Obj = nullptr;
    int32_t Ring = 0;
    int32_t Side = 0;
    double Dist = 0;
    int32_t PointId = 0;
};
using THitInsArray = std::vector<THitIns>;

// The same element: the same object (and in segment mode the same ring and side), or two ends
// coinciding within 1e-6 in either order.
bool SameLineIxItem(const TLineIxItem& a, const TLineIxItem& b, bool whole);
// Removes every item that is the same as line; appends line when none was. True when appended.
bool ToggleLineIxItem(TLineIxItems& items, const TBaseline& line, bool whole);
// Finds the objects again by id and re-reads the ends from their points. Items whose object is
// gone are dropped; a first line whose object is gone stays the line through its ends.
void RefreshLineIxItems(const TMapDoc& map, TBaseline& base, int32_t baseId, TLineIxItems& items);
// A-B alone in segment mode or without an object, else every side of every ring.
TLineIxSegs LineIxSegments(const TMapDoc& map, const TBaseline& line, bool whole);
// Refreshes the lines, then the rows sorted along the first line; missCount: items meeting nothing.
TLineIxRows ComputeLineIntersections(const TMapDoc& map, TBaseline& base, int32_t baseId, TLineIxItems& items,
                                     bool whole, int32_t& missCount);
// Plans pointId at p into the nearest side of obj within 1e-4, unless obj holds the point already.
void PlanHitInsertion(THitInsArray& plan, const TMapDoc& map, TPolyEnt* obj, int32_t pointId, TPt p);
// Inserts the planned vertices object by object and ring by ring from the back, so several points
// of one side stay in order along it.
void ApplyHitInsertions(const THitInsArray& plan);
