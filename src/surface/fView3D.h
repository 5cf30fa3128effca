#pragma once
// The 3D view of a TIN.
#include "model/uMapDoc.h"

#include <functional>

class TTinEnt;

// Opens the view for map on tin (nil: the map's first TIN); isMapOpen answers whether a map is
// still open. Until the view is built, a box says so.
void ShowView3D(TMapDoc* map, TTinEnt* tin, std::function<bool(TMapDoc*)> isMapOpen);
// Whether a TIN lies in any map open beside doc (doc's project list), or in doc itself when it
// has none; false for nil.
bool HasTinObject(const TMapDoc* doc);
