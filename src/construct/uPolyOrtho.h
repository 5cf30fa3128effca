#pragma once
// Squaring of polygons and polylines: sides within an angular tolerance of a right angle to their
// neighbour turn to the direction of the longest side plus a multiple of 90°, and the vertices move
// to the intersections of the turned sides. Fixed points never move. The planner reads the document
// only; the moves are applied by ApplyOrthoMoves. Coordinates are EOV metres, angles radians unless a
// name says degrees.
#include "model/uGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

class TMapDoc;
class TMapObject;

using TBoolArray = std::vector<bool>;

// One planned point move; area fitting uses it too.
struct TOrthoMove {
    int32_t Id = 0;
    TPt OldPos;
    TPt NewPos;
};
using TOrthoMoveArray = std::vector<TOrthoMove>;

struct TOrthoPolyResult {
    TMapObject* Obj = nullptr;
    int32_t Corners = 0;  // corners made right-angled
    int32_t Moved = 0;    // points of this object that move more than 1e-9 m
    double MaxShift = 0;  // metres
    bool Skipped = false; // left out because of the move limit
    std::string Msg;      // Hungarian remark, empty when there is none
};
using TOrthoPolyResultArray = std::vector<TOrthoPolyResult>;

struct TOrthoPlan {
    TOrthoMoveArray Moves; // every point that moves, each once
    TOrthoPolyResultArray Polys;
    int32_t Corners = 0;
    double MaxShift = 0;
    int32_t SharedMoved = 0; // moved points used also by objects outside the selection
};

// A polygon, or a polyline whose first ring has more than two vertices (a closing repeat not counted).
bool IsSquarable(const TMapObject* obj);

// Squares a closed ring (no repeated first point). fixed counts only when it has one flag per point.
// On failure msg holds the reason and newPts is a copy of pts.
bool SquareRing(const TPtArray& pts, double tolDeg, TPtArray& newPts, int32_t& corners, std::string& msg,
                const TBoolArray& fixed = {});
// The same for an open polyline; its end points are not corners.
bool SquarePolyline(const TPtArray& pts, double tolDeg, TPtArray& newPts, int32_t& corners, std::string& msg,
                    const TBoolArray& fixed = {});

// maxShift <= 0 means no limit. Changes nothing in the document.
void PlanOrtho(TOrthoPlan& plan, const TMapDoc& doc, const std::vector<TMapObject*>& objects, double tolDeg,
               double maxShift, const TIdArray& fixedIds);
// Sets every existing point of the moves to NewPos; returns their number and marks the document
// modified when it is above 0.
int32_t ApplyOrthoMoves(TMapDoc& doc, const TOrthoMoveArray& moves);

double NormalizeAnglePi(double a);      // into (-pi, pi]
TPt ProjectOnLine(TPt p, TPt a, TPt d); // d is a unit direction
TPt DirectionOfAngle(double theta);
