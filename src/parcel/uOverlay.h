#pragma once
// The seven spatial operations on map layers (clip, convex hull, difference, dissolve,
// intersection, symmetric difference, union) and the writing of their results into the map.
//
// RunOverlay reads the document only: it turns the objects of an input layer (A) and, for most
// operations, the polygons and circles of an overlay layer (B) into result pieces. Coordinates
// are metres (easting, northing); areas m², lengths m. All clipping runs through the clipping
// bridge at its fixed scale, so one square unit there is 1e-8 m².
//
// ApplyOverlayPieces writes pieces into the map: in place (the largest piece of an input keeps
// that object, id and data) or as new objects on a target layer. The caller pushes the undo
// snapshot first.
#include "model/uClipBridge.h"
#include "model/uMapDoc.h"

#include <cstdint>
#include <string>
#include <vector>

enum TOvOp : int32_t { ovClip, ovHull, ovDifference, ovDissolve, ovIntersection, ovSymDiff, ovUnion };
constexpr int32_t OvOpCount = 7;

// One object prepared for clipping.
struct TOvGeom {
    TMapObject* Obj = nullptr;
    Paths64 Paths;
    bool IsOpen = false;
    Rect64 Bounds;
};

struct TOvPiece {
    int32_t SourceId = 0;   // the object a new object inherits its data from (0: none)
    int32_t OverlayId = 0;  // the B object the piece lies in (0: none)
    int32_t ReplacesId = 0; // the input the piece may replace in place (0: always new)
    TIdArray MergedIds;     // dissolve: every input melted into the piece
    bool IsOpen = false;
    TPtArray Outline;            // clockwise outer ring without closing point, or the line's points
    std::vector<TPtArray> Holes; // counter-clockwise
    double Measure = 0;          // m² (outline minus holes) or m for a line
    int32_t SeqNo = 0;           // intersection: 1-based position within its B polygon
    std::string GroupKey;
    bool Unchanged = false; // a whole input that no overlay polygon touched
};
using TOvPieceArray = std::vector<TOvPiece>;

struct TOvGroupOptions {
    double MinArea = 0;   // m²: smaller area pieces are left out
    int32_t HullMode = 0; // 0 one hull round all, 1 one per object, 2 one per value of a field
    // Dissolve: the fields whose values must agree; hull by field: the field in the first line.
    std::vector<std::string> GroupFields;
};

struct TOvCounts {
    int32_t SmallCount = 0;    // area pieces below MinArea or 1e-6 m²
    int32_t SkippedGroups = 0; // hulls not made: their points lie on one line (or there are none)
};

// Empty outside the operations.
std::string OvOpCaption(int32_t op);
bool OvOpNeedsOverlay(int32_t op);
bool OvOpAllowsInPlace(int32_t op);
TObjKindSet OvOpInputKinds(int32_t op);
TObjKindSet OvOverlayKinds(int32_t op);

// The lists are those of ObjectsOfLayerKinds; their order decides every tie. overlay may be null.
void RunOverlay(TOvPieceArray& pieces, const TMapDoc& doc, int32_t op, const TMapObjArray& input,
                const TMapObjArray* overlay, const TOvGroupOptions& options, TOvCounts& counts);
// How many of the objects no piece replaces (in place these are deleted).
int32_t CountObjectsWithoutPiece(const TOvPieceArray& pieces, const TMapObjArray& objects);
// Where a piece is labelled and by which intersection pieces are ordered.
TPt PieceAnchor(const TOvPiece& piece);
// "IV." or "4.".
std::string FormatSeqNo(int32_t n, bool roman);
void InitPiece(TOvPiece& piece, int32_t sourceId, int32_t overlayId, int32_t replacesId);
void AppendPiece(TOvPieceArray& pieces, const TOvPiece& piece);
Paths64 PieceToPaths64(const TOvPiece& piece);

// ---- writing the pieces

struct TOvApplyOptions {
    bool InPlace = false;
    int32_t TargetLayer = -1;
    bool DeleteInputs = false; // not in place: each object that gave a piece goes
    // Every unused point of a removed or reshaped object goes, not only plain vertex points.
    bool DeletePoints = false;
    double Tolerance = 0.001;         // m: a vertex this near an existing point uses that point
    std::vector<std::string> BFields; // copied from the B object onto pieces lying in one
    int32_t Numbering = 0;            // FELIRAT of intersection pieces: 0 none, 1 Roman, 2 Arabic
    int64_t StartNo = 0;              // first number of new points (0: the vertex layer's numbering)
    std::string PointCode;            // code of new points (empty: the layer's default)
};

struct TOvApplyCounts {
    int32_t Created = 0;
    int32_t Modified = 0;
    int32_t Deleted = 0;
    int32_t NewPoints = 0;
};

// Returns the objects created or reshaped; they end selected. input is the list given to
// RunOverlay (may be null). Marks the document modified.
int32_t ApplyOverlayPieces(TMapDoc& doc, const TOvPieceArray& pieces, const TMapObjArray* input,
                           const TOvApplyOptions& options, TOvApplyCounts& counts);

struct TCarryField {
    std::string Name;
    bool Checked = false;
};
// The fields of destLayer's table that may take their value from sourceLayer's objects, with the
// ones worth copying checked. Empty when either layer has no table.
std::vector<TCarryField> CarryOverFields(const TMapDoc& doc, int32_t destLayer, int32_t sourceLayer);
// The fields of the layer's table bound to no pseudo field and not system ones, in table order.
std::vector<std::string> EditableFieldsOfLayer(const TMapDoc& doc, int32_t layer);
// The table of the layer the layer's vertex points go to; empty when there is none.
std::string VertexTableName(const TMapDoc& doc, int32_t layer);
// Copies the target's plain fields (GEOBJ_ID excepted) from the source's fields of the same name.
void CopyCommonFields(TMapDoc& doc, const TMapObject* source, TMapObject* target);
