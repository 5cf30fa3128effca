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

// The statistics of a TIN for the property panel, the contour command and the volumes.
struct TTinStats {
    int32_t Triangles = 0;
    int32_t Usable = 0; // switched on, with existing points
    int32_t Points = 0;
    int32_t NoZTriangles = 0;
    double ZMin = 0, ZMax = 0, ZMean = 0;
    double Area = 0, Surface = 0;
    double Volume0 = 0, VolumeZMin = 0, VolumeAbove = 0, VolumeBelow = 0;
    double MeanSlope = 0; // percent
};
// False when there is nothing to tell. Until the statistics are computed here it answers false.
bool ComputeTinStatistics(TTinStats& stats, const TMapDoc& doc, const TTinEnt& tin);
