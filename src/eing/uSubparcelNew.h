#pragma once
// Subparcels from patches: closed polygons the user drew ("folt") become new subparcels (layer
// 21) and quality classes (layer 23) of the parcels (layer 20) they cover. The patch vertices are
// first pulled onto the existing boundaries within a tolerance; the plan then says, without
// touching the map, which subparcels stay, are cut or arise, with their letters, branches,
// classes and legal areas; the execution writes a validated plan into the map (the caller holds
// the undo step). Coordinates are metres, areas m².
#include "construct/uLegalArea.h"
#include "model/uClipBridge.h"
#include "parcel/uAreaDivide.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t SnParcelLayer = 20;
constexpr int32_t SnSubparcelLayer = 21;
constexpr int32_t SnQualityLayer = 23;

// ---- snapping and piece utilities

// The snapping state of one ring edge: it follows a boundary, with the boundary vertices put in.
struct TConn {
    bool Follows = false;
    TPtArray Inserted;
};

// The closed polygons of the selection, in its order, that are not on layers 20, 21 and 23.
TMapObjArray SelectPatches(const TMapObjArray& selection);
TPtArray SnapRingToBoundaries(const TPtArray& ring, const TPtRings& boundaries, double tolerance);
bool LocateOnRing(const TPtArray& ring, TPt point, double& pos);
bool WalkRingBetween(const TPtArray& ring, double fromPos, double toPos, bool forward, TPt a, TPt b,
                     double tolerance, TPtArray& passed);
// "" when usable, else "elfajuló" or "önmetsző" with where.
std::string CheckRingsValid(const TPtRings& rings, TPt& location);
std::string CheckPieceValid(const TDivPiece& piece, TPt& location);
std::string CheckPolygonValid(const TMapDoc& doc, const TMapObject* polygon, TPt& location);
Paths64 RingToPaths(const TPtArray& ring);
Paths64 PiecesToPaths(const TDivPieceArray& pieces);
TDivPieceArray ClipPathsToPieces(TClipType clipType, TFillRule fillRule, const Paths64& subjects,
                                 const Paths64& clips, int32_t sourceId, int32_t layer);
TDivPieceArray PolygonToPieces(const TMapDoc& doc, const TMapObject* polygon);
double TotalPieceArea(const TDivPieceArray& pieces);
bool IsSliverPiece(const TDivPiece& piece, double tolerance);
// Drops near-collinear vertices; never below 3 vertices a ring, never one at a map point.
void CleanPiece(const TMapDoc& doc, TDivPiece& piece);
bool OnRingAwayFromVertices(const TPtArray& ring, TPt point, double tolerance);
// Polygons of the layer, in document order, whose parent in the table is the parent.
TIdArray ChildPolygonsOf(TMapDoc& doc, const TMapObject* parent, int32_t layer, const std::string& tableName);
std::string TrimmedFieldValue(const TMapDoc& doc, const TMapObject* obj, const std::string& fieldName);
// The branches without quality class (kivett, halastó, erdő); their class is "7545".
bool IsNoClassAg(const std::string& code);
// The items of the code-list boxes: "description (code)" for every code of the template's list
// (none without it) except skip; the code of such an item (the characters between its last "("
// and its last character; empty without "("); the description of a code (the code itself when the
// list does not hold it; empty for an empty code).
std::vector<std::string> CodeItemTexts(const TMapDoc& doc, const std::string& listName,
                                       const std::string& skip);
std::string CodeOfItemText(const std::string& text);
std::string CodeDescription(const TMapDoc& doc, const std::string& listName, const std::string& code);
// Rings of a polygon object (none for other objects).
TPtRings PolygonRingsOf(const TMapDoc& doc, const TMapObject* obj);

// ---- the plan

struct TSnParcel {
    int32_t ParcelId = 0;
    std::string Hrsz;
    double Area = 0;
    bool HasLegalField = false;
    bool HasSubparcels = false;
    bool HasQualities = false;
    std::string QualityAg; // the branch all its quality classes share, else empty
    int64_t StartLegal = 0;
    int64_t Legal = 0;
    int32_t RunOutCount = 0;
};
using TSnParcelArray = std::vector<TSnParcel>;

// One subparcel after the operation. Kinds: new; unchanged; cut (KeepsIdentity); parcel
// remainder (none of these, no SubparcelId); cut-off piece (none of these, SubparcelId set).
struct TSnRow {
    int32_t ParcelIndex = 0;
    bool IsNew = false;
    int32_t PatchId = 0;
    int32_t SubparcelId = 0; // new rows: the subparcel of largest overlap, the attribute model
    bool Unchanged = false;
    bool KeepsIdentity = false;
    TDivPiece Piece;
    double Area = 0;
    std::string OldLetter;
    std::string OrigAg;
    std::string QualAg;
    bool KeepQualities = false;
    int32_t QualPairCount = 0;
    std::string Letter;
    std::string Ag;
    std::string QualClass; // empty: keep the existing classes
    int64_t Legal = 0;
};
using TSnRowArray = std::vector<TSnRow>;

struct TSnQual {
    TDivPiece Piece; // SourceId: the quality class it comes from
    bool Inside = false;
    int32_t RowIndex = -1;
};
using TSnQualArray = std::vector<TSnQual>;

struct TSnPlan {
    bool Ok = false;
    std::string Message;
    std::string Warnings;
    double Tolerance = 0;
    TSnParcelArray Parcels;
    TSnRowArray Rows;
    TSnQualArray Quals;
    TIdArray CutSubparcelIds;
    TIdArray CutQualIds;
    TIdArray UsedPatchIds;
    int32_t MergedSliverCount = 0;
    double MergedSliverArea = 0;
    double LostArea = 0;
    TDivSegArray NewEdges;
    int32_t LegalMethod = 0; // 0 technical with municipal collector, 1 legal with distribution
};

TSnPlan PlanSubparcels(TMapDoc& doc, const TMapObjArray& selection, double tolerance);
void DistributeSubparcelLegal(const TMapDoc& doc, TSnPlan& plan, int32_t method,
                              const TLegalOverrides* overrides);
std::string ValidateSubparcelPlan(const TSnPlan& plan);
void LetterParcelRows(TSnPlan& plan, int32_t parcelIndex);
int32_t ParcelRowCount(const TSnPlan& plan, int32_t parcelIndex);

bool IsParcelRemainder(const TSnRow& row);
bool ClassApplies(const TSnRow& row);
bool NeedsClassChoice(const TSnPlan& plan, int32_t rowIndex);
bool AgFixedByQualities(const TSnPlan& plan, int32_t rowIndex);

// ---- the execution

struct TSnCounts {
    int32_t NewSubparcels = 0;
    int32_t RemainderSubparcels = 0;
    int32_t NewQualities = 0;
    int32_t NewPoints = 0;
    int32_t InsertedPoints = 0;
    int32_t DeletedPatches = 0;
    int32_t DeletedPoints = 0;
    bool ChangeTypeSet = false;
};

// False with the message when the plan fails validation (nothing changed) or a step fails (the
// map is left half done: the caller restores its snapshot).
bool ExecuteSubparcels(TMapDoc& doc, const TSnPlan& plan, bool deletePatches, bool deletePoints,
                       bool joinParcel, TSnCounts& counts, std::string& message);
