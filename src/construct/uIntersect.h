#pragma once
// The points where polylines and polygons cross one another, with the places where each crossing
// would become a vertex of the objects it lies on inside a side. Crossings at which both objects
// have a vertex are no results; polylines are never extended.
#include "model/uGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

class TMapDoc;
class TPolyEnt;

// An object that a crossing lies on inside side Side of ring Ring, Dist metres from its start.
struct TIxHit {
    TPolyEnt* Obj = nullptr;
    int32_t Ring = 0;
    int32_t Side = 0;
    double Dist = 0;
};

// One crossing. PointId: the vertex of an object it lies on, else an existing point within 1e-4,
// else 0 (a new point). Hits: at most one per object and ring. Text1, Text2: the two objects of
// the first crossing found here, "Poligon #12 (töréspont)" or "... (szakaszon)".
struct TIxPoint {
    TPt P;
    int32_t PointId = 0;
    std::vector<TIxHit> Hits;
    std::string Text1;
    std::string Text2;
};
using TIxArray = std::vector<TIxPoint>;

// Every pair of objects in list order, ring by ring and side by side; a crossing within 1e-4 of
// an earlier one joins it. The results stay in the order of their discovery.
TIxArray ComputeObjectIntersections(const TMapDoc& map, const std::vector<TPolyEnt*>& objects);
