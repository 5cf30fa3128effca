#pragma once
// The working state of one take-over run behind ApplyDatChange: its steps share the removed ids,
// the candidate points, the changed objects and the new-point counter, so they are one object with
// a function per step. Private to the uDatApply*.cpp units.
#include "eing/dat/uDatApply.h"
#include "model/uMapDoc.h"
#include "model/uParcelRefs.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class TPointLookup;

// The kinds the counters and the preview sort building-like records into by layer.
enum TDatObjClass : int32_t { dcBuilding, dcEoi, dcFence, dcTerrain, dcAccessory };
// The preview's order: EÖI, fence, terrain, building, accessory; a layer below 0 never matches.
TDatObjClass DatObjClassOf(const TDatChangePlan& plan, int32_t layer);

class TDatApplyRun {
public:
    TDatApplyRun(TDatApplyCounts& counts, TMapDoc& map, const TMapDoc& dat, const TDatChangePlan& plan);
    ~TDatApplyRun();
    void Run();

    // Steps, in the order Run takes them.
    void CollectRemoved();
    void FindRenewed();
    void CreateNewPoints();
    void ApplyParcels();
    void RemoveCeasingParcels();
    void ApplySubs(int32_t layer);
    void DeleteBuildings();
    void DeleteAddresses();
    void RepointParcelRefs();
    void RepointFrszRefs();
    void CreateBuildings(bool buildingLayer);
    void ReshapeBuildings();
    void ClearRefsToRemoved();
    void RefillAccessoryRefs();
    void BuildingsInsideEoi();
    void ApplyAddresses();
    void CreateTexts();
    void InsertIntoNeighbours();
    void WriteParcelLegalAreas();
    void WriteSubLegalAreas();
    void DeleteUnusedPoints();
    void WriteBuildingLegalAreas();

    // Rules shared by the steps.
    void SetIfDiffers(TMapObject* obj, const std::string& field, const std::string& value);
    // A point about to go that lines, polygons, arcs or TINs use leaves a vertex in its place.
    void PutAuxVertex(TMapPoint* point);
    std::unique_ptr<TPolyEnt> ModelPolygon(int32_t layer);
    void InheritLevelFields(TMapObject* obj);
    void RefillRefFields(TMapObject* obj);
    TPolyEnt* PolylineFromPoints(const TDatBuilding& b);
    void WriteEoiFields(TMapObject* obj, const TDatBuilding& b);
    void AddCandidates(const TMapObject* obj);
    // The copy of obj with the piece's rings gives obj its new shape; false when none was made.
    bool Reshape(TPolyEnt* obj, const TDivPiece& piece);
    bool KeepsOldParcel(const TDatParcel& parcel, const TDatOld& old) const;
    std::string KeptGeobjId(int32_t parcelIndex) const;
    const TDatParcel* ParcelAt(int32_t index) const;
    const TDatOld* OldAt(int32_t index) const;
    bool IsFenceLayer(int32_t layer) const;
    bool IsTerrainLayer(int32_t layer) const;
    void CountNew(int32_t layer);
    void CountCeased(int32_t layer);

    TDatApplyCounts& Counts;
    TMapDoc& Map;
    const TMapDoc& Dat;
    const TDatChangePlan& Plan;
    double Tol = 0.01;
    bool EoiType = false;
    int32_t LastOldId = 0;
    int32_t NewPoints = 0;

    TIdArray Removed;
    std::vector<std::string> RemovedGeobjIds;
    TIdArray Candidates;
    std::unordered_set<int32_t> CandidateSet, FencePoints;
    TIdArray Renew;
    TFieldChangeArray Renumber;
    // Ids rather than pointers: a later step may remove objects.
    TIdArray ChangedParcels, ChangedShapes;
    TIdArray BuildingResults, EoiIds;
    std::unordered_set<int32_t> EoiLegalBuildings;
    TIdArray ParcelObj, SubObj;
    std::unique_ptr<TPointLookup> DatLookup;
};
