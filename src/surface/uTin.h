#pragma once
// Queries on a built TIN.
#include "model/uGeometry.h"

#include <cstdint>

class TMapDoc;
class TTinEnt;

// The first triangle in index order (switched-off ones included) whose points exist and that
// contains the location, its boundary included; -1 when none. Until the TIN queries are built here
// it answers -1.
int32_t FindTinTriangleAt(const TMapDoc& doc, const TTinEnt& tin, TPt location);
// The sum of the absolute areas of the triangles that are switched on and whose points exist.
double TinEnabledArea(const TMapDoc& doc, const TTinEnt& tin);
