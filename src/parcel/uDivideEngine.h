#pragma once
// Dividing one parcel polygon by n − 1 parallel lines into n parts of given areas or of given
// weighted values (gold crown over quality classes, for example), with its covering polygons cut
// along and the plan finished for execution. Nothing here changes the document.
//
// Coordinates are metres (easting, northing), areas m². A point p lies on dividing line k when
// plan.Normal·p = plan.Offsets[k]; part k lies between lines k − 1 and k. The lines are found by
// bisection on the clipped area of the map rings (no clipping library), so that re-planning on
// every keystroke stays cheap; the clipping bridge cuts the final pieces once per strip.
#include "parcel/uAreaDivide.h"

#include <string>

enum TDivMode : int32_t {
    dmParallel = 0,      // the dividing lines run parallel to AB; part 1 lies along AB
    dmPerpendicular = 1, // the lines are perpendicular to AB; parts follow each other from A to B
};

// Fills plan. On failure plan.Ok is false and plan.Error holds the Hungarian message; nothing is
// thrown. parts: the target value of each part in order; weights empty for a division by area;
// unit: the unit of the weighted values in the sum message; covering may be nullptr.
void DividePolygon(TDivPlan& plan, const TMapDoc& doc, const TMapObject* polygon, TPt a, TPt b, int32_t mode,
                   bool reverse, const TAreaArray& parts, const TDivWeightArray& weights,
                   const std::string& unit, const TMapObjArray* covering);
void DividePolygonByArea(TDivPlan& plan, const TMapDoc& doc, const TMapObject* polygon, TPt a, TPt b,
                         int32_t mode, bool reverse, const TAreaArray& parts, const TMapObjArray* covering);

// The area of the polygon where normal·p <= offset (holes subtracted).
double AreaBelowLine(const TMapDoc& doc, const TMapObject* polygon, TPt normal, double offset);
// The same on rings: ring 0 the outline, the others holes.
double RingsAreaBelowLine(const TPtRings& rings, TPt normal, double offset);
// Σ Weight × AreaBelowLine over the weights whose Weight is not 0.
double WeightedAreaBelowLine(const TMapDoc& doc, const TDivWeightArray& weights, TPt normal, double offset);
// Σ Weight × area of the weight's polygon.
double WeightedTotal(const TMapDoc& doc, const TDivWeightArray& weights);
// The weighted value of each part of a plan (one per piece).
TAreaArray PartValues(const TMapDoc& doc, const TDivPlan& plan, const TDivWeightArray& weights);
