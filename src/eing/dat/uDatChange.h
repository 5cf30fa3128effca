#pragma once
// The DAT take-over plan: what taking the changes of one DAT map (the state after a parcel change)
// over into the working E-ING map (the state before it) would do, built without touching either
// map. The plan is a plain value: ids of working-map and DAT objects and copies of their data,
// never pointers, valid for the two maps as they were when it was built.
//
// Coordinates are EOV metres (X easting, Y northing), areas m², legal areas whole m² with -1 for
// "no value" (0 is a real value).
#include "parcel/uAreaDivide.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

class TMapDoc;
class TMapObject;

using TDatStringArray = std::vector<std::string>;

enum TDatParcelOp : int32_t {
    dpSame = 0,   // the parcel stays unchanged
    dpNew = 1,    // no counterpart in the working map
    dpModify = 2, // the counterpart keeps its identity (GEOBJ_ID) and gets the new geometry
    dpRenew = 3   // the counterpart ceases and a new parcel takes its place
};

enum TDatObjOp : int32_t { dbNew = 0, dbModify = 1, dbDelete = 2 };

// The E-ING change types a take-over may suggest.
inline constexpr std::array<const char*, 9> DatChangeTypeNames = {
    "telekhatar-rendezes", "belso-hibajavitas",       "muvelesi-ag", "epitmeny-eoi",  "telekegyesites",
    "telekfelosztas",      "telekcsoport-ujraosztas", "kisajatitas", "kozos-tulajdon"};

// The builder's input.
struct TDatChangeOptions {
    std::string ChangeType;      // chosen by the user; '' = the suggested type applies
    bool TakeAddresses = true;   // take the DAT address coordinates over
    bool DeletePoints = true;    // the apply step deletes points of ceasing boundaries nothing uses
    double Tolerance = 0.01;     // coincidence of points and vertices (m); <= 0 reads as 0.01
    double SnapTolerance = 0.01; // a DAT vertex this near a working-map boundary moves onto it (m)
    bool MethodChosen = false;   // the user chose the legal-area method
    int32_t Method = 1;          // 1 distribution or subtraction, 0 municipal collector
    bool UseDatLegal = false;    // the DAT TERULET values are the starting legal areas
    bool Subtract = false;       // subtraction (with Method 1)
    int32_t BearerId = 0;        // DAT parcel bearing the difference; 0 = the largest
    bool NearestHalf = false;    // each part starts from its own rounded area
};

struct TDatParcel {
    int32_t DatId = 0;    // object id in the DAT map
    int32_t OldId = 0;    // the paired working-map parcel, 0 = none
    int32_t SourceId = 0; // the working-map parcel whose attributes a new parcel inherits
    std::string Hrsz;     // normalised HELYR_SZAM
    std::string ObjFels;  // trimmed OBJ_FELS
    std::string Fekves;   // "3719", "3720", "3721" or ''
    TDatParcelOp Op = dpNew;
    TDivPiece Piece; // SourceId is the DAT id, Part the parcel's own index
    double OldArea = -1;
    int64_t OldLegal = -1;
    int64_t DatLegal = -1; // DAT TERULET
    int64_t Legal = -1;    // the result
    bool LegalManual = false;
};

struct TDatOld {
    int32_t Id = 0; // working-map parcel
    std::string Hrsz;
    std::string GeobjId;
    double Area = 0;
    int64_t Legal = 0;
    bool Ceases = false;
};

struct TDatSub {
    int32_t Layer = -1;       // SubparcelLayer or QualityLayer of the plan
    int32_t ParcelIndex = -1; // in Parcels
    int32_t DatId = 0;        // 0 for a subparcel made for a whole parcel
    TDivPiece Piece;
    std::string ObjFels;
    std::string Letter;     // ALATOR
    std::string MuvelAg;    // E-ING land-use code
    std::string MinOszt;    // E-ING quality-class code
    int32_t LegalKey = 0;   // key of a manual legal area: DatId, or minus the parcel's DatId
    int32_t ParentSub = -1; // index in Subs of the subparcel holding a quality class
    int32_t OldSubId = 0;   // remaining working-map subparcel holding a quality class
    int64_t OldSubLegal = -1;
    int64_t DatLegal = -1;
    int64_t FixedLegal = -1;
    int64_t Legal = -1;
    bool LegalManual = false;
};

struct TDatBuilding {
    TDatObjOp Op = dbNew;
    int32_t DatId = 0;
    int32_t MapId = 0; // working-map object, 0 for new ones
    int32_t Layer = -1;
    bool IsLine = false;
    bool IsPoint = false;
    int32_t ParcelIndex = -1; // -1 when in no DAT parcel
    TDivPiece Piece;
    std::string ObjFels;
    std::string Number;      // EP_SORSZ, ALATOR_EOI, SORSZAM or ALATORES
    std::string Description; // describing text of an accessory or terrain object
    double Area = 0;
    int64_t DatLegal = -1;
    bool Keep = false; // set by the dialog: a deleted object the user keeps
};

struct TDatAddress {
    TDatObjOp Op = dbNew;
    int32_t DatId = 0;
    int32_t MapId = 0;
    double X = 0; // easting
    double Y = 0; // northing
    std::string No;
    std::string Code;
    int32_t ParcelIndex = -1;
};

struct TDatText {
    int32_t DatId = 0; // the DAT text object
    std::string Text;
    std::string DatType;  // OBJ_FELS of such a text in the working map: "TX35" or "TX15"
    std::string EingKind; // its JELKULCS there: "5" or "2"
    int32_t ParcelIndex = -1;
};

