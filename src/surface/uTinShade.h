#pragma once
// The shading mesh of a TIN: whether it is drawn shaded and the mesh, built and refreshed here; the
// TIN object owns the mesh.
#include "model/uTerrainCache.h"

class TMapDoc;
class TTinEnt;

// Whether the TIN is drawn shaded: by height always, by layer when the fill is a colour, without
// colouring when hill shading is on; never at an opacity of 0 or less.
bool TinIsShaded(const TTinEnt& tin, bool fillIsColour);
// The TIN's shading mesh, rebuilt when the TIN changed; nil when nothing can be shaded. Until the
// terrain unit builds meshes this answers the mesh as it stands.
TTinShade* GetTinShade(TMapDoc& doc, TTinEnt& tin, bool fillIsColour, uint32_t baseColor);
