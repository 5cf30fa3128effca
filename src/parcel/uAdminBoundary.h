#pragma once
// The administrative boundary change of an E-ING map: the parcels of its change area move to
// another settlement (TELEPULES_ID) or location (FEKVES) with new parcel numbers; their object type
// follows the location, the objects that belong to them follow the parcel data and all become new
// objects of the change. A withdrawn parcel has subparcels and quality classes only in the outer
// area: leaving it they cease, entering it they are created. The plan holds ids only; refusals are
// Hungarian texts, never exceptions. The caller pushes the undo step before executing.
#include "model/uMapDoc.h"

#include <cstdint>
#include <string>
#include <vector>

struct TAdminParcel {
    int32_t Id = 0;
    std::string Hrsz; // the current values, trimmed
    std::string Settlement;
    std::string Fekves;
    std::string ObjFels;
    std::string NewHrsz;
    int32_t CoverCount = 0;      // subparcels and quality classes
    bool CoversMayCease = false; // all withdrawn and unlettered
    bool BareKivett = false;     // no covers, itself withdrawn
};
using TAdminParcelArray = std::vector<TAdminParcel>;

struct TAdminPlan {
    bool Ok = false;
    std::string Error;
    std::string NewSettlement;
    std::string NewFekves;
    int32_t AreaMethod = 1; // 1 legal area with distribution, 0 technical with municipal collector
    TAdminParcelArray Parcels;
};

struct TAdminResult {
    int32_t Reclassified = 0;
    int32_t Renewed = 0;
    int32_t Ceased = 0;
    int32_t Created = 0;
    int32_t Followed = 0;
    int32_t Locked = 0;
    bool ChangeTypeSet = false;
    int32_t LegalFilled = 0;
    int64_t LegalBefore = 0;
    int64_t LegalAfter = 0;
    int32_t AreaMethod = 0;
};

TAdminPlan BuildAdminPlan(TMapDoc& doc);
// The first problem of the user's choices; empty when the plan can be executed.
std::string ValidateAdminPlan(const TMapDoc& doc, const TAdminPlan& plan);
TAdminResult ExecuteAdminBoundary(TMapDoc& doc, const TAdminPlan& plan);
std::string AdminSummary(const TAdminResult& result);

bool CoversCease(const TAdminPlan& plan, size_t i);
bool CoversCreated(const TAdminPlan& plan, size_t i);
bool IsAdminFollowerTable(const std::string& table);
bool IsCoverTable(const std::string& table);
// The parcel index obj belongs to (by FRSZ_ID, else its parent polygon), or -1.
int32_t ParcelIndexOf(TMapDoc& doc, const TMapObject* obj, const TIdArray& parcelIds,
                      const std::vector<std::string>& parcelGeobjIds);
// Why no cover can be made on the table's layer; empty when one can.
std::string CoverLayerProblem(const TMapDoc& doc, const std::string& table);
std::string FollowObjFels(const std::string& objFels, const std::string& newFekves);
