#pragma once
// Control survey: a second measurement of detail points kept in the same map as the first. The
// two sets are told apart by point-number and point-code ranges, each control point is paired
// one-to-one with the nearest first point within a search radius, and the pairs can be written
// on the map as labels such as "13:54". The parameters live in the map data under "ellmeres."
// keys, so that a printed protocol computes with the same settings. The report table is built by
// reports/uCsReport.
#include "model/uMapDoc.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A numeric range as two texts; an empty bound is open.
struct TCsRange {
    std::string Lo;
    std::string Hi;
    bool operator==(const TCsRange&) const = default;
};

struct TCsParams {
    TCsRange MeasNo;              // point numbers of the first measurement
    TCsRange MeasCode{"2", "99"}; // point codes of the first measurement
    TCsRange CtrlNo;
    TCsRange CtrlCode{"1", "1"};
    bool CtrlByNo = false;     // both roles use the first ranges; the larger number of a pair controls
    double Radius = 0.1;       // metres
    bool OnlySelected = false; // never stored in the map
    std::string Separator = ":";
    bool DropCtrlLabels = true;
};

// One pair; Meas and Ctrl point into the document. DY, DX: control minus first, easting and northing.
struct TCsPair {
    TMapPoint* Meas = nullptr;
    TMapPoint* Ctrl = nullptr;
    double DY = 0;
    double DX = 0;
    double DM = 0; // 0 without heights
    double D2D = 0;
    double D3D = 0; // 0 without heights
    bool HasZ = false;
};
using TCsPairs = std::vector<TCsPair>;
using TCsPointArray = std::vector<TMapPoint*>;

// Valid until the document changes.
struct TCsResult {
    TCsPairs Pairs;
    TCsPointArray Unpaired; // control points without pair, in point-number order
    int32_t FirstCount = 0;
    int32_t CtrlCount = 0;
};

struct TCsStats {
    int32_t Count = 0;
    double Mean = 0;
    double Rms = 0;  // sqrt(sum d^2 / n)
    double Rms1 = 0; // sqrt(sum d^2 / 2n): one measurement's mean error
};

struct TCsApplyCounts {
    int32_t Modified = 0;
    int32_t Created = 0;
    int32_t Deleted = 0;
    int32_t Failed = 0; // first points left without label: the target layer refuses texts
};

inline constexpr int32_t CsParamCount = 12;
inline constexpr const char* CsKeyPrefix = "ellmeres.";

// Difference components of CsPairValue and CsStatistics.
enum TCsComponent : int32_t { ccDY = 0, ccDX = 1, ccDM = 2, ccD2D = 3, ccD3D = 4 };

void InitCsParams(TCsParams& params);
// The stored text of parameter index 0..11 (empty outside): ranges as typed, the radius with at
// most 3 decimals, flags as "1"/"0" (CtrlByNo "1" or empty).
std::string CsParamText(const TCsParams& params, int32_t index);
// The map-data key of index 0..11, "ellmeres." and the name.
std::string CsParamKey(int32_t index);
// False (defaults kept) for no document or a missing, unreadable or non-positive radius.
bool LoadCsParams(const TMapDoc* doc, TCsParams& params);
bool CsParamsUnchanged(const TMapDoc* doc, const TCsParams& params);
// Writes the values that differ; the caller pushes the undo step and marks the document modified.
void SaveCsParams(TMapDoc* doc, const TCsParams& params);

// Both bounds empty: always true. Otherwise text must be a number within the numeric bounds; a
// bound that is no number imposes nothing.
bool InCsRange(std::string_view text, const TCsRange& range);
// Numbers by value, otherwise texts with ASCII letters folded, the shorter first. Mixed numbers
// and texts make cycles: never hand it to std::sort.
int32_t CsComparePointNumbers(std::string_view a, std::string_view b);

void PairControlPoints(TCsResult& result, const TMapDoc& doc, const TCsParams& params);
// False for dM and d3D of a pair without heights; an unknown component reads as d3D.
bool CsPairValue(const TCsPair& pair, int32_t component, double& value);
void CsStatistics(TCsStats& stats, const TCsPairs& pairs, int32_t component);

// 4 mm on paper at the template's map scale.
double CsLabelSearchRadius(const TMapDoc& doc);
// The number label of point, or nullptr; texts in skip are ignored.
TTextEnt* FindNumberLabel(const TMapDoc& doc, const TMapPoint* point, const std::vector<TTextEnt*>* skip);
// Writes "{$name}" + separator + control number on each first point's label; the caller pushes
// the undo step before and refreshes after.
void ApplyCsLabels(TCsApplyCounts& counts, TMapDoc& doc, const TCsPairs& pairs, const TCsParams& params);
