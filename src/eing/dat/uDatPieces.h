#pragma once
// Pieces of the DAT take-over: DAT and working-map geometry compared as coordinate rings, apart
// from point ids. Two objects count as the same when their vertices coincide within a tolerance.
// A piece's SourceId is the object id and its Part a tag free for the caller. Rings are open;
// pieces made from polygons have their outer ring clockwise and their holes counter-clockwise.
// Distances are metres, areas m²; nothing here changes a document.
#include "eing/dat/uDatChange.h"
#include "parcel/uAreaDivide.h"

#include <vector>

class TMapDoc;
class TMapObject;
class TPolyEnt;

// A closed polygon with at least one ring, else nullptr.
const TPolyEnt* FilledPolygonOf(const TMapObject* obj);
// An open polyline with at least one ring, else nullptr.
const TPolyEnt* OpenPolylineOf(const TMapObject* obj);

// Outer ring clockwise, holes of at least 3 vertices counter-clockwise, Area from the rings.
TDivPiece PieceFromPolygon(const TMapDoc& doc, const TPolyEnt* polygon);
// Ring 0 as stored, no holes, Area 0 (for lines).
TDivPiece PieceFromOuterRing(const TMapDoc& doc, const TPolyEnt* obj);
void ReverseRing(TPtArray& ring);
double PieceArea(const TDivPiece& piece);
TPtArray PieceVertices(const TDivPiece& piece); // Outer, then every hole
int32_t PieceVertexCount(const TDivPiece& piece);
bool PieceHasVertexNear(const TDivPiece& piece, TPt p, double tol);
// The number of a's outer vertices near a vertex of b.
int32_t CountSharedVertices(const TDivPiece& a, const TDivPiece& b, double tol);

// Puts the points lying on an edge (within tol, foot strictly inside, farther than tol from both
// ends) into that edge in order along it, leaving out one within tol of the one before it.
void InsertVerticesOnRing(TPtArray& ring, const TPtArray& points, double tol);
void InsertVerticesOnPiece(TDivPiece& piece, const TPtArray& points, double tol);
// Puts one point into the nearest edge when no vertex lies within near and the edge within reach.
bool InsertPointOnRing(TPtArray& ring, TPt p, double nearTol, double reach);
bool InsertPointOnPiece(TDivPiece& piece, TPt p, double nearTol, double reach);

// Removes repeated vertices and spikes that turn back (after putting vertices lying on another
// side into that side); changed tells whether the ring differs. False when fewer than 3 remain.
bool CleanRing(TPtArray& ring, double tol, bool& changed);
// Cleans Outer (its result is the result) and the holes; an invalid hole goes and counts as a change.
bool CleanPiece(TDivPiece& piece, double tol, bool& changed);
bool PieceSelfIntersects(const TDivPiece& piece, double tol);

// Shape comparisons with the coincidence tolerance (see the .cpp for the exact rules).
bool SamePieceShape(const TDivPiece& a, const TDivPiece& b, double tol);
// b only adds vertices on a's sides.
bool PieceRefines(const TDivPiece& a, const TDivPiece& b, double tol);
bool SamePieceLoose(const TDivPiece& a, const TDivPiece& b, double tol);
bool SameOuterRing(const TDivPiece& a, const TDivPiece& b, double tol);

// The area of the pieces of a not covered by those of b (non-zero fill). Throws EClipError for
// coordinates the clipping bridge refuses.
double PiecesDifferenceArea(const TDivPieceArray& a, const TDivPieceArray& b);
TPt InnerPointOfPiece(const TDivPiece& piece);
bool InnerPointOfObject(const TMapDoc& doc, const TMapObject* obj, TPt& p);
// The first DAT parcel holding the point, else the first within 1 mm; -1 when none.
int32_t DatParcelAt(const TDatChangePlan& plan, TPt p);
