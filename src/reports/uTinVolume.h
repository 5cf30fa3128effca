#pragma once
// Cut and fill between an examined TIN and a base, a horizontal level or another TIN of any open
// map: exactly, by prisms over the triangles (or over the overlap of every pair of triangles), or
// on a grid of square cells aligned to the map grid. Every product is formed relative to the
// examined TIN's first vertex, so EOV coordinates lose no digits.
#include "model/uGeometry.h"
#include "reports/uReportTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TMapDoc;
class TTinEnt;

// One side of a computation; no TIN means a horizontal level.
struct TTinVolSurface {
    TMapDoc* Doc = nullptr;
    TTinEnt* Tin = nullptr;
    double Level = 0;
    TTinVolSurface() = default;
    TTinVolSurface(TMapDoc* doc, TTinEnt* tin) : Doc(doc), Tin(tin) {}
    explicit TTinVolSurface(double level) : Level(level) {}
};

struct TTinVolInfo {
    bool IsLevel = false;
    double Level = 0;
    std::string TinName;
    std::string MapName;
    int32_t TriCount = 0;
    int32_t EnabledCount = 0; // switched on, with existing points
    int32_t PointCount = 0;
    int32_t UsedCount = 0; // in the prepared mesh
    double MinZ = 0, MaxZ = 0, MeanZ = 0;
    double PlanArea = 0;
    double UsedArea = 0;
};

struct TTinVolResult {
    TTinVolInfo Base;
    TTinVolInfo Examined;
    int32_t Method = 0; // 0 exact, 1 grid
    double CellSize = 0;
    int32_t GridCols = 0, GridRows = 0;
    int32_t CellsUsed = 0;
    double TotalArea = 0; // computed area (level base) or common area (TIN base)
    double FillArea = 0, CutArea = 0;
    double FillVolume = 0, CutVolume = 0; // both non-negative
    double Balance = 0;
    double MinDiff = 0, MaxDiff = 0, MeanDiff = 0;
    std::string Warning;
    std::string Error;
};

inline constexpr int32_t tvMethodExact = 0;
inline constexpr int32_t tvMethodGrid = 1;
inline constexpr int64_t MaxVolumeGridCells = 16000000;
// A grid cell without a base height, or one already counted.
inline constexpr double VolNoData = 1e300;

// ---- prepared geometry, relative to the local origin

// Stored counter-clockwise.
struct TVTri {
    double X[3];
    double Y[3];
    double Z[3];
    double MinX, MaxX, MinY, MaxY;
};

struct TVMesh {
    std::vector<TVTri> Tris;
    int32_t Count = 0;
    double MinX, MinY, MaxX, MaxY; // +inf / -inf when empty
    double Area = 0;
    TVMesh();
};

struct TVIndex {
    double OX = 0, OY = 0, Size = 1;
    int32_t NX = 0, NY = 0;
    std::vector<int32_t> CellStart; // NX*NY + 1 offsets into TriIdx; cell number r*NX + c
    std::vector<int32_t> TriIdx;
};

struct TVPlane {
    double X0 = 0, Y0 = 0, Z0 = 0, DzDx = 0, DzDy = 0;
    double At(double x, double y) const { return Z0 + (x - X0) * DzDx + (y - Y0) * DzDy; }
};

// A clip polygon with one height difference per vertex; no operation makes more than 16 vertices.
struct TVPoly {
    int32_t N = 0;
    double X[16];
    double Y[16];
    double D[16];
};

struct TVSums {
    double TotalArea = 0, FillArea = 0, CutArea = 0, FillVolume = 0, CutVolume = 0;
    double MinDiff = 0, MaxDiff = 0;
    bool DiffMet = false;
    void Meet(double d);
};

bool FindVolOrigin(const TTinVolSurface& surface, double& ox, double& oy);
void BuildVolMesh(const TTinVolSurface& surface, double ox, double oy, TVMesh& mesh);
TVPlane TrianglePlane(const TVTri& t);
bool InsideVolTri(const TVTri& t, double x, double y);
void BuildTriIndex(const TVMesh& mesh, TVIndex& index);
bool MeshHeightAt(const TVMesh& mesh, const TVIndex& index, double x, double y, double& z);
double PolygonPlanArea(const TVPoly& poly);
void ClipPolygonByEdge(TVPoly& poly, double ax, double ay, double bx, double by);
void AddPrism(const TVPoly& poly, TVSums& sums);
void AddPrismSide(const TVPoly& poly, int32_t sigma, TVSums& sums);
void LevelPrismVolume(const TVMesh& examined, double level, TVSums& sums);
void TinOverlapVolume(const TVMesh& base, const TVMesh& examined, TVSums& sums);
// False with error set when the grid would be too dense; base null means the level.
bool BuildVolumeGrid(const TVMesh* base, double level, const TVMesh& examined, double cellSize, double ox,
                     double oy, TTinVolResult& result, TVSums& sums, std::string& error);

// ---- computation and report

void FillTinVolInfo(TTinVolInfo& info, const TTinVolSurface& surface);
// True with the figures (perhaps a Warning); false with Error set. Nothing is raised.
bool ComputeTinVolume(const TTinVolSurface& base, const TTinVolSurface& examined, int32_t method,
                      double cellSize, TTinVolResult& result);
std::unique_ptr<TReportTable> BuildVolumeReport(const TTinVolResult& result);
// An area-style text that never shows "-0".
std::string FormatVolumeValue(double value);

// The prepared data of one successful computation for the picture and the read-out. It copies
// every coordinate and refers to no map object, so it stays valid while the maps change.
class TTinVolView {
public:
    TTinVolView(const TTinVolSurface& base, const TTinVolSurface& examined);
    TVMesh BaseMesh, ExaminedMesh;
    TVIndex BaseIndex, ExaminedIndex;
    double OriginX = 0, OriginY = 0;
    double Level = 0;
    bool Ready = false;
    bool BaseIsLevel = false;
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0; // map coordinates

    // Map coordinates; under the grid method the heights of the cell's centre.
    void SampleAt(double x, double y, int32_t method, double cellSize, double& baseZ, double& examinedZ,
                  bool& hasBase, bool& hasExamined) const;
    // A cols x rows raster, row 0 at the top: examined minus base where both surfaces cover the
    // pixel's centre.
    void SampleRaster(int32_t cols, int32_t rows, double left, double top, double scale, int32_t method,
                      double cellSize, std::vector<float>& diffs, std::vector<uint8_t>& covered) const;
    int32_t TriCount(bool base) const;
    void TriangleCorners(bool base, int32_t i, TPt& p0, TPt& p1, TPt& p2) const;
};

// The first triangle in mesh order wins a pixel whose centre it holds.
void RasterizeMeshHeights(const TVMesh& mesh, double originX, double originY, int32_t cols, int32_t rows,
                          double left, double top, double scale, std::vector<double>& heights,
                          std::vector<uint8_t>& covered);
