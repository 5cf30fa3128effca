#pragma once
// Finding map objects by an expression, by value conditions, by position against selected areas
// and by relation to selected points, and combining what was found with the selection. The
// finders walk the objects in document order, return ids in that order and change nothing.
#include "model/uGeometry.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TMapDoc;
class TMapObject;
class TTableDef;
class TFieldDef;

enum TSelectMode : int32_t { smNew = 0, smAdd = 1, smRemove = 2, smIntersect = 3 };
extern const std::array<const char*, 4> SelectModeText;

enum TValueOp : int32_t {
    voNone = 0,
    voEq,
    voNe,
    voLt,
    voLe,
    voGt,
    voGe,
    voContains,
    voStarts,
    voEmpty,
    voNotEmpty
};
extern const std::array<const char*, 11> ValueOpText;
extern const std::array<const char*, 9> ValueVariables;

// table nullptr: all objects, each judged by its own table.
bool SelectByExpression(TMapDoc& doc, const TTableDef* table, const std::string& expression, TIdArray& ids,
                        std::string& message);
void ApplySelection(TIdArray& selection, const TMapDoc& doc, const TIdArray& found, TSelectMode mode);

void BuildValueCondition(std::string& text, const std::string& fieldName, TValueOp op,
                         const std::string& value, bool numeric);
void JoinConditions(std::string& text, const std::vector<std::string>& conditions, bool any);
TValueOp ValueOpFromText(std::string_view text);
bool IsNumericField(const TFieldDef* field);
bool IsNumericVariable(std::string_view name);

// ---- location and relation
struct TLocGeom {
    TPtRings Rings; // ring 0 outer or the only point list, then holes; no closing duplicate
    bool IsArea = false;
    TBBox Box;
};
using TLocGeomArray = std::vector<TLocGeom>;

struct TPlace {
    double X = 0;
    double Y = 0;
    TMapObject* Obj = nullptr;
};
using TPlaceArray = std::vector<TPlace>;

bool BuildLocGeom(const TMapDoc& doc, const TMapObject* obj, TLocGeom& geom);
// 1 inside, 0 on the boundary (within 1 mm), -1 outside.
int32_t PointVsArea(TPt p, const TLocGeom& area);
bool SegmentsMeet(TPt a1, TPt a2, TPt b1, TPt b2, bool strict);
bool AnySegmentsMeet(const TLocGeom& g, const TLocGeom& h, bool strict);
bool GeomTouchesArea(const TLocGeom& g, const TLocGeom& area);
bool GeomWithinArea(const TLocGeom& g, const TLocGeom& area);
bool GeomOnBoundary(const TLocGeom& g, const TLocGeom& area);
double GeomDistance(const TLocGeom& g, const TLocGeom& h);
double DistToGeom(const TLocGeom& g, TPt p);

void SortPlacesByX(TPlaceArray& places);
size_t LowerBoundX(const TPlaceArray& places, double x);
TMapObject* NearestPlace(const TPlaceArray& places, TPt p, double tolerance);

// relation 0 inside, 1 touching, 2 outside, 3 on the boundary of the selected areas, 4 within the
// distance of any selected object.
bool SelectByLocation(const TMapDoc& doc, const TTableDef* table, const TIdArray& references,
                      int32_t relation, double distance, TIdArray& ids, std::string& message);
// relation 0 the points of the selected objects; 1 polylines, 2 polygons, 3 arcs and circles using
// a selected point; 4 texts, 5 symbols standing within the tolerance (metres) of a selected point.
void SelectByRelation(TIdArray& ids, const TMapDoc& doc, const TTableDef* table, const TIdArray& references,
                      int32_t relation, double tolerance);
