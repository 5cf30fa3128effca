#pragma once
// One polygon of the map (an outer ring and any holes) cut into pieces along polylines, on a planar
// graph of its own: nodes, split segments, edges and faces traced by angle, each face finished by
// one clipping difference that carves out the holes and the faces nested in it. A polygon is split
// only where the lines cross it completely; dangling stretches are dropped. Gaps and overshoots up
// to the tolerance between a line's end and the boundary, and nearly coincident vertices, close.
#include "model/uClipBridge.h"
#include "model/uGeometry.h"
#include "model/uMapDoc.h"
#include "parcel/uAreaDivide.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// Cutting lines from the rings of the polylines and polygons of the list (list order, ring order);
// a polygon's ring is closed by repeating its first point so that it cuts along its whole boundary.
// Rings of fewer than 2 points and other kinds are skipped; ids gets each line's object id.
void CollectCutLines(TRingArray& lines, const TMapDoc& doc, const TMapObjArray& objects, TIdArray& ids);

// Cuts the polygon by the lines with the tolerance in metres. Returns the number of pieces when it
// was split into two or more, else 1 with no pieces. Pieces run north to south (northings within
// 1e-6 m equal), then west to east, Part their position; outer rings clockwise, holes counter-
// clockwise, pieces and holes under 0.001 m² dropped. segs: the stretches of the lines through the
// interior; usedLines: indices into lines (not object ids), once each, in order of first use.
// onlyEnters: the result is 1 and some line runs through the interior. A polygon whose rings hold a
// coordinate that is not a number is not split. Throws EClipError for coordinates beyond the
// clipping range, with every output empty.
int32_t SplitPolygonByLines(const TMapDoc& doc, const TPolyEnt* polygon, const TRingArray& lines,
                            double tolerance, TDivPieceArray& pieces, TDivSegArray& segs, bool& onlyEnters,
                            TIdArray& usedLines);

// Appends the pieces of one outer node of a clipping result (islands in its holes first), Part 0.
void CollectCutPieces(const PolyPath64& node, int32_t sourceId, int32_t sourceLayer, TDivPieceArray& pieces);

// The nodes of the graph: a point within the tolerance of an existing node is that node (the first
// in creation order closer than the tolerance), else a new node. A grid of tolerance-sized cells
// finds the same node a scan over all of them would.
class TCutNodes {
public:
    explicit TCutNodes(double tolerance);
    int32_t NodeOf(TPt p);
    const std::vector<TPt>& Points() const { return FPoints; }

private:
    uint64_t KeyOf(int64_t cx, int64_t cy) const;
    int64_t CellOf(double v) const;

    double FTol;
    double FCell;
    std::vector<TPt> FPoints;
    std::unordered_map<uint64_t, std::vector<int32_t>> FCells;
};

// The scan itself: the first node closer than tol, or -1.
int32_t FirstNodeWithin(const std::vector<TPt>& nodes, TPt p, double tol);
