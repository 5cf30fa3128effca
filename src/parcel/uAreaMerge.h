#pragma once
// Merging adjacent polygons of one layer (as a rule parcels) into one: the plan that describes the
// result without touching the map, and the rules the merge shares with its covering step, its
// execution and the boundary adjustment: the parcel-number order and the proposed number, the
// merge data fields and their signature, the shared boundary length of two polygons and the
// covering layers of a selection.
//
// Coordinates are metres (easting, northing), areas m². Pieces have their outer ring clockwise and
// holes counter-clockwise; integer paths go through the one clipping bridge. Nothing here changes
// the map (the document is writable only for the rules that fill replacement data); refusals are Hungarian
// texts in the plan, never exceptions.
#include "model/uBoxSweep.h"
#include "model/uTemplate.h"
#include "parcel/uAreaDivide.h"

#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// One covering polygon (subparcel, quality class) of the merged parcel.
struct TMergeGroup {
    int32_t Layer = 0;
    TIdArray MemberIds; // existing covering polygons that make up the group
    bool Kept = false;  // a single existing polygon that stays; only its number, letter, refs change
    // Geometry; SourceId is the member whose data the new polygon takes (0: replacement pieces only).
    TDivPiece Piece;
    int64_t SortKey = std::numeric_limits<int64_t>::max();
    bool HasReplacement = false; // a piece of uncovered land belongs to the group
    int32_t ReplParcelId = 0;    // source parcel of the first replacement piece
    int32_t ReplContainerId = 0; // covering polygon of the previous layer it lies in; 0: the parcel
    double ReplLegalShare = 0;   // legal-area shares of the replacement pieces
};
using TMergeGroupArray = std::vector<TMergeGroup>;

struct TMergePlan {
    bool Ok = false;
    std::string Error;    // why not, when Ok is false
    std::string Warnings; // sentences joined with single spaces
    int32_t Layer = -1;
    TIdArray SourceIds; // the data source first
    int32_t DataSourceId = 0;
    std::string ProposedHrsz;
    double TotalArea = 0; // sum of the sources' technical areas
    TDivPiece Merged;
    TMergeGroupArray Groups;
    std::string ParcelTable;
    std::vector<std::string> SourceHrsz; // trimmed, in source order
    std::vector<int32_t> LetterOrder;    // source indexes in lettering order
    TIdArray AffectedIds;                // other objects that belong to the sources
    std::vector<int32_t> AffectedSource; // source index per affected object, or -1
    TDivSegArray RemovedSegs;            // preview: vanishing edges of the sources
    TDivSegArray RemovedCoverSegs;       // preview: vanishing edges of merged covering polygons
    int32_t AreaMethod = 0;              // 0 technical with municipal collector, 1 legal spread
    int64_t LegalTotal = 0;              // starting legal area under method 1
    int32_t ReplacementCount = 0;        // replacement covering pieces for uncovered land
};

// The merge plan of the polygons among objects. coverLayers are handled in order; mergeCover[i]
// says whether the covering polygons of coverLayers[i] merge (missing entries: no).
void PlanMerge(TMergePlan& plan, TMapDoc& doc, const TMapObjArray& objects,
               const std::vector<int32_t>& coverLayers, const std::vector<bool>& mergeCover, bool reverse);

// The parcel number PlanMerge of these objects proposes, without planning the geometry.
std::string ProposedMergeHrsz(const TMapDoc& doc, const TMapObjArray& objects);

// "125" (whole) or "124/3" (fractional); false when a part is not a 64-bit integer.
bool ParseHrszNumber(const std::string& text, int64_t& main, int64_t& sub, bool& fractional);
// Indexes 0..n-1 in parcel-number order: parsed ones first, by main, whole before fractional, by
// sub; ties and unparsed ones keep their order.
void SortIndexByHrsz(std::vector<int32_t>& order, const std::vector<std::string>& hrsz);
// The smallest whole number, else among the smallest main the largest sub; else the first
// non-blank text; trimmed.
std::string ChooseProposedHrsz(const std::vector<std::string>& hrsz);

bool IsMergeDataField(const TTableDef& table, const TFieldDef& field);
// True when an auto-fill rule of the table for the field (name compared ignoring ASCII case) fills
// it from the geometry: its template holds "{area" or "{length", or a parent or adjacent polygon's
// GEOBJ_ID placeholder.
bool HasComputedRule(const TTableDef& table, const std::string& fieldName);
// fieldB is a required merge data field of tableB and tableA has a merge data field of its name
// on the same code list.
bool SharesRequiredDataField(const TTableDef& tableA, const TTableDef& tableB, const TFieldDef& fieldB);
// Name=value U+0001 over the required merge data fields, in field order; empty without any.
std::string RequiredDataKey(const TMapDoc& doc, const TMapObject* obj);

