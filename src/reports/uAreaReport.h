#pragma once
// The area statement ("Területkimutatás") of a change: the parcels before and after the change,
// each with its subparcels and quality classes, legal areas (m²), gold-crown values (AK), rights
// and built-up area. The map is read through the cadastral tables (FOLDRESZLETEK, ALRESZLETEK,
// TERMOFOLD_MINOSEGI_OSZTALYOK, EPULETEK, SZOLGALMI_JOG_TERULET, INGATLAN_RESZERE_BEJEGYZETT_JOG);
// missing tables, fields, code lists or gold-crown data only give warnings and "-" AK texts.
// Building only reads the document; the hand-entered rights are kept in its map data
// ("areaRight1", "areaRight2" …) and changed only by WriteManualRights.
#include <cstdint>
#include <string>
#include <vector>

class TMapDoc;
class TMapObject;

struct TAreaLine {
    int32_t Kind = 0;         // 0 parcel line, 1 subparcel line, 2 quality class, 3 location heading
    std::string Hrsz;         // only on a parcel's first line
    std::string Sub;          // subparcel letter
    std::string LandUse;      // lower case; the location text for kind 3
    std::string QualityClass; // "1".."8" or empty
    int32_t LegalArea = 0;
    int32_t RoundedArea = 0;
    double Ak = 0;
    std::string AkText; // two decimals, or "-" when not computed
    std::string Rights; // the parcel's rights text on its first line
};
using TAreaLineArray = std::vector<TAreaLine>;

struct TAreaParcel {
    std::string Hrsz;
    std::string Location;
    int32_t LocationCode = 2147483647; // the FEKVES value; INT32_MAX when not an integer
    int32_t LegalArea = 0;
    int32_t BuildingArea = 0;
    int32_t RoundedArea = 0;
    double AkTotal = 0;
    bool AkComputed = false;   // some object had quality classes whose AK were all computed
    bool AkIncomplete = false; // some AK is missing: the total is not shown
    TAreaLineArray Lines;
    std::string LandUses;
    std::string RightsText;
};
using TAreaParcelArray = std::vector<TAreaParcel>;

struct TAreaRight {
    int32_t ObjId = 0;  // the right polygon; 0 for a right entered by hand
    int32_t Index = -1; // its entry (a map right's override) among the stored rights; -1 none
    std::string Hrsz;
    std::string Roman; // "II." or empty
    std::string Name;
    std::string Holder;
    int32_t Area = 0; // m²; 0 when not given
};
using TAreaRightArray = std::vector<TAreaRight>;

class TAreaReport {
public:
    TAreaReport() = default;
    virtual ~TAreaReport() = default;

    bool AkUnavailable = false;
    TAreaRightArray ManualRights;
    std::vector<bool> ManualUsed;
    // Inputs.
    int32_t States = 2;   // 0 before, 1 after, 2 both
    int32_t Detail = 0;   // 0 full, 1 one line per parcel
    int32_t Scope = 0;    // 0 change area, 1 selected, 2 changed, 3 whole map
    int32_t District = 0; // below 1: from the parcels' settlement
    bool ShowRights = true;
    bool ShowNote = true;
    bool Final = false;
    // Outputs.
    std::string SettlementName;
    bool HasBaseline = false;
    TAreaParcelArray Before;
    TAreaParcelArray After;
    TAreaRightArray Rights;
    std::vector<std::string> Warnings; // each text once, in order of first occurrence

    bool BeforeShown() const { return States == 0 || (States == 2 && HasBaseline); }
    bool AfterShown() const { return States != 0; }
    // The warnings one a line.
    std::string WarningText() const;
};

void BuildAreaReport(TAreaReport& report, TMapDoc& doc);

std::vector<TAreaRight> ReadManualRights(const TMapDoc& doc);
// Replaces the stored entries; pushes no undo step (the caller does). A map right whose polygon
// is gone, or whose name and holder are both empty, is not written.
void WriteManualRights(TMapDoc& doc, const TAreaRightArray& rights);
// The identifier proposed for a new right of the parcel: one above those on the map and those
// entered by hand; "I." when there is none.
std::string NextRightId(TMapDoc& doc, const std::string& hrsz, const TAreaRightArray& manualRights);
// "II. szolgalmi jog 120 m²-re, jogosult: …"
std::string RightText(const TAreaRight& right);
// "ii" gives "II."; empty for anything that is not a Roman numeral.
std::string NormalizeRoman(const std::string& text);
// The first parcel polygon whose displayed number is hrsz; nullptr when none.
TMapObject* FindParcelByHrsz(const TMapDoc& doc, const std::string& hrsz);
// The area (m²) that goes to the municipal collector: before minus after, when both sides are
// shown and the parcels are not a selection; else 0.
int32_t MunicipalCollector(const TAreaReport& report);
