#include "parcel/uAreaDivide.h"

std::string SubparcelLetter(int32_t) {
    return {};
}
int32_t SubparcelLetterIndex(const std::string&) {
    return -1;
}
Paths64 DivPieceToPaths64(const TDivPiece&) {
    return {};
}
bool PolyPathToRings(const PolyPath64&, TPtArray& outer, TRingArray& holes, double& area) {
    outer.clear();
    holes.clear();
    area = 0;
    return false;
}
void CollectDivPieces(const PolyPath64&, const TMapObject*, int32_t, TDivPieceArray&) {}
bool MergeDivPieces(const TDivPiece&, const TDivPiece&, TDivPiece&) {
    return false;
}
bool PointInDivPiece(TPt, const TDivPiece&) {
    return false;
}
double DistanceToDivPiece(TPt, const TDivPiece&) {
    return MaxDouble;
}
TMapObjArray PolygonsInsidePolygon(const TMapDoc&, const TMapObject*, int32_t) {
    return {};
}
std::vector<int32_t> CoveringLayers(const TMapDoc&, const TMapObject*, int32_t) {
    return {};
}
double ParcelArea(const TMapDoc& doc, const TMapObject* polygon) {
    return doc.ObjectArea(polygon);
}
void DistributePiecesLegalArea(TLegalArray& legal, const TDivPieceArray& pieces, int64_t) {
    legal.assign(pieces.size(), 0);
}
std::unique_ptr<TPolyEnt> ClonePolygonWithPiece(TMapDoc&, const TPolyEnt*, const TDivPiece&, double,
                                                int32_t&) {
    return nullptr;
}
int32_t InsertNewPointsIntoNeighbours(TMapDoc&, int32_t, const TMapObjArray&, const TMapObjArray&, double) {
    return 0;
}
int32_t InsertNewPointsOnLayers(TMapDoc&, int32_t, int32_t, const std::vector<int32_t>&, const TMapObjArray*,
                                double) {
    return 0;
}
void ClearReferenceFields(TMapDoc&, TMapObject*) {}
