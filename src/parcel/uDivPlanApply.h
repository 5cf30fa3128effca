#pragma once
// Executing a finished division plan: the parcel is replaced by one new polygon per piece, each
// covering polygon by its pieces, the objects that belonged to the parcel are re-pointed and
// renumbered, new vertex points go into the edges of the new neighbours, and the legal areas of
// the new parcels are set and spread to their subparcels and quality classes. The division and
// the cut by lines share it. The caller pushes the undo step first and refreshes afterwards.
#include "model/uParcelRefs.h"
#include "parcel/uAreaDivide.h"

#include <string>
#include <vector>

// New parcel numbers parallel to the plan's pieces; an empty or missing entry leaves the number.
using TNewHrszArray = std::vector<std::string>;

// The number of new parcels made. A piece that yields no ring makes none (and gets no legal area)
// while the parcel is still removed: callers compare the result with the plan's pieces and revert
// their undo step when it falls short. Nothing happens (0) for a plan that is not Ok.
// newPoints: vertex points created; updatedRefs: referencing objects handled; changedObjects:
// objects written by the planned renumbering. The division passes the tolerance 0.001 m.
int32_t ApplyDivPlan(TMapDoc& doc, TMapObject* parcel, const TDivPlan& plan, const TNewHrszArray& newHrsz,
                     double tolerance, int32_t& newPoints, int32_t& updatedRefs, int32_t& changedObjects);
// The renumbering of the referencing objects: their {seq:} numbers 1, 2, 3 … within each new
// parcel in their previous order, and their letter sub-numbers moved under the new parcel
// numbers (shifted past the letters already used there). Nothing for a plan that is not Ok.
TFieldChangeArray PlanReferenceFieldChanges(const TMapDoc& doc, const TMapObject* parcel,
                                            const TDivPlan& plan, const TNewHrszArray& newHrsz);
