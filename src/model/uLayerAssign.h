#pragma once
// The free helpers of layer assignment (the assignment itself is TMapDoc methods of this unit,
// declared in uMapDoc.h).
class TLayerDef;

// The layer exists, takes points and its numbering rule is "-".
bool IsUnnumberedPointLayer(const TLayerDef* layer);
