#pragma once
// The triangulation engine of every TIN, the TIN build from a boundary polygon, and the edits,
// cleaning, queries and statistics of a built TIN. Pure model code: no Qt here.
#include "model/uGeometry.h"
#include "model/uModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TMapDoc;

// ---- Constrained Delaunay triangulation ----

struct TIntPair {
    int32_t A = 0;
    int32_t B = 0;
};
using TIntPairArray = std::vector<TIntPair>;
using TIdRings = std::vector<TIdArray>;

// Ring 0 is the outer boundary, the others are holes; every ring is closed implicitly. The triangles
// come out as three caller point indices each, counter-clockwise; on failure there are none and the
// message tells why.
bool TriangulatePoints(const TPtArray& points, const TIdRings& rings, const TIntPairArray& pairs,
                       TIdArray& triangles, std::string& message);

// The serpentine cell order in which the points are inserted.
TIdArray SpatialOrder(const TPtArray& points);

uint64_t EdgeKey(int32_t a, int32_t b);
// Proper crossing of the open segments a-b and c-d; the index form is false for a shared end.
bool SegmentsCrossPts(TPt a, TPt b, TPt c, TPt d);
bool IndexSegmentsCross(const TPtArray& pts, int32_t a, int32_t b, int32_t c, int32_t d);
bool OnOpenSegment(const TPtArray& pts, int32_t a, int32_t b, int32_t p);
bool ContainsInt(int32_t value, const TIdArray& arr);
void AppendInt(TIdArray& arr, int32_t value);

struct TTri {
    int32_t V[3];
    int32_t N[3]; // N[i] lies across the edge from V[i+1] to V[i+2]
};

class TCdt {
public:
    explicit TCdt(const TPtArray& points);
    virtual ~TCdt() = default;

    bool Triangulate(const TIdRings& rings, const TIntPairArray& pairs, TIdArray& triangles,
                     std::string& message);
    void InsertPoint(int32_t i);
    bool InsertConstraint(int32_t a, int32_t b, std::string& message);
    int32_t Locate(int32_t p);
    void Legalize(int32_t t);
    bool InCircle(int32_t a, int32_t b, int32_t c, int32_t d) const;
    void FlipEdge(int32_t t, int32_t k);
    bool FindEdge(int32_t a, int32_t b, int32_t& tri, int32_t& k) const;
    void RestoreDelaunay();

private:
    enum TWalk { wkComplete, wkVertex, wkFailed, wkSilent };
    TWalk WalkCrossings(int32_t a, int32_t b, std::vector<TIntPair>& queue, int32_t& vertex,
                        std::string& message) const;
    // One constraint piece without the splitting at points on it; vertex > = 0 asks for a split.
    bool InsertPiece(int32_t a, int32_t b, int32_t& vertex, std::string& message);
    int32_t NewTri();
    void SetTri(int32_t t, int32_t a, int32_t b, int32_t c, int32_t na, int32_t nb, int32_t nc);
    void Repoint(int32_t t, int32_t from, int32_t to);
    bool IsConstrained(int32_t a, int32_t b) const { return FConstrained.count(EdgeKey(a, b)) != 0; }
    TPt V(int32_t t, int32_t k) const { return FPts[FTris[t].V[k % 3]]; }

    TPtArray FPts;
    std::vector<TTri> FTris;
    int32_t FTriCount = 0;
    TIdArray FVertTri;
    std::unordered_set<uint64_t> FConstrained;
    int32_t FLast = 0;
    int32_t FN = 0;
    std::vector<int32_t> FStack; // of Legalize
};

// ---- TIN creation ----

struct TTinBuildOptions {
    TTinMode Mode = tmBoundary;
    TIdArray PointLayers;
    TIdArray BreakLayers;
    bool SelOnly = false;
    TIdArray SelPoints;
    TIdArray SelBreaks;
};

struct TTinBuildResult {
    TIdArray Triangles;
    int32_t PointCount = 0;
    int32_t BreaklinesUsed = 0;
    int32_t BreaklinesOutside = 0;
    int32_t Duplicates = 0;
    int32_t BarePointsSkipped = 0;
    int32_t BreaklinesBare = 0;
    TIdArray PointsWithoutZ;
    TIdArray CrossingBreaklines;
    std::string Message;
};

bool BuildTinFromPolygon(const TMapDoc& doc, const TMapObject* polygon, const TTinBuildOptions& options,
                         TTinBuildResult& result);
// What the builds of one command share, so that each build reads the part of the map near its
// polygon rather than the whole map: the break lines of the chosen layers, gathered once for each
// set of options, and the index of point ids, emptied after each build; the points come through
// the document's view index. The map must not change while the sources are in use.
class TTinBuildSources {
public:
    explicit TTinBuildSources(const TMapDoc& doc);
    ~TTinBuildSources();
    TTinBuildSources(const TTinBuildSources&) = delete;
    TTinBuildSources& operator=(const TTinBuildSources&) = delete;
    struct TImpl;
    std::unique_ptr<TImpl> Impl;
};
// The same build through the sources of one command; the result is the one above.
bool BuildTinFromPolygon(const TMapDoc& doc, const TMapObject* polygon, const TTinBuildOptions& options,
                         TTinBuildResult& result, TTinBuildSources& sources);
