#pragma once
// The common toolbox of the parcel operations: the piece a polygon is cut into, the division plan
// that division, cutting and boundary adjustment fill and execute, pieces out of a clipping result
// tree, the union of two pieces, point tests, the covering polygons of a parcel and their layers,
// the subparcel letter code, a piece turned back into a map polygon with shared vertex points, and
// new vertex points inserted into the edges of neighbouring polygons.
//
// Coordinates are metres (easting, northing), areas m². Rings are open (the first point is not
// repeated). Pieces built here have their outer ring clockwise and their holes counter-clockwise.
// Nothing here pushes an undo step: the callers do. Integer paths go through the one clipping
// bridge (uClipBridge), never a second conversion.
#include "construct/uLegalArea.h"
#include "model/uClipBridge.h"
#include "model/uGeometry.h"
#include "model/uMapDoc.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using TRingArray = TPtRings;
using TAreaArray = std::vector<double>;

struct TDivPiece {
    int32_t SourceId = 0;   // the map polygon the piece was cut from
    int32_t Part = 0;       // 0-based: the strip of a division, the cut piece a covering piece lies in
    TPtArray Outer;         // open, clockwise
    TRingArray Holes;       // open, counter-clockwise
    double Area = 0;        // |Outer| minus the |holes|
    int32_t Layer = 0;      // of the source polygon
    bool HasLetter = false; // covering pieces whose source table has ALATORES
    std::string Letter;     // subparcel letter of a covering piece
};
using TDivPieceArray = std::vector<TDivPiece>;

// One segment of a dividing line, for the preview.
struct TDivSeg {
    TPt A;
    TPt B;
};
using TDivSegArray = std::vector<TDivSeg>;

// A weighted division measures a region by the sum of Weight × (area of the region inside Polygon).
struct TDivWeight {
    TMapObject* Polygon = nullptr; // not owned
    double Weight = 0;             // value per m², e.g. gold crown per m²
};
using TDivWeightArray = std::vector<TDivWeight>;

struct TDivPlan {
    bool Ok = false;
    std::string Error;     // why the plan cannot be used (Hungarian, shown to the user)
    TPt Normal;            // unit vector along which the parts follow each other
    TAreaArray Offsets;    // the n - 1 dividing lines Normal·p = offset, ascending
    TDivPieceArray Pieces; // one per part, in part order
    TAreaArray Values;     // achieved value of each part (area or weighted value)
    TDivPieceArray Covers; // pieces of the covering polygons
    TDivSegArray Segs;     // dividing-line segments for the preview
    std::string Warning;   // buildings crossed by a dividing line
    std::string TableName; // the parcel's table
    TIdArray RefIds;       // objects that belong to the parcel ...
    TIdArray RefPieces;    // ... and the piece index each goes to (same length)
    TIdArray CutBuildings; // buildings a dividing line crosses
    TPt LetterAxis;        // direction the covering pieces of one part are lettered along; (0, 0) none
    int32_t LegalMode = 0; // 1: Legal holds the legal areas distributed over the pieces
    TLegalArray Legal;     // whole m² per piece when LegalMode is 1
};

// Subparcel letters: bijective base 18 over "abcdfghjklmnprstvz": 0 "a", 17 "z", 18 "aa",
// 341 "zz", 342 "aaa"; a negative index gives "".
std::string SubparcelLetter(int32_t index);
// The inverse over the one- and two-letter codes (case-sensitive); -1 otherwise.
int32_t SubparcelLetterIndex(const std::string& text);

// The outer ring and holes of a piece as integer paths (outer first).
Paths64 DivPieceToPaths64(const TDivPiece& piece);

// One node of a clipping result tree as rings: outer clockwise, holes (its children) counter-
// clockwise; holes with fewer than 3 points or under 0.001 m² are dropped and not subtracted. False
// when the outer ring has fewer than 3 points.
bool PolyPathToRings(const PolyPath64& node, TPtArray& outer, TRingArray& holes, double& area);
// Appends the pieces of a result node, islands nested in its holes first; pieces under 0.001 m²
// are not kept. SourceId and Layer come from the source polygon.
void CollectDivPieces(const PolyPath64& node, const TMapObject* source, int32_t part, TDivPieceArray& pieces);
void CollectDivPieces(const PolyPath64& node, int32_t sourceId, int32_t layer, int32_t part,
                      TDivPieceArray& pieces);
// The union of two pieces when it is one polygon (islands in its holes dropped): merged is a copy
// of a with the union's rings and area. Pieces touching only at a corner give false.
// Throws EClipError for coordinates the bridge refuses.
bool MergeDivPieces(const TDivPiece& a, const TDivPiece& b, TDivPiece& merged);

// The point TMapDoc::NearestPoint would give (the nearest within maxDist, the first in document
// order of equal distances), found through the view index instead of a scan of the whole map.
TMapPoint* NearestPointNear(const TMapDoc& doc, TPt p, double maxDist);
// Inside the outer ring (crossing-number test) and in no hole.
bool PointInDivPiece(TPt p, const TDivPiece& piece);
// Least distance to any edge of the outer ring or a hole, closing edges included.
double DistanceToDivPiece(TPt p, const TDivPiece& piece);

// The polygons of the layer, in document order, whose anchor lies inside the polygon (outer ring,
// in no hole) and whose box lies within the polygon's box grown by 0.01 m. The list does not own
// the objects.
TMapObjArray PolygonsInsidePolygon(const TMapDoc& doc, const TMapObject* polygon, int32_t layer);
// Layers (ascending, other than the parcel's own, of polygon or any geometry) whose polygons
// inside the parcel cover at least 99 % of its area; at most maxCount of them. None for a parcel
// without positive area.
std::vector<int32_t> CoveringLayers(const TMapDoc& doc, const TMapObject* parcel, int32_t maxCount);
double ParcelArea(const TMapDoc& doc, const TMapObject* polygon);
// Spreads the whole-m² total over the pieces' areas by the largest remainder, one entry per piece.
void DistributePiecesLegalArea(TLegalArray& legal, const TDivPieceArray& pieces, int64_t total);

// A new polygon of the source's class, attributes and layer with the piece's rings as point ids:
// existing points within the tolerance are reused (and moved to the vertex layer), others are made
// and added to the document (newPoints counts them). Not yet in the document; GEOBJ_ID emptied.
// nullptr when the outer ring yields no ring of 3 ids (points already made stay in the document).
std::unique_ptr<TPolyEnt> ClonePolygonWithPiece(TMapDoc& doc, const TPolyEnt* source, const TDivPiece& piece,
                                                double tolerance, int32_t& newPoints);
// Points with an id above minId used by the changed polygons and polylines are inserted into the
// edges of the neighbours they lie on (within the tolerance, not near an edge's ends, never across
// an open polyline's ends). The number of insertions.
int32_t InsertNewPointsIntoNeighbours(TMapDoc& doc, int32_t minId, const TMapObjArray& changed,
                                      const TMapObjArray& neighbours, double tolerance);
// The same over the document: changed are the new objects of the layer, neighbours the extra
// list (may be nullptr) and the new objects of the layer and the extra layers.
int32_t InsertNewPointsOnLayers(TMapDoc& doc, int32_t minId, int32_t layer,
                                const std::vector<int32_t>& extraLayers, const TMapObjArray* extraList,
                                double tolerance);
// Empties the object's filled reference fields ({parent:T:GEOBJ_ID}, {adjacent:T:GEOBJ_ID}).
void ClearReferenceFields(TMapDoc& doc, TMapObject* obj);
