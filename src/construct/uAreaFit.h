#pragma once
// Area fitting: moves the vertices of polygons so that each takes a wanted area (m²). A polygon that
// shares no movable vertex with another selected polygon shifts its free sides parallel by one common
// distance; polygons sharing movable vertices form a block fitted together by a minimum-norm
// Gauss-Newton adjustment of their free outer-ring vertices. Fixed points never move and a side with a
// fixed end stays in place. The planner reads the document only.
#include "construct/uPolyOrtho.h"

#include <map>

class TPolyEnt;

struct TAreaFitPolyResult {
    TMapObject* Obj = nullptr;
    double CurArea = 0;
    double NewArea = 0;
    double Target = 0; // NaN when none was given
    double Shift = 0;  // parallel shift of a single fit, positive outwards; NaN otherwise
    int32_t Moved = 0;
    double MaxShift = 0;
    bool Fitted = false;
    std::string Msg;
};
using TAreaFitPolyResultArray = std::vector<TAreaFitPolyResult>;

struct TAreaFitPlan {
    TOrthoMoveArray Moves;
    TAreaFitPolyResultArray Polys;
    double MaxShift = 0;
    double SumCur = 0;
    double SumNew = 0;
    int32_t SharedMoved = 0;
};

using TPointPositions = std::map<int32_t, TPt>;

// targets[i] is the wanted area of objects[i]; a missing element or NaN means none.
void PlanAreaFit(TAreaFitPlan& plan, const TMapDoc& doc, const std::vector<TMapObject*>& objects,
                 const std::vector<double>& targets, const TIdArray& fixedIds);
bool FitRingArea(const TPtArray& pts, const TBoolArray& fixed, double target, TPtArray& newPts, double& shift,
                 std::string& msg);
void ShiftSides(TPtArray& res, const TPtArray& pts, const TBoolArray& fixedVertex,
                const TBoolArray& movableSide, const std::vector<double>& nx, const std::vector<double>& ny,
                double t);
// On success writes the new positions of all unknowns into positions.
bool FitAreasJointly(const TMapDoc& doc, const std::vector<TPolyEnt*>& polys,
                     const std::vector<double>& targets, const std::map<int32_t, int32_t>& unknowns,
                     TPointPositions& positions, std::string& msg);
// a is n × n row-major; both are overwritten, b with the solution. False on a pivot below 1e-12.
bool SolveLinearSystem(std::vector<double>& a, std::vector<double>& b, int32_t n);
// A missing point counts as (0, 0).
double PolyAreaWith(const TMapDoc& doc, const TPolyEnt* poly, const TPointPositions& positions);
int32_t ApplyAreaFitMoves(TMapDoc& doc, const TOrthoMoveArray& moves);
