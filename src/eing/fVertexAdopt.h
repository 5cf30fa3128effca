#pragma once
// The vertex adoption dialog: the vertex points of lines and polygons that are not on their vertex
// layer become detail points there, with point codes of one rank, as one undo step.
#include "model/uMapDoc.h"

#include <cstdint>

// The dialog for the objects' vertices (modal unless preset is not 0, which is taken as its modal
// result); on OK one undo step "Részletponttá alakítás" and the plan applied. Points made, -1 when
// cancelled. The dialog is not built yet: it says so and changes nothing (-1).
int32_t ShowVertexAdoptDialog(TMapDoc* doc, const TMapObjArray& objects, int32_t preset);
