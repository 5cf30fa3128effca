#pragma once
// The safety-zone split: the zone of a utility line cut into one piece per parcel, numbered and
// labelled, with the route and zone points renumbered.
#include <cstdint>
#include <string>

class TMapDoc;

// The options of one split; the field names are the keys of the options' text form.
struct TVjSplitOptions {
    int32_t line = 108;
    int32_t zone = 22;
    int32_t trafo = 109;
    int32_t number = 107;
    int32_t label = 107;
    double minArea = 0.5; // m²
    bool lineRenumber = true;
    int64_t lineNo = 201;
    std::string lineCode = "3336";
    bool zoneRenumber = true;
    int64_t zoneNo = 301;
    std::string zoneCode = "5216";
    int32_t order = 0;
    double flag = 10; // drawing mm
};

// What one split did; all zero at its start.
struct TVjSplitResult {
    int32_t PieceCount = 0;
    int32_t ParcelCount = 0;
    int32_t DroppedCount = 0;
    int32_t NumbersCreated = 0;
    int32_t LabelsCreated = 0;
    int32_t LabelsRemoved = 0;
    int32_t LinePointsRenumbered = 0;
    int32_t ZonePointsRenumbered = 0;
    int64_t LastLinePointNo = 0;
    int64_t FirstZonePointNo = 0;
    int32_t LabelLayersOff = 0;
    int32_t TrafoMarked = 0;
};

// Splits the zone of map; true after a complete split, false with a Hungarian message otherwise
// (the caller reverts its undo step on false: a failure can come after points were renumbered).
// Until the split is built it refuses and changes nothing.
bool SplitSafetyZone(TMapDoc& map, const TVjSplitOptions& options, TVjSplitResult& result,
                     std::string& message);
