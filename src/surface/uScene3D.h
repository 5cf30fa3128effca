#pragma once
// One TIN of a map as a self-contained 3D scene for the OpenGL view: the surface triangles, their
// points, the break lines and the contour lines, relative to the centre of the surface's box; with
// the vector and matrix helpers of the view and a content stamp telling when the scene is stale.
// A surface triangle is switched on and has three existing points with heights.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TMapDoc;
class TTinEnt;

struct TVec3 {
    double X = 0;
    double Y = 0;
    double Z = 0;
};
using TVec3Array = std::vector<TVec3>;

struct TLine3D {
    TVec3Array Pts;
    bool Closed = false;
    bool Major = false;
};
using TLine3DArray = std::vector<TLine3D>;

class TScene3D {
public:
    int32_t TriangleCount() const { return int32_t(Vertices.size() / 3); }
    bool IsEmpty() const { return Vertices.empty(); }
    // The larger plan side of the box, at least 1.
    double HorizontalExtent() const;

    std::string TinName;
    std::string PaletteName;
    double CenterX = 0, CenterY = 0, CenterZ = 0; // map coordinates
    double MinX = 0, MinY = 0, MinZ = 0;          // relative to the centre
    double MaxX = 0, MaxY = 0, MaxZ = 0;
    TVec3Array Vertices; // three per surface triangle, in the triangle's own order
    TVec3Array Points;   // each point of the surface triangles once, in order of first use
    TLine3DArray BreakLines;
    TLine3DArray Contours;
};

// Never nil; empty (names kept) without surface triangles. Reads the contour set's geometry cache,
// so it may rebuild that cache.
TScene3D* BuildScene3D(TMapDoc& doc, const TTinEnt* tin);
// 0 when either is nil, otherwise never 0.
uint64_t TinSceneStamp(TMapDoc& doc, const TTinEnt* tin);

// The upward unit normal with heights times exaggeration; (0, 0, 1) for a degenerate triangle.
TVec3 TriangleNormal3D(const TVec3& a, const TVec3& b, const TVec3& c, double exaggeration);
// 0.35 .. 1 under a fixed light from the north-west, 45 degrees high.
double ShadeFactor(const TVec3& n);

using TMatrix4 = std::array<double, 16>; // column order, as OpenGL loads it
TMatrix4 PerspectiveMatrix(double fieldOfViewDegrees, double aspect, double zNear, double zFar);
TMatrix4 LookAtMatrix(const TVec3& eye, const TVec3& target, const TVec3& up);
// A zero vector comes back unchanged.
TVec3 NormalizeVec3(const TVec3& v);
TVec3 CrossVec3(const TVec3& a, const TVec3& b);
