#pragma once
// Vertex adoption: the vertices of chosen lines, polygons, arcs and circles whose points lie on a
// foreign layer become points of their vertex layer. Planning (AdoptVertices) builds one row per
// point without touching the map: the point either moves to the vertex layer with a point code of
// the chosen rank, or, where a vertex-layer point already stands within 1 mm, the objects are made
// to use that point. Applying (ApplyAdoptPlan) carries out the rows not left out. Nothing here
// pushes an undo step or shows a message: what cannot be done is told in a row's Note.
#include "model/uGeometry.h"
#include "model/uMapDoc.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TMapPoint;
class TPointCodeGroup;
struct TPointCodeRank;

struct TVertexAdoptItem {
    int32_t PointId = 0;
    int32_t Action = 0;          // 0 the point moves to the vertex layer, 1 it is replaced by ExistingPointId
    int32_t ExistingPointId = 0; // 0 when none; always 0 in a locked row
    int32_t TargetLayer = -1;
    std::string PointNumber;
    std::string OldCode;
    int32_t SourceLayer = -1;
    std::string NewCode; // empty keeps the point's code
    bool CodeKept = false;
    std::string Note;
    bool Skip = false;
    bool Locked = false;
};
using TVertexAdoptItemArray = std::vector<TVertexAdoptItem>;

// The points of one layer by their position on a 1 mm grid. A position's key is the pair
// (round(x × 1000), round(y × 1000)) held as integral doubles, so no two cells share a key for any
// finite coordinate (the packed 32-bit halves of older files would wrap beyond ±2,147 km).
class TLayerPointIndex {
public:
    struct TKey {
        double X = 0;
        double Y = 0;
        bool operator==(const TKey&) const = default;
    };
    static TKey KeyOf(TPt p);
    // A later point under the same key replaces the earlier one.
    void Enter(TPt p, int32_t pointId);
    // The point id under the key, 0 when none.
    int32_t At(const TKey& k) const;

private:
    struct THash {
        size_t operator()(const TKey& k) const;
    };
    std::unordered_map<TKey, int32_t, THash> Ids;
};

// The rank code to preselect for the objects; may be empty.
std::string DefaultAdoptRank(const TMapDoc& doc, const TMapObjArray& objects);
// Replaces the plan by the rows for the objects' foreign vertex points, in object and vertex order.
void AdoptVertices(TVertexAdoptItemArray& plan, const TMapDoc& doc, const TMapObjArray& objects,
                   const std::string& rankCode);
// The OBJ_FELS value of the rank entry the row's NewCode matches in the target layer's table.
std::string AdoptObjFelsValue(const TMapDoc& doc, const TVertexAdoptItem& row);
// True when the target layer has no table, else whether the code matches its table.
bool IsAdoptCodeValid(const TMapDoc& doc, const TVertexAdoptItem& row, const std::string& code);
// Applies the rows in order, passing over left-out, locked and stale rows; returns the rows applied.
int32_t ApplyAdoptPlan(TMapDoc& doc, const TVertexAdoptItemArray& plan);
// A code of the rank for a point whose users are given; note tells what had to be corrected.
std::string ComposeAdoptPointCode(const TMapDoc& doc, const TMapObjArray& users, const std::string& table,
                                  const std::string& rankCode, std::string& note);
// The first group holding the table with a rank entry of that code; nil when there is none.
TPointCodeRank* FindRankEntry(const TMapDoc& doc, const std::string& table, const std::string& rankCode,
                              TPointCodeGroup*& group);
std::unique_ptr<TLayerPointIndex> BuildLayerPointIndex(const TMapDoc& doc, int32_t layerNo);
// The point within 0.001 of the position among the 3 × 3 cells around it; 0 when none.
int32_t FindIndexedPoint(const TMapDoc& doc, const TLayerPointIndex& index, TPt position);
bool IsLayerLocked(const TMapDoc& doc, int32_t layerNo);
bool IsAdoptionBlocked(const TMapDoc& doc, const TMapPoint* point, int32_t targetLayer, bool replaces);
