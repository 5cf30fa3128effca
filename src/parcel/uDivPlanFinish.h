#pragma once
// Finishing a division plan whose Pieces are set (by the division engine or a cut): the covering
// polygons (subparcels, quality classes) cut along the pieces, slivers below 1 m² merged into a
// neighbour, subparcel letters given anew within each new parcel, and every object that belongs to
// the parcel (buildings, address points …) assigned to one piece. Buildings a dividing line
// crosses are not cut: they go with their centroid and raise the plan's Warning.
//
// These steps read the document and write the plan only. Coordinates the clipping bridge refuses
// (EClipError) never escape: the plan is then not Ok and its Error holds the bridge's message.
// The covering list is owned by the caller; objects in it that are not polygons are ignored.
#include "parcel/uAreaDivide.h"

// Covers from the covering polygons (nullptr: none), then the three steps below; Ok when done.
void FinishDivPlan(const TMapDoc& doc, const TMapObject* parcel, const TMapObjArray* covering,
                   TDivPlan& plan);
// Covering pieces below 1 m² merged into the largest piece of their layer and part that forms one
// polygon with them; a sliver without such a partner stays.
void MergeSmallCoverPieces(const TMapDoc& doc, TDivPlan& plan);
// HasLetter and Letter of the covering pieces: per part in the order of their old letters, then
// along LetterAxis when set, then north to south and west to east; a lone piece gets "".
void LetterCoverPieces(const TMapDoc& doc, TDivPlan& plan);
// TableName, RefIds, RefPieces, CutBuildings and Warning.
void CollectReferencingObjects(const TMapDoc& doc, const TMapObject* parcel, const TMapObjArray* covering,
                               TDivPlan& plan);