// Covering layers of the polygons among objects, ascending, at most maxCount.
void CollectCoveringLayers(std::vector<int32_t>& layers, const TMapDoc& doc, const TMapObjArray& objects,
                           int32_t maxCount);
// Length in m of the boundary two polygons share; 0 for a corner touch or polygons apart.
double SharedBoundaryLength(const TMapDoc& doc, const TMapObject* a, const TMapObject* b);
// The same for many pairs among one list of polygons: each polygon's rings, box and perimeter read
// once, and the polygons whose boxes come near enough to share a boundary found by position.
class TSharedBoundaries {
public:
    TSharedBoundaries(const TMapDoc& doc, const TMapObjArray& polygons);
    // SharedBoundaryLength of polygons[a] and polygons[b].
    double Length(size_t a, size_t b) const;
    // Ascending, the indices of the polygons that may share a boundary with polygons[a]: every
    // other one gives a length of 0.
    void Near(size_t a, std::vector<size_t>& out) const;
    // The rings of polygons[a] as ObjectToPaths gives them.
    void AppendPaths(size_t a, Paths64& paths) const;

private:
    struct TShape {
        const TPolyEnt* Poly = nullptr;
        TBBox Bounds;
        double Perimeter = 0;
        mutable Paths64 Paths;
        mutable bool PathsMade = false;
    };
    const TMapDoc& Doc;
    std::vector<TShape> Shapes;
    TBoxSweep Sweep;
};
// The edges of a piece's rings by position, for many questions of how near its boundary a point
// lies. The piece may go; the edges are copied.
class TDivPieceEdges {
public:
    explicit TDivPieceEdges(const TDivPiece& piece);
    // DistanceToDivPiece(p, piece) < dist.
    bool Within(TPt p, double dist) const;

private:
    std::vector<std::pair<TPt, TPt>> Edges;
    TBoxSweep Sweep;
};
// Appends each edge of the polygon whose midpoint lies 0.001 m or more from the piece's boundary.
void CollectVanishingSegments(const TMapDoc& doc, const TMapObject* polygon, const TDivPiece& piece,
                              TDivSegArray& segs);
void CollectVanishingSegments(const TMapDoc& doc, const TMapObject* polygon, const TDivPieceEdges& edges,
                              TDivSegArray& segs);
// Index of the source a reference field of obj for parcelTable points to, or -1. The second form
// takes the sources' trimmed GEOBJ_IDs, each to its first index.
int32_t ReferencedSourceIndex(const TMapDoc& doc, const TMapObject* obj, const std::string& parcelTable,
                              const TMapObjArray& sources);
int32_t ReferencedSourceIndex(const TMapDoc& doc, const TMapObject* obj, const std::string& parcelTable,
                              const std::unordered_map<std::string, int32_t>& sourceByGeobjId);
// Index of the source whose parcel number obj carries, plainly or lettered (123/A), or -1. The
// second form takes the sources' parcel numbers, each to its first index.
int32_t LetterSubSourceIndex(const TMapDoc& doc, const TMapObject* obj,
                             const std::vector<std::string>& sourceHrsz);
int32_t LetterSubSourceIndex(const TMapDoc& doc, const TMapObject* obj,
                             const std::unordered_map<std::string, int32_t>& sourceByHrsz);
// GEOBJ_IDs and parcel numbers that cease: the sources', and the members' of new covering groups.
void CeasingIdentifiers(const TMapDoc& doc, const TMergePlan& plan, std::vector<std::string>& geobjIds,
                        std::vector<std::string>& hrszs);

// A polygon's rings as stored (ring 0 outer), its area, id and layer as a piece.
TDivPiece PolygonToPiece(const TMapDoc& doc, const TMapObject* polygon);

// Integer geometry on the bridge: rings of a polygon or piece as paths (outer clockwise, holes
// counter-clockwise), and clipping results as pieces (islands in holes first; dust under 0.001 m²
// dropped). Throw EClipError for coordinates the bridge refuses.
void ObjectToPaths(const TMapDoc& doc, const TMapObject* polygon, Paths64& paths);
void PieceToPaths(const TDivPiece& piece, Paths64& paths);
void ClipToPieces(TDivPieceArray& pieces, const Paths64& subject, const Paths64& clip, TClipType clipType);
void UnionToPieces(TDivPieceArray& pieces, const Paths64& paths);
