#pragma once
// The geometry of a stair drawn into a floor plan: the walking line at half the flight width from
// the wall, from the start edge to the end edge round the obstacles, and the step lines across the
// stair at equal stations along it, fanned (winders) or interrupted by landings at the turns; and
// the spiral stair round a circle. Nothing here touches the map, and nothing throws: a failure is
// a Hungarian message in TStairResult::Error.
//
// Coordinates are metres (X easting, Y northing); rings are open (the first point not repeated).
// The regions go through the clipping bridge at four decimals.
#include "model/uGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

struct TStairObstacle {
    TPtArray Points;
    bool Closed = false; // a polygon, else an open polyline
};
using TStairObstacleArray = std::vector<TStairObstacle>;

struct TStairInput {
    TPtArray Outline;
    TStairObstacleArray Obstacles;
    TPt StartPick; // near the start edge; spiral: gives the start angle
    TPt EndPick;
    int32_t Steps = 0; // 1 .. 200
    double Width = 0;  // 0: the length of the start edge
    int32_t Turn = 0;  // 0 winders, 1 landings
    bool Spiral = false;
    TPt Centre;
    double Radius = 0;
    double InnerRadius = 0; // the newel, 0 for none
    bool CounterClockwise = true;
};

using TStairLines = std::vector<TPtArray>;

struct TStairResult {
    bool Ok = false;
    std::string Error;
    TPtArray WalkLine;
    TStairLines StepLines; // two points each
    std::vector<double> StepStations;
    double Width = 0;
    double StartEdgeLength = 0;
    double WalkLength = 0;
    double Tread = 0;
};

using TRingList = std::vector<TPtArray>;

TStairResult BuildStair(const TStairInput& input);
// A full circle as an open ring with a chord deviation of 1 mm, for a circle used as an obstacle.
void CircleRing(TPtArray& ring, TPt centre, double radius);

// The start and end picks as the outline keeps them: easting (the surveyor's y), one blank and
// northing, invariant with at most 4 decimals. Parsing trims, splits at every blank and wants
// exactly two numbers ("," read as ".").
std::string FormatStairPoint(TPt p);
bool ParseStairPoint(const std::string& text, TPt& p);
