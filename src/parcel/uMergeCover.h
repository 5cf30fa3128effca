#pragma once
// The covering polygons (subparcels, quality classes) of a merge: adjacent ones of one layer with
// the same required data, the same container and the same content merge; the others stay and are
// only renumbered; land a covering layer leaves uncovered gets a replacement piece; the resulting
// polygons of each lettered layer get new subparcel letters. Plans only: the replacement polygons
// made here are temporary and never enter the document.
#include "parcel/uAreaMerge.h"

#include <memory>

// The covering step of PlanMerge: fills Groups, RemovedCoverSegs and ReplacementCount and appends
// its warnings. sources in source order, rank[i] the position of source i in LetterOrder.
void PlanCoveringGroups(TMapDoc& doc, const TMapObjArray& sources, const std::vector<int32_t>& rank,
                        const std::vector<int32_t>& coverLayers, const std::vector<bool>& mergeCover,
                        TMergePlan& plan);
// The data of a replacement covering polygon on the layer, taken from the container (a covering
// polygon of the previous layer) and the parcel, either may be null; not added to the document.
// Evaluates the table's rules on the document; its modified flag is left as it was.
std::unique_ptr<TPolyEnt> CreateFilledPolygon(TMapDoc& doc, int32_t layer, const TMapObject* container,
                                              const TMapObject* parcel);
// A point inside the piece (not on its boundary); false when none was found.
bool PieceInnerPoint(const TDivPiece& piece, TPt& pt);
// Inserts each point that lies within 1 mm of an edge of the ring (and not near a vertex) into
// that edge, so neighbouring polygons share vertices.
void InsertVerticesOnEdges(TPtArray& ring, const TPtArray& points);
