#pragma once
// Writing a boundary adjustment plan into the map: the changed polygons take their new rings in
// place (same object, id and attributes), their covering polygons are replaced by new ones, the
// objects that follow the parcels get their new parcel numbers, references, running numbers and
// letters, cut polylines and unused vertex points go on request, and the legal areas are written.
// The caller pushes the undo step first; nothing here pushes one.
#include "model/uParcelRefs.h"
#include "parcel/uBoundaryAdjust.h"

struct TAdjCounts {
    int32_t ModifiedPolygons = 0;
    int32_t NewCovers = 0;
    int32_t MovedObjects = 0; // following objects whose parcel changed
    int32_t Renumbered = 0;
    int32_t NewPoints = 0;
    int32_t DeletedPoints = 0;
    int32_t DeletedLines = 0;
};

// All counts 0 for a plan that is not Ok. Polygons used as cut lines are never deleted: they stay
// and take the new vertices.
TAdjCounts ExecuteBoundaryAdjust(TMapDoc& doc, const TAdjPlan& plan, double tolerance, bool deleteCutters,
                                 bool deletePoints);
// The running numbers, parcel numbers and letters the moved objects get; reads the map only.
TFieldChangeArray RenumberMovedObjects(const TMapDoc& doc, const TAdjPlan& plan);
