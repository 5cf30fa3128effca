#pragma once
// Openings (doors, windows, passages, roof windows) of floor plans and building sketches. An opening
// is an ordinary polygon with one ring of exactly four corners on a layer whose openingMark is set;
// its plan mark is built from the corners whenever it is drawn and is never stored. This unit holds
// the kinds and types, the wall faces of room and outline polygons, the wall thickness behind a face,
// the corners of a new opening and the mark lines. Nothing here changes the document.
//
// Corners c0 c1 c2 c3: for a wall opening c0-c1 lies on the picked face, c1-c2 and c3-c0 cross the
// wall, c2-c3 lies on the opposite face; for a roof window c0-c1 is the side nearer the face and the
// window reaches into the room.
#include "model/uGeometry.h"

#include <cstdint>
#include <string>
#include <string_view>

class TMapDoc;
class TPolyEnt;
class TLayerDef;

// The wall face picked by the user: one edge of a room or building-outline polygon.
struct TWallFace {
    TPolyEnt* Obj = nullptr; // owned by the document
    TPt Corner;              // the end of the edge nearer to the pick, where distances are measured from
    TPt FarEnd;
    TPt Dir;    // unit vector from Corner towards FarEnd
    TPt Normal; // unit vector into the wall body
    double Length = 0;
    double PickDist = 0; // from Corner to the foot of the pick, 0 .. Length / 2
};

// How far the wall-thickness search reaches behind a face, in metres.
constexpr double OpeningThicknessReach = 1.5;

// The type code of an opening polygon: its layer's mark in lower case, or on "wall" and "roof"
// layers the code of its TIPUS label; empty when the layer is missing or has no mark.
std::string OpeningTypeOf(const TMapDoc& doc, const TPolyEnt* obj);

// Mark lines as pairs of points (2k, 2k+1 is one segment); empty unless there are four corners.
// A door line reaches doorOverhang beyond both wall faces (the painter passes 2 mm of paper).
void BuildOpeningLines(TPtArray& lines, const TPtArray& corners, std::string_view typeCode,
                       double doorOverhang);
// The marks of the window types "top", "pivot", "left" and "right"; the codes compare exactly.
void OpeningTypeLines(TPtArray& lines, const TPtArray& corners, std::string_view typeCode);

// The code of a TIPUS label ("ablak" gives "window"), trimmed, ASCII case ignored; "" for no match.
std::string OpeningTypeCode(std::string_view label);
// "door" gives "ajtó", "window" "ablak", "passage" "átjáró"; other codes are their own label.
std::string OpeningKindLabel(std::string_view code);
bool HasOpeningMark(const TLayerDef* layer);
bool IsRoofMark(const TLayerDef* layer);
double DefaultOpeningWidth(bool onRoofLayer, std::string_view typeCode);

// The layer holds rooms or building outlines; an empty list in the template names no layer.
bool IsOpeningCarrierLayer(const TMapDoc& doc, int32_t layerNo);
bool IsInsideRoom(const TMapDoc& doc, TPt p);

// The wall face nearest to the pick within maxDist; an edge with a room behind it is no face.
bool FindWallFace(const TMapDoc& doc, TPt pick, double maxDist, TWallFace& face);
// The wall thickness at the point p of the face: the nearest carrier edge behind it within
// OpeningThicknessReach; false (thickness OpeningThicknessReach) when there is none.
bool FindOppositeFace(const TMapDoc& doc, const TWallFace& face, TPt p, double& thickness);
// start and width along the face from its Corner; a thickness of 0 or less is searched at both ends.
bool OpeningCorners(const TMapDoc& doc, const TWallFace& face, double start, double width, double thickness,
                    TPtArray& corners);
// offset: from the face into the room to the near side; depth: from the near side to the far side.
void RoofWindowCorners(TPtArray& corners, const TWallFace& face, double start, double width, double offset,
                       double depth);

// len = |b - a|; dir = (b - a) / len, or the zero vector for len below 1e-12.
void UnitDirection(TPt& dir, TPt a, TPt b, double& len);
TPt LerpPt(TPt a, TPt b, double t);
