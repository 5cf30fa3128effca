#pragma once
// The free helpers of layer assignment (the assignment itself is TMapDoc methods of this unit,
// declared in uMapDoc.h).
#include <cstdint>
#include <vector>

class TLayerDef;

// The layer exists, takes points and its numbering rule is "-".
bool IsUnnumberedPointLayer(const TLayerDef* layer);

class TMapDoc;
class TMapObject;

// A point that only serves as a vertex: no number, and no code of its own (empty, or its layer's
// default code on a layer that numbers no points). False for anything but a point, and for nullptr.
bool IsPlainVertexPoint(const TMapDoc& doc, const TMapObject* obj);

// Removes those of ids that are unused plain vertex points, in one pass over the map; returns how
// many.
int32_t DeleteUnusedVertexPoints(TMapDoc& doc, const std::vector<int32_t>& ids);