struct TDatNewPoint {
    double X = 0; // easting
    double Y = 0; // northing
    std::string No;
    std::string Code;
    std::string ObjFels;
};

struct TDatRef {
    int32_t ObjId = 0;
    int32_t OldIndex = -1;    // in Olds
    int32_t ParcelIndex = -1; // in Parcels
};

using TDatParcelArray = std::vector<TDatParcel>;
using TDatOldArray = std::vector<TDatOld>;
using TDatSubArray = std::vector<TDatSub>;
using TDatBuildingArray = std::vector<TDatBuilding>;
using TDatAddressArray = std::vector<TDatAddress>;
using TDatTextArray = std::vector<TDatText>;
using TDatNewPointArray = std::vector<TDatNewPoint>;
using TDatRefArray = std::vector<TDatRef>;

// The result of BuildDatChangePlan; a value copied whole.
struct TDatChangePlan {
    bool Ok = false;
    std::string Error;    // the stop message when Ok is false
    std::string Warnings; // lines joined with CR LF
    std::string SuggestedType;
    std::string ChangeType; // Options.ChangeType trimmed, else SuggestedType
    bool KeepModified = true;
    TDatChangeOptions Options; // Tolerance already corrected

    int32_t ParcelLayer = -1, SubparcelLayer = -1, QualityLayer = -1, BuildingLayer = -1, AddressLayer = -1;
    int32_t ParcelVertexLayer = -1;
    int32_t AccessoryAreaLayer = -1, AccessoryLineLayer = -1;
    int32_t FenceAreaLayer = -1, FenceLineLayer = -1;
    int32_t TextLayer = -1;
    int32_t EoiLayer = -1;
    int32_t TerrainAreaLayer = -1, TerrainLineLayer = -1, TerrainPointLayer = -1;
    std::string ParcelTable = "FOLDRESZLETEK";

    TDatParcelArray Parcels;
    TDatOldArray Olds;
    TDatSubArray Subs;
    TIdArray SubsToDelete;
    TDatBuildingArray Buildings;
    TDatAddressArray Addresses;
    TDatTextArray Texts;
    TDatNewPointArray NewPoints;
    TDatRefArray Refs;
    TIdArray FrszRefIds, FrszRefParcels;
    TDatStringArray NewVertexHrsz;
    TDatStringArray SkippedVertices, MissingVertices, OldDefectVertices;
    double Gap = 0, Overlap = 0;
    TDatStringArray RepairedObjects, BadObjects;
    int32_t NotTakenCount = 0;

    int32_t AutoMethod = 1, Method = 1;
    bool MixedFekves = false;
    int64_t LegalBefore = 0, LegalAfter = 0;
    std::string LegalWarnings;
    bool SubtractFailed = false;
    TIdArray ComputedParcels; // indices in Parcels
    int32_t BearerIndex = -1;
};

// The two kinds of DAT texts taken over (Code is the DAT JELLEG_KOD).
struct TDatTextKind {
    const char* Code;
    const char* DatType;
    const char* EingKind;
    const char* Caption;
    bool InQualityClass;
};
inline constexpr std::array<TDatTextKind, 2> DatTextKinds = {{
    {"35", "TX35", "5", "Házszám felirat", false},
    {"15", "TX15", "2", "Minőségi osztály felirat", true},
}};

// True when doc exists and its template's export format is "dat" (ASCII case ignored): a map
// opened from a DAT file.
bool IsDatMap(const TMapDoc* doc);
void InitDatChangeOptions(TDatChangeOptions& options);
// False for "telekfelosztas", "telekcsoport-ujraosztas", "kisajatitas" and "kozos-tulajdon"
// (exact): there a modified parcel ceases and a new one takes its place.
bool ChangeTypeKeepsParcels(std::string_view changeType);
// The parcel changes, or its paired parcel is an entry of Olds.
bool IsParcelAffected(const TDatChangePlan& plan, int32_t parcelIndex);
bool ParcelKeepsIdentity(const TDatParcel& parcel);
int32_t DatOldIndex(const TDatChangePlan& plan, int32_t id);
// The object's table (its own, else its layer's) exists and is named exactly table.
bool ObjectInTable(const TMapDoc& doc, const TMapObject* obj, std::string_view table);
// The first template layer of that exact name with (pointLayer) or without point geometry; when
// no layer has the name, the first whose table has it (templates that name their layers in
// Hungarian carry the standard names as table names). -1 when none.
int32_t LayerNoByName(const TMapDoc& doc, std::string_view name, bool pointLayer);
void AddDatWarning(TDatChangePlan& plan, std::string_view text);

// Value conversions of DAT attributes; each trims its input.
std::string FekvesCode(std::string_view fekves);   // 1, 2, 3 → "3719", "3720", "3721"
std::string MuvelAgCode(std::string_view muvelAg); // 1..11 → E-ING land-use code
std::string MinOsztCode(std::string_view minOszt); // 0 → "7545", 1..8 → "100000150n"
std::string NormaliseHrsz(std::string_view hrsz);  // "(0012/3)" → "12/3", "0/5" stays
int64_t ParseDatArea(std::string_view text);       // whole m² or -1
int64_t PointNoValue(std::string_view no);         // non-numbers sort last
std::string SignedIntText(int64_t value);          // "+3", "0", "-2"
std::string DatTextKindCaption(std::string_view datType);