// A technical vertex: no height, no number, nothing else that makes it a surveyed point.
bool IsBarePointWithoutZ(const TMapDoc& doc, const TMapObject* obj);
// The millimetre cell of a location. Two 64-bit cell numbers: no coordinate the model holds wraps.
struct TLocationKey {
    int64_t X = 0;
    int64_t Y = 0;
    bool operator==(const TLocationKey&) const = default;
};
TLocationKey LocationKey(TPt p);
// A boundary or break-line segment of a build: point indices and the line's id, 0 for the boundary.
struct TSegRec {
    int32_t A = 0;
    int32_t B = 0;
    int32_t LineId = 0;
};
// Appends to crossing the id of every break line that properly crosses another line or the boundary.
void CheckBreaklineCrossings(const std::vector<TSegRec>& segs, const TPtArray& pts, TIdArray& crossing);
// Inside ring 0 or within 1 mm of it, and not inside a hole by more than 1 mm.
bool InsideTinArea(TPt p, const TPtArray& outer, const TPtRings& holes);
// The same test prepared for many locations: the rings' boxes turn far locations away at once.
class TTinArea {
public:
    TTinArea(const TPtArray& outer, const TPtRings& holes); // keeps references to both
    bool Inside(TPt p) const;

private:
    const TPtArray& Outer;
    const TPtRings& Holes;
    TBBox OuterBox;
    std::vector<TBBox> HoleBoxes;
};

// ---- Queries, edits, cleaning, statistics ----

// The first triangle in index order (switched-off ones included) whose points exist and that
// contains the location, its boundary included; -1 when none.
int32_t FindTinTriangleAt(const TMapDoc& doc, const TTinEnt& tin, TPt location);
bool TinSharedEdge(const TTinEnt& tin, int32_t a, int32_t b, int32_t& p, int32_t& q);
int32_t TinThirdVertex(const TTinEnt& tin, int32_t tri, int32_t p, int32_t q);
bool FlipTinEdge(const TMapDoc& doc, TTinEnt& tin, int32_t a, int32_t b, std::string& message);
bool TinTriangleCentroid(const TMapDoc& doc, const TTinEnt& tin, int32_t tri, TPt& centroid);
bool TinTrianglePointsWithZ(const TMapDoc& doc, const TTinEnt& tin, int32_t tri, TMapPoint*& p1,
                            TMapPoint*& p2, TMapPoint*& p3);
// The sum of the plan areas of the switched-on triangles whose points exist.
double TinPlanArea(const TMapDoc& doc, const TTinEnt& tin);
// The point is an end of the segment a-b, or lies on it strictly between its ends.
bool PointOnIdSegment(const TMapDoc& doc, int32_t point, int32_t a, int32_t b);

struct TLevelVolume {
    double Above = 0;
    double Below = 0; // positive
    double Diff = 0;
};
void AddPrismVolume(TLevelVolume& vol, TPt a, TPt b, TPt c, double d1, double d2, double d3);
void AddPrismVolumeSplit(TLevelVolume& vol, const TPt (&v)[3], const double (&d)[3]);
TLevelVolume TinLevelVolume(const TMapDoc& doc, const TTinEnt& tin, double level);

int32_t CountDisabledTriangles(const TTinEnt& tin);
int32_t EnableAllTriangles(TTinEnt& tin);

struct TTinCleanRules {
    bool MinAngleOn = true;
    double MinAngle = 1.0; // degrees
    bool MinAreaOn = true;
    double MinArea = 0.1;
    bool MaxAreaOn = false;
    double MaxArea = 1000;
    bool MinEdgeOn = false;
    double MinEdge = 0.1;
    bool MaxEdgeOn = true;
    double MaxEdge = 50;
    bool MaxSlopeOn = false;
    double MaxSlope = 500; // percent
    bool BorderOnly = true;
    bool Recursive = false;
};
// The rules of the cleaning command for as long as the program runs; not stored in any file.
TTinCleanRules& TinCleanRules();
bool TriangleViolatesRules(const TMapPoint& p0, const TMapPoint& p1, const TMapPoint& p2,
                           const TTinCleanRules& rules);
bool IsBorderTriangle(const TTinEnt& tin, int32_t tri, const std::unordered_map<uint64_t, int32_t>& edgeUse);
int32_t CleanTin(const TMapDoc& doc, TTinEnt& tin, const TTinCleanRules& rules);

std::string TriangleKey(int32_t a, int32_t b, int32_t c);
std::vector<bool> TransferOffFlags(const TIdArray& oldTris, const std::vector<bool>& oldOff,
                                   const TIdArray& newTris);
bool RecomputeTin(const TMapDoc& doc, TTinEnt& tin, TTinBuildResult& result);
// The same through the sources that the recomputes of one command share.
bool RecomputeTin(const TMapDoc& doc, TTinEnt& tin, TTinBuildResult& result, TTinBuildSources& sources);

struct TTinStats {
    int32_t Triangles = 0;
    int32_t Usable = 0; // switched on, with existing points
    int32_t Points = 0;
    double ZMin = 0, ZMax = 0, ZMean = 0;
    double Area = 0, Surface = 0;
    TLevelVolume Volume0, VolumeZMin, VolumeZMean;
    double MeanSlope = 0; // percent
    int32_t NoZTriangles = 0;
};
// False when the TIN has no triangle and there is nothing to tell.
bool ComputeTinStatistics(TTinStats& stats, const TMapDoc& doc, const TTinEnt& tin);
