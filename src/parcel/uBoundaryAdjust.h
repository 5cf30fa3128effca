#pragma once
// Boundary adjustment: the common boundary of adjacent polygons of one layer (as a rule parcels)
// moves to new polylines. The polygons keep their ids and numbers; land the lines cut off one
// polygon goes to the neighbour it bordered along the old boundary. The plan describes the
// result (new geometry, rebuilt covering polygons with their letters, the objects that follow the
// parcels, legal areas) without touching the map; it holds ids only, so it stays valid while the
// map is unchanged.
//
// Coordinates are metres (easting, northing), areas m². Pieces have their outer ring clockwise and
// holes counter-clockwise. Refusals are Hungarian texts in the plan, never exceptions.
#include "parcel/uAreaDivide.h"

#include <cstdint>
#include <string>
#include <vector>

// A stretch of an edge by edge parameters, 0 the start point, 1 the end point.
struct TInterval {
    double Lo = 0;
    double Hi = 0;
};
using TIntervalArray = std::vector<TInterval>;

struct TAdjParcel {
    int32_t Id = 0;
    std::string Hrsz;    // trimmed
    std::string GeobjId; // trimmed
    double Area = 0;     // technical area before the adjustment
    TDivPiece Piece;     // geometry after the adjustment
    bool Changed = false;
    int32_t PieceCount = 1;
    int64_t LegalArea = 0; // the starting legal area, after ComputeAdjustLegalAreas the new one
};
using TAdjParcelArray = std::vector<TAdjParcel>;

// A piece of a cut polygon: Piece.SourceId the polygon, Piece.Part the parcel index it goes to
// (-1 while unassigned), Source the parcel index it was cut from.
struct TAdjAtom {
    TDivPiece Piece;
    int32_t Source = 0;
};
using TAdjAtomArray = std::vector<TAdjAtom>;

struct TAdjPlan {
    bool Ok = false;
    std::string Error;
    std::string Warnings; // joined with single spaces
    int32_t Layer = -1;
    std::string ParcelTable;
    TAdjParcelArray Parcels;
    TAdjAtomArray Atoms;
    int32_t MovedAtoms = 0;
    TIdArray CoverLayers;
    TDivPieceArray CoverPieces; // SourceId old covering polygon, Part parcel index
    TIdArray CoverIds;          // old covering polygons of the changed parcels
    TIdArray MovedObjIds;       // objects that follow the parcels ...
    TIdArray MovedObjFrom;      // ... the parcel index each belonged to ...
    TIdArray MovedObjTo;        // ... and the one it belongs to afterwards
    TIdArray CrossedBuildings;
    TIdArray UsedCutLines;    // polylines that really divided a polygon
    TDivSegArray NewSegs;     // preview: new boundary off the old boundaries
    TDivSegArray RemovedSegs; // preview: old boundary off the new boundaries
    int32_t AreaMethod = 0;   // 0 technical with municipal collector, 1 legal spread
};

// The polygons of the main layer (most polygons, of equal counts the smaller number) and every
// other polyline or polygon as cut lines, both in selection order. The lists do not own.
void SplitAdjustSelection(const TMapObjArray& selection, TMapObjArray& polygons, TMapObjArray& lines);
// The covering layers the dialog offers: at most two, ascending.
TIdArray DefaultAdjustCoverLayers(const TMapDoc& doc, const TMapObjArray& selection);
TAdjPlan PlanBoundaryAdjust(const TMapDoc& doc, const TMapObjArray& selection, const TIdArray& coverLayers,
                            double tolerance);
// method 0: each changed parcel's rounded new area; 1: the changed parcels' starting legal areas
// spread over their new areas. startLegal[i] replaces parcel i's stored legal area when present.
void ComputeAdjustLegalAreas(const TMapDoc& doc, TAdjPlan& plan, int32_t method,
                             const TLegalArray& startLegal);

// Interval and segment helpers of the plan, distances in metres.
void MergeIntervals(TIntervalArray& intervals);
double IntervalsLength(const TIntervalArray& intervals);
double IntervalsOverlapLength(const TIntervalArray& a, const TIntervalArray& b);
// The stretch of PQ that segment AB lies along within tol; false when it is tol long or shorter.
bool SegmentOverlapRange(TPt p, TPt q, TPt a, TPt b, double tol, TInterval& range);
void AppendSegUnique(TDivSegArray& segs, TPt a, TPt b);
// The stretches of AB that lie on none of the closed rings.
void SegmentPartsOffRings(TPt a, TPt b, const TRingArray& rings, TDivSegArray& segs);
// Boundary length piece a shares with piece b, less the stretches that lie on the cut lines.
double OldCommonBoundaryLength(const TDivPiece& a, const TDivPiece& b, const TRingArray& cutLines,
                               double tol);
// 0 when the two do not make one polygon; else half the perimeter the union loses.
double SharedLengthByUnion(const TDivPiece& a, const TDivPiece& b, TDivPiece& merged);
