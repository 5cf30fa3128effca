#pragma once
// The shading mesh of one TIN: its usable triangles as a compact vertex mesh with one colour per vertex.
// The TIN object owns it; the terrain code builds and refreshes it.
#include "model/uGeometry.h"

#include <cstdint>
#include <vector>

class TMapDoc;
class TTinEnt;

struct TTinShade {
    uint64_t Stamp = 0;        // 0: never built
    std::vector<int32_t> Tris; // three vertex indexes a triangle
    TPtArray Pts;
    std::vector<uint32_t> Colors; // 0x00RRGGBB per vertex
    double ZMin = 0;
    double ZMax = 0;
    double ZScale = 1;

    int32_t TriangleCount() const { return static_cast<int32_t>(Tris.size() / 3); }
};

// Whether the TIN is drawn shaded: by height always, by layer when the fill is a colour, without
// colouring when hill shading is on; never at an opacity of 0 or less.
bool TinIsShaded(const TTinEnt& tin, bool fillIsColour);
// The TIN's shading mesh, rebuilt when the TIN changed; nil when nothing can be shaded. Until the
// terrain unit builds meshes this answers the mesh as it stands.
TTinShade* GetTinShade(TMapDoc& doc, TTinEnt& tin, bool fillIsColour, uint32_t baseColor);
