#pragma once
// The shading mesh of a TIN: its surface triangles as a vertex mesh with one colour per vertex
// (by height from the TIN's colour ramp, from the layer's fill colour, or white), darkened by a
// fixed north-west light. The TIN object owns the mesh; it is rebuilt when a stamp of its inputs
// changes, so a repaint of an unchanged TIN costs one hash over its triangles and points.
// Colours are 0x00RRGGBB.
#include "model/uTerrainCache.h"

#include <cstdint>

class TMapDoc;
class TTinEnt;

// Whether the TIN is drawn shaded: by height always, by layer when the fill is a colour, without
// colouring when hill shading is on; never at an opacity of 0 or less.
bool TinShadeActive(const TTinEnt& tin, bool layerHasFill);
// The TIN's shading mesh, rebuilt when its stamp changed; nil for a nil or inactive TIN. A TIN
// without surface triangles gives an empty mesh.
TTinShade* GetTinShade(TMapDoc& doc, TTinEnt* tin, bool layerHasFill, uint32_t layerColor);
// Never 0; the opacity is not part of it.
uint64_t TinShadeStamp(TMapDoc& doc, const TTinEnt& tin, bool layerHasFill, uint32_t layerColor);
void BuildTinShade(TMapDoc& doc, const TTinEnt& tin, bool layerHasFill, uint32_t layerColor,
                   TTinShade& shade);
// How many meshes were built in this run: repaints of an unchanged TIN build none.
int64_t TinShadeBuildCount();
// Channels 0..1, each rounded half to even and clamped to a byte.
uint32_t PackRgb(double r, double g, double b);
