#pragma once
// Independent properties (EÖI) from selected buildings: which buildings qualify, on which parcel
// and with which sub-number letter, and the making of the EÖI polygons.
#include "model/uMapDoc.h"

#include <cstdint>
#include <string>
#include <vector>

struct TEbRow {
    int32_t BuildingId = 0;
    int32_t ParcelIndex = -1; // into TEbPlan::Parcels; -1 when the building stands on none
    std::string Sorszam;
    double Area = 0;
    std::string Letter;
    bool Skip = false;
    std::string Note; // why the row is skipped
};

struct TEbParcel {
    int32_t ParcelId = 0;
    std::string Hrsz;
    std::vector<std::string> Letters; // used by the parcel's EÖI objects already
    std::string StartLetter;
};

struct TEbPlan {
    bool Ok = false;
    std::string Error;
    std::string Warning;
    int32_t BuildingLayer = -1;
    int32_t EoiLayer = -1;
    std::string ObjFels;
    std::vector<TEbRow> Rows;       // grouped by parcel, parcel-less rows last
    std::vector<TEbParcel> Parcels; // in the order first met
};

struct TEbResult {
    int32_t Made = 0;
    int32_t LegalAreasFilled = 0;
    bool ChangeTypeSet = false;
};

// The polygons with rings of the table EPULETEK among objects, in their order.
TMapObjArray SelectedBuildings(const TMapDoc& doc, const TMapObjArray& objects);
TEbPlan BuildEoiPlan(const TMapDoc& doc, const TMapObjArray& buildings);
int32_t CountEoiPlanRows(const TEbPlan& plan);
int32_t CountEoiPlanParcels(const TEbPlan& plan);
// False (and nothing changed) for an invalid letter; else the parcel's rows get new letters.
bool SetParcelStartLetter(TEbPlan& plan, int32_t parcelIndex, const std::string& text);
// Empty when the plan may be executed.
std::string ValidateEoiPlan(const TEbPlan& plan);
// The caller pushes the undo step before and reverts to it when this answers false.
bool ExecuteEoiPlan(TMapDoc& doc, const TEbPlan& plan, TEbResult& result, std::string& error);
