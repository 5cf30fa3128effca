#pragma once
// The rights of way of a utility line: the parcels its safety zone touches, for the area statement.
#include <cstdint>
#include <string>
#include <vector>

class TMapDoc;

// One affected parcel, in the order of its running number.
struct TVjParcel {
    int32_t No = 0;
    std::string Telepules;
    std::string Hrsz;
    double ZoneArea = 0; // m²
};

// A rights-of-way computation over the default layers.
class TVezjogReport {
public:
    int32_t ZoneLayer = 22;   // safety zone
    int32_t LineLayer = 108;  // route
    int32_t TrafoLayer = 109; // transformer stations
    std::vector<TVjParcel> Parcels;
    std::vector<std::string> Warnings;
};

// Fills report from map, never changing the map; problems become warnings. Until the computation is
// built no parcel is found.
void ComputeRightOfWay(TVezjogReport& report, const TMapDoc& map);
