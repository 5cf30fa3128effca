#pragma once
// Point-number and change-area services of maps that follow the E-ING template.
#include <cstdint>

class TMapDoc;

// The scale implied by the location class (FEKVES) of the first change-area parcel, in the order of
// the map datum "gmlGeobjIds": "3719" 1000, "3720" 4000, "3721" 2000, any other value 0; 0 when no
// listed parcel has a FEKVES value.
int32_t DetailPointStartNo(const TMapDoc& doc);
