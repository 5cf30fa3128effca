#pragma once
// The topology kinds (vertex without point, overlap, gap, polygon matches, uncovered part,
// contained point, point in polygon, vertex, crossing, attachment, near point) between the objects
// of one or two layer lists, with the two toolkits they rest on: a uniform grid index over item
// numbers and the measures of polygons as integer paths of the clipping bridge (coordinates times
// ClipScale, 0.1 mm). Areas are m², lengths m. Nothing here raises: coordinates the clipping
// engine cannot take become a finding on the object concerned.
#include "checks/uCheckKinds.h"
#include "model/uClipBridge.h"
#include "model/uGeometry.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class TMapDoc;
class TPolyEnt;

// A uniform grid of 25 m cells over item numbers (positions in a list the caller keeps). A box
// counts in every cell its closed extent touches. Queries return candidates, each item once.
class TGridIndex {
public:
    static constexpr double CellSize = 25.0;
    // Boxes whose cell estimate is above this go to a list every query returns (empty boxes too).
    static constexpr double MaxCellsPerItem = 250000.0;

    void Insert(int32_t item, const TBBox& box);
    // The items that may touch box: the big items first, then the cell items in cell order (x
    // outer, y inner). A box spanning more than occupied cells + 1024 cells returns every item in
    // insertion order.
    void Query(const TBBox& box, std::vector<int32_t>& result);

private:
    std::unordered_map<int64_t, std::vector<int32_t>> Cells;
    std::vector<int32_t> AllItems;
    std::vector<int32_t> BigItems;
    std::vector<int32_t> Marks; // the last query stamp that returned each item
    int32_t Stamp = 0;
};

// The number of cells a box spans ((h / 25 + 2) × (w / 25 + 2)); +infinity for an empty box or
// coordinates of 1e12 and beyond.
double GridCellEstimate(const TBBox& box);
TBBox PointBox(TPt p, double margin);
TBBox SegmentBox(TPt a, TPt b, double margin);

Path64 RingToPath64(const TPtArray& ring);
TPtArray Path64ToRing(const Path64& path);
// Every ring of a line or polygon from its points (missing points dropped), united under the
// even-odd rule so that inner rings become holes whatever their orientation. Throws EClipError
// for coordinates beyond the engine's range.
Paths64 PolyToPaths64(const TMapDoc& doc, const TPolyEnt* poly);
// |sum of signed areas| in m²; holes subtract when the paths are a clipping result.
double PathsArea(const Paths64& paths);
// Shrinking the region by r (miter joins, limit 2) leaves nothing.
bool ErodesAway(const Paths64& paths, double r);
// The region is wider than width somewhere; any region with area is wider than 0.
bool IsWiderThan(const Paths64& paths, double width);
// The diameter of the widest inscribed disc, by bisection on the erosion radius; 0 without area.
double EstimateWidth(const Paths64& paths);
// An inside point of the path with the largest area; (0, 0) with no path.
TPt LargestPieceLabelPoint(const Paths64& paths);

// Runs one rule of the kinds ckVertexNoPoint .. ckNearPoint and appends its findings; other kinds
// do nothing. tolerance is the rule's effective one, in the kind's unit.
void RunTopologyCheck(TMapDoc& doc, const TCheckRule& rule, TCheckKind kind, double tolerance,
                      TCheckIssueList& issues, bool onlySelected);
