#pragma once
// A TIN as points only: points are added on its edges until a plain Delaunay triangulation of the
// list holds every TIN edge, for programs that read point lists and triangulate them themselves.
// The list is text of "number;first;second;height;code;description" lines. Pure model code.
#include "model/uGeometry.h"
#include "model/uModel.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TMapDoc;
class TMapPoint;
class TTinEnt;

struct TTinDensePoint {
    TPt Pt;
    double Z = 0;
    const TMapPoint* Source = nullptr; // nullptr for a point added on an edge
    std::string Name;
};
// Source points first, in the order the TIN's triangles first use them; added points follow.
using TTinDensePoints = std::vector<TTinDensePoint>;

struct TTinDenseResult {
    int32_t SourceCount = 0;      // distinct TIN vertices taken over
    int32_t AddedCount = 0;       // points added on edges
    int32_t Rounds = 0;           // triangulation rounds run
    int32_t UnsplitEdges = 0;     // TIN edges the last round could not secure
    int32_t SkippedTriangles = 0; // switched-on triangles with a missing point or one without height
    int32_t MergedPoints = 0;     // vertices within the 0.1 mm grid cell of another vertex
    std::string Error;
};

// A TIN edge still to be secured: its current ends and the ends of the original edge it is a piece
// of (dense point indices).
struct TDenseEdge {
    int32_t A = 0;
    int32_t B = 0;
    int32_t OrigA = 0;
    int32_t OrigB = 0;
};

// False with result.Error (and no points) when fewer than three usable vertices exist, when the
// surface would need too many added points, or when the new numbers would not fit in 64 bits.
bool DensifyTin(const TMapDoc& doc, const TTinEnt& tin, TTinDensePoints& points, TTinDenseResult& result);
// The list: four decimals, CR LF after every line, no header.
bool DenseTinCsv(const TMapDoc& doc, const TTinEnt& tin, std::string& text, TTinDenseResult& result);
// DenseTinCsv written atomically: on failure the target keeps its old content.
bool WriteTinDenseFile(const TMapDoc& doc, const TTinEnt& tin, const std::string& fileName,
                       TTinDenseResult& result);

// A plain Delaunay triangulation of pts inside a square frame far around them; triangle indices
// pts.size() … pts.size() + 3 are the frame corners. False with a message for fewer than 3 points.
bool TriangulateWithFrame(const TPtArray& pts, TIdArray& tris, std::string& message);
// Distance of p from the circle through a, b, c, minus its radius: negative inside; 0 when a, b,
// c are collinear.
double CircumcircleExcess(TPt a, TPt b, TPt c, TPt p);
// Where along edge (0 at A, 1 at B) it is split. Pieces of a split edge are cut at round distances
// from the nearer original end, so splits around a shared vertex meet on concentric circles.
double DenseSplitParameter(const TTinDensePoints& points, const TDenseEdge& edge, bool encroached);
// ";" becomes ",", CR and LF a blank.
std::string CleanCsvField(std::string_view text);
